// Every logging service of one running client in one object, built over the application core: the
// program creates it once the core's file table exists and hands the main window its parts.
#pragma once

#include "client/logging/CoreWiring.h"
#include "client/logging/LogArchive.h"
#include "client/logging/LogBackup.h"
#include "client/logging/LogStatus.h"
#include "client/logging/LogViewFile.h"

namespace tovra::logging {

struct TLogServices {
    explicit TLogServices(TTovraClientApp& app)
        : Host(app),
          Paths(LogFilesFromCore(app)),
          LogView(Paths, Host),
          Archive(Paths, Host, LogView),
          Backup(Paths),
          Rates(Paths.RateRestartFile),
          MainLogFile(Paths.LogViewFile, MainLog) {
        Backup.Settings = BackupSettingsFromCore(app);
        MainLogFile.SetBackup(&Backup);
    }
    TLogServices(const TLogServices&) = delete;
    TLogServices& operator=(const TLogServices&) = delete;

    TCoreLogHost Host;
    TLogFilePaths Paths;
    TLogViewCore LogView;
    TLogArchive Archive;
    TLogBackup Backup;
    TRateLog Rates;
    TLogList MainLog;          // what the main window's log list shows
    TLogViewFile MainLogFile;  // the list's file
};

}  // namespace tovra::logging
