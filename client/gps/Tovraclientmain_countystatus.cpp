// TfmTovraClientMain, where a mobile station stands: the window's part in the you-are-in grid, the
// county displays and the Maps tab, which are their own object.

#include "client/core/Standingforms.h"
#include "client/core/Tovraclientmain.h"
#include "client/gps/Countystatuspanels.h"
#include "client/gps/Countytimeslist.h"
#include "client/gps/Gpsstatus.h"
#include "client/gps/Nextcountypanels.h"
#include "client/logging/LogServices.h"

void TfmTovraClientMain::CreateCountyStatusParts() {
  CountyStatus = new TCountyStatusPanels(
      this, {.YouAreIn = sgYouAreIn,
             .StatusPage = tsGenStatus,
             .RightPages = pcRight,
             .ShowCountyResults = ShowCountyResults1,
             .DisableDetection = DisableCountyDetection1,
             .Summary = GpsStatus->pnLeftSearch,
             .MinsToCty = NextCountyPanels->lblMinsToCty,
             .MilesToCty = NextCountyPanels->lblMilesToCty,
             .NextCross = NextCountyPanels->pnNextCross,
             .SpeedIndicator = NextCountyPanels->spSpeedIndicator,
             .CountyResults = []() -> TfmCountyResults* { return fmCountyResults; },
             .ReminderAnswered = [this] { GpsStatus->GpsLogReminderAnswered = true; },
             .LogHasQsos = [this] { return !Logs().MainLog.Items.empty(); },
             .ShowCountyTimes = [this] { ShowCountyTimeDisplays(); },
             .ApplicationException = [this](const std::string& message) { ApplicationException(message); }});
}

void TfmTovraClientMain::ShowCountyTimeDisplays() {
  if (CountyTimes != nullptr) CountyTimes->UpdateCurrentCountyTimeRow();
}
