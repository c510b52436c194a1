// Galvor loaded as the program loads it, on the demo's memorial prefix contest definition.
#include "CabrilloReadBack.h"
#include "platform/core/TextUtil.h"
#include "NameModuleHost.h"
#include "contestframework/ModuleForms.h"

namespace {

using namehost::TQso;
using namehost::TScore;
using namehost::TText;

class TGalvor : public namehost::TNameModuleHost {
public:
    void SetUp() override
    {
        TNameModuleHost::SetUp();
        ASSERT_TRUE(Load("Galvor")) << module.LastError();
    }
    int Serial()
    {
        int32_t n = 0;
        contest.GETNEXTSERIALNUMBER(0, nullptr, &n);
        return n;
    }
};

TEST_F(TGalvor, OpensTheDemoContestQuietly)
{
    ASSERT_TRUE(Open("Memorial_CW.def", "N0CALL")) << ::testing::PrintToString(messages->Texts());
    EXPECT_TRUE(messages->Texts().empty()) << ::testing::PrintToString(messages->Texts());
    EXPECT_EQ(Menu(), (std::vector<std::string>{"WPX Tools", "Prepare Statistics", "About Memorial Prefix Contest CW"}));
    EXPECT_TRUE(DialogsOfMenuItem("WPX Tools").empty());
    EXPECT_TRUE(messages->Texts().empty());
    int32_t adjustments = 7;
    contest.NUMSCOREADJUSTMENTS(&adjustments);
    EXPECT_EQ(adjustments, 0);
}

TEST_F(TGalvor, ExampleQsoGivesTheExactLinesAndSerialsAdvance)
{
    ASSERT_TRUE(Open("Memorial_CW.def", "N0CALL"));
    EXPECT_EQ(Serial(), 1);
    contest.SETQSOIDNUMBER(12);
    std::string csv, network;
    const std::string line = Log({0, 7025, "CW", "599 7", "2026-05-23 1200", "G4FOC 599 13", false}, &csv, &network);
    EXPECT_EQ(line, "QSO:12A N0CALL LEFT  7025 CW 2026-05-23 1200 N0CALL 599 7  G4FOC 599 13 ")
        << ::testing::PrintToString(messages->Texts());
    EXPECT_EQ(csv, "40,CW,G4FOC_40,599 ");
    EXPECT_EQ(network, ";LOG_" + line);
    EXPECT_EQ(Record(line), "LEFT,40,CW,G4FOC_40,G4FOC 599 13");
    EXPECT_EQ(Cabrillo(line), "QSO:  7025 CW 2026-05-23 1200 N0CALL     599    7 G4FOC      599    13 ");

    // Logging alone advances the serials: 1, 2, 3 after a fresh start.
    contest.INITQSOIDNUMBER();
    EXPECT_EQ(Serial(), 1);
    contest.SETRADIOLOGPARMS(0, "CW", 14025000);
    namehost::TModuleBuffer<200> l, c, n;
    uint8_t ok = 0;
    int32_t count = 0;
    contest.LOGQSO("599 ^:2026-05-23 1201", "K1ZZ 599 4", l, c, n, 0, &ok, 200, 0, &count, 0);
    ASSERT_EQ(ok, 1);
    EXPECT_NE(l.Text().find("N0CALL 599 1  K1ZZ 599 4 "), std::string::npos) << l.Text();
    EXPECT_EQ(Serial(), 2);
    contest.LOGQSO("599 ^:2026-05-23 1202", "DL1AA 599 5", l, c, n, 0, &ok, 200, 0, &count, 0);
    EXPECT_NE(l.Text().find("N0CALL 599 2  DL1AA 599 5 "), std::string::npos) << l.Text();
    EXPECT_EQ(Serial(), 3);
    contest.UPDATEQSONUM(12);
    EXPECT_EQ(Serial(), 12);
    contest.LOGQSO("599 12:2026-05-23 1203", "JA1XYZ 599 6", l, c, n, 0, &ok, 200, 0, &count, 0);
    int32_t last = 0;
    contest.GETLASTLOGGEDSERIALNUMBER(&last);
    EXPECT_EQ(Serial(), 13);
    EXPECT_EQ(last, 13);

    // An RTTY QSO is logged as RY.
    contest.SETRADIOLOGPARMS(0, "RY", 14085000);
    contest.LOGQSO("599 13:2026-05-23 1204", "VE3ABC 599 7", l, c, n, 0, &ok, 200, 0, &count, 0);
    EXPECT_NE(l.Text().find(" 14085 RY "), std::string::npos) << l.Text();
    EXPECT_EQ(Record(l.Text()), "LEFT,20,RY,VE3ABC_20,VE3ABC 599 7");
}

TEST_F(TGalvor, PointsByCountryContinentAndBand)
{
    struct {
        const char* own;
        const char* call;
        const char* band;
        int points;
    } cases[] = {
        {"N0CALL", "K1ZZ", "40", 1},    {"N0CALL", "K1ZZ", "20", 1},    // own country
        {"N0CALL", "VE3ABC", "15", 2},  {"N0CALL", "VE3ABC", "80", 4},  // both North America
        {"N0CALL", "G4FOC", "10", 3},   {"N0CALL", "G4FOC", "160", 6},  // other continent
        {"G3ABC", "DL1AA", "20", 1},    {"G3ABC", "DL1AA", "40", 2},    // same continent
        {"N0CALL", "VK2AB", "20", 3},   {"N0CALL", "VK2AB", "40", 6},   // unknown call
        {"N0CALL", "JA1XYZ", "6", 6},   {"VK2AB", "VK3XX", "20", 1},    // unknown own: same "continent" 0
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(Open("Memorial_CW.def", c.own));
        // 6 m is no band of the demo's definition: measured on a definition that has it.
        if (std::string(c.band) == "6") {
            std::ofstream(File("ContestDefns/Memorial_CW.def"), std::ios::app) << "BAND=6,50000,54000,1,1,1\n";
            ASSERT_TRUE(Open("Memorial_CW.def", c.own));
        }
        contest.ADDQSOPOINTS((std::string(c.call) + "_" + c.band).c_str(), c.band, "CW", 0);
        int32_t points = 0;
        contest.GETCWPOINTS(&points);
        EXPECT_EQ(points, c.points) << c.own << " works " << c.call << " on " << c.band;
        contest.CLOSECONTESTDATA();
    }
}

TEST_F(TGalvor, ReadsPrefixEntriesWithoutTheirOverrideMarks)
{
    // Zone and continent overrides and whole calls of the country file still name their country.
    std::ofstream(File("ContestDefns/DE_QSOParty/cty.dat"), std::ios::app)
        << "Hawaii:31:61:OC:21.12:157.48:10.0:KH6:\n    AH6,KH6(31)[61],{OC}NH6<21.1/157.4>,~-10.0~WH6,=W1AW/KH6;\n";
    ASSERT_TRUE(Open("Memorial_CW.def", "N0CALL")) << ::testing::PrintToString(messages->Texts());
    for (const char* call : {"KH6ABC", "NH6XY", "WH6AA", "W1AW/KH6", "AH6Z"}) {
        contest.CLEARSCORE();
        contest.ADDQSOPOINTS((std::string(call) + "_20").c_str(), "20", "CW", 0);
        int32_t points = 0;
        contest.GETCWPOINTS(&points);
        EXPECT_EQ(points, 3) << call;  // Oceania from North America
    }
}

TEST_F(TGalvor, UnknownOwnCallIsReportedOnceAndCountsAsAnotherContinent)
{
    ASSERT_TRUE(Open("Memorial_CW.def", "VK2AB"));
    EXPECT_TRUE(messages->Texts().empty());
    EXPECT_EQ(diagnostics, (std::vector<std::string>{"DEBUG:User's Primary prefix not found"}));
    contest.UPDATESENTCALL("VK2AB");
    EXPECT_EQ(diagnostics.size(), 1u);
    contest.ADDQSOPOINTS("G4FOC_20", "20", "CW", 0);
    contest.ADDQSOPOINTS("G4FOC_20", "20", "RY", 0);
    int32_t points = 0;
    contest.GETCWPOINTS(&points);
    EXPECT_EQ(points, 3);
}

TEST_F(TGalvor, PrefixMultipliersAndTheNewMultiplierColour)
{
    ASSERT_TRUE(Open("Memorial_CW.def", "N0CALL"));
    uint8_t isNew = 0;
    contest.STRHASNEWMULT("G4FOC 599 1", "CW", 20, &isNew);
    EXPECT_EQ(isNew, 1);
    ASSERT_FALSE(Log({0, 14025, "CW", "599 1", "2026-05-23 1200", "G4FOC 599 1", false}).empty());
    contest.STRHASNEWMULT("g4abc 599 1", "CW", 40, &isNew);
    EXPECT_EQ(isNew, 0);
    ASSERT_FALSE(Log({0, 7025, "CW", "599 2", "2026-05-23 1201", "g4abc 599 2", false}).empty());
    ASSERT_FALSE(Log({0, 7025, "CW", "599 3", "2026-05-23 1202", "W1AW/4 599 3", true}).empty());  // dupe: no mult
    int32_t mults = 0;
    contest.GETMULTCOUNT(&mults);
    EXPECT_EQ(mults, 1);
    contest.MARKMULTFROMCSV("LEFT,40,CW,W1AW/4_40,W1AW/4 599 3");
    contest.MARKMULTFROMCSV("LEFT,40,CW,W1AW/4_40,W1AW/4 599 3");
    contest.GETMULTCOUNT(&mults);
    EXPECT_EQ(mults, 2);
    messages->Clear();
    contest.MARKMULTFROMCSV("LEFT,40,CW,X_40,599 3");
    EXPECT_EQ(messages->Texts(), (std::vector<std::string>{"No mult found in exchange 599 3"}));
}

TEST_F(TGalvor, ScoresTheFixtureLiveAndAgainAfterClearScore)
{
    ASSERT_TRUE(Open("Memorial_CW.def", "N0CALL"));
    LogFixture(namehost::ReadQsos(std::string(TEST_DATA) + "/qsos.txt"));
    const TScore live = Scores();
    // Prefixes G4, K1, DL1, JA1, VK2; points G4FOC 6+3+6+3+3+6, K1ZZ 1 (own country), DL1AA 6, JA1XYZ 6, VK2AB 6.
    EXPECT_EQ(live, (TScore{5 * 46, 5, 46, 0}));
    Replay();
    EXPECT_EQ(Scores(), live);
}

// A small memorial contest log of W5XYZ (United States, North America), sending "599 ^", with the
// score worked out by hand from the rules: 1 point in the own country; else on 10, 15 and 20 m 2 between
// North American countries, 1 on the own continent, 3 between continents, twice that on the other bands;
// the score is the prefixes worked times the points. The program tells the module no QSO number: the
// serials are the module's own. Checked live, after a recalculation and after opening the log again.
TEST_F(TGalvor, ASmallLogScoresLiveAfterRecalculationAndReopening)
{
    ASSERT_TRUE(Open("Memorial_CW.def", "W5XYZ"));
    PushQsoNumber = false;
    struct TRow {
        TQso qso;
        const char* outcome;  // the exchanges of the log line, or the refusal shown
    } rows[] = {
        {{0, 14025, "CW", "599 ^", "2026-05-23 0001", "DL1AA 599 21"}, "W5XYZ 599 1  DL1AA 599 21 "},  // EU, 20 m: 3
        {{0, 7025, "CW", "599 ^", "2026-05-23 0002", "G3ABC 599 5"}, "W5XYZ 599 2  G3ABC 599 5 "},     // EU, 40 m: 6
        {{0, 14026, "CW", "599 ^", "2026-05-23 0003", "K1ZZ 599 12"}, "W5XYZ 599 3  K1ZZ 599 12 "},    // own country: 1
        {{1, 3525, "CW", "599 ^", "2026-05-23 0004", "VE3ABC 579R 8"}, "W5XYZ 599 4  VE3ABC 599 8 "},  // NA, 80 m: 4
        // The program's dupe is logged with its serial and counts nothing.
        {{0, 14027, "CW", "599 ^", "2026-05-23 0005", "DL1AA 599 22", true}, "W5XYZ 599 5  DL1AA 599 22 "},
        {{0, 21025, "CW", "599 ^", "2026-05-23 0006", "DL2XX 599 9"}, "W5XYZ 599 6  DL2XX 599 9 "},    // EU, 15 m: 3
        // The report is no number, and its prefix no multiplier: refused, no serial used.
        {{0, 21026, "CW", "599 ^", "2026-05-23 0007", "F5BAD 599 XX"},
         "REFUSED: LOGGING ABORTED: No sequence number in received exchange"},
        {{0, 28025, "CW", "599 ^", "2026-05-23 0008", "JA1XYZ 599 3"}, "W5XYZ 599 7  JA1XYZ 599 3 "},  // AS, 10 m: 3
    };
    for (const TRow& row : rows) {
        const std::string outcome = row.outcome;
        const bool refused = outcome.rfind("REFUSED: ", 0) == 0;
        const std::string line = LogTableRow(row.qso, refused ? outcome.substr(9) : "");
        if (refused) {
            EXPECT_EQ(line, "") << row.qso.Received;
            continue;
        }
        EXPECT_NE(line.find(row.outcome), std::string::npos) << line;
    }
    EXPECT_EQ(Serial(), 8);

    // Points 3 + 6 + 1 + 4 + 3 + 3 = 20; prefixes DL1 G3 K1 VE3 DL2 JA1 = 6 (F5 was refused with its
    // QSO); 6 x 20 = 120.
    const TScore score{120, 6, 20, 0};
    CheckLiveReplayedAndReopened("Memorial_CW.def", "W5XYZ",
                                 [&](const char* when) { EXPECT_EQ(Scores(), score) << when; });
    EXPECT_EQ(Serial(), 8) << "the program's resume gives the next number";
    // A new prefix in Europe on 40 m: 6 points; 7 x 26 = 182.
    EXPECT_NE(Log({0, 7026, "CW", "599 ^", "2026-05-23 0100", "OK1AB 599 4"}).find("W5XYZ 599 8  OK1AB 599 4 "),
              std::string::npos);
    EXPECT_EQ(Scores(), (TScore{182, 7, 26, 0}));
}

TEST_F(TGalvor, ExportsTheLogAsAdif)
{
    ASSERT_TRUE(Open("Memorial_CW.def", "N0CALL"));
    ASSERT_FALSE(Log({0, 7025, "CW", "599 7", "2026-05-23 1200", "G4FOC 599 13", false}).empty());
    const std::string adif = ExportAdif();
    const size_t record = adif.find("<FREQ:5>7.025");
    ASSERT_NE(record, std::string::npos) << adif;
    EXPECT_NE(adif.find("<CALL:5>G4FOC", record), std::string::npos) << adif;
    EXPECT_NE(adif.find("<SRX:2>13<eor>", record), std::string::npos) << adif;
}

// The About box, the countdown and the ADIF export dialog as the operator sees them, saved beside the
// build's other test pictures.
TEST_F(TGalvor, ShowsItsFormsFromTheMenu)
{
    ASSERT_TRUE(Open("Memorial_CW.def", "N0CALL"));
    namehost::ExpectFormsFromTheMenu(contest, *messages, "Memorial Prefix Contest CW", std::string(MODULE_DIR) + "/../../tests/galvor-");
}

// The Cabrillo lines of a logged fixture read back by trustedqsl's reader: every QSO comes back with
// its call, band, mode, date and time.
TEST_F(TGalvor, CabrilloLinesReadBackByAnotherReader)
{
    messages->ExpectMessage("LOGGING ABORTED: No sequence number in received exchange");
    messages->ExpectMessage("LOGGING ABORTED: No call in received exchange");
    cabrillo::TReader reader(home + "/tqsl");
    if (!reader.Available()) GTEST_SKIP() << "trustedqsl's library is not installed (scripts/setup installs it)";
    ASSERT_TRUE(Open("Memorial_CW.def", "N0CALL"));
    const auto qsos = namehost::ReadQsos(std::string(TEST_DATA) + "/qsos.txt");
    std::string file = "START-OF-LOG: 3.0\nCONTEST: MEMORIAL-CW\nCALLSIGN: N0CALL\n";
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
TEST_F(TGalvor, SessionOfTheDemoContest)
{
    ASSERT_TRUE(Open("Memorial_CW.def", "N0CALL"));
    int32_t sessions = 0;
    contest.NUMCONTESTSESSIONS(&sessions);
    TText day(29), spec(29), start(39), end(39), remain(79), duration(9);
    contest.GETSESSIONATINDEX(0, day, spec, 29, 29);
    contest.GETSTARTTIMEOFSESSION(start, 39);
    contest.GETENDTIMEOFSESSION(end, 39);
    contest.GETREMAINTIMEINSESSION(remain, 79);
    EXPECT_EQ(sessions, 1);
    EXPECT_EQ(day.Text(), "Sat 23-May-2026");
    EXPECT_EQ(spec.Text(), "0000,1,2300,2,FULL");
    EXPECT_EQ(start.Text(), "05/23/2026 00:00:00");
    EXPECT_EQ(end.Text(), "05/25/2026 00:00:00");
    EXPECT_EQ(remain.Text(), "                Remaining time = 48:00:00");  // not begun yet: the whole running
    // Session number 1 previewed: its whole length, never cut to the hours of one day.
    contest.GETPREVIEWSESSIONATINDEX(1, duration, start, end, 9, 29);
    EXPECT_EQ(duration.Text(), "48:00");
    EXPECT_EQ(start.Text(), "0000 23-May-2026");
    EXPECT_EQ(end.Text(), "0000 25-May-2026");
}

}  // namespace
