// The start and stop order of the main window's threads and events.
#include "client/core/Windowthreads.h"

#include "client/core/Tovraclientmain_threads.h"
#include "platform/sys/Event.h"
#include "platform/sys/Thread.h"

TWindowThreads::TWindowThreads(TWindowThreadWork& work) : work_(work) {}

TWindowThreads::~TWindowThreads() { Stop(); }

void TWindowThreads::Start() {
  auto* rates = new TRatesRefreshThread(work_.RatesRefresh);
  RatesRefreshThread = rates;
  rates->Start();
  auto* crossing = new TCrossingAlarmThread(work_.CrossingAlarm);
  CrossingAlarmThread = crossing;
  crossing->Start();

  RadioEvent[0] = RadioEvent[1] = nullptr;
  RadioListener[0] = RadioListener[1] = nullptr;
  // The keyer and spot events start signalled, so their listeners show the displays once at start.
  for (int side = 0; side < 2; ++side) {
    KeyerEvent[side] = new TEvent(true);
    KeyerListener[side] = new TKeyerListenerThread(KeyerEvent[side], work_.KeyerStatus[side]);
    KeyerListener[side]->Start();
  }
  SpotEvent = new TEvent(true);
  SpotListener = new TSpotListenerThread(SpotEvent, work_.NewSpots);
  SpotListener->Start();
  FDBonusEvent = new TEvent(false);
  FDBonusThread = new TFDBonusThread(FDBonusEvent, work_.FieldDayBonus);
  FDBonusThread->Start();
  FDGotaEvent = new TEvent(false);
  FDGotaThread = new TFDGotaThread(FDGotaEvent, work_.FieldDayGota);
  FDGotaThread->Start();
  LocalGPSEvent = new TEvent(false);
  RemoteGPSEvent = new TEvent(false);
  GPSListener = nullptr;
  SpotsRefreshThread = nullptr;
}

void TWindowThreads::StartRadioListener(int side) {
  if (side < 0 || side > 1) return;
  // A restart of the side replaces its listener and its event.
  StopListener(RadioListener[side], RadioEvent[side]);
  RadioEvent[side] = new TEvent(true);
  RadioListener[side] = new TRadioListenerThread(RadioEvent[side], work_.RadioDisplay[side], work_.RadioRead[side]);
  RadioListener[side]->Start();
}

void TWindowThreads::StopRadioListeners() {
  // The radio events stay open: a device module may still hold them until the window goes.
  StopThread(RadioListener[0], RadioEvent[0]);
  StopThread(RadioListener[1], RadioEvent[1]);
}

void TWindowThreads::StartGpsListener(bool remote) {
  StopGpsListener();
  gpsListenerRemote_ = remote;
  gpsListenerEvent_ = remote ? RemoteGPSEvent : LocalGPSEvent;
  GPSListener = new TGPSListenerThread(gpsListenerEvent_, work_.GpsDisplay,
                                       remote ? std::function<void()>() : work_.GpsRead);
  GPSListener->Start();
}

void TWindowThreads::StopGpsListener() {
  if (GPSListener == nullptr) return;
  // Woken through the event it waits on, so the other one keeps no stray signal.
  StopThread(GPSListener, gpsListenerEvent_);
  gpsListenerEvent_ = nullptr;
}

void TWindowThreads::StartSpotsRefresh() {
  if (SpotsRefreshThread != nullptr) return;
  SpotsRefreshThread = new TSpotsRefreshThread(work_.BandMapRefresh);
  SpotsRefreshThread->Start();
}

void TWindowThreads::Stop() {
  // Each event is closed only after the thread that waits on it has ended.
  for (int side = 0; side < 2; ++side) StopListener(RadioListener[side], RadioEvent[side]);
  for (int side = 0; side < 2; ++side) StopListener(KeyerListener[side], KeyerEvent[side]);
  StopThread(SpotsRefreshThread, nullptr);
  StopListener(SpotListener, SpotEvent);
  // The GPS listener waits on one of the two GPS events; both are closed once it has ended.
  StopGpsListener();
  TThread* noThread = nullptr;
  StopListener(noThread, LocalGPSEvent);
  StopListener(noThread, RemoteGPSEvent);
  StopListener(FDBonusThread, FDBonusEvent);
  StopListener(FDGotaThread, FDGotaEvent);
  StopThread(RatesRefreshThread, nullptr);
  StopThread(CrossingAlarmThread, nullptr);
}
