// Geographic helpers of the contest framework (see Geodesy.h).
#include "contestframework/Geodesy.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "contestframework/FwText.h"
#include "platform/core/DateTime.h"

namespace cfw {
namespace {
// Works out distances and bearings between positions in degrees, turns positions into grid squares
// and back, and reshapes NMEA texts. South and west are negative throughout. A grid square is
// found in two stages: the field functions give a letter and the field's edge, and SquareDigit
// divides the rest into ten steps. GridWestEdge and GridSouthEdge go the other way, to the corner
// of a square. The positions an NMEA text yields can be passed straight to the grid and distance
// functions.
double NumberOf(std::string_view text) {
    std::string s(text);
    return std::strtod(s.c_str(), nullptr);
}
// Any character that is no digit counts as 0, so a malformed square still gives an edge.
int DigitValue(char c) { return (c >= '0' && c <= '9') ? c - '0' : 0; }
int FieldValue(char c) { return (c >= 'A' && c <= 'R') ? c - 'A' : 0; }

// The digit of a square: the step (m*step, (m+1)*step] holding d; anything else is 9.
double SquareDigit(char& digit, double d, double step) {
    for (int m = 0; m <= 8; ++m) {
        // Each step includes its upper edge, so a point on the line between two squares goes to
        // the lower one. With d = 5 and step 2 the digit is 2 and the remainder 1.
        if (d > m * step && d <= (m + 1) * step) {
            digit = static_cast<char>('0' + m);
            return d - m * step;
        }
    }
    digit = '9';
    return d - 9 * step;
}
}  // namespace

long double DegToRad(long double degrees) { return degrees * kPi / 180.0L; }

long double HaversineMiles(long double lat1, long double lon1, long double lat2, long double lon2,
                           long double radiusMiles) {
    const long double phi1 = DegToRad(lat1), phi2 = DegToRad(lat2);
    const long double dPhi = DegToRad(lat2 - lat1), dLambda = DegToRad(lon2 - lon1);
    const long double a = std::sin(dPhi / 2) * std::sin(dPhi / 2) +
                          std::cos(phi1) * std::cos(phi2) * std::sin(dLambda / 2) * std::sin(dLambda / 2);
    // The central angle in radians, 0 for equal points and pi for opposite ones; times the radius
    // it is the distance along the surface.
    const long double c = 2 * std::atan2(std::sqrt(a), std::sqrt(1 - a));
    return radiusMiles * c;
}

long double GreatCircleMiles(long double lat1, long double lon1, long double lat2, long double lon2) {
    return HaversineMiles(lat1, lon1, lat2, lon2, kGreatCircleEarthRadiusMiles);
}

// Finds the starting direction of the great circle from the first point to the second, in degrees
// from north. From 0,0 to latitude 0, longitude 10, x is 0 and y positive, which gives 90.
double InitialBearing(double lat1, double lon1, double lat2, double lon2) {
    const double phi1 = static_cast<double>(DegToRad(lat1)), phi2 = static_cast<double>(DegToRad(lat2));
    const double dLambda = static_cast<double>(DegToRad(lon2 - lon1));
    const double y = std::sin(dLambda) * std::cos(phi2);
    const double x = std::cos(phi1) * std::sin(phi2) - std::sin(phi1) * std::cos(phi2) * std::cos(dLambda);
    const double pi = static_cast<double>(kPi);
    double angle = 0;
    // atan alone covers only half a circle, so the signs of x and y choose the quadrant, and x ==
    // 0 is kept apart to avoid dividing by zero. Eastward bearings are positive.
    if (y > 0) angle = x > 0 ? std::atan(y / x) : x < 0 ? pi - std::atan(-y / x) : pi / 2;
    else if (y < 0) angle = x > 0 ? -std::atan(-y / x) : x < 0 ? std::atan(y / x) - pi : 3 * pi / 2;
    else angle = x < 0 ? pi : 0;
    return angle * 180.0 / pi;
}

int SegmentStepCount(float length) {
    const float s = length * 10.0f;
    if (s <= 0.0f) return 20;
    // Rounds s up to the next half and counts the halves: length 0.25 gives s = 2.5 and so 5. A
    // single half counts as 0, and anything above 9.5 gives 20, the same as a length of zero or
    // less.
    for (int k = 1; k <= 19; ++k)
        if (s <= 0.5f * static_cast<float>(k)) return k == 1 ? 0 : k;
    return 20;
}

double GridLongitudeField(char& letter, double lon) {
    for (int k = 0; k <= 17; ++k) {
        // Longitude -97.7 lies above -100 and not above -80, so k is 4, the letter E and the edge
        // -100.
        if (lon > -180.0 + 20 * k && lon <= -160.0 + 20 * k) {
            letter = static_cast<char>('A' + k);
            return -180.0 + 20 * k;
        }
    }
    // Exactly -180 and values out of range match no step and land in the last field.
    letter = 'R';
    return 160.0;
}

double GridLatitudeField(char& letter, double lat) {
    for (int k = 0; k <= 17; ++k) {
        // Latitude 30.2 lies above 30 and not above 40, so k is 12, the letter M and the edge 30.
        if (lat > -90.0 + 10 * k && lat <= -80.0 + 10 * k) {
            letter = static_cast<char>('A' + k);
            return -90.0 + 10 * k;
        }
    }
    letter = 'R';
    return 80.0;
}

double GridLongitudeSquare(char& digit, double lon) {
    char field = 0;
    const double west = GridLongitudeField(field, lon);
    // Longitude -97.7 is 2.3 degrees east of its field's edge, which gives digit 1 and a remainder
    // of about 0.3. Squares are 2 degrees wide but, in latitude, 1 degree high.
    return SquareDigit(digit, std::fabs(lon - west), 2.0);
}

double GridLatitudeSquare(char& digit, double lat) {
    char field = 0;
    const double south = GridLatitudeField(field, lat);
    return SquareDigit(digit, std::fabs(lat - south), 1.0);
}

std::string GridFieldPair(double lat, double lon) {
    char lonField = 0, latField = 0;
    GridLongitudeField(lonField, lon);
    GridLatitudeField(latField, lat);
    return {lonField, latField};
}

std::string GridSquareOfLatLon(double lat, double lon) {
    char lonDigit = 0, latDigit = 0;
    GridLongitudeSquare(lonDigit, lon);
    GridLatitudeSquare(latDigit, lat);
    // Longitude comes before latitude in both pairs: latitude 30.2, longitude -97.7 gives "EM10".
    return GridFieldPair(lat, lon) + lonDigit + latDigit;
}

double GridWestEdge(std::string_view square) {
    if (square.empty()) return -180.0;
    // "EM10" gives -180 + 80 + 2 = -98. Without digits the result is the field's own edge, so "EM"
    // gives -100. Letters must be upper case, as others count as A.
    return -180.0 + 20 * FieldValue(square[0]) + 2 * (square.size() > 2 ? DigitValue(square[2]) : 0);
}

double GridSouthEdge(std::string_view square) {
    if (square.size() < 2) return -90.0;
    return -90.0 + 10 * FieldValue(square[1]) + (square.size() > 3 ? DigitValue(square[3]) : 0);
}

void GridSquareOutline(TStringList& list, std::string_view square) {
    list.Clear();
    const double w = GridWestEdge(square), s = GridSouthEdge(square);
    // The first corner is repeated at the end to close the outline, and each pair holds longitude
    // before latitude.
    const double ring[5][2] = {{w, s}, {w, s + 1}, {w + 2, s + 1}, {w + 2, s}, {w, s}};
    for (const auto& p : ring) {
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "%.8f,%.8f", p[0], p[1]);
        list.Add(buffer);
    }
}

TGridSquare::TGridSquare(std::string_view name, float west, float north)
    : name_(Bounded(name, 4)), west_(west), north_(north) {}

void TGridSquare::SetLabel(std::string_view label) { label_ = Bounded(label, 24); }

double NmeaLatitude(std::string_view text) {
    if (text.empty()) return 0;
    // Two digits of degrees, then up to six characters of minutes: "3012.34N" gives 30 + 12.34 /
    // 60, about 30.2057. strtod stops at the letter, and the min keeps substr from throwing on a
    // one-character text.
    double value = NumberOf(text.substr(0, 2)) + NumberOf(text.substr(std::min<size_t>(2, text.size()), 6)) / 60.0;
    return text.find('S') != std::string_view::npos ? -value : value;
}

double NmeaLongitude(std::string_view text) {
    if (text.empty()) return 0;
    // Longitude has three digits of degrees, so "09742.00W" gives 97 + 42 / 60 = 97.7, and the W
    // makes it -97.7.
    double value = NumberOf(text.substr(0, 3)) + NumberOf(text.substr(std::min<size_t>(3, text.size()), 6)) / 60.0;
    return text.find('W') != std::string_view::npos ? -value : value;
}

std::string NmeaDateToIso(std::string_view ddmmyy, int n) {
    int year = 0, month = 0, day = 0;
    DecodeDate(NowUtc(), year, month, day);
    std::string date(ddmmyy.substr(0, 6));
    // Short input is filled with zeros, so the substr calls below stay within the text.
    date.resize(6, '0');
    // The text has only a two-digit year, so the century is taken from the current UTC year.
    const std::string century = std::to_string(year).substr(0, 2);
    return Bounded(century + date.substr(4, 2) + "-" + date.substr(2, 2) + "-" + date.substr(0, 2), n);
}

// Keeps hours and minutes and drops the rest: "123456.00" gives "1234".
std::string NmeaTimeToHhmm(std::string_view text) { return Bounded(text, 4); }

}  // namespace cfw
