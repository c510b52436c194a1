// TfmTovraClientMain: the radio side's part of the main window: the core's radio and spot hooks, the
// listener threads' reading and display of a radio side, and the newest spot in the network messages.
#include <QAction>
#include <QComboBox>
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
#include "client/radio/Spotlib.h"

namespace {

TTovraClientApp* CoreOrNull() { return TovraClientApp; }

// One band-map row: a click tunes the radio on the spot's band to it.
class TSpotRow : public QLabel {
 public:
  TSpotRow(QWidget* parent, std::function<void(const std::string&)> clicked)
      : QLabel(parent), clicked_(std::move(clicked)) {}

 protected:
  void mousePressEvent(QMouseEvent*) override { clicked_(text().toStdString()); }

 private:
  std::function<void(const std::string&)> clicked_;
};

constexpr int kSpotRowHeight = 16;

const char* SpotRowColour(TBandMapRow::TColour colour) {
  switch (colour) {
    case TBandMapRow::White: return "background-color: white;";
    case TBandMapRow::Lime: return "background-color: lime;";
    case TBandMapRow::Yellow: return "background-color: yellow;";
    case TBandMapRow::Red: return "background-color: red;";
  }
  return "";
}

// A spot row's click: the radio already on that band takes it, else the logging radio.
void TuneToSpotRow(const std::string& row) {
  TTovraClientApp* core = CoreOrNull();
  if (core == nullptr) return;
  const int64_t hz = SpotRowFrequency(row);
  const int side = core->SpotReceivingSide(hz);
  if (side != 1 && side != 2) return;
  core->SetRadioFrequency(side, hz);
  core->SelectRadioMode(side, SpotRowMode(row));
  if (TfmTovraClientMain* window = fmTovraClientMain) {
    QLineEdit* entry = side == 1 ? window->ebLeftSpotQSO : window->ebRightSpotQSO;
    if (entry != nullptr) entry->setText(QString::fromStdString(row));
  }
}

// The band map's rows on the spots panel, bottom up; made once.
std::vector<QLabel*> SpotRows(QWidget* panel) {
  std::vector<QLabel*> rows;
  for (QLabel* row : panel->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly))
    if (row->objectName().startsWith("pnSpotRow")) rows.push_back(row);
  if (!rows.empty()) return rows;
  const int count = panel->height() / kSpotRowHeight;
  for (int i = 0; i < count; ++i) {
    auto* row = new TSpotRow(panel, TuneToSpotRow);
    row->setObjectName(QString("pnSpotRow%1").arg(i));
    row->setGeometry(4, panel->height() - (i + 1) * kSpotRowHeight, panel->width() - 8, kSpotRowHeight - 1);
    row->hide();
    rows.push_back(row);
  }
  return rows;
}

}  // namespace

void TfmTovraClientMain::RefreshBandMapView() {
  TTovraClientApp* core = CoreOrNull();
  if (core == nullptr || pnSpots == nullptr || cbSelBandMap == nullptr) return;
  const std::string band = cbSelBandMap->currentText().toStdString();
  TStringList lines;
  core->GetSpotLinesOnBand(band, lines);
  int64_t low = 0, high = 0;
  // Without the contest's edges for the band every spot of the band is shown.
  if (!core->GetBandFrequencyLimits(band, low, high) || high <= 0) {
    low = 0;
    high = std::numeric_limits<int64_t>::max();
  }
  std::vector<QLabel*> labels = SpotRows(pnSpots);
  std::vector<TBandMapRow> rows;
  std::string count;
  BuildBandMapRows(lines, low, high, static_cast<int>(labels.size()), rows, count);
  for (size_t i = 0; i < labels.size(); ++i) {
    if (i >= rows.size()) {
      labels[i]->hide();
      continue;
    }
    labels[i]->setText(QString::fromStdString(rows[i].Text));
    labels[i]->setToolTip(QString::fromStdString(rows[i].Hint));
    labels[i]->setStyleSheet(SpotRowColour(rows[i].Colour));
    labels[i]->show();
  }
  if (pnSpotStatus != nullptr) pnSpotStatus->setToolTip(QString::fromStdString(count));
}

void TfmTovraClientMain::ShowRadioValues(int side) {
  TTovraClientApp* core = CoreOrNull();
  if (core == nullptr || (side != 1 && side != 2)) return;
  QLineEdit* frequency = side == 1 ? ebLeftFreq : ebRightFreq;
  QLabel* mode = side == 1 ? pnLeftMode : pnRightMode;
  if (frequency != nullptr && !frequency->hasFocus())
    frequency->setText(QString::fromStdString(core->GetRadioFrequencyText(side)));
  if (mode != nullptr && core->RadioPair->Existing(side) != nullptr)
    mode->setText(QString::fromStdString(core->RadioPair->GetModeName(side)));
}

// The ports dialog reaches the window's listeners through these; it is created after the window.
static void PreparePortsDialog(TfmTovraClientMain* window) {
  if (fmPorts == nullptr || window == nullptr) return;
  fmPorts->BeforeRadioConnect = [window](int side) { window->StartRadioListener(side - 1); };
  fmPorts->RadioEventFd = [window](int side) {
    TEvent* event = window->RadioEvent[side - 1];
    return event == nullptr ? int32_t{-1} : event->Fd();
  };
  fmPorts->AfterRadioConnect = [window](int side) { window->ShowRadioValues(side); };
  fmPorts->KeyerEventFd = [window](int side) {
    TEvent* event = side == 1 || side == 2 ? window->KeyerEvent[side - 1] : nullptr;
    return event == nullptr ? int32_t{-1} : event->Fd();
  };
  fmPorts->AfterKeyerConnect = [window](int side) { window->KeyerConnected(side); };
  fmPorts->AfterRadioDisconnect = [window](int side) {
    QLineEdit* frequency = side == 1 ? window->ebLeftFreq : window->ebRightFreq;
    if (frequency != nullptr) frequency->setText("Idle ...");
    QLabel* mode = side == 1 ? window->pnLeftMode : window->pnRightMode;
    if (mode != nullptr) mode->clear();
  };
}

// After the dialog connected a radio: its values are read once so the boxes show them at once.
static void RefreshAfterPortChange(TfmTovraClientMain* window) {
  TTovraClientApp* core = CoreOrNull();
  if (core == nullptr || fmPorts == nullptr) return;
  for (int side = 1; side <= 2; ++side) {
    if (!(side == 1 ? fmPorts->LeftRadioConnected : fmPorts->RightRadioConnected)) continue;
    if (!core->IsRadioConnected(side)) continue;
    core->SetRadioPollingSuspended(side, false);
    core->ReadRadioFrequency(side);
    core->ReadRadioMode(side);
    window->ShowRadioValues(side);
  }
}

// A silent logging radio is offered a reconnect on the port, model and baud it was connected with.
static void ReconnectToLoggingRadio(TfmTovraClientMain* window, int side) {
  TTovraClientApp* core = CoreOrNull();
  if (core == nullptr) return;
  core->WriteRadioRestartFile();
  core->DisconnectRadio(side);
  window->StartRadioListener(side - 1);
  std::string port, model, baud;
  core->GetRadioReconnectData(side, port, model, baud);
  TEvent* event = window->RadioEvent[side - 1];
  // The radio keeps no line-control code of its own: the ports dialog's default.
  const std::string code = "PRND";
  if (!core->ConnectRadio(side, model, baud, event == nullptr ? -1 : event->Fd(), port.substr(0, 7), code)) {
    ShowMessage("DEBUG:Radio not opened");
    return;
  }
  core->LoadRadioRestartData(side);
}

static void RadioHealthCheck(TfmTovraClientMain* window) {
  TTovraClientApp* core = CoreOrNull();
  if (core == nullptr) return;
  core->PollLoggingRadio();
  int side = 0;
  if (!core->IsRadioSilent(side)) return;
  core->SilenceQuestionOpen = true;
  if (AskYesNo("Communication with radio has timed out -- try to reconnect now?", "Warning"))
    ReconnectToLoggingRadio(window, side);
  core->SilenceQuestionOpen = false;
}

void TfmTovraClientMain::ShowPortsDialog() {
  if (fmPorts == nullptr) return;
  PreparePortsDialog(this);
  fmPorts->ShowModal();
  RefreshAfterPortChange(this);
}

void TfmTovraClientMain::AddRemoteSpotLine() {
  TTovraClientApp* core = CoreOrNull();
  if (core == nullptr || moRcvdCmds == nullptr) return;
  const std::string spot = core->ReadLatestSpot(79);
  if (spot.empty()) return;
  if (moRcvdCmds->document()->blockCount() > 100) moRcvdCmds->clear();
  moRcvdCmds->appendPlainText(QString::fromStdString(RemoteSpotMemoLine(spot)));
}

void TfmTovraClientMain::ConnectRadioSide() {
  TWindowThreadWork& work = ThreadWork();
  for (int index = 0; index < 2; ++index) {
    const int side = index + 1;
    // The listener reads the driver's cached values on its own thread, then the window shows them.
    if (!work.RadioRead[index])
      work.RadioRead[index] = [side] {
        if (TTovraClientApp* core = CoreOrNull()) {
          core->RadioPair->Refresh(side);
          core->RadioPair->RefreshMode(side);
          core->RadioPair->RefreshKeyerSpeed(side);
        }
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
  if (cbSelBandMap != nullptr)
    connect(cbSelBandMap, &QComboBox::currentIndexChanged, this, [this] { RefreshBandMapView(); });
  if (!work.NewSpots)
    work.NewSpots = [] {
      if (fmTovraClientMain != nullptr) fmTovraClientMain->AddRemoteSpotLine();
    };
  // The entry line's radio commands and what follows each logged QSO.
  EntryWork.SetRadioFrequency = [](int side, const std::string& text) {
    if (TTovraClientApp* c = CoreOrNull()) c->ApplyEntryFrequencyCommand(side, text);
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
  WizardActions.SetPendingPortLines = [](const TStringList& lines) {
    if (fmPorts != nullptr) fmPorts->CurrentLines = lines;
  };
  WizardActions.ReconnectPreviousDevices = [this] {
    if (fmPorts == nullptr) return;
    PreparePortsDialog(this);
    fmPorts->RestorePreviousPorts(false);
    fmPorts->ConnectAllDevices();
    RefreshAfterPortChange(this);
  };
  if (MenuRadio != nullptr && findChild<QAction*>("ConnectDisconnectPort1") == nullptr) {
    QAction* viaSerialLink = MenuRadio->addAction("Via Serial Link");
    viaSerialLink->setObjectName("ConnectDisconnectPort1");
    connect(viaSerialLink, &QAction::triggered, this, [this] { ShowPortsDialog(); });
  }
  AddRadioDriverWindowItems(this);
  if (tmHealthCheck != nullptr)
    connect(tmHealthCheck, &QTimer::timeout, this, [this] { RadioHealthCheck(this); });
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
