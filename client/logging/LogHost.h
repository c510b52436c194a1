// What the log files ask of the rest of the client: the contest module and the call database (through
// the contest host), the activity log, the start form and a few core values. The core hands in an
// implementation; every answer has a neutral default so a partial host still works.
#pragma once

#include <string>
#include <vector>

namespace tovra::logging {

class ILogHost {
public:
    virtual ~ILogHost() = default;

    // ---- core values and diagnostics
    virtual void WriteActivityLog(const std::string& /*text*/) {}
    virtual void WriteLocalActivityLog(const std::string& /*text*/) {}
    virtual std::string ContestName() const { return {}; }
    virtual std::string OperatorPosition() const { return "A"; }

    // ---- contest module and call database
    // The module's full log item names (the columns after "ID" of a new log view file).
    virtual std::vector<std::string> FullLogItems() { return {}; }
    virtual void SetLogFileName(const std::string& /*path*/) {}
    virtual void InitCategoryPointsFromLogView(const std::string& /*path*/) {}
    // Scores one "QSO:" line exactly as a newly logged QSO would be (module, call database, exchanges).
    virtual void PerformScoringSequenceOnLogLine(const std::string& /*line*/) {}
    virtual void SetQsoIdNumber(int /*number*/) {}
    // The id number of this position's next QSO; 0 before the contest gave one.
    virtual int NextQsoIdNumber() { return 0; }
    // The next id number the position's restart file kept (0 for none): a resume numbers on from it.
    virtual int KeptQsoIdNumber() { return 0; }
    virtual void FillWorkedCallsList() {}
    // True when the worked-calls list is what making it again would make: the last fill made it of the
    // call database's calls, nothing else has changed it since, and the database holds no other calls.
    virtual bool WorkedCallsListCurrent() { return false; }
    virtual int GetTotalScore() { return 0; }
    virtual int GetMultCount() { return 0; }
    // Hands a worked-station record to the call database's exchange store.
    virtual void UpdateExchangeInfoFromCSV(const std::string& /*record*/) {}
    virtual void ResetRateMeter() {}
    virtual void OpenDupeData() {}
    // The core's QSO number becomes n and the module learns it.
    virtual void SetQsoNumber(int /*n*/) {}
    virtual void RecalculateScore() {}

    // ---- start form and GPS
    virtual void SetStartupStatus(int /*status*/) {}
    // The replay has handled this many QSO lines (0: it starts); a progress display follows it, if the
    // start-up has registered one, and goes when the replay is done.
    virtual void ReplayProgress(int /*lines*/) {}
    virtual void ReplayProgressDone() {}
    virtual bool GpsInUse() const { return false; }
    // "mm/dd/yyyy hh:nn:ss" of the GPS receiver; false when it can not be read.
    virtual bool GetGPSDateTime(std::string& /*text*/) { return false; }
};

}  // namespace tovra::logging
