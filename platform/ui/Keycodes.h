// Key codes and shift states as the key handlers of the windows take them: the virtual-key code of a
// key and the set of modifiers held with it.
#pragma once

#include <cstdint>

// Virtual-key codes as the key events of the main window carry them.
enum TVirtualKey : uint16_t {
  vkBack = 0x08,
  vkReturn = 0x0D,
  vkShift = 0x10,
  vkEscape = 0x1B,
  vkSpace = 0x20,
  vkPrior = 0x21,  // Page Up
  vkNext = 0x22,   // Page Down
  vkLeft = 0x25,
  vkUp = 0x26,
  vkRight = 0x27,
  vkDown = 0x28,
  vkInsert = 0x2D,
  vkNumpad0 = 0x60,
  vkNumpad9 = 0x69,
  vkAdd = 0x6B,  // the plus key of the numeric keypad
  vkF1 = 0x70,
  vkF12 = 0x7B,
};

// The shift state of a key event. Only Shift, Alt and Ctrl decide anything; the mouse-button and
// double-click flags ride along and are ignored.
using TShiftState = uint8_t;
enum TShiftFlag : TShiftState {
  ssShift = 0x01,
  ssAlt = 0x02,
  ssCtrl = 0x04,
  ssLeft = 0x08,
  ssRight = 0x10,
  ssMiddle = 0x20,
  ssDouble = 0x40,
};
inline constexpr bool HasShift(TShiftState s) { return (s & ssShift) != 0; }
inline constexpr bool HasAlt(TShiftState s) { return (s & ssAlt) != 0; }
inline constexpr bool HasCtrl(TShiftState s) { return (s & ssCtrl) != 0; }
inline constexpr bool NoModifier(TShiftState s) { return (s & (ssShift | ssAlt | ssCtrl)) == 0; }
