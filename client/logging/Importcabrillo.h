// Importing a Cabrillo log (choosing the file, what to import and to whom the QSOs are credited) and
// reviewing the QSO lines the log validation rejected.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/Form.h"

class QButtonGroup;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStatusBar;
class QTreeWidget;
struct TErrorReviewOutcome;

namespace tovra::logging {

// The contest a Cabrillo file names: the first line holding "CONTEST", after its first ":". false when
// the file can not be read or names none.
bool CabrilloContestName(const std::string& file, std::string& name);
// The review's check of an edited line: "" when it is a valid QSO line, else what is wrong.
std::string ReviewLineProblem(const std::string& line, const std::vector<std::string>& captions,
                              const std::string& contestName);

}  // namespace tovra::logging

// "Importing Cabrillo Log".
class TfmImportCabrillo : public TForm {
 public:
    enum TFilter { QsosOnly = 0, HeaderOnly = 1, QsosAndHeader = 2 };
    explicit TfmImportCabrillo(QWidget* owner = nullptr);
    std::string ContestName;  // the open contest, set by the caller
    bool accepted = false;

    QLineEdit *ebFileToImport = nullptr, *ebOperator = nullptr;
    QPushButton *bnBrowse = nullptr, *bnView = nullptr, *bnImport = nullptr, *bnCancel = nullptr;
    QButtonGroup* rgImportFilters = nullptr;
    QComboBox* cbRadio = nullptr;
    QPlainTextEdit* moView = nullptr;

    int Filter() const;
    void bnBrowseClick();
    void bnViewClick();
    void bnImportClick();

 protected:
    void FormShow() override;
};

// "Reviewing Error Log".
class TfmReviewErrors : public TForm {
 public:
    explicit TfmReviewErrors(QWidget* owner = nullptr);
    std::vector<std::string> Captions;  // the log's columns after "ID"
    std::string ContestName;
    bool appendToLog = false, appendToFile = false;
    std::string FilePath;

    QTreeWidget *lvErrorLog = nullptr, *lvCorrectQsos = nullptr;
    QLineEdit* ebSelectedQso = nullptr;
    QPushButton *bnValidate = nullptr, *bnAppendToLog = nullptr, *bnAppendToFile = nullptr, *bnClose = nullptr;
    QStatusBar* sbarCurStatus = nullptr;

    void Fill(const std::vector<std::pair<std::string, std::string>>& rows);
    void lvErrorLogDblClick();
    void bnValidateClick();
    void bnAppendToFileClick();
    // What the dialog gives back to the error log tools.
    void Outcome(TErrorReviewOutcome& outcome) const;

 protected:
    void FormActivate() override;
};
