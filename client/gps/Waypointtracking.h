// TfmWaypointTracking: the always-on-top "Waypoint Tracking" window: the closest waypoints or all
// within a distance, coloured by whether they come nearer; a picked row becomes the GPS box's waypoint.
#pragma once

#include <functional>
#include <string>

#include "platform/core/TStringList.h"
#include "platform/ui/Form.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QRadioButton;
class QTreeWidget;

class TfmWaypointTracking : public TForm {
 public:
  explicit TfmWaypointTracking(QWidget* owner = nullptr);
  std::string SettingsPath;  // zzWPTrack.rst in the program's home folder
  void LoadSettings();
  void SaveSettings();
  // The refresh's rows from entries "name=miles,trend" (nearest first); false when the filter kept the
  // list as it was.
  bool ShowEntries(const TStringList& entries);
  bool WantsClosest() const;
  int ClosestCount() const;
  int MaxDistance() const;
  bool HasSelection() const;
  void PickSelected(size_t nameLength);  // Enter (50) and double click (56)
  void pnMinWpTrackerMouseDown();
  void pnMaxWpTrackerMouseDown();
  const TStringList& Trends() const { return trends_; }

  QGroupBox* gbWPSelection = nullptr;
  QRadioButton *rbClosest = nullptr, *rbAllWithin = nullptr;
  QComboBox *cbClosest = nullptr, *cbAllWithin = nullptr;
  QCheckBox *ckbEnableWPFilter = nullptr, *ckbCloseAfterSelect = nullptr;
  QLabel *pnMinWpTracker = nullptr, *pnMaxWpTracker = nullptr, *pnWaypoint = nullptr;
  QTreeWidget* lvWaypointTracking = nullptr;
  std::function<void(const std::string& pick)> Picked;  // "name,miles": the refresh takes it over
  std::function<void()> Closed;                         // the menu item loses its check mark

 protected:
  void hideEvent(QHideEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void EmptyList();
  void PaintRows();
  TStringList trends_;
};
