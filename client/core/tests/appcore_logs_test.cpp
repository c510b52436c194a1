// Diagnostic logs: the time stamp, the batched local activity log and the information dump.
#include "client/core/tests/appcore_fixture.h"

namespace {

TEST_F(AppcoreTest, ActivityTimeStampFormat) {
    struct Case {
        TDateTime When;
        const char* Expected;
    };
    const Case cases[] = {
        {EncodeDate(2024, 10, 12) + EncodeTime(14, 5, 9, 0), "Sat Oct 12 14:05:09 2024: "},
        {EncodeDate(2025, 1, 3) + EncodeTime(0, 0, 0, 0), "Fri Jan 03 00:00:00 2025: "},
        {EncodeDate(2023, 12, 31) + EncodeTime(23, 59, 59, 0), "Sun Dec 31 23:59:59 2023: "},
    };
    for (const Case& c : cases) {
        now_ = c.When;
        EXPECT_EQ(TTovraClientApp::ActivityTimeStamp(), c.Expected);
    }
}

TEST_F(AppcoreTest, ActivityLineIsLocalTimeStampAndText) {
    SetTestClock([this] { return now_; }, -300);  // five hours west of UTC
    TTovraClientApp app;
    app.BuildFileTable();
    app.ActivityLogsOn = true;
    app.WriteActivityLog("START OF SETUPUSERINTERFACE");
    app.WriteActivityLog("END OF SETUPUSERINTERFACE");
    EXPECT_EQ(Lines("TovraClient.act"), (std::vector<std::string>{"Sat Oct 12 09:05:09 2024: START OF SETUPUSERINTERFACE",
                                                                   "Sat Oct 12 09:05:09 2024: END OF SETUPUSERINTERFACE"}));
}

TEST_F(AppcoreTest, LocalActivityIsWrittenInBatchesOfEleven) {
    TTovraClientApp app;
    app.BuildFileTable();
    for (int i = 1; i <= 10; ++i) app.WriteLocalActivityLog("QSO:" + std::to_string(i));
    EXPECT_FALSE(Exists("TovraClientLocalActivity.log"));
    app.WriteLocalActivityLog("QSO:11");
    auto lines = Lines("TovraClientLocalActivity.log");
    ASSERT_EQ(lines.size(), 11u);
    EXPECT_EQ(lines.front(), "Sat Oct 12 14:05:09 2024: QSO:1");
    EXPECT_EQ(lines.back(), "Sat Oct 12 14:05:09 2024: QSO:11");
    app.WriteLocalActivityLog("REV_QSO:12");
    EXPECT_EQ(Lines("TovraClientLocalActivity.log").size(), 11u);
    app.FlushLocalActivityLog();
    lines = Lines("TovraClientLocalActivity.log");
    ASSERT_EQ(lines.size(), 12u);
    EXPECT_EQ(lines.back(), "Sat Oct 12 14:05:09 2024: REV_QSO:12");
}

TEST_F(AppcoreTest, LocalActivityLinesSurviveAFailedWrite) {
    TTovraClientApp app;
    app.BuildFileTable();
    std::filesystem::create_directories(Path("TovraClientLocalActivity.log"));  // the file can't be opened
    for (int i = 1; i <= 11; ++i) app.WriteLocalActivityLog("QSO:" + std::to_string(i));
    EXPECT_EQ(app.LocalActivityBuffer.Count(), 11);
    std::filesystem::remove(Path("TovraClientLocalActivity.log"));
    app.WriteLocalActivityLog("QSO:12");
    EXPECT_EQ(app.LocalActivityBuffer.Count(), 0);
    EXPECT_EQ(Lines("TovraClientLocalActivity.log").size(), 12u);
}

TEST_F(AppcoreTest, InformationDumpHoldsOnlyTheLastRun) {
    TTovraClientApp app;
    app.BuildFileTable();
    app.DebugOn = true;
    app.Network.Operators.Add("K1ABC");
    app.OperatorNotes.Add("Antenna down");
    app.WriteInformationDump();
    app.WriteInformationDump();
    auto lines = Lines("TovraClient.dbg");
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "---------INFORMATION ON THE APPLICATION FOLLOWS --------"), 1);
    EXPECT_EQ(lines[1], "Application home directory: " + home_);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Debugging is turned on"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "  K1ABC"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "  Antenna down"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Application is standalone"), lines.end());
    EXPECT_EQ(lines[lines.size() - 2], "Required minutes on a band: 10");
}

TEST_F(AppcoreTest, NoDumpWhileDebuggingIsOff) {
    TTovraClientApp app;
    app.BuildFileTable();
    app.WriteInformationDump();
    EXPECT_FALSE(Exists("TovraClient.dbg"));
}

}  // namespace
