// TfmSelectGPS: the "GPS Selection" dialog the configuration wizard shows when no GPS is in use; its
// radio group's index says which GPS the operator means to use.
#pragma once

#include "platform/ui/Form.h"

class QButtonGroup;
class QGroupBox;
class QPushButton;

class TfmSelectGPS : public TForm {
 public:
  explicit TfmSelectGPS(QWidget* owner = nullptr);
  // 0 "No GPS", 1 "Local GPS", 2 "Remote GPS".
  int ItemIndex() const;
  void SetItemIndex(int index);
  QGroupBox* rgSelectGPS = nullptr;
  QButtonGroup* Items = nullptr;
  QPushButton* bnApply = nullptr;
};
