// The far ends a driver test gives the device finder's probe, so that the probe's quiet spell and
// answer window end when the line has said all it will, never by the clock: a pseudo-terminal's
// device that hears and answers nothing or echoes, and any line that tells when it has settled (an
// emulated radio); and a clock for the side's threads under which the reader parks at once.
#pragma once

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

#include "serialframe/Siothrd.h"
#include "serialframe/driver/Radiodriver.h"
#include "serialframe/tests/PtyTestSupport.h"

// Makes farEnd the far end of every probe while it lives.
class TInstalledFarEnd {
public:
    explicit TInstalledFarEnd(radiodriver::TProbeFarEnd& farEnd) { radiodriver::SetProbeFarEndForTests(&farEnd); }
    ~TInstalledFarEnd() { radiodriver::SetProbeFarEndForTests(nullptr); }
    TInstalledFarEnd(const TInstalledFarEnd&) = delete;
    TInstalledFarEnd& operator=(const TInstalledFarEnd&) = delete;
};

// The device at a pseudo-terminal's master end: it reads everything the port writes and keeps it,
// and answers nothing; looped, it sends every byte back, as a cable whose receive wire is tied to its
// transmit wire.
class TPtyFarEnd : public radiodriver::TProbeFarEnd {
public:
    explicit TPtyFarEnd(TPtyPair& pty, bool looped = false) : pty_(pty), looped_(looped) {
        thread_ = std::thread([this] { Run(); });
    }
    ~TPtyFarEnd() override {
        stop_ = true;
        thread_.join();
    }
    TPtyFarEnd(const TPtyFarEnd&) = delete;
    TPtyFarEnd& operator=(const TPtyFarEnd&) = delete;

    // Bytes the device sends unasked.
    bool Send(const std::string& bytes) {
        std::lock_guard<std::mutex> g(lock_);
        if (!pty_.Send(bytes)) return false;
        written_ += bytes.size();
        return true;
    }
    // Everything the port wrote, as the device heard it.
    std::string Heard() {
        std::lock_guard<std::mutex> g(lock_);
        return heard_;
    }

    bool Settled() override {
        std::lock_guard<std::mutex> g(lock_);
        // A poll, unlike the byte count of the line, takes in what the port wrote and the system has
        // not passed on yet: no POLLIN proves that nothing written so far waits.
        pollfd p{pty_.Master(), POLLIN, 0};
        return poll(&p, 1, 0) <= 0 || !(p.revents & POLLIN);
    }
    uint64_t BytesWritten() override {
        std::lock_guard<std::mutex> g(lock_);
        return written_;
    }

private:
    void Run() {
        while (!stop_) {
            pollfd p{pty_.Master(), POLLIN, 0};
            if (poll(&p, 1, 5) <= 0) continue;
            if (!(p.revents & POLLIN)) {
                poll(nullptr, 0, 5);  // no port has the line open: nothing comes, and nothing to spin on
                continue;
            }
            // Read and echo under the lock: Settled waits for both.
            std::lock_guard<std::mutex> g(lock_);
            char buffer[256];
            const ssize_t n = read(pty_.Master(), buffer, sizeof buffer);
            if (n <= 0) continue;
            const std::string bytes(buffer, static_cast<size_t>(n));
            heard_ += bytes;
            if (looped_ && pty_.Send(bytes)) written_ += bytes.size();
        }
    }

    TPtyPair& pty_;
    const bool looped_;
    std::mutex lock_;
    std::string heard_;
    uint64_t written_ = 0;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

// A line that tells when it has settled and how much it wrote (an emulated radio), as a far end.
template <class TLine>
class TFarEndOf : public radiodriver::TProbeFarEnd {
public:
    explicit TFarEndOf(TLine& line) : line_(line) {}
    bool Settled() override { return line_.Settled(); }
    uint64_t BytesWritten() override { return line_.BytesWritten(); }

private:
    TLine& line_;
};

// Real time for a side's threads (TRadioDriverModule::ThreadClock), except that a hold or a stop ends
// a sleep at once: a reader parks for a probe, and passes for it, without first waiting out its pause
// between passes.
class THoldBreakingClock : public TFrameClock {
public:
    bool Sleep(TThread& thread, int ms) override {
        using Clock = std::chrono::steady_clock;
        const auto end = Clock::now() + std::chrono::milliseconds(ms);
        while (!thread.Terminated() && !thread.Held()) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
            if (left <= 0) break;
            poll(nullptr, 0, static_cast<int>(std::min<long long>(left, 5)));
        }
        return !thread.Terminated();
    }
};

// A module's threads on a clock while it lives; the module's earlier clock afterwards.
class TModuleClock {
public:
    TModuleClock(radiodriver::TRadioDriverModule& module, TFrameClock& clock)
        : module_(module), previous_(module.ThreadClock) {
        module_.ThreadClock = &clock;
    }
    ~TModuleClock() { module_.ThreadClock = previous_; }
    TModuleClock(const TModuleClock&) = delete;
    TModuleClock& operator=(const TModuleClock&) = delete;

private:
    radiodriver::TRadioDriverModule& module_;
    TFrameClock* previous_;
};
