// TfmTovraClientMain: opening the configuration wizard (start timer and menu), and the set-up actions
// of the window that the wizard's pages and the menus share: the band limits dialog and the logging
// time stamp dialog.
#include <algorithm>

#include <QGuiApplication>
#include <QScreen>
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableWidget>

#include "client/core/Appunit.h"
#include "client/contesthost/Contestlib.h"
#include "client/core/Bandedges.h"
#include "client/core/Coretext.h"
#include "client/core/Sessionclock.h"
#include "client/core/Setuptimestamp.h"
#include "client/core/Standingforms.h"
#include "client/core/Tovraclientmain.h"
#include "client/core/Wizardcontrols.h"
#include "platform/core/TextUtil.h"
#include "platform/sys/Event.h"
#include "platform/ui/QtText.h"

namespace {
constexpr int kYouAreInCountyLength = 7;
constexpr int kCurrentCountyLength = 6;
}  // namespace

void TfmTovraClientMain::ConfigurationWizard1Click() {
  if (fmWizard == nullptr) return;
  CenterForm(fmWizard);
  ShowWizard(true);
}

void TfmTovraClientMain::ShowWizard(bool devicesPage) {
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
  wizard.LeftKeyerEventFd = Threads->KeyerEvent[0] != nullptr ? Threads->KeyerEvent[0]->Fd() : -1;
  wizard.RightKeyerEventFd = Threads->KeyerEvent[1] != nullptr ? Threads->KeyerEvent[1]->Fd() : -1;
  wizard.LocalGpsEventFd = Threads->LocalGPSEvent != nullptr ? Threads->LocalGPSEvent->Fd() : -1;
  wizard.SessionPageEnabled = contest.find("GRID-CHASE") == std::string::npos;
  WizardOpen = true;
  wizard.ShowModal();
  WizardOpen = false;
  wizard.ReleaseWindow();
  if (wizard.ReconnectRequested && WizardActions.ReconnectPreviousDevices) WizardActions.ReconnectPreviousDevices();
  if (WizardActions.TakeMessagesEdited && WizardActions.TakeMessagesEdited()) ResolveCountySymbols();
  EndStartupStatus();
}

void TfmTovraClientMain::EndStartupStatus() {
  if (StatusPanelText(2).startsWith("Resuming ")) ShowStatus(2, "");
  // A GPS that is connected says "GPS Initialized" itself once its fix is ready.
  if (TovraClientApp != nullptr && TovraClientApp->GetGPSType() == 0 && StatusPanelText(0).startsWith("Initializing GPS"))
    ShowStatus(0, "");
}

void TfmTovraClientMain::ResolveCountySymbols() {
  const TWizardActions& a = WizardActions;
  if (a.LoadMessagesAndCommands && TovraClientApp != nullptr)
    a.LoadMessagesAndCommands(TovraClientApp->GetMessageTemplateFile());
  if (a.RestoreGpsAdvisoryMode) a.RestoreGpsAdvisoryMode();
  if (!a.MessagesUseCountySymbol || !a.MessagesUseCountySymbol()) return;
  // The county the station is in, as the county table marks it.
  std::string county;
  for (int r = 1; r < sgYouAreIn->rowCount() && county.empty(); ++r) {
    const QTableWidgetItem* inOut = sgYouAreIn->item(r, 1);
    const QTableWidgetItem* name = sgYouAreIn->item(r, 0);
    if (inOut != nullptr && name != nullptr && SameText(FromQString(inOut->text()), "IN"))
      county = CutText(FromQString(name->text()), kYouAreInCountyLength);
  }
  if (!county.empty() && a.IsGpsAdvisoryAuto && a.IsGpsAdvisoryAuto()) {
    if (a.ChangeCounty) a.ChangeCounty(CutText(county, kCurrentCountyLength));
    return;
  }
  AskCountySymbolWarning();
}

int TfmTovraClientMain::AskCountySymbolWarning() {
  const TWizardActions& a = WizardActions;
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
      ebLeftQSOEntry->clear();
      ebRightQSOEntry->clear();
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

void TfmTovraClientMain::SetSessionClock1Click() {
  auto* dialog = new TfmSetSession(nullptr);
  CenterForm(dialog);
  dialog->ShowModal();
  delete dialog;
}

void TfmTovraClientMain::SetRadioParameters() {
  TTovraClientApp* core = TovraClientApp;
  if (fmRadioParms == nullptr || core == nullptr) return;
  TfmRadioParms& dialog = *fmRadioParms;
  CenterForm(&dialog);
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
  if (BandLimitsApplied) BandLimitsApplied();
}

void TfmTovraClientMain::SetupLoggingTimeStamp() {
  TfmSetupTimeStamp dialog(nullptr);
  dialog.rgTimeStampSource->SetItemIndex(UseGpsTimeForLogging ? 0 : 1);
  dialog.Offset = LogTimestampOffset;
  dialog.lblOffset->setText(ToQString(OffsetCaption(LogTimestampOffset)));
  CenterForm(&dialog);
  dialog.ShowModal();
  if (!dialog.Applied) return;
  LogTimestampOffset = dialog.Offset;
  UseGpsTimeForLogging = dialog.rgTimeStampSource->ItemIndex() == 0;
  // The restart file keeps them from the core.
  if (TovraClientApp != nullptr) {
    TovraClientApp->LogTimestampOffset = LogTimestampOffset;
    TovraClientApp->UseGpsTimeForLogging = UseGpsTimeForLogging;
  }
}

void TfmTovraClientMain::TakeStartGeometry() {
  const QScreen* screen = this->screen() != nullptr ? this->screen() : QGuiApplication::primaryScreen();
  if (screen == nullptr) return;
  const QRect area = screen->availableGeometry();
  const TTovraClientApp* core = TovraClientApp;
  if (core != nullptr && core->Window.MainWinGeometryStored) {
    // The stored place, kept on the screen it fits.
    const int w = std::clamp(core->Window.MainWinWidth, 200, area.width());
    const int h = std::clamp(core->Window.MainWinHeight, 150, area.height());
    resize(w, h);
    move(std::clamp(core->Window.MainWinLeft, area.left(), area.right() - w + 1),
         std::clamp(core->Window.MainWinTop, area.top(), area.bottom() - h + 1));
    return;
  }
  // The first start: most of the screen, so that every panel shows, in its middle.
  const int w = area.width() * 9 / 10, h = area.height() * 9 / 10;
  resize(w, h);
  move(area.left() + (area.width() - w) / 2, area.top() + (area.height() - h) / 2);
}

void TfmTovraClientMain::TakeStoredGeometry() {
  const TTovraClientApp& core = *TovraClientApp;
  TakeStartGeometry();
  sbMain->horizontalScrollBar()->setTracking(true);
  sbMain->verticalScrollBar()->setTracking(true);
  sbMain->horizontalScrollBar()->setValue(core.Window.MainWinHScroll);
  sbMain->verticalScrollBar()->setValue(core.Window.MainWinVScroll);
}

void TfmTovraClientMain::FocusLoggingEntry() {
  const int logging =
      TovraClientApp != nullptr && TovraClientApp->RadioPair ? TovraClientApp->RadioPair->GetLoggingRadio() : 0;
  if (logging == 1) ebLeftQSOEntry->setFocus();
  if (logging == 2) ebRightQSOEntry->setFocus();
}
