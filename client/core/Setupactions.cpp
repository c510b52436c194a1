// The set-up commands of the main window's Options and Radio menus and the opening of the
// configuration wizard.
#include "client/core/Setupactions.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTableWidget>

#include "client/core/Appunit.h"
#include "client/core/Bandedges.h"
#include "client/core/Coretext.h"
#include "client/core/Sessionclock.h"
#include "client/core/Setuptimestamp.h"
#include "client/core/Standingforms.h"
#include "client/core/Windowthreads.h"
#include "client/core/Wizard.h"
#include "client/core/Wizardcontrols.h"
#include "platform/core/TextUtil.h"
#include "platform/sys/Event.h"
#include "platform/ui/Controls.h"
#include "platform/ui/QtText.h"

namespace {
constexpr int kYouAreInCountyLength = 7;
constexpr int kCurrentCountyLength = 6;
}  // namespace

TSetupActions::TSetupActions(QObject* owner, const TSetupActionsControls& controls)
    : QObject(owner), controls_(controls) {
  // The Radio menu's first item; the wizard, the session clock and the logging time stamp head the
  // Options menu, a line below them.
  SetParameters2 = Named(controls_.Radio->addAction("Set Parameters"), "SetParameters2");
  connect(SetParameters2, &QAction::triggered, this, [this] { SetRadioParameters(); });
  ConfigurationWizard1 = NewNamed<QAction>(this, "ConfigurationWizard1", "Configuration Wizard");
  connect(ConfigurationWizard1, &QAction::triggered, this, [this] { ConfigurationWizard1Click(); });
  SetSessionClock1 = NewNamed<QAction>(this, "SetSessionClock1", "Set Session Clock");
  connect(SetSessionClock1, &QAction::triggered, this, [this] { SetSessionClock1Click(); });
  SetupLoggingTimeStamp1 = NewNamed<QAction>(this, "SetupLoggingTimeStamp1", "Setup Logging Time Stamp");
  connect(SetupLoggingTimeStamp1, &QAction::triggered, this, [this] { SetupLoggingTimeStamp(); });
  QMenu* options = controls_.Options;
  QAction* firstOption = options->actions().isEmpty() ? nullptr : options->actions().front();
  options->insertActions(firstOption, {ConfigurationWizard1, SetSessionClock1, SetupLoggingTimeStamp1});
  options->insertSeparator(firstOption);
}

void TSetupActions::ConfigurationWizard1Click() {
  if (fmWizard == nullptr) return;
  controls_.CenterForm(fmWizard);
  ShowWizard(true);
}

void TSetupActions::ShowWizard(bool devicesPage) {
  TfmWizard& wizard = *fmWizard;
  if (devicesPage) wizard.GoTo(wizard.tsDevices);
  const std::string contest = TovraClientApp != nullptr ? TovraClientApp->GetContestName() : std::string();
  wizard.SessionList.Clear();
  wizard.FirstDayText.clear();
  if (TovraClientApp != nullptr && TovraClientApp->Contest) {
    char day[TfmWizard::kFirstDayTextLength + 1] = {};
    TovraClientApp->GetSessionList(wizard.SessionList, day, TfmWizard::kFirstDayTextLength);
    wizard.FirstDayText = day;
  }
  const TWindowThreads& threads = *controls_.Threads;
  wizard.LeftKeyerEventFd = threads.KeyerEvent[0] != nullptr ? threads.KeyerEvent[0]->Fd() : -1;
  wizard.RightKeyerEventFd = threads.KeyerEvent[1] != nullptr ? threads.KeyerEvent[1]->Fd() : -1;
  wizard.LocalGpsEventFd = threads.LocalGPSEvent != nullptr ? threads.LocalGPSEvent->Fd() : -1;
  wizard.SessionPageEnabled = contest.find("GRID-CHASE") == std::string::npos;
  *controls_.WizardOpen = true;
  wizard.ShowModal();
  *controls_.WizardOpen = false;
  wizard.ReleaseWindow();
  const TWizardActions& a = *controls_.Actions;
  if (wizard.ReconnectRequested && a.ReconnectPreviousDevices) a.ReconnectPreviousDevices();
  if (a.TakeMessagesEdited && a.TakeMessagesEdited()) ResolveCountySymbols();
  EndStartupStatus();
}

void TSetupActions::EndStartupStatus() {
  if (controls_.StatusText(2).startsWith("Resuming ")) controls_.ShowStatus(2, "");
  // A GPS that is connected says "GPS Initialized" itself once its fix is ready.
  if (TovraClientApp != nullptr && TovraClientApp->GetGPSType() == 0 &&
      controls_.StatusText(0).startsWith("Initializing GPS"))
    controls_.ShowStatus(0, "");
}

void TSetupActions::ResolveCountySymbols() {
  const TWizardActions& a = *controls_.Actions;
  if (a.LoadMessagesAndCommands && TovraClientApp != nullptr)
    a.LoadMessagesAndCommands(TovraClientApp->GetMessageTemplateFile());
  if (a.RestoreGpsAdvisoryMode) a.RestoreGpsAdvisoryMode();
  if (!a.MessagesUseCountySymbol || !a.MessagesUseCountySymbol()) return;
  // The county the station is in, as the county table marks it.
  std::string county;
  for (int r = 1; r < controls_.YouAreIn->rowCount() && county.empty(); ++r) {
    const QTableWidgetItem* inOut = controls_.YouAreIn->item(r, 1);
    const QTableWidgetItem* name = controls_.YouAreIn->item(r, 0);
    if (inOut != nullptr && name != nullptr && SameText(FromQString(inOut->text()), "IN"))
      county = CutText(FromQString(name->text()), kYouAreInCountyLength);
  }
  if (!county.empty() && a.IsGpsAdvisoryAuto && a.IsGpsAdvisoryAuto()) {
    if (a.ChangeCounty) a.ChangeCounty(CutText(county, kCurrentCountyLength));
    return;
  }
  AskCountySymbolWarning();
}

int TSetupActions::AskCountySymbolWarning() {
  const TWizardActions& a = *controls_.Actions;
  const bool inside = TovraClientApp != nullptr && TovraClientApp->IsInside();
  const int answer = a.WarnCountySymbol ? a.WarnCountySymbol(inside ? "You are currently declared as Inside"
                                                                    : "You are currently declared as Outside")
                                        : 0;
  switch (answer) {
    case 1:
      if (a.PlanRouteAsSequence) a.PlanRouteAsSequence();
      break;
    case 2:
      if (a.DefineRouteFromCrossingFile) a.DefineRouteFromCrossingFile();
      break;
    case 3:
      controls_.Entries[0]->clear();
      controls_.Entries[1]->clear();
      if (a.ActivateAutoGPSAdvisory) a.ActivateAutoGPSAdvisory();
      break;
    case 4:
      if (a.ShowNewContestDialog) a.ShowNewContestDialog(true);
      break;
    default:
      break;
  }
  return answer;
}

void TSetupActions::SetSessionClock1Click() {
  auto* dialog = new TfmSetSession(nullptr);
  controls_.CenterForm(dialog);
  dialog->ShowModal();
  delete dialog;
}

void TSetupActions::SetRadioParameters() {
  TTovraClientApp* core = TovraClientApp;
  if (fmRadioParms == nullptr || core == nullptr) return;
  TfmRadioParms& dialog = *fmRadioParms;
  controls_.CenterForm(&dialog);
  int rit = -1;
  for (int i = 0; i < 6; ++i)
    if (TfmRadioParms::kRitIncrements[i] == core->RitIncrement) rit = i;
  dialog.rgRitIncrement->SetItemIndex(rit);
  for (int r = 1; r <= TfmRadioParms::kBandRows; ++r) {
    const std::vector<std::string> limits = SplitFields(GetBandLimitsText(core->Bands, dialog.Cell(r, 0)), ",");
    for (int c = 1; c <= 8; ++c) dialog.SetCell(r, c, c <= static_cast<int>(limits.size()) ? limits[c - 1] : "");
  }
  dialog.ShowModal();
  if (!dialog.Applied) return;
  // An increment that is none of the offered steps stays as stored when nothing is selected.
  if (dialog.rgRitIncrement->ItemIndex() >= 0)
    core->RitIncrement = TfmRadioParms::kRitIncrements[dialog.rgRitIncrement->ItemIndex()];
  for (int r = 1; r <= TfmRadioParms::kBandRows; ++r) {
    std::vector<std::string> limits;
    for (int c = 1; c <= 8; ++c) limits.push_back(dialog.Cell(r, c));
    SetBandLimits(core->Bands, dialog.Cell(r, 0), limits);
  }
  if (controls_.BandLimitsApplied != nullptr && *controls_.BandLimitsApplied) (*controls_.BandLimitsApplied)();
}

void TSetupActions::SetupLoggingTimeStamp() {
  TfmSetupTimeStamp dialog(nullptr);
  dialog.rgTimeStampSource->SetItemIndex(*controls_.UseGpsTime ? 0 : 1);
  dialog.Offset = *controls_.TimestampOffset;
  dialog.lblOffset->setText(ToQString(OffsetCaption(*controls_.TimestampOffset)));
  controls_.CenterForm(&dialog);
  dialog.ShowModal();
  if (!dialog.Applied) return;
  *controls_.TimestampOffset = dialog.Offset;
  *controls_.UseGpsTime = dialog.rgTimeStampSource->ItemIndex() == 0;
  // The restart file keeps them from the core.
  if (TovraClientApp != nullptr) {
    TovraClientApp->LogTimestampOffset = *controls_.TimestampOffset;
    TovraClientApp->UseGpsTimeForLogging = *controls_.UseGpsTime;
  }
}
