// Strfcns: Maidenhead grid locators from a GPS position, locator tests in text, and the tests that
// decide whether a received text is a complete GPS sentence worth parsing.
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "strfcns/Strfcns.h"
#include "strfcns/Strfcns_internal.h"

namespace strfcns {

using detail::View;

namespace {

// Index of the cell of the given width that holds value, counting from 0 at the lower edge; every
// cell includes its upper edge and excludes its lower one, so an exact edge belongs to the cell below.
int CellIndex(double offset, double width, int cells) {
    int index = static_cast<int>(std::ceil(offset / width)) - 1;
    if (index < 0) index = 0;
    if (index >= cells) index = cells - 1;
    return index;
}

void PutChar(char* dest, char c) {
    dest[0] = c;
    dest[1] = 0;
}

// A field letter for a value measured from -half; the lowest value of all (-180, -90) lies outside
// every cell and belongs with the top edge of the last field, where the earth wraps round.
double FieldLetter(char* dest, long double value, double half) {
    double v = static_cast<double>(value);
    if (v <= -half) v += 2 * half;
    int index = CellIndex(v + half, half / 9, 18);
    PutChar(dest, static_cast<char>('A' + index));
    return -half + index * (half / 9);
}

double SquareDigit(char* dest, double offsetInField, double width) {
    int index = CellIndex(offsetInField, width, 10);
    PutChar(dest, static_cast<char>('0' + index));
    return offsetInField - index * width;
}

bool HexDigitValue(char c, int& value) {
    if (c >= '0' && c <= '9') value = c - '0';
    else if (c >= 'A' && c <= 'F') value = c - 'A' + 10;
    else if (c >= 'a' && c <= 'f') value = c - 'a' + 10;
    else return false;
    return true;
}

// A "*hh" checksum after the sentence that starts at the tag's "$" must be the XOR of the characters
// between "$" and "*"; a sentence without "*" has nothing to check.
bool ChecksumHolds(std::string_view text, size_t dollar) {
    size_t star = text.find('*', dollar);
    if (star == std::string_view::npos) return true;
    int high, low;
    if (star + 2 >= text.size() || !HexDigitValue(text[star + 1], high) || !HexDigitValue(text[star + 2], low))
        return false;
    unsigned char sum = 0;
    for (size_t i = dollar + 1; i < star; ++i) sum ^= static_cast<unsigned char>(text[i]);
    return sum == high * 16 + low;
}

bool IsSentence(const char* text, const char* tag, int commas, bool refuseEmptyRun) {
    std::string_view s = View(text);
    size_t at = s.find(tag);
    if (at == std::string_view::npos) return false;
    if (refuseEmptyRun && s.find(",,,") != std::string_view::npos) return false;
    if (CountCommas(text) != commas) return false;
    return ChecksumHolds(s, at);
}

}  // namespace

double LongitudeFieldLetter(char* dest, long double longitude) { return FieldLetter(dest, longitude, 180.0); }

double LatitudeFieldLetter(char* dest, long double latitude) { return FieldLetter(dest, latitude, 90.0); }

double LongitudeSquareDigit(char* dest, double offsetInField) { return SquareDigit(dest, offsetInField, 2.0); }

double LatitudeSquareDigit(char* dest, double offsetInField) { return SquareDigit(dest, offsetInField, 1.0); }

void LongitudeSubsquareLetter(char* dest, double remainder) {
    PutChar(dest, static_cast<char>('a' + CellIndex(remainder * 60.0, 5.0, 24)));
}

void LatitudeSubsquareLetter(char* dest, double remainder) {
    PutChar(dest, static_cast<char>('a' + CellIndex(remainder * 60.0, 2.5, 24)));
}

void GridFieldOfPosition(char* dest, long double latitude, long double longitude) {
    LongitudeFieldLetter(dest, longitude);
    LatitudeFieldLetter(dest + 1, latitude);
}

void GridSquareOfPosition(char* dest, long double latitude, long double longitude, bool withSubsquare) {
    double lon = static_cast<double>(longitude);
    double lat = static_cast<double>(latitude);
    if (lon <= -180.0) lon += 360.0;
    if (lat <= -90.0) lat += 180.0;
    double west = LongitudeFieldLetter(dest, lon);
    double south = LatitudeFieldLetter(dest + 1, lat);
    double lonRemainder = LongitudeSquareDigit(dest + 2, lon - west);
    double latRemainder = LatitudeSquareDigit(dest + 3, lat - south);
    if (!withSubsquare) return;
    LongitudeSubsquareLetter(dest + 4, lonRemainder);
    LatitudeSubsquareLetter(dest + 5, latRemainder);
}

bool IsGridSquare(const char* text) {
    std::string_view s = View(text);
    return s.size() == 4 && IsLetterChar(s[0]) && IsLetterChar(s[1]) && IsDigitChar(s[2]) && IsDigitChar(s[3]);
}

bool ContainsGridSquare(const char* text) {
    std::string_view s = View(text);
    if (s.size() < 4) return false;
    for (std::string_view word : detail::SplitWords(s))
        if (IsGridSquare(std::string(word).c_str())) return true;
    return false;
}

bool IsGgaSentence(const char* text) { return IsSentence(text, "$GPGGA", 14, false); }

bool IsRmcSentence(const char* text) { return IsSentence(text, "$GPRMC", 12, true); }

bool IsGpsDataSentence(const char* text) { return IsSentence(text, "$GPSDATA", 8, false); }

}  // namespace strfcns
