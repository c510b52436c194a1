// The yearly start rule of a contest (CONTEST_START: month, weekday, weekend number, hhmm), the
// calendar helpers it is built on, and the daylight-saving change dates of the client settings.
#pragma once

#include <string>
#include <string_view>

#include "platform/core/DateTime.h"

namespace cfw {

// Calendar helpers for month m of a year (December's "next month" is January of the next year).
TDateTime FirstSaturdayOfMonth(int year, int month);
TDateTime FirstSundayOfMonth(int year, int month);
TDateTime NthSaturdayOfMonth(int year, int month, int n);
TDateTime NthSundayOfMonth(int year, int month, int n);
TDateTime LastSaturdayOfMonth(int year, int month);
TDateTime LastSundayOfMonth(int year, int month);

// One daylight-saving rule "month,week,hour": the week-th Sunday of the month at the hour.
struct TDstRule {
    int Month = 0;
    int Week = 0;
    int Hour = 0;
    bool Valid = false;
};
TDstRule ParseDstRule(std::string_view text);
// The moment the rule names in the year of date; 0 for an invalid rule.
TDateTime DstChangeDate(const TDstRule& rule, TDateTime date);

// The two rules of the client settings file ("Spring_DST" and "Fall_DST").
struct TDstRules {
    TDstRule Spring;
    TDstRule Fall;
};
// Reads both rules from the client settings file (texts of at most 7 characters each).
TDstRules ReadDstRules(const std::string& clientSettingsPath);
// The spring change is at or before d and the fall change after it; false with a missing rule.
bool IsDaylightSavingTime(TDateTime d, const TDstRules& rules);

// Differences between the modules that carry the rule.
struct TContestStartOptions {
    bool WholeHourStart = false;  // the start hour drops the minutes of hhmm
};

class TContestStart {
public:
    // Parses the value; a refused value shows its message and leaves the rule invalid.
    explicit TContestStart(std::string_view value, TContestStartOptions options = {});

    bool IsValid() const { return valid_; }
    int Month() const { return month_; }
    int Weekday() const { return weekday_; }
    int WeekendNumber() const { return weekendNumber_; }
    double StartHour() const { return startHour_; }
    bool HasDate() const { return valid_ && weekendNumber_ != 11 && month_ != 0; }

    // The start day of the rule at 00:00 in a year's calendar; 0 without a date.
    TDateTime StartDayInYear(int year) const;
    TDateTime StartInYear(int year) const;
    // "This year" is the year of the current UTC date.
    TDateTime StartThisYear() const;
    TDateTime StartNextYear() const;
    TDateTime StartDayThisYear() const;
    // The same starts, one hour earlier while daylight-saving time holds for them.
    TDateTime CountdownStartThisYear(const TDstRules& rules) const;
    TDateTime CountdownStartNextYear(const TDstRules& rules) const;
    // The running to show: this year's, or next year's once two days have passed since this year's start.
    TDateTime NextRunning(TDateTime now) const;
    TDateTime NextCountdownRunning(TDateTime now, const TDstRules& rules) const;

private:
    int month_ = 0;
    int weekday_ = 0;
    int weekendNumber_ = 0;
    double startHour_ = 0;
    bool valid_ = false;
};

}  // namespace cfw
