// The states check of a drive path and the reversed path's name (see Crossingsearch.h).
#include "contests/vindle/Crossingsearch.h"

#include <algorithm>
#include <map>
#include <memory>

#include "contestframework/FwText.h"
#include "contestframework/Geodesy.h"
#include "contests/vindle/DefinitionFile.h"
#include "contests/vindle/Pathkml.h"
#include "contests/vindle/Polyunit.h"
#include "platform/core/Files.h"
#include "platform/core/Paths.h"
#include "platform/core/TextUtil.h"
#include "polygons/StateRange.h"

namespace vindle {

namespace {

// Works out which states a drive path touches outside the operation. StatesOutsideOperation sorts
// the path's points into state boxes, drops the states of the operation and hands each state left
// over to PathEntersState, which tests the points against that state's county outlines, nearest
// county first. One TOutlineCache lives through the whole check, so an outline loaded for one
// point serves the later ones. The outline names come in from the caller, as
// CountyHunterPolygonNames reads them. The reversed path's name is worked out from the text alone,
// without touching a file.
bool Exists(const std::string& path) { return !path.empty() && !FindFileCaseInsensitive(NormalizePath(path)).empty(); }

// The second field of each state-selection line whose third field holds "Y".
std::vector<std::string> StatesOfOperation(const std::vector<std::string>& lines)
{
    std::vector<std::string> states;
    for (const std::string& line : lines) {
        // Both "-" and "," part the fields, so "1-Ohio,Y" gives "1", "Ohio" and "Y", and Ohio is
        // taken. The third field need only contain a capital Y somewhere.
        const std::vector<std::string> fields = cfw::SplitTokens(line, "-,");
        if (fields.size() >= 3 && fields[2].find('Y') != std::string::npos) states.push_back(Trim(fields[1]));
    }
    return states;
}

std::string StateAbbreviation(const std::vector<std::string>& lines, std::string_view state)
{
    // The first matching line wins. No match gives an empty text, which PathEntersState answers
    // with false.
    for (const std::string& line : lines) {
        const size_t equal = line.find('=');
        if (equal != std::string::npos && SameText(Trim(line.substr(0, equal)), Trim(state)))
            return Trim(line.substr(equal + 1));
    }
    return {};
}

// The county-hunter outlines of one check, each read when first asked for.
class TOutlineCache {
public:
    explicit TOutlineCache(std::string folder) : folder_(std::move(folder)) {}
    // The reference stays valid as long as the cache does: the map owns each outline through a
    // pointer and nothing is ever erased.
    TCountyPolygon& Get(const std::string& code)
    {
        // For a new code the map inserts a null pointer, which is the sign that the outline still
        // has to be loaded.
        std::unique_ptr<TCountyPolygon>& polygon = polygons_[code];
        if (!polygon) polygon = std::make_unique<TCountyPolygon>(code, folder_, false);
        return *polygon;
    }

private:
    std::string folder_;
    std::map<std::string, std::unique_ptr<TCountyPolygon>> polygons_;
};

bool PathEntersState(const polygons::TStateRange& range, std::string_view abbreviation,
                     const std::vector<std::string>& polygonNames, TOutlineCache& outlines, const std::string& folder)
{
    const std::vector<polygons::TLatLonPoint>& points = range.Points();
    // An empty abbreviation would match the start of every outline name, and the distances below
    // need a first point.
    if (abbreviation.empty() || points.empty()) return false;
    std::vector<polygons::TDistanceRecord> candidates;
    // The counties of a state are found by the start of their names. Their distances stay 0 until
    // they are measured below.
    for (const std::string& name : polygonNames)
        if (name.size() >= abbreviation.size() && SameText(name.substr(0, abbreviation.size()), abbreviation))
            candidates.emplace_back(name.substr(0, 6), 0.0f);
    // The sum of the legs between neighbouring points. A single point gives 0, which leaves only
    // counties at distance 0 to be tested.
    float length = 0;
    for (size_t i = 1; i < points.size(); ++i)
        length += static_cast<float>(cfw::GreatCircleMiles(points[i - 1].Latitude, points[i - 1].Longitude,
                                                           points[i].Latitude, points[i].Longitude));
    for (polygons::TDistanceRecord& record : candidates)
        MeasureDistanceBeyondBall(record, points[0].Latitude, points[0].Longitude, folder);
    // The break in the loop below relies on the nearest county coming first.
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const auto& a, const auto& b) { return polygons::CompareDistanceRecords(a, b) < 0; });
    // Every point of the test path lies within its length of the first: a county farther than that
    // from the first point holds none of them. The first point itself is tested as well.
    for (const polygons::TLatLonPoint& point : points) {
        for (const polygons::TDistanceRecord& record : candidates) {
            // With a length of 40 and counties at 5, 38 and 52 miles, the first two are tested and
            // the third ends the search for this point.
            if (record.GetDistance() > length) break;
            TCountyPolygon& county = outlines.Get(record.GetCountyCode());
            float distance = 0;
            // The ball test comes first, so the outline test runs only for points that pass it.
            // The distance it fills in is not used here.
            if (county.IsWithinBoundingBall(point.Latitude, point.Longitude, distance) &&
                county.ContainsPoint(point.Latitude, point.Longitude))
                return true;
        }
    }
    return false;
}

}  // namespace

std::vector<std::string> CountyHunterPolygonNames(const std::string& multsFile)
{
    std::vector<std::string> names;
    std::vector<std::string> lines;
    if (!ReadFileLines(multsFile, lines)) return names;
    for (const std::string& line : lines) {
        const size_t last = line.rfind(':');
        if (last == std::string::npos) continue;
        // When the only ":" stands at position 0, last - 1 would wrap around to npos and rfind
        // would search the whole line again.
        const size_t before = last == 0 ? std::string::npos : line.rfind(':', last - 1);
        const size_t start = before == std::string::npos ? 0 : before + 1;
        // "OH:Adams:12" gives "Adams". With a single ":" the field starts at the beginning of the
        // line.
        const std::string name = Trim(line.substr(start, last - start));
        if (!name.empty()) names.push_back(name);
    }
    return names;
}

std::vector<std::string> StatesOutsideOperation(const TStatesCheckFiles& files, const std::vector<std::string>& polygonNames,
                                                const std::function<void(const std::string&)>& status,
                                                std::string& fileError)
{
    fileError.clear();
    std::vector<std::string> reported;
    if (!Exists(files.PathFile)) {
        fileError = "Cannot open the LatLon file";
        return reported;
    }
    if (!Exists(files.StateRangesFile)) {
        fileError = "Cannot open the State Ranges file";
        return reported;
    }
    std::vector<polygons::TStateRange> ranges = polygons::ReadStateRanges(files.StateRangesFile);
    TKmlPath path;
    ReadKmlPath(files.PathFile, path);
    // A point goes into each range whose box holds it, so where boxes overlap it counts for
    // several states.
    for (const TKmlTuple& tuple : path.Tuples)
        for (polygons::TStateRange& range : ranges) {
            const float lat = static_cast<float>(tuple.Latitude), lon = static_cast<float>(tuple.Longitude);
            if (range.Contains(lat, lon)) range.AddPoint(lat, lon);
        }
    std::vector<std::string> selection;
    // An unreadable selection file ends the check with an empty list and leaves fileError empty.
    if (!ReadFileLines(files.StateSelectFile, selection)) return reported;
    const std::vector<std::string> operation = StatesOfOperation(selection);
    std::vector<std::string> abbreviations;
    // Without the abbreviations no outline can be chosen, so in the loop below the box alone
    // decides.
    const bool outlines = ReadFileLines(files.StateFullToAbbrevFile, abbreviations);
    TOutlineCache cache(files.PolygonFolder);
    for (const polygons::TStateRange& range : ranges) {
        if (range.PointCount() < 1) continue;
        const std::string name = range.GetName();
        if (std::any_of(operation.begin(), operation.end(), [&](const std::string& s) { return SameText(s, name); }))
            continue;
        if (!outlines) {
            reported.push_back(name);
            continue;
        }
        // The callback may be left empty, and calling an empty std::function throws.
        if (status) status("Checking " + cfw::Bounded(name, 20));
        // The test points are written before the outlines are tried, so the file is also there for
        // a state that ends up not reported.
        range.WritePoints(NormalizePath(files.MapsDirectory + "/zz" + name + "_TestPath.txt"));
        if (PathEntersState(range, StateAbbreviation(abbreviations, name), polygonNames, cache, files.PolygonFolder))
            reported.push_back(name);
    }
    return reported;
}

std::string ReversedPathName(const std::string& pathFile)
{
    const size_t slash = pathFile.find_last_of("/\\");
    const size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    // Searching from the file name on keeps a dot in a folder out of it: "maps.old/route" gives
    // "maps.old/routezzRev".
    const size_t dot = pathFile.find('.', nameStart);
    if (dot == std::string::npos) return pathFile + "zzRev";
    const size_t second = pathFile.find('.', dot + 1);
    // Only the part up to a second dot is kept, so "route.v2.kml" gives "routezzRev.v2". Without a
    // second dot, npos as the count takes the whole rest.
    return pathFile.substr(0, dot) + "zzRev." + pathFile.substr(dot + 1, second == std::string::npos ? second : second - dot - 1);
}

}  // namespace vindle
