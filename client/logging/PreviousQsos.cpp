// The earlier QSOs with one station from the log list, found through an index by received call.
#include "client/logging/PreviousQsos.h"

#include <algorithm>

#include "client/core/Coretext.h"
#include "platform/core/OpenTable.h"
#include "platform/core/TextUtil.h"

namespace tovra::logging {

namespace {
// A view of the item's value, "" where it has none: read where it lies, no copy made.
std::string_view SubItem(const TLogItem& item, int index) {
    // A negative index (a column the list does not have) and a row shorter than the column both
    // end in the empty view. The view stays good only while the item is unchanged.
    return index >= 0 && index < static_cast<int>(item.SubItems.size()) ? item.SubItems.View(static_cast<size_t>(index))
                                                                         : std::string_view();
}
}  // namespace

// Swapping with empty temporaries gives the memory back, which clear() need not do. Items() is 0
// afterwards, so CatchUp files the list from its first item again.
void TItemChains::Clear() {
    std::string().swap(keys_);
    std::vector<uint32_t>().swap(keyStarts_);
    std::vector<uint32_t>().swap(newest_);
    std::vector<uint32_t>().swap(older_);
    std::vector<uint32_t>().swap(slots_);
}

// The last key has no next start and runs to the end of the text: with starts 0 and 4 in
// "K1ABW1AW", key 0 is "K1AB" and key 1 is "W1AW".
std::string_view TItemChains::Key(uint32_t number) const {
    const size_t end = number + 1 < keyStarts_.size() ? keyStarts_[number + 1] : keys_.size();
    return std::string_view(keys_).substr(keyStarts_[number], end - keyStarts_[number]);
}

// Needs a table with at least one free slot, or the probing for an absent key would not end. Add
// grows the table before calling, and NewestFirst turns an empty one away.
size_t TItemChains::SlotOf(std::string_view key) const {
    size_t at = OpenTableHome(std::hash<std::string_view>()(key), slots_.size());
    while (slots_[at] != 0 && Key(slots_[at] - 1) != key) at = OpenTableNext(at, slots_.size());
    return at;
}

void TItemChains::Add(std::string_view key) {
    const auto item = static_cast<uint32_t>(older_.size());
    // Checked as if the key were new. With 64 slots, 31 keys still pass (32 * 2 = 64), while at 32
    // keys the table grows first.
    if ((keyStarts_.size() + 1) * 2 > slots_.size()) {
        slots_.assign(OpenTableSize(keyStarts_.size() + 1, 64, 1, 2), 0);
        // A key's home depends on the table size, so every key is placed anew; key numbers and
        // chains stay as they are.
        for (uint32_t number = 0; number < keyStarts_.size(); ++number) slots_[SlotOf(Key(number))] = number + 1;
    }
    const size_t slot = SlotOf(key);
    if (slots_[slot] == 0) {
        slots_[slot] = static_cast<uint32_t>(keyStarts_.size()) + 1;
        // The start is taken before the key is appended, while the text's size is still the place
        // where it will begin.
        keyStarts_.push_back(static_cast<uint32_t>(keys_.size()));
        keys_ += key;
        newest_.push_back(0);
    }
    uint32_t& newest = newest_[slots_[slot] - 1];
    // Items 0 and 3 under one key leave older_[3] = 1 and newest = 4, so the walk goes to item 3,
    // then item 0, then stops at 0.
    older_.push_back(newest);
    newest = item + 1;
}

std::vector<size_t> TItemChains::NewestFirst(std::string_view key) const {
    std::vector<size_t> items;
    if (slots_.empty()) return items;
    const size_t slot = SlotOf(key);
    if (slots_[slot] == 0) return items;
    for (uint32_t next = newest_[slots_[slot] - 1]; next != 0; next = older_[next - 1]) items.push_back(next - 1);
    return items;
}

void TPreviousQsos::CatchUp(const TLogList& list) {
    // A shorter list or another list means items went away: the index starts again.
    if (&list != list_ || list.Items.size() < calls_.Items()) {
        // Only the list's address and a shrunken count are noticed here; a reload that leaves as
        // many items has to be told through Invalidate.
        Invalidate();
        list_ = &list;
    }
    for (size_t at = calls_.Items(); at < list.Items.size(); ++at) {
        // Items with an empty call or QTH are filed too, so that item numbers in both chains equal
        // positions in the list.
        calls_.Add(UpperCase(SubItem(list.Items[at], list.Roles.RcvdCall)));
        qths_.Add(UpperCase(SubItem(list.Items[at], list.Roles.RcvdExchange)));
    }
}

void TPreviousQsos::Note(TRevised& revised, const std::string& key, size_t at) {
    std::vector<size_t>& items = revised[key];
    // The search keeps the positions ascending, which the merge in Rows relies on.
    const auto place = std::lower_bound(items.begin(), items.end(), at);
    if (place == items.end() || *place != at) items.insert(place, at);
}

void TPreviousQsos::Revised(const TLogList& list, size_t at) {
    // An item not indexed yet is indexed with its new values when the index catches up.
    if (&list != list_ || at >= calls_.Items() || at >= list.Items.size()) return;
    Note(revisedCalls_, UpperCase(SubItem(list.Items[at], list.Roles.RcvdCall)), at);
    Note(revisedQths_, UpperCase(SubItem(list.Items[at], list.Roles.RcvdExchange)), at);
}

std::vector<TPreviousQso> TPreviousQsos::Find(const TLogList& list, const std::string& call) {
    return Rows(list, calls_, revisedCalls_, call, list.Roles.RcvdCall, true);
}

std::vector<TPreviousQso> TPreviousQsos::FindByQth(const TLogList& list, const std::string& qth) {
    return Rows(list, qths_, revisedQths_, qth, list.Roles.RcvdExchange, false);
}

std::vector<TPreviousQso> TPreviousQsos::Rows(const TLogList& list, const TItemChains& chains,
                                              const TRevised& revised, const std::string& key, int column,
                                              bool newestFirst) {
    std::vector<TPreviousQso> rows;
    const TLogColumnRoles& roles = list.Roles;
    if (roles.RcvdCall <= 0 || roles.SentQth <= 0 || roles.RcvdExchange <= 0) return rows;
    // Comes before the chains and revised items are read, since it may extend or empty the very
    // members those references name.
    CatchUp(list);
    const std::string upper = UpperCase(key);
    std::vector<size_t> items = chains.NewestFirst(upper);
    std::reverse(items.begin(), items.end());
    // The items revised to this key join them in the list's order, each once.
    if (const auto more = revised.find(upper); more != revised.end()) {
        const size_t indexed = items.size();
        items.insert(items.end(), more->second.begin(), more->second.end());
        // Both parts are ascending here: indexed 2, 5, 9 and revised 5, 7 merge to 2, 5, 5, 7, 9,
        // and the repeated 5 is then dropped.
        std::inplace_merge(items.begin(), items.begin() + static_cast<std::ptrdiff_t>(indexed), items.end());
        items.erase(std::unique(items.begin(), items.end()), items.end());
    }
    for (size_t k = 0; k < items.size(); ++k) {
        const TLogItem& item = list.Items[items[newestFirst ? items.size() - 1 - k : k]];
        // A revised item no longer belongs here.
        if (!SameText(SubItem(item, column), key)) continue;
        rows.push_back({CutText(SubItem(item, roles.Frequency), 7), CutText(SubItem(item, roles.Mode), 4),
                        CutText(SubItem(item, roles.SentQth), 7), CutText(SubItem(item, roles.RcvdCall), 30),
                        CutText(SubItem(item, roles.RcvdExchange), 7)});
    }
    return rows;
}

}  // namespace tovra::logging
