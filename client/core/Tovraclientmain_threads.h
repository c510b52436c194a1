// The worker and listener threads of the main window. A listener waits on its event, a periodic
// thread pauses between passes; each pass hands its display work to the main thread. None frees
// itself: the window stops each one with StopThread.
#pragma once

#include <functional>

#include "platform/sys/Event.h"
#include "platform/sys/Thread.h"

// Waits on its event (a negative time-out waits without limit; a passing time-out also starts a pass),
// runs the background step on its own thread, then hands the display step to the main thread.
class TWindowListenerThread : public TThread {
 public:
  TWindowListenerThread(TEvent* event, int waitMs, std::function<void()> display,
                        std::function<void()> background = {});
  ~TWindowListenerThread() override;

 protected:
  void Execute() override;

 private:
  TEvent* event_;
  int waitMs_;
  std::function<void()> display_;
  std::function<void()> background_;
};

// Hands its display step to the main thread, then pauses; Terminate cuts the pause short.
class TWindowPeriodicThread : public TThread {
 public:
  TWindowPeriodicThread(int pauseMs, std::function<void()> display);
  ~TWindowPeriodicThread() override;

 protected:
  void Execute() override;

 private:
  int pauseMs_;
  std::function<void()> display_;
};

// The stop procedure of a listener and its event, for the window and every side that starts a thread
// on it: StopThread (terminate, wake through the event, wait while serving hand-overs, free), and only
// then close the event. Either may already be gone.
void StopListener(TThread*& thread, TEvent*& event);

// The window's threads by their own names.
class TRatesRefreshThread : public TWindowPeriodicThread {
 public:
  explicit TRatesRefreshThread(std::function<void()> display) : TWindowPeriodicThread(30000, std::move(display)) {}
};
class TCrossingAlarmThread : public TWindowPeriodicThread {
 public:
  explicit TCrossingAlarmThread(std::function<void()> display) : TWindowPeriodicThread(500, std::move(display)) {}
};
class TSpotsRefreshThread : public TWindowPeriodicThread {
 public:
  explicit TSpotsRefreshThread(std::function<void()> display) : TWindowPeriodicThread(30000, std::move(display)) {}
};
class TKeyerListenerThread : public TWindowListenerThread {
 public:
  TKeyerListenerThread(TEvent* event, std::function<void()> display)
      : TWindowListenerThread(event, -1, std::move(display)) {}
};
class TSpotListenerThread : public TWindowListenerThread {
 public:
  TSpotListenerThread(TEvent* event, std::function<void()> display)
      : TWindowListenerThread(event, -1, std::move(display)) {}
};
class TFDBonusThread : public TWindowListenerThread {
 public:
  TFDBonusThread(TEvent* event, std::function<void()> display) : TWindowListenerThread(event, -1, std::move(display)) {}
};
class TFDGotaThread : public TWindowListenerThread {
 public:
  TFDGotaThread(TEvent* event, std::function<void()> display) : TWindowListenerThread(event, -1, std::move(display)) {}
};
class TRadioListenerThread : public TWindowListenerThread {
 public:
  TRadioListenerThread(TEvent* event, std::function<void()> display, std::function<void()> readRadio)
      : TWindowListenerThread(event, -1, std::move(display), std::move(readRadio)) {}
};
class TGPSListenerThread : public TWindowListenerThread {
 public:
  TGPSListenerThread(TEvent* event, std::function<void()> display, std::function<void()> readFix)
      : TWindowListenerThread(event, 60000, std::move(display), std::move(readFix)) {}
};
