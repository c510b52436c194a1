// Every demo contest's check of the sent exchange, each module loaded as the program loads it: a
// refusal whose only words are a developer's ("DEBUG:...") shows no box and writes its diagnostic
// line; a refusal the contest words for the operator shows that one box.
#include "NameModuleHost.h"

namespace {

struct TSentCheck {
    const char* Contest;     // as the demo's contest list names it
    const char* Module;
    const char* Definition;
    const char* OwnCall;
    const char* Exchange;    // refused
    const char* Said;        // the one text the refusal gives
};

// The general template's exchange "@ 5NN NY" before a contest's own messages are laid over it, and
// texts that lack one item of the contest's exchange.
const TSentCheck kChecks[] = {
    {"North American QSO Party CW", "Harnel", "NAQP_CW.def", "K2OUT", "@ 5NN NY",
     "DEBUG:abuf=@ 5NN NY does not contain a name"},
    {"North American QSO Party SSB", "Harnel", "NAQP_SSB.def", "K2OUT", "DAVE",
     "DEBUG:abuf=DAVE does not contain a QTH"},
    {"FOC QSO Party", "Mirrow", "FOC_QSOParty.def", "K2OUT", "@ 5NN NY",
     "DEBUG:abuf=@ 5NN NY does not contain a number"},
    {"FOC Marathon", "Runnel", "FOC_Marathon.def", "K2OUT", "@ 5NN NY",
     "DEBUG:abuf=@ 5NN NY does not contain a seq"},
    {"Memorial Prefix Contest CW", "Galvor", "Memorial_CW.def", "K2OUT", "@ 5NN NY",
     "DEBUG:abuf=@ 5NN NY does not contain a seq"},
    {"RAC Canada Winter Contest", "Lindor", "RAC_Winter.def", "K2OUT", "@ 5NN NY",
     "DEBUG:abuf=@ 5NN NY does not contain a seq"},
    {"ARRL Ten Meter Contest", "Lindor", "ARRL_10M.def", "DL1AA", "DL1AA 5NN",
     "DEBUG:abuf=DL1AA 5NN does not contain a sequence or region"},
    {"ARRL Ten Meter Contest", "Lindor", "ARRL_10M.def", "K2OUT", "K2OUT 5NN",
     "LOGGING ABORTED: No US State in sent exchange"},
    {"CWops Test", "Perrow", "CWops_CWT.def", "K2OUT", "@ 5NN NY",
     "DEBUG:abuf=@ 5NN NY does not contain a name"},
    {"CWops Open", "Perrow", "CWops_Open.def", "K2OUT", "@ 5NN NY",
     "DEBUG:abuf=@ 5NN NY does not contain a member number or SPC"},
    {"ARRL Field Day", "Caldor", "ARRLFieldDay.def", "K2OUT", "@ 5NN NY",
     "DEBUG:abuf=@ 5NN NY does not contain a class indicator A,B,C,D,E,F"},
    {"ARRL Sweepstakes CW", "Sweepstakes", "SS_CW.def", "K2OUT", "@ 5NN NY",
     "DEBUG:abuf=@ 5NN NY does not contain a seq"},
    {"ARRL Sweepstakes SSB", "Sweepstakes", "SS_SSB.def", "K2OUT", "^ K2OUT 95 ENY",
     "DEBUG:abuf=^ K2OUT 95 ENY does not contain a prec"},
    {"IARU HF World Championship", "Ostrel", "IARU_HF.def", "K2OUT", "@ 5NN NY",
     "String does not contain Society, or Admin, or Region, or Zone"},
    {"North American Sprint CW", "Dashel", "NA_Sprint_CW.def", "K2OUT", "@ 5NN NY",
     "DEBUG:abuf=@ 5NN NY does not contain a sequence number"},
    {"North American Sprint SSB", "Dashel", "NA_Sprint_SSB.def", "K2OUT", "^ DAVE",
     "DEBUG:abuf=^ DAVE does not contain a QTH"},
    {"ARRL Rookie Roundup CW", "Dashel", "Rookie_Roundup_CW.def", "K2OUT", "^ NY",
     "DEBUG:abuf=^ NY does not contain a name"},
};

class TSentExchangeChecks : public namehost::TNameModuleHost {};

TEST_F(TSentExchangeChecks, ARefusalShowsOnlyWhatTheOperatorCanUse)
{
    for (const TSentCheck& c : kChecks) {
        SCOPED_TRACE(std::string(c.Contest) + ": " + c.Exchange);
        ASSERT_TRUE(Load(c.Module)) << module.LastError();
        ASSERT_TRUE(Open(c.Definition, c.OwnCall)) << ::testing::PrintToString(messages->Texts());
        messages->Clear();
        diagnostics.clear();
        uint8_t ok = 9;
        contest.VALIDATESENTEXCHANGE(c.Exchange, &ok);
        EXPECT_EQ(ok, 0);
        EXPECT_EQ(messages->Texts(), frametest::AsBox(c.Said));
        EXPECT_EQ(diagnostics, frametest::AsDiagnostic(c.Said));
        contest.CLOSECONTESTDATA();
        module.Free();
    }
}

}  // namespace
