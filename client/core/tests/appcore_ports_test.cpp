// The previous session's port assignments: the report for the operator and the reconnection lines.
#include "client/core/tests/appcore_fixture.h"
#include "client/keyer/Keyerlib.h"

namespace {

struct PortCase {
    const char* Name;
    std::vector<std::string> Present;
    const char* Restart;
    std::vector<std::string> Report;
    int Count;
    bool ReportAnswer;
    std::vector<std::string> PortLines;
    bool LinesAnswer;
};

class PortAssignmentTest : public AppcoreTest, public ::testing::WithParamInterface<PortCase> {};

TEST_P(PortAssignmentTest, ReportAndLines) {
    const PortCase& c = GetParam();
    Write("TovraClient.rst", c.Restart);
    TTovraClientApp app;
    app.BuildFileTable();
    for (const std::string& port : c.Present) app.KeyerPairStartup->Left.SerialPorts.Add(port);

    TStringList report;
    int count = -1;
    EXPECT_EQ(app.ReadPreviousPortAssignments(report, count), c.ReportAnswer);
    EXPECT_EQ(count, c.Count);
    std::vector<std::string> reportLines(report.begin(), report.end());
    EXPECT_EQ(reportLines, c.Report);

    TStringList lines;
    EXPECT_EQ(app.ReadPreviousPortLines(lines), c.LinesAnswer);
    std::vector<std::string> portLines(lines.begin(), lines.end());
    EXPECT_EQ(portLines, c.PortLines);
}

const char* const TwoPorts = "PORTASSIGN=COM3,Left Radio,K3,38400,PRND\nPORTASSIGN=COM4,,,,\nEND_OF_RESTART_FILE=YES";

INSTANTIATE_TEST_SUITE_P(
    Cases, PortAssignmentTest,
    ::testing::Values(
        PortCase{"BothPresent", {"COM3", "COM4"}, TwoPorts,
                 {"Previous Session Assigned Ports", "Left Radio (K3) connects to COM3 at 38400", " ",
                  "Available Unassigned Ports", "COM4"},
                 1, true, {"COM3,Left Radio,K3,38400,PRND", "COM4,,,,PRND"}, true},
        PortCase{"AssignedPortGone", {"COM4"}, TwoPorts,
                 {"Previous Session Assigned Ports",
                  "Left Radio (K3) connects to COM3 at 38400 <----- port not available", " ",
                  "Available Unassigned Ports", "COM4"},
                 0, false, {"COM3,Left Radio,K3,38400,PRND", "COM4,,,,PRND"}, false},
        PortCase{"NamesDifferInCase", {"com3", "Com4"}, TwoPorts,
                 {"Previous Session Assigned Ports", "Left Radio (K3) connects to COM3 at 38400", " ",
                  "Available Unassigned Ports", "COM4"},
                 1, true, {"COM3,Left Radio,K3,38400,PRND", "COM4,,,,PRND"}, true},
        PortCase{"OnlyUnassigned", {"COM1", "COM2"}, "PORTASSIGN=COM1,,,,\nPORTASSIGN=COM2,,,,\n",
                 {"Previous Session Assigned Ports", " ", "Available Unassigned Ports", "COM1", "COM2"},
                 0, false, {"COM1,,,,PRND", "COM2,,,,PRND"}, true},
        PortCase{"NoAssignments", {"COM1"}, "CONTEST_NAME=X\n",
                 {"Previous Session Assigned Ports", " ", "Available Unassigned Ports"}, 0, false, {}, true},
        PortCase{"HandEditedShortLine", {"COM5"}, "PORTASSIGN=COM5,GPS\n",
                 {"Previous Session Assigned Ports", "GPS () connects to COM5 at ", " ", "Available Unassigned Ports"},
                 1, true, {"COM5,,,,PRND"}, true}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(AppcoreTest, PortAssignmentsOfAnUnreadableFileAreEmpty) {
    TTovraClientApp app;
    app.BuildFileTable();
    TStringList report, lines;
    int count = 0;
    EXPECT_FALSE(app.ReadPreviousPortAssignments(report, count));
    EXPECT_EQ(report.Count(), 3);
    EXPECT_TRUE(app.ReadPreviousPortLines(lines));
    EXPECT_EQ(lines.Count(), 0);
}

}  // namespace
