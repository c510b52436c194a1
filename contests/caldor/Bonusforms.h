// The bonus point tracker of the Field Day tools: the table of bonus items with the points earned and
// who earned them, its edit dialog, and the command that shows it and shares the result.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTextEdit>

#include <cstdint>
#include <optional>
#include <string>

#include "contestframework/FwText.h"
#include "contests/caldor/BonusPoints.h"
#include "platform/ui/Form.h"

namespace caldor {

class TfmEditBonus : public TForm {
public:
    explicit TfmEditBonus(QWidget* parent = nullptr);

    QLineEdit* ebDescription;
    QLabel* lbEarned;
    QLineEdit* ebEarned;
    QLabel* lbAssigned;
    QLineEdit* ebAssigned;
    QPushButton* bnApply;
    QPushButton* bnCancel;

    bool ApplyFlag = false;

    void bnApplyClick();
    void bnCancelClick();

protected:
    void FormActivate() override { ApplyFlag = false; }
};

class TfmBonusPoints : public TForm {
public:
    explicit TfmBonusPoints(QWidget* parent = nullptr);

    QLineEdit* ebDescriptionFile;
    QTableWidget* sgBonus;
    QTableWidget* sgNotes;
    QLabel* lbTotal;
    QLineEdit* ebTotal;
    QTextEdit* mmNote;
    QPushButton* bnClearPoints;
    QPushButton* bnClearAssignments;
    QPushButton* bnSaveToFile;
    QPushButton* bnLoadFromFile;
    QPushButton* bnClose;

    // What the menu hands in.
    std::string DescriptionFile;
    std::string EarnedFile;
    cfw::TFormsRect CenteredForms;
    int32_t BonusEvent = -1;
    bool ChangedFlag = false;

    void sgBonusDblClick();
    void bnClearPointsClick();
    void bnClearAssignmentsClick();
    void bnSaveToFileClick();
    void bnLoadFromFileClick();
    // The closing: the earned-bonus file written whole, then the bonus event signalled after a change.
    void FormClose();

    const TBonusTable& Table() const { return table_; }
    bool Loaded() const { return loaded_; }

protected:
    void FormShow() override;

private:
    void ShowRows();
    void SizeColumns();
    void ShowTotal();
    void Minimise();
    void Restore();

    TBonusTable table_;
    bool shown_ = false;
    bool loaded_ = false;
};

struct TBonusDialogInput {
    std::string DescriptionFile;
    std::string EarnedFile;
    cfw::TFormsRect CenteredForms;
    int32_t BonusEvent = -1;
};

// "Track Bonus Points": the tracker shown modally; the total its box shows when it closed, none when it
// could not be shown.
std::optional<int> ShowBonusPointTracker(const TBonusDialogInput& input);

}  // namespace caldor
