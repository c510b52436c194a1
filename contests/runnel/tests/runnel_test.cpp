// Runnel loaded as the program loads it, on the demo's FOC Marathon definition.
#include "CabrilloReadBack.h"
#include "platform/core/TextUtil.h"
#include "NameModuleHost.h"
#include "contestframework/ModuleForms.h"

namespace {

using namehost::TQso;
using namehost::TScore;
using namehost::TText;

class TRunnel : public namehost::TNameModuleHost {
public:
    void SetUp() override
    {
        TNameModuleHost::SetUp();
        ASSERT_TRUE(Load("Runnel")) << module.LastError();
    }

    std::vector<std::string> Report()
    {
        int32_t n = 0;
        contest.NUMSCOREADJUSTMENTS(&n);
        std::vector<std::string> lines;
        for (int i = 0; i < n; ++i) {
            TText line(500);
            contest.SCOREADJUSTMENTATINDEX(i, line, 500);
            lines.push_back(line.Text());
        }
        return lines;
    }
};

TEST_F(TRunnel, OpensTheDemoContestQuietly)
{
    for (const char* name : {"LOGQSO", "MARKMULTFROMCSV", "NUMSCOREADJUSTMENTS", "SCOREADJUSTMENTATINDEX", "ISNEWSPOT"})
        EXPECT_TRUE(Exports(name)) << name;
    for (const char* name : {"GETMULTWORKEDATINDEX", "GETRYPOINTS", "SHOWABOUT", "UPDATEENTRYDATA", "HAVECALLINSTATIONSTATS"})
        EXPECT_FALSE(Exports(name)) << name;
    ASSERT_TRUE(Open("FOC_Marathon.def", "N0CALL")) << ::testing::PrintToString(messages->Texts());
    EXPECT_TRUE(messages->Texts().empty()) << ::testing::PrintToString(messages->Texts());
    EXPECT_EQ(Menu(), (std::vector<std::string>{"FOC Tools", "Prepare Statistics", "About FOC Marathon"}));
    int32_t index = 0, checks = 0, serial = 0;
    contest.MULTCHECKINDEX(&index);
    contest.NUMCHECKS(&checks);
    EXPECT_EQ(index, -1);
    EXPECT_EQ(checks, 3);
    TText name(40), dupeType(40);
    contest.CHECKNAMEATINDEX(3, name, 40);
    contest.GETDUPETYPE(dupeType, 40);
    EXPECT_EQ(name.Text(), "Prefix");
    EXPECT_EQ(dupeType.Text(), "PERBAND");
    contest.GETNEXTSERIALNUMBER(0, nullptr, &serial);
    EXPECT_EQ(serial, 1);

    messages->Clear();
    EXPECT_TRUE(DialogsOfMenuItem("Prepare Statistics").empty());
    EXPECT_EQ(messages->Texts(), (std::vector<std::string>{"Prepare Statistics not yet implemented"}));
}

TEST_F(TRunnel, MissingMemberListFailsTheOpeningButEveryStepRuns)
{
    std::filesystem::remove(File("ContestDefns/Marathon/Members.txt"));
    EXPECT_FALSE(Open("FOC_Marathon.def", "N0CALL"));
    EXPECT_TRUE(messages->Texts().empty()) << ::testing::PrintToString(messages->Texts());
    ASSERT_FALSE(diagnostics.empty());
    EXPECT_EQ(diagnostics.front().rfind("DEBUG:Can't find FOC Member File =", 0), 0u) << diagnostics.front();
    EXPECT_EQ(Menu().size(), 3u);  // the later steps ran
}

TEST_F(TRunnel, ExampleQsoGivesTheExactLines)
{
    ASSERT_TRUE(Open("FOC_Marathon.def", "N0CALL"));
    contest.SETQSOIDNUMBER(12);
    std::string csv, network;
    const std::string line = Log({0, 7025, "CW", "599 7", "2026-02-14 1200", "G4FOC 599 13", false}, &csv, &network);
    EXPECT_EQ(line, "QSO:12A N0CALL LEFT  7025 CW 2026-02-14 1200 N0CALL 599 7  G4FOC 599 13 ");
    EXPECT_EQ(csv, "40,CW,G4FOC_40,599 ");
    EXPECT_EQ(network, ";LOG_" + line);
    EXPECT_EQ(Record(line), "LEFT,40,CW,G4FOC_40,G4FOC 599 13");
    EXPECT_EQ(Cabrillo(line), "QSO:  7025 CW 2026-02-14 1200 N0CALL     599    7 G4FOC      599    13 ");
    EXPECT_EQ(DupeInfo(Cabrillo(line)), "7025,CW,G4FOC_40,13");

    // Five kHz digits take one blank, a long call and a long number widen their columns.
    const std::string wide = "QSO:13A N0CALL RIGHT 14025 CW 2026-02-14 1201 N0CALL 5NN 12345  VP2V/KH6ABC 599 99999 ";
    EXPECT_EQ(Cabrillo(wide), "QSO: 14025 CW 2026-02-14 1201 N0CALL     599 12345 VP2V/KH6ABC 599 99999 ");
    EXPECT_EQ(Record(wide), "RIGHT,20,CW,VP2V/KH6ABC_20,VP2V/KH6ABC 599 99999");
}

TEST_F(TRunnel, ReadsTheExchangeItems)
{
    ASSERT_TRUE(Open("FOC_Marathon.def", "N0CALL"));
    struct {
        const char* text;
        const char* call;
        const char* rst;
        const char* number;
        const char* prefix;
    } cases[] = {
        {"G4FOC 599 13", "G4FOC", "599", "13", "G4"},
        {"G4FOC 579R 13", "G4FOC", "579", "13", "G4"},
        {"G4FOC 13", "G4FOC", "599", "13", "G4"},
        {"G4FOC 599 000", "G4FOC", "599", "", "G4"},
        // A word that is no item leaves the exchange without a number: the report is never taken for it.
        {"G4FOC 599 123456", "G4FOC", "599", "", "G4"},
        {"F5BAD 599 XX", "F5BAD", "599", "", "F5"},
        {"F5BAD 599 ^", "F5BAD", "599", "", "F5"},
        {"F5BAD 5NN 7", "F5BAD", "599", "7", "F5"},
        {"<b>W1AW/4</b> 559 7", "W1AW/4", "559", "7", "W4"},
        {"W1AW/P 12", "W1AW/P", "599", "12", "W1"},
        {"DL/W1AW 12", "DL/W1AW", "599", "12", "DL0"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Check(0, c.text), c.call) << c.text;
        EXPECT_EQ(Check(1, c.text), c.rst) << c.text;
        EXPECT_EQ(Check(2, c.text), c.number) << c.text;
        EXPECT_EQ(Check(3, c.text), c.prefix) << c.text;
    }
    contest.SETRADIOLOGPARMS(0, "CW", 14025000);
    TText key(40);
    contest.PARSESTRTODUPECHECKCALL("G4FOC 599 13", key, 40);
    EXPECT_EQ(key.Text(), "G4FOC_20");
}

TEST_F(TRunnel, RefusesAnIncompleteExchange)
{
    ASSERT_TRUE(Open("FOC_Marathon.def", "N0CALL"));
    const std::string fixture = LogFixture({
        {0, 14025, "CW", "5NN", "2026-02-14 0000", "G4FOC 599 13", false},
        {0, 14025, "CW", "1", "2026-02-14 0000", "5NN 13", false},
        {0, 14025, "CW", "1", "2026-02-14 0000", "G4FOC 5NN", false},
        {0, 14025, "CW", "1", "2026-02-14 0000", "G4FOC 5NN ^", false},
    });
    EXPECT_EQ(fixture,
              "REFUSED: LOGGING ERROR: No sequence number in sent exchange\n"
              "REFUSED: LOGGING ABORTED: No call in received exchange\n"
              "REFUSED: LOGGING ABORTED: No sequence number in received exchange\n"
              "REFUSED: LOGGING ABORTED: No sequence number in received exchange\n");
    EXPECT_EQ(Scores(), (TScore{0, 0, 0, 0}));
}

TEST_F(TRunnel, ScoresTheFixtureLiveAndAgainAfterClearScore)
{
    ASSERT_TRUE(Open("FOC_Marathon.def", "N0CALL"));
    const std::string out = LogFixture(namehost::ReadQsos(std::string(TEST_DATA) + "/qsos.txt"));
    // The sent "^" goes into the log as the number it stood for.
    EXPECT_NE(out.find("N0CALL 599 1  DL1AA 599 3 "), std::string::npos) << out;
    EXPECT_NE(out.find("REFUSED: LOGGING ABORTED: No sequence number in received exchange"), std::string::npos);
    EXPECT_NE(out.find("REFUSED: LOGGING ABORTED: No call in received exchange"), std::string::npos);

    // 16 QSO points (G4FOC 2 each), EU NA AS 15, G K DL JA 8, the club station on six bands 30.
    const TScore live{69, 5, 16, 0};
    EXPECT_EQ(Scores(), live);
    const std::vector<std::string> report = {
        "Continent Bonus = 5*NumContinentsWorked=15",
        "Country Bonus = 2*NumCountrysWorked=8",
        "Bonus points for six bander with G4FOC = 20(+10)",
        "Available continent bonus on next QSO with AF, OC, SA = 5",
        "Available country bonus on next QSO with VE = 2",
    };
    EXPECT_EQ(Report(), report);
    TText outside(20);
    contest.SCOREADJUSTMENTATINDEX(5, outside, 20);
    EXPECT_EQ(outside.Text(), "");

    Replay();
    EXPECT_EQ(Scores(), live);
    EXPECT_EQ(Report(), report);

    contest.CLEARSCORE();
    EXPECT_EQ(Scores(), (TScore{0, 0, 0, 0}));
    EXPECT_EQ(Report().back(), "Available country bonus on next QSO with DL, G, JA, K, VE = 2");
}

// A small marathon log of N0CALL, who sends the number its messages hold (the module keeps no serial,
// and the program tells it no QSO number), with the score worked out by hand from the rules: 1 point a
// QSO, 2 with the club station G4FOC; 5 a continent, 2 a country; a station on five bands 10, on six
// or more 15. Checked live, after a recalculation and after opening the log again.
TEST_F(TRunnel, ASmallLogScoresLiveAfterRecalculationAndReopening)
{
    ASSERT_TRUE(Open("FOC_Marathon.def", "N0CALL"));
    PushQsoNumber = false;
    struct TRow {
        TQso qso;
        const char* outcome;  // the received part of the log line, or the refusal shown
    } rows[] = {
        // K9ABC on seven bands: six of the contest's, 1 point each, and 30 m, which counts no points
        // but is a band the station was worked on.
        {{0, 1825, "CW", "599 1234", "2026-02-14 0001", "K9ABC 599 1"}, " K9ABC 599 1 "},
        {{0, 3525, "CW", "599 1234", "2026-02-14 0002", "K9ABC 599 2"}, " K9ABC 599 2 "},
        {{0, 7025, "CW", "599 1234", "2026-02-14 0003", "K9ABC 599 3"}, " K9ABC 599 3 "},
        {{0, 10110, "CW", "599 1234", "2026-02-14 0004", "K9ABC 599 4"}, " K9ABC 599 4 "},
        {{0, 14025, "CW", "599 1234", "2026-02-14 0005", "K9ABC 599 5"}, " K9ABC 599 5 "},
        {{0, 21025, "CW", "599 1234", "2026-02-14 0006", "K9ABC 599 6"}, " K9ABC 599 6 "},
        {{1, 28025, "CW", "599 1234", "2026-02-14 0007", "K9ABC 599 7"}, " K9ABC 599 7 "},
        // The club station: 2 points; once more on the same band is the program's dupe.
        {{0, 14030, "CW", "599 1234", "2026-02-14 0010", "G4FOC 599 13"}, " G4FOC 599 13 "},
        {{0, 14030, "CW", "599 1234", "2026-02-14 0011", "G4FOC 599 13", true}, " G4FOC 599 13 "},
        {{0, 7030, "CW", "599 1234", "2026-02-14 0020", "DL1AA 599 3"}, " DL1AA 599 3 "},
        {{0, 21030, "CW", "599 1234", "2026-02-14 0030", "JA1XYZ 579R 5"}, " JA1XYZ 599 5 "},
        // A word that is no item, and no number at all: refused.
        {{0, 7031, "CW", "599 1234", "2026-02-14 0040", "F5BAD 599 XX"},
         "REFUSED: LOGGING ABORTED: No sequence number in received exchange"},
        {{0, 7031, "CW", "599 1234", "2026-02-14 0041", "W1AW 5NN"},
         "REFUSED: LOGGING ABORTED: No sequence number in received exchange"},
    };
    int id = 1;
    for (const TRow& row : rows) {
        const std::string outcome = row.outcome;
        const bool refused = outcome.rfind("REFUSED: ", 0) == 0;
        const std::string line = LogTableRow(row.qso, refused ? outcome.substr(9) : "");
        if (refused) {
            EXPECT_EQ(line, "") << row.qso.Received;
            continue;
        }
        EXPECT_EQ(line.rfind("QSO:" + std::to_string(id++) + "A ", 0), 0u) << line;
        EXPECT_NE(line.find(" N0CALL 599 1234 " + std::string(row.outcome)), std::string::npos) << line;
    }
    EXPECT_EQ(Record(logged[3].Line), "LEFT,30,CW,K9ABC_30,K9ABC 599 4");
    int32_t next = 0;
    contest.GETNEXTSERIALNUMBER(0, nullptr, &next);
    EXPECT_EQ(next, 1) << "the marathon keeps no serial";

    // QSO points: K9ABC 6 x 1, G4FOC 2, DL1AA 1, JA1XYZ 1 = 10 (the dupe and 30 m count none).
    // Continents NA EU AS: 15. Countries K G DL JA: 8. K9ABC on seven bands: 15. 10 + 15 + 8 + 15 = 48.
    // Prefixes K9 G4 DL1 JA1 are counted (4) but not scored; F5 was refused with its QSO.
    const TScore score{48, 4, 10, 0};
    const std::vector<std::string> report = {
        "Continent Bonus = 5*NumContinentsWorked=15",
        "Country Bonus = 2*NumCountrysWorked=8",
        "Bonus points for six bander with K9ABC = 10(+5)",
        "Available continent bonus on next QSO with AF, OC, SA = 5",
        "Available country bonus on next QSO with VE = 2",
    };
    CheckLiveReplayedAndReopened("FOC_Marathon.def", "N0CALL", [&](const char* when) {
        EXPECT_EQ(Scores(), score) << when;
        EXPECT_EQ(Report(), report) << when;
    });
    // VE3ABC: 1 point, a new country (2), NA already worked.
    const std::string line = Log({0, 14040, "CW", "599 1234", "2026-02-14 0100", "VE3ABC 599 8"});
    EXPECT_EQ(line.rfind("QSO:12A ", 0), 0u) << "eleven lines were logged";
    EXPECT_EQ(Scores(), (TScore{51, 5, 11, 0}));
}

TEST_F(TRunnel, BandBonusesAndTheirReportLines)
{
    ASSERT_TRUE(Open("FOC_Marathon.def", "N0CALL"));
    struct {
        std::vector<const char*> bands;
        int bonus;
        const char* line;
    } cases[] = {
        {{"20", "40", "20"}, 0, ""},
        {{"160", "80", "40", "20"}, 0, "Available bonus points for next QSO with K1ZZ = 10"},
        {{"160", "80", "40", "20", "15"}, 10, "Bonus points for five bander with K1ZZ = 10"},
        {{"160", "80", "40", "20", "15", "10"}, 15, "Bonus points for six bander with K1ZZ = 10(+5)"},
        {{"160", "80", "40", "20", "15", "10", "6"}, 15, "Bonus points for six bander with K1ZZ = 10(+5)"},
        {{"160", "80", "40", "20", "15", "14025"}, 10, "Bonus points for five bander with K1ZZ = 10"},  // kHz is 20 m
    };
    for (const auto& c : cases) {
        contest.CLEARSCORE();
        for (const char* band : c.bands) contest.ADDQSOPOINTS("K1ZZ_X", band, "CW", 0);
        int32_t score = 0, points = 0;
        contest.GETTOTALSCORE(&score);
        contest.GETCWPOINTS(&points);
        EXPECT_EQ(score - points - 5 - 2, c.bonus) << c.bands.size();
        const auto report = Report();
        const bool found = std::find(report.begin(), report.end(), std::string(c.line)) != report.end();
        EXPECT_TRUE(*c.line == '\0' || found) << c.line << ::testing::PrintToString(report);
    }
    // A dupe counts nothing; the club station in lower case counts two points; a phone QSO, on a mode
    // the marathon does not run, counts no points, continent, country or band.
    contest.CLEARSCORE();
    contest.ADDQSOPOINTS("g4foc_20", "20", "CW", 0);
    contest.ADDQSOPOINTS("g4foc_20", "20", "CW", 1);
    contest.ADDQSOPOINTS("K1ZZ_20", "20", "PH", 0);
    EXPECT_EQ(Scores(), (TScore{2 + 5 + 2, 0, 2, 0}));
}

TEST_F(TRunnel, ExportsTheLogAsAdif)
{
    ASSERT_TRUE(Open("FOC_Marathon.def", "N0CALL"));
    ASSERT_FALSE(Log({0, 7025, "CW", "599 7", "2026-02-14 1200", "G4FOC 599 13", false}).empty());
    std::vector<std::string> tags;
    const std::string adif = ExportAdif(&tags);
    EXPECT_EQ(tags.size(), 14u);
    for (const char* field : {"<FREQ:5>7.025", "<MODE:2>CW", "<QSO_DATE:8>20260214", "<STATION_CALLSIGN:6>N0CALL",
                              "<RST_SENT:3>599", "<STX:1>7", "<CALL:5>G4FOC", "<RST_RCVD:3>599", "<SRX:2>13<eor>"})
        EXPECT_NE(adif.find(field), std::string::npos) << field << "\n" << adif;
}

// The About box, the countdown and the ADIF export dialog as the operator sees them, saved beside the
// build's other test pictures.
TEST_F(TRunnel, ShowsItsFormsFromTheMenu)
{
    ASSERT_TRUE(Open("FOC_Marathon.def", "N0CALL"));
    namehost::ExpectFormsFromTheMenu(contest, *messages, "FOC Marathon", std::string(MODULE_DIR) + "/../../tests/runnel-");
}

// The Cabrillo lines of a logged fixture read back by trustedqsl's reader: every QSO comes back with
// its call, band, mode, date and time.
TEST_F(TRunnel, CabrilloLinesReadBackByAnotherReader)
{
    messages->ExpectMessage("LOGGING ABORTED: No sequence number in received exchange");
    messages->ExpectMessage("LOGGING ABORTED: No call in received exchange");
    cabrillo::TReader reader(home + "/tqsl");
    if (!reader.Available()) GTEST_SKIP() << "trustedqsl's library is not installed (scripts/setup installs it)";
    ASSERT_TRUE(Open("FOC_Marathon.def", "N0CALL"));
    const auto qsos = namehost::ReadQsos(std::string(TEST_DATA) + "/qsos.txt");
    std::string file = "START-OF-LOG: 3.0\nCONTEST: FOC-MARATHON\nCALLSIGN: N0CALL\n";
    std::vector<TQso> logged;
    for (const auto& q : qsos) {
        const std::string line = Log(q);
        if (line.empty()) continue;
        logged.push_back(q);
        file += Cabrillo(line) + "\n";
    }
    file += "END-OF-LOG:\n";
    Write("Logs/Test.cbr", file);
    std::vector<cabrillo::TRecord> records;
    ASSERT_TRUE(reader.Read(File("Logs/Test.cbr"), records));
    ASSERT_EQ(records.size(), logged.size());
    for (size_t i = 0; i < records.size(); ++i) {
        const TQso& q = logged[i];
        const std::string call = cfw::SplitTokens(q.Received, " ")[0];
        EXPECT_EQ(records[i]["CALL"], UpperCase(call)) << i;
        EXPECT_EQ(records[i]["MODE"], "CW") << i;
        EXPECT_EQ(records[i]["QSO_DATE"], q.When.substr(0, 10)) << i;
        EXPECT_EQ(records[i]["TIME_ON"], q.When.substr(11, 4)) << i;
        EXPECT_EQ(records[i]["MYCALL"], "N0CALL") << i;
        EXPECT_EQ(std::stod(records[i]["FREQ"]), q.Khz / 1000.0) << i;
    }
}

// The running of the demo contest by its start rule and session line, at the test clock (12 Jan 2026).
TEST_F(TRunnel, SessionOfTheDemoContest)
{
    ASSERT_TRUE(Open("FOC_Marathon.def", "N0CALL"));
    int32_t sessions = 0;
    contest.NUMCONTESTSESSIONS(&sessions);
    TText day(29), spec(29), start(39), end(39), remain(79), duration(9);
    contest.GETSESSIONATINDEX(0, day, spec, 29, 29);
    contest.GETSTARTTIMEOFSESSION(start, 39);
    contest.GETENDTIMEOFSESSION(end, 39);
    contest.GETREMAINTIMEINSESSION(remain, 79);
    EXPECT_EQ(sessions, 1);
    EXPECT_EQ(day.Text(), "Sat 14-Feb-2026");
    EXPECT_EQ(spec.Text(), "0000,1,2300,1,FULL");
    EXPECT_EQ(start.Text(), "02/14/2026 00:00:00");
    EXPECT_EQ(end.Text(), "02/15/2026 00:00:00");
    EXPECT_EQ(remain.Text(), "                Remaining time = 24:00:00");  // not begun yet: the whole running
    // Session number 1 previewed: its whole length, never cut to the hours of one day.
    contest.GETPREVIEWSESSIONATINDEX(1, duration, start, end, 9, 29);
    EXPECT_EQ(duration.Text(), "24:00");
    EXPECT_EQ(start.Text(), "0000 14-Feb-2026");
    EXPECT_EQ(end.Text(), "0000 15-Feb-2026");
}

// Links by kind and mode, whatever their letter case; a multi-operator class adds one log column.
TEST_F(TRunnel, LinksAndLogColumns)
{
    std::string def = namehost::ReadText(File("ContestDefns/FOC_Marathon.def"));
    def.replace(def.find("RECORDS_URL_CW=NOT_AVAILABLE"), 28, "RECORDS_URL_CW=http://cw.example/records");
    def.replace(def.find("RECORDS_URL_SSB=NOT_AVAILABLE"), 29, "RECORDS_URL_SSB=http://ssb.example/records");
    Write("ContestDefns/FOC_Marathon.def", def);
    ASSERT_TRUE(Open("FOC_Marathon.def", "N0CALL"));
    namehost::TModuleBuffer<100> url;
    contest.GETURL("records", "cw", url, 100);
    EXPECT_EQ(url.Text(), "http://cw.example/records");
    contest.GETURL("Records", "SSB", url, 100);
    EXPECT_EQ(url.Text(), "http://ssb.example/records");
    contest.GETURL("Rules", "CW", url, 100);
    EXPECT_EQ(url.Text(), "");

    int32_t items = 0, full = 0;
    contest.NUMLOGITEMS(&items);
    contest.NUMFULLLOGITEMS(&full);
    EXPECT_EQ(items, 12);
    EXPECT_EQ(full, 16);
    contest.SETOPERATORCLASS("MULTI-OP");
    contest.NUMLOGITEMS(&items);
    contest.NUMFULLLOGITEMS(&full);
    EXPECT_EQ(items, 13);
    EXPECT_EQ(full, 17);
    TText name(40);
    contest.LOGITEMATINDEX(11, name, 40);
    EXPECT_EQ(name.Text(), "His Pfx");
    contest.LOGITEMATINDEX(12, name, 40);
    EXPECT_EQ(name.Text(), "");
}

}  // namespace
