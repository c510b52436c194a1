// A module's statistics over a whole generated log, for its benchmark: each report on its own, and one
// "Process/Save" of every report (the results file started, each report appended). The module gives
// its options and how line i of an n-QSO log reads.
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <unistd.h>

#include "contestframework/Selectstats.h"

namespace statbench {

using TLineWriter = std::function<void(std::ostream& out, int i, int n)>;

// The log of n QSOs, written once per run into a folder of this process and removed at exit.
inline const std::string& LogOf(const std::string& name, int n, const TLineWriter& line) {
    namespace fs = std::filesystem;
    static struct TLogs : std::map<std::string, std::string> {
        ~TLogs() {
            for (const auto& [key, path] : *this) fs::remove_all(fs::path(path).parent_path());
        }
    } logs;
    const std::string key = name + std::to_string(n);
    if (auto found = logs.find(key); found != logs.end()) return found->second;
    const fs::path dir = fs::temp_directory_path() / (name + "_statistics_bench_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const std::string path = (dir / (key + ".log")).string();
    std::ofstream out(path);
    for (int i = 0; i < n; ++i) line(out, i, n);
    return logs.emplace(key, path).first->second;
}

// The smallest log a report runs over in a benchmark: the larger logs' times are reported against it.
inline constexpr int64_t kReferenceQsos = 10000;

// Notes the mean time of one run of `what` over a log of `qsos`, and for a larger log reports it
// against the reference log's as time per QSO (per_qso_ratio: 1 when the work grows with the log).
inline void ReportPerQsoRatio(benchmark::State& state, const std::string& what, int64_t qsos, double seconds) {
    static std::map<std::string, std::map<int64_t, double>> means;
    if (state.iterations() == 0) return;
    const double mean = seconds / static_cast<double>(state.iterations());
    means[what][qsos] = mean;
    const auto& sizes = means[what];
    if (qsos == kReferenceQsos || !sizes.count(kReferenceQsos) || sizes.at(kReferenceQsos) <= 0) return;
    state.counters["per_qso_ratio"] = mean / sizes.at(kReferenceQsos) * static_cast<double>(kReferenceQsos) /
                                      static_cast<double>(qsos);
}

// Times the loop's body, run over a log of `qsos`, for ReportPerQsoRatio.
template <class F>
void TimeEachRun(benchmark::State& state, const std::string& what, int64_t qsos, F body) {
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        body();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    ReportPerQsoRatio(state, what, qsos, seconds);
}

// Arguments: the report's index in the options' list, the number of QSOs.
inline void RunReport(benchmark::State& state, const cfw::TStatisticsOptions& options, const std::string& log) {
    const auto report = options.Reports[static_cast<size_t>(state.range(0))];
    state.SetLabel(cfw::StatReportCaption(report));
    TimeEachRun(state, cfw::StatReportCaption(report), state.range(1), [&] {
        cfw::TStatisticsReports reports(log, options);
        benchmark::DoNotOptimize(reports.ReportText(report));
    });
}

inline void RunProcessSaveAll(benchmark::State& state, const cfw::TStatisticsOptions& options, const std::string& log) {
    const std::string results = (std::filesystem::path(log).parent_path() / "Results.txt").string();
    TimeEachRun(state, "Process/Save", state.range(0), [&] {
        cfw::TStatisticsReports reports(log, options);
        std::string text;
        for (auto r : options.Reports) text += reports.ReportText(r);
        cfw::WriteReportFile(results, text);
    });
}

}  // namespace statbench
