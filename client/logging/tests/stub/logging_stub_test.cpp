// The logging services over a real application core whose contest module is the stub double: what the
// new-contest sequence, the replay and the score answer send to the module, as its journal records it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "client/core/Appunit.h"
#include "client/core/tests/installation_fixture.h"
#include "client/logging/LogServices.h"
#include "client/logging/LogText.h"
#include "platform/core/Paths.h"
#include "platform/ui/Messages.h"
#include "platform/ui/tests/BoxWatcher.h"

using namespace tovra::logging;

namespace {

class LoggingStubTest : public InstallationTest {
protected:
    LoggingStubTest() : InstallationTest("logging_stub") {}

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(InstallationTest::SetUp());
        PointStubFilesAt(home_);
        Write("TovraClient.ini", "ACTIVITYLOGS_ON_OFF=OFF\n");
        Write("ContestDefns/Contests.dat", "CONTEST=OH-QP,Vindle.dll,Vindle.def\n");
        Write("ContestDefns/Vindle.def", "");
        Write("Devices/Devices.dat", "RADIO=RigA,RigA.dll,38400\n");
        std::filesystem::copy_file(std::string(TOVRA_DOUBLES_DIR) + "/StubContestAll.so", Path("ContestDefns/Vindle.so"));
        Write("answers.txt",
              "SETRESTARTFILENAME.ok=1\nOPENCONTESTDATA.ok=1\nSETLOGFILENAME.ok=1\nNUMFULLLOGITEMS.count=3\n"
              "FULLLOGITEMATINDEX.buffer@0=Radio\nFULLLOGITEMATINDEX.buffer@1=KHz\nFULLLOGITEMATINDEX.buffer@2=Mode\n"
              "GETTOTALSCORE.score=4321\nGETMULTCOUNT.count=17\n");
    }
    void TearDown() override {
        StopStubFiles();
        InstallationTest::TearDown();
    }
    std::vector<std::string> JournalOf(const std::string& exportName) const {
        std::vector<std::string> lines, out;
        ReadLines(Path("journal.txt"), lines);
        for (const std::string& line : lines)
            if ((line + "|").find("|" + exportName + "|") != std::string::npos) out.push_back(line);
        return out;
    }
    std::unique_ptr<TTovraClientApp> OpenApp() {
        auto app = std::make_unique<TTovraClientApp>();
        EXPECT_TRUE(app->RunStartupCheck());
        app->SetContestName("OH-QP");
        EXPECT_TRUE(app->OpenContest());
        std::filesystem::remove(Path("journal.txt"));
        return app;
    }

    TBoxWatcher messages_{TBoxWatcher::kReadAfterwards};
};

TEST_F(LoggingStubTest, NewContestTellsTheModuleTheLogFile) {
    auto app = OpenApp();
    TLogServices services(*app);
    services.LogView.ReloadLogIntoContest();
    std::vector<std::string> header;
    ReadLines(app->GetLogViewFileName(), header);
    EXPECT_EQ(header, (std::vector<std::string>{"HDR:ID Radio KHz Mode"}));
    EXPECT_EQ(JournalOf("SETLOGFILENAME"),
              (std::vector<std::string>{"StubContestAll|SETLOGFILENAME|path=" + app->GetLogViewFileName()}));
    EXPECT_EQ(JournalOf("INITCATPOINTSFROMLOGVIEWFILE"),
              (std::vector<std::string>{"StubContestAll|INITCATPOINTSFROMLOGVIEWFILE|logFile=" +
                                        app->GetLogViewFileName()}));
}

TEST_F(LoggingStubTest, ReplayGivesTheModuleTheNextIdAndScoreComesFromIt) {
    auto app = OpenApp();
    app->Network.OperatorPosition = "B";
    TLogServices services(*app);
    std::vector<std::string> replayed;
    services.Host.ReplayLine = [&](const std::string& line) { replayed.push_back(line); };
    Write("TovraClientLogView.log", "HDR:ID Radio KHz Mode \nQSO:4B Left 14025 CW\nQSO:9A Left 7040 CW\n");
    ASSERT_TRUE(services.LogView.RestoreDupeDataFromLogViewLogs());
    EXPECT_EQ(replayed.size(), 2u);
    // Past this position's own ids: position A's QSO after 4B leaves no gap in B's numbers.
    EXPECT_EQ(JournalOf("SETQSOIDNUMBER"), (std::vector<std::string>{"StubContestAll|SETQSOIDNUMBER|id=5"}));
    EXPECT_EQ(services.Archive.FormatScoreMessage(), "SCORE:0 17 4321");
}

// The replay hands each kept line to the core's scoring sequence, as the program installs it.
TEST_F(LoggingStubTest, ReplayedLinesReachTheModuleInLogOrder) {
    messages_.ExpectMessage("QSO lines without an id were not replayed: 1");
    Write("answers.txt", "SETRESTARTFILENAME.ok=1\nOPENCONTESTDATA.ok=1\nSETLOGFILENAME.ok=1\n"
                         "LOGVIEWTORESTARTLINE.buffer=Left,20,CW,K1ABC_ALB_SMI,599 SMI\n");
    auto app = OpenApp();
    TLogServices services(*app);
    services.Host.ReplayLine = [&](const std::string& line) { app->PerformScoringSequenceOnLogLine(line); };
    Write("TovraClientLogView.log",
          "HDR:ID Radio KHz Mode \nQSO:1A Left 14025 CW\nQSO:\nQSO:2A  Left 7040 CW  \nnoise\n");
    ASSERT_TRUE(services.LogView.RestoreDupeDataFromLogViewLogs());
    EXPECT_EQ(JournalOf("LOGVIEWTORESTARTLINE"),
              (std::vector<std::string>{"StubContestAll|LOGVIEWTORESTARTLINE|logLine=QSO:1A Left 14025 CW|length=200",
                                        "StubContestAll|LOGVIEWTORESTARTLINE|logLine=QSO:2A  Left 7040 CW|length=200"}));
    const std::vector<std::string> points = JournalOf("ADDQSOPOINTS");
    ASSERT_EQ(points.size(), 2u);
    EXPECT_NE(points[0].find("|entry=K1ABC_ALB_SMI|band=20|mode=CW|"), std::string::npos) << points[0];
    EXPECT_EQ(JournalOf("SETQSOIDNUMBER"), (std::vector<std::string>{"StubContestAll|SETQSOIDNUMBER|id=3"}));
    EXPECT_EQ(messages_.Count(), 1u);  // the line without an id is reported, not replayed
}

}  // namespace
