// The party module's county location on a state from the county kit (tools/countykit/bench.sh lays out
// the data and names it in TOVRA_COUNTY_BENCH_DIR): the warm near search per GPS fix along drives, and
// the full search over every county.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <unordered_map>

#include "county_kit_data.h"

namespace {

using namespace vindle;
using namespace kitbench;

const TBenchData& Data()
{
    static const TBenchData data = LoadCountyKit("TOVRA_COUNTY_BENCH_DIR");
    return data;
}

TCountyGeography Geography() { return GeographyOf(Data()); }

void BM_NearSearchPerFix(benchmark::State& state)
{
    if (!Data().ok || Data().fixes.empty()) return state.SkipWithError("run tools/countykit/bench.sh (TOVRA_COUNTY_BENCH_DIR)");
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
    if (!Data().ok || Data().fixes.empty()) return state.SkipWithError("run tools/countykit/bench.sh (TOVRA_COUNTY_BENCH_DIR)");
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
    if (!Data().ok || Data().fixes.empty()) return state.SkipWithError("run tools/countykit/bench.sh (TOVRA_COUNTY_BENCH_DIR)");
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
