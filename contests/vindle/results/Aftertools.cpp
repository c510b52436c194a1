// The after-party commands of the tools menu that open the results dialogs, the log on a map and the
// county outline pages. Each runs inside the menu export, its dialog modal and made for one use.
#include <string>

#include "contests/vindle/ContestMenu.h"
#include "contests/vindle/VindleState.h"
#include "contests/vindle/maps/Ctyoverlay.h"
#include "contests/vindle/maps/Preplogonmap.h"
#include "contests/vindle/results/Managegpslogs.h"
#include "contests/vindle/results/Prepqsl.h"
#include "contests/vindle/results/Prepstats.h"
#include "platform/core/Paths.h"
#include "platform/sys/Shell.h"
#include "platform/ui/Messages.h"

namespace vindle {

namespace {

// The path the QSL dialog's file box held when it last closed, kept for the contest it was closed in.
struct TKeptQslPath {
    std::string Contest, LogFile, Path;
};
TKeptQslPath& KeptQslPath()
{
    static TKeptQslPath kept;
    return kept;
}

void PrepareQslLogFiles()
{
    const TVindleState& s = State();
    const std::string& defaultLog = s.Def.DefaultGpsLog;
    if (!FileExists(defaultLog)) ShowMessage("Default GPS Log is missing - browse to desired file");
    TKeptQslPath& kept = KeptQslPath();
    const bool sameContest = kept.Contest == s.Def.ContestShortName && kept.LogFile == s.LogFile;
    const std::string start = sameContest && !kept.Path.empty() ? kept.Path : defaultLog;
    const std::string closed = ShowPrepareQsl(s.Def.MapsFolder, defaultLog, start);
    kept = {s.Def.ContestShortName, s.LogFile, closed};
}

void ManageGpsLogs()
{
    const TVindleState& s = State();
    ShowManageGpsLogs(s.Def.GpsLogFolder, s.LogFile, s.Kind.GridChaseLogs, s.Def.DefaultGpsLog);
}

void ShowCurrentStateOutlineMap()
{
    std::string address;
    CurrentStateOutlinePageAddress(State().Def.ContestShortName, address);
    if (!address.empty()) ShellOpen(address);
}

void ShowSelectedStateOutlineMap()
{
    std::string address;
    if (ChooseStateOutlinePageAddress(address) && !address.empty()) ShellOpen(address);
}

const bool registered = [] {
    SetMenuService("PrepareStatistics", [](TMenuCall&) { ShowPrepareStatistics(); });
    SetMenuService("PrepareQslLogFiles", [](TMenuCall&) { PrepareQslLogFiles(); });
    SetMenuService("ManageGpsLogs", [](TMenuCall&) { ManageGpsLogs(); });
    SetMenuService("PrepareLogOnMap", [](TMenuCall&) { ShowPrepareLogOnMap(LogOnMapSetupOfContest()); });
    SetMenuService("ShowCurrentStateOutlineMap", [](TMenuCall&) { ShowCurrentStateOutlineMap(); });
    SetMenuService("ShowSelectedStateOutlineMap", [](TMenuCall&) { ShowSelectedStateOutlineMap(); });
    return true;
}();

}  // namespace

}  // namespace vindle
