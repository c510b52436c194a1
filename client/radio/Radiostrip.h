// The radio side of the main window: the radio strip's panels per side (status, RIT/XIT, quick mode
// QSY), the frequency boxes as input fields, the radio menus and pop-ups, manual tracking, and the band
// map's range, sort, count and filter controls. The window owns one, made by ConnectRadioSide.
#pragma once

#include <QObject>
#include <QPoint>

#include <cstddef>
#include <string>

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class TfmTovraClientMain;
class TTovraClientApp;

class TRadioStrip : public QObject {
 public:
  explicit TRadioStrip(TfmTovraClientMain& window);

  // ---- per side, index 0 left, 1 right
  QLabel* RadioStatus[2] = {};  // pnLeftRadioStatus: "Manual tracking", "Radio idle", ...
  QLabel* RitXit[2] = {};       // pnLeftRitXit
  QLabel* ModeQsyFreq[2] = {};  // pnLeftModeQsyFreq
  QPushButton* LocalSpot[2] = {};  // bnEnterLeftLocalSpot: "Spot"
  QPushButton* More[2] = {};       // bnLeftMore: "More"
  QMenu* RadioKeyer[2] = {};       // puLeftRadioKeyer: "Left Radio", "Left Keyer"
  QAction* TrackManually[2] = {};  // "Track Left Radio Manually"
  QAction *BandUp[2] = {}, *BandDown[2] = {};
  QMenu* ChangeMode[2] = {};  // "Change Mode of Left Radio"
  QAction *BandUpLogging = nullptr, *BandDownLogging = nullptr, *ToggleAlternate = nullptr,
          *TuneLogging = nullptr, *ImposeQsyRule = nullptr, *SendSsbFrequency = nullptr,
          *ConnectDisconnect = nullptr;
  QMenu *puModes = nullptr, *puRitXit = nullptr;

  // ---- band map
  QLabel *pnBandMin = nullptr, *pnBandMax = nullptr, *pnSpotsOnBand = nullptr, *pnHiLiteSpot = nullptr;
  QLabel* FilterCaptions[4] = {};  // pnMaxFilterAge, pnFilterRegions, pnSpotSources, pnSpotFilterModes
  QPushButton* bnSortSpots = nullptr;
  QMenu *puSpotRanges = nullptr, *puSortSpots = nullptr, *Spots1 = nullptr, *Bandwidth = nullptr;
  QAction* FollowLoggingRadio1 = nullptr;
  int ShownRows = 0;
  int Selection = 1;  // the child index of the selected row (2 and up), 1 for none
  bool SpotsEnabled = false;
  int HalfWidth = 200;  // of the "Bandwidth" menu, kept for the restart file

  // ---- 5.120: displays
  void UpdateRadioDisplay(int side);  // the main-thread part of one radio event
  void ShowRadioIdleState();
  // The status panels: manual tracking, idle, logging or enabled.
  void PaintRadioStatus();
  void UpdateRitXitPanel(int side);
  void ColourFrequencyBox(int side);
  void UpdateModeQsyPanels();
  void TrackLoggingBandInScore();
  void SendFrequencyToServer();
  // The logging radio's mode, then its frequency, to the team server (while connected).
  void SendModeAndFrequencyToServer();
  void ResumeRadioTracking();
  void RefreshNeeds(int side);
  // Frequency boxes.
  void FrequencyBoxChanged(int side);
  void ApplyFrequencyEntry(int side);
  void ApplyLoggingFrequencyText(const std::string& text);
  void ChangeLoggingBand(int band);
  // True (after its dialog) when no radio logs.
  bool WarnNoLoggingRadio();
  // The entry lines' no-frequency dialog: connect a radio, track one by hand, or nothing.
  void AskForRadio(int side);
  void HealthCheck();
  // Once a second (tmRadioWatch): a logging radio quiet for a while is asked again on its own thread,
  // and one that stays quiet is shown as silent in its status panel until it answers.
  void WatchLoggingRadio();
  // The radio's frequency and mode read on its listener's thread, pauses and all; false without one.
  bool AskRadioOnItsThread(int side);
  static constexpr int PollQuietSeconds = 2, SilentSeconds = 4;
  void ReconnectToLoggingRadio(int side);

  // ---- 5.121: menus and commands
  void UpdateRadioMenus();
  // The "More" pop-ups: their items, where they open, and what each item does.
  void RebuildRadioKeyerPopups();
  QPoint MorePoint(int side) const;
  void PopUpMore(int side);
  void RadioKeyerSelect(int side, const std::string& caption);
  void StartManualTracking(int side);
  void StopManualTracking(int side);
  void TrackManuallyClick(int side);
  bool IsTrackedByHand(int side) const;
  void StepBand(int side, bool up);
  void SelectBand(int side, int band);
  void RebuildModePopup(int side);
  void ModeSelect(int side, const std::string& mode);
  // The ports dialog reaches the window's listeners and displays through these (it is made after the window).
  void PreparePortsDialog();
  void ShowPortsDialog();
  void StartDevices();
  void RefreshAfterPortChange();
  // The temporary waypoint file into the GPS objects and the waypoint box.
  void ReloadTempWaypoints();
  void SendSsbFrequencyClick();

  // ---- 5.122: band map
  void SelectBandMapBand();
  void RefreshBandMap();
  void FollowLoggingBand();
  void RebuildRangePopup();
  void RangeSelect(const std::string& caption);
  void SortSpots(int method);
  void SpotRowClicked(int tag);
  void SelectSpotRow();
  void TakeSpotIntoEntry(int side);
  int FindSpotRow(const std::string& call) const;
  void ShowSpotFilterDialog(int openOn);
  void SetBandMapBandwidth(int halfWidth);
  void EnableSpots();
  // The server's spot status: "Spots: enabled" or "Spots disabled".
  void ShowSpotStatus(bool enabled);
  // The entry line's "Spot" button (bnEnterLeftLocalSpotClick): the last call of the side's entry
  // becomes a local spot, the entry is cleared and the band map comes forward with its spot entry.
  void AddLocalSpot(int side);
  void ClearLoggingSpotEntry();  // Edit "Clear Logging Spot Entry "

 private:
  // While a radio is being taken over by hand, the team hears nothing of the values it held before
  // the operator's choice.
  bool holdServerReports_ = false;
  bool shownSilent_[2] = {false, false};
  void Build();
  void BuildPanels();
  void BuildMoreButtons();
  void BuildMenus();
  void BuildBandMap();
  void ConnectHooks();
  void MoveHighlightTo(int tag);
  void HookSpotRows();
  void SendSpotRowToRadio(int tag, bool byKey);
  // After radios were connected, disconnected or tracked by hand: menus, boxes, panels, score column.
  void AfterRadioChange();
  size_t hookedRows_ = 0;
  TTovraClientApp* Core() const;
  TfmTovraClientMain& w_;
};
