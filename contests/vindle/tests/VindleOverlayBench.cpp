// The grid overlay of the whole globe ("All": 180 columns of 180 squares, some two million lines)
// streamed to its file, with the pseudo-county file of its squares. Reports the squares, lines and
// bytes written and the process's peak resident memory.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "contests/vindle/MapCommands.h"

namespace {

namespace fs = std::filesystem;

void BM_GridOverlayOfTheGlobe(benchmark::State& state)
{
    const fs::path folder = fs::temp_directory_path() / ("vindle-overlay-bench-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    vindle::TGridOverlayValues values;
    values.west = -180;
    values.east = 180;
    values.south = -90;
    values.north = 90;
    values.saveTo = (folder / "globe.kml").string();
    values.saveGrids = true;
    values.saveGridsTo = (folder / "globe-grids.txt").string();
    for (auto _ : state) {
        cfw::TMapReport report;
        vindle::GenerateGridOverlayFiles(values, report);
        if (!report.empty()) state.SkipWithError(report.front().c_str());
    }
    size_t lines = 0;
    std::ifstream kml(values.saveTo);
    for (std::string line; std::getline(kml, line);) ++lines;
    state.counters["squares"] = 180.0 * 180.0;
    state.counters["lines"] = static_cast<double>(lines);
    state.counters["MB"] = static_cast<double>(fs::file_size(values.saveTo)) / 1e6;
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_RSS_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
    fs::remove_all(folder);
}
BENCHMARK(BM_GridOverlayOfTheGlobe)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

