// Small text tools of the contest framework (see FwText.h).
#include "contestframework/FwText.h"

#include <sys/stat.h>

#include <cctype>
#include <cstring>
#include <ctime>
#include <limits>

#include "contestframework/FwMessages.h"
#include "platform/core/Files.h"
#include "platform/core/TextUtil.h"

namespace cfw {

// Cuts, pads, filters and splits short texts, and looks up values and times in files. Most
// functions read a view and return a new string, limited by Bounded to the length the caller
// names. The word functions share SplitTokens, which yields no empty tokens, so positions count
// only filled fields. Nothing is kept between calls, and failures come back as plain values such
// as 0, an empty text or the key itself.
void SafeStrCopy(char* dest, std::string_view src, int n) {
    if (dest == nullptr || n < 0) return;
    const size_t count = std::min(src.size(), static_cast<size_t>(n));
    std::memcpy(dest, src.data(), count);
    // At least one zero is written, because count is never above n: "abc" with n = 5 copies 3
    // characters and clears positions 3 to 5.
    std::memset(dest + count, 0, static_cast<size_t>(n) - count + 1);
}

std::string Bounded(std::string_view text, int n) {
    // A negative n cast to size_t would become huge and keep the whole text.
    if (n <= 0) return {};
    return std::string(text.substr(0, static_cast<size_t>(n)));
}

std::vector<std::string> SplitTokens(std::string_view text, std::string_view seps) { return SplitWordsOn(text, seps); }

std::string TokenAt(std::string_view text, std::string_view seps, int index) {
    if (index < 0) return {};
    return std::string(WordAt(text, seps, static_cast<size_t>(index)));
}

// The leading "::" picks the platform's function; without it this one would call itself.
bool FileIsReadable(const std::string& path) { return ::FileIsReadable(path); }

void SplitValuesToList(std::string_view text, TStringList& list) {
    list.Clear();
    auto tokens = SplitTokens(text, "=,");
    // The text has to start with a key: "KEY=a,b" gives a and b, but "=a,b" gives only b, since
    // the empty key is no token and a is dropped in its place.
    for (size_t i = 1; i < tokens.size(); ++i) list.Add(tokens[i]);
}

std::string PadRight(std::string_view text, int n) {
    std::string s = Bounded(text, n);
    // "AB" with n = 4 grows to 5 characters, so a blank follows even a text that fills the field.
    // A negative n gives an empty text.
    if (n >= 0) s.resize(static_cast<size_t>(n) + 1, ' ');
    return s;
}

std::string PadLeftTo(std::string_view text, int n) {
    std::string s = Bounded(text, n);
    // "AB" with n = 4 gets 3 blanks in front; a text cut to n still gets one.
    if (n >= 0 && s.size() < static_cast<size_t>(n) + 1) s.insert(0, static_cast<size_t>(n) + 1 - s.size(), ' ');
    return s;
}

std::string KeepLettersAndDots(std::string_view src) {
    std::string out;
    for (char c : src)
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '.') out += c;
    return out;
}

std::string TabsToBlanks(std::string_view src) {
    std::string out;
    for (char c : src) {
        // Line breaks vanish rather than turn into blanks, so the words on either side of one are
        // joined.
        if (c == '\r' || c == '\n') continue;
        out += (c == '\t') ? ' ' : c;
    }
    return out;
}

std::string BlankSeparators(std::string_view src) {
    std::string out;
    for (char c : src) {
        if (c == '\r' || c == '\n') continue;
        // Each separator becomes exactly one blank, so "TX(5)" turns into "TX 5 " and, line breaks
        // aside, the columns stay where they were.
        out += (c == '\t' || c == ',' || c == '(' || c == ')') ? ' ' : c;
    }
    return out;
}

std::string StripLineBreaks(std::string_view src) {
    std::string out;
    for (char c : src)
        if (c != '\r' && c != '\n') out += c;
    return out;
}

std::string StripAngleTags(std::string_view src) {
    // Without a "<" the text comes back unchanged, a lone ">" included.
    if (src.find('<') == std::string_view::npos) return std::string(src);
    enum { Outside, JustOpened, Inside } state = Outside;
    std::string out;
    for (char c : src) {
        switch (state) {
        case Outside:
            if (c == '<') state = JustOpened;
            else if (c != '>') out += c;
            break;
        case JustOpened:
        case Inside:
            // Groups do not nest: the first ">" closes whatever is open, so "<a<b>c>d" leaves
            // "cd".
            state = (c == '>') ? Outside : Inside;
            break;
        }
    }
    return out;
}

std::string ExtractDirectoryPart(std::string_view path, int n) {
    const size_t pos = path.find_last_of("\\/");
    // For a file directly under the root, such as "/a", the result is empty.
    return Bounded(pos == std::string_view::npos ? path : path.substr(0, pos), n);
}

std::string TwoWordPlaceName(std::string_view text, int n) {
    auto words = SplitTokens(text, " ");
    if (words.empty()) return {};
    // The search covers the whole text, minds case and also finds parts of words, so "Newark Bay"
    // keeps both words.
    const bool twoWords = text.find("New") != std::string_view::npos || text.find("North") != std::string_view::npos ||
                          text.find("South") != std::string_view::npos || text.find("West") != std::string_view::npos;
    std::string name = words[0];
    if (twoWords && words.size() > 1) name += " " + words[1];
    return Bounded(name, n);
}

bool IsNameWord(std::string& word) {
    // The caller's word is changed before the tests, so it is upper-cased even when the answer is
    // false.
    word = UpperCase(word);
    if (word.size() < 2) return false;
    bool vowel = false;
    for (char c : word) {
        if (c < 'A' || c > 'Z') return false;
        // strchr would also find the terminating zero, but the letter test above has already
        // turned that character away.
        if (std::strchr("AEIOUY", c) != nullptr) vowel = true;
    }
    return vowel;
}

void CollectNameWords(std::string_view text, TStringList& list) {
    list.Clear();
    for (auto& word : SplitTokens(text, " ")) {
        std::string w = Trim(word);
        // "Bob 73 NY" gives BOB and NY: digits rule out 73, and Y counts as a vowel.
        if (IsNameWord(w)) list.Add(w);
    }
}

// Appends to target without emptying it, so the words of several texts can be gathered in one
// list.
void FilterListedWords(std::string_view text, const TStringList& known, TStringList& target) {
    for (auto& word : SplitTokens(text, " ")) {
        int index = 0;
        // Find relies on the sort order, so it serves only a sorted list that ignores case; every
        // other list goes through IndexOf.
        const bool found = known.Sorted() && !known.CaseSensitive() ? known.Find(word, index) : known.IndexOf(word) >= 0;
        if (found) target.Add(word);
    }
}

int HexDigitValue(char c) {
    if (c >= '1' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    // "0" and characters that are no hex digit both end here, so a caller cannot tell them apart.
    return 0;
}

int HexByteValue(std::string_view text) {
    const int high = text.size() > 0 ? HexDigitValue(text[0]) : 0;
    const int low = text.size() > 1 ? HexDigitValue(text[1]) : 0;
    // "1F" gives 16 * 1 + 15 = 31. A single character is taken as the high digit, so "A" gives
    // 160.
    return 16 * high + low;
}

TDateTime FileDateTime(const std::string& path) {
    struct stat st {};
    if (!::FileIsReadable(path) || ::stat(path.c_str(), &st) != 0) return TDateTime(0);
    std::tm local{};
    const time_t t = st.st_mtime;
    if (localtime_r(&t, &local) == nullptr) return TDateTime(0);
    TDateTime date, time;
    // struct tm counts years from 1900 and months from 0, hence the two offsets.
    if (!TryEncodeDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, date)) return TDateTime(0);
    // The stored form keeps seconds in steps of two.
    if (!TryEncodeTime(local.tm_hour, local.tm_min, (local.tm_sec / 2) * 2, 0, time)) return TDateTime(0);
    // The date value and the time value add up to one moment.
    return TDateTime(date.Val + time.Val);
}

std::string LookupValueInFile(const std::string& path, std::string_view key, int n) {
    TStringList lines;
    if (!lines.LoadFromFile(path)) return Bounded(key, n);
    const std::string value = Trim(lines.Values(key));
    // Both choices are views, and Bounded copies the chosen one before value goes out of scope.
    return Bounded(value.empty() ? key : std::string_view(value), n);
}

std::string MakeJsAssignmentLine(std::string_view name, std::string_view value, int n) {
    std::string line(name);
    line += " = \"";
    line += value;
    line += "\";";
    // The limit covers the whole line, so n must be at least the lengths of name and value plus 6,
    // or the closing quote and semicolon are cut off.
    return Bounded(line, n);
}

namespace {
// A short item gives empty fields instead of a read past the end.
std::string FieldOf(const std::vector<std::string>& fields, size_t i) { return i < fields.size() ? fields[i] : std::string(); }
}  // namespace

// Number 3 with "Travis,TRAV" gives countySelection.options[3] = new Option("Travis", "trav");. An
// empty field in the item would move the later ones forward, as SplitTokens skips it.
std::string MakeCountyOptionLine(int number, std::string_view item, int n) {
    auto fields = SplitTokens(item, ",");
    std::string line = "  countySelection.options[" + std::to_string(number) + "] = new Option(\"" + FieldOf(fields, 0) +
                       "\", \"" + LowerCase(FieldOf(fields, 1)) + "\");";
    return Bounded(line, n);
}

std::string MakeMarkerLine(std::string_view item, int n) {
    auto fields = SplitTokens(item, ",");
    // Fields 2 and 3 come first and without quotes, so the script reads them as numbers:
    // "Travis,TRAV,30.2,-97.7" gives addMarker(30.2, -97.7, "Travis", "trav");.
    std::string line = "  addMarker(" + FieldOf(fields, 2) + ", " + FieldOf(fields, 3) + ", \"" + FieldOf(fields, 0) +
                       "\", \"" + LowerCase(FieldOf(fields, 1)) + "\");";
    return Bounded(line, n);
}

bool AskYesNoWarning(std::string_view message) { return AskFwYesNo(Bounded(message, 199), "Warning"); }

int LeadingDigitsValue(std::string_view s) {
    int value = 0;
    for (char c : s) {
        // A sign or leading blank also stops the scan, so "-5" gives 0.
        if (c < '0' || c > '9') break;
        const int digit = c - '0';
        // A number beyond int stays at the largest one: no band, frequency or time matches it.
        if (value > (std::numeric_limits<int>::max() - digit) / 10) return std::numeric_limits<int>::max();
        value = value * 10 + digit;
    }
    return value;
}

}  // namespace cfw
