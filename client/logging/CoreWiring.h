// Moves values between the application core and the logging classes: file paths and the contest's part
// of the Cabrillo header. The core's user information, backup and network settings go over whole.
#pragma once

#include <functional>

#include "client/logging/Cabrillo.h"
#include "client/logging/LogHost.h"
#include "client/logging/LogBackup.h"
#include "client/logging/LogPaths.h"
#include "client/logging/NetworkRestart.h"

class TTovraClientApp;

namespace tovra::logging {

// The logging classes' host over the application core: what the core answers today goes straight to
// it; the call database, the replay of a log line and the start form are hooks the program sets.
class TCoreLogHost : public ILogHost {
public:
    explicit TCoreLogHost(TTovraClientApp& app) : app_(app) {}

    std::function<void(const std::string&)> ReplayLine;          // the scoring sequence of one log line
    std::function<void(const std::string&)> UpdateExchangeInfo;  // the call database's exchange store
    std::function<void()> FillWorkedCalls, ResetRates, ReopenDupeData, Recalculate;
    std::function<void(int)> StartupStatus;
    std::function<bool(std::string&)> GpsDateTime;

    void WriteActivityLog(const std::string& text) override;
    void WriteLocalActivityLog(const std::string& text) override;
    std::string ContestName() const override;
    std::string OperatorPosition() const override;
    std::vector<std::string> FullLogItems() override;
    void SetLogFileName(const std::string& path) override;
    void InitCategoryPointsFromLogView(const std::string& path) override;
    void PerformScoringSequenceOnLogLine(const std::string& line) override;
    void SetQsoIdNumber(int number) override;
    int NextQsoIdNumber() override;
    int KeptQsoIdNumber() override;
    void FillWorkedCallsList() override;
    bool WorkedCallsListCurrent() override;
    int GetTotalScore() override;
    int GetMultCount() override;
    void UpdateExchangeInfoFromCSV(const std::string& record) override;
    void ResetRateMeter() override;
    void OpenDupeData() override;
    void SetQsoNumber(int n) override;
    void RecalculateScore() override;
    void SetStartupStatus(int status) override;
    void ReplayProgress(int lines) override;
    void ReplayProgressDone() override;
    bool GpsInUse() const override;
    bool GetGPSDateTime(std::string& text) override;

private:
    TTovraClientApp& app_;
};

TLogFilePaths LogFilesFromCore(const TTovraClientApp& app);

// The open contest's definition switches, name and total score as the header shows them.
TCabrilloContest CabrilloContestFromCore(TTovraClientApp& app);

}  // namespace tovra::logging
