// The driver's seat: the driver display records sent to a display over TCP, the large-print
// "Navigator Information" dialog and the dialog that sets the driver network's port.
#pragma once

#include <initializer_list>
#include <string>
#include <utility>

#include "platform/core/TStringList.h"
#include "platform/ui/Form.h"

class QLineEdit;
class QTreeWidget;

// What one send of driver records is made of; the window gathers it from its displays and the core.
struct TDriverRecordInputs {
  int NextCountyStatus = 0;  // 0 none, 1 radial distance (off track), 2 drive path (on track)
  int TenMinuteRate = 0;
  std::string QsoTotal, MultTotal;
  int Score = 0;
  std::string County, CountyTime;        // the you-are-in grid's first county, "hh:nn:ss"
  std::string NextCrossing;              // the next-crossing panel's text ("FROM-TO-...")
  std::string TimeToNext, MilesToNext;
  TStringList NearestWaypoints;          // "name=miles,trend", nearest first
  double SpeedMph = 0;
};

// The six kinds of record (three waypoint records) in sending order, each cut to 50 characters.
TStringList BuildDriverRecords(const TDriverRecordInputs& in);
// The next county of a next-crossing text: after the first "-", up to a second one; empty when the text
// has nothing before or after a "-".
std::string NextCountyOfCrossingText(const std::string& crossing);
// Creates a small window settings file with its default KEY=VALUE lines when it does not exist.
void EnsureSettingsFile(const std::string& path, std::initializer_list<std::pair<const char*, const char*>> defaults);
// A whole port number from 1 to 65535; false for anything else.
bool ParseDriverPort(const std::string& text, int& port);

class TfmDriverDisplay : public TForm {
 public:
  explicit TfmDriverDisplay(QWidget* owner = nullptr);
  std::string SettingsPath;  // zzDriverDisplay.rst beside the program
  // Creates the settings file with its defaults when missing and moves the dialog to FORM_TOP and
  // FORM_LEFT; values that are no whole numbers leave it where it is.
  void LoadPosition();
  void SavePosition();
  QLineEdit *ebCurCounty = nullptr, *ebMilesToNext = nullptr, *ebTimeToNext = nullptr, *ebNextCounty = nullptr;
  QLineEdit *ebStatus = nullptr, *ebSked = nullptr;
  QTreeWidget* lvWaypointTracking = nullptr;

 protected:
  void closeEvent(QCloseEvent* event) override;
};

class TfmSetDriverPort : public TForm {
 public:
  explicit TfmSetDriverPort(QWidget* owner = nullptr);
  QLineEdit* ebDriverPort = nullptr;
  bool Applied() const { return applied_; }
  void bnApplyClick();

 protected:
  void FormActivate() override { applied_ = false; }

 private:
  bool applied_ = false;
};
