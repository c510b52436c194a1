// The application core's values as the logging classes take them, and back.
#include "client/logging/CoreWiring.h"

#include "client/contesthost/Contestlib.h"
#include "client/core/Appunit.h"
#include "client/logging/Enterkeyprocess.h"
#include "client/radio/Radiolib.h"
#include "client/logging/LogStatus.h"
#include "client/logging/PreviousLogs.h"
#include "platform/core/Paths.h"
#include "platform/core/TextUtil.h"

namespace tovra::logging {

void TCoreLogHost::WriteActivityLog(const std::string& text) { app_.WriteActivityLog(text); }
void TCoreLogHost::WriteLocalActivityLog(const std::string& text) { app_.WriteLocalActivityLog(text); }
std::string TCoreLogHost::ContestName() const { return app_.GetContestName(); }
std::string TCoreLogHost::OperatorPosition() const { return app_.Network.OperatorPosition; }

std::vector<std::string> TCoreLogHost::FullLogItems() {
    TStringList list;
    app_.GetFullLogItems(list);
    return std::vector<std::string>(list.begin(), list.end());
}

void TCoreLogHost::SetLogFileName(const std::string& path) {
    if (app_.Contest) app_.Contest->SetLogFileName(path);
}
void TCoreLogHost::InitCategoryPointsFromLogView(const std::string& path) {
    if (app_.Contest) app_.Contest->InitCategoryPointsFromLogView(path);
}
void TCoreLogHost::PerformScoringSequenceOnLogLine(const std::string& line) {
    if (ReplayLine) ReplayLine(line);
}
void TCoreLogHost::SetQsoIdNumber(int number) { app_.SetQsoIdNumber(number); }
int TCoreLogHost::NextQsoIdNumber() { return app_.NextQsoIdNumber(); }
int TCoreLogHost::KeptQsoIdNumber() { return app_.KeptQsoIdNumber; }
void TCoreLogHost::FillWorkedCallsList() {
    if (FillWorkedCalls) FillWorkedCalls();
}
bool TCoreLogHost::WorkedCallsListCurrent() { return app_.WorkedCallsListCurrent(); }
int TCoreLogHost::GetTotalScore() { return app_.GetTotalScore(); }
int TCoreLogHost::GetMultCount() { return app_.GetMultCount(); }
void TCoreLogHost::UpdateExchangeInfoFromCSV(const std::string& record) {
    if (UpdateExchangeInfo) UpdateExchangeInfo(record);
}
void TCoreLogHost::ResetRateMeter() {
    if (ResetRates) ResetRates();
}
void TCoreLogHost::OpenDupeData() {
    if (ReopenDupeData) ReopenDupeData();
}
void TCoreLogHost::SetQsoNumber(int n) {
    app_.QsoNumber = n;
    app_.UpdateQsoNumber();
}
void TCoreLogHost::RecalculateScore() {
    if (Recalculate) Recalculate();
}
void TCoreLogHost::SetStartupStatus(int status) {
    if (StartupStatus) StartupStatus(status);
}
// The core hands the count to the progress control that the start-up registered (if any).
void TCoreLogHost::ReplayProgress(int lines) { app_.SetLogLoadCount(lines); }
void TCoreLogHost::ReplayProgressDone() { app_.SetLogLoadCount(TTovraClientApp::LogLoadDone); }
bool TCoreLogHost::GpsInUse() const { return app_.HasGPS(); }
bool TCoreLogHost::GetGPSDateTime(std::string& text) { return GpsDateTime && GpsDateTime(text); }

TLogFilePaths LogFilesFromCore(const TTovraClientApp& app) {
    const TFileTable& f = app.Files();
    TLogFilePaths p = TLogFilePaths::InFolder(f.HomeDir);
    p.LogViewFile = f.LogViewFile;
    p.LogErrorsFile = f.LogErrorsFile;
    p.LocalActivityLog = f.LocalActivityLog;
    p.RevisionLog = f.RevisionLog;
    p.ActivityFile = f.ActivityFile;
    p.MsgForSvrReconLog = f.MsgForSvrReconLog;
    p.ReconMsgFromSvrLog = f.ReconMsgFromSvrLog;
    p.MissedServerMsgLog = f.MissedServerMsgLog;
    p.CabrilloFile = f.ClientCabrilloFile;
    p.CabrilloInfoFile = f.CabrilloInfoFile;
    p.RateRestartFile = f.RateRestartFile;
    p.NetworkRestartFile = f.NetworkRestartFile;
    p.RestartFile = f.RestartFile;
    return p;
}

TCabrilloContest CabrilloContestFromCore(TTovraClientApp& a) {
    TCabrilloContest c;
    const TTovraClientApp::THostContestDefinition& d = a.HostDefinition;
    c.RequiresArrlSection = d.RequiresArrlSection;
    c.RequiresModeClass = d.RequiresModeClass;
    c.RequiresYLIndicator = d.RequiresYlIndicator;
    c.RequiresUnder21Indicator = d.RequiresUnder21Indicator;
    c.RequiresCountyOfQth = d.RequiresCountyOfQth;
    c.RequiresCabrillo = d.RequiresCabrillo;
    c.HasDXpedCategories = !a.DXpeditionCategories.Empty();
    c.ContestName = a.GetContestName();
    c.ContestShortName = a.ContestShortName;
    c.CabrilloContest = a.CabrilloContest;
    c.TotalScore = a.GetTotalScore();
    return c;
}

}  // namespace tovra::logging

std::string TEntryFacade::GetLastSentRst() const {
    return CutText(tovra::logging::ReportOfMessage(LastSentMessage), 3);
}

// ---- the call-correction command: the module parses the calls out of the entry text
void TContestHost::NoteCallCorrection(const std::string& entryText, int side) {
    TEnterKeyProcessor* processor = side == 1   ? Core().LeftEnterKeyProcessor.get()
                                    : side == 2 ? Core().RightEnterKeyProcessor.get()
                                                : nullptr;
    if (processor == nullptr) return;
    constexpr int kCallLength = 30;
    const auto parseCall = [this](const std::string& text) {
        if (!Contest) return std::string();
        char buffer[kCallLength + 1] = {};
        Contest->ParseStrToCheckAtIndex(0, UpperCase(text), buffer, kCallLength, false);
        return std::string(buffer);
    };
    processor->SetCorrectionCall(tovra::logging::CallToCorrect(entryText, parseCall));
}
