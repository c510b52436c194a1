// Trip creation from a 100,000-point drive path and thinning a million-line recording.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "platform/ui/Messages.h"
#include "roamer/paths/PathMethods.h"
#include "roamer/paths/Utilities.h"
#include "roamer/sim/Thinning.h"

namespace {
std::string Folder() {
    static const std::string folder = [] {
        auto f = std::filesystem::temp_directory_path() / "roamer-bench";
        std::filesystem::create_directories(f);
        return f.string();
    }();
    return folder;
}

std::string PathKml() {
    const std::string file = Folder() + "/path.kml";
    if (std::filesystem::exists(file)) return file;
    std::ofstream out(file);
    out << "<kml><LineString><tessellate>1</tessellate>\n<coordinates>\n";
    for (int i = 0; i < 100000; ++i) {
        // A zigzag north-east, segments of a fifth to two miles.
        out << -97.0 + i * 0.002 << "," << 32.0 + i * 0.001 + (i % 7) * 0.004 << ",0\n";
    }
    out << "</coordinates>\n</LineString></kml>\n";
    return file;
}

std::string Recording() {
    const std::string file = Folder() + "/recording.txt";
    if (std::filesystem::exists(file)) return file;
    std::ofstream out(file);
    for (int i = 0; i < 500000; ++i) {
        const float lat = 32.0f + static_cast<float>(i) * 0.00002f;
        const std::string pos = roamer::NmeaLatitudeText(lat) + "," + roamer::NmeaLongitudeText(-97.0f);
        const std::string gga = "$GPGGA,120000," + pos + ",1,08,0.9,10.0,M,0.0,M,,*";
        const std::string rmc = "$GPRMC,120000,A," + pos + ",52.1,0.0,161226,020.3,E,*";
        out << gga << roamer::NmeaChecksum(gga) << "\r\n" << rmc << roamer::NmeaChecksum(rmc) << "\r\n";
    }
    return file;
}
}  // namespace

static void BM_CreateTripFrom100kPoints(benchmark::State& state) {
    const std::string kml = PathKml();
    roamer::TTripSettings trip;
    trip.StartDate = "16-Dec-2026";
    trip.StartHour = "1400";
    for (auto _ : state)
        benchmark::DoNotOptimize(roamer::CreateTrip(kml, Folder() + "/refined.txt", Folder() + "/trip.txt", trip));
}
BENCHMARK(BM_CreateTripFrom100kPoints)->Unit(benchmark::kMillisecond);

static void BM_ThinMillionLineRecording(benchmark::State& state) {
    const std::string recording = Recording();
    for (auto _ : state)
        benchmark::DoNotOptimize(roamer::ThinRecording(recording, Folder() + "/path.txt", state.range(0) ? ".25" : "Retain All", "Bench"));
}
BENCHMARK(BM_ThinMillionLineRecording)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
