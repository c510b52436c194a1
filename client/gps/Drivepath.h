// Drive paths: the KML text in which the system keeps a path (one LineString of "lon,lat" points), and
// the named points of a GPX file read as checked waypoint rows.
#pragma once

#include <string>
#include <unordered_set>
#include <vector>

#include "client/gps/Waypoint.h"

// The drive-path KML document with one coordinate line per point, in list order.
std::string DrivePathKmlText(const std::vector<TWaypointLine>& points);
// Writes it whole (through a temporary file); false when the file could not be written.
bool WriteDrivePathKml(const std::string& path, const std::vector<TWaypointLine>& points);

// Appends the named route points and waypoints of a GPX file in file order: each point whose latitude
// and longitude are numbers in range, its name made one word, and only the first point of each name
// (compared without case, also against the rows already there). A file that cannot be opened shows
// "Unable to open the GPX file <path> for reading" and answers false, leaving the rows as they were.
bool ReadGpxWaypointRows(const std::string& path, std::vector<TWaypointLine>& rows);

// The names of a list of rows, compared without case, so that each name is listed once.
class TWaypointNames {
public:
    explicit TWaypointNames(const std::vector<TWaypointLine>& rows);
    // False when the name is there already; otherwise it is noted.
    bool Insert(const std::string& name);

private:
    std::unordered_set<std::string> names_;
};

// The message for a file that could not be written.
std::string FileNotWrittenMessage(const std::string& path);
