// The core's navigation queries: the fix of the GPS in use joined with the contest module's route and
// county model, answered as texts, numbers and lists for the displays and the key commands.
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "client/core/Appunit.h"
#include "client/contesthost/Contestlib.h"
#include "client/gps/Gpslib.h"
#include "client/core/Coretext.h"
#include "platform/core/TextUtil.h"
#include "platform/ui/Messages.h"

namespace {

std::string Fixed(double value, int decimals) {
    char text[64];
    snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

std::string BufferText(const std::vector<char>& buffer) { return std::string(buffer.data()); }

}  // namespace

TContestBinding* TGpsFacade::NavigationModule() const {
    if (Core().Contest == nullptr || !Core().Contest->HasBinding()) return nullptr;
    return &Core().Contest->Module();
}

std::string TGpsFacade::GetDistanceToNextCountyText() {
    TContestBinding* module = NavigationModule();
    if (module == nullptr || GetGPSType() == 0) return "N/A";
    std::vector<char> buffer(21, '\0');
    int32_t status = 0;
    if (!module->Has(TContestBinding::kGETDISTANCETONEXTCTY)) {
        NextCountyStatus = -1;
        return "0.0";
    }
    snprintf(buffer.data(), buffer.size(), "0.0");
    module->GETDISTANCETONEXTCTY(GetLatitudeDecimalText().substr(0, 12).c_str(),
                                 GetLongitudeDecimalText().substr(0, 13).c_str(), buffer.data(), 20, &status);
    NextCountyStatus = status;
    return BufferText(buffer);
}

double TGpsFacade::GetClosingSpeed() {
    TContestBinding* module = NavigationModule();
    if (module == nullptr || GetGPSType() == 0) return 0;
    float closing = 0;
    module->GETCLOSINGSPEEDTONEXTCTY(GetLatitudeDecimalText().substr(0, 12).c_str(),
                                     GetLongitudeDecimalText().substr(0, 13).c_str(),
                                     static_cast<float>(std::atof(GetSpeedText().substr(0, 5).c_str())),
                                     static_cast<float>(GetHeading()), &closing);
    return closing;
}

std::string TGpsFacade::GetClosingSpeedText() { return Fixed(GetClosingSpeed(), 1); }

int TGpsFacade::GetClosingSpeedClass() {
    const double closing = GetClosingSpeed();
    if (closing < 0) return 2;
    return closing < GetSpeedLimit() ? 1 : 0;
}

std::string TGpsFacade::GetTimeToNextCountyText() {
    TContestBinding* module = NavigationModule();
    if (module == nullptr || GetGPSType() == 0) return "NA";
    if (!(LocalGPS != nullptr ? IsLocalGPSReady() : RemoteGPS != nullptr)) return "NA";
    const double speed = GetSpeed();
    if (speed < 30) return "NA";
    std::vector<char> buffer(10, '\0');
    snprintf(buffer.data(), buffer.size(), "0.0");
    module->GETMINUTESTONEXTCTY(GetLatitudeDecimalText().substr(0, 12).c_str(),
                                GetLongitudeDecimalText().substr(0, 13).c_str(), static_cast<float>(speed),
                                static_cast<float>(GetHeading()), buffer.data(), 9);
    return BufferText(buffer);
}

std::string MinutesOfTimeText(const std::string& text) {
    const std::vector<std::string> parts = SplitFields(text, ":");
    if (parts.size() != 3 || text.find(':') == std::string::npos) return text;
    const int minutes = std::atoi(parts[0].c_str()) * 60 + std::atoi(parts[1].c_str()) +
                        (std::atoi(parts[2].c_str()) > 30 ? 1 : 0);
    return std::to_string(minutes);
}

std::string TGpsFacade::GetMinutesToNextCounty() { return MinutesOfTimeText(GetTimeToNextCountyText()); }

bool TGpsFacade::CheckNextCountyLineCrossed() {
    TContestBinding* module = NavigationModule();
    if (module == nullptr || GetGPSType() == 0) return false;
    const double speed = GetSpeed();
    if (speed < 0.01) return false;
    uint8_t crossed = 0;
    module->NEXTCTYLINEWASCROSSED(static_cast<float>(speed), static_cast<float>(GetHeading()),
                                  static_cast<float>(GetLatitudeDecimal()), static_cast<float>(GetLongitudeDecimal()),
                                  &crossed);
    return crossed != 0;
}

void TGpsFacade::ListCountiesInVicinity(TStringList& list) {
    list.Clear();
    if (!Core().IsMobile()) return;
    TContestBinding* module = NavigationModule();
    if (module == nullptr) return;
    const auto lat = static_cast<float>(GetLatitudeDecimal()), lon = static_cast<float>(GetLongitudeDecimal());
    CheckNextCountyLineCrossed();
    int32_t count = 0;
    module->NUMCOUNTIESINVICINITY(lat, lon, &count);
    for (int i = 0; i < count; ++i) {
        std::vector<char> row(72, '\0');
        module->CTYINVICINITYATINDEX(i, row.data(), 71);
        if (row[0] != '\0') list.Add(BufferText(row));
    }
}

// ---- waypoints

std::string TGpsFacade::GetDistanceToWaypointText() {
    TGPSBase* gps = ActiveGPS();
    if (gps == nullptr) return "N/A";
    const std::string name = gps->GetSelectedWaypointIndex() >= 0 ? SelectedWaypointName : "";
    TContestBinding* module = NavigationModule();
    float miles = 1000;
    int32_t status = name.empty() ? 0 : 1;
    if (module != nullptr)
        module->GETDISTANCETOWAYPOINT(name.c_str(), static_cast<float>(GetLatitudeDecimal()),
                                      static_cast<float>(GetLongitudeDecimal()), &miles, &status);
    if (miles >= 1000) {
        WaypointDistanceStatus = name.empty() ? 0 : 1;
        return gps->GetDistanceToWaypointText();
    }
    WaypointDistanceStatus = status;
    return Fixed(miles, 2);
}

bool TGpsFacade::GetMinutesToWaypointText(std::string& text) {
    text = "N/A";
    TGPSBase* gps = ActiveGPS();
    if (gps == nullptr) return false;
    std::string minutes;
    const bool computed = gps->GetMinutesToWaypointText(minutes);
    text = std::to_string((computed ? std::atoi(minutes.substr(0, 4).c_str()) : 0) + WaypointSetupMinutes);
    return computed;
}

bool TGpsFacade::HasWaypoints() const {
    const TGPSBase* gps = ActiveGPS();
    return gps != nullptr && gps->WaypointCount() > 0;
}

void TGpsFacade::UpdateWaypointDistances(double latitude, double longitude) {
    if (TGPSBase* gps = ActiveGPS()) gps->UpdateWaypointDistances(latitude, longitude);
}

void TGpsFacade::ListWaypointDistances(TStringList& list) const {
    list.Clear();
    if (const TGPSBase* gps = ActiveGPS()) gps->ListWaypointDistances(list);
}

int TGpsFacade::ListPathWaypoints(TStringList& list, int n, bool inRange) {
    TContestBinding* module = NavigationModule();
    if (module == nullptr) return 0;
    int32_t next = 0, within = 0;
    module->GETNUMWAYPOINTS(&next, &within);
    const int rows = inRange ? within : std::min(next, n);
    for (int i = 0; i < rows; ++i) {
        std::vector<char> row(71, '\0');
        module->GETWAYPOINTATINDEX(i, inRange ? 0 : 1, row.data(), 70);
        list.Add(BufferText(row));
    }
    return rows > 0 ? rows : 0;
}

void TGpsFacade::ListNearestWaypoints(TStringList& list, int n) {
    list.Clear();
    // The module's drive path wins whenever it has rows: the two lists are never mixed.
    if (ListPathWaypoints(list, n, false) > 0) return;
    if (const TGPSBase* gps = ActiveGPS()) gps->ListNearestWaypoints(list, n);
}

void TGpsFacade::ListWaypointsWithinRange(TStringList& list, double miles) {
    list.Clear();
    if (ListPathWaypoints(list, 0, true) > 0) return;
    if (const TGPSBase* gps = ActiveGPS()) gps->ListWaypointsWithin(list, miles);
}

void TGpsFacade::SetWaypointLoadRequest(const std::string& file) {
    if (TContestBinding* module = NavigationModule()) module->SETWPLOADREQUEST(file.c_str(), IsLocalGPSModuleLoaded() ? 0 : 1);
}

void TGpsFacade::ClearWaypoints() {
    Core().TempWaypoints.Clear();
    Core().TempWaypoints.SaveToFile(Core().GetTempWaypointFileName());
    if (Core().Contest != nullptr) Core().Contest->ClearWaypoints();
    if (LocalGPS != nullptr) LocalGPS->ClearWaypoints();
    if (RemoteGPS != nullptr) RemoteGPS->ClearWaypoints();
}

void TGpsFacade::ClearPathWaypoints() {
    if (TContestBinding* module = NavigationModule()) module->CLEARWAYPOINTS();
}

bool TGpsFacade::SaveWaypointFile(const TStringList& lines) {
    return lines.SaveToFile(Core().GetTempWaypointFileName());
}

void TGpsFacade::DeleteWaypointFile() {
    std::error_code ec;
    std::filesystem::remove(Core().GetTempWaypointFileName(), ec);
}

void TGpsFacade::SetWaypointTrackingOnPath(int maxWaypoints, double rangeMiles) {
    if (TContestBinding* module = NavigationModule())
        module->SETWPTRACKINGONPATH(maxWaypoints, static_cast<float>(rangeMiles));
}

void TGpsFacade::GetPathWaypointCounts(int& next, int& inRange) {
    next = inRange = 0;
    TContestBinding* module = NavigationModule();
    if (module == nullptr) return;
    int32_t a = 0, b = 0;
    module->GETNUMWAYPOINTS(&a, &b);
    next = a;
    inRange = b;
}

std::string TGpsFacade::GetPathWaypointText(int index, bool nextList, int length) {
    TContestBinding* module = NavigationModule();
    if (module == nullptr || length <= 0) return "";
    std::vector<char> row(static_cast<size_t>(length) + 1, '\0');
    module->GETWAYPOINTATINDEX(index, nextList ? 1 : 0, row.data(), length);
    return BufferText(row);
}

// ---- crossings and the route

void TGpsFacade::SetNextCountyCrossing(const std::string& crossing) {
    if (TContestBinding* module = NavigationModule()) module->SETNEXTCTYCROSSINGINDEX(crossing.c_str());
}

void TGpsFacade::ListCrossingsFromCounty(const std::string& county, TStringList& list) {
    list.Clear();
    if (Core().Contest == nullptr || !Core().Contest->HasBinding()) return;
    std::vector<char> answer(200, '\0');
    Core().Contest->GetCountyCrossingsFromCounty(county, answer.data(), 199);
    const std::string text = BufferText(answer);
    // The route's last county has nowhere to cross to.
    if (text.empty() || SameText(text, "Last County")) return;
    for (const std::string& crossing : SplitFields(text, ",")) list.Add(crossing);
}

std::string TGpsFacade::UpdateSkedStatusAtCrossing(const std::string& crossing, const std::string& latitude,
                                                   const std::string& longitude, int length) {
    TContestBinding* module = NavigationModule();
    if (module == nullptr || length <= 0) return "";
    std::vector<char> status(static_cast<size_t>(length) + 1, '\0');
    module->UPDATESKEDSTATUSATCROSSING(crossing.c_str(), latitude.c_str(), longitude.c_str(), status.data(), length);
    return BufferText(status);
}

void TGpsFacade::SetCrossingRefPos(double latitude, double longitude) {
    if (TContestBinding* module = NavigationModule())
        module->SETCROSSINGREFPOS(static_cast<float>(latitude), static_cast<float>(longitude));
}

void TGpsFacade::ListCrossingDistances(TStringList& list) {
    list.Clear();
    if (NavigationModule() != nullptr) Core().Contest->FillCrossingDistances(list);
}

void TGpsFacade::RestartCountyDetection() {
    if (TContestBinding* module = NavigationModule()) module->RESTARTCOUNTYDETECTION();
}

void TGpsFacade::ListMultiCountyItems(TStringList& list) {
    list.Clear();
    if (NavigationModule() != nullptr) Core().Contest->FillMultiCountyItems(list);
}

void TGpsFacade::ListCountiesOnRoute(TStringList& list) {
    list.Clear();
    if (NavigationModule() != nullptr) Core().Contest->FillCountiesOnRoute(list);
}

void TGpsFacade::OfferRouteReestablish() {
    // Only a mobile station inside has a route; a previous run with a GPS needs no plan: the GPS finds
    // the county again.
    if (!Core().IsInsideMobile() || GpsInUse) return;
    const TMsgResult answer = MessageDlg("If operating mobile press OK to re-establish and restart your route",
                                         "Request to re-establish route", mbOKCancel, mrCancel, mtWarning);
    if (answer == mrOk) {
        if (PlanRouteAsSequence) PlanRouteAsSequence();
    } else {
        ShowMessage("Route plan not re-established");
    }
}
