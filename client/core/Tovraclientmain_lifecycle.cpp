// TfmTovraClientMain: the window's life from its creation handler to its destruction: threads and
// events, activation, the start timer that opens the configuration wizard, the restart files kept
// up to date as settings change, the close query, the closing sequence and the exception handler of
// the main loop.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QEventLoop>
#include <QFont>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QTreeWidget>

#include <malloc.h>


#include "client/commands/Assigncmd.h"
#include "client/core/Appunit.h"
#include "client/commands/Keyemulation.h"
#include "client/gps/Gpslib.h"
#include "client/core/Standingforms.h"
#include "client/core/Shellmenus.h"
#include "client/core/Splashunit.h"
#include "client/core/Tovraclientmain.h"
#include "client/logging/LogListView.h"
#include "client/logging/LogServices.h"
#include "client/logging/LogText.h"
#include "platform/core/Files.h"
#include "platform/core/TextUtil.h"
#include "platform/ui/Application.h"
#include "platform/ui/Messages.h"
#include "platform/ui/QtText.h"

namespace {

constexpr int kClientWidth = 457;
constexpr int kClientHeight = 445;
constexpr int kServerDisconnectPauseMs = 2000;
const char kServerDisconnectRequest[] = ";REQ_DISCONNECT:";

void SetCell(QTableWidget* grid, int row, int col, const char* text) {
  grid->setItem(row, col, new QTableWidgetItem(QString::fromLatin1(text)));
}

void ApplyFont(QWidget* widget, const TFontSetting& setting, bool withStyle) {
  QFont font = widget->font();
  font.setPointSize(std::max(1, setting.Size));
  font.setFamily(ToQString(setting.Name));
  if (withStyle) {
    font.setBold(setting.Bold);
    font.setUnderline(setting.Underline);
    font.setItalic(setting.Italic);
  }
  widget->setFont(font);
  QPalette palette = widget->palette();
  palette.setColor(QPalette::Text, QColor::fromRgb(setting.Color & 0xFF, (setting.Color >> 8) & 0xFF,
                                                   (setting.Color >> 16) & 0xFF));
  widget->setPalette(palette);
}

}  // namespace

TWindowThreadWork& TfmTovraClientMain::ThreadWork() {
  static TWindowThreadWork work;
  return work;
}

void TfmTovraClientMain::FormCreate() {
  CountyVicinityInterval = 2.0 / 1440.0;
  CountyDetectionDisabled = false;
  WizardOpen = false;

  StartTime = NowUtc();
  // The client area is the part below the menu bar.
  resize(kClientWidth, kClientHeight + MainMenu1->sizeHint().height());

  // Pages that the contest set-up shows when a contest needs them.
  pcStatusMap->setTabVisible(pcStatusMap->indexOf(tsScore), false);
  pcRight->setTabVisible(pcRight->indexOf(tsNotesRight), false);

  if (Application() != nullptr)
    Application()->SetOnException([this](const std::string& message) { ApplicationException(message); });

  ViewLocalLog1->setChecked(true);

  const char* const rateHeadings[] = {"10 Min.", "60 Min.", "This Hr."};
  SetCell(sgPosRate, 0, 0, "Source");
  SetCell(sgPosRate, 1, 0, "This Pos.");
  SetCell(sgTeamRate, 0, 0, "Source");
  SetCell(sgTeamRate, 1, 0, "Team");
  for (int c = 0; c < 3; ++c) {
    SetCell(sgPosRate, 0, c + 1, rateHeadings[c]);
    SetCell(sgTeamRate, 0, c + 1, rateHeadings[c]);
  }
  // The last column takes what the others leave (the grids stretch it as they are laid out).

  const char* const bandOpsHeadings[] = {"Band", "Op", "KHz"};
  for (int c = 0; c < 3; ++c) SetCell(sgBandOps, 0, c, bandOpsHeadings[c]);
  const char* const bands[] = {"160", "80", "40", "20", "15", "10"};
  for (int r = 0; r < 6; ++r) SetCell(sgBandOps, r + 1, 0, bands[r]);
  const char* const vicinityHeadings[] = {"Cty", "In/Out", "Ratio"};
  for (int c = 0; c < 3; ++c) SetCell(sgYouAreIn, 0, c, vicinityHeadings[c]);
  sgYouAreIn->setToolTip("Ratio is MilesToRef/Radius");

  ConnectRadioSide();  // the threads take their work as they start
  BuildSimilarCallsPage();
  Threads->Start();
  CreateSpotPanels();

  if (TovraClientApp != nullptr) {
    ApplyFont(ebLeftQSOEntry, TovraClientApp->Window.QsoEntryFont, true);
    ApplyFont(ebRightQSOEntry, TovraClientApp->Window.QsoEntryFont, true);
    ApplyFont(ebLeftSpotQSO, TovraClientApp->Window.QsoEntryFont, true);
    ApplyFont(ebRightSpotQSO, TovraClientApp->Window.QsoEntryFont, true);
    ApplyFont(lvDistanceSim, TovraClientApp->Window.SimCallFont, true);
    ApplyFont(lvMainLog, TovraClientApp->Window.LogDisplayFont, true);
    // The core's restart writer asks the window for what only the window knows.
    TovraClientApp->FindLastSerialNumber = [this] { return LastSerialNumber(); };
    TovraClientApp->ShowContestStatus = [this](const std::string& text) { ShowStatus(2, text); };
    TovraClientApp->PrepareWindowForOpenContest = [this] { PrepareWindowForOpenContest(); };
    TovraClientApp->SpellingStateChanged = [this](bool on) { SpellingStateChanged(on); };
    TovraClientApp->GetMainWindowBounds = [this](int& left, int& right, int& top, int& bottom) {
      const QRect frame = frameGeometry();
      left = frame.left();
      right = frame.left() + frame.width();
      top = frame.top();
      bottom = frame.top() + frame.height();
    };
    TovraClientApp->EditOperatorId = [this] {
      if (fmSetUserID == nullptr) return;
      CenterForm(fmSetUserID);
      TovraClientApp->SetOperatorId(fmSetUserID->EditIdentifier(TovraClientApp->Network.OperatorId));
    };
  }
  const int simColumnWidths[] = {20, 80, 100, 100};
  for (int c = 0; c < 4; ++c) {
    lvDistanceSim->header()->setMinimumSectionSize(std::min(lvDistanceSim->header()->minimumSectionSize(), 20));
    lvDistanceSim->setColumnWidth(c, std::max(lvDistanceSim->columnWidth(c), simColumnWidths[c]));
  }

  cbSelBandMap->setCurrentText("40");
  SimCallsTrigger = 2;
  InitWindowState();
  ConnectCommandLayer();
  ConnectMessageEngine();
  ConnectKeyAssignment();
}

void TfmTovraClientMain::StartRadioListener(int side) { Threads->StartRadioListener(side); }
void TfmTovraClientMain::StopRadioListeners() { Threads->StopRadioListeners(); }
void TfmTovraClientMain::StartGpsListener() {
  StartGpsListener(TovraClientApp != nullptr && TovraClientApp->RemoteGPS != nullptr &&
                   TovraClientApp->LocalGPS == nullptr);
}
void TfmTovraClientMain::StartGpsListener(bool remote) { Threads->StartGpsListener(remote); }
bool TfmTovraClientMain::IsGpsListenerRemote() const { return Threads->IsGpsListenerRemote(); }
void TfmTovraClientMain::StopGpsListener() { Threads->StopGpsListener(); }
void TfmTovraClientMain::StartSpotsRefresh() { Threads->StartSpotsRefresh(); }

void TfmTovraClientMain::FormShow() {
  TTovraClientApp* core = TovraClientApp;
  if (core == nullptr || !core->GpsHasRole()) return;
  const bool localFixReady = core->LocalGPS != nullptr && core->LocalGPS->Fix().Valid;
  // The GPS side resets its own display when it is built; the panel tells the operator to wait for a
  // receiver that has no fix yet (without any GPS there is nothing to wait for).
  if (core->LocalGPS != nullptr && !localFixReady) ShowStatus(0, "Initializing GPS");
}

void TfmTovraClientMain::FormActivate() {
  if (TovraClientApp != nullptr) {
    TTovraClientApp& core = *TovraClientApp;
    SimCallsTrigger = core.Window.SimCallsTrig;
    DisableAltF41->setChecked(core.Window.DisableAltF4);
    AutoFillPreviousExchangeInfo1->setChecked(core.Window.AutoFillFromPrevInfo);
    AutospaceaftercallinSP1->setChecked(core.Window.AutoSpaceAfterCallSP);
    FormsAppearInCenterOfMain->setChecked(core.Window.WantCenteredForms);
    UseRightRadioAreaforPreviousQSOInfo1->setChecked(core.Window.UseRightRadioAreaForPrevInfo);
    if (core.KeyEmulator) core.KeyEmulator->SetEnabled(core.Window.NAKeyEmulatorIsEnabled);
    RegisterNAEmulationHandlers();
  }
  ShowKeyEmulationStatus();
  // A dialog closing activates the window again: a maximised window stays maximised.
  if (isMinimized()) setWindowState(windowState() & ~Qt::WindowMinimized);
  FocusLoggingEntry();
}

void TfmTovraClientMain::tmStartTimer() {
  tmStart->stop();
  // The window is up and the wizard comes next: the splash would only cover them.
  if (fmSplash != nullptr && fmSplash->isVisible()) fmSplash->close();
  // Once closed in this run, only the menu opens the wizard.
  if (fmWizard != nullptr && !WizardClosedOnce()) {
    CenterForm(fmWizard);
    ShowWizard(false);
  }
  // What a resume read and replayed in passing (the log's lines, several times over) goes back to the
  // system, so that a long log leaves only what is kept of it resident.
  malloc_trim(0);
  tmStart->stop();
  FocusLoggingEntry();
}

bool TfmTovraClientMain::FormCloseQuery() {
  if (IsConnectedToServer && RequestServerDisconnect()) {
    NoteStep(std::string("SendServerDisconnect ") + kServerDisconnectRequest);
    if (PauseMainThread) {
      PauseMainThread(kServerDisconnectPauseMs);
    } else {
      // The server answers by closing the connection: the window's loop runs on until it has (a
      // radio's or the server's records still come in), for the pause's length at most.
      QEventLoop wait;
      QTimer check;
      check.setInterval(20);
      connect(&check, &QTimer::timeout, &wait, [this, &wait] {
        if (!IsConnectedToServer) wait.quit();
      });
      QTimer::singleShot(kServerDisconnectPauseMs, &wait, &QEventLoop::quit);
      check.start();
      wait.exec();
    }
  }
  TTovraClientApp* core = TovraClientApp;
  if (core == nullptr || core->Window.WizardAutoConnect || core->Window.WizardLoadPrevSkip) return true;
  TStringList current;
  if (!DialogPortAssignments || !DialogPortAssignments(current)) return true;
  if (!core->PortAssignmentsChanged(current)) return true;
  switch (AskYesNoCancel("Save new port assignments?", "Warning", mtWarning)) {
    case mrCancel: return false;
    case mrYes: core->PortAssignments = current; break;
    default: break;
  }
  return true;
}

void TfmTovraClientMain::NoteStep(const std::string& name) { closingJournal_.Add(name); }

void TfmTovraClientMain::ShowStatus(int panel, const std::string& text) {
  StatusPanels[panel]->setText(ToQString(text));
}

int TfmTovraClientMain::LastSerialNumber() const {
  // The log list keeps its serial numbers once the QSO entry fills it; until then the core's own count
  // stands.
  return TovraClientApp != nullptr ? TovraClientApp->QsoNumber : 1;
}

void TfmTovraClientMain::StoreWindowFieldsInCore() {
  TTovraClientApp& core = *TovraClientApp;
  core.SetMainWinHeight(height());
  core.SetMainWinWidth(width());
  core.SetMainWinLeft(x());
  core.SetMainWinTop(y());
  core.SetMainWinHScroll(sbMain->horizontalScrollBar()->value());
  core.SetMainWinVScroll(sbMain->verticalScrollBar()->value());
  // The phonetic cues window keeps its place only when it has been shown in this run.
  // A cues window never made was never shown: closing does not make it.
  const TfmPhoneticCues* cues = fmPhoneticCues.Made();
  const bool cuesShown = cues != nullptr && cues->ActivationCount() > 0;
  core.SetCuesWinLeft(cuesShown ? cues->x() : 100);
  core.SetCuesWinTop(cuesShown ? cues->y() : 100);
  core.IsUsingOneByOne = OneByOneEnabled;
  TShellMenus::KeepFont(ebLeftQSOEntry->font(), core.Window.QsoEntryFont);
  TShellMenus::KeepFont(lvMainLog->font(), core.Window.LogDisplayFont);
  TShellMenus::KeepFont(lvDistanceSim->font(), core.Window.SimCallFont);
}

void TfmTovraClientMain::SaveChangedSettings() {
  TTovraClientApp* core = TovraClientApp;
  if (core == nullptr || destroyed_ || closingJournal_.Count() > 0 || WizardOpen ||
      QApplication::activeModalWidget() != nullptr)
    return;
  StoreWindowFieldsInCore();
  core->WriteRestartFileIfChanged();
  core->WriteKeyerRestartFileIfChanged();
  core->WriteRadioRestartFileIfChanged();
  core->WriteGPSRestartFileIfChanged();
  // A file that could not be saved is named once, until it is saved again.
  const std::string unsaved = tovra::logging::UnsavedFilesNotice(false);
  if (!unsaved.empty()) ShowMessage(unsaved);
}

void TfmTovraClientMain::WatchMenusForSettings() {
  for (QMenu* menu : findChildren<QMenu*>()) {
    if (menu->property("tovraSettingsWatched").toBool()) continue;
    menu->setProperty("tovraSettingsWatched", true);
    // The menu hears of its command before the command's own handler runs: the check waits its turn.
    connect(menu, &QMenu::triggered, this, [this] {
      if (settingsSavePending_) return;
      settingsSavePending_ = true;
      QTimer::singleShot(0, this, [this] {
        settingsSavePending_ = false;
        SaveChangedSettings();
      });
    });
  }
}

void TfmTovraClientMain::FormClose() {
  closingJournal_.Clear();
  TTovraClientApp* core = TovraClientApp;
  // Each step does nothing when its object is absent (no server, device, network or contest).
  NoteStep("StopDriverServer");
  // The GPS file kept at closing tells the next run which GPS log this one used; it is written while
  // the receiver is still connected, then the receiver goes.
  NoteStep("WriteGPSOnClosureFile");
  if (core != nullptr) {
    core->WriteGPSOnClosureFile();
    core->DisconnectLocalGPS();
  }
  NoteStep("DisconnectAllDevices");
  if (fmPorts != nullptr) fmPorts->DisconnectAllDevices();
  NoteStep("StoreWindowGeometry");
  if (core != nullptr) StoreWindowFieldsInCore();
  NoteStep("StoreLogColumns");
  StoreLogColumnWidths();
  NoteStep("WriteLogViewFile");
  // Only a list that read the file in this run is written back, and never over QSOs it does not hold.
  if (logListLoaded_ && core != nullptr) {
    using TClosingSave = tovra::logging::TLogViewFile::TClosingSave;
    switch (Logs().MainLogFile.SaveLogViewFileAtClose()) {
      case TClosingSave::Written: break;
      case TClosingSave::LeftAsItWas:
        core->WriteActivityLog("LOG VIEW FILE HOLDS QSOS THE LOG LIST DOES NOT: LEFT AS IT WAS");
        break;
      case TClosingSave::Failed:
        ShowMessage("The log view file could not be written: " + Logs().MainLogFile.Path());
        break;
    }
  }
  if (core != nullptr && core->IsBackupEnabled()) {
    NoteStep("CopyBackups");
    tovra::logging::TLogBackup& backup = Logs().Backup;
    backup.Settings = core->Backup;
    // The closing copies are quiet: a target that cannot be reached (the revision and log-view targets
    // keep their defaults unless a restart file names them) says so in the status bar, not in a box.
    if (!backup.BackupAtClose()) ShowStatus(2, backup.StatusText());
  }
  NoteStep("StopGps");
  if (core != nullptr) core->NoteGpsInUse();
  StopGpsListener();
  NoteStep("DisconnectRadiosAndKeyers");
  StopRadioListeners();
  if (core != nullptr) {
    core->DisconnectKeyer(1);
    core->DisconnectKeyer(2);
  }
  ShowStatus(2, "Writing restart data");
  NoteStep("WriteRestartFile");
  if (core != nullptr) core->WriteRestartFile();
  // The keyers' settings stay in their objects after the disconnect.
  if (core != nullptr) core->WriteKeyerRestartFile();
  ShowStatus(2, "Writing operator notes");
  NoteStep("SaveOperatorNotes");
  if (core != nullptr) core->SaveOperatorNotes();
  ShowStatus(2, "Writing rate meter restart data");
  NoteStep("WriteRateRestartFile");
  // The rate meter and the error log's markers belong to a contest of this run.
  const bool contestRun = core != nullptr && core->WasContestOpened();
  if (contestRun) Logs().SaveRateMeter();
  ShowStatus(2, "Saving messages and commands data");
  NoteStep("SaveMessagesAndCommands");
  SaveMessagePanels();
  if (IsConnectedToServer) {
    NoteStep("CloseNetwork");
    CloseNetwork();
  }
  ShowStatus(2, "Closing contest: " + (core != nullptr ? core->GetContestName() : std::string()));
  NoteStep("CloseContest");
  // The call database writes its files as it closes, before the contest module goes.
  if (core != nullptr) core->CloseDupeData();
  if (contestRun) Logs().LogView.WriteErrorLogClosedMarker();
  if (core != nullptr && core->IsContestOpen()) core->CloseContest();
  NoteStep("SaveMessageAssignments");
  SaveMessageAssignmentList();
  // Every file whose last write failed is named: its change is lost with this run.
  const std::string unsaved = tovra::logging::UnsavedFilesNotice(true);
  if (!unsaved.empty()) ShowMessage(unsaved);
}

void TfmTovraClientMain::FormDestroy() {
  if (destroyed_) return;
  destroyed_ = true;
  NoteStep("StopThreads");
  Threads->Stop();
  if (TovraClientApp != nullptr) {
    // The events are gone: nothing may hand them on any more.
    TovraClientApp->BonusEventFd = -1;
    TovraClientApp->GotaEventFd = -1;
    TovraClientApp->FindLastSerialNumber = nullptr;
    TovraClientApp->ShowContestStatus = nullptr;
    TovraClientApp->PrepareWindowForOpenContest = nullptr;
    TovraClientApp->SpellingStateChanged = nullptr;
    TovraClientApp->GetMainWindowBounds = nullptr;
    TovraClientApp->EditOperatorId = nullptr;
    TovraClientApp->ConvertGpxToKml = nullptr;
    if (ownsRateMeterReload_) TovraClientApp->ContestStartServices.ReloadRateMeter = nullptr;
    if (ownsRateMeterCount_) TovraClientApp->CountQsoInRateMeter = nullptr;
  }
  if (Application() != nullptr) Application()->SetOnException({});
}

void TfmTovraClientMain::ApplicationException(const std::string& message) {
  // Nothing is dropped unseen: the logs keep the message, the operator gets a short notice, and the
  // loop goes on with the next event.
  if (TovraClientApp != nullptr) {
    TovraClientApp->WriteActivityLog("UNHANDLED EXCEPTION: " + message);
    const std::string errorLog = TovraClientApp->Files().LogErrorsFile;
    if (!errorLog.empty()) AppendLine(errorLog, TTovraClientApp::ActivityTimeStamp() + "Unhandled exception: " + message);
  }
  // A failed connection to the logging server carries "socket" in its message (exactly that case).
  if (message.find("socket") != std::string::npos) {
    ShowNetErrorAdvice();
    return;
  }
  MessageDlg("An unexpected error occurred and was logged; the program goes on.\n" + message, kTovraClientTitle, mbOK,
             mrOk, mtError);
}

void TfmTovraClientMain::ShowUserMessage(const std::string& text, int panels) {
  if (panels & 1) pnLeftUserMsg->setText(ToQString(text));
  if (panels & 2) pnRightUserMsg->setText(ToQString(text));
}
