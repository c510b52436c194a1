// TfmTovraClientMain, the GPS status side: the listener's display refresh and the crossing alarm's blink,
// the GPS status panel and its health tick, the GPS-dependent menu state, the start-up blink and the
// GPS data page with the record it hands to the GPS logs.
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
#include "client/core/Tovraclientmain.h"
#include "client/gps/Countyadvisory.h"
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

void PaintStatusBar(QWidget* bar, bool yellow) { PaintPanel(bar, {yellow ? "yellow" : "", ""}); }

}  // namespace

void TfmTovraClientMain::CreateGpsStatusParts() {
  pnGPSData = NewNamed<QWidget>(tsGPS, "pnGPSData");
  auto* grid = new QGridLayout(pnGPSData);
  pnGPSStatus = NewLabel(pnGPSData, "pnGPSStatus", "GPS: OFF");
  pnGPSStatus->setToolTip("Use  GPS menu item to enable");
  pnGPSStatus->setAlignment(Qt::AlignCenter);
  lblSatsView = NewLabel(pnGPSData, "lblSatsView", "Satellites In View: _");
  lblSatTime = NewLabel(pnGPSData, "lblSatTime", "GPS Time: __:__:__Z");
  lblLat = NewLabel(pnGPSData, "lblLat", "Latitude: __.____");
  lblLong = NewLabel(pnGPSData, "lblLong", "Longitude: ___.____");
  lblGridSquare = NewLabel(pnGPSData, "lblGridSquare", "Grid Square: ");
  ebGridSquare = NewNamed<QLineEdit>(pnGPSData, "ebGridSquare");
  connect(ebGridSquare, &QLineEdit::textChanged, this, [this] { ebGridSquareChange(); });
  lblGPSSpeed = NewLabel(pnGPSData, "lblGPSSpeed", "Speed: ___ mph");
  lblGPSHeading = NewLabel(pnGPSData, "lblGPSHeading", "Heading: ___");
  lblUpdateRate = NewLabel(pnGPSData, "lblUpdateRate", "Update Rate: ___ secs");
  lblAlertRange = NewLabel(pnGPSData, "lblAlertRange", "Alert Range: ___ miles");
  lblMilesToWP = NewLabel(pnGPSData, "lblMilesToWP", "N/A");
  lblMilesToWP->setAlignment(Qt::AlignCenter);
  pnWPCalc = NewLabel(pnGPSData, "pnWPCalc", "");
  pnWPCalc->hide();
  pnGPSAction = NewLabel(pnGPSData, "pnGPSAction", "GPS Advisory: OFF");
  pnGPSAction->setAlignment(Qt::AlignCenter);
  int row = 0;
  grid->addWidget(pnGPSStatus, row++, 0, 1, 2);
  for (QWidget* w : std::initializer_list<QWidget*>{lblSatsView, lblSatTime, lblLat, lblLong, lblGridSquare})
    grid->addWidget(w, row++, 0, 1, 2);
  grid->addWidget(ebGridSquare, row - 1, 1);
  for (QWidget* w : std::initializer_list<QWidget*>{lblGPSSpeed, lblGPSHeading, lblUpdateRate, lblAlertRange})
    grid->addWidget(w, row++, 0, 1, 2);
  grid->addWidget(lblMilesToWP, row, 0);
  grid->addWidget(pnWPCalc, row++, 1);
  grid->addWidget(pnGPSAction, row++, 0, 1, 2);
  if (auto* page = qobject_cast<QVBoxLayout*>(tsGPS->layout())) page->insertWidget(0, pnGPSData);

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
    if (on) PaintPanel(pnGPSAction, {"red", "black"}), pnGPSAction->setText("Advisory Disabled");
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
  pnGPSStatus->installEventFilter(new TPressFilter(pnGPSStatus, [this, puGpsStatus] {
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
      CountyRestartPending = true;
      RestartCountyDetection();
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

  if (!NextWaypointPicked && GpsSteps.ShowNextWaypointOnPath) GpsSteps.ShowNextWaypointOnPath();
  RefreshYouAreIn();
  if (GpsSteps.CheckGPSAdvisory) GpsSteps.CheckGPSAdvisory();
  ShowGPSOn();
  ShowSatellites();
  ShowGPSTime();
  ShowPositionAndGrid();
  ShowSpeed();
  ShowHeading();
  ShowUpdateRate();
  ShowWaypointDistance();
  if (GpsSteps.RefreshWaypointTracking && GpsSteps.TracksMultipleWaypoints && GpsSteps.TracksMultipleWaypoints())
    GpsSteps.RefreshWaypointTracking();
  if (pnNextCross->text().contains('-'))
    ShowNextCountyDistance();
  else
    ShowNoNextCounty();
  UpdateSearchSummary();
  UpdateCountyResults();

  std::string advisory;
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
  ShowCountyBandQSOs();
  if (core.NextCountyStatus > 0 && lblMilesToCty->text().contains("N/A") && !CountyRestartPending) {
    CountyRestartPending = true;
    RestartCountyDetection();
  }
}

void TfmTovraClientMain::ShowGPSHealth() {
  if (TovraClientApp == nullptr) return;
  TTovraClientApp& core = *TovraClientApp;
  const int type = core.GetGPSType();
  const bool ready = type == 1 ? core.IsLocalGPSReady() : type == 2 && core.HasRemoteGPS();
  const bool updating = type == 1 ? core.IsLocalGPSUpdating() : type == 2 && core.IsRemoteGPSUpdating();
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
    PaintPanel(pnGPSData, {"silver", ""});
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
    for (QWidget* w : std::initializer_list<QWidget*>{lvCtyTimes, pnCrossAlert, pnMilesToNext, pnTimeToNext})
      if (w != nullptr) w->show();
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
  if (pnCrossAlert != nullptr) pnCrossAlert->hide();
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
  if (pnNextCross == nullptr) return;
  PaintPanel(pnNextCross,
             NextCrossingBlink(CrossingAlarmOn, FromQString(pnNextCross->text()), PanelColour(pnNextCross)));
}

// ---- the GPS data page

void TfmTovraClientMain::ResetGPSDataPanel() {
  pnGPSStatus->setText("GPS: OFF");
  PaintPanel(pnGPSStatus, {"red", "white"});
  lblSatsView->setText("Satellites In View: _");
  lblSatTime->setText("GPS Time: __:__:__Z");
  lblLat->setText("Latitude: __.____");
  lblLong->setText("Longitude: ___.____");
  lblGPSSpeed->setText("Speed: ___ mph");
  lblGPSHeading->setText("Heading: ___");
  lblUpdateRate->setText("Update Rate: ___ secs");
  lblAlertRange->setText("Alert Range: ___ miles");
  lblMilesToWP->setText("N/A");
  if (lblMilesToCty != nullptr) lblMilesToCty->setText("N/A");
  if (lblMinsToCty != nullptr) lblMinsToCty->setText("NA/NA");
  if (pnMilesToNext != nullptr) pnMilesToNext->setText("Miles to Next: N/A");
  if (pnTimeToNext != nullptr) pnTimeToNext->setText("Time to Next: N/A");
  if (spSpeedIndicator != nullptr) spSpeedIndicator->hide();
  if (lblClosingSpeed != nullptr) lblClosingSpeed->hide();
  ClearGridRows(sgYouAreIn);
  pnLeftSearch->clear();
}

void TfmTovraClientMain::ShowGPSOn() {
  pnGPSStatus->setText(TovraClientApp->GetGPSType() == 1 ? "GPS: ON(Local)" : "GPS: ON(Remote)");
  PaintPanel(pnGPSStatus, {"lime", "black"});
  PaintPanel(pnGPSData, {"", ""});
}

void TfmTovraClientMain::ShowSatellites() {
  lblSatsView->setText(ToQString("Sats In View: " + TovraClientApp->GetSatellitesText().substr(0, 2)));
}

void TfmTovraClientMain::ShowGPSTime() {
  std::string dateTime;
  if (!TovraClientApp->GetGPSDateTime(dateTime)) return;  // the label keeps its last time
  dateTime = dateTime.substr(0, 19);
  if (dateTime.size() < 19) return;
  lblSatTime->setText(ToQString("GPS Time: " + dateTime.substr(11, 8) + "Z"));
}

void TfmTovraClientMain::ShowPositionAndGrid() {
  TTovraClientApp& core = *TovraClientApp;
  lblLat->setText(ToQString("Latitude: " + core.GetLatitudeText().substr(0, 10)));
  lblLong->setText(ToQString("Longitude: " + core.GetLongitudeText().substr(0, 11)));
  const bool fourCharacters = windowTitle().contains("GRID-CHASE");
  const std::string grid =
      cfw::GridSquareOfLatLon(core.GetLatitudeDecimal(), core.GetLongitudeDecimal()).substr(0, fourCharacters ? 4 : 6);
  lblGridSquare->setText(ToQString("Grid Square: " + grid));
  // An unchanged grid raises no change event.
  if (ebGridSquare->text().compare(ToQString(grid), Qt::CaseInsensitive) != 0) ebGridSquare->setText(ToQString(grid));
}

void TfmTovraClientMain::ebGridSquareChange() {
  TTovraClientApp* core = TovraClientApp;
  if (core == nullptr) return;
  const std::string grid = FromQString(ebGridSquare->text());
  core->SetGPSLogGridSquare(grid);
  if (Advisory != nullptr) Advisory->GridSquare = grid;
  if (!TemplateFileUsesGridSymbol(core->GetMessageTemplateFile()) || !ApplyGridSquareToMessages(grid)) return;
  const QStringList parts = pnNextCross->text().split('-');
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

void TfmTovraClientMain::ShowSpeed() {
  lblGPSSpeed->setText(ToQString("Speed: " + TovraClientApp->GetSpeedText().substr(0, 5) + " MPH"));
}

void TfmTovraClientMain::ShowHeading() {
  lblGPSHeading->setText(ToQString("Heading: " + TovraClientApp->GetHeadingText().substr(0, 9)));
  PaintPanel(lblGPSHeading, {"gray", "white"});
}

void TfmTovraClientMain::ShowUpdateRate() {
  lblUpdateRate->setText(ToQString("Update Rate: " + std::to_string(TovraClientApp->GetUpdateSeconds()) + " secs"));
}

void TfmTovraClientMain::ShowWaypointDistance() {
  TTovraClientApp& core = *TovraClientApp;
  lblMilesToWP->setText(ToQString(core.GetDistanceToWaypointText().substr(0, 6)));
  static const char* const kCalc[][2] = {{"O", "No waypoints have been defined"},
                                         {"R", "Radial distance calculation"},
                                         {"K", "Drive path (KML) distance calculation"}};
  const int status = core.WaypointDistanceStatus;
  if (status < 0 || status > 2) return;
  pnWPCalc->setText(kCalc[status][0]);
  pnWPCalc->setToolTip(kCalc[status][1]);
  pnWPCalc->show();
}

void TfmTovraClientMain::BuildTrackRecord() {
  if (TovraClientApp == nullptr) return;
  TTovraClientApp& core = *TovraClientApp;
  constexpr size_t kLimit = 129;
  std::string record, dateTime;
  if (core.GetGPSDateTime(dateTime))
    AppendWithin(record, dateTime + ",", kLimit);
  else
    AppendWithin(record, FormatDateTime("mm/dd/yy hh:nn:ss", NowLocal()) + ",", kLimit);
  AppendWithin(record, core.GetGPSTimeText().substr(0, 8) + "Z,", kLimit);
  AppendWithin(record, core.GetLatitudeText().substr(0, 10) + ",", kLimit);
  AppendWithin(record, core.GetLongitudeText().substr(0, 11) + ",", kLimit);
  AppendWithin(record, core.GetSpeedText().substr(0, 5) + ",", kLimit);
  AppendWithin(record, core.GetHeadingText().substr(0, 9) + ",", kLimit);
  for (const QLabel* label : {lblMilesToCty, lblClosingSpeed, pnNextCross})
    AppendWithin(record, FromQString(label->text()) + ",", kLimit);
  core.SetGPSLogGridSquare(FromQString(ebGridSquare->text()));
  core.LogGPSTrackRecord(record, false);
}

void TfmTovraClientMain::HideGPS1Click() { pnGPSData->setVisible(!HideGPS1->isChecked()); }

void TfmTovraClientMain::GPSRecordPlayback1Click() {
  if (TovraClientApp == nullptr) return;
  TTovraClientApp& core = *TovraClientApp;
  // Nothing waits for the simulator: it runs on its own until the operator ends it.
  StartProcess(core.GetSimulatorProgram(260));
  GpsSimulatorStarted = true;
  core.SimulatorStarted = true;
  if (core.GetGPSType() == 1) core.ForceRMCStatus(true);
}
