// DashelOld, the sprint module for the earlier contest-module interface, loaded and bound as the program
// binds it: its exports, the earlier LOGQSO and PARSESTRTOCHECKATINDEX through the host's binding, the
// contest table without the Rookie Roundup, the replay, its daylight-saving rules and its statistics
// dialog's caption.
#include <algorithm>

#include "AboutCountdown.h"
#include "ModuleStatsScript.h"
#include "NameModuleHost.h"
#include "platform/core/DateTime.h"

namespace {

using namehost::TScore;
using namehost::TText;

class TDashelOlder : public namehost::TNameModuleHost {
public:
    void SetUp() override
    {
        TNameModuleHost::SetUp();
        ASSERT_TRUE(Load("DashelOld")) << module.LastError();
    }
    // A copy of the demo's CW sprint definition under another short name and start rule.
    std::string DefinitionNamed(const std::string& shortName, const std::string& start = "")
    {
        std::string text;
        for (const auto& line : cfw::SplitTokens(namehost::ReadText(File("ContestDefns/NA_Sprint_CW.def")), "\n")) {
            if (line.rfind("CONTEST_SHORTNAME", 0) == 0) text += "CONTEST_SHORTNAME=" + shortName + "\n";
            else if (!start.empty() && line.rfind("CONTEST_START", 0) == 0) text += "CONTEST_START=" + start + "\n";
            else text += line + "\n";
        }
        Write("ContestDefns/Sprint_Test.def", text);
        return "Sprint_Test.def";
    }
};

TEST_F(TDashelOlder, ExportsTheEarlierInterfaceWhichTheBindingTellsApart)
{
    EXPECT_TRUE(contest.EarlierInterface());
    EXPECT_FALSE(Exports("SETQSOPTSADDERS"));
    EXPECT_FALSE(Exports("SETSTATESELECTFILE"));
    // Beside the newer build it lacks exactly these two.
    TModuleHandle newer;
    ASSERT_TRUE(newer.Load(std::string(MODULE_DIR) + "/Dashel.dll")) << newer.LastError();
    tovra::interfaces::TContestBinding newerContest;
    newerContest.Bind(newer);
    EXPECT_FALSE(newerContest.EarlierInterface());
    std::vector<std::string> expected = newerContest.MissingNames();
    expected.insert(expected.end(), {"SETSTATESELECTFILE", "SETQSOPTSADDERS"});
    std::vector<std::string> missing = contest.MissingNames();
    std::sort(expected.begin(), expected.end());
    std::sort(missing.begin(), missing.end());
    EXPECT_EQ(missing, expected);
    newer.Free();

    int16_t major = 0, minor = 9;
    contest.VERSIONNO(&major, &minor);
    EXPECT_EQ(major, 1);
    EXPECT_EQ(minor, 0);
}

// The earlier LOGQSO gives the newer build's lines for the sprint fixture, and the log replayed after
// CLEARSCORE gives the score logged live.
TEST_F(TDashelOlder, LogsTheNewerBuildsLinesAndReplaysTheSameScore)
{
    messages->ExpectMessage("LOGGING ABORTED: No QTH in received exchange", mrOk, 2);
    ASSERT_TRUE(Open("NA_Sprint_CW.def", "K1AR"));
    EXPECT_EQ(Check(0, "K1ZZ 3 BOB ME"), "K1ZZ");
    EXPECT_EQ(Check(3, "K1ZZ 3 BOB ME"), "ME");
    const std::string out = LogFixture(namehost::ReadQsos(std::string(TEST_DATA) + "/sprint_cw.txt"));
    EXPECT_EQ(out, namehost::ReadText(std::string(TEST_DATA) + "/sprint_cw_golden.txt"));
    const TScore live = Scores();
    EXPECT_EQ(live, (TScore{4 * 6, 4, 6, 0}));
    Replay();
    EXPECT_EQ(Scores(), live);
    // A refused QSO: nothing logged, no line.
    EXPECT_EQ(Log({0, 14025, "CW", "^ DAVE MA", "2026-09-13 0100", "K1ZZ 3 BOB", false}), "");
}

// Without the Rookie Roundup row its short name falls to the table's last row; the NCCC title goes with
// the whole short name only.
TEST_F(TDashelOlder, TheRookieRoundupFallsToTheLastRow)
{
    const struct {
        const char* shortName;
        const char* mode;
        const char* title;
        int mults;
        int total;
    } cases[] = {
        {"ARRL-RR-CW", "PH", "NA Sprint Tools", 0, 0},
        {"nccc-sprint-cw", "CW", "NCCC Sprint Tools", 2, 4},
        {"NCCC-SPRINT-CW-2", "CW", "NA Sprint Tools", 2, 4},
        {"NA-SPRINT-CW", "CW", "NA Sprint Tools", 1, 2},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(Open(DefinitionNamed(c.shortName), "K1AR")) << c.shortName;
        TText mode(5);
        contest.MODEATINDEX(0, mode, 5);
        EXPECT_EQ(mode.Text(), c.mode) << c.shortName;
        EXPECT_EQ(Menu().at(0), c.title) << c.shortName;
        // Licence years of no rookie: the older build marks every QTH whatever the numbers.
        ASSERT_FALSE(Log({0, 14025, c.mode, "90 DAVE MA", "2026-09-13 0001", "K1ZZ 80 BOB MA", false}).empty());
        ASSERT_FALSE(Log({0, 14030, c.mode, "90 DAVE MA", "2026-09-13 0002", "G4ABC 81 TOM DX", false}).empty());
        uint8_t isNew = 9;
        contest.STRHASNEWMULT("W1AW 80 JOE MA", c.mode, 20, &isNew);
        EXPECT_EQ(isNew, 0) << c.shortName;
        contest.STRHASNEWMULT("W6AA 80 JOE CA", c.mode, 20, &isNew);
        EXPECT_EQ(isNew, 1) << c.shortName;
        const TScore s = Scores();
        EXPECT_EQ(s.Mults, c.mults) << c.shortName;
        EXPECT_EQ(s.Total, c.total) << c.shortName;
        contest.CLOSECONTESTDATA();
    }
}

// The daylight-saving rules of the client settings file move the countdown's start an hour earlier.
TEST_F(TDashelOlder, CountdownFollowsTheClientSettingsRules)
{
    SetTestClock([] { return TDateTime{EncodeDate(2011, 9, 1).Val + 0.5}; }, 0);
    Write("TovraClient.ini", "Spring_DST=3,2,2\nFall_DST=11,1,2\n");
    ASSERT_TRUE(Open(DefinitionNamed("NA-SPRINT-CW", "SEP,SAT,3,0000"), "K1AR"));
    namehost::App();
    std::vector<std::string> titles;
    SetShowModalHookForTests([&](TForm* form) {
        titles.push_back(form->windowTitle().toStdString());
        return static_cast<int>(mrCancel);
    });
    contest.SHOWCOUNTDOWN();
    namehost::TModuleBuffer<11> b1, b2, b3, b4, b5;
    int32_t code = 0;
    contest.PROCESSMENUITEM("Prepare Statistics", b1, b2, b3, b4, b5, &code);
    SetShowModalHookForTests(nullptr);
    EXPECT_EQ(titles, (std::vector<std::string>{"Next running: 2300 16-Sep-11", "Statistics Selection Dialog"}));
    // The About box's right click counts down to the corrected start too.
    EXPECT_EQ(dasheltest::AboutCountdownTitles(contest, "North American Sprint CW"),
              (std::vector<std::string>{"About the North American Sprint CW", "Next running: 2300 16-Sep-11"}));
}

// Without the program's pushes "^" sends the module's own serial: 1, 2, 3 ..., after 15 QSOs the next is
// 16; the replay and a new opening on the log give the score logged live (15 QSOs, CT alone).
TEST_F(TDashelOlder, TheSentSerialAdvancesWithEveryLoggedQso)
{
    PushQsoNumber = false;
    ASSERT_TRUE(Open("NA_Sprint_CW.def", "K1ABC"));
    for (int n = 1; n <= 15; ++n) {
        const std::string line = Log({0, 14000 + n, "CW", "^ BOB MA", "2026-09-13 0001", "W" + std::to_string(n) + "AW 5 JIM CT", false});
        EXPECT_NE(line.find(" K1ABC " + std::to_string(n) + " BOB MA "), std::string::npos) << line;
    }
    int32_t next = 0;
    contest.GETNEXTSERIALNUMBER(0, nullptr, &next);
    EXPECT_EQ(next, 16);
    const TScore expected{15, 1, 15, 0};
    CheckLiveReplayedAndReopened("NA_Sprint_CW.def", "K1ABC",
                                 [&](const char* when) { EXPECT_EQ(Scores(), expected) << when; });
}

// The older caption of the statistics dialog, pictured beside the build's other test pictures.
TEST_F(TDashelOlder, StatisticsDialogHasTheOlderCaption)
{
    namehost::App();
    ASSERT_TRUE(Open("NA_Sprint_CW.def", "K1AR"));
    LogFixture(namehost::ReadQsos(std::string(TEST_DATA) + "/sprint_cw.txt"));
    const std::string picture = std::string(MODULE_DIR) + "/../../tests/dashelold-statistics";
    const auto run = statstest::RunStatistics(contest, "Prepare Statistics", picture, [&](TForm* form) {
        EXPECT_EQ(form->size(), QSize(612, 400));
        statstest::Click(form, "bbHourlyRate");
        form->grab().save(QString::fromStdString(picture + "-dialog.png"));
    });
    EXPECT_EQ(run.Titles, std::vector<std::string>{"Statistics Selection Dialog"});
}

}  // namespace
