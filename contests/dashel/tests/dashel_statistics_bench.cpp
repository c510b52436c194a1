// Dashel's statistics over a whole log: each report, and one "Process/Save" of all eight, over a sprint
// log of 10,000 and of 50,000 QSOs.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <unistd.h>

#include "contestframework/Selectstats.h"
#include "contests/dashel/DashelStatistics.h"

namespace {

namespace fs = std::filesystem;

int Continent(std::string_view call) { return call.empty() ? 0 : (call[0] == 'K' ? 1 : 3); }

// A log of n QSOs over the four hours from Sunday 00:00 on 80, 40 and 20 m, QTHs in turn, one call in
// five worked again.
const std::string& LogOf(int n)
{
    static struct TLogs : std::map<int, std::string> {
        ~TLogs()
        {
            for (const auto& [n, path] : *this) fs::remove_all(fs::path(path).parent_path());
        }
    } logs;
    if (auto found = logs.find(n); found != logs.end()) return found->second;
    const fs::path dir = fs::temp_directory_path() / ("dashel_statistics_bench_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const std::string path = (dir / ("Sprint" + std::to_string(n) + ".log")).string();
    std::ofstream out(path);
    const int khz[] = {3540, 7040, 14040};
    const char* qths[] = {"MA", "CA", "ON", "TX", "DX", "OH", "NC", "WA"};
    for (int i = 0; i < n; ++i) {
        const int minute = i * 240 / n;
        char when[24];
        std::snprintf(when, sizeof when, "2026-09-13 %02d%02d", minute / 60, minute % 60);
        const int call = i % 5 == 0 ? i / 5 : i;
        out << "QSO:" << i + 1 << "A N0CALL LEFT " << khz[i % 3] << " CW " << when << " N0CALL " << i + 1 << " BOB OH "
            << (call % 2 ? 'K' : 'D') << call % 10 << static_cast<char>('A' + call / 10 % 26)
            << static_cast<char>('A' + call / 260 % 26) << static_cast<char>('A' + call / 6760 % 26) << ' ' << i % 500
            << " JOE " << qths[i % 8] << '\n';
    }
    return logs.emplace(n, path).first->second;
}

const cfw::TStatisticsOptions& Options()
{
    static const cfw::TStatisticsOptions options = dashel::StatisticsOptions(Continent);
    return options;
}

void BM_DashelReport(benchmark::State& state)
{
    const std::string& log = LogOf(static_cast<int>(state.range(1)));
    const auto report = Options().Reports[static_cast<size_t>(state.range(0))];
    state.SetLabel(cfw::StatReportCaption(report));
    for (auto _ : state) {
        cfw::TStatisticsReports reports(log, Options());
        benchmark::DoNotOptimize(reports.ReportText(report));
    }
}
BENCHMARK(BM_DashelReport)->ArgsProduct({benchmark::CreateDenseRange(0, 7, 1), {10000, 50000}})->Unit(benchmark::kMillisecond);

// What "Process/Save" does with every box checked: the results file started, each report appended.
void BM_DashelProcessSaveAll(benchmark::State& state)
{
    const std::string& log = LogOf(static_cast<int>(state.range(0)));
    const std::string results = (fs::path(log).parent_path() / "Results.txt").string();
    for (auto _ : state) {
        cfw::StartReportFile(results);
        cfw::TStatisticsReports reports(log, Options());
        for (auto r : Options().Reports) reports.Write(r, results);
    }
}
BENCHMARK(BM_DashelProcessSaveAll)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);

}  // namespace
