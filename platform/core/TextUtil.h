// Text helpers of the platform layer: one ASCII case-insensitive comparison that every sorted list
// and lookup uses, so that ordering never depends on the user's locale.
#pragma once

#include <iterator>
#include <string>
#include <string_view>
#include <vector>

// Compares without case, ASCII letters only; other bytes compare by their unsigned value. <0, 0, >0.
int CompareTextAscii(std::string_view a, std::string_view b);
// Byte-wise comparison (unsigned); <0, 0, >0.
int CompareStrAscii(std::string_view a, std::string_view b);
bool SameText(std::string_view a, std::string_view b);

std::string UpperCase(std::string_view s);
void UpperCaseInPlace(std::string& s);
std::string LowerCase(std::string_view s);
char UpCaseAscii(char c);
char LowCaseAscii(char c);

// Hands each line of the text to f, as a view into it, until f answers false. A line ends at LF,
// CR LF or a lone CR; a last line without an end counts, an empty text has none. The next LF and
// the next CR are each looked for once (memchr), not byte by byte.
template <class F>
void ForEachTextLine(std::string_view text, F&& f) {
    constexpr size_t none = std::string_view::npos;
    size_t start = 0;
    size_t lf = text.find('\n'), cr = text.find('\r');
    for (size_t i = lf < cr ? lf : cr; i != none; i = lf < cr ? lf : cr) {
        if (!f(text.substr(start, i - start))) return;
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        start = i + 1;
        if (lf != none && lf < start) lf = text.find('\n', start);
        if (cr != none && cr < start) cr = text.find('\r', start);
    }
    if (start < text.size()) f(text.substr(start));
}

// A set of bytes, each asked in one step: the scanners test every byte of a line against one.
class TByteSet {
public:
    explicit TByteSet(std::string_view bytes) {
        for (char c : bytes) in_[static_cast<unsigned char>(c)] = true;
    }
    bool Has(char c) const { return in_[static_cast<unsigned char>(c)]; }

private:
    bool in_[256] = {};
};

// Hands each word of the text to f, in order, as a view into it: a word is a run of bytes none of
// which is a separator; separators next to each other make no empty word.
template <class F>
void ForEachWord(std::string_view text, const TByteSet& separators, F&& f) {
    const size_t n = text.size();
    size_t i = 0;
    while (i < n) {
        while (i < n && separators.Has(text[i])) ++i;
        const size_t start = i;
        while (i < n && !separators.Has(text[i])) ++i;
        if (i > start) f(text.substr(start, i - start));
    }
}

// Views of the words of a text, in order. The first 32 are held in place, so that the words of a
// usual line cost no allocation; more go into a list. The places are not cleared beforehand: only
// those below the count are ever read.
class TWordViews {
public:
    using value_type = std::string_view;
    using const_iterator = const std::string_view*;
    using const_reverse_iterator = std::reverse_iterator<const_iterator>;

    size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    const std::string_view* data() const { return count_ <= kInPlace ? inPlace_.words : more_.data(); }
    const_iterator begin() const { return data(); }
    const_iterator end() const { return data() + count_; }
    const_reverse_iterator rbegin() const { return const_reverse_iterator(end()); }
    const_reverse_iterator rend() const { return const_reverse_iterator(begin()); }
    const std::string_view& operator[](size_t i) const { return data()[i]; }
    const std::string_view& front() const { return data()[0]; }
    std::vector<std::string_view> ToVector() const { return {begin(), end()}; }
    void push_back(std::string_view word) {
        if (count_ < kInPlace) {
            inPlace_.words[count_++] = word;
            return;
        }
        if (count_ == kInPlace) more_.assign(inPlace_.words, inPlace_.words + kInPlace);
        more_.push_back(word);
        ++count_;
    }

private:
    // The splitter fills the places itself, with the count at hand, and hands on only what does not fit.
    friend TWordViews SplitWordViewsOn(std::string_view text, std::string_view separators);

    static constexpr size_t kInPlace = 32;
    union TInPlace {
        TInPlace() {}
        std::string_view words[kInPlace];
    } inPlace_;
    std::vector<std::string_view> more_;
    size_t count_ = 0;
};

// The word at index (from 0) of the text between any of the separator bytes (as ForEachWord), as a
// view into it; empty when the text has fewer words. The words after it are not looked at.
std::string_view WordAt(std::string_view text, std::string_view separators, size_t index);

// The words of the text between any of the separator bytes (as ForEachWord), as strings or as views
// into the text.
std::vector<std::string> SplitWordsOn(std::string_view text, std::string_view separators);
TWordViews SplitWordViewsOn(std::string_view text, std::string_view separators);

// Trimming removes blanks and control characters (bytes <= ' ').
std::string Trim(std::string_view s);
std::string TrimLeft(std::string_view s);
std::string TrimRight(std::string_view s);

// True when s begins with prefix, compared without case.
bool StartsTextAscii(std::string_view prefix, std::string_view s);
// True when s ends with suffix, compared without case.
bool EndsTextAscii(std::string_view suffix, std::string_view s);
