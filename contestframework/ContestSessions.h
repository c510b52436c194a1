// Operating windows of a contest (SESSION lines: start hhmm, start day, end hhmm, end day, FULL or
// HALF) and the session clock that the host reads: session texts, current window, time left.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "contestframework/ContestStart.h"
#include "platform/core/DateTime.h"

namespace cfw {

class TContestSession {
public:
    // Reads the value; a refused value shows its message and leaves the session invalid.
    TContestSession(TDateTime contestDate, std::string_view value);

    // The contest date from "mm/dd/yyyy" text.
    void SetDate(std::string_view dateText);
    void SetContestDate(TDateTime contestDate) { contestDate_ = contestDate; }
    // Re-reads a value, which must have all five fields; the contest date stays.
    void ParseSpec(std::string_view value);
    void ComputeWindow();
    // The end of the window when the session is placed on a contest date.
    TDateTime EndOn(TDateTime contestDate) const;

    bool IsValid() const { return valid_; }
    bool IsHalf() const { return half_; }
    TDateTime ContestDate() const { return contestDate_; }
    TDateTime Start() const { return start_; }
    TDateTime End() const { return end_; }
    int StartDay() const { return startDay_; }
    int EndDay() const { return endDay_; }
    double StartHour() const { return startHour_; }
    double EndHour() const { return endHour_; }

    // Against the given time ("now").
    TDateTime RemainingTime(TDateTime now) const;
    bool IsBeforeStart(TDateTime now) const { return now.Val < start_.Val; }
    bool IsActiveNow(TDateTime now) const { return start_.Val <= now.Val && now.Val <= end_.Val; }

    const std::string& GetSpec() const { return spec_; }
    std::string GetStartStamp() const;   // "mm/dd/yyyy hh:nn:ss"
    std::string GetEndStamp() const;
    std::string GetDurationText() const; // "hh:nn"
    std::string GetStartText() const;    // "hhnn dd-mmm-yyyy"
    std::string GetEndText() const;

private:
    // The fields after the session text: start and end hour checks, days, half, hours. False when refused.
    bool ReadFields(const std::vector<std::string>& fields);

    TDateTime contestDate_;
    std::string spec_;
    double startHour_ = 0, endHour_ = 0;
    int startDay_ = 0, endDay_ = 0;
    bool valid_ = false;
    bool half_ = false;
    TDateTime start_, end_;
};

// Differences between the modules that carry the session clock.
struct TSessionClockOptions {
    bool NowToMinute = false;  // "now" drops its seconds
};

// SessionList and PreviewSessionList of an open contest, and the texts of the session exports.
// Text results go into callers' buffers of the lengths given (length + 1 bytes).
class TSessionClock {
public:
    explicit TSessionClock(TSessionClockOptions options = {}) : options_(options) {}

    // Builds both lists alike from the SESSION values on a fixed contest date (0 without a start rule).
    void Build(const std::vector<std::string>& sessionValues, TDateTime contestDate);
    // Builds both lists on the running of a valid start rule that the moment at belongs to
    // (RunningDay), and keeps the rule for PlaceOnRunning.
    void Build(const std::vector<std::string>& sessionValues, const TContestStart& rule, TDateTime at);
    // The start day of the rule's running that the moment at belongs to: a running lasts until the
    // UTC day on which its last session ends is over, so a contest in progress or in its last day
    // keeps its date and one whose sessions have all ended is offered for its next running.
    TDateTime RunningDay(TDateTime at) const;
    // Places the sessions anew on the running at belongs to (a resumed log's last QSO), while they
    // are still the definition's own: once a session has been applied they stay where they were put.
    // The start day they were placed on; 0 when they were not moved.
    TDateTime PlaceOnRunning(TDateTime at);
    void Clear();
    bool HasSessionList() const { return exists_; }
    const std::vector<std::unique_ptr<TContestSession>>& Sessions() const { return sessions_; }
    const std::vector<std::unique_ptr<TContestSession>>& PreviewSessions() const { return previews_; }

    TDateTime Now() const;

    int NumContestSessions() const { return static_cast<int>(sessions_.size()); }
    void GetSessionAtIndex(int index, char* day, char* spec, int specLength, int dayLength) const;
    void ApplySessionDefnAtIndex(int number, const char* date, const char* spec);
    void SetPreviewSessionAtIndex(int number, const char* date, const char* spec);
    void GetPreviewSessionAtIndex(int number, char* duration, char* start, char* end, int durationLength,
                                  int timeLength) const;
    void GetStartDayAsStr(char* buffer, int length) const;
    void GetRemainTimeInSession(char* buffer, int length) const;
    void GetStartTimeOfSession(char* buffer, int length);
    void GetEndTimeOfSession(char* buffer, int length);

private:
    void GetWindowEdge(char* buffer, int length, bool end);
    // The first session that has not ended, else the last (at least one session).
    const TContestSession& CurrentSession() const;

    TSessionClockOptions options_;
    bool exists_ = false;
    std::optional<TContestStart> rule_;  // the sessions' placing rule, until a session is applied
    std::vector<std::unique_ptr<TContestSession>> sessions_;
    std::vector<std::unique_ptr<TContestSession>> previews_;
};

}  // namespace cfw
