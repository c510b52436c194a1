// TfmTovraClientMain: the message panel ("Messages" page) and the command panel ("Key Assigns" page) as
// widgets over the message engine's rows, the message template editing sequence with its Keyer-menu
// commands, the key-assignment sequence, and the message side's hooks for the other parts.
#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

#include "client/commands/Assigncmd.h"
#include "client/commands/Keynames.h"
#include "client/core/Appunit.h"
#include "client/core/Coretext.h"
#include "client/core/Shelldialogs.h"
#include "client/core/Standingforms.h"
#include "client/core/Tovraclientmain.h"
#include "client/gps/Countyadvisory.h"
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

namespace {

const char* ColourSheet(TMessageColour colour) {
  switch (colour) {
    case TMessageColour::Red: return "QLineEdit { background-color: red; }";
    case TMessageColour::Yellow: return "QLineEdit { background-color: yellow; }";
    default: return "";
  }
}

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
  stack->addStretch();
  box->setWidget(content);
  return box;
}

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

void TfmTovraClientMain::CreateMessagePanels() {
  // The "Messages" page: its buttons over the message rows.
  auto* messages = new QVBoxLayout(tsMessages);
  messages->setContentsMargins(1, 1, 1, 1);
  auto* buttons = new QHBoxLayout;
  bnEditMessages = NewNamed<QPushButton>(tsMessages, "bnEditMessages", "Edit Messages");
  bnMsgHelp = NewNamed<QPushButton>(tsMessages, "bnMsgHelp", "Help");
  buttons->addWidget(bnEditMessages);
  buttons->addWidget(bnMsgHelp);
  messages->addLayout(buttons);
  sbMsg = NewRowsBox(tsMessages, "sbMsg");
  messages->addWidget(sbMsg, 1);
  connect(bnEditMessages, &QPushButton::clicked, this, [this] { EditMessageTemplate1Click(); });
  connect(bnMsgHelp, &QPushButton::clicked, this, [this] { bnMsgHelpClick(); });

  // The "Key Assigns" page stands after "Messages".
  tsKeyAssigns = NewNamed<QWidget>(pcRight, "tsKeyAssigns");
  pcRight->insertTab(pcRight->indexOf(tsMessages) + 1, tsKeyAssigns, "Key Assigns");
  auto* keys = new QVBoxLayout(tsKeyAssigns);
  keys->setContentsMargins(1, 1, 1, 1);
  bnAssignKeys = NewNamed<QPushButton>(tsKeyAssigns, "bnAssignKeys", "Assign Function Keys");
  keys->addWidget(bnAssignKeys);
  sbCmd = NewRowsBox(tsKeyAssigns, "sbCmd");
  keys->addWidget(sbCmd, 1);
  connect(bnAssignKeys, &QPushButton::clicked, this, [this] { bnAssignKeysClick(); });

  SaveMsgsCmdsAs1 = NewNamed<QAction>(this, "SaveMsgsCmdsAs1", "Save Msgs/Cmds As");
  SaveMsg->insertAction(Exit1, SaveMsgsCmdsAs1);
  connect(SaveMsgsCmdsAs1, &QAction::triggered, this, [this] { SaveMsgsCmdsAs1Click(); });

  // Every set-up step that changes the engine's rows shows them afterwards.
  auto showingAfter = [this](std::function<void()> step) {
    return [this, step] {
      if (step) step();
      ShowMessagePanels();
    };
  };
  ContestWork.LoadMessagesAndCommands = showingAfter(ContestWork.LoadMessagesAndCommands);
  if (auto load = WizardActions.LoadMessagesAndCommands)
    WizardActions.LoadMessagesAndCommands = [this, load](const std::string& file) {
      load(file);
      ShowMessagePanels();
    };
  // The set-up shows the rows; the messages are checked when they are edited or sent.
  ContestWork.ApplyMessagePanel = [this] { ShowMessagePanels(); };
  KeyWork.MessageOfKey = [this](int keyIndex) -> std::string {
    if (!Messages || keyIndex < 0 || keyIndex >= static_cast<int>(MessageKeyNames.size())) return {};
    const std::string_view key = MessageKeyNames[static_cast<size_t>(keyIndex)];
    for (const TMessageRow& row : Messages->Panel.Messages)
      if (SameText(Trim(row.Key), key)) return row.Name;
    return {};
  };
  KeyWork.AssignKeys = [this] { AssignKeys(); };
  WizardActions.AssignKeys = KeyWork.AssignKeys;
  WizardActions.EditMessages = [this](const std::string& file) { EditMessages(file); };
  WizardActions.TakeMessagesEdited = [this] {
    const bool edited = MessagesEdited;
    MessagesEdited = false;
    return edited;
  };
  SendFunctionKeyMessage = [this](const std::string& key) { SendKeyMessage(key); };
  SendQsyToBand = [this](int side, const std::string& band) {
    if (!Messages || TovraClientApp == nullptr) return;
    const std::string qsy = Trim(Messages->Panel.TextOf("QSY"));
    if (!qsy.empty()) TovraClientApp->SendKeyerTextOn(side, qsy + " " + band, false);
  };
  // The <SEND_TOVRA> command: the exchange to the caller, and the entry side knows whom it answered.
  EntryWork.SendTovra = [this](int side) {
    if (EntryWork.SendMessage)
      EntryWork.SendMessage(side, "Tovra");
    else
      SendMessageByName("Tovra");
    if (TovraClientApp == nullptr) return;
    TovraClientApp->SetEntryState(side, 2);
    TovraClientApp->SetEntryCall(side, GetEntryCall(side, 30));
  };
  if (Messages) {
    Messages->Window.FindFillField = [this](int side) { return FindFillField(side); };
    Messages->Window.SetupPeriodicIdDialog = [this] { SetupPeriodicID(false); };
    Messages->Window.ShowIdNotice = [this] { ShowIDNotice(); };
    Messages->Window.ShowMessagesTab = [this] { pcRight->setCurrentWidget(tsMessages); };
  }
  ShowMessagePanels();
}

// ---- the panels' widgets

void TfmTovraClientMain::ShowMessagePanels() {
  if (!Messages || sbMsg == nullptr) return;
  const TMessagePanel& panel = Messages->Panel;
  if (MessageRows.size() != panel.Messages.size()) {
    for (TMessageRowControls& r : MessageRows) delete r.Panel;
    MessageRows.clear();
    for (size_t i = 0; i < panel.Messages.size(); ++i) {
      TMessageRowControls r;
      r.Panel = NewRow(sbMsg, static_cast<int>(i));
      r.Name = new QPushButton(r.Panel);
      QFont bold = r.Name->font();
      bold.setBold(true);
      r.Name->setFont(bold);
      r.Name->setFixedWidth(56);
      r.KeyList = new QComboBox(r.Panel);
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
      connect(r.Name, &QPushButton::clicked, this, [this, i] { bnsbMsgClick(i); });
      MessageRows.push_back(r);
    }
  }
  for (size_t i = 0; i < MessageRows.size(); ++i) {
    const TMessageRow& row = panel.Messages[i];
    TMessageRowControls& r = MessageRows[i];
    r.Name->setText(ToQString(row.Name));
    SetIfChanged(r.Text, row.Text);
    SetIfChanged(r.KeyName, row.Key);
    r.Text->setStyleSheet(ColourSheet(row.Colour));
    const std::string name = Trim(row.Name);
    const bool logs = name.starts_with("QS0") || name.starts_with("QS1") || name.starts_with("QS2");
    r.KeyName->setToolTip(logs ? "Key will send message and log QSO" : "Key assigned to this message");
  }

  if (CommandRows.size() != panel.Commands.size()) {
    for (TCommandRowControls& r : CommandRows) delete r.Panel;
    CommandRows.clear();
    for (size_t i = 0; i < panel.Commands.size(); ++i) {
      TCommandRowControls r;
      r.Panel = NewRow(sbCmd, static_cast<int>(i));
      r.Key = new QPushButton(r.Panel);
      r.Key->setFixedWidth(72);
      r.Command = new QLineEdit(r.Panel);
      r.Command->setReadOnly(true);
      r.Panel->layout()->addWidget(r.Key);
      r.Panel->layout()->addWidget(r.Command);
      QPushButton* key = r.Key;
      connect(key, &QPushButton::clicked, this, [this, key] { bnsbCmdClick(key); });
      CommandRows.push_back(r);
    }
  }
  for (size_t i = 0; i < CommandRows.size(); ++i) {
    const TCommandRow& row = panel.Commands[i];
    TCommandRowControls& r = CommandRows[i];
    r.Key->setText(ToQString(row.Key));
    r.Key->setToolTip(ToQString(row.Description));
    SetIfChanged(r.Command, row.Command);
    r.Key->setEnabled(row.Enabled);
    r.Command->setEnabled(row.Enabled);
  }
}

QLineEdit* TfmTovraClientMain::MessageTextEdit(const std::string& name) const {
  QLineEdit* found = nullptr;
  for (const TMessageRowControls& r : MessageRows)
    if (SameText(FromQString(r.Name->text()), name)) found = r.Text;
  return found;
}

void TfmTovraClientMain::SaveMessagesAndCommands(const std::string& file) {
  if (Messages && !Messages->Panel.SaveMessagesAndCommands(file)) ShowMessage("Can not write " + file);
}

void TfmTovraClientMain::LoadMessagesAndCommands(const std::string& file) {
  if (!Messages) return;
  Messages->Panel.LoadMessagesAndCommands(file);
  ShowMessagePanels();
}

void TfmTovraClientMain::bnsbMsgClick(size_t row) {
  if (!Messages || TovraClientApp == nullptr || row >= Messages->Panel.Messages.size()) return;
  const std::string text = Messages->Panel.Messages[row].Text;
  if (!text.empty()) TovraClientApp->SendKeyerText(text, false);
}

void TfmTovraClientMain::bnMsgHelpClick() {
  if (TovraClientApp == nullptr) return;
  const std::string file = TovraClientApp->Files().MsgDefnsHelpFile;
  if (!file.empty()) ShellOpen(ExistingPath(file));
}

void TfmTovraClientMain::SaveMsgsCmdsAs1Click() {
  std::string path;
  if (PromptForMessageFileToSave(this, "Saving Msgs/Cmds", path)) SaveMessagesAndCommands(path);
}

// ---- template editing

// The county symbols of the rows after the templates were read again.
void TfmTovraClientMain::RefreshCountyMessages() {
  std::string next = NextCounty;
  UpdateCountyMessages(CurrentCounty, next);
  ShowMessagePanels();
}

void TfmTovraClientMain::EditMessages(const std::string& file) {
  TTovraClientApp* core = TovraClientApp;
  TfmEditMsg* editor = fmEditMsg;
  if (core == nullptr || editor == nullptr || !Messages) return;
  // While the texts are open the automatic advisory changes nothing; the end of the edit puts the
  // advisory mode of now back.
  if (Advisory != nullptr) {
    Advisory->SavedMode = core->GpsAdvisoryMode;
    Advisory->MessageEditing = true;
  }
  editor->FileToShow = CutText(file, TTovraClientApp::MaxPath);
  char separator[21] = {};
  core->GetCountyStateSeparatorName(separator, 20);
  editor->cbCtyStateSeparator->setCurrentIndex(editor->cbCtyStateSeparator->findText(separator));
  // Escape leaves the editor with the messages of the template file, the county applied again.
  editor->EscapeReload = [this] {
    if (!Messages || TovraClientApp == nullptr) return;
    LoadMessageTemplates(Messages->Templates, TovraClientApp->GetMessageTemplateFile());
    if (CurrentCounty != "#") RefreshCountyMessages();
  };
  CenterForm(editor);
  editor->ShowModal();
  if (!editor->Applied) return;
  LoadMessageTemplates(Messages->Templates, core->GetMessageTemplateFile());
  if (CurrentCounty != "#") RefreshCountyMessages();
  ResolveCountySymbols();
  editor->Applied = false;
  Messages->CheckAllMessages();
  ShowMessagePanels();
}

void TfmTovraClientMain::EditMessageTemplate1Click() {
  if (TovraClientApp != nullptr) EditMessages(TovraClientApp->GetMessageTemplateFile());
}

void TfmTovraClientMain::LoadMessageTemplateFrom1Click() {
  TFileDialogRequest request;
  request.Kind = TFileDialogKind::Open;
  request.Title = "Loading Msg/Cmds from Disk";
  request.StartFolder = MessageFilesFolder();
  request.DefaultExtension = "msg";
  request.Filter = "All files (*.*)|*.*|Msg files (*.msg)|*.msg|Text files (*.txt)|*.TXT";
  std::string path;
  bool chosen = false;
  {
    TAdvisoryPause pause;
    chosen = PromptForFile(this, request, path);
  }
  if (chosen) EditMessages(path);
}

void TfmTovraClientMain::SaveMessageTemplateAs1Click() {
  if (TovraClientApp == nullptr) return;
  std::string path;
  TAdvisoryPause pause;
  if (PromptForMessageFileToSave(this, "Saving Msgs/Cmds Template", path)) CopyFileTo(ExistingPath(TovraClientApp->GetMessageTemplateFile()), path, false);
}

void TfmTovraClientMain::LoadDefaultMessages1Click() {
  if (TovraClientApp == nullptr) return;
  const std::string file = TovraClientApp->GetDefaultMessageFile();
  if (file.empty() || !FileIsReadable(ExistingPath(file))) {
    ShowMessage("ERROR: Default message file not available");
    return;
  }
  TAdvisoryPause pause;
  EditMessages(file);
}

void TfmTovraClientMain::LoadContestDefaultMessages() {
  TTovraClientApp* core = TovraClientApp;
  if (core == nullptr || !Messages) return;
  const std::string defaults = ExistingPath(core->GetDefaultMessageFile());
  const std::string templ = core->GetMessageTemplateFile();
  TStringList defaultLines, templateLines;
  if (defaults.empty() || !FileIsReadable(defaults) || !defaultLines.LoadFromFile(defaults)) return;
  const std::string templFile = ExistingPath(templ);
  if (FileExists(templFile) && !templateLines.LoadFromFile(templFile)) return;
  std::vector<std::string> current, wanted, merged;
  for (const std::string& line : templateLines) current.push_back(line);
  for (const std::string& line : defaultLines) wanted.push_back(line);
  // The contest's check of a sent exchange, asked quietly: a refusal here is an answer, not news.
  class TQuiet : public IMessageSink {
   public:
    TMsgResult Show(const TMessageRequest& request) override { return request.Default; }
  } quiet;
  auto accepts = [core, &quiet](const std::string& exchange) {
    IMessageSink* previous = CurrentMessageSink();
    SetMessageSink(&quiet);
    const bool ok = core->IsContestOpen() && core->ValidateSentExchange(exchange);
    SetMessageSink(previous);
    return ok;
  };
  if (!LayContestDefaultsOverTemplate(current, wanted, accepts, merged)) return;
  TStringList out;
  for (const std::string& line : merged) out.Add(line);
  if (!WriteFileAtomic(templ, out.Text())) {
    ShowMessage("Can not write the message template file " + templ);
    return;
  }
  LoadMessagesAndCommands(templ);
  LoadMessageTemplates(Messages->Templates, templ);
  if (CurrentCounty != "#") RefreshCountyMessages();
  ResolveCountySymbols();
  Messages->CheckAllMessages();
  ShowMessagePanels();
}

// ---- key assignment

void TfmTovraClientMain::AssignKeys() {
  TTovraClientApp* core = TovraClientApp;
  if (core == nullptr || !Messages) return;
  RegisterCommandHandlers();
  pcRight->setCurrentWidget(tsMessages);
  if (!RunKeyAssignDialog || !RunKeyAssignDialog()) return;
  pcRight->setCurrentWidget(tsKeyAssigns);
  RebuildCommandKeyTable();
  const std::string temp = PathJoin(core->Files().DevicesDir, "zzzTempMsg.Msg");
  SaveMessagesAndCommands(temp);
  LoadMessagesAndCommands(temp);
  if (RebuildTemplateKeys(core->GetMessageTemplateFile(), temp))
    LoadMessageTemplates(Messages->Templates, core->GetMessageTemplateFile());
  ClearAssignedKeys(Messages->Assignments);
  LoadKeyAssignments(Messages->Assignments, core->GetTempKeyAssignsFile());
}
