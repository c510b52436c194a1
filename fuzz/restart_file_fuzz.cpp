// The main restart file (TovraClient.rst) through the core's reader: every setting applied, the values
// derived from them, and the file written back. What the core writes must read back to the same text.
#include "client/core/Appunit.h"
#include "fuzz/FuzzSupport.h"
#include "platform/core/Files.h"

namespace {
std::string WrittenBack(TTovraClientApp& app) {
    app.WriteRestartFile();
    std::string text;
    ReadFileText(app.Files().RestartFile, text);
    return text;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::EmptyProgramFolder();

    TTovraClientApp app;
    app.BuildFileTable();
    // The exchange information files are taken from the file itself, so it is on the disk too.
    fuzz::WriteFile(app.Files().RestartFile, data, size);
    TStringList lines;
    lines.SetText(fuzz::Text(data, size));
    app.ApplyRestartLines(lines);
    app.BuildUserInformationLines();
    const std::string written = WrittenBack(app);

    TTovraClientApp again;
    again.BuildFileTable();
    fuzz::WriteFile(again.Files().RestartFile, written);
    lines.SetText(written);
    again.ApplyRestartLines(lines);
    again.BuildUserInformationLines();
    if (WrittenBack(again) != written) __builtin_trap();
    return 0;
}
