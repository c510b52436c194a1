// TfmReportPosition: "Report Position" sends the latitude, the longitude or both in CW at a chosen
// keying speed; the keyer's earlier speed comes back when the dialog closes (the window does that).
#pragma once

#include <functional>
#include <string>

#include "platform/ui/Form.h"

class QButtonGroup;
class QComboBox;
class QLineEdit;

class TfmReportPosition : public TForm {
 public:
  explicit TfmReportPosition(QWidget* owner = nullptr);
  // The two message texts from the report latitude and longitude ("." already written as "R").
  void SetPosition(const std::string& latitude, const std::string& longitude);
  int SelectedReport() const;
  void SelectReport(int index);
  void bnSendClick();
  void cbSpeedChange();
  QLineEdit *ebLatMsg = nullptr, *ebLongMsg = nullptr;
  QComboBox* cbSpeed = nullptr;
  std::function<void(int wpm)> SetSpeed;                 // the active keyer's speed
  std::function<void(const std::string& text)> SendText;  // on the active keyer, not forced

 protected:
  void FormActivate() override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QButtonGroup* rgSelectReport = nullptr;
};
