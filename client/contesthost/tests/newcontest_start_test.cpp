// The new-contest dialog and the window's contest start over the stub contest module, offscreen: a new
// contest with the overwrite warning, categories from the definition and the stored user block; the
// choices that only Ok makes; the modify-only mode; a resume that replays a log; the contest menu and
// the QSY request rows.
#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>

#include "client/contesthost/tests/DemoStationValues.h"
#include "client/contesthost/tests/newcontest_fixture.h"
#include "client/core/Qsyrequest.h"
#include "client/core/Reorderunit.h"
#include "client/logging/Logdialogs.h"
#include "platform/sys/Shell.h"
#include "client/contesthost/Contestlib.h"

namespace {

const char kDefinition[] =
    "OP_CLASS=SINGLE-OP\nOP_CLASS=MULTI-OP\nMODE_CLASS=CW\nMODE_CLASS=MIXED\nPOWER_CLASS=LOW\n"
    "OVERLAY_CLASS=ROOKIE\nHAS_INSIDE_OUTSIDE=YES\nGPS_HAS_ROLE=NO\n";
const char kLogWithQso[] = "HDR:ID Radio KHz Mode\nQSO:1A Left 14025 CW\n";

// Fills the station part of the dialog as an operator would.
void FillStation(TfmNewContest& d) {
  d.ebCallUsed->setText("W8XYZ");
  d.ebOperators->setText("W8XYZ K8AB");
  d.ebName->setText("Pat Doe");
  d.ebAddr1->setText("1 Main St");
  NewContestTest::Select(d.cbOpClass, "MULTI-OP");
  NewContestTest::Select(d.cbOpMode, "MIXED");
  d.ckbRookie->setChecked(true);
  d.rbInsideFixed->setChecked(true);
}

class StartTest : public NewContestTest {
 public:
  void StartStub(const std::vector<std::string>& answers = {}) {
    WriteStubInstallation(kDefinition, answers);
    StartProgram();
  }
  bool over50Offered_ = true;  // an overlay the definition does not offer
  // A contest opened as the wizard's resume does it.
  void OpenRunningContest() {
    core_->SetContestName("OH-QP");
    ASSERT_TRUE(core_->OpenContest());
  }
};

TEST_F(StartTest, NewContestWarnsBeforeOverwritingThenOpensAndStoresTheUserBlock) {
  StartStub({"NUMFULLLOGITEMS.count=3", "FULLLOGITEMATINDEX.buffer@0=Radio", "FULLLOGITEMATINDEX.buffer@1=KHz",
             "FULLLOGITEMATINDEX.buffer@2=Mode"});
  Write("TovraClientLogView.log", kLogWithQso);
  core_->Network.OperatorPosition = "C";
  std::vector<std::string> categories, titles;
  bool openedAfterCancel = true;
  ScriptNewContestDialog([&](TfmNewContest& d) {
    titles.push_back(d.windowTitle().toStdString());
    Select(d.cbContests, "OH-QP");
    d.cbContestsChange();
    for (int i = 0; i < d.cbOpClass->count(); ++i) categories.push_back(d.cbOpClass->itemText(i).toStdString());
    FillStation(d);
    over50Offered_ = d.ckbOver50->isEnabled();
    const QImage picture = d.grab().toImage();
    QDir().mkpath(TOVRA_TEST_OUTPUT_DIR);
    EXPECT_TRUE(picture.save(QString(TOVRA_TEST_OUTPUT_DIR) + "/newcontest_dialog.png"));
    GiveDemoStationValues(d);
    d.bnOpen->click();  // the warning is cancelled: the dialog stays
    openedAfterCancel = d.ContestOpened || core_->IsContestOpen();
    GiveDemoStationValues(d);
    d.bnOpen->click();  // now overwritten
  });
  // The warning shows the log: Cancel first, then Over Write.
  std::vector<std::string> warnings;
  OtherDialogs = [&](TForm* form) {
    if (form != fmWarn) return UnexpectedForm(form);
    warnings.push_back(fmWarn->moWarn->toPlainText().toStdString());
    EXPECT_NE(fmWarn->moReview->toPlainText().toStdString().find("QSO:"), std::string::npos);
    (warnings.size() == 1 ? fmWarn->bnCancel : fmWarn->bnOverWrite)->click();
    return static_cast<int>(mrNone);
  };

  EXPECT_TRUE(window_->ShowNewContestDialog(true));
  EXPECT_EQ(titles, std::vector<std::string>{"Starting New Contest"});
  EXPECT_EQ(categories, (std::vector<std::string>{"SINGLE-OP", "MULTI-OP"}));
  EXPECT_FALSE(openedAfterCancel);
  ASSERT_EQ(warnings.size(), 2u);
  const std::string warning = warnings[0];
  EXPECT_EQ(warning.rfind("Log file " + core_->GetLogViewFileName() + " for contest  last modified ", 0), 0u)
      << warning;
  EXPECT_NE(warning.find(" will be overwritten. Press Save As to save the file or Overwrite to overwrite the file or "
                         "Cancel to cancel the action."),
            std::string::npos);

  EXPECT_TRUE(core_->IsContestOpen());
  EXPECT_EQ(core_->GetContestName(), "OH-QP");
  EXPECT_EQ(CallsOf("OPENCONTESTDATA").size(), 1u);
  EXPECT_EQ(Lines("TovraClientLogView.log"), std::vector<std::string>{"HDR:ID Radio KHz Mode"});
  EXPECT_EQ(core_->QsoNumber, 0);
  EXPECT_EQ(core_->Network.OperatorPosition, "C");
  EXPECT_TRUE(core_->IsInsideFixed());
  EXPECT_TRUE(core_->User.Rookie);
  EXPECT_FALSE(over50Offered_);
  EXPECT_EQ(core_->User.Class, "MULTI-OP");
  EXPECT_EQ(core_->User.OverlayText, "ROOKIE ");

  const std::vector<std::string> restart = Lines("TovraClient.rst");
  for (const char* line : {"CONTEST_NAME=OH-QP", "USER_CLASS=MULTI-OP", "USER_INSIDE_OUTSIDE=INSIDE",
                           "USER_MOBILE_FIXED=FIXED", "USER_MODE=MIXED", "USER_ROOKIE=YES", "USER_ISOVER50=NO",
                           "USER_OPS=W8XYZ K8AB", "USER_SUBNAME=Pat Doe", "USER_HASCLUB=NO", "USER_CLUB=N/A",
                           "INSTATE_CLUB_CHECKED=NO"})
    EXPECT_TRUE(Has(restart, line)) << line;
  int callUsed = 0;
  for (const std::string& line : restart) callUsed += line == "USER_CALLUSED=W8XYZ";
  EXPECT_EQ(callUsed, 2);

  // The new contest's window: user interface set up in full, the log started afresh, the call database.
  const std::vector<std::string> journal = Journal();
  EXPECT_LT(IndexOf(journal, "ForgetReceivedExchangeColumn"), IndexOf(journal, "ShowCountyTimes"));
  EXPECT_LT(IndexOf(journal, "ShowCountyTimes"), IndexOf(journal, "StartDefaultGpsLog"));
  EXPECT_LT(IndexOf(journal, "StartDefaultGpsLog"), IndexOf(journal, "LoadLogViewFile"));
  EXPECT_LT(IndexOf(journal, "LoadLogViewFile"), IndexOf(journal, "OpenDupeData"));
  EXPECT_TRUE(Has(journal, "LoadMessagesAndCommands"));
  EXPECT_EQ(dupeOpenings_, 1);
}

TEST_F(StartTest, StoredInformationAndClubListsOfTheDefinitionAreShown) {
  WriteStubInstallation(std::string(kDefinition) + "STATE_CLUB_FILE=\\Clubs\\InState.txt\nCLUB_FILE=\\Clubs\\All.txt\n", {});
  Write("ContestDefns/Contests.dat", "CONTEST=OH-QSO-PARTY,Vindle.dll,Vindle.def\n");
  Write("ContestDefns/Clubs/InState.txt", "Buckeye CC\n   \nAlpha ARC\nBuckeye CC\n");
  Write("ContestDefns/Clubs/All.txt", "Zed Club\nAlpha ARC\n");
  StartProgram();
  core_->SetContestName("OH-QSO-PARTY");
  core_->SetInsideOutside("Inside");
  core_->SetMobile(true);
  core_->User.InStateClubChecked = true;
  core_->User.HasClub = true;
  core_->User.Club = "alpha arc";
  core_->User.Class = "MULTI-OP";
  core_->User.Power = "QRO";  // not offered
  core_->User.Over50 = true;      // not offered
  core_->User.Rookie = true;
  auto items = [](const QComboBox* box) {
    std::vector<std::string> list;
    for (int i = 0; i < box->count(); ++i) list.push_back(box->itemText(i).toStdString());
    return list;
  };
  std::vector<std::string> inState, all;
  std::string instateCaption, selectedClub, opClass, power;
  bool over50 = true, rookie = false;
  ScriptNewContestDialog([&](TfmNewContest& d) {
    inState = items(d.cbClub);
    selectedClub = d.cbClub->currentText().toStdString();
    instateCaption = d.rbInstateClubs->isEnabled() ? d.rbInstateClubs->text().toStdString() : "";
    opClass = d.cbOpClass->currentText().toStdString();
    power = d.cbPower->currentText().toStdString();
    over50 = d.ckbOver50->isChecked();
    rookie = d.ckbRookie->isChecked();
    d.rbAllClubs->setChecked(true);
    all = items(d.cbClub);
    d.bnClose->click();
  });
  EXPECT_FALSE(window_->ShowNewContestDialog(true));  // cancelled, and no contest was ever opened
  EXPECT_EQ(inState, (std::vector<std::string>{"Alpha ARC", "Buckeye CC"}));
  EXPECT_EQ(all, (std::vector<std::string>{"Alpha ARC", "Zed Club"}));
  EXPECT_EQ(selectedClub, "Alpha ARC");
  EXPECT_EQ(instateCaption, "OH");
  EXPECT_EQ(opClass, "MULTI-OP");
  EXPECT_EQ(power, "");
  EXPECT_FALSE(over50);
  EXPECT_TRUE(rookie);
  EXPECT_TRUE(core_->User.InStateClubChecked);  // Cancel stores nothing
}

TEST_F(StartTest, ClubFilesOutsideTheInstallationAreNotRead) {
  WriteStubInstallation(std::string(kDefinition) + "STATE_CLUB_FILE=\\..\\..\\outside.txt\nCLUB_FILE=\\All.txt\n",
                        {});
  Write("ContestDefns/All.txt", "Zed Club\n");
  StartProgram();
  core_->SetContestName("OH-QP");
  std::string stateClubs, clubs;
  ScriptNewContestDialog([&](TfmNewContest& d) {
    stateClubs = d.StateClubFilePath;
    clubs = d.ClubFilePath;
    d.bnClose->click();
  });
  window_->ShowNewContestDialog(true);
  EXPECT_EQ(stateClubs, "");
  EXPECT_EQ(clubs, Path("ContestDefns/All.txt"));
}

TEST_F(StartTest, UserInterfaceFollowsTheContestBandsAndDefinition) {
  struct TCase {
    std::vector<std::string> bands;
    const char* definition;
    std::string selected;
    bool gpsTab;
  };
  const TCase cases[] = {{{"80", "40", "20"}, "GPS_HAS_ROLE=NO\n", "40", false},
                         {{"80", "20"}, "GPS_HAS_ROLE=YES\n", "", true}};
  StartStub();
  OpenRunningContest();
  for (const TCase& c : cases) {
    std::vector<std::string> answers = {"NUMBANDS.count=" + std::to_string(c.bands.size())};
    for (size_t i = 0; i < c.bands.size(); ++i)
      answers.push_back("BANDNAMEATINDEX.buffer@" + std::to_string(i) + "=" + c.bands[i]);
    WriteAnswers(answers);
    Write("ContestDefns/Vindle.def", c.definition);
    window_->SetupUserInterface(true);
    EXPECT_EQ(window_->cbSelBandMap->count(), static_cast<int>(c.bands.size()));
    EXPECT_EQ(window_->cbSelBandMap->currentText().toStdString(), c.selected);
    EXPECT_EQ(window_->pcStatusMap->isTabVisible(window_->pcStatusMap->indexOf(window_->tsGPS)), c.gpsTab);
    EXPECT_EQ(window_->puBands->actions().size(), static_cast<int>(c.bands.size()));
  }
  const std::string activity = Read("TovraClient.act");
  EXPECT_LT(activity.find("START OF SETUPUSERINTERFACE"), activity.find("END OF SETUPUSERINTERFACE"));
  EXPECT_NE(activity.find("END OF SETUPUSERINTERFACE"), std::string::npos);
}

TEST_F(StartTest, ChecksRefuseBeforeAnythingCloses) {
  struct TCase {
    const char* name;
    std::function<void(NewContestTest&)> breakIt;
    const char* message;
    const char* control;
  };
  const TCase cases[] = {
      {"module missing", [](NewContestTest& t) { std::filesystem::remove(t.Path("ContestDefns/Vindle.so")); },
       "Cannot open this contest: DLL file does not exist", "ebDLL"},
      {"definition missing", [](NewContestTest& t) { std::filesystem::remove(t.Path("ContestDefns/Vindle.def")); },
       "Cannot open this contest: Definition file does not exist", "ebDefn"},
  };
  StartStub();
  OpenRunningContest();
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    messages_.Clear();
    std::string colour;
    ScriptNewContestDialog([&](TfmNewContest& d) {
      c.breakIt(*this);
      GiveDemoStationValues(d);
      d.bnOpen->click();
      colour = TfmNewContest::ColourOf(d.findChild<QWidget*>(c.control));
      // The files come back before the dialog closes, so the set-up afterwards finds them.
      Write("ContestDefns/Vindle.def", kDefinition);
      // A new file: the loaded module keeps the old one.
      std::filesystem::remove(Path("ContestDefns/Vindle.so"));
      std::filesystem::copy_file(std::string(TOVRA_DOUBLES_DIR) + "/StubContestAll.so", Path("ContestDefns/Vindle.so"));
      d.bnClose->click();
    });
    EXPECT_TRUE(window_->ShowNewContestDialog(true));
    EXPECT_EQ(messages_.Texts(), std::vector<std::string>{c.message});
    EXPECT_EQ(colour, "red");
    EXPECT_TRUE(core_->IsContestOpen());
    EXPECT_FALSE(fmNewContest->ContestOpened);
  }
}

// A field the contest's exchange sends of the station may not be left empty: Ok names the first empty
// one, colours it red and leaves the keys in it, in both uses of the dialog, and opens or stores nothing;
// nothing of the demo's or of the running contest takes its place.
TEST_F(StartTest, AnEmptyFieldTheExchangeSendsIsRefusedByItsWord) {
  WriteStubInstallation(std::string(kDefinition) + "REQUIRES_ARRL_SECTION=YES\nSTATION_NUMBER=Member Number\n"
                                                   "DEFAULT_MSG_FILE_INT_FIX=\\Msgs.msg\n", {});
  Write("ContestDefns/ARRL_SEC.dat", "ENY=Eastern New York\nEPA=Eastern Pennsylvania\n");
  Write("Msgs.msg", "MSG=Tovra,F2,@ 1234 DAVE NY\n");
  StartProgram();
  struct TCase {
    const char* emptied;  // the control left empty, the others filled
    const char* message;
  };
  const TCase cases[] = {
      {"ebCallUsed", "Please give the Call Used: OH-QP sends it in every QSO"},
      {"cbSection", "Please give the ARRL Section: OH-QP sends it in every QSO"},
      {"ebName", "Please give the Name: OH-QP sends it in every QSO"},
      {"ebStnNumber", "Please give the Member Number: OH-QP sends it in every QSO"},
  };
  auto fill = [](TfmNewContest& d, const std::string& emptied) {
    FillStation(d);
    d.ebStnNumber->setText("4321");
    Select(d.cbSection, "EPA");
    if (auto* edit = d.findChild<QLineEdit*>(QString::fromStdString(emptied))) edit->clear();
    if (auto* box = d.findChild<QComboBox*>(QString::fromStdString(emptied))) box->setCurrentIndex(-1);
  };
  for (const bool modify : {false, true}) {
    if (modify) {
      // The contest runs; its user information is modified.
      ScriptNewContestDialog([&](TfmNewContest& d) {
        Select(d.cbContests, "OH-QP");
        d.cbContestsChange();
        fill(d, "");
        d.bnOpen->click();
      });
      ASSERT_TRUE(window_->ShowNewContestDialog(true));
      ASSERT_TRUE(core_->IsContestOpen());
    }
    for (const TCase& c : cases) {
      SCOPED_TRACE(std::string(c.emptied) + (modify ? " modifying" : " starting"));
      messages_.Clear();
      std::string colour;
      QWidget* focused = nullptr;
      bool stayed = false;
      ScriptNewContestDialog([&](TfmNewContest& d) {
        if (!modify) {
          Select(d.cbContests, "OH-QP");
          d.cbContestsChange();
        }
        fill(d, c.emptied);
        d.bnOpen->click();
        colour = TfmNewContest::ColourOf(d.findChild<QWidget*>(c.emptied));
        focused = d.focusWidget();
        stayed = !d.ContestOpened && !d.UserInfoAccepted;
        d.bnClose->click();
      });
      window_->ShowNewContestDialog(!modify);
      EXPECT_EQ(messages_.Texts(), std::vector<std::string>{c.message});
      EXPECT_EQ(colour, "red");
      EXPECT_EQ(focused, fmNewContest->findChild<QWidget*>(c.emptied));
      EXPECT_TRUE(stayed);
      EXPECT_EQ(core_->IsContestOpen(), modify);
    }
  }
  // Given, the member number is the station's and goes into its user block.
  EXPECT_EQ(core_->User.StationNumber, "4321");
  EXPECT_TRUE(Has(Lines("TovraClient.rst"), "USER_STNNUMBER=4321"));
}

TEST_F(StartTest, InsideMobileAndFixedChoicesReachTheCoreOnlyThroughOk) {
  StartStub();
  OpenRunningContest();
  struct TCase {
    const char* name;
    bool ok;
    QRadioButton* TfmNewContest::*button;
    bool inside, mobile;
  };
  const TCase cases[] = {
      {"cancelled outside", false, &TfmNewContest::rbOutside, true, true},
      {"cancelled fixed", false, &TfmNewContest::rbInsideFixed, true, true},
      {"accepted outside", true, &TfmNewContest::rbOutside, false, false},
      {"accepted fixed", true, &TfmNewContest::rbInsideFixed, true, false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    core_->SetInsideOutside("Inside");
    core_->SetMobile(true);
    core_->UseFullCountyName = true;
    ScriptNewContestDialog([&](TfmNewContest& d) {
      (d.*c.button)->setChecked(true);
      EXPECT_TRUE(core_->IsInsideMobile());  // nothing reaches the core while the dialog shows
      GiveDemoStationValues(d);
      (c.ok ? d.bnOpen : d.bnClose)->click();
    });
    EXPECT_TRUE(window_->ShowNewContestDialog(true));
    EXPECT_EQ(core_->User.Inside, c.inside);
    EXPECT_EQ(core_->User.Mobile, c.mobile);
    // Not a special contest: the full county names go off with Ok, and stay with Cancel.
    EXPECT_EQ(core_->UseFullCountyName, !c.ok);
  }
}

TEST_F(StartTest, ModifyOnlyStoresTheInformationAndLeavesContestLogAndPosition) {
  StartStub();
  OpenRunningContest();
  Write("TovraClientLogView.log", kLogWithQso);
  core_->Network.OperatorPosition = "B";
  std::filesystem::remove(Path("journal.txt"));
  bool contestGroupEnabled = true;
  std::string title;
  ScriptNewContestDialog([&](TfmNewContest& d) {
    contestGroupEnabled = d.cbContests->isEnabled() || d.rbOutside->isEnabled() || d.ebBonusStn->isEnabled();
    title = d.windowTitle().toStdString();
    d.ebCallUsed->setText("N8NEW");
    d.ckbClub->setChecked(false);
    GiveDemoStationValues(d);
    d.bnOpen->click();
  });
  EXPECT_TRUE(window_->ShowNewContestDialog(false));
  EXPECT_FALSE(contestGroupEnabled);
  EXPECT_EQ(title, "Modifying User Information");
  EXPECT_TRUE(fmNewContest->UserInfoAccepted);
  EXPECT_FALSE(fmNewContest->ContestOpened);
  EXPECT_TRUE(messages_.Texts().empty());  // no overwrite warning, no checks
  EXPECT_EQ(core_->User.CallUsed, "N8NEW");
  EXPECT_EQ(core_->Network.OperatorPosition, "B");
  EXPECT_TRUE(core_->IsContestOpen());
  EXPECT_TRUE(CallsOf("OPENCONTESTDATA").empty());
  EXPECT_TRUE(CallsOf("CLOSECONTESTDATA").empty());
  EXPECT_EQ(Read("TovraClientLogView.log"), kLogWithQso);
  EXPECT_TRUE(Has(Lines("TovraClient.rst"), "USER_CALLUSED=N8NEW"));
  // A cancelled dialog with an open contest sets the interface up again, without the log or messages.
  window_->ContestMenus->ClearJournal();
  ScriptNewContestDialog([](TfmNewContest& d) { d.bnClose->click(); });
  EXPECT_TRUE(window_->ShowNewContestDialog(true));
  EXPECT_FALSE(Has(Journal(), "LoadLogViewFile"));
  EXPECT_FALSE(Has(Journal(), "LoadMessagesAndCommands"));
  EXPECT_TRUE(Has(Journal(), "SetupCheckGrid"));
}

TEST_F(StartTest, CancelWithoutAnyContestAnswersFalse) {
  StartStub();
  ScriptNewContestDialog([](TfmNewContest& d) { d.bnClose->click(); });
  EXPECT_FALSE(window_->ShowNewContestDialog(true));
  EXPECT_FALSE(Has(Journal(), "SetupCheckGrid"));
  EXPECT_FALSE(core_->IsContestOpen());
}

TEST_F(StartTest, ResumeCleansTheLogAndReplaysItsQsoLines) {
  messages_.ExpectMessage("Logging errors have been written to ", mrOk, 1, true);
  StartStub();
  std::filesystem::copy_file(std::string(NEWCONTEST_TEST_DATA) + "/resume_log.log", Path("TovraClientLogView.log"));
  Write("previous.log", "QSO: 14025 CW 2026-05-02 1504 W1AW 599 ALB K9OLD 599 SMI\n");
  Write("TovraClient.rst", "EXCH_INFO_FILE=" + Path("previous.log") + "\nEND_OF_RESTART_FILE=YES\n");
  core_->LoadExchangeInfoFiles();
  std::vector<std::string> replayed, exchanges;
  core_->ContestStartServices.ScoreLogLine = [&](const std::string& line) { replayed.push_back(line); };
  core_->ContestStartServices.UpdateExchangeInfo = [&](const std::string& r) { exchanges.push_back(r); };
  bool dupeOpened = false;
  core_->ContestStartServices.OpenDupeData = [&] { dupeOpened = true; };
  OpenRunningContest();

  window_->ResumePreviousContest();
  EXPECT_TRUE(dupeOpened);
  EXPECT_EQ(replayed, (std::vector<std::string>{
                          "QSO:1A Left 14025 CW 2026-05-02 1504 W1AW 599 ALB K1ABC 599 SMI",
                          "QSO:3A Right 7040 CW 2026-05-02 1506 W1AW 599 ALB N3QQ 599 BRO",
                      }));
  // The line that is not clean went to the error log; the original is kept as a backup.
  std::ifstream errors(core_->Files().LogErrorsFile);
  std::stringstream errorText;
  errorText << errors.rdbuf();
  EXPECT_NE(errorText.str().find("QSO:2A Q 14025"), std::string::npos);
  EXPECT_TRUE(Has(Lines("TovraClientLogView.log"), replayed[1]));
  EXPECT_FALSE(Has(Lines("TovraClientLogView.log"), "QSO:2A Q 14025 CW 2026-05-02 1505 W1AW 599 ALB K2XY 599 SMI"));
  bool backup = false;
  for (const auto& entry : std::filesystem::directory_iterator(home_))
    backup = backup || (entry.path().filename().string().find("LogView") != std::string::npos &&
                        entry.path().filename() != "TovraClientLogView.log");
  EXPECT_TRUE(backup);
  // The earlier log's exchanges come first, then the log itself.
  ASSERT_GE(exchanges.size(), 3u);
  EXPECT_NE(exchanges.front().find("K9OLD"), std::string::npos);
  const std::vector<std::string> journal = Journal();
  EXPECT_LT(IndexOf(journal, "OpenDupeData"), IndexOf(journal, "SetupCheckGrid"));
  EXPECT_LT(IndexOf(journal, "SetupCheckGrid"), IndexOf(journal, "RestoreDupeDataFromLogView"));
  // The module's category counts are read again from the replayed log.
  EXPECT_LT(IndexOf(journal, "RestoreDupeDataFromLogView"), IndexOf(journal, "InitCategoryPoints"));
  EXPECT_FALSE(CallsOf("INITCATPOINTSFROMLOGVIEWFILE").empty());
  EXPECT_LT(IndexOf(journal, "ImportPreviousLog " + Path("previous.log")),
            IndexOf(journal, "ImportPreviousLog " + core_->GetLogViewFileName()));
}

TEST_F(StartTest, MenuCommandRebuildsTheWindowAndOnlyANewContestAsksForTheWizard) {
  struct TCase {
    const char* name;
    bool ok;
  };
  const TCase cases[] = {{"cancelled", false}, {"new contest", true}};
  StartStub();
  OpenRunningContest();
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    Write("TovraClient.rst", "MARKER=1\nEND_OF_RESTART_FILE=YES\n");
    window_->ContestMenus->ClearJournal();
    messages_.Clear();
    ScriptNewContestDialog([&](TfmNewContest& d) {
      GiveDemoStationValues(d);
      (c.ok ? d.bnOpen : d.bnClose)->click();
    });
    if (c.ok) messages_.ExpectMessage("Use Wizard to review/edit configuration?", mrYes);  // the wizard
    OtherDialogs = [&c](TForm* form) { return c.ok && form == fmWizard ? static_cast<int>(mrCancel) : UnexpectedForm(form); };
    window_->NewContest1Click();
    const std::vector<std::string> journal = Journal();
    for (const char* step : {"SaveLogColumnWidths", "WriteGPSRestartFile", "RefreshScoreGrid", "FitLogPanel",
                             "ReadGPSRestartFile", "ShowGPSAdvisoryMode"})
      EXPECT_TRUE(Has(journal, step)) << step;
    EXPECT_EQ(Has(messages_.Texts(), "Use Wizard to review/edit configuration?"), c.ok);
    EXPECT_EQ(Has(journal, "ShowWizard"), c.ok);
    EXPECT_EQ(Has(Lines("TovraClient.rst"), "MARKER=1"), !c.ok);
    EXPECT_EQ(Has(Lines("TovraClient.rst"), "CONTEST_NAME=OH-QP"), c.ok);
  }
}

TEST_F(StartTest, SpecialContestNeedsChosenStatesAndStartsInsideMobile) {
  WriteStubInstallation(kDefinition, {});
  Write("ContestDefns/Contests.dat", "CONTEST=OH-QP,Vindle.dll,Vindle.def\nCONTEST=Cross-Country QP,Vindle.dll,Vindle.def\n");
  Write("TovraClient.ini", "CROSS_COUNTRY_STATES_FILE=CrossCountryStates.txt\n");
  StartProgram();
  core_->SetInsideOutside("Outside");
  int selections = 0;
  bool forced = false;
  std::string statesColour;
  ScriptNewContestDialog([&](TfmNewContest& d) {
    Select(d.cbContests, "Cross-Country QP");
    d.cbContestsChange();
    forced = d.rbInside->isChecked() && !d.rbInside->isEnabled() && !d.rbOutside->isEnabled() &&
             d.bnChooseStates->isVisibleTo(&d);
    GiveDemoStationValues(d);
    d.bnOpen->click();  // no states chosen
    statesColour = TfmNewContest::ColourOf(d.pnSelectStates);
    d.bnChooseStates->click();  // the states file is missing
    Write("ContestDefns/CrossCountryStates.txt", "Ohio,Y\nIndiana,N\n");
    d.Hooks.SelectStates = [&](TStateSelectionRequest& request) {
      ++selections;
      EXPECT_EQ(request.StatesFile, Path("ContestDefns/CrossCountryStates.txt"));
      EXPECT_EQ(Read("ContestDefns/CrossCountryStates.txt"), "Ohio,N\nIndiana,N\n");  // starts unticked
      return 2;
    };
    d.bnChooseStates->click();
    GiveDemoStationValues(d);
    d.bnOpen->click();
  });
  EXPECT_TRUE(window_->ShowNewContestDialog(true));
  fmNewContest->Hooks.SelectStates = nullptr;
  EXPECT_TRUE(forced);
  EXPECT_EQ(statesColour, "lime");
  ASSERT_EQ(messages_.Count(), 1u) << "the missing states file goes to the diagnostics only";
  EXPECT_EQ(messages_.Entry(0).Request.Text, "Please select the states to be included");
  EXPECT_EQ(messages_.Entry(0).Request.Caption, "Input Required");
  EXPECT_EQ(selections, 1);
  EXPECT_TRUE(fmNewContest->StatesChosen);
  EXPECT_TRUE(core_->IsContestOpen());
  EXPECT_EQ(core_->GetContestName(), "Cross-Country QP");
  EXPECT_TRUE(core_->IsInsideMobile());
  EXPECT_TRUE(core_->UseFullCountyName);
  EXPECT_FALSE(core_->ApplyStateSelection);  // switched off again once the contest runs
}

TEST_F(StartTest, FindOpensOnlyAWebAddressOfTheDefinition) {
  struct TCase {
    const char* value;
    const char* opened;
  };
  const TCase cases[] = {{"https://example.org/rules", "https://example.org/rules"},
                         {"NOT_AVAILABLE", ""},
                         {"/etc/passwd", ""}};
  StartStub();
  std::string opened;
  SetShellOpenHookForTests([&](const std::string& target) {
    opened = target;
    return true;
  });
  for (const TCase& c : cases) {
    opened.clear();
    Write("ContestDefns/Vindle.def", std::string(kDefinition) + "RULES_URL_CW=" + c.value + "\n");
    fmNewContest->ebDefn->setText("VINDLE.DEF");
    fmNewContest->bnBonusStnClick();
    EXPECT_EQ(opened, c.opened) << c.value;
  }
  SetShellOpenHookForTests({});
}

// ---- contest menu

struct TMenuShape {
  std::vector<std::string> entries;  // module entries, entry 0 the title
  std::string title;                 // "" when no menu is built
  std::vector<std::string> items;    // captions ("-" for a separator, "name>a|b" for a submenu)
};

std::vector<std::string> MenuAnswers(const std::vector<std::string>& entries) {
  std::vector<std::string> answers = {"NUMCONTESTMENUITEMS.count=" + std::to_string(entries.size())};
  for (size_t i = 0; i < entries.size(); ++i)
    answers.push_back("MENUITEMATINDEX.buffer@" + std::to_string(i) + "=" + entries[i]);
  return answers;
}

std::vector<std::string> Shape(const QMenu* menu) {
  std::vector<std::string> items;
  for (QAction* action : menu->actions()) {
    if (action->isSeparator()) {
      items.push_back("-");
    } else if (action->menu() != nullptr) {
      std::string sub = action->text().toStdString() + ">";
      for (QAction* item : action->menu()->actions()) sub += item->text().toStdString() + "|";
      items.push_back(sub);
    } else {
      items.push_back(action->text().toStdString());
    }
  }
  return items;
}

TEST_F(StartTest, ContestMenuFollowsTheModuleEntriesAndReplacesTheEarlierMenu) {
  const TMenuShape cases[] = {
      {{"Vindle Tools", "Show Map", "-", "Reports:Scores:County Times"},
       "Vindle Tools",
       {"Show Map", "-", "Reports>Scores|County Times|"}},
      {{"R&D", "Save & Send"}, "R&&D", {"Save && Send"}},
      {{"Title Only"}, "", {}},
      {{}, "", {}},
  };
  StartStub();
  OpenRunningContest();
  // A menu of an earlier contest is there each time: the new set-up replaces or removes it.
  for (const TMenuShape& c : cases) {
    SCOPED_TRACE(c.entries.empty() ? "no entries" : c.entries[0]);
    WriteAnswers(MenuAnswers(cases[0].entries));
    window_->ContestMenus->Build();
    ASSERT_NE(window_->ContestMenus->Menu, nullptr);
    WriteAnswers(MenuAnswers(c.entries));
    window_->ContestMenus->Build();
    int contestMenus = 0;
    for (QAction* action : window_->MainMenu1->actions())
      contestMenus += action->menu() != nullptr && action->menu()->objectName() == "ContestMenu";
    if (c.title.empty()) {
      EXPECT_EQ(window_->ContestMenus->Menu, nullptr);
      EXPECT_EQ(contestMenus, 0);
      continue;
    }
    ASSERT_NE(window_->ContestMenus->Menu, nullptr);
    EXPECT_EQ(contestMenus, 1);
    const QList<QAction*> bar = window_->MainMenu1->actions();
    ASSERT_GE(bar.size(), 2);
    EXPECT_EQ(bar[bar.size() - 2], window_->ContestMenus->Menu->menuAction());
    EXPECT_EQ(bar.back(), window_->Help1->menuAction());
    EXPECT_EQ(window_->ContestMenus->Menu->title().toStdString(), c.title);
    EXPECT_EQ(Shape(window_->ContestMenus->Menu), c.items);
  }
  // A command of a submenu reaches the module with its caption as the module wrote it.
  WriteAnswers(MenuAnswers({"Tools", "Reports:Scores:County Times", "Save & Send"}));
  window_->ContestMenus->Build();
  std::filesystem::remove(Path("journal.txt"));
  window_->ContestMenus->Menu->actions()[0]->menu()->actions()[1]->trigger();
  window_->ContestMenus->Menu->actions()[1]->trigger();
  const std::vector<std::string> calls = CallsOf("PROCESSMENUITEM");
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_NE((calls[0] + "|").find("caption=County Times|"), std::string::npos) << calls[0];
  EXPECT_NE((calls[1] + "|").find("caption=Save & Send|"), std::string::npos) << calls[1];
}

TEST_F(StartTest, QsyRequestRowsGoModeByModeAndTheBoxShowsAtMostSixRows) {
  struct TCase {
    std::vector<std::string> bands, modes, rows;
    int shown;
  };
  const TCase cases[] = {
      {{"160", "80"}, {"CW", "SSB"}, {"160CW", "80CW", "160SSB", "80SSB"}, 4},
      {{"160", "80", "40", "20"}, {"CW", "SSB"}, {"160CW", "80CW", "40CW", "20CW", "160SSB", "80SSB", "40SSB", "20SSB"},
       6},
      {{}, {"CW"}, {}, 0},
  };
  StartStub();
  OpenRunningContest();
  for (const TCase& c : cases) {
    std::vector<std::string> answers = {"NUMBANDS.count=" + std::to_string(c.bands.size()),
                                        "NUMMODES.count=" + std::to_string(c.modes.size())};
    for (size_t i = 0; i < c.bands.size(); ++i)
      answers.push_back("BANDNAMEATINDEX.buffer@" + std::to_string(i) + "=" + c.bands[i]);
    for (size_t i = 0; i < c.modes.size(); ++i)
      answers.push_back("MODEATINDEX.buffer@" + std::to_string(i) + "=" + c.modes[i]);
    WriteAnswers(answers);
    window_->BuildQsyRequestRows();
    std::vector<std::string> rows;
    for (int i = 0; i < fmQSYRequest->BandRowCount(); ++i) rows.push_back(fmQSYRequest->BandRowLabel(i));
    EXPECT_EQ(rows, c.rows);
    const int rowHeight = fmQSYRequest->pnsbQsyBands->height();
    EXPECT_EQ(fmQSYRequest->sbQsyBands->height(), c.shown == 0 ? 0 : rowHeight * c.shown + c.shown - 1);
  }
}

TEST_F(StartTest, CentrePanelsFollowTheStoredOrderAndModeMenusTheDriver) {
  StartStub();
  core_->PanelOrder.Clear();
  for (const char* name : {"Notes", "Scoring", "Bogus", "Logging"}) core_->PanelOrder.Add(name);
  window_->BuildCenterPanelList();
  EXPECT_EQ(window_->CenterPanels, (std::vector<QWidget*>{window_->pnNotes, window_->pnScore, window_->pnLogs}));
  window_->StackRightPanels();
  QLayout* column = window_->pnNotes->parentWidget()->layout();
  EXPECT_LT(column->indexOf(window_->pnNotes), column->indexOf(window_->pnScore));
  EXPECT_LT(column->indexOf(window_->pnScore), column->indexOf(window_->pnLogs));

  auto* left = new QMenu("Change Mode of Left Radio", window_);
  left->setObjectName("ChangeModeofLeftRadio1");
  left->addAction("OLD");
  std::string chosen;
  window_->ContestWork.RadioModeNames = [](int side, TStringList& modes) {
    for (const char* mode : {"USB", "CW", side == 1 ? "LSB" : "FM"}) modes.Add(mode);
  };
  window_->ContestWork.RadioModeClick = [&](int side, const std::string& mode) {
    chosen = std::to_string(side) + mode;
  };
  window_->RebuildModeMenu(1);
  window_->RebuildModeMenu(3);  // no such side: nothing changes
  std::vector<std::string> items;
  for (QAction* action : left->actions()) items.push_back(action->text().toStdString());
  EXPECT_EQ(items, (std::vector<std::string>{"CW", "LSB", "USB"}));
  left->actions()[1]->trigger();
  EXPECT_EQ(chosen, "1LSB");
}

TEST_F(StartTest, RearrangingThePanelsStoresTheNewOrderAndRestoringWins) {
  struct TCase {
    const char* name;
    bool reorder, restore;
    std::vector<std::string> order;
  };
  const std::vector<std::string> standard = {"Scoring", "Logging", "Check", "QSO Entry", "Rates", "Notes", "Radios"};
  const std::vector<std::string> moved = {"Notes", "Scoring", "Logging", "Check", "QSO Entry", "Rates", "Radios"};
  const std::vector<std::string> stored = {"Logging", "Scoring"};
  const TCase cases[] = {{"re-ordered", true, false, moved},
                         {"restored", false, true, standard},
                         {"both", true, true, standard},
                         {"closed", false, false, stored}};
  StartStub();
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    core_->PanelOrder.Clear();
    for (const std::string& name : stored) core_->PanelOrder.Add(name);
    std::vector<std::string> offered;
    SetShowModalHookForTests([&](TForm* form) {
      if (form != fmReorder) return UnexpectedForm(form);
      offered = fmReorder->Entries();
      fmReorder->SetEntries(moved);
      fmReorder->ReorderRequested = c.reorder;
      fmReorder->RestoreRequested = c.restore;
      return static_cast<int>(mrOk);
    });
    window_->RearrangePanels1Click();
    EXPECT_EQ(offered, stored);
    EXPECT_EQ(std::vector<std::string>(core_->PanelOrder.begin(), core_->PanelOrder.end()), c.order);
  }
}

}  // namespace
