// The keyer side's menus on the main window: "Keyer", "Voice Keyer" and "Recorders" with their
// handlers, the keyer parameter dialogs they open and the 1x1 identification dialog and notice. It reaches the core and the standing dialogs,
// never the window; the window owns one, `KeyerMenus`, made with the keyer controls, and hands it the
// few controls and steps it uses.
#pragma once

#include <QObject>

#include <functional>
#include <string>

class QAction;
class QComboBox;
class QLineEdit;
class QMenu;
class QMenuBar;
class QWidget;
class TKeyerPanels;
class TMessageEngine;
struct TPeriodicIdSettings;

struct TKeyerMenuControls {
  QWidget* Window = nullptr;  // the dialogs' owner; the window's other items are found by name
  QMenuBar* MenuBar = nullptr;
  QMenu* Options = nullptr;  // "Options": the keyer menus stand before it
  TKeyerPanels* Panels = nullptr;
  QComboBox* Speed[2] = {};     // cbLeftSpeed, cbRightSpeed
  QLineEdit* Entry[2] = {};     // ebLeftQSOEntry, ebRightQSOEntry
  std::function<void(QWidget* form)> CenterForm;
  std::function<void(int panel, const std::string& text)> ShowStatus;
  // "Connect/Disconnect" and "Open/Close": the devices step of the wizard or the ports dialog.
  std::function<void()> ConnectDevices, ShowPortsDialog;
  // The message template items of the Keyer menu, added after the internal keyer items.
  std::function<void(QMenu* keyer)> AddMessageItems;
  // The Keyer menu opens: both radios read their frequency from the driver again.
  std::function<void()> EndManualTracking;
  std::function<TMessageEngine*()> Messages;
  std::function<void(int side)> SendTovra;
  // The operator's "Send Call While Entering" choice, for the entry logic.
  std::function<void(bool on)> SendCallWhileEnteringChanged;
  // The identification settings the dialog applied, for the window's copies of them.
  std::function<void(const TPeriodicIdSettings& settings)> PeriodicIdApplied;
};

class TKeyerMenus : public QObject {
 public:
  explicit TKeyerMenus(const TKeyerMenuControls& controls);

  QMenu *MenuKeyer = nullptr, *VoiceKeyer1 = nullptr, *MenuRecorder = nullptr;
  QAction *PortAssignments2 = nullptr, *SetParameters1 = nullptr, *SetRadioInternalKeyerParms1 = nullptr;
  QAction *UseInternalKeyerOfLeftRadio1 = nullptr, *UseInternalKeyerOfRightRadio1 = nullptr;
  QAction *SendCallWhileEntering1 = nullptr, *Converse1 = nullptr, *ToggletoAlternateKeyer1 = nullptr;
  QAction *SendGreetings1 = nullptr, *ClearOpsSentGreeetings1 = nullptr;
  QAction *SetCQTQRZSchedule1 = nullptr, *SetOneByOneOperatorID1 = nullptr;
  QAction *SendLeadingZerosonSequenceNumbers1 = nullptr, *SendCQWithEnterKey1 = nullptr;
  QAction *UseInternalVoiceKeyerofLeftRadio1 = nullptr, *UseInternalVoiceKeyerofRightRadio1 = nullptr;
  QAction *OpenClose1 = nullptr, *AudioRecorder1 = nullptr, *QSOAudioPlayback1 = nullptr;

  // The Keyer menu's items from the keyers' and radios' state.
  void UpdateKeyerMenus();
  void UpdateVoiceKeyerMenu();
  // After the ports dialog connected a keyer: the side keys through it, not its radio, and the displays follow.
  void KeyerConnected(int side);
  void ShowKeyerParameters();
  void ShowRadioKeyerParameters();
  // An item of the keyer status popup.
  void SendQRL1Click(QAction* item);
  // The identification dialog, trying the stored settings first when asked.
  void SetupPeriodicID(bool tryStored);
  void ShowIDNotice();
  QWidget* fmOneByOneIDNotice = nullptr;  // the open identification notice

  void Converse1Click();
  void ToggletoAlternateKeyer1Click();
  void MenuKeyerClick();
  void SendCallWhileEntering1Click();
  void UseInternalKeyerClick(int side);
  void SetRadioInternalKeyerParms1Click();
  void UseInternalVoiceKeyerClick(int side);
  void ChainingTestLeftRadio1Click();
  void SendGreetings1Click();
  void SetCQTQRZSchedule1Click();
  void AudioRecorder1Click();
  void OpenClose1Click();

 private:
  void Build();
  bool AnyInternalKeyer() const;
  void UpdateDeviceStatus(bool statusTexts);

  TKeyerMenuControls controls_;
  bool setUp_ = true;  // until the first refresh, restored internal-keyer choices stand
};
