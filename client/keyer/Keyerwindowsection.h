// client/keyer/Keyerwindowsection.h -- the main window's keyer side: the message engine, the keyer controls
// and dialogs, the message and command panels, and the periodic identification state.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/DateTime.h"

class QAction;
class TfmTovraClientMain;
class TMessageEngine;
class TKeyerPanels;
class TKeyerMenus;
class TMessagePanels;

class TKeyerWindowSection {
 public:
  // The periodic identification as the keyer dialog last applied it, and when it is next due.
  bool OneByOneEnabled = false, OneByOneAuto = false;
  double OneByOneInterval = 60.0 / 1440.0;
  std::string OneByOneMessage;
  TDateTime NextIdTime;
  std::string CurrentCall;  // the call the exchange message last took from the entry (30 characters)
  // ---- message engine (client/keyer/Tovraclientmain_messages.cpp)
  std::shared_ptr<TMessageEngine> Messages;
  // At creation: the message assignments and panels, and the entry, contest and wizard steps that send.
  void ConnectMessageEngine();
  void SendMessageByName(const std::string& name);
  void EndWithCQT(int side);
  void EndWithCQTAndCall(int side);
  void EndWithQRZ(int side);
  void EndWithQRZAndCall(int side);
  void SaveMessagePanels();
  void SaveMessageAssignmentList();
  // ---- end of message engine
  // ---- keyer controls and keyer dialogs (client/keyer/Tovraclientmain_keyer.cpp)
  // The keyer and voice keyer menus, the recorder menu, the keyer status panels with their popup, the
  // speed boxes' handlers and the keyer side's hooks; called at creation before the threads start.
  void CreateKeyerControls();
  TKeyerPanels* KeyerPanels = nullptr;  // pnLeftKeyStatus, pnRightKeyStatus, puKeyCon and the speed boxes' handlers
  TKeyerMenus* KeyerMenus = nullptr;    // the Keyer, Voice Keyer and Recorders menus and the keyer dialogs
  QAction* UseInternalKeyerOfLeftRadio1 = nullptr;  // KeyerMenus' item
  void ShowKeyerAndRadioStatus();
  // After the ports dialog connected a keyer: the side keys through it, not its radio, and the displays follow.
  void KeyerConnected(int side);
  // The speed boxes and keyer status panels ("On 30 wpm", "On POT wpm", "Keyer Off"), and with
  // statusTexts the status bar's automatic-CQ text ("AutoCQ: L/R Radio OFF/OFF L/R Keyer ON/OFF").
  void UpdateDeviceStatus(bool statusTexts);
  // The Keyer menu's items from the keyers' and radios' state.
  void UpdateKeyerMenus();
  void UpdateVoiceKeyerMenu();
  // -1 the side's check-grid row is empty, 0 complete, else the first column that is empty or holds "?".
  int FindFillField(int side);
  bool CQRunning() const;
  // ---- message and command panels (client/keyer/Tovraclientmain_msgpanel.cpp)
  TMessagePanels* MessagePanels = nullptr;  // the "Messages" and "Key Assigns" pages, their rows and the template items
  // The panels' widgets from the message engine's rows: texts, keys, colours and enabled buttons.
  void ShowMessagePanels();
  void EditMessages(const std::string& file);
  // A new contest whose definition names default messages with another exchange than the template's
  // starts with them in the template and the panels.
  void LoadContestDefaultMessages();
  // The panels after the key-assignment dialog changed them, the keys with a task marked.
  void ShowAssignedKeys();
  // The key and command texts of the command panel's rows, as shown.
  std::vector<std::pair<std::string, std::string>> CommandRowTexts() const;
  // ---- end of keyer controls and panels

 protected:
  TKeyerWindowSection() = default;  // only the window is made of it
  ~TKeyerWindowSection() = default;

 private:
  TfmTovraClientMain& Window();  // *this as the window
  const TfmTovraClientMain& Window() const;
};
