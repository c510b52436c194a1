// The route state, its restart files and the station's moves along the route.
#include "contests/vindle/RouteState.h"

#include <cstdio>

#include "contestframework/FwMessages.h"
#include "contestframework/FwText.h"
#include "contests/vindle/DefinitionFile.h"
#include "contests/vindle/RouteChecks.h"
#include "contests/vindle/Setupmulticty.h"
#include "contests/vindle/VindleState.h"
#include "platform/core/Files.h"
#include "platform/core/Paths.h"
#include "platform/core/TextUtil.h"
#include "platform/ui/Messages.h"

namespace vindle {

namespace {

// An empty highway would leave two blanks that read back as one, shifting every later field.
constexpr const char* kNoHighway = "-";
// Must match what RestartLineOf prints for a latitude and longitude of zero; a change to its 8
// decimals or to the single blank between them has to be made here too.
constexpr const char* kPositionless = "0.00000000 0.00000000";

std::string Cut(std::string_view text, size_t n) { return std::string(text.substr(0, n)); }

// Builds the whole text first and hands it over in one atomic write; each line, the last included,
// ends in CR LF.
bool WriteLines(const std::string& path, const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return WriteFileAtomic(path, text);
}

std::string MapsFile(const char* name) { return NormalizePath(State().Def.MapsFolder + "/" + name); }

// LoadCrossingRestartFile splits this line at "=" and blanks and relies on the order of its eight
// parts: key, from, to, highway, latitude, longitude, miles, source. A line such as "CROSSING=A B
// - 39.10000000 -92.50000000 12.30 GMAP" keeps all eight although it has no highway.
std::string RestartLineOf(const TCountyCrossing& crossing, bool next)
{
    const std::string highway = crossing.Highway().empty() ? std::string(kNoHighway) : crossing.Highway();
    return std::string(next ? "NEXT_CROSSING=" : "CROSSING=") + crossing.FromCounty() + " " + crossing.ToCounty() +
           " " + highway + " " + FixedText(crossing.GetLatitude(), 8) + " " + FixedText(crossing.GetLongitude(), 8) +
           " " + FixedText(crossing.MilesToNext(), 2) + (crossing.IsGmap() ? " GMAP" : " RADL");
}

// An index outside the list gives an empty text, as does a county name the geography doesn't know,
// so callers need no range check of their own.
std::string AbbreviationAt(const std::vector<std::string>& counties, int index)
{
    if (index < 0 || index >= static_cast<int>(counties.size())) return {};
    return Cut(CountyAbbreviationOf(counties[static_cast<size_t>(index)]), 6);
}

// The common start of a move: Buffers[1] takes the county left, [2] the one entered and [4] the
// one after it, while [0] and [3] are fixed marks. Code starts at 1 and is set to 0 wherever there
// is no move to make.
TRoutePosition MoveStart()
{
    TRoutePosition p;
    p.Buffers[0] = "#";
    p.Buffers[3] = "!";
    p.Code = 1;
    return p;
}

// Whenever the county left is the county entered the host has nothing to do.
TRoutePosition Settled(TRoutePosition p)
{
    if (p.Code == 1 && SameText(p.Buffers[1], p.Buffers[2])) p.Code = 0;
    return p;
}

}  // namespace

// Gives a fixed count of decimals, so 2.5 with 2 becomes "2.50"; snprintf cuts a longer result at
// 63 characters instead of overrunning the buffer.
std::string FixedText(double value, int decimals)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

// Assigning a fresh object resets every field to its default in place, so references obtained from
// Route() stay valid.
void TRouteState::Clear() { *this = TRouteState{}; }

TRouteState& Route()
{
    static TRouteState route;
    return route;
}

// The hooks live outside TRouteState, so Clear, which OpenRoute runs before it calls them, doesn't
// remove them.
TRouteReloadHooks& RouteReloadHooks()
{
    static TRouteReloadHooks hooks;
    return hooks;
}

std::string CountyAbbreviationOf(std::string_view fullName)
{
    for (const TCountyEntry& county : State().Geography.Counties)
        if (SameText(county.Name, fullName)) return county.Abbreviation;
    return {};
}

std::string CountyFullNameOf(std::string_view abbreviation)
{
    const TCountyEntry* county = State().Geography.Find(abbreviation);
    return county ? county->Name : std::string();
}

// This file is in the documents folder, while the route and crossing restart files are in the maps
// folder.
std::string GoogleMapRestartFilePath()
{
    return NormalizePath(State().Def.DocumentsFolder + "/" + kGoogleMapRestartFileName);
}

// Call this after the crossings or the drive path have been replaced: it recomputes the schedule
// facts from both, and the counts stay those of the former route until it runs. Without a drive
// path the path's crossing count is 0.
void RouteReplaced()
{
    TRouteState& r = Route();
    r.LastCountyReported = false;
    r.CrossingsChanged();
    TRouteScheduleFacts& facts = RouteScheduleFacts();
    facts.CrossingCount = static_cast<int>(r.Crossings.size());
    facts.HasDrivePath = r.DrivePath != nullptr;
    facts.PathCrossingDataCount = r.DrivePath ? static_cast<int>(r.DrivePath->Crossings().size()) : 0;
}

// The order counts: the county list is read first because a crossing file without positions leaves
// it as it is, and the final RouteReplaced covers the cases where nothing was loaded.
void OpenRoute(const TVindleState& state)
{
    TRouteState& r = Route();
    r.Clear();
    MultiCountyOperation().Counties.clear();
    if (state.Mobile) {
        std::vector<std::string> lines;
        if (ReadFileLines(MapsFile(kRouteRestartFileName), lines))
            for (const std::string& line : lines)
                if (!Trim(line).empty()) r.Counties.push_back(Trim(line));
        if (RouteReloadHooks().ReloadGoogleMapRoute) RouteReloadHooks().ReloadGoogleMapRoute();
        // The map route takes precedence; the crossing file is read only if the hook is unset or
        // left no drive path.
        if (!r.DrivePath) LoadCrossingRestartFile();
    }
    ReadGoogleMapSettings();
    RouteReplaced();
}

// The crossings must be saved before Clear empties them, and they are saved only for an open
// contest.
void CloseRoute(const TVindleState& state)
{
    if (state.Open) SaveCrossingRestartFile();
    Route().Clear();
    RouteScheduleFacts() = TRouteScheduleFacts{};
}

bool SaveCrossingRestartFile()
{
    const TRouteState& r = Route();
    std::vector<std::string> lines;
    // At most one line gets the NEXT_CROSSING key. If NextCrossing is outside the list none does,
    // and a reload starts at crossing 0.
    for (size_t i = 0; i < r.Crossings.size(); ++i)
        lines.push_back(RestartLineOf(r.Crossings[i], static_cast<int>(i) == r.NextCrossing));
    return WriteLines(MapsFile(kCrossingRestartFileName), lines);
}

bool SaveRouteRestartFile() { return WriteLines(MapsFile(kRouteRestartFileName), Route().Counties); }

// Rebuilds the crossings and, when they have positions, the county list too, then sets the station
// at the remembered crossing. An unreadable file returns false before any route state is touched.
bool LoadCrossingRestartFile()
{
    TRouteState& r = Route();
    std::vector<std::string> lines;
    if (!ReadFileLines(MapsFile(kCrossingRestartFileName), lines)) return false;
    r.Crossings.clear();
    // A planner route's crossings have no position: its county list is the one of the route file.
    const bool positionless = !lines.empty() && Trim(lines[0]).find(kPositionless) != std::string::npos;
    // With positions, the counties come from the lines: A to B, B to C and C to D give A, B, C, D,
    // each line adding its first county and the last line its second as well. An empty file leaves
    // the county list alone.
    if (!lines.empty() && !positionless) r.Counties.clear();
    int remembered = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        std::vector<std::string> t = cfw::SplitTokens(line, "= ");
        // An older line without a highway placeholder has one field less.
        if (t.size() == 7) t.insert(t.begin() + 3, std::string());
        // Eight parts are needed because t[7] is read below; shorter lines are passed over.
        if (t.size() < 8) continue;
        if (t[3] == kNoHighway) t[3].clear();
        const std::string fromAbbreviation = CountyAbbreviationOf(t[1]);
        const std::string toAbbreviation = CountyAbbreviationOf(t[2]);
        if (fromAbbreviation.empty() || toAbbreviation.empty()) continue;
        // The size before the crossing is added is the index it will get. The line number would
        // not do, since skipped lines shift the two apart.
        if (line.find("NEXT_CROSSING") != std::string::npos) remembered = static_cast<int>(r.Crossings.size());
        r.Crossings.emplace_back(Cut(fromAbbreviation + "-" + toAbbreviation, TCountyCrossing::kIdLength), t[1], t[2],
                                 t[3], static_cast<int>(i) + 1, t[4], t[5], t[6], t[7]);
        if (!positionless) {
            r.Counties.push_back(t[1]);
            if (i + 1 == lines.size()) r.Counties.push_back(t[2]);
        }
    }
    // The lines go back as they were read, so those skipped above are still in the file; the route
    // file is then written from the county list as it now stands.
    WriteLines(MapsFile(kCrossingRestartFileName), lines);
    SaveRouteRestartFile();
    State().CountyLocation.Lines.clear();
    r.NextCrossing = remembered;
    r.CurrentIndex = remembered;
    // Crossing i leads out of county i, so both indexes start from the same number: with four
    // counties and crossing 2 remembered, the current county is 2 and the next 3. If no county
    // follows, the next index is 0.
    r.NextIndex = remembered + 1 < static_cast<int>(r.Counties.size()) ? remembered + 1 : 0;
    RouteReplaced();
    return true;
}

bool SaveCrossingsToView(const std::string& path)
{
    std::vector<std::string> lines;
    for (const TCountyCrossing& crossing : Route().Crossings) {
        const std::string line = RestartLineOf(crossing, false);
        // Everything up to the "=" is the restart key, which the view leaves out; RestartLineOf
        // puts one in every line, so the search succeeds.
        lines.push_back(line.substr(line.find('=') + 1));
    }
    return WriteLines(path, lines);
}

// Writes the settings ReadGoogleMapSettings takes back, with one line for each display column,
// followed by the schedule status lines when the drive path has a crossing list.
bool SaveGoogleMapRestartFile()
{
    const TRouteState& r = Route();
    std::vector<std::string> lines = {
        "GMAP_CONTEST=" + Cut(State().ContestShortName, 50), "GMAP_PATH_KML=" + r.PathKmlFile,
        "GMAP_CROSSINGS=" + r.CrossingFileInUse,           "GMAP_CROSSINGS_SKED=" + r.ScheduleFile,
        "GMAP_WAYPOINTS=" + r.WaypointRequest,              "GMAP_UTC_OFFSET=" + Cut(r.UtcOffset, 20)};
    for (const std::string& column : r.ScheduleDisplayColumns) lines.push_back("GMAP_SKED_DISPLAY_COLS_CSV=" + column);
    if (r.DrivePath && r.DrivePath->HasCrossingList())
        for (const TPathCrossing& crossing : r.DrivePath->Crossings()) {
            // The status line carries its own "GMAP_SKED_STAT=" key.
            const std::string line = Cut(crossing.FormatScheduleStatusKey(), 135);
            if (!line.empty()) lines.push_back(line);
        }
    return WriteLines(GoogleMapRestartFilePath(), lines);
}

// The file names and the offset get their defaults before the read, so a missing file leaves them
// empty and "0 (GMT)". The waypoint request, display columns and schedule lines keep their values
// in that case.
void ReadGoogleMapSettings()
{
    TRouteState& r = Route();
    r.PathKmlFile.clear();
    r.CrossingFileInUse.clear();
    r.ScheduleFile.clear();
    r.UtcOffset = "0 (GMT)";
    std::vector<std::string> lines;
    if (!ReadFileLines(GoogleMapRestartFilePath(), lines)) return;
    r.PathKmlFile = ValueByName(lines, "GMAP_PATH_KML");
    r.CrossingFileInUse = ValueByName(lines, "GMAP_CROSSINGS");
    r.ScheduleFile = ValueByName(lines, "GMAP_CROSSINGS_SKED");
    r.WaypointRequest = ValueByName(lines, "GMAP_WAYPOINTS");
    r.UtcOffset = Cut(ValueByName(lines, "GMAP_UTC_OFFSET"), 20);
    r.ScheduleDisplayColumns.clear();
    for (const std::string& line : lines) {
        if (line.find("GMAP_SKED_DISPLAY_COLS_CSV") == std::string::npos) continue;
        const std::string column = cfw::TokenAt(Trim(line), "=", 1);
        // A key with nothing after it adds no column.
        if (!column.empty()) r.ScheduleDisplayColumns.push_back(column);
    }
    // The status lines are not parsed here, so the file's lines are kept whole.
    r.ScheduleRestartLines = lines;
}

// A file that can't be read counts as already gone; false comes only from a failed deletion.
bool DeleteGoogleMapRestartFile()
{
    const std::string path = GoogleMapRestartFilePath();
    return !FileIsReadable(path) || DeleteFileAt(path);
}

// Looks through both the route's and the drive path's crossings but shows one message at most, and
// none when both lists are empty.
void ScheduleDeviationAdvisory()
{
    const TRouteState& r = Route();
    bool unscheduled = false;
    for (const TCountyCrossing& crossing : r.Crossings) unscheduled = unscheduled || !crossing.HasSchedule();
    if (r.DrivePath)
        for (const TPathCrossing& crossing : r.DrivePath->Crossings()) unscheduled = unscheduled || !crossing.IsScheduled();
    if (unscheduled)
        MessageDlg("Note: A schedule deviation will not be available to some crossings that were not assigned an ETA",
                   "Advisory", mbOK, mrOk, mtInformation);
}

// Returns how many status lines carry a deviation and puts the number of all status lines in
// total: two with ",Ahead" and one without give 2 and 3. If the file can't be read total is not
// written, so the caller must set it beforehand.
int CountScheduleStatusLines(int& total)
{
    std::vector<std::string> lines;
    if (!ReadFileLines(GoogleMapRestartFilePath(), lines)) return 0;
    int saved = 0;
    total = 0;
    for (const std::string& line : lines) {
        if (line.find("GMAP_SKED_STAT") == std::string::npos) continue;
        ++total;
        if (line.find(",Ahead") != std::string::npos || line.find(",Behind") != std::string::npos) ++saved;
    }
    return saved;
}

TRoutePosition StartRoute()
{
    TRouteState& r = Route();
    TRoutePosition p = MoveStart();
    // No county is left at the start; this placeholder keeps Settled from taking the first county
    // for one already entered.
    p.Buffers[1] = "XXXX";
    const int last = static_cast<int>(r.Counties.size()) - 1;
    const char* problem = nullptr;
    // The empty route must be tested first: last is then -1, and an index of 0 would be reported
    // as out of bounds instead.
    if (r.Counties.empty()) problem = "You must first define/plan a route";
    else if (r.CurrentIndex < 0) problem = "Use the Plan Route option to select a starting county";
    else if (r.CurrentIndex > last) problem = "Current county index is out of bounds - choose a starting county";
    else if (r.NextIndex > last) problem = "Next county index is out of bounds";
    if (problem) {
        cfw::ShowFwMessage(problem);
        p.Code = 0;
        return p;
    }
    // A negative next index ends the start without a message, unlike the problems above.
    if (r.NextIndex < 0) {
        p.Code = 0;
        return p;
    }
    p.Buffers[2] = AbbreviationAt(r.Counties, r.CurrentIndex);
    p.Buffers[4] = AbbreviationAt(r.Counties, r.NextIndex);
    r.NextCrossing = r.CurrentIndex;
    return Settled(p);
}

// Moves one county on: from index 1 of four counties it leaves 1, enters 2 and names 3 as the
// next. The county left must be read before the indexes change.
TRoutePosition NextRouteCounty()
{
    TRouteState& r = Route();
    TRoutePosition p = MoveStart();
    const int last = static_cast<int>(r.Counties.size()) - 1;
    if (r.Counties.empty() || r.CurrentIndex < 0 || r.CurrentIndex > last) {
        p.Code = 0;
        return p;
    }
    p.Buffers[1] = AbbreviationAt(r.Counties, r.CurrentIndex);
    ++r.CurrentIndex;
    ++r.NextIndex;
    // Already at the last county: both indexes are put back on it and Code 0 reports no move.
    if (r.CurrentIndex > last) {
        r.CurrentIndex = r.NextIndex = last;
        p.Code = 0;
        return p;
    }
    // On arrival at the last county there is no further one, so Buffers[4] repeats the county
    // entered.
    if (r.NextIndex > last) r.NextIndex = last;
    p.Buffers[2] = AbbreviationAt(r.Counties, r.CurrentIndex);
    p.Buffers[4] = AbbreviationAt(r.Counties, r.NextIndex);
    const int crossings = static_cast<int>(r.Crossings.size());
    if (r.NextCrossing >= 0 && r.NextCrossing < crossings) {
        r.Crossings[static_cast<size_t>(r.NextCrossing)].ResetDetection();
        // The crossing just passed is reset before the index moves on, and the index stays on the
        // last crossing once it gets there.
        r.NextCrossing = std::min(r.NextCrossing + 1, crossings - 1);
        if (!SecondCountyAsked()) AskSerialNumberOption();
    } else {
        p.Code = 0;
    }
    return Settled(p);
}

// Steps back one county, or answers Code 0 at the first. From county 2 with crossing 2 ahead, it
// enters county 1, resets crossing 2 and makes crossing 1 the next.
TRoutePosition PreviousRouteCounty()
{
    TRouteState& r = Route();
    TRoutePosition p = MoveStart();
    const int last = static_cast<int>(r.Counties.size()) - 1;
    if (r.Counties.empty() || r.CurrentIndex <= 0) {
        p.Code = 0;
        return p;
    }
    p.Buffers[1] = AbbreviationAt(r.Counties, r.CurrentIndex);
    --r.CurrentIndex;
    r.NextIndex = std::min(r.CurrentIndex + 1, last);
    const int crossings = static_cast<int>(r.Crossings.size());
    if (crossings > 0) {
        if (r.NextCrossing > crossings - 1) {
            --r.NextCrossing;
            r.CurrentIndex = std::max(r.CurrentIndex - 1, 0);
            r.NextIndex = r.CurrentIndex + 1;
        }
        if (r.NextCrossing >= 0 && r.NextCrossing < crossings) r.Crossings[static_cast<size_t>(r.NextCrossing)].ResetDetection();
        r.NextCrossing = std::max(r.NextCrossing - 1, 0);
    }
    // Read only now, because the crossing block above can still change both indexes.
    p.Buffers[2] = AbbreviationAt(r.Counties, r.CurrentIndex);
    p.Buffers[4] = AbbreviationAt(r.Counties, r.NextIndex);
    return Settled(p);
}

}  // namespace vindle
