// TStringList: the ordered list of strings (each with an optional object pointer) that the system
// uses for word lists, name=value tables, delimited texts and whole text files.
#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

enum TDuplicates { dupIgnore, dupAccept, dupError };

struct TStringItem {
    std::string text;
    void* object = nullptr;
};

class TStringList {
public:
    // Returns <0, 0, >0 for the two indexes, as a sort order.
    using TCompare = std::function<int(const TStringList& list, int index1, int index2)>;

    TStringList() = default;
    TStringList(const TStringList& other);
    TStringList(TStringList&& other) noexcept;
    TStringList& operator=(const TStringList& other);
    TStringList& operator=(TStringList&& other) noexcept;
    ~TStringList();

    // Adds s (at its sorted place when Sorted; after equal items with dupAccept). Returns its index.
    // A sorted list that holds s already: dupIgnore returns the index of the one present,
    // dupError adds nothing, returns -1 and sets LastAddFailed(). Unsorted lists take every string.
    int Add(const std::string& s);
    int AddObject(const std::string& s, void* object);
    void AddStrings(const TStringList& other);
    // Insert into a sorted list is refused (returns false) as the order would break.
    bool Insert(int index, const std::string& s);
    bool InsertObject(int index, const std::string& s, void* object);
    void Delete(int index);
    void Clear();
    void Exchange(int index1, int index2);
    void Move(int curIndex, int newIndex);

    int Count() const {
        Settle();
        return static_cast<int>(items_.size());
    }
    bool Empty() const { return Count() == 0; }
    // Out of range gives an empty string; Put, Delete, PutObject and Exchange ignore such an index.
    const std::string& Strings(int index) const;
    const std::string& operator[](int index) const { return Strings(index); }
    // Replaces the string at index; in a sorted list the item moves to its sorted place.
    void Put(int index, const std::string& s);
    void* Objects(int index) const;
    void PutObject(int index, void* object);

    // Index of s (comparison by CaseSensitive), -1 when absent; binary search on a sorted list.
    int IndexOf(std::string_view s) const;
    int IndexOfObject(const void* object) const;
    // Binary search; on a sorted list gives the index of s or the place where s would go.
    // On an unsorted list falls back to a linear search (index = Count() when absent).
    bool Find(std::string_view s, int& index) const;

    void Sort();
    // Stable; does nothing on a Sorted list, whose order is fixed.
    void CustomSort(const TCompare& compare);
    void SetSorted(bool sorted);
    bool Sorted() const { return sorted_; }
    void SetDuplicates(TDuplicates d) { duplicates_ = d; }
    TDuplicates Duplicates() const { return duplicates_; }
    bool LastAddFailed() const { return lastAddFailed_; }
    // Default false: CompareTextAscii. Re-sorts a sorted list when changed.
    void SetCaseSensitive(bool caseSensitive);
    bool CaseSensitive() const { return caseSensitive_; }
    int CompareStrings(std::string_view a, std::string_view b) const;

    // name=value pairs, split at the first "=".
    std::string Values(std::string_view name) const;
    // Sets name=value; an empty value removes the pair, as the system expects.
    void SetValue(std::string_view name, const std::string& value);
    std::string Names(int index) const;
    std::string ValueFromIndex(int index) const;
    int IndexOfName(std::string_view name) const;
    char NameValueSeparator() const { return nameValueSeparator_; }
    void SetNameValueSeparator(char c) { nameValueSeparator_ = c; }

    // Delimited texts: items separated by Delimiter; without StrictDelimiter blanks also separate
    // and leading blanks are skipped. Items with blanks, delimiters or quotes are written quoted,
    // a quote inside doubled.
    std::string CommaText() const;  // Delimiter ",", QuoteChar '"', not strict
    void SetCommaText(std::string_view text);
    std::string DelimitedText() const;
    void SetDelimitedText(std::string_view text);
    void SetDelimiter(char c) { delimiter_ = c; }
    char Delimiter() const { return delimiter_; }
    void SetQuoteChar(char c) { quoteChar_ = c; }
    char QuoteChar() const { return quoteChar_; }
    void SetStrictDelimiter(bool strict) { strictDelimiter_ = strict; }
    bool StrictDelimiter() const { return strictDelimiter_; }

    // Lines: every item followed by "\n". SetText splits at LF, CR LF or a lone CR.
    std::string Text() const;
    void SetText(std::string_view text);

    // Whole-file reading (CR LF and LF, lines of any length); false when the file can't be read.
    bool LoadFromFile(const std::string& path);
    // Writes every line followed by LF; false on failure.
    bool SaveToFile(const std::string& path) const;

    class const_iterator {
    public:
        using iterator_category = std::random_access_iterator_tag;
        using value_type = std::string;
        using difference_type = std::ptrdiff_t;
        using pointer = const std::string*;
        using reference = const std::string&;
        const_iterator() = default;
        reference operator*() const { return (*it_)->text; }
        pointer operator->() const { return &(*it_)->text; }
        const_iterator& operator++() { ++it_; return *this; }
        const_iterator operator++(int) { auto t = *this; ++it_; return t; }
        const_iterator& operator--() { --it_; return *this; }
        const_iterator operator--(int) { auto t = *this; --it_; return t; }
        const_iterator& operator+=(difference_type n) { it_ += n; return *this; }
        const_iterator& operator-=(difference_type n) { it_ -= n; return *this; }
        const_iterator operator+(difference_type n) const { return const_iterator(it_ + n); }
        const_iterator operator-(difference_type n) const { return const_iterator(it_ - n); }
        friend const_iterator operator+(difference_type n, const const_iterator& i) { return i + n; }
        difference_type operator-(const const_iterator& o) const { return it_ - o.it_; }
        reference operator[](difference_type n) const { return it_[n]->text; }
        bool operator==(const const_iterator& o) const { return it_ == o.it_; }
        auto operator<=>(const const_iterator& o) const { return it_ <=> o.it_; }
    private:
        friend class TStringList;
        explicit const_iterator(std::vector<TStringItem*>::const_iterator it) : it_(it) {}
        std::vector<TStringItem*>::const_iterator it_;
    };
    const_iterator begin() const {
        Settle();
        return const_iterator(items_.begin());
    }
    const_iterator end() const {
        Settle();
        return const_iterator(items_.end());
    }

private:
    void InsertItem(int index, std::string s, void* object);
    std::string QuotedItem(const std::string& s, char delimiter, char quote) const;
    std::string BuildDelimited(char delimiter, char quote, bool strict) const;
    void ParseDelimited(std::string_view text, char delimiter, char quote, bool strict);
    // Adds many strings at once; sorted lists are sorted once instead of inserting one by one.
    void AddBulk(std::vector<std::string>&& strings);
    void SortItems();
    size_t LowerBoundIn(const std::vector<TStringItem*>& items, std::string_view s) const;
    size_t UpperBoundIn(const std::vector<TStringItem*>& items, std::string_view s) const;
    // Merges the newest items of a sorted list into the rest; every read of the list does it first.
    void Settle() const;

    // Owned items held by pointer: inserting into a large sorted list then moves plain pointers.
    // A sorted list keeps the strings added last apart, in order (pending_), until the next Settle.
    mutable std::vector<TStringItem*> items_;
    mutable std::vector<TStringItem*> pending_;
    mutable std::vector<size_t> pendingPlaces_;  // where each goes among the settled items
    mutable std::atomic<bool> unsettled_{false};
    mutable std::mutex settleLock_;
    bool sorted_ = false;
    TDuplicates duplicates_ = dupIgnore;
    bool caseSensitive_ = false;
    bool lastAddFailed_ = false;
    char delimiter_ = ',';
    char quoteChar_ = '"';
    bool strictDelimiter_ = false;
    char nameValueSeparator_ = '=';
};

