// Moves values between the application core and the logging classes: file paths, user settings of the
// Cabrillo header, backup settings and the network settings.
#pragma once

#include "client/logging/Cabrillo.h"
#include "client/logging/LogBackup.h"
#include "client/logging/LogPaths.h"
#include "client/logging/NetworkRestart.h"

class TTovraClientApp;

namespace tovra::logging {

TLogFilePaths LogFilesFromCore(const TTovraClientApp& app);

TCabrilloUser CabrilloUserFromCore(const TTovraClientApp& app);
// Only the settings a Cabrillo header import can change.
void ApplyCabrilloUserToCore(const TCabrilloUser& user, TTovraClientApp& app);

TBackupSettings BackupSettingsFromCore(const TTovraClientApp& app);
void ApplyBackupSettingsToCore(const TBackupSettings& settings, TTovraClientApp& app);

TNetworkSettings NetworkSettingsFromCore(const TTovraClientApp& app);
void ApplyNetworkSettingsToCore(const TNetworkSettings& settings, TTovraClientApp& app);

}  // namespace tovra::logging
