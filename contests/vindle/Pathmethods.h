// The planned drive of a mobile station: the drive path read from KML with the mile of every vertex,
// where along it a position lies, the trip's waypoints and county-line crossings projected onto it,
// the distance, minutes and closing speed to a crossing, and the crossings' schedule status.
#pragma once

#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "contests/vindle/Statemethods.h"
#include "platform/core/DateTime.h"

namespace vindle {

// The county location that a path or a crossing search uses: the contest's counties with a pool and
// a location memory of its own, so that it never disturbs the live GPS county.
class TPathGeography {
public:
    explicit TPathGeography(const TCountyGeography& contest);
    // The county text of a position ("" in no county, "Unknown" outside the state box).
    std::string CountyAt(double lat, double lon);
    TCountyGeography& Geography() { return geography_; }

private:
    bool InsideNamedCounty(const std::string& name, long double lat, long double lon) const;
    TCountyGeography geography_;
    TCountySearch search_;
};

// One point of a path or of a search's walk, with its county and grid square once located.
class TPathVertex {
public:
    TPathVertex() = default;
    TPathVertex(double lat, double lon) : lat_(lat), lon_(lon) {}

    double GetLatitude() const { return lat_; }
    double GetLongitude() const { return lon_; }
    float GetDistance() const { return distance_; }
    void SetLatitude(double lat) { lat_ = lat; }
    void SetLongitude(double lon) { lon_ = lon; }
    void SetDistance(float miles) { distance_ = miles; }
    const std::string& GetCounty() const { return county_; }
    const std::string& GetGrid() const { return grid_; }
    void SetCounty(std::string_view county);  // at most 50 characters
    void SetGrid(std::string_view grid);      // at most 6 characters

    float DistanceTo(const TPathVertex& other) const;
    float DistanceTo(double lat, double lon) const;
    // Stores the position with its county and grid square; true when the county text is not empty.
    bool SetPosition(double lat, double lon, TPathGeography& where);
    bool RefreshLocation(TPathGeography& where);
    // Stores the position and the grid square only.
    void SetGridPosition(double lat, double lon);

private:
    double lat_ = 0, lon_ = 0;
    float distance_ = 0;
    std::string county_, grid_;
};
// longitude, latitude, distance, county and grid separated by ",".
std::ostream& operator<<(std::ostream& out, const TPathVertex& vertex);

// Where a point (waypoint or crossing) lies along the path.
struct TPathProjection {
    float NearestVertexMile = 0;
    float NearestVertexDistance = 100.0f;
    int NearestVertexIndex = 0;
    float SegmentAngle = 0;
    int SegmentIndex = 0;
    double SegmentStartLatitude = 0, SegmentStartLongitude = 0;
    float SegmentStartMile = 0;
    float PathMile = 0;
    double SegmentEndLatitude = 0, SegmentEndLongitude = 0;
};

// A named place along the drive: "<description> <latitude> <longitude> [<tolerance>]".
class TPathWaypoint {
public:
    static constexpr size_t kDescriptionLength = 28;
    // False when the line has fewer than three words or a number that does not read.
    static bool Parse(std::string_view line, TPathWaypoint& waypoint);

    const std::string& GetDescription() const { return description_; }
    bool HasDescription(std::string_view text) const;
    double GetLatitude() const { return lat_; }
    double GetLongitude() const { return lon_; }
    float GetTolerance() const { return tolerance_; }
    float GetPathMile() const { return at_.PathMile; }
    const TPathProjection& Projection() const { return at_; }
    void SetProjection(const TPathProjection& at) { at_ = at; }
    // Farther from the great circle of its segment than its tolerance.
    bool IsOffPath() const;

private:
    std::string description_;
    double lat_ = 0, lon_ = 0;
    float tolerance_ = 1.0f;
    TPathProjection at_;
};

// One county-line crossing of the trip: "<from>-<to> <highway> <latitude> <longitude> <mile>", with
// its schedule.
class TPathCrossing {
public:
    // False for a line of fewer than five words, a first word without "-" between two names, or a
    // number that does not read.
    static bool Parse(std::string_view line, TPathCrossing& crossing);

    const std::string& GetFromCounty() const { return from_; }
    const std::string& GetToCounty() const { return to_; }
    const std::string& GetHighway() const { return highway_; }
    std::string GetKey() const { return from_ + "-" + to_; }
    // from-county, "-", to-county, "-", highway
    std::string GetSummary() const;
    bool HasKey(std::string_view key) const;
    bool IsFromCounty(std::string_view county) const;
    bool IsToCounty(std::string_view county) const;
    double GetLatitude() const { return lat_; }
    double GetLongitude() const { return lon_; }
    float GetPathMile() const { return at_.PathMile; }
    float GetReferenceMile() const { return at_.NearestVertexMile; }
    const TPathProjection& Projection() const { return at_; }
    void SetProjection(const TPathProjection& at) { at_ = at; }
    void SetHighway(std::string_view highway);  // at most 10 characters
    // Straight-line miles on the rounder earth.
    float DistanceFrom(double lat, double lon) const;
    // "<key> <highway> <latitude> <longitude>": the highway when key and position match.
    bool MatchHighwayLine(std::string_view line, std::string& highway) const;
    // The crossing line with the path mile.
    std::string FormatLine() const;

    void SetScheduleTime(std::string_view hhmm);
    std::string GetScheduleTime() const;  // "N/A" when not scheduled
    bool MatchScheduleLine(std::string_view from, std::string_view to, std::string_view milesText, bool allowScheduled);
    std::string GetMileDifference() const;
    // The scheduled moment is the schedule time on the date that puts it within 12 hours of now.
    double ComputeScheduleDeviation(bool& ahead) const;
    void UpdateScheduleStatus();
    std::string GetScheduleStatus() const;
    std::string FormatScheduleStatus() const;
    std::string FormatScheduleStatusKey() const;
    void RestoreScheduleStatus(std::string_view timeText, std::string_view statusText);
    bool IsScheduled() const { return scheduled_; }
    bool StatusKnown() const { return statusKnown_; }

private:
    std::string from_, to_, highway_ = "xxx";
    double lat_ = 0, lon_ = 0;
    TPathProjection at_;
    bool scheduled_ = false, statusKnown_ = false, ahead_ = false;
    std::string scheduleTime_;
    float mileDifference_ = -1.0f;
    double deviation_ = 0;
};

// The drive path of the current route with its waypoints and crossings.
class TPath {
public:
    // Reads the path (and the waypoint and crossing files when they can be read), locating the county
    // and grid square of every vertex.
    TPath(const std::string& pathFile, const std::string& waypointFile, const std::string& crossingFile,
          bool dropClosePoints, float minimumSpacing, const TCountyGeography& geography);

    const std::vector<TPathVertex>& Vertices() const { return vertices_; }
    float LongestSegment() const { return longest_; }
    float ShortestSegment() const { return shortest_; }
    float AverageSegment() const { return average_; }
    int SegmentsOverHalfMile() const { return overHalf_; }
    int SegmentsOverQuarterMile() const { return overQuarter_; }
    int AdditionalIntervals() const { return additionalIntervals_; }
    int AdditionalPoints() const { return additionalPoints_; }

    float FindNearestVertex(double lat, double lon, int& index, float& mile) const;
    float GetMinVertexDistance(double lat, double lon) const;
    float FindBestSegment(double lat, double lon, int& index, bool useAnchor) const;
    float FindBestSegmentForHeading(double lat, double lon, int& index, float heading) const;
    bool LocatePosition(double lat, double lon, float& mile);
    void SetCurrentCounty(std::string_view county);
    const std::string& CurrentCounty() const { return currentCounty_; }
    const std::string& PreviousCounty() const { return previousCounty_; }
    bool IsForward() const { return forward_; }
    void SetHeading(float heading);
    float Heading() const { return heading_; }
    int SearchAnchor() const { return anchor_; }
    bool WriteStatistics(const std::string& file) const;

    // Waypoints.
    void ProjectWaypoints();
    void ProjectWaypoint(size_t index);
    bool LoadWaypointFile(const std::string& file);
    void AddWaypoint(std::string_view line);
    void ClearWaypoints();
    bool HasWaypointList() const { return hasWaypoints_; }
    const std::vector<TPathWaypoint>& Waypoints() const { return waypoints_; }
    bool WaypointOffPath() const { return waypointOffPath_; }
    float GetDistanceToWaypoint(std::string_view description, double lat, double lon, bool& found);
    void ListNextWaypoints(double lat, double lon);
    void ListWaypointsInRange(double lat, double lon);
    std::string GetNextWaypointLine(int index) const;
    std::string GetRangeWaypointLine(int index) const;
    int GetNextWaypointLineCount() const { return static_cast<int>(nextLines_.size()); }
    int GetRangeWaypointLineCount() const { return static_cast<int>(rangeLines_.size()); }
    void SetWaypointRange(float miles) { waypointRange_ = miles; }
    void SetWaypointCountLimit(int limit) { waypointLimit_ = limit; }

    // Crossings.
    bool HasCrossingList() const { return hasCrossings_; }
    std::vector<TPathCrossing>& Crossings() { return crossings_; }
    const std::vector<TPathCrossing>& Crossings() const { return crossings_; }
    void ProjectCrossings();
    bool WriteCrossings(const std::string& file) const;
    void ApplyHighwayFile(const std::string& file);

    // Questions about one crossing while driving.
    float GetDistanceToCrossing(double lat, double lon, int index, bool& onPath);
    float GetMinutesToCrossing(int index, double lat, double lon, float speed, float heading);
    float GetClosingSpeed(int index, double lat, double lon, float speed, float heading);
    int FindCrossingFromCounty(std::string_view county, bool& flag, bool allowOffPath);

private:
    void ReadVertices(const std::string& pathFile);
    void MeasureVertices(TPathGeography& where);
    TPathProjection Project(double lat, double lon) const;
    void SortWaypoints();
    // The waypoints of a file's lines, projected and in path order.
    void TakeWaypoints(const std::string& file, const std::vector<std::string>& lines);
    void ListWaypoints(double lat, double lon, std::vector<std::string>& lines, bool limitCount, bool limitRange);
    const TPathCrossing* CrossingAt(int index) const;
    size_t WindowStart() const;

    std::string pathFile_;
    bool dropClose_;
    float spacing_;
    std::vector<TPathVertex> vertices_;
    float longest_ = 0, shortest_ = 100.0f, average_ = 0;
    int overHalf_ = 0, overQuarter_ = 0, additionalIntervals_ = 0, additionalPoints_ = 0;
    std::string waypointFile_;
    bool hasWaypoints_ = false;
    std::vector<TPathWaypoint> waypoints_;
    std::vector<std::string> nextLines_, rangeLines_;
    float waypointRange_ = 50.0f;
    int waypointLimit_ = 3;
    float referenceMile_ = 0;
    bool forward_ = false;
    std::string crossingFile_;
    std::string currentCounty_, previousCounty_;
    double lastLat_ = 0, lastLon_ = 0;
    float heading_ = 500.0f;
    int anchor_ = 0;
    bool waypointOffPath_ = false;
    bool hasCrossings_ = false;
    std::vector<TPathCrossing> crossings_;
};

// The miles of a route in one county and the time it takes there.
// Minutes a station must stop in a county to stay there the minimum time: the shortfall, raised to 6
// when it is below 5, none when the drive takes long enough.
int StopMinutesNeeded(int minimumMinutes, int driveMinutes);

class TCountyTimeEstimate {
public:
    TCountyTimeEstimate(std::string_view county, float miles, int speed, int minimumMinutes);
    void AddMiles(float miles);
    int ComputeStopMinutes();
    bool HasCounty(std::string_view county) const;
    const std::string& County() const { return county_; }
    float Miles() const { return miles_; }
    int Pieces() const { return pieces_; }
    int DriveMinutes() const { return driveMinutes_; }
    int StopMinutes() const { return stopMinutes_; }

private:
    friend std::ostream& operator<<(std::ostream& out, const TCountyTimeEstimate& row);
    std::string county_;
    float miles_;
    int speed_;
    int pieces_ = 1;
    int driveMinutes_ = 0;
    int minimumMinutes_;
    int stopMinutes_ = 0;
};
std::ostream& operator<<(std::ostream& out, const TCountyTimeEstimate& row);

}  // namespace vindle
