// Drive paths read from a map service's KML: the points with their distances from the start, the
// segment statistics, and for each waypoint the closest path point and the pair of points between
// which the path passes it; the results file; and trip creation (refined points, timed NMEA track).
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace roamer {

struct TPathVertex {
    float Latitude = 0;
    float Longitude = 0;
    float DistFromStart = 0;
    float MilesTo(const TPathVertex& other) const;
};

struct TPathWaypoint {
    TPathWaypoint() = default;
    // First word the description, then latitude and longitude; fewer than three words keep the defaults.
    explicit TPathWaypoint(const std::string& line);
    std::string Description = "Unknown";
    long double Latitude = 0;
    long double Longitude = 0;
    float DistToCP = 100.0f;
    int CPIndex = 0;
    float DistFromStart = 0;
    float MaxBearingDiff = 0;
    int PrevPathPoint = 0;
};

struct TPathCrossing {
    TPathCrossing() = default;
    // Description, highway, latitude, longitude; the description splits into from-to counties at "-".
    explicit TPathCrossing(const std::string& line);
    std::string Description = "Unk1-Unk2";
    std::string FromCounty = "Unk1";
    std::string ToCounty = "Unk2";
    std::string Highway = "xxx";
    long double Latitude = 0;
    long double Longitude = 0;
};

using TPathVertexList = std::vector<TPathVertex>;
using TPathWaypointList = std::vector<TPathWaypoint>;
using TPathCrossingList = std::vector<TPathCrossing>;

// One tuple of a KML coordinates block: the longitude and latitude texts as they stand.
struct TKmlTuple {
    std::string Longitude;
    std::string Latitude;
};
// The first coordinates block after the first "/tessellate>" line; tuples split at blanks and line
// ends; lines holding "<" inside the block skipped. False when the file can't be read.
bool ReadKmlTuples(const std::string& file, std::vector<TKmlTuple>& tuples);

class TPath {
public:
    TPath(const std::string& pathFile, const std::string& waypointFile, const std::string& crossingFile);

    bool Readable() const { return readable_; }
    // Writes the results file; false when it can't be written.
    bool WriteResults(const std::string& outputFile) const;
    void ClosestVertex(long double latitude, long double longitude, float& miles, int& index, float& fromStart) const;
    void MaxBearingSweep(long double latitude, long double longitude, float& largest, int& index) const;
    void LocateWaypoints();

    const TPathVertexList& Vertices() const { return vertices_; }
    const TPathWaypointList& Waypoints() const { return waypoints_; }
    const TPathCrossingList& Crossings() const { return crossings_; }
    bool HasWaypoints() const { return hasWaypoints_; }
    float MinSegment() const { return minSegment_; }
    float MaxSegment() const { return maxSegment_; }
    float AvgSegment() const { return avgSegment_; }

private:
    bool readable_ = false;
    bool hasWaypoints_ = false;
    TPathVertexList vertices_;
    TPathWaypointList waypoints_;
    TPathCrossingList crossings_;
    float minSegment_ = 100.0f;
    float maxSegment_ = 0;
    float avgSegment_ = 0;
};

std::ostream& operator<<(std::ostream& out, const TPathVertex& vertex);
std::ostream& operator<<(std::ostream& out, const TPathWaypoint& waypoint);

// The path calculation: false after its message when the path is missing or holds no point; false
// when the results can't be written.
bool PerformPathCalculation(const std::string& pathFile, const std::string& waypointFile,
                            const std::string& crossingFile, const std::string& outputFile);
// "output=nl" becomes "output=kml"; a link without it gets "output=kml" in front.
std::string ModifyMapLink(const std::string& link);

// Refinement of a KML path into points at most about half a mile apart.
class TPathRefiner {
public:
    TPathRefiner(const std::string& pathFile, const std::string& refinedFile);
    // False after its message when the path can't be read, holds no point, or the output can't be written.
    bool Refine();
    float StepMiles() const;

private:
    std::string pathFile_;
    std::string refinedFile_;
    TPathVertex last_;
    TPathVertex current_;
};

struct TTripSettings {
    std::string StartDate;   // dd-mmm-yyyy
    std::string StartHour = "0000";
    int PeriodSeconds = 10;
    int SpeedMph = 60;
};

// The GGA and RMC pair of each refined point after the first; false after its message when the
// output can't be written (nothing is written when the refined file is missing).
bool WriteTripSentences(const std::string& refinedFile, const std::string& gpsFile, const TTripSettings& settings);
// Create Trip: refine, then write the sentences; stops when the refinement fails.
bool CreateTrip(const std::string& kmlFile, const std::string& refinedFile, const std::string& gpsFile,
                const TTripSettings& settings);

}  // namespace roamer
