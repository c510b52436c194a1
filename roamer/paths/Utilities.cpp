/*
 * Turns decimal degrees into miles, bearings, step counts and the text fields of NMEA sentences.
 * Both NMEA angle routines share DegreesMinutes and differ only in degree width and hemisphere
 * letters, and the checksum gets its text from the hex routines. Nothing here keeps state between
 * calls.
 */
#include "roamer/paths/Utilities.h"

#include <cmath>
#include <cstdio>

#include "platform/core/TextUtil.h"

namespace roamer {

namespace {
constexpr long double kPi = 3.14159265358979323846264338327950288L;
constexpr long double kRad = kPi / 180.0L;
constexpr long double kPathEarthMiles = 3959.871L;

// Degrees and minutes with four decimals; minutes that round to 60 become the next degree.
std::string DegreesMinutes(float value, int degreeDigits, const char* positive, const char* negative) {
    // The sign goes into the hemisphere suffix alone, so the digits come from the absolute value:
    // -5.125 with two degree digits leaves 7.5 minutes and becomes 0507.5000 plus the negative
    // suffix.
    const float absolute = std::fabs(value);
    int degrees = static_cast<int>(absolute);
    float minutes = (absolute - static_cast<float>(degrees)) * 60.0f;
    char text[32];
    std::snprintf(text, sizeof text, "%.4f", static_cast<double>(minutes));
    // Compared as text because 59.99996 minutes is below 60 as a number yet prints as 60.0000.
    // Zeroing minutes too makes the padding below produce 00.0000.
    if (std::string(text) == "60.0000") {
        ++degrees;
        minutes = 0.0f;
        std::snprintf(text, sizeof text, "%.4f", 0.0);
    }
    char out[48];
    // From 9.99995 up, four decimals print as 10.0000 or more, which already has two digits before
    // the point; smaller values need the extra zero.
    std::snprintf(out, sizeof out, "%0*d%s%s%s", degreeDigits, degrees, minutes < 9.99995f ? "0" : "", text,
                  value >= 0 ? positive : negative);
    return out;
}
}  // namespace

std::string ReplaceCharByBlank(const std::string& source, char character) {
    std::string out = source;
    for (char& c : out)
        if (c == character) c = ' ';
    return out;
}

long double GreatCircleMiles(long double lat1, long double lon1, long double lat2, long double lon2) {
    const long double p1 = lat1 * kRad, p2 = lat2 * kRad;
    const long double sLat = std::sin((p1 - p2) / 2.0L), sLon = std::sin((lon1 - lon2) * kRad / 2.0L);
    const long double h = sLat * sLat + std::cos(p1) * std::cos(p2) * sLon * sLon;
    return 2.0L * std::atan2(std::sqrt(h), std::sqrt(1.0L - h)) * kPathEarthMiles;
}

long double InitialBearing(long double lat1, long double lon1, long double lat2, long double lon2) {
    const long double p1 = lat1 * kRad, p2 = lat2 * kRad, delta = (lon2 - lon1) * kRad;
    const long double y = std::sin(delta) * std::cos(p2);
    const long double x = std::cos(p1) * std::sin(p2) - std::sin(p1) * std::cos(p2) * std::cos(delta);
    long double b;
    // atan covers only half the circle, so the signs of y and x choose the quadrant. With y below
    // 0, x at 0 gives 270 degrees, while the other westward bearings come out negative.
    if (y > 0) b = x > 0 ? std::atan(y / x) : x == 0 ? kPi / 2 : kPi - std::atan(-y / x);
    else if (y == 0) b = x >= 0 ? 0 : kPi;
    else b = x > 0 ? -std::atan(-y / x) : x == 0 ? 3 * kPi / 2 : std::atan(y / x) - kPi;
    return b * 180.0L / kPi;
}

std::string BearingText(long double a, long double b, long double c, long double d) {
    long double bearing = InitialBearing(c, d, a, b);
    if (bearing < 0) bearing += 360.0L;
    char text[32];
    std::snprintf(text, sizeof text, "%.1Lf", bearing);
    return std::string(text).substr(0, 5);
}

int SegmentStepCount(float length) {
    if (length <= 0.0f || length > 9.5f) return 20;
    if (length <= 0.5f) return 0;
    if (length <= 1.0f) return 2;
    int steps = 2;
    // Half-mile increments are exact in a float, so the boundaries do not drift: 1.2 miles gives 3
    // steps and 9.5 gives 19.
    for (float top = 1.0f; length > top; top += 0.5f) ++steps;
    return steps;
}

std::string NmeaLatitudeText(float latitude) { return DegreesMinutes(latitude, 2, ",N", ",S"); }
std::string NmeaLongitudeText(float longitude) { return DegreesMinutes(longitude, 3, ",E", ",W"); }

std::string NmeaChecksum(const std::string& sentence) {
    unsigned char sum = 0;
    for (char c : sentence) {
        if (c == '*') break;
        if (c != '$') sum ^= static_cast<unsigned char>(c);
    }
    return ByteToHexText(sum);
}

std::string HexDigitText(int value) {
    if (value < 0 || value > 15) return "";
    return std::string(1, "0123456789ABCDEF"[value]);
}

std::string ByteToHexText(unsigned char value) { return HexDigitText(value >> 4) + HexDigitText(value & 15); }

int MonthNumber(const std::string& text) {
    static const char* const names[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    for (int i = 0; i < 12; ++i)
        if (SameText(text, names[i])) return i + 1;
    return 1;
}

}  // namespace roamer
