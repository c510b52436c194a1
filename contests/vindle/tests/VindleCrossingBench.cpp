// The states check of Find Crossings over every county-hunter outline of the county kit's states
// (TOVRA_STATES_BENCH_DIR names a folder with Polygons/, Mults.txt, StateRanges.txt and
// StateAbbrevs.txt, each state's files of
//   node tools/countykit/countykit.js --state ST --cq 4 --itu 7 --utc 6 --prefix ST --densify 1000 --out D
// put together, then build/tools/countyxy <folder>/Polygons): a drive of about 300 miles along the
// Nebraska-Kansas and the Iowa-Missouri lines, a point every 0.2 mile weaving across each line every few miles, in a
// Missouri operation, so that three other states are checked county by county.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "contestframework/Geodesy.h"
#include "contests/vindle/Crossingsearch.h"
#include "path_test_support.h"

namespace {

using namespace vindle;

struct TStatesData {
    TStatesCheckFiles files;
    std::vector<std::string> names;
    double miles = 0;
    int points = 0;
};

const TStatesData* Data()
{
    static const TStatesData* data = []() -> const TStatesData* {
        const char* dir = std::getenv("TOVRA_STATES_BENCH_DIR");
        if (!dir) return nullptr;
        const std::string root = dir;
        auto* d = new TStatesData;
        const auto scratch = std::filesystem::temp_directory_path() / "vindle_states_bench";
        std::filesystem::create_directories(scratch);
        // East along the Nebraska-Kansas line, up to the Iowa-Missouri line and east along it.
        const std::vector<std::pair<double, double>> corners = {
            {40.0, -98.60}, {40.0, -95.40}, {40.585, -95.00}, {40.585, -93.25}};
        std::vector<std::pair<double, double>> points = pathtest::Densified(corners, 0.0035);
        for (size_t i = 0; i < points.size(); ++i) points[i].first += 0.01 * std::sin(static_cast<double>(i) / 15.0);
        for (size_t i = 1; i < points.size(); ++i)
            d->miles += static_cast<double>(cfw::GreatCircleMiles(points[i - 1].first, points[i - 1].second,
                                                                  points[i].first, points[i].second));
        d->points = static_cast<int>(points.size());
        std::ofstream(scratch / "drive.kml") << pathtest::DrivePathDocument(points);
        std::ofstream(scratch / "select.txt") << "MO-Missouri,Y\n";
        d->files = {(scratch / "drive.kml").string(), root + "/StateRanges.txt", (scratch / "select.txt").string(),
                    root + "/Polygons/", scratch.string(), root + "/StateAbbrevs.txt"};
        d->names = CountyHunterPolygonNames(root + "/Mults.txt");
        return d;
    }();
    return data;
}

void BM_StatesCheck(benchmark::State& state)
{
    const TStatesData* d = Data();
    if (!d) {
        state.SkipWithError("TOVRA_STATES_BENCH_DIR is not set");
        return;
    }
    std::vector<std::string> outside;
    for (auto _ : state) {
        std::string error;
        outside = StatesOutsideOperation(d->files, d->names, {}, error);
        benchmark::DoNotOptimize(outside);
    }
    std::string found;
    for (const std::string& s : outside) found += s + " ";
    state.SetLabel(found + "| " + std::to_string(d->names.size()) + " outlines, " + std::to_string(d->points) +
                   " points, " + std::to_string(static_cast<int>(d->miles)) + " miles");
}
BENCHMARK(BM_StatesCheck)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
