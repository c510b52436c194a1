// The main window's own controls: the menu bar with the items other parts hang theirs beside, the left and right
// page controls, the centre's panels and grids, the entry lines, the status bar and the timers. The window derives
// from it, as a Qt form class does from its form's struct, and builds them (BuildLeftPages, BuildCentre,
// BuildRightPages); the areas of the window are handed the few of them they use.
#pragma once

class QAction;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
class QStatusBar;
class QTabWidget;
class QTableWidget;
class QTimer;
class QToolButton;
class QTreeWidget;
class QWidget;
class TLogListView;

struct TMainWindowControls {
  QMenuBar* MainMenu1 = nullptr;
  QMenu* SaveMsg = nullptr;                      // "&File"
  QAction* Exit1 = nullptr;                      // "E&xit"
  QAction* FormsAppearInCenterOfMain = nullptr;  // "Forms Appear In Center of Main"
  QAction* DisableAltF41 = nullptr;
  QAction* AutoFillPreviousExchangeInfo1 = nullptr;
  QAction* AutospaceaftercallinSP1 = nullptr;
  QAction* UseRightRadioAreaforPreviousQSOInfo1 = nullptr;
  QAction* MoveNotestoRightPanel1 = nullptr;
  QAction* MoveScoretoLeftPanel1 = nullptr;
  QAction* SetupExtendedLog1 = nullptr;
  QAction* ShowNetworkMessages1 = nullptr;
  QAction* ViewLocalLog1 = nullptr;
  QMenu* puBands = nullptr;  // band popup; its "tag" property is -1 after a rebuild

  QScrollArea* sbMain = nullptr;  // the client area with its scroll bars
  // Left page control.
  QTabWidget* pcStatusMap = nullptr;
  QWidget *tsBandMap = nullptr, *tsScore = nullptr, *tsGenStatus = nullptr, *tsGPS = nullptr;
  QWidget* pnSpots = nullptr;
  QLabel* pnGenSpot = nullptr;
  QLabel* pnSpotStatus = nullptr;  // "Spots enabled" once a contest is open
  QComboBox* cbSelBandMap = nullptr;
  QLineEdit *ebLeftSpotQSO = nullptr, *ebRightSpotQSO = nullptr;
  QTableWidget *sgYouAreIn = nullptr, *sgBandOps = nullptr;
  QComboBox* cbWayPoint = nullptr;
  // Centre.
  QWidget* pnValidate = nullptr;
  QTableWidget* sgCheck = nullptr;
  QWidget* pnScore = nullptr;
  QTableWidget *sgScore = nullptr, *sgTotals = nullptr;
  QGroupBox* sbMultGroup = nullptr;
  QPushButton *bnMoreScore = nullptr, *bnMoreScoreLeft = nullptr;
  QWidget* pnLogs = nullptr;
  TLogListView* lvMainLog = nullptr;  // the log list: a view over Logs().MainLog
  QToolButton *bbLogMaxDown = nullptr, *bbLogMaxUp = nullptr;
  QTableWidget *sgPosRate = nullptr, *sgTeamRate = nullptr;
  QWidget* pnNotes = nullptr;
  QPlainTextEdit* moNotes = nullptr;
  QPushButton *bnNote = nullptr, *bnReplyNote = nullptr;
  QWidget* pnQSO = nullptr;  // the QSO entry panel: both entry sides and the previous-QSO list
  QWidget *pnLeftQSOEntry = nullptr, *pnRightQSOEntry = nullptr;
  QLineEdit *ebLeftQSOEntry = nullptr, *ebRightQSOEntry = nullptr;
  QLineEdit *ebLeftFreq = nullptr, *ebRightFreq = nullptr;
  QComboBox *cbLeftSpeed = nullptr, *cbRightSpeed = nullptr;
  QLabel *pnLeftUserMsg = nullptr, *pnRightUserMsg = nullptr;
  QTreeWidget* lvPrevQso = nullptr;
  QTreeWidget* lvDistanceSim = nullptr;
  // Right page control.
  QTabWidget* pcRight = nullptr;
  QWidget *tsMessages = nullptr, *tsNetMsg = nullptr, *tsNotesRight = nullptr;
  QPlainTextEdit* moNotesRight = nullptr;
  // Status bar and its panels.
  QStatusBar* sbStatus = nullptr;
  static constexpr int kStatusPanelCount = 4;
  QLabel* StatusPanels[kStatusPanelCount] = {};
  // Timers.
  QTimer *tmStart = nullptr, *tmInitGps = nullptr, *tmServerCheck = nullptr, *tmBackUp = nullptr;
  QTimer *tmHealthCheck = nullptr, *tmSession = nullptr, *tmSendTovra = nullptr, *tmOneSecond = nullptr;
  QTimer* tmSaveSettings = nullptr;
};
