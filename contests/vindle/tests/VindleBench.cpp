// Per-QSO work of the module against the size of the log: logging a QSO and the station look-up
// after a log of many QSOs has been read.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "contests/vindle/VindleState.h"
#include "interfaces/ContestExports.h"
#include "platform/core/Paths.h"

namespace {

namespace fs = std::filesystem;

std::string PrepareHome()
{
    static std::string home;
    if (!home.empty()) return home;
    char pattern[] = "/tmp/vindle-bench-XXXXXX";
    home = mkdtemp(pattern);
    fs::copy(fs::path(VINDLE_TEST_DATA) / "home", home, fs::copy_options::recursive);
    SetProgramFolderForTests(home + "/");
    return home;
}

void OpenWithLog(int qsos)
{
    const std::string home = PrepareHome();
    {
        std::ofstream log(home + "/Log.log");
        for (int i = 0; i < qsos; ++i)
            log << "QSO:" << i + 1 << "A OP1 Left  7040 CW 2026-09-12 180000 K2ABC 599 NY W" << i % 10 << "X"
                << static_cast<char>('A' + i % 26) << static_cast<char>('A' + (i / 26) % 26)
                << static_cast<char>('A' + (i / 676) % 26) << " 599 ALD\n";
    }
    uint8_t ok = 0;
    vindle::State().Mults.SetNoteSink([](const std::string&) {});
    SETRESTARTFILENAME(const_cast<char*>((home + "/Outside.rst").c_str()), &ok);
    OPENCONTESTDATA(const_cast<char*>((home + "/ContestDefns/Rst.def").c_str()), &ok);
    SETLOGFILENAME(const_cast<char*>((home + "/Log.log").c_str()), &ok);
    UPDATESENTCALL(const_cast<char*>("K2ABC"));
    UPDATESENTEXCHANGE(const_cast<char*>("599 NY"));
    SETRADIOLOGPARMS(0, const_cast<char*>("CW"), 7040000);
}

void BM_LogQso(benchmark::State& state)
{
    OpenWithLog(static_cast<int>(state.range(0)));
    char line[201], csv[201], net[201];
    for (auto _ : state) {
        char stamp[] = "599 NY:2026-09-12 180000 ";
        char entry[] = "W3XYZ 599 ALD/BIR";
        uint8_t ok = 0;
        int32_t count = 0;
        LOGQSO(stamp, entry, line, csv, net, 0, &ok, 200, 1, &count, 0);
        benchmark::DoNotOptimize(count);
    }
    CLOSECONTESTDATA();
}
BENCHMARK(BM_LogQso)->Arg(100)->Arg(20000);

void BM_HaveCallInStationStats(benchmark::State& state)
{
    OpenWithLog(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        char text[] = "W5XZZZ 599 ALD";
        uint8_t found = 0;
        HAVECALLINSTATIONSTATS(text, &found);
        benchmark::DoNotOptimize(found);
    }
    CLOSECONTESTDATA();
}
BENCHMARK(BM_HaveCallInStationStats)->Arg(100)->Arg(20000);

}  // namespace
