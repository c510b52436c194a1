// Dashel loaded as the program loads it, on the demo's sprint and Rookie Roundup definitions.
#include <filesystem>

#include "AboutCountdown.h"
#include "AdifTestReader.h"
#include "CabrilloReadBack.h"
#include "NameModuleHost.h"
#include "contestframework/ContestStart.h"
#include "contestframework/ModuleForms.h"
#include "platform/core/DateTime.h"
#include "platform/core/TextUtil.h"

namespace {

using namehost::TQso;
using namehost::TScore;
using namehost::TText;

class TDashel : public namehost::TNameModuleHost {
public:
    void SetUp() override
    {
        TNameModuleHost::SetUp();
        ASSERT_TRUE(Load("Dashel")) << module.LastError();
    }
    // A copy of the demo's CW sprint definition under another short name.
    std::string DefinitionNamed(const std::string& shortName)
    {
        std::string text;
        for (const auto& line : cfw::SplitTokens(namehost::ReadText(File("ContestDefns/NA_Sprint_CW.def")), "\n"))
            text += (line.rfind("CONTEST_SHORTNAME", 0) == 0 ? "CONTEST_SHORTNAME=" + shortName : line) + "\n";
        Write("ContestDefns/Sprint_Test.def", text);
        return "Sprint_Test.def";
    }
    std::string Mode()
    {
        TText t(5);
        contest.MODEATINDEX(0, t, 5);
        return t.Text();
    }
    std::string DupeType()
    {
        TText t(30);
        contest.GETDUPETYPE(t, 30);
        return t.Text();
    }
    // One row of a small log: the QSO and a piece of its log line, or the message that refused it.
    struct TRow {
        TQso qso;
        const char* logged;
    };
    void LogRows(const std::vector<TRow>& rows)
    {
        for (const auto& r : rows) {
            const std::string line = LogTableRow(r.qso, r.logged);
            if (!line.empty()) EXPECT_NE(line.find(r.logged), std::string::npos) << line;
        }
    }
    // The score live, after CLEARSCORE and the replay, and after the contest was opened again on its
    // log; neither replay says anything.
    void ExpectTheScoreLiveReplayedAndReopened(const std::string& definition, const TScore& expected)
    {
        messages->Clear();
        diagnostics.clear();
        CheckLiveReplayedAndReopened(definition, "K1ABC", [&](const char* when) {
            EXPECT_EQ(Scores(), expected) << definition << " " << when;
        });
        EXPECT_TRUE(messages->Texts().empty()) << ::testing::PrintToString(messages->Texts());
        EXPECT_TRUE(diagnostics.empty()) << ::testing::PrintToString(diagnostics);
    }
    int NextSerial()
    {
        int32_t next = 0;
        contest.GETNEXTSERIALNUMBER(0, nullptr, &next);
        return next;
    }
    // Sets the clock (UTC and local alike) to noon of a day.
    static void ClockAt(int year, int month, int day)
    {
        const TDateTime at{EncodeDate(year, month, day).Val + 0.5};
        SetTestClock([at] { return at; }, 0);
    }
};

// The seven short names in any case, and one the module does not know.
TEST_F(TDashel, TheShortNameChoosesModeDupesScoreDxAndMenu)
{
    const struct {
        const char* shortName;
        const char* mode;
        const char* dupe;
        const char* title;
        int mults;  // after MA and DX worked
    } cases[] = {
        {"NA-SPRINT-CW", "CW", "PERBAND", "NA Sprint Tools", 1},
        {"na-sprint-cw", "CW", "PERBAND", "NA Sprint Tools", 1},
        {"NCCC-SPRINT-CW", "CW", "PERBAND", "NCCC Sprint Tools", 2},
        {"One-Dupe-Sprint-CW", "CW", "ALLOW_AFTER_ONEQ", "NA Sprint Tools", 2},
        {"TWO-DUPE-SPRINT-CW", "CW", "ALLOW_AFTER_TWOQ", "NA Sprint Tools", 2},
        {"nccc-internet-sprint-cw", "CW", "ALLOW_AFTER_THREEQ", "NA Sprint Tools", 2},
        {"ARRL-RR-CW", "CW", "PERBAND", "Rookie Roundup Tools", 1},
        {"NA-SPRINT-SSB", "PH", "PERBAND", "NA Sprint Tools", 1},
        {"NA-SPRINT-SSB-2026", "PH", "PERBAND", "NA Sprint Tools", 1},
        {"FIELD-DAY", "PH", "PERBAND", "NA Sprint Tools", 0},
        {"", "PH", "PERBAND", "NA Sprint Tools", 0},
    };
    ClockAt(2026, 9, 13);
    for (const auto& c : cases) {
        ASSERT_TRUE(Open(DefinitionNamed(c.shortName), "K1AR")) << c.shortName;
        EXPECT_EQ(Mode(), c.mode) << c.shortName;
        EXPECT_EQ(DupeType(), c.dupe) << c.shortName;
        EXPECT_EQ(Menu().at(0), c.title) << c.shortName;
        // In the Rookie Roundup the sender is a rookie (licensed this year), so every QTH counts.
        const std::string sent = std::string(c.shortName) == "ARRL-RR-CW" ? "26 DAVE MA" : "^ DAVE MA";
        ASSERT_FALSE(Log({0, 14025, c.mode, sent, "2026-09-13 0001", "K1ZZ 1 BOB MA", false}).empty()) << c.shortName;
        ASSERT_FALSE(Log({0, 14030, c.mode, sent, "2026-09-13 0002", "G4ABC 2 TOM DX", false}).empty()) << c.shortName;
        const TScore s = Scores();
        EXPECT_EQ(s.Mults, c.mults) << c.shortName;
        EXPECT_EQ(s.Total, c.mults * 2) << c.shortName;
        contest.CLOSECONTESTDATA();
    }
}

TEST_F(TDashel, ReadsTheItemsAndChecksTheSentExchange)
{
    ASSERT_TRUE(Open("NA_Sprint_CW.def", "K1AR"));
    EXPECT_EQ(Menu(), (std::vector<std::string>{"NA Sprint Tools", "Prepare Statistics", "About North American Sprint CW"}));
    EXPECT_EQ(Check(0, "K1ZZ 12 BOB ME"), "K1ZZ");
    EXPECT_EQ(Check(1, "K1ZZ 12 BOB ME"), "12");
    EXPECT_EQ(Check(1, "K1ZZ 12345 BOB ME"), "");
    EXPECT_EQ(Check(1, "K1ZZ 000 BOB ME"), "");
    EXPECT_EQ(Check(2, "K1ZZ 12 BOB ME"), "BOB");
    EXPECT_EQ(Check(3, "K1ZZ 12 BOB maine"), "ME");
    int32_t checks = 0, multCheck = 0;
    contest.NUMCHECKS(&checks);
    contest.MULTCHECKINDEX(&multCheck);
    EXPECT_EQ(checks, 4);
    EXPECT_EQ(multCheck, 3);
    const struct {
        const char* text;
        const char* message;  // "" when valid
    } cases[] = {
        {"^ DAVE MA", ""},
        {"12 DAVE MA", ""},
        {"DAVE MA", "DEBUG:abuf=DAVE MA does not contain a sequence number"},
        {"^ MA", "DEBUG:abuf=^ MA does not contain a name"},
        {"^ DAVE", "DEBUG:abuf=^ DAVE does not contain a QTH"},
    };
    for (const auto& c : cases) {
        messages->Clear();
        diagnostics.clear();
        uint8_t ok = 9;
        contest.VALIDATESENTEXCHANGE(c.text, &ok);
        EXPECT_EQ(ok, *c.message ? 0 : 1) << c.text;
        EXPECT_EQ(messages->Texts(), std::vector<std::string>{}) << c.text;
        EXPECT_EQ(diagnostics, frametest::AsDiagnostic(c.message)) << c.text;
    }
}

// The CW sprint logged live against the golden log, then CLEARSCORE and the replay give the same score.
TEST_F(TDashel, LogsTheSprintAsTheGoldenLogAndReplaysTheSameScore)
{
    ASSERT_TRUE(Open("NA_Sprint_CW.def", "K1AR"));
    const std::string out = LogFixture(namehost::ReadQsos(std::string(TEST_DATA) + "/sprint_cw.txt"));
    EXPECT_EQ(out, namehost::ReadText(std::string(TEST_DATA) + "/sprint_cw_golden.txt"));
    std::string records;
    for (const auto& l : logged) records += Record(l.Line) + "\n";
    EXPECT_EQ(records, namehost::ReadText(std::string(TEST_DATA) + "/sprint_cw_records.txt"));
    // Six QSOs that count (the dupe adds nothing); ME, CA, ON and TX (DX does not count here).
    const TScore live = Scores();
    EXPECT_EQ(live, (TScore{4 * 6, 4, 6, 0}));
    Replay();
    EXPECT_EQ(Scores(), live);
    int32_t next = 0;
    contest.GETNEXTSERIALNUMBER(0, nullptr, &next);
    EXPECT_EQ(next, 8);
}

// The SSB sprint and a club sprint, where DX counts: the same score live and after the replay.
TEST_F(TDashel, SsbAndClubSprintsReplayTheirScores)
{
    const struct {
        std::string definition;
        const char* mode;
        TScore score;
    } cases[] = {
        {"NA_Sprint_SSB.def", "PH", {2 * 3, 2, 0, 3}},        // ME and CA
        {DefinitionNamed("NCCC-SPRINT-CW"), "CW", {3 * 3, 3, 3, 0}},  // ME, DX and CA
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(Open(c.definition, "K1AR"));
        for (const auto& q : std::vector<TQso>{
                 {0, 14250, c.mode, "^ DAVE MA", "2026-09-13 0001", "K1ZZ 1 BOB ME", false},
                 {0, 7200, c.mode, "^ DAVE MA", "2026-09-13 0002", "G4ABC 2 TOM DX", false},
                 {0, 3800, c.mode, "^ DAVE MA", "2026-09-13 0003", "W6AA 3 PAT CA", false},
             })
            ASSERT_FALSE(Log(q).empty()) << c.definition << ::testing::PrintToString(messages->Texts());
        EXPECT_NE(logged[0].Line.find(std::string(" ") + c.mode + " 2026-09-13 0001 K1AR 1 DAVE MA K1ZZ 1 BOB ME"),
                  std::string::npos)
            << logged[0].Line;
        EXPECT_EQ(Scores(), c.score) << c.definition;
        Replay();
        EXPECT_EQ(Scores(), c.score) << c.definition;
        contest.CLOSECONTESTDATA();
    }
}

// The rookie years follow the clock while typing and the QSO's date in the log: this year and the two
// before.
TEST_F(TDashel, RookieYearsFollowTheClockAndTheQsoDate)
{
    ASSERT_TRUE(Open("Rookie_Roundup_CW.def", "K1AR"));
    contest.UPDATESENTEXCHANGE("05 DAVE MA");  // a sender licensed long ago
    const struct {
        int year, month, day;
        const char* number;
        bool rookie;
    } cases[] = {
        {2011, 7, 6, "11", true},   {2011, 7, 6, "10", true},  {2011, 7, 6, "09", true},  {2011, 7, 6, "08", false},
        {2011, 7, 6, "2010", false}, {2012, 1, 1, "12", true},  {2012, 1, 1, "10", true},  {2012, 1, 1, "09", false},
        {2012, 12, 31, "12", true}, {2012, 12, 31, "11", true}, {2012, 12, 31, "10", true}, {2012, 12, 31, "09", false},
    };
    for (const auto& c : cases) {
        ClockAt(c.year, c.month, c.day);
        uint8_t isNew = 9;
        contest.STRHASNEWMULT((std::string("K1ZZ ") + c.number + " BOB ME").c_str(), "CW", 20, &isNew);
        EXPECT_EQ(isNew, c.rookie ? 1 : 0) << c.year << "-" << c.month << "-" << c.day << " " << c.number;
    }
    // A rookie sender makes every received QTH count.
    ClockAt(2011, 7, 6);
    contest.UPDATESENTEXCHANGE("10 DAVE MA");
    uint8_t isNew = 9;
    contest.STRHASNEWMULT("K1ZZ 01 BOB ME", "CW", 20, &isNew);
    EXPECT_EQ(isNew, 1);
}

// Live and after the replay the same multipliers count, also when the log is replayed a year later.
TEST_F(TDashel, RookieRoundupCountsTheSameMultipliersLiveAndReplayed)
{
    const struct {
        const char* sent;
        int mults;
    } senders[] = {{"05 DAVE MA", 2}, {"11 DAVE MA", 4}};
    for (const auto& s : senders) {
        ClockAt(2011, 8, 21);
        ASSERT_TRUE(Open("Rookie_Roundup_CW.def", "K1AR"));
        for (const auto& q : std::vector<TQso>{
                 {0, 14025, "CW", s.sent, "2011-08-21 1800", "K1ZZ 11 BOB ME", false},
                 {0, 14030, "CW", s.sent, "2011-08-21 1801", "W6AA 80 PAT CA", false},
                 {0, 7025, "CW", s.sent, "2011-08-21 1802", "VE3XN 09 JIM ON", false},
                 {0, 7030, "CW", s.sent, "2011-08-21 1803", "N5XX 95 AL TX", false},
             })
            ASSERT_FALSE(Log(q).empty()) << ::testing::PrintToString(messages->Texts());
        const TScore live = Scores();
        EXPECT_EQ(live, (TScore{s.mults * 4, s.mults, 4, 0})) << s.sent;
        Replay();
        EXPECT_EQ(Scores(), live) << s.sent;
        // Last year's log replayed today counts by the dates of its QSOs.
        ClockAt(2012, 8, 19);
        Replay();
        EXPECT_EQ(Scores(), live) << s.sent;
        contest.CLOSECONTESTDATA();
    }
    // In the NA Sprint the rule never applies.
    ClockAt(2011, 8, 21);
    ASSERT_TRUE(Open("NA_Sprint_CW.def", "K1AR"));
    uint8_t isNew = 9;
    contest.STRHASNEWMULT("W6AA 80 PAT CA", "CW", 20, &isNew);
    EXPECT_EQ(isNew, 1);
}

// Small logs worked out by hand from the public rules: one point per QSO (the BAND= lines give 1), the
// QTH (state, province, North American country) a multiplier once in the contest (PER_TEST), a station
// once per band; "DX" counts only in the club sprints, and in the Rookie Roundup a QTH counts only when
// the sender or the station worked was first licensed this year or in the two years before. Each is
// logged without the program's pushes of the next number, so "^" is the module's own serial: 1, 2, 3 ...,
// a refused QSO uses none. The same score live, replayed and reopened.
TEST_F(TDashel, SmallLogsScoreByHandLiveReplayedAndReopened)
{
    PushQsoNumber = false;
    const struct {
        std::string definition;
        const char* sent;
        std::vector<TRow> rows;
        TScore score;
    } contests[] = {
        {"NA_Sprint_CW.def",
         "^ BOB MA",
         {
             {{0, 14025, "CW", "", "2026-09-13 0001", "W1AW 13 JIM CT", false}, "CW 2026-09-13 0001 K1ABC 1 BOB MA W1AW 13 JIM CT"},
             {{0, 14030, "CW", "", "2026-09-13 0002", "K6XX 22 DAN CA", false}, "K1ABC 2 BOB MA K6XX 22 DAN CA"},
             {{0, 14035, "CW", "", "2026-09-13 0003", "K1ZZ 12 BOB", false}, "LOGGING ABORTED: No QTH in received exchange"},
             {{0, 7030, "CW", "", "2026-09-13 0004", "W1AW 40 JIM CT", false}, "K1ABC 3 BOB MA W1AW 40 JIM CT"},
             {{0, 7035, "CW", "", "2026-09-13 0005", "VE3XN 5 JIM ON", false}, "K1ABC 4 BOB MA VE3XN 5 JIM ON"},
             {{0, 7040, "CW", "", "2026-09-13 0006", "G4ABC 7 TOM DX", false}, "K1ABC 5 BOB MA G4ABC 7 TOM DX"},
             {{0, 3530, "CW", "", "2026-09-13 0007", "XE1AA 9 JOSE XE", false}, "K1ABC 6 BOB MA XE1AA 9 JOSE XE"},
             {{0, 14040, "CW", "", "2026-09-13 0008", "K6XX 23 DAN CA", true}, "K1ABC 7 BOB MA K6XX 23 DAN CA"},
             {{0, 3535, "CW", "", "2026-09-13 0009", "N5XX ^ AL TX", false}, "LOGGING ABORTED: No sequence in received exchange"},
             {{0, 3535, "CW", "", "2026-09-13 0009", "N5XX 11 TX", false}, "LOGGING ABORTED: No Name in received exchange"},
         },
         // Six QSOs count (not the dupe); CT, CA, ON and XE (DX is no multiplier here): 4 x 6.
         {4 * 6, 4, 6, 0}},
        {"NA_Sprint_SSB.def",
         "^ BOB MA",
         {
             {{0, 14250, "PH", "", "2026-09-13 0001", "W1AW 1 JIM CT", false}, "PH 2026-09-13 0001 K1ABC 1 BOB MA W1AW 1 JIM CT"},
             {{0, 7200, "PH", "", "2026-09-13 0002", "W1AW 2 JIM CT", false}, "K1ABC 2 BOB MA W1AW 2 JIM CT"},
             {{0, 3800, "PH", "", "2026-09-13 0003", "VE7XX 3 ED BC", false}, "K1ABC 3 BOB MA VE7XX 3 ED BC"},
             {{0, 7210, "PH", "", "2026-09-13 0004", "KH6AA 4 KAI HI", false}, "K1ABC 4 BOB MA KH6AA 4 KAI HI"},
             {{0, 3810, "PH", "", "2026-09-13 0005", "VE7XX 5 ED BC", true}, "K1ABC 5 BOB MA VE7XX 5 ED BC"},
             {{0, 3815, "PH", "", "2026-09-13 0006", "KH6BB 7 HI", false}, "LOGGING ABORTED: No Name in received exchange"},
         },
         // Four phone QSOs; CT, BC and HI: 3 x 4.
         {3 * 4, 3, 0, 4}},
        {DefinitionNamed("NCCC-SPRINT-CW"),
         "^ BOB MA",
         {
             {{0, 14025, "CW", "", "2026-09-13 0001", "W6AA 1 PAT CA", false}, "K1ABC 1 BOB MA W6AA 1 PAT CA"},
             {{0, 14030, "CW", "", "2026-09-13 0002", "G4ABC 2 TOM DX", false}, "K1ABC 2 BOB MA G4ABC 2 TOM DX"},
             {{0, 7025, "CW", "", "2026-09-13 0003", "DL1AA 3 HANS DX", false}, "K1ABC 3 BOB MA DL1AA 3 HANS DX"},
             {{0, 7030, "CW", "", "2026-09-13 0004", "W6AA 4 PAT CA", false}, "K1ABC 4 BOB MA W6AA 4 PAT CA"},
             {{0, 14035, "CW", "", "2026-09-13 0005", "W6AA 6 PAT CA", true}, "K1ABC 5 BOB MA W6AA 6 PAT CA"},
             {{0, 14040, "CW", "", "2026-09-13 0006", "DL2BB 9 FRED", false}, "LOGGING ABORTED: No QTH in received exchange"},
             {{0, 14040, "CW", "", "2026-09-13 0006", "9 FRED DX", false}, "LOGGING ABORTED: No call in received exchange"},
         },
         // Four QSOs; CA and DX, which counts in the club sprint: 2 x 4.
         {2 * 4, 2, 4, 0}},
    };
    for (const auto& c : contests) {
        ASSERT_TRUE(Open(c.definition, "K1ABC"));
        std::vector<TRow> rows = c.rows;
        for (auto& r : rows) r.qso.Sent = c.sent;
        LogRows(rows);
        EXPECT_EQ(NextSerial(), static_cast<int>(logged.size()) + 1) << c.definition;
        ExpectTheScoreLiveReplayedAndReopened(c.definition, c.score);
        contest.CLOSECONTESTDATA();
    }
}

// The Rookie Roundup on 16 Aug 2026 (rookies were first licensed in 26, 25 or 24): a sender licensed in
// 05 gets a QTH only from rookies; a rookie sender gets every QTH. The number is the licence year as
// sent, never a serial.
TEST_F(TDashel, RookieRoundupSmallLogScoresByHandLiveReplayedAndReopened)
{
    PushQsoNumber = false;
    ClockAt(2026, 8, 16);
    const std::vector<TRow> rows = {
        {{0, 14025, "CW", "", "2026-08-16 1800", "K1ZZ 25 AMY ME", false}, "K1ZZ 25 AMY ME"},
        {{0, 14030, "CW", "", "2026-08-16 1801", "W7AA 90 PAT NV", false}, "W7AA 90 PAT NV"},
        {{0, 7025, "CW", "", "2026-08-16 1802", "VE3XN 24 JIM ON", false}, "VE3XN 24 JIM ON"},
        {{0, 7030, "CW", "", "2026-08-16 1803", "W6AB 26 SUE CA", false}, "W6AB 26 SUE CA"},
        {{0, 7035, "CW", "", "2026-08-16 1804", "K1ZZ 25 AMY ME", true}, "K1ZZ 25 AMY ME"},
        {{0, 7040, "CW", "", "2026-08-16 1805", "W6AC 26 SUE", false}, "LOGGING ABORTED: No QTH in received exchange"},
    };
    const struct {
        const char* sent;
        const char* sentPart;
        TScore score;
    } senders[] = {
        // Four QSOs; ME, ON and CA from rookies, not NV: 3 x 4.
        {"05 BOB MA", "K1ABC 05 BOB MA", {3 * 4, 3, 4, 0}},
        // A rookie sender: NV too, 4 x 4.
        {"25 BOB MA", "K1ABC 25 BOB MA", {4 * 4, 4, 4, 0}},
    };
    for (const auto& s : senders) {
        ASSERT_TRUE(Open("Rookie_Roundup_CW.def", "K1ABC"));
        std::vector<TRow> sentRows = rows;
        for (auto& r : sentRows) r.qso.Sent = s.sent;
        LogRows(sentRows);
        for (const auto& l : logged) EXPECT_NE(l.Line.find(s.sentPart), std::string::npos) << l.Line;
        ExpectTheScoreLiveReplayedAndReopened("Rookie_Roundup_CW.def", s.score);
        contest.CLOSECONTESTDATA();
    }
}

// Without the program's pushes "^" sends the module's own serial: after 15 QSOs the next is 16.
TEST_F(TDashel, TheSentSerialAdvancesWithEveryLoggedQso)
{
    PushQsoNumber = false;
    ASSERT_TRUE(Open("NA_Sprint_CW.def", "K1ABC"));
    EXPECT_EQ(NextSerial(), 1);
    for (int n = 1; n <= 15; ++n) {
        const std::string line = Log({0, 14000 + n, "CW", "^ BOB MA", "2026-09-13 0001", "W" + std::to_string(n) + "AW 5 JIM CT", false});
        EXPECT_NE(line.find(" K1ABC " + std::to_string(n) + " BOB MA "), std::string::npos) << line;
    }
    EXPECT_EQ(NextSerial(), 16);
    // The program's push still sets the next number.
    contest.UPDATEQSONUM(40);
    EXPECT_NE(Log({0, 7025, "CW", "^ BOB MA", "2026-09-13 0002", "K6XX 5 DAN CA", false}).find(" K1ABC 40 BOB MA "),
              std::string::npos);
    EXPECT_EQ(NextSerial(), 41);
}

// Two sprint QSOs on 15 m, a band the definition lacks: logged without points and without their QTH as
// a multiplier; the developer's note once in the opening, and nothing while the log is replayed or the
// contest reopened on it.
TEST_F(TDashel, AnUnknownBandIsToldOncePerOpeningAndNeverByTheReplay)
{
    const std::string note = "DEBUG:Attempting to log QSO on invalid band - check frequency";
    ASSERT_TRUE(Open("NA_Sprint_CW.def", "K1ABC"));
    ASSERT_FALSE(Log({0, 14025, "CW", "^ BOB MA", "2026-09-13 0001", "W1AW 1 JIM CT", false}).empty());
    ASSERT_FALSE(Log({0, 21025, "CW", "^ BOB MA", "2026-09-13 0002", "N5XX 11 AL TX", false}).empty());
    ASSERT_FALSE(Log({0, 21030, "CW", "^ BOB MA", "2026-09-13 0003", "N5YY 12 SAM OK", false}).empty());
    uint8_t isNew = 9;
    contest.STRHASNEWMULT("N5ZZ 13 TOM NM", "CW", 15, &isNew);
    EXPECT_EQ(isNew, 0) << "no multiplier is new on 15 m";
    EXPECT_EQ(diagnostics, std::vector<std::string>{note});
    EXPECT_EQ(Scores(), (TScore{1, 1, 1, 0}));
    ExpectTheScoreLiveReplayedAndReopened("NA_Sprint_CW.def", {1, 1, 1, 0});
    ASSERT_FALSE(Log({0, 21035, "CW", "^ BOB MA", "2026-09-13 0004", "N5ZZ 13 TOM CT", false}).empty());
    EXPECT_EQ(diagnostics, std::vector<std::string>{note});
    EXPECT_TRUE(messages->Texts().empty()) << ::testing::PrintToString(messages->Texts());
}

// A QSO on the mode the sprint does not run is logged and counts nothing: no points, no QTH as a
// multiplier, none shown as new; live, replayed and reopened alike. RTTY is logged and counted as CW.
TEST_F(TDashel, AModeTheSprintDoesNotRunCountsNothing)
{
    const struct {
        const char* def;
        const char* wrongMode;
        const char* rightMode;
        TScore score;  // W1AW (CT) on the contest's mode and K5RR (TX) on the other
    } cases[] = {
        {"NA_Sprint_CW.def", "PH", "CW", {1, 1, 1, 0}},
        {"NA_Sprint_SSB.def", "CW", "PH", {1, 1, 0, 1}},
        {"NA_Sprint_CW.def", "PH", "RY", {1, 1, 1, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.def) + " " + c.rightMode);
        ASSERT_TRUE(Open(c.def, "K1ABC"));
        ASSERT_FALSE(Log({0, 14025, c.rightMode, "^ BOB MA", "2026-09-13 0001", "W1AW 1 JIM CT", false}).empty());
        uint8_t isNew = 9;
        contest.STRHASNEWMULT("K5RR 2 AL TX", const_cast<char*>(c.wrongMode), 20, &isNew);
        EXPECT_EQ(isNew, 0) << "no multiplier is new on " << c.wrongMode;
        contest.STRHASNEWMULT("K5RR 2 AL TX", const_cast<char*>(c.rightMode), 20, &isNew);
        EXPECT_EQ(isNew, 1) << "TX is new on " << c.rightMode;
        ASSERT_FALSE(Log({0, 14030, c.wrongMode, "^ BOB MA", "2026-09-13 0002", "K5RR 2 AL TX", false}).empty());
        EXPECT_EQ(Scores(), c.score);
        ExpectTheScoreLiveReplayedAndReopened(c.def, c.score);
        EXPECT_TRUE(messages->Texts().empty()) << ::testing::PrintToString(messages->Texts());
        contest.CLOSECONTESTDATA();
    }
}

TEST_F(TDashel, RefusesQsosWithTheFirstMissingItem)
{
    ASSERT_TRUE(Open("NA_Sprint_CW.def", "K1AR"));
    const std::string out = LogFixture({
        {0, 14025, "CW", "DAVE MA", "2026-09-13 0001", "K1ZZ 1 BOB ME", false},
        {0, 14025, "CW", "^ MA", "2026-09-13 0001", "K1ZZ 1 BOB ME", false},
        {0, 14025, "CW", "^ DAVE", "2026-09-13 0001", "K1ZZ 1 BOB ME", false},
        {0, 14025, "CW", "^ DAVE MA", "2026-09-13 0001", "1 BOB ME", false},
    });
    EXPECT_EQ(out, "REFUSED: LOGGING ABORTED: No sequence in sent exchange\n"
                   "REFUSED: LOGGING ABORTED: No Name in sent exchange\n"
                   "REFUSED: LOGGING ABORTED: No QTH in sent exchange\n"
                   "REFUSED: LOGGING ABORTED: No call in received exchange\n");
    EXPECT_EQ(Scores(), (TScore{0, 0, 0, 0}));
    contest.UPDATESENTCALL("");
    EXPECT_EQ(LogFixture({{0, 14025, "CW", "^ DAVE MA", "2026-09-13 0001", "K1ZZ 1 BOB ME", false}}),
              "REFUSED: LOGGING ABORTED: No call in sent exchange\n");
}

// The fields as ADIF defines them: the sprint's serials as STX and SRX, a state or a province as STATE
// (MY_STATE), a DX or other country's QTH in no subdivision field; the Rookie Roundup's licence year is
// exchange text, no serial.
TEST_F(TDashel, ExportsTheLogAsAdif)
{
    ASSERT_TRUE(Open("NA_Sprint_CW.def", "K1AR"));
    ASSERT_FALSE(Log({0, 7025, "CW", "^ DAVE MA", "2026-09-13 0001", "K1ZZ 12 BOB ME", false}).empty());
    ASSERT_FALSE(Log({0, 7030, "CW", "^ DAVE MA", "2026-09-13 0002", "VE3XN 3 JIM ON", false}).empty());
    ASSERT_FALSE(Log({0, 7035, "CW", "^ DAVE MA", "2026-09-13 0003", "G4ABC 7 TOM DX", false}).empty());
    std::vector<std::string> tags;
    std::string header;
    const auto records = adiftest::ParseAdif(ExportAdif(&tags), header);
    EXPECT_EQ(tags.size(), 12u);
    ASSERT_EQ(records.size(), 3u) << header;
    const adiftest::TAdifRecord expected = {
        {"FREQ", "7.025"},  {"BAND", "40m"}, {"MODE", "CW"}, {"QSO_DATE", "20260913"}, {"TIME_ON", "0001"},
        {"STATION_CALLSIGN", "K1AR"}, {"STX", "1"}, {"MY_NAME", "DAVE"}, {"MY_STATE", "MA"},
        {"CALL", "K1ZZ"},   {"SRX", "12"},  {"NAME", "BOB"},          {"STATE", "ME"}};
    EXPECT_EQ(records[0], expected);
    EXPECT_EQ(records[1].back(), (std::pair<std::string, std::string>{"STATE", "ON"}));
    EXPECT_EQ(records[2].back(), (std::pair<std::string, std::string>{"NAME", "TOM"}));
    contest.CLOSECONTESTDATA();

    ClockAt(2026, 8, 16);
    ASSERT_TRUE(Open("Rookie_Roundup_CW.def", "K1AR"));
    ASSERT_FALSE(Log({0, 7025, "CW", "25 DAVE MA", "2026-08-16 1800", "K1ZZ 24 BOB ME", false}).empty());
    const auto rookie = adiftest::ParseAdif(ExportAdif(), header);
    ASSERT_EQ(rookie.size(), 1u) << header;
    const adiftest::TAdifRecord numbers = {{"STX_STRING", "25"}, {"SRX_STRING", "24"}};
    adiftest::TAdifRecord found;
    for (const auto& field : rookie[0])
        if (field.first.rfind("STX", 0) == 0 || field.first.rfind("SRX", 0) == 0) found.push_back(field);
    EXPECT_EQ(found, numbers);
}

TEST_F(TDashel, CabrilloLinesReadBackByAnotherReader)
{
    messages->ExpectMessage("LOGGING ABORTED: No sequence in received exchange");
    messages->ExpectMessage("LOGGING ABORTED: No Name in received exchange");
    messages->ExpectMessage("LOGGING ABORTED: No QTH in received exchange");
    cabrillo::TReader reader(home + "/tqsl");
    if (!reader.Available()) GTEST_SKIP() << "trustedqsl's library is not installed (scripts/setup installs it)";
    ASSERT_TRUE(Open("NA_Sprint_CW.def", "K1AR"));
    std::string file = "START-OF-LOG: 3.0\nCONTEST: NA-SPRINT-CW\nCALLSIGN: K1AR\n";
    std::vector<TQso> logged;
    for (const auto& q : namehost::ReadQsos(std::string(TEST_DATA) + "/sprint_cw.txt")) {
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
        EXPECT_EQ(records[i]["CALL"], UpperCase(cfw::SplitTokens(q.Received, " ")[0])) << i;
        EXPECT_EQ(records[i]["QSO_DATE"], q.When.substr(0, 10)) << i;
        EXPECT_EQ(records[i]["TIME_ON"], q.When.substr(11, 4)) << i;
        EXPECT_EQ(records[i]["MYCALL"], "K1AR") << i;
        EXPECT_EQ(std::stod(records[i]["FREQ"]), q.Khz / 1000.0) << i;
    }
}

// The countdown's start: the framework's daylight-saving correction moves it only under rules; the
// module holds none.
TEST_F(TDashel, CountdownStartAndDaylightSaving)
{
    ClockAt(2011, 9, 1);
    const cfw::TContestStart start("SEP,SAT,3,0000");
    const TDateTime now = NowUtc();
    const TDateTime plain = start.NextCountdownRunning(now, cfw::TDstRules{});
    EXPECT_EQ(FormatStoredDateTime(plain), "09/17/2011 00:00:00");
    const cfw::TDstRules rules{cfw::ParseDstRule("3,2,2"), cfw::ParseDstRule("11,1,2")};
    EXPECT_EQ(FormatStoredDateTime(start.NextCountdownRunning(now, rules)), "09/16/2011 23:00:00");
    EXPECT_EQ(FormatStoredDateTime(cfw::TContestStart("JAN,SAT,2,0000").NextCountdownRunning(now, rules)),
              "01/14/2012 00:00:00");

    // The module's countdown to its own start is not moved, whatever the client settings say.
    Write("TovraClient.ini", "Spring_DST=3,2,2\nFall_DST=11,1,2\n");
    std::string text = namehost::ReadText(File("ContestDefns/" + DefinitionNamed("NA-SPRINT-CW")));
    const size_t rule = text.find("CONTEST_START=");
    text.replace(rule, text.find('\n', rule) - rule, "CONTEST_START=SEP,SAT,3,0000");
    Write("ContestDefns/Sprint_Test.def", text);
    ASSERT_TRUE(Open("Sprint_Test.def", "K1AR"));
    namehost::App();
    std::string title;
    SetShowModalHookForTests([&](TForm* form) {
        title = form->windowTitle().toStdString();
        return static_cast<int>(mrCancel);
    });
    contest.SHOWCOUNTDOWN();
    SetShowModalHookForTests(nullptr);
    EXPECT_EQ(title, "Next running: 0000 17-Sep-11");
    // The About box's right click counts down to the same start.
    EXPECT_EQ(dasheltest::AboutCountdownTitles(contest, "North American Sprint CW"), (std::vector<std::string>{"About the North American Sprint CW", "Next running: 0000 17-Sep-11"}));
}

// The demo's sessions as the session dialog previews them: the sprints run four hours (0000 to 0400),
// the Rookie Roundup six (1800 to 2400); a SESSION line's end names the last hour of operation.
TEST_F(TDashel, TheDemoSessionsPreviewTheContestsHours)
{
    const struct {
        const char* definition;
        const char* duration;
        const char* start;  // its time
        const char* end;
    } cases[] = {
        {"NA_Sprint_CW.def", "04:00", "0000", "0400"},
        {"NA_Sprint_CW_Older.def", "04:00", "0000", "0400"},
        {"NA_Sprint_SSB.def", "04:00", "0000", "0400"},
        {"Rookie_Roundup_CW.def", "06:00", "1800", "0000"},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(Open(c.definition, "K1AR")) << c.definition;
        TText duration(9), start(29), end(29);
        contest.GETPREVIEWSESSIONATINDEX(1, duration, start, end, 9, 29);
        EXPECT_EQ(duration.Text(), c.duration) << c.definition;
        EXPECT_EQ(start.Text().substr(0, 4), c.start) << c.definition << " " << start.Text();
        EXPECT_EQ(end.Text().substr(0, 4), c.end) << c.definition << " " << end.Text();
        contest.CLOSECONTESTDATA();
    }
}

// The About box and the ADIF export dialog as the operator sees them, saved beside the build's other
// test pictures.
TEST_F(TDashel, ShowsItsFormsFromTheMenu)
{
    ASSERT_TRUE(Open("Rookie_Roundup_CW.def", "K1AR"));
    namehost::ExpectFormsFromTheMenu(contest, *messages, "ARRL Rookie Roundup CW", std::string(MODULE_DIR) + "/../../tests/dashel-");
}

}  // namespace
