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
    const bool timeUp = (NowLocal().Val - lastBackup_.Val) > GetBackupInterval();
    return (timeUp && LogViewChangedSinceBackup()) || qsosSinceBackup_ > Settings.QsosBetween;
}

bool TLogBackup::CopyInto(const std::string& file, const std::string& location) {
    status_ = "Backup in progress";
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
    qsosSinceBackup_ = 0;
    lastBackup_ = NowLocal();
    recordedModified_ = Modified(paths_.LogViewFile);
    return true;
}

bool TLogBackup::BackupRevisionLog() { return CopyInto(paths_.RevisionLog, Settings.RevisionLocation); }

bool TLogBackup::BackupLogViewCopy() { return CopyInto(paths_.LogViewFile, Settings.LogViewLocation); }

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
        ok = DirectoryExists(NormalizePath(Settings.Location)) && AppendLinesDurable(PendingLinesFile(), queue_);
        status_ = ok ? "" : "Copy process unsuccessful";
    }
    if (ok) NoteBackupDone();
    return ok;
}

bool TLogBackup::BackupAtClose() {
    if (!Settings.Enabled) return true;
    bool ok = BackupLogView();
    ok = BackupRevisionLog() && ok;
    ok = BackupLogViewCopy() && ok;
    return ok;
}

// ---------------------------------------------------------------- rates

TRates ComputeRates(const std::vector<TDateTime>& times, TDateTime now) {
    int hh, nn, ss, ms;
    DecodeTime(now, hh, nn, ss, ms);
    const double topOfHour = DateOf(now).Val + hh * OneHour;
    int thisHour = 0, ten = 0, sixty = 0;
    for (auto it = times.rbegin(); it != times.rend(); ++it) {
        const double t = it->Val;
        if (t <= now.Val - OneHour) break;
        ++sixty;
        if (t > now.Val - 10 * OneMinute) ++ten;
        if (t > topOfHour) ++thisHour;
    }
    TRates r;
    r.TenMinuteRate = 6 * ten;
    r.SixtyMinuteCount = sixty;
    // Projected from the time since the top of the hour (in whole milliseconds, so that 20:00 is not
    // taken for 19:59.999); nothing is projected in the hour's first minute.
    const double elapsedMs = std::round((now.Val - topOfHour) * 86400000.0);
    r.ThisHourRate = elapsedMs >= 60000.0 ? static_cast<int>(thisHour * 3600000.0 / elapsedMs) : 0;
    return r;
}

bool WriteRateRestartFile(const std::string& path, const std::vector<TDateTime>& times, TDateTime now) {
    const TRates r = ComputeRates(times, now);
    std::vector<std::string> lines = {
        "HourlyRateLastSixtyMins = " + std::to_string(r.SixtyMinuteCount),
        "HourlyRateLastTenMins = " + std::to_string(r.TenMinuteRate),
        "HourlyRateThisHour = " + std::to_string(r.ThisHourRate)};
    for (const TDateTime& t : times)
        if (t.Val >= now.Val - OneHour) lines.push_back("LOGTIME=" + FormatDateTime("mm/dd/yyyy hh:nn:ss", t));
    return RewriteLinesWhole(path, lines);
}

std::vector<TDateTime> ReadRateRestartFile(const std::string& path, TDateTime now, int* unreadable) {
    if (unreadable != nullptr) *unreadable = 0;
    std::vector<TDateTime> times;
    std::vector<std::string> lines;
    if (!ReadLines(path, lines)) return times;
    for (const std::string& line : lines) {
        const size_t at = line.find("LOGTIME=");
        if (at == std::string::npos) continue;
        TDateTime t;
        if (!TryParseStoredDateTime(Trim(std::string_view(line).substr(line.find('=', at) + 1)), t)) {
            if (unreadable != nullptr) ++*unreadable;
            continue;
        }
        if (t.Val >= now.Val - OneHour) times.push_back(t);
    }
    return times;
}

}  // namespace tovra::logging
