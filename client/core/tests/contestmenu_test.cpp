// The contest's own menu and the radios' mode menus on their own, without the main window: the
// module's entries as commands, separators and submenus before Help, the menu of an earlier contest
// gone at each build, the chosen command or mode reaching its step, and the journal of steps.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>

#include <string>
#include <vector>

#include "client/core/Contestmenu.h"

namespace {

using TStrings = std::vector<std::string>;

// A menu as text: "-" for a line, "Title[a,b]" for a submenu, else the item's caption as shown.
std::string Shape(const QMenu* menu) {
  std::string shape;
  for (const QAction* item : menu->actions()) {
    if (!shape.empty()) shape += ",";
    if (item->isSeparator()) shape += "-";
    else if (item->menu() != nullptr) shape += item->text().toStdString() + "[" + Shape(item->menu()) + "]";
    else shape += item->text().toStdString();
  }
  return shape;
}

class ContestMenuTest : public testing::Test {
 protected:
  ContestMenuTest() : window_(new QWidget) {
    bar_ = new QMenuBar(window_);
    bar_->addMenu("File");
    help_ = bar_->addMenu("Help");
    for (const char* name : {"ChangeModeofLeftRadio1", "ChangeModeofRightRadio1"}) {
      auto* menu = new QMenu(window_);
      menu->setObjectName(name);
      menu->addAction("stale");
    }
    menu_ = new TContestMenu(
        window_, {.MenuBar = bar_,
                  .Before = help_,
                  .Window = window_,
                  .MenuEntries = [this](TStringList& entries) {
                    for (const std::string& entry : entries_) entries.Add(entry);
                  },
                  .RunCommand = [this](const std::string& caption) { calls_.push_back("run " + caption); },
                  .ModeNames = [](int side, TStringList& modes) {
                    for (const char* mode : {"USB", "CW", "LSB"}) modes.Add(mode);
                    if (side == 2) modes.Add("AM");
                  },
                  .SelectMode = [this](int side, const std::string& mode) {
                    calls_.push_back("mode " + std::to_string(side) + " " + mode);
                  }});
  }
  ~ContestMenuTest() override { delete window_; }

  TStrings BarTitles() const {
    TStrings titles;
    for (const QAction* menu : bar_->actions()) titles.push_back(menu->text().toStdString());
    return titles;
  }
  QMenu* ModeMenu(int side) const {
    return window_->findChild<QMenu*>(side == 1 ? "ChangeModeofLeftRadio1" : "ChangeModeofRightRadio1");
  }

  QWidget* window_;
  QMenuBar* bar_;
  QMenu* help_;
  TContestMenu* menu_;
  TStrings entries_, calls_;
};

TEST_F(ContestMenuTest, BuildsTheModulesMenuBeforeHelpAndDropsTheEarlierOne) {
  struct Case {
    TStrings entries;
    TStrings bar;       // the menu bar's titles after the build
    std::string shape;  // the contest menu's items, "" without one
  };
  const Case cases[] = {
      {{"QP Tools", "Plan Route", "-", "Maps:Show:-:Hide", "R&R Log"},
       {"File", "QP Tools", "Help"},
       "Plan Route,-,Maps[Show,-,Hide],R&&R Log"},
      {{"Sprint"}, {"File", "Help"}, ""},  // a title alone is no menu: the earlier one goes all the same
      {{"A&B", "One"}, {"File", "A&&B", "Help"}, "One"},
      {{}, {"File", "Help"}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bar.size() > 2 ? c.bar[1] : "no menu");
    entries_ = c.entries;
    menu_->Build();
    EXPECT_EQ(BarTitles(), c.bar);
    EXPECT_EQ(menu_->Menu != nullptr ? Shape(menu_->Menu) : "", c.shape);
    EXPECT_EQ(window_->findChildren<QMenu*>("ContestMenu").size(), menu_->Menu != nullptr ? 1 : 0);
  }
}

TEST_F(ContestMenuTest, ACommandReachesItsStepByTheModulesCaption) {
  entries_ = {"QP Tools", "Maps:Show:Hide", "R&R Log"};
  menu_->Build();
  menu_->Menu->actions()[0]->menu()->actions()[1]->trigger();
  menu_->Menu->actions()[1]->trigger();
  EXPECT_EQ(calls_, (TStrings{"run Hide", "run R&R Log"}));
}

TEST_F(ContestMenuTest, ModeMenusListTheDriversModesSortedAndSelectThem) {
  for (int side : {1, 2, 3}) menu_->RebuildModeMenu(side);
  EXPECT_EQ(Shape(ModeMenu(1)), "CW,LSB,USB");
  EXPECT_EQ(Shape(ModeMenu(2)), "AM,CW,LSB,USB");
  ModeMenu(1)->actions()[1]->trigger();
  ModeMenu(2)->actions()[0]->trigger();
  EXPECT_EQ(calls_, (TStrings{"mode 1 LSB", "mode 2 AM"}));
}

TEST_F(ContestMenuTest, TheJournalNotesEveryStepAndRunsThoseThatExist) {
  int runs = 0;
  menu_->Step("LoadLogViewFile", [&] { ++runs; });
  menu_->Step("ShowWizard");
  menu_->Step("RefreshScoreGrid", {});
  EXPECT_EQ(runs, 1);
  const TStringList& journal = menu_->Journal();
  ASSERT_EQ(journal.Count(), 3);
  EXPECT_EQ(journal[0], "LoadLogViewFile");
  EXPECT_EQ(journal[2], "RefreshScoreGrid");
  menu_->ClearJournal();
  EXPECT_TRUE(menu_->Journal().Empty());
}

}  // namespace
