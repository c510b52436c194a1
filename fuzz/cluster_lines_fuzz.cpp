// Cluster spot lines through the spot source module: the byte stream as the port hands it over, each
// line found made a spot record, its two comma-separated forms and its spot, filed in a band; and each
// input line read as a line of a saved spot file, as the module reads its restart file.
#include <array>

#include "devices/harkline/ClusterLines.h"
#include "devices/harkline/SpotBands.h"
#include "fuzz/FuzzSupport.h"

namespace {

const TDateTime kNow = EncodeDate(2026, 12, 16) + EncodeTime(12, 34, 0, 0);

// A continent from the call's length, so that the filters see every continent without a prefix file.
int ContinentOf(const std::string& call) { return static_cast<int>(call.size() % 7); }

struct TBands {
    std::array<harkline::TSpotBand, 3> Bands{harkline::TSpotBand("160", 1800, 2000),
                                             harkline::TSpotBand("20", 14000, 14350),
                                             harkline::TSpotBand("all", 0, 2147483647)};
    void File(const harkline::TSpot& spot, int64_t hz, TDateTime now) {
        for (auto& band : Bands)
            if (band.Holds(hz)) {
                band.File(spot, ContinentOf, now);
                return;
            }
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TBands bands;
    harkline::TClusterLineAssembler assembler;
    fuzz::InReads(data, size, [&](const uint8_t* bytes, size_t count) {
        assembler.Feed(bytes, count, [&](const std::string& line) {
            const std::string record = harkline::RemoteSpotRecord(line, kNow);
            (void)harkline::LongCsvOfLine(line);
            (void)harkline::ShortCsvOfLine(line);
            bands.File(harkline::SpotOfLiveRecord(record, kNow), harkline::RecordFrequency(record), kNow);
        });
    });

    // The same bytes as the lines of a saved spot file.
    const std::string_view text = fuzz::Text(data, size);
    for (size_t start = 0; start < text.size();) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(start, end - start);
        start = end + 1;
        const TDateTime time = harkline::FileLineTime(line);
        const std::string record = harkline::LiveRecordOfFileLine(line);
        if (record.empty()) continue;
        const harkline::TSpot spot = harkline::SpotOfTimeStampedRecord(record, time);
        (void)harkline::FileFormOf(spot);
        bands.File(spot, harkline::RecordFrequency(record), kNow);
        bands.File(harkline::SpotOfLiveRecord(record, kNow), harkline::RecordFrequency(record), kNow);
    }

    // Everything filed, sorted each way and shown.
    for (auto& band : bands.Bands)
        for (int method = 0; method <= 3; ++method) {
            band.SetSortMethod(method, kNow);
            for (int i = 0; i < band.Count(); ++i) {
                (void)band.DisplayTextAt(i, kNow);
                (void)band.RecordAt(i);
            }
        }
    return 0;
}
