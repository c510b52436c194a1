// Backups of the logs into a folder that the operator chose (timed, after rewrites and at close), and
// the rate restart file that carries the QSO times of the last hour across a restart.
#pragma once

#include <string>
#include <vector>

#include "client/core/Backupsettings.h"
#include "client/logging/LogPaths.h"
#include "client/logging/Rateunit.h"
#include "platform/core/DateTime.h"

namespace tovra::logging {

using ::TBackupSettings;

class TLogBackup {
public:
    explicit TLogBackup(TLogFilePaths paths) : paths_(std::move(paths)) {}

    TBackupSettings Settings;
    void SetMinutesBetweenBackups(int minutes) { Settings.MinutesBetween = minutes; }
    double GetBackupInterval() const { return Settings.MinutesBetween / 1440.0; }

    // One entry per log line of a logged QSO; NoteLoggedQso once per QSO.
    void QueueLineForBackup(const std::string& line) { queue_.push_back(line); }
    void NoteLoggedQso() { ++qsosSinceBackup_; }

    bool IsBackupDue() const;
    bool LogViewChangedSinceBackup() const;

    // Copies into the backup folders; a name that is taken gets a new one, so earlier copies stay.
    bool BackupLogView();
    bool BackupRevisionLog();
    bool BackupLogViewCopy();
    // Makes a real copy to prove the folder (only while backups are on).
    bool BackupPathFailed();
    // copy: a copy of the log view file into the folder; otherwise the queued lines are appended to
    // the backup file inside the folder. A failure keeps the queue and the counters.
    bool BackupPendingLines(bool copy);
    // The closing backups, when backups are on; true when every copy was made.
    bool BackupAtClose();

    // The status bar text of the last step ("Backup in progress", "Copy process unsuccessful", ...).
    const std::string& StatusText() const { return status_; }
    int QsosSinceBackup() const { return qsosSinceBackup_; }
    TDateTime LastBackupTime() const { return lastBackup_; }
    const std::vector<std::string>& Queue() const { return queue_; }
    // The file that timed backups append to.
    std::string PendingLinesFile() const;

private:
    bool CopyInto(const std::string& file, const std::string& location);
    void NoteBackupDone();

    TLogFilePaths paths_;
    std::vector<std::string> queue_;
    int qsosSinceBackup_ = 0;
    TDateTime lastBackup_;     // day 0: the first check finds the time condition met
    TDateTime recordedModified_;
    std::string status_;
};

// ---- rate meter counts and its restart file (the meter's own unit)
using ::ComputeRates;
using ::ReadRateRestartFile;
using ::TRates;
using ::WriteRateRestartFile;

}  // namespace tovra::logging
