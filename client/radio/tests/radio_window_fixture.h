// A small installation whose device list names the frame's test radio driver and the spot double, both
// linked into its Devices folder and read by the core; and the main window over it.
#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <filesystem>
#include <functional>
#include <memory>

#include "client/core/tests/mainwindow_fixture.h"
#include "platform/core/tests/HangBound.h"
#include "client/radio/Radiolib.h"
#include "client/radio/Spotlib.h"

// One application for every test of the program that includes this (an inline variable is made once).
inline const testing::Environment* const g_radioWindowEnvironment =
    testing::AddGlobalTestEnvironment(new TQtEnvironment);

class RadioInstallationTest : public CoreInstallationTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(CoreInstallationTest::SetUp());
    Write("Devices/Devices.dat", "RADIO=TEST-1,FrameTestRadio,57600,8,1,NONE,X\nSPOTTER=Cluster,StubSpot\n");
    std::filesystem::create_symlink(std::string(TOVRA_TEST_DRIVERS_DIR) + "/FrameTestRadio.so",
                                    Path("Devices/FrameTestRadio.so"));
    std::filesystem::create_symlink(std::string(TOVRA_DOUBLES_DIR) + "/StubSpot.so", Path("Devices/StubSpot.so"));
    ASSERT_TRUE(core_->RadioPairStartup->ReadDevicesFile(Path("Devices/Devices.dat")));
    ASSERT_TRUE(core_->SpotterStartup->ReadDevicesFile(Path("Devices/Devices.dat")));
    PointStubFilesAt(home_);
  }
  void TearDown() override {
    ReleaseDevices();
    CoreInstallationTest::TearDown();
  }
  void ReleaseDevices() {
    if (core_ != nullptr && core_->IsRadioConnected(1)) core_->DisconnectRadio(1);
    if (core_ != nullptr) core_->DisconnectSpotFeed();
    StopStubFiles();
  }
};

class RadioWindowTest : public RadioInstallationTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(RadioInstallationTest::SetUp());
    window = std::make_unique<TfmTovraClientMain>();
    SetMainWindow(window.get());
  }
  void TearDown() override {
    ReleaseDevices();
    window.reset();
    SetMainWindow(nullptr);
    CoreInstallationTest::TearDown();
  }
  // Serves the window's loop until the condition holds; only the hang bound ends the wait.
  static bool ServeUntil(const std::function<bool()>& done) { return ServeEventsUntil(done, kHangBoundMs); }
  std::unique_ptr<TfmTovraClientMain> window;
};
