// Caldor's per-keystroke and per-QSO work: the exchange read for one check column, and a QSO logged and
// counted with 100 and with 50,000 QSOs already in the log.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "interfaces/ContestBinding.h"
#include "platform/core/Paths.h"
#include "platform/sys/ModuleLoader.h"

namespace {

namespace fs = std::filesystem;
using tovra::interfaces::TContestBinding;
using tovra::interfaces::TModuleBuffer;

// The demo's Field Day opened once per process in a copy of the demo installation.
struct TFieldDay {
    TFieldDay()
    {
        home = (fs::temp_directory_path() / ("caldor_bench_" + std::to_string(::getpid()))).string();
        fs::remove_all(home);
        fs::copy(DEMO_DATA, home, fs::copy_options::recursive);
        fs::create_directories(home + "/Logs");
        std::ofstream(home + "/Logs/Bench.rst") << "USER_POWER=LOW\n";
        std::ofstream(home + "/Logs/Bench.log");
        SetProgramFolderForTests(home + "/");
        if (!module.Load(std::string(MODULE_DIR) + "/Caldor.dll")) std::abort();
        contest.Bind(module);
        uint8_t ok = 0;
        contest.SETRESTARTFILENAME((home + "/Logs/Bench.rst").c_str(), &ok);
        contest.SETLOGFILENAME((home + "/Logs/Bench.log").c_str(), &ok);
        contest.OPENCONTESTDATA((home + "/ContestDefns/ARRLFieldDay.def").c_str(), &ok);
        if (!ok) std::abort();
        contest.INITQSOIDNUMBER();
        contest.UPDATESENTCALL("W1AW");
        contest.SETRADIOLOGPARMS(0, "CW", 7040000);
    }
    ~TFieldDay()
    {
        contest.CLOSECONTESTDATA();
        module.Free();
        fs::remove_all(home);
    }
    // One QSO as the host logs and counts it.
    void LogOne(int n)
    {
        TModuleBuffer<200> line, csv, net;
        uint8_t ok = 0;
        int32_t count = 0;
        const std::string received = "K" + std::to_string(n % 10) + "A" + std::string(1, char('A' + n % 26)) + " 2A EMA";
        contest.LOGQSO("2A CT:2024-06-22 180500", received.c_str(), line, csv, net, 0, &ok, 200, 0, &count, 0);
        contest.ADDQSOPOINTS(received.c_str(), "40", "CW", 0);
        logged = n + 1;
    }
    void LogUpTo(int n)
    {
        if (logged > n) {
            contest.CLEARSCORE();
            logged = 0;
        }
        while (logged < n) LogOne(logged);
    }

    std::string home;
    TModuleHandle module;
    TContestBinding contest;
    int logged = 0;
};

TFieldDay& FieldDay()
{
    static TFieldDay fieldDay;
    return fieldDay;
}

void BM_ExchangeCheckColumn(benchmark::State& state)
{
    TFieldDay& fd = FieldDay();
    TModuleBuffer<40> item;
    const int column = static_cast<int>(state.range(0));
    for (auto _ : state) {
        fd.contest.PARSESTRTOCHECKATINDEX(column, "<RCALL> K1ABC 12A EMASS", item.Data(), 40, 0);
        benchmark::DoNotOptimize(item.Text());
    }
}
BENCHMARK(BM_ExchangeCheckColumn)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

void BM_LogQsoAndCount(benchmark::State& state)
{
    TFieldDay& fd = FieldDay();
    fd.LogUpTo(static_cast<int>(state.range(0)));
    int n = fd.logged;
    for (auto _ : state) fd.LogOne(n++);
}
// A fixed number of QSOs per run, so the log stays at the size named.
BENCHMARK(BM_LogQsoAndCount)->Arg(100)->Arg(50000)->Iterations(2000)->Unit(benchmark::kMicrosecond);

}  // namespace
