// The team server against raw loopback connections that speak the protocol as anyone could: it signs in
// only the positions it offers, of its own contest, one connection each; it takes a QSO, revision or
// removal only from the position its id names, and only when it has ended and its QSO line is whole; it
// refuses a record past the bound without growing; it answers nothing but the sign-in to a connection
// that has not signed in; a forwarded queue is confirmed only when all of it was taken; and a position
// that comes back, or takes another letter, hears what it lacks.
#include <fstream>
#include <sstream>

#include "client/logging/tests/network/NetworkTestSupport.h"
#include "platform/core/tests/HangBound.h"

namespace network_test {
namespace {

// The Qt application of these tests is network_test.cpp's environment.

// The peak resident memory of a process, in kB.
long PeakKb(long long pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
  return -1;
}

const char kContest[] = "TEST-CONTEST";
std::string Qso(const std::string& id, const std::string& call) {
  return ";LOG_QSO:" + id + " Left 14025 CW 2026-12-16 0500 W1AW 599 ALB " + call + " 599 SMI";
}

class TeamServerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(server.Start({"--contest", kContest, "--positions", "A,B", "--operators", "K1AA,K2BB"}));
    ASSERT_NO_FATAL_FAILURE(SignIn(b, 1, "B"));
  }
  // A connection signs in as the client does: its contest, then its position.
  void SignIn(TRawConnection& c, int number, const std::string& position, const std::string& contest = kContest) {
    ASSERT_TRUE(c.Open(server.Port()));
    c.Send(";CLIENT:" + contest);
    ASSERT_TRUE(c.Heard(";SRVR_ALIVE:"));
    c.Send(";POSITION:" + position);
    ASSERT_TRUE(server.SawLine("RECV " + std::to_string(number) + " ;POSITION:" + position));
  }
  std::vector<std::string> TeamLog() const { return logging_test::Lines(server.TeamLogPath()); }

  TServerProcess server;
  TRawConnection b;
};

// Only the positions the server offers, each to one connection, and only for its own contest; a refused
// connection is told why and can change nothing.
TEST_F(TeamServerTest, ASignInIsRefusedForAPositionNotOfferedTakenOrOfAnotherContest) {
  ASSERT_TRUE(b.Heard(";POSITION_FREE:"));
  struct {
    const char* position;
    const char* contest;
    const char* reason;  // in the note the refused connection gets
  } const cases[] = {
      {"Z", kContest, "the team's positions are A"},
      {"B", kContest, ""},  // held by the first connection: busy, as the client shows it
      {"A", "Delaware QSO Party", "the team runs TEST-CONTEST"},
  };
  int number = 1;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.position) + " " + c.contest);
    TRawConnection raw;
    ASSERT_NO_FATAL_FAILURE(SignIn(raw, ++number, c.position, c.contest));
    ASSERT_TRUE(raw.Heard(";POSITION_BUSY:"));
    if (*c.reason != '\0') {
      ASSERT_TRUE(raw.Heard(";SENDNOTE:TOALL,SERVER,Position " + std::string(c.position) + " refused"));
      EXPECT_NE(raw.All().find(c.reason), std::string::npos) << raw.All();
    }
    if (std::string(c.contest) != kContest) EXPECT_NE(raw.All().find(";CONTEST_MISMATCH:"), std::string::npos);
    // Refused, it is not signed in: its QSO goes nowhere.
    raw.Send(Qso(std::string("1") + c.position, "K9ZZZ") + ";");
    ASSERT_TRUE(server.Saw("REFUSED " + std::to_string(number) + " not signed in: LOG_QSO:"));
  }
  EXPECT_TRUE(TeamLog().empty());
  EXPECT_EQ(b.All().find("K9ZZZ"), std::string::npos);
}

// A QSO id names its position: A can neither log, revise nor remove a QSO of B's, is told so, and B's
// own QSO of that id is then taken and relayed.
TEST_F(TeamServerTest, AQsoOfAnotherPositionsIdIsRefusedAndTheTeamLogUnchanged) {
  TRawConnection a;
  ASSERT_NO_FATAL_FAILURE(SignIn(a, 2, "A"));
  ASSERT_TRUE(a.Heard(";POSITION_FREE:"));
  a.Send(Qso("1A", "K1AAA") + ";");
  ASSERT_TRUE(b.Heard(Qso("1A", "K1AAA")));
  const std::vector<std::string> before = TeamLog();
  ASSERT_EQ(before.size(), 1u);
  for (const std::string& record : {Qso("1B", "W9XYZ"), std::string(";REV_QSO:1A5B Left 1 CW "),
                                    std::string(";RMV_QSO:1B "), std::string(";LOG_QSO:A Left 1")}) {
    SCOPED_TRACE(record);
    a.Forget();
    a.Send(record + ";");
    ASSERT_TRUE(a.Heard(";SENDNOTE:A,SERVER,Refused "));
  }
  EXPECT_EQ(TeamLog(), before);
  EXPECT_EQ(b.All().find("W9XYZ"), std::string::npos) << "a refused QSO reached B";
  b.Send(Qso("1B", "K2BBB") + ";");
  ASSERT_TRUE(a.Heard(Qso("1B", "K2BBB")));
  EXPECT_EQ(TeamLog().back(), Qso("1B", "K2BBB").substr(1));
}

// A record of a megabyte that never ends is refused, the sender told, and the server grows by far less
// than the record; the records after it are taken.
TEST_F(TeamServerTest, ARecordPastTheBoundIsRefusedWithoutGrowingTheServer) {
  ASSERT_TRUE(b.Heard(";POSITION_FREE:"));
  const long before = PeakKb(server.Pid());
  ASSERT_GT(before, 0);
  b.Send(";LOG_QSO:1B " + std::string(1 << 20, 'X'));
  ASSERT_TRUE(b.Heard(";SENDNOTE:B,SERVER,A record longer than 65536 characters was refused"));
  b.Send(Qso("2B", "K2BBB") + ";");
  ASSERT_TRUE(b.Heard(Qso("2B", "K2BBB")));
  EXPECT_EQ(TeamLog(), std::vector<std::string>{Qso("2B", "K2BBB").substr(1)});
  const long grown = PeakKb(server.Pid()) - before;
  EXPECT_LT(grown, 512) << "kB the server grew by for a refused record of 1024 kB";
  EXPECT_TRUE(server.Saw("REFUSED 1 record longer than 65536 characters: ;LOG_QSO:1B XXX"));
}

// A connection that has not signed in hears nothing of the team: no log, no relay, no rates, no answer
// to a request. What it heard before its sign-in's answer shows it, since one socket keeps its order.
TEST_F(TeamServerTest, AConnectionThatHasNotSignedInIsAnsweredNothingButItsSignIn) {
  b.Send(Qso("1B", "K2BBB") + ";");
  ASSERT_TRUE(server.Saw("RECV 1 ;LOG_QSO:1B"));
  TRawConnection raw;
  ASSERT_TRUE(raw.Open(server.Port()));
  raw.Send(";CLIENT:" + std::string(kContest));
  ASSERT_TRUE(raw.Heard(";SRVR_ALIVE:"));
  raw.Send(";LAST_QSOID:B;REQ_BUSY_RECON:;SUBMIT_SCORE:;RELEASE_GPS:;SENDNOTE:TOALL,X,hello;FREQ:7025000;"
           "END_OF_RECON_MSGS:;CLEAR_BANDOPS:20;");
  for (const char* keyword : {"LAST_QSOID:", "REQ_BUSY_RECON:", "SUBMIT_SCORE:", "SENDNOTE:", "FREQ:",
                              "END_OF_RECON_MSGS:", "CLEAR_BANDOPS:"})
    ASSERT_TRUE(server.Saw("REFUSED 2 not signed in: " + std::string(keyword))) << keyword;
  server.Command("GPS $GPGGA,1");
  b.Send(Qso("2B", "K2BBC") + ";");
  ASSERT_TRUE(b.Heard(Qso("2B", "K2BBC")));
  raw.Send(";POSITION:A");
  ASSERT_TRUE(raw.Heard(";POSITION_FREE:"));
  const std::string heard = raw.All().substr(0, raw.All().find(";POSITION_FREE:"));
  for (const char* nothing : {"LOG_QSO", "ACK_BUSY_RECON", "SCORE", "SENDNOTE", "RATES", "GPS:", "UPDATE_BANDOPS"})
    EXPECT_EQ(heard.find(nothing), std::string::npos) << nothing << " in " << heard;
  // Signed in, it is asked for what it holds of B and hears B's QSOs.
  ASSERT_TRUE(raw.Heard(";LAST_QSOID:B"));
  raw.Send(";LAST_QSOID:B");
  ASSERT_TRUE(raw.Heard(Qso("2B", "K2BBC")));
  EXPECT_NE(raw.All().find(Qso("1B", "K2BBB")), std::string::npos);
}

// B goes away; A logs, revises and removes. Back, B answers with its last QSO of A and hears the QSOs
// after it, the revision and the removal of those before it. A removed id stays removed.
TEST_F(TeamServerTest, AReturningPositionHearsTheRevisionsAndRemovalsItMissed) {
  TRawConnection a;
  ASSERT_NO_FATAL_FAILURE(SignIn(a, 2, "A"));
  for (const char* id : {"1A", "2A", "3A"}) a.Send(Qso(id, std::string("K1A") + id) + ";");
  ASSERT_TRUE(b.Heard(Qso("3A", "K1A3A")));
  b.Close();
  ASSERT_TRUE(server.Saw("LEFT 1"));
  a.Send(";REV_QSO:2A Left 14030 CW 2026-12-16 0500 W1AW 599 ALB K1REV 599 SMI ;RMV_QSO:3A Left 14025 ;");
  a.Send(Qso("4A", "K1A4A") + Qso("5A", "K1A5A") + ";RMV_QSO:5A Left 14025 ;");
  ASSERT_TRUE(a.Heard(";RMV_QSO:5A"));
  // A removed id is not logged again, not even by its own position: another QSO under it is a conflict.
  a.Send(Qso("3A", "K1AGAIN") + ";");
  ASSERT_TRUE(server.Saw("REFUSED 2 conflict: LOG_QSO:3A"));

  TRawConnection back;
  ASSERT_NO_FATAL_FAILURE(SignIn(back, 3, "B"));
  ASSERT_TRUE(back.Heard(";LAST_QSOID:A"));
  back.Forget();
  back.Send(";LAST_QSOID:3A");
  ASSERT_TRUE(server.Saw("CAUGHT UP 3 A 2 logged 1 revised 2 removed"));
  ASSERT_TRUE(back.Heard(Qso("4A", "K1A4A")));
  // Logged and removed while it was away: it hears both, in that order.
  ASSERT_TRUE(back.Heard(Qso("5A", "K1A5A") + ";RMV_QSO:5A "));
  const std::string heard = back.All();
  EXPECT_NE(heard.find(";REV_QSO:2A Left 14030 CW 2026-12-16 0500 W1AW 599 ALB K1REV 599 SMI "), std::string::npos);
  EXPECT_NE(heard.find(";RMV_QSO:3A "), std::string::npos);
  EXPECT_EQ(heard.find("K1AGAIN"), std::string::npos);
  EXPECT_EQ(heard.find(";LOG_QSO:1A"), std::string::npos) << "a QSO it holds unchanged is not sent again";
}

// Two QSOs under one id: the team log keeps the first, the sender is told and hears the highest id of
// its letter, above which it numbers on; the same QSO sent again is no conflict, and its sender hears
// it again. A forwarded queue with a conflict is not confirmed, its other records are kept. A
// position signing in hears the highest id of its letter.
TEST_F(TeamServerTest, AQsoUnderAnIdTheTeamLogHoldsWithAnotherQsoIsAConflictToldToItsSender) {
  b.Send(Qso("1B", "K2BBB") + Qso("2B", "K2BBC") + ";");
  ASSERT_TRUE(b.Heard(Qso("2B", "K2BBC")));
  b.Close();
  ASSERT_TRUE(server.SawLine("LEFT 1"));
  TRawConnection again;
  ASSERT_NO_FATAL_FAILURE(SignIn(again, 2, "B"));
  ASSERT_TRUE(again.Heard(";LAST_OWN_QSOID:2B"));
  again.Send(Qso("1B", "K2BBB") + ";");
  ASSERT_TRUE(server.Saw("KNOWN 2 LOG_QSO:1B"));
  // Held already, it is echoed to its sender, which waits for that echo; a revision of a QSO the team
  // log never held is told.
  ASSERT_TRUE(again.Heard(Qso("1B", "K2BBB")));
  again.Send(";REV_QSO:9B Left 14025 CW 2026-12-16 0500 W1AW 599 ALB K2BBB 599 SMI ;");
  ASSERT_TRUE(again.Heard(";SENDNOTE:B,SERVER,Refused REV_QSO:9B: the team log holds no QSO 9B"));
  again.Send(Qso("1B", "W9NEW") + ";");
  ASSERT_TRUE(again.Heard(";SENDNOTE:B,SERVER,QSO 1B was not taken: the team log holds another QSO under its id"));
  again.Forget();
  again.Send(";RECON:12/16/2026 050000:LOG_QSO:3B Left 14025 CW 2026-12-16 0500 W1AW 599 ALB K2BBD 599 SMI "
             ";RECON:12/16/2026 050100:LOG_QSO:2B Left 14025 CW 2026-12-16 0501 W1AW 599 ALB W9TWO 599 SMI "
             ";END_OF_RECON_MSGS:;");
  ASSERT_TRUE(again.Heard("QSO 2B was not taken"));
  ASSERT_TRUE(server.SawLine("RECV 2 ;END_OF_RECON_MSGS:"));
  const std::vector<std::string> log = TeamLog();
  ASSERT_EQ(log.size(), 3u);
  EXPECT_EQ(log[2], "LOG_QSO:3B Left 14025 CW 2026-12-16 0500 W1AW 599 ALB K2BBD 599 SMI ");
  for (const char* lost : {"W9NEW", "W9TWO"})
    for (const std::string& line : log) EXPECT_EQ(line.find(lost), std::string::npos) << line;
  ASSERT_TRUE(again.Heard(";LAST_OWN_QSOID:3B"));
  // One socket keeps its order: the answer to a later request comes after the queue's, had there been one.
  again.Send(";REQ_BUSY_RECON:;");
  ASSERT_TRUE(again.Heard(";ACK_BUSY_RECON:"));
  EXPECT_EQ(again.All().find(";ACK_RECON_MSGS:"), std::string::npos) << again.All();
}

// A QSO record counts only when it has ended (the next record's ";") and its QSO line is whole: one
// cut by its connection's end, or sent in two halves with a pause, is never taken in part; a whole
// record with a torn line is refused, its sender told, and nothing is relayed.
TEST_F(TeamServerTest, ACutOrTornQsoRecordIsNeverTakenNorRelayed) {
  const std::string whole = ";LOG_QSO:2A K1AA Left 7050 CW 2026-12-28 215200 W1AW 599 ALB K4DD 599 KEN ";
  const std::string cut = whole.substr(0, whole.find(" W1AW"));
  TRawConnection a;
  ASSERT_NO_FATAL_FAILURE(SignIn(a, 2, "A"));
  ASSERT_TRUE(a.Heard(";POSITION_FREE:"));
  a.Send(cut);
  a.Finish();
  ASSERT_TRUE(server.Saw("REFUSED 2 cut off by the end of its connection: " + cut.substr(1)));
  ASSERT_TRUE(server.SawLine("LEFT 2"));

  // The first half waits past the quiet spell: the server calls its sender for the rest.
  TRawConnection again;
  ASSERT_NO_FATAL_FAILURE(SignIn(again, 3, "A"));
  ASSERT_TRUE(again.Heard(";POSITION_FREE:"));
  again.Forget();
  again.Send(cut);
  ASSERT_TRUE(again.Heard(";SRVR_ALIVE:"));
  EXPECT_FALSE(server.Has("RECV 3 " + cut));
  again.Send(whole.substr(cut.size()) + ";");
  ASSERT_TRUE(b.Heard(whole));
  ASSERT_TRUE(again.Heard(whole));  // its echo

  const char* const torn[] = {
      ";LOG_QSO:3A K1AA Left 7050 CW 2026-12-28 215200;",                               // no exchange
      ";LOG_QSO:3A K1AA Left 7050 CW 2026-12-28 215200 W1AW 599 ALB  599 KEN;",         // no received call
      ";LOG_QSO:3A K1AA Left 7050 CW 2026-12-28 215200 W1AW 599 ALB K4DD 599;",         // received part cut
      ";LOG_QSO:3A K1AA Left 7050 XX 2026-12-28 215200 W1AW 599 ALB K4DD 599 KEN;",     // no mode
      ";LOG_QSO:3A K1AA Left 9999 CW 2026-12-28 215200 W1AW 599 ALB K4DD 599 KEN;",     // off every band
      ";LOG_QSO:3A K1AA Left 7050 CW 2026-13-28 215200 W1AW 599 ALB K4DD 599 KEN;",     // no date
      ";LOG_QSO:3A K1AA Left 7050 CW 2026-12-28 2160 W1AW 599 ALB K4DD 599 KEN;",       // no time
      ";REV_QSO:2A K1AA Left 7050 CW 2026-12-28 ;",                                     // a revision cut
  };
  for (const char* record : torn) {
    SCOPED_TRACE(record);
    again.Forget();
    again.Send(record);
    ASSERT_TRUE(again.Heard(";SENDNOTE:A,SERVER,Refused "));
    EXPECT_NE(again.All().find("not a whole QSO line"), std::string::npos) << again.All();
  }
  ASSERT_TRUE(server.Saw("REFUSED 3 not a whole QSO record: LOG_QSO:3A K1AA Left 7050 CW 2026-12-28 215200"));
  EXPECT_EQ(TeamLog(), std::vector<std::string>{whole.substr(1)});
  EXPECT_EQ(b.All().find("LOG_QSO:3A"), std::string::npos) << "a torn QSO reached B";
  EXPECT_EQ(b.All().find("REV_QSO:2A"), std::string::npos) << "a torn revision reached B";
}

// A forwarded queue is answered line by line as live records are: a QSO of another position's id, or
// a torn one, is refused and told, the position's own are taken, and the queue is not confirmed (the
// position keeps it). A queue of its own whole QSOs is confirmed.
TEST_F(TeamServerTest, AForwardedQueueIsConfirmedOnlyWhenEveryLineWasTaken) {
  ASSERT_TRUE(b.Heard(";POSITION_FREE:"));
  TRawConnection a;
  ASSERT_NO_FATAL_FAILURE(SignIn(a, 2, "A"));
  b.Forget();
  b.Send(";RECON:12/16/2026 050000:" + Qso("1B", "K2BBB").substr(1) + ";RECON:12/16/2026 050100:" +
         Qso("5A", "K9FOR").substr(1) + ";RECON:12/16/2026 050200:LOG_QSO:2B Left 14025 CW 2026-12-16 05" +
         ";RECON:12/16/2026 050300:" + Qso("3B", "K2BBD").substr(1) + ";END_OF_RECON_MSGS:;");
  ASSERT_TRUE(server.SawLine("RECV 1 ;END_OF_RECON_MSGS:"));
  ASSERT_TRUE(b.Heard(";SENDNOTE:B,SERVER,Refused LOG_QSO:5A: a QSO id of another position is changed only there"));
  ASSERT_TRUE(b.Heard(";SENDNOTE:B,SERVER,Refused LOG_QSO:2B: not a whole QSO line"));
  b.Send(";REQ_BUSY_RECON:;");
  ASSERT_TRUE(b.Heard(";ACK_BUSY_RECON:"));
  EXPECT_EQ(b.All().find(";ACK_RECON_MSGS:"), std::string::npos) << b.All();
  EXPECT_EQ(TeamLog(), (std::vector<std::string>{Qso("1B", "K2BBB").substr(1), Qso("3B", "K2BBD").substr(1)}));
  // The other position hears the QSOs the team log took as live ones, which join its log at once,
  // not as a merge waiting for its operator.
  ASSERT_TRUE(a.Heard(Qso("3B", "K2BBD")));
  EXPECT_NE(a.All().find(Qso("1B", "K2BBB")), std::string::npos) << a.All();
  for (const char* kept : {"K9FOR", "SAVE_RECON_MSG", "LOAD_RECON_MSGS"})
    EXPECT_EQ(a.All().find(kept), std::string::npos) << kept << " in " << a.All();

  // Forwarded again without the refused lines, with a revision and a removal made offline: the held
  // ones double nothing, the changes reach the other position live, and the queue is confirmed.
  a.Forget();
  b.Forget();
  const std::string revision = ";REV_QSO:1B Left 7025 CW 2026-12-16 0500 W1AW 599 ALB K2BBB 599 SMI ";
  b.Send(";RECON:12/16/2026 050000:" + Qso("1B", "K2BBB").substr(1) + ";RECON:12/16/2026 050300:" +
         Qso("3B", "K2BBD").substr(1) + ";RECON:12/16/2026 050400:" + revision.substr(1) +
         ";RECON:12/16/2026 050500:RMV_QSO:3B ;END_OF_RECON_MSGS:;");
  ASSERT_TRUE(b.Heard(";ACK_RECON_MSGS:"));
  ASSERT_TRUE(a.Heard(";RMV_QSO:3B "));
  EXPECT_NE(a.All().find(revision), std::string::npos) << a.All();
  EXPECT_EQ(a.All().find(";LOG_QSO:"), std::string::npos) << "a held QSO went out again: " << a.All();
  EXPECT_EQ(TeamLog().size(), 4u);
}

// Every change of a connection's position brings what that position lacks. A fresh computer taking
// over a letter that has QSOs is asked for its last QSO of that letter too and hears them; one that
// signs in as A and then changes to D is asked again for every letter, A's included, and hears D's
// earlier QSOs and A's as another position's. Each hears the highest id of its letter, 0 for none.
TEST(TeamServerPositionTest, AConnectionGetsWhatEachPositionItTakesLacks) {
  TServerProcess server;
  ASSERT_TRUE(server.Start({"--contest", kContest, "--positions", "A,B,C,D", "--operators", "K1AA,K2BB,K3CC,K4DD"}));
  int joined = 0;
  auto signIn = [&](TRawConnection& c, const std::string& position) {
    ASSERT_TRUE(c.Open(server.Port()));
    c.Send(";CLIENT:" + std::string(kContest) + ";POSITION:" + position + ";");
    ASSERT_TRUE(server.SawLine("RECV " + std::to_string(++joined) + " ;POSITION:" + position));
    ASSERT_TRUE(c.Heard(";POSITION_FREE:"));
  };
  {
    TRawConnection a, d;
    ASSERT_NO_FATAL_FAILURE(signIn(a, "A"));
    ASSERT_NO_FATAL_FAILURE(signIn(d, "D"));
    a.Send(Qso("1A", "K1AAA") + Qso("2A", "K1AAB") + ";");
    d.Send(Qso("1D", "K4DDA") + ";");
    ASSERT_TRUE(a.Heard(Qso("1D", "K4DDA")));
    ASSERT_TRUE(d.Heard(Qso("2A", "K1AAB")));
  }
  ASSERT_TRUE(server.SawLine("LEFT 2"));

  // A replacement computer takes over A: it holds none of A's QSOs and hears them.
  TRawConnection fresh;
  ASSERT_NO_FATAL_FAILURE(signIn(fresh, "A"));
  ASSERT_TRUE(fresh.Heard(";LAST_OWN_QSOID:2A"));
  ASSERT_TRUE(fresh.Heard(";LAST_QSOID:A"));
  fresh.Send(";LAST_QSOID:A;");
  ASSERT_TRUE(fresh.Heard(Qso("2A", "K1AAB")));
  EXPECT_NE(fresh.All().find(Qso("1A", "K1AAA")), std::string::npos);
  fresh.Close();
  ASSERT_TRUE(server.SawLine("LEFT " + std::to_string(joined)));

  // Signed in as A, it answers nothing; then it takes D.
  TRawConnection moving;
  ASSERT_NO_FATAL_FAILURE(signIn(moving, "A"));
  ASSERT_TRUE(moving.Heard(";LAST_QSOID:D"));
  const int number = joined;
  moving.Forget();
  moving.Send(";POSITION:D;");
  ASSERT_TRUE(moving.Heard(";POSITION_FREE:"));
  ASSERT_TRUE(moving.Heard(";LAST_OWN_QSOID:1D"));
  ASSERT_TRUE(moving.Heard(";LAST_QSOID:A"));
  ASSERT_TRUE(moving.Heard(";LAST_QSOID:D"));
  moving.Send(";LAST_QSOID:A;LAST_QSOID:D;");
  ASSERT_TRUE(server.SawLine("CAUGHT UP " + std::to_string(number) + " A 2 logged 0 revised 0 removed"));
  ASSERT_TRUE(server.SawLine("CAUGHT UP " + std::to_string(number) + " D 1 logged 0 revised 0 removed"));
  ASSERT_TRUE(moving.Heard(Qso("1D", "K4DDA")));
  EXPECT_NE(moving.All().find(Qso("1A", "K1AAA")), std::string::npos);
  EXPECT_EQ(moving.All().find(";SEND_RECON_MSGS:"), std::string::npos) << "its queue is asked for once";
  // The same position again is no change; a letter without QSOs hears 0.
  moving.Forget();
  moving.Send(";POSITION:D;POSITION:C;");
  ASSERT_TRUE(moving.Heard(";LAST_OWN_QSOID:0C"));
  EXPECT_EQ(moving.All().find(";LAST_OWN_QSOID:1D"), std::string::npos) << moving.All();
  EXPECT_EQ(logging_test::Lines(server.TeamLogPath()).size(), 3u);
}

// A position that goes while the server relays to it, and the whole team closing at once and signing
// in again, leave the server running: what it relays to a closed connection fails there, and the gone
// connection is forgotten after the relay.
TEST(TeamServerChurnTest, TheServerOutlivesPositionsThatGoWhileItRelaysToThem) {
  TServerProcess server;
  ASSERT_TRUE(server.Start({"--contest", kContest, "--positions", "A,B", "--alive-ms", "0"}));
  int joined = 0, id = 0;
  auto signIn = [&](TRawConnection& c, const std::string& position) {
    ASSERT_TRUE(c.Open(server.Port()));
    c.Send(";CLIENT:" + std::string(kContest) + ";POSITION:" + position + ";");
    ASSERT_TRUE(server.SawLine("RECV " + std::to_string(++joined) + " ;POSITION:" + position));
  };
  for (int round = 0; round < 8; ++round) {
    SCOPED_TRACE(round);
    TRawConnection a, b, again;
    ASSERT_NO_FATAL_FAILURE(signIn(a, "A"));
    ASSERT_NO_FATAL_FAILURE(signIn(b, "B"));
    // B goes, and A's burst follows at once.
    b.Close();
    std::string burst;
    for (int k = 0; k < 3; ++k) burst += Qso(std::to_string(++id) + "A", "K1ABC");
    a.Send(burst + ";");
    ASSERT_TRUE(a.Heard(Qso(std::to_string(id) + "A", "K1ABC")));
    ASSERT_TRUE(server.SawLine("LEFT " + std::to_string(joined)));
    // A and a new B close together.
    ASSERT_NO_FATAL_FAILURE(signIn(again, "B"));
    a.Close();
    again.Close();
    ASSERT_TRUE(server.SawLine("LEFT " + std::to_string(joined - 2)));
    ASSERT_TRUE(server.SawLine("LEFT " + std::to_string(joined)));
    ASSERT_TRUE(server.Running());
  }
  EXPECT_EQ(logging_test::Lines(server.TeamLogPath()).size(), static_cast<size_t>(id));
  EXPECT_TRUE(server.Quit());
}

// Started with no alive interval, the server calls its clients often enough that the client's check,
// which waits the time-out it was given, never finds it silent.
TEST(TeamServerAliveTest, TheServerCallsItsClientsWithinTheTimeoutItGives) {
  TServerProcess server;
  ASSERT_TRUE(server.Start({"--contest", kContest, "--timeout", "3"}));
  TRawConnection c;
  ASSERT_TRUE(c.Open(server.Port()));
  c.Send(";CLIENT:" + std::string(kContest));
  ASSERT_TRUE(c.Heard(";NET_TIMEOUT:3;SRVR_ALIVE:"));
  c.Forget();
  ASSERT_TRUE(c.Heard(";SRVR_ALIVE:", kHangBoundMs)) << "no call within the time-out";
}

}  // namespace
}  // namespace network_test
