// The log archive (SavedLogs) that a server's clear-logs request and a pre-merge start, the server
// queue files, and the two small answers the network client builds from the log.
#pragma once

#include <string>
#include <vector>

#include "client/logging/LogHost.h"
#include "client/logging/LogPaths.h"
#include "client/logging/LogViewFile.h"

namespace tovra::logging {

// A record kept for the server while not connected: ";RECON:", the local time "mm/dd/yyyy hhnnss",
// ":" and the record without its leading ";", cut to 250 characters.
std::string FormatReconQueueLine(std::string_view record, double localTime);

// The archive tag as it may stand in a file name: letters, digits, "_" and "-" only.
std::string SafeArchiveTag(std::string_view tag);

struct TArchiveResult {
    bool Archived = false;            // every copy made and verified, the logs started anew
    std::string Folder;               // SavedLogs/<contest>_<year>
    std::string Tag;                  // the tag as used in the names
    std::vector<std::string> Copies;  // the archived files
    std::string Failure;              // why nothing was deleted
};

class TLogArchive {
public:
    TLogArchive(TLogFilePaths paths, ILogHost& host, TLogViewCore& logView)
        : paths_(std::move(paths)), host_(host), logView_(logView) {}

    // Copies the activity log, the log view file, the revision log and the reconciliation queue into
    // the archive folder, verifies the copies, and only then starts the logs anew. Earlier archives
    // are never replaced. Queued reconciliation records stay queued.
    TArchiveResult ArchiveLogs(const std::string& message);
    // New logs for the current contest.
    void ClearLogs();

    bool CreateActivityLog();
    bool CreateRevisionLogForContest();
    bool DeleteActivityLog();
    bool DeleteLogViewFile();
    bool DeleteRevisionLog();
    bool DeleteServerReconQueue();
    bool DeleteServerReconMessages();
    bool DeleteMissedServerMessages();
    bool CreateServerReconQueue();
    bool CreateServerReconMessages();
    bool CreateMissedServerMessages();
    bool AppendServerReconQueue(const std::string& text);
    bool AppendServerReconMessage(const std::string& text);

    // "SCORE:0 <mults> <score>", cut to n characters.
    std::string FormatScoreMessage(size_t n = 100);
    // "LAST_QSOID:" and the last id of the position named after the keyword; false (and an empty
    // answer) when the request names no position.
    bool FormatLastQsoIdMessage(const std::string& request, std::string& answer);

private:
    std::string CreatedLine(const std::string& what) const;
    TLogFilePaths paths_;
    ILogHost& host_;
    TLogViewCore& logView_;
};

}  // namespace tovra::logging
