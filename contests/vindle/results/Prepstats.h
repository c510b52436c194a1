// TfmPrepareStats ("Preparing Statistics"): the sections of the results report, its table form, the
// report in a text panel, copied to the clipboard or saved to a file.
#pragma once

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include <string>

#include "contests/vindle/results/Resultsreport.h"
#include "platform/ui/Form.h"

namespace vindle {

class TfmPrepareStats : public TForm {
public:
    explicit TfmPrepareStats(QWidget* parent = nullptr);

    QLineEdit* ebSource;
    QPushButton* bnSourceBrowse;
    QGroupBox* gbInside;
    QCheckBox *ckbCountyStats, *ckbNumQsoEachStation, *ckbNumStnsInside, *ckbStationsMoreHalf,
        *ckbHourlyRateEachCty, *ckbMultSumInside, *ckbMultNeedSumInside, *ckbNonProductiveInside;
    QGroupBox* gbOutside;
    QCheckBox *ckbNumQsoEachCty, *ckbMissedCounties, *ckbNumStnsOutside, *ckbNumQsoEachStn, *ckbNumCtyEachStn,
        *ckbMultSumOutside, *ckbMultNeedSumOutside, *ckbNonProductiveOutside;
    QGroupBox* rgTableFormat;
    QButtonGroup* rgTableFormatButtons;
    QPlainTextEdit* moResults;
    QLineEdit* ebSaveTo;
    QPushButton *bnBrowse, *bnPrepare, *bnCopyToClip, *bnSave, *bnCancel;

    // Set by the opener: the maps folder (start of the save dialog), the contest's counties, activation
    // values, mobile county limit, multiplier type and primary multipliers.
    std::string MapsFolder;
    TResultsSetup Setup;

    void bnSourceBrowseClick();
    void bnBrowseClick();
    void bnPrepareClick();
    void bnSaveClick();
    void bnCopyToClipClick();
    void bnCancelClick();
    // The sections ticked and the table form chosen, for the group that is enabled.
    TResultsOptions Options() const;

protected:
    void FormActivate() override;

private:
    // Builds the report into the panel; false (with its message shown) when there is none.
    bool BuildReport();
};

// The report's view of the open contest: counties, activation values, multiplier type and names.
TResultsSetup ResultsSetupOfContest();
// The dialog as the tools menu opens it for the open contest: caption, source log, the group of the
// station's side, centred, shown modally.
void ShowPrepareStatistics();

}  // namespace vindle
