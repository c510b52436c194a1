// The shell menus of the main window: documents and pages of the Help menu, the About box, the File
// menu's shell items, the Display and Options menus' layout options and fonts, user-supplied help,
// the new-multiplier alert, the error log tools and the application-wide key filter.
#include "client/core/Shellmenus.h"

#include <QAction>
#include <QSignalBlocker>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QTabWidget>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "client/core/Aboutunit.h"
#include "client/core/Appunit.h"
#include "client/contesthost/Contestlib.h"
#include "client/core/Audioalerts.h"
#include "client/core/Screensaver.h"
#include "client/core/Coretext.h"
#include "client/core/Errorlogtools.h"
#include "client/core/Hooks.h"
#include "client/core/Shelldialogs.h"
#include "client/core/Standingforms.h"
#include "client/logging/LogListView.h"
#include "client/core/Userhelp.h"
#include "client/logging/Cabrillo.h"
#include "client/logging/LogViewFile.h"
#include "platform/core/Files.h"
#include "platform/sys/Shell.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Messages.h"

namespace {

// Limits handed to CutText: for the paths of the wave and picture files, the label of a docked
// picture, and the version in the About box.
constexpr int kMaxPath = 260;
constexpr int kMaxDockedLabel = 19;
constexpr int kMaxVersion = 14;

// A shell item: a document or page whose target the file table holds.
struct TShellItem {
  // Serves twice: as the object name of the action and as the key by which OpenShellItem finds the
  // row again.
  const char* Name;
  const char* Caption;
  // A pointer to a member of the file table, not a path, so the target is read from the core's
  // table at the moment of the click. It is null for the two contest items, which OpenShellItem
  // handles before it searches the rows.
  std::string TFileTable::*Target;
  bool GettingStarted;
};

// The Help menu's documents and pages in menu order; "Getting Started" holds the first five.
const TShellItem kHelpItems[] = {
    {"HardwareYouNeed1", "Hardware You Need", &TFileTable::HardwareNeedsFile, true},
    {"RouteInfoGPSOptions", "Route Info and GPS Options", &TFileTable::RouteInfoGPSOptionsFile, true},
    {"WithoutGPS1", "Operating Without a GPS", &TFileTable::QuickRefNoGPSFile, true},
    {"WithGPS1", "Operating With a GPS", &TFileTable::QuickRefWithGPSFile, true},
    {"SettingUpVirtualSerialPorts1", "Notes on Virtual Serial Ports", &TFileTable::VspSetupFile, true},
    {"ConfigurationDecisions1", "Configuration Decisions", &TFileTable::ConfigDecisionsDoc, false},
    {"TroubleShooting1", "Trouble Shooting", &TFileTable::TroubleNotesFile, false},
    {"UserNotesforMobileOps1", "User Notes for Mobile Ops", &TFileTable::UserNotesMobileOpsFile, false},
    {"ProgramUse1", "Program Use", &TFileTable::HelpFile, false},
    {"UserManual1", "User Manual", &TFileTable::UserManualFile, false},
    {"Networking1", "Networking", &TFileTable::NetworkSetupFile, false},
    {"RulesviaSponsorWebsite1", "Rules via Sponsor Website", nullptr, false},
    {"ContestspecificTips1", "Contest-specific Tips", nullptr, false},
    {"CabrilloFormat1", "Cabrillo Format", &TFileTable::CabrilloUrl, false},
    {"HowToFinalizeaMultiQPLog1", "Operating a Multi-QP Contest", &TFileTable::MultiQPNotes, false},
    {"PropagationConditions1", "Propagation Conditions", &TFileTable::PropagationConditionsUrl, false},
    {"FrequencyAllocations1", "Frequency Allocations", &TFileTable::FreqAllocationFile, false},
    {"ContestCalendar1", "Contest Calendar", &TFileTable::ContestCalendarUrl, false},
    {"StateQSOPartyCalendar1", "State QSO Party Calendar", &TFileTable::StateQPCalendarUrl, false},
    {"CountyHunterPlannedTripsSite1", "County Hunter Planned Trips Site", &TFileTable::CountyHunterUrl, false},
    {"CheckforRevisions1", "Check for Revisions", &TFileTable::CheckRevisionsUrl, false},
    {"TovraWebsite1", "Tovra Website", &TFileTable::TovraUrl, false},
};
// Kept out of kHelpItems because the constructor puts each of those rows into the Help menu, while
// this item belongs to the File menu. OpenShellItem therefore needs a separate branch for it.
const TShellItem kPostItem = {"Postto3830Reflector1", "Post to 3830 Reflector", &TFileTable::Post3830Url, false};

// The application-wide key filter of the main window: the key dispatch first, then the shell's keys.
// It is the window's child, so the window can take it out of the application before it goes.
class TShellKeyFilter : public QObject {
 public:
  // The filter borrows the shell and does not own it, so the shell has to live as long as events
  // can reach the filter.
  TShellKeyFilter(QObject* window, TShellMenus* shell, std::function<bool(QObject*, QEvent*)> dispatch)
      : QObject(window), shell_(shell), dispatch_(std::move(dispatch)) {
    setObjectName(kShellKeyFilterName);
  }
  bool eventFilter(QObject* target, QEvent* event) override {
    // The order matters: a key that the dispatch takes is not offered to the shell's own test.
    // True from either one stops the event before its target sees it. An empty dispatch function
    // is passed over.
    return (dispatch_ && dispatch_(target, event)) || shell_->FilterApplicationMessage(target, event) ||
           QObject::eventFilter(target, event);
  }

 private:
  TShellMenus* shell_;
  std::function<bool(QObject*, QEvent*)> dispatch_;
};

// An option item toggles its own check mark in its handler (as the menu item of the system does), so
// the automatic toggle of a checkable action is taken back before the handler runs.
template <typename F>
void ConnectOption(QAction* action, F handler) {
  action->setCheckable(true);
  QObject::connect(action, &QAction::triggered, action, [action, handler] {
    // The click has toggled the mark and said so; the handler decides from the mark as it was. Its
    // undoing and the handler's own change go unheard, so that whatever follows the mark (the screen
    // saver's hold on the session bus) hears one change per click, or the handler's refusal.
    const bool told = action->isChecked();
    {
      const QSignalBlocker quiet(action);
      // Example: an unmarked item is clicked, so the mark and "told" are true. This line takes the
      // mark back to false and the handler sets it to true again; it equals "told", and nothing
      // more is emitted. If the handler refuses, the mark stays false and listeners that heard
      // true are told false.
      action->setChecked(!told);
      handler();
    }
    // Stands outside the block above because the blocker must have ended: a blocked action would
    // emit nothing.
    if (action->isChecked() != told) emit action->toggled(action->isChecked());
  });
}

template <typename F>
void ConnectItem(QAction* action, F handler) {
  // The action is also the context object, so the connection ends with it. The checked state that
  // the signal carries is dropped, which lets handlers take no argument.
  QObject::connect(action, &QAction::triggered, action, [handler] { handler(); });
}

// A text shown exactly as it stands: "&" makes no access key.
QString LiteralCaption(const std::string& text) { return QString::fromStdString(text).replace("&", "&&"); }

void ApplyFontTo(QWidget* widget, const QFont& font) {
  // Null is accepted because ApplyToCallsWorked passes on whatever findChild answers, and that is
  // null when no child has the name.
  if (widget != nullptr) widget->setFont(font);
}

// The calls-worked window's call edit and call list take the entry fonts too.
void ApplyToCallsWorked(const QFont& font) {
  if (fmCallsWorked == nullptr) return;
  for (const char* name : {"ebCalls", "lbCalls"}) ApplyFontTo(fmCallsWorked->findChild<QWidget*>(name), font);
}

}  // namespace

void TShellMenus::KeepFont(const QFont& font, TFontSetting& setting) {
  setting.Size = font.pointSize();
  setting.Name = font.family().toStdString();
  setting.Bold = font.bold();
  setting.Underline = font.underline();
  setting.Italic = font.italic();
}

// Builds the menus around actions that partly exist already: those in the controls are only placed
// and connected, the others are created here with the window as parent. The order of the addAction
// and insertAction calls is the order the operator sees.
TShellMenus::TShellMenus(QObject* owner, const TShellMenusControls& controls)
    : QObject(owner), controls_(controls) {
  NewMultAlert = std::make_shared<TNewMultAlert>();
  QWidget* const window = controls.Window;
  QMenuBar* const bar = controls.MenuBar;
  QMenu* const file = controls.FileMenu;
  QAction* const exit = controls.Exit;

  // File menu: the shell items stand before "Exit".
  ModifyUserInformation1 = NewNamed<QAction>(window, "ModifyUserInformation1", "Modify User Information");
  Postto3830Reflector1 = NewNamed<QAction>(window, kPostItem.Name, kPostItem.Caption);
  ReviewErrorLog1 = NewNamed<QAction>(window, "ReviewErrorLog1", "Review Error Log");
  SaveErrorLog1 = NewNamed<QAction>(window, "SaveErrorLog1", "Save Error Log");
  ClearErrorLog1 = NewNamed<QAction>(window, "ClearErrorLog1", "Clear Error Log");
  // Each insertion goes directly before "Exit", so successive items keep the order of the list.
  // The result is the two items here, a separator, the three error log items, another separator,
  // then "Exit".
  for (QAction* item : {ModifyUserInformation1, Postto3830Reflector1}) file->insertAction(exit, item);
  file->insertSeparator(exit);
  for (QAction* item : {ReviewErrorLog1, SaveErrorLog1, ClearErrorLog1}) file->insertAction(exit, item);
  file->insertSeparator(exit);
  ConnectItem(ModifyUserInformation1, [this] { RunHook(controls_.ModifyUserInformation); });
  ConnectItem(Postto3830Reflector1, [this] { OpenShellItem(kPostItem.Name); });
  ConnectItem(ReviewErrorLog1, [this] { ReviewErrorLog1Click(); });
  ConnectItem(SaveErrorLog1, [this] { SaveErrorLog1Click(); });
  ConnectItem(ClearErrorLog1, [this] { ClearErrorLog1Click(); });

  // Display menu.
  Display2 = Named(bar->addMenu("Display"), "Display2");
  Display1 = NewNamed<QAction>(window, "Display1", "QSO Entry Fonts");
  LogDisplayFonts1 = NewNamed<QAction>(window, "LogDisplayFonts1", "Log Display Fonts");
  SimilarCallFonts1 = NewNamed<QAction>(window, "SimilarCallFonts1", "Similar Call Fonts");
  SizetoFitCenterPanels1 = NewNamed<QAction>(window, "SizetoFitCenterPanels1", "Size to Fit Center Panels");
  ShowLeftStatus1 = NewNamed<QAction>(window, "ShowLeftStatus1", "Show Left Status Panel");
  ShowCenterPanels1 = NewNamed<QAction>(window, "ShowCenterPanels1", "Show Center Panels");
  ShowRightStatusPanels1 = NewNamed<QAction>(window, "ShowRightStatusPanels1", "Show Right Status Panels");
  ShowCountyResults1 = NewNamed<QAction>(window, "ShowCountyResults1", "Show County Results - Mobile Ops Only");
  // The mark only mirrors whether the county results window is visible; Display2Click sets it anew
  // each time the menu opens.
  ShowCountyResults1->setCheckable(true);
  EnableAudioAlerts1 = NewNamed<QAction>(window, "EnableAudioAlerts1", "Enable Audio Alerts");
  TestAudioAlerts1 = NewNamed<QAction>(window, "TestAudioAlerts1", "Test Audio Alerts");
  for (QAction* item : {Display1, LogDisplayFonts1, SimilarCallFonts1}) Display2->addAction(item);
  Display2->addSeparator();
  for (QAction* item : {controls.CentredForms, controls.PrevQsoArea, controls.ScoreToLeft, controls.NotesToRight,
                        SizetoFitCenterPanels1, controls.RearrangePanels})
    Display2->addAction(item);
  Display2->addSeparator();
  for (QAction* item : {ShowLeftStatus1, ShowCenterPanels1, ShowRightStatusPanels1, ShowCountyResults1,
                        controls.ShowNetworkMessages, controls.ViewLocalLog})
    Display2->addAction(item);
  // Scoring items of contests that spell words with the calls worked.
  Display2->addSeparator();
  Display2->addAction(controls.ShowSpellingStatus);
  Display2->addAction(controls.RecalcScore);
  Display2->addSeparator();
  Display2->addAction(EnableAudioAlerts1);
  Display2->addAction(TestAudioAlerts1);
  ConnectItem(Display1, [this] { ModifyQsoEntryFonts(); });
  ConnectItem(LogDisplayFonts1, [this] { ModifyLogDisplayFonts(); });
  ConnectItem(SimilarCallFonts1, [this] { ModifySimilarCallFonts(); });
  ConnectOption(controls.CentredForms, [this] { FormsAppearInCenterOfMainClick(); });
  ConnectOption(controls.PrevQsoArea, [this] { UseRightRadioAreaforPreviousQSOInfo1Click(); });
  ConnectOption(controls.ScoreToLeft, [this] { MoveScoretoLeftPanel1Click(); });
  ConnectOption(controls.NotesToRight, [this] { MoveNotestoRightPanel1Click(); });
  ConnectItem(SizetoFitCenterPanels1, [this] { RunHook(controls_.SizeToFit); });
  ConnectItem(ShowLeftStatus1, [this] { ShowLeftStatus1Click(); });
  ConnectItem(ShowCenterPanels1, [this] { ShowCenterPanels1Click(); });
  ConnectItem(controls.RearrangePanels, [this] { RunHook(controls_.RearrangePanelsClick); });
  ConnectItem(controls.ShowSpellingStatus, [this] { RunHook(controls_.ShowSpellingStatusClick); });
  QAction* const recalc = controls.RecalcScore;
  // ConnectOption has undone the automatic toggle by the time this runs, so without this flip a
  // click would leave the mark unchanged.
  ConnectOption(recalc, [recalc] { recalc->setChecked(!recalc->isChecked()); });
  ConnectItem(ShowRightStatusPanels1, [this] { ShowRightStatusPanels1Click(); });
  ConnectOption(EnableAudioAlerts1, [this] {
    EnableAudioAlerts1->setChecked(!EnableAudioAlerts1->isChecked());
    // The mark has just been flipped, so the device is checked when the alerts are switched on and
    // not when they are switched off.
    if (EnableAudioAlerts1->isChecked()) NewMultAlert->CheckDevice();
  });
  ConnectItem(TestAudioAlerts1, [this] { TestAudioAlerts1Click(); });

  // Options menu.
  MenuOptions = Named(bar->addMenu("Options"), "MenuOptions");
  DisableScreenSaver1 = NewNamed<QAction>(window, "DisableScreenSaver1", "Disable Screen Saver");
  ConfigureUserSuppliedHelp1 = NewNamed<QAction>(window, "ConfigureUserSuppliedHelp1", "Configure User-Supplied Help");
  for (QAction* item : {controls.AutoFill, controls.Autospace, controls.SetupExtendedLog}) MenuOptions->addAction(item);
  // The core keeps the choice for the restart file.
  QObject::connect(controls.Autospace, &QAction::toggled, controls.Autospace, [](bool on) {
    if (TovraClientApp != nullptr) TovraClientApp->Window.AutoSpaceAfterCallSP = on;
  });
  MenuOptions->addSeparator();
  MenuOptions->addAction(ConfigureUserSuppliedHelp1);
  MenuOptions->addSeparator();
  MenuOptions->addAction(DisableScreenSaver1);
  MenuOptions->addAction(controls.DisableAltF4);
  ConnectOption(DisableScreenSaver1, [this] { DisableScreenSaver1->setChecked(!DisableScreenSaver1->isChecked()); });
  ScreenSaver = std::make_shared<TScreenSaverInhibitor>([this](const std::string& text) { ShowStatus(2, text); });
  // The handler above only flips the mark; the actual hold follows from this signal. The inhibitor
  // is created before the connection is made, so no change of the mark can find it missing. Marks
  // set by the program take the same path.
  QObject::connect(DisableScreenSaver1, &QAction::toggled, DisableScreenSaver1, [this](bool on) { ScreenSaver->Hold(on); });
  ConnectOption(controls.DisableAltF4, [this] { DisableAltF41Click(); });
  ConnectItem(ConfigureUserSuppliedHelp1, [this] { ConfigureUserHelp(); });

  // Help menu.
  Help1 = Named(bar->addMenu("Help"), "Help1");
  GettingStarted1 = Named(Help1->addMenu("Getting Started"), "GettingStarted1");
  for (const TShellItem& item : kHelpItems) {
    QAction* action = NewNamed<QAction>(window, item.Name, item.Caption);
    (item.GettingStarted ? GettingStarted1 : Help1)->addAction(action);
    // A copy of the name goes into the handler, which looks the row up again at the click.
    const std::string name = item.Name;
    ConnectItem(action, [this, name] { OpenShellItem(name); });
    if (name == "RulesviaSponsorWebsite1") RulesviaSponsorWebsite1 = action;
    if (name == "ContestspecificTips1") ContestspecificTips1 = action;
    if (name == "ProgramUse1") ProgramUse1 = action;
  }
  UsersuppliedHelp1 = Named(Help1->addMenu("User-supplied Help"), "UsersuppliedHelp1");
  // Stays disabled until BuildUserHelpMenu finds entries to put into it.
  UsersuppliedHelp1->setEnabled(false);
  Help1->addSeparator();
  About1 = NewNamed<QAction>(window, "About1", "About");
  Help1->addAction(About1);
  ConnectItem(About1, [this] { About1Click(); });

  connect(file, &QMenu::aboutToShow, this, [this] { SaveMsgClick(); });
  // The aboutToShow signal comes before the menu is drawn, so Display2Click can still settle which
  // items are enabled and marked for this opening.
  connect(Display2, &QMenu::aboutToShow, this, [this] { Display2Click(); });
  connect(MenuOptions, &QMenu::aboutToShow, this, [this] { MenuOptionsClick(); });
  connect(Help1, &QMenu::aboutToShow, this, [this] { Help1Click(); });

  // The "Text Doc" page waits, hidden, for a docked text.
  QTabWidget* const pages = controls.RightPages;
  tsText = NewNamed<QWidget>(pages, "tsText");
  auto* text = new QVBoxLayout(tsText);
  moTextDoc = NewNamed<QPlainTextEdit>(tsText, "moTextDoc");
  moTextDoc->setReadOnly(true);
  text->addWidget(moTextDoc);
  // addTab answers the index of the new page, which is hidden straight away. The page stays in the
  // control, so DockTextFile only has to rename and show it.
  pages->setTabVisible(pages->addTab(tsText, "Text Doc"), false);

  // Installed on the application and not on the window, so that keys are seen whichever widget or
  // dialog has the focus. The window owns the filter, and Qt drops a destroyed filter from the
  // application.
  if (qApp != nullptr) qApp->installEventFilter(new TShellKeyFilter(window, this, controls.DispatchKey));
}

void TShellMenus::ShowStatus(int panel, const std::string& text) {
  if (controls_.ShowStatus) controls_.ShowStatus(panel, text);
}

// ---- opening a top-level menu

void TShellMenus::SaveMsgClick() {
  // The File, Display, Options and Help menus all come through here as they open, so manual
  // tracking ends on both sides before a command can be chosen. Without the step installed,
  // nothing happens.
  if (controls_.EndManualTracking) {
    controls_.EndManualTracking(1);
    controls_.EndManualTracking(2);
  }
}

void TShellMenus::Display2Click() {
  SaveMsgClick();
  // Row 1, column 0 of the table. QTableWidget answers null for a cell that was never given an
  // item, hence the test before the text is read; a missing cell and an empty one both disable the
  // item.
  const QTableWidgetItem* county = controls_.YouAreIn->item(1, 0);
  ShowCountyResults1->setEnabled(county != nullptr && !county->text().isEmpty());
  // Setting the mark from the program emits toggled but not triggered, so refreshing it here does
  // not act like a click on the item.
  ShowCountyResults1->setChecked(fmCountyResults != nullptr && fmCountyResults->isVisible());
}

void TShellMenus::MenuOptionsClick() { SaveMsgClick(); }

void TShellMenus::Help1Click() { SaveMsgClick(); }

// ---- documents, pages and the About box

void TShellMenus::OpenShellItem(const std::string& itemName) {
  // The two contest items have no target in the table and would be skipped by the search below, so
  // they branch off first. They come before the core test because their handlers make that test
  // themselves.
  if (itemName == "RulesviaSponsorWebsite1") return RulesviaSponsorWebsite1Click();
  if (itemName == "ContestspecificTips1") return ContestspecificTips1Click();
  if (TovraClientApp == nullptr) return;
  const TFileTable& files = TovraClientApp->Files();
  if (itemName == kPostItem.Name) {
    OpenDocument(files.*kPostItem.Target);
    return;
  }
  // A document of the installation that is not there is named; an address goes to the browser.
  for (const TShellItem& item : kHelpItems)
    if (itemName == item.Name && item.Target != nullptr) OpenDocument(files.*item.Target);
}

void TShellMenus::RulesviaSponsorWebsite1Click() {
  if (TovraClientApp != nullptr) TovraClientApp->OpenContestWebsite("Rules");
}

void TShellMenus::ContestspecificTips1Click() {
  if (TovraClientApp != nullptr) TovraClientApp->OpenContestWebsite("Tips");
}

void TShellMenus::ProgramUse1Click() { OpenShellItem("ProgramUse1"); }

void TShellMenus::About1Click() {
  // Created for one showing and destroyed on return. Position and version text have to be set
  // before ShowModal, which holds this function until the box is closed.
  TfmAbout about(controls_.Window);
  if (controls_.CenterForm) controls_.CenterForm(&about);
  if (TovraClientApp != nullptr)
    about.VersionText = CutText(tovra::logging::CabrilloInfoVersion(TovraClientApp->Files().CabrilloInfoFile), kMaxVersion);
  about.ShowModal();
}

// ---- user-supplied help

void TShellMenus::ConfigureUserHelp() {
  if (TovraClientApp == nullptr) return;
  TTovraClientApp& core = *TovraClientApp;
  TfmUserHelp dialog(controls_.Window);
  dialog.setWindowTitle(QString::fromStdString("Configuring user-supplied help for " + core.GetContestName()));
  // The dialog works on the values copied in here, so they must all be set before it is shown.
  dialog.HomeFolder = core.Files().HomeDir;
  dialog.UserHelpFile = ExistingPath(core.Files().UserHelpFile);
  dialog.ContestName = core.GetContestName();
  if (controls_.CenterForm) controls_.CenterForm(&dialog);
  dialog.ShowModal();
  // Leaving the dialog without applying changes neither the entries nor the flag, and the present
  // menu stays.
  if (!dialog.Applied) return;
  // This flag is what RefreshUserHelpMenu tests, so from here on a refresh rebuilds the menu from
  // the entries.
  core.ApplyUserHelp = true;
  core.UserHelpEntries = dialog.FileLines;
  BuildUserHelpMenu();
}

void TShellMenus::BuildUserHelpMenu() {
  // Disabling and emptying come first, so that the early return below leaves an empty, disabled
  // menu and not the items of earlier entries. Clearing also deletes the old actions, and their
  // connections go with them.
  UsersuppliedHelp1->setEnabled(false);
  UsersuppliedHelp1->clear();
  if (TovraClientApp == nullptr || TovraClientApp->UserHelpEntries.Empty()) return;
  UsersuppliedHelp1->setEnabled(true);
  for (const std::string& entry : TovraClientApp->UserHelpEntries) {
    // The label is the part before the first comma: "Map,county.png" gives "Map". An entry without
    // a comma is its own label, because find then answers npos and substr takes the whole text.
    const std::string label = entry.substr(0, entry.find(','));
    QAction* item = UsersuppliedHelp1->addAction(LiteralCaption(label));
    // The plain label is kept as data because the caption cannot serve as a key: for "Q&A" the
    // caption reads "Q&&A", while the entries hold "Q&A".
    item->setData(QString::fromStdString(label));
    connect(item, &QAction::triggered, this, [this, item] { ShowUserHelpItem(item); });
  }
}

void TShellMenus::RefreshUserHelpMenu(const std::string&) {
  // Until user help has been applied, the menu is left as it stands, even if the core holds
  // entries.
  if (TovraClientApp != nullptr && TovraClientApp->ApplyUserHelp) BuildUserHelpMenu();
}

void TShellMenus::ShowUserHelpItem(QAction* item) {
  if (item == nullptr || TovraClientApp == nullptr) return;
  const std::string label = item->data().toString().toStdString();
  std::string source;
  // The label is looked up in the core's present entries at the click; when it has no source
  // there, nothing opens.
  if (!FindUserHelpSource(TovraClientApp->UserHelpEntries, label, source)) return;
  switch (UserHelpViewOf(source)) {
    case TUserHelpView::Picture: ViewPictureFile(source, label); break;
    case TUserHelpView::Text: ViewTextFile(source, label); break;
    case TUserHelpView::Shell: OpenDocument(source); break;
  }
}

void TShellMenus::ViewPictureFile(const std::string& file, const std::string& label) {
  TfmImageView viewer(controls_.Window);
  // When the picture cannot be shown, the viewer is never opened and whatever is docked stays
  // docked.
  if (!viewer.ShowPicture(file)) return;
  viewer.ShowModal();
  // Docked is read after the viewer has closed. Only then does the picture go to the map image
  // step, if one is installed, and only then are its path and label remembered.
  if (!viewer.Docked) return;
  if (TovraClientApp != nullptr && TovraClientApp->ShowMapImage) TovraClientApp->ShowMapImage(file);
  DockedPictureFile = CutText(file, kMaxPath);
  DockedPictureLabel = CutText(label, kMaxDockedLabel);
}

void TShellMenus::ViewTextFile(const std::string& file, const std::string& label) {
  TfmImageView viewer(controls_.Window);
  if (!viewer.ShowText(file)) return;
  viewer.ShowModal();
  if (viewer.Docked) DockTextFile(file, label);
}

void TShellMenus::DockTextFile(const std::string& file, const std::string& label) {
  QTabWidget* const pages = controls_.RightPages;
  // The index is asked for each time and not stored, because tab indexes move when pages are added
  // or removed.
  const int page = pages->indexOf(tsText);
  pages->setTabText(page, LiteralCaption(label));
  pages->setTabVisible(page, true);
  std::string text;
  ReadFileText(file, text);
  // Replaces the whole text, so there is one docked text at a time and a later one takes over both
  // the page and its tab caption.
  moTextDoc->setPlainText(QString::fromStdString(text));
}

// ---- fonts

// Asks for a font, starting from the first control's, and gives it to all of the controls and to the
// calls-worked window; the core keeps it in its setting.
void TShellMenus::ModifyFonts(const std::string& status, const std::vector<QWidget*>& targets,
                              TFontSetting TWindowSettings::*kept) {
  ShowStatus(2, status);
  // The list of targets must not be empty, since its first control supplies the font the dialog
  // starts from. Null is not accepted for that first one, though ApplyFontTo would pass over it
  // among the rest.
  QFont font = targets.front()->font();
  if (PromptForFont(controls_.Window, font)) {
    for (QWidget* target : targets) ApplyFontTo(target, font);
    ApplyToCallsWorked(font);
    // "kept" names the member of the window settings, so one routine serves both the entry fonts
    // and the similar-call fonts.
    if (TovraClientApp != nullptr) KeepFont(font, TovraClientApp->Window.*kept);
  }
  // Reached after OK and after Cancel alike, so the status text does not outlast the dialog.
  ShowStatus(2, "");
}

void TShellMenus::ModifyQsoEntryFonts() {
  ModifyFonts("Modifying QSO Entry fonts", controls_.EntryFields, &TWindowSettings::QsoEntryFont);
}

// Goes through ModifyFonts like the entry fonts, so the calls-worked window takes this font too;
// of the two commands, the one applied last decides how it looks.
void TShellMenus::ModifySimilarCallFonts() {
  ModifyFonts("Modifying Similar Call fonts", {controls_.SimilarCalls}, &TWindowSettings::SimCallFont);
}

// Does not use ModifyFonts, because the selection has to be saved and restored around the dialog
// and the calls-worked window must keep its font.
void TShellMenus::ModifyLogDisplayFonts() {
  TLogListView* const log = controls_.Log;
  ShowStatus(2, "Modifying Log Display fonts");
  // Has to be read before row 0 is selected, or the operator's row would be lost. A negative value
  // means that no row was selected.
  const int selected = log->CurrentRow();
  log->SelectRow(0);
  QFont font = log->font();
  if (PromptForFont(controls_.Window, font)) {
    ApplyFontTo(log, font);
    if (TovraClientApp != nullptr) KeepFont(font, TovraClientApp->Window.LogDisplayFont);
  }
  log->viewport()->update();
  // The remembered row again, or the last one when none was selected.
  if (selected >= 0) {
    log->SelectRow(selected);
  } else {
    RunHook(controls_.ShowLastLogEntry);
  }
  ShowStatus(2, "");
}

// ---- layout options

void TShellMenus::FormsAppearInCenterOfMainClick() {
  QAction* const item = controls_.CentredForms;
  // The option handlers flip the mark themselves, since ConnectOption hands it over as it was
  // before the click.
  item->setChecked(!item->isChecked());
  if (TovraClientApp == nullptr) return;
  const QRect frame = controls_.Window->frameGeometry();
  // Right and bottom are computed from width and height because QRect's right() is one less: a
  // frame at 100 with a width of 800 gives 900 here, where right() would give 899. The values are
  // those of the moment of the click; this handler does not follow later moves of the window.
  TovraClientApp->SetCenteredFormsInfo(item->isChecked(), frame.left(), frame.left() + frame.width(), frame.top(),
                                       frame.top() + frame.height());
}

// The list of previous contacts and the right entry exclude each other: each branch that changes
// anything hides one and shows the other. Switching off is always possible, while switching on is
// refused as long as the right radio is connected.
void TShellMenus::UseRightRadioAreaforPreviousQSOInfo1Click() {
  QAction* const item = controls_.PrevQsoArea;
  QTreeWidget* const list = controls_.PrevQsos;
  auto want = [this](bool on) {
    if (controls_.PrevQsoWanted != nullptr) *controls_.PrevQsoWanted = on;
  };
  if (item->isChecked()) {
    item->setChecked(false);
    want(false);
    list->hide();
    controls_.RightEntry->show();
  } else if (TovraClientApp != nullptr && TovraClientApp->RadioPair && TovraClientApp->RadioPair->Right.IsConnected()) {
    // The mark is left off here. ConnectOption then finds that it differs from what the click
    // announced and tells the listeners false.
    ShowMessage("Right radio is in use -- must disconnect it first");
  } else {
    item->setChecked(true);
    controls_.RightEntry->hide();
    // The columns are fitted while the list is still hidden, so it appears with its final widths.
    for (int c = 0; c < list->columnCount(); ++c) list->resizeColumnToContents(c);
    list->show();
    want(true);
  }
  // Stands after all three branches and reads the mark, so a refused click records false and not
  // what the operator asked for.
  if (TovraClientApp != nullptr) TovraClientApp->Window.UseRightRadioAreaForPrevInfo = item->isChecked();
}

namespace {

// A centre panel shown as a page of one of the side page controls, or back in the centre column.
void MovePanelToPage(QWidget* panel, QTabWidget* tabs, QWidget* page, bool onPage, bool selectPage) {
  // The panel is hidden before its page is shown, and the page before the panel on the way back,
  // so the content is not offered in both places.
  if (onPage) {
    panel->hide();
    tabs->setTabVisible(tabs->indexOf(page), true);
    // Comes after the tab was made visible, because a hidden tab cannot usefully be made the
    // current one.
    if (selectPage) tabs->setCurrentWidget(page);
  } else {
    tabs->setTabVisible(tabs->indexOf(page), false);
    panel->show();
  }
}

// An option item toggles its check mark and the core keeps the choice; the move onto the page is the
// contest's step as the contest set-up also runs it.
void TogglePanelPage(QAction* item, bool* coreWants, const std::function<void()>& toPage,
                     const std::function<void()>& toPanel) {
  item->setChecked(!item->isChecked());
  const bool onPage = item->isChecked();
  // The choice is stored before the move runs, so a step that consults the core already finds the
  // new value. The pointer is null when there is no core, and then only the mark and the layout
  // change.
  if (coreWants != nullptr) *coreWants = onPage;
  const std::function<void()>& move = onPage ? toPage : toPanel;
  // The step onto the page is a hook and may be empty; the mark and the stored choice change even
  // then.
  if (move) move();
}

}  // namespace

void TShellMenus::MoveScoreToPage(bool onPage) {
  ScoreShownAsPage = onPage;
  // The score page is brought to the front when it appears. The notes page below passes false
  // instead, so the operator's current page on the right stays in front.
  MovePanelToPage(controls_.ScorePanel, controls_.LeftPages, controls_.ScorePage, onPage, true);
}

void TShellMenus::MoveNotesToPage(bool onPage) {
  NotesShownAsPage = onPage;
  MovePanelToPage(controls_.NotesPanel, controls_.RightPages, controls_.NotesPage, onPage, false);
}

void TShellMenus::MoveScoretoLeftPanel1Click() {
  // The two directions differ: going to the page runs the ShowScorePage hook, while coming back
  // calls MoveScoreToPage directly. The address of the core's setting is used only during this
  // call, so it does not matter if the core is replaced later.
  TogglePanelPage(controls_.ScoreToLeft, TovraClientApp != nullptr ? &TovraClientApp->Window.WantScoreOnLeft : nullptr,
                  controls_.ShowScorePage, [this] { MoveScoreToPage(false); });
}

void TShellMenus::MoveNotestoRightPanel1Click() {
  TogglePanelPage(controls_.NotesToRight, TovraClientApp != nullptr ? &TovraClientApp->Window.WantNotesOnRight : nullptr,
                  controls_.ShowNotesPage, [this] { MoveNotesToPage(false); });
}

// Scrolls the client area just far enough to bring the pages into view, with no margin. It does
// not change whether they are shown or hidden.
void TShellMenus::ShowLeftStatus1Click() { controls_.ClientArea->ensureWidgetVisible(controls_.LeftPages, 0, 0); }

void TShellMenus::ShowCenterPanels1Click() {
  // The centre is looked up by its object name, so renaming "pnCenter" would turn this command
  // into one that silently does nothing.
  if (QWidget* centre = controls_.Window->findChild<QWidget*>("pnCenter"))
    controls_.ClientArea->ensureWidgetVisible(centre, 0, 0);
}

void TShellMenus::ShowRightStatusPanels1Click() { controls_.ClientArea->ensureWidgetVisible(controls_.RightPages, 0, 0); }

void TShellMenus::DisableAltF41Click() {
  QAction* const item = controls_.DisableAltF4;
  item->setChecked(!item->isChecked());
  if (TovraClientApp != nullptr) TovraClientApp->Window.DisableAltF4 = item->isChecked();
}

bool TShellMenus::FilterApplicationMessage(QObject*, QEvent* event) {
  // Qt sends a ShortcutOverride before the KeyPress of the same key, so both are tested; taking
  // only the second would leave the first to pass through to its target.
  if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride) return false;
  const auto* key = static_cast<QKeyEvent*>(event);
  // The test is for Alt among the modifiers, so Alt with Shift or Ctrl counts too. Keys without
  // Alt go on untouched.
  if (!(key->modifiers() & Qt::AltModifier)) return false;
  if (key->key() == Qt::Key_Space) return true;  // the window menu never opens from the keyboard
  // Alt+F4 is swallowed only while the option is marked; other Alt combinations, such as those
  // that open the menus, answer false and go on.
  return key->key() == Qt::Key_F4 && controls_.DisableAltF4->isChecked();
}

// ---- the new-multiplier alert

void TShellMenus::PlayNewMultSound() {
  if (TovraClientApp == nullptr) return;
  NewMultAlert->Play(CutText(TovraClientApp->Files().NewMultWaveFile, kMaxPath));
}

void TShellMenus::TestAudioAlerts1Click() {
  if (TovraClientApp == nullptr) return;
  const std::string file = CutText(TovraClientApp->Files().NewMultWaveFile, kMaxPath);
  // The status names the file only when the test reports success; otherwise this function writes
  // nothing to the status bar.
  if (NewMultAlert->Test(file)) ShowStatus(2, "Audio alert played: " + file);
}

// ---- error log tools

namespace {
// Shared by saving and by clearing, so both ask in the same way and confirm before an existing
// file is replaced. False means that there is no path to write to.
bool AskErrorLogCopy(QWidget* owner, std::string& path) {
  TFileDialogRequest request;
  request.Kind = TFileDialogKind::Save;
  request.Title = "Saving Error Log";
  request.AskBeforeOverwrite = true;
  return PromptForFile(owner, request, path);
}
}  // namespace

void TShellMenus::SaveErrorLog1Click() {
  if (TovraClientApp == nullptr) return;
  std::string path;
  if (!AskErrorLogCopy(controls_.Window, path)) return;
  if (!TErrorLogTools(controls_.LogView()).SaveCopy(path)) ShowMessage("The error log could not be saved to " + path);
}

void TShellMenus::ClearErrorLog1Click() {
  if (TovraClientApp == nullptr) return;
  TErrorLogTools tools(controls_.LogView());
  // A log without QSO lines is cleared without a question. With such lines, only Yes leads to the
  // save; any other answer goes on to the clearing.
  if (tools.HasQsoLines() && MessageDlg("Save the existing error log before clearing?", "Confirm clearing of Error Log",
                                        mbYesNo, mrNo, mtWarning) == mrYes) {
    std::string path;
    // Having asked for a copy, the operator who then leaves the file dialog keeps the log: neither
    // this way out nor a failed save reaches Clear.
    if (!AskErrorLogCopy(controls_.Window, path)) return;
    if (!tools.SaveCopy(path)) {
      ShowMessage("The error log could not be saved to " + path + ", so it was not cleared");
      return;
    }
  }
  tools.Clear();
}

void TShellMenus::ReviewErrorLog1Click() {
  // Two tests for one step: the pointer may be null, and the function it points to may still be
  // empty. Either way there is nobody to carry out the review.
  if (TovraClientApp == nullptr || controls_.ReviewErrors == nullptr || !*controls_.ReviewErrors) return;
  TErrorLogTools tools(controls_.LogView());
  // The review step receives this by reference and fills it in. ApplyReview then writes the
  // result, and How decides both the file named in the message and whether the log is reloaded.
  TErrorReviewOutcome outcome;
  (*controls_.ReviewErrors)(tools.ReviewRows(), outcome);
  if (!tools.ApplyReview(outcome)) {
    const std::string file =
        outcome.How == TErrorReviewOutcome::AppendToLog ? TovraClientApp->GetLogViewFileName() : outcome.File;
    ShowMessage("The corrected QSOs could not be written to " + file);
  }
  // Runs after a failed write too, since the message above does not return; the displayed log is
  // then read again as the file stands. Outcomes other than appending do not reload it.
  if (outcome.How == TErrorReviewOutcome::AppendToLog) RunHook(controls_.ReloadLog);
}
