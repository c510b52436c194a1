// Waypoints, the waypoint line and the owning list (see Waypoint.h). Distances and bearings are the
// framework's geodesy on the round-earth radius.
#include "client/gps/Waypoint.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "contestframework/Geodesy.h"
#include "platform/ui/Messages.h"

namespace {

// Turns waypoint text into checked values and keeps a distance-sorted list of them.
// ReadWaypointLine splits a line at blanks and validates it while still text; the TWayPoint
// constructor then converts the accepted texts to floats. Each position update stores a new
// distance in every waypoint, and both the approach test and the sort read those stored distances
// instead of computing them again.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The items are views into the line, so they are valid only while its characters live.
std::vector<std::string_view> Items(std::string_view line) {
    std::vector<std::string_view> items;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && IsBlank(line[i])) ++i;
        const size_t start = i;
        while (i < line.size() && !IsBlank(line[i])) ++i;
        if (i > start) items.push_back(line.substr(start, i - start));
    }
    return items;
}

// The copy supplies the terminating zero that strtod needs and a string_view lacks.
double NumberOf(std::string_view text) { return std::strtod(std::string(text).c_str(), nullptr); }

// The syntax is checked first because strtod alone would accept "1e5" or "nan" and turn plain
// words into 0.
bool NumberIn(std::string_view text, double low, double high) {
    if (!IsDecimalNumber(text)) return false;
    const double value = NumberOf(text);
    return value >= low && value <= high;
}

// to_chars writes no terminating zero, so the end comes from result.ptr.
std::string ShortestFloat(float value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

}  // namespace

bool IsDecimalNumber(std::string_view text) {
    size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    size_t digits = 0;
    bool point = false;
    for (; i < text.size(); ++i) {
        if (text[i] >= '0' && text[i] <= '9') ++digits;
        else if (text[i] == '.' && !point) point = true;
        else return false;
    }
    // Needing a digit refuses "", "-" and ".", while "5." and ".5" pass.
    return digits > 0;
}

std::string OneWordName(std::string_view text) {
    std::string name;
    for (std::string_view item : Items(text)) {
        if (!name.empty()) name += '_';
        name.append(item);
    }
    return name;
}

TWaypointLineFault ReadWaypointLine(std::string_view line, TWaypointLine& out) {
    const std::vector<std::string_view> items = Items(line);
    // The item count is settled before any item is indexed. A name with a blank adds an item, so
    // "Fort Worth 32.7 -97.3" counts as four and fails as BadNumber, because "Worth" is no
    // latitude.
    if (items.size() > 4) return TWaypointLineFault::TooManyItems;
    if (items.size() < 3) return TWaypointLineFault::MissingItems;
    if (!NumberIn(items[1], -90, 90) || !NumberIn(items[2], -180, 180)) return TWaypointLineFault::BadNumber;
    // HUGE_VAL leaves the flag distance without a practical upper limit; just the sign and the
    // syntax matter.
    if (items.size() == 4 && !NumberIn(items[3], 0, HUGE_VAL)) return TWaypointLineFault::BadNumber;
    out.Name = std::string(items[0].substr(0, kWaypointNameLength));
    out.Latitude = std::string(items[1]);
    out.Longitude = std::string(items[2]);
    out.FlagDistance = items.size() == 4 ? std::string(items[3]) : std::string();
    return TWaypointLineFault::None;
}

std::string WaypointLineText(const TWaypointLine& line) {
    std::string text = line.Name + " " + line.Latitude + " " + line.Longitude;
    if (!line.FlagDistance.empty()) text += " " + line.FlagDistance;
    return text;
}

// ---- TWayPoint

TWayPoint::TWayPoint(const std::string& line) {
    TWaypointLine read;
    // Each return leaves the members at their defaults with valid_ false. A bad number is dropped
    // without a message, so callers have to ask IsValid.
    switch (ReadWaypointLine(line, read)) {
        case TWaypointLineFault::TooManyItems: ShowMessage("ERROR: Too many items in " + line); return;
        case TWaypointLineFault::MissingItems: ShowMessage("ERROR: Missing items in " + line); return;
        case TWaypointLineFault::BadNumber: return;
        case TWaypointLineFault::None: break;
    }
    name_ = read.Name;
    latitude_ = static_cast<float>(NumberOf(read.Latitude));
    longitude_ = static_cast<float>(NumberOf(read.Longitude));
    // Without a flag item the default of 1.0 stays.
    if (!read.FlagDistance.empty()) flagDistance_ = static_cast<float>(NumberOf(read.FlagDistance));
    valid_ = true;
}

// The zero comes after up to size characters, so the buffer must hold size + 1 bytes.
void TWayPoint::GetName(char* buffer, int size) const {
    if (buffer == nullptr || size < 0) return;
    const size_t n = std::min(name_.size(), static_cast<size_t>(size));
    std::memcpy(buffer, name_.data(), n);
    buffer[n] = '\0';
}

float TWayPoint::DistanceTo(float latitude, float longitude) const {
    return static_cast<float>(
        cfw::HaversineMiles(latitude_, longitude_, latitude, longitude, cfw::kRoundEarthRadiusMiles));
}

double TWayPoint::BearingFrom(float latitude, float longitude) const {
    return cfw::InitialBearing(latitude, longitude, latitude_, longitude_);
}

int TWayPoint::MinutesToReach(float latitude, float longitude, float heading, float speed) const {
    const float bearing = static_cast<float>(BearingFrom(latitude, longitude));
    // Speed is reduced to its part along the bearing. With the waypoint due north (bearing 0),
    // heading 60 and speed 60, the cosine 0.5 gives 30 mph; at 10.25 miles that is 20.5 minutes,
    // returned as 20.
    const float closing =
        static_cast<float>(std::cos(static_cast<double>(cfw::DegToRad(bearing) - cfw::DegToRad(heading))) * speed);
    // Written as a negation so that a NaN also ends here, along with standing still, moving away
    // and moving exactly across.
    if (!(closing > 0)) return -60;
    const double distance = DistanceTo(latitude, longitude);
    return static_cast<int>(std::floor(distance / closing * 60.0));
}

void TWayPoint::UpdatePosition(float latitude, float longitude) {
    lastLatitude_ = latitude;
    lastLongitude_ = longitude;
    // The old distance must be saved before it is overwritten, since IsApproaching compares the
    // two. After the first update the previous value is still 0, so the waypoint does not count as
    // approaching yet.
    previousDistance_ = distance_;
    distance_ = DistanceTo(latitude, longitude);
}

int TWayPoint::CompareDistance(const TWayPoint& a, const TWayPoint& b) {
    if (a.distance_ < b.distance_) return -1;
    return a.distance_ > b.distance_ ? 1 : 0;
}

std::ostream& operator<<(std::ostream& out, const TWayPoint& waypoint) {
    return out << "WAYPOINT=" << waypoint.Name() << ' ' << ShortestFloat(waypoint.Latitude()) << ' '
               << ShortestFloat(waypoint.Longitude()) << '\n';
}

// ---- TWayPointList

TWayPoint* TWayPointList::Items(int index) const {
    return index >= 0 && index < Count() ? items_[static_cast<size_t>(index)].get() : nullptr;
}

// Ownership moves to the list. The returned pointer survives later additions and sorting, which
// move just the unique_ptrs, but not Clear.
TWayPoint* TWayPointList::Add(std::unique_ptr<TWayPoint> waypoint) {
    if (!waypoint) return nullptr;
    items_.push_back(std::move(waypoint));
    return items_.back().get();
}

void TWayPointList::UpdatePosition(float latitude, float longitude) {
    // All distances are refreshed before the sort compares them. Sorting changes the indexes, so
    // an index kept from before an update may name another waypoint.
    for (auto& waypoint : items_) waypoint->UpdatePosition(latitude, longitude);
    std::stable_sort(items_.begin(), items_.end(), [](const auto& a, const auto& b) {
        return TWayPoint::CompareDistance(*a, *b) < 0;
    });
}
