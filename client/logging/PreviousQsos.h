// The earlier QSOs with one station, newest first, as the previous-QSO list shows them. An index from
// the received call to the log list's items grows with the list, so a lookup costs the same at any
// log size.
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
    // After a reload, a revision or a deletion the index is built again at the next lookup.
    void Invalidate() { indexed_ = 0, index_.clear(); }

private:
    void CatchUp(const TLogList& list);
    std::unordered_map<std::string, std::vector<size_t>> index_;  // upper-case call -> item indices
    size_t indexed_ = 0;
    const TLogList* list_ = nullptr;
};

}  // namespace tovra::logging
