// Contest sessions and the session clock (see ContestSessions.h).
#include "contestframework/ContestSessions.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "contestframework/FwMessages.h"
#include "contestframework/FwText.h"
#include "contestframework/TimeTools.h"
#include "platform/core/TextUtil.h"

namespace cfw {
namespace {
// Val of a TDateTime counts days, so hours are multiplied by this before they are added to a date.
constexpr double kOneHour = 1.0 / 24.0;
// A HALF session lasts 30 minutes: 1/48 of a day.
constexpr double kHalfSession = 1.0 / 48.0;
// Has the same "mm/dd/yyyy hh:nn:ss" shape as a real stamp, so a reader of the buffer meets one
// format with or without sessions.
const char* const kNoSessionStamp = "01/01/2010 00:00:00";

// Turns "1830" into 18 + 30/60 = 18.5 hours. The text must have at least two characters, because
// substr(2, 2) throws on a shorter one; ReadFields checks for exactly four first.
double HoursOf(std::string_view hhmm) {
    auto number = [](std::string_view s) {
        int v = 0;
        for (char c : s) {
            // Reading stops at the first character that is not a digit, so "1x" counts as 1 and
            // "xx" as 0.
            if (c < '0' || c > '9') break;
            v = v * 10 + (c - '0');
        }
        return v;
    };
    return number(hhmm.substr(0, 2)) + number(hhmm.substr(2, 2)) / 60.0;
}

// The copy gives atoi the terminating zero that a string_view need not have. Text without a
// leading number becomes day 0.
int DayNumber(std::string_view s) { return std::atoi(std::string(s).c_str()); }

// The message of a SESSION value with too few fields, as the operator sees it.
constexpr const char kImproperSession[] = "ERROR:Improper session specification";
}  // namespace

TContestSession::TContestSession(TDateTime contestDate, std::string_view value) {
    auto fields = SplitTokens(value, ",");
    if (fields.size() < 4) {
        ShowFwMessage(kImproperSession);
        return;
    }
    // The stored text has at most 20 characters. A four-field value gets ",FULL" added, so
    // "0000,1,2300,2" is kept as "0000,1,2300,2,FULL" and has the five fields ParseSpec demands
    // when the host hands the text back.
    const std::string specValue = Bounded(value, 20);
    if (!ReadFields(fields)) return;
    spec_ = Bounded(fields.size() < 5 ? specValue + ",FULL" : specValue, 20);
    contestDate_ = contestDate;
}

// Both hour lengths are checked before a member is written, so a refused value leaves days, hours
// and valid_ as they were. ParseSpec therefore resets them itself before calling this.
bool TContestSession::ReadFields(const std::vector<std::string>& fields) {
    if (fields[0].size() != 4) {
        ShowFwMessage("ERROR:Improper contest start hour - use 24 hour format");
        return false;
    }
    if (fields[2].size() != 4) {
        ShowFwMessage("ERROR:Improper contest end hour - use 24 hour format");
        return false;
    }
    startDay_ = DayNumber(fields[1]);
    endDay_ = DayNumber(fields[3]);
    // Only HALF in the fifth field, when there is one, makes a half session; other text there
    // counts as a full one.
    half_ = fields.size() > 4 && SameText(fields[4], "HALF");
    startHour_ = HoursOf(fields[0]);
    endHour_ = HoursOf(fields[2]);
    valid_ = true;
    return true;
}

void TContestSession::SetDate(std::string_view dateText) { contestDate_ = StrToDateTimeUS(dateText); }

// The constructor accepts four fields, but this needs all five. The new text is kept even when it
// is refused, so IsValid, not GetSpec, tells whether the fields were read. The window stays as it
// was until ComputeWindow runs.
void TContestSession::ParseSpec(std::string_view value) {
    spec_ = Bounded(value, 20);
    valid_ = false;
    startHour_ = endHour_ = 0;
    startDay_ = endDay_ = 0;
    auto fields = SplitTokens(value, ",");
    if (fields.size() < 5) {
        ShowFwMessage(kImproperSession);
        return;
    }
    ReadFields(fields);
}

// Must run after each change of date or fields, because start_ and end_ are not updated by the
// setters.
void TContestSession::ComputeWindow() {
    start_ = RoundToSecond(TDateTime(contestDate_.Val + (startDay_ - 1) + startHour_ * kOneHour));
    end_ = EndOn(contestDate_);
}

// Day 1 is the contest date itself, hence the - 1. The end hour names the last hour that still
// belongs to the session, hence the + 1: "0000,1,2300,2" ends at date + 1 + 24/24, which is 48
// hours after its start. A half session ignores the end fields. No member is changed, so
// RunningDay can try other dates without moving the session.
TDateTime TContestSession::EndOn(TDateTime contestDate) const {
    const TDateTime start = RoundToSecond(TDateTime(contestDate.Val + (startDay_ - 1) + startHour_ * kOneHour));
    return half_ ? RoundToSecond(TDateTime(start.Val + kHalfSession))
                 : RoundToSecond(TDateTime(contestDate.Val + (endDay_ - 1) + (endHour_ + 1) * kOneHour));
}

// Before the start this is the whole length of the session, not the time until it ends; from the
// end onwards it is 0.
TDateTime TContestSession::RemainingTime(TDateTime now) const {
    if (now.Val <= start_.Val) return TDateTime(end_.Val - start_.Val);
    if (now.Val >= end_.Val) return TDateTime(0);
    return TDateTime(end_.Val - now.Val);
}

std::string TContestSession::GetStartStamp() const { return FormatStoredDateTime(start_); }
std::string TContestSession::GetEndStamp() const { return FormatStoredDateTime(end_); }
std::string TContestSession::GetDurationText() const {
    // Whole hours, not the hour of a day: a session of a day or more must not read "00:00".
    const long minutes = std::lround((end_.Val - start_.Val) * 1440.0);
    // An end that lies before the start gives a negative length, which is shown as zero.
    if (minutes < 0) return "00:00";
    char text[16];
    std::snprintf(text, sizeof text, "%02ld:%02ld", minutes / 60, minutes % 60);
    return text;
}
std::string TContestSession::GetStartText() const { return FormatDateTime("hhnn dd-mmm-yyyy", start_); }
std::string TContestSession::GetEndText() const { return FormatDateTime("hhnn dd-mmm-yyyy", end_); }

void TSessionClock::Build(const std::vector<std::string>& sessionValues, TDateTime contestDate) {
    Clear();
    exists_ = true;
    // Each value makes two separate objects, so editing a preview leaves the real session alone. A
    // refused value still takes its place in both lists, which keeps the numbers in step with the
    // SESSION lines.
    for (const auto& value : sessionValues) {
        sessions_.push_back(std::make_unique<TContestSession>(contestDate, value));
        previews_.push_back(std::make_unique<TContestSession>(contestDate, value));
    }
    // Every window is known from the start: a question before any APPLY never meets a window at day 0.
    for (auto* list : {&sessions_, &previews_})
        for (auto& session : *list)
            if (session->IsValid()) session->ComputeWindow();
}

void TSessionClock::Build(const std::vector<std::string>& sessionValues, const TContestStart& rule, TDateTime at) {
    Build(sessionValues, TDateTime(0));
    if (!rule.HasDate()) return;
    // Has to follow the inner Build, whose Clear drops the rule. A rule without a date is not
    // kept, and the sessions then stay on date 0.
    rule_ = rule;
    PlaceOnRunning(at);
}

// Example: a running starts on 31 December and its last session ends at 00:00 on 2 January. One
// second less falls on 1 January, so a moment on that day still gets last year's start, while 2
// January moves on to this year's running.
TDateTime TSessionClock::RunningDay(TDateTime at) const {
    if (!rule_) return TDateTime(0);
    int year = 0, month = 0, day = 0;
    DecodeDate(at, year, month, day);
    const double today = std::floor(at.Val);
    // Last year's running is asked first: one that began in December may still be in its last day.
    for (int y = year - 1; y <= year; ++y) {
        const TDateTime start = rule_->StartDayInYear(y);
        double lastEnd = start.Val + 1;  // without a valid session the running is its start day
        bool any = false;
        // The latest end is searched for, since the sessions need not be listed in order of their
        // ends.
        for (const auto& s : sessions_) {
            if (!s->IsValid()) continue;
            const double end = s->EndOn(start).Val;
            lastEnd = any ? std::max(lastEnd, end) : end;
            any = true;
        }
        // A session that ends at midnight has its last hour in the day before.
        const double lastDay = std::floor(lastEnd - 1.0 / 86400.0);
        if (today <= lastDay) return start;
    }
    // Both runnings are over by today, so the next one is in the coming year.
    return rule_->StartDayInYear(year + 1);
}

TDateTime TSessionClock::PlaceOnRunning(TDateTime at) {
    if (!rule_) return TDateTime(0);
    const TDateTime day = RunningDay(at);
    // Previews move along with the sessions, so a date set on a preview is replaced too while the
    // rule is still held.
    for (auto* list : {&sessions_, &previews_})
        for (auto& session : *list) {
            session->SetContestDate(day);
            if (session->IsValid()) session->ComputeWindow();
        }
    return day;
}

void TSessionClock::Clear() {
    sessions_.clear();
    previews_.clear();
    exists_ = false;
    rule_.reset();
}

TDateTime TSessionClock::Now() const {
    const TDateTime now = UtcNow();
    if (!options_.NowToMinute) return now;
    // With 1440 minutes in a day, 10:15:42 becomes 10:15:00. The small addition keeps a whole
    // minute, stored a trace too low as a fraction, from falling back to the minute before.
    return TDateTime(std::floor(now.Val * 1440.0 + 1e-6) / 1440.0);
}

// The index counts from 0 here, while the apply and preview calls count from 1. The day is that of
// the first session, whichever index is asked for.
void TSessionClock::GetSessionAtIndex(int index, char* day, char* spec, int specLength, int dayLength) const {
    SafeStrCopy(spec, "", specLength);
    if (index < 0 || index >= NumContestSessions()) return;
    SafeStrCopy(spec, sessions_[static_cast<size_t>(index)]->GetSpec(), specLength);
    SafeStrCopy(day, FormatDayAndDate(sessions_.front()->ContestDate(), dayLength), dayLength);
}

void TSessionClock::ApplySessionDefnAtIndex(int number, const char* date, const char* spec) {
    if (number < 1 || number > NumContestSessions() || date == nullptr || spec == nullptr) return;
    TContestSession& s = *sessions_[static_cast<size_t>(number - 1)];
    s.SetDate(date);
    s.ParseSpec(spec);
    // Comes last because the window is worked out from both the new date and the new fields.
    s.ComputeWindow();
    // The operator's date stands: a log named later does not move the sessions again.
    rule_.reset();
}

// Changes the preview list alone and keeps the rule, unlike ApplySessionDefnAtIndex.
void TSessionClock::SetPreviewSessionAtIndex(int number, const char* date, const char* spec) {
    if (number < 1 || number > static_cast<int>(previews_.size()) || date == nullptr || spec == nullptr) return;
    TContestSession& s = *previews_[static_cast<size_t>(number - 1)];
    s.SetDate(date);
    s.ParseSpec(spec);
    s.ComputeWindow();
}

void TSessionClock::GetPreviewSessionAtIndex(int number, char* duration, char* start, char* end, int durationLength,
                                             int timeLength) const {
    // The buffers are filled first, so an early return leaves readable text in all three.
    SafeStrCopy(duration, "N/A", durationLength);
    SafeStrCopy(start, "N/A", timeLength);
    SafeStrCopy(end, "N/A", timeLength);
    if (number < 1 || number > static_cast<int>(previews_.size())) return;
    TContestSession& s = *previews_[static_cast<size_t>(number - 1)];
    // A refused session text has no window: "N/A" rather than a window made of zero hours and days.
    if (!s.IsValid()) return;
    s.ComputeWindow();
    SafeStrCopy(duration, s.GetDurationText(), durationLength);
    SafeStrCopy(start, s.GetStartText(), timeLength);
    SafeStrCopy(end, s.GetEndText(), timeLength);
}

void TSessionClock::GetStartDayAsStr(char* buffer, int length) const {
    SafeStrCopy(buffer, "", length);
    if (!sessions_.empty()) SafeStrCopy(buffer, FormatDayAndDate(sessions_.front()->ContestDate(), length), length);
}

// Relies on the sessions being listed in order of time. In a gap between two sessions the coming
// one is returned, and after the last end the last one. The list must not be empty, since back()
// is then undefined; GetWindowEdge checks this first.
const TContestSession& TSessionClock::CurrentSession() const {
    const TDateTime now = Now();
    for (const auto& s : sessions_)
        if (s->IsBeforeStart(now) || s->IsActiveNow(now)) return *s;
    return *sessions_.back();
}

void TSessionClock::GetRemainTimeInSession(char* buffer, int length) const {
    // Without sessions this pattern text is what the caller gets.
    SafeStrCopy(buffer, "               Remaining time this session = HH:MM:SS", length);
    const int count = NumContestSessions();
    if (count < 1) return;
    const TDateTime now = Now();
    // Whole hours: a day or more left reads "30:00:00", never the hour of a day.
    auto hms = [](TDateTime t) {
        // Rounds to whole seconds: 0.0625 of a day is 5400 seconds and reads "01:30:00".
        const long seconds = std::max(0L, std::lround(t.Val * 86400.0));
        char text[24];
        std::snprintf(text, sizeof text, "%02ld:%02ld:%02ld", seconds / 3600, seconds / 60 % 60, seconds % 60);
        return std::string(text);
    };
    // Before the last session, the time left in the first one not yet over.
    for (int i = 0; i + 1 < count; ++i) {
        // A session that has not begun reports its full length, so between two sessions the text
        // shows the length of the next one and does not count down.
        const TDateTime left = sessions_[static_cast<size_t>(i)]->RemainingTime(now);
        if (left.Val > 0) {
            SafeStrCopy(buffer, "                Remaining time this session = " + hms(left), length);
            return;
        }
    }
    // The last session has its own wording, and stays at "00:00:00" once it is over.
    SafeStrCopy(buffer, "                Remaining time = " + hms(sessions_.back()->RemainingTime(now)), length);
}

void TSessionClock::GetWindowEdge(char* buffer, int length, bool end) {
    if (NumContestSessions() == 0) {
        SafeStrCopy(buffer, kNoSessionStamp, length);
        return;
    }
    const TContestSession& s = CurrentSession();
    SafeStrCopy(buffer, end ? s.GetEndStamp() : s.GetStartStamp(), length);
}

void TSessionClock::GetStartTimeOfSession(char* buffer, int length) { GetWindowEdge(buffer, length, false); }
void TSessionClock::GetEndTimeOfSession(char* buffer, int length) { GetWindowEdge(buffer, length, true); }

}  // namespace cfw
