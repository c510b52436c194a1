// Where a contest module finds its templates, settings files and logs below the program folder,
// two client settings, and the multi-county operations file kept in step with the open contest.
#pragma once

#include <string>
#include <string_view>

namespace cfw {

constexpr const char* kClientSettingsFileName = "TovraClient.ini";
constexpr const char* kMultiCountyOpsFileName = "MultiCtyOps.dat";

struct TModuleFolders {
    std::string ProgramFolder;
    std::string RouteMapTemplate;
    std::string StateOverlayTemplate;
    std::string RouteTabularTemplate;
    std::string GpsLogsFolder;
    std::string GridSquareOverlaySettings;
    std::string PrepWebSiteSettings;
    std::string PrepMapTrackerSettings;
    std::string SatSchedule;
    std::string SunSchedule;
    std::string MapTrackerSatSchedule;
    std::string MapTrackerSunSchedule;
    std::string MobileLinksSettings;
};

// The program folder (the running executable's) and the fixed paths below it.
TModuleFolders SetModuleFolders();
// The path of the client settings file in the program folder.
std::string ClientSettingsPath();
// COUNTY_HUNTER_URL of the client settings (at most 260 characters; "" when absent).
std::string ReadCountyHunterUrl();
// MAP_LEGEND_FILE of the client settings appended to the maps folder; "" when absent.
std::string ReadMapLegendFile(const std::string& mapsFolder);

// Keeps "MultiCtyOps.dat" of the maps folder in step with the open contest and answers whether it
// holds a "MULTI_CTY_OPS" line (else shows "No Multi-County Ops were found"). A file that belongs to
// another contest is kept as "MultiCtyOps.<contest>.dat" beside it and comes back when that contest
// is opened again.
bool CheckMultiCountyOpsFile(const std::string& mapsFolder, std::string_view contestShortName);
// The same keeping in step without the question: for writers that are about to add the first line.
// False (with a message) only when another contest's file could not be set aside.
bool OwnMultiCountyOpsFile(const std::string& mapsFolder, std::string_view contestShortName);
// The name under which the operations of a contest that is not open are kept.
std::string MultiCountyOpsBackupName(std::string_view contestShortName);

}  // namespace cfw
