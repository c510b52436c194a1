// Threads and the main-thread hand-over: where handed-over calls run, the stop procedure serving
// hand-overs while it waits (a thread blocked in Synchronize must never deadlock its stop), holds,
// pauses cut short, exceptions, and the list of workers with whether each rests.
#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <optional>
#include <stdexcept>
#include <thread>
#include <vector>

#include "platform/core/tests/HangBound.h"
#include "platform/sys/Event.h"
#include "platform/sys/Thread.h"

namespace {

constexpr int Bound = kHangBoundMs;  // only reached when something is broken

// A main loop that is told about every hand-over but serves them only when the test says so.
class ThreadTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetMainThreadToCurrent();
        RegisterMainLoop([this] { handoverPosted.Signal(); });
    }
    void TearDown() override { UnregisterMainLoop(); }

    TEvent handoverPosted;
};

TEST(ThreadWithoutLoopTest, HandOversRunAtOnceOnTheCallingThread) {
    SetMainThreadToCurrent();
    ASSERT_FALSE(MainLoopRegistered());
    std::thread::id syncRanOn, queueRanOn, workerId;
    auto* thread = new TFunctionThread([&](TFunctionThread& self) {
        workerId = std::this_thread::get_id();
        self.Synchronize([&] { syncRanOn = std::this_thread::get_id(); });
        self.Queue([&] { queueRanOn = std::this_thread::get_id(); });
    });
    TThread* t = thread;
    t->Start();
    t->WaitFor();
    EXPECT_EQ(syncRanOn, workerId);
    EXPECT_EQ(queueRanOn, workerId);
    StopThread(t, nullptr);
    EXPECT_EQ(t, nullptr);
}

TEST_F(ThreadTest, SynchronizeRunsOnTheMainThreadAndWaits) {
    std::thread::id ranOn;
    std::atomic<bool> returned{false};
    TThread* t = new TFunctionThread([&](TFunctionThread& self) {
        self.Synchronize([&] { ranOn = std::this_thread::get_id(); });
        returned = true;
    });
    t->Start();
    ASSERT_TRUE(handoverPosted.Wait(Bound));
    EXPECT_FALSE(returned.load()) << "Synchronize must wait for the main thread";
    ServicePendingHandovers();
    t->WaitFor();
    EXPECT_TRUE(returned.load());
    EXPECT_EQ(ranOn, std::this_thread::get_id());
    StopThread(t, nullptr);
}

TEST_F(ThreadTest, AThreadOfAModulesOwnMakingHandsOverToo) {
    std::thread::id ranOn;
    int queued = 0;
    std::thread plain([&] {
        SynchronizeWithMainThread([&] { ranOn = std::this_thread::get_id(); });
        QueueToMainThread([&] { ++queued; });
    });
    while (queued == 0) {
        ASSERT_TRUE(handoverPosted.Wait(Bound));
        ServicePendingHandovers();
    }
    plain.join();
    EXPECT_EQ(ranOn, std::this_thread::get_id());
    EXPECT_EQ(queued, 1);
}

TEST_F(ThreadTest, QueueDoesNotWaitAndKeepsOrder) {
    std::vector<int> order;
    TEvent queued;
    TThread* t = new TFunctionThread([&](TFunctionThread& self) {
        for (int i = 1; i <= 3; ++i) self.Queue([&order, i] { order.push_back(i); });
        queued.Signal();
    });
    t->Start();
    ASSERT_TRUE(queued.Wait(Bound));  // returned without the main thread serving anything
    EXPECT_TRUE(order.empty());
    ServicePendingHandovers();
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
    StopThread(t, nullptr);
}

TEST_F(ThreadTest, StoppingAThreadBlockedInSynchronizeServesItsHandOver) {
    std::atomic<int> served{0};
    TThread* t = new TFunctionThread([&](TFunctionThread& self) {
        while (!self.Terminated()) self.Synchronize([&] { ++served; });
    });
    t->Start();
    ASSERT_TRUE(handoverPosted.Wait(Bound));  // the thread now waits in Synchronize
    StopThread(t, nullptr);
    EXPECT_EQ(t, nullptr);
    EXPECT_GE(served.load(), 1);
}

TEST_F(ThreadTest, StopWakesAListenerThroughItsEvent) {
    TEvent event;
    std::atomic<int> wakes{0};
    TEvent waiting;
    TThread* t = new TFunctionThread([&](TFunctionThread& self) {
        while (!self.Terminated()) {
            waiting.Signal();
            if (event.Wait(-1) && !self.Terminated()) {
                ++wakes;
                self.Synchronize([] {});
            }
        }
    });
    t->Start();
    ASSERT_TRUE(waiting.Wait(Bound));
    event.Signal();
    ASSERT_TRUE(handoverPosted.Wait(Bound));
    ServicePendingHandovers();
    StopThread(t, &event);
    event.Close();  // only after its listener has ended
    EXPECT_EQ(wakes.load(), 1);
}

TEST_F(ThreadTest, TerminateCutsAPauseShort) {
    std::atomic<int> pauseResult{-1};
    TEvent pausing;
    TThread* t = new TFunctionThread([&](TFunctionThread& self) {
        pausing.Signal();
        pauseResult = self.PauseFor(10 * 60 * 1000) ? 1 : 0;
    });
    t->Start();
    ASSERT_TRUE(pausing.Wait(Bound));
    // A pause waited out answers true, after ten minutes (past the entry's time-out); one cut short by
    // the stop answers false.
    StopThread(t, nullptr);
    EXPECT_EQ(pauseResult.load(), 0);
}

TEST_F(ThreadTest, ASuspendedThreadHoldsBetweenPassesUntilResumed) {
    std::atomic<int> passes{0};
    TEvent passed;
    TThread* t = new TFunctionThread([&](TFunctionThread& self) {
        while (!self.Terminated()) {
            self.HoldPoint();
            if (self.Terminated()) break;
            ++passes;
            self.Synchronize([] {});  // a hold requested mid-hand-over must not deadlock
            passed.Signal();
        }
    });
    t->Suspend();  // created held: it holds at its first pass
    t->Start();
    EXPECT_TRUE(t->Held());
    t->Suspend();  // second hold; waits (serving) until the thread sits at its hold point
    EXPECT_EQ(passes.load(), 0);
    t->Resume();
    EXPECT_TRUE(t->Held()) << "one hold is still left";
    t->Resume();
    EXPECT_FALSE(t->Held());
    // Serve until the thread has made a pass.
    while (!passed.Wait(0)) {
        ASSERT_TRUE(handoverPosted.Wait(Bound));
        ServicePendingHandovers();
    }
    EXPECT_GE(passes.load(), 1);

    t->Suspend();  // while it runs and hands over
    const int held = passes.load();
    EXPECT_TRUE(t->Held());
    EXPECT_EQ(passes.load(), held);
    StopThread(t, nullptr);  // terminates a held thread too
    EXPECT_EQ(passes.load(), held);
}

TEST_F(ThreadTest, AnExceptionOfAHandedOverCallReachesTheCaller) {
    std::string caught;
    TThread* t = new TFunctionThread([&](TFunctionThread& self) {
        try {
            self.Synchronize([] { throw std::runtime_error("display failed"); });
        } catch (const std::runtime_error& e) {
            caught = e.what();
        }
    });
    t->Start();
    ASSERT_TRUE(handoverPosted.Wait(Bound));
    ServicePendingHandovers();
    StopThread(t, nullptr);
    EXPECT_EQ(caught, "display failed");
}

TEST_F(ThreadTest, AnExceptionLeavingExecuteEndsTheThreadQuietly) {
    auto* f = new TFunctionThread([](TFunctionThread&) { throw std::runtime_error("port pulled"); });
    TThread* t = f;
    t->Start();
    t->WaitFor();
    EXPECT_TRUE(t->Finished());
    EXPECT_EQ(t->FatalError(), "port pulled");
    StopThread(t, nullptr);
}

TEST_F(ThreadTest, UnregisteringTheLoopServesWhatIsPending) {
    std::atomic<bool> ran{false};
    TThread* t = new TFunctionThread([&](TFunctionThread& self) { self.Synchronize([&] { ran = true; }); });
    t->Start();
    ASSERT_TRUE(handoverPosted.Wait(Bound));
    UnregisterMainLoop();
    EXPECT_TRUE(ran.load());
    t->WaitFor();
    StopThread(t, nullptr);
}

TEST_F(ThreadTest, StoppingAThreadNeverStartedOnlyFreesIt) {
    TThread* t = new TFunctionThread([](TFunctionThread&) { FAIL() << "never runs"; });
    StopThread(t, nullptr);
    EXPECT_EQ(t, nullptr);
    TThread* none = nullptr;
    StopThread(none, nullptr);
}

TEST_F(ThreadTest, HandOversFromTheMainThreadRunAtOnce) {
    int ran = 0;
    TFunctionThread idle([](TFunctionThread&) {});
    idle.Synchronize([&] { ++ran; });
    idle.Queue([&] { ++ran; });
    EXPECT_EQ(ran, 2);
    EXPECT_FALSE(handoverPosted.Wait(0));
}

// The worker of that thread id as the list shows it, none when it is not listed.
std::optional<TWorkerState> Listed(int tid) {
    for (const TWorkerState& worker : WorkerThreads())
        if (worker.Tid == tid) return worker;
    return std::nullopt;
}

// Waits (only a hang bounds it) until the condition holds.
bool Until(const std::function<bool()>& done) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(Bound);
    while (!done())
        if (std::chrono::steady_clock::now() > end) return false;
        else std::this_thread::yield();
    return true;
}

// A TThread is listed while its Execute runs and rests only in its rests: a hold, RestOn while its event
// is not signalled, RestFor until it is terminated. Between them it is busy; each step waits for the
// thread at a place where it stays until the test lets it go on.
TEST_F(ThreadTest, TheListOfWorkersShowsWhichRest) {
    TEvent wake;
    std::atomic<int> tid{0}, go{0};
    auto busyUntil = [&go](int step) {
        while (go.load() < step) std::this_thread::yield();
    };
    TFunctionThread t([&](TFunctionThread& self) {
        tid = static_cast<int>(gettid());
        busyUntil(1);
        self.RestOn(wake, -1);
        busyUntil(2);
        self.HoldPoint();
        busyUntil(3);
        self.RestFor(10 * 60 * 1000);
    });
    auto atRest = [&] {
        const std::optional<TWorkerState> w = Listed(tid);
        return w && w->AtRest;
    };
    t.Start();
    ASSERT_TRUE(Until([&] { return Listed(tid).has_value(); }));
    EXPECT_EQ(Listed(tid)->Name, "TFunctionThread");
    EXPECT_FALSE(atRest()) << "busy before its first rest";
    go = 1;
    ASSERT_TRUE(Until(atRest)) << "rests on its event";
    wake.Signal();
    EXPECT_FALSE(atRest()) << "woken by its event, whether or not it has run yet";
    go = 2;
    t.Suspend();
    EXPECT_TRUE(atRest()) << "held at its hold point";
    t.Resume();
    EXPECT_FALSE(atRest()) << "released";
    go = 3;
    ASSERT_TRUE(Until(atRest)) << "rests in its pause";
    t.Terminate();
    EXPECT_FALSE(atRest()) << "told to stop";
    t.WaitFor();
    EXPECT_FALSE(Listed(tid).has_value()) << "gone from the list once Execute returned";
}

// A thread of the program's own making lists itself through a note; a hand-over waiting shows.
TEST_F(ThreadTest, ANotedThreadIsListedAsItsNoteSaysAndAPendingHandOverShows) {
    TWorkerNote note;
    std::atomic<int> tid{0}, go{0};
    std::thread raw([&] {
        note.Enter("TRawWorker");
        tid = static_cast<int>(gettid());
        note.SetAtRest(true);
        while (go.load() < 1) std::this_thread::yield();
        note.SetAtRest(false);
        QueueToMainThread([] {});
        note.Leave();
    });
    ASSERT_TRUE(Until([&] { return tid.load() != 0; }));
    ASSERT_TRUE(Listed(tid).has_value());
    EXPECT_EQ(Listed(tid)->Name, "TRawWorker");
    EXPECT_TRUE(Listed(tid)->AtRest);
    EXPECT_FALSE(HandoversPending());
    go = 1;
    raw.join();
    EXPECT_FALSE(Listed(tid).has_value());
    EXPECT_TRUE(HandoversPending());
    ServicePendingHandovers();
    EXPECT_FALSE(HandoversPending());
}

}  // namespace
