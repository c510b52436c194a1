// Device finding over pseudo-terminal pairs: the stub drivers connect on each free port and the test's
// devices answer on the master sides. A silent device ends the port's window once it heard the question
// (the finder's window for a keyer or a GPS receiver, the stub radio driver's own wait for a radio), so
// that no result hangs on a real window: each window's time is the hang bound.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "platform/sys/Devicestartup.h"
#include "client/core/Finddevices.h"
#include "client/core/tests/shell_fixture.h"
#include "platform/sys/PortList.h"
#include "platform/sys/SerialPort.h"
#include "client/gps/Gpslib.h"
#include "client/keyer/Keyerlib.h"
#include "client/radio/Radiolib.h"
#include "platform/core/tests/HangBound.h"
#include "platform/sys/Event.h"

namespace {

class FindDevicesTest : public CoreInstallationTest {
 protected:
  void SetUp() override {
    CoreInstallationTest::SetUp();
    for (const char* driver : {"ShellStubRadio.so", "ShellStubKeyer.so", "ShellStubKeyerBlind.so"})
      std::filesystem::copy_file(std::string(SHELL_DRIVER_DIR) + "/" + driver, Path(std::string("Devices/") + driver));
    Write("Devices/Devices.dat",
          "RADIO=StubRig,ShellStubRadio.dll,9600,8,1,NONE,X\n"
          "RADIO=GoneRig,Missing.dll,9600,8,1,NONE,X\n"
          "KEYER=StubKey,ShellStubKeyer.dll,1200,8,1,NONE,X\n"
          "KEYER=BlindKey,ShellStubKeyerBlind.dll,1200,8,1,NONE,X\n"
          "GPS=StubGps,StubGps.dll,4800,8,1,NONE\n");
    const std::string list = Path("Devices/Devices.dat");
    for (TDeviceStartup* startup : std::initializer_list<TDeviceStartup*>{
             &core_->RadioPairStartup->Left, &core_->RadioPairStartup->Right, &core_->KeyerPairStartup->Left,
             &core_->KeyerPairStartup->Right, core_->GPSStartup.get()}) {
      startup->Entries.Clear();
      startup->ModelNames.Clear();
    }
    core_->RadioPairStartup->ReadDevicesFile(list);
    core_->KeyerPairStartup->ReadDevicesFile(list);
    core_->GPSStartup->ReadDevicesFile(list);
    // Two ports, ttyUSB0 and ttyUSB1, become COM1 and COM2.
    std::filesystem::create_directories(Path("dev"));
    for (int i = 0; i < 2; ++i) {
      ASSERT_FALSE(devices_[i].Path().empty());
      std::filesystem::create_symlink(devices_[i].Path(), Path("dev/ttyUSB" + std::to_string(i)));
    }
    SetSerialDeviceFolderForTests(Path("dev"));
    ASSERT_EQ(ScanComPorts().Text(), "COM1\nCOM2\n");
    setenv("SHELL_STUB_PROBE_END", std::to_string(radioProbeEnd_.Fd()).c_str(), 1);
  }
  void TearDown() override {
    for (TPtyDevice& d : devices_) d.Stop();
    unsetenv("SHELL_STUB_PROBE_END");
    SetSerialDeviceFolderForTests("");
    CoreInstallationTest::TearDown();
  }

  std::unique_ptr<TDeviceFinder> Finder() {
    auto finder = std::make_unique<TDeviceFinder>(core_->Files().DevicesDir, core_->RadioPairStartup->Left.Entries,
                                                  core_->KeyerPairStartup->Left.Entries, core_->GPSStartup->Entries);
    finder->ProbeMs = kHangBoundMs;
    finder->GpsListenMs = kHangBoundMs;
    finder->Activity = [this](const std::string& line) { activity_.push_back(line); };
    return finder;
  }
  static std::array<TDeviceRequest, fdCount> Include(std::initializer_list<std::pair<int, const char*>> devices) {
    std::array<TDeviceRequest, fdCount> requests;
    for (const auto& [device, model] : devices) requests[device] = {true, model};
    return requests;
  }
  bool Logged(const std::string& text) const {
    for (const std::string& line : activity_)
      if (line.find(text) != std::string::npos) return true;
    return false;
  }

  static int Questions(const std::string& heard) {
    int count = 0;
    for (size_t at = heard.find("ID;"); at != std::string::npos; at = heard.find("ID;", at + 1)) ++count;
    return count;
  }

  TPtyDevice devices_[2];
  std::vector<std::string> activity_;
  // Ends the stub radio driver's wait on a silent port.
  TEvent radioProbeEnd_;
};

// The first of two devices of one model takes the port that answers; the second tries only the ports
// left, the silent one again.
struct TPairCase {
  int First, Second;
  const char* Model;
  const char* Kind;
  const char* Answer;
};

class FindDevicePairTest : public FindDevicesTest, public ::testing::WithParamInterface<TPairCase> {};

TEST_P(FindDevicePairTest, TheFirstTakesTheAnsweringPortAndTheSecondNeverProbesItAgain) {
  const TPairCase& c = GetParam();
  const bool radio = std::string(c.Kind) == "RADIO";
  auto finder = Finder();
  devices_[0].Silent([&] { radio ? radioProbeEnd_.Signal() : finder->EndWindow(); });
  devices_[1].Answer(c.Answer);
  const auto fields = finder->Search(Include({{c.First, c.Model}, {c.Second, c.Model}}), ScanComPorts());
  devices_[0].Stop();
  devices_[1].Stop();
  EXPECT_EQ(fields[c.First], "COM2");
  EXPECT_EQ(fields[c.Second], "None found");
  EXPECT_EQ(fields[fdGPS], "");
  // COM1 was tried for both, COM2 only for the first.
  int com1 = 0, com2 = 0;
  for (const std::string& line : activity_) {
    com1 += line.find(std::string("TESTING COM1 FOR ") + c.Kind) != std::string::npos;
    com2 += line.find(std::string("TESTING COM2 FOR ") + c.Kind) != std::string::npos;
  }
  EXPECT_EQ(com1, 2);
  EXPECT_EQ(com2, 1);
  EXPECT_EQ(Questions(devices_[0].Heard()), 2);
  EXPECT_EQ(Questions(devices_[1].Heard()), 1);
  EXPECT_TRUE(Logged(std::string(c.Model) + " FOUND ON COM2"));
  EXPECT_EQ(messages_.Count(), 0u);
}

INSTANTIATE_TEST_SUITE_P(RadiosAndKeyers, FindDevicePairTest,
                         ::testing::Values(TPairCase{fdLeftRadio, fdRightRadio, "StubRig", "RADIO", "ID019;"},
                                           TPairCase{fdLeftKeyer, fdRightKeyer, "StubKey", "KEYER", "ID0;"}));

TEST_F(FindDevicesTest, APortHeldByAConnectedDeviceIsNeverOpened) {
  devices_[0].Answer("ID019;");
  devices_[1].Answer("ID019;");
  // COM1 belongs to a connected device as the device side says; COM2 is held open by another program.
  TSerialPort held;
  ASSERT_TRUE(held.Open("COM2"));
  auto finder = Finder();
  finder->PortIsConnected = [](const std::string& port) { return port == "COM1"; };
  const auto fields = finder->Search(Include({{fdLeftRadio, "StubRig"}}), ScanComPorts());
  EXPECT_EQ(fields[fdLeftRadio], "None found");
  EXPECT_TRUE(Logged("COM1 BELONGS TO A CONNECTED DEVICE - NOT PROBED"));
  EXPECT_TRUE(Logged("COM2 IS IN USE OR CAN NOT BE OPENED - NOT PROBED"));
  devices_[0].Stop();
  EXPECT_EQ(devices_[0].Heard(), "");
}

TEST_F(FindDevicesTest, AGpsIsFoundByItsSentencesAndKeyersAsFarAsTheirDriversTell) {
  // COM1 holds the keyer, which says nothing unasked: the GPS search's window on it ends as it opens.
  devices_[0].Answer("ID0;");
  devices_[1].Stream("$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47\r\n", 50);
  auto finder = Finder();
  int quietGpsWindows = 0;
  finder->WindowOpened = [&](const std::string& port) {
    if (port != "COM1" || activity_.empty() || activity_.back().find("LISTENING ON COM1 FOR GPS") == std::string::npos)
      return;
    ++quietGpsWindows;
    finder->EndWindow();
  };
  const auto fields = finder->Search(
      Include({{fdGPS, "StubGps"}, {fdLeftKeyer, "StubKey"}, {fdRightKeyer, "BlindKey"}}), ScanComPorts());
  EXPECT_EQ(quietGpsWindows, 1);
  EXPECT_EQ(fields[fdGPS], "COM2");
  EXPECT_EQ(fields[fdLeftKeyer], "COM1");
  EXPECT_EQ(fields[fdRightKeyer], "Cannot be found automatically");
  EXPECT_EQ(messages_.Count(), 0u);
}

TEST_F(FindDevicesTest, MissingDataOrDriverIsReportedAndTheSearchGoesOn) {
  devices_[0].Answer("ID019;");
  struct TCase {
    const char* Model;
    const char* Message;
  } cases[] = {{"GoneRig", "Cannot access the Radio's DLL file"}, {"NoSuchRig", "Could not find radio data "}};
  for (const TCase& c : cases) {
    messages_.ForgetSeen();
    messages_.ExpectMessage(c.Message);
    auto finder = Finder();
    const auto fields =
        finder->Search(Include({{fdLeftRadio, c.Model}, {fdRightRadio, "StubRig"}}), ScanComPorts());
    EXPECT_EQ(fields[fdLeftRadio], "None found") << c.Model;
    EXPECT_EQ(fields[fdRightRadio], "COM1") << c.Model;
    EXPECT_EQ(messages_.Texts(), std::vector<std::string>{c.Message}) << c.Model;
  }
}

TEST_F(FindDevicesTest, TheDialogSearchesOffTheMainThreadAndShowsEachModelOnce) {
  devices_[0].Silent([this] { radioProbeEnd_.Signal(); });
  devices_[1].Answer("ID019;");
  TfmFindDevices dialog;
  bool served = false, finished = false;
  SetShowModalHookForTests([&](TForm* form) -> int {
    if (dynamic_cast<TfmFindDevices*>(form) == nullptr) return UnexpectedForm(form);
    auto* d = static_cast<TfmFindDevices*>(form);
    EXPECT_EQ(d->cbLeftRadio->count(), 2);  // StubRig, GoneRig: once each, however often shown
    d->ckbIncludeLeftRadio->setChecked(true);
    d->ckbIncludeGPS->setChecked(false);
    d->ebGPSPort->setText("old");
    d->bnSearchClick();
    EXPECT_TRUE(d->Searching());
    EXPECT_EQ(d->ebGPSPort->text(), "");
    // The main loop keeps running while the search goes on.
    QTimer::singleShot(0, [&] { served = true; });
    finished = ServeUntil([&] { return !d->Searching(); });
    EXPECT_TRUE(GrabPicture(*d, "shell_finddevices.png"));
    return mrNone;
  });
  dialog.ShowModal();
  dialog.ShowModal();
  ASSERT_TRUE(finished);
  EXPECT_TRUE(served);
  EXPECT_EQ(dialog.ebLeftRadioPort->text(), "COM2");
  EXPECT_EQ(dialog.ebRightRadioPort->text(), "");
  EXPECT_EQ(dialog.SearchStatus(), "Search complete");
  EXPECT_EQ(dialog.cbLeftRadio->count(), 2);
  EXPECT_EQ(dialog.cbGPS->currentText(), "StubGps");
}

TEST_F(FindDevicesTest, ClosingTheDialogEndsARunningSearch) {
  // Nothing answers and nothing ends a window: the close comes while the keyer's driver waits for an
  // answer on COM1, and the search ends there, COM2 never asked.
  devices_[0].Silent([] {});
  devices_[1].Silent([] {});
  TfmFindDevices dialog;
  bool askedOnCom1 = false, searchingThen = false;
  SetShowModalHookForTests([&](TForm* form) -> int {
    if (dynamic_cast<TfmFindDevices*>(form) == nullptr) return UnexpectedForm(form);
    auto* d = static_cast<TfmFindDevices*>(form);
    d->ckbIncludeGPS->setChecked(false);
    d->cbLeftKeyer->setCurrentIndex(d->cbLeftKeyer->findText("StubKey"));
    d->ckbIncludeLeftKeyer->setChecked(true);
    d->bnSearchClick();
    askedOnCom1 = ServeUntil([&] { return Questions(devices_[0].Heard()) == 1; }, kHangBoundMs);
    searchingThen = d->Searching();
    d->bnCloseClick();
    return mrNone;
  });
  dialog.ShowModal();
  EXPECT_TRUE(askedOnCom1);
  EXPECT_TRUE(searchingThen);
  EXPECT_FALSE(dialog.Searching());
  EXPECT_TRUE(dialog.bnSearch->isEnabled());
  EXPECT_EQ(dialog.ebLeftKeyerPort->text(), "None found");
  devices_[1].Stop();
  EXPECT_EQ(devices_[1].Heard(), "");
}

}  // namespace
