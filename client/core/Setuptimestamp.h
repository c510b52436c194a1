// The logging time stamp set-up: the source of a QSO's time (GPS when available, or always the
// computer clock) and the whole-hour offset that corrects the computer clock. The operator picks the
// time stamp that shows the correct UTC time; the offset follows from the pick.
#pragma once

#include <string>

#include "platform/core/DateTime.h"
#include "platform/core/TStringList.h"
#include "platform/ui/Form.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TRadioGroup;

// "yyyy-mm-dd hhnn" of a UTC instant.
std::string TimeStampText(TDateTime when);
// The 24 stamps from 12 hours before the shown one to 11 hours after it, an hour apart.
void TimeStampChoices(TDateTime shown, TStringList& list);
// The offset after a pick: it changes by the whole hours of the day part of the difference between
// the shown and the selected stamp, down for an earlier stamp, up for a later one.
int OffsetAfterSelection(int offset, TDateTime shown, TDateTime selected);
// "Current time stamp offset is:" + offset + " hour".
std::string OffsetCaption(int offset);

class TfmSetupTimeStamp : public TForm {
  Q_OBJECT

 public:
  explicit TfmSetupTimeStamp(QWidget* owner = nullptr);

  TRadioGroup* rgTimeStampSource = nullptr;  // 0 GPS when available, 1 always the computer clock
  QLabel* lblOffset = nullptr;
  QLineEdit* ebTimeStamp = nullptr;
  QComboBox* cbSelTimeStamp = nullptr;
  QPushButton *bnApply = nullptr, *bnCancel = nullptr;

  // The running offset in hours; set by the caller before showing.
  int Offset = 0;
  // False at each activation; true when the dialog closed through Apply.
  bool Applied = false;

  void cbSelTimeStampChange();
  void bnApplyClick();
  void bnCancelClick();

 protected:
  void FormActivate() override;

 private:
  void ShowTimeStamp();
};
