// The map dialogs put into the commands that wait for them when the module loads: the KML viewer and
// the county highlight of the map commands, the route planner's KML options and viewer, and the
// crossing-table editor's KML options and viewer.
#include "contests/vindle/Crossingtable.h"
#include "contests/vindle/MapCommands.h"
#include "contests/vindle/Routekml.h"
#include "contests/vindle/maps/Highlight.h"
#include "contests/vindle/maps/Kmloptions.h"

namespace vindle {
namespace {
const bool installed = [] {
    MapDialogs().showKml = ShowKmlFile;
    MapDialogs().highlightCounties = HighlightCountiesDialog;
    TRouteKmlDialogs route;
    route.prepareKml = AskRouteKmlOptions;
    route.showKml = ShowKmlFile;
    SetRouteKmlDialogs(route);
    CrossingKmlDialogs().PrepareKml = AskCrossingKmlValues;
    CrossingKmlDialogs().ShowKml = ShowKmlFile;
    return true;
}();
}  // namespace
}  // namespace vindle
