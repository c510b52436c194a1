// TfmManageGridChaseLogs: moves a GPS log to a file of the operator's choice, starting the trip's log
// afresh, and after a grid chase keeps the trip's QSOs as a Cabrillo-style list.
#pragma once

#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <string>

#include "platform/ui/Form.h"

namespace vindle {

class TfmManageGridChaseLogs : public TForm {
public:
    explicit TfmManageGridChaseLogs(QWidget* parent = nullptr);

    QPlainTextEdit* moInstruct;
    QGroupBox *gbGpsLogToSave, *gbGpsLogSaveTo, *gbSaveCabrillo;
    QLineEdit *ebGpsLogToSave, *ebGpsLogSaveTo, *ebCabLogSaveTo;
    QPushButton *bnBrowseGpsLogToSave, *bnBrowseGpsSaveTo, *bnBrowseCab, *bnSave, *bnCancel;

    std::string GpsLogsFolder;
    std::string ContestLog;
    bool GridChase = false;

    void bnBrowseGpsLogToSaveClick();
    void bnBrowseGpsSaveToClick();
    void bnBrowseCabClick();
    void bnSaveClick();

protected:
    void FormActivate() override;
};

// The dialog as "Manage GPS Logs" opens it: the GPS logs folder, the contest log and whether the
// contest is the grid chase.
void ShowManageGpsLogs(const std::string& gpsLogsFolder, const std::string& contestLog, bool gridChase,
                       const std::string& gpsLog);

}  // namespace vindle
