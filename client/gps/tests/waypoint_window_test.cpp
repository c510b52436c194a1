// The waypoint definition dialog from the GPS menu and "Convert GPX to KML" from the contest menu, run
// offscreen in the main window over a throw-away installation.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include <functional>
#include <memory>

#include "client/core/Shelldialogs.h"
#include "client/core/tests/mainwindow_fixture.h"
#include "client/gps/Convertgpx.h"
#include "client/gps/Definewaypoints.h"
#include "client/gps/tests/kml_reader.h"
#include "platform/ui/Keycodes.h"

namespace {

const testing::Environment* const g_environment = testing::AddGlobalTestEnvironment(new TQtEnvironment);

std::string Data(const char* name) { return std::string(GPS_TEST_DATA) + "/" + name; }

bool GrabPicture(QWidget& widget, const std::string& name) {
  return widget.grab().save(QString::fromStdString(std::string(TOVRA_TEST_OUTPUT_DIR) + "/" + name));
}

std::vector<std::string> RowTexts(const QTreeWidget* list) {
  std::vector<std::string> rows;
  for (int r = 0; r < list->topLevelItemCount(); ++r) {
    const QTreeWidgetItem* item = list->topLevelItem(r);
    rows.push_back((item->text(0) + " " + item->text(1) + " " + item->text(2)).toStdString());
  }
  return rows;
}

class WaypointWindowTest : public CoreInstallationTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(CoreInstallationTest::SetUp());
    window_ = std::make_unique<TfmTovraClientMain>();
    SetMainWindow(window_.get());
    window_->ApplyWaypoints = [this](const TStringList& lines) { applied_.push_back(lines.Text()); };
    SetFileDialogHookForTests([this](const TFileDialogRequest& request, std::string& chosen) {
      requests_.push_back(request);
      if (files_.empty()) return false;
      chosen = files_.front();
      files_.erase(files_.begin());
      return !chosen.empty();
    });
  }
  void TearDown() override {
    SetFileDialogHookForTests({});
    window_.reset();
    SetMainWindow(nullptr);
    CoreInstallationTest::TearDown();
  }

  std::string WaypointFile() const { return core_->GetTempWaypointFileName(); }

  // Opens "Define Waypoints" from the GPS menu; the steps run while the dialog is shown.
  void DefineWaypoints(const std::function<void(TfmDefineWaypoints&)>& steps) {
    SetShowModalHookForTests([&steps](TForm* form) {
      if (dynamic_cast<TfmDefineWaypoints*>(form) == nullptr) return UnexpectedForm(form);
      if (auto* dialog = dynamic_cast<TfmDefineWaypoints*>(form)) steps(*dialog);
      return static_cast<int>(mrNone);
    });
    QAction* item = window_->findChild<QAction*>("DefineStops1");
    ASSERT_NE(item, nullptr);
    item->trigger();
    SetShowModalHookForTests({});
  }
  static void Type(TfmDefineWaypoints& dialog, const char* text) {
    dialog.ebWayPoint->setText(text);
    // Enter in the edit line reaches the dialog, which adds the waypoint.
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(dialog.ebWayPoint, &enter);
  }
  static void Select(TfmDefineWaypoints& dialog, std::initializer_list<int> rows) {
    dialog.lvWayPoints->clearSelection();
    for (int r : rows) {
      dialog.lvWayPoints->topLevelItem(r)->setSelected(true);
      dialog.lvWayPoints->setCurrentItem(dialog.lvWayPoints->topLevelItem(r), 0, QItemSelectionModel::Select);
    }
  }

  std::unique_ptr<TfmTovraClientMain> window_;
  std::vector<std::string> applied_;
  std::vector<std::string> files_;  // the answers of the file dialogs in turn ("" cancels)
  std::vector<TFileDialogRequest> requests_;
};

TEST_F(WaypointWindowTest, TypingEditingAndCancelKeepEveryRow) {
  Write("zzTovraWPoint.dat", "A 1 2 2.0\nB 3 4 2.0\n");
  ASSERT_EQ(WaypointFile(), Path("zzTovraWPoint.dat"));
  DefineWaypoints([this](TfmDefineWaypoints& dialog) {
    EXPECT_EQ(dialog.windowTitle().toStdString(), "Defining Waypoints");
    EXPECT_EQ(RowTexts(dialog.lvWayPoints), (std::vector<std::string>{"A 1 2", "B 3 4"}));
    EXPECT_EQ(dialog.cbIgnoreWP->currentText().toStdString(), "2.0");  // the file's flag distance
    EXPECT_FALSE(dialog.ckbIgnoreWP->isChecked());
    Type(dialog, "Rest  Area   32.5 -97.1");
    EXPECT_EQ(dialog.ebWayPoint->text().toStdString(), "");
    messages_.ExpectMessage("Invalid Waypoint - reenter");
    Type(dialog, "Exit5 north -97");
    EXPECT_EQ(messages_.LastText(), "Invalid Waypoint - reenter");
    EXPECT_EQ(dialog.ebWayPoint->text().toStdString(), "Exit5 north -97");
    dialog.lvWayPoints->clearSelection();
    messages_.ExpectMessage("Please select a waypoint to edit");
    dialog.bbEdit->click();
    EXPECT_EQ(messages_.LastText(), "Please select a waypoint to edit");
    Select(dialog, {1});
    dialog.bbEdit->click();
    EXPECT_EQ(dialog.ebWayPoint->text().toStdString(), "B 3 4");
    EXPECT_TRUE(GrabPicture(dialog, "waypoints_define.png"));
    dialog.bnClose->click();
  });
  // Cancel writes the rows, the one being edited among them, and applies nothing.
  EXPECT_EQ(Read("zzTovraWPoint.dat"), "A 1 2\nB 3 4\nRest_Area 32.5 -97.1\n");
  EXPECT_TRUE(applied_.empty());
}

TEST_F(WaypointWindowTest, ReplacingDeletingAndApplyingGiveOneWordLines) {
  Write("zzTovraWPoint.dat", "A 1 2\nB 3 4\nC 5 6\nD 7 8\n");
  DefineWaypoints([](TfmDefineWaypoints& dialog) {
    EXPECT_EQ(dialog.cbIgnoreWP->currentIndex(), -1);  // no flag distance in the file
    Select(dialog, {1});
    dialog.bbEdit->click();
    Type(dialog, "Bee Line 30 40");
    EXPECT_EQ(RowTexts(dialog.lvWayPoints), (std::vector<std::string>{"A 1 2", "Bee_Line 30 40", "C 5 6", "D 7 8"}));
    Select(dialog, {0});
    dialog.bnDelete->click();
    Select(dialog, {0, 2});
    dialog.bnDelete->click();
    EXPECT_EQ(RowTexts(dialog.lvWayPoints), (std::vector<std::string>{"C 5 6"}));
    dialog.ckbIgnoreWP->setChecked(true);
    dialog.cbIgnoreWP->setCurrentText("5.0");
    dialog.bnApply->click();
  });
  EXPECT_EQ(applied_, (std::vector<std::string>{"C 5 6 5.0\n"}));
  EXPECT_EQ(Read("zzTovraWPoint.dat"), "C 5 6\n");

  // Without the check box every line carries 1000.0; deleting from an empty list is refused.
  DefineWaypoints([this](TfmDefineWaypoints& dialog) {
    dialog.bnDeleteAll->click();
    EXPECT_FALSE(Exists("zzTovraWPoint.dat"));
    messages_.ExpectMessage("There are no Waypoints to select");
    dialog.bnDelete->click();
    EXPECT_EQ(messages_.LastText(), "There are no Waypoints to select");
    Type(dialog, "Z 9 9");
    dialog.lvWayPoints->clearSelection();
    messages_.ExpectMessage("Please select a waypoint to delete");
    dialog.bnDelete->click();
    EXPECT_EQ(messages_.LastText(), "Please select a waypoint to delete");
    dialog.bnApply->click();
  });
  EXPECT_EQ(applied_.back(), "Z 9 9 1000.0\n");
}

TEST_F(WaypointWindowTest, LoadAddSaveGpxAndKmlThroughTheFileDialogs) {
  const std::string saved = Path("saved.txt"), kml = Path("stops.kml");
  files_ = {Data("waypoints.txt"), Data("waypoints.txt"), saved, "", Data("tracks_only.gpx"),
            saved, Data("planned_route.gpx"), kml, Path("missing.gpx")};
  DefineWaypoints([&](TfmDefineWaypoints& dialog) {
    messages_.ExpectMessage("No waypoints defined -- nothing to save");
    dialog.bnSave->click();
    EXPECT_EQ(messages_.LastText(), "No waypoints defined -- nothing to save");
    messages_.ExpectMessage("No waypoints defined -- nothing to export");
    dialog.bnExportWPKML->click();
    EXPECT_EQ(messages_.LastText(), "No waypoints defined -- nothing to export");
    dialog.bnLoad->click();
    const std::vector<std::string> loaded = {"Exit5 32.5120 -97.3150", "Rest_Area 32.5 -97.1", "Last 31 -91"};
    EXPECT_EQ(RowTexts(dialog.lvWayPoints), loaded);
    dialog.bnAddWPFromText->click();  // every name is there already
    EXPECT_EQ(RowTexts(dialog.lvWayPoints), loaded);
    dialog.bnSave->click();
    dialog.bnLoad->click();  // cancelled: nothing changes
    EXPECT_EQ(RowTexts(dialog.lvWayPoints), loaded);
    messages_.ForgetSeen();
    messages_.ExpectMessage("No waypoints were found -- check file format");
    dialog.bnLoad->click();  // a GPX file read as text holds no waypoint lines
    EXPECT_EQ(messages_.LastText(), "No waypoints were found -- check file format");
    dialog.bnLoad->click();
    EXPECT_EQ(RowTexts(dialog.lvWayPoints), loaded);
    dialog.bnLoadGPX->click();
    EXPECT_EQ(dialog.lvWayPoints->topLevelItemCount(), 6);
    dialog.bnExportWPKML->click();
    const size_t boxes = messages_.Count();
    dialog.bnLoadGPX->click();  // the file is missing: the rows stay, the diagnostics note it
    EXPECT_EQ(messages_.Count(), boxes);
    EXPECT_EQ(dialog.lvWayPoints->topLevelItemCount(), 6);
    dialog.bnClose->click();
  });
  EXPECT_EQ(Read("saved.txt"), "Exit5 32.5120 -97.3150\nRest_Area 32.5 -97.1\nLast 31 -91\n");
  ASSERT_GE(requests_.size(), 8u);
  EXPECT_EQ(requests_[0].Filter, "Text files (*.txt)|*.TXT|Dat files (*.dat)|*.DAT|All files (*.*)|*.*");
  EXPECT_EQ(requests_[2].Title, "Saving Waypoints");
  EXPECT_TRUE(requests_[2].AskBeforeOverwrite);
  EXPECT_EQ(requests_[6].Filter, "GPX files (*.gpx)|*.GPX|All files (*.*)|*.*");
  EXPECT_EQ(requests_[7].Title, "Saving Waypoints to a KML file");
  EXPECT_EQ(requests_[7].DefaultExtension, "kml");

  // The export is one well-formed path of the rows in order; the waypoint file holds the GPX rows.
  const TReadKml read = ReadKmlFile(kml);
  ASSERT_TRUE(read.WellFormed);
  const std::vector<std::string> lines = Lines("zzTovraWPoint.dat");
  ASSERT_EQ(read.Points.size(), lines.size());
  for (size_t i = 0; i < lines.size(); ++i) {
    TWaypointLine row;
    ASSERT_EQ(ReadWaypointLine(lines[i], row), TWaypointLineFault::None);
    EXPECT_EQ(read.Points[i], row.Longitude + "," + row.Latitude);
  }
  EXPECT_EQ(lines.front(), "Dover 39.158200 -75.524400");
}

TEST_F(WaypointWindowTest, ConvertGpxToKmlFromTheContestMenu) {
  const std::string kml = Path("route.kml");
  auto convert = [this](const std::function<void(TfmConvertGPX&)>& steps) {
    SetShowModalHookForTests([&steps](TForm* form) {
      if (dynamic_cast<TfmConvertGPX*>(form) == nullptr) return UnexpectedForm(form);
      if (auto* dialog = dynamic_cast<TfmConvertGPX*>(form)) steps(*dialog);
      return static_cast<int>(mrNone);
    });
    window_->ContestMenuItemClick("Convert GPX to KML");
    SetShowModalHookForTests({});
  };

  files_ = {Data("planned_route.gpx"), kml};
  convert([this](TfmConvertGPX& dialog) {
    EXPECT_EQ(dialog.windowTitle().toStdString(), "Converting GPX File to a KML File");
    dialog.bnBrowseGPX->click();
    dialog.bnBrowseKML->click();
    EXPECT_EQ(dialog.ebKML->text().toStdString(), Path("route.kml"));
    EXPECT_EQ(dialog.lvPoints->topLevelItemCount(), 6);
    EXPECT_TRUE(GrabPicture(dialog, "waypoints_convertgpx.png"));
    dialog.bnConvert->click();
  });
  EXPECT_EQ(window_->StatusPanelText(2).toStdString(), "KML file saved as " + kml);
  EXPECT_EQ(requests_[0].Title, "Selecting GPX Source File");
  EXPECT_EQ(requests_[1].Title, "Selecting KML Destination file");
  EXPECT_EQ(requests_[1].DefaultExtension, "kml");
  const TReadKml read = ReadKmlFile(kml);
  ASSERT_TRUE(read.WellFormed);
  EXPECT_EQ(read.Points, (std::vector<std::string>{"-75.524400,39.158200", "-75.539800,39.739100",
                                                   "-75.1393,38.7745", "-75.123456789,38.123456789",
                                                   "-75.6,39.5", "-75.55,39.3"}));

  // Cancel writes nothing; track points only give nothing to export; an unwritable file is reported.
  files_ = {Data("planned_route.gpx"), Path("cancelled.kml")};
  convert([](TfmConvertGPX& dialog) {
    dialog.bnBrowseGPX->click();
    dialog.bnBrowseKML->click();
    dialog.bnCancel->click();
  });
  EXPECT_FALSE(Exists("cancelled.kml"));
  files_ = {Data("tracks_only.gpx"), Path("empty.kml")};
  messages_.ExpectMessage("No points defined in GPX -- nothing to export");
  convert([](TfmConvertGPX& dialog) {
    dialog.bnBrowseGPX->click();
    dialog.bnBrowseKML->click();
    dialog.bnConvert->click();
  });
  EXPECT_EQ(messages_.LastText(), "No points defined in GPX -- nothing to export");
  EXPECT_FALSE(Exists("empty.kml"));
  files_ = {Data("planned_route.gpx"), Path("no/such/folder/x.kml")};
  window_->StatusPanels[2]->clear();
  messages_.ExpectMessage("Unable to write the file " + Path("no/such/folder/x.kml"));
  convert([](TfmConvertGPX& dialog) {
    dialog.bnBrowseGPX->click();
    dialog.bnBrowseKML->click();
    dialog.bnConvert->click();
  });
  EXPECT_EQ(messages_.LastText(), "Unable to write the file " + Path("no/such/folder/x.kml"));
  EXPECT_EQ(window_->StatusPanelText(2).toStdString(), "");
}

}  // namespace
