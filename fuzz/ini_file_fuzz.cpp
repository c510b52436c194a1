// The configuration file (TovraClient.ini) through the core's reader, on a fresh file table each time.
#include "client/core/Appunit.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::EmptyProgramFolder();

    TTovraClientApp app;
    app.BuildFileTable();
    TStringList lines;
    lines.SetText(fuzz::Text(data, size));
    // Only the reading: the template merge that follows it at a start moves files the input names.
    app.ApplyIniLines(lines);
    return 0;
}
