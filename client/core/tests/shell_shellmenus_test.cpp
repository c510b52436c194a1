// The shell menus on their own, without the main window and without a core: where their menus and
// items stand, what opening a menu hands the radio side, the layout options' moves of the panels and
// their check marks, the docked text page and the keys the application filter swallows.
#include <gtest/gtest.h>

#include <QAction>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QTabWidget>
#include <QTableWidget>
#include <QTreeWidget>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "client/core/Shellmenus.h"
#include "client/logging/LogListView.h"

namespace {

// The object name is what matters here: the fixture hands these actions to the menus by looking
// them up under it, and the order checks read it back. The owner window deletes the action.
QAction* Option(QWidget* owner, const char* name) {
  auto* action = new QAction(name, owner);
  action->setObjectName(name);
  return action;
}

// The object names of a menu's items, "-" for a separator.
std::vector<std::string> Items(const QWidget* menu) {
  // An item that opens a submenu reports the submenu's object name, not the action's own, so a
  // menu created without a name comes out as "". A leaf item reports its action's name.
  std::vector<std::string> names;
  for (const QAction* item : menu->actions())
    names.push_back(item->isSeparator() ? "-" : item->menu() != nullptr ? item->menu()->objectName().toStdString()
                                                                          : item->objectName().toStdString());
  return names;
}

// Builds a bare window with the widgets and options the menus work on, then the menus over them.
// Callbacks either note themselves in calls_ or lead back into the menus, so a test can compare
// what a click set off and in which order.
class ShellMenusTest : public testing::Test {
 protected:
  // The order of construction counts: widgets and options have to exist before the menus are made,
  // because the structure passed to them holds plain pointers.
  ShellMenusTest() : window_(new QWidget) {
    bar_ = new QMenuBar(window_);
    file_ = bar_->addMenu("File");
    exit_ = file_->addAction("Exit");
    exit_->setObjectName("Exit1");
    area_ = new QScrollArea(window_);
    left_ = new QTabWidget(window_);
    right_ = new QTabWidget(window_);
    // The pages are made without a parent; addTab gives them to their tab widget, so they still go
    // when the window is deleted. Both tabs start hidden, which is why the first click on a move
    // option is expected to show one.
    scorePage_ = new QWidget;
    left_->addTab(scorePage_, "Score");
    left_->setTabVisible(0, false);
    notesPage_ = new QWidget;
    right_->addTab(notesPage_, "Notes");
    right_->setTabVisible(0, false);
    scorePanel_ = new QWidget(window_);
    notesPanel_ = new QWidget(window_);
    // Two rows and one column, but no cell items: a county counts as missing until a test puts an
    // item in.
    youAreIn_ = new QTableWidget(2, 1, window_);
    entry_ = new QLineEdit(window_);
    prevQsos_ = new QTreeWidget(window_);
    rightEntry_ = new QWidget(window_);
    log_ = new TLogListView(window_);
    // These thirteen actions stand for the ones the window brings along; other items found in the
    // menus later are made by the menus themselves.
    for (const char* name : {"FormsAppearInCenterOfMain", "DisableAltF41", "UseRightRadioAreaforPreviousQSOInfo1",
                             "MoveScoretoLeftPanel1", "MoveNotestoRightPanel1", "AutoFillPreviousExchangeInfo1",
                             "AutospaceaftercallinSP1", "SetupExtendedLog1", "ShowNetworkMessages1", "ViewLocalLog1",
                             "RearrangePanels1", "ShowSpellingStatus1", "RecalcScoreOnEachLogRevision1"})
      Option(window_, name);
    // findChild gives null for a name that no child has, so each name asked for below has to match
    // one in the list above exactly.
    auto item = [this](const char* name) { return window_->findChild<QAction*>(name); };
    // The initializers must keep the declaration order of the structure's fields. prevQsoWanted_
    // goes in by address, so the tests see what the menus write to it. The two page callbacks read
    // menus_ when they run, and it is assigned only once the constructor has returned, so they may
    // not be called during construction.
    menus_ = new TShellMenus(
        window_, {.Window = window_,
                  .MenuBar = bar_,
                  .FileMenu = file_,
                  .Exit = exit_,
                  .ClientArea = area_,
                  .LeftPages = left_,
                  .RightPages = right_,
                  .ScorePanel = scorePanel_,
                  .ScorePage = scorePage_,
                  .NotesPanel = notesPanel_,
                  .NotesPage = notesPage_,
                  .YouAreIn = youAreIn_,
                  .EntryFields = {entry_},
                  .SimilarCalls = prevQsos_,
                  .Log = log_,
                  .PrevQsos = prevQsos_,
                  .RightEntry = rightEntry_,
                  .PrevQsoWanted = &prevQsoWanted_,
                  .CentredForms = item("FormsAppearInCenterOfMain"),
                  .DisableAltF4 = item("DisableAltF41"),
                  .PrevQsoArea = item("UseRightRadioAreaforPreviousQSOInfo1"),
                  .ScoreToLeft = item("MoveScoretoLeftPanel1"),
                  .NotesToRight = item("MoveNotestoRightPanel1"),
                  .AutoFill = item("AutoFillPreviousExchangeInfo1"),
                  .Autospace = item("AutospaceaftercallinSP1"),
                  .SetupExtendedLog = item("SetupExtendedLog1"),
                  .ShowNetworkMessages = item("ShowNetworkMessages1"),
                  .ViewLocalLog = item("ViewLocalLog1"),
                  .RearrangePanels = item("RearrangePanels1"),
                  .ShowSpellingStatus = item("ShowSpellingStatus1"),
                  .RecalcScore = item("RecalcScoreOnEachLogRevision1"),
                  .CenterForm = {},
                  .ShowStatus = {},
                  .EndManualTracking = [this](int side) { calls_.push_back("track " + std::to_string(side)); },
                  .ModifyUserInformation = [this] { calls_.push_back("user"); },
                  .SizeToFit = [this] { calls_.push_back("fit"); },
                  .RearrangePanelsClick = [this] { calls_.push_back("rearrange"); },
                  .ShowSpellingStatusClick = {},
                  .ShowLastLogEntry = {},
                  .ShowScorePage = [this] { menus_->MoveScoreToPage(true); },
                  .ShowNotesPage = [this] { menus_->MoveNotesToPage(true); },
                  .ReloadLog = {},
                  .LogView = {},
                  .DispatchKey = [this](QObject*, QEvent* event) {
                    // The type is tested first because the cast to QKeyEvent is valid only for a
                    // key event. Only a press of F9 is claimed, which lets the filter test tell
                    // the window's dispatch from the filter's own rules.
                    return event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F9;
                  }});
  }
  // Deleting the window deletes its child widgets and actions. This runs before the fixture's
  // fields are destroyed, so calls_ and prevQsoWanted_ still exist if a callback fires meanwhile.
  ~ShellMenusTest() override { delete window_; }
  // Searches the whole tree below the window, so it also finds actions that the menus created. The
  // tests use the result unchecked, so the name has to exist.
  QAction* Item(const char* name) const { return window_->findChild<QAction*>(name); }

  QWidget* window_;
  QMenuBar* bar_;
  QMenu* file_;
  QAction* exit_;
  QScrollArea* area_;
  QTabWidget *left_, *right_;
  QWidget *scorePage_, *notesPage_, *scorePanel_, *notesPanel_, *rightEntry_;
  QTableWidget* youAreIn_;
  QLineEdit* entry_;
  QTreeWidget* prevQsos_;
  TLogListView* log_;
  // Starts false, so the first click on the previous-QSO option is expected to make it true.
  bool prevQsoWanted_ = false;
  TShellMenus* menus_;
  // Entries are appended in the order of the calls, such as "track 1", "track 2" or "fit".
  std::vector<std::string> calls_;
};

TEST_F(ShellMenusTest, MenusAndItemsStandInTheirPlaces) {
  // The first name is empty because the fixture adds the File menu without giving it an object
  // name.
  EXPECT_EQ(Items(bar_), (std::vector<std::string>{"", "Display2", "MenuOptions", "Help1"}));
  // Exit was the only item in the File menu before the menus were built, so this also shows that
  // the new items are inserted above it and not appended after it.
  EXPECT_EQ(Items(file_), (std::vector<std::string>{"ModifyUserInformation1", "Postto3830Reflector1", "-",
                                                    "ReviewErrorLog1", "SaveErrorLog1", "ClearErrorLog1", "-",
                                                    "Exit1"}));
  // The list mixes options handed in by the fixture, such as FormsAppearInCenterOfMain, with items
  // created by the menus, such as LogDisplayFonts1. Both kinds have to land at their exact places
  // among the separators.
  EXPECT_EQ(Items(menus_->Display2),
            (std::vector<std::string>{
                "Display1", "LogDisplayFonts1", "SimilarCallFonts1", "-", "FormsAppearInCenterOfMain",
                "UseRightRadioAreaforPreviousQSOInfo1", "MoveScoretoLeftPanel1", "MoveNotestoRightPanel1",
                "SizetoFitCenterPanels1", "RearrangePanels1", "-", "ShowLeftStatus1", "ShowCenterPanels1",
                "ShowRightStatusPanels1", "ShowCountyResults1", "ShowNetworkMessages1", "ViewLocalLog1", "-",
                "ShowSpellingStatus1", "RecalcScoreOnEachLogRevision1", "-", "EnableAudioAlerts1",
                "TestAudioAlerts1"}));
  EXPECT_EQ(Items(menus_->MenuOptions),
            (std::vector<std::string>{"AutoFillPreviousExchangeInfo1", "AutospaceaftercallinSP1", "SetupExtendedLog1",
                                      "-", "ConfigureUserSuppliedHelp1", "-", "DisableScreenSaver1", "DisableAltF41"}));
  const std::vector<std::string> help = Items(menus_->Help1);
  // An assertion that ends the test, because front() and end() - 3 below need a list that is long
  // enough. The 21 includes separators, as Items returns an entry for each.
  ASSERT_EQ(help.size(), 21u);
  EXPECT_EQ(help.front(), "GettingStarted1");
  EXPECT_EQ((std::vector<std::string>(help.end() - 3, help.end())),
            (std::vector<std::string>{"UsersuppliedHelp1", "-", "About1"}));
  EXPECT_EQ(Items(menus_->GettingStarted1).size(), 5u);
  EXPECT_FALSE(menus_->UsersuppliedHelp1->isEnabled()) << "until help is configured";
  // The public member and the lookup by object name have to lead to the same action.
  EXPECT_EQ(menus_->ProgramUse1, Item("ProgramUse1"));
  EXPECT_FALSE(right_->isTabVisible(right_->indexOf(menus_->tsText))) << "no text docked yet";

  // Items handled by the window run its steps.
  for (const char* name : {"ModifyUserInformation1", "SizetoFitCenterPanels1", "RearrangePanels1"}) Item(name)->trigger();
  // No event loop runs between the clicks and this check, so each step must have run inside
  // trigger() itself, in the order of the loop.
  EXPECT_EQ(calls_, (std::vector<std::string>{"user", "fit", "rearrange"}));
}

TEST_F(ShellMenusTest, OpeningAMenuEndsManualTrackingAndCountyResultsNeedACounty) {
  // Emitting the signal stands for opening the menu without popping it up. Four menus with two
  // sides each give the eight entries checked next, running from "track 1" to "track 2".
  for (QMenu* menu : {file_, menus_->Display2, menus_->MenuOptions, menus_->Help1}) emit menu->aboutToShow();
  EXPECT_EQ(calls_.size(), 8u);
  EXPECT_EQ(calls_.front(), "track 1");
  EXPECT_EQ(calls_.back(), "track 2");
  EXPECT_FALSE(menus_->ShowCountyResults1->isEnabled());
  // The county is read from the second row. The table takes ownership of the item.
  youAreIn_->setItem(1, 0, new QTableWidgetItem("LAKE"));
  // Called directly so that the enabled state is worked out again now that the county is there.
  menus_->Display2Click();
  EXPECT_TRUE(menus_->ShowCountyResults1->isEnabled());
}

TEST_F(ShellMenusTest, LayoutOptionsMovePanelsAndKeepTheirOwnCheckMarks) {
  // Shown points at the menus' own flag instead of copying it, so each check reads the value as it
  // is after the click.
  struct TCase {
    const char* Item;
    QWidget *Panel, *Page;
    QTabWidget* Pages;
    bool* Shown;
  } cases[] = {{"MoveScoretoLeftPanel1", scorePanel_, scorePage_, left_, &menus_->ScoreShownAsPage},
               {"MoveNotestoRightPanel1", notesPanel_, notesPage_, right_, &menus_->NotesShownAsPage}};
  for (const TCase& c : cases) {
    // The first click moves the panel to its page and the second brings it back, so each item ends
    // as it began.
    for (bool onPage : {true, false}) {
      Item(c.Item)->trigger();
      EXPECT_EQ(Item(c.Item)->isChecked(), onPage) << c.Item;
      EXPECT_EQ(*c.Shown, onPage) << c.Item;
      // isHidden() reads the widget's own state. The fixture never shows the window, so
      // isVisible() would be false in both positions.
      EXPECT_EQ(c.Panel->isHidden(), onPage) << c.Item;
      // The index is looked up each time because the tab widget may hold other pages, such as the
      // text page.
      EXPECT_EQ(c.Pages->isTabVisible(c.Pages->indexOf(c.Page)), onPage) << c.Item;
    }
  }
  // The previous QSOs take the right entry area and give it back.
  QAction* area = Item("UseRightRadioAreaforPreviousQSOInfo1");
  // The two widgets swap: after the first click the right entry is hidden and the previous QSOs
  // are not, after the second it is the other way round.
  for (bool wanted : {true, false}) {
    area->trigger();
    EXPECT_EQ(area->isChecked(), wanted);
    EXPECT_EQ(prevQsoWanted_, wanted);
    EXPECT_EQ(rightEntry_->isHidden(), wanted);
    EXPECT_EQ(prevQsos_->isHidden(), !wanted);
  }
  // A click changes the check mark once: whatever follows it (the screen-saver hold on the session bus)
  // hears one change per click, not the click's own toggle, its undoing and the handler's.
  for (const char* name : {"FormsAppearInCenterOfMain", "RecalcScoreOnEachLogRevision1", "EnableAudioAlerts1",
                           "DisableScreenSaver1", "DisableAltF41"}) {
    std::vector<bool> heard;
    // The lambda writes to a vector that lives for one pass of the loop, while the action lives
    // on, so the connection has to be cut before the pass ends.
    QObject::connect(Item(name), &QAction::toggled, Item(name), [&heard](bool on) { heard.push_back(on); });
    Item(name)->trigger();
    EXPECT_TRUE(Item(name)->isChecked()) << name;
    Item(name)->trigger();
    // Two clicks must give exactly two entries. A handler that undid the click's toggle and set it
    // again would add more.
    EXPECT_EQ(heard, (std::vector<bool>{true, false})) << name;
    // The third click leaves the option checked. It comes after the comparison, so its extra entry
    // does not matter.
    Item(name)->trigger();
    QObject::disconnect(Item(name), &QAction::toggled, Item(name), nullptr);
  }
}

TEST_F(ShellMenusTest, TheKeyFilterSwallowsAltSpaceAlwaysAndAltF4OnlyWhenDisabled) {
  // Before and AfterDisabling are the filter's expected answers with the Alt+F4 option off and on.
  // Plain F4 stays false in both, which shows that the modifier counts.
  struct TCase {
    int Key;
    Qt::KeyboardModifiers Modifiers;
    bool Before, AfterDisabling;
  } cases[] = {{Qt::Key_Space, Qt::AltModifier, true, true},
               {Qt::Key_F4, Qt::AltModifier, false, true},
               {Qt::Key_F4, Qt::NoModifier, false, false},
               {Qt::Key_F9, Qt::NoModifier, true, true}};  // the window's own dispatch comes first
  QObject* filter = window_->findChild<QObject*>(kShellKeyFilterName, Qt::FindDirectChildrenOnly);
  ASSERT_NE(filter, nullptr) << "the window's child, so the window can take it out first";
  // The pass with the option off has to come first: the click in the second pass checks it, and
  // nothing here unchecks it again.
  for (bool disabled : {false, true}) {
    if (disabled) Item("DisableAltF41")->trigger();
    for (const TCase& c : cases) {
      QKeyEvent press(QEvent::KeyPress, c.Key, c.Modifiers);
      // The filter is called directly, without sending the event. In Qt a true result means that
      // the event stops here and the widget never gets it.
      EXPECT_EQ(filter->eventFilter(entry_, &press), disabled ? c.AfterDisabling : c.Before) << c.Key << " " << disabled;
    }
  }
}

TEST_F(ShellMenusTest, ADockedTextShowsOnItsPageUnderItsLabel) {
  const std::string file = (std::filesystem::temp_directory_path() / "shell_docked_text.txt").string();
  // The stream is a temporary, so it is flushed and closed at the end of this statement, before
  // the file is read.
  std::ofstream(file) << "line one\nline two\n";
  menus_->DockTextFile(file, "Q&A");
  const int page = right_->indexOf(menus_->tsText);
  EXPECT_TRUE(right_->isTabVisible(page));
  // A single ampersand in a tab's text marks a shortcut letter, so the label has to be doubled to
  // show as "Q&A".
  EXPECT_EQ(right_->tabText(page), "Q&&A");
  EXPECT_EQ(menus_->moTextDoc->toPlainText(), "line one\nline two\n");
  std::filesystem::remove(file);
}

}  // namespace
