// The program as one, over a copy of the demo installation with the real state QSO party module and
// the real call database: a new contest chosen from the File menu through the new-contest dialog, two
// QSOs logged through the core, the window closed; the next start resumes the contest through the
// wizard, and the log, the score and the call database's answers are those of the first run.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "client/contesthost/Newcontest.h"
#include "client/core/Appunit.h"
#include "client/core/Standingforms.h"
#include "client/core/Tovraclientmain.h"
#include "client/core/Wizard.h"
#include "client/core/tests/installation_fixture.h"
#include "client/core/tests/mainwindow_fixture.h"
#include "client/logging/LogServices.h"
#include "platform/core/Paths.h"
#include "platform/core/TextUtil.h"
#include "platform/ui/Form.h"
#include "platform/ui/Messages.h"

namespace {

const testing::Environment* const g_environment = testing::AddGlobalTestEnvironment(new TQtEnvironment);

#if defined(VINDLE_MODULE) && defined(DUPESTORE_MODULE)

using TStrings = std::vector<std::string>;

constexpr const char kContest[] = "Delaware QSO Party";
constexpr const char kSent[] = "599 NY";

class ProgramFlowTest : public InstallationTest {
 public:
  ProgramFlowTest() : InstallationTest("programflow") {}

 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(InstallationTest::SetUp());
    std::filesystem::copy(TOVRA_DEMO_DIR, home_, std::filesystem::copy_options::recursive);
    Copy(VINDLE_MODULE, "ContestDefns/Vindle.so");
    Copy(DUPESTORE_MODULE, "Dupestore/Dupestore.so");
    std::ofstream(Path("TovraClient.ini"), std::ios::app) << "DUPING_DLL=Dupestore.dll\nDEBUG_ON_OFF=ON\nRATEMETER_RESTART_FILE=TovraRates.rst\n";
  }
  void TearDown() override {
    if (window_ != nullptr) Stop();
    SetShowModalHookForTests({});
    InstallationTest::TearDown();
  }

  // As the program starts: the core and its start-up check, the main window, the standing dialogs.
  void Start() {
    core_ = new TTovraClientApp();
    TovraClientApp = core_;
    ASSERT_TRUE(core_->RunStartupCheck()) << (messages_.Count() ? messages_.LastText() : "");
    window_ = new TfmTovraClientMain();
    SetMainWindow(window_);
    CreateStandingForms();
    window_->show();
    // The message panel's exchange sent while running CQ.
    window_->ContestWork.SentExchangeText = [] { return std::string(kSent); };
  }
  // As the program ends: the window closes (its closing sequence), then forms and core go.
  void Stop() {
    window_->close();
    FreeStandingForms();
    delete window_;
    window_ = nullptr;
    SetMainWindow(nullptr);
    core_->WriteInformationDump();
    delete core_;
    core_ = nullptr;
    TovraClientApp = nullptr;
  }

  // Logs a QSO as the QSO entry does: the core logs it, the line goes to the log view file.
  void LogQso(int64_t hz, const std::string& entry, int minute) {
    TRadio& logging = core_->RadioPair->Left;
    core_->RadioPair->Right.SetLogging(false);
    logging.SetLogging(true);
    logging.SetFrequency(hz);
    logging.SetMode("CW");
    TModuleBuffer<200> logLine, csvLine, networkMessage;
    bool ok = false;
    int count = 1;
    core_->LogQso(std::string("K2OUT ") + kSent + ":2026-10-17 17" + (minute < 10 ? "0" : "") +
                      std::to_string(minute) + "00",
                  entry, logLine, csvLine, networkMessage, false, ok, count, 0);
    ASSERT_TRUE(ok) << entry;
    std::ofstream(core_->GetLogViewFileName(), std::ios::binary | std::ios::app) << logLine.Text() << "\n";
  }

  // What the operator sees of the contest: score and multipliers, and the call database's answers.
  TStrings Answers() {
    TStrings answers{"score " + std::to_string(core_->GetTotalScore()) + " mults " +
                     std::to_string(core_->GetMultCount())};
    const std::pair<const char*, const char*> stations[] = {{"K3AAA", "KEN"}, {"K3BBB", "NCC"}, {"K3CCC", "SUS"}};
    for (const auto& [call, county] : stations) {
      char key[31] = "";
      core_->Contest->FormDupeCheckCall(call, county, key, 30);
      std::string answer = key;
      for (const int band : {20, 40})
        answer += " " + std::to_string(band) + (core_->IsDupeOnBandMode(1, key, band, "CW") ? " dupe" : " new");
      char exchange[41] = "";
      core_->GetStationExchange(call, exchange, 40);
      answers.push_back(answer + " '" + exchange + "'");
    }
    return answers;
  }

  int LogRows() const { return window_->lvMainLog->topLevelItemCount(); }

  void Copy(const std::string& from, const std::string& to) const {
    std::filesystem::create_directories(std::filesystem::path(Path(to)).parent_path());
    std::filesystem::copy_file(from, Path(to), std::filesystem::copy_options::overwrite_existing);
  }

  TMessageRecorder messages_;
  TTovraClientApp* core_ = nullptr;
  TfmTovraClientMain* window_ = nullptr;
};

TEST_F(ProgramFlowTest, ANewContestLoggedAndClosedIsResumedWithItsLogScoreAndDupes) {
  TStrings before;
  {
    Start();
    // The operator picks the demo party in the dialog and declines the wizard afterwards.
    SetShowModalHookForTests([](TForm* form) {
      if (form != fmNewContest) return static_cast<int>(mrCancel);
      TfmNewContest& d = *fmNewContest;
      d.cbContests->setCurrentIndex(d.cbContests->findText(kContest));
      d.cbContestsChange();
      d.ebCallUsed->setText("K2OUT");
      d.rbOutside->setChecked(true);
      d.bnOpen->click();
      return static_cast<int>(mrNone);
    });
    messages_.QueueAnswer(mrNo);
    window_->NewContest1->trigger();
    ASSERT_TRUE(core_->IsContestOpen()) << (messages_.Count() ? messages_.LastText() : "");
    ASSERT_TRUE(core_->DupeData->IsOpen()) << (messages_.Count() ? messages_.LastText() : "");
    EXPECT_EQ(messages_.Texts(), TStrings{"Use Wizard to review/edit configuration?"});
    EXPECT_EQ(core_->GetContestName(), kContest);
    // The band map takes a band's limits from the contest module; a band it does not know has none.
    double low = -1, high = -1;
    ASSERT_TRUE(window_->ContestWork.BandFrequencyLimits);
    EXPECT_TRUE(window_->ContestWork.BandFrequencyLimits("20", low, high));
    EXPECT_EQ(std::make_pair(low, high), std::make_pair(14000000.0, 14350000.0));
    EXPECT_FALSE(window_->ContestWork.BandFrequencyLimits("99", low, high));
    core_->UpdateSentExchange(kSent);

    LogQso(14025000, "K3AAA 599 KEN", 1);
    LogQso(14030000, "K3BBB 599 NCC", 2);
    before = Answers();
    EXPECT_EQ(before, (TStrings{"score 12 mults 2", "K3AAA_NY_KEN 20 dupe 40 new '599 KEN'", "K3BBB_NY_NCC 20 dupe 40 new '599 NCC'",
                                "K3CCC_NY_SUS 20 new 40 new ''"}));
    EXPECT_EQ(window_->Logs().Rates.Times().size(), 2u) << "each logged QSO counts in the rate meter";

    // "Modify User Information" keeps the log list's column widths before its dialog (cancelled here).
    ASSERT_EQ(window_->lvMainLog->headerItem()->text(1).toStdString(), "Op");
    window_->lvMainLog->setColumnWidth(1, 77);
    SetShowModalHookForTests([](TForm*) { return static_cast<int>(mrCancel); });
    window_->ModifyUserInformation1->trigger();
    EXPECT_EQ(core_->LogDisplayColumns.IndexOf("Op,77"), 1);
    Stop();
  }
  const TStrings logged = Lines("TovraClientLogView.log");
  ASSERT_EQ(logged.size(), 3u);

  // The next start: the wizard's Start page resumes the previous contest and skips the rest.
  messages_.Clear();
  Start();
  SetShowModalHookForTests([](TForm* form) {
    if (form != fmWizard) return static_cast<int>(mrCancel);
    EXPECT_TRUE(fmWizard->rbResume->isChecked());
    EXPECT_EQ(fmWizard->ebResume->text().toStdString(), kContest);
    fmWizard->rbLoadPrevNoWizard->setChecked(true);
    fmWizard->bnStartNextClick();
    return static_cast<int>(mrNone);
  });
  window_->tmStartTimer();
  ASSERT_TRUE(core_->IsContestOpen()) << (messages_.Count() ? messages_.LastText() : "");
  EXPECT_TRUE(core_->DupeData->IsOpen());
  EXPECT_EQ(Answers(), before);
  EXPECT_EQ(LogRows(), 2) << "the log list shows the resumed log";
  EXPECT_EQ(window_->lvMainLog->columnWidth(1), 77) << "the column widths come back from the restart file";
  EXPECT_EQ(window_->Logs().Rates.Times().size(), 2u) << "the rate meter is read back from its restart file";
  EXPECT_EQ(Lines("TovraClientLogView.log"), logged);
  Stop();

  // Each run of the contest leaves its closing marker in the error log.
  int closed = 0;
  for (const std::string& line : Lines("TovraLogErrors.txt")) closed += line.find("Closed") != std::string::npos;
  EXPECT_EQ(closed, 2);

  // The information dump names the call database after the contest.
  std::ifstream dump(Path("TovraClient.dbg"));
  std::stringstream text;
  text << dump.rdbuf();
  EXPECT_NE(text.str().find("Duping DLL file: "), std::string::npos);
}

TEST_F(ProgramFlowTest, TheMenusHoldTheSetupCommandsInTheirPlaces) {
  Start();
  struct TItem {
    QMenu* menu;
    QAction* item;
    const char* caption;
  };
  const TItem items[] = {
      {window_->SaveMsg, window_->NewContest1, "&New Contest"},
      {window_->SaveMsg, window_->ModifyUserInformation1, "Modify User Information"},
      {window_->MenuOptions, window_->ConfigurationWizard1, "Configuration Wizard"},
      {window_->MenuOptions, window_->SetSessionClock1, "Set Session Clock"},
      {window_->MenuOptions, window_->SetupLoggingTimeStamp1, "Setup Logging Time Stamp"},
      {window_->MenuRadio, window_->SetParameters2, "Set Parameters"},
  };
  for (const TItem& i : items) {
    SCOPED_TRACE(i.caption);
    ASSERT_NE(i.item, nullptr);
    EXPECT_TRUE(i.menu->actions().contains(i.item));
    EXPECT_EQ(i.item->text().toStdString(), i.caption);
  }
  EXPECT_EQ(window_->SaveMsg->actions().front(), window_->NewContest1);
  // The Radio menu stands before "Options", which stands before "Help".
  const QList<QAction*> bar = window_->MainMenu1->actions();
  EXPECT_LT(bar.indexOf(window_->MenuRadio->menuAction()), bar.indexOf(window_->MenuOptions->menuAction()));

  // Each item opens its dialog (cancelled here).
  for (QAction* item : {window_->ConfigurationWizard1, window_->SetSessionClock1, window_->SetupLoggingTimeStamp1,
                        window_->SetParameters2}) {
    SCOPED_TRACE(item->text().toStdString());
    std::string shown;
    SetShowModalHookForTests([&](TForm* form) {
      shown = form->windowTitle().toStdString();
      return static_cast<int>(mrCancel);
    });
    item->trigger();
    EXPECT_FALSE(shown.empty());
  }
}

#endif

}  // namespace
