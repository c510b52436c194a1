// The program and the state QSO party module read the same plane files with their own projections:
// for positions off the county lines both must name the same county of the demo party's Delaware.
#include <gtest/gtest.h>

#include <cmath>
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
