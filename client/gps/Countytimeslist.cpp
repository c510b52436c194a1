// The county times list of the GPS tab over the core's county timers.
#include "client/gps/Countytimeslist.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "client/core/Appunit.h"
#include "client/gps/Countytimer.h"
#include "platform/ui/Controls.h"
#include "platform/ui/QtText.h"

// Keeps a two-column list of counties and times in step with the core's county timers and adds the
// menu command that clears them. ShowCountyTimes rebuilds the list from the core's entries, while
// UpdateCurrentCountyTimeRow touches just the current county's row; both finish by colouring the
// rows. The two ways of restarting the timers differ in where the county comes from: the grid or
// the core. Without a core the timer calls are skipped.
TCountyTimesList::TCountyTimesList(QObject* owner, const TCountyTimesControls& controls)
    : QObject(owner), controls_(controls) {
  QMenu* gps = controls_.GpsMenu;
  gps->addSeparator();
  ClearCountyTimers1 = Named(gps->addAction("Clear County Timers"), "ClearCountyTimers1");
  connect(ClearCountyTimers1, &QAction::triggered, this, [this] { ClearCountyTimers1Click(); });
  QWidget* page = controls_.GpsPage;
  lvCtyTimes = NewNamed<QTreeWidget>(page, "lvCtyTimes");
  lvCtyTimes->setHeaderLabels({"County", "HH:MM:SS"});
  lvCtyTimes->setRootIsDecorated(false);
  lvCtyTimes->setToolTip("Times in Counties");
  if (page->layout() == nullptr) new QVBoxLayout(page);
  page->layout()->addWidget(lvCtyTimes);
}

void TCountyTimesList::ShowCountyTimes() {
  lvCtyTimes->clear();
  if (TovraClientApp == nullptr) return;
  const TTovraClientApp& core = *TovraClientApp;
  for (int i = 0; i < core.GetCountyTimerCount(); ++i) {
    // Both buffers have one place more than the length passed to the core and start zeroed, so the
    // text stays terminated.
    char county[TCountyTimer::CountyLength + 1] = {};
    char time[10] = {};
    core.GetCountyTimerEntry(i, county, time, TCountyTimer::CountyLength, 9);
    // Entries without a county or with no time yet get no row.
    if (county[0] == '\0' || std::string(time) == "00:00:00") continue;
    new QTreeWidgetItem(lvCtyTimes, {ToQString(county), ToQString(time)});
  }
  MarkCountyTimeRow(core.GetCurrentTimerCounty());
}

void TCountyTimesList::UpdateCurrentCountyTimeRow() {
  if (TovraClientApp == nullptr) return;
  char time[10] = {};
  TovraClientApp->GetCountyTimeLong(time, 9);
  const std::string county = TovraClientApp->GetCurrentTimerCounty();
  if (county.empty() || std::string(time) == "00:00:00") return;
  // MatchFixedString ignores case, as the comparison in MarkCountyTimeRow does, so both find the
  // same row.
  const QList<QTreeWidgetItem*> rows = lvCtyTimes->findItems(ToQString(county), Qt::MatchFixedString);
  if (rows.isEmpty())
    new QTreeWidgetItem(lvCtyTimes, {ToQString(county), ToQString(time)});
  else
    rows.front()->setText(1, ToQString(time));
  MarkCountyTimeRow(county);
}

void TCountyTimesList::MarkCountyTimeRow(const std::string& county) {
  // Every row is painted, not just the current one, because the county just left must turn white
  // again.
  for (int i = 0; i < lvCtyTimes->topLevelItemCount(); ++i) {
    QTreeWidgetItem* row = lvCtyTimes->topLevelItem(i);
    const bool here = row->text(0).compare(ToQString(county), Qt::CaseInsensitive) == 0;
    for (int column = 0; column < 2; ++column) row->setBackground(column, here ? Qt::yellow : Qt::white);
  }
}

void TCountyTimesList::ClearTimeLabels() {
  // The labels are looked up by name at each call, and one that is not found is skipped.
  if (auto* minutes = controls_.Window->findChild<QLabel*>("lblMinsToCty")) minutes->setText("NA/NA");
  if (auto* hours = controls_.Window->findChild<QLabel*>("lblHrsInCty")) hours->setText("0");
}

void TCountyTimesList::ResetCountyTimers() {
  if (TovraClientApp == nullptr) return;
  // The county the station is in is the you-are-in grid's first row.
  std::string county;
  QTableWidget* youAreIn = controls_.YouAreIn;
  // The county is read from row index 1, so the grid needs at least two rows and an item there;
  // otherwise the timers are started with an empty county.
  if (youAreIn != nullptr && youAreIn->rowCount() > 1 && youAreIn->item(1, 0) != nullptr)
    county = FromQString(youAreIn->item(1, 0)->text()).substr(0, 7);
  TovraClientApp->StartCountyTimers(county.substr(0, TCountyTimer::CountyLength));
  lvCtyTimes->clear();
  ShowCountyTimes();
  ClearTimeLabels();
}

void TCountyTimesList::ClearCountyTimers1Click() {
  if (TovraClientApp == nullptr) return;
  // The county the station is in starts afresh; every other county's time is dropped.
  TovraClientApp->StartCountyTimers(TovraClientApp->GetCurrentTimerCounty().substr(0, TCountyTimer::CountyLength));
  // The list stays empty here; the current county's row comes back with UpdateCurrentCountyTimeRow
  // once its time is above zero.
  lvCtyTimes->clear();
  ClearTimeLabels();
}
