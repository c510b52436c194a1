// The "QSO:" lines of the log view file as the core's scoring sequence and log walks read them.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace scoring {

// What the scoring takes from a worked-station record ("side,band,mode,dupe key,exchange"): the entry
// side (2 for the right radio, else 1), the band in metres, the mode and the dupe key.
struct TRecordQso {
    int Side = 1;
    int Band = 0;
    std::string Mode, Key;
};
TRecordQso RecordQso(const std::string& record);

// The QSO identifier of a log view line: the first word after "QSO:"; "" without one.
std::string QsoIdentifier(std::string_view line);
// Calls back for every line of the file that holds "QSO:", each cut to maxLength characters; false
// when the file can not be read. The callback returns false to stop.
bool ForEachQsoLine(const std::string& path, size_t maxLength, const std::function<bool(const std::string&)>& visit);

}  // namespace scoring
