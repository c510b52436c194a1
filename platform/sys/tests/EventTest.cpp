// Auto-reset event semantics on eventfd: merged signals, time-outs, the "no event" descriptor, and a
// module-style signal (a bare write of 1) waking a waiter on another thread.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <thread>
#include <unistd.h>

#include "platform/sys/Event.h"
#include "platform/core/tests/HangBound.h"

namespace {

// Each test drives a TEvent from outside and reads its state through the result of a wait: true
// means a signal was consumed, false that none was there in time. The single-threaded tests use
// zero or short time-outs. The tests with a second thread put the hang bound on the wait they
// check, and join their threads before the events they use go out of scope.
TEST(EventTest, SignalsBeforeAWaitMergeIntoOneWake) {
    struct {
        const char* what;
        bool initial;
        int signals;
        bool reset;
        bool firstWait;
    } cases[] = {
        {"never signalled", false, 0, false, false},
        {"signalled once", false, 1, false, true},
        {"signalled twice", false, 2, false, true},
        {"signalled five times", false, 5, false, true},
        {"created signalled", true, 0, false, true},
        {"created signalled, reset", true, 0, true, false},
        {"signalled, reset", false, 3, true, false},
    };
    for (const auto& c : cases) {
        TEvent event(c.initial);
        ASSERT_GE(event.Fd(), 0);
        for (int i = 0; i < c.signals; ++i) event.Signal();
        if (c.reset) event.Reset();
        EXPECT_EQ(event.Wait(0), c.firstWait) << c.what;
        EXPECT_FALSE(event.Wait(0)) << c.what << ": a wake resets the event";
    }
}

TEST(EventTest, AWaitWithoutSignalTimesOut) {
    TEvent event;
    EXPECT_FALSE(event.Wait(30));
    EXPECT_FALSE(WaitEventFd(event.Fd(), 0));
}

TEST(EventTest, NoEventIsMinusOne) {
    SignalEventFd(-1);
    EXPECT_FALSE(WaitEventFd(-1, 0));
    EXPECT_FALSE(WaitEventFd(-1, 50));

    TEvent event;
    event.Signal();
    event.Close();
    // Close turns the object into the "no event" case: the signal given before it is lost, and a
    // later Signal or Wait does nothing.
    EXPECT_EQ(event.Fd(), -1);
    event.Signal();
    EXPECT_FALSE(event.Wait(0));
    event.Close();  // twice is harmless
}

TEST(EventTest, AModuleWritingOneWakesAWaiterOnAnotherThread) {
    TEvent event;
    const int32_t fd = event.Fd();
    std::thread module([fd] {
        const uint64_t one = 1;
        // An eventfd takes writes of eight bytes, hence the uint64_t; a shorter buffer would be
        // refused with EINVAL.
        ASSERT_EQ(write(fd, &one, sizeof one), static_cast<ssize_t>(sizeof one));
    });
    EXPECT_TRUE(event.Wait(kHangBoundMs));
    module.join();
    EXPECT_FALSE(event.Wait(0));
}

TEST(EventTest, OneSignalWakesOnlyOneOfTwoWaiters) {
    TEvent event;
    TEvent done;
    std::atomic<int> woken{0};
    auto waiter = [&] {
        if (event.Wait(-1)) ++woken;
        done.Signal();
    };
    std::thread a(waiter), b(waiter);
    event.Signal();
    // The waiter counts before it signals done, so the count is already 1 here; had one signal
    // woken both, it could reach 2.
    ASSERT_TRUE(done.Wait(kHangBoundMs));
    EXPECT_EQ(woken.load(), 1);
    event.Signal();  // releases the other waiter
    a.join();
    b.join();
    EXPECT_EQ(woken.load(), 2);
}

}  // namespace
