// The earlier QSOs with one station from the log list, found through an index by received call.
#include "client/logging/PreviousQsos.h"

#include <algorithm>

#include "client/core/Coretext.h"
#include "platform/core/TextUtil.h"

namespace tovra::logging {

namespace {
std::string SubItem(const TLogItem& item, int index) {
    return index >= 0 && index < static_cast<int>(item.SubItems.size()) ? item.SubItems[index] : std::string();
}
}  // namespace

void TPreviousQsos::CatchUp(const TLogList& list) {
    // A shorter list or another list means items went away: the index starts again.
    if (&list != list_ || list.Items.size() < indexed_) {
        Invalidate();
        list_ = &list;
    }
    for (; indexed_ < list.Items.size(); ++indexed_)
    {
        index_[UpperCase(SubItem(list.Items[indexed_], list.Roles.RcvdCall))].push_back(indexed_);
        qthIndex_[UpperCase(SubItem(list.Items[indexed_], list.Roles.RcvdExchange))].push_back(indexed_);
    }
}

void TPreviousQsos::Note(std::unordered_map<std::string, std::vector<size_t>>& index, const std::string& key,
                         size_t at) {
    std::vector<size_t>& items = index[key];
    const auto place = std::lower_bound(items.begin(), items.end(), at);
    if (place == items.end() || *place != at) items.insert(place, at);
}

void TPreviousQsos::Revised(const TLogList& list, size_t at) {
    // An item not indexed yet is indexed with its new values when the index catches up.
    if (&list != list_ || at >= indexed_ || at >= list.Items.size()) return;
    Note(index_, UpperCase(SubItem(list.Items[at], list.Roles.RcvdCall)), at);
    Note(qthIndex_, UpperCase(SubItem(list.Items[at], list.Roles.RcvdExchange)), at);
}

std::vector<TPreviousQso> TPreviousQsos::Find(const TLogList& list, const std::string& call) {
    return Rows(list, index_, call, list.Roles.RcvdCall, true);
}

std::vector<TPreviousQso> TPreviousQsos::FindByQth(const TLogList& list, const std::string& qth) {
    return Rows(list, qthIndex_, qth, list.Roles.RcvdExchange, false);
}

std::vector<TPreviousQso> TPreviousQsos::Rows(const TLogList& list,
                                              const std::unordered_map<std::string, std::vector<size_t>>& index,
                                              const std::string& key, int column, bool newestFirst) {
    std::vector<TPreviousQso> rows;
    const TLogColumnRoles& roles = list.Roles;
    if (roles.RcvdCall <= 0 || roles.SentQth <= 0 || roles.RcvdExchange <= 0) return rows;
    CatchUp(list);
    const auto found = index.find(UpperCase(key));
    if (found == index.end()) return rows;
    const std::vector<size_t>& items = found->second;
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
