// Small text and file helpers of the multiplier units (kept in their own namespace, cfw::multhelp).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/TStringList.h"
#include "platform/core/TextUtil.h"

namespace cfw::multhelp {

// Copies the text without its blanks, tabs, carriage returns and line feeds.
std::string RemoveWhitespace(std::string_view text);
TWordViews Words(std::string_view text);
bool Contains(std::string_view text, std::string_view part);
// Leading decimal number of the text ("12.5mi" 12.5); 0 when it starts with no number. Locale-free.
double NumberOrZero(std::string_view text);
int IntOrZero(std::string_view text);

// Stored names may use "\" and may differ in letter case from the file on disk.
std::string NormalizeSlashes(std::string_view path);
std::string ResolveExistingFile(const std::string& path);  // "" when there is no such file
// Every line of the file, whole, without its CR LF or LF.
// Sorted, duplicates ignored: the form of every name list of the model.
void MakeSortedUnique(TStringList& list);

bool ReadLines(const std::string& path, std::vector<std::string>& lines);

}  // namespace cfw::multhelp
