// The route scan over the states (see Routescan.h).
#include "client/gps/Routescan.h"

#include <algorithm>
#include <fstream>

#include "client/gps/Countypolygons.h"
#include "platform/core/Files.h"
#include "platform/core/Paths.h"
#include "platform/core/TextUtil.h"
#include "polygons/Kmlcoordinates.h"

namespace gps {

namespace {

// Points of a route test file: "latitude,longitude" lines; other lines are skipped.
std::vector<polygons::TLatLonPoint> ReadRouteTestFile(const std::string& path)
{
    std::vector<polygons::TLatLonPoint> points;
    std::vector<std::string> lines;
    // An unreadable file looks the same as an empty one: the callers get no points, so the length
    // is 0 and no state is entered.
    if (!polygons::ReadTextLines(polygons::ExistingFile(path), lines)) return points;
    for (const std::string& line : lines) {
        const size_t comma = line.find(',');
        if (comma == std::string::npos) continue;
        const std::string first = Trim(line.substr(0, comma));
        const std::string rest = line.substr(comma + 1);
        // Without a second comma, find gives npos and substr takes the whole rest. So "38.9,-77.5"
        // and "38.9,-77.5,12" both give the point 38.9, -77.5.
        const std::string second = Trim(rest.substr(0, rest.find(',')));
        if (first.empty() || second.empty()) continue;
        points.emplace_back(polygons::FloatOf(first), polygons::FloatOf(second));
    }
    return points;
}

}  // namespace

// Points are appended to what the vector already holds; it is not cleared here, and a file that
// can't be read leaves it untouched.
bool ReadRouteKml(const std::string& path, std::vector<polygons::TLatLonPoint>& points)
{
    std::string text;
    if (!ReadFileText(polygons::ExistingFile(path), text)) return false;
    // Every tuple of every LineString, wherever it stands; a broken document keeps what came before.
    polygons::ForEachKmlTuple(text, [&points](const polygons::TKmlTuple& tuple) {
        // KML puts the longitude first, while a point takes the latitude first, so the two are
        // swapped: "-77.5,38.9,0" becomes latitude 38.9, longitude -77.5. A tuple with either
        // number blank is dropped.
        const size_t comma = tuple.Text.find(',');
        if (comma != std::string_view::npos) {
            const std::string_view rest = tuple.Text.substr(comma + 1);
            const std::string_view lat = rest.substr(0, rest.find(','));
            if (!Trim(tuple.Text.substr(0, comma)).empty() && !Trim(lat).empty())
                points.emplace_back(polygons::FloatOf(lat), polygons::FloatOf(tuple.Text.substr(0, comma)));
        }
        return true;
    });
    return true;
}

float PathFileLength(const std::string& path)
{
    const auto points = ReadRouteTestFile(path);
    float length = 0;
    for (size_t i = 1; i < points.size(); ++i)
        length += static_cast<float>(polygons::PolyGreatCircleMiles(points[i - 1].Latitude, points[i - 1].Longitude,
                                                                    points[i].Latitude, points[i].Longitude));
    return length;
}

bool PointInAnyNearCounty(std::vector<polygons::TDistanceRecord>& records, float lat, float lon, float limit,
                          const std::string& polygonDirectory)
{
    // The early break is right only for records sorted by rising distance. A record exactly at the
    // limit is still tested.
    for (const auto& record : records) {
        if (record.GetDistance() > limit) break;
        if (PointIsInCounty(record.GetCountyCode(), lat, lon, polygonDirectory)) return true;
    }
    return false;
}

bool PathEntersState(std::string_view abbreviation, const std::string& routeTestFile,
                     const std::vector<std::string>& countyCodes, const std::string& polygonDirectory)
{
    // Outlines pooled by earlier work are dropped before the scan, and this state's own after it,
    // so the pool doesn't grow from state to state.
    FreeCountyPolygonPool();
    std::vector<polygons::TDistanceRecord> records;
    // An empty abbreviation would be a prefix of every code, so it is ruled out and leads to
    // false. The distance of 0 is a placeholder until the first point is known.
    for (const std::string& code : countyCodes)
        if (!abbreviation.empty() && code.compare(0, abbreviation.size(), abbreviation) == 0) records.emplace_back(code, 0.0f);
    if (records.empty()) return false;
    const float length = PathFileLength(routeTestFile);
    const auto points = ReadRouteTestFile(routeTestFile);
    bool entered = false;
    for (size_t i = 0; i < points.size() && !entered; ++i) {
        // Distances are measured and sorted once, from the first point. That is enough because no
        // later point can be farther from the first than the path is long: legs of 10 and 15 miles
        // give a limit of 25, so a county 30 miles from the start can't hold any of the points.
        if (i == 0) {
            for (auto& record : records)
                UpdateDistanceToBall(record, points[0].Latitude, points[0].Longitude, polygonDirectory);
            std::stable_sort(records.begin(), records.end(), [](const auto& a, const auto& b) {
                return polygons::CompareDistanceRecords(a, b) < 0;
            });
        }
        entered = PointInAnyNearCounty(records, points[i].Latitude, points[i].Longitude, length, polygonDirectory);
    }
    FreeCountyPolygonPool();
    return entered;
}

std::string StateAbbreviation(const std::string& stateNameFile, std::string_view stateName)
{
    std::vector<std::string> lines;
    if (!polygons::ReadTextLines(polygons::ExistingFile(stateNameFile), lines)) return std::string();
    for (const std::string& line : lines) {
        const size_t equal = line.find('=');
        // The first line whose name matches wins. "Virginia=VA" gives "VA" for "Virginia", and a
        // longer value is cut to two characters.
        if (equal == std::string::npos || !SameText(Trim(line.substr(0, equal)), Trim(stateName))) continue;
        return Trim(line.substr(equal + 1)).substr(0, 2);
    }
    return std::string();
}

std::vector<std::string> ScanRoutePoints(const std::vector<polygons::TLatLonPoint>& points, const TRouteScan& scan)
{
    // A point inside several overlapping boxes is added to each of them. The outer loop runs over
    // the points, so each range collects its points in route order, which the length of the path
    // depends on.
    std::vector<polygons::TStateRange> ranges = polygons::ReadStateRanges(scan.StateRangesFile);
    for (const auto& point : points)
        for (auto& range : ranges)
            if (range.Contains(point.Latitude, point.Longitude)) range.AddPoint(point.Latitude, point.Longitude);
    std::vector<std::string> results;
    // Without a readable state-name file there are no abbreviations to pick counties by, so one
    // point inside the box is enough to list the state.
    const bool outlines = !scan.StateNameFile.empty() && FileIsReadable(polygons::ExistingFile(scan.StateNameFile));
    for (const auto& range : ranges) {
        if (range.PointCount() < 1) continue;
        if (!outlines) {
            results.push_back(range.GetName());
            continue;
        }
        // PathEntersState reads its points from a file, so they must be written before it is
        // called. A range named Virginia uses zzVirginia_TestPath.txt in the maps folder.
        const std::string testFile = NormalizePath(scan.MapsDirectory + "/zz" + range.GetName() + "_TestPath.txt");
        range.WritePoints(testFile);
        const std::string abbreviation = StateAbbreviation(scan.StateNameFile, range.GetName());
        if (PathEntersState(abbreviation, testFile, scan.CountyCodes, scan.PolygonDirectory))
            results.push_back(range.GetName());
    }
    FreeCountyPolygonPool();
    return results;
}

bool StateEntryIsNamed(std::string_view entry, std::string_view name)
{
    const std::string wanted = Trim(name);
    // A blank name would otherwise equal the empty half of an entry such as "VA-".
    if (wanted.empty()) return false;
    const size_t dash = entry.find('-');
    const std::string whole = Trim(entry);
    // Only the first dash splits the entry, so later dashes belong to the name. "VA-Virginia"
    // matches "VA" and "Virginia", but not the whole "VA-Virginia"; an entry with no dash must
    // match as a whole.
    if (dash == std::string_view::npos) return whole == wanted;
    return Trim(entry.substr(dash + 1)) == wanted || Trim(entry.substr(0, dash)) == wanted;
}

}  // namespace gps
