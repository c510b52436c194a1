// TfmTovraClientMain: the main window of TovraClient. Closing it ends the main loop. The window is made of
// its controls (TMainWindowControls) and of one section per subsystem side, each declared beside its
// subsystem (client/<folder>/*windowsection.h) and defined in that folder's Tovraclientmain_*.cpp. What
// stays here is the window's own: Tovraclientmain.cpp (construction and the window's shell),
// Tovraclientmain_lifecycle.cpp (creation, activation, start timer, closing, destruction),
// Tovraclientmain_panels.cpp (central display panels and the window's start state), and the contest start,
// wizard and shell menus of client/core.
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
#include "client/gps/Gpswindowsection.h"
#include "client/keyer/Keyerwindowsection.h"
#include "client/logging/Loggingwindowsection.h"
#include "client/logging/Networkwindowsection.h"
#include "client/radio/Radiowindowsection.h"
#include "platform/core/DateTime.h"
#include "platform/core/TStringList.h"

class QAction;
class QCloseEvent;
class QEvent;
class QLabel;
class QLineEdit;
class QMenu;
class QShowEvent;
class QTableWidget;
class TContestMenu;
class TSetupActions;
class TShellMenus;
class QWidget;
struct TErrorReviewOutcome;
namespace tovra::logging { struct TLogServices; }

// The application title: the program's name on the desktop, the caption of plain messages, and the
// caption of the main window while no contest is open.
inline constexpr const char kTovraClientTitle[] = "Tovra Client de Dervo";

// A list of the window's panels in an order of the window's; it does not own them.
using TPanelsList = std::vector<QWidget*>;

class TfmTovraClientMain : public QMainWindow,
                           public TMainWindowControls,
                           public TGpsWindowSection,
                           public TNetworkWindowSection,
                           public TRadioWindowSection,
                           public TCommandsWindowSection,
                           public TKeyerWindowSection,
                           public TLoggingWindowSection {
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

  TDateTime StartTime;
  int RestoreWidth = 0, RestoreHeight = 0;  // the size that "Size to Fit Center Panels" restores
  double CountyVicinityInterval = 2.0 / 1440.0;
  bool WizardOpen = false;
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

  // ---- contest start, resume and contest menu (Tovraclientmain_contest.cpp)
  QAction* NewContest1 = nullptr;  // "&New Contest", first in the File menu
  void NewContest1Click();
  // Fills the main log list from the log view file (columns from its header line, one row per QSO).
  void LoadLogViewFile();
  // True when there is a contest to work with after the dialog (one opened now or earlier in this run).
  bool ShowNewContestDialog(bool contestMayChange);
  // What follows once the New Contest dialog opened a contest, on the File menu's road and the
  // wizard's alike: the contest's help entries, exchange information and county timers, its own
  // messages with the call used, and the restart file. offerWizard: the File menu's road offers the
  // wizard. False, nothing done, when the dialog opened no contest.
  bool FinishContestStart(bool offerWizard);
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
  // The client's logging services; created over the core on first use when nobody has set them.
  tovra::logging::TLogServices* LogServices = nullptr;
  tovra::logging::TLogServices& Logs();

  // A grid of the window: no headers, no scroll bars, not editable, the last column stretched.
  static QTableWidget* NewGrid(QWidget* parent, const char* name, int rows, int columns);

 private:
  // The sections are the window too: they reach its status bar and whether it is being destroyed.
  friend class TGpsWindowSection;
  friend class TNetworkWindowSection;
  friend class TKeyerWindowSection;
  friend class TLoggingWindowSection;
  // The steps of ContestWork and the core's contest services that the window's own parts carry out.
  void ConnectContestWork();
  bool logListLoaded_ = false;        // the log list holds the log view file read in this run
  bool ownsRateMeterReload_ = false;  // the core's rate meter reload runs the window's log services
  bool ownsRateMeterCount_ = false;   // so does its count of a logged QSO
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
