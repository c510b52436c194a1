// Dashel's statistics over a whole log: each report, and one "Process/Save" of all eight, over a sprint
// log of 10,000 and of 50,000 QSOs.
#include <cstdio>
#include <string>

#include "contestframework/tests/StatisticsBench.h"
#include "contests/dashel/DashelStatistics.h"

namespace {

int Continent(std::string_view call) { return call.empty() ? 0 : (call[0] == 'K' ? 1 : 3); }

// A log of n QSOs over the four hours from Sunday 00:00 on 80, 40 and 20 m, QTHs in turn, one call in
// five worked again.
void SprintLine(std::ostream& out, int i, int n) {
    const int khz[] = {3540, 7040, 14040};
    const char* qths[] = {"MA", "CA", "ON", "TX", "DX", "OH", "NC", "WA"};
    const int minute = i * 240 / n;
    char when[24];
    std::snprintf(when, sizeof when, "2026-09-13 %02d%02d", minute / 60, minute % 60);
    const int call = i % 5 == 0 ? i / 5 : i;
    out << "QSO:" << i + 1 << "A N0CALL LEFT " << khz[i % 3] << " CW " << when << " N0CALL " << i + 1 << " BOB OH "
        << (call % 2 ? 'K' : 'D') << call % 10 << static_cast<char>('A' + call / 10 % 26)
        << static_cast<char>('A' + call / 260 % 26) << static_cast<char>('A' + call / 6760 % 26) << ' ' << i % 500
        << " JOE " << qths[i % 8] << '\n';
}

const cfw::TStatisticsOptions& Options() {
    static const cfw::TStatisticsOptions options = dashel::StatisticsOptions(Continent);
    return options;
}

void BM_DashelReport(benchmark::State& state) {
    statbench::RunReport(state, Options(), statbench::LogOf("dashel", static_cast<int>(state.range(1)), SprintLine));
}
BENCHMARK(BM_DashelReport)->ArgsProduct({benchmark::CreateDenseRange(0, 7, 1), {10000, 50000}})->Unit(benchmark::kMillisecond);

void BM_DashelProcessSaveAll(benchmark::State& state) {
    statbench::RunProcessSaveAll(state, Options(), statbench::LogOf("dashel", static_cast<int>(state.range(0)), SprintLine));
}
BENCHMARK(BM_DashelProcessSaveAll)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);

}  // namespace
