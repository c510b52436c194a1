// Revising and deleting QSOs on their own, without the main window: the Edit menu's two items, what they
// say over an empty log, the log list's first and last buttons and its keys before it has the focus.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QToolButton>
#include <QWidget>

#include <functional>
#include <string>
#include <vector>

#include "client/logging/LogListView.h"
#include "client/logging/Logrevisions.h"
#include "platform/ui/Messages.h"
#include "platform/ui/tests/BoxWatcher.h"

namespace {

using TStrings = std::vector<std::string>;
using tovra::logging::TLogItem;

class LogRevisionsTest : public testing::Test {
 protected:
  LogRevisionsTest() : window_(new QWidget) {
    edit_ = new QMenu("Edit", window_);
    edit_->addAction("Undo");
    list_ = new TLogListView(window_);
    last_ = new QToolButton(window_);
    first_ = new QToolButton(window_);
    log_.SetCaptions({"ID", "Call", "Exch"});
    revisions_ = new TLogRevisions(window_, {.Window = window_,
                                             .EditMenu = edit_,
                                             .LogList = list_,
                                             .LastButton = last_,
                                             .FirstButton = first_,
                                             .FocusEntry = [this] { calls_.push_back("focus"); },
                                             .ShowLastLogEntry = [this] { calls_.push_back("last"); }});
  }
  ~LogRevisionsTest() override { delete window_; }

  void Fill(int qsos) {
    for (int i = 1; i <= qsos; ++i)
      log_.Items.push_back(TLogItem{"1A" + std::to_string(i), {"K3AA" + std::to_string(i), "599"}});
    list_->Model()->Show(&log_, "");
  }

  QWidget* window_;
  QMenu* edit_;
  TLogListView* list_;
  QToolButton *last_, *first_;
  tovra::logging::TLogList log_;
  TLogRevisions* revisions_;
  TStrings calls_;
  TBoxWatcher messages_{TBoxWatcher::kReadAfterwards};
};

TEST_F(LogRevisionsTest, EditMenuEndsWithReviseAndRemove) {
  TStrings items;
  for (QAction* item : edit_->actions())
    items.push_back(item->objectName().toStdString() + "=" + item->text().toStdString());
  EXPECT_EQ(items, (TStrings{"=Undo", "ReviseLastLogEntry1=Revise Last Log Entry",
                             "RemoveLastLogEntry1=Remove Last Log Entry"}));
  EXPECT_EQ(window_->findChild<QAction*>("RemoveLastLogEntry1"), revisions_->RemoveLastLogEntry1);
}

TEST_F(LogRevisionsTest, AnEmptyLogHasNothingToReviseOrRemove) {
  struct Case {
    std::function<void()> press;
    std::string text;
  };
  for (const Case& c : {Case{[this] { revisions_->ReviseLastLogEntry1->trigger(); }, "No QSO in log to revise"},
                        Case{[this] { revisions_->RemoveLastLogEntry1->trigger(); }, "No QSO in log to remove"},
                        Case{[this] { last_->click(); }, ""}, Case{[this] { first_->click(); }, ""}}) {
    messages_.Clear();
    c.press();
    EXPECT_EQ(messages_.LastText(), c.text);
  }
  EXPECT_TRUE(calls_.empty()) << "no focus move and no scrolling over an empty log";
}

TEST_F(LogRevisionsTest, FirstAndLastButtonsAndKeysBeforeTheFocus) {
  Fill(3);
  first_->click();
  EXPECT_EQ(list_->CurrentRow(), 0);
  last_->click();
  EXPECT_EQ(calls_, TStrings{"last"});

  // Delete before the list has the focus is swallowed: the QSO stays.
  QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
  QApplication::sendEvent(list_, &del);
  EXPECT_EQ(list_->RowCount(), 3);
  EXPECT_EQ(log_.Items.size(), 3u);
  EXPECT_TRUE(messages_.Texts().empty());
}

}  // namespace
