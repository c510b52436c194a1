// The key emulation switches as the application core owns them, with their restart-file block.
// The keyboard command subsystem fills in the handlers.
#pragma once

#include <array>
#include <ostream>
#include <string>
#include <string_view>

class TKeyEmulatorNA {
public:
    static constexpr int SwitchCount = 20;
    // The switch names in the order the restart file writes them; the first is the enabled switch.
    static const std::array<const char*, SwitchCount>& SwitchNames();

    // For a key holding NA_EMULATOR: the switch of that name goes on for YES (any case), off otherwise.
    void ApplySetting(std::string_view key, std::string_view value);
    bool Switch(int index) const { return switches_.at(static_cast<size_t>(index)); }
    void SetSwitch(int index, bool on) { switches_.at(static_cast<size_t>(index)) = on; }
    bool Enabled() const { return switches_[0]; }
    void SetEnabled(bool on) { switches_[0] = on; }

private:
    std::array<bool, SwitchCount> switches_{};
};

// The heading line and one NAME=YES/NO line per switch.
void WriteNAEmulatorSettings(std::ostream& out, const TKeyEmulatorNA& emulator);
