// Revising and deleting a logged QSO without a window: the change texts, the frequency of a QSO moved
// to another band, the revised exchange written back; and the rate meter's counts.
#include "client/logging/Revision.h"

#include <gtest/gtest.h>

#include "client/logging/Rateunit.h"

using namespace tovra::logging;

namespace {

TEST(RevisionTest, FrequencyKeepsItsOffsetInsideTheNewBand) {
    struct TCase {
        int64_t oldKhz;
        int band;
        int64_t expected;
    } const cases[] = {
        {14025, 40, 7025},    // 25 kHz above the edge on both bands
        {7025, 20, 14025},
        {14300, 40, 7300},    // 300 kHz above 7000 would leave 40 m: its top edge
        {28900, 15, 21450},
        {29500, 15, 21000},   // more than 1 MHz above the edge of 10 m: the new band's low edge
        {3550, 160, 1850},
        {14025, 12, 24915},
    };
    for (const TCase& c : cases) EXPECT_EQ(FrequencyInBandKhz(c.oldKhz, c.band), c.expected) << c.oldKhz << " to " << c.band;
}

TEST(RevisionTest, TheRevisedExchangeIsWrittenBackIntoTheItem) {
    TLogList list;
    list.SetCaptions({"ID", "Radio", "KHz", "Mode", "RcvdCall", "RcvdRST", "RcvdQTH"});
    const TLogItem logged{"3A", {"Left", "14025", "CW", "N3QQ_KEN", "599", "KEN"}};

    TLogItem item = logged;
    ApplyRevision(item, list.Roles, 40, "PH", {{"RcvdCall", "RcvdRST", "RcvdQTH"}, {"N3QR", "579R", ""}});
    // The county-line call keeps its county, the report loses its R, an empty value keeps the logged one.
    EXPECT_EQ(item.SubItems, (std::vector<std::string>{"Left", "7025", "PH", "N3QR_KEN", "579", "KEN"}));
    EXPECT_EQ(RevisionText(item), "REV_QSO:3A Left 7025 PH N3QR_KEN 579 KEN ");
    EXPECT_EQ(DeletionText(logged), "RMV_QSO:3A Left 14025 CW N3QQ_KEN 599 KEN ");

    item = logged;
    ApplyRevision(item, list.Roles, 20, "CW", {{"RcvdCall", "RcvdRST", "RcvdQTH"}, {"N3QQ", "5999", "SUS"}});
    EXPECT_EQ(item.SubItems, (std::vector<std::string>{"Left", "14025", "CW", "N3QQ_KEN", "599", "SUS"}));

    TLogItem wide{"9A", std::vector<std::string>(60, "ABCDE")};
    EXPECT_EQ(RevisionText(wide).size(), kChangeTextLength);
}

TEST(RevisionTest, OnlyTheOwnPositionsIdsAreOwn) {
    EXPECT_TRUE(IsOwnQsoId("12A", "A"));
    EXPECT_TRUE(IsOwnQsoId("12a", "A"));
    EXPECT_FALSE(IsOwnQsoId("1Z", "A"));
    EXPECT_FALSE(IsOwnQsoId("", "A"));
}

TEST(RateMeterTest, RatesOfTheLastHour) {
    const TDateTime at1220 = EncodeDate(2026, 5, 2) + EncodeTime(12, 20, 0, 0);
    auto ago = [&](double minutes) { return TDateTime(at1220.Val - minutes / 1440.0); };
    TRateMeter meter("unused.rst");
    EXPECT_EQ(meter.Recompute(at1220).TenMinuteRate, 0);
    EXPECT_EQ(meter.ThisHourRate(), 0);
    for (double minutes : {60.0, 30.0, 9.0, 5.0}) meter.AddQsoTime(ago(minutes));
    meter.Recompute(at1220);
    // The QSO of exactly 60 minutes ago counts in no rate.
    EXPECT_EQ(meter.SixtyMinuteRate(), 3);
    EXPECT_EQ(meter.TenMinuteRate(), 12);
    EXPECT_EQ(meter.ThisHourRate(), 6);  // two in this hour, times 60 / 20
    // Half a minute into the hour nothing is projected.
    EXPECT_EQ(meter.Recompute(EncodeDate(2026, 5, 2) + EncodeTime(13, 0, 30, 0)).ThisHourRate, 0);
    // 20.5 minutes in: 2 x 60 / 20.5, the fraction cut off.
    EXPECT_EQ(meter.Recompute(TDateTime(at1220.Val + 30.0 / 86400.0)).ThisHourRate, 5);
}

// A QSO logged after the clock was set back counts by its own time, and the QSOs logged before it
// still count: the meter keeps its times in order however they arrive.
TEST(RateMeterTest, AClockSetBackKeepsEveryQsoInItsRate) {
    const TDateTime at1220 = EncodeDate(2026, 5, 2) + EncodeTime(12, 20, 0, 0);
    auto ago = [&](double minutes) { return TDateTime(at1220.Val - minutes / 1440.0); };
    TRateMeter meter("unused.rst");
    for (double minutes : {30.0, 15.0, 5.0, 70.0, 8.0}) meter.AddQsoTime(ago(minutes));
    meter.Recompute(at1220);
    EXPECT_EQ(meter.SixtyMinuteRate(), 4);
    EXPECT_EQ(meter.TenMinuteRate(), 12);  // 5 and 8 minutes ago
    EXPECT_EQ(meter.ThisHourRate(), 9);    // three since 12:00, times 60 / 20
    meter.SetTimes({ago(2), ago(90), ago(20)});
    EXPECT_EQ(meter.Recompute(at1220).SixtyMinuteCount, 2);
}

}  // namespace
