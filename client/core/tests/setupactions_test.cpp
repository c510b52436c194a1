// The set-up commands on their own, without the main window: their places at the head of the Options
// menu and in the Radio menu, the way out of the county-symbol warning the operator chose, the settling
// of the current county after the message templates changed, and the start-up status texts.
#include <gtest/gtest.h>

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QTableWidget>
#include <QWidget>

#include <string>
#include <vector>

#include "client/core/Setupactions.h"
#include "client/core/Wizard.h"

namespace {

using TStrings = std::vector<std::string>;

// A separator comes back as "-", so one list comparison checks both the order of the captions and
// the place of the dividing line.
TStrings Items(const QMenu* menu) {
  TStrings items;
  for (const QAction* item : menu->actions()) items.push_back(item->isSeparator() ? "-" : item->text().toStdString());
  return items;
}

class SetupActionsTest : public testing::Test {
 protected:
  // The callbacks below write a word into calls_ instead of doing any work. A test can therefore
  // compare the exact sequence of calls, not just whether a call happened.
  SetupActionsTest() : window_(new QWidget) {
    options_ = new QMenu("Options", window_);
    // Added before setup_ is built, so the menu test can tell that the set-up commands go in ahead
    // of entries that already stand there.
    options_->addAction("Fonts");
    radio_ = new QMenu("Radio", window_);
    youAreIn_ = new QTableWidget(4, 2, window_);
    for (QLineEdit*& entry : entries_) entry = new QLineEdit("K1AA", window_);
    actions_.PlanRouteAsSequence = [this] { calls_.push_back("plan"); };
    actions_.DefineRouteFromCrossingFile = [this] { calls_.push_back("crossings"); };
    actions_.ActivateAutoGPSAdvisory = [this] { calls_.push_back("auto"); };
    // The flag is recorded as two different words, so a test that expects "new contest" fails if
    // the dialog is asked for with changeable false.
    actions_.ShowNewContestDialog = [this](bool changeable) {
      calls_.push_back(changeable ? "new contest" : "modify");
      return true;
    };
    actions_.RestoreGpsAdvisoryMode = [this] { calls_.push_back("restore"); };
    actions_.ChangeCounty = [this](const std::string& county) { calls_.push_back("county " + county); };
    // answer_ stands in for the operator's choice in the warning. It stays 0 unless a test sets
    // it, and 0 leads to no further call.
    actions_.WarnCountySymbol = [this](const std::string& label) {
      calls_.push_back("warn " + label);
      return answer_;
    };
    status_[0] = "Initializing GPS";
    // setup_ gets a pointer to actions_, not a copy, so a callback that a test assigns later is
    // the one that runs.
    setup_ = new TSetupActions(window_, {.Options = options_,
                                         .Radio = radio_,
                                         .YouAreIn = youAreIn_,
                                         .Entries = {entries_[0], entries_[1]},
                                         .Actions = &actions_,
                                         .StatusText =
                                             [this](int panel) { return QString::fromStdString(status_[panel]); },
                                         .ShowStatus = [this](int panel, const std::string& text) {
                                           status_[panel] = text;
                                         }});
  }
  // Deleting the window also deletes its Qt children: the menus, the table and the entries. This
  // body runs before the members are destroyed, so actions_, calls_ and status_ still exist while
  // the window goes.
  ~SetupActionsTest() override { delete window_; }

  // Column 0 holds the county name and column 1 the in/out mark. The table owns the items and
  // deletes the one it replaces, so a row can be marked again.
  void MarkCounty(int row, const char* name, const char* inOut) {
    youAreIn_->setItem(row, 0, new QTableWidgetItem(name));
    youAreIn_->setItem(row, 1, new QTableWidgetItem(inOut));
  }

  QWidget* window_;
  QMenu *options_, *radio_;
  QTableWidget* youAreIn_;
  QLineEdit* entries_[2] = {};
  TWizardActions actions_;
  TSetupActions* setup_;
  TStrings calls_;
  int answer_ = 0;
  std::string status_[4];
};

TEST_F(SetupActionsTest, HeadTheOptionsMenuAndStartTheRadioMenu) {
  EXPECT_EQ(Items(options_), (TStrings{"Configuration Wizard", "Set Session Clock", "Setup Logging Time Stamp", "-",
                                       "Fonts"}));
  EXPECT_EQ(Items(radio_), (TStrings{"Set Parameters"}));
  EXPECT_EQ(setup_->SetParameters2->objectName(), "SetParameters2");
  // findChild searches the window's descendants by object name, so this checks both the names and
  // that the actions belong to the window's object tree.
  for (const char* name : {"ConfigurationWizard1", "SetSessionClock1", "SetupLoggingTimeStamp1"})
    EXPECT_NE(window_->findChild<QAction*>(name), nullptr) << name;
}

// The warning is the first call in every case, followed by at most one call for the chosen way.
// Answer 3 also empties both entries, while the other answers leave K1AA in place.
TEST_F(SetupActionsTest, TheCountySymbolWarningCarriesOutTheChosenWay) {
  struct Case {
    int answer;
    TStrings calls;  // after the warning
    bool entriesCleared;
  };
  const Case cases[] = {
      {0, {}, false}, {1, {"plan"}, false}, {2, {"crossings"}, false}, {3, {"auto"}, true}, {4, {"new contest"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    calls_.clear();
    // The entries are filled again for each case, because answer 3 empties them and answer 4 would
    // otherwise seem to have cleared them too.
    for (QLineEdit* entry : entries_) entry->setText("K1AA");
    answer_ = c.answer;
    EXPECT_EQ(setup_->AskCountySymbolWarning(), c.answer);
    TStrings expected{"warn You are currently declared as Outside"};
    expected.insert(expected.end(), c.calls.begin(), c.calls.end());
    EXPECT_EQ(calls_, expected);
    EXPECT_EQ(entries_[0]->text().isEmpty() && entries_[1]->text().isEmpty(), c.entriesCleared);
  }
}

// The advisory mode is restored first in every case. Without a county symbol in the messages
// nothing follows. With one, the county is changed if the advisory is automatic and a row is
// marked "in"; otherwise the warning is shown. answer_ stays 0, so the warning adds no further
// call.
TEST_F(SetupActionsTest, EditedTemplatesSettleTheCurrentCounty) {
  struct Case {
    const char* name;
    bool countySymbol, automatic, marked;
    TStrings calls;
  };
  const Case cases[] = {
      {"no county symbol", false, true, true, {"restore"}},
      // The county table's name is cut to 7 characters, the messages' county to 6.
      {"automatic advisory", true, true, true, {"restore", "county WASHIN"}},
      {"manual advisory", true, false, true, {"restore", "warn You are currently declared as Outside"}},
      {"no county marked", true, true, false, {"restore", "warn You are currently declared as Outside"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    calls_.clear();
    // Removes the marks of the case before, or the last case would still find WASHINGTON marked
    // "in".
    youAreIn_->clearContents();
    // A row marked "OUT" stands ahead of the marked county, so taking the first filled row instead
    // of the one marked "in" would give KING.
    MarkCounty(1, "KING", "OUT");
    if (c.marked) MarkCounty(2, "WASHINGTON", "in");
    actions_.MessagesUseCountySymbol = [&c] { return c.countySymbol; };
    actions_.IsGpsAdvisoryAuto = [&c] { return c.automatic; };
    setup_->ResolveCountySymbols();
    EXPECT_EQ(calls_, c.calls);
  }
}

TEST_F(SetupActionsTest, TheResumeStatusLeavesAfterTheWizard) {
  status_[2] = "Resuming NA-SPRINT-CW";
  setup_->EndStartupStatus();
  EXPECT_EQ(status_[2], "");
  EXPECT_EQ(status_[0], "Initializing GPS") << "without a core the GPS type is unknown";
  status_[2] = "Network: refused";
  // The second call finds a different text in the same panel and must leave it, so that ending the
  // start-up status does not wipe a message such as a network refusal.
  setup_->EndStartupStatus();
  EXPECT_EQ(status_[2], "Network: refused");
}

}  // namespace
