// client/logging/Loggingwindowsection.h -- the main window's logging side: QSO entry (the entry lines, the check
// grid and logging a QSO), the logging tools, the score, multiplier and needs displays with the rates, revising
// and deleting QSOs, and the entry state. Its members are defined in this folder's Tovraclientmain_entry.cpp,
// Tovraclientmain_logtools.cpp, Tovraclientmain_score.cpp and Tovraclientmain_revise.cpp.
#pragma once

#include <functional>
#include <string>

#include "client/logging/EntryState.h"
#include "client/logging/Entrywork.h"

class QAction;
class QLabel;
class QMenu;
class TStringList;
class TfmTovraClientMain;
class TPreviousQsoList;
class TCheckGrid;
class TEntryLines;
class TLogLines;
class TEntryOptionsMenu;
class TLogTools;
class TLogRevisions;
class TNeedsPanels;
class TScoreGrids;

class TLoggingWindowSection {
 public:
  std::string LastPrevQsoCall;  // at most 30 characters
  int SimCallsTrigger = 2;
  std::string ExtendedLogFile;
  bool UseGpsTimeForLogging = false;
  int LogTimestampOffset = 0;
  bool PrevQsoWanted = false;  // QSO entry shows earlier QSOs of the call in lvPrevQso
  // ---- logging tools (client/logging/Tovraclientmain_logtools.cpp)
  // The File menu's log tools, the backup and extended-log panels, the backup timer and the logging
  // dialogs; built over the window's controls by the constructor, with the hooks those dialogs answer.
  void CreateLogToolParts();
  TLogTools* LogTools = nullptr;
  QAction* SoapBox1 = nullptr;  // LogTools' "Prepare Soap Box": the command layer runs it as its soap box command
  void ShowBackupStatus();
  void ShowExtendedLogStatus();
  void OperatorNotes1Click();
  // The log overwrite warning; true when the operator chose to overwrite.
  bool WarnLogOverwrite(const std::string& logPath, const std::string& saveFolder, const std::string& text);
  // Sends the message of a function key ("F1" .. "F12") pressed in the soap box editor or the revise
  // dialog (the message side installs it; without it the dialog says the function is not available).
  std::function<void(const std::string& key)> SendFunctionKeyMessage;
  // ---- end of logging tools
  // ---- QSO entry: the entry lines, the check grid and logging a QSO (Tovraclientmain_entry.cpp)
  TCheckGrid* CheckGrid = nullptr;    // sgCheck's rows, their column roles and what an entry lacks
  TEntryLines* EntryLines = nullptr;  // the entry lines' side panels and the analysis as they are typed
  TLogLines* LogLines = nullptr;      // a logged line's way into the log list and on to the files and score
  // EntryLines' side panels.
  QLabel *pnLeftMode = nullptr, *pnRightMode = nullptr, *pnLeftMultNeeds = nullptr, *pnRightMultNeeds = nullptr;
  QLabel *pnLeftDupeAltMode = nullptr, *pnRightDupeAltMode = nullptr;
  TEntryOptionsMenu* EntryOptions = nullptr;  // the "Edit" menu and the entry options of the Options menu
  QMenu* MenuEdit = nullptr;                    // EntryOptions' "Edit"
  QAction* UseSpotWindowforCallSearch1 = nullptr;  // EntryOptions' item
  TPreviousQsoList* PrevQsoList = nullptr;  // lvPrevQso's earlier QSOs and its place in the right entry area
  void CreateEntryControls();
  bool IsRadioReady(int side) const;
  void ParseEntryIntoGrid(int side, bool multiCounty);
  std::string GetEntryCall(int side, int length) const;
  void SetupCheckGrid();
  void SelectLeftRadioMode(const std::string& mode);
  void SelectRightRadioMode(const std::string& mode);
  // Logs the QSO of entry side 1 or 2; true when it was logged and written.
  bool LogQso(int side, bool isDupe);
  // The display and bookkeeping steps of one log line (own and team QSOs); false when the line could
  // not be written to the log view file.
  bool AddQsoToLog(const std::string& logLine);
  void ShowLastLogEntry();
  int LogColumnWidth(const std::string& caption) const;
  int FindLastSerialNumber();
  void AutoFillFromPreviousExchange(bool isLeft);
  // The logged QSOs with the received call, newest first, or with the received QTH, oldest first, in
  // the previous-QSO list (asks to show the list in the right entry area while it is hidden).
  void FillPreviousQsoList(const std::string& key, bool byQth = false);
  // Enter in an entry line (side 1 or 2): the Enter-key processor decides, the window carries it out.
  void EntryEnterKey(int side);
  // -1 the side's row holds nothing, 0 complete, else the first column that is empty or holds "?".
  int EntryFillField(int side) const;
  // Why the side's entry cannot be logged yet, on the status bar: the operator need not leave the line.
  void ShowEntryRefusal(int side);
  // The logging side's entry logged without a message; the multi-QSO form logs one line per county.
  bool SilentlyLogQso(bool keepCall);
  bool SilentlyLogMultiQso();
  TEntryWork EntryWork;  // what the entry and logging steps ask of the window's other parts and the devices
  // ---- score, multiplier and needs displays, rates (client/logging/Tovraclientmain_score.cpp)
  void CreateScoreParts();
  TScoreGrids* ScoreGrids = nullptr;    // sgScoreLeft, the multiplier page and the scoring commands
  TNeedsPanels* NeedsPanels = nullptr;  // pnLeftQSONeeds, pnRightQSONeeds and both entry sides' multiplier needs
  // The whole score again from the log view file (the list is written to it first).
  void RefreshScoreDisplays();
  // The column of the logging radio's band and mode stands out in both score grids.
  void SetScoreHighlight(const std::string& band, const std::string& mode);
  void FitScoreGridToBand(const std::string& bandText);
  void RefreshNeedsPanels(int side);
  void RefreshPositionRates();
  // The numbers of a "RATES:" record (its first 19 characters) in the team rate grid.
  void ShowTeamRates(const std::string& record);
  // The session clock's tick: the time left in the session after the base caption, and the session's
  // start and end (a time that is not valid as "01/01/2010 00:00:00") to both radio drivers.
  void tmSessionTimer();
  std::string BaseCaption;  // the caption without the session clock (at most 162 characters)
  std::function<void(const std::string& start, const std::string& end)> GiveRadiosSessionTimes;
  // The bonus window over the module's score adjustment lines (a plain message until it exists).
  std::function<void(const TStringList& adjustments)> ShowMoreScore;
  // A needs cell's band clicked on side 1 or 2: the QSY message with the band, through the keyer.
  std::function<void(int side, const std::string& band)> SendQsyToBand;
  // ---- revising and deleting QSOs (client/logging/Tovraclientmain_revise.cpp)
  void CreateReviseParts();
  TLogRevisions* LogRevisions = nullptr;  // the Edit menu's revise and remove, the log list's double click and keys
  void ReviseLastLogEntry1Click();
  void RemoveLastLogEntry1Click();
  // ---- end of revising and deleting QSOs
  // Entry state shared by the analysis, the logging and the message senders.
  TEntryState Entry;
  // ---- revisions
  // The change reaches the activity and revision logs, the log view file, the score and the server.
  void RecordLogChange(const std::string& text, bool revision);

 protected:
  TLoggingWindowSection() = default;  // only the window is made of it
  ~TLoggingWindowSection() = default;

 private:
  TfmTovraClientMain& Window();  // *this as the window
  const TfmTovraClientMain& Window() const;
};
