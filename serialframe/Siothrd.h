// The serial reader thread that owns a port and hands what it reads to the main thread, and the
// polling thread that calls a function once per period. Both wait through a TFrameClock, which
// tests replace by a manual one so that periods are checked without sleeping.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "platform/core/DateTime.h"
#include "platform/sys/Thread.h"
#include "serialframe/Commport.h"

class TFrameClock {
public:
    virtual ~TFrameClock() = default;
    // Waits ms milliseconds on thread; false when the thread was told to terminate meanwhile.
    virtual bool Sleep(TThread& thread, int ms) = 0;
};

// Time passes only when the test says so. Sleepers wake when Advance has moved the time past
// their end, or when their thread is terminated.
class TManualFrameClock : public TFrameClock {
public:
    bool Sleep(TThread& thread, int ms) override;
    void Advance(int ms);
    int64_t NowMs() const;
    // Waits (at most timeoutMs of real time) until count threads sleep; false on time-out.
    bool WaitForSleepers(int count, int timeoutMs);
    // The length of the last sleep that began.
    int LastSleepMs() const;

private:
    mutable std::mutex lock_;
    std::condition_variable changed_;
    int64_t now_ = 0;
    int sleepers_ = 0;
    int lastSleepMs_ = 0;
};

// Called on the main thread with the bytes of one hand-over; a plain function or a bound routine.
using SerialDataCallback = std::function<void(unsigned char* bytes, int count)>;
// Called on the polling thread.
using PollCallback = std::function<void()>;

class TSIOThread : public TThread {
public:
    // Created held with the port closed. A reply time-out of 0 or more seconds hands over a count of
    // 0 after that long without bytes (and at the first quiet pass); below 0 never.
    TSIOThread(const std::string& portName, SerialDataCallback callback,
               const TSerialVariant& variant = SerialVariantOf(TSerialDeliverable::Ambry), int replyTimeoutSeconds = -1,
               TFrameClock* clock = nullptr);
    ~TSIOThread() override;

    // Opens the port and lets the thread run; shows the open failure and answers false.
    bool Start();
    // Holds the thread between two passes, then closes the port.
    void Stop();
    void SetParameters(const std::string& name, int baud, uint8_t dataBits, uint8_t stopBits, uint8_t parity,
                       bool rtsOn, bool dtrOn);
    void SetParameters(const std::string& name, int baud, uint8_t dataBits, uint8_t stopBits, uint8_t parity);
    void SetBaudRate(int baud);
    // Stops, sets the baud rate and always starts again.
    bool RestartAtBaudRate(int baud);
    void SetCtsFlow();
    void SetHardwareFlow();

    // False without writing while the thread is held, and when the bytes did not all go out.
    // One write at a time: commands of the main and the polling thread never interleave.
    bool Write(const void* bytes, int count);
    // A zero-terminated text, at most maxChars of it when maxChars >= 0.
    bool WriteText(const char* text, int maxChars = -1);
    bool IsOpen() const { return port_.IsOpen(); }
    // The code of the last failed write or open, 0 when none.
    int LastError() const { return lastError_; }

    // The loop holds itself at the end of its current pass; Resume lets it go on.
    void RequestPause() { pauseRequested_ = true; }
    // Withdraws a pause not yet taken and releases a hold: the loop runs on in every case.
    void ResumeFromPause();

    TCommPort& Port() { return port_; }
    // The pause after each pass: bytes are handed over at most this much later than they came.
    int PassPauseMs() const { return variant_.PassPauseMs; }

protected:
    void Execute() override;

private:
    void Pass(bool& moreWaiting);
    void DeliverData();
    bool ReplyTimedOut() const;
    void ReleaseAll();

    const TSerialVariant& variant_;
    TCommPort port_;
    SerialDataCallback callback_;
    TFrameClock* clock_;
    std::vector<unsigned char> buffer_;
    uint32_t count_ = 0;
    int replyTimeoutSeconds_;
    double replyTimeoutSpan_;
    TDateTime lastReception_ = 0;
    std::atomic<bool> pauseRequested_{false};
    std::atomic<int> lastError_{0};
    std::mutex writeLock_;
};

class TPollingThread : public TThread {
public:
    // Runs at once: the first call comes right away, then one per period (in the variant's unit).
    TPollingThread(int period, PollCallback callback,
                   const TSerialVariant& variant = SerialVariantOf(TSerialDeliverable::Merrin),
                   TFrameClock* clock = nullptr);
    ~TPollingThread() override;

    // Holds itself after its current pass; Resume lets it go on.
    void RequestPause() { pauseRequested_ = true; }
    // Withdraws a pause not yet taken and releases a hold: the loop runs on in every case.
    void ResumeFromPause();

protected:
    void Execute() override;

private:
    int periodMs_;
    PollCallback callback_;
    TFrameClock* clock_;
    std::atomic<bool> pauseRequested_{false};
};
