// The simulator's clock: a steady millisecond count for the playback schedule and the local time shown
// for recordings. Tests pass a clock of their own.
#pragma once

#include <chrono>
#include <cstdint>

#include "platform/core/DateTime.h"

namespace roamer {

class TRoamerClock {
public:
    virtual ~TRoamerClock() = default;
    virtual int64_t NowMs() const = 0;
    virtual TDateTime LocalNow() const = 0;
};

class TSystemRoamerClock : public TRoamerClock {
public:
    int64_t NowMs() const override {
        return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }
    TDateTime LocalNow() const override { return NowLocal(); }
};

// The clock that every object of the simulator uses unless told otherwise.
TRoamerClock& SystemRoamerClock();

}  // namespace roamer
