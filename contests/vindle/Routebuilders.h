// Routes built from crossing files: the county-line and grid builders show the file's crossings in
// the crossing table editor and make the accepted rows the module's route; the read-only view of a
// crossing file; the crossing imports (text file, GPX file) and the crossing times of a GPS recording
// behind their tools-menu items.
#pragma once

#include <string>

#include "contests/vindle/ContestMenu.h"
#include "contests/vindle/RouteState.h"

namespace vindle {

class TCrossingTable;

struct TRouteBuild {
    TRoutePosition Position;  // the route position result; code 0 when nothing was built
    bool Built = false;       // the editor was accepted and the route replaced
};

// Mode 0: straight-line miles, no drive path; mode 1: miles along the drive path of pathKmlFile (the
// route's path KML file when empty). currentCounty is the host's current county abbreviation (buffer 5).
// A route with a drive path takes the path KML file and the crossing file (as the crossing file in use
// and the map-service crossing file) only once it was built.
TRouteBuild BuildRouteFromCrossingFile(const std::string& path, const std::string& currentCounty, int mode,
                                       const std::string& pathKmlFile = "");
TRouteBuild BuildRouteFromGridCrossingFile(const std::string& path, const std::string& currentCounty, int mode,
                                           const std::string& pathKmlFile = "");
void ShowCrossingTable(const std::string& path);

// The accepted rows from the start row on become the route (what a builder does after the editor).
TRoutePosition TakeAcceptedRoute(const TCrossingTable& table, const std::string& crossingFile, int mode, bool grid,
                                 const std::string& pathKmlFile = "");

// The route position into the host's buffers (11 characters each) and code.
void AnswerMenuCall(TMenuCall& call, const TRoutePosition& position);
// The same for a builder's outcome: a route that was not built leaves the host's buffers as they are.
void AnswerBuiltRoute(TMenuCall& call, const TRouteBuild& build);

// The commands of the tools menu.
TRouteBuild ImportCrossingTextFile(const std::string& currentCounty);
TRouteBuild ImportCrossingsFromGpx(const std::string& currentCounty);
void FindCrossingTimesCommand();

}  // namespace vindle
