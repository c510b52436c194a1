// TGpsWindowSection, where a mobile station stands: the window's part in the you-are-in grid, the
// county displays and the Maps tab, which are their own object.

#include "client/core/Standingforms.h"
#include "client/core/Tovraclientmain.h"
#include "client/gps/Countystatuspanels.h"
#include "client/gps/Countytimeslist.h"
#include "client/gps/Gpsstatus.h"
#include "client/gps/Nextcountypanels.h"
#include "client/logging/LogServices.h"

void TGpsWindowSection::CreateCountyStatusParts() {
  TfmTovraClientMain& w = Window();
  CountyStatus = new TCountyStatusPanels(
      &w, {.YouAreIn = w.sgYouAreIn,
           .StatusPage = w.tsGenStatus,
           .RightPages = w.pcRight,
           .ShowCountyResults = w.ShowCountyResults1,
           .DisableDetection = DisableCountyDetection1,
           .Summary = GpsStatus->pnLeftSearch,
           .MinsToCty = NextCountyPanels->lblMinsToCty,
           .MilesToCty = NextCountyPanels->lblMilesToCty,
           .NextCross = NextCountyPanels->pnNextCross,
           .SpeedIndicator = NextCountyPanels->spSpeedIndicator,
           .CountyResults = []() -> TfmCountyResults* { return fmCountyResults; },
           // Both start-up reminders: the GPS-log reminder (of the display refresh and of the wizard's
           // close) and the county-information validation request.
           .ReminderAnswered =
               [this] {
                 GpsStatus->GpsLogReminderAnswered = true;
                 Window().GpsLogReminderShown = true;
                 Window().CountyValidationDone = true;
               },
           .LogHasQsos = [this] { return !Window().Logs().MainLog.Items.empty(); },
           .ShowCountyTimes = [this] { ShowCountyTimeDisplays(); },
           .ApplicationException = [this](const std::string& message) { Window().ApplicationException(message); }});
}

void TGpsWindowSection::ShowCountyTimeDisplays() {
  if (CountyTimes != nullptr) CountyTimes->UpdateCurrentCountyTimeRow();
}
