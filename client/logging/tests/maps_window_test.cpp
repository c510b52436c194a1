// The party's KML map dialogs reached from the running window's tools menu over the demo party: the
// county highlight writes its KML, and the single route KML runs the planner, the KML options dialog
// and the KML viewer; the dialogs answered through the modal hook as an operator would fill them.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "client/core/tests/mainwindow_fixture.h"
#include "client/logging/tests/DemoPartyWindow.h"

namespace {

const testing::Environment* const g_environment = testing::AddGlobalTestEnvironment(new TQtEnvironment);

class MapsWindowTest : public DemoPartyWindowTest {
 public:
  MapsWindowTest() : DemoPartyWindowTest("mapswindow") {}

 protected:
  // The tools-menu item of that caption, in the contest's menu or one of its submenus.
  QAction* ToolsItem(const std::string& caption) {
    auto* menu = window_->findChild<QMenu*>("ContestMenu");
    if (menu == nullptr) return nullptr;
    for (QAction* action : menu->findChildren<QAction*>())
      if (action->data().toString().toStdString() == caption) return action;
    for (QMenu* submenu : menu->findChildren<QMenu*>())
      for (QAction* action : submenu->actions())
        if (action->data().toString().toStdString() == caption) return action;
    return nullptr;
  }
  // Every modal form the commands show goes to the step named for it; the others are cancelled.
  void Script(std::map<std::string, std::function<void(TForm*)>> steps) {
    SetShowModalHookForTests([this, steps](TForm* form) {
      const std::string name = form->objectName().toStdString();
      shown_.push_back(name.empty() ? form->windowTitle().toStdString() : name);
      const auto step = steps.find(shown_.back());
      if (step == steps.end()) return static_cast<int>(mrCancel);
      step->second(form);
      return static_cast<int>(mrNone);
    });
  }
  template <class Control>
  static Control* Find(TForm* form, const char* name) {
    auto* control = form->findChild<Control*>(name);
    EXPECT_NE(control, nullptr) << name;
    return control;
  }
  static std::string Read(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
  }
  std::vector<std::string> shown_;
};

TEST_F(MapsWindowTest, HighlightCountiesFromTheToolsMenuWritesTheKml) {
  QAction* item = ToolsItem("Highlight a Set of Counties on an Overlay");
  ASSERT_NE(item, nullptr);
  const std::string kml = home_ + "/Maps/highlight.kml";
  Script({{"fmHighlightCounties", [&kml](TForm* form) {
             auto* counties = Find<QListWidget>(form, "cklbCounties");
             ASSERT_EQ(counties->count(), 3);
             counties->item(1)->setCheckState(Qt::Checked);
             Find<QLineEdit>(form, "ebDestination")->setText(QString::fromStdString(kml));
             Find<QPushButton>(form, "bnPrepareKML")->click();
           }}});
  item->trigger();
  EXPECT_EQ(shown_, std::vector<std::string>{"fmHighlightCounties"});
  EXPECT_EQ(messages_.LastText(), "DEBUG:Preparing Highlight Overlay");
  const std::string text = Read(kml);
  EXPECT_NE(text.find("<styleUrl>#KMLColorHi</styleUrl>"), std::string::npos);
  EXPECT_NE(text.find("</kml>"), std::string::npos);
}

TEST_F(MapsWindowTest, SingleRouteKmlRunsTheOptionsDialogAndTheViewer) {
  QAction* item = ToolsItem("Prepare Single Route KML File");
  ASSERT_NE(item, nullptr);
  bool viewed = false;
  Script({{"Route planning for Delaware QSO Party",
           [](TForm* form) {
             for (QPushButton* button : form->findChildren<QPushButton*>())
               if (button->text() == "Export Route As KML File") button->click();
           }},
          {"fmPrepareKML",
           [](TForm* form) {
             Find<QLineEdit>(form, "ebCallSign")->setText("K3MOB");
             Find<QCheckBox>(form, "ckbShowKML")->setChecked(true);
             Find<QPushButton>(form, "bnPrepare")->click();
           }},
          {"fmShowKML", [&viewed](TForm* form) {
             viewed = Find<QPlainTextEdit>(form, "moShowKML")->toPlainText().contains("<name>K3MOB.kml</name>");
             Find<QPushButton>(form, "bnClose")->click();
           }}});
  item->trigger();
  EXPECT_EQ(shown_, (std::vector<std::string>{"Route planning for Delaware QSO Party", "fmPrepareKML", "fmShowKML"}));
  EXPECT_TRUE(viewed);
  EXPECT_TRUE(std::filesystem::exists(home_ + "/Maps/K3MOB.kml"));
}

}  // namespace
