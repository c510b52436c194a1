// Module folders, fixed files and client settings (see ModuleFolders.h).
#include "contestframework/ModuleFolders.h"

#include "contestframework/FwMessages.h"
#include "contestframework/FwText.h"
#include "platform/core/Files.h"
#include "platform/core/Paths.h"
#include "platform/core/SettingsFile.h"
#include "platform/core/TStringList.h"
#include "platform/core/TextUtil.h"

namespace cfw {
namespace {
// Locates the framework's fixed files below the program folder, reads single client settings, and
// keeps the Multi-County Ops file matched to the contest in use. One file name in the maps folder
// serves every contest, so its first line names the owner and the files of other contests wait
// beside it under backup names. CheckMultiCountyOpsFile first has OwnMultiCountyOpsFile put the
// right file in place and only then looks for operations in it. Paths built for the settings and
// templates are cut to the length below.
constexpr int kPathLength = 260;

std::string Below(const std::string& folder, std::string_view relative) { return Bounded(PathJoin(folder, relative), kPathLength); }

// Loads the settings file at each call, so an edited value counts from the next call on.
std::string ClientSetting(std::string_view key) {
    TSettingsFile settings;
    settings.Load(ClientSettingsPath());
    return settings.Get(key);
}

// Answers what follows the first equals sign, "ABC" for "QSOPARTY=ABC"; the key before it is not
// compared. A file that can't be loaded, has no lines or has no equals sign in its first line
// gives an empty name.
std::string FirstLineContest(const std::string& path) {
    TStringList lines;
    if (!lines.LoadFromFile(path) || lines.Empty()) return {};
    const std::string& first = lines[0];
    const size_t eq = first.find('=');
    return eq == std::string::npos ? std::string() : first.substr(eq + 1);
}
}  // namespace

TModuleFolders SetModuleFolders() {
    TModuleFolders f;
    f.ProgramFolder = ExcludeTrailingPathDelimiter(ProgramFolder());
    const std::string& p = f.ProgramFolder;
    f.RouteMapTemplate = Below(p, "ContestDefns/Route_Map_Template.txt");
    f.StateOverlayTemplate = Below(p, "ContestDefns/StateOverlayTemplate.txt");
    f.RouteTabularTemplate = Below(p, "ContestDefns/Route_Tabular_Template.txt");
    // Unlike the program folder above, this folder ends in a delimiter, so a file name can be
    // appended directly.
    f.GpsLogsFolder = Bounded(IncludeTrailingPathDelimiter(PathJoin(p, "Devices/GPS/GPS_Logs")), kPathLength);
    f.GridSquareOverlaySettings = Below(p, "ContestDefns/GridSquare_Overlay.rst");
    f.PrepWebSiteSettings = Below(p, "ContestDefns/PrepWebSite.rst");
    f.PrepMapTrackerSettings = Below(p, "ContestDefns/PrepMapTracker.rst");
    f.SatSchedule = Below(p, "ContestDefns/SatEtoSked.csv");
    f.SunSchedule = Below(p, "ContestDefns/SunEtoSked.csv");
    f.MapTrackerSatSchedule = Below(p, "ContestDefns/MapTrackerSatEtoSked.csv");
    f.MapTrackerSunSchedule = Below(p, "ContestDefns/MapTrackerSunEtoSked.csv");
    f.MobileLinksSettings = Below(p, "ContestDefns/MobileLinks.rst");
    return f;
}

std::string ClientSettingsPath() {
    const std::string exact = ProgramFile(kClientSettingsFileName);
    const std::string found = FindFileCaseInsensitive(exact);
    // When no file is found the expected path is still returned, so callers get a usable name for
    // a file that may not exist yet.
    return found.empty() ? exact : found;
}

std::string ReadCountyHunterUrl() { return Bounded(ClientSetting("COUNTY_HUNTER_URL"), kPathLength); }

std::string ReadMapLegendFile(const std::string& mapsFolder) {
    const std::string name = ClientSetting("MAP_LEGEND_FILE");
    return name.empty() ? std::string() : Bounded(ConfinePath(ProgramFolder(), PathJoin(mapsFolder, name)), kPathLength);
}

// Different names can give the same result: "A B" and "A/B" both become "MultiCtyOps.A_B.dat".
// OwnMultiCountyOpsFile deals with that clash.
std::string MultiCountyOpsBackupName(std::string_view contestShortName) {
    // The name comes from a file's first line: keep it to characters that are safe in a file name.
    std::string safe;
    for (char c : contestShortName) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
        safe += plain ? UpCaseAscii(c) : '_';
    }
    if (safe.empty()) safe = "_";
    return "MultiCtyOps." + safe + ".dat";
}

bool OwnMultiCountyOpsFile(const std::string& mapsFolder, std::string_view contestShortName) {
    const std::string path = PathJoin(mapsFolder, kMultiCountyOpsFileName);
    const std::string header = "QSOPARTY=" + std::string(contestShortName);
    const std::string ownBackup = PathJoin(mapsFolder, MultiCountyOpsBackupName(contestShortName));

    auto startOwnFile = [&] {
        // A contest opened before brings its own operations back; otherwise it starts empty.
        if (!(FileExists(ownBackup) && RenameFileTo(ownBackup, path))) WriteFileAtomic(path, header + "\n");
    };
    if (!FileExists(path)) {
        startOwnFile();
    } else {
        const std::string fileContest = FirstLineContest(path);
        // A file without a contest in its first line yields an empty name, so for a named contest
        // it counts as foreign and is set aside as "MultiCtyOps._.dat".
        if (!SameText(fileContest, contestShortName)) {
            // The other contest's operations are set aside, never erased: when its backup name is the one
            // this contest uses (names that differ only in unsafe characters), it gets a numbered name.
            std::string otherBackup = PathJoin(mapsFolder, MultiCountyOpsBackupName(fileContest));
            // Runs only on a clash and stops at the first free number from 2, such as
            // "MultiCtyOps.A_B.dat.2". Without it the foreign file would take this contest's
            // backup name, and startOwnFile would bring it straight back.
            for (int n = 2; otherBackup == ownBackup; ++n)
                if (const std::string numbered = ownBackup + "." + std::to_string(n); !FileExists(numbered))
                    otherBackup = numbered;
            // The live name must be free before startOwnFile fills it. If the move fails, nothing
            // is written and the other contest's file stays where it is.
            if (!RenameFileTo(path, otherBackup)) {
                ShowFwMessage("Could not set aside the Multi-County Ops of " + fileContest);
                return false;
            }
            startOwnFile();
        }
    }
    return true;
}

bool CheckMultiCountyOpsFile(const std::string& mapsFolder, std::string_view contestShortName) {
    if (!OwnMultiCountyOpsFile(mapsFolder, contestShortName)) return false;
    TStringList lines;
    lines.LoadFromFile(PathJoin(mapsFolder, kMultiCountyOpsFileName));
    // A newly started file holds only its header line, so it ends in the message and false even
    // though the file is in place.
    for (const auto& line : lines)
        if (line.find("MULTI_CTY_OPS") != std::string::npos) return true;
    ShowFwMessage("No Multi-County Ops were found");
    return false;
}

}  // namespace cfw
