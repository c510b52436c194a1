// Time zones, log dates, unique QSO times, entry minutes and day-and-date texts.
#include <gtest/gtest.h>

#include <cmath>

#include "contestframework/TimeTools.h"

using namespace cfw;

namespace {

// Checks the time helpers against worked cases. At builds a moment from a day number plus a
// fraction of a day, and Stamp turns results back into whole-second text for comparison. The tests
// that need a present time run on ClockFixture, which swaps in a fixed clock and removes it
// afterwards.
TDateTime At(int y, int mo, int d, int h, int mi, int s) {
    return TDateTime(EncodeDate(y, mo, d).Val + EncodeTime(h, mi, s, 0).Val);
}

std::string Stamp(TDateTime t) { return FormatDateTime("yyyy-mm-dd hh:nn:ss", t); }

class ClockFixture : public ::testing::Test {
protected:
    // The lambda holds its own copy of now, so the clock stands still and stays usable after
    // SetNow has returned.
    void SetNow(TDateTime now) { SetTestClock([now] { return now; }, -300); }
    // Without this reset a later test would run on the frozen time.
    void TearDown() override { ResetClock(); }
};

TEST(TimeTools, ZoneOffsets) {
    const TDateTime local = At(2024, 9, 28, 9, 0, 0);
    // The zone text alone sets the offset, whatever the date: EST is five hours even in September,
    // so 09:00 gives 14:00. Letter case does not matter, and a blank or unlisted zone such as AKST
    // counts as UTC.
    const struct { const char* zone; int utcHour; } zones[] = {
        {"EST", 14}, {"edt", 13}, {"CST", 15}, {"CDT", 14}, {"MST", 16}, {"MDT", 15}, {"PST", 17}, {"pdt", 16},
        {"UTC", 9}, {"", 9}, {"AKST", 9},
    };
    for (const auto& z : zones) {
        EXPECT_EQ(Stamp(LocalToUtc(local, z.zone)), Stamp(At(2024, 9, 28, z.utcHour, 0, 0))) << z.zone;
        EXPECT_EQ(Stamp(UtcToLocal(LocalToUtc(local, z.zone), z.zone)), Stamp(local)) << z.zone;
    }
    EXPECT_EQ(Stamp(ConvertTimeZone(local, "EDT", "PDT")), Stamp(At(2024, 9, 28, 6, 0, 0)));
    EXPECT_EQ(Stamp(LocalToUtc(At(2024, 12, 31, 22, 0, 0), "EST")), Stamp(At(2025, 1, 1, 3, 0, 0)));
}

TEST(TimeTools, LogAndIsoDates) {
    EXPECT_EQ(Stamp(ParseLogDateTime("2024-09-28", "140312")), "2024-09-28 14:03:12");
    EXPECT_EQ(Stamp(ParseLogDateTime("2024-9-3", "0000")), "2024-09-03 00:00:00");
    EXPECT_EQ(Stamp(ParseIsoDateTime("2024-09-28 235959")), "2024-09-28 23:59:59");
    EXPECT_EQ(Stamp(ParseIsoDateTime("2024-02-29")), "2024-02-29 00:00:00");
    // Text that is no date, or a day the calendar lacks, gives the zero time.
    EXPECT_EQ(ParseIsoDateTime("garbage").Val, 0.0);
    EXPECT_EQ(ParseLogDateTime("2023-02-30", "000000").Val, 0.0);
    EXPECT_EQ(Stamp(StrToDateTimeUS("09/28/2024 14:03:12")), "2024-09-28 14:03:12");
    EXPECT_EQ(Stamp(StrToDateTimeUS("12/01/2024")), "2024-12-01 00:00:00");
    TDateTime t;
    EXPECT_FALSE(TryStrToDateTimeUS("13/01/2024", t));
}

TEST(TimeTools, NextUniqueQsoTimeStrictlyIncreases) {
    struct Step { const char* text; const char* logged; const char* next; };
    // When the text is not later than the previous answer, the previous answer plus one second is
    // logged and kept.
    const Step steps[] = {
        {"2024-09-28 140312", "2024-09-28 140312", "2024-09-28 14:03:13"},
        {"2024-09-28 140312", "2024-09-28 140314", "2024-09-28 14:03:14"},  // same text: two seconds on
        {"2024-09-28 140312", "2024-09-28 140315", "2024-09-28 14:03:15"},
        {"2024-09-28 140315", "2024-09-28 140316", "2024-09-28 14:03:16"},  // equal to the previous
        {"2024-09-28 150000", "2024-09-28 150000", "2024-09-28 15:00:01"},
        {"2024-09-28 235959", "2024-09-28 235959", "2024-09-29 00:00:00"},
        {"2024-09-28 235959", "2024-09-29 000001", "2024-09-29 00:00:01"},  // across midnight
    };
    // Zero lies before any QSO, so the first text is taken as it is: 14:03:12 is logged and
    // 14:03:13 returned. The same text again is not later than 14:03:13, so 14:03:14 is both
    // logged and returned.
    TDateTime previous(0);
    for (const auto& s : steps) {
        std::string logged;
        previous = NextUniqueQsoTime(s.text, logged, previous, 17);
        EXPECT_EQ(logged, s.logged) << s.text;
        EXPECT_EQ(Stamp(previous), s.next) << s.text;
    }
    // A long run within one second never drifts off whole seconds.
    previous = TDateTime(0);
    std::string logged;
    // The first pass returns 00:00:01 and each of the other 3599 adds one second, which ends at
    // exactly 01:00:00.
    for (int i = 0; i < 3600; ++i) previous = NextUniqueQsoTime("2024-09-28 000000", logged, previous, 17);
    EXPECT_EQ(logged, "2024-09-28 010000");
    EXPECT_EQ(Stamp(previous), "2024-09-28 01:00:00");
}

TEST(TimeTools, DayFractionsAndFractions) {
    EXPECT_DOUBLE_EQ(HhmmToDayFraction("1430"), (14 * 60 + 30) / 1440.0);
    EXPECT_DOUBLE_EQ(HhmmToDayFraction("0000"), 0.0);
    EXPECT_DOUBLE_EQ(HhmmToDayFraction("12"), 0.0);
    // Text outside the listed fractions, such as 2/3 or a blank, counts as a whole.
    const struct { const char* text; double value; } fractions[] = {
        {"1/8", 0.125}, {"1/4", 0.25}, {"3/8", 0.375}, {"1/2", 0.5}, {"5/8", 0.625}, {"3/4", 0.75}, {"7/8", 0.875},
        {"Full", 1.0}, {"", 1.0}, {"2/3", 1.0},
    };
    for (const auto& f : fractions) EXPECT_DOUBLE_EQ(FractionOfText(f.text), f.value) << f.text;
}

TEST_F(ClockFixture, EntryMinutes) {
    SetNow(At(2024, 9, 28, 14, 30, 40));
    // Whole minutes of the distance plus one, in either direction: 15:00 lies 29 min 20 s ahead
    // and gives 30, 14:30 lies 40 s back and gives 1.
    const struct { const char* hour; const char* minute; int minutes; } cases[] = {
        {"14", "30", 1}, {"14", "00", 31}, {"13", "30", 61}, {"15", "00", 30}, {"00", "00", 871},
    };
    for (const auto& c : cases) EXPECT_EQ(MinutesToEntryTime(c.hour, c.minute), c.minutes) << c.hour << c.minute;
    EXPECT_EQ(MinutesToEntryTime("xx", "yy"), 0);
    // An exact 135 minutes still gives 136, so the extra one is no rounding up of seconds. The
    // order of the two entries does not matter.
    EXPECT_EQ(MinutesBetweenEntries("14", "30", "12", "15"), 136);
    EXPECT_EQ(MinutesBetweenEntries("12", "15", "14", "30"), 136);
}

TEST_F(ClockFixture, UtcNowAndDayAndDate) {
    SetNow(TDateTime(At(2024, 9, 28, 14, 30, 40).Val + 0.4 / 86400.0));
    EXPECT_EQ(Stamp(UtcNow()), "2024-09-28 14:30:40");
    EXPECT_EQ(FormatDayAndDate(At(2024, 9, 28, 0, 0, 0), 20), "Sat 28-Sep-2024");
    EXPECT_EQ(FormatDayAndDate(At(2025, 1, 5, 12, 0, 0), 20), "Sun 05-Jan-2025");
    // The last argument limits the length: the full 15 characters fit in 20, while 6 leaves "Sun
    // 05".
    EXPECT_EQ(FormatDayAndDate(At(2025, 1, 5, 12, 0, 0), 6), "Sun 05");
}

}  // namespace
