// TfmWizard: the set-up pages. Each Next runs one action of the main window, then moves on.
#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>

#include "client/core/Appunit.h"
#include "client/core/Sessionclock.h"
#include "client/core/Tovraclientmain.h"
#include "client/core/Wizard.h"
#include "platform/core/Diagnostics.h"
#include "platform/sys/Shell.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/Messages.h"
#include "platform/ui/QtText.h"

namespace {

constexpr size_t kTrackingMapLength = 260;
enum { kNoGps = 0, kLocalGps = 1, kRemoteGps = 2 };


bool IsMobile() { return TovraClientApp != nullptr && TovraClientApp->IsMobile(); }
bool GpsInUse() { return TovraClientApp != nullptr && TovraClientApp->HasGPS(); }

// A check mark of a main menu item; the item belongs to the window's shell and is left alone when
// it is not there.
void SetMenuCheck(const char* name, bool checked) {
  if (fmTovraClientMain == nullptr) return;
  if (QAction* item = fmTovraClientMain->findChild<QAction*>(name)) item->setChecked(checked);
}

}  // namespace

void TfmWizard::bnDevicesNextClick() {
  Run(&TWizardActions::ShowPortsDialog);
  ShowTab(tsGPSParms, true);
  bnSkipGPS->setVisible(true);
  GoTo(tsGPSParms, bnGPSNext);
}

void TfmWizard::bnGPSNextClick() {
  if (!GpsInUse()) {
    TWizardActions* actions = Actions();
    const int choice = actions != nullptr && actions->SelectGpsType ? actions->SelectGpsType() : kNoGps;
    if (choice == kNoGps) return;
    if (choice == kRemoteGps) {
      MessageDlg("After completing the wizard start the server GPS from the GPS menu", "Advice on starting Server GPS",
                 mbOK, mrOk, mtInformation);
      return;
    }
    Run(&TWizardActions::StartDevices);
  }
  if (GpsInUse()) {
    sbarGPS->showMessage("Waiting for GPS connection to complete - please standby.");
    Run(&TWizardActions::SetGPSParameters);
    sbarGPS->clearMessage();
    const bool gridChase =
        TovraClientApp != nullptr && TovraClientApp->GetContestName().find("GRID-CHASE") != std::string::npos;
    Run(&TWizardActions::ShowGPSAdvisoryDialog, gridChase);
    rbCrossingPlan->setEnabled(true);
    bnSkipGPS->hide();
    rbNoPlan->setChecked(true);
    ShowTab(tsRoutePlan, true);
    GoTo(tsRoutePlan, bnRouteNext);
    return;
  }
  // A local GPS was chosen but none got connected: it can still be started from the GPS menu.
  Run(&TWizardActions::EnableGpsMenuItems);
  WriteDiagnostic("DEBUG:No GPS selected");
}

void TfmWizard::bnSkipGPSClick() {
  rbCrossingPlan->setEnabled(false);
  ShowTab(tsRoutePlan, true);
  if (IsMobile()) {
    GoTo(tsRoutePlan, bnRouteNext);
  } else {
    // The template page's own tab is the one marked, not the GPS page's it came from.
    ShowTab(tsMsgTemplate, true);
    GoTo(tsMsgTemplate, bnMsgNext);
  }
}

void TfmWizard::bnRouteNextClick() {
  if (rbSequencePlan->isChecked()) Run(&TWizardActions::PlanRouteAsSequence);
  if (rbCrossingPlan->isChecked() || rbGoogleMapDataPlan->isChecked()) Run(&TWizardActions::DefineRouteFromCrossingFile);
  ShowTab(tsTrackingMap, true);
  GoTo(tsTrackingMap, bnTrackingMapNext);
}

void TfmWizard::bnGridChaseNotesClick() {
  if (TovraClientApp != nullptr) OpenDocument(TovraClientApp->GetGridChaseOverviewFile());
}

void TfmWizard::bnBrowseMapClick() {
  const std::string title = "Specifying the tracking map file";
  const std::string folder = TovraClientApp != nullptr ? TovraClientApp->GetMapsDir() : std::string();
  std::string picked;
  const TFileDialogRequest request{.Title = title, .StartFolder = folder};
  if (!PromptForFile(this, request, picked) || picked.empty()) return;
  picked = picked.substr(0, kTrackingMapLength);
  ebTrackingMap->setText(ToQString(picked));
  Run(&TWizardActions::SetTrackingMapFile, picked);
}

void TfmWizard::bnTrackingMapNextClick() {
  ShowTab(tsMsgTemplate, true);
  GoTo(tsMsgTemplate, bnMsgNext);
}

void TfmWizard::bnMsgNextClick() {
  if (TovraClientApp != nullptr) Run(&TWizardActions::EditMessages, TovraClientApp->GetMessageTemplateFile());
  ShowTab(tsKeyer, true);
  GoTo(tsKeyer, bnKeyerNext);
}

void TfmWizard::bnMsgPreviousClick() { GoTo(IsMobile() ? tsTrackingMap : tsDevices); }

void TfmWizard::bnKeyerNextClick() {
  Run(&TWizardActions::SetKeyerParameters);
  ShowTab(tsRadio, true);
  GoTo(tsRadio, bnRadioNext);
}

void TfmWizard::bnRadioNextClick() {
  Run(&TWizardActions::SetRadioParameters);
  ShowTab(tsDisplay, true);
  GoTo(tsDisplay, bnDisplayNext);
}

void TfmWizard::bnDisplayNextClick() {
  // Check marks and switches first, then each dialog in turn.
  SetMenuCheck("RecalcScoreOnEachLogRevision1", ckbRecalc->isChecked());
  SetMenuCheck("DisableScreenSaver1", ckbDisableSaver->isChecked());
  SetMenuCheck("SSBShowLocationCues1", ckbShowCodes->isChecked());
  SetMenuCheck("DisableAltF41", ckbDisableAltF4->isChecked());
  if (TovraClientApp != nullptr) TovraClientApp->Window.DisableAltF4 = ckbDisableAltF4->isChecked();
  if (ckbModifyFonts->isChecked()) Run(&TWizardActions::ModifyQsoEntryFonts);
  if (ckbModifyLogFonts->isChecked()) Run(&TWizardActions::ModifyLogDisplayFonts);
  SetMenuCheck("ShowSimilarCallsDuringEntry1", ckbShowSimCalls->isChecked());
  Run(&TWizardActions::SetSimilarCallDisplay, ckbShowSimCalls->isChecked());
  if (ckbUserHelp->isChecked()) Run(&TWizardActions::ConfigureUserHelp);
  if (ckbAssignCmds->isChecked()) Run(&TWizardActions::AssignKeys);
  if (ckbSetupTimeStamp->isChecked()) Run(&TWizardActions::SetupLoggingTimeStamp);
  if (!SessionPageEnabled) {
    close();
    return;
  }
  FillSessions();
  ShowTab(tsSession, true);
  GoTo(tsSession, bnDone);
}

void TfmWizard::bnCheckAllClick() {
  for (QCheckBox* box : {ckbRecalc, ckbDisableSaver, ckbShowCodes, ckbDisableAltF4, ckbModifyFonts, ckbShowSimCalls,
                         ckbUserHelp, ckbAssignCmds})
    box->setChecked(true);
}

void TfmWizard::bnUncheckAllClick() {
  for (QCheckBox* box : {ckbRecalc, ckbDisableSaver, ckbShowCodes, ckbDisableAltF4, ckbModifyFonts, ckbShowSimCalls,
                         ckbUserHelp, ckbAssignCmds})
    box->setChecked(false);
}

void TfmWizard::FillSessions() { SessionPanel->FillSessions(); }
