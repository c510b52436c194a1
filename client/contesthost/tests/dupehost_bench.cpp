// Per-QSO work of the core's call database side: logging one QSO through the core, and replaying a
// log of 20,000 QSO lines through the scoring sequence, with the real call database module.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "client/core/Appunit.h"
#include "client/contesthost/Contestlib.h"
#include "client/radio/Radiolib.h"
#include "platform/core/Paths.h"
#include "platform/ui/Messages.h"
#include "platform/ui/tests/BoxWatcher.h"

namespace {

// A throw-away installation with the small logging contest module and Dupestore, contest and call
// database open.
class TBenchInstallation {
public:
    TBenchInstallation() {
        char pattern[] = "/tmp/dupehost_bench_XXXXXX";
        home_ = mkdtemp(pattern);
        SetProgramFolderForTests(home_);
        Write("TovraClient.ini", "ACTIVITYLOGS_ON_OFF=OFF\nDUPING_DLL=Dupestore.dll\n");
        Write("ContestDefns/Contests.dat", "CONTEST=OH-QP,Vindle.dll,Vindle.def\n");
        Write("ContestDefns/Vindle.def", "");
        Write("Devices/Devices.dat", "RADIO=RigA,RigA.dll,38400\n");
        std::filesystem::create_directories(home_ + "/Dupestore");
        std::filesystem::copy_file(std::string(DUPEHOST_MODULE_DIR) + "/DupehostContest.so", home_ + "/ContestDefns/Vindle.so");
        std::filesystem::copy_file(std::string(DUPESTORE_MODULE_DIR) + "/Dupestore.so", home_ + "/Dupestore/Dupestore.so");
        app_ = std::make_unique<TTovraClientApp>();
        app_->RunStartupCheck();
        app_->SetContestName("OH-QP");
        app_->OpenContest();
        app_->OpenDupeData();
    }
    ~TBenchInstallation() {
        app_->CloseDupeData();
        app_->CloseContest();
        app_.reset();
        SetProgramFolderForTests("");
        std::filesystem::remove_all(home_);
    }
    TTovraClientApp& App() { return *app_; }

private:
    void Write(const std::string& relative, const std::string& text) const {
        const std::filesystem::path path = home_ + "/" + relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }
    std::string home_;
    std::unique_ptr<TTovraClientApp> app_;
    TBoxWatcher messages_;  // a box the run shows is reported: none is expected
};

// Distinct calls of the usual shape: W0AA, W0AB, ... K9ZZ.
std::string CallNumber(int n) {
    static const char prefixes[] = "WKNA";
    std::string call(1, prefixes[n / 6760 % 4]);
    call += static_cast<char>('0' + n / 676 % 10);
    call += static_cast<char>('A' + n / 26 % 26);
    call += static_cast<char>('A' + n % 26);
    return call;
}

void BM_LogQsoThroughTheCore(benchmark::State& state) {
    TBenchInstallation installation;
    TTovraClientApp& app = installation.App();
    app.RadioPair->Left.SetLogging(true);
    app.RadioPair->Left.SetFrequency(14025000);
    app.RadioPair->Left.SetMode("CW");
    TModuleBuffer<200> logLine, csvLine, networkMessage;
    int n = 0;
    for (auto _ : state) {
        bool ok = false;
        int count = 0;
        app.LogQso("N/A:2024-10-12 140509", CallNumber(n++ % 27040) + " 599 OH", logLine, csvLine, networkMessage,
                   false, ok, count, 0);
        benchmark::DoNotOptimize(ok);
    }
}
BENCHMARK(BM_LogQsoThroughTheCore);

void BM_ReplayTwentyThousandQsoLines(benchmark::State& state) {
    TBenchInstallation installation;
    TTovraClientApp& app = installation.App();
    const char* const frequencies[] = {"3550", "7040", "14025", "14250", "21025", "28025"};
    std::vector<std::string> lines;
    for (int i = 0; i < 20000; ++i)
        lines.push_back("QSO:" + std::to_string(i + 1) + "A Left " + frequencies[i % 6] + (i % 6 == 3 ? " PH " : " CW ") +
                        CallNumber(i / 2) + " 599 OH");
    for (auto _ : state) {
        app.ClearDupes();
        for (const std::string& line : lines) app.PerformScoringSequenceOnLogLine(line);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(lines.size()));
}
BENCHMARK(BM_ReplayTwentyThousandQsoLines)->Unit(benchmark::kMillisecond);

}  // namespace
