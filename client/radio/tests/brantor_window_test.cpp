// The Elecraft driver through the running window over the demo party: the demo's K3 line in the
// ports dialog connects the emulated K3 on a pseudo-terminal, the frequency box follows the radio,
// and disconnecting leaves the radio tidy.
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QApplication>
#include <QPushButton>

#include "client/commands/tests/CommandsWindowFixture.h"
#include "client/radio/Ports.h"
#include "platform/sys/SerialPort.h"
#include "platform/sys/Thread.h"
#include "serialframe/tests/PtyTestSupport.h"
#include "tools/radioemu/Radioemu.h"
#include "platform/core/tests/HangBound.h"

namespace {

class BrantorWindowTest : public CommandsWindowTest {
 public:
  BrantorWindowTest() : CommandsWindowTest("brantor") { ports_.Map(10, k3_.DevicePath()); }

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

  // The demo's K3 line on COM10 as the operator picks it in the ports dialog; the row's status.
  std::string ConnectThroughThePortsDialog(std::string* driver = nullptr) {
    std::string status;
    SetShowModalHookForTests([&](TForm* form) {
      if (form != fmPorts) return UnexpectedForm(form);
      int row = -1;
      for (size_t i = 0; i < fmPorts->Rows.size(); ++i)
        if (fmPorts->Rows[i].Port->text() == "COM10") row = static_cast<int>(i);
      EXPECT_GE(row, 0) << "no row for COM10";
      if (row < 0) return static_cast<int>(mrCancel);
      TfmPorts::TRow& r = fmPorts->Rows[static_cast<size_t>(row)];
      r.Device->setCurrentIndex(r.Device->findText("Left Radio"));
      fmPorts->ChooseDevice(row);
      r.Type->setCurrentIndex(r.Type->findText("K3"));
      EXPECT_GE(r.Type->currentIndex(), 0) << "the demo's radio list has the K3";
      fmPorts->ChooseType(row);
      if (driver != nullptr) *driver = r.Driver->text().toStdString();
      r.Baud->setCurrentIndex(r.Baud->findText("38400"));
      r.Connect->click();
      status = r.Status->text().toStdString();
      return static_cast<int>(mrCancel);
    });
    window_->findChild<QAction*>("PortAssignments2")->trigger();
    return status;
  }

  radioemu::TRadioEmulator k3_{radioemu::TProtocol::Elecraft, "K3"};
  TComPortMap ports_;
};

TEST_F(BrantorWindowTest, TheDemoK3ConnectsThroughThePortsDialogAndTheWindowFollowsIt) {
  ASSERT_NE(fmPorts, nullptr);
  radioemu::TRadioState state = k3_.State();
  state.FrequencyA = 7025000;
  state.ModeCode = 3;  // CW
  k3_.SetState(state);
  std::string driver;
  const std::string status = ConnectThroughThePortsDialog(&driver);
  EXPECT_EQ(driver, "Brantor.dll");
  ASSERT_EQ(status, "Connected") << (messages_.Count() ? messages_.LastText() : "");
  ASSERT_TRUE(core_->IsRadioConnected(1));
  EXPECT_TRUE(k3_.WaitForCommand("MN255;", kHangBoundMs));
  EXPECT_TRUE(ServeUntil([&] { return window_->ebLeftFreq->text() == "7.025.000"; }))
      << window_->ebLeftFreq->text().toStdString();
  k3_.TurnDial(7031000);
  EXPECT_TRUE(ServeUntil([&] { return window_->ebLeftFreq->text() == "7.031.000"; }))
      << window_->ebLeftFreq->text().toStdString();
  core_->DisconnectRadio(1);
  EXPECT_TRUE(k3_.WaitForCommand("LN0;", kHangBoundMs));
}

// Counts the windows that show, top-level ones only (a driver's panel), while it lives.
class TShownWindows : public QObject {
 public:
  TShownWindows() { qApp->installEventFilter(this); }
  ~TShownWindows() override { qApp->removeEventFilter(this); }
  std::vector<std::string> Names;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* widget = qobject_cast<QWidget*>(watched);
    if (event->type() == QEvent::Show && widget != nullptr && widget->isWindow())
      Names.push_back(widget->objectName().toStdString() + " " + widget->metaObject()->className());
    return false;
  }
};

// A K3 on a port that another program holds: the connect fails and says why, before the driver makes
// any window, and the frequency box shows the idle radio, not a frequency the radio never gave.
TEST_F(BrantorWindowTest, AK3OnAPortThatCannotBeOpenedLeavesNoPanelAndNoFrequency) {
  TSerialPort holder;
  ASSERT_TRUE(holder.Open("COM10"));
  messages_.ExpectMessage("Error opening comm port. Port already in use?");
  TShownWindows shown;
  std::vector<std::string> texts;
  QObject::connect(window_->ebLeftFreq, &QLineEdit::textChanged, window_->ebLeftFreq,
                   [&](const QString& text) { texts.push_back(text.toStdString()); });
  EXPECT_EQ(ConnectThroughThePortsDialog(), "Connect failed");
  EXPECT_FALSE(core_->IsRadioConnected(1));
  // What the connect handed to the window has arrived.
  ServicePendingHandovers();
  QCoreApplication::processEvents();
  for (const std::string& text : texts) EXPECT_EQ(text.find_first_of("0123456789"), std::string::npos) << text;
  std::vector<std::string> panels;
  for (const std::string& name : shown.Names)
    if (name.rfind("fmPorts ", 0) != 0) panels.push_back(name);
  EXPECT_TRUE(panels.empty()) << panels.front();
  EXPECT_EQ(window_->ebLeftFreq->text().toStdString(), "Idle ...");
  EXPECT_TRUE(k3_.Commands().empty());
}

}  // namespace

namespace {

// The tune key of the command table reaches the driver's tune carrier: the first press bypasses
// nothing (the tuner is off), sets the tune power and keys the carrier; the second unkeys it and
// puts the power back.
TEST_F(BrantorWindowTest, TheTuneCommandKeysAndUnkeysTheEmulatedK3) {
  ASSERT_EQ(ConnectThroughThePortsDialog(), "Connected") << (messages_.Count() ? messages_.LastText() : "");
  ASSERT_TRUE(k3_.WaitForCommand("MN255;", kHangBoundMs));
  Command("<TOGGLE_SWRTUNE_ON/OFF>");
  EXPECT_TRUE(k3_.WaitForCommand("PC030;", kHangBoundMs));
  EXPECT_TRUE(k3_.WaitForCommand("SWH16;", kHangBoundMs));
  Command("<TOGGLE_SWRTUNE_ON/OFF>");
  EXPECT_TRUE(k3_.WaitForCommand("SWH16;", kHangBoundMs, 2));
}

// The CQ key with the radio's own keyer: the message goes to the K3 in "KY" pieces as its CW buffer
// empties, without any panel of the driver open.
TEST_F(BrantorWindowTest, TheCqKeySendsCwThroughTheEmulatedK3) {
  radioemu::TRadioState state = k3_.State();
  state.FrequencyA = 7025000;
  state.ModeCode = 3;  // CW
  k3_.SetState(state);
  ASSERT_EQ(ConnectThroughThePortsDialog(), "Connected") << (messages_.Count() ? messages_.LastText() : "");
  ASSERT_TRUE(k3_.WaitForCommand("MN255;", kHangBoundMs));
  ASSERT_TRUE(ServeUntil([&] { return window_->ebLeftFreq->text() == "7.025.000"; }));
  // The radio's own keyer, as the program connects it (the fixture records the keyer calls instead).
  core_->ConnectRadioKeyers();
  core_->UseLeftRadioKeyer = true;
  Command("<SEND_CQ>");
  auto cwHeard = [&] {
    for (const std::string& command : k3_.Commands())
      if (command.rfind("KY ", 0) == 0 && command.size() > 4) return true;
    return false;
  };
  EXPECT_TRUE(ServeUntil(cwHeard));
}

}  // namespace

namespace {

// The K2's panel through the running window: the demo's K2 line connected in the ports dialog, the
// driver's display tick shows "K2 More Controls" with the radio's frequencies, its keys reach the
// radio as K2 switches, and a disconnect closes it.
TEST_F(BrantorWindowTest, TheDemoK2ShowsItsPanelAndItsKeysReachTheRadio) {
  radioemu::TRadioEmulator k2(radioemu::TProtocol::Elecraft, "K2");
  ASSERT_TRUE(k2.Ok());
  radioemu::TRadioState state = k2.State();
  state.FrequencyA = 7025000;
  state.ModeCode = 3;
  k2.SetState(state);
  ports_.Map(10, k2.DevicePath());
  std::string status;
  SetShowModalHookForTests([&](TForm* form) {
    if (form != fmPorts) return UnexpectedForm(form);
    for (size_t i = 0; i < fmPorts->Rows.size(); ++i) {
      TfmPorts::TRow& r = fmPorts->Rows[i];
      if (r.Port->text() != "COM10") continue;
      r.Device->setCurrentIndex(r.Device->findText("Left Radio"));
      fmPorts->ChooseDevice(static_cast<int>(i));
      r.Type->setCurrentIndex(r.Type->findText("K2"));
      fmPorts->ChooseType(static_cast<int>(i));
      r.Connect->click();
      status = r.Status->text().toStdString();
    }
    return static_cast<int>(mrCancel);
  });
  window_->findChild<QAction*>("PortAssignments2")->trigger();
  ASSERT_EQ(status, "Connected") << (messages_.Count() ? messages_.LastText() : "");
  messages_.WatchForms();
  // The panel lives in the driver module: it is found as the window it is.
  auto panel = [] {
    for (QWidget* top : QApplication::topLevelWidgets())
      if (top->objectName() == "fmMoreK2" && top->isVisible()) return top;
    return static_cast<QWidget*>(nullptr);
  };
  ASSERT_TRUE(ServeUntil([&] { return panel() != nullptr; }));
  EXPECT_EQ(panel()->windowTitle(), "K2 More Controls");
  QLineEdit* freq = panel()->findChild<QLineEdit*>("ebFreq");
  ASSERT_NE(freq, nullptr);
  EXPECT_TRUE(ServeUntil([&] { return freq->text() == "7.025.000"; })) << freq->text().toStdString();
  panel()->findChild<QPushButton*>("bnBandUp")->click();
  EXPECT_TRUE(k2.WaitForCommand("SW01;", kHangBoundMs));
  panel()->findChild<QPushButton*>("bnM2")->click();
  EXPECT_TRUE(k2.WaitForCommand("SW09;", kHangBoundMs));
  std::filesystem::create_directories(TOVRA_TEST_OUTPUT_DIR);
  EXPECT_TRUE(panel()->grab().save(QString(TOVRA_TEST_OUTPUT_DIR) + "/brantor_k2_panel_window.png"));
  // Disconnecting closes the panel before the radio goes.
  core_->DisconnectRadio(1);
  EXPECT_TRUE(ServeUntil([&] { return panel() == nullptr; }));
}

// The display manager through the running window: a second after the demo's K3 connects its full
// panel shows without a call from the host, and disconnecting the radio closes it before the radio
// goes.
QWidget* ShownPanel(const char* name) {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == name && w->isVisible()) return w;
  return nullptr;
}

TEST_F(BrantorWindowTest, TheK3PanelShowsAtTheFirstTickAndClosesWithTheRadio) {
  ASSERT_EQ(ConnectThroughThePortsDialog(), "Connected") << (messages_.Count() ? messages_.LastText() : "");
  ASSERT_TRUE(k3_.WaitForCommand("MN255;", kHangBoundMs));
  EXPECT_TRUE(ServeUntil([] { return ShownPanel("fmMoreK3") != nullptr; }));
  core_->DisconnectRadio(1);
  EXPECT_TRUE(k3_.WaitForCommand("LN0;", kHangBoundMs));
  EXPECT_EQ(ShownPanel("fmMoreK3"), nullptr);
  // Nothing is left to show it again: the driver is unloaded with its tick, and what it had handed to
  // the main loop before it went has run once a call queued behind it has.
  EXPECT_EQ(core_->RadioPair->Left.Binding(), nullptr);
  bool served = false;
  QMetaObject::invokeMethod(qApp, [&served] { served = true; }, Qt::QueuedConnection);
  ASSERT_TRUE(ServeUntil([&served] { return served; }));
  EXPECT_EQ(ShownPanel("fmMoreK3"), nullptr);
}

// The full K3 panel of the running program: it shows a second after the demo's K3 connects, and its
// menu browser reads the menus and help files the demo installation ships beside the driver.
TEST_F(BrantorWindowTest, TheDemoK3ShowsItsFullPanelWithTheDemosMenus) {
  ASSERT_EQ(ConnectThroughThePortsDialog(), "Connected") << (messages_.Count() ? messages_.LastText() : "");
  ASSERT_TRUE(k3_.WaitForCommand("MN255;", kHangBoundMs));
  QWidget* panel = nullptr;
  ASSERT_TRUE(ServeUntil([&] {
    for (QWidget* top : QApplication::topLevelWidgets())
      if (top->objectName() == "fmMoreK3" && top->isVisible()) panel = top;
    return panel != nullptr;
  }));
  EXPECT_EQ(panel->windowTitle(), "Brantor Remote by Dervo");
  // The MENU button of the panel's face, tapped with the mouse.
  QWidget* face = panel->findChild<QWidget*>("Panel1");
  ASSERT_NE(face, nullptr);
  const QPointF menu(467, 140);
  for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
    QMouseEvent click(type, menu, face->mapToGlobal(menu), Qt::LeftButton,
                      type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(face, &click);
  }
  EXPECT_TRUE(k3_.WaitForCommand("SWT14;", kHangBoundMs));
  auto* entry = panel->findChild<QLineEdit*>("ebBotMenu");
  ASSERT_NE(entry, nullptr);
  EXPECT_TRUE(ServeUntil([&] { return entry->text() == "KIO2"; })) << entry->text().toStdString();
  EXPECT_TRUE(k3_.WaitForCommand("MN070;", kHangBoundMs));
  std::filesystem::create_directories(TOVRA_TEST_OUTPUT_DIR);
  panel->grab().save(QString(TOVRA_TEST_OUTPUT_DIR) + "/brantor_window_morek3_menu.png");
  EXPECT_EQ(messages_.Count(), 0u) << messages_.LastText();
  core_->DisconnectRadio(1);
  EXPECT_TRUE(ServeUntil([&] {
    for (QWidget* top : QApplication::topLevelWidgets())
      if (top->objectName() == "fmMoreK3") return false;
    return true;
  }));
}

}  // namespace
