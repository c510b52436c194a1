// TfmTovraClientMain, the driver's seat: the driver display server and the "Navigator Information"
// dialog are `DriverServer`; the window hands it its displays and gives it each GPS refresh.
#include <QMenu>

#include "client/core/Standingforms.h"
#include "client/core/Tovraclientmain.h"
#include "client/gps/Driverserver.h"
#include "client/gps/Nextcountypanels.h"

void TfmTovraClientMain::ConnectDriverDisplay() {
  DriverServer = new TDriverDisplayServer(this, {.Window = this,
                                                 .GpsMenu = findChild<QMenu*>("GPS1"),
                                                 .DisplayMenu = Display2,
                                                 .Totals = sgTotals,
                                                 .YouAreIn = sgYouAreIn,
                                                 .NextCrossing = NextCountyPanels->pnNextCross,
                                                 .MilesToCounty = NextCountyPanels->lblMilesToCty,
                                                 .StatusBar = sbStatus,
                                                 .ShowStatus = [this](int panel, const std::string& text) {
                                                   ShowStatus(panel, text);
                                                 },
                                                 .CenterForm = [this](QWidget* form) { CenterForm(form); },
                                                 .Display = [] { return fmDriverDisplay.get(); }});
  GpsSteps.SendDriverRecords = [this] { DriverServer->Refresh(); };
}
