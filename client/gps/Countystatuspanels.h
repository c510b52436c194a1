// Where a mobile station stands: the you-are-in grid with its trends, the search summary beside the
// left QSO entry, the county's QSOs per band, the county results window with its goal pace and the Maps
// tab of the right-hand pages. The window owns one, `CountyStatus`, made with the GPS parts.
#pragma once

#include <QObject>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/TStringList.h"

class QAction;
class QLabel;
class QScrollArea;
class QTabWidget;
class QTableWidget;
class QTreeWidget;
class QWidget;
class TfmCountyResults;

struct TCountyStatusControls {
  QTableWidget* YouAreIn = nullptr;  // sgYouAreIn
  QWidget* StatusPage = nullptr;     // tsGenStatus: the grid's caption and the band QSOs
  QTabWidget* RightPages = nullptr;  // pcRight: the Maps tab goes last, hidden until a picture
  QAction* ShowCountyResults = nullptr;  // ShowCountyResults1
  QAction* DisableDetection = nullptr;   // DisableCountyDetection1: the grid stays empty
  QLabel* Summary = nullptr;             // pnLeftSearch
  // The next county panels the summary and the county results read.
  QLabel *MinsToCty = nullptr, *MilesToCty = nullptr, *NextCross = nullptr;
  QWidget* SpeedIndicator = nullptr;
  std::function<TfmCountyResults*()> CountyResults;  // fmCountyResults, when it exists
  // The county results window puts both start-up reminders away: the GPS-log reminder and the
  // county-information validation request.
  std::function<void()> ReminderAnswered;
  std::function<bool()> LogHasQsos;
  std::function<void()> ShowCountyTimes;  // the county timers' displays
  std::function<void(const std::string& message)> ApplicationException;
};

class TCountyStatusPanels : public QObject {
 public:
  TCountyStatusPanels(QObject* owner, const TCountyStatusControls& controls);

  QLabel *pnYouAreIn = nullptr, *pnBandQsos = nullptr;
  QTreeWidget* lvCtyQsoOnBand = nullptr;
  QWidget* tsMaps = nullptr;
  QScrollArea* sbMaps = nullptr;
  QLabel* imMap = nullptr;
  TStringList YouAreInTrends;
  std::vector<std::pair<std::string, double>> PreviousRatios;  // county, unrounded ratio of the last refresh

  void RefreshYouAreIn();
  void UpdateSearchSummary();
  void UpdateCountyResults();
  void ShowCountyBandQSOs();
  void ConnectCountyResults();
  void ShowGoalPace(int minutesNeeded, int minutesToNext);
  // The Maps tab shows a map picture (the contest module's docked map, the map menu's pictures).
  void ShowMapImage(const std::string& file, const std::string& caption);

 private:
  TfmCountyResults* CountyResults() const;
  TCountyStatusControls controls_;
};
