// Sweepstakes loaded as the program loads it, on the demo's CW and phone Sweepstakes definitions.
#include "AdifTestReader.h"
#include "CabrilloReadBack.h"
#include "NameModuleHost.h"
#include "contestframework/CallSigns.h"
#include "contestframework/ModuleForms.h"
#include "platform/core/TextUtil.h"

namespace {

using namehost::TQso;
using namehost::TScore;
using namehost::TText;

class TSweepstakes : public namehost::TNameModuleHost {
public:
    void SetUp() override
    {
        TNameModuleHost::SetUp();
        ASSERT_TRUE(Load("Sweepstakes")) << module.LastError();
    }
    int Serial()
    {
        int32_t n = 0;
        contest.GETNEXTSERIALNUMBER(0, nullptr, &n);
        return n;
    }
    std::vector<std::string> Items(const std::string& text)
    {
        std::vector<std::string> items;
        for (int i = 0; i < 5; ++i) items.push_back(Check(i, text));
        return items;
    }
    std::vector<TQso> Fixture() { return namehost::ReadQsos(std::string(TEST_DATA) + "/qsos.txt"); }
    // A copy of a demo definition under another name with one line replaced.
    void WriteVariant(const std::string& from, const std::string& to, const std::string& key, const std::string& line)
    {
        std::string text;
        for (const auto& l : cfw::SplitTokens(namehost::ReadText(File("ContestDefns/" + from)), "\n"))
            text += (l.rfind(key, 0) == 0 ? line : l) + "\n";
        Write("ContestDefns/" + to, text);
    }
};

TEST_F(TSweepstakes, OpensBothDemoContestsQuietly)
{
    for (const char* def : {"SS_CW.def", "SS_SSB.def"}) {
        messages->Clear();
        ASSERT_TRUE(Open(def, "K2OUT")) << def << ::testing::PrintToString(messages->Texts());
        EXPECT_TRUE(messages->Texts().empty()) << def << ::testing::PrintToString(messages->Texts());
        const std::string mode = std::string(def) == "SS_CW.def" ? "CW" : "SSB";
        EXPECT_EQ(Menu(), (std::vector<std::string>{"SS Tools", "Prepare Statistics", "About ARRL Sweepstakes " + mode}));
        EXPECT_TRUE(DialogsOfMenuItem("SS Tools").empty());
        EXPECT_TRUE(DialogsOfMenuItem("Prepare Statistics").empty());
        EXPECT_EQ(messages->Texts(), (std::vector<std::string>{"Prepare Statistics not yet implemented"}));
        TText text(20);
        contest.MODEATINDEX(0, text, 20);
        EXPECT_EQ(text.Text(), mode == "CW" ? "CW" : "PH");
        contest.GETDUPETYPE(text, 20);
        EXPECT_EQ(text.Text(), "PERTEST");
        contest.SETDUPETYPE("PERBAND");
        contest.GETDUPETYPE(text, 20);
        EXPECT_EQ(text.Text(), "PERTEST");
        int32_t checks = 0, multIndex = 0;
        contest.NUMCHECKS(&checks);
        contest.MULTCHECKINDEX(&multIndex);
        EXPECT_EQ(checks, 5);
        EXPECT_EQ(multIndex, 4);
        contest.CHECKNAMEATINDEX(4, text, 20);
        EXPECT_EQ(text.Text(), "Section");
        contest.CLOSECONTESTDATA();
    }
}

// The exchange may be typed in any order; each item is the rightmost word of its form, and a one- or
// two-digit serial is taken only with a precedence right after it.
TEST_F(TSweepstakes, FindsTheItemsInAnyOrder)
{
    ASSERT_TRUE(Open("SS_CW.def", "K2OUT"));
    using V = std::vector<std::string>;
    const struct {
        const char* text;
        V items;
    } cases[] = {
        {"143 B W1AW 61 CT", {"W1AW", "143", "B", "61", "CT"}},
        {"W1AW 143B 61 CT", {"W1AW", "143", "B", "61", "CT"}},
        {"12 B W1AW 61 CT", {"W1AW", "12", "B", "61", "CT"}},    // second pass: a precedence follows
        {"W1AW 12 61 CT B", {"W1AW", "", "B", "61", "CT"}},      // nothing follows 12 as precedence
        {"K4BAD 12 Z 7 XYZ", {"K4BAD", "12", "", "12", ""}},     // 12 and a letter: the precedence is what failed
        {"K4BAD 143Z 61 CT", {"K4BAD", "143", "", "61", "CT"}},
        {"W1AW 000 B 61 CT", {"W1AW", "", "B", "61", "CT"}},     // "000" is no number
        {"W1AW 123456 B 61 CT", {"W1AW", "", "B", "61", "CT"}},  // six digits never
        {"W1AW 143 B 61 72 CT", {"W1AW", "143", "B", "72", "CT"}},
        {"143 b w1aw 61 ct", {"w1aw", "143", "B", "61", "CT"}},  // letters without regard to case
        {"7 q N5XX 01 STEX", {"N5XX", "7", "Q", "01", "STX"}},   // an alias gives its section
        {"<F2> K6XX 10234 U 66 EB", {"K6XX", "10234", "U", "66", "EB"}},
        {"K6XX 10234U 66 EB", {"K6XX", "", "U", "66", "EB"}},  // an attached precedence leaves four digits
        {"K6XX 10234 S 66 NOWHERE", {"K6XX", "10234", "S", "66", ""}},
        {"", {"", "", "", "", ""}},
    };
    for (const auto& c : cases) EXPECT_EQ(Items(c.text), c.items) << c.text;
    TText call(20);
    contest.PARSESTRTODUPECHECKCALL("143 B W1AW 61 CT", call, 20);
    EXPECT_EQ(call.Text(), "W1AW");
}

TEST_F(TSweepstakes, ExampleQsoGivesTheExactLines)
{
    ASSERT_TRUE(Open("SS_CW.def", "N0CALL"));
    contest.SETQSOIDNUMBER(12);
    contest.UPDATEQSONUM(12);
    std::string csv, network;
    const std::string line = Log({0, 7025, "CW", "^A N0CALL 95 STX", "2026-11-07 2100", "W1AW 143 B 61 CT", false}, &csv, &network);
    EXPECT_EQ(line, "QSO:12A N0CALL LEFT  7025 CW 2026-11-07 2100 N0CALL 12 A 95 STX W1AW 143 B 61 CT")
        << ::testing::PrintToString(messages->Texts());
    EXPECT_EQ(csv, "40,CW,W1AW,143 B 61 CT");
    EXPECT_EQ(network, ";LOG_" + line);
    EXPECT_EQ(Record(line), "LEFT,40,CW,W1AW,143 B 61 CT");
    EXPECT_EQ(Cabrillo(line), "QSO:  7025 CW 2026-11-07 2100 N0CALL       12 A 95 STX W1AW        143 B 61 CT  ");
    int32_t last = 0;
    contest.GETLASTLOGGEDSERIALNUMBER(&last);
    EXPECT_EQ(last, 13);

    // A five-digit serial pushes the rest of its Cabrillo line one column to the right.
    const std::string wide = Log({1, 14025, "CW", "13 A 95 STX", "2026-11-07 2101", "K6XX 10234 U 66 EB", false});
    EXPECT_EQ(Cabrillo(wide), "QSO: 14025 CW 2026-11-07 2101 N0CALL       13 A 95 STX K6XX       10234 U 66 EB  ");
    EXPECT_EQ(Record(wide), "RIGHT,20,CW,K6XX,10234 U 66 EB");
    EXPECT_EQ(Record("no log line"), "");
    EXPECT_EQ(Cabrillo("no log line"), "");
    EXPECT_EQ(DupeInfo(wide), "");

    // Logging alone advances the serial after a fresh start: "^" stands for 1, then 2.
    contest.INITQSOIDNUMBER();
    EXPECT_EQ(Serial(), 1);
    namehost::TModuleBuffer<200> l, c, n;
    uint8_t ok = 0;
    int32_t count = 0;
    contest.LOGQSO("^B N0CALL 95 STX:2026-11-07 2102", "K1ZZ 4 Q 88 ME", l, c, n, 0, &ok, 200, 0, &count, 0);
    ASSERT_EQ(ok, 1);
    EXPECT_NE(l.Text().find("QSO:1A N0CALL RIGHT 14025 CW 2026-11-07 2102 N0CALL 1 B 95 STX K1ZZ 4 Q 88 ME"), std::string::npos) << l.Text();
    contest.LOGQSO("^B N0CALL 95 STX:2026-11-07 2103", "K1ZY 5 Q 88 ME", l, c, n, 0, &ok, 200, 0, &count, 0);
    EXPECT_NE(l.Text().find("N0CALL 2 B 95 STX K1ZY 5 Q 88 ME"), std::string::npos) << l.Text();
    EXPECT_EQ(Serial(), 3);
}

// Every check names what is missing, in order, and a refused QSO leaves the counters as they were.
TEST_F(TSweepstakes, RefusesAnIncompleteExchangeWithItsMessage)
{
    ASSERT_TRUE(Open("SS_CW.def", "N0CALL"));
    const struct {
        const char* sent;
        const char* received;
        const char* message;
    } cases[] = {
        {"95 STX", "W1AW 143 B 61 CT", "LOGGING ERROR: No sequence number in sent exchange"},
        {"^ N0CALL 95 STX", "W1AW 143 B 61 CT", "LOGGING ABORTED: No precedence in sent exchange"},
        {"^A STX", "W1AW 143 B 61 CT", "LOGGING ABORTED: No check year in sent exchange"},
        {"^A 95", "W1AW 143 B 61 CT", "LOGGING ABORTED: No ARRL section in sent exchange"},
        {"^A 95 STX", "143 B 61 CT", "LOGGING ABORTED: No call in received exchange"},
        {"^A 95 STX", "W1AW ^ B 61 CT", "LOGGING ABORTED: No sequence number in received exchange"},
        {"^A 95 STX", "W1AW 143 61 CT", "LOGGING ABORTED: No precedence in received exchange"},
        {"^A 95 STX", "W1AW 143 B CT", "LOGGING ABORTED: No check year in received exchange"},
        {"^A 95 STX", "W1AW 143 B 61", "LOGGING ABORTED: No ARRL section in received exchange"},
    };
    contest.SETQSOIDNUMBER(5);
    contest.UPDATEQSONUM(5);
    for (const auto& c : cases) {
        messages->Clear();
        EXPECT_EQ(Log({0, 14025, "CW", c.sent, "2026-11-07 2100", c.received, false}), "") << c.sent << " / " << c.received;
        EXPECT_EQ(messages->Texts(), (std::vector<std::string>{c.message})) << c.sent << " / " << c.received;
    }
    EXPECT_EQ(Serial(), 5);
    EXPECT_EQ(Scores(), (TScore{0, 0, 0, 0}));

    contest.UPDATESENTCALL("");
    messages->Clear();
    EXPECT_EQ(Log({0, 14025, "CW", "^A 95 STX", "2026-11-07 2100", "W1AW 143 B 61 CT", false}), "");
    EXPECT_EQ(messages->Texts(), (std::vector<std::string>{"LOGGING ABORTED: No call in sent exchange"}));
    messages->Clear();
    contest.MARKMULTWORKED("W1AW 143 B 61", "CW", 20);
    EXPECT_EQ(messages->Texts(), (std::vector<std::string>{"No valid mult found in exchange -- logging aborted"}));
}

TEST_F(TSweepstakes, ChecksTheSentExchangeMessage)
{
    ASSERT_TRUE(Open("SS_CW.def", "N0CALL"));
    const struct {
        const char* text;
        const char* reason;  // "" passes
    } cases[] = {
        {"^A N0CALL 95 STX", ""},
        {"123B N0CALL 95 STEX", ""},
        {"A N0CALL 95 STX", " does not contain a seq"},
        {"^ N0CALL 95 STX", " does not contain a prec"},
        {"^A n0call 95 STX", " does not contain your call sign"},
        {"^A N0CALL STX", " does not contain a check year"},
        {"^A N0CALL 95", " does not contain an ARRL section"},
    };
    for (const auto& c : cases) {
        messages->Clear();
        diagnostics.clear();
        uint8_t ok = 9;
        contest.VALIDATESENTEXCHANGE(c.text, &ok);
        EXPECT_EQ(ok, *c.reason ? 0 : 1) << c.text;
        const auto expected = *c.reason ? std::vector<std::string>{std::string("DEBUG:abuf=") + c.text + c.reason}
                                        : std::vector<std::string>{};
        EXPECT_TRUE(messages->Texts().empty()) << c.text;
        EXPECT_EQ(diagnostics, expected) << c.text;
    }
}

// A station and a section count once in the whole contest: a dupe adds neither points nor a section,
// and a section worked again on another band is no new multiplier.
TEST_F(TSweepstakes, DupesAndSectionsCountOncePerContest)
{
    ASSERT_TRUE(Open("SS_CW.def", "K2OUT"));
    uint8_t isNew = 0;
    contest.STRHASNEWMULT("W1AW 143 B 61 CT", "CW", 20, &isNew);
    EXPECT_EQ(isNew, 1);
    ASSERT_FALSE(Log({0, 14025, "CW", "^A K2OUT 95 ENY", "2026-11-07 2100", "W1AW 143 B 61 CT", false}).empty());
    contest.STRHASNEWMULT("K1ZZ 12 A 88 CT", "CW", 40, &isNew);
    EXPECT_EQ(isNew, 0);
    ASSERT_FALSE(Log({0, 7025, "CW", "^A K2OUT 95 ENY", "2026-11-07 2101", "K1ZZ 12 A 88 CT", false}).empty());
    ASSERT_FALSE(Log({0, 7030, "CW", "^A K2OUT 95 ENY", "2026-11-07 2102", "W6YX 13 A 88 SCV", true}).empty());
    EXPECT_EQ(Scores(), (TScore{1 * 4, 1, 4, 0}));
    uint8_t status = 0;
    contest.PRIMARYMULTSTATUS("CT", "CW", &status);
    EXPECT_NE(status, 0);
    contest.PRIMARYMULTSTATUS("SCV", "CW", &status);
    EXPECT_EQ(status, 0);
    // A band the definition lacks scores nothing and is reported once per opening.
    messages->Clear();
    diagnostics.clear();
    contest.ADDQSOPOINTS("W1AW", "6", "CW", 0);
    contest.ADDQSOPOINTS("K1ZZ", "6", "CW", 0);
    EXPECT_TRUE(messages->Texts().empty());
    EXPECT_EQ(diagnostics, (std::vector<std::string>{"DEBUG:Attempting to log QSO on invalid band - check frequency"}));
    EXPECT_EQ(Scores(), (TScore{1 * 4, 1, 4, 0}));
    // Logged there, the QSO counts no section either, live or when the log is replayed.
    ASSERT_FALSE(Log({0, 50100, "CW", "^A K2OUT 95 ENY", "2026-11-07 2103", "W6YX 13 A 88 SCV", false}).empty());
    EXPECT_EQ(Scores(), (TScore{1 * 4, 1, 4, 0}));
    Replay();
    EXPECT_EQ(Scores(), (TScore{1 * 4, 1, 4, 0}));
}

// The fixture logged live, then "Recalculate Score": the same score, multipliers and points. The
// short name picks the mode that scores; points per QSO come from the BAND= lines.
TEST_F(TSweepstakes, ScoresBothContestsLiveAndAgainAfterClearScore)
{
    const struct {
        const char* def;
        TScore score;
        int sections;  // the sections worked, whatever the score counts
    } cases[] = {
        // CW: sections CT, STX, ONS, EB, points 2 each for W1AW, K1ZZ, N5XX, VE3ABC, K6XX. Phone: W6YX's
        // SCV and its 2 points. Each contest counts its own mode only: the other's QSOs count nothing.
        {"SS_CW.def", {4 * 10, 4, 10, 0}, 4},
        {"SS_SSB.def", {1 * 2, 1, 0, 2}, 1},
        {"SS_TEST.def", {0, 0, 0, 2}, 1},  // a short name that names neither contest runs phone
        {"SS_BAND3.def", {4 * 11, 4, 11, 0}, 4},  // 20 m worth 3 points on CW (W1AW)
    };
    WriteVariant("SS_CW.def", "SS_TEST.def", "CONTEST_SHORTNAME=", "CONTEST_SHORTNAME=ARRL-SWEEPS");
    WriteVariant("SS_CW.def", "SS_BAND3.def", "BAND=20,", "BAND=20,14000,14350,3,2,0");
    for (const auto& c : cases) {
        ASSERT_TRUE(Open(c.def, "K2OUT")) << c.def;
        const std::string out = LogFixture(Fixture());
        const TScore live = Scores();
        EXPECT_EQ(live, c.score) << c.def << "\n" << out;
        Replay();
        EXPECT_EQ(Scores(), live) << c.def;
        int32_t onMode = 0;
        contest.GETMULTCOUNTONMODE("PH", &onMode);
        EXPECT_EQ(onMode, c.sections) << c.def;
        contest.CLOSECONTESTDATA();
    }
}

// A small log worked out by hand from the contest's rules, logged in both contests: each QSO's line or
// refusal, then the score live, after "Recalculate Score" (CLEARSCORE and a replay) and after the program
// opens the contest again on its log. Every QSO is worth 2 points on its mode (the BAND= lines); each
// section counts once, whatever its band and mode; a dupe is logged as typed and scores nothing.
TEST_F(TSweepstakes, TableOfASmallLogScoresLiveAfterClearScoreAndAfterReopening)
{
    const std::string sent = "^A K2OUT 95 ENY";
    const struct {
        TQso Qso;
        std::string Expect;  // the line's mode with the sent and received items, or the refusal
    } rows[] = {
        {{0, 14025, "CW", sent, "2026-11-07 2100", "W1AW 143 B 61 CT", false}, "CW K2OUT 1 A 95 ENY W1AW 143 B 61 CT"},
        {{0, 7025, "CW", sent, "2026-11-07 2105", "K1ZZ 12 A 88 CT", false}, "CW K2OUT 2 A 95 ENY K1ZZ 12 A 88 CT"},
        {{1, 3525, "CW", sent, "2026-11-07 2110", "n5xx 7 q 01 stex", false}, "CW K2OUT 3 A 95 ENY N5XX 7 Q 01 STX"},
        {{0, 14030, "CW", sent, "2026-11-07 2111", "W1AW 5 A 80 CT", true}, "CW K2OUT 4 A 95 ENY W1AW 5 A 80 CT"},
        {{0, 21025, "CW", sent, "2026-11-07 2120", "VE3ABC 55U 71 ONS", false},
         "CW K2OUT 5 A 95 ENY VE3ABC 55 U 71 ONS"},
        {{0, 28025, "CW", sent, "2026-11-07 2140", "KL7AA 22 M 99", false},
         "LOGGING ABORTED: No ARRL section in received exchange"},
        // The serial 12 stands with its letter, which is no precedence: the precedence is what failed.
        {{0, 14035, "CW", sent, "2026-11-07 2141", "K4BAD 12 Z 7 XYZ", false},
         "LOGGING ABORTED: No precedence in received exchange"},
        {{0, 14036, "CW", "^A K2OUT ENY", "2026-11-07 2142", "K4ZZ 9 A 70 GA", false},
         "LOGGING ABORTED: No check year in sent exchange"},
        {{0, 14040, "RY", sent, "2026-11-07 2150", "K5RR 300 A 77 NTX", false}, "RY K2OUT 6 A 95 ENY K5RR 300 A 77 NTX"},
        {{0, 14250, "PH", sent, "2026-11-07 2155", "W6YX 200 S 50 SCV", false}, "PH K2OUT 7 A 95 ENY W6YX 200 S 50 SCV"},
        {{0, 1825, "CW", "143 B K2OUT 95 ENY", "2026-11-07 2200", "<F2> K6XX 10234 U 66 EB", false},
         "CW K2OUT 143 B 95 ENY K6XX 10234 U 66 EB"},
    };
    // Each contest counts its own mode only: a QSO on the other mode, or on RTTY (K5RR's NTX), scores
    // nothing and counts no section. CW: W1AW, K1ZZ, N5XX, VE3ABC, K6XX, 10 points, sections CT, STX, ONS
    // and EB; phone: W6YX, 2 points, section SCV.
    const struct {
        const char* def;
        bool pushQsoNumber;
        TScore score;
    } contests[] = {{"SS_CW.def", false, {4 * 10, 4, 10, 0}}, {"SS_SSB.def", true, {1 * 2, 1, 0, 2}}};
    for (const auto& c : contests) {
        SCOPED_TRACE(c.def);
        ASSERT_TRUE(Open(c.def, "K2OUT"));
        PushQsoNumber = c.pushQsoNumber;
        for (const auto& r : rows) {
            const std::string line = LogTableRow(r.Qso, r.Expect);
            if (line.empty()) continue;
            const size_t when = line.find(r.Qso.When);
            ASSERT_NE(when, std::string::npos) << line;
            EXPECT_EQ(line.substr(when - 3, 3) + line.substr(when + r.Qso.When.size() + 1), r.Expect) << line;
        }
        const int next = static_cast<int>(logged.size()) + 1;
        ASSERT_EQ(next, 9);
        const auto check = [&](const char* when) {
            EXPECT_EQ(Scores(), c.score) << when;
            EXPECT_EQ(Serial(), next) << when;
        };
        CheckLiveReplayedAndReopened(c.def, "K2OUT", check);
        PushQsoNumber = true;
        contest.CLOSECONTESTDATA();
    }
}

// The log, worked-station and Cabrillo lines of the fixture, and the refusals among them.
TEST_F(TSweepstakes, FixtureGivesTheGoldenLines)
{
    ASSERT_TRUE(Open("SS_CW.def", "K2OUT"));
    std::string out = LogFixture(Fixture());
    for (const auto& l : logged) out += "REC: " + Record(l.Line) + "\n";
    const std::string golden = std::string(TEST_DATA) + "/golden_cw.txt";
    if (getenv("SWEEPSTAKES_UPDATE_GOLDEN")) std::ofstream(golden, std::ios::binary) << out;
    EXPECT_EQ(out, namehost::ReadText(golden)) << out;
    EXPECT_EQ(Record(logged[2].Line), "RIGHT,80,CW,N5XX,7 Q 01 STX");
}

TEST_F(TSweepstakes, LogColumnsAndTheMultiOperatorColumn)
{
    ASSERT_TRUE(Open("SS_CW.def", "K2OUT"));
    int32_t n = 0, fix = 0, full = 0, fullFix = 0;
    contest.NUMLOGITEMS(&n);
    contest.NUMFIXLOGITEMS(&fix);
    contest.NUMFULLLOGITEMS(&full);
    contest.NUMFIXFULLLOGITEMS(&fullFix);
    EXPECT_EQ((std::vector<int>{n, fix, full, fullFix}), (std::vector<int>{12, 7, 16, 11}));
    TText item(20);
    contest.LOGITEMATINDEX(11, item, 20);
    EXPECT_EQ(item.Text(), "His Sec");
    contest.FULLLOGITEMATINDEX(8, item, 20);
    EXPECT_EQ(item.Text(), "SentPrec");
    contest.SETOPERATORCLASS("MULTI-ONE");
    contest.NUMLOGITEMS(&n);
    contest.NUMFULLLOGITEMS(&full);
    EXPECT_EQ(n, 13);
    EXPECT_EQ(full, 17);
    contest.LOGITEMATINDEX(12, item, 20);
    EXPECT_EQ(item.Text(), "");
}

TEST_F(TSweepstakes, ExportsTheLogAsAdif)
{
    ASSERT_TRUE(Open("SS_CW.def", "K2OUT"));
    ASSERT_FALSE(Log({0, 7025, "CW", "^A K2OUT 95 ENY", "2026-11-07 2100", "W1AW 143 B 61 CT", false}).empty());
    ASSERT_FALSE(Log({1, 14250, "PH", "^A K2OUT 95 ENY", "2026-11-07 2101", "K6XX 10234 U 66 EB", false}).empty());
    std::vector<std::string> tags;
    const std::string adif = ExportAdif(&tags);
    EXPECT_EQ(tags.size(), 14u);
    std::string header;
    const auto records = adiftest::ParseAdif(adif, header);
    ASSERT_EQ(records.size(), 2u) << adif;
    const adiftest::TAdifRecord first = {
        {"FREQ", "7.025"},      {"BAND", "40m"},  {"MODE", "CW"},  {"QSO_DATE", "20261107"}, {"TIME_ON", "2100"},
        {"STATION_CALLSIGN", "K2OUT"}, {"STX", "1"}, {"APP_TOVRA_MY_PREC", "A"}, {"APP_TOVRA_MY_CHECK", "95"},
        {"MY_ARRL_SECT", "ENY"}, {"CALL", "W1AW"}, {"SRX", "143"}, {"PRECEDENCE", "B"}, {"CHECK", "61"},
        {"ARRL_SECT", "CT"}};
    EXPECT_EQ(records[0], first) << adif;
    EXPECT_EQ(records[1].back(), (std::pair<std::string, std::string>{"ARRL_SECT", "EB"})) << adif;
}

// The About box, the countdown and the ADIF export dialog as the operator sees them, saved beside the
// build's other test pictures.
TEST_F(TSweepstakes, ShowsItsFormsFromTheMenu)
{
    ASSERT_TRUE(Open("SS_SSB.def", "K2OUT"));
    namehost::ExpectFormsFromTheMenu(contest, *messages, "ARRL Sweepstakes SSB", std::string(MODULE_DIR) + "/../../tests/sweepstakes-");
}

// The Cabrillo lines of the logged fixture read back by trustedqsl's reader under each contest's
// Cabrillo name: every QSO comes back with its call, band, mode, date and time.
TEST_F(TSweepstakes, CabrilloLinesReadBackByAnotherReader)
{
    messages->ExpectMessage("LOGGING ABORTED: No ARRL section in received exchange", mrOk, 2);
    cabrillo::TReader reader(home + "/tqsl");
    if (!reader.Available()) GTEST_SKIP() << "trustedqsl's library is not installed (scripts/setup installs it)";
    for (const char* name : {"ARRL-SS-CW", "ARRL-SS-SSB"}) {
        ASSERT_TRUE(Open(std::string(name) == "ARRL-SS-CW" ? "SS_CW.def" : "SS_SSB.def", "K2OUT"));
        std::string file = std::string("START-OF-LOG: 3.0\nCONTEST: ") + name + "\nCALLSIGN: K2OUT\n";
        std::vector<TQso> kept;
        for (const auto& q : Fixture()) {
            const std::string line = Log(q);
            if (line.empty()) continue;
            kept.push_back(q);
            file += Cabrillo(line) + "\n";
        }
        file += "END-OF-LOG:\n";
        Write("Logs/Test.cbr", file);
        std::vector<cabrillo::TRecord> records;
        ASSERT_TRUE(reader.Read(File("Logs/Test.cbr"), records)) << name << "\n" << file;
        ASSERT_EQ(records.size(), kept.size()) << name;
        for (size_t i = 0; i < records.size(); ++i) {
            const TQso& q = kept[i];
            std::string call;
            for (const auto& w : cfw::SplitTokens(cfw::StripAngleTags(q.Received), " "))
                if (cfw::IsCallSign(w)) call = w;
            EXPECT_EQ(records[i]["CALL"], UpperCase(call)) << name << " " << i;
            EXPECT_EQ(records[i]["MODE"], q.Mode == "PH" ? "SSB" : "CW") << name << " " << i;
            EXPECT_EQ(records[i]["QSO_DATE"], q.When.substr(0, 10)) << name << " " << i;
            EXPECT_EQ(records[i]["TIME_ON"], q.When.substr(11, 4)) << name << " " << i;
            EXPECT_EQ(std::stod(records[i]["FREQ"]), q.Khz / 1000.0) << name << " " << i;
        }
        contest.CLOSECONTESTDATA();
    }
}

}  // namespace
