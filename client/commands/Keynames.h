// The keys of the keyboard command layer: virtual-key codes, the shift state of a key event, and the
// three written forms of key names (command key table and key files, message rows, NA key emulation).
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "platform/ui/Keycodes.h"

// ---- the 62 assignable keys: their key slots in the command key table, and the names the key
// ---- assignment files and the command panel write
inline constexpr int KeySlotCount = 62;
inline constexpr int FunctionKeyCount = 12;
// First slot of each group: F1..F12 plain, with Alt, with Shift, with Ctrl.
enum TKeyGroup : int { kgPlain = 0, kgAlt = 12, kgShift = 24, kgCtrl = 36 };
inline constexpr int kSlotInsert = 48;
inline constexpr int kSlotPlus = 49;
inline constexpr int kSlotNumPad0 = 50;
inline constexpr int kSlotPageUp = 60;
inline constexpr int kSlotPageDn = 61;

inline constexpr std::array<std::string_view, KeySlotCount> CommandKeyNames = {
    "F1",      "F2",      "F3",      "F4",      "F5",      "F6",      "F7",       "F8",       "F9",
    "F10",     "F11",     "F12",     "Alt+F1",  "Alt+F2",  "Alt+F3",  "Alt+F4",   "Alt+F5",   "Alt+F6",
    "Alt+F7",  "Alt+F8",  "Alt+F9",  "Alt+F10", "Alt+F11", "Alt+F12", "Shft+F1",  "Shft+F2",  "Shft+F3",
    "Shft+F4", "Shft+F5", "Shft+F6", "Shft+F7", "Shft+F8", "Shft+F9", "Shft+F10", "Shft+F11", "Shft+F12",
    "Ctrl+F1", "Ctrl+F2", "Ctrl+F3", "Ctrl+F4", "Ctrl+F5", "Ctrl+F6", "Ctrl+F7",  "Ctrl+F8",  "Ctrl+F9",
    "Ctrl+F10", "Ctrl+F11", "Ctrl+F12", "Insert", "Plus", "NumPad0", "NumPad1", "NumPad2", "NumPad3",
    "NumPad4", "NumPad5", "NumPad6", "NumPad7", "NumPad8", "NumPad9", "PageUp",   "PageDn"};

// The slot of a key name, compared whole and without regard to case; -1 for any other text.
int KeySlotOfName(std::string_view name);
// The slot that a key code reaches in one group: F1..F12 in every group, Page Up and Page Down in
// the plain group only; -1 for every other code. Insert, keypad plus and the keypad digits have
// their own slots (kSlotInsert, kSlotPlus, NumPadSlot).
inline constexpr int FunctionKeySlot(TKeyGroup group, uint16_t code) {
  if (code >= vkF1 && code <= vkF12) return group + (code - vkF1);
  if (group == kgPlain && code == vkPrior) return kSlotPageUp;
  if (group == kgPlain && code == vkNext) return kSlotPageDn;
  return -1;
}
inline constexpr int NumPadSlot(uint16_t code) {
  return code >= vkNumpad0 && code <= vkNumpad9 ? kSlotNumPad0 + (code - vkNumpad0) : -1;
}

// ---- the 34 key names of the message rows, in the order of a row's key selection list
inline constexpr int MessageKeyCount = 34;
inline constexpr std::array<std::string_view, MessageKeyCount> MessageKeyNames = {
    "F1",      "F2",      "F3",      "F4",       "F5",       "F6",       "F7",      "F8",      "F9",
    "F10",     "F11",     "F12",     "Cntl+F1",  "Cntl+F2",  "Cntl+F3",  "Cntl+F4", "Cntl+F5", "Cntl+F6",
    "Cntl+F7", "Cntl+F8", "Cntl+F9", "Cntl+F10", "Cntl+F11", "Cntl+F12", "Alt+F1",  "Alt+F2",  "Alt+F3",
    "Alt+F5",  "Alt+F7",  "Alt+F8",  "Alt+F9",   "Alt+F10",  "Alt+F11",  "Alt+F12"};
// The index of a message key name (whole, without regard to case); -1 when it is none of the 34.
int MessageKeyIndex(std::string_view name);

// ---- the keys of the NA key emulation, in the order of its switches. The NA name starts the line
// ---- of the NA key emulation file that describes the key; its trailing blank belongs to it.
enum TNAKey : int {
  naInsert, naPlus, naAltF1, naAltF2, naCtlF1, naCtlF2, naAltF9, naAltF10, naF9, naF10, naF11,
  naShftF1, naShftF2, naShftF3, naShftF4, naShftF5, naShftF6, naShftF7, naShftF8,
  NAKeyCount
};
inline constexpr std::array<std::string_view, NAKeyCount> NAKeyNames = {
    "Insert", "+ ", "Alt-F1 ", "Alt-F2", "Ctl-F1", "Ctl-F2", "Alt-F9", "Alt-F10", "F9", "F10", "F11",
    "Shft-F1", "Shft-F2", "Shft-F3", "Shft-F4", "Shft-F5", "Shft-F6", "Shft-F7", "Shft-F8"};
// The first NA key whose name the text begins with (case as written); -1 when none.
int NAKeyOfLine(std::string_view line);
