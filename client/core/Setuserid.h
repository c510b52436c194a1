// TfmSetUserID: the standing dialog in which the operator sets the identifier written into the log.
#pragma once

#include <string>

#include "platform/ui/Form.h"

class QLineEdit;
class QPushButton;

// The identifier after the dialog: with Apply the typed text ("N/A" when it is blank); otherwise the
// identifier stays as it was.
std::string OperatorIdAfterDialog(const std::string& current, bool applied, const std::string& typed);

class TfmSetUserID : public TForm {
  Q_OBJECT

 public:
  explicit TfmSetUserID(QWidget* owner = nullptr);

  // Shows the dialog with the current identifier and answers the identifier to keep.
  std::string EditIdentifier(const std::string& current);

  bool ClosedByButton = false;  // Apply or Cancel closed the dialog
  bool Applied = false;         // Apply closed it

  QLineEdit* ebOpID = nullptr;
  QPushButton *bnApply = nullptr, *bnCancel = nullptr;

  void bnApplyClick();
  void bnCancelClick();

 protected:
  void FormActivate() override;
};
