// The path tools: the path calculation with its map-link rewrite, the trip creation from a KML drive
// path, and the calendar from which the trip's start date is chosen.
#pragma once

#include <string>

#include "platform/ui/Form.h"

class QCalendarWidget;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace roamer {

class TfmPathCalc : public TForm {
    Q_OBJECT
public:
    explicit TfmPathCalc(QWidget* parent = nullptr);
    // Keeps at most the first 260 characters; a shorter folder is stored whole, and an empty one
    // stays empty.
    void SetStartFolder(const std::string& folder) { startFolder_ = folder.substr(0, 260); }

    void bnClearClick();
    void bbModifyURLClick();
    void bnToClipboardClick();
    void bnProcessClick();

    QPlainTextEdit* moInstructions;
    QPushButton* bnClear;
    QLineEdit* ebCopyLink;
    QPushButton* bbModifyURL;
    QLineEdit* ebNewLink;
    QPushButton* bnToClipboard;
    // Read-only in the form: Browse fills them, and bnProcessClick reads them.
    QLineEdit *ebPathFile, *ebWaypoint, *ebCrossing, *ebOutput;
    QPushButton *bnBrowsePath, *bnBrowseWaypoint, *bnBrowseCrossing, *bnBrowseOutput, *bnProcess;

private:
    void Browse(QLineEdit* field, bool save);
    std::string startFolder_;
};

// Reports its outcome through a flag as well as a modal result. The caller runs ClearApplied, then
// ShowModal, then Applied, and reads the date from MonthCalendar1, which still holds it after the
// form closes.
class TfmDateCalendar : public TForm {
    Q_OBJECT
public:
    explicit TfmDateCalendar(QWidget* parent = nullptr);
    bool Applied() const { return applied_; }
    void ClearApplied() { applied_ = false; }
    void bnApplyClick();

    QCalendarWidget* MonthCalendar1;
    QPushButton *bnApply, *bnCancel;

private:
    bool applied_ = false;
};

class TfmCreateTrip : public TForm {
    Q_OBJECT
public:
    explicit TfmCreateTrip(QWidget* parent = nullptr);
    // Must be called before a trip is created, because the form has no field for the refined file.
    // Both values are cut to 260 characters, as in TfmPathCalc.
    void SetFiles(const std::string& refinedFile, const std::string& startFolder) {
        refinedFile_ = refinedFile.substr(0, 260);
        startFolder_ = startFolder.substr(0, 260);
    }
    void SetCalendar(TfmDateCalendar* calendar) { calendar_ = calendar; }

    void bnBrowseKMLClick();
    void bnBrowseGPSClick();
    void bnCalendarClick();
    void bnCreateClick();

    QPlainTextEdit* moInstructions;
    QLineEdit *ebKMLFile, *ebGPSFile, *ebStartDate;
    QPushButton *bnBrowseKML, *bnBrowseGPS, *bnCalendar;
    QComboBox *cbStartTime, *cbPeriod, *cbSpeed;
    QPushButton *bnCreate, *bnCancel;

private:
    std::string refinedFile_;
    std::string startFolder_;
    // Borrowed, not owned: TRoamerWindows holds the calendar and must keep it alive while this
    // form can be used. Null until SetCalendar is called.
    TfmDateCalendar* calendar_ = nullptr;
};

}  // namespace roamer
