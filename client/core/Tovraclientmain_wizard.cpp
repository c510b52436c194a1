// TfmTovraClientMain: the set-up commands (`SetupActions`: the wizard's opening, the session clock, the
// band limits and the logging time stamp), the window's place and size from the stored geometry, and the
// focus on the logging side's entry line.
#include <algorithm>

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QScrollArea>
#include <QScrollBar>

#include "client/core/Appunit.h"
#include "client/core/Setupactions.h"
#include "client/core/Tovraclientmain.h"
#include "client/radio/Radiolib.h"
#include "platform/ui/Controls.h"

void TfmTovraClientMain::CreateSetupActions() {
  // The Radio menu stands before "Options"; the radio side adds its commands after "Set Parameters".
  MenuRadio = NewNamed<QMenu>(MainMenu1, "MenuRadio", "Radio");
  MainMenu1->insertMenu(MenuOptions->menuAction(), MenuRadio);
  SetupActions = new TSetupActions(this, {.Options = MenuOptions,
                                          .Radio = MenuRadio,
                                          .YouAreIn = sgYouAreIn,
                                          .Entries = {ebLeftQSOEntry, ebRightQSOEntry},
                                          .Threads = Threads,
                                          .Actions = &WizardActions,
                                          .WizardOpen = &WizardOpen,
                                          .UseGpsTime = &UseGpsTimeForLogging,
                                          .TimestampOffset = &LogTimestampOffset,
                                          .BandLimitsApplied = &BandLimitsApplied,
                                          .CenterForm = [this](QWidget* form) { CenterForm(form); },
                                          .StatusText = [this](int panel) { return StatusPanelText(panel); },
                                          .ShowStatus = [this](int panel, const std::string& text) {
                                            ShowStatus(panel, text);
                                          }});
  SetParameters2 = SetupActions->SetParameters2;
  WizardActions.SetupLoggingTimeStamp = [this] { SetupActions->SetupLoggingTimeStamp(); };
}

void TfmTovraClientMain::ShowWizard(bool devicesPage) { SetupActions->ShowWizard(devicesPage); }
void TfmTovraClientMain::ResolveCountySymbols() { SetupActions->ResolveCountySymbols(); }
int TfmTovraClientMain::AskCountySymbolWarning() { return SetupActions->AskCountySymbolWarning(); }
void TfmTovraClientMain::SetRadioParameters() { SetupActions->SetRadioParameters(); }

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
  // The logging radio's entry, the left one while no radio logs; a field that cannot take the focus
  // leaves it where it is.
  QLineEdit* entry = logging == 2 ? ebRightQSOEntry : ebLeftQSOEntry;
  if (!entry->isEnabled() || !entry->isVisible()) return;
  entry->setFocus();
  // Keys reach the entry line only in the active window. A modal form that has just closed (the
  // wizard, a dialog) leaves no window of the program active: the main window takes the activation
  // back. Another window of the program that the operator works in keeps it.
  const QWidget* active = QApplication::activeWindow();
  if (QApplication::activeModalWidget() == nullptr && (active == nullptr || !active->isVisible()) && isVisible() &&
      !isMinimized())
    activateWindow();
}
