// Translation of Qt key events into virtual-key codes and shift states.
#include "platform/ui/Keyevents.h"

namespace {

struct TKeyCode {
  int QtKey;
  uint16_t Code;
};

// Holds the keys that no range test in VirtualKeyOf covers. Return and the keypad's Enter share
// vkReturn, so a handler cannot tell them apart by code.
constexpr TKeyCode KeyCodes[] = {
    {Qt::Key_Backspace, vkBack}, {Qt::Key_Return, vkReturn}, {Qt::Key_Enter, vkReturn},
    {Qt::Key_Shift, vkShift},    {Qt::Key_Escape, vkEscape}, {Qt::Key_Space, vkSpace},
    {Qt::Key_PageUp, vkPrior},   {Qt::Key_PageDown, vkNext}, {Qt::Key_Left, vkLeft},
    {Qt::Key_Up, vkUp},          {Qt::Key_Right, vkRight},   {Qt::Key_Down, vkDown},
    {Qt::Key_Insert, vkInsert},
};

}  // namespace

uint16_t VirtualKeyOf(int qtKey, Qt::KeyboardModifiers modifiers) {
  const bool keypad = modifiers.testFlag(Qt::KeypadModifier);
  // Must come before the plain digit test below, which accepts the same Qt keys and would return
  // the top-row code. Keypad 7 gives 0x60 + 7 = 0x67, while 7 on the top row gives 0x37.
  if (keypad && qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return static_cast<uint16_t>(vkNumpad0 + (qtKey - Qt::Key_0));
  if (keypad && qtKey == Qt::Key_Plus) return vkAdd;
  if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12) return static_cast<uint16_t>(vkF1 + (qtKey - Qt::Key_F1));
  // Qt numbers these keys by their ASCII characters, so the value passes through unchanged: Key_A
  // is 0x41 with or without Shift.
  if ((qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) || (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z))
    return static_cast<uint16_t>(qtKey);
  for (const TKeyCode& k : KeyCodes)
    if (k.QtKey == qtKey) return k.Code;
  return 0;
}

TShiftState ShiftStateOf(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons) {
  TShiftState state = 0;
  if (modifiers.testFlag(Qt::ShiftModifier)) state |= ssShift;
  if (modifiers.testFlag(Qt::AltModifier)) state |= ssAlt;
  if (modifiers.testFlag(Qt::ControlModifier)) state |= ssCtrl;
  if (buttons.testFlag(Qt::LeftButton)) state |= ssLeft;
  if (buttons.testFlag(Qt::RightButton)) state |= ssRight;
  if (buttons.testFlag(Qt::MiddleButton)) state |= ssMiddle;
  return state;
}

// Alt is tested first, so Alt+Enter types nothing either. Enter, Escape and Backspace are then
// decided by the key, whatever text holds.
char CharacterOf(int qtKey, Qt::KeyboardModifiers modifiers, const QString& text) {
  if (modifiers.testFlag(Qt::AltModifier)) return 0;
  if (qtKey == Qt::Key_Return || qtKey == Qt::Key_Enter) return modifiers.testFlag(Qt::ControlModifier) ? 10 : 13;
  if (qtKey == Qt::Key_Escape) return 27;
  if (qtKey == Qt::Key_Backspace) return 8;
  if (text.size() != 1) return 0;
  // Only ASCII gets through: a lone é (233) gives 0.
  const char16_t c = text.front().unicode();
  return c < 128 ? static_cast<char>(c) : 0;
}

bool IsDispatchKey(uint16_t code) {
  return (code >= vkF1 && code <= vkF12) || code == vkInsert || code == vkPrior || code == vkNext ||
         code == vkSpace || code == vkReturn;
}
