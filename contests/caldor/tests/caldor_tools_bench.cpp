// The Field Day tools over a whole log: the dupe sheet of every band and mode (read and printed), and
// each statistics report, over a Field Day log of 10,000 and of 50,000 QSOs.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <unistd.h>

#include "contestframework/StatReports.h"
#include "contests/caldor/DupeSheet.h"

namespace {

namespace fs = std::filesystem;
using namespace caldor;

const std::vector<TDupeBand> kBands = {{"160", 1800, 2000},  {"80", 3500, 4000},   {"40", 7000, 7300},
                                       {"20", 14000, 14350}, {"15", 21000, 21450}, {"10", 28000, 29700},
                                       {"6", 50000, 54000}};

// A log of n QSOs over the 24 hours from Saturday 18:00, bands and modes in turn, one call in seven
// worked again.
const std::string& LogOf(int n)
{
    // The logs are written once per process and removed at its end.
    static struct TLogs : std::map<int, std::string> {
        ~TLogs()
        {
            for (const auto& [n, path] : *this) fs::remove_all(fs::path(path).parent_path());
        }
    } logs;
    auto found = logs.find(n);
    if (found != logs.end()) return found->second;
    const fs::path dir = fs::temp_directory_path() / ("caldor_tools_bench_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const std::string path = (dir / ("FieldDay" + std::to_string(n) + ".log")).string();
    std::ofstream out(path);
    const int khz[] = {1820, 3550, 7040, 14040, 21040, 28040, 50125};
    const char* modes[] = {"CW", "PH", "CW", "RY"};
    const char* sections[] = {"EMA", "CT", "ENY", "WPA", "IL", "STX", "ORG", "ONE", "DX"};
    for (int i = 0; i < n; ++i) {
        const int minute = i * 1440 / n;
        char when[24];
        std::snprintf(when, sizeof when, "2024-06-%02d %02d%02d", 22 + (18 + minute / 60) / 24, (18 + minute / 60) % 24,
                      minute % 60);
        const int call = i % 7 == 0 ? i / 7 : i;
        out << "QSO:" << i + 1 << "A OPER LEFT " << khz[i % 7] << ' ' << modes[i % 4] << ' ' << when
            << " W1AW 2 A CT K" << call % 10 << static_cast<char>('A' + call / 10 % 26)
            << static_cast<char>('A' + call / 260 % 26) << static_cast<char>('A' + call / 6760 % 26) << " 1 A "
            << sections[i % 9] << '\n';
    }
    return logs.emplace(n, path).first->second;
}

void BM_DupeSheetAllBandsAllModes(benchmark::State& state)
{
    const std::string& log = LogOf(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        TDupeSheet sheet(DupeColumnKeys(kBands, kAllBands, kAllModes));
        if (!FillDupeSheet(log, kBands, sheet)) state.SkipWithError("no log");
        benchmark::DoNotOptimize(PrintedDupeSheet(sheet));
    }
}
BENCHMARK(BM_DupeSheetAllBandsAllModes)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);

void BM_FieldDayReport(benchmark::State& state)
{
    const std::string& log = LogOf(static_cast<int>(state.range(1)));
    const auto report = static_cast<cfw::TStatReport>(state.range(0));
    cfw::TStatisticsOptions options = cfw::FieldDayStatisticsOptions(2);
    options.CallContinent = [](std::string_view) { return 1; };
    state.SetLabel(cfw::StatReportCaption(report));
    for (auto _ : state) {
        cfw::TStatisticsReports reports(log, options, "ARRL Field Day");
        benchmark::DoNotOptimize(reports.ReportText(report));
    }
}
BENCHMARK(BM_FieldDayReport)
    ->ArgsProduct({benchmark::CreateDenseRange(0, cfw::srReportCount - 1, 1), {10000, 50000}})
    ->Unit(benchmark::kMillisecond);

}  // namespace
