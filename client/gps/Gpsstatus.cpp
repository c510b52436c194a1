// The GPS status side of the main window over the core's GPS: the refresh, the health tick, the menu
// state and the data page's reading.
#include "client/gps/Gpsstatus.h"

#include <QAction>
#include <QGridLayout>
#include <QLabel>
#include <QMenu>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>

#include "client/core/Appunit.h"
#include "client/gps/Countyadvisory.h"
#include "client/gps/Countystatuspanels.h"
#include "client/gps/Gpsdatapage.h"
#include "client/gps/Gpsdisplay.h"
#include "client/gps/Gpslib.h"
#include "client/gps/Gpspaint.h"
#include "client/gps/Gpsrefreshsteps.h"
#include "client/gps/Nextcountypanels.h"
#include "client/keyer/Messageengine.h"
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
// EnableGPSControls switches these on for GPS type 1 only, while kGpsItems also serve the remote
// type 2.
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
  // Without the flag the two waypoint fields keep the defaults of a new reading.
  if (withWaypointDistance) {
    reading.WaypointDistance = core.GetDistanceToWaypointText();
    reading.WaypointStatus = core.WaypointDistanceStatus;
  }
  return reading;
}

// The empty colour removes the style and is also stored as the panel's colour, which is what
// tmInitGpsTimer reads to blink.
void PaintStatusBar(QWidget* bar, bool yellow) { PaintPanel(bar, {yellow ? "yellow" : "", ""}); }

}  // namespace

// Builds the menu items only. GpsData and the labels come from CreateStatusParts, which has to run
// before the refresh, the health tick or a panel reset, as these use GpsData unchecked.
TGpsStatus::TGpsStatus(QObject* owner, const TGpsStatusControls& controls) : QObject(owner), controls_(controls) {
  QMenu* gps = controls_.GpsMenu;
  // The GPS menu's items of the GPS objects, in menu order. The receiver on a serial port is connected
  // and disconnected in the ports dialog, which "Local GPS" opens.
  ConnectDisconnect1 = Named(gps->addAction("Local GPS"), "ConnectDisconnect1");
  connect(ConnectDisconnect1, &QAction::triggered, this, [this] { controls_.LocalGps(); });
  if (QAction* server = controls_.ServerGPS) {
    gps->addAction(server);
    connect(server, &QAction::triggered, this, [this] {
      StartRemoteGPS();
      // The restart file is read after the remote GPS is created. The check is needed because
      // StartRemoteGPS returns quietly when there is no application object.
      if (TovraClientApp != nullptr) TovraClientApp->ReadGPSRestartFile();
    });
  }
  DisconnectfromServerGPS1 = Named(gps->addAction("Disconnect from Server GPS"), "DisconnectfromServerGPS1");
  // StartRemoteGPS and StopRemoteGPS switch this item and the server item in opposite directions,
  // so that just one of the two is offered.
  DisconnectfromServerGPS1->setEnabled(false);
  connect(DisconnectfromServerGPS1, &QAction::triggered, this, [this] { StopRemoteGPS(); });
  UpdatePositionNow1 = Named(gps->addAction("Update Position Now"), "UpdatePositionNow1");
  connect(UpdatePositionNow1, &QAction::triggered, this, [] {
    if (TovraClientApp != nullptr) TovraClientApp->RequestGPSUpdate();
  });
}

void TGpsStatus::CreateStatusParts() {
  GpsData = new TGpsDataPage({.Tab = controls_.GpsPage, .GridSquareChanged = [this] { ebGridSquareChange(); }});
  QLabel* pnGPSStatus = GpsData->pnGPSStatus;
  QWidget* window = controls_.Window;

  QWidget* leftEntry = controls_.LeftEntry;
  pnLeftSearch = NewLabel(leftEntry, "pnLeftSearch", "");
  pnLeftSearch->setToolTip("[CurCty TimeIn] [MilesNext MinsNext NextCty]");
  // A layout that is not a grid gives null here; the label then stays a child of the entry panel
  // without a place in its layout.
  if (auto* entry = qobject_cast<QGridLayout*>(leftEntry->layout())) entry->addWidget(pnLeftSearch, 6, 0, 1, 3);

  HideGPS1 = NewNamed<QAction>(window, "HideGPS1", "Hide GPS");
  HideGPS1->setCheckable(true);
  if (controls_.DisplayMenu != nullptr) controls_.DisplayMenu->addAction(HideGPS1);
  connect(HideGPS1, &QAction::triggered, this, [this] { GpsData->SetHidden(HideGPS1->isChecked()); });
  DisableCountyDetection1 = NewNamed<QAction>(window, "DisableCountyDetection1", "Disable County Detection");
  DisableCountyDetection1->setCheckable(true);
  GPSRecordPlayback1 = NewNamed<QAction>(window, "GPSRecordPlayback1", "GPS Record/Playback");
  connect(GPSRecordPlayback1, &QAction::triggered, this, [this] { GPSRecordPlayback1Click(); });
  if (QMenu* gps = controls_.GpsMenu) {
    gps->addAction(DisableCountyDetection1);
    if (auto* recorders = window->findChild<QMenu*>("Recorders1"))
      recorders->addAction(GPSRecordPlayback1);
    else
      gps->addAction(GPSRecordPlayback1);
  }
  connect(DisableCountyDetection1, &QAction::triggered, this, [this](bool on) {
    // The comma joins both calls under the if, so they run only when detection is switched off.
    // When it is switched on again the panel keeps its look until ShowGPSStatus repaints it from
    // the advisory mode.
    if (on) PaintPanel(GpsData->pnGPSAction, {"red", "black"}), GpsData->pnGPSAction->setText("Advisory Disabled");
    *controls_.CountyDetectionDisabled = on;
  });

  // The status panel's popup; "Send Next County Message" is the command layer's to connect.
  auto* puGpsStatus = NewNamed<QMenu>(window, "puGpsStatus");
  connect(puGpsStatus->addAction("Connection Dialog"), &QAction::triggered, this, [this] { controls_.StartDevices(); });
  QAction* parameters = Named(puGpsStatus->addAction("Set GPS Parameters"), "SetGPSParameters1");
  connect(parameters, &QAction::triggered, this, [this] { controls_.SetGPSParameters(); });
  puGpsStatus->addSeparator();
  Named(puGpsStatus->addAction("Send Next County Message"), "SendNextCountyMessage1");
  QAction* report = Named(puGpsStatus->addAction("Report Position"), "ReportPosition2");
  connect(report, &QAction::triggered, this, [] {
    if (TovraClientApp != nullptr) TovraClientApp->ReportPosition();
  });
  // The filter belongs to the label, so Qt deletes the two together. The items are set at each
  // press, just before the menu opens, so they follow a GPS type that changed since the last time.
  pnGPSStatus->installEventFilter(new TPressFilter(pnGPSStatus, [puGpsStatus, pnGPSStatus] {
    // The receiver's own settings and reports need a local GPS.
    const bool local = TovraClientApp != nullptr && TovraClientApp->GetGPSType() == 1;
    for (const char* name : {"SetGPSParameters1", "SendNextCountyMessage1", "ReportPosition2"})
      EnableItem(puGpsStatus, name, local);
    puGpsStatus->popup(pnGPSStatus->mapToGlobal(QPoint(0, pnGPSStatus->height())));
  }));

  // The timer has to repeat, because each tick of tmInitGpsTimer is one half of a blink; that
  // method stops it.
  controls_.InitGps->setSingleShot(false);
  connect(controls_.InitGps, &QTimer::timeout, this, [this] { tmInitGpsTimer(); });
  connect(controls_.HealthCheck, &QTimer::timeout, this, [this] {
    // EnableGPSControls sets this flag once a GPS is usable and clears it when the local one is
    // not ready, so the tick does nothing before the first connection.
    if (!GpsHealthActive) return;
    ShowGPSHealth();
    // A detection that found no drive-path line is tried again (at most every 2 minutes).
    if (TovraClientApp != nullptr && TovraClientApp->Contest != nullptr && TovraClientApp->NextCountyStatus <= 1) {
      TNextCountyPanels* next = controls_.NextCounty();
      // Set before the restart because ShowGPSStatus tests the same flag and would otherwise start
      // a second one.
      next->CountyRestartPending = true;
      next->RestartCountyDetection();
    }
  });
  ResetGPSDataPanel();
}

// The mode is read from the window title at each call, so a changed title takes effect with the
// next refresh. The match is case-sensitive.
bool TGpsStatus::GridChase() const { return controls_.Window->windowTitle().contains("GRID-CHASE"); }

// ---- the server's GPS

void TGpsStatus::StartRemoteGPS() {
  if (TovraClientApp == nullptr) return;
  controls_.TellServerGps(true);
  controls_.StopGpsListener();
  // The listener and the local receiver are let go before the remote GPS is created, and
  // EnableGPSControls comes last because it acts on the GPS type then in use.
  TovraClientApp->DisconnectLocalGPS();
  if (controls_.ServerGPS != nullptr) controls_.ServerGPS->setEnabled(false);
  DisconnectfromServerGPS1->setEnabled(true);
  TovraClientApp->CreateRemoteGPS(controls_.ResetRemoteGpsEvent());
  EnableGPSControls();
}

// Leaves the panels alone: ShowGPSStatus clears them when it next finds GPS type 0.
void TGpsStatus::StopRemoteGPS() {
  if (TovraClientApp == nullptr) return;
  controls_.TellServerGps(false);
  if (controls_.ServerGPS != nullptr) controls_.ServerGPS->setEnabled(true);
  DisconnectfromServerGPS1->setEnabled(false);
  TovraClientApp->DeleteRemoteGPS();
}

// ---- the refresh

void TGpsStatus::ShowGPSStatus() {
  if (TovraClientApp == nullptr) return;
  TTovraClientApp& core = *TovraClientApp;
  const int type = core.GetGPSType();
  // Type 0 is no GPS, 1 the local receiver and 2 the server's. Only the local one can be present
  // but not ready, so type 2 goes straight on to the refresh.
  if (type == 0 || (type == 1 && !core.IsLocalGPSReady())) {
    ResetGPSDataPanel();
    // Only a GPS that is there can be waited for; without one the status bar says nothing of it.
    if (type == 1)
      controls_.ShowStatus(0, "Initializing GPS -- Please standby");
    else if (controls_.StatusText(0).startsWith("Initializing GPS"))
      controls_.ShowStatus(0, "");
    return;
  }
  QWidget* window = controls_.Window;
  // The count passes 5 once and is then held at 20 (20 becomes 21, then 20 again), so a window
  // minimized later is not brought back at every refresh.
  if (GpsRefreshCount == 5 && window->isMinimized()) window->showNormal();
  ++GpsRefreshCount;
  // Replacing the "Initializing GPS" text is also what ends the blinking in tmInitGpsTimer.
  controls_.ShowStatus(0, "GPS Initialized");
  if (!GpsControlsEnabled) EnableGPSControls();
  if (GpsRefreshCount > 20) GpsRefreshCount = 20;

  TGpsRefreshSteps& steps = *controls_.Steps;
  TCountyStatusPanels& countyStatus = *controls_.CountyStatus();
  TNextCountyPanels& next = *controls_.NextCounty();
  // A waypoint already picked is kept; the path supplies one only when there is none. Each step is
  // tested first because calling an empty std::function throws.
  if (!controls_.NextWaypointPicked() && steps.ShowNextWaypointOnPath) steps.ShowNextWaypointOnPath();
  countyStatus.RefreshYouAreIn();
  if (steps.CheckGPSAdvisory) steps.CheckGPSAdvisory();
  GpsData->Show(ReadGpsReading(core, true), GridChase());
  if (steps.RefreshWaypointTracking && steps.TracksMultipleWaypoints && steps.TracksMultipleWaypoints())
    steps.RefreshWaypointTracking();
  // The panel holds a pair such as "AAA-BBB", current county then next. Without the hyphen there
  // is no next county to measure to.
  if (next.pnNextCross->text().contains('-'))
    next.ShowNextCountyDistance();
  else
    next.ShowNoNextCounty();
  countyStatus.UpdateSearchSummary();
  countyStatus.UpdateCountyResults();

  std::string advisory;
  QLabel* pnGPSAction = GpsData->pnGPSAction;
  // AdvisoryPanelPaint also fills in advisory, so it has to run before the text is set.
  PaintPanel(pnGPSAction, AdvisoryPanelPaint(core.GpsAdvisoryMode, DisableCountyDetection1->isChecked(), advisory));
  pnGPSAction->setText(ToQString(advisory));

  // The previous log gets its turn before a default one is opened, and both come before
  // BuildTrackRecord so that the record finds its log.
  core.ContinuePreviousGPSLog();
  if (core.DefaultGPSLogWanted && !core.DefaultGPSLogOpen) core.OpenDefaultGPSLog();
  // Has to follow the county steps above, because the record takes its distance, closing speed and
  // crossing from their labels.
  BuildTrackRecord();
  if (steps.CheckPeriodicID) steps.CheckPeriodicID();
  if (steps.SendDriverRecords) steps.SendDriverRecords();
  if (BringGpsForward) {
    // Cleared first, so the window and the GPS page come forward once and later refreshes leave
    // the operator's page alone.
    BringGpsForward = false;
    window->show();
    controls_.StatusPages->setCurrentWidget(controls_.GpsPage);
  }
  core.GpsSeen = true;
  countyStatus.ShowCountyBandQSOs();
  // A next county is known but its distance still reads N/A, so detection starts over. The pending
  // flag keeps the following refreshes from restarting it again before it is cleared.
  if (core.NextCountyStatus > 0 && next.lblMilesToCty->text().contains("N/A") && !next.CountyRestartPending) {
    next.CountyRestartPending = true;
    next.RestartCountyDetection();
  }
}

void TGpsStatus::ShowGPSHealth() {
  if (TovraClientApp == nullptr) return;
  TTovraClientApp& core = *TovraClientApp;
  const int type = core.GetGPSType();
  // With GPS type 0 both ready and updating are false, which leads to the OFF branch.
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
  // EnableGPSControls switches this item on with the others; here it is narrowed to a GPS that is
  // sending, so the PC clock is not set from a stale time.
  EnableItem(controls_.Window, "SetCPUTimeFromGPS1", ready && updating);
  // The program does not reconnect by itself: the operator reconnects through the ports dialog.
  if (type == 1 && core.IsLocalGPSModuleLoaded() && ready && !updating) {
    // Yellow stays until a later tick finds the GPS updating or no longer local and ready; the
    // else branch then clears it.
    PaintStatusBar(controls_.StatusBar, true);
    controls_.ShowStatus(0, FormatDateTime("dd-mmm-yyyy hh:nn:ss", NowLocal()) + " GPS not updating. Please reconnect");
  } else {
    PaintStatusBar(controls_.StatusBar, false);
  }
}

// Switches the menu items and panels to match the GPS in use. It may run again and again: the item
// states are simply set anew, while the log reminder and the advisory settings run once per
// connection.
void TGpsStatus::EnableGPSControls() {
  if (TovraClientApp == nullptr) return;
  TTovraClientApp& core = *TovraClientApp;
  const int type = core.GetGPSType();
  QWidget* countyTimes = controls_.CountyTimes();
  QWidget* window = controls_.Window;
  TNextCountyPanels* next = controls_.NextCounty();
  if (type == 0) {
    countyTimes->hide();
    return;
  }
  if (type == 2 || core.IsLocalGPSReady()) {
    // The null tests here and below allow for a call made before the county panels are built.
    if (countyTimes != nullptr) countyTimes->show();
    if (next != nullptr)
      for (QWidget* w : {next->pnCrossAlert, next->pnMilesToNext, next->pnTimeToNext}) w->show();
    if (auto* bandQsos = window->findChild<QWidget*>("lvCtyQsoOnBand")) bandQsos->show();
    if (auto* bandQsosFor = window->findChild<QWidget*>("pnBandQsos")) bandQsosFor->show();
    if (controls_.ServerGPS != nullptr) controls_.ServerGPS->setEnabled(false);
    for (const char* name : kGpsItems) EnableItem(window, name, true);
    for (const char* name : kLocalGpsItems) EnableItem(window, name, type == 1);
    GpsHealthActive = true;
    // The flag falls back to false when the local GPS stops being ready, so this block runs again
    // after a reconnection.
    if (!GpsControlsEnabled) {
      TGpsRefreshSteps& steps = *controls_.Steps;
      // The cast gives both arms one common base pointer, so the log test below works for either
      // source. The pointer may be null, which counts as having no track log.
      const TGPSBase* gps = type == 1 ? static_cast<const TGPSBase*>(core.LocalGPS.get()) : core.RemoteGPS.get();
      const bool noTrack = gps == nullptr || gps->TrackLog == nullptr || gps->TrackLog->GetLogType() == TGPSLog::NONE;
      if (noTrack && !GpsLogReminderAnswered && steps.RemindGPSLog) steps.RemindGPSLog();
      if (steps.ApplyGPSAdvisorySettings) steps.ApplyGPSAdvisorySettings();
      GpsControlsEnabled = true;
    }
    return;
  }
  // Reached only by a local GPS that is not ready. Clearing GpsHealthActive below also silences
  // the health tick.
  for (const char* name : kGpsItems) EnableItem(window, name, false);
  for (const char* name : kLocalGpsItems) EnableItem(window, name, false);
  EnableItem(window, "PerformCountyLineSearch1", false);
  if (next != nullptr) next->pnCrossAlert->hide();
  GpsHealthActive = false;
  GpsControlsEnabled = false;
}

void TGpsStatus::tmInitGpsTimer() {
  const bool role = TovraClientApp != nullptr && TovraClientApp->GpsHasRole();
  QWidget* bar = controls_.StatusBar;
  if (role && controls_.StatusText(0).contains("Initializing GPS")) {
    // The bar's stored colour is the blink state: empty turns yellow, and yellow turns empty at
    // the next tick.
    PaintStatusBar(bar, PanelColour(bar) != "yellow");
    return;
  }
  // Without a GPS role the timer keeps running, so the blinking can still start once there is one.
  // The bar is cleared either way and cannot stay yellow.
  if (role) controls_.InitGps->stop();
  PaintStatusBar(bar, false);
}

void TGpsStatus::BlinkNextCrossingPanel() {
  TNextCountyPanels* next = controls_.NextCounty();
  if (next == nullptr) return;
  QLabel* pnNextCross = next->pnNextCross;
  // The panel's own text and stored colour are the only blink state, so each call works out the
  // next colour from what was painted last.
  PaintPanel(pnNextCross,
             NextCrossingBlink(CrossingAlarmOn, FromQString(pnNextCross->text()), PanelColour(pnNextCross)));
}

// ---- the GPS data page

void TGpsStatus::ResetGPSDataPanel() {
  GpsData->Reset();
  if (TNextCountyPanels* next = controls_.NextCounty()) {  // not yet while the GPS parts are built
    // More than display text: ShowGPSStatus looks for N/A in this label to decide on a new county
    // detection, and BuildTrackRecord copies it into the log.
    next->lblMilesToCty->setText("N/A");
    next->lblMinsToCty->setText("NA/NA");
    next->pnMilesToNext->setText("Miles to Next: N/A");
    next->pnTimeToNext->setText("Time to Next: N/A");
    next->spSpeedIndicator->hide();
    next->lblClosingSpeed->hide();
  }
  // The caption row stays; only the cells below it are emptied.
  ClearGridRows(controls_.YouAreIn);
  pnLeftSearch->clear();
}

void TGpsStatus::ShowPositionAndGrid() {
  // The application object must exist, as it is used here without a test. The waypoint distance is
  // left out because this view does not need it.
  GpsData->ShowPositionAndGrid(ReadGpsReading(*TovraClientApp, false), GridChase());
}

void TGpsStatus::ebGridSquareChange() {
  TTovraClientApp* core = TovraClientApp;
  if (core == nullptr) return;
  const std::string grid = GpsData->GridSquare();
  // The log and the advisory take the new square whether or not the messages use it, so they are
  // served before the early return.
  core->SetGPSLogGridSquare(grid);
  if (TCountyAdvisory* advisory = controls_.Advisory()) advisory->GridSquare = grid;
  // The order counts: ApplyGridSquareToMessages changes the message rows, so it may run only for a
  // template that uses the grid symbol.
  if (!TemplateFileUsesGridSymbol(core->GetMessageTemplateFile()) || !ApplyGridSquareToMessages(grid)) return;
  const QStringList parts = controls_.NextCounty()->pnNextCross->text().split('-');
  // "AAA-BBB" splits into two parts, current and next. Text of another shape skips the county
  // messages, yet the message panels are still shown anew.
  if (parts.size() == 2) {
    std::string next = FromQString(parts[1]);
    controls_.UpdateCountyMessages(FromQString(parts[0]), next);
  }
  controls_.ShowMessagePanels();
}

bool TGpsStatus::ApplyGridSquareToMessages(const std::string& grid) {
  TMessageEngine* messages = controls_.Messages();
  // With no message engine there are no rows to change, and the result only says whether the
  // square is free of '$'.
  if (messages == nullptr) return grid.find('$') == std::string::npos;
  return ApplyGridSquareToRows(messages->Panel, grid, [](const std::string& grid4) {
    // The form of the square handed back here replaces the one that ebGridSquareChange gave the
    // log just before.
    if (TovraClientApp != nullptr) TovraClientApp->SetGPSLogGridSquare(grid4);
  });
}

void TGpsStatus::BuildTrackRecord() {
  if (TovraClientApp == nullptr) return;
  TTovraClientApp& core = *TovraClientApp;
  TNextCountyPanels& next = *controls_.NextCounty();
  std::string record =
      TGpsDataPage::TrackRecordFields(ReadGpsReading(core, false), FormatDateTime("mm/dd/yy hh:nn:ss", NowLocal()));
  // The order is fixed by the track log, which takes these as items 7 to 9 and finds them by
  // position. The comma after the last one adds no item when SplitGpsRecord takes the record
  // apart.
  for (const QLabel* label : {next.lblMilesToCty, next.lblClosingSpeed, next.pnNextCross})
    AppendWithin(record, FromQString(label->text()) + ",", TGpsDataPage::kTrackRecordLimit);
  // Set before the record is logged, so that a line with a grid column can carry the present
  // square.
  core.SetGPSLogGridSquare(GpsData->GridSquare());
  core.LogGPSTrackRecord(record, false);
}

void TGpsStatus::GPSRecordPlayback1Click() {
  if (TovraClientApp == nullptr) return;
  TTovraClientApp& core = *TovraClientApp;
  // Nothing waits for the simulator: it runs on its own until the operator ends it.
  StartProcess(core.GetSimulatorProgram(260));
  GpsSimulatorStarted = true;
  core.SimulatorStarted = true;
  // Applies to the local receiver alone; a remote GPS is left as it is.
  if (core.GetGPSType() == 1) core.ForceRMCStatus(true);
}
