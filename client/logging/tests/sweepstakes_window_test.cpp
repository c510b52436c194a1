// The demo's CW and phone Sweepstakes opened from the installation's contest list and logged through the
// running window: the exchange typed in any order into the entry line, Enter twice, the QSO in the log
// list and the log view file, the score shown and given back by a recalculation.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "client/logging/tests/ModuleContestWindow.h"

namespace {

const testing::Environment* const g_environment = testing::AddGlobalTestEnvironment(new TQtEnvironment);

using TStrings = TModuleContestWindowTest::TStrings;

struct TSweepstakesContest {
    const char* Name;
    const char* Slug;
    int Hz;
    const char* Mode;
};

class SweepstakesWindowTest : public TModuleContestWindowTest, public testing::WithParamInterface<TSweepstakesContest> {
public:
    SweepstakesWindowTest() : TModuleContestWindowTest("sweepstakes") {}

protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(StartContest("Sweepstakes", GetParam().Name, GetParam().Hz, GetParam().Mode)); }
};

TEST_P(SweepstakesWindowTest, LogsTheExchangeTypedInAnyOrder)
{
    EXPECT_EQ(window_->sgCheck->item(0, 1)->text().toStdString(), "Call");
    Type("143 B W1AW 61 CT");
    EXPECT_EQ(CheckRow(), (TStrings{"W1AW", "143", "B", "61", "CT"}));

    Work("143 B W1AW 61 CT");
    Work("K1ZZ 12A 88 CT");
    Work("7 Q N5XX 01 STEX");
    EXPECT_TRUE(messages_.Texts().empty()) << testing::PrintToString(messages_.Texts());
    ASSERT_EQ(window_->lvMainLog->RowCount(), 3);
    const TStrings logged = QsoLines();
    ASSERT_EQ(logged.size(), 3u);
    // "^A" of the contest's message goes into the log as the serial it stood for and precedence A.
    const std::string mode = std::string(" ") + (std::string(GetParam().Mode) == "CW" ? "CW" : "PH") + " ";
    EXPECT_NE(logged[0].find(mode), std::string::npos) << logged[0];
    EXPECT_NE(logged[0].find("K2OUT 1 A 95 ENY W1AW 143 B 61 CT"), std::string::npos) << logged[0];
    EXPECT_NE(logged[1].find("K2OUT 2 A 95 ENY K1ZZ 12 A 88 CT"), std::string::npos) << logged[1];
    EXPECT_NE(logged[2].find("K2OUT 3 A 95 ENY N5XX 7 Q 01 STX"), std::string::npos) << logged[2];
    // Sections CT and STX; three QSOs of 2 points.
    EXPECT_EQ(core_->GetTotalScore(), 2 * 6);

    std::filesystem::create_directories(TOVRA_TEST_OUTPUT_DIR);
    window_->grab().save(QString::fromStdString(std::string(TOVRA_TEST_OUTPUT_DIR) + "/Sweepstakes_" + GetParam().Slug +
                                                "_logged_qsos.png"));

    // "Recalculate Score" replays the log file: the same score.
    window_->RefreshScoreDisplays();
    EXPECT_EQ(core_->GetTotalScore(), 2 * 6);
}

// An exchange with a wrong item is not logged, and the reason names the item that failed: "12 Z" is
// the serial 12 and a letter that is no precedence.
TEST_P(SweepstakesWindowTest, ARefusalNamesTheItemThatFailed)
{
    Type("K4BAD 12 Z 7 XYZ");
    EXPECT_EQ(CheckRow(), (TStrings{"K4BAD", "12", "", "12", ""}));
    window_->StatusPanels[2]->clear();
    Work("K4BAD 12 Z 7 XYZ");
    EXPECT_TRUE(messages_.Texts().empty()) << testing::PrintToString(messages_.Texts());
    EXPECT_EQ(window_->lvMainLog->RowCount(), 0);
    const std::string reason = window_->StatusPanelText(2).toStdString();
    EXPECT_EQ(reason.rfind("Not logged: ", 0), 0u) << reason;
    EXPECT_NE(reason.find("Prec."), std::string::npos) << reason;
}

const TSweepstakesContest kContests[] = {{"ARRL Sweepstakes CW", "Cw", 7025000, "CW"},
                                         {"ARRL Sweepstakes SSB", "Ssb", 14250000, "PH"}};
INSTANTIATE_TEST_SUITE_P(DemoContests, SweepstakesWindowTest, testing::ValuesIn(kContests),
                         [](const testing::TestParamInfo<TSweepstakesContest>& info) { return std::string(info.param.Slug); });

}  // namespace
