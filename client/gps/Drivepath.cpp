// Drive-path KML and GPX waypoint rows (see Drivepath.h). GPX is read by the framework's expat reader.
#include "client/gps/Drivepath.h"

#include "contestframework/GpxReader.h"
#include "platform/core/Files.h"
#include "platform/core/TStringList.h"
#include "platform/core/TextUtil.h"

namespace {

// The lines of the document before and after the coordinates, with their leading blanks.
constexpr const char* kKmlHead[] = {
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>",
    "<kml xmlns=\"http://www.opengis.net/kml/2.2\">",
    "<Document>",
    "  <name>Streets_Trips</name>",
    "  <Style id=\"lineStyle\">",
    "    <LineStyle>",
    "      <color>99990000</color>",
    "      <width>6</width>",
    "    </LineStyle>",
    "  </Style>",
    "  <Placemark>",
    "  <name>Path</name>",
    "  <styleUrl>#lineStyle</styleUrl>",
    "              <LineString>",
    "         <tessellate>1</tessellate>",
    "         <coordinates>",
};
// These lines close, in reverse order, the elements that kKmlHead leaves open, so the two tables
// must be changed together.
constexpr const char* kKmlTail[] = {
    "         </coordinates>",
    "      </LineString>",
    "    </Placemark>",
    "</Document>",
    "</kml>",
};

}  // namespace

std::string DrivePathKmlText(const std::vector<TWaypointLine>& points) {
    std::string text;
    for (const char* line : kKmlHead) text.append(line).append("\n");
    // KML wants longitude first: latitude "41.5" and longitude "-72.1" become "-72.1,41.5". The
    // texts are written as they stand, without a numeric check.
    for (const TWaypointLine& point : points) text.append("        " + point.Longitude + "," + point.Latitude + "\n");
    for (const char* line : kKmlTail) text.append(line).append("\n");
    return text;
}

bool WriteDrivePathKml(const std::string& path, const std::vector<TWaypointLine>& points) {
    // An empty path counts as a failed write and the file is not touched.
    return !path.empty() && WriteFileAtomic(path, DrivePathKmlText(points));
}

TWaypointNames::TWaypointNames(const std::vector<TWaypointLine>& rows) {
    for (const TWaypointLine& row : rows) names_.insert(UpperCase(row.Name));
}

// Names are compared in upper case, so after "Home" the name "HOME" gives false.
bool TWaypointNames::Insert(const std::string& name) { return names_.insert(UpperCase(name)).second; }

bool ReadGpxWaypointRows(const std::string& path, std::vector<TWaypointLine>& rows) {
    TStringList points;  // "name lat lon", the name possibly of several words
    cfw::ReadGpxPoints(path, points, cfw::gpxBothKinds);  // shows the message itself when the file won't open
    // Separates a file that cannot be read, which gives false, from a readable one without usable
    // points, which gives true and adds nothing.
    if (!FileIsReadable(path)) return false;
    // Starting from the caller's rows makes an existing name win over the same name in the file.
    TWaypointNames names(rows);
    for (const std::string& point : points) {
        const size_t lonAt = point.rfind(' ');
        // The line is split from the right because the name may hold blanks: in "Old Mill 41.5
        // -72.1" lonAt is 13 and latAt is 8. The test for 0 keeps lonAt - 1 from wrapping round to
        // a search of the whole line.
        const size_t latAt = lonAt == std::string::npos || lonAt == 0 ? std::string::npos : point.rfind(' ', lonAt - 1);
        if (latAt == std::string::npos) continue;
        TWaypointLine row;
        // The second part keeps its leading blank, so the name, made into one word, stays
        // separated from the latitude.
        const std::string line = OneWordName(point.substr(0, latAt)) + point.substr(latAt);
        if (ReadWaypointLine(line, row) != TWaypointLineFault::None) continue;
        // The name is entered only after the line has parsed, so a rejected point does not block a
        // later one of the same name.
        if (names.Insert(row.Name)) rows.push_back(row);
    }
    return true;
}

std::string FileNotWrittenMessage(const std::string& path) { return "Unable to write the file " + path; }
