// TfmTovraClientMain: the message and command panels' object made with the window's controls, and the
// message side's hooks for the other parts.
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include "client/commands/Keynames.h"
#include "client/core/Appunit.h"
#include "client/core/Tovraclientmain.h"
#include "client/gps/Countyadvisory.h"
#include "client/keyer/Keyermenus.h"
#include "client/keyer/Messageengine.h"
#include "client/keyer/Messagepanels.h"
#include "platform/core/TextUtil.h"
#include "platform/ui/QtText.h"

namespace {
void AssignKeys(const TKeyWork& work) {
  if (work.AssignKeys) work.AssignKeys();
}
}  // namespace

// The keyer menus ask for the template items while the window is built; the panels follow at its creation.
void TfmTovraClientMain::AddMessageMenuItems(QMenu* keyer) {
  MessagePanels = new TMessagePanels(
      {.Window = this,
       .Pages = pcRight,
       .MessagesPage = tsMessages,
       .FileMenu = SaveMsg,
       .Exit = Exit1,
       .Options = MenuOptions,
       .Messages = [this] { return Messages.get(); },
       .CenterForm = [this](QWidget* form) { CenterForm(form); },
       // The key-assignment items and button run the key dispatch's assignment, as its own keys do.
       .AssignFunctionKeys = [this] { AssignKeys(KeyWork); },
       .AssignCommands = [this] { AssignKeys(KeyWork); },
       .AssignKeysClicked = [this] { AssignKeys(KeyWork); },
       .CommandKeyClicked = [this](QObject* key) { bnsbCmdClick(key); },
       .UpdateCountyMessages =
           [this] {
             if (CurrentCounty == "#") return false;
             std::string next = NextCounty;
             UpdateCountyMessages(CurrentCounty, next);
             return true;
           },
       .ResolveCountySymbols = [this] { ResolveCountySymbols(); },
       // While the texts are open the automatic advisory changes nothing; the end of the edit puts the
       // advisory mode of now back.
       .MessageEditingBegins =
           [this] {
             if (Advisory != nullptr && TovraClientApp != nullptr) {
               Advisory->SavedMode = TovraClientApp->GpsAdvisoryMode;
               Advisory->MessageEditing = true;
             }
           }});
  MessagePanels->AddMenuItems(keyer);
}

void TfmTovraClientMain::CreateMessagePanels() {
  MessagePanels->CreatePanels();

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
  // The key assignment side opens the dialog; it is made after the panels.
  MessagePanels->RunKeyAssignDialog = [this] { return RunKeyAssignDialog(); };
  KeyWork.AssignKeys = [this] { MessagePanels->AssignKeys(); };
  WizardActions.AssignKeys = KeyWork.AssignKeys;
  WizardActions.EditMessages = [this](const std::string& file) { MessagePanels->EditMessages(file); };
  WizardActions.TakeMessagesEdited = [this] {
    const bool edited = MessagePanels->MessagesEdited;
    MessagePanels->MessagesEdited = false;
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
    Messages->Window.SetupPeriodicIdDialog = [this] { KeyerMenus->SetupPeriodicID(false); };
    Messages->Window.ShowIdNotice = [this] { KeyerMenus->ShowIDNotice(); };
    Messages->Window.ShowMessagesTab = [this] { pcRight->setCurrentWidget(tsMessages); };
  }
  ShowMessagePanels();
}


void TfmTovraClientMain::ShowMessagePanels() { MessagePanels->ShowMessagePanels(); }
void TfmTovraClientMain::EditMessages(const std::string& file) { MessagePanels->EditMessages(file); }
void TfmTovraClientMain::LoadContestDefaultMessages() { MessagePanels->LoadContestDefaultMessages(); }
void TfmTovraClientMain::ShowAssignedKeys() { MessagePanels->ShowAssignedKeys(); }

std::vector<std::pair<std::string, std::string>> TfmTovraClientMain::CommandRowTexts() const {
  std::vector<std::pair<std::string, std::string>> rows;
  for (const TCommandRowControls& r : MessagePanels->CommandRows)
    if (r.Key != nullptr && r.Command != nullptr) rows.emplace_back(FromQString(r.Key->text()), FromQString(r.Command->text()));
  return rows;
}
