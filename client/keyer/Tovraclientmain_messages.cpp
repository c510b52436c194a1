// The main window's side of the message engine: what the engine reads of the window, the entry,
// contest and wizard steps that send messages, and the message panels over the engine's rows.
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>

#include <cerrno>

#include "client/commands/Keynames.h"
#include "client/core/Appunit.h"
#include "client/keyer/Keyerlib.h"
#include "client/core/Coretext.h"
#include "client/core/Tovraclientmain.h"
#include "client/keyer/Keyermenus.h"
#include "client/keyer/Messageengine.h"
#include "client/keyer/Messagepanels.h"
#include "client/logging/LogText.h"
#include "platform/core/Paths.h"
#include "platform/core/TextUtil.h"
#include "platform/ui/Look.h"

namespace {

std::string Cell(const QTableWidget* grid, int row, int column) {
    if (grid == nullptr || column < 0 || row >= grid->rowCount() || column >= grid->columnCount()) return {};
    const QTableWidgetItem* item = grid->item(row, column);
    return item == nullptr ? std::string() : item->text().toStdString();
}


// The panels' widgets over the engine's rows, and the message side's hooks for the other parts.
void ConnectMessagePanels(TfmTovraClientMain& w) {
  w.MessagePanels->CreatePanels();

  // Every set-up step that changes the engine's rows shows them afterwards.
  auto showingAfter = [&w](std::function<void()> step) {
    return [&w, step] {
      if (step) step();
      w.ShowMessagePanels();
    };
  };
  w.ContestWork.LoadMessagesAndCommands = showingAfter(w.ContestWork.LoadMessagesAndCommands);
  if (auto load = w.WizardActions.LoadMessagesAndCommands)
    w.WizardActions.LoadMessagesAndCommands = [&w, load](const std::string& file) {
      load(file);
      w.ShowMessagePanels();
    };
  // The set-up shows the rows; the messages are checked when they are edited or sent.
  w.ContestWork.ApplyMessagePanel = [&w] { w.ShowMessagePanels(); };
  w.KeyWork.MessageOfKey = [&w](int keyIndex) -> std::string {
    if (!w.Messages || keyIndex < 0 || keyIndex >= static_cast<int>(MessageKeyNames.size())) return {};
    const std::string_view key = MessageKeyNames[static_cast<size_t>(keyIndex)];
    for (const TMessageRow& row : w.Messages->Panel.Messages)
      if (SameText(Trim(row.Key), key)) return row.Name;
    return {};
  };
  // The key assignment side opens the dialog; it is made after the panels.
  w.MessagePanels->RunKeyAssignDialog = [&w] { return w.RunKeyAssignDialog(); };
  w.KeyWork.AssignKeys = [&w] { w.MessagePanels->AssignKeys(); };
  w.WizardActions.AssignKeys = w.KeyWork.AssignKeys;
  w.WizardActions.EditMessages = [&w](const std::string& file) { w.MessagePanels->EditMessages(file); };
  w.WizardActions.TakeMessagesEdited = [&w] {
    const bool edited = w.MessagePanels->MessagesEdited;
    w.MessagePanels->MessagesEdited = false;
    return edited;
  };
  w.SendFunctionKeyMessage = [&w](const std::string& key) {
    if (w.Messages) w.Messages->SendKeyMessage(key);
  };
  w.SendQsyToBand = [&w](int side, const std::string& band) {
    if (!w.Messages || TovraClientApp == nullptr) return;
    const std::string qsy = Trim(w.Messages->Panel.TextOf("QSY"));
    if (!qsy.empty()) TovraClientApp->SendKeyerTextOn(side, qsy + " " + band, false);
  };
  // The <SEND_TOVRA> command: the exchange to the caller, and the entry side knows whom it answered.
  w.EntryWork.SendTovra = [&w](int side) {
    if (w.EntryWork.SendMessage)
      w.EntryWork.SendMessage(side, "Tovra");
    else
      w.SendMessageByName("Tovra");
    if (TovraClientApp == nullptr) return;
    TovraClientApp->SetEntryState(side, 2);
    TovraClientApp->SetEntryCall(side, w.GetEntryCall(side, 30));
  };
  if (w.Messages) {
    w.Messages->Window.FindFillField = [&w](int side) { return w.FindFillField(side); };
    w.Messages->Window.SetupPeriodicIdDialog = [&w] { w.KeyerMenus->SetupPeriodicID(false); };
    w.Messages->Window.ShowIdNotice = [&w] { w.KeyerMenus->ShowIDNotice(); };
    w.Messages->Window.ShowMessagesTab = [&w] { w.pcRight->setCurrentWidget(w.tsMessages); };
  }
  w.ShowMessagePanels();
}
}  // namespace

void TKeyerWindowSection::ConnectMessageEngine() {
    if (TovraClientApp == nullptr) return;
    TTovraClientApp& core = *TovraClientApp;
    Messages = std::make_shared<TMessageEngine>(core);
    TMessageEngine& m = *Messages;
    TMessageWindow& w = m.Window;
    TfmTovraClientMain& window = Window();
    w.GridCell = [this](int side, TGridRole role) -> std::optional<std::string> {
        const int column = role == TGridRole::Call   ? Window().Entry.CallColumn
                           : role == TGridRole::Name ? Window().Entry.NameColumn
                           : role == TGridRole::Qth  ? Window().Entry.LocationColumn
                                                     : Window().Entry.RstColumn;
        if (column < 0) return std::nullopt;
        return Trim(Cell(Window().sgCheck, side, column));
    };
    w.UserMessageCaption = [this] { return Window().pnLeftUserMsg ? Window().pnLeftUserMsg->text().toStdString() : std::string(); };
    w.YouAreInCounty = [this] { return Trim(Cell(Window().sgYouAreIn, 1, 0)); };
    // "~": the minutes to the next waypoint as the GPS side estimates them ("N/A" without a GPS).
    w.WaypointTime = [] {
        std::string minutes = "N/A";
        if (TovraClientApp != nullptr) TovraClientApp->GetMinutesToWaypointText(minutes);
        return minutes;
    };
    w.FindFillField = [this](int side) { return Window().EntryFillField(side); };
    w.LogQso = [this](int side) { return Window().LogQso(side, Window().Entry.EntryIsDupe); };
    auto entry = [this](int side) { return side == 2 ? Window().ebRightQSOEntry : Window().ebLeftQSOEntry; };
    w.EntryText = [entry](int side) { return entry(side) ? entry(side)->text().toStdString() : std::string(); };
    w.ClearEntry = [entry](int side) {
        if (entry(side)) entry(side)->clear();
    };
    w.ClearSpotEntry = [this](int side) {
        if (QLineEdit* spot = side == 2 ? Window().ebRightSpotQSO : Window().ebLeftSpotQSO) spot->clear();
    };
    w.AppendBlankToEntry = [entry](int side) {
        if (QLineEdit* e = entry(side)) {
            e->setText(e->text() + " ");
            e->setCursorPosition(e->text().size());
        }
    };
    w.ColourFrequency = [this](int side, bool red) {
        if (QLineEdit* f = side == 2 ? Window().ebRightFreq : Window().ebLeftFreq)
            SetLook(f, red ? "background-color: red" : "background-color: gray");
    };
    w.ClearSpotEntryFlag = [this] { Window().Entry.LeftSpotWindowInUse = Window().Entry.RightSpotWindowInUse = false; };
    w.LastLoggedCall = [this] { return Window().Entry.LastLoggedCall; };
    // A QSO ending looks at the county advisory (nothing while it is off); a county message without a
    // county asks the county warning; the CQ frequency held is the logging radio's.
    w.CheckGpsAdvisory = [this] { Window().CheckGPSAdvisory(); };
    w.ShowCountyWarning = [this] { Window().AskCountySymbolWarning(); };
    w.LoggingFrequency = [] { return TovraClientApp != nullptr ? TovraClientApp->GetLoggingRadioFrequency() : int64_t{0}; };
    // The station's position is taken from a GPS with a fix once per capture.
    w.CaptureStationPosition = [] {
      TTovraClientApp* core = TovraClientApp;
      if (core == nullptr || core->StationPositionCaptured || !core->HasGPS())
        return;
      const double lat = core->GetLatitudeDecimal(), lon = core->GetLongitudeDecimal();
      if (lat == 0 && lon == 0) return;
      core->StationLatitude = lat;
      core->StationLongitude = lon;
      core->StationPositionCaptured = true;
    };
    auto shown = std::make_shared<std::string>();
    w.ShowIdStatus = [this, shown](const std::string& text) {
        *shown = text;
        Window().ShowStatus(3, text);
    };
    w.IdStatusShown = [shown] { return *shown; };

    // The assignments and the panels, from the contest definition's files and the command list.
    char file[TTovraClientApp::MaxPath + 1] = {};
    core.GetMessageTaskDefinitionFile(file);
    if (file[0] != '\0') LoadMessageDefinitions(m.Assignments, file);
    core.GetMessageAssignsFile(file);
    if (file[0] != '\0') LoadMessageAssignments(m.Assignments, file);
    m.Panel.Build(m.Assignments);
    if (!core.GetCmdMsgFile().empty() && FileExists(core.GetCmdMsgFile())) m.Panel.LoadCommandRows(core.GetCmdMsgFile());
    LoadMessageTemplates(m.Templates, core.GetMessageTemplateFile());

    // Every hook holds the engine weakly: it answers nothing once the engine is gone.
    std::weak_ptr<TMessageEngine> weak = Messages;
    auto with = [weak](auto fn) {
        return [weak, fn](auto&&... args) {
            if (std::shared_ptr<TMessageEngine> e = weak.lock()) return fn(*e, args...);
            return decltype(fn(std::declval<TMessageEngine&>(), args...))();
        };
    };
    // The CQ-running mark is the engine's; the keyer facade stops automatic CQ only while it is set.
    if (!core.KeyerHooks.IsCQRunning) core.KeyerHooks.IsCQRunning = with([](TMessageEngine& e) { return e.CqRunning; });

    window.EntryWork.SendMessage = [this](int, const std::string& name) { SendMessageByName(name); };
    window.EntryWork.SendCwText = [&core](int side, const std::string& text) { core.SendKeyerTextOn(side, text, false); };
    window.EntryWork.StopAutoCQ = with([](TMessageEngine& e) {
        e.Core.StopAutoCQ();
        e.CqRunning = false;
    });
    window.EntryWork.MessagesUseCountySymbol = with([](TMessageEngine& e) { return e.Panel.UsesCountySymbol(); });
    // The function keys of the key dispatch send their message rows.
    window.KeyWork.SendKeyMessage = with([](TMessageEngine& e, std::string_view key) { e.SendKeyMessage(std::string(key)); });
    window.ContestWork.SentExchangeText = with([](TMessageEngine& e) { return e.Panel.TextOf("Tovra"); });
    window.ContestWork.ExchangeForLog = with([](TMessageEngine& e) { return e.ExchangeForLog(); });
    auto load = [this](const std::string& templateFile) {
        if (!Messages || TovraClientApp == nullptr) return;
        TMessagePanel& panel = Messages->Panel;
        // The restart file first, then the template, whose texts and keys win.
        const std::string restart = TovraClientApp->GetCommandMessageRestartFile();
        if (FileExists(restart)) panel.LoadMessagesAndCommands(restart);
        if (FileExists(templateFile)) panel.LoadMessagesAndCommands(templateFile);
        LoadMessageTemplates(Messages->Templates, templateFile);
        MessagePanels->Loaded = true;
    };
    window.ContestWork.LoadMessagesAndCommands = [this, load] { load(TovraClientApp->GetMessageTemplateFile()); };
    window.WizardActions.LoadMessagesAndCommands = load;
    window.WizardActions.MessagesUseCountySymbol = window.EntryWork.MessagesUseCountySymbol;

    if (window.tmOneSecond != nullptr) QObject::connect(window.tmOneSecond, &QTimer::timeout, &window, [this] {
        if (Messages) Messages->OneSecondTick();
    });
    if (window.tmHealthCheck != nullptr) QObject::connect(window.tmHealthCheck, &QTimer::timeout, &window, [this] {
        if (Messages) Messages->CheckPeriodicID();
    });
    w.RunOneSecondTimer = [this](bool on) {
        if (Window().tmOneSecond == nullptr) return;
        if (on)
            Window().tmOneSecond->start();
        else
            Window().tmOneSecond->stop();
    };
    ConnectMessagePanels(window);
}

void TKeyerWindowSection::SendMessageByName(const std::string& name) {
    if (!Messages) return;
    // A message goes out in the mode the radio reported last, though its listener may lag behind.
    if (Window().EntryWork.TakeRadioReports) Window().EntryWork.TakeRadioReports();
    Messages->CallSentWhileEntering = Window().Entry.CallAlreadySent;
    Messages->SendMessageByName(name);
}

void TKeyerWindowSection::EndWithCQT(int side) {
    if (Messages) Messages->EndWithCQT(side);
}
void TKeyerWindowSection::EndWithCQTAndCall(int side) {
    if (!Messages) return;
    Messages->CallSentWhileEntering = Window().Entry.CallAlreadySent;
    Messages->EndWithCQTAndCall(side);
}
void TKeyerWindowSection::EndWithQRZ(int side) {
    if (Messages) Messages->EndWithQRZ(side);
}
void TKeyerWindowSection::EndWithQRZAndCall(int side) {
    if (Messages) Messages->EndWithQRZAndCall(side);
}

void TKeyerWindowSection::SaveMessagePanels() {
    if (!Messages || !MessagePanels->Loaded || TovraClientApp == nullptr) return;
    const std::string file = TovraClientApp->GetCommandMessageRestartFile();
    if (file.empty()) return;
    const bool saved = Messages->Panel.SaveMessagesAndCommands(file);
    tovra::logging::NoteSettingsFileWrite(file, saved, saved ? 0 : errno);
}

void TKeyerWindowSection::SaveMessageAssignmentList() {
    if (!Messages || Messages->Assignments.empty() || TovraClientApp == nullptr) return;
    char file[TTovraClientApp::MaxPath + 1] = {};
    TovraClientApp->GetMessageAssignsFile(file);
    if (file[0] == '\0') return;
    const bool saved = SaveMessageAssignments(Messages->Assignments, file);
    tovra::logging::NoteSettingsFileWrite(file, saved, saved ? 0 : errno);
}
