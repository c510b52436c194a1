// TGpsWindowSection, the next county ahead: the window's part in the next county and next crossing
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

// Creates the next-county panels with the controls they use and callbacks for status text, the
// crossing alarm, messages and menu commands. GpsData is dereferenced at once and must exist
// already. ConnectGpsTools takes a label from these panels, so this has to run first, while the
// plan callback needs GpsTools only when it is invoked.
void TGpsWindowSection::CreateNextCountyParts() {
  TfmTovraClientMain& w = Window();
  NextCountyPanels = new TNextCountyPanels(
      &w,
      {.Window = &w,
       .DataPage = GpsData->pnGPSData,
       .LeftEntry = w.pnLeftQSOEntry,
       .GpsMenu = w.findChild<QMenu*>("GPS1"),
       .StatusBar = w.sbStatus,
       .YouAreIn = w.sgYouAreIn,
       .ShowStatus = [this](int panel, const std::string& text) { Window().ShowStatus(panel, text); },
       .SetCrossingAlarm = [this](bool on) { GpsStatus->CrossingAlarmOn = on; },
       .ShowSkedOnDriver =
           [this](const std::string& status) {
             // The tests run left to right: the server pointer is checked before its open flag is
             // read, and the form before its text box is touched. With no display open the status
             // is dropped.
             if (DriverServer != nullptr && DriverServer->DriverDisplayOpen && fmDriverDisplay != nullptr) fmDriverDisplay->ebSked->setText(ToQString(status));
           },
       .UpdateCountyMessages =
           [this](const std::string& county, const std::string& next) {
             if (GpsSteps.UpdateCountyMessages) GpsSteps.UpdateCountyMessages(county, next);
           },
       .CQMessage =
           [this] { return Window().Messages ? Window().Messages->Panel.TextOf("CQ") : std::string(); },
       .CurrentCounty = [this] { return CurrentCounty; },
       .ShowStatusPages = [this] { Window().sbMain->ensureWidgetVisible(Window().pcStatusMap); },
       .BuildPlanFromMap = [this] { RunToolsMenuItem("Build Plan Using a Google Map"); },
       .ShowCountyTimes = [this] { ShowCountyTimeDisplays(); }});
}
