// The county the running window shows while a mobile station drives the demo party's Delaware: the
// server's GPS records reach the window's GPS refresh, whose you-are-in grid asks the state QSO party
// module. A drive out on the bay past Kent and into New Castle, which is no neighbour of Sussex where
// it started, and a jump of many miles.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>

#include <cmath>
#include <cstdio>
#include <string>

#include "client/core/Appunit.h"
#include "client/core/Tovraclientmain.h"
#include "client/core/tests/mainwindow_fixture.h"
#include "client/logging/tests/DemoPartyWindow.h"
#include "platform/sys/Event.h"

namespace {

const testing::Environment* const g_environment = testing::AddGlobalTestEnvironment(new TQtEnvironment);

class CountyWindowTest : public DemoPartyWindowTest {
 public:
  CountyWindowTest() : DemoPartyWindowTest("countywindow") {}

 protected:
  // One server GPS record at the position, then the refresh the GPS listener hands to the window.
  std::string CountyAt(double lat, double lon) {
    char record[160];
    const double alat = std::fabs(lat), alon = std::fabs(lon);
    std::snprintf(record, sizeof record, "GPS:$GPSDATA:7,123519,%02d%07.4f,N,%03d%07.4f,W,150624,52.0,90.0",
                  static_cast<int>(alat), (alat - std::floor(alat)) * 60, static_cast<int>(alon),
                  (alon - std::floor(alon)) * 60);
    core_->HandleServerGPSRecord(record);
    window_->ShowGPSStatus();
    const QTableWidgetItem* cell = window_->sgYouAreIn->item(1, 0);
    return cell != nullptr ? cell->text().toStdString() : "";
  }

  TEvent event_;
};

TEST_F(CountyWindowTest, YouAreInFollowsTheDriveAcrossTheBorders) {
  core_->SetMobile(true);
  core_->CreateRemoteGPS(event_.Fd());
  struct TFix {
    double Lat, Lon;
    const char* County;
    const char* What;
  } fixes[] = {
      {38.80, -75.45, "SUS", "in Sussex"},
      {38.85, -75.05, "SUS", "on the water off Sussex: the last county stands"},
      {39.20, -75.25, "SUS", "on the bay beside Kent"},
      {39.40, -75.45, "SUS", "across the bay, still inside Kent's ball"},
      {39.40, -75.60, "NCC", "in New Castle, no neighbour of Sussex, inside Kent's ball"},
      {39.40, -75.62, "NCC", "on in New Castle"},
      {38.60, -75.30, "SUS", "a jump of fifty miles back into Sussex"},
      {39.10, -75.55, "KEN", "and into Kent"},
  };
  // The remote GPS's first fix reminds the operator of the GPS log; he closes the reminder.
  messages_.OnForm("fmOptMsg", [](TForm*) { return static_cast<int>(mrCancel); });
  for (const TFix& fix : fixes) {
    SCOPED_TRACE(fix.What);
    EXPECT_EQ(CountyAt(fix.Lat, fix.Lon), fix.County);
  }
  messages_.ForgetForm("fmOptMsg");
  EXPECT_TRUE(messages_.Texts().empty());
}

}  // namespace
