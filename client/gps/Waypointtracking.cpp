// TfmWaypointTracking (see Waypointtracking.h).
#include "client/gps/Waypointtracking.h"

#include <QCheckBox>
#include <QHideEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QRadioButton>
#include <QStatusBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <cmath>
#include <cstdlib>

#include "client/gps/Driverdisplay.h"
#include "client/gps/Gpspaint.h"
#include "platform/core/Paths.h"
#include "platform/core/SettingsFile.h"
#include "platform/core/TextUtil.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Messages.h"
#include "platform/ui/QtText.h"
#include "platform/ui/Look.h"

namespace {

QLabel* FoldPanel(QWidget* parent, const char* name) {
  auto* panel = NewNamed<QLabel>(parent, name, "--");
  SetLook(panel, "background: red; color: white;");
  panel->setFixedSize(18, 14);
  panel->setAlignment(Qt::AlignCenter);
  return panel;
}

bool SplitEntry(const std::string& entry, std::string& name, std::string& miles, std::string& trend) {
  const size_t equals = entry.find('='), comma = entry.find(',', equals == std::string::npos ? 0 : equals);
  if (equals == std::string::npos || comma == std::string::npos) return false;
  name = entry.substr(0, equals);
  miles = entry.substr(equals + 1, comma - equals - 1);
  trend = entry.substr(comma + 1);
  return !name.empty() && !miles.empty() && !trend.empty();
}

}  // namespace

TfmWaypointTracking::TfmWaypointTracking(QWidget* owner) : TForm(owner) {
  setObjectName("fmWaypointTracking");
  setWindowTitle("Waypoint Tracking");
  setWindowFlag(Qt::WindowStaysOnTopHint);
  setModal(false);
  gbWPSelection = NewNamed<QGroupBox>(this, "gbWPSelection", "  Waypoint Selection  ");
  rbClosest = NewNamed<QRadioButton>(gbWPSelection, "rbClosest", "Closest");
  cbClosest = NewNamed<QComboBox>(gbWPSelection, "cbClosest");
  for (int n = 2; n <= 10; ++n) cbClosest->addItem(QString::number(n));
  rbAllWithin = NewNamed<QRadioButton>(gbWPSelection, "rbAllWithin", "All Within");
  cbAllWithin = NewNamed<QComboBox>(gbWPSelection, "cbAllWithin");
  for (int miles : {5, 10, 15, 20, 25, 30, 40, 50, 60, 70, 80, 90, 100}) cbAllWithin->addItem(QString::number(miles));
  ckbEnableWPFilter = NewNamed<QCheckBox>(gbWPSelection, "ckbEnableWPFilter", "Enable Waypoint Filtering");
  ckbEnableWPFilter->setToolTip("Enable to reduce update flicker");
  ckbCloseAfterSelect = NewNamed<QCheckBox>(gbWPSelection, "ckbCloseAfterSelect", "Close After Selecting WP");
  pnMinWpTracker = FoldPanel(gbWPSelection, "pnMinWpTracker");
  auto* selection = new QGridLayout(gbWPSelection);
  selection->addWidget(rbClosest, 0, 0);
  selection->addWidget(cbClosest, 0, 1);
  selection->addWidget(pnMinWpTracker, 0, 3, Qt::AlignRight);
  selection->addWidget(rbAllWithin, 1, 0);
  selection->addWidget(cbAllWithin, 1, 1);
  selection->addWidget(new QLabel("miles", gbWPSelection), 1, 2);
  selection->addWidget(ckbEnableWPFilter, 2, 0, 1, 3);
  selection->addWidget(ckbCloseAfterSelect, 3, 0, 1, 3);
  setTabOrder(rbClosest, cbClosest);
  setTabOrder(cbClosest, rbAllWithin);
  setTabOrder(rbAllWithin, cbAllWithin);

  pnWaypoint = NewNamed<QLabel>(this, "pnWaypoint", "Waypoint                                   Distance");
  pnMaxWpTracker = FoldPanel(this, "pnMaxWpTracker");
  pnMaxWpTracker->hide();
  lvWaypointTracking = NewNamed<QTreeWidget>(this, "lvWaypointTracking");
  lvWaypointTracking->setHeaderHidden(true);
  lvWaypointTracking->setColumnCount(2);
  lvWaypointTracking->setColumnWidth(0, 250);
  lvWaypointTracking->setColumnWidth(1, 70);
  lvWaypointTracking->setRootIsDecorated(false);
  QFont bold = lvWaypointTracking->font();
  bold.setPointSize(13);
  bold.setBold(true);
  lvWaypointTracking->setFont(bold);
  lvWaypointTracking->installEventFilter(this);
  auto* header = new QHBoxLayout;
  header->addWidget(pnWaypoint);
  header->addWidget(pnMaxWpTracker);
  auto* legend = new QHBoxLayout;
  for (auto [text, colour] : {std::pair{"Increasing", "red"}, std::pair{"Decreasing", "lime"}}) {
    auto* bar = new QLabel(this);
    bar->setFixedSize(30, 10);
    SetLook(bar, QString("background: %1;").arg(colour));
    legend->addWidget(new QLabel(text, this));
    legend->addWidget(bar);
  }
  auto* status = NewNamed<QStatusBar>(this, "sbWPTracking");
  status->showMessage(" Use Enter or Dbl Click to put selected WP on GPS panel ");
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(gbWPSelection);
  layout->addLayout(header);
  layout->addWidget(lvWaypointTracking);
  layout->addLayout(legend);
  layout->addWidget(status);

  connect(rbClosest, &QRadioButton::clicked, this, [this] { EmptyList(); });
  connect(rbAllWithin, &QRadioButton::clicked, this, [this] { EmptyList(); });
  connect(cbClosest, &QComboBox::activated, this, [this] {
    if (rbClosest->isChecked()) EmptyList();
  });
  connect(cbAllWithin, &QComboBox::activated, this, [this] {
    if (rbAllWithin->isChecked()) EmptyList();
  });
  connect(lvWaypointTracking, &QTreeWidget::itemDoubleClicked, this, [this] { PickSelected(56); });
  pnMinWpTracker->installEventFilter(new TPressFilter(pnMinWpTracker, [this] { pnMinWpTrackerMouseDown(); }));
  pnMaxWpTracker->installEventFilter(new TPressFilter(pnMaxWpTracker, [this] { pnMaxWpTrackerMouseDown(); }));
}

void TfmWaypointTracking::LoadSettings() {
  EnsureSettingsFile(SettingsPath, {{"WANTS_CLOSEST", "YES"}, {"WANTS_CLOSE_ONSELECT", "NO"}, {"NUMBER_CLOSEST", "3"},
                                    {"MAX_DISTANCE", "10"}, {"FORM_TOP", "0"}, {"FORM_LEFT", "0"}});
  TSettingsFile settings;
  settings.Load(SettingsPath);
  const std::string closest = settings.Get("WANTS_CLOSEST");
  (closest.empty() || closest.find("YES") != std::string::npos ? rbClosest : rbAllWithin)->setChecked(true);
  ckbCloseAfterSelect->setChecked(settings.Get("WANTS_CLOSE_ONSELECT").find("YES") != std::string::npos);
  auto select = [&settings](QComboBox* list, const char* key) {
    const std::string value = settings.Get(key);
    list->setCurrentIndex(value.empty() ? 0 : list->findText(ToQString(value)));
  };
  select(cbClosest, "NUMBER_CLOSEST");
  select(cbAllWithin, "MAX_DISTANCE");
  int top = y(), left = x();
  if (!settings.Get("FORM_TOP").empty()) top = settings.GetInt("FORM_TOP", top);
  if (!settings.Get("FORM_LEFT").empty()) left = settings.GetInt("FORM_LEFT", left);
  move(left, top);
}

void TfmWaypointTracking::SaveSettings() {
  TSettingsWriter settings;
  settings.AddBool("WANTS_CLOSEST", rbClosest->isChecked());
  settings.AddBool("WANTS_CLOSE_ONSELECT", ckbCloseAfterSelect->isChecked());
  settings.Add("NUMBER_CLOSEST", FromQString(cbClosest->currentText()));
  settings.Add("MAX_DISTANCE", FromQString(cbAllWithin->currentText()));
  settings.AddInt("FORM_TOP", y());
  settings.AddInt("FORM_LEFT", x());
  settings.SaveAtomic(SettingsPath);
}

bool TfmWaypointTracking::WantsClosest() const { return rbClosest->isChecked(); }
int TfmWaypointTracking::ClosestCount() const { return cbClosest->currentText().toInt(); }
int TfmWaypointTracking::MaxDistance() const { return cbAllWithin->currentText().toInt(); }
bool TfmWaypointTracking::HasSelection() const { return !lvWaypointTracking->selectedItems().isEmpty(); }

bool TfmWaypointTracking::ShowEntries(const TStringList& entries) {
  QTreeWidget* list = lvWaypointTracking;
  if (ckbEnableWPFilter->isChecked() && list->topLevelItemCount() == entries.Count() && entries.Count() > 0) {
    // The list is redrawn only when a name changed or a distance moved by half a mile or more.
    bool changed = false;
    for (int i = 0; i < entries.Count() && !changed; ++i) {
      std::string name, miles, trend;
      SplitEntry(entries[i], name, miles, trend);
      const QTreeWidgetItem* row = list->topLevelItem(i);
      changed = !SameText(FromQString(row->text(0)), name) ||
                std::fabs(row->text(1).toDouble() - std::atof(miles.c_str())) >= 0.5;
    }
    if (!changed) return false;
  }
  trends_.Clear();
  for (int r = entries.Count(); r < list->topLevelItemCount(); ++r) {
    list->topLevelItem(r)->setText(0, "");
    list->topLevelItem(r)->setText(1, "");
  }
  for (const std::string& entry : entries) {
    std::string name, miles, trend;
    if (!SplitEntry(entry, name, miles, trend)) continue;
    const QList<QTreeWidgetItem*> found = list->findItems(ToQString(name), Qt::MatchFixedString);
    if (!found.isEmpty())
      found.front()->setText(1, ToQString(miles));
    else
      new QTreeWidgetItem(list, {ToQString(name), ToQString(miles)});
    trends_.Add(SameText(trend, "DECREASING") ? "DECR" : "INCR");
  }
  PaintRows();
  return true;
}

void TfmWaypointTracking::PaintRows() {
  for (int r = 0; r < lvWaypointTracking->topLevelItemCount(); ++r) {
    QTreeWidgetItem* row = lvWaypointTracking->topLevelItem(r);
    const QBrush brush = r >= trends_.Count() ? QBrush()
                         : trends_[r].find("INCR") != std::string::npos ? QBrush(Qt::red)
                                                                        : QBrush(QColor("lime"));
    row->setBackground(0, brush);
    row->setBackground(1, brush);
  }
}

void TfmWaypointTracking::EmptyList() {
  lvWaypointTracking->clear();
  trends_.Clear();
}

void TfmWaypointTracking::PickSelected(size_t nameLength) {
  const QList<QTreeWidgetItem*> selected = lvWaypointTracking->selectedItems();
  if (selected.isEmpty()) return;
  const std::string name = FromQString(selected.front()->text(0));
  if (name.find('*') != std::string::npos) {
    ShowMessage("NOTE:Starred waypoints cannnot be written to the GPS panel");
    EmptyList();  // the next refresh rebuilds it
    return;
  }
  const std::string pick = (name.substr(0, nameLength) + "," + FromQString(selected.front()->text(1))).substr(0, 56);
  lvWaypointTracking->clearSelection();
  if (Picked) Picked(pick);
  if (ckbCloseAfterSelect->isChecked()) close();
}

void TfmWaypointTracking::pnMinWpTrackerMouseDown() {
  gbWPSelection->hide();
  pnMaxWpTracker->show();
}

void TfmWaypointTracking::pnMaxWpTrackerMouseDown() {
  gbWPSelection->show();
  pnMaxWpTracker->hide();
}

bool TfmWaypointTracking::eventFilter(QObject* watched, QEvent* event) {
  if (watched == lvWaypointTracking && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      PickSelected(50);
      return true;
    }
    if (key == Qt::Key_Escape) {
      lvWaypointTracking->clearSelection();  // a selected row holds the refresh back
      return true;
    }
  }
  return TForm::eventFilter(watched, event);
}

// Every way of closing (the close button, Escape, a pick) hides the window: that is where it is noted.
void TfmWaypointTracking::hideEvent(QHideEvent* event) {
  if (Closed) Closed();
  if (!SettingsPath.empty()) SaveSettings();
  TForm::hideEvent(event);
}
