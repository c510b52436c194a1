// The resume check of the log view file: tabs and unusual characters taken out, every QSO line checked
// against the header, invalid lines moved to the log error file. Properties: NUL bytes are dropped where
// they stand and never cost a QSO (the log after the check is the one the same input without its NULs
// gives), no NUL is left, every QSO line is either kept or listed as an error, and a second check finds
// nothing to do.
#include <algorithm>
#include <filesystem>

#include "client/logging/LogText.h"
#include "client/logging/LogViewFile.h"
#include "fuzz/FuzzSupport.h"

using namespace tovra::logging;

namespace {
class TFuzzHost : public ILogHost {
public:
    std::string ContestName() const override { return "FUZZ-QSO-PARTY"; }
};

struct TChecked {
    TResumeReport Report;
    std::vector<std::string> Log;  // its lines: a rewrite gives the last line its line end
};

TChecked Check(const std::string& folder, std::string_view input) {
    std::filesystem::create_directories(folder);
    const TLogFilePaths paths = TLogFilePaths::InFolder(folder);
    fuzz::WriteFile(paths.LogViewFile, input);
    TFuzzHost host;
    TLogViewCore core(paths, host);
    TChecked checked{core.RunResumeCleanup(), {}};
    if (!checked.Report.Readable || checked.Report.RewriteFailed) __builtin_trap();
    core.GetLogViewColumnCaptions();
    core.FillErrorLogReview();
    ReadLines(paths.LogViewFile, checked.Log);

    TLogViewCore again(paths, host);
    const TResumeReport second = again.RunResumeCleanup();
    if (second.Rewritten || second.QsoLinesKept != checked.Report.QsoLinesKept) __builtin_trap();
    return checked;
}

int QsoLines(const std::vector<std::string>& lines) {
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [](const std::string& line) {
        return line.find("QSO:") != std::string::npos;
    }));
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietMessages();
    fuzz::ClearScratch();
    const std::string input(fuzz::Text(data, size));
    std::string withoutNuls = input;
    withoutNuls.erase(std::remove(withoutNuls.begin(), withoutNuls.end(), '\0'), withoutNuls.end());

    const TChecked checked = Check(fuzz::Scratch() + "/a", input);
    for (const std::string& line : checked.Log)
        if (line.find('\0') != std::string::npos) __builtin_trap();
    if (QsoLines(checked.Log) != checked.Report.QsoLinesKept) __builtin_trap();
    if (input.size() != withoutNuls.size()) {
        const TChecked plain = Check(fuzz::Scratch() + "/b", withoutNuls);
        if (plain.Log != checked.Log || plain.Report.QsoLinesKept != checked.Report.QsoLinesKept) __builtin_trap();
    }
    return 0;
}
