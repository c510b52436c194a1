// A sent exchange the contest refuses, met in the running window as the operator meets it: the message
// still holds the general template's exchange "@ 5NN NY" when a caller is answered with Enter. The
// contest's developer text goes to the diagnostics; the operator sees one box and nothing is logged.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/keyer/Messageengine.h"
#include "client/logging/tests/ModuleContestWindow.h"
#include "platform/core/Diagnostics.h"

namespace {

const testing::Environment* const g_environment = testing::AddGlobalTestEnvironment(new TQtEnvironment);

using TStrings = TModuleContestWindowTest::TStrings;

struct TRefusingContest {
    const char* Name;
    const char* Module;
    const char* Slug;
    const char* Caller;      // a caller's call and exchange the contest takes
    const char* Diagnostic;  // the contest's words about "@ 5NN NY"
};

class SentExchangeWindowTest : public TModuleContestWindowTest, public testing::WithParamInterface<TRefusingContest> {
public:
    SentExchangeWindowTest() : TModuleContestWindowTest("sentexchange") {}

protected:
    void SetUp() override
    {
        // A contest may say a kind of developer text once per opening, already when the contest starts.
        previous_ = SetDiagnosticWriter([this](const std::string& text) { diagnostics_.push_back(text); });
        ASSERT_NO_FATAL_FAILURE(StartContest(GetParam().Module, GetParam().Name));
    }
    void TearDown() override
    {
        SetDiagnosticWriter(previous_);
        TModuleContestWindowTest::TearDown();
    }
    TStrings diagnostics_;

private:
    std::function<void(const std::string&)> previous_;
};

TEST_P(SentExchangeWindowTest, EnterWithARefusedExchangeShowsOneBox)
{
    const TRefusingContest& c = GetParam();
    ASSERT_NE(window_->Messages, nullptr);
    TMessageRow* exchange = window_->Messages->Panel.Find("Tovra");
    ASSERT_NE(exchange, nullptr);
    exchange->Text = "@ 5NN NY";

    messages_.ExpectMessage("Message Tovra is invalid");
    core_->LeftEnterKeyProcessor->SetState(1);
    Type(c.Caller);
    Enter();
    messages_.VerifyExpectedShown();
    EXPECT_THAT(diagnostics_, testing::Contains(std::string(c.Diagnostic)));
    EXPECT_EQ(window_->lvMainLog->RowCount(), 0);
    EXPECT_TRUE(QsoLines().empty());
}

INSTANTIATE_TEST_SUITE_P(
    DemoContests, SentExchangeWindowTest,
    testing::Values(TRefusingContest{"ARRL Field Day", "Caldor", "FieldDay", "W1AW 2A CT",
                                     "DEBUG:abuf=@ 5NN NY does not contain a class indicator A,B,C,D,E,F"},
                    TRefusingContest{"North American Sprint CW", "Dashel", "NaSprintCw", "W1AW 12 DAVE CT",
                                     "DEBUG:abuf=@ 5NN NY does not contain a sequence number"}),
    [](const auto& info) { return std::string(info.param.Slug); });

}  // namespace
