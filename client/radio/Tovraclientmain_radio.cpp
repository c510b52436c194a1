// TRadioWindowSection: the radio side's part of the main window: the core's radio and spot hooks, the
// listener threads' reading and display of a radio side, and the radio strip made over the window's controls.
#include <QAction>
#include <QComboBox>
#include <QEventLoop>
#include <QMouseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QThread>
#include <QTimer>

#include <functional>
#include <limits>
#include <vector>

#include "client/commands/Commandactions.h"
#include "client/core/Appunit.h"
#include "client/core/Standingforms.h"
#include "client/core/Tovraclientmain.h"
#include "platform/sys/Event.h"
#include "platform/ui/Messages.h"
#include "client/radio/Radiodriverwindows.h"
#include "client/radio/Radiostrip.h"
#include "client/radio/Radiotracking.h"
#include "client/radio/Spotlib.h"

namespace {

TTovraClientApp* CoreOrNull() { return TovraClientApp; }

TRadioStrip* MakeRadioStrip(TfmTovraClientMain& w) {
  return new TRadioStrip(
      &w, {.Window = &w,
           .EntryPanels = {w.pnLeftQSOEntry, w.pnRightQSOEntry},
           .MoreColumns = {w.findChild<QWidget*>("pnLeftMore"), w.findChild<QWidget*>("pnRightMore")},
           .FrequencyBoxes = {w.ebLeftFreq, w.ebRightFreq},
           .ModePanels = {w.pnLeftMode, w.pnRightMode},
           .Entries = {w.ebLeftQSOEntry, w.ebRightQSOEntry},
           .SpotEntries = {w.ebLeftSpotQSO, w.ebRightSpotQSO},
           .SpeedBoxes = {w.cbLeftSpeed, w.cbRightSpeed},
           .Bands = w.puBands,
           .CheckGrid = w.sgCheck,
           .Waypoints = w.cbWayPoint,
           .MenuBar = w.MainMenu1,
           .Before = w.MenuOptions,
           .RadioMenu = w.MenuRadio,
           .EditMenu = w.MenuEdit,
           .SetParameters = w.SetParameters2,
           .LeftPages = w.pcStatusMap,
           .BandMapPage = w.tsBandMap,
           .Spots = w.pnSpots,
           .BandMapBand = w.cbSelBandMap,
           .SpotStatus = w.pnSpotStatus,
           .RightPages = w.pcRight,
           .MessagesPage = w.tsNetMsg,
           .ReceivedCommands = w.moRcvdCmds,
           .SpotPanels = &w.SpotPanels,
           .SpotPickupMark = w.SpotPickupMark,
           .BandMapSelection = &w.BandMapSelection,
           .BandMapRefreshOn = &w.BandMapRefreshOn,
           .Threads = w.Threads,
           .StopAutoCQ = &w.EntryWork.StopAutoCQ,
           .SendMessage = &w.EntryWork.SendMessage,
           .SendCwText = &w.EntryWork.SendCwText,
           .RadioModeNames = &w.ContestWork.RadioModeNames,
           .Closing = [&w] { return w.ClosingJournal().Count() > 0; },
           .CenterForm = [&w](QWidget* form) { w.CenterForm(form); },
           .StartRadioListener = [&w](int index) { w.StartRadioListener(index); },
           .StartSpotsRefresh = [&w] { w.StartSpotsRefresh(); },
           .FocusLoggingEntry = [&w] { w.FocusLoggingEntry(); },
           .ShowKeyerAndRadioStatus = [&w] { w.ShowKeyerAndRadioStatus(); },
           .UpdateKeyerMenus = [&w] { w.UpdateKeyerMenus(); },
           .UpdateVoiceKeyerMenu = [&w] { w.UpdateVoiceKeyerMenu(); },
           .RequestQsy = [&w] { w.RequestQSY1Click(); },
           .AfterGpsChange =
               [&w] {
                 w.ShowGPSStatus();
                 w.EnableGPSControls();
               },
           .UpdateDeviceStatus = [&w](bool statusTexts) { w.UpdateDeviceStatus(statusTexts); },
           .RefreshNeeds =
               [&w](int side) {
                 if (w.EntryWork.RefreshNeedsPanels)
                   w.EntryWork.RefreshNeedsPanels(side);
                 else
                   w.RefreshNeedsPanels(side);
               },
           .RebuildModeMenu = [&w](int side) { w.RebuildModeMenu(side); },
           .KeyerConnected = [&w](int side) { w.KeyerConnected(side); },
           .SelectRadioMode =
               [&w](int side, const std::string& mode) {
                 if (side == 1) w.SelectLeftRadioMode(mode);
                 if (side == 2) w.SelectRightRadioMode(mode);
               },
           .SetScoreHighlight =
               [&w](const std::string& band, const std::string& mode) { w.SetScoreHighlight(band, mode); },
           .FitScoreGridToBand = [&w](const std::string& band) { w.FitScoreGridToBand(band); },
           .ShowUserMessage = [&w](const std::string& text, int panels) { w.ShowUserMessage(text, panels); },
           .MorePoint = [&w](int side) { return MorePopupPoint(w, side); }});
}

// What the rest of the window and the core ask of the strip once it exists.
void ConnectRadioStripHooks(TfmTovraClientMain& w) {
  TRadioStrip* strip = w.RadioStrip;
  QMenu* bands = w.puBands;
  w.BandSelect1Click = [strip, bands](const std::string& band) {
    strip->SelectBand(bands->property("tag").toInt(), LeadingInt(band));
  };
  w.EndManualTracking = [](int side) {
    if (TTovraClientApp* core = CoreOrNull()) core->RadioPair->EndManualTracking(side);
  };
  w.ContestWork.CheckBandMapBandwidth = [strip] {
    if (TTovraClientApp* core = CoreOrNull()) strip->SetBandMapBandwidth(core->GetBandMapBandwidth());
    strip->SelectBandMapBand();
  };
  w.ContestWork.RadioModeNames = [](int side, TStringList& modes) {
    if (TTovraClientApp* core = CoreOrNull())
      for (const std::string& mode : core->RadioPair->GetModeNames(side)) modes.Add(mode);
  };
  w.ContestWork.RadioModeClick = [strip](int side, const std::string& mode) { strip->ModeSelect(side, mode); };
  w.EntryWork.Tune = [](int side, const std::string&) {
    TTovraClientApp* core = CoreOrNull();
    if (core == nullptr) return;
    if (!core->KeyerSupportsTune(side)) return ShowMessage("The keyer in use does not support tune");
    core->IssueKeyerTune(side);
  };
  w.KeyWork.MoveRitUp = [](int side, int steps) {
    if (TTovraClientApp* core = CoreOrNull())
      for (int i = 0; i < steps; ++i) core->RadioPair->MoveRitUp(side);
  };
  w.KeyWork.MoveRitDown = [](int side, int steps) {
    if (TTovraClientApp* core = CoreOrNull())
      for (int i = 0; i < steps; ++i) core->RadioPair->MoveRitDown(side);
  };
  w.KeyWork.BandMapSpotCount = [strip] { return strip->ShownRows; };
  w.KeyWork.SelectBandMapSpot = [strip](int) { strip->SelectSpotRow(); };
  w.KeyWork.ApplySpotFieldEntry = [strip](int side) { strip->TakeSpotIntoEntry(side); };
  w.GiveRadiosSessionTimes = [](const std::string& start, const std::string& end) {
    if (TTovraClientApp* core = CoreOrNull()) {
      core->RadioPair->SetStartTime(start);
      core->RadioPair->SetEndTimes(start, end);
    }
  };
  TTovraClientApp* core = CoreOrNull();
  if (core == nullptr) return;
  // The core outlives no window: each hook goes through the window of the moment.
  auto current = [] { return fmTovraClientMain != nullptr ? fmTovraClientMain->RadioStrip : nullptr; };
  core->FollowLoggingBand = [current] {
    if (TRadioStrip* s = current()) s->FollowLoggingBand();
  };
  core->IsRadioTrackedByHand = [current](int side) {
    TRadioStrip* s = current();
    return s != nullptr && s->IsTrackedByHand(side);
  };
  core->LoggingModeChanged = [current](int, bool) {
    if (TRadioStrip* s = current()) s->TrackLoggingBandInScore();
  };
  core->MessageBeingSent = [current] {
    if (TRadioStrip* s = current()) s->ResumeRadioTracking();
  };
  core->ShowSpotFilterCaptions = [current](const std::vector<std::string>& captions) {
    TRadioStrip* s = current();
    if (s == nullptr) return;
    for (size_t i = 0; i < 4 && i < captions.size(); ++i)
      s->FilterCaptions[i]->setText(QString::fromStdString(captions[i]));
  };
  // An entry line (side 1 or 2) offers a connection or manual tracking; a key command only says so.
  core->WarnNoLoggingRadio = [current](int side) {
    TRadioStrip* s = current();
    if (s == nullptr) return;
    if (side == 1 || side == 2)
      s->AskForRadio(side);
    else
      s->WarnNoLoggingRadio();
  };
}

}  // namespace

TfmTovraClientMain& TRadioWindowSection::Window() { return static_cast<TfmTovraClientMain&>(*this); }
const TfmTovraClientMain& TRadioWindowSection::Window() const { return static_cast<const TfmTovraClientMain&>(*this); }

void TRadioWindowSection::RefreshBandMapView() {
  if (RadioStrip != nullptr) RadioStrip->RefreshBandMap();
}

void TRadioWindowSection::ShowRadioValues(int side) {
  if (RadioStrip != nullptr) RadioStrip->UpdateRadioDisplay(side);
}

void TRadioWindowSection::ShowPortsDialog() {
  if (RadioStrip != nullptr) RadioStrip->ShowPortsDialog();
}

void TRadioWindowSection::AddServerSpot(const std::string& record) {
  if (RadioStrip != nullptr) RadioStrip->AddServerSpot(record);
}

void TRadioWindowSection::ShowSpotStatus(bool enabled) {
  if (RadioStrip != nullptr) RadioStrip->ShowSpotStatus(enabled);
}

void TRadioWindowSection::ConnectRadioSide() {
  TfmTovraClientMain& w = Window();
  // A radio's connect and disconnect wait for the radio with the window's loop running, so the window
  // keeps painting and taking keys while the driver asks its start-up questions.
  TRadio::SetMainThreadWait([](const std::function<bool()>& done) {
    if (done() || fmTovraClientMain == nullptr) return;
    QEventLoop wait;
    QTimer check;
    check.setInterval(5);
    QObject::connect(&check, &QTimer::timeout, &wait, [&] {
      if (done() || fmTovraClientMain == nullptr) wait.quit();
    });
    check.start();
    wait.exec();
  });
  TWindowThreadWork& work = TfmTovraClientMain::ThreadWork();
  for (int index = 0; index < 2; ++index) {
    const int side = index + 1;
    // The listener reads the driver's cached values on its own thread, then the window shows them.
    if (!work.RadioRead[index])
      work.RadioRead[index] = [side] {
        TTovraClientApp* core = CoreOrNull();
        if (core == nullptr) return;
        // The health check's poll: the driver's answers wake this listener again.
        if (TakeRadioPollRequest(side)) core->RadioPair->PollFrequencyAndMode(side);
        // A radio tracked by hand has the operator's frequency and mode, not its driver's.
        if (RadioSideTrackedByHand(side)) return;
        core->RadioPair->Refresh(side);
        core->RadioPair->RefreshMode(side);
        core->RadioPair->RefreshKeyerSpeed(side);
      };
    if (!work.RadioDisplay[index])
      work.RadioDisplay[index] = [side] {
        if (fmTovraClientMain != nullptr) fmTovraClientMain->ShowRadioValues(side);
      };
  }
  // The periodic redraw keeps the spots' ages and colours current once spots are enabled.
  if (!work.BandMapRefresh)
    work.BandMapRefresh = [] {
      TfmTovraClientMain* window = fmTovraClientMain;
      if (window != nullptr && window->BandMapRefreshOn && window->ContestWork.RefreshBandMap)
        window->ContestWork.RefreshBandMap();
    };
  if (!w.ContestWork.RefreshBandMap) w.ContestWork.RefreshBandMap = [this] { RefreshBandMapView(); };
  if (!work.NewSpots)
    work.NewSpots = [] {
      if (fmTovraClientMain != nullptr && fmTovraClientMain->RadioStrip != nullptr)
        fmTovraClientMain->RadioStrip->AddRemoteSpotLine();
    };
  // The entry line's radio commands and what follows each logged QSO.
  w.EntryWork.SetRadioFrequency = [](int side, const std::string& text) {
    TTovraClientApp* c = CoreOrNull();
    if (c == nullptr) return;
    c->ApplyEntryFrequencyCommand(side, text);
    // A radio tracked by hand has no driver to report: its listener shows the new frequency.
    if (c->IsRadioTrackedByHand && c->IsRadioTrackedByHand(side) && c->WakeRadioTracking) c->WakeRadioTracking(side);
  };
  w.EntryWork.TakeRadioReports = [] {
    TTovraClientApp* c = CoreOrNull();
    if (c == nullptr) return false;
    bool changed = false;
    for (int side : {1, 2}) {
      if (RadioSideTrackedByHand(side) || !c->RadioPair->TakeLastReport(side)) continue;
      changed = true;
      if (fmTovraClientMain != nullptr) fmTovraClientMain->ShowRadioValues(side);
    }
    return changed;
  };
  // The key commands tune and switch the mode through the core's radio operations.
  w.KeyWork.SetRadioFrequency = [](int side, int64_t hz) {
    if (TTovraClientApp* c = CoreOrNull()) c->SetRadioFrequency(side, hz);
  };
  w.KeyWork.SetRadioModeByName = [](int side, const std::string& mode) {
    if (TTovraClientApp* c = CoreOrNull()) c->SetRadioModeByName(side, mode);
  };
  w.EntryWork.SetRadioMode = [](int side, const std::string& text) {
    TTovraClientApp* c = CoreOrNull();
    if (c == nullptr) return;
    c->ApplyEntryModeCommand(side, text);
    // A radio tracked by hand has no driver to report: its listener shows the new mode.
    if (c->IsRadioTrackedByHand && c->IsRadioTrackedByHand(side) && c->WakeRadioTracking) c->WakeRadioTracking(side);
  };
  // The clear waits for the QSO's ending, which goes out first: the driver's pause after the clear
  // (on the radio's command thread) holds up neither the ending nor the window.
  w.EntryWork.ClearLoggingRadioRit = [&w] {
    QTimer::singleShot(0, &w, [] {
      if (TTovraClientApp* c = CoreOrNull()) c->RadioPair->ClearLoggingRadioRit();
    });
  };
  w.EntryWork.RememberModeQsyFrequency = [] {
    if (TTovraClientApp* c = CoreOrNull()) c->CaptureModeQsyFrequency();
  };
  w.ContestWork.FillListedMultNames = [] {
    if (TTovraClientApp* core = CoreOrNull()) core->FillListedMultNames();
  };
  w.BandLimitsApplied = [] {
    if (TTovraClientApp* core = CoreOrNull()) {
      core->ApplyBandTableToRadios();
      core->WriteRadioRestartFile();
    }
  };
  // The ports dialog: the wizard's flows, the closing query's comparison and the Spots menu.
  w.WizardActions.ShowPortsDialog = [this] { ShowPortsDialog(); };
  w.WizardActions.StartDevices = [this] {
    if (RadioStrip != nullptr) RadioStrip->StartDevices();
  };
  w.WizardActions.SetPendingPortLines = [](const TStringList& lines) {
    if (fmPorts == nullptr) return;
    fmPorts->CurrentLines = lines;
    fmPorts->LinesSettled = true;
  };
  w.WizardActions.ReconnectPreviousDevices = [this] {
    if (fmPorts == nullptr || RadioStrip == nullptr) return;
    RadioStrip->PreparePortsDialog();
    fmPorts->RestorePreviousPorts(false);
    fmPorts->ConnectAllDevices();
    if (RadioStrip != nullptr) RadioStrip->RefreshAfterPortChange();
    // The ports dialog is not shown on this road: what it did not connect is named here.
    if (!fmPorts->NotConnected.empty()) {
      std::string text = "Not every device of the previous session is connected:";
      for (const std::string& line : fmPorts->NotConnected) text += "\n" + line;
      ShowMessage(text);
    }
  };
  if (!w.DialogPortAssignments)
    w.DialogPortAssignments = [](TStringList& lines) {
      if (fmPorts == nullptr || !fmPorts->LinesSettled) return false;
      lines = fmPorts->CurrentLines;
      return true;
    };
  if (RadioStrip == nullptr) {
    RadioStrip = MakeRadioStrip(w);
    w.RequestQSY1 = RadioStrip->RequestQsy;
    ConnectRadioStripHooks(w);
  }
  AddRadioDriverWindowItems(&w);
  if (w.tmHealthCheck != nullptr)
    QObject::connect(w.tmHealthCheck, &QTimer::timeout, &w, [this] { RadioStrip->HealthCheck(); });
  TTovraClientApp* core = CoreOrNull();
  if (core == nullptr) return;
  core->ChangeRadioMode = [](int side, const std::string& mode) {
    if (TTovraClientApp* c = CoreOrNull()) c->SetRadioModeByName(side, mode);
  };
  core->ChangeRadioFrequency = [](int side, int64_t hz) {
    if (TTovraClientApp* c = CoreOrNull()) c->SetRadioFrequency(side, hz);
  };
  // Before the module logs a QSO: the CQ frequency and the mode-QSY frequency follow the logging radio.
  core->PostLocalSpot = [](int, int64_t) {
    if (TTovraClientApp* c = CoreOrNull()) {
      c->CaptureCQFrequency();
      c->PostCQFrequencySpot();
    }
  };
  core->SendCountyToRadio = [](int side, const std::string& code, const std::string& name,
                               const std::string& phonetic) {
    TTovraClientApp* c = CoreOrNull();
    TRadio* radio = c != nullptr ? c->RadioPair->Existing(side) : nullptr;
    if (radio != nullptr && radio->Binding() != nullptr) radio->Binding()->SetCurrentCounty(code, name, phonetic);
  };
  core->RadioFrequencyBoxText = [](int side) {
    TfmTovraClientMain* window = fmTovraClientMain;
    QLineEdit* box = window == nullptr ? nullptr : side == 1 ? window->ebLeftFreq : window->ebRightFreq;
    return box == nullptr ? std::string("Idle ...") : box->text().toStdString();
  };
  core->SetRadioFrequencyBox = [](int side, const std::string& text) {
    TfmTovraClientMain* window = fmTovraClientMain;
    QLineEdit* box = window == nullptr ? nullptr : side == 1 ? window->ebLeftFreq : window->ebRightFreq;
    if (box != nullptr) box->setText(QString::fromStdString(text));
  };
}

void TRadioWindowSection::UpdateModeQsyPanels() {
  if (RadioStrip != nullptr) RadioStrip->UpdateModeQsyPanels();
}
void TRadioWindowSection::TrackLoggingBandInScore() {
  if (RadioStrip != nullptr) RadioStrip->TrackLoggingBandInScore();
}
void TRadioWindowSection::PopUpRadioMore(int side) {
  if (RadioStrip != nullptr) RadioStrip->PopUpMore(side);
}
