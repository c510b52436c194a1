// TWindowThreads: the main window's worker and listener threads and the events they wait on. The
// window starts them as it is created and stops them, each before its event closes, as it goes.
#pragma once

#include <functional>

class TEvent;
class TThread;

// The display work that the window's threads hand to the main thread, one entry per thread kind. The
// subsystems that own those displays fill them; an empty entry makes a pass that shows nothing.
struct TWindowThreadWork {
  std::function<void()> RatesRefresh, CrossingAlarm, KeyerStatus[2], NewSpots, FieldDayBonus, FieldDayGota;
  std::function<void()> RadioDisplay[2], RadioRead[2], GpsDisplay, GpsRead, BandMapRefresh;
};

class TWindowThreads {
 public:
  // Each thread takes its entry of `work` as it starts, so what is filled later reaches the next start.
  explicit TWindowThreads(TWindowThreadWork& work);
  ~TWindowThreads();
  TWindowThreads(const TWindowThreads&) = delete;
  TWindowThreads& operator=(const TWindowThreads&) = delete;

  // The periodic threads, the keyer, spot and field day listeners and their events, and the GPS events.
  void Start();
  // Ends every thread and closes every event; nothing is left to stop afterwards.
  void Stop();

  void StartRadioListener(int side);  // 0 left, 1 right; a new event each time
  void StopRadioListeners();
  void StartGpsListener(bool remote);  // of the kind given: the remote one only waits and refreshes
  bool IsGpsListenerRemote() const { return GPSListener != nullptr && gpsListenerRemote_; }
  void StopGpsListener();
  void StartSpotsRefresh();

  // Owned; the devices and the displays signal the events, which the listeners wait on.
  TThread *RatesRefreshThread = nullptr, *CrossingAlarmThread = nullptr;
  TThread* KeyerListener[2] = {};
  TThread *SpotListener = nullptr, *FDBonusThread = nullptr, *FDGotaThread = nullptr;
  TThread* RadioListener[2] = {};
  TThread *GPSListener = nullptr, *SpotsRefreshThread = nullptr;
  TEvent* KeyerEvent[2] = {};
  TEvent* RadioEvent[2] = {};
  TEvent *SpotEvent = nullptr, *FDBonusEvent = nullptr, *FDGotaEvent = nullptr;
  TEvent *LocalGPSEvent = nullptr, *RemoteGPSEvent = nullptr;

 private:
  TWindowThreadWork& work_;
  bool gpsListenerRemote_ = false;
  TEvent* gpsListenerEvent_ = nullptr;  // the GPS event the running GPS listener waits on
};
