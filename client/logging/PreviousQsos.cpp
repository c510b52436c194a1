// The earlier QSOs with one station from the log list, found through an index by received call.
#include "client/logging/PreviousQsos.h"

#include "client/core/Coretext.h"
#include "platform/core/TextUtil.h"

namespace tovra::logging {

namespace {
const std::string& SubItem(const TLogItem& item, int index) {
    static const std::string empty;
    return index >= 0 && index < static_cast<int>(item.SubItems.size()) ? item.SubItems[index] : empty;
}
}  // namespace

void TPreviousQsos::CatchUp(const TLogList& list) {
    // A shorter list or another list means items went away: the index starts again.
    if (&list != list_ || list.Items.size() < indexed_) {
        Invalidate();
        list_ = &list;
    }
    for (; indexed_ < list.Items.size(); ++indexed_)
        index_[UpperCase(SubItem(list.Items[indexed_], list.Roles.RcvdCall))].push_back(indexed_);
}

std::vector<TPreviousQso> TPreviousQsos::Find(const TLogList& list, const std::string& call) {
    std::vector<TPreviousQso> rows;
    const TLogColumnRoles& roles = list.Roles;
    if (roles.RcvdCall <= 0 || roles.SentQth <= 0 || roles.RcvdExchange <= 0) return rows;
    CatchUp(list);
    const auto found = index_.find(UpperCase(call));
    if (found == index_.end()) return rows;
    for (auto it = found->second.rbegin(); it != found->second.rend(); ++it) {
        const TLogItem& item = list.Items[*it];
        // A revised call no longer belongs here.
        if (!SameText(SubItem(item, roles.RcvdCall), call)) continue;
        rows.push_back({CutText(SubItem(item, roles.Frequency), 7), CutText(SubItem(item, roles.Mode), 4),
                        CutText(SubItem(item, roles.SentQth), 7), CutText(SubItem(item, roles.RcvdCall), 30),
                        CutText(SubItem(item, roles.RcvdExchange), 7)});
    }
    return rows;
}

}  // namespace tovra::logging
