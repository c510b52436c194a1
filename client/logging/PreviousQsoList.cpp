// The previous-QSO list of the main window and its place in the right entry area.
#include "client/logging/PreviousQsoList.h"

#include <QAction>
#include <QFontMetrics>
#include <QHeaderView>
#include <QTreeWidget>

#include "client/core/Coretext.h"
#include "platform/core/TextUtil.h"
#include "platform/ui/Messages.h"
#include "platform/ui/QtText.h"

TPreviousQsoList::TPreviousQsoList(QObject* owner, const TPreviousQsoListControls& controls)
    : QObject(owner), controls_(controls) {
  // Every row of the previous-QSO list is one line high: showing its newest QSO costs no walk over
  // every row's height (the log list's rows are one height by their view).
  controls.List->setUniformRowHeights(true);
  connect(controls.List, &QTreeWidget::itemDoubleClicked, this, [this] { lvPrevQsoDblClick(); });
  SetupPreviousQsoColumns();
}

int TPreviousQsoList::PrevQsoColumnWidth(const std::string& caption) const {
  const QFontMetrics metrics(controls_.List->font());
  const char* sample = SameText(caption, "Freq")        ? "28888"
                       : SameText(caption, "Mode")      ? "CW"
                       : SameText(caption, "Sent QTH")  ? "WWWW"
                       : SameText(caption, "Rcvd Call") ? "XX5XXX.."
                       : SameText(caption, "Rcvd QTH")  ? "WWWW"
                                                        : nullptr;
  return (sample != nullptr ? metrics.horizontalAdvance(sample) : 10) + 15;
}

void TPreviousQsoList::SetupPreviousQsoColumns() {
  QTreeWidget* list = controls_.List;
  list->clear();
  const QStringList captions{"Freq", "Mode", "Sent Qth", "Rcvd Call", "Rcvd Qth"};
  // The list is set up again before every fill, which comes with every keystroke of a call: columns
  // that stand as they would be made are kept (made again, each would be measured anew).
  bool standing = list->columnCount() == captions.size();
  for (int c = 0; standing && c < captions.size(); ++c)
    standing = list->headerItem()->text(c) == captions[c] &&
               list->header()->sectionResizeMode(c) == QHeaderView::ResizeToContents;
  if (standing) return;
  list->setColumnCount(static_cast<int>(captions.size()));
  list->setHeaderLabels(captions);
  for (int c = 0; c < captions.size(); ++c) list->setColumnWidth(c, PrevQsoColumnWidth(FromQString(captions[c])));
  list->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
}

void TPreviousQsoList::FillPreviousQsoList(const std::string& key, bool byQth) {
  QTreeWidget* list = controls_.List;
  // The question is about the right entry area: asked only while the list does not take it.
  if (list->isHidden()) {
    if (!AskYesNo("Replace right QSO Entry area with previous QSO window?", "Warning", mtWarning)) {
      InUse = false;
      if (controls_.Wanted) controls_.Wanted(false);
      return;
    }
    if (controls_.UseRightArea != nullptr) controls_.UseRightArea->setChecked(true);
    if (controls_.RightEntry != nullptr) controls_.RightEntry->hide();
    list->show();
    InUse = true;
    if (controls_.Wanted) controls_.Wanted(true);
  }
  SetupPreviousQsoColumns();
  if (!controls_.Find) return;
  QList<QTreeWidgetItem*> rows;
  for (const tovra::logging::TPreviousQso& qso : controls_.Find(key, byQth))
    rows << new QTreeWidgetItem({ToQString(qso.Frequency), ToQString(qso.Mode), ToQString(qso.SentQth),
                                 ToQString(qso.RcvdCall), ToQString(qso.RcvdQth)});
  list->addTopLevelItems(rows);
}

void TPreviousQsoList::lvPrevQsoDblClick() {
  QTreeWidget* list = controls_.List;
  if (list->topLevelItemCount() == 0) return;
  const QTreeWidgetItem* row = list->currentItem();
  if (row == nullptr) return;
  // The earlier QSO is dialled up on the left radio, whichever radio logs.
  if (controls_.SetRadioFrequency) controls_.SetRadioFrequency(1, CutText(FromQString(row->text(0)), 9) + "000");
  if (controls_.SetRadioMode) controls_.SetRadioMode(1, FromQString(row->text(1)));
  if (controls_.FocusEntry) controls_.FocusEntry();
}
