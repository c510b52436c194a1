// The key assignment side of the main window: the key-assignment dialog over the message and command
// panels, the NA key emulation's status panel on the "Status" page with the NA texts of the command
// panel, and the Radio menu's "Configure Mode QSY". The window owns one, `KeyAssignPanel`.
#pragma once

#include <QObject>

#include <functional>

class QAction;
class QLabel;
class QMenu;
class QWidget;
class TMessageEngine;

struct TKeyAssignPanelControls {
  QWidget* StatusPage = nullptr;     // tsGenStatus: the emulation panel goes at the end of its layout
  QMenu* RadioMenu = nullptr;        // MenuRadio; the radio side may have made "Configure Mode QSY" already
  std::function<TMessageEngine*()> Messages;
  // The message and command panels from the engine's rows; after the dialog changed them, with the keys
  // that have a task marked.
  std::function<void()> ShowMessagePanels, ShowAssignedKeys;
  std::function<void(QWidget* form)> CenterForm;
};

class TKeyAssignPanel : public QObject {
 public:
  TKeyAssignPanel(QWidget* window, const TKeyAssignPanelControls& controls);

  QLabel* pnKeyEmulation = nullptr;      // on the "Status" page
  QAction* ConfigureModeQSY1 = nullptr;  // Radio menu "Configure Mode QSY"

  // The key-assignment dialog over both panels; true when it closed with OK.
  bool RunKeyAssignDialog();
  void ShowKeyEmulationStatus();
  // The NA texts of the emulated keys in the command panel while the emulation is on; none while off.
  void ShowNAKeyCaptions();

 private:
  void pnKeyEmulationClick();
  void ConfigureModeQSY1Click();

  TKeyAssignPanelControls controls_;
};
