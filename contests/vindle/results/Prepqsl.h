// TfmPrepareQSL ("Preparing QSL Log"): the calls of a "QSLREADY" GPS log, the lines of one call in a
// list, saved as "<call>_QSL.txt" with the time stamps moved between US zones.
#pragma once

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QCheckBox>
#include <QTreeWidget>

#include <string>

#include "contests/vindle/results/Qsllog.h"
#include "platform/ui/Form.h"

namespace vindle {

class TfmPrepareQSL : public TForm {
public:
    explicit TfmPrepareQSL(QWidget* parent = nullptr);

    QPlainTextEdit* moQSLInstruct;
    QLabel* lblFileName;
    QLineEdit* ebQSLFile;
    QPushButton *bnBrowse, *bnReset;
    QLabel* lblCalls;
    QComboBox* cbCalls;
    QPushButton* bnProcess;
    QLabel* Label1;
    QTreeWidget* lvQSL;
    QCheckBox* ckbChangeTime;
    QComboBox *cbFromTime, *cbToTime;
    QLabel* Label2;
    QComboBox* cbDateTimeFormats;
    QPushButton *bnSave, *bnClose;

    std::string MapsFolder;
    std::string DefaultGpsLog;

    // Fills the call list from the log; true when it names at least one call.
    bool LoadCalls(const std::string& path);
    void bnBrowseClick();
    void bnResetClick();
    void bnProcessClick();
    void bnSaveClick();
    void bnCloseClick();
    // What the list shows, as Save writes it.
    const TQslExtract& Extract() const { return extract_; }

    // Closing by any way empties the file box when the log named no call.
    void setVisible(bool visible) override;

protected:
    void FormActivate() override;

private:
    void ShowColumns();
    TQslExtract extract_;
};

// The dialog as the tools menu opens it: maps folder, default GPS log and the file to start with;
// answers the file field when it closes.
std::string ShowPrepareQsl(const std::string& mapsFolder, const std::string& defaultGpsLog, const std::string& startFile);

}  // namespace vindle
