// The party's KML map dialogs reached from the running window's tools menu over the demo party: the
// county highlight writes its KML; the single route KML (planner) and a crossing file's editor run the
// KML options dialog and the KML viewer; the dialogs answered through the modal hook as an operator
// would fill them.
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
      // A window without a name is known by the start of its caption.
      for (const auto& [key, step] : steps)
        if (shown_.back().rfind(key, 0) == 0) {
          step(form);
          return static_cast<int>(mrNone);
        }
      return UnexpectedForm(form);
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
  EXPECT_EQ(messages_.LastText(), "") << "the preparation is noted in the diagnostics, not in a box";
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
  // The route planning's advice comes before its dialog.
  messages_.ExpectMessage(
      "Use the following dialog to define the sequence of counties along the route and then use Export Route As KML");
  item->trigger();
  EXPECT_EQ(shown_, (std::vector<std::string>{"Route planning for Delaware QSO Party", "fmPrepareKML", "fmShowKML"}));
  EXPECT_TRUE(viewed);
  EXPECT_TRUE(std::filesystem::exists(home_ + "/Maps/K3MOB.kml"));
}

TEST_F(MapsWindowTest, CrossingEditorExportsItsKmlThroughTheOptionsDialog) {
  QAction* item = ToolsItem("Import Crossing Data From a Text File");
  ASSERT_NE(item, nullptr);
  const std::string crossings = home_ + "/Maps/crossings.txt";
  std::ofstream(crossings, std::ios::binary) << "NewCastleCounty-KentCounty DE1 39.30000000 -75.63875000\r\n"
                                                "KentCounty-SussexCounty US13 38.87000000 -75.50690000\r\n";
  Script({{"Importing Crossings from a Text File",
           [&crossings](TForm* form) {
             Find<QLineEdit>(form, "ebOpenExistingCross")->setText(QString::fromStdString(crossings));
             Find<QPushButton>(form, "bnAssign")->click();
           }},
          {"Building route from",
           [](TForm* form) {
             Find<QPushButton>(form, "bnExport")->click();  // the KML map is the first export choice
             Find<QPushButton>(form, "bnClose")->click();
           }},
          {"fmPrepareKML",
           [](TForm* form) {
             Find<QLineEdit>(form, "ebCallSign")->setText("K3MOB");
             Find<QCheckBox>(form, "ckbCrossings")->setChecked(true);
             Find<QCheckBox>(form, "ckbShowKML")->setChecked(true);
             Find<QPushButton>(form, "bnPrepare")->click();
           }},
          {"fmShowKML", [](TForm* form) { Find<QPushButton>(form, "bnClose")->click(); }}});
  item->trigger();
  ASSERT_GE(shown_.size(), 4u);
  EXPECT_EQ(shown_[2], "fmPrepareKML");
  EXPECT_EQ(shown_[3], "fmShowKML");
  const std::string kml = Read(home_ + "/Maps/K3MOB.kml");
  EXPECT_NE(kml.find("Crossing #01"), std::string::npos) << kml;
}

}  // namespace
