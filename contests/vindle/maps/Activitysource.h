// The activity source's companions: the import of a comma-separated activity list, the settings
// files of the web-site and map-tracker dialogs, the activity-day scan, the KML revisions of an output
// folder, the conversion of estimated-time schedules, and the county stations file ("zzTempNeeds.txt")
// built from an active-stations or needs file with the balloon and needs texts taken from it.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/TStringList.h"

namespace vindle {

// ---- import
// One line of an activity list (day, call, -, mode, station type, counties...) as an activity source
// line; "" for a blank line or one with fewer than five fields.
std::string ConvertActivityImportLine(std::string_view line);

// ---- settings files: KEY=VALUE lines in a fixed key order
using TSettingsValues = std::vector<std::pair<std::string, std::string>>;
// The value after the first "=" of each line, by key (the last line of a key wins); a missing file
// gives no values.
std::unordered_map<std::string, std::string> ReadSettingsValues(const std::string& path);
bool WriteSettingsValues(const std::string& path, const TSettingsValues& values);

// ---- activity days
struct TActivityDays {
    bool saturday = false, sunday = false;
};
// Which days the activity source has lines for ("(SAT-", "(SUN-"); none when the file does not exist.
TActivityDays ScanActivityDays(const std::string& activityFile);

// ---- revisions of the KML files in an output folder
// The base file name up to its first "<": the start of every KML file name of a run.
std::string RevisionPrefix(std::string_view baseKmlName);
// The readable files directly in the folder (not in its subfolders), as full paths.
std::vector<std::string> CollectOutputFiles(const std::string& folder);
// The revision of a run's KML file: the name begins with the prefix and ends in "-<digits>.kml";
// -1 for every other file.
int RevisionOfFile(std::string_view fileName, std::string_view prefix);
// The revision for the next run: 0 for an empty list, else one above the highest revision found.
int NextRevision(const std::vector<std::string>& files, std::string_view prefix);
// Deletes the run's KML files whose revision is below highest - retain + 1 (retain 1..5; 0 keeps all);
// answers the deleted paths. Files of other names and subfolders are never touched.
std::vector<std::string> RemoveOldRevisions(const std::vector<std::string>& files, std::string_view prefix, int retain);
// The retention of a "Retain" entry: "1".."5" give their number, anything else 0 (all kept).
int RetentionOf(std::string_view entry);

// ---- schedules
// A schedule's lines as "ABBR,CALL(DAY-MODE),START-END" lines of that day ("SAT" or "SUN").
std::vector<std::string> ConvertScheduleLines(const std::vector<std::string>& lines, std::string_view day);
// Converts the schedule file into the output, replacing it; nothing when the schedule does not exist.
// False when the output could not be written.
bool ConvertScheduleFile(const std::string& scheduleFile, const std::string& outputFile, std::string_view day);

// ---- county stations
class TCountyNeed {
public:
    explicit TCountyNeed(std::string_view name);
    void AddStation(std::string_view station);
    // "County=STN1 STN2 ..." (the stations ascending, without duplicates, letter case ignored).
    std::string Line() const;
    // Appends the county's line to the file.
    bool AppendLine(const std::string& path) const;
    const std::string& Name() const { return name_; }
    const TStringList& Stations() const { return stations_; }

private:
    std::string name_;
    TStringList stations_;
};

class TCountyNeedList {
public:
    explicit TCountyNeedList(const std::vector<std::string>& countyNames);
    // The county's record (name without blanks around it, letter case ignored); nullptr when none.
    TCountyNeed* Find(std::string_view county);
    const std::vector<std::unique_ptr<TCountyNeed>>& Records() const { return records_; }

private:
    std::vector<std::unique_ptr<TCountyNeed>> records_;
    std::unordered_map<std::string, size_t> index_;
};

// Gives the station to the county; an unknown county is shown ("ERROR:No county with this name -- check
// spelling ...").
void AddStationToCountyNeed(TCountyNeedList& list, std::string_view county, std::string_view station);
// Reads an active-stations or needs file (by counties: county=stations; else station=counties) and
// appends one normalised line per county of the list, in list order. False when the output could not be
// written.
bool BuildCountyStationFile(const std::vector<std::string>& countyNames, const std::string& inputPath,
                            const std::string& outputPath, bool byCounties);

// The county stations file's lines by county, for the balloons.
class TCountyStations {
public:
    void Load(const std::vector<std::string>& lines);
    bool LoadFromFile(const std::string& path);
    // The stations part of the county's line ("" when the county has none).
    std::string Entry(std::string_view county) const;
    const std::vector<std::string>& Lines() const { return lines_; }

private:
    std::vector<std::string> lines_;
    std::unordered_map<std::string, size_t> index_;
};

// The balloon of the county's stations: a table of station and info rows inside a CDATA description,
// at most `size` characters (rows that do not fit are left out, the table always closed); answers the
// number of stations with an info part.
int ActiveStationsBalloon(std::string_view entry, bool borders, std::string& text, size_t size);
// "Stns:" and the county's stations, at most `size` characters; answers the number of stations.
int CountyNeedsText(std::string_view entry, std::string& text, size_t size);

}  // namespace vindle
