// TGpsWindowSection, the driver's seat: the driver display server and the "Navigator Information"
// dialog are `DriverServer`; the window hands it its displays and gives it each GPS refresh.
#include <QMenu>

#include "client/core/Standingforms.h"
#include "client/core/Tovraclientmain.h"
#include "client/gps/Driverserver.h"
#include "client/gps/Nextcountypanels.h"

// Creates the driver display server with the window's displays and hooks it to the GPS refresh;
// the next-crossing panel and the miles label are read from NextCountyPanels right here, so the
// next county panels must be made first.
void TGpsWindowSection::ConnectDriverDisplay() {
  TfmTovraClientMain& w = Window();
  DriverServer = new TDriverDisplayServer(&w, {.Window = &w,
                                               .GpsMenu = w.findChild<QMenu*>("GPS1"),
                                               .DisplayMenu = w.Display2,
                                               .Totals = w.sgTotals,
                                               .YouAreIn = w.sgYouAreIn,
                                               .NextCrossing = NextCountyPanels->pnNextCross,
                                               .MilesToCounty = NextCountyPanels->lblMilesToCty,
                                               .StatusBar = w.sbStatus,
                                               .ShowStatus = [this](int panel, const std::string& text) {
                                                 Window().ShowStatus(panel, text);
                                               },
                                               .CenterForm = [this](QWidget* form) { Window().CenterForm(form); },
                                               .Display = [] { return fmDriverDisplay.get(); }});
  // The refresh reaches the server through this step. DriverServer is looked up when the step
  // runs, and Display likewise returns the fmDriverDisplay of that moment, so a form made later is
  // found without connecting again.
  GpsSteps.SendDriverRecords = [this] { DriverServer->Refresh(); };
}
