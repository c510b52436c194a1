// The keyer's speed through the running window over the demo party: the cwdaemon keyer driver talking
// to a fake daemon on a UDP port the test owns, and the TS-480 driver on a pseudo-terminal radio
// emulator following the keyer's speed with its own keyer.
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkDatagram>
#include <QUdpSocket>

#include <filesystem>
#include <fstream>

#include "client/commands/tests/CommandsWindowFixture.h"
#include "client/keyer/Keyerpanels.h"
#include "client/radio/Radiolib.h"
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
    std::vector<int> speeds;
    while (daemon_.hasPendingDatagrams()) {
      const std::string request = daemon_.receiveDatagram().data().toStdString();
      if (request.size() > 2 && request[0] == '\x1b' && request[1] == '2') speeds.push_back(std::atoi(request.c_str() + 2));
    }
    return speeds;
  }
  // The keyer speeds the radio was told since the last look.
  std::vector<std::string> RadioSpeedCommands() {
    std::vector<std::string> speeds;
    for (const std::string& command : kenwood_.Commands())
      if (command.rfind("KS", 0) == 0 && command != "KS;") speeds.push_back(command);
    kenwood_.ClearCommands();
    return speeds;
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
};

TEST_F(KeyerSpeedWindowTest, Probe) {
  ASSERT_NO_FATAL_FAILURE(ConnectKenwood());
  ASSERT_NO_FATAL_FAILURE(ConnectDaemonKeyer());
  core_->SetKeyerSpeed(1, 30);
  ServeUntil([] { return false; }, 3000);
  std::vector<int> d = DaemonSpeeds();
  std::vector<std::string> r = RadioSpeedCommands();
  std::string s;
  for (int v : d) s += std::to_string(v) + " ";
  s += "| ";
  for (auto& c : r) s += c + " ";
  std::cout << "after connect: " << s << " box " << window_->cbLeftSpeed->currentText().toStdString() << "\n";
  window_->ebLeftQSOEntry->setFocus();
  AltKey(Qt::Key_F10);
  AltKey(Qt::Key_F10);
  AltKey(Qt::Key_F9);
  ServeUntil([] { return false; }, 5000);
  d = DaemonSpeeds();
  r = RadioSpeedCommands();
  s.clear();
  for (int v : d) s += std::to_string(v) + " ";
  s += "| ";
  for (auto& c : r) s += c + " ";
  std::cout << "after keys: " << s << " box " << window_->cbLeftSpeed->currentText().toStdString() << " panel "
            << window_->KeyerPanels->pnLeftKeyStatus->text().toStdString() << " emu " << kenwood_.State().KeyerSpeed
            << " keyer " << core_->GetKeyerSpeed(1) << "\n";
}

}  // namespace
