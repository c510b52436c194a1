// The QSO rate meter that the application core owns: the time of every logged QSO, the three hourly
// rates derived from them, and the rate restart file that lets the rates survive a restart.
#pragma once

#include <algorithm>
#include <cstring>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "client/core/Coretext.h"
#include "client/logging/PreviousLogs.h"
#include "platform/core/DateTime.h"

struct TRates {
    int TenMinuteRate = 0;     // QSOs of the last ten minutes times 6
    int SixtyMinuteCount = 0;  // QSOs of the last sixty minutes
    int ThisHourRate = 0;      // QSOs since the top of the hour, projected to a whole hour
};
// The meter's times, oldest first, in blocks of up to kBlock times (twice that where times were
// filed between others): each block's first time whole, each later one as its step from the time
// before it (the step between the two times' bit patterns, which grow with the times, in 7-bit
// groups). QSOs seconds apart take about three bytes each, and every time reads back exactly as it
// was filed. A time filed before later ones (a clock set back) changes one block.
class TRateTimes {
public:
    static constexpr size_t kBlock = 64;
    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    void clear();
    // Files t after every time not later than it.
    void Insert(TDateTime t);
    // times: oldest first.
    void Assign(const std::vector<TDateTime>& times);
    // How many times are later than cut.
    size_t CountAfter(double cut) const;
    // f(t) for each time from the first not earlier than cut on, oldest first.
    template <class F>
    void ForEachFrom(double cut, F&& f) const;
    std::vector<TDateTime> ToVector() const;

private:
    struct TBlock {
        double First = 0;
        uint32_t Before = 0;  // the times of the blocks before it
        uint32_t Count = 0;
        std::vector<uint8_t> Steps;  // Count - 1 steps
    };
    static void AddStep(TBlock& block, double from, double to);
    // The block's times made again from the list.
    static void Fill(TBlock& block, const double* times, size_t n);
    void Append(double t);
    // The times of the block, oldest first.
    template <class F>
    void ForEachIn(size_t block, F&& f) const;
    // The first block whose first time is later than cut (whose first time is not earlier than it,
    // when orEqual).
    size_t BlockAfter(double cut, bool orEqual) const;
    std::vector<TBlock> blocks_;
    size_t size_ = 0;
    double last_ = 0;
};
// times: oldest first. In the first minute of an hour the projected rate is 0.
TRates ComputeRates(const TRateTimes& times, TDateTime now);
TRates ComputeRates(const std::vector<TDateTime>& times, TDateTime now);
bool WriteRateRestartFile(const std::string& path, const TRateTimes& times, TDateTime now);
bool WriteRateRestartFile(const std::string& path, const std::vector<TDateTime>& times, TDateTime now);
// The LOGTIME= times of the file that are not older than one hour before now; empty when missing. A
// time that can not be read is skipped and counted in unreadable.
std::vector<TDateTime> ReadRateRestartFile(const std::string& path, TDateTime now, int* unreadable = nullptr);

// The rate meter's times rebuilt from the log view file: the times of this position's QSOs (ids
// holding its letter, as the meter counted them live) not older than one hour before now, oldest
// first, on the meter's local clock. The log holds its times as dates and "hhnn" or "hhnnss" times
// of the logging clock; logMinusLocal (days) is how far that clock stands from the computer's local
// one. hasTimes is false when the log has no "Date" and "UTC" columns to take them from.
std::vector<TDateTime> RateTimesOfLogView(const std::string& path, const std::string& position, TDateTime now,
                                          double logMinusLocal, bool& hasTimes);

// The rate times of a log view file read ahead of their use, on any thread: RateTimesOfLogView at
// the time of the reading, whose times include those of any later now on the same clock.
struct TRateTimesReading {
    std::string Path, Position;
    double LogMinusLocal = 0;
    TDateTime Now;
    std::optional<tovra::logging::TFileStamp> Stamp;  // taken before the reading
    bool HasTimes = false;
    std::vector<TDateTime> Times;
    // True when the reading answers for this file, position and clock difference at now: the file
    // is as it was read and now is not before the reading.
    bool Holds(const std::string& path, const std::string& position, double logMinusLocal, TDateTime now) const;
    // RateTimesOfLogView's times at now (for a reading that holds).
    std::vector<TDateTime> TimesAt(TDateTime now) const;
};
TRateTimesReading ReadRateTimes(const std::string& path, const std::string& position, double logMinusLocal);

class TRateMeter {
public:
    static constexpr int MaxPath = 260;

    explicit TRateMeter(const std::string& restartFileName) { SetRestartFileName(restartFileName); }
    void SetRestartFileName(const std::string& name) { restartFileName_ = CutText(name, MaxPath); }
    const std::string& RestartFileName() const { return restartFileName_; }

    void AddQso() { AddQsoTime(NowLocal()); }
    // The times stay oldest first, a time set back by the clock included.
    void AddQsoTime(TDateTime t) { times_.Insert(t); }
    // Recomputes the three rates at `now` and answers them.
    const TRates& Recompute(TDateTime now) {
        rates_ = ComputeRates(times_, now);
        return rates_;
    }
    const TRates& Recompute() { return Recompute(NowLocal()); }
    int TenMinuteRate() const { return rates_.TenMinuteRate; }
    int SixtyMinuteRate() const { return rates_.SixtyMinuteCount; }
    int ThisHourRate() const { return rates_.ThisHourRate; }
    void SetTenMinuteRate(int rate) { rates_.TenMinuteRate = rate; }
    // The rates as the logging services last computed them from the QSO times.
    void SetRates(int tenMinutes, int sixtyMinutes, int thisHour) { rates_ = TRates{tenMinutes, sixtyMinutes, thisHour}; }
    int GetLastTenMinutes() const { return rates_.TenMinuteRate; }
    int GetLastSixtyMinutes() const { return rates_.SixtyMinuteCount; }
    int GetThisHour() const { return rates_.ThisHourRate; }

    bool WriteRestartFile(TDateTime now) {
        Recompute(now);
        return WriteRateRestartFile(restartFileName_, times_, now);
    }
    // Answers the number of times that could not be read (they are skipped).
    int Reload(TDateTime now) {
        int unreadable = 0;
        SetTimes(ReadRateRestartFile(restartFileName_, now, &unreadable));
        return unreadable;
    }
    void ReadRestartFile(TDateTime now) { Reload(now); }
    // times: oldest first.
    void SetTimes(std::vector<TDateTime> times) {
        std::stable_sort(times.begin(), times.end(), [](const TDateTime& a, const TDateTime& b) { return a.Val < b.Val; });
        times_.Assign(times);
    }
    // New contest: no times, and no restart file.
    void Reset();
    const TRateTimes& Times() const { return times_; }

private:
    std::string restartFileName_;
    TRateTimes times_;
    TRates rates_;
};

namespace rate_times_detail {
// A time's bit pattern in an order that follows the times' (for the steps between them), and back.
inline uint64_t KeyOf(double t) {
    uint64_t bits;
    std::memcpy(&bits, &t, sizeof bits);
    return (bits >> 63) != 0 ? ~bits : bits | (uint64_t{1} << 63);
}
inline double TimeOf(uint64_t key) {
    const uint64_t bits = (key >> 63) != 0 ? key & ~(uint64_t{1} << 63) : ~key;
    double t;
    std::memcpy(&t, &bits, sizeof t);
    return t;
}
}  // namespace rate_times_detail

template <class F>
void TRateTimes::ForEachIn(size_t block, F&& f) const {
    const TBlock& b = blocks_[block];
    uint64_t key = rate_times_detail::KeyOf(b.First);
    f(b.First);
    for (size_t at = 0; at < b.Steps.size();) {
        uint64_t step = 0;
        for (unsigned shift = 0;; shift += 7) {
            const uint8_t byte = b.Steps[at++];
            step |= static_cast<uint64_t>(byte & 0x7f) << shift;
            if ((byte & 0x80) == 0) break;
        }
        key += step;
        f(rate_times_detail::TimeOf(key));
    }
}

template <class F>
void TRateTimes::ForEachFrom(double cut, F&& f) const {
    const size_t from = BlockAfter(cut, true);
    for (size_t block = from > 0 ? from - 1 : 0; block < blocks_.size(); ++block)
        ForEachIn(block, [&](double t) {
            if (t >= cut) f(TDateTime(t));
        });
}
