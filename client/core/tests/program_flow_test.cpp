// The program as one, over a copy of the demo installation with the real state QSO party module and
// the real call database: a new contest chosen from the File menu through the new-contest dialog, two
// QSOs logged through the core, the window closed; the next start resumes the contest through the
// wizard, and the log, the score and the call database's answers are those of the first run.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "client/contesthost/tests/DemoStationValues.h"
#include "client/contesthost/Newcontest.h"
#include "client/core/Appunit.h"
#include "client/contesthost/Contestlib.h"
#include "client/contesthost/Dupelib.h"
#include "client/contesthost/Spellstatus.h"
#include "client/logging/Enterkeyprocess.h"
#include "client/core/Shellmenus.h"
#include "client/core/Standingforms.h"
#include "client/core/Setupactions.h"
#include "client/core/Tovraclientmain.h"
#include "client/core/Wizard.h"
#include "client/core/tests/installation_fixture.h"
#include "client/core/tests/box_watcher.h"
#include "client/core/tests/mainwindow_fixture.h"
#include "client/keyer/Messagepanels.h"
#include "client/logging/LogListView.h"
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

  // "&New Contest": the operator picks the demo party in the dialog and declines the wizard afterwards.
  void OpenDemoPartyFromTheFileMenu() {
    SetShowModalHookForTests([](TForm* form) {
      if (form == fmSetUserID) return static_cast<int>(mrCancel);  // the operator ID offered after it: closed
      if (form != fmNewContest) return UnexpectedForm(form);
      TfmNewContest& d = *fmNewContest;
      d.cbContests->setCurrentIndex(d.cbContests->findText(kContest));
      d.cbContestsChange();
      d.ebCallUsed->setText("K2OUT");
      d.rbOutside->setChecked(true);
      GiveDemoStationValues(d);
      d.bnOpen->click();
      return static_cast<int>(mrNone);
    });
    messages_.ExpectMessage("Use Wizard to review/edit configuration?", mrNo);
    window_->NewContest1->trigger();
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

  int LogRows() const { return window_->lvMainLog->RowCount(); }

  void Copy(const std::string& from, const std::string& to) const {
    std::filesystem::create_directories(std::filesystem::path(Path(to)).parent_path());
    std::filesystem::copy_file(from, Path(to), std::filesystem::copy_options::overwrite_existing);
  }

  TBoxWatcher messages_;
  TTovraClientApp* core_ = nullptr;
  TfmTovraClientMain* window_ = nullptr;
};

TEST_F(ProgramFlowTest, ANewContestLoggedAndClosedIsResumedWithItsLogScoreAndDupes) {
  TStrings before;
  {
    Start();
    OpenDemoPartyFromTheFileMenu();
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
    ASSERT_EQ(window_->lvMainLog->Caption(1).toStdString(), "Op");
    window_->lvMainLog->setColumnWidth(1, 77);
    SetShowModalHookForTests([](TForm* form) { return form == fmNewContest ? static_cast<int>(mrCancel) : UnexpectedForm(form); });
    window_->ShellMenus->ModifyUserInformation1->trigger();
    EXPECT_EQ(core_->LogDisplayColumns.IndexOf("Op,77"), 1);
    // Timed backups are on: the closing copies the log and the revision log into their folders.
    for (const char* folder : {"bkp", "bkprev", "bkpview"}) std::filesystem::create_directories(Path(folder));
    core_->Backup.Enabled = true;
    core_->Backup.Location = Path("bkp");
    core_->Backup.RevisionLocation = Path("bkprev");
    core_->Backup.LogViewLocation = Path("bkpview");
    Stop();
  }
  const TStrings logged = Lines("TovraClientLogView.log");
  ASSERT_EQ(logged.size(), 3u);
  EXPECT_EQ(Lines("bkp/TovraClientLogView.log"), logged);
  EXPECT_EQ(Lines("bkpview/TovraClientLogView.log"), logged);
  EXPECT_TRUE(Exists("bkprev/TovraClientRevLog.log"));

  // The next start: the wizard's Start page resumes the previous contest and skips the rest.
  messages_.ForgetSeen();
  Start();
  SetShowModalHookForTests([](TForm* form) {
    if (form != fmWizard) return UnexpectedForm(form);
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
  EXPECT_EQ(window_->Logs().Rates.Times().size(), 2u) << "the rate meter is rebuilt from the log's times";
  EXPECT_EQ(Lines("TovraClientLogView.log"), logged);
  // The restart file keeps only the log's backup folder: this closing copies the log there, and the
  // revision target it no longer reaches shows in the status bar, not in a box.
  Stop();
  EXPECT_TRUE(Exists("bkp/TovraClientLogView (2).log"));
  EXPECT_EQ(Lines("bkp/TovraClientLogView (2).log"), logged);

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

// A log left with NUL bytes (a write cut short) and a runaway line is resumed through the wizard: every
// QSO stays in the log, the list, the score and the call database; the runaway line goes to the error
// file and the original log is kept.
TEST_F(ProgramFlowTest, AResumeKeepsEveryQsoThroughNulBytesAndRefusesARunawayLine) {
  TStrings before;
  {
    Start();
    OpenDemoPartyFromTheFileMenu();
    ASSERT_TRUE(core_->IsContestOpen()) << (messages_.Count() ? messages_.LastText() : "");
    core_->UpdateSentExchange(kSent);
    LogQso(14025000, "K3AAA 599 KEN", 1);
    LogQso(14030000, "K3BBB 599 NCC", 2);
    before = Answers();
    Stop();
  }
  const TStrings logged = Lines("TovraClientLogView.log");
  ASSERT_EQ(logged.size(), 3u);
  std::string damaged = logged[0].substr(0, 4) + '\0' + logged[0].substr(4) + "\n" + logged[1].substr(0, 9) +
                        std::string(2, '\0') + logged[1].substr(9) + "\n" + logged[2] + '\0' + "\n" + "QSO:9A " +
                        std::string(5000, 'X') + "\n";
  std::ofstream(Path("TovraClientLogView.log"), std::ios::binary | std::ios::trunc) << damaged;

  messages_.ForgetSeen();
  // The resume's check names what it removed and where the original log is kept.
  messages_.ExpectMessage("Logging errors have been written to " + Path("TovraLogErrors.txt") +
                              "\n1 QSO lines removed, 2 kept\n1 x LINE TOO LONG (code 14)\n",
                          mrOk, 1, true);
  Start();
  SetShowModalHookForTests([](TForm* form) {
    if (form != fmWizard) return UnexpectedForm(form);
    fmWizard->rbLoadPrevNoWizard->setChecked(true);
    fmWizard->bnStartNextClick();
    return static_cast<int>(mrNone);
  });
  window_->tmStartTimer();
  ASSERT_TRUE(core_->IsContestOpen()) << (messages_.Count() ? messages_.LastText() : "");
  EXPECT_EQ(LogRows(), 2);
  EXPECT_EQ(Answers(), before);
  EXPECT_EQ(Lines("TovraClientLogView.log"), logged);
  bool refusedShown = false;
  for (const std::string& text : messages_.Texts())
    refusedShown = refusedShown || text.find("1 x LINE TOO LONG (code 14)") != std::string::npos;
  EXPECT_TRUE(refusedShown);
  Stop();
  bool listed = false;
  for (const std::string& line : Lines("TovraLogErrors.txt")) listed = listed || line.rfind("QSO:9A XXX", 0) == 0;
  EXPECT_TRUE(listed);
}

// A definition whose logs folder climbs out of the installation: the contest opens from the File menu,
// the operator is told, and the file out there is neither emptied nor joined by a new one.
TEST_F(ProgramFlowTest, ADefinitionFolderOutsideTheInstallationIsRefused) {
  const std::string outsideName = std::filesystem::path(home_).filename().string() + "-outside";
  const std::string outside = home_ + "/../" + outsideName;
  std::filesystem::create_directories(outside);
  std::ofstream(outside + "/TotalMults.txt") << "kept\n";
  std::ifstream in(Path("ContestDefns/DE_QSOParty.def"));
  std::string def((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  in.close();
  const std::string logs = "LOGS_SUBDIRECTORY=\\Dupestore\\";
  const std::string climb = "\\..\\" + outsideName + "\\";
  ASSERT_NE(def.find(logs), std::string::npos);
  def.replace(def.find(logs), logs.size(), "LOGS_SUBDIRECTORY=" + climb);
  std::ofstream(Path("ContestDefns/DE_QSOParty.def"), std::ios::trunc) << def;

  Start();
  messages_.ExpectMessage("File outside the installation folder refused: " + climb);
  OpenDemoPartyFromTheFileMenu();
  EXPECT_TRUE(core_->IsContestOpen()) << (messages_.Count() ? messages_.LastText() : "");
  const TStrings texts = messages_.Texts();
  EXPECT_NE(std::find(texts.begin(), texts.end(), "File outside the installation folder refused: " + climb), texts.end());
  Stop();
  EXPECT_EQ(Read("../" + outsideName + "/TotalMults.txt"), "kept\n");
  EXPECT_FALSE(std::filesystem::exists(outside + "/MissingMults.txt"));
  std::filesystem::remove_all(outside);
}

// A message template named outside the installation: the operator is told once which template the
// messages are kept in instead, and the contest starts with its own default messages there.
TEST_F(ProgramFlowTest, AMessageTemplateOutsideTheInstallationFallsBackToTheContestsDefaults) {
  std::filesystem::remove(Path("ContestDefns/TovraMessages.msg"));
  std::ofstream(Path("TovraClient.ini"), std::ios::app) << "MESSAGE_TEMPLATE_FILE=..\\..\\elsewhere.msg\n";
  const std::string kept = Path("ContestDefns/TovraMessages.msg");
  messages_.ExpectMessage("File outside the installation folder refused: MESSAGE_TEMPLATE_FILE=..\\..\\elsewhere.msg\n"
                          "The contest's default messages are used, kept in " + kept);
  Start();
  EXPECT_EQ(core_->GetMessageTemplateFile(), kept);
  OpenDemoPartyFromTheFileMenu();
  ASSERT_TRUE(core_->IsContestOpen());
  messages_.VerifyExpectedShown();
  EXPECT_EQ(messages_.Unexpected(), TStrings{}) << "one word of the refusal, none of a template not written";
  std::map<std::string, std::string> panel;
  for (const TMessageRowControls& row : window_->MessagePanels->ShownMessageRows())
    panel[row.Name->text().toStdString()] = row.Text->text().toStdString();
  // The party's default messages for a station outside, with the call used.
  EXPECT_EQ(panel["CQ"], "CQ DE K2OUT K2OUT TEST");
  EXPECT_EQ(panel["Tovra"], "@ 5NN NY");
  EXPECT_EQ(panel["QRU"], "QRU TU");
  EXPECT_TRUE(std::filesystem::exists(kept));
  Stop();
  EXPECT_FALSE(std::filesystem::exists(home_ + "/../elsewhere.msg"));
}

// The first panels of the centre column from top to bottom, by object name.
TStrings ColumnOrder(const TfmTovraClientMain& window, int count) {
  TStrings names;
  QLayout* column = window.pnScore->parentWidget()->layout();
  for (int i = 0; i < column->count() && static_cast<int>(names.size()) < count; ++i)
    if (QWidget* panel = column->itemAt(i)->widget()) names.push_back(panel->objectName().toStdString());
  return names;
}

TStrings Names(const TPanelsList& panels) {
  TStrings names;
  for (const QWidget* panel : panels) names.push_back(panel->objectName().toStdString());
  return names;
}

// The letters of the spelling words that the calls worked so far supply.
std::string FilledLetters(const TTovraClientApp& core) {
  std::string filled;
  if (!core.SpellingByMode) return "no spelling status";
  for (int i = 0; i < core.SpellingByMode->Count(); ++i)
    if (core.SpellingByMode->Items(i).IsFilled()) filled += core.SpellingByMode->Items(i).GetLetter();
  return filled;
}

TEST_F(ProgramFlowTest, PanelOrderSpellingAndTheOpenContestReachTheRunningWindow) {
  // The party spells "DE" with the special-event calls W3D and W3E.
  std::ofstream(Path("ContestDefns/DE_QSOParty.def"), std::ios::app)
      << "HAS_SPELLING_CALLS=YES,DE_Spelling.txt,DE_SpellWindow.txt\n";
  Write("ContestDefns/DE_Spelling.txt", "SPELLWORD=DE\nAVAIL_CALL=W3D\nAVAIL_CALL=W3E\n");

  // A panel order stored by the previous run is the window's order from its creation.
  Start();
  EXPECT_EQ(Names(window_->CenterPanels),
            (TStrings{"pnScore", "pnLogs", "pnValidate", "pnQSO", "pnRates", "pnNotes", "pnRadio"}));
  core_->PanelOrder.Clear();
  for (const char* name : {"Notes", "QSO Entry", "Check", "Scoring", "Logging", "Rates", "Radios"})
    core_->PanelOrder.Add(name);
  Stop();
  Start();
  const TStrings stored{"pnNotes", "pnQSO", "pnValidate", "pnScore", "pnLogs", "pnRates", "pnRadio"};
  EXPECT_EQ(Names(window_->CenterPanels), stored);
  EXPECT_EQ(ColumnOrder(*window_, 7), stored);

  // "Rearrange Center Panels" in the Display menu: the operator moves "Check" to the top.
  ASSERT_TRUE(window_->Display2->actions().contains(window_->RearrangePanels1));
  EXPECT_EQ(window_->RearrangePanels1->text().toStdString(), "Rearrange Center Panels");
  TStrings shownInDialog;
  SetShowModalHookForTests([&](TForm* form) {
    if (form != fmReorder) return UnexpectedForm(form);
    shownInDialog = fmReorder->Entries();
    std::vector<std::string> entries = fmReorder->Entries();
    MovePanelEntry(entries, 2, 0);
    fmReorder->SetEntries(entries);
    fmReorder->bnReorderClick();
    return static_cast<int>(mrOk);
  });
  window_->RearrangePanels1->trigger();
  EXPECT_EQ(shownInDialog, (TStrings{"Notes", "QSO Entry", "Check", "Scoring", "Logging", "Rates", "Radios"}));
  const TStrings rearranged{"pnValidate", "pnNotes", "pnQSO", "pnScore", "pnLogs", "pnRates", "pnRadio"};
  EXPECT_EQ(Names(window_->CenterPanels), rearranged);
  EXPECT_EQ(ColumnOrder(*window_, 7), rearranged);
  EXPECT_EQ(core_->PanelOrder.Strings(0), "Check");

  // Opening the demo party with the left radio logging.
  EXPECT_FALSE(window_->ShowSpellingStatus1->isVisible());
  core_->RadioPair->Left.SetLogging(true);
  OpenDemoPartyFromTheFileMenu();
  ASSERT_TRUE(core_->IsContestOpen()) << (messages_.Count() ? messages_.LastText() : "");
  EXPECT_EQ(window_->pcStatusMap->currentWidget(), window_->tsBandMap);
  EXPECT_EQ(window_->pnSpotStatus->text().toStdString(), "Spots enabled");
  EXPECT_TRUE(window_->BandMapRefreshOn);
  EXPECT_TRUE(window_->ebLeftSpotQSO->isVisible());
  EXPECT_FALSE(window_->ebRightSpotQSO->isVisible());
  std::filesystem::create_directories(TOVRA_TEST_OUTPUT_DIR);
  window_->grab().save(QString(TOVRA_TEST_OUTPUT_DIR) + "/TfmTovraClientMain_open.png");

  // A call correction: an entry with two calls hands the entry side's processor the one to hold (it
  // holds one while a QSO is under way).
  core_->LeftEnterKeyProcessor->SetState(2);
  core_->NoteCallCorrection("k3aaa 599 ken k3abc", 1);
  const std::string correction = core_->LeftEnterKeyProcessor->PendingCall();
  EXPECT_TRUE(correction == "K3AAA" || correction == "K3ABC") << correction;
  core_->NoteCallCorrection("k3aaa 599 ken", 1);
  EXPECT_EQ(core_->LeftEnterKeyProcessor->PendingCall(), "");
  core_->LeftEnterKeyProcessor->SetState(0);

  // Spelling is on: its menu items follow, and each worked special-event call supplies its letter.
  EXPECT_TRUE(window_->ShowSpellingStatus1->isVisible());
  EXPECT_TRUE(window_->ShowSpellingStatus1->isEnabled());
  EXPECT_TRUE(window_->RecalcScoreOnEachLogRevision1->isChecked());
  EXPECT_EQ(FilledLetters(*core_), "");
  core_->UpdateSentExchange(kSent);
  LogQso(14025000, "W3D 599 KEN", 1);
  core_->AddWorkedCall("W3D", 0);
  EXPECT_EQ(FilledLetters(*core_), "D");
  LogQso(14030000, "W3E 599 NCC", 2);
  core_->AddWorkedCall("W3E", 0);
  EXPECT_EQ(FilledLetters(*core_), "DE");
  Stop();

  // The resumed contest marks the letters again from its log.
  Start();
  SetShowModalHookForTests([](TForm* form) {
    if (form != fmWizard) return UnexpectedForm(form);
    fmWizard->rbLoadPrevNoWizard->setChecked(true);
    fmWizard->bnStartNextClick();
    return static_cast<int>(mrNone);
  });
  window_->tmStartTimer();
  ASSERT_TRUE(core_->IsContestOpen()) << (messages_.Count() ? messages_.LastText() : "");
  EXPECT_EQ(FilledLetters(*core_), "DE");
  EXPECT_TRUE(window_->ShowSpellingStatus1->isVisible());
  EXPECT_EQ(Names(window_->CenterPanels), rearranged) << "the rearranged order was stored";
  EXPECT_FALSE(fmWizard->shLoadLog->isVisible()) << "the replay's indicator is gone once the log is loaded";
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
      {window_->SaveMsg, window_->ShellMenus->ModifyUserInformation1, "Modify User Information"},
      {window_->MenuOptions, window_->SetupActions->ConfigurationWizard1, "Configuration Wizard"},
      {window_->MenuOptions, window_->SetupActions->SetSessionClock1, "Set Session Clock"},
      {window_->MenuOptions, window_->SetupActions->SetupLoggingTimeStamp1, "Setup Logging Time Stamp"},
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

  // Each item opens its own dialog, once (cancelled here).
  const TSetupActions& setup = *window_->SetupActions;
  const std::pair<QAction*, const char*> dialogs[] = {
      {setup.ConfigurationWizard1, "Tovra Startup/Configuration Wizard"},
      {setup.SetSessionClock1, "Setting Up Session Clock"},
      {setup.SetupLoggingTimeStamp1, "Setting Up Logging Time Stamp"},
      {window_->SetParameters2, "Setting Radio Parameters"}};
  for (const auto& [item, title] : dialogs) {
    SCOPED_TRACE(item->text().toStdString());
    int shown = 0;
    SetShowModalHookForTests([&, title = title](TForm* form) {
      if (form->windowTitle() != title || shown > 0) return UnexpectedForm(form);
      ++shown;
      return static_cast<int>(mrCancel);
    });
    // "Set Parameters" of the Radio menu is enabled while a radio is connected.
    item->setEnabled(true);
    item->trigger();
    EXPECT_EQ(shown, 1);
  }
}

#endif

}  // namespace
