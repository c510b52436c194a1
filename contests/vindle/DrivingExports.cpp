// The exports the host asks many times a minute while a mobile station drives: the next county line
// with its distance, minutes and closing speed, the counties at the position, the waypoints ahead and
// the route's counties. Each text export writes its neutral answer first.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "contestframework/FwText.h"
#include "contests/vindle/ExportSupport.h"
#include "contests/vindle/RouteChecks.h"
#include "contests/vindle/RouteState.h"
#include "contests/vindle/VindleState.h"
#include "interfaces/ContestExports.h"
#include "platform/core/Files.h"
#include "platform/core/Paths.h"
#include "platform/core/TextUtil.h"
#include "platform/ui/Messages.h"

using namespace vindle;

namespace {

// Answers the host from the shared route and contest state. The route exists in two forms: the
// crossing table, and an optional drive path with its own crossing list, preferred for distances
// when present. One index, NextCrossing, serves both; the county lookups and
// SETNEXTCTYCROSSINGINDEX move it, and the distance, time and speed exports only read it. Answers
// fetched by index need the call that builds their list first, as SETCROSSINGREFPOS does for the
// reference distances and NUMCOUNTIESINVICINITY for the counties. Several queries also change
// state, for example by loading waypoints that were asked for earlier.
constexpr size_t kJoinedLength = 110;

// A decimal number read up to the first character that is not part of it; 0 when none reads.
double PositionOf(const char* text)
{
    // A null pointer is treated as empty text and so gives 0.
    std::string_view t = text ? std::string_view(text) : std::string_view();
    while (!t.empty() && (t.front() == ' ' || t.front() == '+')) t.remove_prefix(1);
    double value = 0;
    // from_chars accepts neither leading blanks nor a plus sign, which is why they are stripped
    // above. It ignores the locale, so the decimal mark is a point: "+41.5N" gives 41.5.
    const auto [end, error] = std::from_chars(t.data(), t.data() + t.size(), value);
    return error == std::errc() ? value : 0;
}

bool NextCrossingInTable(const TRouteState& r)
{
    // The index is negative when no crossing is next and may lie past the table's end after the
    // last one, so both sides are tested.
    return r.NextCrossing >= 0 && r.NextCrossing < static_cast<int>(r.Crossings.size());
}

// Does no range check of its own; callers test NextCrossingInTable first.
TCountyCrossing& NextTableCrossing(TRouteState& r) { return r.Crossings[static_cast<size_t>(r.NextCrossing)]; }

// "<from abbreviation>-<to abbreviation>-<highway>" of a path crossing.
std::string PathCrossingText(const TPathCrossing& crossing)
{
    return CountyAbbreviationOf(crossing.GetFromCounty()) + "-" + CountyAbbreviationOf(crossing.GetToCounty()) + "-" +
           crossing.GetHighway().substr(0, 10);
}

std::string Joined(const std::vector<std::string>& items)
{
    std::string text;
    for (const std::string& item : items) text += (text.empty() ? "" : ",") + item;
    // The cut goes by characters, not by items, so the last name in a long list may be incomplete.
    return text.substr(0, kJoinedLength);
}

// Reloaded is true only for the call that did the reload; the next call clears it. Callers
// therefore read it straight after this. Without an installed hook the pending mark stays set for
// a later call.
void HandleReloadMark(TRouteState& r)
{
    if (r.ReloadPending && RouteReloadHooks().LoadGoogleMapRoute) {
        RouteReloadHooks().LoadGoogleMapRoute();
        r.ReloadPending = false;
        r.Reloaded = true;
    } else {
        r.Reloaded = false;
    }
}

void LoadRequestedWaypoints(TRouteState& r)
{
    // Without a path nothing is changed, so a pending request stays pending until there is one.
    if (!r.DrivePath) return;
    r.DrivePath->LoadWaypointFile(r.WaypointRequest);
    r.WaypointsLoaded = true;
    r.WaypointLoadPending = false;
    // Saved after the load and the marks, so that the restart file is written from the new state.
    SaveGoogleMapRestartFile();
}

std::string ClockText(float minutes)
{
    // Rounding to whole seconds comes before the split, so 59.999 minutes shows as 01:00:00 and
    // not 00:59:60.
    const long seconds = std::lround(static_cast<double>(minutes) * 60.0);
    char text[32];
    std::snprintf(text, sizeof text, "%02ld:%02ld:%02ld", seconds / 3600, seconds / 60 % 60, seconds % 60);
    return text;
}

}  // namespace

void GETNEXTCTYCROSSING(char* buffer, int32_t length)
{
    PutText(buffer, length, " ");
    const TRouteState& r = Route();
    // A negative index keeps the blank written above. An index past the table's end means the last
    // crossing is behind, and the county it leads into is named instead.
    if (r.Crossings.empty() || r.NextCrossing < 0) return;
    if (NextCrossingInTable(r)) PutText(buffer, length, r.Crossings[static_cast<size_t>(r.NextCrossing)].GetIdHighwayText());
    else PutText(buffer, length, r.Crossings.back().ToCounty() + " (Last)");
}

void NUMBEROFCROSSINGS(int32_t* count) { PutInt(count, static_cast<int32_t>(Route().Crossings.size())); }

void GETCTYCROSSINGSFROMCTY(char* county, char* buffer, int32_t length)
{
    PutText(buffer, length, "");
    TRouteState& r = Route();
    if (State().Geography.Counties.empty()) return;
    HandleReloadMark(r);
    // Cut to 50 characters, the length to which the table's county names are cut; a longer name
    // could not match otherwise.
    const std::string fullName = CountyFullNameOf(TextArg(county)).substr(0, 50);
    std::vector<std::string> items;
    std::string item;
    for (const TCountyCrossing& crossing : r.Crossings)
        if (crossing.MatchesFromCounty(fullName, item)) items.push_back(item);
    if (items.empty()) return;
    // A single match needs no decision. Right after a reload the first match in table order is
    // taken, even when there are several.
    if (items.size() == 1 || r.Reloaded) {
        PutText(buffer, length, items.front().substr(0, kJoinedLength));
        return;
    }
    // Without a path nothing can choose between several crossings, so all of them are listed and
    // NextCrossing is left alone.
    if (!r.DrivePath) {
        PutText(buffer, length, Joined(items));
        return;
    }
    bool flag = false;
    // The path chooses among the crossings out of this county. An index of 0 or more is the
    // choice, -1 means the last county, and any other negative number leaves the matter open, so
    // the list is given.
    const int found = r.DrivePath->FindCrossingFromCounty(fullName, flag, r.LastCountyReported);
    if (found == -1) {
        PutText(buffer, length, "Last County");
        // Remembered because the path search takes it as an argument on later calls, both here and
        // in NUMCOUNTIESINVICINITY.
        r.LastCountyReported = true;
    } else if (found < 0) {
        PutText(buffer, length, Joined(items));
    } else {
        // This query also selects: the index found becomes the next crossing for the distance,
        // time and speed exports.
        r.NextCrossing = found;
        PutText(buffer, length, PathCrossingText(r.DrivePath->Crossings()[static_cast<size_t>(found)]).substr(0, 24));
    }
}

void GETCTYCROSSINGSTOCTY(char* county, char* buffer, int32_t length)
{
    PutText(buffer, length, "");
    TRouteState& r = Route();
    if (r.Crossings.empty() || State().Geography.Counties.empty()) return;
    HandleReloadMark(r);
    const std::string fullName = CountyFullNameOf(TextArg(county));
    std::vector<std::string> ids;
    std::string id;
    for (const TCountyCrossing& crossing : r.Crossings)
        if (crossing.MatchesToCounty(fullName, id)) ids.push_back(id);
    // Several matches leave the answer empty, since the path is not asked here. Only straight
    // after a reload does the first one count.
    if (ids.size() == 1 || (r.Reloaded && !ids.empty())) PutText(buffer, length, ids.front());
}

void SETNEXTCTYCROSSINGINDEX(char* crossing)
{
    TRouteState& r = Route();
    const std::string text = TextArg(crossing);
    // With a path the two counties alone decide. "A-B-H" is split, A and B are expanded to full
    // names, and the highway is ignored, so the first crossing with that pair is taken.
    if (r.DrivePath) {
        if (!r.DrivePath->HasCrossingList()) return;
        const std::vector<std::string> parts = cfw::SplitTokens(text, "-");
        if (parts.size() < 2) return;
        const std::string key = CountyFullNameOf(parts[0]) + "-" + CountyFullNameOf(parts[1]);
        const auto& list = r.DrivePath->Crossings();
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i].HasKey(key)) {
                r.NextCrossing = static_cast<int>(i);
                return;
            }
        return;
    }
    // Without a path the whole text, highway included, has to match. When nothing matches, the
    // index keeps its value.
    for (size_t i = 0; i < r.Crossings.size(); ++i)
        if (r.Crossings[i].MatchesIdHighway(text)) {
            r.NextCrossing = static_cast<int>(i);
            return;
        }
}

void NEXTCTYLINEWASCROSSED(float, float, float latitude, float longitude, uint8_t* crossed)
{
    PutFlag(crossed, false);
    TRouteState& r = Route();
    if (!NextCrossingInTable(r)) return;
    TCountyCrossing& next = NextTableCrossing(r);
    // The detector compares with the position of the previous call, so the host has to call this
    // repeatedly while driving. The flag is true for the one call that sees the passing, and
    // NextCrossing is not moved on here.
    next.UpdateDetection(latitude, longitude);
    PutFlag(crossed, next.WasCrossed());
}

void GETDISTANCETONEXTCTY(char* latitude, char* longitude, char* buffer, int32_t length, int32_t* status)
{
    PutText(buffer, length, "?.??");
    PutInt(status, 0);
    TRouteState& r = Route();
    if (r.NextCrossing < 0) return;
    // Past the last crossing the distance is "0.00" and the status stays 0.
    if (!NextCrossingInTable(r)) {
        PutText(buffer, length, "0.00");
        return;
    }
    const double lat = PositionOf(latitude), lon = PositionOf(longitude);
    float miles = 0;
    if (r.DrivePath) {
        bool onPath = false;
        miles = r.DrivePath->GetDistanceToCrossing(lat, lon, r.NextCrossing, onPath);
        // Status 2 means that the path found the position on itself, 1 that it did not; the
        // straight-line distance below also gives 1.
        PutInt(status, onPath ? 2 : 1);
    } else {
        miles = NextTableCrossing(r).MilesFrom(lat, lon);
        PutInt(status, 1);
    }
    // A negative or four-digit distance is not shown, and the status drops to 1 even when the path
    // had set 2.
    if (miles >= 1000.0f || miles < 0) {
        PutText(buffer, length, "N/A");
        PutInt(status, 1);
        return;
    }
    PutText(buffer, Capped(length, 9), FixedText(miles, 2));
    // Within two miles of the line the serial number question is put, unless it has been asked
    // already.
    if (miles < 2.0f && !SecondCountyAsked()) AskSerialNumberOption();
    // A waypoint file requested without immediate loading is read here, after the distance has
    // been written to the buffer. Without a path the request stays pending.
    if (r.WaypointLoadPending) {
        r.WaypointsLoaded = false;
        LoadRequestedWaypoints(r);
    }
}

void GETNEARESTCTYLINE(char* latitude, char* longitude, char* lineBuffer, char* milesBuffer, int32_t lineLength,
                       int32_t milesLength)
{
    PutText(lineBuffer, lineLength, "N/A");
    PutText(milesBuffer, milesLength, "N/A");
    TRouteState& r = Route();
    if (!NextCrossingInTable(r)) return;
    const double lat = PositionOf(latitude), lon = PositionOf(longitude);
    // With a path the answer is the next crossing and its distance as the path gives it. The table
    // is searched for the nearest one only otherwise. The index is checked against the path's own
    // list too, as its length may differ from the table's.
    if (r.DrivePath && r.NextCrossing < static_cast<int>(r.DrivePath->Crossings().size())) {
        bool onPath = false;
        const float miles = r.DrivePath->GetDistanceToCrossing(lat, lon, r.NextCrossing, onPath);
        PutText(lineBuffer, lineLength, PathCrossingText(r.DrivePath->Crossings()[static_cast<size_t>(r.NextCrossing)]));
        PutText(milesBuffer, milesLength, FixedText(miles, 2));
        return;
    }
    const TCountyCrossing* best = nullptr;
    // Starting at 2000 means that a crossing that far away or farther is not reported. The strict
    // comparison below keeps the earlier of two equal ones.
    float bestMiles = 2000.0f;
    for (const TCountyCrossing& crossing : r.Crossings) {
        const float miles = crossing.MilesFrom(lat, lon);
        if (miles < bestMiles) {
            bestMiles = miles;
            best = &crossing;
        }
    }
    if (best == nullptr) return;
    PutText(lineBuffer, lineLength, best->GetIdHighwayText());
    PutText(milesBuffer, milesLength, FixedText(bestMiles, 2));
}

void GETMINUTESTONEXTCTY(char* latitude, char* longitude, float speed, float heading, char* buffer, int32_t length)
{
    PutText(buffer, length, "NA");
    TRouteState& r = Route();
    // Below 0.1 the vehicle counts as standing, and no time is given.
    if (!NextCrossingInTable(r) || speed < 0.1f) return;
    const double lat = PositionOf(latitude), lon = PositionOf(longitude);
    float minutes = -60.0f;
    if (r.DrivePath) minutes = r.DrivePath->GetMinutesToCrossing(r.NextCrossing, lat, lon, speed, heading);
    // A result of -60 or less from the path means it has no time to offer, so the straight-line
    // estimate is tried.
    if (!r.DrivePath || minutes <= -60.0f) minutes = NextTableCrossing(r).MinutesToReach(lat, lon, speed, heading);
    // Not closing on the crossing, or 100 minutes and more, leaves "NA" in the buffer.
    if (minutes <= -60.0f || minutes >= 100.0f) return;
    // A time between -60 and 0 passes the test above and is shown as 00:00:00.
    PutText(buffer, Capped(length, 8), ClockText(std::max(minutes, 0.0f)));
}

void GETCLOSINGSPEEDTONEXTCTY(char* latitude, char* longitude, float speed, float heading, float* closingSpeed)
{
    // The pointer may be null; it is tested here before the first write and again below before the
    // result is stored.
    if (closingSpeed) *closingSpeed = 0;
    TRouteState& r = Route();
    if (!NextCrossingInTable(r) || closingSpeed == nullptr) return;
    const double lat = PositionOf(latitude), lon = PositionOf(longitude);
    float value = -1.0f;
    if (r.DrivePath) value = r.DrivePath->GetClosingSpeed(r.NextCrossing, lat, lon, speed, heading);
    // A negative path speed is replaced by the straight-line one, which may itself be negative
    // when the vehicle moves away.
    if (!r.DrivePath || value < 0) value = NextTableCrossing(r).ClosingSpeed(lat, lon, speed, heading);
    *closingSpeed = value;
}

void POINTISONPATHATMILE(float latitude, float longitude, char* buffer, int32_t length)
{
    PutText(buffer, length, "-1.0");
    TRouteState& r = Route();
    float mile = 0;
    // The mile is written without decimals; "-1.0" stays when there is no path or the position is
    // not found on it.
    if (r.DrivePath && r.DrivePath->LocatePosition(latitude, longitude, mile)) PutText(buffer, length, FixedText(mile, 0));
}

void SETCROSSINGREFPOS(float latitude, float longitude)
{
    TRouteState& r = Route();
    // Rebuilt from nothing at each call, so distances from an earlier reference position do not
    // mix with the new ones.
    r.ReferenceDistances.clear();
    for (TCountyCrossing& crossing : r.Crossings) {
        crossing.SetReferencePosition(latitude, longitude);
        r.ReferenceDistances.emplace_back(crossing.GetId(), crossing.GetReferenceMiles());
    }
    // A stable sort keeps crossings at equal distance in route order.
    std::stable_sort(r.ReferenceDistances.begin(), r.ReferenceDistances.end(),
                     [](const TCrossingDistToRef& a, const TCrossingDistToRef& b) { return CompareReferenceMiles(a, b) < 0; });
    r.ReferenceDistancesCurrent = true;
}

void CROSSINGDISTTOREFATINDEX(int32_t index, char* buffer, int32_t length)
{
    PutText(buffer, length, "");
    const TRouteState& r = Route();
    if (!r.ReferenceDistancesCurrent || index < 0 || index >= static_cast<int32_t>(r.ReferenceDistances.size())) return;
    // A negative length is raised to 0 first; converted to an unsigned size it would become a huge
    // number.
    PutText(buffer, length, r.ReferenceDistances[static_cast<size_t>(index)].GetText(static_cast<size_t>(std::max(length, 0))));
}

void NUMCOUNTIESINVICINITY(float latitude, float longitude, int32_t* count)
{
    PutInt(count, 0);
    TVindleState& s = State();
    int found = 0;
    std::string name;
    s.CountyLocation.LastLatitude = latitude;
    s.CountyLocation.LastLongitude = longitude;
    CountyLocationOfPoint(s.Geography, s.CountyLocation, latitude, longitude, found, name);
    // The count is given before the path is looked at, so it is valid even when one of the returns
    // below is taken.
    PutInt(count, found);
    std::string abbreviation;
    for (const std::string& line : s.CountyLocation.Lines) {
        const std::vector<std::string> fields = cfw::SplitTokens(line, ",");
        // The county that holds the position is the line whose last field is IN, and the first
        // such line is used. Its first field is the abbreviation.
        if (fields.size() >= 2 && SameText(Trim(fields.back()), "IN")) {
            abbreviation = fields.front().substr(0, 6);
            break;
        }
    }
    TRouteState& r = Route();
    if (abbreviation.empty() || !r.DrivePath) return;
    const std::string fullName = CountyFullNameOf(abbreviation).substr(0, 50);
    bool flag = false;
    const int next = r.DrivePath->FindCrossingFromCounty(fullName, flag, r.LastCountyReported);
    // Only a real index moves the next crossing; a negative result, the last county included,
    // keeps the present one.
    if (next >= 0) r.NextCrossing = next;
    r.DrivePath->SetCurrentCounty(fullName);
    // The statuses are restored once, after the current county has been set on the path. Without a
    // hook the mark stays for a later call.
    if (r.ReapplyStatuses && RouteReloadHooks().RestoreScheduleStatuses) {
        RouteReloadHooks().RestoreScheduleStatuses();
        r.ReapplyStatuses = false;
    }
}

void CTYINVICINITYATINDEX(int32_t index, char* buffer, int32_t length)
{
    const std::vector<std::string>& lines = State().CountyLocation.Lines;
    // Reads the lines left by the latest NUMCOUNTIESINVICINITY. An index outside them, or any
    // index after RESTARTCOUNTYDETECTION, gives "".
    PutText(buffer, length, index >= 0 && index < static_cast<int32_t>(lines.size()) ? lines[static_cast<size_t>(index)] : "");
}

void RESTARTCOUNTYDETECTION(void) { State().CountyLocation.Lines.clear(); }

void SETWPLOADREQUEST(char* file, uint8_t loadNow)
{
    TRouteState& r = Route();
    const std::string path = NormalizePath(TextArg(file));
    // An empty name or an unreadable file also cancels a request made earlier.
    if (TextArg(file).empty() || !FileIsReadable(path)) {
        r.WaypointRequest.clear();
        r.WaypointLoadPending = false;
        return;
    }
    r.WaypointRequest = path.substr(0, kPathLength);
    r.WaypointLoadPending = true;
    r.WaypointsLoaded = false;
    // When not loaded at once, the request waits for the next GETDISTANCETONEXTCTY that writes a
    // distance.
    if (r.DrivePath && loadNow) LoadRequestedWaypoints(r);
}

void ADDWAYPOINTTOPATH(char* waypoint, uint8_t* noPath)
{
    TRouteState& r = Route();
    // The flag is true when there is no path, in which case the waypoint is dropped and not kept
    // for later.
    PutFlag(noPath, !r.DrivePath);
    if (r.DrivePath) r.DrivePath->AddWaypoint(TextArg(waypoint));
}

void CLEARWAYPOINTS(void)
{
    if (Route().DrivePath) Route().DrivePath->ClearWaypoints();
}

void SETWPTRACKINGONPATH(int32_t maxWaypoints, float rangeMiles)
{
    // Without a path the limits are not remembered, so they have to be set after the path has been
    // made.
    if (!Route().DrivePath) return;
    Route().DrivePath->SetWaypointCountLimit(maxWaypoints);
    Route().DrivePath->SetWaypointRange(rangeMiles);
}

void GETDISTANCETOWAYPOINT(char* waypoint, float latitude, float longitude, float* miles, int32_t* status)
{
    auto answer = [&](float m, int st) {
        if (miles) *miles = m;
        PutInt(status, st);
    };
    TRouteState& r = Route();
    const std::string name = Trim(TextArg(waypoint));
    // This test comes before the one for the name, so an empty name answers status 1 while no
    // waypoints are loaded, and 0 once they are. The 1000 miles stand for no distance.
    if (!r.WaypointsLoaded && !(r.DrivePath && r.DrivePath->HasWaypointList())) return answer(1000.0f, 1);
    if (name.empty()) return answer(1000.0f, 0);
    if (!r.DrivePath) return answer(1000.0f, 1);
    bool found = false;
    const float distance = r.DrivePath->GetDistanceToWaypoint(name, latitude, longitude, found);
    // The query also refreshes the two lists behind GETNUMWAYPOINTS and GETWAYPOINTATINDEX, so the
    // host asks for a distance before reading them.
    r.DrivePath->ListWaypointsInRange(latitude, longitude);
    r.DrivePath->ListNextWaypoints(latitude, longitude);
    answer(distance, found ? 2 : 1);
}

void GETNUMWAYPOINTS(int32_t* nextCount, int32_t* inRangeCount)
{
    const TPath* path = Route().DrivePath.get();
    PutInt(nextCount, path ? path->GetNextWaypointLineCount() : 0);
    PutInt(inRangeCount, path ? path->GetRangeWaypointLineCount() : 0);
}

void GETWAYPOINTATINDEX(int32_t index, uint8_t nextList, char* buffer, int32_t length)
{
    PutText(buffer, length, "");
    const TPath* path = Route().DrivePath.get();
    if (!path) return;
    // The index is checked against the list that nextList selects, because the two lists can
    // differ in length.
    const int count = nextList ? path->GetNextWaypointLineCount() : path->GetRangeWaypointLineCount();
    if (index < 0 || index >= count) return;
    PutText(buffer, length, nextList ? path->GetNextWaypointLine(index) : path->GetRangeWaypointLine(index));
}

void GETNUMCOUNTIESONROUTE(int32_t* count) { PutInt(count, static_cast<int32_t>(Route().Counties.size())); }

void GETCOUNTYONROUTEATINDEX(int32_t index, char* buffer, int32_t length)
{
    const std::vector<std::string>& counties = Route().Counties;
    PutText(buffer, Capped(length, 50),
            index >= 0 && index < static_cast<int32_t>(counties.size()) ? counties[static_cast<size_t>(index)] : "");
}

void GETDOCKMAPREQUEST(char* buffer, uint8_t* requested)
{
    // No length is passed in, so the caller's buffer has to have room for kPathLength characters.
    PutText(buffer, kPathLength, Route().DockMapFile);
    PutFlag(requested, Route().DockMapRequested);
}

void GETMAPSDIRECTORY(char* buffer) { PutText(buffer, kPathLength, State().Def.MapsFolder); }

void SETPLANARPOLYGONTYPEISVARIABLE(uint8_t variable) { Route().PlanarPolygonVariable = variable != 0; }

void SETPLANARMODELTHRESHOLD(float miles)
{
    // The threshold is held in two places, and both are set together so that the multiplier and
    // geography code use the same limit.
    State().Mults.PlanarModelThreshold = miles;
    State().Geography.PlanarModelThreshold = miles;
}

// ---- crossing schedule status ----

void UPDATESKEDSTATUSATCROSSING(char* crossing, char* latitude, char* longitude, char* buffer, int32_t length)
{
    PutText(buffer, length, "");
    TRouteState& r = Route();
    if (!r.ScheduleLoaded || !r.DrivePath || !r.DrivePath->HasCrossingList()) return;
    // The first part of the crossing text is taken as the county being entered.
    const std::string entered = CountyFullNameOf(cfw::TokenAt(TextArg(crossing), "-", 0)).substr(0, 50);
    if (entered.empty()) return;
    // Repeated calls for the same county return the stored text, so the schedule status is updated
    // once on entry and not at every position.
    if (SameText(entered, r.LastStatusCounty)) {
        PutText(buffer, length, r.LastStatusText);
        return;
    }
    std::vector<TPathCrossing>& list = r.DrivePath->Crossings();
    std::vector<size_t> into;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].IsToCounty(entered)) into.push_back(i);
    // A single entry is taken without looking at the position. No entry at all leaves -1, since
    // the loop below then has nothing to go through.
    int taken = into.size() == 1 ? static_cast<int>(into[0]) : -1;
    if (into.size() != 1) {
        // The route enters the county more than once: the entry near the station counts.
        const double lat = PositionOf(latitude), lon = PositionOf(longitude);
        // An entry counts only when it is less than 100 miles away; if none is, the buffer stays
        // empty and nothing is stored.
        float best = 100.0f;
        for (const size_t i : into) {
            const float miles = list[i].DistanceFrom(lat, lon);
            if (miles < best) {
                best = miles;
                taken = static_cast<int>(i);
            }
        }
    }
    if (taken < 0) return;
    TPathCrossing& c = list[static_cast<size_t>(taken)];
    // Updated before the text is formatted, so that the answer shows the new status.
    c.UpdateScheduleStatus();
    r.LastStatusCrossing = taken;
    // County and text are stored together, as the early return above hands out the text whenever
    // the county matches.
    r.LastStatusCounty = entered;
    r.LastStatusText = (c.FormatScheduleStatus().substr(0, 130) + "," + std::to_string(taken)).substr(0, 130);
    PutText(buffer, length, r.LastStatusText);
}

void SHOWSKEDSTATUS(int32_t)
{
    // Speaks up only when no schedule is loaded; with one loaded the call does nothing.
    if (Route().ScheduleLoaded) return;
    MessageDlg("No schedule has been defined. Use the QPTools menu items to create and import a schedule", "Information",
               mbOK, mrOk, mtInformation);
}

void GETHASACROSSINGSKED(uint8_t* has) { PutFlag(has, Route().ScheduleLoaded); }
