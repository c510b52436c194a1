// The state ranges file (StateRanges.txt: a state's name, its bounding box and its outline points)
// through the polygon core's reader, each range then asked about points and written back.
#include "fuzz/FuzzSupport.h"
#include "polygons/StateRange.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietMessages();
    const std::string path = fuzz::InScratch("StateRanges.txt");
    fuzz::WriteFile(path, data, size);
    for (polygons::TStateRange& range : polygons::ReadStateRanges(path)) {
        if (!range.IsValid()) __builtin_trap();  // the reader hands out valid ranges only
        range.Contains(39.1f, -75.5f);
        range.Points();
        range.WritePoints(fuzz::InScratch("Points.txt"));
    }
    return 0;
}
