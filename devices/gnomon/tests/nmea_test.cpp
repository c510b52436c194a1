// The NMEA decoder on receiver recordings and on single sentences: what becomes the fix, what is
// refused (bad checksums, no fix, cut-off lines), and when the fix counts as valid and ready.
#include <gtest/gtest.h>

#include "devices/gnomon/Nmea.h"
#include "devices/gnomon/tests/NmeaTestSupport.h"

using namespace gnomon;

namespace {

// Pieces of an odd size, so that sentences break anywhere between two hand-overs.
void FeedInPieces(TNmeaDecoder& d, const std::string& text, size_t piece) {
    // substr shortens the last piece to what is left, so the text length need not be a multiple of
    // piece. A piece of 0 would never advance.
    for (size_t at = 0; at < text.size(); at += piece) d.Feed(std::string_view(text).substr(at, piece));
}

// Bodies only: Sentence() adds the "$", the checksum and the line end. This one has 15 fields with
// the address, the last two empty.
const std::string kGga = "GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,";
const std::string kRmc = "GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W";

// Four rounds, because each kind becomes valid at its fourth sentence. After them the counts no
// longer stand in the way, and readiness depends on what the sentences say.
void FeedFour(TNmeaDecoder& d, const std::string& gga, const std::string& rmc) {
    for (int i = 0; i < 4; ++i) d.Feed(Sentence(gga) + Sentence(rmc));
}

}  // namespace

TEST(NmeaDecoder, CombinedTalkerRecordingBecomesAFixAfterMidnight) {
    const std::string recording = ReadRecording("combined_talker.nmea");
    // ReadRecording returns an empty string when the file cannot be opened; stopping here keeps
    // that from looking like a decoding error.
    ASSERT_FALSE(recording.empty());
    TNmeaDecoder d;
    std::vector<std::string> lines;
    // The line is copied because the view is only good for the duration of the call.
    d.OnSentenceLine = [&](std::string_view line, TSentenceKind) { lines.emplace_back(line); };
    FeedInPieces(d, recording, 7);

    EXPECT_EQ(d.GGACount(), 9);
    // The first RMC line, with status V and empty values, is among these nine: status V keeps a
    // sentence from giving values, not from being counted.
    EXPECT_EQ(d.RMCCount(), 9);
    EXPECT_TRUE(d.GGAValid());
    EXPECT_TRUE(d.RMCValid());
    EXPECT_TRUE(d.IsReady());
    const TFixTexts& f = d.Fix();
    EXPECT_EQ(f.Time, "000005.00");
    EXPECT_EQ(f.Latitude, "3907.45612");
    EXPECT_EQ(f.NorthSouth, "N");
    EXPECT_EQ(f.Longitude, "07532.10087");
    EXPECT_EQ(f.EastWest, "W");
    EXPECT_EQ(f.Satellites, "09");
    EXPECT_EQ(f.Speed, "22.000");
    EXPECT_EQ(f.Course, "187.25");
    EXPECT_EQ(f.Date, "171226");
    // Only whole GGA and RMC lines are handed on, each with its line end.
    ASSERT_EQ(lines.size(), 18u);
    EXPECT_EQ(lines.front(), "$GNRMC,235957.00,V,,,,,,,161226,,,N*6C\r\n");
    EXPECT_EQ(d.LastGGALine(), "$GNGGA,000005.00,3907.45612,N,07532.10087,W,1,09,0.92,14.6,M,-33.6,M,,*4B\r\n");
}

TEST(NmeaDecoder, CutOffAndCorruptSentencesAreNotUsed) {
    TNmeaDecoder d;
    FeedInPieces(d, ReadRecording("gp_talker.nmea"), 13);
    // Five good GGA sentences; the cut-off one and the one with a wrong checksum count for nothing.
    EXPECT_EQ(d.GGACount(), 5);
    EXPECT_EQ(d.RMCCount(), 5);
    EXPECT_EQ(d.Fix().Latitude, "4807.0380");
    // The three decimals stay as the receiver wrote them; the fix texts are not brought to a
    // common format.
    EXPECT_EQ(d.Fix().Time, "123519.000");
    EXPECT_TRUE(d.IsReady());
}

TEST(NmeaDecoder, FixValidAtTheFourthSentenceOfEachKind) {
    TNmeaDecoder d;
    for (int i = 1; i <= 4; ++i) {
        d.Feed(Sentence(kGga));
        // The two kinds are counted apart: in round 4 the GGA part is already valid here while
        // only three RMC sentences have been read.
        EXPECT_EQ(d.GGAValid(), i == 4) << i;
        d.Feed(Sentence(kRmc));
        EXPECT_EQ(d.RMCValid(), i == 4) << i;
    }
    EXPECT_EQ(d.Fix().Satellites, "08");
    EXPECT_EQ(d.Fix().Latitude, "4807.038");
    EXPECT_EQ(d.Fix().Longitude, "01131.000");
    EXPECT_EQ(d.Fix().EastWest, "E");
    EXPECT_EQ(d.Fix().Speed, "022.4");
    EXPECT_EQ(d.Fix().Course, "084.4");
    EXPECT_EQ(d.Fix().Date, "230394");
    EXPECT_TRUE(d.IsReady());
}

TEST(NmeaDecoder, ReadinessOfSingleFixes) {
    struct Case {
        const char* name;
        std::string gga;
        std::string rmc;
        bool ready;
    };
    // A time of midnight or a latitude of zero is a real value, so readiness cannot be judged by
    // comparing texts with the zero defaults. An empty satellite count is no obstacle, but a count
    // that is sent must be at least 3, so "02" fails.
    const Case cases[] = {
        {"fix at midnight", "GPGGA,000000.00,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,", kRmc, true},
        {"no satellite count", "GPGGA,123519,4807.038,N,01131.000,E,1,,0.9,545.4,M,46.9,M,,", kRmc, true},
        {"two satellites written 02", "GPGGA,123519,4807.038,N,01131.000,E,1,02,0.9,545.4,M,46.9,M,,", kRmc, false},
        {"fix quality 0", "GPGGA,123519,4807.038,N,01131.000,E,0,08,0.9,545.4,M,46.9,M,,", kRmc, false},
        {"no time", "GPGGA,,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,", kRmc, false},
        {"on the equator", "GNGGA,123519,0000.000,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,", kRmc, true},
        {"empty magnetic variation", kGga, "GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,,,A", true},
    };
    for (const auto& c : cases) {
        // A fresh decoder for each case, since counts and flags would otherwise carry over from
        // the one before.
        TNmeaDecoder d;
        FeedFour(d, c.gga, c.rmc);
        EXPECT_EQ(d.IsReady(), c.ready) << c.name;
        // Cases that end up not ready still count four sentences, which shows that they were read
        // and that their content, not a dropped line, decided the result.
        EXPECT_EQ(d.GGACount(), 4) << c.name;
        EXPECT_EQ(d.RMCCount(), 4) << c.name;
    }
}

TEST(NmeaDecoder, NoFixGivesNoPositionAndStatusVNoSpeed) {
    TNmeaDecoder d;
    FeedFour(d, kGga, kRmc);
    // Quality 0: the time moves on to 123520, but the position 4900.000 is not taken and the old
    // latitude stays.
    d.Feed(Sentence("GPGGA,123520,4900.000,N,01200.000,E,0,03,0.9,545.4,M,46.9,M,,"));
    d.Feed(Sentence("GPRMC,123520,V,4900.000,N,01200.000,E,055.0,120.0,240394,,"));
    EXPECT_EQ(d.Fix().Latitude, "4807.038");
    EXPECT_EQ(d.Fix().Time, "123520");
    EXPECT_EQ(d.Fix().Speed, "022.4");
    EXPECT_EQ(d.Fix().Course, "084.4");
    // The old position texts still stand, so a caller must ask this flag, not the texts, whether
    // the position is current.
    EXPECT_FALSE(d.HasPosition());
    EXPECT_FALSE(d.IsReady());
}

TEST(NmeaDecoder, ShortOverlongAndForeignInputNeverSwallowsTheNextSentence) {
    TNmeaDecoder d;
    const std::string next = Sentence(kGga);
    // One decoder takes all of these in turn, so whatever state an input leaves behind meets the
    // good sentence after it. Some have no line feed, and there only the "$" of the next sentence
    // ends them. The last one passes its length of 5 because it begins with a zero byte, which
    // would otherwise end the literal.
    const std::string inputs[] = {
        "$GPGGA,,,,\r\n",                        // too few fields for a GGA
        "$GPGGA,123519,4807",                    // cut off: the next "$" starts afresh
        std::string(300, 'x'),                   // another protocol, no line end
        "$GPGGA" + std::string(250, ','),        // longer than any sentence
        "$GPGSV,3,1,11,05,45,310,31*00\r\n",     // other sentence (and a wrong checksum)
        std::string("\x00\xff$$\n", 5),
    };
    int expected = 0;
    for (const auto& in : inputs) {
        d.Feed(in);
        d.Feed(next);
        ++expected;
        // Exactly one more per round: the odd input adds nothing and the good sentence is not
        // lost.
        EXPECT_EQ(d.GGACount(), expected) << in.substr(0, 20);
        EXPECT_EQ(d.Fix().Time, "123519");
    }
}

// A line past the bound is dropped whole and reported once, however long it grows.
TEST(NmeaDecoder, AnOverlongLineIsDroppedAndReported) {
    TNmeaDecoder d;
    int reported = 0;
    d.OnOverlongLine = [&] { ++reported; };
    const std::string valid = Sentence(kGga);
    // The line end is cut off and a million zeros follow the checksum, so the line begins like a
    // good sentence but runs far past kMaxLineLength before its line feed.
    d.Feed(valid.substr(0, valid.size() - 2) + std::string(1000000, '0') + "\r\n");
    EXPECT_EQ(reported, 1);
    EXPECT_EQ(d.GGACount(), 0);
    // The overlong state must end with its own line, or this good sentence would be dropped too.
    d.Feed(valid);
    EXPECT_EQ(d.GGACount(), 1);
    EXPECT_EQ(reported, 1);
}

TEST(NmeaDecoder, ChecksumsAndTalkers) {
    std::vector<std::string> fields;
    EXPECT_EQ(SplitSentence(Sentence(kGga), fields), TSentenceKind::GGA);
    // Fourteen commas give 15 fields, the empty last one included. The vector is reused by the
    // calls below, so it is checked before the next one.
    EXPECT_EQ(fields.size(), 15u);
    EXPECT_EQ(fields[14], "");
    EXPECT_EQ(SplitSentence("$GPRMC,1,A,2,N,3,E,4,5,6,,\r\n", fields), TSentenceKind::RMC);  // no checksum
    EXPECT_EQ(SplitSentence(Sentence("GNRMC,1,A,2,N,3,E,4,5,6,,"), fields), TSentenceKind::RMC);
    EXPECT_EQ(SplitSentence("$GPGGA,1,2*4", fields), TSentenceKind::None);
    EXPECT_EQ(SplitSentence("$GPGGA,1,2*ZZ", fields), TSentenceKind::None);
    EXPECT_EQ(SplitSentence(Sentence("GLGGA,1,2"), fields), TSentenceKind::None);
    EXPECT_EQ(SplitSentence(Sentence("GPGGAX,1"), fields), TSentenceKind::None);
}
