// TfmTovraClientMain, the GPS side's members: the GPS menu, the server GPS, the listener's reading of the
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
#include <QTreeWidget>
#include <QVBoxLayout>

#include "client/core/Appunit.h"
#include "client/contesthost/Contestlib.h"
#include "client/gps/Countytimer.h"
#include "client/gps/Gpslib.h"
#include "client/core/Standingforms.h"
#include "client/core/Tovraclientmain.h"
#include "client/gps/Countystatuspanels.h"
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
  if (!core.GetGPSDateTime(text)) text = FormatDateTime(pcForm, NowLocal());
  return text;
}

std::string GpsPositionItems(const TTovraClientApp& core) {
  return core.GetGPSTimeText() + "Z," + HemisphereText(core.GetLatitudeDecimal(), 'N', 'S') + "," +
         HemisphereText(core.GetLongitudeDecimal(), 'E', 'W') + ",";
}
}  // namespace

// The point of a logged QSO: the station position captured for it (the current fix when none was).
static std::string GpsPointRecord(const TTovraClientApp& core) {
  if (!core.StationPositionCaptured) return GpsRecordTime(core, "mm/dd/yyyy hh:nn:ss") + "," + GpsPositionItems(core);
  return GpsRecordTime(core, "mm/dd/yyyy hh:nn:ss") + "," + core.GetGPSTimeText() + "Z," +
         HemisphereText(core.StationLatitude, 'N', 'S') + "," + HemisphereText(core.StationLongitude, 'E', 'W') + ",";
}

void TfmTovraClientMain::ConnectWaypointCommands() {
  auto* gps = findChild<QMenu*>("GPS1");
  if (gps == nullptr) {
    gps = NewNamed<QMenu>(MainMenu1, "GPS1", "GPS");
    // The menu's own item answers to the same name, so that whoever enables "GPS1" finds one or the other.
    gps->menuAction()->setObjectName("GPS1");
    MainMenu1->insertMenu(MenuOptions != nullptr ? MenuOptions->menuAction() : nullptr, gps);
  }
  DefineStops1 = Named(gps->addAction("Define Waypoints"), "DefineStops1");
  connect(DefineStops1, &QAction::triggered, this, [this] { DefineStops1Click(); });
  if (TovraClientApp != nullptr) TovraClientApp->ConvertGpxToKml = [this] { GpsTools->ConvertGPXToKML(); };
  ConnectGpsObjects();
  ConnectDriverDisplay();
  ConnectGpsTools();
}

void TfmTovraClientMain::DefineStops1Click() { GpsTools->DefineWaypoints(); }

void TfmTovraClientMain::ConnectGpsObjects() {
  auto* gps = findChild<QMenu*>("GPS1");
  // The GPS menu's items of the GPS objects, in menu order; each is wired here. The receiver on a serial
  // port is connected and disconnected in the ports dialog, which "Local GPS" opens.
  ConnectDisconnect1 = Named(gps->addAction("Local GPS"), "ConnectDisconnect1");
  connect(ConnectDisconnect1, &QAction::triggered, this, [this] {
    if (WizardActions.StartDevices)
      WizardActions.StartDevices();
    else
      ShowPortsDialog();
  });
  if (ServerGPS1 != nullptr) {
    gps->addAction(ServerGPS1);
    connect(ServerGPS1, &QAction::triggered, this, [this] {
      StartRemoteGPS();
      if (TovraClientApp != nullptr) TovraClientApp->ReadGPSRestartFile();
    });
  }
  DisconnectfromServerGPS1 = Named(gps->addAction("Disconnect from Server GPS"), "DisconnectfromServerGPS1");
  DisconnectfromServerGPS1->setEnabled(false);
  connect(DisconnectfromServerGPS1, &QAction::triggered, this, [this] { StopRemoteGPS(); });
  UpdatePositionNow1 = Named(gps->addAction("Update Position Now"), "UpdatePositionNow1");
  connect(UpdatePositionNow1, &QAction::triggered, this, [] {
    if (TovraClientApp != nullptr) TovraClientApp->RequestGPSUpdate();
  });

  gps->addSeparator();
  ClearCountyTimers1 = Named(gps->addAction("Clear County Timers"), "ClearCountyTimers1");
  connect(ClearCountyTimers1, &QAction::triggered, this, [this] { ClearCountyTimers1Click(); });
  lvCtyTimes = NewNamed<QTreeWidget>(tsGPS, "lvCtyTimes");
  lvCtyTimes->setHeaderLabels({"County", "HH:MM:SS"});
  lvCtyTimes->setRootIsDecorated(false);
  lvCtyTimes->setToolTip("Times in Counties");
  if (tsGPS->layout() == nullptr) new QVBoxLayout(tsGPS);
  tsGPS->layout()->addWidget(lvCtyTimes);

  CreateGpsStatusParts();
  CreateNextCountyParts();
  CreateCountyStatusParts();
  TWindowThreadWork& work = ThreadWork();
  work.GpsRead = [] {
    if (TovraClientApp != nullptr) TovraClientApp->RefreshLocalFix();
  };
  // The hand-overs reach whichever window exists when they run.
  work.GpsDisplay = [] {
    if (fmTovraClientMain != nullptr && TovraClientApp != nullptr) fmTovraClientMain->ShowGPSStatus();
  };
  work.CrossingAlarm = [] {
    if (fmTovraClientMain != nullptr) fmTovraClientMain->BlinkNextCrossingPanel();
  };
  WizardActions.SelectGpsType = [] {
    if (fmSelectGPS == nullptr) return 0;
    fmSelectGPS->SetItemIndex(0);
    fmSelectGPS->ShowModal();
    return fmSelectGPS->ItemIndex();
  };
  WizardActions.EnableGpsMenuItems = [this] {
    if (ServerGPS1 != nullptr) ServerGPS1->setEnabled(TovraClientApp == nullptr || TovraClientApp->GetGPSType() == 0);
    EnableItem(this, "ConnectDisconnect1", true);
  };
  WizardActions.PlanRouteAsSequence = [this] { NextCountyPanels->PlanRouteAsSequence(); };
  WizardActions.DefineRouteFromCrossingFile = [this] { NextCountyPanels->DefineRouteFromCrossingFile(); };
  ContestWork.InitCounty = [this] { NextCountyPanels->InitCounty(); };
  if (TovraClientApp == nullptr) return;
  TTovraClientApp& core = *TovraClientApp;
  core.StartGpsListener = [this](bool remote) { StartGpsListener(remote); };
  // A restart file read back: the advisory panel shows the mode it set and the advisory starts afresh.
  core.GpsRestartApplied = [this] { ApplyGpsRestartToAdvisory(); };
  core.StopGpsListener = [this] { StopGpsListener(); };
  ContestWork.WriteGPSRestartFile = [] { TovraClientApp->WriteGPSRestartFile(); };
  ContestWork.ReadGPSRestartFile = [] { TovraClientApp->ReadGPSRestartFile(); };
  ContestWork.ShowCountyTimes = [this] { ShowCountyTimes(); };
  ContestWork.CloseGPSLogs = [] { TovraClientApp->CloseGPSLogs(); };
  ContestWork.StartDefaultGpsLog = [] {
    TovraClientApp->MakeDefaultGPSLogName();
    TovraClientApp->OpenDefaultGPSLog();
  };
  core.ReportGPSLogFailure = [](const std::string& message) { ShowMessage(message); };
  // The summary data file is written just before the contest module fills its summary sheet from it.
  ContestWork.RunContestCommand = [previous = ContestWork.RunContestCommand](const std::string& caption) {
    if (SameText(caption, "Prepare Summary Sheet") && !TovraClientApp->WriteSummaryData()) {
      ShowMessage("Could not write the summary data file " + TovraClientApp->GetSummaryDataFileName());
      return true;
    }
    return previous && previous(caption);
  };
  EntryWork.WriteGpsTrackLogEntry = [this] {
    TovraClientApp->ContinuePreviousGPSLog();
    BuildTrackRecord();
  };
  EntryWork.WriteGpsPositionLogEntry = [] { TovraClientApp->LogGPSPointRecord(GpsPointRecord(*TovraClientApp)); };
  EntryWork.LogQsoToGps = [](const std::string& id, const std::string& call, const std::string& county,
                             const std::string& frequency, const std::string& mode) {
    TovraClientApp->NoteQsoInGPSLogs(id, call, county, frequency, mode);
  };
  ContestWork.SwitchOffGPSPassThrough = [] { TovraClientApp->SetGPSPassThrough(false, ""); };
  WizardActions.SetTrackingMapFile = [](const std::string& file) {
    TovraClientApp->TrackingMapFile = file.substr(0, 260);
  };
  WizardActions.ClearAllWaypoints = [] {
    TTovraClientApp& app = *TovraClientApp;
    app.TempWaypoints.Clear();
    app.SelectedWaypointName.clear();
    if (app.LocalGPS != nullptr) app.LocalGPS->ClearWaypoints();
    if (app.RemoteGPS != nullptr) app.RemoteGPS->ClearWaypoints();
    if (app.Contest != nullptr) app.Contest->ClearWaypoints();
  };
  WizardActions.AfterContestLoad = [] {
    TTovraClientApp& app = *TovraClientApp;
    app.LoadWaypointFile(app.GetTempWaypointFileName());
    app.WriteGPSRestartFile();
  };
  ShowSpellingStatus = [this] {
    delete fmSpellStatus;
    fmSpellStatus = new TfmSpellStatus(*TovraClientApp, this);
    if (TovraClientApp->SpellingWindowWidth <= 0) CenterForm(fmSpellStatus);
    fmSpellStatus->show();
    fmSpellStatus->Refresh(TovraClientApp->SpellingView);
  };
  EntryWork.RefreshSpellingStatus = [this] {
    if (fmSpellStatus != nullptr && fmSpellStatus->isVisible()) fmSpellStatus->Refresh(fmSpellStatus->View());
  };
  Logs().Host.GpsDateTime = [](std::string& text) { return TovraClientApp->GetGPSDateTime(text); };
  core.ShowGpsConnectStatus = [this](const std::string& portsText, const std::string& windowText) {
    BringGpsForward = true;  // the next refresh with a fix shows the GPS page
    if (fmPorts != nullptr && fmPorts->isVisible()) {
      fmPorts->StatusBar->setText(ToQString(portsText));
    } else if (!windowText.empty()) {
      PaintPanel(sbStatus, {"yellow", ""});
      ShowStatus(0, windowText);
    }
  };
  core.PlanRouteAsSequence = [this] { NextCountyPanels->PlanRouteAsSequence(); };
  core.NextCountyCommandDone = [this] {
    CrossingAlarmOn = false;
    PaintPanel(NextCountyPanels->pnNextCross, {"green", "white"});
  };
  core.ShowMapImage = [this](const std::string& file) { CountyStatus->ShowMapImage(file, "Maps"); };
}

void TfmTovraClientMain::StartRemoteGPS() {
  if (TovraClientApp == nullptr) return;
  if (TfmNetwork* network = NetworkDialog()) {
    if (network->Client()->IsConnected())
      network->Client()->SendReleaseGps();
    else
      network->Client()->ReleaseGpsPending = true;
  }
  StopGpsListener();
  TovraClientApp->DisconnectLocalGPS();
  if (ServerGPS1 != nullptr) ServerGPS1->setEnabled(false);
  DisconnectfromServerGPS1->setEnabled(true);
  Threads->RemoteGPSEvent->Reset();
  TovraClientApp->CreateRemoteGPS(Threads->RemoteGPSEvent->Fd());
  EnableGPSControls();
}

void TfmTovraClientMain::StopRemoteGPS() {
  if (TovraClientApp == nullptr) return;
  if (TfmNetwork* network = NetworkDialog()) {
    // A request still waiting for the connection goes with the stop.
    if (network->Client()->IsConnected())
      network->Client()->SendStopGps();
    else
      network->Client()->ReleaseGpsPending = false;
  }
  if (ServerGPS1 != nullptr) ServerGPS1->setEnabled(true);
  DisconnectfromServerGPS1->setEnabled(false);
  TovraClientApp->DeleteRemoteGPS();
}

void TfmTovraClientMain::HandleServerGps(const std::string& record) {
  if (TovraClientApp == nullptr || !IsGpsListenerRemote()) return;
  TovraClientApp->HandleServerGPSRecord(record);
}

void TfmTovraClientMain::ShowCountyTimes() {
  lvCtyTimes->clear();
  if (TovraClientApp == nullptr) return;
  const TTovraClientApp& core = *TovraClientApp;
  for (int i = 0; i < core.GetCountyTimerCount(); ++i) {
    char county[TCountyTimer::CountyLength + 1] = {};
    char time[10] = {};
    core.GetCountyTimerEntry(i, county, time, TCountyTimer::CountyLength, 9);
    if (county[0] == '\0' || std::string(time) == "00:00:00") continue;
    new QTreeWidgetItem(lvCtyTimes, {ToQString(county), ToQString(time)});
  }
  MarkCountyTimeRow(core.GetCurrentTimerCounty());
}

void TfmTovraClientMain::UpdateCurrentCountyTimeRow() {
  if (TovraClientApp == nullptr) return;
  char time[10] = {};
  TovraClientApp->GetCountyTimeLong(time, 9);
  const std::string county = TovraClientApp->GetCurrentTimerCounty();
  if (county.empty() || std::string(time) == "00:00:00") return;
  const QList<QTreeWidgetItem*> rows = lvCtyTimes->findItems(ToQString(county), Qt::MatchFixedString);
  if (rows.isEmpty())
    new QTreeWidgetItem(lvCtyTimes, {ToQString(county), ToQString(time)});
  else
    rows.front()->setText(1, ToQString(time));
  MarkCountyTimeRow(county);
}

void TfmTovraClientMain::MarkCountyTimeRow(const std::string& county) {
  for (int i = 0; i < lvCtyTimes->topLevelItemCount(); ++i) {
    QTreeWidgetItem* row = lvCtyTimes->topLevelItem(i);
    const bool here = row->text(0).compare(ToQString(county), Qt::CaseInsensitive) == 0;
    for (int column = 0; column < 2; ++column) row->setBackground(column, here ? Qt::yellow : Qt::white);
  }
}

void TfmTovraClientMain::ResetCountyTimers() {
  if (TovraClientApp == nullptr) return;
  // The county the station is in is the you-are-in grid's first row.
  std::string county;
  if (sgYouAreIn != nullptr && sgYouAreIn->rowCount() > 1 && sgYouAreIn->item(1, 0) != nullptr)
    county = FromQString(sgYouAreIn->item(1, 0)->text()).substr(0, 7);
  TovraClientApp->StartCountyTimers(county.substr(0, TCountyTimer::CountyLength));
  lvCtyTimes->clear();
  ShowCountyTimes();
  if (auto* minutes = findChild<QLabel*>("lblMinsToCty")) minutes->setText("NA/NA");
  if (auto* hours = findChild<QLabel*>("lblHrsInCty")) hours->setText("0");
}

void TfmTovraClientMain::ClearCountyTimers1Click() {
  if (TovraClientApp == nullptr) return;
  // The county the station is in starts afresh; every other county's time is dropped.
  TovraClientApp->StartCountyTimers(TovraClientApp->GetCurrentTimerCounty().substr(0, TCountyTimer::CountyLength));
  lvCtyTimes->clear();
  if (auto* minutes = findChild<QLabel*>("lblMinsToCty")) minutes->setText("NA/NA");
  if (auto* hours = findChild<QLabel*>("lblHrsInCty")) hours->setText("0");
}
