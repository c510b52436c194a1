// The log list's model and view: rows over the log list's items, the local or the team view.
#include "client/logging/LogListView.h"

#include <QAccessible>
#include <QEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPainter>
#include <QPaintEvent>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>

#include <algorithm>
#include <vector>

#include "client/logging/Netprotocol.h"
#include "platform/ui/QtText.h"

using tovra::logging::TLogItem;
using tovra::logging::TLogList;

namespace {

// The list's columns; a list without a header still shows its QSO ids.
int ColumnsOf(const TLogList* list) {
  return list == nullptr ? 0 : std::max<int>(1, static_cast<int>(list->Captions.size()));
}

}  // namespace

TLogListModel::TLogListModel(QObject* owner) : QAbstractTableModel(owner) {}

bool TLogListModel::Shows(const TLogItem& item) const {
  return position_.empty() || tovra::logging::IsOwnQsoRecord("QSO:" + item.Id(), position_);
}

void TLogListModel::Show(TLogList* list, const std::string& onlyPosition) {
  beginResetModel();
  list_ = list;
  position_ = onlyPosition;
  leading_ = 0;
  rows_.clear();
  columns_ = ColumnsOf(list_);
  if (list_ != nullptr)
    for (size_t k = 0; k < list_->Items.size(); ++k) {
      if (!Shows(list_->Items[k])) continue;
      if (rows_.empty() && k == leading_) ++leading_;
      else rows_.push_back(static_cast<int>(k));
    }
  endResetModel();
}

void TLogListModel::Append(TLogItem item) {
  if (list_ == nullptr) return;
  list_->Items.push_back(std::move(item));
  // New columns (a new contest's first QSO) are shown by a refill; otherwise one row is added.
  if (ColumnsOf(list_) != columns_) {
    Refill();
    return;
  }
  if (!Shows(list_->Items.back())) return;
  const int row = rowCount();
  beginInsertRows(QModelIndex(), row, row);
  const size_t newest = list_->Items.size() - 1;
  if (rows_.empty() && newest == leading_) ++leading_;
  else rows_.push_back(static_cast<int>(newest));
  endInsertRows();
}

void TLogListModel::ItemChanged(int item) {
  const int row = RowOfItem(item);
  if (row >= 0) emit dataChanged(index(row, 0), index(row, std::max(columns_ - 1, 0)));
}

void TLogListModel::Remove(int item) {
  if (list_ == nullptr || item < 0 || item >= static_cast<int>(list_->Items.size())) return;
  const int row = RowOfItem(item);
  if (row >= 0) beginRemoveRows(QModelIndex(), row, row);
  list_->Items.erase(list_->Items.begin() + item);
  auto later = std::lower_bound(rows_.begin(), rows_.end(), item);
  if (static_cast<size_t>(item) < leading_) --leading_;  // the later leading items stay their rows
  else if (row >= 0) later = rows_.erase(later);
  for (; later != rows_.end(); ++later) --*later;
  if (row >= 0) endRemoveRows();
}

int TLogListModel::ItemOfRow(int row) const {
  if (list_ == nullptr || row < 0 || row >= rowCount()) return -1;
  const int item = static_cast<size_t>(row) < leading_ ? row : rows_[static_cast<size_t>(row) - leading_];
  return item < static_cast<int>(list_->Items.size()) ? item : -1;
}

int TLogListModel::RowOfItem(int item) const {
  if (item >= 0 && static_cast<size_t>(item) < leading_) return item;
  const auto at = std::lower_bound(rows_.begin(), rows_.end(), item);
  return at != rows_.end() && *at == item ? static_cast<int>(leading_ + (at - rows_.begin())) : -1;
}

int TLogListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(leading_ + rows_.size());
}

int TLogListModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : columns_; }

QVariant TLogListModel::data(const QModelIndex& index, int role) const {
  if (role != Qt::DisplayRole || !index.isValid()) return QVariant();
  const int item = ItemOfRow(index.row());
  if (item < 0) return QVariant();
  const TLogItem& qso = list_->Items[item];
  const int column = index.column();
  if (column == 0) return ToQString(qso.Id());
  if (column - 1 >= static_cast<int>(qso.SubItems.size())) return QString();
  return ToQString(qso.SubItems.View(column - 1));
}

QVariant TLogListModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole || orientation != Qt::Horizontal || list_ == nullptr) return QVariant();
  return section >= 0 && section < static_cast<int>(list_->Captions.size()) ? ToQString(list_->Captions[section])
                                                                            : QVariant();
}

// ---- the row header's blocks

void TLogRowBlocks::Fit(int rows) {
  const int blocks = (rows + RowsPerBlock - 1) / RowsPerBlock;
  if (blocks > blocks_) {
    beginInsertRows(QModelIndex(), blocks_, blocks - 1);
    blocks_ = blocks;
    endInsertRows();
  } else if (blocks < blocks_) {
    beginRemoveRows(QModelIndex(), blocks, blocks_ - 1);
    blocks_ = blocks;
    endRemoveRows();
  }
}

void TLogRowBlocks::Reset() {
  beginResetModel();
  blocks_ = 0;
  endResetModel();
}

// ---- the view

TLogListView::TLogListView(QWidget* parent)
    : QTableView(parent), model_(new TLogListModel(this)), blocks_(new TLogRowBlocks(this)) {
  setModel(model_);
  // The row header follows the blocks, told of them as the rows come and go; with a selection model
  // of its own, over the blocks, it takes no part in the rows' selection.
  verticalHeader()->setModel(blocks_);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setShowGrid(false);
  setWordWrap(false);
  setTabKeyNavigation(false);
  setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  // Scrolled by pixels, a row at a time: scrolled by rows, the row header would find the top row's
  // place by summing the rows above it.
  setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  verticalHeader()->hide();
  // One height for every row: nothing is measured per row, however long the log.
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  QHeaderView* header = horizontalHeader();
  // Every column keeps the width it is given, the last one too.
  header->setStretchLastSection(false);
  header->setMinimumSectionSize(1);
  header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  header->setHighlightSections(false);
  // The header highlights no section, so the rows' selection is none of its business: with a
  // selection of its own it is not drawn again each time a QSO logged selects the newest row.
  header->setSelectionModel(new QItemSelectionModel(model_, header));
  FitRowHeight();
  connect(model_, &QAbstractItemModel::rowsInserted, this, [this] { FitRowBlocks(); });
  connect(model_, &QAbstractItemModel::rowsRemoved, this, [this] { FitRowBlocks(); });
  connect(model_, &QAbstractItemModel::modelReset, this, [this] {
    const QSignalBlocker quiet(verticalHeader());
    blocks_->Reset();
    partialBlock_ = -1;
    FitRowBlocks();
  });
  // A screen reader that read the list once left an accessible object for every cell it met, and
  // each new row walks them all: after each new row the cells' objects go, and a reader makes again
  // only those it reads, so that a QSO costs the same however much of the list was once read.
  connect(model_, &QAbstractItemModel::rowsInserted, this, [this] {
    if (!QAccessible::isActive()) return;
    QAccessibleTableModelChangeEvent forget(this, QAccessibleTableModelChangeEvent::ModelReset);
    QAccessible::updateAccessibility(&forget);
  });
}

void TLogListView::FitRowHeight() {
  QHeaderView* header = verticalHeader();
  {
    const QSignalBlocker quiet(header);
    // A row as high as the header lets a section of the font's line be, and a block as its rows.
    header->setDefaultSectionSize(fontMetrics().height() + 4);
    rowHeight_ = header->defaultSectionSize();
    header->setDefaultSectionSize(TLogRowBlocks::RowsPerBlock * rowHeight_);
  }
  partialBlock_ = -1;
  FitRowBlocks();
  verticalScrollBar()->setSingleStep(rowHeight_);
}

void TLogListView::FitRowBlocks() {
  const int rows = model_->rowCount();
  {
    // The table hears of the rows from the model and is laid out below; the header's own signals
    // would lay it out and paint it again.
    QHeaderView* header = verticalHeader();
    const QSignalBlocker quiet(header);
    blocks_->Fit(rows);
    const int last = blocks_->rowCount() - 1;
    if (partialBlock_ >= 0 && partialBlock_ < last)
      header->resizeSection(partialBlock_, TLogRowBlocks::RowsPerBlock * rowHeight_);
    if (last >= 0) header->resizeSection(last, (rows - last * TLogRowBlocks::RowsPerBlock) * rowHeight_);
    partialBlock_ = last;
  }
  layoutPending_ = true;
  scheduleDelayedItemsLayout();
}

void TLogListView::updateGeometries() {
  QTableView::updateGeometries();
  layoutPending_ = false;
}

int TLogListView::RowTop(int row) const { return row * RowHeight() - verticalHeader()->offset(); }

int TLogListView::RowAtHeight(int y) const {
  const int at = y + verticalHeader()->offset();
  const int height = RowHeight();
  if (at < 0 || height <= 0) return -1;
  const int row = at / height;
  return row < model_->rowCount() ? row : -1;
}

QRect TLogListView::visualRect(const QModelIndex& index) const {
  if (!index.isValid() || index.model() != model_ || index.parent().isValid() || isIndexHidden(index)) return QRect();
  return QRect(columnViewportPosition(index.column()), RowTop(index.row()), columnWidth(index.column()),
               RowHeight());
}

QRegion TLogListView::visualRegionForSelection(const QItemSelection& selection) const {
  QRegion region;
  const QRect shown = viewport()->rect();
  for (const QItemSelectionRange& range : selection) {
    if (range.parent().isValid() || !range.isValid()) continue;
    const int left = isLeftToRight() ? range.left() : range.right();
    const int right = isLeftToRight() ? range.right() : range.left();
    const QRect rect(QPoint(columnViewportPosition(left), RowTop(range.top())),
                     QPoint(columnViewportPosition(right) + columnWidth(right) - 1,
                            RowTop(range.bottom()) + RowHeight() - 1));
    if (shown.intersects(rect)) region += rect;
  }
  return region;
}

QModelIndex TLogListView::indexAt(const QPoint& point) const {
  const int row = RowAtHeight(point.y());
  const int column = columnAt(point.x());
  return row >= 0 && column >= 0 ? model_->index(row, column) : QModelIndex();
}

// After every scroll the table asks the X server where the mouse is, to move its hover: a QSO's
// scroll to the newest row would wait for that answer. Only a list with the mouse over it asks.
void TLogListView::verticalScrollbarValueChanged(int value) {
  if (viewport()->underMouse()) QTableView::verticalScrollbarValueChanged(value);
}

void TLogListView::horizontalScrollbarValueChanged(int value) {
  if (viewport()->underMouse()) QTableView::horizontalScrollbarValueChanged(value);
}

void TLogListView::scrollTo(const QModelIndex& index, ScrollHint hint) {
  if (!index.isValid() || index.model() != model_ || index.parent().isValid() || isIndexHidden(index)) return;
  // A row just added is not yet in the scroll bar's range, which the posted layout sets: laid out
  // first, the newest row can be scrolled to.
  if (layoutPending_) doItemsLayout();
  const int width = viewport()->width();
  const int x = horizontalHeader()->sectionPosition(index.column());
  const int cellWidth = columnWidth(index.column());
  if (hint == PositionAtCenter)
    horizontalScrollBar()->setValue(x - (width - cellWidth) / 2);
  else if (x - horizontalHeader()->offset() < 0 || cellWidth > width)
    horizontalScrollBar()->setValue(x);
  else if (x - horizontalHeader()->offset() + cellWidth > width)
    horizontalScrollBar()->setValue(x - width + cellWidth);

  const int height = viewport()->height();
  const int cellHeight = RowHeight();
  const int y = index.row() * cellHeight;
  const int top = y - verticalHeader()->offset();
  if (hint == EnsureVisible) {
    if (top < 0 || cellHeight > height)
      hint = PositionAtTop;
    else if (top + cellHeight > height)
      hint = PositionAtBottom;
  }
  if (hint == PositionAtTop)
    verticalScrollBar()->setValue(y);
  else if (hint == PositionAtBottom)
    verticalScrollBar()->setValue(y - height + cellHeight);
  else if (hint == PositionAtCenter)
    verticalScrollBar()->setValue(y - (height - cellHeight) / 2);
  update(index);
}

// The table's own painting, for rows of one height with no grid, no spans, no hidden or moved rows
// and no alternating colours; the delegate draws each cell whole.
void TLogListView::paintEvent(QPaintEvent* event) {
  QHeaderView* columns = horizontalHeader();
  QHeaderView* rows = verticalHeader();
  QPainter painter(viewport());
  const int rowCount = model_->rowCount();
  if (columns->count() == 0 || rowCount == 0 || itemDelegate() == nullptr) return;
  QStyleOptionViewItem option;
  initViewItemOption(&option);
  const bool rightToLeft = isRightToLeft();
  const int lastX = columns->length() - columns->offset() - (rightToLeft ? 0 : 1);
  const int lastY = rowCount * RowHeight() - rows->offset() - 1;
  const QModelIndex current = currentIndex();
  const bool focused = hasFocus() || viewport()->hasFocus();
  for (QRect dirty : event->region()) {
    dirty.setBottom(std::min(dirty.bottom(), lastY));
    if (rightToLeft)
      dirty.setLeft(std::max(dirty.left(), viewport()->width() - lastX));
    else
      dirty.setRight(std::min(dirty.right(), lastX));
    if (!dirty.isValid()) continue;
    int left = columns->visualIndexAt(dirty.left());
    int right = columns->visualIndexAt(dirty.right());
    if (rightToLeft) std::swap(left, right);
    if (left == -1) left = 0;
    if (right == -1) right = columns->count() - 1;
    const int top = RowAtHeight(dirty.top());
    int bottom = RowAtHeight(dirty.bottom());
    if (bottom == -1) bottom = rowCount - 1;
    if (top == -1 || top > bottom) continue;
    for (int row = top; row <= bottom; ++row) {
      for (int visual = left; visual <= right; ++visual) {
        const int column = columns->logicalIndex(visual);
        if (columns->isSectionHidden(column)) continue;
        const QModelIndex index = model_->index(row, column);
        if (!index.isValid()) continue;
        QStyleOptionViewItem cell = option;
        cell.rect = QRect(columnViewportPosition(column), RowTop(row), columnWidth(column), RowHeight());
        if (selectionModel() != nullptr && selectionModel()->isSelected(index)) cell.state |= QStyle::State_Selected;
        if ((option.state & QStyle::State_Enabled) != 0) {
          const bool enabled = (model_->flags(index) & Qt::ItemIsEnabled) != 0;
          if (!enabled) cell.state &= ~QStyle::State_Enabled;
          cell.palette.setCurrentColorGroup(enabled ? QPalette::Normal : QPalette::Disabled);
        }
        if (focused && index == current) cell.state |= QStyle::State_HasFocus;
        style()->drawPrimitive(QStyle::PE_PanelItemViewRow, &cell, &painter, this);
        itemDelegateForIndex(index)->paint(&painter, cell, index);
      }
    }
  }
}

// The table's own moves, for rows of one height with no spans and no hidden or moved rows: the row
// header's sections are blocks of rows, not rows.
QModelIndex TLogListView::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
  const int rows = model_->rowCount();
  QHeaderView* columns = horizontalHeader();
  // The shown columns in their order on the screen.
  std::vector<int> shown;
  for (int visual = 0; visual < columns->count(); ++visual)
    if (!columns->isSectionHidden(columns->logicalIndex(visual))) shown.push_back(columns->logicalIndex(visual));
  if (rows == 0 || shown.empty()) return QModelIndex();
  const QModelIndex current = currentIndex();
  if (!current.isValid()) return model_->index(0, shown.front());
  int row = current.row();
  const auto at = std::find(shown.begin(), shown.end(), current.column());
  int place = at == shown.end() ? 0 : static_cast<int>(at - shown.begin());
  const int lastPlace = static_cast<int>(shown.size()) - 1;
  if (isRightToLeft()) {
    if (action == MoveLeft) action = MoveRight;
    else if (action == MoveRight) action = MoveLeft;
  }
  switch (action) {
    case MoveUp: row = std::max(row - 1, 0); break;
    case MoveDown: row = std::min(row + 1, rows - 1); break;
    case MoveLeft: place = std::max(place - 1, 0); break;
    case MoveRight: place = std::min(place + 1, lastPlace); break;
    case MovePrevious:
      if (place > 0) --place;
      else if (lastPlace > 0 || rows > 1) place = lastPlace, row = row > 0 ? row - 1 : rows - 1;
      break;
    case MoveNext:
      if (place < lastPlace) ++place;
      else if (lastPlace > 0 || rows > 1) place = 0, row = row < rows - 1 ? row + 1 : 0;
      break;
    case MoveHome:
      place = 0;
      if (modifiers & Qt::ControlModifier) row = 0;
      break;
    case MoveEnd:
      place = lastPlace;
      if (modifiers & Qt::ControlModifier) row = rows - 1;
      break;
    case MovePageUp: {
      const int up = RowAtHeight(RowTop(row) + RowHeight() - 1 - viewport()->height());
      return model_->index(up == -1 ? 0 : up, current.column());
    }
    case MovePageDown: {
      const int down = RowAtHeight(RowTop(row) + viewport()->height());
      return model_->index(down == -1 ? rows - 1 : down, current.column());
    }
  }
  return model_->index(row, shown[static_cast<size_t>(place)]);
}

void TLogListView::changeEvent(QEvent* event) {
  if (event->type() == QEvent::FontChange) FitRowHeight();
  QTableView::changeEvent(event);
}

QString TLogListView::Text(int row, int column) const { return model_->index(row, column).data().toString(); }

QString TLogListView::Caption(int column) const { return model_->headerData(column, Qt::Horizontal).toString(); }

int TLogListView::CurrentRow() const {
  const QModelIndex current = currentIndex();
  return current.isValid() ? current.row() : -1;
}

bool TLogListView::IsRowSelected(int row) const {
  return row >= 0 && selectionModel() != nullptr && selectionModel()->isRowSelected(row, QModelIndex());
}

void TLogListView::SelectRow(int row) {
  if (row < 0 || row >= RowCount()) return;
  const QModelIndex at = model_->index(row, 0);
  selectionModel()->setCurrentIndex(at, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  scrollTo(at);
}
