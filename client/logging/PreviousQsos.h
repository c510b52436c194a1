// The earlier QSOs with one station (newest first) or one received QTH (oldest first), as the
// previous-QSO list shows them. Indexes from the received call and QTH to the log list's items grow
// with the list, so a lookup costs the same at any log size.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "client/logging/LogViewLine.h"

namespace tovra::logging {

struct TPreviousQso {
    std::string Frequency, Mode, SentQth, RcvdCall, RcvdQth;  // 7, 4, 7, 30 and 7 characters
};

class TPreviousQsos {
public:
    // The QSOs of the list whose received call is the call (without case), newest first; empty when
    // the list has no received-call, sent-location or received-exchange column.
    std::vector<TPreviousQso> Find(const TLogList& list, const std::string& call);
    // The QSOs whose received QTH is the QTH (without case), oldest first; empty as above.
    std::vector<TPreviousQso> FindByQth(const TLogList& list, const std::string& qth);
    // After a reload or a deletion the index is built again at the next lookup.
    void Invalidate() { indexed_ = 0, index_.clear(), qthIndex_.clear(); }
    // The item at `at` of the list was revised: it is found under its new call and QTH from now on
    // (under its old ones the lookup passes it by), without building the index again.
    void Revised(const TLogList& list, size_t at);

private:
    void CatchUp(const TLogList& list);
    // Adds the item to the key's items, which stay in the list's order, once.
    static void Note(std::unordered_map<std::string, std::vector<size_t>>& index, const std::string& key, size_t at);
    std::vector<TPreviousQso> Rows(const TLogList& list, const std::unordered_map<std::string, std::vector<size_t>>& index,
                                   const std::string& key, int column, bool newestFirst);
    std::unordered_map<std::string, std::vector<size_t>> index_;     // upper-case call -> item indices
    std::unordered_map<std::string, std::vector<size_t>> qthIndex_;  // upper-case received QTH -> item indices
    size_t indexed_ = 0;
    const TLogList* list_ = nullptr;
};

}  // namespace tovra::logging
