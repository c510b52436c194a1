// Route builders, the crossing view and the crossing import commands (see Routebuilders.h).
#include "contests/vindle/Routebuilders.h"

#include <cstdlib>
#include <cstring>

#include "contestframework/FwText.h"
#include "contests/vindle/Crossingdialogs.h"
#include "contests/vindle/Crossingforms.h"
#include "contests/vindle/Crossingimport.h"
#include "contests/vindle/DefinitionFile.h"
#include "contests/vindle/MapCommands.h"
#include "contests/vindle/RouteChecks.h"
#include "contests/vindle/VindleState.h"
#include "platform/core/Diagnostics.h"
#include "platform/core/Paths.h"
#include "platform/core/TextUtil.h"
#include "platform/ui/Messages.h"

namespace vindle {

namespace {

// Keeps at most n bytes; shorter text comes back whole, so callers may pass strings of any length.
std::string Cut(std::string_view text, size_t n) { return std::string(text.substr(0, n)); }

const char* kStraightNote =
    "*Miles To Next is the straight line/great circle distance to the next county line and is only an estimate";
const char* kPathNote = "*Miles To Next is the actual driving distance to the next county line along the specified path";
const char* kGridNote = "*Miles To Next is the actual driving distance to the next grid line along the specified path";

// What both builders and the view set alike.
void PrepareEditor(TfmCrossing& form, const std::string& path, bool grid)
{
    // Grid squares are not counties, so a grid editor gets neither the polygon directory nor the
    // abbreviation list. The bounds apply to both kinds.
    const TContestDefinition& def = State().Def;
    TCrossingTable& t = form.Table;
    form.SetColumnCaptions(grid ? "From Grid" : "From County", grid ? "To Grid" : "To County");
    t.CrossingFilePath = Cut(path, kPathLength);
    t.CrossingFileFolder = cfw::ExtractDirectoryPart(path, kPathLength);
    t.SetLatLonBounds(def.MaxNorth, def.MaxSouth, def.MaxEast, def.MaxWest);
    if (!grid) {
        t.PolygonDirectory = State().Geography.PolygonDirectory;
        t.CountyNames = CountyAbbrevList();
    }
}

void FinishEditor(TfmCrossing& form, const std::string& caption, const std::string& currentCounty)
{
    form.setWindowTitle(QString::fromStdString(caption));
    form.Table.CurrentCounty = Cut(currentCounty, 50);
    form.Table.MapsDirectory = State().Def.MapsFolder;
    form.Table.ContestName = Cut(State().ContestShortName, 49);
    form.CenterOnMainWindow();
}

// The mileage closes a path crossing line, so its last word is the mile. A blank line gives an
// empty string.
std::string LastWord(const std::string& line)
{
    const std::vector<std::string> words = cfw::SplitTokens(cfw::BlankSeparators(line), " ");
    return words.empty() ? std::string() : words.back();
}

// Fills the editor from the file, runs it modally and hands the accepted table to
// TakeAcceptedRoute. Every early return, and a cancelled editor, leaves Built false and the
// current route untouched.
TRouteBuild Build(const std::string& path, const std::string& currentCounty, int mode, bool grid,
                  const std::string& pathKmlFile)
{
    TRouteBuild result;
    std::vector<std::string> lines;
    if (!ReadFileLines(path, lines) || !FormsAvailable()) return result;
    if (grid && lines.empty()) {
        WriteDiagnostic("DEBUG:No grid crossings found");
        return result;
    }
    // Grid crossings count as path miles whatever the mode; county crossings do so only in mode 1.
    const bool pathMiles = grid || mode == 1;
    TfmCrossing form;
    PrepareEditor(form, path, grid);
    form.Table.PathMiles = pathMiles;
    form.lblMilesToNextType->setText(grid ? kGridNote : pathMiles ? kPathNote : kStraightNote);
    if (grid) {
        form.bnApply->hide();
        form.rgExportOptions->setTitle("  Export Grid Crossings As  ");
    }
    for (const std::string& line : lines) {
        TCrossingFields f;
        // A line that does not split adds neither a row nor a file line, which keeps the two lists
        // in step.
        if (!SplitCrossingLine(line, f)) continue;
        // The path miles come from the same lines as the rows, so row i and its mileage always agree.
        if (pathMiles) form.Table.FileLines.push_back(line);
        form.AddCrossingRow(f.From, f.To, f.Highway, f.Latitude, f.Longitude, "",
                            grid ? 0 : ClassifyCountyNamePair(f.From, f.To), true);
    }
    FinishEditor(form, "Building route from " + path, currentCounty);
    form.UpdateMilesToNext(pathMiles);
    form.Table.ValidateOnApply = !grid;
    form.Table.GridMode = grid;
    if (!grid) {
        // Only county rows are checked here, and ValidateOnApply asks for the same check again
        // when the user applies; grid rows skip both.
        form.ValidateRows();
        form.SetStatusText("Number of crossings: " + std::to_string(lines.size()));
    }
    form.ShowModal();
    if (form.Table.Accepted) {
        result.Position = TakeAcceptedRoute(form.Table, path, mode, grid, pathKmlFile);
        result.Built = true;
    }
    // The county location lines are dropped whether the editor was accepted or cancelled.
    State().CountyLocation.Lines.clear();
    return result;
}

}  // namespace

// Replaces the shared route in a fixed order: tables and indices first, then the station's
// position, then the drive path, and last the restart files, which have to see the finished state.
// The old crossings are gone from the first clear on, so call this only with an accepted table.
TRoutePosition TakeAcceptedRoute(const TCrossingTable& table, const std::string& crossingFile, int mode, bool grid,
                                 const std::string& pathKmlFile)
{
    TRouteState& r = Route();
    // A negative start row means no choice was made and counts as row 0.
    const size_t start = static_cast<size_t>(std::max(table.StartRow, 0));
    r.Crossings.clear();
    r.Counties.clear();
    // A grid route gets a drive path in any mode but 0, a county route only in mode 1. Without one
    // the crossings are marked RADL and the old path is simply dropped.
    const bool drivePath = grid ? mode != 0 : mode == 1;
    std::vector<std::string> pathLines;
    for (size_t i = start; i < table.Rows.size(); ++i) {
        const TCrossingRow& row = table.Rows[i];
        const std::string id = Cut(CountyAbbreviationOf(row[ccFrom]) + "-" + CountyAbbreviationOf(row[ccTo]), 13);
        r.Crossings.emplace_back(id, row[ccFrom], row[ccTo], row[ccHighway], std::atoi(row[ccId].c_str()),
                                 row[ccLatitude], row[ccLongitude], row[ccMiles], drivePath ? "GMAP" : "RADL");
        r.Counties.push_back(row[ccFrom]);
        // Each row adds the county it leaves, and the last row also adds the one it enters. Rows A
        // to B and B to C give the counties A, B, C, so crossing i lies between counties i and i +
        // 1.
        if (i + 1 == table.Rows.size()) r.Counties.push_back(row[ccTo]);
        // The drive path's crossing lines carry the mile of the search; a highway is never left empty.
        const std::string mile = i < table.FileLines.size() ? LastWord(table.FileLines[i]) : std::string("0");
        // The highway placeholder keeps the word positions fixed: an empty field would shift
        // latitude, longitude and mile one word to the left for any reader that splits at blanks.
        pathLines.push_back(row[ccFrom] + "-" + row[ccTo] + " " + (row[ccHighway].empty() ? "xxx" : row[ccHighway]) +
                            " " + row[ccLatitude] + " " + row[ccLongitude] + " " + mile);
    }
    // The station starts in the first county. With fewer than two counties there is no next one,
    // so both indices are 0. They must be set before StartRoute answers from them.
    r.CurrentIndex = 0;
    r.NextIndex = r.Counties.size() < 2 ? 0 : 1;
    const TRoutePosition position = StartRoute();
    r.DrivePath.reset();
    if (drivePath) {
        // An empty argument keeps the path KML file the route already has, and the path below is
        // built from that one.
        if (!pathKmlFile.empty()) r.PathKmlFile = Cut(pathKmlFile, kPathLength);
        r.CrossingFileInUse = r.GmapCrossingFile = Cut(crossingFile, kPathLength);
        // The table and the path share one crossing index: the path is built from the accepted rows only.
        WriteCrossingLines(crossingFile, pathLines);
        // The constructor, the highway step and the crossing output all work on the crossing file,
        // so it must hold the accepted rows before this line. That also means the file the user
        // picked is overwritten: rows before the start row are no longer in it.
        r.DrivePath = std::make_unique<TPath>(r.PathKmlFile, "", crossingFile, true, 1.0f, State().Geography);
        r.DrivePath->ApplyHighwayFile(crossingFile);
        r.DrivePath->WriteCrossings(crossingFile);
        r.DrivePath->WriteStatistics(NormalizePath(State().Def.DocumentsFolder + "/" + kPathSummaryFileName));
        // The pending mark is up only while the waypoint request is being loaded. Afterwards the
        // waypoints count as loaded even if there was no request.
        r.WaypointLoadPending = true;
        if (!r.WaypointRequest.empty()) r.DrivePath->LoadWaypointFile(r.WaypointRequest);
        r.WaypointsLoaded = true;
        r.WaypointLoadPending = false;
    }
    SaveCrossingRestartFile();
    // Only a route with a drive path writes the map restart file. A straight-line route leaves an
    // existing one alone, and the import commands delete it themselves.
    if (drivePath) SaveGoogleMapRestartFile();
    SaveRouteRestartFile();
    if (!grid) SaveCrossingsToView(NormalizePath(State().Def.MapsFolder + "/" + kCrossingsViewFileName));
    RouteReplaced();
    return position;
}

TRouteBuild BuildRouteFromCrossingFile(const std::string& path, const std::string& currentCounty, int mode,
                                       const std::string& pathKmlFile)
{
    return Build(path, currentCounty, mode, false, pathKmlFile);
}

TRouteBuild BuildRouteFromGridCrossingFile(const std::string& path, const std::string& currentCounty, int mode,
                                           const std::string& pathKmlFile)
{
    return Build(path, currentCounty, mode, true, pathKmlFile);
}

// A look at a finished crossing file: export and apply are hidden, and nothing in the route
// changes.
void ShowCrossingTable(const std::string& path)
{
    std::vector<std::string> lines;
    if (!ReadFileLines(path, lines) || !FormsAvailable()) return;
    TfmCrossing form;
    PrepareEditor(form, path, false);
    form.bnExport->hide();
    form.bnApply->hide();
    form.rgExportOptions->hide();
    float minimum = 1000, maximum = 0, sum = 0;
    int count = 0;
    std::string kind;
    for (const std::string& line : lines) {
        const std::vector<std::string> t = cfw::SplitTokens(cfw::BlankSeparators(line), " ");
        // A full line has seven words: from, to, highway, latitude, longitude, miles and the kind.
        // Shorter lines are left out of the table and of the statistics.
        if (t.size() < 7) continue;
        const float miles = std::strtof(t[5].c_str(), nullptr);
        minimum = std::min(minimum, miles);
        maximum = std::max(maximum, miles);
        sum += miles;
        ++count;
        // The last full line decides the kind, and with it the note about how the miles were
        // measured.
        kind = t[6];
        form.AddCrossingRow(t[0], t[1], t[2], t[3], t[4], t[5], ClassifyCountyNamePair(t[0], t[1]), false);
    }
    form.lblMilesToNextType->setText(kind == "GMAP" ? kPathNote : kStraightNote);
    FinishEditor(form, "Showing route from " + path, "");
    form.Table.ValidateOnApply = true;
    form.Table.GridMode = false;
    form.ValidateRows();
    form.ebMin->setText(QString::fromStdString(FixedText(minimum, 0)));
    form.ebMax->setText(QString::fromStdString(FixedText(maximum, 0)));
    // Miles of 10, 20 and 60 show 10, 60 and 30 as minimum, maximum and average. The count test
    // avoids dividing by zero when no line was usable.
    form.ebAve->setText(QString::fromStdString(FixedText(count > 0 ? sum / static_cast<float>(count) : 0.0f, 0)));
    form.ShowModal();
}

void AnswerMenuCall(TMenuCall& call, const TRoutePosition& position)
{
    char* buffers[5] = {call.b1, call.b2, call.b3, call.b4, call.b5};
    // The host may pass null for a buffer it does not want; that one is skipped and the others are
    // still filled.
    for (int i = 0; i < 5; ++i)
        if (buffers[i]) cfw::SafeStrCopy(buffers[i], position.Buffers[i], 11);
    if (call.code) *call.code = position.Code;
}

void AnswerBuiltRoute(TMenuCall& call, const TRouteBuild& build)
{
    if (build.Built) AnswerMenuCall(call, build.Position);
}

namespace {

// An import's new route replaces the map-service route only once it was built.
void ImportedRouteInUse(const std::string& crossingFile)
{
    TRouteState& r = Route();
    // A build in mode 0 sets none of these fields, so they would still name the files of the
    // previous route. The restart file below is deleted for the same reason: it describes the
    // route just replaced.
    r.WaypointsLoaded = false;
    r.PathKmlFile.clear();
    r.GmapCrossingFile = Cut(crossingFile, kPathLength);
    r.CrossingFileInUse = r.GmapCrossingFile;
    ClearCountyLocationLines();
    DeleteGoogleMapRestartFile();
}

}  // namespace

TRouteBuild ImportCrossingTextFile(const std::string& currentCounty)
{
    TRouteBuild result;
    if (!FormsAvailable()) return result;
    TfmInstructST dialog;
    dialog.InitialFolder = State().Def.MapsFolder;
    dialog.CenterOnMainWindow();
    dialog.ShowModal();
    if (!dialog.Assign) return result;
    // Text imports use mode 0, so the miles are straight-line estimates and no drive path is made.
    result = BuildRouteFromCrossingFile(dialog.CrossingFile, currentCounty, 0);
    if (result.Built) ImportedRouteInUse(dialog.CrossingFile);
    return result;
}

TRouteBuild ImportCrossingsFromGpx(const std::string& currentCounty)
{
    TRouteBuild result;
    if (!FormsAvailable()) return result;
    TfmExtractCrossings dialog;
    dialog.ShowModal();
    if (!dialog.Extract) return result;
    const std::string gpx = Cut(dialog.ebGPXFile->text().toStdString(), kPathLength);
    const std::string output = Cut(dialog.ebCrossings->text().toStdString(), kPathLength);
    std::vector<std::string> names;
    for (const TCountyEntry& county : State().Geography.Counties) names.push_back(county.Name);
    // The extraction writes an ordinary crossing file, which the county builder then reads back
    // like any other. The names of all counties in the geography are handed over for it.
    if (!ExtractCrossingsFromGpx(gpx, output, names)) {
        ShowMessage("ERROR:Unable to write " + output);
        return result;
    }
    result = BuildRouteFromCrossingFile(output, currentCounty, 0);
    if (result.Built) ImportedRouteInUse(output);
    return result;
}

void FindCrossingTimesCommand()
{
    if (!FormsAvailable()) return;
    TfmAnalyzeGPSRecord dialog;
    dialog.InitialFolder = NormalizePath(ProgramFolder() + "/Devices/GPS/GPS_Logs/");
    dialog.CenterOnMainWindow();
    dialog.ShowModal();
    if (!dialog.Find) return;
    // The lookup borrows this object by reference, so it has to outlive the call below.
    TPathGeography where(State().Geography);
    const bool read = FindCrossingTimesInRecording(dialog.ebGPSRecording->text().toStdString(),
                                                   dialog.ebCrossingTimes->text().toStdString(),
                                                   [&where](double lat, double lon) { return where.CountyAt(lat, lon); });
    if (!read) ShowMessage("ERROR:FindCrossingTimesFromGPSFile Non-existent source");
}

namespace {
// Copies buffer 5 into a string of its own. The answer later overwrites that same buffer, so the
// county must be taken out before the build starts. A null buffer gives an empty county.
std::string HostCounty(const TMenuCall& call) { return call.b5 ? std::string(call.b5) : std::string(); }

// Runs during static initialisation and so makes the three commands known without any explicit
// call. The returned true serves only to give the constant a value.
const bool registered = [] {
    SetMenuService("ImportCrossingsFromTextFile",
                   [](TMenuCall& call) { AnswerBuiltRoute(call, ImportCrossingTextFile(HostCounty(call))); });
    SetMenuService("ImportCrossingsFromGpxFile",
                   [](TMenuCall& call) { AnswerBuiltRoute(call, ImportCrossingsFromGpx(HostCounty(call))); });
    SetMenuService("FindCrossingTimesFromGpsRecording", [](TMenuCall&) { FindCrossingTimesCommand(); });
    return true;
}();
}  // namespace

}  // namespace vindle
