// TLoggingWindowSection: builds the log tools `LogTools` over the window's controls, installs the hooks the
// logging dialogs answer, and forwards the few log tool members the window's other parts call by name. The
// window's GetLoggingDateTime, the time of a new note or a listed QSO, is defined here too.
#include "client/core/Tovraclientmain.h"

#include <cstdlib>

#include "client/core/Appunit.h"
#include "client/logging/LogServices.h"
#include "client/core/Standingforms.h"
#include "client/logging/Logtools.h"
#include "client/logging/PreviousLogs.h"
#include "platform/core/TextUtil.h"

using namespace tovra::logging;

// Builds LogTools first and then installs the hooks that reach it through `this`. The hooks look
// LogTools up when they run, so both this section and LogTools must outlive the last call to them.
// The entry controls test their EntryWork hooks at the moment of use, so they work whether they
// were built before or after this.
void TLoggingWindowSection::CreateLogToolParts() {
  TfmTovraClientMain& w = Window();
  // ExtendedLogFile and SimCallsTrigger go in by address. The log lines hold the address of the
  // same ExtendedLogFile and the entry lines that of the same SimCallsTrigger, so a change made
  // through one holder is seen by the other.
  LogTools = new TLogTools(&w, {.Window = &w,
                                .FileMenu = w.SaveMsg,
                                .Exit = w.Exit1,
                                .ExtendedLog = w.SetupExtendedLog1,
                                .BackupTimer = w.tmBackUp,
                                .StatusPage = w.tsGenStatus,
                                .Entries = {w.ebLeftQSOEntry, w.ebRightQSOEntry},
                                .Notes = {w.moNotes, w.moNotesRight},
                                .Totals = w.sgTotals,
                                .ExtendedLogFile = &ExtendedLogFile,
                                .SimCallsTrigger = &SimCallsTrigger,
                                .FunctionKeys = &SendFunctionKeyMessage,
                                .Logs = [this]() -> TLogServices& { return Window().Logs(); },
                                .CenterForm = [this](QWidget* form) { Window().CenterForm(form); },
                                .ShowStatus =
                                    [this](int panel, const std::string& text) { Window().ShowStatus(panel, text); },
                                .StoreWindowFields = [this] { Window().StoreWindowFieldsInCore(); },
                                .Closing = [this] { return Window().destroyed_ || !Window().isVisible(); },
                                .WizardOpen = [this] { return Window().WizardOpen; },
                                .PrepareStatistics = [this] { Window().ContestMenuItemClick("Prepare Statistics"); },
                                .LoadLogView = [this] { Window().LoadLogViewFile(); },
                                .RefreshScore =
                                    [this] {
                                      TContestWindowWork& work = Window().ContestWork;
                                      // The hook is looked up on each refresh, so one installed or
                                      // replaced later is used; with none set, the refresh does
                                      // nothing.
                                      if (work.RefreshScoreGrid) work.RefreshScoreGrid();
                                    },
                                .EnterKey = [this](int side) { EntryEnterKey(side); },
                                .SendCwText =
                                    [this](int side, const std::string& text) {
                                      if (EntryWork.SendCwText) EntryWork.SendCwText(side, text);
                                    },
                                .LoggingTime =
                                    [this] {
                                      // Both settings are read anew on each call, so a change
                                      // applies to the next time asked for. The offset travels as
                                      // text because GetLoggingDateTime takes a string and turns
                                      // it back into a number.
                                      return Window().GetLoggingDateTime(UseGpsTimeForLogging,
                                                                         std::to_string(LogTimestampOffset));
                                    }});

  // Copied from LogTools, so this has to follow its construction.
  SoapBox1 = LogTools->SoapBox1;

  EntryWork.ChoosePreviousExchangeFiles = [this] { LogTools->ChoosePreviousExchangeFiles(); };
  // A spot-field call that matches several worked calls: the operator picks one for the spot window's side.
  w.KeyWork.ChooseWorkedCall = [this](const std::string& caption, const TStringList& calls, std::string& call) {
    // The rows keep the order of `calls`. The side is 2 only while the right spot window is in
    // use; otherwise it is 1, even if neither window is marked. The choice comes back through
    // `call`.
    std::vector<std::string> rows;
    for (int i = 0; i < calls.Count(); ++i) rows.push_back(calls[i]);
    return LogTools->PickWorkedCall(Entry.RightSpotWindowInUse ? 2 : 1, caption, rows, call);
  };
  EntryWork.LoadExchangeInfoFromFiles = [this] { LogTools->LoadExchangeInfoFromFiles(); };
  EntryWork.HideExchangeWarning = [] {
    // LogQso runs this hook after a logged QSO, when the warning form may not exist. The form is
    // hidden, not destroyed, so the pointer stays valid.
    if (fmWarnExchange != nullptr) fmWarnExchange->hide();
  };
  w.ReviewErrors = [this](const std::vector<std::pair<std::string, std::string>>& rows, TErrorReviewOutcome& outcome) {
    LogTools->ReviewErrors(rows, outcome);
  };
  // The QSO-party tools' scoring command is the window's; every other command goes on as before.
  w.ContestWork.RunContestCommand = [this, previous = w.ContestWork.RunContestCommand](const std::string& caption) {
    // True tells the caller that the command was handled, and the earlier handler is then not
    // asked.
    if (SameText(caption, "Score QP Logs")) {
      LogTools->ScoreQsoPartyLogs();
      return true;
    }
    // `previous` was captured before the assignment replaced the hook, so it holds the older
    // handler and not this one. Without an older handler the answer is false. A later replacement
    // of the hook must chain in the same way, or the scoring command is lost.
    return previous && previous(caption);
  };
}

// This and the forwarders below use LogTools without a null test, so CreateLogToolParts must have
// run first.
void TLoggingWindowSection::ShowBackupStatus() { LogTools->ShowBackupStatus(); }
void TLoggingWindowSection::ShowExtendedLogStatus() { LogTools->ShowExtendedLogStatus(); }
void TLoggingWindowSection::OperatorNotes1Click() { LogTools->OperatorNotes1Click(); }
bool TLoggingWindowSection::WarnLogOverwrite(const std::string& logPath, const std::string& saveFolder,
                                             const std::string& text) {
  return LogTools->WarnLogOverwrite(logPath, saveFolder, text);
}

TDateTime TfmTovraClientMain::GetLoggingDateTime(bool useGpsTime, const std::string& hourOffset) {
  // strtod reads the leading number and reports no error here: "-5.5" gives -5.5, "2h" gives 2 and
  // "abc" gives 0, which means no offset.
  return tovra::logging::LoggingDateTime(useGpsTime, std::strtod(hourOffset.c_str(), nullptr), Logs().Host);
}
