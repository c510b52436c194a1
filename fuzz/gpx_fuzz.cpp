// GPX files (waypoints and routes from other programs) through the expat reader, for each kind of point,
// and as the waypoint rows of a drive path.
#include "client/gps/Drivepath.h"
#include "contestframework/GpxReader.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietMessages();
    const std::string path = fuzz::InScratch("input.gpx");
    fuzz::WriteFile(path, data, size);
    for (int kind : {cfw::gpxWaypoints, cfw::gpxRoutePoints, cfw::gpxBothKinds}) {
        TStringList list;
        const int appended = cfw::ReadGpxPoints(path, list, kind);
        if (appended != list.Count()) __builtin_trap();
    }
    std::vector<TWaypointLine> rows;
    if (!ReadGpxWaypointRows(path, rows)) __builtin_trap();  // the file is there, so it can be read
    return 0;
}
