// TfmWizard: the configuration wizard. For now it holds the state its openers exchange with it (the
// session list, the session page switch, the reconnect request and the closed-once mark); its pages
// come with the wizard itself.
#pragma once

#include <cstdint>
#include <string>

#include "platform/core/TStringList.h"
#include "platform/ui/Form.h"

class QHideEvent;

class TfmWizard : public TForm {
  Q_OBJECT

 public:
  explicit TfmWizard(QWidget* owner = nullptr);

  static constexpr int kFirstDayTextLength = 20;

  // Filled by the opener before each showing.
  TStringList SessionList;
  std::string FirstDayText;  // at most kFirstDayTextLength characters
  // The events of the keyers and the local GPS, for connecting those devices from the wizard.
  int32_t LeftKeyerEventFd = -1, RightKeyerEventFd = -1, LocalGpsEventFd = -1;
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
