// Splitting a log that holds several contests: the contests of the definition's MULTI_CONTEST_CONTEST
// lines, the lines of each, and the dialog that writes one contest's log and finishes it.
#pragma once

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/ui/Form.h"

class QComboBox;
class QPlainTextEdit;
class QPushButton;

namespace tovra::logging {

struct TMultiContest {
    std::string name, multFile;
    std::set<std::string> mults;
    bool hasSuffix = false;
    std::string suffix;

    // From one MULTI_CONTEST_CONTEST= value ("name,file[,suffix]"); the file lies in baseFolder.
    TMultiContest(const std::string& definition, const std::string& baseFolder);
    bool IsValid() const { return !name.empty() && !multFile.empty(); }
    // The last field of every multiplier definition line of the file.
    void LoadMults();
    bool HasMult(const std::string& mult) const { return mults.count(mult) > 0; }
    // "HDR:" lines, and "QSO:" lines whose last word is one of the contest's multipliers.
    bool LineBelongs(const std::string& line) const;
    // QSO lines lose the contest's suffix; the header stays whole.
    std::string CopyLine(const std::string& line) const;
};

// The contest's lines of the log view file, written whole to the output file; false when the output
// could not be written.
bool WriteContestLog(const TMultiContest& contest, const std::string& logViewFile, const std::string& outputFile);
// "<folder>/LV_<name>.log".
std::string SplitLogFileName(const std::string& folder, const std::string& contestName);

}  // namespace tovra::logging

// "Splitting Multi-Contest Log".
class TfmSplitLog : public TForm {
 public:
    explicit TfmSplitLog(QWidget* owner = nullptr);
    std::vector<tovra::logging::TMultiContest> Contests;
    std::string LogViewFile, OutputFolder;
    // Finishes the Cabrillo log of the contest from its own log file (the window installs it).
    std::function<void(const tovra::logging::TMultiContest& contest, const std::string& logFile)> FinalizeLog;
    // Opens the notes on splitting logs.
    std::function<void()> ShowNotes;

    QPlainTextEdit* moInstructions = nullptr;
    QComboBox* cbAvailableContests = nullptr;
    QPushButton *bnFinalize = nullptr, *bnNotes = nullptr;

    void bnFinalizeClick();
};
