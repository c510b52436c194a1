// The log list's logging steps on their own, without the main window and without a contest: the newest
// serial number the log sent, the columns' widths, the last line shown, a line that is no QSO, and the
// extended log with what the status bar says about it. The list's rows are placed and drawn where a
// plain table puts them.
#include <gtest/gtest.h>

#include <QAction>
#include <QFontMetrics>
#include <QHeaderView>
#include <QImage>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QWidget>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "client/core/Appunit.h"
#include "client/logging/Entrywork.h"
#include "client/logging/LogListView.h"
#include "client/logging/LogServices.h"
#include "client/logging/LogText.h"
#include "client/logging/Loglines.h"
#include "platform/core/Paths.h"
#include "platform/ui/tests/EventWait.h"

namespace {

using tovra::logging::TLogItem;

class LogLinesTest : public testing::Test {
 protected:
  LogLinesTest() : logs_(core_), window_(new QWidget) {
    TovraClientApp = &core_;
    list_ = new TLogListView(window_);
    localLog_ = new QAction(window_);
    lines_ = new TLogLines(window_, {.LogList = list_,
                                     .ViewLocalLog = localLog_,
                                     .Work = &work_,
                                     .CurrentCounty = &county_,
                                     .ExtendedLogFile = &extendedLog_,
                                     .Logs = [this]() -> tovra::logging::TLogServices& { return logs_; },
                                     .LoadLogList = [this] { calls_.push_back("load"); },
                                     .RefillLogList = [this] { calls_.push_back("refill"); },
                                     .RefreshScoreGrid = [this] { calls_.push_back("score"); },
                                     .ShowStatus = [this](int panel, const std::string& text) {
                                       calls_.push_back(std::to_string(panel) + ":" + text);
                                     }});
  }
  ~LogLinesTest() override {
    delete window_;
    TovraClientApp = nullptr;
  }

  TTovraClientApp core_;
  tovra::logging::TLogServices logs_;
  QWidget* window_;
  TLogListView* list_;
  QAction* localLog_;
  TEntryWork work_;
  std::string county_ = "#", extendedLog_;
  TLogLines* lines_;
  std::vector<std::string> calls_;
};

TEST_F(LogLinesTest, NewestSerialNumberTheLogSent) {
  tovra::logging::TLogList& log = logs_.MainLog;
  EXPECT_EQ(lines_->FindLastSerialNumber(), 0) << "no columns";
  log.SetCaptions({"ID", "RcvdCall", "SentNr", "RcvdRST"});
  EXPECT_EQ(lines_->FindLastSerialNumber(), 0) << "no QSOs";
  struct TCase {
    std::vector<std::string> sent;  // oldest first
    int number;
  };
  const TCase cases[] = {
      {{"1", "2", "3"}, 3},
      {{"41", "42", "599"}, 42},         // a report is no serial number
      {{"7", "CT", ""}, 7},              // nor a section or nothing
      {{"5"}, 5},
      {{"599", "MA"}, 0},
  };
  for (const TCase& c : cases) {
    log.Items.clear();
    for (size_t i = 0; i < c.sent.size(); ++i)
      log.Items.push_back(TLogItem{"1A" + std::to_string(i), {"K3AA", c.sent[i], "599"}});
    EXPECT_EQ(lines_->FindLastSerialNumber(), c.number) << c.sent.back();
  }
  log.Items.push_back(TLogItem{"1A9", {"K3AA"}});
  EXPECT_EQ(lines_->FindLastSerialNumber(), 0) << "a short line is passed over, the number before it is a report";
}

// After each logged QSO only the new items are looked at; a list changed otherwise (shorter, the item
// that gave the answer revised, other columns) is walked again: the answer is always the walk's.
TEST_F(LogLinesTest, SerialNumberAfterAppendIsTheWalksAnswer) {
  tovra::logging::TLogList& log = logs_.MainLog;
  log.SetCaptions({"ID", "RcvdCall", "SentNr", "RcvdRST"});
  auto append = [&log](const std::string& sent) {
    log.Items.push_back(TLogItem{std::to_string(log.Items.size() + 1) + "A", {"K3AA", sent, "599"}});
  };
  EXPECT_EQ(lines_->LastSerialNumberAfterAppend(), 0) << "no QSOs";
  struct TStep {
    const char* what;
    std::function<void()> change;
    int number;
  };
  const TStep steps[] = {
      {"two numbers", [&] { append("1"), append("2"); }, 2},
      {"a report", [&] { append("599"); }, 2},
      {"sections", [&] { append("CT"), append("MA"), append("CT"); }, 2},
      {"a number", [&] { append("3"); }, 3},
      {"the newest deleted", [&] { log.Items.pop_back(); }, 2},
      {"the answer's item revised", [&] { log.Items[1] = TLogItem{"2A", {"K3AA", "MA", "599"}}; }, 1},
      {"a number after the revision", [&] { append("7"); }, 7},
      {"the list refilled", [&] { log.Items.clear(), append("4"), append("CT"); }, 4},
      {"another log, longer, its first item alike",
       [&] {
         log.Items = {TLogItem{"9B", {"K3AA", "4", "599"}}, TLogItem{"10B", {"K3AA", "15", "599"}},
                      TLogItem{"11B", {"K3AA", "CT", "599"}}};
       },
       15},
      {"no number column", [&] { log.SetCaptions({"ID", "RcvdCall", "SentRST"}), append("9"); }, 0},
  };
  for (const TStep& step : steps) {
    step.change();
    EXPECT_EQ(lines_->LastSerialNumberAfterAppend(), step.number) << step.what;
    EXPECT_EQ(lines_->FindLastSerialNumber(), step.number) << step.what << ": the walk";
    EXPECT_EQ(lines_->LastSerialNumberAfterAppend(), step.number) << step.what << ": asked again";
  }
}

TEST_F(LogLinesTest, ColumnsFitTheirWidestValueAndLastLineShows) {
  const QFontMetrics metrics(list_->font());
  EXPECT_EQ(lines_->LogColumnWidth("ID"), 1);
  EXPECT_EQ(lines_->LogColumnWidth("op"), 1);
  EXPECT_EQ(lines_->LogColumnWidth("KHz"), std::max(metrics.horizontalAdvance("14025.0"), metrics.horizontalAdvance("KHz")) + 15);
  EXPECT_EQ(lines_->LogColumnWidth("Remarks"), std::max(10, metrics.horizontalAdvance("Remarks")) + 15);
  // A module's own caption of a call column fits a whole call.
  for (const char* caption : {"SCall", "HisCall", "RcvdCall"})
    EXPECT_GE(lines_->LogColumnWidth(caption), metrics.horizontalAdvance("N3FJP/M") + 15) << caption;

  tovra::logging::TLogList& log = logs_.MainLog;
  log.SetCaptions({"ID", "RcvdCall"});
  for (int i = 1; i <= 3; ++i) log.Items.push_back(TLogItem{"1A" + std::to_string(i), {"K3A" + std::to_string(i)}});
  list_->Model()->Show(&log, "");
  lines_->ShowLastLogEntry();
  EXPECT_EQ(list_->CurrentRow(), 2);

  EXPECT_TRUE(lines_->AddLogLineToList("NOTE: 1A2 K3A2")) << "only QSO lines reach the list";
  EXPECT_EQ(list_->RowCount(), 3);
  EXPECT_TRUE(calls_.empty());
}

TEST_F(LogLinesTest, ExtendedLogAndItsStatus) {
  QTemporaryDir dir;
  extendedLog_ = dir.filePath("extended.log").toStdString();
  lines_->AppendExtendedLogLine("QSO line");
  std::ifstream file(extendedLog_);
  std::string first;
  std::getline(file, first);
  EXPECT_NE(first.find("QSO line"), std::string::npos);
  EXPECT_EQ(calls_, (std::vector<std::string>{"2: Updating Extended Log to " + extendedLog_}));

  calls_.clear();
  extendedLog_ = dir.filePath("missing/extended.log").toStdString();
  lines_->AppendExtendedLogLine("QSO line");
  EXPECT_EQ(calls_, (std::vector<std::string>{"2: Updating Extended Log to " + extendedLog_,
                                              "2:Could not write the extended log " + extendedLog_}));
}

// A QSO's line is on the disk before the list takes its row: what the list shows, the file holds. The
// line is the row as the list keeps it (its values cut to the list's columns).
TEST(LogLinesFileTest, TheLineIsOnTheDiskBeforeTheRowShows) {
  QTemporaryDir dir;
  SetProgramFolderForTests(dir.path().toStdString());
  TTovraClientApp core;
  TovraClientApp = &core;
  core.BuildFileTable();
  {
    tovra::logging::TLogServices logs(core);
    QWidget window;
    auto* view = new TLogListView(&window);
    auto* localLog = new QAction(&window);
    TEntryWork work;
    std::string county = "#", extendedLog;
    TLogLines lines(&window, {.LogList = view,
                              .ViewLocalLog = localLog,
                              .Work = &work,
                              .CurrentCounty = &county,
                              .ExtendedLogFile = &extendedLog,
                              .Logs = [&logs]() -> tovra::logging::TLogServices& { return logs; },
                              .LoadLogList = [] {},
                              .RefillLogList = [] {},
                              .RefreshScoreGrid = [] {},
                              .ShowStatus = [](int, const std::string&) {}});
    const std::string path = core.Files().LogViewFile;
    logs.MainLog.SetCaptions({"ID", "RcvdCall", "RcvdQTH"});
    view->Model()->Show(&logs.MainLog, "");
    std::vector<std::string> onDiskAtRow;
    QObject::connect(view->Model(), &QAbstractItemModel::rowsInserted, [&] {
      std::ifstream in(path);
      std::string last;
      for (std::string line; std::getline(in, line);) last = line;
      onDiskAtRow.push_back(last);
    });
    ASSERT_TRUE(lines.AddLogLineToList("QSO:1A K3AAA KEN"));
    ASSERT_TRUE(lines.AddLogLineToList("QSO:2A N3ZZZ NCC 599 extra"));
    EXPECT_EQ(onDiskAtRow, (std::vector<std::string>{"QSO:1A K3AAA KEN", "QSO:2A N3ZZZ NCC"}));
    EXPECT_EQ(view->RowCount(), 2);
    EXPECT_EQ(view->CurrentRow(), 1) << "the newest row is the one shown";
    tovra::logging::WaitForLogSync();
  }
  TovraClientApp = nullptr;
  SetProgramFolderForTests("");
}

// The list works out its rows' places and its keys' moves itself, its row header holding blocks of
// rows. A plain table over the same rows, sized, selected and scrolled alike, is what it must answer
// and look like: the newest row selected at the bottom, a row in the middle, the first row again, the
// keys that move the current row, and QSOs logged across the end of a block.
TEST(LogListViewTest, RowsStandAndAreDrawnWhereTheTablePutsThem) {
  tovra::logging::TLogList log;
  log.SetCaptions({"ID", "RcvdCall", "RcvdQTH", "Remarks"});
  for (int i = 1; i <= 2047; ++i)
    log.Items.push_back(TLogItem{std::to_string(i) + "A", {"K3A" + std::to_string(i), "KEN", "row " + std::to_string(i)}});
  QWidget window;
  window.setAttribute(Qt::WA_DontShowOnScreen);
  window.resize(360, 260);
  TLogListView list(&window);
  QTableView table(&window);
  list.Model()->Show(&log, "");
  table.setModel(list.Model());
  table.setSelectionBehavior(QAbstractItemView::SelectRows);
  table.setSelectionMode(QAbstractItemView::SingleSelection);
  table.setShowGrid(false);
  table.setWordWrap(false);
  table.setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  table.setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  table.verticalHeader()->hide();
  table.verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  table.verticalHeader()->setDefaultSectionSize(list.RowHeight());
  table.verticalScrollBar()->setSingleStep(list.verticalScrollBar()->singleStep());
  table.horizontalHeader()->setStretchLastSection(false);
  table.horizontalHeader()->setDefaultAlignment(list.horizontalHeader()->defaultAlignment());
  table.horizontalHeader()->setHighlightSections(false);
  for (int column = 0; column < list.ColumnCount(); ++column) {
    list.setColumnWidth(column, 70 + 20 * column);
    table.setColumnWidth(column, 70 + 20 * column);
  }
  for (QTableView* view : {static_cast<QTableView*>(&list), &table}) {
    view->setFocusPolicy(Qt::NoFocus);
    view->setGeometry(0, 0, 360, 260);
  }
  window.show();
  ASSERT_TRUE(ServeEventsUntil([&] { return list.viewport()->height() > 0 && table.viewport()->height() > 0; }, 60000));

  EXPECT_EQ(list.verticalHeader()->count(), 2) << "a section for each block of rows";
  for (const int row : {2046, 1030, 150, 0}) {
    list.SelectRow(row);
    const QModelIndex at = table.model()->index(row, 0);
    table.selectionModel()->setCurrentIndex(at, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    table.scrollTo(at);
    QCoreApplication::processEvents();
    EXPECT_EQ(list.verticalScrollBar()->value(), table.verticalScrollBar()->value()) << row;
    EXPECT_EQ(list.verticalScrollBar()->maximum(), table.verticalScrollBar()->maximum()) << row;
    EXPECT_TRUE(list.IsRowSelected(row));
    for (int column = 0; column < list.ColumnCount(); ++column) {
      const QModelIndex cell = table.model()->index(row, column);
      EXPECT_EQ(list.visualRect(cell), table.visualRect(cell)) << row << "," << column;
    }
    for (const QPoint point : {QPoint(5, 3), QPoint(100, 130), QPoint(200, list.viewport()->height() - 2)})
      EXPECT_EQ(list.indexAt(point), table.indexAt(point)) << row << " at " << point.x() << "," << point.y();
    EXPECT_TRUE(list.viewport()->grab().toImage() == table.viewport()->grab().toImage()) << row;
  }

  // The keys move the current row and column as they move the table's.
  const struct {
    int Key;
    Qt::KeyboardModifiers Modifiers;
  } keys[] = {{Qt::Key_Down, Qt::NoModifier},     {Qt::Key_PageDown, Qt::NoModifier}, {Qt::Key_Right, Qt::NoModifier},
              {Qt::Key_PageDown, Qt::NoModifier}, {Qt::Key_Up, Qt::NoModifier},       {Qt::Key_End, Qt::ControlModifier},
              {Qt::Key_Down, Qt::NoModifier},     {Qt::Key_PageUp, Qt::NoModifier},   {Qt::Key_Left, Qt::NoModifier},
              {Qt::Key_End, Qt::NoModifier},      {Qt::Key_Right, Qt::NoModifier},    {Qt::Key_Home, Qt::NoModifier},
              {Qt::Key_Home, Qt::ControlModifier}, {Qt::Key_Up, Qt::NoModifier},      {Qt::Key_PageUp, Qt::NoModifier}};
  for (const auto& key : keys) {
    for (QTableView* view : {static_cast<QTableView*>(&list), &table}) {
      QKeyEvent press(QEvent::KeyPress, key.Key, key.Modifiers);
      QCoreApplication::sendEvent(view, &press);
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(list.currentIndex(), table.currentIndex()) << key.Key;
    EXPECT_TRUE(list.IsRowSelected(list.CurrentRow())) << key.Key;
    EXPECT_EQ(list.verticalScrollBar()->value(), table.verticalScrollBar()->value()) << key.Key;
  }

  // Each QSO logged adds a row and selects it at the bottom, before the posted layout has run; the
  // second one begins a block.
  for (int i = 2048; i <= 2050; ++i) {
    list.Model()->Append(TLogItem{std::to_string(i) + "A", {"K3B" + std::to_string(i), "SUS", ""}});
    const int row = list.RowCount() - 1;
    list.SelectRow(row);
    const QModelIndex at = table.model()->index(row, 0);
    table.selectionModel()->setCurrentIndex(at, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    table.scrollTo(at);
    EXPECT_EQ(list.verticalScrollBar()->value(), list.verticalScrollBar()->maximum()) << i;
    EXPECT_EQ(list.visualRect(at).bottom(), list.viewport()->height() - 1) << i;
    QCoreApplication::processEvents();
    EXPECT_EQ(list.verticalScrollBar()->value(), table.verticalScrollBar()->value()) << i;
    EXPECT_TRUE(list.viewport()->grab().toImage() == table.viewport()->grab().toImage()) << i;
  }
}

}  // namespace

