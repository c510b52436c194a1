// The contest menu and its dispatch table (see ContestMenu.h).
#include "contests/vindle/ContestMenu.h"

#include <algorithm>
#include <map>
#include <vector>

#include "contestframework/ModuleForms.h"
#include "contests/vindle/CountdownForms.h"
#include "contests/vindle/VindleState.h"
#include "platform/core/Paths.h"
#include "platform/core/TextUtil.h"
#include "platform/sys/Shell.h"
#include "platform/ui/Messages.h"

namespace vindle {

// Builds the contest's menu texts and runs the command behind a picked caption. ProcessMenuItem
// resets the host's buffers and result code, then walks a table of captions and runs the first row
// that matches. Most rows hold only a service name, looked up in a shared registry when the item
// is picked, so tools can register through SetMenuService before or after the table is built.
// Other rows open a document or run a small function that adds a question, a contest check or a
// result code around a service. AddMenuEntry extends or overrides the table.
void BuildContestMenu(TStringList& list, std::string_view contestName)
{
    list.Clear();
    // An entry with colons holds a top caption followed by the captions beneath it, with "-" as a
    // divider. The captions must agree with the table in MenuTable() apart from case: "Import
    // Crossing Data From a GPX File" here still finds the row spelled "from a GPX File".
    static const char* const kEntries[] = {
        "QP Tools",
        "Route Planning Using Google Maps:Notes on Drive Path Development:-:Convert GPX to KML:"
        "Generate a County Overlay for Google Maps:Build Plan Using Google Map Data:Perform Timing Analysis:-:"
        "Notes on Schedule Development:Create a County Line Schedule:Import a County Line Schedule:-:"
        "Show Schedule Status",
        "-",
        "Define Route Using a Crossing File:Notes on Crossing File Development:-:"
        "Import Crossing Data From a GPX File:Import Crossing Data From a Text File",
        "-",
        "Show County Line Crossings",
        "-",
        "Plan Route as a Simple Sequence",
        "-",
        "Manually Change County:Next County:Previous County:Select a County",
        "-",
        "Multi-County Operation:Setup Multi-County Operation:Initiate Multi-County Operation:"
        "Terminate Multi-County Operation",
        "-",
        "Post Notice of Planned Trip to County Hunter Site",
        "-",
        "Grid Planning Using Google Maps:Notes on Grid-Based Drive Path Development:-:"
        "Generate Grid Overlay for Google Maps:Build Grid Crossings Using a Google Map",
        "-",
        "Maps:Associate Maps:View Maps:Start Interactive Map",
        "-",
        "After-Party Processing:Prepare County Logs:-:Prepare Grid Chase Logs:Manage GPS Logs:-:"
        "Prepare Statistics:Prepare Summary Sheet:-:Prepare QSL Log Files:-:Notes on Preparing a Log on a Map:"
        "Prepare Log On A Map:-:Find Crossing Times From GPS Recording",
        "-",
        "QSO Party Admin Tools:Prepare County Overlay Files:Highlight a Set of Counties on an Overlay:-:"
        "Notes on Preparing Activity Web Site Files:Prepare County Activity KML File:Import County Activity Data:"
        "Prepare County Activity Web Site Files:-:"
        "Prepare Map Tracker KML Files:-:Prepare Single Route KML File:Prepare Route Tabular Webpage:"
        "Prepare Route Map Webpage:-:Score QP Logs",
        "-",
    };
    for (const char* entry : kEntries) list.Add(entry);
    // This entry is built on each call because it ends in the contest's name. "About " plus the
    // name can equal no fixed caption, which is why the "About" row is searched for inside the
    // item.
    list.Add("Miscellaneous Information:Sample Crossing/Waypoint Files:Add Polygon Region:Show Abbreviations:"
             "Show Current State County Outline Map:-:Show Selected State County Outline Map:-:About " +
             std::string(contestName));
}

namespace {

// The map is created on first use, so a registration made during another file's static
// initialisation still finds it ready. RunService and SetMenuService share this one instance.
std::map<std::string, TMenuCommand>& Services()
{
    static std::map<std::string, TMenuCommand> services;
    return services;
}

// Holds no target until SetMultiCountyActiveQuery is called, so a caller has to test it before
// calling it.
std::function<bool()>& MultiCountyActive()
{
    static std::function<bool()> query;
    return query;
}

// Returns false both for an unknown name and for a name registered with an empty function; only
// then can Service() show its message. Calling an empty std::function would throw.
bool RunService(const char* name, TMenuCall& call)
{
    auto it = Services().find(name);
    if (it == Services().end() || !it->second) return false;
    it->second(call);
    return true;
}

// A host that passes no code pointer is accepted; the value is then dropped.
void SetCode(TMenuCall& call, int32_t code)
{
    if (call.code) *call.code = code;
}

// One row of the dispatch: the caption, whether it is found inside the item (with case) rather than
// equal to it (without case), and what runs.
struct TMenuRow {
    std::string caption;
    bool contains;
    // May be empty: ProcessMenuItem then treats the caption as matched and does nothing.
    std::function<void(TMenuCall&)> run;
};

// An item whose tool is not in this build says so, once, rather than doing nothing.
std::function<void(TMenuCall&)> Service(const char* name)
{
    // The lookup happens when the item is picked, not when the row is made, so a service
    // registered later is found. The lambda keeps the bare pointer, so the name must outlive the
    // table, as a string literal does.
    return [name](TMenuCall& call) {
        if (!RunService(name, call)) ShowMessage(std::string(call.item) + " is not available in this version");
    };
}

std::function<void(TMenuCall&)> Document(const char* file)
{
    // The pointer is kept here as well, so pass a literal. The folder is read from the state at
    // each pick and follows the open contest.
    return [file](TMenuCall&) { OpenPartyDocument(file); };
}

void PlanRouteAsSimpleSequence(TMenuCall& call)
{
    const TMsgResult answer = MessageDlg(
        "If you want to assign latitudes and longitudes to  the crossings for use with a GPS you should use menu "
        "option Route Planning Using Google Maps -- View How To now?",
        "Option to Use Google Maps Method", mbYesNoCancel, mrCancel, mtInformation);
    // Yes opens the guide and leaves the planner closed, No goes straight to the planner, and
    // Cancel does neither.
    if (answer == mrYes) OpenPartyDocument("DevelopingCrossingFileUsingGoogleMap.pdf");
    else if (answer == mrNo) RunService("ShowRoutePlanner", call);
}

void SetupMultiCounty(TMenuCall& call)
{
    // In a contest without credit for several counties on a line the method leaves early, and the
    // code stays at the 0 that ProcessMenuItem set.
    if (!State().Mults.Settings.MultipleCreditOnCountyLine) {
        MessageDlg("Multi-county operation not allowed in this contest", "Multi-county operation", mbOK, mrOk,
                   mtInformation);
        return;
    }
    RunService("SetupMultiCountyOperation", call);
    // Written after the service has run, so 2 is what the host receives even if the service stored
    // another value.
    SetCode(call, 2);
}

void InitiateMultiCounty(TMenuCall& call)
{
    RunService("InitiateMultiCountyOperation", call);
    // The first call tests that a query is registered, the second asks it. The question comes
    // after the service, so the code reflects the outcome: 3 when the operation is now active, 0
    // when it is not or no query exists.
    SetCode(call, MultiCountyActive() && MultiCountyActive()() ? 3 : 0);
}

void TerminateMultiCounty(TMenuCall& call)
{
    RunService("TerminateMultiCountyOperation", call);
    SetCode(call, 4);
}

void ShowAbbreviations(TMenuCall&)
{
    // This value is used as a complete path, so it goes to OpenDocument and not to
    // OpenPartyDocument, which would put the Documents folder in front of it.
    const std::string& pdf = State().Def.CountyAbbrevsPdf;
    if (!pdf.empty() && FileExists(pdf)) OpenDocument(pdf);
    else ShowMessage("ERROR:Can't find abbrev pdf file " + pdf);
}

std::vector<TMenuRow>& MenuTable()
{
    // The first matching row wins, so order matters. The rows with contains set must stay at the
    // end: placed earlier, "About" would catch any longer caption that has the word in it before
    // that caption's own row was tried.
    static std::vector<TMenuRow> table = {
        {"Plan Route as a Simple Sequence", false, PlanRouteAsSimpleSequence},
        {"Import Crossing Data from a Text File", false, Service("ImportCrossingsFromTextFile")},
        {"Import Crossing Data from a GPX File", false, Service("ImportCrossingsFromGpxFile")},
        {"Notes on Drive Path Development", false, Document("DevelopingCrossingFileUsingGoogleMap.pdf")},
        {"Notes on Crossing File Development", false, Document("NotesOnCrossingFileDevelopment.pdf")},
        {"Notes on Schedule Development", false, Document("CreateACrossingsSchedule.pdf")},
        {"Build Plan Using Google Map Data", false, Service("BuildPlanFromMapData")},
        {"Find Crossing Times From GPS Recording", false, Service("FindCrossingTimesFromGpsRecording")},
        {"Show County Line Crossings", false, Service("ShowCountyLineCrossings")},
        {"Build Grid Crossings Using a Google Map", false, Service("BuildGridCrossings")},
        {"Notes on Grid-Based Drive Path Development", false, Document("DevelopingGridCrossingsUsingGoogleMap.pdf")},
        {"Generate Grid Overlay for Google Maps", false, Service("GenerateGridOverlay")},
        {"Perform Timing Analysis", false, Service("PerformTimingAnalysis")},
        {"Create a County Line Schedule", false, Service("CreateCountyLineSchedule")},
        {"Import a County Line Schedule", false, Service("ImportCountyLineSchedule")},
        {"Show Schedule Status", false, Service("ShowScheduleStatus")},
        {"Most Recent Only", false, Service("ShowMostRecentScheduleStatus")},
        {"Post Notice of Planned Trip to County Hunter Site", false, Service("PostPlannedTripNotice")},
        {"Start Route", false, Service("StartRoute")},
        {"Next County", false, Service("NextCounty")},
        {"Previous County", false, Service("PreviousCounty")},
        {"Associate Maps", false, Service("AssociateMaps")},
        {"Setup Multi-County Operation", false, SetupMultiCounty},
        {"Initiate Multi-County Operation", false, InitiateMultiCounty},
        {"Terminate Multi-County Operation", false, TerminateMultiCounty},
        {"View Maps", false, Service("ViewMaps")},
        {"Start Interactive Map", false, Service("StartInteractiveMap")},
        {"Prepare County Logs", false, Service("PrepareCountyLogs")},
        {"Prepare Grid Chase Logs", false, Service("PrepareGridChaseLogs")},
        {"Manage GPS Logs", false, Service("ManageGpsLogs")},
        {"Prepare Statistics", false, Service("PrepareStatistics")},
        {"Prepare Summary Sheet", false, Service("PrepareSummarySheet")},
        {"Prepare QSL Log Files", false, Service("PrepareQslLogFiles")},
        {"Notes on Preparing a Log On A Map", false, Document("CreateLogsOnAMapPage.pdf")},
        {"Prepare Log On A Map", false, Service("PrepareLogOnMap")},
        {"Sample Crossing/Waypoint Files", false, Service("ShowSampleFiles")},
        {"Add Polygon Region", false, Service("AddPolygonRegion")},
        {"Prepare County Overlay Files", false, Service("PrepareCountyOverlayFiles")},
        {"Highlight a Set of Counties on an Overlay", false, Service("HighlightCountiesOnOverlay")},
        {"Generate a County Overlay for Google Maps", false, Service("GenerateCountyOverlay")},
        {"Notes on Showing County Activity", false, Document("ShowActivityUsingGoogleMap.pdf")},
        {"Prepare County Activity KML File", false, Service("PrepareCountyActivityKml")},
        {"Notes on Preparing Activity Web Site Files", false, Document("PrepareActivityWebSiteFiles.pdf")},
        {"Import County Activity Data", false, Service("ImportCountyActivity")},
        {"Prepare County Activity Web Site Files", false, Service("PrepareActivityWebSite")},
        {"Prepare Map Tracker KML Files", false, Service("PrepareMapTrackerFiles")},
        {"Prepare Single Route KML File", false, Service("PrepareSingleRouteKml")},
        {"Prepare Route Tabular Webpage", false, Service("PrepareRouteTabularPage")},
        {"Prepare Route Map Webpage", false, Service("PrepareRouteMapPage")},
        {"Score QP Logs", false, Service("ScoreQsoPartyLogs")},
        {"Show Abbreviations", false, ShowAbbreviations},
        {"Show Current State County Outline Map", false, Service("ShowCurrentStateOutlineMap")},
        {"Show Selected State County Outline Map", false, Service("ShowSelectedStateOutlineMap")},
        {"About", true, [](TMenuCall&) { ShowAboutBox(State().Def.ContestStart); }},
        {"ReloadGoogleMapPath", true, Service("ReloadGoogleMapRoute")},
    };
    return table;
}

void Empty(char* buffer)
{
    if (buffer) buffer[0] = '\0';
}

}  // namespace

void SetMenuService(std::string_view serviceName, TMenuCommand command)
{
    // Registering a name again replaces its command, and an empty command makes the service
    // unavailable again.
    Services()[std::string(serviceName)] = std::move(command);
}

void AddMenuEntry(std::string_view caption, TMenuCommand command)
{
    auto& table = MenuTable();
    // Rows with contains set are passed over, so registering "About" adds an exact row ahead of
    // the existing one and leaves that one unchanged.
    for (TMenuRow& row : table)
        if (!row.contains && SameText(row.caption, caption)) {
            row.run = std::move(command);
            return;
        }
    // With the built-in table this finds "About", so a new caption lands after "Show Selected
    // State County Outline Map". If no such row existed, the result would be end() and the insert
    // would append.
    const auto firstContains =
        std::find_if(table.begin(), table.end(), [](const TMenuRow& row) { return row.contains; });
    table.insert(firstContains, TMenuRow{std::string(caption), false, std::move(command)});
}

// Passing an empty function withdraws the query, after which the operation counts as inactive.
void SetMultiCountyActiveQuery(std::function<bool()> query) { MultiCountyActive() = std::move(query); }

void OpenPartyDocument(std::string_view fileName)
{
    // A notes document the installation lacks is named, not silently left unopened.
    cfw::OpenInstalledDocument(NormalizePath(State().Def.DocumentsFolder + "/" + std::string(fileName)));
}

void ProcessMenuItem(std::string_view item, TMenuCall& call)
{
    // The first four buffers are cleared before anything runs, so a command that writes nothing
    // returns empty strings and not the host's old text.
    Empty(call.b1);
    Empty(call.b2);
    Empty(call.b3);
    Empty(call.b4);
    // The host's controls send two captions of their own for the map and crossing-file builds.
    if (SameText(item, "Build Plan Using a Google Map")) item = "Build Plan Using Google Map Data";
    else if (SameText(item, "Define Route Using a Crossing File")) item = "Import Crossing Data from a Text File";
    // Buffer 5 brings the station's county to the commands that build or plan a route.
    static const char* const kKeepCounty[] = {"Plan Route as a Simple Sequence", "Build Plan Using Google Map Data",
                                              "Build Grid Crossings Using a Google Map",
                                              "Import Crossing Data from a Text File",
                                              "Import Crossing Data from a GPX File"};
    // This test must follow the caption replacement above. "Define Route Using a Crossing File"
    // has by now become the text import caption and therefore keeps buffer 5, which under its own
    // name it would lose.
    if (std::none_of(std::begin(kKeepCounty), std::end(kKeepCounty),
                     [item](const char* caption) { return SameText(item, caption); }))
        Empty(call.b5);
    SetCode(call, 0);
    // Set after the replacement, so a message that quotes the item shows the table's wording.
    call.item = item;
    // Runs ahead of every item, even one that matches no row. The result is ignored, so nothing is
    // shown when the service is not registered.
    RunService("WithdrawDockMapRequest", call);
    // An item without a row falls out of the loop, leaving the code at 0 and the first four
    // buffers empty.
    for (const TMenuRow& row : MenuTable()) {
        const bool match = row.contains ? item.find(row.caption) != std::string_view::npos : SameText(item, row.caption);
        if (!match) continue;
        if (row.run) row.run(call);
        return;
    }
}

}  // namespace vindle
