// What the operator types is what the contest logs, in the running window over the demo installation:
// the entry typed key by key, Enter twice, the QSO line read back from the log view file. The check grid
// shows what the contest's checks made of the words (a report without its "R"; for a dupe the exchange
// the station gave before, as a hint where nothing was typed), and none of it takes the typed words'
// place in the logged QSO.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>

#include <string>
#include <vector>

#include "client/logging/Checkgrid.h"
#include "client/logging/tests/ModuleContestWindow.h"
#include "client/logging/tests/TypedProgram.h"

namespace {

const testing::Environment* const g_environment = testing::AddGlobalTestEnvironment(new TQtEnvironment);

using TStrings = TModuleContestWindowTest::TStrings;

class TypedExchangeWindowTest : public TModuleContestWindowTest {
public:
    TypedExchangeWindowTest() : TModuleContestWindowTest("typedexchange") {}

protected:
    QLineEdit* Entry() const { return window_->ebLeftQSOEntry; }
    // The caller's call and exchange typed key by key into an empty entry line, as the operator does.
    void KeyIn(const std::string& text)
    {
        core_->LeftEnterKeyProcessor->SetState(1);
        Entry()->clear();
        Entry()->setFocus();
        ::Type(Entry(), QString::fromStdString(text));
        ASSERT_EQ(Entry()->text().toStdString(), text);
    }
    // Enter sends our exchange, Enter logs.
    void EnterTwice()
    {
        Key(Entry(), Qt::Key_Return);
        Key(Entry(), Qt::Key_Return);
    }
    void ExpectNoBox() { EXPECT_TRUE(messages_.Texts().empty()) << testing::PrintToString(messages_.Texts()); }
    std::vector<bool> HintRow() const
    {
        std::vector<bool> hints;
        for (int c = 1; c < window_->sgCheck->columnCount(); ++c) hints.push_back(window_->CheckGrid->IsHint(1, c));
        return hints;
    }
};

struct TReportCase {
    const char* Contest;
    int Hz;
    const char* Logged;  // our exchange, then his, as the log line writes them
    const char* Slug;
};

class ReportWindowTest : public TypedExchangeWindowTest, public testing::WithParamInterface<TReportCase> {};

// A report typed with its "R" (as the RAC and the Ten Meter contests' stations give it) reaches the
// contest whole: the grid shows the report's digits, the log line the report the contest read.
TEST_P(ReportWindowTest, ReportWithItsSuffixReachesTheContest)
{
    ASSERT_NO_FATAL_FAILURE(StartContest("Lindor", GetParam().Contest, GetParam().Hz));
    ASSERT_NO_FATAL_FAILURE(KeyIn("VE3ABC 579R ON"));
    EXPECT_EQ(CheckRow(), (TStrings{"VE3ABC", "579", "ON"}));
    EnterTwice();
    ExpectNoBox();
    const TStrings logged = QsoLines();
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find(GetParam().Logged), std::string::npos) << logged[0];
}

const TReportCase kReportCases[] = {
    {"RAC Canada Winter Contest", 7025000, "K2OUT 599 1 VE3ABC 579 ON", "RacWinter"},
    {"ARRL Ten Meter Contest", 28025000, "K2OUT 599 NY VE3ABC 579 ON", "TenMeter"},
};
INSTANTIATE_TEST_SUITE_P(Lindor, ReportWindowTest, testing::ValuesIn(kReportCases),
                         [](const testing::TestParamInfo<TReportCase>& info) { return std::string(info.param.Slug); });

// Sweepstakes: a station worked again with a new exchange is logged with the new one. With only the
// call typed the grid shows the earlier exchange as a hint, and the entry still lacks its items.
TEST_F(TypedExchangeWindowTest, DupeIsLoggedWithTheExchangeTyped)
{
    ASSERT_NO_FATAL_FAILURE(StartContest("Sweepstakes", "ARRL Sweepstakes CW"));
    ASSERT_NO_FATAL_FAILURE(KeyIn("W1AW 143 B 61 CT"));
    EnterTwice();
    ASSERT_EQ(QsoLines().size(), 1u);
    const int score = core_->GetTotalScore();

    ASSERT_NO_FATAL_FAILURE(KeyIn("W1AW"));
    EXPECT_TRUE(window_->Entry.EntryIsDupe);
    EXPECT_EQ(Trim(window_->pnLeftUserMsg->text().toStdString()), "143 B 61 CT") << "the earlier exchange";
    EXPECT_EQ(CheckRow(), (TStrings{"W1AW", "143", "B", "61", "CT"}));
    EXPECT_EQ(HintRow(), (std::vector<bool>{false, true, true, true, true}));
    EXPECT_NE(window_->CheckGrid->EntryFillField(1), 0) << "a hint is not what the station gave this time";

    ASSERT_NO_FATAL_FAILURE(KeyIn("W1AW 5 A 80 CT"));
    EXPECT_TRUE(window_->Entry.EntryIsDupe);
    EXPECT_EQ(CheckRow(), (TStrings{"W1AW", "5", "A", "80", "CT"}));
    EXPECT_EQ(HintRow(), (std::vector<bool>(5, false)));
    EnterTwice();
    ExpectNoBox();
    const TStrings logged = QsoLines();
    ASSERT_EQ(logged.size(), 2u);
    EXPECT_NE(logged[1].find("K2OUT 2 A 95 ENY W1AW 5 A 80 CT"), std::string::npos) << logged[1];
    EXPECT_EQ(core_->GetTotalScore(), score) << "a dupe scores nothing";
}

// The name and QTH contests: a dupe with a new name, and the earlier name shown only where the operator
// has typed nothing.
TEST_F(TypedExchangeWindowTest, DupeOfANameContestKeepsTheNameTyped)
{
    ASSERT_NO_FATAL_FAILURE(StartContest("Harnel", "North American QSO Party CW", 14025000));
    ASSERT_NO_FATAL_FAILURE(KeyIn("K1ZZ JIM MA"));
    EnterTwice();
    ASSERT_EQ(QsoLines().size(), 1u);

    ASSERT_NO_FATAL_FAILURE(KeyIn("K1ZZ BOB"));
    EXPECT_TRUE(window_->Entry.EntryIsDupe);
    EXPECT_EQ(CheckRow(), (TStrings{"K1ZZ", "BOB", "MA"}));
    EXPECT_EQ(HintRow(), (std::vector<bool>{false, false, true}));
    ASSERT_NO_FATAL_FAILURE(KeyIn("K1ZZ BOB NH"));
    EXPECT_EQ(CheckRow(), (TStrings{"K1ZZ", "BOB", "NH"}));
    EnterTwice();
    ExpectNoBox();
    const TStrings logged = QsoLines();
    ASSERT_EQ(logged.size(), 2u);
    EXPECT_NE(logged[1].find("K1ZZ BOB NH"), std::string::npos) << logged[1];
    EXPECT_EQ(logged[1].find("JIM"), std::string::npos) << logged[1];
}

// The party: a county station worked again with a new report is logged with the report typed.
TEST_F(TypedExchangeWindowTest, DupeOfThePartyKeepsTheReportTyped)
{
    ASSERT_NO_FATAL_FAILURE(StartContest("Vindle", "Delaware QSO Party", 14025000));
    ASSERT_NO_FATAL_FAILURE(KeyIn("K3AAA 599 KEN"));
    EnterTwice();
    ASSERT_EQ(QsoLines().size(), 1u);

    ASSERT_NO_FATAL_FAILURE(KeyIn("K3AAA 579 KEN"));
    EXPECT_TRUE(window_->Entry.EntryIsDupe);
    EXPECT_EQ(CheckRow(), (TStrings{"K3AAA", "579", "KEN"}));
    EnterTwice();
    ExpectNoBox();
    const TStrings logged = QsoLines();
    ASSERT_EQ(logged.size(), 2u);
    EXPECT_NE(logged[1].find("K3AAA 579 KEN"), std::string::npos) << logged[1];
}

}  // namespace
