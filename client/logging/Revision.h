// Revising and deleting a logged QSO: the texts that record the change, the frequency of a QSO moved to
// another band, and the revised exchange values written back into the log list's item.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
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

// A change text cut at its 199 characters may lack the item's last values.
bool IsCutChangeText(std::string_view record);
// The change text made in a log file's text: the first QSO line of the record's id takes the revised
// values (those of a cut text, the logged ones beyond it) or goes. False when no line has the id.
bool ApplyChangeText(std::string& text, std::string_view record);

// How far the log view file shows the revision log: a small file beside the revision log holds the
// revision log's size up to which every change text is in the log view file, and the revision log's
// first line, which tells one revision log from the next. Every write of the log view file from the
// list writes it after the file is in place; the resume makes the change texts beyond it.
std::string RevisionMarkPath(const std::string& revisionLog);
// The mark of the revision log as it stands ("" without a revision log path).
std::string RevisionMarkText(const std::string& revisionLog);
bool WriteRevisionMark(const std::string& revisionLog);
// A revision log without a mark (one kept before marks were) is taken as shown whole: its mark is
// written before a change text is added to it.
bool EnsureRevisionMark(const std::string& revisionLog);
// The resume's step: the change texts that the log view file does not show yet are made in it, in
// their order, each once (the file is replaced whole, then the mark); answers how many there were,
// -1 when the file could not be written.
int ApplyUnshownChanges(const std::string& logViewFile, const std::string& revisionLog);

}  // namespace tovra::logging
