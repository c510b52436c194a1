// Ostrel's statistics over a whole log: each report, and one "Process/Save" of all nine, over an IARU
// HF log of 10,000 and of 50,000 QSOs.
#include <cstdio>
#include <string>

#include "contestframework/tests/StatisticsBench.h"
#include "contests/ostrel/OstrelStatistics.h"

namespace {

int Continent(std::string_view call) { return call.empty() ? 0 : (call[0] == 'K' ? 1 : 3); }

// A log of n QSOs over the 24 hours from Saturday 12:00, bands and modes in turn, zones, societies
// and officials, one call in five worked again.
void IaruLine(std::ostream& out, int i, int n) {
    const int khz[] = {1820, 3520, 7020, 14020, 21020, 28020};
    const char* exchanges[] = {"08", "28", "ARRL", "05", "R1", "AC", "14", "DARC"};
    const int minute = i * 1440 / n;
    char when[24];
    std::snprintf(when, sizeof when, "2026-07-%02d %02d%02d", 11 + (12 + minute / 60) / 24, (12 + minute / 60) % 24,
                  minute % 60);
    const int call = i % 5 == 0 ? i / 5 : i;
    const bool phone = i % 3 == 0;
    out << "QSO:" << i + 1 << "A N0CALL LEFT " << khz[i % 6] << (phone ? " PH " : " CW ") << when << " N0CALL "
        << (phone ? "59 " : "599 ") << "08  " << (call % 2 ? 'K' : 'D') << call % 10 << static_cast<char>('A' + call / 10 % 26)
        << static_cast<char>('A' + call / 260 % 26) << static_cast<char>('A' + call / 6760 % 26) << (phone ? " 59 " : " 599 ")
        << exchanges[i % 8] << " \n";
}

const cfw::TStatisticsOptions& Options() {
    static const cfw::TStatisticsOptions options = ostrel::StatisticsOptions(Continent);
    return options;
}

void BM_OstrelReport(benchmark::State& state) {
    statbench::RunReport(state, Options(), statbench::LogOf("ostrel", static_cast<int>(state.range(1)), IaruLine));
}
BENCHMARK(BM_OstrelReport)->ArgsProduct({benchmark::CreateDenseRange(0, 8, 1), {10000, 50000}})->Unit(benchmark::kMillisecond);

void BM_OstrelProcessSaveAll(benchmark::State& state) {
    statbench::RunProcessSaveAll(state, Options(), statbench::LogOf("ostrel", static_cast<int>(state.range(0)), IaruLine));
}
BENCHMARK(BM_OstrelProcessSaveAll)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);

}  // namespace
