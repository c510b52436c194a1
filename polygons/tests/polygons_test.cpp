// The shared outline core: both projections, the winding number and its rules, rings and their box,
// the polygon file reader, bounding balls, distance records and state ranges.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "polygons/Polygons.h"
#include "polygons/StateRange.h"

using namespace polygons;

namespace {

// A plane on which longitude is x and latitude is y, so the edge rules can be tested exactly.
void FlatProjection(long double lat, long double lon, long double, long double, long double& x, long double& y)
{
    // The reference point plays no part, and there is no zero tolerance as in the real
    // projections, so a tested position keeps its exact coordinates even on an axis.
    x = lon;
    y = lat;
}

// The pairs are x first, so longitude before latitude, the reverse of the order Wn takes. A pair
// {0, 0} becomes a separator rather than a corner.
std::vector<TVertex> Ring(std::initializer_list<std::pair<long double, long double>> points)
{
    std::vector<TVertex> ring;
    for (const auto& [x, y] : points) {
        TVertex v;
        v.SetValues(x, y, 0, 0);
        ring.push_back(v);
    }
    return ring;
}

// The first vertex is repeated at the end because the walk adds no closing edge itself.
const std::vector<TVertex> kCounterClockwise = Ring({{1, 1}, {3, 1}, {3, 3}, {1, 3}, {1, 1}});
const std::vector<TVertex> kClockwise = Ring({{1, 1}, {1, 3}, {3, 3}, {3, 1}, {1, 1}});

int Wn(const std::vector<TVertex>& ring, long double lat, long double lon)
{
    return WindingNumber(ring, lat, lon, FlatProjection);
}

struct TTempDir {
    // rand is not seeded here, so the process id keeps test programs running side by side apart,
    // while the random number separates the directories made within one run.
    std::filesystem::path path = std::filesystem::temp_directory_path() /
                                 ("polygons_test_" + std::to_string(::getpid()) + "_" + std::to_string(rand()));
    TTempDir() { std::filesystem::create_directories(path); }
    ~TTempDir() { std::filesystem::remove_all(path); }
    std::string Write(const std::string& name, const std::string& text) const
    {
        // Binary mode lets CR LF and LF reach the reader just as the test spells them. The
        // temporary stream closes at the end of the statement, so the file is complete before its
        // path is returned.
        std::ofstream(path / name, std::ios::binary) << text;
        return (path / name).string();
    }
};

}  // namespace

TEST(Projection, ModuleAndMainProgramFormulas)
{
    long double x = 0, y = 0;
    ProjectLatLon(30.1L, -96.9L, 30.0L, -97.0L, x, y);
    EXPECT_NEAR(static_cast<double>(x), 5.96425, 5e-5);
    // Converted twice, the angle is almost zero: 3963.19 * (1 - 0.00669438) is about 3936.66
    // miles, and a tenth of a degree of that is 6.87077. With the radius taken at a true 30
    // degrees the result would be near 6.888, far outside the tolerance.
    EXPECT_NEAR(static_cast<double>(y), 6.87077, 5e-5);  // radii at the doubly converted angle
    ProjectToLocalPlane(30.1L, -96.9L, 30.0L, -97.0L, x, y);
    EXPECT_NEAR(static_cast<double>(x), 5.98434, 5e-5);  // no scale ratio, no series term
    EXPECT_NEAR(static_cast<double>(y), 6.87077, 5e-5);
    // Both projections must send a point to the origin when just one coordinate is near zero:
    // first a latitude inside the tolerance, then a longitude exactly on it.
    for (auto project : {ProjectLatLon, ProjectToLocalPlane}) {
        project(0.000005L, -97.0L, 30.0L, -97.5L, x, y);
        EXPECT_EQ(x, 0);
        EXPECT_EQ(y, 0);
        project(30.0L, -0.00001L, 30.0L, -97.5L, x, y);
        EXPECT_EQ(x, 0);
        EXPECT_EQ(y, 0);
    }
    // The longitudes are equal, so this is one degree along a meridian: 3959.871 * 0.0174533 is
    // about 69.11.
    EXPECT_NEAR(static_cast<double>(PolyGreatCircleMiles(31, -97, 30, -97)), 69.11, 0.005);
    EXPECT_EQ(PlaneFileProjection, &ProjectLatLon) << "plane files hold the module's projection";

    // An outline's points reprojected from their kept terms land where the projection puts them.
    std::mt19937 random(7);
    std::uniform_real_distribution<double> lat(-70, 70), lon(-179, 179), step(-1.5, 1.5);
    for (int i = 0; i < 2000; ++i) {
        const long double la = lat(random), lo = lon(random), refLat = la + step(random), refLon = lo + step(random);
        // The two pairs start with different values, so a projection that left its outputs
        // untouched could not pass as equal.
        long double x1 = 0, y1 = 0, x2 = 1, y2 = 1;
        ProjectLatLon(la, lo, refLat, refLon, x1, y1);
        ProjectLatLonTerms(LatLonTerms(la, lo), LatLonPlaneFrame(refLat, refLon), x2, y2);
        // Compared without tolerance, because ProjectLatLon is to run the very same steps; a
        // rewrite that merely comes close fails here.
        ASSERT_EQ(x1, x2);
        ASSERT_EQ(y1, y2);
    }
}

TEST(WindingNumber, DirectionsClosingAndHalfOpenRule)
{
    EXPECT_EQ(Wn(kCounterClockwise, 2, 2), 1);
    EXPECT_EQ(Wn(kClockwise, 2, 2), -1);
    // Without the repeated first vertex the edge back to the start is never tested.
    const auto open = Ring({{1, 1}, {3, 1}, {3, 3}, {1, 3}});
    // The edge lacking here is the left one, from (1, 3) down to (1, 1), which adds nothing for
    // this point. The next list starts at (3, 3) and so lacks the right edge, from (3, 1) up to
    // (3, 3), the one that would count.
    EXPECT_EQ(Wn(open, 2, 2), 1);
    EXPECT_EQ(Wn(Ring({{3, 3}, {1, 3}, {1, 1}, {3, 1}}), 2, 2), 0) << "only the missing edge would count it";
    struct TCase {
        long double lat, lon;
        bool inside;
        const char* what;
    } cases[] = {
        {2, 1, true, "left edge"},     {1, 2, true, "bottom edge"},     {2, 3, false, "right edge"},
        {3, 2, false, "top edge"},     {1, 0, false, "vertex height, left"}, {3, 0, false, "top vertex height"},
        {1, 1, true, "corner"},        {2, 0.999L, false, "just outside"}, {2.5L, 2.5L, true, "inside"},
    };
    // The left and bottom edges belong to the ring, the right and top edges do not, so two boxes
    // that touch don't both claim a point on their common edge. The case values are latitude
    // first: {2, 1} is y 2 on the edge x = 1.
    for (const auto& c : cases) EXPECT_EQ(Wn(kCounterClockwise, c.lat, c.lon) != 0, c.inside) << c.what;
    // A vertex at the point's height is counted once: a diamond around the point.
    EXPECT_EQ(Wn(Ring({{2, 0}, {4, 2}, {2, 4}, {0, 2}, {2, 0}}), 2, 2), 1);
    // The point lies exactly on the line of the single edge, where the side test gives 0, so
    // nothing is counted although the edge straddles its height.
    EXPECT_EQ(Wn(Ring({{1, 1}, {3, 3}}), 2, 2), 0);
    // A list made of separators has no edges to walk.
    EXPECT_EQ(Wn(Ring({{0, 0}, {0, 0}, {0, 0}, {0, 0}}), 2, 2), 0);
}

TEST(WindingNumber, SeparatorStopsAfterAHitAndGoesOnAfterAMiss)
{
    auto list = Ring({{0, 0}});
    for (const auto& v : kCounterClockwise) list.push_back(v);
    list.push_back(TVertex());
    for (const auto& v : Ring({{11, 11}, {13, 11}, {13, 13}, {11, 13}, {11, 11}})) list.push_back(v);
    // The list is separator, first square, separator, second square. At (2, 2) the count is
    // already 1 at the second separator and the walk stops there; at (12, 12) it is still 0, so
    // the walk goes on into the second square. The point (7, 7) lies between them and gets 0 from
    // both.
    EXPECT_EQ(Wn(list, 2, 2), 1);
    EXPECT_EQ(Wn(list, 12, 12), 1);
    EXPECT_EQ(Wn(list, 7, 7), 0);
}

TEST(Rings, SplitBoxAndContainment)
{
    TTempDir dir;
    // A separator, a ring of 5, a separator, a ring of 4; two vertices before the first separator.
    const std::string path = dir.Write("ABC_PolyXY.txt",
                                       "XRefToBoundingBall,YRefToBoundingBall\n"
                                       "9,9\n9,8\r\n"
                                       "BOUNDING_BALL(LONG_LAT_OUTERRADIUS_INNERRADIUS)=-97.5:31.25:30.0:12.0\n"
                                       "REFERENCE_LONG_LAT=-97.4:31.2\n"
                                       "0.0,0.0\n1,1\n3,1\n3,3\n1,3\n1,1\n"
                                       "0,0\n11,11\n13,11\n12,13\n11,11\n");
    std::vector<TVertex> vertices;
    TBoundingBall ball;
    TVertex reference;
    ASSERT_TRUE(LoadVertexFile(vertices, ball, reference, path));
    // 2 vertices before the first separator, then 1 + 5 and 1 + 4; the header, ball and reference
    // lines add none.
    ASSERT_EQ(vertices.size(), 13u);
    EXPECT_EQ(vertices[0].GetRefLatitude(), 0) << "before any ball or reference line";
    // The reference line follows the ball line and replaces its -97.5 as the running reference, so
    // the vertices after it carry -97.4.
    EXPECT_NEAR(static_cast<double>(vertices[3].GetRefLongitude()), -97.4, 1e-12);
    EXPECT_NEAR(static_cast<double>(reference.GetRefLatitude()), 31.2, 1e-12);
    EXPECT_NEAR(static_cast<double>(ball.GetInnerRadius()), 12.0, 1e-12);
    std::vector<TCountySubPolygon> rings;
    // The answer counts the separators as well, while the rings hold 2 + 5 + 4 = 11 vertices
    // because separators are not stored in them.
    EXPECT_EQ(SplitIntoSubPolygons("ABCDEFGH", rings, vertices), 13);
    ASSERT_EQ(rings.size(), 3u);
    EXPECT_EQ(rings[0].Vertices().size(), 2u) << "vertices before the first separator open a ring";
    EXPECT_EQ(rings[1].Vertices().size(), 5u);
    EXPECT_EQ(rings[2].Vertices().size(), 4u);
    EXPECT_EQ(rings[2].CountyCode(), "ABCDEF");
    EXPECT_TRUE(rings[2].ContainsPoint(12, 12, FlatProjection));
    EXPECT_FALSE(rings[1].ContainsPoint(12, 12, FlatProjection));
    // Write returns the path of "x", and the added text turns it into the name of a file that does
    // not exist.
    EXPECT_FALSE(LoadVertexFile(vertices, ball, reference, dir.Write("x", "") + "missing"));
    EXPECT_EQ(vertices.size(), 13u) << "a missing file changes nothing";

    // The ring's box answers as the walk over every edge does, for a closed and an open ring.
    std::mt19937 random(7);
    // The range reaches past the squares and past the star, which spans 0 to 14, so points beyond
    // the boxes are drawn too. The fixed seed repeats the same points on each run.
    std::uniform_real_distribution<double> coordinate(-1, 15);
    const auto open = Ring({{1, 1}, {3, 1}, {3, 3}, {1, 3}});
    // Finish is not called on this ring, so it takes the whole walk; openBanded below holds the
    // same vertices and takes the bands. Both must agree with the plain winding number.
    TCountySubPolygon openRing("OPN");
    for (const auto& v : open) openRing.AddVertex(v);
    // A star of 400 points with spikes, walked through its height bands.
    std::vector<std::pair<long double, long double>> star;
    for (int k = 0; k < 400; ++k) {
        // Every seventh point lies at radius 7 and the others at 3, 4 or 5, so the outline jumps
        // in and out and a single height crosses many edges.
        const double angle = k * 2 * M_PI / 400, radius = (k % 7 == 0) ? 7 : 3 + (k % 3);
        star.emplace_back(7 + radius * std::cos(angle), 7 + radius * std::sin(angle));
    }
    star.push_back(star.front());
    TCountySubPolygon banded("STR");
    std::vector<TVertex> starVertices;
    for (const auto& [x, y] : star) {
        TVertex v;
        v.SetValues(x, y, 0, 0);
        banded.AddVertex(v);
        starVertices.push_back(v);
    }
    // Finish files the edges that exist at this moment, so it comes after the last vertex.
    banded.Finish();
    TCountySubPolygon openBanded("OPN");
    for (const auto& v : open) openBanded.AddVertex(v);
    openBanded.Finish();
    for (int i = 0; i < 4000; ++i) {
        const double lat = coordinate(random), lon = coordinate(random);
        EXPECT_EQ(rings[1].ContainsPoint(lat, lon, FlatProjection), Wn(rings[1].Vertices(), lat, lon) != 0);
        EXPECT_EQ(openRing.ContainsPoint(lat, lon, FlatProjection), Wn(open, lat, lon) != 0);
        EXPECT_EQ(openBanded.ContainsPoint(lat, lon, FlatProjection), Wn(open, lat, lon) != 0);
        EXPECT_EQ(banded.ContainsPoint(lat, lon, FlatProjection), Wn(starVertices, lat, lon) != 0);
    }
    // Heights exactly at vertices go to the same band as the edges that end there.
    for (const auto& [x, y] : star)
        EXPECT_EQ(banded.ContainsPoint(y, x - 0.5L, FlatProjection), Wn(starVertices, y, x - 0.5L) != 0);
}

TEST(Vertices, TextsAndSeparators)
{
    // With a real projection about (31, -97) the zeros must not be treated as a place on the map.
    // The plane lines after it pass no projection, since their values are taken as stored.
    EXPECT_TRUE(TVertex("0.0,0.0", 31, -97, false, ProjectLatLon).IsSeparator());
    EXPECT_TRUE(TVertex("0.0,0.0", 31, -97, true, nullptr).IsSeparator());
    EXPECT_TRUE(TVertex("0.00001,-0.00001", 0, 0, true, nullptr).IsSeparator());
    EXPECT_FALSE(TVertex("0.00002,0", 0, 0, true, nullptr).IsSeparator());
    // The leading blank and the trailing CR must not disturb the numbers. The place is the one in
    // the projection test, hence the same x.
    const TVertex projected(" -96.9,30.1\r", 30.0L, -97.0L, false, ProjectLatLon);
    EXPECT_NEAR(static_cast<double>(projected.GetX()), 5.96425, 5e-5);
    EXPECT_EQ(projected.GetRefLatitude(), 30.0L);
    // A number ends at the first character that can't belong to it, so 12.5 is kept, and a field
    // without a number reads 0.
    const TVertex plane("12.5abc,x", 1, 2, true, nullptr);
    EXPECT_EQ(plane.GetX(), 12.5L);
    EXPECT_EQ(plane.GetY(), 0);
    TVertex reference;
    // Starting from a point that is no separator lets the last check show that SetReference clears
    // x and y.
    reference.SetValues(4, 5, 0, 0);
    reference.SetReference("-97.5:31.25");
    EXPECT_EQ(reference.GetRefLongitude(), -97.5L);
    EXPECT_EQ(reference.GetRefLatitude(), 31.25L);
    EXPECT_TRUE(reference.IsSeparator());
}

TEST(Balls, ParseContainsAndDistanceRecords)
{
    TBoundingBall ball;
    ball.Parse("-97.5:31.25:30.0:12.0");
    EXPECT_EQ(ball.GetLatitude(), 31.25L);
    EXPECT_EQ(ball.GetLongitude(), -97.5L);
    EXPECT_EQ(ball.GetOuterRadius(), 30.0L);
    const long double milesPerDegree = PolyGreatCircleMiles(31.25L, -97.5L, 32.25L, -97.5L);
    float d = 0;
    // Moving along the meridian makes the distance a plain product, so 29.9 and 30.1 miles fall
    // just either side of the outer radius of 30. The excess afterwards is 30.1 - 30.
    EXPECT_TRUE(ball.Contains(31.25L + 29.9L / milesPerDegree, -97.5L, PolyGreatCircleMiles, d));
    EXPECT_NEAR(d, 29.9, 1e-3);
    EXPECT_FALSE(ball.Contains(31.25L + 30.1L / milesPerDegree, -97.5L, PolyGreatCircleMiles, d));
    EXPECT_NEAR(ball.LastExcess(), 0.1, 1e-3);
    TBoundingBall partial;
    partial.Parse("-97.5:31.25");
    EXPECT_EQ(partial.GetOuterRadius(), 0);

    TTempDir dir;
    TBoundingBall last;
    EXPECT_TRUE(LoadBoundingBall(last, dir.Write("b.txt", "BOUNDING_BALL(LONG_LAT_OUTERRADIUS_INNERRADIUS)=1:2:3:4\n"
                                                          "1,1\nBOUNDING_BALL(LONG_LAT_OUTERRADIUS_INNERRADIUS)=5:6:7:8=9\n")));
    EXPECT_EQ(last.GetOuterRadius(), 7.0L) << "the last ball line wins, its value ends at the next =";
    EXPECT_FALSE(LoadBoundingBall(last, dir.Write("n.txt", "1,1\n")));

    // The ball cache answers positions beyond a ball's reach without a distance: it never drops one
    // the ball holds, at any latitude, across the date line.
    TBallCache cache;
    std::mt19937 random(11);
    std::uniform_real_distribution<double> centreLat(-80, 80), centreLon(-180, 180), radius(0.5, 120),
        spread(-3, 3);
    for (int b = 0; b < 300; ++b) {
        // A new code for each ball is needed because the cache reads a county's file once. The
        // longest code, B299, has four characters, so cutting to six can't merge two of them.
        const std::string code = "B" + std::to_string(b);
        std::ostringstream text;
        text << "BOUNDING_BALL(LONG_LAT_OUTERRADIUS_INNERRADIUS)=" << centreLon(random) << ":" << centreLat(random)
             << ":" << radius(random) << ":0\n";
        dir.Write(code + "_PolyXY.txt", text.str());
        // Taken from the cache rather than from the random numbers, because the stream writes six
        // significant digits and the file holds the rounded values. It is a copy because Contains
        // is not const and Find gives a const pointer.
        TBoundingBall exact = *cache.Find(dir.path.string() + "/", code);
        // Degrees of longitude that span three outer radii at the centre's latitude: a radius of
        // 69 miles at latitude 60 gives 3 * 1 / 0.5 = 6. The spread of -3 to 3 divided by 3 then
        // covers that whole width, so positions fall both inside and outside the ball.
        const long double reach =
            3 * exact.GetOuterRadius() / 69.0L / std::max(0.05L, std::cos(exact.GetLatitude() * kDegreeFactor));
        for (int p = 0; p < 300; ++p) {
            long double la = exact.GetLatitude() + spread(random) * exact.GetOuterRadius() / 69.0L;
            long double lo = exact.GetLongitude() + spread(random) * reach / 3;
            la = std::clamp(la, -89.9L, 89.9L);
            // Brings the longitude back to -180 to 180, so a ball near the date line is also asked
            // about positions whose longitude has the other sign.
            if (lo > 180) lo -= 360;
            if (lo < -180) lo += 360;
            float miles = 0;
            ASSERT_EQ(cache.Holds(dir.path.string() + "/", code, la, lo, PolyGreatCircleMiles),
                      exact.Contains(la, lo, PolyGreatCircleMiles, miles))
                << code << " at " << static_cast<double>(la) << "," << static_cast<double>(lo);
        }
    }

    TDistanceRecord near("ABCDEFGHI", 1.5f), far("X", 2.5f);
    EXPECT_EQ(near.GetCountyCode(), "ABCDEF");
    EXPECT_EQ(CompareDistanceRecords(near, far), -1);
    EXPECT_EQ(CompareDistanceRecords(far, near), 1);
    EXPECT_EQ(CompareDistanceRecords(near, near), 0);
    EXPECT_TRUE(SameCountyCode("kEn", "KEN"));
}

TEST(StateRanges, LinesBoxesAndTestFiles)
{
    const TStateRange st("ST=34.5,30.0,-90.0,-95.0");
    ASSERT_TRUE(st.IsValid());
    EXPECT_EQ(st.North(), 34.5f);
    EXPECT_EQ(st.West(), -95.0f);
    struct TCase {
        float lat, lon;
        bool inside;
    } cases[] = {{30.0f, -95.0f, true}, {34.5f, -92.0f, false}, {32.0f, -90.0f, false}, {32.0f, -92.0f, true}};
    // The south-west corner is inside, while points on the north and east sides are out.
    for (const auto& c : cases) EXPECT_EQ(st.Contains(c.lat, c.lon), c.inside) << c.lat << "," << c.lon;
    EXPECT_TRUE(TStateRange("A,,=34.5=30,-90,-95").IsValid()) << "any mix of separators";
    EXPECT_FALSE(TStateRange("ST=34.5,30.0,-90.0").IsValid());
    EXPECT_EQ(TStateRange("A Very Long State Name Indeed=1,0,1,0").GetName(), "A Very Long State Na");

    TTempDir dir;
    TStateRange range("ST=34.5,30.0,-90.0,-95.0");
    const std::string empty = (dir.path / "empty.txt").string();
    // Without points the file still gets its closing empty line.
    ASSERT_TRUE(range.WritePoints(empty));
    std::ifstream in(empty);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "\n");
    range.AddPoint(30.123456f, -94.5f);
    range.AddPoint(31.0f, -91.25f);
    // The same path again: the empty line of the first write must be gone, which shows that the
    // file is replaced and not extended.
    ASSERT_TRUE(range.WritePoints(empty));
    std::ifstream again(empty);
    std::stringstream points;
    points << again.rdbuf();
    // The default float form keeps six significant digits, so 30.123456 becomes 30.1235 and 31.0
    // loses its fraction.
    EXPECT_EQ(points.str(), "30.1235,-94.5\n31,-91.25\n\n");
    const auto ranges = ReadStateRanges(dir.Write("r.txt", "A=2,1,2,1\nbad=1,2\r\nB=3,2,3,2\r\n"));
    // The middle line has three fields and is dropped, and the CR at the end of the last one does
    // not spoil its west value.
    ASSERT_EQ(ranges.size(), 2u);
    EXPECT_EQ(ranges[1].GetName(), "B");
}
