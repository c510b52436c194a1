// The radio strip through the main window: the silent radio's reconnect question after 45 seconds of
// an injected clock, manual tracking through its menu item and dialog, a typed frequency tuning the
// radio, the no-frequency dialog of the entry line, the spot filter dialog and the band map's controls.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

#include <filesystem>
#include <memory>

#include "client/core/Appunit.h"
#include "client/core/Standingforms.h"
#include "client/radio/Radiostrip.h"
#include "client/radio/tests/radio_window_fixture.h"
#include "platform/core/DateTime.h"
#include "platform/sys/Event.h"
#include "serialframe/tests/PtyTestSupport.h"
#include "tools/radioemu/Radioemu.h"

namespace {

class RadioStripTest : public RadioWindowTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(RadioWindowTest::SetUp());
    // Manual tracking connects the IC-706MKIIG model without a port; here the frame's test driver stands in.
    Write("Devices/Devices.dat",
          "RADIO=TEST-1,FrameTestRadio,57600,8,1,NONE,X\nRADIO=IC-706MKIIG,FrameTestRadio,9600,8,1,NONE,0\n"
          "SPOTTER=Cluster,StubSpot\n");
    ASSERT_TRUE(core_->RadioPairStartup->ReadDevicesFile(Path("Devices/Devices.dat")));
    CreateStandingForms();
    strip = window->RadioStrip;
    ASSERT_NE(strip, nullptr);
  }
  void TearDown() override {
    SetShowModalHookForTests({});
    ResetClock();
    if (core_ != nullptr && core_->IsRadioConnected(2)) core_->DisconnectRadio(2);
    FreeStandingForms();
    RadioWindowTest::TearDown();
  }
  // Connects the left radio to the emulator as the ports dialog does.
  void ConnectLeft(radioemu::TRadioEmulator& radio, TComPortMap& ports) {
    ports.Map(6, radio.DevicePath());
    window->StartRadioListener(0);
    ASSERT_TRUE(core_->ConnectRadio(1, "TEST-1", "DEFAULT", window->Threads->RadioEvent[0]->Fd(), "COM6", "NRND"));
    core_->SetRadioReconnectData(1, "COM6", "TEST-1", "DEFAULT");
    core_->RadioPair->Left.ReadDelayMs = 0;
    core_->SetRadioPollingSuspended(1, false);
    ASSERT_TRUE(core_->ReadRadioFrequency(1));
    ASSERT_TRUE(ServeUntil([&] { return window->ebLeftFreq->text() == "14.030.000"; }))
        << window->ebLeftFreq->text().toStdString();
  }
  TRadioStrip* strip = nullptr;
};

TEST_F(RadioStripTest, ASilentRadioIsOfferedAReconnectOnceAfter45Seconds) {
  radioemu::TRadioEmulator kenwood(radioemu::TProtocol::Kenwood, "TS-480");
  ASSERT_TRUE(kenwood.Ok());
  TComPortMap ports;
  const TDateTime start = double(EncodeDate(2026, 10, 17)) + double(EncodeTime(12, 0, 0, 0));
  TDateTime now = start;
  SetTestClock([&] { return now; }, 0);
  ASSERT_NO_FATAL_FAILURE(ConnectLeft(kenwood, ports));
  ASSERT_TRUE(core_->ReadRadioMode(1));  // the last reply arrives at the start time
  kenwood.SetSilent(true);

  const std::string question = "Communication with radio has timed out -- try to reconnect now?";
  now = double(start) + 45.0 / 86400.0;
  strip->HealthCheck();
  EXPECT_EQ(messages_.Count(), 0u) << "45 seconds are not yet silence";

  now = double(start) + 46.0 / 86400.0;
  messages_.ExpectMessage(question, mrNo);
  strip->HealthCheck();
  ASSERT_EQ(messages_.Count(), 1u);
  EXPECT_EQ(messages_.LastText(), question);
  EXPECT_FALSE(core_->SilenceQuestionOpen);

  // While the question is open no tick asks again; a radio tracked by hand is never silent.
  core_->SilenceQuestionOpen = true;
  strip->HealthCheck();
  core_->SilenceQuestionOpen = false;
  strip->TrackManually[0]->setChecked(true);
  strip->HealthCheck();
  strip->TrackManually[0]->setChecked(false);
  EXPECT_EQ(messages_.Count(), 1u);

  // Yes reconnects on the port, model and baud the radio came with; the radio answers again.
  kenwood.SetSilent(false);
  messages_.ExpectMessage(question, mrYes);
  strip->HealthCheck();
  ASSERT_EQ(messages_.Count(), 2u);
  EXPECT_TRUE(core_->IsRadioConnected(1));
  core_->RadioPair->Left.ReadDelayMs = 0;
  radioemu::TRadioState moved = kenwood.State();
  moved.FrequencyA = 7012000;
  kenwood.SetState(moved);
  EXPECT_TRUE(core_->ReadRadioFrequency(1));
  EXPECT_TRUE(ServeUntil([&] { return window->ebLeftFreq->text() == "7.012.000"; }))
      << window->ebLeftFreq->text().toStdString();
}

TEST_F(RadioStripTest, ManualTrackingTakesBandAndModeFromTheOperator) {
  SetShowModalHookForTests([](TForm* form) {
    if (form != fmManFreqMode) return UnexpectedForm(form);
    EXPECT_EQ(fmManFreqMode->cbBand->currentText(), "160");
    fmManFreqMode->cbBand->setCurrentText("20");
    fmManFreqMode->cbMode->setCurrentText("CW");
    fmManFreqMode->moApply->click();
    return static_cast<int>(mrNone);
  });
  window->findChild<QAction*>("TrackLeftRadioManually1")->trigger();
  EXPECT_TRUE(strip->IsTrackedByHand(1));
  ASSERT_TRUE(core_->IsRadioTrackedByHand);
  EXPECT_TRUE(core_->IsRadioTrackedByHand(1));
  EXPECT_EQ(strip->RadioStatus[0]->text(), "Manual tracking");
  EXPECT_TRUE(core_->IsRadioConnected(1));
  EXPECT_EQ(core_->GetLoggingRadio(), 1);
  EXPECT_TRUE(window->ebLeftFreq->isEnabled());
  EXPECT_EQ(window->pnLeftMode->text(), "CW");

  // A typed frequency goes to the radio and, on the logging radio's band, only tunes it.
  window->ebLeftFreq->setText("14.025.000");
  strip->ApplyFrequencyEntry(1);
  EXPECT_EQ(core_->GetRadioFrequency(1), 14025000);
  EXPECT_EQ(core_->GetRadioBand(1), 20);
  // The band pop-up moves the radio to another band.
  window->puBands->setProperty("tag", 1);
  window->BandSelect1Click("40");
  EXPECT_EQ(core_->GetRadioBand(1), 40);

  // A real radio cannot be connected over it, but tracking can end: the side is idle again.
  strip->UpdateRadioMenus();
  EXPECT_TRUE(strip->TrackManually[0]->isEnabled());
  window->findChild<QAction*>("TrackLeftRadioManually1")->trigger();
  EXPECT_FALSE(strip->IsTrackedByHand(1));
  EXPECT_EQ(strip->RadioStatus[0]->text(), "Radio idle");
  EXPECT_FALSE(core_->IsRadioConnected(1));
  EXPECT_FALSE(window->ebLeftFreq->isEnabled());
  EXPECT_EQ(window->ebLeftFreq->text(), "Idle ...");
  EXPECT_FALSE(strip->ToggleAlternate->isEnabled());
}

// A radio whose driver cannot send Morse text offers no keyer of its own, even where the stored choice
// (on by default) asked for it; a message sent through it anyway says so once on the status bar and
// raises no box, and so does a voice message on a radio without voice memories.
TEST_F(RadioStripTest, ARadioWithoutAKeyerOfItsOwnIsNotUsedAsTheKeyer) {
  Write("Devices/Devices.dat", "RADIO=BASIC-1,StubRadioBasic,9600,8,1,NONE,X\n");
  std::filesystem::create_symlink(std::string(TOVRA_DOUBLES_DIR) + "/StubRadioBasic.so",
                                  Path("Devices/StubRadioBasic.so"));
  ASSERT_TRUE(core_->RadioPairStartup->ReadDevicesFile(Path("Devices/Devices.dat")));
  ASSERT_TRUE(core_->UseLeftRadioKeyer) << "the setting's default";
  window->StartRadioListener(0);
  ASSERT_TRUE(core_->ConnectRadio(1, "BASIC-1", "DEFAULT", window->Threads->RadioEvent[0]->Fd(), "COM6", "NRND"));
  ASSERT_FALSE(core_->RadioPair->HasMorseKeyer(1));
  window->UpdateKeyerMenus();  // the first refresh, as after start-up
  EXPECT_FALSE(core_->UseLeftRadioKeyer);
  EXPECT_FALSE(window->UseInternalKeyerOfLeftRadio1->isChecked());
  EXPECT_FALSE(window->UseInternalKeyerOfLeftRadio1->isEnabled());

  // Sent through the radio all the same (a choice restored before the radio changed): no box, one line.
  core_->SetLoggingRadio(1);
  core_->UseLeftRadioKeyer = true;
  window->StatusPanels[2]->clear();
  for (int qso = 0; qso < 3; ++qso) core_->SendMessageText("TU K2OUT", "TU K2OUT", false);
  EXPECT_EQ(messages_.Count(), 0) << messages_.LastText();
  EXPECT_EQ(window->StatusPanelText(2).toStdString(), "This radio does not support SendMessage");
  window->StatusPanels[2]->clear();
  core_->SendMessageText("TU K2OUT", "TU K2OUT", false);
  EXPECT_EQ(window->StatusPanelText(2).toStdString(), "") << "said once per connection";

  // On phone the QSO's end plays the radio's voice memory: a radio without them says so once too.
  core_->RadioPair->Left.SetMode("USB");
  for (int qso = 0; qso < 3; ++qso) core_->SendMessageText("TU K2OUT", "TU K2OUT", false);
  EXPECT_EQ(messages_.Count(), 0) << messages_.LastText();
  EXPECT_EQ(window->StatusPanelText(2).toStdString(), "This radio does not support Voice Message");
}

TEST_F(RadioStripTest, AnEntryWithoutALoggingRadioOffersConnectionOrManualTracking) {
  ASSERT_TRUE(core_->WarnNoLoggingRadio);
  int shown = 0;
  SetShowModalHookForTests([&](TForm* form) {
    if (form != fmWarnNoFreq && form != fmManFreqMode) return UnexpectedForm(form);
    if (form == fmWarnNoFreq) {
      ++shown;
      EXPECT_FALSE(fmWarnNoFreq->ConnectionRequested);
      (shown == 1 ? fmWarnNoFreq->bnCancel : fmWarnNoFreq->bnManual)->click();
    } else if (form == fmManFreqMode) {
      fmManFreqMode->bnCancel->click();
    }
    return static_cast<int>(mrNone);
  });
  core_->WarnNoLoggingRadio(1);
  EXPECT_FALSE(core_->IsRadioConnected(1)) << "Cancel does nothing more";
  core_->WarnNoLoggingRadio(1);
  EXPECT_EQ(shown, 2);
  EXPECT_TRUE(strip->IsTrackedByHand(1));
  EXPECT_TRUE(core_->IsRadioConnected(1));
  // A key command only says what is missing.
  strip->StopManualTracking(1);
  messages_.ForgetSeen();
  messages_.ExpectMessage("Use the Radio menu to choose a radio or to manually specify a band and mode");
  core_->WarnNoLoggingRadio(0);
  EXPECT_EQ(messages_.LastText(), "Use the Radio menu to choose a radio or to manually specify a band and mode");
}

TEST_F(RadioStripTest, TheSpotFilterDialogStoresTheFilterAndRewritesTheCaptions) {
  Write("answers.txt", "NUMSPOTSONBAND.count=0\n");
  ASSERT_TRUE(core_->ConnectSpotFeed("Cluster", -1, "COM5,9600,8,1,NONE"));
  SetShowModalHookForTests([](TForm* form) {
    if (form != fmSpotCon) return UnexpectedForm(form);
    EXPECT_EQ(fmSpotCon->cbMaxAge->currentText(), "180");
    fmSpotCon->cbSpotterRegions->setCurrentText("Europe");
    fmSpotCon->cbSpottedRegions->setCurrentText("N. America");
    fmSpotCon->cbModes->setCurrentText("CW");
    fmSpotCon->bnApply->click();
    return static_cast<int>(mrNone);
  });
  window->findChild<QAction*>("Filtering1")->trigger();
  EXPECT_EQ(core_->SpotModeFilter, "CW");
  EXPECT_EQ(strip->FilterCaptions[0]->text(), "Max age: 180 mins");
  EXPECT_EQ(strip->FilterCaptions[1]->text(), "EU spotting NA");
  EXPECT_EQ(strip->FilterCaptions[2]->text(), "Local Op + Cluster");
  EXPECT_EQ(strip->FilterCaptions[3]->text(), "Modes: CW");

  // Cancel leaves the stored filter as it was.
  SetShowModalHookForTests([](TForm* form) {
    if (form != fmSpotCon) return UnexpectedForm(form);
    fmSpotCon->cbModes->setCurrentText("SSB");
    return static_cast<int>(mrCancel);
  });
  window->findChild<QAction*>("Filtering1")->trigger();
  EXPECT_EQ(core_->SpotModeFilter, "CW");
}

TEST_F(RadioStripTest, TheBandMapOffersRangesSortsAndCountsItsSpots) {
  Write("answers.txt",
        "NUMSPOTSONBAND.count=3\n"
        "SPOTDATAATINDEXTHISBAND.buffer@0=K1AB:7025000:CW:W1XX:3\n"
        "SPOTDATAATINDEXTHISBAND.buffer@1=K2CD:7050000:CW:W1XX:20\n"
        "SPOTDATAATINDEXTHISBAND.buffer@2=K3EF:7175000:LSB:W1XX:45\n");
  ASSERT_TRUE(core_->ConnectSpotFeed("Cluster", -1, "COM5,9600,8,1,NONE"));
  window->cbSelBandMap->setCurrentText("40");
  // The range items: the whole band first, then every 50 kHz step that ends inside it.
  strip->pnBandMin->setText("7000");
  strip->pnBandMax->setText("7125");
  strip->RangeSelect("7000-7050");
  EXPECT_EQ(strip->pnBandMax->text(), "7050");
  EXPECT_EQ(strip->ShownRows, 2) << "both edges are inside the range";
  EXPECT_EQ(strip->pnSpotsOnBand->text(), "3 spots") << "the count is the band's";
  EXPECT_EQ(window->SpotPanels[1]->text(), "K2CD:7.050.0:CW");

  // A click selects the row and marks it; re-sorting keeps the mark on the same call.
  window->SpotPanels[1]->setProperty("unused", 0);
  strip->SpotRowClicked(1);
  EXPECT_EQ(strip->Selection, 3);
  EXPECT_TRUE(strip->pnHiLiteSpot->isVisibleTo(window->pnSpots));
  strip->SortSpots(1);
  EXPECT_EQ(strip->bnSortSpots->text(), "Sort: Descending Frequency");
  EXPECT_EQ(strip->Selection, strip->FindSpotRow("K2CD"));
  EXPECT_EQ(window->ebLeftSpotQSO->text(), "K2CD:7.050.0:CW") << "no radio: the left spot entry takes the row";
  EXPECT_EQ(window->pnLeftUserMsg->text(), "No radio is active to receive spot");

  // The key dispatch's count and selection reach the rows.
  ASSERT_TRUE(window->KeyWork.BandMapSpotCount);
  EXPECT_EQ(window->KeyWork.BandMapSpotCount(), 2);
}

TEST_F(RadioStripTest, BothRadioPanelsInOnePicture) {
  radioemu::TRadioEmulator kenwood(radioemu::TProtocol::Kenwood, "TS-480");
  ASSERT_TRUE(kenwood.Ok());
  TComPortMap ports;
  ASSERT_NO_FATAL_FAILURE(ConnectLeft(kenwood, ports));
  SetShowModalHookForTests([](TForm* form) {
    if (form != fmManFreqMode) return UnexpectedForm(form);
    fmManFreqMode->cbBand->setCurrentText("40");
    fmManFreqMode->cbMode->setCurrentText("LSB");
    fmManFreqMode->moApply->click();
    return static_cast<int>(mrNone);
  });
  window->findChild<QAction*>("TrackRightRadioManually1")->trigger();
  EXPECT_TRUE(core_->IsRadioConnected(2));
  EXPECT_EQ(core_->GetLoggingRadio(), 1) << "the left radio keeps logging";
  window->ebRightFreq->setText("7.175.000");
  strip->ApplyFrequencyEntry(2);
  EXPECT_EQ(core_->GetRadioFrequency(2), 7175000) << "the other side is tuned alone";
  EXPECT_EQ(strip->RadioStatus[0]->text(), "Logging");
  EXPECT_EQ(strip->RadioStatus[1]->text(), "Manual tracking");
  strip->UpdateRadioMenus();
  EXPECT_TRUE(strip->ToggleAlternate->isEnabled());
  window->ShowCentralDisplayPanels();
  window->pnRightQSOEntry->show();
  window->resize(1500, 1100);
  window->show();
  QApplication::processEvents();
  window->grab().save(QString(TOVRA_TEST_OUTPUT_DIR) + "/TfmTovraClientMain_radiopanels.png");
  window->pnQSO->grab().save(QString(TOVRA_TEST_OUTPUT_DIR) + "/TfmTovraClientMain_radiostrip.png");
}

}  // namespace
