// The main window's threads and events on their own: what each start makes, which event each
// listener waits on, and that a stop leaves nothing running or open.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>

#include <atomic>

#include "client/core/Windowthreads.h"
#include "platform/sys/Event.h"
#include "platform/sys/Thread.h"
#include "platform/core/tests/HangBound.h"
#include "platform/ui/tests/EventWait.h"

namespace {

// Displays are expected on the main thread, so the test has to keep serving events while it waits
// instead of just sleeping. The bound keeps a display that never comes from hanging the test.
bool ServeUntil(const std::function<bool()>& done) { return ServeEventsUntil(done, kHangBoundMs); }

// Both counters are captured by reference and have to outlive the threads; each test declares them
// before its TWindowThreads for that reason. offMain is only ever set, so one call on a wrong
// thread stays visible to the end.
std::function<void()> Counter(std::atomic<int>& n, std::atomic<bool>& offMain) {
  return [&n, &offMain] {
    if (!IsMainThread()) offMain = true;
    ++n;
  };
}

TEST(WindowThreads, StartShowsTheSignalledDisplaysOnceAndStopLeavesNothingBehind) {
  std::atomic<int> keyer[2] = {0, 0};
  std::atomic<int> spots{0}, bonus{0}, gota{0};
  std::atomic<bool> offMain{false};
  TWindowThreadWork work;
  work.KeyerStatus[0] = Counter(keyer[0], offMain);
  work.KeyerStatus[1] = Counter(keyer[1], offMain);
  work.NewSpots = Counter(spots, offMain);
  work.FieldDayBonus = Counter(bonus, offMain);
  work.FieldDayGota = Counter(gota, offMain);
  TWindowThreads threads(work);
  threads.Start();
  // The test has signalled nothing yet, so these three displays can only come from events that
  // start out signalled.
  ASSERT_TRUE(ServeUntil([&] { return keyer[0] == 1 && keyer[1] == 1 && spots == 1; }));
  // Only this Field Day event is signalled; the bonus count must therefore still be zero at the
  // end.
  threads.FDGotaEvent->Signal();
  ASSERT_TRUE(ServeUntil([&] { return gota == 1; }));
  EXPECT_EQ(threads.GPSListener, nullptr);
  EXPECT_EQ(threads.SpotsRefreshThread, nullptr);

  threads.StartSpotsRefresh();
  // Kept to compare after the second start: a replaced thread would show as a different pointer.
  TThread* refresh = threads.SpotsRefreshThread;
  threads.StartSpotsRefresh();
  EXPECT_EQ(threads.SpotsRefreshThread, refresh) << "a second start keeps the running refresh";
  // Started so that the stop also has a radio and a GPS listener to take down.
  threads.StartRadioListener(1);
  threads.StartGpsListener(false);

  threads.Stop();
  // The pointers are copied after the stop, so the array shows what it left in the fields. Events
  // are listed as well as threads, since a full stop has to clear both.
  const void* left[] = {threads.RatesRefreshThread, threads.CrossingAlarmThread, threads.KeyerListener[0],
                        threads.KeyerListener[1],   threads.SpotListener,        threads.FDBonusThread,
                        threads.FDGotaThread,       threads.RadioListener[1],    threads.GPSListener,
                        threads.SpotsRefreshThread, threads.KeyerEvent[0],       threads.KeyerEvent[1],
                        threads.RadioEvent[1],      threads.SpotEvent,           threads.FDBonusEvent,
                        threads.FDGotaEvent,        threads.LocalGPSEvent,       threads.RemoteGPSEvent};
  for (const void* p : left) EXPECT_EQ(p, nullptr);
  // The stop served every display a listener had handed over: the bonus listener showed nothing.
  EXPECT_EQ(bonus, 0) << "each Field Day listener waits on its own event";
  // Still one: being woken to stop must not count as another display.
  EXPECT_EQ(gota, 1);
  EXPECT_FALSE(offMain);
  threads.Stop();  // a second stop (the destructor's) finds nothing to do
}

TEST(WindowThreads, RadioListenerRestartsWithANewEventAndStopKeepsItOpen) {
  std::atomic<int> shown{0}, reads{0};
  std::atomic<bool> offMain{false};
  TWindowThreadWork work;
  work.RadioDisplay[0] = Counter(shown, offMain);
  work.RadioRead[0] = [&] { ++reads; };
  TWindowThreads threads(work);
  threads.Start();
  // Only 0 and 1 are valid radio indexes; one just above and one just below must start nothing.
  threads.StartRadioListener(2);
  threads.StartRadioListener(-1);
  EXPECT_EQ(threads.RadioListener[0], nullptr);
  EXPECT_EQ(threads.RadioListener[1], nullptr);

  threads.StartRadioListener(0);
  ASSERT_TRUE(ServeUntil([&] { return shown == 1; }));
  EXPECT_EQ(reads, 1) << "the read runs before each display";
  // Starting again replaces the listener. Nobody signals the event in between, so the count
  // reaches 2 only because the replacement shows once on its own.
  threads.StartRadioListener(0);
  ASSERT_TRUE(ServeUntil([&] { return shown == 2; })) << "the new event starts signalled";
  // Taken after the restart, because the restart made a new event.
  TEvent* event = threads.RadioEvent[0];
  threads.StopRadioListeners();
  EXPECT_EQ(threads.RadioListener[0], nullptr);
  // Unlike the full stop, stopping just the radio listeners keeps the same event object, and its
  // descriptor stays open.
  EXPECT_EQ(threads.RadioEvent[0], event);
  EXPECT_NE(event->Fd(), -1);
  EXPECT_FALSE(offMain);
}

TEST(WindowThreads, GpsListenerWaitsOnTheEventOfItsKind) {
  for (const bool remote : {false, true}) {
    SCOPED_TRACE(remote ? "remote" : "local");
    std::atomic<int> shown{0}, reads{0};
    std::atomic<bool> offMain{false};
    TWindowThreadWork work;
    work.GpsDisplay = Counter(shown, offMain);
    work.GpsRead = [&] { ++reads; };
    TWindowThreads threads(work);
    threads.Start();
    EXPECT_FALSE(threads.IsGpsListenerRemote()) << "no listener yet";
    threads.StartGpsListener(remote);
    EXPECT_EQ(threads.IsGpsListenerRemote(), remote);
    TEvent* own = remote ? threads.RemoteGPSEvent : threads.LocalGPSEvent;
    TEvent* other = remote ? threads.LocalGPSEvent : threads.RemoteGPSEvent;
    // The foreign event is signalled first, so a listener waiting on the wrong one would have its
    // chance to take it.
    other->Signal();
    own->Signal();
    ASSERT_TRUE(ServeUntil([&] { return shown == 1; }));
    EXPECT_EQ(reads, remote ? 0 : 1) << "only the local receiver is read";
    // Wait(0) returns at once. True means that the signal was still there, and taking it here
    // leaves the event unsignalled for the check after the stop.
    EXPECT_TRUE(other->Wait(0)) << "the other event is not the listener's";
    threads.StopGpsListener();
    EXPECT_EQ(threads.GPSListener, nullptr);
    EXPECT_FALSE(other->Wait(0)) << "stopping wakes the listener through its own event only";
    EXPECT_FALSE(threads.IsGpsListenerRemote());
    EXPECT_FALSE(offMain);
  }
}

}  // namespace
