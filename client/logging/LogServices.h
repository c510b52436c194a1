// Every logging service of one running client in one object, built over the application core: the
// program creates it once the core's file table exists and hands the main window its parts.
#pragma once

#include <cerrno>
#include <cmath>
#include <optional>
#include <utility>

#include "client/core/Appunit.h"
#include "client/logging/CoreWiring.h"
#include "client/logging/LogArchive.h"
#include "client/logging/LogBackup.h"
#include "client/logging/LogStatus.h"
#include "client/logging/LogText.h"
#include "client/logging/LogViewFile.h"
#include "client/logging/PreviousQsos.h"
#include "client/logging/Rateunit.h"

namespace tovra::logging {

// The core's one rate meter (made when the configuration named none), writing the file table's
// rate restart file.
inline TRateMeter& CoreRateMeter(TTovraClientApp& app, const std::string& restartFile) {
    app.SetRateMeterRestartFile(restartFile);
    return *app.RateMeter;
}

struct TLogServices {
    explicit TLogServices(TTovraClientApp& app)
        : App(app),
          Host(app),
          Paths(LogFilesFromCore(app)),
          LogView(Paths, Host),
          Archive(Paths, Host, LogView),
          Backup(Paths),
          Rates(CoreRateMeter(app, Paths.RateRestartFile)),
          MainLogFile(Paths.LogViewFile, MainLog) {
        Backup.Settings = app.Backup;
        MainLogFile.SetBackup(&Backup);
        MainLogFile.SetRevisionLog(Paths.RevisionLog);
        // A new contest's log starts with an empty rate meter (the program may install its own step).
        Host.ResetRates = [this] { Rates.Reset(); };
    }
    TLogServices(const TLogServices&) = delete;
    TLogServices& operator=(const TLogServices&) = delete;

    // ---- the Cabrillo log's header from the core's settings, and a header import into them
    // contestText "" for the finalized log of the open contest (its name and score).
    bool WriteCabrilloHeader(const std::string& contestText) {
        return tovra::logging::WriteCabrilloHeader(Paths.CabrilloFile, Paths.CabrilloInfoFile, App.User,
                                                   CabrilloContestFromCore(App), contestText);
    }
    // Nothing is written without the Cabrillo information file.
    bool WriteCabrilloHeaderFromInfo() {
        return tovra::logging::WriteCabrilloHeaderFromInfo(Paths.CabrilloFile, Paths.CabrilloInfoFile,
                                                           App.User, CabrilloContestFromCore(App));
    }
    // The same headers as lines, for the finalize dialog: the Cabrillo log itself is written only when
    // the finished log is saved.
    std::vector<std::string> CabrilloHeader(const std::string& contestText) {
        return tovra::logging::CabrilloHeaderLines(App.User, CabrilloContestFromCore(App), contestText);
    }
    bool CabrilloHeaderFromInfo(std::vector<std::string>& lines) {
        return tovra::logging::CabrilloHeaderLinesFromInfo(Paths.CabrilloInfoFile, App.User, CabrilloContestFromCore(App),
                                                           lines);
    }
    bool ImportCabrilloHeader(const std::string& file) {
        return tovra::logging::ImportCabrilloHeader(file, App.User);
    }

    // ---- the rate meter's times and its restart file
    // At a resume the rates go on from the log's own times, which every logged QSO reached at once: a
    // run that ended without its closing (a crash, a kill) never wrote its rate restart file. A log
    // without time columns falls back on that file. logOffsetHours: the logging time stamp's offset
    // from UTC.
    void ReloadRateMeter(int logOffsetHours = 0) {
        Host.WriteActivityLog("START OF RELOADRATEMETER");
        const TDateTime now = NowLocal();
        if (RebuildRatesFromLog(logOffsetHours)) {
            Host.WriteActivityLog("RATEMETER REBUILT FROM THE LOG: " + std::to_string(Rates.Times().size()) +
                                  " QSOS IN THE LAST HOUR");
        } else if (const int unreadable = Rates.Reload(now); unreadable > 0) {
            Host.WriteActivityLog("RATEMETER RESTART FILE: " + std::to_string(unreadable) + " UNREADABLE TIMES SKIPPED");
        }
        Rates.Recompute(now);
        Host.WriteActivityLog("END OF RELOADRATEMETER");
    }
    // The meter's times from the log as it stands (at a resume, and after a QSO was removed, which
    // then counts no more, as after a restart); false, and the meter unchanged, for a log without
    // "Date" and "UTC" columns.
    // A reading of the times made ahead (a resume reads them beside its replay) is taken, once, when it
    // holds for the file, the position and the clock as they are now.
    bool RebuildRatesFromLog(int logOffsetHours) {
        const TDateTime now = NowLocal();
        const double logMinusLocal = LogMinusLocalDays(now, logOffsetHours);
        bool hasTimes = false;
        std::vector<TDateTime> times;
        const std::optional<TRateTimesReading> ahead = std::exchange(RateTimesAhead, std::nullopt);
        if (ahead && ahead->Holds(Paths.LogViewFile, Host.OperatorPosition(), logMinusLocal, now)) {
            hasTimes = ahead->HasTimes;
            times = ahead->TimesAt(now);
        } else {
            times = RateTimesOfLogView(Paths.LogViewFile, Host.OperatorPosition(), now, logMinusLocal, hasTimes);
        }
        if (!hasTimes) return false;
        Rates.SetTimes(std::move(times));
        Rates.Recompute(now);
        return true;
    }
    // How far the logging clock (UTC plus the offset) stands from the computer's local one, in days
    // of whole seconds.
    static double LogMinusLocalDays(TDateTime now, int logOffsetHours) {
        const double seconds = (NowUtc().Val - now.Val) * 86400.0 + logOffsetHours * 3600.0;
        return std::round(seconds) / 86400.0;
    }
    std::optional<TRateTimesReading> RateTimesAhead;
    bool SaveRateMeter() {
        Host.WriteActivityLog("SAVING RATEMETER RESTART FILE");
        const bool ok = Rates.WriteRestartFile(NowLocal());
        tovra::logging::NoteSettingsFileWrite(Paths.RateRestartFile, ok, ok ? 0 : errno);
        Host.WriteActivityLog("RATEMETER RESTART FILE COMPLETED");
        return ok;
    }
    TRates GetRates() const { return Rates.Recompute(NowLocal()); }
    // Recomputes the rates of the core's rate meter, whose getters the automatic QRZ rule and the rate
    // displays read.
    TRates UpdateRates() { return Rates.Recompute(NowLocal()); }

    TTovraClientApp& App;
    TCoreLogHost Host;
    TLogFilePaths Paths;
    TLogViewCore LogView;
    TLogArchive Archive;
    TLogBackup Backup;
    TRateMeter& Rates;  // the core's meter: the auto-QRZ rule and the rate display read the same counts
    TLogList MainLog;          // what the main window's log list shows
    TLogViewFile MainLogFile;  // the list's file
    TPreviousQsos PreviousQsos;  // the list's earlier QSOs with one station
};

}  // namespace tovra::logging
