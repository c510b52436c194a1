// TfmWizard: the configuration wizard through which the operator begins every working session. Its
// Start page resumes the previous contest or starts a new one, stand-alone or networked, and either
// continues through the set-up pages or loads the previous configuration (and reconnects the previous
// session's devices) and skips the rest. The set-up pages each run one action of the main window; the
// Session page holds the session clock controls.
//
// The actions of the main window and of the device, GPS, message and keyer sides that the pages run
// are reached through TWizardActions, which the main window holds; an empty entry does nothing.
#pragma once

#include <QString>
#include <QPoint>
#include <QStringList>
#include <QVariant>

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <memory>
#include <vector>

#include "platform/core/TStringList.h"
#include "platform/ui/Form.h"

class QCheckBox;
class QComboBox;
class QFileDialog;
class QGroupBox;
class QHideEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStatusBar;
class QTabWidget;
class QWidget;
class TRadioGroup;
class TSessionPanel;

// What the wizard hands over to the main window and the other sides of the program.
struct TWizardActions {
  // Start page.
  std::function<bool(bool changeable)> ShowNewContestDialog;  // true when a contest was started
  std::function<void()> ShowNetworkDialog;
  std::function<void()> StartResumeCheck;       // the log's clean-up check, beside the contest's opening
  std::function<void()> ResumePreviousContest;  // log, dupes, scores, panels
  std::function<void()> RefreshScoreGrid;
  std::function<void()> LoadLogViewFile;
  std::function<void()> ClearAllWaypoints;     // the core's, the module's and the GPS objects' lists
  std::function<void()> AfterContestLoad;      // temporary waypoints reloaded, GPS restart file written
  std::function<void(const TStringList& lines)> SetPendingPortLines;  // the ports dialog's pending list
  std::function<void()> ReconnectPreviousDevices;  // restore the previous ports, connect all, refresh
  // Set-up pages.
  std::function<void()> ShowPortsDialog;
  std::function<int()> SelectGpsType;  // 0 no GPS, 1 local, 2 remote
  std::function<void()> StartDevices;
  std::function<void()> SetGPSParameters;
  std::function<void(bool gridChase)> ShowGPSAdvisoryDialog;
  std::function<void()> EnableGpsMenuItems;  // "Local GPS" and "Connect to Server GPS"
  std::function<void()> PlanRouteAsSequence;
  std::function<void()> DefineRouteFromCrossingFile;
  std::function<void(const std::string& file)> SetTrackingMapFile;
  std::function<void(const std::string& templateFile)> EditMessages;
  std::function<void()> SetKeyerParameters;
  std::function<void()> SetRadioParameters;
  std::function<void()> ModifyQsoEntryFonts;
  std::function<void()> ModifyLogDisplayFonts;
  std::function<void(bool on)> SetSimilarCallDisplay;
  std::function<void()> ConfigureUserHelp;
  std::function<void()> AssignKeys;
  std::function<void()> SetupLoggingTimeStamp;
  // Closing.
  std::function<bool()> TakeMessagesEdited;  // the template editor's edited flag, cleared on reading
  // Resolving the current-county symbol of edited messages.
  std::function<void(const std::string& file)> LoadMessagesAndCommands;
  std::function<void()> RestoreGpsAdvisoryMode;  // the mode saved before the editor ran
  std::function<bool()> MessagesUseCountySymbol;
  std::function<bool()> IsGpsAdvisoryAuto;
  std::function<void(const std::string& county)> ChangeCounty;
  // The county-symbol warning with its label; answers 1 route plan, 2 crossings, 3 GPS auto, 4 change
  // the in/out side, 0 resolve later.
  std::function<int(const std::string& label)> WarnCountySymbol;
  std::function<void()> ActivateAutoGPSAdvisory;
  std::function<bool()> IsWritingGpsLog;
  std::function<bool()> RemindGPSLog;             // true once the reminder has been shown
  std::function<bool()> RequestCountyValidation;  // true: "Do not show this message again."
  std::function<bool()> IsSimilarCallDisplayOn;
  std::function<void(const std::string& file)> ImportPreviousLog;  // imported with exchanges
  std::function<void()> RemindMobileLogging;
};

// What the wizard showed when its last showing ended, in plain values, for the wizard made again for the
// next showing: its named controls (checks, texts, lists and selections, enabled and hidden states, style
// sheets, status bar notes), its pages' tabs and the page it stood on. It is kept beside the standing
// wizard's reference (`fmWizard`) and forgotten with the standing dialogs; the wizard's widgets live
// only while it is shown.
struct TWizardControlValue {
  QString Key;  // the object name, with "#n" for the n-th (from 0) of a name that occurs more than once
  bool ForceDisabled = false, Hidden = false;
  int Checked = -1;  // -1: not a checkable button
  bool HasText = false;
  QString Text;      // a line edit's text, a status bar's note, a plain text's text
  bool IsList = false;
  QStringList Items;  // a combo box's items and its selection
  int Index = -1;
  QString StyleSheet;
  QVariant TabShown;  // a page's own: its tab is in the tab row
};
struct TWizardKept {
  bool Kept = false;
  bool ClosedOnce = false, FirstActivation = true;
  int Page = 0;
  int SessionRunningYear = 0;
  QPoint Position, FrameOffset;  // the window frame's place, and the inside's within the frame
  std::vector<TWizardControlValue> Controls;
};
// True once the wizard has been closed in this run, whether or not its widgets are made now.
bool WizardClosedOnce();
// The standing dialogs are freed: a wizard made after this starts afresh.
void ForgetKeptWizard();

class TfmWizard : public TForm {
  Q_OBJECT

 public:
  explicit TfmWizard(QWidget* owner = nullptr);
  ~TfmWizard() override;

  static constexpr int kFirstDayTextLength = 20;
  static constexpr int kOperatorIdLength = 15;

  // Filled by the opener before each showing.
  TStringList SessionList;
  std::string FirstDayText;  // at most kFirstDayTextLength characters
  // The events of the keyers and the local GPS, for connecting those devices from the wizard.
  int32_t LeftKeyerEventFd = -1, RightKeyerEventFd = -1, LocalGpsEventFd = -1;
  bool SessionPageEnabled = true;
  // Set by the Start page when the operator chose to auto-connect the previous session's devices;
  // cleared at each activation; the opener reads it after the modal run.
  bool ReconnectRequested = false;

  // False until the wizard has been closed for the first time in this run.
  bool ClosedOnce() const { return closedOnce_; }
  // A wizard made again comes where the one before it came when shown again: the place it was given,
  // moved by its frame (the frame goes around the inside placed there).
  void setVisible(bool visible) override;
  // Escape ends a showing through the same close query and closing sequence as the buttons.
  void reject() override;
  // Once closed, the standing wizard keeps what it shows (`TWizardKept`) and frees itself (its window,
  // its pages and the picture of them, about two megabytes): the next use of `fmWizard` makes it again,
  // showing the same. The wizard stays while its window still has the program's keyboard focus, since
  // keys pressed before the focus moved on still arrive for it. A wizard that is not the standing one
  // only gives up its window.
  void ReleaseWindow();

  // ---- pages and controls
  QTabWidget* pcWizard = nullptr;
  QWidget *tsStart = nullptr, *tsDevices = nullptr, *tsGPSParms = nullptr, *tsRoutePlan = nullptr;
  QWidget *tsTrackingMap = nullptr, *tsMsgTemplate = nullptr, *tsKeyer = nullptr, *tsRadio = nullptr;
  QWidget *tsDisplay = nullptr, *tsSession = nullptr;
  // Start.
  QGroupBox *gbStartup = nullptr, *gbWizardBehavior = nullptr, *gbOpId = nullptr;
  QRadioButton *rbResume = nullptr, *rbStartNew = nullptr;
  QLineEdit* ebResume = nullptr;
  QComboBox* cbStartNew = nullptr;
  QRadioButton *rbContinueWizard = nullptr, *rbLoadPrevNoWizard = nullptr, *rbLoadPrevAutoSkip = nullptr;
  TRadioGroup* rgOpType = nullptr;  // 0 "Standalone", 1 "Networked"
  QLineEdit* ebOpID = nullptr;
  QLabel* shLoadLog = nullptr;  // the log-loading indicator
  static constexpr int kLogLoadIndicatorSteps = 393;  // its widest, in pixels, before it starts again
  QPushButton* bnStartNext = nullptr;
  QStatusBar* sbarStart = nullptr;
  // Devices.
  QPushButton *bnDevicesNext = nullptr, *bnSkipWizard = nullptr;
  // Set GPS.
  QPushButton *bnGPSPrevious = nullptr, *bnGPSNext = nullptr, *bnSkipGPS = nullptr;
  QStatusBar* sbarGPS = nullptr;
  // Route.
  QRadioButton *rbNoPlan = nullptr, *rbSequencePlan = nullptr, *rbCrossingPlan = nullptr;
  QRadioButton* rbGoogleMapDataPlan = nullptr;
  QPushButton *bnRoutePrevious = nullptr, *bnRouteNext = nullptr, *bnGridChaseNotes = nullptr;
  // Map.
  QLineEdit* ebTrackingMap = nullptr;
  QPushButton* bnBrowseMap = nullptr;
  QCheckBox* ckbStartMap = nullptr;
  QPushButton *bnTrackingMapPrevious = nullptr, *bnTrackingMapNext = nullptr, *bnMapCloseWizard = nullptr;
  // Msg, Keyer, Radio.
  QPushButton *bnMsgPrevious = nullptr, *bnMsgNext = nullptr;
  QPushButton *bnKeyerPrevious = nullptr, *bnKeyerNext = nullptr;
  QPushButton *bnRadioPrevious = nullptr, *bnRadioNext = nullptr;
  // Display.
  QCheckBox *ckbRecalc = nullptr, *ckbDisableSaver = nullptr, *ckbShowCodes = nullptr, *ckbDisableAltF4 = nullptr;
  QCheckBox *ckbModifyFonts = nullptr, *ckbModifyLogFonts = nullptr, *ckbShowSimCalls = nullptr;
  QCheckBox *ckbUserHelp = nullptr, *ckbAssignCmds = nullptr, *ckbSetupTimeStamp = nullptr;
  QPushButton *bnCheckAll = nullptr, *bnUncheckAll = nullptr;
  QPushButton *bnDisplayPrevious = nullptr, *bnDisplayNext = nullptr;
  // Session.
  TSessionPanel* SessionPanel = nullptr;
  QPushButton *bnSessionPrevious = nullptr, *bnDone = nullptr;


  // ---- handlers
  void FormCreate();
  bool FormCloseQuery();
  void FormClose();
  void bnStartNextClick();
  void rbLoadPrevAutoSkipMouseDown();  // right button: the previous session's ports
  void bnSkipWizardClick() { close(); }
  void bnDoneClick() { close(); }
  void bnMapCloseWizardClick() { close(); }
  void ResumeContest(bool autoConnect);
  // False when the operator cancelled the new contest dialog.
  bool StartNewContest();
  // Set-up pages.
  void bnDevicesNextClick();
  void bnGPSNextClick();
  void bnSkipGPSClick();
  void bnRouteNextClick();
  void bnGridChaseNotesClick();
  void bnBrowseMapClick();
  void bnTrackingMapNextClick();
  void bnMsgNextClick();
  void bnMsgPreviousClick();
  void bnKeyerNextClick();
  void bnRadioNextClick();
  void bnDisplayNextClick();
  void bnCheckAllClick();
  void bnUncheckAllClick();
  // Fills the Session page from the contest's sessions.
  void FillSessions();

  // Makes a page's tab visible (or not), and moves to a page with the focus on a button.
  void ShowTab(QWidget* page, bool visible);
  bool TabVisible(QWidget* page) const;
  void GoTo(QWidget* page, QPushButton* focus = nullptr);
  // The text of the start page's status bar.
  QString StartStatus() const;
  QString GPSStatus() const;

 protected:
  void FormShow() override;
  void FormActivate() override;
  void closeEvent(QCloseEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Keys that arrive for the wizard's window once it is closing (the window system queued them while
  // it still had the focus) are the operator's first keys of the entry line: they go to the main window.
  bool HandsKeysToMainWindow(QEvent* event);
  // A key pressed in the same instant as a click reaches the window before the click: a text key
  // that the focused control takes no text from is held, and once the click closes the wizard it goes
  // on to the main window with those typed after it (a key older than the click stays unused, as it
  // was on the control).
  bool HoldsKeyOfAClick(QEvent* event);
  void HandOnKeysOfTheClick();
  void ForwardToMainWindow(const QKeyEvent& key);
  void BuildStartPage();
  void BuildSetupPages();
  // Runs a hand-over of the main window when it is installed.
  static TWizardActions* Actions();
  template <typename F, typename... A>
  static void Run(F TWizardActions::*action, A&&... args) {
    TWizardActions* actions = Actions();
    if (actions != nullptr && actions->*action) (actions->*action)(std::forward<A>(args)...);
  }
  void ApplyStoredBehaviour();
  void EnableMainMenus();
  // The wizard's values into `kept`, and back from it into a wizard just made.
  void KeepValues(TWizardKept& kept) const;
  void TakeKeptValues(const TWizardKept& kept);
  // Gives up the window, or the whole wizard once its values are kept.
  void ReleaseNow();

  QPoint keptFrameOffset_;  // of the wizard this one was made again for, until it is shown
  QPoint framePosition_, frameOffset_;  // this one's, when it last closed
  bool closedOnce_ = false;
  bool firstActivation_ = true;
  bool closing_ = false;
  bool keysToMainWindow_ = false;
  std::vector<std::unique_ptr<QKeyEvent>> heldKeys_;
  bool keysAfterTheResume_ = false;  // the start page's road hands them on once the entry line has the focus
  quint64 lastClickTime_ = 0;  // the window system's time of the last mouse button released on the window
  QMetaObject::Connection releaseOnFocusChange_;  // the showing is ending: keys for its window go to the main window
  // The earlier-log readings done before this showing: what the showing read itself (a resume's logs)
  // and left unchanged is not read again when it closes.
  uint64_t readingsBeforeShowing_ = 0;
};
