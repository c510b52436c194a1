// A mode changed at the radio and the QSO right after it, through the running window over the demo
// party with each radio driver on a pseudo-terminal emulator: the radio's report reaches the driver,
// and Enter and the message keys key and log in the reported mode before the side's listener has read it.
#include <QLineEdit>
#include <QTimer>

#include <algorithm>
#include <filesystem>

#include "client/commands/tests/CommandsWindowFixture.h"
#include "client/logging/Enterkeyprocess.h"
#include "client/logging/LogListView.h"
#include "client/logging/LogServices.h"
#include "client/radio/Radiolib.h"
#include "client/radio/Radiotracking.h"
#include "client/radio/tests/HeldReadPauses.h"
#include "client/core/Tovraclientmain_threads.h"
#include "client/core/Windowthreads.h"
#include "platform/sys/Event.h"
#include "serialframe/tests/PtyTestSupport.h"
#include "tools/radioemu/Radioemu.h"

namespace {

using radioemu::TProtocol;

// A driver, its emulated radio and the codes (the protocol's own) and the driver's indexes of CW and USB.
struct TReportingRadio {
  const char* Module;
  const char* Model;
  const char* Baud;
  TProtocol Protocol;
  int CwCode, UsbCode;
  int CwIndex, UsbIndex;
};

const TReportingRadio kRadios[] = {
    {AMBRY_MODULE, "TS-480", "9600", TProtocol::Kenwood, 3, 2, 2, 1},          // IF report
    {MERRIN_MODULE, "FT-2000", "4800", TProtocol::YaesuText, 3, 2, 2, 1},      // IF report
    {CORVEL_MODULE, "FT-1000MP", "4800", TProtocol::YaesuBinary, 2, 1, 2, 1},  // status reply to a poll
    {PAVIK_MODULE, "IC-7300", "9600", TProtocol::Icom, 3, 1, 3, 1},            // transceive mode frame
    {BRANTOR_MODULE, "K3", "38400", TProtocol::Elecraft, 3, 2, 3, 5},          // IF report
};

class ReportedModeWindowTest : public CommandsWindowTest {
 public:
  ReportedModeWindowTest() : CommandsWindowTest("reportedmode") {}

 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(CommandsWindowTest::SetUp());
    for (const TReportingRadio& radio : kRadios)
      std::filesystem::copy_file(radio.Module, Path("Devices/" + std::filesystem::path(radio.Module).filename().string()),
                                 std::filesystem::copy_options::overwrite_existing);
  }
  void TearDown() override {
    if (core_ != nullptr && core_->IsRadioConnected(1)) core_->DisconnectRadio(1);
    CommandsWindowTest::TearDown();
  }
  int DriverMode() { return core_->RadioPair->Left.Binding()->GetMode(1); }
  // The side's listener as it ran before the report: the host holds what the driver had then.
  void ListenerPass() {
    core_->RadioPair->Refresh(1);
    core_->RadioPair->RefreshMode(1);
    window_->ShowRadioValues(1);
  }
  void Enter() { Press(window_->ebLeftQSOEntry, Qt::Key_Return); }
  // A called station answered with its exchange: Enter keys ours, the second Enter logs and thanks.
  void WorkStation(const std::string& entry) {
    window_->ebLeftQSOEntry->clear();
    core_->LeftEnterKeyProcessor->SetState(1);
    Type(window_->ebLeftQSOEntry, entry);
    Enter();
    Enter();
  }
  std::string LastLoggedMode() const {
    const int rows = window_->lvMainLog->RowCount();
    if (rows == 0) return "";
    return window_->lvMainLog->Text(rows - 1, window_->Logs().MainLog.Roles.Mode + 1).toStdString();
  }
  TComPortMap ports_;
  // The driver signals an event that no listener waits on: the host reads the driver only when the
  // test says so, as a listener that lags behind the reports.
  TEvent lagging_;
};

TEST_F(ReportedModeWindowTest, AQsoRightAfterTheRadiosModeReportIsKeyedAndLoggedInTheNewMode) {
  ASSERT_NO_FATAL_FAILURE(ConnectKeyer(1));
  core_->SetActiveKeyer(1);
  int row = 0;
  for (const TReportingRadio& radio : kRadios) {
    SCOPED_TRACE(radio.Model);
    radioemu::TRadioEmulator emulator(radio.Protocol, radio.Model);
    ASSERT_TRUE(emulator.Ok());
    ports_.Map(11, emulator.DevicePath());
    radioemu::TRadioState state = emulator.State();
    state.FrequencyA = state.FrequencyB = 14250000;
    state.ModeCode = radio.CwCode;
    emulator.SetState(state);
    ASSERT_TRUE(core_->ConnectRadio(1, radio.Model, radio.Baud, lagging_.Fd(), "COM11", "PRND"));
    core_->RadioPair->Left.ReadDelayMs = 0;
    core_->SetRadioPollingSuspended(1, false);
    Logging(1);
    core_->ReadRadioMode(1);
    core_->ReadRadioFrequency(1);
    TRadioLib& driver = *core_->RadioPair->Left.Binding();
    ASSERT_TRUE(ServeUntil([&] { return DriverMode() == radio.CwIndex && driver.GetFrequency(1) == 14250000; }))
        << DriverMode() << " " << driver.GetFrequency(1);
    ListenerPass();
    ASSERT_EQ(core_->GetRadioModeGroup(1), "CW");

    // Nothing new from the radio: Enter keys the exchange in CW.
    const std::string suffix(1, static_cast<char>('A' + row));
    WorkStation("K3A" + suffix + " 599 KEN");
    ASSERT_EQ(window_->lvMainLog->RowCount(), ++row) << messages_.LastText();
    EXPECT_EQ(LastLoggedMode(), "CW");
    EXPECT_NE(Keyed(), "");

    // The operator turns the mode knob; the driver has the radio's report, the host not yet.
    emulator.TurnModeKnob(radio.UsbCode);
    ASSERT_TRUE(ServeUntil([&] { return DriverMode() == radio.UsbIndex; })) << DriverMode();
    ASSERT_EQ(core_->GetRadioModeGroup(1), "CW") << "the lagging listener has not read the report";
    WorkStation("K3B" + suffix + " 59 KEN");
    ASSERT_EQ(window_->lvMainLog->RowCount(), ++row) << messages_.LastText();
    EXPECT_EQ(LastLoggedMode(), "PH");
    EXPECT_EQ(Keyed(), "") << "nothing keyed in CW to a radio in USB";
    EXPECT_EQ(window_->pnLeftMode->text().toStdString(), "PH");

    // Back to CW at the radio: a message sent by its key goes out in CW at once.
    emulator.TurnModeKnob(radio.CwCode);
    ASSERT_TRUE(ServeUntil([&] { return DriverMode() == radio.CwIndex; })) << DriverMode();
    ASSERT_EQ(core_->GetRadioModeGroup(1), "PH");
    window_->SendMessageByName("CQ");
    EXPECT_NE(Keyed(), "") << "the CQ keyed in the mode the radio reported last";

    core_->DisconnectRadio(1);
  }
}

// The display after an IF report, through the window's own listener: the radio reports a new
// frequency and mode in one IF report while the health check's poll of it waits in its pause before
// it asks the frequency ("FA;"). The test holds that pause: the mode panel and the frequency box show
// the report while the poll is still in it, and the poll's question reaches the radio only after it
// ends. The poll's pauses hold neither the listener nor the window.
TEST_F(ReportedModeWindowTest, TheDisplayShowsAnIfReportWhileAPollOfTheRadioPauses) {
  radioemu::TRadioEmulator emulator(TProtocol::Kenwood, "TS-480");
  ASSERT_TRUE(emulator.Ok());
  ports_.Map(11, emulator.DevicePath());
  radioemu::TRadioState state = emulator.State();
  state.FrequencyA = state.FrequencyB = 14025000;
  state.ModeCode = 3;  // CW
  emulator.SetState(state);
  window_->StartRadioListener(0);
  TEvent* event = window_->Threads->RadioEvent[0];
  ASSERT_NE(event, nullptr);
  ASSERT_TRUE(core_->ConnectRadio(1, "TS-480", "9600", event->Fd(), "COM11", "PRND"));
  core_->RadioPair->Left.ReadDelayMs = 0;
  core_->SetRadioPollingSuspended(1, false);
  Logging(1);
  // What the display shows first comes from the driver's start-up questions; no read-back is asked,
  // so none can reach the radio while the poll is held.
  auto shown = [this](const char* mode, const char* khz) {
    return window_->pnLeftMode->text() == mode && window_->ebLeftFreq->text().startsWith(khz);
  };
  ASSERT_TRUE(ServeUntil([&] { return shown("CW", "14.025"); }))
      << window_->pnLeftMode->text().toStdString() << " " << window_->ebLeftFreq->text().toStdString();

  // Only the poll the test asks: the window's own checks ask none meanwhile, and the driver's start-up
  // questions are done (the last is "KS;", and what their answers bring is sent before it).
  window_->tmHealthCheck->stop();
  window_->findChild<QTimer*>("tmRadioWatch")->stop();
  ASSERT_TRUE(ServeUntil([&emulator] {
    const std::vector<std::string> heard = emulator.Commands();
    return std::find(heard.begin(), heard.end(), "KS;") != heard.end();
  }));
  core_->RadioPair->Left.ReadDelayMs = 250;  // the program's pause, held here until the test lets it end
  THeldReadPauses pauses;
  // A poll asked while an earlier one still runs is not asked again: the test asks until a poll of its
  // own is in its (held) first pause. Polls run one after another, so the earlier one has ended, and
  // what the radio heard of it is cleared once the radio has taken it all.
  ASSERT_TRUE(ServeUntil([&] {
    if (pauses.Held() == 0) {
      RequestRadioPoll(1);
      event->Signal();
    }
    return pauses.Held() == 1;
  })) << "the poll never began its pause";
  ASSERT_TRUE(ServeUntil([&emulator] { return emulator.Settled(); }));
  emulator.ClearCommands();
  // The operator tunes to 14.250 and turns the mode knob to USB: one IF report says both.
  state = emulator.State();
  state.FrequencyA = 14250000;
  emulator.SetState(state);
  emulator.TurnModeKnob(2);
  auto polled = [&emulator] {
    const std::vector<std::string> heard = emulator.Commands();
    return std::find(heard.begin(), heard.end(), "FA;") != heard.end();
  };
  EXPECT_TRUE(ServeUntil([&] { return shown("PH", "14.250"); }))
      << window_->pnLeftMode->text().toStdString() << " " << window_->ebLeftFreq->text().toStdString();
  EXPECT_EQ(pauses.Held(), 1) << "the poll is still in its pause";
  EXPECT_FALSE(polled()) << "the poll asked the radio before its pause ended" << ::testing::PrintToString(emulator.Commands());
  EXPECT_EQ(core_->GetRadioModeGroup(1), "PH");
  // The pause ends: the poll goes on and asks the radio; the display stays with the radio.
  pauses.LetAll();
  ASSERT_TRUE(ServeUntil(polled));
  ASSERT_TRUE(ServeUntil([&] { return pauses.Held() == 0; }));
  EXPECT_TRUE(shown("PH", "14.250"));
  core_->DisconnectRadio(1);
  StopListener(window_->Threads->RadioListener[0], window_->Threads->RadioEvent[0]);
}

}  // namespace
