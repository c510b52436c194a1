// The NA key emulation file (TovraNAKeys.txt: one line per emulated key with what it does), as the
// emulation dialog reads it, each line through the emulator's tests and switches, and the NA settings
// of the restart file through their reader.
#include "client/commands/Keyemulation.h"
#include "fuzz/FuzzSupport.h"
#include "platform/core/TStringList.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietMessages();
    const std::string path = fuzz::InScratch("TovraNAKeys.txt");
    fuzz::WriteFile(path, data, size);
    TStringList lines;
    if (!lines.LoadFromFile(path)) return 0;
    TKeyEmulatorNA emulator;
    emulator.SetEnabled(true);
    for (const std::string& line : lines) {
        if (!TKeyEmulatorNA::IsSelectableNALine(line)) continue;
        emulator.SetKeyByNAName(!emulator.GetKeyByNAName(line), line);
        // The same line as a restart setting: "NA_EMULATOR...=value".
        const size_t eq = line.find('=');
        if (eq != std::string::npos) ReadNAEmulatorSetting(emulator, line.substr(0, eq), line.substr(eq + 1));
    }
    for (char c : std::string("+-=*\r ;'")) emulator.HandleKeyChar(c);
    return 0;
}
