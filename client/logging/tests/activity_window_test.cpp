// The activity web site's dialogs reached from the running window's tools menu over the demo party:
// the web-site and map-tracker dialogs write their files, the activity KML dialog normalises a needs
// file and opens the tracks dialog, and the import opens its dialog; each answered through the modal
// hook as an operator would fill it.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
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
#include "platform/ui/FileDialogs.h"

namespace {

const testing::Environment* const g_environment = testing::AddGlobalTestEnvironment(new TQtEnvironment);

class ActivityWindowTest : public DemoPartyWindowTest {
 public:
  ActivityWindowTest() : DemoPartyWindowTest("activitywindow") {}

 protected:
  void TearDown() override {
    SetFileDialogHookForTests({});
    DemoPartyWindowTest::TearDown();
  }
  QAction* ToolsItem(const std::string& caption) {
    auto* menu = window_->findChild<QMenu*>("ContestMenu");
    if (menu == nullptr) return nullptr;
    for (QMenu* submenu : menu->findChildren<QMenu*>())
      for (QAction* action : submenu->actions())
        if (action->data().toString().toStdString() == caption) return action;
    return nullptr;
  }
  void Script(std::map<std::string, std::function<void(TForm*)>> steps) {
    SetShowModalHookForTests([this, steps](TForm* form) {
      shown_.push_back(form->objectName().toStdString());
      const auto step = steps.find(shown_.back());
      if (step == steps.end()) return UnexpectedForm(form);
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
  static void Set(TForm* form, const char* name, const std::string& text) {
    Find<QLineEdit>(form, name)->setText(QString::fromStdString(text));
  }
  static std::string Read(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
  }
  std::string Source() {
    const std::string path = home_ + "/activity.txt";
    std::ofstream(path, std::ios::binary) << "K3MOB/m(SAT-MIX)=KentCounty,SussexCounty\n"
                                             "W3FIX(SUN-CW)=NewCastleCounty\n";
    return path;
  }
  int CountFiles(const std::string& folder, const std::string& part) {
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
      if (entry.path().filename().string().find(part) != std::string::npos) ++count;
    return count;
  }
  std::vector<std::string> shown_;
};

TEST_F(ActivityWindowTest, WebSiteAndMapTrackerFromTheAdminTools) {
  QAction* site = ToolsItem("Prepare County Activity Web Site Files");
  QAction* tracker = ToolsItem("Prepare Map Tracker KML Files");
  ASSERT_NE(site, nullptr);
  ASSERT_NE(tracker, nullptr);
  const std::string out = home_ + "/site/", source = Source();
  std::filesystem::create_directories(out);
  Script({{"fmPrepActivitySite",
           [&](TForm* form) {
             Set(form, "ebActivityFile", source);
             Set(form, "ebOutputDir", out);
             Set(form, "ebPHPScriptFile", "map.php");
             Set(form, "ebHtmlFile", "index.html");
             Find<QPushButton>(form, "bnPrepareFiles")->click();
           }},
          {"fmPrepMapTrackerFiles", [&](TForm* form) {
             EXPECT_EQ(Find<QLineEdit>(form, "ebOutputDir")->text().toStdString(), "");
             Set(form, "ebActivityFile", source);
             Set(form, "ebOutputDir", out);
             Find<QPushButton>(form, "bnPrepareFiles")->click();
           }}});
  site->trigger();
  EXPECT_EQ(CountFiles(out, "-Activity-"), 9);
  EXPECT_EQ(CountFiles(out, "Tabular.csv"), 3);
  EXPECT_TRUE(std::filesystem::exists(out + "map.php"));
  EXPECT_TRUE(std::filesystem::exists(out + "index.html"));
  EXPECT_NE(Read(home_ + "/ContestDefns/PrepWebSite.rst").find("OUTPUT_DIRECTORY=" + out), std::string::npos);
  tracker->trigger();
  EXPECT_EQ(shown_, (std::vector<std::string>{"fmPrepActivitySite", "fmPrepMapTrackerFiles"}));
  EXPECT_EQ(CountFiles(out, "-Activity-"), 18);  // the map tracker's nine are the next revision
  EXPECT_EQ(Read(out + "CountyCenters.csv").substr(0, 18), "KentCounty,KEN,39.");
}

TEST_F(ActivityWindowTest, ActivityKmlWithNeedsAndTracksAndTheImport) {
  QAction* kml = ToolsItem("Prepare County Activity KML File");
  QAction* import = ToolsItem("Import County Activity Data");
  ASSERT_NE(kml, nullptr);
  ASSERT_NE(import, nullptr);
  const std::string needs = home_ + "/needs.txt";
  std::ofstream(needs, std::ios::binary) << "KentCounty=K1ABC,W2XYZ\n";
  SetFileDialogHookForTests([&needs](const TFileDialogRequest&, std::string& path) {
    path = needs;
    return true;
  });
  Script({{"fmPrepareActivityKML",
           [](TForm* form) {
             Set(form, "ebCallSign", "Needs");
             Find<QCheckBox>(form, "ckbWantsNeeds")->setChecked(true);
             Find<QPushButton>(form, "bnBrowseNeeds")->click();
             Find<QPushButton>(form, "bnMultipleAprs")->click();
             Find<QPushButton>(form, "bnPrepare")->click();
           }},
          {"fmDefineAprsTracks",
           [](TForm* form) {
             Set(form, "ebAprsID", "K1ABC-9");
             Find<QPushButton>(form, "bbAdd")->click();
             Find<QPushButton>(form, "bnApply")->click();
           }},
          {"fmImportActivity", [](TForm* form) { Find<QPushButton>(form, "bnCancel")->click(); }}});
  messages_.ExpectMessage("Include borders around balloon tables?", mrNo);  // the tables as they come
  kml->trigger();
  const std::string written = Read(home_ + "/Maps/Needs.kml");
  EXPECT_NE(written.find("Stns:K1ABC W2XYZ"), std::string::npos) << written;
  EXPECT_NE(written.find("APRS tracking: K1ABC-9"), std::string::npos);
  EXPECT_EQ(Read(home_ + "/Maps/zzTempNeeds.txt"), "KentCounty=K1ABC W2XYZ\nNewCastleCounty=\nSussexCounty=\n");
  import->trigger();
  EXPECT_EQ(shown_, (std::vector<std::string>{"fmPrepareActivityKML", "fmDefineAprsTracks", "fmImportActivity"}));
}

}  // namespace
