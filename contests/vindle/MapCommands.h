// The contest's map commands: the county activity KML, the activity source check, the activity web
// site and map-tracker runs, the grid overlay with its pseudo-county file, the county overlays and
// the county centres file. Each command's work is a function of its dialog's values; the dialogs are
// handed in through TMapDialogs and a command whose dialog is absent or not confirmed writes nothing.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "contestframework/ActivityProcessor.h"
#include "contestframework/CountyMapSource.h"
#include "contestframework/CountyOutlines.h"
#include "contests/vindle/Polyunit.h"

namespace vindle {

// The module's county outlines for the map writers; each county's files are read once per run.
class TVindleCountySource : public cfw::TCountyMapSource {
public:
    explicit TVindleCountySource(std::string polygonDirectory);
    bool WriteCountyPlacemarks(std::ostream& out, std::string_view abbreviation, const cfw::TCountyPlacemark& placemark) override;
    bool CountyCentre(std::string_view abbreviation, double& latitude, double& longitude) override;

private:
    TCountyPolygon& Polygon(std::string_view abbreviation);
    std::string polygonDirectory_;
    std::map<std::string, std::unique_ptr<TCountyPolygon>> polygons_;
};

// FullName=Abbreviation of every county of the open contest, in list order.
std::vector<std::string> CountyAbbrevList();
// The same with each name as the county list writes it, blanks and all ("Kent County=KEN"): for the
// names the operator reads on a map.
std::vector<std::string> CountyDisplayList();

// ---- county activity KML
struct TActivityKmlValues {
    std::string fileName;          // inside the maps folder
    bool tracksDefined = false;
    std::string tracksFile;        // the KML fragment of the tracks and paths
    bool activeStations = false, wantsNeeds = false, onlyInactive = false, showKml = false;
    // The county's balloon and snippet; answers its number of active stations.
    std::function<int(const std::string& fullName, bool borders, std::string& balloon, std::string& snippet)> countyBalloon;
};
bool WriteCountyActivityKml(const TActivityKmlValues& values, const std::string& mapsFolder,
                            const std::vector<std::string>& countyList, cfw::TCountyMapSource& source, bool borders,
                            cfw::TMapReport& report, std::string* writtenPath = nullptr);

// True when every county named in the activity source is in the county list; each unknown county shown.
bool CheckActivitySource(const std::string& path, const std::vector<std::string>& countyList);

// ---- activity web site and map tracker
struct TActivitySiteValues {
    std::string activityFile, saturdaySchedule, sundaySchedule, outputDirectory, phpFile, htmlFile, title, styleSheet,
        keywords, description, serverAddress, apiKey, partyHomePage, baseKmlName, bannerAddress, roadInfoAddress,
        aprsMapAddress, mapTrackerAddress;
    bool saturday = false, sunday = false;
    int revision = 0;
    bool borders = false, additionalLinks = false, includeBanner = false, includeRoadInfo = false,
         includeAprsMap = false, includeSchedules = false, includeMapTracker = false;
    std::function<void()> saveSettings;  // the dialog's settings kept once the run is done
};
// What the web site and map-tracker dialogs start with.
struct TActivitySiteSetup {
    std::string settingsFile, helpDocument, saturdaySchedule, sundaySchedule, baseKmlName, mobileBaseKmlName;
    std::string partyAddress;  // the definition's QSO party home page, the web-site dialog's "Default"
};
void PrepareActivitySiteFiles(const TActivitySiteValues& values, const std::string& linksFile, std::string_view shortName,
                              const std::vector<std::string>& countyList, cfw::TCountyMapSource& source,
                              const cfw::TMobileLinksDialog& linksDialog, cfw::TMapReport& report);
void PrepareMapTrackerKml(const TActivitySiteValues& values, const std::vector<std::string>& countyList,
                          cfw::TCountyMapSource& source, cfw::TMapReport& report);

// ---- grid overlay
struct TGridOverlayValues {
    int west = 0, east = 0, south = 0, north = 0;
    std::string saveTo;
    bool saveGrids = false;
    std::string saveGridsTo;
};
void GenerateGridOverlayFiles(const TGridOverlayValues& values, cfw::TMapReport& report);

// ---- county overlays
struct TCountyOverlaySetup {
    std::string shortName, mapsFolder, notesDocument;
    std::vector<std::string> stateNames;
};
struct TCountyOverlayValues {
    std::string stateName, outputPath;
    bool onlyCountiesFromFile = false;
    std::string countyFile;
    std::string kmlAddress, partyAddress, scriptPath;
};
void WriteMapServiceCountyOverlay(const TCountyOverlayValues& values, std::string_view partyName,
                                  const std::vector<std::string>& countyList, cfw::TCountyMapSource& source,
                                  cfw::TMapReport& report);
void WriteCountyOverlayFiles(const TCountyOverlayValues& values, const std::string& templatePath,
                             std::string_view partyName, const std::vector<std::string>& countyList,
                             cfw::TCountyMapSource& source, cfw::TMapReport& report);

// The dialogs of the commands; each answers its values when confirmed.
struct TMapDialogs {
    std::function<std::optional<TActivityKmlValues>(const std::vector<std::string>& countyList,
                                                    const std::string& mapsFolder, bool usCountiesParty)>
        activityKml;
    std::function<void(const std::string& kmlPath)> showKml;
    std::function<void()> importActivity;
    std::function<std::optional<TActivitySiteValues>(const TActivitySiteSetup&)> activitySite, mapTracker;
    std::function<std::optional<TGridOverlayValues>(const std::string& settingsFile)> gridOverlay;
    std::function<std::optional<TCountyOverlayValues>(const TCountyOverlaySetup&)> mapServiceOverlay, countyOverlay;
    std::function<bool(const std::vector<std::string>& countyList, const std::string& polygonDirectory)> highlightCounties;
    cfw::TMobileLinksDialog mobileLinks;
};
void SetMapDialogs(TMapDialogs dialogs);
// The dialogs in place, for an installer that fills only its own.
TMapDialogs& MapDialogs();

// The menu commands.
void PrepareCountyActivityKml();
void ImportCountyActivity();
void PrepareActivityWebSite();
void PrepareMapTrackerFiles();
void GenerateGridOverlay();
void GenerateMapServiceCountyOverlay();
void PrepareCountyOverlayFiles(const std::string& templatePath);
void HighlightCountiesOnOverlay(const std::string& templatePath);

}  // namespace vindle
