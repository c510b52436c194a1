// TfmWizard: the Start page. Resuming the previous contest or starting a new one, the operating type
// and operator identifier, and what the chosen behaviour does after it (continue, skip, or reconnect
// the previous session's devices and skip).
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>

#include "client/core/Appunit.h"
#include "strfcns/Strfcns.h"
#include "client/core/Tovraclientmain.h"
#include "client/core/Wizard.h"
#include "client/core/Wizardcontrols.h"
#include "platform/core/TextUtil.h"
#include "platform/ui/Messages.h"
#include "platform/ui/QtText.h"

namespace {

constexpr size_t kCaptionBaseLength = 99;


}  // namespace

void TfmWizard::bnStartNextClick() {
  TTovraClientApp* core = TovraClientApp;
  if (core == nullptr) return;
  if (rbResume->isChecked()) {
    sbarStart->showMessage(ToQString("Please standby: Loading data for " + core->GetContestName()));
    // A resumed contest can not be chosen again in this run.
    for (QWidget* w : std::initializer_list<QWidget*>{gbStartup, gbWizardBehavior, gbOpId, rgOpType, bnStartNext,
                                                      cbStartNew, ebOpID})
      w->setEnabled(false);
    const std::string name = core->GetContestName();
    core->SetCrossCountryMode(name.find("GRID-CHASE") != std::string::npos ||
                              name.find("MARAC") != std::string::npos || name.find("Cross") != std::string::npos);
    // When the wizard closes after the resume, what the operator types while it works is meant for the
    // entry line: the window system sends it to the main window from now on.
    TfmTovraClientMain* main = fmTovraClientMain;
    const bool closesAfter = rbLoadPrevAutoSkip->isChecked() || rbLoadPrevNoWizard->isChecked();
    if (main != nullptr && closesAfter && main->isVisible()) main->activateWindow();
    // So do the keys queued for the wizard's own window before it gave up the focus.
    keysToMainWindow_ = closesAfter;
    keysAfterTheResume_ = true;
    ResumeContest(rbLoadPrevAutoSkip->isChecked());
    keysAfterTheResume_ = false;
    if (main != nullptr && closesAfter) {
      main->FocusLoggingEntry();
      HandOnKeysOfTheClick();
    }
  } else {
    if (!StartNewContest()) return;
    if (rbLoadPrevAutoSkip->isChecked()) sbarStart->showMessage("Please standby - Connecting devices");
  }
  EnableMainMenus();

  core->Window.WizardAutoConnect = rbLoadPrevAutoSkip->isChecked();
  core->Window.WizardLoadPrevSkip = rbLoadPrevNoWizard->isChecked();
  core->Window.WizardContinue = !core->Window.WizardAutoConnect && !core->Window.WizardLoadPrevSkip;

  TfmTovraClientMain* main = fmTovraClientMain;
  if (core->Window.WizardAutoConnect) {
    if (main != nullptr) main->CountyValidationDone = true;
    TStringList lines;
    core->ReadPreviousPortLines(lines);
    core->PortAssignments.Clear();
    for (const std::string& line : lines) core->PortAssignments.Add(line);
    Run(&TWizardActions::SetPendingPortLines, lines);
    core->WriteRestartFile();
    ReconnectRequested = true;
    close();
  } else if (core->Window.WizardLoadPrevSkip) {
    if (main != nullptr) main->CountyValidationDone = true;
    close();
  } else {
    ShowTab(tsStart, false);
    GoTo(tsDevices, bnDevicesNext);
  }
}

void TfmWizard::EnableMainMenus() {
  TfmTovraClientMain* main = fmTovraClientMain;
  if (main == nullptr) return;
  // The menus belong to the window's shell; whichever of them exist are enabled.
  for (const char* name : {"SaveMsg", "MenuEdit", "Display2", "MenuRadio", "MenuKeyer", "Spots1", "MenuRecorder",
                           "MenuOptions", "Help1"})
    if (QMenu* menu = main->findChild<QMenu*>(name)) menu->setEnabled(true);
  if (QMenu* gps = main->findChild<QMenu*>("GPS1"))
    gps->setEnabled(TovraClientApp != nullptr && TovraClientApp->GpsHasRole());
}

void TfmWizard::ResumeContest(bool autoConnect) {
  TTovraClientApp* core = TovraClientApp;
  TfmTovraClientMain* main = fmTovraClientMain;
  const std::string name = FromQString(ebResume->text());
  core->SetContestName(name);
  // The indicator grows a pixel per replayed QSO and starts again after 393; it goes when the replay ends.
  core->SetLogLoadIndicator([this](int count) {
    if (count == TTovraClientApp::LogLoadDone) return shLoadLog->hide();
    shLoadLog->setFixedWidth(1 + count % kLogLoadIndicatorSteps);
    shLoadLog->show();
    shLoadLog->repaint();
  });
  if (main != nullptr) {
    const std::string caption = std::string(kTovraClientTitle) + ": " + name + " [Built: " + main->BuiltText() + "]";
    main->setWindowTitle(ToQString(caption));
    main->CaptionText = caption.substr(0, kCaptionBaseLength);
  }

  setEnabled(false);
  // The log's clean-up, which comes after the opening, is looked into meanwhile.
  Run(&TWizardActions::StartResumeCheck);
  const bool opened = core->OpenContest();
  if (opened) {
    setEnabled(true);
    core->SetContestEventHandles();
    core->ApplyOperatorClass();
    core->ApplyDupeType();
    core->ApplyQsoPointsDivisor();
    core->ApplyQsoPointAdders();
    core->ApplyOperatorLocation();
    core->ApplyRecordVertexLoadActivity();
    core->ApplyAllowsSeparateSerialNumbers();
    core->ApplyPrefersSeparateSerialNumbers();
    core->ApplySentCall();
    // The operating type the start page shows now (the operator may just have chosen it) decides
    // whether the position signs in to the team before the log is resumed.
    core->Network.IsNetworked = rgOpType->ItemIndex() == 1;
    if (core->Network.IsNetworked) {
      Run(&TWizardActions::ShowNetworkDialog);
    } else {
      const std::string id = Trim(FromQString(ebOpID->text()));
      core->SetOperatorId(id.empty() ? "N/A" : id);
      core->SetOperatorPosition("A");
      if (main != nullptr) main->UpdateCaption();
    }
    Run(&TWizardActions::ResumePreviousContest);
    core->SetPlanarPolygonTypeIsVariable();
    core->SetPlanarModelThreshold();
    if (core->ShowContestStatus) core->ShowContestStatus("Resuming " + name);
    if (autoConnect) {
      // Only a note: the road back to logging after a crash waits for no OK.
      if (core->GpsHasRole()) {
        sbarStart->showMessage("Main window will minimize during initialization");
        if (main != nullptr) main->showMinimized();
      } else {
        sbarStart->showMessage("Please standby - Connecting devices");
      }
    }
  } else {
    setEnabled(true);
    ShowMessage("Unable to resume this contest");
    close();
  }
  core->SetLogLoadCount(0);
  core->SetLogLoadIndicator({});
  shLoadLog->hide();
  Run(&TWizardActions::AfterContestLoad);
}

bool TfmWizard::StartNewContest() {
  TTovraClientApp* core = TovraClientApp;
  TfmTovraClientMain* main = fmTovraClientMain;
  core->SetContestName(FromQString(cbStartNew->currentText()));
  // The identifier typed on this page is the station's from now on: the identifier request that follows
  // the new-contest dialog offers it, and the contest gets it.
  const std::string id = Trim(FromQString(ebOpID->text()));
  if (!id.empty()) core->SetOperatorId(id);
  if (main != nullptr) main->HideCentralDisplayPanels();
  TWizardActions* actions = Actions();
  const bool started = actions != nullptr && actions->ShowNewContestDialog && actions->ShowNewContestDialog(true);
  if (!started) {
    GoTo(tsStart, bnStartNext);
    return false;
  }
  if (main != nullptr) {
    main->UpdateCaption();
    Run(&TWizardActions::RefreshScoreGrid);
    Run(&TWizardActions::LoadLogViewFile);
    main->ApplyLogColumnWidths();
    main->ShowCentralDisplayPanels();
    main->FocusLoggingEntry();
    // The same start as the File menu's New Contest (without offering the wizard, which is open), so
    // the Msg page's editor shows the contest's own messages.
    main->FinishContestStart(false);
  }
  Run(&TWizardActions::ClearAllWaypoints);
  return true;
}
