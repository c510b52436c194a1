// Start rules and sessions as the module frame answers them: the dates of the rules, the contest day
// that places the sessions, and the session exports with several sessions.
#include "FrameTestSupport.h"
#include "contestframework/ContestStart.h"
#include "contestframework/FwMessages.h"

namespace frametest {
namespace {

TDateTime At(int y, int m, int d, int hh = 0, int nn = 0) { return TDateTime{EncodeDate(y, m, d).Val + (hh * 60 + nn) / 1440.0}; }

TEST(FrameStartRules, DatesOfTheRules)
{
    struct TCase {
        const char* rule;
        int year;
        TDateTime start;
    } cases[] = {
        {"JAN,SAT,2,1800", 2026, At(2026, 1, 10, 18)},    // the second Saturday
        {"JAN,SUN,2,1800", 2026, At(2026, 1, 11, 18)},    // the Sunday after it
        {"FEB,SAT,0,1200", 2020, At(2020, 2, 22, 12)},    // February ends on a Saturday: the last full weekend
        {"FEB,SAT,10,1200", 2020, At(2020, 2, 29, 12)},   // the last Saturday
        {"AUG,SUN,-1,0000", 2021, At(2021, 8, 1)},        // the month begins on a Sunday
        {"AUG,SUN,-1,0000", 2026, At(2026, 8, 2)},
        {"APR,SAT,0,0000", 2011, At(2011, 4, 23)},
        {"APR,SAT,10,0000", 2011, At(2011, 4, 30)},
        {"MAY,SUN,-1,0000", 2011, At(2011, 5, 1)},
        {"MAY,SUN,1,0000", 2011, At(2011, 5, 8)},
        {"JAN,SAT,2,1830", 2026, At(2026, 1, 10, 18, 30)},  // the minutes of the start are kept
        {"JAN,SAT,11,1800", 2026, TDateTime{0}},            // valid, without a date
    };
    for (const auto& c : cases) {
        const cfw::TContestStart rule(c.rule);
        EXPECT_TRUE(rule.IsValid()) << c.rule;
        EXPECT_NEAR(rule.StartInYear(c.year).Val, c.start.Val, 1e-9) << c.rule << " in " << c.year;
    }
}

TEST(FrameStartRules, RefusedRulesSayWhy)
{
    struct TCase {
        const char* rule;
        const char* message;
    } cases[] = {
        {"JAN,SAT,6,1800", "ERROR:Improper contest number of full weekends"},
        {"JANUARY,SAT,2,1800", "ERROR:Improper contest start month"},
        {"JAN,SAT,2,600", "ERROR:Improper contest start hour - use 24 hour format"},
        {"JAN,SAT,2", "ERROR:Improper contest start specification"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> shown;
        cfw::SetFwMessageHookForTests([&](const std::string& text, const std::string&) { shown.push_back(text); });
        const cfw::TContestStart rule(c.rule);
        cfw::SetFwMessageHookForTests(nullptr);
        EXPECT_FALSE(rule.IsValid()) << c.rule;
        EXPECT_EQ(shown, std::vector<std::string>{c.message}) << c.rule;
    }
}

class TFrameSessions : public TFrameHome {
public:
    struct TFrame : cfw::TModuleFrame {
        TFrame() : TModuleFrame(NameContestOptions()) {}
    };

    bool Open(const std::string& definition)
    {
        uint8_t ok = 0;
        frame.OPENCONTESTDATA(Text(definition), &ok);
        return ok == 1;
    }
    std::string Edge(bool end)
    {
        char text[40] = "untouched";
        if (end) frame.GETENDTIMEOFSESSION(text, 39);
        else frame.GETSTARTTIMEOFSESSION(text, 39);
        return text;
    }
    std::string Remaining()
    {
        char text[80] = "";
        frame.GETREMAINTIMEINSESSION(text, 79);
        return text;
    }

    TFrame frame;
};

TEST_F(TFrameSessions, SessionsPlacedOnTheContestDay)
{
    Write("Two.def", "CONTEST_START=JAN,SAT,2,1830\nBAND=20,14000,14350,1,1,2\nSESSION=1830,1,0500,2\nSESSION=\n"
                     "SESSION=1000,3,2300,3,HALF\n");
    ASSERT_TRUE(Open(File("Two.def")));
    int32_t count = 0;
    frame.NUMCONTESTSESSIONS(&count);
    EXPECT_EQ(count, 2) << "a SESSION line without a value makes no session";
    char day[30] = "", spec[30] = "";
    frame.GETSESSIONATINDEX(1, day, spec, 29, 29);
    EXPECT_STREQ(spec, "1000,3,2300,3,HALF");
    EXPECT_STREQ(day, "Sat 10-Jan-2026");
    frame.GETSESSIONATINDEX(2, day, spec, 29, 29);
    EXPECT_STREQ(spec, "");

    // The first session runs from 18:30 on day 1 to the end of the 05 hour on day 2, in UTC.
    const auto& first = *frame.Sessions().Sessions()[0];
    frame.Sessions().Sessions()[0]->ComputeWindow();
    frame.Sessions().Sessions()[1]->ComputeWindow();
    EXPECT_EQ(first.GetStartStamp(), "01/10/2026 18:30:00");
    EXPECT_EQ(first.GetEndStamp(), "01/11/2026 06:00:00");
    // The half session ends 30 minutes after its start, whatever its end hour.
    EXPECT_EQ(frame.Sessions().Sessions()[1]->GetEndStamp(), "01/12/2026 10:30:00");

    // 12 Jan 12:00, the contest's last day: both have ended, so the second's edges are the ones shown.
    EXPECT_EQ(Edge(false), "01/12/2026 10:00:00");
    EXPECT_EQ(Edge(true), "01/12/2026 10:30:00");
    EXPECT_EQ(Remaining(), "                Remaining time = 00:00:00");

    // A session applied for another date: its window follows.
    frame.APPLYSESSIONDEFNATINDEX(1, Text("01/12/2026"), Text("0000,1,2300,1,FULL"));
    EXPECT_EQ(Edge(false), "01/12/2026 00:00:00");
    EXPECT_EQ(Remaining(), "                Remaining time this session = 12:00:00");

    char duration[10] = "", start[30] = "", end[30] = "";
    frame.SETPREVIEWSESSIONATINDEX(2, Text("01/17/2026"), Text("1200,1,1100,2,FULL"));
    frame.GETPREVIEWSESSIONATINDEX(2, duration, start, end, 9, 29);
    EXPECT_STREQ(duration, "24:00");  // a window of a whole day reads as one, not as "00:00"
    EXPECT_STREQ(start, "1200 17-Jan-2026");
    EXPECT_STREQ(end, "1200 18-Jan-2026");
    frame.GETPREVIEWSESSIONATINDEX(3, duration, start, end, 9, 29);
    EXPECT_STREQ(duration, "N/A");
}

TEST_F(TFrameSessions, WithoutSessionsOrRule)
{
    Write("None.def", "BAND=20,14000,14350,1,1,2\n");
    ASSERT_TRUE(Open(File("None.def")));
    EXPECT_TRUE(messages->Texts().empty()) << "a contest without a start rule is no fault";
    int32_t count = -1;
    frame.NUMCONTESTSESSIONS(&count);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(Edge(false), "01/01/2010 00:00:00");
    char day[20] = "x";
    frame.GETSTARTDAYASSTR(day, 19);
    EXPECT_STREQ(day, "");
}

TEST_F(TFrameSessions, ThreeSessionsAnswerByTheFirstNotYetOver)
{
    // 12 Jan 12:00: the first session is over, the second runs.
    Write("Three.def", "CONTEST_START=JAN,SAT,2,0900\nBAND=20,14000,14350,1,1,2\nSESSION=0900,3,1000,3\n"
                       "SESSION=1100,3,1200,3\nSESSION=1300,3,1400,3\n");
    ASSERT_TRUE(Open(File("Three.def")));
    EXPECT_EQ(Edge(false), "01/12/2026 11:00:00");
    EXPECT_EQ(Edge(true), "01/12/2026 13:00:00");
    EXPECT_EQ(Remaining(), "                Remaining time this session = 01:00:00");

    // All three over earlier on the contest's last day: the last one's edges.
    Write("Three.def", "CONTEST_START=JAN,SAT,2,0600\nBAND=20,14000,14350,1,1,2\nSESSION=0600,3,0659,3\n"
                       "SESSION=0800,3,0859,3\nSESSION=1000,3,1000,3\n");
    ASSERT_TRUE(Open(File("Three.def")));
    EXPECT_EQ(Edge(false), "01/12/2026 10:00:00");
    EXPECT_EQ(Remaining(), "                Remaining time = 00:00:00");
}

TEST_F(TFrameSessions, ADayOrMoreLeftReadsInWholeHours)
{
    // A 30-hour contest not yet begun (14 Feb), its windows known without any APPLY.
    Write("Long.def", "CONTEST_START=FEB,SAT,2,1200\nBAND=20,14000,14350,1,1,2\nSESSION=1200,1,1700,2\n");
    ASSERT_TRUE(Open(File("Long.def")));
    EXPECT_EQ(Edge(false), "02/14/2026 12:00:00");
    EXPECT_EQ(Remaining(), "                Remaining time = 30:00:00");
}

// The running the sessions are placed on follows the day the contest is opened: a running lasts
// until the UTC day on which its last session ends is over, then the next year's is offered.
TEST_F(TFrameSessions, SessionsOfTheRunningTodayBelongsTo)
{
    Write("Field.def", "CONTEST_START=JUN,SAT,4,1800\nBAND=20,14000,14350,1,1,2\nSESSION=1800,1,2000,2,FULL\n");
    Write("Ten.def", "CONTEST_START=DEC,SAT,2,0000\nBAND=20,14000,14350,1,1,2\nSESSION=0000,1,2300,2,FULL\n");
    // The last Saturday of December 2022 is the 31st: its running ends on 2 Jan 2023.
    Write("Year.def", "CONTEST_START=DEC,SAT,10,0000\nBAND=20,14000,14350,1,1,2\nSESSION=0000,1,2300,2,FULL\n");
    struct TCase {
        const char* definition;
        TDateTime now;
        const char* day;
    } cases[] = {
        {"Field.def", At(2026, 1, 12, 12), "Sat 27-Jun-2026"},     // before
        {"Field.def", At(2026, 6, 27, 19), "Sat 27-Jun-2026"},     // in progress
        {"Field.def", At(2026, 6, 28, 20, 30), "Sat 27-Jun-2026"}, // its last hour
        {"Field.def", At(2026, 6, 28, 21, 30), "Sat 27-Jun-2026"}, // just after the end, still its last day
        {"Field.def", At(2026, 6, 29), "Sat 26-Jun-2027"},         // the day after
        {"Field.def", At(2026, 12, 19, 12), "Sat 26-Jun-2027"},    // December
        {"Ten.def", At(2026, 12, 13, 23, 59), "Sat 12-Dec-2026"},  // the last minute of its last hour
        {"Ten.def", At(2026, 12, 14), "Sat 11-Dec-2027"},          // ended at midnight: the next running
        {"Ten.def", At(2026, 12, 19, 12), "Sat 11-Dec-2027"},
        {"Year.def", At(2023, 1, 1, 12), "Sat 31-Dec-2022"},       // a December running still on in January
        {"Year.def", At(2023, 1, 2, 12), "Sat 30-Dec-2023"},
    };
    for (const auto& c : cases) {
        static TDateTime now;
        now = c.now;
        SetTestClock([] { return now; }, 0);
        ASSERT_TRUE(Open(File(c.definition)));
        char day[30] = "";
        frame.GETSTARTDAYASSTR(day, 29);
        EXPECT_STREQ(day, c.day) << c.definition << " at " << FormatStoredDateTime(c.now);
    }
    EXPECT_TRUE(messages->Texts().empty());

    // Placing the sessions on a running reads them no more often than a contest without a rule does:
    // a refused session is not reported again.
    Write("Refused.def", "BAND=20,14000,14350,1,1,2\nSESSION=1800,1\n");
    ASSERT_TRUE(Open(File("Refused.def")));
    const std::vector<std::string> withoutRule = messages->Texts();  // every box read
    ASSERT_FALSE(withoutRule.empty());
    messages.reset();
    messages = std::make_unique<TBoxWatcher>(TBoxWatcher::kReadAfterwards);
    Write("Refused.def", "CONTEST_START=JUN,SAT,4,1800\nBAND=20,14000,14350,1,1,2\nSESSION=1800,1\n");
    ASSERT_TRUE(Open(File("Refused.def")));
    EXPECT_EQ(messages->Texts(), withoutRule);
}

// A resumed log keeps the running its QSOs were made in; an empty log is today's; a session the
// operator applied stays where it was put.
TEST_F(TFrameSessions, AResumedLogKeepsItsRunning)
{
    SetTestClock([] { return At(2026, 12, 19, 12); }, 0);
    Write("Field.def", "CONTEST_START=JUN,SAT,4,1800\nBAND=20,14000,14350,1,1,2\nSESSION=1800,1,2000,2,FULL\n");
    Write("June.log", "HDR:ID Op Radio KHz Mode Date UTC Call\n"
                      "QSO:1A OP Left 14025 CW 2026-06-27 180512 W1AW 599\n"
                      "QSO:2A OP Left 14025 CW 2026-06-28 204500 K5ZD 599\n");
    Write("Empty.log", "HDR:ID Op Radio KHz Mode Date UTC Call\n");
    ASSERT_TRUE(Open(File("Field.def")));
    auto startDay = [&] {
        char day[30] = "";
        frame.GETSTARTDAYASSTR(day, 29);
        return std::string(day);
    };
    EXPECT_EQ(startDay(), "Sat 26-Jun-2027");
    uint8_t ok = 0;
    frame.SETLOGFILENAME(Text(File("June.log")), &ok);
    EXPECT_EQ(startDay(), "Sat 27-Jun-2026");
    EXPECT_EQ(Edge(true), "06/28/2026 21:00:00");
    frame.SETLOGFILENAME(Text(File("Empty.log")), &ok);
    EXPECT_EQ(startDay(), "Sat 26-Jun-2027");

    frame.APPLYSESSIONDEFNATINDEX(1, Text("06/27/2026"), Text("1800,1,2000,2,FULL"));
    frame.SETLOGFILENAME(Text(File("Empty.log")), &ok);
    EXPECT_EQ(Edge(true), "06/28/2026 21:00:00");
}

}  // namespace
}  // namespace frametest
