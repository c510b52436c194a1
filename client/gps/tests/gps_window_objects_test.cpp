// The GPS objects of the main window built on their own, without the main window: the county times
// list, the GPS status side with its receiver items and the server GPS, the county advisories on bare
// controls, and county-line operation's answers to the contest menu.
#include <gtest/gtest.h>

#include <QAction>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QWidget>

#include <memory>
#include <string>
#include <vector>

#include "client/core/tests/mainwindow_fixture.h"
#include "client/gps/Countyadvisory.h"
#include "client/gps/Countylineoperation.h"
#include "client/gps/Countytimeslist.h"
#include "client/gps/Gpsadvisories.h"
#include "client/gps/Gpsdatapage.h"
#include "client/gps/Gpsrefreshsteps.h"
#include "client/gps/Gpsstatus.h"
#include "client/gps/Nextcountypanels.h"
#include "platform/core/DateTime.h"
#include "platform/sys/Event.h"

namespace {

// The pointer is kept only so that its initializer runs before main. The test framework takes
// ownership of the environment and sets it up before the first test, so nothing here deletes it.
const testing::Environment* const g_environment = testing::AddGlobalTestEnvironment(new TQtEnvironment);

// Captions come in menu order. A separator is written as "-" so that its place counts in a
// comparison: a menu with one separator and one item gives {"-", "Clear County Timers"}.
std::vector<std::string> Captions(const QMenu* menu) {
  std::vector<std::string> captions;
  for (const QAction* item : menu->actions()) captions.push_back(item->isSeparator() ? "-" : item->text().toStdString());
  return captions;
}

// Joins the first two columns of each top-level row with a blank, so county and time compare as
// one string such as "KENT 00:10:00".
std::vector<std::string> Rows(const QTreeWidget* list) {
  std::vector<std::string> rows;
  for (int r = 0; r < list->topLevelItemCount(); ++r)
    rows.push_back((list->topLevelItem(r)->text(0) + " " + list->topLevelItem(r)->text(1)).toStdString());
  return rows;
}

// The grid takes ownership of the new item and deletes any item that stood in the cell, so a test
// may set the same cell again.
void SetCell(QTableWidget* grid, int row, int column, const char* text) {
  grid->setItem(row, column, new QTableWidgetItem(text));
}

// Gives the tests an installation from the base fixture, a clock that moves only through Advance,
// and bare widgets owned by window_. Callbacks given to the objects write to calls_, which the
// tests compare whole.
class GpsWindowObjectsTest : public CoreInstallationTest {
 protected:
  void SetUp() override {
    // A fatal failure in the base only returns from the base's own SetUp. This wrapper ends SetUp
    // here too, so the lines below don't run on a half-built installation.
    ASSERT_NO_FATAL_FAILURE(CoreInstallationTest::SetUp());
    now_ = EncodeDate(2024, 6, 15) + EncodeTime(12, 0, 0, 0);
    // The lambda reads now_ at each call, so Advance takes effect at once. It holds a pointer to
    // this fixture, which is why TearDown has to reset the clock before the fixture is gone.
    SetTestClock([this] { return now_; }, 0);
    window_ = std::make_unique<QWidget>();
    gpsPage_ = new QWidget(window_.get());
    // The page needs a layout because tests look up positions through gpsPage_->layout(), which
    // would be null without one.
    new QVBoxLayout(gpsPage_);
    gpsMenu_ = new QMenu("GPS", window_.get());
    // Three rows by two columns: tests put the county name in column 0 and its "IN" or "OUT" mark
    // in column 1. A cell has no item at all until SetCell puts one there.
    youAreIn_ = new QTableWidget(3, 2, window_.get());
  }
  void TearDown() override {
    // The window and its child widgets go first, while the test clock and the base installation
    // still stand. The raw widget pointers below dangle from here on.
    window_.reset();
    ResetClock();
    CoreInstallationTest::TearDown();
  }
  // A TDateTime counts in days and a day has 1440 minutes, so Advance(10) adds 10/1440, about
  // 0.00694.
  void Advance(double minutes) { now_ = now_.Val + minutes / 1440.0; }
  // The next county panels over bare controls, for the objects that reach them.
  TNextCountyPanels* NextCountyPanels() {
    auto* page = new QWidget(window_.get());
    new QGridLayout(page);
    auto* entry = new QWidget(window_.get());
    new QGridLayout(entry);
    // The grid is the fixture's own youAreIn_, so cells set by a test are seen here as well. The
    // other controls are fresh ones that no test looks at.
    return new TNextCountyPanels(window_.get(), {.Window = window_.get(),
                                                 .DataPage = page,
                                                 .LeftEntry = entry,
                                                 .GpsMenu = new QMenu(window_.get()),
                                                 .StatusBar = new QWidget(window_.get()),
                                                 .YouAreIn = youAreIn_});
  }

  std::unique_ptr<QWidget> window_;
  QWidget* gpsPage_ = nullptr;
  QMenu* gpsMenu_ = nullptr;
  QTableWidget* youAreIn_ = nullptr;
  // Callbacks append here in the order they run. Comparing the whole vector catches missing, extra
  // and misplaced calls alike, so it is cleared between steps.
  std::vector<std::string> calls_;
  TDateTime now_;
};

TEST_F(GpsWindowObjectsTest, CountyTimesRestartInTheCountyOfTheYouAreInGrid) {
  // The two labels are not passed to the list object; their object names and the common window are
  // the only link. Their starting texts differ from "NA/NA" and "0", so that the reset below is
  // visible.
  auto* minutes = new QLabel("12/20", window_.get());
  minutes->setObjectName("lblMinsToCty");
  auto* hours = new QLabel("3", window_.get());
  hours->setObjectName("lblHrsInCty");
  TCountyTimesList times(window_.get(),
                         {.Window = window_.get(), .GpsPage = gpsPage_, .GpsMenu = gpsMenu_, .YouAreIn = youAreIn_});
  // The menu was empty before, so both entries come from the constructor.
  EXPECT_EQ(Captions(gpsMenu_), (std::vector<std::string>{"-", "Clear County Timers"}));
  EXPECT_EQ(gpsPage_->layout()->indexOf(times.lvCtyTimes), 0);

  TTovraClientApp& core = *core_;
  core.StartCountyTimers("");
  // The first argument is the county being left, the second the one entered. The empty name stands
  // for no county yet, so KENT begins at 12:00.
  core.ChangeTimerCounty("", "KENT");
  Advance(10);
  core.ChangeTimerCounty("KENT", "SUSS");
  Advance(5);
  times.ShowCountyTimes();
  // KENT ran from 12:00 to 12:10 and is listed with its ten minutes. SUSS has been running for
  // five, but ShowCountyTimes leaves out the stay still in progress.
  EXPECT_EQ(Rows(times.lvCtyTimes), (std::vector<std::string>{"KENT 00:10:00"}));

  // The server cleared the logs: the grid's county starts afresh, its zero time not listed yet.
  SetCell(youAreIn_, 1, 0, "NEWCASTLE");
  times.ResetCountyTimers();
  // One timer remains, the one just started for the grid's county. With no time on it yet, it gets
  // no row.
  EXPECT_EQ(core.GetCountyTimerCount(), 1);
  EXPECT_EQ(times.lvCtyTimes->topLevelItemCount(), 0);
  EXPECT_EQ(minutes->text().toStdString(), "NA/NA");
  EXPECT_EQ(hours->text().toStdString(), "0");
  Advance(3);
  // Unlike ShowCountyTimes, this counts the running stay and adds the row if the county has none:
  // three minutes after the reset gives 00:03:00. The nine-letter name is listed by its first
  // seven, NEWCAST.
  times.UpdateCurrentCountyTimeRow();
  EXPECT_EQ(Rows(times.lvCtyTimes), (std::vector<std::string>{"NEWCAST 00:03:00"}));
  EXPECT_EQ(times.lvCtyTimes->topLevelItem(0)->background(0).color(), QColor(Qt::yellow));
}

class GpsStatusTest : public GpsWindowObjectsTest {
 protected:
  // Each test calls this itself rather than SetUp. steps_, detectionDisabled_ and event_ are
  // fixture members because the status object is given their addresses or descriptor, and they
  // outlive the window deleted in TearDown.
  void Build() {
    serverGps_ = new QAction("Connect to Server GPS", window_.get());
    countyTimes_ = new QWidget(window_.get());
    auto* statusBar = new QWidget(window_.get());
    leftEntry_ = new QWidget(window_.get());
    new QGridLayout(leftEntry_);
    steps_.ApplyGPSAdvisorySettings = [this] { calls_.push_back("advisory settings"); };
    steps_.RemindGPSLog = [this] { calls_.push_back("remind log"); };
    // The callbacks that matter here write to calls_. NextCounty and Advisory answer null and
    // several others are empty, so the status side runs without those partners; a test that takes
    // a path through them must fill them in first.
    status_ = new TGpsStatus(
        window_.get(),
        {.Window = window_.get(),
         .GpsMenu = gpsMenu_,
         .DisplayMenu = displayMenu_ = new QMenu(window_.get()),
         .GpsPage = gpsPage_,
         .StatusPages = new QTabWidget(window_.get()),
         .LeftEntry = leftEntry_,
         .StatusBar = statusBar,
         .YouAreIn = youAreIn_,
         .InitGps = new QTimer(window_.get()),
         .HealthCheck = new QTimer(window_.get()),
         .ServerGPS = serverGps_,
         .Steps = &steps_,
         .CountyDetectionDisabled = &detectionDisabled_,
         .ShowStatus = [this](int panel, const std::string& text) {
           calls_.push_back("status " + std::to_string(panel) + " " + text);
         },
         .StatusText = [](int) { return QString(); },
         .LocalGps = [this] { calls_.push_back("local gps"); },
         .StartDevices = {},
         .SetGPSParameters = {},
         .StopGpsListener = [this] { calls_.push_back("stop listener"); },
         .TellServerGps = [this](bool release) { calls_.push_back(release ? "release gps" : "stop gps"); },
         .ResetRemoteGpsEvent = [this] { return event_.Fd(); },
         .CountyTimes = [this] { return countyTimes_; },
         .NextCounty = []() -> TNextCountyPanels* { return nullptr; },
         .CountyStatus = {},
         .NextWaypointPicked = {},
         .Advisory = []() -> TCountyAdvisory* { return nullptr; },
         .Messages = {},
         .UpdateCountyMessages = {},
         .ShowMessagePanels = {}});
  }
  QAction* Item(const char* name) const { return window_->findChild<QAction*>(name); }

  TGpsRefreshSteps steps_;
  TEvent event_;
  // Shared with the status object by address: the object writes it and the test reads it back.
  bool detectionDisabled_ = false;
  QAction* serverGps_ = nullptr;
  QWidget *countyTimes_ = nullptr, *leftEntry_ = nullptr;
  QMenu* displayMenu_ = nullptr;
  TGpsStatus* status_ = nullptr;
};

TEST_F(GpsStatusTest, ServerGpsTakesOverFromTheLocalReceiverAndGivesItBack) {
  Build();
  // The connect item is the action made in Build; the object places it between its own items, so
  // the order is checked as well as the presence.
  EXPECT_EQ(Captions(gpsMenu_), (std::vector<std::string>{"Local GPS", "Connect to Server GPS",
                                                          "Disconnect from Server GPS", "Update Position Now"}));
  status_->ConnectDisconnect1->trigger();
  EXPECT_EQ(calls_, (std::vector<std::string>{"local gps"}));
  calls_.clear();

  // Connecting first tells the server to release its GPS (true gives "release gps"), then stops
  // the local listener. Only after that do the two refresh steps run.
  serverGps_->trigger();
  EXPECT_EQ(core_->GetGPSType(), 2);
  EXPECT_FALSE(serverGps_->isEnabled());
  EXPECT_TRUE(status_->DisconnectfromServerGPS1->isEnabled());
  // The first usable GPS reminds of the GPS log and applies the advisory settings, once.
  EXPECT_EQ(calls_, (std::vector<std::string>{"release gps", "stop listener", "remind log", "advisory settings"}));
  EXPECT_TRUE(status_->GpsHealthActive);
  EXPECT_TRUE(status_->GpsControlsEnabled);
  // isHidden is asked instead of isVisible because the tests never show window_, and a child of an
  // unshown window doesn't count as visible.
  EXPECT_FALSE(countyTimes_->isHidden());
  // A second call while the GPS is in use must not repeat the reminder or the advisory settings,
  // so the count stays at four.
  status_->EnableGPSControls();
  EXPECT_EQ(calls_.size(), 4u);
  calls_.clear();

  // Giving the server GPS back passes false, recorded as "stop gps". The type returns from 2 to 0
  // and the two menu items swap their enabled states again.
  status_->DisconnectfromServerGPS1->trigger();
  EXPECT_EQ(calls_, (std::vector<std::string>{"stop gps"}));
  EXPECT_EQ(core_->GetGPSType(), 0);
  EXPECT_TRUE(serverGps_->isEnabled());
  EXPECT_FALSE(status_->DisconnectfromServerGPS1->isEnabled());
  // The same method also works the other way: with no GPS in use it hides the county times.
  status_->EnableGPSControls();
  EXPECT_TRUE(countyTimes_->isHidden());
}

TEST_F(GpsStatusTest, StatusPartsJoinTheMenusAndTheDetectionSwitchMarksTheAdvisoryPanel) {
  Build();
  // The second stage after the constructor: it makes the GPS box, adds to both menus and moves the
  // search panel to the left entry.
  status_->CreateStatusParts();
  // A fatal check, since the lines below go through this pointer.
  ASSERT_NE(status_->GpsData, nullptr);
  EXPECT_EQ(gpsPage_->layout()->indexOf(status_->GpsData->pnGPSData), 0);
  EXPECT_EQ(Captions(displayMenu_), (std::vector<std::string>{"Hide GPS"}));
  EXPECT_EQ(Captions(gpsMenu_).back(), "GPS Record/Playback");
  EXPECT_EQ(status_->pnLeftSearch->parentWidget(), leftEntry_);

  // One item switches both ways: the first trigger sets the shared flag and changes the panel
  // text, the second clears the flag.
  status_->DisableCountyDetection1->trigger();
  EXPECT_TRUE(detectionDisabled_);
  EXPECT_EQ(status_->GpsData->pnGPSAction->text().toStdString(), "Advisory Disabled");
  status_->DisableCountyDetection1->trigger();
  EXPECT_FALSE(detectionDisabled_);
  status_->HideGPS1->trigger();
  EXPECT_TRUE(status_->GpsData->pnGPSData->isHidden());
}

class GpsAdvisoriesTest : public GpsWindowObjectsTest {
 protected:
  void Build() {
    next_ = NextCountyPanels();
    left_ = new QLineEdit(window_.get());
    right_ = new QLineEdit(window_.get());
    statusPanel_ = new QLabel(window_.get());
    // GpsData and DisplayMenu are null, so the object has to manage without a GPS box. current_ is
    // shared by address, and NextCounty reads next_ at the time of the call.
    advisories_ = new TGpsAdvisories(
        window_.get(), {.Window = window_.get(),
                        .StatusBar = new QStatusBar(window_.get()),
                        .GpsData = nullptr,
                        .GpsMenu = gpsMenu_,
                        .DisplayMenu = nullptr,
                        .LeftEntry = left_,
                        .RightEntry = right_,
                        .YouAreIn = youAreIn_,
                        .StatusPanel = statusPanel_,
                        .Advisory = advisory_,
                        .CurrentCounty = &current_,
                        .NextCounty = [this] { return next_; },
                        .Messages = []() -> TMessageEngine* { return nullptr; },
                        .CenterForm = {},
                        .ChangeCounty = [this](const std::string& county) { calls_.push_back("change " + county); },
                        .ShowAdvisoryDialog = [this](bool gridChase) {
                          calls_.push_back(gridChase ? "dialog grid" : "dialog county");
                        }});
  }
  // Shared with the object under test, so a test can change MessageEditing or GridSquare after
  // Build and the object sees it.
  std::shared_ptr<TCountyAdvisory> advisory_ = std::make_shared<TCountyAdvisory>();
  // Starts filled so that a test can see it being emptied.
  std::string current_ = "KENT";
  TNextCountyPanels* next_ = nullptr;
  QLineEdit *left_ = nullptr, *right_ = nullptr;
  QLabel* statusPanel_ = nullptr;
  TGpsAdvisories* advisories_ = nullptr;
};

TEST_F(GpsAdvisoriesTest, ThePanelShowsTheModeAndItsPopupSetsIt) {
  Build();
  // Without a GPS box the panel stands on the status bar, under its one name.
  ASSERT_EQ(window_->findChild<QLabel*>("pnGPSAction"), advisories_->Panel());
  EXPECT_EQ(advisories_->Panel()->text().toStdString(), "GPS Advisory: OFF");
  EXPECT_EQ(Captions(gpsMenu_), (std::vector<std::string>{"GPS Advises County Change"}));
  // The menu item asks for the county dialog: the callback gets false, where true would record
  // "dialog grid".
  gpsMenu_->actions().front()->trigger();
  EXPECT_EQ(calls_, (std::vector<std::string>{"dialog county"}));

  // Filled in beforehand so that the change to automatic is seen to clear it, together with
  // current_.
  next_->LastAnnouncement = "NEW KENT";
  window_->findChild<QAction*>("GPSAdvisoryAutomatic1")->trigger();
  EXPECT_EQ(core_->GpsAdvisoryMode, 2);
  EXPECT_EQ(advisories_->Panel()->text().toStdString(), "GPS Advisory: AUTO");
  EXPECT_EQ(current_, "");  // the next detected county is applied afresh
  EXPECT_EQ(next_->LastAnnouncement, "");
  window_->findChild<QAction*>("GPSAdvisoryOff1")->trigger();
  EXPECT_EQ(core_->GpsAdvisoryMode, 0);
  EXPECT_EQ(advisories_->Panel()->text().toStdString(), "GPS Advisory: OFF");
}

TEST_F(GpsAdvisoriesTest, AutomaticAdvisoryChangesToTheCountyMarkedInWhileNoQsoIsEntered) {
  Build();
  // Row 1 is marked "OUT" and must be passed over. Row 2 has its mark in lower case, so the
  // comparison has to ignore case.
  SetCell(youAreIn_, 1, 0, "SUSSEX");
  SetCell(youAreIn_, 1, 1, "OUT");
  SetCell(youAreIn_, 2, 0, "NEWCASTLE");
  SetCell(youAreIn_, 2, 1, "in");
  struct Case {
    int mode;
    const char* entry;
    bool editing;
    std::vector<std::string> calls;
  };
  const Case cases[] = {
      {0, "", false, {}},                          // off
      {2, "W1AW", false, {}},                      // a QSO is being entered
      {2, "", true, {}},                           // the message texts are being edited
      {2, " ", false, {"change NEWCAS"}},          // six characters of the county marked "IN"
  };
  // The order of the cases matters: the last one is the only one that changes the county, and the
  // panel text checked after the loop is what it leaves behind.
  for (const Case& c : cases) {
    calls_.clear();
    core_->GpsAdvisoryMode = c.mode;
    left_->setText(c.entry);
    advisory_->MessageEditing = c.editing;
    advisories_->CheckGPSAdvisory();
    EXPECT_EQ(calls_, c.calls) << c.mode << " '" << c.entry << "'";
  }
  // The panel shows seven characters of the name, while the callback above received six, NEWCAS.
  EXPECT_EQ(statusPanel_->text().toStdString(), "Changing to new county NEWCAST");
}

TEST_F(GpsAdvisoriesTest, CountyMessagesTakeTheCountyWithoutBlanksAndDropANextCountyEqualToIt) {
  Build();
  advisory_->GridSquare = "FM29";
  std::string next = "ANDE";
  // Blanks and the line end are taken out first, giving "ANDE". That equals the next county, which
  // is then emptied through the reference; a different one such as "BIRM" is left alone.
  advisories_->UpdateCountyMessages(" AN DE\r\n", next);
  EXPECT_EQ(next, "");
  EXPECT_EQ(advisory_->CountyText, "ANDE");
  next = "BIRM";
  advisories_->UpdateCountyMessages("ANDE", next);
  EXPECT_EQ(next, "BIRM");
}

TEST_F(GpsWindowObjectsTest, CountyLineOperationAnswersTheContestMenu) {
  // The object gets the addresses of these locals. They are declared before it, so they are
  // destroyed after it.
  std::string current = "KENT", next = "SUSS";
  bool started = false;
  TCountyLineOperation line(window_.get(),
                            {.Window = window_.get(),
                             .CurrentCounty = &current,
                             .NextCounty = &next,
                             .Started = &started,
                             .UpdateCountyMessages =
                                 [this](const std::string& county, std::string& following) {
                                   calls_.push_back("messages " + county + ">" + following);
                                 },
                             .EndOperation = [this] { calls_.push_back("end"); },
                             .StartOperation = [this] { calls_.push_back("start"); },
                             .OpenDialog = [this] { calls_.push_back("open"); }});
  // Without an open contest only the end of the operation is carried out.
  for (int code : {2, 3, 5, 1, 4}) line.MultiCountyMenuResult(code);
  // Five menu codes give a single call; nothing is started, opened or sent as a message.
  EXPECT_EQ(calls_, (std::vector<std::string>{"end"}));
  calls_.clear();

  // The county is cut to 30 characters, which here leaves the blank after "STATE" at the end. The
  // next county is already empty when the messages callback runs, so its record ends in ">".
  line.MakeCountyCurrent("NEWCASTLE COUNTY OF THE STATE OF DELAWARE");
  EXPECT_EQ(current, "NEWCASTLE COUNTY OF THE STATE ");
  EXPECT_EQ(next, "");
  EXPECT_EQ(calls_, (std::vector<std::string>{"messages NEWCASTLE COUNTY OF THE STATE >"}));

  struct Case {
    const char* caption;
    bool minimizes;
  };
  // A static method decides from the caption alone, so no object is needed. Only the map caption
  // asks for the window to be minimized.
  for (const Case& c : {Case{"Send Next County Message", false}, Case{"Previous County", false},
                        Case{"Resume Multi-County Operation", false}, Case{"Build Plan Using a Google Map", true}})
    EXPECT_EQ(TCountyLineOperation::MenuItemMinimizesWindow(c.caption), c.minimizes) << c.caption;
}

}  // namespace
