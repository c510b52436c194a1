// TfmWizard: the configuration wizard. For now it holds the state its openers exchange with it (the
// session list, the session page switch, the reconnect request and the closed-once mark); its pages
// come with the wizard itself.
#pragma once

#include <string>

#include "platform/core/TStringList.h"
#include "platform/ui/Form.h"

class QHideEvent;

class TfmWizard : public TForm {
  Q_OBJECT

 public:
  explicit TfmWizard(QWidget* owner = nullptr);

  // Filled by the opener before each showing.
  TStringList SessionList;
  std::string FirstDayText;  // at most 20 characters
  bool SessionPageEnabled = true;
  // Set by the Start page when the operator chose to auto-connect the previous session's devices;
  // cleared at each activation; the opener reads it after the modal run.
  bool ReconnectRequested = false;

  // False until the wizard has been closed for the first time in this run.
  bool ClosedOnce() const { return closedOnce_; }

 protected:
  void FormActivate() override;
  void hideEvent(QHideEvent* event) override;

 private:
  bool closedOnce_ = false;
};
