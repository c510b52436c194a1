// The trips file: one line per trip, "TRIP=" title "," GPS data file "," waypoint file "," map image
// file. Lines are cut at every "=" and ","; empty pieces are skipped, so a title or a path can hold
// neither character.
#pragma once

#include <string>
#include <vector>

namespace roamer {

struct TTrip {
    std::string Title;
    std::string GpsFile;
    std::string WaypointFile = "None";
    std::string MapFile = "None";
};

struct TTripList {
    std::vector<TTrip> Trips;
    bool HasLines = false;  // the file held any line at all
};

constexpr size_t kTripTitleLength = 30;

// Reads the trips of the file in file order; false when it can't be opened (the list is then empty).
bool ReadTripsFile(const std::string& file, TTripList& list);
// The trip of one line; false for a line that does not count.
bool ParseTripLine(const std::string& line, TTrip& trip);
std::string TripLine(const TTrip& trip);
// Writes the file anew, one line per trip; false when it can't be written.
bool WriteTripsFile(const std::string& file, const std::vector<TTrip>& trips);
// A title or a path the trips file can keep: no "," and no "=".
bool TripTextStorable(const std::string& text);

}  // namespace roamer
