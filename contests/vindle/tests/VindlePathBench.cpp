// The crossing search and the drive path on a state from the county kit, densified as a real
// installation's outlines are (TOVRA_PATH_BENCH_DIR names the folder, e.g. Iowa's 99 counties:
//   node tools/countykit/countykit.js --state IA --cq 4 --itu 7 --utc 6 --prefix IA --densify 1000 --out D
//   build/tools/countyxy D/Polygons): validate, refine and walk 100 and 500 miles of path, build a
// path of 1,000 vertices, and locate one position on it.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "contestframework/Geodesy.h"
#include "contests/vindle/Pathsearch.h"
#include "contests/vindle/RouteState.h"
#include "contests/vindle/VindleState.h"
#include "interfaces/ContestExports.h"
#include "county_kit_data.h"

namespace {

using namespace vindle;
using namespace kitbench;

const TBenchData& Data()
{
    static const TBenchData data = LoadCountyKit("TOVRA_PATH_BENCH_DIR");
    return data;
}

const std::string& Scratch()
{
    static const std::string dir = [] {
        const auto path = std::filesystem::temp_directory_path() / "vindle_path_bench";
        std::filesystem::create_directories(path);
        return path.string() + "/";
    }();
    return dir;
}

// A zigzag across the state's middle with a point every 0.2 mile or so, until the drive is done.
template <typename Done>
std::vector<std::pair<double, double>> Zigzag(Done done, double spacing = 0.2)
{
    const TBenchData& d = Data();
    const double south = d.south + 0.2 * (d.north - d.south), north = d.north - 0.2 * (d.north - d.south);
    const double west = d.west + 0.1 * (d.east - d.west), east = d.east - 0.1 * (d.east - d.west);
    std::vector<std::pair<double, double>> points{{south, west}};
    double length = 0, lat = south, lon = west, dLon = spacing / 52.0, dLat = 0.3 * spacing / 69.0;
    while (!done(length, points.size())) {
        if (lon + dLon > east || lon + dLon < west) dLon = -dLon;
        if (lat + dLat > north || lat + dLat < south) dLat = -dLat;
        length += static_cast<double>(cfw::GreatCircleMiles(lat, lon, lat + dLat, lon + dLon));
        lat += dLat;
        lon += dLon;
        points.emplace_back(lat, lon);
    }
    return points;
}

// A drive of the given length.
std::vector<std::pair<double, double>> Drive(double miles)
{
    return Zigzag([miles](double length, size_t) { return length >= miles; });
}

// A drive of exactly so many vertices (about 200 miles for 1,000). Cutting a drive of a length to a
// count instead would pad it with vertices at 0,0 when its points fall short.
std::vector<std::pair<double, double>> DriveOfVertices(size_t count)
{
    return Zigzag([count](double, size_t points) { return points >= count; });
}

std::string WriteKml(const std::string& name, const std::vector<std::pair<double, double>>& points)
{
    const std::string path = Scratch() + name;
    std::ofstream out(path);
    out << "<kml><Placemark><LineString><coordinates>\n";
    out.precision(9);
    for (const auto& [lat, lon] : points) out << lon << "," << lat << ",0\n";
    out << "</coordinates></LineString></Placemark></kml>\n";
    return path;
}

void BM_SearchCrossings(benchmark::State& state)
{
    if (!Data().ok) return state.SkipWithError("lay out a state with the county kit (TOVRA_PATH_BENCH_DIR)");
    const std::string input = WriteKml("drive.kml", Drive(static_cast<double>(state.range(0))));
    const TCountyGeography g = GeographyOf(Data());
    size_t crossings = 0;
    for (auto _ : state) {
        TCrossingLocator locator(input, Scratch() + "valid.kml", Scratch() + "refined.txt", Scratch() + "crossings.txt",
                                 Scratch() + "estimates.txt", g);
        locator.SetStateBox(g.MaxNorth, g.MaxSouth, g.MaxEast, g.MaxWest);
        locator.ValidatePath();
        locator.RefinePath();
        locator.LocateCrossings();
        crossings = locator.Crossings().size();
    }
    state.counters["crossings"] = static_cast<double>(crossings);
    state.counters["counties"] = static_cast<double>(Data().counties.size());
}
BENCHMARK(BM_SearchCrossings)->Arg(100)->Arg(500)->Unit(benchmark::kMillisecond);

void BM_BuildPath1000Vertices(benchmark::State& state)
{
    if (!Data().ok) return state.SkipWithError("lay out a state with the county kit (TOVRA_PATH_BENCH_DIR)");
    const auto points = DriveOfVertices(1000);
    const std::string input = WriteKml("path1000.kml", points);
    const TCountyGeography g = GeographyOf(Data());
    for (auto _ : state) {
        TPath path(input, "", "", false, 1.0f, g);
        benchmark::DoNotOptimize(path.Vertices().data());
    }
}
BENCHMARK(BM_BuildPath1000Vertices)->Unit(benchmark::kMillisecond);

// One GPS fix along the path (the search window follows the station).
void BM_LocatePosition(benchmark::State& state)
{
    if (!Data().ok) return state.SkipWithError("lay out a state with the county kit (TOVRA_PATH_BENCH_DIR)");
    const auto points = DriveOfVertices(1000);
    const TCountyGeography g = GeographyOf(Data());
    TPath path(WriteKml("path1000.kml", points), "", "", false, 1.0f, g);
    size_t i = 0, located = 0;
    for (auto _ : state) {
        float mile = 0;
        located += path.LocatePosition(points[i].first + 0.0005, points[i].second, mile) ? 1 : 0;
        i = (i + 1) % points.size();
    }
    state.counters["on path"] = static_cast<double>(located) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_LocatePosition)->Unit(benchmark::kMicrosecond);

// The vicinity refresh the host asks on every fix: the near scan after the first full one.
void BM_CountiesInVicinityPerFix(benchmark::State& state)
{
    if (!Data().ok) return state.SkipWithError("lay out a state with the county kit (TOVRA_PATH_BENCH_DIR)");
    const auto points = Drive(200.0);
    State().Geography = GeographyOf(Data());
    State().CountyLocation = TCountySearch{};
    size_t i = 0;
    int32_t count = 0;
    for (auto _ : state) {
        NUMCOUNTIESINVICINITY(static_cast<float>(points[i].first), static_cast<float>(points[i].second), &count);
        i = (i + 1) % points.size();
    }
    State().Geography.Clear();
}
BENCHMARK(BM_CountiesInVicinityPerFix)->Unit(benchmark::kMicrosecond);

// The distance to the next crossing along a 1,000-vertex drive path, one fix after another. The
// crossing lies inside the path's last segment, so the distance from the start is the path's length.
void BM_DistanceToNextCountyPerFix(benchmark::State& state)
{
    if (!Data().ok) return state.SkipWithError("lay out a state with the county kit (TOVRA_PATH_BENCH_DIR)");
    const auto points = DriveOfVertices(1000);
    const double crossingLat = (points[998].first + points[999].first) / 2;
    const double crossingLon = (points[998].second + points[999].second) / 2;
    // Crossing words hold no blanks.
    auto word = [](std::string name) {
        name.erase(std::remove(name.begin(), name.end(), ' '), name.end());
        return name;
    };
    const std::string from = word(Data().counties[0].Name), to = word(Data().counties[1].Name);
    char line[256];
    std::snprintf(line, sizeof line, "%s-%s X %.8f %.8f 0\n", from.c_str(), to.c_str(), crossingLat, crossingLon);
    std::ofstream(Scratch() + "crossing1000.txt") << line;
    State().Geography = GeographyOf(Data());
    TRouteState& r = Route();
    r.Clear();
    r.DrivePath = std::make_unique<TPath>(WriteKml("path1000.kml", points), "", Scratch() + "crossing1000.txt", false,
                                          1.0f, State().Geography);
    r.Crossings.emplace_back("A-B", from, to, "X", 1, std::to_string(crossingLat), std::to_string(crossingLon), "0",
                             "GMAP");
    r.NextCrossing = 0;
    char lat[32], lon[32], text[16];
    int32_t status = 0;
    auto distanceAt = [&](size_t i) {
        std::snprintf(lat, sizeof lat, "%.8f", points[i].first);
        std::snprintf(lon, sizeof lon, "%.8f", points[i].second);
        GETDISTANCETONEXTCTY(lat, lon, text, 9, &status);
    };
    distanceAt(0);
    state.counters["miles from start"] = status == 2 ? std::atof(text) : -1.0;
    size_t i = 0, onPath = 0;
    for (auto _ : state) {
        distanceAt(i);
        onPath += status == 2 ? 1 : 0;
        i = (i + 1) % 999;
    }
    state.counters["on path"] = static_cast<double>(onPath) / static_cast<double>(state.iterations());
    r.Clear();
    State().Geography.Clear();
}
BENCHMARK(BM_DistanceToNextCountyPerFix)->Unit(benchmark::kMicrosecond);

}  // namespace
