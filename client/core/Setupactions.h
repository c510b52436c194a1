// The main window's set-up commands and the configuration wizard's opening: "Configuration Wizard",
// "Set Session Clock" and "Setup Logging Time Stamp" at the head of the Options menu, "Set Parameters"
// of the Radio menu, and the county-symbol settling after the message templates changed. The window owns
// one, `SetupActions`, made from the few controls and steps below.
#pragma once

#include <QObject>

#include <functional>
#include <string>

class QAction;
class QLineEdit;
class QMenu;
class QString;
class QTableWidget;
class QWidget;
class TWindowThreads;
struct TWizardActions;

struct TSetupActionsControls {
  QMenu* Options = nullptr;            // MenuOptions
  QMenu* Radio = nullptr;              // MenuRadio
  QTableWidget* YouAreIn = nullptr;    // sgYouAreIn: the row marked "IN" names the station's county
  QLineEdit* Entries[2] = {};          // ebLeftQSOEntry, ebRightQSOEntry
  TWindowThreads* Threads = nullptr;   // their events' descriptors go to the wizard's device pages
  TWizardActions* Actions = nullptr;   // the window's WizardActions, installed by the sides that own them
  bool* WizardOpen = nullptr;          // the window's WizardOpen: no restart file is written meanwhile
  bool* UseGpsTime = nullptr;          // the window's time-stamp settings
  int* TimestampOffset = nullptr;
  // After the band limits dialog applied (the radio side installs it on the window).
  const std::function<void()>* BandLimitsApplied = nullptr;
  std::function<void(QWidget* form)> CenterForm;
  std::function<QString(int panel)> StatusText;
  std::function<void(int panel, const std::string& text)> ShowStatus;
};

class TSetupActions : public QObject {
 public:
  TSetupActions(QObject* owner, const TSetupActionsControls& controls);

  QAction *ConfigurationWizard1 = nullptr, *SetSessionClock1 = nullptr, *SetupLoggingTimeStamp1 = nullptr;
  QAction* SetParameters2 = nullptr;  // "Set Parameters" (Radio)

  // Opens the wizard on its Devices page (the start timer opens it once on its Start page).
  void ConfigurationWizard1Click();
  // Fills the wizard's sessions and opens it; afterwards reconnects the previous devices when the Start
  // page asked for it.
  void ShowWizard(bool devicesPage);
  // The start-up's status texts leave the status bar once the wizard has done their work: "Resuming ..."
  // after the resume, "Initializing GPS" when no GPS came up to initialise.
  void EndStartupStatus();
  // After the message templates were edited: reload them and settle the current-county symbol.
  void ResolveCountySymbols();
  // The county-symbol warning with the station's in/out label, and the way the operator chose carried
  // out; answers the choice (0 later).
  int AskCountySymbolWarning();
  // "Set Session Clock": the session clock dialog, created for one use.
  void SetSessionClock1Click();
  // The band limits dialog and the logging time stamp dialog, with what they apply.
  void SetRadioParameters();
  void SetupLoggingTimeStamp();

 private:
  TSetupActionsControls controls_;
};
