// The county change advisories of a mobile station: the advisory panel with its mode popup, the GPS
// menu's "GPS Advises County Change" and the Display menu's location cues, the manual and automatic
// advisory on the GPS county, and the county symbols of the message rows. The window owns one,
// `GpsAdvisories`, over its advisory state `Advisory`.
#pragma once

#include <QObject>

#include <functional>
#include <memory>
#include <string>

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QStatusBar;
class QTableWidget;
class QWidget;
class TGpsDataPage;
class TMessageEngine;
class TNextCountyPanels;
struct TCountyAdvisory;

struct TGpsAdvisoryControls {
  QWidget* Window = nullptr;         // parent of the popup; the cues window is centred on it
  QStatusBar* StatusBar = nullptr;   // carries the advisory panel when the GPS box has none
  TGpsDataPage* GpsData = nullptr;   // pnGPSAction, the grid field
  QMenu *GpsMenu = nullptr, *DisplayMenu = nullptr;
  QLineEdit *LeftEntry = nullptr, *RightEntry = nullptr;  // no advisory while a QSO is being entered
  QTableWidget* YouAreIn = nullptr;  // the county the GPS marks "IN"
  QLabel* StatusPanel = nullptr;     // the status bar's third panel: the advisory's news
  std::shared_ptr<TCountyAdvisory> Advisory;
  std::string* CurrentCounty = nullptr;  // the window's current county
  std::function<TNextCountyPanels*()> NextCounty;
  std::function<TMessageEngine*()> Messages;
  std::function<void(QWidget* form)> CenterForm;
  std::function<void(const std::string& county)> ChangeCounty;  // the wizard actions' county change
  std::function<void(bool gridChase)> ShowAdvisoryDialog;
};

class TGpsAdvisories : public QObject {
 public:
  TGpsAdvisories(QObject* owner, const TGpsAdvisoryControls& controls);

  QLabel* Panel() const { return panel_; }  // pnGPSAction
  // The mode is the core's (the GPS restart file keeps it); setting it shows it on the panel.
  int Mode() const;
  void SetMode(int mode);
  void ShowMode();  // the core's mode on the panel

  // The county advisory, when the mode is not off and no QSO is being entered.
  void CheckGPSAdvisory();
  // Resolves the message rows for the current and the next county (the next one is emptied when it
  // equals the current one), shows the location cues and names the county to the GPS logs.
  void UpdateCountyMessages(const std::string& county, std::string& nextCounty);
  // Mode, re-alert interval and announcement from the advisory dialog, whose buttons first take the
  // current mode; the first GPS fix and a new contest call it.
  void ApplyGPSAdvisorySettings();
  // The automatic advisory from any mode: a pending or declined manual advisory is dropped and the
  // next detected county is applied (and announced) afresh.
  void SetAutoAdvisory();
  // The announce switch as the advisory dialog shows it; the next county change is announced afresh.
  void TakeAnnounceSetting();
  void ApplyGpsRestartToAdvisory();  // after the GPS restart file was read back

 private:
  void ShowLocationCues(QAction* item);
  TGpsAdvisoryControls controls_;
  QLabel* panel_ = nullptr;
};
