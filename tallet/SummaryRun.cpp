// One summary run (see SummaryRun.h).
#include "tallet/SummaryRun.h"

#include <exception>
#include <filesystem>

#include "platform/core/Files.h"
#include "platform/core/Paths.h"
#include "platform/core/TextUtil.h"
#include "platform/ui/Messages.h"
#include "tallet/Writers.h"

namespace tallet {

namespace {

// Prepares a contest's summary sheet from its log, a summary data file and a template. Run checks
// the inputs, lets the contest's writer add its items to the data file, asks through the dialogs
// where to save, and then has FillSheet build the text in memory before it is written in one go.
// Open wraps Run and turns exceptions into messages and a result of 0. The order matters: the data
// must be complete before the filler loads it.
bool IsBlankText(std::string_view text)
{
    for (char c : text)
        if (static_cast<unsigned char>(c) > ' ') return false;
    return true;
}

std::string CanonicalOf(const std::string& path)
{
    std::error_code ec;
    // The weak form also accepts a path whose last parts don't exist yet, as with a new sheet.
    // With the error code it reports failure without throwing, and the normalized path serves
    // instead.
    const auto canonical = std::filesystem::weakly_canonical(std::filesystem::path(NormalizePath(path)), ec);
    return ec ? NormalizePath(path) : canonical.string();
}

// The LF form of a line's end: "\r\n" and "\r" at the end become "\n".
std::string WithLf(std::string text)
{
    if (text.size() >= 2 && text[text.size() - 2] == '\r' && text.back() == '\n') text.erase(text.size() - 2, 1);
    else if (!text.empty() && text.back() == '\r') text.back() = '\n';
    return text;
}

}  // namespace

// Both sides are made canonical before comparing, so a symbolic link or a detour such as
// "a/../log.txt" still matches the file it leads to. Empty paths match nothing.
bool IsFileInUse(const std::string& target, const std::vector<std::string>& inUse)
{
    if (target.empty()) return false;
    const std::string wanted = CanonicalOf(target);
    for (const std::string& path : inUse)
        if (!path.empty() && CanonicalOf(path) == wanted) return true;
    return false;
}

std::string FillSheet(TFormatString& filler, const std::string& templateText)
{
    std::string sheet;
    size_t start = 0;
    while (start < templateText.size()) {
        const size_t end = templateText.find('\n', start);
        // The line keeps its "\n", and a last line without one runs to the end of the text.
        const size_t next = end == std::string::npos ? templateText.size() : end + 1;
        const std::string_view line(templateText.data() + start, next - start);
        start = next;
        filler.SetLine(line);
        // A line that is blank in the template is kept as spacing, while one that becomes blank
        // only through filling is dropped below.
        if (IsBlankText(line)) {
            sheet += WithLf(std::string(line));
            continue;
        }
        filler.Fill();
        if (IsBlankText(filler.FilledLine())) continue;
        std::string filled = WithLf(filler.FilledLine());
        sheet += filled;
        if (!filler.Underline().empty()) {
            // The last template line may have no line end, and the underline would then run on
            // behind it. back() is valid because a blank result was skipped above.
            if (filled.back() != '\n') sheet += '\n';
            sheet += filler.Underline() + "\n";
        }
    }
    return sheet;
}

uint8_t TSummaryModule::Open(const char* summaryDataName, const char* templateFile, const char* contestName,
                             const char* directory, const char* logFile, const TSummaryDialogs& dialogs)
{
    try {
        // Both a finished and a cancelled run return 1; 0 stands for a failure that was reported
        // to the user.
        return Run(summaryDataName, templateFile, contestName, directory, logFile, dialogs);
    } catch (const TSummaryItemError& error) {
        ShowMessage(error.what());
    } catch (const std::exception& error) {
        ShowMessage(std::string("The summary sheet could not be prepared: ") + error.what());
    } catch (...) {
        ShowMessage("The summary sheet could not be prepared");
    }
    return 0;
}

uint8_t TSummaryModule::Run(const char* summaryDataName, const char* templateFile, const char* contestName,
                            const char* directory, const char* logFile, const TSummaryDialogs& dialogs)
{
    auto text = [](const char* t) { return std::string(t ? t : ""); };
    // The parts are joined without a separator, so the directory must end in one. Null arguments
    // become empty text here, but contestName is tested separately further down.
    const std::string dataPath = text(directory) + text(summaryDataName);
    const std::string templatePath = text(templateFile), logPath = text(logFile);
    if (!FileExists(dataPath)) {
        ShowMessage("The summary data file could not be found -- aborting");
        return 0;
    }
    if (!FileExists(templatePath)) {
        ShowMessage("The summary template file could not be found -- aborting");
        return 0;
    }
    if (!FileExists(logPath)) {
        ShowMessage("This Log Data file " + logPath + " could not be found -- aborting");
        return 0;
    }
    if (!contestName) {
        ShowMessage("ERROR: Contest name is null");
        return 0;
    }
    if (!*contestName) {
        ShowMessage("ERROR: No valid contest name detected");
        return 0;
    }
    const TSummaryWriter writer = WriterOfContest(contestName);
    if (!writer) {
        ShowMessage("Unrecognized contest -- unable to process");
        ShowMessage("Cannot summarize this contest");
        return 0;
    }
    // The items are written before the dialog appears, so they stay in the data file even if the
    // user cancels.
    if (!WriteSummaryItems(writer, logPath, dataPath)) {
        ShowMessage("Unable to add the summary items to " + dataPath + " -- aborting");
        return 0;
    }
    filler_ = std::make_unique<TFormatString>(dataPath);

    TSheetRequest request;
    request.Caption = "Preparing summary for: " + std::string(contestName);
    request.AskPreferredResults = SameText(contestName, "FL-QSO-PARTY");
    request.Directory = text(directory);
    request.SummaryDataPath = dataPath;
    // The run's own inputs are listed so that the sheet can't be saved over them.
    request.InUse = {dataPath, templatePath, logPath};
    // The request goes in with the inputs and comes back with SheetPath and ShowWhenDone, which
    // are read below. Without a callback the run counts as cancelled.
    if (!dialogs.AskForSheet || !dialogs.AskForSheet(request)) {
        ShowMessage("Preparation of Summary cancelled");
        return 1;
    }
    std::string templateText;
    if (!ReadFileText(templatePath, templateText)) {
        ShowMessage("The summary template file could not be found -- aborting");
        return 0;
    }
    // The dialog may have appended the preferred result to the data file since the filler was
    // created, so the values are read again before filling.
    filler_->Reload(dataPath);
    if (!WriteFileAtomic(request.SheetPath, FillSheet(*filler_, templateText))) {
        ShowMessage("The summary sheet " + request.SheetPath + " could not be written: it was not saved.");
        return 0;
    }
    if (request.ShowWhenDone && dialogs.ShowSheet) dialogs.ShowSheet(request.SheetPath);
    Close();
    return 1;
}

}  // namespace tallet
