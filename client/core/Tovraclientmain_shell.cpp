// TfmTovraClientMain: the shell menus (documents and web pages of the Help menu, the About box, the File
// menu's user information, score posting and error log tools), the Display and Options menus' layout
// options and fonts, the new-multiplier alert, user-supplied help and the application-wide key filter.
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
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
#include "client/core/Coretext.h"
#include "client/core/Errorlogtools.h"
#include "client/core/Shelldialogs.h"
#include "client/core/Standingforms.h"
#include "client/core/Tovraclientmain.h"
#include "client/logging/LogListView.h"
#include "client/core/Userhelp.h"
#include "client/logging/Cabrillo.h"
#include "client/logging/LogServices.h"
#include "platform/core/Files.h"
#include "platform/sys/Shell.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Messages.h"

namespace {

constexpr int kMaxPath = 260;
constexpr int kMaxDockedLabel = 19;
constexpr int kMaxVersion = 14;

// A shell item: a document or page whose target the file table holds.
struct TShellItem {
  const char* Name;
  const char* Caption;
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
const TShellItem kPostItem = {"Postto3830Reflector1", "Post to 3830 Reflector", &TFileTable::Post3830Url, false};

// The application-wide key filter of the main window: the key dispatch first, then the shell's keys.
class TShellKeyFilter : public QObject {
 public:
  explicit TShellKeyFilter(TfmTovraClientMain* window) : QObject(window), window_(window) {
    setObjectName(kShellKeyFilterName);
  }
  bool eventFilter(QObject* target, QEvent* event) override {
    return window_->DispatchKeyEvent(target, event) || window_->FilterApplicationMessage(target, event) ||
           QObject::eventFilter(target, event);
  }

 private:
  TfmTovraClientMain* window_;
};

// An option item toggles its own check mark in its handler (as the menu item of the system does), so
// the automatic toggle of a checkable action is taken back before the handler runs.
template <typename F>
void ConnectOption(QAction* action, F handler) {
  action->setCheckable(true);
  QObject::connect(action, &QAction::triggered, action, [action, handler] {
    action->setChecked(!action->isChecked());
    handler();
  });
}

template <typename F>
void ConnectItem(QAction* action, F handler) {
  QObject::connect(action, &QAction::triggered, action, [handler] { handler(); });
}

// A text shown exactly as it stands: "&" makes no access key.
QString LiteralCaption(const std::string& text) { return QString::fromStdString(text).replace("&", "&&"); }

void ApplyFontTo(QWidget* widget, const QFont& font) {
  if (widget != nullptr) widget->setFont(font);
}

// The calls-worked window's call edit and call list take the entry fonts too.
void ApplyToCallsWorked(const QFont& font) {
  if (fmCallsWorked == nullptr) return;
  for (const char* name : {"ebCalls", "lbCalls"}) ApplyFontTo(fmCallsWorked->findChild<QWidget*>(name), font);
}

}  // namespace

void TfmTovraClientMain::KeepFont(const QFont& font, TFontSetting& setting) {
  setting.Size = font.pointSize();
  setting.Name = font.family().toStdString();
  setting.Bold = font.bold();
  setting.Underline = font.underline();
  setting.Italic = font.italic();
}

void TfmTovraClientMain::CreateShellMenus() {
  NewMultAlert = std::make_shared<TNewMultAlert>();

  // File menu: the shell items stand before "Exit".
  ModifyUserInformation1 = NewNamed<QAction>(this, "ModifyUserInformation1", "Modify User Information");
  Postto3830Reflector1 = NewNamed<QAction>(this, kPostItem.Name, kPostItem.Caption);
  ReviewErrorLog1 = NewNamed<QAction>(this, "ReviewErrorLog1", "Review Error Log");
  SaveErrorLog1 = NewNamed<QAction>(this, "SaveErrorLog1", "Save Error Log");
  ClearErrorLog1 = NewNamed<QAction>(this, "ClearErrorLog1", "Clear Error Log");
  for (QAction* item : {ModifyUserInformation1, Postto3830Reflector1}) SaveMsg->insertAction(Exit1, item);
  SaveMsg->insertSeparator(Exit1);
  for (QAction* item : {ReviewErrorLog1, SaveErrorLog1, ClearErrorLog1}) SaveMsg->insertAction(Exit1, item);
  SaveMsg->insertSeparator(Exit1);
  ConnectItem(ModifyUserInformation1, [this] { ModifyUserInformation1Click(); });
  ConnectItem(Postto3830Reflector1, [this] { OpenShellItem(kPostItem.Name); });
  ConnectItem(ReviewErrorLog1, [this] { ReviewErrorLog1Click(); });
  ConnectItem(SaveErrorLog1, [this] { SaveErrorLog1Click(); });
  ConnectItem(ClearErrorLog1, [this] { ClearErrorLog1Click(); });

  // Display menu.
  Display2 = Named(MainMenu1->addMenu("Display"), "Display2");
  Display1 = NewNamed<QAction>(this, "Display1", "QSO Entry Fonts");
  LogDisplayFonts1 = NewNamed<QAction>(this, "LogDisplayFonts1", "Log Display Fonts");
  SimilarCallFonts1 = NewNamed<QAction>(this, "SimilarCallFonts1", "Similar Call Fonts");
  SizetoFitCenterPanels1 = NewNamed<QAction>(this, "SizetoFitCenterPanels1", "Size to Fit Center Panels");
  ShowLeftStatus1 = NewNamed<QAction>(this, "ShowLeftStatus1", "Show Left Status Panel");
  ShowCenterPanels1 = NewNamed<QAction>(this, "ShowCenterPanels1", "Show Center Panels");
  ShowRightStatusPanels1 = NewNamed<QAction>(this, "ShowRightStatusPanels1", "Show Right Status Panels");
  ShowCountyResults1 = NewNamed<QAction>(this, "ShowCountyResults1", "Show County Results - Mobile Ops Only");
  ShowCountyResults1->setCheckable(true);
  EnableAudioAlerts1 = NewNamed<QAction>(this, "EnableAudioAlerts1", "Enable Audio Alerts");
  TestAudioAlerts1 = NewNamed<QAction>(this, "TestAudioAlerts1", "Test Audio Alerts");
  for (QAction* item : {Display1, LogDisplayFonts1, SimilarCallFonts1}) Display2->addAction(item);
  Display2->addSeparator();
  RearrangePanels1 = NewNamed<QAction>(this, "RearrangePanels1", "Rearrange Center Panels");
  for (QAction* item : {FormsAppearInCenterOfMain, UseRightRadioAreaforPreviousQSOInfo1, MoveScoretoLeftPanel1,
                        MoveNotestoRightPanel1, SizetoFitCenterPanels1, RearrangePanels1})
    Display2->addAction(item);
  Display2->addSeparator();
  for (QAction* item : {ShowLeftStatus1, ShowCenterPanels1, ShowRightStatusPanels1, ShowCountyResults1,
                        ShowNetworkMessages1, ViewLocalLog1})
    Display2->addAction(item);
  // Scoring items of contests that spell words with the calls worked.
  ShowSpellingStatus1 = NewNamed<QAction>(this, "ShowSpellingStatus1", "Show Spelling Status");
  ShowSpellingStatus1->setVisible(false);
  ShowSpellingStatus1->setEnabled(false);
  RecalcScoreOnEachLogRevision1 =
      NewNamed<QAction>(this, "RecalcScoreOnEachLogRevision1", "Recalc Score On Each Log Revision");
  Display2->addSeparator();
  Display2->addAction(ShowSpellingStatus1);
  Display2->addAction(RecalcScoreOnEachLogRevision1);
  Display2->addSeparator();
  Display2->addAction(EnableAudioAlerts1);
  Display2->addAction(TestAudioAlerts1);
  ConnectItem(Display1, [this] { ModifyQsoEntryFonts(); });
  ConnectItem(LogDisplayFonts1, [this] { ModifyLogDisplayFonts(); });
  ConnectItem(SimilarCallFonts1, [this] { ModifySimilarCallFonts(); });
  ConnectOption(FormsAppearInCenterOfMain, [this] { FormsAppearInCenterOfMainClick(); });
  ConnectOption(UseRightRadioAreaforPreviousQSOInfo1, [this] { UseRightRadioAreaforPreviousQSOInfo1Click(); });
  ConnectOption(MoveScoretoLeftPanel1, [this] { MoveScoretoLeftPanel1Click(); });
  ConnectOption(MoveNotestoRightPanel1, [this] { MoveNotestoRightPanel1Click(); });
  ConnectItem(SizetoFitCenterPanels1, [this] {
    if (SizeToFitCenterPanels) SizeToFitCenterPanels();
  });
  ConnectItem(ShowLeftStatus1, [this] { ShowLeftStatus1Click(); });
  ConnectItem(ShowCenterPanels1, [this] { ShowCenterPanels1Click(); });
  ConnectItem(RearrangePanels1, [this] { RearrangePanels1Click(); });
  ConnectItem(ShowSpellingStatus1, [this] {
    if (ShowSpellingStatus) ShowSpellingStatus();
  });
  ConnectOption(RecalcScoreOnEachLogRevision1,
                [this] { RecalcScoreOnEachLogRevision1->setChecked(!RecalcScoreOnEachLogRevision1->isChecked()); });
  ConnectItem(ShowRightStatusPanels1, [this] { ShowRightStatusPanels1Click(); });
  ConnectOption(EnableAudioAlerts1, [this] { EnableAudioAlerts1->setChecked(!EnableAudioAlerts1->isChecked()); });
  ConnectItem(TestAudioAlerts1, [this] { PlayNewMultSound(); });

  // Options menu.
  MenuOptions = Named(MainMenu1->addMenu("Options"), "MenuOptions");
  DisableScreenSaver1 = NewNamed<QAction>(this, "DisableScreenSaver1", "Disable Screen Saver");
  ConfigureUserSuppliedHelp1 = NewNamed<QAction>(this, "ConfigureUserSuppliedHelp1", "Configure User-Supplied Help");
  for (QAction* item : {AutoFillPreviousExchangeInfo1, AutospaceaftercallinSP1, SetupExtendedLog1})
    MenuOptions->addAction(item);
  MenuOptions->addSeparator();
  MenuOptions->addAction(ConfigureUserSuppliedHelp1);
  MenuOptions->addSeparator();
  MenuOptions->addAction(DisableScreenSaver1);
  MenuOptions->addAction(DisableAltF41);
  ConnectOption(DisableScreenSaver1, [this] { DisableScreenSaver1->setChecked(!DisableScreenSaver1->isChecked()); });
  ConnectOption(DisableAltF41, [this] { DisableAltF41Click(); });
  ConnectItem(ConfigureUserSuppliedHelp1, [this] { ConfigureUserHelp(); });

  // Help menu.
  Help1 = Named(MainMenu1->addMenu("Help"), "Help1");
  GettingStarted1 = Named(Help1->addMenu("Getting Started"), "GettingStarted1");
  for (const TShellItem& item : kHelpItems) {
    QAction* action = NewNamed<QAction>(this, item.Name, item.Caption);
    (item.GettingStarted ? GettingStarted1 : Help1)->addAction(action);
    const std::string name = item.Name;
    ConnectItem(action, [this, name] { OpenShellItem(name); });
  }
  RulesviaSponsorWebsite1 = findChild<QAction*>("RulesviaSponsorWebsite1");
  ContestspecificTips1 = findChild<QAction*>("ContestspecificTips1");
  ProgramUse1 = findChild<QAction*>("ProgramUse1");
  UsersuppliedHelp1 = Named(Help1->addMenu("User-supplied Help"), "UsersuppliedHelp1");
  UsersuppliedHelp1->setEnabled(false);
  Help1->addSeparator();
  About1 = NewNamed<QAction>(this, "About1", "About");
  Help1->addAction(About1);
  ConnectItem(About1, [this] { About1Click(); });

  connect(SaveMsg, &QMenu::aboutToShow, this, [this] { SaveMsgClick(); });
  connect(Display2, &QMenu::aboutToShow, this, [this] { Display2Click(); });
  connect(MenuOptions, &QMenu::aboutToShow, this, [this] { MenuOptionsClick(); });
  connect(Help1, &QMenu::aboutToShow, this, [this] { Help1Click(); });

  // The "Text Doc" page waits, hidden, for a docked text.
  tsText = NewNamed<QWidget>(pcRight, "tsText");
  auto* text = new QVBoxLayout(tsText);
  moTextDoc = NewNamed<QPlainTextEdit>(tsText, "moTextDoc");
  moTextDoc->setReadOnly(true);
  text->addWidget(moTextDoc);
  pcRight->setTabVisible(pcRight->addTab(tsText, "Text Doc"), false);

  if (qApp != nullptr) qApp->installEventFilter(new TShellKeyFilter(this));
}

// ---- opening a top-level menu

void TfmTovraClientMain::SaveMsgClick() {
  if (EndManualTracking) {
    EndManualTracking(1);
    EndManualTracking(2);
  }
}

void TfmTovraClientMain::Display2Click() {
  SaveMsgClick();
  const QTableWidgetItem* county = sgYouAreIn->item(1, 0);
  ShowCountyResults1->setEnabled(county != nullptr && !county->text().isEmpty());
  ShowCountyResults1->setChecked(fmCountyResults != nullptr && fmCountyResults->isVisible());
}

void TfmTovraClientMain::MenuOptionsClick() { SaveMsgClick(); }

void TfmTovraClientMain::Help1Click() { SaveMsgClick(); }

// ---- documents, pages and the About box

void TfmTovraClientMain::OpenShellItem(const std::string& itemName) {
  if (itemName == "RulesviaSponsorWebsite1") return RulesviaSponsorWebsite1Click();
  if (itemName == "ContestspecificTips1") return ContestspecificTips1Click();
  if (TovraClientApp == nullptr) return;
  const TFileTable& files = TovraClientApp->Files();
  if (itemName == kPostItem.Name) {
    ShellOpen(files.*kPostItem.Target);
    return;
  }
  // A document of the installation that is not there is named; an address goes to the browser.
  for (const TShellItem& item : kHelpItems) {
    if (itemName != item.Name || item.Target == nullptr) continue;
    const std::string& target = files.*item.Target;
    const bool address = target.rfind("http://", 0) == 0 || target.rfind("https://", 0) == 0;
    if (!address && !target.empty() && !FileIsReadable(ExistingPath(target))) {
      ShowMessage("The document " + target + " is missing");
      return;
    }
    ShellOpen(target);
  }
}

void TfmTovraClientMain::RulesviaSponsorWebsite1Click() {
  if (TovraClientApp != nullptr) TovraClientApp->OpenContestWebsite("Rules");
}

void TfmTovraClientMain::ContestspecificTips1Click() {
  if (TovraClientApp != nullptr) TovraClientApp->OpenContestWebsite("Tips");
}

void TfmTovraClientMain::ProgramUse1Click() { OpenShellItem("ProgramUse1"); }

void TfmTovraClientMain::About1Click() {
  TfmAbout about(this);
  CenterForm(&about);
  if (TovraClientApp != nullptr)
    about.VersionText = CutText(tovra::logging::CabrilloInfoVersion(TovraClientApp->Files().CabrilloInfoFile), kMaxVersion);
  about.ShowModal();
}

void TfmTovraClientMain::ModifyUserInformation1Click() {
  if (ContestWork.SaveLogColumnWidths) ContestWork.SaveLogColumnWidths();
  ShowNewContestDialog(false);
}

// ---- user-supplied help

void TfmTovraClientMain::ConfigureUserHelp() {
  if (TovraClientApp == nullptr) return;
  TTovraClientApp& core = *TovraClientApp;
  TfmUserHelp dialog(this);
  dialog.setWindowTitle(QString::fromStdString("Configuring user-supplied help for " + core.GetContestName()));
  dialog.HomeFolder = core.Files().HomeDir;
  dialog.UserHelpFile = ExistingPath(core.Files().UserHelpFile);
  dialog.ContestName = core.GetContestName();
  CenterForm(&dialog);
  dialog.ShowModal();
  if (!dialog.Applied) return;
  core.ApplyUserHelp = true;
  core.UserHelpEntries = dialog.FileLines;
  BuildUserHelpMenu();
}

void TfmTovraClientMain::BuildUserHelpMenu() {
  UsersuppliedHelp1->setEnabled(false);
  UsersuppliedHelp1->clear();
  if (TovraClientApp == nullptr || TovraClientApp->UserHelpEntries.Empty()) return;
  UsersuppliedHelp1->setEnabled(true);
  for (const std::string& entry : TovraClientApp->UserHelpEntries) {
    const std::string label = entry.substr(0, entry.find(','));
    QAction* item = UsersuppliedHelp1->addAction(LiteralCaption(label));
    item->setData(QString::fromStdString(label));
    connect(item, &QAction::triggered, this, [this, item] { ShowUserHelpItem(item); });
  }
}

void TfmTovraClientMain::RefreshUserHelpMenu(const std::string&) {
  if (TovraClientApp != nullptr && TovraClientApp->ApplyUserHelp) BuildUserHelpMenu();
}

void TfmTovraClientMain::ShowUserHelpItem(QAction* item) {
  if (item == nullptr || TovraClientApp == nullptr) return;
  const std::string label = item->data().toString().toStdString();
  std::string source;
  if (!FindUserHelpSource(TovraClientApp->UserHelpEntries, label, source)) return;
  switch (UserHelpViewOf(source)) {
    case TUserHelpView::Picture: ViewPictureFile(source, label); break;
    case TUserHelpView::Text: ViewTextFile(source, label); break;
    case TUserHelpView::Shell: ShellOpen(source); break;
  }
}

void TfmTovraClientMain::ViewPictureFile(const std::string& file, const std::string& label) {
  TfmImageView viewer(this);
  if (!viewer.ShowPicture(file)) return;
  viewer.ShowModal();
  if (!viewer.Docked) return;
  if (TovraClientApp != nullptr && TovraClientApp->ShowMapImage) TovraClientApp->ShowMapImage(file);
  DockedPictureFile = CutText(file, kMaxPath);
  DockedPictureLabel = CutText(label, kMaxDockedLabel);
}

void TfmTovraClientMain::ViewTextFile(const std::string& file, const std::string& label) {
  TfmImageView viewer(this);
  if (!viewer.ShowText(file)) return;
  viewer.ShowModal();
  if (viewer.Docked) DockTextFile(file, label);
}

void TfmTovraClientMain::DockTextFile(const std::string& file, const std::string& label) {
  const int page = pcRight->indexOf(tsText);
  pcRight->setTabText(page, LiteralCaption(label));
  pcRight->setTabVisible(page, true);
  std::string text;
  ReadFileText(file, text);
  moTextDoc->setPlainText(QString::fromStdString(text));
}

// ---- fonts

// Asks for a font, starting from the first control's, and gives it to all of the controls and to the
// calls-worked window; the core keeps it in its setting.
void TfmTovraClientMain::ModifyFonts(const std::string& status, const std::vector<QWidget*>& targets,
                                     TFontSetting TTovraClientApp::*kept) {
  ShowStatus(2, status);
  QFont font = targets.front()->font();
  if (PromptForFont(this, font)) {
    for (QWidget* target : targets) ApplyFontTo(target, font);
    ApplyToCallsWorked(font);
    if (TovraClientApp != nullptr) KeepFont(font, TovraClientApp->*kept);
  }
  ShowStatus(2, "");
}

void TfmTovraClientMain::ModifyQsoEntryFonts() {
  ModifyFonts("Modifying QSO Entry fonts", {ebLeftQSOEntry, ebRightQSOEntry, ebLeftSpotQSO, ebRightSpotQSO},
              &TTovraClientApp::QsoEntryFont);
}

void TfmTovraClientMain::ModifySimilarCallFonts() {
  ModifyFonts("Modifying Similar Call fonts", {lvDistanceSim}, &TTovraClientApp::SimCallFont);
}

void TfmTovraClientMain::ModifyLogDisplayFonts() {
  ShowStatus(2, "Modifying Log Display fonts");
  const int selected = lvMainLog->CurrentRow();
  lvMainLog->SelectRow(0);
  QFont font = lvMainLog->font();
  if (PromptForFont(this, font)) {
    ApplyFontTo(lvMainLog, font);
    if (TovraClientApp != nullptr) KeepFont(font, TovraClientApp->LogDisplayFont);
  }
  lvMainLog->viewport()->update();
  // The remembered row again, or the last one when none was selected.
  if (selected >= 0) {
    lvMainLog->SelectRow(selected);
  } else {
    ShowLastLogEntry();
  }
  ShowStatus(2, "");
}

// ---- layout options

void TfmTovraClientMain::FormsAppearInCenterOfMainClick() {
  FormsAppearInCenterOfMain->setChecked(!FormsAppearInCenterOfMain->isChecked());
  if (TovraClientApp == nullptr) return;
  const QRect frame = frameGeometry();
  TovraClientApp->SetCenteredFormsInfo(FormsAppearInCenterOfMain->isChecked(), frame.left(),
                                       frame.left() + frame.width(), frame.top(), frame.top() + frame.height());
}

void TfmTovraClientMain::UseRightRadioAreaforPreviousQSOInfo1Click() {
  QAction* item = UseRightRadioAreaforPreviousQSOInfo1;
  if (item->isChecked()) {
    item->setChecked(false);
    PrevQsoWanted = false;
    lvPrevQso->hide();
    pnRightQSOEntry->show();
  } else if (TovraClientApp != nullptr && TovraClientApp->RadioPair && TovraClientApp->RadioPair->Right.IsConnected()) {
    ShowMessage("Right radio is in use -- must disconnect it first");
  } else {
    item->setChecked(true);
    pnRightQSOEntry->hide();
    for (int c = 0; c < lvPrevQso->columnCount(); ++c) lvPrevQso->resizeColumnToContents(c);
    lvPrevQso->show();
    PrevQsoWanted = true;
  }
  if (TovraClientApp != nullptr) TovraClientApp->UseRightRadioAreaForPrevInfo = item->isChecked();
}

namespace {

// A centre panel shown as a page of one of the side page controls, or back in the centre column.
void MovePanelToPage(QWidget* panel, QTabWidget* tabs, QWidget* page, bool onPage, bool selectPage) {
  if (onPage) {
    panel->hide();
    tabs->setTabVisible(tabs->indexOf(page), true);
    if (selectPage) tabs->setCurrentWidget(page);
  } else {
    tabs->setTabVisible(tabs->indexOf(page), false);
    panel->show();
  }
}

// An option item toggles its check mark and the core keeps the choice; the move itself is the
// window's step as the contest set-up also runs it.
void TogglePanelPage(QAction* item, bool* coreWants, const std::function<void()>& toPage,
                     const std::function<void()>& toPanel) {
  item->setChecked(!item->isChecked());
  const bool onPage = item->isChecked();
  if (coreWants != nullptr) *coreWants = onPage;
  const std::function<void()>& move = onPage ? toPage : toPanel;
  if (move) move();
}

}  // namespace

void TfmTovraClientMain::MoveScoreToPage(bool onPage) {
  ScoreShownAsPage = onPage;
  MovePanelToPage(pnScore, pcStatusMap, tsScore, onPage, true);
}

void TfmTovraClientMain::MoveNotesToPage(bool onPage) {
  NotesShownAsPage = onPage;
  MovePanelToPage(pnNotes, pcRight, tsNotesRight, onPage, false);
}

void TfmTovraClientMain::MoveScoretoLeftPanel1Click() {
  TogglePanelPage(MoveScoretoLeftPanel1, TovraClientApp != nullptr ? &TovraClientApp->WantScoreOnLeft : nullptr,
                  ContestWork.ShowScorePage, ShowScorePanel);
}

void TfmTovraClientMain::MoveNotestoRightPanel1Click() {
  TogglePanelPage(MoveNotestoRightPanel1, TovraClientApp != nullptr ? &TovraClientApp->WantNotesOnRight : nullptr,
                  ContestWork.ShowNotesPage, ShowNotesPanel);
}

void TfmTovraClientMain::ShowLeftStatus1Click() { sbMain->ensureWidgetVisible(pcStatusMap, 0, 0); }

void TfmTovraClientMain::ShowCenterPanels1Click() {
  if (QWidget* centre = findChild<QWidget*>("pnCenter")) sbMain->ensureWidgetVisible(centre, 0, 0);
}

void TfmTovraClientMain::ShowRightStatusPanels1Click() { sbMain->ensureWidgetVisible(pcRight, 0, 0); }

void TfmTovraClientMain::DisableAltF41Click() {
  DisableAltF41->setChecked(!DisableAltF41->isChecked());
  if (TovraClientApp != nullptr) TovraClientApp->DisableAltF4 = DisableAltF41->isChecked();
}

bool TfmTovraClientMain::FilterApplicationMessage(QObject*, QEvent* event) {
  if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride) return false;
  const auto* key = static_cast<QKeyEvent*>(event);
  if (!(key->modifiers() & Qt::AltModifier)) return false;
  if (key->key() == Qt::Key_Space) return true;  // the window menu never opens from the keyboard
  return key->key() == Qt::Key_F4 && DisableAltF41->isChecked();
}

// ---- the new-multiplier alert

void TfmTovraClientMain::PlayNewMultSound() {
  if (TovraClientApp == nullptr) return;
  NewMultAlert->Play(CutText(TovraClientApp->Files().NewMultWaveFile, kMaxPath));
}

// ---- error log tools

namespace {
bool AskErrorLogCopy(QWidget* owner, std::string& path) {
  TFileDialogRequest request;
  request.Kind = TFileDialogKind::Save;
  request.Title = "Saving Error Log";
  request.AskBeforeOverwrite = true;
  return PromptForFile(owner, request, path);
}
}  // namespace

void TfmTovraClientMain::SaveErrorLog1Click() {
  if (TovraClientApp == nullptr) return;
  std::string path;
  if (!AskErrorLogCopy(this, path)) return;
  if (!TErrorLogTools(Logs().LogView).SaveCopy(path)) ShowMessage("The error log could not be saved to " + path);
}

void TfmTovraClientMain::ClearErrorLog1Click() {
  if (TovraClientApp == nullptr) return;
  TErrorLogTools tools(Logs().LogView);
  if (tools.HasQsoLines() && MessageDlg("Save the existing error log before clearing?", "Confirm clearing of Error Log",
                                        mbYesNo, mrNo, mtWarning) == mrYes) {
    std::string path;
    if (!AskErrorLogCopy(this, path)) return;
    if (!tools.SaveCopy(path)) {
      ShowMessage("The error log could not be saved to " + path + ", so it was not cleared");
      return;
    }
  }
  tools.Clear();
}

void TfmTovraClientMain::ReviewErrorLog1Click() {
  if (TovraClientApp == nullptr || !ReviewErrors) return;
  TErrorLogTools tools(Logs().LogView);
  TErrorReviewOutcome outcome;
  ReviewErrors(tools.ReviewRows(), outcome);
  if (!tools.ApplyReview(outcome)) {
    const std::string file =
        outcome.How == TErrorReviewOutcome::AppendToLog ? TovraClientApp->GetLogViewFileName() : outcome.File;
    ShowMessage("The corrected QSOs could not be written to " + file);
  }
  if (outcome.How == TErrorReviewOutcome::AppendToLog) {
    if (ContestWork.LoadLogViewFile) ContestWork.LoadLogViewFile();
    if (ContestWork.RefreshScoreGrid) ContestWork.RefreshScoreGrid();
  }
}
