// The Edit menu and the entry options on their own, without the main window: where they stand, and what
// each item asks of the window and does to the spot entry lines.
#include <gtest/gtest.h>

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>

#include <string>
#include <vector>

#include "client/logging/Entryoptions.h"

namespace {

using TTexts = std::vector<std::string>;

// Gives TEntryOptionsMenu a small menu bar, lets it add its own menu and items, then triggers
// those items and compares what they asked for. The callbacks handed over only append a word to
// calls_, and Texts turns a list of actions into captions so that menu order can be compared in
// one step. Within a test the menu is shared, so a checkable item carries its state from one step
// to the next.
TTexts Texts(const QList<QAction*>& items) {
  TTexts texts;
  for (const QAction* item : items) texts.push_back(item->text().toStdString());
  return texts;
}

class EntryOptionsTest : public testing::Test {
 protected:
  EntryOptionsTest() : window_(new QWidget) {
    bar_ = new QMenuBar(window_);
    bar_->addMenu("File");
    options_ = bar_->addMenu("Options");
    extendedLog_ = options_->addAction("Setup Extended Log");
    // Stands after the anchor item so that the order test can tell inserting behind the anchor
    // from appending at the end.
    options_->addAction("Play Sounds");
    autoFill_ = new QAction("Auto-Fill Previous Exchange Info", window_);
    // The reference to the pointer lets the loop fill the array itself.
    for (QLineEdit*& spot : spots_) spot = new QLineEdit(window_);
    // Makes a callback that records a fixed word. It keeps only the pointer, which is fine for
    // string literals because they last as long as the program.
    auto note = [this](const char* what) { return [this, what] { calls_.push_back(what); }; };
    menu_ = new TEntryOptionsMenu(window_, {.MenuBar = bar_,
                                            .Options = options_,
                                            .After = extendedLog_,
                                            .AutoFill = autoFill_,
                                            .SpotEntries = {spots_[0], spots_[1]},
                                            .ChoosePreviousExchangeFiles = note("choose"),
                                            .LoadExchangeInfoFromFiles = note("load"),
                                            .EndManualTracking =
                                                [this](int side) { calls_.push_back("track " + std::to_string(side)); },
                                            .SilentlyLog = note("log")});
  }
  ~EntryOptionsTest() override { delete window_; }

  QWidget* window_;
  QMenuBar* bar_;
  QMenu* options_;
  QAction *extendedLog_, *autoFill_;
  QLineEdit* spots_[2] = {};
  TEntryOptionsMenu* menu_;
  TTexts calls_;
};

TEST_F(EntryOptionsTest, EditFollowsTheFirstMenuAndTheOptionsFollowTheExtendedLog) {
  EXPECT_EQ(Texts(bar_->actions()), (TTexts{"File", "Edit", "Options"}));
  EXPECT_EQ(Texts(menu_->MenuEdit->actions()), (TTexts{"Silently Log QSO"}));
  EXPECT_EQ(Texts(options_->actions()),
            (TTexts{"Setup Extended Log", "Show Similar Calls During Entry", "Use Spot Windows for Call Search",
                    "Use Partial Call Correction", "Load Exchange Info", "Play Sounds"}));
  for (const QAction* item : {autoFill_, menu_->ShowSimilarCallsDuringEntry1, menu_->UseSpotWindowforCallSearch1,
                              menu_->UsePartialCallCorrection1})
    EXPECT_TRUE(item->isCheckable()) << item->text().toStdString();
  EXPECT_EQ(window_->findChild<QAction*>("SilentlyLogQSO1")->text(), "Silently Log QSO") << "found on the window";
}

TEST_F(EntryOptionsTest, EachItemAsksTheWindowForWhatItNeeds) {
  struct TCase {
    const char* Name;
    std::function<void()> Act;
    TTexts Calls;
  };
  // The order matters: trigger() flips a checkable item, so the first case turns similar calls on
  // and the second turns it off, which asks for nothing. The last case emits aboutToShow directly,
  // so no menu has to pop up.
  const TCase cases[] = {
      {"similar calls on", [&] { menu_->ShowSimilarCallsDuringEntry1->trigger(); }, {"choose"}},
      {"similar calls off", [&] { menu_->ShowSimilarCallsDuringEntry1->trigger(); }, {}},
      {"auto-fill on", [&] { autoFill_->trigger(); }, {"choose"}},
      {"auto-fill on beside spot search",
       [&] {
         // setChecked emits toggled but not triggered, so this prepares the state without acting
         // as a click. With spot search already on, turning auto-fill on asks for no files.
         autoFill_->setChecked(false);
         menu_->UseSpotWindowforCallSearch1->setChecked(true);
         autoFill_->trigger();
       },
       {}},
      {"partial call correction", [&] { menu_->UsePartialCallCorrection1->trigger(); }, {}},
      {"load exchange info", [&] { menu_->LoadExchangeInfo1->trigger(); }, {"load"}},
      {"silently log", [&] { menu_->MenuEdit->actions()[0]->trigger(); }, {"log"}},
      {"opening Edit", [&] { emit menu_->MenuEdit->aboutToShow(); }, {"track 1", "track 2"}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    calls_.clear();
    c.Act();
    EXPECT_EQ(calls_, c.Calls);
  }
}

TEST_F(EntryOptionsTest, SpotSearchShowsTheSpotEntriesAndLetsThemBeTyped) {
  // Disabled first, so that finding them enabled later is the work of the menu item.
  for (QLineEdit* spot : spots_) spot->setEnabled(false);
  // Each trigger flips the item, so the first pass turns the search on and the second turns it
  // off.
  for (const bool on : {true, false}) {
    SCOPED_TRACE(on ? "on" : "off");
    calls_.clear();
    menu_->UseSpotWindowforCallSearch1->trigger();
    EXPECT_EQ(menu_->UseSpotWindowforCallSearch1->isChecked(), on);
    EXPECT_EQ(calls_, on ? TTexts{"choose"} : TTexts{});
    for (const QLineEdit* spot : spots_) {
      // isHidden reports the widget's own state; isVisible would be false in both passes because
      // the window is never shown.
      EXPECT_EQ(!spot->isHidden(), on);
      EXPECT_EQ(spot->isReadOnly(), !on);
      // Turning the search off hides the entries and makes them read-only, but does not disable
      // them again.
      EXPECT_TRUE(spot->isEnabled()) << "stays enabled once searched";
    }
  }
}

}  // namespace
