// The radio side of the main window: the radio strip's panels per side (status, RIT/XIT, quick mode
// QSY), the frequency boxes as input fields, the radio menus and pop-ups, manual tracking, and the band
// map's range, sort, count and filter controls. It reaches the window only through the controls it is
// handed; the window owns one, `RadioStrip`, made by ConnectRadioSide.
#pragma once

#include <QObject>
#include <QPoint>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/TStringList.h"

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QWidget;
class TTovraClientApp;
class TWindowThreads;

struct TRadioStripControls {
  // The parent of the strip's pop-ups and dialogs, where it finds the panels it looks up by name
  // ("pnMinsOnBand") and keeps the logging band and mode it last showed.
  QWidget* Window = nullptr;
  // Per side, index 0 left, 1 right.
  QWidget* EntryPanels[2] = {};       // pnLeftQSOEntry: its grid takes the status panels and "Spot"
  QWidget* MoreColumns[2] = {};       // pnLeftMore: the "More" button heads it (else the entry panel)
  QLineEdit* FrequencyBoxes[2] = {};  // ebLeftFreq
  QLabel* ModePanels[2] = {};         // pnLeftMode
  QLineEdit* Entries[2] = {};         // ebLeftQSOEntry
  QLineEdit* SpotEntries[2] = {};     // ebLeftSpotQSO
  QComboBox* SpeedBoxes[2] = {};      // cbLeftSpeed
  QMenu* Bands = nullptr;             // puBands: the frequency box's right-button pop-up
  QTableWidget* CheckGrid = nullptr;  // sgCheck: redrawn when radio tracking resumes
  QComboBox* Waypoints = nullptr;     // cbWayPoint
  QMenuBar* MenuBar = nullptr;        // MainMenu1
  QMenu* Before = nullptr;            // MenuOptions: the "Spots" menu stands before it
  QMenu* RadioMenu = nullptr;         // MenuRadio: the strip adds its commands
  QMenu* EditMenu = nullptr;          // MenuEdit: "Clear Logging Spot Entry "
  QAction* SetParameters = nullptr;   // SetParameters2: enabled while a radio is connected
  QTabWidget* LeftPages = nullptr;    // pcStatusMap
  QWidget* BandMapPage = nullptr;     // tsBandMap: the band map's panels go into its column
  QWidget* Spots = nullptr;           // pnSpots: the spot rows' panel
  QComboBox* BandMapBand = nullptr;   // cbSelBandMap
  QLabel* SpotStatus = nullptr;       // pnSpotStatus
  QTabWidget* RightPages = nullptr;   // pcRight
  QWidget* MessagesPage = nullptr;    // tsNetMsg: shown once spots are enabled
  QPlainTextEdit* ReceivedCommands = nullptr;  // moRcvdCmds: the newest spot of the feed
  // The window's state the strip shares.
  const std::vector<QLabel*>* SpotPanels = nullptr;  // the band map's rows, made after the strip
  bool* SpotPickupMark = nullptr;                    // two, per side
  const int* BandMapSelection = nullptr;
  bool* BandMapRefreshOn = nullptr;
  TWindowThreads* Threads = nullptr;
  // The window's hooks of these names, read when used: other parts install them after the strip is made.
  const std::function<void()>* StopAutoCQ = nullptr;                                    // EntryWork's
  const std::function<void(int side, const std::string& name)>* SendMessage = nullptr;  // EntryWork's
  const std::function<void(int side, const std::string& text)>* SendCwText = nullptr;   // EntryWork's
  const std::function<void(int side, TStringList& modes)>* RadioModeNames = nullptr;    // ContestWork's
  // The window's steps.
  std::function<bool()> Closing;  // the window has begun to close
  std::function<void(QWidget* form)> CenterForm;
  std::function<void(int index)> StartRadioListener;  // 0 left, 1 right
  std::function<void()> StartSpotsRefresh, FocusLoggingEntry, ShowKeyerAndRadioStatus, UpdateKeyerMenus,
      UpdateVoiceKeyerMenu, RequestQsy, AfterGpsChange;
  std::function<void(bool statusTexts)> UpdateDeviceStatus;
  std::function<void(int side)> RefreshNeeds, RebuildModeMenu, KeyerConnected;
  std::function<void(int side, const std::string& mode)> SelectRadioMode;
  std::function<void(const std::string& band, const std::string& mode)> SetScoreHighlight;
  std::function<void(const std::string& band)> FitScoreGridToBand;
  std::function<void(const std::string& text, int panels)> ShowUserMessage;
  std::function<QPoint(int side)> MorePoint;  // where a side's "More" pop-up opens
};

class TRadioStrip : public QObject {
 public:
  TRadioStrip(QObject* owner, const TRadioStripControls& controls);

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
  QAction* RequestQsy = nullptr;  // "Request QSY": the window's team operation answers it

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
  // Disconnects and connects the side again. While a driver's window runs (its dialog, or any modal
  // window, on the stack) the reconnect waits: it runs when the driver's call has ended, else at the
  // next health check; the radio is not asked about again meanwhile.
  void ReconnectToLoggingRadio(int side);
  bool ReconnectPending(int side) const { return (side == 1 || side == 2) && reconnectPending_[side - 1]; }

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
  // The server's spot record into the spot pool, then the band map again.
  void AddServerSpot(const std::string& record);
  // The newest spot of the feed into the network messages, which start afresh past 100 lines.
  void AddRemoteSpotLine();

 private:
  // While a radio is being taken over by hand, the team hears nothing of the values it held before
  // the operator's choice.
  bool holdServerReports_ = false;
  bool shownSilent_[2] = {false, false};
  bool reconnectPending_[2] = {false, false};
  // What the last health check found of a side's radio keyer off its keyer's speed (zeros when on it).
  struct TRadioKeyerOff {
    int Speed = 0, Reported = 0;
    uint64_t Requests = 0;
  };
  TRadioKeyerOff radioKeyerOff_[2];
  void KeepRadioKeyerInStep();
  void RunPendingReconnect(int side);
  void Build();
  void BuildPanels();
  void BuildMoreButtons();
  void BuildMenus();
  void BuildBandMap();
  void ConnectHooks();
  QLineEdit* Box(int side) const { return controls_.FrequencyBoxes[side == 1 ? 0 : 1]; }
  void MoveHighlightTo(int tag);
  void HookSpotRows();
  void SendSpotRowToRadio(int tag, bool byKey);
  // After radios were connected, disconnected or tracked by hand: menus, boxes, panels, score column.
  void AfterRadioChange();
  size_t hookedRows_ = 0;
  TTovraClientApp* Core() const;
  TRadioStripControls controls_;
};
