// A full summary (the contest's writer, then the template filled) over large logs.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "tallet/SummaryRun.h"
#include "tallet/Writers.h"

namespace {

// Times a whole summary run over generated logs: the contest's writer adds its items to the
// summary data, then the template is filled from that data. Files builds the log, data and
// template once per log size and hands the same paths to every benchmark of that size. FullSummary
// puts the data text back before each pass, because the writer appends to the file it reads.
struct TBenchFiles {
    std::string Dir, Log, Data, Template;
};

const TBenchFiles& Files(int qsos)
{
    // A map node never moves, so the returned reference stays valid when another log size is added
    // later.
    static std::map<int, TBenchFiles> made;
    auto it = made.find(qsos);
    if (it != made.end()) return it->second;
    TBenchFiles f;
    f.Dir = (std::filesystem::temp_directory_path() / ("tallet-bench-" + std::to_string(getpid()) + "-" +
                                                        std::to_string(qsos))).string();
    std::filesystem::create_directories(f.Dir);
    f.Log = f.Dir + "/party.log";
    f.Data = f.Dir + "/zzzTallet.txt";
    f.Template = f.Dir + "/template.txt";
    static const char* const kCounties[] = {"NCC", "KNT", "SXC", "COO", "DAN", "ALB", "BRO", "SMI"};
    static const char* const kQth[] = {"CT", "MA", "ON", "DL", "NCC", "KNT", "SXC", "QC", "NY", "JA"};
    std::ofstream log(f.Log);
    for (int i = 0; i < qsos; ++i) {
        // Two QSOs share each minute, and the hour wraps after a day: QSO index 3000 falls in
        // minute 1500, written as 010000.
        const int minute = i / 2;
        char time[16];
        std::snprintf(time, sizeof time, "%02d%02d00", (minute / 60) % 24, minute % 60);
        // Two of three QSOs are CW, the third phone. The call follows from the index, so 27 gives
        // K7ABB, and the calls repeat after 3380 QSOs.
        log << "QSO:" << i + 1 << "A OP Left " << (i % 3 == 0 ? "7025 CW" : i % 3 == 1 ? "14025 CW" : "14250 PH")
            << " 2026-10-0" << 3 + minute / 1440 << " " << time << " W3DE 599 " << kCounties[i % 8] << " K"
            << (i % 10) << "A" << char('A' + i % 26) << char('A' + (i / 26) % 26) << " 599 " << kQth[i % 10] << "\n";
    }
    std::ofstream data(f.Data);
    data << "USER_IS_INSIDE=YES\nCATEGORY=Single Op Mobile\nNUM_MULTS_STATES=5\nNUM_MULTS_CANADA=2\nNUM_MULTS_DX=3\n"
            "NUM_CTYS_QSO_WITH_MOBILE=3\nPTS_PER_MULTI_CTY_WITH_MOBILE=50\nFINAL_SCORE_WOBONUS=1000\n"
            "NUM_QSO_TO_ACTIVATE_CTY=10\nPTS_PER_ACTIVATE_CTY=100\nCW_POINTS=10\nPH_POINTS=10\nNUM_CWQ=1\nNUM_PHQ=1\n"
            "NUM_CWQ_160=1\nNUM_CWQ_80=1\nNUM_CWQ_40=1\nNUM_CWQ_20=1\nNUM_CWQ_15=1\nNUM_CWQ_10=1\nTOTAL_MULTS=9\n"
            "SPECIAL_STN_CALL=K1AAA\nSPECIAL_STN_QCOUNT_TYPE=PERBANDMODE\n";
    for (const char* c : {"NCC", "KNT", "SXC", "COO", "DAN"}) data << "COUNTY=" << c << "=County " << c << "\n";
    for (const char* s : {"CT", "MA", "NY"}) data << "USSTATE=" << s << "=State " << s << "\n";
    for (const char* p : {"ON", "QC"}) data << "CANPROVINCE=" << p << "=Province " << p << "\n";
    data.close();
    std::ofstream templ(f.Template);
    for (int i = 0; i < 40; ++i) templ << "<CALLUSED,CATEGORY,FINAL_CLAIMED_SCORE>Call ^____ Cat ^ Score ^\n";
    return made.emplace(qsos, f).first->second;
}

void FullSummary(benchmark::State& state, const char* contest)
{
    const TBenchFiles& f = Files(static_cast<int>(state.range(0)));
    std::ifstream in(f.Data);
    const std::string original((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::ifstream t(f.Template);
    const std::string templateText((std::istreambuf_iterator<char>(t)), std::istreambuf_iterator<char>());
    for (auto _ : state) {
        state.PauseTiming();
        // Without this rewrite the appended lines would pile up and each pass would read a longer
        // file. The temporary stream closes at the end of the statement, so the text is on file
        // before timing resumes.
        std::ofstream(f.Data, std::ios::trunc) << original;
        state.ResumeTiming();
        tallet::WriteSummaryItems(tallet::WriterOfContest(contest), f.Log, f.Data);
        // Must come after the writer, since the filler is built from the data file that the writer
        // has just extended.
        tallet::TFormatString filler(f.Data);
        benchmark::DoNotOptimize(tallet::FillSheet(filler, templateText));
    }
}

}  // namespace

BENCHMARK_CAPTURE(FullSummary, Vindle, "VINDLE-QSO-PARTY")->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FullSummary, Illinois, "IL-QSO-PARTY")->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FullSummary, Pennsylvania, "PA-QSO-PARTY")->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);
