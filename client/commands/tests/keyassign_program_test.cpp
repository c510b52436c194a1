// The demo installation's keys in the running program: once the contest has started, F1 sends its
// message through the keyer and the keys of the delivered work copy run their commands.
#include <QLabel>
#include <QTreeWidget>

#include "client/commands/tests/CommandsWindowFixture.h"

namespace {

// The Qt application is the one that keyassign_window_test.cpp sets up for the whole program.
class DemoKeysTest : public CommandsWindowTest {
 public:
  DemoKeysTest() : CommandsWindowTest("demokeys") {}
};

TEST_F(DemoKeysTest, F1SendsItsMessageToTheKeyerAndAssignedCommandKeysRun) {
  const CommandKeyTable& table = fmAssignCmd->Table;
  EXPECT_EQ(table.Key(0), table.Command(CommandSlot("<SEND_CQ>")));
  EXPECT_EQ(table.Key(kgAlt + 4), table.Command(CommandSlot("<QUICK_MODE_QSY>")));
  ConnectKeyer(1);
  Message("CQ", "CQ TEST K2OUT");
  TakeJournal();
  Press(window_->ebLeftQSOEntry, Qt::Key_F1);
  std::string expected;
  for (char c : std::string("CQ TEST K2OUT")) expected += std::string("1") + c;
  EXPECT_NE(Keyed().find(expected), std::string::npos);
  EXPECT_TRUE(window_->Messages->CqRunning);

  Type(window_->ebLeftQSOEntry, "K3BBB");
  Press(window_->ebLeftQSOEntry, Qt::Key_F11);  // <CLEAR_ENTRY_WINDOW>
  EXPECT_EQ(window_->ebLeftQSOEntry->text(), "");
}

}  // namespace
