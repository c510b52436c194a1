// The loops of the main window's threads.
#include "client/core/Tovraclientmain_threads.h"

// Runs the two loops behind the window's threads: one waits on an event, the other pauses between
// passes. Display steps go through Synchronize, while the background step stays on the worker.
TWindowListenerThread::TWindowListenerThread(TEvent* event, int waitMs, std::function<void()> display,
                                             std::function<void()> background)
    : event_(event), waitMs_(waitMs), display_(std::move(display)), background_(std::move(background)) {}

// Stopping here keeps the callbacks alive until Execute has ended; members are destroyed after
// this body.
TWindowListenerThread::~TWindowListenerThread() { StopAndWait(); }

void TWindowListenerThread::Execute() {
  if (event_ == nullptr) return;
  while (!Terminated()) {
    const bool signalled = event_ != nullptr && RestOn(*event_, waitMs_);
    // StopThread wakes the wait through the same event, so a stop must not count as a signal.
    if (Terminated()) break;
    // Without a time-out only a signal starts a pass.
    if (!signalled && waitMs_ < 0) continue;
    if (background_) background_();
    if (display_) Synchronize(display_);
  }
}

TWindowPeriodicThread::TWindowPeriodicThread(int pauseMs, std::function<void()> display)
    : pauseMs_(pauseMs), display_(std::move(display)) {}

TWindowPeriodicThread::~TWindowPeriodicThread() { StopAndWait(); }

void TWindowPeriodicThread::Execute() {
  while (!Terminated()) {
    if (display_) Synchronize(display_);
    if (!RestFor(pauseMs_)) break;
  }
}

void StopListener(TThread*& thread, TEvent*& event) {
  StopThread(thread, event);
  delete event;
  event = nullptr;
}
