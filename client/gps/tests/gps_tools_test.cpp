// The GPS menu's extras on their own, without the main window: the items put into the GPS menu (one
// another part built keeps its place), the help documents and "Zoom Map", the tools menu's local work
// around the module's command, the tracking window's opening and closing from its item (the waypoint
// definition offered first), a pick taken into the waypoint box, and the GPS parameters reaching the
// handed timer and data page.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QMenu>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "client/core/Appunit.h"
#include "client/gps/Definewaypoints.h"
#include "client/gps/Gpsdatapage.h"
#include "client/gps/Gpstools.h"
#include "client/gps/Setgps.h"
#include "client/gps/Waypointtracking.h"
#include "platform/core/Paths.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"
#include "platform/ui/Messages.h"
#include "platform/sys/Shell.h"
#include "platform/ui/tests/BoxWatcher.h"

namespace {

std::vector<std::string> Captions(const QMenu* menu) {
  std::vector<std::string> captions;
  for (const QAction* action : menu->actions())
    captions.push_back(action->isSeparator() ? "-" : action->text().toStdString());
  return captions;
}

// Counts the window's passes through the minimised state.
class TMinimizeCount : public QObject {
 public:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::WindowStateChange && static_cast<QWidget*>(watched)->isMinimized()) ++Count;
    return false;
  }
  int Count = 0;
};

class GpsToolsTest : public testing::Test {
 protected:
  GpsToolsTest() : window_(new QWidget) {
    // The tracking window keeps its settings beside the program.
    folder_ = std::filesystem::temp_directory_path() / ("gps_tools_test_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder_);
    SetProgramFolderForTests(folder_.string());
    TovraClientApp = &core_;
    gps_ = new QMenu("GPS", window_);
    gps_->addAction("Local GPS");
    other_ = new QMenu("Other", window_);
    // Built by another part before the GPS menu's extras.
    prebuilt_ = NewNamed<QAction>(window_, "SetParameters3", "Set Parameters");
    other_->addAction(prebuilt_);
    help_ = new QMenu("Help", window_);
    started_ = help_->addMenu("Getting Started");
    mapsPage_ = new QWidget(window_);
    map_ = new QLabel(mapsPage_);
    box_ = new QComboBox(window_);
    detection_ = new QAction("Disable County Detection", window_);
    auto* tab = new QWidget(window_);
    new QVBoxLayout(tab);
    data_ = new TGpsDataPage({.Tab = tab, .GridSquareChanged = [] {}});
    minutes_ = new QLabel(window_);
    health_ = new QTimer(window_);
    health_->setInterval(5000);
    window_->installEventFilter(&minimized_);
    tools_ = new TGpsTools(
        window_, {.Window = window_,
                  .GpsMenu = gps_,
                  .Help = help_,
                  .GettingStarted = started_,
                  .MapsPage = mapsPage_,
                  .Map = map_,
                  .WaypointBox = box_,
                  .DisableCountyDetection = detection_,
                  .GpsData = data_,
                  .MinutesToCounty = minutes_,
                  .HealthCheck = health_,
                  .HealthActive = &healthActive_,
                  .ShowStatus = [](int, const std::string&) {},
                  .CenterForm = [](QWidget*) {},
                  .StoreWindowFieldsInCore = [this] { calls_.push_back("store"); },
                  .ApplyWaypoints = [this](const TStringList&) { calls_.push_back("apply"); },
                  .ViewPictureFile = [this](const std::string& file,
                                            const std::string& label) { calls_.push_back(label + " " + file); },
                  .CurrentCounty = [] { return std::string("KENT"); },
                  .MinimizesWindow = [](const std::string& caption) { return caption != "Next County"; },
                  .LoadMessagesAndCommands = [this](const std::string&) { calls_.push_back("load"); },
                  .RouteEstablished = [this] { calls_.push_back("route"); },
                  .UpdateCountyMessages = [this](const std::string&, const std::string&) { calls_.push_back("messages"); },
                  .MenuResult = [this](int code) { calls_.push_back("result " + std::to_string(code)); }});
  }
  ~GpsToolsTest() override {
    SetShowModalHookForTests({});
    delete window_;
    TovraClientApp = nullptr;
    std::filesystem::remove_all(folder_);
  }
  QAction* Item(const char* name) const { return window_->findChild<QAction*>(name); }

  std::filesystem::path folder_;
  TTovraClientApp core_;
  TBoxWatcher messages_{TBoxWatcher::kReadAfterwards};
  TMinimizeCount minimized_;
  QWidget* window_;
  QMenu *gps_, *other_, *help_, *started_;
  QAction *prebuilt_, *detection_;
  QWidget* mapsPage_;
  QLabel *map_, *minutes_;
  QComboBox* box_;
  TGpsDataPage* data_;
  QTimer* health_;
  bool healthActive_ = true;
  TGpsTools* tools_;
  std::vector<std::string> calls_;
};

TEST_F(GpsToolsTest, ItemsJoinTheGpsMenuAndThoseBuiltElsewhereKeepTheirPlace) {
  EXPECT_EQ(Captions(gps_), (std::vector<std::string>{"Local GPS", "-", "Setup GPS Log", "Setup GPS Pass Through",
                                                      "Set CPU Time From GPS", "Where Am I?", "Track Multiple Waypoints",
                                                      "Get Next Waypoint", "Report Position", "Report Latitude",
                                                      "Report Longitude", "Report  Next County"}));
  EXPECT_EQ(Captions(other_), (std::vector<std::string>{"Set Parameters"}));
  EXPECT_EQ(window_->findChildren<QAction*>("SetParameters3").size(), 1);
  EXPECT_TRUE(Item("TrackMultipleWaypoints1")->isCheckable());
  // The item built elsewhere does the GPS menu's work.
  int dialogs = 0;
  SetShowModalHookForTests([&dialogs](TForm* form) {
    if (dynamic_cast<TfmSetGPS*>(form) == nullptr) return UnexpectedForm(form);
    ++dialogs;
    return int(mrCancel);
  });
  prebuilt_->trigger();
  EXPECT_EQ(dialogs, 1);

  EXPECT_EQ(Captions(started_), (std::vector<std::string>{"Exploring Tovra"}));
  const std::vector<std::string> help = Captions(help_);
  ASSERT_EQ(help.size(), 7u);
  EXPECT_EQ(help[1], "Using Tovra in ARRL Grid Chase");
  EXPECT_EQ(help.back(), "Zoom Map");
  EXPECT_EQ(Captions(window_->findChild<QMenu*>("GridChase1")).size(), 6u);
}

// A help document opens with the desktop's program; one the installation lacks is named, never
// passed over in silence.
TEST_F(GpsToolsTest, AHelpDocumentOpensOrIsNamedAsMissing) {
  std::vector<std::string> opened;
  SetShellOpenHookForTests([&](const std::string& target) {
    opened.push_back(target);
    return true;
  });
  if (core_.Files().DocumentsDir.empty()) core_.BuildFileTable();
  const std::string path = PathJoin(core_.Files().DocumentsDir, "ExploringTovra.pdf");
  Item("ExploringTovra1")->trigger();
  EXPECT_EQ(messages_.LastText(), "The document " + path + " is missing");
  EXPECT_TRUE(opened.empty());
  std::filesystem::create_directories(core_.Files().DocumentsDir);
  std::ofstream(path) << "%PDF";
  Item("ExploringTovra1")->trigger();
  SetShellOpenHookForTests({});
  EXPECT_EQ(opened.size(), 1u);
}

TEST_F(GpsToolsTest, ZoomMapEnlargesOnlyAShownMapWithAFile) {
  struct Case {
    bool Shown;
    const char* File;
    bool Viewed;
  } cases[] = {{true, "Maps/Kent.png", true}, {false, "Maps/Kent.png", false}, {true, nullptr, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.Shown) + (c.File != nullptr ? c.File : "no file"));
    calls_.clear();
    window_->setVisible(c.Shown);
    map_->setProperty("pictureFile", c.File != nullptr ? QVariant(c.File) : QVariant());
    Item("MapZoom1")->trigger();
    EXPECT_EQ(calls_, c.Viewed ? std::vector<std::string>{"Maps Maps/Kent.png"} : std::vector<std::string>{});
  }
  window_->hide();
}

TEST_F(GpsToolsTest, ToolsMenuDoesItsLocalWorkAroundTheModulesCommand) {
  struct Case {
    const char* Caption;
    std::vector<std::string> Calls;
    int Minimized;
  } cases[] = {{"Start Route", {"load", "result 0"}, 1},
               {"Plan Route", {"result 0"}, 1},
               {"Next County", {"result 0"}, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Caption);
    calls_.clear();
    minimized_.Count = 0;
    EXPECT_TRUE(tools_->RunToolsMenuItem(c.Caption));
    EXPECT_EQ(calls_, c.Calls);
    EXPECT_EQ(minimized_.Count, c.Minimized);
    EXPECT_FALSE(window_->isMinimized()) << "the earlier state comes back";
    EXPECT_EQ(tools_->LastToolsMenuCode, 0);
  }
  // The conversion runs while the window is minimised.
  bool minimizedDuring = false;
  core_.ConvertGpxToKml = [&] { minimizedDuring = window_->isMinimized(); };
  tools_->RunToolsMenuItem("Convert GPX to KML");
  EXPECT_TRUE(minimizedDuring);
  TovraClientApp = nullptr;
  EXPECT_FALSE(tools_->RunToolsMenuItem("Plan Route")) << "no core, no command";
}

TEST_F(GpsToolsTest, TrackingWindowOpensFromItsItemAndAPickReachesTheWaypointBox) {
  QAction* item = Item("TrackMultipleWaypoints1");
  // No waypoints: the question; Yes opens the definition, whose Cancel applies nothing.
  SetShowModalHookForTests([this](TForm* form) {
    if (dynamic_cast<TfmDefineWaypoints*>(form) == nullptr) return UnexpectedForm(form);
    calls_.push_back("define");
    return int(mrCancel);
  });
  for (TMsgResult answer : {mrNo, mrYes}) {
    calls_.clear();
    messages_.ExpectMessage("No way points have been loaded. Load them now?", answer);
    item->trigger();
    ASSERT_NE(tools_->fmWaypointTracking, nullptr);
    EXPECT_TRUE(tools_->fmWaypointTracking->isVisible());
    EXPECT_TRUE(item->isChecked());
    EXPECT_TRUE(core_.TrackMultipleWaypoints);
    EXPECT_EQ(messages_.LastText(), "No way points have been loaded. Load them now?");
    EXPECT_EQ(calls_, answer == mrYes ? std::vector<std::string>{"define"} : std::vector<std::string>{});
    item->trigger();  // unchecked: the window goes
    EXPECT_EQ(tools_->fmWaypointTracking, nullptr);
    EXPECT_FALSE(core_.TrackMultipleWaypoints);
  }

  // Opened again without waypoints, it asks again; declined, the window still opens.
  messages_.ExpectMessage("No way points have been loaded. Load them now?", mrNo);
  tools_->OpenWaypointTracking(false);
  tools_->fmWaypointTracking->Picked("Rest Area,3.50");
  EXPECT_EQ(tools_->PendingWaypointPick, "Rest Area,3.50");
  tools_->RefreshWaypointTracking();
  EXPECT_TRUE(tools_->PendingWaypointPick.empty());
  EXPECT_EQ(box_->currentText(), "Rest Area");
  EXPECT_EQ(box_->toolTip(), "Rest Area");
  EXPECT_EQ(data_->lblMilesToWP->text(), "3.50");
  // An empty box picks no next waypoint.
  box_->clear();
  tools_->ShowNextWaypointOnPath();
  EXPECT_FALSE(tools_->NextWaypointPicked);
}

TEST_F(GpsToolsTest, ParametersReachTheHandedTimerAndDataPage) {
  SetShowModalHookForTests([](TForm* form) {
    auto* dialog = dynamic_cast<TfmSetGPS*>(form);
    if (dialog == nullptr) return UnexpectedForm(form);
    TfmSetGPS::SelectNumber(dialog->cbSecsBetween, 6);
    dialog->rbNoGPSLog->setChecked(true);
    dialog->bnApplyClick();
    return int(mrOk);
  });
  tools_->SetGPSParameters();
  EXPECT_EQ(health_->interval(), 12000);
  EXPECT_TRUE(healthActive_);
  EXPECT_EQ(data_->lblUpdateRate->text(), "Updates: 6 secs");
  EXPECT_TRUE(minutes_->toolTip().startsWith("To next updates when closing MPH > "));
  EXPECT_EQ(messages_.LastText(), "Could not open the GPS log") << "no GPS to log";
}

}  // namespace
