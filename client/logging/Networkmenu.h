// The operator's side of the team network on the main window: the "Network" menu, the network messages
// page of the right-hand pages and the operator notes (the notes memo of the centre and its copy on the
// right-hand notes page, their reply buttons). A received note turns both memos yellow until it is
// answered. The menu asks the window through the few controls it is handed; the window owns one,
// `NetworkMenu`, made with the network parts.
#pragma once

#include <QObject>

#include <functional>
#include <string>

class QAction;
class QMenu;
class QMenuBar;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QWidget;

struct TNetworkMenuControls {
  QMenuBar* MenuBar = nullptr;        // MainMenu1
  QMenu* Before = nullptr;            // MenuOptions: the "Network" menu stands before it
  QTabWidget* RightPages = nullptr;   // pcRight
  QWidget* MessagesPage = nullptr;    // tsNetMsg: the received commands and their "Clear" button
  QWidget* NotesPage = nullptr;       // tsNotesRight: "Reply" and "New Note" go under its memo
  QPlainTextEdit* Notes = nullptr;    // moNotes
  QPlainTextEdit* NotesRight = nullptr;  // moNotesRight
  QPushButton* NoteButtons[2] = {};   // bnNote, bnReplyNote: both reply to the last note
  QAction* ShowMessages = nullptr;    // ShowNetworkMessages1: shows or hides the messages page
  // "Network Access", and "Modify Position" and "Modify Operator".
  std::function<void()> OpenAccess, ModifyPosition;
  // The note dialog addressed to one operator ("" for a new note to everybody).
  std::function<void(const std::string& target)> OpenNote;
};

class TNetworkMenu : public QObject {
 public:
  TNetworkMenu(QObject* owner, const TNetworkMenuControls& controls);

  QMenu* MenuNetwork = nullptr;  // "Network"
  QAction *NetworkServer1 = nullptr, *ModifyPosition1 = nullptr, *ModifyOperator1 = nullptr;
  QAction *ClearOperatorNotes1 = nullptr, *AllowServerClockSync1 = nullptr;
  QPlainTextEdit* moRcvdCmds = nullptr;
  QPushButton *bnClearRcvdCmdsMemo = nullptr, *bnReplyNoteRight = nullptr, *bnNewNoteRight = nullptr;

  // A NOTE record from the server into the operator notes and both memos, which turn yellow.
  void AddReceivedNote(const std::string& record);
  // Both memos back to white, and the note dialog addressed to the sender of the last note.
  void ReplyToNote();
  void ClearOperatorNotes1Click();
  void ShowNetworkMessages1Click();
  void bnClearRcvdCmdsMemoClick();
  void pcRightTopChange();
  // The received commands start afresh once they grow past their line limit.
  void TrimNetMessages();

 private:
  TNetworkMenuControls controls_;
};
