// The NA key emulation: its key rules, NA names and restart-file block.
#include "client/commands/Keyemulation.h"

#include "client/core/Coretext.h"
#include "platform/core/TextUtil.h"

namespace {

enum class TModifier { None, Alt, Ctrl, Shift };

struct TKeyRule {
  uint16_t Code;
  TModifier Held;  // None: none of Shift, Alt, Ctrl; otherwise that one, whatever else is held
  TNAKey Switch;
  TNAHandler Handler;
};

// Tried in order: for F1 and F2 the Alt rule comes before Ctrl, and Ctrl before Shift.
constexpr TKeyRule KeyRules[] = {
    {vkInsert, TModifier::None, naInsert, nahSendTovra},
    {vkF1, TModifier::Alt, naAltF1, nahDecrementBand},
    {vkF1, TModifier::Ctrl, naCtlF1, nahDecrementMode},
    {vkF1, TModifier::Shift, naShftF1, nahModifyF1Msg},
    {vkF1 + 1, TModifier::Alt, naAltF2, nahIncrementBand},
    {vkF1 + 1, TModifier::Ctrl, naCtlF2, nahIncrementMode},
    {vkF1 + 1, TModifier::Shift, naShftF2, nahModifyF2Msg},
    {vkF1 + 2, TModifier::Shift, naShftF3, nahModifyF3Msg},
    {vkF1 + 3, TModifier::Shift, naShftF4, nahModifyF4Msg},
    {vkF1 + 4, TModifier::Shift, naShftF5, nahModifyF5Msg},
    {vkF1 + 5, TModifier::Shift, naShftF6, nahModifyF6Msg},
    {vkF1 + 6, TModifier::Shift, naShftF7, nahModifyF7Msg},
    {vkF1 + 7, TModifier::Shift, naShftF8, nahModifyF8Msg},
    {vkF1 + 8, TModifier::Alt, naAltF9, nahDecrementSpeedByTwo},
    {vkF1 + 8, TModifier::None, naF9, nahShowStationQsos},
    {vkF1 + 9, TModifier::Alt, naAltF10, nahIncrementSpeedByTwo},
    {vkF1 + 9, TModifier::None, naF10, nahShowMultQsos},
    {vkF1 + 10, TModifier::None, naF11, nahClearEntryWindow},
};

// Only None rules out other modifiers. With Alt and Ctrl both held, the Alt and the Ctrl rules
// both match, which is why the order of KeyRules decides between them.
bool Holds(TShiftState shift, TModifier held) {
  switch (held) {
    case TModifier::None: return NoModifier(shift);
    case TModifier::Alt: return HasAlt(shift);
    case TModifier::Ctrl: return HasCtrl(shift);
    case TModifier::Shift: return HasShift(shift);
  }
  return false;
}

}  // namespace

const std::array<const char*, TKeyEmulatorNA::SwitchCount>& TKeyEmulatorNA::SwitchNames() {
  // The position is the switch index: 0 is the enabled switch and every key sits at 1 + its TNAKey
  // value, so naF9 (8) is "NA_EMULATOR_F9" at index 9. A key added to TNAKey needs its name at the
  // same place here, or the last pointer stays null.
  static const std::array<const char*, SwitchCount> names = {
      "NA_EMULATOR_ENABLED", "NA_EMULATOR_INSERT", "NA_EMULATOR_PLUS",   "NA_EMULATOR_ALTF1",
      "NA_EMULATOR_ALTF2",   "NA_EMULATOR_CTLF1",  "NA_EMULATOR_CTLF2",  "NA_EMULATOR_ALTF9",
      "NA_EMULATOR_ALTF10",  "NA_EMULATOR_F9",     "NA_EMULATOR_F10",    "NA_EMULATOR_F11",
      "NA_EMULATOR_SHFTF1",  "NA_EMULATOR_SHFTF2", "NA_EMULATOR_SHFTF3", "NA_EMULATOR_SHFTF4",
      "NA_EMULATOR_SHFTF5",  "NA_EMULATOR_SHFTF6", "NA_EMULATOR_SHFTF7", "NA_EMULATOR_SHFTF8"};
  return names;
}

void TKeyEmulatorNA::HandleKeyUp(uint16_t& key, TShiftState shift) const {
  if (!IsEnabled()) return;
  for (const TKeyRule& rule : KeyRules) {
    // A rule whose switch is off is passed over rather than ending the search. With Alt and Ctrl
    // held on F1 and naAltF1 off, the naCtlF1 rule still gets its turn; if no rule fits, the key
    // keeps its code.
    if (rule.Code != key || !Holds(shift, rule.Held) || !KeySwitch(rule.Switch)) continue;
    // Taken even when nobody registered the handler: the key must not reach an assigned command.
    key = 0;
    // Handler answers a copy, so the action being run stays alive even if its slot is set again
    // meanwhile. The caller's key is already 0 by then.
    if (const TCommandAction action = Handler(rule.Handler)) action();
    return;
  }
}

void TKeyEmulatorNA::HandleKeyChar(char& character) const {
  if (!IsEnabled()) return;
  TNAHandler handler;
  // Only "+" depends on a key switch. The brackets and the backslash are taken whenever the
  // emulation is on, in line with IsSelectableNALine, which treats their lines as fixed.
  if (character == '+' && KeySwitch(naPlus))
    handler = nahSendCQT;
  else if (character == '[' || character == ']' || character == '\\')
    handler = nahSendQSL;
  else
    return;
  character = 0;
  if (const TCommandAction action = Handler(handler)) action();
}

bool TKeyEmulatorNA::GetKeyByNAName(std::string_view line) const {
  const int key = NAKeyOfLine(line);
  return key >= 0 && KeySwitch(static_cast<TNAKey>(key));
}

void TKeyEmulatorNA::SetKeyByNAName(bool on, std::string_view line) {
  const int key = NAKeyOfLine(line);
  // A line that names no key, such as an empty or a fixed one, changes nothing.
  if (key >= 0) SetKeySwitch(static_cast<TNAKey>(key), on);
}

bool TKeyEmulatorNA::IsSelectableNALine(std::string_view line) {
  // The test for an empty line must come first, because front() needs at least one character. An
  // empty line therefore counts as selectable.
  return line.empty() || std::string_view("[\\];'").find(line.front()) == std::string_view::npos;
}

void ReadNAEmulatorSetting(TKeyEmulatorNA& emulator, std::string_view key, std::string_view value) {
  // This search minds case although the name comparison below does not: "NA_EMULATOR_altf1" gets
  // through, "na_emulator_altf1" is ignored.
  if (key.find("NA_EMULATOR") == std::string_view::npos || value.empty()) return;
  const auto& names = TKeyEmulatorNA::SwitchNames();
  for (int i = 0; i < TKeyEmulatorNA::SwitchCount; ++i) {
    if (SameText(key, names[static_cast<size_t>(i)])) {
      emulator.SetSwitch(i, IsYes(value));
      return;
    }
  }
}

std::ostream& WriteNAEmulatorSettings(std::ostream& out, const TKeyEmulatorNA& emulator) {
  out << "---------INFORMATION ON THE NA Emulator FOLLOWS --------" << std::endl;
  const auto& names = TKeyEmulatorNA::SwitchNames();
  for (int i = 0; i < TKeyEmulatorNA::SwitchCount; ++i)
    out << names[static_cast<size_t>(i)] << '=' << YesNo(emulator.Switch(i)) << std::endl;
  return out;
}
