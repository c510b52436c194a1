// clock_settime on CLOCK_REALTIME; the kernel keeps UTC, so no time-zone arithmetic is needed here.
#include "platform/sys/SystemClock.h"

#include <cmath>
#include <ctime>
#include <mutex>

namespace {

std::mutex hookLock;
std::function<bool(TDateTime)> clockHook;

constexpr double UnixEpochDays = 25569.0;  // 1 Jan 1970 as a day count from 30 Dec 1899

}  // namespace

bool SetSystemClockUtc(TDateTime utc) {
    std::function<bool(TDateTime)> hook;
    {
        std::lock_guard<std::mutex> g(hookLock);
        hook = clockHook;
    }
    if (hook) return hook(utc);

    const double ms = std::round((utc.Val - UnixEpochDays) * 86400000.0);
    if (!std::isfinite(ms) || ms < 0 || ms > 253402300799000.0) return false;  // before 1970 or after 9999
    const long long whole = static_cast<long long>(ms);
    timespec ts{};
    ts.tv_sec = static_cast<time_t>(whole / 1000);
    ts.tv_nsec = static_cast<long>((whole % 1000) * 1000000);
    return clock_settime(CLOCK_REALTIME, &ts) == 0;
}

void SetSystemClockHookForTests(std::function<bool(TDateTime)> hook) {
    std::lock_guard<std::mutex> g(hookLock);
    clockHook = std::move(hook);
}
