// Waypoints of a mobile run: the waypoint line that files hold, the waypoint with its distance, bearing
// and minutes to reach on the 3956-mile sphere, and the list that owns a GPS object's waypoints.
#pragma once

#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

// One waypoint as a line of a waypoint file holds it: the texts as written. FlagDistance is empty when
// the line gives none.
struct TWaypointLine {
    std::string Name, Latitude, Longitude, FlagDistance;
};

enum class TWaypointLineFault { None, TooManyItems, MissingItems, BadNumber };

// The longest name a waypoint keeps.
constexpr size_t kWaypointNameLength = 48;

// Reads "name lat lon" or "name lat lon flag" (items separated by runs of blanks or tabs). The name is the
// first item, cut to kWaypointNameLength; latitude and longitude must be decimal numbers in range, a flag
// distance a decimal number not below 0. The line is filled only when the answer is None.
TWaypointLineFault ReadWaypointLine(std::string_view line, TWaypointLine& out);
// The line as files hold it: "name lat lon", then " flag" when it has one.
std::string WaypointLineText(const TWaypointLine& line);
// A name made one word: trimmed, each run of blanks and tabs inside becoming one "_".
std::string OneWordName(std::string_view text);
// True for an optionally signed decimal number ("-97", "32.512", ".5"); no exponent, no blanks.
bool IsDecimalNumber(std::string_view text);

class TWayPoint {
public:
    // Reads a waypoint line. A line with more than four or fewer than three items shows
    // "ERROR: Too many items in " / "ERROR: Missing items in " with the line; such a line, or one whose
    // numbers do not pass, leaves the waypoint "Unknown" at 0, 0 with flag distance 1.0 and not valid.
    explicit TWayPoint(const std::string& line);

    bool IsValid() const { return valid_; }
    const std::string& Name() const { return name_; }
    // Copies the name into the buffer: at most size characters and a terminating zero.
    void GetName(char* buffer, int size) const;
    float Latitude() const { return latitude_; }
    float Longitude() const { return longitude_; }
    float FlagDistance() const { return flagDistance_; }

    // Statute miles from the position to the waypoint (haversine on the 3956-mile sphere).
    float DistanceTo(float latitude, float longitude) const;
    // Initial bearing in degrees from the position to the waypoint, in (-180, 180] (due west may be 270).
    double BearingFrom(float latitude, float longitude) const;
    // Whole minutes to reach the waypoint moving on heading (degrees) at speed (mph); -60 when the
    // motion does not close on it.
    int MinutesToReach(float latitude, float longitude, float heading, float speed) const;

    void UpdatePosition(float latitude, float longitude);
    float GetDistance() const { return distance_; }
    float LastLatitude() const { return lastLatitude_; }
    float LastLongitude() const { return lastLongitude_; }
    // True when the last update brought the waypoint nearer (an unchanged distance is not approaching).
    bool IsApproaching() const { return distance_ < previousDistance_; }
    // Nearest first: -1 when a is nearer, 1 when farther, 0 when equal.
    static int CompareDistance(const TWayPoint& a, const TWayPoint& b);

private:
    std::string name_ = "Unknown";
    float latitude_ = 0, longitude_ = 0;
    float lastLatitude_ = 0, lastLongitude_ = 0;
    float distance_ = 0, previousDistance_ = 0;
    float flagDistance_ = 1.0f;
    bool valid_ = false;
};

// "WAYPOINT=name lat lon" and a line end, the numbers in the shortest form that reads back to the same
// 32-bit float (32.512, -97.315).
std::ostream& operator<<(std::ostream& out, const TWayPoint& waypoint);

// The waypoints of one GPS object. The list owns them: clearing or destroying it deletes them.
class TWayPointList {
public:
    TWayPointList() = default;
    TWayPointList(const TWayPointList&) = delete;
    TWayPointList& operator=(const TWayPointList&) = delete;

    int Count() const { return static_cast<int>(items_.size()); }
    TWayPoint* Items(int index) const;  // nullptr outside the list
    TWayPoint* Add(std::unique_ptr<TWayPoint> waypoint);
    void Clear() { items_.clear(); }
    // Hands the position to every waypoint, then sorts the list nearest first (equal distances keep
    // their order).
    void UpdatePosition(float latitude, float longitude);

private:
    std::vector<std::unique_ptr<TWayPoint>> items_;
};
