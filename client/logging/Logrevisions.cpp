// Revising and deleting logged QSOs from the log list. Every change is written to the revision log,
// the local activity log and the log view file at once, and goes to the server (or its queue); a QSO is
// deleted, and while connected revised, only at the position that logged it.
#include "client/logging/Logrevisions.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFont>
#include <QHash>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QStaticText>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QTreeWidget>

#include "client/core/Appunit.h"
#include "client/core/Coretext.h"
#include "client/core/Standingforms.h"
#include "client/logging/LogListView.h"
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
// A cell is a line of plain text: it is drawn directly, as the style would place it (its margins, the
// selection's colours, "..." where the text is wider than the column), without the style's general
// item layout. The list is drawn again on every QSO logged, so its cells must be cheap.
class TLogListPainter : public QStyledItemDelegate {
 public:
  TLogListPainter(QObject* owner, std::function<int()> receivedColumn)
      : QStyledItemDelegate(owner), receivedColumn_(std::move(receivedColumn)) {}
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const int received = receivedColumn_();
    const bool selected = (option.state & QStyle::State_Selected) != 0;
    const QStyle* style = option.widget != nullptr ? option.widget->style() : QApplication::style();
    const QPalette::ColorGroup group = (option.state & QStyle::State_Enabled) == 0  ? QPalette::Disabled
                                       : (option.state & QStyle::State_Active) != 0 ? QPalette::Active
                                                                                    : QPalette::Inactive;
    if (selected)
      painter->fillRect(option.rect, option.palette.brush(group, QPalette::Highlight));
    else
      painter->fillRect(option.rect, received > 0 && index.column() >= received ? Qt::yellow : Qt::lightGray);
    const QString text = index.data(Qt::DisplayRole).toString();
    if (!text.isEmpty()) {
      const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, option.widget) + 1;
      const QRect area = option.rect.adjusted(margin, 0, -margin, 0);
      const QFontMetrics& metrics = option.fontMetrics;
      painter->setFont(option.font);
      painter->setPen(option.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text));
      painter->drawStaticText(QPoint(area.left(), area.top() + (area.height() - metrics.height()) / 2),
                              Shown(text, metrics, area.width(), option.font));
    }
    if ((option.state & QStyle::State_HasFocus) != 0) {
      QStyleOptionFocusRect focus;
      focus.QStyleOption::operator=(option);
      focus.backgroundColor = option.palette.color(group, selected ? QPalette::Highlight : QPalette::Window);
      style->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, option.widget);
    }
  }

 private:
  // The text as the column shows it, laid out: whole where it fits, else cut with "...". The same
  // cells are drawn again on every QSO (the rows move up by one), so what was worked out is kept, a
  // few screens' worth: the store starts again once it holds more.
  const QStaticText& Shown(const QString& text, const QFontMetrics& metrics, int width, const QFont& font) const {
    if (font != shownFont_ || shown_.size() > 1024) {
      shown_.clear();
      shownFont_ = font;
    }
    QString key = text;
    key += QChar(0);
    key += QString::number(width);
    auto at = shown_.find(key);
    if (at == shown_.end()) {
      // The characters' own advances add up to no less than the kerned text: within the column,
      // the text fits whole without measuring it as a line.
      int advances = 0;
      for (const QChar c : text) advances += metrics.horizontalAdvance(c);
      QStaticText shown(advances <= width || metrics.horizontalAdvance(text) <= width
                            ? text
                            : metrics.elidedText(text, Qt::ElideRight, width));
      shown.setTextFormat(Qt::PlainText);
      shown.prepare(QTransform(), font);
      at = shown_.insert(key, shown);
    }
    return at.value();
  }

  std::function<int()> receivedColumn_;
  mutable QHash<QString, QStaticText> shown_;
  mutable QFont shownFont_;
};

// The log list's keys go to the delete handling first.
class TLogListKeys : public QObject {
 public:
  explicit TLogListKeys(TLogRevisions* revisions) : QObject(revisions), revisions_(revisions) {}

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    return revisions_->lvMainLogKeyDown(static_cast<QKeyEvent*>(event)->key());
  }

 private:
  TLogRevisions* revisions_;
};

}  // namespace

TLogRevisions::TLogRevisions(QObject* owner, const TLogRevisionsControls& controls)
    : QObject(owner), controls_(controls) {
  ReviseLastLogEntry1 = NewNamed<QAction>(controls.Window, "ReviseLastLogEntry1", "Revise Last Log Entry");
  RemoveLastLogEntry1 = NewNamed<QAction>(controls.Window, "RemoveLastLogEntry1", "Remove Last Log Entry");
  controls.EditMenu->addActions({ReviseLastLogEntry1, RemoveLastLogEntry1});
  connect(ReviseLastLogEntry1, &QAction::triggered, this, [this] { ReviseLastLogEntry1Click(); });
  connect(RemoveLastLogEntry1, &QAction::triggered, this, [this] { RemoveLastLogEntry1Click(); });
  TLogListView* list = controls.LogList;
  connect(list, &QAbstractItemView::doubleClicked, this, [this] { lvMainLogDblClick(); });
  connect(controls.LastButton, &QToolButton::clicked, this, [this] { bbLogMaxDownClick(); });
  connect(controls.FirstButton, &QToolButton::clicked, this, [this] { bbLogMaxUpClick(); });
  list->installEventFilter(new TLogListKeys(this));
  list->setItemDelegate(new TLogListPainter(list, [this] { return Logs().MainLog.Roles.RcvdCallColumn; }));
}

int TLogRevisions::LogItemOfRow(int row) {
  return controls_.LogList->Model()->List() == &Logs().MainLog ? controls_.LogList->Model()->ItemOfRow(row) : -1;
}

void TLogRevisions::ReviseLogEntry(int row) {
  if (TovraClientApp == nullptr) return;
  tovra::logging::TLogServices& logs = Logs();
  const int at = LogItemOfRow(row);
  if (at < 0) return;
  TLogItem& item = logs.MainLog.Items[at];
  const std::string position = Core().GetOperatorPosition(6);
  if (ConnectedToServer() && !tovra::logging::IsOwnQsoId(item.Id(), position)) {
    ShowMessage("You can only revise this entry ( " + item.Id() + ") at its position of origin");
    return;
  }
  std::string values;
  for (const std::string& value : item.SubItems) values += value + " ";
  controls_.ShowStatus(2, "Revising log item: " + values);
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
  dialog.ParseColumn = [](int column, const std::string& text) {
    return Core().ParseStrToCheckAtIndex(column, text, 20, false);
  };
  dialog.SetExchangeColumns(captions, logged, received);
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
  dialog.SendKeyMessage = *controls_.FunctionKeys;
  const std::string id = item.Id();
  dialog.ShowModal();
  if (!dialog.accepted) {
    controls_.ShowStatus(2, "Revision cancelled");
    return;
  }
  const int revisedAt = LogItemOfId(id, at);
  if (revisedAt < 0) {
    ShowMessage("QSO " + id + " left the log while it was being revised: the revision was not saved");
    controls_.ShowStatus(2, "Revision cancelled");
    return;
  }
  TLogItem& revised = logs.MainLog.Items[revisedAt];
  tovra::logging::TRevisedExchange exchange{dialog.Captions(), dialog.RevisedValues()};
  // A revised call obeys the entry line's rule, or the next resume would take the QSO out again.
  if (roles.RcvdCall >= 0 && !exchange.Values.empty() && !exchange.Values[0].empty())
    if (const std::string refusal = tovra::logging::CallRefusalMessage(exchange.Values[0]); !refusal.empty()) {
      ShowMessage(refusal);
      controls_.ShowStatus(2, "Revision cancelled");
      return;
    }
  controls_.ShowStatus(2, "Saving revised Log Entry ");
  // Band and mode change only when the operator chose others than the QSO's own.
  const int newBand = LeadingInt(FromQString(dialog.cbNewBand->currentText()));
  const std::string newMode = FromQString(dialog.cbNewModes->currentText());
  tovra::logging::ApplyRevision(revised, roles, newBand == band ? 0 : newBand, newMode == mode ? "" : newMode, exchange);
  const std::string text = tovra::logging::RevisionText(revised);
  // What the operator saved is kept before anything else is done with it: the resume makes it in a
  // log view file that does not show it yet.
  KeepLogChange(text);
  controls_.LogList->Model()->ItemChanged(revisedAt);
  logs.PreviousQsos.Revised(logs.MainLog, static_cast<size_t>(revisedAt));
  controls_.ShowStatus(2, "Saving revised Log Entry ");
  PassOnLogChange(text, true);
}

void TLogRevisions::RecordLogChange(const std::string& text, bool revision) {
  KeepLogChange(text);
  PassOnLogChange(text, revision);
}

void TLogRevisions::KeepLogChange(const std::string& text) {
  const std::string& revisionLog = Logs().Paths.RevisionLog;
  tovra::logging::EnsureRevisionMark(revisionLog);
  if (!tovra::logging::AppendLineDurable(revisionLog, text))
    Core().WriteActivityLog("REVISION LOG NOT WRITTEN: " + tovra::logging::Cut(text, 60));
}

void TLogRevisions::PassOnLogChange(const std::string& text, bool revision) {
  tovra::logging::TLogServices& logs = Logs();
  Core().WriteLocalActivityLog(text);
  if (revision && controls_.ExtendedLog->isChecked()) controls_.AppendExtendedLogLine(text);
  // A recalculation writes the file itself before it replays it; a revision alone is made in the
  // file on the log files' own thread.
  if (controls_.RecalcOnRevision->isChecked() || !revision)
    controls_.RefreshScoreDisplays();
  else if (!logs.MainLogFile.SaveLogChange(text))
    ShowMessage("The log view file " + logs.MainLogFile.Path() + " could not be written");
  controls_.SendToServer(text);
}

void TLogRevisions::lvMainLogDblClick() {
  const int selected = controls_.LogList->CurrentRow();
  if (selected >= 0) ReviseLogEntry(selected);
  controls_.FocusEntry();
}

bool TLogRevisions::lvMainLogKeyDown(int key) {
  if (!controls_.LogList->hasFocus()) return true;
  const int selected = controls_.LogList->CurrentRow();
  if (key != Qt::Key_Delete || selected < 0) return false;
  const std::string id = FromQString(controls_.LogList->Text(selected, 0));
  if (!tovra::logging::IsOwnQsoId(id, Core().GetOperatorPosition(6))) {
    MessageDlg("You can only delete this entry ( " + id + ") at the operating position of origin.", "Information",
               mbOK, mrOk, mtInformation);
    return true;
  }
  // Connected, the deletion goes to every position of the team: one stray key must not do that. The
  // question names the QSO by its id and its call, as the operator sees the row.
  const int callColumn = Logs().MainLog.Roles.RcvdCallColumn;
  const std::string call = callColumn >= 0 ? Trim(FromQString(controls_.LogList->Text(selected, callColumn))) : "";
  if (ConnectedToServer() &&
      MessageDlg("You are about to delete the QSO ( " + id + (call.empty() ? "" : " " + call) +
                     ") from the team log. Continue?",
                 "Confirm deletion of QSO.", mbYesNo, mrNo, mtConfirmation) != mrYes) {
    controls_.FocusEntry();
    return true;
  }
  if (const int at = LogItemOfId(id, LogItemOfRow(selected)); at >= 0) DeleteLogItem(at);
  else ShowMessage("QSO " + id + " left the log while its deletion was asked for");
  controls_.FocusEntry();
  controls_.LogList->viewport()->update();
  return true;
}

int TLogRevisions::LogItemOfId(const std::string& id, int was) {
  const auto& items = Logs().MainLog.Items;
  // Mostly nothing moved: the item is where it was, and a 50,000-QSO log is not searched.
  if (was >= 0 && static_cast<size_t>(was) < items.size() && SameText(items[was].Id(), id)) return was;
  for (size_t at = items.size(); at-- > 0;)
    if (SameText(items[at].Id(), id)) return static_cast<int>(at);
  return -1;
}

void TLogRevisions::DeleteLogEntry(int row) { DeleteLogItem(LogItemOfRow(row)); }

void TLogRevisions::DeleteLogItem(int at) {
  tovra::logging::TLogServices& logs = Logs();
  if (at < 0) return;
  const std::string text = tovra::logging::DeletionText(logs.MainLog.Items[at]);
  KeepLogChange(text);
  controls_.LogList->Model()->Remove(at);
  logs.PreviousQsos.Invalidate();
  PassOnLogChange(text, false);
  Core().QsoNumber = controls_.LastSerialNumber();
  Core().UpdateQsoNumber();
  // The removed QSO leaves the rates too, as it would after a restart.
  if (logs.RebuildRatesFromLog(*controls_.LogTimestampOffset)) controls_.RefreshPositionRates();
}

int TLogRevisions::LastLogEntryRow() {
  const int rows = controls_.LogList->RowCount();
  if (!ConnectedToServer()) return rows - 1;
  // In a team the other positions' QSOs come in between: the last is this position's newest. It lies
  // a few rows up at most, as many as the team logged since.
  const std::string position = Core().GetOperatorPosition(6);
  for (int row = rows - 1; row >= 0; --row)
    if (tovra::logging::IsOwnQsoId(FromQString(controls_.LogList->Text(row, 0)), position)) return row;
  return -1;
}

void TLogRevisions::ReviseLastLogEntry1Click() {
  const int row = LastLogEntryRow();
  if (row < 0) {
    ShowMessage("No QSO in log to revise");
    return;
  }
  controls_.LogList->SelectRow(row);
  ReviseLogEntry(row);
  controls_.FocusEntry();
}

void TLogRevisions::RemoveLastLogEntry1Click() {
  if (controls_.LogList->RowCount() == 0) {
    ShowMessage("No QSO in log to remove");
    return;
  }
  if (MessageDlg("You are about to delete the most recently logged QSO. Continue?", "Confirm deletion of QSO.", mbYesNo,
                 mrNo, mtConfirmation) != mrYes)
    return;
  // In a team a QSO is removed from the list itself, where the operator sees which one goes.
  if (ConnectedToServer()) {
    MessageDlg("You will need to highlight the QSO to be deleted and then press delete.", "For networked operation",
               mbOK, mrOk, mtInformation);
    return;
  }
  const int row = LastLogEntryRow();
  if (row < 0) return;
  const std::string id = FromQString(controls_.LogList->Text(row, 0));
  if (!tovra::logging::IsOwnQsoId(id, Core().GetOperatorPosition(6))) {
    MessageDlg("You can only delete this entry ( " + id + ") at the operating position of origin.", "Information",
               mbOK, mrOk, mtInformation);
    return;
  }
  DeleteLogEntry(row);
  controls_.FocusEntry();
}

void TLogRevisions::bbLogMaxDownClick() {
  if (controls_.LogList->RowCount() > 0) controls_.ShowLastLogEntry();
}

void TLogRevisions::bbLogMaxUpClick() {
  if (controls_.LogList->RowCount() > 0) ShowFirstLogEntry();
}

void TLogRevisions::ShowFirstLogEntry() {
  controls_.LogList->SelectRow(0);
}
