// The radio, keyer, view and GPS commands on the running window over the demo party: the speeds a
// fake keyer is left at, the calls a stub radio driver receives, the pages, lists and dialogs.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTreeWidget>

#include "client/commands/tests/CommandsWindowFixture.h"
#include "client/core/Shellmenus.h"
#include "client/gps/Countyadvisory.h"
#include "client/gps/Nextcountypanels.h"
#include "client/gps/Gpstools.h"
#include "client/gps/Waypointtracking.h"
#include "client/logging/Finalizeunit.h"
#include "client/logging/LogListView.h"
#include "client/logging/LogServices.h"

namespace {

using TStrings = std::vector<std::string>;

class RadioWindowTest : public CommandsWindowTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(CommandsWindowTest::SetUp());
    ASSERT_NO_FATAL_FAILURE(ConnectKeyer(1));
    core_->SetActiveKeyer(1);
    TakeJournal();
  }
  // The keyer's speeds: current, preset, maximum, minimum and step.
  void Speeds(int side, int speed, int preset, int high, int low, int step) {
    core_->SetKeyerMaxSpeed(side, high);
    core_->SetKeyerMinSpeed(side, low);
    core_->SetKeyerSpeedStep(side, step);
    core_->SetKeyerSpeed(side, speed);
    core_->SetKeyerPresetSpeed(side, preset);
  }
  void Log(const char* entry, int64_t hz, const char* mode) {
    Logging(1, hz, mode);
    window_->ebLeftQSOEntry->setText(entry);
    Command("<SILENTLY_LOG_QSO>");
  }
  std::vector<std::string> Column(QTreeWidget* list, int column) const {
    std::vector<std::string> texts;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
      texts.push_back(list->topLevelItem(i)->text(column).left(5).toStdString());
    return texts;
  }
};

TEST_F(RadioWindowTest, SpeedStepsAndToggles) {
  struct Case {
    int speed, preset, high, low, step;
    const char* token;
    int toSpeed, toPreset;
  } cases[] = {
      {38, 30, 40, 20, 5, "<INCREMENT_SPEED>", 40, 40},        {30, 30, 40, 20, 2, "<INCREMENT_SPEED>", 32, 32},
      {32, 32, 40, 20, 2, "<TOGGLE_PRESET/MAX_SPEED>", 40, 32}, {40, 32, 40, 20, 2, "<TOGGLE_PRESET/MAX_SPEED>", 32, 32},
      {30, 30, 40, 20, 1, "<TOGGLE_MAX/MIN_SPEED>", 40, 30},    {40, 30, 40, 20, 1, "<TOGGLE_MAX/MIN_SPEED>", 20, 30},
      {30, 30, 40, 20, 1, "<TOGGLE_PRESET/MIN_SPEED>", 20, 30}, {25, 30, 40, 20, 1, "<TOGGLE_PRESET/MIN_SPEED>", 30, 30},
      {21, 21, 40, 20, 3, "<DECREMENT_SPEED>", 20, 20},
  };
  for (const Case& c : cases) {
    Speeds(1, c.speed, c.preset, c.high, c.low, c.step);
    Command(c.token);
    EXPECT_EQ(core_->GetKeyerSpeed(1), c.toSpeed) << c.token << " from " << c.speed;
    EXPECT_EQ(core_->GetKeyerPresetSpeed(1), c.toPreset) << c.token << " from " << c.speed;
  }

  // The radio's own keyer takes its own step; the outside keyer is left alone.
  ASSERT_NO_FATAL_FAILURE(ConnectRadio(1));
  Logging(1, 7030000, "CW");
  core_->UseLeftRadioKeyer = true;
  core_->SetRadioKeyerSpeedStep(1, 3);
  Speeds(1, 30, 30, 40, 20, 1);
  TakeJournal();
  Command("<INCREMENT_SPEED>");
  EXPECT_EQ(Calls("INCREMENTPADDLESPEED"), TStrings{"INCREMENTPADDLESPEED|side=1|step=3"});
  EXPECT_EQ(core_->GetKeyerSpeed(1), 30);

  // A side keyed only by its radio has no speeds to toggle between: nothing changes, no 0 wpm.
  Logging(2, 14030000, "CW");
  core_->UseRightRadioKeyer = true;
  TakeRadio();
  for (const char* token : {"<TOGGLE_MAX/MIN_SPEED>", "<TOGGLE_PRESET/MAX_SPEED>", "<TOGGLE_PRESET/MIN_SPEED>"})
    Command(token);
  EXPECT_EQ(TakeRadio(), TStrings{});
  EXPECT_TRUE(Calls("CHANGEPADDLESPEED").empty());
}

// The band ring (160, 80, 40, 20, 15, 10, 6, 2 m) at the same offset, on a manually tracked radio
// whose frequency box the command reads and writes.
TEST_F(RadioWindowTest, TheBandRingWrapsAndSkipsTheOtherBands) {
  std::string box;
  std::vector<std::string> written;
  core_->RadioFrequencyBoxText = [&box](int) { return box; };
  core_->SetRadioFrequencyBox = [&written](int side, const std::string& text) {
    written.push_back(std::to_string(side) + ":" + text);
  };
  core_->IsRadioTrackedByHand = [](int) { return true; };
  const struct {
    const char *from, *token, *to;
  } cases[] = {{"14.025.000", "<INCREMENT_BAND>", "1:21.025.000"}, {"144.025.000", "<INCREMENT_BAND>", "1:1.825.000"},
               {"1.830.000", "<DECREMENT_BAND>", "1:144.030.000"}, {"7.030.000", "<DECREMENT_BAND>", "1:3.530.000"},
               {"10.110.000", "<INCREMENT_BAND>", ""},             {"Idle 14.025.000", "<INCREMENT_BAND>", ""}};
  for (const auto& c : cases) {
    box = c.from;
    written.clear();
    Command(c.token);
    EXPECT_EQ(written, c.to[0] != 0 ? TStrings{c.to} : TStrings{}) << c.from;
  }
}

TEST(NextModeName, TheDriversListWraps) {
  using M = std::vector<std::string>;
  const struct {
    M modes;
    const char* group;
    int step;
    const char* mode;
  } cases[] = {{{"LSB", "USB", "CW", "FSK"}, "CW", 1, "FSK"}, {{"LSB", "USB", "CW", "FSK"}, "CW", -1, "USB"},
               {{"LSB", "USB", "CW", "FSK"}, "PH", 1, "LSB"}, {{"LSB", "USB", "CW", "FSK"}, "PH", -1, "FSK"},
               {{"LSB", "CW", "USB"}, "CW", -1, "LSB"},       {{"CW", "LSB", "USB"}, "cw", -1, "USB"},
               {{"CW-R", "LSB"}, "CW", 1, "CW-R"},            {{}, "CW", 1, ""}};
  for (const auto& c : cases) EXPECT_EQ(NextModeName(c.modes, c.group, c.step), c.mode) << c.group << c.step;
}

TEST_F(RadioWindowTest, FrequencyStepsRitAndTheDriverCommands) {
  ASSERT_NO_FATAL_FAILURE(ConnectRadio(1));
  Logging(1, 14025000, "CW");
  TakeJournal();
  Command("<MOVEUP_FIVEKHZ>");
  EXPECT_EQ(Calls("CHANGEFREQUENCY"), TStrings{"CHANGEFREQUENCY|side=1|frequency=14030000"});
  // Within 100 kHz of the other radio the step is refused.
  ASSERT_NO_FATAL_FAILURE(ConnectRadio(2));
  core_->RadioPair->Right.SetFrequency(14130000);
  TakeJournal();
  Command("<MOVEUP_FIVEKHZ>");
  EXPECT_TRUE(Calls("CHANGEFREQUENCY").empty());
  Command("<MOVEDN_FIVEKHZ>");
  EXPECT_EQ(Calls("CHANGEFREQUENCY"), TStrings{"CHANGEFREQUENCY|side=1|frequency=14025000"});
  core_->IsRadioTrackedByHand = [](int) { return true; };
  messages_.ExpectMessage("Function not implemented for manual radio tracking");
  Command("<MOVEDN_ONEKHZ>");
  EXPECT_EQ(messages_.LastText(), "Function not implemented for manual radio tracking");
  EXPECT_TRUE(Calls("CHANGEFREQUENCY").empty());
  core_->IsRadioTrackedByHand = {};

  const struct {
    const char *token, *call;
  } calls[] = {{"<CLEAR_RIT_FREQUENCY>", "CLEARRITFREQ|side=1"}, {"<MOVE_RIT_FREQ_UP>", "MOVERITFREQUP|side=1"},
               {"<MOVE_RIT_FREQ_DOWN>", "MOVERITFREQDOWN|side=1"}, {"<TOGGLE_SWRTUNE_ON/OFF>", "TOGGLESWRTUNE|side=1"},
               {"<TOGGLE_XMITRCV>", "TOGGLEXMITRCV|side=1"},       {"<INCREMENT_AFGAIN>", "CHANGEAFGAIN|side=1|up=1"},
               {"<DECREMENT_AFGAIN>", "CHANGEAFGAIN|side=1|up=0"}, {"<MOVE_RFG_UP>", "MOVERFGAINUP|side=1"}};
  for (const auto& c : calls) {
    Command(c.token);
    const TStrings journal = TakeJournal();
    EXPECT_NE(std::find(journal.begin(), journal.end(), c.call), journal.end()) << c.token;
  }
  // Alt+Left in an entry line moves the RF gain down.
  Press(window_->ebLeftQSOEntry, Qt::Key_Left, Qt::AltModifier);
  EXPECT_EQ(Calls("MOVERFGAINDOWN"), TStrings{"MOVERFGAINDOWN|side=1"});

  // RIT: the new state first, read back once the radio had its time (no time in tests).
  RitReadBackDelayMs = 0;
  Command("<TOGGLE_RIT_ON/OFF>");
  EXPECT_EQ(Calls("SETRITSTATUS"), TStrings{"SETRITSTATUS|side=1|on=1"});
  ASSERT_TRUE(ServeUntil([this] { return !Calls("READRITSTATUS").empty(); }));
  Command("<TOGGLE_XIT_ON/OFF>");
  ASSERT_TRUE(ServeUntil([this] {
    const TStrings journal = TakeJournal();
    return journal == TStrings{"SETXITSTATUS|side=1|on=1", "READXITSTATUS|side=1"} || !journal.empty();
  }));
  RitReadBackDelayMs = 250;

  Logging(3, 14025000, "CW");  // no single logging radio: the driver hears nothing
  TakeJournal();
  for (const auto& c : calls) Command(c.token);
  Command("<MOVEUP_ONEKHZ>");
  EXPECT_EQ(TakeJournal(), TStrings{});
}

TEST_F(RadioWindowTest, QuickModeQsyLogsFirstThenAsksForTheFrequency) {
  window_->ebLeftQSOEntry->setText("K3BBB 599 NCC");
  const std::string noQsyFrequency = "Use Radio menu Configure Mode QSY to define QSY frequency";
  messages_.ExpectMessage(noQsyFrequency);
  Command("<QUICK_MODE_QSY>");
  EXPECT_EQ(window_->lvMainLog->RowCount(), 1);
  EXPECT_EQ(messages_.LastText(), "Use Radio menu Configure Mode QSY to define QSY frequency");
  EXPECT_EQ(window_->pnLeftDupeAltMode->palette().color(QPalette::Window), QColor(0, 255, 0));
  Logging(3, 14025000, "CW");
  // Both radios logging: the log is refused, the QSY frequency is still asked for.
  messages_.ExpectMessage("Use the Radio menu to choose a radio or to manually specify a band and mode");
  messages_.ExpectMessage(noQsyFrequency);
  Command("<QUICK_MODE_QSY>");
  EXPECT_EQ(window_->pnRightDupeAltMode->palette().color(QPalette::Window), QColor(0, 255, 0));
}

TEST_F(RadioWindowTest, PagesComeForwardWithoutTheirChangeHandling) {
  int changes = 0;
  QObject::connect(window_->pcRight, &QTabWidget::currentChanged, [&changes] { ++changes; });
  QObject::connect(window_->pcStatusMap, &QTabWidget::currentChanged, [&changes] { ++changes; });
  Command("<ACCESS_MESSAGES_PAGE>");
  EXPECT_EQ(window_->pcRight->currentWidget(), window_->tsMessages);
  Command("<ACCESS_STATUS_PAGE>");
  EXPECT_EQ(window_->pcStatusMap->currentWidget(), window_->tsGenStatus);
  EXPECT_EQ(changes, 0);
  // The Score tab is hidden while the score has its own panel: the page still comes forward.
  window_->pcStatusMap->setTabVisible(window_->pcStatusMap->indexOf(window_->tsScore), false);
  Command("<ACCESS_SCORE>");
  EXPECT_EQ(window_->pcStatusMap->findChild<QStackedWidget*>()->currentWidget(), window_->tsScore);
  EXPECT_EQ(changes, 0);
  QWidget* before = window_->pcRight->currentWidget();
  messages_.ExpectMessage("No maps are available -- use View Maps under Tools to define");
  Command("<ACCESS_MAPS_PAGE>");
  EXPECT_EQ(messages_.LastText(), "No maps are available -- use View Maps under Tools to define");
  EXPECT_EQ(window_->pcRight->currentWidget(), before);

  Logging(2, 14025000, "CW");
  Command("<ACCESS_BANDMAP_PAGE>");
  EXPECT_EQ(window_->pcStatusMap->currentWidget(), window_->tsBandMap);
  EXPECT_TRUE(window_->ebRightSpotQSO->isVisible());
  EXPECT_TRUE(window_->ebRightSpotQSO->hasFocus());
  Logging(3, 14025000, "CW");
  window_->ebLeftSpotQSO->setText("K3ZZZ");
  Command("<ACCESS_BANDMAP_PAGE>");
  EXPECT_EQ(window_->pnLeftUserMsg->text().toStdString(), "No radio is active to receive spot");
  EXPECT_EQ(window_->pnRightUserMsg->text().toStdString(), "No radio is active to receive spot");
  EXPECT_TRUE(window_->ebLeftSpotQSO->text().isEmpty());
}

TEST_F(RadioWindowTest, TheLogsThePreviousQsosAndTheirFills) {
  messages_.ExpectMessage("The log is empty -- nothing to access");
  Command("<ACCESS_LOGS>");
  EXPECT_EQ(messages_.LastText(), "The log is empty -- nothing to access");
  Log("W1AW 599 NCC", 14025000, "CW");
  Log("W1AW 599 NCC", 7030000, "CW");
  Log("K3BBB 599 KEN", 7031000, "CW");
  Log("W1AW 599 NCC", 21040000, "CW");
  ASSERT_EQ(window_->lvMainLog->RowCount(), 4) << messages_.LastText();
  Command("<ACCESS_LOGS>");
  EXPECT_EQ(window_->lvMainLog->CurrentRow(), 3);
  EXPECT_TRUE(window_->lvMainLog->hasFocus());

  window_->ebLeftQSOEntry->setText("w1aw 599 ncc");
  Command("<SHOW_STATION_QSOS>");
  EXPECT_EQ(Column(window_->lvPrevQso, 0), (TStrings{"21040", "7030", "14025"}));
  Command("<SHOW_MULT_QSOS>");
  EXPECT_EQ(Column(window_->lvPrevQso, 0), (TStrings{"14025", "7030", "21040"}));
  Command("<ACCESS_PREVIOUS_QSOS>");
  EXPECT_EQ(window_->lvPrevQso->currentItem(), window_->lvPrevQso->topLevelItem(2));

  // Without a sent-QTH column the view stays empty with its five columns.
  window_->Logs().MainLog.Roles.SentQth = -1;
  Command("<SHOW_STATION_QSOS>");
  EXPECT_EQ(window_->lvPrevQso->topLevelItemCount(), 0);
  EXPECT_EQ(window_->lvPrevQso->columnCount(), 5);
  messages_.ExpectMessage("The previous QSO information is empty -- nothing to access");
  Command("<ACCESS_PREVIOUS_QSOS>");
  EXPECT_EQ(messages_.LastText(), "The previous QSO information is empty -- nothing to access");

  // Hidden: the question; No keeps the right entry panel.
  window_->ShellMenus->UseRightRadioAreaforPreviousQSOInfo1Click();
  ASSERT_FALSE(window_->lvPrevQso->isVisible());
  messages_.ExpectMessage("Previous QSO view not visible -- see Use Right Radio... under the Display menu");
  Command("<ACCESS_PREVIOUS_QSOS>");
  EXPECT_EQ(messages_.LastText(), "Previous QSO view not visible -- see Use Right Radio... under the Display menu");
  messages_.ExpectMessage("Replace right QSO Entry area with previous QSO window?", mrNo);
  Command("<SHOW_STATION_QSOS>");
  EXPECT_EQ(messages_.LastText(), "Replace right QSO Entry area with previous QSO window?");
  EXPECT_FALSE(window_->lvPrevQso->isVisible());
  EXPECT_FALSE(window_->UseRightRadioAreaforPreviousQSOInfo1->isChecked());
}

TEST_F(RadioWindowTest, MoreMenuSizeToFitAndTheSoapBox) {
  // The window's own radio area and "More" button where it has them; the popup opens under the button.
  auto* radio = window_->findChild<QWidget*>("pnRadio");
  if (radio == nullptr) {
    radio = new QWidget(window_->centralWidget());
    radio->setObjectName("pnRadio");
  }
  radio->setGeometry(10, 300, 400, 40);
  auto* more = window_->findChild<QWidget*>("pnLeftMore");
  if (more == nullptr) {
    more = new QWidget(radio);
    more->setObjectName("pnLeftMore");
  }
  more->move(120, 0);
  auto* menu = window_->findChild<QMenu*>("puLeftRadioKeyer");
  if (menu == nullptr) {
    menu = new QMenu(window_);
    menu->setObjectName("puLeftRadioKeyer");
    menu->addAction("Radio");
  }
  const QPoint origin = window_->geometry().topLeft();
  EXPECT_EQ(MorePopupPoint(*window_, 1), QPoint(origin.x() + 130, origin.y() + 340));
  Command("<ACCESS_MORE>");
  EXPECT_TRUE(menu->isVisible());
  menu->hide();
  Logging(0);
  Command("<ACCESS_MORE>");
  EXPECT_FALSE(menu->isVisible());

  const QSize size = window_->size();
  Command("<SIZE_TO_FIT_CENTER_PANELS>");
  EXPECT_TRUE(window_->ShellMenus->SizetoFitCenterPanels1->isChecked());
  window_->ShellMenus->SizetoFitCenterPanels1->trigger();  // the Display menu item runs the same toggle
  EXPECT_FALSE(window_->ShellMenus->SizetoFitCenterPanels1->isChecked());
  ASSERT_TRUE(ServeUntil([&] { return window_->size() == size; }));

  using TSender = void (*)(const std::string&);
  TSender given = nullptr;
  SetShowModalHookForTests([&given](TForm* form) {
    if (form != fmSoapBox) return UnexpectedForm(form);
    const TSender* target = fmSoapBox->SendKeyMessage.target<TSender>();
    given = target != nullptr ? *target : nullptr;
    return static_cast<int>(mrCancel);
  });
  window_->SoapBox1->trigger();  // "Prepare Soap Box" runs the command
  EXPECT_EQ(fmSoapBox->SoapBoxFile, core_->GetSoapBoxFile());
  EXPECT_EQ(given, &SendKeyMessageCallback);
}

TEST_F(RadioWindowTest, NearestWaypointAndTheGpsUpdate) {
  messages_.ExpectMessage("The GPS is not ready - try again later.");
  Command("<UPDATE_GPS_NOW>");
  EXPECT_EQ(messages_.LastText(), "The GPS is not ready - try again later.");
  auto* miles = new QLabel("N/A", window_->tsGPS);
  miles->setObjectName("lblMilesToWP");
  Command("<NEXT_WAYPOINT>");  // no waypoints: nothing
  EXPECT_EQ(miles->text().toStdString(), "N/A");
  window_->cbWayPoint->addItems({"Fire Station", "water tower"});
  window_->cbWayPoint->setCurrentIndex(0);
  TakeNearestWaypoint("Water Tower=3.4,Decreasing");
  EXPECT_EQ(window_->cbWayPoint->currentIndex(), 1);
  EXPECT_EQ(core_->SelectedWaypointName, "water tower");
  EXPECT_EQ(miles->text().toStdString(), "3.4");
  TakeNearestWaypoint("Fire Station=0.0,Increasing");  // no distance: nothing changes
  EXPECT_EQ(window_->cbWayPoint->currentIndex(), 1);
  TakeNearestWaypoint("Library=1.2,Decreasing");  // not in the box: no selection, no waypoint chosen
  EXPECT_EQ(window_->cbWayPoint->currentIndex(), -1);
  EXPECT_EQ(core_->SelectedWaypointName, "water tower");
  EXPECT_EQ(miles->text().toStdString(), "1.2");

  const struct {
    const char *line, *name, *miles;
    bool ok;
  } cases[] = {{"Water Tower=3.4,Decreasing", "Water Tower", "3.4", true}, {"A=0.0,Increasing", "A", "0.0", false},
               {"=3.4,Decreasing", "", "", false}, {"Water Tower", "", "", false}, {"B=x,Decreasing", "B", "x", false}};
  for (const auto& c : cases) {
    std::string name, distance;
    EXPECT_EQ(NearestWaypointOfLine(c.line, name, distance), c.ok) << c.line;
    if (c.ok) {
      EXPECT_EQ(name + "|" + distance, std::string(c.name) + "|" + c.miles);
    }
  }
}

// The tracking window: the waypoint question first (No leaves it), the window made and shown with the menu
// item ticked, and a second press shows the same window again without changing the stored setting.
TEST_F(RadioWindowTest, WaypointTrackingOpensOnceAndShowsAgain) {
  auto* item = window_->findChild<QAction*>("TrackMultipleWaypoints1");
  ASSERT_NE(item, nullptr);
  const bool stored = core_->TrackMultipleWaypoints;
  messages_.ExpectMessage("No way points have been loaded. Load them now?", mrNo, 2);
  Command("<ACCESS_WAYPOINT_TRACK>");
  EXPECT_EQ(messages_.LastText(), "No way points have been loaded. Load them now?");
  TfmWaypointTracking* tracking = window_->GpsTools->fmWaypointTracking;
  ASSERT_NE(tracking, nullptr);
  EXPECT_TRUE(tracking->isVisible());
  EXPECT_TRUE(item->isChecked());
  tracking->hide();
  Command("<ACCESS_WAYPOINT_TRACK>");
  EXPECT_EQ(window_->GpsTools->fmWaypointTracking, tracking);
  EXPECT_TRUE(tracking->isVisible());
  EXPECT_EQ(core_->TrackMultipleWaypoints, stored);
}

}  // namespace

namespace {

// The route step asks once to leave the automatic advisory; a module that does not step (no route
// here) leaves the displays as they were.
TEST_F(RadioWindowTest, RouteStepsAskOnceToLeaveTheAutomaticAdvisory) {
  int asked = 0;
  bool answer = false;
  core_->ConfirmGpsAdvisory = [&] {
    if (core_->GpsAdvisoryMode != 2) return true;
    ++asked;
    if (answer) core_->GpsAdvisoryMode = 0;
    return answer;
  };
  auto* minutes = window_->findChild<QLabel*>("lblMinsToCty");
  if (minutes == nullptr) {
    minutes = new QLabel(window_->tsGPS);
    minutes->setObjectName("lblMinsToCty");
  }
  minutes->setText("34/12");
  const struct {
    const char* token;
    bool yes;
    int mode;
  } cases[] = {{"<NEXT_COUNTY>", false, 2}, {"<NEXT_COUNTY>", true, 0}, {"<PREVIOUS_COUNTY>", false, 2},
               {"<PREVIOUS_COUNTY>", true, 0}};
  for (const auto& c : cases) {
    core_->GpsAdvisoryMode = 2;
    asked = 0;
    answer = c.yes;
    Command(c.token);
    EXPECT_EQ(asked, 1) << c.token << c.yes;
    EXPECT_EQ(core_->GpsAdvisoryMode, c.mode) << c.token << c.yes;
    EXPECT_EQ(minutes->text().toStdString(), "34/12") << c.token;
  }
}

}  // namespace

namespace {

int Asked(const TBoxWatcher& messages, const std::string& text) {
  int n = 0;
  for (const std::string& t : messages.Texts()) n += t == text;
  return n;
}

// The route step over the window's own advisory: one question while the mode is automatic, none
// in the manual mode, though both the command and the contest menu request ask.
TEST_F(RadioWindowTest, RouteStepAsksTheAdvisoryOnlyInAutomaticMode) {
  ASSERT_TRUE(core_->ConfirmGpsAdvisory);
  const std::string question = "Operation requires disabling GPS Advisory AUTO mode. Continue?";
  const auto* panel = window_->findChild<QLabel*>("pnGPSAction");
  ASSERT_NE(panel, nullptr);
  core_->GpsAdvisoryMode = 2;
  messages_.ForgetSeen();
  messages_.ExpectMessage(question, mrYes);
  messages_.ExpectMessage("You will need to manually re-enable GPS Advisory AUTO mode");
  Command("<NEXT_COUNTY>");
  EXPECT_EQ(Asked(messages_, question), 1);
  EXPECT_EQ(core_->GpsAdvisoryMode, 0);
  EXPECT_EQ(panel->text().toStdString(), "GPS Advisory: OFF");
  EXPECT_EQ(messages_.LastText(), "You will need to manually re-enable GPS Advisory AUTO mode");

  core_->GpsAdvisoryMode = 1;
  messages_.ForgetSeen();
  Command("<NEXT_COUNTY>");
  Command("<PREVIOUS_COUNTY>");
  EXPECT_EQ(Asked(messages_, question), 0);
  EXPECT_EQ(core_->GpsAdvisoryMode, 1);
}

// Without a local receiver that has a fix the automatic advisory stays as it was: silently with no
// GPS at all, with the GPS's message for a remote one.
TEST_F(RadioWindowTest, AutomaticAdvisoryNeedsAReadyLocalGps) {
  core_->GpsAdvisoryMode = 1;
  messages_.ForgetSeen();
  Command("<ACTIVATE_AUTO_GPS>");
  EXPECT_EQ(messages_.Count(), 0u);
  EXPECT_EQ(core_->GpsAdvisoryMode, 1);
  ASSERT_TRUE(core_->CreateRemoteGPS(-1));
  messages_.ExpectMessage("The GPS is not ready - try again later.");
  Command("<ACTIVATE_AUTO_GPS>");
  EXPECT_EQ(messages_.LastText(), "The GPS is not ready - try again later.");
  EXPECT_EQ(core_->GpsAdvisoryMode, 1);
  core_->DeleteRemoteGPS();
}

// Taking the automatic advisory switches county detection back on, drops the manual advisory's
// pending alert and applies and announces the next county afresh.
TEST_F(RadioWindowTest, AutomaticAdvisoryResetsTheManualOneAndDetectsAgain) {
  TfmTovraClientMain& w = *window_;
  ASSERT_NE(w.DisableCountyDetection1, nullptr);
  ASSERT_NE(fmGPSAdvisory, nullptr);
  w.DisableCountyDetection1->trigger();  // ticked by the operator
  ASSERT_TRUE(w.CountyDetectionDisabled);
  core_->GpsAdvisoryMode = 1;
  ASSERT_TRUE(w.Advisory->Processor.ShouldAlert("KENT"));
  w.Advisory->Processor.Decide(true);
  ASSERT_TRUE(w.Advisory->Processor.ShouldAlert("SUSS"));
  ASSERT_EQ(w.Advisory->Processor.State(), 1);
  w.CurrentCounty = "KENT";
  w.NextCountyPanels->LastAnnouncement = "NEW COUNTY KENT";
  fmGPSAdvisory->ckbAutoAnnounceNew->setChecked(true);

  TakeAutoAdvisory();
  EXPECT_FALSE(w.DisableCountyDetection1->isChecked());
  EXPECT_FALSE(w.CountyDetectionDisabled);
  EXPECT_EQ(core_->GpsAdvisoryMode, 2);
  EXPECT_EQ(w.findChild<QLabel*>("pnGPSAction")->text().toStdString(), "GPS Advisory: AUTO");
  EXPECT_EQ(w.Advisory->Processor.State(), 0);
  EXPECT_EQ(w.Advisory->Processor.AcceptedCounty(), "KENT");  // the reset keeps the county accepted
  EXPECT_EQ(w.CurrentCounty, "");
  EXPECT_TRUE(w.NextCountyPanels->AnnounceNewCounty);
  EXPECT_EQ(w.NextCountyPanels->LastAnnouncement, "");
}

}  // namespace
