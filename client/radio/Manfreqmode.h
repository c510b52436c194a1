// TfmManFreqMode: the band and mode of a radio tracked by hand.
#pragma once

#include "platform/ui/Form.h"

class QComboBox;
class QPlainTextEdit;
class QPushButton;

class TfmManFreqMode : public TForm {
  Q_OBJECT

 public:
  explicit TfmManFreqMode(QWidget* owner = nullptr);

  bool Applied = false;
  QPlainTextEdit* moInstructions = nullptr;
  QComboBox *cbBand = nullptr, *cbMode = nullptr;
  QPushButton *moApply = nullptr, *bnCancel = nullptr;

 protected:
  void FormActivate() override;
};
