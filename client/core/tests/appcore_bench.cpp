// Costs of the application core's per-QSO and per-county-change work and of a restart file save.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "client/core/Appunit.h"
#include "platform/core/Paths.h"

namespace {

struct TempHome {
    TempHome() {
        char pattern[] = "/tmp/appcore_bench_XXXXXX";
        Path = mkdtemp(pattern);
        SetProgramFolderForTests(Path);
    }
    ~TempHome() {
        SetProgramFolderForTests("");
        std::filesystem::remove_all(Path);
    }
    std::string Path;
};

void BM_LocalActivityPerQso(benchmark::State& state) {
    TempHome home;
    TTovraClientApp app;
    app.BuildFileTable();
    for (auto _ : state) app.WriteLocalActivityLog("QSO: 14025 CW 2024-10-12 1405 K1ABC 599 TX W1AW 599 MA");
    app.FlushLocalActivityLog();
}
BENCHMARK(BM_LocalActivityPerQso);

void BM_CountyChangeAmongCounties(benchmark::State& state) {
    TTovraClientApp app;
    const int counties = static_cast<int>(state.range(0));
    for (int i = 0; i < counties; ++i) app.CountyChanged(app.GetCurrentTimerCounty(), "C" + std::to_string(i));
    int i = 0;
    for (auto _ : state) {
        app.CountyChanged(app.GetCurrentTimerCounty(), "C" + std::to_string(i));
        i = (i + 7) % counties;
    }
}
BENCHMARK(BM_CountyChangeAmongCounties)->Arg(50)->Arg(254);

void BM_WriteRestartFile(benchmark::State& state) {
    TempHome home;
    TTovraClientApp app;
    app.BuildFileTable();
    app.BuildUserInformationLines();
    for (int i = 0; i < state.range(0); ++i) app.CountyChanged(app.GetCurrentTimerCounty(), "C" + std::to_string(i));
    for (auto _ : state) app.WriteRestartFile();
}
BENCHMARK(BM_WriteRestartFile)->Arg(0)->Arg(254);

// The once-a-second check of the main restart file when nothing changed: the text is built and
// compared, nothing is written.
void BM_RestartFileCheckUnchanged(benchmark::State& state) {
    TempHome home;
    TTovraClientApp app;
    app.BuildFileTable();
    app.BuildUserInformationLines();
    for (int i = 0; i < state.range(0); ++i) app.CountyChanged(app.GetCurrentTimerCounty(), "C" + std::to_string(i));
    app.WriteRestartFile();
    for (auto _ : state) benchmark::DoNotOptimize(app.WriteRestartFileIfChanged());
}
BENCHMARK(BM_RestartFileCheckUnchanged)->Arg(0)->Arg(254);

}  // namespace
