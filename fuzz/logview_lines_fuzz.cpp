// The log view file as the main window loads it into the log list, and each of its lines through the
// QSO id and line readers and the check against the file's header; the rate meter's times read from it.
#include "client/logging/LogViewFile.h"
#include "client/logging/Rateunit.h"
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
        if (!TLogList::ParseQsoLine(line, back) || back.Id() != item.Id()) __builtin_trap();
        IsQsoId(QsoIdOfLine(line));
        LogErrorReason(checker.Check(item.SubItems));
        FormatLogErrorLine(line, checker.Check(item.SubItems), size % 300);
    }
    list.HeaderLine();
    bool hasTimes = false;
    const TDateTime now = EncodeDate(2026, 5, 2) + EncodeTime(12, 0, 0, 0);
    const std::vector<TDateTime> times = RateTimesOfLogView(path, "A", now, 0, hasTimes);
    for (size_t i = 0; i < times.size(); ++i)
        if (times[i].Val < now.Val - 1.0 / 24 || (i > 0 && times[i].Val < times[i - 1].Val)) __builtin_trap();
    return 0;
}
