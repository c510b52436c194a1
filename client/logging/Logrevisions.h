// Revising and deleting logged QSOs from the main window's log list: the Edit menu's "Revise Last Log
// Entry" and "Remove Last Log Entry", the list's double click and Delete key, and its scroll buttons.
// The window owns one, `LogRevisions`, and hands it the few controls and callbacks it uses.
#pragma once

#include <QObject>

#include <functional>
#include <string>

class QAction;
class QMenu;
class QToolButton;
class QWidget;
class TLogListView;

namespace tovra::logging {
class TLogServices;
}

struct TLogRevisionsControls {
  QWidget* Window = nullptr;        // the menu items' owner
  QMenu* EditMenu = nullptr;        // MenuEdit: the two items go at its end
  TLogListView* LogList = nullptr;  // lvMainLog: a view over Logs().MainLog
  QToolButton *LastButton = nullptr, *FirstButton = nullptr;  // bbLogMaxDown, bbLogMaxUp
  QAction* ExtendedLog = nullptr;       // SetupExtendedLog1: a revision joins the extended log too
  QAction* RecalcOnRevision = nullptr;  // RecalcScoreOnEachLogRevision1
  const int* LogTimestampOffset = nullptr;  // hours, for the rates rebuilt after a deletion
  // The message side's function keys for the revise dialog; read when the dialog opens.
  const std::function<void(const std::string& key)>* FunctionKeys = nullptr;
  std::function<tovra::logging::TLogServices&()> Logs;
  std::function<void(int panel, const std::string& text)> ShowStatus;
  std::function<void()> FocusEntry, RefreshScoreDisplays, RefreshPositionRates, ShowLastLogEntry;
  std::function<void(const std::string& line)> AppendExtendedLogLine, SendToServer;
  std::function<int()> LastSerialNumber;
};

class TLogRevisions : public QObject {
 public:
  TLogRevisions(QObject* owner, const TLogRevisionsControls& controls);

  QAction *ReviseLastLogEntry1 = nullptr, *RemoveLastLogEntry1 = nullptr;
  // Revises the QSO of the log list's row (a row of lvMainLog).
  void ReviseLogEntry(int row);
  void lvMainLogDblClick();
  // The log list's key press; true when the key was swallowed.
  bool lvMainLogKeyDown(int key);
  void ReviseLastLogEntry1Click();
  void RemoveLastLogEntry1Click();
  void bbLogMaxDownClick();
  void bbLogMaxUpClick();
  void ShowFirstLogEntry();
  // The change reaches the activity and revision logs, the log view file, the score and the server.
  void RecordLogChange(const std::string& text, bool revision);

 private:
  // The list item of a row of lvMainLog (the view may show only this position's rows); -1 when none.
  int LogItemOfRow(int row);
  // The list item with the QSO id, -1 when none. A modal dialog or question serves the team's
  // records while it stands, which may add and remove items: what it was opened for is found again
  // by its id afterwards, never by the index it had (`was`, looked at first).
  int LogItemOfId(const std::string& id, int was);
  void DeleteLogEntry(int row);
  void DeleteLogItem(int at);
  // The row of the last log entry: the list's last, or while connected to the server this
  // position's newest QSO (the one Revise Last takes); -1 when there is none.
  int LastLogEntryRow();
  // The change text into the revision log, at once; then everywhere else (activity and extended
  // logs, the log view file, the score, the server).
  void KeepLogChange(const std::string& text);
  void PassOnLogChange(const std::string& text, bool revision);
  tovra::logging::TLogServices& Logs() { return controls_.Logs(); }
  TLogRevisionsControls controls_;
};
