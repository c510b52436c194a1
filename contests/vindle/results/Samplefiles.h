// Read-only help on the two plain-text files the route tools read: county line crossings and waypoints.
#pragma once

#include <QPlainTextEdit>
#include <QPushButton>

#include "platform/ui/Form.h"

namespace vindle {

class TfmSample : public TForm {
public:
    explicit TfmSample(QWidget* parent = nullptr);

    QPlainTextEdit *moCrossingNote, *moCrossingSample, *moWaypointNote, *moWaypointSample;
    QPushButton* bnClose;
};

// "Sample Crossing/Waypoint Files": the help shown modally at the screen centre.
void ShowSampleFiles();

}  // namespace vindle
