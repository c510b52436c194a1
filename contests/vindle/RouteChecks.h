// Small operations on the module's own state that the route, crossing and schedule services call:
// missing polygon files, county name tests, the serial-number question at the second county and the
// readiness of a crossing schedule.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vindle {

// Paths of the county polygon files ("<folder><abbreviation>_PolyXY.txt") that cannot be read, in
// the order of the county list; empty for the contests that use no county polygons.
std::vector<std::string> ListMissingPolygonFiles(const std::string& polygonFolder);

// The county location's view of the open contest: counties with names and neighbours, polygon folder,
// state box and planar model threshold; a new search.
struct TVindleState;
void BindCountyGeography(TVindleState& state);
// The county location at a position with the module's own location lines (see Statemethods.h).
void CountyLocationOfPoint(float lat, float lon, int& count, std::string& name);
// The next position runs the full search.
void ClearCountyLocationLines();

bool IsCountyFullName(std::string_view name);
// 0 both county full names, 1 only the second, 2 only the first, 3 neither.
int ClassifyCountyNamePair(std::string_view first, std::string_view second);

// The last chance to choose separate serial-number sequences per county, asked once per loaded module.
void AskSerialNumberOption();
bool SecondCountyAsked();
// Tests answer the window: the hook gets the preselected choice (0 separate, 1 continuous) and
// answers the choice made. An empty hook restores the window.
void SetSerialNumberOptionHookForTests(std::function<int(int preselected)> hook);

// What the route services know about the planned drive; the route services fill it in.
struct TRouteScheduleFacts {
    int CrossingCount = 0;
    bool HasDrivePath = false;
    int PathCrossingDataCount = 0;
};
TRouteScheduleFacts& RouteScheduleFacts();
bool CheckCrossingScheduleReady(bool tell);
bool CheckPathScheduleReady(bool tell);

// The order of waypoints along the drive path by their mile.
int ComparePathWaypointsByMile(float firstMile, float secondMile);

}  // namespace vindle
