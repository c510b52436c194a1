// The reader and polling threads over pseudo-terminal pairs: open failures and their messages,
// whole delivery of a burst, the wake-up return, settings changed while running, the reply
// time-out, and the polling period on a manual clock.
#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>

#include "platform/ui/Messages.h"
#include "platform/ui/tests/BoxWatcher.h"
#include "serialframe/Siothrd.h"
#include "serialframe/tests/PtyTestSupport.h"
#include "platform/core/tests/HangBound.h"

namespace {

// Collects the hand-overs of a reader; tests wait on it with a bounded time-out.
class TCollector {
public:
    // The callback holds a pointer to this collector, so the collector must outlive the reader.
    // The fixture owns it and the readers are locals of the tests, so they go first. An empty
    // hand-over adds no data but is still counted.
    SerialDataCallback Callback() {
        return [this](unsigned char* bytes, int count) {
            std::lock_guard<std::mutex> g(lock_);
            data_.append(reinterpret_cast<char*>(bytes), static_cast<size_t>(count));
            counts_.push_back(count);
            changed_.notify_all();
        };
    }
    // False means that the time ran out. Data that came before the call counts too, because the
    // condition is tested before any waiting.
    bool WaitForBytes(size_t n, int timeoutMs = kHangBoundMs) {
        std::unique_lock<std::mutex> g(lock_);
        return changed_.wait_for(g, std::chrono::milliseconds(timeoutMs), [&] { return data_.size() >= n; });
    }
    // Needed for silence: an empty hand-over does not change the byte count that WaitForBytes
    // looks at.
    bool WaitForHandovers(size_t n, int timeoutMs = kHangBoundMs) {
        std::unique_lock<std::mutex> g(lock_);
        return changed_.wait_for(g, std::chrono::milliseconds(timeoutMs), [&] { return counts_.size() >= n; });
    }
    // Returns a copy made under the lock, as the reader may be appending at the same moment.
    std::string Data() {
        std::lock_guard<std::mutex> g(lock_);
        return data_;
    }
    std::vector<int> Counts() {
        std::lock_guard<std::mutex> g(lock_);
        return counts_;
    }

private:
    std::mutex lock_;
    std::condition_variable changed_;
    std::string data_;
    std::vector<int> counts_;
};

class ReaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(pty.Ok());
        map.Map(5, pty.SlavePath());
    }
    TComPortMap map;
    TPtyPair pty;
    TBoxWatcher messages{TBoxWatcher::kReadAfterwards};
    TCollector collected;
};

TEST_F(ReaderTest, StartOnAPortInUseShowsTheMessageAndStaysHeld) {
    // Keeps COM5 open for the whole test, so the reader's own opening is refused.
    TCommPort holder;
    holder.SetPort("COM5");
    holder.SetBaudRate(9600);
    holder.SetByteSize(8);
    holder.Open();
    TSIOThread reader("COM5", collected.Callback());
    EXPECT_FALSE(reader.Start());
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{"Error opening comm port. Port already in use?"});
    EXPECT_FALSE(reader.IsOpen());
    EXPECT_FALSE(reader.Write("FA;", 3));

    // COM77 is not mapped in the temporary device folder, so there is nothing to open; the message
    // is the same as for a port in use.
    TSIOThread missing("COM77", collected.Callback());
    EXPECT_FALSE(missing.Start());
    EXPECT_EQ(messages.LastText(), "Error opening comm port. Port already in use?");
}

TEST_F(ReaderTest, ABurstLargerThanTheBufferIsDeliveredWholeInOrder) {
    TSIOThread reader("COM5", collected.Callback(), SerialVariantOf(TSerialDeliverable::Ambry));
    ASSERT_TRUE(reader.Start());
    std::string burst;
    // The letters repeat every 26 bytes and 1024 is not a multiple of 26, so two full blocks in
    // the wrong order would show in the comparison.
    for (int i = 0; i < 3000; ++i) burst += static_cast<char>('A' + i % 26);
    ASSERT_TRUE(pty.Send(burst));
    ASSERT_TRUE(collected.WaitForBytes(burst.size()));
    EXPECT_EQ(collected.Data(), burst);
    // With at most 1024 bytes at a time, the 3000 bytes need three hand-overs or more.
    for (int count : collected.Counts()) EXPECT_LE(count, 1024);
    reader.Stop();
}

TEST_F(ReaderTest, WriteBeforeStartIsRefusedAndStartSendsOneReturnOnlyToTextProtocols) {
    struct TCase {
        TSerialDeliverable Deliverable;
        std::string FirstBytes;
    };
    // Each pass opens the same COM5, which works because the reader before it was stopped and gave
    // the port back.
    for (const TCase& c : {TCase{TSerialDeliverable::Ambry, "\rID;"}, TCase{TSerialDeliverable::Pavik, "ID;"},
                           TCase{TSerialDeliverable::Corvel, "ID;"}}) {
        TSIOThread reader("COM5", nullptr, SerialVariantOf(c.Deliverable));
        EXPECT_FALSE(reader.Write("XX", 2));
        ASSERT_TRUE(reader.Start());
        EXPECT_TRUE(reader.Write("ID;", 3));
        // Reading just the expected length also reveals an unwanted return: "\rID" would come in
        // place of "ID;".
        EXPECT_EQ(pty.Receive(c.FirstBytes.size(), kHangBoundMs), c.FirstBytes);
        reader.Stop();
        EXPECT_FALSE(reader.Write("XX", 2));
    }
}

TEST_F(ReaderTest, SetParametersWhileRunningReopensAndOnAClosedThreadOnlyStores) {
    TSIOThread idle("COM5", nullptr);
    idle.SetParameters("COM5", 4800, 8, 2, 0, true, true);
    EXPECT_FALSE(idle.IsOpen());
    // The new stop bits are kept for a later start although the port was not opened.
    EXPECT_EQ(idle.Port().Wanted().StopBits, 2);

    TSIOThread reader("COM5", collected.Callback());
    ASSERT_TRUE(reader.Start());
    // Takes the return of the first start off the line, so that the one read after SetParameters
    // can only come from the reopening.
    EXPECT_EQ(pty.Receive(1, kHangBoundMs), "\r");
    reader.SetParameters("COM5", 9600, 8, 2, 0, false, true);
    EXPECT_TRUE(reader.IsOpen());
    EXPECT_EQ(reader.Port().Wanted().BaudRate, 9600);
    EXPECT_EQ(reader.Port().Wanted().StopBits, 2);
    EXPECT_EQ(pty.Receive(1, kHangBoundMs), "\r");  // the wake-up return again
    // Shows that reception goes on after the reopening, through the same callback.
    ASSERT_TRUE(pty.Send("FA00007000;"));
    ASSERT_TRUE(collected.WaitForBytes(11));
    EXPECT_EQ(collected.Data(), "FA00007000;");
    reader.Stop();
    EXPECT_FALSE(reader.IsOpen());
}

TEST_F(ReaderTest, SilentRadioGivesEmptyHandoversAfterTheReplyTimeOut) {
    // The reader's thread reads this value through the test clock while the test moves it, hence
    // the lock on both sides.
    double now = EncodeDate(2026, 1, 2);
    std::mutex clockLock;
    SetTestClock([&] {
        std::lock_guard<std::mutex> g(clockLock);
        return TDateTime(now);
    }, 0);
    {
        // The 10 is the reply time-out in seconds. The reader lives in an inner block so that it
        // is gone before the clock is reset and the variables behind the clock end.
        TSIOThread reader("COM5", collected.Callback(), SerialVariantOf(TSerialDeliverable::Corvel), 10);
        ASSERT_TRUE(reader.Start());
        // The last reception starts at the zero date, so the first quiet pass fires at once.
        ASSERT_TRUE(collected.WaitForHandovers(1));
        EXPECT_EQ(collected.Counts()[0], 0);
        {
            std::lock_guard<std::mutex> g(clockLock);
            // Eleven seconds is just past the time-out of ten, and no real time has to be waited
            // out.
            now += 11 * OneSecond;
        }
        ASSERT_TRUE(collected.WaitForHandovers(2));
        // The clock stands still between steps, so each silent stretch gives one empty hand-over
        // and not a stream of them.
        EXPECT_EQ(collected.Counts(), (std::vector<int>{0, 0}));
        reader.Stop();
    }
    ResetClock();
}

TEST(PollingThreadTest, FirstCallAtOnceThenOncePerPeriodAndHoldsOnRequest) {
    struct TCase {
        TSerialDeliverable Deliverable;
        int PeriodMs;
    };
    for (const TCase& c : {TCase{TSerialDeliverable::Merrin, 1000}, TCase{TSerialDeliverable::Brantor, 100}}) {
        // The poller's callback refers to these variables and to the clock, so they are declared
        // before it and outlive it.
        std::mutex lock;
        std::condition_variable changed;
        int calls = 0;
        auto waitCalls = [&](int n) {
            std::unique_lock<std::mutex> g(lock);
            return changed.wait_for(g, std::chrono::seconds(5), [&] { return calls >= n; });
        };
        auto callsNow = [&] {
            std::lock_guard<std::mutex> g(lock);
            return calls;
        };
        TManualFrameClock clock;
        TPollingThread poller(1, [&] {
            std::lock_guard<std::mutex> g(lock);
            ++calls;
            changed.notify_all();
        }, SerialVariantOf(c.Deliverable), &clock);
        ASSERT_TRUE(waitCalls(1));
        // The clock may move only once the poller is asleep, so that the period is measured from a
        // known moment.
        ASSERT_TRUE(clock.WaitForSleepers(1, kHangBoundMs));
        EXPECT_EQ(clock.LastSleepMs(), c.PeriodMs);
        // One millisecond short of the period, 999 of 1000 or 99 of 100, must not bring a call;
        // the next one completes it.
        clock.Advance(c.PeriodMs - 1);
        EXPECT_EQ(callsNow(), 1);  // the period has not passed yet
        clock.Advance(1);
        ASSERT_TRUE(waitCalls(2));

        poller.RequestPause();
        ASSERT_TRUE(clock.WaitForSleepers(1, kHangBoundMs));
        // The poller is asleep when the pause is requested, so its sleep is run out to let it
        // reach the hold.
        clock.Advance(c.PeriodMs);
        // Holding happens on the poller's own thread in real time, so the wait is bounded by the
        // real clock and not the manual one.
        const auto limit = std::chrono::steady_clock::now() + std::chrono::milliseconds(kHangBoundMs);
        while (!poller.Held() && std::chrono::steady_clock::now() < limit) std::this_thread::yield();
        ASSERT_TRUE(poller.Held());
        // Ten periods pass while the poller is held, and none of them may add a call.
        clock.Advance(10 * c.PeriodMs);
        EXPECT_EQ(callsNow(), 2);  // held after its pass
        poller.Resume();
        // The third call comes after Resume without another step of the clock.
        ASSERT_TRUE(waitCalls(3));
    }
}

}  // namespace
