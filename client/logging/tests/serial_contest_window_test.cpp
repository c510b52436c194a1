// The FOC Marathon and the memorial prefix contest opened from the demo installation's contest list and
// logged through the running window: the call, report and number typed into the entry line, Enter
// twice, the QSO in the log list and the log view file, the score shown; the log resumed gives it back.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "client/logging/tests/ModuleContestWindow.h"
#include "client/contesthost/Contestlib.h"

namespace {

const testing::Environment* const g_environment = testing::AddGlobalTestEnvironment(new TQtEnvironment);

using TStrings = TModuleContestWindowTest::TStrings;

struct TSerialContest {
    const char* Name;
    const char* Module;
};

class SerialContestWindowTest : public TModuleContestWindowTest, public testing::WithParamInterface<TSerialContest> {
public:
    SerialContestWindowTest() : TModuleContestWindowTest("serialcontest") {}

protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(StartContest(GetParam().Module, GetParam().Name)); }
};

TEST_P(SerialContestWindowTest, LogsCallReportAndNumberThroughTheEntryLine)
{
    EXPECT_EQ(window_->sgCheck->item(0, 1)->text().toStdString(), "Call");
    Type("G4FOC 579R 13");
    EXPECT_EQ(CheckRow(), (TStrings{"G4FOC", "579", "13"}));

    Work("G4FOC 579R 13");
    Work("DL1AA 599 21");
    EXPECT_TRUE(messages_.Texts().empty()) << testing::PrintToString(messages_.Texts());
    ASSERT_EQ(window_->lvMainLog->RowCount(), 2);
    const TStrings logged = QsoLines();
    ASSERT_EQ(logged.size(), 2u);
    // The report is always logged as 599; the number sent is the one the messages send.
    EXPECT_NE(logged[0].find(" CW "), std::string::npos) << logged[0];
    EXPECT_NE(logged[0].find("K2OUT 599 "), std::string::npos) << logged[0];
    EXPECT_NE(logged[0].find(" G4FOC 599 13"), std::string::npos) << logged[0];
    EXPECT_EQ(logged[0].find("^"), std::string::npos) << logged[0];
    // The marathon keeps no serial: its messages send the operator's own number; the memorial
    // contest's "^" counts 1, 2.
    const bool counts = std::string(GetParam().Module) == "Galvor";
    EXPECT_NE(logged[1].find(counts ? "K2OUT 599 2 DL1AA 599 21" : "K2OUT 599 1234 DL1AA 599 21"), std::string::npos)
        << logged[1];
    const int score = core_->GetTotalScore();
    EXPECT_GT(score, 0);

    std::filesystem::create_directories(TOVRA_TEST_OUTPUT_DIR);
    window_->grab().save(QString::fromStdString(std::string(TOVRA_TEST_OUTPUT_DIR) + "/" + GetParam().Module +
                                                "_logged_qsos.png"));

    // "Recalculate Score" replays the log file: the same score.
    window_->RefreshScoreDisplays();
    EXPECT_EQ(core_->GetTotalScore(), score);
}

const TSerialContest kContests[] = {{"FOC Marathon", "Runnel"}, {"Memorial Prefix Contest CW", "Galvor"}};
INSTANTIATE_TEST_SUITE_P(DemoContests, SerialContestWindowTest, testing::ValuesIn(kContests),
                         [](const testing::TestParamInfo<TSerialContest>& info) { return std::string(info.param.Module); });

}  // namespace
