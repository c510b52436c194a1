// Drive-path KML reading and writing (see Pathkml.h).
#include "contests/vindle/Pathkml.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string_view>

#include "platform/core/Files.h"
#include "platform/core/Paths.h"
#include "polygons/Kmlcoordinates.h"

namespace vindle {

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The first LineString's tuples with the line each starts on, and the byte span of its coordinates
// (for the reversed copy).
bool Parse(const std::string& text, TKmlPath& result, long* contentStart, long* contentEnd)
{
    polygons::TKmlCoordinatesSpan span;
    const bool ok = polygons::ForEachKmlTuple(
        text,
        [&result](const polygons::TKmlTuple& t) {
            // t.LineString counts from 0, so a tuple of the second LineString is turned away
            // before it reaches Tuples or Skipped.
            if (t.LineString > 0) return false;  // only the first LineString's coordinates make the path
            TKmlTuple tuple;
            tuple.Line = t.Line;
            const std::string token(t.Text);
            const size_t comma = token.find(',');
            // A tuple needs at least one comma. "-75.5,39.1,120" gives longitude "-75.5" and
            // latitude "39.1"; without a second comma find returns npos and the rest is taken
            // whole.
            bool read = comma != std::string::npos;
            if (read) {
                tuple.LongitudeText = token.substr(0, comma);
                const std::string rest = token.substr(comma + 1);
                tuple.LatitudeText = rest.substr(0, rest.find(','));
                read = ReadNumber(tuple.LongitudeText, tuple.Longitude) && ReadNumber(tuple.LatitudeText, tuple.Latitude);
            }
            if (read)
                result.Tuples.push_back(std::move(tuple));
            else
                ++result.Skipped;
            return true;
        },
        &span);
    if (contentStart != nullptr) *contentStart = span.Start;
    if (contentEnd != nullptr) *contentEnd = span.End;
    return ok;
}

}  // namespace

bool ReadNumber(const std::string& text, double& value)
{
    // strtod would pass over leading white space by itself, so " 39" has to be refused here.
    if (text.empty() || IsSpace(text.front())) return false;
    // strtod sets errno on a range error but does not clear it, so a value left by an earlier call
    // would spoil the test below.
    errno = 0;
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    // Refuses text with no number, text with a tail such as "39x", and "inf" or "nan", which
    // strtod accepts. value is untouched on failure.
    if (end == text.c_str() || *end != '\0' || errno == ERANGE || !std::isfinite(v)) return false;
    value = v;
    return true;
}

bool ReadKmlPath(const std::string& path, TKmlPath& result)
{
    result = TKmlPath{};
    std::string text;
    if (!ReadFileText(FindFileCaseInsensitive(path).empty() ? path : FindFileCaseInsensitive(path), text)) return false;
    // Parse's result is dropped, so true means only that the file was read; Tuples may still be
    // empty.
    Parse(text, result, nullptr, nullptr);
    return true;
}

std::string KmlPathDocument(const std::vector<TKmlTuple>& tuples)
{
    std::string text =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<kml xmlns=\"http://www.opengis.net/kml/2.2\">\n"
        "<Placemark>\n"
        "<LineString>\n"
        "<tessellate>1</tessellate>\n"
        "<coordinates>\n";
    // The stored texts are written, not the doubles, so no digit is rounded away.
    for (const TKmlTuple& tuple : tuples) text += tuple.LongitudeText + "," + tuple.LatitudeText + "\n";
    text +=
        "</coordinates>\n"
        "</LineString>\n"
        "</Placemark>\n"
        "</kml>\n";
    return text;
}

bool ReversePathFile(const std::string& source, const std::string& target)
{
    std::string text;
    const std::string found = FindFileCaseInsensitive(source);
    if (!ReadFileText(found.empty() ? source : found, text)) return false;
    TKmlPath path;
    long start = -1, end = -1;
    Parse(text, path, &start, &end);
    // Without a usable span there is nowhere to splice, and target is not written.
    if (start < 0 || end < start) return false;
    std::string reversed = "\n";
    for (auto tuple = path.Tuples.rbegin(); tuple != path.Tuples.rend(); ++tuple)
        reversed += tuple->LongitudeText + "," + tuple->LatitudeText + "\n";
    // Only the bytes from start up to end are replaced; the text before and after is carried over
    // unchanged.
    const std::string copy = text.substr(0, static_cast<size_t>(start)) + reversed + text.substr(static_cast<size_t>(end));
    return WriteFileAtomic(target, copy);
}

std::string SkippedEntriesMessage(int count, const std::string& what, const std::string& file)
{
    if (count <= 0) return std::string();
    // A count of 1 with "point" gives "1 unreadable point was skipped", a count of 3 gives "3
    // unreadable points were skipped".
    return "WARNING:" + std::to_string(count) + " unreadable " + what + (count == 1 ? " was" : "s were") +
           " skipped in " + file;
}

}  // namespace vindle
