// The message and command panels over the message engine's rows, the message template commands and
// the key-assignment sequence.
#include "client/keyer/Messagepanels.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QWindow>

#include "client/commands/Assigncmd.h"
#include "client/core/Appunit.h"
#include "client/core/Coretext.h"
#include "client/core/Shelldialogs.h"
#include "client/core/Standingforms.h"
#include "client/keyer/Dialogparts.h"
#include "client/keyer/Editmsg.h"
#include "client/keyer/Messageengine.h"
#include "platform/core/Files.h"
#include "platform/core/Paths.h"
#include "platform/core/TextUtil.h"
#include "platform/sys/Shell.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Messages.h"
#include "platform/ui/QtText.h"
#include "platform/ui/Look.h"

namespace {

// Any colour besides Red and Yellow gives an empty sheet, so the box of such a row has no
// background of its own.
const char* ColourSheet(TMessageColour colour) {
  switch (colour) {
    case TMessageColour::Red: return "QLineEdit { background-color: red; }";
    case TMessageColour::Yellow: return "QLineEdit { background-color: yellow; }";
    default: return "";
  }
}

// Setting a text in a QLineEdit drops its selection and moves its cursor even when the text is the
// same. The panels are refreshed from many places, so equal texts are left alone and a message the
// operator has scrolled along stays where it is.
void SetIfChanged(QLineEdit* edit, const std::string& text) {
  const QString value = ToQString(text);
  if (edit->text() == value) return;
  edit->setText(value);
  // A message longer than its box shows its beginning, as it is sent.
  edit->setCursorPosition(0);
}

// The rows of a page: a scroll box whose content stacks the rows from the top.
QScrollArea* NewRowsBox(QWidget* page, const char* name) {
  auto* box = NewNamed<QScrollArea>(page, name);
  box->setWidgetResizable(true);
  auto* content = new QWidget(box);
  auto* stack = new QVBoxLayout(content);
  stack->setContentsMargins(0, 0, 0, 0);
  stack->setSpacing(0);
  // The stretch stays the last item of the stack. Rows are inserted before it and it takes the
  // spare height; without it a few rows would spread out over the whole box.
  stack->addStretch();
  box->setWidget(content);
  return box;
}

// The index is both the row's tag and its place in the stack, so rows have to be made in rising
// order from 0 in a box that holds none. The cast relies on the vertical layout NewRowsBox gives
// the content.
QWidget* NewRow(QScrollArea* box, int index) {
  auto* panel = new QWidget(box->widget());
  panel->setProperty("tag", index);
  auto* line = new QHBoxLayout(panel);
  line->setContentsMargins(1, 0, 1, 0);
  line->setSpacing(1);
  static_cast<QVBoxLayout*>(box->widget()->layout())->insertWidget(index, panel);
  return panel;
}

// The GPS advisory mode is off while a template file is chosen and comes back afterwards.
class TAdvisoryPause {
 public:
  // A mode of 2, for example, is saved and set to 0, and the destructor writes the 2 back on
  // whichever path the scope is left. A mode set by other code in between is overwritten then.
  TAdvisoryPause() : saved_(TovraClientApp != nullptr ? TovraClientApp->GpsAdvisoryMode : 0) {
    if (TovraClientApp != nullptr) TovraClientApp->GpsAdvisoryMode = 0;
  }
  ~TAdvisoryPause() {
    if (TovraClientApp != nullptr) TovraClientApp->GpsAdvisoryMode = saved_;
  }

 private:
  int saved_;
};

}  // namespace

// The window is the QObject parent and so deletes this object with itself. The controls are
// copied, so the callbacks live as long as the panels do.
TMessagePanels::TMessagePanels(const TMessagePanelControls& controls) : QObject(controls.Window), controls_(controls) {}

// ---- the template items and the pages

void TMessagePanels::AddMenuItems(QMenu* keyer) {
  // The handler is copied into the connection. An empty one still gives a menu item, which then
  // does nothing: calling an empty std::function would throw.
  auto item = [this](QMenu* menu, const char* name, const char* caption, std::function<void()> handler) {
    QAction* action = Named(menu->addAction(caption), name);
    connect(action, &QAction::triggered, this, [handler] {
      if (handler) handler();
    });
    return action;
  };
  EditMessageTemplate1 = item(keyer, "EditMessageTemplate1", "Edit Message Template", [this] { EditMessageTemplate1Click(); });
  LoadMessageTemplateFrom1 =
      item(keyer, "LoadMessageTemplateFrom1", "Load Message Template From", [this] { LoadMessageTemplateFrom1Click(); });
  SaveMessageTemplateAs1 =
      item(keyer, "SaveMessageTemplateAs1", "Save Message Template As", [this] { SaveMessageTemplateAs1Click(); });
  LoadDefaultMessages1 = item(keyer, "LoadDefaultMessages1", "Load Default Messages", [this] { LoadDefaultMessages1Click(); });
  AssignFunctionKeys1 = item(keyer, "AssignFunctionKeys1", "Assign Function Keys", controls_.AssignFunctionKeys);
  // The Options menu offers the same key assignment dialog.
  if (controls_.Options != nullptr) item(controls_.Options, "AssignCommands1", "Assign Function Keys", controls_.AssignCommands);
}

void TMessagePanels::CreatePanels() {
  QWidget* page = controls_.MessagesPage;
  QTabWidget* pages = controls_.Pages;
  // The "Messages" page: its buttons over the message rows.
  auto* messages = new QVBoxLayout(page);
  messages->setContentsMargins(1, 1, 1, 1);
  auto* buttons = new QHBoxLayout;
  bnEditMessages = NewNamed<QPushButton>(page, "bnEditMessages", "Edit Messages");
  bnMsgHelp = NewNamed<QPushButton>(page, "bnMsgHelp", "Help");
  buttons->addWidget(bnEditMessages);
  buttons->addWidget(bnMsgHelp);
  messages->addLayout(buttons);
  sbMsg = NewRowsBox(page, "sbMsg");
  messages->addWidget(sbMsg, 1);
  connect(bnEditMessages, &QPushButton::clicked, this, [this] { EditMessageTemplate1Click(); });
  connect(bnMsgHelp, &QPushButton::clicked, this, [this] { bnMsgHelpClick(); });
  // The rows are made as their page first comes into view: the window is watched before it paints.
  controls_.Window->installEventFilter(this);

  // The "Key Assigns" page stands after "Messages".
  tsKeyAssigns = NewNamed<QWidget>(pages, "tsKeyAssigns");
  // With the messages page at index 1 the new page goes in at 2 and later tabs move up by one.
  // Were the page not among the tabs, indexOf would give -1 and the new page would come first.
  pages->insertTab(pages->indexOf(page) + 1, tsKeyAssigns, "Key Assigns");
  auto* keys = new QVBoxLayout(tsKeyAssigns);
  keys->setContentsMargins(1, 1, 1, 1);
  bnAssignKeys = NewNamed<QPushButton>(tsKeyAssigns, "bnAssignKeys", "Assign Function Keys");
  keys->addWidget(bnAssignKeys);
  sbCmd = NewRowsBox(tsKeyAssigns, "sbCmd");
  keys->addWidget(sbCmd, 1);
  connect(bnAssignKeys, &QPushButton::clicked, this, [this] {
    if (controls_.AssignKeysClicked) controls_.AssignKeysClicked();
  });

  SaveMsgsCmdsAs1 = NewNamed<QAction>(controls_.Window, "SaveMsgsCmdsAs1", "Save Msgs/Cmds As");
  // The action belongs to the window, not to the menu. Given a null Exit, Qt would append it at
  // the end.
  controls_.FileMenu->insertAction(controls_.Exit, SaveMsgsCmdsAs1);
  connect(SaveMsgsCmdsAs1, &QAction::triggered, this, [this] { SaveMsgsCmdsAs1Click(); });
}

// ---- the panels' widgets

void TMessagePanels::ShowMessagePanels() {
  TMessageEngine* const engine = Engine();
  // Without an engine or before CreatePanels there is nothing to fill, so a call that comes too
  // early is harmless.
  if (engine == nullptr || sbMsg == nullptr) return;
  // Only pages whose rows have been asked for get widgets here. For the others the engine's rows
  // are enough, since the widgets are filled from them when they are made.
  if (messageRowsWanted_) ShowMessageRows(engine->Panel);
  if (commandRowsWanted_)
    ShowCommandRows(engine->Panel);
  else if (commandMarks_.size() != engine->Panel.Commands.size())
    commandMarks_.clear();  // as rows made anew for the new number of commands would lose them
}

namespace {

// Rows made for a box already on the screen show at once, as those made before it was shown do.
void ShowRowsMadeLate(QScrollArea* box, const std::vector<QWidget*>& panels) {
  // Qt keeps a child added to a visible parent hidden until it is shown itself, whereas children
  // of a parent not yet shown appear along with it.
  if (!box->widget()->isVisible()) return;
  for (QWidget* panel : panels) panel->show();
}

}  // namespace

// Widgets are made anew only when the number of messages changes; otherwise the existing ones are
// just refilled. Going from 10 messages to 12 deletes all ten rows and makes twelve, so pointers
// into the old rows must not be kept across a call.
void TMessagePanels::ShowMessageRows(const TMessagePanel& panel) {
  if (MessageRows.size() != panel.Messages.size()) {
    // Deleting the panel deletes the button and edits inside it and takes it out of the stack. The
    // list is emptied straight after, as its pointers are then dead.
    for (TMessageRowControls& r : MessageRows) delete r.Panel;
    MessageRows.clear();
    std::vector<QWidget*> made;
    for (size_t i = 0; i < panel.Messages.size(); ++i) {
      TMessageRowControls r;
      r.Panel = NewRow(sbMsg, static_cast<int>(i));
      r.Name = new QPushButton(r.Panel);
      QFont bold = r.Name->font();
      bold.setBold(true);
      r.Name->setFont(bold);
      r.Name->setFixedWidth(56);
      r.KeyList = new QComboBox(r.Panel);
      // Hidden explicitly, so that showing the panel later does not bring it up with the other
      // children.
      r.KeyList->hide();
      r.Text = new QLineEdit(r.Panel);
      r.Text->setReadOnly(true);
      r.KeyName = new QLineEdit(r.Panel);
      r.KeyName->setReadOnly(true);
      r.KeyName->setFixedWidth(64);
      r.KeyName->setToolTip("Key assigned to this message");
      for (QWidget* w : {static_cast<QWidget*>(r.Name), static_cast<QWidget*>(r.KeyList), static_cast<QWidget*>(r.Text),
                         static_cast<QWidget*>(r.KeyName)})
        r.Panel->layout()->addWidget(w);
      // The row number is captured by value. It stays right because a change in the number of
      // messages replaces the buttons together with their connections.
      connect(r.Name, &QPushButton::clicked, this, [this, i] { bnsbMsgClick(i); });
      MessageRows.push_back(r);
      made.push_back(r.Panel);
    }
    ShowRowsMadeLate(sbMsg, made);
  }
  // Both lists have the same length here, as the block above rebuilt the widgets on any
  // difference; the index into the engine's rows relies on that.
  for (size_t i = 0; i < MessageRows.size(); ++i) {
    const TMessageRow& row = panel.Messages[i];
    TMessageRowControls& r = MessageRows[i];
    r.Name->setText(ToQString(row.Name));
    SetIfChanged(r.Text, row.Text);
    SetIfChanged(r.KeyName, row.Key);
    SetLook(r.Text, ColourSheet(row.Colour));
    const std::string name = Trim(row.Name);
    // Only the start of the trimmed name counts, and its case matters: " QS1 TU" gets the logging
    // hint, while "QS3" and "qs1" get the ordinary one.
    const bool logs = name.starts_with("QS0") || name.starts_with("QS1") || name.starts_with("QS2");
    r.KeyName->setToolTip(logs ? "Key will send message and log QSO" : "Key assigned to this message");
  }
}

// Works as ShowMessageRows does, with the yellow marks added. These are held apart from the
// widgets, so that marks set before the page had any rows can be applied once they are made.
void TMessagePanels::ShowCommandRows(const TMessagePanel& panel) {
  if (CommandRows.size() != panel.Commands.size()) {
    for (TCommandRowControls& r : CommandRows) delete r.Panel;
    CommandRows.clear();
    // Marks go by row number. For another number of commands they could fall on the wrong keys, so
    // they are dropped; with the same number they carry over to the new rows.
    if (commandMarks_.size() != panel.Commands.size()) commandMarks_.clear();
    std::vector<QWidget*> made;
    for (size_t i = 0; i < panel.Commands.size(); ++i) {
      TCommandRowControls r;
      r.Panel = NewRow(sbCmd, static_cast<int>(i));
      r.Key = new QPushButton(r.Panel);
      r.Key->setFixedWidth(72);
      r.Command = new QLineEdit(r.Panel);
      r.Command->setReadOnly(true);
      r.Panel->layout()->addWidget(r.Key);
      r.Panel->layout()->addWidget(r.Command);
      // The button's pointer is copied for the handler because r is a local of this loop. The
      // callback gets the button itself and not a row number.
      QPushButton* key = r.Key;
      connect(key, &QPushButton::clicked, this, [this, key] {
        if (controls_.CommandKeyClicked) controls_.CommandKeyClicked(key);
      });
      CommandRows.push_back(r);
      made.push_back(r.Panel);
    }
    ShowRowsMadeLate(sbCmd, made);
  }
  for (size_t i = 0; i < CommandRows.size(); ++i) {
    const TCommandRow& row = panel.Commands[i];
    TCommandRowControls& r = CommandRows[i];
    r.Key->setText(ToQString(row.Key));
    // The tooltip also serves as storage: RebuildCommandKeyTable reads the description back from
    // it, so other text put here would end up in the command table.
    r.Key->setToolTip(ToQString(row.Description));
    SetIfChanged(r.Command, row.Command);
    r.Key->setEnabled(row.Enabled);
    r.Command->setEnabled(row.Enabled);
    // The look is set only where it differs from the mark. An empty look with a true mark turns
    // yellow, a coloured one with a false mark is cleared, and the two matching cases are left
    // alone. Rows beyond the marks are not touched.
    if (i < commandMarks_.size() && Look(r.Command).isEmpty() == commandMarks_[i])
      SetLook(r.Command, commandMarks_[i] ? "QLineEdit { background-color: yellow; }" : "");
  }
}

bool TMessagePanels::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    // The native window exists by the time the widget is shown, so this is where it can first be
    // watched. Later Show events do no harm, as Qt keeps one entry per filter object.
    case QEvent::Show:
      // The window's own window, whose exposure paints it without an update request.
      if (watched == controls_.Window && controls_.Window->windowHandle() != nullptr)
        controls_.Window->windowHandle()->installEventFilter(this);
      break;
    case QEvent::UpdateRequest:
    case QEvent::Expose:
      // A filter runs before the watched object handles the event, so the rows exist when the
      // painting starts. Once both pages have been asked for, just the two flags are tested.
      if (!messageRowsWanted_ || !commandRowsWanted_) MakeRowsComingIntoView();
      break;
    default:
      break;
  }
  return QObject::eventFilter(watched, event);
}

namespace {

// Some of the page is on the screen: shown, and not all clipped away by the scroll boxes around it.
bool InView(const QWidget* page) { return page != nullptr && page->isVisible() && !page->visibleRegion().isEmpty(); }

}  // namespace

// The Shown... methods raise the flags tested here, so each page is made once by this path. The
// null receiver below delivers the waiting layout requests of all objects in this thread, not only
// those of the new rows.
void TMessagePanels::MakeRowsComingIntoView() {
  bool made = false;
  if (!messageRowsWanted_ && InView(controls_.MessagesPage)) {
    ShownMessageRows();
    made = true;
  }
  if (!commandRowsWanted_ && InView(tsKeyAssigns)) {
    ShownCommandRows();
    made = true;
  }
  // Laid out now, so that the paint that follows shows them in place.
  if (made) QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
}

const std::vector<TMessageRowControls>& TMessagePanels::ShownMessageRows() {
  if (!messageRowsWanted_) {
    // Raised even when there is no engine yet: the list returned is then empty, and the next
    // ShowMessagePanels with an engine makes the rows.
    messageRowsWanted_ = true;
    TMessageEngine* const engine = Engine();
    if (engine != nullptr && sbMsg != nullptr) ShowMessageRows(engine->Panel);
  }
  return MessageRows;
}

// The counterpart for the command page. The reference is to the live member, so its contents
// change when the number of commands does.
const std::vector<TCommandRowControls>& TMessagePanels::ShownCommandRows() {
  if (!commandRowsWanted_) {
    commandRowsWanted_ = true;
    TMessageEngine* const engine = Engine();
    if (engine != nullptr && sbCmd != nullptr) ShowCommandRows(engine->Panel);
  }
  return CommandRows;
}

void TMessagePanels::ShowAssignedKeys() {
  // Refreshed first, so that the row widgets match the engine's commands before the marks are
  // counted and applied.
  ShowMessagePanels();
  TMessageEngine* const engine = Engine();
  if (engine == nullptr) return;
  // Marks for the rows there are, or will be: a page not shown yet marks its rows when it makes them.
  const size_t rows = commandRowsWanted_ ? CommandRows.size() : engine->Panel.Commands.size();
  // All marks start as false, so a key that lost its task loses its yellow too. Commands "CQ", ""
  // and "TU" give true, false, true.
  commandMarks_.assign(rows, false);
  for (size_t i = 0; i < rows && i < engine->Panel.Commands.size(); ++i) commandMarks_[i] = !engine->Panel.Commands[i].Command.empty();
  for (size_t i = 0; i < CommandRows.size() && i < commandMarks_.size(); ++i)
    SetLook(CommandRows[i].Command, commandMarks_[i] ? "QLineEdit { background-color: yellow; }" : "");
}

// Going through ShownMessageRows makes the rows if the page was never in view, so a caller can
// reach an edit before that. The loop runs on after a match, and the result is null when no name
// fits.
QLineEdit* TMessagePanels::MessageTextEdit(const std::string& name) {
  QLineEdit* found = nullptr;
  for (const TMessageRowControls& r : ShownMessageRows())
    if (SameText(FromQString(r.Name->text()), name)) found = r.Text;
  return found;
}

// The rows saved are the engine's, not the widgets' texts, so a page that was never shown is saved
// as well. Without an engine nothing is written and nothing is said.
void TMessagePanels::SaveMessagesAndCommands(const std::string& file) {
  TMessageEngine* const engine = Engine();
  if (engine != nullptr && !engine->Panel.SaveMessagesAndCommands(file)) ShowMessage("Can not write " + file);
}

void TMessagePanels::LoadMessagesAndCommands(const std::string& file) {
  TMessageEngine* const engine = Engine();
  if (engine == nullptr) return;
  engine->Panel.LoadMessagesAndCommands(file);
  ShowMessagePanels();
}

void TMessagePanels::bnsbMsgClick(size_t row) {
  TMessageEngine* const engine = Engine();
  // The row number was fixed when the button was made, so it is checked against the messages the
  // engine has now.
  if (engine == nullptr || TovraClientApp == nullptr || row >= engine->Panel.Messages.size()) return;
  // The text comes from the engine's row and is copied, so a change to the rows during sending can
  // not reach it. An empty message sends nothing.
  const std::string text = engine->Panel.Messages[row].Text;
  if (!text.empty()) TovraClientApp->SendKeyerText(text, false);
}

void TMessagePanels::bnMsgHelpClick() {
  if (TovraClientApp == nullptr) return;
  const std::string file = TovraClientApp->Files().MsgDefnsHelpFile;
  OpenDocument(file);
}

void TMessagePanels::SaveMsgsCmdsAs1Click() {
  std::string path;
  if (PromptForMessageFileToSave(controls_.Window, "Saving Msgs/Cmds", path)) SaveMessagesAndCommands(path);
}

// ---- template editing

void TMessagePanels::RefreshCountyMessages() {
  if (controls_.UpdateCountyMessages && controls_.UpdateCountyMessages()) ShowMessagePanels();
}

// Runs the modal editor on the given file. Once a template is applied, the order is: correct the
// template file, read it into the engine, apply the county, resolve its symbols, check the
// messages and redraw the widgets last.
void TMessagePanels::EditMessages(const std::string& file) {
  TMessageEngine* const engine = Engine();
  TTovraClientApp* core = TovraClientApp;
  TfmEditMsg* editor = fmEditMsg;
  if (core == nullptr || editor == nullptr || engine == nullptr) return;
  // While the texts are open the automatic advisory changes nothing; the end of the edit, whichever way
  // the editor closes, puts the advisory mode of now back.
  if (controls_.MessageEditingBegins) controls_.MessageEditingBegins();
  // Declared after the null checks, so an end always has its beginning. The destructor runs at
  // every return below, and after an applied edit only once the reload and redraw are done.
  struct TEditingEnds {
    const std::function<void()>& Ends;
    ~TEditingEnds() {
      if (Ends) Ends();
    }
  } editingEnds{controls_.MessageEditingEnds};
  editor->FileToShow = CutText(file, TTovraClientApp::MaxPath);
  // Twenty characters are asked for in a zero-filled array of 21, which leaves the last one as the
  // end of the string.
  char separator[21] = {};
  core->GetCountyStateSeparatorName(separator, 20);
  // A separator that is not in the list gives -1, which leaves the box with no item selected.
  editor->cbCtyStateSeparator->setCurrentIndex(editor->cbCtyStateSeparator->findText(separator));
  // Escape leaves the editor with the messages of the template file, the county applied again.
  editor->EscapeReload = [this] {
    // The engine is asked for again because this runs later, while the editor is open.
    TMessageEngine* const engine = Engine();
    if (engine == nullptr || TovraClientApp == nullptr) return;
    LoadMessageTemplates(engine->Templates, TovraClientApp->GetMessageTemplateFile());
    RefreshCountyMessages();
  };
  if (controls_.CenterForm) controls_.CenterForm(editor);
  editor->ShowModal();
  // Closing without applying ends here. Otherwise the contest's name is recorded below, which
  // makes LoadContestDefaultMessages leave this template in place for the same contest unless it
  // was refused.
  if (!editor->Applied) return;
  // The template now holds the messages the operator chose for this contest.
  core->User.MessagesContest = core->GetContestName();
  // Default messages carry the demo station's call and exchange: saved as the template, they are put
  // right as at a contest's start.
  if (editor->DefaultsLoaded || SameText(ExistingPath(file), ExistingPath(core->GetDefaultMessageFile()))) {
    TStringList saved;
    std::vector<std::string> lines;
    if (saved.LoadFromFile(ExistingPath(core->GetMessageTemplateFile())))
      for (const std::string& line : saved) lines.push_back(line);
    const std::vector<std::string> withOperator = StationExchange(lines);
    // Compared before lines is overwritten, as the difference could not be seen afterwards.
    const bool exchangeChanged = withOperator != lines;
    lines = withOperator;
    // OfferCallUsed stands first so that its question is asked even when the exchange alone
    // already calls for writing. The other way round, the short circuit would skip it.
    if (OfferCallUsed(lines) || exchangeChanged) WriteTemplateLines(lines);
  }
  LoadMessageTemplates(engine->Templates, core->GetMessageTemplateFile());
  RefreshCountyMessages();
  if (controls_.ResolveCountySymbols) controls_.ResolveCountySymbols();
  // Reset for the next edit: the flag is not cleared before ShowModal, so one left true would make
  // a cancelled edit count as applied.
  editor->Applied = false;
  engine->CheckAllMessages();
  ShowMessagePanels();
}

void TMessagePanels::EditMessageTemplate1Click() {
  if (TovraClientApp != nullptr) EditMessages(TovraClientApp->GetMessageTemplateFile());
}

void TMessagePanels::LoadMessageTemplateFrom1Click() {
  TFileDialogRequest request;
  request.Kind = TFileDialogKind::Open;
  request.Title = "Loading Msg/Cmds from Disk";
  request.StartFolder = MessageFilesFolder();
  request.DefaultExtension = "msg";
  request.Filter = "All files (*.*)|*.*|Msg files (*.msg)|*.msg|Text files (*.txt)|*.TXT";
  std::string path;
  bool chosen = false;
  {
    // The inner block ends the pause with the file dialog, so the operator's mode is back before
    // EditMessages reports that editing begins.
    TAdvisoryPause pause;
    chosen = PromptForFile(controls_.Window, request, path);
  }
  if (chosen) EditMessages(path);
}

void TMessagePanels::SaveMessageTemplateAs1Click() {
  if (TovraClientApp == nullptr) return;
  std::string path;
  TAdvisoryPause pause;
  if (PromptForMessageFileToSave(controls_.Window, "Saving Msgs/Cmds Template", path)) CopyFileTo(ExistingPath(TovraClientApp->GetMessageTemplateFile()), path, false);
}

void TMessagePanels::LoadDefaultMessages1Click() {
  if (TovraClientApp == nullptr) return;
  const std::string file = TovraClientApp->GetDefaultMessageFile();
  if (file.empty() || !FileIsReadable(ExistingPath(file))) {
    ShowMessage("ERROR: Default message file not available");
    return;
  }
  // Here the pause spans the whole edit. The mode is restored after MessageEditingEnds has run, as
  // EditMessages returns first.
  TAdvisoryPause pause;
  EditMessages(file);
}

// Brings the template lines to the contest in three steps, all in memory: the contest's defaults,
// the station's exchange, then the call. The file and panels are touched only if one of the steps
// changed something.
void TMessagePanels::LoadContestDefaultMessages() {
  TMessageEngine* const engine = Engine();
  TTovraClientApp* core = TovraClientApp;
  if (core == nullptr || engine == nullptr) return;
  const std::string templ = core->GetMessageTemplateFile();
  TStringList templateLines;
  const std::string templFile = ExistingPath(templ);
  // A missing template counts as an empty one. One that exists but can not be read stops
  // everything before it could be overwritten, and before the contest is recorded, so the next
  // call tries again.
  if (FileExists(templFile) && !templateLines.LoadFromFile(templFile)) return;
  std::vector<std::string> lines;
  for (const std::string& line : templateLines) lines.push_back(line);
  bool changed = false;

  // The contest's own default messages, whenever the template holds another contest's (or the
  // installation's as shipped): a template this contest laid or the operator edited in it stays.
  const std::string contest = core->GetContestName();
  const std::string defaults = ExistingPath(core->GetDefaultMessageFile());
  TStringList defaultLines;
  // A template recorded for contest A gets the defaults laid over it when B starts; a second start
  // of B leaves it alone. A refused template is treated as foreign even in its own contest.
  if ((core->MessageTemplateRefused || !SameText(core->User.MessagesContest, contest)) && !defaults.empty() &&
      FileIsReadable(defaults) && defaultLines.LoadFromFile(defaults)) {
    std::vector<std::string> wanted, merged;
    for (const std::string& line : defaultLines) wanted.push_back(line);
    if (LayContestDefaultsOverTemplate(lines, wanted, merged)) {
      lines = std::move(merged);
      changed = true;
    }
  }
  core->MessageTemplateRefused = false;
  // Recorded even when no defaults could be laid, so later starts of this contest keep the
  // template as it is.
  core->User.MessagesContest = contest;

  // The exchange sends what the New Contest dialog says of the station.
  const std::vector<std::string> withOperator = StationExchange(lines);
  if (withOperator != lines) {
    lines = withOperator;
    changed = true;
  }

  // A statement of its own, so the operator is asked whether or not the earlier steps changed the
  // lines.
  if (OfferCallUsed(lines)) changed = true;
  // After a failed write the panels keep their present messages; WriteTemplateLines has already
  // told the operator.
  if (!changed || !WriteTemplateLines(lines)) return;
  // The panel rows and the engine's templates are both read from the file just written, so the
  // three agree. The county steps follow because they work on what was read.
  LoadMessagesAndCommands(templ);
  LoadMessageTemplates(engine->Templates, templ);
  RefreshCountyMessages();
  if (controls_.ResolveCountySymbols) controls_.ResolveCountySymbols();
  engine->CheckAllMessages();
  ShowMessagePanels();
}

std::vector<std::string> TMessagePanels::StationExchange(const std::vector<std::string>& lines) const {
  TTovraClientApp* core = TovraClientApp;
  // The contest judges the exchange as the station's call sends it; what it would say stays unsaid.
  auto accepts = [core](const std::string& exchange) {
    // With no contest open or no call entered there is nothing to judge by, so any exchange is
    // accepted.
    if (core == nullptr || !core->IsContestOpen() || Trim(core->User.CallUsed).empty()) return true;
    THeldMessages held;
    // The call goes in front as it would be received: a call used of " XX1X " with the exchange
    // "599 05" is judged as "XX1X 599 05".
    return core->ValidateSentExchange(Trim(core->User.CallUsed) + " " + exchange);
  };
  return PutStationIntoExchange(lines, OperatorExchange(), accepts);
}

// The precedence tests run in order and the first match wins: a class of "Multi-Op" gives "M" even
// for an assisted, low-power station. If none fits, Precedence keeps its initial value, as all
// fields do without the application object.
TOperatorExchange TMessagePanels::OperatorExchange() const {
  TOperatorExchange values;
  const TTovraClientApp* core = TovraClientApp;
  if (core == nullptr) return values;
  const TUserInformation& user = core->User;
  values.Name = user.SubName;
  values.Location = core->HostDefinition.RequiresArrlSection ? user.Section : user.Qth;
  values.Number = user.StationNumber;
  // The precedence of a serial: multi-operator, assisted, else by the power class.
  if (UpperCase(user.Class).find("MULTI") != std::string::npos)
    values.Precedence = "M";
  else if (user.Assisted)
    values.Precedence = "U";
  else if (SameText(user.Power, "QRP"))
    values.Precedence = "Q";
  else if (SameText(user.Power, "LOW"))
    values.Precedence = "A";
  else if (SameText(user.Power, "HIGH"))
    values.Precedence = "B";
  return values;
}

// Changes the lines in memory only; a caller that gets true has to write them. It can also change
// the stored user information although it is const, as that belongs to the application object.
bool TMessagePanels::OfferCallUsed(std::vector<std::string>& lines) const {
  TTovraClientApp* core = TovraClientApp;
  if (core == nullptr) return false;
  // The messages send the contest's call used, unless the operator chose to keep the other call for
  // this contest (the choice is kept with the contest's user information in the restart file).
  const std::string callUsed = UpperCase(Trim(core->User.CallUsed));
  const std::string sent = OtherCallInMessages(lines, callUsed);
  if (sent.empty()) return false;
  // The choice names the contest, the call sent and the call used, so a change in any of the three
  // brings the question up again.
  const std::string choice = core->GetContestName() + "," + sent + "," + callUsed;
  if (SameText(core->User.MessagesCallKept, choice)) return false;
  if (!AskYesNo(CallUsedQuestion(sent, callUsed), "Call Used", mtConfirmation)) {
    // One refusal is held at a time: a No for another contest or call replaces the earlier one.
    core->User.MessagesCallKept = choice;
    return false;
  }
  lines = PutCallIntoMessages(lines, sent, callUsed);
  return true;
}

bool TMessagePanels::WriteTemplateLines(const std::vector<std::string>& lines) const {
  // The application object is used unchecked here; both callers test it before they come this far.
  const std::string templ = TovraClientApp->GetMessageTemplateFile();
  TStringList out;
  for (const std::string& line : lines) out.Add(line);
  if (WriteFileAtomic(templ, out.Text())) return true;
  ShowMessage("Can not write the message template file " + templ);
  return false;
}

// ---- key assignment

void TMessagePanels::AssignKeys() {
  TMessageEngine* const engine = Engine();
  TTovraClientApp* core = TovraClientApp;
  if (core == nullptr || engine == nullptr) return;
  RegisterCommandHandlers();
  controls_.Pages->setCurrentWidget(controls_.MessagesPage);
  // Without a dialog, or when it is cancelled, the sequence ends with the "Messages" page in front
  // and no keys rebuilt.
  if (!RunKeyAssignDialog || !RunKeyAssignDialog()) return;
  controls_.Pages->setCurrentWidget(tsKeyAssigns);
  // The command table is rebuilt from the rows before the temporary file is saved. That file is
  // then read back into the panels and also supplies the template's new keys, so these steps can
  // not change places.
  RebuildCommandKeyTable();
  const std::string temp = PathJoin(core->Files().DevicesDir, "zzzTempMsg.Msg");
  SaveMessagesAndCommands(temp);
  LoadMessagesAndCommands(temp);
  if (RebuildTemplateKeys(core->GetMessageTemplateFile(), temp))
    LoadMessageTemplates(engine->Templates, core->GetMessageTemplateFile());
  // Emptied before loading, so that no earlier assignment stays beside those read from the file.
  ClearAssignedKeys(engine->Assignments);
  LoadKeyAssignments(engine->Assignments, core->GetTempKeyAssignsFile());
}

// Takes key, command and description from the row widgets, not from the engine, and has the rows
// made first if the page was never in view. The description is the key button's tooltip.
void TMessagePanels::RebuildCommandKeyTable() {
  std::vector<TKeyAssignLine> rows;
  for (const TCommandRowControls& r : ShownCommandRows())
    rows.push_back({FromQString(r.Key->text()), FromQString(r.Command->text()), FromQString(r.Key->toolTip())});
  ApplyCommandPanel(rows);
}

// Asked anew at each use and not stored, so the panels follow whatever engine the window has now.
// It may be null, and each caller tests for that.
TMessageEngine* TMessagePanels::Engine() const { return controls_.Messages ? controls_.Messages() : nullptr; }
