// TfmReorder: the panel order dialog and its drag and drop.
#include "client/core/Reorderunit.h"

#include <QFont>
#include <QHBoxLayout>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/ui/Controls.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Look.h"

namespace {
// Lets the operator rearrange a list of text entries by dragging, and records which button closed
// the dialog. The list widget is the only store of the order: SetEntries fills it, a drop rewrites
// it and Entries reads it back. An event filter runs the drag from press through move to release,
// sharing DragIndex, pressPoint_ and dragging_. The buttons only set flags and close; none of them
// changes the list.
constexpr int kDragThreshold = 8;
}

// The target is the entry's final index, whichever way it moves: in A B C D, 0 to 2 gives B C A D
// and 3 to 1 gives A D B C. After the erase, the highest allowed target equals the new size, so
// the insert is still in range.
void MovePanelEntry(std::vector<std::string>& entries, int from, int to) {
  const int count = static_cast<int>(entries.size());
  if (from < 0 || from >= count || to < 0 || to >= count || from == to) return;
  std::string moved = entries[from];
  entries.erase(entries.begin() + from);
  entries.insert(entries.begin() + to, moved);
}

TfmReorder::TfmReorder(QWidget* owner) : TForm(owner) {
  setObjectName("fmReorder");
  setWindowTitle("Re-ordering Panels");
  auto* column = new QVBoxLayout(this);
  lbReorder = NewNamed<QListWidget>(this, "lbReorder");
  QFont bold = lbReorder->font();
  bold.setBold(true);
  lbReorder->setFont(bold);
  lbReorder->setUniformItemSizes(true);
  SetLook(lbReorder, "QListWidget::item { height: 16px; }");
  // An item view gets its mouse events on its viewport, not on the list itself. Their positions
  // are then already in the coordinates itemAt expects.
  lbReorder->viewport()->installEventFilter(this);
  column->addWidget(lbReorder);
  auto* buttons = new QHBoxLayout;
  bnReorder = NewNamed<QPushButton>(this, "bnReorder", "Re-order");
  bnClose = NewNamed<QPushButton>(this, "bnClose", "Cancel");
  bnRestore = NewNamed<QPushButton>(this, "bnRestore", "Restore Default Order");
  buttons->addWidget(bnReorder);
  buttons->addWidget(bnClose);
  buttons->addWidget(bnRestore);
  column->addLayout(buttons);
  connect(bnReorder, &QPushButton::clicked, this, [this] { bnReorderClick(); });
  connect(bnClose, &QPushButton::clicked, this, [this] { bnCloseClick(); });
  connect(bnRestore, &QPushButton::clicked, this, [this] { bnRestoreClick(); });
  setFixedSize(320, 300);
}

std::vector<std::string> TfmReorder::Entries() const {
  std::vector<std::string> entries;
  for (int i = 0; i < lbReorder->count(); ++i) entries.push_back(lbReorder->item(i)->text().toStdString());
  return entries;
}

void TfmReorder::SetEntries(const std::vector<std::string>& entries) {
  lbReorder->clear();
  for (const std::string& entry : entries) lbReorder->addItem(QString::fromStdString(entry));
}

void TfmReorder::FormActivate() {
  // The dialog stays open until the operator chooses; each showing starts with no choice and no drag.
  ReorderRequested = false;
  RestoreRequested = false;
  DragIndex = -1;
  dragging_ = false;
}

void TfmReorder::bnReorderClick() {
  ReorderRequested = true;
  CloseWithResult(mrOk);
}

// Closes with mrOk just as Re-order does, so only the two flags tell the choices apart.
void TfmReorder::bnRestoreClick() {
  RestoreRequested = true;
  CloseWithResult(mrOk);
}

void TfmReorder::bnCloseClick() {
  CloseWithResult(mrCancel);
}

void TfmReorder::lbReorderMouseDown(Qt::MouseButton button, const QPoint& at) {
  if (button != Qt::LeftButton) return;
  QListWidgetItem* item = lbReorder->itemAt(at);
  // A press on empty space stores -1, which keeps the following moves from starting a drag.
  DragIndex = item != nullptr ? lbReorder->row(item) : -1;
  pressPoint_ = at;
  dragging_ = false;
}

bool TfmReorder::lbReorderDragOver(const QObject* source) const {
  return source == static_cast<const QObject*>(lbReorder);
}

void TfmReorder::lbReorderDragDrop(const QPoint& at) {
  QListWidgetItem* target = lbReorder->itemAt(at);
  // A drop on empty space, such as below the last entry, leaves the order as it was.
  if (target == nullptr || DragIndex < 0) return;
  std::vector<std::string> entries = Entries();
  const int to = lbReorder->row(target);
  MovePanelEntry(entries, DragIndex, to);
  SetEntries(entries);
  // SetEntries cleared the list and its selection with it, so the moved entry is selected again at
  // its new row.
  lbReorder->setCurrentRow(to);
  DragIndex = -1;
}

bool TfmReorder::eventFilter(QObject* watched, QEvent* event) {
  if (watched != lbReorder->viewport()) return TForm::eventFilter(watched, event);
  switch (event->type()) {
    case QEvent::MouseButtonPress: {
      auto* mouse = static_cast<QMouseEvent*>(event);
      lbReorderMouseDown(mouse->button(), mouse->position().toPoint());
      break;
    }
    case QEvent::MouseMove: {
      auto* mouse = static_cast<QMouseEvent*>(event);
      // Small movements remain a click: 5 across and 3 down reach the threshold of 8, 4 and 3 do
      // not. Once started, the drag lasts until the release, even if the pointer comes back.
      if (DragIndex >= 0 && (mouse->buttons() & Qt::LeftButton) &&
          (mouse->position().toPoint() - pressPoint_).manhattanLength() >= kDragThreshold) {
        dragging_ = true;
        lbReorder->viewport()->setCursor(Qt::DragMoveCursor);
      }
      // Swallowed so that the list does not move its own selection along with the pointer during
      // the drag.
      if (dragging_) return true;
      break;
    }
    case QEvent::MouseButtonRelease: {
      auto* mouse = static_cast<QMouseEvent*>(event);
      if (dragging_ && mouse->button() == Qt::LeftButton) {
        dragging_ = false;
        lbReorder->viewport()->unsetCursor();
        if (lbReorderDragOver(lbReorder)) lbReorderDragDrop(mouse->position().toPoint());
        return true;
      }
      break;
    }
    default:
      break;
  }
  return TForm::eventFilter(watched, event);
}
