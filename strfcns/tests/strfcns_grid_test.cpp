// Tests of grid locators from positions, locator tests in text and the GPS sentence tests.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "strfcns/Strfcns.h"

using namespace strfcns;

namespace {

// Checks how positions become grid locators, how locators are recognised in text, and how GPS
// sentences are accepted or refused. Locator runs a whole position through GridSquareOfPosition
// into a buffer backed by guard characters, so a write past the zero fails the test; other tests
// call the single letter and digit steps directly. WithChecksum completes the sample sentences,
// which the last test passes on intact or altered. The tests share only constants, so they can run
// in any order.
std::string Locator(long double lat, long double lon, bool withSubsquare) {
    char buf[7 + 8];
    std::string guard(8, '#');
    std::copy(guard.begin(), guard.end(), buf + 7);
    GridSquareOfPosition(buf, lat, lon, withSubsquare);
    EXPECT_EQ(std::string(buf + 7, 8), guard) << "wrote beyond 6 characters and the zero";
    return buf;
}

// The sentence with its "*hh" checksum appended (XOR of everything between "$" and "*").
std::string WithChecksum(const std::string& sentence) {
    // Summing starts behind the "$" and runs to the end, so the argument must not hold a "*" yet.
    // An XOR of bytes stays within 255, so two hex digits are enough.
    unsigned sum = 0;
    for (size_t i = 1; i < sentence.size(); ++i) sum ^= static_cast<unsigned char>(sentence[i]);
    char tail[8];
    snprintf(tail, sizeof tail, "*%02X", sum);
    return sentence + tail;
}

// The comma counts matter to the sentence cases: 14 here, 12 in kRmc and 8 in kGpsData. This text
// ends in a comma, so cutting one character leaves 13; kRmc ends in ",A", so cutting two leaves
// 11.
const std::string kGga = "$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,";
const std::string kRmc = "$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W,A";
const std::string kGpsData = "$GPSDATA,32.93,-96.83,EM12,TX,DAL,12,180,0";

}  // namespace

TEST(GridSquareTest, PositionsAndCellEdges) {
    struct TCase {
        long double lat, lon;
        const char* four;
        const char* six;
    };
    // The first row traced: -96.83 + 180 = 83.17 is field E (index 4) with 3.17 left, square 1
    // with 1.17 left, and 70.2 minutes / 5 gives index 14, o. Latitude 32.93 + 90 = 122.93 gives
    // M, 2 and 55.8 minutes / 2.5, index 22, w.
    const TCase cases[] = {
        {32.93L, -96.83L, "EM12", "EM12ow"},
        {51.5L, -0.13L, "IO91", "IO91wl"},
        {-33.87L, 151.21L, "QF56", "QF56od"},
        {32.93L, -100.0L, "DM92", "DM92xw"},  // a field edge belongs to the western field, square 9
        {32.5L, -98.0L, "EM02", "EM02xl"},    // a square edge belongs to the square below, subsquare x
        {0.0L, -160.0L, "AI99", "AI99xx"},    // -160 is field A; latitude 0 the top of field I
        {0.0001L, -159.9L, "BJ00", "BJ00ba"},
        {90.0L, 180.0L, "RR99", "RR99xx"},
        {-90.0L, -180.0L, "RR99", "RR99xx"},  // outside every cell: R, with the top cell's digit and letter
    };
    for (const TCase& c : cases) {
        EXPECT_EQ(Locator(c.lat, c.lon, false), c.four) << c.lat << "," << c.lon;
        EXPECT_EQ(Locator(c.lat, c.lon, true), c.six) << c.lat << "," << c.lon;
    }
}

TEST(GridSquareTest, FieldOfPosition) {
    char field[3 + 4] = "######";
    GridFieldOfPosition(field, 32.93L, -96.83L);
    EXPECT_STREQ(field, "EM");
    // Two letters and the zero fill bytes 0 to 2, so byte 3 must keep its mark.
    EXPECT_EQ(field[3], '#');
}

TEST(GridSquareTest, ComponentsReturnTheirEdgesAndRemainders) {
    char c[2];
    // The field steps return the western or southern edge of the field in degrees, not a
    // remainder: E starts at -180 + 4 * 20 = -100.
    EXPECT_DOUBLE_EQ(LongitudeFieldLetter(c, -96.83L), -100.0);
    EXPECT_STREQ(c, "E");
    EXPECT_DOUBLE_EQ(LatitudeFieldLetter(c, 32.93L), 30.0);
    EXPECT_STREQ(c, "M");
    // The lowest longitude falls into R, and the returned edge is that of R, 160, not -180.
    EXPECT_DOUBLE_EQ(LongitudeFieldLetter(c, -180.0L), 160.0);
    EXPECT_STREQ(c, "R");
    EXPECT_DOUBLE_EQ(LatitudeFieldLetter(c, -90.0L), 80.0);
    EXPECT_STREQ(c, "R");

    // The square steps return what is left inside the square: 3.17 is one whole 2-degree square
    // plus 1.17. The subtraction is not exact in binary, hence the tolerance.
    EXPECT_NEAR(LongitudeSquareDigit(c, 3.17), 1.17, 1e-9);
    EXPECT_STREQ(c, "1");
    EXPECT_NEAR(LatitudeSquareDigit(c, 2.93), 0.93, 1e-9);
    EXPECT_STREQ(c, "2");
    // An upper edge stays in the lower square, so 20 gives digit 9 with a full 2 degrees left, and
    // below a latitude of 1 gives digit 0 with 1 left.
    EXPECT_DOUBLE_EQ(LongitudeSquareDigit(c, 20.0), 2.0);
    EXPECT_STREQ(c, "9");
    EXPECT_DOUBLE_EQ(LatitudeSquareDigit(c, 1.0), 1.0);
    EXPECT_STREQ(c, "0");

    struct TSub {
        double remainder;
        const char* lon;
        const char* lat;
    };
    // Longitude cells are 5 minutes wide and latitude cells 2.5, with the upper edge inside: 15
    // minutes is the end of the third cell, c, and of the sixth, f. The last row exceeds the one
    // degree of a latitude square and still gives x.
    const TSub subs[] = {
        {0.0, "a", "a"},      // latitude: from 0 up to 2.5 minutes inclusive is a
        {0.25, "c", "f"},     // 15 minutes
        {0.5, "f", "l"},      // 30 minutes, an upper edge of both
        {1.0, "l", "x"},      // 60 minutes
        {2.0, "x", "x"},
    };
    for (const TSub& s : subs) {
        LongitudeSubsquareLetter(c, s.remainder);
        EXPECT_STREQ(c, s.lon) << s.remainder;
        LatitudeSubsquareLetter(c, s.remainder);
        EXPECT_STREQ(c, s.lat) << s.remainder;
    }
}

TEST(GridTextTest, IsGridSquareAndContainsGridSquare) {
    const std::pair<const char*, bool> squares[] = {
        {"EM12", true}, {"em12", true}, {"eM12", true}, {"ZZ99", true},  // any letters
        {"EM1", false}, {"EM123", false}, {"12EM", false}, {"E M1", false}, {"", false}, {"EM1a", false},
    };
    for (auto [text, expected] : squares) EXPECT_EQ(IsGridSquare(text), expected) << text;

    // The locator must be a whole blank-separated word, so "EM123" and "EM12ow" do not count, but
    // it may stand anywhere in the text.
    const std::pair<const char*, bool> texts[] = {
        {"QTH EM12 TNX", true}, {"  em12", true}, {"EM123 X", false}, {"EM1", false},
        {"abc", false},         {"", false},      {"EM12ow", false},  {"W1AW FN31", true},
    };
    for (auto [text, expected] : texts) EXPECT_EQ(ContainsGridSquare(text), expected) << text;
}

TEST(SentenceTest, CompletenessAndChecksums) {
    using TTest = bool (*)(const char*);
    struct TCase {
        const char* name;
        TTest test;
        std::string text;
        bool expected;
    };
    std::string wrongSum = WithChecksum(kGga);
    // Choosing between two digits guarantees that the last one really changes, whatever the sum
    // is.
    wrongSum.back() = wrongSum.back() == '0' ? '1' : '0';
    // This time of day gives the checksum 0E, written here in lower case.
    std::string lowerSum = "$GPRMC,123510,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W,A*0e";
    // Cases with a changed comma count or tag get a freshly computed checksum, so the refusal
    // can't come from the sum. The row without fix keeps 12 commas, which leaves its status V as
    // the reason.
    const TCase cases[] = {
        {"GGA with checksum", IsGgaSentence, WithChecksum(kGga), true},
        {"GGA without checksum", IsGgaSentence, kGga, true},
        {"GGA with CR LF", IsGgaSentence, WithChecksum(kGga) + "\r\n", true},
        {"GGA after noise", IsGgaSentence, "xx" + WithChecksum(kGga), true},
        {"GGA wrong checksum", IsGgaSentence, wrongSum, false},
        {"GGA one hex digit", IsGgaSentence, kGga + "*4", false},
        {"GGA 13 commas", IsGgaSentence, WithChecksum(kGga.substr(0, kGga.size() - 1)), false},
        {"GGA 15 commas", IsGgaSentence, WithChecksum(kGga + ","), false},
        {"GGA tag missing", IsGgaSentence, WithChecksum("$GPGSA" + kGga.substr(6)), false},
        {"RMC with checksum", IsRmcSentence, WithChecksum(kRmc), true},
        {"RMC lower-case checksum", IsRmcSentence, lowerSum, true},
        {"RMC without checksum", IsRmcSentence, kRmc, true},
        {"RMC without fix", IsRmcSentence, WithChecksum("$GPRMC,123519,V,,,,,,,230394,,,N"), false},
        {"RMC 11 commas", IsRmcSentence, WithChecksum(kRmc.substr(0, kRmc.size() - 2)), false},
        {"RMC given to GGA", IsGgaSentence, WithChecksum(kRmc), false},
        {"GPSDATA 8 commas", IsGpsDataSentence, kGpsData, true},
        {"GPSDATA with checksum", IsGpsDataSentence, WithChecksum(kGpsData), true},
        {"GPSDATA 9 commas", IsGpsDataSentence, kGpsData + ",", false},
        {"GPSDATA wrong checksum", IsGpsDataSentence, kGpsData + "*00", false},
        {"empty", IsGpsDataSentence, "", false},
    };
    for (const TCase& c : cases) EXPECT_EQ(c.test(c.text.c_str()), c.expected) << c.name << ": " << c.text;
}
