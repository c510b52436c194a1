// The results of the timing analysis per contest day: operating minutes, drive time, minutes left for
// stops, refuel stops, the counties that need a stop (one row each) and what remains; another average
// speed can be tried.
#pragma once

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollArea>

#include <memory>
#include <string>
#include <vector>

#include "contests/vindle/Timeline.h"
#include "platform/ui/Form.h"
#include "platform/ui/RowScrollBox.h"

namespace vindle {

class TfmTimeLineSetup;

class TfmTLineResults : public TForm {
public:
    explicit TfmTLineResults(QWidget* parent = nullptr);

    QRadioButton* rbViewSat;
    QRadioButton* rbViewSun;
    QLineEdit* ebGMapFile;
    QLineEdit* ebAvgSpeed;
    QLineEdit* ebTotalDistance;
    QLineEdit* ebTimeAllotted;
    QLabel* lblTimeAllot;
    QLineEdit* ebDriveTime;
    QLabel* lblDrTime;
    QLineEdit* ebTimeAvailStops;
    QLabel* lblAvStops;
    QLineEdit* ebRefuelNote;
    QLineEdit* ebMinGasStop;
    QLineEdit* ebTotalCtyStopMins;
    QLabel* lblCtyStops;
    QLineEdit* ebRemainMins;
    QLabel* lblRemMins;
    QScrollArea* sbStops;
    QFrame* pnGenStops;  // the template row
    QLineEdit* ebCty;
    QLineEdit* ebMiles;
    QLineEdit* ebSpeed;
    QLineEdit* ebDriveMin;
    QLineEdit* ebStopMin;

    int AverageSpeed = 60, TankMiles = 300, RefuelMinutes = 15;
    float TankFraction = 1.0f;
    DayTimeline Saturday, Sunday;
    std::string SatRouteFile, SunRouteFile, SatStopsFile, SunStopsFile;
    // The run-time rows, one per county stop, owned by the scroll box.
    const std::vector<QWidget*>& RowPanels() const { return rows_->Rows(); }

    void SetStopsFiles(const std::string& saturday, const std::string& sunday);
    // What the timing command hands over from the set-up.
    void FillFromSetup(const TfmTimeLineSetup& setup, const std::string& mapsDirectory);
    void ShowDayResults();
    void AddStopRow(const std::string& line);
    bool RecomputeStopsAtSpeed(bool sunday, int speed);
    void ebAvgSpeedEnter();

protected:
    void FormActivate() override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void ClearRows();
    std::unique_ptr<TRowScrollBox> rows_;
};

}  // namespace vindle
