// The drive path as a KML file: the coordinate tuples of its first LineString (read with expat, the
// user's file never changed), the small KML document in which a validated path is saved, and a copy of
// a path driven the other way.
#pragma once

#include <string>
#include <vector>

namespace vindle {

// One "longitude,latitude[,altitude]" tuple, its numbers and its texts as they stand in the file.
struct TKmlTuple {
    std::string LongitudeText, LatitudeText;
    double Longitude = 0, Latitude = 0;
    int Line = 0;  // line of the file, counted from 0
};

struct TKmlPath {
    std::vector<TKmlTuple> Tuples;
    int Skipped = 0;  // tuples whose numbers do not read
};

// The tuples of the first LineString's coordinates, split at any white space; a tuple whose longitude
// or latitude is not a number is skipped and counted. False when the file can't be read; a document
// broken part way keeps the tuples before the fault.
bool ReadKmlPath(const std::string& path, TKmlPath& result);

// A whole number text ("-75.5", "39"): true only when the text is one number and nothing else.
bool ReadNumber(const std::string& text, double& value);

// The KML document of one LineString of "longitude,latitude" lines, in the given order.
std::string KmlPathDocument(const std::vector<TKmlTuple>& tuples);

// Writes a copy of the source whose first LineString runs backwards (everything else as it stands);
// false when the source can't be read or holds no LineString coordinates, or the target can't be written.
bool ReversePathFile(const std::string& source, const std::string& target);

// The message for unreadable entries skipped while reading a file ("" when none was skipped).
std::string SkippedEntriesMessage(int count, const std::string& what, const std::string& file);

}  // namespace vindle
