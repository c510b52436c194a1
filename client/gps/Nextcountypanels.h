// The next county ahead on the GPS data page: the next-crossing panel with its crossings popup, the
// crossing alert beside the left QSO entry, miles, time and closing speed to the next line, a county
// change applied to the displays, the route commands that set up the first crossing and the throttled
// restart of the county detection. The window owns one, `NextCountyPanels`, made with the GPS parts.
#pragma once

#include <QObject>

#include <functional>
#include <string>

#include "platform/core/DateTime.h"
#include "platform/core/TStringList.h"

class QAction;
class QLabel;
class QMenu;
class QTableWidget;
class QWidget;

struct TNextCountyControls {
  QWidget* Window = nullptr;     // parent of the popup and the actions; stepped aside for a route plan
  QWidget* DataPage = nullptr;   // pnGPSData: the panels go under its grid
  QWidget* LeftEntry = nullptr;  // pnLeftQSOEntry: the crossing alert
  QMenu* GpsMenu = nullptr;      // GPS1: the county detection items go at its end
  QWidget* StatusBar = nullptr;  // sbStatus: its colour is cleared when a single crossing is found
  QTableWidget* YouAreIn = nullptr;  // sgYouAreIn: emptied by a detection restart
  std::function<void(int panel, const std::string& text)> ShowStatus;
  std::function<void(bool on)> SetCrossingAlarm;  // the window's blink of the next-crossing panel
  // The schedule status at a crossing, on the driver display when it is open.
  std::function<void(const std::string& status)> ShowSkedOnDriver;
  std::function<void(const std::string& county, const std::string& next)> UpdateCountyMessages;
  std::function<std::string()> CQMessage;       // the CQ message of the message panel
  std::function<std::string()> CurrentCounty;
  std::function<void()> ShowStatusPages;        // the status pages beside the alert come into view
  std::function<void()> BuildPlanFromMap;       // the tools menu's map-built route plan
  std::function<void()> ShowCountyTimes;        // the county timers' displays
};

class TNextCountyPanels : public QObject {
 public:
  TNextCountyPanels(QObject* owner, const TNextCountyControls& controls);

  QLabel *pnNextCross = nullptr, *pnCrossAlert = nullptr, *lblMilesToCty = nullptr, *lblMinsToCty = nullptr;
  QLabel *lblHrsInCty = nullptr, *lblClosingSpeed = nullptr, *pnMilesToNext = nullptr, *pnTimeToNext = nullptr;
  QLabel* pnNextCtyCalc = nullptr;
  QWidget* spSpeedIndicator = nullptr;
  QMenu* puMultiCrossings = nullptr;
  QAction *RestartCountyDetection1 = nullptr, *PerformCountyLineSearch1 = nullptr, *UseFullCountyName1 = nullptr;
  TStringList CrossingList;
  std::string CrossingCounty, ChosenFromCounty, LastAnnouncement;
  TDateTime LastAnnouncementTime = 0, LastDetectionRestart = 0;
  bool CountyRestartPending = false, SuppressRouteWarning = false, AnnounceNewCounty = false;

  void ApplyCountyChange(const std::string& county);
  // The announcement a county change sends ("NEW ABCD NEW ABCD").
  std::string FormNewCountyAnnouncement(const std::string& county) const;
  void InitCounty();
  void PlanRouteAsSequence();
  void DefineRouteFromCrossingFile();
  void ShowNextCountyDistance();
  void ShowNoNextCounty();
  void RestartCountyDetection();
  void BuildMultiCrossingsMenu();
  void CountyCrossing1Click(const std::string& caption);
  void pnNextCrossMouseDown();
  void pnCrossAlertMouseDown();
  void RouteEstablished(bool clearAlarm);

 private:
  std::string CurrentCounty() const;
  TNextCountyControls controls_;
};
