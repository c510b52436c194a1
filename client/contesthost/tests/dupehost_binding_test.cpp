// The call database as the core binds and opens it: the module and call data file it is given, its
// configuration from the contest, the messages of a missing module or export, reopening, and the
// core's worked-calls list with its search and similar-calls views.
#include "client/contesthost/tests/dupehost_fixture.h"
#include "platform/core/TextUtil.h"
#include "client/contesthost/Dupelib.h"
#include "client/logging/SimilarCalls.h"
#include "client/radio/Radiolib.h"

namespace {

using TStrings = std::vector<std::string>;

TStringList ListOf(const TStrings& items) {
    TStringList list;
    for (const std::string& item : items) list.Add(item);
    return list;
}

TStrings Items(const TStringList& list) { return TStrings(list.begin(), list.end()); }

TEST(DupeHostTables, BandMaskAndModesTextFromTheContestLists) {
    struct TCase {
        TStrings Bands;
        uint8_t Mask;
    };
    const TCase cases[] = {{{"160", "80", "40", "20", "15", "10"}, 252}, {{"20"}, 16}, {{"2", "6"}, 3},
                           {{"30", "17", "20M"}, 0},                      {{}, 0}};
    for (const TCase& c : cases) EXPECT_EQ(TTovraClientApp::BandMaskOfNames(ListOf(c.Bands)), c.Mask);
    EXPECT_EQ(TTovraClientApp::ModesTextOfNames(ListOf({"CW", "PH", "RY"})), "CW PH RY ");
    EXPECT_EQ(TTovraClientApp::ModesTextOfNames(ListOf({"CW", "PH", "RY", "DIG"})), "CW PH RY ");
    EXPECT_EQ(TTovraClientApp::ModesTextOfNames(ListOf({"CW"})), "CW ");
}

class DupeBindingTest : public DupeHostTest {};

TEST_F(DupeBindingTest, OpeningGivesTheModuleItsDataFileAndConfiguresItFromTheContest) {
    WriteInstallation(Double("StubContestAll"), Double("StubCallDatabase"));
    WriteAnswers(StubContestAnswers());
    auto app = OpenApp();
    EXPECT_EQ(CallsOf("OPENDUPEDATA"),
              TStrings{"StubCallDatabase|OPENDUPEDATA|callDataFile=" + Path("Dupestore/CallData.txt")});
    EXPECT_EQ(CallsOf("SETDUPETYPE"), TStrings{"StubCallDatabase|SETDUPETYPE|dupeType=PERBANDMODE"});
    EXPECT_EQ(CallsOf("SETALLOWEDBANDS"), TStrings{"StubCallDatabase|SETALLOWEDBANDS|bandMask=252"});
    EXPECT_EQ(CallsOf("SETALLOWEDMODES"), TStrings{"StubCallDatabase|SETALLOWEDMODES|modes=CW PH RY "});
    EXPECT_EQ(Items(app->DupeData->GetMissingExports()), TStrings{UpperCase(Path("Dupestore/Dupestore.dll"))});
    EXPECT_TRUE(messages_.Texts().empty());
}

TEST_F(DupeBindingTest, OpeningAgainClosesTheOpenStoreFirst) {
    WriteInstallation(Double("StubContestAll"), Double("StubCallDatabase"));
    WriteAnswers(StubContestAnswers());
    auto app = OpenApp();
    ClearJournal();
    ASSERT_TRUE(app->OpenDupeData());
    TStrings calls;
    for (const std::string& line : Journal())
        if (line.rfind("StubCallDatabase|", 0) == 0) calls.push_back(line.substr(0, line.find('|', 17)));
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls[0], "StubCallDatabase|CLOSEDUPEDATA");
    EXPECT_EQ(calls[1], "StubCallDatabase|OPENDUPEDATA");
    app->CloseDupeData();
    app->CloseDupeData();
    EXPECT_EQ(CallsOf("CLOSEDUPEDATA").size(), 2u);
    EXPECT_FALSE(app->DupeData->IsOpen());
}

TEST_F(DupeBindingTest, MissingOrBrokenModuleIsReportedAndQuestionsAnswerSilently) {
    struct TCase {
        const char* Name;
        bool WriteBrokenFile;
        TStrings Messages;
    };
    const TCase cases[] = {
        {"missing", false,
         {"Unable to find Duping DLL file " + Path("Dupestore/Dupestore.dll"),
          "Failure opening dupe data while instantiating duping lib"}},
        {"broken", true, {"Failure loading the Duping Library", "Failure opening contest while opening lib"}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        WriteInstallation(Double("StubContestAll"), "");
        std::filesystem::remove(Path("Dupestore/Dupestore.so"));
        if (c.WriteBrokenFile) Write("Dupestore/Dupestore.so", "not a module");
        WriteAnswers(StubContestAnswers());
        auto app = OpenApp(false);
        messages_.Clear();
        EXPECT_FALSE(app->OpenDupeData());
        EXPECT_EQ(messages_.Texts(), c.Messages);
        messages_.Clear();
        EXPECT_FALSE(app->IsDupeOnBandMode(1, "W1AW", 20, "CW"));
        EXPECT_EQ(app->StationNeedsOnMode("W1AW", "CW"), 0);
        app->ClearDupes();
        EXPECT_TRUE(messages_.Texts().empty());
    }
}

TEST_F(DupeBindingTest, MissingExportShowsItsMessageAndAnswersNeutrally) {
    WriteInstallation(Double("StubContestAll"), Double("StubCallDatabasePartial"));
    WriteAnswers(StubContestAnswers());
    auto app = OpenApp();
    EXPECT_EQ(Items(app->DupeData->GetMissingExports()),
              (TStrings{UpperCase(Path("Dupestore/Dupestore.dll")), "CLEARDUPES", "STNEXCHANGEINFO", "STNQSONEEDSONMODE"}));
    messages_.Clear();
    app->ClearDupes();
    EXPECT_EQ(app->StationNeedsOnMode("W1AW", "CW"), 0);
    char exchange[41] = "old";
    app->GetStationExchange("W1AW", exchange, 40);
    EXPECT_STREQ(exchange, "");
    EXPECT_EQ(messages_.Texts(), (TStrings{"Function: ClearDupes missing in DLL",
                                           "Function: StnQSOBandNeedsOnMode missing in DLL",
                                           "Function: StnExchangeInfo missing in DLL"}));
}

TEST_F(DupeBindingTest, CallDataFileOutsideTheInstallationIsRefused) {
    WriteInstallation(Double("StubContestAll"), Double("StubCallDatabase"));
    TStrings answers = StubContestAnswers();
    answers[2] = "GETCALLDATAFILENAME.buffer=..\\..\\elsewhere.txt";
    WriteAnswers(answers);
    auto app = OpenApp(false);
    messages_.Clear();
    EXPECT_FALSE(app->OpenDupeData());
    EXPECT_EQ(messages_.Texts(), TStrings{"File outside the installation folder refused: ..\\..\\elsewhere.txt"});
    EXPECT_TRUE(CallsOf("OPENDUPEDATA").empty());
}

TEST_F(DupeBindingTest, OtherModeQuestionAsksTheOppositeModeAndNeverForRtty) {
    WriteInstallation(Double("StubContestAll"), Double("StubCallDatabase"));
    WriteAnswers(StubContestAnswers());
    auto app = OpenApp();
    ClearJournal();
    EXPECT_FALSE(app->IsDupeOnOtherMode(1, "W1AW", 20, "RY"));
    EXPECT_TRUE(CallsOf("STNISDUPEONBANDMODE").empty());
    WriteAnswers({"STNISDUPEONBANDMODE.isDupe=1"});
    EXPECT_TRUE(app->IsDupeOnOtherMode(2, "W1AW", 20, "CW"));
    EXPECT_TRUE(app->IsDupeOnOtherMode(2, "W1AW", 40, "PH"));
    EXPECT_EQ(CallsOf("STNISDUPEONBANDMODE"),
              (TStrings{"StubCallDatabase|STNISDUPEONBANDMODE|side=2|call=W1AW|band=20|mode=PH",
                        "StubCallDatabase|STNISDUPEONBANDMODE|side=2|call=W1AW|band=40|mode=CW"}));
}

TEST_F(DupeBindingTest, WorkedCallsListKeepsTheLongerPartOfPortableCalls) {
    WriteInstallation(Double("StubContestAll"), Double("StubCallDatabase"));
    const TStrings stored = {"W1AW/P", "VE3/K1ABC", "AB/CD", "W1AW/", "K2XX", "VE3/W9ABC/M"};
    TStrings answers = StubContestAnswers();
    answers.push_back("TOTALWORKEDCALLCOUNT.count=" + std::to_string(stored.size()));
    for (size_t i = 0; i < stored.size(); ++i)
        answers.push_back("WORKEDCALLATINDEX.buffer@" + std::to_string(i) + "=" + stored[i]);
    WriteAnswers(answers);
    auto app = OpenApp();
    app->FillWorkedCallsList();
    EXPECT_EQ(app->WorkedCalls.Calls(), (TStrings{"AB", "K1ABC", "K2XX", "W1AW", "W9ABC"}));

    // A live QSO's call takes the same form.
    app->AddWorkedCall("KP4/N8ZZ", 0);
    app->AddWorkedCall("k2xx", 0);
    EXPECT_EQ(app->WorkedCalls.Calls(), (TStrings{"AB", "K1ABC", "K2XX", "N8ZZ", "W1AW", "W9ABC"}));

    TStringList found;
    app->FindWorkedCalls(found, "?k?");
    EXPECT_EQ(Items(found), (TStrings{"K1ABC", "K2XX"}));
}

TEST(DupeHostSimilarCalls, ColumnsByLengthDifference) {
    TTovraClientApp app;
    for (const char* call : {"W1AW", "W1AWX", "KW1AWZ", "AW", "W1AX", "W1AWXYZ", "K1ZZ"}) app.WorkedCalls.Add(call);
    std::vector<TTovraClientApp::TSimilarCallRow> rows;
    ASSERT_TRUE(app.FillSimilarCalls("w1?aw \t", rows));
    const std::vector<TTovraClientApp::TSimilarCallRow> expected = {{"W1AW", "W1AWX", "AW", "W1AWXYZ"},
                                                                    {"...", "...", "KW1AWZ", "..."}};
    EXPECT_EQ(rows, expected);

    rows = {{"kept", "", "", ""}};
    EXPECT_FALSE(app.FillSimilarCalls("W?", rows));
    EXPECT_EQ(rows[0][0], "kept");
}

}  // namespace
