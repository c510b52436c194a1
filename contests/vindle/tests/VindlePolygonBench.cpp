// The party module's county location on a state from the county kit (tools/countykit/bench.sh lays out
// the data and names it in TOVRA_COUNTY_BENCH_DIR): the warm near search per GPS fix along drives, and
// the full search over every county.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <unordered_map>

#include "contests/vindle/Statemethods.h"

namespace {

using namespace vindle;

struct TBenchData {
    std::string dir;
    std::vector<std::pair<float, float>> fixes;
    std::vector<TCountyEntry> counties;
    float west = -180, east = 0, south = 0, north = 90;  // the state box of the kit's MAX lines
    bool ok = false;
};

// The kit's county source: "Name:cq:itu:group:lat:lon:utc:ABBR:" headers and "=adj=" name lists.
TBenchData Load()
{
    TBenchData d;
    const char* dir = std::getenv("TOVRA_COUNTY_BENCH_DIR");
    if (dir == nullptr) return d;
    d.dir = std::string(dir) + "/";
    std::vector<std::string> lines;
    if (!polygons::ReadTextLines(d.dir + "points.txt", lines)) return d;
    for (const auto& line : lines) {
        float lat = 0, lon = 0;
        if (std::sscanf(line.c_str(), "%f,%f", &lat, &lon) == 2) d.fixes.emplace_back(lat, lon);
    }
    std::vector<std::string> box;
    for (const auto& entry : std::filesystem::directory_iterator(d.dir)) {
        if (entry.path().filename().string().ends_with("_MaxLines.txt")) polygons::ReadTextLines(entry.path(), box);
        if (entry.path().filename().string().ends_with("_Counties.txt")) polygons::ReadTextLines(entry.path(), lines);
    }
    for (const auto& line : box) {
        const float value = std::strtof(line.substr(line.find('=') + 1).c_str(), nullptr);
        if (line.rfind("MAX_WEST=", 0) == 0) d.west = value;
        if (line.rfind("MAX_EAST=", 0) == 0) d.east = value;
        if (line.rfind("MAX_SOUTH=", 0) == 0) d.south = value;
        if (line.rfind("MAX_NORTH=", 0) == 0) d.north = value;
    }
    std::unordered_map<std::string, std::string> byName;
    std::vector<std::vector<std::string>> adjacentNames;
    for (const auto& line : lines) {
        if (line.rfind("=adj=", 0) == 0) {
            std::string names = line.substr(5, line.size() - 6);
            for (size_t at = 0; at <= names.size();) {
                const size_t comma = std::min(names.find(',', at), names.size());
                adjacentNames.back().push_back(names.substr(at, comma - at));
                at = comma + 1;
            }
        } else if (std::count(line.begin(), line.end(), ':') == 8) {
            const std::string name = line.substr(0, line.find(':'));
            const std::string rest = line.substr(0, line.size() - 1);
            const std::string code = rest.substr(rest.rfind(':') + 1);
            byName[name] = code;
            d.counties.push_back({code, name, {}});
            adjacentNames.emplace_back();
        }
    }
    for (size_t i = 0; i < d.counties.size(); ++i)
        for (const auto& name : adjacentNames[i]) d.counties[i].Adjacent.push_back(byName[name]);
    d.ok = !d.fixes.empty() && !d.counties.empty();
    return d;
}

const TBenchData& Data()
{
    static const TBenchData data = Load();
    return data;
}

TCountyGeography Geography()
{
    TCountyGeography g;
    g.SetCounties(Data().counties);
    g.PolygonDirectory = Data().dir + "Polygons/";
    g.MaxWest = Data().west;
    g.MaxEast = Data().east;
    g.MaxSouth = Data().south;
    g.MaxNorth = Data().north;
    return g;
}

void BM_NearSearchPerFix(benchmark::State& state)
{
    if (!Data().ok) return state.SkipWithError("run tools/countykit/bench.sh (TOVRA_COUNTY_BENCH_DIR)");
    TCountyGeography g = Geography();
    TCountySearch search;
    int count = 0;
    std::string name;
    size_t i = 0, inside = 0, lookups = 0;
    for (auto _ : state) {
        const auto& [lat, lon] = Data().fixes[i];
        CountyLocationOfPoint(g, search, lat, lon, count, name);
        inside += name.empty() ? 0 : 1;
        ++lookups;
        i = (i + 1) % Data().fixes.size();
    }
    state.counters["counties"] = static_cast<double>(Data().counties.size());
    state.counters["named"] = static_cast<double>(inside) / static_cast<double>(lookups);
}
BENCHMARK(BM_NearSearchPerFix)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// Back and forth over a third of a mile of one drive: the pool holds its counties, nothing is read or
// reprojected, only the lookup itself is left.
void BM_NearSearchSettled(benchmark::State& state)
{
    if (!Data().ok) return state.SkipWithError("run tools/countykit/bench.sh (TOVRA_COUNTY_BENCH_DIR)");
    TCountyGeography g = Geography();
    TCountySearch search;
    int count = 0;
    std::string name;
    constexpr size_t kSpan = 4;
    size_t step = 0;
    for (auto _ : state) {
        const size_t i = step % (2 * kSpan) < kSpan ? step % kSpan : kSpan - 1 - step % kSpan;
        const auto& [lat, lon] = Data().fixes[i];
        CountyLocationOfPoint(g, search, lat, lon, count, name);
        ++step;
    }
}
BENCHMARK(BM_NearSearchSettled)->Unit(benchmark::kMicrosecond);

void BM_FullSearch(benchmark::State& state)
{
    if (!Data().ok) return state.SkipWithError("run tools/countykit/bench.sh (TOVRA_COUNTY_BENCH_DIR)");
    TCountyGeography g = Geography();
    size_t i = 0;
    for (auto _ : state) {
        TCountySearch search;
        const auto& [lat, lon] = Data().fixes[i];
        LocateCountiesFull(g, search, lon, lat);
        benchmark::DoNotOptimize(search.Lines.data());
        i = (i + 997) % Data().fixes.size();
    }
}
BENCHMARK(BM_FullSearch)->Unit(benchmark::kMillisecond);

}  // namespace
