// Benchmarks of the module frame: the per-keystroke new-multiplier answer, the per-QSO marking and
// points of a contest on the country file's scale, and logging one QSO of a name exchange whose
// multipliers are the worked calls, each with a short and a long log.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "contestframework/ModuleFrame.h"
#include "contestframework/NameAndLocation.h"
#include "contestframework/NameExchange.h"

namespace {

namespace fs = std::filesystem;

// The benchmarks write a contest definition and its country source to a temporary folder, open
// them in a module and time single calls against a log already filled. The fill runs before the
// timed loop, so only the work per keystroke or per QSO is measured. Comparing the runs with 100
// and 20000 earlier QSOs shows how far the cost depends on the length of the log. The frame
// benchmarks call marking and scoring directly, while the name exchange benchmark goes through the
// whole logging path.
constexpr int kCountries = 400;

// Prefix(123) is "P123X". The source gives it the aliases P123XA, P123XB and P123XC, so an entry
// with a trailing letter has to be resolved through an alias.
std::string Prefix(int i) { return "P" + std::to_string(i) + "X"; }

// A contest of 400 countries (one header and three aliases each) and the usual six bands.
struct TBenchContest {
    fs::path home;
    std::string definition;

    TBenchContest()
    {
        // The process id keeps parallel runs apart. Within one process all objects of this type
        // share the folder and the destructor removes it, so two of them must not be alive at
        // once.
        home = fs::temp_directory_path() / ("moduleframe_bench_" + std::to_string(::getpid()));
        fs::create_directories(home / "ContestDefns");
        fs::create_directories(home / "Mults");
        // This stream stays open until the constructor ends and is flushed then, so the source may
        // be read only once the object is complete.
        std::ofstream source(home / "Mults" / "Countries.txt");
        for (int i = 0; i < kCountries; ++i)
            source << "Country " << i << ":1:1:" << (i % 2 ? "EU" : "AS") << ":0:0:0:" << Prefix(i) << ":\n    "
                   << Prefix(i) << "A," << Prefix(i) << "B," << Prefix(i) << "C;\n";
        definition = (home / "ContestDefns" / "Bench.def").string();
        // The temporary stream closes at the end of the statement. The same country file serves as
        // multiplier source and as prefix source.
        std::ofstream(definition) << "BAND=160,1800,2000,3,2,3\nBAND=80,3500,4000,3,2,3\nBAND=40,7000,7300,3,2,3\n"
                                     "BAND=20,14000,14350,1,1,2\nBAND=15,21000,21450,3,2,3\nBAND=10,28000,29700,3,2,3\n"
                                     "MULTSOURCE=Mults\\Countries.txt\nINC_MULTGROUP=ALL_GROUPS\nMULT_TYPE=PER_BAND\n"
                                     "PREFIXSOURCE=Mults\\Countries.txt\n";
    }
    ~TBenchContest() { fs::remove_all(home); }
};

struct TBenchFrame : cfw::TModuleFrame {
    TBenchFrame() : TModuleFrame(cfw::TModuleFrameOptions{}) {}
};

const int kBands[] = {160, 80, 40, 20, 15, 10};

// A frame with the given number of QSOs logged and scored.
void Fill(TBenchFrame& frame, const TBenchContest& contest, int qsos)
{
    uint8_t ok = 0;
    // The entry points take char pointers that are not const, hence the casts. A literal or
    // c_str() may be passed this way only as long as the callee does not write through the
    // pointer.
    frame.OPENCONTESTDATA(const_cast<char*>(contest.definition.c_str()), &ok);
    for (int q = 0; q < qsos; ++q) {
        // Country and band repeat together after 1200 QSOs, the least common multiple of 400 and
        // 6. A log of 100 holds only new pairs, while one of 20000 has long been repeating old
        // ones. Because 6 is even, each band also keeps one mode: 160 is CW, 80 is PH and so on.
        const int band = kBands[q % 6];
        frame.Mults().MarkMultWorked(0, Prefix(q % kCountries), q % 2, band);
        std::string bandText = std::to_string(band);
        frame.ADDQSOPOINTS(nullptr, bandText.data(), const_cast<char*>(q % 2 ? "PH" : "CW"), 0);
    }
}

void BM_NewMultPerKeystroke(benchmark::State& state)
{
    TBenchContest contest;
    TBenchFrame frame;
    Fill(frame, contest, static_cast<int>(state.range(0)));
    // Country 123 on band 20 separates the two log sizes. A fill of 100 stops before it, whereas
    // in the longer one QSO 123 itself marks it there, since 123 % 6 = 3 selects band 20.
    std::string entry = "JA1ABC JIM " + Prefix(123) + "B";
    uint8_t isNew = 0;
    for (auto _ : state) {
        frame.STRHASNEWMULT(entry.data(), const_cast<char*>("CW"), 20, &isNew);
        benchmark::DoNotOptimize(isNew);
    }
}
BENCHMARK(BM_NewMultPerKeystroke)->Arg(100)->Arg(20000);

void BM_ScoreOneQso(benchmark::State& state)
{
    TBenchContest contest;
    TBenchFrame frame;
    Fill(frame, contest, static_cast<int>(state.range(0)));
    // The index starts again at 0, so with the long log the timed QSOs repeat countries and bands
    // that are already marked. Building the entry and band texts is part of the measured time.
    int q = 0;
    int32_t points = 0, mults = 0;
    for (auto _ : state) {
        std::string entry = "K1ABC " + Prefix(q % kCountries) + "A";
        frame.MARKMULTWORKED(entry.data(), const_cast<char*>("CW"), kBands[q % 6]);
        std::string band = std::to_string(kBands[q % 6]);
        frame.ADDQSOPOINTS(entry.data(), band.data(), const_cast<char*>("CW"), 0);
        // Points and multiplier count are read back after each QSO, so the cost of bringing the
        // totals up to date is included.
        frame.GETCWPOINTS(&points);
        frame.GETMULTCOUNT(&mults);
        ++q;
    }
    benchmark::DoNotOptimize(points + mults);
}
BENCHMARK(BM_ScoreOneQso)->Arg(100)->Arg(20000);

// A name exchange whose multipliers are the calls worked: the tally grows with every QSO.
struct TBenchNameModule : cfw::TNameExchangeModule {
    // The function is static because its result is needed for the base class constructor, before
    // this object exists.
    static cfw::TModuleFrameOptions Options()
    {
        cfw::TModuleFrameOptions o;
        o.CreditRule = cfw::crNameTally;
        return o;
    }
    TBenchNameModule() : TNameExchangeModule(Options(), cfw::TNameExchangeOptions{}) {}
    std::string ReadThird(std::string_view text, bool) const override { return ExtractQth(text); }
    // The call itself is the multiplier, so each new call adds an entry to the tally.
    std::string MultOfExchange(std::string_view text) const override { return cfw::ExtractCallFromExchange(text, 12); }

    // A QSO as the program logs it: the line, its worked-station record and its points.
    void Log(int q)
    {
        // The call is W, the last digit of q, then the rest of q in base 26 with the lowest letter
        // first, up to six characters. For q = 1234 that is W4, then 123 as T and E, then A and A:
        // W4TEAA. Calls stay distinct for far more QSOs than a run logs.
        std::string call = "W" + std::to_string(q % 10);
        for (int n = q / 10; call.size() < 6; n /= 26) call += static_cast<char>('A' + n % 26);
        std::string entry = call + " JIM " + Prefix(q % kCountries) + "A", stamp = "K2OUT BOB " + Prefix(7) + ":2026-01-10 180000";
        // The buffers have 201 bytes, one more than the 200 passed as the length, which leaves
        // room for the terminating zero.
        char line[201] = "", csv[201] = "", net[201] = "", record[201] = "";
        uint8_t ok = 0;
        int32_t count = 0;
        LOGQSO(stamp.data(), entry.data(), line, csv, net, 0, &ok, 200, 0, &count, 0);
        // The worked-station record is made from the line LOGQSO has just filled, so this call has
        // to come second.
        LOGVIEWTORESTARTLINE(line, record, 200);
        std::string band = "20";
        ADDQSOPOINTS(call.data(), band.data(), const_cast<char*>("CW"), 0);
    }
};

void BM_LogNameExchangeQso(benchmark::State& state)
{
    TBenchContest contest;
    TBenchNameModule module;
    uint8_t ok = 0;
    module.OPENCONTESTDATA(const_cast<char*>(contest.definition.c_str()), &ok);
    // Sent call, mode and frequency are set once before the first QSO, since Log does not pass
    // them.
    module.UPDATESENTCALL(const_cast<char*>("K2OUT"));
    module.SETRADIOLOGPARMS(0, const_cast<char*>("CW"), 14025000);
    int q = 0;
    // The timed loop carries on with the same counter, so each measured QSO brings a call not yet
    // in the log. The argument is therefore the starting size of the tally, which keeps growing
    // while time is taken.
    for (; q < state.range(0); ++q) module.Log(q);
    for (auto _ : state) module.Log(q++);
    int32_t mults = 0;
    module.GETMULTCOUNT(&mults);
    benchmark::DoNotOptimize(mults);
}
BENCHMARK(BM_LogNameExchangeQso)->Arg(100)->Arg(20000);

}  // namespace
