// The team server, built with AddressSanitizer, through a thousand rounds of churn on loopback:
// positions join, leave and close together, one's burst goes to a position already gone, records
// come cut and unfinished. Any use of a forgotten connection ends the server with a report; at the
// end it still answers, has logged every QSO once and no unfinished record, and ends cleanly.
#include "client/logging/tests/network/NetworkTestSupport.h"

namespace network_test {
namespace {

const testing::Environment* const g_environment = testing::AddGlobalTestEnvironment(new TQtEnvironment);

const char kContest[] = "TEST-CONTEST";
std::string Qso(int number, const std::string& position) {
  return ";LOG_QSO:" + std::to_string(number) + position + " Left 14025 CW 2026-12-16 0500 W1AW 599 ALB K" +
         std::to_string(number) + "ZZ 599 SMI ";
}

TEST(TeamServerChurnTest, AThousandRoundsOfJoiningLeavingAndBurstsLeaveTheServerWhole) {
  TServerProcess server;
  ASSERT_TRUE(server.Start({"--contest", kContest, "--positions", "A,B,C", "--alive-ms", "0"}));
  int joined = 0, logged = 0;
  for (int round = 0; round < 1000; ++round) {
    SCOPED_TRACE(round);
    server.ForgetEvents();
    TRawConnection a, b, c;
    const int first = joined + 1;
    for (auto [connection, position] : {std::pair{&a, "A"}, std::pair{&b, "B"}, std::pair{&c, "C"}}) {
      ASSERT_TRUE(connection->Open(server.Port()));
      connection->Send(";CLIENT:" + std::string(kContest) + ";POSITION:" + position + ";");
      ++joined;
    }
    ASSERT_TRUE(server.SawLine("RECV " + std::to_string(joined) + " ;POSITION:C"));
    // A record ends where the next begins: the closing ";" has the burst's last one taken at once.
    const std::string burst = Qso(logged + 1, "A") + Qso(logged + 2, "A") + ";";
    logged += 2;
    switch (round % 3) {
      case 0:  // B goes, A's burst follows at once, C sends half a record and goes
        b.Close();
        a.Send(burst);
        c.Send(";LOG_QSO:" + std::to_string(round) + "C Left 14025 CW 2026");
        c.Finish();
        ASSERT_TRUE(server.Saw("REFUSED " + std::to_string(first + 2) + " cut off by the end of its connection: LOG_QSO:" +
                               std::to_string(round) + "C Left 14025 CW 2026"))
            << server.Errors();
        break;
      case 1:  // the burst cut in two, everyone closing while it is relayed
        a.Send(burst.substr(0, burst.size() / 2));
        a.Send(burst.substr(burst.size() / 2) + ";FREQ:140");
        b.Close();
        c.Close();
        break;
      default:  // C's note to a position that goes, then B's QSO, and all close together
        c.Send(";SENDNOTE:TOALL,K3CC,hello;");
        a.Send(burst);
        b.Send(Qso(round, "B") + ";");
        ++logged;
        b.Finish();
        c.Close();
        break;
    }
    ASSERT_TRUE(a.Heard(Qso(round % 3 == 2 ? logged - 1 : logged, "A"))) << server.Errors();
    a.Close();
    for (int number = first; number <= joined; ++number)
      ASSERT_TRUE(server.SawLine("LEFT " + std::to_string(number))) << number << server.Errors();
    ASSERT_TRUE(server.Running()) << server.Errors();
  }
  // C's unfinished records never ended: none of them is in the team log.
  const std::vector<std::string> log = logging_test::Lines(server.TeamLogPath());
  EXPECT_EQ(log.size(), static_cast<size_t>(logged));
  for (const std::string& line : log) EXPECT_EQ(line.find("C Left"), std::string::npos) << line;
  TRawConnection late;
  ASSERT_TRUE(late.Open(server.Port()));
  late.Send(";CLIENT:" + std::string(kContest) + ";POSITION:B;");
  ASSERT_TRUE(late.Heard(";POSITION_FREE:"));
  late.Close();
  EXPECT_TRUE(server.Quit()) << "the server did not end cleanly: " << server.Errors();
}

}  // namespace
}  // namespace network_test
