// County location at a position (see Statemethods.h).
#include "contests/vindle/Statemethods.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>

#include "contestframework/Geodesy.h"
#include "platform/core/Paths.h"
#include "platform/core/TextUtil.h"

namespace vindle {

namespace {

constexpr size_t kLineLength = 71;
constexpr size_t kNameLength = 50;

std::vector<std::string_view> Fields(std::string_view line) { return polygons::Tokens(line, ","); }

bool IsInLine(std::string_view line)
{
    const auto fields = Fields(line);
    return fields.size() >= 5 && SameText(Trim(fields[4]), "IN");
}

std::string LocationLine(const TCountyEntry& county, int radius, float distance, bool inside)
{
    char number[32];
    std::snprintf(number, sizeof number, "%.2f", static_cast<double>(distance));
    std::string line = polygons::CountyCodeOf(county.Abbreviation) + "," + county.Name.substr(0, kNameLength) + "," +
                       std::to_string(radius) + "," + number + "," + (inside ? "IN" : "OUT");
    if (line.size() > kLineLength) line.resize(kLineLength);
    return line;
}

// What both searches do with the lines they found.
void Finish(TCountyGeography& geography, TCountySearch& search, const std::vector<std::string>& keep, int inCount,
            long double lon, long double lat)
{
    if (inCount > 1) KeepSmallestInCounty(search.Lines);
    PruneCountyPolygonPool(geography.Pool, geography.Parked, keep, geography.PolygonDirectory);
    if (!geography.ReprojectionGuard &&
        PoolNeedsReprojection(geography.Pool, geography.PlanarModelThreshold, lat, lon)) {
        geography.ReprojectionGuard = true;
        ReprojectCountyPolygonPool(geography.Pool, lat, lon);
        geography.ReprojectionGuard = false;
    }
    if (inCount == 0 && search.RememberedInLine.find(",IN") != std::string::npos)
        search.Lines.push_back(search.RememberedInLine);
}

// The line of one county whose ball holds the position, or false.
bool TestCounty(TCountyPolygon& polygon, const TCountyEntry& county, long double lon, long double lat,
                TCountySearch& search, int& inCount)
{
    float distance = 0;
    if (!polygon.IsWithinBoundingBall(lat, lon, distance)) return false;
    const bool inside = polygon.ContainsPoint(lat, lon);
    search.Lines.push_back(LocationLine(county, polygon.GetOuterRadius(), distance, inside));
    if (inside) {
        search.RememberedInLine = search.Lines.back();
        ++inCount;
    }
    return true;
}

}  // namespace

void TCountyGeography::SetCounties(std::vector<TCountyEntry> counties)
{
    Counties = std::move(counties);
    countyBalls_.assign(Counties.size(), nullptr);
    reach_.assign(Counties.size(), TBallReach{});
    index_.clear();
    for (size_t i = 0; i < Counties.size(); ++i) index_.emplace(UpperCase(Counties[i].Abbreviation), i);
}

const TCountyEntry* TCountyGeography::Find(std::string_view abbreviation) const
{
    const auto found = index_.find(UpperCase(Trim(abbreviation)));
    return found == index_.end() ? nullptr : &Counties[found->second];
}

bool TCountyGeography::BallHolds(std::string_view abbreviation, long double lat, long double lon)
{
    return balls_.Holds(PolygonDirectory, abbreviation, lat, lon, cfw::GreatCircleMiles);
}

void TCountyGeography::CheckBalls()
{
    if (countyBalls_.size() == Counties.size() && reach_.size() == Counties.size() &&
        ballsDirectory_ == PolygonDirectory)
        return;
    countyBalls_.assign(Counties.size(), nullptr);
    reach_.assign(Counties.size(), TBallReach{});
    ballsDirectory_ = PolygonDirectory;
}

bool TCountyGeography::BallHolds(const TCountyEntry& county, long double lat, long double lon)
{
    const std::less<const TCountyEntry*> before;
    if (Counties.empty() || before(&county, Counties.data()) || !before(&county, Counties.data() + Counties.size()))
        return BallHolds(county.Abbreviation, lat, lon);
    const size_t index = static_cast<size_t>(&county - Counties.data());
    if (countyBalls_.size() != Counties.size() || reach_.size() != Counties.size()) CheckBalls();
    const polygons::TBallCache::TEntry*& entry = countyBalls_[index];
    TBallReach& reach = reach_[index];
    if (entry == nullptr) {
        entry = &balls_.Lookup(PolygonDirectory, county.Abbreviation);
        if (entry->Loaded) {
            reach.Lat = static_cast<double>(entry->Ball.GetLatitude());
            reach.Lon = static_cast<double>(entry->Ball.GetLongitude());
            // A hair wider than the ball cache's own reach: the cache has the last word.
            reach.LatReach = static_cast<double>(entry->LatitudeReach) * 1.0001 + 1e-9;
            reach.LonReach = static_cast<double>(entry->LongitudeReach) * 1.0001 + 1e-9;
        }
    }
    // Most counties of a state are passed over here, from one small array, before any distance.
    if (std::fabs(static_cast<double>(lat) - reach.Lat) > reach.LatReach) return false;
    double dLon = std::fabs(static_cast<double>(lon) - reach.Lon);
    if (dLon > 180) dLon = 360 - dLon;
    if (dLon > reach.LonReach) return false;
    return polygons::TBallCache::Holds(*entry, lat, lon, cfw::GreatCircleMiles);
}

void TCountyGeography::Clear()
{
    balls_.Clear();
    countyBalls_.clear();
    reach_.clear();
    SetCounties({});
    Pool.clear();
    Parked.clear();
    ReprojectionGuard = false;
}

void CountyLocationOfPoint(TCountyGeography& geography, TCountySearch& search, float lat, float lon, int& count,
                           std::string& name)
{
    CountyLocationOfPoint(geography, search, static_cast<long double>(lat), static_cast<long double>(lon), count, name);
}

void CountyLocationOfPoint(TCountyGeography& geography, TCountySearch& search, long double lat, long double lon,
                           int& count, std::string& name)
{
    lat = std::fabs(lat);
    if (lon > 0) lon = -lon;
    name.clear();
    if (lon < geography.MaxWest || lon > geography.MaxEast || lat < geography.MaxSouth || lat > geography.MaxNorth) {
        search.Lines.clear();
        count = 0;
        name = "Unknown";
        return;
    }
    if (!search.Lines.empty()) {
        std::vector<std::string> candidates;
        CollectCandidateCounties(geography, search.Lines, candidates);
        LocateCountiesNear(geography, candidates, std::string_view(), search, lon, lat);
    } else {
        LocateCountiesFull(geography, search, lon, lat);
    }
    count = static_cast<int>(search.Lines.size());
    for (const std::string& line : search.Lines) {
        const auto fields = Fields(line);
        if (fields.size() < 5 || !SameText(Trim(fields[4]), "IN")) continue;
        const TCountyEntry* county = geography.Find(fields[0]);
        name = county != nullptr ? county->Name : std::string();
    }
}

void LocateCountiesFull(TCountyGeography& geography, TCountySearch& search, long double lon, long double lat)
{
    search.Lines.clear();
    if (geography.Counties.empty()) return;
    geography.CheckBalls();
    std::vector<std::string> keep;
    int inCount = 0;
    for (const TCountyEntry& county : geography.Counties) {
        // The ball first: only a county whose ball holds the position has its outline asked.
        if (!geography.BallHolds(county, lat, lon)) continue;
        TCountyPolygon* polygon = FindOrLoadCountyPolygon(geography.Pool, geography.Parked, county.Abbreviation,
                                                          geography.PolygonDirectory);
        if (polygon == nullptr || !TestCounty(*polygon, county, lon, lat, search, inCount)) continue;
        keep.push_back(county.Abbreviation);
        AddCountyPolygonToPool(geography.Pool, geography.Parked, county.Abbreviation, geography.PolygonDirectory);
    }
    Finish(geography, search, keep, inCount, lon, lat);
}

void LocateCountiesNear(TCountyGeography& geography, const std::vector<std::string>& candidates, std::string_view,
                        TCountySearch& search, long double lon, long double lat)
{
    search.Lines.clear();
    if (geography.Counties.empty() || candidates.empty()) return;
    geography.CheckBalls();
    std::vector<const TCountyEntry*> counties;
    for (const std::string& candidate : candidates)
        if (const TCountyEntry* county = geography.Find(candidate)) counties.push_back(county);
    std::sort(counties.begin(), counties.end());  // the county list's order
    counties.erase(std::unique(counties.begin(), counties.end()), counties.end());
    std::vector<std::string> keep;
    int inCount = 0;
    for (const TCountyEntry* county : counties) {
        TCountyPolygon* polygon = nullptr;
        const int index = IndexOfCountyInPool(geography.Pool, county->Abbreviation);
        if (index >= 0) {
            polygon = geography.Pool[static_cast<size_t>(index)].get();
        } else {
            // A county whose ball does not hold the position would leave the pool at once.
            if (!geography.BallHolds(*county, lat, lon)) continue;
            polygon = AddCountyPolygonToPool(geography.Pool, geography.Parked, county->Abbreviation,
                                             geography.PolygonDirectory);
        }
        if (polygon != nullptr && TestCounty(*polygon, *county, lon, lat, search, inCount))
            keep.push_back(county->Abbreviation);
    }
    // No candidate holds the position: the station may have jumped, or come into a county that is no
    // neighbour of the last one from outside every outline. Every county is asked before the
    // remembered county may stand in.
    if (inCount == 0) {
        LocateCountiesFull(geography, search, lon, lat);
        return;
    }
    Finish(geography, search, keep, inCount, lon, lat);
}

void CollectCandidateCounties(const TCountyGeography& geography, const std::vector<std::string>& lines,
                              std::vector<std::string>& candidates)
{
    candidates.clear();
    if (geography.Counties.empty()) return;
    for (const std::string& line : lines) {
        if (!IsInLine(line)) continue;
        const std::string abbreviation = Trim(Fields(line)[0]);
        if (const TCountyEntry* county = geography.Find(abbreviation))
            for (const std::string& adjacent : county->Adjacent) candidates.push_back(Trim(adjacent));
        candidates.push_back(abbreviation);
    }
    std::sort(candidates.begin(), candidates.end(),
              [](const std::string& a, const std::string& b) { return CompareTextAscii(a, b) < 0; });
    candidates.erase(std::unique(candidates.begin(), candidates.end(),
                                 [](const std::string& a, const std::string& b) { return SameText(a, b); }),
                     candidates.end());
}

void KeepSmallestInCounty(std::vector<std::string>& lines)
{
    const std::vector<std::string> all = std::move(lines);
    lines.clear();
    const std::string* smallest = nullptr;
    double smallestRadius = 0;
    for (const std::string& line : all) {
        if (!IsInLine(line)) continue;
        const double radius = static_cast<double>(polygons::NumberOf(Fields(line)[2]));
        if (smallest == nullptr || radius < smallestRadius) {
            smallest = &line;
            smallestRadius = radius;
        }
    }
    if (smallest != nullptr) lines.push_back(*smallest);
}

bool HasInCountyLine(const std::vector<std::string>& lines)
{
    return std::any_of(lines.begin(), lines.end(), [](const std::string& line) { return IsInLine(line); });
}

}  // namespace vindle
