/*
 * Creates the program's windows, links them together and runs the application until it ends. The
 * main window comes first because the others take it as their parent; it then receives plain
 * pointers to seven of them, while the calendar goes to the trip form. Teardown runs the other way
 * round. An exception during start-up or in the event loop is shown to the user and turns the exit
 * code into 1.
 */
#include "roamer/ui/Roamerwindows.h"

#include <QTimer>

#include <cstdio>
#include <exception>

#include "platform/core/Paths.h"
#include "platform/sys/Thread.h"
#include "platform/ui/Application.h"
#include "platform/ui/Messages.h"

namespace roamer {

TRoamerWindows::TRoamerWindows(const std::string& programFolder, TRoamerClock& clock) {
    fmMain = std::make_unique<TfmMain>(programFolder, clock);
    fmViewPlayback = std::make_unique<TfmViewPlayback>(fmMain.get());
    fmSourceDest = std::make_unique<TfmSourceDest>(fmMain.get());
    fmAbout = std::make_unique<TfmAbout>(fmMain.get());
    fmSelectTrip = std::make_unique<TfmSelectTrip>(fmMain.get());
    fmAddTrip = std::make_unique<TfmAddTrip>(fmMain.get());
    fmPathCalc = std::make_unique<TfmPathCalc>(fmMain.get());
    fmCreateTrip = std::make_unique<TfmCreateTrip>(fmMain.get());
    fmDateCalendar = std::make_unique<TfmDateCalendar>(fmMain.get());
    fmCreateTrip->SetCalendar(fmDateCalendar.get());
    TRoamerForms forms;
    forms.ViewPlayback = fmViewPlayback.get();
    forms.SourceDest = fmSourceDest.get();
    forms.About = fmAbout.get();
    forms.SelectTrip = fmSelectTrip.get();
    forms.AddTrip = fmAddTrip.get();
    forms.PathCalc = fmPathCalc.get();
    forms.CreateTrip = fmCreateTrip.get();
    fmMain->SetForms(forms);
}

TRoamerWindows::~TRoamerWindows() {
    // Clears the main window's pointers first, so it holds none to a window that is about to go.
    // The children are then released in reverse order before fmMain, since a Qt parent deletes its
    // remaining children and the unique_ptrs would delete them again.
    if (fmMain) fmMain->SetForms({});
    fmDateCalendar.reset();
    fmCreateTrip.reset();
    fmPathCalc.reset();
    fmAddTrip.reset();
    fmSelectTrip.reset();
    fmAbout.reset();
    fmSourceDest.reset();
    fmViewPlayback.reset();
    fmMain.reset();
}

int RunWindows(int argc, char** argv, bool quitAfterStart) {
    TApplication application(argc, argv);
    application.SetTitle("GPS Simulator");
    bool failed = false;
    application.SetOnException([&](const std::string& message) {
        ShowException(message);
        failed = true;
        application.Terminate(1);
    });
    try {
        // Declared after application, so the windows are destroyed before it, as Qt requires for
        // widgets.
        TRoamerWindows windows(ProgramFolder());
        windows.fmMain->show();
        // The zero-delay timer fires once the event loop is running, so the printed line shows
        // that start-up got that far. Capturing windows by reference works because it outlives
        // Run().
        if (quitAfterStart)
            QTimer::singleShot(0, windows.fmMain.get(), [&windows] {
                std::printf("started: %s\n", windows.fmMain->windowTitle().toUtf8().constData());
                std::fflush(stdout);
                windows.fmMain->close();
            });
        const int code = application.Run();
        // A reported exception gives 1 whatever Run() returned.
        return failed ? 1 : code;
    } catch (const std::exception& e) {
        ShowException(e.what());
        return 1;
    }
}

}  // namespace roamer
