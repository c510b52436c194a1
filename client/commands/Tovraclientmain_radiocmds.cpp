// TfmTovraClientMain: the radio and keyer commands of the command layer: keyer speed steps and
// toggles, band, mode and frequency steps, RIT and XIT, gains, tune carrier, transmit/receive and the
// quick mode QSY. Each works on the logging radio or the active keyer through the core.
#include <QTimer>

#include <cstdlib>
#include <string>
#include <vector>

#include "client/commands/Commandactions.h"
#include "client/commands/Commandsupport.h"
#include "platform/core/TextUtil.h"
#include "client/keyer/Keyerlib.h"
#include "client/radio/Radiolib.h"

using namespace commands;

int RitReadBackDelayMs = 250;

namespace {

// The active keyer when it is one side with a keyer of its own, else 0: a side keyed only by its
// radio has no speeds to toggle between.
int ToggleableKeyer(const TTovraClientApp& core) {
  const int keyer = core.GetActiveKeyer();
  return (keyer == 1 || keyer == 2) && core.KeyerPair->HasKeyer(keyer) ? keyer : 0;
}

bool LoggingSideTrackedByHand(const TTovraClientApp& core) {
  const int radio = SingleLoggingRadio(core);
  return radio != 0 && core.IsRadioTrackedByHand && core.IsRadioTrackedByHand(radio);
}

void StepSpeed(bool up) {
  TTovraClientApp* core = TovraClientApp;
  if (core == nullptr) return;
  if (const int radio = RadioKeyerSide(*core)) {
    const int step = core->GetRadioKeyerSpeedStep(radio);
    core->RadioPair->IncrementPaddleSpeed(radio, up ? step : -step);
    return;
  }
  const int keyer = core->GetActiveKeyer();
  if (keyer != 1 && keyer != 2) return;
  if (up)
    core->IncrementKeyerSpeed(keyer);
  else
    core->DecrementKeyerSpeed(keyer);
  if (fmTovraClientMain != nullptr) fmTovraClientMain->UpdateDeviceStatus(false);
}

enum class TToggle { MaxMin, PresetMax, PresetMin };

void ToggleSpeed(TToggle toggle) {
  TTovraClientApp* core = TovraClientApp;
  if (core == nullptr) return;
  const int keyer = ToggleableKeyer(*core);
  if (keyer == 0) return;
  const int c = core->GetKeyerSpeed(keyer), p = core->GetKeyerPresetSpeed(keyer);
  const int high = core->GetKeyerMaxSpeed(keyer), low = core->GetKeyerMinSpeed(keyer);
  switch (toggle) {
    case TToggle::MaxMin:
      if (std::abs(c - low) > std::abs(c - high))
        core->SetKeyerToMinSpeed(keyer);
      else
        core->SetKeyerToMaxSpeed(keyer);
      break;
    case TToggle::PresetMax:
      if (c == p)
        core->SetKeyerToMaxSpeed(keyer);
      else
        core->SetKeyerToPresetSpeed(keyer);
      break;
    case TToggle::PresetMin:
      if (c == p)
        core->SetKeyerToMinSpeed(keyer);
      else
        core->SetKeyerToPresetSpeed(keyer);
      break;
  }
  if (fmTovraClientMain != nullptr) fmTovraClientMain->UpdateDeviceStatus(false);
}

void StepBand(bool up) {
  TTovraClientApp* core = TovraClientApp;
  if (core == nullptr) return;
  const int radio = core->GetLoggingRadio();
  const bool byHand = LoggingSideTrackedByHand(*core);
  if (up)
    core->StepBandUp(radio, byHand);
  else
    core->StepBandDown(radio, byHand);
  // Whatever moved, the score grid marks the logging band and the mode-QSY panels follow it.
  if (TfmTovraClientMain* w = fmTovraClientMain) {
    w->TrackLoggingBandInScore();
    w->UpdateModeQsyPanels();
  }
  if (core->FollowLoggingBand) core->FollowLoggingBand();
}

void StepMode(int step) {
  TTovraClientApp* core = TovraClientApp;
  if (core == nullptr) return;
  const int radio = SingleLoggingRadio(*core);
  if (radio == 0) return;
  const std::string mode = NextModeName(core->RadioPair->GetModeNames(radio), core->GetLoggingRadioModeGroup(), step);
  if (!mode.empty()) core->SetRadioModeByName(radio, mode);
}

void StepFrequency(int hz) {
  TTovraClientApp* core = TovraClientApp;
  if (core == nullptr) return;
  if (LoggingSideTrackedByHand(*core)) {
    ShowMessage("Function not implemented for manual radio tracking");
    return;
  }
  const int radio = SingleLoggingRadio(*core);
  if (radio != 0) core->SetRadioFrequency(radio, core->GetRadioFrequency(radio) + hz);
}

// The new state goes to the radio; the state it then reports is read back once the radio has had
// time to take it, without holding the main thread meanwhile.
void ToggleOffset(bool xit) {
  TTovraClientApp* core = TovraClientApp;
  if (core == nullptr) return;
  const int radio = core->GetLoggingRadio();
  TRadioPair& pair = *core->RadioPair;
  if (xit)
    pair.SetXitStatus(radio, !pair.IsXitOn(radio));
  else
    pair.SetRitStatus(radio, !pair.IsRitOn(radio));
  QTimer::singleShot(RitReadBackDelayMs, fmTovraClientMain, [radio, xit] {
    if (TovraClientApp == nullptr) return;
    if (xit)
      TovraClientApp->RadioPair->ReadXitStatus(radio);
    else
      TovraClientApp->RadioPair->ReadRitStatus(radio);
  });
}

// A driver call on the logging radio; the pair ignores any other side.
template <typename Call>
void OnLoggingRadio(Call call) {
  if (TovraClientApp != nullptr) call(*TovraClientApp->RadioPair, TovraClientApp->GetLoggingRadio());
}

}  // namespace

std::string NextModeName(const std::vector<std::string>& modes, const std::string& group, int step) {
  if (modes.empty()) return {};
  const int count = static_cast<int>(modes.size());
  int position = -1;
  for (int i = 0; i < count && position < 0; ++i)
    if (SameText(modes[static_cast<size_t>(i)], group)) position = i;
  position += step;
  if (position >= count) position = 0;
  if (position < 0) position = count - 1;
  return modes[static_cast<size_t>(position)];
}

void CmdIncrementSpeed() { StepSpeed(true); }
void CmdDecrementSpeed() { StepSpeed(false); }
void CmdToggleMaxMinSpeed() { ToggleSpeed(TToggle::MaxMin); }
void CmdTogglePresetMaxSpeed() { ToggleSpeed(TToggle::PresetMax); }
void CmdTogglePresetMinSpeed() { ToggleSpeed(TToggle::PresetMin); }
void CmdIncrementBand() { StepBand(true); }
void CmdDecrementBand() { StepBand(false); }
void CmdIncrementMode() { StepMode(1); }
void CmdDecrementMode() { StepMode(-1); }
void CmdMoveUpFiveKhz() { StepFrequency(5000); }
void CmdMoveUpOneKhz() { StepFrequency(1000); }
void CmdMoveDownFiveKhz() { StepFrequency(-5000); }
void CmdMoveDownOneKhz() { StepFrequency(-1000); }
void CmdClearRitFrequency() {
  OnLoggingRadio([](TRadioPair& pair, int radio) { pair.ClearRit(radio); });
}
void CmdMoveRitFreqUp() {
  OnLoggingRadio([](TRadioPair& pair, int radio) { pair.MoveRitUp(radio); });
}
void CmdMoveRitFreqDown() {
  OnLoggingRadio([](TRadioPair& pair, int radio) { pair.MoveRitDown(radio); });
}
void CmdToggleRitOnOff() { ToggleOffset(false); }
void CmdToggleXitOnOff() { ToggleOffset(true); }
void CmdToggleSwrTune() {
  OnLoggingRadio([](TRadioPair& pair, int radio) { pair.ToggleSwrTune(radio); });
}
void CmdToggleXmitRcv() {
  OnLoggingRadio([](TRadioPair& pair, int radio) { pair.ToggleXmitRcv(radio); });
}
void CmdIncrementAfGain() {
  OnLoggingRadio([](TRadioPair& pair, int radio) { pair.ChangeAfGain(radio, true); });
}
void CmdDecrementAfGain() {
  OnLoggingRadio([](TRadioPair& pair, int radio) { pair.ChangeAfGain(radio, false); });
}
void CmdMoveRfGainUp() {
  OnLoggingRadio([](TRadioPair& pair, int radio) { pair.MoveRfGainUp(radio); });
}
void CmdMoveRfGainDown() {
  OnLoggingRadio([](TRadioPair& pair, int radio) { pair.MoveRfGainDown(radio); });
}

void CmdQuickModeQsy() {
  TfmTovraClientMain* w;
  TTovraClientApp* core;
  if (!Reach(w, core)) return;
  CmdSilentlyLogQso();
  core->QuickModeQsy();
  w->UpdateModeQsyPanels();
  QLabel* panel = core->GetLoggingRadio() == 1 ? w->pnLeftDupeAltMode : w->pnRightDupeAltMode;
  if (panel != nullptr) {
    panel->setAutoFillBackground(true);
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, QColor(0, 255, 0));
    panel->setPalette(palette);
  }
}

// The request to the other station to go to phone, as the Radio menu's item sends it.
void CmdRequestModeQsy() { CmdSendModeQsyRequest(); }
