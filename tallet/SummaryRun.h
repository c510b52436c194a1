// One summary run of the module: the checks of its inputs, the contest's item writer, the sheet dialog,
// the template filled into the sheet and the viewer. Plain C++: the dialogs come in as functions.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tallet/Sumryunit.h"

namespace tallet {

// What the sheet dialog is given and what it answers.
struct TSheetRequest {
    std::string Caption;
    bool AskPreferredResults = false;  // the "Prefer Results via" choice is shown
    std::string Directory;             // where Browse starts
    std::string SummaryDataPath;
    std::vector<std::string> InUse;    // files the sheet must not overwrite
    // Answers, on acceptance.
    std::string SheetPath;
    bool ShowWhenDone = false;
};

struct TSummaryDialogs {
    // The sheet dialog; true when accepted (the sheet file is then writable).
    std::function<bool(TSheetRequest&)> AskForSheet;
    // Shows the written sheet.
    std::function<void(const std::string& sheetPath)> ShowSheet;
};

// True when target names one of the files (the same file after the path is made canonical).
bool IsFileInUse(const std::string& target, const std::vector<std::string>& inUse);

// Fills the template into the sheet text: blank lines pass, a line filled to blank is dropped, an
// underline follows the line that names the underline tag. Line ends written as LF.
std::string FillSheet(TFormatString& filler, const std::string& templateText);

// The module's state between OPENTALLET and CLOSETALLET.
class TSummaryModule {
public:
    // The whole run of OPENTALLET; answers the ok byte.
    uint8_t Open(const char* summaryDataName, const char* templateFile, const char* contestName,
                 const char* directory, const char* logFile, const TSummaryDialogs& dialogs);
    void Close() { filler_.reset(); }

private:
    uint8_t Run(const char* summaryDataName, const char* templateFile, const char* contestName,
                const char* directory, const char* logFile, const TSummaryDialogs& dialogs);
    std::unique_ptr<TFormatString> filler_;
};

}  // namespace tallet
