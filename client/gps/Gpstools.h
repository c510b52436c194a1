// The GPS menu's extras on the main window: Where Am I, position reports, the PC clock from the GPS, the
// GPS parameters dialog and its log reminder, the waypoint definition and GPX conversion dialogs,
// waypoint tracking, the waypoint box and the next waypoint on the path, the GPS and mobile help
// documents, and the local work around the contest's tools menu. The window owns one, `GpsTools`, made
// from the few controls and window services it uses.
#pragma once

#include <QObject>

#include <functional>
#include <string>

#include "platform/core/TStringList.h"

class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QTimer;
class QWidget;
class TGpsDataPage;
class TfmWaypointTracking;

struct TGpsToolsControls {
  QWidget* Window = nullptr;  // parent of the items and dialogs; minimised while some tools run
  QMenu* GpsMenu = nullptr;   // "GPS": the extras not built elsewhere go at its end
  QMenu *Help = nullptr, *GettingStarted = nullptr;  // Help1 and its "Getting Started"
  QWidget* MapsPage = nullptr;      // tsMaps: "Zoom Map" enlarges its picture while it is shown
  QLabel* Map = nullptr;            // imMap, its file in the "pictureFile" property
  QComboBox* WaypointBox = nullptr; // cbWayPoint
  QAction* DisableCountyDetection = nullptr;  // DisableCountyDetection1, handed on to Where Am I
  TGpsDataPage* GpsData = nullptr;
  QLabel* MinutesToCounty = nullptr;  // lblMinsToCty: its tip names the closing speed limit
  QTimer* HealthCheck = nullptr;      // tmHealthCheck: no shorter than twice the update interval
  bool* HealthActive = nullptr;       // GpsHealthActive, off while the health interval changes
  std::function<void(int panel, const std::string& text)> ShowStatus;
  std::function<void(QWidget* form)> CenterForm;
  std::function<void()> StoreWindowFieldsInCore;
  // What the definition dialog's Apply rebuilds from its lines "name lat lon flag".
  std::function<void(const TStringList& lines)> ApplyWaypoints;
  std::function<void(const std::string& file, const std::string& label)> ViewPictureFile;
  std::function<std::string()> CurrentCounty;
  // The tools menu: whether a command keeps the window minimised while it runs; its follow-ups: the
  // message and command files of "Start Route", the route of result code 1 with its county messages
  // (current, next), and every other result code.
  std::function<bool(const std::string& caption)> MinimizesWindow;
  std::function<void(const std::string& file)> LoadMessagesAndCommands;
  std::function<void()> RouteEstablished;
  std::function<void(const std::string& current, const std::string& next)> UpdateCountyMessages;
  std::function<void(int code)> MenuResult;
};

class TGpsTools : public QObject {
 public:
  TGpsTools(QObject* owner, const TGpsToolsControls& controls);

  void WhereAmI1Click();
  void ReportPosition1Click();
  void SetCPUTime1Click();
  bool AskCountyValidation();
  bool RemindGPSLog();
  void SetGPSParameters();
  // The waypoint definition dialog over the core's waypoint file; on Apply its lines go to ApplyWaypoints.
  void DefineWaypoints();
  // Writes the points of the GPX conversion dialog as a drive-path KML file.
  void ConvertGPXToKML();
  void TrackMultipleWaypoints1Click();
  // Creates or shows the tracking window with its settings and ticks the menu item; the waypoint question
  // comes first when none are loaded. The menu item asks after showing the window, the command before.
  void OpenWaypointTracking(bool askAfterShowing);
  void RefreshWaypointTracking();
  void ShowNextWaypointOnPath();
  void cbWayPointChange();
  void ApplyDefinedWaypoints(const TStringList& lines);  // what the window's ApplyWaypoints does
  void GetNextWaypointOnDrivePath1Click();
  // The local work of a contest tools menu command around the module's own; true when it was run.
  bool RunToolsMenuItem(const std::string& caption);

  TfmWaypointTracking* fmWaypointTracking = nullptr;
  std::string PendingWaypointPick;  // "name,miles" picked in the tracking window, taken at the next refresh
  int LastToolsMenuCode = 0;        // the contest module's answer to the last tools menu command
  bool NextWaypointPicked = false;  // ShowNextWaypointOnPath has picked one: no longer asked

 private:
  QAction* TrackingItem() const;
  TGpsToolsControls controls_;
  bool gpsReminderShowing_ = false;
};
