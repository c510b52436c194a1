// The GPS data page on its own, without the main window: a tab with a column, the page put into it, a
// reading shown, the waypoint calculation marks, the grid field's change, the blank texts after a reset,
// and the track record's fields.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QWidget>

#include <string>

#include "client/gps/Gpsdatapage.h"
#include "client/gps/Gpspaint.h"
#include "contestframework/Geodesy.h"

namespace {

std::string Text(const QLabel* label) { return label->text().toStdString(); }

TGpsReading DelawareReading() {
  TGpsReading r;
  r.Type = 1;
  r.Satellites = "07 in view";
  r.HasDateTime = true;
  r.DateTime = "06/15/2024 12:35:19.00";
  r.Time = "12:35:19";
  r.LatitudeText = "39.2500N";
  r.LongitudeText = "75.5000W";
  r.Latitude = 39.25;
  r.Longitude = -75.5;
  r.Speed = "59.84";
  r.Heading = "90 (E)";
  r.UpdateSeconds = 6;
  r.WaypointDistance = "12.3456";
  r.WaypointStatus = 2;
  return r;
}

class GpsDataPageTest : public testing::Test {
 protected:
  GpsDataPageTest() : tab_(new QWidget) {
    new QVBoxLayout(tab_);
    page_ = new TGpsDataPage({.Tab = tab_, .GridSquareChanged = [this] { ++gridChanges_; }});
  }
  ~GpsDataPageTest() override { delete tab_; }

  QWidget* tab_;
  TGpsDataPage* page_;
  int gridChanges_ = 0;
};

TEST_F(GpsDataPageTest, StandsFirstInItsTabWithItsNamedControls) {
  ASSERT_EQ(tab_->layout()->count(), 1);
  EXPECT_EQ(tab_->layout()->itemAt(0)->widget(), page_->pnGPSData);
  for (const char* name : {"pnGPSStatus", "lblSatsView", "lblSatTime", "lblLat", "lblLong", "lblGridSquare",
                           "lblGPSSpeed", "lblGPSHeading", "lblUpdateRate", "lblAlertRange", "lblMilesToWP",
                           "pnWPCalc", "pnGPSAction"})
    EXPECT_NE(tab_->findChild<QLabel*>(name), nullptr) << name;
  EXPECT_EQ(tab_->findChild<QLineEdit*>("ebGridSquare"), page_->ebGridSquare);
  EXPECT_EQ(Text(page_->pnGPSStatus), "GPS: OFF");
  EXPECT_EQ(Text(page_->pnGPSAction), "GPS Advisory: OFF");
}

TEST_F(GpsDataPageTest, ShowsAReadingAndResetsToBlanks) {
  page_->Show(DelawareReading(), false);
  const std::string grid = cfw::GridSquareOfLatLon(39.25, -75.5).substr(0, 6);
  const struct {
    QLabel* Label;
    std::string Shown;
  } fields[] = {
      {page_->pnGPSStatus, "GPS: ON(Local)"},
      {page_->lblSatsView, "Sats In View: 07"},
      {page_->lblSatTime, "GPS Time: 12:35:19Z"},
      {page_->lblLat, "Latitude: 39.2500N"},
      {page_->lblLong, "Longitude: 75.5000W"},
      {page_->lblGridSquare, "Grid Square: " + grid},
      {page_->lblGPSSpeed, "Speed: 59.84 MPH"},
      {page_->lblGPSHeading, "Heading: 90 (E)"},
      {page_->lblUpdateRate, "Update Rate: 6 secs"},
      {page_->lblMilesToWP, "12.345"},
      {page_->pnWPCalc, "K"},
  };
  for (const auto& f : fields) EXPECT_EQ(Text(f.Label), f.Shown) << f.Label->objectName().toStdString();
  EXPECT_EQ(PanelColour(page_->pnGPSStatus), "lime");
  EXPECT_EQ(page_->GridSquare(), grid);
  EXPECT_EQ(gridChanges_, 1);

  // The same grid again, even typed in other case, raises no change; a move into the next square does.
  page_->ebGridSquare->setText(QString::fromStdString(grid).toLower());
  gridChanges_ = 1;
  page_->Show(DelawareReading(), false);
  EXPECT_EQ(gridChanges_, 1);
  TGpsReading north = DelawareReading();
  north.Latitude = 40.25;
  page_->ShowPositionAndGrid(north, true);
  EXPECT_EQ(page_->GridSquare(), cfw::GridSquareOfLatLon(40.25, -75.5).substr(0, 4));
  EXPECT_NE(page_->GridSquare(), grid);
  EXPECT_EQ(gridChanges_, 2);

  // The server's GPS; no date and time keeps the last time shown.
  TGpsReading remote = DelawareReading();
  remote.Type = 2;
  remote.HasDateTime = false;
  remote.DateTime.clear();
  page_->Show(remote, false);
  EXPECT_EQ(Text(page_->pnGPSStatus), "GPS: ON(Remote)");
  EXPECT_EQ(Text(page_->lblSatTime), "GPS Time: 12:35:19Z");

  page_->Reset();
  EXPECT_EQ(Text(page_->pnGPSStatus), "GPS: OFF");
  EXPECT_EQ(PanelColour(page_->pnGPSStatus), "red");
  EXPECT_EQ(Text(page_->lblSatTime), "GPS Time: __:__:__Z");
  EXPECT_EQ(Text(page_->lblLat), "Latitude: __.____");
  EXPECT_EQ(Text(page_->lblMilesToWP), "N/A");
}

TEST_F(GpsDataPageTest, WaypointCalculationMarks) {
  const struct {
    int Status;
    const char* Mark;
    const char* Tip;
  } cases[] = {{0, "O", "No waypoints have been defined"},
               {1, "R", "Radial distance calculation"},
               {2, "K", "Drive path (KML) distance calculation"}};
  EXPECT_TRUE(page_->pnWPCalc->isHidden());
  TGpsReading reading = DelawareReading();
  reading.WaypointStatus = -1;  // not worked out: the mark stays as it was
  page_->ShowWaypointDistance(reading);
  EXPECT_TRUE(page_->pnWPCalc->isHidden());
  for (const auto& c : cases) {
    reading.WaypointStatus = c.Status;
    page_->ShowWaypointDistance(reading);
    EXPECT_EQ(Text(page_->pnWPCalc), c.Mark);
    EXPECT_EQ(page_->pnWPCalc->toolTip().toStdString(), c.Tip);
    EXPECT_FALSE(page_->pnWPCalc->isHidden());
  }
}

TEST_F(GpsDataPageTest, TrackRecordFields) {
  TGpsReading reading = DelawareReading();
  EXPECT_EQ(TGpsDataPage::TrackRecordFields(reading, "01/01/24 00:00:00"),
            "06/15/2024 12:35:19.00,12:35:19Z,39.2500N,75.5000W,59.84,90 (E),");
  // Without the receiver's date and time the clock's stands in.
  reading.HasDateTime = false;
  EXPECT_EQ(TGpsDataPage::TrackRecordFields(reading, "01/01/24 00:00:00"),
            "01/01/24 00:00:00,12:35:19Z,39.2500N,75.5000W,59.84,90 (E),");
  // Overlong texts are cut to their fields and the record to its limit.
  reading.LatitudeText = std::string(40, '9');
  reading.Heading = std::string(40, 'H');
  reading.DateTime = std::string(200, 'D');
  reading.HasDateTime = true;
  EXPECT_LE(TGpsDataPage::TrackRecordFields(reading, "").size(), TGpsDataPage::kTrackRecordLimit);
}

TEST_F(GpsDataPageTest, HidesAndShowsAgain) {
  tab_->show();
  page_->SetHidden(true);
  EXPECT_FALSE(page_->pnGPSData->isVisible());
  page_->SetHidden(false);
  EXPECT_TRUE(page_->pnGPSData->isVisible());
}

}  // namespace
