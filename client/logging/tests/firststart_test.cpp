// Each contest of the demo's contest list as a new operator meets it on a copy of the installation exactly
// as the build lays it out in bin/: the wizard's Start page with that contest chosen and every other choice
// left as shipped, "Start a New Contest", the new-contest dialog with the test's own call and QTH, the
// wizard's pages to the entry line, five QSOs, a dupe and a refused entry typed key by key (in some
// contests also a QSO on a mode the contest does not count), and the program killed hard right after
// the last Enter. The next start resumes: every QSO once, the same score, no backup
// and no message; the Cabrillo and ADIF files of that log are read back, the contest's default messages
// loaded by both roads leave the template as the start laid it, and File > "&New Contest" for the same
// contest gives the messages of the first start again. The messages send, and the log's sent columns hold,
// what the new-contest dialog said of the station.
//
// Every box and modal form passes a watcher: the test names those it expects; any other fails the test
// with its title and text. The first run is this test program started again in a child mode (the
// variables below name its installation and contest); it reports what it saw on standard output, the
// boxes nobody expected among it, and is killed with SIGKILL once it reports the last Enter done.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "client/contesthost/Newcontest.h"
#include "client/core/Appunit.h"
#include "client/core/Shelldialogs.h"
#include "client/core/Standingforms.h"
#include "client/core/Tovraclientmain.h"
#include "client/core/Wizard.h"
#include "client/core/tests/box_watcher.h"
#include "client/core/tests/installation_copy.h"
#include "client/core/tests/installation_fixture.h"
#include "client/core/tests/mainwindow_fixture.h"
#include "client/keyer/Editmsg.h"
#include "client/keyer/Messagepanels.h"
#include "client/logging/LogListView.h"
#include "client/logging/LogServices.h"
#include "client/logging/LogViewLine.h"
#include "client/logging/Logtools.h"
#include "client/logging/Scoregrids.h"
#include "client/logging/tests/Cabrillo3Check.h"
#include "client/logging/tests/DemoPartyWindow.h"
#include "client/logging/tests/TypedProgram.h"
#include "client/logging/tests/firststart_contests.h"
#include "platform/core/TextUtil.h"
#include "platform/ui/Form.h"
#include "platform/ui/Messages.h"
#include "platform/ui/QtText.h"

// A contest of the table names itself in the test's output.
void PrintTo(const TFirstStartContest& c, std::ostream* os) { *os << c.Id; }

namespace {

const testing::Environment* const g_environment = testing::AddGlobalTestEnvironment(new TQtEnvironment);

using TStrings = std::vector<std::string>;
namespace fs = std::filesystem;

constexpr char kChildHome[] = "TOVRA_FIRST_START_HOME";
constexpr char kChildContest[] = "TOVRA_FIRST_START_CONTEST";
// Boxes the road shows on purpose: the list of earlier QSOs is offered once (No keeps the entry area as it
// is); File > New Contest offers the wizard again.
constexpr char kWizardAgainQuestion[] = "Use Wizard to review/edit configuration?";
// The demo's message template sends the demo station's call; a contest started with another call used
// offers to put that call into the messages.
constexpr char kTemplateCall[] = "K2OUT";
// The operator's name in the new-contest dialog (the demo's messages send another).
constexpr char kOperatorName[] = "JOE";
std::string CallUsedQuestion(const std::string& callUsed) {
  return std::string("The messages send ") + kTemplateCall + " but the call used is " + callUsed + ". Put " +
         callUsed + " into the messages?";
}

// The demo contests and the stations of another kind, one entry each.
std::vector<TFirstStartContest> FirstStartEntries() {
  std::vector<TFirstStartContest> all = FirstStartContests();
  all.insert(all.end(), FirstStartVariants().begin(), FirstStartVariants().end());
  return all;
}

const TFirstStartContest& ContestById(const std::string& id) {
  for (const auto* list : {&FirstStartContests(), &FirstStartVariants()})
    for (const TFirstStartContest& c : *list)
      if (c.Id == id) return c;
  ADD_FAILURE() << "no first-start contest " << id;
  return FirstStartContests().front();
}

TStrings Words(const std::string& line) {
  TStrings words;
  std::istringstream in(line);
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

// Every backup file of the installation, by its path inside it.
std::set<std::string> Backups(const std::string& home) {
  std::set<std::string> found;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(home))
    if (entry.is_regular_file() && LowerCase(entry.path().extension().string()) == ".bak")
      found.insert(fs::relative(entry.path(), home).string());
  return found;
}

// A control of a dialog set as the operator sets it: an edit takes the text, a list the item of that
// text, a box or radio button "1" (checked) or "0".
void SetControl(TForm* form, const std::string& name, const std::string& value) {
  QWidget* control = form->findChild<QWidget*>(ToQString(name));
  if (control == nullptr) {
    ADD_FAILURE() << form->objectName().toStdString() << " has no control " << name;
    return;
  }
  if (auto* edit = qobject_cast<QLineEdit*>(control)) {
    edit->setText(ToQString(value));
  } else if (auto* list = qobject_cast<QComboBox*>(control)) {
    const int index = list->findText(ToQString(value));
    EXPECT_GE(index, 0) << name << " offers no " << value;
    list->setCurrentIndex(index);
  } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
    // Clicked as the operator clicks it, so that the dialog's handler of the button runs.
    if (button->isChecked() != (value == "1")) button->click();
  } else {
    ADD_FAILURE() << name << " is no control the test can set";
  }
}

void Click(TForm* form, const char* button) {
  auto* b = form->findChild<QAbstractButton*>(button);
  ASSERT_NE(b, nullptr) << form->objectName().toStdString() << " has no " << button;
  b->click();
}

// A button found by its caption, for the forms whose buttons have no names.
void ClickCaption(TForm* form, const char* caption) {
  for (QAbstractButton* b : form->findChildren<QAbstractButton*>())
    if (b->text() == caption) return b->click();
  ADD_FAILURE() << form->objectName().toStdString() << " has no button " << caption;
}

// The set-up forms the wizard's pages open, each left as shipped and closed as the operator closes it:
// the ports without a device, no GPS, the message template as it stands ("Update Template"), the keyer's
// and the radio's parameters.
void ScriptWizardPages(TBoxWatcher& watcher) {
  const std::pair<const char*, std::function<void(TForm*)>> pages[] = {
      {"fmPorts", [](TForm* form) { ClickCaption(form, "Close"); }},
      {"fmSelectGPS", [](TForm* form) { Click(form, "bnApply"); }},
      {"fmEditMsg",
       [](TForm* form) {
         // The Msg page's editor shows the messages the contest will send.
         for (const TfmEditMsg::TRow& row : static_cast<TfmEditMsg*>(form)->Rows)
           Report("editor " + FromQString(row.Name->text()) + "," + FromQString(row.Text->text()));
         Click(form, "bnSave");
       }},
      {"fmKeyerParms", [](TForm* form) { Click(form, "bnClose"); }},
      {"fmRadioParms", [](TForm* form) { Click(form, "bnClose"); }},
  };
  for (const auto& [name, close] : pages)
    watcher.OnForm(name, [close = close](TForm* form) {
      close(form);
      return static_cast<int>(mrNone);
    });
}

// The program as it starts, with the watcher over every box and modal form.
class TProgram {
 public:
  void Start() { StartCoreAndWindow(core, window); }
  void Stop() { CloseCoreAndWindow(core, window); }
  // The start timer opens the wizard on its Start page; the scripts drive it until it closes.
  bool RunStartupWizard() {
    return ServeUntil([] { return fmWizard != nullptr && fmWizard->ClosedOnce(); });
  }
  QLineEdit* Entry() const { return window->ebLeftQSOEntry; }
  void Enter() { Key(Entry(), Qt::Key_Return); }
  // The score as the window shows it: the totals grid's score row.
  std::string ScoreShown() const {
    const QTableWidgetItem* cell = window->sgTotals->item(3, 0);
    return cell == nullptr ? std::string("<none>") : FromQString(cell->text());
  }
  // The message panel's rows: name, key and text.
  TStrings Panel() const {
    TStrings rows;
    for (const TMessageRowControls& row : window->MessagePanels->ShownMessageRows())
      rows.push_back(FromQString(row.Name->text()) + "," + FromQString(row.KeyName->text()) + "," +
                     FromQString(row.Text->text()));
    return rows;
  }
  // The left radio tracked by hand on the contest's band and mode.
  void TrackByHand(const TFirstStartContest& c) {
    watcher.OnForm("fmManFreqMode", [&c](TForm* form) {
      SetControl(form, "cbBand", c.Band);
      SetControl(form, "cbMode", c.Mode);
      Click(form, "moApply");
      return static_cast<int>(mrNone);
    });
    window->findChild<QAction*>("TrackLeftRadioManually1")->trigger();
    watcher.ForgetForm("fmManFreqMode");
  }
  // The hand-tracked radio switched to another mode from the Radio menu, as the operator does.
  void ChangeMode(const char* mode) {
    auto* menu = window->findChild<QMenu*>("ChangeModeofLeftRadio1");
    ASSERT_NE(menu, nullptr);
    for (QAction* item : menu->actions())
      if (item->text() == mode) return item->trigger();
    ADD_FAILURE() << "the Radio menu offers no mode " << mode;
  }
  // One QSO typed; reports whether it went into the log, and what the window said when it did not
  // (the entry is then cleared, so that the next QSO starts on an empty line).
  void Qso(const TFirstStartQso& q) {
    const size_t before = QsoLines(core->GetLogViewFileName()).size();
    Entry()->setFocus();
    Type(Entry(), q.Call);
    Enter();  // the exchange goes to the caller
    if (*q.Exchange != '\0') Type(Entry(), QString(" ") + q.Exchange);
    Enter();  // the QSO ends: thanks and logged
    const bool logged = QsoLines(core->GetLogViewFileName()).size() == before + 1;
    Report(std::string("qso ") + q.Call + " " + q.Exchange + (logged ? " logged" : " not logged") + " entry=" +
           FromQString(Entry()->text()) + " status=" + FromQString(window->StatusPanelText(2)));
    if (!Entry()->text().isEmpty()) Key(Entry(), Qt::Key_F11);  // <CLEAR_ENTRY_WINDOW>
  }

  TBoxWatcher watcher;
  TTovraClientApp* core = nullptr;
  TfmTovraClientMain* window = nullptr;
};


// The message the new-contest dialog refuses an empty required field with.
std::string RequiredFieldMessage(const TFirstStartContest& c) {
  return std::string("Please give the ") + c.LeftEmpty.second + ": " + c.Contest + " sends it in every QSO";
}

// The new-contest dialog as the operator fills it: the contest, the call used and station call, the QTH
// and what else the contest asks for; then Ok. At the first start the field the entry leaves empty is
// refused at the first Ok (the dialog stays, the field red with the keys in it), then filled in.
int FillNewContest(TForm* form, const TFirstStartContest& c, bool first, TBoxWatcher* watcher = nullptr) {
  if (first) {
    std::vector<std::pair<std::string, std::string>> values = {
        {"cbContests", c.Contest}, {"ebCallUsed", c.CallUsed}, {"ebStnCall", c.CallUsed},
        {"ebQTH", c.Qth},          {"ebName", kOperatorName}};
    for (const auto& [control, value] : c.Dialog) values.emplace_back(control, value);
    const std::string empty = c.LeftEmpty.first != nullptr ? c.LeftEmpty.first : "";
    for (const auto& [control, value] : values)
      if (control != empty) SetControl(form, control, value);
    if (!empty.empty() && watcher != nullptr) {
      // Expected once; the start's own check that every expected box showed covers it.
      watcher->ExpectMessage(RequiredFieldMessage(c), mrOk);
      Click(form, "bnOpen");
      auto* control = form->findChild<QWidget*>(ToQString(empty));
      EXPECT_TRUE(form->isVisible()) << "the dialog closed without the " << c.LeftEmpty.second;
      EXPECT_EQ(TfmNewContest::ColourOf(control), "red") << empty;
      EXPECT_EQ(form->focusWidget(), control) << empty;
      Report("refused without " + std::string(c.LeftEmpty.second));
      for (const auto& [name, value] : values)
        if (name == empty) SetControl(form, name, value);
    }
  }
  Click(form, "bnOpen");
  return mrNone;
}

}  // namespace

// The first run, in its own process (skipped unless the parent test starts it).
TEST(FirstStartRun, UntilKilled) {
  const char* home = std::getenv(kChildHome);
  if (home == nullptr) GTEST_SKIP() << "the first run of FirstStartTest";
  const TFirstStartContest& c = ContestById(std::getenv(kChildContest));
  SetProgramFolderForTests(home);
  TProgram p;
  p.watcher.OnUnexpected = [](const std::string& what) { Report("unexpected " + what); };
  p.watcher.OnForm("fmNewContest", [&c, &p](TForm* form) { return FillNewContest(form, c, true, &p.watcher); });
  p.watcher.ExpectMessage(CallUsedQuestion(c.CallUsed), mrYes);
  ScriptWizardPages(p.watcher);
  p.watcher.OnForm("fmSetUserID", [](TForm* form) {
    Click(form, "bnApply");
    return static_cast<int>(mrNone);
  });
  ASSERT_NO_FATAL_FAILURE(p.Start());
  // The start timer shows the wizard; its script runs the Start page's choices and each page's Next.
  p.watcher.OnForm("fmWizard", [&c](TForm*) {
    TfmWizard& w = *fmWizard;
    w.rbStartNew->setChecked(true);
    const int index = w.cbStartNew->findText(c.Contest);
    EXPECT_GE(index, 0) << "the Start page offers no " << c.Contest;
    w.cbStartNew->setCurrentIndex(index);
    w.bnStartNext->click();
    if (!w.isVisible()) return static_cast<int>(mrNone);
    std::string pages;
    for (QPushButton* next : {w.bnDevicesNext, w.bnGPSNext, w.bnSkipGPS, w.bnMsgNext, w.bnKeyerNext, w.bnRadioNext,
                              w.bnDisplayNext, w.bnDone}) {
      if (!w.isVisible()) break;
      if (!next->isVisible()) continue;
      pages += " " + FromQString(w.pcWizard->currentWidget()->objectName()) + ":" + FromQString(next->objectName());
      next->click();
    }
    Report("wizard pages" + pages);
    return static_cast<int>(mrNone);
  });
  ASSERT_TRUE(p.RunStartupWizard());
  ASSERT_TRUE(p.core->IsContestOpen());
  p.watcher.VerifyExpectedShown();
  for (const std::string& row : p.Panel()) Report("panel " + row);

  p.TrackByHand(c);
  // The list of earlier QSOs may be offered, once at most (a second offer fails the test).
  p.watcher.ExpectMessage(kPreviousQsoQuestion, mrNo);
  for (size_t i = 0; i + 1 < c.Qsos.size(); ++i) p.Qso(c.Qsos[i]);
  p.Qso(c.Dupe);
  p.Qso(c.Refused);
  if (const TFirstStartOffModeQso* off = FirstStartOffModeQso(c.Id)) {
    p.ChangeMode(off->Mode);
    p.Qso(off->Qso);
    p.ChangeMode(c.Mode);
  }
  // The last QSO, and the Enter that logs it is the last thing the program does.
  p.Qso(c.Qsos.back());
  Report("score shown " + p.ScoreShown() + " core " + std::to_string(p.core->GetTotalScore()));
  for (const std::string& seen : p.watcher.Seen())
    if (seen.rfind("box ", 0) == 0) Report("seen " + seen);
  Report("logfile " + p.core->GetLogViewFileName());
  for (const std::string& line : QsoLines(p.core->GetLogViewFileName())) Report("log " + line);
  Report("enter done");
  // Killed here; the bound only ends a run that nobody kills.
  ServeUntil([] { return false; }, 120000);
  ADD_FAILURE() << "the first run was not killed";
}

namespace {

class FirstStartTest : public InstallationTest, public testing::WithParamInterface<TFirstStartContest> {
 public:
  FirstStartTest() : InstallationTest("firststart") {}
};

TEST_P(FirstStartTest, StartsLogsIsKilledAndResumes) {
  const TFirstStartContest& c = GetParam();
  CopyInstallation(TOVRA_INSTALLATION_DIR, home_, TInstallationCopy::WithoutBuildCopies);
  const TStrings report = RunFirstRunUntilKilled(
      {{kChildHome, QString::fromStdString(home_)}, {kChildContest, c.Id}}, "FirstStartRun.UntilKilled");
  auto reported = [&report](const std::string& head) {
    for (const std::string& line : report)
      if (line.rfind(head, 0) == 0) return line.substr(head.size());
    return std::string("<not reported>");
  };
  auto all = [&report](const std::string& head) {
    TStrings lines;
    for (const std::string& line : report)
      if (line.rfind(head, 0) == 0) lines.push_back(line.substr(head.size()));
    return lines;
  };
  std::printf("The first run reported:\n");
  for (const std::string& line : report) std::printf("  %s\n", line.c_str());
  // The first run saw no box and no form it did not expect; each QSO went in at its Enter, the refused
  // entry did not and the status bar said why.
  EXPECT_EQ(all("unexpected "), TStrings{});
  EXPECT_EQ(all("child says "), TStrings{});
  // A field the exchange needs, left empty, was refused by its word before the contest started.
  if (c.LeftEmpty.second != nullptr) EXPECT_EQ(reported("refused without "), c.LeftEmpty.second);
  for (const TFirstStartQso& q : c.Qsos) {
    const std::string qso = reported(std::string("qso ") + q.Call + " " + q.Exchange + " ");
    EXPECT_EQ(qso.substr(0, 7), "logged ") << q.Call << ": " << qso;
    EXPECT_EQ(qso.find("status=Not logged"), std::string::npos) << "a refusal stands over a logged QSO: " << qso;
  }
  const std::string refused = reported(std::string("qso ") + c.Refused.Call + " " + c.Refused.Exchange + " ");
  EXPECT_EQ(refused.substr(0, 11), "not logged ") << refused;
  EXPECT_EQ(refused.substr(refused.find(" status=") + 8), c.RefusalReason) << refused;
  // The list of earlier QSOs is offered once at most: its No stands.
  const TStrings seen = all("seen ");
  EXPECT_LE(std::count_if(seen.begin(), seen.end(),
                          [](const std::string& box) { return box.find(kPreviousQsoQuestion) != std::string::npos; }),
            1);
  ASSERT_EQ(reported("enter done"), "") << "the first run ended before its last Enter";
  const TStrings loggedAtKill = all("log ");
  // A QSO on a mode the contest does not count is logged in that mode with the reason on the status
  // bar; the score below leaves it out.
  const TFirstStartOffModeQso* off = FirstStartOffModeQso(c.Id);
  const size_t offModeQsos = off != nullptr ? 1 : 0;
  if (off != nullptr) {
    const std::string qso = reported(std::string("qso ") + off->Qso.Call + " " + off->Qso.Exchange + " ");
    EXPECT_EQ(qso.substr(0, 7), "logged ") << qso;
    EXPECT_EQ(qso.substr(qso.find(" status=") + 8), off->Status) << qso;
    const auto line = std::find_if(loggedAtKill.begin(), loggedAtKill.end(), [off](const std::string& l) {
      const TStrings w = Words(l);
      return std::find(w.begin(), w.end(), off->Qso.Call) != w.end();
    });
    ASSERT_NE(line, loggedAtKill.end()) << off->Qso.Call;
    const TStrings w = Words(*line);
    EXPECT_NE(std::find(w.begin(), w.end(), off->Logged), w.end()) << *line;
  }
  const std::string score = std::to_string(c.Score);
  EXPECT_EQ(reported("score shown "), score + " core " + score) << c.Arithmetic;
  // Each of the five QSOs logged once, the dupe once more when the contest logs dupes, the refused
  // entry not at all.
  std::map<std::string, int> times;
  for (const std::string& line : loggedAtKill) {
    const TStrings w = Words(line);
    for (const char* call : {c.Qsos[0].Call, c.Qsos[1].Call, c.Qsos[2].Call, c.Qsos[3].Call, c.Qsos[4].Call,
                             c.Refused.Call})
      if (std::find(w.begin(), w.end(), call) != w.end()) ++times[call];
  }
  const bool dupeLogged = loggedAtKill.size() == c.Qsos.size() + offModeQsos + 1;
  for (const TFirstStartQso& q : c.Qsos)
    EXPECT_EQ(times[q.Call], q.Call == std::string(c.Dupe.Call) && dupeLogged ? 2 : 1) << q.Call;
  EXPECT_EQ(times[c.Refused.Call], 0);
  EXPECT_TRUE(loggedAtKill.size() == c.Qsos.size() + offModeQsos || dupeLogged) << loggedAtKill.size() << " QSOs logged";
  const TStrings panelAtFirstStart = all("panel ");
  // The wizard's message page showed the exchange messages the contest then sent (the editor's rows are
  // "name,text", the panel's "name,key,text").
  for (const char* exchange : {"Tovra,", "SPX,"}) {
    auto text = [exchange](const TStrings& rows, int commas) {
      for (const std::string& row : rows) {
        if (row.rfind(exchange, 0) != 0) continue;
        size_t at = 0;
        for (int i = 0; i < commas; ++i) at = row.find(',', at) + 1;
        return Trim(row.substr(at));
      }
      return std::string("<none>");
    };
    EXPECT_EQ(text(all("editor "), 1), text(panelAtFirstStart, 2)) << exchange;
  }
  // What goes on the air is what the dialog said: the exchange message sends the station's values, and
  // every logged line holds them in its sent columns, the serial counting on from 1.
  std::string tovra = "<none>";
  for (const std::string& row : panelAtFirstStart)
    if (row.rfind("Tovra,", 0) == 0) tovra = Trim(row.substr(row.find(',', 6) + 1));
  EXPECT_EQ(tovra, c.SentExchange);
  const TStrings sentColumns = Words(c.SentColumns);
  const bool sendsSerial = std::find(sentColumns.begin(), sentColumns.end(), "#") != sentColumns.end();
  for (size_t i = 0; i < loggedAtKill.size(); ++i) {
    const TStrings w = Words(loggedAtKill[i]);
    const auto call = std::find(w.begin(), w.end(), std::string(c.CallUsed));
    ASSERT_NE(call, w.end()) << loggedAtKill[i];
    TStrings expected = sentColumns, logged(call + 1, std::min(w.end(), call + 1 + static_cast<long>(expected.size())));
    std::replace(expected.begin(), expected.end(), std::string("#"), std::to_string(i + 1));
    EXPECT_EQ(logged, expected) << "sent columns of " << loggedAtKill[i];
  }
  const std::set<std::string> backupsAtKill = Backups(home_);
  const std::string logFileAtKill = reported("logfile ");
  const TStrings logAtKill = FileLines(logFileAtKill);

  // The next start resumes through the wizard's Start page and skips the rest: nothing to answer.
  TProgram p;
  p.watcher.OnForm("fmWizard", [&c](TForm*) {
    EXPECT_TRUE(fmWizard->rbResume->isChecked());
    EXPECT_EQ(FromQString(fmWizard->ebResume->text()), c.Contest);
    fmWizard->bnStartNext->click();
    fmWizard->bnSkipWizard->click();
    return static_cast<int>(mrNone);
  });
  ASSERT_NO_FATAL_FAILURE(p.Start());
  ASSERT_TRUE(p.RunStartupWizard());
  ASSERT_TRUE(p.core->IsContestOpen());
  const std::string logFile = p.core->GetLogViewFileName();
  EXPECT_EQ(logFile, logFileAtKill);
  EXPECT_EQ(FileLines(logFile), logAtKill) << "the resume rewrote the log";
  EXPECT_EQ(QsoLines(logFile), loggedAtKill);
  EXPECT_EQ(static_cast<int>(p.window->lvMainLog->RowCount()), static_cast<int>(loggedAtKill.size()));
  EXPECT_EQ(p.ScoreShown(), score) << c.Arithmetic;
  EXPECT_EQ(Backups(home_), backupsAtKill) << "the resume made a backup";
  std::set<std::string> ids;
  for (const std::string& line : loggedAtKill) ids.insert(tovra::logging::QsoIdOfLine(line));
  EXPECT_EQ(ids.size(), loggedAtKill.size()) << "an id twice";
  // The resumed station sends what the first start laid, and its next serial is the one after the log's
  // last.
  EXPECT_EQ(p.Panel(), panelAtFirstStart);
  if (sendsSerial) EXPECT_EQ(p.core->GetNextSerialNumber(""), static_cast<int>(loggedAtKill.size()) + 1);

  // The Cabrillo log of that log: the header's call is the sent call of every QSO line.
  p.watcher.OnForm("fmFinalizeLog", [](TForm* form) {
    Click(form, "bnSave");
    return static_cast<int>(mrNone);
  });
  p.window->LogTools->FinalizeLog1->trigger();
  p.watcher.ForgetForm("fmFinalizeLog");
  const std::string cabrilloFile = p.core->Files().ClientCabrilloFile;
  const TStrings cabrillo = FileLines(cabrilloFile);
  ASSERT_FALSE(cabrillo.empty()) << cabrilloFile;
  // Its header as an outside Cabrillo 3 reader takes it: the format's tags, category values and the
  // sponsor's contest name.
  TCabrillo3Tables tables;
  ASSERT_TRUE(tables.Load(Cabrillo3TablesFile())) << Cabrillo3TablesFile();
  EXPECT_EQ(Cabrillo3HeaderFaults(cabrillo, tables), TStrings{});
  std::string callsign = "<missing>";
  for (const std::string& line : cabrillo)
    if (line.rfind("CALLSIGN:", 0) == 0) callsign = Trim(line.substr(9));
  EXPECT_EQ(callsign, c.CallUsed);
  const TStrings cabrilloQsos = QsoLines(cabrilloFile);
  EXPECT_EQ(cabrilloQsos.size(), loggedAtKill.size());
  for (const std::string& line : cabrilloQsos) {
    const TStrings w = Words(line);  // QSO: freq mo date time sent-call ...
    ASSERT_GT(w.size(), 5u) << line;
    EXPECT_EQ(w[5], callsign) << line;
  }

  // The ADIF file of that log: one record per QSO, the station's call on each.
  const std::string adifFile = Path("FirstStart.adi");
  p.watcher.OnForm("fmAdifExport", [&adifFile](TForm* form) {
    if (ExportAdifTo(form, adifFile)) return static_cast<int>(mrNone);
    ADD_FAILURE() << "no Export button and file name";
    return static_cast<int>(mrCancel);
  });
  p.window->LogTools->ExportLogAsADIFFile1->trigger();
  const TAdif adif = ReadAdif(adifFile);
  ASSERT_EQ(adif.Records.size(), loggedAtKill.size()) << adifFile;
  for (size_t i = 0; i < adif.Records.size(); ++i) {
    const auto& record = adif.Records[i];
    const TStrings log = Words(loggedAtKill[i]);
    EXPECT_TRUE(record.count("CALL") && std::find(log.begin(), log.end(), record.at("CALL")) != log.end())
        << loggedAtKill[i];
    EXPECT_TRUE(record.count("STATION_CALLSIGN") && record.at("STATION_CALLSIGN") == c.CallUsed) << loggedAtKill[i];
  }

  // The contest's default messages loaded again, by the Keyer menu and by the editor's button, and saved
  // as the template: the template is the one the start laid (the defaults' messages with the station's
  // call and values, every message the default file does not name as it was).
  const TStrings templateAtKill = FileLines(p.core->GetMessageTemplateFile());
  const std::pair<const char*, std::function<void()>> defaultRoads[] = {
      {"Keyer > Load Default Messages",
       [&p] {
         p.watcher.OnForm("fmEditMsg", [](TForm* form) {
           Click(form, "bnSave");
           return static_cast<int>(mrNone);
         });
         p.window->MessagePanels->LoadDefaultMessages1->trigger();
       }},
      {"the editor's Load Defaults",
       [&p] {
         p.watcher.OnForm("fmEditMsg", [](TForm* form) {
           Click(form, "bnDefaults");
           Click(form, "bnSave");
           return static_cast<int>(mrNone);
         });
         p.window->MessagePanels->EditMessageTemplate1->trigger();
       }},
  };
  for (const auto& [road, run] : defaultRoads) {
    p.watcher.ExpectMessage(CallUsedQuestion(c.CallUsed), mrYes);
    run();
    p.watcher.ForgetForm("fmEditMsg");
    p.watcher.VerifyExpectedShown();
    EXPECT_EQ(FileLines(p.core->GetMessageTemplateFile()), templateAtKill) << road;
    EXPECT_EQ(p.Panel(), panelAtFirstStart) << road;
  }

  // File > New Contest for the same contest: the log is overwritten on purpose, the wizard is not wanted
  // again, and the messages are those of the first start.
  p.watcher.OnForm("fmNewContest", [&c](TForm* form) { return FillNewContest(form, c, false); });
  p.watcher.OnForm("fmWarn", [](TForm* form) {
    Click(form, "bnOverWrite");
    return static_cast<int>(mrNone);
  });
  p.watcher.OnForm("fmSetUserID", [](TForm* form) {
    Click(form, "bnApply");
    return static_cast<int>(mrNone);
  });
  p.watcher.ExpectMessage(kWizardAgainQuestion, mrNo);
  p.window->NewContest1->trigger();
  p.watcher.VerifyExpectedShown();
  ASSERT_TRUE(p.core->IsContestOpen());
  EXPECT_EQ(QsoLines(p.core->GetLogViewFileName()), TStrings{});
  EXPECT_EQ(p.Panel(), panelAtFirstStart);
  EXPECT_EQ(FileLines(p.core->GetMessageTemplateFile()), templateAtKill);
  EXPECT_EQ(p.watcher.Unexpected(), TStrings{});
  p.Stop();
}

// The table holds each contest of the demo's list once, in its order, with five QSOs and a dupe of one
// of them; the build makes one entry for each.
TEST(FirstStartTable, CoversTheDemoContestList) {
  TStrings listed, tabled, ids;
  for (const std::string& line : FileLines(std::string(TOVRA_INSTALLATION_DIR) + "/ContestDefns/Contests.dat"))
    if (line.rfind("CONTEST=", 0) == 0) listed.push_back(line.substr(8, line.find(',') - 8));
  for (const TFirstStartContest& c : FirstStartContests()) {
    tabled.push_back(c.Contest);
    EXPECT_EQ(c.Qsos.size(), 5u) << c.Id;
    EXPECT_TRUE(std::any_of(c.Qsos.begin(), c.Qsos.end(),
                            [&c](const TFirstStartQso& q) { return std::string(q.Call) == c.Dupe.Call; }))
        << c.Id << ": the dupe repeats no QSO";
  }
  EXPECT_EQ(tabled, listed);
  for (const TFirstStartContest& c : FirstStartEntries()) {
    ids.push_back(c.Id);
    EXPECT_NE(std::find(listed.begin(), listed.end(), c.Contest), listed.end()) << c.Id;
  }
  std::string entries;
  for (const std::string& id : ids) entries += (entries.empty() ? "" : ",") + id;
  EXPECT_EQ(entries, TOVRA_FIRST_START_ENTRIES);
}

// An entry of the build runs its contest's test: one the table does not hold would run nothing.
TEST(FirstStartTable, TheEntryIsInTheTable) {
  const char* entry = std::getenv("TOVRA_FIRST_START_ENTRY");
  if (entry == nullptr) GTEST_SKIP() << "run by each entry";
  const std::vector<TFirstStartContest> all = FirstStartEntries();
  EXPECT_TRUE(std::any_of(all.begin(), all.end(),
                          [entry](const TFirstStartContest& c) { return c.Id == std::string(entry); }))
      << entry;
}

std::string ContestId(const testing::TestParamInfo<TFirstStartContest>& info) { return info.param.Id; }

INSTANTIATE_TEST_SUITE_P(DemoContests, FirstStartTest, testing::ValuesIn(FirstStartEntries()), ContestId);

}  // namespace
