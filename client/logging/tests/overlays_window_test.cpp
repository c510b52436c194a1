// The party's overlays, route pages and trip windows reached from the running window's tools menu over
// the demo party: the grid overlay, the grid crossings' KML options, both county overlays with the
// demo's script template, the route pages from the demo's templates through the folder chooser, the
// map associations, the trip notice and the route-map program; the dialogs answered through the modal
// hook as an operator would fill them.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QFileSystemModel>
#include <QTreeView>
#include <QTreeWidget>

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "client/core/tests/mainwindow_fixture.h"
#include "client/logging/tests/DemoPartyWindow.h"
#include "platform/sys/Shell.h"
#include "platform/ui/FileDialogs.h"
#include "platform/core/DateTime.h"

namespace {

const testing::Environment* const g_environment = testing::AddGlobalTestEnvironment(new TQtEnvironment);

class OverlaysWindowTest : public DemoPartyWindowTest {
 public:
  OverlaysWindowTest() : DemoPartyWindowTest("overlayswindow") {}

 protected:
  void SetUp() override {
    DemoPartyWindowTest::SetUp();
    SetFileDialogHookForTests([this](const TFileDialogRequest&, std::string& answer) {
      if (answers_.empty()) return false;
      answer = answers_.front();
      answers_.pop_front();
      return true;
    });
    SetShellOpenHookForTests([this](const std::string& target) {
      opened_.push_back(target);
      return true;
    });
  }
  void TearDown() override {
    SetShowModalHookForTests({});
    SetFileDialogHookForTests({});
    SetShellOpenHookForTests({});
    DemoPartyWindowTest::TearDown();
  }
  QAction* ToolsItem(const std::string& caption) {
    auto* menu = window_->findChild<QMenu*>("ContestMenu");
    if (menu == nullptr) return nullptr;
    for (QMenu* submenu : menu->findChildren<QMenu*>())
      for (QAction* action : submenu->actions())
        if (action->data().toString().toStdString() == caption) return action;
    for (QAction* action : menu->findChildren<QAction*>())
      if (action->data().toString().toStdString() == caption) return action;
    return nullptr;
  }
  void Run(const std::string& caption) {
    QAction* item = ToolsItem(caption);
    ASSERT_NE(item, nullptr) << caption;
    item->trigger();
  }
  // Every modal form the commands show goes to the step named for it (by object name, else by the
  // start of its caption); the others are cancelled.
  void Script(std::map<std::string, std::function<void(TForm*)>> steps) {
    SetShowModalHookForTests([this, steps](TForm* form) {
      const std::string name = form->objectName().toStdString();
      shown_.push_back(name.empty() ? form->windowTitle().toStdString() : name);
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
  static QPushButton* Button(TForm* form, const char* caption) {
    for (QPushButton* button : form->findChildren<QPushButton*>())
      if (button->text() == caption) return button;
    ADD_FAILURE() << caption;
    return nullptr;
  }
  static std::string Read(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
  }
  static void Write(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
  }
  // A route of two counties planned with the simple-sequence planner; `start` also starts it.
  void PlanRoute(bool start) {
    Script({{"Route planning for Delaware QSO Party", [start](TForm* form) {
               Button(form, "Add to Route")->click();
               if (!start) {
                 Button(form, "Close")->click();
                 return;
               }
               auto* route = form->findChild<QTreeWidget*>();
               ASSERT_NE(route, nullptr);
               route->setCurrentItem(route->topLevelItem(0));
               Button(form, "Start At Selected County")->click();
             }}});
    messages_.ExpectMessage(  // not the map-service method
        "If you want to assign latitudes and longitudes to  the crossings for use with a GPS you should use menu "
        "option Route Planning Using Google Maps -- View How To now?",
        mrNo);
    if (start)
      messages_.ExpectMessage(
          "This route contains no lat/long information and will overwrite any existing route that does. Continue?",
          mrYes);
    Run("Plan Route as a Simple Sequence");
  }
  std::string Maps() const { return home_ + "/Maps"; }
  static int CurrentYear() { return std::stoi(FormatDateTime("yyyy", NowLocal())); }
  std::deque<std::string> answers_;
  std::vector<std::string> shown_, opened_;
};

TEST_F(OverlaysWindowTest, GridOverlayAndGridCrossingsKml) {
  const std::string kml = Maps() + "/grids.kml";
  answers_ = {kml};
  Script({{"fmGenerateGridOverlay", [](TForm* form) {
             Find<QPushButton>(form, "bnBrowse")->click();
             Find<QComboBox>(form, "cbWestLon")->setCurrentText("-76");
             Find<QComboBox>(form, "cbEastLon")->setCurrentText("-74");
             Find<QComboBox>(form, "cbSouthLat")->setCurrentText("38");
             Find<QComboBox>(form, "cbNorthLat")->setCurrentText("40");
             Find<QPushButton>(form, "bnPrepareKML")->click();
           }}});
  Run("Generate Grid Overlay for Google Maps");
  EXPECT_EQ(shown_, std::vector<std::string>{"fmGenerateGridOverlay"});
  const std::string overlay = Read(kml);
  EXPECT_NE(overlay.find("<name>FM28</name>"), std::string::npos);
  EXPECT_NE(overlay.find("<name>FM29</name>"), std::string::npos);
  EXPECT_NE(Read(home_ + "/ContestDefns/GridSquare_Overlay.rst").find("GS_FILE_NAME=" + kml), std::string::npos);

  // A drive north across the 39th parallel: its grid crossings' KML through the grid options.
  std::string path = "<?xml version=\"1.0\"?>\n<kml><Document><Placemark><LineString><coordinates>\n";
  for (int i = 0; i <= 10; ++i) {
    char point[64];
    std::snprintf(point, sizeof point, "%.6f,%.6f\n", -75.5, 38.8 + 0.05 * i);
    path += point;
  }
  Write(Maps() + "/drive.kml", path + "</coordinates></LineString></Placemark></Document></kml>\n");
  shown_.clear();
  Script({{"Finding Grid Line Crossings",
           [this](TForm* form) {
             Find<QLineEdit>(form, "ebPathFile")->setText(QString::fromStdString(Maps() + "/drive.kml"));
             Find<QLineEdit>(form, "ebCrossings")->setText(QString::fromStdString(Maps() + "/gridcross.txt"));
             Find<QPushButton>(form, "bnProcess")->click();
           }},
          {"Building route from",
           [](TForm* form) {
             Find<QPushButton>(form, "bnExport")->click();  // the KML map is the first export choice
             Find<QPushButton>(form, "bnClose")->click();
           }},
          {"fmPrepareGridKml", [](TForm* form) {
             Find<QLineEdit>(form, "ebCallSign")->setText("K3GRID");
             Find<QCheckBox>(form, "ckbCrossings")->setChecked(true);
             Find<QPushButton>(form, "bnPrepare")->click();
           }}});
  messages_.ExpectMessage(  // stay with the party's state
      "If your route goes outside the state of the current party you should select US Counties QSO Party - change?",
      mrNo);
  Run("Build Grid Crossings Using a Google Map");
  ASSERT_GE(shown_.size(), 3u) << testing::PrintToString(shown_) << testing::PrintToString(messages_.Texts());
  EXPECT_EQ(shown_[2], "fmPrepareGridKml");
  const std::string grid = Read(Maps() + "/K3GRID.kml");
  EXPECT_NE(grid.find("FM28"), std::string::npos) << grid;
}

TEST_F(OverlaysWindowTest, CountyOverlaysWithTheDemoTemplate) {
  const std::string kml = Maps() + "/route.kml";
  Script({{"fmGenGoogleMapKML", [&kml](TForm* form) {
             EXPECT_EQ(Find<QComboBox>(form, "cbState")->currentText(), "Delaware");
             Find<QLineEdit>(form, "ebFile")->setText(QString::fromStdString(kml));
             Find<QPushButton>(form, "bnPrepareKML")->click();
           }}});
  messages_.ExpectMessage("Overlay written to " + kml);
  Run("Generate a County Overlay for Google Maps");
  EXPECT_EQ(messages_.LastText(), "Overlay written to " + kml);
  EXPECT_NE(Read(kml).find("#transRedPoly"), std::string::npos);

  const std::string site = Maps() + "/site.kml", script = Maps() + "/site.js";
  Script({{"fmPrepareCtyOverlay", [&](TForm* form) {
             EXPECT_EQ(form->windowTitle(), "Preparing County Overlay Files for: DE-QSO-PARTY");
             Find<QLineEdit>(form, "ebFile")->setText(QString::fromStdString(site));
             Find<QLineEdit>(form, "ebKmlUrl")->setText("https://party.example.org/site.kml");
             Find<QLineEdit>(form, "ebQsoPartyUrl")->setText("https://party.example.org/");
             Find<QLineEdit>(form, "ebJava")->setText(QString::fromStdString(script));
             Find<QPushButton>(form, "bnPrepareKML")->click();
           }}});
  messages_.ExpectMessage("Overlay written to " + site);
  Run("Prepare County Overlay Files");
  const std::string text = Read(script);
  EXPECT_NE(text.find("var stateFullName = \"Delaware\";"), std::string::npos) << text;
  EXPECT_NE(text.find("addMarker("), std::string::npos) << text;
  EXPECT_EQ(std::system(("node --check " + script + " 2>&1").c_str()), 0) << text;
}

TEST_F(OverlaysWindowTest, RoutePagesFromTheDemoTemplates) {
  PlanRoute(false);
  messages_.ForgetSeen();
  const std::string pages = home_ + "/pages";
  std::filesystem::create_directories(pages);
  shown_.clear();
  Script({{"fmPrepareRouteTabular",
           [&pages](TForm* form) {
             Find<QLineEdit>(form, "ebCallSign")->setText("K3MOB");
             Find<QRadioButton>(form, "rbSatOnly")->click();
             Find<QPushButton>(form, "bnDestBrowse")->click();
             EXPECT_EQ(Find<QLineEdit>(form, "ebDestinationDir")->text().toStdString(), pages);
             Find<QPushButton>(form, "bnPrepare")->click();
           }},
          {"fmBackUp", [&pages](TForm* form) {
             Find<QPushButton>(form, "bnAccept")->click();  // nothing highlighted yet
             // The operator highlights the folder in the list.
             auto* list = Find<QTreeView>(form, "DirectoryListBox1");
             auto* folders = qobject_cast<QFileSystemModel*>(list->model());
             ASSERT_NE(folders, nullptr);
             list->setCurrentIndex(folders->index(QString::fromStdString(pages)));
             form->grab().save(TOVRA_TEST_OUTPUT_DIR "/TfmBackUp.png");
             Find<QPushButton>(form, "bnAccept")->click();
           }}});
  messages_.ExpectMessage("Please specify a path to the logs");  // Accept with no folder highlighted
  Run("Prepare Route Tabular Webpage");
  EXPECT_EQ(shown_, (std::vector<std::string>{"fmPrepareRouteTabular", "fmBackUp"}));
  EXPECT_EQ(messages_.LastText(), "Please specify a path to the logs");
  const std::string tabular = Read(pages + "/K3MOB_DEQP_Route_" + std::to_string(CurrentYear()) + ".html");
  EXPECT_NE(tabular.find("<h2 style=\"margin-left: 40px;\">Saturday</h2>"), std::string::npos) << tabular;
  EXPECT_NE(tabular.find("<title>K3MOB - "), std::string::npos) << tabular;

  Script({{"fmPrepareRouteMap", [this](TForm* form) {
             Find<QLineEdit>(form, "ebCallSign")->setText("K3MOB");
             Find<QLineEdit>(form, "ebDestinationDir")->setText(QString::fromStdString(home_));
             Find<QPlainTextEdit>(form, "moIFrame")->setPlainText("<iframe width=\"425\" src=\"https://maps.example.org/m\"></iframe>");
             Find<QPushButton>(form, "bnPrepare")->click();
           }}});
  Run("Prepare Route Map Webpage");
  const std::string map = Read(home_ + "/K3MOB_DEQP_Route_Map_" + std::to_string(CurrentYear()) + ".html");
  EXPECT_NE(map.find("<iframe width=\"425\""), std::string::npos) << map;
}

TEST_F(OverlaysWindowTest, TripWindowsOfAStartedRoute) {
  PlanRoute(true);
  const std::string picture = Maps() + "/kent.png";
  answers_ = {picture};
  shown_.clear();
  Script({{"fmAssociateMaps", [](TForm* form) {
             const auto browses = form->findChildren<QPushButton*>("bnBrowse");
             ASSERT_EQ(browses.size(), 2);
             browses[0]->click();
             Find<QPushButton>(form, "bnApply")->click();
           }}});
  Run("Associate Maps");
  EXPECT_EQ(shown_, std::vector<std::string>{"fmAssociateMaps"});
  const std::string working = Read(Maps() + "/zzTempCtyMaps.txt");
  EXPECT_NE(working.find("=" + picture + "\n"), std::string::npos) << working;

  Script({{"fmPostRoute", [](TForm* form) {
             EXPECT_TRUE(Find<QPlainTextEdit>(form, "moPosting")->toPlainText().startsWith(
                 "Here are the counties in order of coverage: "));
             Find<QPushButton>(form, "bnConnect")->click();
             Find<QPushButton>(form, "bnCancel")->click();
           }}});
  Run("Post Notice of Planned Trip to County Hunter Site");
  EXPECT_TRUE(QGuiApplication::clipboard()->text().startsWith("Here are the counties in order of coverage: "));

  const std::string routeMap = Maps() + "/trip.est";
  Write(routeMap, "route");
  answers_ = {routeMap};
  opened_.clear();
  Script({{"fmStartIMap", [](TForm* form) {
             EXPECT_TRUE(Find<QRadioButton>(form, "rbCreateNew")->isChecked());
             Find<QPushButton>(form, "bnBrowse")->click();
             Find<QRadioButton>(form, "rbOpenExist")->setChecked(true);
             Find<QPushButton>(form, "bnStart")->click();
           }}});
  Run("Start Interactive Map");
  EXPECT_EQ(opened_, std::vector<std::string>{routeMap});
}

}  // namespace
