// The score grids and the multiplier page: their columns, highlight and views, the group rows and the
// primary multipliers' band cells.
#include "client/logging/Scoregrids.h"

#include <QAction>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

#include "client/core/Appunit.h"
#include "client/logging/Scorecells.h"
#include "platform/core/TextUtil.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Messages.h"
#include "platform/ui/QtText.h"
#include "strfcns/Strfcns.h"
#include "platform/ui/Look.h"

namespace {

constexpr int kBandWindow = 6;  // primary-multiplier band cells shown at once
// Lines up with kScoreModes by index: the same 0, 1 or 2 also picks a mode's entry in
// scoreTotalColumn_ and in the running sums of RefreshScoreGrid, so the two lists must keep the
// same order.
const char* const kModeTotals[] = {"TotalCW", "TotalPH", "TotalRY"};
const char* const kScoreModes[] = {"CW", "PH", "RY"};

// Reads the global on each call, so no method holds on to a core pointer. It can be null: several
// methods below test for that and do nothing, while others need the core to exist before they are
// called.
TTovraClientApp* Core() { return TovraClientApp; }

// A row or column past the grid's end is ignored, so callers need not check that a grid is set up
// yet. The item is made on the first write, and the alignment is set only then.
void SetCell(QTableWidget* grid, int row, int column, const std::string& text) {
  if (row >= grid->rowCount() || column >= grid->columnCount()) return;
  QTableWidgetItem* item = grid->item(row, column);
  if (item == nullptr) {
    item = new QTableWidgetItem;
    item->setTextAlignment(Qt::AlignRight | Qt::AlignTop);
    grid->setItem(row, column, item);
  }
  const QString value = ToQString(text);
  // An unchanged text is not written again, which spares the grid a change signal and a repaint
  // each time the score is refreshed.
  if (item->text() != value) item->setText(value);
}

std::string Cell(const QTableWidget* grid, int row, int column) {
  const QTableWidgetItem* item = grid->item(row, column);
  return item != nullptr ? FromQString(item->text()) : std::string();
}

// Colours live on the items, so a cell without one first gets an empty text through SetCell. If
// there is still no item afterwards, the place lies outside the grid and nothing is painted.
void Paint(QTableWidget* grid, int row, int column, const QColor& brush, const QColor& font) {
  QTableWidgetItem* item = grid->item(row, column);
  if (item == nullptr) {
    SetCell(grid, row, column, "");
    item = grid->item(row, column);
  }
  if (item == nullptr) return;
  item->setBackground(brush);
  item->setForeground(font);
}

// The band of a score header: its leading digits (at most 4), 0 when it begins with a letter.
int HeaderBand(const std::string& header) { return strfcns::LeadingNumber(header.c_str()); }

// Searches anywhere in the header, so both "20CW" and "TotalCW" give "CW". A mode outside the
// three gives an empty text, and RefreshScoreGrid then adds that column to no total.
std::string HeaderMode(const std::string& header) {
  for (const char* mode : kScoreModes)
    if (header.find(mode) != std::string::npos) return mode;
  return {};
}

// Compares the whole header, unlike HeaderMode, so "20CW" gives -1 and "TotalPH" gives 1. This is
// the test for telling a total from a band column.
int ModeTotalIndex(const std::string& header) {
  for (int m = 0; m < 3; ++m)
    if (header == kModeTotals[m]) return m;
  return -1;
}

}  // namespace

// Builds the widgets only and asks the core nothing; the grids stay empty until SetupScoreGrid,
// then SetupLeftScoreGrid, then RefreshScoreGrid have run. The widgets handed in must exist, as
// they are used unchecked; only DisplayMenu and the function members may be left out.
// CreateScorePage puts the bonus button into the panel's row before CreateScoreBandScroll swaps
// the grid in that row for a column.
TScoreGrids::TScoreGrids(QObject* owner, const TScoreGridControls& controls)
    : QObject(owner), controls_(controls), sgScore_(controls.Score), sgTotals_(controls.Totals) {
  CreateScorePage();
  CreateScoreBandScroll();
  CreateMultsPage();
  CreateScoringCommands();
}

// The bar goes below the grid in the score panel, which grows by its height while it shows.
void TScoreGrids::CreateScoreBandScroll() {
  QWidget* panel = controls_.ScorePanel;
  sbScoreBands_ = new QScrollBar(Qt::Horizontal, panel);
  sbScoreBands_->setObjectName("sbScoreBands");
  sbScoreBands_->setRange(0, 0);
  sbScoreBands_->setPageStep(1);
  sbScoreBands_->hide();
  // Equal minimum and maximum mean the panel has a fixed height, which must then be raised while
  // the bar shows. 0 stands for a panel that sizes itself, and KeepHighlightInView leaves its
  // height alone.
  scorePanelHeight_ = panel->minimumHeight() == panel->maximumHeight() ? panel->maximumHeight() : 0;
  // When the grid sits directly in the panel's layout, a small column takes its place there and
  // holds the grid with the bar beneath it, so the bar is as wide as the grid and not as the whole
  // panel.
  if (QLayout* row = panel->layout(); row != nullptr && row->indexOf(sgScore_) >= 0) {
    auto* column = new QWidget(panel);
    column->setObjectName("pnScoreGrid");
    auto* stack = new QVBoxLayout(column);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(0);
    // replaceWidget hands back the layout item that held the grid, and the caller owns it.
    // Deleting it frees the item only; the grid itself lives on and moves into the column.
    delete row->replaceWidget(sgScore_, column);
    stack->addWidget(sgScore_, 1);
    stack->addWidget(sbScoreBands_);
  }
  // Runs when the user moves the bar. KeepHighlightInView blocks this signal while it sets the bar
  // and then calls ScrollScoreBands itself.
  connect(sbScoreBands_, &QScrollBar::valueChanged, this, [this](int first) { ScrollScoreBands(first); });
  // A grid that grows or shrinks with the window shows more or fewer bands at once.
  sgScore_->viewport()->installEventFilter(new TEventFilter(this, QEvent::Resize, [this] { KeepHighlightInView(); }));
}

// Asked for at each painting and not stored, so a changed palette shows at the next repaint.
QColor TScoreGrids::ButtonColour() const { return controls_.ScorePanel->palette().color(QPalette::Button); }

// ---- controls

void TScoreGrids::CreateScorePage() {
  QWidget* tsScore = controls_.ScorePage;
  QPushButton* bnMoreScore = controls_.MoreScore;
  QPushButton* bnMoreScoreLeft = controls_.MoreScoreLeft;
  // The bonus button stays in the score panel; its twin goes with the score page.
  controls_.MultGroup->hide();
  // Whether the button shows is settled later, in SetupScoreGrid, by whether the contest has bonus
  // points.
  bnMoreScore->setParent(controls_.ScorePanel);
  if (auto* row = qobject_cast<QHBoxLayout*>(controls_.ScorePanel->layout())) row->addWidget(bnMoreScore);
  bnMoreScore->setToolTip("Shows info on power mult and bonus points");

  // The left score page: the grid turned into rows, the score, the bonus button, the worked multipliers.
  auto* page = new QVBoxLayout(tsScore);
  sgScoreLeft = controls_.NewGrid != nullptr ? controls_.NewGrid(tsScore, "sgScoreLeft", 2, 3)
                                             : NewNamed<QTableWidget>(tsScore, "sgScoreLeft");
  sgScoreLeft->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  ebScoreLeft = NewNamed<QLineEdit>(tsScore, "ebScoreLeft");
  ebScoreLeft->setReadOnly(true);
  SetBase(ebScoreLeft, Qt::yellow);
  bnMoreScoreLeft->setParent(tsScore);
  auto* multsWorked = NewNamed<QLabel>(tsScore, "lblMultsWorked", "Mults Worked");
  moMults = NewNamed<QPlainTextEdit>(tsScore, "moMults");
  moMults->setReadOnly(true);
  SetLook(moMults, "QPlainTextEdit { background: navy; color: yellow; font-weight: bold; font-size: 14pt; }");
  // The list of worked multipliers starts hidden, and RefreshScoreGrid asks the core for its lines
  // only once it is shown.
  multsWorked->hide();
  moMults->hide();
  page->addWidget(sgScoreLeft);
  page->addWidget(ebScoreLeft);
  page->addWidget(bnMoreScoreLeft);
  page->addWidget(multsWorked);
  page->addWidget(moMults, 1);
  page->addStretch();
  connect(bnMoreScore, &QPushButton::clicked, this, [this] { bnMoreScoreClick(); });
  connect(bnMoreScoreLeft, &QPushButton::clicked, this, [this] { bnMoreScoreClick(); });
  // Column widths may have changed since the last fit, so a click in the grid fits the last column
  // again.
  sgScore_->viewport()->installEventFilter(new TClickFilter(this, [this](QObject*) { FitLastScoreColumn(sgScore_); }));
}

void TScoreGrids::CreateMultsPage() {
  QTabWidget* pcStatusMap = controls_.StatusPages;
  QGroupBox* sbMultGroup = controls_.MultGroup;
  // The multiplier page: the groups, the selected group's primary multipliers and their bands.
  tsMults = NewNamed<QWidget>(pcStatusMap, "tsMults");
  // The place is counted from the score page, so the new page follows it wherever that page stands
  // among the tabs.
  pcStatusMap->insertTab(pcStatusMap->indexOf(controls_.ScorePage) + 1, tsMults, "Mults");
  pcStatusMap->setTabVisible(pcStatusMap->indexOf(tsMults), false);  // until a contest counts multipliers
  auto* mults = new QVBoxLayout(tsMults);
  pnSelectedRegion = NewNamed<QLabel>(tsMults, "pnSelectedRegion", "");
  pnSelectedRegion->setFrameShape(QFrame::Panel);
  pnSelectedRegion->setAlignment(Qt::AlignCenter);
  sbMultGroup->setParent(tsMults);
  sbMultGroup->setTitle("Groups");
  // A widget holds one layout at a time, and a new one is refused while the old one is there, so
  // the old one must go first.
  delete sbMultGroup->layout();
  auto* groupBox = new QVBoxLayout(sbMultGroup);
  auto* groupScroll = NewNamed<QScrollArea>(sbMultGroup, "sbMultGroupRows");
  groupScroll->setWidgetResizable(true);
  auto* groupRows = new QWidget;
  groupRowsLayout_ = new QVBoxLayout(groupRows);
  groupRowsLayout_->setSpacing(1);
  // The stretch stays the last item and pushes the rows to the top. AddMultGroupRow counts on it:
  // it inserts each row at the number of rows so far, which is just before the stretch.
  groupRowsLayout_->addStretch();
  groupScroll->setWidget(groupRows);
  groupBox->addWidget(groupScroll);
  sbMultGroup->show();
  auto* modeRow = new QHBoxLayout;
  cbMode = NewNamed<QComboBox>(tsMults, "cbMode");
  bbMultBandsLeft = NewNamed<QToolButton>(tsMults, "bbMultBandsLeft");
  bbMultBandsLeft->setArrowType(Qt::LeftArrow);
  bbMultBandsRight = NewNamed<QToolButton>(tsMults, "bbMultBandsRight");
  bbMultBandsRight->setArrowType(Qt::RightArrow);
  modeRow->addWidget(cbMode);
  modeRow->addStretch();
  modeRow->addWidget(bbMultBandsLeft);
  modeRow->addWidget(bbMultBandsRight);
  sbPrimaryMults = NewNamed<QScrollArea>(tsMults, "sbPrimaryMults");
  sbPrimaryMults->setWidgetResizable(true);
  mults->addWidget(pnSelectedRegion);
  mults->addWidget(sbMultGroup, 1);
  mults->addLayout(modeRow);
  mults->addWidget(sbPrimaryMults, 2);
  connect(cbMode, &QComboBox::currentIndexChanged, this, [this] { cbModeChange(); });
  connect(bbMultBandsLeft, &QToolButton::clicked, this, [this] { bbMultBandsLeftClick(); });
  connect(bbMultBandsRight, &QToolButton::clicked, this, [this] { bbMultBandsRightClick(); });
}

// The actions are made and connected even without a Display menu, so they can still be triggered
// from elsewhere.
void TScoreGrids::CreateScoringCommands() {
  // The scoring commands of the Display menu.
  ScoringShowCurrentModeOnly1 =
      NewNamed<QAction>(this, "ScoringShowCurrentModeOnly1", "Scoring - Show Current Mode Only");
  ScoringShowCurrentBandOnly1 =
      NewNamed<QAction>(this, "ScoringShowCurrentBandOnly1", "Scoring - Show Current Band Only");
  ScoringShowAllBandsandModes1 =
      NewNamed<QAction>(this, "ScoringShowAllBandsandModes1", "Scoring - Show All Bands and Modes");
  RecalculateScore1 = NewNamed<QAction>(this, "RecalculateScore1", "Recalculate Score Now");
  if (QMenu* display = controls_.DisplayMenu) {
    display->addSeparator();
    display->addActions({ScoringShowCurrentModeOnly1, ScoringShowCurrentBandOnly1, ScoringShowAllBandsandModes1,
                         RecalculateScore1});
  }
  connect(ScoringShowCurrentModeOnly1, &QAction::triggered, this, [this] { ScoringShowCurrentModeOnly1Click(); });
  connect(ScoringShowCurrentBandOnly1, &QAction::triggered, this, [this] { ScoringShowCurrentBandOnly1Click(); });
  connect(ScoringShowAllBandsandModes1, &QAction::triggered, this, [this] { ScoringShowAllBandsandModes1Click(); });
  connect(RecalculateScore1, &QAction::triggered, this, [this] {
    // Looked up when the command is triggered; without a function the command does nothing.
    if (controls_.Recalculate) controls_.Recalculate();
  });
}

// ---- score grid

void TScoreGrids::SetupScoreGrid() {
  // The core must exist here. The overload below takes the names directly and works without one.
  TTovraClientApp& core = *Core();
  controls_.MoreScore->setVisible(core.HostDefinition.ContestHasBonusPoints);
  TStringList bands, modes;
  core.GetBandNames(bands);
  core.GetModeNames(modes);
  SetupScoreGrid(bands, modes);
}

// A band's columns stand side by side, one for each mode the contest counts ("20CW", "20PH"), so that
// the grid shows every mode of the bands it has room for; the mode totals follow the bands.
void TScoreGrids::SetupScoreGrid(const TStringList& bands, const TStringList& modes) {
  // The headers are the key to the whole grid: column c belongs to scoreHeaders_[c - 1], and the
  // loops over columns index by that rule. Headers and column count must therefore change
  // together, as they do here.
  scoreHeaders_.clear();
  for (const std::string& band : bands)
    for (const std::string& mode : modes) scoreHeaders_.push_back(band + mode);
  for (const std::string& mode : modes) scoreHeaders_.push_back("Total" + mode);
  // One column more for the captions on the left and one for the filler on the right. Bands 20 and
  // 40 with modes CW and PH give 20CW, 20PH, 40CW, 40PH, TotalCW and TotalPH: six headers, eight
  // columns, the filler being column 7.
  const int columns = static_cast<int>(scoreHeaders_.size()) + 2;
  sgScore_->clear();
  // Qt holds a column to the header's minimum section size, so without this the narrowed columns
  // of the single-mode and single-band views would come out wider.
  sgScore_->horizontalHeader()->setMinimumSectionSize(1);  // the narrowed columns are 5 pixels
  sgScore_->setRowCount(4);
  sgScore_->setColumnCount(columns);
  const char* rows[] = {"", "QSOs", "Mults", "Score"};
  for (int r = 0; r < 4; ++r) SetCell(sgScore_, r, 0, rows[r]);
  for (size_t c = 0; c < scoreHeaders_.size(); ++c) SetCell(sgScore_, 0, static_cast<int>(c) + 1, scoreHeaders_[c]);
  SetCell(sgScore_, 0, columns - 1, "");
  // Notes where each mode total stands, or -1 when the contest does not count the mode. With the
  // six headers of 20 and 40 in CW and PH, TotalCW is column 5, TotalPH column 6 and TotalRY -1.
  for (int m = 0; m < 3; ++m) {
    auto at = std::find(scoreHeaders_.begin(), scoreHeaders_.end(), kModeTotals[m]);
    scoreTotalColumn_[m] = at == scoreHeaders_.end() ? -1 : static_cast<int>(at - scoreHeaders_.begin()) + 1;
  }
  sgTotals_->clear();
  sgTotals_->setRowCount(4);
  sgTotals_->setColumnCount(1);
  SetCell(sgTotals_, 0, 0, "Totals");
  for (int r = 1; r < 4; ++r) SetCell(sgTotals_, r, 0, "");
  PaintScoreGrids();
}

// Call it after SetupScoreGrid, since the rows come from scoreHeaders_. Row r here is column r of
// the score grid, and both the copying in RefreshScoreGrid and the highlight rely on that. The row
// of totals comes last.
void TScoreGrids::SetupLeftScoreGrid() {
  const int headers = static_cast<int>(scoreHeaders_.size());
  sgScoreLeft->clear();
  sgScoreLeft->setRowCount(headers + 2);
  sgScoreLeft->setColumnCount(3);
  SetCell(sgScoreLeft, 0, 0, "Band");
  SetCell(sgScoreLeft, 0, 1, "QSOs");
  SetCell(sgScoreLeft, 0, 2, "Mults");
  for (int r = 0; r < headers; ++r) SetCell(sgScoreLeft, r + 1, 0, scoreHeaders_[r]);
  SetCell(sgScoreLeft, headers + 1, 0, "Totals");
  const int rowHeight = sgScoreLeft->verticalHeader()->defaultSectionSize();
  // The height is fixed from the number of headers, so the page shows the grid at that size and
  // the widgets below move down. With rows of 20 pixels, six headers and a frame of 1 it is 60 +
  // 126 - 10 + 2 = 178.
  sgScoreLeft->setFixedHeight(3 * rowHeight + headers * (rowHeight + 1) - 10 + 2 * sgScoreLeft->frameWidth());
  ebScoreLeft->setText("Score = ");
  if (Core() != nullptr) {
    const auto& definition = Core()->HostDefinition;
    QPushButton* bnMoreScoreLeft = controls_.MoreScoreLeft;
    bnMoreScoreLeft->setVisible(definition.ContestHasBonusPoints || definition.ContestHasCountyDetails);
    // County details win over the bonus when a contest has both, in the same order as
    // bnMoreScoreClick decides.
    bnMoreScoreLeft->setText(definition.ContestHasCountyDetails ? "County Details" : "Included Bonus");
  }
  PaintScoreGrids();
}

// Goes through the columns from left to right and adds up the contacts of each mode on the way, so
// that a mode's sum is complete when its total column is reached. The left grid is then copied
// from the finished cells. Does nothing without a core or before the headers are set.
void TScoreGrids::RefreshScoreGrid() {
  if (Core() == nullptr || scoreHeaders_.empty()) return;
  TTovraClientApp& core = *Core();
  int modeMults[3];
  // Asked for all three modes, whether or not the contest has a total column for them; the loop
  // uses only those it meets.
  for (int m = 0; m < 3; ++m) modeMults[m] = core.GetMultCountOnMode(kScoreModes[m]);
  const int multTotal = core.GetMultCount();
  int sums[3] = {0, 0, 0};
  const int last = sgScore_->columnCount() - 1;
  for (int c = 1; c < last; ++c) {
    const std::string& header = scoreHeaders_[c - 1];
    // A total has no leading number, so its band is 0; the contact count asked for just below is
    // then replaced by the sum.
    const int band = HeaderBand(header);
    const std::string mode = HeaderMode(header);
    int qsos = core.GetWorkedStationCountOnBandMode(band, mode);
    // Every band column stands before the mode totals.
    int sumOf = 0;
    while (sumOf < 3 && mode != kScoreModes[sumOf]) ++sumOf;
    const int total = ModeTotalIndex(header);
    int mults;
    if (total >= 0) {
      qsos = std::max(0, sums[total]);
      // Multipliers of a mode come from the core and are not added up from the band columns as the
      // contacts are.
      mults = modeMults[total];
    } else {
      if (sumOf < 3) sums[sumOf] += qsos;
      mults = core.GetMultCountOnBandMode(band, mode);
    }
    // A negative count from the core shows as "-", which keeps it apart from a real 0.
    SetCell(sgScore_, 1, c, qsos < 0 ? "-" : std::to_string(qsos));
    SetCell(sgScore_, 2, c, mults < 0 ? "-" : std::to_string(mults));
  }
  int qsoTotal = 0;
  // The grand total is read back from the total cells just written, so it covers only the modes
  // that have a total column.
  for (int m = 0; m < 3; ++m)
    if (scoreTotalColumn_[m] > 0) qsoTotal += LeadingInt(Cell(sgScore_, 1, scoreTotalColumn_[m]));
  qsoTotal = std::max(0, qsoTotal);
  const int score = core.GetTotalScore();
  SetCell(sgTotals_, 1, 0, std::to_string(qsoTotal));
  SetCell(sgTotals_, 2, 0, std::to_string(multTotal));
  SetCell(sgTotals_, 3, 0, std::to_string(score));

  const int leftRows = sgScoreLeft->rowCount();
  // k is a column in the score grid and a row in the left one. The loop leaves out row 0 with the
  // captions and the last row, which takes the grand totals below.
  for (int k = 1; k + 1 < leftRows; ++k) {
    SetCell(sgScoreLeft, k, 1, Cell(sgScore_, 1, k));
    SetCell(sgScoreLeft, k, 2, Cell(sgScore_, 2, k));
  }
  SetCell(sgScoreLeft, leftRows - 1, 1, std::to_string(qsoTotal));
  SetCell(sgScoreLeft, leftRows - 1, 2, std::to_string(multTotal));
  ebScoreLeft->setText(ToQString("Score = " + std::to_string(score)));
  if (moMults->isVisibleTo(controls_.ScorePage) && core.MultTypeHasCall()) {
    TStringList worked;
    core.GetMultsWorked(worked);
    moMults->setPlainText(ToQString(worked.Text()));
  }
}

// The header must match in full: "20" with "PH" finds 20PH, while "20" with "USB" finds nothing
// and clears the highlight to -1. The column is scrolled into view first, then both grids are
// painted.
void TScoreGrids::SetScoreHighlight(const std::string& band, const std::string& mode) {
  scoreHighlight_ = -1;
  for (size_t c = 0; c < scoreHeaders_.size(); ++c)
    if (scoreHeaders_[c] == band + mode) scoreHighlight_ = static_cast<int>(c) + 1;
  KeepHighlightInView();
  PaintScoreGrids();
}

// Starts a new band wherever the leading number differs from that of the column before. 20CW,
// 20PH, 40CW, 40PH, TotalCW, TotalPH give 1, 3 and 5. This works because a band's columns stand
// together and every total reads as band 0.
std::vector<int> TScoreGrids::ScoreBandStarts() const {
  std::vector<int> starts;
  const int last = static_cast<int>(scoreHeaders_.size());
  for (int c = 1; c <= last; ++c)
    if (c == 1 || HeaderBand(scoreHeaders_[static_cast<size_t>(c - 1)]) !=
                      HeaderBand(scoreHeaders_[static_cast<size_t>(c - 2)]))
      starts.push_back(c);
  return starts;
}

void TScoreGrids::ScrollScoreBands(int first) {
  const std::vector<int> starts = ScoreBandStarts();
  const int last = sgScore_->columnCount() - 1;
  // A place beyond the bands is held to the nearest one. With band starts 1, 3 and 5, place 1
  // gives column 3, so columns 1 and 2 are hidden; the caption column and the last column are left
  // as they are.
  const int from = starts.empty() ? 1 : starts[static_cast<size_t>(std::clamp(first, 0, static_cast<int>(starts.size()) - 1))];
  for (int c = 1; c < last; ++c) sgScore_->setColumnHidden(c, c < from);
  FitLastScoreColumn(sgScore_);
}

// The grid is narrower than its columns: the bar scrolls it by whole bands, so that a band's modes
// stay side by side; the captions stay. The bar's last place shows the last band and the totals whole.
void TScoreGrids::KeepHighlightInView() {
  const std::vector<int> starts = ScoreBandStarts();
  const int last = sgScore_->columnCount() - 1;
  if (starts.empty() || last < 1) return;
  for (int c = 1; c < last; ++c) sgScore_->setColumnHidden(c, false);  // a hidden column measures 0
  // The caption column stays in place, so only the rest of the width is there for bands and
  // totals.
  const int room = sgScore_->viewport()->width() - sgScore_->columnWidth(0);
  // The width of the columns from one column to another, both in.
  auto width = [this](int from, int to) {
    int x = 0;
    for (int c = from; c <= to; ++c) x += sgScore_->columnWidth(c);
    return x;
  };
  const int bands = static_cast<int>(starts.size());
  // Finds the first place from which everything up to the last total fits; this is the bar's end.
  // With band starts 1, 3 and 5, six columns of 50 and room for 200, place 0 needs 300 and place 1
  // needs 200, so it is 1. It stops at the last start even if that is still too wide.
  int lastFirst = 0;
  while (lastFirst + 1 < bands && width(starts[static_cast<size_t>(lastFirst)], last - 1) > room) ++lastFirst;
  // The user's place on the bar is kept where possible, and only a highlight out of view moves it.
  int first = std::min(sbScoreBands_->value(), lastFirst);
  if (scoreHighlight_ >= 1 && scoreHighlight_ < last) {
    int band = 0;  // the highlighted column's band, and the column after its band
    while (band + 1 < bands && starts[static_cast<size_t>(band + 1)] <= scoreHighlight_) ++band;
    const int end = band + 1 < bands ? starts[static_cast<size_t>(band + 1)] - 1 : last - 1;
    // A band left of the view becomes the first one shown. For one too far right, the view moves
    // on just until the band's end fits, but not past its start. With columns of 50, room for 120
    // and column 4 highlighted, place 0 needs 200, so the view goes to place 1, where 40CW begins.
    if (first > band) first = band;
    while (first < band && width(starts[static_cast<size_t>(first)], end) > room) ++first;
  }
  const bool scrolls = lastFirst > 0;
  // Setting the range or the value would otherwise call ScrollScoreBands in the middle of the
  // change; the one call at the end does it with the final place.
  const QSignalBlocker quiet(sbScoreBands_);
  sbScoreBands_->setRange(0, lastFirst);
  sbScoreBands_->setValue(first);
  // Acts only when the bar appears or goes. The new height can resize the grid, which leads back
  // into this method through the resize filter; the bar's state already agrees by then, so it does
  // not go round again. isVisibleTo also answers correctly while the window itself is hidden.
  if (sbScoreBands_->isVisibleTo(controls_.ScorePanel) != scrolls) {
    sbScoreBands_->setVisible(scrolls);
    QWidget* panel = controls_.ScorePanel;
    if (scorePanelHeight_ > 0) {
      panel->setFixedHeight(scorePanelHeight_ + (scrolls ? sbScoreBands_->sizeHint().height() : 0));
      // The panels below make room at once: the window passes on only the layout requests of its whole
      // client area.
      if (QWidget* column = panel->parentWidget(); column != nullptr && column->layout() != nullptr)
        column->layout()->activate();
    }
  }
  ScrollScoreBands(first);
}

// The order of the tests sets which colour wins: captions, then the highlight, then the mode
// totals, then plain white. A highlight of -1 matches no cell.
void TScoreGrids::PaintScoreGrids() {
  const QColor fixed = ButtonColour();
  const int columns = sgScore_->columnCount();
  for (int r = 0; r < sgScore_->rowCount(); ++r)
    for (int c = 0; c < columns; ++c) {
      // The filler column has no header, so it gets an empty one and is painted like a plain cell.
      const std::string header = c >= 1 && c <= static_cast<int>(scoreHeaders_.size()) ? scoreHeaders_[c - 1] : "";
      if (r == 0 || c == 0) Paint(sgScore_, r, c, fixed, Qt::black);
      else if (c == scoreHighlight_) Paint(sgScore_, r, c, Qt::green, Qt::yellow);
      else if (ModeTotalIndex(header) >= 0) Paint(sgScore_, r, c, Qt::gray, Qt::black);
      else Paint(sgScore_, r, c, Qt::white, Qt::black);
    }
  // scoreHighlight_ is a column number in the score grid and serves unchanged as the row number
  // here.
  for (int r = 0; r < sgScoreLeft->rowCount(); ++r)
    for (int c = 0; c < sgScoreLeft->columnCount(); ++c) {
      const std::string header = r >= 1 && r <= static_cast<int>(scoreHeaders_.size()) ? scoreHeaders_[r - 1] : "";
      if (r == 0 || c == 0) Paint(sgScoreLeft, r, c, fixed, Qt::black);
      else if (r == scoreHighlight_) Paint(sgScoreLeft, r, c, Qt::green, Qt::yellow);
      else if (ModeTotalIndex(header) >= 0) Paint(sgScoreLeft, r, c, Qt::gray, Qt::black);
      else Paint(sgScoreLeft, r, c, Qt::white, Qt::black);
    }
}

// ---- score grid views

int TScoreGrids::ScoreTextWidth(const char* text) const {
  // Measured in the grid's own font, so the column widths follow a change of font at the next fit.
  return QFontMetrics(sgScore_->font()).horizontalAdvance(text);
}

void TScoreGrids::FitLastScoreColumn(QTableWidget* grid) {
  const int last = grid->columnCount() - 1;
  if (last < 1) return;
  int used = 0;
  for (int c = 0; c < last; ++c) used += grid->columnWidth(c);
  // Hidden columns measure 0, so the room they give up goes to the last column. With a width of
  // 400, eight columns and 350 used by the first seven, it gets 400 - 350 - 9 - 4 = 37. When the
  // others leave no room it keeps 1 pixel.
  grid->setColumnWidth(last, std::max(1, grid->viewport()->width() - used - (last + 2) - 4));
}

void TScoreGrids::ScoringShowCurrentModeOnly1Click() {
  ScoreView = TScoreView::CurrentMode;
  FitScoreGridColumns(Core() != nullptr ? CutText(Core()->GetLoggingRadioModeGroup(), 5) : std::string());
}

void TScoreGrids::FitScoreGridColumns(const std::string& modeText) {
  // The widths change only while this view is chosen, so the method may be called at every change
  // of mode.
  if (ScoreView != TScoreView::CurrentMode) return;
  // "USB" and "LSB" both count as phone through their "SB". Phone narrows the CW columns and CW
  // the PH columns, totals included; the RY columns stay wide in both cases. With other modes the
  // widths stay as they were.
  const bool phone = modeText.find("SB") != std::string::npos || modeText == "PH";
  const char* narrowed = phone ? "CW" : modeText.find("CW") != std::string::npos ? "PH" : nullptr;
  if (narrowed == nullptr) return;
  const int wide = ScoreTextWidth("TotalCW") + 5;
  const int last = sgScore_->columnCount() - 1;
  for (int c = 1; c < last; ++c)
    sgScore_->setColumnWidth(c, scoreHeaders_[c - 1].find(narrowed) != std::string::npos ? 5 : wide);
  // New widths change how many bands fit, so the bar's range and place must be worked out again.
  KeepHighlightInView();
  FitLastScoreColumn(sgScore_);
}

void TScoreGrids::ScoringShowCurrentBandOnly1Click() {
  ScoreView = TScoreView::CurrentBand;
  const int band = Core() != nullptr ? Core()->GetLoggingRadioBand() : 0;
  // Without a core or a band the text is empty, and the widths stay as they are until a band is
  // known.
  FitScoreGridToBand(band > 0 ? std::to_string(band) : std::string());
}

void TScoreGrids::FitScoreGridToBand(const std::string& bandText) {
  if (ScoreView != TScoreView::CurrentBand || bandText.empty()) return;
  // Only the band's own columns: the number in front of the mode, so that "10" keeps 160 m narrow.
  const int band = LeadingInt(bandText);
  const int wide = ScoreTextWidth("160CW");
  const int last = sgScore_->columnCount() - 1;
  for (int c = 1; c < last; ++c) {
    const std::string& header = scoreHeaders_[c - 1];
    // The total test keeps the mode totals narrow even if the band text reads as 0, the number
    // their headers also give.
    sgScore_->setColumnWidth(c, ModeTotalIndex(header) < 0 && HeaderBand(header) == band ? wide : 5);
  }
  KeepHighlightInView();
  FitLastScoreColumn(sgScore_);
}

void TScoreGrids::ScoringShowAllBandsandModes1Click() {
  ScoreView = TScoreView::All;
  // Every band column as wide as the widest caption, so that no band reads "1...".
  int width = ScoreTextWidth("5CW") + 2;
  // The totals count too, so a long caption such as "TotalCW" widens the band columns as well, and
  // all end up equal.
  for (const std::string& header : scoreHeaders_) width = std::max(width, ScoreTextWidth(header.c_str()) + 8);
  const int last = sgScore_->columnCount() - 1;
  for (int c = 1; c < last; ++c) sgScore_->setColumnWidth(c, width);
  KeepHighlightInView();
  FitLastScoreColumn(sgScore_);
}

// Serves both bonus buttons. Contests with county details open those and go no further; otherwise
// the core's adjustment lines go to the window's function, or into a plain message when none was
// given.
void TScoreGrids::bnMoreScoreClick() {
  if (Core() == nullptr) return;
  if (Core()->HostDefinition.ContestHasCountyDetails) {
    Core()->ShowCountyDetails();
    return;
  }
  TStringList adjustments;
  Core()->GetScoreAdjustments(adjustments);
  if (controls_.ShowMoreScore) controls_.ShowMoreScore(adjustments);
  else ShowMessage(adjustments.Empty() ? std::string("No score adjustments") : adjustments.Text());
}

// ---- multiplier groups and primary multipliers

void TScoreGrids::ClearMultGroupRows() {
  // A deleted label leaves its layout by itself and takes its click filter, its child, along. The
  // rows must therefore not be cleared from within a row's own click.
  for (QLabel* row : multGroupRows_) delete row;
  multGroupRows_.clear();
  selectedMultGroup_ = -1;
}

void TScoreGrids::AddMultGroupRow(const std::string& name) {
  auto* row = NewCell(nullptr, ToQString(name), 10);
  row->setMinimumWidth(40);
  row->setMaximumWidth(QWIDGETSIZE_MAX);
  row->setObjectName(QString("pnMultGroup%1").arg(multGroupRows_.size()));
  row->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  SetBase(row, ButtonColour());
  // The label is made without a parent; the layout gives it to the scrolled widget here.
  groupRowsLayout_->insertWidget(static_cast<int>(multGroupRows_.size()), row);
  // The click reads the group from the label's text, so the text must stay the exact name that the
  // core looks up.
  row->installEventFilter(new TClickFilter(row, [this](QObject* clicked) {
    pnMultGroupClick(FromQString(static_cast<QLabel*>(clicked)->text()));
  }));
  multGroupRows_.push_back(row);
}

// A row's place is also used as the group's index in the core, so the groups must come in the
// core's own order.
void TScoreGrids::RebuildMultGroups(const TStringList& groups) {
  ClearMultGroupRows();
  for (const std::string& group : groups) AddMultGroupRow(group);
  if (!groups.Empty()) SelectMultGroup(0);
}

void TScoreGrids::pnMultGroupClick(const std::string& name) {
  const int index = Core() != nullptr ? Core()->IndexOfMultGroup(name) : -1;
  // An unknown group is ignored, and so is a click on the selected one, which would only rebuild
  // the same rows.
  if (index < 0 || index == selectedMultGroup_) return;
  SelectMultGroup(index);
}

void TScoreGrids::SelectMultGroup(int index) {
  for (size_t r = 0; r < multGroupRows_.size(); ++r)
    SetBase(multGroupRows_[r], static_cast<int>(r) == index ? QColor(Qt::yellow) : ButtonColour());
  // Must be set before the next call, which takes the group to show from it. That call also needs
  // the core to exist.
  selectedMultGroup_ = index;
  ShowPrimaryMultsOfGroup();
}

void TScoreGrids::ShowPrimaryMultsOfGroup() {
  sbPrimaryMults->hide();
  // takeWidget gives up ownership, so the old rows are deleted here with all their labels.
  // primaryMultRows_ still points at those labels and has to be emptied along with them.
  delete sbPrimaryMults->takeWidget();
  primaryMultRows_.clear();
  auto* rows = new QWidget;
  auto* layout = new QVBoxLayout(rows);
  layout->setSpacing(1);
  layout->setContentsMargins(1, 1, 1, 1);
  // One byte more than the limit of 20 passed below, and filled with zeros, so a name of the full
  // 20 characters still has its end.
  char name[21] = "";
  Core()->GetMultGroupNameAt(selectedMultGroup_, name, 20);
  pnSelectedRegion->setText(ToQString(name));
  TStringList mults;
  Core()->GetPrimaryMultNames(name, mults);
  TStringList bands;
  Core()->GetBandNames(bands);
  for (const std::string& mult : mults) AddPrimaryMultRow(rows, mult, bands);
  layout->addStretch();
  sbPrimaryMults->setWidget(rows);
  // The colours depend on the mode, so while none is chosen the rows stay hidden.
  if (cbMode->currentIndex() >= 0) {
    RefreshPrimaryMultColours();
    sbPrimaryMults->show();
  }
}

void TScoreGrids::AddPrimaryMultRow(QWidget* rows, const std::string& mult, const TStringList& bands) {
  auto* row = new QWidget(rows);
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  TPrimaryMultRow entry;
  entry.Name = NewCell(row, ToQString(mult), 60);
  layout->addWidget(entry.Name);
  layout->addSpacing(4);
  // Shows the first six bands at most, so choosing another group puts the band window back at the
  // start. Each cell's text is also its band: the colouring and MoveMultBandWindow read it back
  // from there.
  for (int b = 0; b < std::min(kBandWindow, bands.Count()); ++b) {
    QLabel* cell = NewCell(row, ToQString(bands[b]), BandCellWidth(bands[b], true));
    layout->addWidget(cell);
    entry.Bands.push_back(cell);
  }
  layout->addStretch();
  static_cast<QVBoxLayout*>(rows->layout())->addWidget(row);
  primaryMultRows_.push_back(entry);
}

void TScoreGrids::RefreshPrimaryMultColours() {
  if (Core() == nullptr || cbMode->currentIndex() < 0) return;
  const std::string mode = FromQString(cbMode->currentText());
  for (const TPrimaryMultRow& row : primaryMultRows_) {
    // One answer covers the multiplier in this mode on all bands, one bit for each band, and every
    // cell tests the bit of the band it shows.
    const uint8_t worked = Core()->GetPrimaryMultStatus(CutText(FromQString(row.Name->text()), 9), mode);
    for (QLabel* cell : row.Bands)
      SetBase(cell, (worked & strfcns::BandBit(LeadingInt(FromQString(cell->text())))) != 0 ? QColor(Qt::yellow)
                                                                                           : QColor(Qt::white));
  }
}

void TScoreGrids::cbModeChange() { RefreshPrimaryMultColours(); }

void TScoreGrids::MoveMultBandWindow(int step) {
  if (Core() == nullptr || primaryMultRows_.empty()) return;
  TStringList bands;
  Core()->GetBandNames(bands);
  if (bands.Count() <= kBandWindow || primaryMultRows_.front().Bands.empty()) return;
  // The window's place is not stored; it is found from the band in the first cell of the first
  // row, as all rows show the same bands.
  int first = bands.IndexOf(FromQString(primaryMultRows_.front().Bands.front()->text()));
  // Stops when the last band is in view. With nine bands, 9 - 2 = 7 still allows a step from place
  // 2, while 9 - 3 = 6 ends it at place 3.
  if (step > 0 && bands.Count() - first < kBandWindow + 1) return;
  if (step < 0 && first <= 0) return;
  first += step;
  for (const TPrimaryMultRow& row : primaryMultRows_)
    for (size_t b = 0; b < row.Bands.size(); ++b) {
      const int at = first + static_cast<int>(b);
      // A cell beyond the last band is left blank.
      row.Bands[b]->setText(at < std::min(first + kBandWindow, bands.Count()) ? ToQString(bands[at]) : QString());
    }
  // The cells now stand for other bands, so their old colours no longer apply.
  RefreshPrimaryMultColours();
}

void TScoreGrids::bbMultBandsLeftClick() { MoveMultBandWindow(-1); }
void TScoreGrids::bbMultBandsRightClick() { MoveMultBandWindow(1); }

