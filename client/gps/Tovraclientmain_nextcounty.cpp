// TfmTovraClientMain, the next county ahead: the window's part in the next county and next crossing
// panels, which are their own object under the GPS data page.
#include <QLineEdit>
#include <QMenu>
#include <QScrollArea>
#include <QStatusBar>

#include "client/core/Tovraclientmain.h"
#include "client/gps/Driverdisplay.h"
#include "client/gps/Driverserver.h"
#include "client/gps/Gpsdatapage.h"
#include "client/gps/Gpsstatus.h"
#include "client/gps/Nextcountypanels.h"
#include "client/core/Standingforms.h"
#include "client/keyer/Messageengine.h"
#include "platform/ui/QtText.h"

void TfmTovraClientMain::CreateNextCountyParts() {
  NextCountyPanels = new TNextCountyPanels(
      this,
      {.Window = this,
       .DataPage = GpsData->pnGPSData,
       .LeftEntry = pnLeftQSOEntry,
       .GpsMenu = findChild<QMenu*>("GPS1"),
       .StatusBar = sbStatus,
       .YouAreIn = sgYouAreIn,
       .ShowStatus = [this](int panel, const std::string& text) { ShowStatus(panel, text); },
       .SetCrossingAlarm = [this](bool on) { GpsStatus->CrossingAlarmOn = on; },
       .ShowSkedOnDriver =
           [this](const std::string& status) {
             if (DriverServer != nullptr && DriverServer->DriverDisplayOpen && fmDriverDisplay != nullptr) fmDriverDisplay->ebSked->setText(ToQString(status));
           },
       .UpdateCountyMessages =
           [this](const std::string& county, const std::string& next) {
             if (GpsSteps.UpdateCountyMessages) GpsSteps.UpdateCountyMessages(county, next);
           },
       .CQMessage = [this] { return Messages ? Messages->Panel.TextOf("CQ") : std::string(); },
       .CurrentCounty = [this] { return CurrentCounty; },
       .ShowStatusPages = [this] { sbMain->ensureWidgetVisible(pcStatusMap); },
       .BuildPlanFromMap = [this] { RunToolsMenuItem("Build Plan Using a Google Map"); },
       .ShowCountyTimes = [this] { ShowCountyTimeDisplays(); }});
}
