// Reads the named waypoints and route points of a GPX file.
#pragma once

#include <string>

#include "platform/core/TStringList.h"

namespace cfw {

enum TGpxPointKind { gpxWaypoints = 0, gpxRoutePoints = 1, gpxBothKinds = 2 };

// Appends "name lat lon" for every point of the kind that carries its own name (name at most 50
// characters, trimmed; latitude text at most 12, longitude at most 13 characters). A file that can't
// be opened shows a message and leaves the list unchanged; a malformed file keeps what was read
// before the fault. Returns the number of lines appended.
int ReadGpxPoints(const std::string& path, TStringList& list, int kind);

}  // namespace cfw
