// KML files of a planned route (from map programs) through the expat reader of the route scan.
#include "client/gps/Routescan.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietMessages();
    const std::string path = fuzz::InScratch("route.kml");
    fuzz::WriteFile(path, data, size);
    std::vector<polygons::TLatLonPoint> points;
    if (!gps::ReadRouteKml(path, points)) __builtin_trap();  // the file is there, so it can be read
    return 0;
}
