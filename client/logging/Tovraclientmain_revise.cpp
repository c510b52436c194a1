// TfmTovraClientMain: revising and deleting logged QSOs from the log list. Every change is written to
// the revision log, the local activity log and the log view file at once, and goes to the server (or
// its queue); a QSO is deleted, and while connected revised, only at the position that logged it.
#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QTreeWidget>

#include "client/core/Appunit.h"
#include "client/core/Coretext.h"
#include "client/core/Standingforms.h"
#include "client/core/Tovraclientmain.h"
#include "client/logging/Editqso.h"
#include "client/logging/LogServices.h"
#include "client/logging/LogText.h"
#include "client/logging/Netunit.h"
#include "client/logging/Revision.h"
#include "platform/core/TextUtil.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Messages.h"
#include "platform/ui/QtText.h"
#include "strfcns/Strfcns.h"

namespace {

using tovra::logging::TLogItem;
using tovra::logging::TLogList;

TTovraClientApp& Core() { return *TovraClientApp; }

bool ConnectedToServer() { return fmNetwork != nullptr && fmNetwork->Connected(); }

// The log list's colours: the id and the columns before the received call silver, the rest yellow.
class TLogListPainter : public QStyledItemDelegate {
 public:
  TLogListPainter(QObject* owner, std::function<int()> receivedColumn)
      : QStyledItemDelegate(owner), receivedColumn_(std::move(receivedColumn)) {}
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const int received = receivedColumn_();
    const bool selected = (option.state & QStyle::State_Selected) != 0;
    if (!selected) painter->fillRect(option.rect, received > 0 && index.column() >= received ? Qt::yellow : Qt::lightGray);
    QStyleOptionViewItem plain(option);
    plain.backgroundBrush = Qt::NoBrush;
    QStyledItemDelegate::paint(painter, plain, index);
  }

 private:
  std::function<int()> receivedColumn_;
};

// The log list's keys go to the window's delete handling first.
class TLogListKeys : public QObject {
 public:
  explicit TLogListKeys(TfmTovraClientMain* window) : QObject(window), window_(window) {}

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    return window_->lvMainLogKeyDown(static_cast<QKeyEvent*>(event)->key());
  }

 private:
  TfmTovraClientMain* window_;
};

}  // namespace

void TfmTovraClientMain::CreateReviseParts() {
  ReviseLastLogEntry1 = NewNamed<QAction>(this, "ReviseLastLogEntry1", "Revise Last Log Entry");
  RemoveLastLogEntry1 = NewNamed<QAction>(this, "RemoveLastLogEntry1", "Remove Last Log Entry");
  MenuEdit->addActions({ReviseLastLogEntry1, RemoveLastLogEntry1});
  connect(ReviseLastLogEntry1, &QAction::triggered, this, [this] { ReviseLastLogEntry1Click(); });
  connect(RemoveLastLogEntry1, &QAction::triggered, this, [this] { RemoveLastLogEntry1Click(); });
  connect(lvMainLog, &QTreeWidget::itemDoubleClicked, this, [this] { lvMainLogDblClick(); });
  connect(bbLogMaxDown, &QToolButton::clicked, this, [this] { bbLogMaxDownClick(); });
  connect(bbLogMaxUp, &QToolButton::clicked, this, [this] { bbLogMaxUpClick(); });
  lvMainLog->installEventFilter(new TLogListKeys(this));
  // Enter on a selected row of the log list revises it, as a double click does.
  KeyWork.ReviseLogEntry = [this](QTreeWidgetItem* item) { ReviseLogEntry(lvMainLog->indexOfTopLevelItem(item)); };
  lvMainLog->setItemDelegate(new TLogListPainter(lvMainLog, [this] { return Logs().MainLog.Roles.RcvdCallColumn; }));
}

int TfmTovraClientMain::LogItemOfRow(int row) {
  QTreeWidgetItem* shown = lvMainLog->topLevelItem(row);
  if (shown == nullptr) return -1;
  const std::string id = FromQString(shown->text(0));
  const std::vector<TLogItem>& items = Logs().MainLog.Items;
  // The newest QSOs are revised most: look from the end.
  for (size_t k = items.size(); k-- > 0;)
    if (SameText(items[k].Id, id)) return static_cast<int>(k);
  return -1;
}

void TfmTovraClientMain::ReviseLogEntry(int row) {
  if (TovraClientApp == nullptr) return;
  tovra::logging::TLogServices& logs = Logs();
  const int at = LogItemOfRow(row);
  if (at < 0) return;
  TLogItem& item = logs.MainLog.Items[at];
  const std::string position = Core().GetOperatorPosition(6);
  if (ConnectedToServer() && !tovra::logging::IsOwnQsoId(item.Id, position)) {
    ShowMessage("You can only revise this entry ( " + item.Id + ") at its position of origin");
    return;
  }
  std::string values;
  for (const std::string& value : item.SubItems) values += value + " ";
  ShowStatus(2, "Revising log item: " + values);
  if (fmEditQso == nullptr) return;

  const tovra::logging::TLogColumnRoles& roles = logs.MainLog.Roles;
  auto sub = [&item](int k) { return k >= 0 && k < static_cast<int>(item.SubItems.size()) ? item.SubItems[k] : ""; };
  TfmEditQso& dialog = *fmEditQso;
  dialog.ebEntry->setText(ToQString(values));
  std::string received;
  std::vector<std::string> captions, logged;
  for (int k = std::max(roles.RcvdCall, 0); roles.RcvdCall >= 0 && k < static_cast<int>(item.SubItems.size()); ++k) {
    received += item.SubItems[k] + " ";
    captions.push_back(k + 1 < static_cast<int>(logs.MainLog.Captions.size()) ? logs.MainLog.Captions[k + 1] : "");
    logged.push_back(item.SubItems[k]);
  }
  dialog.ebRevQso->setText(ToQString(received));
  dialog.SetExchangeColumns(captions, logged);
  const std::string mode = CutText(sub(roles.Mode), 2);
  const int band = strfcns::FrequencyKhzToBand(std::atoll(sub(roles.Frequency).c_str()));
  TStringList bands, modes;
  Core().GetBandNames(bands);
  Core().GetModeNames(modes);
  dialog.cbNewBand->clear();
  dialog.cbNewModes->clear();
  for (const std::string& b : bands) dialog.cbNewBand->addItem(ToQString(b));
  for (const std::string& m : modes) dialog.cbNewModes->addItem(ToQString(m));
  dialog.cbNewBand->setCurrentIndex(bands.IndexOf(std::to_string(band)));
  dialog.cbNewModes->setCurrentIndex(modes.IndexOf(mode));
  dialog.ParseColumn = [](int column, const std::string& text) {
    return Core().ParseStrToCheckAtIndex(column, text, 20, false);
  };
  dialog.SendKeyMessage = SendFunctionKeyMessage;
  dialog.ShowModal();
  if (!dialog.accepted) {
    ShowStatus(2, "Revision cancelled");
    return;
  }
  tovra::logging::TRevisedExchange exchange{dialog.Captions(), dialog.RevisedValues()};
  // A revised call obeys the entry line's rule, or the next resume would take the QSO out again.
  if (roles.RcvdCall >= 0 && !exchange.Values.empty() && !exchange.Values[0].empty())
    if (const std::string refusal = tovra::logging::CallRefusalMessage(exchange.Values[0]); !refusal.empty()) {
      ShowMessage(refusal);
      ShowStatus(2, "Revision cancelled");
      return;
    }
  ShowStatus(2, "Saving revised Log Entry ");
  tovra::logging::ApplyRevision(item, roles, LeadingInt(FromQString(dialog.cbNewBand->currentText())),
                                FromQString(dialog.cbNewModes->currentText()), exchange);
  if (QTreeWidgetItem* shown = lvMainLog->topLevelItem(row))
    for (size_t k = 0; k < item.SubItems.size(); ++k) shown->setText(static_cast<int>(k) + 1, ToQString(item.SubItems[k]));
  logs.PreviousQsos.Invalidate();
  ShowStatus(2, "Saving revised Log Entry ");
  const std::string text = tovra::logging::RevisionText(item);
  RecordLogChange(text, true);
}

// The change reaches the activity and revision logs, the log view file, the score and the server.
void TfmTovraClientMain::RecordLogChange(const std::string& text, bool revision) {
  tovra::logging::TLogServices& logs = Logs();
  Core().WriteLocalActivityLog(text);
  tovra::logging::AppendLineDurable(logs.Paths.RevisionLog, text);
  if (revision && SetupExtendedLog1->isChecked()) AppendExtendedLogLine(text);
  // A recalculation writes the file itself before it replays it.
  if (RecalcScoreOnEachLogRevision1->isChecked() || !revision)
    RefreshScoreDisplays();
  else if (!logs.MainLogFile.SaveLogViewFile(true))
    ShowMessage("The log view file " + logs.MainLogFile.Path() + " could not be written");
  if (EntryWork.SendToServer) EntryWork.SendToServer(text);
}

void TfmTovraClientMain::lvMainLogDblClick() {
  QTreeWidgetItem* selected = lvMainLog->currentItem();
  if (selected != nullptr) ReviseLogEntry(lvMainLog->indexOfTopLevelItem(selected));
  FocusLoggingEntry();
}

bool TfmTovraClientMain::lvMainLogKeyDown(int key) {
  if (!lvMainLog->hasFocus()) return true;
  QTreeWidgetItem* selected = lvMainLog->currentItem();
  if (key != Qt::Key_Delete || selected == nullptr) return false;
  const std::string id = FromQString(selected->text(0));
  if (!tovra::logging::IsOwnQsoId(id, Core().GetOperatorPosition(6))) {
    MessageDlg("You can only delete this entry ( " + id + ") at the operating position of origin.", "Information",
               mbOK, mrOk, mtInformation);
    return true;
  }
  DeleteLogEntry(lvMainLog->indexOfTopLevelItem(selected));
  FocusLoggingEntry();
  lvMainLog->viewport()->update();
  return true;
}

void TfmTovraClientMain::DeleteLogEntry(int row) {
  tovra::logging::TLogServices& logs = Logs();
  const int at = LogItemOfRow(row);
  if (at < 0) return;
  const std::string text = tovra::logging::DeletionText(logs.MainLog.Items[at]);
  logs.MainLog.Items.erase(logs.MainLog.Items.begin() + at);
  delete lvMainLog->takeTopLevelItem(row);
  logs.PreviousQsos.Invalidate();
  RecordLogChange(text, false);
  Core().QsoNumber = FindLastSerialNumber();
  Core().UpdateQsoNumber();
  // The removed QSO leaves the rates too, as it would after a restart.
  if (logs.RebuildRatesFromLog(LogTimestampOffset)) RefreshPositionRates();
}

void TfmTovraClientMain::ReviseLastLogEntry1Click() {
  const int rows = lvMainLog->topLevelItemCount();
  if (rows == 0) {
    ShowMessage("No QSO in log to revise");
    return;
  }
  lvMainLog->setCurrentItem(lvMainLog->topLevelItem(rows - 1));
  ReviseLogEntry(rows - 1);
  FocusLoggingEntry();
}

void TfmTovraClientMain::RemoveLastLogEntry1Click() {
  const int rows = lvMainLog->topLevelItemCount();
  if (rows == 0) {
    ShowMessage("No QSO in log to remove");
    return;
  }
  if (MessageDlg("You are about to delete the most recently logged QSO. Continue?", "Confirm deletion of QSO.", mbYesNo,
                 mrNo, mtConfirmation) != mrYes)
    return;
  if (ConnectedToServer()) {
    MessageDlg("You will need to highlight the QSO to be deleted and then press delete.", "For networked operation",
               mbOK, mrOk, mtInformation);
    return;
  }
  const std::string id = FromQString(lvMainLog->topLevelItem(rows - 1)->text(0));
  if (!tovra::logging::IsOwnQsoId(id, Core().GetOperatorPosition(6))) {
    MessageDlg("You can only delete this entry ( " + id + ") at the operating position of origin.", "Information",
               mbOK, mrOk, mtInformation);
    return;
  }
  DeleteLogEntry(rows - 1);
  FocusLoggingEntry();
}

void TfmTovraClientMain::bbLogMaxDownClick() {
  if (lvMainLog->topLevelItemCount() > 0) ShowLastLogEntry();
}

void TfmTovraClientMain::bbLogMaxUpClick() {
  if (lvMainLog->topLevelItemCount() > 0) ShowFirstLogEntry();
}

void TfmTovraClientMain::ShowFirstLogEntry() {
  if (QTreeWidgetItem* first = lvMainLog->topLevelItem(0)) {
    lvMainLog->setCurrentItem(first);
    lvMainLog->scrollToItem(first);
  }
}
