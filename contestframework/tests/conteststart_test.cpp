// The contest start rule, calendar helpers and daylight-saving dates over several years.
#include <gtest/gtest.h>

#include "contestframework/ContestStart.h"
#include "FwTestSupport.h"

using namespace cfw;

namespace {

// Checks how a contest start rule such as SEP,SAT,4,1400 becomes a date, and how daylight-saving
// rules shift the countdown to it. Stamp turns a TDateTime into text with the weekday, so one
// string comparison covers date, time and day, and a zero value, the sign for no date, reads
// "none". The calendar helpers are tested first, then the start rules, then the change dates and
// the countdown, which combines both. Tests that expect a date for this year or next fix the clock
// first, because the result depends on it.
std::string Stamp(TDateTime t) { return t.Val == 0 ? "none" : FormatDateTime("yyyy-mm-dd hh:nn ddd", t); }

// Drops the test clock after each test, so a fixed date cannot leak into a later one, and collects
// the messages that rules report.
class ContestStartTest : public ::testing::Test {
protected:
    void SetNow(int y, int m, int d) {
        const TDateTime now = EncodeDate(y, m, d);
        SetTestClock([now] { return now; }, 0);
    }
    void TearDown() override { ResetClock(); }
    cfwtest::MessageCapture messages;
};

TEST(Calendar, HelpersAcrossMonthsAndYears) {
    // The months are picked for their edges. September 2024 begins on a Sunday, so the first
    // Sunday comes before the first Saturday; August 2024 ends on a Saturday, which must count as
    // the last one.
    const struct { int y, m; const char* firstSat; const char* firstSun; const char* lastSat; const char* lastSun; } cases[] = {
        {2024, 9, "2024-09-07 00:00 Sat", "2024-09-01 00:00 Sun", "2024-09-28 00:00 Sat", "2024-09-29 00:00 Sun"},
        {2024, 8, "2024-08-03 00:00 Sat", "2024-08-04 00:00 Sun", "2024-08-31 00:00 Sat", "2024-08-25 00:00 Sun"},
        {2026, 2, "2026-02-07 00:00 Sat", "2026-02-01 00:00 Sun", "2026-02-28 00:00 Sat", "2026-02-22 00:00 Sun"},
        {2024, 12, "2024-12-07 00:00 Sat", "2024-12-01 00:00 Sun", "2024-12-28 00:00 Sat", "2024-12-29 00:00 Sun"},
        {2030, 11, "2030-11-02 00:00 Sat", "2030-11-03 00:00 Sun", "2030-11-30 00:00 Sat", "2030-11-24 00:00 Sun"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Stamp(FirstSaturdayOfMonth(c.y, c.m)), c.firstSat) << c.y << "-" << c.m;
        EXPECT_EQ(Stamp(FirstSundayOfMonth(c.y, c.m)), c.firstSun) << c.y << "-" << c.m;
        EXPECT_EQ(Stamp(LastSaturdayOfMonth(c.y, c.m)), c.lastSat) << c.y << "-" << c.m;
        EXPECT_EQ(Stamp(LastSundayOfMonth(c.y, c.m)), c.lastSun) << c.y << "-" << c.m;
    }
    // A fifth Saturday can fall into the next month.
    EXPECT_EQ(Stamp(NthSaturdayOfMonth(2024, 2, 5)), "2024-03-02 00:00 Sat");
    EXPECT_EQ(Stamp(NthSundayOfMonth(2024, 9, 5)), "2024-09-29 00:00 Sun");
}

TEST_F(ContestStartTest, RuleTable) {
    // A rule is month, weekday, weekend number and hhmm. A number from 1 counts Saturdays, and SUN
    // means the day after: SEP,SUN,4 gives the 29th, the fifth Sunday, because the fourth Saturday
    // is the 28th. A negative number counts Sundays, and SAT means the day before: AUG,SAT,-2
    // gives the 10th, because the second Sunday is the 11th. Zero takes the last Sunday or the
    // Saturday before it, and 10 the last Saturday or the last Sunday, whichever is asked for.
    const struct { int year; const char* rule; const char* start; } cases[] = {
        {2024, "SEP,SAT,4,1400", "2024-09-28 14:00 Sat"},
        {2024, "SEP,SUN,4,1400", "2024-09-29 14:00 Sun"},
        {2024, "sep,fri,4,1400", "2024-09-28 14:00 Sat"},   // other weekdays stay on Saturday
        {2024, "AUG,SAT,0,1600", "2024-08-24 16:00 Sat"},   // the Saturday before the last Sunday
        {2024, "AUG,SUN,0,1600", "2024-08-25 16:00 Sun"},
        {2024, "AUG,SAT,10,1600", "2024-08-31 16:00 Sat"},  // the last Saturday, after the last Sunday
        {2024, "AUG,SUN,10,1600", "2024-08-25 16:00 Sun"},
        {2027, "AUG,SUN,-1,0000", "2027-08-01 00:00 Sun"},  // month begins on a Sunday
        {2024, "AUG,SUN,-1,0000", "2024-08-04 00:00 Sun"},
        {2024, "AUG,SAT,-2,0000", "2024-08-10 00:00 Sat"},
        {2024, "AUG,MON,-2,0000", "2024-08-11 00:00 Sun"},
        {2025, "JAN,SAT,2,1800", "2025-01-11 18:00 Sat"},
        {2025, "JAN,SUN,2,1800", "2025-01-12 18:00 Sun"},
        {2024, "DEC,SUN,0,1200", "2024-12-29 12:00 Sun"},
        {2024, "DEC,SAT,10,1200", "2024-12-28 12:00 Sat"},
        {2024, "OCT,SAT,1,1430", "2024-10-05 14:30 Sat"},
        {2024, "JAN,SAT,11,1800", "none"},
        {2024, "XYZ,SAT,2,1800", "none"},                   // an unknown month gives no date
    };
    for (const auto& c : cases) {
        TContestStart rule(c.rule);
        // A rule can be valid and still have no date: JAN,SAT,11 and XYZ pass the parser, and
        // StartInYear then returns zero. Callers have to test the date as well.
        EXPECT_TRUE(rule.IsValid()) << c.rule;
        EXPECT_EQ(Stamp(rule.StartInYear(c.year)), c.start) << c.rule;
    }
    EXPECT_TRUE(messages.texts.empty());
    // The hour is a decimal number: 1430 is 14 + 30/60 = 14.5. With the option set the minutes are
    // dropped, which gives 14.0.
    EXPECT_DOUBLE_EQ(TContestStart("OCT,SAT,1,1430").StartHour(), 14.5);
    EXPECT_DOUBLE_EQ(TContestStart("OCT,SAT,1,1430", {true}).StartHour(), 14.0);
    EXPECT_EQ(Stamp(TContestStart("OCT,SAT,1,1430", {true}).StartInYear(2024)), "2024-10-05 14:00 Sat");
}

TEST_F(ContestStartTest, RefusedRules) {
    // The refused numbers lie close to accepted ones: 6 and -6 fail here, while 4, -2, 10 and 11
    // pass in the table above. The hour needs four digits, so 600 without its leading zero fails.
    const struct { const char* rule; const char* message; } cases[] = {
        {"SEP,SAT,4", "ERROR:Improper contest start specification"},
        {"SEPT,SAT,4,1400", "ERROR:Improper contest start month"},
        {"JANUARY,SAT,2,1800", "ERROR:Improper contest start month"},
        {"SEP,SA,4,1400", "ERROR:Improper contest start day"},
        {"SEP,SAT,100,1400", "ERROR:Improper contest number of full weekends"},
        {"JAN,SAT,6,1800", "ERROR:Improper contest number of full weekends"},
        {"JAN,SAT,-6,1800", "ERROR:Improper contest number of full weekends"},
        {"JAN,SAT,x,1800", "ERROR:Improper contest number of full weekends"},
        {"JAN,SAT,2,600", "ERROR:Improper contest start hour - use 24 hour format"},
        {"", "ERROR:Improper contest start specification"},
    };
    for (const auto& c : cases) {
        // The constructor parses and reports, so the list must be emptied before the rule is
        // built.
        messages.texts.clear();
        TContestStart rule(c.rule);
        EXPECT_FALSE(rule.IsValid()) << c.rule;
        EXPECT_EQ(rule.StartThisYear().Val, 0.0) << c.rule;
        ASSERT_EQ(messages.texts.size(), 1u) << c.rule;
        EXPECT_EQ(messages.texts[0], c.message) << c.rule;
    }
}

TEST_F(ContestStartTest, ThisYearNextYearAndNextRunning) {
    SetNow(2024, 6, 1);
    TContestStart rule("SEP,SAT,4,1400");
    EXPECT_EQ(Stamp(rule.StartThisYear()), "2024-09-28 14:00 Sat");
    EXPECT_EQ(Stamp(rule.StartNextYear()), "2025-09-27 14:00 Sat");
    EXPECT_EQ(Stamp(rule.StartDayThisYear()), "2024-09-28 00:00 Sat");

    // The running shown stays this year's until two days after its start.
    EXPECT_EQ(Stamp(rule.NextRunning(EncodeDate(2024, 9, 30))), "2024-09-28 14:00 Sat");
    // The start on 28 September 14:00 plus two days is 30 September 14:00. Midnight of the 30th
    // lies before that, midnight of 1 October after it.
    EXPECT_EQ(Stamp(rule.NextRunning(EncodeDate(2024, 10, 1))), "2025-09-27 14:00 Sat");

    // The last Sunday of next year's month, also when the following month begins on a Sunday.
    SetNow(2025, 1, 1);
    // 1 February 2026 is a Sunday, so January ends on a Saturday: number 0 must go back to the
    // 25th, while number 10 gives the 31st.
    EXPECT_EQ(Stamp(TContestStart("JAN,SUN,0,1200").StartNextYear()), "2026-01-25 12:00 Sun");
    EXPECT_EQ(Stamp(TContestStart("JAN,SAT,10,1200").StartNextYear()), "2026-01-31 12:00 Sat");
}

TEST(DaylightSaving, ChangeDatesOverSeveralYears) {
    // A rule is month, which Sunday, and hour: 3,2,2 is the second Sunday of March at 02:00.
    const TDstRule spring = ParseDstRule("3,2,2");
    const TDstRule fall = ParseDstRule("11,1,2");
    ASSERT_TRUE(spring.Valid);
    ASSERT_TRUE(fall.Valid);
    const struct { int year; const char* spring; const char* fall; } years[] = {
        {2024, "2024-03-10 02:00 Sun", "2024-11-03 02:00 Sun"}, {2025, "2025-03-09 02:00 Sun", "2025-11-02 02:00 Sun"},
        {2026, "2026-03-08 02:00 Sun", "2026-11-01 02:00 Sun"}, {2027, "2027-03-14 02:00 Sun", "2027-11-07 02:00 Sun"},
        {2028, "2028-03-12 02:00 Sun", "2028-11-05 02:00 Sun"}, {2030, "2030-03-10 02:00 Sun", "2030-11-03 02:00 Sun"},
    };
    for (const auto& y : years) {
        const TDateTime midYear = EncodeDate(y.year, 7, 1);
        EXPECT_EQ(Stamp(DstChangeDate(spring, midYear)), y.spring) << y.year;
        EXPECT_EQ(Stamp(DstChangeDate(fall, midYear)), y.fall) << y.year;
    }

    const TDstRules rules{spring, fall};
    const TDateTime springChange = DstChangeDate(spring, EncodeDate(2025, 1, 1));
    const TDateTime fallChange = DstChangeDate(fall, EncodeDate(2025, 1, 1));
    // TDateTime counts in days, so a second is 1/86400. It tests both changes from either side:
    // the period includes the spring change itself and excludes the fall change.
    const double oneSecond = 1.0 / 86400.0;
    EXPECT_FALSE(IsDaylightSavingTime(TDateTime(springChange.Val - oneSecond), rules));
    EXPECT_TRUE(IsDaylightSavingTime(springChange, rules));
    EXPECT_TRUE(IsDaylightSavingTime(EncodeDate(2025, 7, 4), rules));
    EXPECT_TRUE(IsDaylightSavingTime(TDateTime(fallChange.Val - oneSecond), rules));
    EXPECT_FALSE(IsDaylightSavingTime(fallChange, rules));
    EXPECT_FALSE(IsDaylightSavingTime(EncodeDate(2025, 12, 25), rules));

    // A missing or malformed rule never moves anything.
    const char* const broken[] = {"", "3,2", "x,2,2", "13,1,2", "3,0,2", "3,2,24"};
    // One unusable rule is enough to make a July day standard time, although the fall rule is
    // valid. The limits tested are month 13, Sunday 0 and hour 24.
    for (const char* text : broken) {
        EXPECT_FALSE(ParseDstRule(text).Valid) << text;
        EXPECT_FALSE(IsDaylightSavingTime(EncodeDate(2025, 7, 4), TDstRules{ParseDstRule(text), fall})) << text;
        EXPECT_EQ(DstChangeDate(ParseDstRule(text), EncodeDate(2025, 7, 4)).Val, 0.0);
    }
}

// The countdown starts an hour before the rule's time when the contest lies in the daylight-saving
// period: 14:00 in September becomes 13:00. The date of the contest decides and not the current
// one, so the January rule keeps 18:00 although the clock stands in June.
TEST_F(ContestStartTest, CountdownStartMovesAnHourInSummer) {
    cfwtest::ScratchFolder dir;
    const std::string ini = dir.Write("TovraClient.ini", "Spring_DST=3,2,2\r\nFall_DST=11,1,2\r\nOTHER=1\r\n");
    const TDstRules rules = ReadDstRules(ini);
    ASSERT_TRUE(rules.Spring.Valid);
    ASSERT_TRUE(rules.Fall.Valid);
    SetNow(2024, 6, 1);
    EXPECT_EQ(Stamp(TContestStart("SEP,SAT,4,1400").CountdownStartThisYear(rules)), "2024-09-28 13:00 Sat");
    EXPECT_EQ(Stamp(TContestStart("SEP,SAT,4,1400").CountdownStartNextYear(rules)), "2025-09-27 13:00 Sat");
    EXPECT_EQ(Stamp(TContestStart("JAN,SAT,2,1800").CountdownStartThisYear(rules)), "2024-01-13 18:00 Sat");
    EXPECT_EQ(Stamp(TContestStart("SEP,SAT,4,1400").NextCountdownRunning(EncodeDate(2024, 10, 5), rules)),
              "2025-09-27 13:00 Sat");
    // Without a start date no hour is taken off, so the result is exactly zero and can still be
    // recognised as no date.
    EXPECT_EQ(TContestStart("JAN,SAT,11,1800").CountdownStartThisYear(rules).Val, 0.0);

    const TDstRules missing = ReadDstRules(dir.File("missing.ini"));
    EXPECT_FALSE(missing.Spring.Valid);
    EXPECT_EQ(Stamp(TContestStart("SEP,SAT,4,1400").CountdownStartThisYear(missing)), "2024-09-28 14:00 Sat");
}

}  // namespace
