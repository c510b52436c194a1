// The logging and QSO-ending commands run from assigned keys on the running window over the demo
// party: what is logged, where the focus goes, and the side's state for the next caller.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>

#include <string>
#include <vector>

#include "client/commands/Assigncmd.h"
#include "client/commands/Commandactions.h"
#include "client/commands/Keyemulation.h"
#include "client/core/Appunit.h"
#include "client/core/Standingforms.h"
#include "client/core/Tovraclientmain.h"
#include "client/logging/LogListView.h"
#include "client/core/tests/mainwindow_fixture.h"
#include "client/keyer/Messageengine.h"
#include "client/logging/Enterkeyprocess.h"
#include "client/logging/tests/DemoPartyWindow.h"

namespace {

// Runs the ending commands as an operator would: text goes into the left entry line, a
// Ctrl+function key is sent to it, and the command table runs the action assigned to that key. The
// tests then read the log rows, the entry text, the Enter processor's state and the CQ flag, while
// messages_ records the boxes shown. The fixture prepares one logging radio, the left, on 40
// metres CW. The last two tests call text functions directly and need no window. Google Test owns
// the environment registered here and deletes it itself.
const testing::Environment* const g_environment = testing::AddGlobalTestEnvironment(new TQtEnvironment);

using TStrings = std::vector<std::string>;

// Row n belongs to Ctrl+Fn, so Press(4) in a test means SEND_QSL. A change of order here changes
// what the tests press.
constexpr const char* kAssigned[][2] = {
    {"Ctrl+F1", "<SEND_CQT>"}, {"Ctrl+F2", "<SEND_CQT_NOLOG>"}, {"Ctrl+F3", "<SEND_QRZ>"},
    {"Ctrl+F4", "<SEND_QSL>"}, {"Ctrl+F5", "<SILENTLY_LOG_QSO>"}, {"Ctrl+F6", "<SILENTLY_LOG_QSO_KEEP_CALL>"},
    {"Ctrl+F7", "<CLEAR_ENTRY_WINDOW>"},
};

class EndingsWindowTest : public DemoPartyWindowTest {
 public:
  EndingsWindowTest() : DemoPartyWindowTest("endingswindow") {}

 protected:
  void SetUp() override {
    // A fatal failure in the base set-up returns only from that function; the macro stops this one
    // too, before it uses a window that may not exist.
    ASSERT_NO_FATAL_FAILURE(DemoPartyWindowTest::SetUp());
    ASSERT_NE(fmAssignCmd, nullptr);
    // Must come before the assignments, which copy the action out of the command slot; on an
    // unregistered slot the key would stay empty.
    RegisterCommandHandlers(fmAssignCmd->Table, CommandLayerBindings());
    for (const auto& a : kAssigned) AssignCommandToKey(fmAssignCmd->Table, a[0], a[1]);
    core_->RadioPair->Right.SetLogging(false);
    core_->RadioPair->Left.SetLogging(true);
    core_->RadioPair->Left.SetFrequency(7030000);
    core_->RadioPair->Left.SetMode("CW");
    // The box shows kilohertz while the radio holds hertz: 7030000 Hz is 7030.00.
    window_->ebLeftFreq->setText("7030.00");
    window_->pnLeftMode->setText("CW");
  }
  void Type(const std::string& text) {
    window_->ebLeftQSOEntry->setFocus();
    // Inserts one character at a time, so the window reacts to each change as it does to typing;
    // the "+" test depends on this.
    for (char c : text) window_->ebLeftQSOEntry->insert(QString(QChar(c)));
  }
  // Ctrl with a function key, pressed and released in the left entry line.
  void Press(int fn) {
    // Qt numbers the function keys consecutively, so fn = 1 gives Key_F1 itself. The events are
    // delivered synchronously, and the result can be checked right after the call.
    const int key = Qt::Key_F1 + fn - 1;
    QKeyEvent press(QEvent::KeyPress, key, Qt::ControlModifier);
    QApplication::sendEvent(window_->ebLeftQSOEntry, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::ControlModifier);
    QApplication::sendEvent(window_->ebLeftQSOEntry, &release);
  }
  int LogRows() const { return window_->lvMainLog->RowCount(); }
  std::string Entry() const { return window_->ebLeftQSOEntry->text().toStdString(); }
  int EntryState() const { return core_->EnterKeyProcessor(1)->State(); }
  // Without a message engine no CQ can be running, so null counts as false.
  bool CqRunning() const { return window_->Messages && window_->Messages->CqRunning; }
};

TEST_F(EndingsWindowTest, EndingsLogACompleteExchangeAndReadyTheSide) {
  // Incomplete: no log, the entry stays.
  Type("K3BBB 599");
  Press(1);
  EXPECT_EQ(LogRows(), 0);
  EXPECT_EQ(Entry(), "K3BBB 599");
  Press(2);  // the no-log ending sends anyway, and logs nothing
  EXPECT_EQ(LogRows(), 0);
  EXPECT_EQ(Entry(), "K3BBB 599");

  // The calls differ, so no case repeats a station already logged. Ctrl+F2 is among them: with a
  // complete exchange the no-log ending logs as well.
  struct Case {
    int fn;
    const char* call;
  } cases[] = {{1, "K3AAA"}, {2, "K3CCC"}, {3, "K3DDD"}, {4, "K3EEE"}};
  int rows = 0;
  for (const Case& c : cases) {
    window_->ebLeftQSOEntry->clear();
    // Cleared before each case, so that a true flag afterwards comes from this ending and not from
    // the one before.
    if (window_->Messages) window_->Messages->CqRunning = false;
    Type(std::string(c.call) + " 599 NCC");
    Press(c.fn);
    EXPECT_EQ(LogRows(), ++rows) << "Ctrl+F" << c.fn << " " << messages_.LastText();
    EXPECT_EQ(Entry(), "") << c.fn;
    // When the application has no active window Qt reports no focus widget at all; that is
    // accepted, focus on another widget is not.
    EXPECT_TRUE(window_->ebLeftQSOEntry->hasFocus() || !QApplication::focusWidget()) << c.fn;
    EXPECT_EQ(EntryState(), 1) << c.fn;
    EXPECT_TRUE(CqRunning()) << c.fn;
  }
}

TEST_F(EndingsWindowTest, CqtLogsBeforeTheSpotFieldEmptiesTheEntry) {
  window_->Entry.LeftSpotWindowInUse = true;
  window_->UseSpotWindowforCallSearch1->setChecked(false);
  window_->ebLeftSpotQSO->setText("K3ZZZ");
  Type("K3BBB 599 NCC");
  // The log must be written first: if the spot field were handled before it, the entry would
  // already be empty and the row count would stay 0.
  Press(1);
  EXPECT_EQ(LogRows(), 1) << messages_.LastText();
  EXPECT_EQ(Entry(), "");
  EXPECT_EQ(window_->ebLeftSpotQSO->text().toStdString(), "");
}

TEST_F(EndingsWindowTest, BothRadiosLoggingRefusesTheLogAndQslDoesNothing) {
  core_->RadioPair->Right.SetFrequency(14030000);
  core_->RadioPair->Right.SetLogging(true);
  Type("K3BBB 599 NCC");
  // Neither radio is the logging one: each ending refuses with the box that says how to choose one.
  messages_.ExpectMessage("Use the Radio menu to choose a radio or to manually specify a band and mode", mrOk, 2);
  // The two presses in this test bring one box each, hence the count of 2 above. A refusal also
  // leaves the text in place and starts no CQ.
  Press(4);
  EXPECT_EQ(LogRows(), 0);
  EXPECT_EQ(Entry(), "K3BBB 599 NCC");
  EXPECT_FALSE(CqRunning());
  Press(3);
  EXPECT_EQ(LogRows(), 0);
  EXPECT_EQ(Entry(), "K3BBB 599 NCC");
}

TEST_F(EndingsWindowTest, SilentLogsAndClearingTheEntry) {
  Press(5);  // an empty line: nothing, no box
  EXPECT_EQ(LogRows(), 0);
  EXPECT_TRUE(messages_.Texts().empty());
  messages_.ExpectMessage("Fills are needed -- see Check Grid");
  Press(6);  // keep-call goes on to the fill test
  EXPECT_EQ(messages_.Texts(), TStrings{"Fills are needed -- see Check Grid"});
  Type("K3BBB 599 NCC");
  Press(6);
  EXPECT_EQ(LogRows(), 1);
  // The call stays with a space after it, ready for a further exchange. The line is then cleared,
  // since Type adds to what is there.
  EXPECT_EQ(Entry(), "K3BBB ");
  window_->ebLeftQSOEntry->clear();
  Type("K3CCC 599 NCC");
  Press(5);
  EXPECT_EQ(LogRows(), 2);
  EXPECT_EQ(Entry(), "");
  Type("K3DDD");
  Press(7);
  EXPECT_EQ(Entry(), "");
  EXPECT_EQ(LogRows(), 2);
}

TEST_F(EndingsWindowTest, APlusTheEmulationTakesEndsTheQsoWithoutIt) {
  // Taken by reference, so the switches and handlers set here reach the core's own emulator.
  TKeyEmulatorNA& emulator = core_->GetKeyEmulator();
  emulator.SetEnabled(true);
  emulator.SetKeySwitch(naPlus, true);
  CopyNAEmulationHandlers(fmAssignCmd->Table, emulator);
  Type("K3BBB 599 NCC+");
  ASSERT_EQ(LogRows(), 1) << messages_.LastText();
  // The "+" ends the QSO but must not be logged as part of the exchange, whichever column it might
  // fall into.
  for (int c = 0; c < window_->lvMainLog->ColumnCount(); ++c)
    EXPECT_FALSE(window_->lvMainLog->Text(0, c).contains('+')) << c;
  EXPECT_EQ(Entry(), "");

  emulator.SetKeySwitch(naPlus, false);  // a "+" the emulation does not take stays typed
  Type("K3CCC+");
  EXPECT_EQ(LogRows(), 1);
  EXPECT_EQ(Entry(), "K3CCC+");
}

TEST(EntryWordText, TheChosenWordOfTheFirst29Characters) {
  // The text is cut to 29 characters first: "K3BBB 599 NCC " takes 14, which leaves 15 letters, A
  // to O, of the last word. The result has the same limit, so a word of 29 characters gets no
  // question mark. Blanks alone give just "?".
  const struct {
    const char* entry;
    bool last, query;
    const char* text;
  } cases[] = {{"k3bbb  599 ncc ", true, true, "NCC?"},      {"  k3bbb 599", false, true, "K3BBB?"},
               {"k3bbb 599 ncc", true, false, "NCC"},        {"   ", true, true, "?"},
               {"K3BBB 599 NCC ABCDEFGHIJKLMNOP", true, true, "ABCDEFGHIJKLMNO?"},
               {"ABCDEFGHIJKLMNOPQRSTUVWXYZ123", true, true, "ABCDEFGHIJKLMNOPQRSTUVWXYZ123"}};
  for (const auto& c : cases) EXPECT_EQ(EntryWordText(c.entry, c.last, c.query), c.text) << c.entry;
}

TEST(SerialNumberText, LeadingZerosPadToThreeDigits) {
  // Three digits are a minimum, not a limit: 7 becomes NR007 with zeros and NR7 without, and 1234
  // is kept whole.
  const struct {
    int number;
    bool zeros;
    const char* text;
  } cases[] = {{7, false, "NR7"}, {7, true, "NR007"}, {0, true, "NR000"}, {1234, true, "NR1234"},
               {123456789, false, "NR123456789"}};
  for (const auto& c : cases) EXPECT_EQ(SerialNumberText(c.number, c.zeros), c.text) << c.number;
}

}  // namespace
