// Recognisers and token pickers for "QSO:" lines of the log-view file and of Cabrillo logs, the
// band of a frequency, and the conversion of a log-view line to a fixed-column Cabrillo line.
#pragma once

#include <string>
#include <string_view>

#include "platform/core/DateTime.h"
#include "platform/core/TStringList.h"

namespace cfw {

// The band in metres of a frequency in kHz (160 .. 2).
int BandOfFrequency(int kHz);

enum TLogLineFormat { lfUnknown = -1, lfLogView = 0, lfCabrillo = 1 };

bool IsLogViewQsoLine(std::string_view line);
bool IsCabrilloQsoLine(std::string_view line);
int LogLineFormat(std::string_view line);
bool IsLogViewFile(const std::string& path);
bool IsCabrilloFile(const std::string& path);

// The sender's location and the sending call of a "QSO:" line (format 1 Cabrillo, else log view).
std::string SentLocationOfLine(std::string_view line, int format);
std::string SentCallOfLine(std::string_view line, int format);

// Appends the sender's location (at most 6 characters) of every "QSO:" line of the file.
void CollectSentCounties(const std::string& path, TStringList& list, int format);
// The sending call of the first "QSO:" line (bounded to n); false only for a negative format.
bool ReadSentCallFromLog(const std::string& path, std::string& call, int format, int n);
// The latest date and time (UTC) of the file's log-view "QSO:" lines; false when it has none.
bool LastQsoTimeOfLog(const std::string& path, TDateTime& at);
// Index of the first list entry that contains the line's sender location; -1 when none.
int FindSentCountyIndex(std::string_view line, const TStringList& list, int format);

// The fixed-column Cabrillo "QSO:" line of a log-view line, bounded to n characters.
std::string LogViewLineToCabrillo(std::string_view logViewLine, int n);

}  // namespace cfw
