// County outline files (downloaded and hand-edited: "<county>_Poly.txt" in latitude and longitude,
// "<county>_PolyXY.txt" in plane coordinates with the ball and reference lines) through the polygon
// core's readers shared by the program and the party module, then asked where points lie. The first
// byte chooses which of the two files the input is; the other gets the demo installation's county.
#include <filesystem>

#include "fuzz/FuzzSupport.h"
#include "platform/core/Files.h"
#include "polygons/Polygons.h"
#include "polygons/Projection.h"

namespace {
std::string demoPoly, demoPlane;

// Flat-earth miles: the readers are under test here, not the distance.
long double Miles(long double lat1, long double lon1, long double lat2, long double lon2) {
    return 69.0L * ((lat1 - lat2) * (lat1 - lat2) + (lon1 - lon2) * (lon1 - lon2));
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const std::string folder = std::string(FUZZ_DEMO_DIR) + "/ContestDefns/DE_QSOParty/Polygons/";
    ReadFileText(folder + "KEN_Poly.txt", demoPoly);
    ReadFileText(folder + "KEN_PolyXY.txt", demoPlane);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietMessages();
    fuzz::ClearScratch();
    const uint8_t choice = fuzz::TakeByte(data, size);
    const std::string folder = fuzz::Scratch() + "/";
    if (choice & 1) {
        fuzz::WriteFile(folder + "FZ_PolyXY.txt", data, size);
        fuzz::WriteFile(folder + "FZ_Poly.txt", demoPoly);
    } else {
        fuzz::WriteFile(folder + "FZ_Poly.txt", data, size);
        fuzz::WriteFile(folder + "FZ_PolyXY.txt", demoPlane);
    }
    polygons::TCountyOutline outline;
    outline.Load("FZ", folder, (choice & 2) != 0);
    outline.Split();
    const long double points[][2] = {{39.1L, -75.5L}, {38.9L, -75.4L}, {0, 0}, {90, 180}, {-90, -180}};
    for (const auto& p : points) outline.ContainsPoint(p[0], p[1]);
    polygons::TBallCache balls;
    balls.Holds(folder, "FZ", 39.1L, -75.5L, Miles);
    return 0;
}
