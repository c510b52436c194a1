// TfmAssignKeys: the key assignment dialog over the key assignment files and the main window's panels.
#include "client/commands/Assignkeys.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStringListModel>
#include <QStyle>
#include <QVBoxLayout>

#include <string_view>

#include "client/commands/Keyemulation.h"
#include "client/commands/Keyemulationform.h"
#include "client/core/Appunit.h"
#include "client/core/Coretext.h"
#include "client/core/Shelldialogs.h"
#include "client/core/Standingforms.h"
#include "client/core/Wizardcontrols.h"
#include "client/keyer/Messages.h"
#include "platform/core/Diagnostics.h"
#include "platform/core/Files.h"
#include "platform/core/TextUtil.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Messages.h"
#include "platform/ui/QtText.h"
#include "platform/ui/Look.h"

namespace {

// The NA logger's keys preset by Emulate NA: a line of the NA key emulation file that begins with the
// prefix (case as written; the first that matches decides) gives the key's row the task. The test
// form reads "Shft-F1" without the blank that the assign and withdraw forms need.
struct TNAPreset {
  // Key must equal the text of a key row and Task a name from the command file. A key without a
  // row is ignored, and a task missing from the list leaves its row without a selection.
  std::string_view Prefix, TestPrefix, Key, Task;
};
// The blank closing some prefixes keeps F1 apart from F10: a line starting "Alt-F10" fails "Alt-F1
// " at its seventh character and goes on to its own entry. Without that blank the earlier Alt+F1
// entry would take it, since the search stops at the first match.
constexpr TNAPreset kNAPresets[] = {
    {"Insert", "Insert", "INSERT", "<SEND_TOVRA>"},
    {"+", "+", "PLUS", "<SEND_CQT>"},
    {"Alt-F1 ", "Alt-F1 ", "Alt+F1", "<DECREMENT_BAND>"},
    {"Alt-F2", "Alt-F2", "Alt+F2", "<INCREMENT_BAND>"},
    {"Ctl-F1 ", "Ctl-F1 ", "Ctrl+F1", "<DECREMENT_MODE>"},
    {"Ctl-F2", "Ctl-F2", "Ctrl+F2", "<INCREMENT_MODE>"},
    {"Alt-F9", "Alt-F9", "Alt+F9", "<DECREMENT_SPEED>"},
    {"Alt-F10", "Alt-F10", "Alt+F10", "<INCREMENT_SPEED>"},
    {"F9", "F9", "F9", "<SHOW_STATION_QSOS>"},
    {"F10", "F10", "F10", "<SHOW_MULT_QSOS>"},
    {"F11", "F11", "F11", "<CLEAR_ENTRY_WINDOW>"},
    {"Shft-F1 ", "Shft-F1", "Shft+F1", "<MODIFY_F1_MSG>"},
    {"Shft-F2", "Shft-F2", "Shft+F2", "<MODIFY_F2_MSG>"},
    {"Shft-F3", "Shft-F3", "Shft+F3", "<MODIFY_F3_MSG>"},
    {"Shft-F4", "Shft-F4", "Shft+F4", "<MODIFY_F4_MSG>"},
    {"Shft-F5", "Shft-F5", "Shft+F5", "<MODIFY_F5_MSG>"},
    {"Shft-F6", "Shft-F6", "Shft+F6", "<MODIFY_F6_MSG>"},
    {"Shft-F7", "Shft-F7", "Shft+F7", "<MODIFY_F7_MSG>"},
    {"Shft-F8", "Shft-F8", "Shft+F8", "<MODIFY_F8_MSG>"},
};

// The result points into the static table, not into the line, so it outlives the text it was found
// with. Null means that the line names no preset key, and the callers then leave the rows alone.
const TNAPreset* PresetOf(std::string_view line, bool test) {
  for (const TNAPreset& preset : kNAPresets)
    if (line.starts_with(test ? preset.TestPrefix : preset.Prefix)) return &preset;
  return nullptr;
}

// Empty while there is no application core, so the file dialogs can still be prepared without one.
std::string HomeDir() { return TovraClientApp != nullptr ? TovraClientApp->Files().HomeDir : std::string(); }

}  // namespace

std::string MessageNameOfTask(const std::string& task) {
  constexpr std::string_view kSend = "<SEND_";
  const size_t start = task.find(kSend);
  // The marker may stand anywhere in the task, because the search does not insist on position 0.
  if (start == std::string::npos) return {};
  const size_t from = start + kSend.size();
  const size_t end = task.find_first_of("_>", from);
  // In "<SEND_CQ>" the name starts at 6 and ">" is at 8, so two characters are taken.
  // "<SEND_TOVRA>" ends at 11 and just fits the limit of five. "<SEND_MY_CALL>" meets "_" at 8
  // before any ">" and is refused, so a task with a compound name never passes for a message.
  if (end == std::string::npos || task[end] != '>' || end - from > 5) return {};
  return task.substr(from, end - from);
}

// Builds only the controls and an empty task list. No file is read here; the key rows come from
// FormCreate, which FormShow calls.
TfmAssignKeys::TfmAssignKeys(QWidget* owner) : TForm(owner) {
  setObjectName("fmAssignKeys");
  setWindowTitle("Assigning Function Keys");
  setFixedSize(922, 526);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  moInstruct = NewNamed<QPlainTextEdit>(this, "moInstruct");
  moInstruct->setReadOnly(true);
  SetLook(moInstruct, "background: yellow;");
  moInstruct->setPlainText(JoinContinuedLines(
      "Use this dialog to assign function keys and function key + Alt/Ctrl/Shift combinations to selected tasks "
      "including sending of messages. You \ncan also use this dialog to assign tasks to the \nnumeric keypad by "
      "assigning tasks to NUMPAD0-NUMPAD9. Be sure to set NumLock to enable the NUMPAD tasks.."));
  moInstruct->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  FitNoteToText(moInstruct);
  column->addWidget(moInstruct);

  Panel1 = NewNamed<QWidget>(this, "Panel1");
  auto* panel = new QVBoxLayout(Panel1);
  panel->setContentsMargins(2, 2, 2, 2);
  sbKeys = NewNamed<QScrollArea>(Panel1, "sbKeys");
  // Lets the row container follow the width of the scroll area, so that the description boxes take
  // up the remaining space.
  sbKeys->setWidgetResizable(true);
  SetLook(sbKeys, "QScrollArea { background: lightgray; }");
  auto* rows = new QWidget(sbKeys);
  auto* stack = new QVBoxLayout(rows);
  stack->setContentsMargins(0, 0, 0, 0);
  stack->setSpacing(0);
  // The stretch has to stay the last item: AddKeyRow inserts above it, and it pushes the rows to
  // the top when they do not fill the area.
  stack->addStretch();
  sbKeys->setWidget(rows);
  panel->addWidget(sbKeys);
  column->addWidget(Panel1, 1);

  // The template row lies where the first key row goes; the key rows hide it.
  pnsbKeys = NewNamed<QWidget>(rows, "pnsbKeys");
  // AddKeyRow reads this height and the fixed widths below back from the template, so a change
  // here changes every key row built afterwards.
  pnsbKeys->setFixedHeight(24);
  ebFKsbKeys = NewNamed<QLineEdit>(pnsbKeys, "ebFKsbKeys");
  ebFKsbKeys->setReadOnly(true);
  ebFKsbKeys->setFrame(false);
  QFont bold = ebFKsbKeys->font();
  bold.setBold(true);
  ebFKsbKeys->setFont(bold);
  SetLook(ebFKsbKeys, "background: palette(button);");
  ebFKsbKeys->setFixedWidth(90);
  cbsbKeys = NewNamed<QComboBox>(pnsbKeys, "cbsbKeys");
  cbsbKeys->setToolTip("Select the task to assign to this key");
  cbsbKeys->setFixedWidth(300);
  ebDescsbKeys = NewNamed<QLineEdit>(pnsbKeys, "ebDescsbKeys");
  ebDescsbKeys->setReadOnly(true);
  pnsbKeys->hide();

  pnBottom = NewNamed<QWidget>(this, "pnBottom");
  auto* buttons = new QHBoxLayout(pnBottom);
  // Takes the member pointer by reference, so one call creates the button, stores it and adds it
  // to the row; the order of the calls is the order on screen.
  auto button = [&](QPushButton*& control, const char* name, const char* caption, const char* hint) {
    control = NewNamed<QPushButton>(pnBottom, name, caption);
    if (hint != nullptr) control->setToolTip(hint);
    // Qt lets Enter press an auto-default button of a dialog; switching that off keeps a stray
    // Enter from assigning or clearing keys.
    control->setAutoDefault(false);
    buttons->addWidget(control);
  };
  button(bnDisableAll, "bnDisableAll", "Unassign All", nullptr);
  button(bnNAEmulation, "bnNAEmulation", "Emulate NA", "Setup selected keys like NA");
  button(bnLoad, "bnLoad", "Load from File", nullptr);
  button(bnSaveToFile, "bnSaveToFile", "Save to File", "Save above assignment to a file");
  button(bnAssign, "bnAssign", "Assign Keys", "Assign keys and close");
  button(bnCancel, "bnCancel", "Cancel", "Close without assigning keys");
  button(bnLoadDefaults, "bnLoadDefaults", "Load Defaults", "Loads a default set of commands for this contest.");
  column->addWidget(pnBottom);
  connect(bnDisableAll, &QPushButton::clicked, this, [this] { bnDisableAllClick(); });
  connect(bnNAEmulation, &QPushButton::clicked, this, [this] { bnNAEmulationClick(); });
  connect(bnLoad, &QPushButton::clicked, this, [this] { bnLoadClick(); });
  connect(bnSaveToFile, &QPushButton::clicked, this, [this] { bnSaveToFileClick(); });
  connect(bnAssign, &QPushButton::clicked, this, [this] { bnAssignClick(); });
  connect(bnCancel, &QPushButton::clicked, this, [this] { bnCancelClick(); });
  connect(bnLoadDefaults, &QPushButton::clicked, this, [this] { bnLoadDefaultsClick(); });

  // Created before any row exists, because AddKeyRow hands this same model to each task box. The
  // dialog owns it as its parent.
  taskNames_ = new QStringListModel(this);
}

void TfmAssignKeys::FormCreate() {
  if (created_) return;
  // Raised before anything is read, so a later showing neither builds the rows a second time nor
  // loads the work copy over the operator's choices.
  created_ = true;
  const std::string commands = TovraClientApp != nullptr ? CutText(TovraClientApp->GetCommandsFile(), 260) : "";
  if (!tasks_.Load(commands)) {
    ShowMessage("Cannot open file " + commands);
    return;
  }
  // The empty task stands first whatever the file holds: it is what a key falls back to.
  QStringList names;
  names.append(QString());
  // Blank names from the file are dropped, which leaves index 0 as the single empty entry.
  // cbsbKeysChange and bnDisableAllClick rely on that index to mean "no task".
  for (const std::string& name : tasks_.TaskNames())
    if (!name.empty()) names.append(ToQString(name));
  taskNames_->setStringList(names);
  cbsbKeys->setModel(taskNames_);
  cbsbKeys->setCurrentIndex(-1);
  // The rows must stand before the work copy is loaded, since loading only fills rows that exist
  // and creates none.
  BuildKeyRows();
  if (TovraClientApp != nullptr) {
    const std::string workCopy = ExistingPath(TovraClientApp->GetTempKeyAssignsFile());
    // A missing work copy is normal here; testing first avoids the message that LoadKeyAssignments
    // would show.
    if (FileIsReadable(workCopy)) LoadKeyAssignments(workCopy);
  }
}

void TfmAssignKeys::FormActivate() {
  // Clears the answer of an earlier use, so that true can only come from an Assign Keys that ran
  // to its end.
  Result = false;
  bnAssign->setFocus();
}

// ---- the rows

void TfmAssignKeys::BuildKeyRows() {
  if (TovraClientApp == nullptr) return;
  std::vector<std::string> keys;
  // Both failures return before the first row is added, so the dialog shows either the complete
  // key list or no rows from this call.
  switch (BuildKeyListRows(TovraClientApp->GetKeyAssignsFile(), TovraClientApp->GetCmdMsgFile(), keys)) {
    case TKeyListResult::KeyListUnreadable: ShowMessage("Can not access the Key Assignments file"); return;
    case TKeyListResult::CommandLinesUnreadable: ShowMessage("Cannot open file " + TovraClientApp->GetCmdMsgFile()); return;
    case TKeyListResult::Ok: break;
  }
  for (const std::string& key : keys) AddKeyRow(key);
}

void TfmAssignKeys::AddKeyRow(const std::string& key) {
  // No row for the keys that close the window and cycle its panes.
  if (SameText(key, "Alt+F4") || SameText(key, "Alt+F6")) return;
  TKeyRow row;
  QWidget* rows = sbKeys->widget();
  // The container owns the panel and the panel owns its boxes; TKeyRow merely points at them, so
  // copying a row in the vector is harmless.
  row.Panel = new QWidget(rows);
  row.Panel->setFixedHeight(pnsbKeys->height());
  auto* line = new QHBoxLayout(row.Panel);
  line->setContentsMargins(0, 0, 0, 0);
  line->setSpacing(2);
  row.Key = new QLineEdit(ToQString(key), row.Panel);
  row.Key->setReadOnly(true);
  row.Key->setFrame(false);
  row.Key->setFont(ebFKsbKeys->font());
  SetLook(row.Key, Look(ebFKsbKeys));
  row.Key->setFixedWidth(ebFKsbKeys->width());
  row.Task = new QComboBox(row.Panel);
  row.Task->setModel(taskNames_);
  // A combo box selects the first entry of a filled model by itself; -1 starts the row with
  // nothing selected.
  row.Task->setCurrentIndex(-1);
  row.Task->setToolTip(cbsbKeys->toolTip());
  row.Task->setFixedWidth(cbsbKeys->width());
  row.Description = new QLineEdit(row.Panel);
  row.Description->setReadOnly(true);
  line->addWidget(row.Key);
  line->addWidget(row.Task);
  line->addWidget(row.Description, 1);
  // The cast holds because the constructor gave this container a QVBoxLayout.
  auto* stack = static_cast<QVBoxLayout*>(rows->layout());
  // The number of rows so far is the position just above the stretch: the first row goes to 0 and
  // moves the stretch to 1. This and the index below must be taken before push_back.
  stack->insertWidget(static_cast<int>(KeyRows.size()), row.Panel);
  const size_t index = KeyRows.size();
  // The signal activated comes from the operator's choice only, not from setCurrentIndex, so the
  // handler can change other rows without calling itself. It captures the index because a
  // reference into KeyRows would dangle once the vector grows.
  connect(row.Task, &QComboBox::activated, this, [this, index] { cbsbKeysChange(index); });
  KeyRows.push_back(row);
}

std::string TfmAssignKeys::RowTask(const TKeyRow& row) const {
  // No selection (-1) and the empty entry (0) both read as an empty task, so callers need not tell
  // them apart.
  return row.Task->currentIndex() < 0 ? std::string() : FromQString(row.Task->currentText());
}

void TfmAssignKeys::SelectTask(TKeyRow& row, const std::string& task) {
  const QStringList& names = taskNames_->stringList();
  int found = -1;
  // An empty task skips the search and ends at -1, not at the empty entry. The description is left
  // to the caller, who takes it from the command file or from a loaded line.
  if (!task.empty())
    for (int i = 0; i < names.size() && found < 0; ++i)
      if (SameText(FromQString(names[i]), task)) found = i;
  row.Task->setCurrentIndex(found);
}

void TfmAssignKeys::ShowDescription(TKeyRow& row) { row.Description->setText(ToQString(tasks_.Description(RowTask(row)))); }

TfmAssignKeys::TKeyRow* TfmAssignKeys::FirstRowOf(const std::string& key) {
  // The pointer handed out is valid only until KeyRows grows.
  for (TKeyRow& row : KeyRows)
    if (SameText(FromQString(row.Key->text()), key)) return &row;
  return nullptr;
}

const TfmAssignKeys::TKeyRow* TfmAssignKeys::FirstRowOf(const std::string& key) const {
  // Casting const away is sound because the other overload only searches, and the result becomes
  // const again on return.
  return const_cast<TfmAssignKeys*>(this)->FirstRowOf(key);
}

bool TfmAssignKeys::SaveKeyAssignments(const std::string& file) const {
  std::vector<TKeyAssignLine> lines;
  lines.reserve(KeyRows.size());
  // Rows without a task are written too, with an empty one, so that loading the file later also
  // clears those keys.
  for (const TKeyRow& row : KeyRows)
    lines.push_back({FromQString(row.Key->text()), RowTask(row), FromQString(row.Description->text())});
  if (WriteKeyAssignFile(file, lines)) return true;
  ShowMessage("Cannot create file " + file);
  return false;
}

bool TfmAssignKeys::LoadKeyAssignments(const std::string& file) {
  std::vector<TKeyAssignLine> lines;
  // The file is read completely before a row is touched, so a failed read leaves the assignments
  // as they were.
  if (!ReadKeyAssignFile(file, lines)) {
    ShowMessage("Cannot open file " + file);
    return false;
  }
  for (const TKeyAssignLine& line : lines)
    for (TKeyRow& row : KeyRows) {
      // Rows whose key the file does not name keep their task; when a key occurs twice, the later
      // line wins. The description shown is the one stored in the file, not the command file's.
      if (!SameText(FromQString(row.Key->text()), line.Key)) continue;
      SelectTask(row, line.Task);
      row.Description->setText(ToQString(line.Description));
    }
  return true;
}

void TfmAssignKeys::SetRowTask(const std::string& key, const std::string& task) {
  // Unlike a choice made by hand, this does not take the task away from another row that holds it.
  if (TKeyRow* row = FirstRowOf(key)) {
    SelectTask(*row, task);
    ShowDescription(*row);
  }
}

void TfmAssignKeys::ClearRowTaskIf(const std::string& key, const std::string& task) {
  TKeyRow* row = FirstRowOf(key);
  // Clears the row only while it still holds the given task, so withdrawing a preset spares
  // whatever else the operator put on that key.
  if (row == nullptr || !SameText(RowTask(*row), task)) return;
  row->Task->setCurrentIndex(-1);
  row->Description->clear();
}

bool TfmAssignKeys::RowHasTask(const std::string& key, const std::string& task) const {
  const TKeyRow* row = FirstRowOf(key);
  return row != nullptr && SameText(RowTask(*row), task);
}

// ---- Emulate NA

void TfmAssignKeys::AssignNAEmulationKey(const std::string& line) {
  if (const TNAPreset* preset = PresetOf(line, false)) SetRowTask(std::string(preset->Key), std::string(preset->Task));
}

void TfmAssignKeys::UnassignNAEmulationKey(const std::string& line) {
  if (const TNAPreset* preset = PresetOf(line, false))
    ClearRowTaskIf(std::string(preset->Key), std::string(preset->Task));
}

bool TfmAssignKeys::IsNAEmulationKeyAssigned(const std::string& line) const {
  const TNAPreset* preset = PresetOf(line, true);
  return preset != nullptr && RowHasTask(std::string(preset->Key), std::string(preset->Task));
}

void TfmAssignKeys::PrecheckNAEmulationItems() {
  if (fmKeyEmulation == nullptr) return;
  // The ticks are set from the rows as they stand now, including choices not yet assigned.
  for (int i = 0; i < fmKeyEmulation->ItemCount(); ++i)
    fmKeyEmulation->SetChecked(i, IsNAEmulationKeyAssigned(fmKeyEmulation->ItemText(i)));
}

void TfmAssignKeys::ApplyNAEmulationChoices() {
  if (fmKeyEmulation == nullptr) return;
  for (int i = 0; i < fmKeyEmulation->ItemCount(); ++i) {
    const std::string line = fmKeyEmulation->ItemText(i);
    if (fmKeyEmulation->IsChecked(i))
      AssignNAEmulationKey(line);
    else
      UnassignNAEmulationKey(line);
  }
}

void TfmAssignKeys::bnNAEmulationClick() {
  if (fmKeyEmulation == nullptr || TovraClientApp == nullptr) return;
  std::vector<std::string> lines;
  // The order matters from here on: the items must be in the list before they can be ticked, and
  // ticked before the operator sees them.
  if (!ReadNAKeyEmulationFile(lines)) return;
  fmKeyEmulation->SetLines(lines);
  PrecheckNAEmulationItems();
  fmKeyEmulation->ShowModal();
  // Leaving the form without applying changes neither the rows nor the emulator.
  if (!fmKeyEmulation->Applied) return;
  ApplyNAEmulationChoices();
  // The switch takes effect at once, while the changed rows reach the panels only through Assign
  // Keys. The emulator and the window's flag are set together so that they agree.
  TovraClientApp->GetKeyEmulator().SetEnabled(fmKeyEmulation->EnableChosen);
  TovraClientApp->Window.NAKeyEmulatorIsEnabled = fmKeyEmulation->EnableChosen;
}

// ---- the main window's panels

void TfmAssignKeys::ShowTaskInCommandPanel(const std::string& key, const std::string& task) {
  if (Panels == nullptr) return;
  for (TCommandRow& row : Panels->Commands) {
    // Only the first panel row with this key is changed. An empty task also disables that row; a
    // key the panel does not list is ignored.
    if (!SameText(Trim(row.Key), key)) continue;
    row.Command = task;
    row.Enabled = !task.empty();
    return;
  }
}

void TfmAssignKeys::ShowKeyInMessagePanel(const std::string& key, const std::string& task) {
  const std::string name = MessageNameOfTask(task);
  // The test for an empty name matters: without it, a task that sends no message would put its key
  // on panel rows with a blank name.
  if (Panels == nullptr || name.empty()) return;
  for (TMessageRow& row : Panels->Messages)
    if (SameText(Trim(row.Name), name)) row.Key = key;
}

void TfmAssignKeys::ClearCommandPanelTasks() {
  // Leaves Enabled alone; ShowTaskInCommandPanel sets it again for the keys that get a line.
  if (Panels != nullptr)
    for (TCommandRow& row : Panels->Commands) row.Command.clear();
}

void TfmAssignKeys::ClearMessagePanelKeys() {
  if (Panels != nullptr)
    for (TMessageRow& row : Panels->Messages) row.Key.clear();
}

// ---- handlers

void TfmAssignKeys::cbsbKeysChange(size_t index) {
  if (index >= KeyRows.size()) return;
  TKeyRow& changed = KeyRows[index];
  // The task is copied first because the loop below also resets the changed row, which matches
  // itself. If F1 picks a task that F5 holds, both drop to the empty entry, then F1 gets the task
  // back and F5 stays empty.
  const std::string task = CutText(RowTask(changed), 40);
  // One key per task: whoever held it falls back to the empty task.
  for (TKeyRow& row : KeyRows)
    if (SameText(RowTask(row), task)) {
      row.Task->setCurrentIndex(0);
      row.Description->clear();
    }
  SelectTask(changed, task);
  ShowDescription(changed);
}

void TfmAssignKeys::bnAssignClick() {
  if (TovraClientApp == nullptr) return;
  const std::string workCopy = ExistingPath(TovraClientApp->GetTempKeyAssignsFile());
  // A failed write has already been reported; the dialog stays open and the panels keep their
  // contents.
  if (!SaveKeyAssignments(workCopy) || Panels == nullptr) return;
  // Cleared before refilling, so a message whose key was withdrawn does not go on showing it.
  ClearMessagePanelKeys();
  ClearCommandPanelTasks();
  std::vector<TKeyAssignLine> lines;
  ReadKeyAssignFile(workCopy, lines);
  for (const TKeyAssignLine& line : lines) {
    // Lines with an empty task are passed on as well, since that is what disables their command
    // rows.
    ShowTaskInCommandPanel(line.Key, line.Task);
    if (!line.Task.empty()) ShowKeyInMessagePanel(line.Key, line.Task);
  }
  // Called after all lines are applied, so the window redraws the finished panels once.
  if (PanelsChanged) PanelsChanged();
  Result = true;
  CloseWithResult(mrOk);
}

void TfmAssignKeys::bnCancelClick() { CloseWithResult(mrCancel); }

void TfmAssignKeys::bnSaveToFileClick() {
  TFileDialogRequest request;
  request.Kind = TFileDialogKind::Save;
  request.Title = "Saving Key Assignments";
  request.Filter = "Text files (*.txt)|*.TXT|Restart files (*.rst)|*.RST|Dat files (*.dat)|*.DAT|All files (*.*)|*.*";
  request.DefaultExtension = "txt";
  request.StartFolder = HomeDir();
  request.AskBeforeOverwrite = true;
  std::string path;
  // Saving under a chosen name neither closes the dialog nor updates the panels; when no file is
  // chosen nothing happens.
  if (PromptForFile(this, request, path)) SaveKeyAssignments(path);
}

void TfmAssignKeys::bnLoadClick() {
  TFileDialogRequest request;
  request.Kind = TFileDialogKind::Open;
  request.Title = "Loading Key Assignments from Disk";
  request.Filter = "All files (*.*)|*.*|Dat files (*.dat)|*.dat|Text files (*.txt)|*.TXT";
  request.DefaultExtension = "txt";
  request.StartFolder = HomeDir();
  std::string path;
  // Only fills the rows; the loaded keys reach the panels when Assign Keys is pressed.
  if (PromptForFile(this, request, path)) LoadKeyAssignments(path);
}

void TfmAssignKeys::bnLoadDefaultsClick() {
  const std::string file = TovraClientApp != nullptr ? TovraClientApp->GetDefaultKeyFile() : std::string();
  // An empty name is passed through unresolved, so the test below can recognise it.
  const std::string path = file.empty() ? file : ExistingPath(file);
  if (path.empty() || !FileIsReadable(path)) {
    WriteDiagnostic("DEBUG: Default key assignment file not available");
    return;
  }
  LoadKeyAssignments(path);
}

void TfmAssignKeys::bnDisableAllClick() {
  // Empties the rows of the dialog only; the work copy and the panels follow with Assign Keys, so
  // Cancel leaves both as they were.
  for (TKeyRow& row : KeyRows) {
    row.Task->setCurrentIndex(0);
    row.Description->clear();
  }
}
