// Cabrillo logs of other programs through the import: the header into the user settings, the QSO lines
// into a new log view file, which the log list then loads with one item per imported QSO.
#include "client/logging/Cabrillo.h"
#include "client/logging/LogViewFile.h"
#include "fuzz/FuzzSupport.h"

using namespace tovra::logging;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietMessages();
    const std::string cabrillo = fuzz::InScratch("import.log");
    const std::string logView = fuzz::InScratch("TovraClientLogView.log");
    fuzz::WriteFile(cabrillo, data, size);

    TCabrilloUser user;
    ImportCabrilloHeader(cabrillo, user);
    const int imported = ImportCabrilloQsos(cabrillo, logView, {"ID", "OP", "RADIO", "FREQ", "MODE", "DATE",
                                                                 "UTC", "SENT-CALL", "RCVD-CALL"},
                                            "K1ABC", "1");
    if (imported < 0) __builtin_trap();
    TLogList list;
    TLogViewFile file(logView, list);
    file.LoadLogViewFile();
    if (list.Items.size() != static_cast<size_t>(imported)) __builtin_trap();
    return 0;
}
