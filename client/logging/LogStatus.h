// What the main window shows about the backups and the extended log, the backup dialog's outcome, the
// backup timer's step, the rate meter's times, and the small checks behind the log menu entries.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "client/logging/LogBackup.h"

namespace tovra::logging {

enum class TPanelColour { Unchanged, Green, Red };

struct TStatusView {
    std::string PanelCaption;    // the status panel (backup or extended log)
    TPanelColour PanelColour = TPanelColour::Unchanged;
    std::string PanelHint;
    std::string StatusBarText;   // the third panel of the status bar ("" leaves it)
    bool PanelChanged = false;
};

// The backup panel after start-up (makes a real copy to prove the folder while backups are on).
TStatusView BackupStatusAfterStartup(TLogBackup& backup);

// What the backup dialog returns when it is accepted.
struct TBackupDialogChoice {
    bool Accepted = false;
    bool Enabled = false;
    std::string MinutesText, QsosText;  // the texts of the two boxes
    int DirIndex = -1;
    std::string Directory;              // the selected directory
};
// Applies an accepted dialog to the settings and answers what the window shows; with the box off at the
// end (accepted or not) the panel says so. `information` gets the "Backup directory=" message, if any.
TStatusView ApplyBackupDialog(TLogBackup& backup, const TBackupDialogChoice& choice, std::string& information);
// The entries of the two boxes that show the current numbers; -1 when the number is not offered.
int BackupMinutesIndex(int minutes);
int BackupQsosIndex(int qsos);

// One tick of the backup timer. writeRestartFiles runs when periodic restart writing is on and the
// wizard is closed. failure is set when a due backup failed ("Backup failed -- check drive").
struct TBackupTick {
    bool BackedUp = false, Failed = false, RestartFilesWritten = false;
};
TBackupTick BackupTimerStep(TLogBackup& backup, bool windowClosing, bool periodicRestartFiles, bool wizardOpen,
                            const std::function<void()>& writeRestartFiles);

// ---- rate meter: the QSO times and their restart file
using TRateLog = ::TRateMeter;

// ---- extended log
// Creates the chosen file when it does not exist; true when the file exists afterwards.
bool PrepareExtendedLogFile(const std::string& path);
TStatusView ExtendedLogStatus(bool on, const std::string& path);

// ---- Cabrillo import
// True when the log view file holds a QSO line (the import then asks before overwriting it).
bool LogViewHasQsoLines(const std::string& logViewFile);
// CONTEST_NAME of the main restart file, "" when it is missing.
std::string ContestNameOfRestartFile(const std::string& restartFile);

// ---- call correction
// The call to hand to the Enter-key processor as the one to correct: the first call of the entry when a
// second, different call follows it; "" otherwise. parseCall is the module's parse of check column 0.
std::string CallToCorrect(const std::string& entryText, const std::function<std::string(const std::string&)>& parseCall);

}  // namespace tovra::logging
