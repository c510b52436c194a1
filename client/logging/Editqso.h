// TfmEditQso, "Revising a Log Entry": the operator corrects one logged QSO. The caller fills it from the
// log line and reads the revised values after an accept; the revised entry is split into the contest's
// exchange columns as it is typed, as the main entry line is.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/ui/Form.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

class TfmEditQso : public TForm {
 public:
  explicit TfmEditQso(QWidget* owner = nullptr);

  QLineEdit* ebEntry = nullptr;     // "Original Log Entry"
  QTableWidget* sgEditCheck = nullptr;  // rows "Version", "Original", "Revised"
  QLineEdit* ebRevQso = nullptr;    // "Revised QSO Entry"
  QLabel* lblNote = nullptr;
  QComboBox *cbNewBand = nullptr, *cbNewModes = nullptr;
  QPushButton *bnSave = nullptr, *bnCancel = nullptr;
  bool accepted = false;

  // Fills the grid: one column per exchange column with its caption and the logged value, and the
  // revised entry with the logged exchange (ParseColumn is set first). Row 2 then shows the logged
  // values: a column takes what the revised entry gives only where the contest's parse of it differs
  // from the parse of the entry as logged, so that what the operator did not change stays as logged.
  void SetExchangeColumns(const std::vector<std::string>& captions, const std::vector<std::string>& values,
                          const std::string& entry);
  // Row 2 of the exchange columns (the values parsed from the revised entry).
  std::vector<std::string> RevisedValues() const;
  std::vector<std::string> Captions() const;

  // The contest's check parse of one exchange column (0 = the call) of an upper-cased text.
  std::function<std::string(int column, const std::string& text)> ParseColumn;
  // Sends the message of a function key ("F1" .. "F12"); without it the keys say so.
  std::function<void(const std::string& key)> SendKeyMessage;

  void ebRevQsoChange();
  void bnSaveClick();

 protected:
  void FormActivate() override;
  void keyPressEvent(QKeyEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  std::vector<int> columnWidths_;  // remembered for the next revision in this run (at most 10)
  std::vector<std::string> logged_, loggedParsed_;  // per exchange column: as logged, and its parse
};
