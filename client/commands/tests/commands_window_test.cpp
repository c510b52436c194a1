// The keyboard commands in the main window: the holder of the command key table, the command panel
// applied at the contest set-up, and the wake-up of a manually tracked radio's listener.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>

#include "client/commands/Assigncmd.h"
#include "client/commands/Commandactions.h"
#include "platform/ui/Keyevents.h"
#include "client/core/Standingforms.h"
#include "client/core/Tovraclientmain_threads.h"
#include "client/core/tests/mainwindow_fixture.h"

namespace {

const testing::Environment* const g_environment = testing::AddGlobalTestEnvironment(new TQtEnvironment);

class CommandWindowTest : public CoreInstallationTest {
 protected:
  void SetUp() override {
    CoreInstallationTest::SetUp();
    fmAssignCmd = new TfmAssignCmd();
    window = std::make_unique<TfmTovraClientMain>();
    SetMainWindow(window.get());
  }
  void TearDown() override {
    window.reset();
    SetMainWindow(nullptr);
    delete fmAssignCmd;
    fmAssignCmd = nullptr;
    TfmTovraClientMain::ThreadWork().RadioRead[0] = nullptr;
    CoreInstallationTest::TearDown();
  }
  std::unique_ptr<TfmTovraClientMain> window;
};

TEST_F(CommandWindowTest, ContestSetUpAppliesTheCommandLinesToTheTable) {
  for (int k = 0; k < KeySlotCount; ++k) EXPECT_EQ(fmAssignCmd->Table.Key(k), nullptr);
  EXPECT_FALSE(fmAssignCmd->isVisible());
  ApplyCommandPanel({{"F4", "", ""}});  // a key that held something before
  Write("TovraCmdMsg.dat",
        "MSG,CQ,F1,CQ TEST\n"
        "CMD,F3,\n"
        "CMD,F4,<SEND_CQ>  In use\n"
        "CMD,F5,<SEND_CQ>\n"
        "CMD,F13,\n");
  ASSERT_TRUE(window->ContestWork.RegisterCommandButtons);
  window->ContestWork.RegisterCommandButtons();
  const CommandKeyTable& table = fmAssignCmd->Table;
  EXPECT_EQ(table.Key(2), &CmdDoNothing);  // the empty task: taken, does nothing
  EXPECT_EQ(table.Key(3), &CmdDoNothing);  // "In use": keeps what it held
  EXPECT_EQ(table.Key(4), table.Command(CommandSlot("<SEND_CQ>")));
  EXPECT_EQ(table.Command(kSlotEmptyToken), &CmdDoNothing);
}

TEST_F(CommandWindowTest, WakeUpSignalsOnlyAnOpenEventThatAListenerWaitsOn) {
  std::atomic<int> reads{0};
  TfmTovraClientMain::ThreadWork().RadioRead[0] = [&reads] { ++reads; };
  EXPECT_FALSE(core_->WakeRadioTracking(1));  // never started
  EXPECT_FALSE(core_->WakeRadioTracking(2));
  ASSERT_TRUE(core_->WakeRadioTracking);

  window->StartRadioListener(0);
  ASSERT_TRUE(ServeUntil([&] { return reads == 1; }));  // the new event starts signalled
  EXPECT_TRUE(core_->WakeRadioTracking(1));
  ASSERT_TRUE(ServeUntil([&] { return reads == 2; }));
  EXPECT_TRUE(core_->WakeRadioTracking(1));
  ASSERT_TRUE(ServeUntil([&] { return reads == 3; }));
  EXPECT_FALSE(core_->WakeRadioTracking(2));
  EXPECT_FALSE(core_->WakeRadioTracking(0));
  EXPECT_FALSE(core_->WakeRadioTracking(3));

  // Stopped: the event stays open for the device module, but nobody listens any more.
  window->StopRadioListeners();
  EXPECT_FALSE(core_->WakeRadioTracking(1));
  // Restarted: the wake-up reaches the new listener through its new event.
  window->StartRadioListener(0);
  ASSERT_TRUE(ServeUntil([&] { return reads == 4; }));
  EXPECT_TRUE(core_->WakeRadioTracking(1));
  ASSERT_TRUE(ServeUntil([&] { return reads == 5; }));
  // Stopped and closed as the window's closing does it.
  StopListener(window->Threads->RadioListener[0], window->Threads->RadioEvent[0]);
  EXPECT_FALSE(core_->WakeRadioTracking(1));
  EXPECT_EQ(reads, 5);
  // Once the window has gone the core's wake-up answers false.
  window->StartRadioListener(0);
  ASSERT_TRUE(ServeUntil([&] { return reads == 6; }));
  window.reset();
  EXPECT_FALSE(core_->WakeRadioTracking(1));
}

TEST(KeyEvents, QtKeysBecomeTheCodesTheHandlersTest) {
  struct TCase {
    int QtKey;
    Qt::KeyboardModifiers Modifiers;
    uint16_t Code;
  };
  const TCase cases[] = {
      {Qt::Key_F1, Qt::NoModifier, vkF1},          {Qt::Key_F12, Qt::AltModifier, vkF12},
      {Qt::Key_Insert, Qt::NoModifier, vkInsert},  {Qt::Key_Insert, Qt::KeypadModifier, vkInsert},
      {Qt::Key_Plus, Qt::KeypadModifier, vkAdd},   {Qt::Key_Plus, Qt::ShiftModifier, 0},
      {Qt::Key_0, Qt::KeypadModifier, vkNumpad0},  {Qt::Key_9, Qt::KeypadModifier, vkNumpad9},
      {Qt::Key_7, Qt::NoModifier, '7'},            {Qt::Key_Q, Qt::ShiftModifier, 'Q'},
      {Qt::Key_PageUp, Qt::NoModifier, vkPrior},   {Qt::Key_PageDown, Qt::ShiftModifier, vkNext},
      {Qt::Key_Enter, Qt::KeypadModifier, vkReturn}, {Qt::Key_Return, Qt::NoModifier, vkReturn},
      {Qt::Key_Up, Qt::ShiftModifier, vkUp},       {Qt::Key_Escape, Qt::NoModifier, vkEscape},
      {Qt::Key_F13, Qt::NoModifier, 0},            {Qt::Key_Equal, Qt::NoModifier, 0},
  };
  for (const TCase& c : cases) EXPECT_EQ(VirtualKeyOf(c.QtKey, c.Modifiers), c.Code) << std::hex << c.QtKey;
  EXPECT_EQ(ShiftStateOf(Qt::ShiftModifier | Qt::ControlModifier | Qt::KeypadModifier), ssShift | ssCtrl);
  EXPECT_EQ(ShiftStateOf(Qt::AltModifier, Qt::LeftButton), ssAlt | ssLeft);
  EXPECT_TRUE(NoModifier(ShiftStateOf(Qt::MetaModifier, Qt::RightButton)));
}

}  // namespace
