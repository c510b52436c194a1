// Strfcns: the bounded copy, the tokenizers, the character filters and the character-class tests.
#include "strfcns/Strfcns.h"

#include <cstring>

#include "strfcns/Strfcns_internal.h"

namespace strfcns {

using detail::View;

namespace detail {
void CopyOut(char* dest, const std::string& s, int n) { SafeStrCopy(dest, s.c_str(), n); }
}  // namespace detail

// Reading stops after n characters, so src needs no terminator within that range, and a null src
// counts as an empty text. All n + 1 bytes of dest get written: with n 5 and "abc", dest[3] to
// dest[5] become zero.
char* SafeStrCopy(char* dest, const char* src, int n) {
    if (n < 0) n = 0;
    size_t len = src ? strnlen(src, static_cast<size_t>(n)) : 0;
    // memmove: callers copy a buffer onto itself or onto a part of itself.
    if (len > 0) memmove(dest, src, len);
    // The clearing comes after the move. Done first, it would wipe source characters that have not
    // been copied yet when src lies inside dest.
    memset(dest + len, 0, static_cast<size_t>(n) - len + 1);
    return dest;
}

namespace {

// A start index at or past the end adds nothing, so a text with a single piece leaves the list
// empty.
void AddPieces(const std::vector<std::string_view>& pieces, size_t from, TStringList& list) {
    for (size_t i = from; i < pieces.size(); ++i) list.Add(std::string(pieces[i]));
}

// Copies every character of src that keep() accepts; never longer than src, so dest may be src.
template <typename Keep>
void FilterInto(const char* src, char* dest, Keep keep) {
    // out never runs ahead of i, so filtering a buffer onto itself only overwrites characters
    // already read. A null src leaves dest empty.
    size_t out = 0;
    for (size_t i = 0; src && src[i]; ++i)
        if (keep(src[i])) dest[out++] = src[i];
    dest[out] = 0;
}

template <typename Map>
void MapInto(const char* src, char* dest, Map map) {
    // One character goes out for each one read, which keeps the length and lets dest be src. i
    // outlives the loop to place the terminator.
    size_t i = 0;
    for (; src && src[i]; ++i) dest[i] = map(src[i]);
    dest[i] = 0;
}

bool IsUpperLetter(char c) { return c >= 'A' && c <= 'Z'; }

}  // namespace

void SplitColonCommaFields(const char* text, TStringList& list) {
    list.Clear();
    // From "a:b,c" the pieces are a, b and c; starting at index 1 leaves b and c.
    AddPieces(detail::SplitPieces(View(text), ":,"), 1, list);
}

void SplitSemicolonRecords(const char* text, TStringList& list) {
    list.Clear();
    for (std::string_view piece : detail::SplitPieces(View(text), ";"))
        if (piece.find(':') != std::string_view::npos) list.Add(std::string(piece));
}

void RemoveWhitespace(const char* src, char* dest) {
    FilterInto(src, dest, [](char c) { return c != ' ' && c != '\t' && c != '\r' && c != '\n'; });
}

void RemoveQueryMarks(const char* src, char* dest) {
    FilterInto(src, dest, [](char c) { return c != '?'; });
}

void RemoveLineBreaks(const char* src, char* dest) {
    FilterInto(src, dest, [](char c) { return c != '\r' && c != '\n'; });
}

void RemoveApostrophes(const char* src, char* dest, int n) {
    if (!src || !strchr(src, '\'')) {
        SafeStrCopy(dest, src, n);
        return;
    }
    size_t out = 0;
    // n limits the source characters read, apostrophes included: with n 3, "O'Hara" gives "OH".
    for (int i = 0; i < n && src[i]; ++i)
        if (src[i] != '\'') dest[out++] = src[i];
    dest[out] = 0;
}

void ReplaceCharWithBlank(const char* src, char c, char* dest) {
    MapInto(src, dest, [c](char ch) { return ch == c ? ' ' : ch; });
}

void ReplaceCharWithBlankN(const char* src, char* dest, char c, int n) {
    int i = 0;
    for (; src && i < n && src[i]; ++i) dest[i] = src[i] == c ? ' ' : src[i];
    dest[i] = 0;
}

void BlankPunctuation(const char* src, char* dest) {
    // strchr also finds the terminating zero of its set, so the extra test of c keeps a zero
    // character from counting as punctuation.
    MapInto(src, dest, [](char c) { return strchr("\t,():<=>", c) && c ? ' ' : c; });
}

// LogCallFault accepts this same set without the blank. Change the two together, or a call
// accepted for the log could lose characters in KeepPlainChars.
bool IsPlainChar(char c) { return IsLetterChar(c) || IsDigitChar(c) || c == ' ' || c == ':' || c == '-' || c == '/'; }

void KeepPlainChars(const char* src, char* dest, int n) {
    size_t out = 0;
    // Dropped characters use up n as well: with n 4, "1.2.3" gives "12".
    for (int i = 0; src && i < n && src[i]; ++i) {
        char c = src[i];
        if (IsPlainChar(c)) dest[out++] = c;
    }
    dest[out] = 0;
}

void FilterSendableText(const char* src, char* dest) {
    // Lower-case letters are dropped, not raised, so a caller that wants them kept has to
    // upper-case the text first.
    FilterInto(src, dest, [](char c) {
        return IsUpperLetter(c) || IsDigitChar(c) || c == '/' || c == '?' || c == ' ' || c == '<' || c == '>';
    });
}

// With c '>' and n 10, "AB1C test" gives "AB1C>", because the blank ends the run.
void CopyLeadingCallChars(const char* src, char* dest, char c, int n) {
    int out = 0;
    for (size_t i = 0; src && src[i] && out < n; ++i) {
        char ch = src[i];
        if (!(IsUpperLetter(ch) || IsDigitChar(ch) || ch == '/' || ch == '?')) break;
        dest[out++] = ch;
    }
    // c is added only while there is room: a run that already fills n characters goes out without
    // it. A negative n writes nothing at all, not even the terminator.
    if (out < n) dest[out++] = c;
    if (n >= 0) dest[out] = 0;
}

void RemoveTrailingLetters(const char* src, char* dest) {
    std::string_view s = View(src);
    // The scan runs backwards and stops at the first non-letter, so "12A3BC" keeps "12A3" and a
    // text of letters alone becomes empty.
    size_t keep = s.size();
    while (keep > 0 && IsLetterChar(s[keep - 1])) --keep;
    memmove(dest, s.data(), keep);
    dest[keep] = 0;
}

void RemoveLeadingLetters(const char* src, char* dest) {
    std::string_view s = View(src);
    size_t start = 0;
    while (start < s.size() && IsLetterChar(s[start])) ++start;
    std::string_view rest = s.substr(start, 30);
    memmove(dest, rest.data(), rest.size());
    dest[rest.size()] = 0;
}

void RemoveTrailingR(const char* src, char* dest, int n) {
    // The text is cut to n before the last character is tested, so an R beyond n plays no part.
    // One R is removed at most: "1RR" becomes "1R".
    SafeStrCopy(dest, src, n);
    size_t len = strlen(dest);
    if (len > 0 && dest[len - 1] == 'R') dest[len - 1] = 0;
}

void StripLeadingZeros(const char* src, char* dest, int n) {
    std::string_view s = View(src);
    if (s.empty()) {
        SafeStrCopy(dest, "0", n);
        return;
    }
    // The first character before the last one that is not a zero starts the result; when only
    // zeros precede the last character the text stays as it is ("0005" stays "0005").
    size_t start = 0;
    // The loop stops short of the last character. For "0012" it halts at index 2 and the result is
    // "12"; for "000" it reaches the last index and start stays 0.
    size_t i = 0;
    while (i + 1 < s.size() && s[i] == '0') ++i;
    if (i + 1 < s.size()) start = i;
    detail::CopyOut(dest, std::string(s.substr(start)), n);
}

// Puts a blank on either side of a caret where none is there yet: "a^b" becomes "a ^ b". The
// result can outgrow the source, so it is built in a separate buffer; writing straight into dest
// would overwrite unread text when dest is src.
void SpaceAroundCarets(const char* src, char* dest, int n) {
    if (!src || !strchr(src, '^')) {
        SafeStrCopy(dest, src, n);
        return;
    }
    if (n < 0) n = 0;
    std::string work(static_cast<size_t>(n), '\0');
    size_t limit = static_cast<size_t>(n);
    size_t pos = 0;
    std::ptrdiff_t lastCopied = -1;
    auto put = [&](char c) {
        if (pos < limit) work[pos++] = c;
    };
    for (size_t i = 0; src[i]; ++i) {
        char c = src[i];
        if (c != '^') {
            if (pos < limit) {
                lastCopied = static_cast<std::ptrdiff_t>(pos);
                put(c);
            }
            continue;
        }
        // lastCopied is the position of the latest character that came from src and was not a
        // caret, or -1 before the first one. A caret that opens the text therefore gets no blank
        // before it.
        if (lastCopied >= 0 && work[static_cast<size_t>(lastCopied)] != ' ') {
            pos = static_cast<size_t>(lastCopied) + 1;
            put(' ');
        }
        put('^');
        // src[i] is a caret here, so src[i + 1] is at worst the terminator. A caret at the very
        // end also gets a blank after it.
        if (src[i + 1] != ' ') put(' ');
    }
    work.resize(pos);
    detail::CopyOut(dest, work, n);
}

bool IsDigitChar(char c) { return c >= '0' && c <= '9'; }

bool IsLetterChar(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

bool IsAllDigits(const char* text) {
    if (!text || !*text) return false;
    for (; *text; ++text)
        if (!IsDigitChar(*text)) return false;
    return true;
}

bool IsAllLetters(const char* text) {
    for (; text && *text; ++text)
        if (!IsLetterChar(*text)) return false;
    return true;
}

bool HasDigit(const char* text) {
    for (; text && *text; ++text)
        if (IsDigitChar(*text)) return true;
    return false;
}

bool HasLetter(const char* text) {
    for (; text && *text; ++text)
        if (IsLetterChar(*text)) return true;
    return false;
}

int CountCommas(const char* text) {
    int count = 0;
    for (; text && *text; ++text)
        if (*text == ',') ++count;
    return count;
}

bool DigitPartLongerThan(const char* text, int n) {
    std::string_view s = View(text);
    size_t first = s.find_first_of("0123456789");
    // Everything from the first digit to the end counts, letters included: "AB123C" has a part of
    // 4 characters. The signed type keeps the comparison right for a negative n.
    long long partLength = first == std::string_view::npos ? 0 : static_cast<long long>(s.size() - first);
    return partLength > n;
}

int ContainedLengthDifference(const char* a, char* b) {
    if (!b || !*b) return -1;
    // b must be writable, and it stays upper-cased even when the answer is -1. a is left alone, so
    // lower-case letters in a match nothing.
    for (char* p = b; *p; ++p)
        if (*p >= 'a' && *p <= 'z') *p = static_cast<char>(*p - 'a' + 'A');
    std::string_view sa = View(a);
    std::string_view sb(b);
    if (sa.size() > sb.size())
        return sa.find(sb) != std::string_view::npos ? static_cast<int>(sa.size() - sb.size()) : -1;
    // An empty a occurs in any b, so the result is then the full length of b.
    return sb.find(sa) != std::string_view::npos ? static_cast<int>(sb.size() - sa.size()) : -1;
}

void SubstituteWordsFromList(const TStringList& list, const char* src, char* dest, int n) {
    // Collecting the result apart from the buffers lets dest be src even when a value is longer
    // than the word it replaces.
    std::string result;
    size_t limit = n < 0 ? 0 : static_cast<size_t>(n);
    bool first = true;
    for (std::string_view word : detail::SplitWords(View(src))) {
        if (!first) detail::AppendBounded(result, " ", limit);
        first = false;
        int index = list.IndexOfName(word);
        if (index >= 0)
            detail::AppendBounded(result, list.ValueFromIndex(index), limit);
        else
            detail::AppendBounded(result, word, limit);
    }
    detail::CopyOut(dest, result, n);
}

}  // namespace strfcns
