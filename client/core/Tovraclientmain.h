// TfmTovraClientMain: the main window of TovraClient. Closing it ends the main loop. Its member
// functions live in one source file per subsystem: Tovraclientmain.cpp (construction and the window's
// shell), Tovraclientmain_lifecycle.cpp (creation, activation, start timer, closing, destruction),
// Tovraclientmain_panels.cpp (central display panels and the window's start state).
#pragma once

#include <QMainWindow>

#include <cstdint>
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "client/commands/Commandswindowsection.h"
#include "client/core/Contestwork.h"
#include "client/core/Mainwindowcontrols.h"
#include "client/core/Windowthreads.h"
#include "client/core/Wizard.h"
#include "client/gps/Gpsrefreshsteps.h"
#include "client/logging/EntryState.h"
#include "client/logging/Entrywork.h"
#include "client/radio/Radiowindowsection.h"
#include "platform/core/DateTime.h"
#include "platform/core/TStringList.h"

class QAction;
class TMessageEngine;
class QCloseEvent;
class QEvent;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QShowEvent;
class QTableWidget;
class TfmSpellStatus;
class TfmWaypointTracking;
class TGpsDataPage;
class TGpsStatus;
class TGpsAdvisories;
class TCountyTimesList;
class TCountyLineOperation;
class TNextCountyPanels;
class TCountyStatusPanels;
class TDriverDisplayServer;
class TGpsTools;
class TKeyerPanels;
class TKeyerMenus;
class TMessagePanels;
class TNeedsPanels;
class TScoreGrids;
class TNetworkStatus;
class TNetworkMenu;
class TTeamNetwork;
class TContestMenu;
class TSetupActions;
class TShellMenus;
class TPreviousQsoList;
class TCheckGrid;
class TEntryLines;
class TLogLines;
class TEntryOptionsMenu;
class TLogTools;
class TLogRevisions;
class QWidget;
struct TErrorReviewOutcome;
namespace tovra::logging { struct TLogServices; }
class TfmNetwork;

// The application title: the program's name on the desktop, the caption of plain messages, and the
// caption of the main window while no contest is open.
inline constexpr const char kTovraClientTitle[] = "Tovra Client de Dervo";

// A list of the window's panels in an order of the window's; it does not own them.
using TPanelsList = std::vector<QWidget*>;

class TfmTovraClientMain : public QMainWindow,
                           public TMainWindowControls,
                           public TCommandsWindowSection,
                           public TRadioWindowSection {
  Q_OBJECT

 public:
  explicit TfmTovraClientMain(QWidget* owner = nullptr);
  ~TfmTovraClientMain() override;

  // Places a dialog in the centre of the main window when "Forms Appear In Center of Main" is checked;
  // otherwise leaves it where it is.
  void CenterForm(QWidget* form);

  // Brings the running window to the front for a second start of the program: restored when it was
  // minimised, then raised and activated.
  void BringForward();

  // Sets the caption from the contest name, the program file's date, the operating position and the
  // operator identifier.
  void UpdateCaption();
  // Fills the band popup with the contest's bands.
  void RebuildBandMenu();

  // ---- central display panels and start state
  void HideCentralDisplayPanels();
  void ShowCentralDisplayPanels();
  void ApplyLogColumnWidths();
  // Keeps the main log list's column widths in the core ("caption,width" per column) for the restart file.
  void StoreLogColumnWidths();
  void InitWindowState();
  void pcStatusMapChange();

  // ---- threads: start and stop the radio and GPS listeners (the device subsystems call these)
  void StartRadioListener(int side);  // 0 left, 1 right; a new event each time
  void StopRadioListeners();
  void StartGpsListener();
  void StartGpsListener(bool remote);  // of the kind given: the remote one only waits and refreshes
  bool IsGpsListenerRemote() const;
  void StopGpsListener();
  void StartSpotsRefresh();

  // Hands the core what only the window knows (geometry, scroll positions, the cues window's place,
  // the periodic identification switch, fonts); every writer of the main restart file calls it first.
  void StoreWindowFieldsInCore();
  // Writes the main, keyer, radio and GPS restart files whose settings changed since they were last
  // written (not while the wizard or a modal dialog is open, nor once the closing began). Runs every
  // second (tmSaveSettings) and right after every menu command.
  void SaveChangedSettings();

  // ---- the exception handler of the main loop
  void ApplicationException(const std::string& message);

  // Shows a text in the user message panels (1 left, 2 right, 3 both).
  void ShowUserMessage(const std::string& text, int panels);

  // ---- handlers
  void FormCreate();
  void FormShow();
  void FormActivate();
  void tmStartTimer();
  bool FormCloseQuery();
  void FormClose();
  void FormDestroy();
  void Exit1Click();

  // ---- state other subsystems and tests read
  int ActivationCount() const { return activationCount_; }
  // The names of the closing and destruction steps in the order they ran.
  const TStringList& ClosingJournal() const { return closingJournal_; }
  QString StatusPanelText(int index) const;

  // Display work of the window's threads; set it before the window is created (FormCreate starts them).
  static TWindowThreadWork& ThreadWork();
  // Where the ports dialog's current port assignments come from until that dialog keeps them itself;
  // answers false when there are none to compare.
  std::function<bool(TStringList&)> DialogPortAssignments;
  // How the close query waits after the server's disconnect request (the main thread pauses).
  std::function<void(int ms)> PauseMainThread;
  bool IsConnectedToServer = false;

  TDateTime StartTime;
  int RestoreWidth = 0, RestoreHeight = 0;  // the size that "Size to Fit Center Panels" restores
  std::string LastPrevQsoCall;              // at most 30 characters
  bool CountyDetectionDisabled = false;
  std::string CurrentCounty = "#", NextCounty = "!";
  double CountyVicinityInterval = 2.0 / 1440.0;
  int SimCallsTrigger = 2;
  std::string ExtendedLogFile;
  bool UseGpsTimeForLogging = false;
  int LogTimestampOffset = 0;
  bool OneByOneEnabled = false, OneByOneAuto = false;
  double OneByOneInterval = 60.0 / 1440.0;
  std::string OneByOneMessage;
  TDateTime NextIdTime;
  bool WizardOpen = false;
  // ---- county change advisories and county messages (client/gps/Tovraclientmain_advisory.cpp)
  void CreateAdvisoryParts();  // GpsAdvisories over Advisory, and what the advisory does for the other parts
  TGpsAdvisories* GpsAdvisories = nullptr;  // pnGPSAction's modes, the county advisory and the county messages
  // GpsAdvisories' advisory, automatic mode and county messages, which the keyer and commands reach.
  void CheckGPSAdvisory();
  void SetAutoAdvisory();
  void UpdateCountyMessages(const std::string& county, std::string& nextCounty);
  std::shared_ptr<struct TCountyAdvisory> Advisory;
  // ---- configuration wizard and its set-up actions (Tovraclientmain_wizard.cpp)
  // Builds the Radio menu and `SetupActions`, with the set-up commands of the Options and Radio menus.
  void CreateSetupActions();
  TSetupActions* SetupActions = nullptr;  // the wizard's opening and the set-up commands
  QAction* SetParameters2 = nullptr;      // SetupActions' "Set Parameters" (Radio)
  QMenu* MenuRadio = nullptr;             // "Radio"; the radio side adds its commands
  // SetupActions' steps that the start timer, the message and GPS sides and the wizard call.
  void ShowWizard(bool devicesPage);
  void ResolveCountySymbols();
  int AskCountySymbolWarning();
  void SetRadioParameters();
  // The time of a new note or a listed QSO: the GPS time when it is wanted and a GPS is in use, else the
  // computer's UTC clock plus the hour offset (the time-stamp settings).
  TDateTime GetLoggingDateTime(bool useGpsTime, const std::string& hourOffset);
  // Takes the geometry stored in the core: size, place and scroll bar positions.
  void TakeStoredGeometry();
  // The stored size and place kept on the screen; on the first start most of the screen, centred.
  void TakeStartGeometry();
  void FocusLoggingEntry();
  // The program file's last-write time, "dd-mmm-yy hh:nn".
  std::string BuiltText() const;
  // What the wizard's pages hand over; the subsystems that own the actions install them.
  TWizardActions WizardActions;
  // After the band limits dialog applied: the radios take the band table and the radio restart file
  // is written (the radio side installs it).
  std::function<void()> BandLimitsApplied;
  bool CountyValidationDone = false, GpsLogReminderShown = false;
  // ---- end of configuration wizard
  std::string CaptionText;  // the first 99 characters of the caption
  bool IsGridChase = false;
  // What a click on a band of the band popup does (the radio side installs it).
  std::function<void(const std::string& band)> BandSelect1Click;
  // Runs after each caption change: the exchange-ready indicator and the GPS log name follow the caption.
  std::function<void()> CaptionChanged;
  // The band map's spot panels, built by CreateSpotPanels.
  std::vector<QLabel*> SpotPanels;
  void CreateSpotPanels();

  // The threads and the events they wait on (owned; started by FormCreate, stopped by FormClose and
  // FormDestroy).
  TWindowThreads* Threads = nullptr;

  // ---- shell menus, options, alerts, error log tools, small dialogs
  // Builds `ShellMenus` and takes its menus and items that other subsystems reach (Tovraclientmain_shell.cpp).
  void CreateShellMenus();
  // The Display, Options and Help menus, the File menu's shell items, the "Text Doc" page, fonts,
  // layout options, user-supplied help, the new-multiplier alert and the error log tools.
  TShellMenus* ShellMenus = nullptr;
  // ShellMenus's menus, where the other subsystems put their items; its items that the county displays,
  // QSO entry and the keyboard commands reach.
  QMenu *Display2 = nullptr, *MenuOptions = nullptr, *Help1 = nullptr, *GettingStarted1 = nullptr;
  QAction *ShowCountyResults1 = nullptr, *EnableAudioAlerts1 = nullptr, *SizetoFitCenterPanels1 = nullptr;
  // ShellMenus's picture viewer for the GPS map tools, and its alert for QSO entry.
  void ViewPictureFile(const std::string& file, const std::string& label);
  void PlayNewMultSound();
  void ModifyUserInformation1Click();  // the File menu item of ShellMenus

  // What other subsystems install for these menus; an empty entry does nothing.
  std::function<void(int side)> EndManualTracking;  // the radio reads its frequency from the driver again
  std::function<void()> SizeToFitCenterPanels;
  // Shows the error review dialog with (QSO line, probable error) rows and fills the outcome.
  std::function<void(const std::vector<std::pair<std::string, std::string>>&, TErrorReviewOutcome&)> ReviewErrors;
  bool PrevQsoWanted = false;  // QSO entry shows earlier QSOs of the call in lvPrevQso

  // ---- waypoints, the GPX conversion and the GPS objects on the window (client/gps/Tovraclientmain_gps.cpp)
  QAction* DefineStops1 = nullptr;  // "Define Waypoints" in the "GPS" menu: the waypoint definition of GpsTools
  // Puts "Define Waypoints" into the GPS menu (made when missing) and makes the GPS side's objects.
  void ConnectWaypointCommands();
  void ConnectGpsObjects();  // the GPS menu's objects, the listener's work and the contest steps of the GPS side
  // What Apply rebuilds from the lines "name lat lon flag" (the core's list and file, the GPS objects,
  // the waypoint box and the contest module's path); the GPS side installs it.
  std::function<void(const TStringList& lines)> ApplyWaypoints;
  TCountyTimesList* CountyTimes = nullptr;  // "Times in Counties" (lvCtyTimes) and "Clear County Timers"
  void ResetCountyTimers();                         // after the server cleared the logs
  void HandleServerGps(const std::string& record);  // a "GPS:" record, taken while the listener is remote
  TfmSpellStatus* fmSpellStatus = nullptr;  // the open spelling window, made anew at each opening
  // ---- GPS status, threads and the GPS data page (client/gps/Tovraclientmain_gpsstatus.cpp)
  TGpsStatus* GpsStatus = nullptr;  // the receiver items, the status panel, the display refresh, the menu state
  void ShowGPSStatus();  // GpsStatus's refresh (the listener hands it to the main thread) and menu state
  void EnableGPSControls();
  TGpsRefreshSteps GpsSteps;  // the refresh's steps that the other GPS parts fill
  TGpsDataPage* GpsData = nullptr;             // GpsStatus's pnGPSData with its labels and ebGridSquare
  QAction* DisableCountyDetection1 = nullptr;  // GpsStatus's item of the GPS menu
  // ---- driver display server (client/gps/Tovraclientmain_driver.cpp)
  void ConnectDriverDisplay();
  TDriverDisplayServer* DriverServer = nullptr;  // the driver display server and the navigator dialog
  // ---- GPS menu extras, tools menu, reports and waypoint tracking (client/gps/Tovraclientmain_gpstools.cpp)
  void ConnectGpsTools();
  TGpsTools* GpsTools = nullptr;  // the GPS menu's extras, waypoint tracking and the tools menu's local work
  bool RunToolsMenuItem(const std::string& caption);  // the next-county side plans through it
  // The waypoint tracking window, shown (made first when needed); the keyboard command focuses it.
  TfmWaypointTracking* OpenWaypointTracking(bool askAfterShowing);
  // Multi-county operation's part of the contest menu's answers (code 4 ends it, 5 opens its dialog; 2 and
  // 3 start it through StartMultiCountyOperation); the county-line side installs them.
  std::function<void()> EndMultiCountyOperation, OpenMultiCountyDialog;
  // ---- next county and next crossing (client/gps/Tovraclientmain_nextcounty.cpp)
  void CreateNextCountyParts();
  TNextCountyPanels* NextCountyPanels = nullptr;  // pnNextCross, pnCrossAlert and the labels to the next line
  // ---- vicinity grid and county displays (client/gps/Tovraclientmain_countystatus.cpp)
  void CreateCountyStatusParts();
  void ShowCountyTimeDisplays();
  TCountyStatusPanels* CountyStatus = nullptr;  // sgYouAreIn's trends, the band QSOs and the Maps tab

  // ---- contest start, resume and contest menu (Tovraclientmain_contest.cpp)
  QAction* NewContest1 = nullptr;  // "&New Contest", first in the File menu
  void NewContest1Click();
  // Fills the main log list from the log view file (columns from its header line, one row per QSO).
  void LoadLogViewFile();
  // True when there is a contest to work with after the dialog (one opened now or earlier in this run).
  bool ShowNewContestDialog(bool contestMayChange);
  // The caller has set the contest name, opened the contest and pushed its settings.
  void ResumePreviousContest();
  void SetupUserInterface(bool full);
  void BuildQsyRequestRows();
  void ContestMenuItemClick(const std::string& caption);
  void BuildCenterPanelList();
  void StackRightPanels();
  void RebuildModeMenu(int side);  // ContestMenus' mode menu of side 1 or 2
  // "Rearrange Center Panels" (Display menu): the panel order dialog, then the new order.
  QAction* RearrangePanels1 = nullptr;
  void RearrangePanels1Click();
  // After a contest opened: the band map page forward with its refresh on, spots enabled, and the spot
  // entry of the logging radio's side shown.
  void PrepareWindowForOpenContest();
  int SpotPanelIndex = 0;
  // ---- spelling status of contests with spelling calls
  // "Show Spelling Status" (shown only while the contest spells words) and "Recalc Score On Each Log
  // Revision" (checked when spelling comes on).
  QAction *ShowSpellingStatus1 = nullptr, *RecalcScoreOnEachLogRevision1 = nullptr;
  // The contest definition switched spelling on or off: the menu items follow and, when on, the letters
  // are built anew and marked from the log.
  void SpellingStateChanged(bool on);
  // Opens the spelling status window (the GPS and county side builds that window and installs it).
  std::function<void()> ShowSpellingStatus;
  // The steps of the contest start, resume and set-up that other parts of the window carry out.
  TContestWindowWork ContestWork;
  // The open contest's own menu in the menu bar, the radios' mode menus and the contest journal.
  TContestMenu* ContestMenus = nullptr;
  TPanelsList CenterPanels;  // the centre panels in the stored order
  // ---- network client and team operation (Tovraclientmain_network.cpp)
  // Builds the network menu, the status panels and the network messages page; called by the constructor.
  void CreateNetworkParts();
  // The network client and the team operation: the access dialog and its client, the alive check, the
  // band operators, the Field Day hand-overs, the QSY request and the local or team view of the log.
  TTeamNetwork* TeamNetwork = nullptr;
  // TeamNetwork's steps that the GPS side, the closing, the entry and the radio side call.
  TfmNetwork* NetworkDialog();
  void NetworkServer1Click();
  bool RequestServerDisconnect();
  void CloseNetwork();
  void ShowNetErrorAdvice();
  void RefillLogList();
  void RequestQSY1Click();
  QAction* RequestQSY1 = nullptr;  // in the Radio menu
  TNetworkMenu* NetworkMenu = nullptr;  // the "Network" menu, the network messages page and the notes
  QAction* ViewTeamLog1 = nullptr;
  QAction* ServerGPS1 = nullptr;  // "Connect to Server GPS" (the GPS side gives it its action)
  TNetworkStatus* NetworkStatus = nullptr;  // pnNetworkStatus .. pnContestMatch and the band operators grid's rows
  QPlainTextEdit* moRcvdCmds = nullptr;  // NetworkMenu's received commands
  // The note dialog addressed to one operator ("" for a new note to everybody); the note side installs it.
  std::function<void(const std::string& target)> OpenNoteDialog;
  // ---- end of network client and team operation
  // The client's logging services; created over the core on first use when nobody has set them.
  tovra::logging::TLogServices* LogServices = nullptr;
  tovra::logging::TLogServices& Logs();

  // ---- logging tools (client/logging/Tovraclientmain_logtools.cpp)
  // The File menu's log tools, the backup and extended-log panels, the backup timer and the logging
  // dialogs; built over the window's controls by the constructor, with the hooks those dialogs answer.
  void CreateLogToolParts();
  TLogTools* LogTools = nullptr;
  QAction* SoapBox1 = nullptr;  // LogTools' "Prepare Soap Box": the command layer runs it as its soap box command
  void ShowBackupStatus();
  void ShowExtendedLogStatus();
  void OperatorNotes1Click();
  // The log overwrite warning; true when the operator chose to overwrite.
  bool WarnLogOverwrite(const std::string& logPath, const std::string& saveFolder, const std::string& text);
  // Sends the message of a function key ("F1" .. "F12") pressed in the soap box editor or the revise
  // dialog (the message side installs it; without it the dialog says the function is not available).
  std::function<void(const std::string& key)> SendFunctionKeyMessage;
  // ---- end of logging tools
  std::string CurrentCall;  // the call the exchange message last took from the entry (30 characters)
  // ---- message engine (client/keyer/Tovraclientmain_messages.cpp)
  std::shared_ptr<TMessageEngine> Messages;
  // At creation: the message assignments and panels, and the entry, contest and wizard steps that send.
  void ConnectMessageEngine();
  void SendMessageByName(const std::string& name);
  void EndWithCQT(int side);
  void EndWithCQTAndCall(int side);
  void EndWithQRZ(int side);
  void EndWithQRZAndCall(int side);
  void SaveMessagePanels();
  void SaveMessageAssignmentList();
  // ---- end of message engine
  // ---- keyer controls and keyer dialogs (client/keyer/Tovraclientmain_keyer.cpp)
  // The keyer and voice keyer menus, the recorder menu, the keyer status panels with their popup, the
  // speed boxes' handlers and the keyer side's hooks; called at creation before the threads start.
  void CreateKeyerControls();
  TKeyerPanels* KeyerPanels = nullptr;  // pnLeftKeyStatus, pnRightKeyStatus, puKeyCon and the speed boxes' handlers
  TKeyerMenus* KeyerMenus = nullptr;    // the Keyer, Voice Keyer and Recorders menus and the keyer dialogs
  QAction* UseInternalKeyerOfLeftRadio1 = nullptr;  // KeyerMenus' item
  void ShowKeyerAndRadioStatus();
  // After the ports dialog connected a keyer: the side keys through it, not its radio, and the displays follow.
  void KeyerConnected(int side);
  // The speed boxes and keyer status panels ("On 30 wpm", "On POT wpm", "Keyer Off"), and with
  // statusTexts the status bar's automatic-CQ text ("AutoCQ: L/R Radio OFF/OFF L/R Keyer ON/OFF").
  void UpdateDeviceStatus(bool statusTexts);
  // The Keyer menu's items from the keyers' and radios' state.
  void UpdateKeyerMenus();
  void UpdateVoiceKeyerMenu();
  // -1 the side's check-grid row is empty, 0 complete, else the first column that is empty or holds "?".
  int FindFillField(int side);
  bool CQRunning() const;
  // ---- message and command panels (client/keyer/Tovraclientmain_msgpanel.cpp)
  TMessagePanels* MessagePanels = nullptr;  // the "Messages" and "Key Assigns" pages, their rows and the template items
  // The panels' widgets from the message engine's rows: texts, keys, colours and enabled buttons.
  void ShowMessagePanels();
  void EditMessages(const std::string& file);
  // A new contest whose definition names default messages with another exchange than the template's
  // starts with them in the template and the panels.
  void LoadContestDefaultMessages();
  // The panels after the key-assignment dialog changed them, the keys with a task marked.
  void ShowAssignedKeys();
  // The key and command texts of the command panel's rows, as shown.
  std::vector<std::pair<std::string, std::string>> CommandRowTexts() const;
  // ---- end of keyer controls and panels
  // ---- QSO entry: the entry lines, the check grid and logging a QSO (Tovraclientmain_entry.cpp)
  TCheckGrid* CheckGrid = nullptr;    // sgCheck's rows, their column roles and what an entry lacks
  TEntryLines* EntryLines = nullptr;  // the entry lines' side panels and the analysis as they are typed
  TLogLines* LogLines = nullptr;      // a logged line's way into the log list and on to the files and score
  // EntryLines' side panels.
  QLabel *pnLeftMode = nullptr, *pnRightMode = nullptr, *pnLeftMultNeeds = nullptr, *pnRightMultNeeds = nullptr;
  QLabel *pnLeftDupeAltMode = nullptr, *pnRightDupeAltMode = nullptr;
  TEntryOptionsMenu* EntryOptions = nullptr;  // the "Edit" menu and the entry options of the Options menu
  QMenu* MenuEdit = nullptr;                    // EntryOptions' "Edit"
  QAction* UseSpotWindowforCallSearch1 = nullptr;  // EntryOptions' item
  TPreviousQsoList* PrevQsoList = nullptr;  // lvPrevQso's earlier QSOs and its place in the right entry area
  void CreateEntryControls();
  bool IsRadioReady(int side) const;
  void ParseEntryIntoGrid(int side, bool multiCounty);
  std::string GetEntryCall(int side, int length) const;
  void SetupCheckGrid();
  void SelectLeftRadioMode(const std::string& mode);
  void SelectRightRadioMode(const std::string& mode);
  // Logs the QSO of entry side 1 or 2; true when it was logged and written.
  bool LogQso(int side, bool isDupe);
  // The display and bookkeeping steps of one log line (own and team QSOs); false when the line could
  // not be written to the log view file.
  bool AddQsoToLog(const std::string& logLine);
  void ShowLastLogEntry();
  int LogColumnWidth(const std::string& caption) const;
  int FindLastSerialNumber();
  void AutoFillFromPreviousExchange(bool isLeft);
  // The logged QSOs with the received call, newest first, or with the received QTH, oldest first, in
  // the previous-QSO list (asks to show the list in the right entry area while it is hidden).
  void FillPreviousQsoList(const std::string& key, bool byQth = false);
  // Enter in an entry line (side 1 or 2): the Enter-key processor decides, the window carries it out.
  void EntryEnterKey(int side);
  // -1 the side's row holds nothing, 0 complete, else the first column that is empty or holds "?".
  int EntryFillField(int side) const;
  // Why the side's entry cannot be logged yet, on the status bar: the operator need not leave the line.
  void ShowEntryRefusal(int side);
  // The logging side's entry logged without a message; the multi-QSO form logs one line per county.
  bool SilentlyLogQso(bool keepCall);
  bool SilentlyLogMultiQso();
  TEntryWork EntryWork;  // what the entry and logging steps ask of the window's other parts and the devices
  // ---- score, multiplier and needs displays, rates (client/logging/Tovraclientmain_score.cpp)
  void CreateScoreParts();
  // A grid of the window: no headers, no scroll bars, not editable, the last column stretched.
  static QTableWidget* NewGrid(QWidget* parent, const char* name, int rows, int columns);
  TScoreGrids* ScoreGrids = nullptr;    // sgScoreLeft, the multiplier page and the scoring commands
  TNeedsPanels* NeedsPanels = nullptr;  // pnLeftQSONeeds, pnRightQSONeeds and both entry sides' multiplier needs
  // The whole score again from the log view file (the list is written to it first).
  void RefreshScoreDisplays();
  // The column of the logging radio's band and mode stands out in both score grids.
  void SetScoreHighlight(const std::string& band, const std::string& mode);
  void FitScoreGridToBand(const std::string& bandText);
  void RefreshNeedsPanels(int side);
  void RefreshPositionRates();
  // The numbers of a "RATES:" record (its first 19 characters) in the team rate grid.
  void ShowTeamRates(const std::string& record);
  // The session clock's tick: the time left in the session after the base caption, and the session's
  // start and end (a time that is not valid as "01/01/2010 00:00:00") to both radio drivers.
  void tmSessionTimer();
  std::string BaseCaption;  // the caption without the session clock (at most 162 characters)
  std::function<void(const std::string& start, const std::string& end)> GiveRadiosSessionTimes;
  // The bonus window over the module's score adjustment lines (a plain message until it exists).
  std::function<void(const TStringList& adjustments)> ShowMoreScore;
  // A needs cell's band clicked on side 1 or 2: the QSY message with the band, through the keyer.
  std::function<void(int side, const std::string& band)> SendQsyToBand;
  // ---- revising and deleting QSOs (client/logging/Tovraclientmain_revise.cpp)
  void CreateReviseParts();
  TLogRevisions* LogRevisions = nullptr;  // the Edit menu's revise and remove, the log list's double click and keys
  void ReviseLastLogEntry1Click();
  void RemoveLastLogEntry1Click();
  // ---- end of revising and deleting QSOs

  // ---- county-line operation (client/gps/Tovraclientmain_multicounty.cpp)
  void CreateCountyLineParts();
  TCountyLineOperation* CountyLine = nullptr;  // starting and resuming it, its key table and county QSOs
  void MultiCountyMenuResult(int code);        // CountyLine's part of a contest menu command's result
  // ---- end of county-line operation

  // Entry state shared by the analysis, the logging and the message senders.
  TEntryState Entry;

 private:
  // The steps of ContestWork and the core's contest services that the window's own parts carry out.
  void ConnectContestWork();
  bool logListLoaded_ = false;        // the log list holds the log view file read in this run
  bool ownsRateMeterReload_ = false;  // the core's rate meter reload runs the window's log services
  bool ownsRateMeterCount_ = false;   // so does its count of a logged QSO
  // ---- revisions
  // The change reaches the activity and revision logs, the log view file, the score and the server.
  void RecordLogChange(const std::string& text, bool revision);
  std::shared_ptr<tovra::logging::TLogServices> ownLogServices_;
  // ---- end of contest start, resume and contest menu

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool event(QEvent* event) override;

 private:
  void BuildLeftPages(QWidget* parent);
  QWidget* BuildCentre(QWidget* parent);
  void BuildRightPages(QWidget* parent);
  void NoteStep(const std::string& name);
  void ShowStatus(int panel, const std::string& text);
  int LastSerialNumber() const;
  void RunActivation();

  TStringList closingJournal_;
  int activationCount_ = 0;
  bool shownOnce_ = false;
  bool destroyed_ = false;
  bool settingsSavePending_ = false;  // a check of the restart files waits in the event queue
  // Every menu of the window, once, leads to a check of the restart files after its command.
  void WatchMenusForSettings();
};

// The program's main window while it exists (nullptr before and after).
extern TfmTovraClientMain* fmTovraClientMain;
