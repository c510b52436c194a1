// Waiting in a test for what the program does in its own time: the calling thread's events are served
// until a condition holds or the time is up. Between looks the thread waits for its next event instead
// of spinning, so that tests running side by side leave each other the processors; a timer wakes it
// every few milliseconds to look again at what another thread may have changed meanwhile.
#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <functional>

// Answers whether the condition came to hold within timeoutMs.
inline bool ServeEventsUntil(const std::function<bool()>& done, int timeoutMs) {
  QElapsedTimer clock;
  clock.start();
  QTimer look;
  look.start(2);
  while (!done()) {
    if (clock.elapsed() > timeoutMs) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
  }
  return true;
}

// Serves the thread's events once they come, waiting at most ms for them: a watch over a stretch of
// time looks again after each batch of events, not in a spin.
inline void ServeEventsAWhile(int ms) {
  QTimer look;
  look.setSingleShot(true);
  look.start(ms);
  QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}
