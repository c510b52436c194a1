// The county dialogs of a mobile station: the GPS advisory set-up, the location cues, direct county
// entry, the county-symbol warning and the bonus point information.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/TStringList.h"
#include "platform/ui/Form.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

// "Setting up GPS Advisory for County/Grid Change": the advisory mode, the re-alert after a decline
// and the announcement of a new county. Result 1 after "Apply".
class TfmGPSAdvisory : public TForm {
 public:
  explicit TfmGPSAdvisory(QWidget* owner = nullptr);
  QRadioButton *rbAdvisoryOff, *rbAdvisoryOptionalChange, *rbAdvisoryAuto;
  QCheckBox *ckbOnDecline, *ckbAutoAnnounceNew;
  QComboBox* cbOnDecline;
  QPushButton *bnApply, *bnCancel;
  int Result = 0;
  // Checks the button of a mode (0 off, 1 optional, any other automatic).
  void ShowMode(int mode);

 protected:
  void FormActivate() override { Result = 0; }
  void keyReleaseEvent(QKeyEvent* event) override;

 private:
  void ModeClicked();
};

// "Location Cues": the current county's full name and the phonetic word of each of its letters.
class TfmPhoneticCues : public TForm {
 public:
  static constexpr int kLetters = 6;
  explicit TfmPhoneticCues(QWidget* owner = nullptr);
  // Loads the phonetics lines ("letter=word"); a missing file leaves them empty.
  void LoadPhonetics(const std::string& file);
  void ShowCues(const std::string& abbreviation, const std::string& fullName);
  QLabel* pnFullName;
  QLabel* Letters[kLetters];  // lblFirstLtr .. lblSixthLtr
  TStringList Phonetics;
  std::function<void()> Closed;  // the linked menu item is unchecked and the position stored

 protected:
  void closeEvent(QCloseEvent* event) override;
};

// "Direct County Entry": the current county from the counties in the state, on the route or near the
// GPS position. Result 1 after "Apply" or Enter in the list.
class TfmCountyChange : public TForm {
 public:
  explicit TfmCountyChange(QWidget* owner = nullptr);
  QButtonGroup* rgCtysToShow;
  QComboBox* cbCounty;
  QLineEdit* ebGPSNote;
  QPushButton *bnApply, *bnClose;
  TStringList InState, Vicinity, Route;  // the first two sorted without duplicates
  int Result = 0;
  void rgCtysToShowClick();

 protected:
  void FormActivate() override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void Fill();
};

// "Warning: Need to resolve county symbols": the ways to settle the county. Result 3 GPS auto,
// 2 crossings, 1 route plan, 4 change the in/out side, 0 later.
class TfmWarnMsg : public TForm {
 public:
  explicit TfmWarnMsg(QWidget* owner = nullptr);
  QPlainTextEdit* moWarnMsg;
  QLabel* Label1;
  QPushButton *bnGPSAuto, *bnApplyCrossings, *bnApplyRoute, *bnChangeInOut, *bnLater;
  int Result = 0;

 protected:
  void FormActivate() override { Result = 0; }
};

// "Bonus Point Information": the module's score adjustment lines, those counted in the score and
// those still to be had.
class TfmMoreScore : public TForm {
 public:
  explicit TfmMoreScore(QWidget* owner = nullptr);
  QListWidget* lbMoreInfo;
  QPlainTextEdit* moAvailableInfo;
  QPushButton* bnClose;
  TStringList Adjustments;  // filled by the opener

 protected:
  void FormActivate() override;
};
