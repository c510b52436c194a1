// The log list's model: rows over the list's items in the local or the team view, a QSO appended as one
// inserted row, a revision as one changed row, a deletion as one removed row.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/logging/LogListView.h"

namespace {

using tovra::logging::TLogItem;
using tovra::logging::TLogList;

TLogItem Qso(const std::string& id, std::vector<std::string> values = {"14025", "CW"}) { return {id, std::move(values)}; }

// Counts what the model tells its views.
struct TModelEvents {
  explicit TModelEvents(TLogListModel& model) {
    QObject::connect(&model, &QAbstractItemModel::rowsInserted, [this](const QModelIndex&, int first, int last) {
      inserted.push_back(first);
      EXPECT_EQ(first, last);
    });
    QObject::connect(&model, &QAbstractItemModel::rowsRemoved,
                     [this](const QModelIndex&, int first, int) { removed.push_back(first); });
    QObject::connect(&model, &QAbstractItemModel::dataChanged,
                     [this](const QModelIndex& from, const QModelIndex&) { changed.push_back(from.row()); });
    QObject::connect(&model, &QAbstractItemModel::modelReset, [this] { ++resets; });
  }
  std::vector<int> inserted, removed, changed;
  int resets = 0;
};

std::vector<std::string> Ids(const TLogListModel& model) {
  std::vector<std::string> ids;
  for (int row = 0; row < model.rowCount(); ++row) ids.push_back(model.index(row, 0).data().toString().toStdString());
  return ids;
}

TLogList PartyList() {
  TLogList list;
  list.SetCaptions({"ID", "KHz", "Mode", "RcvdCall"});
  for (const char* id : {"1A", "1B", "2A"}) list.Items.push_back(Qso(id));
  return list;
}

TEST(LogListModel, TheTeamViewShowsEveryQsoAndAnAppendedQsoIsOneInsertedRow) {
  TLogList list = PartyList();
  TLogListModel model;
  model.Show(&list, "");
  TModelEvents events(model);
  EXPECT_EQ(Ids(model), (std::vector<std::string>{"1A", "1B", "2A"}));
  ASSERT_EQ(model.columnCount(), 4);
  EXPECT_EQ(model.headerData(3, Qt::Horizontal).toString(), "RcvdCall");
  EXPECT_EQ(model.index(0, 1).data().toString(), "14025");
  EXPECT_EQ(model.index(0, 3).data().toString(), "") << "a column the QSO has no value for is empty";

  model.Append(Qso("3A", {"7025", "CW", "W1AW"}));
  EXPECT_EQ(events.inserted, (std::vector<int>{3}));
  EXPECT_EQ(events.resets, 0);
  ASSERT_EQ(list.Items.size(), 4u);
  EXPECT_EQ(model.index(3, 3).data().toString(), "W1AW");
  EXPECT_EQ(model.ItemOfRow(3), 3);
}

TEST(LogListModel, TheLocalViewShowsThisPositionsQsosOnly) {
  TLogList list = PartyList();
  TLogListModel model;
  model.Show(&list, "A");
  TModelEvents events(model);
  EXPECT_EQ(Ids(model), (std::vector<std::string>{"1A", "2A"}));
  EXPECT_EQ(model.ItemOfRow(1), 2);
  EXPECT_EQ(model.RowOfItem(1), -1) << "1B is not shown";
  EXPECT_EQ(model.ItemOfRow(2), -1);

  model.Append(Qso("2B"));  // a team QSO: in the list, not in the local view
  model.Append(Qso("3A"));
  EXPECT_EQ(list.Items.size(), 5u);
  EXPECT_EQ(events.inserted, (std::vector<int>{2}));
  EXPECT_EQ(Ids(model), (std::vector<std::string>{"1A", "2A", "3A"}));

  // The team view again.
  model.Show(&list, "");
  EXPECT_EQ(events.resets, 1);
  EXPECT_EQ(model.rowCount(), 5);
}

TEST(LogListModel, ARemovedQsoTakesItsRowAndTheLaterRowsKeepTheirQsos) {
  TLogList list = PartyList();
  list.Items.push_back(Qso("3A"));
  TLogListModel model;
  model.Show(&list, "A");  // rows: 1A 2A 3A over items 0 2 3
  TModelEvents events(model);

  model.Remove(1);  // 1B, not shown: no row goes, the later rows follow their items
  EXPECT_TRUE(events.removed.empty());
  EXPECT_EQ(Ids(model), (std::vector<std::string>{"1A", "2A", "3A"}));
  EXPECT_EQ(model.ItemOfRow(2), 2);

  model.Remove(1);  // 2A
  EXPECT_EQ(events.removed, (std::vector<int>{1}));
  EXPECT_EQ(Ids(model), (std::vector<std::string>{"1A", "3A"}));
  EXPECT_EQ(model.RowOfItem(1), 1);

  list.Items[1].SubItems.Set(0, "7025");
  model.ItemChanged(1);
  EXPECT_EQ(events.changed, (std::vector<int>{1}));
  EXPECT_EQ(model.index(1, 1).data().toString(), "7025");
  model.Remove(7);  // no such item: nothing
  EXPECT_EQ(list.Items.size(), 2u);

  // The position's own QSOs first, then a team QSO among them: a QSO of the first ones removed.
  TLogList own;
  own.SetCaptions({"ID", "KHz", "Mode"});
  for (const char* id : {"1A", "2A", "3A", "1B", "4A"}) own.Items.push_back(Qso(id));
  model.Show(&own, "A");
  TModelEvents after(model);
  model.Remove(0);
  EXPECT_EQ(after.removed, (std::vector<int>{0}));
  EXPECT_EQ(Ids(model), (std::vector<std::string>{"2A", "3A", "4A"}));
  EXPECT_EQ(model.ItemOfRow(2), 3);
  EXPECT_EQ(model.RowOfItem(3), 2);
  EXPECT_EQ(model.RowOfItem(2), -1) << "1B is not shown";
  model.Append(Qso("5A"));
  EXPECT_EQ(after.inserted, (std::vector<int>{3}));
  EXPECT_EQ(Ids(model), (std::vector<std::string>{"2A", "3A", "4A", "5A"}));
  EXPECT_EQ(model.RowOfItem(4), 3);
}

TEST(LogListModel, AListWithoutAHeaderStillShowsItsIdsAndNewColumnsRefill) {
  TLogList list;
  TLogListModel model;
  EXPECT_EQ(model.rowCount(), 0);
  EXPECT_EQ(model.columnCount(), 0);
  model.Show(&list, "");
  model.Append(Qso("1B"));
  ASSERT_EQ(model.columnCount(), 1);
  EXPECT_EQ(model.index(0, 0).data().toString(), "1B");

  TModelEvents events(model);
  list.SetCaptions({"ID", "KHz", "Mode"});
  model.Append(Qso("2B"));  // the first QSO of a new header: the columns come with a refill
  EXPECT_EQ(events.resets, 1);
  EXPECT_EQ(model.columnCount(), 3);
  EXPECT_EQ(Ids(model), (std::vector<std::string>{"1B", "2B"}));
}

}  // namespace
