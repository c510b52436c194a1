// The scoring sequence of a log view line and the core's walks over the log view file: a small log
// replayed into the contest module and the real call database, Cabrillo QSO lines, operating
// positions and serial-number gaps.
#include <fstream>

#include "client/contesthost/tests/dupehost_fixture.h"
#include "client/logging/SimilarCalls.h"

namespace {

using TStrings = std::vector<std::string>;

TStrings Items(const TStringList& list) { return TStrings(list.begin(), list.end()); }

class ReplayTest : public DupeHostTest {
protected:
    TStrings FixtureLines() const {
        TStrings lines;
        std::ifstream in(std::string(DUPEHOST_TEST_DATA) + "/dupehost_log.txt", std::ios::binary);
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
    void WriteLogView(const TStrings& lines) const {
        std::string text;
        for (const std::string& line : lines) text += line + "\n";
        Write("TovraClientLogView.log", text);
    }
    // The stub contest module over the stub call database, answering as the stub contest does and with
    // one answer more; the answers written, for a test to change.
    TStrings WriteStubInstallation(const std::string& answer) const {
        WriteInstallation(Double("StubContestAll"), Double("StubCallDatabase"));
        TStrings answers = StubContestAnswers();
        answers.push_back(answer);
        WriteAnswers(answers);
        return answers;
    }
};

TEST_F(ReplayTest, SmallLogCountsOnceAndItsDupeIsNeitherMarkedNorStored) {
    WriteInstallation(LoggingContest(), RealDupestore(), "ACTIVITYLOGS_ON_OFF=ON\n");
    auto app = OpenApp();
    const TStrings lines = FixtureLines();
    for (const std::string& line : lines) app->PerformScoringSequenceOnLogLine(line);
    app->FillWorkedCallsList();

    EXPECT_EQ(app->GetTotalScore(), 6);
    EXPECT_EQ(app->GetMultCount(), 6);
    EXPECT_TRUE(app->IsDupeOnBandMode(1, "W1AW", 20, "CW"));
    EXPECT_TRUE(app->IsDupeOnBandMode(1, "k1abc", 20, "PH"));
    EXPECT_FALSE(app->IsDupeOnBandMode(1, "N8ZZ", 20, "CW"));
    EXPECT_EQ(app->GetWorkedStationCountOnBandMode(20, "CW"), 2);
    EXPECT_EQ(app->GetWorkedStationCountOnBandMode(80, "CW"), 1);
    char exchange[41] = "";
    app->GetStationExchange("W1AW", exchange, 40);
    EXPECT_STREQ(exchange, "599 CT");
    app->GetStationExchange("K1ABC", exchange, 40);
    EXPECT_STREQ(exchange, "59 NH");
    EXPECT_EQ(app->WorkedCalls.Calls(), (TStrings{"K1ABC", "N8ZZ", "VE3XYZ", "W1AW"}));

    // Every line opens its sequence; the header and the dupe line do not complete it.
    TStrings starts, ends;
    for (const std::string& line : Lines("TovraClient.act")) {
        if (line.find("START PERFORMSCORINGSEQUENCEONLOGLINE ") != std::string::npos) starts.push_back(line);
        if (line.find("END PERFORMSCORINGSEQUENCEONLOGLINE ") != std::string::npos) ends.push_back(line);
    }
    EXPECT_EQ(starts.size(), lines.size());
    ASSERT_EQ(ends.size(), lines.size() - 2);
    EXPECT_NE(ends[0].find("END PERFORMSCORINGSEQUENCEONLOGLINE QSO:1A Left 14025 CW W1AW 599 CT"), std::string::npos);
    CloseApp(*app);
}

TEST_F(ReplayTest, SequenceCallsInOrderWithTheRecordOfTheLine) {
    TStrings answers = WriteStubInstallation("LOGVIEWTORESTARTLINE.buffer=Left,20,CW,W1AW,599 CT");
    auto app = OpenApp();
    ClearJournal();
    app->PerformScoringSequenceOnLogLine("HDR:ID Radio KHz Mode Call Rst Qth");
    EXPECT_TRUE(Journal().empty());
    app->PerformScoringSequenceOnLogLine("QSO:1A Left 14025 CW W1AW 599 CT");
    EXPECT_EQ(CalledExports(), (TStrings{"LOGVIEWTORESTARTLINE", "STNISDUPEONBANDMODE", "ADDQSOPOINTS",
                                         "MARKASWORKEDFROMCSV", "MARKMULTFROMCSV", "UPDATEEXCHANGEINFOFROMCSV"}));
    EXPECT_EQ(CallsOf("STNISDUPEONBANDMODE"),
              TStrings{"StubCallDatabase|STNISDUPEONBANDMODE|side=1|call=W1AW|band=20|mode=CW"});
    EXPECT_EQ(CallsOf("MARKMULTFROMCSV"), TStrings{"StubContestAll|MARKMULTFROMCSV|record=Left,20,CW,W1AW,599 CT"});

    // A dupe ends the sequence after its points; a line without a record is not scored.
    answers.push_back("STNISDUPEONBANDMODE.isDupe=1");
    WriteAnswers(answers);
    ClearJournal();
    app->PerformScoringSequenceOnLogLine("QSO:2A Left 14025 CW W1AW 599 CT");
    EXPECT_EQ(CalledExports(), (TStrings{"LOGVIEWTORESTARTLINE", "STNISDUPEONBANDMODE", "ADDQSOPOINTS"}));
    EXPECT_EQ(CallsOf("ADDQSOPOINTS"), TStrings{"StubContestAll|ADDQSOPOINTS|entry=W1AW|band=20|mode=CW|dupe=1"});
    answers.back() = "LOGVIEWTORESTARTLINE.buffer=";
    WriteAnswers(answers);
    ClearJournal();
    app->PerformScoringSequenceOnLogLine("QSO:3A Left 14025 CW W1AW 599 CT");
    EXPECT_EQ(CalledExports(), TStrings{"LOGVIEWTORESTARTLINE"});
}

TEST_F(ReplayTest, CabrilloLinesUpToTheLimit) {
    WriteStubInstallation("LOGVIEWTOCABRILLOLINE.buffer=QSO: 14025 CW 2024-10-12 1405 N8ZZ 599 OH W1AW 599 CT   ");
    auto app = OpenApp();
    TStrings log = {"HDR:ID Radio"};
    for (int i = 1; i <= 25; ++i) log.push_back("QSO:" + std::to_string(i) + "A Left 14025 CW W1AW 599 CT");
    WriteLogView(log);
    const struct {
        int Limit;
        int Written;
    } cases[] = {{10, 10}, {-1, 25}, {0, 1}};
    for (const auto& c : cases) {
        std::filesystem::remove(Path("out.log"));
        Write("out.log", "START-OF-LOG: 3.0\n");
        EXPECT_EQ(app->WriteCabrilloQsoLines(Path("out.log"), app->GetLogViewFileName(), c.Limit), c.Written);
        const TStrings out = Lines("out.log");
        ASSERT_EQ(out.size(), static_cast<size_t>(c.Written) + 1) << c.Limit;
        EXPECT_EQ(out.back(), "QSO: 14025 CW 2024-10-12 1405 N8ZZ 599 OH W1AW 599 CT");
    }
}

TEST_F(ReplayTest, PositionsAndSerialNumberGaps) {
    WriteMinimalInstallation();
    TTovraClientApp app;
    ASSERT_TRUE(app.RunStartupCheck());
    struct TCase {
        TStrings Ids;
        const char* Position;
        TStrings Gaps;
    };
    const TCase cases[] = {
        {{"1A", "2A", "5A", "6A"}, "A", {"3A", "4A"}},
        {{"3A", "4A"}, "A", {}},  // counting starts at the first number seen
        {{"0A", "1A", "3A", "4A"}, "A", {"2A"}},
        {{"1A", "2A", "7A", "3A", "4A"}, "A", {"3A", "4A", "5A", "6A"}},
        {{"1A", "1B", "3B", "2A"}, "B", {"2B"}},
        {{"A", "1A"}, "A", {}},
    };
    for (const TCase& c : cases) {
        TStrings log = {"HDR:ID Radio"};
        for (const std::string& id : c.Ids) log.push_back("QSO:" + id + " Left 14025 CW W1AW 599 CT");
        WriteLogView(log);
        TStringList gaps;
        app.ListSerialNumberGaps(gaps, c.Position);
        EXPECT_EQ(Items(gaps), c.Gaps) << ::testing::PrintToString(c.Ids);
    }
    // A number far beyond what a gap text holds lists the gaps up to 99999 only.
    WriteLogView({"QSO:1A Left", "QSO:2000000000A Left"});
    TStringList gaps;
    app.ListSerialNumberGaps(gaps, "A");
    EXPECT_EQ(gaps.Count(), 99998);
    EXPECT_EQ(gaps[gaps.Count() - 1], "99999A");

    WriteLogView({"HDR:ID Radio", "QSO:1A Left", "QSO:1B Left", "QSO:2A Left", "QSO:1C Left"});
    TStringList positions;
    app.ListPositions(positions);
    EXPECT_EQ(Items(positions), (TStrings{"A", "B", "C"}));
}

}  // namespace
