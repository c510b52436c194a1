// The lines of the log view file: QSO ids, the header and QSO line forms, the check of one QSO line
// against the header's captions, the column roles, and the log list that the main window shows.
#pragma once

#include <compare>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>


namespace tovra::logging {

// One or more characters, all but the last digits, the last a letter ("12A", and a lone "A").
bool IsQsoId(std::string_view word);
// The word after "QSO:" (words split at ":" and blanks); "" when the line has none.
std::string QsoIdOfLine(std::string_view line);
// A header line holds "HDR:" and no "QSO:": a QSO line that carries the text "HDR:" in a value (an
// imported Cabrillo line can) stays a QSO line, as the replay and the contest modules take it.
bool IsHeaderLine(std::string_view line);

// Validation codes of a QSO line; 0 is valid. 3 is never produced.
enum TLogLineCode : int {
    llValid = 0, llItemCount = 1, llBadRadio = 2, llBadFrequency = 4, llBadMode = 5, llBadDate = 6,
    llBadUtc = 7, llBadSentCall = 8, llBadSentRst = 9, llBadSentQth = 10, llBadRcvdCall = 11,
    llBadRcvdRst = 12, llBadRcvdQth = 13,
    llTooLong = 14  // a line longer than MaxLogLineLength, refused at the resume check
};
// ",BAD RADIO" and the like; "" for a code without a reason.
std::string LogErrorReason(int code);
// The line, its reason and ",CODE <code>" within n characters; the line is cut to make room.
std::string FormatLogErrorLine(std::string_view line, int code, size_t n = 230);

// Why a call can not go into the log ("" when it can): the entry line and a revision refuse such a
// call with this message, since the resume check would take it out of the log or change it.
std::string CallRefusalMessage(std::string_view call);

// Checks the values of a QSO line (without the id) against the header captions (without "ID").
// Built once per header so a long log pays the caption lookups once.
class TLogLineChecker {
public:
    TLogLineChecker() = default;
    TLogLineChecker(const std::vector<std::string>& captions, const std::string& contestName);
    int Check(const std::vector<std::string>& values) const;
    // The same check of values seen in place in a line.
    int Check(std::span<const std::string_view> values) const;
    size_t CaptionCount() const { return checks_.size(); }

private:
    std::vector<int> checks_;  // the code each column can fail with, 0 when unchecked
    bool gridChase_ = false;
};
int CheckLogViewLine(const std::vector<std::string>& captions, const std::vector<std::string>& values,
                     const std::string& contestName);

// Column roles: -1 until a caption containing the word is met; the first such caption wins.
struct TLogColumnRoles {
    int RcvdCallColumn = -1, RcvdCall = -1, SentQth = -1, SentNumber = -1, RcvdExchange = -1;
    int Frequency = -1, Mode = -1;
    void Reset() { *this = TLogColumnRoles(); }
    void Note(const std::string& caption, int column);
};

// The values of one QSO after its id, in 32 bytes: a count, the id of the item the values belong to
// (see TLogItem; none for values of their own), then each value as one byte, either a word of its
// column's table (the texts that recur from QSO to QSO: the mode, the date, the sent exchange, a
// county; the first few hundred short texts each of the first columns meets, for as long as the
// program runs) or its length followed by its text. A usual QSO's id and values fit in place and
// cost no allocation; longer ones take one block of about their length, and more values than a
// line holds (a caller's own list) a block that finds each value without a walk. Reading a value
// gives a view or a small string made on demand; a value is changed through Set.
//
// The id travels with the values when they are copied or moved into new values, so that an item's
// copy keeps it; an assignment to values, or a change of them, never changes the id they hold.
class TLogValues {
public:
    class const_iterator {
    public:
        using iterator_category = std::random_access_iterator_tag;
        using value_type = std::string;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = const std::string;
        const_iterator() = default;
        const_iterator(const TLogValues* values, size_t at) : values_(values), at_(at) {}
        const std::string operator*() const { return (*values_)[at_]; }
        const std::string operator[](difference_type n) const { return (*values_)[at_ + n]; }
        const_iterator& operator++() { ++at_; return *this; }
        const_iterator operator++(int) { const_iterator was = *this; ++at_; return was; }
        const_iterator& operator--() { --at_; return *this; }
        const_iterator operator--(int) { const_iterator was = *this; --at_; return was; }
        const_iterator& operator+=(difference_type n) { at_ += n; return *this; }
        const_iterator& operator-=(difference_type n) { at_ -= n; return *this; }
        friend const_iterator operator+(const_iterator it, difference_type n) { return it += n; }
        friend const_iterator operator+(difference_type n, const_iterator it) { return it += n; }
        friend const_iterator operator-(const_iterator it, difference_type n) { return it -= n; }
        friend difference_type operator-(const const_iterator& a, const const_iterator& b) {
            return static_cast<difference_type>(a.at_) - static_cast<difference_type>(b.at_);
        }
        friend bool operator==(const const_iterator& a, const const_iterator& b) { return a.at_ == b.at_; }
        friend auto operator<=>(const const_iterator& a, const const_iterator& b) { return a.at_ <=> b.at_; }

    private:
        const TLogValues* values_ = nullptr;
        size_t at_ = 0;
    };
    using iterator = const_iterator;
    using value_type = std::string;
    using size_type = size_t;

    TLogValues() = default;
    TLogValues(const std::vector<std::string>& values) { assign(values.begin(), values.end()); }
    TLogValues(std::initializer_list<std::string_view> values) { assign(values.begin(), values.end()); }
    TLogValues& operator=(const std::vector<std::string>& values) {
        assign(values.begin(), values.end());
        return *this;
    }
    TLogValues(const TLogValues& other) { CopyFrom(other); }
    TLogValues(TLogValues&& other) noexcept { TakeFrom(other); }
    TLogValues& operator=(const TLogValues& other);
    TLogValues& operator=(TLogValues&& other) noexcept;
    ~TLogValues() { Reset(); }

    size_t size() const;
    bool empty() const { return size() == 0; }
    // The value at i (i < size()). A copy made on demand (most values fit a small string); it is
    // const so that an assignment to it, which could not reach the item, does not compile.
    std::string_view View(size_t i) const;
    const std::string operator[](size_t i) const { return std::string(View(i)); }
    const std::string front() const { return (*this)[0]; }
    const std::string back() const { return (*this)[size() - 1]; }
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size()}; }

    // Replaces the value at i (i < size()).
    void Set(size_t i, std::string_view value);
    void push_back(std::string_view value);
    // Cuts the values to n, or adds empty ones up to n.
    void resize(size_t n);
    void clear() { Build(std::span<const std::string_view>()); }
    template <class It>
    void assign(It first, It last) {
        if constexpr (std::contiguous_iterator<It> && std::is_same_v<std::iter_value_t<It>, std::string_view>) {
            // Views seen in place in a line (the log's own road): built at once.
            Build(std::span<const std::string_view>(std::to_address(first), static_cast<size_t>(last - first)));
        } else {
            std::vector<std::string_view> views;
            if constexpr (std::is_base_of_v<std::forward_iterator_tag, typename std::iterator_traits<It>::iterator_category>)
                views.reserve(static_cast<size_t>(std::distance(first, last)));
            if constexpr (std::is_lvalue_reference_v<decltype(*first)> ||
                          std::is_same_v<std::remove_cvref_t<decltype(*first)>, std::string_view>) {
                for (; first != last; ++first) views.emplace_back(*first);
                Build(views);
            } else {
                // Values made on demand (this class's own iterators): held until the values are built.
                const std::vector<std::string> values(first, last);
                views.assign(values.begin(), values.end());
                Build(views);
            }
        }
    }
    std::vector<std::string> ToVector() const;
    // The values one after the other, each after the first behind the separator, added to out.
    void AppendJoined(std::string& out, char separator) const;
    operator std::vector<std::string>() const { return ToVector(); }

    // The values alone, without the id they may hold.
    friend bool operator==(const TLogValues& a, const TLogValues& b);

private:
    friend struct TLogItem;
    // form_: none, the compact form in place (its length), or a block on the heap in either form.
    static constexpr size_t kInPlace = 31;
    static constexpr uint8_t kNone = 0, kCompactOnHeap = 0xFE, kIndexedOnHeap = 0xFF;

    // The values built anew; the id held stays.
    void Build(std::span<const std::string_view> values);
    void BuildWith(std::string_view id, std::span<const std::string_view> values);
    void BuildIndexed(std::string_view id, std::span<const std::string_view> values);
    std::string Id() const;
    void AppendId(std::string& out) const;
    bool HoldsId() const;
    void SetId(std::string_view id);
    // Room for n bytes of the given form, in place when the compact form fits.
    char* Reserve(size_t n, bool indexed);
    void Reset();
    void CopyFrom(const TLogValues& other);
    void TakeFrom(TLogValues& other) noexcept;
    bool OnHeap() const { return form_ >= kCompactOnHeap; }
    const char* Data() const;
    size_t DataSize() const;
    // The compact form's first value.
    const char* FirstValue() const;
    // Each value in turn as a view.
    template <class F>
    void ForEachView(F&& f) const;
    // The indexed form: the width w of the numbers (1, 2 or 4 bytes), the count and the end of each
    // value as w-byte numbers, then the texts one after the other. Its first value is the id.
    size_t Width() const { return static_cast<unsigned char>(Data()[0]); }
    size_t NumberAt(size_t slot) const;
    size_t CountAt() const { return NumberAt(0); }
    size_t EndAt(size_t i) const { return NumberAt(i + 1); }
    size_t TextsAt() const { return 1 + Width() * (CountAt() + 1); }
    std::string_view IndexedView(size_t i) const;

    // In place: the compact form. On the heap: the block's address and its length.
    alignas(8) char bytes_[kInPlace];
    uint8_t form_ = kNone;
};
static_assert(sizeof(TLogValues) == 32);

// One QSO of the log list: its id ("12A") and its values. The id lies in the values' own bytes, so
// that an item takes 32 bytes.
struct TLogItem {
    TLogItem() = default;
    TLogItem(std::string_view id, const TLogValues& values) : SubItems(values) { SubItems.SetId(id); }
    TLogItem(std::string_view id, std::initializer_list<std::string_view> values) : TLogItem(id, TLogValues(values)) {}
    TLogItem(const TLogItem&) = default;
    TLogItem(TLogItem&&) noexcept = default;
    TLogItem& operator=(const TLogItem& other) {
        if (this != &other) {
            SubItems.Reset();
            SubItems.CopyFrom(other.SubItems);
        }
        return *this;
    }
    TLogItem& operator=(TLogItem&& other) noexcept {
        if (this != &other) {
            SubItems.Reset();
            SubItems.TakeFrom(other.SubItems);
        }
        return *this;
    }

    std::string Id() const { return SubItems.Id(); }
    void SetId(std::string_view id) { SubItems.SetId(id); }
    // The id and the values at once.
    void Assign(std::string_view id, std::span<const std::string_view> values) { SubItems.BuildWith(id, values); }
    void AppendId(std::string& out) const { SubItems.AppendId(out); }

    TLogValues SubItems;
};
static_assert(sizeof(TLogItem) == 32);

// The main window's log list: the columns (first "ID") and one item per QSO. The items lie in a
// deque: a QSO logged after a long log was loaded neither moves the log's items nor keeps room for
// as many again.
class TLogList {
public:
    std::vector<std::string> Captions;
    std::deque<TLogItem> Items;
    TLogColumnRoles Roles;

    void SetCaptions(const std::vector<std::string>& captions);
    // "HDR:" and every caption followed by one blank.
    std::string HeaderLine() const;
    // "QSO:", the id, one blank, the sub-items joined by single blanks.
    static std::string QsoLine(const TLogItem& item);
    // The same line and its line feed added to the end of out.
    static void AppendQsoLine(const TLogItem& item, std::string& out);
    // Reads "QSO:<id> <values...>"; false when the line holds no word after the marker.
    static bool ParseQsoLine(std::string_view line, TLogItem& item);
};

}  // namespace tovra::logging
