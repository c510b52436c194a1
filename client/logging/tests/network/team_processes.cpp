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
#include <unistd.h>

#include "client/core/Standingforms.h"
#include "client/core/Wizard.h"
#include "client/core/tests/mainwindow_fixture.h"
#include "client/logging/LogListView.h"
#include "client/logging/LogServices.h"
#include "client/logging/LogText.h"
#include "client/logging/LogViewLine.h"
#include "client/logging/tests/DemoPartyWindow.h"
#include "client/logging/tests/network/NetworkTestSupport.h"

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
  int SignInThroughDialog(const std::string& position, const std::string& op) {
    fmNetwork->bnConnect->click();
    if (!ServeUntil([] { return fmNetwork->pnStatus->text() == "Connected"; }, 10000)) Report("not connected");
    ServeUntil([&] { return core->Network.OperatingPositions.Count() >= 2; }, 10000);
    fmNetwork->bnContinue->click();
    fmNetwork->cbOpPos->setCurrentIndex(fmNetwork->cbOpPos->findText(QString::fromStdString(position)));
    fmNetwork->cbOpCall->setCurrentIndex(fmNetwork->cbOpCall->findText(QString::fromStdString(op)));
    ServeUntil([] { return fmNetwork->pnOpPosStatus->text() == "Free" && fmNetwork->pnOpCallStatus->text() == "Free"; },
               10000);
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

  TBoxWatcher messages;
  TTovraClientApp* core = nullptr;
  TfmTovraClientMain* window = nullptr;
};

// A position's program, in its own process (skipped unless the parent test starts it). Commands:
// "SIGNIN <port> <position> <operator>", "LOG <entry>", "LINES", "QUIT".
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
    SetShowModalHookForTests([&](TForm* form) {
      Report("form " + form->objectName().toStdString());
      if (form == fmNetwork) return p.SignInThroughDialog(std::getenv("TOVRA_TEAM_POSITION"), std::getenv("TOVRA_TEAM_OPERATOR"));
      if (form != fmWizard) return int(mrCancel);
      if (!fmWizard->rbResume->isChecked()) Report("the wizard offers no resume");
      fmWizard->rbLoadPrevNoWizard->setChecked(true);
      fmWizard->bnStartNextClick();
      return int(mrNone);
    });
    p.window->tmStartTimer();
    SetShowModalHookForTests([](TForm*) { return int(mrCancel); });
    p.window->ContestWork.SentExchangeText = [] { return std::string("599 NY"); };
    p.core->UpdateSentExchange("599 NY");
    p.Tune();
    for (const std::string& text : p.messages.Texts()) Report("message " + text);
    Report(std::string("resumed ") + (p.core->IsContestOpen() ? "open" : "closed") + " " +
           (p.window->IsConnectedToServer ? "connected" : "alone"));
  } else {
    StartDemoPartyAsOutside(*p.core, *p.window, p.messages);
    SetShowModalHookForTests([](TForm*) { return int(mrCancel); });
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
        int port = 0;
        std::sscanf(command.c_str() + 7, "%d %7s %15s", &port, pos, call);
        position = pos;
        op = call;
        p.core->SetServerAddress("127.0.0.1");
        p.core->Network.NetworkPort = port;
        SetShowModalHookForTests([&](TForm* form) {
          return form == fmNetwork ? p.SignInThroughDialog(position, op) : int(mrCancel);
        });
        p.window->NetworkServer1Click();
        SetShowModalHookForTests([](TForm*) { return int(mrCancel); });
        Report(std::string("signin ") + (p.window->IsConnectedToServer ? "connected" : "failed"));

      } else if (command.rfind("LOG ", 0) == 0) {
        Report(p.Log(command.substr(4)));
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
      ASSERT_TRUE(process_.waitForStarted(10000));
    }
    void Send(const std::string& command) {
      process_.write((command + "\n").c_str());
      process_.waitForBytesWritten(5000);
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
    void Kill() {
      process_.kill();  // SIGKILL: nothing of the closing runs
      process_.waitForFinished(10000);
      unread_.clear();
    }
    // Quits the position; what it reported while closing is kept too.
    bool Quit() {
      Send("QUIT");
      const bool quit = process_.waitForFinished(30000) && process_.exitStatus() == QProcess::NormalExit &&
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
    }, 30000);
    return lines;
  }

  network_test::TServerProcess server;
};

TEST_F(TeamProcessesTest, AKilledPositionCatchesUpWithNothingLostOrTwice) {
  const std::string homeA = home_ + "/A", homeB = home_ + "/B";
  InstallDemoParty(homeA);
  InstallDemoParty(homeB);
  TChild a, b;
  ASSERT_NO_FATAL_FAILURE(a.Start(homeA, false, "A", "K1AA"));
  ASSERT_NO_FATAL_FAILURE(b.Start(homeB, false, "B", "K2BB"));
  const std::string contest = a.Await("contest ");
  ASSERT_FALSE(contest.empty());
  ASSERT_EQ(b.Await("contest "), contest);
  ASSERT_TRUE(server.Start({"--contest", QString::fromStdString(contest.substr(8)), "--positions", "A,B",
                            "--operators", "K1AA,K2BB", "--timeout", "30"}));
  const std::string port = std::to_string(server.Port());
  a.Send("SIGNIN " + port + " A K1AA");
  ASSERT_EQ(a.Await("signin "), "signin connected");
  b.Send("SIGNIN " + port + " B K2BB");
  ASSERT_EQ(b.Await("signin "), "signin connected");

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

}  // namespace
