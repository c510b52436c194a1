// The periodic identification dialogs: TfmSetIDParameters sets interval, mode and message of a 1x1
// station's identification; TfmOneByOneIDNotice asks the operator to let the identification go out.
#pragma once

#include <functional>

#include "client/keyer/Messages.h"
#include "platform/ui/Form.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

class TfmSetIDParameters : public TForm {
  Q_OBJECT

 public:
  explicit TfmSetIDParameters(QWidget* owner = nullptr);

  QPlainTextEdit* moInstruct = nullptr;
  QCheckBox* ckbEnableID = nullptr;
  QComboBox* cbIDPeriod = nullptr;
  QRadioButton *rbAutomatic = nullptr, *rbManual = nullptr;  // the two items of rgAutoID
  QLineEdit* ebIDMessage = nullptr;
  QPushButton *bnApply = nullptr, *bnCancel = nullptr;
  bool Applied = false;

  void Show(const TPeriodicIdSettings& settings);
  // The settings as the dialog shows them; the interval keeps `minutes` when no item is selected.
  TPeriodicIdSettings Settings(int minutes) const;

 protected:
  void FormActivate() override { Applied = false; }
};

// An always-on-top red panel; a click or Escape confirms, hides it and tells the owner.
class TfmOneByOneIDNotice : public QWidget {
  Q_OBJECT

 public:
  explicit TfmOneByOneIDNotice(std::function<void()> confirmed);
  QLabel* Panel1 = nullptr;
  bool Confirmed = false;
  void Confirm();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::function<void()> confirmed_;
};
