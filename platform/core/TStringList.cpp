// TStringList: sorted and unsorted string lists, name=value access, delimited texts and text files.
#include "platform/core/TStringList.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <numeric>

#include "platform/core/Files.h"
#include "platform/core/TextUtil.h"

TStringList::TStringList(const TStringList& other)
    : sorted_(other.sorted_),
      duplicates_(other.duplicates_),
      caseSensitive_(other.caseSensitive_),
      delimiter_(other.delimiter_),
      quoteChar_(other.quoteChar_),
      strictDelimiter_(other.strictDelimiter_),
      nameValueSeparator_(other.nameValueSeparator_)
{
    other.Settle();
    items_.reserve(other.items_.size());
    for (const TStringItem* item : other.items_) items_.push_back(new TStringItem(*item));
}

TStringList::TStringList(TStringList&& other) noexcept
{
    *this = std::move(other);
}

TStringList& TStringList::operator=(const TStringList& other)
{
    if (this != &other) {
        TStringList copy(other);
        *this = std::move(copy);
    }
    return *this;
}

TStringList& TStringList::operator=(TStringList&& other) noexcept
{
    if (this != &other) {
        std::swap(items_, other.items_);
        std::swap(pending_, other.pending_);
        std::swap(pendingPlaces_, other.pendingPlaces_);
        unsettled_ = !pending_.empty();
        other.unsettled_ = !other.pending_.empty();
        sorted_ = other.sorted_;
        duplicates_ = other.duplicates_;
        caseSensitive_ = other.caseSensitive_;
        lastAddFailed_ = other.lastAddFailed_;
        delimiter_ = other.delimiter_;
        quoteChar_ = other.quoteChar_;
        strictDelimiter_ = other.strictDelimiter_;
        nameValueSeparator_ = other.nameValueSeparator_;
    }
    return *this;
}

TStringList::~TStringList()
{
    Clear();
}

int TStringList::CompareStrings(std::string_view a, std::string_view b) const
{
    return caseSensitive_ ? CompareStrAscii(a, b) : CompareTextAscii(a, b);
}

size_t TStringList::LowerBoundIn(const std::vector<TStringItem*>& items, std::string_view s) const
{
    auto it = std::lower_bound(items.begin(), items.end(), s,
                               [this](const TStringItem* item, std::string_view v) { return CompareStrings(item->text, v) < 0; });
    return static_cast<size_t>(it - items.begin());
}

size_t TStringList::UpperBoundIn(const std::vector<TStringItem*>& items, std::string_view s) const
{
    auto it = std::upper_bound(items.begin(), items.end(), s,
                               [this](std::string_view v, const TStringItem* item) { return CompareStrings(v, item->text) < 0; });
    return static_cast<size_t>(it - items.begin());
}

void TStringList::Settle() const
{
    // Readers of one list may run on several threads at once: the first one merges.
    if (!unsettled_.load(std::memory_order_acquire)) return;
    std::lock_guard<std::mutex> hold(settleLock_);
    if (!unsettled_.load(std::memory_order_relaxed)) return;
    // From the back, each newest item to the place noted when it came; the settled items between
    // move once, and no string is compared.
    const size_t settled = items_.size();
    items_.resize(items_.size() + pending_.size());
    auto end = items_.begin() + static_cast<std::ptrdiff_t>(settled);
    auto to = items_.end();
    for (size_t k = pending_.size(); k-- > 0;) {
        const auto place = items_.begin() + static_cast<std::ptrdiff_t>(pendingPlaces_[k]);
        to = std::move_backward(place, end, to);
        *--to = pending_[k];
        end = place;
    }
    pending_.clear();
    pendingPlaces_.clear();
    unsettled_.store(false, std::memory_order_release);
}

void TStringList::InsertItem(int index, std::string s, void* object)
{
    // Grow first so that a failed allocation can not leak the new item.
    if (items_.size() == items_.capacity()) items_.reserve(std::max<size_t>(16, items_.size() * 2));
    items_.insert(items_.begin() + index, new TStringItem{std::move(s), object});
}

int TStringList::Add(const std::string& s)
{
    return AddObject(s, nullptr);
}

int TStringList::AddObject(const std::string& s, void* object)
{
    lastAddFailed_ = false;
    if (!sorted_) {
        InsertItem(Count(), s, object);
        return Count() - 1;
    }
    // A new string joins the few newest ones, kept in order beside the rest with the place each
    // takes among them, so that an add moves only as many items as they are; they are merged in once
    // they grow past the square root of the list's length, or when the list is read.
    size_t settled = LowerBoundIn(items_, s), newest = LowerBoundIn(pending_, s);
    const bool found = (settled < items_.size() && CompareStrings(items_[settled]->text, s) == 0) ||
                       (newest < pending_.size() && CompareStrings(pending_[newest]->text, s) == 0);
    if (found) {
        if (duplicates_ == dupIgnore) return static_cast<int>(settled + newest);
        if (duplicates_ == dupError) {
            lastAddFailed_ = true;
            return -1;
        }
        // Equal strings keep the order in which they came.
        settled = UpperBoundIn(items_, s);
        newest = UpperBoundIn(pending_, s);
    }
    if (pending_.size() == pending_.capacity()) {
        pending_.reserve(std::max<size_t>(16, pending_.size() * 2));
        pendingPlaces_.reserve(pending_.capacity());
    }
    pending_.insert(pending_.begin() + static_cast<std::ptrdiff_t>(newest), new TStringItem{s, object});
    pendingPlaces_.insert(pendingPlaces_.begin() + static_cast<std::ptrdiff_t>(newest), settled);
    unsettled_.store(true, std::memory_order_release);
    const int index = static_cast<int>(settled + newest);
    const size_t limit = std::max<size_t>(32, static_cast<size_t>(std::sqrt(static_cast<double>(items_.size()))));
    if (pending_.size() > limit) Settle();
    return index;
}

void TStringList::AddStrings(const TStringList& other)
{
    Settle();
    other.Settle();
    if (&other == this) {
        TStringList copy = other;
        AddStrings(copy);
        return;
    }
    if (!sorted_) {
        items_.reserve(items_.size() + other.items_.size());
        for (const TStringItem* item : other.items_) items_.push_back(new TStringItem(*item));
        return;
    }
    for (const TStringItem* item : other.items_) AddObject(item->text, item->object);
}

void TStringList::AddBulk(std::vector<std::string>&& strings)
{
    Settle();
    lastAddFailed_ = false;
    if (!sorted_) {
        items_.reserve(items_.size() + strings.size());
        for (auto& s : strings) items_.push_back(new TStringItem{std::move(s), nullptr});
        return;
    }
    // Sorting the newcomers once and merging them in keeps loading a large file O(n log n).
    const auto oldCount = static_cast<std::ptrdiff_t>(items_.size());
    items_.reserve(items_.size() + strings.size());
    for (auto& s : strings) items_.push_back(new TStringItem{std::move(s), nullptr});
    auto less = [this](const TStringItem* a, const TStringItem* b) { return CompareStrings(a->text, b->text) < 0; };
    std::stable_sort(items_.begin() + oldCount, items_.end(), less);
    std::inplace_merge(items_.begin(), items_.begin() + oldCount, items_.end(), less);
    if (duplicates_ == dupAccept) return;
    // The merge is stable, so the first of equal strings is the one that was there first.
    size_t kept = 0;
    for (size_t i = 0; i < items_.size(); ++i) {
        if (kept > 0 && CompareStrings(items_[kept - 1]->text, items_[i]->text) == 0) {
            if (duplicates_ == dupError) lastAddFailed_ = true;
            delete items_[i];
            continue;
        }
        items_[kept++] = items_[i];
    }
    items_.resize(kept);
}

bool TStringList::Insert(int index, const std::string& s)
{
    return InsertObject(index, s, nullptr);
}

bool TStringList::InsertObject(int index, const std::string& s, void* object)
{
    if (sorted_ || index < 0 || index > Count()) return false;
    InsertItem(index, s, object);
    return true;
}

void TStringList::Delete(int index)
{
    Settle();
    if (index < 0 || index >= Count()) return;
    delete items_[static_cast<size_t>(index)];
    items_.erase(items_.begin() + index);
}

void TStringList::Clear()
{
    for (TStringItem* item : items_) delete item;
    items_.clear();
    for (TStringItem* item : pending_) delete item;
    pending_.clear();
    pendingPlaces_.clear();
    unsettled_ = false;
}

void TStringList::Exchange(int index1, int index2)
{
    Settle();
    if (index1 < 0 || index1 >= Count() || index2 < 0 || index2 >= Count()) return;
    std::swap(items_[static_cast<size_t>(index1)], items_[static_cast<size_t>(index2)]);
}

void TStringList::Move(int curIndex, int newIndex)
{
    Settle();
    if (curIndex == newIndex || curIndex < 0 || curIndex >= Count() || newIndex < 0 || newIndex >= Count()) return;
    TStringItem* item = items_[static_cast<size_t>(curIndex)];
    items_.erase(items_.begin() + curIndex);
    items_.insert(items_.begin() + newIndex, item);
}

const std::string& TStringList::Strings(int index) const
{
    Settle();
    // An index out of range reads as an empty string instead of crashing the program.
    static const std::string empty;
    if (index < 0 || index >= Count()) return empty;
    return items_[static_cast<size_t>(index)]->text;
}

void TStringList::Put(int index, const std::string& s)
{
    Settle();
    if (index < 0 || index >= Count()) return;
    if (!sorted_) {
        items_[static_cast<size_t>(index)]->text = s;
        return;
    }
    void* object = items_[static_cast<size_t>(index)]->object;
    Delete(index);
    AddObject(s, object);
}

void* TStringList::Objects(int index) const
{
    Settle();
    if (index < 0 || index >= Count()) return nullptr;
    return items_[static_cast<size_t>(index)]->object;
}

void TStringList::PutObject(int index, void* object)
{
    Settle();
    if (index < 0 || index >= Count()) return;
    items_[static_cast<size_t>(index)]->object = object;
}

int TStringList::IndexOf(std::string_view s) const
{
    Settle();
    if (sorted_) {
        int index = 0;
        return Find(s, index) ? index : -1;
    }
    for (int i = 0; i < Count(); ++i)
        if (CompareStrings(items_[static_cast<size_t>(i)]->text, s) == 0) return i;
    return -1;
}

int TStringList::IndexOfObject(const void* object) const
{
    Settle();
    for (int i = 0; i < Count(); ++i)
        if (items_[static_cast<size_t>(i)]->object == object) return i;
    return -1;
}

bool TStringList::Find(std::string_view s, int& index) const
{
    Settle();
    if (!sorted_) {
        for (int i = 0; i < Count(); ++i) {
            if (CompareStrings(items_[static_cast<size_t>(i)]->text, s) == 0) {
                index = i;
                return true;
            }
        }
        index = Count();
        return false;
    }
    const size_t at = LowerBoundIn(items_, s);
    index = static_cast<int>(at);
    return at < items_.size() && CompareStrings(items_[at]->text, s) == 0;
}

void TStringList::SortItems()
{
    Settle();
    std::stable_sort(items_.begin(), items_.end(), [this](const TStringItem* a, const TStringItem* b) {
        return CompareStrings(a->text, b->text) < 0;
    });
}

void TStringList::Sort()
{
    SortItems();
}

void TStringList::CustomSort(const TCompare& compare)
{
    Settle();
    if (sorted_ || Count() < 2) return;
    std::vector<int> order(items_.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return compare(*this, a, b) < 0; });
    std::vector<TStringItem*> sorted;
    sorted.reserve(items_.size());
    for (int i : order) sorted.push_back(items_[static_cast<size_t>(i)]);
    items_ = std::move(sorted);
}

void TStringList::SetSorted(bool sorted)
{
    Settle();
    if (sorted && !sorted_) SortItems();
    sorted_ = sorted;
}

void TStringList::SetCaseSensitive(bool caseSensitive)
{
    if (caseSensitive == caseSensitive_) return;
    Settle();
    caseSensitive_ = caseSensitive;
    if (sorted_) SortItems();
}

std::string TStringList::Names(int index) const
{
    Settle();
    if (index < 0 || index >= Count()) return "";
    const std::string& s = items_[static_cast<size_t>(index)]->text;
    const size_t eq = s.find(nameValueSeparator_);
    return eq == std::string::npos ? std::string() : s.substr(0, eq);
}

std::string TStringList::ValueFromIndex(int index) const
{
    Settle();
    if (index < 0 || index >= Count()) return "";
    const std::string& s = items_[static_cast<size_t>(index)]->text;
    const size_t eq = s.find(nameValueSeparator_);
    return eq == std::string::npos ? std::string() : s.substr(eq + 1);
}

int TStringList::IndexOfName(std::string_view name) const
{
    Settle();
    for (int i = 0; i < Count(); ++i) {
        const std::string& s = items_[static_cast<size_t>(i)]->text;
        const size_t eq = s.find(nameValueSeparator_);
        if (eq != std::string::npos && CompareStrings(std::string_view(s).substr(0, eq), name) == 0) return i;
    }
    return -1;
}

std::string TStringList::Values(std::string_view name) const
{
    const int i = IndexOfName(name);
    return i < 0 ? std::string() : ValueFromIndex(i);
}

void TStringList::SetValue(std::string_view name, const std::string& value)
{
    const int i = IndexOfName(name);
    if (value.empty()) {
        if (i >= 0) Delete(i);
        return;
    }
    std::string line(name);
    line += nameValueSeparator_;
    line += value;
    if (i >= 0) Put(i, line);
    else Add(line);
}

std::string TStringList::QuotedItem(const std::string& s, char delimiter, char quote) const
{
    std::string r;
    r.reserve(s.size() + 2);
    r += quote;
    for (char c : s) {
        if (c == quote) r += quote;
        r += c;
    }
    r += quote;
    (void)delimiter;
    return r;
}

std::string TStringList::BuildDelimited(char delimiter, char quote, bool strict) const
{
    Settle();
    if (Count() == 1 && items_[0]->text.empty()) return std::string(2, quote);
    std::string out;
    for (int i = 0; i < Count(); ++i) {
        const std::string& s = items_[static_cast<size_t>(i)]->text;
        if (i > 0) out += delimiter;
        bool needsQuotes = false;
        for (char c : s) {
            const bool blank = static_cast<unsigned char>(c) <= ' ';
            if (c == delimiter || c == quote || (!strict && blank)) {
                needsQuotes = true;
                break;
            }
        }
        out += needsQuotes ? QuotedItem(s, delimiter, quote) : s;
    }
    return out;
}

void TStringList::ParseDelimited(std::string_view text, char delimiter, char quote, bool strict)
{
    std::vector<std::string> parts;
    const size_t n = text.size();
    auto isBlank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
    size_t p = 0;
    if (!strict)
        while (p < n && isBlank(text[p])) ++p;
    while (p < n) {
        std::string item;
        if (text[p] == quote) {
            ++p;
            while (p < n) {
                if (text[p] == quote) {
                    if (p + 1 < n && text[p + 1] == quote) {
                        item += quote;
                        p += 2;
                        continue;
                    }
                    ++p;
                    break;
                }
                item += text[p++];
            }
        } else {
            const size_t start = p;
            while (p < n && text[p] != delimiter && (strict || !isBlank(text[p]))) ++p;
            item.assign(text.substr(start, p - start));
        }
        parts.push_back(std::move(item));
        if (!strict)
            while (p < n && isBlank(text[p])) ++p;
        if (p < n && text[p] == delimiter) {
            ++p;
            if (p == n) parts.emplace_back();  // a trailing delimiter ends with an empty item
            if (!strict)
                while (p < n && isBlank(text[p])) ++p;
        }
    }
    Clear();
    AddBulk(std::move(parts));
}

std::string TStringList::CommaText() const
{
    return BuildDelimited(',', '"', false);
}

void TStringList::SetCommaText(std::string_view text)
{
    ParseDelimited(text, ',', '"', false);
}

std::string TStringList::DelimitedText() const
{
    return BuildDelimited(delimiter_, quoteChar_, strictDelimiter_);
}

void TStringList::SetDelimitedText(std::string_view text)
{
    ParseDelimited(text, delimiter_, quoteChar_, strictDelimiter_);
}

std::string TStringList::Text() const
{
    Settle();
    size_t total = 0;
    for (const TStringItem* item : items_) total += item->text.size() + 1;
    std::string out;
    out.reserve(total);
    for (const TStringItem* item : items_) {
        out += item->text;
        out += '\n';
    }
    return out;
}

void TStringList::SetText(std::string_view text)
{
    std::vector<std::string> lines;
    ForEachTextLine(text, [&lines](std::string_view line) {
        lines.emplace_back(line);
        return true;
    });
    Clear();
    AddBulk(std::move(lines));
}

bool TStringList::LoadFromFile(const std::string& path)
{
    std::string contents;
    if (!ReadFileText(path, contents)) return false;
    SetText(contents);
    return true;
}

bool TStringList::SaveToFile(const std::string& path) const
{
    return WriteFileAtomic(path, Text());
}
