// The log tools of the main window's File menu (backups, Cabrillo finishing and import, log validation,
// ADIF export, the multi-contest split, operator notes), the backup and extended-log panels, the backup
// timer's work and the logging dialogs other parts of the window ask for. The window owns one,
// `LogTools`, and hands it the few controls and callbacks it uses.
#pragma once

#include <QObject>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/DateTime.h"

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QTableWidget;
class QTimer;
class QWidget;
struct TErrorReviewOutcome;

namespace tovra::logging {
class TLogServices;
}

struct TLogToolsControls {
  QWidget* Window = nullptr;           // the dialogs' owner; hidden while the ADIF export runs
  QMenu* FileMenu = nullptr;           // SaveMsg: the tools stand before its Exit item
  QAction* Exit = nullptr;             // Exit1
  QAction* ExtendedLog = nullptr;      // SetupExtendedLog1 of the Options menu
  QTimer* BackupTimer = nullptr;       // tmBackUp
  QWidget* StatusPage = nullptr;       // tsGenStatus: the panels go below its network panels
  QLineEdit* Entries[2] = {};          // ebLeftQSOEntry, ebRightQSOEntry
  QPlainTextEdit* Notes[2] = {};       // moNotes, moNotesRight
  QTableWidget* Totals = nullptr;      // sgTotals: a scored entrant's figures are read from it
  std::string* ExtendedLogFile = nullptr;  // the window's extended log file ("" when off)
  int* SimCallsTrigger = nullptr;          // the similar calls' trigger the earlier-logs dialog sets
  // The message side's function keys for the soap box editor; read when the editor opens.
  const std::function<void(const std::string& key)>* FunctionKeys = nullptr;
  std::function<tovra::logging::TLogServices&()> Logs;
  std::function<void(QWidget* form)> CenterForm;  // over the window when the operator wants dialogs there
  std::function<void(int panel, const std::string& text)> ShowStatus;
  std::function<void()> StoreWindowFields;  // the window's fields into the core before the restart files
  std::function<bool()> Closing;            // the window is going away or hidden: no backup now
  std::function<bool()> WizardOpen;
  std::function<void()> PrepareStatistics, LoadLogView, RefreshScore;
  std::function<void(int side)> EnterKey;  // starts the QSO of that entry side
  std::function<void(int side, const std::string& text)> SendCwText;
  std::function<TDateTime()> LoggingTime;  // the time stamp a QSO logged now gets
};

class TLogTools : public QObject {
 public:
  TLogTools(QObject* owner, const TLogToolsControls& controls);

  QAction *SetupBackupLog1 = nullptr, *DisableAutoBackup1 = nullptr, *PeriodicallyBackupRestartFiles1 = nullptr;
  QAction *FinalizeLog1 = nullptr, *SoapBox1 = nullptr, *ImportCabrilloLog1 = nullptr, *ValidateLog1 = nullptr;
  QAction *ExportLogAsADIFFile1 = nullptr, *SplitMultiContestLog1 = nullptr, *ClearLoggingQSOEntry1 = nullptr;
  QAction* OperatorNotes1 = nullptr;
  QLabel *pnBackupStatus = nullptr, *pnExtendedLogStatus = nullptr;
  void SetupBackupLog1Click();
  void DisableAutoBackup1Click();
  void PeriodicallyBackupRestartFiles1Click();
  void tmBackUpTimer();
  void ShowBackupStatus();
  void SetupExtendedLog1Click();
  void ShowExtendedLogStatus();
  void FinalizeLog1Click();
  void SoapBox1Click();
  void ImportCabrilloLog1Click();
  // Replaces the log by the file's QSOs after the overwrite warning; false when cancelled or failed.
  bool ImportCabrilloQsos(const std::string& file, const std::string& op, const std::string& radio);
  bool ImportCabrilloHeader(const std::string& file);
  void ValidateLog1Click();
  void ExportLogAsADIFFile1Click();
  void SplitMultiContestLog1Click();
  void ClearLoggingQSOEntry1Click();
  void OperatorNotes1Click();
  void LoadExchangeInfoFromFiles();
  void ChoosePreviousExchangeFiles();
  // "Score QP Logs" of the QSO-party tools: the entrants' logs of a folder through the open contest.
  void ScoreQsoPartyLogs();
  // The log overwrite warning; true when the operator chose to overwrite.
  bool WarnLogOverwrite(const std::string& logPath, const std::string& saveFolder, const std::string& text);
  // The Cabrillo information dialog when the contest asks for it, then the header's lines (no file is
  // written); false when the dialog was not accepted or the information file is missing. contestText ""
  // names the open contest.
  bool PrepareCabrilloHeader(const std::string& contestText, std::vector<std::string>& header);
  // The finishing dialog over a log view file and a header; the split tool passes its contest's file
  // and caption.
  void ShowFinalizeDialog(const std::string& logViewFile, const std::vector<std::string>& header,
                          const std::string& caption, bool fromSplit);
  // The pick list of calls (similar calls and the like) for entry side 1 or 2: the chosen call goes into
  // that entry line and starts the QSO; Shift+Enter sends the call with "?" meanwhile. False when none
  // was chosen.
  bool ChooseCallFromList(int side, const std::vector<std::string>& calls);
  bool PickWorkedCall(int side, const std::string& caption, const std::vector<std::string>& calls, std::string& call);
  // The review of the log's errors found on validation; the operator's choices go into outcome.
  void ReviewErrors(const std::vector<std::pair<std::string, std::string>>& rows, TErrorReviewOutcome& outcome);

 private:
  tovra::logging::TLogServices& Logs() { return controls_.Logs(); }
  void CenterForm(QWidget* form) {
    if (controls_.CenterForm) controls_.CenterForm(form);
  }
  QLineEdit* Entry(int side) const { return controls_.Entries[side == 2 ? 1 : 0]; }
  TLogToolsControls controls_;
};
