// Benchmarks of the statistics reports: each report over a 10,000- and a 50,000-QSO log, and the best
// 10/30/60 minute windows of the rate report on their own, over the times the report reads.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <unistd.h>

#include "contestframework/Rateanalyzer.h"
#include "contestframework/StatReports.h"

namespace {

namespace fs = std::filesystem;

// A log of n QSOs over two days, a third of them repeat calls, on six bands and both modes.
const std::string& BenchLog(int n)
{
    static std::map<int, std::string> logs;
    auto& path = logs[n];
    if (!path.empty()) return path;
    path = (fs::temp_directory_path() / ("statistics_bench_" + std::to_string(::getpid()) + "_" + std::to_string(n) + ".log")).string();
    std::ofstream out(path);
    static const int khz[6] = {1825, 3525, 7025, 14025, 21025, 28025};
    static const char* const locations[8] = {"MA", "NY", "TX", "ON", "DX", "CA", "OH", "FL"};
    for (int i = 0; i < n; ++i) {
        const int minute = i * 2880 / n;
        char line[200];
        std::snprintf(line, sizeof line,
                      "QSO:%dA OP LEFT %d %s 2026-01-%02d %02d%02d W5XYZ TOM TX K%dAB%d BOB %s%d\n", i + 1, khz[i % 6],
                      i % 3 ? "CW" : "PH", 10 + minute / 1440, minute / 60 % 24, minute % 60, i % 10, i % (n * 2 / 3),
                      locations[i % 8], i % 40);
        out << line;
    }
    return path;
}

void BM_Report(benchmark::State& state)
{
    const auto report = static_cast<cfw::TStatReport>(state.range(0));
    const std::string& log = BenchLog(static_cast<int>(state.range(1)));
    auto options = cfw::PartyStatisticsOptions();
    options.CallContinent = [](std::string_view call) { return call.empty() || call[0] != 'K' ? 0 : 1; };
    for (auto _ : state) {
        cfw::TStatisticsReports reports(log, options, "Bench Party");
        benchmark::DoNotOptimize(reports.ReportText(report));
    }
    state.SetLabel(cfw::StatReportCaption(report));
}

void Sizes(benchmark::internal::Benchmark* b)
{
    for (int r = 0; r < cfw::srReportCount; ++r)
        for (int n : {10000, 50000}) b->Args({r, n});
    b->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_Report)->Apply(Sizes);

void BM_BestWindows(benchmark::State& state)
{
    const std::string& log = BenchLog(static_cast<int>(state.range(0)));
    cfw::TRateAnalyzer analyzer(log);
    cfw::ForEachQsoLine(log, [&](const cfw::TQsoLine& line) { analyzer.AddQsoLine(line); });
    for (auto _ : state) {
        analyzer.Analyze();
        benchmark::DoNotOptimize(analyzer.Sixty().BestCount);
    }
}

BENCHMARK(BM_BestWindows)->Arg(10000)->Arg(50000)->Unit(benchmark::kMicrosecond);

}  // namespace
