// The network restart file: writing, reading back, and files that are missing or invalid.
#include "client/logging/NetworkRestart.h"

#include "client/logging/tests/LoggingTestSupport.h"

namespace logging_test {
namespace {

std::vector<std::string> Items(const TStringList& list) { return {list.begin(), list.end()}; }
void SetItems(TStringList& list, const std::vector<std::string>& items) {
    list.Clear();
    for (const std::string& item : items) list.Add(item);
}

class NetworkRestartTest : public TLoggingTest {
protected:
    TNetworkSettings Written() const {
        TNetworkSettings s;
        s.OperatorPosition = "C";
        s.OperatorId = "K1ABCDEFGH";  // ten characters, kept whole
        s.NetworkPort = 49201;
        s.ServerAddress = "192.168.100.200";
        SetItems(s.Operators, {"W1AW", "K1ABC", "N0XX"});
        SetItems(s.OperatingPositions, {"A", "B", "C"});
        return s;
    }
};

TEST_F(NetworkRestartTest, WrittenFileHasTheLinesInOrderAndNoFinalLineBreak) {
    ASSERT_TRUE(WriteNetworkRestartFile(paths_.NetworkRestartFile, Written(), host_));
    EXPECT_EQ(ReadText(paths_.NetworkRestartFile),
              "START_OF_NETWORKRESTART_FILE=YES\nOPERATOR_POS=C\nOPERATOR_ID=K1ABCDEFGH\nNETWORK_PORT=49201\n"
              "NW_SERVER_ADDR=192.168.100.200\nALL_OPERATOR_ID=W1AW\nALL_OPERATOR_ID=K1ABC\nALL_OPERATOR_ID=N0XX\n"
              "ALL_POSITIONS=A\nALL_POSITIONS=B\nALL_POSITIONS=C\nEND_OF_NETWORKRESTART_FILE=YES");
    EXPECT_EQ(host_.Activity, (std::vector<std::string>{"SAVING NETWORK RESTART FILE"}));
}

TEST_F(NetworkRestartTest, RoundTripAndRepeatedReads) {
    ASSERT_TRUE(WriteNetworkRestartFile(paths_.NetworkRestartFile, Written(), host_));
    TNetworkSettings read;
    for (int i = 0; i < 2; ++i) {  // "Network Access" opened twice
        ASSERT_EQ(ReadNetworkRestartFile(paths_.NetworkRestartFile, read, host_), TNetworkRestartRead::Read);
        EXPECT_EQ(read.OperatorPosition, "C");
        EXPECT_EQ(read.OperatorId, "K1ABCDEFGH");
        EXPECT_EQ(read.NetworkPort, 49201);
        EXPECT_EQ(read.ServerAddress, "192.168.100.200");
        EXPECT_EQ(Items(read.Operators), Items(Written().Operators));
        EXPECT_EQ(Items(read.OperatingPositions), Items(Written().OperatingPositions));
    }
}

TEST_F(NetworkRestartTest, ReadingEdgeCases) {
    const struct {
        const char* Text;
        const char* Position;
        const char* Id;
        int Port;
        const char* Address;
        std::vector<std::string> Operators;
    } cases[] = {
        {"start_of_networkrestart_file=yes\nEND_OF_NETWORKRESTART_FILE=yes\n", "A", "", 777, "000.000.000.000", {}},
        {"END_OF_NETWORKRESTART_FILE=YES\nOPERATOR_POS= BC \nSTART_OF_NETWORKRESTART_FILE=YES\n", "B", "", 777,
         "000.000.000.000", {}},
        {"START_OF_NETWORKRESTART_FILE=YES\nOPERATOR_ID=  ABCDEFGHIJKL \nNW_SERVER_ADDR=1234567890123456789\n"
         "NETWORK_PORT=12ab\nALL_OPERATOR_ID=X=Y\nALL_OPERATOR_ID\nall_operator_id=lower\n"
         "END_OF_NETWORKRESTART_FILE=YES",
         "A", "ABCDEFGHIJ", 777, "1234567890123456", {"X", ""}},
        {"START_OF_NETWORKRESTART_FILE=YES\r\nNETWORK_PORT=6000\r\nEND_OF_NETWORKRESTART_FILE=YES\r\n", "A", "", 6000,
         "000.000.000.000", {}},
    };
    for (const auto& c : cases) {
        Write(paths_.NetworkRestartFile, c.Text);
        TNetworkSettings s = Written();
        ASSERT_EQ(ReadNetworkRestartFile(paths_.NetworkRestartFile, s, host_), TNetworkRestartRead::Read) << c.Text;
        EXPECT_EQ(s.OperatorPosition, c.Position) << c.Text;
        EXPECT_EQ(s.OperatorId, c.Id) << c.Text;
        EXPECT_EQ(s.NetworkPort, c.Port) << c.Text;
        EXPECT_EQ(s.ServerAddress, c.Address) << c.Text;
        EXPECT_EQ(Items(s.Operators), c.Operators) << c.Text;
        EXPECT_EQ(Items(s.OperatingPositions), (std::vector<std::string>{"A", "B", "C", "D", "E"})) << c.Text;
    }
}

// The file holds only the sign-in: the core's other network settings stay as they were.
TEST_F(NetworkRestartTest, ReadingLeavesTheSettingsTheFileDoesNotHold) {
    ASSERT_TRUE(WriteNetworkRestartFile(paths_.NetworkRestartFile, Written(), host_));
    TNetworkSettings s;
    s.IsNetworked = true;
    s.ClientEnabled = false;
    s.DriverPort = 778;
    s.LastServerMessage = 46000.5;
    s.ServerSilenceAllowed = 0.25;
    ASSERT_EQ(ReadNetworkRestartFile(paths_.NetworkRestartFile, s, host_), TNetworkRestartRead::Read);
    EXPECT_EQ(s.OperatorPosition, "C");
    EXPECT_EQ(Items(s.Operators), Items(Written().Operators));
    EXPECT_TRUE(s.IsNetworked);
    EXPECT_FALSE(s.ClientEnabled);
    EXPECT_EQ(s.DriverPort, 778);
    EXPECT_EQ(s.LastServerMessage.Val, 46000.5);
    EXPECT_EQ(s.ServerSilenceAllowed.Val, 0.25);
}

TEST_F(NetworkRestartTest, MissingOrInvalidFilesLeaveTheSettings) {
    TNetworkSettings s = Written();
    EXPECT_EQ(ReadNetworkRestartFile(Home("none.rst"), s, host_), TNetworkRestartRead::Missing);
    EXPECT_EQ(host_.Activity.back(), "COULD NOT OPEN NETWORK RESTART FILE");
    EXPECT_EQ(messages_.Count(), 0u);
    for (const char* text : {"START_OF_NETWORKRESTART_FILE=YES\nOPERATOR_POS=Z\n",
                             "START_OF_NETWORKRESTART_FILE= YES\nEND_OF_NETWORKRESTART_FILE=YES\n",
                             "OPERATOR_POS=Z\nEND_OF_NETWORKRESTART_FILE=YES"}) {
        Write(paths_.NetworkRestartFile, text);
        EXPECT_EQ(ReadNetworkRestartFile(paths_.NetworkRestartFile, s, host_), TNetworkRestartRead::Invalid) << text;
        EXPECT_EQ(messages_.LastText(), "Invalid Network Restart File");
        EXPECT_EQ(s.OperatorPosition, "C");
        EXPECT_EQ(s.NetworkPort, 49201);
    }
}

}  // namespace
}  // namespace logging_test
