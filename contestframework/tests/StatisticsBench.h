// A module's statistics over a whole generated log, for its benchmark: each report on its own, and one
// "Process/Save" of every report (the results file started, each report appended). The module gives
// its options and how line i of an n-QSO log reads.
#pragma once

#include <benchmark/benchmark.h>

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

// Arguments: the report's index in the options' list, the number of QSOs.
inline void RunReport(benchmark::State& state, const cfw::TStatisticsOptions& options, const std::string& log) {
    const auto report = options.Reports[static_cast<size_t>(state.range(0))];
    state.SetLabel(cfw::StatReportCaption(report));
    for (auto _ : state) {
        cfw::TStatisticsReports reports(log, options);
        benchmark::DoNotOptimize(reports.ReportText(report));
    }
}

inline void RunProcessSaveAll(benchmark::State& state, const cfw::TStatisticsOptions& options, const std::string& log) {
    const std::string results = (std::filesystem::path(log).parent_path() / "Results.txt").string();
    for (auto _ : state) {
        cfw::StartReportFile(results);
        cfw::TStatisticsReports reports(log, options);
        for (auto r : options.Reports) reports.Write(r, results);
    }
}

}  // namespace statbench
