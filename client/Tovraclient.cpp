// TovraClient program entry: one running copy, the application object, the application core and its
// start-up check, the main window and the main loop, the exit diagnostics. Answers 0 in every case.
//
// Two options serve the tests only; the program itself takes no arguments:
//   --quit-after-start           writes "started: <main caption>" once the main loop runs, then closes
//                                the main window as the operator would
//   --quit-when-brought-forward  writes "started: ..." likewise and ends when a second start brings it
//                                forward, after writing "brought forward"
//   --quit-after-wizard          writes "started: ..." and the pages of the window, then waits for the
//                                start timer's wizard, writes "wizard: <caption> on <page>", closes the
//                                wizard and then the main window
#include <QMetaObject>
#include <QPixmapCache>
#include <QThreadPool>
#include <QTabWidget>
#include <QTimer>

#include <malloc.h>

#include <cstdio>
#include <cstring>
#include <exception>
#include <memory>
#include <string>

#include "client/core/Appunit.h"
#include "client/core/Splashunit.h"
#include "client/core/Standingforms.h"
#include "client/core/Tovraclientmain.h"
#include "platform/core/Diagnostics.h"
#include "platform/core/Paths.h"
#include "platform/sys/SingleInstance.h"
#include "platform/sys/Thread.h"
#include "platform/ui/Application.h"
#include "platform/ui/Form.h"
#include "platform/ui/Messages.h"
#include "platform/ui/QtText.h"

namespace {

// The name under which the running copy is found.
constexpr const char kInstanceName[] = "Tovraclient";

bool HasOption(int argc, char** argv, const char* option) {
  for (int i = 1; i < argc; ++i)
    if (std::strcmp(argv[i], option) == 0) return true;
  return false;
}

void Report(const std::string& line) {
  std::printf("%s\n", line.c_str());
  std::fflush(stdout);
}

// What a start says when another copy already runs: on which station that one runs (as it answered,
// "" from a copy that says nothing), and whether this station was left unstarted.
std::string AlreadyRunningText(const std::string& station, const std::string& running, bool answered) {
  if (!answered) return "Tovra is already running, but its window did not answer; this start ends.";
  if (running == station) return "Tovra is already running on this station (" + station + "); its window was brought forward.";
  return "Tovra is already running on " + (running.empty() ? std::string("another station") : "the station " + running) +
         "; its window was brought forward, and this station (" + station +
         ") was not started: close the running one first to start this one.";
}

// What the window brought forward says when a start on another station brought it.
std::string OtherStationNotStartedText(const std::string& theirs, const std::string& station) {
  return "Tovra was started on the station " + theirs + " while this station (" + station +
         ") is running, so that one was not started: close this one first to start it.";
}

// Steps from the core's creation to its destruction. An exception that escapes them skips the rest
// (the core is then left alone) and is shown by the caller.
// The captions of the tabs a page control shows, joined by ",".
std::string VisibleTabs(const QTabWidget* pages) {
  std::string tabs;
  for (int i = 0; i < pages->count(); ++i)
    if (pages->isTabVisible(i)) tabs += (tabs.empty() ? "" : ",") + FromQString(pages->tabText(i));
  return tabs;
}

// Waits for the wizard that the start timer opens, reports it, closes it and then the main window.
void QuitAfterWizard(TfmTovraClientMain* mainWindow) {
  Report("pages: " + VisibleTabs(mainWindow->pcStatusMap) + " | " + VisibleTabs(mainWindow->pcRight));
  auto* poll = new QTimer(mainWindow);
  QObject::connect(poll, &QTimer::timeout, mainWindow, [mainWindow, poll] {
    TfmWizard* wizard = fmWizard.Made();
    if (wizard != nullptr && wizard->isVisible()) {
      Report("wizard: " + FromQString(wizard->windowTitle()) + " on " +
             FromQString(wizard->pcWizard->tabText(wizard->pcWizard->currentIndex())));
      wizard->close();
    } else if (WizardClosedOnce()) {
      poll->stop();
      mainWindow->close();
    }
  });
  poll->start(50);
}

void RunProgram(TApplication& app, bool quitAfterStart, bool quitWhenBroughtForward, bool quitAfterWizard) {
  auto* core = new TTovraClientApp();
  TovraClientApp = core;
  // Developer texts go to the activity log (when it is on) and standard error, never to a box.
  SetDiagnosticWriter([core](const std::string& text) {
    core->WriteActivityLog(text);
    std::fprintf(stderr, "%s\n", text.c_str());
  });
  if (core->RunStartupCheck()) {
    auto* splash = new TfmSplash(nullptr);
    app.SetTitle(kTovraClientTitle);
    // The main window first: its creation handler runs before any dialog exists.
    auto* mainWindow = new TfmTovraClientMain();
    SetMainWindow(mainWindow);
    CreateStandingForms();
    // The window takes its place on the screen as it is shown; the splash then goes over its middle.
    mainWindow->show();
    CenterWindowOver(splash, mainWindow);
    splash->show();
    splash->repaint();
    if (quitAfterStart || quitWhenBroughtForward || quitAfterWizard) {
      QTimer::singleShot(0, mainWindow, [mainWindow, quitAfterStart, quitAfterWizard] {
        Report("started: " + FromQString(mainWindow->windowTitle()));
        // Ends as the operator would: closing the window runs its closing sequence.
        if (quitAfterStart) mainWindow->close();
        if (quitAfterWizard) QuitAfterWizard(mainWindow);
      });
    }
    app.Run();
    // The forms end with the loop, before the exit diagnostics, so that they can still use the core.
    delete fmSplash;
    FreeStandingForms();
    delete mainWindow;
    SetMainWindow(nullptr);
  }
  core->WriteInformationDump();
  core->FlushLocalActivityLog();
  SetDiagnosticWriter({});
  delete core;
  TovraClientApp = nullptr;
}

// Qt's defaults suit a desktop with many windows, not one program that stays up for a whole contest:
// its style keeps every button, combo box and header section it drew as a picture (up to 10 MB,
// some 0.8 MB after a start here), and its painting splits large fills and conversions over a
// thread for each core, every thread keeping its stack for half a minute after each repaint. A few
// of the pictures and two pooled threads serve this program's repaints.
void KeepQtCachesSmall() {
  QPixmapCache::setCacheLimit(64);  // kilobytes
  QThreadPool::globalInstance()->setMaxThreadCount(2);
}

}  // namespace

int main(int argc, char** argv) {
  // The program's threads (devices, log files, network) allocate little and seldom: two heaps serve
  // them all, instead of a heap kept for each thread that ever allocates.
  mallopt(M_ARENA_MAX, 2);
  const bool quitAfterStart = HasOption(argc, argv, "--quit-after-start");
  const bool quitWhenBroughtForward = HasOption(argc, argv, "--quit-when-brought-forward");
  const bool quitAfterWizard = HasOption(argc, argv, "--quit-after-wizard");

  // A second copy only brings the running one forward and says so; it shows no window and touches no
  // file. The two tell each other their stations (the folders they run from).
  const std::string station = ExcludeTrailingPathDelimiter(ProgramFolder());
  TSingleInstance instance;
  const bool first = instance.Acquire(kInstanceName, [quitWhenBroughtForward, station](const std::string& theirs) {
    // Runs on the main thread once the loop serves hand-overs; before that there is no window yet.
    if (!IsMainThread() || fmTovraClientMain == nullptr) return;
    fmTovraClientMain->BringForward();
    if (quitWhenBroughtForward) Report("brought forward");
    if (!theirs.empty() && theirs != station) ShowMessage(OtherStationNotStartedText(theirs, station));
    if (quitWhenBroughtForward && Application() != nullptr) Application()->Terminate(0);
  }, station);
  if (!first) {
    std::string running;
    const bool answered = instance.TellFirstToComeForward(station, &running);
    Report(AlreadyRunningText(station, running, answered));
    return 0;
  }

  {
    std::unique_ptr<TApplication> app;
    try {
      app = std::make_unique<TApplication>(argc, argv);
      KeepQtCachesSmall();
      RunProgram(*app, quitAfterStart, quitWhenBroughtForward, quitAfterWizard);
    } catch (const std::exception& e) {
      ShowException(e.what());
    }
  }
  instance.Release();
  return 0;
}
