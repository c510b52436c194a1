// County, schedule and serial-number checks for the route services (see RouteChecks.h).
#include "contests/vindle/RouteChecks.h"


#include "contestframework/FwText.h"
#include "contestframework/MultHelpers.h"
#include "contestframework/MultMaps.h"
#include "contests/vindle/VindleState.h"
#include "contests/vindle/results/Warnserialnum.h"
#include "platform/core/Paths.h"
#include "platform/core/TextUtil.h"
#include "platform/ui/Messages.h"

namespace vindle {

std::vector<std::string> ListMissingPolygonFiles(const std::string& polygonFolder)
{
    std::vector<std::string> missing;
    if (State().Kind.WithoutPolygonFiles) return missing;
    for (const auto& county : State().Mults.CountyMultList) {
        const std::string path = NormalizePath(polygonFolder + "/" + county->Name() + "_PolyXY.txt");
        if (!cfw::FileIsReadable(FindFileCaseInsensitive(path).empty() ? path : FindFileCaseInsensitive(path)))
            missing.push_back(path);
    }
    return missing;
}

void BindCountyGeography(TVindleState& s)
{
    std::vector<TCountyEntry> counties;
    for (const auto& county : s.Mults.CountyMultList) {
        TCountyEntry entry{county->Name(), county->Location().LongName, {}, county->Location().DisplayName};
        for (const std::string& adjacent : county->AdjacentCounties()) entry.Adjacent.push_back(Trim(adjacent));
        counties.push_back(std::move(entry));
    }
    s.Geography.Clear();
    s.Geography.SetCounties(std::move(counties));
    s.Geography.PolygonDirectory = IncludeTrailingPathDelimiter(NormalizePath(s.Def.PolyFolder));
    s.Geography.MaxWest = s.Def.MaxWest;
    s.Geography.MaxEast = s.Def.MaxEast;
    s.Geography.MaxSouth = s.Def.MaxSouth;
    s.Geography.MaxNorth = s.Def.MaxNorth;
    s.Geography.PlanarModelThreshold = s.Mults.PlanarModelThreshold;
    s.CountyLocation = TCountySearch{};
}

void CountyLocationOfPoint(float lat, float lon, int& count, std::string& name)
{
    TVindleState& s = State();
    s.Geography.PlanarModelThreshold = s.Mults.PlanarModelThreshold;
    vindle::CountyLocationOfPoint(s.Geography, s.CountyLocation, lat, lon, count, name);
}

void ClearCountyLocationLines() { State().CountyLocation.Lines.clear(); }

bool IsCountyFullName(std::string_view name)
{
    // The table keeps full names without their blanks, as the multiplier sources are read.
    const TStringList& table = State().Mults.SortedCountyFullToAbbrevMap;
    return cfw::MapHasName(table, name) || cfw::MapHasName(table, cfw::multhelp::RemoveWhitespace(name));
}

int ClassifyCountyNamePair(std::string_view first, std::string_view second)
{
    const bool a = IsCountyFullName(first);
    const bool b = IsCountyFullName(second);
    if (a && b) return 0;
    if (b) return 1;
    if (a) return 2;
    return 3;
}

namespace {
bool g_secondCountyAsked = false;
std::function<int(int)> g_serialHook;

// The dialog "Warning: Last chance to change serial number sequencing"; answers the choice.
int ShowSerialNumberWindow(int preselected)
{
    if (g_serialHook) return g_serialHook(preselected);
    return AskSerialNumberSequencing(preselected);
}
}  // namespace

void SetSerialNumberOptionHookForTests(std::function<int(int)> hook) { g_serialHook = std::move(hook); }

bool SecondCountyAsked() { return g_secondCountyAsked; }

void AskSerialNumberOption()
{
    TVindleState& s = State();
    if (s.AllowsSeparateSerials && s.Counties.size() == 1) {
        const int choice = ShowSerialNumberWindow(s.PrefersSeparateSerials ? 0 : 1);
        s.PrefersSeparateSerials = choice == 0;
    }
    g_secondCountyAsked = true;
}

TRouteScheduleFacts& RouteScheduleFacts()
{
    static TRouteScheduleFacts facts;
    return facts;
}

namespace {
void TellScheduleNotReady()
{
    MessageDlg("To use scheduling you must first create the crossings using menu item Build Plan Using Google Map Data",
               "Information", mbOK, mrOk, mtInformation);
}
}  // namespace

bool CheckCrossingScheduleReady(bool tell)
{
    const TRouteScheduleFacts& f = RouteScheduleFacts();
    if (f.CrossingCount > 0 && f.HasDrivePath && f.PathCrossingDataCount > 0) return true;
    if (tell) TellScheduleNotReady();
    return false;
}

bool CheckPathScheduleReady(bool tell)
{
    const TRouteScheduleFacts& f = RouteScheduleFacts();
    if (f.HasDrivePath && f.PathCrossingDataCount > 0) return true;
    if (tell) TellScheduleNotReady();
    return false;
}

int ComparePathWaypointsByMile(float firstMile, float secondMile)
{
    if (firstMile < secondMile) return -1;
    if (firstMile > secondMile) return 1;
    return 0;
}

}  // namespace vindle
