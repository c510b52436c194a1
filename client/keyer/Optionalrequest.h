// TfmOptMsg: a small advisory with "Do not show this message again."; the caller sets title and text,
// shows it modally and keeps the check box's state as the operator's answer.
#pragma once

#include <functional>
#include <string>

#include "platform/ui/Form.h"

class QCheckBox;
class QPlainTextEdit;
class QPushButton;

class TfmOptMsg : public TForm {
  Q_OBJECT

 public:
  explicit TfmOptMsg(QWidget* owner = nullptr);

  QPlainTextEdit* moRequest = nullptr;
  QCheckBox* ckbHide = nullptr;
  QPushButton* bnClose = nullptr;
};

// The caller's sequence in one call: true when the operator asked not to see the advisory again. `place`
// may move the dialog before it shows (the main window centres it when its option asks for that).
bool ShowOptionalAdvisory(const std::string& title, const std::string& text, bool hideChecked, bool showCheckBox = true,
                          const std::function<void(QWidget*)>& place = {});
