// Networked logs: records kept while a client was cut off from the server merged into an activity log
// in QSO order, and the dialog that lists QSO ids missing from this client's log per position.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "client/logging/Netrecon.h"
#include "platform/ui/Form.h"

class QComboBox;
class QPlainTextEdit;
class QPushButton;

namespace tovra::logging {

class TMergeQsos {
public:
    // records: sorted by CompareSortQsoByQsoTime. Writes the scratch file's heading at once.
    TMergeQsos(std::string activityLog, std::string scratchFile, std::vector<TSortQso> records,
               const std::string& contestName);
    // The activity log's lines with every record placed once among its QSO lines; lines that are no
    // QSO stay where they were. False when the scratch file could not be written.
    bool Merge();
    // Keeps a copy of the activity log beside it, then replaces the log by the merged file; answers
    // the copy's path ("" on failure, the log then stays as it was).
    std::string CopyBack();
    const std::vector<std::string>& MergedLines() const { return merged_; }

private:
    std::string activityLog_, scratchFile_;
    std::vector<TSortQso> records_;
    std::vector<std::string> merged_;
};

// The lines of one position's block of the validation results.
std::vector<std::string> ValidationBlock(const std::string& position, const std::vector<std::string>& missingIds);

}  // namespace tovra::logging

// "Validating Log": QSO ids missing from this client's log, per operating position.
class TfmValidateLog : public TForm {
 public:
    explicit TfmValidateLog(QWidget* owner = nullptr);
    // The missing ids of one position in the log (the core's serial number gaps); set by the caller.
    std::function<std::vector<std::string>(const std::string& position)> MissingIds;

    QComboBox* cbPositionID = nullptr;
    QPushButton *bnValidateSelected = nullptr, *bnValidateAll = nullptr, *bnSaveToFile = nullptr, *bnClose = nullptr;
    QPlainTextEdit *moResults = nullptr, *moInstructions = nullptr;

    void bnValidateSelectedClick();
    void bnValidateAllClick();
    void bnSaveToFileClick();

 private:
    void AddBlock(const std::string& position);
};
