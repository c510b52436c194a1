// Contest start rule and daylight-saving dates (see ContestStart.h).
#include "contestframework/ContestStart.h"

#include <cerrno>
#include <cstdlib>

#include "contestframework/FwMessages.h"
#include "contestframework/FwText.h"
#include "contestframework/TimeTools.h"
#include "platform/core/SettingsFile.h"
#include "platform/core/TextUtil.h"

namespace cfw {
namespace {
constexpr double kOneHour = 1.0 / 24.0;
// In days, counted from the start of a running.
constexpr double kGraceDays = 2.0;

// Months above 12 roll into the next year, so month 13 of 2025 is January 2026; the Last...
// helpers depend on this when they ask for month + 1. A date that cannot be encoded gives 0, which
// the callers test for.
TDateTime FirstOfMonth(int year, int month) {
    while (month > 12) {
        month -= 12;
        ++year;
    }
    TDateTime d;
    return TryEncodeDate(year, month, 1, d) ? d : TDateTime(0);
}

// Positions count from 1, so 0 is free to mean "not found". For the weekday table this gives SUN =
// 1 to SAT = 7, the numbering DayOfWeek uses.
int NameIndex(std::string_view name, const char* const* names, int count) {
    for (int i = 0; i < count; ++i)
        if (SameText(name, names[i])) return i + 1;
    return 0;
}

// The whole trimmed text must be a number: "3x" is refused. On failure value is left untouched.
bool ReadInteger(std::string_view text, int& value) {
    const std::string s = Trim(text);
    if (s.empty()) return false;
    char* end = nullptr;
    // strtol sets errno on overflow but does not clear it, so an older error would otherwise be
    // taken for this one.
    errno = 0;
    const long v = std::strtol(s.c_str(), &end, 10);
    if (errno != 0 || end == s.c_str() || *end != '\0') return false;
    value = static_cast<int>(v);
    return true;
}

int YearOf(TDateTime t) {
    int y = 0, m = 0, d = 0;
    DecodeDate(t, y, m, d);
    return y;
}

int LeadingNumber(std::string_view s) { return LeadingDigitsValue(s); }
}  // namespace

TDateTime FirstSaturdayOfMonth(int year, int month) {
    const TDateTime first = FirstOfMonth(year, month);
    if (first.Val == 0) return first;
    // With Saturday as 7, a month that begins on a Wednesday (4) gets 3 days added: the 4th.
    return TDateTime(first.Val + (7 - DayOfWeek(first)));
}

TDateTime FirstSundayOfMonth(int year, int month) {
    const TDateTime first = FirstOfMonth(year, month);
    if (first.Val == 0) return first;
    const int wd = DayOfWeek(first);
    // Sunday needs its own case, because 8 - 1 would skip a first that is itself a Sunday and give
    // the 8th.
    return wd == 1 ? first : TDateTime(first.Val + (8 - wd));
}

// n counts from 1. An n of 5 runs into the following month when the month has only four Saturdays.
TDateTime NthSaturdayOfMonth(int year, int month, int n) {
    const TDateTime first = FirstSaturdayOfMonth(year, month);
    return first.Val == 0 ? first : TDateTime(first.Val + 7 * (n - 1));
}

TDateTime NthSundayOfMonth(int year, int month, int n) {
    const TDateTime first = FirstSundayOfMonth(year, month);
    return first.Val == 0 ? first : TDateTime(first.Val + 7 * (n - 1));
}

TDateTime LastSaturdayOfMonth(int year, int month) {
    // One week before the first Saturday of the next month is the last one of this month, whatever
    // its length.
    const TDateTime next = FirstSaturdayOfMonth(year, month + 1);
    return next.Val == 0 ? next : TDateTime(next.Val - 7);
}

TDateTime LastSundayOfMonth(int year, int month) {
    const TDateTime next = FirstSundayOfMonth(year, month + 1);
    return next.Val == 0 ? next : TDateTime(next.Val - 7);
}

TDstRule ParseDstRule(std::string_view text) {
    TDstRule rule;
    auto fields = SplitTokens(text, ",");
    if (fields.size() < 3) return rule;
    if (!ReadInteger(fields[0], rule.Month) || !ReadInteger(fields[1], rule.Week) || !ReadInteger(fields[2], rule.Hour))
        return TDstRule{};
    rule.Valid = rule.Month >= 1 && rule.Month <= 12 && rule.Week >= 1 && rule.Week <= 5 && rule.Hour >= 0 && rule.Hour <= 23;
    return rule;
}

TDateTime DstChangeDate(const TDstRule& rule, TDateTime date) {
    if (!rule.Valid) return TDateTime(0);
    const TDateTime sunday = FirstSundayOfMonth(YearOf(date), rule.Month);
    // Example: "3,2,2" in 2025 starts from Sunday 2 March, adds 7 days and 2 hours, and gives 9
    // March 02:00.
    return TDateTime(sunday.Val + 7 * (rule.Week - 1) + rule.Hour * kOneHour);
}

TDstRules ReadDstRules(const std::string& clientSettingsPath) {
    TSettingsFile settings;
    settings.Load(clientSettingsPath);
    // Seven characters hold the longest rule in range, such as "10,5,23".
    return {ParseDstRule(Bounded(settings.Get("Spring_DST"), 7)), ParseDstRule(Bounded(settings.Get("Fall_DST"), 7))};
}

bool IsDaylightSavingTime(TDateTime d, const TDstRules& rules) {
    if (!rules.Spring.Valid || !rules.Fall.Valid) return false;
    // Both changes are taken in the year of d. The spring moment itself counts as daylight-saving
    // time, the fall moment no longer does.
    return DstChangeDate(rules.Spring, d).Val <= d.Val && d.Val < DstChangeDate(rules.Fall, d).Val;
}

TContestStart::TContestStart(std::string_view value, TContestStartOptions options) {
    static const char* const months[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                         "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
    static const char* const weekdays[] = {"SUN", "MON", "TUE", "WED", "THU", "FRI", "SAT"};
    auto fields = SplitTokens(value, ",");
    const char* refusal = nullptr;
    // The first check that fails decides the message. The field count comes first, since the later
    // checks index the fields.
    if (fields.size() < 4) refusal = "ERROR:Improper contest start specification";
    else if (fields[0].size() != 3) refusal = "ERROR:Improper contest start month";
    else if (fields[1].size() != 3) refusal = "ERROR:Improper contest start day";
    else if (fields[2].size() >= 3) refusal = "ERROR:Improper contest number of full weekends";
    else if (fields[3].size() != 4) refusal = "ERROR:Improper contest start hour - use 24 hour format";
    if (refusal == nullptr) {
        // An unknown month name is not refused: month_ becomes 0, and the rule is valid but
        // HasDate is false.
        month_ = NameIndex(fields[0], months, 12);
        weekday_ = NameIndex(fields[1], weekdays, 7);
        int n = 0;
        // The numbers select how StartDayInYear counts; 11 is accepted but stands for a rule
        // without a date.
        if (!ReadInteger(fields[2], n) || !((n >= -5 && n <= 5) || n == 10 || n == 11))
            refusal = "ERROR:Improper contest number of full weekends";
        else
            weekendNumber_ = n;
    }
    if (refusal != nullptr) {
        ShowFwMessage(refusal);
        return;
    }
    const int hh = LeadingNumber(fields[3].substr(0, 2));
    const int mm = LeadingNumber(fields[3].substr(2, 2));
    // For "1830" the whole-number division 1110 / 60 gives 18, the other form 18.5.
    startHour_ = options.WholeHourStart ? static_cast<double>((hh * 60 + mm) / 60) : hh + mm / 60.0;
    valid_ = true;
}

TDateTime TContestStart::StartDayInYear(int year) const {
    if (!HasDate()) return TDateTime(0);
    const int n = weekendNumber_, m = month_;
    constexpr int kSunday = 1, kSaturday = 7;
    TDateTime day;
    if (n >= 1 && n <= 5) {
        // Weekends are counted by their Saturday, and a Sunday start is the day after it. In June
        // 2025, which begins on a Sunday, n = 1 with SUN gives the 8th, not the 1st.
        day = NthSaturdayOfMonth(year, m, n);
        if (weekday_ == kSunday) day += 1;
    } else if (n == 0) {
        // The last weekend whose two days both lie in the month. May 2025 ends on a Saturday, so a
        // Saturday start is the 24th, the day before the last Sunday.
        day = LastSundayOfMonth(year, m);
        if (weekday_ == kSaturday) day -= 1;
    } else if (n == 10) {
        // Here the weekday counts by itself, so the last Saturday of May 2025 is the 31st.
        day = weekday_ == kSaturday ? LastSaturdayOfMonth(year, m) : LastSundayOfMonth(year, m);
    } else {
        // Negative numbers count the weekday itself: -1 with SUN in June 2025 is the 1st.
        day = weekday_ == kSaturday ? NthSaturdayOfMonth(year, m, -n) : NthSundayOfMonth(year, m, -n);
    }
    return day;
}

TDateTime TContestStart::StartInYear(int year) const {
    const TDateTime day = StartDayInYear(year);
    // A missing date stays exactly 0; adding the hour would make it look like a real start.
    return day.Val == 0 ? day : TDateTime(day.Val + startHour_ * kOneHour);
}

TDateTime TContestStart::StartThisYear() const { return StartInYear(YearOf(UtcNow())); }
TDateTime TContestStart::StartNextYear() const { return StartInYear(YearOf(UtcNow()) + 1); }
TDateTime TContestStart::StartDayThisYear() const { return StartDayInYear(YearOf(UtcNow())); }

TDateTime TContestStart::CountdownStartThisYear(const TDstRules& rules) const {
    const TDateTime start = StartThisYear();
    // The test for 0 keeps a rule without a date out of the daylight-saving check and its result
    // at 0.
    return start.Val != 0 && IsDaylightSavingTime(start, rules) ? TDateTime(start.Val - kOneHour) : start;
}

TDateTime TContestStart::CountdownStartNextYear(const TDstRules& rules) const {
    const TDateTime start = StartNextYear();
    return start.Val != 0 && IsDaylightSavingTime(start, rules) ? TDateTime(start.Val - kOneHour) : start;
}

// The year comes from the UTC clock and not from now, so now should be the current time. A start
// on 7 June at 12:00 is shown until 9 June at 12:00. A rule without a date gives 0 on either path.
TDateTime TContestStart::NextRunning(TDateTime now) const {
    const TDateTime start = StartThisYear();
    return start.Val + kGraceDays < now.Val ? StartNextYear() : start;
}

TDateTime TContestStart::NextCountdownRunning(TDateTime now, const TDstRules& rules) const {
    const TDateTime start = CountdownStartThisYear(rules);
    // The two days are counted from the countdown start, which is an hour earlier during
    // daylight-saving time.
    return start.Val + kGraceDays < now.Val ? CountdownStartNextYear(rules) : start;
}

}  // namespace cfw
