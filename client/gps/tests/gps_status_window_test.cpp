// The GPS status side of the main window, offscreen: the receiver module on a pseudo-terminal drives
// the GPS page through the listener's refresh, the status panel follows the fix's age on the injected
// clock, the start-up blink; the next-crossing states against the contest double; the county results
// window; the Maps tab. Pictures go to the build's tests folder.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "client/contesthost/tests/contesthost_fixture.h"
#include "client/core/Shellmenus.h"
#include "client/core/Standingforms.h"
#include "client/core/tests/mainwindow_fixture.h"
#include "client/gps/Gpspaint.h"
#include "client/gps/Countystatuspanels.h"
#include "client/gps/Gpsdatapage.h"
#include "client/gps/Gpsstatus.h"
#include "client/gps/Nextcountypanels.h"
#include "contestframework/Geodesy.h"
#include "platform/sys/Event.h"
#include "serialframe/tests/PtyTestSupport.h"

namespace {

const testing::Environment* const g_environment = testing::AddGlobalTestEnvironment(new TQtEnvironment);

std::string Sentence(const std::string& body) {
  unsigned char x = 0;
  for (char c : body) x ^= static_cast<unsigned char>(c);
  char sum[4];
  std::snprintf(sum, sizeof sum, "%02X", x);
  return "$" + body + "*" + sum + "\r\n";
}

std::string Text(const QLabel* label) { return label->text().toStdString(); }

void Picture(QWidget* widget, const char* name) {
  ASSERT_TRUE(widget->grab().save(QString(TOVRA_TEST_OUTPUT_DIR "/") + name));
}

class GpsStatusWindowTest : public ContestHostTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(ContestHostTest::SetUp());
    ResetClock();
    WriteContestInstallation();
    Write("Devices/Devices.dat", "RADIO=RigA,RigA.dll,38400\nGPS=Generic NMEA,Gnomon.dll,4800,8,1,NONE\n");
    std::filesystem::copy_file(GNOMON_MODULE, Path("Devices/Gnomon.so"));
    core_ = std::make_unique<TTovraClientApp>();
    TovraClientApp = core_.get();
    ASSERT_TRUE(core_->RunStartupCheck());
    core_->SetContestName("OH-QP");
    window_ = std::make_unique<TfmTovraClientMain>();
    SetMainWindow(window_.get());
    messages_.Clear();
  }
  void TearDown() override {
    if (core_ != nullptr) core_->DisconnectLocalGPS();
    window_.reset();
    SetMainWindow(nullptr);
    core_.reset();
    TovraClientApp = nullptr;
    ResetClock();
    ContestHostTest::TearDown();
  }
  void OpenContest(std::vector<std::string> answers) {
    for (const std::string& a : OpeningAnswers()) answers.push_back(a);
    WriteAnswers(answers);
    ASSERT_TRUE(core_->OpenContest());
    ClearJournal();
  }
  // Fixes of the receiver until the listener's refresh has painted them.
  void Drive(const std::string& time, const std::string& lat, const std::string& lon) {
    const std::string pair = Sentence("GPGGA," + time + "," + lat + "," + lon + ",1,07,0.9,200.0,M,0.0,M,,") +
                             Sentence("GPRMC," + time + ",A," + lat + "," + lon + ",052.0,090.0,150624,,");
    ASSERT_TRUE(receiver_.Send(pair + pair + pair + pair));
  }

  std::unique_ptr<TTovraClientApp> core_;
  std::unique_ptr<TfmTovraClientMain> window_;
  TComPortMap ports_;
  TPtyPair receiver_;
};

TEST_F(GpsStatusWindowTest, GpsPageFollowsTheReceiverThroughTheListener) {
  TfmTovraClientMain& w = *window_;
  // No GPS at all: nothing is being initialised, so the status bar does not say so (a start-up text
  // that did leaves).
  w.StatusPanels[0]->setText("Initializing GPS");
  w.ShowGPSStatus();
  EXPECT_EQ(w.StatusPanelText(0).toStdString(), "");
  EXPECT_EQ(Text(w.GpsData->pnGPSStatus), "GPS: OFF");

  // A receiver without its fix yet: the refresh says to wait, and the start-up timer blinks the status
  // bar while it does.
  ASSERT_TRUE(receiver_.Ok());
  ports_.Map(3, receiver_.SlavePath());
  Write("SerialPorts.dat", "COM3=" + receiver_.SlavePath() + "\n");
  ASSERT_TRUE(core_->ConnectLocalGPS("Generic NMEA", w.Threads->LocalGPSEvent->Fd(), "COM3", "PRND"));
  core_->SetUpdateSeconds(0);
  w.ShowGPSStatus();
  EXPECT_EQ(w.StatusPanelText(0).toStdString(), "Initializing GPS -- Please standby");
  std::vector<std::string> blink;
  for (int i = 0; i < 3; ++i) {
    w.GpsStatus->tmInitGpsTimer();
    blink.push_back(PanelColour(w.sbStatus));
  }
  EXPECT_EQ(blink, (std::vector<std::string>{"yellow", "", "yellow"}));
  EXPECT_FALSE(w.IsGpsListenerRemote());
  // The receiver needs a few fixes before it reports ready and the heading settles.
  // A round that has not shown it yet drives on with the next fixes; only the hang bound ends the
  // rounds, the round's pace decides nothing.
  constexpr int kResendMs = 2000;
  const auto settled = [&] { return Text(w.GpsData->lblGPSHeading) == "Heading: 90 (E)"; };
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(kHangBoundMs);
  for (int i = 0; !settled() && std::chrono::steady_clock::now() < end; ++i) {
    char time[16];
    std::snprintf(time, sizeof time, "1235%02d.00", 10 + i % 50);
    ASSERT_NO_FATAL_FAILURE(Drive(time, "3915.000,N", "07530.000,W"));
    ServeUntil(settled, kResendMs);
  }
  EXPECT_EQ(Text(w.GpsData->lblGPSHeading), "Heading: 90 (E)");
  EXPECT_EQ(Text(w.GpsData->pnGPSStatus), "GPS: ON(Local)");
  EXPECT_EQ(Text(w.GpsData->lblSatsView), "Sats In View: 07");
  EXPECT_EQ(Text(w.GpsData->lblSatTime).substr(0, 15), "GPS Time: 12:35");
  EXPECT_EQ(Text(w.GpsData->lblLat), "Latitude: 39.2500N");
  EXPECT_EQ(Text(w.GpsData->lblLong), "Longitude: 75.5000W");
  EXPECT_EQ(Text(w.GpsData->lblGridSquare), "Grid Square: " + cfw::GridSquareOfLatLon(39.25, -75.5).substr(0, 6));
  EXPECT_EQ(Text(w.GpsData->lblGPSSpeed), "Speed: 59.8 MPH");
  EXPECT_EQ(w.StatusPanelText(0).toStdString(), "GPS Initialized");
  EXPECT_TRUE(w.GpsStatus->GpsControlsEnabled);
  EXPECT_TRUE(core_->GpsSeen);
  // A grid-chase contest shows four characters.
  w.setWindowTitle("TovraClient: GRID-CHASE");
  w.GpsStatus->ShowPositionAndGrid();
  EXPECT_EQ(w.GpsData->ebGridSquare->text().toStdString(), cfw::GridSquareOfLatLon(39.25, -75.5).substr(0, 4));
  w.pcStatusMap->setCurrentWidget(w.tsGPS);
  Picture(w.pcStatusMap, "gps_page.png");

  // The health tick: on while fixes come, "NO UPDATE" once the last is 30 s old on the injected clock.
  w.GpsStatus->ShowGPSHealth();
  EXPECT_EQ(Text(w.GpsData->pnGPSStatus), "GPS: ON(Local)");
  EXPECT_EQ(PanelColour(w.GpsData->pnGPSStatus), "lime");
  const TDateTime later = NowUtc().Val + 31.0 / 86400;
  SetTestClock([later] { return later; }, 0);
  w.GpsStatus->ShowGPSHealth();
  EXPECT_EQ(Text(w.GpsData->pnGPSStatus), "GPS: NO UPDATE");
  EXPECT_EQ(PanelColour(w.GpsData->pnGPSStatus), "red");
  EXPECT_NE(w.StatusPanelText(0).toStdString().find(" GPS not updating. Please reconnect"), std::string::npos);
  EXPECT_EQ(PanelColour(w.sbStatus), "yellow");

  // Reconnecting after the GPS was seen says so on the status bar.
  core_->DisconnectLocalGPS();
  ASSERT_TRUE(core_->ConnectLocalGPS("Generic NMEA", w.Threads->LocalGPSEvent->Fd(), "COM3", "PRND"));
  const std::string reconnect = w.StatusPanelText(0).toStdString();
  EXPECT_NE(reconnect.find(" GPS not updating -- attempting connect/reconnect - Please standby"), std::string::npos)
      << reconnect;
  EXPECT_TRUE(messages_.Texts().empty());
}

TEST_F(GpsStatusWindowTest, NextCrossingStatesAgainstTheContestModule) {
  TfmTovraClientMain& w = *window_;
  ASSERT_NO_FATAL_FAILURE(OpenContest({"GETCTYCROSSINGSFROMCTY.buffer=KENT-SUSS-1,KENT-SUSS-2,KENT-NEWC-1"}));
  EXPECT_EQ(Text(w.NextCountyPanels->pnNextCross), "No County Line Found");
  w.pcStatusMap->setCurrentWidget(w.tsGPS);
  Picture(w.GpsData->pnGPSData, "next_crossing_start.png");

  // Three crossings out of the county: the choice blinks until one is picked.
  w.NextCountyPanels->ApplyCountyChange("KENT");
  EXPECT_EQ(Text(w.NextCountyPanels->pnNextCross), "Multiple Crossings");
  EXPECT_EQ(Text(w.NextCountyPanels->pnCrossAlert), "M/C");
  EXPECT_TRUE(w.GpsStatus->CrossingAlarmOn);
  ASSERT_EQ(w.NextCountyPanels->puMultiCrossings->actions().size(), 3);
  w.GpsStatus->BlinkNextCrossingPanel();
  EXPECT_EQ(PanelColour(w.NextCountyPanels->pnNextCross), "yellow");
  w.GpsStatus->BlinkNextCrossingPanel();
  EXPECT_EQ(PanelColour(w.NextCountyPanels->pnNextCross), "red");
  Picture(w.GpsData->pnGPSData, "next_crossing_multiple.png");
  w.NextCountyPanels->puMultiCrossings->actions()[1]->trigger();
  EXPECT_EQ(Text(w.NextCountyPanels->pnNextCross), "KENT-SUSS-2");
  EXPECT_FALSE(w.GpsStatus->CrossingAlarmOn);
  ASSERT_EQ(CallsOf("SETNEXTCTYCROSSINGINDEX").size(), 1u);
  EXPECT_NE(CallsOf("SETNEXTCTYCROSSINGINDEX")[0].find("KENT-SUSS-2"), std::string::npos);
  // Back in the same county: the picked crossing stays.
  w.NextCountyPanels->ApplyCountyChange("KENT");
  EXPECT_EQ(Text(w.NextCountyPanels->pnNextCross), "KENT-SUSS-2");
  EXPECT_FALSE(w.GpsStatus->CrossingAlarmOn);
  w.GpsStatus->BlinkNextCrossingPanel();
  EXPECT_EQ(PanelColour(w.NextCountyPanels->pnNextCross), "green");
  Picture(w.GpsData->pnGPSData, "next_crossing_picked.png");

  // The route's last county.
  core_->CloseContest();
  ASSERT_NO_FATAL_FAILURE(OpenContest({"GETCTYCROSSINGSFROMCTY.buffer=Last County"}));
  w.NextCountyPanels->ApplyCountyChange("SUSS");
  EXPECT_EQ(Text(w.NextCountyPanels->pnNextCross), "No Crossing Found");
  EXPECT_EQ(Text(w.NextCountyPanels->lblMilesToCty), "LAST CTY");
  w.GpsStatus->BlinkNextCrossingPanel();
  EXPECT_EQ(PanelColour(w.NextCountyPanels->pnNextCross), "red");
  Picture(w.GpsData->pnGPSData, "next_crossing_none.png");

  // A press on the calculation letter asks the module for a map-built plan.
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QApplication::sendEvent(w.NextCountyPanels->pnNextCtyCalc, &press);
  ASSERT_EQ(CallsOf("PROCESSMENUITEM").size(), 1u);
  EXPECT_NE(CallsOf("PROCESSMENUITEM")[0].find("Build Plan Using a Google Map"), std::string::npos);

  // The county detection restarts at most every two minutes.
  w.NextCountyPanels->RestartCountyDetection();
  w.NextCountyPanels->RestartCountyDetection();
  EXPECT_EQ(CallsOf("RESTARTCOUNTYDETECTION").size(), 1u);
}

TEST_F(GpsStatusWindowTest, CountyResultsWindowAndMapsTab) {
  TfmTovraClientMain& w = *window_;
  ASSERT_NO_FATAL_FAILURE(OpenContest({"GETQSOCOUNTATCOUNTYABBREV.count=5"}));
  TDateTime now = EncodeDate(2024, 6, 15) + EncodeTime(12, 0, 0, 0);
  SetTestClock([&now] { return now; }, 0);
  core_->StartCountyTimers("KENT");
  now = now.Val + 25.0 / 1440;
  core_->SetInsideOutside("Inside");
  core_->SetMobile(true);
  core_->GpsAdvisoryMode = 1;
  w.sgYouAreIn->setItem(1, 0, new QTableWidgetItem("KENT"));
  w.NextCountyPanels->lblMinsToCty->setText("25:00/NA");
  fmCountyResults = new TfmCountyResults();
  w.ShellMenus->Display2Click();  // opening the menu: the item is there while the grid names a county
  w.ShowCountyResults1->trigger();
  ASSERT_TRUE(fmCountyResults->isVisible());
  w.CountyStatus->UpdateCountyResults();
  auto value = [](int row) { return fmCountyResults->sgCtyResults->item(row, 1)->text().toStdString(); };
  EXPECT_EQ(value(0), "00:25:00");
  EXPECT_EQ(value(1), "5");
  EXPECT_EQ(value(2), "12");
  EXPECT_EQ(value(4), "125");
  EXPECT_EQ(value(5), "N/A");
  Picture(fmCountyResults, "county_results.png");
  // A new goal refills the grid at once.
  fmCountyResults->cbQsoGoal->setCurrentText("10");
  EXPECT_EQ(value(4), "25");
  delete fmCountyResults;
  fmCountyResults = nullptr;

  // The vicinity grid of a mobile station, with the trends of its second refresh.
  WriteAnswers({"NUMCOUNTIESINVICINITY.count=2", "CTYINVICINITYATINDEX.buffer@0=KENT,Kent,12,6,IN",
                    "CTYINVICINITYATINDEX.buffer@1=SUSS,Sussex,10,9,OUT"});
  w.CountyStatus->RefreshYouAreIn();
  w.CountyStatus->RefreshYouAreIn();
  EXPECT_EQ(w.sgYouAreIn->item(1, 0)->text().toStdString(), "KENT");
  EXPECT_EQ(w.sgYouAreIn->item(2, 2)->text().toStdString(), "0.90");
  EXPECT_EQ(w.CountyStatus->YouAreInTrends.Text(), "KENT,0\nSUSS,0\n");
  w.pcStatusMap->setCurrentWidget(w.tsGenStatus);
  Picture(w.sgYouAreIn, "you_are_in.png");

  // The wizard's GPS choice comes from the GPS Selection dialog.
  fmSelectGPS = new TfmSelectGPS();
  SetShowModalHookForTests([](TForm* form) {
    EXPECT_EQ(form->windowTitle().toStdString(), "GPS Selection");
    fmSelectGPS->SetItemIndex(2);
    return int(mrOk);
  });
  EXPECT_EQ(w.WizardActions.SelectGpsType(), 2);
  SetShowModalHookForTests({});
  delete fmSelectGPS;
  fmSelectGPS = nullptr;

  // A map picture opens the Maps tab.
  QImage map(120, 80, QImage::Format_RGB32);
  map.fill(Qt::darkGreen);
  ASSERT_TRUE(map.save(QString::fromStdString(Path("map.png"))));
  w.CountyStatus->ShowMapImage(Path("map.png"), "Maps");
  EXPECT_EQ(w.pcRight->currentWidget(), w.CountyStatus->tsMaps);
  EXPECT_EQ(w.pcRight->tabText(w.pcRight->indexOf(w.CountyStatus->tsMaps)).toStdString(), "Maps");
  Picture(w.pcRight, "maps_tab.png");
}

}  // namespace
