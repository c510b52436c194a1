// The scan of a planned route over the states: the route's points from a KML file, each state's box
// from the state ranges file, and, with the state-name file, the outlines of the state's counties, so
// that only the states the route really enters are found.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "polygons/Polygons.h"
#include "polygons/StateRange.h"

namespace gps {

// Every coordinate tuple ("longitude,latitude[,altitude]") of every LineString of a KML file, in file
// order; false when the file can't be read (a malformed file keeps the points before the fault).
bool ReadRouteKml(const std::string& path, std::vector<polygons::TLatLonPoint>& points);

// Great-circle miles between consecutive points of a route test file; 0 for fewer than two points.
float PathFileLength(const std::string& path);
// The county test of one point: the records (sorted nearest first) are walked until one lies farther
// than the limit; true at the first county that contains the point.
bool PointInAnyNearCounty(std::vector<polygons::TDistanceRecord>& records, float lat, float lon, float limit,
                          const std::string& polygonDirectory);
// Whether a point of the route test file lies in one of the state's counties (the codes that begin
// with the abbreviation). Reads each county's outline at most once.
bool PathEntersState(std::string_view abbreviation, const std::string& routeTestFile,
                     const std::vector<std::string>& countyCodes, const std::string& polygonDirectory);

// The two-letter abbreviation of a state name from the state-name file ("" when not listed).
std::string StateAbbreviation(const std::string& stateNameFile, std::string_view stateName);

struct TRouteScan {
    std::string StateRangesFile;
    std::string StateNameFile;  // empty or missing: boxes only
    std::string MapsDirectory;
    std::string PolygonDirectory;
    std::vector<std::string> CountyCodes;
};
// The names of the states the route enters, in ranges-file order; writes each box's route test file.
std::vector<std::string> ScanRoutePoints(const std::vector<polygons::TLatLonPoint>& points, const TRouteScan& scan);

// A state selection entry ("VA-Virginia") is the result's state when its name or abbreviation equals it.
bool StateEntryIsNamed(std::string_view entry, std::string_view name);

}  // namespace gps
