// Reading the contest definition file and the restart keys: keys by name (text before the first
// "=", without case) and by prefix (the line begins with the key, case matters).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "contests/vindle/VindleState.h"

namespace vindle {

// Lines of a text file; false when it cannot be read.
bool ReadFileLines(const std::string& path, std::vector<std::string>& lines);

// The value of the first line whose name part equals the key without case; "" when none. found
// tells whether a line had the key.
std::string ValueByName(const std::vector<std::string>& lines, std::string_view key, bool* found = nullptr);
// The value of a prefix line: after the first "=" up to the next "=" (and the first "," when comma).
std::string PrefixValue(std::string_view line, bool comma);

// A folder or file value joined to the program folder; "" when it leads out of the installation.
std::string BelowProgramFolder(const std::string& programFolder, std::string_view value);

// The restart keys of the host's restart file; false when it cannot be read (flags then cleared).
bool ReadRestartKeys(TVindleState& s);
// The main keys (identity, folders, exchange, sessions, per-location exchange types, adders).
bool ReadMainKeys(TVindleState& s, const std::string& path);
// Web addresses, call data file, classes, bonuses and constants, files and limits.
bool ReadFurtherKeys(TVindleState& s, const std::string& path);

}  // namespace vindle
