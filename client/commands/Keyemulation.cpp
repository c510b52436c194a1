// Key emulation switches and their restart-file block.
#include "client/commands/Keyemulation.h"

#include "client/core/Coretext.h"
#include "platform/core/TextUtil.h"

const std::array<const char*, TKeyEmulatorNA::SwitchCount>& TKeyEmulatorNA::SwitchNames() {
    static const std::array<const char*, SwitchCount> names = {
        "NA_EMULATOR_ENABLED", "NA_EMULATOR_INSERT", "NA_EMULATOR_PLUS",   "NA_EMULATOR_ALTF1",
        "NA_EMULATOR_ALTF2",   "NA_EMULATOR_CTLF1",  "NA_EMULATOR_CTLF2",  "NA_EMULATOR_ALTF9",
        "NA_EMULATOR_ALTF10",  "NA_EMULATOR_F9",     "NA_EMULATOR_F10",    "NA_EMULATOR_F11",
        "NA_EMULATOR_SHFTF1",  "NA_EMULATOR_SHFTF2", "NA_EMULATOR_SHFTF3", "NA_EMULATOR_SHFTF4",
        "NA_EMULATOR_SHFTF5",  "NA_EMULATOR_SHFTF6", "NA_EMULATOR_SHFTF7", "NA_EMULATOR_SHFTF8"};
    return names;
}

void TKeyEmulatorNA::ApplySetting(std::string_view key, std::string_view value) {
    if (key.find("NA_EMULATOR") == std::string_view::npos) return;
    const auto& names = SwitchNames();
    for (int i = 0; i < SwitchCount; ++i) {
        if (SameText(key, names[static_cast<size_t>(i)])) {
            switches_[static_cast<size_t>(i)] = IsYes(value);
            return;
        }
    }
}

void WriteNAEmulatorSettings(std::ostream& out, const TKeyEmulatorNA& emulator) {
    out << "---------INFORMATION ON THE NA Emulator FOLLOWS --------\n";
    const auto& names = TKeyEmulatorNA::SwitchNames();
    for (int i = 0; i < TKeyEmulatorNA::SwitchCount; ++i)
        out << names[static_cast<size_t>(i)] << '=' << YesNo(emulator.Switch(i)) << '\n';
}
