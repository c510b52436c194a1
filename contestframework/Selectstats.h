// The statistics dialog of the contest modules: the operator ticks reports, names a file and writes
// them there (then views it), or previews one report in the dialog's own pane. The module's menu
// item "Prepare Statistics" opens it through the frame.
#pragma once

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

#include <string>
#include <string_view>

#include "contestframework/ModuleFrame.h"
#include "contestframework/StatReports.h"
#include "platform/ui/Form.h"

namespace cfw {

class TfmSelectStatistics : public TForm {
public:
    explicit TfmSelectStatistics(TStatisticsOptions options, QWidget* parent = nullptr);

    QGroupBox* gbSelect;
    // The report check boxes and preview buttons; a report the module does not offer has none.
    QCheckBox* ckbBandScore = nullptr;
    QCheckBox* ckbZoneHQ = nullptr;
    QCheckBox* ckbPointsBreakdown = nullptr;
    QCheckBox* ckbQsoByLocation = nullptr;
    QCheckBox* ckbUniqueCalls = nullptr;
    QCheckBox* ckbCallLength = nullptr;
    QCheckBox* ckbHourlyRate = nullptr;
    QCheckBox* ckbSixtyMinRates = nullptr;
    QCheckBox* ckbBestOneMinRates = nullptr;
    QToolButton* bbBSPreview = nullptr;
    QToolButton* bbZHPreview = nullptr;
    QToolButton* bbPoints = nullptr;
    QToolButton* bbQsosLoc = nullptr;
    QToolButton* bbUniqueCalls = nullptr;
    QToolButton* bbCallLength = nullptr;
    QToolButton* bbHourlyRate = nullptr;
    QToolButton* bbBestSixtyRate = nullptr;
    QToolButton* bbBestOneRate = nullptr;
    QPushButton* bnClearAll;
    QPushButton* bnCheckAll;
    QCheckBox* ckbViewOnCompletion;
    QLabel* Label1;
    QLineEdit* ebSaveTo;
    QPushButton* bnBrowse;
    QPushButton* bnProcess;
    QPushButton* bnCancel;
    QGroupBox* gbPreview;
    QPlainTextEdit* moPreview;
    // How many QSO lines of the log the last reports could not read.
    QLabel* lbSkipped;

    std::string LogFileName;      // 260
    std::string PreviewFileName;  // 260
    std::string ContestName;      // 100
    TFormsRect CenteredForms;

    void bnClearAllClick();
    void bnCheckAllClick();
    void bnBrowseClick();
    void bnProcessClick();
    void bnCancelClick();
    // The one rule of the preview buttons.
    void PreviewReport(TStatReport report);

    QCheckBox* CheckBoxOf(TStatReport report) const { return checks_[report]; }
    QToolButton* PreviewButtonOf(TStatReport report) const { return previews_[report]; }

private:
    TStatisticsReports Reports() const;
    void ShowSkipped(int skipped);

    TStatisticsOptions options_;
    QCheckBox* checks_[srReportCount] = {};
    QToolButton* previews_[srReportCount] = {};
};

// Writes the report text as the whole file (temporary file, rename): false, with a message that
// names the file, when it cannot be written; the file as it was then stays.
bool WriteReportFile(const std::string& path, std::string_view text);

// The dialog for one request of the frame, shown modally (nothing without a Qt application).
void ShowStatistics(const TStatisticsOptions& options, const TStatisticsRequest& request);
// Makes the frame's "Prepare Statistics" open the dialog with these options.
void RegisterStatistics(TStatisticsOptions options);

}  // namespace cfw
