// Distances and bearings, segment steps, grid squares both ways, GPS field texts and GPX points.
#include <gtest/gtest.h>

#include <cmath>

#include "contestframework/Geodesy.h"
#include "platform/core/DateTime.h"
#include "contestframework/GpxReader.h"
#include "FwTestSupport.h"

using namespace cfw;

namespace {

// The expected miles are rebuilt from the radius 3959.871, so a changed radius constant fails
// here. The results are long double and are narrowed because EXPECT_NEAR compares doubles.
TEST(Geodesy, DegreesAndDistances) {
    EXPECT_NEAR(static_cast<double>(DegToRad(180.0L)), M_PI, 1e-15);
    EXPECT_NEAR(static_cast<double>(DegToRad(-90.0L)), -M_PI / 2, 1e-15);
    // Equal points must give exactly zero, so a rounding remainder or a NaN fails.
    EXPECT_EQ(GreatCircleMiles(32.5, -96.5, 32.5, -96.5), 0.0L);
    const long double oneDegree = GreatCircleMiles(32.0, -96.0, 33.0, -96.0);
    EXPECT_NEAR(static_cast<double>(oneDegree), 3959.871 * M_PI / 180.0, 1e-9);
    EXPECT_NEAR(static_cast<double>(oneDegree), 69.11, 0.01);
    // The haversine variant takes its radius as an argument. One degree of 69.045 miles means a
    // radius of about 3956 miles, so the two functions differ by roughly 0.07 miles here by design
    // of their radii.
    EXPECT_NEAR(static_cast<double>(HaversineMiles(32.0, -96.0, 33.0, -96.0, kRoundEarthRadiusMiles)), 69.045, 0.001);
    // Half way round the equator, and symmetric.
    EXPECT_NEAR(static_cast<double>(GreatCircleMiles(0, 0, 0, 180)), 3959.871 * M_PI, 1e-6);
    EXPECT_NEAR(static_cast<double>(GreatCircleMiles(32.7767, -96.797, 40.7128, -74.006)),
                static_cast<double>(GreatCircleMiles(40.7128, -74.006, 32.7767, -96.797)), 1e-9);
    EXPECT_NEAR(static_cast<double>(GreatCircleMiles(32.7767, -96.797, 40.7128, -74.006)), 1373.0, 5.0);
}

// Results are not normalised to one range: a course with a westward part comes out between -180
// and 0, yet exactly due west on the equator gives 270. Callers that compare bearings have to
// reduce them modulo 360 first.
TEST(Geodesy, BearingsCardinalAndQuadrants) {
    const struct { double lat2, lon2, bearing; } cardinal[] = {
        {33.0, -96.0, 0.0},     // north
        {32.0, -95.0, 90.0},    // east, approximately on a parallel
        {31.0, -96.0, 180.0},   // south
        {32.0, -97.0, -90.0},   // west of the meridian comes out negative
    };
    // The tolerance is needed because a great circle does not follow a parallel. Towards a point
    // one degree east at latitude 32 it starts at about 90 - 0.5 * sin(32°) = 89.74, which is 0.26
    // off the nominal 90.
    for (const auto& c : cardinal) EXPECT_NEAR(InitialBearing(32.0, -96.0, c.lat2, c.lon2), c.bearing, 0.3) << c.bearing;
    // On the equator the components are exact: due east 90, due west the x = 0 branch, 270.
    EXPECT_DOUBLE_EQ(InitialBearing(0, 0, 0, 1), 90.0);
    EXPECT_DOUBLE_EQ(InitialBearing(0, 0, 0, -1), 270.0);
    EXPECT_DOUBLE_EQ(InitialBearing(0, 0, 1, 0), 0.0);
    EXPECT_DOUBLE_EQ(InitialBearing(0, 0, -1, 0), 180.0);
    // Two equal points have no direction; the rule is that they give 0.
    EXPECT_DOUBLE_EQ(InitialBearing(10, 20, 10, 20), 0.0);
    const double northWest = InitialBearing(32.0, -96.0, 33.0, -97.0);
    EXPECT_GT(northWest, -90.0);
    EXPECT_LT(northWest, 0.0);
    const double southWest = InitialBearing(32.0, -96.0, 31.0, -97.0);
    EXPECT_GT(southWest, -180.0);
    EXPECT_LT(southWest, -90.0);
    const double southEast = InitialBearing(32.0, -96.0, 31.0, -95.0);
    EXPECT_GT(southEast, 90.0);
    EXPECT_LT(southEast, 180.0);
    // Due west and -90 are the same course modulo 360.
    EXPECT_NEAR(std::fmod(InitialBearing(0, 0, 0, -1) + 360.0, 360.0), std::fmod(-90.0 + 360.0, 360.0), 1e-9);
}

// The count is the length divided by 0.05, rounded up and capped at 20: 0.11 / 0.05 = 2.2 gives 3.
// Two ends break that pattern: a length up to 0.05 gives 0 steps, and a zero or negative length
// gives the full 20. The boundary rows also guard the float arithmetic, since 0.15f is slightly
// above the double 0.15 and a comparison in double could tip it to 4.
TEST(Geodesy, SegmentSteps) {
    const struct { float length; int steps; } cases[] = {
        {0.0f, 20}, {-1.0f, 20}, {0.03f, 0}, {0.05f, 0}, {0.06f, 2}, {0.1f, 2}, {0.11f, 3}, {0.15f, 3},
        {0.2f, 4}, {0.5f, 10}, {0.9f, 18}, {0.95f, 19}, {0.96f, 20}, {1.2f, 20}, {100.0f, 20},
    };
    for (const auto& c : cases) EXPECT_EQ(SegmentStepCount(c.length), c.steps) << c.length;
}

// A position on an edge belongs to the square west or south of it: -96.0 is still EM12, while
// -98.0 is already EM02. At the far south-west corner the same rule wraps round, so -90, -180
// becomes RR99.
TEST(Geodesy, GridSquares) {
    const struct { double lat, lon; const char* square; } cases[] = {
        {32.5, -96.5, "EM12"}, {32.5, -96.0, "EM12"}, {32.5, -97.0, "EM12"}, {32.5, -98.0, "EM02"},
        {41.7, -72.7, "FN31"}, {51.5, -0.1, "IO91"},   {-33.9, 151.2, "QF56"}, {0.5, 0.5, "JJ00"},
        {-89.5, -179.5, "AA00"}, {89.5, 179.5, "RR99"}, {40.0, -160.0, "AM99"}, {30.0, -100.0, "DL99"},
        {-90.0, -180.0, "RR99"},
    };
    for (const auto& c : cases) EXPECT_EQ(GridSquareOfLatLon(c.lat, c.lon), c.square) << c.lat << "," << c.lon;

    char letter = 0, digit = 0;
    // The field functions return the edge of the field and put its letter in the first argument.
    // -160 lies on an edge and so falls in the field that starts at -180; -180 itself wraps to the
    // last field, starting at 160.
    EXPECT_DOUBLE_EQ(GridLongitudeField(letter, -160.0), -180.0);
    EXPECT_EQ(letter, 'A');
    EXPECT_DOUBLE_EQ(GridLongitudeField(letter, -180.0), 160.0);
    EXPECT_EQ(letter, 'R');
    EXPECT_DOUBLE_EQ(GridLatitudeField(letter, 32.5), 30.0);
    EXPECT_EQ(letter, 'M');
    // The square functions return what is left inside the square, not an edge: -96.5 is 3.5
    // degrees into the field starting at -100, which is digit 1 (two degrees each) with 1.5 left.
    EXPECT_DOUBLE_EQ(GridLongitudeSquare(digit, -96.5), 1.5);
    EXPECT_EQ(digit, '1');
    EXPECT_DOUBLE_EQ(GridLatitudeSquare(digit, 32.5), 0.5);
    EXPECT_EQ(digit, '2');
    EXPECT_EQ(GridFieldPair(32.5, -96.5), "EM");

    // The way back adds up letter and digit: for EM12 the west edge is -180 + 4 * 20 + 1 * 2 = -98
    // and the south edge is -90 + 12 * 10 + 2 = 32.
    const struct { const char* square; double west, south; } edges[] = {
        {"EM12", -98.0, 32.0}, {"AA00", -180.0, -90.0}, {"RR99", 178.0, 89.0}, {"FN31", -74.0, 41.0}, {"JJ00", 0.0, 0.0},
    };
    for (const auto& e : edges) {
        EXPECT_DOUBLE_EQ(GridWestEdge(e.square), e.west) << e.square;
        EXPECT_DOUBLE_EQ(GridSouthEdge(e.square), e.south) << e.square;
    }
    // Every square text made from a position leads back to a square that holds it.
    for (double lat = -85.3; lat < 89; lat += 7.1) {
        for (double lon = -177.7; lon < 179; lon += 11.3) {
            const std::string sq = GridSquareOfLatLon(lat, lon);
            // Both ends are inclusive, because a position on an edge may touch either side of its
            // square.
            EXPECT_GE(lon, GridWestEdge(sq)) << sq;
            EXPECT_LE(lon, GridWestEdge(sq) + 2) << sq;
            EXPECT_GE(lat, GridSouthEdge(sq)) << sq;
            EXPECT_LE(lat, GridSouthEdge(sq) + 1) << sq;
        }
    }
}

TEST(Geodesy, SquareOutlineIsAClosedRing) {
    TStringList outline;
    // The old entry has to vanish: the outline replaces the list's content, whereas ReadGpxPoints
    // appends to it.
    outline.Add("old");
    GridSquareOutline(outline, "EM12");
    ASSERT_EQ(outline.Count(), 5);
    // Each corner is longitude first, then latitude, with eight decimals. The ring runs
    // south-west, north-west, north-east, south-east and back to its start.
    EXPECT_EQ(outline[0], "-98.00000000,32.00000000");
    EXPECT_EQ(outline[1], "-98.00000000,33.00000000");
    EXPECT_EQ(outline[2], "-96.00000000,33.00000000");
    EXPECT_EQ(outline[3], "-96.00000000,32.00000000");
    EXPECT_EQ(outline[4], outline[0]);

    // The name is cut to four characters and the label to 24.
    TGridSquare square("EM12XX", -98.0f, 33.0f);
    EXPECT_EQ(square.Name(), "EM12");
    EXPECT_EQ(square.Label(), "");
    square.SetLabel(std::string(30, 'L'));
    EXPECT_EQ(square.Label().size(), 24u);
}

// The last two digits before the point begin the minutes, and what precedes them is degrees:
// 3245.000 is 32 + 45 / 60 = 32.75. S and W negate the value. An empty text gives 0, which cannot
// be told from a real position on the equator or prime meridian.
TEST(Geodesy, GpsFieldTexts) {
    const struct { const char* text; double lat; } lats[] = {
        {"3245.000N", 32.75}, {"3245.000S", -32.75}, {"0030.600N", 0.51}, {"", 0.0},
    };
    for (const auto& l : lats) EXPECT_NEAR(NmeaLatitude(l.text), l.lat, 1e-9) << l.text;
    const struct { const char* text; double lon; } lons[] = {
        {"09630.000W", -96.5}, {"00130.000E", 1.5}, {"17959.940W", -179.999}, {"", 0.0},
    };
    for (const auto& l : lons) EXPECT_NEAR(NmeaLongitude(l.text), l.lon, 1e-9) << l.text;

    // The clock is pinned so that the day of the run cannot influence how two-digit years are
    // expanded.
    SetTestClock([] { return EncodeDate(2026, 5, 1); }, 0);
    // The text is day, month, year; the number limits the length of the ISO result, so 4 keeps
    // just the year.
    EXPECT_EQ(NmeaDateToIso("280924", 10), "2024-09-28");
    EXPECT_EQ(NmeaDateToIso("010125", 4), "2025");
    ResetClock();
    EXPECT_EQ(NmeaTimeToHhmm("140312.00"), "1403");
    EXPECT_EQ(NmeaTimeToHhmm("14"), "14");
}

TEST(GpxReader, PointsOfEachKindWhateverTheAttributeOrder) {
    const std::string path = cfwtest::DataFile("gpx/mixed.gpx");
    TStringList waypoints;
    // The return value is the number of points added, and each entry reads name, latitude,
    // longitude, whatever the order in the file.
    EXPECT_EQ(ReadGpxPoints(path, waypoints, gpxWaypoints), 4);
    ASSERT_EQ(waypoints.Count(), 4);
    EXPECT_EQ(waypoints[0], "Dallas 32.7767 -96.7970");
    EXPECT_EQ(waypoints[1], "Fort Worth 32.7555 -97.3308");  // lon before lat
    EXPECT_EQ(waypoints[2], "Waco 31.5493 -97.1467");         // another attribute holding "l" first
    // Long values are kept to 12 and 13 characters, the name to 50.
    EXPECT_EQ(waypoints[3], "Lubbock Long Name Lubbock Long Name Lubbock Long N 33.123456789 -101.12345678");

    TStringList routePoints;
    EXPECT_EQ(ReadGpxPoints(path, routePoints, gpxRoutePoints), 2);
    ASSERT_EQ(routePoints.Count(), 2);
    EXPECT_EQ(routePoints[0], "San Antonio 29.4241 -98.4936");  // the route's own name is not taken
    EXPECT_EQ(routePoints[1], "Houston & Co 29.7604 -95.3698");

    TStringList both;
    both.Add("kept");
    // Four waypoints and two route points are appended behind the entry already there, so the
    // function returns 6 while the list holds 7.
    EXPECT_EQ(ReadGpxPoints(path, both, gpxBothKinds), 6);
    EXPECT_EQ(both.Count(), 7);
    EXPECT_EQ(both[0], "kept");
}

TEST(GpxReader, LastPointAndBrokenFiles) {
    TStringList list;
    EXPECT_EQ(ReadGpxPoints(cfwtest::DataFile("gpx/ends-after-point.gpx"), list, gpxBothKinds), 1);
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list[0], "Last 1.5 2.5");

    // Points completed before the break in the file are kept and counted, so a positive result
    // does not prove that the whole file was read.
    TStringList truncated;
    EXPECT_EQ(ReadGpxPoints(cfwtest::DataFile("gpx/truncated.gpx"), truncated, gpxBothKinds), 1);
    ASSERT_EQ(truncated.Count(), 1);
    EXPECT_EQ(truncated[0], "Good 1.5 2.5");

    // The capture must exist before the call, or a message shown for the missing file would go
    // unnoticed.
    cfwtest::MessageCapture messages;
    TStringList untouched;
    untouched.Add("x");
    EXPECT_EQ(ReadGpxPoints(cfwtest::DataFile("gpx/missing.gpx"), untouched, gpxBothKinds), 0);
    EXPECT_EQ(untouched.Count(), 1);
    EXPECT_TRUE(messages.texts.empty()) << "a developer's text is no box for the operator";
}

}  // namespace
