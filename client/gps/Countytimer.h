// TCountyTimer: time spent in one county, as the application core keeps it for mobile operation
// (one running timer for the county the station is in, one stored entry per county visited).
#pragma once

#include <ostream>
#include <string>
#include <string_view>

#include "platform/core/DateTime.h"

class TCountyTimer {
public:
    static constexpr int CountyLength = 7;

    // created := started := now, accumulated 0, count 0, not running.
    explicit TCountyTimer(std::string_view county);
    // From the five texts of a CTY_TIMER line; times in the stored form, count decimal, not running.
    TCountyTimer(std::string_view county, std::string_view created, std::string_view started,
                 std::string_view accumulated, std::string_view count);

    void GetCounty(char* buffer, int n) const;
    const std::string& County() const { return county_; }
    TDateTime Created() const { return created_; }
    TDateTime Started() const { return started_; }
    TDateTime Accumulated() const { return accumulated_; }
    void SetAccumulated(TDateTime accumulated) { accumulated_ = accumulated; }
    int Count() const { return count_; }
    bool Running() const { return running_; }

    // Accumulated, plus the time since the last start while running.
    TDateTime GetElapsed() const;
    void StartWith(std::string_view county, TDateTime accumulated);
    void Restart();
    void Stop() { running_ = false; }
    void CountVisit() { ++count_; }

    // Durations are formatted as a time of day, so they wrap after 24 hours.
    std::string ElapsedText() const;       // "nn:ss"
    std::string ElapsedLongText() const;   // "hh:nn:ss"
    std::string ElapsedHoursText() const;  // "h"
    std::string AccumulatedText() const;   // "hh:nn:ss"
    void GetElapsedText(char* buffer, int n) const;
    void GetElapsedLongText(char* buffer, int n) const;
    void GetElapsedHoursText(char* buffer, int n) const;
    void GetAccumulatedText(char* buffer, int n) const;

    // "CTY_TIMER=" county "," created "," started "," accumulated "," count, without the line end.
    std::string RestartLine() const;
    void WriteRestartLine(std::ostream& out) const { out << RestartLine() << '\n'; }

private:
    std::string county_;
    TDateTime created_;
    TDateTime started_;
    TDateTime accumulated_;
    int count_ = 0;
    bool running_ = false;
};
