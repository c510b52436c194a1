// Two radios through the running window over the demo party: an emulated K3 and an emulated TS-480 on
// pseudo-terminals, found by the device finder and connected through the ports dialog as the left and
// the right radio.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "client/commands/tests/CommandsWindowFixture.h"
#include "client/core/Finddevices.h"
#include "client/radio/Ports.h"
#include "serialframe/tests/PtyTestSupport.h"
#include "tools/radioemu/Radioemu.h"

namespace {

class TwoRadiosWindowTest : public CommandsWindowTest {
 public:
  TwoRadiosWindowTest() : CommandsWindowTest("tworadios") {
    ports_.Map(10, k3_.DevicePath());
    ports_.Map(11, ts480_.DevicePath());
  }

 protected:
  void SetUp() override {
    ASSERT_TRUE(k3_.Ok() && ts480_.Ok());
    ASSERT_NO_FATAL_FAILURE(CommandsWindowTest::SetUp());
    for (const char* module : {BRANTOR_MODULE, AMBRY_MODULE})
      std::filesystem::copy_file(module, Path("Devices/" + std::filesystem::path(module).filename().string()),
                                 std::filesystem::copy_options::overwrite_existing);
  }
  void TearDown() override {
    messages_.WatchForms();
    for (int side : {1, 2})
      if (core_ != nullptr && core_->IsRadioConnected(side)) core_->DisconnectRadio(side);
    CommandsWindowTest::TearDown();
  }

  radioemu::TRadioEmulator k3_{radioemu::TProtocol::Elecraft, "K3"};
  radioemu::TRadioEmulator ts480_{radioemu::TProtocol::Kenwood, "TS-480"};
  TComPortMap ports_;
};

TEST_F(TwoRadiosWindowTest, FindDevicesFindsAnEmulatedK3AndATs480) {
  // The Elecraft driver makes timers and windows at its connect: the search's calls into it must not
  // run on the search's thread. The K3 answers Kenwood reads too, so it is searched first: the port it
  // is found on is no candidate for the TS-480.
  ASSERT_NE(fmFindDevices, nullptr);
  bool searched = false;
  const auto search = [&](TForm* form) {
    if (form != fmFindDevices) return static_cast<int>(mrCancel);
    TfmFindDevices& d = *fmFindDevices;
    d.ProbeMs = 3000;
    d.cbLeftRadio->setCurrentIndex(d.cbLeftRadio->findText("K3"));
    d.cbRightRadio->setCurrentIndex(d.cbRightRadio->findText("TS-480"));
    d.ckbIncludeLeftRadio->setChecked(true);
    d.ckbIncludeRightRadio->setChecked(true);
    d.bnSearch->click();
    EXPECT_TRUE(ServeUntil([&] { return !d.Searching(); }, 120000));
    EXPECT_EQ(d.ebLeftRadioPort->text(), "COM10");
    EXPECT_EQ(d.ebRightRadioPort->text(), "COM11");
    EXPECT_EQ(d.SearchStatus(), "Search complete");
    searched = true;
    return static_cast<int>(mrCancel);
  };
  SetShowModalHookForTests([&](TForm* form) {
    if (form != fmPorts) return static_cast<int>(mrCancel);
    SetShowModalHookForTests(search);
    fmPorts->bnFindDevices->click();
    return static_cast<int>(mrCancel);
  });
  window_->findChild<QAction*>("PortAssignments2")->trigger();
  messages_.WatchForms();
  EXPECT_TRUE(searched);
  EXPECT_FALSE(k3_.Commands().empty());
  EXPECT_FALSE(ts480_.Commands().empty());
}

}  // namespace
