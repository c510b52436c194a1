// The GOTA operator list of the Field Day tools: the table of operators, its entry dialog, and the
// command that shows it and shares the result.
#pragma once

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>

#include <cstdint>
#include <string>

#include "contestframework/FwText.h"
#include "contests/caldor/GotaOperators.h"
#include "platform/ui/Form.h"

namespace caldor {

class TfmGotaEntry : public TForm {
public:
    explicit TfmGotaEntry(QWidget* parent = nullptr);

    QLabel* lbName;
    QLineEdit* ebName;
    QLabel* lbCall;
    QLineEdit* ebCall;
    QLabel* lbContact;
    QLineEdit* ebContact;
    QCheckBox* cbYouth;
    QLabel* lbContacts;
    QSpinBox* udContacts;  // its text box is read-only: the arrows drive it
    QPushButton* bnApply;
    QPushButton* bnClose;

    bool ApplyFlag = false;

    void Fill(const TGotaEntry& entry);
    TGotaEntry Entry() const;
    void bnApplyClick();

protected:
    void FormActivate() override { ApplyFlag = false; }
    void FormShow() override { ebName->setFocus(); }
};

class TfmGota : public TForm {
public:
    explicit TfmGota(QWidget* parent = nullptr);

    QTableWidget* sgGota;
    QLabel* lbOptional;
    QPushButton* bnAdd;
    QPushButton* bnLoadFromFile;
    QPushButton* bnSaveToFile;
    QPushButton* bnClose;

    // What the menu hands in.
    std::string GotaFile;
    cfw::TFormsRect CenteredForms;
    int32_t GotaEvent = -1;
    bool ChangedFlag = false;

    void bnAddClick();
    void sgGotaDblClick();
    void DeleteFocusedRow();
    void bnLoadFromFileClick();
    void bnSaveToFileClick();
    // The closing: the GOTA operators file written whole, then the GOTA event signalled after a change.
    void FormClose();

    const TGotaRows& Rows() const { return rows_; }

protected:
    void FormShow() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowRows();
    void SizeColumns();
    // The entry dialog over the minimised list; true when it was closed by "Apply".
    bool RunEntry(TfmGotaEntry& entry);

    TGotaRows rows_;
    bool shown_ = false;
    bool unreadable_ = false;
};

struct TGotaDialogInput {
    std::string GotaFile;
    cfw::TFormsRect CenteredForms;
    int32_t GotaEvent = -1;
};

// "Record GOTA Operators": the list shown modally (nothing without forms).
void ShowGotaOperators(const TGotaDialogInput& input);

}  // namespace caldor
