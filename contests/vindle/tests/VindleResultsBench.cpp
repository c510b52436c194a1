// The results reports against the size of the log: the inside and outside reports with every section
// over a mobile's log of 10,000 and 50,000 QSOs with 3,000 calls across 60 counties.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "contests/vindle/results/Resultsreport.h"

namespace {

using namespace vindle;

// The names here must match those Log writes: counties C100 to C159 and the eight states, all of
// them multipliers, so the report finds each QTH of the log in its tables.
TResultsSetup Counties()
{
    TResultsSetup setup;
    for (int i = 0; i < 60; ++i) {
        const std::string abbrev = "C" + std::to_string(100 + i);
        setup.Counties.push_back({abbrev, "County " + std::to_string(i)});
        setup.PrimaryMultNames.push_back(abbrev);
    }
    for (const char* state : {"MA", "NY", "TX", "FL", "CA", "OH", "PA", "VA"}) setup.PrimaryMultNames.push_back(state);
    return setup;
}

// A QSO every 20 seconds, the station moving to the next county every 100 QSOs.
std::string Log(int qsos, bool inside)
{
    static const char* const states[] = {"MA", "NY", "TX", "FL", "CA", "OH", "PA", "VA"};
    std::string text = "HDR:ID Op Radio KHz Mode Date UTC SentCall SentRST SentQTH RcvdCall RcvdRST RcvdQTH\n";
    for (int i = 0; i < qsos; ++i) {
        // 4,320 QSOs fill a day, so 50,000 run from the 12th to the 23rd. The date stays within
        // September up to 82,080 QSOs; a larger log would need a carry into the month.
        const int seconds = i * 20;
        const int day = 12 + seconds / 86400;
        const int s = seconds % 86400;
        char time[8];
        std::snprintf(time, sizeof time, "%02d%02d%02d", s / 3600, s / 60 % 60, s % 60);
        // After 60 x 100 = 6,000 QSOs the station returns to the first county, so both log sizes
        // hold repeated visits.
        const std::string county = "C" + std::to_string(100 + (i / 100) % 60);
        const std::string call = "K" + std::to_string(i % 3000) + "AB";
        const std::string other = i % 3 == 0 ? "C" + std::to_string(100 + i % 60) : states[i % 8];
        // Inside, the moving station is the sender and every third QSO is with a county; outside,
        // the sender stays in MA and the county worked moves.
        const std::string own = inside ? county : "MA";
        const std::string worked = inside ? other : county;
        text += "QSO:" + std::to_string(i) + "A OP1 Left " + (i % 2 ? "14025 CW" : "7200 PH") + " 2026-09-" +
                std::to_string(day) + " " + (inside ? std::string(time) : std::string(time, 4)) + " W3XYZ 599 " + own +
                " " + call + " 599 " + worked + "\n";
    }
    return text;
}

void Report(benchmark::State& state, bool inside)
{
    // Log and setup are built before the timed loop, so only the report is measured.
    const std::string log = Log(static_cast<int>(state.range(0)), inside);
    const TResultsSetup setup = Counties();
    TResultsOptions options;
    options.Inside = inside;
    options.InsideSections = {true, true, true, true, true, true, true, true};
    options.OutsideSections = {true, true, true, true, true, true, true, true};
    for (auto _ : state) benchmark::DoNotOptimize(BuildResultsReportOfText(log, setup, options));
    // Counted in QSOs, the rate is comparable between both sizes: a cost that grows faster than
    // the log shows as a lower rate at 50,000.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_InsideReport(benchmark::State& state) { Report(state, true); }
void BM_OutsideReport(benchmark::State& state) { Report(state, false); }
BENCHMARK(BM_InsideReport)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OutsideReport)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);

}  // namespace
