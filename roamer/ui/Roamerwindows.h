// The simulator's windows as the program makes them at start.
#pragma once

#include <memory>
#include <string>

#include "roamer/ui/Mainunit.h"
#include "roamer/ui/Pathforms.h"
#include "roamer/ui/Simforms.h"
#include "roamer/ui/Tripforms.h"

namespace roamer {

// The main window and the windows made after it, in the program's order; the main window is told of
// each. Freed in the opposite order.
struct TRoamerWindows {
    explicit TRoamerWindows(const std::string& programFolder, TRoamerClock& clock = SystemRoamerClock());
    ~TRoamerWindows();

    std::unique_ptr<TfmMain> fmMain;
    std::unique_ptr<TfmViewPlayback> fmViewPlayback;
    std::unique_ptr<TfmSourceDest> fmSourceDest;
    std::unique_ptr<TfmAbout> fmAbout;
    std::unique_ptr<TfmSelectTrip> fmSelectTrip;
    std::unique_ptr<TfmAddTrip> fmAddTrip;
    std::unique_ptr<TfmPathCalc> fmPathCalc;
    std::unique_ptr<TfmCreateTrip> fmCreateTrip;
    std::unique_ptr<TfmDateCalendar> fmDateCalendar;
};

// The program with its windows: the application object, the windows, the main loop. An exception
// that escapes the loop is shown and the program ends.
int RunWindows(int argc, char** argv, bool quitAfterStart);

}  // namespace roamer
