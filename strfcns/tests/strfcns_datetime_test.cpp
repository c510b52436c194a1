// Tests of frequencies and bands, small numbers and the date and time texts.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <utime.h>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "strfcns/Strfcns.h"
#include "platform/sys/SystemClock.h"

using namespace strfcns;

namespace {

// Checks the band tables, the reading and writing of frequencies, the small number helpers and the
// date and time parsers, mostly as tables of input and expected result walked by one loop. At
// builds the expected moments by adding the day value of a date to the day fraction of a time.
// Tests that depend on the present moment use ClockTest, whose fixed clock must be set before the
// function under test is called and is taken away again in TearDown. The clock-setting test also
// puts a hook in place of the system call, and the file-time test works on a real file in the
// machine's own time zone.
TDateTime At(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0) {
    return TDateTime(EncodeDate(y, mo, d).Val + EncodeTime(h, mi, s, ms).Val);
}

// Every test here runs on a fixed clock; the system clock is never touched.
class ClockTest : public ::testing::Test {
protected:
    // The lambda holds its own copy of utc, so every reading within a test gives the same moment.
    // The offset is in minutes and positive when local time is ahead: 60 turns 09:30 UTC into
    // 10:30 local.
    void SetClock(TDateTime utc, int localMinusUtcMinutes) {
        SetTestClock([utc] { return utc; }, localMinusUtcMinutes);
    }
    // Runs even after a failed ASSERT. The hook may hold references to locals of a test body that
    // has already ended, so it has to go before anything can call it again.
    void TearDown() override {
        ResetClock();
        SetSystemClockHookForTests(nullptr);
    }
};

}  // namespace

TEST(BandTest, BandBit) {
    // The eight bands with a bit take the powers of two from 1 (2 m) to 128 (160 m). The 30, 17
    // and 12 m bands give 0, the same as a number that is no band.
    const std::pair<int, int> cases[] = {{2, 1},  {6, 2},  {10, 4}, {15, 8},  {20, 16}, {40, 32},
                                         {80, 64}, {160, 128}, {30, 0}, {17, 0}, {12, 0}, {0, 0}, {-1, 0}};
    for (auto [band, bit] : cases) EXPECT_EQ(BandBit(band), bit) << band;
}

// A lower limit already belongs to its own band, and gaps between bands fall to the band beneath:
// 10099 kHz is still 40 m, 10100 kHz is 30 m. There is no "no band" answer here; everything under
// 3500 kHz, even a negative value, is 160 m.
TEST(BandTest, CoarseTablesPutEdgesInTheBandAbove) {
    struct TCase {
        int64_t khz;
        int band;
    };
    const TCase cases[] = {
        {-5, 160},     {0, 160},      {1800, 160},  {3499, 160},  {3500, 80},   {6999, 80},
        {7000, 40},    {10099, 40},   {10100, 30},  {13999, 30},  {14000, 20},  {18067, 20},
        {18068, 17},   {20999, 17},   {21000, 15},  {24889, 15},  {24890, 12},  {27999, 12},
        {28000, 10},   {49999, 10},   {50000, 6},   {144000, 6},  {430000, 6},
    };
    for (const TCase& c : cases) {
        EXPECT_EQ(FrequencyKhzToBand(c.khz), c.band) << c.khz << " kHz";
        // The hertz table has the same limits, and a 2 m band from 144 MHz up.
        int hzBand = c.khz >= 144000 ? 2 : c.band;
        EXPECT_EQ(FrequencyHzToBand(c.khz * 1000), hzBand) << c.khz << " kHz in Hz";
    }
    EXPECT_EQ(FrequencyHzToBand(-5), 160);
    // The loop above reaches only whole kilohertz, so the last hertz before a limit is checked
    // here: 143999999 is still 6 m, and one hertz more makes it 2 m.
    EXPECT_EQ(FrequencyHzToBand(143999999), 6);
    EXPECT_EQ(FrequencyHzToBand(144000000), 2);
    EXPECT_EQ(FrequencyHzToBand(3499999), 160);
}

// Unlike the coarse tables, this lookup answers 0 outside a band. Both ends belong to the band:
// 14350000 Hz is 20 m and 14350001 Hz is none. Zero hertz gives 0 here but 160 in the coarse
// table.
TEST(BandTest, BandOfFrequencyUsesExactEdges) {
    struct TCase {
        int64_t hz;
        int band;
    };
    const TCase cases[] = {
        {1799999, 0},    {1800000, 160},  {2000000, 160},  {2000001, 0},    {2900000, 0},
        {3500000, 80},   {4000000, 80},   {7000000, 40},   {7300001, 0},    {10100000, 30},
        {10150000, 30},  {14000000, 20},  {14350000, 20},  {14350001, 0},   {18068000, 17},
        {18168000, 17},  {21000000, 15},  {21450000, 15},  {24890000, 12},  {24990000, 12},
        {28000000, 10},  {29700000, 10},  {29700001, 0},   {50000000, 6},   {54000000, 6},
        {144000000, 2},  {148000000, 2},  {148000001, 0},  {0, 0},          {-7000000, 0},
    };
    for (const TCase& c : cases) EXPECT_EQ(BandOfFrequency(c.hz), c.band) << c.hz;
}

TEST(FrequencyTextTest, FormatFrequencyHz) {
    struct TCase {
        int64_t hz;
        int n;
        const char* expected;
    };
    // Megahertz are not padded, while kilohertz and hertz take three digits each, so 500 Hz
    // becomes "0.000.500". The 11 characters of the work area cut "1296.000.000" to "1296.000.00"
    // whatever n allows. n counts characters without the closing zero: 9 is just enough for
    // "7.001.250".
    const TCase cases[] = {
        {14025000, 20, "14.025.000"}, {500, 20, "0.000.500"},      {28000000, 20, "28.000.000"},
        {0, 20, "0.000.000"},         {1296000000, 20, "1296.000.00"},  // the work area holds 11
        {10368100000LL, 20, "10368.100.0"}, {14025000, 5, "14.02"},  {7001250, 9, "7.001.250"},
    };
    for (const TCase& c : cases) {
        char buf[32];
        FormatFrequencyHz(c.hz, buf, c.n);
        EXPECT_STREQ(buf, c.expected) << c.hz;
    }
}

// The dots are dropped and the rest is read as whole hertz, so "0.000.050" is 50. An empty text
// counts as 0 and therefore lands in 160 m, but "." is a failure although nothing is left of it
// either. Twenty digits do not fit in 64 bits and give no value.
TEST(FrequencyTextTest, ParseDottedFrequencyAndBand) {
    struct TCase {
        const char* text;
        std::optional<int64_t> hz;
        std::optional<int> band;
    };
    const TCase cases[] = {
        {"14.025.000", 14025000, 20},
        {"0.000.050", 50, 160},
        {"", 0, 160},
        {"144.200.000", 144200000, 2},
        {"7000000", 7000000, 40},
        {"14.025.ABC", std::nullopt, std::nullopt},  // not a number once the dots are gone
        {".", std::nullopt, std::nullopt},
        {"14,025", std::nullopt, std::nullopt},
        {"99999999999999999999", std::nullopt, std::nullopt},
    };
    for (const TCase& c : cases) {
        EXPECT_EQ(ParseDottedFrequency(c.text), c.hz) << c.text;
        EXPECT_EQ(DottedFrequencyToBand(c.text), c.band) << c.text;
    }
}

// Two dots mean grouped hertz, while a single dot is a decimal point and the size of the number
// picks the unit: 14.025 is megahertz, 14025.5 kilohertz and 14025000.7 hertz, with the fraction
// of a hertz cut off. An empty text gives no value here, where ParseDottedFrequency gives 0.
// Signs, commas and letters are refused.
TEST(FrequencyTextTest, TypedFrequencyIsReadByItsSize) {
    const std::pair<const char*, std::optional<int64_t>> cases[] = {
        {"14.025.000", 14025000},  // the box's own text
        {"0.000.500", 500},
        {"14025", 14025000},       // kilohertz, as operators type them
        {"14025.00", 14025000},
        {" 14025.5 ", 14025500},
        {"7050", 7050000},
        {"144100", 144100000},
        {"14.025", 14025000},      // megahertz
        {"50", 50000000},
        {"14025000", 14025000},    // hertz
        {"14025000.7", 14025000},
        {"", std::nullopt},
        {".", std::nullopt},
        {"14,025", std::nullopt},
        {"-14025", std::nullopt},
        {"Idle ...", std::nullopt},
        {"F=14025", std::nullopt},
    };
    for (const auto& [text, hz] : cases) EXPECT_EQ(ParseTypedFrequency(text), hz) << text;
}

// At most four digits are read, so "12345" gives 1234. A result of 0 does not tell a real zero
// from a text without leading digits.
TEST(NumberTest, LeadingNumber) {
    const std::pair<const char*, int> cases[] = {{"12345", 1234}, {"59A", 59}, {"A59", 0}, {"", 0}, {"0007", 7}};
    for (auto [text, value] : cases) EXPECT_EQ(LeadingNumber(text), value) << text;
}

TEST(NumberTest, CompareSerialTexts) {
    struct TCase {
        const char* a;
        const char* b;
        int sign;
    };
    // The leading numbers are compared first, and only on a tie the texts, read backwards and
    // without regard to case. "12A" and "12B" tie at 12, then "A21" sorts before "B21". For "21"
    // and "012" the backwards texts "12" and "210" would give the opposite order, but 21 against
    // 12 has already decided.
    const TCase cases[] = {
        {"12", "13", -1},     {"13", "12", 1},        {"9", "10", -1},       {"12A", "12A", 0},
        {"12a", "12A", 0},    {"12A", "12B", -1},     {"12B", "12A", 1},
        {"123456", "123457", 0},  // only the first five characters count
        {"A1", "B1", -1},     // no leading digits: both 0, reversed "1A" < "1B"
        {"21", "012", 1},     // values decide before the texts
    };
    for (const TCase& c : cases) {
        int r = CompareSerialTexts(c.a, c.b);
        // Folds a result of any size to -1, 0 or 1, so the table fixes only the order.
        EXPECT_EQ((r > 0) - (r < 0), c.sign) << c.a << " vs " << c.b;
    }
    // These two fix the returned value itself, not just its sign.
    EXPECT_EQ(CompareSerialTexts("13", "12"), 1);
    EXPECT_EQ(CompareSerialTexts("12", "13"), -1);
}

// Speeds under 20 count as 20 and speeds over 40 as 40. The units between lie near 1040 / wpm but
// follow no single rounding: 30 gives 34 (34.67 cut) while 29 gives 36 (35.86 rounded up). That is
// why each speed is listed; a formula in place of the values would shift some of them.
TEST(NumberTest, DelayUnitForSpeed) {
    const std::pair<int, int> cases[] = {{0, 52},  {5, 52},  {20, 52}, {21, 49}, {22, 47}, {23, 45}, {24, 43},
                                         {25, 41}, {26, 40}, {27, 38}, {28, 37}, {29, 36}, {30, 34}, {31, 33},
                                         {32, 32}, {33, 31}, {34, 30}, {35, 30}, {36, 29}, {37, 28}, {38, 27},
                                         {39, 27}, {40, 26}, {99, 26}, {-3, 52}};
    for (auto [wpm, unit] : cases) EXPECT_EQ(DelayUnitForSpeed(wpm), unit) << wpm;
}

TEST(NumberTest, RoundedMinutesText) {
    struct TCase {
        const char* duration;
        int n;
        bool ok;
        const char* expected;
    };
    // Exactly half a minute rounds down and anything above it rounds up: 1:02:30 is 62, 1:02:31 is
    // 63. With n = 2 the text "755" is cut to "75", and the call still reports success.
    const TCase cases[] = {
        {"1:02:30", 10, true, "62"},    {"1:02:31", 10, true, "63"},  {"0:00:00", 10, true, "0"},
        {"12:34:56", 10, true, "755"},  {"00:59:59", 10, true, "60"},
        {"100:00:00", 10, true, "6000"},  // only the first 8 characters are read: "100:00:0"
        {"12:34:56", 2, true, "75"},    {"1:02", 10, false, ""},      {"1:xx:00", 10, false, ""},
        {"", 10, false, ""},
    };
    for (const TCase& c : cases) {
        // The old content shows that a failed call empties the buffer instead of leaving it as it
        // was.
        char buf[16] = "stale";
        EXPECT_EQ(RoundedMinutesText(buf, c.duration, c.n), c.ok) << c.duration;
        EXPECT_STREQ(buf, c.expected) << c.duration;
    }
}

TEST(ParseDateTimeTest, StoredFormsAndFailures) {
    struct TCase {
        const char* text;
        std::optional<TDateTime> expected;
    };
    // The month comes first, with "/" or "-" between the parts, and a two-digit 26 means 2026. If
    // a time is given it needs at least hours and minutes. Extra text is cut off after the dash
    // form but makes the slash form fail, as the "PM" case shows.
    const TCase cases[] = {
        {"12/16/2026 10:30:00", At(2026, 12, 16, 10, 30, 0)},
        {"12-16-2026 10:30:00", At(2026, 12, 16, 10, 30, 0)},
        {"12-16-2026 10:30", At(2026, 12, 16, 10, 30, 0)},  // without seconds
        {"12/16/2026", At(2026, 12, 16)},                   // a date alone is midnight
        {"1/5/2026 7:05:09", At(2026, 1, 5, 7, 5, 9)},
        {"02/29/2024 23:59:59", At(2024, 2, 29, 23, 59, 59)},
        {"12/16/26 10:30", At(2026, 12, 16, 10, 30, 0)},
        {"  12/16/2026   10:30:00 ", At(2026, 12, 16, 10, 30, 0)},
        {"07/01/2026 12:00:00", At(2026, 7, 1, 12)},  // a summer date: no daylight-saving shift
        {"12-16-2026 10:30:00 trailing", At(2026, 12, 16, 10, 30, 0)},  // cut to 19 characters
        {"16/12/2026 10:30:00", std::nullopt},  // day first is not the stored form
        {"02/29/2025", std::nullopt},
        {"12/16/2026 24:00:00", std::nullopt},
        {"12/16/2026 10:60", std::nullopt},
        {"12/16/2026 10", std::nullopt},
        {"12/16/2026 10:30:00:00", std::nullopt},
        {"2026-12-16 10:30:00", std::nullopt},
        {"16.12.2026", std::nullopt},
        {"garbage", std::nullopt},
        {"", std::nullopt},
        {"12/16/2026 10:30:00 PM", std::nullopt},
    };
    for (const TCase& c : cases) {
        std::optional<TDateTime> value = ParseDateTime(c.text);
        // Stops the test on a mismatch, so the expected value below is read only when both sides
        // hold one.
        ASSERT_EQ(value.has_value(), c.expected.has_value()) << c.text;
        if (value) {
            // Times are fractions of a day held in floating point, so exact equality would be too
            // strict. The margin of 1e-9 day is about 0.09 milliseconds.
            EXPECT_NEAR(value->Val, c.expected->Val, 1e-9) << c.text;
        }
    }
}

TEST(ParseDateTimeTest, LogFieldAndCompactForms) {
    struct TCase {
        const char* name;
        std::optional<TDateTime> value;
        std::optional<TDateTime> expected;
    };
    // A log date that does not split at "-" into three parts gives the zero time, while three
    // parts with an impossible value give nothing; a caller of DateTimeOfLogFields has to handle
    // both. The other two parsers answer every bad text here with no value. ParseDateHhmm takes
    // blanks as well as dashes between the date parts.
    const TCase cases[] = {
        {"log fields", DateTimeOfLogFields("2026-12-16", "1030"), At(2026, 12, 16, 10, 30)},
        {"log fields, 2 parts", DateTimeOfLogFields("2026-12", "1030"), TDateTime()},
        {"log fields, slashes", DateTimeOfLogFields("2026/12/16", "1030"), TDateTime()},
        {"log fields, bad month", DateTimeOfLogFields("2026-13-01", "1030"), std::nullopt},
        {"log fields, bad time", DateTimeOfLogFields("2026-12-16", "2460"), std::nullopt},
        {"compact", ParseCompactDateTime("12/16/2026 103005"), At(2026, 12, 16, 10, 30, 5)},
        {"compact, dashes", ParseCompactDateTime("12-16-2026 235959"), At(2026, 12, 16, 23, 59, 59)},
        {"compact, short", ParseCompactDateTime("12/16/2026 10"), std::nullopt},
        {"compact, bad", ParseCompactDateTime("12/16/2026 1030xx"), std::nullopt},
        {"date hhmm", ParseDateHhmm("2026-12-16 1030"), At(2026, 12, 16, 10, 30)},
        {"date hhmm, blanks", ParseDateHhmm("2026 12 16 0005"), At(2026, 12, 16, 0, 5)},
        {"date hhmm, no time", ParseDateHhmm("2026-12-16"), std::nullopt},
        {"date hhmm, bad", ParseDateHhmm("2026-02-30 1030"), std::nullopt},
    };
    for (const TCase& c : cases) {
        ASSERT_EQ(c.value.has_value(), c.expected.has_value()) << c.name;
        if (c.value) {
            EXPECT_NEAR(c.value->Val, c.expected->Val, 1e-9) << c.name;
        }
    }
}

TEST(ParseDateTimeTest, IsDateTimeText) {
    // Length alone is not enough: "1/16/2026 10:30:000" also has 19 characters but its fields have
    // the wrong widths. "-" is not one of the separators, so the dash form that ParseDateTime
    // reads is refused here.
    const std::pair<const char*, bool> cases[] = {
        {"12/16/2026 10:30:00", true},  {"12-16-2026 10:30:00", false}, {"12/16/2026 10:30:0a", false},
        {"1/16/2026 10:30:000", false}, {"12/16/2026 10:30", false},    {"", false},
        {"12/16/2026/10/30/00", true},  // any of the three separators splits
    };
    for (auto [text, expected] : cases) EXPECT_EQ(IsDateTimeText(text), expected) << text;
}

// The fraction is cut, not rounded: 15.750 seconds stay 15. The local offset of 60 minutes must
// not show in the result.
TEST_F(ClockTest, UtcNowDropsMilliseconds) {
    SetClock(At(2026, 12, 16, 10, 30, 15, 750), 60);
    EXPECT_NEAR(UtcNow().Val, At(2026, 12, 16, 10, 30, 15).Val, 1e-9);
}

TEST_F(ClockTest, WeekendDaysOfMonth) {
    SetClock(At(2026, 7, 4, 12), 0);
    TStringList list;
    WeekendDaysOfMonth("feb", list);
    // February 2026 begins on a Sunday, so the list opens with a Sunday; the Saturday before it
    // belongs to January and is left out.
    std::vector<std::string> expected = {"Sun 01-Feb-2026", "Sat 07-Feb-2026", "Sun 08-Feb-2026", "Sat 14-Feb-2026",
                                         "Sun 15-Feb-2026", "Sat 21-Feb-2026", "Sun 22-Feb-2026", "Sat 28-Feb-2026"};
    EXPECT_EQ(std::vector<std::string>(list.begin(), list.end()), expected);

    // The same list is passed again on purpose: each call replaces the old content, and an unknown
    // month leaves the list empty.
    WeekendDaysOfMonth("JAN", list);
    ASSERT_GE(list.Count(), 1);
    EXPECT_EQ(list[0], "Sat 03-Jan-2026");

    WeekendDaysOfMonth("Foo", list);
    EXPECT_EQ(list.Count(), 0);
}

TEST_F(ClockTest, WeekendDaysFollowTheLocalYear) {
    // Late on New Year's Eve in UTC is already the next year locally.
    SetClock(At(2026, 12, 31, 23, 30), 60);
    TStringList list;
    WeekendDaysOfMonth("Jan", list);
    ASSERT_GE(list.Count(), 1);
    EXPECT_EQ(list[0], "Sat 02-Jan-2027");
}

TEST_F(ClockTest, SpotTimeOfLine) {
    SetClock(At(2026, 12, 16, 9, 30), 60);  // local 10:30
    struct TCase {
        const char* line;
        TDateTime expected;
    };
    // The line carries no date, so the time is set against the local clock: 1029 is before 10:30
    // and stays on the 16th, while 1030 and later move to the 15th. Lines that cannot be read give
    // the zero time.
    const TCase cases[] = {
        {";SPOT:DX de K1TTT,14025.0,W1AW,CQ,1029Z", At(2026, 12, 16, 10, 29)},
        {";SPOT:DX de K1TTT,14025.0,W1AW,CQ,1031Z", At(2026, 12, 15, 10, 31)},  // a minute ahead: yesterday
        {";SPOT:DX de K1TTT,14025.0,W1AW,CQ,1030Z", At(2026, 12, 15, 10, 30)},  // not earlier than now
        {";SPOT:x,0000;", At(2026, 12, 16, 0, 0)},
        {"SPOT:x,1029Z", TDateTime()},                                          // no ";SPOT:"
        {";SPOT:x,10a9Z", TDateTime()},
        {";SPOT:x,2599Z", TDateTime()},                                         // not a time of day
        {";SPOT:x,Z", TDateTime()},
    };
    for (const TCase& c : cases) EXPECT_NEAR(SpotTimeOfLine(c.line).Val, c.expected.Val, 1e-9) << c.line;
}

TEST_F(ClockTest, SetClockFromNistTextSetsUtcDirectly) {
    std::vector<TDateTime> set;
    bool allow = true;
    // Records each time the function tries to set and answers with allow, so the test can play
    // both a successful and a refused change.
    SetSystemClockHookForTests([&](TDateTime t) {
        set.push_back(t);
        return allow;
    });
    SetClock(At(2026, 7, 1, 8), 120);  // a summer local offset must not shift the clock

    EXPECT_EQ(SetClockFromNistText(" 61222 26-07-01 12:00:05 50 0 0  50.0 UTC(NIST"), kClockSet);
    ASSERT_EQ(set.size(), 1u);
    EXPECT_NEAR(set[0].Val, At(2026, 7, 1, 12, 0, 5).Val, 1e-9);

    EXPECT_EQ(SetClockFromNistText("61025 26-12-17 19:33:17 00 0 0 50.0 UTC(NIST"), kClockSet);
    ASSERT_EQ(set.size(), 2u);
    EXPECT_NEAR(set[1].Val, At(2026, 12, 17, 19, 33, 17).Val, 1e-9);

    // The refused attempt still reaches the hook and is recorded, which makes it the third entry
    // counted at the end.
    allow = false;
    EXPECT_EQ(SetClockFromNistText("61025 26-12-17 19:33:17 00 0 0 50.0 UTC(NIST"), kClockNotSet);

    // Another service name, missing fields, month 13 and a four-digit year are all turned down
    // before any attempt to set the clock, so the count stays at 3.
    const char* notServiceTexts[] = {"61025 26-12-17 19:33:17 00 0 0 50.0 UTC(USNO", "", "NIST",
                                     "61025 26-13-17 19:33:17 UTC(NIST", "61025 2026-12-17 19:33:17 UTC(NIST"};
    for (const char* text : notServiceTexts) EXPECT_EQ(SetClockFromNistText(text), kNotTimeServiceText) << text;
    EXPECT_EQ(set.size(), 3u);
}

TEST(FileTimeTest, FileModifiedTimeInLocalTimeToTwoSeconds) {
    std::filesystem::path dir = std::filesystem::temp_directory_path() / "strfcns_filetime";
    std::filesystem::create_directories(dir);
    std::string path = (dir / "stamp.txt").string();
    FILE* f = fopen(path.c_str(), "w");
    ASSERT_NE(f, nullptr);
    fputs("x\n", f);
    fclose(f);
    // This moment falls on second 27, so the expected time has second 26; an even second would not
    // show the two-second step.
    time_t when = 1781000007;  // odd seconds
    utimbuf times{when, when};
    ASSERT_EQ(utime(path.c_str(), &times), 0);

    struct tm local {};
    // The expected value goes through the machine's own time zone, so the test does not depend on
    // where it runs.
    localtime_r(&when, &local);
    TDateTime expected = At(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                            local.tm_sec / 2 * 2);
    EXPECT_NEAR(FileModifiedTime(path.c_str()).Val, expected.Val, 1e-9);
    // A missing file is reported as the zero time, not as an error.
    EXPECT_EQ(FileModifiedTime((dir / "missing.txt").string().c_str()).Val, 0.0);
    std::filesystem::remove_all(dir);
}
