// The main window's log list as a model and a view over the log list (TLogList): the rows read the
// list's items where they stand, the local view (this position's QSOs) or the team view (every
// position's) picks the rows, and a logged QSO is one appended row whatever the log's length.
#pragma once

#include <QAbstractTableModel>
#include <QTableView>

#include <deque>
#include <string>
#include <vector>

#include "client/logging/LogViewLine.h"

class TLogListModel : public QAbstractTableModel {
 public:
  explicit TLogListModel(QObject* owner = nullptr);

  // Shows the list (nullptr: nothing) from its first item again; a position shows only that
  // position's QSOs (the local view), "" every QSO (the team view).
  void Show(tovra::logging::TLogList* list, const std::string& onlyPosition);
  // The same list and view again, after the list changed as a whole (a load, a merge, a reload).
  void Refill() { Show(list_, position_); }
  // The item appended to the end of the list becomes a row when the view shows it.
  void Append(tovra::logging::TLogItem item);
  // The item changed in place (a revision).
  void ItemChanged(int item);
  // Takes the item out of the list and its row out of the view.
  void Remove(int item);

  // The list item of a row, -1 when none; the row of a list item, -1 when the view does not show it.
  int ItemOfRow(int row) const;
  int RowOfItem(int item) const;
  tovra::logging::TLogList* List() const { return list_; }
  const std::string& OnlyPosition() const { return position_; }

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

 private:
  bool Shows(const tovra::logging::TLogItem& item) const;

  tovra::logging::TLogList* list_ = nullptr;
  std::string position_;
  // The rows: the first leading_ items of the list shown, one each (the whole log, where the view
  // shows every QSO or the position logged them all), then the items of the later rows, in order.
  size_t leading_ = 0;
  std::deque<int> rows_;
  int columns_ = 0;
};

// The view: one line per row, no widget per row, every row as high as the font's line. Since every
// row is one height, the view works out a row's place itself (its rectangle, the row under a point,
// the rows to paint, the selection's region, the scrolling to a row): the table's row header would
// sum every row's height again after each new row, so that one QSO would cost the log's length.
class TLogListView : public QTableView {
 public:
  explicit TLogListView(QWidget* parent = nullptr);

  TLogListModel* Model() const { return model_; }
  int RowCount() const { return model_->rowCount(); }
  int ColumnCount() const { return model_->columnCount(); }
  QString Text(int row, int column) const;
  QString Caption(int column) const;
  // The current row, -1 when none.
  int CurrentRow() const;
  bool IsRowSelected(int row) const;
  // The row becomes current and selected and is scrolled into view.
  void SelectRow(int row);

  QRect visualRect(const QModelIndex& index) const override;
  QModelIndex indexAt(const QPoint& point) const override;
  void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

 protected:
  void changeEvent(QEvent* event) override;
  QRegion visualRegionForSelection(const QItemSelection& selection) const override;
  void paintEvent(QPaintEvent* event) override;
  void updateGeometries() override;
  void verticalScrollbarValueChanged(int value) override;
  void horizontalScrollbarValueChanged(int value) override;

 private:
  void FitRowHeight();
  int RowHeight() const;
  // The top of a row in the viewport, and the row at a height of the viewport (-1 where none).
  int RowTop(int row) const;
  int RowAtHeight(int y) const;
  TLogListModel* model_;
  bool layoutPending_ = false;  // rows came or went since the scroll bars were last fitted
};
