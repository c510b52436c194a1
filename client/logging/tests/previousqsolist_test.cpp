// The previous-QSO list on its own, without the main window: the question before it takes the right
// entry area and what each answer leaves, the rows in the order they were found, and the double-click
// that dials the earlier QSO up on the left radio.
#include <gtest/gtest.h>

#include <QAction>
#include <QHeaderView>
#include <QTreeWidget>
#include <QWidget>

#include <string>
#include <vector>

#include "client/logging/PreviousQsoList.h"
#include "platform/ui/Messages.h"
#include "platform/ui/tests/BoxWatcher.h"

namespace {

using tovra::logging::TPreviousQso;

class PreviousQsoListTest : public testing::Test {
 protected:
  PreviousQsoListTest() : window_(new QWidget) {
    list_ = new QTreeWidget(window_);
    rightEntry_ = new QWidget(window_);
    useRightArea_ = new QAction("Use Right Radio Area for Previous QSO Info", window_);
    useRightArea_->setCheckable(true);
    prev_ = new TPreviousQsoList(
        window_, {.List = list_,
                  .RightEntry = rightEntry_,
                  .UseRightArea = useRightArea_,
                  .Find =
                      [this](const std::string& key, bool byQth) {
                        calls_.push_back((byQth ? "qth " : "call ") + key);
                        return found_;
                      },
                  .Wanted = [this](bool wanted) { calls_.push_back(wanted ? "wanted" : "not wanted"); },
                  .SetRadioFrequency = [this](int side, const std::string& f) {
                    calls_.push_back("freq " + std::to_string(side) + " " + f);
                  },
                  .SetRadioMode = [this](int side, const std::string& m) {
                    calls_.push_back("mode " + std::to_string(side) + " " + m);
                  },
                  .FocusEntry = [this] { calls_.push_back("focus"); }});
  }
  ~PreviousQsoListTest() override { delete window_; }

  std::vector<std::string> Column(int c) const {
    std::vector<std::string> texts;
    for (int r = 0; r < list_->topLevelItemCount(); ++r) texts.push_back(list_->topLevelItem(r)->text(c).toStdString());
    return texts;
  }

  QWidget* window_;
  QTreeWidget* list_;
  QWidget* rightEntry_;
  QAction* useRightArea_;
  TPreviousQsoList* prev_;
  std::vector<TPreviousQso> found_{{"14025", "CW", "OH", "K1AB", "ME"}, {"7030", "CW", "OH", "K1AB", "NH"}};
  std::vector<std::string> calls_;
};

TEST_F(PreviousQsoListTest, ColumnsAreReadyBeforeTheFirstLookup) {
  ASSERT_EQ(list_->columnCount(), 5);
  EXPECT_EQ(list_->headerItem()->text(3), "Rcvd Call");
  EXPECT_TRUE(list_->uniformRowHeights());
  EXPECT_GT(prev_->PrevQsoColumnWidth("Rcvd Call"), prev_->PrevQsoColumnWidth("Mode"));
}

TEST_F(PreviousQsoListTest, AHiddenListTakesTheRightEntryAreaOnlyWhenTheOperatorSaysYes) {
  struct TCase {
    TMsgResult Answer;
    bool Shown;
    std::vector<std::string> Calls;
  };
  const TCase cases[] = {
      {mrNo, false, {"not wanted"}},
      {mrYes, true, {"wanted", "call K1AB"}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Shown ? "yes" : "no");
    calls_.clear();
    list_->hide();
    rightEntry_->show();
    useRightArea_->setChecked(false);
    TBoxWatcher boxes{TBoxWatcher::kReadAfterwards};
    boxes.ExpectMessage("Replace right QSO Entry area with previous QSO window?", c.Answer);
    prev_->FillPreviousQsoList("K1AB");
    EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{"Replace right QSO Entry area with previous QSO window?"}));
    EXPECT_EQ(calls_, c.Calls);
    EXPECT_EQ(prev_->InUse, c.Shown);
    EXPECT_EQ(!list_->isHidden(), c.Shown);
    EXPECT_EQ(rightEntry_->isHidden(), c.Shown);
    EXPECT_EQ(useRightArea_->isChecked(), c.Shown);
    EXPECT_EQ(list_->topLevelItemCount(), c.Shown ? 2 : 0);
  }
}

TEST_F(PreviousQsoListTest, AShownListIsRefilledInTheOrderFoundWithoutAsking) {
  list_->show();
  TBoxWatcher boxes{TBoxWatcher::kReadAfterwards};
  prev_->FillPreviousQsoList("K1AB");
  found_ = {{"21040", "CW", "OH", "K1AB", "ME"}};
  prev_->FillPreviousQsoList("ME", true);
  EXPECT_EQ(boxes.Count(), 0u);
  EXPECT_EQ(calls_, (std::vector<std::string>{"call K1AB", "qth ME"}));
  EXPECT_EQ(Column(0), (std::vector<std::string>{"21040"})) << "the earlier rows are gone";
  EXPECT_EQ(Column(4), (std::vector<std::string>{"ME"}));
}

// A fill sets the list up first: its columns come back as made, whatever became of them.
TEST_F(PreviousQsoListTest, AFillLeavesTheFiveColumnsSizingThemselves) {
  list_->show();
  const auto standsAsMade = [this] {
    const char* captions[] = {"Freq", "Mode", "Sent Qth", "Rcvd Call", "Rcvd Qth"};
    if (list_->columnCount() != 5) return false;
    for (int c = 0; c < 5; ++c)
      if (list_->headerItem()->text(c) != captions[c] ||
          list_->header()->sectionResizeMode(c) != QHeaderView::ResizeToContents)
        return false;
    return true;
  };
  prev_->FillPreviousQsoList("K1AB");
  EXPECT_TRUE(standsAsMade());
  list_->setColumnCount(2);
  prev_->FillPreviousQsoList("K1AB");
  EXPECT_TRUE(standsAsMade()) << "two columns left";
  list_->header()->setSectionResizeMode(QHeaderView::Interactive);
  prev_->FillPreviousQsoList("K1AB");
  EXPECT_TRUE(standsAsMade()) << "fixed widths left";
  EXPECT_EQ(Column(3), (std::vector<std::string>{"K1AB", "K1AB"}));
}

TEST_F(PreviousQsoListTest, DoubleClickDialsTheEarlierQsoUpOnTheLeftRadio) {
  prev_->lvPrevQsoDblClick();
  EXPECT_TRUE(calls_.empty()) << "nothing to dial";
  list_->show();
  prev_->FillPreviousQsoList("K1AB");
  calls_.clear();
  list_->setCurrentItem(list_->topLevelItem(1));
  emit list_->itemDoubleClicked(list_->topLevelItem(1), 0);
  EXPECT_EQ(calls_, (std::vector<std::string>{"freq 1 7030000", "mode 1 CW", "focus"}));
}

}  // namespace
