// The QSO rate meter that the application core owns: the time of every logged QSO, the three hourly
// rates derived from them, and the rate restart file that lets the rates survive a restart.
#pragma once

#include <algorithm>
#include <deque>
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
// The meter's times, oldest first: a deque, so that a long log's times keep no room for as many again.
using TRateTimes = std::deque<TDateTime>;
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
    void AddQsoTime(TDateTime t) {
        times_.insert(std::upper_bound(times_.begin(), times_.end(), t,
                                       [](const TDateTime& a, const TDateTime& b) { return a.Val < b.Val; }),
                      t);
    }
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
    void SetTimes(const std::vector<TDateTime>& times) {
        times_.assign(times.begin(), times.end());
        std::stable_sort(times_.begin(), times_.end(), [](const TDateTime& a, const TDateTime& b) { return a.Val < b.Val; });
    }
    // New contest: no times, and no restart file.
    void Reset();
    const TRateTimes& Times() const { return times_; }

private:
    std::string restartFileName_;
    TRateTimes times_;
    TRates rates_;
};
