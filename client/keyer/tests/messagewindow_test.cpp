// The main window's message engine: the entry, contest and wizard steps reach its panels, the panels
// are saved at close only after a set-up filled them, and the hooks fall silent without the engine.
#include <gtest/gtest.h>

#include <QLineEdit>

#include "client/core/tests/mainwindow_fixture.h"
#include "client/keyer/Messageengine.h"

namespace {
const testing::Environment* const g_environment = testing::AddGlobalTestEnvironment(new TQtEnvironment);
}

class MessageWindowTest : public CoreInstallationTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(CoreInstallationTest::SetUp());
    window_ = std::make_unique<TfmTovraClientMain>();
  }
  void TearDown() override {
    window_.reset();
    CoreInstallationTest::TearDown();
  }
  std::unique_ptr<TfmTovraClientMain> window_;
};

TEST_F(MessageWindowTest, StepsReachThePanelsAndTheRestartFile) {
  ASSERT_NE(window_->Messages, nullptr);
  TMessageEngine& engine = *window_->Messages;
  for (const char* line : {"MSG_DEF=CQ,<SEND_CQ>", "MSG_DEF=Tovra,<SEND_TOVRA>"}) engine.Assignments.emplace_back(line);
  engine.Panel.Build(engine.Assignments);
  window_->SaveMessagePanels();  // nothing loaded yet: the restart file is left alone
  const std::string restart = core_->GetCommandMessageRestartFile();
  EXPECT_FALSE(FileExists(restart));

  Write("template.msg", "MSG=CQ,F1,CQ TEST W1AW\nMSG=Tovra, ,5NN #\n");
  ASSERT_TRUE(window_->WizardActions.LoadMessagesAndCommands);
  window_->WizardActions.LoadMessagesAndCommands(Path("template.msg"));
  EXPECT_EQ(window_->ContestWork.SentExchangeText(), "5NN #");
  EXPECT_TRUE(window_->EntryWork.MessagesUseCountySymbol());
  EXPECT_TRUE(window_->WizardActions.MessagesUseCountySymbol());
  window_->SaveMessagePanels();
  ASSERT_FALSE(restart.empty());
  TStringList saved;
  ASSERT_TRUE(saved.LoadFromFile(restart));
  EXPECT_EQ(saved.Text(), "MSG=CQ,F1,CQ TEST W1AW\nMSG=Tovra, ,5NN #\n");

  // An empty check-grid row: a no-call CQT ending asks for fills and sends nothing.
  window_->EndWithCQT(1);
  EXPECT_TRUE(messages_.Texts().empty());

  window_->Messages.reset();  // the hooks answer nothing once the engine is gone
  EXPECT_EQ(window_->ContestWork.SentExchangeText(), "");
  EXPECT_FALSE(window_->EntryWork.MessagesUseCountySymbol());
  window_->EntryWork.StopAutoCQ();
}
