// TfmSetGPS: "Setting GPS Parameters": display update rates, the county-line alert range, the closing
// speed of the time estimate, pass-through to a second port and the additional GPS track log.
#pragma once

#include <array>
#include <string>

#include "platform/ui/Form.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class TfmSetGPS : public TForm {
 public:
  explicit TfmSetGPS(QWidget* owner = nullptr);
  bool Applied() const { return applied_; }
  std::string DefaultLogName, MapsDir;
  // Selects the entry equal to the number; none when no entry equals it.
  static void SelectNumber(QComboBox* list, int value);
  // The selected entry as a whole number; keep when nothing is selected.
  static int NumberOr(const QComboBox* list, int keep);
  void bnApplyClick();
  void bnBrowseClick();
  // The controls a log choice needs (each radio's click handler).
  void EnableLogControls();

  QComboBox *cbSecsBetween = nullptr, *cbAlertRange = nullptr, *cbSecsAlertRange = nullptr, *cbCloseSpeedMin = nullptr;
  QCheckBox* ckbEnablePassThru = nullptr;
  QComboBox* cbPassThru = nullptr;
  QGroupBox *gbGPSLogs = nullptr, *gbSelectInfo = nullptr;
  QLabel* lblDefaultGPS = nullptr;
  QRadioButton *rbNoGPSLog = nullptr, *rbGPSBySecs = nullptr, *rbGPSEachQsoSepLog = nullptr;
  QRadioButton *rbGPSEachCountyChange = nullptr, *rbGPSEachQsoMiles = nullptr;
  QComboBox *cbGPSLogRate = nullptr, *cbGPSLogMiles = nullptr;
  QLineEdit* ebGPSLog = nullptr;
  QPushButton* bnBrowse = nullptr;
  // In the order of the track log's column switches (TGPSLog::TColumn).
  std::array<QCheckBox*, 11> ckbColumns{};

 protected:
  void FormActivate() override;

 private:
  bool applied_ = false;
};
