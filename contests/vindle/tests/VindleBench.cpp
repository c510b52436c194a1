// Per-QSO work of the module against the size of the log: logging a QSO and the station look-up
// after a log of many QSOs has been read.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "contests/vindle/VindleState.h"
#include "interfaces/ContestExports.h"
#include "platform/core/Paths.h"

namespace {

namespace fs = std::filesystem;

// Copies the test data into a fresh temporary folder at the first call. The static name makes
// later calls return that same folder, so the benchmarks of one process and their sizes share it.
std::string PrepareHome()
{
    static std::string home;
    if (!home.empty()) return home;
    // mkdtemp writes the chosen name over the X's, so the pattern must be a writable array and not
    // a literal.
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
        // The enclosing block closes and flushes the stream before SETLOGFILENAME gets the file.
        std::ofstream log(home + "/Log.log");
        // Calls stay distinct at 20000 QSOs: the three letters repeat after 17576 entries, but the
        // digit then differs. Entry 27 is W7XBBA.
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
        // Both texts are built again in each pass, because LOGQSO takes them as writable buffers
        // and could change them.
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
        // With 20000 QSOs this call is in the log, from i = 17575 (digit 5, letters ZZZ). With 100
        // it is not, as the third letter is still A.
        char text[] = "W5XZZZ 599 ALD";
        uint8_t found = 0;
        HAVECALLINSTATIONSTATS(text, &found);
        benchmark::DoNotOptimize(found);
    }
    CLOSECONTESTDATA();
}
BENCHMARK(BM_HaveCallInStationStats)->Arg(100)->Arg(20000);

// Scoring one QSO and asking for the score, as the host does after every QSO, with mobile, DX and
// in-state stations already worked in the log.
std::string ScoredKey(int i)
{
    // The row is picked by i % 4, so i = 5 gives DL5XBA_ALD_DX0. Kind and letters repeat after 4 *
    // 26 * 26 = 2704 keys, and the number at the end keeps later keys distinct.
    static const char* const kinds[] = {"W%dX%c%c/M_ALD_BIR", "DL%dX%c%c_ALD_DX", "K%dX%c%c_ALD_CED", "N%dX%c%c_ALD_NY"};
    char key[40];
    std::snprintf(key, sizeof key, kinds[i % 4], i % 10, 'A' + (i / 4) % 26, 'A' + (i / 104) % 26);
    return std::string(key) + std::to_string(i / 2704);
}

void BM_AddQsoPointsAndScore(benchmark::State& state)
{
    const std::string home = PrepareHome();
    uint8_t ok = 0;
    vindle::State().Mults.SetNoteSink([](const std::string&) {});
    SETRESTARTFILENAME(const_cast<char*>((home + "/Inside.rst").c_str()), &ok);
    OPENCONTESTDATA(const_cast<char*>((home + "/ContestDefns/Score.def").c_str()), &ok);
    SETQSOPTSADDERS(2, 2, 2, 9, 9, 9, 1, 1, 1, 3, 3, 8, 8);
    const int qsos = static_cast<int>(state.range(0));
    char band[] = "40", mode[] = "CW";
    for (int i = 0; i < qsos; ++i) ADDQSOPOINTS(const_cast<char*>(ScoredKey(i).c_str()), band, mode, 0);
    // Counting goes on after the preloaded keys, so each timed call adds a station not yet worked.
    // The argument is thus the starting size, and the log grows during the run.
    int i = qsos;
    for (auto _ : state) {
        ADDQSOPOINTS(const_cast<char*>(ScoredKey(i++).c_str()), band, mode, 0);
        int32_t score = 0;
        GETTOTALSCORE(&score);
        benchmark::DoNotOptimize(score);
    }
    CLOSECONTESTDATA();
}
BENCHMARK(BM_AddQsoPointsAndScore)->Arg(100)->Arg(20000);

}  // namespace
