// Geographic helpers of the contest framework: degrees to radians, great-circle distance and initial
// bearing, path segment steps, four-character grid squares both ways, and GPS field texts.
#pragma once

#include <string>
#include <string_view>

#include "platform/core/TStringList.h"

namespace cfw {

constexpr long double kPi = 3.141592653589793238462643383279502884L;
// Radius of the framework's great-circle distance.
constexpr long double kGreatCircleEarthRadiusMiles = 3959.871L;
// The rounder radius that the multiplier distance and the crossing and waypoint distances use.
constexpr long double kRoundEarthRadiusMiles = 3956.0L;

long double DegToRad(long double degrees);
// Haversine distance in statute miles on a sphere of the given radius (degrees in).
long double HaversineMiles(long double lat1, long double lon1, long double lat2, long double lon2,
                           long double radiusMiles);
long double GreatCircleMiles(long double lat1, long double lon1, long double lat2, long double lon2);
// Initial course from point 1 to point 2 in degrees: east of the meridian 0..180, west of it
// negative down to -180, due west 270. Compare bearings modulo 360.
double InitialBearing(double lat1, double lon1, double lat2, double lon2);
// Number of points to insert into a path segment of this length (0 .. 20).
int SegmentStepCount(float length);

// Each band of the grid includes its upper edge and excludes its lower edge.
std::string GridSquareOfLatLon(double lat, double lon);
double GridLongitudeField(char& letter, double lon);   // answers the field's western edge
double GridLatitudeField(char& letter, double lat);    // answers the field's southern edge
double GridLongitudeSquare(char& digit, double lon);   // answers the distance from the square's western edge
double GridLatitudeSquare(char& digit, double lat);    // answers the distance from the square's southern edge
std::string GridFieldPair(double lat, double lon);
double GridWestEdge(std::string_view square);
double GridSouthEdge(std::string_view square);
// Empties the list and fills it with the closed ring "lon,lat" of the square (five points).
void GridSquareOutline(TStringList& list, std::string_view square);

// One grid square to draw on a map overlay; the map code sets the label.
class TGridSquare {
public:
    TGridSquare(std::string_view name, float west, float north);
    const std::string& Name() const { return name_; }
    float West() const { return west_; }
    float North() const { return north_; }
    const std::string& Label() const { return label_; }
    void SetLabel(std::string_view label);

private:
    std::string name_;   // at most 4 characters
    float west_;
    float north_;
    std::string label_;  // at most 24 characters
};

// "ddmm.mmm" with N/S and "dddmm.mmm" with E/W to signed decimal degrees.
double NmeaLatitude(std::string_view text);
double NmeaLongitude(std::string_view text);
// "ddmmyy" to "yyyy-mm-dd" with the century of the current year.
std::string NmeaDateToIso(std::string_view ddmmyy, int n);
std::string NmeaTimeToHhmm(std::string_view text);

}  // namespace cfw
