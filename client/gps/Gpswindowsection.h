// client/gps/Gpswindowsection.h -- the main window's GPS side: county detection and the current and next
// county, the advisories, the GPS objects and waypoints, GPS status, the driver display and the GPS tools.
// The window is made of it; its members are defined beside the GPS subsystem (client/gps/Tovraclientmain_*.cpp).
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "client/gps/Gpsrefreshsteps.h"
#include "platform/core/TStringList.h"

class QAction;
class TfmTovraClientMain;
class TfmSpellStatus;
class TfmWaypointTracking;
class TGpsDataPage;
class TGpsStatus;
class TGpsAdvisories;
class TCountyTimesList;
class TCountyLineOperation;
class TNextCountyPanels;
class TCountyStatusPanels;
class TDriverDisplayServer;
class TGpsTools;

class TGpsWindowSection {
 public:
  bool CountyDetectionDisabled = false;
  std::string CurrentCounty = "#", NextCounty = "!";
  // ---- county change advisories and county messages (client/gps/Tovraclientmain_advisory.cpp)
  void CreateAdvisoryParts();  // GpsAdvisories over Advisory, and what the advisory does for the other parts
  TGpsAdvisories* GpsAdvisories = nullptr;  // pnGPSAction's modes, the county advisory and the county messages
  // GpsAdvisories' advisory, automatic mode and county messages, which the keyer and commands reach.
  void CheckGPSAdvisory();
  void SetAutoAdvisory();
  void UpdateCountyMessages(const std::string& county, std::string& nextCounty);
  std::shared_ptr<struct TCountyAdvisory> Advisory;

  // ---- waypoints, the GPX conversion and the GPS objects on the window (client/gps/Tovraclientmain_gps.cpp)
  QAction* DefineStops1 = nullptr;  // "Define Waypoints" in the "GPS" menu: the waypoint definition of GpsTools
  // Puts "Define Waypoints" into the GPS menu (made when missing) and makes the GPS side's objects.
  void ConnectWaypointCommands();
  void ConnectGpsObjects();  // the GPS menu's objects, the listener's work and the contest steps of the GPS side
  // What Apply rebuilds from the lines "name lat lon flag" (the core's list and file, the GPS objects,
  // the waypoint box and the contest module's path); the GPS side installs it.
  std::function<void(const TStringList& lines)> ApplyWaypoints;
  TCountyTimesList* CountyTimes = nullptr;  // "Times in Counties" (lvCtyTimes) and "Clear County Timers"
  void ResetCountyTimers();                         // after the server cleared the logs
  void HandleServerGps(const std::string& record);  // a "GPS:" record, taken while the listener is remote
  TfmSpellStatus* fmSpellStatus = nullptr;  // the open spelling window, made anew at each opening
  // ---- GPS status, threads and the GPS data page (client/gps/Tovraclientmain_gpsstatus.cpp)
  TGpsStatus* GpsStatus = nullptr;  // the receiver items, the status panel, the display refresh, the menu state
  void ShowGPSStatus();  // GpsStatus's refresh (the listener hands it to the main thread) and menu state
  void EnableGPSControls();
  TGpsRefreshSteps GpsSteps;  // the refresh's steps that the other GPS parts fill
  TGpsDataPage* GpsData = nullptr;             // GpsStatus's pnGPSData with its labels and ebGridSquare
  QAction* DisableCountyDetection1 = nullptr;  // GpsStatus's item of the GPS menu
  // ---- driver display server (client/gps/Tovraclientmain_driver.cpp)
  void ConnectDriverDisplay();
  TDriverDisplayServer* DriverServer = nullptr;  // the driver display server and the navigator dialog
  // ---- GPS menu extras, tools menu, reports and waypoint tracking (client/gps/Tovraclientmain_gpstools.cpp)
  void ConnectGpsTools();
  TGpsTools* GpsTools = nullptr;  // the GPS menu's extras, waypoint tracking and the tools menu's local work
  bool RunToolsMenuItem(const std::string& caption);  // the next-county side plans through it
  // The waypoint tracking window, shown (made first when needed); the keyboard command focuses it.
  TfmWaypointTracking* OpenWaypointTracking(bool askAfterShowing);
  // Multi-county operation's part of the contest menu's answers (code 4 ends it, 5 opens its dialog; 2 and
  // 3 start it through StartMultiCountyOperation); the county-line side installs them.
  std::function<void()> EndMultiCountyOperation, OpenMultiCountyDialog;
  // ---- next county and next crossing (client/gps/Tovraclientmain_nextcounty.cpp)
  void CreateNextCountyParts();
  TNextCountyPanels* NextCountyPanels = nullptr;  // pnNextCross, pnCrossAlert and the labels to the next line
  // ---- vicinity grid and county displays (client/gps/Tovraclientmain_countystatus.cpp)
  void CreateCountyStatusParts();
  void ShowCountyTimeDisplays();
  TCountyStatusPanels* CountyStatus = nullptr;  // sgYouAreIn's trends, the band QSOs and the Maps tab

  // ---- county-line operation (client/gps/Tovraclientmain_multicounty.cpp)
  void CreateCountyLineParts();
  TCountyLineOperation* CountyLine = nullptr;  // starting and resuming it, its key table and county QSOs
  void MultiCountyMenuResult(int code);        // CountyLine's part of a contest menu command's result
  // ---- end of county-line operation

 protected:
  TGpsWindowSection() = default;  // only the window is made of it
  ~TGpsWindowSection() = default;

 private:
  // *this as the window, whose other members and sections the GPS side reaches (Tovraclientmain_gps.cpp).
  TfmTovraClientMain& Window();
  const TfmTovraClientMain& Window() const;
};
