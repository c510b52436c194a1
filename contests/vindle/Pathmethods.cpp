// The drive path, its waypoints and crossings, and the questions asked while driving (see Pathmethods.h).
#include "contests/vindle/Pathmethods.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ostream>
#include <sstream>

#include "contestframework/Geodesy.h"
#include "contestframework/TimeTools.h"
#include "contests/vindle/Pathkml.h"
#include "contests/vindle/RouteChecks.h"
#include "platform/core/Files.h"
#include "platform/core/TextUtil.h"
#include "platform/ui/Messages.h"

namespace vindle {

namespace {

constexpr size_t kCountyLength = 50;

std::vector<std::string> Words(std::string_view line)
{
    std::vector<std::string> words;
    for (const std::string_view word : polygons::Tokens(line, " \t\r\n")) words.emplace_back(word);
    return words;
}

std::string Fixed(double value, int decimals)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

std::string Cut(std::string text, size_t length)
{
    if (text.size() > length) text.resize(length);
    return text;
}

float Miles(double lat1, double lon1, double lat2, double lon2)
{
    return static_cast<float>(cfw::GreatCircleMiles(lat1, lon1, lat2, lon2));
}

// An angle difference folded into 0..180.
double Fold(double difference)
{
    // Headings 350 and 10 differ by 340, which folds to 20; a difference of -190 folds to 170.
    double a = std::fmod(std::fabs(difference), 360.0);
    return a > 180.0 ? 360.0 - a : a;
}

// The span is a fraction of a day, so 0.0625 comes out as "01:30".
std::string HoursMinutes(double span) { return FormatDateTime("hh:nn", TDateTime(span)); }

bool ReadLines(const std::string& file, std::vector<std::string>& lines)
{
    // An empty file name stands for no file and gives false without touching the disk.
    return !file.empty() && polygons::ReadTextLines(polygons::ExistingFile(file), lines);
}

void Tell(const std::string& message)
{
    // An empty message is dropped, so callers can pass on the result of SkippedEntriesMessage
    // without testing the count.
    if (!message.empty()) ShowMessage(message);
}

}  // namespace

// ---- location

TPathGeography::TPathGeography(const TCountyGeography& contest)
{
    geography_.SetCounties(contest.Counties);
    geography_.PolygonDirectory = contest.PolygonDirectory;
    geography_.MaxWest = contest.MaxWest;
    geography_.MaxEast = contest.MaxEast;
    geography_.MaxSouth = contest.MaxSouth;
    geography_.MaxNorth = contest.MaxNorth;
    geography_.PlanarModelThreshold = contest.PlanarModelThreshold;
}

std::string TPathGeography::CountyAt(double lat, double lon)
{
    int count = 0;
    std::string name;
    const long double la = lat, lo = lon;
    CountyLocationOfPoint(geography_, search_, la, lo, count, name);
    // An empty name and "Unknown" are final answers. Only a named county is checked against its
    // outline, and only when that check fails does the full search run.
    if (name.empty() || name == "Unknown" || InsideNamedCounty(name, la, lo)) return name;
    // In no outline the answer is the county remembered from before, and the near search only asks
    // that county's neighbours: a county across a gap would go unseen for miles. Ask every county.
    LocateCountiesFull(geography_, search_, lo, la);
    // The same question again, now with search_ as the full search left it. This answer is
    // returned without another outline test.
    CountyLocationOfPoint(geography_, search_, la, lo, count, name);
    return name;
}

bool TPathGeography::InsideNamedCounty(const std::string& name, long double lat, long double lon) const
{
    // The name leads to the abbreviation, and that to the outline in the pool. The first entry
    // with the name decides; a county with no outline in the pool counts as not inside, which
    // sends CountyAt to the full search.
    for (const TCountyEntry& county : geography_.Counties) {
        if (county.Name != name) continue;
        const int index = IndexOfCountyInPool(geography_.Pool, county.Abbreviation);
        return index >= 0 && geography_.Pool[static_cast<size_t>(index)]->ContainsPoint(lat, lon);
    }
    return false;
}

// ---- vertices

void TPathVertex::SetCounty(std::string_view county) { county_ = Cut(std::string(county), kCountyLength); }
void TPathVertex::SetGrid(std::string_view grid) { grid_ = Cut(std::string(grid), 6); }

float TPathVertex::DistanceTo(const TPathVertex& other) const { return DistanceTo(other.lat_, other.lon_); }
float TPathVertex::DistanceTo(double lat, double lon) const { return Miles(lat_, lon_, lat, lon); }

bool TPathVertex::SetPosition(double lat, double lon, TPathGeography& where)
{
    lat_ = lat;
    lon_ = lon;
    return RefreshLocation(where);
}

bool TPathVertex::RefreshLocation(TPathGeography& where)
{
    // County and grid are both set from the stored position, so lat_ and lon_ must be in place
    // first. The result is false only for an empty county name; "Unknown" still counts as an
    // answer.
    SetCounty(where.CountyAt(lat_, lon_));
    SetGrid(cfw::GridSquareOfLatLon(lat_, lon_));
    return !county_.empty();
}

void TPathVertex::SetGridPosition(double lat, double lon)
{
    // Moves the vertex and its grid but leaves county_ as it was, since no TPathGeography is at
    // hand to look the county up.
    lat_ = lat;
    lon_ = lon;
    SetGrid(cfw::GridSquareOfLatLon(lat, lon));
}

std::ostream& operator<<(std::ostream& out, const TPathVertex& v)
{
    return out << v.GetLongitude() << "," << v.GetLatitude() << "," << v.GetDistance() << "," << v.GetCounty() << ","
               << v.GetGrid();
}

// ---- waypoints

bool TPathWaypoint::Parse(std::string_view line, TPathWaypoint& waypoint)
{
    const std::vector<std::string> words = Words(line);
    const size_t n = words.size();
    if (n < 3) return false;
    TPathWaypoint w;
    double tolerance = 1.0;
    // With three words they are description, latitude and longitude, and the tolerance stays 1
    // mile. With more, the last three are latitude, longitude and tolerance: "Bay Bridge 38.99
    // -76.38 2" has n = 5 and latAt = 2, so the description is "Bay Bridge". A description of
    // several words therefore needs the tolerance written out.
    const size_t latAt = n == 3 ? 1 : n - 3;
    if (!ReadNumber(words[latAt], w.lat_) || !ReadNumber(words[latAt + 1], w.lon_)) return false;
    if (n > 3 && !ReadNumber(words[n - 1], tolerance)) return false;
    w.tolerance_ = static_cast<float>(tolerance);
    std::string description = words[0];
    for (size_t i = 1; i < latAt; ++i) description += " " + words[i];
    w.description_ = Cut(description, kDescriptionLength);
    // The caller's waypoint is assigned only here, so a line that fails leaves it unchanged.
    waypoint = std::move(w);
    return true;
}

bool TPathWaypoint::HasDescription(std::string_view text) const { return SameText(text, description_); }

namespace {
// Miles from the great circle through the segment.
float CrossTrackMiles(const TPathProjection& at, double lat, double lon)
{
    // Spherical cross-track distance: d is the way from the segment start to the point, and b1 -
    // b2 the angle between that way and the segment. A point 10 miles out and 30 degrees off the
    // line lies about 5 miles from it.
    const double d = static_cast<double>(
        cfw::GreatCircleMiles(at.SegmentStartLatitude, at.SegmentStartLongitude, lat, lon));
    const double b1 = cfw::InitialBearing(at.SegmentStartLatitude, at.SegmentStartLongitude, lat, lon);
    const double b2 = cfw::InitialBearing(at.SegmentStartLatitude, at.SegmentStartLongitude, at.SegmentEndLatitude,
                                          at.SegmentEndLongitude);
    const double r = static_cast<double>(cfw::kGreatCircleEarthRadiusMiles);
    // The clamp keeps rounding from pushing the product past 1 or -1, where asin would give NaN.
    const double x = std::clamp(std::sin(d / r) * std::sin(static_cast<double>(cfw::DegToRad(b1 - b2))), -1.0, 1.0);
    return static_cast<float>(std::fabs(std::asin(x) * r));
}
}  // namespace

// Measures against the segment held in at_, so the waypoint must have been projected with
// SetProjection before this is asked.
bool TPathWaypoint::IsOffPath() const { return CrossTrackMiles(at_, lat_, lon_) > tolerance_; }

// ---- crossings of the trip

bool TPathCrossing::Parse(std::string_view line, TPathCrossing& crossing)
{
    const std::vector<std::string> words = Words(line);
    // The words are county pair, highway, latitude, longitude and mile, as in "Kent-Sussex US13
    // 38.9 -75.4 41.27". Words after the fifth are ignored.
    if (words.size() < 5) return false;
    const auto counties = polygons::Tokens(words[0], "-");
    if (counties.size() < 2) return false;
    TPathCrossing c;
    double mile = 0;
    if (!ReadNumber(words[2], c.lat_) || !ReadNumber(words[3], c.lon_) || !ReadNumber(words[4], mile)) return false;
    c.from_ = Cut(std::string(counties[0]), kCountyLength);
    c.to_ = Cut(std::string(counties[1]), kCountyLength);
    c.SetHighway(words[1]);
    // The mile from the file fills both fields until ProjectCrossings replaces the whole
    // projection with one measured on the loaded path.
    c.at_.NearestVertexMile = static_cast<float>(mile);
    c.at_.PathMile = static_cast<float>(mile);
    crossing = std::move(c);
    return true;
}

std::string TPathCrossing::GetSummary() const { return GetKey() + "-" + highway_; }
// Both sides are cut to 100 characters in the same way, so a longer key still matches its own full
// text.
bool TPathCrossing::HasKey(std::string_view key) const { return SameText(Cut(std::string(key), 100), Cut(GetKey(), 100)); }
bool TPathCrossing::IsFromCounty(std::string_view county) const { return SameText(county, from_); }
bool TPathCrossing::IsToCounty(std::string_view county) const { return SameText(county, to_); }
void TPathCrossing::SetHighway(std::string_view highway) { highway_ = Cut(std::string(highway), 10); }

float TPathCrossing::DistanceFrom(double lat, double lon) const
{
    return static_cast<float>(cfw::HaversineMiles(lat_, lon_, lat, lon, cfw::kRoundEarthRadiusMiles));
}

bool TPathCrossing::MatchHighwayLine(std::string_view line, std::string& highway) const
{
    highway.clear();
    const std::vector<std::string> words = Words(line);
    if (words.size() < 4 || !HasKey(words[0])) return false;
    double lat = 0, lon = 0;
    if (!ReadNumber(words[2], lat) || !ReadNumber(words[3], lon)) return false;
    // The key alone can't tell apart two crossings between the same counties, so the position must
    // agree too. The margin of 0.00001 degree, about a metre of latitude, absorbs the rounding of
    // FormatLine's eight decimals.
    if (std::fabs(lat - lat_) > 0.00001 || std::fabs(lon - lon_) > 0.00001) return false;
    highway = Cut(words[1], 10);
    return true;
}

std::string TPathCrossing::FormatLine() const
{
    // The words stand in the order Parse reads them, with PathMile as the fifth.
    return GetKey() + " " + highway_ + " " + Fixed(lat_, 8) + " " + Fixed(lon_, 8) + " " +
           Fixed(static_cast<double>(at_.PathMile), 2);
}

void TPathCrossing::SetScheduleTime(std::string_view hhmm)
{
    scheduled_ = true;
    scheduleTime_ = Cut(std::string(hhmm), 4);
}

std::string TPathCrossing::GetScheduleTime() const { return scheduled_ ? scheduleTime_ : "N/A"; }

bool TPathCrossing::MatchScheduleLine(std::string_view from, std::string_view to, std::string_view milesText,
                                      bool allowScheduled)
{
    // A crossing that already has a time is passed over unless allowScheduled is set, so a second
    // line for the same counties does not match it again.
    if (scheduled_ && !allowScheduled) return false;
    if (!SameText(from, from_) || !SameText(to, to_)) return false;
    // Stored only on a match. A schedule mile of 42.5 against a nearest vertex at mile 40 makes
    // GetMileDifference return "2.50".
    mileDifference_ = static_cast<float>(std::fabs(static_cast<double>(polygons::NumberOf(milesText)) -
                                                   static_cast<double>(at_.NearestVertexMile)));
    return true;
}

std::string TPathCrossing::GetMileDifference() const { return Fixed(static_cast<double>(mileDifference_), 2); }

double TPathCrossing::ComputeScheduleDeviation(bool& ahead) const
{
    // Cuts the clock down to the whole minute. The small addition guards the floor: a minute that
    // comes out as 719.9999999 would otherwise become 719 instead of 720.
    const double now = std::floor(static_cast<double>(NowUtc()) * MinutesPerDay + 1e-6) / MinutesPerDay;
    double scheduled = std::floor(now) + cfw::HhmmToDayFraction(scheduleTime_);
    // The schedule time carries no date, so the day that brings it within half a day of now is
    // chosen. At 23:50 a time of 0010 first looks 23 h 40 min past; adding a day makes it 20
    // minutes ahead. At 00:10 a time of 2350 is moved back a day and is 20 minutes behind.
    if (scheduled - now > 0.5) scheduled -= 1.0;
    if (now - scheduled > 0.5) scheduled += 1.0;
    // A time equal to the current minute is not ahead, so it reads as behind with a deviation of
    // zero.
    ahead = scheduled > now;
    return std::fabs(scheduled - now);
}

void TPathCrossing::UpdateScheduleStatus()
{
    if (!scheduled_) {
        statusKnown_ = false;
        return;
    }
    // Once known, the status keeps its first value; computing it again on each call would let the
    // deviation drift with the clock.
    if (statusKnown_) return;
    deviation_ = ComputeScheduleDeviation(ahead_);
    statusKnown_ = true;
}

std::string TPathCrossing::GetScheduleStatus() const
{
    // The status is two comma-separated fields, time and direction, so an unknown one fills both
    // with N/A.
    if (!statusKnown_) return "N/A,N/A";
    return HoursMinutes(deviation_) + (ahead_ ? ",Ahead" : ",Behind");
}

std::string TPathCrossing::FormatScheduleStatus() const
{
    // Does not look at statusKnown_, so UpdateScheduleStatus or RestoreScheduleStatus must have
    // set deviation_ and ahead_ before.
    return Cut(GetKey() + " " + scheduleTime_ + " " + HoursMinutes(deviation_) + (ahead_ ? " Ahead of Sked" : " Behind Sked"),
               126);
}

std::string TPathCrossing::FormatScheduleStatusKey() const
{
    return "GMAP_SKED_STAT=" + GetKey() + "," + Fixed(static_cast<double>(at_.NearestVertexMile), 0) + "," +
           HoursMinutes(deviation_) + (statusKnown_ ? (ahead_ ? ",Ahead" : ",Behind") : ",N/A");
}

void TPathCrossing::RestoreScheduleStatus(std::string_view timeText, std::string_view statusText)
{
    if (SameText(Trim(statusText), "N/A")) {
        statusKnown_ = false;
        ahead_ = false;
        deviation_ = 0;
        return;
    }
    statusKnown_ = true;
    // Any text other than "Ahead" or "N/A" is taken as behind.
    ahead_ = SameText(Trim(statusText), "Ahead");
    deviation_ = cfw::HhmmToDayFraction(std::string(timeText));
}

// ---- the path

TPath::TPath(const std::string& pathFile, const std::string& waypointFile, const std::string& crossingFile,
             bool dropClosePoints, float minimumSpacing, const TCountyGeography& geography)
    : pathFile_(pathFile), dropClose_(dropClosePoints), spacing_(minimumSpacing)
{
    ReadVertices(pathFile);
    // With no vertices there is nothing to measure or project on, so the waypoint and crossing
    // files are not opened.
    if (vertices_.empty()) return;
    // The county search is needed only while the vertices are measured, so it lives no longer than
    // this constructor.
    TPathGeography where(geography);
    MeasureVertices(where);

    std::vector<std::string> lines;
    if (ReadLines(waypointFile, lines)) TakeWaypoints(waypointFile, lines);
    if (ReadLines(crossingFile, lines)) {
        crossingFile_ = crossingFile;
        // Tells that a crossing file was read, not that it held any crossing; crossings_ may still
        // be empty.
        hasCrossings_ = true;
        int skipped = 0;
        for (const std::string& line : lines) {
            // Lines naming Unk1 or Unk2 are left out silently and do not add to the skipped count.
            if (line.find("Unk1") != std::string::npos || line.find("Unk2") != std::string::npos) continue;
            TPathCrossing crossing;
            if (TPathCrossing::Parse(line, crossing))
                crossings_.push_back(std::move(crossing));
            else if (!Trim(line).empty())
                ++skipped;
        }
        Tell(SkippedEntriesMessage(skipped, "crossing line", crossingFile));
    }
    if (hasCrossings_) ProjectCrossings();
}

void TPath::ReadVertices(const std::string& pathFile)
{
    TKmlPath kml;
    if (!ReadKmlPath(pathFile, kml)) return;
    Tell(SkippedEntriesMessage(kml.Skipped, "point", pathFile));
    for (const TKmlTuple& tuple : kml.Tuples) {
        // The spacing is taken from the last vertex kept, not the last one read. With a spacing of
        // 0.1 and points at miles 0, 0.06 and 0.12, the second is dropped and the third stays,
        // since it is 0.12 from the first.
        if (dropClose_ && !vertices_.empty() && vertices_.back().DistanceTo(tuple.Latitude, tuple.Longitude) < spacing_)
            continue;
        vertices_.emplace_back(tuple.Latitude, tuple.Longitude);
    }
    if (vertices_.empty()) ShowMessage("ERROR:No vertices were found in the specified file");
}

void TPath::MeasureVertices(TPathGeography& where)
{
    // Needs at least one vertex, which the constructor checks before the call.
    vertices_[0].SetDistance(0);
    vertices_[0].RefreshLocation(where);
    for (size_t i = 1; i < vertices_.size(); ++i) {
        const float segment = vertices_[i - 1].DistanceTo(vertices_[i]);
        // Each vertex holds the miles from the start, built on the one before it, so the loop must
        // run in path order. The path miles of waypoints, crossings and positions all rest on
        // these sums.
        vertices_[i].SetDistance(vertices_[i - 1].GetDistance() + segment);
        vertices_[i].RefreshLocation(where);
        longest_ = std::max(longest_, segment);
        shortest_ = std::min(shortest_, segment);
        if (segment > 0.5f) {
            const int steps = cfw::SegmentStepCount(segment);
            ++overHalf_;
            additionalIntervals_ += steps;
            // A segment cut into 4 steps gains 4 intervals but only 3 points, because its two ends
            // are already vertices.
            additionalPoints_ += steps - 1;
        }
        // Counted apart from the half-mile test, so a segment of 0.6 miles adds to both counters.
        if (segment > 0.25f) ++overQuarter_;
    }
    // Five vertices make four segments, so a path of 8 miles averages 2. A single vertex has no
    // segment and gives 0.
    average_ = vertices_.size() > 1 ? vertices_.back().GetDistance() / static_cast<float>(vertices_.size() - 1) : 0.0f;
}

// Searches begin ten vertices behind the last located segment and run to the end: anchor 25 gives
// 15, anchor 4 gives 0. Where the path comes by the same place twice, this keeps an earlier pass
// from being picked once it lies behind the window.
size_t TPath::WindowStart() const { return static_cast<size_t>(std::max(0, anchor_ - 10)); }

float TPath::FindNearestVertex(double lat, double lon, int& index, float& mile) const
{
    // Also the search limit: when no vertex is nearer than 100 miles the result is 100, with index
    // and mile left at 0. Of equally near vertices the first wins.
    float best = 100.0f;
    index = 0;
    mile = 0;
    for (size_t i = WindowStart(); i < vertices_.size(); ++i) {
        const float d = vertices_[i].DistanceTo(lat, lon);
        if (d < best) {
            best = d;
            index = static_cast<int>(i);
            mile = vertices_[i].GetDistance();
        }
    }
    return best;
}

float TPath::GetMinVertexDistance(double lat, double lon) const
{
    int index = 0;
    float mile = 0;
    return FindNearestVertex(lat, lon, index, mile);
}

namespace {
// The segment seen under the largest angle from the position, among those the filter lets take part.
template <typename Filter>
float BestSegment(const std::vector<TPathVertex>& v, size_t start, double lat, double lon, int& index, Filter takesPart)
{
    // The angle nears 180 degrees when the position lies between the two ends of a segment and
    // shrinks as it moves away. If no segment qualifies, the result is angle 0 with index 0.
    float best = 0;
    index = 0;
    if (v.size() < 2) return best;
    double b2 = 0;
    for (size_t i = start; i + 1 < v.size(); ++i) {
        // The bearing to the end of one segment is the bearing to the start of the next, so b2 is
        // carried over and only the first segment needs both.
        const double b1 = i == start ? cfw::InitialBearing(lat, lon, v[i].GetLatitude(), v[i].GetLongitude()) : b2;
        b2 = cfw::InitialBearing(lat, lon, v[i + 1].GetLatitude(), v[i + 1].GetLongitude());
        // The filter must come after b2 is computed; skipping earlier would hand the next segment
        // a stale bearing.
        if (!takesPart(i)) continue;
        const float angle = static_cast<float>(Fold(b1 - b2));
        if (angle > best) {
            best = angle;
            index = static_cast<int>(i);
        }
    }
    return best;
}
}  // namespace

float TPath::FindBestSegment(double lat, double lon, int& index, bool useAnchor) const
{
    return BestSegment(vertices_, useAnchor ? WindowStart() : 0, lat, lon, index, [](size_t) { return true; });
}

float TPath::FindBestSegmentForHeading(double lat, double lon, int& index, float heading) const
{
    return BestSegment(vertices_, WindowStart(), lat, lon, index, [&](size_t i) {
        // A heading of 360 or more switches the filter off, and every segment in the window takes
        // part.
        if (heading >= 360.0f) return true;
        const double bearing = cfw::InitialBearing(vertices_[i].GetLatitude(), vertices_[i].GetLongitude(),
                                                   vertices_[i + 1].GetLatitude(), vertices_[i + 1].GetLongitude());
        // Leaves out only segments running within 10 degrees of the opposite way. With heading 90,
        // a bearing of 270 differs by 180 and is dropped, while 255 differs by 165 and stays. On a
        // road driven out and back this picks the right leg.
        return Fold(static_cast<double>(heading) - bearing) <= 170.0;
    });
}

bool TPath::LocatePosition(double lat, double lon, float& mile)
{
    if (vertices_.empty()) return false;
    const float d = GetMinVertexDistance(lat, lon);
    // Halfway along the longest segment the nearest vertex is half its length away, so the limit
    // may not be smaller. A longest segment of 4 miles allows 2; one of 0.4 miles falls back to
    // 0.75.
    if (d > std::max(longest_ / 2.0f, 0.75f)) {
        // Off the path the anchor goes back to the start, so the next call searches all vertices
        // and can pick up the path anywhere.
        anchor_ = 0;
        return false;
    }
    int s = 0;
    FindBestSegmentForHeading(lat, lon, s, heading_);
    if (s < 0 || static_cast<size_t>(s) >= vertices_.size()) return false;
    // The mile at the start of the segment plus the direct distance from there: 0.3 miles past a
    // vertex at mile 12 gives 12.3.
    mile = vertices_[static_cast<size_t>(s)].GetDistance() + vertices_[static_cast<size_t>(s)].DistanceTo(lat, lon);
    // Forward while each located mile is at most a little behind the last one.
    forward_ = mile >= referenceMile_ - 0.05f;
    // Replaced only after the direction test, which compares the new mile with the last one.
    referenceMile_ = mile;
    // The county before this position is kept here, so SetCurrentCounty belongs after this call;
    // calling it first would make both counties the same.
    previousCounty_ = currentCounty_;
    anchor_ = s;
    return true;
}

void TPath::SetCurrentCounty(std::string_view county) { currentCounty_ = Cut(std::string(county), kCountyLength); }

// A heading of -10 becomes 350. Values of 360 and up are kept as they are, because
// FindBestSegmentForHeading reads them as no heading.
void TPath::SetHeading(float heading) { heading_ = heading < 0 ? heading + 360.0f : heading; }

bool TPath::WriteStatistics(const std::string& file) const
{
    std::ostringstream out;
    out << "MinSegmentLength=" << shortest_ << "\n"
        << "MaxSegmentLength=" << longest_ << "\n"
        << "AvgSegmentLength=" << average_ << "\n"
        << "NumberDistGTHalfMile=" << overHalf_ << "\n"
        << "NumberDistGTQuarterMile=" << overQuarter_ << "\n"
        << "NumberAdditionalIntervals=" << additionalIntervals_ << "\n"
        << "NumberAdditionalPoints=" << additionalPoints_ << "\n"
        << "Longitude, Latitude, Distance From Start\n";
    for (size_t i = 0; i < vertices_.size(); ++i) out << i << "," << vertices_[i] << "\n";
    return WriteFileAtomic(file, out.str());
}

TPathProjection TPath::Project(double lat, double lon) const
{
    TPathProjection at;
    if (vertices_.empty()) return at;
    at.NearestVertexDistance = FindNearestVertex(lat, lon, at.NearestVertexIndex, at.NearestVertexMile);
    // The segment is sought over the whole path, since a waypoint or crossing may lie anywhere on
    // it, not just near the current position.
    at.SegmentAngle = FindBestSegment(lat, lon, at.SegmentIndex, false);
    const size_t s = static_cast<size_t>(at.SegmentIndex);
    const TPathVertex& start = vertices_[s];
    // The min keeps the end inside the vector; on a path of one vertex the segment starts and ends
    // at the same vertex.
    const TPathVertex& end = vertices_[std::min(s + 1, vertices_.size() - 1)];
    at.SegmentStartLatitude = start.GetLatitude();
    at.SegmentStartLongitude = start.GetLongitude();
    at.SegmentStartMile = start.GetDistance();
    // Measured the same way as the mile in LocatePosition, so the difference of the two is the
    // distance still to drive.
    at.PathMile = start.GetDistance() + start.DistanceTo(lat, lon);
    at.SegmentEndLatitude = end.GetLatitude();
    at.SegmentEndLongitude = end.GetLongitude();
    return at;
}

// ---- waypoints on the path

void TPath::ProjectWaypoints()
{
    for (size_t i = 0; i < waypoints_.size(); ++i) ProjectWaypoint(i);
}

void TPath::ProjectWaypoint(size_t index)
{
    if (index >= waypoints_.size()) return;
    TPathWaypoint& w = waypoints_[index];
    w.SetProjection(Project(w.GetLatitude(), w.GetLongitude()));
}

void TPath::SortWaypoints()
{
    // Works on path miles, so projections must be up to date. Being stable, it leaves waypoints
    // that compare equal in their existing order.
    std::stable_sort(waypoints_.begin(), waypoints_.end(), [](const TPathWaypoint& a, const TPathWaypoint& b) {
        return ComparePathWaypointsByMile(a.GetPathMile(), b.GetPathMile()) < 0;
    });
}

bool TPath::LoadWaypointFile(const std::string& file)
{
    std::vector<std::string> lines;
    // On failure the waypoints already loaded stay in place.
    if (!ReadLines(file, lines)) {
        ShowMessage("ERROR-Not fatal:Can't open Waypoint file" + file);
        return false;
    }
    TakeWaypoints(file, lines);
    return true;
}

void TPath::TakeWaypoints(const std::string& file, const std::vector<std::string>& lines)
{
    waypointFile_ = file;
    waypoints_.clear();
    hasWaypoints_ = true;
    int skipped = 0;
    for (const std::string& line : lines) {
        TPathWaypoint waypoint;
        if (TPathWaypoint::Parse(line, waypoint))
            waypoints_.push_back(std::move(waypoint));
        else if (!Trim(line).empty())
            ++skipped;
    }
    Tell(SkippedEntriesMessage(skipped, "waypoint line", file));
    // The order matters: IsOffPath reads the projection set here, and SortWaypoints reads its path
    // mile. Waypoints off the path stay in the list and only raise the flag.
    ProjectWaypoints();
    for (const TPathWaypoint& waypoint : waypoints_)
        if (waypoint.IsOffPath()) waypointOffPath_ = true;
    SortWaypoints();
}

void TPath::AddWaypoint(std::string_view line)
{
    hasWaypoints_ = true;
    TPathWaypoint waypoint;
    if (!TPathWaypoint::Parse(line, waypoint)) {
        ShowMessage("WARNING:Unreadable waypoint line skipped: " + std::string(line));
        return;
    }
    // A description already in the list makes the new line a no-op, even when its position
    // differs; the first waypoint stays.
    for (const TPathWaypoint& existing : waypoints_)
        if (existing.HasDescription(waypoint.GetDescription())) return;
    waypoints_.push_back(std::move(waypoint));
    ProjectWaypoint(waypoints_.size() - 1);
    if (waypoints_.back().IsOffPath()) {
        waypointOffPath_ = true;
        ShowMessage("WARNING:Waypoint may not be on the drive path " + std::string(line));
        return;
    }
    SortWaypoints();
}

void TPath::ClearWaypoints() { waypoints_.clear(); }

float TPath::GetDistanceToWaypoint(std::string_view description, double lat, double lon, bool& found)
{
    found = false;
    float mile = 0;
    // 1000 stands for no distance, so callers should go by found. LocatePosition also moves the
    // anchor and direction, so asking for a distance updates the tracking state.
    if (!hasWaypoints_ || !LocatePosition(lat, lon, mile)) return 1000.0f;
    const std::string name = Trim(description);
    for (const TPathWaypoint& waypoint : waypoints_) {
        if (!waypoint.HasDescription(name)) continue;
        found = true;
        // Negative once the waypoint lies behind the position.
        return waypoint.GetPathMile() - mile;
    }
    return 1000.0f;
}

void TPath::ListWaypoints(double lat, double lon, std::vector<std::string>& lines, bool limitCount, bool limitRange)
{
    lines.clear();
    float mile = 0;
    if (!hasWaypoints_ || !LocatePosition(lat, lon, mile)) return;
    for (const TPathWaypoint& waypoint : waypoints_) {
        const float ahead = waypoint.GetPathMile() - mile;
        if (ahead < 0) continue;
        // The waypoints are expected in mile order, so the first one out of range ends the list.
        if (limitRange && ahead > waypointRange_) break;
        if (limitCount && static_cast<int>(lines.size()) >= waypointLimit_) break;
        // The longest usual line just fits: 30 characters of description, "=", "1000.0" and
        // ",Decreasing" make 48.
        lines.push_back(Cut(Cut(waypoint.GetDescription(), 30) + "=" + Fixed(static_cast<double>(ahead), 1) +
                                (forward_ ? ",Decreasing" : ",Increasing"),
                            48));
    }
}

void TPath::ListNextWaypoints(double lat, double lon) { ListWaypoints(lat, lon, nextLines_, true, false); }
void TPath::ListWaypointsInRange(double lat, double lon) { ListWaypoints(lat, lon, rangeLines_, false, true); }

std::string TPath::GetNextWaypointLine(int index) const
{
    // An index outside the last list gives an empty string, so a caller may ask for more lines
    // than there are.
    return index >= 0 && index < GetNextWaypointLineCount() ? nextLines_[static_cast<size_t>(index)] : std::string();
}

std::string TPath::GetRangeWaypointLine(int index) const
{
    return index >= 0 && index < GetRangeWaypointLineCount() ? rangeLines_[static_cast<size_t>(index)] : std::string();
}

// ---- crossings on the path

void TPath::ProjectCrossings()
{
    for (TPathCrossing& c : crossings_) c.SetProjection(Project(c.GetLatitude(), c.GetLongitude()));
}

bool TPath::WriteCrossings(const std::string& file) const
{
    // Without a crossing file nothing is written; with one that gave no crossings an empty file
    // is.
    if (!hasCrossings_) return false;
    std::string text;
    for (const TPathCrossing& c : crossings_) text += c.FormatLine() + "\n";
    return WriteFileAtomic(file, text);
}

void TPath::ApplyHighwayFile(const std::string& file)
{
    std::vector<std::string> lines;
    if (!hasCrossings_ || !ReadLines(file, lines)) return;
    for (const std::string& line : lines) {
        for (TPathCrossing& c : crossings_) {
            std::string highway;
            if (!c.MatchHighwayLine(line, highway)) continue;
            c.SetHighway(highway);
            // Each line names the highway of one crossing, the first that matches. A later line
            // for the same crossing overwrites it.
            break;
        }
    }
}

const TPathCrossing* TPath::CrossingAt(int index) const
{
    if (!hasCrossings_ || index < 0 || static_cast<size_t>(index) >= crossings_.size()) return nullptr;
    return &crossings_[static_cast<size_t>(index)];
}

float TPath::GetDistanceToCrossing(double lat, double lon, int index, bool& onPath)
{
    // Kept even when the index is bad, because FindCrossingFromCounty locates itself by this last
    // position.
    lastLat_ = lat;
    lastLon_ = lon;
    const TPathCrossing* c = CrossingAt(index);
    if (c == nullptr) return 1000.0f;
    float mile = 0;
    onPath = LocatePosition(lat, lon, mile);
    // On the path the result is miles along it, negative past the crossing. Off the path it is the
    // straight distance and says nothing about direction.
    const float result = onPath ? c->GetPathMile() - mile : c->DistanceFrom(lat, lon);
    // Less than 0.05 miles past the crossing still counts as driving forward.
    if (result < 0 && result > -0.05f) forward_ = true;
    return result;
}

float TPath::GetMinutesToCrossing(int index, double lat, double lon, float speed, float heading)
{
    // Keeps a standing car out of the division below; -60 is the answer whenever no time can be
    // given.
    if (speed < 0.1f) return -60.0f;
    // Must come before LocatePosition, which uses the heading to choose between legs of the path.
    SetHeading(heading);
    const TPathCrossing* c = CrossingAt(index);
    float mile = 0;
    if (c == nullptr || !LocatePosition(lat, lon, mile)) return -60.0f;
    float remaining = c->GetPathMile() - mile;
    // Just past the crossing counts as being there: -0.03 miles gives 0 minutes, while -0.2 gives
    // -60. With 3 miles left at speed 45 the result is 4 minutes.
    if (remaining < 0 && remaining > -0.05f) {
        forward_ = true;
        remaining = 0;
    }
    if (remaining < 0) return -60.0f;
    return remaining * 60.0f / speed;
}

float TPath::GetClosingSpeed(int index, double lat, double lon, float speed, float heading)
{
    SetHeading(heading);
    const TPathCrossing* c = CrossingAt(index);
    float mile = 0;
    // LocatePosition must run before forward_ is read, since it sets the direction for this
    // position.
    if (c == nullptr || !LocatePosition(lat, lon, mile) || !forward_) return -1.0f;
    return speed;
}

int TPath::FindCrossingFromCounty(std::string_view county, bool& flag, bool allowOffPath)
{
    flag = false;
    std::vector<size_t> matches;
    for (size_t i = 0; i < crossings_.size(); ++i)
        if (crossings_[i].IsFromCounty(county)) matches.push_back(i);
    if (matches.empty()) return -1;
    // A single match is returned without locating anything, even if it already lies behind.
    if (matches.size() == 1) return static_cast<int>(matches[0]);
    float mile = 0;
    // Several matches can be told apart only by position, so without one the result is -1 or -2,
    // as allowOffPath asks.
    if (!LocatePosition(lastLat_, lastLon_, mile)) return allowOffPath ? -1 : -2;
    int best = -1;
    float bestAhead = 1000.0f;
    for (const size_t i : matches) {
        const float ahead = crossings_[i].GetPathMile() - mile;
        // Takes the nearest crossing still ahead: at mile 20, crossings at miles 12, 30 and 55
        // give the one at 30. When all are behind, the result is -1.
        if (ahead > 0 && ahead < bestAhead) {
            bestAhead = ahead;
            best = static_cast<int>(i);
        }
    }
    return best;
}

// ---- time estimates

TCountyTimeEstimate::TCountyTimeEstimate(std::string_view county, float miles, int speed, int minimumMinutes)
    : county_(Cut(std::string(county), kCountyLength)), miles_(miles), speed_(speed), minimumMinutes_(minimumMinutes)
{
    // The cast cuts off the fraction: 10 miles at speed 45 is 13.3 and counts as 13 minutes. A
    // speed of 0 gives 0 minutes instead of a division by zero.
    driveMinutes_ = speed_ > 0 ? static_cast<int>(miles_ / static_cast<float>(speed_) * 60.0f) : 0;
}

void TCountyTimeEstimate::AddMiles(float miles)
{
    miles_ += miles;
    ++pieces_;
    // Computed anew from the total, because adding truncated pieces would lose minutes: two pieces
    // of 5 miles at 45 give 6 + 6 = 12, the 10 miles together 13.
    driveMinutes_ = speed_ > 0 ? static_cast<int>(miles_ / static_cast<float>(speed_) * 60.0f) : 0;
}

int StopMinutesNeeded(int minimumMinutes, int driveMinutes)
{
    const int d = minimumMinutes - driveMinutes;
    // A stop is never shorter than 5 minutes: with a minimum of 30, driving 28 lacks 2 and gives
    // 6, driving 25 gives 5, driving 20 gives 10, and 30 or more gives 0.
    return d <= 0 ? 0 : (d < 5 ? 6 : d);
}

int TCountyTimeEstimate::ComputeStopMinutes()
{
    // Uses the current drive minutes, so it has to be called again after AddMiles or the stop time
    // is out of date.
    stopMinutes_ = StopMinutesNeeded(minimumMinutes_, driveMinutes_);
    return stopMinutes_;
}

bool TCountyTimeEstimate::HasCounty(std::string_view county) const { return SameText(county, county_); }

std::ostream& operator<<(std::ostream& out, const TCountyTimeEstimate& row)
{
    // Prints the stored stop minutes without computing them, so ComputeStopMinutes comes first.
    return out << row.county_ << "," << row.miles_ << "," << row.speed_ << "," << row.pieces_ << "," << row.driveMinutes_
               << "," << row.minimumMinutes_ << "," << row.stopMinutes_;
}

}  // namespace vindle
