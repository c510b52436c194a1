// The files of the call database: the call tokens found in a contest's call data file, the sorted
// list of them (DtaOut.dat) and the readable dumps of the two stores (DupeData.dat, ExchData.dat).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "dupestore/DupeData.h"

namespace dupestore {

constexpr size_t kMaxTokenLength = 15;

// The distinct call-shaped tokens of the bytes, in ascending order without case.
std::vector<std::string> ScanCallTokens(std::string_view bytes);
// False when the file cannot be read (calls left empty).
bool ReadCallDataFile(const std::string& path, std::vector<std::string>& calls);

// One call a line, CR LF.
std::string CallListText(const std::vector<std::string>& calls);
// Bucket headings with each bucket's stations, CR LF.
std::string StoreDumpText(const TDupeData& store);

// Replaces the file with the text; false when it cannot be written.
bool WriteOutputFile(const std::string& path, std::string_view text);

}  // namespace dupestore
