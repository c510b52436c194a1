// The menu census's wait for what an item set going on other threads: an effect a thread the item
// started posts 2 s late is the item's, whether the thread is a bare std::thread or a TFunctionThread
// and whether it hands the effect over or posts a Qt call; a long-lived worker counts once it rests,
// a worker it woke until it rests again, a thread Qt runs for a QThread of its own not at all, and a
// worker that never rests is named. Each fake item's thread also waits until the test has taken its
// early look, so that "a census that did not wait would see nothing" is shown, not assumed.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPointer>
#include <QThread>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "client/core/tests/census_support.h"
#include "platform/core/tests/HangBound.h"
#include "platform/sys/Event.h"
#include "platform/sys/Thread.h"
#include "platform/ui/tests/EventWait.h"

namespace {

constexpr auto kLate = std::chrono::seconds(2);

// Opened by the test once it has looked; the fake item's thread posts only after it.
struct TGate {
  std::mutex lock;
  std::condition_variable opened;
  bool open = false;
  void Open() {
    {
      std::lock_guard<std::mutex> hold(lock);
      open = true;
    }
    opened.notify_all();
  }
  void Wait() {
    std::unique_lock<std::mutex> hold(lock);
    opened.wait(hold, [this] { return open; });
  }
};

// Waits as the census waits after an item: until nothing is under way, then serves what was posted.
bool AwaitItem(const census::TItemThreads& threads) {
  const bool settled = ServeEventsUntil([&] { return threads.UnderWay().What.empty(); }, kHangBoundMs);
  census::Settle();
  return settled;
}

// The effect: the label's text, set on the main thread.
std::function<void()> Effect(QLabel* label) {
  return [label = QPointer<QLabel>(label)] {
    EXPECT_TRUE(IsMainThread());
    if (label) label->setText("after");
  };
}

TEST(CensusThreads, AnEffectAThreadPostsLateIsTheItemsThatStartedIt) {
  struct TCase {
    const char* name;
    // Starts the item's thread, which waits kLate and the gate, then posts the effect.
    std::function<void(QLabel*, std::shared_ptr<TGate>, std::unique_ptr<TThread>&)> trigger;
  };
  const std::vector<TCase> cases = {
      {"a bare std::thread handing it over",
       [](QLabel* label, std::shared_ptr<TGate> gate, std::unique_ptr<TThread>&) {
         std::thread([label, gate] {
           std::this_thread::sleep_for(kLate);
           gate->Wait();
           QueueToMainThread(Effect(label));
         }).detach();
       }},
      {"a bare std::thread posting a Qt call",
       [](QLabel* label, std::shared_ptr<TGate> gate, std::unique_ptr<TThread>&) {
         std::thread([label, gate] {
           std::this_thread::sleep_for(kLate);
           gate->Wait();
           QMetaObject::invokeMethod(label, Effect(label), Qt::QueuedConnection);
         }).detach();
       }},
      {"a TFunctionThread pausing, then waiting for the hand-over",
       [](QLabel* label, std::shared_ptr<TGate> gate, std::unique_ptr<TThread>& owned) {
         owned = std::make_unique<TFunctionThread>([label, gate](TFunctionThread& self) {
           self.PauseFor(std::chrono::milliseconds(kLate).count());
           gate->Wait();
           self.Synchronize(Effect(label));
         });
         owned->Start();
       }},
  };
  census::TProgramTimers timers;
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    QLabel label("before");
    auto gate = std::make_shared<TGate>();
    std::unique_ptr<TThread> owned;
    const census::TItemThreads threads(timers);
    c.trigger(&label, gate, owned);
    census::Settle();
    EXPECT_EQ(label.text().toStdString(), "before") << "a census that judged now would see nothing";
    EXPECT_FALSE(threads.UnderWay().What.empty()) << "the item's thread is under way";
    gate->Open();
    EXPECT_TRUE(AwaitItem(threads)) << threads.UnderWay().What;
    EXPECT_EQ(label.text().toStdString(), "after") << "the effect is the item's";
    if (owned) owned->WaitFor();
  }
}

TEST(CensusThreads, AWorkerCountsOnceItRestsAndQtsOwnThreadsAreLeftAlone) {
  census::TProgramTimers timers;
  QLabel label("before");
  TEvent wake;
  std::atomic<int> passes{0};
  // A long-lived worker the item starts: a pass whenever its event is signalled, each handing over.
  TFunctionThread worker([&](TFunctionThread& self) {
    while (!self.Terminated()) {
      self.Queue([&label, n = ++passes] { label.setText(QString("pass %1").arg(n)); });
      self.RestOn(wake, -1);
    }
  });
  {
    const census::TItemThreads threads(timers);
    worker.Start();
    EXPECT_TRUE(AwaitItem(threads)) << threads.UnderWay().What;
    EXPECT_EQ(label.text().toStdString(), "pass 1") << "its first pass is the item's; it rests after it";
  }
  {
    // The next item wakes it: it is waited for until it rests again, and its pass is that item's.
    const census::TItemThreads threads(timers);
    wake.Signal();
    EXPECT_EQ(threads.UnderWay().What, "the thread TFunctionThread it woke");
    EXPECT_TRUE(AwaitItem(threads)) << threads.UnderWay().What;
    EXPECT_EQ(label.text().toStdString(), "pass 2");
  }
  {
    // A worker that never rests is named, so that the walk fails by its name.
    std::atomic<bool> busy{false};
    const census::TItemThreads threads(timers);
    TFunctionThread spinner([&](TFunctionThread& self) {
      busy = true;
      while (self.PauseFor(5)) {
      }
    });
    spinner.Start();
    ASSERT_TRUE(ServeEventsUntil([&] { return busy.load(); }, kHangBoundMs));
    EXPECT_EQ(threads.UnderWay().What, "the thread TFunctionThread it started");
    spinner.Terminate();
    spinner.WaitFor();
  }
  {
    // A thread Qt runs for a QThread of its own (here one with an event loop) is Qt's service.
    const census::TItemThreads threads(timers);
    QThread service;
    service.setObjectName("CensusService");
    std::atomic<bool> running{false};
    QObject::connect(&service, &QThread::started, [&running] { running = true; });
    service.start();
    ASSERT_TRUE(ServeEventsUntil([&] { return running.load(); }, kHangBoundMs));
    EXPECT_EQ(threads.UnderWay().What, "");
    service.quit();
    service.wait();
  }
  worker.Terminate();
  wake.Signal();
  worker.WaitFor();
}

}  // namespace
