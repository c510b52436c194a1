// TfmTovraClientMain, where a mobile station stands: the you-are-in grid with its trends, the search
// summary beside the left QSO entry, the county's QSOs per band, the county results window with its goal
// pace, the county timers' displays and the Maps tab.
#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QStyledItemDelegate>
#include <QScrollArea>
#include <QTabWidget>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "client/core/Appunit.h"
#include "client/contesthost/Contestlib.h"
#include "client/core/Standingforms.h"
#include "client/core/Tovraclientmain.h"
#include "client/gps/Gpspaint.h"
#include "client/logging/LogServices.h"
#include "platform/ui/Controls.h"
#include "platform/core/TextUtil.h"
#include "platform/ui/QtText.h"

namespace {

std::string CellText(const QTableWidget* grid, int row, int column) {
  const QTableWidgetItem* cell = grid->item(row, column);
  return cell != nullptr ? FromQString(cell->text()) : std::string();
}

void SetGridCell(QTableWidget* grid, int row, int column, const std::string& text) {
  QTableWidgetItem* cell = grid->item(row, column);
  if (cell == nullptr) grid->setItem(row, column, cell = new QTableWidgetItem());
  cell->setText(ToQString(text));
}

// The ratio column of the you-are-in grid: a trend mark before the ratio (the county's code, 2 when
// it has none): 0 level, 1 growing (moving away), 2 falling.
class TTrendDelegate : public QStyledItemDelegate {
 public:
  TTrendDelegate(TfmTovraClientMain& window) : QStyledItemDelegate(&window), window_(window) {}
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const QString text = index.data().toString();
    if (index.row() == 0 || text.isEmpty()) return QStyledItemDelegate::paint(painter, option, index);
    const std::string county = index.sibling(index.row(), 0).data().toString().toStdString();
    int code = 2;
    for (const std::string& trend : window_.YouAreInTrends) {
      const size_t comma = trend.find(',');
      if (comma != std::string::npos && SameText(trend.substr(0, comma), county))
        code = std::atoi(trend.c_str() + comma + 1);
    }
    const QRect cell = option.rect;
    const QRect icon(cell.left() + 2, cell.top() + 2, 10, std::min(10, cell.height() - 4));
    painter->save();
    painter->fillRect(cell, option.palette.base());
    painter->setPen(Qt::NoPen);
    static const QColor kColours[] = {Qt::gray, Qt::red, Qt::darkGreen};
    painter->setBrush(kColours[code >= 0 && code <= 2 ? code : 2]);
    if (code == 1)
      painter->drawPolygon(QPolygon({icon.bottomLeft(), icon.bottomRight(), QPoint(icon.center().x(), icon.top())}));
    else if (code == 0)
      painter->drawRect(icon.adjusted(0, 3, 0, -3));
    else
      painter->drawPolygon(QPolygon({icon.topLeft(), icon.topRight(), QPoint(icon.center().x(), icon.bottom())}));
    painter->setPen(Qt::black);
    painter->drawText(cell.adjusted(icon.width() + 4, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, text);
    painter->restore();
  }

 private:
  TfmTovraClientMain& window_;
};

}  // namespace

void TfmTovraClientMain::CreateCountyStatusParts() {
  sgYouAreIn->setItemDelegateForColumn(2, new TTrendDelegate(*this));
  sgYouAreIn->setRowCount(6);
  sgYouAreIn->setToolTip("Ratio is MilesToRef/Radius");
  auto* status = qobject_cast<QVBoxLayout*>(tsGenStatus->layout());
  // The grid's panel: its caption says the list holds the county the station is in and those near.
  auto* youAreIn = NewNamed<QLabel>(tsGenStatus, "pnYouAreIn");
  youAreIn->setText("You are in/near");
  youAreIn->setToolTip("Counties not in list should not be used at this time");
  if (status != nullptr) status->insertWidget(status->indexOf(sgYouAreIn), youAreIn);
  auto* bandQsos = NewNamed<QLabel>(tsGenStatus, "pnBandQsos");
  bandQsos->setText("Band QSOs for: ");
  auto* list = NewNamed<QTreeWidget>(tsGenStatus, "lvCtyQsoOnBand");
  list->setHeaderLabels({"Band", "CW", "PH", "RY"});
  list->setRootIsDecorated(false);
  list->hide();
  bandQsos->hide();
  if (status != nullptr) {
    status->addWidget(bandQsos);
    status->addWidget(list);
  }

  tsMaps = NewNamed<QWidget>(pcRight, "tsMaps");
  auto* maps = new QVBoxLayout(tsMaps);
  sbMaps = NewNamed<QScrollArea>(tsMaps, "sbMaps");
  imMap = NewNamed<QLabel>(sbMaps, "imMap");
  sbMaps->setWidget(imMap);
  maps->addWidget(sbMaps);
  pcRight->addTab(tsMaps, "Maps");
  pcRight->setTabVisible(pcRight->indexOf(tsMaps), false);

  connect(ShowCountyResults1, &QAction::triggered, this, [this](bool checked) {
    if (fmCountyResults == nullptr) return;
    if (!checked) {
      fmCountyResults->hide();
      return;
    }
    ConnectCountyResults();
    fmCountyResults->pnCtyResults->setText(ToQString(CellText(sgYouAreIn, 1, 0) + " Results"));
    fmCountyResults->show();
  });
}

void TfmTovraClientMain::ConnectCountyResults() {
  if (fmCountyResults == nullptr) return;
  fmCountyResults->GoalChanged = [this] { UpdateCountyResults(); };
  fmCountyResults->Handled = [this] { GpsLogReminderAnswered = true; };
}

void TfmTovraClientMain::ShowMapImage(const std::string& file, const std::string& caption) {
  QPixmap picture;
  if (!picture.load(ToQString(file.substr(0, 260)))) {
    ApplicationException("Cannot load the picture " + file.substr(0, 260));
    return;
  }
  imMap->setPixmap(picture);
  imMap->setProperty("pictureFile", ToQString(file.substr(0, 260)));  // "Zoom Map" opens it in the viewer
  imMap->resize(picture.size());
  const int index = pcRight->indexOf(tsMaps);
  pcRight->setTabVisible(index, true);
  pcRight->setTabText(index, ToQString(caption.substr(0, 19)));
  pcRight->setCurrentIndex(index);
}

// ---- the you-are-in grid

void TfmTovraClientMain::RefreshYouAreIn() {
  auto clearRows = [this] { ClearGridRows(sgYouAreIn); };
  if (DisableCountyDetection1->isChecked() || TovraClientApp == nullptr) return clearRows();
  TTovraClientApp& core = *TovraClientApp;
  TStringList lines;
  core.ListCountiesInVicinity(lines);
  if (lines.Count() == 0) return clearRows();
  std::vector<TVicinityEntry> entries;
  for (const std::string& line : lines) entries.push_back(ParseVicinityEntry(line));
  YouAreInTrends.Clear();
  for (const std::string& trend : VicinityTrends(entries, PreviousRatios)) YouAreInTrends.Add(trend);
  const std::vector<std::vector<std::string>> rows = YouAreInRows(entries);
  for (size_t r = 0; r < rows.size(); ++r)
    for (int c = 0; c < 3; ++c) SetGridCell(sgYouAreIn, static_cast<int>(r) + 1, c, rows[r][c]);
  if (Logs().MainLog.Items.empty()) return;
  // The county timers follow the county the station is in once the log has a QSO.
  const std::string county = rows[0][0].substr(0, 7);
  core.ChangeTimerCounty(core.GetCurrentTimerCounty(), county);
  core.ResumeCountyTimer(county);
  ShowCountyTimeDisplays();
}

void TfmTovraClientMain::ShowCountyTimeDisplays() {
  if (lvCtyTimes != nullptr) UpdateCurrentCountyTimeRow();
}

// ---- summary, band QSOs and county results

void TfmTovraClientMain::UpdateSearchSummary() {
  pnLeftSearch->setText(ToQString(SearchSummaryText(CellText(sgYouAreIn, 1, 0), FromQString(lblMinsToCty->text()),
                                                    FromQString(lblMilesToCty->text()),
                                                    FromQString(pnNextCross->text()))));
}

void TfmTovraClientMain::ShowCountyBandQSOs() {
  auto* list = findChild<QTreeWidget*>("lvCtyQsoOnBand");
  auto* caption = findChild<QLabel*>("pnBandQsos");
  if (list == nullptr || caption == nullptr || TovraClientApp == nullptr) return;
  TTovraClientApp& core = *TovraClientApp;
  const std::string county = CellText(sgYouAreIn, 1, 0).substr(0, 7);
  caption->setText(ToQString("Band QSOs for: " + county));
  list->clear();
  if (core.Contest == nullptr || !core.Contest->HasBinding()) return;
  TStringList lines;
  core.GetCountyQsoCountsOnBands(county, lines);
  const std::string band = core.GetLoggingRadioBandText();
  const std::string mode = core.GetLoggingRadioModeGroup();
  for (const std::string& line : lines) {
    const std::vector<std::string> fields = SplitFields(line, ",");
    if (fields.size() < 4) continue;
    auto* row = new QTreeWidgetItem(list, {ToQString(fields[0]), ToQString(fields[1]), ToQString(fields[2]),
                                           ToQString(fields[3])});
    // The logging radio's band across and its mode down stand out.
    for (int c = 0; c < 4; ++c) {
      const bool marked = fields[0] == band || (c > 0 && mode == std::vector<std::string>{"", "CW", "PH", "RY"}[c]);
      row->setBackground(c, marked ? Qt::yellow : Qt::white);
      if (c > 0) row->setTextAlignment(c, Qt::AlignRight);
    }
  }
}

void TfmTovraClientMain::ShowGoalPace(int minutesNeeded, int minutesToNext) {
  spSpeedIndicator->hide();
  PaintPanel(spSpeedIndicator, {GoalPaceColour(minutesNeeded, minutesToNext), ""});
}

void TfmTovraClientMain::UpdateCountyResults() {
  if (fmCountyResults == nullptr || !fmCountyResults->isVisible() || TovraClientApp == nullptr) return;
  TTovraClientApp& core = *TovraClientApp;
  if (!core.IsInsideMobile() || core.GpsAdvisoryMode == 0) return;
  char time[10] = {};
  core.GetCountyTimeLong(time, 9);
  const std::string county = core.GetCurrentTimerCounty();
  if (county.empty() || std::string(time) == "00:00:00" || std::string(time) == "00:00") return;
  const std::string gridCounty = CellText(sgYouAreIn, 1, 0);
  fmCountyResults->pnCtyResults->setText(ToQString(gridCounty));
  const int qsos = core.Contest != nullptr ? core.GetQsoCountAtCounty(gridCounty.substr(0, 6)) : 0;
  const std::string minsLabel = FromQString(lblMinsToCty->text());
  const bool labelStops = minsLabel.find("NC") != std::string::npos || minsLabel.find("NA") != std::string::npos;
  const TCountyResults results = ComputeCountyResults(time, qsos, fmCountyResults->Goal(), minsLabel,
                                                      labelStops ? std::string("NA") : core.GetMinutesToNextCounty(),
                                                      core.GetSpeedText());
  for (int r = 0; r < 8; ++r)
    if (r != 3 && !results.Rows[r].empty()) SetGridCell(fmCountyResults->sgCtyResults, r, 1, results.Rows[r]);
  if (results.Pace) ShowGoalPace(results.MinutesToGoal, results.MinutesToNext);
}
