// The Canadian winter contest and the Ten Meter Contest opened from the demo installation's contest list
// and logged through the running window: the call and exchange typed into the entry line, Enter twice,
// the QSO in the log list and the log view file, the score shown; "Recalculate Score" gives it back.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "client/logging/tests/ModuleContestWindow.h"
#include "client/contesthost/Contestlib.h"

namespace {

const testing::Environment* const g_environment = testing::AddGlobalTestEnvironment(new TQtEnvironment);

using TStrings = TModuleContestWindowTest::TStrings;

struct TLindorContest {
    const char* Name;
    const char* Module;
};

class LindorWindowTest : public TModuleContestWindowTest, public testing::WithParamInterface<TLindorContest> {
public:
    LindorWindowTest() : TModuleContestWindowTest("lindorcontest") {}

protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(StartContest(GetParam().Module, GetParam().Name)); }
};

TEST_P(LindorWindowTest, LogsCallAndExchangeThroughTheEntryLine)
{
    const bool tenMeter = std::string(GetParam().Name) == "ARRL Ten Meter Contest";
    if (tenMeter) {
        core_->RadioPair->Left.SetFrequency(28025000);
        window_->ebLeftFreq->setText("28025.00");
    }
    EXPECT_EQ(window_->sgCheck->item(0, 1)->text().toStdString(), "Call");
    Type("VE3ABC 579R ON");
    EXPECT_EQ(CheckRow(), (TStrings{"VE3ABC", "579", "ON"}));

    Work("VE3ABC 579R ON");
    Work("VE1RAC NS");
    Work(tenMeter ? "K1ZZ CT" : "K1ZZ 5");
    EXPECT_TRUE(messages_.Texts().empty()) << testing::PrintToString(messages_.Texts());
    ASSERT_EQ(window_->lvMainLog->RowCount(), 3);
    const TStrings logged = QsoLines();
    ASSERT_EQ(logged.size(), 3u);
    EXPECT_EQ(logged[0].find("^"), std::string::npos) << logged[0];
    // Outside Canada the number "^" stood for is sent; a US station sends its state to the Ten Meter Contest.
    EXPECT_NE(logged[0].find(tenMeter ? "K2OUT 599 NJ VE3ABC 599 ON" : "K2OUT 599 1 VE3ABC 599 ON"), std::string::npos)
        << logged[0];
    EXPECT_NE(logged[1].find(tenMeter ? "K2OUT 599 NJ VE1RAC 599 NS" : "K2OUT 599 2 VE1RAC 599 NS"), std::string::npos)
        << logged[1];
    // Canadian rules: 10 + 20 + 2 points, multipliers ON and NS on 40 m CW.
    // Ten Meter rules: 3 x 4 points, multipliers ON, NS and CT.
    const int score = core_->GetTotalScore();
    EXPECT_EQ(score, tenMeter ? 3 * 12 : 2 * 32);

    std::filesystem::create_directories(TOVRA_TEST_OUTPUT_DIR);
    window_->grab().save(QString::fromStdString(std::string(TOVRA_TEST_OUTPUT_DIR) + "/Lindor_" +
                                                (tenMeter ? "10m" : "rac") + "_logged_qsos.png"));

    // "Recalculate Score" replays the log file: the same score.
    window_->RefreshScoreDisplays();
    EXPECT_EQ(core_->GetTotalScore(), score);
}

const TLindorContest kContests[] = {{"RAC Canada Winter Contest", "Lindor"}, {"ARRL Ten Meter Contest", "Lindor"}};
INSTANTIATE_TEST_SUITE_P(DemoContests, LindorWindowTest, testing::ValuesIn(kContests),
                         [](const testing::TestParamInfo<TLindorContest>& info) {
                             return std::string(info.param.Name[0] == 'R' ? "RacWinter" : "TenMeter");
                         });

}  // namespace
