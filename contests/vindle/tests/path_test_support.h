// What the drive-path and crossing-search tests share: a scratch folder with the hand-made county
// fixture, its county list, drive-path KML documents and a county-line search on scratch files.
#pragma once

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "contests/vindle/Pathsearch.h"
#include "county_fixture.h"

namespace pathtest {

namespace fs = std::filesystem;

struct TScratch {
    fs::path path = fs::temp_directory_path() / ("vindle_path_" + std::to_string(::getpid()));
    TScratch()
    {
        fs::remove_all(path);
        fs::create_directories(path);
        for (const auto& entry : fs::directory_iterator(POLYGON_FIXTURE_DIR))
            fs::copy(entry.path(), path / entry.path().filename());
    }
    ~TScratch() { fs::remove_all(path); }
    std::string Dir() const { return path.string() + "/"; }
    std::string Path(const std::string& name) const { return (path / name).string(); }
    void Write(const std::string& name, const std::string& text) const { std::ofstream(path / name) << text; }
    std::string Read(const std::string& name) const
    {
        std::ifstream in(path / name, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
};

inline vindle::TCountyGeography Fixture(const std::string& dir) { return CountyFixture(dir); }

// A drive path as the program's waypoint dialog exports it (one "longitude,latitude" line a point).
inline std::string DrivePathDocument(const std::vector<std::pair<double, double>>& points)
{
    std::string text =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<kml xmlns=\"http://www.opengis.net/kml/2.2\">\n<Document>\n"
        "  <name>Streets_Trips</name>\n  <Style id=\"lineStyle\">\n    <LineStyle>\n      <color>99990000</color>\n"
        "      <width>6</width>\n    </LineStyle>\n  </Style>\n  <Placemark>\n  <name>Path</name>\n"
        "  <styleUrl>#lineStyle</styleUrl>\n              <LineString>\n         <tessellate>1</tessellate>\n"
        "         <coordinates>\n";
    for (const auto& [lat, lon] : points) {
        char line[80];
        std::snprintf(line, sizeof line, "        %.8f,%.8f\n", lon, lat);
        text += line;
    }
    return text + "         </coordinates>\n      </LineString>\n    </Placemark>\n</Document>\n</kml>\n";
}

// Points every so many miles (about) along straight legs between the corners.
inline std::vector<std::pair<double, double>> Densified(const std::vector<std::pair<double, double>>& corners,
                                                        double spacingDegrees)
{
    std::vector<std::pair<double, double>> points;
    for (size_t i = 0; i + 1 < corners.size(); ++i) {
        const auto [lat0, lon0] = corners[i];
        const auto [lat1, lon1] = corners[i + 1];
        const double span = std::max(std::fabs(lat1 - lat0), std::fabs(lon1 - lon0));
        const int n = std::max(1, static_cast<int>(std::ceil(span / spacingDegrees)));
        for (int k = 0; k < n; ++k) points.emplace_back(lat0 + (lat1 - lat0) * k / n, lon0 + (lon1 - lon0) * k / n);
    }
    points.push_back(corners.back());
    return points;
}

// A county-line search on the scratch folder's files.
struct TCrossingLocatorForTests {
    TCrossingLocatorForTests(const TScratch& s, const vindle::TCountyGeography& g)
        : locator(s.Path("in.kml"), s.Path("valid.kml"), s.Path("refined.txt"), s.Path("crossings.txt"),
                  s.Path("estimates.txt"), g)
    {
        locator.SetStateBox(g.MaxNorth, g.MaxSouth, g.MaxEast, g.MaxWest);
    }
    vindle::TCrossingLocator& Get() { return locator; }
    vindle::TCrossingLocator locator;
};

}  // namespace pathtest
