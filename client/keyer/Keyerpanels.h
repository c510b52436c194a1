// The keyer side's panels on the main window: each side's keyer status panel under its radio's panels
// ("Keyer Off", "On 30 wpm"), the keyer status popup `puKeyCon`, and the speed boxes' choices and their
// display from the keyers. It reaches the core, never the window; the window owns one, `KeyerPanels`,
// made with the keyer controls, and hands it the few controls it uses.
#pragma once

#include <QObject>

#include <functional>
#include <string>

class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QWidget;

struct TKeyerPanelControls {
  QWidget* Window = nullptr;  // the main window: the popup's place and the radio status panels by name
  QWidget* RadioArea = nullptr;  // pnRadio
  QWidget* More[2] = {};         // pnLeftMore, pnRightMore: the keyer status goes under the radio's panels
  QComboBox* Speed[2] = {};      // cbLeftSpeed, cbRightSpeed
  // The status bar's automatic-CQ text.
  std::function<void(const std::string& text)> ShowAutoCqStatus;
  // An item of the keyer status popup was chosen; PopupSide() tells the side.
  std::function<void(QAction* item)> PopupChosen;
};

class TKeyerPanels : public QObject {
 public:
  explicit TKeyerPanels(const TKeyerPanelControls& controls);

  QLabel *pnLeftKeyStatus = nullptr, *pnRightKeyStatus = nullptr;
  QMenu* puKeyCon = nullptr;  // the popup's "tag" property holds the side it opened for

  int PopupSide() const;
  // A keyer listener's display step: the side's speed from the driver into its panel and speed box.
  void UpdateSpeedDisplay(int side);
  // The keyer status panels by the active keyer, and the radio status panels (idle, enabled, logging;
  // lower with the RIT/XIT panel shown).
  void ShowKeyerAndRadioStatus();
  // The speed boxes and keyer status panels ("On 30 wpm", "On POT wpm", "Keyer Off"), and with
  // statusTexts the status bar's automatic-CQ text.
  void UpdateDeviceStatus(bool statusTexts);
  void pnLeftKeyStatusMouseDown(int button);
  void pnRightKeyStatusMouseDown(int button);
  // A choice of the operator in a speed box sets the speed; leaving the box sets the preset speed.
  void cbLeftSpeedChange();
  void cbRightSpeedChange();
  void cbLeftSpeedExit();
  void cbRightSpeedExit();

  // "POT" and 10 .. 50.
  static void FillSpeedBox(QComboBox* box);
  // The item that reads the speed ("POT" for 0); no selection when none does.
  static void SelectSpeed(QComboBox* box, int speed);

 private:
  void OpenPopup(int side);
  void SpeedChosen(int side);
  void SpeedLeft(int side);

  TKeyerPanelControls controls_;
};
