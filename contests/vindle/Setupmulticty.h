// A mobile station's multi-county operation: the counties it counts as operating from at once, how
// it sends their exchange, and an optional description of the operating point.
#pragma once

#include <string>
#include <vector>

namespace vindle {

struct TMultiCountyOperation {
    std::vector<std::string> Counties;  // full names, in the order they were put together
    int ExchangeType = 0;               // 0 a separate exchange per county, 1 one exchange with all
    bool Active = false;                // set up or initiated: the contest prefers multi-county operation
    std::string Label = "None provided", Latitude = "0.0", Longitude = "0.0";
};

// Lives while the module is loaded; the county list starts empty at every contest open.
TMultiCountyOperation& MultiCountyOperation();

}  // namespace vindle

#include <QButtonGroup>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

#include "platform/ui/Form.h"

namespace vindle {

// "MULTI_CTY_OPS=" lines of the operations file, split into their counties.
std::vector<std::vector<std::string>> ReadMultiCountyOperations(const std::string& file);
// Writes the header and one line per operation (an operation of one county ends in ",").
bool WriteMultiCountyOperations(const std::string& file, const std::string& contestShortName,
                                const std::vector<std::vector<std::string>>& operations);

// The saved operations, to review, delete, clear or pick one from.
class TfmSelectMultiCty : public TForm {
public:
    TfmSelectMultiCty(std::string operationsFile, std::string contestShortName, bool offerApply,
                      QWidget* parent = nullptr);

    QTreeWidget* lvMultiCtyOps;
    QPushButton* bnClearAll;
    QPushButton* bnApply;
    QPushButton* bnClose;
    bool Chosen = false;

    void bnApplyClick();
    void bnClearAllClick();
    void DeleteFocusedRow();
    // The chosen row's counties; empty without a choice.
    std::vector<std::string> ChosenOperation() const;

protected:
    void FormActivate() override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Rewrite();
    std::string file_, contest_;
};

// Putting the counties of a multi-county operation together.
class TfmMultiCty : public TForm {
public:
    // counties: "<full name>=<abbreviation>" lines; operation: the counties to start from.
    TfmMultiCty(std::vector<std::string> counties, std::vector<std::string> operation, QWidget* parent = nullptr);

    QComboBox* cbStartCty;
    QLineEdit* ebAbbrev;
    QComboBox* cbNextCty;
    QLineEdit* ebNextAbbrev;
    QPushButton* bbAdd;
    QTreeWidget* lvCounties;
    QPushButton* bnClear;
    QPushButton* bnNextCtyLine;
    QPushButton* bnAddMultiCty;
    QPushButton* bnLoadFromList;
    QPushButton* bnClearMultiCtyList;
    QPushButton* bnViewMCList;
    QLineEdit* ebLabel;
    QLineEdit* ebLatitude;
    QLineEdit* ebLongitude;
    QButtonGroup* rgExchangeMode;
    QPushButton* bnPreparePolySequence;
    QPushButton* bnApply;
    QPushButton* bnClose;

    std::vector<std::string> OperationCounties, CandidateCounties;
    bool Applied = false;

    void cbStartCtyChange();
    void bbAddClick();
    void bnClearClick();
    void bnNextCtyLineClick();
    bool bnAddMultiCtyClick();
    void bnApplyClick();
    void bnLoadFromListClick();
    void bnViewMCListClick();
    void bnClearMultiCtyListClick();
    void bnPreparePolySequenceClick();
    std::string AbbreviationOf(const std::string& name) const;

    // Whenever the dialog closes: the counties come back at the next opening.
    void SaveOperationCounties() const;

private:
    void AddRow(const std::string& name, const std::string& abbreviation);
    void ShowCandidates();
    std::vector<std::string> counties_;
};

// The tools-menu commands' work.
void SetupMultiCountyOperation();
void InitiateMultiCountyOperation();
void TerminateMultiCountyOperation();

}  // namespace vindle
