// The log view file as the main window loads it into the log list, and each of its lines through the
// QSO id and line readers and the check against the file's header.
#include "client/logging/LogViewFile.h"
#include "fuzz/FuzzSupport.h"

using namespace tovra::logging;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietMessages();
    const std::string path = fuzz::InScratch("TovraClientLogView.log");
    fuzz::WriteFile(path, data, size);

    TLogList list;
    TLogViewFile file(path, list);
    file.LoadLogViewFile();
    std::vector<std::string> captions(list.Captions.begin() + (list.Captions.empty() ? 0 : 1), list.Captions.end());
    const TLogLineChecker checker(captions, "FUZZ-QSO-PARTY");
    for (const TLogItem& item : list.Items) {
        // Every item the list holds is written back as a line that reads as the same item.
        const std::string line = TLogList::QsoLine(item);
        TLogItem back;
        if (!TLogList::ParseQsoLine(line, back) || back.Id != item.Id) __builtin_trap();
        IsQsoId(QsoIdOfLine(line));
        LogErrorReason(checker.Check(item.SubItems));
        FormatLogErrorLine(line, checker.Check(item.SubItems), size % 300);
    }
    list.HeaderLine();
    return 0;
}
