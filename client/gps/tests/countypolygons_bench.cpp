// The program's county tests on a state from the county kit (tools/countykit/bench.sh lays out the
// data and names it in TOVRA_COUNTY_BENCH_DIR): PointIsInCounty per fix with the county pooled, and
// the state scan of a 2,000-point route that reaches the state's counties only at its end.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "client/gps/Countypolygons.h"
#include "client/gps/Routescan.h"

namespace {

struct TBenchData {
    std::string dir;
    std::vector<std::string> codes;
    std::vector<std::pair<float, float>> fixes;
    bool ok = false;
};

const TBenchData& Data()
{
    static const TBenchData data = [] {
        TBenchData d;
        const char* dir = std::getenv("TOVRA_COUNTY_BENCH_DIR");
        if (dir == nullptr) return d;
        d.dir = std::string(dir) + "/Polygons/";
        for (const auto& entry : std::filesystem::directory_iterator(d.dir)) {
            const std::string name = entry.path().filename().string();
            if (name.ends_with("_PolyXY.txt")) d.codes.push_back(name.substr(0, name.size() - 11));
        }
        std::vector<std::string> lines;
        polygons::ReadTextLines(std::string(dir) + "/points.txt", lines);
        for (const auto& line : lines) {
            float lat = 0, lon = 0;
            if (std::sscanf(line.c_str(), "%f,%f", &lat, &lon) == 2) d.fixes.emplace_back(lat, lon);
        }
        d.ok = !d.codes.empty() && !d.fixes.empty();
        return d;
    }();
    return data;
}

void BM_PointIsInCounty(benchmark::State& state)
{
    if (!Data().ok) return state.SkipWithError("run tools/countykit/bench.sh (TOVRA_COUNTY_BENCH_DIR)");
    // The county of each fix, found once; the lookup asks that county, as the scan asks a near one.
    std::vector<std::pair<std::string, std::pair<float, float>>> asks;
    for (const auto& fix : Data().fixes)
        for (const auto& code : Data().codes)
            if (gps::PointIsInCounty(code, fix.first, fix.second, Data().dir)) {
                asks.emplace_back(code, fix);
                break;
            }
    size_t i = 0;
    bool inside = true;
    for (auto _ : state) {
        const auto& [code, fix] = asks[i];
        inside &= gps::PointIsInCounty(code, fix.first, fix.second, Data().dir);
        i = (i + 1) % asks.size();
    }
    if (!inside) state.SkipWithError("a county lost its point");
    state.counters["counties"] = static_cast<double>(Data().codes.size());
    gps::FreeCountyPolygonPool();
}
BENCHMARK(BM_PointIsInCounty)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

void BM_PathEntersState(benchmark::State& state)
{
    if (!Data().ok) return state.SkipWithError("run tools/countykit/bench.sh (TOVRA_COUNTY_BENCH_DIR)");
    // 1,999 points over the Gulf south of the coast, then one inland.
    polygons::TStateRange route("Texas=37,25,-93,-107");
    for (int i = 0; i < 1999; ++i) route.AddPoint(26.0f + 0.0005f * static_cast<float>(i), -95.0f);
    route.AddPoint(Data().fixes.front().first, Data().fixes.front().second);
    const std::string file = std::filesystem::temp_directory_path() / "countypolygons_bench_route.txt";
    route.WritePoints(file);
    bool entered = true;
    for (auto _ : state) entered &= gps::PathEntersState("TX", file, Data().codes, Data().dir);
    std::filesystem::remove(file);
    if (!entered) state.SkipWithError("the route's last point lies in no county");
}
BENCHMARK(BM_PathEntersState)->Unit(benchmark::kMillisecond);

}  // namespace
