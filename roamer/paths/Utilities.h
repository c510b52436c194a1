// Small routines of the simulator's path and trip tools: great-circle distance and bearing, the NMEA
// latitude and longitude fields, the NMEA checksum and month names. Angles are decimal degrees,
// latitudes north and longitudes east positive; a point is given latitude first.
#pragma once

#include <string>

namespace roamer {

// The source with every such character replaced by a blank.
std::string ReplaceCharByBlank(const std::string& source, char character);
// Haversine miles on a sphere of 3959.871 miles.
long double GreatCircleMiles(long double lat1, long double lon1, long double lat2, long double lon2);
// Degrees clockwise from north, from point 1 to point 2, in (-180, 270].
long double InitialBearing(long double lat1, long double lon1, long double lat2, long double lon2);
// The bearing from (c, d) to (a, b), 360 added when negative, with one decimal (at most 5 characters).
std::string BearingText(long double a, long double b, long double c, long double d);
// The steps a segment of that many miles is cut into: 0 up to half a mile, 2 up to a mile, one more for
// every further half mile, 20 beyond 9.5 miles (and for lengths of 0 or less).
int SegmentStepCount(float length);
// ddmm.mmmm,N / dddmm.mmmm,W; minutes that round to 60 carry into the degrees.
std::string NmeaLatitudeText(float latitude);
std::string NmeaLongitudeText(float longitude);
// Two upper-case hexadecimal digits: the exclusive-or of the characters, "$" left out, up to the first "*".
std::string NmeaChecksum(const std::string& sentence);
// "0".."9", "A".."F" for 0..15; "" for other values.
std::string HexDigitText(int value);
std::string ByteToHexText(unsigned char value);
// "Jan" 1 .. "Dec" 12, ignoring case; any other text 1.
int MonthNumber(const std::string& text);

}  // namespace roamer
