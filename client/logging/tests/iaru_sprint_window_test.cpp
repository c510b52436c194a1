// The IARU HF championship, the North American Sprint (both builds of its module) and the Rookie Roundup opened from the demo
// installation's contest list and logged through the running window: the exchange typed into the entry
// line, Enter twice, the QSO in the log list and the log view file, the score shown and given back by
// the replay of the log.
#include <gtest/gtest.h>

#include <QTableWidget>

#include <filesystem>
#include <string>
#include <vector>

#include "client/logging/tests/ModuleContestWindow.h"

namespace {

const testing::Environment* const g_environment = testing::AddGlobalTestEnvironment(new TQtEnvironment);

using TStrings = TModuleContestWindowTest::TStrings;

struct TIaruSprintContest {
    const char* Name;
    const char* Module;
    const char* Slug;
    const char* CheckTitle;   // the entry line's last check column
    const char* Entry;        // a caller's call and exchange
    TStrings Checks;          // the check row of that entry
    const char* Logged;       // the own and the received part of its log line
    const char* BandMults;    // the score panel's multipliers of 40 m CW: "-" where they count per contest
};

std::string Cell(const QTableWidget* grid, int row, int column)
{
    const QTableWidgetItem* item = grid->item(row, column);
    return item != nullptr ? item->text().toStdString() : "";
}

class IaruSprintWindowTest : public TModuleContestWindowTest, public testing::WithParamInterface<TIaruSprintContest> {
public:
    IaruSprintWindowTest() : TModuleContestWindowTest("iarusprint") {}

protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(StartContest(GetParam().Module, GetParam().Name)); }
};

TEST_P(IaruSprintWindowTest, LogsTheExchangeThroughTheEntryLine)
{
    const TIaruSprintContest& c = GetParam();
    EXPECT_EQ(window_->sgCheck->item(0, 1)->text().toStdString(), "Call");
    EXPECT_EQ(window_->sgCheck->item(0, window_->sgCheck->columnCount() - 1)->text().toStdString(), c.CheckTitle);
    Type(c.Entry);
    EXPECT_EQ(CheckRow(), c.Checks);

    Work(c.Entry);
    EXPECT_TRUE(messages_.Texts().empty()) << testing::PrintToString(messages_.Texts());
    ASSERT_EQ(window_->lvMainLog->RowCount(), 1);
    const TStrings logged = QsoLines();
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find(c.Logged), std::string::npos) << logged[0];
    const int score = core_->GetTotalScore();
    EXPECT_GT(score, 0);

    std::filesystem::create_directories(TOVRA_TEST_OUTPUT_DIR);
    window_->grab().save(QString::fromStdString(std::string(TOVRA_TEST_OUTPUT_DIR) + "/" + c.Slug + "_logged_qsos.png"));

    // "Recalculate Score" replays the log file: the same score.
    window_->RefreshScoreDisplays();
    EXPECT_EQ(core_->GetTotalScore(), score);

    // The score panel shows what the module counts: the QSO's band cell and the totals.
    int column = -1;
    for (int k = 0; k < window_->sgScore->columnCount(); ++k)
        if (Cell(window_->sgScore, 0, k) == "40CW") column = k;
    ASSERT_GE(column, 0);
    EXPECT_EQ(Cell(window_->sgScore, 1, column), "1");
    EXPECT_EQ(Cell(window_->sgScore, 2, column), c.BandMults);
    EXPECT_EQ(Cell(window_->sgTotals, 2, 0), "1");
    EXPECT_EQ(Cell(window_->sgTotals, 3, 0), std::to_string(score));
}

const TIaruSprintContest kContests[] = {
    {"IARU HF World Championship", "Ostrel", "IaruHf", "Exchange", "OA4O 579R RCP", {"OA4O", "579R", "RCP-OA"},
     "K2OUT 599 08 OA4O 579 RCP-OA", "1"},
    {"North American Sprint CW", "Dashel", "NaSprintCw", "QTH", "K1ZZ 3 BOB ME", {"K1ZZ", "3", "BOB", "ME"},
     "K2OUT 1 DAVE NY K1ZZ 3 BOB ME", "-"},
    {"ARRL Rookie Roundup CW", "Dashel", "RookieRoundupCw", "QTH", "K1ZZ 25 BOB ME", {"K1ZZ", "25", "BOB", "ME"},
     "K2OUT 24 DAVE NY K1ZZ 25 BOB ME", "-"},
    // The older build through the earlier LOGQSO and PARSESTRTOCHECKATINDEX.
    {"North American Sprint CW (Older Module)", "DashelOld", "NaSprintCwOlder", "QTH", "K1ZZ 3 BOB ME",
     {"K1ZZ", "3", "BOB", "ME"}, "K2OUT 1 DAVE NY K1ZZ 3 BOB ME", "-"},
};
INSTANTIATE_TEST_SUITE_P(DemoContests, IaruSprintWindowTest, testing::ValuesIn(kContests),
                         [](const testing::TestParamInfo<TIaruSprintContest>& info) { return std::string(info.param.Slug); });

}  // namespace
