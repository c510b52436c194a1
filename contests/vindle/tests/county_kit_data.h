// A state laid out by the county kit for the benchmarks: its counties with their neighbours, the
// state box of its MAX lines and, when there is one, the list of drive fixes.
#pragma once

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "contests/vindle/Statemethods.h"

namespace kitbench {

using vindle::TCountyEntry;

struct TBenchData {
    std::string dir;
    std::vector<std::pair<float, float>> fixes;
    std::vector<TCountyEntry> counties;
    float west = -180, east = 0, south = 0, north = 90;  // the state box of the kit's MAX lines
    bool ok = false;
};

// The state in the folder the environment variable names. The kit's county source: "Name:cq:itu:group:
// lat:lon:utc:ABBR:" headers and "=adj=" name lists.
inline TBenchData LoadCountyKit(const char* variable)
{
    TBenchData d;
    const char* dir = std::getenv(variable);
    if (dir == nullptr) return d;
    d.dir = std::string(dir) + "/";
    std::vector<std::string> lines;
    polygons::ReadTextLines(d.dir + "points.txt", lines);
    for (const auto& line : lines) {
        float lat = 0, lon = 0;
        if (std::sscanf(line.c_str(), "%f,%f", &lat, &lon) == 2) d.fixes.emplace_back(lat, lon);
    }
    std::vector<std::string> box;
    for (const auto& entry : std::filesystem::directory_iterator(d.dir)) {
        if (entry.path().filename().string().ends_with("_MaxLines.txt")) polygons::ReadTextLines(entry.path(), box);
        if (entry.path().filename().string().ends_with("_Counties.txt")) polygons::ReadTextLines(entry.path(), lines);
    }
    for (const auto& line : box) {
        const float value = std::strtof(line.substr(line.find('=') + 1).c_str(), nullptr);
        if (line.rfind("MAX_WEST=", 0) == 0) d.west = value;
        if (line.rfind("MAX_EAST=", 0) == 0) d.east = value;
        if (line.rfind("MAX_SOUTH=", 0) == 0) d.south = value;
        if (line.rfind("MAX_NORTH=", 0) == 0) d.north = value;
    }
    std::unordered_map<std::string, std::string> byName;
    std::vector<std::vector<std::string>> adjacentNames;
    for (const auto& line : lines) {
        if (line.rfind("=adj=", 0) == 0) {
            std::string names = line.substr(5, line.size() - 6);
            for (size_t at = 0; at <= names.size();) {
                const size_t comma = std::min(names.find(',', at), names.size());
                adjacentNames.back().push_back(names.substr(at, comma - at));
                at = comma + 1;
            }
        } else if (std::count(line.begin(), line.end(), ':') == 8) {
            const std::string name = line.substr(0, line.find(':'));
            const std::string rest = line.substr(0, line.size() - 1);
            const std::string code = rest.substr(rest.rfind(':') + 1);
            byName[name] = code;
            d.counties.push_back({code, name, {}});
            adjacentNames.emplace_back();
        }
    }
    for (size_t i = 0; i < d.counties.size(); ++i)
        for (const auto& name : adjacentNames[i]) d.counties[i].Adjacent.push_back(byName[name]);
    d.ok = !d.counties.empty();
    return d;
}

inline vindle::TCountyGeography GeographyOf(const TBenchData& data)
{
    vindle::TCountyGeography g;
    g.SetCounties(data.counties);
    g.PolygonDirectory = data.dir + "Polygons/";
    g.MaxWest = data.west;
    g.MaxEast = data.east;
    g.MaxSouth = data.south;
    g.MaxNorth = data.north;
    return g;
}

}  // namespace kitbench
