// Resume validation of a 20,000-line log.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "client/logging/LogViewFile.h"
#include "client/logging/LogText.h"
#include "platform/core/Paths.h"

using namespace tovra::logging;

namespace {

std::string MakeLog(int lines) {
    std::string text = "HDR:ID Radio KHz Mode Date UTC SentCall SentRST SentQTH RcvdCall RcvdRST RcvdQTH\n";
    for (int i = 0; i < lines; ++i) {
        text += "QSO:" + std::to_string(i + 1) + "A Left 14025 CW 2026-05-02 1504 W1AW 599 ALB K" +
                std::to_string(i % 10) + "XY 599 " + (i % 97 == 0 ? "TOOLONGQTH" : "SMI") + "\n";
    }
    return text;
}

void BM_ResumeValidation20000(benchmark::State& state) {
    const std::string folder = (std::filesystem::temp_directory_path() / "tovra_logging_bench").string();
    std::filesystem::create_directories(folder);
    const TLogFilePaths paths = TLogFilePaths::InFolder(folder);
    const std::string text = MakeLog(20000);
    ILogHost host;
    for (auto _ : state) {
        state.PauseTiming();
        for (const auto& entry : std::filesystem::directory_iterator(folder)) std::filesystem::remove(entry.path());
        RewriteFileWhole(paths.LogViewFile, text);
        state.ResumeTiming();
        TLogViewCore core(paths, host);
        benchmark::DoNotOptimize(core.ValidateLogViewFile());
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_ResumeValidation20000)->Unit(benchmark::kMillisecond);

}  // namespace
