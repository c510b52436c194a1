// The GPS menu's extras and the local work of the contest's tools menu (see Gpstools.h).
#include "client/gps/Gpstools.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QTimer>
#include <QTreeWidget>

#include <cstdlib>

#include "client/commands/Commandactions.h"
#include "client/core/Appunit.h"
#include "client/core/Standingforms.h"
#include "client/gps/Convertgpx.h"
#include "client/gps/Definewaypoints.h"
#include "client/gps/Drivepath.h"
#include "client/gps/Gpsdatapage.h"
#include "client/gps/Gpslog.h"
#include "client/gps/Reportposition.h"
#include "client/gps/Setgps.h"
#include "client/gps/Waypointtracking.h"
#include "client/gps/Whereami.h"
#include "client/keyer/Optionalrequest.h"
#include "platform/core/DateTime.h"
#include "platform/core/Paths.h"
#include "platform/core/TextUtil.h"
#include "platform/sys/Shell.h"
#include "platform/sys/SystemClock.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Messages.h"
#include "platform/ui/QtText.h"

namespace {

// The help documents of the GPS and mobile operation, all in the Documents folder beside the program.
struct THelpDocument {
  const char* Menu;  // "Help" or the grid chase submenu
  const char* Name;
  const char* Caption;
  const char* File;
};
const THelpDocument kHelpDocuments[] = {
    {"GettingStarted1", "ExploringTovra1", "Exploring Tovra", "ExploringTovra.pdf"},
    {"GridChase1", "Overview1", "Overview", "GridChase-Overview.pdf"},
    {"GridChase1", "StateQSOPartyOperation1", "In a State QSO Party Operation", "GridChase-UseInStateQP.pdf"},
    {"GridChase1", "AsPartofaCrossCountryMobileTrip1", "In a Cross Country Mobile Trip", "GridChase-UseInCrossCty.pdf"},
    {"GridChase1", "TripPlanningNotes1", "Trip Planning Notes", "Tovra-GridChasePlanningNotes.pdf"},
    {"GridChase1", "DevelopingPathKMLFiles1", "Developing Path KML Files", "DevelopPathKml.pdf"},
    {"GridChase1", "TripExamples1", "Using Path KML Files -  Examples", "UsingTheExampleGridChaseTrips.pdf"},
    {"Help1", "PostingaGoogleMap1", "Posting a Google Map", "PostingRoutesOnGoogle.pdf"},
    {"Help1", "UseGoogleMaptoCreateCrossingFile1", "Use Google Map to Create Crossing File", nullptr},
    {"Help1", "UseGoogleMaptoDefineRoute1", "Use Google Map to Define Mobile Route", "DevelopPathKml.pdf"},
    {"Help1", "UsingCountyOverlays1", "Using County Overlays", "UsingCountyOutlineFiles.pdf"},
};

// The commands that plan or build a route from where the station is: the fifth buffer brings the
// station's county to them while the advisory follows the GPS.
bool TakesStationCounty(const std::string& caption) {
  for (const char* c : {"Build Plan From Crossings", "Plan Route", "Plan Route as a Simple Sequence",
                        "Plan Route From a Crossing File", "Build Plan Using Google Map Data",
                        "Build Plan Using a Google Map", "Build Grid Crossings Using a Google Map",
                        "Import Crossing Data from a Text File", "Import Crossing Data from a GPX File"})
    if (SameText(caption, c)) return true;
  return false;
}

// Runs a key command of the command layer by its token; nothing while the token has no action yet.
void RunCommandToken(int slot) {
  for (const TCommandBinding& binding : CommandLayerBindings())
    if (binding.Slot == slot && binding.Action != nullptr) return binding.Action();
}

}  // namespace

TGpsTools::TGpsTools(QObject* owner, const TGpsToolsControls& controls) : QObject(owner), controls_(controls) {
  QWidget* window = controls.Window;
  QMenu* gps = controls.GpsMenu;
  // An item another part already built keeps its place; the others are put at the end of the GPS menu.
  auto item = [this, window, gps](const char* name, const char* caption, std::function<void()> handler) {
    QAction* action = window->findChild<QAction*>(name);
    if (action == nullptr) {
      action = NewNamed<QAction>(window, name, caption);
      if (gps != nullptr) gps->addAction(action);
    }
    connect(action, &QAction::triggered, this, std::move(handler));
    return action;
  };
  gps->addSeparator();
  // The keyer's "Set Parameters" holds the name SetParameters1; the GPS menu's has its own.
  item("SetParameters3", "Set Parameters", [this] { SetGPSParameters(); });
  item("SetupGPSLog1", "Setup GPS Log", [this] { SetGPSParameters(); });
  item("SetupGPSPassThrough1", "Setup GPS Pass Through", [this] { SetGPSParameters(); });
  item("SetCPUTimeFromGPS1", "Set CPU Time From GPS", [this] { SetCPUTime1Click(); });
  item("WhereAmI1", "Where Am I?", [this] { WhereAmI1Click(); });
  item("TrackMultipleWaypoints1", "Track Multiple Waypoints", [this] { TrackMultipleWaypoints1Click(); })
      ->setCheckable(true);
  item("GetNextWaypoint1", "Get Next Waypoint", [this] { GetNextWaypointOnDrivePath1Click(); });
  item("ReportPosition1", "Report Position", [this] { ReportPosition1Click(); });
  item("ReportLatitude1", "Report Latitude", [] {
    if (TovraClientApp != nullptr) TovraClientApp->ReportLatitude();
  });
  item("ReportLongitude1", "Report Longitude", [] {
    if (TovraClientApp != nullptr) TovraClientApp->ReportLongitude();
  });
  item("ReportNextCounty1", "Report  Next County", [] { RunCommandToken(CommandSlot("<SEND_NEXTCTYMSG>")); });
  if (auto* popupReport = window->findChild<QAction*>("SendNextCountyMessage1"))
    connect(popupReport, &QAction::triggered, this, [] { RunCommandToken(CommandSlot("<SEND_NEXTCTYMSG>")); });

  // The help documents.
  QMenu* help = controls.Help;
  QMenu* gridChase = nullptr;
  for (const THelpDocument& document : kHelpDocuments) {
    QMenu* menu = nullptr;
    if (std::string(document.Menu) == "GridChase1") {
      if (gridChase == nullptr && help != nullptr)
        gridChase = Named(help->addMenu("Using Tovra in ARRL Grid Chase"), "GridChase1");
      menu = gridChase;
    } else if (std::string(document.Menu) == "GettingStarted1") {
      menu = controls.GettingStarted != nullptr ? controls.GettingStarted : help;
    } else {
      menu = help;
    }
    if (menu == nullptr) continue;
    QAction* action = Named(menu->addAction(document.Caption), document.Name);
    connect(action, &QAction::triggered, this, [file = document.File] {
      if (TovraClientApp == nullptr) return;
      const TFileTable& files = TovraClientApp->Files();
      const std::string path = file != nullptr ? PathJoin(files.DocumentsDir, file) : files.GmapCrossingsDoc;
      OpenDocument(path);
    });
  }
  if (help != nullptr) {
    QAction* zoom = Named(help->addAction("Zoom Map"), "MapZoom1");
    connect(zoom, &QAction::triggered, this, [this] {
      QWidget* page = controls_.MapsPage;
      QLabel* map = controls_.Map;
      if (page != nullptr && page->isVisible() && map != nullptr && !map->property("pictureFile").isNull())
        controls_.ViewPictureFile(FromQString(map->property("pictureFile").toString()), "Maps");
    });
  }
  connect(controls.WaypointBox, &QComboBox::activated, this, [this] { cbWayPointChange(); });
  connect(controls.DisableCountyDetection, &QAction::toggled, this, [](bool on) {
    if (fmWhereAm != nullptr) fmWhereAm->DetectionOff = on;
  });
}

QAction* TGpsTools::TrackingItem() const { return controls_.Window->findChild<QAction*>("TrackMultipleWaypoints1"); }

// ---- the contest's own tools menu

namespace {
// Minimises a window for the life of the object and then puts back the state it had. A window system
// that carries out the minimising later than asked (an X window manager iconifies asynchronously)
// would leave the window minimised when the work was quick: the state is put back once more when the
// loop next runs.
class TMinimizedWhileRunning {
 public:
  TMinimizedWhileRunning(QWidget* window, bool minimize)
      : window_(window), before_(window->windowState()), minimize_(minimize) {
    if (minimize_) window_->setWindowState(before_ | Qt::WindowMinimized);
  }
  ~TMinimizedWhileRunning() {
    if (!minimize_) return;
    window_->setWindowState(before_);
    if (before_ & Qt::WindowMinimized) return;
    QTimer::singleShot(0, window_, [window = window_, before = before_] {
      if (window->isMinimized()) window->setWindowState(before);
    });
  }
  TMinimizedWhileRunning(const TMinimizedWhileRunning&) = delete;
  TMinimizedWhileRunning& operator=(const TMinimizedWhileRunning&) = delete;

 private:
  QWidget* window_;
  Qt::WindowStates before_;
  bool minimize_;
};
}  // namespace

bool TGpsTools::RunToolsMenuItem(const std::string& caption) {
  if (TovraClientApp == nullptr) return false;
  TTovraClientApp& core = *TovraClientApp;
  const std::string head = caption.substr(0, 49);
  std::string fifth;
  if (SameText(head, "Start Route")) {
    if (controls_.LoadMessagesAndCommands) controls_.LoadMessagesAndCommands(core.GetMessageTemplateFile());
  } else if (TakesStationCounty(head)) {
    if (core.GpsAdvisoryMode == 2) fifth = controls_.CurrentCounty();
    // The map build reads the state ranges from the module's side.
    if (SameText(head, "Build Plan Using Google Map Data") || SameText(head, "Build Plan Using a Google Map"))
      core.SendStateRangesFile();
  }
  TTovraClientApp::TContestMenuBuffers buffers{};
  buffers[4].Set(fifth);
  int code = 0;
  {
    // The window comes back to its earlier state however the item ends, also when it returns at once.
    TMinimizedWhileRunning minimized(controls_.Window, controls_.MinimizesWindow(caption));
    core.ProcessContestMenuItem(caption, buffers, code);
  }
  switch (code) {
    case 1:
      controls_.RouteEstablished();
      if (controls_.UpdateCountyMessages) controls_.UpdateCountyMessages(buffers[2].Text(), buffers[4].Text());
      break;
    default:
      controls_.MenuResult(code);
      break;
  }
  LastToolsMenuCode = code;
  return true;
}

// ---- Where Am I and position reports

void TGpsTools::WhereAmI1Click() {
  if (fmWhereAm == nullptr || TovraClientApp == nullptr) return;
  fmWhereAm->DetectionOff = controls_.DisableCountyDetection->isChecked();
  fmWhereAm->Fill(*TovraClientApp, true);
  controls_.CenterForm(fmWhereAm);
  fmWhereAm->ShowModal();
}

void TGpsTools::ReportPosition1Click() {
  if (TovraClientApp == nullptr) return;
  TTovraClientApp& core = *TovraClientApp;
  const std::string latitude = core.GetLatitudeForCW().substr(0, 9);
  const std::string longitude = latitude.empty() ? std::string() : core.GetLongitudeForCW().substr(0, 10);
  if (latitude.empty() || longitude.empty()) return ShowMessage("GPS is OFF - no position to report");
  TfmReportPosition dialog(controls_.Window);
  dialog.SetPosition(latitude, longitude);
  core.SendKeyerText("AS AS AS", false);  // the calling station waits
  controls_.CenterForm(&dialog);
  const int keyer = core.GetActiveKeyer();
  const int speed = core.GetKeyerSpeed(keyer);
  dialog.cbSpeed->setCurrentIndex(0);
  dialog.SetSpeed = [&core, keyer](int wpm) { core.SetKeyerSpeed(keyer, wpm); };
  dialog.SendText = [&core](const std::string& text) { core.SendKeyerText(text, false); };
  dialog.ShowModal();
  core.SetKeyerSpeed(keyer, speed);
}

// ---- the PC clock

void TGpsTools::SetCPUTime1Click() {
  if (TovraClientApp == nullptr || TovraClientApp->GetGPSType() == 0) return;
  if (controls_.GpsData->lblSatTime->text() == "GPS Time: __:__:__Z") return ShowMessage("Satellites not yet acquired--try again later");
  if (MessageDlg("You may need to Disconnect and Reconnect the GPS following this operation. Continue?",
                 "Using GPS to set CPU time", mbOK | mbCancel, mrOk, mtInformation) != mrOk)
    return;
  std::string text;
  if (!TovraClientApp->GetGPSDateTime(text)) return ShowMessage("Time not yet available from GPS--try again later");
  text = text.substr(0, 19);
  int month = 0, day = 0, year = 0, hour = 0, minute = 0, second = 0;
  TDateTime date = 0, time = 0;
  if (std::sscanf(text.c_str(), "%d/%d/%d %d:%d:%d", &month, &day, &year, &hour, &minute, &second) != 6 ||
      !TryEncodeDate(year, month, day, date) || !TryEncodeTime(hour, minute, second, 0, time))
    return;
  // The platform answers whether the clock was set: a refusal is reported, never taken for success.
  if (SetSystemClockUtc(CombineDateTime(date, time)))
    controls_.ShowStatus(2, "PC clock set from GPS to " + text + " UTC");
  else
    ShowMessage("The PC clock could not be set (the right to set the system clock is missing)");
}

// ---- the configuration wizard's requests

bool TGpsTools::AskCountyValidation() {
  if (TovraClientApp == nullptr) return false;
  // The party is known by its definition's short name (DE-QSO-PARTY); the contest list's name is free text.
  const std::string shortName = TovraClientApp->ContestShortName;
  const std::string name = UpperCase(shortName.empty() ? TovraClientApp->GetContestName() : shortName);
  if ((name.find("-QSO-PARTY") == std::string::npos && name.find("-SALMON-RUN") == std::string::npos) ||
      !TovraClientApp->User.Inside)
    return false;
  return ShowOptionalAdvisory("Validation Request", "Please validate the county info in the highlighted messages.",
                              true, true, [this](QWidget* form) { controls_.CenterForm(form); });
}

bool TGpsTools::RemindGPSLog() {
  if (TovraClientApp == nullptr || gpsReminderShowing_) return true;
  const int type = TovraClientApp->GetGPSType();
  if (type != 2) return true;
  gpsReminderShowing_ = true;
  const bool hide = ShowOptionalAdvisory("GPS Reminder",
                                         "If you wish to create a GPS Log please do so using the GPS main menu item.",
                                         true, true, [this](QWidget* form) { controls_.CenterForm(form); });
  gpsReminderShowing_ = false;
  return hide;
}

// ---- GPS parameters

void TGpsTools::SetGPSParameters() {
  if (TovraClientApp == nullptr) return;
  TTovraClientApp& core = *TovraClientApp;
  // The dialog opens at once: it reads the present values and needs no fresh fix.
  TfmSetGPS dialog(controls_.Window);
  dialog.DefaultLogName = core.GetDefaultGPSLogName();
  dialog.MapsDir = core.GetMapsDir();
  TfmSetGPS::SelectNumber(dialog.cbSecsBetween, static_cast<int>(core.GetUpdateSeconds()));
  TfmSetGPS::SelectNumber(dialog.cbAlertRange, core.GetAlertRange());
  TfmSetGPS::SelectNumber(dialog.cbSecsAlertRange, core.GetAlertUpdateSeconds());
  TfmSetGPS::SelectNumber(dialog.cbCloseSpeedMin, core.GetSpeedLimit());
  TStringList ports;
  core.ListSerialPorts(ports);
  ports.Sort();
  for (const std::string& port : ports) {
    // Only a port that carries no device in the ports dialog is offered.
    const bool free = fmPorts == nullptr || fmPorts->CurrentLines.IndexOf(port + ",,,,PRND") >= 0 ||
                      [&] {
                        for (const std::string& line : fmPorts->CurrentLines)
                          if (SameText(line.substr(0, line.find(',')), port)) return false;
                        return true;
                      }();
    if (free) dialog.cbPassThru->addItem(ToQString(port));
  }
  std::string passPort;
  dialog.ckbEnablePassThru->setChecked(core.GetGPSPassThrough(passPort));
  dialog.cbPassThru->setCurrentIndex(dialog.cbPassThru->findText(ToQString(passPort)));
  int rate = 60, miles = 1;
  std::string file;
  if (const TGPSLog* log = core.GetGPSLog()) {
    rate = log->GetPeriodSecs();
    miles = log->GetMiles();
    file = log->GetFileName();
    switch (log->GetLogType()) {
      case TGPSLog::EACHQSEPFILE: dialog.rbGPSEachQsoSepLog->setChecked(true); break;
      case TGPSLog::EACHQMILES: dialog.rbGPSEachQsoMiles->setChecked(true); break;
      case TGPSLog::PERIODIC: dialog.rbGPSBySecs->setChecked(true); break;
      default: dialog.rbNoGPSLog->setChecked(true); break;
    }
    for (int c = 0; c < TGPSLog::ColumnCount; ++c)
      dialog.ckbColumns[static_cast<size_t>(c)]->setChecked(log->GetColumn(static_cast<TGPSLog::TColumn>(c)));
  }
  TfmSetGPS::SelectNumber(dialog.cbGPSLogRate, rate);
  TfmSetGPS::SelectNumber(dialog.cbGPSLogMiles, miles);
  dialog.ebGPSLog->setText(ToQString(file));
  controls_.CenterForm(&dialog);
  dialog.ShowModal();
  if (!dialog.Applied()) return;

  // A list left without a selection keeps the present value.
  const int seconds = TfmSetGPS::NumberOr(dialog.cbSecsBetween, static_cast<int>(core.GetUpdateSeconds()));
  core.SetUpdateSeconds(seconds);
  core.SetAlertRange(TfmSetGPS::NumberOr(dialog.cbAlertRange, core.GetAlertRange()));
  core.SetAlertUpdateSeconds(TfmSetGPS::NumberOr(dialog.cbSecsAlertRange, core.GetAlertUpdateSeconds()));
  core.SetSpeedLimit(TfmSetGPS::NumberOr(dialog.cbCloseSpeedMin, core.GetSpeedLimit()));
  controls_.MinutesToCounty->setToolTip("To next updates when closing MPH > " + dialog.cbCloseSpeedMin->currentText());
  if (seconds * 1000 >= controls_.HealthCheck->interval()) {
    const bool checking = *controls_.HealthActive;
    *controls_.HealthActive = false;
    controls_.HealthCheck->setInterval(seconds * 2000);
    *controls_.HealthActive = checking;
  }
  controls_.GpsData->lblUpdateRate->setText(ToQString("Updates: " + std::to_string(seconds) + " secs"));
  controls_.GpsData->lblAlertRange->setText("Alert Range: " + dialog.cbAlertRange->currentText() + " miles");
  core.SetGPSPassThrough(dialog.ckbEnablePassThru->isChecked(), FromQString(dialog.cbPassThru->currentText()));
  uint8_t type = TGPSLog::NONE;
  if (dialog.rbGPSEachQsoSepLog->isChecked()) type = TGPSLog::EACHQSEPFILE;
  if (dialog.rbGPSEachQsoMiles->isChecked()) type = TGPSLog::EACHQMILES;
  if (dialog.rbGPSBySecs->isChecked() || dialog.rbGPSEachCountyChange->isChecked()) type = TGPSLog::PERIODIC;
  if (!core.OpenGPSLog(type, TfmSetGPS::NumberOr(dialog.cbGPSLogRate, rate),
                       TfmSetGPS::NumberOr(dialog.cbGPSLogMiles, miles), FromQString(dialog.ebGPSLog->text())))
    return ShowMessage("Could not open the GPS log");
  TGPSLog* log = core.GetGPSLog();
  if (log == nullptr) return ShowMessage("aLog is NULL");
  log->SetLogType(type);
  for (int c = 0; c < TGPSLog::ColumnCount; ++c)
    log->SetColumn(static_cast<TGPSLog::TColumn>(c), dialog.ckbColumns[static_cast<size_t>(c)]->isChecked());
  log->SetGridColumn(true);
  if (!log->CanOpenLogFile()) {
    const std::string header = type == TGPSLog::QSLREADY
                                   ? "Name,Address1,Address2,Latitude,Longitude"
                                   : "CPU Date/Time,SatTime,Latitude,Longitude,Speed,Heading,Distance,Closing Speed,"
                                     "Next County Line, QSO Id,Rcvd Call";
    log->LogRecord(header.substr(0, 119), "", true);
  }
  core.SetRawGPSRecording(false, "");
  controls_.StoreWindowFieldsInCore();
  core.WriteRestartFile();
  core.WriteGPSRestartFile();
}

// ---- waypoints: their definition, the GPX conversion, the tracking window, the waypoint box and the next
// waypoint on the path

void TGpsTools::DefineWaypoints() {
  TfmDefineWaypoints dialog(controls_.Window);
  if (TovraClientApp != nullptr) dialog.WaypointFileName = TovraClientApp->GetTempWaypointFileName();
  controls_.CenterForm(&dialog);
  dialog.ShowModal();
  // Without Apply nothing else changes: the dialog's close has already written the waypoint file.
  if (dialog.Applied() && controls_.ApplyWaypoints) controls_.ApplyWaypoints(dialog.ApplyLines());
}

void TGpsTools::ConvertGPXToKML() {
  TfmConvertGPX dialog(controls_.Window);
  controls_.CenterForm(&dialog);
  dialog.ShowModal();
  if (!dialog.ConvertFlag()) return;
  if (dialog.Points().empty()) {
    ShowMessage("No points defined in GPX -- nothing to export");
    return;
  }
  const std::string kmlFile = FromQString(dialog.ebKML->text());
  if (!WriteDrivePathKml(kmlFile, dialog.Points())) {
    ShowMessage(FileNotWrittenMessage(kmlFile));
    return;
  }
  controls_.ShowStatus(2, "KML file saved as " + kmlFile);
}

void TGpsTools::TrackMultipleWaypoints1Click() {
  auto* item = TrackingItem();
  if (fmWaypointTracking != nullptr && !item->isChecked()) {
    fmWaypointTracking->Closed = nullptr;
    fmWaypointTracking->SaveSettings();
    delete fmWaypointTracking;
    fmWaypointTracking = nullptr;
    item->setChecked(false);
    if (TovraClientApp != nullptr) TovraClientApp->TrackMultipleWaypoints = false;
    return;
  }
  OpenWaypointTracking(true);
  if (TovraClientApp != nullptr) TovraClientApp->TrackMultipleWaypoints = true;
}

void TGpsTools::OpenWaypointTracking(bool askAfterShowing) {
  auto* item = TrackingItem();
  const auto offerWaypoints = [this] {
    if (TovraClientApp != nullptr && !TovraClientApp->HasWaypoints() &&
        AskYesNo("No way points have been loaded. Load them now?", "Need to load way points."))
      DefineWaypoints();
  };
  if (!askAfterShowing) offerWaypoints();
  if (fmWaypointTracking == nullptr) {
    fmWaypointTracking = new TfmWaypointTracking(controls_.Window);
    fmWaypointTracking->Picked = [this](const std::string& pick) { PendingWaypointPick = pick; };
  }
  fmWaypointTracking->Closed = [item] {
    if (item != nullptr) item->setChecked(false);
  };
  fmWaypointTracking->SettingsPath = PathJoin(ProgramFolder(), "zzWPTrack.rst");
  fmWaypointTracking->LoadSettings();
  fmWaypointTracking->show();
  if (askAfterShowing) offerWaypoints();
  if (item != nullptr) item->setChecked(true);
}

void TGpsTools::RefreshWaypointTracking() {
  if (TovraClientApp == nullptr) return;
  TTovraClientApp& core = *TovraClientApp;
  if (!PendingWaypointPick.empty()) {
    const size_t comma = PendingWaypointPick.find(',');
    if (comma != std::string::npos && comma > 0 && comma + 1 < PendingWaypointPick.size()) {
      const QString name = ToQString(PendingWaypointPick.substr(0, comma));
      if (controls_.WaypointBox->findText(name) < 0) controls_.WaypointBox->addItem(name);
      controls_.WaypointBox->setCurrentIndex(controls_.WaypointBox->findText(name));
      core.SelectWaypoint(FromQString(name));
      controls_.WaypointBox->setToolTip(name);
      controls_.GpsData->lblMilesToWP->setText(ToQString(PendingWaypointPick.substr(comma + 1)));
      PendingWaypointPick.clear();
    }
  }
  auto* item = TrackingItem();
  if (fmWaypointTracking == nullptr || !fmWaypointTracking->isVisible()) {
    if (item != nullptr) item->setChecked(false);
    return;
  }
  if (fmWaypointTracking->HasSelection()) return;  // the operator is choosing
  core.SetWaypointTrackingOnPath(fmWaypointTracking->ClosestCount(), fmWaypointTracking->MaxDistance());
  core.UpdateWaypointDistances(core.GetLatitudeDecimal(), core.GetLongitudeDecimal());
  TStringList entries;
  if (fmWaypointTracking->WantsClosest())
    core.ListNearestWaypoints(entries, fmWaypointTracking->ClosestCount());
  else
    core.ListWaypointsWithinRange(entries, fmWaypointTracking->MaxDistance());
  fmWaypointTracking->ShowEntries(entries);
}

void TGpsTools::ApplyDefinedWaypoints(const TStringList& lines) {
  if (TovraClientApp == nullptr) return;
  TTovraClientApp& core = *TovraClientApp;
  QString remembered = controls_.WaypointBox->currentText();
  if (remembered.isEmpty() && controls_.WaypointBox->count() > 0) remembered = controls_.WaypointBox->itemText(0);
  controls_.WaypointBox->clear();
  // Every copy of the set is rebuilt: the core's list and file, the GPS objects and the module's path.
  core.ClearWaypoints();
  core.ClearPathWaypoints();
  if (lines.Count() > 0) core.SaveWaypointFile(lines);
  for (const std::string& line : lines) core.AddWaypoint(line);
  core.TempWaypoints.LoadFromFile(core.GetTempWaypointFileName());
  TStringList names;
  core.ListWaypointNames(names);
  for (const std::string& name : names) controls_.WaypointBox->addItem(ToQString(name));
  core.WriteGPSRestartFile();
  controls_.WaypointBox->setToolTip(QString());
  if (controls_.WaypointBox->count() > 0) {
    controls_.WaypointBox->setCurrentIndex(remembered.isEmpty() ? -1 : controls_.WaypointBox->findText(remembered));
    core.SelectWaypoint(FromQString(controls_.WaypointBox->currentText()));
    if (controls_.WaypointBox->currentIndex() < 0 || core.GetCurrentWaypointIndex() < 0) controls_.WaypointBox->setCurrentIndex(0);
    controls_.WaypointBox->setToolTip(controls_.WaypointBox->currentText());
    core.SelectWaypoint(FromQString(controls_.WaypointBox->currentText()));
  }
  core.SetWaypointLoadRequest(core.GetTempWaypointFileName());
}

void TGpsTools::cbWayPointChange() {
  if (TovraClientApp == nullptr) return;
  TovraClientApp->SelectWaypoint(FromQString(controls_.WaypointBox->currentText()));
  controls_.WaypointBox->setToolTip(QString());
  if (controls_.WaypointBox->currentIndex() >= 0) {
    controls_.WaypointBox->setToolTip(controls_.WaypointBox->currentText());
    controls_.GpsData->lblMilesToWP->clear();
  }
}

void TGpsTools::ShowNextWaypointOnPath() {
  if (controls_.WaypointBox->count() == 0 || TovraClientApp == nullptr) {
    NextWaypointPicked = false;
    return;
  }
  TStringList nearest;
  TovraClientApp->ListNearestWaypoints(nearest, 1);
  NextWaypointPicked = false;
  if (nearest.Count() == 0) return;
  const std::string& line = nearest[0];
  const size_t equals = line.find('=');
  if (equals == std::string::npos || equals == 0) return;
  const std::string miles = line.substr(equals + 1, line.find(',', equals) - equals - 1);
  if (miles.empty() || std::atof(miles.c_str()) <= 0) return;
  controls_.WaypointBox->setCurrentIndex(controls_.WaypointBox->findText(ToQString(line.substr(0, equals))));
  NextWaypointPicked = controls_.WaypointBox->currentIndex() >= 0;
  TovraClientApp->SelectWaypoint(FromQString(controls_.WaypointBox->currentText()));
  controls_.GpsData->lblMilesToWP->setText(ToQString(miles));
}

void TGpsTools::GetNextWaypointOnDrivePath1Click() { ShowNextWaypointOnPath(); }
