// The contest's map commands and their menu services.
#include "contests/vindle/MapCommands.h"

#include <sstream>

#include "contestframework/FwText.h"
#include "contestframework/KmlPieces.h"
#include "contestframework/MultHelpers.h"
#include "contestframework/Vocabulary.h"
#include "contestframework/WebText.h"
#include "contests/vindle/ContestMenu.h"
#include "contests/vindle/VindleState.h"
#include "platform/core/Diagnostics.h"
#include "platform/core/DateTime.h"
#include "platform/core/Paths.h"
#include "platform/core/TStringList.h"
#include "platform/core/TextUtil.h"
#include "platform/ui/Messages.h"

namespace vindle {

// ---- county outlines for the writers

TVindleCountySource::TVindleCountySource(std::string polygonDirectory) : polygonDirectory_(std::move(polygonDirectory)) {}

TCountyPolygon& TVindleCountySource::Polygon(std::string_view abbreviation)
{
    auto& slot = polygons_[UpperCase(abbreviation)];
    if (!slot) slot = std::make_unique<TCountyPolygon>(abbreviation, polygonDirectory_, true);
    return *slot;
}

bool TVindleCountySource::WriteCountyPlacemarks(std::ostream& out, std::string_view abbreviation,
                                                const cfw::TCountyPlacemark& placemark)
{
    if (abbreviation.empty()) return false;
    TCountyPolygon& county = Polygon(abbreviation);
    county.SetCountyName(placemark.CountyName);
    county.SetPlacemarkName(placemark.PlacemarkName);
    county.ClearDescription();
    if (!placemark.Description.empty()) {
        county.SetSnippet(placemark.Snippet);
        county.SetDescription(placemark.Description);
    }
    county.SetStyleUrl(placemark.StyleUrl);
    return county.WritePlacemarks(out);
}

bool TVindleCountySource::CountyCentre(std::string_view abbreviation, double& latitude, double& longitude)
{
    latitude = longitude = 0;
    if (abbreviation.empty()) return false;
    TCountyPolygon& county = Polygon(abbreviation);
    if (!county.IsLoaded()) return false;
    latitude = static_cast<double>(county.GetCenterLatitude());
    longitude = static_cast<double>(county.GetCenterLongitude());
    return true;
}

std::vector<std::string> CountyAbbrevList()
{
    std::vector<std::string> list;
    for (const TCountyEntry& county : State().Geography.Counties) list.push_back(county.Name + "=" + county.Abbreviation);
    return list;
}

std::vector<std::string> CountyDisplayList()
{
    std::vector<std::string> list;
    for (const TCountyEntry& county : State().Geography.Counties)
        list.push_back((county.DisplayName.empty() ? county.Name : county.DisplayName) + "=" + county.Abbreviation);
    return list;
}

namespace {

TMapDialogs& Dialogs()
{
    static TMapDialogs dialogs;
    return dialogs;
}

std::string PolygonDirectory() { return State().Geography.PolygonDirectory; }

std::string InDefinitions(std::string_view name) { return NormalizePath(State().Def.ContestDefnsFolder + "/" + std::string(name)); }
std::string InDocuments(std::string_view name) { return NormalizePath(State().Def.DocumentsFolder + "/" + std::string(name)); }

void ShowReport(const cfw::TMapReport& report)
{
    if (report.empty()) return;
    std::string text;
    for (const std::string& line : report) text += (text.empty() ? "" : "\n") + line;
    MessageDlg(text, "Map Files", mbOK, mrOk, mtWarning);
}

std::string YearText() { return FormatDateTime("yyyy", NowLocal()); }

std::vector<std::string> PartyStateNames()
{
    std::vector<std::string> names;
    for (int i = 0; i < State().Def.StatesInParty.Count(); ++i) {
        std::string name;
        if (cfw::StateNameOfAbbrev(name, State().Def.StatesInParty[i], 21)) names.push_back(name);
    }
    // A party of one state names no states in its definition: its own is the one to choose.
    std::string own;
    if (names.empty() && cfw::StateNameOfAbbrev(own, State().Mults.StateAbbreviation(), 21)) names.push_back(own);
    return names;
}

}  // namespace

void SetMapDialogs(TMapDialogs dialogs) { Dialogs() = std::move(dialogs); }
TMapDialogs& MapDialogs() { return Dialogs(); }

// ---- county activity KML

bool WriteCountyActivityKml(const TActivityKmlValues& values, const std::string& mapsFolder,
                            const std::vector<std::string>& countyList, cfw::TCountyMapSource& source, bool borders,
                            cfw::TMapReport& report, std::string* writtenPath)
{
    const std::string path = cfw::PathInFolder(mapsFolder, values.fileName, &report);
    if (path.empty()) return false;
    std::ostringstream out;
    out << cfw::TAddHeader(values.fileName, values.tracksDefined, true);
    if (values.tracksDefined) {
        TStringList tracks;
        if (cfw::FileIsReadable(values.tracksFile) && tracks.LoadFromFile(values.tracksFile))
            for (int i = 0; i < tracks.Count(); ++i) out << tracks[i] << "\n";
    }
    cfw::TPolyStyleList styles;
    cfw::AddCountyPolyStyles(styles);
    for (const cfw::TPolyStyle& style : styles) out << style;
    const bool withBalloons = values.activeStations || values.wantsNeeds;
    if (withBalloons) out << cfw::TAddLegend(cfw::MapAddresses().LegendImage);
    int position = -1;
    for (const std::string& entry : countyList) {
        ++position;
        const auto fields = cfw::SplitTokens(entry, "=");
        if (fields.size() < 2) continue;
        const std::string name = Trim(fields[0]), abbreviation = Trim(fields[1]);
        std::string balloon, snippet;
        const int count = values.countyBalloon ? values.countyBalloon(name, borders, balloon, snippet) : 0;
        bool hasStations = count > 0;
        if (hasStations && values.onlyInactive) continue;
        if (!values.activeStations) hasStations = true;
        const bool noStation = !hasStations || values.onlyInactive;
        cfw::TCountyPlacemark placemark;
        placemark.CountyName = cfw::XmlText(name);
        placemark.PlacemarkName = cfw::KmlNameLine((noStation ? "No Stn County " : "County ") + name, 100);
        std::string colour;
        if (withBalloons) {
            placemark.Description = cfw::Bounded(balloon, 1200);
            placemark.Snippet = cfw::Bounded(snippet, 1200);
            cfw::ColorNameOfStyle(count, colour, 10);
        } else {
            cfw::ColorNameOfIndex(position, colour, 10);
        }
        placemark.StyleUrl = "#trans" + colour + "Poly";
        source.WriteCountyPlacemarks(out, abbreviation, placemark);
        out << "\n";
    }
    cfw::KmlDocumentEnd(out);
    if (!cfw::WriteWholeFile(path, out.str(), &report)) return false;
    if (writtenPath) *writtenPath = path;
    return true;
}

void PrepareCountyActivityKml()
{
    auto& dialog = Dialogs().activityKml;
    if (!dialog) return;
    const auto counties = CountyAbbrevList();
    const auto values = dialog(counties, State().Def.MapsFolder, State().Kind.UsCountiesActivityMap);
    if (!values) return;
    const bool borders = MessageDlg("Include borders around balloon tables?", "Format Request", mbYesNo, mrNo,
                                    mtInformation) == mrYes;
    TVindleCountySource source(PolygonDirectory());
    cfw::TMapReport report;
    std::string path;
    const bool written = WriteCountyActivityKml(*values, State().Def.MapsFolder, counties, source, borders, report, &path);
    ShowReport(report);
    if (written && values->showKml && Dialogs().showKml) Dialogs().showKml(path);
}

// ---- activity source check

bool CheckActivitySource(const std::string& path, const std::vector<std::string>& countyList)
{
    TStringList lines;
    if (!cfw::FileIsReadable(path) || !lines.LoadFromFile(path)) {
        ShowMessage("ERROR:Specified source file could not be found");
        return false;
    }
    TStringList known;
    known.SetCaseSensitive(false);
    known.SetSorted(true);
    known.SetDuplicates(dupIgnore);
    for (const std::string& entry : countyList) known.Add(entry.substr(0, entry.find('=')));
    std::vector<std::string> messages;
    for (int i = 0; i < lines.Count(); ++i) {
        TStringList counties;
        cfw::SplitValuesToList(lines[i], counties);
        const std::string key = lines[i].substr(0, lines[i].find('='));
        for (int c = 0; c < counties.Count(); ++c)
            if (known.IndexOf(counties[c]) < 0) messages.push_back(key + " has unknown county " + counties[c]);
    }
    for (const std::string& message : messages) MessageDlg(message, "Data Error please correct", mbOK, mrOk, mtWarning);
    return messages.empty();
}

void ImportCountyActivity()
{
    WriteDiagnostic("DEBUG:This feature is under development");
    if (Dialogs().importActivity) Dialogs().importActivity();
}

// ---- activity web site and map tracker

namespace {
cfw::TActivitySiteRun SiteRun(const TActivitySiteValues& v, const std::vector<std::string>& countyList)
{
    cfw::TActivitySiteRun run;
    cfw::TActivityOptions& o = run.options;
    o.activitySource = v.activityFile;
    o.saturdaySchedule = v.saturdaySchedule;
    o.sundaySchedule = v.sundaySchedule;
    o.outputDirectory = IncludeTrailingPathDelimiter(NormalizePath(v.outputDirectory));
    o.baseKmlName = v.baseKmlName;
    o.revision = v.revision;
    run.saturday = v.saturday;
    run.sunday = v.sunday;
    run.polygonDirectory = State().Geography.PolygonDirectory;
    cfw::AddKeyValueLines(run.countyList, countyList);
    return run;
}
}  // namespace

void PrepareActivitySiteFiles(const TActivitySiteValues& v, const std::string& linksFile, std::string_view shortName,
                              const std::vector<std::string>& countyList, cfw::TCountyMapSource& source,
                              const cfw::TMobileLinksDialog& linksDialog, cfw::TMapReport& report)
{
    if (!CheckActivitySource(v.activityFile, countyList)) return;
    cfw::TActivitySiteRun run = SiteRun(v, countyList);
    cfw::TActivityOptions& o = run.options;
    o.includeBorders = v.borders;
    o.includeOtherLinks = v.additionalLinks;
    // The pages land in the output folder under their own names.
    o.phpPage = v.phpFile.empty() ? std::string() : cfw::PathInFolder(o.outputDirectory, ExtractFileName(NormalizePath(v.phpFile)), &report);
    o.htmlPage = v.htmlFile.empty() ? std::string() : cfw::PathInFolder(o.outputDirectory, ExtractFileName(NormalizePath(v.htmlFile)), &report);
    o.title = v.title;
    o.styleSheet = v.styleSheet;
    o.keywords = v.keywords;
    o.description = v.description;
    o.bannerImage = v.bannerAddress;
    o.includeBanner = v.includeBanner;
    o.contestShortName = std::string(shortName);
    o.roadInfoLink = v.roadInfoAddress;
    o.includeRoadInfo = v.includeRoadInfo;
    o.aprsMapLink = v.aprsMapAddress;
    o.includeAprsMap = v.includeAprsMap;
    o.apiKey = v.apiKey;
    o.includeSchedules = v.includeSchedules;
    o.includeMapTracker = v.includeMapTracker;
    o.mapTrackerLink = v.mapTrackerAddress;
    run.linksFile = linksFile;
    run.serverAddress = v.serverAddress;
    run.stateName = cfw::TwoWordPlaceName(State().Def.ContestName, 20);
    run.partyAddress = Trim(v.partyHomePage).empty() ? State().Def.Urls[0] : Trim(v.partyHomePage);
    run.linksDialog = linksDialog;
    cfw::WriteActivitySite(run, source, report);
}

void PrepareMapTrackerKml(const TActivitySiteValues& v, const std::vector<std::string>& countyList,
                          cfw::TCountyMapSource& source, cfw::TMapReport& report)
{
    if (!CheckActivitySource(v.activityFile, countyList)) return;
    cfw::WriteMapTrackerKml(SiteRun(v, countyList), source, report);
}

void PrepareActivityWebSite()
{
    auto& dialog = Dialogs().activitySite;
    if (!dialog) return;
    const std::string prefix = State().Def.ContestShortName + "-" + YearText() + "-";
    TActivitySiteSetup setup{InDefinitions("PrepWebSite.rst"), InDocuments("PrepareActivityWebSiteFiles.pdf"),
                             InDefinitions("SatEtoSked.csv"), InDefinitions("SunEtoSked.csv"),
                             prefix + "<Day>-<Mode>-<RevNum>.KML", prefix + "<Callsign>-<RevNum>.KML"};
    setup.partyAddress = State().Def.Urls[0];
    const auto values = dialog(setup);
    if (!values) return;
    TVindleCountySource source(PolygonDirectory());
    cfw::TMapReport report;
    PrepareActivitySiteFiles(*values, InDefinitions("MobileLinks.rst"), State().Def.ContestShortName, CountyAbbrevList(),
                             source, Dialogs().mobileLinks, report);
    if (values->saveSettings) values->saveSettings();
    ShowReport(report);
}

void PrepareMapTrackerFiles()
{
    auto& dialog = Dialogs().mapTracker;
    if (!dialog) return;
    const std::string prefix = State().Def.ContestShortName + "-" + YearText() + "-";
    TActivitySiteSetup setup{InDefinitions("PrepMapTracker.rst"), InDocuments("PrepareMapTrackerKMLFiles.pdf"),
                             InDefinitions("MapTrackerSatEtoSked.csv"), InDefinitions("MapTrackerSunEtoSked.csv"),
                             prefix + "<Day>-<Mode>-<RevNum>.KML", ""};
    const auto values = dialog(setup);
    if (!values) return;
    TVindleCountySource source(PolygonDirectory());
    cfw::TMapReport report;
    const auto counties = CountyAbbrevList();
    PrepareMapTrackerKml(*values, counties, source, report);
    if (values->saveSettings) values->saveSettings();
    const std::string folder = IncludeTrailingPathDelimiter(NormalizePath(values->outputDirectory));
    cfw::WriteCountyCenters(cfw::PathInFolder(folder, "CountyCenters.csv", &report), counties, source, report);
    ShowReport(report);
}

// ---- grid overlay

void GenerateGridOverlayFiles(const TGridOverlayValues& values, cfw::TMapReport& report)
{
    const auto squares = cfw::BuildGridSquares(values.west, values.east, values.south, values.north);
    cfw::WriteGridOverlayKml(values.saveTo, squares, report);
    if (values.saveGrids) cfw::WriteWholeFile(values.saveGridsTo, cfw::PseudoCountyText(squares), &report);
}

void GenerateGridOverlay()
{
    auto& dialog = Dialogs().gridOverlay;
    if (!dialog) return;
    const auto values = dialog(InDefinitions("GridSquare_Overlay.rst"));
    if (!values) return;
    cfw::TMapReport report;
    GenerateGridOverlayFiles(*values, report);
    ShowReport(report);
}

// ---- county overlays

namespace {
void OverlayWritten(const std::string& path)
{
    MessageDlg(cfw::Bounded("Overlay written to " + path, 280), "Information", mbOK, mrOk, mtInformation);
}
}  // namespace

void WriteMapServiceCountyOverlay(const TCountyOverlayValues& values, std::string_view partyName,
                                  const std::vector<std::string>& countyList, cfw::TCountyMapSource& source,
                                  cfw::TMapReport& report)
{
    cfw::TCountyOverlay overlay{values.outputPath, cfw::OverlayDocumentName(values.outputPath), std::string(partyName),
                                values.stateName, countyList, nullptr};
    if (values.onlyCountiesFromFile) {
        TStringList names;
        if (!cfw::FileIsReadable(values.countyFile) || !names.LoadFromFile(values.countyFile)) {
            MessageDlg("Specified file does not exist", "Warning", mbOK, mrOk, mtWarning);
            return;
        }
        auto admitted = std::make_shared<TStringList>();
        admitted->SetCaseSensitive(false);
        admitted->SetSorted(true);
        admitted->SetDuplicates(dupIgnore);
        // Blanks count on neither side, so a two-word county is found however the list spells it.
        for (int i = 0; i < names.Count(); ++i) admitted->Add(cfw::multhelp::RemoveWhitespace(names[i]));
        overlay.admits = [admitted](std::string_view fullName) {
            return admitted->IndexOf(cfw::multhelp::RemoveWhitespace(fullName)) >= 0;
        };
    }
    std::vector<std::string> centres;
    if (cfw::WriteCountyOverlayKml(overlay, source, centres, report)) OverlayWritten(values.outputPath);
}

void WriteCountyOverlayFiles(const TCountyOverlayValues& values, const std::string& templatePath,
                             std::string_view partyName, const std::vector<std::string>& countyList,
                             cfw::TCountyMapSource& source, cfw::TMapReport& report)
{
    cfw::TCountyOverlay overlay{values.outputPath, "Overlay" + values.stateName + ".kml", std::string(partyName),
                                values.stateName, countyList, nullptr};
    std::vector<std::string> centres;
    if (!cfw::WriteCountyOverlayKml(overlay, source, centres, report)) return;
    OverlayWritten(values.outputPath);
    if (!cfw::FileIsReadable(templatePath)) {
        MessageDlg(cfw::Bounded("Can not find template file " + templatePath, 290), "Warning", mbOK, mrOk, mtWarning);
        return;
    }
    cfw::WriteOverlayScriptFromTemplate(centres, templatePath, values.stateName, values.kmlAddress, values.partyAddress,
                                        values.scriptPath, report);
}

namespace {
void RunOverlayCommand(
    const std::function<std::optional<TCountyOverlayValues>(const TCountyOverlaySetup&)>& dialog, bool withScript,
    const std::string& templatePath)
{
    if (!dialog) return;
    TCountyOverlaySetup setup{State().Def.ContestShortName, State().Def.MapsFolder,
                              InDocuments("PrepareCountyOverlayFiles.pdf"), PartyStateNames()};
    const auto values = dialog(setup);
    if (!values) return;
    TVindleCountySource source(PolygonDirectory());
    cfw::TMapReport report;
    if (withScript)
        WriteCountyOverlayFiles(*values, templatePath, State().Def.ContestName, CountyAbbrevList(), source, report);
    else
        WriteMapServiceCountyOverlay(*values, State().Def.ContestName, CountyAbbrevList(), source, report);
    ShowReport(report);
}
}  // namespace

void GenerateMapServiceCountyOverlay() { RunOverlayCommand(Dialogs().mapServiceOverlay, false, ""); }

void PrepareCountyOverlayFiles(const std::string& templatePath)
{
    RunOverlayCommand(Dialogs().countyOverlay, true, templatePath);
}

void HighlightCountiesOnOverlay(const std::string&)
{
    auto& dialog = Dialogs().highlightCounties;
    if (!dialog) return;
    const bool confirmed = dialog(CountyAbbrevList(), PolygonDirectory());
    WriteDiagnostic(confirmed ? "DEBUG:Preparing Highlight Overlay" : "DEBUG:NOT Preparing Highlight Overlay");
}

// ---- the menu's services

namespace {
std::string OverlayTemplate() { return InDefinitions("StateOverlayTemplate.txt"); }

const bool registered = [] {
    SetMenuService("PrepareCountyActivityKml", [](TMenuCall&) { PrepareCountyActivityKml(); });
    SetMenuService("ImportCountyActivity", [](TMenuCall&) { ImportCountyActivity(); });
    SetMenuService("PrepareActivityWebSite", [](TMenuCall&) { PrepareActivityWebSite(); });
    SetMenuService("PrepareMapTrackerFiles", [](TMenuCall&) { PrepareMapTrackerFiles(); });
    SetMenuService("GenerateGridOverlay", [](TMenuCall&) { GenerateGridOverlay(); });
    SetMenuService("GenerateCountyOverlay", [](TMenuCall&) { GenerateMapServiceCountyOverlay(); });
    SetMenuService("PrepareCountyOverlayFiles", [](TMenuCall&) { PrepareCountyOverlayFiles(OverlayTemplate()); });
    SetMenuService("HighlightCountiesOnOverlay", [](TMenuCall&) { HighlightCountiesOnOverlay(OverlayTemplate()); });
    return true;
}();
}  // namespace

}  // namespace vindle
