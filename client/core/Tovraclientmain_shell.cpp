// TfmTovraClientMain: the shell menus on the window. The Display, Options and Help menus, the File
// menu's shell items, their documents, fonts and layout options, the new-multiplier alert, the error
// log tools and the key filter are `ShellMenus`; the window hands it its controls and steps.
#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QTreeWidget>

#include "client/core/Shellmenus.h"
#include "client/core/Tovraclientmain.h"
#include "client/logging/LogServices.h"
#include "platform/ui/Controls.h"

// Builds the shell menus by giving one TShellMenus object the window's controls, its option items
// and a set of callbacks, then takes some of the menu items back into the window's own fields. The
// object gets the controls as they stand when this runs, so they must be created first. The
// callbacks capture the window and look up their target when a command calls them. Several targets
// are optional hooks, tested at each call, so they may be filled in later. CreateSetupActions
// reads MenuOptions to place the Radio menu, so this method has to run before it.
void TfmTovraClientMain::CreateShellMenus() {
  // The window's items that stand in the Display menu among the shell's.
  RearrangePanels1 = NewNamed<QAction>(this, "RearrangePanels1", "Rearrange Center Panels");
  ShowSpellingStatus1 = NewNamed<QAction>(this, "ShowSpellingStatus1", "Show Spelling Status");
  // Hidden and disabled are separate states: code that offers this command must set both back.
  ShowSpellingStatus1->setVisible(false);
  ShowSpellingStatus1->setEnabled(false);
  RecalcScoreOnEachLogRevision1 =
      NewNamed<QAction>(this, "RecalcScoreOnEachLogRevision1", "Recalc Score On Each Log Revision");

  // The three actions above are passed in here, which is why they are created before this object.
  ShellMenus = new TShellMenus(
      this, {.Window = this,
             .MenuBar = MainMenu1,
             .FileMenu = SaveMsg,
             .Exit = Exit1,
             .ClientArea = sbMain,
             .LeftPages = pcStatusMap,
             .RightPages = pcRight,
             .ScorePanel = pnScore,
             .ScorePage = tsScore,
             .NotesPanel = pnNotes,
             .NotesPage = tsNotesRight,
             .YouAreIn = sgYouAreIn,
             .EntryFields = {ebLeftQSOEntry, ebRightQSOEntry, ebLeftSpotQSO, ebRightSpotQSO},
             .SimilarCalls = lvDistanceSim,
             .Log = lvMainLog,
             .PrevQsos = lvPrevQso,
             .RightEntry = pnRightQSOEntry,
             .PrevQsoWanted = &PrevQsoWanted,
             .CentredForms = FormsAppearInCenterOfMain,
             .DisableAltF4 = DisableAltF41,
             .PrevQsoArea = UseRightRadioAreaforPreviousQSOInfo1,
             .ScoreToLeft = MoveScoretoLeftPanel1,
             .NotesToRight = MoveNotestoRightPanel1,
             .AutoFill = AutoFillPreviousExchangeInfo1,
             .Autospace = AutospaceaftercallinSP1,
             .SetupExtendedLog = SetupExtendedLog1,
             .ShowNetworkMessages = ShowNetworkMessages1,
             .ViewLocalLog = ViewLocalLog1,
             .RearrangePanels = RearrangePanels1,
             .ShowSpellingStatus = ShowSpellingStatus1,
             .RecalcScore = RecalcScoreOnEachLogRevision1,
             .CenterForm = [this](QWidget* form) { CenterForm(form); },
             .ShowStatus = [this](int panel, const std::string& text) { ShowStatus(panel, text); },
             .EndManualTracking =
                 [this](int side) {
                   // Tests the window's hook of the same name, not this callback; while the hook
                   // is empty the command does nothing.
                   if (EndManualTracking) EndManualTracking(side);
                 },
             .ModifyUserInformation = [this] { ModifyUserInformation1Click(); },
             .SizeToFit =
                 [this] {
                   if (SizeToFitCenterPanels) SizeToFitCenterPanels();
                 },
             .RearrangePanelsClick = [this] { RearrangePanels1Click(); },
             .ShowSpellingStatusClick =
                 [this] {
                   if (ShowSpellingStatus) ShowSpellingStatus();
                 },
             .ShowLastLogEntry = [this] { ShowLastLogEntry(); },
             .ShowScorePage =
                 [this] {
                   // The contest side supplies this hook; without it the request is dropped
                   // quietly.
                   if (ContestWork.ShowScorePage) ContestWork.ShowScorePage();
                 },
             .ShowNotesPage =
                 [this] {
                   if (ContestWork.ShowNotesPage) ContestWork.ShowNotesPage();
                 },
             .ReloadLog =
                 [this] {
                   // The log is loaded before the score grid is refreshed. Each hook is tested by
                   // itself, so one still runs when the other is not set.
                   if (ContestWork.LoadLogViewFile) ContestWork.LoadLogViewFile();
                   if (ContestWork.RefreshScoreGrid) ContestWork.RefreshScoreGrid();
                 },
             .LogView = [this]() -> tovra::logging::TLogViewCore& { return Logs().LogView; },
             .ReviewErrors = &ReviewErrors,
             .DispatchKey = [this](QObject* target, QEvent* event) { return DispatchKeyEvent(target, event); }});
  // These are second pointers to the same menu items, so a change made through the window's field
  // shows in the shell's menus too.
  Display2 = ShellMenus->Display2;
  MenuOptions = ShellMenus->MenuOptions;
  Help1 = ShellMenus->Help1;
  GettingStarted1 = ShellMenus->GettingStarted1;
  ShowCountyResults1 = ShellMenus->ShowCountyResults1;
  EnableAudioAlerts1 = ShellMenus->EnableAudioAlerts1;
  SizetoFitCenterPanels1 = ShellMenus->SizetoFitCenterPanels1;
}

// Needs the object that CreateShellMenus makes, as does PlayNewMultSound; neither tests the
// pointer.
void TfmTovraClientMain::ViewPictureFile(const std::string& file, const std::string& label) {
  ShellMenus->ViewPictureFile(file, label);
}
void TfmTovraClientMain::PlayNewMultSound() { ShellMenus->PlayNewMultSound(); }

// "Modify User Information": the log list's column widths are kept first, then the new-contest dialog
// opens for the user's information.
void TfmTovraClientMain::ModifyUserInformation1Click() {
  // An empty hook skips just the saving; the dialog opens in either case.
  if (ContestWork.SaveLogColumnWidths) ContestWork.SaveLogColumnWidths();
  ShowNewContestDialog(false);
}
