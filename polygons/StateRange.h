// A state's latitude/longitude box with the route points sorted into it, as the state ranges file
// gives it ("<name>=<north>,<south>,<east>,<west>"), and the route test file it writes.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace polygons {

struct TLatLonPoint {
    TLatLonPoint(float latitude, float longitude) : Latitude(latitude), Longitude(longitude) {}
    float Latitude;
    float Longitude;
};
// "<latitude>,<longitude>" in the stream's default float form and a line end.
std::ostream& operator<<(std::ostream& out, const TLatLonPoint& point);

class TStateRange {
public:
    static constexpr int kNameLength = 20;

    // A line without all five fields gives a range without point list, which every use skips.
    explicit TStateRange(std::string_view line);

    bool IsValid() const { return points_.has_value(); }
    std::string GetName() const { return name_; }
    float North() const { return north_; }
    float South() const { return south_; }
    float East() const { return east_; }
    float West() const { return west_; }
    // south <= latitude < north and west <= longitude < east.
    bool Contains(float latitude, float longitude) const;
    void AddPoint(float latitude, float longitude);
    int PointCount() const { return points_ ? static_cast<int>(points_->size()) : 0; }
    const std::vector<TLatLonPoint>& Points() const;
    // The route test file: one point a line, then one empty line; rewritten whole.
    bool WritePoints(const std::string& path) const;

private:
    std::string name_;
    float north_ = 0, south_ = 0, east_ = 0, west_ = 0;
    std::optional<std::vector<TLatLonPoint>> points_;
};

// Every valid range of a ranges file, in file order (an unreadable file gives none).
std::vector<TStateRange> ReadStateRanges(const std::string& path);

}  // namespace polygons
