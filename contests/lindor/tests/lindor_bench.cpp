// Lindor as the program drives it at a resume and while logging: the replay of a 10,000 and a
// 50,000-line log (restart line, points and multiplier of every line, then the score), and one QSO
// logged and scored after such a log. The replay should grow in proportion to the log; one QSO should
// cost the same whatever the log's length.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "interfaces/ContestBinding.h"
#include "platform/core/Paths.h"
#include "platform/sys/ModuleLoader.h"

namespace {

using tovra::interfaces::TContestBinding;

struct TBenchModule {
    TModuleHandle handle;
    TContestBinding contest;

    explicit TBenchModule(const char* definition)
    {
        SetProgramFolderForTests(std::string(TOVRA_BIN_DIR) + "/");
        if (!handle.Load(std::string(TOVRA_BIN_DIR) + "/ContestDefns/Lindor.dll")) return;
        contest.Bind(handle);
        uint8_t ok = 0;
        contest.OPENCONTESTDATA((std::string(TOVRA_BIN_DIR) + "/ContestDefns/" + definition).c_str(), &ok);
        contest.UPDATESENTCALL("W5XYZ");
    }
    ~TBenchModule()
    {
        if (handle.Loaded()) contest.CLOSECONTESTDATA();
    }
};

// Stations of Canada, the United States, Mexico and elsewhere with their exchanges; bands cycle.
std::vector<std::string> LogLines(int count, bool tenMeter)
{
    static const char* const calls[] = {"VE3", "VA7", "K1", "W6", "XE1", "DL1", "VO1", "VY2"};
    static const char* const exchanges[] = {"ON", "BC", "CT", "CA", "JAL", "R1", "NF", "PEI"};
    static const char* const khz[] = {" 3525", " 7025", "14025", "21025", "28025"};
    std::vector<std::string> lines;
    for (int i = 0; i < count; ++i) {
        std::string suffix;
        for (int n = i, k = 0; k < 3; ++k, n /= 26) suffix += static_cast<char>('A' + n % 26);
        const std::string exchange = tenMeter ? exchanges[i % 8] : (i % 8 < 2 ? exchanges[i % 8] : std::to_string(i + 1));
        lines.push_back("QSO:" + std::to_string(i + 1) + "A W5XYZ LEFT " + (tenMeter ? "28025" : khz[i % 5]) +
                        (i % 2 ? " PH " : " CW ") + "2026-12-19 1200 W5XYZ 599 " + std::to_string(i + 1) + "  " +
                        calls[i % 8] + suffix + " 599 " + exchange + " ");
    }
    return lines;
}

void ReplayLines(TBenchModule& m, const std::vector<std::string>& lines)
{
    std::vector<char> record(201, '\0');
    m.contest.CLEARSCORE();
    for (const auto& line : lines) {
        m.contest.LOGVIEWTORESTARTLINE(line.c_str(), record.data(), 200);
        const std::string r = record.data();
        const size_t a = r.find(','), b = r.find(',', a + 1), c = r.find(',', b + 1), d = r.find(',', c + 1);
        m.contest.ADDQSOPOINTS(r.substr(c + 1, d - c - 1).c_str(), r.substr(a + 1, b - a - 1).c_str(),
                               r.substr(b + 1, c - b - 1).c_str(), 0);
        m.contest.MARKMULTFROMCSV(r.c_str());
    }
}

void Replay(benchmark::State& state, const char* definition, bool tenMeter)
{
    TBenchModule m(definition);
    if (!m.handle.Loaded()) return state.SkipWithError("module not built");
    const auto lines = LogLines(static_cast<int>(state.range(0)), tenMeter);
    int32_t score = 0;
    for (auto _ : state) {
        ReplayLines(m, lines);
        m.contest.GETTOTALSCORE(&score);
        benchmark::DoNotOptimize(score);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.counters["score"] = score;
}

// One QSO as the program logs it live after a log of the given length: LOGQSO, points, score.
void LogOne(benchmark::State& state, const char* definition, bool tenMeter)
{
    TBenchModule m(definition);
    if (!m.handle.Loaded()) return state.SkipWithError("module not built");
    ReplayLines(m, LogLines(static_cast<int>(state.range(0)), tenMeter));
    tovra::interfaces::TModuleBuffer<200> line, csv, net;
    const std::string sent = std::string(tenMeter ? "599 TX" : "599 ^") + ":2026-12-19 1300";
    int32_t score = 0, count = 0;
    for (auto _ : state) {
        uint8_t ok = 0;
        m.contest.SETRADIOLOGPARMS(0, "CW", 28025000);
        m.contest.LOGQSO(sent.c_str(), "VE3ZZZ 579R ON", line, csv, net, 0, &ok, 200, 0, &count, 0);
        m.contest.ADDQSOPOINTS("VE3ZZZ", "10", "CW", 0);
        m.contest.GETTOTALSCORE(&score);
        benchmark::DoNotOptimize(score);
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_RacReplay(benchmark::State& state) { Replay(state, "RAC_Winter.def", false); }
void BM_TenMeterReplay(benchmark::State& state) { Replay(state, "ARRL_10M.def", true); }
void BM_RacLogOne(benchmark::State& state) { LogOne(state, "RAC_Winter.def", false); }
void BM_TenMeterLogOne(benchmark::State& state) { LogOne(state, "ARRL_10M.def", true); }

BENCHMARK(BM_RacReplay)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TenMeterReplay)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RacLogOne)->Arg(10000)->Arg(50000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TenMeterLogOne)->Arg(10000)->Arg(50000)->Unit(benchmark::kMicrosecond);

}  // namespace
