// The route and crossing commands, the map-route reload and the schedule import (see RouteCommands.h).
#include "contests/vindle/RouteCommands.h"

#include <cmath>

#include "contestframework/FwText.h"
#include "contestframework/ModuleFolders.h"
#include "contests/vindle/Crossingdialogs.h"
#include "contests/vindle/Crossingschedules.h"
#include "contests/vindle/DefinitionFile.h"
#include "contests/vindle/MapCommands.h"
#include "contests/vindle/RouteChecks.h"
#include "contests/vindle/RouteState.h"
#include "contests/vindle/Routebuilders.h"
#include "contests/vindle/Routepages.h"
#include "contests/vindle/VindleState.h"
#include "contests/vindle/Viewmaps.h"
#include "platform/core/DateTime.h"
#include "platform/core/Files.h"
#include "platform/core/Paths.h"
#include "platform/core/TextUtil.h"
#include "platform/sys/Shell.h"
#include "platform/ui/Messages.h"

namespace vindle {

namespace {

std::string Cut(std::string_view text, size_t n) { return std::string(text.substr(0, n)); }

std::string DocumentsFile(const char* name) { return NormalizePath(State().Def.DocumentsFolder + "/" + name); }
std::string MapsFolderFile(const char* name) { return NormalizePath(State().Def.MapsFolder + "/" + name); }

TTripDialogs& TripDialogs()
{
    static TTripDialogs dialogs;
    return dialogs;
}

void Inform(const std::string& text, const std::string& caption)
{
    MessageDlg(text, caption, mbOK, mrOk, mtInformation);
}

bool IsCrossCountryContest() { return State().Kind.CrossCountry; }

// The three conditions that stop a map-route reload, told in plain boxes.
struct TRestartFacts {
    std::vector<std::string> Lines;
    std::string PathKml, Crossings, Schedule, Waypoints;
};
bool ReadUsableRestartFile(TRestartFacts& facts)
{
    if (!ReadFileLines(GoogleMapRestartFilePath(), facts.Lines)) return false;
    if (!SameText(ValueByName(facts.Lines, "GMAP_CONTEST"), State().ContestShortName)) {
        ShowMessage("WARNNG:Current GMap KML file is not for this contest -- GMap Route not loaded");
        return false;
    }
    facts.PathKml = Trim(ValueByName(facts.Lines, "GMAP_PATH_KML"));
    if (!FileExists(facts.PathKml)) {
        ShowMessage("ERROR:GMap Path KML file does not exist -- GMap Route not loaded");
        return false;
    }
    facts.Crossings = Trim(ValueByName(facts.Lines, "GMAP_CROSSINGS"));
    if (!FileExists(facts.Crossings)) {
        ShowMessage("ERROR:GMap Crossings file does not exist -- GMap Route not loaded");
        return false;
    }
    bool found = false;
    facts.Schedule = Trim(ValueByName(facts.Lines, "GMAP_CROSSINGS_SKED", &found));
    if (!found) facts.Schedule.clear();
    facts.Waypoints = Trim(ValueByName(facts.Lines, "GMAP_WAYPOINTS", &found));
    if (!found) facts.Waypoints.clear();
    return true;
}

// A saved status line "GMAP_SKED_STAT=<from>-<to>,<mile>,<deviation>,<status>" in its six pieces.
bool SplitStatusLine(const std::string& line, std::vector<std::string>& t)
{
    if (line.find("GMAP_SKED_STAT") == std::string::npos) return false;
    t = cfw::SplitTokens(line, "=-,");
    return t.size() >= 6;
}

void AddRow(QTreeWidget* list, const std::vector<std::string>& cells)
{
    QStringList texts;
    for (const std::string& cell : cells) texts << QString::fromStdString(cell);
    list->addTopLevelItem(new QTreeWidgetItem(texts));
}

std::string HostCounty(const TMenuCall& call) { return call.b5 ? std::string(call.b5) : std::string(); }

template <class TSearch>
bool RunCrossingSearch(TSearch& form)
{
    const TContestDefinition& def = State().Def;
    form.MaxWest = def.MaxWest;
    form.MaxEast = def.MaxEast;
    form.MaxNorth = def.MaxNorth;
    form.MaxSouth = def.MaxSouth;
    // The search's working files live in the documents folder, which an installation may lack.
    ForceDirectories(def.DocumentsFolder);
    form.RefPathFile = DocumentsFile("zzzTempRefGMPath.txt");
    form.ValidPathFile = DocumentsFile("zzzTempValidGMPath.txt");
    form.setWindowState(Qt::WindowNoState);
    form.CenterOnMainWindow();
    form.ShowModal();
    return form.Success;
}

}  // namespace

void SetTripDialogs(TTripDialogs dialogs) { TripDialogs() = std::move(dialogs); }

// ---- map-route reload

void ReloadGoogleMapRoute()
{
    TRouteState& r = Route();
    TRestartFacts facts;
    if (!FileExists(GoogleMapRestartFilePath()) || !ReadUsableRestartFile(facts)) return;
    r.ReloadPending = false;
    const std::string question = Cut("Reloading Google Map route from KML file " + facts.PathKml + " Continue?", 380);
    if (!AskYesNo(question, "Warning", mtWarning)) {
        Inform("If desired use Build Plan from a Google Map to specify a different KML file", "Information");
        DeleteFileAt(MapsFolderFile(kCrossingsViewFileName));
        DeleteGoogleMapRestartFile();
        return;
    }
    // The old route gives way only once the user chose the reload and its files are there.
    r.DrivePath.reset();
    r.Crossings.clear();
    r.ReloadPending = true;
    RouteReplaced();
}

void LoadGoogleMapRoute()
{
    TRouteState& r = Route();
    r.ReloadPending = false;
    r.Reloaded = true;
    TRestartFacts facts;
    if (!FileExists(GoogleMapRestartFilePath()) || !ReadUsableRestartFile(facts)) return;
    r.Crossings.clear();
    r.DrivePath = std::make_unique<TPath>(facts.PathKml, "", facts.Crossings, true, 1.0f, State().Geography);
    r.PathKmlFile = Cut(facts.PathKml, kPathLength);
    r.CrossingFileInUse = r.GmapCrossingFile = Cut(facts.Crossings, kPathLength);
    r.NextCrossing = 0;
    std::vector<std::string> lines;
    ReadFileLines(facts.Crossings, lines);
    for (const std::string& line : lines) {
        // "<from>-<to> <highway> <lat> <lon> <miles>": a highway such as "US_59" stays one word.
        const size_t end = line.find_first_of("- ");
        if (end == std::string::npos) continue;
        std::vector<std::string> t = cfw::SplitTokens(line.substr(end + 1), " ");
        t.insert(t.begin(), line.substr(0, end));
        if (t.size() < 6) continue;
        const std::string from = CountyAbbreviationOf(t[0]), to = CountyAbbreviationOf(t[1]);
        if (from.empty() || to.empty()) continue;
        r.Crossings.emplace_back(Cut(from + "-" + to, TCountyCrossing::kIdLength), t[0], t[1], t[2],
                                 static_cast<int>(r.Crossings.size()), t[3], t[4], t[5], "GMAP");
    }
    r.WaypointRequest = facts.Waypoints;
    if (!facts.Waypoints.empty()) r.DrivePath->LoadWaypointFile(facts.Waypoints);
    r.DrivePath->WriteStatistics(DocumentsFile(kPathSummaryFileName));
    RouteReplaced();

    if (facts.Schedule.empty()) return;
    if (!FileExists(facts.Schedule)) {
        Inform("Either restart does not specify a County Line Schedule file or the specified file does not exist. "
               "Use menu item.",
               "Unable to Import a Crossing Schedule");
        return;
    }
    if (!CheckCrossingScheduleReady(true)) return;
    const std::string question = Cut("Importing a County Line Schedule from " + facts.Schedule + " Continue?", 320);
    if (!AskYesNo(question, "Schedule Import Information", mtInformation)) {
        int total = 0;
        const int withStatus = CountScheduleStatusLines(total);
        if (withStatus >= 1) ShowSavedScheduleStatuses(withStatus, total, GoogleMapRestartFilePath());
        return;
    }
    ImportCrossingSchedule(facts.Schedule);
    if (ConfirmRecentScheduleRestart(GoogleMapRestartFilePath())) {
        r.ReapplyStatuses = true;
        r.ScheduleRestartLines = facts.Lines;
    }
}

bool ConfirmRecentScheduleRestart(const std::string& path)
{
    if (!FileExists(path)) return false;
    const TDateTime written = cfw::FileDateTime(path);
    const long minutes = std::lround((NowLocal().Val - written.Val) * MinutesPerDay);
    if (minutes <= 120) return true;
    const std::string question = Cut("Data in the schedule restart file was last updated " +
                                         FormatDateTime("yyyy-mmm-dd hh:nn", written) +
                                         ". Do you still want to restore this data?",
                                     130);
    return AskYesNo(question, "Warning possible old data", mtWarning);
}

void ShowSavedScheduleStatuses(int withStatus, int total, const std::string& path)
{
    if (!FormsAvailable()) return;
    TfmWarnSkedStat form;
    form.RestartFilePath = Cut(path, kPathLength);
    form.StatusCount = withStatus;
    form.CrossingCount = total;
    form.SaveFolder = State().Def.DocumentsFolder;
    std::vector<std::string> lines, t;
    ReadFileLines(path, lines);
    int row = 0;
    for (const std::string& line : lines)
        if (SplitStatusLine(line, t))
            AddRow(form.lvCrossingRestartStatus, {std::to_string(++row), Cut(t[1], 50), Cut(t[2], 50), Cut(t[3], 4),
                                                  Cut(t[4], 5), Cut(t[5], 6)});
    form.ShowModal();
}

void RestoreScheduleStatuses()
{
    TRouteState& r = Route();
    r.ReapplyStatuses = false;
    if (r.ScheduleRestartLines.empty() || !r.DrivePath || !r.DrivePath->HasCrossingList()) return;
    std::vector<TPathCrossing>& crossings = r.DrivePath->Crossings();
    const int passed = std::min(r.NextCrossing, static_cast<int>(crossings.size()));
    std::vector<std::string> t;
    for (const std::string& line : r.ScheduleRestartLines) {
        if (!SplitStatusLine(line, t) || SameText(t[5], "N/A")) continue;
        for (int i = 0; i < passed; ++i)
            if (crossings[static_cast<size_t>(i)].MatchScheduleLine(t[1], t[2], t[3], true)) {
                crossings[static_cast<size_t>(i)].RestoreScheduleStatus(t[4], t[5]);
                break;
            }
    }
}

void ImportCrossingSchedule(const std::string& path)
{
    TRouteState& r = Route();
    r.ScheduleFile = Cut(path, kPathLength);
    std::vector<std::string> lines;
    ReadFileLines(path, lines);
    for (const std::string& line : lines) {
        if (line.rfind("CL_SKED", 0) != 0) continue;
        const std::vector<std::string> t = cfw::SplitTokens(line, "=,-");
        if (t.size() < 5) continue;
        for (TCountyCrossing& crossing : r.Crossings)
            if (crossing.IsUnscheduledPair(t[1], t[2])) {
                crossing.AssignSchedule(t[4]);
                break;
            }
        if (r.DrivePath)
            for (TPathCrossing& crossing : r.DrivePath->Crossings())
                if (crossing.MatchScheduleLine(t[1], t[2], t[3], false)) {
                    crossing.SetScheduleTime(t[4]);
                    break;
                }
    }
    ScheduleDeviationAdvisory();
    r.ScheduleLoaded = true;
    r.LastStatusCounty.clear();
}

// ---- commands

void BuildPlanFromGoogleMap(TMenuCall& call)
{
    if (!FormsAvailable()) return;
    TfmFindCrossings form;
    form.StateRangesFile = State().StateRangesFile;
    form.StateSelectFile = State().StateSelectFile;
    form.CountyHunterMultsFile = State().MaracMultsFile;
    form.CountyHunterPolygonFolder = State().MaracPolyDir;
    form.StateFullToAbbrevFile = State().Def.StateFullToAbbrevFile;
    form.MapsDirectory = State().Def.MapsFolder;
    form.CrossCountry = IsCrossCountryContest();
    if (!RunCrossingSearch(form)) return;
    // The builder replaces the drive path and the crossing files only once its editor was accepted.
    const TRouteBuild built = BuildRouteFromCrossingFile(form.ebCrossings->text().toStdString(), HostCounty(call), 1,
                                                         form.ebPathFile->text().toStdString());
    if (built.Built) ClearCountyLocationLines();
    AnswerBuiltRoute(call, built);
}

void BuildGridCrossings(TMenuCall& call)
{
    if (!IsCrossCountryContest() &&
        AskYesNo("If your route goes outside the state of the current party you should select US Counties QSO Party - "
                 "change?",
                 "Warning", mtWarning))
        return;
    if (!FormsAvailable()) return;
    TfmFindGridCrossings form;
    if (!RunCrossingSearch(form)) return;
    const TRouteBuild built = BuildRouteFromGridCrossingFile(form.ebCrossings->text().toStdString(), HostCounty(call),
                                                             1, form.ebPathFile->text().toStdString());
    if (built.Built) ClearCountyLocationLines();
    AnswerBuiltRoute(call, built);
}

void ShowCountyLineCrossings()
{
    const std::string view = MapsFolderFile(kCrossingsViewFileName);
    if (FileExists(view)) ShowCrossingTable(view);
    else ShowMessage("There are no crossings to view");
}

void CreateCountyLineSchedule()
{
    if (!FormsAvailable()) return;
    TRouteState& r = Route();
    TfmCreateSchedule form;
    form.NotesDocument = DocumentsFile("CreateACrossingsSchedule.pdf");
    const int saved = form.cbOffset->findText(QString::fromStdString(r.UtcOffset));
    if (saved >= 0) form.cbOffset->setCurrentIndex(saved);
    form.ShowModal();
    r.UtcOffset = Cut(form.cbOffset->currentText().toStdString(), 20);
    SaveGoogleMapRestartFile();
}

void ImportCountyLineSchedule()
{
    if (!FormsAvailable()) return;
    std::string file;
    {
        TfmImportSchedule form;
        form.ShowModal();
        if (!form.Applied) return;
        file = Cut(form.ebScheduleFile->text().toStdString(), kPathLength);
    }
    if (CheckCrossingScheduleReady(false)) {
        ImportCrossingSchedule(file);
        SaveGoogleMapRestartFile();
        return;
    }
    Route().ScheduleFile = file;
    Inform("The Crossing Schedule will be imported from the specified file once a GPS is connected", "Information");
}

bool CheckScheduleDefined()
{
    if (Route().ScheduleLoaded) return false;
    Inform("No schedule has been defined. Use the QPTools menu items to create and import a schedule", "Information");
    return true;
}

void ShowScheduleStatus()
{
    if (CheckScheduleDefined() || !CheckPathScheduleReady(true) || !FormsAvailable()) return;
    TRouteState& r = Route();
    TfmDisplayAllSkedStatus form;
    form.HighlightRow = r.LastStatusCrossing;
    QTreeWidget* list = form.lvAllSkedStatus;
    QTreeWidgetItem* header = list->headerItem();
    for (int c = 0; c < list->columnCount(); ++c) {
        list->setColumnWidth(c, DefaultStatusColumnWidth(c));
        for (const std::string& entry : r.ScheduleDisplayColumns)
            if (SameText(cfw::TokenAt(entry, ",", 0), header->text(c).toStdString()))
                list->setColumnWidth(c, std::atoi(cfw::TokenAt(entry, ",", 1).c_str()));
    }
    int row = 0;
    for (const TPathCrossing& crossing : r.DrivePath->Crossings()) {
        const std::string status = Cut(crossing.GetScheduleStatus(), 21);
        const std::string deviation = cfw::TokenAt(status, ",", 0), side = cfw::TokenAt(status, ",", 1);
        AddRow(list, {std::to_string(++row), Cut(crossing.GetFromCounty(), 50), Cut(crossing.GetToCounty(), 50),
                      Cut(FixedText(crossing.GetPathMile(), 0), 8), Cut(crossing.GetMileDifference(), 8),
                      Cut(crossing.GetScheduleTime(), 4), deviation.empty() ? "N/A" : deviation,
                      side.empty() ? "N/A" : side});
    }
    form.ShowModal();
    r.ScheduleDisplayColumns.clear();
    for (int c = 0; c < list->columnCount(); ++c)
        r.ScheduleDisplayColumns.push_back(header->text(c).toStdString() + "," + std::to_string(list->columnWidth(c)));
    SaveGoogleMapRestartFile();
}

std::string PlannedTripNoticeText(const std::vector<std::string>& counties)
{
    std::string text = "Here are the counties in order of coverage: ";
    for (size_t i = 0; i < counties.size(); ++i) text += counties[i] + (i + 1 < counties.size() ? ", " : ". ");
    return text;
}

void PostPlannedTripNotice()
{
    const std::vector<std::string>& counties = Route().Counties;
    if (counties.empty()) {
        ShowMessage("You should first define/plan a route");
        return;
    }
    if (TripDialogs().postRoute) TripDialogs().postRoute(cfw::ReadCountyHunterUrl(), PlannedTripNoticeText(counties));
}

void AssociateMaps()
{
    const std::vector<std::string>& counties = Route().Counties;
    if (counties.empty()) {
        ShowMessage("You must first define/plan a route");
        return;
    }
    if (!TripDialogs().associateMaps) return;
    std::vector<std::pair<std::string, std::string>> rows;
    for (const std::string& county : counties) rows.emplace_back(county, "");
    const auto accepted = TripDialogs().associateMaps(State().Def.MapsFolder, rows);
    if (!accepted) return;
    std::vector<std::string>& table = CountyMapTable();
    table.clear();
    for (const auto& [county, map] : *accepted) table.push_back(county + "=" + map);
}

void StartInteractiveMap()
{
    if (!TripDialogs().startInteractiveMap) return;
    TRouteState& r = Route();
    TInteractiveMapChoice choice;
    choice.OpenFile = r.RouteMapFile;
    choice.CreateNew = r.RouteMapFile.empty();
    if (!TripDialogs().startInteractiveMap(State().Def.MapsFolder, choice)) {
        r.RouteMapFile = Cut(choice.OpenFile, kPathLength);
        return;
    }
    r.RouteMapFile = choice.CreateNew ? std::string("Streets.exe") : Cut(choice.OpenFile, kPathLength);
    // No desktop route-map program runs here: only an existing route-map file is handed to the shell.
    const std::string refused = "The route map \"" + r.RouteMapFile + "\" cannot be opened on this computer";
    // Said once: for a file that is not there, or when no program takes the one that is.
    if (!FileExists(r.RouteMapFile)) ShowMessage(refused);
    else ShellOpen(r.RouteMapFile, [refused] { ShowMessage(refused); });
}

namespace {
void Answer(TMenuCall& call, const TRoutePosition& position) { AnswerMenuCall(call, position); }

const bool registered = [] {
    SetMenuService("BuildPlanFromMapData", BuildPlanFromGoogleMap);
    SetMenuService("BuildGridCrossings", BuildGridCrossings);
    SetMenuService("ShowCountyLineCrossings", [](TMenuCall&) { ShowCountyLineCrossings(); });
    SetMenuService("CreateCountyLineSchedule", [](TMenuCall&) { CreateCountyLineSchedule(); });
    SetMenuService("ImportCountyLineSchedule", [](TMenuCall&) { ImportCountyLineSchedule(); });
    SetMenuService("ShowScheduleStatus", [](TMenuCall&) { ShowScheduleStatus(); });
    SetMenuService("ShowMostRecentScheduleStatus", [](TMenuCall&) { CheckPathScheduleReady(true); });
    SetMenuService("PostPlannedTripNotice", [](TMenuCall&) { PostPlannedTripNotice(); });
    SetMenuService("StartRoute", [](TMenuCall& call) { Answer(call, StartRoute()); });
    SetMenuService("NextCounty", [](TMenuCall& call) { Answer(call, NextRouteCounty()); });
    SetMenuService("PreviousCounty", [](TMenuCall& call) { Answer(call, PreviousRouteCounty()); });
    SetMenuService("AssociateMaps", [](TMenuCall&) { AssociateMaps(); });
    SetMenuService("StartInteractiveMap", [](TMenuCall&) { StartInteractiveMap(); });
    SetMenuService("ReloadGoogleMapRoute", [](TMenuCall&) { ReloadGoogleMapRoute(); });
    SetMenuService("PrepareSingleRouteKml", [](TMenuCall&) { PrepareSingleRouteKml(); });
    SetMenuService("PrepareRouteTabularPage", [](TMenuCall&) { PrepareRouteTabularPage(); });
    SetMenuService("PrepareRouteMapPage", [](TMenuCall&) { PrepareRouteMapPage(); });
    TRouteReloadHooks& hooks = RouteReloadHooks();
    hooks.ReloadGoogleMapRoute = ReloadGoogleMapRoute;
    hooks.LoadGoogleMapRoute = LoadGoogleMapRoute;
    hooks.RestoreScheduleStatuses = RestoreScheduleStatuses;
    return true;
}();
}  // namespace

}  // namespace vindle
