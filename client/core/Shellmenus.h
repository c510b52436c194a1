// The main window's shell menus: the Display, Options and Help menus and the File menu's shell items,
// their documents, fonts, layout options, user-supplied help, the "Text Doc" page, the new-multiplier
// alert, the error log tools and the application-wide key filter. The window owns one, `ShellMenus`.
#pragma once

#include <QObject>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class QAction;
class QEvent;
class QFont;
class QMenu;
class QMenuBar;
class QPlainTextEdit;
class QScrollArea;
class QTabWidget;
class QTableWidget;
class QTreeWidget;
class QWidget;
class TLogListView;
class TNewMultAlert;
class TScreenSaverInhibitor;
class TTovraClientApp;
struct TErrorReviewOutcome;
struct TFontSetting;
struct TWindowSettings;
namespace tovra::logging { class TLogViewCore; }

// The object name of the main window's application-wide key filter.
inline constexpr const char kShellKeyFilterName[] = "ShellKeyFilter";

// (QSO line, probable error) rows of the error log.
using TErrorReviewRows = std::vector<std::pair<std::string, std::string>>;
using TReviewErrors = std::function<void(const TErrorReviewRows&, TErrorReviewOutcome&)>;

struct TShellMenusControls {
  QWidget* Window = nullptr;           // owner of the dialogs and the actions; its frame centres forms
  QMenuBar* MenuBar = nullptr;         // MainMenu1: Display, Options and Help are added to it
  QMenu* FileMenu = nullptr;           // SaveMsg: the shell items stand before Exit
  QAction* Exit = nullptr;             // Exit1
  QScrollArea* ClientArea = nullptr;   // sbMain: the "Show ..." items scroll it
  QTabWidget* LeftPages = nullptr;     // pcStatusMap
  QTabWidget* RightPages = nullptr;    // pcRight: gets the hidden "Text Doc" page
  QWidget *ScorePanel = nullptr, *ScorePage = nullptr;  // pnScore, and tsScore of the left pages
  QWidget *NotesPanel = nullptr, *NotesPage = nullptr;  // pnNotes, and tsNotesRight of the right pages
  QTableWidget* YouAreIn = nullptr;    // sgYouAreIn: "Show County Results" needs a county in it
  std::vector<QWidget*> EntryFields;   // the QSO entry fonts: both entry lines, both spot entries
  QWidget* SimilarCalls = nullptr;     // lvDistanceSim
  TLogListView* Log = nullptr;         // lvMainLog
  QTreeWidget* PrevQsos = nullptr;     // lvPrevQso: takes the right entry area when wanted
  QWidget* RightEntry = nullptr;       // pnRightQSOEntry
  bool* PrevQsoWanted = nullptr;       // the window's switch, which QSO entry sets too
  // The window's option items that these menus place and handle.
  QAction *CentredForms = nullptr, *DisableAltF4 = nullptr, *PrevQsoArea = nullptr;
  QAction *ScoreToLeft = nullptr, *NotesToRight = nullptr;
  // Items of other subsystems that stand in these menus: Options' entry items, Display's log views and
  // scoring items; the shell places them only, except the three it also handles.
  QAction *AutoFill = nullptr, *Autospace = nullptr, *SetupExtendedLog = nullptr;
  QAction *ShowNetworkMessages = nullptr, *ViewLocalLog = nullptr;
  QAction *RearrangePanels = nullptr, *ShowSpellingStatus = nullptr, *RecalcScore = nullptr;

  std::function<void(QWidget* form)> CenterForm;
  std::function<void(int panel, const std::string& text)> ShowStatus;
  // Opening a top-level menu hands the radio side its frequency again (1 left, 2 right).
  std::function<void(int side)> EndManualTracking;
  std::function<void()> ModifyUserInformation, SizeToFit, RearrangePanelsClick, ShowSpellingStatusClick;
  std::function<void()> ShowLastLogEntry;
  // The contest's moves of the score and the notes onto their pages.
  std::function<void()> ShowScorePage, ShowNotesPage;
  // After corrected QSOs went into the log: the log list is read again and the score recomputed.
  std::function<void()> ReloadLog;
  std::function<tovra::logging::TLogViewCore&()> LogView;
  const TReviewErrors* ReviewErrors = nullptr;  // the window's, which the log tools install
  // The window's key dispatch, asked before the shell's own keys.
  std::function<bool(QObject* target, QEvent* event)> DispatchKey;
};

class TShellMenus : public QObject {
 public:
  TShellMenus(QObject* owner, const TShellMenusControls& controls);

  QMenu *Display2 = nullptr, *MenuOptions = nullptr, *Help1 = nullptr;  // "Display", "Options", "Help"
  QMenu *GettingStarted1 = nullptr, *UsersuppliedHelp1 = nullptr;
  QAction *ModifyUserInformation1 = nullptr, *Postto3830Reflector1 = nullptr;
  QAction *ReviewErrorLog1 = nullptr, *SaveErrorLog1 = nullptr, *ClearErrorLog1 = nullptr;
  QAction *Display1 = nullptr, *LogDisplayFonts1 = nullptr, *SimilarCallFonts1 = nullptr;
  QAction *SizetoFitCenterPanels1 = nullptr, *ShowLeftStatus1 = nullptr, *ShowCenterPanels1 = nullptr;
  QAction *ShowRightStatusPanels1 = nullptr, *DisableScreenSaver1 = nullptr, *ShowCountyResults1 = nullptr;
  QAction *EnableAudioAlerts1 = nullptr, *TestAudioAlerts1 = nullptr, *ConfigureUserSuppliedHelp1 = nullptr;
  QAction *RulesviaSponsorWebsite1 = nullptr, *ContestspecificTips1 = nullptr, *ProgramUse1 = nullptr;
  QAction* About1 = nullptr;
  QWidget* tsText = nullptr;  // the "Text Doc" page of the right page control, shown once a text is docked
  QPlainTextEdit* moTextDoc = nullptr;
  std::string DockedPictureFile, DockedPictureLabel;  // at most 260 and 19 characters
  bool ScoreShownAsPage = false, NotesShownAsPage = false;
  std::shared_ptr<TNewMultAlert> NewMultAlert;  // one per window: a missing device is reported once
  // Follows the "Disable Screen Saver" check mark, whoever sets it (the menu, the wizard, a restart).
  std::shared_ptr<TScreenSaverInhibitor> ScreenSaver;

  void SaveMsgClick();
  void Display2Click();
  void MenuOptionsClick();
  void Help1Click();
  // Opens the document or page of a shell item of the Help or File menu by its item name.
  void OpenShellItem(const std::string& itemName);
  void RulesviaSponsorWebsite1Click();
  void ContestspecificTips1Click();
  void ProgramUse1Click();
  void About1Click();
  void ConfigureUserHelp();
  void BuildUserHelpMenu();
  void RefreshUserHelpMenu(const std::string& contestName);
  void ShowUserHelpItem(QAction* item);
  void ViewPictureFile(const std::string& file, const std::string& label);
  void ViewTextFile(const std::string& file, const std::string& label);
  void DockTextFile(const std::string& file, const std::string& label);
  void ModifyQsoEntryFonts();
  void ModifyLogDisplayFonts();
  void ModifySimilarCallFonts();
  void FormsAppearInCenterOfMainClick();
  void UseRightRadioAreaforPreviousQSOInfo1Click();
  void MoveScoretoLeftPanel1Click();
  void MoveNotestoRightPanel1Click();
  // The moves of the score and the notes between their centre panel and a side page.
  void MoveScoreToPage(bool onPage);
  void MoveNotesToPage(bool onPage);
  void ShowLeftStatus1Click();
  void ShowCenterPanels1Click();
  void ShowRightStatusPanels1Click();
  void DisableAltF41Click();
  // The application-wide key filter: Alt+F4 while "Disable Alt F4" is checked, and Alt+Space always.
  bool FilterApplicationMessage(QObject* target, QEvent* event);
  void PlayNewMultSound();
  void TestAudioAlerts1Click();
  void ReviewErrorLog1Click();
  void SaveErrorLog1Click();
  void ClearErrorLog1Click();

  // The core's note of a font: its size, family and style.
  static void KeepFont(const QFont& font, TFontSetting& setting);

 private:
  void ModifyFonts(const std::string& status, const std::vector<QWidget*>& targets, TFontSetting TWindowSettings::*kept);
  void ShowStatus(int panel, const std::string& text);

  TShellMenusControls controls_;
};
