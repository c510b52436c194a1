// TNetworkWindowSection: the network parts of the main window. The Network menu with the notes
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

TfmTovraClientMain& TNetworkWindowSection::Window() { return static_cast<TfmTovraClientMain&>(*this); }
const TfmTovraClientMain& TNetworkWindowSection::Window() const {
  return static_cast<const TfmTovraClientMain&>(*this);
}

void TNetworkWindowSection::CreateNetworkParts() {
  TfmTovraClientMain& w = Window();
  // The Network menu, the network messages page and the operator notes.
  NetworkMenu = new TNetworkMenu(&w, {.MenuBar = w.MainMenu1,
                                      .Before = w.MenuOptions,
                                      .RightPages = w.pcRight,
                                      .MessagesPage = w.tsNetMsg,
                                      .NotesPage = w.tsNotesRight,
                                      .Notes = w.moNotes,
                                      .NotesRight = w.moNotesRight,
                                      .NoteButtons = {w.bnReplyNote, w.bnNote},
                                      .ShowMessages = w.ShowNetworkMessages1,
                                      .OpenAccess = [this] { NetworkServer1Click(); },
                                      .ModifyPosition = [this] { TeamNetwork->ModifyPosition1Click(); },
                                      .OpenNote =
                                          [this](const std::string& target) {
                                            if (OpenNoteDialog) OpenNoteDialog(target);
                                          }});
  moRcvdCmds = NetworkMenu->moRcvdCmds;
  // The GPS menu places it and gives it its work; the sign-in only enables it.
  ServerGPS1 = NewNamed<QAction>(&w, "ServerGPS1", "Connect to Server GPS");
  ServerGPS1->setEnabled(false);

  // "View Team Log" stands beside "View Local Log".
  ViewTeamLog1 = NewNamed<QAction>(&w, "ViewTeamLog1", "View Team Log");
  ViewTeamLog1->setCheckable(true);
  const QList<QAction*> display = w.Display2->actions();
  const int localAt = static_cast<int>(display.indexOf(w.ViewLocalLog1));
  w.Display2->insertAction(localAt + 1 < display.size() ? display[localAt + 1] : nullptr, ViewTeamLog1);

  // Status panels of the network above the band-operators grid.
  NetworkStatus = new TNetworkStatus(&w, {.StatusPage = w.tsGenStatus,
                                          .BandOps = w.sgBandOps,
                                          .OpenNote = [this](const std::string& op) {
                                            if (OpenNoteDialog) OpenNoteDialog(op);
                                          }});

  TeamNetwork = new TTeamNetwork(
      &w, {.LogList = w.lvMainLog,
           .ViewLocalLog = w.ViewLocalLog1,
           .ViewTeamLog = ViewTeamLog1,
           .ServerGps = ServerGPS1,
           .ShowMessages = w.ShowNetworkMessages1,
           .ServerCheck = w.tmServerCheck,
           .BandOps = w.sgBandOps,
           .EntryPanels = {w.pnLeftQSOEntry, w.pnRightQSOEntry},
           .Entries = {w.ebLeftQSOEntry, w.ebRightQSOEntry},
           .Menu = NetworkMenu,
           .Status = NetworkStatus,
           .Connected = &IsConnectedToServer,
           .Logs = [this]() -> tovra::logging::TLogServices& { return Window().Logs(); },
           .CenterForm = [this](QWidget* form) { Window().CenterForm(form); },
           .ShowStatus = [this](int panel, const std::string& text) { Window().ShowStatus(panel, text); },
           .StatusText = [this](int panel) { return Window().StatusPanelText(panel).toStdString(); },
           .UpdateCaption = [this] { Window().UpdateCaption(); },
           .SaveChangedSettings = [this] { Window().SaveChangedSettings(); },
           .FocusQsoEntry = [this] { Window().FocusLoggingEntry(); },
           .ApplyLogColumnWidths = [this] { Window().ApplyLogColumnWidths(); },
           .ResetCountyTimers = [this] { Window().ResetCountyTimers(); },
           .RefreshScore =
               [this] {
                 if (Window().ContestWork.RefreshScoreGrid) Window().ContestWork.RefreshScoreGrid();
               },
           .RebuildPositionRates =
               [this] {
                 if (Window().Logs().RebuildRatesFromLog(Window().LogTimestampOffset)) Window().RefreshPositionRates();
               },
           .AddQsoToLog = [this](const std::string& line) { return Window().AddQsoToLog(line); },
           .ShowTeamRates = [this](const std::string& record) { Window().ShowTeamRates(record); },
           .HandleServerGps = [this](const std::string& record) { Window().HandleServerGps(record); },
           .AddServerSpot = [this](const std::string& record) { Window().AddServerSpot(record); },
           .ShowSpotStatus = [this](bool enabled) { Window().ShowSpotStatus(enabled); },
           .EntryCall = [this](int side) { return Window().GetEntryCall(side, 30); },
           .RecalcOnRevision =
               [this] {
                 const auto* item = Window().findChild<QAction*>("RecalcScoreOnEachLogRevision1");
                 return item != nullptr && item->isChecked();
               },
           .QsyMessage =
               [this] {
                 return Window().Messages != nullptr ? Window().Messages->GetMessageText("QSY", 100)
                                                     : std::string();
               },
           // The template's symbols expanded for the station in the entry line.
           .SentExchange =
               [this] {
                 TfmTovraClientMain& w = Window();
                 if (w.Messages) return w.Messages->GetMessageText("Tovra", 100);
                 return w.ContestWork.SentExchangeText ? w.ContestWork.SentExchangeText() : std::string();
               }});

  // The hand-overs reach whichever window exists when the event comes (work set earlier stays).
  TWindowThreadWork& work = TfmTovraClientMain::ThreadWork();
  if (!work.FieldDayBonus)
    work.FieldDayBonus = [] {
      if (fmTovraClientMain != nullptr) fmTovraClientMain->TeamNetwork->OnFieldDayBonusEvent();
    };
  if (!work.FieldDayGota)
    work.FieldDayGota = [] {
      if (fmTovraClientMain != nullptr) fmTovraClientMain->TeamNetwork->OnFieldDayGotaEvent();
    };
  w.ContestWork.SendContestName = [this] {
    if (TfmNetwork* dialog = NetworkDialog(); dialog != nullptr && Core() != nullptr)
      dialog->Client()->SendContest(Core()->GetContestName());
  };
  // A networked resume opens the access dialog as the menu item does, with the stored server settings.
  w.WizardActions.ShowNetworkDialog = [this] { TeamNetwork->ResumeSignIn(); };
  OpenNoteDialog = [this](const std::string& target) {
    if (fmSendNote == nullptr || Core() == nullptr) return;
    fmSendNote->Address(target, Core()->GetOperatorId());
    // The note goes straight to the server; while not connected nothing goes out.
    fmSendNote->SendRecord = [](const std::string& record) {
      if (fmNetwork != nullptr && fmNetwork->Client() != nullptr) fmNetwork->Client()->SendDirect(record);
    };
    Window().CenterForm(fmSendNote);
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
TfmNetwork* TNetworkWindowSection::NetworkDialog() { return TeamNetwork->NetworkDialog(); }
void TNetworkWindowSection::NetworkServer1Click() { TeamNetwork->NetworkServer1Click(); }
bool TNetworkWindowSection::RequestServerDisconnect() { return TeamNetwork->RequestServerDisconnect(); }
void TNetworkWindowSection::CloseNetwork() { TeamNetwork->CloseNetwork(); }
void TNetworkWindowSection::TeamLogResumed() {
  if (TeamNetwork != nullptr) TeamNetwork->LogResumed();
}
void TNetworkWindowSection::ShowNetErrorAdvice() { TeamNetwork->ShowNetErrorAdvice(); }
void TNetworkWindowSection::RefillLogList() { TeamNetwork->RefillLogList(); }
void TNetworkWindowSection::RequestQSY1Click() { TeamNetwork->RequestQSY1Click(); }
