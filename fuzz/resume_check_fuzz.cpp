// The resume check of the log view file: tabs and unusual characters taken out, every QSO line checked
// against the header, invalid lines moved to the log error file. A second check finds nothing to do.
#include "client/logging/LogViewFile.h"
#include "fuzz/FuzzSupport.h"

using namespace tovra::logging;

namespace {
class TFuzzHost : public ILogHost {
public:
    std::string ContestName() const override { return "FUZZ-QSO-PARTY"; }
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietMessages();
    fuzz::ClearScratch();
    const TLogFilePaths paths = TLogFilePaths::InFolder(fuzz::Scratch());
    fuzz::WriteFile(paths.LogViewFile, data, size);

    TFuzzHost host;
    TLogViewCore core(paths, host);
    const TResumeReport first = core.RunResumeCleanup();
    if (!first.Readable || first.RewriteFailed) __builtin_trap();
    core.GetLogViewColumnCaptions();
    core.FillErrorLogReview();

    TLogViewCore again(paths, host);
    const TResumeReport second = again.RunResumeCleanup();
    if (second.Rewritten || second.QsoLinesKept != first.QsoLinesKept) __builtin_trap();
    return 0;
}
