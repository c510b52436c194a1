// TGpsWindowSection, the GPS side's members: the GPS menu and the GPS objects made on it (`GpsStatus`,
// `CountyTimes`, the next county and county status panels), the server GPS, the listener's reading of the
// local receiver, the contest steps of the GPS side, and "Define Waypoints" and the contest menu's GPX to
// KML conversion handed to GpsTools.
#include <cstdio>

#include <QAction>
#include <QLineEdit>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTableWidget>

#include "client/core/Appunit.h"
#include "client/contesthost/Contestlib.h"
#include "client/gps/Gpslib.h"
#include "client/core/Standingforms.h"
#include "client/core/Tovraclientmain.h"
#include "client/gps/Countystatuspanels.h"
#include "client/gps/Countytimeslist.h"
#include "client/gps/Gpsadvisories.h"
#include "client/gps/Gpsstatus.h"
#include "client/gps/Nextcountypanels.h"
#include "client/gps/Gpspaint.h"
#include "client/gps/Gpstools.h"
#include "client/gps/Spellstatusform.h"
#include "client/logging/LogServices.h"
#include "client/logging/Netunit.h"
#include "platform/sys/Event.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Messages.h"
#include "platform/ui/QtText.h"

namespace {
// The date and time of the fix, or of the PC clock in the given form when the GPS has no date.
std::string GpsRecordTime(const TTovraClientApp& core, const char* pcForm) {
  std::string text;
  // The given form applies to the PC clock alone; a date and time obtained from the GPS is used as
  // the core delivers it.
  if (!core.GetGPSDateTime(text)) text = FormatDateTime(pcForm, NowLocal());
  return text;
}

std::string GpsPositionItems(const TTovraClientApp& core) {
  // The items read time, latitude, longitude, with a comma after the last one too, so a further
  // field can be appended directly.
  return core.GetGPSTimeText() + "Z," + HemisphereText(core.GetLatitudeDecimal(), 'N', 'S') + "," +
         HemisphereText(core.GetLongitudeDecimal(), 'E', 'W') + ",";
}
}  // namespace

// The point of a logged QSO: the station position captured for it (the current fix when none was).
static std::string GpsPointRecord(const TTovraClientApp& core) {
  if (!core.StationPositionCaptured) return GpsRecordTime(core, "mm/dd/yyyy hh:nn:ss") + "," + GpsPositionItems(core);
  // Both branches must keep the same field order, since a reader of the log cannot tell which of
  // them wrote a record.
  return GpsRecordTime(core, "mm/dd/yyyy hh:nn:ss") + "," + core.GetGPSTimeText() + "Z," +
         HemisphereText(core.StationLatitude, 'N', 'S') + "," + HemisphereText(core.StationLongitude, 'E', 'W') + ",";
}

// The downcast holds because the section is a base of the main window and is used as part of one.
// It would be undefined on a section standing alone.
TfmTovraClientMain& TGpsWindowSection::Window() { return static_cast<TfmTovraClientMain&>(*this); }

const TfmTovraClientMain& TGpsWindowSection::Window() const { return static_cast<const TfmTovraClientMain&>(*this); }

void TGpsWindowSection::ConnectWaypointCommands() {
  TfmTovraClientMain& w = Window();
  auto* gps = w.findChild<QMenu*>("GPS1");
  // The menu is created when the window has none, so that the later searches for "GPS1" in
  // ConnectGpsObjects and ConnectDriverDisplay find it.
  if (gps == nullptr) {
    gps = NewNamed<QMenu>(w.MainMenu1, "GPS1", "GPS");
    // The menu's own item answers to the same name, so that whoever enables "GPS1" finds one or the other.
    gps->menuAction()->setObjectName("GPS1");
    // Inserting before a null action appends the menu at the end of the bar, which covers a window
    // without MenuOptions.
    w.MainMenu1->insertMenu(w.MenuOptions != nullptr ? w.MenuOptions->menuAction() : nullptr, gps);
  }
  DefineStops1 = Named(gps->addAction("Define Waypoints"), "DefineStops1");
  // GpsTools is looked up at the click, so the item can be connected here although ConnectGpsTools
  // runs further down. With the window as context, the connection ends when the window is
  // destroyed.
  QObject::connect(DefineStops1, &QAction::triggered, &w, [this] { GpsTools->DefineWaypoints(); });
  if (TovraClientApp != nullptr) TovraClientApp->ConvertGpxToKml = [this] { GpsTools->ConvertGPXToKML(); };
  // The order matters: the driver display reads widgets of the next county panels, and those are
  // made inside ConnectGpsObjects.
  ConnectGpsObjects();
  ConnectDriverDisplay();
  ConnectGpsTools();
  CreateCountyLineParts();
}

void TGpsWindowSection::ConnectGpsObjects() {
  TfmTovraClientMain& w = Window();
  auto* gps = w.findChild<QMenu*>("GPS1");
  // The GPS objects, in the order of their GPS menu items.
  GpsStatus = new TGpsStatus(
      &w,
      {.Window = &w,
       .GpsMenu = gps,
       .DisplayMenu = w.Display2,
       .GpsPage = w.tsGPS,
       .StatusPages = w.pcStatusMap,
       .LeftEntry = w.pnLeftQSOEntry,
       .StatusBar = w.sbStatus,
       .YouAreIn = w.sgYouAreIn,
       .InitGps = w.tmInitGps,
       .HealthCheck = w.tmHealthCheck,
       .ServerGPS = w.ServerGPS1,
       .Steps = &GpsSteps,
       .CountyDetectionDisabled = &CountyDetectionDisabled,
       .ShowStatus = [this](int panel, const std::string& text) { Window().ShowStatus(panel, text); },
       .StatusText = [this](int panel) { return Window().StatusPanelText(panel); },
       .LocalGps =
           [this] {
             TfmTovraClientMain& window = Window();
             // Choosing the local GPS falls back to the ports dialog when the wizard has installed
             // no StartDevices, whereas the plain StartDevices callback below does nothing then.
             if (window.WizardActions.StartDevices)
               window.WizardActions.StartDevices();
             else
               window.ShowPortsDialog();
           },
       .StartDevices =
           [this] {
             if (Window().WizardActions.StartDevices) Window().WizardActions.StartDevices();
           },
       .SetGPSParameters =
           [this] {
             if (Window().WizardActions.SetGPSParameters) Window().WizardActions.SetGPSParameters();
           },
       .StopGpsListener = [this] { Window().StopGpsListener(); },
       .TellServerGps =
           [this](bool release) {
             TfmNetwork* network = Window().NetworkDialog();
             if (network == nullptr) return;
             // A request still waiting for the connection goes with the stop.
             if (network->Client()->IsConnected()) {
               if (release)
                 network->Client()->SendReleaseGps();
               else
                 network->Client()->SendStopGps();
             } else {
               // While unconnected nothing can be sent, so a release is remembered for later. A
               // plain stop stores false and thereby drops a release that was still pending.
               network->Client()->ReleaseGpsPending = release;
             }
           },
       .ResetRemoteGpsEvent =
           [this] {
             // The event is reset before its descriptor is handed out, so a signal left over from
             // an earlier connection is not taken for a new record.
             Window().Threads->RemoteGPSEvent->Reset();
             return Window().Threads->RemoteGPSEvent->Fd();
           },
       .CountyTimes = [this]() -> QWidget* { return CountyTimes->lvCtyTimes; },
       .NextCounty = [this] { return NextCountyPanels; },
       .CountyStatus = [this] { return CountyStatus; },
       .NextWaypointPicked = [this] { return GpsTools->NextWaypointPicked; },
       .Advisory = [this] { return Advisory.get(); },
       .Messages = [this] { return Window().Messages.get(); },
       .UpdateCountyMessages =
           [this](const std::string& county, std::string& next) {
             // GpsStatus is made before the advisory object is certain to exist. Without it, the
             // next county is left as passed.
             if (GpsAdvisories != nullptr) GpsAdvisories->UpdateCountyMessages(county, next);
           },
       .ShowMessagePanels = [this] { Window().ShowMessagePanels(); }});
  // This list is created before CreateStatusParts runs, because the CountyTimes callback given to
  // GpsStatus dereferences it without a test.
  CountyTimes =
      new TCountyTimesList(&w, {.Window = &w, .GpsPage = w.tsGPS, .GpsMenu = gps, .YouAreIn = w.sgYouAreIn});
  GpsStatus->CreateStatusParts();
  // These two pointers are copies of members of GpsStatus, taken once its parts are created.
  // CreateCountyStatusParts reads the second one, and also the next county panels, so it comes
  // last.
  GpsData = GpsStatus->GpsData;
  DisableCountyDetection1 = GpsStatus->DisableCountyDetection1;
  CreateNextCountyParts();
  CreateCountyStatusParts();
  TWindowThreadWork& work = TfmTovraClientMain::ThreadWork();
  work.GpsRead = [] {
    // The thread work holds plain functions without a captured window, so the globals are tested
    // when they run; the core may be absent then.
    if (TovraClientApp != nullptr) TovraClientApp->RefreshLocalFix();
  };
  // The hand-overs reach whichever window exists when they run.
  work.GpsDisplay = [] {
    if (fmTovraClientMain != nullptr && TovraClientApp != nullptr) fmTovraClientMain->ShowGPSStatus();
  };
  work.CrossingAlarm = [] {
    if (fmTovraClientMain != nullptr) fmTovraClientMain->GpsStatus->BlinkNextCrossingPanel();
  };
  w.WizardActions.SelectGpsType = [] {
    // A missing dialog answers 0, the same value as its first item, which is also preselected at
    // each showing.
    if (fmSelectGPS == nullptr) return 0;
    fmSelectGPS->SetItemIndex(0);
    fmSelectGPS->ShowModal();
    return fmSelectGPS->ItemIndex();
  };
  w.WizardActions.EnableGpsMenuItems = [this] {
    TfmTovraClientMain& window = Window();
    if (window.ServerGPS1 != nullptr)
      window.ServerGPS1->setEnabled(TovraClientApp == nullptr || TovraClientApp->GetGPSType() == 0);
    EnableItem(&window, "ConnectDisconnect1", true);
  };
  w.WizardActions.PlanRouteAsSequence = [this] { NextCountyPanels->PlanRouteAsSequence(); };
  w.WizardActions.DefineRouteFromCrossingFile = [this] { NextCountyPanels->DefineRouteFromCrossingFile(); };
  w.ContestWork.InitCounty = [this] { NextCountyPanels->InitCounty(); };
  // The handlers below use TovraClientApp without testing it. That holds because they are
  // installed only when the core exists, so a new handler that must work without a core belongs
  // above this line.
  if (TovraClientApp == nullptr) return;
  TTovraClientApp& core = *TovraClientApp;
  core.StartGpsListener = [this](bool remote) { Window().StartGpsListener(remote); };
  // A restart file read back: the advisory panel shows the mode it set and the advisory starts afresh.
  core.GpsRestartApplied = [this] { GpsAdvisories->ApplyGpsRestartToAdvisory(); };
  core.StopGpsListener = [this] { Window().StopGpsListener(); };
  w.ContestWork.WriteGPSRestartFile = [] { TovraClientApp->WriteGPSRestartFile(); };
  w.ContestWork.ReadGPSRestartFile = [] { TovraClientApp->ReadGPSRestartFile(); };
  w.ContestWork.ShowCountyTimes = [this] { CountyTimes->ShowCountyTimes(); };
  w.ContestWork.CloseGPSLogs = [] { TovraClientApp->CloseGPSLogs(); };
  w.ContestWork.StartDefaultGpsLog = [] {
    // The name has to be made first, since opening takes no argument and relies on the name the
    // core holds.
    TovraClientApp->MakeDefaultGPSLogName();
    TovraClientApp->OpenDefaultGPSLog();
  };
  core.ReportGPSLogFailure = [](const std::string& message) { ShowMessage(message); };
  // The summary data file is written just before the contest module fills its summary sheet from it.
  w.ContestWork.RunContestCommand = [previous = w.ContestWork.RunContestCommand](const std::string& caption) {
    if (SameText(caption, "Prepare Summary Sheet") && !TovraClientApp->WriteSummaryData()) {
      ShowMessage("Could not write the summary data file " + TovraClientApp->GetSummaryDataFileName());
      // True reports the command as handled, so after a failed write the contest module is not
      // asked to fill its sheet from an outdated data file.
      return true;
    }
    // Other captions, and a summary whose data was written, go on to the earlier handler. If there
    // was none, the result is false: not handled.
    return previous && previous(caption);
  };
  w.EntryWork.WriteGpsTrackLogEntry = [this] {
    // The previous log is taken up again before the track record is built, so that the record has
    // a log to go to.
    TovraClientApp->ContinuePreviousGPSLog();
    GpsStatus->BuildTrackRecord();
  };
  w.EntryWork.WriteGpsPositionLogEntry = [] { TovraClientApp->LogGPSPointRecord(GpsPointRecord(*TovraClientApp)); };
  w.EntryWork.LogQsoToGps = [](const std::string& id, const std::string& call, const std::string& county,
                             const std::string& frequency, const std::string& mode) {
    TovraClientApp->NoteQsoInGPSLogs(id, call, county, frequency, mode);
  };
  w.ContestWork.SwitchOffGPSPassThrough = [] { TovraClientApp->SetGPSPassThrough(false, ""); };
  w.WizardActions.SetTrackingMapFile = [](const std::string& file) {
    // The path is cut to 260 characters; shorter paths are stored unchanged.
    TovraClientApp->TrackingMapFile = file.substr(0, 260);
  };
  w.WizardActions.ClearAllWaypoints = [] {
    TTovraClientApp& app = *TovraClientApp;
    // Waypoints are held in several places: the temporary list, the selected name, both receivers
    // and the contest. Clearing just some of them would leave the rest showing old waypoints. The
    // receivers and the contest may be absent.
    app.TempWaypoints.Clear();
    app.SelectedWaypointName.clear();
    if (app.LocalGPS != nullptr) app.LocalGPS->ClearWaypoints();
    if (app.RemoteGPS != nullptr) app.RemoteGPS->ClearWaypoints();
    if (app.Contest != nullptr) app.Contest->ClearWaypoints();
  };
  w.WizardActions.AfterContestLoad = [] {
    TTovraClientApp& app = *TovraClientApp;
    // The waypoints are loaded before the restart file is written, so that the file is made from
    // the state after loading.
    app.LoadWaypointFile(app.GetTempWaypointFileName());
    app.WriteGPSRestartFile();
  };
  w.ShowSpellingStatus = [this] {
    // A former window is deleted first, which is harmless when there is none, and the global is
    // set again at once. Reopening therefore builds the letter columns anew.
    delete fmSpellStatus;
    fmSpellStatus = new TfmSpellStatus(*TovraClientApp, &Window());
    // The form is centred only when no usable width is stored for it.
    if (TovraClientApp->SpellingWindowWidth <= 0) Window().CenterForm(fmSpellStatus);
    fmSpellStatus->show();
    fmSpellStatus->Refresh(TovraClientApp->SpellingView);
  };
  w.EntryWork.RefreshSpellingStatus = [this] {
    // An update keeps the view the operator has picked in the open window, while opening it starts
    // from the core's SpellingView. A hidden window is skipped.
    if (fmSpellStatus != nullptr && fmSpellStatus->isVisible()) fmSpellStatus->Refresh(fmSpellStatus->View());
  };
  w.Logs().Host.GpsDateTime = [](std::string& text) { return TovraClientApp->GetGPSDateTime(text); };
  core.ShowGpsConnectStatus = [this](const std::string& portsText, const std::string& windowText) {
    GpsStatus->BringGpsForward = true;  // the next refresh with a fix shows the GPS page
    // An open ports dialog takes the message itself, and the main status bar is then left alone.
    // Otherwise an empty window text shows nothing, though BringGpsForward is set in each case.
    if (fmPorts != nullptr && fmPorts->isVisible()) {
      fmPorts->StatusBar->setText(ToQString(portsText));
    } else if (!windowText.empty()) {
      PaintPanel(Window().sbStatus, {"yellow", ""});
      Window().ShowStatus(0, windowText);
    }
  };
  core.PlanRouteAsSequence = [this] { NextCountyPanels->PlanRouteAsSequence(); };
  core.NextCountyCommandDone = [this] {
    // The alarm flag is cleared before the panel is painted, so that the crossing alarm no longer
    // claims the panel once it has its normal colours.
    GpsStatus->CrossingAlarmOn = false;
    PaintPanel(NextCountyPanels->pnNextCross, {"green", "white"});
  };
  core.ShowMapImage = [this](const std::string& file) { CountyStatus->ShowMapImage(file, "Maps"); };
}

void TGpsWindowSection::HandleServerGps(const std::string& record) {
  // Records may still arrive after the listener was stopped or switched to the local receiver;
  // they are dropped here so that they do not overwrite its fix.
  if (TovraClientApp == nullptr || !Window().IsGpsListenerRemote()) return;
  TovraClientApp->HandleServerGPSRecord(record);
}

void TGpsWindowSection::ResetCountyTimers() { CountyTimes->ResetCountyTimers(); }
