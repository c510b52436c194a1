// TfmWarnNoFreq: asked when an entry is made while no radio gives a frequency and mode: connect a
// radio, track one by hand, or leave it.
#pragma once

#include "platform/ui/Form.h"

class QPlainTextEdit;
class QPushButton;

class TfmWarnNoFreq : public TForm {
  Q_OBJECT

 public:
  explicit TfmWarnNoFreq(QWidget* owner = nullptr);

  bool ConnectionRequested = false;      // "Setup Radio Connection"
  bool ManualTrackingRequested = false;  // "Perform Manual Tracking"

  QPlainTextEdit* moWarning = nullptr;
  QPushButton *bnConnect = nullptr, *bnManual = nullptr, *bnCancel = nullptr;

 protected:
  void FormActivate() override;
};
