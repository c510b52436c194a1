// TfmCQTQRZSchedule: the standing dialog that sets when a CQT ending turns into a QRZ ending.
#pragma once

#include "client/keyer/Messages.h"
#include "platform/ui/Form.h"

class QComboBox;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

class TfmCQTQRZSchedule : public TForm {
  Q_OBJECT

 public:
  explicit TfmCQTQRZSchedule(QWidget* owner = nullptr);

  QPlainTextEdit* moInstruct = nullptr;
  QRadioButton *rbDontUseQRZ = nullptr, *rbInitiateQRZ = nullptr;
  QComboBox *cbInitQRZ = nullptr, *cbTerminateQRZ = nullptr, *cbMaxQso = nullptr, *cbMaxMins = nullptr;
  QPushButton *bnApply = nullptr, *bnCancel = nullptr;
  bool Applied = false;

  // The terminate list for an initiate rate: 10 .. initiate in steps of 10, the initiate rate chosen.
  void BuildTerminateList(int initiate);
  void cbInitQRZChange();
  // Shows the settings, opens modally and answers them as applied (unchanged without Apply).
  TQrzScheduleSettings Edit(const TQrzScheduleSettings& settings);

 protected:
  void FormActivate() override { Applied = false; }

 private:
  bool showing_ = false;  // selecting stored values does not rebuild the terminate list
};
