// Spot records and the spots of one band: reading both record forms, filing and refreshing, making
// room in a full band, sorting, and the display filter.
#include <gtest/gtest.h>

#include "devices/harkline/SpotBands.h"

using namespace harkline;

namespace {

const TDateTime kNow = EncodeDate(2026, 12, 16) + EncodeTime(12, 40, 0, 0);

std::string Record(const std::string& source, const std::string& call, int hz, const std::string& hhnn,
                   const std::string& spotter = "W1AW", const std::string& mode = "CW") {
    return "SPOT:" + source + "," + spotter + "," + std::to_string(hz) + "," + mode + "," + call + "," + hhnn;
}

int UsContinent(const std::string& call) { return call.rfind("W", 0) == 0 || call.rfind("K", 0) == 0 ? 1 : 3; }

}  // namespace

TEST(SpotRecords, LiveRecordsKeepTheirFieldsInPlace) {
    const TSpot s = SpotOfLiveRecord("SPOT:Remote,DL1ABC-#,14030000,CW,G4FOC,1234", kNow);
    EXPECT_EQ(s.Spotter, "DL1ABC");
    EXPECT_EQ(s.DXCall, "G4FOC");
    EXPECT_EQ(s.Mode, "CW");
    EXPECT_EQ(s.Frequency, 14030000);
    EXPECT_EQ(s.Source, skRemote);
    EXPECT_DOUBLE_EQ(s.SpotTime.Val, EncodeDate(2026, 12, 16) + EncodeTime(12, 34, 0, 0));

    const TSpot emptyMode = SpotOfLiveRecord("SPOT:local,W1AW,7000000,,CQFREQ,1234", kNow);
    EXPECT_EQ(emptyMode.Mode, "");
    EXPECT_EQ(emptyMode.DXCall, "CQFREQ");
    EXPECT_EQ(emptyMode.Source, skLocal);

    const TSpot stamped = SpotOfTimeStampedRecord("SPOT:Remote,W1AW-#,14030000,CW,G4FOC,1234Z", kNow);
    EXPECT_EQ(stamped.Spotter, "W1AW-#");
    EXPECT_EQ(stamped.SpotTime.Val, kNow.Val);

    EXPECT_EQ(SpotOfLiveRecord("Remote,W1AW,14030000,CW,G4FOC,1234", kNow).Frequency, 0);
    EXPECT_EQ(RecordFrequency("SPOT:Remote,W1AW,14030.5,CW,G4FOC,1234"), 0);
}

TEST(SpotRecords, LiveTimeIsTodayOrYesterday) {
    struct Case {
        const char* hhnn;
        double minutesAgo;
    };
    const Case cases[] = {
        {"1234", 6},
        {"1240", 0},          // the current minute: a day back is too old, so now
        {"1234Z", 6},         // the program's local spots write the zone letter
        {"1241", 0},          // a minute ahead: yesterday is more than 1430 minutes back, so now
        {"1251", 1440 - 11},  // eleven minutes ahead: yesterday
        {"0000", 12 * 60 + 40},
        {"12x4", -1},         // no time: 0
        {"2460", -1},
    };
    for (const auto& c : cases) {
        const TSpot s = SpotOfLiveRecord(Record("Remote", "G4FOC", 14030000, c.hhnn), kNow);
        if (c.minutesAgo < 0) EXPECT_EQ(s.SpotTime.Val, 0) << c.hhnn;
        else EXPECT_EQ(SpotAgeMinutes(s, kNow), c.minutesAgo) << c.hhnn;
    }
}

TEST(SpotRecords, FileFormReadsBack) {
    TSpot s = SpotOfLiveRecord("SPOT:Remote,W1AW,14030000,CW,G4FOC,1234", kNow);
    const std::string line = FileFormOf(s);
    EXPECT_EQ(line, "SPOT:Remote,W1AW,14030000,CW,G4FOC,12/16/2026 1234Z");
    EXPECT_DOUBLE_EQ(FileLineTime(line).Val, s.SpotTime.Val);
    EXPECT_EQ(LiveRecordOfFileLine(line), "SPOT:Remote,W1AW,14030000,CW,G4FOC,1234Z");
    EXPECT_EQ(FileLineTime("Spot data for band: 20").Val, 0);
    EXPECT_EQ(LiveRecordOfFileLine("Spot data for band: 20"), "");
}

TEST(SpotBand, LaterReportRefreshesTheOneSpotOfACall) {
    TSpotBand band("20", 14000, 14350);
    EXPECT_TRUE(band.File(SpotOfLiveRecord(Record("Local", "G4FOC", 14030000, "1230"), kNow), UsContinent, kNow));
    EXPECT_FALSE(band.File(SpotOfLiveRecord(Record("Remote", "g4foc", 14031000, "1230", "K1ABC"), kNow),
                           UsContinent, kNow));
    EXPECT_TRUE(band.File(SpotOfLiveRecord(Record("Remote", "G4FOC", 14032000, "1235", "DL1ABC"), kNow), UsContinent,
                          kNow));
    ASSERT_EQ(band.Count(), 1);
    const TSpot* s = band.At(0);
    EXPECT_EQ(s->Frequency, 14032000);
    EXPECT_EQ(s->Spotter, "DL1ABC");
    EXPECT_EQ(s->SpotterContinent, 3);
    EXPECT_EQ(s->Source, skLocal);
    EXPECT_EQ(s->DXContinent, 3);
    EXPECT_FALSE(band.File(SpotOfLiveRecord(Record("Remote", "K1ABC", 7030000, "1235"), kNow), UsContinent, kNow));
    EXPECT_EQ(band.RecordAt(0), "SPOT:Local,DL1ABC,14032000,CW,G4FOC,12/16/2026 1235Z");
}

TEST(SpotBand, AFullBandDropsItsOldestFeedSpotAndItsCallTogether) {
    TSpotBand band("20", 14000, 14350);
    // The operator's own spot is the oldest; the feed's spots follow, a minute apart.
    band.File(SpotOfLiveRecord(Record("Local", "CQFREQ", 14000000, "1100"), kNow), nullptr, kNow);
    for (int i = 0; i < 29; ++i) {
        char hhnn[5];
        snprintf(hhnn, sizeof hhnn, "12%02d", i);
        band.File(SpotOfLiveRecord(Record("Remote", "K" + std::to_string(i) + "AA", 14001000 + i * 1000, hhnn), kNow),
                  nullptr, kNow);
    }
    ASSERT_EQ(band.Count(), 30);
    // Room is made even for a record the band then refuses.
    EXPECT_FALSE(band.File(SpotOfLiveRecord(Record("Remote", "K1ZZ", 14400000, "1239"), kNow), nullptr, kNow));
    EXPECT_EQ(band.Count(), 29);
    EXPECT_EQ(band.Calls().IndexOf("K0AA"), -1);
    EXPECT_TRUE(band.File(SpotOfLiveRecord(Record("Remote", "K1ZZ", 14300000, "1239"), kNow), nullptr, kNow));
    EXPECT_EQ(band.Calls().Count(), band.Count());
    EXPECT_GE(band.Calls().IndexOf("CQFREQ"), 0);

    TSpotBand own("40", 7000, 7300);
    for (int i = 0; i < 31; ++i)
        own.File(SpotOfLiveRecord(Record("Local", "W" + std::to_string(i) + "AA", 7000000 + i, "1200"), kNow), nullptr,
                 kNow);
    EXPECT_EQ(own.Count(), 30);
    EXPECT_EQ(own.Calls().Count(), 30);
}

TEST(SpotBand, SortMethods) {
    TSpotBand band("20", 14000, 14350);
    band.File(SpotOfLiveRecord(Record("Remote", "AA1A", 14020000, "1230"), kNow), nullptr, kNow);
    band.File(SpotOfLiveRecord(Record("Remote", "BB1B", 14010000, "1210"), kNow), nullptr, kNow);
    band.File(SpotOfLiveRecord(Record("Remote", "CC1C", 14030000, "1220"), kNow), nullptr, kNow);
    const std::pair<int, std::string> orders[] = {
        {0, "BB1B AA1A CC1C"}, {1, "CC1C AA1A BB1B"}, {2, "AA1A CC1C BB1B"}, {3, "BB1B CC1C AA1A"}, {9, "BB1B AA1A CC1C"}};
    for (const auto& [method, expected] : orders) {
        band.SetSortMethod(method, kNow);
        EXPECT_EQ(band.At(0)->DXCall + " " + band.At(1)->DXCall + " " + band.At(2)->DXCall, expected) << method;
    }
}

TEST(SpotBand, DisplayFilter) {
    TSpotBand band("20", 14000, 14350);
    band.File(SpotOfLiveRecord(Record("Remote", "G4FOC", 14071000, "1230", "W1AW-#", "CW"), kNow), UsContinent, kNow);
    band.File(SpotOfLiveRecord(Record("Local", "K1ABC", 14250000, "1235", "W1AW", "USB"), kNow), UsContinent, kNow);
    band.File(SpotOfLiveRecord(Record("Remote", "W1OLD", 14060000, "1100", "K1ABC", "CW"), kNow), UsContinent, kNow);
    auto shown = [&] {
        std::string s;
        for (int i = 0; i < band.Count(); ++i)
            if (!band.DisplayTextAt(i, kNow).empty()) s += band.At(i)->DXCall + " ";
        return s;
    };
    EXPECT_EQ(band.DisplayTextAt(0, kNow), "");  // W1OLD: 100 minutes, older than 60
    EXPECT_EQ(band.DisplayTextAt(1, kNow), "G4FOC:14071000:CW:W1AW:10");
    EXPECT_EQ(shown(), "G4FOC K1ABC ");
    struct Case {
        int high, low;
        const char *dx, *spotter, *source, *bandName, *mode;
        const char* expected;
    };
    const Case cases[] = {
        {14070, 14000, "", "", "", "", "", ""},
        {14070, 13900, "", "", "", "", "", "G4FOC K1ABC "},  // beyond the band: the whole band
        {14350, 14000, "Europe", "", "", "", "", "G4FOC "},
        {14350, 14000, "N. America", "", "", "", "", "K1ABC "},
        {14350, 14000, "", "N. America", "", "", "", "G4FOC K1ABC "},
        {14350, 14000, "", "", "Local", "", "", "K1ABC "},
        {14350, 14000, "", "", "Cluster", "", "", "G4FOC "},
        {14350, 14000, "", "", "", "40", "", ""},
        {14350, 14000, "", "", "", "20", "ssb", "K1ABC "},
        {14350, 14000, "", "", "", "", "CW", "G4FOC "},
    };
    for (const auto& c : cases) {
        band.SetFilter(60, c.high, c.low, c.dx, c.spotter, c.source, c.bandName, c.mode);
        EXPECT_EQ(shown(), c.expected) << c.high << " " << c.low << " " << c.dx << c.spotter << c.source << c.mode;
    }
    band.SetFilter(1440, 14350, 14000, "", "", "", "", "");
    EXPECT_EQ(shown(), "W1OLD G4FOC K1ABC ");
}
