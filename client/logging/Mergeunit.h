// Networked logs: the merge of records kept while a client was cut off from the server (TMergeQsos, in
// Netrecon.h, which the network client uses too), and the dialog that lists QSO ids missing from this
// client's log per position.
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
