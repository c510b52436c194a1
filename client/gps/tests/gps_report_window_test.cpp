// "Report Position" from the GPS menu on the fake keyer: the waiting signal, the chosen speed while the
// dialog is open, the selected message, and the keyer's earlier speed back after it closes.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QLineEdit>

#include <memory>

#include "client/core/tests/mainwindow_fixture.h"
#include "client/gps/Reportposition.h"
#include "client/keyer/tests/keyer_fixture.h"
#include "client/keyer/Keyerlib.h"
#include "client/radio/Radiolib.h"

namespace {

const testing::Environment* const g_environment = testing::AddGlobalTestEnvironment(new TQtEnvironment);

class GpsReportWindowTest : public KeyerTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(KeyerTest::SetUp());
    app_.BuildFileTable();
    ASSERT_TRUE(app_.KeyerPairStartup->ReadDevicesFile(Path("Devices/Devices.dat")));
    TovraClientApp = &app_;
    window_ = std::make_unique<TfmTovraClientMain>();
    SetMainWindow(window_.get());
    app_.UseLeftRadioKeyer = app_.UseRightRadioKeyer = false;
    app_.RadioPair->Left.SetMode("CW");
    app_.RadioPair->Left.SetLogging(true);
  }
  void TearDown() override {
    SetShowModalHookForTests({});
    window_.reset();
    SetMainWindow(nullptr);
    TovraClientApp = nullptr;
    KeyerTest::TearDown();
  }
  // The keyed text and the speed changes since the last look.
  std::string Keyed(std::vector<std::string>* speeds = nullptr) {
    std::string text;
    for (const std::string& call : TakeJournal()) {
      if (call.rfind("APPENDCHARTOBUFFER", 0) == 0) text += call.back();
      if (call.rfind("CHANGESPEED", 0) == 0 && speeds != nullptr) speeds->push_back(call.substr(call.find("speed=") + 6));
    }
    return text;
  }
  TTovraClientApp app_;
  std::unique_ptr<TfmTovraClientMain> window_;
};

TEST_F(GpsReportWindowTest, ReportPositionSendsTheChoiceAndRestoresTheSpeed) {
  QAction* report = window_->findChild<QAction*>("ReportPosition1");
  ASSERT_NE(report, nullptr);
  // Without a GPS there is nothing to report.
  report->trigger();
  EXPECT_EQ(messages_.LastText(), "GPS is OFF - no position to report");

  ASSERT_TRUE(app_.ConnectKeyer(1, "Fake Keyer", -1, "COM1", "PRND"));
  app_.SetKeyerSpeed(1, 26);
  ASSERT_TRUE(app_.CreateRemoteGPS(-1));
  app_.HandleServerGPSRecord("GPS:$GPSDATA:7,123519,3130.000,N,09730.000,W,150624,52.0,270.0");
  Keyed();
  std::string whileOpen;
  std::vector<std::string> speeds;
  SetShowModalHookForTests([&](TForm* form) {
    auto* dialog = dynamic_cast<TfmReportPosition*>(form);
    if (dialog == nullptr) return UnexpectedForm(form);
    whileOpen = Keyed();
    EXPECT_EQ(dialog->ebLatMsg->text().toStdString().substr(0, 7), "LAT 31R");
    EXPECT_EQ(dialog->ebLongMsg->text().toStdString().substr(0, 6), " LONG ");
    dialog->cbSpeed->setCurrentText("30");
    dialog->cbSpeedChange();
    EXPECT_EQ(app_.GetKeyerSpeed(1), 30);
    dialog->SelectReport(2);
    dialog->bnSendClick();
    EXPECT_EQ(Keyed(&speeds), dialog->ebLongMsg->text().toStdString());
    dialog->resize(420, 300);
    EXPECT_TRUE(dialog->grab().save(QString(TOVRA_TEST_OUTPUT_DIR "/report_position.png")));
    return int(mrCancel);
  });
  report->trigger();
  EXPECT_EQ(whileOpen, "AS AS AS");
  EXPECT_EQ(app_.GetKeyerSpeed(1), 26);
}

}  // namespace
