// The key lookups of the command key table that the main window's key-up runs, and the small key
// rules of its dispatch.
#pragma once

#include <cstdint>
#include <string_view>

#include "client/commands/Commandkeytable.h"

// One group each; the key is consumed (0) when its slot ran. Plain F11 answers true without running
// its slot while the NA emulation is on with its F11 switch set.
bool RunKeySlotPlain(const CommandKeyTable& table, uint16_t& key);
bool RunKeySlotAlt(const CommandKeyTable& table, uint16_t& key);
bool RunKeySlotShift(const CommandKeyTable& table, uint16_t& key);
bool RunKeySlotCtrl(const CommandKeyTable& table, uint16_t& key);
// A keypad digit's slot; the code is never consumed.
bool RunKeySlotNumPad(const CommandKeyTable& table, uint16_t code);
// Insert and keypad plus with any modifiers, then one group: Alt over Shift over Ctrl.
bool DispatchKeyToCommand(const CommandKeyTable& table, uint16_t& key, TShiftState shift);
// The index among the 34 message key names of a function key with its modifiers; -1 for none.
int MessageKeyOf(uint16_t key, TShiftState shift);
// A frequency written in kHz, decimals allowed ("14025.5"), in Hz; leading digits only, 0 for none.
int64_t KilohertzToHertz(std::string_view text);
