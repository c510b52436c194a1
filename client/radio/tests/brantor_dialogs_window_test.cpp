// The Elecraft driver's own dialogs from the running window's Radio menu over the demo party: the
// demo's K3 on a pseudo-terminal to the emulator, the knob and antenna-controller items enabled for
// it, the antenna controller's dialog shown by the driver and its choice kept in the driver's file,
// and the compact panel asked for; a reconnect asked for while the knob dialog runs waits for its end.
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>

#include <atomic>
#include <chrono>

#include "client/commands/tests/CommandsWindowFixture.h"
#include "client/radio/Ports.h"
#include "client/radio/Radiolib.h"
#include "client/radio/Radiostrip.h"
#include "platform/core/DateTime.h"
#include "serialframe/tests/PtyTestSupport.h"
#include "tools/radioemu/Radioemu.h"
#include "platform/core/tests/HangBound.h"

namespace {

class BrantorDialogsWindowTest : public CommandsWindowTest {
 public:
  BrantorDialogsWindowTest() : CommandsWindowTest("brantordialogs") { ports_.Map(10, k3_.DevicePath()); }

 protected:
  void SetUp() override {
    ASSERT_TRUE(k3_.Ok());
    ASSERT_NO_FATAL_FAILURE(CommandsWindowTest::SetUp());
    std::filesystem::copy_file(BRANTOR_MODULE, Path("Devices/Brantor.so"),
                               std::filesystem::copy_options::overwrite_existing);
  }
  void TearDown() override {
    messages_.WatchForms();
    if (core_ != nullptr && core_->IsRadioConnected(1)) core_->DisconnectRadio(1);
    CommandsWindowTest::TearDown();
  }

  // The demo's K3 line on COM10 as the operator picks it in the ports dialog.
  bool ConnectK3() {
    SetShowModalHookForTests([&](TForm* form) {
      if (form != fmPorts) return UnexpectedForm(form);
      for (TfmPorts::TRow& r : fmPorts->Rows) {
        if (r.Port->text() != "COM10") continue;
        const int row = static_cast<int>(&r - fmPorts->Rows.data());
        r.Device->setCurrentIndex(r.Device->findText("Left Radio"));
        fmPorts->ChooseDevice(row);
        r.Type->setCurrentIndex(r.Type->findText("K3"));
        fmPorts->ChooseType(row);
        r.Baud->setCurrentIndex(r.Baud->findText("38400"));
        r.Connect->click();
      }
      return static_cast<int>(mrCancel);
    });
    window_->findChild<QAction*>("PortAssignments2")->trigger();
    return core_->IsRadioConnected(1) && k3_.WaitForCommand("MN255;", kHangBoundMs);
  }
  QAction* Item(const char* name) {
    auto* more = window_->findChild<QMenu*>("MoreRadio1");
    if (more != nullptr) emit more->aboutToShow();
    return window_->findChild<QAction*>(name);
  }

  radioemu::TRadioEmulator k3_{radioemu::TProtocol::Elecraft, "K3"};
  TComPortMap ports_;
};

TEST_F(BrantorDialogsWindowTest, TheRadioMenuReachesTheK3sAntennaControllerDialog) {
  ASSERT_NE(Item("AntControllerLeftRadio1"), nullptr);
  EXPECT_FALSE(Item("AntControllerLeftRadio1")->isEnabled());  // no radio yet
  ASSERT_TRUE(ConnectK3()) << (messages_.Count() ? messages_.LastText() : "");
  for (const char* name : {"PigKnobLeftRadio1", "AntControllerLeftRadio1"}) EXPECT_TRUE(Item(name)->isEnabled()) << name;
  EXPECT_FALSE(Item("PigKnobRightRadio1")->isEnabled());

  std::string title;
  SetShowModalHookForTests([&](TForm* form) {
    if (form->objectName() != "fmAntControllerConfig") return UnexpectedForm(form);
    title = form->windowTitle().toStdString();
    QWidget* square = form->findChild<QWidget*>("pbAntBtn3");
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), square->mapToGlobal(QPointF(5, 5)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(square, &press);
    auto* list = form->findChild<QComboBox*>("cbAntBtn1");
    const int index = list->findText("15m-CW");
    list->setCurrentIndex(index);
    emit list->activated(index);
    form->findChild<QPushButton*>("bnApply")->click();
    return static_cast<int>(mrNone);
  });
  Item("AntControllerLeftRadio1")->trigger();
  EXPECT_EQ(title, "Configuring the Antenna Controller Interface");
  std::string stored;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(home_))
    if (entry.path().filename() == "AntController_Restart.rst") {
      std::ifstream in(entry.path());
      for (std::string line; std::getline(in, line);) stored += line + "\n";
    }
  EXPECT_NE(stored.find("ANTCONTROL_BTN3=15m-CW\n"), std::string::npos) << stored;

  // The about box shows the demo's own picture of the K3, with no box about a missing one.
  bool pictured = false;
  SetShowModalHookForTests([&](TForm* form) {
    if (form->objectName() != "fmAbout") return UnexpectedForm(form);
    auto* picture = form->findChild<QLabel*>("imAboutRadio");
    pictured = picture != nullptr && !picture->pixmap().isNull();
    return static_cast<int>(mrOk);
  });
  Item("AboutLeftRadio1")->trigger();
  messages_.WatchForms();
  EXPECT_TRUE(pictured);

  // The compact panel is the K3's: asking for it tells the operator nothing is missing.
  messages_.ForgetSeen();
  Item("SmallMoreLeftRadio1")->trigger();
  EXPECT_EQ(messages_.Count(), 0u) << messages_.LastText();
  messages_.ExpectMessage("Right radio is not connected");
  Item("SmallMoreRightRadio1")->trigger();
  EXPECT_EQ(messages_.LastText(), "Right radio is not connected");
}

TEST_F(BrantorDialogsWindowTest, AReconnectAskedForUnderTheKnobDialogWaitsUntilTheDialogHasEnded) {
  // The clock runs as the system's, moved on by the test when the radio is to seem silent for long.
  std::atomic<double> shiftDays{0};
  SetTestClock([&shiftDays] {
    const double unixSeconds =
        std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
    return TDateTime(unixSeconds / SecondsPerDay + 25569.0 + shiftDays.load());
  }, 0);
  radioemu::TRadioState knob = k3_.State();
  for (int i = 0; i < 8; ++i) knob.KnobButtons[i] = "SWT" + std::to_string(11 + i) + ";";
  k3_.SetState(knob);
  ASSERT_TRUE(ConnectK3()) << (messages_.Count() ? messages_.LastText() : "");
  ASSERT_EQ(core_->GetLoggingRadio(), 1);

  bool connectedInDialog = false, pendingInDialog = false;
  messages_.ExpectMessage("Communication with radio has timed out -- try to reconnect now?", mrYes);
  SetShowModalHookForTests([&](TForm* form) {
    if (form->objectName() != "fmPigConfig") return UnexpectedForm(form);
    // In the accessory's programming mode no silence is counted; back in running mode it is.
    EXPECT_TRUE(k3_.State().KnobTerminal);
    EXPECT_EQ(core_->RadioPair->SecondsSinceLastResponse(1), 0);
    // The host's reads stay off the accessory's command line, so its settings read whole.
    form->findChild<QPushButton*>("bnGetBtnData")->click();
    for (int i = 0; i < 8; ++i)
      EXPECT_EQ(form->findChild<QLineEdit*>(("ebCurButton" + std::to_string(i + 1)).c_str())->text().toStdString(),
                "SWT" + std::to_string(11 + i) + ";");
    form->findChild<QPushButton*>("bnRunPig")->click();
    EXPECT_FALSE(k3_.State().KnobTerminal);
    k3_.SetSilent(true);
    EXPECT_TRUE(ServeUntil([&] {
      if (core_->RadioPair->SecondsSinceLastResponse(1) > 45) return true;
      shiftDays = shiftDays.load() + 60 / SecondsPerDay;
      return false;
    }));
    window_->RadioStrip->HealthCheck();
    EXPECT_TRUE(TDriverWindowCall::Running());
    connectedInDialog = core_->IsRadioConnected(1);
    pendingInDialog = window_->RadioStrip->ReconnectPending(1);
    window_->RadioStrip->HealthCheck();  // asks nothing again while the reconnect waits
    k3_.SetSilent(false);
    k3_.ClearCommands();
    return static_cast<int>(mrCancel);
  });
  Item("PigKnobLeftRadio1")->trigger();
  messages_.WatchForms();
  EXPECT_TRUE(connectedInDialog) << "the radio stays while its driver's dialog runs";
  EXPECT_TRUE(pendingInDialog);
  messages_.VerifyExpectedShown();

  EXPECT_TRUE(ServeUntil([&] { return !window_->RadioStrip->ReconnectPending(1); }, kHangBoundMs));
  EXPECT_TRUE(core_->IsRadioConnected(1));
  EXPECT_TRUE(k3_.WaitForCommand("MN255;", kHangBoundMs)) << "the K3 is connected again";
  ResetClock();
}

}  // namespace
