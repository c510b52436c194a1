// The server's GPS on loopback: the team server relays GPS records to the main window once
// "Connect to Server GPS" has asked for them, the remote GPS answers from them, and the relayed
// sentences come out of the pass-through port.
#include <gtest/gtest.h>

#include <QAction>

#include <memory>

#include "client/core/Standingforms.h"
#include "client/core/tests/mainwindow_fixture.h"
#include "client/gps/Gpsstatus.h"
#include "client/logging/tests/network/NetworkTestSupport.h"
#include "serialframe/tests/PtyTestSupport.h"
#include "client/gps/Gpslib.h"

namespace {

using network_test::TServerProcess;

const testing::Environment* const g_environment = testing::AddGlobalTestEnvironment(new TQtEnvironment);

class GpsRelayTest : public CoreInstallationTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(CoreInstallationTest::SetUp());
    ASSERT_TRUE(server.Start({"--contest", "VINDLE-QSO-PARTY", "--alive-ms", "100"}));
    core_->SetContestName("VINDLE-QSO-PARTY");
    window = std::make_unique<TfmTovraClientMain>();
    SetMainWindow(window.get());
    fmNetwork = new TfmNetwork();
  }
  void TearDown() override {
    delete fmNetwork;
    fmNetwork = nullptr;
    window.reset();
    SetMainWindow(nullptr);
    CoreInstallationTest::TearDown();
  }
  bool Connect() {
    tovra::logging::TNetClient* client = window->NetworkDialog()->Client();
    if (!client->Connect("127.0.0.1", server.Port()) || !ServeUntil([&] { return client->IsConnected(); })) return false;
    // The server relays its GPS to signed-in positions only.
    client->SendPosition("A");
    return server.SawLine("RECV 1 ;POSITION:A");
  }

  TServerProcess server;
  std::unique_ptr<TfmTovraClientMain> window;
};

TEST_F(GpsRelayTest, RelayedRecordsReachTheRemoteGpsAndItsPassThrough) {
  // Asked for before the connection (the ports dialog's server-GPS connect): the request goes out with
  // the first alive message. A remote GPS without a track log brings the log reminder once.
  std::vector<std::string> shown;
  SetShowModalHookForTests([&shown](TForm* form) {
    shown.push_back(form->windowTitle().toStdString());
    return int(mrCancel);
  });
  window->GpsStatus->StartRemoteGPS();
  EXPECT_EQ(shown, (std::vector<std::string>{"GPS Reminder"}));
  EXPECT_TRUE(window->GpsStatus->GpsLogReminderAnswered);
  ASSERT_NE(core_->RemoteGPS, nullptr);
  EXPECT_TRUE(window->IsGpsListenerRemote());
  EXPECT_FALSE(window->ServerGPS1->isEnabled());
  ASSERT_TRUE(Connect());
  ASSERT_TRUE(server.SawLine("RECV 1 ;RELEASE_GPS:"));

  server.Command("GPS $GPSDATA:7,123519,3015.000,N,09730.000,W,150624,52.0,270.0");
  ASSERT_TRUE(ServeUntil([&] { return core_->RemoteGPS->HasGpsData(); }));
  EXPECT_EQ(core_->GetGPSType(), 2);
  EXPECT_DOUBLE_EQ(core_->GetLatitudeDecimal(), 30.25);
  EXPECT_DOUBLE_EQ(core_->GetLongitudeDecimal(), -97.5);
  EXPECT_EQ(core_->GetLatitudeText(), "30.2500N");
  EXPECT_EQ(core_->GetSpeedText(), "59.8");
  std::string dateTime;
  EXPECT_TRUE(core_->GetGPSDateTime(dateTime));
  EXPECT_EQ(dateTime, "06/15/2024 12:35:19");
  EXPECT_TRUE(core_->IsRemoteGPSUpdating());

  // Two positions on the equator, the second east of the first: heading east.
  server.Command("GPS $GPSDATA:7,120000,0000.000,N,01000.000,E,150624,10.0,90.0");
  server.Command("GPS $GPSDATA:7,120010,0000.000,N,01001.000,E,150624,10.0,90.0");
  ASSERT_TRUE(ServeUntil([&] { return core_->GetHeadingText() == "90 (E)"; })) << core_->GetHeadingText();

  // The relayed GGA goes out of the pass-through port as it came.
  TComPortMap ports;
  TPtyPair listener;
  ASSERT_TRUE(listener.Ok());
  ports.Map(5, listener.SlavePath());
  core_->SetGPSPassThrough(true, "COM5");
  ASSERT_TRUE(core_->RemoteGPS->IsPassThroughOpen());
  const std::string gga = "$GPGGA,123519,3015.000,N,09730.000,W,1,07,0.9,200.0,M,0.0,M,,";
  server.Command("GPS " + gga);
  std::string received;
  EXPECT_TRUE(ServeUntil([&] {
    received += listener.Receive(gga.size() - received.size(), 20);
    return received.size() >= gga.size();
  }));
  EXPECT_EQ(received, gga);
  core_->SetGPSPassThrough(false, "");

  // Disconnecting stops the relay at the server.
  window->GpsStatus->DisconnectfromServerGPS1->trigger();
  EXPECT_TRUE(server.SawLine("RECV 1 ;STOP_GPS:"));
  EXPECT_EQ(core_->RemoteGPS, nullptr);
  EXPECT_TRUE(window->ServerGPS1->isEnabled());
}

}  // namespace
