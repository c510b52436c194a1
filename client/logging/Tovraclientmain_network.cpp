// TfmTovraClientMain: the network client on the main window. The access dialog and its client's events,
// the server alive check, team QSOs and band operators, the Field Day hand-overs, the reconciliation
// request and the local or team view of the log; the status panels are `NetworkStatus`, the Network
// menu, the network messages page and the notes `NetworkMenu`.
#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextBlock>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "client/core/Appunit.h"
#include "client/gps/Gpslib.h"
#include "client/core/Standingforms.h"
#include "client/keyer/Messageengine.h"
#include "client/core/Tovraclientmain.h"
#include "client/logging/LogListView.h"
#include "client/logging/CoreWiring.h"
#include "client/logging/LogServices.h"
#include "client/logging/Netforms.h"
#include "client/logging/Networkmenu.h"
#include "client/logging/Networkstatus.h"
#include "client/logging/Netpanels.h"
#include "client/logging/Netprotocol.h"
#include "client/logging/NetworkRestart.h"
#include "client/logging/Netunit.h"
#include "platform/core/DateTime.h"
#include "platform/core/Files.h"
#include "platform/core/TextUtil.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Messages.h"
#include "platform/ui/QtText.h"
#include "strfcns/Strfcns.h"

namespace {

using tovra::logging::TNetClient;

constexpr int kServerReconnectMs = 10000;  // between attempts to reach a lost server again

TTovraClientApp* Core() { return TovraClientApp; }

std::string NowStamp(const char* format) { return FormatDateTime(format, NowLocal()); }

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
                                        .ModifyPosition = [this] { ModifyPosition1Click(); },
                                        .OpenNote =
                                            [this](const std::string& target) {
                                              if (OpenNoteDialog) OpenNoteDialog(target);
                                            }});
  moRcvdCmds = NetworkMenu->moRcvdCmds;
  // The GPS menu places it and gives it its work; the sign-in only enables it.
  ServerGPS1 = NewNamed<QAction>(this, "ServerGPS1", "Connect to Server GPS");
  ServerGPS1->setEnabled(false);

  // "View Team Log" stands beside "View Local Log"; each checks itself and unchecks the other.
  ViewTeamLog1 = NewNamed<QAction>(this, "ViewTeamLog1", "View Team Log");
  ViewTeamLog1->setCheckable(true);
  const QList<QAction*> display = Display2->actions();
  const int localAt = static_cast<int>(display.indexOf(ViewLocalLog1));
  Display2->insertAction(localAt + 1 < display.size() ? display[localAt + 1] : nullptr, ViewTeamLog1);
  // The operator's own choice of view stands for the session; until then a position signed in to a
  // team sees the team's log, the one its score counts.
  connect(ViewLocalLog1, &QAction::triggered, this, [this] {
    setProperty("logViewChosen", true);
    ViewLocalLog1Click();
  });
  connect(ViewTeamLog1, &QAction::triggered, this, [this] {
    setProperty("logViewChosen", true);
    ViewTeamLog1Click();
  });

  // Status panels of the network above the band-operators grid.
  NetworkStatus = new TNetworkStatus(this, {.StatusPage = tsGenStatus,
                                            .BandOps = sgBandOps,
                                            .OpenNote = [this](const std::string& op) {
                                              if (OpenNoteDialog) OpenNoteDialog(op);
                                            }});

  connect(tmServerCheck, &QTimer::timeout, this, [this] { tmServerCheckTimer(); });

  // The hand-overs reach whichever window exists when the event comes (work set earlier stays).
  TWindowThreadWork& work = ThreadWork();
  if (!work.FieldDayBonus)
    work.FieldDayBonus = [] {
      if (fmTovraClientMain != nullptr) fmTovraClientMain->OnFieldDayBonusEvent();
    };
  if (!work.FieldDayGota)
    work.FieldDayGota = [] {
      if (fmTovraClientMain != nullptr) fmTovraClientMain->OnFieldDayGotaEvent();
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
  ShowNetworkStatus();
  ShowOperatorIdStatus();
}

TfmNetwork* TfmTovraClientMain::NetworkDialog() {
  if (fmNetwork == nullptr || Core() == nullptr) return nullptr;
  if (fmNetwork->Client() != nullptr) return fmNetwork;
  TTovraClientApp& core = *Core();
  tovra::logging::TLogServices& logs = Logs();
  fmNetwork->Attach(core, logs.Host, logs.Archive, logs.Paths, core.Files().MergedServerLog);
  TNetClient& client = *fmNetwork->Client();
  client.SetLog(&logs.MainLog, &logs.MainLogFile);
  tovra::logging::TNetEvents& e = client.Events;
  e.ConnectFailed = [this](const std::string& reason) { ShowStatus(2, "Network: " + reason); };
  e.ShowReceived = [this](const std::string& text) { ShowStatus(2, text); };
  e.TrimNetMessages = [this] { NetworkMenu->TrimNetMessages(); };
  e.PositionStatusChanged = [this] {
    fmNetwork->ShowPositionFree(fmNetwork->Client()->PositionFree);
    ShowPositionStatus();
  };
  e.OperatorStatusChanged = [this] {
    fmNetwork->ShowOperatorIdFree(fmNetwork->Client()->OperatorIdFree);
    ShowOperatorIdStatus();
  };
  e.ContestMatch = [this](bool matches, const std::string& record) { ShowContestMatch(matches, record); };
  e.ServerAlive = [this] {
    if (tmServerCheck->isActive()) return;
    tmServerCheck->start();
    ServerCheckSuspended = false;
    fmNetwork->Client()->LastServerData = NowLocal();
  };
  e.ServerTimeout = [this](int seconds) {
    tmServerCheck->stop();
    tmServerCheck->setInterval(seconds * 1000 + 5000);
    Core()->SetServerSilenceSeconds(seconds);
  };
  e.AddQsoToLog = [this](const std::string& line) { AddTeamQsoToLog(line); };
  e.LogListChanged = [this] { RefillLogList(); };
  e.LogsCleared = [this] {
    RefillLogList();
    ApplyLogColumnWidths();
    // The county timers start again for the county the station is in.
    ResetCountyTimers();
  };
  // The list is what the log holds: it is on the disk before a merge reads the file. A list that was
  // never loaded (no contest yet) is no log and writes nothing.
  e.FlushLogView = [this] {
    tovra::logging::TLogServices& logs = Logs();
    if (!logs.MainLog.Captions.empty() && !logs.MainLogFile.SaveLogViewFile(false))
      ShowStatus(2, "The log view file could not be written before the merge");
  };
  e.RefreshScore = [this] {
    if (ContestWork.RefreshScoreGrid) ContestWork.RefreshScoreGrid();
  };
  e.RecalcOnRevision = [this] {
    const auto* item = findChild<QAction*>("RecalcScoreOnEachLogRevision1");
    return item != nullptr && item->isChecked();
  };
  e.FocusQsoEntry = [this] { FocusLoggingEntry(); };
  e.Rates = [this](const std::string& record) { ShowTeamRates(record); };
  e.UpdateBandOps = [this](const std::string& record) { UpdateBandOps(record); };
  e.ClearBandOps = [this](const std::string& record) { ClearBandOps(record); };
  e.NoteReceived = [this](const std::string& record) { NetworkMenu->AddReceivedNote(record); };
  e.Gps = [this](const std::string& record) { HandleServerGps(record); };
  e.Spot = [this](const std::string& record) { AddServerSpot(record); };
  e.SpotsEnabled = [this](bool enabled) { ShowSpotStatus(enabled); };
  e.SetClientEnabled = [this](bool enabled) {
    Core()->SetClientEnabled(enabled);
    for (QWidget* w : {pnLeftQSOEntry, pnRightQSOEntry})
      w->setStyleSheet(QString("#%1 { border: 1px solid gray; background-color: %2; }")
                           .arg(w->objectName(), enabled ? "navy" : "red"));
    ebLeftQSOEntry->setEnabled(enabled);
    ebRightQSOEntry->setEnabled(enabled);
  };
  e.FieldDayFile = [](bool bonus, int& size) {
    std::string path;
    if (bonus) Core()->GetFieldDayBonusFile(path, size);
    else Core()->GetFieldDayGotaFile(path, size);
    return path;
  };
  e.RequestBonusUpdate = [this] {
    Core()->RequestBonusUpdate();
    if (ContestWork.RefreshScoreGrid) ContestWork.RefreshScoreGrid();
  };
  e.ShowReconRequest = [this] {
    if (fmReqLoadReconMsgs == nullptr) return;
    CenterForm(fmReqLoadReconMsgs);
    fmReqLoadReconMsgs->show();
  };
  e.CloseReconRequest = [] {
    if (fmReqLoadReconMsgs != nullptr) fmReqLoadReconMsgs->hide();
  };
  e.ClockSyncAllowed = [this] { return NetworkMenu->AllowServerClockSync1->isChecked(); };
  e.Notice = [this](const std::string& text) {
    ShowStatus(2, text);
    ShowMessage(text);
  };
  if (fmReqLoadReconMsgs != nullptr)
    fmReqLoadReconMsgs->RequestReconciliation = [] {
      if (fmNetwork != nullptr && fmNetwork->Client() != nullptr) fmNetwork->Client()->RequestBusyReconciliation();
    };
  fmNetwork->Closed = [this] {
    IsConnectedToServer = fmNetwork->Connected();
    ShowNetworkStatus();
    ShowOperatorIdStatus();
    ShowPositionStatus();
  };
  // A connection the server side lost is said once on the status bar and tried again every
  // ServerReconnectMs until it is back; one the operator ended stays ended.
  auto* reconnect = findChild<QTimer*>("tmServerReconnect");
  if (reconnect == nullptr) {
    reconnect = new QTimer(this);
    reconnect->setObjectName("tmServerReconnect");
    reconnect->setInterval(kServerReconnectMs);
    connect(reconnect, &QTimer::timeout, this, [this, reconnect] {
      if (fmNetwork == nullptr || fmNetwork->Connected() || Core() == nullptr || !Core()->Network.IsNetworked) {
        reconnect->stop();
        return;
      }
      fmNetwork->Reconnect();
    });
  }
  fmNetwork->AfterDisconnect = [this, reconnect] {
    tmServerCheck->stop();
    ServerCheckSuspended = true;
    sgBandOps->hide();
    IsConnectedToServer = false;
    ShowNetworkStatus();
    if (fmNetwork->LostConnection()) {
      ShowStatus(2, "The connection to the server was lost: connecting again");
      reconnect->start();
    } else {
      reconnect->stop();
    }
  };
  fmNetwork->Reconnected = [this, reconnect] {
    reconnect->stop();
    IsConnectedToServer = true;
    ShowNetworkStatus();
    ShowStatus(2, "Connected to the server again");
  };
  fmNetwork->UpdateCaption = [this] { UpdateCaption(); };
  // The dialog outlives the window (standing forms go after the main loop): its client goes first.
  connect(this, &QObject::destroyed, fmNetwork, [] {
    if (fmNetwork != nullptr) fmNetwork->Detach();
    if (fmReqLoadReconMsgs != nullptr) fmReqLoadReconMsgs->RequestReconciliation = nullptr;
  });
  return fmNetwork;
}

// ---- access dialog

void TfmTovraClientMain::NetworkServer1Click() {
  TfmNetwork* dialog = NetworkDialog();
  if (dialog == nullptr) return;
  dialog->bnContinue->setEnabled(true);
  tovra::logging::TLogServices& logs = Logs();
  tovra::logging::ReadNetworkRestartFile(logs.Paths.NetworkRestartFile, Core()->Network, logs.Host);
  if (!dialog->Connected()) dialog->ebServer->setText(ToQString(Core()->Network.ServerAddress));
  ShowNetworkDialog();
}

void TfmTovraClientMain::ShowNetworkDialog() {
  TfmNetwork* dialog = NetworkDialog();
  if (dialog == nullptr) return;
  TTovraClientApp& core = *Core();
  const bool wasConnected = dialog->Connected();
  dialog->bnConnect->setEnabled(!wasConnected);
  dialog->bnDisconnect->setEnabled(wasConnected);
  dialog->cbOpPos->setEnabled(false);
  dialog->cbOpCall->setEnabled(false);
  dialog->ebPort->setText(QString::number(core.Network.NetworkPort));
  CenterForm(dialog);
  dialog->ShowModal();

  if (dialog->Connected()) {
    if (!dialog->cbOpPos->currentText().isEmpty()) core.SetOperatorPosition(FromQString(dialog->cbOpPos->currentText()));
    NetworkMenu->ModifyPosition1->setEnabled(true);
    ServerGPS1->setEnabled(true);
    ShowNetworkMessages1->setEnabled(true);
    core.Network.NetworkPort = dialog->ebPort->text().toInt();
    core.SetServerAddress(FromQString(dialog->ebServer->text()));
    core.Network.IsNetworked = true;
    // The operator and contest panels show only while networked: now they can.
    ShowOperatorIdStatus();
    NetworkStatus->pnContestMatch->show();
    dialog->Client()->SendFrequency(core.GetLoggingRadioFrequency());
    NetworkStatus->PaintBandOps();
    sgBandOps->show();
    tovra::logging::TLogServices& logs = Logs();
    tovra::logging::WriteNetworkRestartFile(logs.Paths.NetworkRestartFile, core.Network, logs.Host);
    // A position killed right after signing in resumes as a team position: the restart file hears of
    // it now, not at the next tick of the settings timer.
    SaveChangedSettings();
    if (!property("logViewChosen").toBool() && !ViewTeamLog1->isChecked()) ViewTeamLog1Click();
  } else {
    NetworkMenu->ModifyPosition1->setEnabled(false);
    sgBandOps->hide();
  }
  UpdateCaption();
}

void TfmTovraClientMain::ModifyPosition1Click() {
  TfmNetwork* dialog = NetworkDialog();
  TTovraClientApp& core = *Core();
  if (dialog != nullptr && dialog->Connected()) {
    // Once signed in, the sign-in step is not offered again in this run.
    dialog->bnContinue->hide();
    dialog->FillSelections();
    dialog->pnFixed->setVisible(core.Network.OperatingPositions.Count() == 1);
    if (core.Network.OperatingPositions.Count() == 1) dialog->cbOpPos->setCurrentIndex(0);
    dialog->cbOpPos->setEnabled(true);
    dialog->cbOpCall->setEnabled(true);
    dialog->bnConnect->setEnabled(false);
    dialog->bnDisconnect->setEnabled(false);
    CenterForm(dialog);
    dialog->ShowModal();
    if (!dialog->cbOpPos->currentText().isEmpty()) core.SetOperatorPosition(FromQString(dialog->cbOpPos->currentText()));
    if (!dialog->cbOpCall->currentText().isEmpty()) core.SetOperatorId(FromQString(dialog->cbOpCall->currentText()));
    core.Network.NetworkPort = dialog->ebPort->text().toInt();
  } else {
    if (core.EditOperatorId) core.EditOperatorId();
    core.SetOperatorPosition("A");
  }
  UpdateCaption();
}

bool TfmTovraClientMain::RequestServerDisconnect() {
  TfmNetwork* dialog = NetworkDialog();
  return dialog != nullptr && !dialog->Client()->RequestDisconnect();
}

void TfmTovraClientMain::CloseNetwork() {
  if (fmNetwork != nullptr && fmNetwork->Connected()) fmNetwork->Disconnect();
}

void TfmTovraClientMain::ShowNetErrorAdvice() {
  TfmNetError advice;
  CenterForm(&advice);
  advice.ShowModal();
}

// ---- status panels and the alive check

void TfmTovraClientMain::ShowNetworkStatus() { NetworkStatus->ShowNetworkStatus(IsConnectedToServer); }

void TfmTovraClientMain::ShowPositionStatus() {
  if (fmNetwork == nullptr || fmNetwork->Client() == nullptr || Core() == nullptr) return;
  NetworkStatus->ShowPositionStatus(Core()->GetOperatorPosition(6), fmNetwork->Client()->PositionFree);
}

void TfmTovraClientMain::ShowOperatorIdStatus() {
  const bool networked = Core() != nullptr && Core()->Network.IsNetworked;
  NetworkStatus->ShowNetworkedPanels(networked);
  if (!networked || fmNetwork == nullptr || fmNetwork->Client() == nullptr) return;
  NetworkStatus->ShowOperatorId(Core()->GetOperatorId(), fmNetwork->Client()->OperatorIdFree);
}

void TfmTovraClientMain::ShowContestMatch(bool matches, const std::string& record) {
  NetworkStatus->ShowContestMatch(Core() != nullptr && Core()->Network.IsNetworked, matches, record);
}

void TfmTovraClientMain::tmServerCheckTimer() {
  if (ServerCheckSuspended || fmNetwork == nullptr || fmNetwork->Client() == nullptr) return;
  const bool timedOut = fmNetwork->Client()->IsServerTimedOut(NowLocal());
  NetworkStatus->ShowServerAlive(!timedOut);
  if (timedOut) ShowMessage("Network timeout: Check server");
}

// ---- band operators

void TfmTovraClientMain::UpdateBandOps(const std::string& record) {
  NetworkStatus->UpdateBandOps(record, Core() != nullptr ? &Core()->Network.OperatorId : nullptr);
}

void TfmTovraClientMain::ClearBandOps(const std::string& record) { NetworkStatus->ClearBandOps(record); }

// ---- the log view

void TfmTovraClientMain::ViewLocalLog1Click() {
  ViewLocalLog1->setChecked(true);
  ViewTeamLog1->setChecked(false);
  RefillLogList();
}

void TfmTovraClientMain::ViewTeamLog1Click() {
  ViewTeamLog1->setChecked(true);
  ViewLocalLog1->setChecked(false);
  RefillLogList();
}

void TfmTovraClientMain::RefillLogList() {
  // The local view shows the QSOs of this position, the team view those of every position.
  const std::string position = Core() != nullptr ? Core()->GetOperatorPosition(6) : std::string("A");
  lvMainLog->Model()->Show(&Logs().MainLog, ViewLocalLog1->isChecked() ? position : std::string());
}

// A team QSO takes the road of an own QSO's line (list, file, score, exchange, count); the local view
// shows only this position's rows, so it shows no row for it.
void TfmTovraClientMain::AddTeamQsoToLog(const std::string& line) {
  if (!AddQsoToLog(line)) ShowStatus(2, "The team QSO could not be written to the log file");
}

// ---- QSY request

void TfmTovraClientMain::RequestQSY1Click() {
  TTovraClientApp* core = Core();
  if (core == nullptr) return;
  const int side = core->GetLoggingRadio() == 2 ? 2 : 1;
  const std::string qsy = Messages != nullptr ? Trim(Messages->GetMessageText("QSY", 100)) : std::string();
  // The request goes out in CW only; without a "QSY" message there is nothing to ask with.
  if (!qsy.empty() && core->GetRadioModeGroup(side) == "CW") core->SendKeyerTextOn(side, CutText(qsy + "?", 19), false);
  if (fmQSYRequest == nullptr) return;
  TfmQSYRequest& dialog = *fmQSYRequest;
  dialog.rbLeftRadio->setEnabled(core->IsRadioConnected(1));
  dialog.rbRightRadio->setEnabled(core->IsRadioConnected(2));
  dialog.rbTeamMember->setEnabled(core->Network.IsNetworked);
  dialog.SendOnRadio = [](int radio, const std::string& text) {
    if (TovraClientApp != nullptr) TovraClientApp->SendKeyerTextOn(radio, text, false);
  };
  // A note to every position through the server; while not connected nothing goes out.
  dialog.SendToTeam = [](const std::string& note) {
    if (fmNetwork == nullptr || fmNetwork->Client() == nullptr || TovraClientApp == nullptr) return;
    if (!fmNetwork->Connected()) {
      ShowMessage("Not connected to the server -- the QSY request was not sent");
      return;
    }
    fmNetwork->Client()->SendDirect(tovra::logging::SendNoteRecord("", TovraClientApp->GetOperatorId(), note));
  };
  // The exchange as the keyer sends it: the template's symbols expanded for the station in the entry line.
  dialog.SentExchange = [this] {
    if (Messages) return Messages->GetMessageText("Tovra", 100);
    return ContestWork.SentExchangeText ? ContestWork.SentExchangeText() : std::string();
  };
  dialog.WorkedCall = [this] {
    const int logging = Core() != nullptr && Core()->GetLoggingRadio() == 2 ? 2 : 1;
    return GetEntryCall(logging, 30);
  };
  dialog.WorkedEntry = [this] {
    const int logging = Core() != nullptr && Core()->GetLoggingRadio() == 2 ? 2 : 1;
    return FromQString((logging == 2 ? ebRightQSOEntry : ebLeftQSOEntry)->text());
  };
  CenterForm(&dialog);
  dialog.ShowModal();
  FocusLoggingEntry();
}

// ---- Field Day hand-overs

void TfmTovraClientMain::OnFieldDayBonusEvent() {
  if (Core() != nullptr && Core()->Network.IsNetworked && NetworkDialog() != nullptr) {
    fmNetwork->Client()->BonusUpdatePending = true;
    ShowStatus(2, NowStamp("dd-mmm-yyyy hh:nn") + "->FD Bonus update requested");
  }
  if (ContestWork.RefreshScoreGrid) ContestWork.RefreshScoreGrid();
}

void TfmTovraClientMain::OnFieldDayGotaEvent() {
  if (Core() == nullptr || !Core()->Network.IsNetworked || NetworkDialog() == nullptr) return;
  fmNetwork->Client()->GotaUpdatePending = true;
  ShowStatus(2, NowStamp("dd-mmm-yyyy hh:nn") + "->FD Gota update requested");
}
