// Reading the host's log-view file in the module (station records, category counts) and turning a
// log line into the worked-station record.
#pragma once

#include <string>
#include <string_view>

namespace vindle {

// Replaces the station records with those of every "QSO:" line of the file.
void ReadStationStatsFromLog(const std::string& logFile);
// Adds a record with the sequence flag for every listed call that has none.
void ReadStationCallFile(const std::string& fileName);
// Counts the category of every "QSO:" line of the file.
void ReadCategoryCountsFromLog(const std::string& logFile);
// Counts the category that the last category alias of the text names, on the mode code.
void CountCategoryOfLine(std::string_view line, int modeCode);

// radio, band, mode, dupe key and received exchange of a log line; "" without "QSO:".
std::string WorkedStationRecord(std::string_view logLine);

}  // namespace vindle
