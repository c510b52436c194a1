// The needs panels of both entry sides: their band cells, colours and mode choices.
#include "client/logging/Needspanels.h"

#include <QApplication>
#include <QComboBox>
#include <QFont>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>

#include <algorithm>

#include "client/core/Appunit.h"
#include "client/contesthost/Contestlib.h"
#include "client/logging/Scorecells.h"
#include "platform/core/TextUtil.h"
#include "platform/ui/Controls.h"
#include "platform/ui/QtText.h"
#include "strfcns/Strfcns.h"

namespace {
TTovraClientApp* Core() { return TovraClientApp; }
}  // namespace

TNeedsPanels::TNeedsPanels(QObject* owner, const TNeedsPanelControls& controls)
    : QObject(owner), controls_(controls) {
  pnLeftMultNeeds = controls.MultNeeds[0];
  pnRightMultNeeds = controls.MultNeeds[1];
  // The multiplier needs (the entry side's panel) and the QSO needs of both sides.
  for (int side : {1, 2}) {
    QWidget* entry = controls.Entry[side - 1];
    auto* grid = qobject_cast<QGridLayout*>(entry->layout());
    QLabel* multNeeds = controls.MultNeeds[side - 1];
    auto* qsoNeeds = NewNamed<QLabel>(entry, side == 1 ? "pnLeftQSONeeds" : "pnRightQSONeeds");
    (side == 1 ? pnLeftQSONeeds : pnRightQSONeeds) = qsoNeeds;
    for (QLabel* panel : {multNeeds, qsoNeeds}) {
      panel->setText("");
      // A row of band marks under its caption, framed apart from the radio's buttons above it, in the
      // entry panel's font.
      panel->setFrameShape(QFrame::StyledPanel);
      auto* row = new QHBoxLayout(panel);
      row->setContentsMargins(2, 1, 2, 1);
      row->setSpacing(2);
      auto* label = new QLabel(panel);
      label->setObjectName(panel->objectName() + "Label");
      auto* combo = new QComboBox(panel);
      combo->setObjectName(panel->objectName() + "Mode");
      combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
      combo->hide();
      row->addWidget(label);
      row->addWidget(combo);
      row->addStretch();
      if (grid != nullptr) {
        grid->removeWidget(panel);
        // Below the radio's status row (row 3), each on a row of its own.
        grid->addWidget(panel, panel == multNeeds ? 4 : 5, 0, 1, grid->columnCount());
      }
    }
    QComboBox* qsoMode = NeedsCombo(qsoNeeds);
    connect(qsoMode, &QComboBox::currentIndexChanged, this,
            [this, side] { side == 1 ? cbLeftQSONeedsModeChange() : cbRightQSONeedsModeChange(); });
  }
}

void TNeedsPanels::SetupNeedsPanels() {
  SetupLeftMultNeedsPanel();
  SetupRightMultNeedsPanel();
  SetupLeftQsoNeedsPanel();
  SetupRightQsoNeedsPanel();
}

QComboBox* TNeedsPanels::NeedsCombo(QLabel* panel) {
  return panel->findChild<QComboBox*>(panel->objectName() + "Mode");
}

std::vector<QLabel*>& TNeedsPanels::NeedsCells(QLabel* panel) {
  return panel == pnLeftMultNeeds ? needsCells_[0]
         : panel == pnRightMultNeeds ? needsCells_[1]
         : panel == pnLeftQSONeeds   ? needsCells_[2]
                                     : needsCells_[3];
}

void TNeedsPanels::SetupNeedsPanel(QLabel* panel, const char* oneMode, const char* severalModes, int side) {
  TStringList bands, modes;
  Core()->GetBandNames(bands);
  Core()->GetModeNames(modes);
  QComboBox* combo = NeedsCombo(panel);
  {
    const QSignalBlocker quiet(combo);
    combo->clear();
    for (const std::string& mode : modes) combo->addItem(ToQString(mode));
    combo->setCurrentIndex(modes.Empty() ? -1 : 0);
  }
  combo->setVisible(modes.Count() > 1);
  // The row may be narrow: the choice keeps room for its longest mode beside its arrow.
  combo->setMinimumWidth(combo->sizeHint().width());
  // The caption says what the row is, whole: the cells after it are bands still needed, not band
  // buttons of the radio.
  if (auto* label = panel->findChild<QLabel*>(panel->objectName() + "Label")) {
    label->setText(modes.Count() > 1 ? severalModes : oneMode);
    label->setMinimumWidth(label->sizeHint().width());
  }
  std::vector<QLabel*>& cells = NeedsCells(panel);
  for (QLabel* cell : cells) delete cell;
  cells.clear();
  auto* row = static_cast<QHBoxLayout*>(panel->layout());
  for (const std::string& band : bands) {
    QLabel* cell = NewCell(panel, ToQString(band), BandCellWidth(band, false));
    // "160" whole in the panel's font.
    cell->setFixedWidth(std::max(cell->width(), cell->fontMetrics().horizontalAdvance(cell->text()) + 6));
    SetBase(cell, QApplication::palette().color(QPalette::Base));
    // A needed band's cell sends the QSY message for that band.
    cell->setCursor(Qt::PointingHandCursor);
    row->insertWidget(row->count() - 1, cell);
    cell->installEventFilter(new TClickFilter(cell, [this, side](QObject* clicked) {
      if (controls_.BandClicked) controls_.BandClicked(side, FromQString(static_cast<QLabel*>(clicked)->text()));
    }));
    cells.push_back(cell);
  }
  // The panel is a label, whose own size hint knows nothing of the row it holds: the entry side makes
  // room for the caption, the mode and every band, and for the mode choice's height, which its font
  // and frame give it (a row as low as the caption's text clips the mode).
  panel->setMinimumSize(row->totalMinimumSize());
}

void TNeedsPanels::SetupLeftMultNeedsPanel() { SetupNeedsPanel(pnLeftMultNeeds, "Mult-Needs", "M-Needs", 1); }
void TNeedsPanels::SetupRightMultNeedsPanel() { SetupNeedsPanel(pnRightMultNeeds, "Mult-Needs", "M-Needs", 2); }
void TNeedsPanels::SetupLeftQsoNeedsPanel() { SetupNeedsPanel(pnLeftQSONeeds, "QSO-Needs", "Q-Needs", 1); }
void TNeedsPanels::SetupRightQsoNeedsPanel() { SetupNeedsPanel(pnRightQSONeeds, "QSO-Needs", "Q-Needs", 2); }

void TNeedsPanels::ColourNeedsCells(QLabel* panel, uint8_t needs, int side) {
  const int current = Core()->GetRadioBand(side);
  for (QLabel* cell : NeedsCells(panel)) {
    const int band = LeadingInt(FromQString(cell->text()));
    const bool needed = (needs & strfcns::BandBit(band)) != 0;
    if (band == current) {
      SetBase(cell, Qt::red);
      cell->setEnabled(false);
    } else {
      SetBase(cell, needed ? QApplication::palette().color(QPalette::Base) : QColor(Qt::gray));
      cell->setEnabled(needed);
    }
  }
}

void TNeedsPanels::ResetQsoNeeds(int side) {
  if (Core() == nullptr) return;
  ColourNeedsCells(side == 1 ? pnLeftQSONeeds : pnRightQSONeeds, 0xFF, side);
}

void TNeedsPanels::RefreshQsoNeeds(int side, const std::string& call, const std::string& mode) {
  if (Core() == nullptr) return;
  std::string dupeCall;
  if (call.empty()) {
    ResetQsoNeeds(side);
  } else if (controls_.DupeCheckCall && controls_.DupeCheckCall(side, dupeCall)) {
    ColourNeedsCells(side == 1 ? pnLeftQSONeeds : pnRightQSONeeds, Core()->StationNeedsOnMode(dupeCall, mode), side);
  }
}

void TNeedsPanels::RefreshNeedsPanels(int side) {
  if (Core() == nullptr || side < 1 || side > 2) return;
  QLabel* multPanel = side == 1 ? pnLeftMultNeeds : pnRightMultNeeds;
  const std::string call = controls_.EntryCall ? controls_.EntryCall(side) : std::string();
  if (call.size() <= 2) {
    ResetQsoNeeds(side);
    ColourNeedsCells(multPanel, 0xFF, side);
    return;
  }
  RefreshQsoNeeds(side, call, Core()->GetRadioModeGroup(side));
  const std::string mult = controls_.EntryMult ? Trim(controls_.EntryMult(side)) : std::string();
  if (!mult.empty())
    ColourNeedsCells(multPanel, Core()->Contest->MultBandNeedsOnMode(mult, Core()->GetRadioModeGroup(side)), side);
}

void TNeedsPanels::cbLeftQSONeedsModeChange() {
  RefreshQsoNeeds(1, controls_.EntryCall ? controls_.EntryCall(1) : std::string(), CutText(FromQString(NeedsCombo(pnLeftQSONeeds)->currentText()), 4));
}

void TNeedsPanels::cbRightQSONeedsModeChange() {
  RefreshQsoNeeds(2, controls_.EntryCall ? controls_.EntryCall(2) : std::string(), CutText(FromQString(NeedsCombo(pnRightQSONeeds)->currentText()), 4));
}

