// TGpsWindowSection, the GPS menu's extras and the QSO-party tools: they are `GpsTools`; the window
// hands it its controls and services and puts its work into the GPS refresh, the wizard's requests, the
// waypoint definition's Apply and the contest's tools menu.
#include <QMenu>

#include "client/core/Appunit.h"
#include "client/core/Tovraclientmain.h"
#include "client/gps/Countylineoperation.h"
#include "client/gps/Countystatuspanels.h"
#include "client/gps/Gpslog.h"
#include "client/gps/Gpsstatus.h"
#include "client/gps/Gpstools.h"
#include "client/gps/Nextcountypanels.h"

// Builds the GPS tools object and ties it to the window in both directions. The constructor
// argument hands over controls, data and callbacks; the assignments after it route GPS refresh
// steps, wizard requests and contest menu captions back into GpsTools. CountyStatus, GpsStatus and
// NextCountyPanels are dereferenced while the argument is built, so they must exist before this
// runs. The callbacks look up their targets when called, which lets hooks assigned later still
// take effect.
void TGpsWindowSection::ConnectGpsTools() {
  TfmTovraClientMain& w = Window();
  GpsTools = new TGpsTools(
      &w, {.Window = &w,
           .GpsMenu = w.findChild<QMenu*>("GPS1"),
           .Help = w.Help1,
           .GettingStarted = w.GettingStarted1,
           .MapsPage = CountyStatus->tsMaps,
           .Map = CountyStatus->imMap,
           .WaypointBox = w.cbWayPoint,
           .DisableCountyDetection = DisableCountyDetection1,
           .GpsData = GpsData,
           .MinutesToCounty = NextCountyPanels->lblMinsToCty,
           .HealthCheck = w.tmHealthCheck,
           .HealthActive = &GpsStatus->GpsHealthActive,
           .ShowStatus = [this](int panel, const std::string& text) { Window().ShowStatus(panel, text); },
           .CenterForm = [this](QWidget* form) { Window().CenterForm(form); },
           .StoreWindowFieldsInCore = [this] { Window().StoreWindowFieldsInCore(); },
           .ApplyWaypoints =
               [this](const TStringList& lines) {
                 // ApplyWaypoints is assigned further down, after the constructor returns, so it
                 // is tested at call time; calling an empty hook would throw.
                 if (ApplyWaypoints) ApplyWaypoints(lines);
               },
           .ViewPictureFile = [this](const std::string& file,
                                     const std::string& label) { Window().ViewPictureFile(file, label); },
           .CurrentCounty = [this] { return CurrentCounty; },
           .MinimizesWindow = &TCountyLineOperation::MenuItemMinimizesWindow,
           .LoadMessagesAndCommands =
               [this](const std::string& file) {
                 // The action is fetched on each call, so a loader installed after this method ran
                 // is still found, and without one the request does nothing.
                 TWizardActions& actions = Window().WizardActions;
                 if (actions.LoadMessagesAndCommands) actions.LoadMessagesAndCommands(file);
               },
           .RouteEstablished = [this] { NextCountyPanels->RouteEstablished(false); },
           .UpdateCountyMessages =
               [this](const std::string& current, const std::string& next) {
                 if (GpsSteps.UpdateCountyMessages) GpsSteps.UpdateCountyMessages(current, next);
               },
           .MenuResult = [this](int code) { MultiCountyMenuResult(code); }});
  ApplyWaypoints = [this](const TStringList& lines) { GpsTools->ApplyDefinedWaypoints(lines); };
  GpsSteps.ShowNextWaypointOnPath = [this] { GpsTools->ShowNextWaypointOnPath(); };
  GpsSteps.TracksMultipleWaypoints = [this] { return GpsTools->fmWaypointTracking != nullptr; };
  GpsSteps.RefreshWaypointTracking = [this] { GpsTools->RefreshWaypointTracking(); };
  // The answer is stored in GpsStatus here, while the wizard's hook of the same name returns it to
  // its caller.
  GpsSteps.RemindGPSLog = [this] { GpsStatus->GpsLogReminderAnswered = GpsTools->RemindGPSLog(); };
  w.WizardActions.SetGPSParameters = [this] { GpsTools->SetGPSParameters(); };
  w.WizardActions.RemindGPSLog = [this] { return GpsTools->RemindGPSLog(); };
  w.WizardActions.IsWritingGpsLog = [] {
    // The application object and its log can each be null; both cases count as not writing, as
    // does a log of type NONE.
    const TGPSLog* log = TovraClientApp != nullptr ? TovraClientApp->GetGPSLog() : nullptr;
    return log != nullptr && log->GetLogType() != TGPSLog::NONE;
  };
  w.WizardActions.RequestCountyValidation = [this] { return GpsTools->AskCountyValidation(); };
  // The capture copies the earlier handler before the assignment replaces it, so handlers form a
  // chain. The earlier one is asked first, and its false passes the caption on to GpsTools;
  // dropping the capture would lose the commands it handles.
  w.ContestWork.RunContestCommand = [this, previous = w.ContestWork.RunContestCommand](const std::string& caption) {
    if (previous && previous(caption)) return true;
    return GpsTools->RunToolsMenuItem(caption);
  };
}

bool TGpsWindowSection::RunToolsMenuItem(const std::string& caption) { return GpsTools->RunToolsMenuItem(caption); }

// The field is read after the call so that the result is the form as opening left it.
TfmWaypointTracking* TGpsWindowSection::OpenWaypointTracking(bool askAfterShowing) {
  GpsTools->OpenWaypointTracking(askAfterShowing);
  return GpsTools->fmWaypointTracking;
}
