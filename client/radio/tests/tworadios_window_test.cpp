// Two radios through the running window over the demo party: an emulated K3 and an emulated TS-480 on
// pseudo-terminals, found by the device finder and connected through the ports dialog as the left and
// the right radio.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>

#include "client/commands/tests/CommandsWindowFixture.h"
#include "client/core/Finddevices.h"
#include "client/radio/Ports.h"
#include "client/radio/Radiostrip.h"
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

  // One row of the ports dialog as the operator fills it, then Connect; the row's status.
  std::string ConnectRow(const char* port, const char* device, const char* type, const char* baud) {
    int row = -1;
    for (size_t i = 0; i < fmPorts->Rows.size(); ++i)
      if (fmPorts->Rows[i].Port->text() == port) row = static_cast<int>(i);
    EXPECT_GE(row, 0) << port;
    if (row < 0) return "";
    TfmPorts::TRow& r = fmPorts->Rows[static_cast<size_t>(row)];
    r.Device->setCurrentIndex(r.Device->findText(device));
    EXPECT_GE(r.Device->currentIndex(), 0) << device;
    fmPorts->ChooseDevice(row);
    r.Type->setCurrentIndex(r.Type->findText(type));
    EXPECT_GE(r.Type->currentIndex(), 0) << type;
    fmPorts->ChooseType(row);
    r.Baud->setCurrentIndex(r.Baud->findText(baud));
    r.Connect->click();
    return r.Status->text().toStdString();
  }
  // The K3 in the COM10 row as the left radio, the TS-480 in the COM11 row as the right one.
  void ConnectBothThroughThePortsDialog() {
    std::string leftStatus, rightStatus;
    SetShowModalHookForTests([&](TForm* form) {
      if (form != fmPorts) return UnexpectedForm(form);
      leftStatus = ConnectRow("COM10", "Left Radio", "K3", "38400");
      rightStatus = ConnectRow("COM11", "Right Radio", "TS-480", "9600");
      return static_cast<int>(mrCancel);
    });
    window_->findChild<QAction*>("PortAssignments2")->trigger();
    messages_.WatchForms();
    ASSERT_EQ(leftStatus, "Connected") << (messages_.Count() ? messages_.LastText() : "");
    ASSERT_EQ(rightStatus, "Connected") << (messages_.Count() ? messages_.LastText() : "");
  }
  static void Send(QWidget* target, QEvent::Type type, int key, const QString& text) {
    QKeyEvent event(type, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &event);
  }
  // A frequency typed into a side's box and Enter, as the operator tunes a radio from the window.
  void TypeFrequency(QLineEdit* box, const QString& khz) {
    // The K3's panel, shown at the driver's first tick, may have taken the activation.
    window_->activateWindow();
    ASSERT_TRUE(ServeUntil([this] { return QApplication::activeWindow() == window_; }));
    box->setFocus();
    ASSERT_TRUE(ServeUntil([box] { return box->hasFocus(); }));
    box->setText(khz);
    Send(box, QEvent::KeyPress, Qt::Key_Return, "\r");
    QWidget* focus = QApplication::focusWidget();
    Send(focus != nullptr ? focus : window_, QEvent::KeyRelease, Qt::Key_Return, "\r");
  }

  radioemu::TRadioEmulator k3_{radioemu::TProtocol::Elecraft, "K3"};
  radioemu::TRadioEmulator ts480_{radioemu::TProtocol::Kenwood, "TS-480"};
  TComPortMap ports_;
};

// Two radios on swapped ports, through the ports dialog's Find Devices: each is found on its own port.
// The TS-480 is searched first, so that in one of the two its check meets the K3 first: a K3 reads
// frequencies as a Kenwood radio does, but it does not give the TS-480's answer to the TS-480's
// identity question. The Elecraft driver makes timers and windows at its connect: the search's calls
// into it must not run on the search's thread.
TEST_F(TwoRadiosWindowTest, FindDevicesFindsEachRadioOnItsOwnPortWhicheverPortItIsOn) {
  ASSERT_NE(fmFindDevices, nullptr);
  for (const bool swapped : {false, true}) {
    ports_.Map(10, (swapped ? ts480_ : k3_).DevicePath());
    ports_.Map(11, (swapped ? k3_ : ts480_).DevicePath());
    const char* const ts480Port = swapped ? "COM10" : "COM11";
    const char* const k3Port = swapped ? "COM11" : "COM10";
    bool searched = false;
    const auto search = [&](TForm* form) {
      if (form != fmFindDevices) return UnexpectedForm(form);
      TfmFindDevices& d = *fmFindDevices;
      d.cbLeftRadio->setCurrentIndex(d.cbLeftRadio->findText("TS-480"));
      d.cbRightRadio->setCurrentIndex(d.cbRightRadio->findText("K3"));
      d.ckbIncludeLeftRadio->setChecked(true);
      d.ckbIncludeRightRadio->setChecked(true);
      d.bnSearch->click();
      EXPECT_TRUE(ServeUntil([&] { return !d.Searching(); }, 120000));
      EXPECT_EQ(d.ebLeftRadioPort->text(), ts480Port) << "swapped " << swapped;
      EXPECT_EQ(d.ebRightRadioPort->text(), k3Port) << "swapped " << swapped;
      EXPECT_EQ(d.SearchStatus(), "Search complete");
      searched = true;
      return static_cast<int>(mrCancel);
    };
    SetShowModalHookForTests([&](TForm* form) {
      if (form != fmPorts) return UnexpectedForm(form);
      SetShowModalHookForTests(search);
      fmPorts->bnFindDevices->click();
      return static_cast<int>(mrCancel);
    });
    window_->findChild<QAction*>("PortAssignments2")->trigger();
    messages_.WatchForms();
    EXPECT_TRUE(searched);
  }
  EXPECT_FALSE(k3_.Commands().empty());
  EXPECT_FALSE(ts480_.Commands().empty());
}

// The K3 as the left radio and the TS-480 as the right one, both through the ports dialog: each side's
// frequency box follows its own radio, and a frequency typed into a box tunes that side's radio only.
TEST_F(TwoRadiosWindowTest, AK3OnTheLeftAndATs480OnTheRightAreFollowedBothWays) {
  radioemu::TRadioState left = k3_.State();
  left.FrequencyA = 7025000;
  k3_.SetState(left);
  radioemu::TRadioState right = ts480_.State();
  right.FrequencyA = 14030000;
  ts480_.SetState(right);
  ASSERT_NO_FATAL_FAILURE(ConnectBothThroughThePortsDialog());
  ASSERT_TRUE(core_->IsRadioConnected(1) && core_->IsRadioConnected(2));

  // The radios to the window.
  EXPECT_TRUE(ServeUntil([&] { return window_->ebLeftFreq->text() == "7.025.000"; }))
      << window_->ebLeftFreq->text().toStdString();
  EXPECT_TRUE(ServeUntil([&] { return window_->ebRightFreq->text() == "14.030.000"; }))
      << window_->ebRightFreq->text().toStdString();
  k3_.TurnDial(7031000);
  ts480_.TurnDial(14041000);
  EXPECT_TRUE(ServeUntil([&] { return window_->ebLeftFreq->text() == "7.031.000"; }))
      << window_->ebLeftFreq->text().toStdString();
  EXPECT_TRUE(ServeUntil([&] { return window_->ebRightFreq->text() == "14.041.000"; }))
      << window_->ebRightFreq->text().toStdString();

  // The window to the radios.
  ASSERT_NO_FATAL_FAILURE(TypeFrequency(window_->ebRightFreq, "14035"));
  EXPECT_TRUE(ServeUntil([&] { return ts480_.State().FrequencyA == 14035000; })) << ts480_.State().FrequencyA;
  ASSERT_NO_FATAL_FAILURE(TypeFrequency(window_->ebLeftFreq, "7040"));
  EXPECT_TRUE(ServeUntil([&] { return k3_.State().FrequencyA == 7040000; })) << k3_.State().FrequencyA;
  EXPECT_EQ(ts480_.State().FrequencyA, 14035000) << "the right radio stays where it was";
}

// The left K3 logs, the right TS-480 listens; the K3 falls silent and is reconnected (the health
// check's Yes): the K3 takes the logging back, its strip shows it logging and it is followed again.
TEST_F(TwoRadiosWindowTest, AReconnectedRadioKeepsItsRoleItsStripAndItsTracking) {
  ASSERT_NO_FATAL_FAILURE(ConnectBothThroughThePortsDialog());
  ASSERT_EQ(core_->GetLoggingRadio(), 1);
  QLabel* leftStrip = window_->findChild<QLabel*>("pnLeftRadioStatus");
  QLabel* rightStrip = window_->findChild<QLabel*>("pnRightRadioStatus");
  ASSERT_TRUE(leftStrip != nullptr && rightStrip != nullptr);
  EXPECT_TRUE(ServeUntil([&] { return leftStrip->text() == "Logging"; })) << leftStrip->text().toStdString();

  k3_.SetSilent(true);
  window_->RadioStrip->ReconnectToLoggingRadio(1);
  k3_.SetSilent(false);
  ASSERT_TRUE(core_->IsRadioConnected(1));
  EXPECT_EQ(core_->GetLoggingRadio(), 1) << "the logging stays with the reconnected radio";
  EXPECT_EQ(leftStrip->text().toStdString(), "Logging");
  EXPECT_EQ(rightStrip->text().toStdString(), "Enabled");
  EXPECT_TRUE(window_->ebLeftFreq->isEnabled());
  k3_.TurnDial(7033000);
  EXPECT_TRUE(ServeUntil([&] { return window_->ebLeftFreq->text() == "7.033.000"; }))
      << window_->ebLeftFreq->text().toStdString();
}

}  // namespace
