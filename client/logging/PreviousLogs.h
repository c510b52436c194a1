// Earlier logs feeding the call database's exchange store, the extended log, the logging time stamp
// and the positions found in the log.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "client/logging/LogHost.h"
#include "platform/core/DateTime.h"

namespace tovra::logging {

// The worked-station record "0,20,CW,<call>,[<exchange>]" of one line of an earlier log (Cabrillo,
// ADIF or a log view file); nothing for header lines and lines without a call sign.
std::optional<std::string> PreviousLogRecord(const std::string& line, bool exchangeWanted);

struct TPreviousLogImport {
    bool Readable = false;
    int Records = 0;
};
// Reads one earlier log whole-line by whole-line into the exchange store.
TPreviousLogImport ImportPreviousLog(const std::string& path, bool exchangeWanted, ILogHost& host);

// The readable readings of earlier logs in this run, counted in order (main thread). Reading files
// again in the order they were last read, none of them changed since, gives the exchange store
// nothing new: their records are the same and nothing came between.
uint64_t PreviousLogReadings();
// True when the last readings, all after the first `since`, were these files in this order and each is
// still as its reading found it (the same file, size and modification time). False for no files.
bool ReadLastAndUnchanged(const std::vector<std::string>& paths, uint64_t since);

// ---- logging time stamp
struct TLoggingTimeStamp {
    std::string Text;      // "yyyy-mm-dd hhnnss " cut to n characters
    bool FromGps = false;
    std::string Warning;   // set when the GPS time was wanted but could not be read
};
// GPS time when chosen and readable; otherwise the computer's UTC clock plus the hour offset.
TLoggingTimeStamp FormatLoggingTimeStamp(bool gpsSource, int offsetHours, ILogHost& host, size_t n = 18);
// The same time as a date-time (a note's stamp, a listed QSO's time); fromGps tells which clock gave it.
// A GPS time that can not be read is noted in the activity log and the computer's clock stands in.
TDateTime LoggingDateTime(bool gpsSource, double offsetHours, ILogHost& host, bool* fromGps = nullptr);

// The signal report of a sent message: its first word that reads as one ("599", "59", a cut "5NN"
// as "599"); "" when it has none.
std::string ReportOfMessage(const std::string& message);

// ---- extended log
std::string FormatExtendedLogLine(const std::string& timeStamp, int bandMetres, const std::string& mode,
                                  const std::string& sentCheckText, const std::string& lastSentRst,
                                  const std::string& entryText);
bool AppendExtendedLogLine(const std::string& path, const std::string& line);

// The operating-position letters of the QSO ids in the log view file, sorted, each once.
std::vector<std::string> ListLogPositions(const std::string& logViewFile);

}  // namespace tovra::logging
