// Cost of one team record as the log grows: a team QSO scored and listed, and a revision found by id.
#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <filesystem>

#include "client/logging/LogArchive.h"
#include "client/logging/Netclient.h"

namespace {

using namespace tovra::logging;

QCoreApplication& App() {
    static int argc = 1;
    static char name[] = "network_bench";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    return app;
}

struct TBench {
    explicit TBench(long qsos)
        : home((std::filesystem::temp_directory_path() / "tovra_network_bench").string()),
          paths(TLogFilePaths::InFolder(home)), view(paths, host), archive(paths, host, view),
          client(host, archive, paths, home + "/merge.log") {
        std::filesystem::create_directories(home);
        list.SetCaptions({"ID", "Radio", "KHz", "Mode"});
        for (long i = 1; i <= qsos; ++i) list.Items.push_back({std::to_string(i) + "B", {"Left", "14025", "CW"}});
        client.SetLog(&list, nullptr);
    }
    ~TBench() { std::filesystem::remove_all(home); }
    std::string home;
    ILogHost host;
    TLogFilePaths paths;
    TLogViewCore view;
    TLogArchive archive;
    TLogList list;
    TNetClient client;
};

void BM_TeamQso(benchmark::State& state) {
    App();
    TBench b(state.range(0));
    long next = state.range(0) + 1;
    for (auto _ : state) {
        b.client.HandleRecord("LOG_QSO:" + std::to_string(next++) + "C Left 14025 CW 2026-12-16 0500 W1AW 599 K1ABC");
        if (b.list.Items.size() > static_cast<size_t>(state.range(0)) + 200000) {
            state.PauseTiming();
            b.list.Items.resize(state.range(0));
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_TeamQso)->Arg(100)->Arg(20000);

void BM_TeamRevision(benchmark::State& state) {
    App();
    TBench b(state.range(0));
    const std::string record = "REV_QSO:" + std::to_string(state.range(0) / 2) + "B Left 7040 CW";
    for (auto _ : state) b.client.HandleRecord(record);
}
BENCHMARK(BM_TeamRevision)->Arg(100)->Arg(20000);

}  // namespace
