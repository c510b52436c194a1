// TfmTovraClientMain, the GPS status side: the listener's display refresh and the crossing alarm's blink,
// the GPS status panel and its health tick, the GPS-dependent menu state, the start-up blink, and the
// window's side of the GPS data page (`GpsData`, client/gps/Gpsdatapage.h): its reading from the core,
// the grid field's change and the record it hands to the GPS logs.
#include <QAction>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "client/core/Appunit.h"
#include "client/contesthost/Contestlib.h"
#include "client/gps/Gpslib.h"
#include "client/core/Tovraclientmain.h"
#include "client/gps/Countyadvisory.h"
#include "client/gps/Gpsdatapage.h"
#include "client/gps/Countystatuspanels.h"
#include "client/gps/Gpstools.h"
#include "client/gps/Nextcountypanels.h"
#include "client/gps/Gpspaint.h"
#include "client/keyer/Messageengine.h"
#include "contestframework/Geodesy.h"
#include "platform/sys/Shell.h"
#include "platform/ui/Controls.h"
#include "platform/ui/QtText.h"

namespace {

QLabel* NewLabel(QWidget* parent, const char* name, const char* text) {
  auto* label = NewNamed<QLabel>(parent, name);
  label->setText(text);
  return label;
}

// The menu items a usable GPS switches on (local only for the receiver's own ones).
const char* const kGpsItems[] = {"SetupGPSPassThrough1", "DefineStops1",          "SetCPUTimeFromGPS1",
                                 "GPSAdvisesCountyChange2", "SetupGPSLog1",     "RestartCountyDetection1",
                                 "WhereAmI1",             "TrackMultipleWaypoints1", "GetNextWaypoint1",
                                 "ReportPosition1",       "ReportLatitude1",      "ReportLongitude1",
                                 "ReportNextCounty1"};
const char* const kLocalGpsItems[] = {"SetParameters3", "UpdatePositionNow1"};

// What the data page shows, read from the GPS in use. The waypoint distance is worked out anew, so only
// the refresh asks for it.
TGpsReading ReadGpsReading(TTovraClientApp& core, bool withWaypointDistance) {
  TGpsReading reading;
  reading.Type = core.GetGPSType();
  reading.Satellites = core.GetSatellitesText();
  reading.HasDateTime = core.GetGPSDateTime(reading.DateTime);
  reading.Time = core.GetGPSTimeText();
  reading.LatitudeText = core.GetLatitudeText();
  reading.LongitudeText = core.GetLongitudeText();
  reading.Latitude = core.GetLatitudeDecimal();
  reading.Longitude = core.GetLongitudeDecimal();
  reading.Speed = core.GetSpeedText();
  reading.Heading = core.GetHeadingText();
  reading.UpdateSeconds = core.GetUpdateSeconds();
  if (withWaypointDistance) {
    reading.WaypointDistance = core.GetDistanceToWaypointText();
    reading.WaypointStatus = core.WaypointDistanceStatus;
  }
  return reading;
}

void PaintStatusBar(QWidget* bar, bool yellow) { PaintPanel(bar, {yellow ? "yellow" : "", ""}); }

}  // namespace

void TfmTovraClientMain::CreateGpsStatusParts() {
  GpsData = new TGpsDataPage({.Tab = tsGPS, .GridSquareChanged = [this] { ebGridSquareChange(); }});
  QLabel* pnGPSStatus = GpsData->pnGPSStatus;

  pnLeftSearch = NewLabel(pnLeftQSOEntry, "pnLeftSearch", "");
  pnLeftSearch->setToolTip("[CurCty TimeIn] [MilesNext MinsNext NextCty]");
  if (auto* entry = qobject_cast<QGridLayout*>(pnLeftQSOEntry->layout())) entry->addWidget(pnLeftSearch, 6, 0, 1, 3);

  HideGPS1 = NewNamed<QAction>(this, "HideGPS1", "Hide GPS");
  HideGPS1->setCheckable(true);
  if (Display2 != nullptr) Display2->addAction(HideGPS1);
  connect(HideGPS1, &QAction::triggered, this, [this] { HideGPS1Click(); });
  DisableCountyDetection1 = NewNamed<QAction>(this, "DisableCountyDetection1", "Disable County Detection");
  DisableCountyDetection1->setCheckable(true);
  GPSRecordPlayback1 = NewNamed<QAction>(this, "GPSRecordPlayback1", "GPS Record/Playback");
  connect(GPSRecordPlayback1, &QAction::triggered, this, [this] { GPSRecordPlayback1Click(); });
  if (auto* gps = findChild<QMenu*>("GPS1")) {
    gps->addAction(DisableCountyDetection1);
    if (auto* recorders = findChild<QMenu*>("Recorders1"))
      recorders->addAction(GPSRecordPlayback1);
    else
      gps->addAction(GPSRecordPlayback1);
  }
  connect(DisableCountyDetection1, &QAction::triggered, this, [this](bool on) {
    if (on) PaintPanel(GpsData->pnGPSAction, {"red", "black"}), GpsData->pnGPSAction->setText("Advisory Disabled");
    CountyDetectionDisabled = on;
  });

  // The status panel's popup; "Send Next County Message" is the command layer's to connect.
  auto* puGpsStatus = NewNamed<QMenu>(this, "puGpsStatus");
  connect(puGpsStatus->addAction("Connection Dialog"), &QAction::triggered, this, [this] {
    if (WizardActions.StartDevices) WizardActions.StartDevices();
  });
  QAction* parameters = Named(puGpsStatus->addAction("Set GPS Parameters"), "SetGPSParameters1");
  connect(parameters, &QAction::triggered, this, [this] {
    if (WizardActions.SetGPSParameters) WizardActions.SetGPSParameters();
  });
  puGpsStatus->addSeparator();
  Named(puGpsStatus->addAction("Send Next County Message"), "SendNextCountyMessage1");
  QAction* report = Named(puGpsStatus->addAction("Report Position"), "ReportPosition2");
  connect(report, &QAction::triggered, this, [] {
    if (TovraClientApp != nullptr) TovraClientApp->ReportPosition();
  });
  pnGPSStatus->installEventFilter(new TPressFilter(pnGPSStatus, [puGpsStatus, pnGPSStatus] {
    // The receiver's own settings and reports need a local GPS.
    const bool local = TovraClientApp != nullptr && TovraClientApp->GetGPSType() == 1;
    for (const char* name : {"SetGPSParameters1", "SendNextCountyMessage1", "ReportPosition2"})
      EnableItem(puGpsStatus, name, local);
    puGpsStatus->popup(pnGPSStatus->mapToGlobal(QPoint(0, pnGPSStatus->height())));
  }));

  tmInitGps->setSingleShot(false);
  connect(tmInitGps, &QTimer::timeout, this, [this] { tmInitGpsTimer(); });
  connect(tmHealthCheck, &QTimer::timeout, this, [this] {
    if (!GpsHealthActive) return;
    ShowGPSHealth();
    // A detection that found no drive-path line is tried again (at most every 2 minutes).
    if (TovraClientApp != nullptr && TovraClientApp->Contest != nullptr && TovraClientApp->NextCountyStatus <= 1) {
      NextCountyPanels->CountyRestartPending = true;
      NextCountyPanels->RestartCountyDetection();
    }
  });
  ResetGPSDataPanel();
}

// ---- the refresh

void TfmTovraClientMain::ShowGPSStatus() {
  if (TovraClientApp == nullptr) return;
  TTovraClientApp& core = *TovraClientApp;
  const int type = core.GetGPSType();
  if (type == 0 || (type == 1 && !core.IsLocalGPSReady())) {
    ResetGPSDataPanel();
    // Only a GPS that is there can be waited for; without one the status bar says nothing of it.
    if (type == 1)
      ShowStatus(0, "Initializing GPS -- Please standby");
    else if (StatusPanelText(0).startsWith("Initializing GPS"))
      ShowStatus(0, "");
    return;
  }
  if (GpsRefreshCount == 5 && isMinimized()) showNormal();
  ++GpsRefreshCount;
  ShowStatus(0, "GPS Initialized");
  if (!GpsControlsEnabled) EnableGPSControls();
  if (GpsRefreshCount > 20) GpsRefreshCount = 20;

  if (!GpsTools->NextWaypointPicked && GpsSteps.ShowNextWaypointOnPath) GpsSteps.ShowNextWaypointOnPath();
  CountyStatus->RefreshYouAreIn();
  if (GpsSteps.CheckGPSAdvisory) GpsSteps.CheckGPSAdvisory();
  GpsData->Show(ReadGpsReading(core, true), windowTitle().contains("GRID-CHASE"));
  if (GpsSteps.RefreshWaypointTracking && GpsSteps.TracksMultipleWaypoints && GpsSteps.TracksMultipleWaypoints())
    GpsSteps.RefreshWaypointTracking();
  if (NextCountyPanels->pnNextCross->text().contains('-'))
    NextCountyPanels->ShowNextCountyDistance();
  else
    NextCountyPanels->ShowNoNextCounty();
  CountyStatus->UpdateSearchSummary();
  CountyStatus->UpdateCountyResults();

  std::string advisory;
  QLabel* pnGPSAction = GpsData->pnGPSAction;
  PaintPanel(pnGPSAction, AdvisoryPanelPaint(core.GpsAdvisoryMode, DisableCountyDetection1->isChecked(), advisory));
  pnGPSAction->setText(ToQString(advisory));

  core.ContinuePreviousGPSLog();
  if (core.DefaultGPSLogWanted && !core.DefaultGPSLogOpen) core.OpenDefaultGPSLog();
  BuildTrackRecord();
  if (GpsSteps.CheckPeriodicID) GpsSteps.CheckPeriodicID();
  if (GpsSteps.SendDriverRecords) GpsSteps.SendDriverRecords();
  if (BringGpsForward) {
    BringGpsForward = false;
    show();
    pcStatusMap->setCurrentWidget(tsGPS);
  }
  core.GpsSeen = true;
  CountyStatus->ShowCountyBandQSOs();
  TNextCountyPanels& next = *NextCountyPanels;
  if (core.NextCountyStatus > 0 && next.lblMilesToCty->text().contains("N/A") && !next.CountyRestartPending) {
    next.CountyRestartPending = true;
    next.RestartCountyDetection();
  }
}

void TfmTovraClientMain::ShowGPSHealth() {
  if (TovraClientApp == nullptr) return;
  TTovraClientApp& core = *TovraClientApp;
  const int type = core.GetGPSType();
  const bool ready = type == 1 ? core.IsLocalGPSReady() : type == 2 && core.HasRemoteGPS();
  const bool updating = type == 1 ? core.IsLocalGPSUpdating() : type == 2 && core.IsRemoteGPSUpdating();
  QLabel* pnGPSStatus = GpsData->pnGPSStatus;
  if (ready && updating) {
    pnGPSStatus->setText(type == 1 ? "GPS: ON(Local)" : "GPS: ON(Remote)");
    PaintPanel(pnGPSStatus, {"lime", "black"});
  } else if (ready) {
    pnGPSStatus->setText("GPS: NO UPDATE");
    PaintPanel(pnGPSStatus, {"red", "white"});
    core.ResetLocalGPS();
  } else {
    pnGPSStatus->setText("GPS: OFF");
    PaintPanel(pnGPSStatus, {"silver", "black"});
    PaintPanel(GpsData->pnGPSData, {"silver", ""});
  }
  EnableItem(this, "SetCPUTimeFromGPS1", ready && updating);
  // The program does not reconnect by itself: the operator reconnects through the ports dialog.
  if (type == 1 && core.IsLocalGPSModuleLoaded() && ready && !updating) {
    PaintStatusBar(sbStatus, true);
    ShowStatus(0, FormatDateTime("dd-mmm-yyyy hh:nn:ss", NowLocal()) + " GPS not updating. Please reconnect");
  } else {
    PaintStatusBar(sbStatus, false);
  }
}

void TfmTovraClientMain::EnableGPSControls() {
  if (TovraClientApp == nullptr) return;
  TTovraClientApp& core = *TovraClientApp;
  const int type = core.GetGPSType();
  if (type == 0) {
    lvCtyTimes->hide();
    return;
  }
  if (type == 2 || core.IsLocalGPSReady()) {
    if (lvCtyTimes != nullptr) lvCtyTimes->show();
    if (NextCountyPanels != nullptr)
      for (QWidget* w : {NextCountyPanels->pnCrossAlert, NextCountyPanels->pnMilesToNext, NextCountyPanels->pnTimeToNext})
        w->show();
    if (auto* bandQsos = findChild<QWidget*>("lvCtyQsoOnBand")) bandQsos->show();
    if (auto* bandQsosFor = findChild<QWidget*>("pnBandQsos")) bandQsosFor->show();
    if (ServerGPS1 != nullptr) ServerGPS1->setEnabled(false);
    for (const char* name : kGpsItems) EnableItem(this, name, true);
    for (const char* name : kLocalGpsItems) EnableItem(this, name, type == 1);
    GpsHealthActive = true;
    if (!GpsControlsEnabled) {
      const TGPSBase* gps = type == 1 ? static_cast<const TGPSBase*>(core.LocalGPS.get()) : core.RemoteGPS.get();
      const bool noTrack = gps == nullptr || gps->TrackLog == nullptr || gps->TrackLog->GetLogType() == TGPSLog::NONE;
      if (noTrack && !GpsLogReminderAnswered && GpsSteps.RemindGPSLog) GpsSteps.RemindGPSLog();
      if (GpsSteps.ApplyGPSAdvisorySettings) GpsSteps.ApplyGPSAdvisorySettings();
      GpsControlsEnabled = true;
    }
    return;
  }
  for (const char* name : kGpsItems) EnableItem(this, name, false);
  for (const char* name : kLocalGpsItems) EnableItem(this, name, false);
  EnableItem(this, "PerformCountyLineSearch1", false);
  if (NextCountyPanels != nullptr) NextCountyPanels->pnCrossAlert->hide();
  GpsHealthActive = false;
  GpsControlsEnabled = false;
}

void TfmTovraClientMain::tmInitGpsTimer() {
  const bool role = TovraClientApp != nullptr && TovraClientApp->GpsHasRole();
  if (role && StatusPanelText(0).contains("Initializing GPS")) {
    PaintStatusBar(sbStatus, PanelColour(sbStatus) != "yellow");
    return;
  }
  if (role) tmInitGps->stop();
  PaintStatusBar(sbStatus, false);
}

void TfmTovraClientMain::BlinkNextCrossingPanel() {
  if (NextCountyPanels == nullptr) return;
  QLabel* pnNextCross = NextCountyPanels->pnNextCross;
  PaintPanel(pnNextCross,
             NextCrossingBlink(CrossingAlarmOn, FromQString(pnNextCross->text()), PanelColour(pnNextCross)));
}

// ---- the GPS data page

void TfmTovraClientMain::ResetGPSDataPanel() {
  GpsData->Reset();
  if (TNextCountyPanels* next = NextCountyPanels) {  // not yet while the GPS parts are built
    next->lblMilesToCty->setText("N/A");
    next->lblMinsToCty->setText("NA/NA");
    next->pnMilesToNext->setText("Miles to Next: N/A");
    next->pnTimeToNext->setText("Time to Next: N/A");
    next->spSpeedIndicator->hide();
    next->lblClosingSpeed->hide();
  }
  ClearGridRows(sgYouAreIn);
  pnLeftSearch->clear();
}

void TfmTovraClientMain::ShowPositionAndGrid() {
  GpsData->ShowPositionAndGrid(ReadGpsReading(*TovraClientApp, false), windowTitle().contains("GRID-CHASE"));
}

void TfmTovraClientMain::ebGridSquareChange() {
  TTovraClientApp* core = TovraClientApp;
  if (core == nullptr) return;
  const std::string grid = GpsData->GridSquare();
  core->SetGPSLogGridSquare(grid);
  if (Advisory != nullptr) Advisory->GridSquare = grid;
  if (!TemplateFileUsesGridSymbol(core->GetMessageTemplateFile()) || !ApplyGridSquareToMessages(grid)) return;
  const QStringList parts = NextCountyPanels->pnNextCross->text().split('-');
  if (parts.size() == 2) {
    std::string next = FromQString(parts[1]);
    UpdateCountyMessages(FromQString(parts[0]), next);
  }
  ShowMessagePanels();
}

bool TfmTovraClientMain::ApplyGridSquareToMessages(const std::string& grid) {
  if (Messages == nullptr) return grid.find('$') == std::string::npos;
  return ApplyGridSquareToRows(Messages->Panel, grid, [](const std::string& grid4) {
    if (TovraClientApp != nullptr) TovraClientApp->SetGPSLogGridSquare(grid4);
  });
}

void TfmTovraClientMain::BuildTrackRecord() {
  if (TovraClientApp == nullptr) return;
  TTovraClientApp& core = *TovraClientApp;
  std::string record =
      TGpsDataPage::TrackRecordFields(ReadGpsReading(core, false), FormatDateTime("mm/dd/yy hh:nn:ss", NowLocal()));
  for (const QLabel* label :
       {NextCountyPanels->lblMilesToCty, NextCountyPanels->lblClosingSpeed, NextCountyPanels->pnNextCross})
    AppendWithin(record, FromQString(label->text()) + ",", TGpsDataPage::kTrackRecordLimit);
  core.SetGPSLogGridSquare(GpsData->GridSquare());
  core.LogGPSTrackRecord(record, false);
}

void TfmTovraClientMain::HideGPS1Click() { GpsData->SetHidden(HideGPS1->isChecked()); }

void TfmTovraClientMain::GPSRecordPlayback1Click() {
  if (TovraClientApp == nullptr) return;
  TTovraClientApp& core = *TovraClientApp;
  // Nothing waits for the simulator: it runs on its own until the operator ends it.
  StartProcess(core.GetSimulatorProgram(260));
  GpsSimulatorStarted = true;
  core.SimulatorStarted = true;
  if (core.GetGPSType() == 1) core.ForceRMCStatus(true);
}
