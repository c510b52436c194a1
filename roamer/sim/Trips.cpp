#include "roamer/sim/Trips.h"

#include <fstream>

#include "platform/core/Paths.h"
#include "platform/core/TextUtil.h"

namespace roamer {

namespace {
constexpr size_t kPathLength = 260;
}

bool ParseTripLine(const std::string& line, TTrip& trip) {
    if (line.rfind("TRIP=", 0) != 0) return false;
    std::vector<std::string> pieces;
    std::string piece;
    for (char c : line) {
        if (c == '=' || c == ',' || c == '\r' || c == '\n') {
            if (!piece.empty()) pieces.push_back(piece);
            piece.clear();
        } else {
            piece += c;
        }
    }
    if (!piece.empty()) pieces.push_back(piece);
    if (pieces.size() < 5) return false;
    trip.Title = pieces[1].substr(0, kTripTitleLength);
    trip.GpsFile = pieces[2].substr(0, kPathLength);
    trip.WaypointFile = pieces[3].substr(0, kPathLength);
    trip.MapFile = pieces[4].substr(0, kPathLength);
    return true;
}

bool ReadTripsFile(const std::string& file, TTripList& list) {
    list = {};
    const std::string found = FindFileCaseInsensitive(NormalizePath(file));
    std::ifstream in(found.empty() ? NormalizePath(file) : found, std::ios::binary);
    if (!in) return false;
    for (std::string line; std::getline(in, line);) {
        list.HasLines = true;
        TTrip trip;
        if (ParseTripLine(line, trip)) list.Trips.push_back(std::move(trip));
    }
    return true;
}

std::string TripLine(const TTrip& trip) {
    return "TRIP=" + trip.Title.substr(0, kTripTitleLength) + "," + trip.GpsFile.substr(0, kPathLength) + "," +
           trip.WaypointFile.substr(0, kPathLength) + "," + trip.MapFile.substr(0, kPathLength);
}

bool WriteTripsFile(const std::string& file, const std::vector<TTrip>& trips) {
    std::ofstream out(NormalizePath(file), std::ios::binary | std::ios::trunc);
    if (!out) return false;
    for (const TTrip& trip : trips) out << TripLine(trip) << '\n';
    return static_cast<bool>(out.flush());
}

bool TripTextStorable(const std::string& text) { return text.find_first_of(",=") == std::string::npos; }

}  // namespace roamer
