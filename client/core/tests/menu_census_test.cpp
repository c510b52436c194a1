// The menu census: the running window over a copy of the demo installation opens each demo contest and
// triggers every item of its menu bar (the contest's own tools menu included), every popup menu the
// window builds and every command of the demo command file as a key would run it. Each must show the
// operator something: a dialog or window, a message, a file written, a check or panel changed, a call
// reaching a device, a page brought forward, a document or program opened. An item that shows nothing
// fails, unless the table of waiting items below names it with its reason and the work that fills it.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QComboBox>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "client/commands/Assigncmd.h"
#include "client/commands/Commandkeytable.h"
#include "client/contesthost/Newcontest.h"
#include "client/core/Appunit.h"
#include "client/contesthost/Contestlib.h"
#include "client/keyer/Keyerlib.h"
#include "client/core/Standingforms.h"
#include "client/core/Tovraclientmain.h"
#include "client/logging/Networkmenu.h"
#include "client/logging/LogListView.h"
#include "client/core/tests/census_support.h"
#include "client/core/tests/mainwindow_fixture.h"
#include "client/logging/Netunit.h"
#include "client/radio/Ports.h"
#include "platform/sys/Sound.h"

namespace {

const testing::Environment* const g_environment = testing::AddGlobalTestEnvironment(new TQtEnvironment);

using census::Caption;
using census::S;

// ---- the items that show nothing yet, each with the work that fills it

struct TWaiting {
  const char* Item;     // menu path ("File > Export"), popup ("popup puBands > 20") or command token
  const char* Contest;  // a demo contest's name, or "all"
  const char* Reason;
  const char* Tag;      // the issue that fills it
};

// The reasons many rows share.
constexpr const char* kNoMessage = "the demo defines no such message; an empty message sends nothing";
constexpr const char* kNoFillMessage =
    "with a call but no exchange it asks for fills; the demo defines no fill messages";
constexpr const char* kNoPreviousMessage = "repeats the last message sent; the demo's messages never sent one";
constexpr const char* kNoDocument =
    "the demo ships no such document; a missing document opens nothing and says nothing";
constexpr const char* kNoAddress =
    "the demo configures no address for it; an empty address opens nothing and says nothing";
constexpr const char* kNoReceiver =
    "the census connects no GPS receiver (GPS > Local GPS connects one in gps_local_window_tests); without a fix "
    "or a county it shows nothing";
constexpr const char* kRangeFollowsRadio =
    "sets the band map's range, which gives way to the logging radio's band as soon as the radio's listener reports "
    "(even after the radio is let go); the census sees it only when it looks first";
constexpr const char* kNoService = "the party module registers no service for it";

const TWaiting kWaiting[] = {
    {"<SEND_QSY>", "all", kNoMessage, "[U1]"},
    {"<SEND_Q4>", "all", kNoMessage, "[U1]"},
    {"<SEND_Q5>", "all", kNoMessage, "[U1]"},
    {"<SEND_QA>", "all", kNoMessage, "[U1]"},
    {"<SEND_A1>", "all", kNoMessage, "[U1]"},
    {"<SEND_A2>", "all", kNoMessage, "[U1]"},
    {"<SEND_A3>", "all", kNoMessage, "[U1]"},
    {"<SEND_A4>", "all", kNoMessage, "[U1]"},
    {"<SEND_A5>", "all", kNoMessage, "[U1]"},
    {"<SEND_AA>", "all", kNoMessage, "[U1]"},
    {"<REQUEST_MODE_QSY>", "all", kNoMessage, "[U1]"},
    {"Radio > Request Mode QSY CW to SSB", "all", "sends the QSY-M message, which the demo does not define", "[U1]"},
    {"popup puKeyCon > Send QRL", "all", "the demo defines no QRL message", "[U1]"},
    {"popup puKeyCon > Send CQ", "all", "the demo's CQ message is empty for the keyer", "[U1]"},
    {"popup puKeyCon > Send SP", "all",
     "keys the demo's SP message from the key status popup; in the census's popup walk it reaches no double while the "
     "<SEND_SP> key does (cause not found yet)", "[K1]"},
    {"popup puKeyCon > Send SPX", "Delaware QSO Party",
     "as Send SP: in the popup walk no double is reached while <SEND_SPX> keys it", "[K1]"},
    {"<SEND_CQT_NOLOG>", "all",
     "its only effect is the signed-in set-up's voice message, sent when the radio's listener has reported a phone "
     "mode; the listener now also runs the health check's poll, and the census may look before that report",
     "[K1]"},
    {"<BUFFER_SECOND_CALL>", "all",
     "holds the typed call for the next Enter, which logs the first QSO and puts it back (entry_window_tests); "
     "by itself it shows nothing", "[R1]"},
    {"File > Split Multi-Contest Log", "all",
     "enabled only for a multi-party definition; no demo contest is one, and the split dialog is [R1]'s", "[R1]"},
    {"popup puSpotRanges > 7000-7050", "all", kRangeFollowsRadio, "[R2]"},
    {"popup puSpotRanges > 7050-7100", "all", kRangeFollowsRadio, "[R2]"},
    {"popup puSpotRanges > 7100-7150", "all", kRangeFollowsRadio, "[R2]"},
    {"popup puSpotRanges > 7150-7200", "all", kRangeFollowsRadio, "[R2]"},
    {"popup puSpotRanges > 7200-7250", "all", kRangeFollowsRadio, "[R2]"},
    {"popup puSpotRanges > 7250-7300", "all", kRangeFollowsRadio, "[R2]"},
    {"popup puSpotRanges > 0-0", "ARRL Ten Meter Contest",
     "the contest has the 10 m band only and the census's radio stands on 40 m, a band the contest does not know: "
     "the popup offers no range and its one item is disabled", "[R2]"},
    {"popup puSpotRanges > 7000-7300", "all",
     "the whole band, which the band map shows already; a range gives way to the logging radio's while the map "
     "follows it", "[R2]"},
    {"popup puSpotModes > ALL", "all",
     "keeps the spot mode filter for a spot source; the census connects none (radio_road_tests shows the "
     "filter with one)", "[R2]"},
    {"popup puSpotModes > CW", "all",
     "keeps the spot mode filter for a spot source; the census connects none (radio_road_tests shows the "
     "filter with one)", "[R2]"},
    {"popup puSpotModes > SSB", "all",
     "keeps the spot mode filter for a spot source; the census connects none (radio_road_tests shows the "
     "filter with one)", "[R2]"},
    {"<END_MULTI_COUNTY_QSO>", "all",
     "the county-line dialog's own task: the main window runs nothing for it; the dialog needs a running "
     "multi-county operation",
     "[R3]"},
    {"Keyer > Converse", "all",
     "enabled while the logging keyer can append characters; the census's keyer double says it cannot (keyerwindow_tests "
     "converse with one that can)", "[R2]"},
    {"<ACTIVATE_AUTO_GPS>", "all", kNoReceiver, "[R3]"},
    {"<NEXT_WAYPOINT>", "all", kNoReceiver, "[R3]"},
    {"<SEND_SHORTNEXTCTYMSG>", "all", kNoReceiver, "[R3]"},
    {"GPS > Update Position Now", "all", kNoReceiver, "[R3]"},
    {"GPS > Clear County Timers", "all", kNoReceiver, "[R3]"},
    {"GPS > GPS Record/Playback", "all", kNoReceiver, "[R3]"},
    {"GPS > Restart County Detection", "all", kNoReceiver, "[R3]"},
    {"GPS > Perform County Line Search", "all", kNoReceiver, "[R3]"},
    {"GPS > Set CPU Time From GPS", "all", kNoReceiver, "[R3]"},
    {"GPS > Get Next Waypoint", "all", kNoReceiver, "[R3]"},
    {"GPS > Use Full County Name", "all", kNoReceiver, "[R3]"},
    {"Display > Show County Results - Mobile Ops Only", "all",
     "enabled once a county is detected (you-are-in grid)", "[R3]"},
    {"QP Tools > Manually Change County > Next County", "Delaware QSO Party",
     "moves along a started route; without one it says nothing", "[R3]"},
    {"QP Tools > Manually Change County > Previous County", "Delaware QSO Party",
     "moves along a started route; without one it says nothing", "[R3]"},
    {"QP Tools > Multi-County Operation > Terminate Multi-County Operation", "Delaware QSO Party",
     "ends a running multi-county operation; with none running it says nothing", "[R3]"},
    {"Help > Frequency Allocations", "all", kNoDocument, "[U2]"},
    {"Help > Posting a Google Map", "all", kNoDocument, "[U2]"},
    {"Help > Use Google Map to Create Crossing File", "all", kNoDocument, "[U2]"},
    {"Help > Use Google Map to Define Mobile Route", "all", kNoDocument, "[U2]"},
    {"Help > Using County Overlays", "all", kNoDocument, "[U2]"},
    {"Help > Zoom Map", "all", kNoDocument, "[U2]"},
    {"Help > Getting Started > Notes on Virtual Serial Ports", "all", kNoDocument, "[U2]"},
    {"Help > Getting Started > Exploring Tovra", "all", kNoDocument, "[U2]"},
    {"Help > Using Tovra in ARRL Grid Chase > Overview", "all", kNoDocument, "[U2]"},
    {"Help > Using Tovra in ARRL Grid Chase > In a State QSO Party Operation", "all", kNoDocument, "[U2]"},
    {"Help > Using Tovra in ARRL Grid Chase > In a Cross Country Mobile Trip", "all", kNoDocument, "[U2]"},
    {"Help > Using Tovra in ARRL Grid Chase > Trip Planning Notes", "all", kNoDocument, "[U2]"},
    {"Help > Using Tovra in ARRL Grid Chase > Developing Path KML Files", "all", kNoDocument, "[U2]"},
    {"Help > Using Tovra in ARRL Grid Chase > Using Path KML Files -  Examples", "all", kNoDocument, "[U2]"},
    {"Help > Cabrillo Format", "all", kNoAddress, "[U2]"},
    {"Help > Propagation Conditions", "all", kNoAddress, "[U2]"},
    {"Help > Contest Calendar", "all", kNoAddress, "[U2]"},
    {"Help > State QSO Party Calendar", "all", kNoAddress, "[U2]"},
    {"Help > County Hunter Planned Trips Site", "all", kNoAddress, "[U2]"},
    {"Help > Check for Revisions", "all", kNoAddress, "[U2]"},
    {"Help > Tovra Website", "all", kNoAddress, "[U2]"},
    {"File > Post to 3830 Reflector", "all", kNoAddress, "[U2]"},
    {"QP Tools > Route Planning Using Google Maps > Notes on Drive Path Development", "Delaware QSO Party",
     kNoDocument, "[U2]"},
    {"QP Tools > Route Planning Using Google Maps > Notes on Schedule Development", "Delaware QSO Party",
     kNoDocument, "[U2]"},
    {"QP Tools > Define Route Using a Crossing File > Notes on Crossing File Development", "Delaware QSO Party",
     kNoDocument, "[U2]"},
    {"QP Tools > Grid Planning Using Google Maps > Notes on Grid-Based Drive Path Development", "Delaware QSO Party",
     kNoDocument, "[U2]"},
    {"QP Tools > After-Party Processing > Notes on Preparing a Log on a Map", "Delaware QSO Party",
     kNoDocument, "[U2]"},
    {"QP Tools > QSO Party Admin Tools > Notes on Preparing Activity Web Site Files", "Delaware QSO Party",
     kNoDocument, "[U2]"},
    {"Recorders > QSO Audio Playback", "all",
     "the item has no action in this system; whether a dead item stays is the window's clean-up", "[U2]"},
    {"Field Day Tools > View Packet", "ARRL Field Day", kNoDocument, "[U2]"},
    {"Field Day Tools > Brenmoor CW Operator Notes", "ARRL Field Day", kNoDocument, "[U2]"},
    {"Field Day Tools > Brenmoor SSB Operator Notes", "ARRL Field Day", kNoDocument, "[U2]"},
    {"Field Day Tools > Brenmoor StartUp Notes", "ARRL Field Day", kNoDocument, "[U2]"},
    {"Field Day Tools > Brenmoor Keyboard Template", "ARRL Field Day", kNoDocument, "[U2]"},
};

const TWaiting* WaitingRow(const std::string& item, const std::string& contest) {
  for (const TWaiting& row : kWaiting)
    if (item == row.Item && (std::string(row.Contest) == "all" || contest == row.Contest)) return &row;
  return nullptr;
}

// ---- the demo contests and how the operator opens each

struct TDemoContest {
  const char* Name;
  const char* Slug;  // the test's name
};
const TDemoContest kContests[] = {
    {"Delaware QSO Party", "DelawareQsoParty"}, {"North American QSO Party CW", "NaqpCw"},
    {"North American QSO Party SSB", "NaqpSsb"}, {"FOC QSO Party", "FocQsoParty"},
    {"FOC Marathon", "FocMarathon"},
    {"Memorial Prefix Contest CW", "MemorialCw"},
    {"RAC Canada Winter Contest", "RacWinter"},
    {"ARRL Ten Meter Contest", "TenMeter"},
    {"ARRL Sweepstakes CW", "SsCw"},
    {"ARRL Sweepstakes SSB", "SsSsb"},
    {"IARU HF World Championship", "IaruHf"},
    {"North American Sprint CW", "NaSprintCw"},
    {"North American Sprint SSB", "NaSprintSsb"},
    {"ARRL Rookie Roundup CW", "RookieRoundupCw"},
    {"North American Sprint CW (Older Module)", "NaSprintCwOlder"},
    {"CWops Test", "CwopsTest"},                {"CWops Open", "CwopsOpen"},
    {"ARRL Field Day", "FieldDay"},
};

// A contest shows under its name in the test's output.
void PrintTo(const TDemoContest& contest, std::ostream* out) { *out << contest.Name; }

// One line of the census.
struct TCensusLine {
  std::string Item, Effects;
  bool Counted = false;  // enabled, triggered and something seen
  bool Tried = false;    // enabled at least once
};

class MenuCensusTest : public InstallationTest, public testing::WithParamInterface<TDemoContest> {
 public:
  MenuCensusTest() : InstallationTest("census") {}

 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(InstallationTest::SetUp());
    InstallDemo();
    core_ = new TTovraClientApp();
    TovraClientApp = core_;
    ASSERT_TRUE(core_->RunStartupCheck()) << messages_.LastText();
    window_ = new TfmTovraClientMain();
    SetMainWindow(window_);
    CreateStandingForms();
    window_->resize(1100, 760);
    window_->show();
    ASSERT_NO_FATAL_FAILURE(OpenContest(GetParam().Name));
    ASSERT_NO_FATAL_FAILURE(ConnectDevices());
    window_->activateWindow();
    ServeUntil([this] { return QApplication::activeWindow() == window_; }, 3000);
    messages_.Clear();
  }
  void TearDown() override {
    watcher_.reset();
    SetShowModalHookForTests([](TForm*) { return static_cast<int>(mrCancel); });
    if (window_ != nullptr) {
      window_->close();
      FreeStandingForms();
      delete window_;
      SetMainWindow(nullptr);
    }
    delete core_;
    TovraClientApp = nullptr;
    SetShowModalHookForTests({});
    SetSoundToolsForTests("", "");
    StopStubFiles();
    InstallationTest::TearDown();
  }

  // The demo installation as the build lays it out (program folder with every module), with the
  // project's doubles for a keyer and a radio on the device list.
  void InstallDemo() {
    namespace fs = std::filesystem;
    const char* bin = std::getenv("TOVRA_BIN_DIR");
    ASSERT_NE(bin, nullptr);
    // The modules are linked rather than copied: the program only loads them.
    for (auto it = fs::recursive_directory_iterator(bin); it != fs::recursive_directory_iterator(); ++it) {
      const fs::path relative = fs::relative(it->path(), bin);
      const std::string name = relative.filename().string();
      if (relative == "TovraClient" || relative == "Roamer") continue;
      if (it->is_directory()) fs::create_directories(fs::path(home_) / relative);
      else if (it->path().extension() == ".so") fs::create_symlink(it->path(), fs::path(home_) / relative);
      else fs::copy_file(it->path(), fs::path(home_) / relative);
    }
    for (const char* name : {"FakeKeyer", "StubRadio"})
      fs::create_symlink(std::string(TOVRA_DOUBLES_DIR) + "/" + name + ".so",
                         Path(std::string("Devices/") + name + ".so"));
    std::ofstream(Path("Devices/Devices.dat"), std::ios::app)
        << "\nKEYER=Fake Keyer,FakeKeyer.dll,1200\nRADIO=Stub Rig,StubRadio.dll,9600,8,1,NONE,0\n";
    PointStubFilesAt(home_);
    // The stub radio answers as a radio on 40 m (left) and 20 m (right) in CW with four modes would.
    // It has a voice keyer; the keyer can tune.
    std::string answers =
        "GETNUMMODES.count=4\nGETMODE.modeIndex=0\nSUPPORTSVOICEKEYER.supported=1\nSUPPORTSTUNE.supported=1\n";
    for (int side : {1, 2}) {
      const std::string s = std::to_string(side);
      answers += "GETFREQUENCY.frequency@" + s + "=" + (side == 1 ? "7030000" : "14030000") + "\n";
      const char* modes[] = {"CW", "LSB", "USB", "RTTY"};
      for (int i = 0; i < 4; ++i)
        answers += "GETMODENAMEATINDEX.buffer@" + s + "," + std::to_string(i) + "=" + modes[i] + "\n";
    }
    Write("answers.txt", answers);
    // Sounds go to a stand-in that plays nothing.
    SetSoundToolsForTests("/bin/true", "/bin/true");
  }

  // "&New Contest" as the operator K2OUT fills it; the wizard question after it is declined.
  void OpenContest(const std::string& name) {
    SetShowModalHookForTests([name](TForm* form) {
      if (form != fmNewContest) return static_cast<int>(mrCancel);
      TfmNewContest& d = *fmNewContest;
      d.cbContests->setCurrentIndex(d.cbContests->findText(QString::fromStdString(name)));
      d.cbContestsChange();
      d.ebCallUsed->setText("K2OUT");
      if (d.ebName) d.ebName->setText("JOE");
      if (d.ebQTH) d.ebQTH->setText("NY");
      d.rbOutside->setChecked(true);
      d.bnOpen->click();
      return static_cast<int>(mrNone);
    });
    messages_.QueueAnswer(mrNo);
    window_->NewContest1->trigger();
    SetShowModalHookForTests({});
    ASSERT_TRUE(core_->IsContestOpen()) << name << ": " << testing::PrintToString(messages_.Texts());
  }

  // A fake keyer and a stub radio on each side, connected as the ports dialog connects them (with the
  // window's listeners); the left radio logs on 40 m CW.
  void ConnectDevices() {
    core_->KeyerPairStartup->ReadDevicesFile(Path("Devices/Devices.dat"));
    core_->RadioPairStartup->ReadDevicesFile(Path("Devices/Devices.dat"));
    // Radio > Connect/Disconnect opens the ports dialog; its connections are made while it shows.
    bool connected = false;
    SetShowModalHookForTests([this, &connected](TForm* form) {
      if (form != fmPorts) return static_cast<int>(mrCancel);
      TfmPorts& ports = *fmPorts;
      for (int side : {1, 2}) {
        if (!core_->ConnectKeyer(side, "Fake Keyer", ports.KeyerEventFd ? ports.KeyerEventFd(side) : -1,
                                 side == 1 ? "COM1" : "COM2", "PRND"))
          return static_cast<int>(mrCancel);
        if (ports.AfterKeyerConnect) ports.AfterKeyerConnect(side);
        if (ports.BeforeRadioConnect) ports.BeforeRadioConnect(side);
        if (!core_->ConnectRadio(side, "Stub Rig", "DEFAULT", ports.RadioEventFd ? ports.RadioEventFd(side) : -1,
                                 side == 1 ? "COM3" : "COM4", "PRND"))
          return static_cast<int>(mrCancel);
        (side == 1 ? core_->RadioPair->Left : core_->RadioPair->Right).ReadDelayMs = 0;
        core_->LoadRadioRestartData(side);
        core_->ReadRadioMode(side);
        core_->ReadRadioFrequency(side);
        if (ports.AfterRadioConnect) ports.AfterRadioConnect(side);
      }
      connected = true;
      return static_cast<int>(mrOk);
    });
    window_->findChild<QAction*>("PortAssignments1")->trigger();
    SetShowModalHookForTests({});
    ASSERT_TRUE(connected) << testing::PrintToString(messages_.Texts());
    core_->RadioPair->Right.SetLogging(false);
    core_->RadioPair->Left.SetLogging(true);
    core_->RadioPair->Left.SetFrequency(7030000);
    core_->RadioPair->Left.SetMode("CW");
    core_->RadioPair->Right.SetFrequency(14030000);
    core_->RadioPair->Right.SetMode("CW");
    census::Settle();
  }

  // Network > Network Access as the operator signs in at position A as K1AA to the team's server.
  bool SignInToServer() {
    if (!server_.Start(FAKESERVER_PROGRAM, {"--positions", "A,B", "--operators", "K1AA,K2BB"})) {
      ADD_FAILURE() << "the fake server did not start";
      return false;
    }
    core_->SetServerAddress("127.0.0.1");
    core_->Network.NetworkPort = server_.Port();
    bool signedIn = false;
    watcher_.reset();
    SetShowModalHookForTests([&](TForm* form) {
      if (form != fmNetwork) return static_cast<int>(mrCancel);
      fmNetwork->bnConnect->click();
      if (!ServeUntil([] { return fmNetwork->pnStatus->text() == "Connected"; })) return static_cast<int>(mrCancel);
      ServeUntil([this] { return core_->Network.OperatingPositions.Count() == 2; });
      fmNetwork->bnContinue->click();
      fmNetwork->cbOpPos->setCurrentIndex(fmNetwork->cbOpPos->findText("A"));
      fmNetwork->cbOpCall->setCurrentIndex(fmNetwork->cbOpCall->findText("K1AA"));
      ServeUntil([] {
        return fmNetwork->pnOpPosStatus->text() == "Free" && fmNetwork->pnOpCallStatus->text() == "Free";
      });
      fmNetwork->bnCancel->click();
      signedIn = true;
      return static_cast<int>(mrNone);
    });
    window_->NetworkMenu->NetworkServer1->trigger();
    SetShowModalHookForTests({});
    watcher_ = std::make_unique<census::TDialogWatcher>(home_ + "/scratch");
    ServeUntil([this] { return window_->IsConnectedToServer; }, 5000);
    census::Settle();
    networked_ = window_->IsConnectedToServer;
    EXPECT_TRUE(signedIn && window_->IsConnectedToServer) << "not signed in to the team's server";
    return window_->IsConnectedToServer;
  }

  // The radios disconnected through the ports dialog, as the operator disconnects them.
  void DisconnectRadios() {
    watcher_.reset();
    SetShowModalHookForTests([this](TForm* form) {
      if (form != fmPorts) return static_cast<int>(mrCancel);
      for (int side : {1, 2}) {
        core_->DisconnectRadio(side);
        if (fmPorts->AfterRadioDisconnect) fmPorts->AfterRadioDisconnect(side);
      }
      return static_cast<int>(mrOk);
    });
    window_->findChild<QAction*>("PortAssignments1")->trigger();
    SetShowModalHookForTests({});
    watcher_ = std::make_unique<census::TDialogWatcher>(home_ + "/scratch");
    census::Settle();
  }

  // ---- one item and what it showed

  struct TPicture {
    census::TWidgetPicture Widgets;
    std::map<std::string, bool> Checks;
    std::map<std::string, census::TFileStamp> Files;
    std::set<QWidget*> Windows;
    size_t Messages = 0, Journal = 0, Server = 0;
  };
  TPicture Take() {
    TPicture p;
    p.Widgets.Take(window_);
    p.Checks = census::ActionChecks(window_);
    p.Files = census::FileStamps(home_);
    p.Windows = census::ShownWindows();
    p.Messages = messages_.Count();
    p.Journal = JournalLines().size();
    p.Server = SyncServer();
    return p;
  }
  std::vector<std::string> JournalLines() const { return Lines("journal.txt"); }

  // The server's events up to now: a marker record sent after everything the client sent before it
  // comes back as the last event, so what an item sent is seen before the next item runs.
  size_t SyncServer() {
    if (!networked_ || fmNetwork == nullptr || fmNetwork->Client() == nullptr) return server_.EventCount();
    const std::string marker = "CENSUS" + std::to_string(++markers_);
    fmNetwork->Client()->SendMode(marker);
    server_.WaitFor(marker);
    return server_.EventCount();
  }

  // What changed on its own while nothing was triggered (clocks, blinking panels, polled getters).
  // A short pause (between items) counts a change only when a second pause sees it too: the end of an
  // earlier item's passing message is no noise.
  void LearnNoise(int ms = 1300) {
    const bool confirm = ms < 1000;
    auto learn = [this, confirm](std::set<std::string>& noisy, const std::string& key) {
      if (!confirm || ++quietChanges_[key] >= 2) noisy.insert(key);
    };
    TPicture before = Take();
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms) {
      QApplication::processEvents(QEventLoop::AllEvents, 50);
      TPicture now = Take();
      for (const std::string& key : now.Widgets.Changed(before.Widgets, {})) learn(noisyWidgets_, key);
      for (const std::string& f : census::ChangedFiles(before.Files, now.Files, {}))
        learn(noisyFiles_, f.substr(f.find(' ', 5) + 1));
      const std::vector<std::string> journal = JournalLines();
      for (size_t i = before.Journal; i < journal.size(); ++i) learn(noisyCalls_, CallName(journal[i]));
      before = std::move(now);
    }
    noisyFiles_.insert("journal.txt");
  }
  static std::string CallName(const std::string& line) {
    const size_t bar = line.find('|');
    const std::string call = bar == std::string::npos ? line : line.substr(bar + 1);
    return call.substr(0, call.find('|'));
  }

  std::vector<std::string> Effects(const TPicture& before, const TPicture& after, std::vector<std::string> seen) {
    std::vector<std::string> effects = std::move(seen);
    for (size_t i = before.Messages; i < after.Messages; ++i)
      effects.push_back("message \"" + messages_.Entry(i).Request.Text + "\"");
    for (QWidget* w : after.Windows)
      if (!before.Windows.count(w))
        effects.push_back("window " + std::string(w->metaObject()->className()) + " \"" + S(w->windowTitle()) + "\"");
    for (const std::string& f : census::ChangedFiles(before.Files, after.Files, noisyFiles_)) effects.push_back(f);
    const std::vector<std::string> journal = JournalLines();
    // A question to a device (READ..., GET..., SUPPORTS...) is no effect; the health check asks them too.
    for (size_t i = before.Journal; i < journal.size(); ++i) {
      const std::string call = CallName(journal[i]);
      if (noisyCalls_.count(call) || call.rfind("READ", 0) == 0 || call.rfind("GET", 0) == 0 ||
          call.rfind("SUPPORTS", 0) == 0)
        continue;
      effects.push_back("device call " + call);
    }
    for (size_t i = before.Server; i < after.Server; ++i) {
      const std::string event = server_.Event(i);
      // What every client sends on its own (alive answers, frequency reports) is no item's doing.
      if (event.find(";ALIVE") == std::string::npos && event.find(";FREQ:") == std::string::npos &&
          event.find(";MODE:CENSUS") == std::string::npos)
        effects.push_back("server got " + event.substr(0, 50));
    }
    for (const auto& [name, checked] : after.Checks) {
      auto it = before.Checks.find(name);
      if (it != before.Checks.end() && it->second != checked)
        effects.push_back("check " + name.substr(0, name.find('@')) + (checked ? " on" : " off"));
    }
    for (const std::string& key : after.Widgets.Changed(before.Widgets, noisyWidgets_)) {
      // A status bar whose passing message ran out shows nothing new.
      const std::string value = after.Widgets.Value(key);
      if (value.size() >= 8 && value.compare(value.size() - 8, 8, "message=") == 0) continue;
      // Nor does a panel that only changed its colours (the GPS panels go grey when no fix comes).
      if (census::WithoutStyle(value) == census::WithoutStyle(before.Widgets.Value(key))) continue;
      if (key == "<focus>") effects.push_back("focus to " + after.Widgets.Value(key));
      else effects.push_back("shows " + key.substr(key.rfind('/') + 1) + ": " + after.Widgets.Value(key).substr(0, 60));
    }
    // One device call reported once.
    std::vector<std::string> unique;
    for (const std::string& e : effects)
      if (std::find(unique.begin(), unique.end(), e) == unique.end()) unique.push_back(e);
    return unique;
  }

  // Triggers one item, closes what it left open and answers what it showed.
  // `patienceMs`: an item whose effect comes back through a device's thread (the radio's band and mode
  // answer the click only when the listener reports) is looked at again until then.
  std::vector<std::string> Run(const std::function<void()>& trigger, const std::function<void()>& prepare = {},
                               int patienceMs = 0) {
    // Each item starts where the operator types: the logging side's entry line.
    window_->FocusLoggingEntry();
    census::Settle();
    if (prepare) {
      prepare();
      census::Settle();
    }
    // Settings that earlier steps changed are written now, so that the once-a-second writer puts no
    // earlier change on this item; what this item changes is written before its picture is taken.
    window_->SaveChangedSettings();
    watcher_->Take();
    TPicture before = Take();
    trigger();
    census::Settle();
    window_->SaveChangedSettings();
    std::vector<std::string> seen = watcher_->Take();
    TPicture after = Take();
    std::vector<std::string> effects = Effects(before, after, std::vector<std::string>(seen));
    QElapsedTimer waited;
    waited.start();
    while (effects.empty() && waited.elapsed() < patienceMs) {
      QApplication::processEvents(QEventLoop::AllEvents, 20);
      window_->SaveChangedSettings();
      for (std::string& more : watcher_->Take()) seen.push_back(std::move(more));
      after = Take();
      effects = Effects(before, after, std::vector<std::string>(seen));
    }
    // What it left open is closed, as the operator would close it before the next item.
    for (QWidget* w : census::ShownWindows())
      if (!before.Windows.count(w)) w->close();
    census::Settle();
    if (!window_->isVisible()) window_->show();
    if (window_->isMinimized()) window_->showNormal();
    if (QApplication::activeWindow() != window_) window_->activateWindow();
    return effects;
  }

  // Where a command needs the window elsewhere than at the logging entry line to show what it does.
  std::function<void()> CommandContext(const std::string& token) {
    if (token == "<HOME_KEY>") return [this] { window_->lvMainLog->setFocus(); };
    if (token == "<ACCESS_MESSAGES_PAGE>")
      return [this] { window_->pcRight->setCurrentIndex(window_->pcRight->currentIndex() == 0 ? 1 : 0); };
    return {};
  }
  // A call in the logging entry line, typed as the operator types it; and the line emptied again.
  void TypeCall() {
    if (auto* line = qobject_cast<QLineEdit*>(QApplication::focusWidget()))
      for (char c : std::string("K1ABC")) line->insert(QString(QChar(c)));
  }
  void ClearEntry() {
    for (QLineEdit* line : {window_->ebLeftQSOEntry, window_->ebRightQSOEntry}) line->clear();
    census::Settle();
  }

  static std::string Join(const std::vector<std::string>& effects) {
    std::string text;
    for (size_t i = 0; i < effects.size() && i < 3; ++i) text += (i ? "; " : "") + effects[i];
    if (effects.size() > 3) text += "; +" + std::to_string(effects.size() - 3) + " more";
    return text;
  }

  // ---- the items

  // The menus of the bar in order, each with the path of captions that leads to it.
  static void CollectMenu(QMenu* menu, const std::string& path, std::vector<std::pair<std::string, QMenu*>>& menus) {
    menus.push_back({path, menu});
    emit menu->aboutToShow();
    for (QAction* a : menu->actions())
      if (a->menu() != nullptr) CollectMenu(a->menu(), path + " > " + Caption(a->text()), menus);
  }
  std::vector<std::pair<std::string, QMenu*>> Menus() {
    std::vector<std::pair<std::string, QMenu*>> menus;
    std::set<QMenu*> inBar;
    for (QAction* a : window_->MainMenu1->actions())
      if (a->menu() != nullptr && a->isVisible()) CollectMenu(a->menu(), Caption(a->text()), menus);
    for (const auto& [path, menu] : menus) inBar.insert(menu);
    // Popups: the window's menus that no bar item leads to.
    std::vector<std::pair<std::string, QMenu*>> popups;
    for (QMenu* menu : window_->findChildren<QMenu*>())
      if (!inBar.count(menu) && qobject_cast<QMenu*>(menu->parent()) == nullptr &&
          qobject_cast<QMenuBar*>(menu->parent()) == nullptr)
        CollectMenu(menu, "popup " + census::TWidgetPicture::Name(menu), popups);
    menus.insert(menus.end(), popups.begin(), popups.end());
    return menus;
  }
  // A popup opened as the operator opens it (it learns its side from where it was opened, and some are
  // built as they open); "" opens each. The menu that pops up is closed by the watcher.
  void OpenPopup(const std::string& path) {
    struct TOpener {
      const char* Popup;
      const char* Widget;
      Qt::MouseButton Button;
    };
    static const TOpener openers[] = {
        {"puBands", "ebLeftFreq", Qt::RightButton},     {"puModes", "pnLeftMode", Qt::LeftButton},
        {"puRitXit", "pnLeftRitXit", Qt::RightButton},  {"puKeyCon", "pnLeftKeyStatus", Qt::RightButton},
        {"puSpotModes", "pnSpotFilterModes", Qt::LeftButton}, {"puSpotRanges", "pnBandMax", Qt::RightButton},
        {"puLeftRadioKeyer", "bnLeftMore", Qt::RightButton}, {"puRightRadioKeyer", "bnRightMore", Qt::RightButton},
    };
    for (const TOpener& o : openers) {
      if (!path.empty() && path != std::string("popup ") + o.Popup) continue;
      if (auto* widget = window_->findChild<QWidget*>(o.Widget)) {
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(2, 2), widget->mapToGlobal(QPointF(2, 2)), o.Button,
                          o.Button, Qt::NoModifier);
        QApplication::sendEvent(widget, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(2, 2), widget->mapToGlobal(QPointF(2, 2)), o.Button,
                            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(widget, &release);
        census::Settle();
      }
    }
  }
  // The checkable item next to one in its menu (the other choice of a pair or a list of choices).
  QAction* CheckableNeighbour(const std::string& menuPath, QAction* action) {
    for (const auto& [path, menu] : Menus()) {
      if (path != menuPath) continue;
      const QList<QAction*> all = menu->actions();
      const qsizetype at = all.indexOf(action);
      for (qsizetype i : {at + 1, at - 1})
        if (i >= 0 && i < all.size() && all[i]->isCheckable() && all[i]->isEnabled()) return all[i];
    }
    return nullptr;
  }
  // The action of the path now (menus are rebuilt as the window works), found by caption and place.
  QAction* Find(const std::string& menuPath, const std::string& caption, int nth) {
    for (const auto& [path, menu] : Menus()) {
      if (path != menuPath) continue;
      int n = 0;
      for (QAction* a : menu->actions())
        if (!a->isSeparator() && a->menu() == nullptr && Caption(a->text()) == caption && n++ == nth) return a;
    }
    return nullptr;
  }

  struct TItem {
    std::string MenuPath, Caption;
    int Nth = 0;
    std::string Token;  // a command instead of a menu item
    std::string Name() const { return Token.empty() ? MenuPath + " > " + Caption : Token; }
  };
  std::vector<TItem> Items() {
    OpenPopup("");
    std::vector<TItem> items;
    for (const auto& [path, menu] : Menus()) {
      std::map<std::string, int> seen;
      for (QAction* a : menu->actions()) {
        if (a->isSeparator() || a->menu() != nullptr || !a->isVisible()) continue;
        const std::string caption = Caption(a->text());
        items.push_back({path, caption, seen[caption]++, ""});
      }
    }
    // The window ends last.
    std::stable_partition(items.begin(), items.end(), [this](const TItem& i) {
      QAction* a = Find(i.MenuPath, i.Caption, i.Nth);
      return a != window_->Exit1;
    });
    return items;
  }
  // The command tokens of the demo command file.
  std::vector<std::string> Tokens() const {
    std::vector<std::string> tokens;
    for (const std::string& line : Lines("TovraCommands.dat")) {
      const size_t close = line.find(">=");
      if (line.rfind("<", 0) == 0 && close != std::string::npos) tokens.push_back(line.substr(0, close + 1));
    }
    return tokens;
  }

  // One item triggered as the operator would: nothing when it is not there or not enabled, else what it
  // showed (a command or a plain item that shows nothing is tried once more with a call typed; a choice
  // already made is made again after its neighbour).
  std::optional<std::vector<std::string>> TryItem(const TItem& item) {
    if (!item.Token.empty()) {
      const int slot = CommandSlotOfToken(item.Token);
      const TCommandAction action = slot < 0 ? nullptr : fmAssignCmd->Table.Command(slot);
      if (action == nullptr) {
        note_ = "not a registered command";
        return std::vector<std::string>{};
      }
      std::vector<std::string> effects = Run([action] { action(); }, CommandContext(item.Token));
      // A command that works on a call is tried again with one typed, as the operator would use it.
      if (effects.empty()) {
        effects = Run([action] { action(); }, [this] { TypeCall(); });
        if (!effects.empty()) effects.insert(effects.begin(), "(with a call typed)");
      }
      ClearEntry();
      return effects;
    }
    // A popup opens where the operator presses for it, on the left side; a popup built as it opens has
    // new items each time, so the item is found again after every opening.
    auto open = [this, &item] { OpenPopup(item.MenuPath); };
    auto current = [this, &item] { return Find(item.MenuPath, item.Caption, item.Nth); };
    auto trigger = [&current] {
      if (QAction* a = current()) a->trigger();
    };
    open();
    QAction* action = current();
    if (action == nullptr || !action->isEnabled()) return std::nullopt;
    const bool checkable = action->isCheckable();
    QPointer<QActionGroup> group = action->actionGroup();
    QPointer<QAction> wasChecked = group ? group->checkedAction() : nullptr;
    std::vector<std::pair<QPointer<QAction>, bool>> options;
    if (checkable && !group)
      for (const auto& [path, menu] : Menus())
        if (path == item.MenuPath)
          for (QAction* a : menu->actions())
            if (a->isCheckable()) options.push_back({a, a->isChecked()});
    // The choice of a group that is already chosen is first moved to another one.
    auto prepare = [&] {
      open();
      QAction* a = current();
      if (a != nullptr && group && group->isExclusive() && a->isChecked())
        for (QAction* other : group->actions())
          if (other != a && other->isEnabled()) {
            other->trigger();
            break;
          }
    };
    // The radio's band and mode pop-ups show their effect when the radio answers.
    const bool throughRadio = item.MenuPath == "popup puBands" || item.MenuPath == "popup puModes";
    std::vector<std::string> effects = Run(trigger, prepare, throughRadio ? 2000 : 0);
    // A choice that is already made is made again after its neighbour was chosen.
    if (QAction* a = current(); effects.empty() && checkable && a != nullptr && a->isChecked()) {
      if (QPointer<QAction> neighbour = CheckableNeighbour(item.MenuPath, a)) {
        effects = Run(trigger, [&] {
          open();
          if (neighbour) neighbour->trigger();
        });
        if (!effects.empty() && neighbour) effects.insert(effects.begin(), "(after " + Caption(neighbour->text()) + ")");
      }
    }
    if (effects.empty() && !checkable && window_->isVisible()) {
      effects = Run(trigger, [&] {
        TypeCall();
        open();
      });
      if (!effects.empty()) effects.insert(effects.begin(), "(with a call typed)");
      ClearEntry();
    }
    // The options go back to what they were, so the items after it meet the demo's settings: through
    // the program where it can, else by the check alone.
    if (checkable && window_->isVisible()) {
      if (wasChecked && !wasChecked->isChecked()) Run([wasChecked] {
          if (wasChecked) wasChecked->trigger();
        });
      for (const auto& [option, on] : options)
        if (option && option->isChecked() != on) {
          Run([o = option] {
            if (o) o->trigger();
          });
          if (option && option->isChecked() != on) option->setChecked(on);
        }
    }
    return effects;
  }

  // Runs the items in one set-up of the station: those not counted yet, or (retryQuiet false) only those
  // that were never enabled before.
  void RunStage(const std::string& stage, const std::vector<TItem>& items, bool retryQuiet = true) {
    int sinceQuiet = 0;
    for (const TItem& item : items) {
      TCensusLine& line = Line(item.Name());
      if (line.Counted || (line.Tried && !retryQuiet)) continue;
      // Now and then a pause with nothing triggered: what changes in it changes on its own.
      if (++sinceQuiet % 12 == 0) LearnNoise(150);
      std::optional<std::vector<std::string>> effects = TryItem(item);
      if (!effects) {
        if (!line.Tried) line.Effects = "disabled";
        continue;
      }
      line.Tried = true;
      if (!effects->empty()) {
        line.Counted = true;
        line.Effects = (stage.empty() ? "" : "[" + stage + "] ") + Join(*effects);
      } else {
        line.Effects = note_.empty() ? "nothing" : note_;
      }
      note_.clear();
    }
  }
  TCensusLine& Line(const std::string& name) {
    for (TCensusLine& line : lines_)
      if (line.Item == name) return line;
    lines_.push_back({name, "", false});
    return lines_.back();
  }

  // Runs every item in four set-ups of the station (stand-alone with a radio and a keyer on each side;
  // signed in to the team's server; with the radio's own keyer; without radios), then ends the window,
  // and reports the census and the waiting items; an item that shows nothing in every set-up and is not
  // waiting fails.
  void TakeCensus() {
    watcher_ = std::make_unique<census::TDialogWatcher>(home_ + "/scratch");
    // The start timer's wizard comes first, as the operator meets it; it is closed.
    if (window_->tmStart->isActive()) window_->tmStartTimer();
    census::Settle();
    LearnNoise();
    std::vector<TItem> items;
    for (const std::string& token : Tokens()) items.push_back({"", "", 0, token});
    std::vector<TItem> menuItems = Items();
    TItem exit;
    for (auto it = menuItems.begin(); it != menuItems.end(); ++it)
      if (Find(it->MenuPath, it->Caption, it->Nth) == window_->Exit1) {
        exit = *it;
        menuItems.erase(it);
        break;
      }
    items.insert(items.end(), menuItems.begin(), menuItems.end());
    RunStage("", items);
    if (SignInToServer()) {
      LearnNoise();
      RunStage("networked", items);
    }
    // The left radio's own keyer sends instead of the keyer.
    if (QAction* own = window_->findChild<QAction*>("UseInternalKeyerOfLeftRadio1"); own && !own->isChecked()) {
      own->trigger();
      census::Settle();
      RunStage("radio's own keyer", items, false);
    }
    DisconnectRadios();
    RunStage("without radios", items, false);
    if (!exit.Caption.empty()) RunStage("", {exit});
    Report(GetParam().Name, lines_);
  }

  void Report(const std::string& contest, const std::vector<TCensusLine>& lines) {
    std::ostringstream out;
    out << "\n==== census of " << contest << ": item | effect seen\n";
    std::vector<std::string> failures;
    for (const TCensusLine& line : lines) {
      out << contest << " | " << line.Item << " | " << line.Effects << "\n";
      const TWaiting* waiting = WaitingRow(line.Item, contest);
      if (!line.Counted && waiting == nullptr) failures.push_back(line.Item + " (" + line.Effects + ")");
      if (line.Counted && waiting != nullptr)
        out << "exception no longer needed: " << line.Item << " (" << contest << ") shows " << line.Effects << "\n";
    }
    out << "==== waiting items (item | contest | reason | filled by)\n";
    for (const TWaiting& row : kWaiting)
      if (std::string(row.Contest) == "all" || contest == row.Contest)
        out << row.Item << " | " << row.Contest << " | " << row.Reason << " | " << row.Tag << "\n";
    std::fputs(out.str().c_str(), stdout);
    std::fflush(stdout);
    // Kept beside the other test output for reading after the run.
    std::ofstream(std::string(TOVRA_TEST_OUTPUT_DIR) + "/menu_census_" + GetParam().Slug + ".txt") << out.str();
    for (const std::string& f : failures) ADD_FAILURE() << contest << ": item shows nothing: " << f;
  }

  TMessageRecorder messages_;
  TTovraClientApp* core_ = nullptr;
  TfmTovraClientMain* window_ = nullptr;
  std::unique_ptr<census::TDialogWatcher> watcher_;
  std::set<std::string> noisyWidgets_, noisyFiles_, noisyCalls_;
  std::map<std::string, int> quietChanges_;
  std::vector<TCensusLine> lines_;
  census::TServerProcess server_;
  bool networked_ = false;
  std::string note_;  // why the last item could not run
  int markers_ = 0;
};

TEST_P(MenuCensusTest, EveryItemShowsTheOperatorSomething) { TakeCensus(); }

INSTANTIATE_TEST_SUITE_P(DemoContests, MenuCensusTest, testing::ValuesIn(kContests),
                         [](const testing::TestParamInfo<TDemoContest>& info) { return std::string(info.param.Slug); });

// The waiting table stays honest: each row names its item, contest, reason and the issue that fills it.
TEST(MenuCensusTable, EveryWaitingItemNamesItsReasonAndIssue) {
  for (const TWaiting& row : kWaiting) {
    EXPECT_TRUE(*row.Item);
    EXPECT_TRUE(*row.Reason) << row.Item;
    EXPECT_EQ(row.Tag[0], '[') << row.Item;
    bool known = std::string(row.Contest) == "all";
    for (const TDemoContest& c : kContests) known = known || row.Contest == std::string(c.Name);
    EXPECT_TRUE(known) << row.Item << " names " << row.Contest;
  }
}

}  // namespace
