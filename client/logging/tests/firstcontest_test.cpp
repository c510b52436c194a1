// A new operator's first contest on a copy of the installation exactly as the build lays it out in bin/
// (nothing of it replaced, no answer of the program substituted): the configuration wizard with its
// defaults, the new-contest dialog for the demo party, QSOs typed key by key into the entry line, and
// the program killed hard right after an Enter. The next start resumes the contest: every accepted QSO
// is there once, with the score, multipliers, rates and ids of before; the Cabrillo and ADIF files of
// that log are read field by field, and the message template kept every line.
//
// The first run is this test program started again in a child mode (the variable below names its
// installation); the test kills it with SIGKILL once it reports the Enter done.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QRadioButton>
#include <QTreeWidget>

#include <algorithm>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "client/contesthost/tests/DemoStationValues.h"
#include "client/contesthost/Newcontest.h"
#include "client/core/Appunit.h"
#include "client/core/Sessionclock.h"
#include "client/core/Shelldialogs.h"
#include "client/core/Standingforms.h"
#include "client/core/Tovraclientmain.h"
#include "client/logging/LogListView.h"
#include "client/core/Wizard.h"
#include "client/core/tests/box_watcher.h"
#include "client/core/tests/installation_copy.h"
#include "client/core/tests/installation_fixture.h"
#include "client/core/tests/mainwindow_fixture.h"
#include "client/logging/LogServices.h"
#include "client/logging/Logtools.h"
#include "client/logging/tests/DemoPartyWindow.h"
#include "client/logging/tests/TypedProgram.h"
#include "client/logging/LogViewLine.h"
#include "client/logging/Rateunit.h"
#include "client/keyer/Messagepanels.h"
#include "platform/core/TextUtil.h"
#include "platform/ui/Form.h"
#include "platform/ui/Messages.h"
#include "platform/ui/QtText.h"

namespace {

const testing::Environment* const g_environment = testing::AddGlobalTestEnvironment(new TQtEnvironment);

using TStrings = std::vector<std::string>;

constexpr char kChildHome[] = "TOVRA_FIRST_CONTEST_HOME";
constexpr char kContest[] = "Delaware QSO Party";
constexpr char kOperatorId[] = "JD";
// Without a keyer the messages of the Enter key go to the hand-tracked radio, which says it can not send
// them.
constexpr char kNoKeyerNotice[] = "This radio does not support SendMessage";

// What the operator sees of the contest, written by the first run and compared by the second.
struct TSnapshot {
  int Score = 0, Mults = 0, RateTimes = 0, LastSixtyMinutes = 0;
  TStrings Ids;

  std::string Text() const {
    std::string ids;
    for (const std::string& id : Ids) ids += " " + id;
    return "score=" + std::to_string(Score) + " mults=" + std::to_string(Mults) + " rates=" +
           std::to_string(RateTimes) + " sixty=" + std::to_string(LastSixtyMinutes) + " ids=" + ids;
  }
};

TSnapshot Snapshot(TTovraClientApp& core) {
  TSnapshot s;
  s.Score = core.GetTotalScore();
  s.Mults = core.GetMultCount();
  if (core.RateMeter) {
    s.RateTimes = static_cast<int>(core.RateMeter->Times().size());
    s.LastSixtyMinutes = ComputeRates(core.RateMeter->Times(), NowLocal()).SixtyMinuteCount;
  }
  for (const std::string& line : QsoLines(core.GetLogViewFileName())) s.Ids.push_back(tovra::logging::QsoIdOfLine(line));
  return s;
}

// The program as it starts and ends, with every box and modal form answered by the test: a box the test
// does not expect by its text fails it.
class TProgram {
 public:
  void Start() { StartCoreAndWindow(core, window, &messages); }
  void Stop() {
    SetShowModalHookForTests({});
    SetFileDialogHookForTests({});
    CloseCoreAndWindow(core, window);
  }
  // The start timer opens the wizard on its Start page; the hook drives it until it closes.
  bool RunStartupWizard() {
    return ServeUntil([] { return fmWizard != nullptr && fmWizard->ClosedOnce(); });
  }
  QLineEdit* Entry() const { return window->ebLeftQSOEntry; }
  void Enter() { Key(Entry(), Qt::Key_Return); }

  TBoxWatcher messages;
  TTovraClientApp* core = nullptr;
  TfmTovraClientMain* window = nullptr;
};

// The band and mode of the radio tracked by hand: 20 m CW.
int TrackOnTwentyMetresCw() {
  fmManFreqMode->cbBand->setCurrentIndex(fmManFreqMode->cbBand->findText("20"));
  fmManFreqMode->cbMode->setCurrentIndex(fmManFreqMode->cbMode->findText("CW"));
  fmManFreqMode->moApply->click();
  return mrNone;
}

// The answers of a new operator who goes through the wizard with its defaults and starts the demo party
// as an outside station; the other dialogs the steps open are closed.
struct TFirstRunAnswers {
  std::string IdOffered;           // what the operator-identifier request showed
  TStrings Preview;                // the session preview's start, end and total of session 1
  std::string LastHourOfSession1;  // the wizard's "Start of last hour"
  bool InsideOffered = false;      // the new-contest dialog offers a station inside the state
  TStrings Forms;                  // the modal forms in the order they opened

  int Answer(TForm* form) {
    Forms.push_back(FromQString(form->objectName()));
    if (form == fmWizard) return Wizard();
    if (form == fmNewContest) {
      TfmNewContest& d = *fmNewContest;
      d.cbContests->setCurrentIndex(d.cbContests->findText(kContest));
      d.cbContestsChange();
      InsideOffered = !d.rbInside->isHidden() && d.rbInside->isEnabled() && !d.rbInsideFixed->isHidden();
      d.ebCallUsed->setText("K2OUT");
      d.ebStnCall->setText("K2OUT");
      GiveDemoStationValues(d);
      d.bnOpen->click();
      return mrNone;
    }
    if (form == fmSetUserID) {
      IdOffered = FromQString(fmSetUserID->ebOpID->text());
      fmSetUserID->bnApply->click();
      return mrNone;
    }
    if (form == fmEditMsg) {
      fmEditMsg->bnSave->click();  // "Update Template"
      return mrNone;
    }
    if (form == fmManFreqMode) return TrackOnTwentyMetresCw();
    if (auto* preview = dynamic_cast<TfmSessionPreview*>(form)) {
      Preview = {FromQString(preview->ebStart1->text()), FromQString(preview->ebEnd1->text()),
                 FromQString(preview->ebTotal1->text())};
      return mrOk;
    }
    return UnexpectedForm(form);
  }

  int Wizard() {
    TfmWizard& w = *fmWizard;
    w.rbStartNew->setChecked(true);
    w.cbStartNew->setCurrentIndex(w.cbStartNew->findText(kContest));
    w.ebOpID->setText(kOperatorId);
    w.bnStartNext->click();
    w.bnDevicesNext->click();
    w.bnGPSNext->click();  // "No GPS": the page stays
    w.bnSkipGPS->click();  // a fixed station goes on to the messages
    w.bnMsgNext->click();
    w.bnKeyerNext->click();
    w.bnRadioNext->click();
    w.bnDisplayNext->click();
    LastHourOfSession1 = FromQString(w.SessionPanel->cbLastHourSession1->currentText());
    w.SessionPanel->bnPreview->click();
    w.bnDone->click();
    return mrNone;
  }
};

}  // namespace

// The QSOs of the first run: the call, the exchange typed after it, and how the operator ends it.
struct TTypedQso {
  const char* call;
  const char* exchange;
  bool silently;  // Ctrl+F3 ("<SILENTLY_LOG_QSO>") instead of the second Enter
};
const TTypedQso kQsos[] = {
    {"W3AA", "599 KEN", false}, {"W3AB", "599 NCC", false}, {"W3AC", "599 SUS", true},  {"W3AD", "599 KEN", false},
    {"W3AE", "599 NCC", false}, {"W3AF", "599 SUS", false}, {"W3AA", "599 KEN", false},  // a dupe
    {"W3AG", "599 KEN", true},  {"W3AH", "599 NCC", false}, {"W3AJ", "599 SUS", false}, {"W3AK", "599 KEN", false},
    {"W3AL", "599 NCC", true},  {"W3AM", "599 SUS", false}, {"W3AF", "599 SUS", true},   // a dupe
    {"W3AN", "599 KEN", false}, {"W3AP", "599 NCC", false}, {"W3AQ", "599 SUS", false}, {"W3AR", "599 KEN", true},
    {"W3AS", "599 NCC", false}, {"W3AT", "599 SUS", false},
};

// The first run, in its own process (skipped unless the parent test starts it).
TEST(FirstContestRun, UntilKilled) {
  const char* home = std::getenv(kChildHome);
  if (home == nullptr) GTEST_SKIP() << "the first run of FirstContestTest.KilledRightAfterAnEnterAndResumed";
  SetProgramFolderForTests(home);
  TProgram p;
  // The parent sees what this process shows only through its reports.
  p.messages.OnUnexpected = [](const std::string& what) { Report("unexpected " + what); };
  TFirstRunAnswers answers;
  SetShowModalHookForTests([&answers](TForm* form) { return answers.Answer(form); });
  ASSERT_NO_FATAL_FAILURE(p.Start());
  ASSERT_TRUE(p.RunStartupWizard());
  std::string forms;
  for (const std::string& form : answers.Forms) forms += form + " ";
  Report("forms " + forms);
  Report("operator id offered " + answers.IdOffered);
  Report("last hour " + answers.LastHourOfSession1);
  Report(std::string("inside offered ") + (answers.InsideOffered ? "yes" : "no"));
  Report("preview " + answers.Preview.at(0) + " to " + answers.Preview.at(1) + " total " + answers.Preview.at(2));
  for (const std::string& text : p.messages.Texts()) Report("wizard message " + text);
  ASSERT_TRUE(p.core->IsContestOpen());
  // No radio is connected: the operator tracks the left radio by hand, on 20 m CW.
  p.window->findChild<QAction*>("TrackLeftRadioManually1")->trigger();
  p.messages.ForgetSeen();
  // The radio's missing keyer is told once; the list of earlier QSOs is offered once at most.
  p.messages.ExpectMessage(kNoKeyerNotice);
  p.messages.ExpectMessage(kPreviousQsoQuestion, mrNo);

  auto typeAndEnter = [&p](const QString& call, const QString& exchange, bool silently) {
    p.Entry()->setFocus();
    Type(p.Entry(), call);
    p.Enter();  // the exchange goes to the caller
    Type(p.Entry(), " " + exchange);
    if (silently)
      Key(p.Entry(), Qt::Key_F3, Qt::ControlModifier);
    else
      p.Enter();  // the QSO ends: thanks and logged
  };
  for (const TTypedQso& q : kQsos) typeAndEnter(q.call, q.exchange, q.silently);
  Report("logged " + std::to_string(QsoLines(p.core->GetLogViewFileName()).size()));
  for (const std::string& text : p.messages.Texts())
    if (text != kNoKeyerNotice && text != kPreviousQsoQuestion) Report("qso message " + text);
  p.messages.ForgetSeen();

  // Refused at entry, nothing logged: an unknown county on Enter (the entry stays for a fill) and on
  // Ctrl+F3 (with a message), a call with a letter outside ASCII, a call with a quote.
  struct TRefused {
    QString call, exchange;
    bool silently;
    const char* box;  // "" for none
  };
  const std::string badCall = " holds characters a call can not have -- use only the letters A-Z, digits and /";
  for (const TRefused& r :
       {TRefused{"W3ZZ", "599 XYZ", false, ""}, TRefused{"W3ZY", "599 XYZ", true, "Fills are needed -- see Check Grid"},
        TRefused{QString::fromUtf8("W3\u00c5\u00d6"), "599 KEN", false, "LOGGING ABORTED: the call "},
        TRefused{"K3\"Q\"", "599 NCC", false, "LOGGING ABORTED: the call "}}) {
    const std::string box = std::string(r.box) == "LOGGING ABORTED: the call " ? r.box + FromQString(r.call) + badCall : r.box;
    if (!box.empty()) p.messages.ExpectMessage(box);
    typeAndEnter(r.call, r.exchange, r.silently);
    TStrings shown;
    for (const std::string& text : p.messages.Texts())
      if (text != kNoKeyerNotice) shown.push_back(text);
    Report("refused " + FromQString(r.call) + " messages=" + std::to_string(shown.size()) + " last=" +
           (shown.empty() ? std::string() : shown.back()) + " entry=" + FromQString(p.Entry()->text()));
    p.messages.ForgetSeen();
    Key(p.Entry(), Qt::Key_F11);  // <CLEAR_ENTRY_WINDOW>
  }

  // The last QSO, and the Enter that logs it is the last thing the program does.
  typeAndEnter("W3AU", "599 KEN", false);
  const TSnapshot before = Snapshot(*p.core);
  Report("snapshot " + before.Text());
  for (const std::string& line : QsoLines(p.core->GetLogViewFileName())) Report("log " + line);
  Report("enter done");
  // Killed here; the bound only ends a run that nobody kills.
  ServeUntil([] { return false; }, 120000);
  ADD_FAILURE() << "the first run was not killed";
}

namespace {

class FirstContestTest : public InstallationTest {
 public:
  FirstContestTest() : InstallationTest("firstcontest") {}
};

// A log line's fields after "QSO:<id>", the operator and the side: frequency, mode, date, time, sent call,
// report and QTH, received call, report and QTH.
TStrings LogFields(const std::string& line) {
  TStrings words;
  std::istringstream in(line);
  for (std::string w; in >> w;) words.push_back(w);
  return words.size() > 3 ? TStrings(words.begin() + 3, words.end()) : TStrings{};
}

TEST_F(FirstContestTest, KilledRightAfterAnEnterAndResumed) {
  CopyInstallation(TOVRA_INSTALLATION_DIR, home_, TInstallationCopy::WithoutBuildCopies);
  const TStrings templateBefore = FileLines(Path("ContestDefns/TovraMessages.msg"));
  const TStrings report =
      RunFirstRunUntilKilled({{kChildHome, QString::fromStdString(home_)}}, "FirstContestRun.UntilKilled");
  auto reported = [&report](const std::string& head) {
    for (const std::string& line : report)
      if (line.rfind(head, 0) == 0) return line.substr(head.size());
    return std::string("<not reported>");
  };
  TStrings loggedAtKill, unexpected;
  for (const std::string& line : report) {
    if (line.rfind("log ", 0) == 0) loggedAtKill.push_back(line.substr(4));
    if (line.rfind("unexpected ", 0) == 0) unexpected.push_back(line.substr(11));
  }
  EXPECT_EQ(unexpected, TStrings{}) << "boxes the first run did not expect";

  // The wizard with its defaults: the typed operator identifier was offered again, the definition's
  // sessions filled the session page, the preview is a whole session, the template kept every line.
  EXPECT_EQ(reported("operator id offered "), kOperatorId);
  EXPECT_EQ(reported("last hour "), "2300");
  EXPECT_EQ(reported("inside offered "), "yes");
  const std::string preview = reported("preview ");
  EXPECT_EQ(preview.substr(0, 5), "1700 ") << preview;
  EXPECT_NE(preview.find(" to 0000 "), std::string::npos) << preview;
  EXPECT_EQ(preview.substr(preview.size() - 11), "total 07:00") << preview;
  EXPECT_EQ(reported("wizard message "), "<not reported>") << "the wizard ran without a message";
  EXPECT_EQ(FileLines(Path("ContestDefns/TovraMessages.msg")), templateBefore);
  // Every typed QSO was logged (the two dupes too, as dupes); each refusal said why.
  EXPECT_EQ(reported("qso message "), "<not reported>");
  // The unknown county: on Enter the entry stays for a fill, on Ctrl+F3 the check grid is named.
  EXPECT_EQ(reported("refused W3ZZ "), "messages=0 last= entry=W3ZZ  599 XYZ");
  EXPECT_EQ(reported("refused W3ZY "), "messages=1 last=Fills are needed -- see Check Grid entry=W3ZY  599 XYZ");
  // A call the log would not keep: no box (the status bar says why), the entry stays.
  for (const std::string call : {"W3\u00c5\u00d6", "K3\"Q\""}) {
    const std::string refusal = reported("refused " + call + " ");
    EXPECT_EQ(refusal.substr(0, 11), "messages=0 ") << refusal;
    EXPECT_NE(refusal.find(" entry=" + call), std::string::npos) << refusal;
  }
  ASSERT_EQ(loggedAtKill.size(), std::size(kQsos) + 1) << reported("snapshot ");
  const std::string snapshotAtKill = reported("snapshot ");

  // The next start resumes through the wizard's Start page and skips the rest.
  TProgram p;
  SetShowModalHookForTests([](TForm* form) {
    if (form == fmWizard) {
      EXPECT_TRUE(fmWizard->rbResume->isChecked());
      EXPECT_EQ(FromQString(fmWizard->ebResume->text()), kContest);
      fmWizard->bnStartNext->click();
      fmWizard->bnSkipWizard->click();
      return static_cast<int>(mrNone);
    }
    if (form == fmManFreqMode) return TrackOnTwentyMetresCw();
    return UnexpectedForm(form);
  });
  ASSERT_NO_FATAL_FAILURE(p.Start());
  ASSERT_TRUE(p.RunStartupWizard());
  ASSERT_TRUE(p.core->IsContestOpen());
  const std::string logFile = p.core->GetLogViewFileName();
  // Every accepted QSO once, with score, multipliers, rates and ids as before the kill.
  EXPECT_EQ(QsoLines(logFile), loggedAtKill);
  EXPECT_EQ(static_cast<int>(p.window->lvMainLog->RowCount()), static_cast<int>(loggedAtKill.size()));
  const TSnapshot resumed = Snapshot(*p.core);
  EXPECT_EQ(resumed.Text(), snapshotAtKill);
  std::set<std::string> ids(resumed.Ids.begin(), resumed.Ids.end());
  EXPECT_EQ(ids.size(), resumed.Ids.size()) << "an id twice";

  // The next QSO after the resume gets an id of its own.
  p.window->findChild<QAction*>("TrackLeftRadioManually1")->trigger();
  p.messages.ExpectMessage(kNoKeyerNotice);  // once at most
  p.Entry()->setFocus();
  Type(p.Entry(), "W3AV");
  p.Enter();
  Type(p.Entry(), " 599 NCC");
  p.Enter();
  const TStrings afterResume = QsoLines(logFile);
  ASSERT_EQ(afterResume.size(), loggedAtKill.size() + 1);
  const std::string newId = tovra::logging::QsoIdOfLine(afterResume.back());
  EXPECT_FALSE(ids.count(newId)) << newId;

  // A party tool opens its dialog, and the window comes back from its minimising.
  p.messages.ForgetSeen();
  QAction* statistics = nullptr;
  for (QAction* item : p.window->findChildren<QAction*>())
    if (item->text() == "Prepare Statistics") statistics = item;
  ASSERT_NE(statistics, nullptr) << "the party's tools menu";
  TStrings dialogs;
  SetShowModalHookForTests([&dialogs](TForm* form) {
    dialogs.push_back(form->windowTitle().toStdString());
    return static_cast<int>(mrCancel);
  });
  statistics->trigger();
  SetShowModalHookForTests({});
  EXPECT_EQ(dialogs, TStrings{"Preparing Statistics for Delaware QSO Party"});
  EXPECT_EQ(p.messages.Texts(), TStrings{});
  EXPECT_FALSE(p.window->isMinimized());
  QApplication::processEvents();  // the second restore the window system may need
  EXPECT_FALSE(p.window->isMinimized());

  // The Cabrillo log of that log, field by field.
  SetShowModalHookForTests([](TForm* form) {
    if (form != fmFinalizeLog) return UnexpectedForm(form);
    fmFinalizeLog->bnSave->click();
    return static_cast<int>(mrNone);
  });
  p.window->LogTools->FinalizeLog1->trigger();
  const std::string cabrilloFile = p.core->Files().ClientCabrilloFile;
  const TStrings cabrillo = FileLines(cabrilloFile);
  ASSERT_FALSE(cabrillo.empty()) << cabrilloFile;
  auto header = [&cabrillo](const std::string& key) {
    for (const std::string& line : cabrillo)
      if (line.rfind(key + ":", 0) == 0) return Trim(line.substr(key.size() + 1));
    return std::string("<missing>");
  };
  EXPECT_EQ(cabrillo.front(), "START-OF-LOG: 3.0");
  EXPECT_EQ(cabrillo.back(), "END-OF-LOG:");
  EXPECT_EQ(header("CONTEST"), "DE-QSO-PARTY");
  EXPECT_EQ(header("CALLSIGN"), "K2OUT");
  const TStrings cabrilloQsos = QsoLines(cabrilloFile);
  ASSERT_EQ(cabrilloQsos.size(), afterResume.size());
  for (size_t i = 0; i < cabrilloQsos.size(); ++i) {
    SCOPED_TRACE(afterResume[i]);
    TStrings expected = LogFields(afterResume[i]);
    ASSERT_EQ(expected.size(), 10u);
    expected[3] = expected[3].substr(0, 4);  // hhmm
    TStrings written;
    std::istringstream in(cabrilloQsos[i].substr(4));
    for (std::string w; in >> w;) written.push_back(w);
    EXPECT_EQ(written, expected);
  }

  // The ADIF file of that log: one record per QSO, each field as ADIF 3 defines it.
  const std::string adifFile = Path("FirstContest.adi");
  SetShowModalHookForTests([&adifFile](TForm* form) {
    return ExportAdifTo(form, adifFile) ? static_cast<int>(mrNone) : UnexpectedForm(form);
  });
  p.window->LogTools->ExportLogAsADIFFile1->trigger();
  const TAdif adif = ReadAdif(adifFile);
  const auto& records = adif.Records;
  // The Cabrillo log and the ADIF file name the same program and version.
  ASSERT_TRUE(adif.Header.count("PROGRAMID") && adif.Header.count("PROGRAMVERSION"));
  EXPECT_EQ(header("CREATED-BY"), adif.Header.at("PROGRAMID") + " Version " + adif.Header.at("PROGRAMVERSION"));
  ASSERT_EQ(records.size(), afterResume.size());
  const std::map<std::string, std::string> counties = {{"KEN", "DE,Kent"}, {"NCC", "DE,New Castle"}, {"SUS", "DE,Sussex"}};
  for (size_t i = 0; i < records.size(); ++i) {
    const TStrings log = LogFields(afterResume[i]);
    auto field = [&records, i](const char* name) {
      const auto it = records[i].find(name);
      return it == records[i].end() ? std::string("<missing>") : it->second;
    };
    SCOPED_TRACE(afterResume[i]);
    EXPECT_EQ(field("CALL"), log[7]);
    EXPECT_EQ(field("BAND"), "20m");
    EXPECT_EQ(field("MODE"), "CW");
    EXPECT_EQ(field("FREQ"), "14.050");
    EXPECT_EQ(field("QSO_DATE"), log[2].substr(0, 4) + log[2].substr(5, 2) + log[2].substr(8, 2));
    EXPECT_EQ(field("TIME_ON").substr(0, 4), log[3].substr(0, 4));
    EXPECT_EQ(field("RST_SENT"), "599");
    EXPECT_EQ(field("RST_RCVD"), "599");
    EXPECT_EQ(field("STATION_CALLSIGN"), "K2OUT");
    // The county names its state; a STATE field, when written, must agree.
    EXPECT_EQ(field("CNTY"), counties.at(log[9]));
    EXPECT_TRUE(field("STATE") == "<missing>" || field("STATE") == "DE") << field("STATE");
    EXPECT_EQ(field("MY_STATE"), "NY");
    const std::string myCounty = field("MY_CNTY");
    EXPECT_TRUE(myCounty == "<missing>" || myCounty.rfind("NY,", 0) == 0) << myCounty;
  }
  p.Stop();
}

// "Load Default Messages" finds the demo party's messages for each declaration of the station.
class DemoDefaultMessagesTest : public DemoPartyWindowTest {
 public:
  DemoDefaultMessagesTest() : DemoPartyWindowTest("demodefaults") {}
};

TEST_F(DemoDefaultMessagesTest, EachDeclarationHasItsMessages) {
  struct TCase {
    const char* declaration;
    bool mobile;
    const char* exchange;  // the "Tovra" message the editor opens with
  };
  for (const TCase& c : {TCase{"Inside", true, "@ 5NN #"}, TCase{"Inside", false, "@ 5NN #"},
                         TCase{"Outside", false, "@ 5NN NY"}}) {
    SCOPED_TRACE(std::string(c.declaration) + (c.mobile ? " mobile" : " fixed"));
    core_->SetInsideOutside(c.declaration);
    core_->SetMobile(c.mobile);
    std::string exchange = "<editor not opened>";
    SetShowModalHookForTests([&exchange](TForm* form) {
      if (form != fmEditMsg) return UnexpectedForm(form);
      if (fmEditMsg->FindRow("Tovra") != nullptr) exchange = FromQString(fmEditMsg->FindRow("Tovra")->Text->text());
      return static_cast<int>(mrCancel);
    });
    messages_.ForgetSeen();
    window_->MessagePanels->LoadDefaultMessages1->trigger();
    EXPECT_EQ(exchange, c.exchange);
    EXPECT_TRUE(messages_.Texts().empty()) << messages_.LastText();
  }
}

}  // namespace
