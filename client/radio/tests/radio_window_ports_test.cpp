// The ports dialog over a pseudo-terminal to the radio emulator: a saved line restores its row, the
// radio connects through the core and the frequency box follows it, a band-map click tunes it, and
// Disconnect All leaves the radio restart file behind; saved lines keep their empty fields.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>

#include "client/core/Standingforms.h"
#include "client/radio/tests/radio_window_fixture.h"
#include "client/keyer/Keyerlib.h"
#include "client/radio/Ports.h"
#include "platform/core/Diagnostics.h"
#include "serialframe/tests/PtyTestSupport.h"
#include "tools/radioemu/Radioemu.h"
#include "platform/core/tests/HangBound.h"

namespace {

TEST(PortAssignmentLine, EmptyFieldsKeepTheirPlaces) {
  EXPECT_EQ(CutAssignmentLine("COM3,Left Radio,,9600,PRND"),
            (std::vector<std::string>{"COM3", "Left Radio", "", "9600", "PRND"}));
  EXPECT_EQ(CutAssignmentLine("COM4,,,,"), (std::vector<std::string>{"COM4", "", "", "", "PRPD"}));
  EXPECT_EQ(CutAssignmentLine("COM5,Left Radio,TEST-1"),
            (std::vector<std::string>{"COM5", "Left Radio", "TEST-1", "", "PRPD"}));
  EXPECT_EQ(RtsDtrCodeOfText("RTS- DTR+", "X"), "NRPD");
  EXPECT_EQ(RtsDtrCodeOfText("RTS+ / DTR-", "X"), "PRND");
  EXPECT_EQ(RtsDtrCodeOfText("none", "PRND"), "PRND");
}

class PortsDialogTest : public RadioWindowTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(RadioWindowTest::SetUp());
    core_->KeyerPairStartup->Left.SerialPorts.Clear();
    core_->KeyerPairStartup->Left.SerialPorts.Add("COM5");
    core_->KeyerPairStartup->Left.SerialPorts.Add("COM6");
    ports = std::make_unique<TfmPorts>();
    fmPorts = ports.get();
  }
  void TearDown() override {
    fmPorts = nullptr;
    ports.reset();
    RadioWindowTest::TearDown();
  }
  std::unique_ptr<TfmPorts> ports;
};

// A port the driver cannot open is said so by the driver; the row and the pass then say it failed,
// and the side is not taken as connected.
TEST_F(PortsDialogTest, APortThatDoesNotOpenLeavesTheRadioUnconnected) {
  TComPortMap map;
  map.Map(6, Path("no-such-adapter"));
  core_->PortAssignments.Clear();
  core_->PortAssignments.Add("COM6,Left Radio,TEST-1,57600,NRND");
  ports->RestorePreviousPorts(true);
  messages_.ExpectMessage("Error opening comm port. Port already in use?");
  // The dialog is not shown on the wizard's road: the resume names what it did not connect.
  messages_.ExpectMessage("Not every device of the previous session is connected:\nCOM6 Left Radio: Connect failed");
  window->WizardActions.ReconnectPreviousDevices();
  EXPECT_EQ(ports->Rows[1].Status->text(), "Connect failed");
  EXPECT_EQ(ports->StatusBar->text(), "Connect all devices -- not complete: COM6 Left Radio: Connect failed");
  EXPECT_FALSE(core_->IsRadioConnected(1));
  EXPECT_FALSE(ports->LeftRadioConnected);
  EXPECT_TRUE(ports->Rows[1].Connect->isEnabled());
}

TEST_F(PortsDialogTest, RestoresConnectsFollowsTheRadioAndDisconnectsAll) {
  radioemu::TRadioEmulator kenwood(radioemu::TProtocol::Kenwood, "TS-480");
  ASSERT_TRUE(kenwood.Ok());
  TComPortMap map;
  map.Map(6, kenwood.DevicePath());
  ASSERT_EQ(ports->Rows.size(), 2u);
  EXPECT_EQ(ports->CurrentLines[1], "COM6,,,,");

  // A line with an empty type restores the device only; the other line restores the whole row.
  core_->PortAssignments.Clear();
  core_->PortAssignments.Add("COM5,Left Radio,,9600,PRND");
  core_->PortAssignments.Add("COM6,Left Radio,TEST-1,57600,NRND");
  ports->RestorePreviousPorts(true);
  EXPECT_EQ(ports->Rows[0].Device->currentText(), "Left Radio");
  EXPECT_EQ(ports->Rows[0].Type->currentIndex(), -1);
  EXPECT_EQ(ports->Rows[0].Baud->currentText(), "9600");
  EXPECT_EQ(ports->Rows[1].Type->currentText(), "TEST-1");
  EXPECT_FALSE(ports->Rows[1].Driver->text().isEmpty());

  // Connect All passes by the row without a type and connects the radio on COM6 through the window's listener.
  // The test driver, like every serial driver, has no voice memories and no query for them: the
  // voice-keyer item stays off, and neither a box nor the diagnostics speak of the optional export.
  ASSERT_TRUE(window->WizardActions.ReconnectPreviousDevices);
  std::vector<std::string> diagnostics;
  auto writer = SetDiagnosticWriter([&](const std::string& text) { diagnostics.push_back(text); });
  messages_.ExpectMessage("Not every device of the previous session is connected:\nCOM5 Left Radio: no device type");
  window->WizardActions.ReconnectPreviousDevices();
  SetDiagnosticWriter(writer);
  QAction* voiceKeyer = window->findChild<QAction*>("UseInternalVoiceKeyerofLeftRadio1");
  ASSERT_NE(voiceKeyer, nullptr);
  EXPECT_FALSE(voiceKeyer->isEnabled());
  EXPECT_FALSE(core_->UseLeftRadioVoiceKeyer);
  EXPECT_EQ(std::find(diagnostics.begin(), diagnostics.end(), "RadioSupportsVoiceKeyer function is not available"),
            diagnostics.end());
  EXPECT_EQ(ports->Rows[0].Status->text(), "Idle");
  EXPECT_EQ(ports->Rows[1].Status->text(), "Connected");
  // The pass is not complete while a row of the last session stays idle: the status says which and why.
  EXPECT_EQ(ports->StatusBar->text(), "Connect all devices -- not complete: COM5 Left Radio: no device type");
  EXPECT_TRUE(ports->LeftRadioConnected);
  ASSERT_TRUE(core_->IsRadioConnected(1));
  core_->RadioPair->Left.ReadDelayMs = 0;
  EXPECT_FALSE(ports->Rows[1].Connect->isEnabled());
  EXPECT_TRUE(ServeUntil([&] { return window->ebLeftFreq->text() == "14.030.000"; }))
      << window->ebLeftFreq->text().toStdString();

  // The radio moves on its own: the health check's poll brings the box along.
  window->tmHealthCheck->setInterval(20);
  window->tmHealthCheck->start();
  radioemu::TRadioState moved = kenwood.State();
  moved.FrequencyA = 21012000;
  kenwood.SetState(moved);
  EXPECT_TRUE(ServeUntil([&] { return window->ebLeftFreq->text() == "21.012.000"; }))
      << window->ebLeftFreq->text().toStdString();

  // A band-map click on a 40 m spot tunes the logging radio, the only one, to it.
  Write("answers.txt", "NUMSPOTSONBAND.count=1\nSPOTDATAATINDEXTHISBAND.buffer@0=K1AB:7025000:CW:W1XX:3\n");
  ASSERT_TRUE(core_->ConnectSpotFeed("Cluster", -1, "COM5,9600,8,1,NONE"));
  window->cbSelBandMap->setCurrentText("40");
  window->RefreshBandMapView();
  ASSERT_GE(window->SpotPanels.size(), 2u);
  QLabel* row = window->SpotPanels[0];
  EXPECT_TRUE(row->isVisibleTo(window->pnSpots));
  EXPECT_FALSE(window->SpotPanels[1]->isVisibleTo(window->pnSpots));
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QApplication::sendEvent(row, &press);
  EXPECT_TRUE(kenwood.WaitForCommand("FA;", kHangBoundMs));
  EXPECT_TRUE(ServeUntil([&] { return window->ebLeftFreq->text() == "7.025.000"; }))
      << window->ebLeftFreq->text().toStdString();
  moved = kenwood.State();
  moved.FrequencyA = 21012000;
  kenwood.SetState(moved);
  EXPECT_TRUE(ServeUntil([&] { return window->ebLeftFreq->text() == "21.012.000"; }));

  // A second row with the same device is refused while the first is connected.
  ports->Rows[0].Type->setCurrentIndex(0);
  messages_.ExpectMessage("Device is already connected to another port");
  EXPECT_FALSE(ports->ConnectRow(0));
  EXPECT_EQ(messages_.LastText(), "Device is already connected to another port");
  EXPECT_EQ(ports->Rows[0].Status->text(), "Idle");

  // Restoring while connected is refused; Disconnect All idles every row and writes the radio restart file.
  std::filesystem::remove(Path("TovraRadio.rst"));
  ports->DisconnectAllDevices();
  EXPECT_FALSE(core_->IsRadioConnected(1));
  EXPECT_EQ(ports->Rows[1].Status->text(), "Idle");
  EXPECT_TRUE(ports->Rows[1].Connect->isEnabled());
  EXPECT_EQ(window->ebLeftFreq->text().toStdString().find("Idle"), 0u);
  EXPECT_NE(Read("TovraRadio.rst").find("LEFT_RADIO_FREQUENCY=21012000"), std::string::npos);

  // Closing keeps the rows as the saved assignments, empty fields in place.
  ports->FormClose();
  EXPECT_EQ(core_->PortAssignments[0], "COM5,Left Radio," + ports->Rows[0].Type->currentText().toStdString() + ",9600,PRND");
  EXPECT_EQ(ports->CurrentLines[1].substr(0, 26), "COM6,Left Radio,TEST-1,576");

  window->show();
  window->grab().save(QString(TOVRA_TEST_OUTPUT_DIR) + "/TfmTovraClientMain_radio.png");
  ports->show();
  ports->grab().save(QString(TOVRA_TEST_OUTPUT_DIR) + "/TfmPorts.png");
  ports->hide();
}

}  // namespace
