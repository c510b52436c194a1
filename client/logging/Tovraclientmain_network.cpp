// TfmTovraClientMain: the network parts of the main window. The Network menu with the notes
// (`NetworkMenu`), the status panels (`NetworkStatus`) and the network client with the team operation
// (`TeamNetwork`), and the hooks of the threads, the contest set-up and the wizard that reach them.
#include <QAction>
#include <QMenu>
#include <QTimer>

#include "client/core/Appunit.h"
#include "client/core/Standingforms.h"
#include "client/keyer/Messageengine.h"
#include "client/core/Tovraclientmain.h"
#include "client/logging/LogServices.h"
#include "client/logging/Netforms.h"
#include "client/logging/Networkmenu.h"
#include "client/logging/Networkstatus.h"
#include "client/logging/Netunit.h"
#include "client/logging/Teamnetwork.h"
#include "platform/ui/Controls.h"

namespace {

TTovraClientApp* Core() { return TovraClientApp; }

}  // namespace

void TfmTovraClientMain::CreateNetworkParts() {
  // The Network menu, the network messages page and the operator notes.
  NetworkMenu = new TNetworkMenu(this, {.MenuBar = MainMenu1,
                                        .Before = MenuOptions,
                                        .RightPages = pcRight,
                                        .MessagesPage = tsNetMsg,
                                        .NotesPage = tsNotesRight,
                                        .Notes = moNotes,
                                        .NotesRight = moNotesRight,
                                        .NoteButtons = {bnReplyNote, bnNote},
                                        .ShowMessages = ShowNetworkMessages1,
                                        .OpenAccess = [this] { NetworkServer1Click(); },
                                        .ModifyPosition = [this] { TeamNetwork->ModifyPosition1Click(); },
                                        .OpenNote =
                                            [this](const std::string& target) {
                                              if (OpenNoteDialog) OpenNoteDialog(target);
                                            }});
  moRcvdCmds = NetworkMenu->moRcvdCmds;
  // The GPS menu places it and gives it its work; the sign-in only enables it.
  ServerGPS1 = NewNamed<QAction>(this, "ServerGPS1", "Connect to Server GPS");
  ServerGPS1->setEnabled(false);

  // "View Team Log" stands beside "View Local Log".
  ViewTeamLog1 = NewNamed<QAction>(this, "ViewTeamLog1", "View Team Log");
  ViewTeamLog1->setCheckable(true);
  const QList<QAction*> display = Display2->actions();
  const int localAt = static_cast<int>(display.indexOf(ViewLocalLog1));
  Display2->insertAction(localAt + 1 < display.size() ? display[localAt + 1] : nullptr, ViewTeamLog1);

  // Status panels of the network above the band-operators grid.
  NetworkStatus = new TNetworkStatus(this, {.StatusPage = tsGenStatus,
                                            .BandOps = sgBandOps,
                                            .OpenNote = [this](const std::string& op) {
                                              if (OpenNoteDialog) OpenNoteDialog(op);
                                            }});

  TeamNetwork = new TTeamNetwork(
      this, {.LogList = lvMainLog,
             .ViewLocalLog = ViewLocalLog1,
             .ViewTeamLog = ViewTeamLog1,
             .ServerGps = ServerGPS1,
             .ShowMessages = ShowNetworkMessages1,
             .ServerCheck = tmServerCheck,
             .BandOps = sgBandOps,
             .EntryPanels = {pnLeftQSOEntry, pnRightQSOEntry},
             .Entries = {ebLeftQSOEntry, ebRightQSOEntry},
             .Menu = NetworkMenu,
             .Status = NetworkStatus,
             .Connected = &IsConnectedToServer,
             .Logs = [this]() -> tovra::logging::TLogServices& { return Logs(); },
             .CenterForm = [this](QWidget* form) { CenterForm(form); },
             .ShowStatus = [this](int panel, const std::string& text) { ShowStatus(panel, text); },
             .UpdateCaption = [this] { UpdateCaption(); },
             .SaveChangedSettings = [this] { SaveChangedSettings(); },
             .FocusQsoEntry = [this] { FocusLoggingEntry(); },
             .ApplyLogColumnWidths = [this] { ApplyLogColumnWidths(); },
             .ResetCountyTimers = [this] { ResetCountyTimers(); },
             .RefreshScore =
                 [this] {
                   if (ContestWork.RefreshScoreGrid) ContestWork.RefreshScoreGrid();
                 },
             .AddQsoToLog = [this](const std::string& line) { return AddQsoToLog(line); },
             .ShowTeamRates = [this](const std::string& record) { ShowTeamRates(record); },
             .HandleServerGps = [this](const std::string& record) { HandleServerGps(record); },
             .AddServerSpot = [this](const std::string& record) { AddServerSpot(record); },
             .ShowSpotStatus = [this](bool enabled) { ShowSpotStatus(enabled); },
             .EntryCall = [this](int side) { return GetEntryCall(side, 30); },
             .RecalcOnRevision =
                 [this] {
                   const auto* item = findChild<QAction*>("RecalcScoreOnEachLogRevision1");
                   return item != nullptr && item->isChecked();
                 },
             .QsyMessage =
                 [this] { return Messages != nullptr ? Messages->GetMessageText("QSY", 100) : std::string(); },
             // The template's symbols expanded for the station in the entry line.
             .SentExchange =
                 [this] {
                   if (Messages) return Messages->GetMessageText("Tovra", 100);
                   return ContestWork.SentExchangeText ? ContestWork.SentExchangeText() : std::string();
                 }});

  // The hand-overs reach whichever window exists when the event comes (work set earlier stays).
  TWindowThreadWork& work = ThreadWork();
  if (!work.FieldDayBonus)
    work.FieldDayBonus = [] {
      if (fmTovraClientMain != nullptr) fmTovraClientMain->TeamNetwork->OnFieldDayBonusEvent();
    };
  if (!work.FieldDayGota)
    work.FieldDayGota = [] {
      if (fmTovraClientMain != nullptr) fmTovraClientMain->TeamNetwork->OnFieldDayGotaEvent();
    };
  ContestWork.SendContestName = [this] {
    if (TfmNetwork* dialog = NetworkDialog(); dialog != nullptr && Core() != nullptr)
      dialog->Client()->SendContest(Core()->GetContestName());
  };
  // A networked resume opens the access dialog as the menu item does, with the stored server settings.
  WizardActions.ShowNetworkDialog = [this] { NetworkServer1Click(); };
  OpenNoteDialog = [this](const std::string& target) {
    if (fmSendNote == nullptr || Core() == nullptr) return;
    fmSendNote->Address(target, Core()->GetOperatorId());
    // The note goes straight to the server; while not connected nothing goes out.
    fmSendNote->SendRecord = [](const std::string& record) {
      if (fmNetwork != nullptr && fmNetwork->Client() != nullptr) fmNetwork->Client()->SendDirect(record);
    };
    CenterForm(fmSendNote);
    fmSendNote->ShowModal();
  };
  if (Core() != nullptr) {
    Core()->ServerSender = [](const std::string& record) {
      if (fmTovraClientMain == nullptr) return;
      if (TfmNetwork* dialog = fmTovraClientMain->NetworkDialog()) dialog->Client()->SendToServer(record);
    };
  }
  TeamNetwork->ShowNetworkStatus();
  TeamNetwork->ShowOperatorIdStatus();
}

// The names other parts of the window and the tests call.
TfmNetwork* TfmTovraClientMain::NetworkDialog() { return TeamNetwork->NetworkDialog(); }
void TfmTovraClientMain::NetworkServer1Click() { TeamNetwork->NetworkServer1Click(); }
bool TfmTovraClientMain::RequestServerDisconnect() { return TeamNetwork->RequestServerDisconnect(); }
void TfmTovraClientMain::CloseNetwork() { TeamNetwork->CloseNetwork(); }
void TfmTovraClientMain::ShowNetErrorAdvice() { TeamNetwork->ShowNetErrorAdvice(); }
void TfmTovraClientMain::RefillLogList() { TeamNetwork->RefillLogList(); }
void TfmTovraClientMain::RequestQSY1Click() { TeamNetwork->RequestQSY1Click(); }
