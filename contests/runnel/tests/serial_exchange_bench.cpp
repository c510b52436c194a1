// Runnel and Galvor as the program drives them at a resume: the opening on the public country file,
// and the replay of a 10,000 and a 50,000-line log (restart line, points and prefix of every line, then
// the score). The replay should grow in proportion to the log.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "interfaces/ContestBinding.h"
#include "platform/core/Paths.h"
#include "platform/sys/ModuleLoader.h"

namespace {

using tovra::interfaces::TContestBinding;

// Holds one loaded and opened module for the length of a scope. When the load fails, the
// constructor returns early and leaves the contest unbound, so callers check handle.Loaded()
// before any contest call.
struct TBenchModule {
    // Declared before the binding, so it is destroyed after it.
    TModuleHandle handle;
    TContestBinding contest;

    TBenchModule(const char* name, const char* definition)
    {
        SetProgramFolderForTests(std::string(TOVRA_BIN_DIR) + "/");
        if (!handle.Load(std::string(TOVRA_BIN_DIR) + "/ContestDefns/" + name + ".dll")) return;
        contest.Bind(handle);
        uint8_t ok = 0;
        contest.OPENCONTESTDATA((std::string(TOVRA_BIN_DIR) + "/ContestDefns/" + definition).c_str(), &ok);
        contest.UPDATESENTCALL("N0CALL");
    }
    // The body runs before the members are destroyed, so the close still finds the module loaded.
    ~TBenchModule()
    {
        if (handle.Loaded()) contest.CLOSECONTESTDATA();
    }
};

// Calls from a few countries, every one a different station; bands cycle so that stations recur.
std::vector<std::string> LogLines(int count)
{
    static const char* const prefixes[] = {"K1", "G4", "DL1", "JA1", "VE3", "W6", "F5", "I2"};
    static const char* const khz[] = {" 1825", " 3525", " 7025", "14025", "21025", "28025"};
    std::vector<std::string> lines;
    for (int i = 0; i < count; ++i) {
        const int station = i / 3;
        std::string suffix;
        // Three base-26 letters, lowest digit first, give 17,576 suffixes; 50,000 lines need
        // 16,667, so no call comes round again.
        for (int n = station, k = 0; k < 3; ++k, n /= 26) suffix += static_cast<char>('A' + n % 26);
        const std::string call = std::string(prefixes[station % 8]) + suffix;
        // Adding the station to the index keeps its three bands different: station 1 has 21025,
        // 28025 and 1825. The received number stays within 1 to 9999.
        lines.push_back("QSO:" + std::to_string(i + 1) + "A N0CALL LEFT " + khz[(i + station) % 6] +
                        " CW 2026-02-14 1200 N0CALL 599 1  " + call + " 599 " + std::to_string(i % 9999 + 1) + " ");
    }
    return lines;
}

void Replay(benchmark::State& state, const char* name, const char* definition)
{
    TBenchModule m(name, definition);
    if (!m.handle.Loaded()) return state.SkipWithError("module not built");
    // Built before the timed loop, as is the module's opening, so neither counts in the replay
    // time.
    const auto lines = LogLines(static_cast<int>(state.range(0)));
    std::vector<char> record(201, '\0');
    int32_t score = 0;
    for (auto _ : state) {
        // Each iteration starts from nothing; otherwise the stations and bands of the last pass
        // would still be counted.
        m.contest.CLEARSCORE();
        for (const auto& line : lines) {
            m.contest.LOGVIEWTORESTARTLINE(line.c_str(), record.data(), 200);
            const std::string r = record.data();
            // The record "LEFT,40,CW,G4FOC_40,G4FOC 599 13" is cut at its first four commas into
            // the key G4FOC_40, band 40 and mode CW.
            const size_t a = r.find(','), b = r.find(',', a + 1), c = r.find(',', b + 1), d = r.find(',', c + 1);
            m.contest.ADDQSOPOINTS(r.substr(c + 1, d - c - 1).c_str(), r.substr(a + 1, b - a - 1).c_str(),
                                   r.substr(b + 1, c - b - 1).c_str(), 0);
            m.contest.MARKMULTFROMCSV(r.c_str());
        }
        m.contest.GETTOTALSCORE(&score);
        benchmark::DoNotOptimize(score);
    }
    // Counts log lines, so a replay that grows in proportion shows about the same rate at both
    // sizes.
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.counters["score"] = score;
}

void Open(benchmark::State& state, const char* name, const char* definition)
{
    // The module is destroyed at the end of each pass, so the time covers load, opening and close.
    for (auto _ : state) {
        TBenchModule m(name, definition);
        if (!m.handle.Loaded()) return state.SkipWithError("module not built");
    }
}

void BM_RunnelReplay(benchmark::State& state) { Replay(state, "Runnel", "FOC_Marathon.def"); }
void BM_GalvorReplay(benchmark::State& state) { Replay(state, "Galvor", "Memorial_CW.def"); }
void BM_RunnelOpen(benchmark::State& state) { Open(state, "Runnel", "FOC_Marathon.def"); }
void BM_GalvorOpen(benchmark::State& state) { Open(state, "Galvor", "Memorial_CW.def"); }

BENCHMARK(BM_RunnelReplay)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GalvorReplay)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RunnelOpen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GalvorOpen)->Unit(benchmark::kMillisecond);

}  // namespace
