// TGpsWindowSection: the window's part in the county change advisories (`GpsAdvisories`): what the
// advisory and the county messages do for the GPS refresh, the wizard, the entry, the core and the
// bonus window, direct county entry and the county-symbol warning.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QStatusBar>

#include <string>

#include "client/contesthost/Contestlib.h"
#include "client/core/Appunit.h"
#include "client/core/Standingforms.h"
#include "client/core/Tovraclientmain.h"
#include "client/gps/Countyadvisory.h"
#include "client/gps/Countyforms.h"
#include "client/gps/Gpsadvisories.h"
#include "client/gps/Gpsdatapage.h"
#include "client/gps/Nextcountypanels.h"
#include "client/keyer/Messageengine.h"
#include "platform/core/TextUtil.h"
#include "platform/ui/Messages.h"
#include "platform/ui/QtText.h"

namespace {
// Connects the county change advisory to the rest of the window by filling in callbacks.
// CreateAdvisoryParts makes the shared TCountyAdvisory state and the TGpsAdvisories object, then
// hangs handlers on the GPS refresh steps, the wizard, the entry and the core. A county change,
// whether typed or confirmed in a dialog, goes through WizardActions.ChangeCounty, which updates
// CurrentCounty and runs the county messages. The handlers share one mode held by GpsAdvisories,
// where 0 is off and 2 is automatic. GpsData and the next county panels have to exist before these
// parts are put to use.
constexpr int kCountyLength = 6;
}  // namespace

void TGpsWindowSection::CheckGPSAdvisory() {
  // The GPS refresh calls this as a step, so a missing advisory object is tolerated here; the two
  // forwarders below rely on it being there.
  if (GpsAdvisories != nullptr) GpsAdvisories->CheckGPSAdvisory();
}

void TGpsWindowSection::SetAutoAdvisory() { GpsAdvisories->SetAutoAdvisory(); }

void TGpsWindowSection::UpdateCountyMessages(const std::string& county, std::string& nextCounty) {
  GpsAdvisories->UpdateCountyMessages(county, nextCounty);
}

void TGpsWindowSection::CreateAdvisoryParts() {
  TfmTovraClientMain& w = Window();
  Advisory = std::make_shared<TCountyAdvisory>();
  // The GPS display refresh and the county change run the advisory and the county messages.
  Advisory->ApplyCountyChange = [this](const std::string& county) { NextCountyPanels->ApplyCountyChange(county); };
  GpsSteps.CheckGPSAdvisory = [this] { CheckGPSAdvisory(); };
  GpsSteps.ApplyGPSAdvisorySettings = [this] { GpsAdvisories->ApplyGPSAdvisorySettings(); };
  // The periodic identification is due-checked at every GPS display refresh too.
  GpsSteps.CheckPeriodicID = [this] {
    if (Window().Messages) Window().Messages->CheckPeriodicID();
  };
  GpsSteps.UpdateCountyMessages = [this](const std::string& county, const std::string& next) {
    // UpdateCountyMessages takes the next county by reference and may rewrite it. The step
    // receives it as const, so it works on a copy, and the rewritten value is dropped.
    std::string shown = next;
    GpsAdvisories->UpdateCountyMessages(county, shown);
    Window().ShowMessagePanels();
  };
  // The widgets and GpsData are copied into the object now and must already be set. NextCounty and
  // Messages are callbacks instead, so they are looked up at the moment of use.
  GpsAdvisories = new TGpsAdvisories(
      &w, {.Window = &w,
           .StatusBar = w.sbStatus,
           .GpsData = GpsData,
           .GpsMenu = w.findChild<QMenu*>("GPS1"),
           .DisplayMenu = w.Display2,
           .LeftEntry = w.ebLeftQSOEntry,
           .RightEntry = w.ebRightQSOEntry,
           .YouAreIn = w.sgYouAreIn,
           .StatusPanel = w.StatusPanels[2],
           .Advisory = Advisory,
           .CurrentCounty = &CurrentCounty,
           .NextCounty = [this] { return NextCountyPanels; },
           .Messages = [this] { return Window().Messages.get(); },
           .CenterForm = [this](QWidget* form) { Window().CenterForm(form); },
           .ChangeCounty = [this](const std::string& county) { Window().WizardActions.ChangeCounty(county); },
           .ShowAdvisoryDialog =
               [this](bool gridChase) { Window().WizardActions.ShowGPSAdvisoryDialog(gridChase); }});
  // These two small helpers are copied into the handlers below, which outlive this method;
  // capturing them by reference would leave dangling references.
  auto mode = [this] { return GpsAdvisories->Mode(); };
  auto setMode = [this](int m) { GpsAdvisories->SetMode(m); };
  // Direct county entry's lists: the contest's county source, and the module's planned route.
  Advisory->ListInState = [](TStringList& list) {
    TTovraClientApp* core = TovraClientApp;
    std::string definition;
    // The list is filled only when the contest's definition file name can be found; otherwise it
    // stays as the caller passed it, which is why PrepareCountyChange clears it first.
    if (core != nullptr && core->ContestStartup &&
        core->ContestStartup->GetDefinitionFileName(core->GetContestName(), definition))
      core->GetCountyList(list, definition);
  };
  Advisory->ListOnRoute = [](TStringList& list) {
    TTovraClientApp* core = TovraClientApp;
    if (core == nullptr || !core->Contest || !core->Contest->HasBinding()) return;
    TContestBinding& module = core->Contest->Module();
    int32_t count = 0;
    module.GETNUMCOUNTIESONROUTE(&count);
    for (int32_t i = 0; i < count; ++i) {
      // The buffer is one longer than the 50 passed to the module and starts zeroed, so its last
      // byte stays a terminator. An index that yields no name is skipped.
      char county[51] = {};
      module.GETCOUNTYONROUTEATINDEX(i, county, 50);
      if (county[0] != '\0') list.Add(county);
    }
  };
  auto activateAuto = [this, setMode] {
    TTovraClientApp* core = TovraClientApp;
    if (core == nullptr || !(core->IsLocalGPSReady() || core->HasRemoteGPS())) {
      ShowMessage("Please first connect a GPS or turn on Remote GPS");
      return;
    }
    // Automatic mode depends on county detection. With detection disabled, the request switches
    // the advisory off instead of leaving the earlier mode standing.
    if (CountyDetectionDisabled) {
      setMode(0);
      return;
    }
    setMode(2);
    // The processor starts afresh, so nothing it gathered before the switch counts towards the
    // first automatic advisory.
    Advisory->Processor.Reset();
  };
  // The wizard's GPS page and the contest start show the mode; the template editor's end restores it.
  w.ContestWork.ShowGPSAdvisoryMode = [this] { GpsAdvisories->ShowMode(); };
  w.WizardActions.ShowGPSAdvisoryDialog = [this, mode](bool gridChase) {
    TfmGPSAdvisory* d = fmGPSAdvisory;
    if (d == nullptr) return;
    // The dialog is set to the mode in force before it is shown. Settings are taken over for
    // Result 1 alone; other ways of closing it change nothing here.
    d->ShowMode(mode());
    d->setWindowTitle(QString("Setting up GPS Advisory ") +
                      (gridChase ? "for County/Grid Change" : "for County Change"));
    d->ShowModal();
    if (d->Result == 1) GpsAdvisories->ApplyGPSAdvisorySettings();
  };
  w.WizardActions.RestoreGpsAdvisoryMode = [this, setMode] {
    Advisory->MessageEditing = false;
    setMode(Advisory->SavedMode);
  };
  w.WizardActions.IsGpsAdvisoryAuto = [mode] { return mode() == 2; };
  w.WizardActions.ChangeCounty = [this](const std::string& county) {
    // County codes are held to six characters, so "ABCDEFGH" would be kept as "ABCDEF". Shorter
    // codes pass unchanged.
    CurrentCounty = county.substr(0, kCountyLength);
    // The county is settled now, so the entry's symbol warning, which is held back while this flag
    // is set, may appear again.
    Advisory->WaitingForGpsCounty = false;
    if (Advisory->ApplyCountyChange) {
      Advisory->ApplyCountyChange(CurrentCounty);
    } else {
      std::string next = NextCounty;
      GpsAdvisories->UpdateCountyMessages(CurrentCounty, next);
    }
  };
  w.WizardActions.WarnCountySymbol = [](const std::string& label) {
    TfmWarnMsg* d = fmWarnMsg;
    if (d == nullptr) return 0;
    d->Label1->setText(ToQString(label));
    d->ShowModal();
    return d->Result;
  };
  w.WizardActions.ActivateAutoGPSAdvisory = activateAuto;
  // The Enter key's warning; once the GPS was asked to settle the county it waits for a county change.
  w.EntryWork.WarnCountySymbols = [this] {
    if (Advisory->WaitingForGpsCounty) return;
    // Answer 3 leaves the question to the GPS and holds back further warnings until ChangeCounty
    // clears the flag. With another answer, the next call asks again.
    Advisory->WaitingForGpsCounty = Window().AskCountySymbolWarning() == 3;
  };
  w.EntryWork.PrepareCountyChange = [this, setMode, mode] {
    TfmCountyChange* d = fmCountyChange;
    TTovraClientApp* core = TovraClientApp;
    if (d == nullptr || core == nullptr) return;
    d->InState.Clear();
    if (Advisory->ListInState) Advisory->ListInState(d->InState);
    d->Route.Clear();
    if (Advisory->ListOnRoute) Advisory->ListOnRoute(d->Route);
    if (core->HasGPS()) {
      TStringList near;
      core->ListCountiesInVicinity(near);
      if (!near.Empty()) {
        d->Vicinity.Clear();
        for (const std::string& line : near) {
          char full[51] = {};
          // The vicinity line is cut at its first comma to get the county code. A line without a
          // comma is used whole, as find then returns npos.
          core->GetCountyFullName(line.substr(0, line.find(',')), full, 50);
          d->Vicinity.Add(full);
        }
      }
    } else {
      // With no GPS there is no position to measure from, so the vicinity list offers the in-state
      // counties instead.
      d->Vicinity.Clear();
      d->Vicinity.AddStrings(d->InState);
    }
    d->ebGPSNote->setVisible(mode() != 0);
    d->ShowModal();
    if (d->Result != 1) return;
    // The module keeps the full names without their blanks ("SussexCounty"); the county source file's
    // names in the in-state list have them.
    std::string fullName = FromQString(d->cbCounty->currentText());
    // Blanks are stripped so that a name picked from the in-state list matches the module's form:
    // "Sussex County" is looked up as "SussexCounty".
    std::erase_if(fullName, [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; });
    char abbreviation[kCountyLength + 1] = {};
    core->GetCountyAbbrev(fullName, abbreviation, kCountyLength);
    Window().WizardActions.ChangeCounty(abbreviation);
    // Picking a county by hand ends the advisory mode, after the new county has been applied.
    setMode(0);
  };
  if (TovraClientApp != nullptr) {
    TovraClientApp->ConfirmGpsAdvisory = [this, setMode, mode] {
      // Operations go ahead unasked unless the advisory is automatic. In that case an answer other
      // than Yes returns false and keeps the mode.
      if (mode() != 2) return true;
      if (MessageDlg(CutText(std::string("Operation requires disabling GPS Advisory AUTO mode.") + " Continue?", 99),
                     "Warning", mbYesNo, mrNo, mtWarning) != mrYes)
        return false;
      setMode(0);
      ShowMessage("You will need to manually re-enable GPS Advisory AUTO mode");
      return true;
    };
    TovraClientApp->OpenCountyChangeDialog = [this] { Window().EntryWork.PrepareCountyChange(); };
  }
  w.ShowMoreScore = [this](const TStringList& adjustments) {
    TfmMoreScore form(&Window());
    form.Adjustments.AddStrings(adjustments);
    Window().CenterForm(&form);
    form.ShowModal();
  };
}
