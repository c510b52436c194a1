// The log tools of the main window's File menu, the backup and extended-log panels, the backup timer
// and the logging dialogs the window's other parts ask for.
#include "client/logging/Logtools.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QCheckBox>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

#include "client/core/Appunit.h"
#include "client/core/Errorlogtools.h"
#include "client/core/Shelldialogs.h"
#include "client/core/Standingforms.h"
#include "client/logging/Addnote.h"
#include "client/logging/Cabrilloinfo.h"
#include "client/logging/Contestant.h"
#include "client/logging/Finalizeunit.h"
#include "client/logging/Logdialogs.h"
#include "client/logging/Importcabrillo.h"
#include "client/logging/LogServices.h"
#include "client/logging/LogText.h"
#include "client/logging/Mergeunit.h"
#include "client/logging/Netpanels.h"
#include "client/logging/PreviousLogs.h"
#include "client/logging/Splitlog.h"
#include "platform/core/Paths.h"
#include "platform/core/TextUtil.h"
#include "platform/sys/Shell.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Messages.h"
#include "platform/ui/QtText.h"

using namespace tovra::logging;

namespace {

// Dereferences the global with no test of its own, so each caller has to know the core exists.
// That is why the menu and timer handlers test TovraClientApp before anything else.
TTovraClientApp& App() { return *TovraClientApp; }

// A status panel that opens a dialog when clicked.
class TPanelClick : public QObject {
 public:
  // The owner is the Qt parent, so a filter parented to its panel is deleted together with it.
  TPanelClick(QObject* owner, std::function<void()> work) : QObject(owner), work_(std::move(work)) {}
  bool eventFilter(QObject* target, QEvent* event) override {
    // Acts on the release of whichever mouse button was pressed. Returning true ends the event
    // here, so the panel does not handle it as well; other events take the normal route.
    if (event->type() == QEvent::MouseButtonRelease) {
      work_();
      return true;
    }
    return QObject::eventFilter(target, event);
  }

 private:
  std::function<void()> work_;
};

void ShowPanel(QLabel* panel, const TStatusView& view) {
  // A view that carries no panel change leaves caption, colour and hint as they stand.
  if (!view.PanelChanged) return;
  // Colours other than green and red come out as silver.
  const char* colour = view.PanelColour == TPanelColour::Green ? "lime" : view.PanelColour == TPanelColour::Red ? "red" : "silver";
  SetPanelColour(panel, view.PanelCaption, colour);
  panel->setToolTip(ToQString(view.PanelHint));
}

// A prepared log's figures after its replay: the total score, the first column of the totals grid and
// the module's score summary.
int GridNumber(QTableWidget* grid, int row, int col) {
  // A missing grid and an empty cell both give 0, and toInt gives 0 for text that is no whole
  // number, so a 0 here does not prove that the grid showed one.
  const QTableWidgetItem* item = grid == nullptr ? nullptr : grid->item(row, col);
  return item == nullptr ? 0 : item->text().toInt();
}

// Each earlier log joins the core's list and gives the call database its calls and exchanges; then the
// log of this contest does the same.
void ImportEarlierLogs(TLogServices& logs, const std::vector<std::string>& files) {
  // The name is listed before the import runs, so it stays in ExchangeInfoFiles whatever the
  // import makes of the file. This adds to the list without emptying it; a caller that wants a
  // fresh list clears it first.
  for (const std::string& file : files) {
    App().ExchangeInfoFiles.Add(file);
    ImportPreviousLog(file, true, logs.Host);
  }
  const std::string logView = App().GetLogViewFileName();
  // This contest's own log is read last and is not put in ExchangeInfoFiles. Before the first log
  // view file exists the step is skipped.
  if (FileExists(logView)) ImportPreviousLog(logView, true, logs.Host);
}

}  // namespace


// The menu items are inserted one by one before Exit, so the order of the calls below is the order
// in the menu. The controls struct is copied, but the widgets, strings and callbacks its pointers
// lead to must outlive this object.
TLogTools::TLogTools(QObject* owner, const TLogToolsControls& controls) : QObject(owner), controls_(controls) {
  QMenu* file = controls.FileMenu;
  QAction* exit = controls.Exit;
  // Creates one action, stores it in the member passed by reference and ties it to its handler.
  // The inner lambda copies the handler pointer, because it runs long after this helper has gone.
  auto item = [this, file, exit](QAction*& action, const char* name, const char* caption,
                                 void (TLogTools::*handler)()) {
    action = NewNamed<QAction>(controls_.Window, name, caption);
    file->insertAction(exit, action);
    connect(action, &QAction::triggered, this, [this, handler] { (this->*handler)(); });
  };
  file->insertSeparator(exit);
  item(SetupBackupLog1, "SetupBackupLog1", "Setup Backup Log", &TLogTools::SetupBackupLog1Click);
  item(DisableAutoBackup1, "DisableAutoBackup1", "Disable Auto Backup", &TLogTools::DisableAutoBackup1Click);
  item(PeriodicallyBackupRestartFiles1, "PeriodicallyBackupRestartFiles1", "Periodically Backup Restart Files",
       &TLogTools::PeriodicallyBackupRestartFiles1Click);
  // Being checkable, the item is toggled by Qt on each click, which is all the state this option
  // has: tmBackUpTimer reads the check mark.
  PeriodicallyBackupRestartFiles1->setCheckable(true);
  file->insertSeparator(exit);
  item(FinalizeLog1, "FinalizeLog1", "Finalize Cabrillo Log", &TLogTools::FinalizeLog1Click);
  item(SoapBox1, "SoapBox1", "Prepare Soap Box", &TLogTools::SoapBox1Click);
  item(ImportCabrilloLog1, "ImportCabrilloLog1", "Import Cabrillo Log", &TLogTools::ImportCabrilloLog1Click);
  item(ValidateLog1, "ValidateLog1", "Validate Log", &TLogTools::ValidateLog1Click);
  item(ExportLogAsADIFFile1, "ExportLogAsADIFFile1", "Export Log As ADIF File", &TLogTools::ExportLogAsADIFFile1Click);
  item(SplitMultiContestLog1, "SplitMultiContestLog1", "Split Multi-Contest Log",
       &TLogTools::SplitMultiContestLog1Click);
  SplitMultiContestLog1->setEnabled(false);  // a multi-contest definition enables it
  item(ClearLoggingQSOEntry1, "ClearLoggingQSOEntry1", "Clear Logging QSO Entry",
       &TLogTools::ClearLoggingQSOEntry1Click);
  item(OperatorNotes1, "OperatorNotes1", "Operator Notes", &TLogTools::OperatorNotes1Click);
  file->insertSeparator(exit);
  connect(controls.ExtendedLog, &QAction::triggered, this, [this] { SetupExtendedLog1Click(); });
  connect(controls.BackupTimer, &QTimer::timeout, this, [this] { tmBackUpTimer(); });

  // The backup and extended-log panels below the network panels.
  if (auto* status = qobject_cast<QVBoxLayout*>(controls.StatusPage->layout())) {
    // The two status panels are made only when the page has a vertical box layout, since they are
    // placed by index in it.
    pnBackupStatus = NewNamed<QLabel>(controls.StatusPage, "pnBackupStatus");
    pnExtendedLogStatus = NewNamed<QLabel>(controls.StatusPage, "pnExtendedLogStatus");
    // Counts the run of labels at the top and stops at the first item that is something else, a
    // spacer included. With three labels followed by a spacer, at ends as 3: the backup panel goes
    // in at 3, the extended-log panel at 4, and the spacer moves down to 5.
    int at = 0;
    while (at < status->count() && qobject_cast<QLabel*>(status->itemAt(at)->widget()) != nullptr) ++at;
    status->insertWidget(at, pnBackupStatus);
    status->insertWidget(at + 1, pnExtendedLogStatus);
    SetPanelColour(pnBackupStatus, "Backup Disabled", "red");
    pnBackupStatus->setToolTip("Click or use File/Setup Backup Log to enable");
    // A click on the panel takes the same path as the menu item. The extended-log panel gets no
    // such filter.
    pnBackupStatus->installEventFilter(new TPanelClick(pnBackupStatus, [this] { SetupBackupLog1Click(); }));
    SetPanelColour(pnExtendedLogStatus, "Extended Log OFF", "red");
  }
}

void TLogTools::ReviewErrors(const std::vector<std::pair<std::string, std::string>>& rows,
                             TErrorReviewOutcome& outcome) {
  TfmReviewErrors dialog(controls_.Window);
  std::vector<std::string> captions = Logs().MainLog.Captions;
  // The log list's first caption is left out of the review grid. The emptiness test is needed
  // because erasing from an empty vector is undefined.
  if (!captions.empty()) captions.erase(captions.begin());
  dialog.Captions = captions;
  dialog.ContestName = App().GetContestName();
  dialog.Fill(rows);
  CenterForm(&dialog);
  dialog.ShowModal();
  // The outcome is read after the dialog has closed but while it still exists, and it is fetched
  // however the dialog was closed.
  dialog.Outcome(outcome);
}

// ---- backups

void TLogTools::ShowBackupStatus() {
  if (TovraClientApp == nullptr) return;
  // App().Backup is the master copy of the settings. The log services work on their own copy,
  // which is refreshed from it here, in the setup dialog and at each timer tick.
  Logs().Backup.Settings = App().Backup;
  const TStatusView view = BackupStatusAfterStartup(Logs().Backup);
  ShowPanel(pnBackupStatus, view);
  // An empty text means nothing to say, so the status bar keeps what it shows.
  if (!view.StatusBarText.empty()) controls_.ShowStatus(2, view.StatusBarText);
}

// Loads the master settings into the dialog, collects what the operator left in it, lets
// ApplyBackupDialog turn that into new settings and a panel view, and then stores the settings
// back.
void TLogTools::SetupBackupLog1Click() {
  if (TovraClientApp == nullptr) return;
  TLogBackup& backup = Logs().Backup;
  backup.Settings = App().Backup;
  TfmBackUp dialog(controls_.Window);
  dialog.ckEnableBackUp->setChecked(backup.Settings.Enabled);
  dialog.cbMaxTimeBetwBackUps->setCurrentIndex(BackupMinutesIndex(backup.Settings.MinutesBetween));
  dialog.cbMaxQSOsBetwBackUps->setCurrentIndex(BackupQsosIndex(backup.Settings.QsosBetween));
  CenterForm(&dialog);
  dialog.ShowModal();
  // The choice is gathered even after a cancel. Accepted tells ApplyBackupDialog which case it
  // has, so there is no early return here.
  TBackupDialogChoice choice;
  choice.Accepted = dialog.accepted;
  choice.Enabled = dialog.ckEnableBackUp->isChecked();
  choice.MinutesText = FromQString(dialog.cbMaxTimeBetwBackUps->currentText());
  choice.QsosText = FromQString(dialog.cbMaxQSOsBetwBackUps->currentText());
  choice.Directory = dialog.SelectedDirectory();
  // The index only says whether a directory was picked: 0 for none, 1 for one.
  choice.DirIndex = choice.Directory.empty() ? 0 : 1;
  std::string information;
  const TStatusView view = ApplyBackupDialog(backup, choice, information);
  // Without this copy back, the next tick of the backup timer would overwrite the new settings
  // with the old ones from the core.
  App().Backup = backup.Settings;
  if (!information.empty()) ShowMessage(information);
  ShowPanel(pnBackupStatus, view);
  if (!view.StatusBarText.empty()) controls_.ShowStatus(2, view.StatusBarText);
}

void TLogTools::DisableAutoBackup1Click() {
  if (TovraClientApp == nullptr) return;
  // Both copies are switched off. Changing only the one in the log services would last until the
  // next tick, which copies the core's settings over it.
  App().Backup.Enabled = false;
  Logs().Backup.Settings.Enabled = false;
  SetPanelColour(pnBackupStatus, "Backup Disabled", "red");
}

// Qt has already moved the check mark; the timer reads it.
void TLogTools::PeriodicallyBackupRestartFiles1Click() {}

void TLogTools::tmBackUpTimer() {
  if (TovraClientApp == nullptr) return;
  TLogBackup& backup = Logs().Backup;
  backup.Settings = App().Backup;
  // BackupTimerStep decides what is due. It gets the closing state, the restart-file check mark
  // and the wizard state as plain values taken now, and the writing of the restart files as a
  // callback to run if it chooses to.
  const TBackupTick tick =
      BackupTimerStep(backup, controls_.Closing(), PeriodicallyBackupRestartFiles1->isChecked(), controls_.WizardOpen(), [this] {
        controls_.ShowStatus(2, "Writing restart data");
        // Runs ahead of the writers, so that what it stores can still reach the files written
        // below.
        controls_.StoreWindowFields();
        App().WriteRestartFile();
        App().WriteRadioRestartFile();
        App().WriteKeyerRestartFile();
        Logs().SaveRateMeter();
        App().WriteSpotRestartData();
        // Clears the progress text again once the last file is written.
        controls_.ShowStatus(2, "");
      });
  if (tick.Failed) ShowMessage("Backup failed -- check drive");
}

// ---- extended log

void TLogTools::SetupExtendedLog1Click() {
  if (TovraClientApp == nullptr) return;
  // Qt has toggled the item already: it was checked when it is unchecked now.
  if (!controls_.ExtendedLog->isChecked()) {
    // ExtendedLogFile points to a string kept outside this class, so clearing it is seen by
    // everyone who shares it.
    controls_.ExtendedLogFile->clear();
  } else {
    TFileDialogRequest request;
    request.Title = "Setup Extended Log";
    request.StartFolder = App().Files().HomeDir;
    std::string path;
    // The file is prepared only if a path was picked, because the second half is not evaluated
    // after a cancel. Both must succeed for the extended log to count as on.
    const bool chosen = PromptForFile(controls_.Window, request, path) && PrepareExtendedLogFile(path);
    // A cancelled or failed choice takes the check mark off again. setChecked emits toggled but
    // not triggered, and this handler hangs on triggered, so it is not entered a second time.
    controls_.ExtendedLog->setChecked(chosen);
    *controls_.ExtendedLogFile = chosen ? path : std::string();
  }
  // Reached from both branches, so the core's file name and switch end up matching the shared
  // string and the menu item.
  App().SetExtendedLogFile(*controls_.ExtendedLogFile);
  App().SetWantExtendedLog(controls_.ExtendedLog->isChecked());
  ShowExtendedLogStatus();
}

void TLogTools::ShowExtendedLogStatus() {
  ShowPanel(pnExtendedLogStatus, ExtendedLogStatus(controls_.ExtendedLog->isChecked(), *controls_.ExtendedLogFile));
}

// ---- Cabrillo log

bool TLogTools::PrepareCabrilloHeader(const std::string& contestText, std::vector<std::string>& header) {
  TTovraClientApp& core = App();
  // A contest that does not require the Cabrillo data gets its header straight from contestText,
  // with no dialog. For the others contestText is not used: the dialog runs and the header is
  // built from the stored information. False means there is no header to go on with, and the
  // callers stop.
  if (!core.HostDefinition.RequiresCabrillo) {
    header = Logs().CabrilloHeader(contestText);
    return true;
  }
  TfmCabrilloData dialog(core.Files().CabrilloDefFile, Logs().Paths.CabrilloInfoFile, controls_.Window);
  dialog.LocationFile = core.GetCabrilloSectionFile();
  TStringList values;
  core.GetTimeCategories(values);
  // The time category is offered only if the core lists at least one, and the overlay only if
  // there are overlay classes.
  dialog.TimeCategoryAllowed = !values.Empty();
  dialog.OverlayAllowed = !core.OverlayClasses.Empty();
  CenterForm(&dialog);
  dialog.ShowModal();
  if (!dialog.accepted) return false;
  return Logs().CabrilloHeaderFromInfo(header);
}

void TLogTools::ShowFinalizeDialog(const std::string& logViewFile, const std::vector<std::string>& header,
                                   const std::string& caption, bool fromSplit) {
  // The form is a shared one that lives on between calls, so its fields are set again each time;
  // otherwise values from finalizing a split log could show up for the main log.
  if (fmFinalizeLog == nullptr) return;
  TTovraClientApp& core = App();
  TfmFinalizeLog& dialog = *fmFinalizeLog;
  dialog.SoapBoxFile = core.Files().SoapBoxFile;
  dialog.Header = header;
  dialog.LogViewFile = logViewFile;
  dialog.BrowseFolder = core.Files().HomeDir;
  dialog.MakeCabrilloLine = [](const std::string& line) { return App().GetCabrilloLine(line); };
  dialog.PrepareStatistics = controls_.PrepareStatistics;
  // A split log starts with an empty file name, because CabrilloFile is the name meant for the
  // main log and several split logs would land on it.
  dialog.ebFileName->setText(fromSplit ? QString() : ToQString(Logs().Paths.CabrilloFile));
  dialog.setWindowTitle(ToQString(caption));
  // Set in both directions, since a split hides these two buttons and a later main log needs them
  // back.
  dialog.bnPrepareStatistics->setVisible(!fromSplit);
  dialog.bnPasteFromClipboard->setVisible(!fromSplit);
  CenterForm(&dialog);
  dialog.ShowModal();
  // The viewer opens only after a real save. It takes the name from the edit field, which the
  // operator may have changed from the one proposed above.
  if (dialog.saved && dialog.viewAfterSave && fmViewCabrillo != nullptr) {
    fmViewCabrillo->LoadFile(FromQString(dialog.ebFileName->text()));
    CenterForm(fmViewCabrillo);
    fmViewCabrillo->ShowModal();
  }
}

void TLogTools::FinalizeLog1Click() {
  std::vector<std::string> header;
  // The null test has to come first, as PrepareCabrilloHeader uses the core at once.
  if (TovraClientApp == nullptr || !PrepareCabrilloHeader("", header)) return;
  ShowFinalizeDialog(App().GetLogViewFileName(), header, "Finalizing Cabrillo Log", false);
}

void TLogTools::SoapBox1Click() {
  if (TovraClientApp == nullptr || fmSoapBox == nullptr) return;
  fmSoapBox->SoapBoxFile = App().Files().SoapBoxFile;
  // Read through the pointer at each opening, so the form gets the function keys as they are now.
  fmSoapBox->SendKeyMessage = *controls_.FunctionKeys;
  CenterForm(fmSoapBox);
  fmSoapBox->ShowModal();
}

bool TLogTools::WarnLogOverwrite(const std::string& logPath, const std::string& saveFolder,
                                          const std::string& text) {
  // With no form to ask on, the answer is no and the log is kept.
  if (fmWarn == nullptr) return false;
  fmWarn->LogPath = logPath;
  fmWarn->SaveFolder = saveFolder;
  // The form is reused, so an earlier yes must be wiped before it is shown; closing it without an
  // answer then counts as no.
  fmWarn->overwrite = false;
  fmWarn->moWarn->setPlainText(ToQString(text));
  CenterForm(fmWarn);
  fmWarn->ShowModal();
  return fmWarn->overwrite;
}

bool TLogTools::ImportCabrilloQsos(const std::string& file, const std::string& op, const std::string& radio) {
  TTovraClientApp& core = App();
  const std::string logView = core.GetLogViewFileName();
  // The warning appears only if the log already holds QSO lines. Declining it ends the import
  // before the log file is touched.
  if (LogViewHasQsoLines(logView)) {
    const std::string text = CabrilloOverwriteWarning(logView, ContestNameOfRestartFile(Logs().Paths.RestartFile));
    if (!WarnLogOverwrite(logView, core.Files().HomeDir, text)) {
      ShowMessage("Import cancelled");
      return false;
    }
  }
  // The namespace is spelled out because the bare name would find this member function instead.
  // Only a negative result is a failure; 0 goes on to the reload below.
  if (tovra::logging::ImportCabrilloQsos(file, logView, Logs().MainLog.Captions, op, radio) < 0) {
    ShowMessage("The log could not be imported from " + file + "; the log file was left as it was");
    return false;
  }
  // The import changed the file, not the window. The log is loaded from it first, then the score
  // is recalculated, and the displays are refreshed last so that they show the new score.
  controls_.LoadLogView();
  Logs().Host.RecalculateScore();
  controls_.RefreshScore();
  return true;
}

bool TLogTools::ImportCabrilloHeader(const std::string& file) {
  if (Logs().ImportCabrilloHeader(file)) return true;
  ShowMessage(" Could not find requested file " + file);
  return false;
}

void TLogTools::ImportCabrilloLog1Click() {
  if (TovraClientApp == nullptr) return;
  TfmImportCabrillo dialog(controls_.Window);
  dialog.ContestName = App().GetContestName();
  CenterForm(&dialog);
  dialog.ShowModal();
  if (!dialog.accepted) return;
  const std::string file = FromQString(dialog.ebFileToImport->text());
  const std::string op = FromQString(dialog.ebOperator->text());
  const std::string radio = FromQString(dialog.cbRadio->currentText());
  // The two tests are independent. QsosOnly skips the first, HeaderOnly skips the second, and
  // another setting runs both, header first. A header that fails is reported but does not hold
  // back the QSOs.
  if (dialog.Filter() != TfmImportCabrillo::QsosOnly) ImportCabrilloHeader(file);
  if (dialog.Filter() != TfmImportCabrillo::HeaderOnly) ImportCabrilloQsos(file, op, radio);
}

// ---- the other log entries

void TLogTools::ValidateLog1Click() {
  if (TovraClientApp == nullptr) return;
  TStringList positions;
  App().ListPositions(positions);
  std::vector<std::string> sorted(positions.begin(), positions.end());
  std::sort(sorted.begin(), sorted.end());
  TfmValidateLog dialog(controls_.Window);
  for (const std::string& position : sorted) dialog.cbPositionID->addItem(ToQString(position));
  // With no positions the box is left without a selection.
  dialog.cbPositionID->setCurrentIndex(sorted.empty() ? -1 : 0);
  // Asks the core for the gaps at the moment of the call, so the dialog gets the current state for
  // the position it names.
  dialog.MissingIds = [](const std::string& position) {
    TStringList gaps;
    App().ListSerialNumberGaps(gaps, position);
    return std::vector<std::string>(gaps.begin(), gaps.end());
  };
  CenterForm(&dialog);
  dialog.ShowModal();
}

void TLogTools::ExportLogAsADIFFile1Click() {
  if (TovraClientApp == nullptr) return;
  // The window is out of sight while the export runs. A return added between hide and show would
  // leave it hidden.
  controls_.Window->hide();
  App().ExportAdif();
  controls_.Window->show();
}

void TLogTools::SplitMultiContestLog1Click() {
  if (TovraClientApp == nullptr) return;
  TTovraClientApp& core = App();
  TfmSplitLog dialog(controls_.Window);
  TStringList names;
  core.GetMultiContestNames(names);
  for (const std::string& name : names) dialog.cbAvailableContests->addItem(ToQString(name));
  dialog.cbAvailableContests->setCurrentIndex(names.Empty() ? -1 : 0);
  dialog.LogViewFile = core.GetLogViewFileName();
  dialog.OutputFolder = core.GetDupestoreDirectory();
  for (const std::string& entry : core.MultiContestContests)
    dialog.Contests.emplace_back(entry, core.GetContestDefinitionDirectory());
  // Runs while the split dialog is still open, once for each log it wants finalized. A cancelled
  // header gives up that one log only, and control goes back to the split dialog.
  dialog.FinalizeLog = [this](const TMultiContest& contest, const std::string& logFile) {
    // The contest's name is passed only when no Cabrillo data is required, because that is the one
    // case in which PrepareCabrilloHeader uses the text.
    const bool needsInfo = App().HostDefinition.RequiresCabrillo;
    std::vector<std::string> header;
    if (!PrepareCabrilloHeader(needsInfo ? std::string() : contest.name, header)) return;
    ShowFinalizeDialog(logFile, header, "Finalizing Cabrillo Log for " + contest.name, true);
  };
  // "Notes": the document on splitting a multi-contest log, opened as the desktop opens it.
  dialog.ShowNotes = [] {
    if (TovraClientApp == nullptr) return;
    OpenDocument(TovraClientApp->Files().MultiQPNotes);
  };
  CenterForm(&dialog);
  dialog.ShowModal();
}

void TLogTools::ClearLoggingQSOEntry1Click() {
  if (TovraClientApp == nullptr) return;
  const int radio = App().GetLoggingRadio();
  // Radio 2 means the second entry and 3 means no entry at all; other values, such as 0 or 1, mean
  // the first.
  QLineEdit* entry = radio == 2 ? Entry(2) : radio == 3 ? nullptr : Entry(1);
  if (entry != nullptr) {
    entry->clear();
    entry->setPalette(QApplication::palette());  // the window colour again, whatever it warned of
  }
  // Done even when no entry was cleared.
  App().ResetStationPositionCapture();
}

void TLogTools::OperatorNotes1Click() {
  if (TovraClientApp == nullptr) return;
  TTovraClientApp& core = App();
  TfmAddNote dialog(controls_.Window);
  const int band = core.GetLoggingRadioBand();
  // A band of 0 or below is passed as empty text, while 20 becomes "20".
  dialog.Open(core.Files().OperatorNotesFile, controls_.LoggingTime(),
              band > 0 ? std::to_string(band) : std::string(), core.GetLoggingRadioModeGroup());
  if (dialog.Unreadable > 0)
    core.WriteActivityLog("OPERATOR NOTES: " + std::to_string(dialog.Unreadable) +
                          " LINES THAT ARE NO NOTE KEPT AS THEY ARE");
  CenterForm(&dialog);
  dialog.ShowModal();
  // The notes panels show the file the dialog wrote.
  core.LoadOperatorNotes();
  // Drops the last character of the joined notes, and drops nothing when there are none.
  const QString notes = ToQString(core.GetOperatorNotes().Text()).chopped(core.GetOperatorNotes().Empty() ? 0 : 1);
  for (QPlainTextEdit* memo : controls_.Notes) memo->setPlainText(notes);
}

// ---- the pick list of calls

// The pick list in the entry's font; true with the chosen call when the operator took one.
bool TLogTools::PickWorkedCall(int side, const std::string& caption, const std::vector<std::string>& calls,
                                        std::string& call) {
  // Without the shared form the result is false, as if the operator had picked nothing.
  if (fmCallsWorked == nullptr) return false;
  QLineEdit* entry = Entry(side);
  TfmCallsWorked& list = *fmCallsWorked;
  // An empty caption keeps the title the form already has.
  if (!caption.empty()) list.setWindowTitle(ToQString(caption));
  list.ebCalls->setFont(entry->font());
  list.lbCalls->setFont(entry->font());
  list.SetCalls(calls);
  // The side is copied into the callback, because the form keeps the callback after this method
  // has returned and until the next call replaces it.
  list.SendKeyerText = [this, side](const std::string& text) {
    controls_.SendCwText(side, text);
  };
  CenterForm(&list);
  list.ShowModal();
  // Closing with OK but without a call counts as no choice. The caller's string is written only
  // when the result is true.
  if (!list.accepted || list.ChosenCall().empty()) return false;
  call = list.ChosenCall();
  return true;
}

bool TLogTools::ChooseCallFromList(int side, const std::vector<std::string>& calls) {
  std::string call;
  if (!PickWorkedCall(side, "", calls, call)) return false;
  QLineEdit* entry = Entry(side);
  // The call must be in the entry before the Enter key is played, since that acts as if the
  // operator had typed it.
  entry->setText(ToQString(call));
  controls_.EnterKey(side);
  return true;
}

// ---- earlier logs for similar calls and auto-fill

void TLogTools::LoadExchangeInfoFromFiles() {
  if (TovraClientApp == nullptr) return;
  TTovraClientApp& core = App();
  TFileDialogRequest request;
  request.Title = "Loading Exchange Info from a File";
  request.StartFolder = core.Files().HomeDir;
  request.Filter = "All files (*.*)|*|Log files (*.log)|*.log";
  std::vector<std::string> chosen;
  // A cancel empties the list but does not return: the import at the end still runs and reads this
  // contest's own log.
  if (!PromptForFiles(controls_.Window, request, chosen)) chosen.clear();
  // A file that went away since it was chosen is reported by the import and left out of the list.
  std::vector<std::string> files;
  for (const std::string& path : chosen) {
    if (FileExists(path)) files.push_back(path);
    else ImportPreviousLog(path, true, Logs().Host);
  }
  // The chosen files are added to those already in ExchangeInfoFiles, unlike in
  // ChoosePreviousExchangeFiles, which replaces them.
  ImportEarlierLogs(Logs(), files);
}

void TLogTools::ChoosePreviousExchangeFiles() {
  if (TovraClientApp == nullptr) return;
  TTovraClientApp& core = App();
  TfmPrevExchFiles dialog(controls_.Window);
  dialog.SetFiles(std::vector<std::string>(core.ExchangeInfoFiles.begin(), core.ExchangeInfoFiles.end()));
  dialog.StartFolder = core.Files().HomeDir;
  // The stored trigger counts from 1 and the dialog's from 0, so 3 is shown as index 2 and comes
  // back as 3.
  dialog.SetTrigger(*controls_.SimCallsTrigger - 1);
  CenterForm(&dialog);
  dialog.ShowModal();
  if (!dialog.accepted) return;
  // A negative index means nothing is selected, and the old trigger is kept.
  if (dialog.Trigger() >= 0) *controls_.SimCallsTrigger = dialog.Trigger() + 1;
  // The dialog was filled from this list and ImportEarlierLogs adds the checked files again.
  // Without clearing, kept files would be listed twice and unchecked ones would stay.
  core.ExchangeInfoFiles.Clear();
  ImportEarlierLogs(Logs(), dialog.CheckedFiles());
}

// ---- scoring a folder of logs

void TLogTools::ScoreQsoPartyLogs() {
  if (TovraClientApp == nullptr) return;
  TTovraClientApp& core = App();
  TfmScoreVindleLogs dialog(controls_.Window);
  dialog.WorkFolder = PathJoin(core.Files().HomeDir, "ScoringWork");
  const std::string errors = PathJoin(dialog.WorkFolder, "ScoringErrors.txt");
  // The backup dialog serves as the folder picker, with its enable box hidden. The folder is
  // written even on a cancel, so the caller must go by the result.
  dialog.ChooseFolder = [this](std::string& folder) {
    TfmBackUp picker(controls_.Window);
    picker.setWindowTitle("Specify Root Directory Containing Logs");
    picker.ckEnableBackUp->hide();
    CenterForm(&picker);
    picker.ShowModal();
    folder = picker.SelectedDirectory();
    return picker.accepted;
  };
  // Each entrant's prepared copy is checked and replayed on its own: the operator's log file is never
  // touched, and its score is rebuilt from it at the end.
  dialog.ScoreLog = [this, errors](const std::string& prepared, TContestant& entrant) {
    TTovraClientApp& app = App();
    // The score and the dupes live in the core and are shared with the operator's own log. They
    // are emptied before each entrant, or one log's figures would run into the next.
    app.ClearScore();
    app.ClearDupes();
    // An empty line and the file name head this entrant's part of the common errors file.
    AppendLineDurable(errors, "");
    AppendLineDurable(errors, entrant.fileName);
    // A copy of the paths with the log and the errors file redirected, so the operator's own paths
    // stay as they are. The host is still the shared one, which is why the replay changes the live
    // score.
    TLogFilePaths paths = Logs().Paths;
    paths.LogViewFile = prepared;
    paths.LogErrorsFile = errors;
    TLogViewCore entrantLog(paths, Logs().Host);
    // The prepared file is checked before it is replayed, and the errors found go to the file set
    // above.
    entrantLog.ValidateLogViewFile();
    entrantLog.RestoreDupeDataFromLogViewLogs();
    // Needed before the totals are read, because they are taken from the cells of the window's
    // grid and not from the core.
    controls_.RefreshScore();
    entrant.totalScore = app.GetTotalScore();
    entrant.totalsA = GridNumber(controls_.Totals, 0, 0);
    entrant.totalsB = GridNumber(controls_.Totals, 1, 0);
    // The buffer is zeroed and the core is told 255 of its 256 bytes, which leaves room for the
    // closing zero.
    char summary[256] = {};
    app.GetScoreDetails(summary, 255);
    entrant.TakeSummary(summary);
  };
  // Undoes the entrants' replays: the core is emptied and the operator's log replayed into it.
  // Without the two clears, the last entrant's figures would still be there when the replay
  // starts.
  dialog.RestoreOwnLog = [this] {
    App().ClearScore();
    App().ClearDupes();
    Logs().LogView.RestoreDupeDataFromLogViewLogs();
    controls_.RefreshScore();
  };
  CenterForm(&dialog);
  dialog.ShowModal();
}
