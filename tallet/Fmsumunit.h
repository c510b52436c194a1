// The sheet dialog "Summary Sheet Information": where to save the sheet, whether to show it, and for
// the parties that ask, how the results should reach the entrant.
#pragma once

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include <string>
#include <vector>

#include "platform/ui/Form.h"

namespace tallet {

class TfmSum : public TForm {
    Q_OBJECT

public:
    explicit TfmSum(QWidget* parent = nullptr);

    QPlainTextEdit* moInstruct;
    QGroupBox* rgPreferResult;
    std::vector<QRadioButton*> rgPreferResultItems;
    QLabel* lblSaveTo;
    QLineEdit* ebSaveTo;
    QPushButton* bnBrowse;
    QCheckBox* ckbOkToShow;
    QPushButton* bnOk;
    QPushButton* bnCancel;

    bool Accepted = false;
    bool ShowWhenDone = false;
    std::string SummaryDataPath;
    std::string Directory;
    std::vector<std::string> InUse;  // files the sheet must not overwrite

    void bnBrowseClick();
    void bnOkClick();
    void bnCancelClick();
    // The text of the chosen "Prefer Results via" item.
    std::string PreferredResult() const;

protected:
    void FormActivate() override;

private:
    bool RefuseTarget(const std::string& path);
};

}  // namespace tallet
