// TfmWizard: the configuration wizard's form and the state it shares with its openers.
#include "client/core/Wizard.h"

#include <QHideEvent>

TfmWizard::TfmWizard(QWidget* owner) : TForm(owner) {
  setObjectName("fmWizard");
  setWindowTitle("Tovra Startup/Configuration Wizard");
}

void TfmWizard::FormActivate() { ReconnectRequested = false; }

void TfmWizard::hideEvent(QHideEvent* event) {
  TForm::hideEvent(event);
  // Any end of a showing counts as a close, whichever button or key ended it.
  if (!event->spontaneous()) closedOnce_ = true;
}
