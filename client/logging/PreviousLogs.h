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

// A file as one reading found it (device, inode, size, modification time).
struct TFileStamp {
    uint64_t Device = 0, Inode = 0;
    int64_t Size = -1, ModifiedNs = 0;
    bool operator==(const TFileStamp&) const = default;
};
std::optional<TFileStamp> FileStampOf(const std::string& path);

// An earlier log read and its records built, without the host: a reading any thread may make while
// the main thread works on, which the filing takes as long as the file is still as it was read.
struct TPreviousLogReading {
    struct TEntry {
        size_t LineStart = 0, LineLength = 0;      // in Text
        size_t RecordStart = 0, RecordLength = 0;  // in Records
    };
    std::string Path;
    bool ExchangeWanted = true;
    bool Readable = false;
    std::optional<TFileStamp> Stamp;  // taken before the reading
    std::string Text;                 // the file's text
    std::string Records;              // the records of the lines that give one, one after another
    std::vector<TEntry> Entries;
};
TPreviousLogReading ReadPreviousLog(const std::string& path, bool exchangeWanted);

struct TPreviousLogImportOptions {
    // A reading of the same file made before (ReadPreviousLog): its records are filed while the file
    // is still readable and as that reading found it; otherwise the file is read again.
    const TPreviousLogReading* ReadAhead = nullptr;
};
// Reads one earlier log whole-line by whole-line into the exchange store, then makes the worked-calls
// list again unless it is what that would make (a filing that gave the call database no new call).
TPreviousLogImport ImportPreviousLog(const std::string& path, bool exchangeWanted, ILogHost& host,
                                     const TPreviousLogImportOptions& options = {});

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
