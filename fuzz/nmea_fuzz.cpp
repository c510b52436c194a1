// NMEA sentences through the GPS receiver's decoder, one byte at a time as a slow port delivers them,
// then the fix read as the module's getters read it.
#include "devices/gnomon/Nmea.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    gnomon::TNmeaDecoder decoder;
    decoder.OnSentenceLine = [](std::string_view line, gnomon::TSentenceKind kind) {
        if (line.empty() || line.size() > gnomon::kMaxLineLength + 2 || kind == gnomon::TSentenceKind::None)
            __builtin_trap();
    };
    for (size_t i = 0; i < size; ++i) decoder.Feed(data + i, 1);

    const gnomon::TFixTexts& fix = decoder.Fix();
    for (const std::string* text : {&fix.Satellites, &fix.Time, &fix.Latitude, &fix.NorthSouth, &fix.Longitude,
                                    &fix.EastWest, &fix.Speed, &fix.Course, &fix.Date})
        if (text->size() > gnomon::kMaxFieldLength) __builtin_trap();
    const std::string position = fix.Latitude + "," + fix.NorthSouth + "," + fix.Longitude + "," + fix.EastWest;
    (void)position;
    (void)decoder.IsReady();
    if (decoder.LastGGALine().size() > gnomon::kMaxLineLength + 2) __builtin_trap();
    if (decoder.LastRMCLine().size() > gnomon::kMaxLineLength + 2) __builtin_trap();
    decoder.ForceRMCFix();
    (void)decoder.IsReady();
    return 0;
}
