// The timing analysis set-up: each contest day's drive path, operating hours and starts, the average
// speed, the minimum county time and the tank; runs the analysis of the complete routes or of the rest
// of today's route from the station's position. The settings survive in a restart file.
#pragma once

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include <functional>
#include <string>
#include <vector>

#include "contests/vindle/Statemethods.h"
#include "contests/vindle/Timeline.h"
#include "platform/ui/Form.h"

namespace vindle {

class TfmTimeLineSetup : public TForm {
public:
    explicit TfmTimeLineSetup(const TCountyGeography& geography, QWidget* parent = nullptr);

    QLineEdit* ebSatGMap;
    QPushButton* bnSatGMapBrowse;
    QPushButton* bnClearSat;
    QLineEdit* ebSunGMap;
    QPushButton* bnSunGMapBrowse;
    QPushButton* bnClearSun;
    QComboBox* cbSatStartHr;
    QSpinBox* udSatStartMin;
    QComboBox* cbSatEndHr;
    QSpinBox* udSatEndMin;
    QComboBox* cbSunStartHr;
    QSpinBox* udSunStartMin;
    QComboBox* cbSunEndHr;
    QSpinBox* udSunEndMin;
    QButtonGroup* rgSatStartLocation;
    QButtonGroup* rgSunStartLocation;
    QComboBox* cbSatMilesFromCL;
    QComboBox* cbSunMilesFromCL;
    QButtonGroup* rgSatStartGas;
    QButtonGroup* rgSunStartGas;
    QComboBox* cbSatGasMilesFromCL;
    QComboBox* cbSunGasMilesFromCL;
    QComboBox* cbAverageSpeed;
    QCheckBox* ckbMinTime;
    QComboBox* cbMinTime;
    QCheckBox* ckbMaxRefuel;
    QComboBox* cbRefuelMin;
    QComboBox* cbMaxRefuel;
    QComboBox* cbFractionFull;
    QComboBox* cbRemMinsThisCty;
    QLineEdit* ebDay;
    QLineEdit* ebStatus;
    QLineEdit* ebMinSec;
    QPushButton* bnDevelop;
    QPushButton* bnPerformForCurrent;
    QPushButton* bnCancel;

    float StateBox[4] = {0, 0, 0, 0};  // north, south, east, west
    bool AnalysisDone = false, AnalyseSaturday = false, AnalyseSunday = false;
    std::string SetupRestartFile, WorkFolder;
    float CurrentLatitude = 0, CurrentLongitude = 0;
    float TankFraction = 1.0f;
    DayTimeline Saturday, Sunday;
    // The KML route file to browse to ("" when the user cancels); tests answer it.
    std::function<std::string(const std::string& title)> ChooseRouteFile;

    void SetStateBox(float north, float south, float east, float west);
    void SetRestartFile(const std::string& path) { SetupRestartFile = path; }
    void LoadSetup();
    bool SaveSetup() const;

    void bnSatGMapBrowseClick();
    void bnSunGMapBrowseClick();
    void bnDevelopClick();
    void bnPerformForCurrentClick();
    bool AnalyseCompleteRoutes();
    bool AnalyseFromPosition(float latitude, float longitude);

protected:
    void FormActivate() override;

private:
    struct TSetting {
        const char* key;
        std::function<std::string()> get;
        std::function<void(const std::string&)> put;
    };
    bool RunDay(bool sunday, bool fromPosition, double latitude, double longitude);
    TDayRun DayRun(bool sunday) const;
    std::vector<TSetting> settings_;
    const TCountyGeography& geography_;
    bool analysisFailed_ = false;
};

// The "Perform Timing Analysis" command: the set-up, then the results when the analysis ran.
void PerformTimingAnalysis();

}  // namespace vindle
