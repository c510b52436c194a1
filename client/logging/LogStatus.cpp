// Status texts of the backups and the extended log, the backup dialog and timer, the rate times, and
// the small checks of the log menu entries.
#include "client/logging/LogStatus.h"

#include "client/logging/LogText.h"
#include "platform/core/Files.h"
#include "platform/core/Paths.h"
#include "platform/core/SettingsFile.h"
#include "platform/core/TextUtil.h"

namespace tovra::logging {

namespace {
// Turns the state of the backups and the extended log into TStatusView values for the window to
// show, and runs the backup dialog and the timer step against a caller-owned TLogBackup. Start-up
// and the dialog both write the settings or read them before calling BackupPathFailed, and share
// one success view. The remaining functions keep no state between calls and work from files, text
// or callbacks passed in.
constexpr int MinutesChoices[] = {5, 10, 15, 20, 25, 30, 40, 50, 60};
constexpr int QsoChoices[] = {1, 5, 10, 15, 20, 25, 30, 35, 40, 45, 50, 55, 60};

// The array length is deduced from the argument, so a list can grow without a count to update.
// Example: 30 minutes gives 5, while 35 minutes gives -1 although 35 is among the QSO choices.
template <size_t N>
int IndexOf(const int (&choices)[N], int value) {
    for (size_t i = 0; i < N; ++i)
        if (choices[i] == value) return static_cast<int>(i);
    return -1;
}

// Takes the numbers as text because the dialog passes its box texts straight through, while
// start-up converts its settings first.
TStatusView Verified(const std::string& where, const std::string& minutes, const std::string& qsos) {
    TStatusView v;
    v.StatusBarText = "Backup path " + where + " verified";
    v.PanelChanged = true;
    v.PanelColour = TPanelColour::Green;
    v.PanelCaption = "Backup " + minutes + " mins " + qsos + " Qs";
    v.PanelHint = "Click or Use File/Setup Backup Log to modify";
    return v;
}
}  // namespace

int BackupMinutesIndex(int minutes) { return IndexOf(MinutesChoices, minutes); }
int BackupQsosIndex(int qsos) { return IndexOf(QsoChoices, qsos); }

TStatusView BackupStatusAfterStartup(TLogBackup& backup) {
    TStatusView v;
    v.PanelChanged = true;
    if (!backup.Settings.Enabled) {
        v.PanelColour = TPanelColour::Red;
        v.PanelCaption = "Backup Disabled";
        return v;
    }
    // PanelColour stays Unchanged on this path; only the caption and the status bar report the
    // failure.
    if (backup.BackupPathFailed()) {
        v.StatusBarText = "Backup path failed -- check drive";
        v.PanelCaption = "Backup path failed";
        return v;
    }
    return Verified(backup.Settings.Location, std::to_string(backup.Settings.MinutesBetween),
                    std::to_string(backup.Settings.QsosBetween));
}

TStatusView ApplyBackupDialog(TLogBackup& backup, const TBackupDialogChoice& choice, std::string& information) {
    information.clear();
    TStatusView v;
    if (choice.Accepted) {
        backup.Settings.QsosBetween = std::atoi(choice.QsosText.c_str());
        backup.SetMinutesBetweenBackups(std::atoi(choice.MinutesText.c_str()));
        backup.Settings.Enabled = choice.Enabled;
        backup.Settings.DirIndex = choice.DirIndex;
        std::string taken;
        // An index of 0 or -1 keeps both stored folders and leaves `information` empty.
        if (choice.DirIndex > 0) {
            taken = choice.Directory;
            backup.Settings.Location = backup.Settings.RevisionLocation = taken;
            information = "Backup directory=" + taken;
        }
        // Checked only after the settings are assigned, so the result is for the new choice.
        if (backup.BackupPathFailed())
            v.StatusBarText = "Backup path failed -- check drive";
        else
            v = Verified(taken, choice.MinutesText, choice.QsosText);
    }
    // Runs last so that it overrides whatever the accepted branch put in the view.
    if (!choice.Enabled) {
        v.StatusBarText = "Backup disabled";
        v.PanelChanged = true;
        v.PanelCaption = "Backup disabled";
        v.PanelColour = TPanelColour::Red;
        v.PanelHint = "Click or Use File/Setup Backup Log to enable";
    }
    return v;
}

TBackupTick BackupTimerStep(TLogBackup& backup, bool windowClosing, bool periodicRestartFiles, bool wizardOpen,
                            const std::function<void()>& writeRestartFiles) {
    TBackupTick tick;
    if (windowClosing) return tick;
    if (backup.IsBackupDue()) {
        // Failed can be set only when a backup was due; a tick with nothing due leaves both flags
        // false.
        tick.BackedUp = backup.BackupPendingLines(false);
        tick.Failed = !tick.BackedUp;
    }
    // Independent of the backup's result: the restart files are written even after a failed
    // backup.
    if (periodicRestartFiles && !wizardOpen && writeRestartFiles) {
        writeRestartFiles();
        tick.RestartFilesWritten = true;
    }
    return tick;
}

bool PrepareExtendedLogFile(const std::string& path) {
    if (path.empty()) return false;
    // An existing file keeps its contents. The answer comes from looking for the file again, not
    // from the write's result.
    if (!FileExists(path)) RewriteFileWhole(path, "");
    return FileExists(path);
}

TStatusView ExtendedLogStatus(bool on, const std::string& path) {
    TStatusView v;
    v.PanelChanged = true;
    v.PanelCaption = on ? "Extended Log ON" : "Extended Log OFF";
    v.PanelColour = on ? TPanelColour::Green : TPanelColour::Red;
    v.PanelHint = on ? "ExLog File=" + path : "";
    return v;
}

bool LogViewHasQsoLines(const std::string& logViewFile) {
    std::vector<std::string> lines;
    ReadLines(logViewFile, lines);
    // The match is case-sensitive and may be anywhere in the line. A file that can't be read gives
    // no lines, hence false.
    for (const std::string& line : lines)
        if (ContainsText(line, "QSO:")) return true;
    return false;
}

std::string ContestNameOfRestartFile(const std::string& restartFile) {
    TSettingsFile settings;
    if (!settings.Load(restartFile)) return {};
    return settings.Get("CONTEST_NAME");
}

std::string CallToCorrect(const std::string& entryText,
                          const std::function<std::string(const std::string&)>& parseCall) {
    if (!parseCall) return {};
    const std::string text = UpperCase(entryText);
    const std::string first = parseCall(text);
    if (first.empty()) return {};
    // Only the first occurrence is removed, so a repeated call is found again and rejected as the
    // same. Example: for "k1abc w1aw", if parseCall finds K1ABC, it next sees " W1AW"; finding
    // W1AW there makes the result K1ABC.
    std::string rest = text;
    const size_t at = rest.find(first);
    if (at != std::string::npos) rest.erase(at, first.size());
    const std::string second = parseCall(rest);
    return (!second.empty() && !SameText(first, second)) ? first : std::string();
}

}  // namespace tovra::logging
