// TSIOThread and TPollingThread. A hold takes effect only at the top of a pass (HoldPoint), never
// inside a read or a hand-over, and the main thread serves hand-overs while it waits for a hold, so
// the reader and the main thread never wait for each other.
#include "serialframe/Siothrd.h"

#include <algorithm>
#include <chrono>
#include <string>

#include "platform/ui/Messages.h"

// ---- TManualFrameClock ----

bool TManualFrameClock::Sleep(TThread& thread, int ms) {
    std::unique_lock<std::mutex> g(lock_);
    const int64_t end = now_ + ms;
    lastSleepMs_ = ms;
    ++sleepers_;
    changed_.notify_all();
    // The thread's own stop and hold signals do not reach this condition; look at them often.
    while (now_ < end && !thread.Terminated() && !thread.Held())
        changed_.wait_for(g, std::chrono::milliseconds(5));
    --sleepers_;
    changed_.notify_all();
    return !thread.Terminated();
}

void TManualFrameClock::Advance(int ms) {
    {
        std::lock_guard<std::mutex> g(lock_);
        now_ += ms;
    }
    changed_.notify_all();
}

int64_t TManualFrameClock::NowMs() const {
    std::lock_guard<std::mutex> g(lock_);
    return now_;
}

bool TManualFrameClock::WaitForSleepers(int count, int timeoutMs) {
    std::unique_lock<std::mutex> g(lock_);
    return changed_.wait_for(g, std::chrono::milliseconds(timeoutMs), [&] { return sleepers_ >= count; });
}

int TManualFrameClock::LastSleepMs() const {
    std::lock_guard<std::mutex> g(lock_);
    return lastSleepMs_;
}

// ---- TSIOThread ----

namespace {

void ShowOpenError(uint8_t code) {
    ShowMessage(code == ceOpen ? "Error opening comm port. Port already in use?" : "Error opening comm port.");
}

}  // namespace

TSIOThread::TSIOThread(const std::string& portName, SerialDataCallback callback, const TSerialVariant& variant,
                       int replyTimeoutSeconds, TFrameClock* clock)
    : variant_(variant),
      port_(variant),
      callback_(std::move(callback)),
      clock_(clock),
      buffer_(static_cast<size_t>(variant.BufferSize), 0),
      replyTimeoutSeconds_(replyTimeoutSeconds),
      replyTimeoutSpan_(replyTimeoutSeconds > 0 ? replyTimeoutSeconds / SecondsPerDay : 0.0) {
    port_.SetPort(portName);
    port_.SetBaudRate(variant.ThreadBaud);
    port_.SetByteSize(8);
    port_.SetStopBits(0);
    port_.SetParity(0);
    Suspend();
    TThread::Start();
}

TSIOThread::~TSIOThread() { StopAndWait(); }

void TSIOThread::Execute() {
    for (;;) {
        HoldPoint();
        if (Terminated()) return;
        bool moreWaiting = false;
        try {
            Pass(moreWaiting);
        } catch (const ECommError& e) {
            // A port that fails under the reader (a pulled adapter) is tried again next pass; the
            // owner's Stop and freeing still work.
            lastError_ = e.Code;
        }
        if (Terminated()) return;
        // What did not fit into this hand-over waits in the driver's queue for the next pass, which
        // then comes at once: nothing received is ever dropped.
        if (!moreWaiting && !(clock_ ? clock_->Sleep(*this, variant_.PassPauseMs) : PauseFor(variant_.PassPauseMs)))
            return;
        if (pauseRequested_.exchange(false)) Suspend();
    }
}

void TSIOThread::Pass(bool& moreWaiting) {
    const int waiting = port_.BytesWaiting();
    if (waiting > 0) {
        lastReception_ = NowUtc();
        const int take = std::min(waiting, variant_.BufferSize);
        const int got = port_.Read(buffer_.data(), static_cast<unsigned>(take));
        if (got > 0) {
            count_ = static_cast<uint32_t>(got);
            Synchronize([this] { DeliverData(); });
        }
        moreWaiting = waiting > take;
    } else if (ReplyTimedOut()) {
        count_ = 0;
        lastReception_ = NowUtc();
        Synchronize([this] { DeliverData(); });
    }
}

bool TSIOThread::ReplyTimedOut() const {
    return replyTimeoutSeconds_ >= 0 && NowUtc() - lastReception_ > replyTimeoutSpan_;
}

void TSIOThread::DeliverData() {
    if (!Terminated() && callback_) callback_(buffer_.data(), static_cast<int>(count_));
}

void TSIOThread::ReleaseAll() {
    while (Held()) Resume();
}

// A reader whose port is closed stays held: only an open port is read.
void TSIOThread::ResumeFromPause() {
    pauseRequested_ = false;
    if (IsOpen()) ReleaseAll();
}

bool TSIOThread::Start() {
    std::fill(buffer_.begin(), buffer_.end(), 0);
    if (!Held()) Suspend();
    try {
        std::lock_guard<std::mutex> g(writeLock_);
        port_.Open();
    } catch (const ECommError& e) {
        lastError_ = e.Code;
        ShowOpenError(e.Code);
        return false;
    }
    lastError_ = 0;
    ReleaseAll();
    if (variant_.WakeUpReturn) {
        try {
            std::lock_guard<std::mutex> g(writeLock_);
            port_.WriteText("\r");
        } catch (const ECommError& e) {
            lastError_ = e.Code;
            ShowOpenError(e.Code);
            return false;
        }
    }
    return true;
}

// A write of the polling thread that is under way ends before the port closes under it.
void TSIOThread::Stop() {
    Suspend();
    try {
        std::lock_guard<std::mutex> g(writeLock_);
        port_.Close();
    } catch (const ECommError& e) {
        lastError_ = e.Code;
    }
}

void TSIOThread::SetParameters(const std::string& name, int baud, uint8_t dataBits, uint8_t stopBits, uint8_t parity,
                               bool rtsOn, bool dtrOn) {
    const bool wasOpen = IsOpen();
    Stop();
    port_.SetParameters(name, baud, dataBits, stopBits, parity, rtsOn, dtrOn);
    if (wasOpen) Start();
}

void TSIOThread::SetParameters(const std::string& name, int baud, uint8_t dataBits, uint8_t stopBits,
                               uint8_t parity) {
    const bool wasOpen = IsOpen();
    Stop();
    port_.SetPort(name);
    port_.SetBaudRate(baud);
    port_.SetByteSize(dataBits);
    port_.SetStopBits(stopBits);
    port_.SetParity(parity);
    if (wasOpen) Start();
}

void TSIOThread::SetBaudRate(int baud) {
    const bool wasOpen = IsOpen();
    Stop();
    port_.SetBaudRate(baud);
    if (wasOpen) Start();
}

bool TSIOThread::RestartAtBaudRate(int baud) {
    Stop();
    port_.SetBaudRate(baud);
    return Start();
}

void TSIOThread::SetCtsFlow() {
    const bool wasOpen = IsOpen();
    Stop();
    port_.SetCtsFlow();
    if (wasOpen) Start();
}

void TSIOThread::SetHardwareFlow() {
    const bool wasOpen = IsOpen();
    Stop();
    port_.SetHardwareFlow();
    if (wasOpen) Start();
}

bool TSIOThread::Write(const void* bytes, int count) {
    if (Held()) return false;
    std::lock_guard<std::mutex> g(writeLock_);
    try {
        port_.Write(bytes, count);
        return true;
    } catch (const ECommError& e) {
        lastError_ = e.Code;
        return false;
    }
}

bool TSIOThread::WriteText(const char* text, int maxChars) {
    std::string line = text ? text : "";
    if (maxChars >= 0 && line.size() > static_cast<size_t>(maxChars)) line.resize(static_cast<size_t>(maxChars));
    if (line.empty()) return false;
    return Write(line.data(), static_cast<int>(line.size()));
}

// ---- TPollingThread ----

TPollingThread::TPollingThread(int period, PollCallback callback, const TSerialVariant& variant, TFrameClock* clock)
    : periodMs_(period * variant.PollingUnitMs), callback_(std::move(callback)), clock_(clock) {
    TThread::Start();
}

TPollingThread::~TPollingThread() { StopAndWait(); }

void TPollingThread::ResumeFromPause() {
    pauseRequested_ = false;
    while (Held()) Resume();
}

void TPollingThread::Execute() {
    while (!Terminated()) {
        if (callback_) callback_();
        if (!(clock_ ? clock_->Sleep(*this, periodMs_) : PauseFor(periodMs_))) return;
        if (pauseRequested_.exchange(false)) Suspend();
    }
}
