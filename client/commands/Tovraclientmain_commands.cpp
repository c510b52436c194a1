// TCommandsWindowSection and the command actions: the keyboard command layer's part of the main window
// (the key dispatch and the wake-up of a manually tracked radio's listener that the window makes at its
// creation), and the command actions that log, end and prepare the QSOs of the entry lines.
#include <QAction>
#include <QLineEdit>
#include <QTableWidget>

#include <algorithm>
#include <string>
#include <vector>

#include "client/commands/Assigncmd.h"
#include "client/commands/Commandactions.h"
#include "client/commands/Commandsupport.h"
#include "client/commands/Keyassignfiles.h"
#include "client/commands/Keyemulation.h"
#include "client/commands/Windowkeys.h"
#include "client/core/Appunit.h"
#include "client/contesthost/Contestlib.h"
#include "client/logging/Enterkeyprocess.h"
#include "client/radio/Radiolib.h"
#include "client/core/Tovraclientmain.h"
#include "client/gps/Spellstatusform.h"
#include "client/keyer/Messageengine.h"
#include "platform/core/Paths.h"
#include "platform/core/TextUtil.h"
#include "strfcns/Strfcns.h"
#include "platform/sys/Event.h"
#include "platform/sys/Thread.h"
#include "platform/ui/Messages.h"

namespace {

// Goes through the event object, never through a descriptor kept from it: once the side's listener
// is stopped or restarted the old descriptor may already be closed or belong to something else.
bool WakeRadioListener(TEvent* event, const TThread* listener) {
  if (event == nullptr || event->Fd() < 0 || listener == nullptr) return false;
  event->Signal();
  return true;
}

// The radio listener of a manually tracked side (1 left, 2 right); false when that side has no open
// event or no listener waits on it.
bool WakeRadioTracking(const TfmTovraClientMain& window, int side) {
  if (side != 1 && side != 2) return false;
  return WakeRadioListener(window.Threads->RadioEvent[side - 1], window.Threads->RadioListener[side - 1]);
}

}  // namespace

using namespace commands;

TfmTovraClientMain& TCommandsWindowSection::Window() { return static_cast<TfmTovraClientMain&>(*this); }
const TfmTovraClientMain& TCommandsWindowSection::Window() const {
  return static_cast<const TfmTovraClientMain&>(*this);
}

void TCommandsWindowSection::ConnectCommandLayer() {
  TfmTovraClientMain& w = Window();
  Keys = new TWindowKeys({.Window = &w,
                          .Entry = {w.ebLeftQSOEntry, w.ebRightQSOEntry},
                          .Spot = {w.ebLeftSpotQSO, w.ebRightSpotQSO},
                          .MainLog = w.lvMainLog,
                          .PrevQso = w.lvPrevQso,
                          .StatusMap = w.pcStatusMap,
                          .BandMapPage = w.tsBandMap,
                          .SpotSearch = w.UseSpotWindowforCallSearch1,
                          .State = &w.Entry,
                          .Work = &KeyWork,
                          .BandMapSelection = &BandMapSelection,
                          .SpotPickupMark = SpotPickupMark,
                          .SendMessage =
                              [this](int side, const std::string& name) {
                                TEntryWork& entryWork = Window().EntryWork;
                                if (entryWork.SendMessage) entryWork.SendMessage(side, name);
                              },
                          .SendCwText =
                              [this](int side, const std::string& text) {
                                TEntryWork& entryWork = Window().EntryWork;
                                if (entryWork.SendCwText) entryWork.SendCwText(side, text);
                              },
                          .StopAutoCQ =
                              [this] {
                                TEntryWork& entryWork = Window().EntryWork;
                                if (entryWork.StopAutoCQ) entryWork.StopAutoCQ();
                              },
                          .FocusLoggingEntry = [this] { Window().FocusLoggingEntry(); },
                          .EnterKey = [this](int side) { ProcessEntryEnter(side); }});
  if (TovraClientApp != nullptr) {
    // Through the window of the moment, so the core never calls a window that has gone.
    TovraClientApp->WakeRadioTracking = [](int side) {
      TfmTovraClientMain* window = fmTovraClientMain;
      return window != nullptr && WakeRadioTracking(*window, side);
    };
  }
  // The command panel holds the command lines of the message and command file; the contest set-up
  // applies them to the command key table.
  if (!w.ContestWork.RegisterCommandButtons) {
    w.ContestWork.RegisterCommandButtons = [] {
      std::vector<TKeyAssignLine> rows;
      if (TovraClientApp != nullptr) ReadCommandLines(TovraClientApp->GetCmdMsgFile(), rows);
      ApplyCommandPanel(rows);
    };
  }
  RegisterNAEmulationHandlers();
  if (!KeyWork.BufferSecondCall) KeyWork.BufferSecondCall = CmdBufferSecondCall;
  if (!KeyWork.SendQRZ) KeyWork.SendQRZ = CmdSendQRZ;
  if (!w.EntryWork.SendTovra) w.EntryWork.SendTovra = [](int) { CmdSendTovra(); };
  if (!w.EntryWork.ShowPreviousQsos) w.EntryWork.ShowPreviousQsos = CmdShowStationQsos;
  if (!KeyWork.MoveRfGainUp) KeyWork.MoveRfGainUp = CmdMoveRfGainUp;
  if (!KeyWork.MoveRfGainDown) KeyWork.MoveRfGainDown = CmdMoveRfGainDown;
  if (!w.SizeToFitCenterPanels) w.SizeToFitCenterPanels = CmdSizeToFitCenterPanels;
  // The item's tick is the fit's state, which the command itself turns: the automatic toggle of a
  // checkable item is taken back first.
  if (QAction* fit = w.SizetoFitCenterPanels1) {
    fit->setCheckable(true);
    QObject::disconnect(fit, &QAction::triggered, nullptr, nullptr);
    QObject::connect(fit, &QAction::triggered, &w, [this, fit] {
      fit->setChecked(!fit->isChecked());
      TfmTovraClientMain& window = Window();
      if (window.SizeToFitCenterPanels) window.SizeToFitCenterPanels();
    });
  }
  if (w.SoapBox1 != nullptr) {
    QObject::disconnect(w.SoapBox1, &QAction::triggered, nullptr, nullptr);
    QObject::connect(w.SoapBox1, &QAction::triggered, &w, [] { CmdAccessSoapbox(); });
  }
  // The Edit menu's silent log is the command's: the station position, the fill test and the
  // previous message come with it.
  if (auto* silently = w.findChild<QAction*>("SilentlyLogQSO1")) {
    QObject::disconnect(silently, &QAction::triggered, nullptr, nullptr);
    QObject::connect(silently, &QAction::triggered, &w, [] { CmdSilentlyLogQso(); });
  }
  if (!w.EntryWork.KeyEmulatorCharacter) {
    w.EntryWork.KeyEmulatorCharacter = [](char character) {
      TTovraClientApp* core = TovraClientApp;
      TfmTovraClientMain* window = fmTovraClientMain;
      if (core == nullptr || window == nullptr) return;
      TKeyEmulatorNA& emulator = core->GetKeyEmulator();
      // A "+" the emulation takes ends the QSO: out of the line first, so the QSO is logged without it.
      if (character == '+' && emulator.IsEnabled() && emulator.KeySwitch(naPlus)) {
        if (QLineEdit* line = EntryLine(*window, LoggingSide(*core)))
          line->setText(line->text().remove(QChar('+')));
      }
      emulator.HandleKeyChar(character);
    };
  }
}

// ---- the command actions. Each runs on the main thread through the window of the moment and does
// ---- nothing while no window or core exists.
namespace {


enum class TSilentLog { Plain, KeepCall, MultiCounty };

// Logs the logging side's entry without sending anything; the exchange message it would have sent is
// kept as the side's previous message, so the previous-message commands can still send it.
bool SilentlyLog(TSilentLog kind) {
  TfmTovraClientMain* w = fmTovraClientMain;
  TTovraClientApp* core = TovraClientApp;
  if (w == nullptr || core == nullptr) return false;
  if (!core->StationPositionCaptured && w->Messages && w->Messages->Window.CaptureStationPosition)
    w->Messages->Window.CaptureStationPosition();
  if (!LoggingRadioIsSingle(*core)) return false;
  const int side = LoggingSide(*core);
  QLineEdit* line = EntryLine(*w, side);
  if (line == nullptr) return false;
  if (kind != TSilentLog::KeepCall && line->text().isEmpty()) return false;
  if (kind != TSilentLog::MultiCounty && w->EntryFillField(side) != 0) {
    w->ShowEntryRefusal(side);
    ShowMessage("Fills are needed -- see Check Grid");
    FocusEntryLine(*w, side);
    return false;
  }
  std::string previous;
  if (w->Messages) previous = w->Messages->ExpandMessageSymbols(CutText(w->Messages->GetMessageText("SPX"), 100), false);
  // Without an exchange message the sent text the log takes stays as it was: the station's call alone
  // is no sent exchange and the module would refuse the QSO.
  const std::string sentBefore = core->LastSentMessage;
  core->StorePreviousMessage(side, CutText(previous, 100));
  if (Trim(previous).empty()) core->LastSentMessage = sentBefore;
  const bool logged = kind == TSilentLog::MultiCounty ? w->SilentlyLogMultiQso() : w->SilentlyLogQso(kind == TSilentLog::KeepCall);
  if (logged) {
    w->Keys->SendWhileEnteringSuspended = false;
    core->ClearLastSentCall();
    core->ResetStationPositionCapture();
    if (auto* item = w->findChild<QAction*>("SendCallWhileEntering1")) item->setChecked(w->Entry.SendCallWhileEnteringSetting);
  }
  FocusEntryLine(*w, side);
  return logged;
}

bool ExchangeComplete(TfmTovraClientMain& w, int side) { return w.EntryFillField(side) == 0; }

void SetCQRunning(TfmTovraClientMain& w) {
  if (w.Messages) w.Messages->CqRunning = true;
}

// After an ending: the side is ready for the next caller in its spot field or its entry line.
void ApplyEndingFocus(TfmTovraClientMain& w, TTovraClientApp& core) {
  const int radio = core.GetLoggingRadio();
  if (radio != 1 && radio != 2) return;
  QLineEdit* spot = radio == 2 ? w.ebRightSpotQSO : w.ebLeftSpotQSO;
  QLineEdit* entry = EntryLine(w, radio);
  const bool spotActive = radio == 2 ? w.Entry.RightSpotWindowInUse : w.Entry.LeftSpotWindowInUse;
  if (spotActive && spot != nullptr) {
    spot->clear();
    if (w.UseSpotWindowforCallSearch1 != nullptr && w.UseSpotWindowforCallSearch1->isChecked()) {
      spot->setFocus();
      return;
    }
    if (entry != nullptr) entry->clear();
  }
  if (entry != nullptr) entry->setFocus();
}

void CheckGpsAdvisory(TfmTovraClientMain& w) {
  if (w.Messages && w.Messages->Window.CheckGpsAdvisory) w.Messages->Window.CheckGpsAdvisory();
}

// The CQT text with the CQ to follow: on phone the radio's own ending.
void SendCQTEnding(TfmTovraClientMain& w, TTovraClientApp& core) {
  const std::string cqt = w.Messages ? CutText(w.Messages->GetMessageText("CQT"), 29) : std::string();
  const std::string cq = w.Messages ? CutText(w.Messages->GetMessageText("CQ"), 29) : std::string();
  core.SendMessageText(cqt, cq, false);
}


// QRZ and QSL: the message, the log, then the side is ready for the next caller.
void SendAndLog(const std::string& name) {
  TfmTovraClientMain* w;
  TTovraClientApp* core;
  if (!Reach(w, core)) return;
  const int side = LoggingSide(*core);
  if (!ExchangeComplete(*w, side)) {
    CmdRequestFills();
    return;
  }
  if (!name.empty()) w->SendMessageByName(name);
  CmdSilentlyLogQso();
  ApplyEndingFocus(*w, *core);
  core->SetEntryState(side, 1);
  SetCQRunning(*w);
}

}  // namespace

void CmdSilentlyLogQso() { SilentlyLog(TSilentLog::Plain); }
void CmdSilentlyLogQsoKeepCall() { SilentlyLog(TSilentLog::KeepCall); }
void CmdSilentlyLogMultiQso() { SilentlyLog(TSilentLog::MultiCounty); }

void CmdRequestFills() {
  TfmTovraClientMain* w;
  TTovraClientApp* core;
  if (!Reach(w, core)) return;
  const int side = core->GetLoggingRadio();
  if (side != 1 && side != 2) return;
  const int fill = w->EntryFillField(side);
  core->SetFillField(side, fill);
  if (w->Messages) {
    w->Messages->CallSentWhileEntering = w->Entry.CallAlreadySent;
    w->Messages->SendFillRequest(side);
  }
  FocusEntryLine(*w, side);
}

void CmdClearEntryWindow() {
  TfmTovraClientMain* w;
  TTovraClientApp* core;
  if (!Reach(w, core)) return;
  const int radio = core->GetLoggingRadio();
  if (radio != 1 && radio != 2) {
    if (w->ebLeftQSOEntry != nullptr) w->ebLeftQSOEntry->clear();
    return;
  }
  if (QLineEdit* line = EntryLine(*w, radio)) {
    line->clear();
    line->setPalette(QPalette());
  }
  core->ResetStationPositionCapture();
}

void CmdBufferSecondCall() {
  TfmTovraClientMain* w;
  TTovraClientApp* core;
  if (!Reach(w, core)) return;
  const int side = FocusedEntrySide(*w);
  if (side == 0) return;
  QLineEdit* line = EntryLine(*w, side);
  const std::string text = line->text().toStdString();
  core->NoteCallCorrection(text, side);
  char held[TEnterKeyProcessor::EntryTextLength + 1] = {};
  core->GetEntryProcessorText(side, held, TEnterKeyProcessor::EntryTextLength);
  const std::string call = held;
  if (!call.empty()) {
    const size_t at = UpperCase(text.substr(0, 50)).find(call);
    if (at != std::string::npos) {
      line->setText(QString::fromStdString(std::string(text).erase(at, call.size())));
      line->end(false);
    }
  }
  core->SetEntryState(side, 10);
}

void CmdSendCQT() {
  TfmTovraClientMain* w;
  TTovraClientApp* core;
  if (!Reach(w, core)) return;
  const int side = LoggingSide(*core);
  if (!ExchangeComplete(*w, side)) {
    CmdRequestFills();
    return;
  }
  // Logged before the focus rule, which may empty the entry line when the spot field is in use; and
  // only a logged QSO hears the ending.
  if (!SilentlyLog(TSilentLog::Plain)) return;
  ApplyEndingFocus(*w, *core);
  CheckGpsAdvisory(*w);
  SetCQRunning(*w);
  SendCQTEnding(*w, *core);
  core->SetEntryState(side, 1);
}

void CmdSendCQTNoLog() {
  TfmTovraClientMain* w;
  TTovraClientApp* core;
  if (!Reach(w, core)) return;
  const int side = LoggingSide(*core);
  SendCQTEnding(*w, *core);
  if (!ExchangeComplete(*w, side)) return;
  core->SetEntryState(side, 1);
  CmdSilentlyLogQso();
  ApplyEndingFocus(*w, *core);
  CheckGpsAdvisory(*w);
  SetCQRunning(*w);
}

void CmdSendQRZ() { SendAndLog("QRZ"); }

void CmdSendQSL() {
  TTovraClientApp* core = TovraClientApp;
  if (core == nullptr || fmTovraClientMain == nullptr || !LoggingRadioIsSingle(*core)) return;
  const int choice = fmTovraClientMain->Entry.QslMessageChoice;
  SendAndLog(choice >= 0 && choice <= 2 ? "QS" + std::to_string(choice) : std::string());
}

// ---- message-sending commands
namespace {

// The steps a message command is built from: the logging-radio check, the focus, send by name, send by
// mode, and the CQ-running mark it leaves.
enum TStep : char { kCheck = 'K', kFocus = 'F', kSend = 'S', kByMode = 'M' };
enum class TCqMark { Unchanged, Set, Cleared };


void RunSteps(const char* steps, const std::string& name, const char* voice, TCqMark mark) {
  TfmTovraClientMain* w;
  TTovraClientApp* core;
  if (!Reach(w, core)) return;
  for (const char* step = steps; *step != 0; ++step) {
    switch (*step) {
      case kCheck:
        if (!LoggingRadioIsSingle(*core)) return;
        break;
      case kFocus: FocusLoggingEntry(*w, *core); break;
      case kSend: w->SendMessageByName(name); break;
      case kByMode: {
        const int side = core->GetLoggingRadio();
        const std::string group = CutText(core->GetRadioModeGroup(side), 4);
        if (group == "CW")
          w->SendMessageByName(name);
        else if (group == "PH")
          core->PlayRadioVoiceMessage(side, voice);
        break;
      }
    }
  }
  if (mark != TCqMark::Unchanged && w->Messages) w->Messages->CqRunning = mark == TCqMark::Set;
}

// The query commands: a word of the focused entry line, on that line's side.
enum class TWord { Last, First };
void SendEntryWord(TWord which, bool query) {
  TfmTovraClientMain* w;
  TTovraClientApp* core;
  if (!Reach(w, core)) return;
  const int side = FocusedEntrySide(*w);
  if (side == 0) return;
  const std::string word = EntryWordText(EntryLine(*w, side)->text().toStdString(), which == TWord::Last, query);
  core->SendKeyerTextOn(side, word, false);
  if (w->Messages) w->Messages->CqRunning = false;
}

void ResendPrevious(int side) {
  TfmTovraClientMain* w;
  TTovraClientApp* core;
  if (!Reach(w, core) || (side != 1 && side != 2)) return;
  core->ResendPreviousMessage(side);
  FocusLoggingEntry(*w, *core);
  if (w->Messages) w->Messages->CqRunning = false;
}

}  // namespace

void CmdSendQRL() { RunSteps("KSF", "QRL", "", TCqMark::Unchanged); }
void CmdSendQRU() { RunSteps("KSF", "QRU", "", TCqMark::Unchanged); }
void CmdSendQSY() {
  const int band = TovraClientApp != nullptr ? TovraClientApp->GetLoggingRadioBand() : 0;
  RunSteps("KSF", CutText("QSY-" + std::to_string(band), 7), "", TCqMark::Unchanged);
}
void CmdSendModeQsyRequest() { RunSteps("KSF", "QSY-M", "", TCqMark::Unchanged); }
void CmdSendCQ() { RunSteps("KFMF", "CQ", "SendCQ", TCqMark::Set); }
void CmdSendCQAlt() { RunSteps("KFMF", "CQ-ALT", "SendCQ", TCqMark::Set); }
void CmdSendCQD() { RunSteps("KFSF", "CQD", "", TCqMark::Cleared); }
void CmdSendSPX() { RunSteps("KFSF", "SPX", "", TCqMark::Cleared); }
void CmdSendQ1() { RunSteps("KSF", "Q1", "", TCqMark::Cleared); }
void CmdSendQ2() { RunSteps("KSF", "Q2", "", TCqMark::Cleared); }
void CmdSendQ3() { RunSteps("KSF", "Q3", "", TCqMark::Cleared); }
void CmdSendQ4() { RunSteps("KSF", "Q4", "", TCqMark::Cleared); }
void CmdSendQ5() { RunSteps("KSF", "Q5", "", TCqMark::Cleared); }
void CmdSendQA() { RunSteps("KSF", "QA", "", TCqMark::Cleared); }
void CmdSendA1() { RunSteps("KSF", "A1", "", TCqMark::Cleared); }
void CmdSendA2() { RunSteps("KSF", "A2", "", TCqMark::Cleared); }
void CmdSendA3() { RunSteps("KMF", "A3", "SendCTY1", TCqMark::Cleared); }
void CmdSendA4() { RunSteps("KSF", "A4", "", TCqMark::Cleared); }
void CmdSendA5() { RunSteps("KSF", "A5", "", TCqMark::Cleared); }
void CmdSendAA() { RunSteps("KSF", "AA", "", TCqMark::Cleared); }

void CmdSendLastWordQuery() { SendEntryWord(TWord::Last, true); }
void CmdSendLastWordNoQuery() { SendEntryWord(TWord::Last, false); }
void CmdSendFirstWordQuery() { SendEntryWord(TWord::First, true); }

std::string EntryWordText(const std::string& entry, bool last, bool query) {
  constexpr size_t kQueryLength = 29;
  const std::string text = CutText(entry, kQueryLength);
  std::vector<std::string> words;
  for (size_t at = 0; at < text.size();) {
    const size_t start = text.find_first_not_of(' ', at);
    if (start == std::string::npos) break;
    const size_t end = std::min(text.find(' ', start), text.size());
    words.push_back(text.substr(start, end - start));
    at = end;
  }
  std::string word = words.empty() ? std::string() : last ? words.back() : words.front();
  if (query && word.size() < kQueryLength) word += "?";
  return UpperCase(word);
}

std::string SerialNumberText(int number, bool leadingZeros) {
  std::string digits = std::to_string(number);
  if (leadingZeros && digits.size() < 3) digits.insert(0, 3 - digits.size(), '0');
  return CutText("NR" + digits, 11);
}

void CmdSendLastSerialNumber() {
  TfmTovraClientMain* w;
  TTovraClientApp* core;
  if (!Reach(w, core)) return;
  const auto* zeros = w->findChild<QAction*>("SendLeadingZerosonSequenceNumbers1");
  const int side = core->GetLoggingRadio() == 1 ? 1 : 2;
  core->SendKeyerTextOn(side, SerialNumberText(w->FindLastSerialNumber(), zeros != nullptr && zeros->isChecked()), false);
  FocusLoggingEntry(*w, *core);
  if (w->Messages) w->Messages->CqRunning = false;
}

void CmdSendPrevMsgLoggingRadio() {
  if (TovraClientApp != nullptr) ResendPrevious(LoggingSide(*TovraClientApp));
}
void CmdSendPrevMsgNonLoggingRadio() {
  if (TovraClientApp == nullptr) return;
  const int radio = TovraClientApp->GetLoggingRadio();
  ResendPrevious(radio == 1 ? 2 : radio == 2 ? 1 : 0);
}
void CmdSendPrevMsgLeftRadio() { ResendPrevious(1); }
void CmdSendPrevMsgRightRadio() { ResendPrevious(2); }

void CmdSendSP() {
  TfmTovraClientMain* w;
  TTovraClientApp* core;
  if (!Reach(w, core) || !LoggingRadioIsSingle(*core)) return;
  FocusLoggingEntry(*w, *core);
  w->SendMessageByName("SP");
  const int keyer = core->GetActiveKeyer();
  if (keyer == 1 || keyer == 2) {
    core->SetSearchAndPounce(keyer, true);
    core->SetEntryStateFromMessage(keyer, "SP");
  }
  FocusLoggingEntry(*w, *core);
  QLineEdit* line = EntryLine(*w, LoggingSide(*core));
  const auto* autoSpace = w->findChild<QAction*>("AutospaceaftercallinSP1");
  if (line != nullptr && autoSpace != nullptr && autoSpace->isChecked())
    line->setText(QString::fromStdString(TrimRight(line->text().toStdString()) + " "));
  if (line != nullptr) line->end(false);
  if (w->Messages) w->Messages->CqRunning = false;
}

namespace {

// The radio's own keyer by the step, else the active keyer's speed by a step, kept within the keyer's
// own minimum and maximum.
void StepKeyerSpeed(int step) {
  TTovraClientApp* core = TovraClientApp;
  if (core == nullptr) return;
  if (const int radio = RadioKeyerSide(*core)) {
    core->RadioPair->IncrementPaddleSpeed(radio, step);
    return;
  }
  const int keyer = core->GetActiveKeyer();
  if (keyer != 1 && keyer != 2) return;
  const int low = core->GetKeyerMinSpeed(keyer), high = core->GetKeyerMaxSpeed(keyer);
  int speed = core->GetKeyerSpeed(keyer) + step;
  if (high >= low) speed = std::clamp(speed, low, high);
  core->SetLoggingKeyerSpeed(speed);
}
}  // namespace

void CmdDecrementSpeedByTwo() { StepKeyerSpeed(-2); }
void CmdIncrementSpeedByTwo() { StepKeyerSpeed(2); }

// The logging radio's own auto-CQ switch and the active keyer's, each inverted; a repeat under way
// stops first.
void CmdToggleAutoCQ() {
  TTovraClientApp* core = TovraClientApp;
  if (core == nullptr) return;
  if (const int radio = RadioKeyerSide(*core)) {
    const bool on = core->RadioPair->IsAutoCQOn(radio);
    if (on) core->StopRadioAutoCQ();
    core->RadioPair->SetAutoCQ(radio, !on);
  }
  const int keyer = core->GetActiveKeyer();
  if (keyer != 1 && keyer != 2) return;
  const bool on = core->IsKeyerAutoCQOn(keyer);
  if (on) core->StopAutoCQ();
  core->SetKeyerAutoCQ(keyer, !on);
  // The status bar's "AutoCQ: ..." shows the new switches.
  if (fmTovraClientMain != nullptr) fmTovraClientMain->UpdateDeviceStatus(true);
}

// ---- the exchange message and the speed steps of the radio's own keyer
void CmdSendTovra() {
  TfmTovraClientMain* w;
  TTovraClientApp* core;
  if (!Reach(w, core)) return;
  // Expanded as with "Send Call While Entering" off: the call goes out whole, once.
  auto* sendCall = w->findChild<QAction*>("SendCallWhileEntering1");
  const bool checked = sendCall != nullptr && sendCall->isChecked();
  const bool coreSwitch = core->SendCallWhileEntering;
  if (sendCall != nullptr) sendCall->setChecked(false);
  core->SendCallWhileEntering = false;
  const int side = LoggingSide(*core);
  // The entry's own road for its messages, which the message side points at the message engine.
  if (w->EntryWork.SendMessage)
    w->EntryWork.SendMessage(side, "Tovra");
  else
    w->SendMessageByName("Tovra");
  if (w->Messages) w->Messages->CqRunning = false;
  core->SetEntryState(side, 2);
  QLineEdit* line = EntryLine(*w, side);
  char call[31] = {};
  if (line != nullptr) strfcns::ExtractLastCallSign(line->text().left(255).toStdString().c_str(), call);
  w->CurrentCall = call;
  core->SetEntryCall(side, w->CurrentCall);
  char lead[2] = {};
  if (core->Contest) core->Contest->GetLeadCharOnCheckOne(lead);
  if (line != nullptr) {
    line->setText(line->text() + " " + QString::fromLatin1(lead));
    line->end(false);
  }
  if (sendCall != nullptr) sendCall->setChecked(checked);
  core->SendCallWhileEntering = coreSwitch;
}

void CmdRepeatExchange() {
  if (fmTovraClientMain != nullptr && fmTovraClientMain->Messages) fmTovraClientMain->Messages->CqRunning = false;
  CmdSendTovra();
}

// ---- the other logging and entry-line commands
void CmdReviseLastQso() {
  if (fmTovraClientMain != nullptr) fmTovraClientMain->ReviseLastLogEntry1Click();
}

void CmdRemoveLastQso() {
  if (fmTovraClientMain != nullptr) fmTovraClientMain->RemoveLastLogEntry1Click();
}

void CmdAddCallToBandmap() {
  TfmTovraClientMain* w;
  TTovraClientApp* core;
  if (!Reach(w, core)) return;
  const int side = FocusedEntrySide(*w);
  if (side == 0) return;
  QLineEdit* line = EntryLine(*w, side);
  core->SpotLastCallInText(side, line->text().toStdString());
  w->RefreshBandMapView();
  line->clear();
  if (w->pcStatusMap != nullptr && w->tsBandMap != nullptr) w->pcStatusMap->setCurrentWidget(w->tsBandMap);
  if (QLineEdit* spot = SpotField(*w, side)) spot->show();
}

void CmdAddLocalOperatorNote() {
  TfmTovraClientMain* w;
  TTovraClientApp* core;
  if (!Reach(w, core)) return;
  w->OperatorNotes1Click();
  FocusLoggingEntry(*w, *core);
}

void CmdToggleLoggingRadio() {
  TfmTovraClientMain* w;
  TTovraClientApp* core;
  if (!Reach(w, core)) return;
  const int before = core->GetLoggingRadio();
  const int other = before == 1 ? 2 : 1;
  if ((before == 1 || before == 2) && core->IsRadioConnected(other)) core->SwapLoggingRadio();
  w->ShowRadioValues(1);
  w->ShowRadioValues(2);
  const int radio = core->GetLoggingRadio();
  if ((radio == 1 || radio == 2) && w->IsConnectedToServer)
    core->SendToServer(";FREQ:" + std::to_string(core->GetRadioFrequency(radio)));
  if (core->FollowLoggingBand) core->FollowLoggingBand();
  if (w->sgCheck != nullptr) w->sgCheck->viewport()->update();
  if (radio != 1 && radio != 2) return;
  const bool spotActive = radio == 2 ? w->Entry.RightSpotWindowInUse : w->Entry.LeftSpotWindowInUse;
  QLineEdit* target = spotActive ? SpotField(*w, radio) : EntryLine(*w, radio);
  if (target != nullptr) target->setFocus();
  core->SetActiveKeyer(radio);
}

void CmdToggleSpellStatus() {
  TfmTovraClientMain* w;
  TTovraClientApp* core;
  if (!Reach(w, core)) return;
  // The window is made at its first showing, so the key opens it the first time too.
  if (w->fmSpellStatus != nullptr && w->fmSpellStatus->isVisible())
    w->fmSpellStatus->close();
  else if (w->ShowSpellingStatus)
    w->ShowSpellingStatus();
  FocusLoggingEntry(*w, *core);
}

void CmdPerformCallSearch() {
  TfmTovraClientMain* w;
  TTovraClientApp* core;
  if (!Reach(w, core)) return;
  const int side = SingleLoggingRadio(*core);
  if (side == 0) return;
  (side == 2 ? w->Entry.RightSpotWindowInUse : w->Entry.LeftSpotWindowInUse) = true;
  QLineEdit* line = EntryLine(*w, side);
  QLineEdit* spot = SpotField(*w, side);
  if (line == nullptr || spot == nullptr) return;
  if (!line->text().isEmpty()) {
    spot->show();
    if (w->UseSpotWindowforCallSearch1 != nullptr) w->UseSpotWindowforCallSearch1->setChecked(true);
    spot->setText(line->text());
    spot->setFocus();
  } else {
    if (w->UseSpotWindowforCallSearch1 != nullptr) w->UseSpotWindowforCallSearch1->setChecked(false);
    line->setFocus();
  }
}

void CmdHomeKey() {
  TfmTovraClientMain* w;
  TTovraClientApp* core;
  if (Reach(w, core)) FocusLoggingEntry(*w, *core);
}

void CmdResumeMultiCounty() {
  TfmTovraClientMain* w;
  TTovraClientApp* core;
  if (!Reach(w, core)) return;
  if (w->MultiCountyStarted) {
    if (w->ShowMultiCountyOperation) w->ShowMultiCountyOperation();
    return;
  }
  TTovraClientApp::TContestMenuBuffers buffers{};
  int code = 0;
  core->ProcessContestMenuItem("Initiate Multi-County Operation", buffers, code);
  w->MultiCountyStarted = true;
  if (w->StartMultiCountyOperation) w->StartMultiCountyOperation();
}

// ---- shared routines
void SendKeyMessageCallback(const std::string& key) {
  if (fmTovraClientMain != nullptr && fmTovraClientMain->Messages) fmTovraClientMain->Messages->SendKeyMessage(key);
}

bool IsInCWSegment(int kilohertz) {
  static constexpr int kSegments[][2] = {{1800, 2000},   {3500, 3600},   {7000, 7125},   {10100, 10150},
                                         {14000, 14150}, {18068, 18110}, {21000, 21200}, {24890, 24930},
                                         {28000, 28300}, {50000, 50100}, {144000, 144100}};
  for (const auto& segment : kSegments)
    if (kilohertz >= segment[0] && kilohertz <= segment[1]) return true;
  return false;
}

// ---- editing the message of a function key
namespace {
constexpr const char kTempMessageFile[] = "zzzTempMsg.Msg";
}

void ModifyFunctionKeyMessage(const std::string& key) {
  TfmTovraClientMain* w;
  TTovraClientApp* core;
  if (!Reach(w, core) || !w->Messages) return;
  // The panels as they are go aside first: an edit that is not applied brings them back.
  const std::string saved = PathJoin(core->Files().DevicesDir, kTempMessageFile);
  w->Messages->Panel.SaveMessagesAndCommands(saved);
  const std::string templateFile = core->GetMessageTemplateFile();
  w->Messages->Panel.LoadMessagesAndCommands(templateFile);
  w->EditingMessages = true;
  const int advisory = core->GpsAdvisoryMode;
  core->GpsAdvisoryMode = 0;
  if (w->pcRight != nullptr && w->tsMessages != nullptr) w->pcRight->setCurrentWidget(w->tsMessages);
  w->ModifyMessageKey = key;
  if (w->WizardActions.EditMessages) w->WizardActions.EditMessages(templateFile);
  const bool applied = w->WizardActions.TakeMessagesEdited && w->WizardActions.TakeMessagesEdited();
  if (!applied) w->Messages->Panel.LoadMessagesAndCommands(saved);
  core->GpsAdvisoryMode = advisory;
  w->EditingMessages = false;
}

void CmdModifyF1Msg() { ModifyFunctionKeyMessage("F1"); }
void CmdModifyF2Msg() { ModifyFunctionKeyMessage("F2"); }
void CmdModifyF3Msg() { ModifyFunctionKeyMessage("F3"); }
void CmdModifyF4Msg() { ModifyFunctionKeyMessage("F4"); }
void CmdModifyF5Msg() { ModifyFunctionKeyMessage("F5"); }
void CmdModifyF6Msg() { ModifyFunctionKeyMessage("F6"); }
void CmdModifyF7Msg() { ModifyFunctionKeyMessage("F7"); }
void CmdModifyF8Msg() { ModifyFunctionKeyMessage("F8"); }
