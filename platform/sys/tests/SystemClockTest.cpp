// Setting the clock: the hook sees the exact value, and impossible times are refused rather than
// reported as set. (The real clock is never changed by these tests.)
#include <gtest/gtest.h>

#include "platform/sys/SystemClock.h"

namespace {

TEST(SystemClockTest, TheHookGetsTheValueAndGivesTheAnswer) {
    for (bool answer : {true, false}) {
        TDateTime seen;
        SetSystemClockHookForTests([&](TDateTime t) {
            seen = t;
            return answer;
        });
        const TDateTime gps = EncodeDate(2026, 3, 14) + EncodeTime(18, 30, 5, 0);
        EXPECT_EQ(SetSystemClockUtc(gps), answer);
        EXPECT_DOUBLE_EQ(seen.Val, gps.Val);
    }
    SetSystemClockHookForTests(nullptr);
}

TEST(SystemClockTest, ImpossibleTimesAreRefused) {
    SetSystemClockHookForTests(nullptr);
    for (TDateTime t : {EncodeDate(1969, 12, 31), TDateTime(-5.0), TDateTime(3000000.0)})
        EXPECT_FALSE(SetSystemClockUtc(t)) << t.Val;
}

}  // namespace
