// The network client on the main window: the access dialog and its client's events, the alive check,
// the band operators, the Field Day hand-overs, the QSY request and the view of the log.
#include "client/logging/Teamnetwork.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTimer>
#include <QWidget>

#include "client/core/Appunit.h"
#include "client/core/Standingforms.h"
#include "client/logging/LogListView.h"
#include "client/logging/LogServices.h"
#include "client/logging/LogViewLine.h"
#include "client/logging/Netforms.h"
#include "client/logging/Networkmenu.h"
#include "client/logging/Networkstatus.h"
#include "client/logging/Netprotocol.h"
#include "client/logging/NetworkRestart.h"
#include "client/logging/Revision.h"
#include "client/logging/Netunit.h"
#include "platform/core/TextUtil.h"
#include "platform/core/DateTime.h"
#include "platform/core/TextUtil.h"
#include "platform/ui/Messages.h"
#include "platform/ui/QtText.h"
#include "strfcns/Strfcns.h"
#include "platform/ui/Look.h"

namespace {

using tovra::logging::TNetClient;

constexpr int kServerReconnectMs = 10000;  // between attempts to reach a lost server again

TTovraClientApp* Core() { return TovraClientApp; }

std::string NowStamp(const char* format) { return FormatDateTime(format, NowLocal()); }

}  // namespace

TTeamNetwork::TTeamNetwork(QObject* owner, const TTeamNetworkControls& controls)
    : QObject(owner), controls_(controls) {
  connect(controls_.ViewLocalLog, &QAction::triggered, this, [this] {
    logViewChosen_ = true;
    ViewLocalLog1Click();
  });
  connect(controls_.ViewTeamLog, &QAction::triggered, this, [this] {
    logViewChosen_ = true;
    ViewTeamLog1Click();
  });
  connect(controls_.ServerCheck, &QTimer::timeout, this, [this] { tmServerCheckTimer(); });
  lastingStatus_ = new QTimer(this);
  lastingStatus_->setObjectName("tmLastingStatus");
  lastingStatus_->setSingleShot(true);
  connect(lastingStatus_, &QTimer::timeout, this, [this] { EndLastingStatus(); });
}

void TTeamNetwork::Status(const std::string& text) const {
  if (controls_.ShowStatus) controls_.ShowStatus(2, text);
}

// How long a lasting status text stands before received records show in its panel again.
constexpr int LastingStatusMs = 5000;

void TTeamNetwork::LastingStatus(const std::string& text) {
  Status(text);
  lastingText_ = text;
  receivedMeanwhile_.clear();
  lastingStatus_->start(LastingStatusMs);
}

void TTeamNetwork::EndLastingStatus() {
  const bool standing = !controls_.StatusText || controls_.StatusText(2) == lastingText_;
  if (standing) Status(receivedMeanwhile_);
  lastingText_.clear();
  receivedMeanwhile_.clear();
}

TfmNetwork* TTeamNetwork::NetworkDialog() {
  if (fmNetwork == nullptr || Core() == nullptr) return nullptr;
  if (fmNetwork->Client() != nullptr) return fmNetwork;
  TTovraClientApp& core = *Core();
  tovra::logging::TLogServices& logs = controls_.Logs();
  fmNetwork->Attach(core, logs.Host, logs.Archive, logs.Paths, core.Files().MergedServerLog);
  TNetClient& client = *fmNetwork->Client();
  client.SetLog(&logs.MainLog, &logs.MainLogFile);
  tovra::logging::TNetEvents& e = client.Events;
  e.ConnectFailed = [this](const std::string& reason) { Status("Network: " + reason); };
  e.ShowReceived = [this](const std::string& text) {
    if (lastingStatus_->isActive()) receivedMeanwhile_ = text;
    else Status(text);
  };
  e.TrimNetMessages = [this] { controls_.Menu->TrimNetMessages(); };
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
    if (controls_.ServerCheck->isActive()) return;
    controls_.ServerCheck->start();
    ServerCheckSuspended = false;
    fmNetwork->Client()->LastServerData = NowLocal();
  };
  e.ServerTimeout = [this](int seconds) {
    controls_.ServerCheck->stop();
    controls_.ServerCheck->setInterval(seconds * 1000 + 5000);
    Core()->SetServerSilenceSeconds(seconds);
  };
  e.AddQsoToLog = [this](const std::string& line) { AddTeamQsoToLog(line); };
  e.LogListChanged = [this] { RefillLogList(); };
  // The previous-QSO list finds a QSO the team revised under its new call at once.
  e.ItemRevised = [this](size_t at) {
    tovra::logging::TLogServices& logs = controls_.Logs();
    logs.PreviousQsos.Revised(logs.MainLog, at);
  };
  e.LogsCleared = [this] {
    RefillLogList();
    controls_.ApplyLogColumnWidths();
    // The county timers start again for the county the station is in.
    controls_.ResetCountyTimers();
  };
  // The list is what the log holds: it is on the disk before a merge reads the file. A list that was
  // never loaded (no contest yet) is no log and writes nothing.
  e.FlushLogView = [this] {
    tovra::logging::TLogServices& logs = controls_.Logs();
    if (!logs.MainLog.Captions.empty() && !logs.MainLogFile.SaveLogViewFile(false))
      Status("The log view file could not be written before the merge");
  };
  e.RefreshScore = [this] {
    if (controls_.RefreshScore) controls_.RefreshScore();
  };
  e.RecalcOnRevision = [this] { return controls_.RecalcOnRevision && controls_.RecalcOnRevision(); };
  e.FocusQsoEntry = [this] { controls_.FocusQsoEntry(); };
  e.Rates = [this](const std::string& record) { controls_.ShowTeamRates(record); };
  e.UpdateBandOps = [this](const std::string& record) { UpdateBandOps(record); };
  e.ClearBandOps = [this](const std::string& record) { ClearBandOps(record); };
  e.NoteReceived = [this](const std::string& record) { controls_.Menu->AddReceivedNote(record); };
  e.Gps = [this](const std::string& record) { controls_.HandleServerGps(record); };
  e.Spot = [this](const std::string& record) { controls_.AddServerSpot(record); };
  e.SpotsEnabled = [this](bool enabled) { controls_.ShowSpotStatus(enabled); };
  e.SetClientEnabled = [this](bool enabled) {
    Core()->SetClientEnabled(enabled);
    for (QWidget* w : {controls_.EntryPanels[0], controls_.EntryPanels[1]})
      SetLook(w, QString("#%1 { border: 1px solid gray; background-color: %2; }")
                     .arg(w->objectName(), enabled ? "navy" : "red"));
    controls_.Entries[0]->setEnabled(enabled);
    controls_.Entries[1]->setEnabled(enabled);
  };
  e.FieldDayFile = [](bool bonus, int& size) {
    std::string path;
    if (bonus) Core()->GetFieldDayBonusFile(path, size);
    else Core()->GetFieldDayGotaFile(path, size);
    return path;
  };
  e.RequestBonusUpdate = [this] {
    Core()->RequestBonusUpdate();
    if (controls_.RefreshScore) controls_.RefreshScore();
  };
  e.ShowReconRequest = [this] {
    if (fmReqLoadReconMsgs == nullptr) return;
    controls_.CenterForm(fmReqLoadReconMsgs);
    fmReqLoadReconMsgs->show();
  };
  e.CloseReconRequest = [] {
    if (fmReqLoadReconMsgs != nullptr) fmReqLoadReconMsgs->hide();
  };
  e.ClockSyncAllowed = [this] { return controls_.Menu->AllowServerClockSync1->isChecked(); };
  e.Notice = [this](const std::string& text) {
    Status(text);
    ShowMessage(text);
  };
  if (fmReqLoadReconMsgs != nullptr)
    fmReqLoadReconMsgs->RequestReconciliation = [] {
      if (fmNetwork != nullptr && fmNetwork->Client() != nullptr) fmNetwork->Client()->RequestBusyReconciliation();
    };
  fmNetwork->Closed = [this] {
    *controls_.Connected = fmNetwork->Connected();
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
    controls_.ServerCheck->stop();
    ServerCheckSuspended = true;
    controls_.BandOps->hide();
    *controls_.Connected = false;
    ShowNetworkStatus();
    if (fmNetwork->LostConnection()) {
      LastingStatus("The connection to the server was lost: connecting again");
      reconnect->start();
    } else {
      reconnect->stop();
    }
  };
  fmNetwork->Reconnected = [this, reconnect] {
    reconnect->stop();
    *controls_.Connected = true;
    ShowNetworkStatus();
    LastingStatus("Connected to the server again");
  };
  fmNetwork->UpdateCaption = [this] { controls_.UpdateCaption(); };
  // The dialog outlives the window (standing forms go after the main loop): its client goes first.
  connect(parent() != nullptr ? parent() : this, &QObject::destroyed, fmNetwork, [] {
    if (fmNetwork != nullptr) fmNetwork->Detach();
    if (fmReqLoadReconMsgs != nullptr) fmReqLoadReconMsgs->RequestReconciliation = nullptr;
  });
  return fmNetwork;
}

// ---- access dialog

void TTeamNetwork::NetworkServer1Click() {
  TfmNetwork* dialog = NetworkDialog();
  if (dialog == nullptr) return;
  dialog->bnContinue->setEnabled(true);
  tovra::logging::TLogServices& logs = controls_.Logs();
  tovra::logging::ReadNetworkRestartFile(logs.Paths.NetworkRestartFile, Core()->Network, logs.Host);
  if (!dialog->Connected()) dialog->ebServer->setText(ToQString(Core()->Network.ServerAddress));
  ShowNetworkDialog();
}

void TTeamNetwork::ShowNetworkDialog() {
  TfmNetwork* dialog = NetworkDialog();
  if (dialog == nullptr) return;
  TTovraClientApp& core = *Core();
  const bool wasConnected = dialog->Connected();
  dialog->bnConnect->setEnabled(!wasConnected);
  dialog->bnDisconnect->setEnabled(wasConnected);
  dialog->cbOpPos->setEnabled(false);
  dialog->cbOpCall->setEnabled(false);
  dialog->ebPort->setText(QString::number(core.Network.NetworkPort));
  controls_.CenterForm(dialog);
  dialog->ShowModal();
  AfterAccessDialog(dialog);
}

void TTeamNetwork::ResumeSignIn() {
  // The server answers a sign-in at once; a server that is not back within this leaves the operator
  // the access dialog.
  constexpr int SignInAgainWaitMs = 10000;
  TfmNetwork* dialog = NetworkDialog();
  if (dialog == nullptr) return;
  TTovraClientApp& core = *Core();
  dialog->bnContinue->setEnabled(true);
  // What the team logged meanwhile comes at the sign-in, before this log has been read back.
  dialog->Client()->HoldLogChanges(true);
  if (!dialog->Connected()) {
    tovra::logging::TLogServices& logs = controls_.Logs();
    tovra::logging::ReadNetworkRestartFile(logs.Paths.NetworkRestartFile, core.Network, logs.Host);
    dialog->ebServer->setText(ToQString(core.Network.ServerAddress));
    dialog->ebPort->setText(QString::number(core.Network.NetworkPort));
    if (dialog->SignInAgain(SignInAgainWaitMs)) {
      AfterAccessDialog(dialog);
      const std::string text = "Signed in again as position " + core.GetOperatorPosition(6) + ", operator " +
                               core.GetOperatorId();
      controls_.Logs().Host.WriteActivityLog(UpperCase(text));
      signedInAgain_ = text;
      return;
    }
    controls_.Logs().Host.WriteActivityLog("SIGNING IN AGAIN FAILED: THE NETWORK ACCESS DIALOG OPENS");
  }
  ShowNetworkDialog();
}

void TTeamNetwork::LogResumed() {
  if (TfmNetwork* dialog = fmNetwork.Made(); dialog != nullptr && dialog->Client() != nullptr)
    dialog->Client()->HoldLogChanges(false);
  if (signedInAgain_.empty()) return;
  // The resume says "Resuming ..." in the same panel when this step is done: the sign-in's text follows
  // it, whether the catch-up brought QSOs or not.
  QTimer::singleShot(0, this, [this, text = std::move(signedInAgain_)] { LastingStatus(text); });
  signedInAgain_.clear();
}

void TTeamNetwork::AfterAccessDialog(TfmNetwork* dialog) {
  TTovraClientApp& core = *Core();
  if (dialog->Connected()) {
    if (!dialog->cbOpPos->currentText().isEmpty()) core.SetOperatorPosition(FromQString(dialog->cbOpPos->currentText()));
    controls_.Menu->ModifyPosition1->setEnabled(true);
    controls_.ServerGps->setEnabled(true);
    controls_.ShowMessages->setEnabled(true);
    core.Network.NetworkPort = dialog->ebPort->text().toInt();
    core.SetServerAddress(FromQString(dialog->ebServer->text()));
    core.Network.IsNetworked = true;
    // The operator and contest panels show only while networked: now they can.
    ShowOperatorIdStatus();
    controls_.Status->pnContestMatch->show();
    dialog->Client()->SendFrequency(core.GetLoggingRadioFrequency());
    controls_.Status->PaintBandOps();
    controls_.BandOps->show();
    tovra::logging::TLogServices& logs = controls_.Logs();
    tovra::logging::WriteNetworkRestartFile(logs.Paths.NetworkRestartFile, core.Network, logs.Host);
    // A position killed right after signing in resumes as a team position: the restart file hears of
    // it now, not at the next tick of the settings timer.
    controls_.SaveChangedSettings();
    if (!logViewChosen_ && !controls_.ViewTeamLog->isChecked()) ViewTeamLog1Click();
  } else {
    controls_.Menu->ModifyPosition1->setEnabled(false);
    controls_.BandOps->hide();
  }
  controls_.UpdateCaption();
}

void TTeamNetwork::ModifyPosition1Click() {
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
    controls_.CenterForm(dialog);
    dialog->ShowModal();
    if (!dialog->cbOpPos->currentText().isEmpty()) core.SetOperatorPosition(FromQString(dialog->cbOpPos->currentText()));
    if (!dialog->cbOpCall->currentText().isEmpty()) core.SetOperatorId(FromQString(dialog->cbOpCall->currentText()));
    core.Network.NetworkPort = dialog->ebPort->text().toInt();
  } else {
    if (core.EditOperatorId) core.EditOperatorId();
    core.SetOperatorPosition("A");
  }
  controls_.UpdateCaption();
}

bool TTeamNetwork::RequestServerDisconnect() {
  TfmNetwork* dialog = NetworkDialog();
  return dialog != nullptr && !dialog->Client()->RequestDisconnect();
}

void TTeamNetwork::CloseNetwork() {
  if (fmNetwork != nullptr && fmNetwork->Connected()) fmNetwork->Disconnect();
}

void TTeamNetwork::ShowNetErrorAdvice() {
  TfmNetError advice;
  controls_.CenterForm(&advice);
  advice.ShowModal();
}

// ---- status panels and the alive check

void TTeamNetwork::ShowNetworkStatus() { controls_.Status->ShowNetworkStatus(*controls_.Connected); }

void TTeamNetwork::ShowPositionStatus() {
  if (fmNetwork == nullptr || fmNetwork->Client() == nullptr || Core() == nullptr) return;
  controls_.Status->ShowPositionStatus(Core()->GetOperatorPosition(6), fmNetwork->Client()->PositionFree);
}

void TTeamNetwork::ShowOperatorIdStatus() {
  const bool networked = Core() != nullptr && Core()->Network.IsNetworked;
  controls_.Status->ShowNetworkedPanels(networked);
  if (!networked || fmNetwork == nullptr || fmNetwork->Client() == nullptr) return;
  controls_.Status->ShowOperatorId(Core()->GetOperatorId(), fmNetwork->Client()->OperatorIdFree);
}

void TTeamNetwork::ShowContestMatch(bool matches, const std::string& record) {
  controls_.Status->ShowContestMatch(Core() != nullptr && Core()->Network.IsNetworked, matches, record);
}

void TTeamNetwork::tmServerCheckTimer() {
  if (ServerCheckSuspended || fmNetwork == nullptr || fmNetwork->Client() == nullptr) return;
  const bool timedOut = fmNetwork->Client()->IsServerTimedOut(NowLocal());
  controls_.Status->ShowServerAlive(!timedOut);
  if (timedOut) ShowMessage("Network timeout: Check server");
}

// ---- band operators

void TTeamNetwork::UpdateBandOps(const std::string& record) {
  controls_.Status->UpdateBandOps(record, Core() != nullptr ? &Core()->Network.OperatorId : nullptr);
}

void TTeamNetwork::ClearBandOps(const std::string& record) { controls_.Status->ClearBandOps(record); }

// ---- the log view

void TTeamNetwork::ViewLocalLog1Click() {
  controls_.ViewLocalLog->setChecked(true);
  controls_.ViewTeamLog->setChecked(false);
  RefillLogList();
}

void TTeamNetwork::ViewTeamLog1Click() {
  controls_.ViewTeamLog->setChecked(true);
  controls_.ViewLocalLog->setChecked(false);
  RefillLogList();
}

void TTeamNetwork::RefillLogList() {
  // The local view shows the QSOs of this position, the team view those of every position.
  const std::string position = Core() != nullptr ? Core()->GetOperatorPosition(6) : std::string("A");
  const bool local = controls_.ViewLocalLog->isChecked();
  controls_.LogList->Model()->Show(&controls_.Logs().MainLog, local ? position : std::string());
}

// A team QSO takes the road of an own QSO's line (list, file, score, exchange, count); the local view
// shows only this position's rows, so it shows no row for it.
void TTeamNetwork::AddTeamQsoToLog(const std::string& line) {
  if (!controls_.AddQsoToLog(line)) Status("The team QSO could not be written to the log file");
  // A QSO of this position's letter that the team brings (to a computer that took the letter over)
  // is this position's: its rates count it as the log file has it. A catch-up's burst of them is
  // counted once, after the records of the read.
  if (!controls_.RebuildPositionRates || positionRatesDue_ || Core() == nullptr) return;
  if (!tovra::logging::IsOwnQsoId(tovra::logging::QsoIdOfLine(line), Core()->GetOperatorPosition(6))) return;
  positionRatesDue_ = true;
  QTimer::singleShot(0, this, [this] {
    positionRatesDue_ = false;
    controls_.RebuildPositionRates();
  });
}

// ---- QSY request

void TTeamNetwork::RequestQSY1Click() {
  TTovraClientApp* core = Core();
  if (core == nullptr) return;
  const int side = core->GetLoggingRadio() == 2 ? 2 : 1;
  const std::string qsy = controls_.QsyMessage ? Trim(controls_.QsyMessage()) : std::string();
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
  dialog.SentExchange = [this] { return controls_.SentExchange ? controls_.SentExchange() : std::string(); };
  dialog.WorkedCall = [this] {
    const int logging = Core() != nullptr && Core()->GetLoggingRadio() == 2 ? 2 : 1;
    return controls_.EntryCall(logging);
  };
  dialog.WorkedEntry = [this] {
    const int logging = Core() != nullptr && Core()->GetLoggingRadio() == 2 ? 2 : 1;
    return FromQString(controls_.Entries[logging == 2 ? 1 : 0]->text());
  };
  controls_.CenterForm(&dialog);
  dialog.ShowModal();
  controls_.FocusQsoEntry();
}

// ---- Field Day hand-overs

void TTeamNetwork::OnFieldDayBonusEvent() {
  if (Core() != nullptr && Core()->Network.IsNetworked && NetworkDialog() != nullptr) {
    fmNetwork->Client()->BonusUpdatePending = true;
    Status(NowStamp("dd-mmm-yyyy hh:nn") + "->FD Bonus update requested");
  }
  if (controls_.RefreshScore) controls_.RefreshScore();
}

void TTeamNetwork::OnFieldDayGotaEvent() {
  if (Core() == nullptr || !Core()->Network.IsNetworked || NetworkDialog() == nullptr) return;
  fmNetwork->Client()->GotaUpdatePending = true;
  Status(NowStamp("dd-mmm-yyyy hh:nn") + "->FD Gota update requested");
}
