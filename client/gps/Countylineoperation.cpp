// County-line operation from the main window over the core, the county-line dialog and the log.
#include "client/gps/Countylineoperation.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include <cstdlib>

#include "client/commands/Commandactions.h"
#include "client/core/Appunit.h"
#include "client/contesthost/Contestlib.h"
#include "client/core/Standingforms.h"
#include "client/gps/Countyline.h"
#include "client/gps/Multictyoper.h"
#include "client/keyer/Messageengine.h"
#include "client/keyer/Messages.h"
#include "client/logging/LogListView.h"
#include "client/logging/LogServices.h"
#include "client/logging/Revision.h"
#include "platform/core/TextUtil.h"
#include "platform/ui/Messages.h"
#include "platform/ui/QtText.h"
#include "strfcns/Strfcns.h"

// Starts and steers county-line operation for the main window. Initiation takes the logging
// radio's side, refills the dialog's rows, messages and keys from the core, the template file and
// the command panel, and then blocks in the modal dialog. A contest menu result becomes a call of
// one of the window's hooks, and a logged QSO can be revised by its id in the main log. The
// methods share the controls struct copied here, whose pointers and hooks must stay valid while
// this object is used.
TCountyLineOperation::TCountyLineOperation(QObject* owner, const TCountyLineControls& controls)
    : QObject(owner), controls_(controls) {}

void TCountyLineOperation::MakeCountyCurrent(const std::string& county) {
  *controls_.CurrentCounty = CutText(county, 30);
  // The hook writes its next county into a local that is dropped, so this method itself leaves
  // NextCounty empty.
  controls_.NextCounty->clear();
  std::string next;
  controls_.UpdateCountyMessages(*controls_.CurrentCounty, next);
}

std::string TCountyLineOperation::FindKeyForCommand(std::string_view token) const {
  return countyline::FindKeyForCommand(controls_.CommandRowTexts(), token);
}

void TCountyLineOperation::FillMultiCountyKeys() {
  if (fmMultiCtyOper == nullptr) return;
  // Each token looked up reads the command rows anew, so the table matches the command panel as it
  // is now.
  fmMultiCtyOper->Keys.Fill([this](std::string_view token) { return FindKeyForCommand(token); });
}

bool TCountyLineOperation::MenuItemMinimizesWindow(const std::string& caption) {
  for (const char* keep : {"Next County", "Previous County", "Multi-County"})
    if (caption.find(keep) != std::string::npos) return false;
  return true;
}

int TCountyLineOperation::InitiateMultiCountyOperation() {
  TTovraClientApp* core = TovraClientApp;
  TfmMultiCtyOper* d = fmMultiCtyOper;
  if (core == nullptr || d == nullptr) return mrCancel;
  const int side = core->GetLoggingRadio();
  // Every county QSO is logged from the logging radio's entry line: without exactly one there is none.
  if (side != 1 && side != 2) {
    *controls_.Started = false;
    ShowMessage("Multi-county operation needs exactly one logging radio -- select the logging radio first");
    return mrCancel;
  }
  core->ResetStationPositionCapture();
  if (core->Contest) core->GetMultiCountyLocation();
  countyline::TCountyLineContact& contact = d->Contact;
  contact.CW = SameText(CutText(core->GetLoggingRadioModeGroup(), 5), "CW");
  contact.ExchangeType = core->Contest ? core->ReadMultiCountyExchangeType() : 0;
  d->ClearCountyRows();
  TStringList counties;
  core->ListMultiCountyItems(counties);
  d->EntrySide = side;
  QLineEdit* left = controls_.LeftFrequency;
  QLineEdit* right = controls_.RightFrequency;
  d->ebFreq->setText((side == 1 ? left : right)->text());
  controls_.CenterForm(d);
  const std::string templateFile = core->GetMessageTemplateFile();
  for (int i = 0; i < counties.Count(); ++i) {
    // Six characters plus the terminating null; zeroed, so without a contest the abbreviation is
    // an empty string.
    char abbreviation[7] = {};
    if (core->Contest) core->GetCountyAbbrev(counties[i], abbreviation, 6);
    if (i == 0) MakeCountyCurrent(abbreviation);
    d->ExchangeTemplate = countyline::LoadExchangeTemplate(templateFile);
    d->AddCountyRow(CutText(counties[i], 50), abbreviation, "", i);
  }
  const auto* zeros = controls_.Window->findChild<QAction*>("SendLeadingZerosonSequenceNumbers1");
  // The Keyer menu's item sets the message engine's switch; the engine's switch is the one to read.
  TMessageEngine* messages = controls_.Messages();
  // The menu item counts only when there is no engine; with neither, the zeros are off.
  d->LeadingZeros = messages != nullptr ? messages->LeadingZeros : zeros != nullptr && zeros->isChecked();
  std::string cq, thanks;
  ReadMultiCountyMessages(templateFile, cq, thanks);
  d->ebCQMsg->setText(ToQString(cq));
  d->ebCQTMsg->setText(ToQString(thanks));
  d->pnCheckSwr->setVisible(core->RadioPair->SupportsSwr(side));
  FillMultiCountyKeys();
  d->SpeedUpHook = CmdIncrementSpeed;
  d->SpeedDownHook = CmdDecrementSpeed;
  d->AutoCQHook = CmdToggleAutoCQ;
  // The dialog follows the logging radio's frequency box while the operation runs.
  QLineEdit* frequency = side == 1 ? left : right;
  // The dialog is not created here and may still be linked from an earlier run. Without cutting
  // both boxes, a second run would set the text twice per change or keep following the other side.
  disconnect(left, &QLineEdit::textChanged, d, nullptr);
  disconnect(right, &QLineEdit::textChanged, d, nullptr);
  connect(frequency, &QLineEdit::textChanged, d, [this, d](const QString& text) {
    if (CountyLineFrequencyEcho) d->ebFreq->setText(text);
  });
  *controls_.Started = true;
  // Blocks until the dialog closes; Started is set before that and is not cleared on return.
  return d->ShowModal();
}

bool TCountyLineOperation::ReviseCountyQso(const std::string& id, const std::vector<std::string>& received) {
  if (TovraClientApp == nullptr || id.empty()) return false;
  tovra::logging::TLogServices& logs = controls_.Logs();
  tovra::logging::TLogList& log = logs.MainLog;
  tovra::logging::TLogItem* item = nullptr;
  size_t at = 0;
  // The test comes before the decrement of the unsigned index: three items are visited as 2, 1, 0,
  // and an empty log is not entered.
  for (size_t k = log.Items.size(); k-- > 0;)
    if (log.Items[k].Id() == id) {
      item = &log.Items[k];
      at = k;
      break;
    }
  if (item == nullptr) return false;
  const tovra::logging::TLogColumnRoles& roles = log.Roles;
  if (roles.RcvdCall < 0) return false;
  tovra::logging::TRevisedExchange exchange;
  for (size_t f = 0; f < received.size(); ++f) {
    // Received fields fill consecutive columns from the received call on: with RcvdCall 5, field 2
    // goes to column 7. Fields beyond the item's columns are dropped.
    const size_t column = static_cast<size_t>(roles.RcvdCall) + f;
    if (column >= item->SubItems.size()) break;
    // Captions also counts the item's own first column, which SubItems leaves out, so column 7 has
    // its heading at index 8.
    exchange.Captions.push_back(column + 1 < log.Captions.size() ? log.Captions[column + 1] : "");
    exchange.Values.push_back(received[f]);
  }
  auto sub = [item](int k) { return k >= 0 && k < static_cast<int>(item->SubItems.size()) ? item->SubItems[k] : ""; };
  const int band = strfcns::FrequencyKhzToBand(std::atoll(sub(roles.Frequency).c_str()));
  tovra::logging::ApplyRevision(*item, roles, band, CutText(sub(roles.Mode), 2), exchange);
  // The item was changed in place, so the model must be told its row, and the previous-QSO data is
  // invalidated before the change is recorded.
  controls_.MainLog->Model()->ItemChanged(static_cast<int>(at));
  logs.PreviousQsos.Invalidate();
  controls_.RecordLogChange(tovra::logging::RevisionText(*item), true);
  return true;
}

void TCountyLineOperation::MultiCountyMenuResult(int code) {
  TTovraClientApp* core = TovraClientApp;
  if (core == nullptr) return;
  // Ending is handled before the contest checks, so it also goes through when no contest is
  // loaded.
  if (code == 4) {
    controls_.EndOperation();
    return;
  }
  if ((code != 2 && code != 3 && code != 5) || !core->Contest || !core->GetPrefersMultiCountyOperation()) return;
  if (code == 3) {
    controls_.StartOperation();
  } else if (code == 5) {
    controls_.OpenDialog();
  } else if (AskYesNo("Do you want to start multi-county operation now?", "Multi-county operation is now available",
                      mtInformation)) {
    controls_.StartOperation();
  } else {
    MessageDlg("Use menu item Initiate Multi-County Operation under QP Tools to start at a later time.",
               "Starting multi-county operation at a later time", mbOK, mrOk, mtInformation);
  }
}
