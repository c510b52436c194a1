// Logging a QSO through the core: the logging-radio checks, what the contest module and the call
// database are told for each QSO line, dupes, county lines, and that the call database answers
// after live QSOs exactly as after a replay of their log.
#include <fstream>

#include "client/contesthost/tests/dupehost_fixture.h"
#include "client/logging/Rateunit.h"
#include "client/logging/SimilarCalls.h"
#include "client/radio/Radiolib.h"

namespace {

// The worked-calls list as one line, the calls in its order separated by commas.
std::string CommaCalls(const TSimilarCallIndex& list) {
    std::string text;
    for (const std::string& call : list.Calls()) text += (text.empty() ? "" : ",") + call;
    return text;
}

using TStrings = std::vector<std::string>;

class LogQsoTest : public DupeHostTest {
protected:
    // The stub contest module with the real call database: the module accepts every QSO.
    std::unique_ptr<TTovraClientApp> StubApp(const TStrings& extra = {}) {
        WriteInstallation(Double("StubContestAll"), RealDupestore());
        TStrings answers = StubContestAnswers();
        for (const char* a : {"LOGQSO.ok=1", "LOGQSO.count=1", "LOGQSO.logLine=QSO:1A Left 14025 CW W1AW 599 CT",
                              "PARSESTRTODUPECHECKCALL.buffer=W1AW", "LOGVIEWTORESTARTLINE.buffer=Left,20,CW,W1AW,599 CT"})
            answers.push_back(a);
        answers.insert(answers.end(), extra.begin(), extra.end());
        WriteAnswers(answers);
        auto app = OpenApp();
        app->RateMeter = std::make_unique<TRateMeter>("rate.rst");
        app->CountQsoInRateMeter = [this] { ++rateCount_; };
        app->PostLocalSpot = [this](int side, int64_t hz) { spots_.push_back(std::to_string(side) + "@" + std::to_string(hz)); };
        ClearJournal();
        messages_.Clear();
        return app;
    }
    int rateCount_ = 0;
    TStrings spots_;
};

TEST_F(LogQsoTest, LoggingRadioChecks) {
    struct TCase {
        const char* Name;
        bool Left, Right;
        const char* Mode;
        TStrings Messages;
        TStrings Parameters;
    };
    const TCase cases[] = {
        {"left", true, false, "CW", {}, {"StubContestAll|SETRADIOLOGPARMS|radio=0|mode=CW|frequency=14025000"}},
        {"right", false, true, "USB", {}, {"StubContestAll|SETRADIOLOGPARMS|radio=1|mode=PH|frequency=14025000"}},
        {"neither", false, false, "CW", {"Neither radio is logging -- cannot log contact"}, {}},
        {"both", true, true, "CW", {"Both radios are logging -- cannot log contact"}, {}},
        {"mode without points", true, false, "AM", {}, {}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        auto app = StubApp();
        for (TRadio* radio : {&app->RadioPair->Left, &app->RadioPair->Right}) {
            radio->SetFrequency(14025000);
            radio->SetMode(c.Mode);
        }
        app->RadioPair->Left.SetLogging(c.Left);
        app->RadioPair->Right.SetLogging(c.Right);
        const TLogged logged = Log(*app, "W1AW 599 CT");
        EXPECT_EQ(logged.Ok, !c.Parameters.empty());
        EXPECT_EQ(app->GetLoggingRadioBand(), c.Left != c.Right ? 20 : -1);
        EXPECT_EQ(messages_.Texts(), c.Messages);
        EXPECT_EQ(CallsOf("SETRADIOLOGPARMS"), c.Parameters);
        EXPECT_EQ(CallsOf("ADDQSOPOINTS").size(), c.Parameters.size());
        CloseApp(*app);
    }
}

TEST_F(LogQsoTest, SecondQsoWithTheStationOnTheSameBandAndModeIsADupe) {
    auto app = StubApp();
    SetLoggingRadio(*app, 1, 14025000, "CW");
    TLogged first = Log(*app, "W1AW 599 CT");
    ASSERT_TRUE(first.Ok);
    EXPECT_EQ(first.Count, 1);
    EXPECT_EQ(first.LogLine, "QSO:1A Left 14025 CW W1AW 599 CT");
    EXPECT_EQ(app->GetWorkedStationCountOnBandMode(20, "CW"), 1);
    char exchange[41] = "";
    app->GetStationExchange("w1aw", exchange, 40);
    EXPECT_STREQ(exchange, "599 CT");
    ASSERT_TRUE(Log(*app, "W1AW 599 CT").Ok);
    EXPECT_EQ(CallsOf("ADDQSOPOINTS"), (TStrings{"StubContestAll|ADDQSOPOINTS|entry=W1AW|band=20|mode=CW|dupe=0",
                                                 "StubContestAll|ADDQSOPOINTS|entry=W1AW|band=20|mode=CW|dupe=1"}));
    EXPECT_EQ(CallsOf("LOGQSO").size(), 2u);
    EXPECT_EQ(app->GetWorkedStationCountOnBandMode(20, "CW"), 1);
    EXPECT_EQ(rateCount_, 2);
    EXPECT_EQ(spots_, (TStrings{"1@14025000", "1@14025000"}));
    EXPECT_TRUE(messages_.Texts().empty());
    CloseApp(*app);
}

TEST_F(LogQsoTest, RttyCountsAsCwWhenTheContestSaysSo) {
    auto app = StubApp();
    app->HostDefinition.RttyDupesAsCw = true;
    SetLoggingRadio(*app, 2, 14085000, "RTTY");
    ASSERT_TRUE(Log(*app, "W1AW 599 CT").Ok);
    EXPECT_EQ(CallsOf("SETRADIOLOGPARMS"), TStrings{"StubContestAll|SETRADIOLOGPARMS|radio=1|mode=CW|frequency=14085000"});
    EXPECT_EQ(CallsOf("ADDQSOPOINTS"), TStrings{"StubContestAll|ADDQSOPOINTS|entry=W1AW|band=20|mode=CW|dupe=0"});
    EXPECT_EQ(app->GetWorkedStationCountOnBandMode(20, "CW"), 1);
    EXPECT_EQ(app->GetWorkedStationCountOnBandMode(20, "RY"), 0);
    CloseApp(*app);
}

TEST_F(LogQsoTest, EachCountyLineIsScoredCountedAndCheckedOnItsOwn) {
    auto app = StubApp({"LOGQSO.count=3", "LOGQSO.logLine@1=QSO:2A Left 7040 CW W1AW 599 CT",
                        "LOGQSO.logLine@2=QSO:3A Left 7040 CW W1AW 599 CT"});
    SetLoggingRadio(*app, 1, 7040000, "CW");
    const TLogged first = Log(*app, "W1AW 599 CT");
    ASSERT_TRUE(first.Ok);
    ASSERT_EQ(first.Count, 3);
    for (int index = 1; index < first.Count; ++index) EXPECT_TRUE(Log(*app, "W1AW 599 CT", index).Ok);
    TStrings indexes;
    for (const std::string& call : CallsOf("LOGQSO")) indexes.push_back(call.substr(call.rfind("|index=")));
    EXPECT_EQ(indexes, (TStrings{"|index=0", "|index=1", "|index=2"}));
    EXPECT_EQ(CallsOf("SETRADIOLOGPARMS").size(), 3u);
    // The stub gives every line the same dupe-check call: the later lines are dupes of the first.
    EXPECT_EQ(CallsOf("ADDQSOPOINTS"), (TStrings{"StubContestAll|ADDQSOPOINTS|entry=W1AW|band=40|mode=CW|dupe=0",
                                                 "StubContestAll|ADDQSOPOINTS|entry=W1AW|band=40|mode=CW|dupe=1",
                                                 "StubContestAll|ADDQSOPOINTS|entry=W1AW|band=40|mode=CW|dupe=1"}));
    EXPECT_EQ(rateCount_, 3);
    EXPECT_EQ(spots_.size(), 3u);
    CloseApp(*app);
}

// The dupe-check call of a logged line is the key of its worked-station record, as in a replay of
// the log; the entry gives it only when the module makes no record of the line.
TEST_F(LogQsoTest, DupeCheckCallComesFromTheLinesRecord) {
    struct TCase {
        const char* Record;
        const char* Scored;
    };
    const TCase cases[] = {
        {"LOGVIEWTORESTARTLINE.buffer=Left,20,CW,W1AW_CT_NY,599 NY", "entry=W1AW_CT_NY"},
        {"LOGVIEWTORESTARTLINE.buffer=Left,20,CW", "entry=W1AW_CT"},
        {"LOGVIEWTORESTARTLINE.buffer=", "entry=W1AW_CT"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Record);
        auto app = StubApp({"PARSESTRTODUPECHECKCALL.buffer=W1AW_CT", c.Record});
        SetLoggingRadio(*app, 1, 14025000, "CW");
        ASSERT_TRUE(Log(*app, "W1AW 599 CT").Ok);
        EXPECT_EQ(CallsOf("ADDQSOPOINTS"),
                  TStrings{std::string("StubContestAll|ADDQSOPOINTS|") + c.Scored + "|band=20|mode=CW|dupe=0"});
        EXPECT_EQ(app->GetWorkedStationCountOnBandMode(20, "CW"), 1);
        CloseApp(*app);
    }
}

TEST_F(LogQsoTest, FrequencyOutsideTheBandsIsNotLogged) {
    auto app = StubApp();
    SetLoggingRadio(*app, 1, 3400000, "CW");
    EXPECT_EQ(app->GetLoggingRadioBand(), 0);
    EXPECT_FALSE(Log(*app, "W1AW 599 CT").Ok);
    EXPECT_EQ(messages_.Texts(), TStrings{"Logging frequency 3400 kHz is outside the bands -- cannot log contact"});
    EXPECT_TRUE(CallsOf("LOGQSO").empty());
    EXPECT_TRUE(CallsOf("ADDQSOPOINTS").empty());
    EXPECT_EQ(rateCount_, 0);
    CloseApp(*app);
}

TEST_F(LogQsoTest, RefusedQsoIsNeitherScoredNorMarked) {
    auto app = StubApp({"LOGQSO.ok=0"});
    SetLoggingRadio(*app, 1, 14025000, "CW");
    app->LastSentCall = "W1AW";
    EXPECT_FALSE(Log(*app, "W1AW 599").Ok);
    EXPECT_TRUE(CallsOf("ADDQSOPOINTS").empty());
    EXPECT_EQ(app->GetWorkedStationCountOnBandMode(20, "CW"), 0);
    EXPECT_EQ(app->LastSentCall, "W1AW");
    EXPECT_EQ(rateCount_, 0);
    CloseApp(*app);
}

// What the call database answers about a set of stations.
TStrings Answers(TTovraClientApp& app) {
    TStrings answers;
    for (const char* call : {"W1AW", "k1abc", "N8ZZ", "VE3XYZ", "K9NEW"}) {
        for (const auto& [band, mode] : {std::pair{20, "CW"}, {40, "CW"}, {20, "PH"}, {80, "PH"}})
            answers.push_back(std::string(call) + " " + std::to_string(band) + mode +
                              (app.IsDupeOnBandMode(1, call, band, mode) ? " dupe" : " new"));
        char exchange[41] = "";
        app.GetStationExchange(call, exchange, 40);
        answers.push_back(std::string(call) + " exchange '" + exchange + "' needs CW " +
                          std::to_string(app.StationNeedsOnMode(call, "CW")) + " PH " +
                          std::to_string(app.StationNeedsOnMode(call, "PH")));
    }
    for (const auto& [band, mode] : {std::pair{20, "CW"}, {40, "CW"}, {20, "PH"}, {80, "PH"}})
        answers.push_back("worked " + std::to_string(band) + mode + " " +
                          std::to_string(app.GetWorkedStationCountOnBandMode(band, mode)));
    app.FillWorkedCallsList();
    answers.push_back("calls " + CommaCalls(app.WorkedCalls));
    answers.push_back("score " + std::to_string(app.GetTotalScore()));
    return answers;
}

TEST_F(LogQsoTest, CallDatabaseAnswersAfterLiveQsosAsAfterTheirReplay) {
    WriteInstallation(LoggingContest(), RealDupestore());
    struct TQso {
        int Side;
        int64_t Hz;
        const char* Mode;
        const char* Entry;
    };
    const TQso qsos[] = {{1, 14025000, "CW", "W1AW 599 CT"},   {1, 14030000, "CW", "k1abc 599 MA"},
                         {2, 7040000, "CW", "W1AW 599 CT"},    {2, 14250000, "USB", "K1ABC 59 MA"},
                         {1, 14026000, "CW", "K1ABC 599 NH"},  {1, 3550000, "CW", "N8ZZ 599 OH"},
                         {1, 3800000, "LSB", "VE3XYZ 59 ON"},  {1, 3400000, "CW", "K9NEW 599 IL"}};
    TStrings live, replayed;
    // The last QSO lies below the 80 m band: it is refused, with its box.
    messages_.ExpectMessage("Logging frequency 3400 kHz is outside the bands -- cannot log contact");
    {
        auto app = OpenApp();
        std::ofstream log(Path("TovraClientLogView.log"), std::ios::binary);
        for (const TQso& q : qsos) {
            SetLoggingRadio(*app, q.Side, q.Hz, q.Mode);
            const TLogged logged = Log(*app, q.Entry);
            if (logged.Ok) log << logged.LogLine << '\n';
        }
        live = Answers(*app);
        CloseApp(*app);
    }
    {
        auto app = OpenApp();
        std::ifstream log(Path("TovraClientLogView.log"), std::ios::binary);
        for (std::string line; std::getline(log, line);) app->PerformScoringSequenceOnLogLine(line);
        replayed = Answers(*app);
        CloseApp(*app);
    }
    EXPECT_EQ(live, replayed);
    // The second 20 m CW QSO with K1ABC was a dupe: it left the exchange and the marks alone.
    for (const char* answer : {"k1abc 20CW dupe", "k1abc 40CW new", "k1abc exchange '59 MA' needs CW 239 PH 239",
                               "K9NEW exchange '' needs CW 252 PH 252", "worked 20CW 2",
                               "calls K1ABC,N8ZZ,VE3XYZ,W1AW", "score 6"})
        EXPECT_NE(std::find(live.begin(), live.end(), answer), live.end()) << answer;
}

}  // namespace
