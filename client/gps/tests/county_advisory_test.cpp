// County change advisories, the county symbols of the message rows, the county dialogs and the bonus
// window: the plain parts as tables on the injected clock, the window's members offscreen.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QKeyEvent>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

#include <filesystem>
#include <functional>
#include <memory>

#include "client/core/Standingforms.h"
#include "client/core/tests/mainwindow_fixture.h"
#include "client/gps/Countyadvisory.h"
#include "client/gps/Countyforms.h"
#include "client/gps/Gpsadvisories.h"
#include "client/keyer/Messageengine.h"
#include "client/gps/Gpsdatapage.h"
#include "client/keyer/Editmsg.h"
#include "client/keyer/Messagepanels.h"
#include "platform/core/DateTime.h"
#include "client/keyer/Keyerlib.h"

namespace {

const testing::Environment* const g_environment = testing::AddGlobalTestEnvironment(new TQtEnvironment);

std::string Picture(const char* name) { return std::string(TOVRA_TEST_OUTPUT_DIR) + "/" + name; }

// ---- the manual advisory on the injected clock

TEST(ManAdvisoryProcessor, AlertsAcceptsAndRealertsAfterADecline) {
  TDateTime now = EncodeDate(2024, 6, 15) + EncodeTime(12, 0, 0, 0);
  SetTestClock([&] { return now; }, 0);
  TManAdvisoryProcessor p("1");
  p.SetInterval("5");
  struct TStep {
    double minutes;       // the clock moves on first
    const char* county;   // the county the GPS marks "IN"; "" decides instead
    int decide;           // with "": 1 accept, 0 decline
    bool alert;
  };
  const TStep steps[] = {
      {0, "ANDE", -1, true},     // the first county: nothing accepted yet
      {0, "ANDE", -1, false},    // an advisory is on screen
      {0, "", 1, false},         // accepted
      {1, "ANDE", -1, false},    // the accepted county
      {0, "BIRM", -1, true},     // a new one
      {0, "", 0, false},         // declined
      {4, "BIRM", -1, false},    // within five minutes
      {1.5, "ANDE", -1, true},   // later: again, even for the accepted county
      {0, "", 0, false},
      {0.5, "BIRM", -1, false},
  };
  for (const TStep& s : steps) {
    now = now.Val + s.minutes / 1440.0;
    SCOPED_TRACE(s.county);
    if (*s.county == 0) {
      p.Decide(s.decide == 1);
      continue;
    }
    EXPECT_EQ(p.ShouldAlert(s.county), s.alert);
  }
  EXPECT_EQ(p.AcceptedCounty(), "ANDE");
  p.Reset();
  EXPECT_TRUE(p.ShouldAlert("BIRM"));
  ResetClock();
}

// ---- county symbols of the message rows

TEST(CountyMessages, EveryRowResolvedFromItsTemplate) {
  TMessageTemplates templates;
  for (const char* line : {"MSG=CQ,F1,CQ # # TEST", "MSG=NEXT,F2,QRV ! NEXT", "MSG=BOTH,F3,# THEN ! THEN !",
                           "MSG=Tovra,F4,DE #", "MSG=GRID,F5,GRID $", "MSG=PLAIN,F6,TU"})
    templates.emplace_back(line);
  struct TCase {
    const char* title;
    TCountyMessageValues values;
    std::vector<std::string> rows;  // CQ, NEXT, BOTH, Tovra, GRID, PLAIN
  };
  const TCase cases[] = {
      {"abbreviations", {"ANDE", "ANDERSON", "BIRM", "EM12AB", ","},
       {"CQ ANDE ANDE TEST", "QRV BIRM NEXT", "ANDE THEN BIRM THEN !", "DE ANDE", "GRID EM12", "TU"}},
      {"next county equal to the current one", {"ANDE", "ANDERSON", "", "", ","},
       {"CQ ANDE ANDE TEST", "QRV  NEXT", "ANDE THEN  THEN !", "DE ANDE", "GRID ", "TU"}},
      {"full names", {"ANDE", "ANDERSON", "BIRM", "", ",", true},
       {"CQ ANDERS,ON ANDERS,ON TEST", "QRV BIRM NEXT", "ANDERS,ON THEN BIRM THEN !", "DE ANDERSON", "GRID ", "TU"}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.title);
    TMessagePanel panel;
    for (const char* name : {"CQ", "NEXT", "BOTH", "Tovra", "GRID", "PLAIN"}) panel.Messages.push_back({name, "", "old"});
    ResolveCountyMessages(panel, templates, c.values);
    for (size_t i = 0; i < c.rows.size(); ++i) {
      EXPECT_EQ(panel.Messages[i].Text, i == 5 ? "old" : c.rows[i]) << panel.Messages[i].Name;
      EXPECT_EQ(panel.Messages[i].Colour == TMessageColour::Aqua, i != 5);
    }
  }
  EXPECT_EQ(FormFullCountyText("KENT", ","), "KE,NT");
  EXPECT_EQ(FormFullCountyText("K", "/"), "/K");
}

TEST(CountyMessages, GridFieldFillsTheGridSymbolOfShownRows) {
  struct TCase {
    const char* grid;
    bool applied;
    std::vector<std::string> rows;  // "CQ $ TEST", "$ DE $", "TU"
    std::string logged;             // what the GPS logs were given ("" for nothing)
  };
  const TCase cases[] = {
      {"EM12ab", true, {"CQ EM12 TEST", "EM12 DE EM12", "TU"}, "EM12"},
      {"FM2", true, {"CQ FM2 TEST", "FM2 DE FM2", "TU"}, "FM2"},
      {"EM$2", false, {"CQ $ TEST", "$ DE $", "TU"}, ""},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.grid);
    TMessagePanel panel;
    panel.Messages = {{"CQ", "F1", "CQ $ TEST"}, {"SP", "F2", "$ DE $"}, {"TU", "F3", "TU"}};
    std::string logged;
    EXPECT_EQ(ApplyGridSquareToRows(panel, c.grid, [&logged](const std::string& g) { logged = g; }), c.applied);
    for (size_t i = 0; i < c.rows.size(); ++i) {
      EXPECT_EQ(panel.Messages[i].Text, c.rows[i]);
      EXPECT_EQ(panel.Messages[i].Colour == TMessageColour::Aqua, c.applied && i < 2);
    }
    EXPECT_EQ(logged, c.logged);
  }
}

// ---- the bonus lines

TEST(BonusLines, NeedAndAvailableLinesAreStillToBeHad) {
  TStringList lines;
  for (const char* l : {"Power multiplier x2", "Needs 3 more counties", "Available: 100 for the bridge",
                        "Bonus points available later", "needs lower case", "Need 1"})
    lines.Add(l);
  std::vector<std::string> included, available;
  SplitBonusLines(lines, included, available);
  EXPECT_EQ(included, (std::vector<std::string>{"Power multiplier x2", "Bonus points available later", "needs lower case"}));
  EXPECT_EQ(available, (std::vector<std::string>{"Needs 3 more counties", "Available: 100 for the bridge", "Need 1"}));
}

// ---- the window

class CountyAdvisoryWindowTest : public CoreInstallationTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(CoreInstallationTest::SetUp());
    now_ = EncodeDate(2024, 6, 15) + EncodeTime(12, 0, 0, 0);
    SetTestClock([this] { return now_; }, 0);
    window_ = std::make_unique<TfmTovraClientMain>();
    SetMainWindow(window_.get());
    CreateStandingForms();
  }
  void TearDown() override {
    FreeStandingForms();
    window_.reset();
    SetMainWindow(nullptr);
    ResetClock();
    CoreInstallationTest::TearDown();
  }
  // The GPS box's county table with the county marked "IN".
  void MarkIn(const std::string& county) {
    QTableWidget* grid = window_->sgYouAreIn;
    grid->setRowCount(2);
    grid->setColumnCount(2);
    grid->setItem(1, 0, new QTableWidgetItem(QString::fromStdString(county)));
    grid->setItem(1, 1, new QTableWidgetItem("IN"));
  }
  std::string Panel() const { return window_->findChild<QLabel*>("pnGPSAction")->text().toStdString(); }
  std::unique_ptr<TfmTovraClientMain> window_;
  TDateTime now_;
};

TEST_F(CountyAdvisoryWindowTest, ManualAdvisoryAsksAndTheAnswerDecides) {
  core_->GpsAdvisoryMode = 1;
  window_->CurrentCounty = "#";
  MarkIn("ANDE");
  const std::string advisory = "Advisory: New county (ANDE) detected. Accept new ";
  messages_.ExpectMessage(advisory, mrNo);
  window_->CheckGPSAdvisory();
  ASSERT_EQ(messages_.Count(), 1u);
  EXPECT_EQ(messages_.LastText(), "Advisory: New county (ANDE) detected. Accept new ");
  EXPECT_EQ(messages_.Captions().back(), "New county detected");
  EXPECT_EQ(window_->CurrentCounty, "#");
  window_->CheckGPSAdvisory();  // declined a moment ago
  EXPECT_EQ(messages_.Count(), 1u);
  now_ = now_.Val + 2 / 1440.0;  // past the one-minute re-alert
  messages_.ExpectMessage(advisory, mrYes);
  window_->CheckGPSAdvisory();
  EXPECT_EQ(messages_.Count(), 2u);
  EXPECT_EQ(window_->CurrentCounty, "ANDE");
  EXPECT_EQ(window_->StatusPanelText(2).toStdString(), "New county advisory ANDE");
}

TEST_F(CountyAdvisoryWindowTest, AutomaticModeWaitsForAnEmptyEntry) {
  core_->GpsAdvisoryMode = 2;
  window_->CurrentCounty = "BIRM";
  MarkIn("ANDE");
  window_->ebLeftQSOEntry->setText("W1AW 5");
  window_->CheckGPSAdvisory();
  EXPECT_EQ(window_->CurrentCounty, "BIRM");
  window_->ebLeftQSOEntry->setText("  ");
  window_->CheckGPSAdvisory();
  EXPECT_EQ(window_->CurrentCounty, "ANDE");
  EXPECT_TRUE(messages_.Texts().empty());
  core_->GpsAdvisoryMode = 0;
  MarkIn("CAMD");
  window_->CheckGPSAdvisory();
  EXPECT_EQ(window_->CurrentCounty, "ANDE");
}

TEST_F(CountyAdvisoryWindowTest, AutomaticChangeStopsARunningAutoCqOnlyOnARealChange) {
  std::filesystem::create_directories(Path("Devices"));
  std::filesystem::copy_file(std::string(TOVRA_DOUBLES_DIR) + "/FakeKeyer.so", Path("Devices/KeyerA.so"));
  PointStubFilesAt(Path(""));
  ASSERT_TRUE(core_->ConnectKeyer(1, "KeyerA", -1, "COM1", "PRND"));
  // The core's stop asks first whether a CQ runs: each question is one stop of the auto-CQ.
  int stops = 0;
  core_->KeyerHooks.IsCQRunning = [&stops] {
    ++stops;
    return true;
  };
  core_->GpsAdvisoryMode = 2;
  window_->CurrentCounty = "ANDE";
  MarkIn("BIRM");
  window_->CheckGPSAdvisory();  // the keyer's auto-CQ is off
  EXPECT_EQ(stops, 0);
  core_->SetKeyerAutoCQ(1, true);
  window_->CheckGPSAdvisory();  // the same county again
  EXPECT_EQ(stops, 0);
  MarkIn("CAMD");
  window_->CheckGPSAdvisory();
  EXPECT_EQ(stops, 1);
  EXPECT_EQ(window_->CurrentCounty, "CAMD");
  core_->DisconnectKeyer(1);
  StopStubFiles();
}

TEST_F(CountyAdvisoryWindowTest, RestoredManualModeSurvivesTheFirstFix) {
  core_->GpsAdvisoryMode = 1;  // as the GPS restart file left it
  window_->GpsAdvisories->ApplyGPSAdvisorySettings();
  EXPECT_EQ(core_->GpsAdvisoryMode, 1);
  EXPECT_EQ(Panel(), "GPS Advisory: MAN");
  // The dialog applied with "change automatically": automatic, the current county forgotten.
  window_->CurrentCounty = "ANDE";
  SetShowModalHookForTests([](TForm* form) {
    auto* d = dynamic_cast<TfmGPSAdvisory*>(form);
    if (d == nullptr) return UnexpectedForm(form);
    EXPECT_TRUE(d->rbAdvisoryOptionalChange->isChecked());
    d->rbAdvisoryAuto->click();
    EXPECT_FALSE(d->ckbOnDecline->isEnabled());
    d->grab().save(QString::fromStdString(Picture("TfmGPSAdvisory.png")));
    d->bnApply->click();
    return d->ModalResult();
  });
  window_->WizardActions.ShowGPSAdvisoryDialog(false);
  EXPECT_EQ(core_->GpsAdvisoryMode, 2);
  EXPECT_EQ(Panel(), "GPS Advisory: AUTO");
  EXPECT_EQ(window_->CurrentCounty, "");
  EXPECT_TRUE(window_->WizardActions.IsGpsAdvisoryAuto());
  EXPECT_EQ(fmGPSAdvisory->windowTitle().toStdString(), "Setting up GPS Advisory for County Change");
}

TEST_F(CountyAdvisoryWindowTest, LeavingAutomaticModeAsksFirst) {
  core_->GpsAdvisoryMode = 2;
  const std::string question = "Operation requires disabling GPS Advisory AUTO mode. Continue?";
  messages_.ExpectMessage(question, mrNo);
  EXPECT_FALSE(core_->ConfirmGpsAdvisory());
  EXPECT_EQ(core_->GpsAdvisoryMode, 2);
  messages_.ExpectMessage(question, mrYes);
  messages_.ExpectMessage("You will need to manually re-enable GPS Advisory AUTO mode");
  EXPECT_TRUE(core_->ConfirmGpsAdvisory());
  EXPECT_EQ(core_->GpsAdvisoryMode, 0);
  EXPECT_EQ(messages_.LastText(), "You will need to manually re-enable GPS Advisory AUTO mode");
  EXPECT_EQ(messages_.Texts()[0], "Operation requires disabling GPS Advisory AUTO mode. Continue?");
  EXPECT_TRUE(core_->ConfirmGpsAdvisory());  // off: nothing to ask
  messages_.ExpectMessage("Please first connect a GPS or turn on Remote GPS");
  window_->WizardActions.ActivateAutoGPSAdvisory();
  EXPECT_EQ(messages_.LastText(), "Please first connect a GPS or turn on Remote GPS");
}

TEST_F(CountyAdvisoryWindowTest, CountySymbolWarningAnswersReachTheCaller) {
  int shown = 0;
  for (const auto& [button, answer] : std::vector<std::pair<const char*, int>>{
           {"bnGPSAuto", 3}, {"bnApplyCrossings", 2}, {"bnApplyRoute", 1}, {"bnChangeInOut", 4}, {"bnLater", 0}}) {
    SetShowModalHookForTests([&, button = button](TForm* form) {
      auto* d = dynamic_cast<TfmWarnMsg*>(form);
      if (d == nullptr) return UnexpectedForm(form);
      EXPECT_EQ(d->Label1->text().toStdString(), "You are currently declared as Inside");
      if (shown++ == 0) d->grab().save(QString::fromStdString(Picture("TfmWarnMsg.png")));
      d->findChild<QPushButton*>(button)->click();
      return d->ModalResult();
    });
    // "Apply GPS Auto" without a GPS says what it needs.
    if (std::string(button) == "bnGPSAuto") messages_.ExpectMessage("Please first connect a GPS or turn on Remote GPS");
    EXPECT_EQ(window_->WizardActions.WarnCountySymbol("You are currently declared as Inside"), answer) << button;
  }
  // Escape answers "later".
  SetShowModalHookForTests([](TForm* form) {
    return dynamic_cast<TfmWarnMsg*>(form) != nullptr ? static_cast<int>(mrCancel) : UnexpectedForm(form);
  });
  EXPECT_EQ(window_->WizardActions.WarnCountySymbol("x"), 0);
  // The Enter key's warning: after "Apply GPS Auto" it waits for a county change.
  int asked = 0;
  SetShowModalHookForTests([&](TForm* form) {
    auto* d = dynamic_cast<TfmWarnMsg*>(form);
    if (d == nullptr) return UnexpectedForm(form);
    ++asked;
    d->bnGPSAuto->click();
    return d->ModalResult();
  });
  window_->ebLeftQSOEntry->setText("W1AW");
  messages_.ExpectMessage("Please first connect a GPS or turn on Remote GPS");
  window_->EntryWork.WarnCountySymbols();
  EXPECT_EQ(window_->ebLeftQSOEntry->text().toStdString(), "");
  EXPECT_EQ(messages_.LastText(), "Please first connect a GPS or turn on Remote GPS");
  window_->EntryWork.WarnCountySymbols();
  EXPECT_EQ(asked, 1);
  window_->WizardActions.ChangeCounty("ANDE");
  window_->EntryWork.WarnCountySymbols();
  EXPECT_EQ(asked, 2);
}

TEST_F(CountyAdvisoryWindowTest, DirectCountyEntryOffersItsListsAndSwitchesTheAdvisoryOff) {
  core_->GpsAdvisoryMode = 2;
  window_->Advisory->ListInState = [](TStringList& list) {
    for (const char* c : {"SUSSEX", "KENT", "NEW CASTLE", "KENT"}) list.Add(c);
  };
  window_->Advisory->ListOnRoute = [](TStringList& list) {
    for (const char* c : {"NEW CASTLE", "KENT", "SUSSEX"}) list.Add(c);
  };
  std::vector<std::vector<std::string>> offered;
  bool noteShown = false;
  SetShowModalHookForTests([&](TForm* form) {
    auto* d = dynamic_cast<TfmCountyChange*>(form);
    if (d == nullptr) return UnexpectedForm(form);
    noteShown = d->ebGPSNote->isVisibleTo(d);
    for (int id : {0, 1, 2}) {
      d->rgCtysToShow->button(id)->click();
      std::vector<std::string> items;
      for (int i = 0; i < d->cbCounty->count(); ++i) items.push_back(d->cbCounty->itemText(i).toStdString());
      offered.push_back(items);
    }
    d->rgCtysToShow->button(1)->click();
    d->cbCounty->setCurrentIndex(1);
    d->grab().save(QString::fromStdString(Picture("TfmCountyChange.png")));
    d->bnApply->click();
    return d->ModalResult();
  });
  window_->EntryWork.PrepareCountyChange();
  ASSERT_EQ(offered.size(), 3u);
  EXPECT_EQ(offered[0], (std::vector<std::string>{"KENT", "NEW CASTLE", "SUSSEX"}));
  EXPECT_EQ(offered[1], (std::vector<std::string>{"NEW CASTLE", "KENT", "SUSSEX"}));
  EXPECT_EQ(offered[2], offered[0]);  // without a GPS the vicinity is the state
  EXPECT_TRUE(noteShown);
  EXPECT_EQ(core_->GpsAdvisoryMode, 0);
  EXPECT_EQ(Panel(), "GPS Advisory: OFF");
}

TEST_F(CountyAdvisoryWindowTest, CountyMessagesAndCuesFollowTheCounty) {
  auto engine = window_->Messages;
  ASSERT_NE(engine, nullptr);
  engine->Templates.clear();
  for (const char* line : {"MSG=CQ,F1,CQ # # TEST", "MSG=SP,F2,# TO !"}) engine->Templates.emplace_back(line);
  engine->Panel.Messages = {{"CQ", "F1", ""}, {"SP", "F2", ""}};
  Write("Phonetics.txt", "A=ALFA\nN=NOVEMBER\nD=DELTA\n");
  fmPhoneticCues->LoadPhonetics(Path("Phonetics.txt"));
  std::string next = "ANDE";
  window_->UpdateCountyMessages(" AN DE\r\n", next);
  EXPECT_EQ(next, "");
  EXPECT_EQ(engine->Panel.Messages[0].Text, "CQ ANDE ANDE TEST");
  EXPECT_EQ(engine->Panel.Messages[1].Text, "ANDE TO ");
  std::vector<std::string> cues;
  for (QLabel* l : fmPhoneticCues->Letters) cues.push_back(l->text().toStdString());
  EXPECT_EQ(cues, (std::vector<std::string>{"A=ALFA", "N=NOVEMBER", "D=DELTA", "", "", ""}));
  fmPhoneticCues->grab().save(QString::fromStdString(Picture("TfmPhoneticCues.png")));
}

TEST_F(CountyAdvisoryWindowTest, LocationCuesItemNeedsACurrentCounty) {
  auto* item = window_->findChild<QAction*>("SSBShowLocationCues1");
  ASSERT_NE(item, nullptr);
  window_->CurrentCounty = "#";
  messages_.ExpectMessage("No current county is identified or detected");
  item->trigger();
  EXPECT_EQ(messages_.LastText(), "No current county is identified or detected");
  EXPECT_FALSE(item->isChecked());
  EXPECT_FALSE(fmPhoneticCues->isVisible());
  window_->CurrentCounty = "ANDE";
  item->trigger();
  EXPECT_TRUE(item->isChecked());
  EXPECT_TRUE(fmPhoneticCues->isVisible());
  EXPECT_GE(core_->Window.CuesWinLeft, 0);  // centred the first time, then kept
  item->trigger();
  EXPECT_FALSE(item->isChecked());
  EXPECT_FALSE(fmPhoneticCues->isVisible());
  EXPECT_NE(window_->findChild<QAction*>("GPSAdvisesCountyChange2"), nullptr);
}

TEST_F(CountyAdvisoryWindowTest, BonusWindowSplitsTheAdjustments) {
  TStringList lines;
  for (const char* l : {"Power multiplier x2", "Needs 3 more counties"}) lines.Add(l);
  SetShowModalHookForTests([](TForm* form) {
    auto* d = dynamic_cast<TfmMoreScore*>(form);
    if (d == nullptr) return UnexpectedForm(form);
    EXPECT_EQ(d->windowTitle().toStdString(), "Bonus Point Information");
    EXPECT_EQ(d->lbMoreInfo->count(), 1);
    EXPECT_EQ(d->moAvailableInfo->toPlainText().toStdString(), "Needs 3 more counties");
    d->grab().save(QString::fromStdString(Picture("TfmMoreScore.png")));
    return static_cast<int>(mrCancel);
  });
  window_->ShowMoreScore(lines);
}

}  // namespace

TEST_F(CountyAdvisoryWindowTest, GridFieldReachesTheGridMessages) {
  auto engine = window_->Messages;
  ASSERT_NE(engine, nullptr);
  Write("TovraClient.ini", "ACTIVITYLOGS_ON_OFF=ON\nMESSAGE_TEMPLATE_FILE=grid.msg\n");
  ASSERT_TRUE(core_->LoadConfiguration());
  Write("ContestDefns/grid.msg", "MSG=CQ,F1,CQ $ TEST\nMSG=TU,F2,TU\n");
  engine->Panel.Messages = {{"CQ", "F1", "CQ $ TEST"}, {"TU", "F2", "TU"}};
  window_->GpsData->ebGridSquare->setText("FM29ka");
  EXPECT_EQ(engine->Panel.Messages[0].Text, "CQ FM29 TEST");
  EXPECT_EQ(engine->Panel.Messages[1].Text, "TU");
  EXPECT_EQ(window_->Advisory->GridSquare, "FM29ka");
}

TEST_F(CountyAdvisoryWindowTest, EditingMessagesKeepsTheAdvisoryMode) {
  // However the editor closes, the automatic advisory stands still while it is open and goes on after.
  const std::vector<std::pair<std::string, std::function<void(TfmEditMsg&)>>> ends = {
      {"Close", [](TfmEditMsg& editor) { editor.bnClose->click(); }},
      {"Escape", [](TfmEditMsg& editor) {
         QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
         QApplication::sendEvent(&editor, &escape);
       }}};
  for (const auto& [name, end] : ends) {
    SCOPED_TRACE(name);
    core_->GpsAdvisoryMode = 2;
    bool editingWhileOpen = false, opened = false;
    SetShowModalHookForTests([&](TForm* form) {
      auto* editor = dynamic_cast<TfmEditMsg*>(form);
      if (editor == nullptr) {
        ADD_FAILURE() << "a form the test did not expect: " << form->windowTitle().toStdString();
        return static_cast<int>(mrCancel);
      }
      opened = true;
      editingWhileOpen = window_->Advisory->MessageEditing;
      end(*editor);
      return static_cast<int>(mrNone);
    });
    window_->MessagePanels->EditMessageTemplate1->trigger();
    SetShowModalHookForTests({});
    ASSERT_TRUE(opened);
    EXPECT_TRUE(editingWhileOpen);
    EXPECT_FALSE(window_->Advisory->MessageEditing);
    EXPECT_EQ(core_->GpsAdvisoryMode, 2);
    EXPECT_EQ(Panel(), "GPS Advisory: AUTO");
  }
}
