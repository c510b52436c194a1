// TDateTime calendar arithmetic, formatting, the stored form and the clock.
#include "platform/core/DateTime.h"

#include <chrono>
#include <cmath>
#include <ctime>
#include <mutex>

#include "platform/core/TextUtil.h"

namespace {

// Converts between calendar fields, text, Unix seconds and TDateTime, whose Val counts days from
// 30 Dec 1899 with the time of day as its fraction. Decoding splits the value in SplitDateTime and
// hands the day to CivilFromDays; encoding goes through DaysFromCivil, and formatting builds on
// the decoders. Before the base date the fraction still counts forward from midnight, so -1.25 is
// 29 Dec 1899 06:00. The clock functions share one ClockState behind a mutex, where SetTestClock
// can replace the system time.
constexpr int64_t MSecsPerDay = 86400000;

// Days since 1 Mar of year 0 style civil algorithm, shifted so that 30 Dec 1899 is day 0.
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d)
{
    // Counts the year from March, so January and February belong to the year before and a leap day
    // falls at the very end.
    y -= m <= 2;
    // Division truncates toward zero, so negative years are shifted by 399 first to land in the
    // right 400-year era.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // For 30 Dec 1899 era is 4, yoe 299, doy 304 and doe 109511, so the result is 584388 + 109511
    // - 719468 = -25569. The count starts at 1970; callers add kBaseFromUnix to get a TDateTime
    // day.
    return era * 146097 + static_cast<int64_t>(doe) - 719468;  // days since 1 Jan 1970
}

// Inverse of DaysFromCivil; z counts days from 1 Jan 1970. For z = 0, doe is 135080, yoe 369 and
// doy 306, which gives month index 10 and day 1: January, and so 1969 + 1 = 1970.
void CivilFromDays(int64_t z, int& year, int& month, int& day)
{
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);
    // Takes out the leap days before dividing by 365; otherwise the last days of an era would run
    // over into a year too many.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t y = static_cast<int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    year = static_cast<int>(y + (m <= 2));
    month = static_cast<int>(m);
    day = static_cast<int>(d);
}

const int64_t kUnixEpochDay = 25569;  // 1 Jan 1970 as a day number
const int64_t kBaseFromUnix = -DaysFromCivil(1899, 12, 30);  // == kUnixEpochDay

// Splits dt into a day number and milliseconds of the day, rounding to the millisecond.
void SplitDateTime(TDateTime dt, int64_t& dayNumber, int64_t& msOfDay)
{
    // Whole part and fraction are taken separately, and the fraction by its magnitude, because the
    // time of day counts forward even when the day is negative.
    const double v = dt.Val;
    const double whole = std::trunc(v);
    int64_t ms = std::llround(std::fabs(v - whole) * static_cast<double>(MSecsPerDay));
    int64_t d = static_cast<int64_t>(whole);
    // Rounding can reach a full day: 1.9999999999 gives 86400000 ms, which becomes day 2 at 0 ms.
    // Without the carry the hour would decode as 24.
    if (ms >= MSecsPerDay) {
        ms -= MSecsPerDay;
        d += 1;
    }
    dayNumber = d;
    msOfDay = ms;
}

const char* const kShortMonth[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                   "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
const char* const kLongMonth[] = {"January", "February", "March",     "April",   "May",      "June",
                                  "July",    "August",   "September", "October", "November", "December"};
const char* const kShortDay[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
const char* const kLongDay[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

// Width counts digits only, so -5 at width 2 gives "-05". A longer number is written in full,
// never cut.
void AppendNumber(std::string& out, int value, int width)
{
    std::string digits = std::to_string(value < 0 ? -value : value);
    if (value < 0) out += '-';
    for (int i = static_cast<int>(digits.size()); i < width; ++i) out += '0';
    out += digits;
}

// The mutex guards both other fields. An empty testUtcNow means the system clock is in use, and
// testOffsetMinutes then has no effect.
struct ClockState {
    std::mutex mutex;
    std::function<TDateTime()> testUtcNow;
    int testOffsetMinutes = 0;
};

ClockState& Clock()
{
    // Built on first use, so the clock also works when called during another file's static
    // initialization.
    static ClockState state;
    return state;
}

TDateTime SystemUtcNow()
{
    using namespace std::chrono;
    const auto us = duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
    return TDateTime(static_cast<double>(kUnixEpochDay) + static_cast<double>(us) / (SecondsPerDay * 1e6));
}

int SystemOffsetMinutes()
{
    const std::time_t now = std::time(nullptr);
    std::tm local {};
    ::localtime_r(&now, &local);
    // tm_gmtoff is in seconds east of UTC for the current moment, so daylight saving time is
    // included.
    return static_cast<int>(local.tm_gmtoff / 60);
}

}  // namespace

bool IsLeapYear(int year)
{
    return (year % 4 == 0) && (year % 100 != 0 || year % 400 == 0);
}

int DaysInMonth(int year, int month)
{
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    return (month == 2 && IsLeapYear(year)) ? 29 : days[month - 1];
}

bool TryEncodeDate(int year, int month, int day, TDateTime& result)
{
    // The month is tested before DaysInMonth is asked, and result is left untouched on failure.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month))
        return false;
    result = TDateTime(static_cast<double>(DaysFromCivil(year, static_cast<unsigned>(month),
                                                         static_cast<unsigned>(day)) + kBaseFromUnix));
    return true;
}

bool TryEncodeTime(int hour, int min, int sec, int msec, TDateTime& result)
{
    if (hour < 0 || hour > 23 || min < 0 || min > 59 || sec < 0 || sec > 59 || msec < 0 || msec > 999)
        return false;
    // 18:00 gives 64800000 ms, and divided by 86400000 that is 0.75. The widest accepted time,
    // 23:59:59.999, stays below 1.0 and so never spills into the next day.
    const int64_t ms = ((static_cast<int64_t>(hour) * 60 + min) * 60 + sec) * 1000 + msec;
    result = TDateTime(static_cast<double>(ms) / static_cast<double>(MSecsPerDay));
    return true;
}

TDateTime EncodeDate(int year, int month, int day)
{
    TDateTime r;
    // The fallback 0.0 is also the valid date 30 Dec 1899; callers that must tell the two apart
    // need TryEncodeDate.
    return TryEncodeDate(year, month, day, r) ? r : TDateTime(0.0);
}

TDateTime EncodeTime(int hour, int min, int sec, int msec)
{
    TDateTime r;
    return TryEncodeTime(hour, min, sec, msec, r) ? r : TDateTime(0.0);
}

TDateTime CombineDateTime(TDateTime date, TDateTime time)
{
    const double d = std::trunc(date.Val);
    const double t = std::fabs(time.Val - std::trunc(time.Val));
    // For a negative day the time is subtracted, to match how SplitDateTime reads it: day -1 with
    // 0.25 gives -1.25, not -0.75.
    return TDateTime(d < 0 ? d - t : d + t);
}

void DecodeDate(TDateTime dt, int& year, int& month, int& day)
{
    int64_t d = 0;
    int64_t ms = 0;
    SplitDateTime(dt, d, ms);
    // Turns the day number back into days from 1970, so 25569 becomes 0.
    CivilFromDays(d - kBaseFromUnix, year, month, day);
}

void DecodeTime(TDateTime dt, int& hour, int& min, int& sec, int& msec)
{
    int64_t d = 0;
    int64_t ms = 0;
    SplitDateTime(dt, d, ms);
    msec = static_cast<int>(ms % 1000);
    ms /= 1000;
    sec = static_cast<int>(ms % 60);
    ms /= 60;
    min = static_cast<int>(ms % 60);
    hour = static_cast<int>(ms / 60);
}

// Both decoders split the same value and round alike, so half a millisecond before midnight cannot
// pair the old date with 00:00.
void DecodeDateTime(TDateTime dt, int& year, int& month, int& day, int& hour, int& min, int& sec, int& msec)
{
    DecodeDate(dt, year, month, day);
    DecodeTime(dt, hour, min, sec, msec);
}

TDateTime DateOf(TDateTime dt)
{
    int64_t d = 0;
    int64_t ms = 0;
    SplitDateTime(dt, d, ms);
    return TDateTime(static_cast<double>(d));
}

TDateTime TimeOf(TDateTime dt)
{
    int64_t d = 0;
    int64_t ms = 0;
    SplitDateTime(dt, d, ms);
    return TDateTime(static_cast<double>(ms) / static_cast<double>(MSecsPerDay));
}

// Returns 1 for Sunday up to 7 for Saturday. Day 25569 gives (25569 + 6) % 7 = 4, so 5, a
// Thursday.
int DayOfWeek(TDateTime dt)
{
    int64_t d = 0;
    int64_t ms = 0;
    SplitDateTime(dt, d, ms);
    // Day 0 (30 Dec 1899) was a Saturday.
    int64_t w = (d + 6) % 7;
    // The remainder is negative for days before the base: day -7 gives -1, which becomes 6 and so
    // Saturday.
    if (w < 0) w += 7;
    return static_cast<int>(w) + 1;
}

// Reads the format from left to right as runs of one letter, ignoring case; the run length picks
// the form. Quoted text is copied as it stands, and what is no token is copied too.
std::string FormatDateTime(std::string_view fmt, TDateTime dt)
{
    int y = 0, mo = 0, d = 0, h = 0, n = 0, s = 0, ms = 0;
    DecodeDateTime(dt, y, mo, d, h, n, s, ms);
    const int dow = DayOfWeek(dt) - 1;

    // A 12-hour clock is used when the format holds an am/pm or a/p marker outside quotes.
    bool twelveHour = false;
    {
        // Needs a pass of its own, because the hour usually stands before the marker that changes
        // how it is written.
        char quote = 0;
        for (size_t i = 0; i < fmt.size(); ++i) {
            const char c = fmt[i];
            if (quote) {
                if (c == quote) quote = 0;
                continue;
            }
            if (c == '"' || c == '\'') {
                quote = c;
                continue;
            }
            if (StartsTextAscii("am/pm", fmt.substr(i)) || StartsTextAscii("a/p", fmt.substr(i))) {
                twelveHour = true;
                break;
            }
        }
    }

    std::string out;
    char lastToken = 0;
    size_t i = 0;
    while (i < fmt.size()) {
        const char c = fmt[i];
        const char lc = LowCaseAscii(c);
        if (c == '"' || c == '\'') {
            const size_t end = fmt.find(c, i + 1);
            // An unclosed quote takes the rest of the format as literal text.
            const size_t stop = (end == std::string_view::npos) ? fmt.size() : end;
            out.append(fmt.substr(i + 1, stop - i - 1));
            i = (end == std::string_view::npos) ? fmt.size() : end + 1;
            continue;
        }
        if (lc == 'a') {
            const std::string_view rest = fmt.substr(i);
            if (StartsTextAscii("am/pm", rest)) {
                const bool pm = h >= 12;
                // The marker keeps the case in which the format wrote it.
                out.append(pm ? rest.substr(3, 2) : rest.substr(0, 2));
                i += 5;
                continue;
            }
            if (StartsTextAscii("a/p", rest)) {
                out += (h >= 12) ? rest[2] : rest[0];
                i += 3;
                continue;
            }
        }
        size_t run = 1;
        while (i + run < fmt.size() && LowCaseAscii(fmt[i + run]) == lc) ++run;
        switch (lc) {
        case 'y':
            if (run <= 2) AppendNumber(out, y % 100, 2);
            else AppendNumber(out, y, 4);
            lastToken = 'y';
            break;
        case 'm':
            // An m right after an hour token means minutes, so "hh:mm" works; separators do not
            // reset lastToken. Three or more m's still give the month name, and after the minutes
            // a further m is a month again.
            if (lastToken == 'h' && run <= 2) {
                AppendNumber(out, n, run == 2 ? 2 : 1);
                lastToken = 'n';
            } else {
                if (run == 1) AppendNumber(out, mo, 1);
                else if (run == 2) AppendNumber(out, mo, 2);
                else if (run == 3) out += kShortMonth[mo - 1];
                else out += kLongMonth[mo - 1];
                lastToken = 'm';
            }
            break;
        case 'd':
            if (run == 1) AppendNumber(out, d, 1);
            else if (run == 2) AppendNumber(out, d, 2);
            else if (run == 3) out += kShortDay[dow];
            else out += kLongDay[dow];
            lastToken = 'd';
            break;
        case 'h': {
            int hh = h;
            if (twelveHour) {
                // Hours 0 and 12 both show as 12, and 13 shows as 1.
                hh = h % 12;
                if (hh == 0) hh = 12;
            }
            AppendNumber(out, hh, run >= 2 ? 2 : 1);
            lastToken = 'h';
            break;
        }
        case 'n':
            AppendNumber(out, n, run >= 2 ? 2 : 1);
            lastToken = 'n';
            break;
        case 's':
            AppendNumber(out, s, run >= 2 ? 2 : 1);
            lastToken = 's';
            break;
        case 'z':
            AppendNumber(out, ms, run >= 3 ? 3 : 1);
            lastToken = 'z';
            break;
        default:
            out.append(fmt.substr(i, run));
            break;
        }
        i += run;
    }
    return out;
}

std::string FormatStoredDateTime(TDateTime dt)
{
    // The month comes first, with no hour token before it, so mm is the month; nn is used for the
    // minutes. There is no am/pm marker, so hours run 0 to 23. Milliseconds are left out.
    return FormatDateTime("mm/dd/yyyy hh:nn:ss", dt);
}

namespace {

// Reads 1..maxDigits digits at pos.
bool ReadNumber(std::string_view t, size_t& pos, int maxDigits, int& value)
{
    // Stops after maxDigits and leaves the rest to the caller, so "123/" read with a limit of 2
    // fails at the separator check. The limits of 2 and 4 in use also keep value far from
    // overflow.
    const size_t start = pos;
    value = 0;
    while (pos < t.size() && pos - start < static_cast<size_t>(maxDigits) && t[pos] >= '0' && t[pos] <= '9') {
        value = value * 10 + (t[pos] - '0');
        ++pos;
    }
    return pos > start;
}

}  // namespace

// Accepts month/day/year with '/' or '-', then optionally hours and minutes, then optionally
// seconds. "3/4/2024 5:06" is 4 March 2024 05:06:00, and a date alone means midnight. The result
// is set only when the whole text fits.
bool TryParseStoredDateTime(std::string_view text, TDateTime& result)
{
    const std::string t = Trim(text);
    size_t pos = 0;
    int mo = 0, d = 0, y = 0, h = 0, n = 0, s = 0;
    auto dateSep = [&](size_t p) { return p < t.size() && (t[p] == '/' || t[p] == '-'); };
    if (!ReadNumber(t, pos, 2, mo) || !dateSep(pos)) return false;
    ++pos;
    if (!ReadNumber(t, pos, 2, d) || !dateSep(pos)) return false;
    ++pos;
    if (!ReadNumber(t, pos, 4, y)) return false;
    TDateTime date;
    if (!TryEncodeDate(y, mo, d, date)) return false;
    if (pos < t.size()) {
        if (t[pos] != ' ') return false;
        while (pos < t.size() && t[pos] == ' ') ++pos;
        if (!ReadNumber(t, pos, 2, h) || pos >= t.size() || t[pos] != ':') return false;
        ++pos;
        if (!ReadNumber(t, pos, 2, n)) return false;
        if (pos < t.size()) {
            if (t[pos] != ':') return false;
            ++pos;
            if (!ReadNumber(t, pos, 2, s)) return false;
        }
        if (pos != t.size()) return false;
    }
    TDateTime time;
    // Range checks are left to the encoders, so 24:00 or a second of 60 is refused here.
    if (!TryEncodeTime(h, n, s, 0, time)) return false;
    result = CombineDateTime(date, time);
    return true;
}

TDateTime NowUtc()
{
    ClockState& c = Clock();
    std::function<TDateTime()> f;
    {
        std::lock_guard<std::mutex> lock(c.mutex);
        // Copies the function and calls it after the lock is released; the mutex is not recursive,
        // so a test clock that itself uses these functions would otherwise block.
        f = c.testUtcNow;
    }
    return f ? f() : SystemUtcNow();
}

int LocalMinusUtcMinutes()
{
    ClockState& c = Clock();
    {
        std::lock_guard<std::mutex> lock(c.mutex);
        if (c.testUtcNow) return c.testOffsetMinutes;
    }
    return SystemOffsetMinutes();
}

TDateTime NowLocal()
{
    ClockState& c = Clock();
    std::function<TDateTime()> f;
    int offset = 0;
    {
        std::lock_guard<std::mutex> lock(c.mutex);
        // Function and offset are taken under one lock, so a SetTestClock on another thread cannot
        // mix an old time with a new offset.
        f = c.testUtcNow;
        offset = c.testOffsetMinutes;
    }
    if (f) return TDateTime(f().Val + offset * OneMinute);
    return TDateTime(SystemUtcNow().Val + SystemOffsetMinutes() * OneMinute);
}

// Passing an empty function returns to the system clock, which is how ResetClock works.
void SetTestClock(std::function<TDateTime()> utcNow, int localMinusUtcMinutes)
{
    ClockState& c = Clock();
    std::lock_guard<std::mutex> lock(c.mutex);
    c.testUtcNow = std::move(utcNow);
    c.testOffsetMinutes = localMinusUtcMinutes;
}

void ResetClock()
{
    SetTestClock(nullptr, 0);
}

TDateTime FromUnixTime(int64_t secs)
{
    return TDateTime(static_cast<double>(kUnixEpochDay) + static_cast<double>(secs) / SecondsPerDay);
}

int64_t ToUnixTime(TDateTime dt)
{
    // Rounds rather than truncates, because a day fraction is rarely exact in a double and
    // truncation could lose a whole second.
    return std::llround((dt.Val - static_cast<double>(kUnixEpochDay)) * SecondsPerDay);
}
