// Log backups into the operator's folder and the rate restart file.
#include "client/logging/LogBackup.h"

#include <cmath>

#include "strfcns/Strfcns.h"
#include "client/logging/LogText.h"
#include "platform/core/Files.h"
#include "platform/core/Paths.h"
#include "platform/core/TextUtil.h"

namespace tovra::logging {

namespace {
constexpr double OneHour = 1.0 / 24.0;
constexpr double OneMinute = 1.0 / 1440.0;

TDateTime Modified(const std::string& path) { return strfcns::FileModifiedTime(path.c_str()); }
}  // namespace

bool TLogBackup::LogViewChangedSinceBackup() const {
    return Modified(paths_.LogViewFile).Val > recordedModified_.Val;
}

bool TLogBackup::IsBackupDue() const {
    if (!Settings.Enabled) return false;
    // Both sides are in days: a setting of 30 minutes gives 30 / 1440, about 0.0208.
    const bool timeUp = (NowLocal().Val - lastBackup_.Val) > GetBackupInterval();
    // Elapsed time counts only if the log view file has changed, while the QSO count is enough by
    // itself; with QsosBetween at 10, the eleventh QSO makes a backup due.
    return (timeUp && LogViewChangedSinceBackup()) || qsosSinceBackup_ > Settings.QsosBetween;
}

bool TLogBackup::CopyInto(const std::string& file, const std::string& location) {
    status_ = "Backup in progress";
    // An empty result means the copy failed; the failure text then stays until the next backup
    // step replaces it.
    if (CopyIntoFolderVerified(file, NormalizePath(location)).empty()) {
        status_ = "Copy process unsuccessful";
        return false;
    }
    status_.clear();
    return true;
}

void TLogBackup::NoteBackupDone() {
    queue_.clear();
    qsosSinceBackup_ = 0;
    lastBackup_ = NowLocal();
    recordedModified_ = Modified(paths_.LogViewFile);
}

bool TLogBackup::BackupLogView() {
    if (!CopyInto(paths_.LogViewFile, Settings.Location)) return false;
    // Resets the counter and times as NoteBackupDone does, but leaves queue_ alone, so a later
    // append still writes those lines.
    qsosSinceBackup_ = 0;
    lastBackup_ = NowLocal();
    recordedModified_ = Modified(paths_.LogViewFile);
    return true;
}

bool TLogBackup::BackupRevisionLog() { return CopyInto(paths_.RevisionLog, Settings.RevisionLocation); }

bool TLogBackup::BackupLogViewCopy() { return CopyInto(paths_.LogViewFile, Settings.LogViewLocation); }

// Gives false without copying when backups are off; a successful test counts as a backup and
// restarts the interval.
bool TLogBackup::BackupPathFailed() { return Settings.Enabled && !BackupLogView(); }

std::string TLogBackup::PendingLinesFile() const {
    return PathJoin(NormalizePath(Settings.Location), ChangeFileExt(ExtractFileName(paths_.LogViewFile), ".bkp"));
}

bool TLogBackup::BackupPendingLines(bool copy) {
    bool ok;
    if (copy) {
        ok = CopyInto(paths_.LogViewFile, Settings.Location);
    } else {
        status_ = "Backup in progress";
        // The folder is checked first, so no append is tried when it is missing.
        ok = DirectoryExists(NormalizePath(Settings.Location)) && AppendLinesDurable(PendingLinesFile(), queue_);
        status_ = ok ? "" : "Copy process unsuccessful";
    }
    // Runs only on success, so failed lines stay queued for the next try.
    if (ok) NoteBackupDone();
    return ok;
}

bool TLogBackup::BackupAtClose() {
    if (!Settings.Enabled) return true;
    bool ok = BackupLogView();
    // The call stands left of && so that it runs even after an earlier copy failed.
    ok = BackupRevisionLog() && ok;
    ok = BackupLogViewCopy() && ok;
    return ok;
}

}  // namespace tovra::logging
