// TfmAbout: the About box with the program's artwork, its version and the maker's credit line.
#pragma once

#include <string>

#include "platform/ui/Form.h"

class QGroupBox;
class QLabel;

// The hint of the version display: "Version " + the first three parts joined with ".", then
// " patched through Patch " + the first three parts run together + "-" + the patch level with at
// least two digits ("1.7.6.5" -> "Version 1.7.6 patched through Patch 176-05").
std::string VersionHintText(const std::string& version);

class TfmAbout : public TForm {
  Q_OBJECT

 public:
  explicit TfmAbout(QWidget* owner = nullptr);

  std::string VersionText;  // at most 14 characters, filled by the opener

  QWidget* pnImage = nullptr;
  QLabel* imAbout = nullptr;
  QLabel* pnVersion = nullptr;
  QGroupBox* gbProgramInfo = nullptr;
  QLabel* lbRight1 = nullptr;

 protected:
  void FormActivate() override;
};
