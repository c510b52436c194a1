// Auto-reset events on Linux eventfd descriptors: the device modules signal them with a plain
// write of 1, the listener threads wait on them with poll(); -1 stands for "no event".
#pragma once

#include <cstdint>

class TEvent {
public:
    explicit TEvent(bool initiallySignalled = false);
    ~TEvent();
    TEvent(const TEvent&) = delete;
    TEvent& operator=(const TEvent&) = delete;

    int Fd() const { return fd_; }  // -1 when closed (or when the system refused an eventfd)
    void Signal();
    // True when signalled within timeoutMs (a negative time-out waits without limit, 0 only looks);
    // a successful wait resets the event, so signals given before it merge into one wake.
    bool Wait(int timeoutMs);
    void Reset();
    void Close();

private:
    int fd_ = -1;
};

// Signals an event by its descriptor; nothing happens for -1.
void SignalEventFd(int32_t fd);
// Waits for and resets an event by its descriptor; false at once for -1.
bool WaitEventFd(int32_t fd, int timeoutMs);
