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

// Writes into mergeDest the log view file's header line and its "QSO:" lines of the log view file with the records' log
// lines put in among them by QSO time. The log view file itself is not touched.
bool MergeReconQsos(const std::string& logViewFile, const std::string& mergeDest, const std::vector<TSortQso>& qsos);

}  // namespace tovra::logging
