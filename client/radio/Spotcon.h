// TfmSpotCon: the spot filter dialog: which bands, modes, ages, sources and regions the band map shows.
#pragma once

#include "platform/ui/Form.h"

class QComboBox;
class QLabel;
class QPushButton;

class TfmSpotCon : public TForm {
  Q_OBJECT

 public:
  explicit TfmSpotCon(QWidget* owner = nullptr);

  bool Applied = false;
  // The field the dialog opens on: 0 bands, 1 max age, 2 source, 3 spotter regions, 4 spotted regions.
  int OpenOn = 0;

  QLabel* lbNote = nullptr;
  QComboBox *cbBands = nullptr, *cbModes = nullptr, *cbMaxAge = nullptr, *cbSource = nullptr,
            *cbSpotterRegions = nullptr, *cbSpottedRegions = nullptr;
  QPushButton *bnApply = nullptr, *bnCancel = nullptr;

  // Chooses each box's item equal to the stored value; a value that is no item leaves no selection.
  void ShowValues(const std::string& band, const std::string& modes, const std::string& maxAge,
                  const std::string& source, const std::string& spotterRegion, const std::string& spottedRegion);

 protected:
  void FormActivate() override;
};
