// The "QSO:" lines of the log view file as the core's scoring sequence and log walks read them.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace scoring {

// The QSO identifier of a log view line: the first word after "QSO:"; "" without one.
std::string QsoIdentifier(std::string_view line);
// Calls back for every line of the file that holds "QSO:", each cut to maxLength characters; false
// when the file can not be read. The callback returns false to stop.
bool ForEachQsoLine(const std::string& path, size_t maxLength, const std::function<bool(const std::string&)>& visit);

}  // namespace scoring
