// TfmCountyResults: the small always-on-top "County Results" window of mobile operation: time, QSOs,
// rate and goal pace in the county the station is in.
#pragma once

#include <functional>

#include "platform/ui/Form.h"

class QComboBox;
class QLabel;
class QTableWidget;

class TfmCountyResults : public TForm {
 public:
  explicit TfmCountyResults(QWidget* owner = nullptr);
  int Goal() const;
  QLabel* pnCtyResults = nullptr;
  QTableWidget* sgCtyResults = nullptr;
  QComboBox* cbQsoGoal = nullptr;
  std::function<void()> GoalChanged;  // the window refills the grid for the new goal
  std::function<void()> Handled;      // activation or closing puts the start-up reminders away

 protected:
  void FormActivate() override;
  void closeEvent(QCloseEvent* event) override;
};
