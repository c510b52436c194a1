// The cost of one GPS display refresh (ShowGPSStatus with every step) on the main window: a remote GPS
// with a fix writing a periodic track log, the contest double answering the navigation questions, a
// crossing ahead and a county in the vicinity grid. The double reads its answers file at every call, so
// the figure is an upper bound. Nobody is at the screen: a form or box that opens fails the run with its
// title and text.
#include <benchmark/benchmark.h>

#include <QLabel>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "client/core/Appunit.h"
#include "client/core/Standingforms.h"
#include "client/core/Tovraclientmain.h"
#include "client/gps/Gpslog.h"
#include "client/gps/Nextcountypanels.h"
#include "interfaces/tests/DoubleFiles.h"
#include "platform/core/Paths.h"
#include "platform/sys/Event.h"
#include "platform/ui/Application.h"
#include "platform/ui/Form.h"
#include "platform/ui/Messages.h"
#include "platform/ui/tests/BoxWatcher.h"

namespace {

struct TStatusBench {
  TStatusBench() {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    app = new TApplication(argc, argv);
    std::string pattern = (std::filesystem::temp_directory_path() / "gpsstatusbench_XXXXXX").string();
    home = mkdtemp(pattern.data());
    auto write = [&](const std::string& relative, const std::string& text) {
      std::filesystem::create_directories(std::filesystem::path(home + "/" + relative).parent_path());
      std::ofstream(home + "/" + relative, std::ios::binary) << text;
    };
    write("TovraClient.ini", "ACTIVITYLOGS_ON_OFF=OFF\n");
    write("ContestDefns/Contests.dat", "CONTEST=OH-QP,Vindle.dll,Vindle.def\n");
    write("ContestDefns/Vindle.def", "");
    write("Devices/Devices.dat", "RADIO=RigA,RigA.dll,38400\n");
    std::filesystem::copy_file(std::string(TOVRA_DOUBLES_DIR) + "/StubContestAll.so", home + "/ContestDefns/Vindle.so");
    tovra::doubles::WriteDoubleAnswers(
        home + "/answers.txt",
        {"SETRESTARTFILENAME.ok=1", "OPENCONTESTDATA.ok=1", "GETDISTANCETONEXTCTY.buffer=3.2",
         "GETDISTANCETONEXTCTY.status=2", "GETCLOSINGSPEEDTONEXTCTY.closingSpeed=50",
         "GETMINUTESTONEXTCTY.buffer=00:04:10", "NUMCOUNTIESINVICINITY.count=2",
         "CTYINVICINITYATINDEX.buffer@0=KENT,Kent,12,6,IN", "CTYINVICINITYATINDEX.buffer@1=SUSS,Sussex,10,9,OUT",
         // A county change in the refresh asks for the crossings out of the county: one keeps the crossing ahead.
         "GETCTYCROSSINGSFROMCTY.buffer=KENT-SUSS"});
    setenv("TOVRA_STUB_ANSWERS", (home + "/answers.txt").c_str(), 1);
    SetProgramFolderForTests(home);

    core = new TTovraClientApp();
    TovraClientApp = core;
    core->RunStartupCheck();
    core->SetContestName("OH-QP");
    core->OpenContest();
    core->SetMobile(true);
    window = new TfmTovraClientMain();
    SetMainWindow(window);
    window->show();
    core->CreateRemoteGPS(event.Fd());
    // The operator writes a track log, so the first refresh has no GPS log to remind of.
    core->OpenGPSLog(TGPSLog::PERIODIC, 60, 1, home + "/track.txt");
    core->HandleServerGPSRecord("GPS:$GPSDATA:7,123519,3915.000,N,07530.000,W,150624,52.0,90.0");
    window->NextCountyPanels->pnNextCross->setText("KENT-SUSS");
  }
  ~TStatusBench() {
    delete window;
    SetMainWindow(nullptr);
    delete core;
    TovraClientApp = nullptr;
    unsetenv("TOVRA_STUB_ANSWERS");
    SetProgramFolderForTests("");
    std::filesystem::remove_all(home);
    delete app;
  }

  int argc = 1;
  char name[16] = "gpsstatusbench";
  char* argv[2] = {name, nullptr};
  TApplication* app = nullptr;
  std::string home;
  TBoxWatcher messages;  // every box and form: none is expected
  TEvent event;
  TTovraClientApp* core = nullptr;
  TfmTovraClientMain* window = nullptr;
};

void BM_ShowGPSStatus(benchmark::State& state) {
  static TStatusBench bench;
  for (auto _ : state) bench.window->ShowGPSStatus();
  std::string shown;
  for (const std::string& what : bench.messages.Unexpected()) shown += what + "; ";
  if (!shown.empty()) state.SkipWithError(("shown to nobody: " + shown).c_str());
  state.SetLabel(bench.window->NextCountyPanels->lblMilesToCty->text().toStdString());
}
BENCHMARK(BM_ShowGPSStatus)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
