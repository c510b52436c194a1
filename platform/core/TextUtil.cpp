// Text helpers of the platform layer.
#include "platform/core/TextUtil.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {
// The folds, inlined where every byte of a compared text passes them.
inline char Up(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }
inline char Low(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

#if defined(__SSE2__)
// The splitters' fast road, for the usual one to four separator bytes: 16 bytes are compared with
// every separator at once, and the words are read off a mask of 64 bytes with a bit count, so
// that a byte costs a fraction of an instruction instead of a look-up and a branch of its own.
class TFewSeparators {
public:
    static constexpr size_t kMost = 4;
    explicit TFewSeparators(std::string_view separators) : count_(separators.size()) {
        for (size_t i = 0; i < count_; ++i) bytes_[i] = _mm_set1_epi8(separators[i]);
    }

    // Bit i set when byte i of the 64 from p is a separator; bytes at or past n count as separators.
    uint64_t Mask(const char* p, size_t n) const {
        uint64_t bits = 0;
        const size_t blocks = n >= 64 ? 4 : (n + 15) / 16;
        for (size_t b = 0; b < blocks; ++b) {
            const size_t from = b * 16;
            __m128i v;
            if (from + 16 <= n) {
                v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + from));
            } else {
                alignas(16) char tail[16] = {};
                std::memcpy(tail, p + from, n - from);
                v = _mm_load_si128(reinterpret_cast<const __m128i*>(tail));
            }
            __m128i hit = _mm_cmpeq_epi8(v, bytes_[0]);
            for (size_t i = 1; i < count_; ++i) hit = _mm_or_si128(hit, _mm_cmpeq_epi8(v, bytes_[i]));
            bits |= static_cast<uint64_t>(static_cast<uint32_t>(_mm_movemask_epi8(hit))) << from;
        }
        if (n < 64) bits |= ~uint64_t{0} << n;
        return bits;
    }

private:
    __m128i bytes_[kMost];
    size_t count_;
};

// Hands each word to f as ForEachWord does, until f answers false.
template <class F>
void ForEachWordOfMask(std::string_view text, const TFewSeparators& separators, F&& f) {
    const size_t n = text.size();
    bool inWord = false;
    size_t start = 0;
    for (size_t base = 0; base < n; base += 64) {
        const uint64_t seps = separators.Mask(text.data() + base, n - base);
        uint64_t look = inWord ? seps : ~seps;
        while (look != 0) {
            const unsigned at = static_cast<unsigned>(__builtin_ctzll(look));
            if (inWord) {
                if (!f(std::string_view(text.data() + start, base + at - start))) return;
                look = ~seps & (~uint64_t{0} << at);
            } else {
                start = base + at;
                look = seps & (~uint64_t{0} << at);
            }
            inWord = !inWord;
        }
    }
    if (inWord) f(std::string_view(text.data() + start, n - start));
}
#endif

// Hands each word of the text to f until f answers false, on the fast road where it applies.
template <class F>
void ScanWords(std::string_view text, std::string_view separators, F&& f) {
#if defined(__SSE2__)
    if (!separators.empty() && separators.size() <= TFewSeparators::kMost) {
        ForEachWordOfMask(text, TFewSeparators(separators), f);
        return;
    }
#endif
    const TByteSet seps(separators);
    const size_t n = text.size();
    for (size_t i = 0; i < n;) {
        while (i < n && seps.Has(text[i])) ++i;
        const size_t start = i;
        while (i < n && !seps.Has(text[i])) ++i;
        if (i > start && !f(text.substr(start, i - start))) return;
    }
}

}  // namespace

char UpCaseAscii(char c) { return Up(c); }
char LowCaseAscii(char c) { return Low(c); }

std::string_view WordAt(std::string_view text, std::string_view separators, size_t index) {
    std::string_view found;
    size_t word = 0;
    ScanWords(text, separators, [&](std::string_view w) {
        if (word++ < index) return true;
        found = w;
        return false;
    });
    return found;
}

// One pass over the text: the words are noted in place first, so that the list of strings is
// allocated once at its size.
std::vector<std::string> SplitWordsOn(std::string_view text, std::string_view separators) {
    const TWordViews views = SplitWordViewsOn(text, separators);
    return std::vector<std::string>(views.begin(), views.end());
}

TWordViews SplitWordViewsOn(std::string_view text, std::string_view separators) {
    TWordViews words;
    // The count is kept here rather than in the answer, whose stores the compiler would have to
    // assume change the text's bytes; past the places held in place the list takes the words.
    std::string_view* const place = words.inPlace_.words;
    size_t count = 0;
    ScanWords(text, separators, [&](std::string_view word) {
        if (count < TWordViews::kInPlace) {
            place[count++] = word;
        } else {
            words.count_ = count;
            words.push_back(word);
            count = words.count_;
        }
        return true;
    });
    words.count_ = count;
    return words;
}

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
    UpperCaseInPlace(r);
    return r;
}

void UpperCaseInPlace(std::string& s)
{
    for (char& c : s) c = Up(c);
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
