// The planned route as a KML document for a map service: every route county's outline as a coloured,
// numbered placemark labelled with its contest day, optional APRS tracking and planned road paths, and
// the script lines that add the route's counties to the activity map page's county selector.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace vindle {

inline constexpr const char* kKmlSourceFileName = "zzzTempKMLSource.dat";

struct TRouteRow {
    std::string county, abbreviation;
};

// What the KML options dialog starts with.
struct TRouteKmlSetup {
    std::vector<std::string> routeCounties;  // the Sunday-start list
    std::vector<std::string> countyNames;    // the name table's names
    std::string mapsDirectory, helpFile, programFolder, contestName;
};

// What the KML options dialog answers when closed with "Prepare KML File".
struct TRouteKmlOptions {
    enum TDays { SaturdayOnly, SundayOnly, BothDays, NoDays };
    std::string callSign;        // names the KML file
    std::string associatedCall;  // keys the script lines; the call sign when empty
    bool aprs = false;
    std::string aprsCall;
    std::string pathFile, secondPathFile;  // planned road paths (KML files), empty when not chosen
    TDays days = SaturdayOnly;
    int sundayStartRow = 0;                // with BothDays: the row the Sunday starts at
    bool lastSaturdayCounty = true;        // that row is also the last Saturday county
    bool showKml = false;
};

// The day label of row m (from 0).
std::string RouteDayLabel(const TRouteKmlOptions& options, int row, int rowCount);
// "001", "012", "123".
std::string PlacemarkNumber(int n);

struct TRouteKmlResult {
    std::string kmlPath, scriptPath;
    bool kmlWritten = false, scriptWritten = false;
    std::vector<std::string> missing;  // abbreviations without a polygon file, left out of the KML
    std::string problem;               // why nothing was written ("" when it was)
};
// Writes "<call>.kml" and "<associated call>-AddToJScript.txt" into the maps directory.
TRouteKmlResult WriteRouteKml(const std::vector<TRouteRow>& rows, const TRouteKmlOptions& options,
                              const std::string& mapsDirectory, const std::string& polygonDirectory);

// The options and viewer dialogs; without the options dialog the export stops after the source file.
struct TRouteKmlDialogs {
    std::function<std::optional<TRouteKmlOptions>(const TRouteKmlSetup&)> prepareKml;
    std::function<void(const std::string& kmlPath)> showKml;
};
void SetRouteKmlDialogs(TRouteKmlDialogs dialogs);

// The whole export: the source file, the options, the files, the messages and the viewer.
// beforeDialog/afterDialog minimise and restore the planner around the options dialog.
void ExportRouteAsKml(const std::vector<TRouteRow>& rows, const TRouteKmlSetup& setup,
                      const std::string& polygonDirectory, const std::function<void()>& beforeDialog = {},
                      const std::function<void()>& afterDialog = {});

}  // namespace vindle
