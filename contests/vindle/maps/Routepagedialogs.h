// The route web pages' windows: TfmPrepareRouteMap (call, year, destination and the map service's
// iframe, which it can take from a file and edit), TfmPrepareRouteTabular (call, year, destination,
// notes and how the route divides into Saturday and Sunday), and the folder chooser TfmBackUp that both
// open for the destination.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "contests/vindle/Routepages.h"
#include "platform/core/DateTime.h"
#include "platform/ui/FolderPicker.h"
#include "platform/ui/Form.h"

namespace vindle {

// The two entries of the year list: the year of `today` and the year 365 days later.
std::vector<std::string> RouteYearList(const TDateTime& today);
// Prepare's test of the iframe memo: empty, or holding "<iframe width=".
bool IFrameMemoAcceptable(const std::string& text);
// The iframe memo after "Modify IFrame": the first <small> pair dropped when asked (and present), the
// first "View Larger Map" replaced by a replacement that is not blank.
std::string ModifiedIFrame(const std::string& text, bool increaseLinkSize, const std::string& replacement);

// The folder chooser of the route pages ("Source of Logs"): the drive box and folder list pair.
class TfmBackUp : public TForm {
public:
    explicit TfmBackUp(QWidget* parent = nullptr);
    ~TfmBackUp() override;

    QGroupBox* gbDriveDirectory;
    std::unique_ptr<TFolderPicker> Picker;
    QPushButton *bnAccept, *bnCancel;
    bool Accepted = false;

    void bnAcceptClick();
    void bnCancelClick();
};
// Shows the chooser; the chosen folder when it was accepted with a folder highlighted.
std::optional<std::string> ChooseDestinationFolder(QWidget* owner);

class TfmPrepareRouteMap : public TForm {
public:
    explicit TfmPrepareRouteMap(QWidget* parent = nullptr);

    QPlainTextEdit* moInstruct;
    QLineEdit *ebCallSign, *ebDestinationDir;
    QComboBox* cbYear;
    QPushButton* bnDestBrowse;
    QGroupBox* gbiFrame;
    QLineEdit *ebIFrame, *ebReplaceView;
    QPushButton *bnBrowseIFrame, *bnClear, *bnModifyIFrame;
    QPlainTextEdit* moIFrame;
    QCheckBox* ckbIncreaseLinkSize;
    QPushButton *bnPrepare, *bnCancel;

    bool PrepareRequested = false;

    void bnDestBrowseClick();
    void bnBrowseIFrameClick();
    void bnClearClick();
    void bnModifyIFrameClick();
    void bnPrepareClick();
    void bnCancelClick();

protected:
    void FormShow() override;
};

class TfmPrepareRouteTabular : public TForm {
public:
    explicit TfmPrepareRouteTabular(QWidget* parent = nullptr);

    QPlainTextEdit* moInstruct;
    QLineEdit *ebCallSign, *ebDestinationDir;
    QComboBox* cbYear;
    QPushButton *bnPlanRoute, *bnDestBrowse;
    QGroupBox* gbDaysOfCrossings;
    QRadioButton *rbSatOnly, *rbSunOnly, *rbBothDays;
    QComboBox* cbSundayStart;
    QCheckBox* ckbAlsoLastSat;
    QPlainTextEdit *moIntroNotes, *moFootNotes;
    QPushButton *bnPrepare, *bnCancel;

    std::vector<std::string> RouteCounties;
    bool PrepareRequested = false, PlanRouteRequested = false;

    void rbSatOnlyClick();
    void rbSunOnlyClick();
    void rbBothDaysClick();
    void bnPlanRouteClick();
    void bnDestBrowseClick();
    void bnPrepareClick();
    void bnCancelClick();

protected:
    void FormShow() override;
};

// The two windows of the route page commands; nothing when neither Prepare nor Plan Route was pressed.
std::optional<TRouteTabularValues> AskRouteTabularValues(const std::vector<std::string>& route);
std::optional<TRouteMapValues> AskRouteMapValues();

}  // namespace vindle
