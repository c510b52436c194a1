// The main window's key dispatch, driven by Qt key events on the offscreen window: which key runs a
// key slot, a message or a fixed step, and the Enter of the entry and spot fields.
#include <gtest/gtest.h>

#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTabWidget>
#include <QPushButton>
#include <QTreeWidget>

#include <memory>
#include <string>
#include <vector>

#include "client/commands/Windowkeys.h"
#include "client/commands/Assigncmd.h"
#include "client/commands/Keydispatch.h"
#include "client/commands/Keyemulation.h"
#include "platform/ui/Keyevents.h"
#include "client/commands/tests/commands_fixture.h"
#include "client/core/Standingforms.h"
#include "client/core/tests/mainwindow_fixture.h"
#include "client/logging/SimilarCalls.h"

namespace {

// The Qt application is the window test's environment, one per program.

// Each assigned key slot runs the recording action of a command slot of its own.
constexpr const char* kAssigned[][2] = {
    {"F1", "<SEND_CQ>"},       {"F11", "<SEND_QRL>"},    {"Alt+F1", "<SEND_QRU>"},  {"Shft+F1", "<SEND_QSY>"},
    {"Ctrl+F2", "<SEND_SP>"},  {"Insert", "<SEND_Q1>"},  {"Plus", "<SEND_Q2>"},     {"PageUp", "<SEND_Q3>"},
    {"PageDn", "<SEND_Q4>"},   {"NumPad3", "<SEND_Q5>"},
};

class KeyDispatchTest : public CoreInstallationTest {
 protected:
  void SetUp() override {
    CoreInstallationTest::SetUp();
    fmAssignCmd = new TfmAssignCmd();
    RegisterCommandHandlers(fmAssignCmd->Table, RecordingBindings());
    for (const auto& a : kAssigned) AssignCommandToKey(fmAssignCmd->Table, a[0], a[1]);
    window = std::make_unique<TfmTovraClientMain>();
    SetMainWindow(window.get());
    // The message engine's QSO endings have their own tests: without it every ending shows here by name.
    window->Messages.reset();
    TEntryWork& entry = window->EntryWork;
    entry.SendMessage = [this](int side, const std::string& name) { Log("msg " + std::to_string(side) + " " + name); };
    entry.SendCwText = [this](int side, const std::string& text) { Log("cw " + std::to_string(side) + " " + text); };
    entry.StopAutoCQ = [] {};
    // The exchange message is the command layer's "<SEND_TOVRA>", tested with the commands.
    entry.SendTovra = [this](int side) { Log("tovra " + std::to_string(side)); };
    TKeyWork& keys = window->KeyWork;
    keys.SendKeyMessage = [this](std::string_view name) { Log("key " + std::string(name)); };
    keys.MessageOfKey = [](int index) { return std::string(index == 1 ? "CQ" : index == 4 ? "SP" : "X"); };
    keys.MoveRitUp = [this](int side, int) { Log("rit+ " + std::to_string(side)); };
    keys.MoveRitDown = [this](int side, int) { Log("rit- " + std::to_string(side)); };
    keys.MoveRfGainUp = [this] { Log("rfg+"); };
    keys.BufferSecondCall = [this] { Log("second call"); };
    keys.SendQRZ = [this] { Log("qrz"); };
    keys.SetRadioFrequency = [this](int side, int64_t hz) { Log("tune " + std::to_string(side) + " " + std::to_string(hz)); };
    keys.SetRadioModeByName = [this](int side, const std::string& mode) { Log("mode " + std::to_string(side) + " " + mode); };
    keys.BandMapSpotCount = [] { return 3; };
    keys.SelectBandMapSpot = [this](int position) { Log("spot " + std::to_string(position)); };
    g_lastRun = -1;
  }
  void TearDown() override {
    window.reset();
    SetMainWindow(nullptr);
    delete fmAssignCmd;
    fmAssignCmd = nullptr;
    CoreInstallationTest::TearDown();
  }
  void Log(const std::string& line) { journal.push_back(line); }
  // What one press and release did: the slot that ran (-1 none) and the journal.
  std::string Click(QWidget* target, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    journal.clear();
    g_lastRun = -1;
    const QString text = TextOf(key, modifiers);
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(target, &release);
    std::string out = g_lastRun >= 0 ? std::string(CommandTokens[static_cast<size_t>(g_lastRun)]) : "";
    for (const std::string& line : journal) out += (out.empty() ? "" : "|") + line;
    return out;
  }
  // The text a key types, as the platform gives it with the key event.
  static QString TextOf(int key, Qt::KeyboardModifiers modifiers) {
    if (modifiers & (Qt::ControlModifier | Qt::AltModifier)) return {};
    switch (key) {
      case Qt::Key_Return: return "\r";
      case Qt::Key_Escape: return "\x1b";
      case Qt::Key_Backspace: return "\b";
      case Qt::Key_Space: return " ";
      case Qt::Key_Plus: return "+";
      default: return key >= Qt::Key_0 && key <= Qt::Key_Z ? QString(QChar(key)) : QString();
    }
  }
  void Send(QWidget* target, QEvent::Type type, int key, bool autoRepeat = false) {
    QKeyEvent event(type, key, Qt::NoModifier, QString(), autoRepeat);
    QApplication::sendEvent(target, &event);
  }

  std::unique_ptr<TfmTovraClientMain> window;
  std::vector<std::string> journal;
};

TEST_F(KeyDispatchTest, KeysRunTheirSlotTheirMessageOrNothing) {
  struct TCase {
    int Key;
    Qt::KeyboardModifiers Modifiers;
    const char* Ran;
  };
  const Qt::KeyboardModifiers shift = Qt::ShiftModifier, alt = Qt::AltModifier, ctrl = Qt::ControlModifier;
  const Qt::KeyboardModifiers pad = Qt::KeypadModifier, none = Qt::NoModifier;
  const TCase cases[] = {
      {Qt::Key_F1, none, "<SEND_CQ>"},          // a slot ends key-up: no F1 message
      {Qt::Key_F2, none, "key F2"},             // the F2 row is the CQ message: focus stays
      {Qt::Key_F3, none, "key F3"},             // an empty slot lets the message go
      {Qt::Key_F12, none, "key F12"},
      {Qt::Key_F1, alt | shift, "<SEND_QRU>"},  // Alt over Shift
      {Qt::Key_F1, ctrl | shift, "<SEND_QSY>"}, // Shift over Ctrl
      {Qt::Key_F1, ctrl | alt, "<SEND_QRU>"},
      {Qt::Key_F1, shift, "<SEND_QSY>"},
      {Qt::Key_F2, ctrl, "<SEND_SP>"},
      {Qt::Key_F3, ctrl, "key Cntl+F3"},
      {Qt::Key_F3, alt, "key Alt+F3"},
      {Qt::Key_F4, alt, ""},                    // no message row names Alt+F4
      {Qt::Key_F6, alt, ""},
      {Qt::Key_F7, alt, "key Alt+F7"},
      {Qt::Key_F3, shift, ""},
      {Qt::Key_F3, ctrl | shift, ""},
      {Qt::Key_Insert, none, "<SEND_Q1>"},
      {Qt::Key_Insert, shift, "<SEND_Q1>"},
      {Qt::Key_Insert, ctrl | alt, "<SEND_Q1>"},
      {Qt::Key_Plus, pad, "<SEND_Q2>"},
      {Qt::Key_Plus, pad | ctrl, "<SEND_Q2>"},
      {Qt::Key_Plus, shift, ""},                // the "+" of the main keys is no keypad plus
      {Qt::Key_PageUp, none, "<SEND_Q3>"},
      {Qt::Key_PageDown, none, "<SEND_Q4>"},
      {Qt::Key_PageUp, shift, ""},
      {Qt::Key_3, pad, "<SEND_Q5>"},
      {Qt::Key_4, pad, ""},
      {Qt::Key_F11, none, "<SEND_QRL>"},        // the emulation is off
      {Qt::Key_Right, alt, "rfg+"},
  };
  QLineEdit* entry = window->ebLeftQSOEntry;
  for (const TCase& c : cases) EXPECT_EQ(Click(entry, c.Key, c.Modifiers), c.Ran) << std::hex << c.Key << " " << c.Modifiers;
  // Keypad keys whose slot runs something type nothing; the others type as usual.
  EXPECT_EQ(entry->text(), "+4");

  // The F11 switch alone leaves F11 to its slot; with the emulation on F11 does nothing at all.
  TKeyEmulatorNA& emulator = core_->GetKeyEmulator();
  emulator.SetKeySwitch(naF11, true);
  EXPECT_EQ(Click(entry, Qt::Key_F11), "<SEND_QRL>");
  emulator.SetEnabled(true);
  EXPECT_EQ(Click(entry, Qt::Key_F11), "");
  QPushButton f11("F11"), f1("f1"), insert("Insert");
  window->bnsbCmdClick(&f11);
  window->bnsbCmdClick(&insert);
  EXPECT_EQ(g_lastRun, -1);
  window->bnsbCmdClick(&f1);
  EXPECT_EQ(CommandTokens[static_cast<size_t>(g_lastRun)], "<SEND_CQ>");
  // The emulation has the key before the table.
  RegisterNAEmulationHandlers(emulator, RecordingBindings());
  emulator.SetKeySwitch(naInsert, true);
  EXPECT_EQ(Click(entry, Qt::Key_Insert), "<SEND_TOVRA>");
}

TEST_F(KeyDispatchTest, FixedKeysByFocusedControl) {
  QLineEdit *left = window->ebLeftQSOEntry, *right = window->ebRightQSOEntry;
  QLineEdit *leftSpot = window->ebLeftSpotQSO, *rightSpot = window->ebRightSpotQSO;
  left->setText("599 K1AB");
  left->setCursorPosition(3);
  EXPECT_EQ(Click(left, Qt::Key_Left, Qt::ShiftModifier), "rit- 1");
  EXPECT_EQ(Click(right, Qt::Key_Right, Qt::ShiftModifier), "rit+ 2");
  EXPECT_EQ(left->cursorPosition(), 3);  // consumed: no selection, no caret move
  EXPECT_FALSE(left->hasSelectedText());

  EXPECT_EQ(Click(left, Qt::Key_Return, Qt::ShiftModifier), "cw 1 K1AB?");
  core_->LastSentCall = "k1ab";
  EXPECT_EQ(Click(left, Qt::Key_Return, Qt::ShiftModifier), "cw 1 ?");
  EXPECT_TRUE(window->Keys->SendWhileEnteringSuspended);
  EXPECT_EQ(Click(left, Qt::Key_Return, Qt::ControlModifier), "qrz");
  EXPECT_EQ(Click(left, Qt::Key_Return, Qt::AltModifier), "second call");
  EXPECT_EQ(Click(leftSpot, Qt::Key_Return, Qt::ControlModifier), "");
  leftSpot->setText("W1AW");
  EXPECT_EQ(Click(leftSpot, Qt::Key_Return, Qt::ShiftModifier), "");  // consumed, the option is off
  window->UseSpotWindowforCallSearch1->setChecked(true);
  EXPECT_EQ(Click(leftSpot, Qt::Key_Return, Qt::ShiftModifier), "cw 1 W1AW?");

  // A spot line without the option: the call into the entry, the radio tuned; no colon tunes nothing.
  window->UseSpotWindowforCallSearch1->setChecked(false);
  rightSpot->setText(" N5XX : 7025.9 ");
  EXPECT_EQ(Click(rightSpot, Qt::Key_Return), "tune 2 7025900");
  EXPECT_EQ(right->text(), "N5XX");
  rightSpot->setText("K9ZZ");
  EXPECT_EQ(Click(rightSpot, Qt::Key_Return), "");
  EXPECT_EQ(right->text(), "K9ZZ");

  // Up to the spot field only with the option; Shift+Up/Down walk the band map and wrap.
  EXPECT_EQ(Click(left, Qt::Key_Up), "");
  EXPECT_FALSE(window->Entry.LeftSpotWindowInUse);
  window->pcStatusMap->setCurrentWidget(window->tsBandMap);
  window->BandMapSelection = 4;
  EXPECT_EQ(Click(left, Qt::Key_Up, Qt::ShiftModifier), "spot 2");
  EXPECT_EQ(Click(left, Qt::Key_Down, Qt::ShiftModifier), "spot 4");

  // Space: Alt sends SP, Shift sends CQ and takes back the blank it typed.
  left->setText("K1AB");
  EXPECT_EQ(Click(left, Qt::Key_Space, Qt::AltModifier), "msg 0 SP");
  EXPECT_EQ(Click(left, Qt::Key_Space, Qt::ShiftModifier), "msg 0 CQ");
  EXPECT_EQ(left->text(), "K1AB");
  // Escape types nothing; Backspace deletes and suspends sending while entering.
  window->Keys->SendWhileEnteringSuspended = false;
  Click(left, Qt::Key_Escape);
  EXPECT_EQ(left->text(), "K1AB");
  left->setCursorPosition(4);
  Click(left, Qt::Key_Backspace);
  EXPECT_EQ(left->text(), "K1A");
  EXPECT_TRUE(window->Keys->SendWhileEnteringSuspended);

  // Enter in the previous-QSO list tunes the left radio to the row, decimal kHz included.
  auto* row = new QTreeWidgetItem(window->lvPrevQso, QStringList{"14025.5", "CW"});
  window->lvPrevQso->setCurrentItem(row);
  EXPECT_EQ(Click(window->lvPrevQso, Qt::Key_Return), "mode 1 CW|tune 1 14025500");
}

TEST_F(KeyDispatchTest, ReleasesActOnlyForPressesTheWindowSaw) {
  QLineEdit* entry = window->ebLeftQSOEntry;
  journal.clear();
  // A held F1: repeated presses and releases, one message.
  Send(entry, QEvent::KeyPress, Qt::Key_F2);
  for (int i = 0; i < 3; ++i) {
    Send(entry, QEvent::KeyRelease, Qt::Key_F2, true);
    Send(entry, QEvent::KeyPress, Qt::Key_F2, true);
  }
  Send(entry, QEvent::KeyRelease, Qt::Key_F2);
  EXPECT_EQ(journal, std::vector<std::string>{"key F2"});

  // The Enter that closes a modal box reaches the window only as its release: no Enter step.
  journal.clear();
  QDialog box(window.get());
  box.setModal(true);
  box.show();
  Send(entry, QEvent::KeyPress, Qt::Key_F3);
  box.hide();
  Send(entry, QEvent::KeyRelease, Qt::Key_F3);
  Send(entry, QEvent::KeyRelease, Qt::Key_Return);
  EXPECT_TRUE(journal.empty());
}

TEST_F(KeyDispatchTest, SpotFieldSearchesTheWorkedCalls) {
  window->UseSpotWindowforCallSearch1->setChecked(true);
  core_->WorkedCalls.Add("K1ABC");
  core_->WorkedCalls.Add("W1ABD");
  QLineEdit *spot = window->ebLeftSpotQSO, *entry = window->ebLeftQSOEntry;
  std::string caption;
  bool ok = true;
  window->KeyWork.ChooseWorkedCall = [&](const std::string& title, const TStringList& calls, std::string& call) {
    caption = title + ":" + std::to_string(calls.Count());
    call = "W1ABD";
    return ok;
  };
  spot->setText("1AB");
  Click(spot, Qt::Key_Return);
  EXPECT_EQ(caption, "1AB calls:2");
  EXPECT_EQ(entry->text(), "W1ABD ");
  EXPECT_TRUE(spot->text().isEmpty());
  EXPECT_TRUE(window->Entry.LeftSpotWindowInUse);

  ok = false;
  entry->setText("N0XX");
  spot->setText("1ab");
  Click(spot, Qt::Key_Return);
  EXPECT_EQ(entry->text(), "N0XX");
  EXPECT_TRUE(spot->text().isEmpty());

  caption.clear();
  spot->setText("ZZ9");
  Click(spot, Qt::Key_Return);
  EXPECT_TRUE(caption.empty());
  EXPECT_EQ(entry->text(), "ZZ9");  // no trailing blank
  EXPECT_EQ(spot->text(), "ZZ9");

  spot->setText("K 1?");
  EXPECT_EQ(Click(spot, Qt::Key_Return), "cw 1 K1?");
  EXPECT_EQ(spot->text(), "K1?");
}

TEST(KeyText, KilohertzAndCharacters) {
  EXPECT_EQ(KilohertzToHertz("14025.5"), 14'025'500);
  EXPECT_EQ(KilohertzToHertz("7025"), 7'025'000);
  EXPECT_EQ(KilohertzToHertz("3510.1234"), 3'510'123);
  EXPECT_EQ(KilohertzToHertz("x"), 0);
  EXPECT_EQ(CharacterOf(Qt::Key_Return, Qt::NoModifier, "\r"), 13);
  EXPECT_EQ(CharacterOf(Qt::Key_Enter, Qt::ControlModifier | Qt::KeypadModifier, "\n"), 10);
  EXPECT_EQ(CharacterOf(Qt::Key_A, Qt::AltModifier, "a"), 0);
  EXPECT_EQ(CharacterOf(Qt::Key_A, Qt::ShiftModifier, "A"), 'A');
  EXPECT_EQ(MessageKeyOf(vkF1 + 11, ssAlt | ssCtrl), 33);  // "Alt+F12"
}

}  // namespace

namespace {

TEST_F(KeyDispatchTest, EnterActionCodesAgainstAScriptedProcessor) {
  int code = 0;
  window->KeyWork.EnterStep = [&code](int, const std::string&) { return code; };
  struct TCase {
    int Code;
    const char* Ran;
  };
  // The check grid is empty, so the logging codes ask for the fill (no row: field -1).
  const TCase cases[] = {
      {0, ""},           {1, ""},                {2, ""},         {3, ""},
      {5, "msg 1 CQ"},   {6, "tovra 1"},     {7, "msg 1 CQN"}, {8, "msg 1 Q-1"},
      {9, "msg 1 SP"},   {12, "msg 1 Q-1"},      {14, "msg 1 Q-1"}, {18, ""},
      {19, ""},          {20, "msg 1 Q-1"},      {22, ""},
      {10, "msg 1 SPX"}, {15, ""},               {21, "cw 1 |msg 1 QRZ"},  // not logged (no contest); no reply text held
  };
  QLineEdit* entry = window->ebLeftQSOEntry;
  for (const TCase& c : cases) {
    code = c.Code;
    entry->setText("K1ABC");
    EXPECT_EQ(Click(entry, Qt::Key_Return), c.Ran) << c.Code;
  }
  // Codes 11, 13, 16 and 17 send the reply text.
  for (int reply : {11, 13, 16, 17}) {
    code = reply;
    entry->setText("K1ABC");
    EXPECT_EQ(Click(entry, Qt::Key_Return).rfind("cw 1 ", 0), 0u) << reply;
  }
  // A frequency command leaves the entry empty.
  code = 2;
  entry->setText("14025");
  Click(entry, Qt::Key_Return);
  EXPECT_TRUE(entry->text().isEmpty());
  // An empty entry never reaches the processor; a spot pick-up turns the step into nothing.
  code = 5;
  entry->setText("   ");
  EXPECT_EQ(Click(entry, Qt::Key_Return), "cw 1 ?");
  window->SpotPickupMark[0] = true;
  entry->setText("K1ABC");
  EXPECT_EQ(Click(entry, Qt::Key_Return), "");
  EXPECT_FALSE(window->SpotPickupMark[0]);  // every key-up clears the marks
  // Enter on the right line is side 2's step.
  code = 5;
  window->ebRightQSOEntry->setText("K1ABC");
  EXPECT_EQ(Click(window->ebRightQSOEntry, Qt::Key_Return), "msg 2 CQ");
}

}  // namespace
