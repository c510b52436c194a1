// The summary sheet reached from the running window's tools menu over the demo party: the program writes
// the summary data, the party module appends its counts and area lines and runs the summary sheet
// module, whose dialog is answered as the operator would and whose sheet is written and shown.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "client/core/tests/mainwindow_fixture.h"
#include "client/logging/tests/DemoPartyWindow.h"

namespace {

const testing::Environment* const g_environment = testing::AddGlobalTestEnvironment(new TQtEnvironment);

class SummaryWindowTest : public DemoPartyWindowTest {
 public:
  SummaryWindowTest() : DemoPartyWindowTest("summarywindow") {}

 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(DemoPartyWindowTest::SetUp());
    // The summary sheet module sits in the installation's folder, where the party's definition names it.
    std::filesystem::copy_file(TALLET_MODULE, home_ + "/Tallet.so", std::filesystem::copy_options::overwrite_existing);
  }
  QAction* ToolsItem(const std::string& caption) {
    auto* menu = window_->findChild<QMenu*>("ContestMenu");
    if (menu == nullptr) return nullptr;
    for (QMenu* submenu : menu->findChildren<QMenu*>())
      for (QAction* action : submenu->actions())
        if (action->data().toString().toStdString() == caption) return action;
    return nullptr;
  }
  void Log(const std::string& text) {
    window_->ebLeftQSOEntry->clear();
    for (char c : text) window_->ebLeftQSOEntry->insert(QString(QChar(c)));
    ASSERT_TRUE(window_->SilentlyLogQso(false)) << messages_.LastText();
  }
  static std::string Read(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
  }
};

TEST_F(SummaryWindowTest, PrepareSummarySheetWritesAndShowsTheSheet) {
  Log("K3AAA 599 KEN");
  Log("K3BBB 599 SUS");
  QAction* item = ToolsItem("Prepare Summary Sheet");
  ASSERT_NE(item, nullptr);
  const std::string sheet = home_ + "/Dupestore/K2OUT-summary.txt";
  std::vector<std::string> shown;
  SetShowModalHookForTests([&](TForm* form) {
    shown.push_back(form->windowTitle().toStdString());
    if (form->objectName() == "TfmSum") {
      form->findChild<QLineEdit*>("ebSaveTo")->setText(QString::fromStdString(sheet));
      form->findChild<QCheckBox*>("ckbOkToShow")->setChecked(true);
      form->grab().save(QString::fromStdString(std::string(TOVRA_TEST_OUTPUT_DIR) + "/TfmSum-window.png"));
      form->findChild<QPushButton*>("bnOk")->click();
      return form->ModalResult();
    }
    if (form->objectName() == "TfmViewSum") return static_cast<int>(mrCancel);  // the sheet shown, closed
    return UnexpectedForm(form);
  });
  item->trigger();
  EXPECT_EQ(messages_.Texts(), std::vector<std::string>{}) << messages_.LastText();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0], "Preparing summary for: DE-QSO-PARTY");
  EXPECT_EQ(shown[1], "Viewing Summary Sheet [" + sheet + "]");
  const std::string text = Read(sheet);
  EXPECT_NE(text.find("Delaware counties worked: 2"), std::string::npos) << text;
  EXPECT_NE(text.find("Call used: K2OUT"), std::string::npos) << text;
  // The summary data holds the program's lines, the module's counts and area lines, then the sheet's items.
  const std::string data = Read(home_ + "/Dupestore/zzzTallet.txt");
  for (const char* line : {"CALLUSED=K2OUT", "NUM_MULTS_STATES=", "COUNTY=KEN=KentCounty\nCOUNTY=NCC=NewCastleCounty\nCOUNTY=SUS=SussexCounty\n",
                           "Vindle summary items follow from log file "})
    EXPECT_NE(data.find(line), std::string::npos) << line;
}

TEST_F(SummaryWindowTest, CancellingTheDialogWritesNoSheet) {
  QAction* item = ToolsItem("Prepare Summary Sheet");
  ASSERT_NE(item, nullptr);
  messages_.ExpectMessage("Preparation of Summary cancelled");
  messages_.OnForm("TfmSum", [](TForm*) { return static_cast<int>(mrCancel); });
  item->trigger();
  messages_.ForgetForm("TfmSum");
  EXPECT_EQ(messages_.Texts(), std::vector<std::string>{"Preparation of Summary cancelled"});
}

}  // namespace
