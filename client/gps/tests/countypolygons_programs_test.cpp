// The program and the state QSO party module read the same plane files with their own projections:
// for positions off the county lines both must name the same county of the demo party's Delaware.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <random>

#include "client/gps/Countypolygons.h"
#include "contests/vindle/Statemethods.h"

namespace {

const std::string kDemoPolygons = std::string(TOVRA_DEMO_DIR) + "/ContestDefns/DE_QSOParty/Polygons/";

struct TSegment {
    double lon0, lat0, lon1, lat1;
};

// Miles from the position to the nearest edge of any outline (flat, good enough near the lines).
double MilesToNearestEdge(const std::vector<TSegment>& edges, double lat, double lon)
{
    const double ky = 69.17, kx = 69.17 * std::cos(lat * M_PI / 180);
    double best = 1e9;
    for (const auto& e : edges) {
        const double ax = (e.lon0 - lon) * kx, ay = (e.lat0 - lat) * ky;
        const double bx = (e.lon1 - lon) * kx, by = (e.lat1 - lat) * ky;
        const double dx = bx - ax, dy = by - ay;
        const double length = dx * dx + dy * dy;
        double t = length > 0 ? -(ax * dx + ay * dy) / length : 0;
        t = std::clamp(t, 0.0, 1.0);
        best = std::min(best, std::hypot(ax + t * dx, ay + t * dy));
    }
    return best;
}

}  // namespace

TEST(CountyPolygonsBothPrograms, NameTheSameCountyOffTheLines)
{
    const std::vector<std::string> codes = {"KEN", "NCC", "SUS"};
    std::vector<TSegment> edges;
    for (const std::string& code : codes) {
        std::vector<std::string> lines;
        ASSERT_TRUE(polygons::ReadTextLines(kDemoPolygons + code + "_Poly.txt", lines));
        double lon = 0, lat = 0;
        bool have = false;
        for (const std::string& line : lines) {
            double x = 0, y = 0;
            if (std::sscanf(line.c_str(), "%lf,%lf", &x, &y) != 2 || (x == 0 && y == 0)) {
                have = false;
                continue;
            }
            if (have) edges.push_back({lon, lat, x, y});
            lon = x;
            lat = y;
            have = true;
        }
    }
    vindle::TCountyGeography module;
    module.SetCounties({{"KEN", "KentCounty", {"NCC", "SUS"}}, {"NCC", "NewCastleCounty", {"KEN"}},
                        {"SUS", "SussexCounty", {"KEN"}}});
    module.PolygonDirectory = kDemoPolygons;
    module.MaxWest = -75.81f;
    module.MaxEast = -75.04f;
    module.MaxSouth = 38.44f;
    module.MaxNorth = 39.85f;

    std::mt19937 random(43);
    std::uniform_real_distribution<double> lat(38.44, 39.85), lon(-75.81, -75.04);
    int compared = 0, inside = 0;
    gps::FreeCountyPolygonPool();
    while (compared < 1500) {
        const float la = static_cast<float>(lat(random)), lo = static_cast<float>(lon(random));
        if (MilesToNearestEdge(edges, la, lo) < 0.25) continue;
        ++compared;
        vindle::TCountySearch search;  // a fresh search: no county remembered from the fix before
        int count = 0;
        std::string name;
        vindle::CountyLocationOfPoint(module, search, la, lo, count, name);
        std::string moduleCounty;
        for (const std::string& line : search.Lines)
            if (line.size() > 3 && line.substr(line.size() - 3) == ",IN") moduleCounty = line.substr(0, line.find(','));
        std::vector<std::string> programCounties;
        for (const std::string& code : codes)
            if (gps::PointIsInCounty(code, la, lo, kDemoPolygons)) programCounties.push_back(code);
        const std::vector<std::string> expected =
            moduleCounty.empty() ? std::vector<std::string>{} : std::vector<std::string>{moduleCounty};
        ASSERT_EQ(programCounties, expected) << la << "," << lo;
        inside += moduleCounty.empty() ? 0 : 1;
    }
    gps::FreeCountyPolygonPool();
    EXPECT_GT(inside, 500) << "most positions of the state's box lie in a county";
}

namespace {

struct TKitVertex {
    long double Lat, Lon;
    bool Separator;
};

// One county's lon/lat file and plane file line for line: the lon/lat file's points after its header,
// the plane file's after its ball and reference lines, separators included.
void ReadBothFiles(const std::string& code, std::vector<TKitVertex>& lonLat, std::vector<polygons::TVertex>& plane,
                   polygons::TVertex& reference)
{
    std::vector<std::string> lines;
    ASSERT_TRUE(polygons::ReadTextLines(kDemoPolygons + code + "_Poly.txt", lines));
    for (const std::string& line : lines) {
        long double lon = 0, lat = 0;
        if (std::sscanf(line.c_str(), "%Lf,%Lf", &lon, &lat) != 2) continue;
        lonLat.push_back({lat, lon, lon == 0 && lat == 0});
    }
    polygons::TBoundingBall ball;
    ASSERT_TRUE(polygons::LoadVertexFile(plane, ball, reference, kDemoPolygons + code + "_PolyXY.txt"));
}

// Whether the latitude/longitude rings of the file hold the position (crossings of a ray to the east).
bool LonLatRingsHold(const std::vector<TKitVertex>& points, long double lat, long double lon)
{
    bool inside = false;
    for (size_t i = 1; i < points.size(); ++i) {
        const TKitVertex& a = points[i - 1];
        const TKitVertex& b = points[i];
        if (a.Separator || b.Separator) {
            if (b.Separator && inside) return true;
            if (b.Separator) inside = false;
            continue;
        }
        if ((a.Lat > lat) != (b.Lat > lat) && lon < (b.Lon - a.Lon) * (lat - a.Lat) / (b.Lat - a.Lat) + a.Lon)
            inside = !inside;
    }
    return inside;
}

}  // namespace

// Every vertex of the demo's Delaware both ways: projected from its latitude and longitude with the
// plane files' projection it lands on the stored plane vertex, and a point a few metres from it inside
// its county and one outside are answered alike by the program's PointIsInCounty, the module's outline
// as read and as reprojected about the point, and the latitude/longitude rings themselves.
TEST(CountyPolygonsBothPrograms, AgreeAtEveryVertexOfTheDemoKit)
{
    const std::vector<std::string> codes = {"KEN", "NCC", "SUS"};
    std::map<std::string, std::vector<TKitVertex>> lonLat;
    for (const std::string& code : codes) {
        std::vector<polygons::TVertex> plane;
        polygons::TVertex reference;
        ReadBothFiles(code, lonLat[code], plane, reference);
        ASSERT_EQ(plane.size(), lonLat[code].size()) << code;
        for (size_t i = 0; i < plane.size(); ++i) {
            const TKitVertex& v = lonLat[code][i];
            if (v.Separator) {
                EXPECT_TRUE(plane[i].IsSeparator()) << code << " line " << i;
                continue;
            }
            long double x = 0, y = 0;
            polygons::PlaneFileProjection(v.Lat, v.Lon, reference.GetRefLatitude(), reference.GetRefLongitude(), x, y);
            // The file holds six decimals of a mile, and of a degree for its reference: a few centimetres.
            EXPECT_NEAR(static_cast<double>(x), static_cast<double>(plane[i].GetX()), 1e-3) << code << " line " << i;
            EXPECT_NEAR(static_cast<double>(y), static_cast<double>(plane[i].GetY()), 1e-3) << code << " line " << i;
        }
    }

    gps::FreeCountyPolygonPool();
    constexpr double kOffsetMiles = 0.003;  // about five metres
    int tested = 0, inside = 0;
    for (const std::string& code : codes) {
        const std::vector<TKitVertex>& points = lonLat[code];
        // The rings as index runs [first, last): the closing repeat of the first point left out.
        std::vector<std::pair<size_t, size_t>> rings;
        for (size_t i = 0; i < points.size(); ++i) {
            if (points[i].Separator) continue;
            if (i == 0 || points[i - 1].Separator) rings.emplace_back(i, i);
            rings.back().second = i;
        }
        for (const auto& [first, last] : rings) {
            for (size_t i = first; i < last; ++i) {
                const TKitVertex& before = points[i == first ? last - 1 : i - 1];
                const TKitVertex& after = points[i + 1];
                const long double lat = points[i].Lat, lon = points[i].Lon;
                const long double milesLon = 69.17L * std::cos(lat * M_PI / 180);
                auto unit = [&](const TKitVertex& to) {
                    const long double dx = (to.Lon - lon) * milesLon, dy = (to.Lat - lat) * 69.17L;
                    const long double length = std::hypot(dx, dy);
                    return std::pair<long double, long double>(dx / length, dy / length);
                };
                const auto [ax, ay] = unit(before);
                const auto [bx, by] = unit(after);
                long double dx = ax + bx, dy = ay + by;
                if (std::hypot(dx, dy) < 1e-6L) {  // a straight run: off to the side
                    dx = -ay;
                    dy = ax;
                }
                const long double length = std::hypot(dx, dy);
                for (const int side : {1, -1}) {
                    const long double pLat = lat + side * kOffsetMiles * dy / length / 69.17L;
                    const long double pLon = lon + side * kOffsetMiles * dx / length / milesLon;
                    for (const std::string& county : codes) {
                        const bool expected = LonLatRingsHold(lonLat[county], pLat, pLon);
                        const std::string where = county + " near " + code + " line " + std::to_string(i) +
                                                  (side > 0 ? ", one side" : ", other side");
                        vindle::TCountyPolygon module(county, kDemoPolygons, false);
                        EXPECT_EQ(gps::PointIsInCounty(county, pLat, pLon, kDemoPolygons), expected)
                            << "the program: " << where;
                        EXPECT_EQ(module.ContainsPoint(pLat, pLon), expected) << "the module as read: " << where;
                        module.Reproject(pLat, pLon);
                        EXPECT_EQ(module.ContainsPoint(pLat, pLon), expected) << "the module reprojected: " << where;
                        inside += expected ? 1 : 0;
                    }
                    ++tested;
                }
            }
        }
    }
    gps::FreeCountyPolygonPool();
    EXPECT_GT(tested, 100);
    EXPECT_GE(inside, tested / 2) << "one side of each vertex lies in its county";
}
