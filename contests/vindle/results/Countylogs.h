// County logs after the party: the log split into one file per county the QSOs were sent from, as
// Cabrillo QSO lines, as a short list of the stations worked, or as an upload set (Uploadfiles.h).
// Works on the contest's log view file (format 0) and on a Cabrillo log (format 1) alike.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "contestframework/AdifTags.h"
#include "contests/vindle/AdifExport.h"
#include "contests/vindle/results/Uploadfiles.h"

namespace vindle {

// The short-form line of a "QSO:" line: date, time, mode, kHz, the received fields and the tail.
std::string LogLineToShortForm(std::string_view line, int format);
// The Cabrillo line of a "QSO:" line, trailing blanks removed.
std::string LogLineToCountyLogLine(std::string_view line, int format);
// "<folder>/<call>_<county>.log".
std::string CountyLogPath(const std::string& folder, std::string_view call, std::string_view county);
// The short form's first lines of a county file.
std::string ShortFormHeader(std::string_view call, std::string_view county);

enum class TCountyLogKind { Cabrillo, ShortForm };
// Writes one file per county of the set (each created afresh) and puts every QSO line into the file
// of its own sent county. Returns the paths in the set's order; false with a message when the log
// can't be read, has no sent call, or a file can't be written (then nothing is written).
bool WriteCountyLogs(const std::string& logPath, int format, const std::vector<std::string>& counties,
                     const std::string& folder, TCountyLogKind kind, std::vector<std::string>& paths,
                     std::string& error);

// What the county upload set needs besides the log.
struct TCountyUploadSetup {
    std::string ContestShortName;
    TUploadStation Station;  // call unused: the log's sent call stands
    std::vector<cfw::TADIFTag> Tags;
    TAdifCounties Counties;
};
// The state of the upload locations: the short name's first two characters before its "-".
std::string UploadStateOfContest(std::string_view contestShortName);
// The sorted location names ("state-county") of the log's QSO lines.
bool CountyUploadLocations(const std::string& logPath, int format, std::string_view state,
                           std::vector<std::string>& names, std::string& call, std::string& error);
// The ADIF text of one "QSO:" line: the words after "QSO:" (and the log view's operator and side) as
// the values of the tags in their order.
std::string CountyAdifRecord(std::string_view line, int format, const std::vector<cfw::TADIFTag>& tags,
                             const TAdifCounties& counties);
// The whole upload set of the log: station data, batch file and one ADIF file per location. The ADIF
// paths in the locations' order; false with a message (nothing written).
bool WriteCountyUploadSet(const std::string& logPath, int format, const std::string& folder,
                          const TCountyUploadSetup& setup, std::vector<std::string>& paths, std::string& error);

}  // namespace vindle
