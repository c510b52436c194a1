// TfmWhereAm: "Where Am I?": the present position, the nearest county line and waypoint with their
// distance lists, the counties in whose vicinity the station is, and the one-point file WhereAmI.txt.
#pragma once

#include <string>

#include "platform/core/TStringList.h"
#include "platform/ui/Form.h"

class QLineEdit;
class QPushButton;
class QTreeWidget;
class TTovraClientApp;

// The number of a hemisphere text ("32.1234N" -> "32.1234", "097.5000W" -> "-097.5000").
std::string SignedPositionText(const std::string& text, char positive, char negative);
// The colour of a distance row: aqua up to 25 miles, yellow up to 50, silver beyond.
const char* DistanceColour(double miles);

class TfmWhereAm : public TForm {
 public:
  explicit TfmWhereAm(QWidget* owner = nullptr);
  // The fill of the menu command (fromMenu) or of "Refresh"; they differ where a Where Am I user
  // would see it: the position's length and what a switched-off county detection does to the vicinity.
  void Fill(TTovraClientApp& core, bool fromMenu);
  void ShowCountyLineList();
  void ShowWaypointList();
  void bnConsultClick();
  void lblBrowseClick();
  bool DetectionOff = false;  // follows "Disable County Detection"
  std::string MapsDir;
  TStringList CountyLineDistances, WaypointDistances;
  QLineEdit *ebLatitude = nullptr, *ebLongitude = nullptr, *ebNearestCtyLine = nullptr, *ebMilesToCtyLine = nullptr;
  QLineEdit *ebNearestWP = nullptr, *ebMilesToWP = nullptr, *ebMapFile = nullptr;
  QTreeWidget *lvCtyDist = nullptr, *lvWpDist = nullptr, *lvCtyInVicinity = nullptr;
  QPushButton *bbListCty = nullptr, *bbListWp = nullptr, *bnRefresh = nullptr;

 protected:
  void FormActivate() override;

 private:
  void ShowDistanceList(QTreeWidget* list, const TStringList& entries);
};
