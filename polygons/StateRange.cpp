// State boxes and their route points (see StateRange.h).
#include "polygons/StateRange.h"

#include <locale>
#include <sstream>

#include "platform/core/Files.h"
#include "polygons/Polygons.h"

namespace polygons {

std::ostream& operator<<(std::ostream& out, const TLatLonPoint& point)
{
    return out << point.Latitude << "," << point.Longitude << "\n";
}

TStateRange::TStateRange(std::string_view line)
{
    const auto fields = Tokens(line, "=,");
    // Runs of separators count as one, so an empty field is not kept as a place but shifts the
    // later ones forward.
    if (fields.size() < 5) return;
    name_ = std::string(fields[0].substr(0, kNameLength));
    north_ = FloatOf(fields[1]);
    south_ = FloatOf(fields[2]);
    east_ = FloatOf(fields[3]);
    west_ = FloatOf(fields[4]);
    // The existence of the list, even an empty one, is what makes the range valid, so it is
    // created after the field check.
    points_.emplace();
}

bool TStateRange::Contains(float latitude, float longitude) const
{
    // Half-open sides put a point on the border of two touching boxes into one of them, not both.
    return south_ <= latitude && latitude < north_ && west_ <= longitude && longitude < east_;
}

void TStateRange::AddPoint(float latitude, float longitude)
{
    if (points_) points_->emplace_back(latitude, longitude);
}

const std::vector<TLatLonPoint>& TStateRange::Points() const
{
    // Static, so that the reference handed out for an invalid range outlives the call.
    static const std::vector<TLatLonPoint> none;
    return points_ ? *points_ : none;
}

bool TStateRange::WritePoints(const std::string& path) const
{
    std::ostringstream out;
    // A locale with a decimal comma would make the numbers run into the comma between the fields.
    out.imbue(std::locale::classic());
    for (const TLatLonPoint& point : Points()) out << point;
    out << "\n";
    return WriteFileAtomic(path, out.str());
}

std::vector<TStateRange> ReadStateRanges(const std::string& path)
{
    std::vector<TStateRange> ranges;
    std::vector<std::string> lines;
    if (!ReadTextLines(ExistingFile(path), lines)) return ranges;
    for (const std::string& line : lines) {
        TStateRange range(line);
        if (range.IsValid()) ranges.push_back(std::move(range));
    }
    return ranges;
}

}  // namespace polygons
