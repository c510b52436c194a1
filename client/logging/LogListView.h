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

// The hidden row header's sections: one for each block of rows, as high as its rows together, so
// that the header, which keeps a record for each of its sections, keeps one for a thousand rows
// and still gives the table the rows' whole height for its scrolling.
class TLogRowBlocks : public QAbstractTableModel {
 public:
  static constexpr int RowsPerBlock = 1024;
  using QAbstractTableModel::QAbstractTableModel;
  // Whole blocks come and go with the rows; Reset makes them again.
  void Fit(int rows);
  void Reset();
  int rowCount(const QModelIndex& parent = QModelIndex()) const override { return parent.isValid() ? 0 : blocks_; }
  int columnCount(const QModelIndex& parent = QModelIndex()) const override { return parent.isValid() ? 0 : 1; }
  QVariant data(const QModelIndex&, int) const override { return QVariant(); }

 private:
  int blocks_ = 0;
};

// The view: one line per row, no widget per row, every row as high as the font's line. Since every
// row is one height, the view works out a row's place itself (its rectangle, the row under a point,
// the rows to paint, the selection's region, the scrolling to a row, the row the keys move to): the
// table's row header would sum every row's height again after each new row, so that one QSO would
// cost the log's length, and would keep a record for each row (its header shows blocks of rows).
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
  int RowHeight() const { return rowHeight_; }

  QRect visualRect(const QModelIndex& index) const override;
  QModelIndex indexAt(const QPoint& point) const override;
  void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

 protected:
  QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
  void changeEvent(QEvent* event) override;
  QRegion visualRegionForSelection(const QItemSelection& selection) const override;
  void paintEvent(QPaintEvent* event) override;
  void updateGeometries() override;
  void verticalScrollbarValueChanged(int value) override;
  void horizontalScrollbarValueChanged(int value) override;

 private:
  void FitRowHeight();
  // The row header's blocks for the model's rows, the last one as high as its rows.
  void FitRowBlocks();
  // The top of a row in the viewport, and the row at a height of the viewport (-1 where none).
  int RowTop(int row) const;
  int RowAtHeight(int y) const;
  TLogListModel* model_;
  TLogRowBlocks* blocks_;
  int rowHeight_ = 0;
  int partialBlock_ = -1;       // the block the header holds at less than a whole block's height
  bool layoutPending_ = false;  // rows came or went since the scroll bars were last fitted
};
