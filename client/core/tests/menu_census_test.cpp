// The menu census: the running window over a copy of the demo installation opens each demo contest and
// triggers every item of its menu bar (the contest's own tools menu included), every popup menu the
// window builds and every command of the demo command file as a key would run it. Each must show the
// operator something: a dialog or window, a message, a file written, a check or panel changed, a call
// reaching a device, a page brought forward, a document or program opened. An item that shows nothing
// fails, unless the table of waiting items below names it with its reason and the work that fills it.
// Every dialog the walk opens must lie within the screen (CTest gives it a 1280x800 one) with each of
// its buttons whole; a picture of each goes to the build's tests folder.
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
#include <QImage>
#include <QLabel>
#include <QTcpServer>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "client/contesthost/tests/DemoStationValues.h"
#include "client/commands/Assigncmd.h"
#include "client/commands/Commandkeytable.h"
#include "client/contesthost/Newcontest.h"
#include "client/core/Appunit.h"
#include "client/contesthost/Contestlib.h"
#include "client/keyer/Keyerlib.h"
#include "client/core/Standingforms.h"
#include "client/core/Tovraclientmain.h"
#include "client/core/Windowthreads.h"
#include "client/logging/LogText.h"
#include "client/logging/Networkmenu.h"
#include "client/logging/LogListView.h"
#include "client/core/tests/box_watcher.h"
#include "client/core/tests/census_support.h"
#include "client/core/tests/mainwindow_fixture.h"
#include "client/logging/Netunit.h"
#include "client/logging/Netclient.h"
#include "client/logging/Logtools.h"
#include "client/gps/Driverserver.h"
#include "client/keyer/Messageengine.h"
#include "client/radio/Radiostrip.h"
#include "client/radio/Manfreqmode.h"
#include "client/radio/Ports.h"
#include "platform/core/Files.h"
#include "serialframe/tests/PtyTestSupport.h"
#include "platform/sys/Sound.h"
#include "platform/ui/tests/EventWait.h"

namespace {

const testing::Environment* const g_environment = testing::AddGlobalTestEnvironment(new TQtEnvironment);

using census::Caption;
using census::S;

// ---- the items that cannot show an effect here, each with the reason

struct TWaiting {
  const char* Item;     // menu path ("File > Export"), popup ("popup puBands > 20") or command token
  const char* Contest;  // a demo contest's name, or "all"
  const char* Reason;   // what this machine or the demo lacks for the item to show what it does
  // Enabled only by a definition that switches it on: the census's own copy of one contest switches
  // it on (kSwitchedOn), where the row does not apply and the item must show its effect.
  bool HiddenByDefinition = false;
};

// The reasons many rows share.
constexpr const char* kNoMessage = "the demo's message file defines no such message; an empty message sends nothing";
constexpr const char* kNoDocument =
    "the demo ships no such document; a missing document opens nothing and says nothing";
constexpr const char* kNoAddress =
    "the demo configures no address for it; an empty address opens nothing and says nothing";
constexpr const char* kNoWebsite =
    "the demo's definition of the contest gives no web address for it; it says \"Website information not "
    "available\"";
constexpr const char* kNoRadioPanel =
    "the census's stand-in radio has no control panel of its own; it says \"More info not available for this "
    "radio\"";
constexpr const char* kNoStatistics =
    "the contest's module has no statistics report; its menu item only says \"Prepare Statistics not yet "
    "implemented\"";
constexpr const char* kNoReceiver =
    "this machine has no GPS receiver (GPS > Local GPS connects a stand-in in gps_local_window_tests); without a "
    "fix or a county it shows nothing";
constexpr const char* kMissingDocument =
    "the demo ships none of the program's documents; the item only says \"The document ... is missing\"";
const TWaiting kWaiting[] = {
    {"<SEND_QSY>", "all", kNoMessage},
    {"<SEND_Q4>", "all", kNoMessage},
    {"<SEND_Q5>", "all", kNoMessage},
    {"<SEND_QA>", "all", kNoMessage},
    {"<SEND_A1>", "all", kNoMessage},
    {"<SEND_A2>", "all", kNoMessage},
    {"<SEND_A3>", "all", kNoMessage},
    {"<SEND_A4>", "all", kNoMessage},
    {"<SEND_A5>", "all", kNoMessage},
    {"<SEND_AA>", "all", kNoMessage},
    {"<REQUEST_MODE_QSY>", "all", kNoMessage},
    {"Radio > Request Mode QSY CW to SSB", "all", "sends the QSY-M message, which the demo's message file lacks"},
    {"<BUFFER_SECOND_CALL>", "all",
     "holds the typed call for the next Enter, which logs the first QSO and puts it back (entry_window_tests); "
     "by itself it shows nothing"},
    {"File > Split Multi-Contest Log", "all",
     "enabled only by a multi-contest definition; no demo contest is one", true},
    {"popup puSpotRanges > 0-0", "ARRL Ten Meter Contest",
     "the contest has the 10 m band only and the census's radio stands on 40 m, a band the contest does not know: "
     "the popup offers no range and its one item is disabled"},
    {"Spots > Follow Logging Radio", "ARRL Ten Meter Contest",
     "the contest has the 10 m band only and the census's radio stands on 40 m: the band map has no band of the "
     "logging radio to come back to"},
    {"<END_MULTI_COUNTY_QSO>", "all",
     "the county-line dialog's own task: the main window runs nothing for it; the dialog needs a GPS receiver "
     "crossing a county line"},
    {"Keyer > Converse", "all",
     "enabled while the logging keyer can append characters; the census's stand-in keyer cannot (keyerwindow_tests "
     "converse with one that can)"},
    {"Display > Enable Audio Alerts", "all",
     "plays the new-multiplier sound when such a QSO is logged; this machine has no sound device to play it on"},
    {"Options > Disable Screen Saver", "all",
     "holds off the desktop's command that starts the screen saver; this machine's offscreen desktop has no "
     "screen saver"},
    {"Display > SSB-Show Location Cues", "all",
     "shows the cues of the county the station is in; this machine has no GPS receiver to detect one, and it says "
     "\"No current county is identified or detected\""},
    {"Recorders > QSO Audio Playback", "all",
     "the item has no action: the recorders menu keeps it as a placeholder beside QSO Audio Recorder"},
    {"<ACTIVATE_AUTO_GPS>", "all", kNoReceiver},
    {"<NEXT_WAYPOINT>", "all", kNoReceiver},
    {"<SEND_SHORTNEXTCTYMSG>", "all", kNoReceiver},
    {"GPS > Update Position Now", "all", kNoReceiver},
    {"GPS > Clear County Timers", "all", kNoReceiver},
    {"GPS > Restart County Detection", "all", kNoReceiver},
    {"GPS > Perform County Line Search", "all", kNoReceiver},
    {"GPS > Set CPU Time From GPS", "all", kNoReceiver},
    {"GPS > Get Next Waypoint", "all", kNoReceiver},
    {"GPS > Use Full County Name", "all", kNoReceiver},
    {"Display > Show County Results - Mobile Ops Only", "all",
     "enabled once a county is detected; this machine has no GPS receiver to detect one"},
    {"QP Tools > Manually Change County > Next County", "Delaware QSO Party",
     "moves along a started route; without a GPS receiver none is started and it says nothing"},
    {"QP Tools > Manually Change County > Previous County", "Delaware QSO Party",
     "moves along a started route; without a GPS receiver none is started and it says nothing"},
    {"QP Tools > Multi-County Operation > Terminate Multi-County Operation", "Delaware QSO Party",
     "ends a running multi-county operation; without a GPS receiver none runs and it says nothing"},
    {"Help > User Notes for Mobile Ops", "all", kMissingDocument},
    {"Help > User Manual", "all", kMissingDocument},
    {"Help > Trouble Shooting", "all", kMissingDocument},
    {"Help > Program Use", "all", kMissingDocument},
    {"Help > Operating a Multi-QP Contest", "all", kMissingDocument},
    {"Help > Networking", "all", kMissingDocument},
    {"Help > Configuration Decisions", "all", kMissingDocument},
    {"Help > Getting Started > Route Info and GPS Options", "all", kMissingDocument},
    {"Help > Getting Started > Operating Without a GPS", "all", kMissingDocument},
    {"Help > Getting Started > Operating With a GPS", "all", kMissingDocument},
    {"Help > Getting Started > Hardware You Need", "all", kMissingDocument},
    {"Help > Posting a Google Map", "all", kMissingDocument},
    {"Help > Use Google Map to Define Mobile Route", "all", kMissingDocument},
    {"Help > Using County Overlays", "all", kMissingDocument},
    {"Help > Getting Started > Exploring Tovra", "all", kMissingDocument},
    {"Help > Using Tovra in ARRL Grid Chase > Overview", "all", kMissingDocument},
    {"Help > Using Tovra in ARRL Grid Chase > In a State QSO Party Operation", "all", kMissingDocument},
    {"Help > Using Tovra in ARRL Grid Chase > In a Cross Country Mobile Trip", "all", kMissingDocument},
    {"Help > Using Tovra in ARRL Grid Chase > Trip Planning Notes", "all", kMissingDocument},
    {"Help > Using Tovra in ARRL Grid Chase > Developing Path KML Files", "all", kMissingDocument},
    {"Help > Using Tovra in ARRL Grid Chase > Using Path KML Files -  Examples", "all", kMissingDocument},
    {"Field Day Tools > Brenmoor CW Operator Notes", "ARRL Field Day", kMissingDocument},
    {"Field Day Tools > Brenmoor SSB Operator Notes", "ARRL Field Day", kMissingDocument},
    {"Field Day Tools > Brenmoor StartUp Notes", "ARRL Field Day", kMissingDocument},
    {"Field Day Tools > Brenmoor Keyboard Template", "ARRL Field Day", kMissingDocument},
    {"Field Day Tools > View Packet", "ARRL Field Day", kMissingDocument},
    {"QP Tools > Route Planning Using Google Maps > Notes on Drive Path Development", "Delaware QSO Party", kMissingDocument},
    {"QP Tools > Route Planning Using Google Maps > Notes on Schedule Development", "Delaware QSO Party", kMissingDocument},
    {"QP Tools > Define Route Using a Crossing File > Notes on Crossing File Development", "Delaware QSO Party", kMissingDocument},
    {"QP Tools > Grid Planning Using Google Maps > Notes on Grid-Based Drive Path Development", "Delaware QSO Party", kMissingDocument},
    {"QP Tools > After-Party Processing > Notes on Preparing a Log on a Map", "Delaware QSO Party", kMissingDocument},
    {"QP Tools > QSO Party Admin Tools > Notes on Preparing Activity Web Site Files", "Delaware QSO Party", kMissingDocument},
    {"QP Tools > After-Party Processing > Prepare QSL Log Files", "Delaware QSO Party",
     "works from the GPS log of a mobile operation; this machine has no GPS receiver to write one, and it says "
     "\"Default GPS Log is missing - browse to desired file\""},
    {"QP Tools > QSO Party Admin Tools > Prepare Route Tabular Webpage", "Delaware QSO Party",
     "tabulates the station's route; the demo defines none, and it says \"ERROR:Route has not been defined\""},
    {"QP Tools > Miscellaneous Information > Show Abbreviations", "Delaware QSO Party",
     "opens the contest's document of abbreviations, which the demo does not ship; it says \"ERROR:Can't find "
     "abbrev pdf file\""},
    {"Display > Test Audio Alerts", "all",
     "plays the new-multiplier sound file, which the demo does not ship; it says \"Error in playing new mult wave "
     "file\""},
    {"Help > Frequency Allocations", "all", kNoDocument},
    {"Help > Use Google Map to Create Crossing File", "all", kNoDocument},
    {"Help > Zoom Map", "all", kNoDocument},
    {"Help > Getting Started > Notes on Virtual Serial Ports", "all", kNoDocument},
    {"Help > Cabrillo Format", "all", kNoAddress},
    {"Help > Propagation Conditions", "all", kNoAddress},
    {"Help > Contest Calendar", "all", kNoAddress},
    {"Help > State QSO Party Calendar", "all", kNoAddress},
    {"Help > County Hunter Planned Trips Site", "all", kNoAddress},
    {"Help > Check for Revisions", "all", kNoAddress},
    {"Help > Tovra Website", "all", kNoAddress},
    {"File > Post to 3830 Reflector", "all", kNoAddress},
    {"Help > Contest-specific Tips", "all", kNoWebsite},
    {"Help > Rules via Sponsor Website", "all", kNoWebsite},
    {"Radio > More > Left Radio", "all", kNoRadioPanel},
    {"Radio > More > Right Radio", "all", kNoRadioPanel},
    {"Radio > More > Small Left Radio", "all", kNoRadioPanel},
    {"Radio > More > Small Right Radio", "all", kNoRadioPanel},
    {"popup puLeftRadioKeyer > Left Radio", "all", kNoRadioPanel},
    {"popup puRightRadioKeyer > Right Radio", "all", kNoRadioPanel},
    {"SS Tools > Prepare Statistics", "ARRL Sweepstakes CW", kNoStatistics},
    {"SS Tools > Prepare Statistics", "ARRL Sweepstakes SSB", kNoStatistics},
    {"Tools > Prepare Statistics", "ARRL Ten Meter Contest", kNoStatistics},
    {"Tools > Prepare Statistics", "RAC Canada Winter Contest", kNoStatistics},
    {"FOC Tools > Prepare Statistics", "FOC Marathon", kNoStatistics},
    {"WPX Tools > Prepare Statistics", "Memorial Prefix Contest CW", kNoStatistics},
};

// The items that the demo's definitions hide or disable, and the census's copy of one contest switches on.
const char* const kSwitchedOn[] = {"Display > Show Spelling Status", "File > Split Multi-Contest Log"};

const TWaiting* WaitingRow(const std::string& item, const std::string& contest, bool switchedOn) {
  for (const TWaiting& row : kWaiting)
    if (item == row.Item && (std::string(row.Contest) == "all" || contest == row.Contest) &&
        !(switchedOn && row.HiddenByDefinition))
      return &row;
  return nullptr;
}

// A box is the item's effect only when it is the item's own message: one that says the item failed or does
// nothing ("Error ...", "... is missing", "Cannot ...", "... not available") is none.
bool SaysItFailedOrDoesNothing(const std::string& text) {
  const QString t = QString::fromStdString(text).trimmed().toLower();
  for (const char* start : {"error", "cannot", "can't", "could not", "unable to"})
    if (t.startsWith(start)) return true;
  for (const char* part : {" error", "is missing", "not available", "not yet implemented", "not supported", "failed",
                           "does not exist"})
    if (t.contains(part)) return true;
  return false;
}

// What counts: an effect not marked "(...)"; for a toggle, only that its state reached where it acts.
bool Counts(const std::vector<std::string>& effects, bool toggle) {
  for (const std::string& e : effects)
    if (toggle ? e.rfind("reaches ", 0) == 0 : !e.empty() && e[0] != '(') return true;
  return false;
}

// The keys of the restart text whose lines differ.
std::string ChangedKeys(const std::string& before, const std::string& after) {
  auto lines = [](const std::string& text) {
    std::map<std::string, std::string> keys;
    std::istringstream in(text);
    std::map<std::string, int> seen;
    for (std::string line; std::getline(in, line);) {
      const std::string key = line.substr(0, line.find('='));
      keys[key + "#" + std::to_string(seen[key]++)] = line;
    }
    return keys;
  };
  const auto a = lines(before), b = lines(after);
  // What the clock and the window's place change: the time counted in the county, and where the
  // desktop put the window.
  static const std::set<std::string> kClockAndPlace = {"CTY_TIMER", "MAIN_WIN_LEFT", "MAIN_WIN_TOP"};
  std::set<std::string> changed;
  for (const auto& [key, line] : b)
    if (!a.count(key) || a.at(key) != line) changed.insert(key.substr(0, key.find('#')));
  for (const auto& [key, line] : a)
    if (!b.count(key)) changed.insert(key.substr(0, key.find('#')));
  for (const std::string& key : kClockAndPlace) changed.erase(key);
  std::string text;
  for (const std::string& key : changed) text += (text.empty() ? "" : ", ") + (key.empty() ? "a line" : key);
  return text;
}
// The mode of a mode report the client sent ("RECV 1 ;MODE:CW"), "" for any other record.
std::string ReportedMode(const std::string& event) {
  const size_t at = event.find(";MODE:");
  if (at == std::string::npos || event.find(";MODE:CENSUS") != std::string::npos) return "";
  return event.substr(at + 6);
}

// ---- the demo contests and how the operator opens each

struct TDemoContest {
  const char* Name;
  const char* Slug;  // the test's name
  // The definition file of the census's copy that switches on what the demo's definitions hide.
  const char* SwitchOnIn = nullptr;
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
    {"North American Sprint CW", "NaSprintCw", "NA_Sprint_CW.def"},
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
  bool Toggle = false;   // a checkable item
};

class MenuCensusTest : public InstallationTest, public testing::WithParamInterface<TDemoContest> {
 public:
  MenuCensusTest() : InstallationTest("census") {}

 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(InstallationTest::SetUp());
    ASSERT_NO_FATAL_FAILURE(InstallDemo());
    // From the start to the walk every box and form the operator would see passes this watcher: the
    // wizard question after opening is the one box expected; any other fails with its title and text.
    TBoxWatcher boxes;
    timers_ = std::make_unique<census::TProgramTimers>();
    core_ = new TTovraClientApp();
    TovraClientApp = core_;
    ASSERT_TRUE(core_->RunStartupCheck()) << testing::PrintToString(boxes.Seen());
    window_ = new TfmTovraClientMain();
    // Each radio report the window shows is counted (the listeners take their work as they start).
    TWindowThreadWork& work = TfmTovraClientMain::ThreadWork();
    savedWork_ = work;
    for (int i : {0, 1}) {
      if (work.RadioRead[i])
        work.RadioRead[i] = [this, i, read = work.RadioRead[i]] {
          ++radioReads_[i];
          read();
        };
      if (work.RadioDisplay[i])
        work.RadioDisplay[i] = [this, i, show = work.RadioDisplay[i]] {
          show();
          ++radioReports_[i];
        };
    }
    SetMainWindow(window_);
    CreateStandingForms();
    window_->resize(1100, 760);
    window_->show();
    ASSERT_NO_FATAL_FAILURE(OpenContest(boxes, GetParam().Name));
    ASSERT_NO_FATAL_FAILURE(ConnectDevices(boxes));
    window_->activateWindow();
    ServeUntil([this] { return QApplication::activeWindow() == window_; }, kHangMs);
    census::Settle();
    boxes.VerifyExpectedShown();
    // The driver network listens on a port of this walk's own: the walks of the other contests run
    // beside it, and the default port would be taken by whichever enabled it first.
    QTcpServer probe;
    ASSERT_TRUE(probe.listen(QHostAddress::Any, 0));
    core_->Network.DriverPort = probe.serverPort();
  }
  void TearDown() override {
    watcher_.reset();
    {
      // The walk ended with File > Exit; what closing shows after it is seen too.
      TBoxWatcher boxes;
      if (window_ != nullptr) {
        window_->close();
        FreeStandingForms();
        delete window_;
        SetMainWindow(nullptr);
      }
      delete core_;
      TovraClientApp = nullptr;
    }
    TfmTovraClientMain::ThreadWork() = savedWork_;
    timers_.reset();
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
    // Four serial ports for the ports dialog's rows (the doubles talk to no line).
    for (int n = 1; n <= 4; ++n) ports_.Map(n, "/dev/null");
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
    // The items the demo's definitions hide are switched on in this copy's definition of one contest.
    if (const char* definition = GetParam().SwitchOnIn) {
      Write("ContestDefns/CensusSpelling.txt", "K1ABC\nW1AW\n");
      std::ofstream(Path(std::string("ContestDefns/") + definition), std::ios::app)
          << "\nHAS_SPELLING_CALLS=YES,CensusSpelling.txt\nMULTI_CONTEST_CONTEST=" << GetParam().Name << "\n";
    }
    // Sounds go to a stand-in that plays nothing.
    SetSoundToolsForTests("/bin/true", "/bin/true");
  }

  // "&New Contest" as the operator K2OUT fills it; the wizard question after it is declined.
  void OpenContest(TBoxWatcher& boxes, const std::string& name) {
    boxes.ExpectMessage("Use Wizard to review/edit configuration?", mrNo);
    // The operator ID the new contest offers is taken as it stands.
    boxes.OnForm("fmSetUserID", [](TForm*) {
      fmSetUserID->bnApply->click();
      return static_cast<int>(mrNone);
    });
    boxes.OnForm("fmNewContest", [name](TForm*) {
      TfmNewContest& d = *fmNewContest;
      d.cbContests->setCurrentIndex(d.cbContests->findText(QString::fromStdString(name)));
      d.cbContestsChange();
      d.ebCallUsed->setText("K2OUT");
      if (d.ebName) d.ebName->setText("JOE");
      if (d.ebQTH) d.ebQTH->setText("NY");
      d.rbOutside->setChecked(true);
      GiveDemoStationValues(d);
      d.bnOpen->click();
      return static_cast<int>(mrNone);
    });
    window_->NewContest1->trigger();
    boxes.ForgetForm("fmNewContest");
    boxes.ForgetForm("fmSetUserID");
    ASSERT_TRUE(core_->IsContestOpen()) << name << ": " << testing::PrintToString(boxes.Seen());
  }

  // A fake keyer and a stub radio on each side, each chosen in a row of the ports dialog and connected
  // with the row's Connect button, as the operator connects them. The left radio logs on 40 m CW.
  void ConnectDevices(TBoxWatcher& boxes) {
    core_->KeyerPairStartup->ReadDevicesFile(Path("Devices/Devices.dat"));
    core_->RadioPairStartup->ReadDevicesFile(Path("Devices/Devices.dat"));
    struct TChoice {
      const char *Device, *Type, *Baud;
    };
    static const TChoice choices[] = {{"Left Keyer", "Fake Keyer", "1200"}, {"Left Radio", "Stub Rig", "9600"},
                                      {"Right Keyer", "Fake Keyer", "1200"}, {"Right Radio", "Stub Rig", "9600"}};
    std::vector<std::string> statuses;
    boxes.OnForm("fmPorts", [this, &statuses](TForm*) {
      TfmPorts& ports = *fmPorts;
      for (size_t i = 0; i < std::size(choices) && i < ports.Rows.size(); ++i) {
        TfmPorts::TRow& r = ports.Rows[i];
        const int row = static_cast<int>(i);
        r.Device->setCurrentIndex(r.Device->findText(choices[i].Device));
        ports.ChooseDevice(row);
        r.Type->setCurrentIndex(r.Type->findText(choices[i].Type));
        ports.ChooseType(row);
        r.Baud->setCurrentIndex(r.Baud->findText(choices[i].Baud));
        r.Connect->click();
        statuses.push_back(std::string(choices[i].Device) + " on " + S(r.Port->text()) + ": " + S(r.Status->text()));
      }
      return static_cast<int>(mrOk);
    });
    window_->findChild<QAction*>("PortAssignments1")->trigger();
    boxes.ForgetForm("fmPorts");
    ASSERT_TRUE(core_->IsKeyerConnected(1) && core_->IsKeyerConnected(2) && core_->IsRadioConnected(1) &&
                core_->IsRadioConnected(2))
        << testing::PrintToString(statuses) << " " << testing::PrintToString(boxes.Seen());
    ASSERT_EQ(statuses.size(), std::size(choices)) << "the dialog offers a row for every device";
    for (const std::string& status : statuses) EXPECT_TRUE(EndsTextAscii(": Connected", status)) << status;
    for (TRadio* radio : {&core_->RadioPair->Left, &core_->RadioPair->Right}) radio->ReadDelayMs = 0;
    core_->RadioPair->Right.SetLogging(false);
    core_->RadioPair->Left.SetLogging(true);
    core_->RadioPair->Left.SetFrequency(7030000);
    core_->RadioPair->Left.SetMode("CW");
    core_->RadioPair->Right.SetFrequency(14030000);
    core_->RadioPair->Right.SetMode("CW");
    // The radios' threads have run what the connects and these settings asked before the census learns
    // what changes on its own.
    auto reached = [this](const std::string& call) {
      for (const std::string& line : JournalLines())
        if (line.find(call) != std::string::npos) return true;
      return false;
    };
    EXPECT_TRUE(ServeUntil([&] {
      return reached("CHANGEFREQUENCY|side=1|frequency=7030000") && reached("CHANGEFREQUENCY|side=2|frequency=14030000");
    }, kHangMs)) << "the radios did not take their frequencies";
    census::Settle();
  }

  // Network > Network Access as the operator signs in at position A as K1AA to the team's server.
  bool SignInToServer() {
    // The team's server runs this contest: it signs in no position of another.
    if (!server_.Start(TEAMSERVER_PROGRAM, {"--contest", QString::fromStdString(core_->GetContestName()),
                                            "--positions", "A,B", "--operators", "K1AA,K2BB"})) {
      ADD_FAILURE() << "the team server did not start";
      return false;
    }
    core_->SetServerAddress("127.0.0.1");
    core_->Network.NetworkPort = server_.Port();
    bool signedIn = false;
    watcher_.reset();
    SetShowModalHookForTests([&](TForm* form) {
      if (form != fmNetwork) return UnexpectedForm(form);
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
    NewWatcher();
    ServeUntil([this] { return window_->IsConnectedToServer; }, kHangMs);
    census::Settle();
    networked_ = window_->IsConnectedToServer;
    EXPECT_TRUE(signedIn && window_->IsConnectedToServer) << "not signed in to the team's server";
    return window_->IsConnectedToServer;
  }

  // The radios disconnected through the ports dialog, as the operator disconnects them.
  void DisconnectRadios() {
    watcher_.reset();
    SetShowModalHookForTests([this](TForm* form) {
      if (form != fmPorts) return UnexpectedForm(form);
      for (int side : {1, 2}) {
        core_->DisconnectRadio(side);
        if (fmPorts->AfterRadioDisconnect) fmPorts->AfterRadioDisconnect(side);
      }
      return static_cast<int>(mrOk);
    });
    window_->findChild<QAction*>("PortAssignments1")->trigger();
    SetShowModalHookForTests({});
    NewWatcher();
    census::Settle();
  }

  // ---- the toggles and where each acts

  // A checkable item counts only when its state reaches where it acts: the restart text the core
  // writes, the object it sets, the panel it shows, the step that reads it. The check mark alone is
  // no effect, and a checkable item this table does not name fails.
  struct TToggle {
    std::string Action;      // the item's object name
    std::string Observable;  // what the census looks at
    std::function<std::string()> Probe;
  };
  // The value of one key of the restart file as the core wrote it (the window saves changed settings
  // before and after each item).
  std::string RestartValue(const std::string& key) const {
    std::string text;
    if (!ReadFileText(core_->GetRestartFileName(), text)) return "(no restart file)";
    text = "\n" + text;
    const size_t at = text.find("\n" + key + "=");
    if (at == std::string::npos) return "(no " + key + ")";
    const size_t end = text.find('\n', at + 1);
    return text.substr(at + 1, end == std::string::npos ? std::string::npos : end - at - 1);
  }
  std::string Shown(const char* name) const {
    auto* w = window_->findChild<QWidget*>(name);
    return w == nullptr ? std::string("no ") + name : std::string(name) + (w->isHidden() ? " hidden" : " shown");
  }
  std::string LabelText(const char* name) const {
    auto* l = window_->findChild<QLabel*>(name);
    return l == nullptr ? std::string("no ") + name : S(l->text());
  }
  // What a painted panel shows (its caption is drawn, not a text).
  std::string Painted(const char* name) const {
    auto* w = window_->findChild<QWidget*>(name);
    if (w == nullptr) return std::string("no ") + name;
    const QImage image = w->grab().toImage();
    return "picture " + std::to_string(qHash(QByteArray(reinterpret_cast<const char*>(image.constBits()),
                                                        static_cast<qsizetype>(image.sizeInBytes()))));
  }
  std::vector<TToggle> Toggles() {
    auto restart = [this](const char* action, const char* key) {
      return TToggle{action, std::string("the restart text's ") + key,
                     [this, key] { return RestartValue(key); }};
    };
    std::vector<TToggle> toggles = {
        restart("FormsAppearInCenterOfMain", "WANT_CENTERED_FORMS"),
        restart("AutoFillPreviousExchangeInfo1", "AUTO_FILL_FROM_PREV_INFO"),
        restart("AutospaceaftercallinSP1", "AUTO_SPACE_AFTER_CALL_SP"),
        restart("DisableAltF41", "DISABLE_ALTF4"),
        restart("SendCallWhileEntering1", "SEND_CALL_WHILE_ENTERING"),
        restart("SendCQWithEnterKey1", "SEND_CQ_WITH_ENTER"),
        restart("UsePartialCallCorrection1", "USE_PARTIAL_CALL_CORRECTION"),
        restart("UseInternalKeyerOfLeftRadio1", "USE_LEFT_RADIO_KEYER"),
        restart("UseInternalKeyerOfRightRadio1", "USE_RIGHT_RADIO_KEYER"),
        restart("UseInternalVoiceKeyerofLeftRadio1", "USE_LEFT_RADIO_VOICEKEYER"),
        restart("UseInternalVoiceKeyerofRightRadio1", "USE_RIGHT_RADIO_VOICEKEYER"),
        restart("SendGreetings1", "GREETINGS_ENABLED"),
        restart("SetupExtendedLog1", "WANT_EXTENDED_LOG"),
        restart("ShowSimilarCallsDuringEntry1", "SHOW_SIMILAR_CALLS"),
        restart("TrackMultipleWaypoints1", "TRACK_MULTIPLE_WAYPOINTS"),
        restart("UseFullCountyName1", "USE_FULL_COUNTY_NAME"),
        restart("UseRightRadioAreaforPreviousQSOInfo1", "USE_RIGHT_RADIO_AREA_FOR_PREV_INFO"),
        {"MoveScoretoLeftPanel1", "the score panel and the restart text's WANT_SCORE_ON_LEFT",
         [this] { return Shown("pnScore") + " " + RestartValue("WANT_SCORE_ON_LEFT"); }},
        {"MoveNotestoRightPanel1", "the notes panel and the restart text's WANT_NOTES_ON_RIGHT",
         [this] { return Shown("pnNotes") + " " + RestartValue("WANT_NOTES_ON_RIGHT"); }},
        {"HideGPS1", "the GPS data panel", [this] { return Shown("pnGPSData"); }},
        {"DisableCountyDetection1", "the GPS action panel's text", [this] { return LabelText("pnGPSAction"); }},
        {"ShowNetworkMessages1", "the network messages page among the right pages",
         [this] {
           QTabWidget* pages = window_->pcRight;
           for (int i = 0; i < pages->count(); ++i)
             if (pages->tabText(i) == "Network Msgs") return std::string(pages->isTabVisible(i) ? "shown" : "hidden");
           return std::string("no page");
         }},
        {"TrackLeftRadioManually1", "the left radio's status panel", [this] { return LabelText("pnLeftRadioStatus"); }},
        {"TrackRightRadioManually1", "the right radio's status panel", [this] { return LabelText("pnRightRadioStatus"); }},
        {"UseSpotWindowforCallSearch1", "the spot entry lines",
         [this] {
           std::string state;
           for (QLineEdit* spot : {window_->ebLeftSpotQSO, window_->ebRightSpotQSO})
             state += std::string(spot->isReadOnly() ? "read-only " : "editable ") + (spot->isHidden() ? "hidden;" : "shown;");
           return state;
         }},
        {"SizetoFitCenterPanels1", "the size of the QSO entry panel",
         [this] {
           auto* w = window_->findChild<QWidget*>("pnQSO");
           return w == nullptr ? std::string("no pnQSO")
                               : std::to_string(w->width()) + "x" + std::to_string(w->height()) +
                                     (w->isVisible() ? " shown" : " hidden");
         }},
        {"ViewLocalLog1", "the log panel's caption", [this] { return Painted("pbLogs"); }},
        {"ViewTeamLog1", "the log panel's caption", [this] { return Painted("pbLogs"); }},
        {"SendLeadingZerosonSequenceNumbers1", "the message engine's leading zeros",
         [this] { return window_->Messages ? (window_->Messages->LeadingZeros ? "zeros" : "no zeros") : "no engine"; }},
        {"AllowServerClockSync1", "the team client's clock permission",
         [] {
           if (fmNetwork == nullptr || fmNetwork->Client() == nullptr || !fmNetwork->Client()->Events.ClockSyncAllowed)
             return std::string("no team client");
           return std::string(fmNetwork->Client()->Events.ClockSyncAllowed() ? "allowed" : "refused");
         }},
        {"RecalcScoreOnEachLogRevision1", "the team client's choice to recalculate on a revision",
         [] {
           if (fmNetwork == nullptr || fmNetwork->Client() == nullptr || !fmNetwork->Client()->Events.RecalcOnRevision)
             return std::string("no team client");
           return std::string(fmNetwork->Client()->Events.RecalcOnRevision() ? "recalculates" : "keeps the score");
         }},
        {"EnableDriverNetwork1", "the driver display server's socket",
         [this] {
           QTcpServer* socket = window_->DriverServer ? window_->DriverServer->DriverServerSocket : nullptr;
           return std::string(socket != nullptr && socket->isListening() ? "listening" : "closed");
         }},
        // The rule colours the box red while the radio stands on the frequency it called CQ on.
        {"ImposeQSYRule1", "the left frequency box's colour on the CQ frequency",
         [this] {
           core_->SetCQFrequency(1, core_->GetRadioFrequency(1));
           core_->SetCQFrequencyHeld(1, true);
           window_->RadioStrip->ColourFrequencyBox(1);
           return S(Look(window_->findChild<QWidget*>("ebLeftFreq")));
         }},
        {"PeriodicallyBackupRestartFiles1", "the files the backup timer's tick writes",
         [this] {
           const auto before = census::FileStamps(home_);
           window_->LogTools->tmBackUpTimer();
           std::string written;
           for (const std::string& f : census::ChangedFiles(before, census::FileStamps(home_), noisyFiles_))
             written += f + ";";
           return written.empty() ? std::string("writes nothing") : written;
         }},
        {"FollowLoggingRadio1", "whether the band map comes back to the logging radio's band",
         [this] {
           QComboBox* band = window_->findChild<QComboBox*>("cbSelBandMap");
           if (band == nullptr || band->count() < 2) return std::string("no band map choice");
           const int was = band->currentIndex();
           band->setCurrentIndex(was == 0 ? 1 : 0);
           window_->RadioStrip->SelectBandMapBand();
           window_->setProperty("loggingBandMode", QString());
           window_->RadioStrip->TrackLoggingBandInScore();
           const std::string result = band->currentIndex() == was ? "follows" : "stays";
           band->setCurrentIndex(was);
           window_->RadioStrip->SelectBandMapBand();
           return result;
         }},
    };
    for (int hz = 200; hz <= 1000; hz += 100)
      toggles.push_back({"N" + std::to_string(hz) + "Hz1", "the band map's half width",
                         [this] { return std::to_string(core_->BandmapHalfWidth); }});
    return toggles;
  }
  std::optional<TToggle> ToggleOf(QAction* action) {
    for (TToggle& t : Toggles())
      if (t.Action == S(action->objectName())) return std::move(t);
    return std::nullopt;
  }

  // The watcher of the walk; the dialogs through which a toggle takes its state are answered as the
  // operator answers them, every other one is cancelled.
  void NewWatcher() {
    watcher_ = std::make_unique<census::TDialogWatcher>(home_ + "/scratch");
    if (!placement_)
      placement_ = std::make_unique<census::TPlacementCheck>(std::string(TOVRA_TEST_OUTPUT_DIR) + "/dialog_placement/" +
                                                             GetParam().Slug);
    watcher_->CheckPlacement(placement_.get());
    // Manual tracking on the band and mode the radio stands on.
    watcher_->Answer("fmManFreqMode", [](TForm*) {
      fmManFreqMode->moApply->click();
      return static_cast<int>(mrNone);
    });
  }

  // ---- one item and what it showed

  struct TPicture {
    census::TWidgetPicture Widgets;
    std::map<std::string, bool> Checks;
    std::map<std::string, census::TFileStamp> Files;
    std::set<QWidget*> Windows;
    size_t Messages = 0, Journal = 0, Server = 0;
    std::string Mode;     // the logging radio's mode group, as the client reports it to the server
    std::map<std::string, std::string> Restarts;  // the text of each restart file (*.rst) of the installation
  };
  TPicture Take() {
    // The files as the program left them: what its writer thread has under way (the settings saved
    // once a second) is finished first.
    tovra::logging::WaitForLogSync();
    TPicture p;
    p.Widgets.Take(window_);
    p.Checks = census::ActionChecks(window_);
    p.Files = census::FileStamps(home_);
    p.Windows = census::ShownWindows();
    p.Messages = messages_.Count();
    p.Journal = JournalLines().size();
    p.Server = SyncServer();
    p.Mode = core_->GetLoggingRadioModeGroup();
    if (p.Mode.empty()) p.Mode = "None";
    for (const auto& [path, stamp] : p.Files)
      if (path.size() > 4 && path.compare(path.size() - 4, 4, ".rst") == 0) ReadFileText(Path(path), p.Restarts[path]);
    return p;
  }
  std::vector<std::string> JournalLines() const { return Lines("journal.txt"); }

  // The server's events up to now: a marker record sent after everything the client sent before it
  // comes back as the last event, so what an item sent is seen before the next item runs.
  size_t SyncServer() {
    // Signed off (an item disconnected), the client sends nothing: there is no marker to wait for.
    if (!networked_ || fmNetwork == nullptr || fmNetwork->Client() == nullptr || !fmNetwork->Connected())
      return server_.EventCount();
    const std::string marker = "CENSUS" + std::to_string(++markers_);
    fmNetwork->Client()->SendMode(marker);
    EXPECT_TRUE(server_.WaitFor(marker, kHangMs)) << "the server never got the marker " << marker;
    return server_.EventCount();
  }

  // What changes on its own while nothing is triggered (clocks, blinking panels, polled getters): the loop
  // is served until each of the program's clocks (its repeating timers of up to two seconds) has ticked
  // `ticks` times, however long that takes on a busy machine, and what changed meanwhile changes on its
  // own. A pause between items (`confirm`) counts a change only when a second pause sees it too.
  void LearnNoise(int ticks = 2, bool confirm = false) {
    auto learn = [this, confirm](std::set<std::string>& noisy, const std::string& key) {
      if (!confirm || ++quietChanges_[key] >= 2) noisy.insert(key);
    };
    std::vector<std::pair<QPointer<QTimer>, int>> clocks;
    for (QTimer* clock : timers_->Clocks(2000)) clocks.push_back({clock, timers_->Ticks(clock) + ticks});
    auto total = [&] {
      int n = 0;
      for (const auto& [clock, until] : clocks) n += clock ? timers_->Ticks(clock) : 0;
      return n;
    };
    auto ticked = [&] {
      for (const auto& [clock, until] : clocks)
        if (clock && clock->isActive() && timers_->Ticks(clock) < until) return false;
      return true;
    };
    TPicture before = Take();
    while (!ticked()) {
      const int was = total();
      if (!ServeEventsUntil([&] { return total() > was; }, kHangMs)) break;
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

  // What an item set going is waited for, however long it takes on a busy machine: what it posted, its
  // commands to the radios and, for a radio it tuned or switched, the radio's report read after them,
  // the single-shot timers it started, and the threads it started or woke (until each has ended or
  // come to rest, and what they handed to the main thread has run). An effect that comes late is still
  // the item's. The one outer time-out only bounds a hang; it is said among the effects, and a thread
  // that neither ended nor came to rest by then fails the walk by its name.
  std::string AwaitItem(const std::set<QObject*>& pendingBefore, size_t journalBefore,
                        const census::TItemThreads& threads) {
    census::Settle();
    for (TRadio* radio : {&core_->RadioPair->Left, &core_->RadioPair->Right})
      if (radio->IsConnected()) radio->WaitForCommands();
    std::set<int> tuned;
    const std::vector<std::string> journal = JournalLines();
    for (size_t i = journalBefore; i < journal.size(); ++i) {
      const std::string call = CallName(journal[i]);
      const size_t side = journal[i].find("|side=");
      if ((call == "CHANGEFREQUENCY" || call == "CHANGEMODE") && side != std::string::npos &&
          side + 6 < journal[i].size() && (journal[i][side + 6] == '1' || journal[i][side + 6] == '2'))
        tuned.insert(journal[i][side + 6] - '0');
    }
    // The radio is asked to report (its listener woken, as a driver wakes it with news), and the report
    // of a read begun after the command is waited for.
    int reads[2] = {};
    for (int side : tuned) {
      reads[side - 1] = radioReads_[side - 1].load();
      if (window_->Threads != nullptr && window_->Threads->RadioEvent[side - 1] != nullptr)
        window_->Threads->RadioEvent[side - 1]->Signal();
    }
    int thread = 0;  // the thread waited for, if any
    auto waiting = [&]() -> std::string {
      thread = 0;
      for (int side : tuned)
        if (radioReports_[side - 1].load() <= reads[side - 1]) return "the report of radio " + std::to_string(side);
      for (QObject* timer : timers_->Pending())
        if (!pendingBefore.count(timer))
          return std::string("a single-shot timer") +
                 (qobject_cast<QTimer*>(timer) ? " of " + census::TWidgetPicture::Name(timer->parent()) : "");
      const census::TUnderWay work = threads.UnderWay(givenUpThreads_);
      thread = work.Tid;
      return work.What;
    };
    // What the served work brought about (a call it posted, a timer it started) is waited for in turn.
    QElapsedTimer clock;
    clock.start();
    bool settled = true;
    do {
      settled = ServeEventsUntil([&] { return waiting().empty(); }, std::max<int>(0, kHangMs - clock.elapsed()));
      census::Settle();
    } while (settled && !waiting().empty());
    if (settled) return "";
    const std::string what = waiting();
    if (thread != 0) {
      ADD_FAILURE() << "after " << item_ << " the walk waited " << kHangMs / 1000 << " s for " << what
                    << ", which neither ended nor came to rest";
      givenUpThreads_.insert(thread);
    }
    return "(still waiting after " + std::to_string(kHangMs / 1000) + " s for " + what + ")";
  }
  static std::string CallName(const std::string& line) {
    const size_t bar = line.find('|');
    const std::string call = bar == std::string::npos ? line : line.substr(bar + 1);
    return call.substr(0, call.find('|'));
  }

  std::vector<std::string> Effects(const TPicture& before, const TPicture& after, std::vector<std::string> seen) {
    std::vector<std::string> effects = std::move(seen);
    for (size_t i = before.Messages; i < after.Messages; ++i) {
      const std::string text = messages_.Entry(i).Request.Text;
      effects.push_back((SaysItFailedOrDoesNothing(text) ? "(says it failed or does nothing) message \""
                                                           : "message \"") +
                        text + "\"");
    }
    for (QWidget* w : after.Windows)
      if (!before.Windows.count(w))
        effects.push_back("window " + std::string(w->metaObject()->className()) + " \"" + S(w->windowTitle()) + "\"");
    // A restart file counts by the settings that changed in it, not by the clock's.
    for (const std::string& f : census::ChangedFiles(before.Files, after.Files, noisyFiles_)) {
      const std::string path = f.substr(f.find(' ', 5) + 1);
      if (f.rfind("file changed ", 0) == 0 && after.Restarts.count(path) && before.Restarts.count(path)) {
        const std::string keys = ChangedKeys(before.Restarts.at(path), after.Restarts.at(path));
        if (!keys.empty()) effects.push_back(f + " (" + keys + ")");
      } else {
        effects.push_back(f);
      }
    }
    const std::vector<std::string> journal = JournalLines();
    // A question to a device (READ..., GET..., SUPPORTS...) is no effect; the health check asks them too.
    for (size_t i = before.Journal; i < journal.size(); ++i) {
      const std::string call = CallName(journal[i]);
      if (noisyCalls_.count(call) || call.rfind("READ", 0) == 0 || call.rfind("GET", 0) == 0 ||
          call.rfind("SUPPORTS", 0) == 0)
        continue;
      effects.push_back("device call " + call);
    }
    // The client reports its logging radio's mode each time the radio's listener refreshes the display:
    // a report of the mode the radio had before the item is no item's doing.
    std::string reportedMode = before.Mode;
    for (size_t i = before.Server; i < after.Server; ++i) {
      const std::string event = server_.Event(i);
      // What every client sends on its own (alive answers, frequency reports) is no item's doing.
      if (event.find(";ALIVE") != std::string::npos || event.find(";FREQ:") != std::string::npos ||
          event.find(";MODE:CENSUS") != std::string::npos)
        continue;
      if (const std::string mode = ReportedMode(event); !mode.empty()) {
        if (mode == reportedMode) continue;
        reportedMode = mode;
      }
      effects.push_back("server got " + event.substr(0, 50));
    }
    // A check mark alone shows nothing done: a toggle counts by where its state reaches.
    for (const auto& [name, checked] : after.Checks) {
      auto it = before.Checks.find(name);
      if (it != before.Checks.end() && it->second != checked)
        effects.push_back("(mark) check " + name.substr(0, name.find('@')) + (checked ? " on" : " off"));
    }
    // The rate grids follow the clock: the rate thread refreshes them now and then.
    static const char* const kClockDriven[] = {"/sgPosRate", "/sgTeamRate"};
    for (const std::string& key : after.Widgets.Changed(before.Widgets, noisyWidgets_)) {
      if (std::any_of(std::begin(kClockDriven), std::end(kClockDriven), [&key](const char* end) {
            return key.size() >= std::strlen(end) && key.compare(key.size() - std::strlen(end), std::string::npos, end) == 0;
          }))
        continue;
      // A status bar whose passing message ran out shows nothing new.
      const std::string value = after.Widgets.Value(key);
      if (value.size() >= 8 && value.compare(value.size() - 8, 8, "message=") == 0) continue;
      // Nor one that shows the server's call to every client, which comes on the server's clock.
      if (value.find(";SRVR_ALIVE:") != std::string::npos) continue;
      // Nor does a panel that only changed its colours (the GPS panels go grey when no fix comes).
      if (census::WithoutStyle(value) == census::WithoutStyle(before.Widgets.Value(key))) continue;
      if (key == "<focus>") effects.push_back("focus to " + after.Widgets.Value(key));
      else effects.push_back("shows " + key.substr(key.rfind('/') + 1) + ": " + after.Widgets.Value(key).substr(0, 60));
    }
    // One device call reported once.
    std::vector<std::string> unique;
    for (const std::string& e : effects)
      if (std::find(unique.begin(), unique.end(), e) == unique.end()) unique.push_back(e);
    // An item that says it failed or does nothing did nothing: what else changed meanwhile is not its doing.
    if (std::any_of(unique.begin(), unique.end(), [](const std::string& e) { return e.rfind("(says", 0) == 0; }))
      for (std::string& e : unique)
        if (!e.empty() && e[0] != '(') e = "(meanwhile) " + e;
    return unique;
  }

  // Triggers one item, closes what it left open and answers what it showed.
  std::vector<std::string> Run(const std::function<void()>& trigger, const std::function<void()>& prepare = {}) {
    // Each item starts where the operator types: the logging side's entry line.
    window_->FocusLoggingEntry();
    census::Settle();
    if (prepare) {
      const census::TItemThreads threads(*timers_);
      const std::set<QObject*> pending = timers_->Pending();
      const size_t journal = JournalLines().size();
      prepare();
      AwaitItem(pending, journal, threads);
    }
    // Settings that earlier steps changed are written now, so that the once-a-second writer puts no
    // earlier change on this item; what this item changes is written before its picture is taken.
    window_->SaveChangedSettings();
    watcher_->Take();
    const std::string stateBefore = toggle_ ? toggle_->Probe() : "";
    const std::set<QObject*> pendingBefore = timers_->Pending();
    TPicture before = Take();
    const census::TItemThreads threads(*timers_);
    trigger();
    const std::string hung = AwaitItem(pendingBefore, before.Journal, threads);
    window_->SaveChangedSettings();
    std::vector<std::string> seen = watcher_->Take();
    TPicture after = Take();
    std::vector<std::string> effects = Effects(before, after, std::vector<std::string>(seen));
    if (!hung.empty()) effects.push_back(hung);
    if (toggle_) {
      const std::string stateAfter = toggle_->Probe();
      if (stateAfter != stateBefore)
        effects.insert(effects.begin(), "reaches " + toggle_->Observable + ": " + stateBefore + " -> " + stateAfter);
      else
        effects.insert(effects.begin(), "(does not reach " + toggle_->Observable + ": stays " + stateAfter + ")");
    }
    // What it left open is closed, as the operator would close it before the next item.
    const std::set<QObject*> pendingOpen = timers_->Pending();
    const size_t journalOpen = JournalLines().size();
    const census::TItemThreads threadsOpen(*timers_);
    for (QWidget* w : census::ShownWindows())
      if (!before.Windows.count(w)) w->close();
    AwaitItem(pendingOpen, journalOpen, threadsOpen);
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
        note_ = "(not a registered command)";
        return std::vector<std::string>{};
      }
      std::vector<std::string> effects = Run([action] { action(); }, CommandContext(item.Token));
      // A command that works on a call is tried again with one typed, as the operator would use it.
      if (!Counts(effects, false)) {
        std::vector<std::string> typed = Run([action] { action(); }, [this] { TypeCall(); });
        typed.insert(typed.begin(), "(with a call typed)");
        if (Counts(typed, false) || effects.empty()) effects = typed;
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
    std::optional<TToggle> toggle = checkable ? ToggleOf(action) : std::nullopt;
    if (checkable && !toggle) note_ = "(a checkable item the census's table of toggles names no observable for)";
    lastToggle_ = checkable;
    toggle_ = toggle ? &*toggle : nullptr;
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
    std::vector<std::string> effects = Run(trigger, prepare);
    // A choice that is already made is made again after its neighbour was chosen.
    if (QAction* a = current(); !Counts(effects, checkable) && checkable && a != nullptr && a->isChecked()) {
      if (QPointer<QAction> neighbour = CheckableNeighbour(item.MenuPath, a)) {
        std::vector<std::string> again = Run(trigger, [&] {
          open();
          if (neighbour) neighbour->trigger();
        });
        if (Counts(again, true) && neighbour) {
          again.insert(again.begin(), "(after " + Caption(neighbour->text()) + ")");
          effects = again;
        }
      }
    }
    toggle_ = nullptr;
    if (!Counts(effects, false) && !checkable && window_->isVisible()) {
      std::vector<std::string> typed = Run(trigger, [&] {
        TypeCall();
        open();
      });
      if (Counts(typed, false)) {
        typed.insert(typed.begin(), "(with a call typed)");
        effects = typed;
      }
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
      // A toggle that could not act in one set-up (a radio in the way) is tried again in the next.
      if (line.Counted || (line.Tried && !retryQuiet && !line.Toggle)) continue;
      // Now and then a pause with nothing triggered: what changes in it changes on its own.
      if (++sinceQuiet % 24 == 0) LearnNoise(1, true);
      lastToggle_ = false;
      item_ = item.Name();
      std::optional<std::vector<std::string>> effects = TryItem(item);
      toggle_ = nullptr;
      if (!effects) {
        if (!line.Tried) line.Effects = "disabled";
        note_.clear();
        continue;
      }
      line.Tried = true;
      line.Toggle = lastToggle_;
      if (!note_.empty()) effects->insert(effects->begin(), note_);
      note_.clear();
      // An item of the table of exceptions that shows something shows it again when tried once more: a
      // late effect of an earlier item (a server GPS timing out, say) is not its doing.
      if (Counts(*effects, lastToggle_) &&
          WaitingRow(item.Name(), GetParam().Name, GetParam().SwitchOnIn != nullptr) != nullptr) {
        const bool toggle = lastToggle_;
        std::optional<std::vector<std::string>> again = TryItem(item);
        toggle_ = nullptr;
        if (!again || !Counts(*again, toggle))
          for (std::string& e : *effects)
            if (!e.empty() && e[0] != '(') e = "(once, not when tried again) " + e;
        lastToggle_ = toggle;
      }
      if (Counts(*effects, lastToggle_)) {
        line.Counted = true;
        line.Effects = (stage.empty() ? "" : "[" + stage + "] ") + Join(*effects);
      } else {
        line.Effects = effects->empty() ? "nothing" : Join(*effects);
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
    NewWatcher();
    // The start timer's wizard comes first, as the operator meets it; it is closed.
    if (window_->tmStart->isActive()) window_->tmStartTimer();
    census::Settle();
    // What the set-up changed is written now, so the first pause learns only what changes on its own.
    window_->SaveChangedSettings();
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
    const bool switchedOn = GetParam().SwitchOnIn != nullptr;
    std::ostringstream out;
    out << "\n==== census of " << contest << ": item | effect seen\n";
    std::vector<std::string> failures;
    std::set<std::string> met;
    for (const TCensusLine& line : lines) {
      met.insert(line.Item);
      out << contest << " | " << line.Item << " | " << line.Effects << "\n";
      const TWaiting* waiting = WaitingRow(line.Item, contest, switchedOn);
      if (!line.Counted && waiting == nullptr) failures.push_back("item shows nothing: " + line.Item + " (" + line.Effects + ")");
      if (line.Counted && waiting != nullptr)
        failures.push_back("exception no longer needed: " + line.Item + " shows " + line.Effects);
    }
    // A row for this contest alone names an item the census meets here.
    for (const TWaiting& row : kWaiting)
      if (contest == row.Contest && !met.count(row.Item))
        failures.push_back("exception names an item the census does not meet: " + std::string(row.Item));
    // The copy that switches on what the demo's definitions hide walks those items too.
    if (switchedOn)
      for (const char* item : kSwitchedOn)
        if (!met.count(item)) failures.push_back("item switched on by the definition is not walked: " + std::string(item));
    // What changed on its own while nothing was triggered, and so counts for no item.
    out << "==== changing on their own:";
    for (const std::set<std::string>* noisy : {&noisyWidgets_, &noisyFiles_, &noisyCalls_})
      for (const std::string& key : *noisy) out << " " << key << ";";
    out << "\n==== items that cannot show an effect here (item | contest | reason)\n";
    for (const TWaiting& row : kWaiting)
      if ((std::string(row.Contest) == "all" || contest == row.Contest) && !(switchedOn && row.HiddenByDefinition))
        out << row.Item << " | " << row.Contest << " | " << row.Reason << "\n";
    std::fputs(out.str().c_str(), stdout);
    std::fflush(stdout);
    // Kept beside the other test output for reading after the run.
    std::ofstream(std::string(TOVRA_TEST_OUTPUT_DIR) + "/menu_census_" + GetParam().Slug + ".txt") << out.str();
    for (const std::string& f : failures) ADD_FAILURE() << contest << ": " << f;
    // Every dialog the walk opened lies within the operator's screen with its buttons whole.
    ASSERT_TRUE(placement_);
    EXPECT_GT(placement_->Checked(), 10) << "the walk opened hardly any dialog";
    for (const std::string& f : placement_->Faults()) ADD_FAILURE() << contest << ": " << f;
  }

  TComPortMap ports_;
  TMessageRecorder messages_;
  std::unique_ptr<census::TProgramTimers> timers_;
  // The radio reads begun and the radio reports the window showed, by side (a radio listener reads its
  // radio, then hands the report over to the window).
  std::atomic<int> radioReads_[2] = {0, 0}, radioReports_[2] = {0, 0};
  TWindowThreadWork savedWork_;
  // The outer bound of any wait of the census: it only bounds a hang.
  static constexpr int kHangMs = 60000;
  TTovraClientApp* core_ = nullptr;
  TfmTovraClientMain* window_ = nullptr;
  std::unique_ptr<census::TDialogWatcher> watcher_;
  std::unique_ptr<census::TPlacementCheck> placement_;
  std::set<std::string> noisyWidgets_, noisyFiles_, noisyCalls_;
  std::map<std::string, int> quietChanges_;
  std::vector<TCensusLine> lines_;
  census::TServerProcess server_;
  bool networked_ = false;
  std::string note_;  // why the last item could not run or cannot count
  const TToggle* toggle_ = nullptr;  // the toggle whose observable the running item must change
  bool lastToggle_ = false;          // the last item tried was checkable
  int markers_ = 0;
  std::string item_;  // the item being walked
  std::set<int> givenUpThreads_;  // threads that outlasted the hang bound: reported once, not waited for again
};

TEST_P(MenuCensusTest, EveryItemShowsTheOperatorSomething) { TakeCensus(); }

INSTANTIATE_TEST_SUITE_P(DemoContests, MenuCensusTest, testing::ValuesIn(kContests),
                         [](const testing::TestParamInfo<TDemoContest>& info) { return std::string(info.param.Slug); });

// The table of exceptions stays honest: each row names its item, a contest of the demo and its reason in
// plain words; every toggle the census looks at names its observable.
TEST(MenuCensusTable, EveryExceptionNamesItsItemContestAndReason) {
  for (const TWaiting& row : kWaiting) {
    EXPECT_TRUE(*row.Item);
    EXPECT_GT(std::string(row.Reason).size(), 20u) << row.Item;
    EXPECT_EQ(std::string(row.Reason).find('['), std::string::npos) << row.Item << ": " << row.Reason;
    bool known = std::string(row.Contest) == "all";
    for (const TDemoContest& c : kContests) known = known || row.Contest == std::string(c.Name);
    EXPECT_TRUE(known) << row.Item << " names " << row.Contest;
  }
  for (const char* item : kSwitchedOn) EXPECT_TRUE(*item);
}

// What the census takes for an effect: a message that says the item failed or does nothing is none, a toggle counts
// by its observable alone, a restart file by its settings and not by the clock, a mode report only when
// the mode changed.
TEST(MenuCensusTable, TheCensusJudgesEffectsAsTheOperatorWould) {
  struct TMessageCase {
    const char* Text;
    bool Nothing;
  };
  for (const TMessageCase& c : std::vector<TMessageCase>{{"Website information not available", true},
                                                         {"Prepare Statistics not yet implemented", true},
                                                         {"This mode is Not Supported", true},
                                                         {"Right radio is in use -- must disconnect it first", false},
                                                         {"Backup failed -- check drive", true},
                                                         {"Error in playing new mult wave file", true},
                                                         {"The document C:\\Tovra\\Help.pdf is missing", true},
                                                         {"Cannot access the DLL file", true},
                                                         {"Log file saved as Census.log", false}})
    EXPECT_EQ(SaysItFailedOrDoesNothing(c.Text), c.Nothing) << c.Text;
  struct TCountCase {
    std::vector<std::string> Effects;
    bool Toggle, Counts;
  };
  for (const TCountCase& c : std::vector<TCountCase>{
           {{"message \"Saved\""}, false, true},
           {{"(says it failed or does nothing) message \"x not available\""}, false, false},
           {{"(mark) check ViewLocalLog1 on"}, false, false},
           {{"(mark) check DisableAltF41 on", "dialog TForm \"Options\""}, true, false},
           {{"reaches the restart text's DISABLE_ALTF4: DISABLE_ALTF4=NO -> DISABLE_ALTF4=YES"}, true, true},
           {{"(once, not when tried again) shows pnGPSStatus: shown"}, false, false},
           {{}, false, false}})
    EXPECT_EQ(Counts(c.Effects, c.Toggle), c.Counts) << testing::PrintToString(c.Effects);
  EXPECT_EQ(ChangedKeys("A=1\nCTY_TIMER=DE,1\nMAIN_WIN_LEFT=3\n", "A=2\nCTY_TIMER=DE,2\nMAIN_WIN_LEFT=9\n"), "A");
  EXPECT_EQ(ChangedKeys("A=1\nCTY_TIMER=DE,1\n", "A=1\nCTY_TIMER=DE,2\n"), "");
  EXPECT_EQ(ChangedKeys("PORTASSIGN=COM1\n", "PORTASSIGN=COM1\nPORTASSIGN=COM2\n"), "PORTASSIGN");
  EXPECT_EQ(ReportedMode("RECV 1 ;MODE:PH"), "PH");
  EXPECT_EQ(ReportedMode("RECV 1 ;MODE:CENSUS12"), "");
  EXPECT_EQ(ReportedMode("RECV 1 ;FREQ:7030000"), "");
}

}  // namespace
