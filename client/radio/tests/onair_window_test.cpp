// On the air through the running window over the demo party with the Kenwood driver on a pseudo-terminal
// radio emulator: a key's press and release stay with the control that took the press and keep the
// modifiers held then, the frequency box follows the radio while it only holds the focus and has one
// menu, and the ports dialog asks a network keyer for no baud rate.
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLabel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <QNetworkDatagram>
#include <QUdpSocket>

#include <algorithm>
#include <filesystem>

#include "client/commands/tests/CommandsWindowFixture.h"
#include "client/radio/Ports.h"
#include "client/radio/Radiostrip.h"
#include "client/radio/tests/HeldReadPauses.h"
#include "client/keyer/Keyerpanels.h"
#include "client/logging/Enterkeyprocess.h"
#include "platform/core/DateTime.h"
#include "serialframe/tests/PtyTestSupport.h"
#include "tools/radioemu/Radioemu.h"
#include "platform/ui/Look.h"
#include "platform/core/tests/HangBound.h"

namespace {

class OnAirWindowTest : public CommandsWindowTest {
 public:
  OnAirWindowTest() : CommandsWindowTest("onair") { ports_.Map(10, kenwood_.DevicePath()); }

 protected:
  void SetUp() override {
    ASSERT_TRUE(kenwood_.Ok());
    ASSERT_NO_FATAL_FAILURE(CommandsWindowTest::SetUp());
    std::filesystem::copy_file(AMBRY_MODULE, Path("Devices/Ambry.so"), std::filesystem::copy_options::overwrite_existing);
  }
  void TearDown() override {
    SetTestClock({}, 0);
    if (core_ != nullptr && core_->IsRadioConnected(1)) core_->DisconnectRadio(1);
    CommandsWindowTest::TearDown();
  }
  // The TS-480 on the left as the ports dialog connects it, its listener filling the window.
  void ConnectKenwood() {
    radioemu::TRadioState state = kenwood_.State();
    state.ModeCode = 3;  // CW
    kenwood_.SetState(state);
    window_->StartRadioListener(0);
    ASSERT_TRUE(core_->ConnectRadio(1, "TS-480", "9600", window_->Threads->RadioEvent[0]->Fd(), "COM10", "PRND"));
    core_->RadioPair->Left.ReadDelayMs = 0;
    core_->SetRadioPollingSuspended(1, false);  // as the ports dialog leaves it
    Logging(1);
    core_->ReadRadioMode(1);
    core_->ReadRadioFrequency(1);
    ASSERT_TRUE(ServeUntil([&] { return window_->ebLeftFreq->text() == "14.030.000"; }))
        << window_->ebLeftFreq->text().toStdString();
    ASSERT_TRUE(ServeUntil([&] { return core_->GetRadioModeGroup(1) == "CW"; })) << core_->GetRadioModeGroup(1) << " " << kenwood_.State().ModeCode;
  }
  // Keys and focus go to the active window only.
  void Activate() {
    window_->activateWindow();
    ASSERT_TRUE(ServeUntil([this] { return QApplication::activeWindow() == window_; }));
  }
  static void Send(QWidget* target, QEvent::Type type, int key, Qt::KeyboardModifiers modifiers, const QString& text = {}) {
    QKeyEvent event(type, key, modifiers, text);
    QApplication::sendEvent(target, &event);
  }
  // Whatever went on the air since the last look: the fake keyer's characters, the radio keyer's texts
  // and the radio's own keying commands.
  std::string OnTheAir() {
    std::string sent = Keyed();
    for (const std::string& note : TakeRadio()) sent += "[" + note + "]";
    for (const std::string& command : kenwood_.Commands())
      if (command.rfind("KY", 0) == 0) sent += "[" + command + "]";
    return sent;
  }

  radioemu::TRadioEmulator kenwood_{radioemu::TProtocol::Kenwood, "TS-480"};
  TComPortMap ports_;
};

TEST_F(OnAirWindowTest, EnterInTheFrequencyBoxTunesTheRadioAndKeysNothing) {
  ASSERT_NO_FATAL_FAILURE(ConnectKeyer(1));
  ASSERT_NO_FATAL_FAILURE(ConnectKenwood());
  core_->SetActiveKeyer(1);
  ASSERT_NO_FATAL_FAILURE(Activate());
  for (bool radioKeyer : {false, true}) {
    core_->UseLeftRadioKeyer = radioKeyer;
    const int64_t hz = radioKeyer ? 7040000 : 7035000;
    window_->ebLeftFreq->setFocus();
    ASSERT_TRUE(ServeUntil([this] { return window_->ebLeftFreq->hasFocus(); }));
    window_->ebLeftFreq->setText(QString::number(hz / 1000));
    OnTheAir();
    kenwood_.ClearCommands();
    // Enter goes down in the box, which applies it and hands the focus to the entry line; the key comes
    // up where the focus is then.
    Send(window_->ebLeftFreq, QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, window_->ebLeftFreq);
    Send(focus != nullptr ? focus : window_, QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, "\r");
    EXPECT_TRUE(ServeUntil([&] { return kenwood_.State().FrequencyA == hz; })) << hz;
    EXPECT_EQ(OnTheAir(), "") << "radio keyer " << radioKeyer;
  }
  // Enter pressed and released in the empty entry line is still the entry's Enter.
  Press(QApplication::focusWidget(), Qt::Key_Return);
  EXPECT_NE(OnTheAir(), "");
}

TEST_F(OnAirWindowTest, AKeyKeepsTheModifiersHeldWhenItWentDown) {
  ASSERT_NO_FATAL_FAILURE(ConnectKeyer(1));
  core_->SetActiveKeyer(1);
  core_->SetKeyerMaxSpeed(1, 40);
  core_->SetKeyerMinSpeed(1, 15);
  core_->SetKeyerSpeedStep(1, 2);
  QLineEdit* entry = window_->ebLeftQSOEntry;
  ASSERT_NO_FATAL_FAILURE(Activate());
  entry->setFocus();
  for (int fKey : {Qt::Key_F9, Qt::Key_F10}) {
    core_->SetKeyerSpeed(1, 30);
    Keyed();
    // Alt+F9 as typed: Alt comes up before the F-key does.
    Send(entry, QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier);
    Send(entry, QEvent::KeyPress, fKey, Qt::AltModifier);
    Send(entry, QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier);
    Send(entry, QEvent::KeyRelease, fKey, Qt::NoModifier);
    EXPECT_NE(core_->GetKeyerSpeed(1), 30) << "Alt+F" << fKey - Qt::Key_F1 + 1;
    EXPECT_EQ(Keyed(), "") << "Alt+F" << fKey - Qt::Key_F1 + 1 << " sent the plain key's message";
  }
  // A plain F9 leaves the speed alone.
  core_->SetKeyerSpeed(1, 30);
  Press(entry, Qt::Key_F9);
  EXPECT_EQ(core_->GetKeyerSpeed(1), 30);
}

TEST_F(OnAirWindowTest, TheFrequencyBoxFollowsTheRadioUntilTheOperatorTypesAndHasOneMenu) {
  ASSERT_NO_FATAL_FAILURE(ConnectKenwood());
  QLineEdit* box = window_->ebLeftFreq;
  ASSERT_NO_FATAL_FAILURE(Activate());
  box->setFocus();
  ASSERT_TRUE(ServeUntil([&] { return box->hasFocus(); }))
      << box->isEnabled() << " " << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "none");
  kenwood_.TurnDial(7025000);
  core_->ReadRadioFrequency(1);
  EXPECT_TRUE(ServeUntil([&] { return box->text() == "7.025.000"; })) << box->text().toStdString();

  // Typing holds the box: the radio moves, the typed digits stay until the box is left.
  box->selectAll();
  Send(box, QEvent::KeyPress, Qt::Key_2, Qt::NoModifier, "2");
  Send(box, QEvent::KeyRelease, Qt::Key_2, Qt::NoModifier, "2");
  ASSERT_EQ(box->text(), "2");
  // The radio's answer to the read is in (it heard the read, and its thread has done the command) and
  // what the read handed the window is served: the box still holds the typed digits.
  const auto reads = [this] {
    const std::vector<std::string> heard = kenwood_.Commands();
    return std::count(heard.begin(), heard.end(), "FA;");
  };
  const auto readsBefore = reads();
  kenwood_.TurnDial(7030000);
  core_->ReadRadioFrequency(1);
  ASSERT_TRUE(ServeUntil([&] { return reads() > readsBefore; }));
  core_->RadioPair->Left.WaitForCommands();
  QCoreApplication::sendPostedEvents();
  QApplication::processEvents();
  EXPECT_EQ(box->text(), "2");
  window_->ebLeftQSOEntry->setFocus();
  core_->ReadRadioFrequency(1);
  EXPECT_TRUE(ServeUntil([&] { return box->text() == "7.030.000"; })) << box->text().toStdString();

  // The right button opens the band pop-up and no edit menu beside it.
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(3, 3), box->mapToGlobal(QPointF(3, 3)), Qt::RightButton,
                    Qt::RightButton, Qt::NoModifier);
  QApplication::sendEvent(box, &press);
  QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, QPoint(3, 3), box->mapToGlobal(QPoint(3, 3)));
  QApplication::sendEvent(box, &menuEvent);
  std::vector<QMenu*> open;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* menu = qobject_cast<QMenu*>(w); menu != nullptr && menu->isVisible()) open.push_back(menu);
  EXPECT_EQ(open, std::vector<QMenu*>{window_->puBands});
  for (QMenu* menu : open) menu->close();
}

// The health check's polls with the radio's pauses run on the radio's thread: the window's loop keeps
// turning while a poll waits in its pause between its frequency read and its mode read (held there by
// the test), and what the radio reports still reaches the window.
TEST_F(OnAirWindowTest, TheHealthCheckPollsWithoutHoldingTheWindow) {
  ASSERT_NO_FATAL_FAILURE(ConnectKenwood());
  // The clock stands still: however long a busy machine keeps the poll held, the radio's last reply
  // never grows old enough for the health check to call it gone.
  const TDateTime standing = NowUtc();
  SetTestClock([standing] { return standing; }, 0);
  auto heard = [this](const char* command) {
    const std::vector<std::string> commands = kenwood_.Commands();
    return std::count(commands.begin(), commands.end(), command);
  };
  // The driver's start-up questions end with "KS;", and what their answers bring (a frequency read
  // after the receiving VFO's answer) is sent before it: none of it is taken for the poll's.
  ASSERT_TRUE(ServeUntil([&] { return heard("KS;") > 0; }, kHangBoundMs));
  // The read-backs the connect asked have gone out, and the radio has taken all that was sent.
  core_->RadioPair->Left.WaitForCommands();
  ASSERT_TRUE(ServeUntil([&] { return kenwood_.Settled(); }, kHangBoundMs));
  core_->RadioPair->Left.ReadDelayMs = 100;
  THeldReadPauses pauses;
  pauses.Let(1);  // the pause before the frequency read
  kenwood_.ClearCommands();
  window_->tmHealthCheck->setInterval(100);
  window_->tmHealthCheck->start();
  // A poll in its middle: its first pause ended, the radio heard a frequency read, and the poll waits
  // in its second pause, before its mode read.
  ASSERT_TRUE(ServeUntil([&] { return pauses.Begun() == 2 && pauses.Held() == 1 && heard("FA;") >= 1; },
                         kHangBoundMs))
      << heard("FA;") << " frequency reads, " << pauses.Begun() << " pauses begun, " << pauses.Held() << " held";
  const auto modeReads = heard("MD;");
  bool ticked = false;
  QTimer::singleShot(0, [&] { ticked = true; });
  EXPECT_TRUE(ServeUntil([&] { return ticked; }, kHangBoundMs));
  EXPECT_EQ(pauses.Held(), 1);
  EXPECT_EQ(heard("MD;"), modeReads) << "the poll went on before its pause ended";
  // The pauses end: the polls go on, one after another.
  pauses.LetAll();
  EXPECT_TRUE(ServeUntil([&] { return heard("MD;") >= modeReads + 3; }, kHangBoundMs)) << heard("MD;") << " mode reads";
  radioemu::TRadioState moved = kenwood_.State();
  moved.FrequencyA = 21012000;
  kenwood_.SetState(moved);
  EXPECT_TRUE(ServeUntil([&] { return window_->ebLeftFreq->text() == "21.012.000"; }))
      << window_->ebLeftFreq->text().toStdString();
  window_->tmHealthCheck->stop();
}

// A radio that stops answering is shown silent within five seconds, without a box, and asked again
// meanwhile on its own thread; once it answers the panel shows it logging again.
TEST_F(OnAirWindowTest, ASilentRadioIsShownWithinFiveSeconds) {
  const TDateTime start = double(EncodeDate(2026, 10, 17)) + double(EncodeTime(12, 0, 0, 0));
  TDateTime now = start;
  SetTestClock([&] { return now; }, 0);
  ASSERT_NO_FATAL_FAILURE(ConnectKenwood());
  window_->RadioStrip->PaintRadioStatus();  // as the ports dialog leaves it after the connect
  QLabel* status = window_->findChild<QLabel*>("pnLeftRadioStatus");
  ASSERT_NE(status, nullptr);
  auto* watch = window_->findChild<QTimer*>("tmRadioWatch");
  ASSERT_NE(watch, nullptr);
  EXPECT_EQ(watch->interval(), 1000);
  EXPECT_TRUE(watch->isActive());
  watch->setInterval(50);
  int watched = 0;
  QObject::connect(watch, &QTimer::timeout, [&watched] { ++watched; });
  EXPECT_EQ(status->text(), "Logging");

  kenwood_.SetSilent(true);
  messages_.ForgetSeen();
  now = double(start) + 3.0 / 86400.0;
  watched = 0;
  ASSERT_TRUE(ServeUntil([&] { return watched >= 3; })) << "the watch looked " << watched << " times";
  EXPECT_EQ(status->text(), "Logging") << "three quiet seconds are no silence yet";
  // The radio answered last at three seconds at the latest; four quiet seconds after that it shows silent.
  now = double(start) + 7.0 / 86400.0;
  ASSERT_TRUE(ServeUntil([&] { return status->text() == "Radio silent"; }))
      << status->text().toStdString() << ", quiet for " << core_->RadioPair->SecondsSinceLastResponse(1) << " s";
  EXPECT_EQ(messages_.Count(), 0u) << "no box while the operator types";

  // Only the watch asks the radio now: its answer ends the silence.
  kenwood_.SetSilent(false);
  ASSERT_TRUE(ServeUntil([&] { return status->text() == "Logging"; }, kHangBoundMs)) << status->text().toStdString();
  watch->setInterval(1000);
}

// The operator tunes the radio from the frequency box and picks a mode from the mode menu: the radio
// follows, and the driver's pauses (250 ms and more on the Kenwood) and the mode's read-back run on
// the radio's threads: the key and the menu pick return before the radio has the new mode, and the
// window's loop turns while the radio works.
TEST_F(OnAirWindowTest, RadioCommandsWaitOnTheRadiosThreadNotOnTheWindow) {
  ASSERT_NO_FATAL_FAILURE(ConnectKenwood());
  ASSERT_NO_FATAL_FAILURE(Activate());
  kenwood_.ClearCommands();
  window_->ebLeftFreq->setFocus();
  window_->ebLeftFreq->setText("7031");
  Send(window_->ebLeftFreq, QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
  Send(QApplication::focusWidget(), QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, "\r");
  window_->RadioStrip->ModeSelect(1, "USB");
  EXPECT_NE(kenwood_.State().ModeCode, 2) << "the window waited for the radio to take the mode";
  // A tick of the loop while the radio still works at the tuning and the mode.
  bool turned = false;
  QTimer::singleShot(0, [&] { turned = kenwood_.State().ModeCode != 2; });
  EXPECT_TRUE(ServeUntil([&] { return kenwood_.State().FrequencyA == 7031000; }, kHangBoundMs));
  EXPECT_TRUE(ServeUntil([&] { return kenwood_.State().ModeCode == 2; }, kHangBoundMs)) << kenwood_.State().ModeCode;
  EXPECT_TRUE(turned) << "the window's loop stood still while the radio worked";
  EXPECT_TRUE(ServeUntil([&] { return core_->GetRadioModeGroup(1) == "PH"; }, kHangBoundMs)) << "the read-back reaches the window";
}

// The logging Enter clears the radio's RIT, and the TS-480 pauses after the clear: the QSO's ending
// goes out first, and the clear follows.
TEST_F(OnAirWindowTest, TheEndingOfAQsoGoesOutBeforeTheRitIsCleared) {
  ASSERT_NO_FATAL_FAILURE(ConnectKenwood());
  ASSERT_NO_FATAL_FAILURE(Activate());
  core_->UseLeftRadioKeyer = true;
  std::vector<std::string> keyed;
  bool clearedBeforeEnding = false;
  core_->KeyerHooks.SendMorseMessage = [&](int, const std::string& text) {
    keyed.push_back(text);
    const std::vector<std::string> heard = kenwood_.Commands();
    if (keyed.size() == 2) clearedBeforeEnding = std::find(heard.begin(), heard.end(), "RC;") != heard.end();
  };
  kenwood_.ClearCommands();
  core_->LeftEnterKeyProcessor->SetState(1);  // a CQ went out
  window_->ebLeftQSOEntry->setFocus();
  window_->ebLeftQSOEntry->setText("K3AAA 599 KEN");
  Press(window_->ebLeftQSOEntry, Qt::Key_Return);  // the exchange
  Press(window_->ebLeftQSOEntry, Qt::Key_Return);  // logged, thanked
  ASSERT_EQ(keyed.size(), 2u) << messages_.LastText();
  EXPECT_EQ(keyed[1].rfind("TU", 0), 0u) << keyed[1];
  EXPECT_FALSE(clearedBeforeEnding) << "the ending waited for the RIT clear";
  EXPECT_TRUE(ServeUntil([&] {
    const std::vector<std::string> heard = kenwood_.Commands();
    return std::find(heard.begin(), heard.end(), "RC;") != heard.end();
  })) << "the RIT is still cleared";
}

// The radio is unplugged and stays silent: Yes to the reconnect question with the device still gone
// says why and leaves the side disconnected, shown idle in the strip.
TEST_F(OnAirWindowTest, AFailedReconnectLeavesTheRadioDisconnected) {
  auto unplugged = std::make_unique<radioemu::TRadioEmulator>(radioemu::TProtocol::Kenwood, "TS-480");
  ASSERT_TRUE(unplugged->Ok());
  // The adapter's device name, as udev gives it, goes with the adapter; the pseudo-terminal's own
  // number may be taken by the next one opened anywhere.
  const std::string adapter = Path("ttyUSB-unplugged");
  std::filesystem::create_symlink(unplugged->DevicePath(), adapter);
  ports_.Map(11, adapter);
  const TDateTime start = double(EncodeDate(2026, 10, 17)) + double(EncodeTime(12, 0, 0, 0));
  TDateTime now = start;
  SetTestClock([&] { return now; }, 0);
  window_->StartRadioListener(0);
  ASSERT_TRUE(core_->ConnectRadio(1, "TS-480", "9600", window_->Threads->RadioEvent[0]->Fd(), "COM11", "PRND"));
  core_->SetRadioReconnectData(1, "COM11", "TS-480", "9600");
  core_->SetRadioPollingSuspended(1, false);
  Logging(1);
  ASSERT_TRUE(core_->ReadRadioFrequency(1));
  ASSERT_TRUE(ServeUntil([&] { return window_->ebLeftFreq->text() == "14.030.000"; }));
  std::filesystem::remove(adapter);
  unplugged.reset();

  now = double(start) + 46.0 / 86400.0;
  messages_.ForgetSeen();
  messages_.ExpectMessage("Communication with radio has timed out -- try to reconnect now?", mrYes);
  messages_.ExpectMessage("Radio not reconnected: COM11 is not present -- the radio is disconnected");
  window_->RadioStrip->HealthCheck();
  ASSERT_EQ(messages_.Count(), 2u);
  EXPECT_EQ(messages_.LastText(), "Radio not reconnected: COM11 is not present -- the radio is disconnected");
  EXPECT_FALSE(core_->IsRadioConnected(1));
  EXPECT_TRUE(window_->ebLeftFreq->text().startsWith("Idle")) << window_->ebLeftFreq->text().toStdString();
  EXPECT_FALSE(core_->SilenceQuestionOpen);
}

// The ports dialog's Connect and Disconnect of the TS-480 wait for the radio with the window's loop
// running: the loop's ticks come while the driver's start-up questions go on (the row shows the
// connect under way, then its result) and while the read-backs still queued at the disconnect finish
// before the port is let go: the first read-back's pause ends only at a tick of the loop during the
// disconnect.
TEST_F(OnAirWindowTest, ThePortsDialogConnectsAndDisconnectsARadioWithoutHoldingTheWindow) {
  ASSERT_NE(fmPorts, nullptr);
  window_->StartRadioListener(0);
  QTimer beat;
  beat.setInterval(5);
  QLineEdit* rowStatus = nullptr;
  std::vector<std::string> shown;
  int ticks = 0;
  THeldReadPauses* heldUntilTick = nullptr;
  QObject::connect(&beat, &QTimer::timeout, [&] {
    ++ticks;
    if (heldUntilTick != nullptr) heldUntilTick->LetAll();
    if (rowStatus != nullptr && (shown.empty() || shown.back() != rowStatus->text().toStdString()))
      shown.push_back(rowStatus->text().toStdString());
  });
  int disconnectTicks = -1;
  size_t readBacksHeard = 0;
  std::string afterConnect, afterDisconnect;
  SetShowModalHookForTests([&](TForm* form) {
    if (form != fmPorts) return UnexpectedForm(form);
    int row = -1;
    for (size_t i = 0; i < fmPorts->Rows.size(); ++i)
      if (fmPorts->Rows[i].Port->text() == "COM10") row = static_cast<int>(i);
    EXPECT_GE(row, 0) << "no row for COM10";
    if (row < 0) return static_cast<int>(mrCancel);
    TfmPorts::TRow& r = fmPorts->Rows[static_cast<size_t>(row)];
    rowStatus = r.Status;
    r.Device->setCurrentIndex(r.Device->findText("Left Radio"));
    fmPorts->ChooseDevice(row);
    r.Type->setCurrentIndex(r.Type->findText("TS-480"));
    fmPorts->ChooseType(row);
    r.Baud->setCurrentIndex(r.Baud->findText("9600"));
    beat.start();
    r.Connect->click();
    afterConnect = r.Status->text().toStdString();
    if (!core_->IsRadioConnected(1)) return static_cast<int>(mrCancel);
    // Read-backs with their pauses still queued on the radio's thread when the operator disconnects,
    // the first in its pause.
    core_->RadioPair->Left.ReadDelayMs = 300;
    THeldReadPauses pauses;
    kenwood_.ClearCommands();
    core_->ReadRadioMode(1);
    core_->ReadRadioFrequency(1);
    EXPECT_TRUE(ServeUntil([&] { return pauses.Held() == 1; }, kHangBoundMs)) << "no read-back in its pause";
    ticks = 0;
    heldUntilTick = &pauses;
    r.Disconnect->click();
    heldUntilTick = nullptr;
    disconnectTicks = ticks;
    readBacksHeard = kenwood_.Commands().size();
    afterDisconnect = r.Status->text().toStdString();
    beat.stop();
    return static_cast<int>(mrCancel);
  });
  window_->findChild<QAction*>("PortAssignments2")->trigger();
  messages_.WatchForms();
  ASSERT_EQ(afterConnect, "Connected") << (messages_.Count() ? messages_.LastText() : "");
  EXPECT_NE(std::find(shown.begin(), shown.end(), "Connecting"), shown.end())
      << "the row showed the connect under way: the loop turned during the connect";
  EXPECT_GT(disconnectTicks, 0) << "the loop stood still while the disconnect waited for the read-backs";
  EXPECT_GE(readBacksHeard, 2u) << "the queued read-backs ran before the disconnect";
  EXPECT_NE(afterDisconnect, "Connected");
  EXPECT_FALSE(core_->IsRadioConnected(1));
}

// The cwdaemon keyer connected from the ports dialog, the daemon a UDP socket on the port the demo's
// device list names: the keyer's status panel shows it on from the connect on, while it keys.
TEST_F(OnAirWindowTest, TheDaemonKeyersStatusShowsItOn) {
  QUdpSocket daemon;
  if (!daemon.bind(QHostAddress::LocalHost, 6789)) GTEST_SKIP() << "the daemon's port 6789 is taken";
  std::filesystem::copy_file(RELLICK_MODULE, Path("Devices/Rellick.so"), std::filesystem::copy_options::overwrite_existing);
  ASSERT_NE(fmPorts, nullptr);
  SetShowModalHookForTests([&](TForm* form) {
    if (form != fmPorts) return UnexpectedForm(form);
    TfmPorts::TRow& r = fmPorts->Rows[0];
    r.Device->setCurrentIndex(r.Device->findText("Left Keyer"));
    fmPorts->ChooseDevice(0);
    r.Type->setCurrentIndex(r.Type->findText("cwdaemon Keyer"));
    fmPorts->ChooseType(0);
    r.Connect->click();
    EXPECT_EQ(r.Status->text(), "Connected");
    return static_cast<int>(mrOk);
  });
  window_->findChild<QAction*>("PortAssignments2")->trigger();
  messages_.WatchForms();
  ASSERT_TRUE(core_->IsKeyerConnected(1));
  QLabel* status = window_->KeyerPanels->pnLeftKeyStatus;
  EXPECT_NE(status->text(), "Keyer Off");
  EXPECT_EQ(core_->GetActiveKeyer(), 1);

  Message("F1", "TEST");
  window_->ebLeftQSOEntry->setFocus();
  Press(window_->ebLeftQSOEntry, Qt::Key_F1);
  std::string heard;
  ASSERT_TRUE(ServeUntil([&] {
    while (daemon.hasPendingDatagrams()) heard += daemon.receiveDatagram().data().toStdString();
    return heard.find("TEST") != std::string::npos;
  })) << "the daemon is keyed: " << heard;
  EXPECT_NE(status->text(), "Keyer Off") << "while it keys";
  // What the keying handed the window is handled: the status stays on.
  QCoreApplication::sendPostedEvents();
  QApplication::processEvents();
  EXPECT_NE(status->text(), "Keyer Off") << "after it keyed";
  core_->DisconnectKeyer(1);
}

TEST_F(OnAirWindowTest, ThePortsDialogAsksANetworkKeyerForNoBaudRate) {
  ASSERT_NE(fmPorts, nullptr);
  SetShowModalHookForTests([&](TForm* form) {
    if (form != fmPorts) return UnexpectedForm(form);
    TfmPorts::TRow& r = fmPorts->Rows[0];
    r.Device->setCurrentIndex(r.Device->findText("Left Keyer"));
    fmPorts->ChooseDevice(0);
    r.Type->setCurrentIndex(r.Type->findText("cwdaemon Keyer"));
    EXPECT_GE(r.Type->currentIndex(), 0);
    fmPorts->ChooseType(0);
    EXPECT_FALSE(r.Baud->isEnabled());
    EXPECT_EQ(r.Baud->currentText(), "");

    // A serial keyer is asked; the box turns normal once a rate is chosen.
    r.Type->setCurrentIndex(r.Type->findText("Fake Keyer"));
    fmPorts->ChooseType(0);
    EXPECT_TRUE(r.Baud->isEnabled());
    r.Baud->setCurrentIndex(-1);
    messages_.ForgetSeen();
    messages_.ExpectMessage("Please specify the baud rate to use");
    r.Connect->click();
    EXPECT_EQ(messages_.LastText(), "Please specify the baud rate to use");
    EXPECT_FALSE(Look(r.Baud).isEmpty());
    r.Baud->setCurrentIndex(r.Baud->findText("1200"));
    emit r.Baud->activated(r.Baud->currentIndex());
    EXPECT_TRUE(Look(r.Baud).isEmpty());
    return static_cast<int>(mrCancel);
  });
  window_->findChild<QAction*>("PortAssignments2")->trigger();
  messages_.WatchForms();
}

}  // namespace
