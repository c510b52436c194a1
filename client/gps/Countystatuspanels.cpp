// The you-are-in grid, the county displays and the Maps tab of the main window (see Countystatuspanels.h).
#include "client/gps/Countystatuspanels.h"

#include <QAction>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QScrollArea>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdlib>

#include "client/core/Appunit.h"
#include "client/contesthost/Contestlib.h"
#include "client/gps/Countyresults.h"
#include "client/gps/Gpspaint.h"
#include "platform/core/TextUtil.h"
#include "platform/ui/Controls.h"
#include "platform/ui/QtText.h"

namespace {

// Keeps the main window's county displays up to date: the grid of counties the station is in or
// near, the search summary, the band counts, the results window and the map tab. RefreshYouAreIn
// asks the core for the vicinity, works out trends with the help of PreviousRatios and fills the
// grid from row 1. The summary, band counts and results window read the station's county back from
// that row, so they follow the last refresh. A delegate draws the trend marks from the shared
// YouAreInTrends. The methods that need the core return early without it.
std::string CellText(const QTableWidget* grid, int row, int column) {
  const QTableWidgetItem* cell = grid->item(row, column);
  return cell != nullptr ? FromQString(cell->text()) : std::string();
}

// A cell not yet filled has no item to take the text, so one is made first; the grid then owns it.
void SetGridCell(QTableWidget* grid, int row, int column, const std::string& text) {
  QTableWidgetItem* cell = grid->item(row, column);
  if (cell == nullptr) grid->setItem(row, column, cell = new QTableWidgetItem());
  cell->setText(ToQString(text));
}

// The ratio column of the you-are-in grid: a trend mark before the ratio (the county's code, 2 when
// it has none): 0 level, 1 growing (moving away), 2 falling.
class TTrendDelegate : public QStyledItemDelegate {
 public:
  // The panels object is the parent because a view does not take ownership of a delegate set for a
  // column.
  TTrendDelegate(TCountyStatusPanels& panels) : QStyledItemDelegate(&panels), panels_(panels) {}
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const QString text = index.data().toString();
    // Row 0 and empty cells carry no mark and get the standard painting.
    if (index.row() == 0 || text.isEmpty()) return QStyledItemDelegate::paint(painter, option, index);
    const std::string county = index.sibling(index.row(), 0).data().toString().toStdString();
    int code = 2;
    for (const std::string& trend : panels_.YouAreInTrends) {
      const size_t comma = trend.find(',');
      // An entry reads county, comma, code: "ABC,1" gives ABC the code 1. The loop does not stop
      // at a match, so the last entry for a county counts.
      if (comma != std::string::npos && SameText(trend.substr(0, comma), county))
        code = std::atoi(trend.c_str() + comma + 1);
    }
    const QRect cell = option.rect;
    // The mark is 10 wide and at most 10 high; a cell 12 high leaves 8, with 2 free above and
    // below.
    const QRect icon(cell.left() + 2, cell.top() + 2, 10, std::min(10, cell.height() - 4));
    painter->save();
    painter->fillRect(cell, option.palette.base());
    painter->setPen(Qt::NoPen);
    static const QColor kColours[] = {Qt::gray, Qt::red, Qt::darkGreen};
    // A code outside 0 to 2 takes the last colour, and the shapes below likewise draw it as
    // falling.
    painter->setBrush(kColours[code >= 0 && code <= 2 ? code : 2]);
    if (code == 1)
      painter->drawPolygon(QPolygon({icon.bottomLeft(), icon.bottomRight(), QPoint(icon.center().x(), icon.top())}));
    else if (code == 0)
      painter->drawRect(icon.adjusted(0, 3, 0, -3));
    else
      painter->drawPolygon(QPolygon({icon.topLeft(), icon.topRight(), QPoint(icon.center().x(), icon.bottom())}));
    // The mark was drawn without a pen; the text needs one.
    painter->setPen(Qt::black);
    painter->drawText(cell.adjusted(icon.width() + 4, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, text);
    painter->restore();
  }

 private:
  TCountyStatusPanels& panels_;
};

}  // namespace

TCountyStatusPanels::TCountyStatusPanels(QObject* owner, const TCountyStatusControls& controls)
    : QObject(owner), controls_(controls) {
  QTableWidget* grid = controls.YouAreIn;
  grid->setItemDelegateForColumn(2, new TTrendDelegate(*this));
  grid->setRowCount(6);
  grid->setToolTip("Ratio is MilesToRef/Radius");
  QWidget* page = controls.StatusPage;
  // The cast gives null when the page has some other layout; the widgets are then made but not
  // placed in it.
  auto* status = qobject_cast<QVBoxLayout*>(page->layout());
  // The grid's panel: its caption says the list holds the county the station is in and those near.
  pnYouAreIn = NewNamed<QLabel>(page, "pnYouAreIn");
  pnYouAreIn->setText("You are in/near");
  pnYouAreIn->setToolTip("Counties not in list should not be used at this time");
  // Inserting at the grid's own index puts the caption directly above the grid.
  if (status != nullptr) status->insertWidget(status->indexOf(grid), pnYouAreIn);
  pnBandQsos = NewNamed<QLabel>(page, "pnBandQsos");
  pnBandQsos->setText("Band QSOs for: ");
  lvCtyQsoOnBand = NewNamed<QTreeWidget>(page, "lvCtyQsoOnBand");
  lvCtyQsoOnBand->setHeaderLabels({"Band", "CW", "PH", "RY"});
  lvCtyQsoOnBand->setRootIsDecorated(false);
  lvCtyQsoOnBand->hide();
  pnBandQsos->hide();
  if (status != nullptr) {
    status->addWidget(pnBandQsos);
    status->addWidget(lvCtyQsoOnBand);
  }

  QTabWidget* pages = controls.RightPages;
  tsMaps = NewNamed<QWidget>(pages, "tsMaps");
  auto* maps = new QVBoxLayout(tsMaps);
  sbMaps = NewNamed<QScrollArea>(tsMaps, "sbMaps");
  imMap = NewNamed<QLabel>(sbMaps, "imMap");
  sbMaps->setWidget(imMap);
  maps->addWidget(sbMaps);
  pages->addTab(tsMaps, "Maps");
  // The tab stays hidden until ShowMapImage has loaded a picture.
  pages->setTabVisible(pages->indexOf(tsMaps), false);

  if (controls.ShowCountyResults != nullptr)
    connect(controls.ShowCountyResults, &QAction::triggered, this, [this](bool checked) {
      TfmCountyResults* results = CountyResults();
      if (results == nullptr) return;
      if (!checked) {
        results->hide();
        return;
      }
      // The hooks are set at each showing, before the window appears; setting them again just
      // replaces the earlier ones.
      ConnectCountyResults();
      results->pnCtyResults->setText(ToQString(CellText(controls_.YouAreIn, 1, 0) + " Results"));
      results->show();
    });
}

TfmCountyResults* TCountyStatusPanels::CountyResults() const {
  return controls_.CountyResults ? controls_.CountyResults() : nullptr;
}

void TCountyStatusPanels::ConnectCountyResults() {
  TfmCountyResults* results = CountyResults();
  if (results == nullptr) return;
  results->GoalChanged = [this] { UpdateCountyResults(); };
  results->Handled = [this] {
    if (controls_.ReminderAnswered) controls_.ReminderAnswered();
  };
}

void TCountyStatusPanels::ShowMapImage(const std::string& file, const std::string& caption) {
  QPixmap picture;
  // On failure the picture and the tab stay as they were.
  if (!picture.load(ToQString(file.substr(0, 260)))) {
    if (controls_.ApplicationException) controls_.ApplicationException("Cannot load the picture " + file.substr(0, 260));
    return;
  }
  imMap->setPixmap(picture);
  imMap->setProperty("pictureFile", ToQString(file.substr(0, 260)));  // "Zoom Map" opens it in the viewer
  // A scroll area does not resize its widget by default, so the label must take the picture's size
  // itself or part of the map could not be scrolled to.
  imMap->resize(picture.size());
  QTabWidget* pages = controls_.RightPages;
  const int index = pages->indexOf(tsMaps);
  pages->setTabVisible(index, true);
  pages->setTabText(index, ToQString(caption.substr(0, 19)));
  pages->setCurrentIndex(index);
}

// ---- the you-are-in grid

void TCountyStatusPanels::RefreshYouAreIn() {
  QTableWidget* grid = controls_.YouAreIn;
  auto clearRows = [grid] { ClearGridRows(grid); };
  if ((controls_.DisableDetection != nullptr && controls_.DisableDetection->isChecked()) || TovraClientApp == nullptr)
    return clearRows();
  TTovraClientApp& core = *TovraClientApp;
  TStringList lines;
  core.ListCountiesInVicinity(lines);
  if (lines.Count() == 0) return clearRows();
  std::vector<TVicinityEntry> entries;
  for (const std::string& line : lines) entries.push_back(ParseVicinityEntry(line));
  // Replaced before the cells are written, so a repaint caused by the new texts finds the codes of
  // the same refresh.
  YouAreInTrends.Clear();
  for (const std::string& trend : VicinityTrends(entries, PreviousRatios)) YouAreInTrends.Add(trend);
  const std::vector<std::vector<std::string>> rows = YouAreInRows(entries);
  // rows[0] goes to grid row 1, which the other methods read as the station's county.
  for (size_t r = 0; r < rows.size(); ++r)
    for (int c = 0; c < 3; ++c) SetGridCell(grid, static_cast<int>(r) + 1, c, rows[r][c]);
  if (!controls_.LogHasQsos || !controls_.LogHasQsos()) return;
  // The county timers follow the county the station is in once the log has a QSO.
  const std::string county = rows[0][0].substr(0, 7);
  // The old county is read from the core before the switch, and the new one's timer is resumed
  // after it.
  core.ChangeTimerCounty(core.GetCurrentTimerCounty(), county);
  core.ResumeCountyTimer(county);
  if (controls_.ShowCountyTimes) controls_.ShowCountyTimes();
}

// ---- summary, band QSOs and county results

void TCountyStatusPanels::UpdateSearchSummary() {
  controls_.Summary->setText(ToQString(SearchSummaryText(
      CellText(controls_.YouAreIn, 1, 0), FromQString(controls_.MinsToCty->text()),
      FromQString(controls_.MilesToCty->text()), FromQString(controls_.NextCross->text()))));
}

void TCountyStatusPanels::ShowCountyBandQSOs() {
  if (TovraClientApp == nullptr) return;
  TTovraClientApp& core = *TovraClientApp;
  const std::string county = CellText(controls_.YouAreIn, 1, 0).substr(0, 7);
  pnBandQsos->setText(ToQString("Band QSOs for: " + county));
  // Emptied before the contest check, so counts of an earlier county do not stay under the new
  // caption.
  lvCtyQsoOnBand->clear();
  if (core.Contest == nullptr || !core.Contest->HasBinding()) return;
  TStringList lines;
  core.GetCountyQsoCountsOnBands(county, lines);
  const std::string band = core.GetLoggingRadioBandText();
  const std::string mode = core.GetLoggingRadioModeGroup();
  for (const std::string& line : lines) {
    const std::vector<std::string> fields = SplitFields(line, ",");
    if (fields.size() < 4) continue;
    auto* row = new QTreeWidgetItem(lvCtyQsoOnBand, {ToQString(fields[0]), ToQString(fields[1]),
                                                     ToQString(fields[2]), ToQString(fields[3])});
    // The logging radio's band across and its mode down stand out.
    for (int c = 0; c < 4; ++c) {
      // Column 0 is marked by band only. With band "20" and mode "CW", the whole 20 row and the CW
      // cell of every other row turn yellow.
      const bool marked = fields[0] == band || (c > 0 && mode == std::vector<std::string>{"", "CW", "PH", "RY"}[c]);
      row->setBackground(c, marked ? Qt::yellow : Qt::white);
      if (c > 0) row->setTextAlignment(c, Qt::AlignRight);
    }
  }
}

void TCountyStatusPanels::ShowGoalPace(int minutesNeeded, int minutesToNext) {
  controls_.SpeedIndicator->hide();
  PaintPanel(controls_.SpeedIndicator, {GoalPaceColour(minutesNeeded, minutesToNext), ""});
}

void TCountyStatusPanels::UpdateCountyResults() {
  TfmCountyResults* form = CountyResults();
  if (form == nullptr || !form->isVisible() || TovraClientApp == nullptr) return;
  TTovraClientApp& core = *TovraClientApp;
  if (!core.IsInsideMobile() || core.GpsAdvisoryMode == 0) return;
  char time[10] = {};
  // At most nine characters are asked for, which leaves the tenth byte for the terminating null.
  core.GetCountyTimeLong(time, 9);
  const std::string county = core.GetCurrentTimerCounty();
  // With no timer county, or a timer still at zero, the window keeps its former contents.
  if (county.empty() || std::string(time) == "00:00:00" || std::string(time) == "00:00") return;
  const std::string gridCounty = CellText(controls_.YouAreIn, 1, 0);
  form->pnCtyResults->setText(ToQString(gridCounty));
  const int qsos = core.Contest != nullptr ? core.GetQsoCountAtCounty(gridCounty.substr(0, 6)) : 0;
  const std::string minsLabel = FromQString(controls_.MinsToCty->text());
  // When the label shows NC or NA, the core is not asked for the minutes and "NA" is passed on
  // instead.
  const bool labelStops = minsLabel.find("NC") != std::string::npos || minsLabel.find("NA") != std::string::npos;
  const TCountyResults results = ComputeCountyResults(time, qsos, form->Goal(), minsLabel,
                                                      labelStops ? std::string("NA") : core.GetMinutesToNextCounty(),
                                                      core.GetSpeedText());
  // Row 3 holds the goal box. An empty result leaves the former text of its row standing.
  for (int r = 0; r < 8; ++r)
    if (r != 3 && !results.Rows[r].empty()) SetGridCell(form->sgCtyResults, r, 1, results.Rows[r]);
  if (results.Pace) ShowGoalPace(results.MinutesToGoal, results.MinutesToNext);
}
