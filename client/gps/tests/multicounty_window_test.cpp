// The county-line dialog over the running main window, offscreen: three counties from the contest
// double, the fake keyer on the left side and the real call database holding one dupe; what is keyed,
// what the contest double is asked to log, the key table from the command panel, the typed
// frequency, the revision of the listed QSOs, and pictures of both exchange modes.
#include <gmock/gmock.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTableWidget>

#include <filesystem>
#include <fstream>

#include "client/contesthost/tests/dupehost_fixture.h"
#include "client/commands/Commandactions.h"
#include "client/core/Standingforms.h"
#include "client/core/tests/mainwindow_fixture.h"
#include "client/gps/Countylineoperation.h"
#include "client/gps/Multictyoper.h"
#include "client/keyer/Messageengine.h"
#include "client/logging/LogServices.h"
#include "client/contesthost/Dupelib.h"
#include "client/keyer/Messagepanels.h"
#include "platform/ui/Look.h"

using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

const testing::Environment* const g_environment = testing::AddGlobalTestEnvironment(new TQtEnvironment);

using TStrings = std::vector<std::string>;

class MultiCountyWindowTest : public DupeHostTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(DupeHostTest::SetUp());
    WriteInstallation(Double("StubContestAll"), RealDupestore(),
                      "ACTIVITYLOGS_ON_OFF=OFF\nMESSAGE_TEMPLATE_FILE=Messages.txt\n");
    Write("ContestDefns/Messages.txt",
          "MSG=CQ,F1,CQ TEST\nMSG=Tovra,F2,5NN # ^\nMSG=MCQ,x,CQ QP DE XX1XX/#/#/#\nMSG=MTU,x,TU XX1XX/#/#/#\n");
    std::filesystem::copy_file(std::string(TOVRA_DOUBLES_DIR) + "/FakeKeyer.so", Path("Devices/FakeKeyer.so"));
    std::ofstream(Path("Devices/Devices.dat"), std::ios::app) << "KEYER=Fake Keyer,FakeKeyer.dll,1200\n";
    TStrings answers = StubContestAnswers();
    for (const char* a :
         {"GETNUMMULTICOUNTYITEMS.count=3", "GETMULTICOUNTYITEMATINDEX.buffer@0=Alpha County",
          "GETMULTICOUNTYITEMATINDEX.buffer@1=Bravo County", "GETMULTICOUNTYITEMATINDEX.buffer@2=Charlie County",
          "GETCTYABBREVNAMEFROMFULL.buffer@Alpha County=AAA", "GETCTYABBREVNAMEFROMFULL.buffer@Bravo County=BBB",
          "GETCTYABBREVNAMEFROMFULL.buffer@Charlie County=CCC", "GETNEXTSERIALNUMBER.number=7",
          "PARSESTRTOCHECKATINDEX.buffer@0=K1ABC", "PARSESTRTOCHECKATINDEX.buffer@1=OH", "MULTCHECKINDEX.index=1", "NUMCHECKS.count=2",
          "CHECKNAMEATINDEX.buffer@0=Call", "CHECKNAMEATINDEX.buffer@1=QTH",
          "LOGQSO.ok=1", "LOGQSO.count=1", "LOGQSO.logLine=QSO:1A Left 14025 CW K1ABC OH"})
      answers.push_back(a);
    answers_list_ = answers;
    WriteAnswers(answers);
    core_ = std::make_unique<TTovraClientApp>();
    TovraClientApp = core_.get();
    ASSERT_TRUE(core_->RunStartupCheck());
    core_->SetContestName("OH-QP");
    ASSERT_TRUE(core_->OpenContest());
    ASSERT_TRUE(core_->OpenDupeData());
    window_ = std::make_unique<TfmTovraClientMain>();
    SetMainWindow(window_.get());
    CreateStandingForms();
    window_->SetupCheckGrid();
    SetLoggingRadio(*core_, 1, 14025000, "CW");
    window_->ebLeftFreq->setText("14.025.000");
    ASSERT_TRUE(core_->ConnectKeyer(1, "Fake Keyer", -1, "COM1", "PRND"));
    window_->Messages->LeadingZeros = true;
    core_->UseLeftRadioKeyer = core_->UseRightRadioKeyer = false;
    // The dupe: K1ABC worked from BBB with the multiplier OH.
    core_->DupeData->MarkAsWorkedOnBandMode(1, "K1ABC_OH_OH", "K1ABC OH", "CW", 20);
    ClearJournal();
  }
  void TearDown() override {
    SetShowModalHookForTests({});
    if (window_ != nullptr) {
      FreeStandingForms();
      window_.reset();
    }
    SetMainWindow(nullptr);
    if (core_ != nullptr) CloseApp(*core_);
    core_.reset();
    TovraClientApp = nullptr;
    DupeHostTest::TearDown();
  }
  // Initiates with the dialog shown: the work runs inside the modal showing.
  void Initiate(const std::function<void(TfmMultiCtyOper&)>& work) {
    SetShowModalHookForTests([&](TForm* form) {
      if (form != fmMultiCtyOper) return UnexpectedForm(form);
      fmMultiCtyOper->show();
      work(*fmMultiCtyOper);
      fmMultiCtyOper->hide();
      return static_cast<int>(mrOk);
    });
    CmdResumeMultiCounty();  // the first time it starts the operation
    SetShowModalHookForTests({});
  }
  // The characters the fake keyer received since the last look.
  std::string Keyed() {
    std::string text;
    const TStrings calls = CallsOf("APPENDCHARTOBUFFER");
    for (size_t i = keyedCount_; i < calls.size(); ++i) text += calls[i].back();
    keyedCount_ = calls.size();
    return text;
  }
  static void Press(QWidget* w, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QKeyEvent down(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(w, &down);
    QKeyEvent up(QEvent::KeyRelease, key, modifiers);
    QApplication::sendEvent(w, &up);
  }
  void Picture(QWidget* w, const char* name) {
    ASSERT_TRUE(w->grab().save(QString(TOVRA_TEST_OUTPUT_DIR "/") + name));
  }

  std::unique_ptr<TTovraClientApp> core_;
  std::unique_ptr<TfmTovraClientMain> window_;
  TStrings answers_list_;
  size_t keyedCount_ = 0;
  TStrings server_;
  size_t journalBeforeRevision_ = 0;
};

TEST_F(MultiCountyWindowTest, ContactOverThreeCountiesIsLoggedOncePerCounty) {
  // The log list's columns come from the log view file's header.
  std::ofstream(window_->Logs().MainLogFile.Path()) << "HDR:ID Side KHz Mode RcvdCall RcvdQTH \n";
  window_->LoadLogViewFile();
  window_->RecalcScoreOnEachLogRevision1->setChecked(true);
  window_->EntryWork.SendToServer = [this](const std::string& record) { server_.push_back(record); };
  Initiate([&](TfmMultiCtyOper& d) {
    ASSERT_EQ(d.CountyRows.size(), 3u);
    EXPECT_EQ(d.CountyRows[1].Abbreviation->text().toStdString(), "BBB");
    EXPECT_EQ(d.CountyRows[0].Message->text().toStdString(), "5NN AAA ^");
    EXPECT_EQ(d.CountyRows[2].Message->text().toStdString(), "RR 5NN CCC ^");
    EXPECT_EQ(d.ebCQMsg->text().toStdString(), "CQ QP DE XX1XX/AAA/BBB/CCC");
    EXPECT_EQ(window_->CurrentCounty, "AAA");
    Keyed();
    // The call with its multiplier marks the counties after the first that were worked (here all
    // share the dupe key the double parses).
    d.ebRcvdExchange->setFocus();
    d.ebRcvdExchange->setText("K1ABC OH");
    EXPECT_EQ(window_->ebLeftQSOEntry->text().toStdString(), "K1ABC");
    EXPECT_TRUE(d.Contact.Rows[1].Marked);
    EXPECT_THAT(Look(d.CountyRows[1].Message).toStdString(), HasSubstr("red"));
    d.Contact.Rows[2].Marked = false;  // the third county was not worked yet
    d.Contact.Rows[2].Sent = d.Contact.Rows[2].Logged = false;
    d.Contact.LastToWork = 2;
    Press(d.ebRcvdExchange, Qt::Key_Return);
    EXPECT_EQ(Keyed(), "5NN AAA 007");
    Press(d.ebRcvdExchange, Qt::Key_Return);
    EXPECT_EQ(d.Contact.FocusedLogRow(), 0);
    Picture(&d, "multicounty_multiple.png");
    d.CountyRows[0].LogButton->click();
    EXPECT_EQ(window_->CurrentCounty, "AAA");
    d.CountyRows[1].LogButton->click();  // the dupe is skipped; the third county's exchange goes out
    EXPECT_EQ(Keyed(), "RR 5NN CCC 007");
    WriteAnswers([&] {
      TStrings a = answers_list_;
      a.back() = "LOGQSO.logLine=QSO:2A Left 14025 CW K1ABC OH";
      return a;
    }());
    d.CountyRows[2].LogButton->click();
    EXPECT_EQ(window_->CurrentCounty, "CCC");
    EXPECT_EQ(Keyed(), "TU XX1XX/AAA/BBB/CCC");
    EXPECT_EQ(d.lvQsoToLog->topLevelItemCount(), 2);
    EXPECT_EQ(d.lvQsoToLog->topLevelItem(1)->text(9).toStdString(), "CCC");

    // Revision: the first press fills the box, Enter revises the list, the second press the log.
    d.Keys.Slots[countyline::ctReviseQso] = "F9";
    Press(d.ebRcvdExchange, Qt::Key_F9);
    EXPECT_EQ(d.ebEditQsos->text().toStdString(), "K1ABC OH ");
    TStrings revised = answers_list_;
    revised.push_back("PARSESTRTOCHECKATINDEX.buffer@1=ASH");
    WriteAnswers(revised);
    d.ebEditQsos->setText("K1ABC ASH");
    Press(d.ebEditQsos, Qt::Key_Return);
    EXPECT_EQ(d.lblSaveQsos->text().toStdString(), "Press F9 again to log changes");
    EXPECT_EQ(d.lvQsoToLog->topLevelItem(1)->text(11).toStdString(), "ASH");
    d.ebEditQsos->setFocus();
    journalBeforeRevision_ = Journal().size();
    d.ApplyQsoRevision();
    EXPECT_EQ(d.lvQsoToLog->topLevelItemCount(), 0);
  });
  const std::string logFile = Read(std::filesystem::relative(window_->Logs().MainLogFile.Path(), home_).string());
  EXPECT_THAT(logFile, HasSubstr("QSO:1A Left 14025 CW K1ABC ASH"));
  EXPECT_THAT(logFile, HasSubstr("QSO:2A Left 14025 CW K1ABC ASH"));
  ASSERT_EQ(server_.size(), 4u);  // two logged QSOs, then their revisions
  EXPECT_THAT(TStrings(server_.begin() + 2, server_.end()),
              ElementsAre("REV_QSO:1A Left 14025 CW K1ABC ASH ", "REV_QSO:2A Left 14025 CW K1ABC ASH "));
  // The score is recalculated from the revised log: the contest module is given the revised QSOs.
  const TStrings journal = Journal();
  bool moduleSawRevision = false;
  for (size_t i = journalBeforeRevision_; i < journal.size(); ++i)
    moduleSawRevision = moduleSawRevision || journal[i].find("K1ABC ASH") != std::string::npos;
  EXPECT_TRUE(moduleSawRevision);
  const TStrings logged = CallsOf("LOGQSO");
  ASSERT_EQ(logged.size(), 2u);
  EXPECT_THAT(logged[0], HasSubstr("599 AAA 007"));  // the stored exchange carries 599
  EXPECT_THAT(logged[1], HasSubstr("RR 599 CCC 007"));
  EXPECT_TRUE(window_->MultiCountyStarted);
}

TEST_F(MultiCountyWindowTest, SingleExchangeLogsEveryCountyWithTheSentNumber) {
  core_->DupeData->ClearDupes();
  answers_list_.push_back("GETMULTICOUNTYEXCHANGETYPE.type=1");
  WriteAnswers(answers_list_);
  Initiate([&](TfmMultiCtyOper& d) {
    EXPECT_EQ(d.ebSingleExchange->text().toStdString(), "5NN AAA BBB CCC ^");
    EXPECT_TRUE(d.bnLogSingle->isEnabled());
    Keyed();
    d.ebRcvdExchange->setFocus();
    d.ebRcvdExchange->setText("K1ABC OH");
    Press(d.ebRcvdExchange, Qt::Key_Return);
    EXPECT_EQ(Keyed(), "5NN AAA BBB CCC 007");
    core_->QsoNumber = 7;
    Press(d.ebRcvdExchange, Qt::Key_Return);
    Picture(&d, "multicounty_single.png");
    d.bnLogSingle->click();
    EXPECT_EQ(Keyed(), "TU XX1XX/AAA/BBB/CCC");
    EXPECT_EQ(core_->QsoNumber, 7);
  });
  const TStrings logged = CallsOf("LOGQSO");
  ASSERT_EQ(logged.size(), 3u);
  for (const std::string& line : logged) EXPECT_THAT(line, HasSubstr("599 AAA BBB CCC 007"));
  const TStrings updates = CallsOf("UPDATEQSONUM");
  ASSERT_FALSE(updates.empty());
  EXPECT_THAT(updates.back(), HasSubstr("=8"));
}

TEST_F(MultiCountyWindowTest, KeyTableFromTheCommandPanelAndTypedFrequency) {
  // The command panel: the longer token's row comes first and must not fill the Send CQ slot.
  std::vector<TCommandRow>& commands = window_->Messages->Panel.Commands;
  commands.clear();
  commands.push_back({"Shft+F1", "", "<SEND_CQ-ALT>", true});
  commands.push_back({"Alt+F2", "", "<SEND_CQ>", true});
  commands.push_back({"Alt+F3", "", "<REPEAT_EXCHANGE>", true});
  window_->ShowMessagePanels();
  ASSERT_EQ(window_->MessagePanels->ShownCommandRows().size(), 3u);
  // The left radio through the radio double, whose journal shows the frequency it is given.
  std::filesystem::copy_file(std::string(TOVRA_DOUBLES_DIR) + "/StubRadio.so", Path("Devices/StubRadio.so"));
  std::ofstream(Path("Devices/Devices.dat"), std::ios::app) << "RADIO=TS-480,StubRadio,9600,8,1,NONE,X\n";
  ASSERT_TRUE(core_->RadioPairStartup->ReadDevicesFile(Path("Devices/Devices.dat")));
  ASSERT_TRUE(core_->ConnectRadio(1, "TS-480", "DEFAULT", -1, "COM3", "PRND"));
  SetLoggingRadio(*core_, 1, 14025000, "CW");
  ClearJournal();
  Initiate([&](TfmMultiCtyOper& d) {
    EXPECT_EQ(d.Keys.Slots[countyline::ctSendCQ], "Alt+F2");
    EXPECT_EQ(d.sgKeys->item(2, 1)->text().toStdString(), "Alt+F2");
    EXPECT_EQ(d.sgKeys->item(4, 1)->text().toStdString(), "Alt+F3");
    Keyed();
    d.ebRcvdExchange->setFocus();
    Press(d.ebRcvdExchange, Qt::Key_F1, Qt::ShiftModifier | Qt::ControlModifier);  // no valid name
    EXPECT_EQ(Keyed(), "");
    Press(d.ebRcvdExchange, Qt::Key_F2, Qt::AltModifier);
    EXPECT_EQ(Keyed(), "CQ QP DE XX1XX/AAA/BBB/CCC");
    d.ebRcvdExchange->setText("7030");
    Press(d.ebRcvdExchange, Qt::Key_Return);
    EXPECT_THAT(CallsOf("CHANGEFREQUENCY"), ElementsAre(HasSubstr("frequency=7030000")));
    EXPECT_EQ(d.ebRcvdExchange->text().toStdString(), "");
  });
}

TEST_F(MultiCountyWindowTest, NoLoggingRadioOpensNothing) {
  core_->RadioPair->Left.SetLogging(false);
  SetShowModalHookForTests([](TForm* form) { return UnexpectedForm(form); });
  EXPECT_EQ(window_->CountyLine->InitiateMultiCountyOperation(), static_cast<int>(mrCancel));
  EXPECT_FALSE(window_->MultiCountyStarted);
  EXPECT_THAT(messages_.Texts(), ElementsAre(HasSubstr("exactly one logging radio")));
}

}  // namespace
