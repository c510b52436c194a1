// TfmTovraClientMain, the GPS menu's extras and the QSO-party tools: they are `GpsTools`; the window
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

void TfmTovraClientMain::ConnectGpsTools() {
  GpsTools = new TGpsTools(
      this, {.Window = this,
             .GpsMenu = findChild<QMenu*>("GPS1"),
             .Help = Help1,
             .GettingStarted = GettingStarted1,
             .MapsPage = CountyStatus->tsMaps,
             .Map = CountyStatus->imMap,
             .WaypointBox = cbWayPoint,
             .DisableCountyDetection = DisableCountyDetection1,
             .GpsData = GpsData,
             .MinutesToCounty = NextCountyPanels->lblMinsToCty,
             .HealthCheck = tmHealthCheck,
             .HealthActive = &GpsStatus->GpsHealthActive,
             .ShowStatus = [this](int panel, const std::string& text) { ShowStatus(panel, text); },
             .CenterForm = [this](QWidget* form) { CenterForm(form); },
             .StoreWindowFieldsInCore = [this] { StoreWindowFieldsInCore(); },
             .ApplyWaypoints =
                 [this](const TStringList& lines) {
                   if (ApplyWaypoints) ApplyWaypoints(lines);
                 },
             .ViewPictureFile = [this](const std::string& file,
                                       const std::string& label) { ViewPictureFile(file, label); },
             .CurrentCounty = [this] { return CurrentCounty; },
             .MinimizesWindow = &TCountyLineOperation::MenuItemMinimizesWindow,
             .LoadMessagesAndCommands =
                 [this](const std::string& file) {
                   if (WizardActions.LoadMessagesAndCommands) WizardActions.LoadMessagesAndCommands(file);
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
  GpsSteps.RemindGPSLog = [this] { GpsStatus->GpsLogReminderAnswered = GpsTools->RemindGPSLog(); };
  WizardActions.SetGPSParameters = [this] { GpsTools->SetGPSParameters(); };
  WizardActions.RemindGPSLog = [this] { return GpsTools->RemindGPSLog(); };
  WizardActions.IsWritingGpsLog = [] {
    const TGPSLog* log = TovraClientApp != nullptr ? TovraClientApp->GetGPSLog() : nullptr;
    return log != nullptr && log->GetLogType() != TGPSLog::NONE;
  };
  WizardActions.RequestCountyValidation = [this] { return GpsTools->AskCountyValidation(); };
  ContestWork.RunContestCommand = [this, previous = ContestWork.RunContestCommand](const std::string& caption) {
    if (previous && previous(caption)) return true;
    return GpsTools->RunToolsMenuItem(caption);
  };
}

bool TfmTovraClientMain::RunToolsMenuItem(const std::string& caption) { return GpsTools->RunToolsMenuItem(caption); }

TfmWaypointTracking* TfmTovraClientMain::OpenWaypointTracking(bool askAfterShowing) {
  GpsTools->OpenWaypointTracking(askAfterShowing);
  return GpsTools->fmWaypointTracking;
}
