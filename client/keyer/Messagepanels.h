// The message panel ("Messages" page) and the command panel ("Key Assigns" page) of the main window as
// widgets over the message engine's rows, with the message template commands of the Keyer menu and the
// key-assignment sequence. The window owns one, `MessagePanels`, and hands it the few controls it uses.
#pragma once

#include <QObject>

#include <functional>
#include <string>
#include <vector>

class QAction;
class QComboBox;
class QEvent;
class QLineEdit;
class QMenu;
class QPushButton;
class QScrollArea;
class QTabWidget;
class QWidget;
class TMessageEngine;
class TMessagePanel;
struct TOperatorExchange;

// Rows are reached through these, never through their panels' child order.
struct TMessageRowControls {
  QWidget* Panel = nullptr;
  QPushButton* Name = nullptr;
  QComboBox* KeyList = nullptr;  // hidden; carries no function
  QLineEdit* Text = nullptr;
  QLineEdit* KeyName = nullptr;
};
struct TCommandRowControls {
  QWidget* Panel = nullptr;
  QPushButton* Key = nullptr;
  QLineEdit* Command = nullptr;
};

struct TMessagePanelControls {
  QWidget* Window = nullptr;        // the main window: owner of the dialogs and of "Save Msgs/Cmds As"
  QTabWidget* Pages = nullptr;      // pcRight; "Key Assigns" stands after the messages page
  QWidget* MessagesPage = nullptr;  // tsMessages
  QMenu* FileMenu = nullptr;        // SaveMsg
  QAction* Exit = nullptr;          // Exit1: "Save Msgs/Cmds As" goes before it
  QMenu* Options = nullptr;         // MenuOptions, which offers the key assignment too
  std::function<TMessageEngine*()> Messages;
  std::function<void(QWidget* form)> CenterForm;
  // The key dispatch's handlers of the key-assignment items, the command rows' keys and "Assign Function Keys".
  std::function<void()> AssignFunctionKeys, AssignCommands, AssignKeysClicked;
  std::function<void(QObject* key)> CommandKeyClicked;
  // The county symbols of the rows from the county of now; false while no county is known.
  std::function<bool()> UpdateCountyMessages;
  std::function<void()> ResolveCountySymbols;
  // The message editor opens: the automatic advisory changes nothing until it ends. However the editor
  // closes (Update Template, Close, Escape), the end puts the advisory back as it was.
  std::function<void()> MessageEditingBegins, MessageEditingEnds;
};

class TMessagePanels : public QObject {
 public:
  explicit TMessagePanels(const TMessagePanelControls& controls);

  std::vector<TMessageRowControls> MessageRows;
  std::vector<TCommandRowControls> CommandRows;
  QScrollArea *sbMsg = nullptr, *sbCmd = nullptr;
  QWidget* tsKeyAssigns = nullptr;
  QPushButton *bnEditMessages = nullptr, *bnMsgHelp = nullptr, *bnAssignKeys = nullptr;
  QAction *EditMessageTemplate1 = nullptr, *LoadMessageTemplateFrom1 = nullptr, *SaveMessageTemplateAs1 = nullptr;
  QAction *LoadDefaultMessages1 = nullptr, *SaveMsgsCmdsAs1 = nullptr, *AssignFunctionKeys1 = nullptr;
  // The key-assignment dialog over both panels; true when it closed with OK.
  std::function<bool()> RunKeyAssignDialog;
  bool MessagesEdited = false;  // the editor applied a template since the wizard last asked
  bool Loaded = false;          // a contest set-up filled the panels (only then are they saved)

  // The message template items and "Assign Function Keys" of the Keyer menu (and the Options menu's).
  void AddMenuItems(QMenu* keyer);
  // The two pages' buttons and row boxes, and "Save Msgs/Cmds As" of the File menu.
  void CreatePanels();
  // The panels' widgets from the message engine's rows: texts, keys, colours and enabled buttons. A
  // page's rows are made when some of the page first comes into view on the screen (or when they are
  // first read): until then the engine's rows are all there is of them.
  void ShowMessagePanels();
  void SaveMessagesAndCommands(const std::string& file);
  void LoadMessagesAndCommands(const std::string& file);
  // The panels after the key-assignment dialog changed them: a key with a task stands out in yellow; one
  // without is a plain, disabled row.
  void ShowAssignedKeys();
  // The text edit of the message row of that name (the later row when a name occurs twice).
  QLineEdit* MessageTextEdit(const std::string& name);
  // The row widgets of each page, made now if the page has not been shown yet.
  const std::vector<TMessageRowControls>& ShownMessageRows();
  const std::vector<TCommandRowControls>& ShownCommandRows();
  void EditMessages(const std::string& file);
  // The messages of a contest just started, in the template and the panels: the contest's default
  // messages when the template's exchange is not one the contest takes; then, when the CQ and SP
  // messages send another call than the call used, the operator is asked whether to put the call used
  // in its place (a No is kept for this contest and call, so it is not asked again).
  void LoadContestDefaultMessages();
  // What the station sends of itself by the New Contest dialog: name, location, precedence.
  TOperatorExchange OperatorExchange() const;
  // The template's lines with the station's values in its exchange, as the contest takes them.
  std::vector<std::string> StationExchange(const std::vector<std::string>& lines) const;
  void AssignKeys();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ShowMessageRows(const TMessagePanel& panel);
  void ShowCommandRows(const TMessagePanel& panel);
  // Before the window paints: the rows of a page of which some is on the screen now.
  void MakeRowsComingIntoView();
  void bnsbMsgClick(size_t row);
  void bnMsgHelpClick();
  void SaveMsgsCmdsAs1Click();
  void EditMessageTemplate1Click();
  void LoadMessageTemplateFrom1Click();
  void SaveMessageTemplateAs1Click();
  void LoadDefaultMessages1Click();
  // The county symbols of the rows after the templates were read again.
  void RefreshCountyMessages();
  // The call used in place of another call the CQ and SP messages send, when the operator says so (a
  // No is kept for the contest and both calls). True when the lines changed.
  bool OfferCallUsed(std::vector<std::string>& lines) const;
  // Writes the message template file; false, said so, when it can not be written.
  bool WriteTemplateLines(const std::vector<std::string>& lines) const;
  void RebuildCommandKeyTable();
  TMessageEngine* Engine() const;

  TMessagePanelControls controls_;
  bool messageRowsWanted_ = false, commandRowsWanted_ = false;
  // The command rows marked by the last key assignment (yellow: a key with a task), kept for rows made
  // after it; forgotten when the rows are made anew for another number of commands.
  std::vector<bool> commandMarks_;
};
