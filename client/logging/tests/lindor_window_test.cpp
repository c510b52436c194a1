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
    // A word that is no item of the exchange is refused on the status bar, as every contest refuses an
    // entry, never logged with 599 in its place and never met with a box.
    Work("VE5BAD 599 XX");
    EXPECT_EQ(window_->StatusPanelText(2).toStdString(), "Not logged: XX is not a valid Exchange");
    Work(tenMeter ? "VE5BAD 599 SK XX" : "VE5BAD 599 ON XX");
    EXPECT_EQ(window_->StatusPanelText(2).toStdString(), "Not logged: XX is not a valid Exchange");
    window_->ebLeftQSOEntry->clear();
    if (tenMeter) Work("DL1AA 5");
    EXPECT_TRUE(messages_.Texts().empty()) << testing::PrintToString(messages_.Texts());
    ASSERT_EQ(window_->lvMainLog->RowCount(), tenMeter ? 4 : 3);
    const TStrings logged = QsoLines();
    ASSERT_EQ(logged.size(), tenMeter ? 4u : 3u);
    EXPECT_EQ(logged[0].find("^"), std::string::npos) << logged[0];
    // Outside Canada the number "^" stood for is sent; a US station sends its state (its QTH, NY) to
    // the Ten Meter Contest. The report is the one typed.
    EXPECT_NE(logged[0].find(tenMeter ? "K2OUT 599 NY VE3ABC 579 ON" : "K2OUT 599 1 VE3ABC 579 ON"), std::string::npos)
        << logged[0];
    EXPECT_NE(logged[1].find(tenMeter ? "K2OUT 599 NY VE1RAC 599 NS" : "K2OUT 599 2 VE1RAC 599 NS"), std::string::npos)
        << logged[1];
    // Canadian rules: 10 + 20 + 2 points, multipliers ON and NS on 40 m CW.
    // Ten Meter rules: 4 x 4 points, multipliers ON, NS, CT and the DXCC entity DL.
    const int score = core_->GetTotalScore();
    EXPECT_EQ(score, tenMeter ? 4 * 16 : 2 * 32);

    std::filesystem::create_directories(TOVRA_TEST_OUTPUT_DIR);
    window_->grab().save(QString::fromStdString(std::string(TOVRA_TEST_OUTPUT_DIR) + "/Lindor_" +
                                                (tenMeter ? "10m" : "rac") + "_logged_qsos.png"));

    // "Recalculate Score" replays the log file: the same score.
    window_->RefreshScoreDisplays();
    EXPECT_EQ(core_->GetTotalScore(), score);
}

// A Canadian station opens the RAC contest as a station inside Canada: its default messages send its
// province, which the contest takes.
class LindorInsideWindowTest : public TModuleContestWindowTest {
public:
    LindorInsideWindowTest() : TModuleContestWindowTest("lindorinside") {}

protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(StartContest("Lindor", "RAC Canada Winter Contest", 7025000, "CW", "VE3OUT", true, "ON"));
    }
};

TEST_F(LindorInsideWindowTest, ACanadianStationSendsItsProvince)
{
    Work("K1ZZ 5");
    Work("VE7AB BC");
    EXPECT_TRUE(messages_.Texts().empty()) << testing::PrintToString(messages_.Texts());
    const TStrings logged = QsoLines();
    ASSERT_EQ(logged.size(), 2u);
    EXPECT_NE(logged[0].find("VE3OUT 599 ON K1ZZ 599 5"), std::string::npos) << logged[0];
    EXPECT_NE(logged[1].find("VE3OUT 599 ON VE7AB 599 BC"), std::string::npos) << logged[1];
    // 2 + 10 points, the multiplier BC on 40 m CW.
    EXPECT_EQ(core_->GetTotalScore(), 1 * 12);
}

const TLindorContest kContests[] = {{"RAC Canada Winter Contest", "Lindor"}, {"ARRL Ten Meter Contest", "Lindor"}};
INSTANTIATE_TEST_SUITE_P(DemoContests, LindorWindowTest, testing::ValuesIn(kContests),
                         [](const testing::TestParamInfo<TLindorContest>& info) {
                             return std::string(info.param.Name[0] == 'R' ? "RacWinter" : "TenMeter");
                         });

}  // namespace
