// The activity web site's dialogs put into the map commands that wait for them when the module loads:
// the activity KML with its balloons, the activity import, the web-site and map-tracker dialogs and the
// mobiles' links.
#include "contests/vindle/MapCommands.h"
#include "contests/vindle/maps/Activityforms.h"

namespace vindle {
namespace {
const bool installed = [] {
    MapDialogs().activityKml = ActivityKmlDialog;
    MapDialogs().importActivity = ImportActivityDialog;
    MapDialogs().activitySite = ActivitySiteDialog;
    MapDialogs().mapTracker = MapTrackerDialog;
    MapDialogs().mobileLinks = DefineMobileLinks;
    return true;
}();
}  // namespace
}  // namespace vindle
