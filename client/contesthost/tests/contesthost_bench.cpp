// Costs of the contest host's larger reads: the county list of a big county source with a state
// filter, and a contest-list lookup among many contests.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "client/core/Appunit.h"
#include "client/contesthost/Contestlib.h"
#include "platform/core/Paths.h"

namespace {

// Times two reads of the contest host on files generated in a throw-away folder. Both benchmarks
// build their installation through TempHome, end a block so that the output streams are flushed
// and closed before anything reads the files, load the data once, and then repeat only the
// measured call. The program folder is shared state that points at the temporary folder while a
// TempHome lives. The objects under test are declared after it, so they are destroyed before the
// folder is removed.
struct TempHome {
    TempHome() {
        char pattern[] = "/tmp/contesthost_bench_XXXXXX";
        Path = mkdtemp(pattern);
        SetProgramFolderForTests(Path);
        std::filesystem::create_directories(Path + "/ContestDefns");
    }
    ~TempHome() {
        SetProgramFolderForTests("");
        std::filesystem::remove_all(Path);
    }
    std::string Path;
};

// 3,143 counties over 50 states, 10 of them selected.
void BM_CountyListWithStateFilter(benchmark::State& state) {
    TempHome home;
    {
        std::ofstream defn(home.Path + "/ContestDefns/Big.def");
        defn << "COUNTY_SOURCE=Counties.txt\n";
        std::ofstream counties(home.Path + "/ContestDefns/Counties.txt");
        // 7919 and 3143 have no common factor, so the product modulo 3143 gives every number from
        // 0 to 3142 once, in shuffled order (0, 1633, 123, ...). The county names are therefore
        // distinct and arrive unsorted.
        for (int i = 0; i < 3143; ++i)
            counties << "County" << (i * 7919 % 3143) << ":C" << i << ":40.0:MARAC-S" << (i % 50) << "\n";
        std::ofstream ini(home.Path + "/TovraClient.ini");
        ini << "CROSS_COUNTRY_STATES_FILE=States.txt\n";
        std::ofstream states(home.Path + "/ContestDefns/States.txt");
        for (int s = 0; s < 50; ++s) states << "S" << s << "-State," << (s < 10 ? "Y" : "N") << "\n";
    }
    TTovraClientApp app;
    app.BuildFileTable();
    app.LoadConfiguration();
    app.SetCrossCountryMode(true);
    TStringList list;
    for (auto _ : state) {
        app.GetCountyList(list, "Big.def");
        benchmark::DoNotOptimize(list.Count());
    }
}
BENCHMARK(BM_CountyListWithStateFilter)->Unit(benchmark::kMillisecond);

void BM_ContestLookupAmongContests(benchmark::State& state) {
    TempHome home;
    const int contests = static_cast<int>(state.range(0));
    {
        std::ofstream list(home.Path + "/ContestDefns/Contests.dat");
        for (int i = 0; i < contests; ++i) list << "CONTEST=QP-" << i << ",M" << i << ".dll,D" << i << ".def\n";
        for (int i = 0; i < contests; ++i) {
            std::ofstream(home.Path + "/ContestDefns/M" + std::to_string(i) + ".dll");
            std::ofstream(home.Path + "/ContestDefns/D" + std::to_string(i) + ".def");
        }
    }
    TContestStartup startup;
    startup.SetContestDirectory(home.Path + "/ContestDefns");
    startup.ReadContestsFile(home.Path + "/ContestDefns/Contests.dat");
    std::string module;
    // For 50 contests this is QP-49, an exact name in the list, so the search for an entry merely
    // containing the text is not what gets timed. The argument must be at least 1.
    const std::string last = "QP-" + std::to_string(contests - 1);
    for (auto _ : state) benchmark::DoNotOptimize(startup.GetModuleFileName(last, module));
}
BENCHMARK(BM_ContestLookupAmongContests)->Arg(50)->Arg(500);

}  // namespace
