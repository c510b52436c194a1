// Text helpers of the platform layer.
#include "platform/core/TextUtil.h"

#include <algorithm>

namespace {
// The folds, inlined where every byte of a compared text passes them.
inline char Up(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }
inline char Low(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

TWordViews ViewsOfWords(std::string_view text, std::string_view separators) {
    TWordViews words;
    ForEachWord(text, TByteSet(separators), [&words](std::string_view word) { words.push_back(word); });
    return words;
}
}  // namespace

char UpCaseAscii(char c) { return Up(c); }
char LowCaseAscii(char c) { return Low(c); }

std::string_view WordAt(std::string_view text, std::string_view separators, size_t index) {
    const TByteSet seps(separators);
    const size_t n = text.size();
    size_t i = 0;
    for (size_t word = 0;; ++word) {
        while (i < n && seps.Has(text[i])) ++i;
        if (i == n) return {};
        const size_t start = i;
        while (i < n && !seps.Has(text[i])) ++i;
        if (word == index) return text.substr(start, i - start);
    }
}

// One pass over the text: the words are noted in place first, so that the list of strings is
// allocated once at its size.
std::vector<std::string> SplitWordsOn(std::string_view text, std::string_view separators) {
    const TWordViews views = ViewsOfWords(text, separators);
    return std::vector<std::string>(views.begin(), views.end());
}

TWordViews SplitWordViewsOn(std::string_view text, std::string_view separators) { return ViewsOfWords(text, separators); }

int CompareTextAscii(std::string_view a, std::string_view b)
{
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        // Equal bytes are equal folded too: only bytes that differ are folded.
        if (a[i] == b[i]) continue;
        // Fold to upper case, as the lists of the system were ordered that way ("_" sorts after letters).
        const auto ca = static_cast<unsigned char>(Up(a[i]));
        const auto cb = static_cast<unsigned char>(Up(b[i]));
        if (ca != cb) return ca < cb ? -1 : 1;
    }
    if (a.size() == b.size()) return 0;
    return a.size() < b.size() ? -1 : 1;
}

int CompareStrAscii(std::string_view a, std::string_view b)
{
    const int r = a.compare(b);  // char_traits<char>::compare is an unsigned byte comparison
    return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

bool SameText(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && CompareTextAscii(a, b) == 0;
}

std::string UpperCase(std::string_view s)
{
    std::string r(s);
    for (char& c : r) c = Up(c);
    return r;
}

std::string LowerCase(std::string_view s)
{
    std::string r(s);
    for (char& c : r) c = Low(c);
    return r;
}

static bool IsBlank(char c) { return static_cast<unsigned char>(c) <= ' '; }

std::string TrimLeft(std::string_view s)
{
    size_t i = 0;
    while (i < s.size() && IsBlank(s[i])) ++i;
    return std::string(s.substr(i));
}

std::string TrimRight(std::string_view s)
{
    size_t n = s.size();
    while (n > 0 && IsBlank(s[n - 1])) --n;
    return std::string(s.substr(0, n));
}

std::string Trim(std::string_view s)
{
    size_t i = 0;
    size_t n = s.size();
    while (i < n && IsBlank(s[i])) ++i;
    while (n > i && IsBlank(s[n - 1])) --n;
    return std::string(s.substr(i, n - i));
}

bool StartsTextAscii(std::string_view prefix, std::string_view s)
{
    return prefix.size() <= s.size() && CompareTextAscii(prefix, s.substr(0, prefix.size())) == 0;
}

bool EndsTextAscii(std::string_view suffix, std::string_view s)
{
    return suffix.size() <= s.size() && CompareTextAscii(suffix, s.substr(s.size() - suffix.size())) == 0;
}
