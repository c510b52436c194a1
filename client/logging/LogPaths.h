// The files of the logging subsystem, all in the home folder. The core fills them from its file table
// (LogFilesFromCore in CoreWiring.h); tests build them inside a temporary folder.
#pragma once

#include <string>

namespace tovra::logging {

struct TLogFilePaths {
    std::string HomeDir;
    std::string LogViewFile, WorkCopy, LogErrorsFile, LocalActivityLog, RevisionLog, ActivityFile;
    std::string MsgForSvrReconLog, ReconMsgFromSvrLog, MissedServerMsgLog;
    std::string CabrilloFile, CabrilloInfoFile, RateRestartFile, NetworkRestartFile, RestartFile;

    // The standard file names inside one folder.
    static TLogFilePaths InFolder(const std::string& home);
};

}  // namespace tovra::logging
