// The keyer's speed through the running window over the demo party: the cwdaemon keyer driver talking
// to a fake daemon on a UDP port the test owns, and the TS-480 driver on a pseudo-terminal radio
// emulator following the keyer's speed with its own keyer.
#include <QAction>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkDatagram>
#include <QUdpSocket>

#include <filesystem>
#include <fstream>
#include <functional>
#include <utility>
#include <vector>

#include "client/commands/tests/CommandsWindowFixture.h"
#include "client/keyer/Keyerpanels.h"
#include "client/radio/Radiolib.h"
#include "client/radio/Radiostrip.h"
#include "platform/sys/Event.h"
#include "serialframe/tests/PtyTestSupport.h"
#include "tools/radioemu/Radioemu.h"

namespace {

class KeyerSpeedWindowTest : public CommandsWindowTest {
 public:
  KeyerSpeedWindowTest() : CommandsWindowTest("keyerspeed") { ports_.Map(10, kenwood_.DevicePath()); }

 protected:
  void SetUp() override {
    ASSERT_TRUE(kenwood_.Ok());
    ASSERT_TRUE(daemon_.bind(QHostAddress::LocalHost, 0));
    ASSERT_NO_FATAL_FAILURE(CommandsWindowTest::SetUp());
    for (const auto& [from, to] : {std::pair{AMBRY_MODULE, "Devices/Ambry.so"}, std::pair{RELLICK_MODULE, "Devices/Rellick.so"}})
      std::filesystem::copy_file(from, Path(to), std::filesystem::copy_options::overwrite_existing);
    // The daemon keyer on the test's own port, beside the demo's.
    std::ofstream(Path("Devices/Devices.dat"), std::ios::app)
        << "\nKEYER=Test Daemon Keyer,Rellick.dll," << daemon_.localPort() << "\n";
    core_->KeyerPairStartup->ReadDevicesFile(Path("Devices/Devices.dat"));
    // The radio's own keyer follows the keyer as the program wires it.
    core_->ConnectRadioKeyers();
  }
  void TearDown() override {
    if (core_ != nullptr && core_->IsKeyerConnected(1)) core_->DisconnectKeyer(1);
    if (core_ != nullptr && core_->IsRadioConnected(1)) core_->DisconnectRadio(1);
    CommandsWindowTest::TearDown();
  }
  void ConnectDaemonKeyer() {
    ASSERT_TRUE(core_->ConnectKeyer(1, "Test Daemon Keyer", window_->Threads->KeyerEvent[0]->Fd(), "COM5", "PRND"));
    core_->SetActiveKeyer(1);
  }
  void ConnectKenwood() {
    radioemu::TRadioState state = kenwood_.State();
    state.ModeCode = 3;  // CW
    kenwood_.SetState(state);
    window_->StartRadioListener(0);
    ASSERT_TRUE(core_->ConnectRadio(1, "TS-480", "9600", window_->Threads->RadioEvent[0]->Fd(), "COM10", "PRND"));
    core_->RadioPair->Left.ReadDelayMs = 0;
    core_->SetRadioPollingSuspended(1, false);
    Logging(1);
  }
  // The speeds the daemon was told since the last look.
  std::vector<int> DaemonSpeeds() {
    TakeDaemonRequests();
    return std::exchange(daemonSpeeds_, {});
  }
  void TakeDaemonRequests() {
    while (daemon_.hasPendingDatagrams()) {
      const std::string request = daemon_.receiveDatagram().data().toStdString();
      if (request.size() > 2 && request[0] == '\x1b' && request[1] == '2') {
        daemonSpeed_ = std::atoi(request.c_str() + 2);
        daemonSpeeds_.push_back(daemonSpeed_);
      }
    }
  }
  // The keyer speeds the radio was told since the last look.
  std::vector<std::string> RadioSpeedCommands() {
    std::vector<std::string> speeds;
    for (const std::string& command : kenwood_.Commands())
      if (command.rfind("KS", 0) == 0 && command != "KS;") speeds.push_back(command);
    kenwood_.ClearCommands();
    return speeds;
  }
  // Until the keyer's listener has shown the keyer's speed, the radio has taken every command sent
  // to it and the daemon and the radio are at the speed.
  void Settle(int speed) {
    QLabel* panel = window_->KeyerPanels->pnLeftKeyStatus;
    for (int pass = 0; pass < 2; ++pass) {
      panel->setText("-");
      window_->Threads->KeyerEvent[0]->Signal();
      ASSERT_TRUE(ServeUntil([panel] { return panel->text() != "-"; })) << "the keyer's listener never came";
    }
    core_->RadioPair->Left.WaitForCommands();
    ASSERT_TRUE(ServeUntil([&] {
      TakeDaemonRequests();
      return kenwood_.State().KeyerSpeed == speed && daemonSpeed_ == speed;
    }))
        << "radio " << kenwood_.State().KeyerSpeed << ", daemon " << daemonSpeed_ << ", wanted " << speed;
  }
  void AltKey(int key) {
    QWidget* entry = window_->ebLeftQSOEntry;
    for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
      QKeyEvent event(type, key, Qt::AltModifier);
      QApplication::sendEvent(entry, &event);
    }
  }

  radioemu::TRadioEmulator kenwood_{radioemu::TProtocol::Kenwood, "TS-480"};
  TComPortMap ports_;
  QUdpSocket daemon_;
  std::vector<int> daemonSpeeds_;
  int daemonSpeed_ = 0;
};

// Each speed action of the operator on the daemon keyer, from 30 wpm (minimum 20, maximum 40): the
// radio's keyer is told each speed the keyer is given, once and in the same order, and the daemon, the
// radio's last command, the speed box and the keyer's status panel end on the same speed.
TEST_F(KeyerSpeedWindowTest, TheRadiosKeyerFollowsEveryDaemonKeyerSpeedOnceAndInOrder) {
  ASSERT_NO_FATAL_FAILURE(ConnectKenwood());
  ASSERT_NO_FATAL_FAILURE(ConnectDaemonKeyer());
  QLineEdit* entry = window_->ebLeftQSOEntry;
  QComboBox* box = window_->cbLeftSpeed;
  auto menu = [this](const char* name) { return [this, name] { window_->findChild<QAction*>(name)->trigger(); }; };
  auto typed = [this, entry](const char* text) {
    return [this, entry, text] {
      entry->setText(text);
      Press(entry, Qt::Key_Return);
    };
  };
  auto chosen = [box](const char* speed) {
    return [box, speed] {
      box->setCurrentIndex(box->findText(speed));
      emit box->activated(box->currentIndex());
    };
  };
  struct TCase {
    const char* Name;
    std::vector<std::function<void()>> Steps;
    std::vector<int> Speeds;  // the keyer's speed after each step
  };
  const std::vector<TCase> cases = {
      {"Alt+F10, Alt+F10, Alt+F9", {[&] { AltKey(Qt::Key_F10); }, [&] { AltKey(Qt::Key_F10); }, [&] { AltKey(Qt::Key_F9); }},
       {31, 32, 31}},
      {"increment and decrement from the menu", {menu("IncrementSpeed1"), menu("DecrementSpeed1"), menu("DecrementSpeed1")},
       {31, 30, 29}},
      {"toggle max/min twice", {menu("ToggleMaxMinSpeed1"), menu("ToggleMaxMinSpeed1")}, {40, 20}},
      {"toggle preset/max twice", {menu("TogglePresetMaxSpeed1"), menu("TogglePresetMaxSpeed1")}, {40, 30}},
      {"toggle preset/min twice", {menu("TogglePresetMinSpeed1"), menu("TogglePresetMinSpeed1")}, {20, 30}},
      {"the entry line's speed commands", {typed("=35"), typed("K=H"), typed("K=L")}, {35, 40, 20}},
      {"the speed box", {chosen("33"), chosen("36")}, {33, 36}},
      // The keyer takes this one by itself; its listener hands it on.
      {"a speed tag in the sent text", {[this] { core_->SendKeyerTextOn(1, "<35>E", true); }}, {35}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    core_->SetKeyerMinSpeed(1, 20);
    core_->SetKeyerMaxSpeed(1, 40);
    core_->SetKeyerSpeedStep(1, 1);
    core_->SetKeyerSpeed(1, 30);
    core_->SetKeyerPresetSpeed(1, 30);
    ASSERT_NO_FATAL_FAILURE(Settle(30));
    DaemonSpeeds();
    RadioSpeedCommands();
    entry->setFocus();
    // One action at a time, as the operator's keys come: each has reached the daemon and the radio
    // before the next.
    for (size_t i = 0; i < c.Steps.size(); ++i) {
      c.Steps[i]();
      ASSERT_NO_FATAL_FAILURE(Settle(c.Speeds[i])) << "after step " << i + 1;
    }
    const int last = c.Speeds.back();
    EXPECT_EQ(DaemonSpeeds(), c.Speeds);
    std::vector<std::string> told;
    for (int speed : c.Speeds) told.push_back("KS0" + std::to_string(speed) + ";");
    EXPECT_EQ(RadioSpeedCommands(), told);
    EXPECT_EQ(kenwood_.State().KeyerSpeed, last);
    EXPECT_EQ(core_->GetKeyerSpeed(1), last);
    EXPECT_EQ(box->currentText().toStdString(), std::to_string(last));
    EXPECT_EQ(window_->KeyerPanels->pnLeftKeyStatus->text().toStdString(), "On " + std::to_string(last) + " wpm");
  }
}

// Ten steps up at once: the daemon takes each, the radio's keyer is not held a pause per step behind
// them. A speed still waiting for the radio when a newer one comes is never sent; the radio ends on
// the keyer's speed.
TEST_F(KeyerSpeedWindowTest, ABurstOfStepsLeavesNoStaleSpeedQueuedForTheRadio) {
  ASSERT_NO_FATAL_FAILURE(ConnectKenwood());
  ASSERT_NO_FATAL_FAILURE(ConnectDaemonKeyer());
  core_->SetKeyerMinSpeed(1, 20);
  core_->SetKeyerMaxSpeed(1, 40);
  core_->SetKeyerSpeed(1, 30);
  ASSERT_NO_FATAL_FAILURE(Settle(30));
  DaemonSpeeds();
  RadioSpeedCommands();
  window_->ebLeftQSOEntry->setFocus();
  for (int step = 0; step < 10; ++step) AltKey(Qt::Key_F10);
  ASSERT_NO_FATAL_FAILURE(Settle(40));
  EXPECT_EQ(DaemonSpeeds(), (std::vector<int>{31, 32, 33, 34, 35, 36, 37, 38, 39, 40}));
  const std::vector<std::string> told = RadioSpeedCommands();
  ASSERT_FALSE(told.empty());
  EXPECT_EQ(told.back(), "KS040;");
  // The one step the radio may have taken before the rest came, then the last.
  EXPECT_LE(told.size(), 2u) << ::testing::PrintToString(told);
  EXPECT_EQ(window_->cbLeftSpeed->currentText(), "40");
}

// The TS-480 connected after the daemon keyer, its own keyer at another speed: the health checks set it
// to the keyer's speed once the difference has outlasted one check, and then leave it alone.
TEST_F(KeyerSpeedWindowTest, ARadioConnectedAfterTheKeyerTakesTheKeyersSpeed) {
  // The test counts the checks itself: the window's own check every 5 s would come between them on a
  // machine slow enough for the steps below to take that long.
  window_->tmHealthCheck->stop();
  ASSERT_NO_FATAL_FAILURE(ConnectDaemonKeyer());
  core_->SetKeyerSpeed(1, 30);
  radioemu::TRadioState state = kenwood_.State();
  state.KeyerSpeed = 25;
  kenwood_.SetState(state);
  ASSERT_NO_FATAL_FAILURE(ConnectKenwood());
  ASSERT_TRUE(ServeUntil([this] { return core_->RadioPair->GetKeyerSpeed(1) == 25; }))
      << core_->RadioPair->GetKeyerSpeed(1);
  RadioSpeedCommands();
  auto check = [this] {
    window_->RadioStrip->HealthCheck();
    core_->RadioPair->Left.WaitForCommands();
  };
  check();
  EXPECT_EQ(RadioSpeedCommands(), std::vector<std::string>{}) << "the first check only notes the difference";
  check();
  ASSERT_TRUE(ServeUntil([this] { return core_->RadioPair->GetKeyerSpeed(1) == 30; }))
      << core_->RadioPair->GetKeyerSpeed(1);
  EXPECT_EQ(RadioSpeedCommands(), std::vector<std::string>{"KS030;"});
  check();
  check();
  EXPECT_EQ(RadioSpeedCommands(), std::vector<std::string>{});
  EXPECT_EQ(kenwood_.State().KeyerSpeed, 30);
}

// The left side keyed by the TS-480's own keyer: the steps go to the radio alone, and the speed box and
// the status panel show the speed the radio then reports.
TEST_F(KeyerSpeedWindowTest, TheSpeedDisplaysFollowTheRadiosOwnKeyer) {
  ASSERT_NO_FATAL_FAILURE(ConnectKenwood());
  ASSERT_NO_FATAL_FAILURE(ConnectDaemonKeyer());
  core_->UseLeftRadioKeyer = true;
  core_->SetRadioKeyerSpeedStep(1, 1);
  core_->RadioPair->SetKeyerSpeed(1, 30);
  ASSERT_TRUE(ServeUntil([this] { return kenwood_.State().KeyerSpeed == 30; }));
  core_->RadioPair->Left.WaitForCommands();
  DaemonSpeeds();
  RadioSpeedCommands();
  window_->ebLeftQSOEntry->setFocus();
  AltKey(Qt::Key_F10);
  AltKey(Qt::Key_F10);
  AltKey(Qt::Key_F9);
  core_->RadioPair->Left.WaitForCommands();
  QComboBox* box = window_->cbLeftSpeed;
  QLabel* panel = window_->KeyerPanels->pnLeftKeyStatus;
  EXPECT_TRUE(ServeUntil([&] { return kenwood_.State().KeyerSpeed == 31 && box->currentText() == "31"; }))
      << "radio " << kenwood_.State().KeyerSpeed << ", box " << box->currentText().toStdString();
  EXPECT_EQ(RadioSpeedCommands(), (std::vector<std::string>{"KS031;", "KS032;", "KS031;"}));
  EXPECT_EQ(DaemonSpeeds(), std::vector<int>{});
  EXPECT_EQ(box->currentText(), "31");
  EXPECT_EQ(panel->text(), "On 31 wpm");
}

}  // namespace
