// The contest's own tools menu on the main window against the contest double: the local work before the
// module's command, the window minimised and restored around it, and the follow-up of each result code.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include <fstream>

#include <algorithm>
#include <memory>

#include "client/contesthost/tests/contesthost_fixture.h"
#include "client/core/Standingforms.h"
#include "client/core/tests/mainwindow_fixture.h"
#include "client/gps/Definewaypoints.h"
#include "client/logging/Contestant.h"
#include "client/gps/Gpsdatapage.h"
#include "client/gps/Gpstools.h"
#include "client/gps/Nextcountypanels.h"

namespace {

const testing::Environment* const g_environment = testing::AddGlobalTestEnvironment(new TQtEnvironment);

// Notes every minimised window state the window passes through.
class TStateWatch : public QObject {
 public:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::WindowStateChange)
      States.push_back(static_cast<QWidget*>(watched)->windowState());
    return QObject::eventFilter(watched, event);
  }
  bool WasMinimized() const {
    return std::any_of(States.begin(), States.end(), [](Qt::WindowStates s) { return s & Qt::WindowMinimized; });
  }
  std::vector<Qt::WindowStates> States;
};

class GpsToolsWindowTest : public ContestHostTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(ContestHostTest::SetUp());
    WriteContestInstallation();
    core_ = std::make_unique<TTovraClientApp>();
    TovraClientApp = core_.get();
    ASSERT_TRUE(core_->RunStartupCheck());
    core_->SetContestName("OH-QP");
    window_ = std::make_unique<TfmTovraClientMain>();
    SetMainWindow(window_.get());
    window_->installEventFilter(&watch_);
    window_->StartMultiCountyOperation = [this] { followUps_.push_back("start"); };
    window_->EndMultiCountyOperation = [this] { followUps_.push_back("end"); };
    window_->OpenMultiCountyDialog = [this] { followUps_.push_back("dialog"); };
    messages_.Clear();
  }
  void TearDown() override {
    SetShowModalHookForTests({});
    window_.reset();
    SetMainWindow(nullptr);
    core_.reset();
    TovraClientApp = nullptr;
    ContestHostTest::TearDown();
  }
  void Open(std::vector<std::string> answers) {
    core_->CloseContest();
    for (const std::string& a : OpeningAnswers()) answers.push_back(a);
    WriteAnswers(answers);
    ASSERT_TRUE(core_->OpenContest());
    ClearJournal();
    watch_.States.clear();
    followUps_.clear();
    messages_.Clear();
  }
  int IndexOf(const std::string& name) const {
    const std::vector<std::string> names = CalledExports();
    return static_cast<int>(std::find(names.begin(), names.end(), name) - names.begin());
  }

  std::unique_ptr<TTovraClientApp> core_;
  std::unique_ptr<TfmTovraClientMain> window_;
  TStateWatch watch_;
  std::vector<std::string> followUps_;
};

TEST_F(GpsToolsWindowTest, LocalWorkComesFirstAndScoringNeverReachesTheModule) {
  TfmTovraClientMain& w = *window_;
  ASSERT_NO_FATAL_FAILURE(Open({}));
  std::filesystem::create_directories(Path("Dupestore"));
  // The summary data file is written before the module fills its sheet from it.
  w.ContestMenuItemClick("Prepare Summary Sheet");
  ASSERT_EQ(CallsOf("PROCESSMENUITEM").size(), 1u) << messages_.LastText();
  EXPECT_LT(IndexOf("GETCWPOINTS"), IndexOf("PROCESSMENUITEM"));
  EXPECT_TRUE(std::filesystem::exists(core_->GetSummaryDataFileName()));
  EXPECT_TRUE(watch_.WasMinimized());
  EXPECT_FALSE(w.windowState() & Qt::WindowMinimized);

  // "Score QP Logs" opens the scoring dialog and nothing else.
  ClearJournal();
  int scoring = 0;
  SetShowModalHookForTests([&scoring](TForm* form) {
    if (dynamic_cast<TfmScoreVindleLogs*>(form) == nullptr) return UnexpectedForm(form);
    ++scoring;
    return int(mrCancel);
  });
  watch_.States.clear();
  w.ContestMenuItemClick("Score QP Logs");
  EXPECT_EQ(scoring, 1);
  EXPECT_TRUE(CallsOf("PROCESSMENUITEM").empty());
  EXPECT_FALSE(watch_.WasMinimized());
}

TEST_F(GpsToolsWindowTest, PlanRouteMinimisesAndRestoresAndKeepsCountyCommandsInView) {
  TfmTovraClientMain& w = *window_;
  ASSERT_NO_FATAL_FAILURE(Open({}));
  w.CurrentCounty = "KENT";
  w.setWindowState(Qt::WindowMaximized);
  watch_.States.clear();
  core_->GpsAdvisoryMode = 2;
  w.ContestMenuItemClick("Plan Route");
  ASSERT_EQ(CallsOf("PROCESSMENUITEM").size(), 1u);
  EXPECT_TRUE(watch_.WasMinimized());
  EXPECT_EQ(w.windowState(), Qt::WindowMaximized);  // the earlier state comes back

  // The county commands keep the window in view. The next and previous county first ask to leave the
  // advisory's automatic mode; declined, they leave it on.
  watch_.States.clear();
  messages_.ExpectMessage("Operation requires disabling GPS Advisory AUTO mode. Continue?", mrNo, 2);
  for (const char* caption : {"Next County", "Previous County", "Initiate Multi-County Operation"})
    w.ContestMenuItemClick(caption);
  EXPECT_FALSE(watch_.WasMinimized());
  messages_.VerifyExpectedShown();
  w.hide();
}

TEST_F(GpsToolsWindowTest, ResultCodesDecideTheFollowUp) {
  TfmTovraClientMain& w = *window_;
  // 1: a route is set; the next crossing goes into the panel.
  ASSERT_NO_FATAL_FAILURE(Open({"PROCESSMENUITEM.code=1", "GETNEXTCTYCROSSING.buffer=KENT-SUSS-1"}));
  w.ContestMenuItemClick("Build Plan From Crossings");
  EXPECT_EQ(w.GpsTools->LastToolsMenuCode, 1);
  EXPECT_EQ(w.NextCountyPanels->pnNextCross->text().toStdString(), "KENT-SUSS-1");
  EXPECT_EQ(w.NextCountyPanels->lblMinsToCty->text().toStdString(), "NA/NA");
  EXPECT_EQ(CallsOf("SETNEXTCTYCROSSINGINDEX").size(), 1u);

  // 2 without a preference for multi-county operation: nothing.
  ASSERT_NO_FATAL_FAILURE(Open({"PROCESSMENUITEM.code=2"}));
  w.ContestMenuItemClick("Set Up Multi-County Operation");
  EXPECT_EQ(messages_.Count(), 0u);
  EXPECT_TRUE(followUps_.empty());
  // 2 with it: the question; No gives the later-time note, Yes starts it.
  ASSERT_NO_FATAL_FAILURE(Open({"PROCESSMENUITEM.code=2", "GETPREFERSMULTICOUNTYOPERATION.prefers=1"}));
  messages_.ExpectMessage("Do you want to start multi-county operation now?", mrNo);
  messages_.ExpectMessage("Use menu item Initiate Multi-County Operation under QP Tools to start at a later time.");
  w.ContestMenuItemClick("Set Up Multi-County Operation");
  ASSERT_EQ(messages_.Count(), 2u);
  EXPECT_EQ(messages_.Texts()[0], "Do you want to start multi-county operation now?");
  EXPECT_EQ(messages_.LastText(), "Use menu item Initiate Multi-County Operation under QP Tools to start at a later time.");
  EXPECT_TRUE(followUps_.empty());
  messages_.Clear();
  messages_.ExpectMessage("Do you want to start multi-county operation now?", mrYes);
  w.ContestMenuItemClick("Set Up Multi-County Operation");
  EXPECT_EQ(followUps_, (std::vector<std::string>{"start"}));

  for (auto [code, expected] : {std::pair{3, "start"}, std::pair{4, "end"}, std::pair{5, "dialog"}}) {
    ASSERT_NO_FATAL_FAILURE(
        Open({"PROCESSMENUITEM.code=" + std::to_string(code), "GETPREFERSMULTICOUNTYOPERATION.prefers=1"}));
    w.ContestMenuItemClick("Multi-County Tools");
    EXPECT_EQ(followUps_, (std::vector<std::string>{expected})) << code;
  }
}

}  // namespace

namespace {

TEST_F(GpsToolsWindowTest, DefinedWaypointsReachEveryCopyOnApply) {
  TfmTovraClientMain& w = *window_;
  ASSERT_NO_FATAL_FAILURE(Open({}));
  ASSERT_TRUE(core_->CreateRemoteGPS(-1));
  w.cbWayPoint->addItem("Old");
  SetShowModalHookForTests([](TForm* form) {
    auto* dialog = dynamic_cast<TfmDefineWaypoints*>(form);
    if (dialog == nullptr) return UnexpectedForm(form);
    for (const char* typed : {"Bridge 32.5 -97.1", "Rest 33.0 -97.5"}) {
      dialog->ebWayPoint->setText(typed);
      dialog->bbAddClick();
    }
    dialog->bnApplyClick();
    return int(mrOk);
  });
  w.DefineStops1->trigger();
  const std::string file = core_->GetTempWaypointFileName();
  std::ifstream in(file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  EXPECT_EQ(lines, (std::vector<std::string>{"Bridge 32.5 -97.1 1000.0", "Rest 33.0 -97.5 1000.0"}));
  EXPECT_EQ(core_->TempWaypoints.Count(), 2);
  EXPECT_TRUE(core_->HasWaypoints());  // the GPS object's list
  ASSERT_EQ(w.cbWayPoint->count(), 2);
  EXPECT_EQ(w.cbWayPoint->currentText().toStdString(), "Bridge");  // "Old" is gone: the first is chosen
  EXPECT_EQ(w.cbWayPoint->toolTip().toStdString(), "Bridge");
  const std::vector<std::string> names = CalledExports();
  const auto clear = std::find(names.begin(), names.end(), "CLEARWAYPOINTS");
  const auto load = std::find(names.begin(), names.end(), "SETWPLOADREQUEST");
  ASSERT_NE(clear, names.end());
  ASSERT_NE(load, names.end());
  EXPECT_LT(clear, load);

  // The box's choice follows the operator, and the next waypoint on the path is taken from the list.
  w.cbWayPoint->setCurrentIndex(1);
  w.GpsTools->cbWayPointChange();
  EXPECT_EQ(core_->SelectedWaypointName, "Rest");
  EXPECT_EQ(w.cbWayPoint->toolTip().toStdString(), "Rest");
  EXPECT_TRUE(w.GpsData->lblMilesToWP->text().isEmpty());
}

}  // namespace
