// TfmEditMsg: the message editor. One row per defined message (name, key, text), symbols from a popup,
// a replace over every row, the default messages, and saving as the message template or to a file.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "client/keyer/Messages.h"
#include "platform/core/TStringList.h"
#include "platform/ui/Form.h"

class QComboBox;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

// ---- the editor's rules as plain functions
// One left-to-right pass over each text: every occurrence of target (letter case ignored) becomes
// source as typed. Nothing changes for an empty target or a source that holds the target. True when
// some text changed.
bool ReplaceInMessageTexts(std::vector<std::string>& texts, const std::string& target, const std::string& source);
// "MSG=" name "," key "," text; an empty key is written as one blank so the text reads back.
std::string EditorMessageLine(const std::string& name, const std::string& key, const std::string& text);
// Every "^" set apart by a blank on each side, a blank already there kept (SpaceAroundCarets), cut to
// len characters: spacing a spaced line again changes nothing.
std::string SpaceOutCaret(const std::string& line, int len = 100);
// The text a symbol caption of the popup inserts ("" for none).
std::string SymbolForCaption(const std::string& caption);
// A "MSG" line's name, key (trimmed) and text; false for other lines.
bool ReadEditorMessageLine(const std::string& line, std::string& name, std::string& key, std::string& text);
// The template file after a save: every line the editor does not own (command lines, comments, messages
// without a row) stays where it was; each row's line takes the place of the first line of its name and
// later lines of that name go (read back, they would undo the edit); rows the file lacks follow its
// last message line, or its end. rows: each row's name and line, in row order.
std::vector<std::string> MergeTemplateLines(const std::vector<std::string>& file,
                                            const std::vector<std::pair<std::string, std::string>>& rows);

// The template file with a contest's own default messages laid over it, as "Load Default Messages"
// and a save would leave it: each default message's text takes the place of the text of the
// template's message of that name (its key stays; a message the template lacks follows with the
// default's key; a message the defaults do not name stays as it is). False, out untouched, when every
// message the defaults name already reads as theirs (letter case and outer blanks ignored).
bool LayContestDefaultsOverTemplate(const std::vector<std::string>& templateFile,
                                    const std::vector<std::string>& defaultFile, std::vector<std::string>& out);

// What the operator's station sends of itself, as the New Contest dialog gave it (empty: not asked).
struct TOperatorExchange {
  std::string Name;        // the operator's name
  std::string Location;    // the section where the contest asks for one, else the QTH
  std::string Precedence;  // the one-letter precedence that follows a serial number ("^A")
  std::string Number;      // the station's own number where the contest asks for one (a member number)
};
// The template file with the operator's values in its exchange messages ("Tovra" and "SPX"): the last
// word of letters (a trailing call symbol aside) is the location, the word of letters before it, or
// before a serial number's caret, the name, and a single letter after the caret the precedence; the
// last word of digits is the station's number. Other words that are call signs, reports or numbers are
// not values. Lines that need no change stay as written.
std::vector<std::string> PutOperatorIntoExchange(const std::vector<std::string>& templateFile,
                                                 const TOperatorExchange& values);
// As PutOperatorIntoExchange, for the contest's rule of the station's own kind: where the contest
// (`accepts`, given the "Tovra" text) refuses the exchange with the station's location and takes it with
// the serial number ("^") there, the serial goes out in its place, as a DX station's does in a contest
// where stations of the home area send their location.
std::vector<std::string> PutStationIntoExchange(const std::vector<std::string>& templateFile,
                                                const TOperatorExchange& values,
                                                const std::function<bool(const std::string& exchange)>& accepts);
// Which of the operator's values the exchange messages of a file send (each "1" where it does, empty
// where the messages hold no place for it), as PutOperatorIntoExchange finds their places.
TOperatorExchange ExchangeValuesSent(const std::vector<std::string>& messageFile);
// The text of a template file's message of that name, the last line of the name as the panel reads it;
// "" when it has none.
std::string MessageTextOf(const std::vector<std::string>& templateFile, const std::string& name);

// The call the CQ and SP messages of a template file send in place of the call used: the first call
// sign of the SP message that is not the call used, else the CQ message's (letter case ignored; the
// last line of a name counts, as the panel reads it). "" when they send no other call or no call used
// is known.
std::string OtherCallInMessages(const std::vector<std::string>& templateFile, const std::string& callUsed);
// The template file with the call `from` put right in every message text: each word equal to it
// (letter case ignored; a word is a run of letters, digits and "/") becomes `to`. Other lines and the
// messages without it stay as they are.
std::vector<std::string> PutCallIntoMessages(const std::vector<std::string>& templateFile, const std::string& from,
                                             const std::string& to);
// The question a contest's start asks when the messages send another call than the call used.
std::string CallUsedQuestion(const std::string& sent, const std::string& callUsed);

class TfmEditMsg : public TForm {
  Q_OBJECT

 public:
  explicit TfmEditMsg(QWidget* owner = nullptr);

  struct TRow {
    QWidget* Panel = nullptr;
    QPushButton* Name = nullptr;
    QLineEdit* Key = nullptr;
    QLineEdit* Text = nullptr;
  };
  std::vector<TRow> Rows;
  TMessageAssignments Definitions;
  TStringList KeptCommands;
  int FocusRow = -1;            // the row whose text takes the focus at activation; -1: bnSave
  QLineEdit* TargetEdit = nullptr;
  std::string FileToShow;       // the file the opener gives
  bool Applied = false;         // the template was saved during this showing
  bool DefaultsLoaded = false;  // Load Defaults ran during this showing

  QPlainTextEdit* moInstruct = nullptr;
  QScrollArea* sbMsgEdit = nullptr;
  QWidget* pnsbMsg = nullptr;  // the template row: sizes, fonts and hints of every row
  QPushButton* bnsbMsg = nullptr;
  QLineEdit *ebsbMsg = nullptr, *knebsbMsg = nullptr;
  QLineEdit *ebTarget = nullptr, *ebSource = nullptr;
  QPushButton* bbReplace = nullptr;
  QComboBox *cbCtyStateSeparator = nullptr, *cbIncludeSetup = nullptr;
  QPushButton *bnDefaults = nullptr, *bnSaveAs = nullptr, *bnSave = nullptr, *bnClose = nullptr;
  QMenu* puMsgSymbols2 = nullptr;

  // Reads the message definition file's rows (the creation does it with the core's file).
  void LoadDefinitions(const std::string& definitionFile);
  void AddRow(const std::string& name);
  TRow* FindRow(const std::string& name);
  void ShowMessageFile(const std::string& file);
  void LoadMessageFile(const std::string& file);
  void LoadDefaultMessages(const std::string& file);
  void ClearRows();
  void MarkLoggingKeys();
  void BuildSymbolMenu(QLineEdit* edit);
  void InsertSymbol(const std::string& caption);
  void SaveTemplate();
  bool WriteTemplateFile(const std::string& path);
  // What Escape does before the editor closes: the main window reloads its messages from the template
  // and re-applies the county (the message side installs it).
  std::function<void()> EscapeReload;

  void bbReplaceClick();
  void bnDefaultsClick();
  void bnSaveAsClick();
  void bnSaveClick();

  void reject() override;

 protected:
  void FormActivate() override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void ReadMessageLines(const std::string& file, bool keepCommands);
  QVBoxLayout* rowsLayout_ = nullptr;
};
