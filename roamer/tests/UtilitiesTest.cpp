// The path tools' small routines: bearings, step counts, NMEA coordinate texts, checksums, months.
#include <gtest/gtest.h>

#include "roamer/paths/Utilities.h"

using namespace roamer;

TEST(RoamerUtilities, BearingsByQuadrant) {
    struct Case {
        long double lat1, lon1, lat2, lon2;
        const char* text;
    };
    const Case cases[] = {
        {32, -97, 32, -97, "0.0"},       // the same point
        {32, -97, 33, -97, "0.0"},       // due north
        {33, -97, 32, -97, "180.0"},     // due south
        {0, 10, 0, 9, "270.0"},          // due west on the equator (y < 0, x = 0)
        {0, 10, 0, 11, "90.0"},          // due east on the equator
        {32, -97, 33, -96, "39.9"},      // north-east
        {32, -97, 31, -98, "220.7"},     // south-west
        {32, -97, 33, -98, "320.1"},     // north-west
    };
    for (const Case& c : cases)
        EXPECT_EQ(BearingText(c.lat2, c.lon2, c.lat1, c.lon1), c.text) << c.lat1 << "," << c.lon1 << " -> " << c.lat2
                                                                       << "," << c.lon2;
    EXPECT_NEAR(static_cast<double>(InitialBearing(0, 10, 0, 9)), 270.0, 1e-9);
}

TEST(RoamerUtilities, GreatCircleUsesThePathRadius) {
    EXPECT_NEAR(static_cast<double>(GreatCircleMiles(32, -97, 32.01449, -97)), 1.0014, 0.0002);
}

TEST(RoamerUtilities, SegmentStepCounts) {
    const std::pair<float, int> cases[] = {{0.0f, 20},  {-1.0f, 20}, {0.3f, 0},  {0.5f, 0},  {0.6f, 2},
                                           {1.0f, 2},   {1.2f, 3},   {1.5f, 3},  {9.2f, 19}, {9.5f, 19},
                                           {9.6f, 20},  {20.0f, 20}};
    for (auto [length, steps] : cases) EXPECT_EQ(SegmentStepCount(length), steps) << length;
}

TEST(RoamerUtilities, NmeaCoordinateTextsByHemisphere) {
    const std::pair<float, const char*> latitudes[] = {
        {32.5f, "3230.0000,N"}, {-5.25f, "0515.0000,S"}, {-5.5f, "0530.0000,S"}, {0.0f, "0000.0000,N"},
        {32.75390625f, "3245.2344,N"},
        {5.9999995f, "0600.0000,N"},  // minutes that round to 60 carry into the degrees
    };
    for (auto [value, text] : latitudes) EXPECT_EQ(NmeaLatitudeText(value), text) << value;
    const std::pair<float, const char*> longitudes[] = {
        {-97.5f, "09730.0000,W"}, {5.5f, "00530.0000,E"}, {-123.25f, "12315.0000,W"}, {-97.25f, "09715.0000,W"},
        {-1.9999999f, "00200.0000,W"}, {-9.999999f, "00959.9999,W"},
    };
    for (auto [value, text] : longitudes) EXPECT_EQ(NmeaLongitudeText(value), text) << value;
}

TEST(RoamerUtilities, ChecksumsAndHexDigits) {
    EXPECT_EQ(NmeaChecksum("$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47"), "47");
    EXPECT_EQ(NmeaChecksum("$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,"), "47");  // no "*"
    EXPECT_EQ(NmeaChecksum(""), "00");
    EXPECT_EQ(HexDigitText(0), "0");
    EXPECT_EQ(HexDigitText(15), "F");
    EXPECT_EQ(HexDigitText(16), "");
    EXPECT_EQ(ByteToHexText(0x5A), "5A");
}

TEST(RoamerUtilities, MonthNames) {
    const std::pair<const char*, int> cases[] = {{"Jan", 1}, {"feb", 2}, {"Jun", 6}, {"Sep", 9},
                                                 {"DEC", 12}, {"Foo", 1}, {"", 1}};
    for (auto [text, month] : cases) EXPECT_EQ(MonthNumber(text), month) << text;
    EXPECT_EQ(ReplaceCharByBlank("a\tb\tc", '\t'), "a b c");
}
