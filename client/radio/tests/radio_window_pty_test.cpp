// The radio side through the main window: a radio driver connected over a pseudo-terminal to the
// radio emulator, its listener filling the side's frequency box, commands reaching the radio, and
// the band limits dialog's apply writing the radio restart file.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <filesystem>
#include <functional>
#include <memory>

#include "client/radio/tests/radio_window_fixture.h"
#include "platform/sys/Event.h"
#include <QPlainTextEdit>
#include "serialframe/tests/PtyTestSupport.h"
#include "tools/radioemu/Radioemu.h"
#include "client/radio/Radiolib.h"
#include "client/radio/Radiostrip.h"
#include "platform/core/tests/HangBound.h"

namespace {

TEST_F(RadioWindowTest, TheListenerShowsTheEmulatedRadiosFrequencyAndCommandsReachIt) {
  radioemu::TRadioEmulator kenwood(radioemu::TProtocol::Kenwood, "TS-480");
  ASSERT_TRUE(kenwood.Ok());
  TComPortMap ports;
  ports.Map(6, kenwood.DevicePath());
  EXPECT_EQ(window->ebLeftFreq->text().toStdString().find("Idle"), 0u);

  window->StartRadioListener(0);
  ASSERT_TRUE(core_->ConnectRadio(1, "TEST-1", "DEFAULT", window->Threads->RadioEvent[0]->Fd(), "COM6", "NRND"));
  core_->LoadRadioRestartData(1);
  core_->RadioPair->Left.ReadDelayMs = 0;
  EXPECT_TRUE(core_->ReadRadioMode(1));  // as the ports dialog does after a connect
  EXPECT_TRUE(core_->ReadRadioFrequency(1));
  EXPECT_EQ(core_->GetLoggingRadio(), 1);
  EXPECT_TRUE(ServeUntil([&] { return window->ebLeftFreq->text() == "14.030.000"; }))
      << window->ebLeftFreq->text().toStdString();
  EXPECT_FALSE(window->pnLeftMode->text().isEmpty());
  EXPECT_TRUE(window->IsRadioReady(1));

  // The contest side's frequency request goes through the hook to the radio, and back to the box.
  ASSERT_TRUE(core_->ChangeRadioFrequency);
  core_->ChangeRadioFrequency(1, 7025000);
  EXPECT_TRUE(kenwood.WaitForCommand("FA;", kHangBoundMs));
  EXPECT_TRUE(ServeUntil([&] { return window->ebLeftFreq->text() == "7.025.000"; }))
      << window->ebLeftFreq->text().toStdString();
  EXPECT_EQ(kenwood.State().FrequencyA, 7025000);

  // The band limits dialog's apply: both radios take the table and the restart file is written.
  core_->Bands[2].OpMaxCW = 7100;
  ASSERT_TRUE(window->BandLimitsApplied);
  window->BandLimitsApplied();
  EXPECT_EQ(core_->RadioPair->Left.Bands[2].OpMaxCW, 7100);
  EXPECT_NE(Read("TovraRadio.rst").find("BANDLIMIT=40M,7000,7300,7000,7100,"), std::string::npos);
  EXPECT_NE(Read("TovraRadio.rst").find("LEFT_RADIO_FREQUENCY=7025000"), std::string::npos);
}

TEST_F(RadioWindowTest, TheNewestSpotGoesIntoTheNetworkMessages) {
  Write("answers.txt", "GETLONGSPOTASCSV.buffer=DX de W1XX:  14025.0  K1AB\n");
  window->RadioStrip->AddRemoteSpotLine();  // no spot feed: nothing
  EXPECT_TRUE(window->moRcvdCmds->toPlainText().isEmpty());
  ASSERT_TRUE(core_->ConnectSpotFeed("Cluster", -1, "COM5,9600,8,1,NONE"));
  for (int i = 0; i < 101; ++i) window->moRcvdCmds->appendPlainText("line");
  window->RadioStrip->AddRemoteSpotLine();
  EXPECT_EQ(window->moRcvdCmds->toPlainText().toStdString(), "SPOT:Remote,DXdeW1XX:14025.0K1AB");
}

}  // namespace
