// Benchmarks of the multiplier model: opening the sources of a country's 3,143 counties with their
// aliases and adjacency, and the per-keystroke resolution of an entered exchange with a long log.
#include "contestframework/MultModel.h"
#include "mult_testkit.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <random>

using namespace cfw;

namespace {

// The benchmarks generate a large county source and an area source once, then time opening them
// and answering questions about typed text. Opening is measured with and without the adjacency
// file, because that file replaces the resolution of neighbour names. The entry and marking
// benchmarks first mark a random log in an untimed setup, and their argument is the number of
// marks. All models share one scratch folder, so the adjacency file an earlier open wrote stays
// for later ones unless OpenModel removes it.
const int kCounties = 3143;

std::string CountyAbbreviation(int i)
{
    // The result always has five characters, C0000 to C3142, which fits with its terminating zero
    // as long as the county count stays below 10000.
    char buf[8];
    std::snprintf(buf, sizeof buf, "C%04d", i);
    return buf;
}

std::string CountyFullName(int i) { return "County Number " + std::to_string(i); }

// A county source whose counties lie on a ring, each next to the three before and the three after it.
struct TBenchContest {
    multtest::TScratchDir dir;
    std::string definition;

    TBenchContest()
    {
        std::string counties;
        for (int i = 0; i < kCounties; ++i) {
            counties += CountyFullName(i) + ":4:7:USA-Counties:40.0:-100.0:0:" + CountyAbbreviation(i) + ":\n";
            // Each county has three aliases. County 1234 is known as C1234, CNTY1234 and
            // COUNTY1234X.
            counties += CountyAbbreviation(i) + ", CNTY" + std::to_string(i) + ", COUNTY" + std::to_string(i) + "X;\n";
            counties += "=adj=";
            for (int d = -3; d <= 3; ++d) {
                if (d == 0) continue;
                // Adding kCounties before the remainder keeps the index from going negative:
                // county 0 with d = -3 gives 3140. The last neighbour closes the list with a
                // semicolon, which is why the loop must end on d = 3.
                counties += CountyFullName((i + d + kCounties) % kCounties) + (d == 3 ? ";\n" : ", ");
            }
            counties += "RADIUS=25,1\n";
        }
        dir.Write("home/Mults/Counties.txt", counties);
        std::string areas;
        for (int s = 0; s < 50; ++s) {
            // The two letters count in base 26, so s = 0 gives AA, s = 27 gives BB and the
            // fiftieth area is BX. With the S in front the multiplier is SAA, SBB and so on.
            const std::string name = std::string(1, char('A' + s / 26)) + char('A' + s % 26);
            areas += "State " + name + ":4:8:USArea:40:-90:5:S" + name + ":\nS" + name + ", STATE" + name + ";\n";
        }
        for (int d = 0; d < 300; ++d) {
            const std::string name = "X" + std::to_string(d);
            areas += "Entity " + name + ":14:28:DX:50:10:0:" + name + ":\n" + name + ", " + name + "A;\n";
        }
        dir.Write("home/Mults/Areas.txt", areas);
        definition = dir.Write("home/Contests/Bench.def",
                               "STATE_ABBREVIATION=ST\nMULT_TYPE=PER_BANDMODE\nMAX_MULTS_FROM_DXCC=NOMAX\n"
                               "MULTSOURCE=Mults\\Counties.txt\nIS_COUNTY_SOURCE=YES\nINC_MULTGROUP=ALL_GROUPS\n"
                               "MULTSOURCE=Mults\\Areas.txt\nINC_MULTGROUP=ALL_GROUPS\n");
    }
    std::string AdjacencyFile() const { return dir.Path("AdjCtyByAbbrev.txt"); }
};

TBenchContest& Contest()
{
    // The static object is built on the first call and lives until the program ends, so the
    // sources are written only once for all benchmarks.
    static TBenchContest contest;
    return contest;
}

void OpenModel(TMultModel& model, bool keepAdjacencyFile)
{
    // Without the file the model has to resolve all neighbour names from the source, 3143 counties
    // with six each. Keeping it lets the open read the resolved abbreviations instead.
    if (!keepAdjacencyFile) std::filesystem::remove(Contest().AdjacencyFile());
    // The sinks, the adjacency path and the inside flag are given before the sources are opened,
    // since opening already uses them. Notes are dropped here.
    model.SetNoteSink([](const std::string&) {});
    model.SetAdjacencyFile(Contest().AdjacencyFile());
    model.SetMultInsideFlag(false);
    // A failed open would leave a model with little or nothing to measure, so the run stops
    // instead of reporting a time.
    if (!model.OpenMultSources(Contest().definition, false)) std::abort();
    model.BuildCountyNameMaps();
}

void BM_OpenCountiesResolvingAdjacency(benchmark::State& state)
{
    for (auto _ : state) {
        TMultModel model;
        OpenModel(model, false);
        benchmark::DoNotOptimize(model.CountyMultList.Count());
    }
}
BENCHMARK(BM_OpenCountiesResolvingAdjacency)->Unit(benchmark::kMillisecond);

void BM_OpenCountiesWithAdjacencyFile(benchmark::State& state)
{
    {
        // The first model exists only to leave a fresh adjacency file behind. It is gone before
        // timing starts, so each timed open finds the file in place.
        TMultModel first;
        OpenModel(first, false);
    }
    for (auto _ : state) {
        TMultModel model;
        OpenModel(model, true);
        benchmark::DoNotOptimize(model.CountyMultList.Count());
    }
}
BENCHMARK(BM_OpenCountiesWithAdjacencyFile)->Unit(benchmark::kMillisecond);

// The model after a log of qsos QSOs, with hooks as the contest module gives them.
struct TLoggedModel {
    TMultModel model;
    TMultHost host;
    explicit TLoggedModel(int qsos)
    {
        OpenModel(model, true);
        host.StationInside = false;
        // The hook holds a pointer to this object and reads its model, so a TLoggedModel must stay
        // where it was built and not be copied or moved. A DX tag is tried first and the outside
        // multipliers only if there is none.
        host.ParseQsoLocation = [this](std::string_view text) {
            std::string location;
            if (!DxTagOfExchange(text, location)) model.OutsideMultOfExchange(text, location);
            return location;
        };
        host.FindCallInText = [](std::string_view text) { return RightmostCall(text); };
        // A fixed seed repeats the same random sequence in each run, so times can be compared.
        // County, mode and band allow 3143 * 2 * 6 = 37716 combinations, hence the log of 50000
        // must contain repeats.
        std::mt19937 random(7);
        const int bands[] = {160, 80, 40, 20, 15, 10};
        for (int i = 0; i < qsos; ++i) {
            std::string text = CountyAbbreviation(static_cast<int>(random() % kCounties));
            model.MarkMultWorked(0, text, static_cast<int>(random() % 2), bands[random() % 6]);
        }
    }
};

void BM_EntryKeystroke(benchmark::State& state)
{
    TLoggedModel logged(static_cast<int>(state.range(0)));
    // The county is typed by an alias, so each pass includes finding C1234 from CNTY1234.
    const std::string exchange = "W1AW 599 CNTY1234";
    for (auto _ : state) {
        // Each keystroke first updates the entry data and then asks the question with the same
        // text, so both calls belong to the measured step.
        logged.model.UpdateEntryData(logged.host, exchange);
        benchmark::DoNotOptimize(logged.model.EntryHasNewMult(logged.host, exchange, "CW", 20));
    }
}
BENCHMARK(BM_EntryKeystroke)->Arg(1000)->Arg(10000)->Arg(50000);

void BM_StrHasNewMult(benchmark::State& state)
{
    TLoggedModel logged(static_cast<int>(state.range(0)));
    // The abbreviation is passed directly, without the host hooks, which leaves the cost of the
    // lookup itself.
    for (auto _ : state) benchmark::DoNotOptimize(logged.model.StrHasNewMult("C1234", "CW", 20));
}
BENCHMARK(BM_StrHasNewMult)->Arg(10000);

void BM_MarkMultWorked(benchmark::State& state)
{
    TLoggedModel logged(static_cast<int>(state.range(0)));
    int i = 0;
    for (auto _ : state) {
        // The counties are walked in turn with one mode and one band. After 3143 passes each has
        // been marked there, and later passes measure the marking of a multiplier already worked.
        std::string text = CountyAbbreviation(i++ % kCounties);
        benchmark::DoNotOptimize(logged.model.MarkMultWorked(0, text, 0, 20));
    }
}
BENCHMARK(BM_MarkMultWorked)->Arg(10000);

}  // namespace
