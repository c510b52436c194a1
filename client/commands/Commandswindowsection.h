// TCommandsWindowSection: the main window's keyboard-command side: the command layer, key assignment
// and the NA key emulation panel, and the window's key dispatch.
#pragma once

#include <functional>
#include <string>

#include "client/commands/Keywork.h"

class QEvent;
class QObject;
class TfmTovraClientMain;
class TKeyAssignPanel;
class TWindowKeys;

class TCommandsWindowSection {
 public:
  // ---- keyboard commands (client/commands/Tovraclientmain_commands.cpp)
  // At creation: the key dispatch, the NA emulation's actions, the core's wake-up of a manually tracked
  // radio's listener, and the command panel's step of the contest set-up.
  void ConnectCommandLayer();
  void BuildSimilarCallsPage();  // "Similar Calls" (tsSimilarCalls) on the right page control
  // While a function key's message is edited from the command layer; the key whose row the message
  // editor focuses ("" for none).
  bool EditingMessages = false;
  std::string ModifyMessageKey;
  // Multi-county operation: started once per run, then only shown again (the dialog's side installs both).
  bool MultiCountyStarted = false;
  std::function<void()> StartMultiCountyOperation, ShowMultiCountyOperation;
  // ---- end of keyboard commands
  // ---- key assignment, NA key emulation panel and quick mode QSY (client/commands/Tovraclientmain_keyassign.cpp)
  TKeyAssignPanel* KeyAssignPanel = nullptr;  // pnKeyEmulation on the "Status" page and the Radio menu's "Configure Mode QSY"
  void ConnectKeyAssignment();
  void ShowKeyEmulationStatus();
  // The key-assignment dialog over both panels; true when it closed with OK.
  bool RunKeyAssignDialog();
  // ---- key dispatch of the main window (client/commands/Tovraclientmain_keys.cpp)
  TWindowKeys* Keys = nullptr;  // key-down, character and key-up, the spot fields' Enter and the command panel's keys
  bool DispatchKeyEvent(QObject* target, QEvent* event);  // the application key filter's entry
  void ProcessEntryEnter(int side);
  void TakeSpotLine(int side);
  void bnsbCmdClick(QObject* sender);  // a key button of the command panel (the message panels' rows)
  TKeyWork KeyWork;
  // Per side (index 0 left): the entry was filled from a spot line; its next Enter only stops auto-CQ.
  bool SpotPickupMark[2] = {false, false};
  int BandMapSelection = 2;  // positions 2 to N+1

 protected:
  TCommandsWindowSection() = default;  // only the window is made of it
  ~TCommandsWindowSection() = default;

 private:
  TfmTovraClientMain& Window();  // *this as the window
  const TfmTovraClientMain& Window() const;
};
