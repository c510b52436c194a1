// The crossing search dialogs (county lines and grid lines of a drive path, the warning about points
// outside the contest's area, the large status copy) and the small dialogs of the crossing imports
// (text file, GPX file, GPS recording).
#pragma once

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTextEdit>
#include <QVBoxLayout>

#include <string>
#include <vector>

#include "platform/ui/Form.h"

namespace vindle {

class TfmLargeCrossingStatus : public TForm {
public:
    explicit TfmLargeCrossingStatus(QWidget* parent = nullptr);
    QLineEdit *ebFindCrLargeStatus, *ebFindCrTime;
};

class TfmInvalidLatLon : public TForm {
public:
    explicit TfmInvalidLatLon(QWidget* parent = nullptr);
    QTextEdit* moWarning;
    QCheckBox* ckbSaveValidData;
    QLineEdit* ebSaveValidData;
    QPushButton* bnBrowseValid;
    QCheckBox* ckbSaveInvalidData;
    QLineEdit* ebSaveInvalidData;
    QPushButton* bnBrowseInvalid;
    QPushButton *bnContinue, *bnCancel;
    bool Continue = false;

    void bnContinueClick();

protected:
    void FormActivate() override { Continue = false; }
};

// What the county-line and grid-line dialogs share: files, status, state box and the success byte.
class TCrossingSearchForm : public TForm {
public:
    QTextEdit* moInstruct;
    QLineEdit* ebPathFile;
    QPushButton* bnBrowsePath;
    QLineEdit* ebCrossings;
    QPushButton* bnBrowseCrossings;
    QLineEdit *ebStatus, *ebMinSec;
    QPushButton *bnProcess, *bnCancel;
    float MaxWest = 0, MaxEast = 0, MaxNorth = 0, MaxSouth = 0;
    std::string RefPathFile, ValidPathFile;
    bool Success = false;

    void bnBrowseCrossingsClick();
    virtual void bnProcessClick() = 0;
    // While a search runs the window repaints but does not close.
    void reject() override;

protected:
    TCrossingSearchForm(QWidget* parent, const char* caption, const char* instructions, const char* pathLabel,
                        const char* browsePath, const char* crossingsLabel, const char* browseCrossings,
                        const char* process);
    void FormActivate() override { Success = false; }
    // Shows the search's progress and lets the window repaint while it runs.
    void ShowProgress(const std::string& line, const std::string& elapsed);
    void SetBusy(bool busy);
    QGroupBox* inputGroup_;
    QVBoxLayout* layout_;
    bool busy_ = false;
};

class TfmFindCrossings : public TCrossingSearchForm {
public:
    explicit TfmFindCrossings(QWidget* parent = nullptr);
    ~TfmFindCrossings() override;
    QCheckBox* ckbReversePath;
    QStatusBar* StatusBar1;
    std::string StateRangesFile, StateSelectFile, CountyHunterMultsFile, CountyHunterPolygonFolder, MapsDirectory,
        StateFullToAbbrevFile;
    bool CrossCountry = false;
    std::vector<std::string> PolygonNames;
    TfmLargeCrossingStatus* LargeStatus;

    void bnBrowsePathClick();
    void bnProcessClick() override;
    // True when the path stays in the states of the operation (else the advisory was shown).
    bool CheckStatesOnPath();
};

class TfmFindGridCrossings : public TCrossingSearchForm {
public:
    explicit TfmFindGridCrossings(QWidget* parent = nullptr);
    void bnBrowsePathClick();
    void bnProcessClick() override;
};

class TfmAnalyzeGPSRecord : public TForm {
public:
    explicit TfmAnalyzeGPSRecord(QWidget* parent = nullptr);
    QTextEdit* moInstruct;
    QLineEdit* ebGPSRecording;
    QPushButton* bnBrowseRecording;
    QLineEdit* ebCrossingTimes;
    QPushButton* bnBrowseTimes;
    QPushButton *bnFindTimes, *bnCancel;
    std::string InitialFolder;
    bool Find = false;

protected:
    void FormActivate() override { Find = false; }
};

class TfmInstructST : public TForm {
public:
    explicit TfmInstructST(QWidget* parent = nullptr);
    QTextEdit* moInstructST;
    QLineEdit* ebOpenExistingCross;
    QPushButton *bnBrowseCrossing, *bnAssign, *bnClose;
    std::string InitialFolder, CrossingFile;
    bool Assign = false;

    void bnBrowseCrossingClick();
    void bnAssignClick();

protected:
    void FormActivate() override;
};

class TfmExtractCrossings : public TForm {
public:
    explicit TfmExtractCrossings(QWidget* parent = nullptr);
    QTextEdit* moInstruct;
    QLineEdit* ebGPXFile;
    QPushButton* bnBrowseGPX;
    QLineEdit* ebCrossings;
    QPushButton *bnBrowseCrossings, *bnExtract, *bnCancel;
    bool Extract = false;

protected:
    void FormActivate() override { Extract = false; }
};

}  // namespace vindle
