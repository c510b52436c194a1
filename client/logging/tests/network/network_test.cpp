// Two clients and the team server on loopback: sign-in, team QSOs, split reads, a hostile note,
// the offline queue with its reconciliation, a busy merge and the clear-logs archive.
#include <algorithm>
#include <csignal>

#include "client/logging/LogText.h"
#include "client/logging/Netrecon.h"
#include "client/logging/tests/network/NetworkTestSupport.h"

namespace network_test {
namespace {

const testing::Environment* const g_environment = testing::AddGlobalTestEnvironment(new TQtEnvironment);

const char kQso1A[] = ";LOG_QSO:1A Left 14025 CW 2026-12-16 0500 W1AW 599 ALB K1ABC 599 SMI";
const char kQso1B[] = ";LOG_QSO:1B Right 7040 CW 2026-12-16 0510 W1AW 599 ALB K2XY 599 BIR";
const char kQso1C[] = ";LOG_QSO:1C Right 3540 CW 2026-12-16 0520 W1AW 599 ALB K3ZZ 599 DOR";

class TwoClientsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(server.Start({"--contest", "VINDLE-QSO-PARTY", "--positions", "A,B,C", "--timeout", "30"}));
    ASSERT_TRUE(a.ConnectTo(server.Port()));
    ASSERT_TRUE(server.Saw("RECV 1 ;CLIENT:VINDLE-QSO-PARTY"));
    ASSERT_TRUE(b.ConnectTo(server.Port()));
    ASSERT_TRUE(server.Saw("RECV 2 ;CLIENT:"));
    ASSERT_TRUE(ServeUntil([&] { return !a.positions.empty() && !b.positions.empty(); }));
    // The server relays only what signed-in positions send.
    SignIn(a, 1, "A", "K1AA");
    SignIn(b, 2, "B", "K2BB");
    // Signing in forwards each queue on the server's request; the answers are in before a test starts.
    ASSERT_TRUE(server.SawLine("RECV 1 ;END_OF_RECON_MSGS:"));
    ASSERT_TRUE(server.SawLine("RECV 2 ;END_OF_RECON_MSGS:"));
    Sync(a, 1);
    Sync(b, 2);
  }
  // Records are handled in order: once a marker sent after them is in, so is everything before it.
  void Sync(TTestClient& c, int number) {
    const int before = c.markers;
    server.Command("TO " + std::to_string(number) + " ;SPOTS_DISABLED:;");
    ASSERT_TRUE(ServeUntil([&] { return c.markers > before; }));
  }
  // A connection of the client, the server's number-th, signed in.
  void ConnectAndSignIn(TTestClient& c, int number, const std::string& position, const std::string& id) {
    ASSERT_TRUE(c.ConnectTo(server.Port()));
    ASSERT_TRUE(server.Saw("RECV " + std::to_string(number) + " ;CLIENT:"));
    SignIn(c, number, position, id);
  }
  void SignIn(TTestClient& c, int number, const std::string& position, const std::string& id) {
    c.selectedPosition = position;
    c.selectedOperator = id;
    c.client->SendPosition(position);
    c.client->SendCall(id);
    ASSERT_TRUE(server.SawLine("RECV " + std::to_string(number) + " ;CALL:" + id));
  }

  TServerProcess server;
  TTestClient a{TempFolder("a"), "A"}, b{TempFolder("b"), "B"};
  TBoxWatcher messages{TBoxWatcher::kReadAfterwards};
};

TEST_F(TwoClientsTest, SignInFindsPositionsAndIdsFreeOrTaken) {
  EXPECT_EQ(a.positions, (std::vector<std::string>{"A", "B", "C"}));
  EXPECT_TRUE(a.client->ContestMatches);
  ASSERT_TRUE(ServeUntil([&] { return a.client->PositionFree && a.client->OperatorIdFree; }));

  // The second position asks for what the first holds, then for what nobody holds.
  SignIn(b, 2, "A", "K1AA");
  ASSERT_TRUE(ServeUntil([&] { return !b.client->PositionFree && !b.client->OperatorIdFree; }));
  SignIn(b, 2, "B", "K1A");
  ASSERT_TRUE(ServeUntil([&] { return b.client->PositionFree && b.client->OperatorIdFree; }));
  // "K1A" is not in use because "K1AA" is: the in-use lists compare whole values.
  EXPECT_EQ(b.client->OperatorIdsInUse, ":K1AA");
  EXPECT_TRUE(b.client->OperatorIdFree);

  // A server that asks again while the position is free gets no answer.
  server.Command("TO 2 ;SUBMIT_POSITION:;SUBMIT_CALL:;CALL_BUSY:");
  ASSERT_TRUE(ServeUntil([&] { return !b.client->OperatorIdFree; }));
  auto positionsSent = [&] {
    const std::vector<std::string>& events = server.Events();
    return std::count(events.begin(), events.end(), std::string("RECV 2 ;POSITION:B"));
  };
  const auto before = positionsSent();
  server.Command("TO 2 ;SUBMIT_POSITION:;SUBMIT_CALL:");
  ASSERT_TRUE(server.Saw("RECV 2 ;CALL:K1A"));
  EXPECT_EQ(positionsSent(), before);
  // Told to end with both positions signed in, the server ends cleanly.
  EXPECT_TRUE(server.Quit());
}

TEST_F(TwoClientsTest, ATeamQsoIsScoredOnTheOtherPositionAndTheOwnEchoIgnored) {
  a.client->SendToServer(kQso1A);
  ASSERT_TRUE(ServeUntil([&] { return !b.list.Items.empty(); }));
  EXPECT_EQ(b.host.CallsNamed("REPLAY"), std::vector<std::string>{std::string(kQso1A).substr(5)});
  EXPECT_EQ(b.Ids(), std::vector<std::string>{"1A"});
  EXPECT_EQ(logging_test::Lines(b.paths.LogViewFile).back(), std::string(kQso1A).substr(5));
  // The echo came back to A as well and changed nothing there.
  ASSERT_TRUE(server.Saw("RECV 1 ;LOG_QSO:1A"));
  Sync(a, 1);
  EXPECT_TRUE(a.host.CallsNamed("REPLAY").empty());
  EXPECT_TRUE(a.list.Items.empty());

  // A revision from A reaches B's list and file; one for an unknown id changes nothing.
  a.client->SendToServer("REV_QSO:1A Left 14030 CW 2026-12-16 0500 W1AW 599 ALB K1ABC 599 SMI ");
  a.client->SendToServer("REV_QSO:77A Left 1 CW");
  ASSERT_TRUE(ServeUntil([&] { return b.list.Items[0].SubItems[1] == "14030"; }));
  EXPECT_EQ(b.list.Items.size(), 1u);
  a.client->SendToServer("RMV_QSO:1A Left 14030");
  ASSERT_TRUE(ServeUntil([&] { return b.list.Items.empty(); }));
}

// A team QSO whose call this log can not hold (its resume would take the QSO out again) stays out of
// the list, the file and the score. The team server refuses such a QSO; this one comes as from a
// server that relays it.
TEST_F(TwoClientsTest, ATeamQsoWithACallTheLogCanNotHoldStaysOut) {
  b.list.SetCaptions({"ID", "Radio", "KHz", "Mode", "Date", "UTC", "SentCall", "SentRST", "SentQTH", "RcvdCall",
                      "RcvdRST", "RcvdQTH"});
  server.Command("TO 2 ;LOG_QSO:2A Left 14025 CW 2026-12-16 0501 W1AW 599 ALB K1\"Q\" 599 SMI;");
  a.client->SendToServer(kQso1A);
  ASSERT_TRUE(ServeUntil([&] { return !b.list.Items.empty(); }));
  Sync(b, 2);
  EXPECT_EQ(b.Ids(), std::vector<std::string>{"1A"});
  EXPECT_EQ(b.host.CallsNamed("REPLAY"), std::vector<std::string>{std::string(kQso1A).substr(5)});
  EXPECT_EQ(logging_test::Lines(b.paths.LogViewFile).back(), std::string(kQso1A).substr(5));
  EXPECT_EQ(logging_test::Lines(b.paths.LogViewFile).size(), 2u);
  EXPECT_NE(std::find(b.host.Activity.begin(), b.host.Activity.end(),
                      "TEAM QSO WITH A CALL THE LOG CAN NOT HOLD DROPPED: QSO:2A Left 14025 CW 2026-12-16 0501 W1AW "
                      "599 ALB K1\"Q\" 599 SMI"),
            b.host.Activity.end());
}

TEST_F(TwoClientsTest, ARecordCutAcrossReadsIsActedOnOnceWhole) {
  // The server writes the record in two parts with a pause between them.
  server.Command(std::string("SPLIT 2 20 ") + kQso1A + ";SRVR_ALIVE:");
  ASSERT_TRUE(ServeUntil([&] { return !b.list.Items.empty(); }));
  Sync(b, 2);
  EXPECT_EQ(b.host.CallsNamed("REPLAY"), std::vector<std::string>{std::string(kQso1A).substr(5)});
  // Two records in one read are both handled, in order; the last one once the server is quiet.
  server.Command(std::string("TO 2 ") + kQso1C + ";UPDATE_BANDOPS:20,K1AA,14025000");
  std::vector<std::string> bandOps;
  b.client->Events.UpdateBandOps = [&](const std::string& r) { bandOps.push_back(r); };
  ASSERT_TRUE(ServeUntil([&] { return !bandOps.empty(); }));
  EXPECT_EQ(b.Ids(), (std::vector<std::string>{"1A", "1C"}));
}

// A server that sends a runaway QSO record (here 70,000 characters) costs that record only: it is
// refused with an activity line, and the next record is logged as usual.
TEST_F(TwoClientsTest, AnOversizeRecordFromTheServerIsRefusedAndTheNextOneTaken) {
  const std::string huge = std::string(kQso1B) + " " + std::string(70000, 'X');
  server.Command("TO 2 " + huge + kQso1C);
  ASSERT_TRUE(ServeUntil([&] { return !b.list.Items.empty(); }));
  Sync(b, 2);
  EXPECT_EQ(b.Ids(), std::vector<std::string>{"1C"});
  EXPECT_EQ(logging_test::Lines(b.paths.LogViewFile).back(), std::string(kQso1C).substr(5));
  const auto refused = std::count_if(b.host.Activity.begin(), b.host.Activity.end(), [](const std::string& line) {
    return line.rfind("SERVER RECORD LONGER THAN 65536 CHARACTERS REFUSED", 0) == 0;
  });
  EXPECT_EQ(refused, 1);

  // Within the record bound but far longer than any log line: refused before it reaches the log.
  server.Command("TO 2 " + std::string(kQso1A) + " " + std::string(MaxLogLineLength, 'Y') + ";SRVR_ALIVE:");
  Sync(b, 2);
  EXPECT_EQ(b.Ids(), std::vector<std::string>{"1C"});
  EXPECT_NE(std::find_if(b.host.Activity.begin(), b.host.Activity.end(),
                         [](const std::string& line) { return line.rfind("TEAM QSO LINE TOO LONG REFUSED", 0) == 0; }),
            b.host.Activity.end());
}

TEST_F(TwoClientsTest, AHostileNoteReachesTheOthersAsTextOnly) {
  a.client->SendDirect(SendNoteRecord("", "K1AA", "hello;CLR_LOGS:gone\r\n;LOG_QSO:9Z x"));
  ASSERT_TRUE(ServeUntil([&] { return !b.notes.empty(); }));
  Sync(b, 2);
  ASSERT_EQ(b.notes.size(), 1u);
  EXPECT_EQ(b.notes[0].find(';'), std::string::npos);
  EXPECT_EQ(b.logsCleared, 0);
  EXPECT_TRUE(b.list.Items.empty());
  EXPECT_FALSE(std::filesystem::exists(b.home + "/SavedLogs"));
}

TEST_F(TwoClientsTest, OfflineQueueIsReconciledAndMergedAtTheOtherPosition) {
  // B loses the server and keeps logging: its QSO waits in the queue file.
  b.client->Disconnect();
  b.client->SendToServer(kQso1B);
  const std::vector<std::string> queued = ReconQueueRecords(b.paths.MsgForSvrReconLog);
  ASSERT_EQ(queued.size(), 1u);
  EXPECT_NE(queued[0].find(":LOG_QSO:1B Right"), std::string::npos);

  // Back online, B forwards the queue on request; the server confirms and the queue is emptied.
  ASSERT_NO_FATAL_FAILURE(ConnectAndSignIn(b, 3, "B", "K2BB"));
  server.Command("TO 3 ;SEND_RECON_MSGS:");
  ASSERT_TRUE(server.Saw("RECV 3 ;END_OF_RECON_MSGS:"));
  EXPECT_TRUE(server.Has("RECV 3 ;RECON:"));
  ASSERT_TRUE(ServeUntil([&] { return ReconQueueRecords(b.paths.MsgForSvrReconLog).empty(); }));
  EXPECT_TRUE(std::filesystem::exists(b.paths.MsgForSvrReconLog));

  // A, signed in all along, takes B's QSO as it takes any team QSO: at once, not asked to merge it.
  ASSERT_TRUE(ServeUntil([&] { return a.Ids() == std::vector<std::string>{"1B"}; }));
  Sync(a, 1);
  EXPECT_EQ(a.reconRequests, 0);

  // A server that hands A what it missed as reconciliation records asks it to process them, and A
  // merges them while the server holds the team. A removed its QSO 2A and took B's removal of 3B
  // before: the revision log the merge starts anew still says so.
  ASSERT_TRUE(tovra::logging::AppendLineDurable(a.paths.RevisionLog, "RMV_QSO:2A Left 14025 CW "));
  ASSERT_TRUE(tovra::logging::AppendLineDurable(a.paths.RevisionLog, "RMV_QSO:3B Left 14025 CW "));
  a.client->SendToServer(kQso1A);  // A's own QSO, already in its file
  a.list.Items.push_back({"1A", {}});
  ASSERT_TRUE(tovra::logging::AppendLineDurable(a.paths.LogViewFile, std::string(kQso1A).substr(5)));
  server.Command("TO 1 ;SAVE_RECON_MSG:127.0.0.1-3:12/16/2026 052000:" + std::string(kQso1C).substr(1) +
                 ";LOAD_RECON_MSGS:");
  ASSERT_TRUE(ServeUntil([&] { return a.reconRequests == 1; }));
  a.client->RequestBusyReconciliation();
  ASSERT_TRUE(server.Saw("RECV 1 ;RELEASE_BUSY_RECON:"));
  EXPECT_EQ(a.reconClosed, 1);
  EXPECT_EQ(a.Ids(), (std::vector<std::string>{"1B", "1A", "1C"}));  // the list is the merged file
  EXPECT_EQ(logging_test::Lines(a.paths.LogViewFile).size(), 4u);
  EXPECT_TRUE(logging_test::Lines(a.paths.ReconMsgFromSvrLog).empty());
  const auto saved = logging_test::FilesIn(a.home + "/SavedLogs");
  ASSERT_EQ(saved.size(), 1u);
  EXPECT_NE(logging_test::FilesIn(a.home + "/SavedLogs/" + saved[0])[0].find("Pre-merge"), std::string::npos);
  // Removed ids stay spent and are not missing: the removals, A's own and the team's, outlive the merge.
  const std::vector<std::string> revisions = logging_test::Lines(a.paths.RevisionLog);
  ASSERT_EQ(revisions.size(), 3u);
  EXPECT_NE(revisions[0].find("log revision file created"), std::string::npos);
  EXPECT_EQ(revisions[1], "RMV_QSO:2A Left 14025 CW ");
  EXPECT_EQ(revisions[2], "RMV_QSO:3B Left 14025 CW ");
}

TEST_F(TwoClientsTest, TheQueueLeavesOnlyWhatTheServerConfirmedAndALostConfirmationRetries) {
  b.client->Disconnect();
  b.client->SendToServer(kQso1B);
  const std::string& queue = b.paths.MsgForSvrReconLog;
  ASSERT_EQ(ReconQueueRecords(queue).size(), 1u);
  ASSERT_TRUE(b.ConnectTo(server.Port()));
  ASSERT_TRUE(server.Saw("RECV 3 ;CLIENT:"));
  auto forwardings = [&] {
    const std::vector<std::string>& events = server.Events();
    return std::count(events.begin(), events.end(), std::string("RECV 3 ;END_OF_RECON_MSGS:"));
  };

  // A confirmation of nothing forwarded empties nothing.
  server.Command("TO 3 ;ACK_RECON_MSGS:");
  Sync(b, 3);
  EXPECT_EQ(ReconQueueRecords(queue).size(), 1u);

  // Signed in again, the server asks for the queue; a record joins the queue before the confirmation:
  // only the forwarded one leaves.
  server.Command("DROP_ACK");
  SignIn(b, 3, "B", "K2BB");
  ASSERT_TRUE(ServeUntil([&] { return forwardings() == 1; }));
  const std::string later = ";RECON:12/16/2026 052500:LOG_QSO:2B Right 7040 CW 2026-12-16 0525 W1AW 599 ALB K2XZ 599 BIR";
  ASSERT_TRUE(tovra::logging::AppendLineDurable(queue, later));
  server.Command("TO 3 ;ACK_RECON_MSGS:");
  ASSERT_TRUE(ServeUntil([&] { return !b.client->IsAwaitingReconAck(); }));
  EXPECT_EQ(ReconQueueRecords(queue), std::vector<std::string>{later});

  // The confirmation is lost: the queue goes again until the server confirms it.
  b.client->SetReconAckWaitForTests(200);
  server.Command("DROP_ACK");
  server.Command("TO 3 ;SEND_RECON_MSGS:");
  ASSERT_TRUE(ServeUntil([&] { return forwardings() == 3; }));
  ASSERT_TRUE(ServeUntil([&] { return !b.client->IsAwaitingReconAck(); }));
  EXPECT_TRUE(ReconQueueRecords(queue).empty());
  EXPECT_TRUE(std::filesystem::exists(queue));
  // A takes what B forwarded as team QSOs, once each, without being asked to merge them.
  ASSERT_TRUE(ServeUntil([&] { return a.Ids() == std::vector<std::string>{"1B", "2B"}; }));
  Sync(a, 1);
  EXPECT_EQ(a.Ids(), (std::vector<std::string>{"1B", "2B"}));
  EXPECT_EQ(a.reconRequests, 0);
}

// The server is killed (SIGKILL) while A logs: what it confirmed stays in its team log, A's QSO of the
// outage comes with A's queue after the restart, and B, which was down meanwhile, gets every QSO it
// missed, once.
TEST_F(TwoClientsTest, TheTeamLogSurvivesAKilledServerAndCatchesAPositionUp) {
  a.client->SendToServer(kQso1A);
  a.client->SendToServer(";LOG_QSO:2A Left 14026 CW 2026-12-16 0501 W1AW 599 ALB K1ABD 599 SMI");
  ASSERT_TRUE(ServeUntil([&] { return b.list.Items.size() == 2; }));
  Sync(a, 1);  // A has its echoes: its queue holds nothing of them
  server.Kill();
  ASSERT_TRUE(ServeUntil([&] { return !a.client->IsConnected() && !b.client->IsConnected(); }));
  a.client->SendToServer(";LOG_QSO:3A Left 14027 CW 2026-12-16 0502 W1AW 599 ALB K1ABE 599 SMI");
  ASSERT_EQ(ReconQueueRecords(a.paths.MsgForSvrReconLog).size(), 1u);

  ASSERT_TRUE(server.Restart());
  ASSERT_NO_FATAL_FAILURE(ConnectAndSignIn(a, 1, "A", "K1AA"));
  ASSERT_TRUE(ServeUntil([&] { return ReconQueueRecords(a.paths.MsgForSvrReconLog).empty(); }));
  ASSERT_NO_FATAL_FAILURE(ConnectAndSignIn(b, 2, "B", "K2BB"));
  ASSERT_TRUE(server.Saw("RECV 2 ;LAST_QSOID:2A"));
  ASSERT_TRUE(ServeUntil([&] { return b.list.Items.size() == 3; }));
  Sync(b, 2);
  EXPECT_EQ(b.Ids(), (std::vector<std::string>{"1A", "2A", "3A"}));

  // Killed again and restarted: the team log holds the three QSOs once each.
  server.Kill();
  const std::vector<std::string> teamLog = logging_test::Lines(server.TeamLogPath());
  EXPECT_EQ(teamLog.size(), 3u);
  for (const std::string& id : {"1A ", "2A ", "3A "})
    EXPECT_EQ(std::count_if(teamLog.begin(), teamLog.end(),
                            [&](const std::string& l) { return l.rfind(std::string("LOG_QSO:") + id, 0) == 0; }),
              1)
        << id;
}

// A QSO the system took for a server that was already gone (stopped, then killed) never reaches the team
// log; the connection's loss keeps it for the server, since the server never echoed it.
TEST_F(TwoClientsTest, AQsoTheServerNeverEchoedIsKeptForItWhenTheConnectionIsLost) {
  a.client->SendToServer(kQso1A);
  ASSERT_TRUE(ServeUntil([&] { return !b.list.Items.empty(); }));
  Sync(a, 1);  // A has its echo
  ASSERT_EQ(::kill(static_cast<pid_t>(server.Pid()), SIGSTOP), 0);
  b.client->SendToServer(kQso1B);
  ASSERT_TRUE(ServeUntil([&] { return b.client->UnsentCount() == 0; })) << "the system took the record";
  server.Kill();
  ASSERT_TRUE(ServeUntil([&] { return !b.client->IsConnected(); }));
  const std::vector<std::string> queued = ReconQueueRecords(b.paths.MsgForSvrReconLog);
  ASSERT_EQ(queued.size(), 1u);
  EXPECT_NE(queued[0].find(":LOG_QSO:1B Right"), std::string::npos) << queued[0];
  // A's QSO, echoed before, is not queued again.
  ASSERT_TRUE(ServeUntil([&] { return !a.client->IsConnected(); }));
  EXPECT_TRUE(ReconQueueRecords(a.paths.MsgForSvrReconLog).empty());
}

// A raw connection that never took a position, and a position that revises another's QSO, change
// nobody's log.
TEST_F(TwoClientsTest, OnlySignedInPositionsChangeTheTeamLog) {
  a.client->SendToServer(kQso1A);
  ASSERT_TRUE(ServeUntil([&] { return !b.list.Items.empty(); }));
  TTestClient raw{TempFolder("raw"), "C"};
  ASSERT_TRUE(raw.ConnectTo(server.Port()));
  ASSERT_TRUE(server.Saw("RECV 3 ;CLIENT:"));
  raw.client->SendToServer(kQso1C);
  raw.client->SendToServer("RMV_QSO:1A Left 14025");
  raw.client->SendDirect(";FREQ:7025000");
  ASSERT_TRUE(server.Saw("REFUSED 3 not signed in: RMV_QSO:"));
  // B (signed in) may not remove A's QSO either.
  b.client->SendToServer("RMV_QSO:1A Left 14025");
  ASSERT_TRUE(server.Saw("REFUSED 2 not the QSO's position: RMV_QSO:"));
  Sync(a, 1);
  Sync(b, 2);
  EXPECT_EQ(b.Ids(), std::vector<std::string>{"1A"});
  EXPECT_TRUE(a.list.Items.empty()) << "nothing of the raw connection reached A";
  EXPECT_TRUE(server.Has("REFUSED 3 not signed in: FREQ:"));
  EXPECT_TRUE(server.Has("REFUSED 3 not signed in: LOG_QSO:"));
}

// Band operators: each position's row is the band of its frequency, and a change of band frees the
// old row.
TEST_F(TwoClientsTest, BandOperatorsCarryEachPositionsBand) {
  std::vector<std::string> bandOps;
  a.client->Events.UpdateBandOps = [&](const std::string& r) { bandOps.push_back(r); };
  b.client->SendFrequency(7025000);
  ASSERT_TRUE(ServeUntil([&] { return bandOps.size() == 1; }));
  b.client->SendFrequency(3545000);
  ASSERT_TRUE(ServeUntil([&] { return bandOps.size() == 3; }));
  EXPECT_EQ(bandOps, (std::vector<std::string>{"UPDATE_BANDOPS:40,K2BB,7025000", "UPDATE_BANDOPS:40,K2BB,0",
                                               "UPDATE_BANDOPS:80,K2BB,3545000"}));
}

// A fresh copy signing in for the first time holds position "A" until the server gives it the one it
// asked for; from that answer on it is that position, so the catch-up's QSOs of A are the team's, not
// its own: it gets the whole team log, and the grid of who is on which band.
TEST_F(TwoClientsTest, AFirstSignInGetsTheWholeTeamLogAndTheBandOperators) {
  a.client->SendToServer(kQso1A);
  b.client->SendToServer(kQso1B);
  b.client->SendFrequency(7025000);
  ASSERT_TRUE(ServeUntil([&] { return a.list.Items.size() == 1 && b.list.Items.size() == 1; }));
  ASSERT_TRUE(server.Saw("RECV 2 ;FREQ:7025000"));
  TTestClient c{TempFolder("c"), "A"};
  std::vector<std::string> bandOps;
  c.client->Events.UpdateBandOps = [&](const std::string& r) { bandOps.push_back(r); };
  ASSERT_NO_FATAL_FAILURE(ConnectAndSignIn(c, 3, "C", "K3CC"));
  ASSERT_TRUE(server.Saw("CAUGHT UP 3 A"));
  ASSERT_TRUE(server.Saw("CAUGHT UP 3 B"));
  Sync(c, 3);
  EXPECT_EQ(c.host.Position, "C");
  std::vector<std::string> ids = c.Ids();
  std::sort(ids.begin(), ids.end());
  EXPECT_EQ(ids, (std::vector<std::string>{"1A", "1B"}));
  EXPECT_EQ(bandOps, std::vector<std::string>{"UPDATE_BANDOPS:40,K2BB,7025000"});
}

// A fresh copy signing in as a position whose letter the team log has numbered goes on above its
// highest id; a QSO it sends under a taken id all the same is refused, and the operator sees why.
TEST_F(TwoClientsTest, AFreshPositionNumbersAboveTheTeamLogsIdsAndHearsOfAConflict) {
  b.client->SendToServer(kQso1B);
  b.client->SendToServer(";LOG_QSO:2B Right 7041 CW 2026-12-16 0511 W1AW 599 ALB K2XZ 599 BIR");
  ASSERT_TRUE(ServeUntil([&] { return a.list.Items.size() == 2; }));
  b.client->Disconnect();
  ASSERT_TRUE(server.Saw("LEFT 2"));
  TTestClient fresh{TempFolder("fresh"), "A"};
  ASSERT_NO_FATAL_FAILURE(ConnectAndSignIn(fresh, 3, "B", "K2BB"));
  ASSERT_TRUE(ServeUntil([&] {
    const std::vector<std::string> calls = fresh.host.CallsNamed("SETQSOIDNUMBER");
    return std::find(calls.begin(), calls.end(), "3") != calls.end();
  }));
  fresh.client->SendToServer(";LOG_QSO:2B Right 7041 CW 2026-12-16 0530 W1AW 599 ALB W9NEW 599 BIR");
  ASSERT_TRUE(ServeUntil([&] {
    for (const std::string& note : fresh.notes)
      if (note.find("QSO 2B was not taken") != std::string::npos) return true;
    return false;
  }));
  EXPECT_EQ(logging_test::Lines(server.TeamLogPath()).size(), 2u);
}

// A QSO record is in the queue file before it goes to the socket, and leaves it at the server's echo.
// A position that goes before the echo (its client gone without a word, as a kill leaves it) forwards
// the record at its next sign-in: the team log takes it once and the other position takes it as a
// team QSO.
TEST_F(TwoClientsTest, AQsoIsQueuedBeforeItIsSentAndLeavesTheQueueAtItsEcho) {
  const std::string& queue = a.paths.MsgForSvrReconLog;
  a.client->SendToServer(kQso1A);
  ASSERT_EQ(ReconQueueRecords(queue).size(), 1u) << "queued before any event was served";
  EXPECT_EQ(RecordOfQueueLine(ReconQueueRecords(queue)[0]), std::string(kQso1A).substr(1));
  ASSERT_TRUE(server.Saw("RECV 1 ;LOG_QSO:1A"));
  Sync(a, 1);
  EXPECT_TRUE(ReconQueueRecords(queue).empty()) << "the echo took it out";
  // Records that are not QSOs are queued only while not connected.
  a.client->SendToServer(";CLEAR_BANDOPS:20");
  EXPECT_TRUE(ReconQueueRecords(queue).empty());

  const std::string qso2A = ";LOG_QSO:2A Left 14026 CW 2026-12-16 0501 W1AW 599 ALB K1ABD 599 SMI";
  a.client->SendToServer(qso2A);
  a.NewClient();
  ASSERT_EQ(ReconQueueRecords(queue).size(), 1u);
  ASSERT_TRUE(server.Saw("LEFT 1"));
  ASSERT_NO_FATAL_FAILURE(ConnectAndSignIn(a, 3, "A", "K1AA"));
  ASSERT_TRUE(ServeUntil([&] { return b.Ids() == std::vector<std::string>{"1A", "2A"}; }));
  EXPECT_EQ(b.reconRequests, 0);
  ASSERT_TRUE(ServeUntil([&] { return ReconQueueRecords(queue).empty(); }));
  const std::vector<std::string> teamLog = logging_test::Lines(server.TeamLogPath());
  EXPECT_EQ(teamLog, (std::vector<std::string>{std::string(kQso1A).substr(1), qso2A.substr(1)}));
}

// At sign-in the server says the highest id of the position's letter it holds: every QSO of the letter
// the log holds above it is offered again, as logged, and reaches the other positions; once only,
// whatever the server says again. The letter alone says the team log holds none of them.
TEST_F(TwoClientsTest, ASignInOffersTheOwnQsosTheTeamLogLacks) {
  auto logOwn = [](TTestClient& c, const std::string& record) {
    TLogItem item;
    ASSERT_TRUE(TLogList::ParseQsoLine(record.substr(5), item));
    c.list.Items.push_back(item);
    ASSERT_TRUE(tovra::logging::AppendLineDurable(c.paths.LogViewFile, record.substr(5)));
  };
  a.client->SendToServer(kQso1A);
  logOwn(a, kQso1A);
  ASSERT_TRUE(ServeUntil([&] { return b.list.Items.size() == 1; }));
  // Two more QSOs reach A's log and not the server (the queue that held them was lost).
  a.client->Disconnect();
  ASSERT_TRUE(server.Saw("LEFT 1"));
  const std::string qso2A = ";LOG_QSO:2A Left 14026 CW 2026-12-16 0501 W1AW 599 ALB K1ABD 599 SMI";
  const std::string qso3A = ";LOG_QSO:3A Left 14027 CW 2026-12-16 0502 W1AW 599 ALB K1ABE 599 SMI";
  logOwn(a, qso2A);
  logOwn(a, qso3A);
  ASSERT_NO_FATAL_FAILURE(ConnectAndSignIn(a, 3, "A", "K1AA"));
  ASSERT_TRUE(ServeUntil([&] { return b.list.Items.size() == 3; }));
  EXPECT_EQ(b.Ids(), (std::vector<std::string>{"1A", "2A", "3A"}));
  EXPECT_TRUE(server.Saw("RECV 3 ;LOG_QSO:2A Left 14026 CW 2026-12-16 0501 W1AW 599 ALB K1ABD 599 SMI"));
  server.Command("TO 3 ;LAST_OWN_QSOID:1A");
  Sync(a, 3);
  const std::vector<std::string>& events = server.Events();
  EXPECT_EQ(std::count_if(events.begin(), events.end(),
                          [](const std::string& e) { return e.rfind("RECV 3 ;LOG_QSO:2A", 0) == 0; }),
            1);
  ASSERT_TRUE(ServeUntil([&] { return ReconQueueRecords(a.paths.MsgForSvrReconLog).empty(); }));

  // C's QSOs never reached the team log.
  TTestClient c{TempFolder("c"), "C"};
  logOwn(c, kQso1C);
  ASSERT_NO_FATAL_FAILURE(ConnectAndSignIn(c, 4, "C", "K3CC"));
  server.Command("TO 4 ;LAST_OWN_QSOID:C");
  ASSERT_TRUE(ServeUntil([&] { return b.list.Items.size() == 4; }));
  EXPECT_EQ(b.Ids().back(), "1C");
}

// A computer that takes over a letter gets the team log's QSOs of that letter and keeps them; a record
// of its letter for a QSO whose own change still waits in its queue changes nothing (its own is newer).
TEST_F(TwoClientsTest, ARecordOfTheOwnLetterIsTakenUnlessTheQueueHoldsANewerOne) {
  b.client->Disconnect();
  ASSERT_TRUE(server.Saw("LEFT 2"));
  TTestClient fresh{TempFolder("fresh"), "A"};
  ASSERT_NO_FATAL_FAILURE(ConnectAndSignIn(fresh, 3, "B", "K2BB"));
  Sync(fresh, 3);
  ASSERT_TRUE(fresh.archive.AppendServerReconQueue(";RECON:12/16/2026 051500:RMV_QSO:2B Right 7041 "));
  server.Command(std::string("TO 3 ") + kQso1B + ";LOG_QSO:2B Right 7041 CW 2026-12-16 0511 W1AW 599 ALB K2XZ 599 BIR" +
                 ";REV_QSO:1B Right 7045 CW 2026-12-16 0510 W1AW 599 ALB K2XY 599 BIR ");
  Sync(fresh, 3);
  EXPECT_EQ(fresh.Ids(), std::vector<std::string>{"1B"});
  EXPECT_EQ(fresh.host.CallsNamed("REPLAY"), std::vector<std::string>{std::string(kQso1B).substr(5)});
  ASSERT_FALSE(fresh.list.Items.empty());
  EXPECT_EQ(fresh.list.Items[0].SubItems[1], "7045") << "the team log's revision of the letter's QSO";
}

// A queued record the server refuses for good (here another position's, forwarded by a position that
// changed its letter while offline; and a live QSO under an id the team log holds) leaves the queue for
// the missed server messages: the rest of the queue is confirmed and nothing goes again and again.
TEST_F(TwoClientsTest, ARecordTheServerRefusesLeavesTheQueueForTheMissedServerMessages) {
  const std::string& queue = a.paths.MsgForSvrReconLog;
  a.client->Disconnect();
  ASSERT_TRUE(server.Saw("LEFT 1"));
  a.client->SendToServer(kQso1A);
  a.client->SendToServer(";LOG_QSO:1C Left 14027 CW 2026-12-16 0502 W1AW 599 ALB K1ABE 599 SMI");
  ASSERT_EQ(ReconQueueRecords(queue).size(), 2u);
  a.client->SetReconAckWaitForTests(200);
  ASSERT_NO_FATAL_FAILURE(ConnectAndSignIn(a, 3, "C", "K1AA"));
  ASSERT_TRUE(ServeUntil([&] { return ReconQueueRecords(queue).empty() && !a.client->IsAwaitingReconAck(); }));
  const std::vector<std::string> missed = logging_test::Lines(a.paths.MissedServerMsgLog);
  ASSERT_EQ(missed.size(), 1u);
  EXPECT_NE(missed[0].find(":LOG_QSO:1A Left"), std::string::npos) << missed[0];
  EXPECT_EQ(logging_test::Lines(server.TeamLogPath()).size(), 1u) << "C's QSO was taken";

  b.client->SendToServer(kQso1B);
  ASSERT_TRUE(server.Saw("RECV 2 ;LOG_QSO:1B"));
  Sync(b, 2);
  b.client->SendToServer(";LOG_QSO:1B Right 7041 CW 2026-12-16 0530 W1AW 599 ALB W9NEW 599 BIR");
  ASSERT_TRUE(ServeUntil([&] { return logging_test::Lines(b.paths.MissedServerMsgLog).size() == 1; }));
  EXPECT_TRUE(ReconQueueRecords(b.paths.MsgForSvrReconLog).empty());
}

TEST_F(TwoClientsTest, ClearLogsArchivesAndKeepsTheUnforwardedQueue) {
  a.client->SendToServer(kQso1A);  // relayed: B scores it
  ASSERT_TRUE(ServeUntil([&] { return !b.list.Items.empty(); }));
  ASSERT_TRUE(b.archive.AppendServerReconQueue(";RECON:12/16/2026 051500:LOG_QSO:2B x"));
  server.Command("TO 2 ;CLR_LOGS:Final Round");
  ASSERT_TRUE(ServeUntil([&] { return b.logsCleared == 1; }));
  EXPECT_TRUE(b.list.Items.empty());
  const auto folders = logging_test::FilesIn(b.home + "/SavedLogs");
  ASSERT_EQ(folders.size(), 1u);
  bool logArchived = false;
  for (const std::string& f : logging_test::FilesIn(b.home + "/SavedLogs/" + folders[0]))
    logArchived |= f.rfind("FinalRound_", 0) == 0 && f.find("LogView") != std::string::npos;
  EXPECT_TRUE(logArchived);
  EXPECT_EQ(ReconQueueRecords(b.paths.MsgForSvrReconLog).size(), 1u);
}

TEST_F(TwoClientsTest, ServerRequestsAreAnswered) {
  b.host.Score = 12;
  b.host.Mults = 2;
  b.client->SendToServer(kQso1B);
  ASSERT_TRUE(tovra::logging::AppendLineDurable(b.paths.LogViewFile, std::string(kQso1B).substr(5)));
  // The server's echo says the team log took the QSO.
  ASSERT_TRUE(server.Saw("RECV 2 ;LOG_QSO:1B"));
  Sync(b, 2);
  server.Command("TO 2 ;SUBMIT_SCORE:;LAST_QSOID:B;DISCONNECT_CLIENTS:");
  ASSERT_TRUE(server.Saw("RECV 2 ;SCORE:0 2 12"));
  ASSERT_TRUE(server.Saw("RECV 2 ;LAST_QSOID:1B"));
  ASSERT_TRUE(ServeUntil([&] { return !b.client->IsConnected(); }));
  // Not connected, a QSO is kept for the server instead of being lost.
  b.client->SendToServer(kQso1A);
  EXPECT_EQ(ReconQueueRecords(b.paths.MsgForSvrReconLog).size(), 1u);
}

}  // namespace
}  // namespace network_test
