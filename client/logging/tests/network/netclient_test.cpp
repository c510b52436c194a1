// The client's handlers without a server: clock synchronisation only when allowed and plausible, Field
// Day files replaced only by whole records, a failing handler reported, the queue while offline.
#include "client/logging/Netrecon.h"
#include "client/logging/tests/network/NetworkTestSupport.h"
#include "platform/sys/SystemClock.h"

namespace network_test {
namespace {

class NetClientTest : public ::testing::Test {
 protected:
  void TearDown() override {
    SetSystemClockHookForTests({});
    ResetClock();
  }
  TTestClient c{TempFolder("handlers"), "A"};
  TBoxWatcher messages{TBoxWatcher::kReadAfterwards};
};

TEST_F(NetClientTest, TheServerSetsTheClockOnlyWhenAllowedAndPlausible) {
  const TDateTime now = EncodeDate(2026, 12, 17) + EncodeTime(19, 30, 0, 0);
  SetTestClock([now] { return now; }, 0);
  std::vector<TDateTime> set;
  SetSystemClockHookForTests([&](TDateTime utc) {
    set.push_back(utc);
    return true;
  });
  bool allowed = false;
  c.client->Events.ClockSyncAllowed = [&] { return allowed; };
  const std::string nist = "SYNCHTIME:61025 26-12-17 19:33:17 00 0 0 50.0 UTC(NIST) *";
  c.client->HandleRecord(nist);
  EXPECT_TRUE(set.empty());

  allowed = true;
  c.client->HandleRecord(nist);
  ASSERT_EQ(set.size(), 1u);
  EXPECT_EQ(FormatDateTime("yyyy-mm-dd hh:nn:ss", set[0]), "2026-12-17 19:33:17");

  c.client->HandleRecord("SYNCHTIME:61025 26-12-17 19:33:17 00 0 0 50.0 UTC(USNO)");
  c.client->HandleRecord("SYNCHTIME:61025 20-01-01 00:00:00 00 0 0 50.0 UTC(NIST)");  // years away
  c.client->HandleRecord("SYNCHTIME:");
  EXPECT_EQ(set.size(), 1u);
  ASSERT_EQ(c.notices.size(), 2u);
  EXPECT_EQ(c.notices[0], "Synchronizing string is not a NIST string");
  EXPECT_NE(c.notices[1].find("too far"), std::string::npos);
}

TEST_F(NetClientTest, FieldDayFilesAreReplacedOnlyByWholeRecords) {
  const std::string bonusFile = c.home + "/FDBonus.txt";
  int bonusRecounts = 0;
  c.client->Events.FieldDayFile = [&](bool bonus, int& size) {
    size = 40;
    return bonus ? bonusFile : std::string();
  };
  c.client->Events.RequestBonusUpdate = [&] { ++bonusRecounts; };
  c.client->HandleRecord("FDBONUS:Media 100$Safety 100$Youth 20$");
  EXPECT_EQ(logging_test::Lines(bonusFile), (std::vector<std::string>{"Media 100", "Safety 100", "Youth 20"}));
  c.client->HandleRecord("FDBONUS:Media 100$Saf");  // cut in its last line
  EXPECT_EQ(logging_test::Lines(bonusFile).size(), 3u);
  c.client->HandleRecord("FDBONUS:");
  EXPECT_TRUE(logging_test::Lines(bonusFile).empty());
  EXPECT_EQ(bonusRecounts, 2);
  c.client->HandleRecord("FDGOTA:K1AA 20$");  // no GOTA file in this contest: nothing happens
  EXPECT_EQ(c.notices.size(), 1u);

  // Sending keeps whole lines only: the record stays within the module's size plus the keyword.
  ASSERT_TRUE(WriteFileAtomic(bonusFile, "Media 100\nSafety 100\nYouth 20\nW1AW bulletin copied\n"));
  c.client->BonusUpdatePending = true;
  c.client->SendToServer(";LOG_QSO:1A x");  // not connected: the QSO waits, the update stays pending
  EXPECT_TRUE(c.client->BonusUpdatePending);
  c.client->SendFieldDayBonus();
  const std::vector<std::string> queued = ReconQueueRecords(c.paths.MsgForSvrReconLog);
  ASSERT_EQ(queued.size(), 2u);
  EXPECT_NE(queued[1].find(":FDBONUS:Media 100$Safety 100$Youth 20$"), std::string::npos);
  EXPECT_EQ(queued[1].find("W1AW"), std::string::npos);
  EXPECT_FALSE(c.client->BonusUpdatePending);
}

TEST_F(NetClientTest, AFailingHandlerIsReportedAndTheNextRecordsStillRun) {
  int updates = 0;
  c.client->Events.UpdateBandOps = [&](const std::string&) {
    if (++updates == 1) throw std::runtime_error("grid gone");
  };
  c.client->Receive(";UPDATE_BANDOPS:20,K1AA,14025000;UPDATE_BANDOPS:40,K2BB,7040000;");
  EXPECT_EQ(updates, 2);
  ASSERT_EQ(c.notices.size(), 1u);
  EXPECT_NE(c.notices[0].find("grid gone"), std::string::npos);
  bool logged = false;
  for (const std::string& line : c.host.Activity) logged |= line.find("grid gone") != std::string::npos;
  EXPECT_TRUE(logged);
  // Unknown records are dropped and noted, never acted on.
  c.client->Receive(";CLR_LOGZ:x;");
  EXPECT_EQ(c.host.Activity.back().rfind("UNKNOWN SERVER RECORD DROPPED", 0), 0u);
}

// Another position's revision of a QSO names the item it changed, so that the indexes over the list
// (the previous-QSO list's) follow it; a removal names none.
TEST_F(NetClientTest, ATeamRevisionNamesTheItemItChanged) {
  c.list.Items = {{"1B", {"Left", "14025", "CW"}}, {"2B", {"Left", "7025", "CW"}}, {"3B", {"Left", "3525", "CW"}}};
  std::vector<size_t> revised;
  c.client->Events.ItemRevised = [&](size_t at) { revised.push_back(at); };
  c.client->HandleRecord("REV_QSO:2B Left 7040 CW");
  ASSERT_EQ(revised, std::vector<size_t>{1});
  EXPECT_EQ(c.list.Items[1].SubItems[1], "7040");
  c.client->HandleRecord("RMV_QSO:1B Left 14025 CW");
  EXPECT_EQ(revised, std::vector<size_t>{1});
  ASSERT_EQ(c.list.Items.size(), 2u);
}

TEST_F(NetClientTest, OnlyALiteralServerAddressIsConnected) {
  for (const char* address : {"", "000.000.000.000", "server.example.org", "10.0.0.256", "10.0.0"})
    EXPECT_FALSE(c.client->Connect(address, 49201)) << address;
  EXPECT_FALSE(c.client->Connect("127.0.0.1", 70000));
  EXPECT_FALSE(c.client->IsConnected());
}

}  // namespace
}  // namespace network_test
