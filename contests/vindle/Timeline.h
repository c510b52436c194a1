// The trip timeline's figures: minutes of each day's operating window, the county-line search over a
// day's drive path in its timing mode, refuel stops, stop minutes at another speed, the stops files
// and the settings restart file.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "contests/vindle/Statemethods.h"
#include "platform/core/DateTime.h"

namespace vindle {

inline constexpr const char* kTimelineSettingsFileName = "zzzTLineSetupRestart.rst";
inline constexpr const char* kSaturdayStopsFileName = "zzzTLineSatStops.txt";
inline constexpr const char* kSundayStopsFileName = "zzzTLineSunStops.txt";

struct DayTimeline {
    float distance = 0;         // miles driven while operating, up to the last county line
    float milesToLastLine = 0;  // path miles from the start of the analysed path to the last county line
    int minutesAvailable = 0;
    int stopMinutes = 0;        // what the counties need in all
};

// The settings restart file's keys in the order they are written.
extern const char* const kTimelineSettingKeys[24];
// Values by key; a file that can't be read gives none.
std::map<std::string, std::string> ReadTimelineSettings(const std::string& path);
// Writes the keys in their order, each "KEY=value" (a value missing from the map is written empty).
bool WriteTimelineSettings(const std::string& path, const std::map<std::string, std::string>& values);

// Whole minutes from start to end, both counted (09:00 to 20:59 gives 720).
int OperatingWindowMinutes(int startHour, int startMinute, int endHour, int endMinute);
// Minutes left today until the end time, counted as the window is; 0 once the end time has passed.
int MinutesUntilTime(TDateTime now, int endHour, int endMinute);
// "1/8" .. "7/8" as their fraction; anything else is a full tank.
float TankFractionOfText(std::string_view text);
// Refuel stops over the distance with a tank of tankMiles starting at the fraction of a full tank.
int RefuelStopCount(float distance, int tankMiles, float fraction);
// "(hh:mm)"; 125 gives "(02:05)".
std::string FormatHoursMinutes(int minutes);

// One stops-file line: county, miles, speed, pieces, drive minutes, minimum minutes, stop minutes.
struct TStopLine {
    std::string county, miles;
    int speed = 0, pieces = 0, driveMinutes = 0, minimumMinutes = 0, stopMinutes = 0;
};
bool ParseStopLine(std::string_view line, TStopLine& stop);
bool ReadStopsFile(const std::string& path, std::vector<TStopLine>& stops);
// Rewrites the stops file at another average speed; false (file untouched) when it can't be read or
// written. total gets the sum of the new stop minutes.
bool RecomputeStopsAtSpeed(const std::string& path, int speed, int& total);

// One day's run of the county-line search in timing mode.
struct TDayRun {
    std::string routeFile, workFolder, estimatesFile;
    float north = 0, south = 0, east = 0, west = 0;
    int averageSpeed = 60, minimumMinutes = 15;
    bool milesFromFirstLine = false;  // operating starts that many miles before the first county line
    float milesBeforeFirstLine = 0;
    bool fromPosition = false;        // the rest of the route from the station's position
    double latitude = 0, longitude = 0;
    std::function<void(const std::string& line, const std::string& elapsed)> progress;
};
// False when the path is not valid for the party (no results for the day).
bool RunDayTimeline(const TDayRun& run, const TCountyGeography& geography, DayTimeline& day);

}  // namespace vindle
