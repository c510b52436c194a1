// The keyer parameter dialogs: TfmKeyerParms for the keyer modules of both sides (speeds, weights,
// automatic CQ, sending the call while entering, the converse box, the greetings file) and
// TfmRadioKeyerParms for the radios' internal keyers. The main window fills them and applies them.
#pragma once

#include <string>

#include "platform/ui/Form.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The item of an automatic CQ delay list ("1.00" .. "10.00" seconds) for a delay in milliseconds: the
// first whose number times 1000 lies in [ms - 1, ms + 1); none selected when no item does.
void SelectDelayItem(QComboBox* list, int milliseconds);
// The fraction of a word space a call-exchange delay text names (0.25, 0.5, 0.75, 1); 0 for none.
double CallExchangeDelayOfText(const std::string& text);

// The controls of automatic CQ, sending while entering and the call-exchange delay of one side; both
// dialogs have them.
struct TKeyerSideControls {
  QGroupBox* Group = nullptr;
  QCheckBox *AutoCQ = nullptr, *ResumeQso = nullptr, *ResumeCtyChg = nullptr;
  QComboBox *AutoCQDelay = nullptr, *Begin = nullptr, *CallExchangeDelay = nullptr;
  QRadioButton *DatabaseTrigger = nullptr, *TimeTrigger = nullptr;
};

// What the caller hands the keyer dialog for one side and reads back.
struct TKeyerSideValues {
  int MinSpeed = 20, MaxSpeed = 40, SpeedStep = 4;
  int MinWeight = 0, MaxWeight = 0, WeightStep = 0;
  bool Connected = false;  // the side's keyer module is loaded: its group is enabled
  bool AutoCQ = false, ResumeQso = false, ResumeCtyChg = false;
  int AutoCQDelayMs = 0;
};

class TfmKeyerParms : public TForm {
  Q_OBJECT

 public:
  explicit TfmKeyerParms(QWidget* owner = nullptr);

  TKeyerSideValues Values[2];  // left, right
  bool LeftValid = false, RightValid = false;
  bool ConverseFocus = false;  // the caller asks for the focus in the converse box
  double CallExchangeDelay[2] = {0.5, 0.5};

  // Left side (the right side's names carry R in place of L).
  QComboBox *cbLKeyMinSpeed = nullptr, *cbLKeyMaxSpeed = nullptr, *cbLKeySpeedInc = nullptr;
  QComboBox *cbLKeyMinWt = nullptr, *cbLKeyMaxWt = nullptr, *cbLKeyWtInc = nullptr;
  QComboBox *cbRKeyMinSpeed = nullptr, *cbRKeyMaxSpeed = nullptr, *cbRKeySpeedInc = nullptr;
  QComboBox *cbRKeyMinWt = nullptr, *cbRKeyMaxWt = nullptr, *cbRKeyWtInc = nullptr;
  QGroupBox *gbLeftKeyerParms = nullptr, *gbRightKeyerParms = nullptr;
  TKeyerSideControls Left, Right;
  QLineEdit* ebConverse = nullptr;
  QPushButton* bnClear = nullptr;
  QRadioButton *rbLeftKeyer = nullptr, *rbRightKeyer = nullptr;
  QCheckBox* ckbEnableGreetings = nullptr;
  QLineEdit* ebGreetingsFile = nullptr;
  QPushButton *bnNameBrowse = nullptr, *bnView = nullptr;
  QPushButton *bnClose = nullptr, *bnCancel = nullptr;

  bool CheckLeftParameters();
  bool CheckRightParameters();
  void ebConverseChange();
  void bnCloseClick();
  void bnNameBrowseClick();
  void bnViewClick();

 protected:
  void FormActivate() override;

 private:
  struct TSpeedLists {
    QComboBox *MinSpeed, *MaxSpeed, *SpeedStep, *MinWeight, *MaxWeight, *WeightStep;
  };
  TSpeedLists Lists(int side) const;
  bool CheckParameters(int side);
};

class TfmRadioKeyerParms : public TForm {
  Q_OBJECT

 public:
  explicit TfmRadioKeyerParms(QWidget* owner = nullptr);

  struct TValues {
    bool Enabled = false;  // the side uses its radio's internal keyer
    bool AutoCQ = false, ResumeQso = false, ResumeCtyChg = false;
    int AutoCQDelayMs = 0;
  };
  TValues Values[2];
  bool LeftApplied = false, RightApplied = false;
  double CallExchangeDelay[2] = {0.5, 0.5};

  TKeyerSideControls Left, Right;
  QComboBox *cbLeftSpeedStep = nullptr, *cbRightSpeedStep = nullptr;
  QPushButton *bnLKeyApply = nullptr, *bnRKeyApply = nullptr, *bnLKeyCancel = nullptr, *bnRKeyCancel = nullptr;
  QPushButton* bnClose = nullptr;

 protected:
  void FormActivate() override;
};
