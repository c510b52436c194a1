// Time helpers of the contest framework (see TimeTools.h).
#include "contestframework/TimeTools.h"

#include <cmath>

#include "contestframework/FwText.h"
#include "platform/core/TextUtil.h"

namespace cfw {
namespace {
constexpr double kOneSecond = 1.0 / 86400.0;

double ZoneOffsetHours(std::string_view zone) {
    struct Zone { const char* name; int hours; };
    static constexpr Zone zones[] = {{"EST", 5}, {"EDT", 4}, {"CST", 6}, {"CDT", 5},
                                     {"MST", 7}, {"MDT", 6}, {"PST", 8}, {"PDT", 7}};
    for (const auto& z : zones)
        if (SameText(zone, z.name)) return z.hours;
    return 0;
}

long long WholeSeconds(TDateTime t) { return std::llround(t.Val * 86400.0); }

// Builds "mm/dd/yyyy hh:mm:ss" from year-month-day parts and a six-digit time, leaving the time off
// when the date part is unexpectedly long.
std::string UsDateText(const std::vector<std::string>& dateParts, std::string_view time) {
    auto part = [&](size_t i) { return i < dateParts.size() ? dateParts[i] : std::string(); };
    std::string text = part(1) + "/" + part(2) + "/" + part(0);
    if (text.size() < 13) {
        std::string t(time.substr(0, 6));
        t.resize(6, '0');
        text += " " + t.substr(0, 2) + ":" + t.substr(2, 2) + ":" + t.substr(4, 2);
    }
    return text;
}

int ElapsedMinutes(TDateTime a, TDateTime b) {
    double diff = std::fabs(a.Val - b.Val);
    diff -= std::floor(diff);
    const long long seconds = std::llround(diff * 86400.0) % 86400;
    return static_cast<int>(seconds / 3600 * 60 + (seconds / 60) % 60) + 1;
}

bool EntryTime(std::string_view hour, std::string_view minute, TDateTime& result) {
    const std::string text = FormatDateTime("mm/dd/yyyy ", UtcNow()) + std::string(hour) + ":" + std::string(minute);
    return TryStrToDateTimeUS(text, result);
}
}  // namespace

TDateTime LocalToUtc(TDateTime local, std::string_view zone) { return TDateTime(local.Val + ZoneOffsetHours(zone) / 24.0); }
TDateTime UtcToLocal(TDateTime utc, std::string_view zone) { return TDateTime(utc.Val - ZoneOffsetHours(zone) / 24.0); }
TDateTime ConvertTimeZone(TDateTime t, std::string_view fromZone, std::string_view toZone) {
    return UtcToLocal(LocalToUtc(t, fromZone), toZone);
}

bool TryStrToDateTimeUS(std::string_view text, TDateTime& result) {
    return TryParseStoredDateTime(Trim(text), result);
}

TDateTime StrToDateTimeUS(std::string_view text) {
    TDateTime t;
    return TryStrToDateTimeUS(text, t) ? t : TDateTime(0);
}

TDateTime ParseLogDateTime(std::string_view date, std::string_view time) {
    return StrToDateTimeUS(UsDateText(SplitTokens(date, "-"), time));
}

TDateTime ParseIsoDateTime(std::string_view text) {
    auto parts = SplitTokens(text, "- ");
    const std::string time = parts.size() > 3 ? parts[3] : "000000";
    return StrToDateTimeUS(UsDateText(parts, time));
}

TDateTime NextUniqueQsoTime(std::string_view timeText, std::string& dest, TDateTime previous, int n) {
    const TDateTime t = ParseIsoDateTime(timeText);
    if (WholeSeconds(t) > WholeSeconds(previous)) {
        dest = Bounded(timeText, n);
        return RoundToSecond(TDateTime(t.Val + kOneSecond));
    }
    const TDateTime next = RoundToSecond(TDateTime(previous.Val + kOneSecond));
    dest = Bounded(FormatDateTime("yyyy-mm-dd hhnnss", next), n);
    return next;
}

double HhmmToDayFraction(std::string_view hhmm) {
    auto number = [](std::string_view s) {
        int v = 0;
        for (char c : s) v = (c >= '0' && c <= '9') ? v * 10 + (c - '0') : v;
        return v;
    };
    if (hhmm.size() < 4) return 0;
    return (number(hhmm.substr(0, 2)) * 60 + number(hhmm.substr(hhmm.size() - 2))) / 1440.0;
}

int MinutesToEntryTime(std::string_view hourText, std::string_view minuteText) {
    TDateTime entry;
    if (!EntryTime(hourText, minuteText, entry)) return 0;
    return ElapsedMinutes(UtcNow(), entry);
}

int MinutesBetweenEntries(std::string_view hour1, std::string_view minute1, std::string_view hour2,
                          std::string_view minute2) {
    TDateTime first, second;
    if (!EntryTime(hour1, minute1, first) || !EntryTime(hour2, minute2, second)) return 0;
    return ElapsedMinutes(first, second);
}

double FractionOfText(std::string_view text) {
    struct Fraction { const char* text; double value; };
    static constexpr Fraction fractions[] = {{"1/8", 0.125}, {"1/4", 0.25}, {"3/8", 0.375}, {"1/2", 0.5},
                                             {"5/8", 0.625}, {"3/4", 0.75}, {"7/8", 0.875}};
    for (const auto& f : fractions)
        if (SameText(text, f.text)) return f.value;
    return 1.0;
}

TDateTime RoundToSecond(TDateTime t) { return TDateTime(static_cast<double>(WholeSeconds(t)) / 86400.0); }

TDateTime UtcNow() {
    const TDateTime now = NowUtc();
    return TDateTime(std::floor(now.Val * 86400.0 + 1e-6) / 86400.0);
}

std::string FormatDayAndDate(TDateTime t, int n) { return Bounded(FormatDateTime("ddd dd-mmm-yyyy", t), n); }

}  // namespace cfw
