// The ports dialog: which device hangs on which serial port, connecting and disconnecting them, and the
// current port assignment lines that the main restart file keeps between sessions.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/TStringList.h"
#include "platform/ui/Form.h"

class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;

// The four-letter line-control code of a setting text ("RTS+ DTR-" -> "PRND"); `fallback` when the
// text names no setting.
std::string RtsDtrCodeOfText(const std::string& text, const std::string& fallback);
// A saved assignment line cut at its commas, empty fields kept: port, device, type, baud, code.
std::vector<std::string> CutAssignmentLine(const std::string& line);

class TfmPorts : public TForm {
  Q_OBJECT

 public:
  explicit TfmPorts(QWidget* owner = nullptr);

  struct TRow {
    QLineEdit* Port = nullptr;
    QComboBox *Device = nullptr, *Type = nullptr, *Baud = nullptr, *RtsDtr = nullptr;
    QLineEdit* Driver = nullptr;
    QPushButton *Connect = nullptr, *Disconnect = nullptr, *Test = nullptr;
    QLineEdit* Status = nullptr;
    bool NoBaud = false;  // a keyer reached over the network: the row has no baud rate
    // False for the row of a saved assignment whose port is gone: it keeps the assignment, shows
    // "Not present" and connects nothing.
    bool Present = true;
  };
  std::vector<TRow> Rows;
  QPushButton *btnRestoreConnectClose = nullptr, *btnRestore = nullptr, *btnConnectAll = nullptr,
              *btnDisconnectAll = nullptr, *btnClose = nullptr, *bnFindDevices = nullptr;
  QLabel* StatusBar = nullptr;

  bool LeftRadioConnected = false, RightRadioConnected = false, LeftKeyerConnected = false,
       RightKeyerConnected = false, SpotsConnectedThisShowing = false, GpsConnectedThisShowing = false;
  TStringList CurrentLines;   // <port>,<device>,<type>,<baud>,<code> per row
  // Whether the lines are the operator's: the dialog closed once or the wizard handed the saved ones.
  // Until then the idle rows' lines say nothing, and closing the program does not ask about them.
  bool LinesSettled = false;
  TStringList RememberedTypes;

  // The main window's side of a radio connect and disconnect (listener restart, refresh after).
  std::function<void(int side)> BeforeRadioConnect, AfterRadioConnect, AfterRadioDisconnect;
  std::function<void()> StartSpotDisplay;
  std::function<int32_t()> SpotEventFd;  // the spot listener's event (-1 without)
  std::function<int32_t(int side)> RadioEventFd;  // the side's listener event (-1 without)
  // The keyer side's listener event (-1 without) and the window's refresh after a keyer connected.
  std::function<int32_t(int side)> KeyerEventFd;
  std::function<void(int side)> AfterKeyerConnect;
  // The local GPS event (-1 without) and the window's refresh after the receiver came or went.
  std::function<int32_t()> GpsEventFd;
  std::function<void()> AfterGpsChange;

  void FormActivate();
  void FormClose();
  void RestorePreviousPorts(bool checkConnected);
  // False when an assigned row did not connect: a failed connect or a device already connected elsewhere
  // ends the pass, a row without type, driver or rate (or whose port is not present) is passed by; the
  // status bar names each and why, as NotConnected does ("COM5 Left Radio: port not present").
  bool ConnectAllDevices();
  std::vector<std::string> NotConnected;
  void DisconnectAllDevices();
  void RestoreConnectClose();
  // One row's handlers.
  void ChooseDevice(int row);
  void ChooseType(int row);
  bool ConnectRow(int row);
  // The radio of the side went away outside the dialog (a failed reconnect): its row shows it idle.
  void RadioLost(int side);
  void DisconnectRow(int row);
  // Test: a keyer keys "VVV"; a radio's test menu steps its band or mode.
  void TestRow(int row);
  void bnFindDevicesClick();  // the device search dialog, modal
  enum class TRadioTestStep { BandUp, BandDown, ModeUp, ModeDown };
  void RadioTestStep(TRadioTestStep step);
  QMenu* puRadioTest = nullptr;  // "Band Up", "Band Down", "Mode Up", "Mode Down"
  bool RadioTestLeft = true;     // the radio-test side

 protected:
  void showEvent(QShowEvent* event) override;
  void done(int result) override;

 private:
  void BuildRows();
  // A row for the port at the bottom; its index.
  int AddRow(const std::string& port);
  int RowOfPort(const std::string& port) const;
  void ShowNotPresent(int row);
  void FillTypes(int row);
  bool ConnectDevice(int row, bool fromConnectAll);
  // Disconnect All has written the radio restart file already, while both radios still held their places.
  void DisconnectDevice(int row, bool writeRadioRestartFile = true);
  void ShowConnected(int row, bool connected);
  bool AnyRowConnected() const;
  void EnableActions(bool on);

  QWidget* rowsHost_ = nullptr;
  QGridLayout* rowsGrid_ = nullptr;
};
