// TfmCountyResults: the county results window (see Countyresults.h).
#include "client/gps/Countyresults.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

#include "platform/ui/Controls.h"

// Builds the small results window and reports its events through two hooks, leaving the figures to
// its owner. The constructor lays out eight labelled rows with the goal box set into one of them.
// A change of goal calls GoalChanged, while activation and closing call Handled; an unset hook is
// skipped.
TfmCountyResults::TfmCountyResults(QWidget* owner) : TForm(owner) {
  setObjectName("fmCountyResults");
  setWindowTitle("County Results");
  setWindowFlag(Qt::WindowStaysOnTopHint);
  pnCtyResults = NewNamed<QLabel>(this, "pnCtyResults");
  QFont bold = pnCtyResults->font();
  bold.setBold(true);
  pnCtyResults->setFont(bold);
  pnCtyResults->setAlignment(Qt::AlignCenter);
  sgCtyResults = NewNamed<QTableWidget>(this, "sgCtyResults");
  sgCtyResults->setRowCount(8);
  sgCtyResults->setColumnCount(2);
  sgCtyResults->horizontalHeader()->hide();
  sgCtyResults->verticalHeader()->hide();
  // All eight rows stand in view: the window is small and stays on top.
  sgCtyResults->verticalHeader()->setDefaultSectionSize(24);
  // Eight rows of 24 pixels make 192, plus the frame above and below; with the scroll bars off, a
  // further row would be out of view.
  sgCtyResults->setFixedHeight(8 * 24 + 2 * sgCtyResults->frameWidth());
  sgCtyResults->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  sgCtyResults->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  const char* const labels[] = {"Time in Cty",  "QSOs in Cty",  "Rate in Cty",   "Goal in Cty",
                                "Mins to Goal", "Mins to Next", "Current Speed", "Suggest Speed"};
  for (int r = 0; r < 8; ++r) {
    sgCtyResults->setItem(r, 0, new QTableWidgetItem(labels[r]));
    sgCtyResults->setItem(r, 1, new QTableWidgetItem());
  }
  cbQsoGoal = NewNamed<QComboBox>(this, "cbQsoGoal");
  for (int goal = 10; goal <= 100; goal += 10) cbQsoGoal->addItem(QString::number(goal));
  // Set before the signal is connected, so building the window does not call GoalChanged.
  cbQsoGoal->setCurrentText("30");
  // Row 3 is "Goal in Cty"; code that fills column 1 must leave this row to the box.
  sgCtyResults->setCellWidget(3, 1, cbQsoGoal);
  connect(cbQsoGoal, &QComboBox::currentTextChanged, this, [this] {
    if (GoalChanged) GoalChanged();
  });
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(pnCtyResults);
  layout->addWidget(sgCtyResults);
}

int TfmCountyResults::Goal() const { return cbQsoGoal->currentText().toInt(); }

void TfmCountyResults::FormActivate() {
  if (Handled) Handled();
}

void TfmCountyResults::closeEvent(QCloseEvent* event) {
  if (Handled) Handled();
  TForm::closeEvent(event);
}
