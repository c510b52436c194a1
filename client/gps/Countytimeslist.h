// "Times in Counties" on the GPS tab: one row per county visited with the time spent there, the county
// the station is in drawn yellow, and the GPS menu's "Clear County Timers". The window owns one,
// `CountyTimes`, made with the GPS objects.
#pragma once

#include <QObject>

#include <string>

class QAction;
class QMenu;
class QTableWidget;
class QTreeWidget;
class QWidget;

struct TCountyTimesControls {
  QObject* Window = nullptr;       // where the next county labels are found by name
  QWidget* GpsPage = nullptr;      // tsGPS: the list goes into its column
  QMenu* GpsMenu = nullptr;        // GPS1: "Clear County Timers" after a separator
  QTableWidget* YouAreIn = nullptr;  // sgYouAreIn: its first row is the county the station is in
};

class TCountyTimesList : public QObject {
 public:
  TCountyTimesList(QObject* owner, const TCountyTimesControls& controls);

  QTreeWidget* lvCtyTimes = nullptr;
  QAction* ClearCountyTimers1 = nullptr;

  void ShowCountyTimes();
  void UpdateCurrentCountyTimeRow();
  void ClearCountyTimers1Click();
  // After the server cleared the logs: the timers start afresh in the you-are-in grid's county.
  void ResetCountyTimers();

 private:
  void MarkCountyTimeRow(const std::string& county);
  void ClearTimeLabels();
  TCountyTimesControls controls_;
};
