// Small text helpers of the application core: bounded copies into callers' buffers, the
// KEY=VALUE line cut shared by the configuration, restart and device files, and field splitting.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// The first n characters of s (all of s when shorter).
std::string CutText(std::string_view s, int n);
// Copies at most n characters and a terminator: the buffer holds n + 1 characters.
void CopyToBuffer(char* buffer, int n, std::string_view s);
// The leading decimal integer of s after leading blanks ("12abc" -> 12); 0 when it has none.
int LeadingInt(std::string_view s);
// True for "YES" in any case.
bool IsYes(std::string_view s);
// "YES" or "NO".
const char* YesNo(bool on);

// Cuts a settings line: the key is the text before the first "=", the value everything after it.
// False when the line has no "=", an empty key or an empty value (such a line is ignored).
bool SplitSettingLine(std::string_view line, std::string& key, std::string& value);

// Splits at any of the separator characters; empty fields are skipped.
std::vector<std::string> SplitFields(std::string_view text, std::string_view separators);

// The path as given when it exists, else the existing file whose name differs only in case,
// else the path as given (so that a later "missing" report names the expected file).
std::string ExistingPath(const std::string& path);
