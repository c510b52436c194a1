// TfmTovraClientMain: the radio side's part of the main window: the core's radio and spot hooks, the
// listener threads' reading and display of a radio side, and the newest spot in the network messages.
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

}  // namespace

void TfmTovraClientMain::RefreshBandMapView() {
  if (RadioStrip != nullptr) RadioStrip->RefreshBandMap();
}

void TfmTovraClientMain::ShowRadioValues(int side) {
  if (RadioStrip != nullptr) RadioStrip->UpdateRadioDisplay(side);
}

void TfmTovraClientMain::ShowPortsDialog() {
  if (RadioStrip != nullptr) RadioStrip->ShowPortsDialog();
}

void TfmTovraClientMain::AddRemoteSpotLine() {
  TTovraClientApp* core = CoreOrNull();
  if (core == nullptr || moRcvdCmds == nullptr) return;
  const std::string spot = core->ReadLatestSpot(79);
  if (spot.empty()) return;
  if (moRcvdCmds->document()->blockCount() > 100) moRcvdCmds->clear();
  moRcvdCmds->appendPlainText(QString::fromStdString(RemoteSpotMemoLine(spot)));
}

void TfmTovraClientMain::AddServerSpot(const std::string& record) {
  TTovraClientApp* core = CoreOrNull();
  if (core == nullptr) return;
  core->AddSpotLine(record);
  RefreshBandMapView();
}

void TfmTovraClientMain::ShowSpotStatus(bool enabled) {
  if (RadioStrip != nullptr) RadioStrip->ShowSpotStatus(enabled);
}

void TfmTovraClientMain::ConnectRadioSide() {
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
  TWindowThreadWork& work = ThreadWork();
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
  if (!ContestWork.RefreshBandMap) ContestWork.RefreshBandMap = [this] { RefreshBandMapView(); };
  if (!work.NewSpots)
    work.NewSpots = [] {
      if (fmTovraClientMain != nullptr) fmTovraClientMain->AddRemoteSpotLine();
    };
  // The entry line's radio commands and what follows each logged QSO.
  EntryWork.SetRadioFrequency = [](int side, const std::string& text) {
    TTovraClientApp* c = CoreOrNull();
    if (c == nullptr) return;
    c->ApplyEntryFrequencyCommand(side, text);
    // A radio tracked by hand has no driver to report: its listener shows the new frequency.
    if (c->IsRadioTrackedByHand && c->IsRadioTrackedByHand(side) && c->WakeRadioTracking) c->WakeRadioTracking(side);
  };
  // The key commands tune and switch the mode through the core's radio operations.
  KeyWork.SetRadioFrequency = [](int side, int64_t hz) {
    if (TTovraClientApp* c = CoreOrNull()) c->SetRadioFrequency(side, hz);
  };
  KeyWork.SetRadioModeByName = [](int side, const std::string& mode) {
    if (TTovraClientApp* c = CoreOrNull()) c->SetRadioModeByName(side, mode);
  };
  EntryWork.SetRadioMode = [](int side, const std::string& text) {
    TTovraClientApp* c = CoreOrNull();
    if (c == nullptr) return;
    c->ApplyEntryModeCommand(side, text);
    // A radio tracked by hand has no driver to report: its listener shows the new mode.
    if (c->IsRadioTrackedByHand && c->IsRadioTrackedByHand(side) && c->WakeRadioTracking) c->WakeRadioTracking(side);
  };
  EntryWork.ClearLoggingRadioRit = [] {
    if (TTovraClientApp* c = CoreOrNull()) c->RadioPair->ClearLoggingRadioRit();
  };
  EntryWork.RememberModeQsyFrequency = [] {
    if (TTovraClientApp* c = CoreOrNull()) c->CaptureModeQsyFrequency();
  };
  ContestWork.FillListedMultNames = [] {
    if (TTovraClientApp* core = CoreOrNull()) core->FillListedMultNames();
  };
  BandLimitsApplied = [] {
    if (TTovraClientApp* core = CoreOrNull()) {
      core->ApplyBandTableToRadios();
      core->WriteRadioRestartFile();
    }
  };
  // The ports dialog: the wizard's flows, the closing query's comparison and the Spots menu.
  WizardActions.ShowPortsDialog = [this] { ShowPortsDialog(); };
  WizardActions.StartDevices = [this] {
    if (RadioStrip != nullptr) RadioStrip->StartDevices();
  };
  WizardActions.SetPendingPortLines = [](const TStringList& lines) {
    if (fmPorts == nullptr) return;
    fmPorts->CurrentLines = lines;
    fmPorts->LinesSettled = true;
  };
  WizardActions.ReconnectPreviousDevices = [this] {
    if (fmPorts == nullptr || RadioStrip == nullptr) return;
    RadioStrip->PreparePortsDialog();
    fmPorts->RestorePreviousPorts(false);
    fmPorts->ConnectAllDevices();
    if (RadioStrip != nullptr) RadioStrip->RefreshAfterPortChange();
  };
  if (!DialogPortAssignments)
    DialogPortAssignments = [](TStringList& lines) {
      if (fmPorts == nullptr || !fmPorts->LinesSettled) return false;
      lines = fmPorts->CurrentLines;
      return true;
    };
  if (RadioStrip == nullptr) RadioStrip = new TRadioStrip(*this);
  AddRadioDriverWindowItems(this);
  if (tmHealthCheck != nullptr)
    connect(tmHealthCheck, &QTimer::timeout, this, [this] { RadioStrip->HealthCheck(); });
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

void TfmTovraClientMain::UpdateModeQsyPanels() {
  if (RadioStrip != nullptr) RadioStrip->UpdateModeQsyPanels();
}
void TfmTovraClientMain::TrackLoggingBandInScore() {
  if (RadioStrip != nullptr) RadioStrip->TrackLoggingBandInScore();
}
void TfmTovraClientMain::PopUpRadioMore(int side) {
  if (RadioStrip != nullptr) RadioStrip->PopUpMore(side);
}
