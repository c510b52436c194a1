// The main window's network parts against the team server: the access dialog (with its picture), the
// status panels, a team QSO in the team view, band operators, a note, the alive time-out, the
// reconciliation request and the disconnect request of the close query.
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QTreeWidget>

#include "client/core/Standingforms.h"
#include "client/core/tests/mainwindow_fixture.h"
#include "client/logging/Teamnetwork.h"
#include "client/logging/LogListView.h"
#include "client/logging/Logrevisions.h"
#include "client/logging/LogServices.h"
#include "client/logging/tests/network/NetworkTestSupport.h"
#include "client/logging/Networkmenu.h"
#include "client/logging/Networkstatus.h"
#include "client/contesthost/Contestlib.h"
#include "platform/ui/Look.h"

namespace {

using network_test::TServerProcess;

const testing::Environment* const g_environment = testing::AddGlobalTestEnvironment(new TQtEnvironment);

class NetworkWindowTest : public CoreInstallationTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(CoreInstallationTest::SetUp());
    ASSERT_TRUE(server.Start({"--contest", "VINDLE-QSO-PARTY", "--positions", "A,B", "--timeout", "30"}));
    core_->SetContestName("VINDLE-QSO-PARTY");
    core_->SetServerAddress("127.0.0.1");
    core_->Network.NetworkPort = server.Port();
    window = std::make_unique<TfmTovraClientMain>();
    SetMainWindow(window.get());
    fmNetwork = new TfmNetwork();
    fmReqLoadReconMsgs = new TfmReqLoadReconMsgs();
    fmSendNote = new TfmSendNote();
  }
  void TearDown() override {
    SetShowModalHookForTests({});
    delete fmSendNote;
    fmSendNote = nullptr;
    delete fmReqLoadReconMsgs;
    fmReqLoadReconMsgs = nullptr;
    delete fmNetwork;
    fmNetwork = nullptr;
    window.reset();
    SetMainWindow(nullptr);
    ResetClock();
    CoreInstallationTest::TearDown();
  }
  // Steps 1 and 2 in the dialog, as the operator clicks them; the picture of the signed-in dialog.
  void SignInThroughTheDialog() {
    SetShowModalHookForTests([&](TForm* form) {
      if (form != fmNetwork) return UnexpectedForm(form);
      fmNetwork->bnConnect->click();
      EXPECT_TRUE(ServeUntil([] { return fmNetwork->pnStatus->text() == "Connected"; }));
      EXPECT_TRUE(ServeUntil([&] { return core_->Network.OperatingPositions.Count() == 2 && core_->Network.Operators.Count() == 3; }));
      fmNetwork->bnContinue->click();
      fmNetwork->cbOpPos->setCurrentIndex(fmNetwork->cbOpPos->findText("A"));
      fmNetwork->cbOpCall->setCurrentIndex(fmNetwork->cbOpCall->findText("K1AA"));
      EXPECT_TRUE(server.SawLine("RECV 1 ;CALL:K1AA"));
      EXPECT_TRUE(ServeUntil([] {
        return fmNetwork->pnOpPosStatus->text() == "Free" && fmNetwork->pnOpCallStatus->text() == "Free";
      }));
      fmNetwork->grab().save(TOVRA_TEST_OUTPUT_DIR "/network_access.png");

      // While the identifier is taken the dialog stays open.
      server.Command("TO 1 ;CALL_BUSY:");
      EXPECT_TRUE(ServeUntil([] { return fmNetwork->pnOpCallStatus->text() == "In Use"; }));
      messages_.ExpectMessage("Please resolve the In Use parameters");
      fmNetwork->bnCancel->click();
      EXPECT_EQ(messages_.LastText(), "Please resolve the In Use parameters");
      EXPECT_TRUE(fmNetwork->isVisible());
      server.Command("TO 1 ;CALL_FREE:");
      EXPECT_TRUE(ServeUntil([] { return fmNetwork->pnOpCallStatus->text() == "Free"; }));
      fmNetwork->bnCancel->click();
      return int(mrNone);
    });
    window->NetworkServer1Click();
    SetShowModalHookForTests({});
  }

  TServerProcess server;
  std::unique_ptr<TfmTovraClientMain> window;
};

// A position that runs another contest than the team's server is not signed in: its position shows in
// use, the server's reason stands in the notes, and the dialog stays open until the operator disconnects.
TEST_F(NetworkWindowTest, APositionOfAnotherContestIsRefusedWithTheServersReason) {
  core_->SetContestName("Delaware QSO Party");
  SetShowModalHookForTests([&](TForm* form) {
    if (form != fmNetwork) return UnexpectedForm(form);
    fmNetwork->bnConnect->click();
    EXPECT_TRUE(ServeUntil([&] { return core_->Network.OperatingPositions.Count() == 2; }));
    fmNetwork->bnContinue->click();
    fmNetwork->cbOpPos->setCurrentIndex(fmNetwork->cbOpPos->findText("A"));
    fmNetwork->cbOpCall->setCurrentIndex(fmNetwork->cbOpCall->findText("K1AA"));
    EXPECT_TRUE(ServeUntil([] { return fmNetwork->pnOpPosStatus->text() == "In Use"; }));
    EXPECT_TRUE(ServeUntil([&] {
      return window->moNotes->toPlainText().contains("<SERVER>Position A refused: the team runs VINDLE-QSO-PARTY");
    })) << window->moNotes->toPlainText().toStdString();
    messages_.ExpectMessage("Please resolve the In Use parameters");
    fmNetwork->bnCancel->click();
    EXPECT_EQ(messages_.LastText(), "Please resolve the In Use parameters");
    fmNetwork->bnDisconnect->click();
    return int(mrNone);
  });
  window->NetworkServer1Click();
  SetShowModalHookForTests({});
  EXPECT_FALSE(window->IsConnectedToServer);
  EXPECT_TRUE(server.Saw("REFUSED 1 position A"));
  EXPECT_FALSE(server.Has("RECV 1 ;LAST_QSOID:"));
}

TEST_F(NetworkWindowTest, SignInShowsTheTeamOnTheMainWindow) {
  SignInThroughTheDialog();
  ASSERT_TRUE(window->IsConnectedToServer);
  EXPECT_TRUE(core_->Network.IsNetworked);
  EXPECT_EQ(core_->Network.OperatorId, "K1AA");
  EXPECT_EQ(window->NetworkStatus->pnNetworkStatus->text(), "In Network");
  EXPECT_EQ(window->NetworkStatus->pnPosStatus->text(), "Position(A) Ok");
  EXPECT_EQ(window->NetworkStatus->pnOpIDStatus->text(), "Op ID(K1AA) Ok");
  EXPECT_EQ(window->NetworkStatus->pnContestMatch->text(), "Contest Match");
  EXPECT_TRUE(window->NetworkMenu->ModifyPosition1->isEnabled());
  EXPECT_FALSE(window->sgBandOps->isHidden());
  EXPECT_TRUE(server.Saw("RECV 1 ;FREQ:"));
  EXPECT_NE(Read("TovraNetwork.rst").find("OPERATOR_ID=K1AA"), std::string::npos);

  // A QSO of position B: scored, in the log file, and shown in the team view, which a position signed
  // in to the team shows until the operator picks the local one.
  server.Command("ALL ;LOG_QSO:1B Left 14025 CW 2026-12-16 0500 W1AW 599 ALB K1ABC 599 SMI");
  ASSERT_TRUE(ServeUntil([&] { return window->Logs().MainLog.Items.size() == 1; }));
  EXPECT_TRUE(window->ViewTeamLog1->isChecked());
  EXPECT_EQ(window->lvMainLog->RowCount(), 1);
  window->ViewLocalLog1->trigger();
  EXPECT_EQ(window->lvMainLog->RowCount(), 0);
  window->ViewTeamLog1->trigger();
  EXPECT_TRUE(window->ViewTeamLog1->isChecked());
  EXPECT_FALSE(window->ViewLocalLog1->isChecked());
  ASSERT_EQ(window->lvMainLog->RowCount(), 1);
  EXPECT_EQ(window->lvMainLog->Text(0, 0), "1B");
  // While connected, another position's QSO is revised only there.
  messages_.ExpectMessage("You can only revise this entry ( 1B) at its position of origin");
  window->LogRevisions->ReviseLogEntry(0);
  EXPECT_EQ(messages_.LastText(), "You can only revise this entry ( 1B) at its position of origin");
  // The team's rates as the server counts them.
  server.Command("ALL ;RATES:120,60,90");
  ASSERT_TRUE(ServeUntil([&] {
    const QTableWidgetItem* rate = window->sgTeamRate->item(1, 3);
    return rate != nullptr && rate->text() == "90";
  }));

  // Band operators: the own row is found by the operator identifier.
  server.Command("ALL ;UPDATE_BANDOPS:20,K1AA,14025000;UPDATE_BANDOPS:40,K2BB,7040000;CLEAR_BANDOPS:40");
  ASSERT_TRUE(ServeUntil([&] { return window->NetworkStatus->OwnBandOpsRow == 4; }));
  EXPECT_EQ(window->sgBandOps->item(4, 2)->text(), "14.025.000");
  ASSERT_TRUE(ServeUntil([&] { return window->sgBandOps->item(3, 1)->text().isEmpty(); }));

  // A double click on an operator's row addresses a note to that operator; the header row and empty
  // cells open nothing.
  std::vector<std::string> shown;
  SetShowModalHookForTests([&](TForm* form) {
    shown.push_back(form->windowTitle().toStdString());
    if (form == fmSendNote) {
      EXPECT_EQ(fmSendNote->rbSendToOne->text(), "Send To: K1AA");
      EXPECT_TRUE(fmSendNote->rbSendToOne->isChecked());
      fmSendNote->ebNote->setText("QSY 20;CLR_LOGS:x");
      fmSendNote->bnSend->click();
    }
    return int(mrNone);
  });
  for (const auto& [row, col] : {std::pair{0, 1}, std::pair{2, 2}, std::pair{4, 1}}) {
    window->NetworkStatus->sgBandOpsSelectCell(row, col);
    window->NetworkStatus->sgBandOpsDblClick();
  }
  EXPECT_EQ(shown, std::vector<std::string>{"Send note to other operators from: K1AA"});
  EXPECT_TRUE(server.SawLine("RECV 1 ;SENDNOTE:K1AA,K1AA,QSY 20 CLR_LOGS:x"));
  SetShowModalHookForTests({});

  // A note: both memos show it unread; Reply addresses its sender.
  std::string replyTo = "-";
  window->OpenNoteDialog = [&](const std::string& target) { replyTo = target; };
  server.Command("ALL ;SENDNOTE:TOALL,K2BB,QRV on 40");
  ASSERT_TRUE(ServeUntil([&] { return window->moNotesRight->toPlainText().contains("<K2BB>QRV on 40"); }));
  EXPECT_TRUE(Look(window->moNotes).contains("yellow"));
  window->bnReplyNote->click();
  EXPECT_EQ(replyTo, "K2BB");
  EXPECT_FALSE(Look(window->moNotes).contains("yellow"));

  window->pcStatusMap->setCurrentWidget(window->tsGenStatus);
  window->pcStatusMap->grab().save(TOVRA_TEST_OUTPUT_DIR "/network_status.png");
}

TEST_F(NetworkWindowTest, ModifyPositionWithOnePositionFixesIt) {
  SignInThroughTheDialog();
  ASSERT_TRUE(window->IsConnectedToServer);
  core_->Network.OperatingPositions.Clear();
  core_->Network.OperatingPositions.Add("B");
  SetShowModalHookForTests([&](TForm* form) {
    EXPECT_EQ(form, fmNetwork);
    EXPECT_FALSE(fmNetwork->pnFixed->isHidden());
    EXPECT_TRUE(fmNetwork->bnContinue->isHidden());
    EXPECT_FALSE(fmNetwork->bnConnect->isEnabled());
    EXPECT_EQ(fmNetwork->cbOpPos->currentText(), "B");
    EXPECT_TRUE(server.SawLine("RECV 1 ;POSITION:B"));
    EXPECT_TRUE(ServeUntil([] { return fmNetwork->pnOpPosStatus->text() == "Free"; }));
    fmNetwork->bnCancel->click();
    return int(mrNone);
  });
  window->TeamNetwork->ModifyPosition1Click();
  EXPECT_EQ(core_->Network.OperatorPosition, "B");
  EXPECT_NE(window->windowTitle().toStdString().find("B"), std::string::npos);
}

TEST_F(NetworkWindowTest, ASilentServerIsReportedAtEveryCheck) {
  SignInThroughTheDialog();
  ASSERT_TRUE(window->IsConnectedToServer);
  // The server's time-out (30 s) sets the check's interval; its alive call starts the check.
  ASSERT_TRUE(ServeUntil([&] { return window->tmServerCheck->interval() == 35000 && window->tmServerCheck->isActive(); }));
  window->TeamNetwork->tmServerCheckTimer();
  EXPECT_EQ(window->NetworkStatus->pnNetworkStatus->text(), "In Network");
  const TDateTime later = NowUtc() + 40 * OneSecond;
  SetTestClock([later] { return later; }, LocalMinusUtcMinutes());
  messages_.ForgetSeen();
  messages_.ExpectMessage("Network timeout: Check server");
  window->TeamNetwork->tmServerCheckTimer();
  EXPECT_EQ(window->NetworkStatus->pnNetworkStatus->text(), "Check Server");
  EXPECT_EQ(messages_.LastText(), "Network timeout: Check server");

  // A server that sets an absurd time-out gets the longest sane one: its silence is still noticed.
  server.Command("TO 1 ;NET_TIMEOUT:999999;SRVR_ALIVE:");
  ASSERT_TRUE(ServeUntil([&] { return window->tmServerCheck->interval() == 3605000 && window->tmServerCheck->isActive(); }));
}

TEST_F(NetworkWindowTest, ReconciliationRequestAndTheCloseQuerysDisconnectRequest) {
  SignInThroughTheDialog();
  ASSERT_TRUE(window->IsConnectedToServer);
  server.Command("ALL ;LOAD_RECON_MSGS:");
  ASSERT_TRUE(ServeUntil([] { return fmReqLoadReconMsgs->isVisible(); }));
  fmReqLoadReconMsgs->bnProcessNow->click();
  EXPECT_FALSE(fmReqLoadReconMsgs->pnProcessing->isHidden());
  ASSERT_TRUE(server.Saw("RECV 1 ;RELEASE_BUSY_RECON:"));
  ASSERT_TRUE(ServeUntil([] { return !fmReqLoadReconMsgs->isVisible(); }));

  std::vector<int> pauses;
  window->PauseMainThread = [&](int ms) { pauses.push_back(ms); };
  EXPECT_TRUE(window->FormCloseQuery());
  EXPECT_EQ(pauses, std::vector<int>{2000});
  EXPECT_TRUE(server.Saw("RECV 1 ;REQ_DISCONNECT:"));
  ASSERT_TRUE(server.Saw("LEFT 1"));
  ASSERT_TRUE(ServeUntil([&] { return !window->IsConnectedToServer; }));
  EXPECT_EQ(window->NetworkStatus->pnNetworkStatus->text(), "Not in Network");
  EXPECT_TRUE(window->sgBandOps->isHidden());
}

// Closing while signed in: the close query waits for the server's goodbye with the window's loop
// running, not asleep: an event posted before the query is served while the query waits.
TEST_F(NetworkWindowTest, TheCloseQueryWaitsForTheServersGoodbyeWithTheLoopRunning) {
  SignInThroughTheDialog();
  ASSERT_TRUE(window->IsConnectedToServer);
  ASSERT_FALSE(window->PauseMainThread);
  bool querying = false, servedDuringQuery = false;
  QTimer::singleShot(0, [&] { servedDuringQuery = querying; });
  querying = true;
  EXPECT_TRUE(window->FormCloseQuery());
  querying = false;
  EXPECT_FALSE(window->IsConnectedToServer) << "the query waited for the server to close";
  EXPECT_TRUE(server.Saw("RECV 1 ;REQ_DISCONNECT:"));
  EXPECT_TRUE(servedDuringQuery) << "the window's loop stood still while the query waited";
}

}  // namespace
