// The simulator's main window: the serial settings, the record side, the playback side with its
// trip and map fields, and the menu. The work is TSimulator's; the window shows what it answers.
#pragma once

#include <QMainWindow>

#include <memory>
#include <string>

#include "roamer/sim/Simulator.h"

// Forward declarations are enough because this header holds these Qt types as pointers; a source
// file that calls into a control has to include that control's Qt header itself.
class QAction;
class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTimer;

namespace roamer {

class TfmViewPlayback;
class TfmSourceDest;
class TfmAbout;
class TfmSelectTrip;
class TfmAddTrip;
class TfmPathCalc;
class TfmCreateTrip;

// The windows made at start, after the main window, in the program's order.
struct TRoamerForms {
    // These pointers don't own anything: TRoamerWindows keeps the windows in unique_ptrs and fills
    // this struct from them. A default-built value has all seven null, and that is how the set is
    // emptied again at shutdown.
    TfmViewPlayback* ViewPlayback = nullptr;
    TfmSourceDest* SourceDest = nullptr;
    TfmAbout* About = nullptr;
    TfmSelectTrip* SelectTrip = nullptr;
    TfmAddTrip* AddTrip = nullptr;
    TfmPathCalc* PathCalc = nullptr;
    TfmCreateTrip* CreateTrip = nullptr;
};

class TfmMain : public QMainWindow {
    Q_OBJECT

public:
    // The clock is held by reference in clock_, so it must outlive the window. A caller that names
    // none gets SystemRoamerClock().
    explicit TfmMain(const std::string& programFolder, TRoamerClock& clock = SystemRoamerClock(),
                     QWidget* parent = nullptr);
    ~TfmMain() override;

    // Copies the pointers, so later changes to the caller's struct have no effect here.
    // TRoamerWindows calls this once all the windows exist, and again with {} before it destroys
    // them, so that forms_ doesn't keep dangling pointers.
    void SetForms(const TRoamerForms& forms) { forms_ = forms; }
    TSimulator& Simulator() { return simulator_; }
    // The help page beside the program that Help > Program Use opens.
    std::string HelpFile() const;

    // Handlers.
    void FormActivate();
    // The handlers are ordinary public methods, not declared as Qt slots, so they have to be
    // connected through a lambda or a method pointer; a string-based SLOT() connection would not
    // find them.
    void bnStartClick();
    void bnStopClick();
    void bnConnectToRecordClick();
    void bnBrowseRecordToClick();
    void bnStartRecordClick();
    void bnStopRecordClick();
    void bnBrowseFromClick();
    void bnBrowseWPointClick();
    void bnLoadWaypointClick();
    void bnViewClick();
    void cbUpdatePeriodChange();
    void bnPlayBackClick();
    void tmGPSTimer();
    void bnPauseClick();
    void bnResumeClick();
    void bnResetClick();
    void bnSelectTripClick();
    void SelectaTrip1Click();
    void MaintainTrips();
    void bnBrowseMapImageClick();
    void bnViewMapClick();
    void ExportRecordAsPathData1Click();
    void PerformPathCalculations1Click();
    void CreateaTripfromaKMLFile1Click();
    void ProgramUseClick();
    void About1Click();
    bool LoadWaypoints();

    // Controls.
    QComboBox *cbPort, *cbBaud, *cbDataBits, *cbStopBits, *cbParity;
    QPushButton *bnConnectToRecord, *bnStart, *bnStop;
    QGroupBox *gbRecord, *gbPlayback;
    QGroupBox* rgRecordSentences;
    QButtonGroup* recordSentences;
    QLineEdit* ebRecordTo;
    QPushButton *bnBrowseRecordTo, *bnStartRecord, *bnStopRecord;
    QLineEdit *ebStartTime, *ebLastUpdate;
    QGroupBox* rgPlaybackType;
    QButtonGroup* playbackTypes;
    QLineEdit* ebPlaybackFrom;
    QPushButton *bnBrowseFrom, *bnView;
    QLineEdit* ebWaypointFile;
    QPushButton *bnBrowseWPoint, *bnLoadWaypoint;
    QLineEdit* ebMapImageFile;
    QPushButton *bnBrowseMapImage, *bnViewMap, *bnSelectTrip;
    QLabel* lblTrip;
    QRadioButton *rbStartAtBeg, *rbStartMilesBefore, *rbLoopAtEnd, *rbLoopMilesAfter;
    QComboBox *cbStartMiles, *cbStartWaypoint, *cbEndMiles, *cbEndWaypoint, *cbUpdatePeriod;
    QPushButton *bnPlayBack, *bnPause, *bnResume, *bnReset;
    QLineEdit *ebStart, *ebCurrent, *ebEnd;
    QLabel *pnRecording, *pnPlayback;
    QTimer* tmGPS;
    QAction *ExportRecordAsPathData1, *PerformPathCalculations1, *Exit1;
    QAction *SelectaTrip1, *AddaTrip1, *DeleteaTrip1, *ModifyaTrip1, *CreateaTripfromaKMLFile1;
    QAction *ProgramUse, *About1;

protected:
    // Qt calls event() ahead of specific handlers such as closeEvent, so whatever it doesn't
    // consume must go on to the base class.
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildControls();
    void BuildMenu();
    void SelectTrip(bool relativeToProgramFolder);
    void ShowPanel(QLabel* panel, bool active);
    void SetRecordSideEnabled(bool enabled);
    void SetPlaybackSideEnabled(bool enabled);
    void ScheduleTick();
    void ShowLastUpdate();

    // Members are initialised in this order, so simulator_ is built before clock_ is bound. An
    // initialiser for simulator_ that needs the clock must use the constructor's parameter, not
    // clock_.
    TSimulator simulator_;
    TRoamerClock& clock_;
    TRoamerForms forms_;
    bool firstShowingDone_ = false;
    std::string selectedTrip_;
};

}  // namespace roamer
