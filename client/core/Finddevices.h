// Finding the ports of the station's devices: radios and keyers through their driver modules, which
// are connected for a while on each free port and asked whether their device answers; GPS receivers
// by listening for NMEA sentences. A port that a connected device holds is never touched. The search
// runs on a thread of its own so that the window stays responsive, every call into a driver module
// handed to the main thread, where the module's Qt objects live; TfmFindDevices is its dialog.
#pragma once

#include <QPointer>

#include <array>
#include <atomic>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/TStringList.h"
#include "platform/sys/Event.h"
#include "platform/ui/Form.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStatusBar;
class TThread;

// One line of the device list: "model,driver file,baud,data bits,stop bits,parity,seventh field".
struct TDeviceLine {
  std::string Model, Driver;
  std::vector<std::string> Fields;  // every field, the model first
  int Baud(int fallback) const;
};
// The line of the model (its first field, exactly); false when the list has none.
bool FindDeviceLine(const TStringList& entries, const std::string& model, TDeviceLine& line);
// The settings text a driver gets at connect: the line's first seven fields joined with commas (at most
// 59 characters), then ",PRND".
std::string DeviceSettingsText(const TDeviceLine& line);

// The devices of one search, in the order they are searched.
enum TFoundDevice { fdGPS, fdLeftRadio, fdRightRadio, fdLeftKeyer, fdRightKeyer, fdCount };

struct TDeviceRequest {
  bool Include = false;
  std::string Model;
};

class TDeviceFinder {
 public:
  enum TResult { Found, NotFound, NotSearchable };

  TDeviceFinder(std::string devicesDir, TStringList radioLines, TStringList keyerLines, TStringList gpsLines);

  // How long a keyer's driver may take to hear its keyer on one port (a radio's driver asks once and
  // judges the answer itself), and how long a port is listened to for a GPS receiver: a port's window.
  int ProbeMs = 10000;
  int GpsListenMs = 4000;
  // Tests end a silent port's window themselves, once its far end took the question: WindowOpened is
  // told each window as it opens (on the searching thread, the keyer asked or the port listened to),
  // and EndWindow (from any thread) ends the window that is open or else the next one to open.
  std::function<void(const std::string& port)> WindowOpened;
  void EndWindow();

  // Called on the searching thread.
  std::function<void(const std::string&)> Status;    // the status bar text
  std::function<void(const std::string&)> Activity;  // one activity-log line per step
  std::function<bool(const std::string&)> PortIsConnected;  // a port that a connected device holds
  // The resolved driver files of the connected radios: one loaded module serves both sides, so a probe
  // through it would take over a working radio.
  std::vector<std::string> DriversInUse;
  std::function<void(int device, const std::string& text)> DeviceDone;  // the port field's text

  // Searches the included devices over the ports, each found port taken out of the candidates; answers
  // the port fields' texts (a port, "None found", or for a keyer whose driver can not tell,
  // "Cannot be found automatically"; "" for a device left out).
  std::array<std::string, fdCount> Search(const std::array<TDeviceRequest, fdCount>& requests, TStringList ports);

  TResult FindRadioPort(TStringList& ports, const std::string& model, std::string& port);
  TResult FindKeyerPort(TStringList& ports, const std::string& model, std::string& port);
  TResult FindGPSPort(TStringList& ports, const std::string& model, std::string& port);
  bool ProbeRadioPort(const std::string& port, const TDeviceLine& line, const std::string& driverPath);
  bool ListenForGps(const std::string& port, int baud);

  // From any thread: the search ends at its next wait.
  void Cancel();
  bool Cancelled() const { return cancelled_.load(); }

 private:
  // A port the search may open: not held by a connected device, and free to open exclusively.
  bool PortIsFree(const std::string& port);
  // Waits until answered() holds, the port's window ends or the search is cancelled; changed is the
  // event the driver signals when its device's values change.
  bool WaitForAnswer(const std::string& port, TEvent& changed, const std::function<bool()>& answered);
  // One port's window: the time its device has to answer, ended early by a cancel or by EndWindow.
  class TPortWindow;
  // Tries the free ports in turn until answers(port) holds, logging each as "<probing><port> FOR <kind>
  // <model>"; the port found is cut to a port name's length.
  TResult FirstAnsweringPort(const TStringList& ports, const std::string& model, const char* probing,
                             const char* kind, const std::function<bool(const std::string&)>& answers,
                             std::string& port);
  std::string DriverPath(const TDeviceLine& line) const;
  void Say(const std::string& text);
  void Log(const std::string& text);

  std::string devicesDir_;
  TStringList radioLines_, keyerLines_, gpsLines_;
  TEvent cancelEvent_;
  TEvent windowEnd_;
  std::atomic<bool> cancelled_{false};
};

class TfmFindDevices : public TForm {
  Q_OBJECT

 public:
  explicit TfmFindDevices(QWidget* owner = nullptr);
  ~TfmFindDevices() override;

  QPlainTextEdit* moNote = nullptr;
  QComboBox *cbLeftRadio = nullptr, *cbRightRadio = nullptr, *cbLeftKeyer = nullptr, *cbRightKeyer = nullptr;
  QComboBox* cbGPS = nullptr;
  QCheckBox *ckbIncludeLeftRadio = nullptr, *ckbIncludeRightRadio = nullptr, *ckbIncludeLeftKeyer = nullptr;
  QCheckBox *ckbIncludeRightKeyer = nullptr, *ckbIncludeGPS = nullptr;
  QLineEdit *ebLeftRadioPort = nullptr, *ebRightRadioPort = nullptr, *ebLeftKeyerPort = nullptr;
  QLineEdit *ebRightKeyerPort = nullptr, *ebGPSPort = nullptr;
  QLabel* lbKeyerNote = nullptr;
  QPushButton *bnSearch = nullptr, *bnClose = nullptr;
  QStatusBar* sbSearchStatus = nullptr;

  void bnSearchClick();
  void bnCloseClick();
  bool Searching() const { return searchThread_ != nullptr; }
  QString SearchStatus() const;

  // The ports of connected devices and the driver files of connected radios (the window installs
  // them); asked on the main thread when a search starts, never opened or probed by it.
  std::function<bool(const std::string&)> PortIsConnected;
  std::function<std::vector<std::string>()> DriversInUse;

  void reject() override;

 protected:
  void FormActivate() override;

 private:
  void StopSearch();
  void SearchEnded();
  void FinishSearch(bool cancel);
  QLineEdit* PortField(int device) const;

  TThread* searchThread_ = nullptr;
  TDeviceFinder* finder_ = nullptr;  // lives while searchThread_ runs
};
