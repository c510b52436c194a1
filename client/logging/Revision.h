// Revising and deleting a logged QSO: the texts that record the change, the frequency of a QSO moved to
// another band, and the revised exchange values written back into the log list's item.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "client/logging/LogViewLine.h"

namespace tovra::logging {

constexpr size_t kChangeTextLength = 199;

// "REV_QSO:" or "RMV_QSO:", the id, one blank, then every value followed by one blank, cut at 199.
std::string RevisionText(const TLogItem& item);
std::string DeletionText(const TLogItem& item);

// True when the id was made at this operating position (its trailing letters are the position's).
bool IsOwnQsoId(const std::string& id, const std::string& position);

// The kilohertz of a QSO moved to newBand (metres): the same offset above the band's low edge (none
// when it lay more than 1 MHz above its own band's edge), kept inside the new band's edges.
int64_t FrequencyInBandKhz(int64_t oldKhz, int newBand);

// The revised exchange: the values parsed from the revised entry for the columns from the received
// call on, with their captions. An empty value keeps the logged one; a received report loses one
// trailing "R" (3 characters at most); a county-line call keeps its "_county" part.
struct TRevisedExchange {
    std::vector<std::string> Captions, Values;
};
// Applies band, mode and exchange to the item; `rcvdCall` is the sub-item of the received call.
void ApplyRevision(TLogItem& item, const TLogColumnRoles& roles, int newBand, const std::string& newMode,
                   const TRevisedExchange& exchange);

}  // namespace tovra::logging
