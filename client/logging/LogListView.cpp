// The log list's model and view: rows over the log list's items, the local or the team view.
#include "client/logging/LogListView.h"

#include <QAccessible>
#include <QEvent>
#include <QHeaderView>
#include <QItemSelectionModel>

#include <algorithm>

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
  return position_.empty() || tovra::logging::IsOwnQsoRecord("QSO:" + item.Id, position_);
}

void TLogListModel::Show(TLogList* list, const std::string& onlyPosition) {
  beginResetModel();
  list_ = list;
  position_ = onlyPosition;
  rows_.clear();
  columns_ = ColumnsOf(list_);
  if (list_ != nullptr) {
    rows_.reserve(list_->Items.size());
    for (size_t k = 0; k < list_->Items.size(); ++k)
      if (Shows(list_->Items[k])) rows_.push_back(static_cast<int>(k));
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
  const int row = static_cast<int>(rows_.size());
  beginInsertRows(QModelIndex(), row, row);
  rows_.push_back(static_cast<int>(list_->Items.size()) - 1);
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
  if (row >= 0) later = rows_.erase(later);
  for (; later != rows_.end(); ++later) --*later;
  if (row >= 0) endRemoveRows();
}

int TLogListModel::ItemOfRow(int row) const {
  if (list_ == nullptr || row < 0 || row >= static_cast<int>(rows_.size())) return -1;
  const int item = rows_[row];
  return item < static_cast<int>(list_->Items.size()) ? item : -1;
}

int TLogListModel::RowOfItem(int item) const {
  const auto at = std::lower_bound(rows_.begin(), rows_.end(), item);
  return at != rows_.end() && *at == item ? static_cast<int>(at - rows_.begin()) : -1;
}

int TLogListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int TLogListModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : columns_; }

QVariant TLogListModel::data(const QModelIndex& index, int role) const {
  if (role != Qt::DisplayRole || !index.isValid()) return QVariant();
  const int item = ItemOfRow(index.row());
  if (item < 0) return QVariant();
  const TLogItem& qso = list_->Items[item];
  const int column = index.column();
  if (column == 0) return ToQString(qso.Id);
  if (column - 1 >= static_cast<int>(qso.SubItems.size())) return QString();
  return ToQString(qso.SubItems.View(column - 1));
}

QVariant TLogListModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole || orientation != Qt::Horizontal || list_ == nullptr) return QVariant();
  return section >= 0 && section < static_cast<int>(list_->Captions.size()) ? ToQString(list_->Captions[section])
                                                                            : QVariant();
}

// ---- the view

TLogListView::TLogListView(QWidget* parent) : QTableView(parent), model_(new TLogListModel(this)) {
  setModel(model_);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setShowGrid(false);
  setWordWrap(false);
  setTabKeyNavigation(false);
  setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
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
  // A screen reader that read the list once left an accessible object for every cell it met, and
  // each new row walks them all: after each new row the cells' objects go, and a reader makes again
  // only those it reads, so that a QSO costs the same however much of the list was once read.
  connect(model_, &QAbstractItemModel::rowsInserted, this, [this] {
    if (!QAccessible::isActive()) return;
    QAccessibleTableModelChangeEvent forget(this, QAccessibleTableModelChangeEvent::ModelReset);
    QAccessible::updateAccessibility(&forget);
  });
}

void TLogListView::FitRowHeight() { verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4); }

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
