// Auto-reset events on eventfd: a signal adds to the counter, a wait reads (and so clears) it.
#include "platform/sys/Event.h"

#include <cerrno>
#include <chrono>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

namespace {

// Reads the counter without blocking; true when the event was signalled (and is now reset).
bool ConsumeSignal(int fd) {
    uint64_t value = 0;
    for (;;) {
        ssize_t n = read(fd, &value, sizeof value);
        if (n == static_cast<ssize_t>(sizeof value)) return true;
        if (n < 0 && errno == EINTR) continue;
        return false;  // EAGAIN: another waiter took it first
    }
}

}  // namespace

TEvent::TEvent(bool initiallySignalled) {
    fd_ = eventfd(initiallySignalled ? 1 : 0, EFD_CLOEXEC | EFD_NONBLOCK);
}

TEvent::~TEvent() { Close(); }

void TEvent::Signal() { SignalEventFd(fd_); }

bool TEvent::Wait(int timeoutMs) { return WaitEventFd(fd_, timeoutMs); }

void TEvent::Reset() {
    if (fd_ >= 0) ConsumeSignal(fd_);
}

void TEvent::Close() {
    if (fd_ >= 0) {
        close(fd_);
        fd_ = -1;
    }
}

void SignalEventFd(int32_t fd) {
    if (fd < 0) return;
    const uint64_t one = 1;
    for (;;) {
        ssize_t n = write(fd, &one, sizeof one);
        if (n < 0 && errno == EINTR) continue;
        return;  // EAGAIN means the counter is full: the event is signalled anyway
    }
}

bool WaitEventFd(int32_t fd, int timeoutMs) {
    if (fd < 0) return false;
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs < 0 ? 0 : timeoutMs);
    for (;;) {
        int wait = -1;
        if (timeoutMs >= 0) {
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
            wait = left > 0 ? static_cast<int>(left) : 0;
        }
        pollfd p{fd, POLLIN, 0};
        int r = poll(&p, 1, wait);
        if (r < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (r > 0) {
            if (p.revents & (POLLNVAL | POLLERR)) return false;
            if (ConsumeSignal(fd)) return true;
            // Someone else reset it between poll and read: keep waiting for the rest of the time.
        }
        if (wait == 0) return false;
    }
}
