// Per-QSO costs of the framework as the log grows: worked entries and band points, unique QSO
// times, call classification and log-line recognition.
#include <benchmark/benchmark.h>

#include <string>

#include "contestframework/Bands.h"
#include "contestframework/CallSigns.h"
#include "contestframework/FwMessages.h"
#include "contestframework/LogLines.h"
#include "contestframework/TimeTools.h"
#include "platform/core/Files.h"

namespace {

// Scores N QSOs into a band with bonus keys, then measures one more QSO and the total points.
void BM_RecordWorkedAndTotal(benchmark::State& state) {
    // The plan reads its bands from a file, so the definition has to be written before
    // LoadBandDefinitions runs.
    const std::string path = "/tmp/cfw_bench_bands.def";
    WriteFileAtomic(path, "BAND=40,7000,7300,3,2,3\nBAND=20,14000,14350,3,2,3\n");
    cfw::TBandPlan plan;
    bool ok = true;
    plan.LoadBandDefinitions(path, ok);
    TStringList keys;
    for (int i = 0; i < 300; ++i) keys.Add("County" + std::to_string(i) + "=C" + std::to_string(i));
    plan.SetBandBonusKeys(keys);
    const int n = static_cast<int>(state.range(0));
    // The bands alternate and the last field cycles through the 300 bonus keys, so QSO 301 is the
    // first to repeat C0. The calls K0, K1 and so on are all different, which makes the worked
    // entries grow with n.
    for (int i = 0; i < n; ++i) plan.RecordWorkedOnBand(i % 2, "CW", "K" + std::to_string(i), "DAL", "C" + std::to_string(i % 300));
    int next = n;
    for (auto _ : state) {
        // The prefix W and the running number keep timed calls apart from the preloaded K calls.
        // Each pass adds an entry, so the plan grows beyond n while it is measured.
        plan.RecordWorkedOnBand(0, "CW", "W" + std::to_string(next++), "DAL", "C7");
        benchmark::DoNotOptimize(plan.TotalQsoPointsOnMode("CW"));
    }
}
BENCHMARK(BM_RecordWorkedAndTotal)->Arg(1000)->Arg(10000)->Arg(50000);

void BM_NextUniqueQsoTime(benchmark::State& state) {
    TDateTime previous(0);
    std::string logged;
    // The result goes back in as the previous time, so the same stamp is resolved against the last
    // answer on every pass.
    for (auto _ : state) previous = cfw::NextUniqueQsoTime("2024-09-28 140312", logged, previous, 17);
    benchmark::DoNotOptimize(previous);
}
BENCHMARK(BM_NextUniqueQsoTime);

void BM_ClassifyCall(benchmark::State& state) {
    const char* const calls[] = {"K5ZD", "VE3ABC", "KH7KAB", "KG4ABC", "CY0AA", "W1AW/7"};
    size_t i = 0;
    for (auto _ : state) {
        const char* call = calls[i++ % 6];
        // The second check runs only when the first says no. The index wraps at 6, which must
        // match the number of calls.
        benchmark::DoNotOptimize(cfw::IsUsCall(call) || cfw::IsCanadianCall(call));
    }
}
BENCHMARK(BM_ClassifyCall);

void BM_RecogniseLogLine(benchmark::State& state) {
    const std::string line = "QSO:12A OP1 Left  7025 CW 2024-09-28 140312 K5ZD 599 DAL W1AW 599 MIDD";
    for (auto _ : state) benchmark::DoNotOptimize(cfw::LogLineFormat(line));
}
BENCHMARK(BM_RecogniseLogLine);

}  // namespace
