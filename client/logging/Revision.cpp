// Revising and deleting a logged QSO: change texts, band moves and the revised exchange.
#include "client/logging/Revision.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>

#include "client/logging/LogText.h"
#include "client/logging/Netprotocol.h"
#include "platform/core/Files.h"
#include "platform/core/Paths.h"
#include "platform/core/TextUtil.h"
#include "strfcns/Strfcns.h"

namespace tovra::logging {

namespace {

// The blank after each value matters to ApplyChangeText: a cut text that does not end in a blank
// may have lost part of its last value.
std::string ChangeText(const char* keyword, const TLogItem& item) {
    std::string text = keyword + item.Id() + " ";
    for (const std::string& value : item.SubItems) text += value + " ";
    return Cut(text, kChangeTextLength);
}

int64_t LowEdgeHz(int band) {
    int64_t low = 0, high = 0;
    strfcns::BandEdgesHz(band, low, high);
    return low;
}

}  // namespace

std::string RevisionText(const TLogItem& item) { return ChangeText("REV_QSO:", item); }
std::string DeletionText(const TLogItem& item) { return ChangeText("RMV_QSO:", item); }

bool IsOwnQsoId(const std::string& id, const std::string& position) {
    // IsOwnQsoRecord takes a record rather than a bare id, so the "QSO:" mark is put in front.
    return !id.empty() && IsOwnQsoRecord("QSO:" + id, position);
}

// With low edges of 14000 and 7000 kHz, 14025 lies 25 kHz up and becomes 7025.
int64_t FrequencyInBandKhz(int64_t oldKhz, int newBand) {
    const int64_t oldHz = oldKhz * 1000;
    int64_t offset = oldHz - LowEdgeHz(strfcns::FrequencyKhzToBand(oldKhz));
    if (offset < 0 || offset > 1000000) offset = 0;
    int64_t low = 0, high = 0;
    if (!strfcns::BandEdgesHz(newBand, low, high)) return (offset + low) / 1000;
    // Keeps a QSO from high in a wide band inside a narrower one: an offset of 350 kHz moved to a
    // band of 7000 to 7300 gives 7300.
    return std::clamp(low + offset, low, high) / 1000;
}

// Changes the item in place, and only in columns it has: a role that is negative or past the
// item's values is skipped.
void ApplyRevision(TLogItem& item, const TLogColumnRoles& roles, int newBand, const std::string& newMode,
                   const TRevisedExchange& exchange) {
    auto valid = [&item](int sub) { return sub >= 0 && sub < static_cast<int>(item.SubItems.size()); };
    if (valid(roles.Frequency) && newBand > 0) {
        const int64_t khz = std::atoll(item.SubItems[roles.Frequency].c_str());
        // A QSO already in the new band keeps its exact frequency, and a value that does not read
        // as a positive number is left alone.
        if (khz > 0 && strfcns::FrequencyKhzToBand(khz) != newBand)
            item.SubItems.Set(roles.Frequency, std::to_string(FrequencyInBandKhz(khz, newBand)));
    }
    if (valid(roles.Mode) && !newMode.empty()) item.SubItems.Set(roles.Mode, newMode);
    if (!valid(roles.RcvdCall)) return;
    for (size_t k = 0; k < exchange.Values.size(); ++k) {
        // The values run side by side with the columns from the received call on, so value k
        // belongs to sub-item RcvdCall + k; once one falls outside the item, so do all after it.
        const int sub = roles.RcvdCall + static_cast<int>(k);
        if (!valid(sub)) break;
        std::string value = exchange.Values[k];
        if (value.empty()) continue;
        const std::string caption = k < exchange.Captions.size() ? exchange.Captions[k] : std::string();
        if (ContainsText(caption, "RcvdRST")) {
            // The "R" goes before the cut to three characters: "59R" fits in three and would
            // otherwise keep it.
            if (!value.empty() && value.back() == 'R') value.pop_back();
            value = Cut(value, 3);
        }
        const std::string logged = item.SubItems[sub];
        // What the operator left as it was stays exactly as logged.
        if (value == logged) continue;
        // A logged "CALL1_KENT" revised to "CALL2" becomes "CALL2_KENT"; a revised call with its
        // own "_" part is taken as it is.
        const size_t county = logged.find('_');
        if (sub == roles.RcvdCall && county != std::string::npos && value.find('_') == std::string::npos)
            value += logged.substr(county);
        item.SubItems.Set(sub, value);
    }
}

// A text that came to exactly 199 characters uncut also counts as cut. ApplyChangeText then only
// fills up from the logged values, so nothing is lost by it.
bool IsCutChangeText(std::string_view record) { return record.size() >= kChangeTextLength; }

// Walks the text line by line, changes the first QSO line with the record's id, compared without
// regard to case, and stops there. text is untouched when the answer is false.
bool ApplyChangeText(std::string& text, std::string_view record) {
    const bool removal = record.rfind("RMV_QSO:", 0) == 0;
    if (!removal && record.rfind("REV_QSO:", 0) != 0) return false;
    TLogItem change;
    if (!TLogList::ParseQsoLine(record, change)) return false;
    const std::string id = UpperCase(change.Id());
    for (size_t start = 0; start < text.size();) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        const std::string_view line(text.data() + start, end - start);
        if (line.find("QSO:") != std::string_view::npos && !IsHeaderLine(line) && UpperCase(QsoIdOfLine(line)) == id) {
            // A removal takes the newline along, so no empty line stays behind; the last line may
            // have none.
            const size_t next = end < text.size() ? end + 1 : end;
            if (removal) {
                text.erase(start, next - start);
                return true;
            }
            std::vector<std::string> values = change.SubItems;
            if (IsCutChangeText(record)) {
                // The values the cut left out (and the one it may have cut short) stay as logged.
                if (record.back() != ' ' && !values.empty()) values.pop_back();
                TLogItem logged;
                TLogList::ParseQsoLine(line, logged);
                const std::vector<std::string> kept = logged.SubItems;
                for (size_t k = values.size(); k < kept.size(); ++k) values.push_back(kept[k]);
            }
            std::string revised = "QSO:" + change.Id() + " ";
            for (size_t k = 0; k < values.size(); ++k) revised += (k ? " " : "") + values[k];
            // Only the line itself is replaced, up to but not including its newline, so the lines
            // around it stay separate.
            text.replace(start, end - start, revised);
            return true;
        }
        start = end + 1;
    }
    return false;
}

namespace {

// The revision log's size and its first line, as the mark holds them; only the first line is read,
// however long the log has grown.
bool ReadRevisionLogHead(const std::string& revisionLog, int64_t& size, std::string& first) {
    // A negative size means there is no revision log to read, which the callers treat apart from
    // an empty one.
    size = FileSizeOf(revisionLog);
    first.clear();
    if (size < 0) return false;
    std::ifstream in(revisionLog, std::ios::binary);
    char c = 0;
    while (first.size() < MaxLogLineLength && in.get(c) && c != '\n') first.push_back(c);
    while (!first.empty() && first.back() == '\r') first.pop_back();
    return true;
}

}  // namespace

// Only a dot after the last slash starts an extension: "logs/rev.txt" gives "logs/rev.shown",
// while "logs.d/rev" gives "logs.d/rev.shown".
std::string RevisionMarkPath(const std::string& revisionLog) {
    const size_t dot = revisionLog.rfind('.');
    const size_t slash = revisionLog.find_last_of("/\\");
    const bool hasExt = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    return (hasExt ? revisionLog.substr(0, dot) : revisionLog) + ".shown";
}

std::string RevisionMarkText(const std::string& revisionLog) {
    if (revisionLog.empty()) return "";
    int64_t size = 0;
    std::string first;
    // Without a revision log the mark says that nothing is shown yet, so every change text of a
    // log started later lies beyond it.
    if (!ReadRevisionLogHead(revisionLog, size, first)) return "0\n\n";
    return std::to_string(size) + "\n" + first + "\n";
}

bool WriteRevisionMark(const std::string& revisionLog) {
    return !revisionLog.empty() && WriteFileAtomic(RevisionMarkPath(revisionLog), RevisionMarkText(revisionLog));
}

// An existing mark is left as it is: it may stand behind the revision log, and that gap is what
// ApplyUnshownChanges has to make good.
bool EnsureRevisionMark(const std::string& revisionLog) {
    return revisionLog.empty() || FileExists(RevisionMarkPath(revisionLog)) || WriteRevisionMark(revisionLog);
}

int ApplyUnshownChanges(const std::string& logViewFile, const std::string& revisionLog) {
    std::string mark;
    if (revisionLog.empty() || !ReadFileText(RevisionMarkPath(revisionLog), mark)) return 0;
    const std::vector<std::string> marked = SplitWords(mark, "\n");
    int64_t size = 0, shown = 0;
    std::string first;
    if (marked.empty() || !ReadRevisionLogHead(revisionLog, size, first)) return 0;
    shown = std::atoll(marked[0].c_str());
    // A mark of an earlier revision log: every change text of this one is still to be made.
    if ((marked.size() > 1 ? marked[1] : std::string()) != first || shown > size) shown = 0;
    if (shown >= size) return 0;
    std::vector<std::string> changes;
    int64_t offset = 0;
    ForEachLine(revisionLog, [&](std::string_view line) {
        // Counts the bytes up to and including each line's newline. Lines of 50 and 60 characters
        // end at 51 and 112, so with a mark of 51 only the second is still to be made.
        const int64_t end = offset + static_cast<int64_t>(line.size()) + 1;
        if (end > shown && (line.rfind("REV_QSO:", 0) == 0 || line.rfind("RMV_QSO:", 0) == 0)) changes.emplace_back(line);
        offset = end;
    });
    // Nothing to make in the log view file, but the mark still moves up so that these lines are
    // not looked at again.
    if (changes.empty()) return WriteRevisionMark(revisionLog) ? 0 : -1;
    std::string text;
    if (!ReadFileText(logViewFile, text)) return -1;
    // A change whose id has no line in the file alters nothing, yet is still part of the count
    // answered.
    for (const std::string& change : changes) ApplyChangeText(text, change);
    // The file goes first and the mark after it. If the program stops between the two, the same
    // revisions are made again at the next resume and give the same lines; the other way round
    // they would be lost.
    if (!RewriteFileWhole(logViewFile, text)) return -1;
    WriteRevisionMark(revisionLog);
    return static_cast<int>(changes.size());
}

}  // namespace tovra::logging
