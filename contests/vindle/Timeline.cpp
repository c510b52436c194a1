// The trip timeline's figures and files (see Timeline.h).
#include "contests/vindle/Timeline.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include "contestframework/FwText.h"
#include "contests/vindle/DefinitionFile.h"
#include "contests/vindle/Pathmethods.h"
#include "contests/vindle/Pathsearch.h"
#include "contests/vindle/RouteChecks.h"
#include "platform/core/Files.h"
#include "platform/core/Paths.h"
#include "platform/core/TextUtil.h"

namespace vindle {

const char* const kTimelineSettingKeys[24] = {
    "SAT_GMAP",       "SUN_GMAP",          "SAT_STARTHR",       "SAT_STARTMIN",   "SAT_ENDHR",
    "SAT_ENDMIN",     "SUN_STARTHR",       "SUN_STARTMIN",      "SUN_ENDHR",      "SUN_ENDMIN",
    "SAT_STARTLOC",   "SUN_STARTLOC",      "SAT_STARTMILES",    "SUN_STARTMILES", "SAT_STARTGAS",
    "SUN_STARTGAS",   "SAT_STARTGASMILES", "SUN_STARTGASMILES", "AVERAGE_SPEED",  "IMPOSE_MIN_TIME",
    "MIN_CTY_TIME",   "IMPOSE_MAX_REFUEL", "MIN_TO_REFUEL",     "MAX_MILES_REFUEL"};

std::map<std::string, std::string> ReadTimelineSettings(const std::string& path)
{
    std::map<std::string, std::string> values;
    std::vector<std::string> lines;
    if (!ReadFileLines(path, lines)) return values;
    for (const auto& line : lines) {
        const auto eq = line.find('=');
        if (eq == std::string::npos) continue;
        values.emplace(UpperCase(Trim(line.substr(0, eq))), line.substr(eq + 1));
    }
    return values;
}

bool WriteTimelineSettings(const std::string& path, const std::map<std::string, std::string>& values)
{
    std::string text;
    for (const char* key : kTimelineSettingKeys) {
        const auto it = values.find(key);
        text += std::string(key) + "=" + (it == values.end() ? std::string() : it->second) + "\n";
    }
    return WriteFileAtomic(path, text);
}

namespace {

// Whole hours and minutes of a span, plus the minute the span starts in.
int CountedMinutes(double spanDays)
{
    const int minutes = static_cast<int>(std::fabs(spanDays) * MinutesPerDay + 1e-6);
    return minutes / 60 * 60 + minutes % 60 + 1;
}

}  // namespace

int OperatingWindowMinutes(int startHour, int startMinute, int endHour, int endMinute)
{
    return CountedMinutes(EncodeTime(endHour, endMinute, 0, 0) - EncodeTime(startHour, startMinute, 0, 0));
}

int MinutesUntilTime(TDateTime now, int endHour, int endMinute)
{
    const double end = DateOf(now) + EncodeTime(endHour, endMinute, 0, 0);
    if (now.Val > end + OneMinute - 1e-9) return 0;
    return CountedMinutes(end - now.Val);
}

float TankFractionOfText(std::string_view text)
{
    static const struct {
        const char* text;
        float fraction;
    } fractions[] = {{"1/8", 0.125f}, {"1/4", 0.25f}, {"3/8", 0.375f}, {"1/2", 0.5f},
                     {"5/8", 0.625f}, {"3/4", 0.75f}, {"7/8", 0.875f}};
    for (const auto& f : fractions)
        if (Trim(text) == f.text) return f.fraction;
    return 1.0f;
}

int RefuelStopCount(float distance, int tankMiles, float fraction)
{
    if (tankMiles <= 0) return 0;
    const int first = static_cast<int>(std::floor(static_cast<double>(tankMiles) * fraction));
    if (first >= distance) return 0;
    return static_cast<int>(std::ceil((static_cast<double>(distance) - first) / tankMiles));
}

std::string FormatHoursMinutes(int minutes)
{
    if (minutes <= 0) return "(00:00)";
    const int hours = minutes / 60, rest = minutes % 60;
    std::string text = "(" + std::string(hours < 10 ? "0" : "") + std::to_string(hours) + ":" +
                       (rest < 10 ? "0" : "") + std::to_string(rest) + ")";
    return text.substr(0, 11);
}

bool ParseStopLine(std::string_view line, TStopLine& stop)
{
    std::vector<std::string> fields;
    size_t start = 0;
    while (start <= line.size()) {
        size_t comma = line.find(',', start);
        if (comma == std::string_view::npos) comma = line.size();
        fields.emplace_back(Trim(line.substr(start, comma - start)));
        start = comma + 1;
    }
    if (fields.size() < 7) return false;
    stop.county = fields[0];
    stop.miles = fields[1];
    int* numbers[] = {&stop.speed, &stop.pieces, &stop.driveMinutes, &stop.minimumMinutes, &stop.stopMinutes};
    for (size_t i = 0; i < 5; ++i) *numbers[i] = std::atoi(fields[i + 2].c_str());
    return true;
}

bool ReadStopsFile(const std::string& path, std::vector<TStopLine>& stops)
{
    std::vector<std::string> lines;
    stops.clear();
    if (!ReadFileLines(path, lines)) return false;
    for (const auto& line : lines) {
        TStopLine stop;
        if (ParseStopLine(line, stop)) stops.push_back(stop);
    }
    return true;
}

bool RecomputeStopsAtSpeed(const std::string& path, int speed, int& total)
{
    std::vector<TStopLine> stops;
    if (speed <= 0 || !ReadStopsFile(path, stops)) return false;
    std::string text;
    int sum = 0;
    for (TStopLine& stop : stops) {
        const int wholeMiles = static_cast<int>(std::atof(stop.miles.c_str()));
        stop.speed = speed;
        stop.driveMinutes = static_cast<int>(static_cast<double>(wholeMiles) / speed * 60.0);
        stop.stopMinutes = StopMinutesNeeded(stop.minimumMinutes, stop.driveMinutes);
        sum += stop.stopMinutes;
        const std::string line = stop.county + "," + stop.miles + "," + std::to_string(speed) + "," +
                                 std::to_string(stop.pieces) + "," + std::to_string(stop.driveMinutes) + "," +
                                 std::to_string(stop.minimumMinutes) + "," + std::to_string(stop.stopMinutes);
        text += cfw::Bounded(line, 50) + "\n";
    }
    if (!WriteFileAtomic(path, text)) return false;
    total = sum;
    return true;
}

bool RunDayTimeline(const TDayRun& run, const TCountyGeography& geography, DayTimeline& day)
{
    const std::string folder = IncludeTrailingPathDelimiter(run.workFolder);
    TCrossingLocator locator(run.routeFile, folder + "zzzTLineValidPath.txt", folder + "zzzTLineRefPath.txt",
                             folder + "zzzTLineCross.txt", "", geography);
    if (run.progress) locator.SetProgress(run.progress);
    locator.SetStateBox(run.north, run.south, run.east, run.west);
    if (run.fromPosition) locator.SetStartPoint(run.latitude, run.longitude);
    locator.SetTimingParameters(run.averageSpeed, run.minimumMinutes);
    const bool firstLineMiles = run.milesFromFirstLine && !run.fromPosition;
    locator.SetFirstCountyMiles(firstLineMiles ? run.milesBeforeFirstLine : -1.0f);
    locator.SetComputeTimes(true);
    locator.SetEstimatesFile(run.estimatesFile);
    locator.SetStartTime(NowLocal());
    if (!locator.ValidatePath()) return false;
    ClearCountyLocationLines();
    // A path without crossings writes no stops file; an earlier run's must not stand in for it.
    DeleteFileAt(run.estimatesFile);
    locator.RefinePath();
    locator.LocateCrossings();
    const float first = std::max(0.0f, locator.GetFirstCrossingMile());
    const float last = std::max(0.0f, locator.GetLastCrossingMile());
    day.stopMinutes = locator.GetTotalStopMinutes();
    day.milesToLastLine = last;
    day.distance = firstLineMiles ? last - first + run.milesBeforeFirstLine : last;
    return true;
}

}  // namespace vindle
