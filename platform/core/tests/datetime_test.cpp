// TDateTime: calendar conversions, minutes as 1/1440, fixed stored form, formatting and the clock.
#include "platform/core/DateTime.h"

#include <cmath>
#include <ctime>
#include <string>

#include <gtest/gtest.h>

namespace {

struct Ymd {
    int y, m, d;
};

TEST(DateTime, KnownDayNumbers)
{
    struct Case {
        Ymd date;
        double serial;
        int dayOfWeek;
    };
    const Case cases[] = {
        {{1899, 12, 30}, 0, 7},
        {{1899, 12, 31}, 1, 1},
        {{1900, 1, 1}, 2, 2},
        {{1900, 3, 1}, 61, 5},  // 1900 was no leap year
        {{1970, 1, 1}, 25569, 5},
        {{2000, 2, 29}, 36585, 3},
        {{2026, 12, 16}, 46372, 4},
        {{9999, 12, 31}, 2958465, 6},
        {{1899, 12, 29}, -1, 6},
        {{1800, 1, 1}, -36522, 4},
        {{1600, 2, 29}, -109512, 3},
        {{1, 1, 1}, -693593, 2},
    };
    for (const auto& c : cases) {
        TDateTime dt;
        ASSERT_TRUE(TryEncodeDate(c.date.y, c.date.m, c.date.d, dt)) << c.date.y;
        EXPECT_EQ(dt.Val, c.serial) << c.date.y << '-' << c.date.m << '-' << c.date.d;
        EXPECT_EQ(DayOfWeek(dt), c.dayOfWeek) << c.date.y << '-' << c.date.m << '-' << c.date.d;
        int y = 0, m = 0, d = 0;
        DecodeDate(dt, y, m, d);
        EXPECT_EQ(y * 10000 + m * 100 + d, c.date.y * 10000 + c.date.m * 100 + c.date.d);
    }
}

TEST(DateTime, EveryDayFrom1600To2400RoundTrips)
{
    TDateTime previous = EncodeDate(1599, 12, 31);
    int count = 0;
    for (int y = 1600; y <= 2400; ++y) {
        for (int m = 1; m <= 12; ++m) {
            for (int d = 1; d <= DaysInMonth(y, m); ++d) {
                TDateTime dt;
                ASSERT_TRUE(TryEncodeDate(y, m, d, dt));
                ASSERT_EQ(dt.Val, previous.Val + 1) << y << '-' << m << '-' << d;
                int yy = 0, mm = 0, dd = 0;
                DecodeDate(dt, yy, mm, dd);
                ASSERT_TRUE(yy == y && mm == m && dd == d) << y << '-' << m << '-' << d;
                // With a time of day too, where the fraction runs the other way below zero.
                DecodeDate(CombineDateTime(dt, EncodeTime(23, 59, 59, 999)), yy, mm, dd);
                ASSERT_TRUE(yy == y && mm == m && dd == d) << y << '-' << m << '-' << d << " late";
                previous = dt;
                ++count;
            }
        }
    }
    EXPECT_EQ(count, 292560);  // 801 years of the Gregorian calendar, 195 of them leap years
}

TEST(DateTime, LeapYearsAndMonthLengths)
{
    struct Case {
        int year;
        bool leap;
    };
    const Case cases[] = {{1600, true}, {1700, false}, {1900, false}, {2000, true},
                          {2023, false}, {2024, true}, {2100, false}, {2400, true}};
    for (const auto& c : cases) {
        EXPECT_EQ(IsLeapYear(c.year), c.leap) << c.year;
        EXPECT_EQ(DaysInMonth(c.year, 2), c.leap ? 29 : 28) << c.year;
    }
    EXPECT_EQ(DaysInMonth(2023, 4), 30);
    EXPECT_EQ(DaysInMonth(2023, 12), 31);
    EXPECT_EQ(DaysInMonth(2023, 0), 0);
    EXPECT_EQ(DaysInMonth(2023, 13), 0);
}

TEST(DateTime, InvalidDatesAndTimesAreRefused)
{
    const Ymd badDates[] = {{2023, 2, 29}, {2100, 2, 29}, {2024, 13, 1}, {2024, 0, 1}, {2024, 4, 31},
                            {2024, 1, 0}, {0, 1, 1}, {10000, 1, 1}, {-5, 1, 1}};
    for (const auto& b : badDates) {
        TDateTime dt(123.0);
        EXPECT_FALSE(TryEncodeDate(b.y, b.m, b.d, dt)) << b.y << '-' << b.m << '-' << b.d;
        EXPECT_EQ(dt.Val, 123.0);
        EXPECT_EQ(EncodeDate(b.y, b.m, b.d).Val, 0.0);
    }
    struct Hms {
        int h, n, s, ms;
    };
    const Hms badTimes[] = {{24, 0, 0, 0}, {0, 60, 0, 0}, {0, 0, 60, 0}, {0, 0, 0, 1000}, {-1, 0, 0, 0}, {0, 0, 0, -1}};
    for (const auto& b : badTimes) {
        TDateTime dt;
        EXPECT_FALSE(TryEncodeTime(b.h, b.n, b.s, b.ms, dt)) << b.h << ':' << b.n << ':' << b.s << '.' << b.ms;
    }
}

TEST(DateTime, AMinuteIsOne1440thEvenOnLargeDays)
{
    // A minute count added as 1/1440 steps must decode to that exact minute, late dates included,
    // where the fraction has fewer bits left.
    for (TDateTime day : {TDateTime(0.0), EncodeDate(2026, 12, 17), EncodeDate(9999, 12, 31)}) {
        for (int minute = 0; minute < 1440; ++minute) {
            const TDateTime dt = day + minute * OneMinute;
            int h = -1, n = -1, s = -1, ms = -1;
            DecodeTime(dt, h, n, s, ms);
            ASSERT_TRUE(h == minute / 60 && n == minute % 60 && s == 0 && ms == 0) << day.Val << " + " << minute;
            ASSERT_EQ(DateOf(dt).Val, day.Val);
        }
    }
    EXPECT_DOUBLE_EQ(EncodeTime(0, 1, 0, 0).Val, 1.0 / 1440);
    EXPECT_DOUBLE_EQ(EncodeTime(12, 0, 0, 0).Val, 0.5);
    EXPECT_DOUBLE_EQ(EncodeTime(1, 30, 0, 0).Val, 1.5 / 24);
}

TEST(DateTime, FractionalTimesRoundToTheMillisecond)
{
    struct Case {
        int h, n, s, ms;
    };
    const Case cases[] = {{0, 0, 0, 0}, {0, 0, 0, 1}, {6, 0, 0, 0}, {12, 34, 56, 789}, {23, 59, 59, 999}};
    for (TDateTime day : {EncodeDate(1850, 6, 1), EncodeDate(1899, 12, 30), EncodeDate(2024, 2, 29)}) {
        for (const auto& c : cases) {
            const TDateTime dt = CombineDateTime(day, EncodeTime(c.h, c.n, c.s, c.ms));
            int y, m, d, h, n, s, ms;
            DecodeDateTime(dt, y, m, d, h, n, s, ms);
            int dy, dm, dd;
            DecodeDate(day, dy, dm, dd);
            EXPECT_TRUE(y == dy && m == dm && d == dd) << day.Val;
            EXPECT_TRUE(h == c.h && n == c.n && s == c.s && ms == c.ms)
                << day.Val << ' ' << c.h << ':' << c.n << ':' << c.s << '.' << c.ms;
            EXPECT_EQ(TimeOf(dt).Val, EncodeTime(c.h, c.n, c.s, c.ms).Val);
        }
    }
    // Before 1899 the day counts back but the time still runs forward.
    int y, m, d, h, n, s, ms;
    DecodeDateTime(TDateTime(-1.25), y, m, d, h, n, s, ms);
    EXPECT_TRUE(y == 1899 && m == 12 && d == 29 && h == 6 && n == 0) << y << m << d << ' ' << h << ':' << n;
    // Half a millisecond short of midnight belongs to the next day.
    DecodeDateTime(TDateTime(46372.0 + 1.0 - 0.4 / 86400000.0), y, m, d, h, n, s, ms);
    EXPECT_TRUE(y == 2026 && m == 12 && d == 17 && h == 0 && n == 0 && s == 0 && ms == 0);
}

TEST(DateTime, ArithmeticAndComparison)
{
    TDateTime a = EncodeDate(2026, 12, 31) + EncodeTime(23, 30, 0, 0);
    TDateTime b = a + 45 * OneMinute;
    EXPECT_LT(a, b);
    EXPECT_NEAR(b - a, 45 * OneMinute, 1e-12);
    EXPECT_EQ(FormatStoredDateTime(b), "01/01/2027 00:15:00");
    b -= 1.0;
    EXPECT_EQ(FormatStoredDateTime(b), "12/31/2026 00:15:00");
    b += 2.0;
    EXPECT_EQ(DayOfWeek(b), 7);  // 2 Jan 2027 is a Saturday
    EXPECT_TRUE(TDateTime(1.5) == TDateTime(1.5));
}

TEST(DateTime, FormatDateTimeTokens)
{
    const TDateTime am = EncodeDate(2026, 12, 16) + EncodeTime(10, 30, 5, 7);   // a Wednesday
    const TDateTime pm = EncodeDate(2026, 3, 1) + EncodeTime(22, 5, 9, 450);    // a Sunday
    const TDateTime midnight = EncodeDate(2026, 7, 4);
    struct Case {
        const char* fmt;
        TDateTime dt;
        const char* text;
    };
    const Case cases[] = {
        {"mm/dd/yyyy hh:nn:ss", am, "12/16/2026 10:30:05"},
        {"ddd mmm dd hh:nn:ss yyyy: ", am, "Wed Dec 16 10:30:05 2026: "},
        {"dddd, mmmm d", pm, "Sunday, March 1"},
        {"yyyy-mm-dd hh:mm", am, "2026-12-16 10:30"},  // m after h is the minute
        {"h:m:s", pm, "22:5:9"},
        {"d/m/yy", pm, "1/3/26"},
        {"YYYY MMM DD", pm, "2026 Mar 01"},
        {"hh:nn:ss.zzz", am, "10:30:05.007"},
        {"s.z", pm, "9.450"},
        {"h:nn am/pm", am, "10:30 am"},
        {"hh:nn AM/PM", pm, "10:05 PM"},
        {"h a/p", midnight, "12 a"},
        {"h A/P", pm, "10 P"},
        {"\"at\" hh 'mm' nn", am, "at 10 mm 30"},
        {"hhnn", pm, "2205"},
        {"yyyymmdd", midnight, "20260704"},
        {"dd-mmm-yyyy", midnight, "04-Jul-2026"},
        {"[x] #", am, "[x] #"},
        {"mm/dd/yyyy hh:nn:ss", TDateTime(1.5 / 24), "12/30/1899 01:30:00"},  // a duration
    };
    for (const auto& c : cases) EXPECT_EQ(FormatDateTime(c.fmt, c.dt), c.text) << c.fmt;
}

TEST(DateTime, ParseStoredForm)
{
    const TDateTime base = EncodeDate(2026, 12, 16) + EncodeTime(10, 30, 0, 0);
    struct Case {
        const char* text;
        bool ok;
        double value;
    };
    const Case cases[] = {
        {"12/16/2026 10:30:00", true, base},
        {"12-16-2026 10:30", true, base},
        {"  12/16/2026   10:30:00 ", true, base},
        {"12/16/2026 10:30:07", true, base + 7 * OneSecond},
        {"1/2/2026 3:4:5", true, EncodeDate(2026, 1, 2) + EncodeTime(3, 4, 5, 0)},
        {"12/16/2026", true, EncodeDate(2026, 12, 16)},
        {"02/29/2024 23:59:59", true, EncodeDate(2024, 2, 29) + EncodeTime(23, 59, 59, 0)},
        {"12/30/1899 01:30:00", true, 1.5 / 24},
        {"01/01/2000 00:00:01", true, EncodeDate(2000, 1, 1) + OneSecond},
        {"06/01/1850 12:00:00", true, EncodeDate(1850, 6, 1) - 0.5},
        {"13/01/2026 00:00:00", false, 0},
        {"02/29/2023", false, 0},
        {"12/16/2026 24:00:00", false, 0},
        {"12/16/2026 10:60", false, 0},
        {"12/16/2026 10", false, 0},
        {"12/16/2026 10:30:00:00", false, 0},
        {"12/16/2026x", false, 0},
        {"12/16/2026 10:30:00 PM", false, 0},
        {"2026/12/16", false, 0},
        {"16.12.2026", false, 0},
        {"", false, 0},
        {"abc", false, 0},
    };
    for (const auto& c : cases) {
        TDateTime dt(-99.0);
        EXPECT_EQ(TryParseStoredDateTime(c.text, dt), c.ok) << c.text;
        if (c.ok) EXPECT_NEAR(dt.Val, c.value, 1e-9) << c.text;
        else EXPECT_EQ(dt.Val, -99.0) << c.text;
    }
}

TEST(DateTime, StoredFormRoundTripsOverManyDates)
{
    // Steps of a prime number of seconds walk through every time of day over the years.
    const TDateTime start = EncodeDate(1990, 1, 1);
    for (int64_t i = 0; i < 20000; ++i) {
        const int64_t secs = i * 79999;
        const TDateTime dt = start + static_cast<double>(secs) / 86400.0;
        const std::string text = FormatStoredDateTime(dt);
        ASSERT_EQ(text.size(), 19u) << text;
        TDateTime back;
        ASSERT_TRUE(TryParseStoredDateTime(text, back)) << text;
        ASSERT_NEAR(back.Val, dt.Val, 0.5 / 86400.0) << text;
        ASSERT_EQ(FormatStoredDateTime(back), text);
    }
}

TEST(DateTime, UnixTimeConversions)
{
    EXPECT_EQ(FromUnixTime(0).Val, 25569.0);
    EXPECT_EQ(ToUnixTime(EncodeDate(2026, 12, 17)), 1797465600);
    EXPECT_EQ(FormatStoredDateTime(FromUnixTime(1797465600 + 3661)), "12/17/2026 01:01:01");
    for (int64_t t : {int64_t(0), int64_t(1), int64_t(951782400), int64_t(1797465599), int64_t(4102444800)})
        EXPECT_EQ(ToUnixTime(FromUnixTime(t)), t);
}

class ClockTest : public ::testing::Test {
protected:
    void TearDown() override { ResetClock(); }
};

TEST_F(ClockTest, TestClockReplacesTheSystemClock)
{
    TDateTime fake = EncodeDate(2026, 3, 14) + EncodeTime(15, 9, 26, 0);
    SetTestClock([&fake] { return fake; }, -300);
    EXPECT_EQ(NowUtc().Val, fake.Val);
    EXPECT_EQ(LocalMinusUtcMinutes(), -300);
    EXPECT_EQ(FormatStoredDateTime(NowLocal()), "03/14/2026 10:09:26");
    fake += OneMinute;
    EXPECT_EQ(FormatStoredDateTime(NowUtc()), "03/14/2026 15:10:26");

    ResetClock();
    const int64_t sys = static_cast<int64_t>(std::time(nullptr));
    EXPECT_LE(std::llabs(ToUnixTime(NowUtc()) - sys), 2);
    EXPECT_NEAR(NowLocal().Val - NowUtc().Val, LocalMinusUtcMinutes() * OneMinute, 2.0 / 86400);
}

}  // namespace
