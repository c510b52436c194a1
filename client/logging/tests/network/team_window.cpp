// The running window over the demo party signed in to the team server on loopback: another
// position's QSO is refused for revision and deletion, the networked Revise Last takes this position's
// last QSO and Remove Last asks for the highlighted row, the own revisions and deletions reach the
// server, and the QSY request goes to the team members.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTimer>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "client/core/tests/mainwindow_fixture.h"
#include "client/keyer/Messageengine.h"
#include "client/logging/Editqso.h"
#include "client/logging/Logrevisions.h"
#include "client/logging/Mergeunit.h"
#include "client/logging/LogListView.h"
#include "client/logging/LogServices.h"
#include "client/logging/Logtools.h"
#include "client/logging/LogText.h"
#include "client/core/Standingforms.h"
#include "platform/core/Files.h"
#include "client/logging/tests/DemoPartyWindow.h"
#include "client/logging/tests/network/NetworkTestSupport.h"
#include "client/logging/Networkstatus.h"
#include "client/keyer/Keyerlib.h"

namespace {

using network_test::TServerProcess;
using TStrings = std::vector<std::string>;

const testing::Environment* const g_environment = testing::AddGlobalTestEnvironment(new TQtEnvironment);

class TeamWindowTest : public DemoPartyWindowTest {
 public:
  TeamWindowTest() : DemoPartyWindowTest("teamwindow") {}

 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(DemoPartyWindowTest::SetUp());
    ASSERT_TRUE(server.Start({"--contest", QString::fromStdString(core_->GetContestName()), "--positions", "A,B",
                              "--timeout", "30"}));
    core_->SetServerAddress("127.0.0.1");
    core_->Network.NetworkPort = server.Port();
  }
  void TearDown() override {
    if (window_ != nullptr) window_->CloseNetwork();
    DemoPartyWindowTest::TearDown();
  }
  // Connect, then position A and operator K1AA, as the operator clicks them in the access dialog.
  void SignIn() {
    SetShowModalHookForTests([&](TForm* form) {
      if (form != fmNetwork) return UnexpectedForm(form);
      fmNetwork->bnConnect->click();
      EXPECT_TRUE(ServeUntil([] { return fmNetwork->pnStatus->text() == "Connected"; }));
      EXPECT_TRUE(ServeUntil([&] { return core_->Network.OperatingPositions.Count() == 2; }));
      fmNetwork->bnContinue->click();
      fmNetwork->cbOpPos->setCurrentIndex(fmNetwork->cbOpPos->findText("A"));
      fmNetwork->cbOpCall->setCurrentIndex(fmNetwork->cbOpCall->findText("K1AA"));
      EXPECT_TRUE(ServeUntil([] {
        return fmNetwork->pnOpPosStatus->text() == "Free" && fmNetwork->pnOpCallStatus->text() == "Free";
      }));
      fmNetwork->bnCancel->click();
      return int(mrNone);
    });
    window_->NetworkServer1Click();
    messages_.WatchForms();
    ASSERT_TRUE(window_->IsConnectedToServer);
  }
  void Log(const std::string& entry) {
    window_->ebLeftQSOEntry->setText(QString::fromStdString(entry));
    ASSERT_TRUE(window_->SilentlyLogQso(false)) << messages_.LastText();
  }
  // A QSO of position B, in the form of the own QSO's log line.
  void TeamQso(const std::string& id, const std::string& call) {
    const tovra::logging::TLogItem& own = window_->Logs().MainLog.Items.front();
    tovra::logging::TLogItem team = own;
    team.SetId(id);
    team.SubItems.Set(window_->Logs().MainLog.Roles.RcvdCall, call);
    const size_t before = window_->Logs().MainLog.Items.size();
    server.Command("ALL ;LOG_QSO:" + tovra::logging::TLogList::QsoLine(team).substr(4));
    ASSERT_TRUE(ServeUntil([&] { return window_->Logs().MainLog.Items.size() == before + 1; }));
  }
  void PressDelete(int row) {
    QApplication::setActiveWindow(window_);
    window_->lvMainLog->setFocus();
    window_->lvMainLog->SelectRow(row);
    QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    QApplication::sendEvent(window_->lvMainLog, &del);
  }

  TServerProcess server;
};

TEST_F(TeamWindowTest, AnotherPositionsQsoIsRefusedAndTheOwnChangesReachTheServer) {
  SignIn();
  Log("K3AAA 599 KEN");
  const std::string own = window_->Logs().MainLog.Items.front().Id();
  ASSERT_EQ(own.back(), 'A');
  ASSERT_TRUE(server.Saw("RECV 1 ;LOG_QSO:" + own));
  window_->RefreshPositionRates();
  const QString rate = window_->sgPosRate->item(1, 2)->text();
  EXPECT_EQ(rate, "1");
  TeamQso("1B", "K3BBB");
  window_->RefreshPositionRates();
  EXPECT_EQ(window_->sgPosRate->item(1, 2)->text(), rate) << "another position's QSO is not this position's rate";
  window_->ViewLocalLog1->trigger();
  EXPECT_EQ(window_->lvMainLog->RowCount(), 1) << "the local view shows this position's QSOs";
  window_->ViewTeamLog1->trigger();
  ASSERT_EQ(window_->lvMainLog->RowCount(), 2) << "the team view shows every position's QSOs";
  EXPECT_EQ(window_->lvMainLog->Text(1, 0), "1B");

  // Position B's QSO: neither revised nor deleted here.
  window_->lvMainLog->SelectRow(1);
  messages_.ExpectMessage("You can only revise this entry ( 1B) at its position of origin");
  window_->LogRevisions->lvMainLogDblClick();
  EXPECT_EQ(messages_.LastText(), "You can only revise this entry ( 1B) at its position of origin");
  messages_.ExpectMessage("You can only delete this entry ( 1B) at the operating position of origin.");
  PressDelete(1);
  EXPECT_EQ(messages_.LastText(), "You can only delete this entry ( 1B) at the operating position of origin.");
  EXPECT_EQ(window_->lvMainLog->RowCount(), 2);

  // "Revise Last Log Entry" while connected takes this position's last QSO, not the team's last row
  // (cancelled here); "Remove Last Log Entry", once confirmed, asks for the highlighted row and the
  // Delete key, which then takes it.
  Log("K3CCC 599 NCC");
  const std::string ownLast = window_->Logs().MainLog.Items.back().Id();
  TeamQso("2B", "K3DDD");
  ASSERT_EQ(window_->lvMainLog->RowCount(), 4);
  ASSERT_EQ(window_->lvMainLog->Text(3, 0), "2B");
  std::string revising;
  SetShowModalHookForTests([&](TForm* form) {
    auto* dialog = dynamic_cast<TfmEditQso*>(form);
    if (dialog == nullptr) return UnexpectedForm(form);
    revising = dialog->ebEntry->text().toStdString();
    return static_cast<int>(mrCancel);
  });
  window_->LogRevisions->ReviseLastLogEntry1->trigger();
  messages_.WatchForms();
  EXPECT_NE(revising.find("K3CCC"), std::string::npos) << revising;
  messages_.ExpectMessage("You are about to delete the most recently logged QSO. Continue?", mrYes);
  messages_.ExpectMessage("You will need to highlight the QSO to be deleted and then press delete.");
  window_->LogRevisions->RemoveLastLogEntry1->trigger();
  EXPECT_EQ(messages_.LastText(), "You will need to highlight the QSO to be deleted and then press delete.");
  EXPECT_EQ(window_->lvMainLog->RowCount(), 4);
  EXPECT_FALSE(server.Has("RECV 1 ;RMV_QSO:"));
  messages_.ExpectMessage("You are about to delete the QSO ( " + ownLast + " K3CCC) from the team log. Continue?",
                          mrYes);
  PressDelete(2);
  ASSERT_TRUE(server.Saw("RECV 1 ;RMV_QSO:" + ownLast));
  ASSERT_EQ(window_->lvMainLog->RowCount(), 3);
  EXPECT_EQ(window_->lvMainLog->Text(2, 0), "2B");
  EXPECT_EQ(window_->lvMainLog->Text(0, 0).toStdString(), own);

  // The own QSO revised to 40 m goes to the server, then deleted with the Delete key.
  SetShowModalHookForTests([](TForm* form) {
    auto* dialog = dynamic_cast<TfmEditQso*>(form);
    if (dialog == nullptr) return UnexpectedForm(form);
    dialog->cbNewBand->setCurrentText("40");
    dialog->bnSaveClick();
    return static_cast<int>(mrOk);
  });
  window_->lvMainLog->SelectRow(0);
  window_->LogRevisions->lvMainLogDblClick();
  ASSERT_TRUE(server.Saw("RECV 1 ;REV_QSO:" + own));
  EXPECT_EQ(window_->lvMainLog->Text(0, window_->Logs().MainLog.Roles.Frequency + 1).left(1), "7");
  // The Delete key asks first: "No" keeps the QSO on every position.
  // The question names the QSO by its id and its call.
  const std::string question = "You are about to delete the QSO ( " + own + " K3AAA) from the team log. Continue?";
  messages_.ExpectMessage(question, mrNo);
  PressDelete(0);
  EXPECT_EQ(messages_.LastText(), question);
  EXPECT_EQ(window_->lvMainLog->RowCount(), 3);
  messages_.ExpectMessage(question, mrYes);
  PressDelete(0);
  ASSERT_TRUE(server.Saw("RECV 1 ;RMV_QSO:" + own));
  ASSERT_EQ(window_->lvMainLog->RowCount(), 2);
  EXPECT_EQ(window_->lvMainLog->Text(0, 0), "1B");

  // Position B removes its QSOs: the rows follow. The log has none left to remove.
  server.Command("ALL ;RMV_QSO:1B");
  ASSERT_TRUE(ServeUntil([&] { return window_->lvMainLog->RowCount() == 1; }));
  server.Command("ALL ;RMV_QSO:2B");
  ASSERT_TRUE(ServeUntil([&] { return window_->lvMainLog->RowCount() == 0; }));
  messages_.ExpectMessage("No QSO in log to remove");
  window_->LogRevisions->RemoveLastLogEntry1->trigger();
  EXPECT_EQ(messages_.LastText(), "No QSO in log to remove");
}

// Position B's QSOs made while the server was down reach this position as reconciliation records:
// "Process Now" merges them into the log file, and the file, the list and the score keep the merge.
// The team's records are served while the revision dialog stands: B removes a QSO above the one
// being revised, and logs another. The revision goes to the QSO the operator opened all the same, and
// the team's QSOs stay as the team logged them.
TEST_F(TeamWindowTest, TheTeamsRecordsWhileARevisionStandsLeaveItOnTheQsoItOpened) {
  SignIn();
  Log("K3AAA 599 KEN");
  TeamQso("1B", "K3BBB");
  TeamQso("2B", "K3BBC");
  Log("K3AAD 599 NCC");
  const std::string own = window_->Logs().MainLog.Items.back().Id();
  ASSERT_EQ(window_->lvMainLog->RowCount(), 4);
  auto rowOf = [&](const std::string& id) {
    for (int row = 0; row < window_->lvMainLog->RowCount(); ++row)
      if (window_->lvMainLog->Text(row, 0).toStdString() == id) return row;
    return -1;
  };
  const int frequency = window_->Logs().MainLog.Roles.Frequency + 1;
  SetShowModalHookForTests([&](TForm* form) {
    auto* dialog = dynamic_cast<TfmEditQso*>(form);
    if (dialog == nullptr) return UnexpectedForm(form);
    server.Command("ALL ;RMV_QSO:2B");
    EXPECT_TRUE(ServeUntil([&] { return window_->Logs().MainLog.Items.size() == 3; }));
    TeamQso("3B", "K3BBD");
    dialog->cbNewBand->setCurrentText("40");
    dialog->bnSaveClick();
    return static_cast<int>(mrOk);
  });
  window_->lvMainLog->SelectRow(rowOf(own));
  window_->LogRevisions->lvMainLogDblClick();
  messages_.WatchForms();
  ASSERT_TRUE(server.Saw("RECV 1 ;REV_QSO:" + own));
  ASSERT_EQ(window_->lvMainLog->RowCount(), 4);
  ASSERT_EQ(rowOf("2B"), -1);
  EXPECT_EQ(window_->lvMainLog->Text(rowOf(own), frequency).left(1), "7") << "the revised QSO";
  for (const char* team : {"1B", "3B"})
    EXPECT_EQ(window_->lvMainLog->Text(rowOf(team), frequency).left(2), "14") << team << " as the team logged it";
  std::vector<std::string> lines;
  tovra::logging::ReadLines(core_->GetLogViewFileName(), lines);
  const auto revisedLine = std::find_if(lines.begin(), lines.end(), [&](const std::string& line) {
    return line.rfind("QSO:" + own + " ", 0) == 0;
  });
  ASSERT_NE(revisedLine, lines.end());
  EXPECT_NE(revisedLine->find(" 7"), std::string::npos) << *revisedLine;
}

TEST_F(TeamWindowTest, ProcessNowKeepsTheMergedLog) {
  SignIn();
  Log("K3AAA 599 KEN");
  Log("K3AAB 599 KEN");
  Log("K3AAC 599 KEN");
  const tovra::logging::TLogList& log = window_->Logs().MainLog;
  ASSERT_EQ(log.Items.size(), 3u);
  std::vector<std::string> team;
  for (const auto& [id, call] : std::vector<std::pair<std::string, std::string>>{{"1B", "K3BBA"}, {"2B", "K3BBB"}}) {
    tovra::logging::TLogItem item = log.Items[1];
    item.SetId(id);
    item.SubItems.Set(log.Roles.RcvdCall, call);
    const std::string line = tovra::logging::TLogList::QsoLine(item);
    team.push_back(line);
    server.Command("ALL ;SAVE_RECON_MSG:127.0.0.1-2:05/02/2026 120000:LOG_QSO:" + line.substr(4));
  }
  window_->RefreshPositionRates();  // as the rate timer does
  const QString rate = window_->sgPosRate->item(1, 2)->text();
  EXPECT_EQ(rate, "3");
  // The team's rates come from the server's team log.
  auto teamRate = [&](int column) {
    QTableWidgetItem* cell = window_->sgTeamRate->item(1, column);
    return cell == nullptr ? std::string() : cell->text().toStdString();
  };
  EXPECT_TRUE(ServeUntil([&] { return teamRate(2) == "3"; })) << teamRate(1) << "/" << teamRate(2) << "/" << teamRate(3);
  EXPECT_EQ(teamRate(1), "18");
  server.Command("ALL ;LOAD_RECON_MSGS:");
  ASSERT_TRUE(ServeUntil([] { return fmReqLoadReconMsgs->isVisible(); }));
  fmReqLoadReconMsgs->bnProcessNow->click();
  ASSERT_TRUE(ServeUntil([] { return !fmReqLoadReconMsgs->isVisible(); }));
  window_->RefreshPositionRates();
  EXPECT_EQ(window_->sgPosRate->item(1, 2)->text(), rate) << "this position's rate counts its own QSOs, merge or not";
  EXPECT_EQ(teamRate(2), "3") << "the merge leaves the team's rates as the server's log has them";

  std::vector<std::string> lines, fileQsos;
  ASSERT_TRUE(tovra::logging::ReadLines(window_->Logs().MainLogFile.Path(), lines));
  for (const std::string& line : lines)
    if (line.rfind("QSO:", 0) == 0) fileQsos.push_back(line);
  ASSERT_EQ(fileQsos.size(), 5u);
  for (const std::string& line : team)
    EXPECT_NE(std::find(fileQsos.begin(), fileQsos.end(), line), fileQsos.end()) << line;
  ASSERT_EQ(log.Items.size(), 5u) << "the list holds what the file holds";
  // A later change rewrites the file from the list: the merged QSOs stay.
  Log("K3AAD 599 KEN");
  EXPECT_EQ(std::count_if(log.Items.begin(), log.Items.end(),
                          [](const tovra::logging::TLogItem& i) { return i.Id().back() == 'B'; }),
            2);
}

// The server is killed (SIGKILL) while this position logs: the loss is said once, the window connects
// again on its own once the server is back, signs in again and hands over what it logged meanwhile.
TEST_F(TeamWindowTest, ALostServerIsReachedAgainAndGetsTheQueue) {
  SignIn();
  Log("K3AAA 599 KEN");
  ASSERT_TRUE(server.Saw("RECV 1 ;LOG_QSO:"));
  auto* retry = window_->findChild<QTimer*>("tmServerReconnect");
  ASSERT_NE(retry, nullptr);
  retry->setInterval(200);
  server.Kill();
  ASSERT_TRUE(ServeUntil([&] { return !window_->IsConnectedToServer; }));
  EXPECT_EQ(window_->NetworkStatus->pnNetworkStatus->text(), "Not in Network");
  EXPECT_TRUE(retry->isActive());
  Log("K3AAB 599 KEN");  // kept for the server meanwhile
  const std::string queued = window_->Logs().MainLog.Items.back().Id();

  ASSERT_TRUE(server.Restart());
  ASSERT_TRUE(ServeUntil([&] { return window_->IsConnectedToServer; }));
  EXPECT_FALSE(retry->isActive());
  ASSERT_TRUE(server.SawLine("RECV 1 ;POSITION:A"));
  ASSERT_TRUE(server.Saw("RECV 1 ;RECON:"));
  ASSERT_TRUE(server.SawLine("RECV 1 ;END_OF_RECON_MSGS:"));
  bool forwarded = false;
  for (const std::string& e : server.Events()) forwarded |= e.find(":LOG_QSO:" + queued + " ") != std::string::npos;
  EXPECT_TRUE(forwarded) << "the QSO logged while the server was down";
  ASSERT_TRUE(ServeUntil([&] {
    std::vector<std::string> lines;
    tovra::logging::ReadLines(window_->Logs().Paths.MsgForSvrReconLog, lines);
    return std::none_of(lines.begin(), lines.end(), [](const std::string& l) { return l.find(";RECON:") != std::string::npos; });
  })) << "the queue leaves once the server confirmed it";
}

// The team's QSOs between this position's own leave no gap in its ids, and "Validate Log" lists as
// missing only what the log lacks, the ids this position gave out after the file's last one included.
TEST_F(TeamWindowTest, OwnIdsFollowEachOtherWhateverTheTeamLogs) {
  SignIn();
  Log("K3AAA 599 KEN");
  Log("K3AAB 599 KEN");
  TeamQso("1B", "K3BBA");
  TeamQso("2B", "K3BBB");
  // Signed in, the list shows the team's log, which the score counts, until the operator picks a view.
  EXPECT_TRUE(window_->ViewTeamLog1->isChecked());
  EXPECT_EQ(window_->lvMainLog->RowCount(), 4);
  // A recalculation replays the log and hands the contest its next id again.
  window_->Logs().Host.RecalculateScore();
  Log("K3AAC 599 KEN");
  const tovra::logging::TLogList& log = window_->Logs().MainLog;
  TStrings own;
  for (const tovra::logging::TLogItem& item : log.Items)
    if (item.Id().back() == 'A') own.push_back(item.Id());
  ASSERT_EQ(own.size(), 3u);
  const int first = std::stoi(own[0]);
  EXPECT_EQ(own, (TStrings{std::to_string(first) + "A", std::to_string(first + 1) + "A", std::to_string(first + 2) + "A"}));

  std::string instructions;
  auto validate = [&](const char* position) {
    QString results;
    SetShowModalHookForTests([&](TForm* form) {
      auto* dialog = dynamic_cast<TfmValidateLog*>(form);
      if (dialog == nullptr) return UnexpectedForm(form);
      instructions = dialog->moInstructions->toPlainText().toStdString();
      dialog->cbPositionID->setCurrentIndex(dialog->cbPositionID->findText(position));
      dialog->bnValidateSelected->click();
      results = dialog->moResults->toPlainText();
      return int(mrOk);
    });
    window_->LogTools->ValidateLog1->trigger();
    messages_.WatchForms();
    return results.toStdString() + "\n";
  };
  const std::string header = "Possible missing items for Position:A\nCheck the file";
  std::string shown = validate("A");
  EXPECT_EQ(shown.rfind(header, 0), 0u) << shown;
  EXPECT_EQ(shown.find("\n" + std::to_string(first + 1) + "A\n"), std::string::npos) << shown;
  EXPECT_EQ(shown.find("\n" + own[2] + "\n"), std::string::npos) << shown;

  // The file loses this position's newest QSO (a disk fault, a bad copy): the check names it.
  std::vector<std::string> lines;
  ASSERT_TRUE(tovra::logging::ReadLines(window_->Logs().MainLogFile.Path(), lines));
  const std::string newest = "QSO:" + own[2] + " ";
  lines.erase(std::remove_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(newest, 0) == 0; }),
              lines.end());
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  ASSERT_TRUE(WriteFileAtomic(window_->Logs().MainLogFile.Path(), text));
  shown = validate("A");
  EXPECT_NE(shown.find("\n" + own[2] + "\n"), std::string::npos) << shown;
  EXPECT_EQ(validate("B").find("\n1B\n"), std::string::npos);

  // Removed QSOs are not missing: this position's own removal, and one of position B's it took.
  TeamQso("3B", "K3BBC");
  int row = 0;
  while (row < window_->lvMainLog->RowCount() && window_->lvMainLog->Text(row, 0).toStdString() != own[1]) ++row;
  messages_.ExpectMessage("You are about to delete the QSO ( " + own[1] + " K3AAB) from the team log. Continue?", mrYes);
  PressDelete(row);
  ASSERT_TRUE(server.Saw("RECV 1 ;RMV_QSO:" + own[1]));
  server.Command("ALL ;RMV_QSO:2B");
  ASSERT_TRUE(ServeUntil([&] { return window_->Logs().MainLog.Items.size() == 5; }));
  shown = validate("A");
  EXPECT_EQ(shown.find("\n" + own[1] + "\n"), std::string::npos) << shown;
  shown = validate("B");
  EXPECT_EQ(shown.find("\n2B\n"), std::string::npos) << shown;
  // The dialog sends the operator to the file its results name.
  EXPECT_NE(shown.find("Check the file TovraClientLocalActivity.log on the"), std::string::npos) << shown;
  EXPECT_NE(instructions.find("use the TovraClientLocalActivity.log on each machine"), std::string::npos)
      << instructions;
}

// A radio tracked by hand tells the team the band and mode the operator chose, mode first, and
// nothing of the values it held before the choice.
TEST_F(TeamWindowTest, AHandTrackedRadioTellsTheTeamItsModeThenItsFrequency) {
  std::filesystem::copy_file(PAVIK_MODULE, Path("Devices/Pavik.so"), std::filesystem::copy_options::overwrite_existing);
  SignIn();
  ASSERT_TRUE(server.Saw("RECV 1 ;FREQ:"));
  const size_t before = server.Events().size();
  SetShowModalHookForTests([](TForm* form) {
    if (form != fmManFreqMode) return UnexpectedForm(form);
    fmManFreqMode->cbBand->setCurrentIndex(fmManFreqMode->cbBand->findText("40"));
    fmManFreqMode->cbMode->setCurrentIndex(fmManFreqMode->cbMode->findText("CW"));
    fmManFreqMode->moApply->click();
    return int(mrOk);
  });
  QAction* track = window_->findChild<QAction*>("TrackLeftRadioManually1");
  ASSERT_NE(track, nullptr);
  track->trigger();
  messages_.WatchForms();
  ASSERT_TRUE(server.Saw("RECV 1 ;FREQ:7")) << ::testing::PrintToString(server.Events()) << messages_.LastText();
  ASSERT_TRUE(ServeUntil([&] { return server.Has("RECV 1 ;MODE:CW"); })) << ::testing::PrintToString(server.Events());
  TStrings reports;
  for (size_t k = before; k < server.Events().size(); ++k) {
    const std::string& e = server.Events()[k];
    if (e.rfind("RECV 1 ;MODE:", 0) == 0 || e.rfind("RECV 1 ;FREQ:", 0) == 0) reports.push_back(e.substr(7));
  }
  ASSERT_GE(reports.size(), 2u);
  EXPECT_EQ(reports[0], ";MODE:CW") << ::testing::PrintToString(reports);
  EXPECT_EQ(reports[1].rfind(";FREQ:7", 0), 0u) << ::testing::PrintToString(reports);
  for (const std::string& r : reports)
    EXPECT_TRUE(r == ";MODE:CW" || r.rfind(";FREQ:7", 0) == 0) << ::testing::PrintToString(reports);
  track->trigger();  // back to no radio
}

TEST_F(TeamWindowTest, TheQsyRequestGoesToTheTeamMembersThroughTheServer) {
  QAction* item = window_->findChild<QAction*>("RequestQSY1");
  ASSERT_NE(item, nullptr);
  EXPECT_TRUE(window_->MenuRadio->actions().contains(item));
  EXPECT_EQ(item->text(), "Request QSY");
  SignIn();
  window_->ebLeftQSOEntry->setText("K3AAA 599 KEN");
  // The "QSY" message asks first, in CW, on the logging radio's keyer (here the radio's own).
  ASSERT_TRUE(window_->Messages);
  window_->Messages->Panel.Messages.push_back({"QSY", "", "PSE QSY"});
  core_->UseLeftRadioKeyer = true;
  TStrings asked;
  core_->KeyerHooks.SendMorseMessage = [&](int side, const std::string& text) {
    asked.push_back(std::to_string(side) + " " + text);
  };

  int shown = 0;
  SetShowModalHookForTests([&](TForm* form) {
    if (form != fmQSYRequest) return UnexpectedForm(form);
    ++shown;
    TfmQSYRequest& d = *fmQSYRequest;
    EXPECT_EQ(d.windowTitle(), "QSY Request");
    EXPECT_EQ(d.rgQsyUsing->title(), "  QSY Using  ");
    EXPECT_EQ(d.bnSendFrequency->text(), "Send Frequency");
    EXPECT_EQ(d.bnSendExchange->text(), "Send Exchange");
    EXPECT_EQ(d.bnClose->text(), "Close");
    EXPECT_FALSE(d.rbLeftRadio->isEnabled()) << "no radio is connected";
    EXPECT_FALSE(d.rbRightRadio->isEnabled());
    EXPECT_TRUE(d.rbTeamMember->isEnabled());
    EXPECT_TRUE(d.rbTeamMember->isChecked());
    EXPECT_GT(d.BandRowCount(), 0);

    messages_.ExpectMessage("Please choose the band of the QSY");
    d.bnSendFrequency->click();
    EXPECT_EQ(messages_.LastText(), "Please choose the band of the QSY");
    d.BandRows[1]->findChild<QPushButton*>()->click();
    EXPECT_EQ(d.ChosenRow(), 1);
    messages_.ExpectMessage("Please enter the frequency for " + d.BandRowLabel(1));
    d.bnSendFrequency->click();
    EXPECT_EQ(messages_.LastText(), "Please enter the frequency for " + d.BandRowLabel(1));
    d.BandRows[1]->findChild<QLineEdit*>()->setText("3545");
    d.bnSendFrequency->click();
    EXPECT_TRUE(server.SawLine("RECV 1 ;SENDNOTE:TOALL,K1AA,QSY K3AAA " + d.BandRowLabel(1) + " 3545"));
    d.bnSendExchange->click();
    EXPECT_TRUE(server.SawLine("RECV 1 ;SENDNOTE:TOALL,K1AA,QSY EXCH K3AAA 599 KEN"));
    d.grab().save(TOVRA_TEST_OUTPUT_DIR "/TfmQSYRequest.png");

    // On a connected radio the frequency and the station's own exchange go out as CW on its keyer.
    TStrings keyed;
    d.SendOnRadio = [&](int side, const std::string& text) { keyed.push_back(std::to_string(side) + " " + text); };
    d.rbRightRadio->setEnabled(true);
    d.rbRightRadio->setChecked(true);
    d.bnSendFrequency->click();
    d.bnSendExchange->click();
    // The exchange is the template's, as the keyer sends it to the station in the entry line.
    EXPECT_EQ(keyed, (TStrings{"2 QSY 3545", "2 K3AAA 5NN NY"}));
    d.bnClose->click();
    return static_cast<int>(mrNone);
  });
  item->trigger();
  EXPECT_EQ(asked, TStrings{"1 PSE QSY?"});
  core_->KeyerHooks.SendMorseMessage = nullptr;
  core_->UseLeftRadioKeyer = false;
  EXPECT_EQ(shown, 1);
  EXPECT_FALSE(fmQSYRequest->isVisible());
}

}  // namespace
