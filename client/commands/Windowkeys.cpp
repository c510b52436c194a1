// The main window's key dispatch (key-down, character, key-up) on virtual-key codes, the command key
// table's key lookups and the Enter key of the entry and spot fields.
#include "client/commands/Windowkeys.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTabWidget>
#include <QTreeWidget>

#include <algorithm>
#include <array>

#include "client/commands/Assigncmd.h"
#include "client/commands/Keydispatch.h"
#include "client/commands/Keyemulation.h"
#include "client/commands/Keywork.h"
#include "platform/ui/Keyevents.h"
#include "client/core/Appunit.h"
#include "client/core/Standingforms.h"
#include "client/logging/EntryState.h"
#include "client/logging/LogListView.h"
#include "platform/core/TextUtil.h"

namespace {

// Turns one physical key into two rounds of work: the press goes through key-down and character
// handling, and the release runs the assigned command, message or fixed action. DispatchKeyEvent
// is the way in from Qt; it translates the key and calls FormKeyDown and FormKeyPress, or
// FormKeyUp. The handlers take the code or character by reference, and a zero left there tells the
// dispatcher that the key was used up. The table of held keys links the rounds, so a release
// counts only after its press was recorded. Enter in a spot field ends in SearchCallFromSpotField
// or TakeSpotLine, which fill the entry line of the same side.
constexpr size_t kQueryLength = 29;

QString ToQ(const std::string& text) { return QString::fromStdString(text); }
std::string Std(const QLineEdit* edit) { return edit->text().toStdString(); }

void CaretToEnd(QLineEdit* edit) { edit->setCursorPosition(static_cast<int>(edit->text().size())); }

std::string WithoutWhitespace(const QString& text) {
  std::string out;
  for (QChar c : text)
    if (c != ' ' && c != '\t' && c != '\r' && c != '\n') out += c.toLatin1();
  return out;
}

// The last blank-separated word of the first 29 characters; empty when there is none.
std::string LastWord(const std::string& entry) {
  const std::string head = entry.substr(0, kQueryLength);
  const size_t end = head.find_last_not_of(' ');
  if (end == std::string::npos) return {};
  const size_t start = head.find_last_of(' ', end);
  return head.substr(start == std::string::npos ? 0 : start + 1, end - (start == std::string::npos ? 0 : start + 1) + 1);
}

bool IsSpace(QChar c) { return c == ' '; }

// A key's press as the main window saw it: the control that took it and the modifiers held then. The
// release belongs to that press: it is handed on only when the same control gets it, with those modifiers.
struct TKeyPress {
  bool down = false;
  // Becomes null when the control is deleted while the key is down, so the release then matches no
  // widget and is dropped.
  QPointer<QWidget> control;
  TShiftState shift = 0;
};
// Indexed directly by virtual-key code, so the codes used here have to stay below 256.
std::array<TKeyPress, 256> g_pressed{};

}  // namespace

// ---- the command key table's lookups

bool RunKeySlotGroup(const CommandKeyTable& table, TKeyGroup group, uint16_t& key) {
  const int slot = FunctionKeySlot(group, key);
  return slot >= 0 && table.RunKeySlot(slot, key);
}

bool RunKeySlotPlain(const CommandKeyTable& table, uint16_t& key) {
  // Plain F11 belongs to the NA emulation while it is on and its F11 switch is set.
  if (key == vkF1 + 10 && TovraClientApp != nullptr) {
    const TKeyEmulatorNA& emulator = TovraClientApp->GetKeyEmulator();
    // Reports the key as handled without running a slot, which makes FormKeyUp return before its
    // fixed keys.
    if (emulator.IsEnabled() && emulator.KeySwitch(naF11)) return true;
  }
  return RunKeySlotGroup(table, kgPlain, key);
}
bool RunKeySlotAlt(const CommandKeyTable& table, uint16_t& key) { return RunKeySlotGroup(table, kgAlt, key); }
bool RunKeySlotShift(const CommandKeyTable& table, uint16_t& key) { return RunKeySlotGroup(table, kgShift, key); }
bool RunKeySlotCtrl(const CommandKeyTable& table, uint16_t& key) { return RunKeySlotGroup(table, kgCtrl, key); }

bool RunKeySlotNumPad(const CommandKeyTable& table, uint16_t code) {
  const int slot = NumPadSlot(code);
  return slot >= 0 && table.RunKeySlot(slot, code);
}

// Insert and keypad plus are tried first, whatever modifiers are held, but only when their slot
// holds an action; otherwise they fall through to the groups. With several modifiers down, Alt
// wins over Shift and Shift over Ctrl, so Alt+Shift+F3 is looked up in the Alt group.
bool DispatchKeyToCommand(const CommandKeyTable& table, uint16_t& key, TShiftState shift) {
  if (key == vkInsert && table.Key(kSlotInsert) != nullptr) return table.RunKeySlot(kSlotInsert, key);
  if (key == vkAdd && table.Key(kSlotPlus) != nullptr) return table.RunKeySlot(kSlotPlus, key);
  if ((shift & (ssShift | ssAlt | ssCtrl)) == 0) return RunKeySlotPlain(table, key);
  if (HasAlt(shift)) return RunKeySlotAlt(table, key);
  if (HasShift(shift)) return RunKeySlotShift(table, key);
  return RunKeySlotCtrl(table, key);
}

// Gives the index into MessageKeyNames, or -1 for a key without a message. Plain F1 to F12 are 0
// to 11 and with Ctrl 12 to 23; a held Shift rules a message out.
int MessageKeyOf(uint16_t key, TShiftState shift) {
  if (key < vkF1 || key > vkF12 || HasShift(shift)) return -1;
  const int n = key - vkF1;  // 0 .. 11
  if (HasAlt(shift)) {
    if (n == 3 || n == 5) return -1;  // no message row names Alt+F4 or Alt+F6
    // The two absent rows close up the numbering: Alt+F3 is 26, Alt+F5 is 24 + 4 - 1 = 27, Alt+F7
    // is 24 + 6 - 2 = 28 and Alt+F12 is 33.
    return 24 + n - (n > 5 ? 2 : n > 3 ? 1 : 0);
  }
  return HasCtrl(shift) ? 12 + n : n;
}

// Works in integers, so no rounding enters the frequency: "7030.25" gives 7030 * 1000, then 2 *
// 100 and 5 * 10, together 7030250. Decimals after the third are ignored, and text that starts
// with neither a digit nor a point gives 0.
int64_t KilohertzToHertz(std::string_view text) {
  int64_t hz = 0;
  size_t i = 0;
  // The bound stops the digits before the value can reach 10^13, so the multiplication by 1000
  // still fits in 64 bits.
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9' && hz < 1'000'000'000'000; ++i) hz = hz * 10 + (text[i] - '0');
  hz *= 1000;
  if (i < text.size() && text[i] == '.') {
    int64_t scale = 100;
    for (++i; i < text.size() && text[i] >= '0' && text[i] <= '9' && scale > 0; ++i, scale /= 10) hz += (text[i] - '0') * scale;
  }
  return hz;
}

// ---- the adapter: a Qt key event of the main window as key-down and character, or key-up

TWindowKeys::TWindowKeys(const TWindowKeyControls& controls) : QObject(controls.Window), c_(controls) {}

bool TWindowKeys::DispatchKeyEvent(QObject* target, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::ShortcutOverride) return false;
  auto* widget = qobject_cast<QWidget*>(target);
  // Dialogs and other top-level windows have a window() of their own, so their keys pass by
  // untouched.
  if (widget == nullptr || widget->window() != c_.Window) return false;
  if (QApplication::activeModalWidget() != nullptr || QApplication::activePopupWidget() != nullptr) return false;
  // A key an ancestor receives after its child ignored it is the same key press.
  static QPointer<QWidget> lastTarget;
  // Kept for its address alone and never dereferenced. Since a later event can reuse that address,
  // the ancestor test has to hold as well before an event is taken for a repeat.
  static const QEvent* lastEvent = nullptr;
  if (event == lastEvent && lastTarget != nullptr && lastTarget != widget && widget->isAncestorOf(lastTarget))
    return false;
  lastTarget = widget;
  lastEvent = event;

  auto* keyEvent = static_cast<QKeyEvent*>(event);
  uint16_t code = VirtualKeyOf(keyEvent->key(), keyEvent->modifiers());
  const TShiftState shift = ShiftStateOf(keyEvent->modifiers());
  if (type == QEvent::ShortcutOverride) {
    // The dispatch's keys are never a menu's shortcut.
    if (IsDispatchKey(code)) {
      // Accepting the override makes Qt deliver the key as an ordinary press instead of triggering
      // a shortcut.
      event->accept();
      return true;
    }
    return false;
  }
  if (type == QEvent::KeyRelease) {
    // Auto-repeat can produce releases while the key is still held; only the real one may act, and
    // only if its press was recorded.
    if (keyEvent->isAutoRepeat() || code == 0 || !g_pressed[code].down) return false;
    const TKeyPress press = g_pressed[code];
    // Cleared before the control is compared, so a release that is dropped leaves no stale press
    // behind.
    g_pressed[code] = TKeyPress{};
    // The focus moved while the key was down (the control that took the press acted on it): the release
    // is not a key of the control that has the focus now.
    if (press.control != widget) return false;
    // The modifiers come from the press: with Shift+Up, letting go of Shift first still gives a
    // shifted Up.
    FormKeyUp(target, code, press.shift);
    return code == 0;
  }
  // Recorded before FormKeyDown, which may set code to 0. Repeats are left out so that the entry
  // keeps the control that took the first press, even if the focus has moved since.
  if (code != 0 && !keyEvent->isAutoRepeat()) g_pressed[code] = TKeyPress{true, widget, shift};
  // Keys the dispatch has no code for (Delete, arrows without a rule, ...) stay with their control.
  const bool dispatchKey = code != 0;
  char character = CharacterOf(keyEvent->key(), keyEvent->modifiers(), keyEvent->text());
  // The cast keeps characters above 127 printable where char is signed.
  const bool printable = static_cast<unsigned char>(character) >= 32;
  FormKeyDown(target, code, shift);
  // A keypad key whose slot holds an action types nothing.
  if (fmAssignCmd != nullptr) {
    const int slot = code == vkAdd ? kSlotPlus : NumPadSlot(code);
    // Only the typing is stopped here; the slot's action runs on the release.
    if (slot >= 0 && fmAssignCmd->Table.Key(slot) != nullptr) return true;
  }
  if (character != 0) {
    FormKeyPress(target, character);
    if (character == 0) return true;
  }
  // FormKeyDown clears the code of every shifted key in an entry line, so the code alone can't
  // decide. A shifted letter is printable and still reaches the field, while Shift+Left is
  // swallowed and doesn't select text.
  return dispatchKey && code == 0 && !printable;
}

// ---- key-down: Shift with the arrows moves the RIT of the entry's radio

void TWindowKeys::FormKeyDown(QObject* sender, uint16_t& key, uint8_t shift) {
  if (!HasShift(shift)) return;
  const int side = sender == c_.Entry[0] ? 1 : sender == c_.Entry[1] ? 2 : 0;
  if (side == 0) return;
  if (key == vkLeft && c_.Work->MoveRitDown) c_.Work->MoveRitDown(side, 1);
  if (key == vkRight && c_.Work->MoveRitUp) c_.Work->MoveRitUp(side, 1);
  // Applies to all keys with Shift in an entry line, not just the two arrows.
  key = 0;
}

// ---- character: Enter in the spot fields and log lists, Escape, Backspace

void TWindowKeys::FormKeyPress(QObject* sender, char& key) {
  if (key == 13) {
    if (sender == c_.Spot[0] || sender == c_.Spot[1]) {
      const int side = sender == c_.Spot[0] ? 1 : 2;
      if (c_.Work->ApplySpotFieldEntry) c_.Work->ApplySpotFieldEntry(side);
      // The flag is read after ApplySpotFieldEntry has run. While it is set, the character is left
      // for the field.
      if (!(side == 1 ? c_.State->LeftSpotWindowInUse : c_.State->RightSpotWindowInUse)) key = 0;
    } else if (sender == c_.MainLog || (sender != nullptr && sender->parent() == c_.MainLog)) {
      key = 0;
      const int row = c_.MainLog->CurrentRow();
      if (c_.MainLog->IsRowSelected(row) && c_.Work->ReviseLogEntry) c_.Work->ReviseLogEntry(row);
      // The focus leaves the list during the press. The release of this Enter then arrives at
      // another control and DispatchKeyEvent drops it; otherwise it would count as Enter in the
      // entry line.
      c_.FocusLoggingEntry();
    } else if (sender == c_.PrevQso || (sender != nullptr && sender->parent() == c_.PrevQso)) {
      key = 0;
      if (QTreeWidgetItem* item = c_.PrevQso->currentItem(); item != nullptr && item->isSelected())
        TuneToPreviousQso(item);
      c_.FocusLoggingEntry();
    }
  } else if (key == 27) {
    key = 0;
    if (TovraClientApp != nullptr) TovraClientApp->StopMessage();
  } else if (key == 8) {
    // The character is not cleared, so the deleting itself stays with the field.
    SendWhileEnteringSuspended = true;
  }
}

// ---- key-up: the emulation, the command key table, then the fixed keys

void TWindowKeys::FormKeyUp(QObject* sender, uint16_t& key, uint8_t shift) {
  // The order matters: the emulation gets the key by reference before the command table, and a key
  // the table handles never reaches the fixed keys below.
  if (TovraClientApp != nullptr) TovraClientApp->GetKeyEmulator().HandleKeyUp(key, shift);
  if (fmAssignCmd != nullptr && DispatchKeyToCommand(fmAssignCmd->Table, key, shift)) return;
  const bool held = HasShift(shift), alt = HasAlt(shift), ctrl = HasCtrl(shift);
  const bool leftEntry = sender == c_.Entry[0], rightEntry = sender == c_.Entry[1];
  const bool leftSpot = sender == c_.Spot[0], rightSpot = sender == c_.Spot[1];
  const bool bandMap =
      c_.StatusMap != nullptr && c_.StatusMap->currentWidget() == c_.BandMapPage && c_.BandMapPage != nullptr;
  // Positions run from 2 to n + 1 and wrap around. With 3 spots, a step up from 4 gives 5 and
  // becomes 2, and a step down from 2 gives 1 and becomes 4.
  auto stepBandMap = [this, &key](int step) {
    const int n = c_.Work->BandMapSpotCount ? c_.Work->BandMapSpotCount() : 0;
    int position = *c_.BandMapSelection + step;
    if (position > n + 1) position = 2;
    if (position < 2) position = n + 1;
    *c_.BandMapSelection = position;
    if (c_.Work->SelectBandMapSpot) c_.Work->SelectBandMapSpot(position);
    key = 0;
  };
  auto send = [this](const std::string& name) {
    if (c_.SendMessage) c_.SendMessage(TovraClientApp != nullptr ? TovraClientApp->GetActiveKeyer() : 0, name);
  };
  auto sendText = [this](int side, const std::string& text) {
    if (c_.SendCwText) c_.SendCwText(side, text);
  };
  // The search-and-pounce switch is set for whatever side is active, but the entry state only for
  // sides 1 and 2.
  auto keyerState = [](bool searchAndPounce, const char* message) {
    if (TovraClientApp == nullptr) return;
    const int side = TovraClientApp->GetActiveKeyer();
    TovraClientApp->SetSearchAndPounce(side, searchAndPounce);
    if (side == 1 || side == 2) TovraClientApp->SetEntryStateFromMessage(side, message);
  };

  if (alt && (key == vkLeft || key == vkRight)) {
    const auto& step = key == vkLeft ? c_.Work->MoveRfGainDown : c_.Work->MoveRfGainUp;
    if (step) step();
    key = 0;
  }
  const bool spotSearch = SpotSearchOn();
  switch (key) {
    case vkUp:
      // The band map comes first. When it isn't showing, Up moves from an entry line to the spot
      // field of its side, with or without Shift.
      if (held && bandMap) {
        stepBandMap(1);
      } else if ((leftEntry || rightEntry) && spotSearch) {
        (leftEntry ? c_.Spot[0] : c_.Spot[1])->setFocus();
        (leftEntry ? c_.State->LeftSpotWindowInUse : c_.State->RightSpotWindowInUse) = true;
      }
      break;
    case vkDown:
      if (held && bandMap) stepBandMap(-1);
      break;
    case vkReturn:
      // The modifiers are tested in the order none, Shift, Alt, so the last branch is reached with
      // Ctrl alone.
      if (!held && !alt && !ctrl) {
        if (leftEntry || rightEntry) {
          key = 0;
          c_.EnterKey(leftEntry ? 1 : 2);
        } else if (leftSpot || rightSpot) {
          key = 0;
          SearchCallFromSpotField(leftSpot ? c_.Spot[0] : c_.Spot[1], leftSpot);
        }
      } else if (held) {
        if (leftSpot || rightSpot) {
          key = 0;
          if (spotSearch) {
            std::string text = Std(leftSpot ? c_.Spot[0] : c_.Spot[1]).substr(0, kQueryLength);
            // The limit counts the question mark too.
            text = (text + "?").substr(0, kQueryLength);
            sendText(leftSpot ? 1 : 2, text);
          }
        } else if (leftEntry || rightEntry) {
          key = 0;
          std::string word = LastWord(Std(leftEntry ? c_.Entry[0] : c_.Entry[1]));
          // A call that was the last one sent is not repeated; only "?" goes out.
          if (TovraClientApp != nullptr && SameText(word, TovraClientApp->LastSentCall)) word.clear();
          const std::string text = (word + "?").substr(0, kQueryLength);
          // Sending while typing is switched off in the setting, in the menu tick and through the
          // suspend flag, and the automatic CQ is stopped, all before the query text is sent.
          c_.State->SendCallWhileEnteringSetting = false;
          if (auto* item = c_.Window->findChild<QAction*>("SendCallWhileEntering1")) item->setChecked(false);
          SendWhileEnteringSuspended = true;
          if (c_.StopAutoCQ) c_.StopAutoCQ();
          sendText(leftEntry ? 1 : 2, text);
        }
      } else if (alt) {
        if (c_.Work->BufferSecondCall) c_.Work->BufferSecondCall();
        key = 0;
      } else if (leftEntry || rightEntry) {
        if (c_.Work->SendQRZ) c_.Work->SendQRZ();
        key = 0;
      }
      break;
    case vkSpace: {
      // A plain space is used up here as well, although nothing else happens for it.
      key = 0;
      if (alt) {
        send("SP");
        keyerState(true, "SP");
      } else if (held) {
        send("CQ");
        keyerState(false, "CQ");
        c_.State->LeftSpotWindowInUse = leftSpot;
        c_.State->RightSpotWindowInUse = rightSpot;
        if (leftSpot || rightSpot) {
          QLineEdit* spot = leftSpot ? c_.Spot[0] : c_.Spot[1];
          spot->setText(spot->text().left(kQueryLength));
          CaretToEnd(spot);
        } else {
          c_.FocusLoggingEntry();
          // Must follow FocusLoggingEntry: when the key came from neither entry line, the left one
          // is chosen if it has the focus now, otherwise the right one.
          QLineEdit* entry = leftEntry || (!rightEntry && c_.Entry[0]->hasFocus()) ? c_.Entry[0] : c_.Entry[1];
          // The press has already typed its blank, so trailing blanks are cut off: "AB " becomes
          // "AB".
          QString text = entry->text().left(kQueryLength);
          while (!text.isEmpty() && IsSpace(text.back())) text.chop(1);
          entry->setText(text);
          CaretToEnd(entry);
        }
      }
      break;
    }
    default: {
      const int message = MessageKeyOf(key, shift);
      if (message >= 0) {
        const std::string_view name = MessageKeyNames[static_cast<size_t>(message)];
        key = 0;
        if (c_.Work->SendKeyMessage) c_.Work->SendKeyMessage(name);
        // What counts is the message assigned to the key, not the key itself, so moving CQ to
        // another key moves this behaviour with it.
        if (IsCQMessageKey(name)) {
          c_.State->LeftSpotWindowInUse = leftSpot;
          c_.State->RightSpotWindowInUse = rightSpot;
          if (!leftSpot && !rightSpot) c_.FocusLoggingEntry();
        } else if (IsSPMessageKey(name)) {
          keyerState(true, name == "F5" ? "SPX" : "SP");
        }
      } else if (fmAssignCmd != nullptr && NumPadSlot(key) >= 0) {
        // Passes the code by value, so key keeps its value whether or not the slot runs.
        RunKeySlotNumPad(fmAssignCmd->Table, key);
      }
    }
  }
  // A key-up handled by the command table has returned earlier and leaves both marks as they were.
  c_.SpotPickupMark[0] = c_.SpotPickupMark[1] = false;
}

// ---- message key tests, command panel buttons, the key assignment entries

bool TWindowKeys::IsMessageKeyOf(std::string_view keyName, std::string_view message) const {
  const int index = MessageKeyIndex(keyName);
  // An unknown key name or an unset MessageOfKey counts as no match.
  if (index < 0 || !c_.Work->MessageOfKey) return false;
  return SameText(c_.Work->MessageOfKey(index), message);
}

bool TWindowKeys::IsCQMessageKey(std::string_view keyName) const { return IsMessageKeyOf(keyName, "CQ"); }
bool TWindowKeys::IsSPMessageKey(std::string_view keyName) const { return IsMessageKeyOf(keyName, "SP"); }

bool TWindowKeys::SpotSearchOn() const { return c_.SpotSearch != nullptr && c_.SpotSearch->isChecked(); }

void TWindowKeys::bnsbCmdClick(QObject* sender) {
  const auto* button = qobject_cast<const QAbstractButton*>(sender);
  // Stays 0 when the sender is no button or its caption is not F1 to F12; "F3" gives vkF1 + 2.
  uint16_t code = 0;
  if (button != nullptr) {
    const std::string caption = button->text().toStdString();
    for (int n = 1; n <= 12; ++n)
      if (SameText(caption, "F" + std::to_string(n))) code = static_cast<uint16_t>(vkF1 + n - 1);
  }
  if (fmAssignCmd != nullptr) RunKeySlotPlain(fmAssignCmd->Table, code);
}

void TWindowKeys::AssignCommands1Click() {
  if (c_.Work->AssignKeys) c_.Work->AssignKeys();
}
void TWindowKeys::AssignFunctionKeys1Click() { AssignCommands1Click(); }
void TWindowKeys::bnAssignKeysClick() { AssignCommands1Click(); }

// ---- previous QSOs, spot lines and the Enter of the entry and spot fields

void TWindowKeys::TuneToPreviousQso(QTreeWidgetItem* item) {
  if (item == nullptr) return;
  if (c_.Work->SetRadioModeByName) c_.Work->SetRadioModeByName(1, item->text(1).toStdString());
  if (c_.Work->SetRadioFrequency) c_.Work->SetRadioFrequency(1, KilohertzToHertz(item->text(0).toStdString()));
}

void TWindowKeys::TakeSpotLine(int side) {
  QLineEdit* spot = side == 1 ? c_.Spot[0] : c_.Spot[1];
  QLineEdit* entry = side == 1 ? c_.Entry[0] : c_.Entry[1];
  const std::string text = WithoutWhitespace(spot->text());
  if (text.empty()) return;
  const size_t colon = text.find(':');
  // Without a colon the whole text is the call and the radio stays as it is. "XX:7030.25" puts XX
  // in the entry line and tunes to 7030250 Hz.
  entry->setText(ToQ(text.substr(0, colon)));
  if (colon != std::string::npos && c_.Work->SetRadioFrequency)
    c_.Work->SetRadioFrequency(side, KilohertzToHertz(text.substr(colon + 1)));
  entry->setFocus();
  CaretToEnd(entry);
}

void TWindowKeys::SearchCallFromSpotField(QLineEdit* spotField, bool left) {
  const int side = left ? 1 : 2;
  QLineEdit* entry = left ? c_.Entry[0] : c_.Entry[1];
  if (!SpotSearchOn()) {
    TakeSpotLine(side);
    return;
  }
  const std::string text = WithoutWhitespace(spotField->text());
  spotField->setText(ToQ(text));
  // Comes before the test for empty text, so Enter in an empty spot field still stops the
  // automatic CQ.
  if (c_.StopAutoCQ) c_.StopAutoCQ();
  if (text.empty()) return;
  c_.State->LeftSpotWindowInUse = left;
  c_.State->RightSpotWindowInUse = !left;
  // Text with a question mark is a query to send, not a call to look up; the spot field keeps it
  // and the entry line is not touched.
  if (text.find('?') != std::string::npos) {
    if (c_.SendCwText) c_.SendCwText(side, text);
    return;
  }
  TStringList calls;
  if (TovraClientApp != nullptr) TovraClientApp->FindWorkedCalls(calls, text);
  auto enterWith = [&](const std::string& call) {
    entry->setText(ToQ(call));
    entry->setFocus();
    CaretToEnd(entry);
    if (TovraClientApp != nullptr) TovraClientApp->SetEntryStateFromMessage(side, "Tovra");
    // Runs last because the entry line must already hold the call when its Enter is carried out.
    c_.EnterKey(side);
  };
  // With no worked call found, the typed text is entered as it stands, and this path does not
  // clear the spot field.
  if (calls.Count() == 0) {
    enterWith(text);
    return;
  }
  std::string chosen = text;
  // chosen starts as the typed text and is passed to the chooser along with the matches. If the
  // choice is declined or no chooser is set, the entry line gets the focus but keeps its text; the
  // spot field is cleared in both cases.
  if (c_.Work->ChooseWorkedCall && c_.Work->ChooseWorkedCall(text + " calls", calls, chosen)) {
    enterWith(chosen + " ");
  } else {
    entry->setFocus();
    CaretToEnd(entry);
  }
  spotField->clear();
}
