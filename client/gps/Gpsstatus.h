// The GPS status side of the main window: the GPS menu's receiver items and the server GPS, the
// listener's display refresh and the crossing alarm's blink, the GPS status panel with its popup and
// health tick, the GPS-dependent menu state, the start-up blink, and the window's side of the GPS data
// page (its reading from the core, the grid field and the track record). The window owns one, `GpsStatus`.
#pragma once

#include <QObject>

#include <functional>
#include <string>

class QAction;
class QLabel;
class QMenu;
class QString;
class QTabWidget;
class QTableWidget;
class QTimer;
class QWidget;
class TCountyStatusPanels;
class TGpsDataPage;
class TMessageEngine;
class TNextCountyPanels;
struct TCountyAdvisory;
struct TGpsRefreshSteps;

struct TGpsStatusControls {
  QWidget* Window = nullptr;  // parent of the items; its caption names a grid-chase contest; shown at a fix
  QMenu* GpsMenu = nullptr;   // GPS1
  QMenu* DisplayMenu = nullptr;  // Display2: "Hide GPS"
  QWidget* GpsPage = nullptr;    // tsGPS: the data page goes first into its column
  QTabWidget* StatusPages = nullptr;  // pcStatusMap: the GPS page comes forward at a connection
  QWidget* LeftEntry = nullptr;       // pnLeftQSOEntry: pnLeftSearch goes under its lines
  QWidget* StatusBar = nullptr;       // sbStatus
  QTableWidget* YouAreIn = nullptr;
  QTimer *InitGps = nullptr, *HealthCheck = nullptr;
  QAction* ServerGPS = nullptr;  // ServerGPS1 of the network side, when there is one
  TGpsRefreshSteps* Steps = nullptr;  // the window's GpsSteps
  bool* CountyDetectionDisabled = nullptr;
  std::function<void(int panel, const std::string& text)> ShowStatus;
  std::function<QString(int panel)> StatusText;
  std::function<void()> LocalGps;           // "Local GPS": the devices page, else the ports dialog
  std::function<void()> StartDevices, SetGPSParameters;
  std::function<void()> StopGpsListener;
  std::function<void(bool release)> TellServerGps;  // the server releases its GPS to us, or stops
  std::function<int()> ResetRemoteGpsEvent;  // the remote listener's event, reset: its descriptor
  std::function<QWidget*()> CountyTimes;     // lvCtyTimes
  std::function<TNextCountyPanels*()> NextCounty;
  std::function<TCountyStatusPanels*()> CountyStatus;
  std::function<bool()> NextWaypointPicked;
  std::function<TCountyAdvisory*()> Advisory;
  std::function<TMessageEngine*()> Messages;
  std::function<void(const std::string& county, std::string& next)> UpdateCountyMessages;
  std::function<void()> ShowMessagePanels;
};

class TGpsStatus : public QObject {
 public:
  // Puts the receiver items into the GPS menu; the rest comes with CreateStatusParts.
  TGpsStatus(QObject* owner, const TGpsStatusControls& controls);
  // The data page, pnLeftSearch, the GPS items of the Display and GPS menus, the status popup, the timers.
  void CreateStatusParts();

  TGpsDataPage* GpsData = nullptr;
  QLabel* pnLeftSearch = nullptr;
  QAction *DisconnectfromServerGPS1 = nullptr, *UpdatePositionNow1 = nullptr, *ConnectDisconnect1 = nullptr;
  QAction *HideGPS1 = nullptr, *GPSRecordPlayback1 = nullptr, *DisableCountyDetection1 = nullptr;
  bool CrossingAlarmOn = false, GpsControlsEnabled = false, GpsHealthActive = false, BringGpsForward = false;
  bool GpsSimulatorStarted = false, GpsLogReminderAnswered = false;
  int GpsRefreshCount = 0;
  bool SixCharacterGrid = true;  // four characters in a grid-chase contest

  void ShowGPSStatus();  // one display refresh; the listener hands it to the main thread
  void ShowGPSHealth();  // every health tick while GpsHealthActive
  void EnableGPSControls();
  void tmInitGpsTimer();
  void BlinkNextCrossingPanel();  // one step of the crossing alarm
  void ResetGPSDataPanel();       // the data page and the next-county fields
  void ShowPositionAndGrid();     // the data page's position and grid from the core
  void BuildTrackRecord();
  void StartRemoteGPS();
  void StopRemoteGPS();

 private:
  void ebGridSquareChange();  // the grid field feeds the GPS logs and the "$" of the messages
  bool ApplyGridSquareToMessages(const std::string& grid);
  void GPSRecordPlayback1Click();
  bool GridChase() const;
  TGpsStatusControls controls_;
};
