// Offline reconciliation with the logging server: the queue of records kept while not connected, the
// records the server hands over for a busy reconciliation, their order, and the merge into the log.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/DateTime.h"

namespace tovra::logging {

inline constexpr size_t kReconLineLength = 250;

// ";RECON:mm/dd/yyyy hhnnss:" and the record without its ";", at most 250 characters.
std::string ReconQueueLine(TDateTime localNow, std::string_view record);
// The lines of the queue file that hold a reconciliation record, in file order (none for a missing file).
std::vector<std::string> ReconQueueRecords(const std::string& queueFile);
// The record a queue line keeps, without its ";" ("LOG_QSO:12A ..."): what follows the marker and the
// time; "" for a line without the marker.
std::string RecordOfQueueLine(std::string_view line);

// The server reconciliation file's line for a "SAVE_RECON_MSG:" record: its four ":"-separated fields
// joined again; false when the record has fewer than four.
bool ServerReconLine(std::string_view record, std::string& line);

// One record of the server reconciliation file.
struct TSortQso {
    std::string Source = "0.0.0.0";  // 19 characters
    TDateTime RecordTime;
    std::string Keyword;  // "LOG_QSO", "REV_QSO", "RMV_QSO"
    std::string Payload;
    std::string LogLine;  // "QSO:" + payload, 150 characters
    std::string QsoKey;   // the first 5 characters of the log line's first word after "QSO:"
    std::string QsoTime;  // "yyyy-mm-dd hhnnss" of the QSO, comparable as text ("" when the line has none)
};
bool ParseSortQso(std::string_view line, TSortQso& record);

int CompareReconRecordsByTime(const TSortQso& a, const TSortQso& b);
int CompareSortQsoByQsoTime(const TSortQso& a, const TSortQso& b);

// The records of a reconciliation merged into a log in QSO order: the log view file (the network
// client's merge of what the server handed over) or an activity log (whose lines are reconciliation
// records themselves, under a new heading). Every other line of the log stays where it was.
enum class TMergeTarget { ActivityLog, LogView };

class TMergeQsos {
public:
    // records: sorted by CompareSortQsoByQsoTime. Writes the scratch file's heading at once (an activity
    // log's created line; a log view file keeps its own header line in place).
    TMergeQsos(std::string log, std::string scratchFile, std::vector<TSortQso> records, const std::string& contestName,
               TMergeTarget target = TMergeTarget::ActivityLog);
    // The log's lines with every record placed once among its QSO lines, into the scratch file; into a
    // log view file a QSO whose id it holds already is not put again. False when the scratch file could
    // not be written.
    bool Merge();
    // Keeps a copy of the log beside it, then replaces the log by the merged file; answers the copy's
    // path ("" on failure, the log then stays as it was).
    std::string CopyBack();
    const std::vector<std::string>& MergedLines() const { return merged_; }

private:
    bool ReadsAsQso(const std::string& line, TSortQso& qso) const;
    std::string log_, scratchFile_;
    std::vector<TSortQso> records_;
    TMergeTarget target_;
    std::vector<std::string> merged_;
};

}  // namespace tovra::logging
