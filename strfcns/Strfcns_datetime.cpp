// Strfcns: frequencies and bands, small numbers, and the date and time texts (stored month-first
// date-time texts, log-field dates, spot times, weekend lists, setting the clock from a time service).
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <limits>

#include "strfcns/Strfcns.h"
#include "strfcns/Strfcns_internal.h"
#include "platform/core/Paths.h"
#include "platform/core/TextUtil.h"
#include "platform/sys/SystemClock.h"

namespace strfcns {

using detail::View;

namespace {

// Only the upper limit is stored; the lower one is the entry before. The lookups take the first
// entry whose limit lies above the frequency, so the table has to stay in ascending order.
struct TBandLimit {
    int64_t below;  // frequencies below this limit ...
    int band;       // ... and not below the previous one belong to this band
};

// These limits leave no gaps: a frequency between two amateur bands counts for the lower one. 5000
// kHz is not below 3500 but is below 7000, which gives 80. Everything under 3500 is 160.
constexpr std::array<TBandLimit, 10> kKhzLimits{{{3500, 160},
                                                 {7000, 80},
                                                 {10100, 40},
                                                 {14000, 30},
                                                 {18068, 20},
                                                 {21000, 17},
                                                 {24890, 15},
                                                 {28000, 12},
                                                 {50000, 10},
                                                 {144000, 6}}};

// Both edges belong to the band, unlike the limit in TBandLimit, which already belongs to the next
// one.
struct TBandEdges {
    int64_t lowHz;
    int64_t highHz;
    int band;
};

constexpr std::array<TBandEdges, 11> kBandEdges{{{1800000, 2000000, 160},
                                                 {3500000, 4000000, 80},
                                                 {7000000, 7300000, 40},
                                                 {10100000, 10150000, 30},
                                                 {14000000, 14350000, 20},
                                                 {18068000, 18168000, 17},
                                                 {21000000, 21450000, 15},
                                                 {24890000, 24990000, 12},
                                                 {28000000, 29700000, 10},
                                                 {50000000, 54000000, 6},
                                                 {144000000, 148000000, 2}}};

// The position is the month number less one. WeekendDaysOfMonth uses the table both to recognise a
// name and to write the dates.
const char* const kMonthNames[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                     "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// A whole decimal number, optionally signed, with blanks allowed around it.
std::optional<int64_t> ParseWholeNumber(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    bool negative = false;
    // One sign at most is taken, and digits must follow it directly: "+-5", "- 5" and a lone "-"
    // are all refused.
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    if (s.empty()) return std::nullopt;
    int64_t value = 0;
    for (char c : s) {
        if (!IsDigitChar(c)) return std::nullopt;
        // Tested before the multiplication, because a signed overflow would be undefined. The
        // limit is the largest positive value, for negative numbers as well.
        if (value > (std::numeric_limits<int64_t>::max() - (c - '0')) / 10) return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return negative ? -value : value;
}

// One to max decimal digits and nothing else.
std::optional<int> SmallNumber(std::string_view s, size_t maxDigits) {
    // The callers allow four digits at most, so value can not overflow an int. Signs and blanks
    // are refused.
    if (s.empty() || s.size() > maxDigits) return std::nullopt;
    int value = 0;
    for (char c : s) {
        if (!IsDigitChar(c)) return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

// Writes the month first, the order ParseDateTime reads.
std::string StoredDate(TDateTime dt) {
    int y, m, d;
    DecodeDate(dt, y, m, d);
    char buf[32];
    snprintf(buf, sizeof buf, "%02d/%02d/%04d", m, d, y);
    return buf;
}

}  // namespace

// Each contest band has a bit of its own, so several bands can be combined in one number. The
// bands 30, 17 and 12 have no bit and give 0, like an unknown band.
int BandBit(int bandMetres) {
    switch (bandMetres) {
        case 2: return 1;
        case 6: return 2;
        case 10: return 4;
        case 15: return 8;
        case 20: return 16;
        case 40: return 32;
        case 80: return 64;
        case 160: return 128;
        default: return 0;
    }
}

int FrequencyKhzToBand(int64_t khz) {
    for (const TBandLimit& limit : kKhzLimits)
        if (khz < limit.below) return limit.band;
    // From 144000 kHz up the answer is 6, where FrequencyHzToBand answers 2, so the two are not
    // interchangeable at the top.
    return 6;
}

int FrequencyHzToBand(int64_t hz) {
    // Uses the kilohertz table scaled to hertz: 14025000 is not below 14000000 but is below
    // 18068000, which gives 20.
    for (const TBandLimit& limit : kKhzLimits)
        if (hz < limit.below * 1000) return limit.band;
    return 2;
}

int BandOfFrequency(int64_t hz) {
    // Unlike the two functions above, this one leaves the gaps between bands out: 14350000 is
    // still 20, 14350001 gives 0.
    for (const TBandEdges& edges : kBandEdges)
        if (hz >= edges.lowHz && hz <= edges.highHz) return edges.band;
    return 0;
}

namespace {

struct THzRange {
    int64_t low, high;
};
constexpr THzRange kCwSegments[] = {
    {1800000, 2000000},   {3500000, 3600000},   {7000000, 7125000},   {10100000, 10150000},
    {14000000, 14150000}, {18068000, 18110000}, {21000000, 21200000}, {24890000, 24930000},
    {28000000, 28300000}, {50000000, 50100000}, {144000000, 144100000}};
// Phone segments: the lower edge belongs to the CW segment below.
constexpr THzRange kUsbSegments[] = {{14150000, 14350000}, {18110000, 18168000}, {21200000, 21450000},
                                     {24930000, 24990000}, {28300000, 29700000}, {50100000, 54000000},
                                     {144100000, 148000000}};
constexpr THzRange kLsbSegments[] = {{3600000, 4000000}, {7125000, 7300000}};

}  // namespace

const char* ModeClassOfFrequency(int64_t hz) {
    // The CW segments include both edges and are searched first; the phone segments leave out
    // their lower edge. 14150000 is therefore "CW" and 14150001 "USB".
    for (const auto& r : kCwSegments)
        if (hz >= r.low && hz <= r.high) return "CW";
    for (const auto& r : kUsbSegments)
        if (hz > r.low && hz <= r.high) return "USB";
    // 148000000 itself is already covered by the last USB segment.
    if (hz > 148000000) return "USB";
    for (const auto& r : kLsbSegments)
        if (hz > r.low && hz <= r.high) return "LSB";
    return "";
}

// The caller's variables are written only on a match, which lets BandLowEdgeHz preset its own to
// zero.
bool BandEdgesHz(int bandMetres, int64_t& lowHz, int64_t& highHz) {
    for (const TBandEdges& edges : kBandEdges)
        if (edges.band == bandMetres) {
            lowHz = edges.lowHz;
            highHz = edges.highHz;
            return true;
        }
    return false;
}

int BandLowEdgeHz(int bandMetres) {
    int64_t low = 0, high = 0;
    // The highest lower edge in the table is 144000000, so the narrowing to int loses nothing.
    return BandEdgesHz(bandMetres, low, high) ? static_cast<int>(low) : 0;
}

int NextContestBand(int bandMetres, bool up) {
    static constexpr int kCycle[] = {160, 80, 40, 20, 15, 10, 6, 2};
    constexpr int n = static_cast<int>(std::size(kCycle));
    // Stepping down adds n - 1 instead of subtracting 1, so the index never turns negative. Down
    // from 160 is (0 + 7) % 8 = 7, the band 2; up from 2 is (7 + 1) % 8 = 0, the band 160.
    for (int i = 0; i < n; ++i)
        if (kCycle[i] == bandMetres) return kCycle[(i + (up ? 1 : n - 1)) % n];
    return 0;
}

void FormatFrequencyHz(int64_t hz, char* dest, int n) {
    // An 11-character work area: from 1000 MHz up the last hertz digits fall off.
    char work[40];
    // The sign is removed in unsigned arithmetic because negating the smallest int64_t would
    // overflow.
    unsigned long long magnitude = hz < 0 ? 0ULL - static_cast<unsigned long long>(hz) : static_cast<unsigned long long>(hz);
    snprintf(work, sizeof work, "%s%llu.%03llu.%03llu", hz < 0 ? "-" : "", magnitude / 1000000,
             magnitude / 1000 % 1000, magnitude % 1000);
    // 1296000000 is first written as "1296.000.000", 12 characters, and is cut to "1296.000.00".
    // In a shorter text this zero falls on or behind the terminator and changes nothing.
    work[11] = 0;
    SafeStrCopy(dest, work, n);
}

std::optional<int64_t> ParseDottedFrequency(const char* text) {
    std::string digits;
    for (char c : View(text))
        if (c != '.') digits += c;
    // Only a text that is empty from the start counts as 0. One made of dots alone leaves no
    // digits and is refused by ParseWholeNumber.
    if (View(text).empty()) return 0;
    return ParseWholeNumber(digits);
}

std::optional<int64_t> ParseTypedFrequency(const char* text) {
    const std::string typed = Trim(View(text));
    // Two dots or more can not be a decimal number, so the text is read as grouped hertz, without
    // the size rule below.
    if (std::count(typed.begin(), typed.end(), '.') >= 2) return ParseDottedFrequency(typed.c_str());
    // Whole part and decimals, in exact integer arithmetic.
    const size_t point = typed.find('.');
    const std::string whole = typed.substr(0, point);
    const std::string decimals = point == std::string::npos ? std::string() : typed.substr(point + 1);
    auto digitsOnly = [](const std::string& s) {
        return std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    // Checking for digits only and at most ten of them means std::stoll below can neither throw
    // nor overflow. One side of the point may be empty: "7." and ".5" are both accepted.
    if ((whole.empty() && decimals.empty()) || !digitsOnly(whole) || !digitsOnly(decimals) || whole.size() > 10)
        return std::nullopt;
    const int64_t units = whole.empty() ? 0 : std::stoll(whole);
    // The whole part alone picks the unit: 14 is read as megahertz, 14025 as kilohertz and
    // 14025000 as hertz.
    const int64_t scale = units < 1000 ? 1000000 : units < 1000000 ? 1000 : 1;
    int64_t hz = units * scale;
    int64_t place = scale;
    for (char c : decimals) {
        // For "14.0255" the scale is 1000000, so the decimals are worth 0, 20000, 5000 and 500,
        // and the result is 14025500. Once place has reached 0 the remaining digits add nothing.
        place /= 10;
        hz += (c - '0') * place;  // decimals finer than one hertz fall away
    }
    return hz;
}

std::optional<int> DottedFrequencyToBand(const char* text) {
    // An empty text parses as 0 and so lands in the lowest band, 160; only an unreadable text
    // gives nullopt.
    std::optional<int64_t> hz = ParseDottedFrequency(text);
    if (!hz) return std::nullopt;
    return FrequencyHzToBand(*hz);
}

int LeadingNumber(const char* text) {
    int value = 0;
    // The terminator is not a digit, so the loop can not run past the end of a short text. A text
    // without a leading digit gives 0.
    for (int i = 0; text && i < 4 && IsDigitChar(text[i]); ++i) value = value * 10 + (text[i] - '0');
    return value;
}

// Only the first five characters count. Their leading numbers are compared first, so "9" comes
// before "10".
int CompareSerialTexts(const char* a, const char* b) {
    std::string_view ca = View(a).substr(0, 5);
    std::string_view cb = View(b).substr(0, 5);
    auto leadingValue = [](std::string_view s) {
        long value = 0;
        for (size_t i = 0; i < s.size() && IsDigitChar(s[i]); ++i) value = value * 10 + (s[i] - '0');
        return value;
    };
    long va = leadingValue(ca);
    long vb = leadingValue(cb);
    if (va < vb) return -1;
    if (va > vb) return 1;
    // Equal numbers are told apart by the texts read backwards, so the last character weighs most:
    // "12A" and "12B" are compared as "A21" and "B21".
    return CompareTextAscii(detail::Reversed(ca), detail::Reversed(cb));
}

int DelayUnitForSpeed(int wpm) {
    static constexpr int kUnits[] = {49, 47, 45, 43, 41, 40, 38, 37, 36, 34, 33, 32, 31, 30, 30, 29, 28, 27, 27};
    if (wpm <= 20) return 52;
    if (wpm >= 40) return 26;
    // The table covers 21 to 39 in 19 entries, and the two tests above keep the index between 0
    // and 18. A speed of 25 takes entry 4, which is 41.
    return kUnits[wpm - 21];
}

bool RoundedMinutesText(char* dest, const char* duration, int n) {
    // Eight characters are just enough for "hh:mm:ss"; whatever follows is ignored.
    std::string_view head = View(duration).substr(0, 8);
    std::vector<std::string_view> fields = detail::SplitPieces(head, ":");
    std::optional<int64_t> h, m, s;
    if (fields.size() == 3) {
        h = ParseWholeNumber(fields[0]);
        m = ParseWholeNumber(fields[1]);
        s = ParseWholeNumber(fields[2]);
    }
    if (!h || !m || !s) {
        SafeStrCopy(dest, "", n);
        return false;
    }
    // "1:02:45" gives 60 + 2 + 1 = 63. Exactly 30 seconds still round down.
    int64_t minutes = *h * 60 + *m + (*s > 30 ? 1 : 0);
    SafeStrCopy(dest, std::to_string(minutes).c_str(), n);
    return true;
}

// Brings the dashed form to slashes, then splits date and time by hand, and leaves the calendar
// rules to the encoding functions at the end. A failure at any step gives nullopt, so no partly
// read value gets out.
std::optional<TDateTime> ParseDateTime(const char* text) {
    std::string work(View(text));
    if (work.find('-') != std::string::npos) {
        std::vector<std::string> parts;
        size_t start = 0;
        // Splits at the first two dashes only, so the last part holds the year together with the
        // time.
        for (int i = 0; i < 2; ++i) {
            size_t dash = work.find('-', start);
            if (dash == std::string::npos) break;
            parts.push_back(work.substr(start, dash - start));
            start = dash + 1;
        }
        parts.push_back(work.substr(start));
        if (parts.size() != 3) return std::nullopt;
        // 19 is the length of "mm/dd/yyyy hh:nn:ss". Only the dashed form is cut; extra text after
        // the slashed form makes the parse fail.
        work = (parts[0] + "/" + parts[1] + "/" + parts[2]).substr(0, 19);
    }

    std::string_view s = work;
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    size_t blank = s.find(' ');
    std::string_view datePart = s.substr(0, blank);
    std::string_view timePart;
    if (blank != std::string_view::npos) {
        timePart = s.substr(blank);
        while (!timePart.empty() && timePart.front() == ' ') timePart.remove_prefix(1);
    }

    std::vector<std::string_view> date;
    {
        size_t start = 0;
        while (true) {
            size_t slash = datePart.find('/', start);
            // When no slash is left, the count is npos and takes the rest. Empty parts are kept,
            // so "1//2026" has three parts and fails on the empty day instead of shifting the year
            // into its place.
            date.push_back(datePart.substr(start, slash == std::string_view::npos ? slash : slash - start));
            if (slash == std::string_view::npos) break;
            start = slash + 1;
        }
    }
    if (date.size() != 3) return std::nullopt;
    std::optional<int> month = SmallNumber(date[0], 2);
    std::optional<int> day = SmallNumber(date[1], 2);
    std::optional<int> year = SmallNumber(date[2], 4);
    if (!month || !day || !year || (date[2].size() != 4 && date[2].size() != 2)) return std::nullopt;
    // The length of the text decides, not the value: "26" becomes 2026, while "0026" stays the
    // year 26.
    if (date[2].size() == 2) *year += 2000;

    int hour = 0, minute = 0, second = 0;
    if (!timePart.empty()) {
        std::vector<std::string_view> time;
        size_t start = 0;
        while (true) {
            size_t colon = timePart.find(':', start);
            time.push_back(timePart.substr(start, colon == std::string_view::npos ? colon : colon - start));
            if (colon == std::string_view::npos) break;
            start = colon + 1;
        }
        // Seconds may be missing, minutes may not: "14:05" is read as 14:05:00, a bare "14" is
        // refused.
        if (time.size() < 2 || time.size() > 3) return std::nullopt;
        std::optional<int> h = SmallNumber(time[0], 2);
        std::optional<int> m = SmallNumber(time[1], 2);
        std::optional<int> sec = time.size() == 3 ? SmallNumber(time[2], 2) : std::optional<int>(0);
        if (!h || !m || !sec) return std::nullopt;
        hour = *h;
        minute = *m;
        second = *sec;
    }

    TDateTime datePartValue, timeValue;
    // SmallNumber only limits the number of digits, so a month of 13 or an hour of 25 gets as far
    // as here and is turned down by the encoding.
    if (!TryEncodeDate(*year, *month, *day, datePartValue)) return std::nullopt;
    if (!TryEncodeTime(hour, minute, second, 0, timeValue)) return std::nullopt;
    return TDateTime(datePartValue.Val + timeValue.Val);
}

TDateTime UtcNow() {
    int y, mo, d, h, mi, s, ms;
    DecodeDateTime(NowUtc(), y, mo, d, h, mi, s, ms);
    // Putting the value together again without ms is what cuts it to whole seconds.
    return TDateTime(EncodeDate(y, mo, d).Val + EncodeTime(h, mi, s, 0).Val);
}

TDateTime FileModifiedTime(const char* path) {
    std::string found = FindFileCaseInsensitive(View(path));
    if (found.empty()) return TDateTime();
    FILE* f = fopen(found.c_str(), "rb");
    if (!f) return TDateTime();
    struct stat st {};
    // Asking the open handle rather than the path makes sure that the time belongs to the file
    // just opened. The file is closed before rc is tested, so the error path leaves no handle
    // open.
    int rc = fstat(fileno(f), &st);
    fclose(f);
    if (rc != 0) return TDateTime();
    time_t mtime = st.st_mtime;
    struct tm local {};
    if (!localtime_r(&mtime, &local)) return TDateTime();
    TDateTime date, time;
    // struct tm counts years from 1900 and months from 0.
    if (!TryEncodeDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, date)) return TDateTime();
    // File times are kept to two seconds.
    if (!TryEncodeTime(local.tm_hour, local.tm_min, local.tm_sec / 2 * 2, 0, time)) return TDateTime();
    return TDateTime(date.Val + time.Val);
}

std::optional<TDateTime> DateTimeOfLogFields(const char* date, const char* time) {
    std::vector<std::string_view> parts = detail::SplitPieces(View(date), "-");
    // Too few date parts give the zero date, not nullopt, so a caller has to tell three outcomes
    // apart.
    if (parts.size() < 3) return TDateTime();
    std::string_view t = View(time);
    // "2026-01-03" and "1405" become "01/03/2026 14:05:00". The min keeps substr from throwing on
    // a time shorter than two characters; such a time leaves the minutes empty and ParseDateTime
    // refuses it.
    std::string text = std::string(parts[1]) + "/" + std::string(parts[2]) + "/" + std::string(parts[0]) + " " +
                       std::string(t.substr(0, 2)) + ":" + std::string(t.substr(std::min<size_t>(2, t.size()), 2)) +
                       ":00";
    return ParseDateTime(text.c_str());
}

std::optional<TDateTime> ParseCompactDateTime(const char* text) {
    std::string_view s = View(text);
    // 15 characters reach to the end of the minutes, which keeps the cuts at 13 and 15 in range.
    // "01/03/2026 140530" becomes "01/03/2026 14:05:30"; without seconds the last field is empty
    // and the parse fails.
    if (s.size() < 15) return std::nullopt;
    std::string withColons = std::string(s.substr(0, 13)) + ":" + std::string(s.substr(13, 2)) + ":" +
                             std::string(s.substr(15));
    return ParseDateTime(withColons.c_str());
}

std::optional<TDateTime> ParseDateHhmm(const char* text) {
    std::vector<std::string_view> parts = detail::SplitPieces(View(text), "- ");
    // Exactly four time characters are required, so "905" is refused rather than read as 90:5.
    // "2026-01-03 1405" becomes "01/03/2026 14:05".
    if (parts.size() != 4 || parts[3].size() != 4) return std::nullopt;
    std::string stored = std::string(parts[1]) + "/" + std::string(parts[2]) + "/" + std::string(parts[0]) + " " +
                         std::string(parts[3].substr(0, 2)) + ":" + std::string(parts[3].substr(2, 2));
    return ParseDateTime(stored.c_str());
}

// Checks the shape only. "99/99/9999 99:99:99" passes, and the separators may stand in any order,
// so a text that passes can still fail in ParseDateTime.
bool IsDateTimeText(const char* text) {
    std::string_view s = View(text);
    if (s.size() != 19) return false;
    std::vector<std::string_view> parts = detail::SplitPieces(s, "/: ");
    // The widths add up to 14, which leaves exactly five of the 19 characters for separators, one
    // between each two fields.
    static constexpr size_t kWidths[6] = {2, 2, 4, 2, 2, 2};
    if (parts.size() != 6) return false;
    for (size_t i = 0; i < 6; ++i) {
        if (parts[i].size() != kWidths[i]) return false;
        for (char c : parts[i])
            if (!IsDigitChar(c)) return false;
    }
    return true;
}

void WeekendDaysOfMonth(const char* monthName, TStringList& list) {
    list.Clear();
    int month = 0;
    for (int i = 0; i < 12; ++i)
        if (SameText(View(monthName), kMonthNames[i])) month = i + 1;
    // An unknown month name leaves the list empty, since it has been cleared already.
    if (month == 0) return;
    int year, unusedMonth, unusedDay;
    DecodeDate(NowLocal(), year, unusedMonth, unusedDay);
    for (int day = 1; day <= DaysInMonth(year, month); ++day) {
        TDateTime date = EncodeDate(year, month, day);
        int weekday = DayOfWeek(date);
        // DayOfWeek counts from Sunday as 1 to Saturday as 7, as the labels below show.
        if (weekday != 1 && weekday != 7) continue;
        char entry[32];
        snprintf(entry, sizeof entry, "%s %02d-%s-%04d", weekday == 1 ? "Sun" : "Sat", day, kMonthNames[month - 1], year);
        list.Add(entry);
    }
}

TDateTime SpotTimeOfLine(const char* text) {
    std::string_view s = View(text);
    if (s.find(";SPOT:") == std::string_view::npos) return TDateTime();
    // The tag was found, so the view can not be empty here; removing a character from an empty one
    // would be undefined. The last character goes whatever it is, and the time is the text between
    // the last comma and it.
    s.remove_suffix(1);
    size_t comma = s.rfind(',');
    std::string_view hhmm = comma == std::string_view::npos ? s : s.substr(comma + 1);
    std::string digits(hhmm);
    // This also refuses an empty field, and a line without any comma, since that still holds the
    // letters of the tag.
    if (!IsAllDigits(digits.c_str())) return TDateTime();
    TDateTime now = NowLocal();
    std::string stored = StoredDate(now) + " " + digits.substr(0, 2) + ":" + digits.substr(std::min<size_t>(2, digits.size()));
    std::optional<TDateTime> when = ParseDateTime(stored.c_str());
    if (!when) return TDateTime();
    // The line carries no date, so today is assumed first. At 00:10 a spot of 2355 would lie
    // ahead, and one day is taken off to make it yesterday's.
    if (when->Val >= now.Val) when->Val -= 1.0;
    return *when;
}

int SetClockFromNistText(const char* text) {
    std::string_view s = View(text);
    if (s.find("NIST") == std::string_view::npos) return kNotTimeServiceText;
    std::vector<std::string_view> parts = detail::SplitPieces(s, "-: ");
    // Field 6 is the last one read, so seven are needed: a leading number, then year, month, day,
    // hour, minute and second.
    if (parts.size() < 7) return kNotTimeServiceText;
    auto field = [&](size_t i) {
        std::string_view f = parts[i];
        // One leading zero is removed, but never the only character: "05" becomes "5" and "00"
        // becomes "0".
        if (f.size() > 1 && f.front() == '0') f.remove_prefix(1);
        return std::string(f);
    };
    // The service sends the year first and with two digits: "26-01-03 14:05:09" becomes "1/3/2026
    // 14:5:9", the month-first order ParseDateTime expects.
    std::string stored = field(2) + "/" + field(3) + "/20" + std::string(parts[1]) + " " + field(4) + ":" + field(5) +
                         ":" + field(6);
    std::optional<TDateTime> utc = ParseDateTime(stored.c_str());
    if (!utc || parts[1].size() != 2) return kNotTimeServiceText;
    // The service gives UTC and the platform sets the clock in UTC: no zone arithmetic here.
    return SetSystemClockUtc(*utc) ? kClockSet : kClockNotSet;
}

}  // namespace strfcns
