// The route and crossing commands of the tools menu, the map-route reload after a restart with the
// schedule restore, and the crossing schedule import.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "contests/vindle/ContestMenu.h"

namespace vindle {

// ---- map-route reload and schedule restore (installed as the route's reload hooks)
void ReloadGoogleMapRoute();
void LoadGoogleMapRoute();
bool ConfirmRecentScheduleRestart(const std::string& path);
void ShowSavedScheduleStatuses(int withStatus, int total, const std::string& path);
void RestoreScheduleStatuses();
void ImportCrossingSchedule(const std::string& path);

// ---- commands
void BuildPlanFromGoogleMap(TMenuCall& call);
void BuildGridCrossings(TMenuCall& call);
void ShowCountyLineCrossings();
void CreateCountyLineSchedule();
void ImportCountyLineSchedule();
bool CheckScheduleDefined();
void ShowScheduleStatus();
void PostPlannedTripNotice();
void AssociateMaps();
void StartInteractiveMap();

// "Here are the counties in order of coverage: A, B, C. "
std::string PlannedTripNoticeText(const std::vector<std::string>& counties);

// The trip notice, map association and route-map windows are handed in; a command without its window
// does nothing after its checks.
struct TInteractiveMapChoice {
    bool CreateNew = false;
    std::string OpenFile;
};
struct TTripDialogs {
    std::function<void(const std::string& siteAddress, const std::string& notice)> postRoute;
    // Rows county name and map file; answered when accepted.
    std::function<std::optional<std::vector<std::pair<std::string, std::string>>>(
        const std::string& mapsFolder, const std::vector<std::pair<std::string, std::string>>& rows)>
        associateMaps;
    // Shown with the stored route-map file; answers the choice and whether it was accepted.
    std::function<bool(const std::string& mapsFolder, TInteractiveMapChoice& choice)> startInteractiveMap;
};
void SetTripDialogs(TTripDialogs dialogs);

}  // namespace vindle
