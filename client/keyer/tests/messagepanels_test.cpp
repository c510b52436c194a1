// The message and command panels on their own, without the main window: where their pages and menu
// items stand and what they call, and the rows as the message engine holds them.
#include <gtest/gtest.h>

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QWidget>

#include <string>
#include <vector>

#include "client/core/Appunit.h"
#include "client/keyer/Messageengine.h"
#include "client/keyer/Messagepanels.h"
#include "platform/ui/tests/EventWait.h"
#include "platform/ui/Look.h"
#include "platform/core/tests/HangBound.h"

namespace {

// Builds the message and command panels on a bare window with two tab pages and three menus, and
// checks them against a message engine whose rows the tests write by hand. The fixture gives the
// panels callbacks that append a word to calls_, so a test clicks or triggers something and then
// compares the list, order included. Tests change engine_.Panel first, then refresh the panels or
// bring a page into view, and read the resulting row controls. Menus are compared as "objectName
// text" strings with separators left out, so an item without an object name starts with a space.
std::vector<std::string> Items(const QMenu* menu) {
  std::vector<std::string> items;
  for (const QAction* item : menu->actions())
    if (!item->isSeparator()) items.push_back(item->objectName().toStdString() + " " + item->text().toStdString());
  return items;
}

class MessagePanelsTest : public testing::Test {
 protected:
  MessagePanelsTest() : engine_(core_), window_(new QWidget) {
    pages_ = new QTabWidget(window_);
    // Made without a parent; adding it to the tab widget gives it one, so it goes when the window
    // is deleted.
    messages_ = new QWidget;
    pages_->addTab(messages_, "Messages");
    // A page behind Messages lets the tests tell a page inserted right after Messages from one
    // appended at the end.
    pages_->addTab(new QWidget, "Notes");
    file_ = new QMenu("&File", window_);
    exit_ = file_->addAction("E&xit");
    keyer_ = new QMenu("Keyer", window_);
    options_ = new QMenu("Options", window_);
    // Each callback keeps only the pointer to its word, which is sound because string literals
    // last for the whole run.
    auto note = [this](const char* call) { return [this, call] { calls_.push_back(call); }; };
    panels_ = new TMessagePanels({.Window = window_,
                                  .Pages = pages_,
                                  .MessagesPage = messages_,
                                  .FileMenu = file_,
                                  .Exit = exit_,
                                  .Options = options_,
                                  .Messages = [this] { return &engine_; },
                                  .AssignFunctionKeys = note("function keys"),
                                  .AssignCommands = note("commands"),
                                  .AssignKeysClicked = note("assign button"),
                                  .CommandKeyClicked =
                                      [this](QObject* key) {
                                        // The callback gets a plain QObject, so the cast relies on
                                        // the panels passing the clicked key button itself; its
                                        // text then shows which row was clicked.
                                        calls_.push_back("key " + static_cast<QPushButton*>(key)->text().toStdString());
                                      }});
    panels_->AddMenuItems(keyer_);
    panels_->CreatePanels();
  }
  // The body runs before the members are destroyed, so the engine and calls_ still exist while the
  // window's widgets go.
  ~MessagePanelsTest() override { delete window_; }

  // Must stay declared before engine_, which is constructed from it: members are built in
  // declaration order, whatever the initialiser list says.
  TTovraClientApp core_;
  TMessageEngine engine_;
  QWidget* window_;
  QTabWidget* pages_;
  QWidget* messages_;
  QMenu *file_, *keyer_, *options_;
  QAction* exit_;
  TMessagePanels* panels_;
  std::vector<std::string> calls_;
};

TEST_F(MessagePanelsTest, PagesAndItemsStandInPlaceAndCallTheWindow) {
  ASSERT_EQ(pages_->count(), 3);
  EXPECT_EQ(pages_->widget(1), panels_->tsKeyAssigns) << "after Messages, before Notes";
  EXPECT_EQ(pages_->tabText(1), "Key Assigns");
  EXPECT_EQ(Items(file_), (std::vector<std::string>{"SaveMsgsCmdsAs1 Save Msgs/Cmds As", " E&xit"}));
  EXPECT_EQ(Items(keyer_), (std::vector<std::string>{"EditMessageTemplate1 Edit Message Template",
                                                     "LoadMessageTemplateFrom1 Load Message Template From",
                                                     "SaveMessageTemplateAs1 Save Message Template As",
                                                     "LoadDefaultMessages1 Load Default Messages",
                                                     "AssignFunctionKeys1 Assign Function Keys"}));
  EXPECT_EQ(Items(options_), (std::vector<std::string>{"AssignCommands1 Assign Function Keys"}));
  panels_->AssignFunctionKeys1->trigger();
  // This item has the same text as the one in the keyer menu, but another object name and another
  // callback: it must record "commands", not "function keys".
  options_->actions().front()->trigger();
  panels_->bnAssignKeys->click();
  // Comparing the whole list also proves that no action called back twice or reached a neighbour's
  // callback.
  EXPECT_EQ(calls_, (std::vector<std::string>{"function keys", "commands", "assign button"}));
}

TEST_F(MessagePanelsTest, RowsShowTheEngineRows) {
  struct Case {
    const char* Name;
    const char* Key;
    TMessageColour Colour;
    const char* ToolTip;
    bool Red;
  };
  // The tool tip follows the name and not the colour: both CQ rows expect the same tip although
  // one is red. CQ stands twice so that the lookup by name below has two rows to choose from.
  const std::vector<Case> cases = {
      {"CQ", "F1", TMessageColour::Red, "Key assigned to this message", true},
      {"QS0", "[", TMessageColour::Window, "Key will send message and log QSO", false},
      {"QS2", "F3", TMessageColour::Yellow, "Key will send message and log QSO", false},
      {"CQ", "F4", TMessageColour::Window, "Key assigned to this message", false},
  };
  for (const Case& c : cases) engine_.Panel.Messages.push_back({c.Name, c.Key, std::string(c.Name) + " text", c.Colour});
  // The last value decides whether the key button is enabled; the second becomes its tool tip and
  // the third the command text.
  engine_.Panel.Commands = {{"Alt+F1", "band down", "NA: Move Band Down", true}, {"Alt+F2", "", "", false}};
  panels_->ShowMessagePanels();

  // Stops the test here on a wrong count, since the loop below indexes the rows by the case
  // number.
  ASSERT_EQ(panels_->ShownMessageRows().size(), cases.size());
  for (size_t i = 0; i < cases.size(); ++i) {
    const TMessageRowControls& row = panels_->ShownMessageRows()[i];
    SCOPED_TRACE(i);
    EXPECT_EQ(row.Name->text(), cases[i].Name);
    EXPECT_EQ(row.KeyName->text(), cases[i].Key);
    EXPECT_EQ(row.KeyName->toolTip(), cases[i].ToolTip);
    EXPECT_EQ(Look(row.Text).contains("red"), cases[i].Red);
  }
  // The lookup ignores case, and of rows 0 and 3, both named CQ, it must give row 3.
  EXPECT_EQ(panels_->MessageTextEdit("cq"), panels_->ShownMessageRows()[3].Text) << "the later row of a name";
  EXPECT_EQ(panels_->MessageTextEdit("SP"), nullptr);

  ASSERT_EQ(panels_->ShownCommandRows().size(), 2u);
  EXPECT_EQ(panels_->ShownCommandRows()[0].Command->text(), "NA: Move Band Down");
  EXPECT_EQ(panels_->ShownCommandRows()[0].Key->toolTip(), "band down");
  EXPECT_FALSE(panels_->ShownCommandRows()[1].Key->isEnabled());
  panels_->ShownCommandRows()[0].Key->click();
  EXPECT_EQ(calls_, (std::vector<std::string>{"key Alt+F1"}));

  // Fewer rows in the engine: the panel holds just those.
  engine_.Panel.Messages.resize(1);
  engine_.Panel.Messages[0].Text = "CQ TEST";
  panels_->ShowMessagePanels();
  ASSERT_EQ(panels_->ShownMessageRows().size(), 1u);
  // With row 3 gone, the same lookup now has to find row 0, and with the new text.
  EXPECT_EQ(panels_->MessageTextEdit("CQ")->text(), "CQ TEST");
}

// A page's rows are made when it first comes into view, with what the engine holds by then: the texts
// changed meanwhile, and the marks of a key assignment made while the page was not in view.
TEST_F(MessagePanelsTest, RowsMadeWhenTheirPageIsFirstShownShowWhatTheEngineHolds) {
  // Index 2 is Notes, after Messages and Key Assigns. Choosing it before the window is shown keeps
  // both panel pages out of view, so no rows are made yet.
  pages_->setCurrentIndex(2);
  window_->show();
  engine_.Panel.Messages = {{"CQ", "F1", "CQ TEST", TMessageColour::Window}, {"SP", "F2", "", TMessageColour::Red}};
  engine_.Panel.Commands = {{"Alt+F1", "band down", "NA: Move Band Down", true}, {"Alt+F2", "", "", true}};
  panels_->ShowMessagePanels();
  EXPECT_TRUE(panels_->MessageRows.empty());
  EXPECT_TRUE(panels_->CommandRows.empty());
  // Changed without another ShowMessagePanels, so the new text can reach the row only if it is
  // read from the engine when the row is made.
  engine_.Panel.Messages[0].Text = "CQ CQ TEST";
  // There are no command rows to mark yet. The call must not make them, but the marks have to turn
  // up once the page is shown, as the yellow check below expects.
  panels_->ShowAssignedKeys();
  EXPECT_TRUE(panels_->CommandRows.empty());

  pages_->setCurrentWidget(messages_);
  // The rows may come from a later event rather than from the page switch itself, so events are
  // served until they appear or the time bound runs out.
  ASSERT_TRUE(ServeEventsUntil([&] { return !panels_->MessageRows.empty(); }, kHangBoundMs));
  ASSERT_EQ(panels_->MessageRows.size(), 2u);
  EXPECT_TRUE(panels_->CommandRows.empty()) << "the Key Assigns page is not shown yet";
  EXPECT_EQ(panels_->MessageRows[0].Text->text(), "CQ CQ TEST");
  EXPECT_TRUE(Look(panels_->MessageRows[1].Text).contains("red"));
  for (const TMessageRowControls& row : panels_->MessageRows) {
    EXPECT_TRUE(row.Panel->isVisible());
    EXPECT_TRUE(row.Text->isVisible());
    EXPECT_FALSE(row.KeyList->isVisible());
  }
  panels_->MessageRows[0].Name->click();  // no keyer in this fixture: nothing to send to

  pages_->setCurrentWidget(panels_->tsKeyAssigns);
  ASSERT_TRUE(ServeEventsUntil([&] { return !panels_->CommandRows.empty(); }, kHangBoundMs));
  ASSERT_EQ(panels_->CommandRows.size(), 2u);
  EXPECT_TRUE(panels_->CommandRows[0].Panel->isVisible());
  EXPECT_EQ(panels_->CommandRows[0].Command->text(), "NA: Move Band Down");
  EXPECT_TRUE(Look(panels_->CommandRows[0].Command).contains("yellow")) << "a key with a task";
  // This key is enabled too, but its command text is empty, so it counts as having no task and
  // stays unmarked.
  EXPECT_TRUE(Look(panels_->CommandRows[1].Command).isEmpty());

  // Another number of commands makes the rows anew, without the marks, as rows made before would be.
  engine_.Panel.Commands.push_back({"Alt+F3", "", "NA: Move Band Up", true});
  panels_->ShowMessagePanels();
  ASSERT_EQ(panels_->CommandRows.size(), 3u);
  // Going from two commands to three replaces the rows, so the yellow on the first one is gone as
  // well.
  for (const TCommandRowControls& row : panels_->CommandRows) EXPECT_TRUE(Look(row.Command).isEmpty());
}

}  // namespace
