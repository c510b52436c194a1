// The crossing searches: validation against the state box, refinement steps, the county-line search
// over the hand-made fixture (shared edge, tri-point, enclave, gap) and over the demo's Delaware
// against an exact path/outline intersection, thinning, grid-line crossings and the reversed path.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "contestframework/Geodesy.h"
#include "contests/vindle/Pathkml.h"
#include "contests/vindle/Pathsearch.h"
#include "path_test_support.h"
#include "platform/ui/Messages.h"

using namespace vindle;
using namespace pathtest;

namespace {

double MilesBetween(double lat1, double lon1, double lat2, double lon2)
{
    return static_cast<double>(cfw::GreatCircleMiles(lat1, lon1, lat2, lon2));
}

std::vector<TFoundCrossing> Search(TScratch& s, const TCountyGeography& g, const std::string& kml)
{
    s.Write("in.kml", kml);
    TCrossingLocatorForTests t(s, g);
    EXPECT_TRUE(t.Get().ValidatePath());
    t.Get().RefinePath();
    t.Get().LocateCrossings();
    return t.Get().Crossings();
}

}  // namespace

TEST(VindleSearch, ValidationKeepsTheInputAndReportsPointsOutsideTheBox)
{
    TScratch s;
    TCountyGeography g = Fixture(s.Dir());
    // One long line of blank-separated tuples, as map services write it; one point on the box edge,
    // two outside.
    const std::string input =
        "<kml><Placemark><LineString><coordinates>-75.5,39.1,0 -75.61,39.41,0 -75.4,39.5,0 -74.0,39.1 -75.3,39.1"
        "</coordinates></LineString></Placemark></kml>";
    s.Write("in.kml", input);
    TCrossingLocatorForTests t(s, g);
    EXPECT_TRUE(t.Get().IsInsideStateBox(39.41, -75.61));
    EXPECT_FALSE(t.Get().ValidatePath());
    EXPECT_EQ(s.Read("in.kml"), input);
    EXPECT_EQ(t.Get().GetValidPointCount(), 3);
    ASSERT_EQ(t.Get().GetInvalidPointCount(), 2);
    EXPECT_EQ(t.Get().GetInvalidPoint(0), "0,-75.4,39.5");
    EXPECT_EQ(t.Get().FormatInvalidSummary(),
              "since 2 of the total 5 lat/lon points in your input are invalid for this contest.");
    ASSERT_TRUE(t.Get().SaveValidatedPath(s.Path("saved.kml")));
    TKmlPath saved;
    ASSERT_TRUE(ReadKmlPath(s.Path("saved.kml"), saved));
    ASSERT_EQ(saved.Tuples.size(), 3u);
    EXPECT_EQ(saved.Tuples[1].LongitudeText + "," + saved.Tuples[1].LatitudeText, "-75.61,39.41");
    ASSERT_TRUE(t.Get().SaveInvalidPoints(s.Path("invalid.txt")));
    EXPECT_EQ(s.Read("invalid.txt"), "0,-75.4,39.5\n0,-74.0,39.1\n");

    TCrossingLocatorForTests missing(s, g);
    s.Write("in.kml", "");
    std::filesystem::remove(s.path / "in.kml");
    EXPECT_FALSE(missing.Get().ValidatePath());
}

TEST(VindleSearch, RefinementSteps)
{
    // Steps up to 0.05 mile stay, longer ones are cut into SegmentStepCount pieces; the last piece ends
    // on the point itself.
    struct TCase {
        double miles;
        size_t lines;
    } cases[] = {{0.0005, 1}, {0.049, 2}, {0.051, 3}, {0.29, 7}, {1.2, 21}};
    for (const TCase& c : cases) {
        TScratch s;
        TCountyGeography g = Fixture(s.Dir());
        const double lon = -75.5 + c.miles / MilesBetween(39.1, -75.5, 39.1, -74.5);
        char second[64];
        std::snprintf(second, sizeof second, "%.10f,39.1", lon);
        s.Write("in.kml", std::string("<kml><LineString><coordinates>-75.5,39.1 ") + second +
                              "</coordinates></LineString></kml>");
        TCrossingLocatorForTests t(s, g);
        ASSERT_TRUE(t.Get().ValidatePath());
        t.Get().RefinePath();
        std::vector<std::string> lines;
        ASSERT_TRUE(polygons::ReadTextLines(s.Path("refined.txt"), lines));
        ASSERT_EQ(lines.size(), c.lines) << c.miles;
        EXPECT_EQ(lines.front(), "39.1,-75.5");
        if (c.lines > 1) {
            const std::string text = second;
            EXPECT_EQ(lines.back(), "39.1," + text.substr(0, text.find(',')));
        }
    }
}

TEST(VindleSearch, CountyLinesOnTheFixture)
{
    struct TCrossing {
        const char* from;
        const char* to;
        double lat, lon;   // where the line is
        double lonSpan;    // how far along the line the crossing may lie (the gap's width)
    };
    struct TCase {
        const char* name;
        std::vector<std::pair<double, double>> corners;
        std::vector<TCrossing> expected;
    } cases[] = {
        {"shared edge", {{39.1, -75.55}, {39.1, -75.25}}, {{"XsaCounty", "XsbCounty", 39.1, -75.4, 0}}},
        // Through the corner where A, B and C meet: one crossing from A into C, so the table chains.
        {"tri-point", {{39.15, -75.45}, {39.25, -75.35}}, {{"XsaCounty", "XscCounty", 39.2, -75.4, 0}}},
        {"enclave",
         {{39.3, -75.58}, {39.3, -75.3}},
         {{"XscCounty", "XseCounty", 39.3, -75.55, 0}, {"XseCounty", "XscCounty", 39.3, -75.45, 0}}},
        {"gap", {{39.1, -75.3}, {39.1, -75.1}}, {{"XsbCounty", "XsdCounty", 39.1, -75.195, 0.005}}},
        {"shared edge and on up", {{39.1, -75.45}, {39.1, -75.3}, {39.3, -75.3}},
         {{"XsaCounty", "XsbCounty", 39.1, -75.4, 0}, {"XsbCounty", "XscCounty", 39.2, -75.3, 0}}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        TScratch s;
        TCountyGeography g = Fixture(s.Dir());
        const auto points = Densified(c.corners, 0.002);
        const std::string kml = DrivePathDocument(points);
        std::vector<std::string> progress;
        s.Write("in.kml", kml);
        TCrossingLocatorForTests t(s, g);
        t.Get().SetProgress([&](const std::string& line, const std::string&) { progress.push_back(line); });
        ASSERT_TRUE(t.Get().ValidatePath());
        t.Get().RefinePath();
        t.Get().LocateCrossings();
        EXPECT_EQ(s.Read("in.kml"), kml);
        const auto& found = t.Get().Crossings();
        ASSERT_EQ(found.size(), c.expected.size());
        for (size_t i = 0; i < found.size(); ++i) {
            const TCrossing& e = c.expected[i];
            EXPECT_EQ(found[i].From, e.from);
            EXPECT_EQ(found[i].To, e.to);
            // Along the path within the refinement tolerance (a 0.05-mile step halved ten times).
            const double off = e.lonSpan > 0 ? std::max(0.0, std::fabs(found[i].Longitude - e.lon) - e.lonSpan)
                                             : 0.0;
            const double miles = e.lonSpan > 0 ? off * 53.6 : MilesBetween(found[i].Latitude, found[i].Longitude, e.lat, e.lon);
            EXPECT_LT(miles, 0.0005) << found[i].Latitude << "," << found[i].Longitude;
            // The mile along the path from its start.
            double along = 0;
            for (size_t k = 1; k < c.corners.size(); ++k) {
                const auto [a0, o0] = c.corners[k - 1];
                const auto [a1, o1] = c.corners[k];
                const bool onLeg = std::min(a0, a1) - 1e-9 <= found[i].Latitude && found[i].Latitude <= std::max(a0, a1) + 1e-9 &&
                                   std::min(o0, o1) - 1e-9 <= found[i].Longitude && found[i].Longitude <= std::max(o0, o1) + 1e-9;
                if (onLeg) {
                    along += MilesBetween(a0, o0, found[i].Latitude, found[i].Longitude);
                    break;
                }
                along += MilesBetween(a0, o0, a1, o1);
            }
            EXPECT_NEAR(found[i].Mile, along, 0.01);
        }
        EXPECT_EQ(t.Get().CrossingLines().size(), found.size());
        EXPECT_GE(progress.size(), found.size());
        std::vector<std::string> saved;
        ASSERT_TRUE(polygons::ReadTextLines(s.Path("crossings.txt"), saved));
        EXPECT_EQ(saved, t.Get().CrossingLines());
        if (!found.empty()) {
            EXPECT_EQ(t.Get().GetFirstCrossingMile(), found.front().Mile);
            EXPECT_EQ(saved.front().find(std::string(c.expected[0].from) + "-" + c.expected[0].to + " HWYx "), 0u);
        }
    }
}

TEST(VindleSearch, ThinningFoldsCrossingsThatCloseTogether)
{
    auto c = [](const char* from, const char* to, float mile) { return TFoundCrossing{from, to, 0, 0, mile}; };
    struct TCase {
        std::vector<TFoundCrossing> in;
        std::vector<std::string> out;  // from-to@mile
    } cases[] = {
        {{c("X", "Y", 1.00f), c("Y", "X", 1.04f)}, {}},
        {{c("X", "Y", 1.00f), c("Y", "X", 1.02f), c("X", "Y", 1.04f)}, {"X-Y@1.04"}},
        {{c("X", "Y", 1.00f), c("Y", "Z", 1.03f)}, {"X-Z@1.03"}},
        {{c("X", "Y", 1.00f), c("Y", "Z", 1.10f)}, {"X-Y@1.00", "Y-Z@1.10"}},
        {{c("W", "X", 0.5f), c("X", "Y", 1.00f), c("Y", "X", 1.01f), c("X", "Z", 2.0f)}, {"W-X@0.50", "X-Z@2.00"}},
    };
    for (const TCase& t : cases) {
        std::vector<TFoundCrossing> found = t.in;
        ThinCrossings(found);
        std::vector<std::string> out;
        for (const auto& f : found) {
            char mile[16];
            std::snprintf(mile, sizeof mile, "%.2f", static_cast<double>(f.Mile));
            out.push_back(f.From + "-" + f.To + "@" + mile);
        }
        EXPECT_EQ(out, t.out);
    }
}

TEST(VindleSearch, StartPointSkipsWhatLiesBeforeIt)
{
    TScratch s;
    TCountyGeography g = Fixture(s.Dir());
    s.Write("in.kml", DrivePathDocument(Densified({{39.1, -75.55}, {39.1, -75.25}}, 0.002)));
    TCrossingLocatorForTests t(s, g);
    // Starting east of the A|B line: the walk begins within a mile of the start point, past the line.
    t.Get().SetStartPoint(39.1, -75.37);
    ASSERT_TRUE(t.Get().ValidatePath());
    t.Get().RefinePath();
    t.Get().LocateCrossings();
    EXPECT_TRUE(t.Get().Crossings().empty());
    EXPECT_EQ(t.Get().GetFirstCrossingMile(), -1.0f);
    EXPECT_EQ(s.Read("crossings.txt"), "");
}

TEST(VindleSearch, DelawareAgreesWithAnExactIntersection)
{
    // The demo's Delaware counties from the county kit; a drive from New Castle County down to Sussex.
    const std::string dir = std::string(TOVRA_DEMO_DIR) + "/ContestDefns/DE_QSOParty/Polygons/";
    TCountyGeography g;
    g.SetCounties({{"KEN", "KentCounty", {"NCC", "SUS"}}, {"NCC", "NewCastleCounty", {"KEN"}}, {"SUS", "SussexCounty", {"KEN"}}});
    g.PolygonDirectory = dir;
    g.MaxWest = -75.81f;
    g.MaxEast = -75.04f;
    g.MaxNorth = 39.85f;
    g.MaxSouth = 38.44f;
    const std::vector<std::pair<double, double>> corners = {{39.45, -75.65}, {39.05, -75.62}, {38.70, -75.40}};
    const auto points = Densified(corners, 0.004);
    TScratch s;
    const auto found = Search(s, g, DrivePathDocument(points));

    // Every crossing of a path leg with an outline edge (in longitude and latitude), shared edges once.
    struct THit {
        double along, lat, lon;
    };
    std::vector<THit> hits;
    double legStart = 0;
    for (size_t k = 1; k < corners.size(); ++k) {
        const auto [pLat0, pLon0] = corners[k - 1];
        const auto [pLat1, pLon1] = corners[k];
        for (const char* code : {"KEN", "NCC", "SUS"}) {
            std::vector<std::string> lines;
            ASSERT_TRUE(polygons::ReadTextLines(dir + code + "_Poly.txt", lines));
            double qLon0 = 0, qLat0 = 0;
            bool have = false;
            for (const std::string& line : lines) {
                double lon = 0, lat = 0;
                if (std::sscanf(line.c_str(), "%lf,%lf", &lon, &lat) != 2) continue;
                if (std::fabs(lon) < 1e-4 && std::fabs(lat) < 1e-4) {
                    have = false;
                    continue;
                }
                if (have) {
                    const double rx = pLon1 - pLon0, ry = pLat1 - pLat0, sx = lon - qLon0, sy = lat - qLat0;
                    const double den = rx * sy - ry * sx;
                    if (std::fabs(den) > 1e-15) {
                        const double t = ((qLon0 - pLon0) * sy - (qLat0 - pLat0) * sx) / den;
                        const double u = ((qLon0 - pLon0) * ry - (qLat0 - pLat0) * rx) / den;
                        if (t >= 0 && t < 1 && u >= 0 && u <= 1) {
                            const double hLat = pLat0 + t * ry, hLon = pLon0 + t * rx;
                            bool seen = false;
                            for (const THit& h : hits) seen |= MilesBetween(h.lat, h.lon, hLat, hLon) < 0.001;
                            if (!seen) hits.push_back({legStart + MilesBetween(pLat0, pLon0, hLat, hLon), hLat, hLon});
                        }
                    }
                }
                qLon0 = lon;
                qLat0 = lat;
                have = true;
            }
        }
        legStart += MilesBetween(pLat0, pLon0, pLat1, pLon1);
    }
    std::sort(hits.begin(), hits.end(), [](const THit& a, const THit& b) { return a.along < b.along; });
    ASSERT_GE(hits.size(), 2u);
    ASSERT_EQ(found.size(), hits.size());
    for (size_t i = 0; i < hits.size(); ++i) {
        EXPECT_LT(MilesBetween(found[i].Latitude, found[i].Longitude, hits[i].lat, hits[i].lon), 0.002) << i;
        EXPECT_NEAR(found[i].Mile, hits[i].along, 0.02);
        if (i > 0) {
            EXPECT_EQ(found[i].From, found[i - 1].To);
        }
    }
    EXPECT_EQ(found.front().From, "NewCastleCounty");
    EXPECT_EQ(found.back().To, "SussexCounty");
}

TEST(VindleSearch, GridLineCrossings)
{
    TScratch s;
    // From FM29 east into FM39 (longitude -74), north into FN30 (latitude 40) and back south-west
    // through the corner where four squares meet.
    const auto points = Densified({{39.5, -74.5}, {39.5, -73.5}, {40.5, -73.5}, {39.5, -74.5}}, 0.05);
    const std::string kml = DrivePathDocument(points);
    s.Write("grid.kml", kml);
    TGridCrossingLocator grid(s.Path("grid.kml"), s.Path("gvalid.kml"), s.Path("grefined.txt"), s.Path("gcross.txt"));
    grid.SetStateBox(41, 39, -73, -75);
    ASSERT_TRUE(grid.ValidatePath());
    grid.RefinePath();
    grid.LocateCrossings();
    EXPECT_EQ(s.Read("grid.kml"), kml);
    std::vector<std::string> pairs;
    for (const auto& c : grid.Crossings()) pairs.push_back(c.From + "-" + c.To);
    ASSERT_GE(pairs.size(), 3u);
    EXPECT_EQ(pairs[0], "FM29-FM39");
    EXPECT_NEAR(grid.Crossings()[0].Longitude, -74.0, 0.0001);
    EXPECT_EQ(pairs[1], "FM39-FN30");
    EXPECT_NEAR(grid.Crossings()[1].Latitude, 40.0, 0.0001);
    // Back through the corner: every crossing chains to the next, labelled by the squares either side.
    for (size_t i = 1; i < pairs.size(); ++i) EXPECT_EQ(grid.Crossings()[i].From, grid.Crossings()[i - 1].To);
    EXPECT_EQ(grid.Crossings().back().To, "FM29");
    std::vector<std::string> saved;
    ASSERT_TRUE(polygons::ReadTextLines(s.Path("gcross.txt"), saved));
    EXPECT_EQ(saved.size(), pairs.size());
    EXPECT_EQ(saved[0].substr(0, 15), "FM29-FM39 HWYx ");

    // Points outside the box are listed as "longitude,latitude".
    TGridCrossingLocator outside(s.Path("grid.kml"), s.Path("gvalid.kml"), s.Path("grefined.txt"), s.Path("gcross.txt"));
    outside.SetStateBox(40, 39, -73, -75);
    EXPECT_FALSE(outside.ValidatePath());
    EXPECT_EQ(outside.GetInvalidPoint(0).substr(0, 4), "-73.");
}

TEST(VindleSearch, ReversedPathKeepsTheDocumentAroundIt)
{
    TScratch s;
    const std::string head = "<?xml version=\"1.0\"?>\n<kml><Document><name>Trip</name>\n<Placemark><LineString><coordinates>";
    const std::string tail = "</coordinates></LineString></Placemark>\n<Placemark><Point><coordinates>1,2</coordinates></Point></Placemark>\n</Document></kml>\n";
    s.Write("forward.kml", head + "-75.5,39.1,0 -75.4,39.1,0\n-75.3,39.2,0" + tail);
    ASSERT_TRUE(ReversePathFile(s.Path("forward.kml"), s.Path("back.kml")));
    EXPECT_EQ(s.Read("back.kml"), head + "\n-75.3,39.2\n-75.4,39.1\n-75.5,39.1\n" + tail);
    EXPECT_FALSE(ReversePathFile(s.Path("none.kml"), s.Path("back2.kml")));
    EXPECT_FALSE(std::filesystem::exists(s.path / "back2.kml"));
}
