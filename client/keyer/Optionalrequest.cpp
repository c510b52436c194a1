// TfmOptMsg: the optional advisory dialog.
#include "client/keyer/Optionalrequest.h"

#include <QCheckBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/ui/Controls.h"
#include "platform/ui/Messages.h"
#include "platform/ui/QtText.h"
#include "platform/ui/Look.h"

// Shows a read-only advisory with a check box for hiding it in future and reports the state of
// that box. The constructor builds the controls, and the function below fills them, runs the
// dialog modally and reads the box afterwards.
TfmOptMsg::TfmOptMsg(QWidget* owner) : TForm(owner) {
  setObjectName("fmOptMsg");
  setWindowTitle("");
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  auto* column = new QVBoxLayout(this);
  moRequest = NewNamed<QPlainTextEdit>(this, "moRequest");
  moRequest->setReadOnly(true);
  SetLook(moRequest, "background-color: yellow;");
  ckbHide = NewNamed<QCheckBox>(this, "ckbHide", "Do not show this message again.");
  bnClose = NewNamed<QPushButton>(this, "bnClose", "Close");
  column->addWidget(moRequest);
  column->addWidget(ckbHide);
  column->addWidget(bnClose, 0, Qt::AlignHCenter);
  connect(bnClose, &QPushButton::clicked, this, [this] { CloseWithResult(mrOk); });
}

bool ShowOptionalAdvisory(const std::string& title, const std::string& text, bool hideChecked, bool showCheckBox,
                          const std::function<void(QWidget*)>& place) {
  TfmOptMsg dialog(nullptr);
  dialog.setWindowTitle(ToQString(title));
  dialog.moRequest->setPlainText(ToQString(text));
  dialog.ckbHide->setChecked(hideChecked);
  dialog.ckbHide->setVisible(showCheckBox);
  // Runs after the texts are set and before the dialog appears. The pointer must not be kept,
  // since the dialog is a local object.
  if (place) place(&dialog);
  dialog.ShowModal();
  // The box counts however the dialog was closed; when it was hidden, this is the hideChecked
  // passed in.
  return dialog.ckbHide->isChecked();
}
