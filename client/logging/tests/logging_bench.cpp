// Resume of a 20,000-line log (validation alone and the whole clean-up), replay, and the per-QSO
// append and per-revision rewrite against the log's length.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <string>

#include "client/logging/LogText.h"
#include "client/logging/LogViewFile.h"
#include "client/logging/PreviousQsos.h"
#include "client/logging/Rateunit.h"
#include "platform/ui/Messages.h"
#include "platform/ui/tests/BoxWatcher.h"

using namespace tovra::logging;

namespace {

const char* Header = "HDR:ID Radio KHz Mode Date UTC SentCall SentRST SentQTH RcvdCall RcvdRST RcvdQTH";

std::string QsoLine(int i) {
    return "QSO:" + std::to_string(i + 1) + "A Left 14025 CW 2026-05-02 1504 W1AW 599 ALB K" + std::to_string(i % 10) +
           "XY 599 " + (i % 97 == 0 ? "TOOLONGQTH" : "SMI");
}

std::string MakeLog(int lines) {
    std::string text = std::string(Header) + "\n";
    for (int i = 0; i < lines; ++i) text += QsoLine(i) + "\n";
    return text;
}

struct TBenchFolder {
    TBenchFolder() {
        folder = (std::filesystem::temp_directory_path() / ("tovra_logging_bench_" + std::to_string(::getpid()))).string();
        std::filesystem::create_directories(folder);
        paths = TLogFilePaths::InFolder(folder);
    }
    ~TBenchFolder() { std::filesystem::remove_all(folder); }
    void Reset(const std::string& text) {
        for (const auto& entry : std::filesystem::directory_iterator(folder)) std::filesystem::remove_all(entry.path());
        RewriteFileWhole(paths.LogViewFile, text);
    }
    std::string folder;
    TLogFilePaths paths;
    TBoxWatcher boxes;  // a box the run shows is reported: none is expected
};

void BM_ResumeValidation20000(benchmark::State& state) {
    TBenchFolder bench;
    const std::string text = MakeLog(20000);
    ILogHost host;
    for (auto _ : state) {
        state.PauseTiming();
        bench.Reset(text);
        state.ResumeTiming();
        TLogViewCore core(bench.paths, host);
        benchmark::DoNotOptimize(core.ValidateLogViewFile());
    }
}
BENCHMARK(BM_ResumeValidation20000)->Unit(benchmark::kMillisecond);

void BM_ResumeCleanup(benchmark::State& state) {
    TBenchFolder bench;
    const std::string text = MakeLog(static_cast<int>(state.range(0)));
    ILogHost host;
    for (auto _ : state) {
        state.PauseTiming();
        bench.Reset(text);
        state.ResumeTiming();
        TLogViewCore core(bench.paths, host);
        benchmark::DoNotOptimize(core.RunResumeCleanup());
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ResumeCleanup)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

void BM_Replay20000(benchmark::State& state) {
    TBenchFolder bench;
    bench.Reset(MakeLog(20000));
    ILogHost host;
    for (auto _ : state) {
        TLogViewCore core(bench.paths, host);
        benchmark::DoNotOptimize(core.RestoreDupeDataFromLogViewLogs());
    }
}
BENCHMARK(BM_Replay20000)->Unit(benchmark::kMillisecond);

// The rate meter's times taken from the log at a resume: once per resume, linear in the log.
void BM_RateTimesOfLog(benchmark::State& state) {
    TBenchFolder bench;
    bench.Reset(MakeLog(static_cast<int>(state.range(0))));
    const TDateTime now = EncodeDate(2026, 5, 2) + EncodeTime(15, 30, 0, 0);
    for (auto _ : state) {
        bool hasTimes = false;
        benchmark::DoNotOptimize(RateTimesOfLogView(bench.paths.LogViewFile, "A", now, 0, hasTimes));
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_RateTimesOfLog)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

// Appending one QSO costs the same whatever the log's length.
void BM_AppendQso(benchmark::State& state) {
    TBenchFolder bench;
    TLogList list;
    list.SetCaptions({"ID", "Radio"});
    for (int i = 0; i < state.range(0); ++i) list.Items.push_back({std::to_string(i + 1) + "A", {"Left"}});
    TLogViewFile file(bench.paths.LogViewFile, list);
    file.SaveLogViewFile(false);
    for (auto _ : state) benchmark::DoNotOptimize(file.AppendLastLogEntry());
}
BENCHMARK(BM_AppendQso)->Arg(100)->Arg(20000)->Unit(benchmark::kMicrosecond);

// The mean time of each sized run by its name and size, for the ratio of a run to its reference size.
std::map<std::string, std::map<int64_t, double>>& MeanTimes() {
    static std::map<std::string, std::map<int64_t, double>> times;
    return times;
}
// Notes the run's mean time per iteration and reports it against the reference size's run.
void ReportRatio(benchmark::State& state, const std::string& name, double seconds, int64_t reference) {
    const double mean = state.iterations() > 0 ? seconds / static_cast<double>(state.iterations()) : 0;
    MeanTimes()[name][state.range(0)] = mean;
    const auto& times = MeanTimes()[name];
    if (state.range(0) != reference && times.count(reference) && times.at(reference) > 0)
        state.counters["ratio_to_" + std::to_string(reference / 1000) + "k"] = mean / times.at(reference);
}

// A revision rewrites the log once: the time until the window is free again (the file's replacement
// goes on on the log files' own thread; the wait for it is timed apart, as to_disk_us).
void BM_RewriteAfterRevision(benchmark::State& state) {
    TBenchFolder bench;
    TLogList list;
    list.SetCaptions({"ID", "Radio", "KHz", "Mode", "Date", "UTC", "SentCall", "SentRST", "SentQTH", "RcvdCall",
                      "RcvdRST", "RcvdQTH"});
    for (int i = 0; i < state.range(0); ++i) {
        TLogItem item;
        TLogList::ParseQsoLine(QsoLine(i), item);
        list.Items.push_back(item);
    }
    TLogViewFile file(bench.paths.LogViewFile, list);
    double free = 0, toDisk = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(file.SaveLogViewFile(true));
        const auto returned = std::chrono::steady_clock::now();
        WaitForLogSync();
        const auto written = std::chrono::steady_clock::now();
        free += std::chrono::duration<double>(returned - start).count();
        toDisk += std::chrono::duration<double>(written - start).count();
        state.SetIterationTime(std::chrono::duration<double>(returned - start).count());
    }
    state.counters["to_disk_us"] = state.iterations() ? toDisk * 1e6 / static_cast<double>(state.iterations()) : 0;
    ReportRatio(state, "rewrite", free, 1000);
}
BENCHMARK(BM_RewriteAfterRevision)->Arg(1000)->Arg(50000)->UseManualTime()->Unit(benchmark::kMillisecond);

// The previous-QSO list of a typed call, one QSO logged between two lookups, at a log of N QSOs
// (each station worked about three times).
void BM_PreviousQsoListFill(benchmark::State& state) {
    TLogList list;
    list.SetCaptions({"ID", "Radio", "KHz", "Mode", "Date", "UTC", "SentCall", "SentRST", "SentQTH", "RcvdCall",
                      "RcvdRST", "RcvdQTH"});
    const int n = static_cast<int>(state.range(0));
    auto item = [](int i) {
        TLogItem qso;
        TLogList::ParseQsoLine("QSO:" + std::to_string(i + 1) + "A Left 14025 CW 2026-05-02 1504 W1AW 599 ALB K" +
                                   std::to_string(i / 3) + "XY 599 SMI",
                               qso);
        return qso;
    };
    for (int i = 0; i < n; ++i) list.Items.push_back(item(i));
    TPreviousQsos previous;
    previous.Find(list, "K1XY");
    int i = n;
    for (auto _ : state) {
        list.Items.push_back(item(i++));
        benchmark::DoNotOptimize(previous.Find(list, "K" + std::to_string((i * 7919) % (n / 3)) + "XY"));
    }
}
BENCHMARK(BM_PreviousQsoListFill)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMicrosecond);

// The first keystroke's lookup after a QSO in the middle of the log was revised to another station,
// at a log of N QSOs; ratio_to_1k against the 1,000-QSO log.
void BM_PreviousQsoLookupAfterRevision(benchmark::State& state) {
    TLogList list;
    list.SetCaptions({"ID", "Radio", "KHz", "Mode", "Date", "UTC", "SentCall", "SentRST", "SentQTH", "RcvdCall",
                      "RcvdRST", "RcvdQTH"});
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) {
        TLogItem qso;
        TLogList::ParseQsoLine("QSO:" + std::to_string(i + 1) + "A Left 14025 CW 2026-05-02 1504 W1AW 599 ALB K" +
                                   std::to_string(i / 3) + "XY 599 SMI",
                               qso);
        list.Items.push_back(qso);
    }
    TPreviousQsos previous;
    previous.Find(list, "K1XY");
    const size_t at = list.Items.size() / 2;
    int k = 0;
    double seconds = 0;
    for (auto _ : state) {
        const std::string call = ++k % 2 ? "W9ZZZ" : "K1XY";
        const auto start = std::chrono::steady_clock::now();
        list.Items[at].SubItems.Set(list.Roles.RcvdCall, call);
        previous.Revised(list, at);
        benchmark::DoNotOptimize(previous.Find(list, call));
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    ReportRatio(state, "lookup after revision", seconds, 1000);
}
BENCHMARK(BM_PreviousQsoLookupAfterRevision)->Arg(1000)->Arg(50000)->Unit(benchmark::kMicrosecond);

}  // namespace
