// Two positions as two program processes, each over its own copy of the demo party, signed in to the
// team server (a child on loopback) and driven through their windows: one is killed with SIGKILL while
// the other logs, then resumed from what its disk held. Both end with the same team log, nothing lost
// and nothing twice.
//
// Each position is this test program started again in a child mode (the variables below name its
// installation and position); it reads one command a line on its standard input and answers with
// "TEAMPOS " lines on its standard output.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QTableWidget>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include "client/core/Standingforms.h"
#include "client/core/Wizard.h"
#include "client/core/tests/mainwindow_fixture.h"
#include "client/logging/LogListView.h"
#include "client/logging/LogServices.h"
#include "client/logging/LogText.h"
#include "client/logging/LogViewLine.h"
#include "client/logging/Editqso.h"
#include "client/logging/Logrevisions.h"
#include "client/logging/Networkstatus.h"
#include "client/logging/tests/DemoPartyWindow.h"
#include "client/logging/tests/network/NetworkTestSupport.h"
#include "platform/core/tests/HangBound.h"

namespace {

const testing::Environment* const g_environment = testing::AddGlobalTestEnvironment(new TQtEnvironment);

using TStrings = std::vector<std::string>;

constexpr char kHome[] = "TOVRA_TEAM_POSITION_HOME";
constexpr char kResume[] = "TOVRA_TEAM_POSITION_RESUME";

void Report(const std::string& line) {
  std::printf("TEAMPOS %s\n", line.c_str());
  std::fflush(stdout);
}

TStrings QsoLinesOf(const std::string& path) {
  TStrings lines, qsos;
  tovra::logging::ReadLines(path, lines);
  for (const std::string& line : lines)
    if (line.rfind("QSO:", 0) == 0) qsos.push_back(line);
  return qsos;
}

// One position's program.
class TPosition {
 public:
  void Start() {
    ASSERT_NO_FATAL_FAILURE(StartCoreAndWindow(core, window));
  }
  // The access dialog as the operator uses it: connect, then the position and the operator.
  // With awaitLines, the operator stays in the dialog until the log holds that many QSO lines: the
  // team's QSOs that the sign-in brings come while the dialog is still open.
  int SignInThroughDialog(const std::string& position, const std::string& op, size_t awaitLines = 0) {
    fmNetwork->bnConnect->click();
    if (!ServeUntil([] { return fmNetwork->pnStatus->text() == "Connected"; }, kHangBoundMs)) Report("not connected");
    ServeUntil([&] { return core->Network.OperatingPositions.Count() >= 2; }, kHangBoundMs);
    fmNetwork->bnContinue->click();
    fmNetwork->cbOpPos->setCurrentIndex(fmNetwork->cbOpPos->findText(QString::fromStdString(position)));
    fmNetwork->cbOpCall->setCurrentIndex(fmNetwork->cbOpCall->findText(QString::fromStdString(op)));
    ServeUntil([] { return fmNetwork->pnOpPosStatus->text() == "Free" && fmNetwork->pnOpCallStatus->text() == "Free"; },
               kHangBoundMs);
    if (awaitLines > 0 &&
        !ServeUntil([&] { return QsoLinesOf(core->GetLogViewFileName()).size() >= awaitLines; }, kHangBoundMs))
      Report("the team's QSOs did not come while the dialog was open");
    fmNetwork->bnCancel->click();
    return int(mrNone);
  }
  // The station works on 20 m CW, as the demo party's fixture tunes it.
  void Tune() {
    core->RadioPair->Right.SetLogging(false);
    core->RadioPair->Left.SetLogging(true);
    core->RadioPair->Left.SetFrequency(14025000);
    core->RadioPair->Left.SetMode("CW");
    window->ebLeftFreq->setText("14025.00");
    window->pnLeftMode->setText("CW");
  }
  // Typed into the entry line and logged with Edit > "Silently Log QSO".
  std::string Log(const std::string& entry) {
    window->ebLeftQSOEntry->clear();
    for (char c : entry) window->ebLeftQSOEntry->insert(QString(QChar(c)));
    const size_t before = QsoLinesOf(core->GetLogViewFileName()).size();
    window->findChild<QAction*>("SilentlyLogQSO1")->trigger();
    const TStrings after = QsoLinesOf(core->GetLogViewFileName());
    if (after.size() != before + 1) return "refused " + (messages.Count() ? messages.LastText() : std::string());
    return "logged " + after.back();
  }

  // The row of the log list that shows the id, or -1.
  int RowOf(const std::string& id) const {
    for (int row = 0; row < window->lvMainLog->RowCount(); ++row)
      if (window->lvMainLog->Text(row, 0).toStdString() == id) return row;
    return -1;
  }
  // The QSO moved to 40 m in the revision dialog, as the operator revises it.
  std::string Revise(const std::string& id) {
    const int row = RowOf(id);
    if (row < 0) return "no row " + id;
    messages.OnForm("fmEditQso", [](TForm* form) {
      auto* dialog = dynamic_cast<TfmEditQso*>(form);
      dialog->cbNewBand->setCurrentText("40");
      dialog->bnSaveClick();
      return int(mrOk);
    });
    window->lvMainLog->SelectRow(row);
    window->LogRevisions->lvMainLogDblClick();
    messages.ForgetForm("fmEditQso");
    return "revised " + id;
  }
  // The QSO deleted with the Delete key, the question answered yes.
  std::string Remove(const std::string& id) {
    const int row = RowOf(id);
    if (row < 0) return "no row " + id;
    messages.ExpectMessage("You are about to delete the QSO ( " + id, mrYes, 1, true);
    QApplication::setActiveWindow(window);
    window->lvMainLog->setFocus();
    window->lvMainLog->SelectRow(row);
    QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    QApplication::sendEvent(window->lvMainLog, &del);
    return RowOf(id) < 0 ? "removed " + id : "kept " + id;
  }
  // The score as the window shows it, then as "Recalculate Score Now" finds it; this position's
  // 60-minute rate as "This Pos." shows it, and this position's QSOs in the log.
  std::string Score() {
    window->RefreshPositionRates();
    const std::string shown = window->sgTotals->item(3, 0)->text().toStdString();
    const std::string rate = window->sgPosRate->item(1, 2)->text().toStdString();
    window->findChild<QAction*>("RecalculateScore1")->trigger();
    const std::string recalculated = std::to_string(core->GetTotalScore());
    int own = 0;
    for (const tovra::logging::TLogItem& item : window->Logs().MainLog.Items)
      own += !item.Id().empty() && item.Id().back() == core->GetOperatorPosition(6)[0];
    return "shown " + shown + " recalculated " + recalculated + " rate " + rate + " own " + std::to_string(own);
  }

  TBoxWatcher messages;
  TTovraClientApp* core = nullptr;
  TfmTovraClientMain* window = nullptr;
};

// A position's program, in its own process (skipped unless the parent test starts it). Commands:
// "SIGNIN <port> <position> <operator> [QSO lines to await in the dialog]", "LOG <entry>", "LOGKILL <entry>"
// (logged, then killed at once), "REVISE <id>",
// "REMOVE <id>", "GAPS <position>", "SCORE", "PROCESS", "LINES", "QUIT".
TEST(TeamPositionRun, UntilQuitOrKilled) {
  const char* home = std::getenv(kHome);
  if (home == nullptr) GTEST_SKIP() << "a position of TeamProcessesTest";
  const bool resume = std::getenv(kResume) != nullptr;
  SetProgramFolderForTests(home);
  TPosition p;
  // The parent sees this position's boxes only through its reports.
  p.messages.OnUnexpected = [](const std::string& what) { Report("unexpected " + what); };
  ASSERT_NO_FATAL_FAILURE(p.Start());
  std::string position = "A", op = "K1AA";
  if (resume) {
    // The wizard resumes the contest; the position signs in to the team first, as it did before.
    // The position signs in again by itself: an access dialog shown is left as it is.
    SetShowModalHookForTests([&](TForm* form) {
      Report("form " + form->objectName().toStdString());
      if (form != fmWizard) return UnexpectedForm(form);
      if (!fmWizard->rbResume->isChecked()) Report("the wizard offers no resume");
      fmWizard->rbLoadPrevNoWizard->setChecked(true);
      fmWizard->bnStartNextClick();
      return int(mrNone);
    });
    // As an operator who takes a while over the sign-in: what the team logged meanwhile comes in before
    // the log has been read back.
    const auto signIn = p.window->WizardActions.ShowNetworkDialog;
    p.window->WizardActions.ShowNetworkDialog = [&, signIn] {
      signIn();
      const std::string file = p.core->GetLogViewFileName();
      const size_t lines = QsoLinesOf(file).size();
      tovra::logging::TNetClient* client = fmNetwork->Client();
      if (!ServeUntil([&] { return client->HeldLogChangeCount() > 0 || QsoLinesOf(file).size() > lines; }, kHangBoundMs))
        Report("no catch-up before the replay");
    };
    p.window->tmStartTimer();
    p.messages.WatchForms();
    p.window->ContestWork.SentExchangeText = [] { return std::string("599 NY"); };
    p.core->UpdateSentExchange("599 NY");
    p.Tune();
    for (const std::string& text : p.messages.Texts()) Report("message " + text);
    Report(std::string("resumed ") + (p.core->IsContestOpen() ? "open" : "closed") + " " +
           (p.window->IsConnectedToServer ? "connected" : "alone"));
    Report("caption " + p.window->windowTitle().toStdString() + " | " +
           p.window->NetworkStatus->pnNetworkStatus->text().toStdString() + " | " +
           p.window->NetworkStatus->pnPosStatus->text().toStdString());
    // The sign-in's text comes once the resume is done, in the panel the received records share, and
    // gives way again after a few seconds.
    QLabel* panel = p.window->StatusPanels[2];
    auto signedIn = [&] { return panel->text().startsWith("Signed in again as position "); };
    QElapsedTimer stood;
    if (ServeUntil(signedIn, kHangBoundMs)) {
      stood.start();
      Report("status " + panel->text().toStdString());
      const bool gaveWay = ServeUntil([&] { return !signedIn(); }, kHangBoundMs);
      Report("status stood " + (gaveWay ? std::to_string(stood.elapsed()) : std::string("without end")));
    } else {
      Report("status " + panel->text().toStdString());
    }
  } else {
    // The start timer's wizard comes first, as the operator meets it on starting (rather than some
    // seconds into the run); he closes it and opens the party from the File menu.
    p.messages.OnForm("fmWizard", [](TForm*) { return int(mrCancel); });
    if (p.window->tmStart->isActive()) p.window->tmStartTimer();
    p.messages.ForgetForm("fmWizard");
    StartDemoPartyAsOutside(*p.core, *p.window, p.messages);
    p.messages.WatchForms();
    Report("contest " + p.core->GetContestName());
  }
  p.messages.ForgetSeen();

  std::string pending;
  for (bool running = true; running;) {
    QApplication::processEvents(QEventLoop::AllEvents, 20);
    pollfd input{0, POLLIN, 0};
    if (::poll(&input, 1, 10) > 0) {
      char buffer[4096];
      const ssize_t n = ::read(0, buffer, sizeof buffer);
      if (n <= 0) break;
      pending.append(buffer, static_cast<size_t>(n));
    }
    for (size_t end = pending.find('\n'); end != std::string::npos; end = pending.find('\n')) {
      const std::string command = pending.substr(0, end);
      pending.erase(0, end + 1);
      if (command.rfind("SIGNIN ", 0) == 0) {
        char pos[8] = "", call[16] = "";
        int port = 0, awaitLines = 0;
        std::sscanf(command.c_str() + 7, "%d %7s %15s %d", &port, pos, call, &awaitLines);
        position = pos;
        op = call;
        p.core->SetServerAddress("127.0.0.1");
        p.core->Network.NetworkPort = port;
        p.messages.OnForm("fmNetwork", [&](TForm*) {
          return p.SignInThroughDialog(position, op, static_cast<size_t>(awaitLines));
        });
        p.window->NetworkServer1Click();
        p.messages.ForgetForm("fmNetwork");
        Report(std::string("signin ") + (p.window->IsConnectedToServer ? "connected" : "failed"));

      } else if (command.rfind("LOG ", 0) == 0) {
        Report(p.Log(command.substr(4)));
      } else if (command.rfind("LOGKILL ", 0) == 0) {
        // Killed right after the QSO is logged, before any event is served: the socket has not written
        // the record, and no echo came.
        const std::string result = p.Log(command.substr(8));
        if (result.rfind("logged ", 0) == 0) ::kill(::getpid(), SIGKILL);
        Report(result);
      } else if (command.rfind("REVISE ", 0) == 0) {
        Report(p.Revise(command.substr(7)));
      } else if (command.rfind("REMOVE ", 0) == 0) {
        Report(p.Remove(command.substr(7)));
      } else if (command.rfind("GAPS ", 0) == 0) {
        // The ids of a position that "Validate Log" lists as missing.
        TStringList gaps;
        p.core->ListSerialNumberGaps(gaps, command.substr(5));
        std::string text = "gaps";
        for (int i = 0; i < gaps.Count(); ++i) text += " " + gaps[i];
        Report(text);
      } else if (command == "SCORE") {
        Report("score " + p.Score());
      } else if (command == "PROCESS") {
        // The operator answers the server's request for a merge with "Process Now".
        TfmReqLoadReconMsgs* request = fmReqLoadReconMsgs.Made();
        if (request != nullptr && request->isVisible()) {
          request->bnProcessNow->click();
          Report(ServeUntil([&] { return !request->isVisible(); }) ? "processed" : "still processing");
        } else {
          Report(std::string("no request ") + (p.window->IsConnectedToServer ? "connected" : "alone"));
        }
      } else if (command == "LINES") {
        for (const std::string& line : QsoLinesOf(p.core->GetLogViewFileName())) Report("line " + line);
        // The list holds every line of the file; signed in, the list shows the team's log.
        Report("rows " + std::to_string(p.window->Logs().MainLog.Items.size()) + " shown " +
               std::to_string(p.window->lvMainLog->RowCount()));
        Report("lines end");
      } else if (command == "QUIT") {
        running = false;
      }
    }
  }
  for (const std::string& text : p.messages.Texts()) Report("message " + text);
  p.window->CloseNetwork();
  CloseCoreAndWindow(p.core, p.window);
  SetProgramFolderForTests("");
}

class TeamProcessesTest : public InstallationTest {
 public:
  TeamProcessesTest() : InstallationTest("teamprocesses") {}

 protected:
  // One position's process over its own installation.
  class TChild {
   public:
    void Start(const std::string& home, bool resume, const std::string& position, const std::string& op) {
      QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
      environment.insert(kHome, QString::fromStdString(home));
      environment.insert("TOVRA_TEAM_POSITION", QString::fromStdString(position));
      environment.insert("TOVRA_TEAM_OPERATOR", QString::fromStdString(op));
      if (resume) environment.insert(kResume, "1");
      else environment.remove(kResume);
      process_.setProcessEnvironment(environment);
      process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
      process_.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=TeamPositionRun.UntilQuitOrKilled"});
      ASSERT_TRUE(process_.waitForStarted(kHangBoundMs));
    }
    void Send(const std::string& command) {
      process_.write((command + "\n").c_str());
      process_.waitForBytesWritten(kHangBoundMs);
    }
    // The next report line that starts with the prefix (earlier ones are kept); "" after 60 s.
    std::string Await(const std::string& prefix) {
      QElapsedTimer clock;
      clock.start();
      while (clock.elapsed() < 60000) {
        for (auto it = unread_.begin(); it != unread_.end(); ++it)
          if (it->rfind(prefix, 0) == 0) {
            const std::string line = *it;
            unread_.erase(unread_.begin(), it + 1);
            return line;
          }
        if (process_.state() == QProcess::NotRunning) break;
        process_.waitForReadyRead(200);
        while (process_.canReadLine()) {
          std::string line = process_.readLine().toStdString();
          while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
          if (line.rfind("TEAMPOS ", 0) != 0) continue;
          unread_.push_back(line.substr(8));
          seen_.push_back(line.substr(8));
        }
      }
      return "";
    }
    // "logged" or what the position said instead.
    std::string Log(const std::string& entry) {
      Send("LOG " + entry);
      const std::string answer = Await("");
      return answer.rfind("logged ", 0) == 0 ? "logged" : answer;
    }
    // The QSO lines of the position's log view file; rows: the log list's items and shown rows.
    TStrings Lines(std::string* rows = nullptr) {
      Send("LINES");
      TStrings lines;
      for (std::string line = Await(""); !line.empty() && line != "lines end"; line = Await("")) {
        if (line.rfind("line ", 0) == 0) lines.push_back(line.substr(5));
        if (line.rfind("rows ", 0) == 0 && rows != nullptr) *rows = line;
      }
      return lines;
    }
    // Logs the QSO and is killed right after it (SIGKILL): true when the position went so.
    bool LogAndDie(const std::string& entry) {
      Send("LOGKILL " + entry);
      const bool died = process_.waitForFinished(60000) && process_.exitStatus() == QProcess::CrashExit;
      unread_.clear();
      return died;
    }
    void Kill() {
      process_.kill();  // SIGKILL: nothing of the closing runs
      process_.waitForFinished(kHangBoundMs);
      unread_.clear();
    }
    // Quits the position; what it reported while closing is kept too.
    bool Quit() {
      Send("QUIT");
      const bool quit = process_.waitForFinished(kHangBoundMs) && process_.exitStatus() == QProcess::NormalExit &&
                        process_.exitCode() == 0;
      while (process_.canReadLine()) {
        std::string line = process_.readLine().toStdString();
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
        if (line.rfind("TEAMPOS ", 0) == 0) seen_.push_back(line.substr(8));
      }
      return quit;
    }
    ~TChild() {
      if (process_.state() != QProcess::NotRunning) Kill();
    }

    const TStrings& Seen() const { return seen_; }
    // The boxes the position did not expect.
    TStrings Unexpected() const {
      TStrings boxes;
      for (const std::string& line : seen_)
        if (line.rfind("unexpected ", 0) == 0) boxes.push_back(line.substr(11));
      return boxes;
    }

   private:
    TStrings seen_;
    QProcess process_;
    TStrings unread_;
  };

  static std::map<std::string, int> CountIds(const TStrings& lines) {
    std::map<std::string, int> ids;
    for (const std::string& line : lines) ++ids[tovra::logging::QsoIdOfLine(line)];
    return ids;
  }
  // Waits until the position's log holds the count of QSO lines.
  static TStrings LinesWhenCount(TChild& child, size_t count) {
    TStrings lines;
    ServeUntil([&] {
      lines = child.Lines();
      return lines.size() >= count;
    }, kHangBoundMs);
    return lines;
  }

  // Positions A (K1AA) and B (K2BB) started on copies of the demo party in home_/A and home_/B, both
  // signed in to a server of their contest started with the further `options`.
  void StartSignedInPair(TChild& a, TChild& b, const QStringList& options = {}) {
    const std::string homeA = home_ + "/A", homeB = home_ + "/B";
    InstallDemoParty(homeA);
    InstallDemoParty(homeB);
    ASSERT_NO_FATAL_FAILURE(a.Start(homeA, false, "A", "K1AA"));
    ASSERT_NO_FATAL_FAILURE(b.Start(homeB, false, "B", "K2BB"));
    const std::string contest = a.Await("contest ");
    ASSERT_FALSE(contest.empty());
    contest_ = contest.substr(8);
    ASSERT_EQ(b.Await("contest "), contest);
    ASSERT_TRUE(server.Start(QStringList{"--contest", QString::fromStdString(contest.substr(8)), "--positions", "A,B",
                                         "--operators", "K1AA,K2BB"} +
                             options));
    const std::string port = std::to_string(server.Port());
    a.Send("SIGNIN " + port + " A K1AA");
    ASSERT_EQ(a.Await("signin "), "signin connected");
    b.Send("SIGNIN " + port + " B K2BB");
    ASSERT_EQ(b.Await("signin "), "signin connected");
  }

  // A fresh copy of the demo party in home, started and signed in through the access dialog (which
  // stays open until the log holds awaitLines QSO lines).
  void StartFreshAndSignIn(TChild& child, const std::string& home, const std::string& position,
                           const std::string& op, size_t awaitLines = 0) {
    InstallDemoParty(home);
    ASSERT_NO_FATAL_FAILURE(child.Start(home, false, position, op));
    ASSERT_FALSE(child.Await("contest ").empty());
    child.Send("SIGNIN " + std::to_string(server.Port()) + " " + position + " " + op +
               (awaitLines > 0 ? " " + std::to_string(awaitLines) : std::string()));
    ASSERT_EQ(child.Await("signin "), "signin connected");
  }

  // B is killed (as it logs its QSO, or once the QSO is in its log); A logs on, revises one of its
  // QSOs and removes another; B resumes and signs in again by itself.
  void ResumeAfterRevisionsAndRemovals(bool killedAsItLogs);

  network_test::TServerProcess server;
  std::string contest_;  // the contest the positions run
};

TEST_F(TeamProcessesTest, AKilledPositionCatchesUpWithNothingLostOrTwice) {
  const std::string homeB = home_ + "/B";
  TChild a, b;
  ASSERT_NO_FATAL_FAILURE(StartSignedInPair(a, b, {"--timeout", "30"}));

  ASSERT_EQ(a.Log("K3AAA 599 KEN"), "logged");
  ASSERT_EQ(b.Log("K3BBA 599 NCC"), "logged");
  ASSERT_EQ(a.Log("K3AAB 599 SUS"), "logged");
  ASSERT_EQ(b.Log("K3BBB 599 KEN"), "logged");
  ASSERT_EQ(LinesWhenCount(b, 4).size(), 4u);

  // B goes down hard; A logs on.
  b.Kill();
  ASSERT_EQ(a.Log("K3AAC 599 NCC"), "logged");
  ASSERT_EQ(a.Log("K3AAD 599 KEN"), "logged");

  // B comes back from its disk, signs in again and is brought up to date.
  ASSERT_NO_FATAL_FAILURE(b.Start(homeB, true, "B", "K2BB"));
  ASSERT_EQ(b.Await("resumed "), "resumed open connected") << ::testing::PrintToString(b.Seen());
  ASSERT_FALSE(b.Await("caption ").empty());
  // The catch-up brought A's two QSOs: the sign-in's text stands all the same, a few seconds.
  EXPECT_EQ(b.Await("status "), "status Signed in again as position B, operator K2BB");
  const std::string stood = b.Await("status stood ");
  EXPECT_GE(std::atoi(stood.c_str() + std::min<size_t>(13, stood.size())), 4000) << stood;
  ASSERT_EQ(b.Log("K3BBC 599 SUS"), "logged");
  ASSERT_EQ(a.Log("K3AAE 599 SUS"), "logged");

  const TStrings linesA = LinesWhenCount(a, 8), linesB = LinesWhenCount(b, 8);
  const std::set<std::string> setA(linesA.begin(), linesA.end()), setB(linesB.begin(), linesB.end());
  EXPECT_EQ(linesA.size(), 8u) << ::testing::PrintToString(linesA);
  EXPECT_EQ(linesB.size(), 8u) << ::testing::PrintToString(linesB);
  EXPECT_EQ(setA, setB) << "A:\n" << ::testing::PrintToString(linesA) << "\nB:\n" << ::testing::PrintToString(linesB);
  for (const auto& [id, count] : CountIds(linesB)) EXPECT_EQ(count, 1) << id << " twice in B's log";
  for (const auto& [id, count] : CountIds(linesA)) EXPECT_EQ(count, 1) << id << " twice in A's log";
  std::string rowsA, rowsB;
  a.Lines(&rowsA);
  b.Lines(&rowsB);
  EXPECT_EQ(rowsA, "rows 8 shown 8");
  EXPECT_EQ(rowsB, "rows 8 shown 8") << "the resumed position's list takes the team's rows as they come";

  EXPECT_TRUE(a.Quit());
  EXPECT_TRUE(b.Quit());
  EXPECT_EQ(a.Unexpected(), TStrings{}) << "boxes position A did not expect";
  EXPECT_EQ(b.Unexpected(), TStrings{}) << "boxes position B did not expect";
}

// The team log's QSOs as its records leave them: each id's last logged or revised line, the removed left
// out, in the words of a log line ("QSO:" and the fields).
TStrings TeamLogState(const std::string& path) {
  TStrings records;
  tovra::logging::ReadLines(path, records);
  std::map<std::string, std::string> state;
  for (const std::string& record : records) {
    const size_t colon = record.find(':');
    const std::string keyword = record.substr(0, colon), payload = record.substr(colon + 1);
    const std::string id = payload.substr(0, payload.find(' '));
    if (keyword == "RMV_QSO") state.erase(id);
    else state[id] = "QSO:" + payload;
  }
  TStrings lines;
  for (const auto& [id, line] : state) lines.push_back(line);
  return lines;
}
// A line's words joined by single blanks (a revision record ends its columns with a blank).
std::string Words(const std::string& line) {
  std::string out;
  for (size_t at = 0; (at = line.find_first_not_of(' ', at)) != std::string::npos;) {
    const size_t end = std::min(line.find(' ', at), line.size());
    out += (out.empty() ? "" : " ") + line.substr(at, end - at);
    at = end;
  }
  return out;
}
std::set<std::string> WordSet(const TStrings& lines) {
  std::set<std::string> set;
  for (const std::string& line : lines) set.insert(Words(line));
  return set;
}
// The word after " name " in a position's report ("?" without it).
std::string ReportField(const std::string& report, const std::string& name) {
  const size_t at = report.find(" " + name + " ");
  if (at == std::string::npos) return "?";
  const size_t from = at + name.size() + 2;
  return report.substr(from, report.find(' ', from) - from);
}

// Both positions' scores as a recalculation finds them, the same on both, and the rate of each its own
// QSOs; position A's score report.
template <class TProcess>
std::string ExpectScoresAsRecalculatedAlike(TProcess& a, TProcess& b) {
  a.Send("SCORE");
  const std::string scoreA = a.Await("score ");
  b.Send("SCORE");
  const std::string scoreB = b.Await("score ");
  for (const std::string& score : {scoreA, scoreB}) {
    EXPECT_EQ(ReportField(score, "shown"), ReportField(score, "recalculated")) << score;
    EXPECT_EQ(ReportField(score, "rate"), ReportField(score, "own")) << score;
  }
  EXPECT_EQ(ReportField(scoreA, "recalculated"), ReportField(scoreB, "recalculated")) << scoreA << " / " << scoreB;
  return scoreA;
}
std::string IdOfCall(const TStrings& lines, const std::string& call) {
  for (const std::string& line : lines)
    if (line.find(" " + call + " ") != std::string::npos) return tovra::logging::QsoIdOfLine(line);
  return "";
}

// Both logs and the team log end the same, and each position's score and rate are what a
// recalculation gives. B's QSO reaches the team before the kill or, when it died with B, with B's
// queue at its resume: either way A takes it as a team QSO, without its operator's doing.
void TeamProcessesTest::ResumeAfterRevisionsAndRemovals(bool killedAsItLogs) {
  const std::string homeB = home_ + "/B";
  TChild a, b;
  ASSERT_NO_FATAL_FAILURE(StartSignedInPair(a, b));
  for (const char* entry : {"K3AAA 599 KEN", "K3AAB 599 NCC", "K3AAC 599 SUS"}) ASSERT_EQ(a.Log(entry), "logged");
  if (killedAsItLogs) {
    ASSERT_EQ(LinesWhenCount(b, 3).size(), 3u);
    ASSERT_TRUE(b.LogAndDie("K3BBA 599 KEN"));
    ASSERT_TRUE(server.Saw("LEFT 2"));
  } else {
    ASSERT_EQ(b.Log("K3BBA 599 KEN"), "logged");
    ASSERT_EQ(LinesWhenCount(b, 4).size(), 4u);
    b.Kill();
  }
  ASSERT_EQ(a.Log("K3AAD 599 KEN"), "logged");
  ASSERT_EQ(a.Log("K3AAE 599 NCC"), "logged");
  const TStrings before = a.Lines();
  const std::string revised = IdOfCall(before, "K3AAA"), removed = IdOfCall(before, "K3AAB");
  a.Send("REVISE " + revised);
  ASSERT_EQ(a.Await(""), "revised " + revised);
  ASSERT_TRUE(server.Saw("RECV 1 ;REV_QSO:" + revised));
  a.Send("REMOVE " + removed);
  ASSERT_EQ(a.Await(""), "removed " + removed);
  ASSERT_TRUE(server.Saw("RECV 1 ;RMV_QSO:" + removed));

  ASSERT_NO_FATAL_FAILURE(b.Start(homeB, true, "B", "K2BB"));
  ASSERT_EQ(b.Await("resumed "), "resumed open connected") << ::testing::PrintToString(b.Seen());
  const std::string caption = b.Await("caption ");
  EXPECT_NE(caption.find("[Position=B Operator=K2BB] | In Network | Position(B) Ok"), std::string::npos) << caption;
  for (const std::string& line : b.Seen()) EXPECT_NE(line, "form fmNetwork") << "B signs in by itself";

  // Five QSOs stand in the team log: A's four (the removed one gone) and B's one.
  TStrings linesA, linesB;
  std::set<std::string> team;
  ServeUntil([&] {
    team = WordSet(TeamLogState(server.TeamLogPath()));
    linesA = a.Lines();
    linesB = b.Lines();
    return team.size() == 5 && WordSet(linesA) == team && WordSet(linesB) == team;
  }, kHangBoundMs);
  EXPECT_EQ(team.size(), 5u) << ::testing::PrintToString(team);
  EXPECT_EQ(WordSet(linesA), team) << "A:\n" << ::testing::PrintToString(linesA);
  EXPECT_EQ(WordSet(linesB), team) << "B:\n" << ::testing::PrintToString(linesB);
  EXPECT_NE(IdOfCall(linesA, "K3BBA"), "") << "B's QSO at A";
  EXPECT_EQ(IdOfCall(linesB, "K3AAB"), "") << "the removed QSO stays removed at B";
  for (const auto& [id, count] : CountIds(linesA)) EXPECT_EQ(count, 1) << id << " twice in A's log";
  for (const auto& [id, count] : CountIds(linesB)) EXPECT_EQ(count, 1) << id << " twice in B's log";
  // Nothing waits for an operator's "Process Now".
  a.Send("PROCESS");
  EXPECT_EQ(a.Await(""), "no request connected");

  const std::string scoreA = ExpectScoresAsRecalculatedAlike(a, b);
  EXPECT_NE(ReportField(scoreA, "recalculated"), "0") << scoreA;

  EXPECT_TRUE(a.Quit());
  EXPECT_TRUE(b.Quit());
  EXPECT_EQ(a.Unexpected(), TStrings{}) << "boxes position A did not expect";
  EXPECT_EQ(b.Unexpected(), TStrings{}) << "boxes position B did not expect";
}

TEST_F(TeamProcessesTest, AResumedPositionCatchesUpRevisionsAndRemovalsAndScoresAgree) {
  ResumeAfterRevisionsAndRemovals(false);
}

// B's QSO never reached the server: it comes with B's queue at its resume.
TEST_F(TeamProcessesTest, AQsoOfAPositionKilledAsItLogsReachesTheOthersAtItsResume) {
  ResumeAfterRevisionsAndRemovals(true);
}

// Four at once: A and B start together, C joins late as a fresh copy, B is killed and resumed, and a
// raw peer signed in as D lies (another position's id, another QSO under its own id, a record cut off).
// Every position's log ends as the team log, with no QSO lost or twice, and every score is what a
// recalculation gives.
TEST_F(TeamProcessesTest, FourPositionsEndWithTheTeamLogWhateverComesAndGoes) {
  const std::string homeB = home_ + "/B", homeC = home_ + "/C";
  TChild a, b, c;
  ASSERT_NO_FATAL_FAILURE(StartSignedInPair(a, b, {"--positions", "A,B,C,D", "--operators", "K1AA,K2BB,K3CC,K4DD"}));
  ASSERT_EQ(a.Log("K3AAA 599 KEN"), "logged");
  ASSERT_EQ(b.Log("K3BBA 599 NCC"), "logged");
  ASSERT_EQ(a.Log("K3AAB 599 SUS"), "logged");
  const TStrings first = LinesWhenCount(b, 3);
  ASSERT_EQ(first.size(), 3u);

  // The raw peer: a QSO of its own (a line of the party's, as A logged it, under D's id and another
  // call), then the lies.
  std::string base;
  for (const std::string& line : first)
    if (line.find(" K3AAA ") != std::string::npos) base = line.substr(4);
  ASSERT_FALSE(base.empty());
  auto withCall = [&](const std::string& id, const std::string& call) {
    std::string line = id + base.substr(base.find(' '));
    line.replace(line.find(" K3AAA ") + 1, 5, call);
    return line;
  };
  network_test::TRawConnection d;
  ASSERT_TRUE(d.Open(server.Port()));
  d.Send(";CLIENT:" + contest_ + ";POSITION:D;CALL:K4DD;");
  ASSERT_TRUE(d.Heard(";POSITION_FREE:"));
  const std::string own = withCall("1D", "K3DDA");
  d.Send(";LOG_QSO:" + own + ";");
  ASSERT_TRUE(d.Heard(";LOG_QSO:" + own));
  d.Send(";LOG_QSO:" + withCall("2A", "K9LIA") + ";RMV_QSO:1B ;");
  ASSERT_TRUE(d.Heard("Refused RMV_QSO:1B"));
  d.Send(";LOG_QSO:" + withCall("1D", "K9LIE") + ";");
  ASSERT_TRUE(d.Heard("QSO 1D was not taken"));
  d.Send(";FREQ:1402");  // cut off by the peer's going
  d.Close();
  ASSERT_TRUE(server.Saw("LEFT 3"));

  // C joins late, a fresh copy: it takes the whole team log.
  ASSERT_NO_FATAL_FAILURE(StartFreshAndSignIn(c, homeC, "C", "K3CC", 4));
  ASSERT_EQ(LinesWhenCount(c, 4).size(), 4u) << "C after its first sign-in";
  ASSERT_EQ(c.Log("K3CCA 599 KEN"), "logged");

  // B goes down hard; A logs one and removes it, C logs on.
  b.Kill();
  ASSERT_EQ(a.Log("K3AAC 599 NCC"), "logged");
  const std::string gone = IdOfCall(a.Lines(), "K3AAC");
  a.Send("REMOVE " + gone);
  ASSERT_EQ(a.Await(""), "removed " + gone);
  ASSERT_EQ(c.Log("K3CCB 599 SUS"), "logged");
  ASSERT_EQ(a.Log("K3AAD 599 KEN"), "logged");
  ASSERT_NO_FATAL_FAILURE(b.Start(homeB, true, "B", "K2BB"));
  ASSERT_EQ(b.Await("resumed "), "resumed open connected") << ::testing::PrintToString(b.Seen());
  ASSERT_FALSE(b.Await("caption ").empty());
  ASSERT_FALSE(b.Await("status stood ").empty());
  ASSERT_EQ(b.Log("K3BBB 599 KEN"), "logged");

  TStrings lines[3];
  const bool converged = ServeUntil([&] {
    int i = 0;
    for (TChild* child : {&a, &b, &c}) lines[i++] = child->Lines();
    for (const TStrings& l : lines)
      if (WordSet(l) != WordSet(TeamLogState(server.TeamLogPath()))) return false;
    return true;
  }, kHangBoundMs);
  EXPECT_TRUE(converged);
  // Eight QSOs stand in the team log: A's three (the removed one gone), B's two, C's two, D's one.
  const std::set<std::string> team = WordSet(TeamLogState(server.TeamLogPath()));
  EXPECT_EQ(team.size(), 8u) << ::testing::PrintToString(team);
  const char* names[] = {"A", "B", "C"};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(names[i]);
    EXPECT_EQ(WordSet(lines[i]), WordSet(TeamLogState(server.TeamLogPath())))
        << ::testing::PrintToString(lines[i]);
    for (const auto& [id, count] : CountIds(lines[i])) EXPECT_EQ(count, 1) << id << " twice";
    EXPECT_EQ(IdOfCall(lines[i], "K3AAC"), "") << "the removed QSO";
    EXPECT_EQ(IdOfCall(lines[i], "K9LIE"), "") << "the lie";
  }
  // The QSO logged and removed while B was away is a removed id at B, not a missing one.
  for (TChild* child : {&a, &b, &c}) {
    child->Send("GAPS A");
    EXPECT_EQ(child->Await("gaps"), "gaps");
  }
  const std::string scoreA = ExpectScoresAsRecalculatedAlike(a, b);
  EXPECT_NE(ReportField(scoreA, "recalculated"), "0") << scoreA;
  ExpectScoresAsRecalculatedAlike(a, c);

  for (TChild* child : {&a, &b, &c}) EXPECT_TRUE(child->Quit());
  for (TChild* child : {&a, &b, &c}) EXPECT_EQ(child->Unexpected(), TStrings{}) << "boxes a position did not expect";
}

// A team log record that is a whole QSO: a keyword the team log keeps, an id, and for a logged or revised
// QSO as many fields as a QSO line of the party has, its call one the log can hold.
bool WholeQsoRecord(const std::string& record, size_t fields) {
  const size_t colon = record.find(':');
  if (colon == std::string::npos) return false;
  const std::string keyword = record.substr(0, colon + 1);
  const std::vector<std::string> words = tovra::logging::SplitWords(record.substr(colon + 1), " ");
  if (keyword == "RMV_QSO:") return !words.empty();
  if (keyword != "LOG_QSO:" && keyword != "REV_QSO:") return false;
  return words.size() == fields && !tovra::logging::QsoIdOfLine("QSO:" + record.substr(colon + 1)).empty();
}

// Four positions, each a real program, and the team server. A is killed right after a QSO (before the
// server heard it) and resumed; D is a fresh copy whose access dialog offers A, free since A went, and
// whose operator picks D; C goes and a fresh computer takes its letter over. Every position's log ends as
// the team log, no QSO lost or twice, no id of a letter missing, and the team log holds whole QSOs only.
TEST_F(TeamProcessesTest, AKilledAMovedAndAReplacedPositionEndWithTheTeamLog) {
  const std::string homeA = home_ + "/A", homeC = home_ + "/C", homeC2 = home_ + "/C2", homeD = home_ + "/D";
  TChild a, b, c, c2, d;
  ASSERT_NO_FATAL_FAILURE(StartSignedInPair(a, b, {"--positions", "A,B,C,D", "--operators", "K1AA,K2BB,K3CC,K4DD"}));
  ASSERT_EQ(a.Log("K3AAA 599 KEN"), "logged");
  ASSERT_EQ(b.Log("K3BBA 599 NCC"), "logged");
  ASSERT_EQ(a.Log("K3AAB 599 SUS"), "logged");
  ASSERT_EQ(LinesWhenCount(b, 3).size(), 3u);

  ASSERT_NO_FATAL_FAILURE(StartFreshAndSignIn(c, homeC, "C", "K3CC", 3));
  ASSERT_EQ(c.Log("K3CCA 599 KEN"), "logged");
  ASSERT_EQ(c.Log("K3CCB 599 NCC"), "logged");
  ASSERT_EQ(LinesWhenCount(a, 5).size(), 5u);

  // A logs and is killed at once: the QSO is in its log, not in the team log.
  ASSERT_TRUE(a.LogAndDie("K3AAC 599 SUS"));
  ASSERT_TRUE(server.Saw("LEFT 1"));

  // D, a fresh copy, signs in through the access dialog, which offers A first; its operator picks D.
  ASSERT_NO_FATAL_FAILURE(StartFreshAndSignIn(d, homeD, "D", "K4DD"));
  ASSERT_EQ(LinesWhenCount(d, 5).size(), 5u) << "D after its sign-in: the team log's five QSOs, A's among them";
  ASSERT_EQ(d.Log("K3DDA 599 KEN"), "logged");
  EXPECT_EQ(IdOfCall(d.Lines(), "K3DDA"), "1D");

  // C goes; a fresh computer takes the letter over and gets C's QSOs.
  ASSERT_TRUE(c.Quit());
  ASSERT_TRUE(server.Saw("LEFT 3"));
  ASSERT_NO_FATAL_FAILURE(StartFreshAndSignIn(c2, homeC2, "C", "K3CC"));
  ASSERT_EQ(LinesWhenCount(c2, 6).size(), 6u) << "the replacement of C after its sign-in";
  ASSERT_EQ(c2.Log("K3CCC 599 SUS"), "logged");
  EXPECT_EQ(IdOfCall(c2.Lines(), "K3CCC"), "3C");

  // A comes back from its disk: the QSO of the kill reaches the team.
  ASSERT_NO_FATAL_FAILURE(a.Start(homeA, true, "A", "K1AA"));
  ASSERT_EQ(a.Await("resumed "), "resumed open connected") << ::testing::PrintToString(a.Seen());
  ASSERT_FALSE(a.Await("caption ").empty());
  EXPECT_EQ(a.Await("status "), "status Signed in again as position A, operator K1AA");
  ASSERT_FALSE(a.Await("status stood ").empty());
  ASSERT_EQ(a.Log("K3AAD 599 KEN"), "logged");

  TChild* positions[] = {&a, &b, &c2, &d};
  TStrings lines[4];
  const bool converged = ServeUntil([&] {
    const std::set<std::string> team = WordSet(TeamLogState(server.TeamLogPath()));
    bool same = team.size() == 9;
    for (int i = 0; i < 4; ++i) {
      positions[i]->Send("PROCESS");
      positions[i]->Await("");
      lines[i] = positions[i]->Lines();
      same = same && WordSet(lines[i]) == team;
    }
    return same;
  }, 60000);
  EXPECT_TRUE(converged);
  // Nine QSOs: A's four (the one of the kill among them), B's one, C's three, D's one.
  const std::set<std::string> team = WordSet(TeamLogState(server.TeamLogPath()));
  EXPECT_EQ(team.size(), 9u) << ::testing::PrintToString(team);
  const char* names[] = {"A", "B", "C", "D"};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(names[i]);
    EXPECT_EQ(WordSet(lines[i]), team) << ::testing::PrintToString(lines[i]);
    for (const auto& [id, count] : CountIds(lines[i])) EXPECT_EQ(count, 1) << id << " twice";
    EXPECT_NE(IdOfCall(lines[i], "K3AAC"), "") << "the QSO logged just before the kill";
    for (const char* letter : {"A", "B", "C", "D"}) {
      positions[i]->Send(std::string("GAPS ") + letter);
      EXPECT_EQ(positions[i]->Await("gaps"), "gaps") << letter;
    }
  }
  TStrings records;
  tovra::logging::ReadLines(server.TeamLogPath(), records);
  const size_t fields = tovra::logging::SplitWords(lines[1].empty() ? "" : lines[1][0].substr(4), " ").size();
  std::map<std::string, int> logged;
  for (const std::string& record : records) {
    EXPECT_TRUE(WholeQsoRecord(record, fields)) << record;
    if (record.rfind("LOG_QSO:", 0) == 0) ++logged[tovra::logging::QsoIdOfLine("QSO:" + record.substr(8))];
  }
  for (const auto& [id, count] : logged) EXPECT_EQ(count, 1) << id << " logged twice in the team log";
  ExpectScoresAsRecalculatedAlike(a, b);
  ExpectScoresAsRecalculatedAlike(c2, d);

  for (TChild* child : positions) EXPECT_TRUE(child->Quit());
  for (TChild* child : {&a, &b, &c, &c2, &d}) EXPECT_EQ(child->Unexpected(), TStrings{}) << "boxes a position did not expect";
}

// The server is killed while both positions log and started again on its team log: each position comes
// back by itself, forwards what it logged meanwhile and merges what the other did; both logs and the
// team log end with every QSO once.
TEST_F(TeamProcessesTest, AKilledServerLeavesBothPositionsAndTheTeamLogWithEveryQsoOnce) {
  TChild a, b;
  ASSERT_NO_FATAL_FAILURE(StartSignedInPair(a, b));
  ASSERT_EQ(a.Log("K3AAA 599 KEN"), "logged");
  ASSERT_EQ(b.Log("K3BBA 599 NCC"), "logged");
  ASSERT_EQ(LinesWhenCount(a, 2).size(), 2u);
  ASSERT_EQ(LinesWhenCount(b, 2).size(), 2u);

  server.Kill();
  ASSERT_EQ(a.Log("K3AAB 599 SUS"), "logged");
  ASSERT_EQ(b.Log("K3BBB 599 KEN"), "logged");
  ASSERT_EQ(a.Log("K3AAC 599 NCC"), "logged");
  ASSERT_TRUE(server.Restart());

  // Each position is back and has merged what the other logged while the server was down.
  TStrings linesA, linesB;
  const bool converged = ServeUntil([&] {
    for (TChild* child : {&a, &b}) {
      child->Send("PROCESS");
      child->Await("");
    }
    linesA = a.Lines();
    linesB = b.Lines();
    return linesA.size() == 5 && WordSet(linesA) == WordSet(linesB);
  }, 60000);
  EXPECT_TRUE(converged) << "A:\n" << ::testing::PrintToString(linesA) << "\nB:\n" << ::testing::PrintToString(linesB);
  for (const auto& [id, count] : CountIds(linesA)) EXPECT_EQ(count, 1) << id << " twice in A's log";
  for (const auto& [id, count] : CountIds(linesB)) EXPECT_EQ(count, 1) << id << " twice in B's log";
  EXPECT_EQ(WordSet(TeamLogState(server.TeamLogPath())), WordSet(linesA)) << "the team log";
  std::map<std::string, int> teamIds;
  TStrings records;
  tovra::logging::ReadLines(server.TeamLogPath(), records);
  for (const std::string& record : records) ++teamIds[tovra::logging::QsoIdOfLine("QSO:" + record.substr(8))];
  EXPECT_EQ(teamIds.size(), 5u);
  for (const auto& [id, count] : teamIds) EXPECT_EQ(count, 1) << id << " twice in the team log";

  ExpectScoresAsRecalculatedAlike(a, b);
  EXPECT_TRUE(a.Quit());
  EXPECT_TRUE(b.Quit());
  EXPECT_EQ(a.Unexpected(), TStrings{}) << "boxes position A did not expect";
  EXPECT_EQ(b.Unexpected(), TStrings{}) << "boxes position B did not expect";
}

}  // namespace
