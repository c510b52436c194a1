// The earlier QSOs with one station (newest first) or one received QTH (oldest first), as the
// previous-QSO list shows them. Indexes from the received call and QTH to the log list's items grow
// with the list, so a lookup costs the same at any log size.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "client/logging/LogViewLine.h"

namespace tovra::logging {

struct TPreviousQso {
    std::string Frequency, Mode, SentQth, RcvdCall, RcvdQth;  // 7, 4, 7, 30 and 7 characters
};

// The items of a list filed by a key (an upper-case call or QTH), each item under one key and in
// the list's order: every key once in one text, its newest item, and for each item the one before it
// under the same key. A long log's index takes a few bytes per QSO and per station.
class TItemChains {
public:
    void Clear();
    size_t Items() const { return older_.size(); }
    // Files the next item of the list (the item number is Items()) under the key.
    void Add(std::string_view key);
    // The items filed under the key, newest first.
    std::vector<size_t> NewestFirst(std::string_view key) const;

private:
    std::string_view Key(uint32_t number) const;
    // The slot of the key's number, or the free slot where it would go.
    size_t SlotOf(std::string_view key) const;
    std::string keys_;
    std::vector<uint32_t> keyStarts_;  // where each key begins; its end is the next start
    std::vector<uint32_t> newest_;     // key number -> its newest item + 1
    std::vector<uint32_t> older_;      // item -> the item before it under its key + 1, 0 none
    std::vector<uint32_t> slots_;      // key number + 1, 0 free; at most half full
};

class TPreviousQsos {
public:
    // The QSOs of the list whose received call is the call (without case), newest first; empty when
    // the list has no received-call, sent-location or received-exchange column.
    std::vector<TPreviousQso> Find(const TLogList& list, const std::string& call);
    // The QSOs whose received QTH is the QTH (without case), oldest first; empty as above.
    std::vector<TPreviousQso> FindByQth(const TLogList& list, const std::string& qth);
    // After a reload or a deletion the index is built again at the next lookup.
    void Invalidate() { calls_.Clear(), qths_.Clear(), revisedCalls_.clear(), revisedQths_.clear(); }
    // The item at `at` of the list was revised: it is found under its new call and QTH from now on
    // (under its old ones the lookup passes it by), without building the index again.
    void Revised(const TLogList& list, size_t at);

private:
    using TRevised = std::unordered_map<std::string, std::vector<size_t>>;
    void CatchUp(const TLogList& list);
    // Adds the item to the key's items, which stay in the list's order, once.
    static void Note(TRevised& revised, const std::string& key, size_t at);
    std::vector<TPreviousQso> Rows(const TLogList& list, const TItemChains& chains, const TRevised& revised,
                                   const std::string& key, int column, bool newestFirst);
    // Every item under the call and the QTH it had when indexed; a revised item also under its new
    // ones (a lookup passes an item by whose values no longer match).
    TItemChains calls_, qths_;
    TRevised revisedCalls_, revisedQths_;
    const TLogList* list_ = nullptr;
};

}  // namespace tovra::logging
