// The NA key emulation: whether it is on, which of its keys are emulated, the actions those keys run,
// and the block of the main restart file that keeps the switches between runs.
#pragma once

#include <array>
#include <cstdint>
#include <ostream>
#include <string_view>

#include "client/commands/Commandkeytable.h"
#include "client/commands/Keynames.h"

class TKeyEmulatorNA {
 public:
  // The restart block's switches: the enabled switch, then one per NA key in TNAKey order.
  static constexpr int SwitchCount = 1 + NAKeyCount;
  static const std::array<const char*, SwitchCount>& SwitchNames();

  bool IsEnabled() const { return switches_[0]; }
  void SetEnabled(bool on) { switches_[0] = on; }
  // By restart-block index: 0 the enabled switch, 1 + TNAKey a key switch.
  bool Switch(int index) const { return switches_.at(static_cast<size_t>(index)); }
  void SetSwitch(int index, bool on) { switches_.at(static_cast<size_t>(index)) = on; }
  bool KeySwitch(TNAKey key) const { return Switch(1 + key); }
  void SetKeySwitch(TNAKey key, bool on) { SetSwitch(1 + key, on); }

  TCommandAction Handler(TNAHandler handler) const { return handlers_.at(static_cast<size_t>(handler)); }
  void SetHandler(TNAHandler handler, TCommandAction action) { handlers_.at(static_cast<size_t>(handler)) = action; }

  // A released key: while the emulation is on, an emulated key with its modifiers is taken (code 0)
  // and its handler runs; every other key stays as it is. At most one handler runs.
  void HandleKeyUp(uint16_t& key, TShiftState shift) const;
  // A character typed into a QSO entry box: while the emulation is on, "[", "]" and "\" always run
  // the QSL handler, "+" runs the CQT handler while the Plus key is emulated; a taken character is 0.
  void HandleKeyChar(char& character) const;

  // The key switch of the key that the line of the NA key emulation file names; false for a line
  // that names none. Answers whether the emulation is on or off.
  bool GetKeyByNAName(std::string_view line) const;
  void SetKeyByNAName(bool on, std::string_view line);
  // False for a fixed line (one that begins with "[", "\", "]", ";" or "'"): a key always handled
  // the NA way.
  static bool IsSelectableNALine(std::string_view line);

 private:
  std::array<bool, SwitchCount> switches_{};
  std::array<TCommandAction, NAHandlerCount> handlers_{};
};

// One key and value of the main restart file: a key holding "NA_EMULATOR" that names a switch
// (without regard to case) sets it to whether the value is YES; no value changes nothing.
void ReadNAEmulatorSetting(TKeyEmulatorNA& emulator, std::string_view key, std::string_view value);
// The heading line and one NAME=YES/NO line per switch, each flushed; answers the stream.
std::ostream& WriteNAEmulatorSettings(std::ostream& out, const TKeyEmulatorNA& emulator);
