// The running window over the demo party with the command layer registered, a recording fake keyer
// on each side (the interface double's journal) and a recording fake of the radio's keyer, voice and
// driver calls, so tests assert the exact names and characters that reach them.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "client/commands/Assigncmd.h"
#include "client/commands/Commandactions.h"
#include "client/core/Appunit.h"
#include "client/keyer/Keyerlib.h"
#include "client/core/Standingforms.h"
#include "client/core/Tovraclientmain.h"
#include "client/core/tests/mainwindow_fixture.h"
#include "client/keyer/Messageengine.h"
#include "client/logging/tests/DemoPartyWindow.h"
#include "interfaces/tests/DoubleFiles.h"

class CommandsWindowTest : public DemoPartyWindowTest {
 public:
  explicit CommandsWindowTest(std::string tag = "cmdwindow") : DemoPartyWindowTest(std::move(tag)) {}

 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(DemoPartyWindowTest::SetUp());
    ASSERT_NE(fmAssignCmd, nullptr);
    RegisterCommandHandlers(fmAssignCmd->Table, CommandLayerBindings());
    for (const char* name : {"FakeKeyer", "StubRadio"})
      std::filesystem::copy_file(std::string(TOVRA_DOUBLES_DIR) + "/" + name + ".so",
                                 Path(std::string("Devices/") + name + ".so"),
                                 std::filesystem::copy_options::overwrite_existing);
    std::ofstream(Path("Devices/Devices.dat"), std::ios::app)
        << "\nKEYER=Fake Keyer,FakeKeyer.dll,1200\nRADIO=Stub Rig,StubRadio.dll,9600,8,1,NONE,0\n";
    PointStubFilesAt(home_);
    Answers("");
    core_->KeyerPairStartup->ReadDevicesFile(Path("Devices/Devices.dat"));
    core_->RadioPairStartup->ReadDevicesFile(Path("Devices/Devices.dat"));
    TKeyerFacadeHooks& h = core_->KeyerHooks;
    h.SendMorseMessage = [this](int side, const std::string& t) { Note("radio" + std::to_string(side) + ":" + t); };
    h.PlayVoiceMessage = [this](int side, const std::string& n) { Note("voice" + std::to_string(side) + ":" + n); };
    h.SetRadioKeyerSpeed = [this](int side, int s) { Note("radio speed" + std::to_string(side) + ":" + std::to_string(s)); };
    h.SendRadioCQ = [this](const std::string& lead, const std::string& t) { Note("radio cq:" + lead + "|" + t); };
    core_->UseLeftRadioKeyer = core_->UseRightRadioKeyer = false;
    Logging(1, 7030000, "CW");
    // The word commands look at the keyboard focus, which only an active window gives.
    window_->activateWindow();
    ServeUntil([this] { return QApplication::activeWindow() == window_; });
  }
  void TearDown() override {
    StopStubFiles();
    DemoPartyWindowTest::TearDown();
  }

  void Note(const std::string& what) { radio_.push_back(what); }
  void Answers(const std::string& text) const { Write("answers.txt", text); }
  // The logging radio (0 none, 3 both) and the frequency and mode of side 1 or 2.
  void Logging(int radio, int64_t hz = 0, const char* mode = nullptr, int side = 0) {
    core_->RadioPair->Left.SetLogging(radio == 1 || radio == 3);
    core_->RadioPair->Right.SetLogging(radio == 2 || radio == 3);
    const int tuned = side != 0 ? side : radio == 2 ? 2 : 1;
    TRadio& r = tuned == 2 ? core_->RadioPair->Right : core_->RadioPair->Left;
    if (hz != 0) r.SetFrequency(hz);
    if (mode != nullptr) r.SetMode(mode);
  }
  void ConnectKeyer(int side) {
    ASSERT_TRUE(core_->ConnectKeyer(side, "Fake Keyer", -1, side == 1 ? "COM1" : "COM2", "PRND"));
  }
  void ConnectRadio(int side) {
    ASSERT_TRUE(core_->ConnectRadio(side, "Stub Rig", "DEFAULT", -1, side == 1 ? "COM3" : "COM4", "PRND"));
    (side == 1 ? core_->RadioPair->Left : core_->RadioPair->Right).ReadDelayMs = 0;
  }
  // A message of the panel with its text (made when missing).
  void Message(const std::string& name, const std::string& text) {
    ASSERT_TRUE(window_->Messages);
    TMessagePanel& panel = window_->Messages->Panel;
    TMessageRow* row = panel.Find(name);
    if (row == nullptr) {
      panel.Messages.push_back({name, "", ""});
      row = &panel.Messages.back();
    }
    panel.SetText(*row, text);
  }
  // The driver calls since the last look, without the double's name; forgets them.
  std::vector<std::string> TakeJournal() {
    std::vector<std::string> calls;
    for (const std::string& line : tovra::doubles::ReadDoubleJournal(Path("journal.txt")))
      calls.push_back(line.substr(line.find('|') + 1));
    std::filesystem::remove(Path("journal.txt"));
    return calls;
  }
  // The driver calls of one export since the last look.
  std::vector<std::string> Calls(const std::string& name) {
    std::vector<std::string> found;
    for (const std::string& call : TakeJournal())
      if (call.rfind(name + "|", 0) == 0 || call == name) found.push_back(call);
    return found;
  }
  // Side and character of each character keyed by a fake keyer since the last look.
  std::string Keyed() {
    std::string text;
    for (const std::string& call : TakeJournal())
      if (call.rfind("APPENDCHARTOBUFFER", 0) == 0) text += call.substr(call.find("keyer=") + 6, 1) + call.back();
    return text;
  }
  std::vector<std::string> TakeRadio() { return std::exchange(radio_, {}); }
  // A key pressed and released in the widget, as the key dispatch sees it.
  void Press(QWidget* target, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers);
    QApplication::sendEvent(target, &release);
  }
  void Type(QLineEdit* line, const std::string& text) {
    line->setFocus();
    for (char c : text) line->insert(QString(QChar(c)));
  }
  // The action registered for the token, run as a key assigned to it would run it.
  static void Command(const char* token) {
    const TCommandAction action = fmAssignCmd->Table.Command(CommandSlotOfToken(token));
    ASSERT_NE(action, nullptr) << token;
    action();
  }
  // A menu option of the window; one that a menu not built yet would hold is made here.
  QAction* Option(const char* name) {
    auto* action = window_->findChild<QAction*>(name);
    if (action == nullptr) {
      action = new QAction(window_);
      action->setObjectName(name);
    }
    action->setCheckable(true);
    return action;
  }
  bool CqRunning() const { return window_->Messages && window_->Messages->CqRunning; }

  std::vector<std::string> radio_;
};
