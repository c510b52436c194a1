// The mobile station's current route: the counties in driving order with the station's place on that
// list, the crossing table with the next crossing, the drive path, and the files that carry the route
// across a restart of the program.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "contests/vindle/Crossunit.h"
#include "contests/vindle/Pathmethods.h"

namespace vindle {

struct TVindleState;

struct TRouteState {
    std::vector<std::string> Counties;  // full names in driving order
    int CurrentIndex = -1, NextIndex = -1;
    std::vector<TCountyCrossing> Crossings;
    int NextCrossing = 0;  // serves the crossing table and the drive path's crossing list alike
    std::unique_ptr<TPath> DrivePath;
    std::vector<TCrossingDistToRef> ReferenceDistances;
    bool ReferenceDistancesCurrent = false;  // false once the table changed after the last reference

    std::string PathKmlFile, CrossingFileInUse, GmapCrossingFile, ScheduleFile, RouteMapFile;
    std::string WaypointRequest;
    bool WaypointLoadPending = false, WaypointsLoaded = false;
    std::string UtcOffset = "0 (GMT)";
    std::vector<std::string> ScheduleDisplayColumns, ScheduleRestartLines;
    bool ReloadPending = false, Reloaded = false, ReapplyStatuses = false, ScheduleLoaded = false;
    bool LastCountyReported = false;
    std::string DockMapFile;
    bool DockMapRequested = false;
    bool PlanarPolygonVariable = false;
    // The schedule status last answered, kept until the next schedule import.
    std::string LastStatusCounty, LastStatusText;
    int LastStatusCrossing = -1;

    void Clear();
    // Every change of the crossing table makes the reference distances stale.
    void CrossingsChanged() { ReferenceDistancesCurrent = false; }
};

TRouteState& Route();

// The restart files' names.
inline constexpr const char* kCrossingRestartFileName = "zzzTempCrossings.dat";
inline constexpr const char* kRouteRestartFileName = "zzzTempRoute.dat";
inline constexpr const char* kCrossingsViewFileName = "zzzCrossingsToView.txt";
inline constexpr const char* kGoogleMapRestartFileName = "zzzTempGMapPath.dat";
inline constexpr const char* kPathSummaryFileName = "zzzTempGMapPathSummary.dat";

// The deferred rebuild of a map-service route and the restoring of saved schedule statuses live with
// the route reload; until that is installed the marks stay clear.
struct TRouteReloadHooks {
    std::function<void()> ReloadGoogleMapRoute;      // at open; may set the reload pending mark
    std::function<void()> LoadGoogleMapRoute;        // the deferred rebuild at the next crossing query
    std::function<void()> RestoreScheduleStatuses;   // the re-apply at the next vicinity query
};
TRouteReloadHooks& RouteReloadHooks();

// Contest open and close of the route.
void OpenRoute(const TVindleState& state);
void CloseRoute(const TVindleState& state);

bool LoadCrossingRestartFile();
bool SaveCrossingRestartFile();
bool SaveRouteRestartFile();
bool SaveCrossingsToView(const std::string& path);
bool SaveGoogleMapRestartFile();
void ReadGoogleMapSettings();
bool DeleteGoogleMapRestartFile();
std::string GoogleMapRestartFilePath();

// A route replaced by a builder: the last-county answer belongs to the route it was given for.
void RouteReplaced();

// The station's move along the route, answered as the menu export answers the host: "#", the county
// left, the new current county, "!", the new next county; code 1 when the station changed county.
struct TRoutePosition {
    std::string Buffers[5];
    int Code = 0;
};
TRoutePosition StartRoute();
TRoutePosition NextRouteCounty();
TRoutePosition PreviousRouteCounty();

// County names of the open contest (any letter case; "" when unknown).
std::string CountyAbbreviationOf(std::string_view fullName);
std::string CountyFullNameOf(std::string_view abbreviation);

// After a schedule import: tells the user when some crossings have no planned time.
void ScheduleDeviationAdvisory();
// The saved schedule statuses of the map-route restart file: the result counts those that say ahead
// or behind; total (left alone without the file) counts every one.
int CountScheduleStatusLines(int& total);

std::string FixedText(double value, int decimals);

}  // namespace vindle
