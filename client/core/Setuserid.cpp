// TfmSetUserID: the operator identifier dialog.
#include "client/core/Setuserid.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/core/TextUtil.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Messages.h"

// Trimming serves the blank test only: with Apply, three spaces become "N/A", while " AB " is kept
// with its spaces. Without Apply the typed text is not looked at.
std::string OperatorIdAfterDialog(const std::string& current, bool applied, const std::string& typed) {
  if (!applied) return current;
  return Trim(typed).empty() ? std::string("N/A") : typed;
}

TfmSetUserID::TfmSetUserID(QWidget* owner) : TForm(owner) {
  setObjectName("fmSetUserID");
  setWindowTitle("Setting Operator ID");
  auto* column = new QVBoxLayout(this);
  column->addWidget(new QLabel("Operator Identifier", this));
  ebOpID = NewNamed<QLineEdit>(this, "ebOpID");
  ebOpID->setMaxLength(14);
  ebOpID->setToolTip("Enter an identifier for the log");
  column->addWidget(ebOpID);
  auto* buttons = new QHBoxLayout;
  bnApply = NewNamed<QPushButton>(this, "bnApply", "Apply");
  bnCancel = NewNamed<QPushButton>(this, "bnCancel", "Cancel");
  buttons->addWidget(bnApply);
  buttons->addWidget(bnCancel);
  column->addLayout(buttons);
  connect(bnApply, &QPushButton::clicked, this, [this] { bnApplyClick(); });
  connect(bnCancel, &QPushButton::clicked, this, [this] { bnCancelClick(); });
}

// The dialog is used again and again, so both flags start afresh at each activation. Closing it by
// the window frame then leaves both false, and the identifier stays as it was, just as with
// Cancel.
void TfmSetUserID::FormActivate() {
  ClosedByButton = false;
  Applied = false;
}

void TfmSetUserID::bnApplyClick() {
  ClosedByButton = true;
  Applied = true;
  CloseWithResult(mrOk);
}

void TfmSetUserID::bnCancelClick() {
  ClosedByButton = true;
  CloseWithResult(mrCancel);
}

std::string TfmSetUserID::EditIdentifier(const std::string& current) {
  // The box is loaded before the dialog opens because FormActivate resets the flags but not the
  // text. The form outlives its showing, so the text can still be read afterwards.
  ebOpID->setText(QString::fromStdString(current));
  ShowModal();
  return OperatorIdAfterDialog(current, Applied, ebOpID->text().toStdString());
}
