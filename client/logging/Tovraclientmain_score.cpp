// TfmTovraClientMain: the contest's standing on the main window: the score grid with its totals and its
// copy on the left score page, the multiplier groups with their primary multipliers, the needs cells of
// both entry sides, and the two rate grids. Every number comes from the core; the displays only ask.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

#include "client/core/Appunit.h"
#include "client/contesthost/Contestlib.h"
#include "client/radio/Radiolib.h"
#include "client/core/Coretext.h"
#include "client/core/Tovraclientmain.h"
#include "client/logging/LogServices.h"
#include "client/logging/LogText.h"
#include "client/logging/Needspanels.h"
#include "client/logging/Scorecells.h"
#include "platform/core/TextUtil.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Messages.h"
#include "platform/ui/QtText.h"
#include "strfcns/Strfcns.h"

namespace {

constexpr int kBandWindow = 6;  // primary-multiplier band cells shown at once
const char* const kModeTotals[] = {"TotalCW", "TotalPH", "TotalRY"};
const char* const kScoreModes[] = {"CW", "PH", "RY"};

TTovraClientApp* Core() { return TovraClientApp; }

void SetCell(QTableWidget* grid, int row, int column, const std::string& text) {
  if (row >= grid->rowCount() || column >= grid->columnCount()) return;
  QTableWidgetItem* item = grid->item(row, column);
  if (item == nullptr) {
    item = new QTableWidgetItem;
    item->setTextAlignment(Qt::AlignRight | Qt::AlignTop);
    grid->setItem(row, column, item);
  }
  const QString value = ToQString(text);
  if (item->text() != value) item->setText(value);
}

std::string Cell(const QTableWidget* grid, int row, int column) {
  const QTableWidgetItem* item = grid->item(row, column);
  return item != nullptr ? FromQString(item->text()) : std::string();
}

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

std::string HeaderMode(const std::string& header) {
  for (const char* mode : kScoreModes)
    if (header.find(mode) != std::string::npos) return mode;
  return {};
}

int ModeTotalIndex(const std::string& header) {
  for (int m = 0; m < 3; ++m)
    if (header == kModeTotals[m]) return m;
  return -1;
}

// A caption strip: bold, italic, underlined text turned to read upwards, centred in the box.
class TCaptionStrip : public QWidget {
 public:
  TCaptionStrip(QWidget* owner, const char* name, std::function<QString()> text)
      : QWidget(owner), text_(std::move(text)) {
    setObjectName(name);
    setFixedWidth(18);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    QFont font("Arial");
    font.setBold(true);
    font.setItalic(true);
    font.setUnderline(true);
    painter.setFont(font);
    painter.setPen(palette().color(QPalette::Highlight));
    const QString caption = text_();
    const int width = QFontMetrics(font).horizontalAdvance(caption);
    painter.translate(4 + QFontMetrics(font).ascent(), height() - (height() - width) / 2);
    painter.rotate(-90);
    painter.drawText(0, 0, caption);
  }

 private:
  std::function<QString()> text_;
};

// "mm/dd/yyyy hh:nn:ss": exactly 19 characters in six all-digit fields of 2, 2, 4, 2, 2 and 2.
bool IsValidSessionTime(const std::string& text) {
  if (text.size() != 19) return false;
  static constexpr size_t kWidths[] = {2, 2, 4, 2, 2, 2};
  size_t field = 0, width = 0;
  for (char c : text + " ") {
    if (c == '/' || c == ':' || c == ' ') {
      if (width == 0) continue;
      if (field >= 6 || width != kWidths[field]) return false;
      ++field;
      width = 0;
    } else if (c >= '0' && c <= '9') {
      ++width;
    } else {
      return false;
    }
  }
  return field == 6;
}

std::string SessionTimeOrDefault(const std::string& text) {
  return IsValidSessionTime(text) ? text : std::string("01/01/2010 00:00:00");
}

}  // namespace

// ---- controls

void TfmTovraClientMain::CreateScoreParts() {
  // The bonus button stays in the score panel; its twin goes with the score page.
  sbMultGroup->hide();
  bnMoreScore->setParent(pnScore);
  if (auto* row = qobject_cast<QHBoxLayout*>(pnScore->layout())) row->addWidget(bnMoreScore);
  bnMoreScore->setToolTip("Shows info on power mult and bonus points");

  // The left score page: the grid turned into rows, the score, the bonus button, the worked multipliers.
  auto* page = new QVBoxLayout(tsScore);
  sgScoreLeft = NewGrid(tsScore, "sgScoreLeft", 2, 3);
  sgScoreLeft->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  ebScoreLeft = NewNamed<QLineEdit>(tsScore, "ebScoreLeft");
  ebScoreLeft->setReadOnly(true);
  SetBase(ebScoreLeft, Qt::yellow);
  bnMoreScoreLeft->setParent(tsScore);
  auto* multsWorked = NewNamed<QLabel>(tsScore, "lblMultsWorked", "Mults Worked");
  moMults = NewNamed<QPlainTextEdit>(tsScore, "moMults");
  moMults->setReadOnly(true);
  moMults->setStyleSheet("QPlainTextEdit { background: navy; color: yellow; font-weight: bold; font-size: 14pt; }");
  multsWorked->hide();
  moMults->hide();
  page->addWidget(sgScoreLeft);
  page->addWidget(ebScoreLeft);
  page->addWidget(bnMoreScoreLeft);
  page->addWidget(multsWorked);
  page->addWidget(moMults, 1);
  page->addStretch();

  // The multiplier page: the groups, the selected group's primary multipliers and their bands.
  tsMults = NewNamed<QWidget>(pcStatusMap, "tsMults");
  pcStatusMap->insertTab(pcStatusMap->indexOf(tsScore) + 1, tsMults, "Mults");
  pcStatusMap->setTabVisible(pcStatusMap->indexOf(tsMults), false);  // until a contest counts multipliers
  auto* mults = new QVBoxLayout(tsMults);
  pnSelectedRegion = NewNamed<QLabel>(tsMults, "pnSelectedRegion", "");
  pnSelectedRegion->setFrameShape(QFrame::Panel);
  pnSelectedRegion->setAlignment(Qt::AlignCenter);
  sbMultGroup->setParent(tsMults);
  sbMultGroup->setTitle("Groups");
  delete sbMultGroup->layout();
  auto* groupBox = new QVBoxLayout(sbMultGroup);
  auto* groupScroll = NewNamed<QScrollArea>(sbMultGroup, "sbMultGroupRows");
  groupScroll->setWidgetResizable(true);
  auto* groupRows = new QWidget;
  groupRowsLayout_ = new QVBoxLayout(groupRows);
  groupRowsLayout_->setSpacing(1);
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

  // The needs panels of both entry sides.
  NeedsPanels = new TNeedsPanels(
      this, {.Entry = {pnLeftQSOEntry, pnRightQSOEntry},
             .MultNeeds = {pnLeftMultNeeds, pnRightMultNeeds},
             .EntryCall = [this](int side) { return GetEntryCall(side, 30); },
             .DupeCheckCall = [this](int side, std::string& call) { return FormDupeCheckCall(side, call); },
             .EntryMult =
                 [this](int side) {
                   const int multColumn = Core() != nullptr ? Core()->GetMultCheckIndex() + 1 : 0;
                   const QTableWidgetItem* item = multColumn > 0 ? sgCheck->item(side, multColumn) : nullptr;
                   return item != nullptr ? FromQString(item->text()) : std::string();
                 },
             .BandClicked =
                 [this](int side, const std::string& band) {
                   if (SendQsyToBand) SendQsyToBand(side, band);
                 }});

  // Caption strips beside the score and the rates.
  auto addStrip = [this](QWidget* panel, const char* name, const char* caption) {
    auto* row = qobject_cast<QHBoxLayout*>(panel != nullptr ? panel->layout() : nullptr);
    if (row == nullptr) return;
    row->insertWidget(0, new TCaptionStrip(panel, name, [caption] { return QString(caption); }));
  };
  addStrip(pnScore, "pbScore", "Scoring");
  addStrip(findChild<QWidget*>("pnRates"), "pbRates", "Rates");
  addStrip(pnQSO, "pbQSO", "QSO Entry");
  if (auto* row = qobject_cast<QHBoxLayout*>(pnLogs->layout())) {
    auto* strip = new TCaptionStrip(pnLogs, "pbLogs", [this] {
      return ViewLocalLog1->isChecked() ? QString("Local Log")
             : ViewTeamLog1 != nullptr && ViewTeamLog1->isChecked() ? QString("Team Log")
                                                                   : QString();
    });
    row->insertWidget(0, strip);
    for (QAction* view : {ViewLocalLog1, ViewTeamLog1})
      if (view != nullptr) connect(view, &QAction::triggered, strip, [strip] { strip->update(); });
  }

  // The scoring commands of the Display menu.
  ScoringShowCurrentModeOnly1 =
      NewNamed<QAction>(this, "ScoringShowCurrentModeOnly1", "Scoring - Show Current Mode Only");
  ScoringShowCurrentBandOnly1 =
      NewNamed<QAction>(this, "ScoringShowCurrentBandOnly1", "Scoring - Show Current Band Only");
  ScoringShowAllBandsandModes1 =
      NewNamed<QAction>(this, "ScoringShowAllBandsandModes1", "Scoring - Show All Bands and Modes");
  RecalculateScore1 = NewNamed<QAction>(this, "RecalculateScore1", "Recalculate Score Now");
  Display2->addSeparator();
  Display2->addActions({ScoringShowCurrentModeOnly1, ScoringShowCurrentBandOnly1, ScoringShowAllBandsandModes1,
                        RecalculateScore1});
  connect(ScoringShowCurrentModeOnly1, &QAction::triggered, this, [this] { ScoringShowCurrentModeOnly1Click(); });
  connect(ScoringShowCurrentBandOnly1, &QAction::triggered, this, [this] { ScoringShowCurrentBandOnly1Click(); });
  connect(ScoringShowAllBandsandModes1, &QAction::triggered, this, [this] { ScoringShowAllBandsandModes1Click(); });
  connect(RecalculateScore1, &QAction::triggered, this, [this] { RefreshScoreDisplays(); });
  connect(tmSession, &QTimer::timeout, this, [this] { tmSessionTimer(); });
  connect(bnMoreScore, &QPushButton::clicked, this, [this] { bnMoreScoreClick(); });
  connect(bnMoreScoreLeft, &QPushButton::clicked, this, [this] { bnMoreScoreClick(); });
  sgScore->viewport()->installEventFilter(new TClickFilter(this, [this](QObject*) { FitLastScoreColumn(sgScore); }));

  // The steps of the contest set-up and of logging that these displays fill.
  ContestWork.SetupScoreGrids = [this] {
    SetupScoreGrid();
    SetupLeftScoreGrid();
  };
  ContestWork.ResetScoreColumnWidths = [this] { ScoringShowAllBandsandModes1Click(); };
  ContestWork.RefreshScoreGrid = [this] {
    RefreshScoreGrid();
    RefreshPrimaryMultColours();  // a resume's replay marks the multipliers after the group rows were built
  };
  // The log panel's layout places the list below the score panel or in its room when the score moves.
  ContestWork.FitLogPanel = [this] { pnLogs->updateGeometry(); };
  ContestWork.SetupNeedsPanels = [this] {
    NeedsPanels->SetupNeedsPanels();
  };
  ContestWork.RebuildMultGroupPanels = [this](const TStringList& groups) {
    ClearMultGroupRows();
    for (const std::string& group : groups) AddMultGroupRow(group);
    if (!groups.Empty()) SelectMultGroup(0);
  };
  EntryWork.RefreshPrimaryMultColours = [this] { RefreshPrimaryMultColours(); };
  EntryWork.RefreshNeedsPanels = [this](int side) { NeedsPanels->RefreshNeedsPanels(side); };
  if (!ThreadWork().RatesRefresh)
    ThreadWork().RatesRefresh = [] {
      if (fmTovraClientMain != nullptr) fmTovraClientMain->RefreshPositionRates();
    };
}

// ---- score grid

void TfmTovraClientMain::SetupScoreGrid() {
  TTovraClientApp& core = *Core();
  bnMoreScore->setVisible(core.HostDefinition.ContestHasBonusPoints);
  TStringList bands, modes;
  core.GetBandNames(bands);
  core.GetModeNames(modes);
  scoreHeaders_.clear();
  for (const std::string& mode : modes) {
    for (const std::string& band : bands) scoreHeaders_.push_back(band + mode);
    scoreHeaders_.push_back("Total" + mode);
  }
  const int columns = static_cast<int>(scoreHeaders_.size()) + 2;
  sgScore->clear();
  sgScore->horizontalHeader()->setMinimumSectionSize(1);  // the narrowed columns are 5 pixels
  sgScore->setRowCount(4);
  sgScore->setColumnCount(columns);
  const char* rows[] = {"", "QSOs", "Mults", "Score"};
  for (int r = 0; r < 4; ++r) SetCell(sgScore, r, 0, rows[r]);
  for (size_t c = 0; c < scoreHeaders_.size(); ++c) SetCell(sgScore, 0, static_cast<int>(c) + 1, scoreHeaders_[c]);
  SetCell(sgScore, 0, columns - 1, "");
  for (int m = 0; m < 3; ++m) {
    auto at = std::find(scoreHeaders_.begin(), scoreHeaders_.end(), kModeTotals[m]);
    scoreTotalColumn_[m] = at == scoreHeaders_.end() ? -1 : static_cast<int>(at - scoreHeaders_.begin()) + 1;
  }
  sgTotals->clear();
  sgTotals->setRowCount(4);
  sgTotals->setColumnCount(1);
  SetCell(sgTotals, 0, 0, "Totals");
  for (int r = 1; r < 4; ++r) SetCell(sgTotals, r, 0, "");
  PaintScoreGrids();
}

void TfmTovraClientMain::SetupLeftScoreGrid() {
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
  sgScoreLeft->setFixedHeight(3 * rowHeight + headers * (rowHeight + 1) - 10 + 2 * sgScoreLeft->frameWidth());
  ebScoreLeft->setText("Score = ");
  const auto& definition = Core()->HostDefinition;
  bnMoreScoreLeft->setVisible(definition.ContestHasBonusPoints || definition.ContestHasCountyDetails);
  bnMoreScoreLeft->setText(definition.ContestHasCountyDetails ? "County Details" : "Included Bonus");
  PaintScoreGrids();
}

void TfmTovraClientMain::RefreshScoreGrid() {
  if (Core() == nullptr || scoreHeaders_.empty()) return;
  TTovraClientApp& core = *Core();
  int modeMults[3];
  for (int m = 0; m < 3; ++m) modeMults[m] = core.GetMultCountOnMode(kScoreModes[m]);
  const int multTotal = core.GetMultCount();
  int sums[3] = {0, 0, 0};
  const int last = sgScore->columnCount() - 1;
  for (int c = 1; c < last; ++c) {
    const std::string& header = scoreHeaders_[c - 1];
    const int band = HeaderBand(header);
    const std::string mode = HeaderMode(header);
    int qsos = core.GetWorkedStationCountOnBandMode(band, mode);
    // The band columns of each mode stand before its total column.
    int sumOf = 0;
    while (sumOf < 3 && (scoreTotalColumn_[sumOf] < 0 || c > scoreTotalColumn_[sumOf])) ++sumOf;
    const int total = ModeTotalIndex(header);
    int mults;
    if (total >= 0) {
      qsos = std::max(0, sums[total]);
      mults = modeMults[total];
    } else {
      if (sumOf < 3) sums[sumOf] += qsos;
      mults = core.GetMultCountOnBandMode(band, mode);
    }
    SetCell(sgScore, 1, c, qsos < 0 ? "-" : std::to_string(qsos));
    SetCell(sgScore, 2, c, mults < 0 ? "-" : std::to_string(mults));
  }
  int qsoTotal = 0;
  for (int m = 0; m < 3; ++m)
    if (scoreTotalColumn_[m] > 0) qsoTotal += LeadingInt(Cell(sgScore, 1, scoreTotalColumn_[m]));
  qsoTotal = std::max(0, qsoTotal);
  const int score = core.GetTotalScore();
  SetCell(sgTotals, 1, 0, std::to_string(qsoTotal));
  SetCell(sgTotals, 2, 0, std::to_string(multTotal));
  SetCell(sgTotals, 3, 0, std::to_string(score));

  const int leftRows = sgScoreLeft->rowCount();
  for (int k = 1; k + 1 < leftRows; ++k) {
    SetCell(sgScoreLeft, k, 1, Cell(sgScore, 1, k));
    SetCell(sgScoreLeft, k, 2, Cell(sgScore, 2, k));
  }
  SetCell(sgScoreLeft, leftRows - 1, 1, std::to_string(qsoTotal));
  SetCell(sgScoreLeft, leftRows - 1, 2, std::to_string(multTotal));
  ebScoreLeft->setText(ToQString("Score = " + std::to_string(score)));
  if (moMults->isVisibleTo(tsScore) && core.MultTypeHasCall()) {
    TStringList worked;
    core.GetMultsWorked(worked);
    moMults->setPlainText(ToQString(worked.Text()));
  }
}

void TfmTovraClientMain::RefreshScoreDisplays() {
  if (Core() == nullptr) return;
  TTovraClientApp& core = *Core();
  tovra::logging::TLogServices& logs = Logs();
  // The file is what is replayed: it holds every revision first.
  if (!logs.MainLog.Captions.empty() && !logs.MainLogFile.SaveLogViewFile(false))
    ShowMessage("The log view file " + logs.MainLogFile.Path() + " could not be written");
  core.ClearScore();
  core.ClearDupes();
  logs.LogView.RestoreDupeDataFromLogViewLogs();
  logs.LogView.InitCategoryPoints();
  RefreshScoreGrid();
  RefreshPrimaryMultColours();
  if (core.HostDefinition.SpellingOn) core.RebuildSpellingStatusFromLog();
  if (EntryWork.RefreshSpellingStatus) EntryWork.RefreshSpellingStatus();
}

void TfmTovraClientMain::SetScoreHighlight(const std::string& band, const std::string& mode) {
  scoreHighlight_ = -1;
  for (size_t c = 0; c < scoreHeaders_.size(); ++c)
    if (scoreHeaders_[c] == band + mode) scoreHighlight_ = static_cast<int>(c) + 1;
  PaintScoreGrids();
}

void TfmTovraClientMain::PaintScoreGrids() {
  const QColor fixed = palette().color(QPalette::Button);
  const int columns = sgScore->columnCount();
  for (int r = 0; r < sgScore->rowCount(); ++r)
    for (int c = 0; c < columns; ++c) {
      const std::string header = c >= 1 && c <= static_cast<int>(scoreHeaders_.size()) ? scoreHeaders_[c - 1] : "";
      if (r == 0 || c == 0) Paint(sgScore, r, c, fixed, Qt::black);
      else if (c == scoreHighlight_) Paint(sgScore, r, c, Qt::green, Qt::yellow);
      else if (ModeTotalIndex(header) >= 0) Paint(sgScore, r, c, Qt::gray, Qt::black);
      else Paint(sgScore, r, c, Qt::white, Qt::black);
    }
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

int TfmTovraClientMain::ScoreTextWidth(const char* text) const {
  return QFontMetrics(sgScore->font()).horizontalAdvance(text);
}

void TfmTovraClientMain::FitLastScoreColumn(QTableWidget* grid) {
  const int last = grid->columnCount() - 1;
  if (last < 1) return;
  int used = 0;
  for (int c = 0; c < last; ++c) used += grid->columnWidth(c);
  grid->setColumnWidth(last, std::max(1, grid->viewport()->width() - used - (last + 2) - 4));
}

void TfmTovraClientMain::ScoringShowCurrentModeOnly1Click() {
  ScoreView = TScoreView::CurrentMode;
  FitScoreGridColumns(Core() != nullptr ? CutText(Core()->GetLoggingRadioModeGroup(), 5) : std::string());
}

void TfmTovraClientMain::FitScoreGridColumns(const std::string& modeText) {
  if (ScoreView != TScoreView::CurrentMode) return;
  const bool phone = modeText.find("SB") != std::string::npos || modeText == "PH";
  const char* narrowed = phone ? "CW" : modeText.find("CW") != std::string::npos ? "PH" : nullptr;
  if (narrowed == nullptr) return;
  const int wide = ScoreTextWidth("TotalCW") + 5;
  const int last = sgScore->columnCount() - 1;
  for (int c = 1; c < last; ++c)
    sgScore->setColumnWidth(c, scoreHeaders_[c - 1].find(narrowed) != std::string::npos ? 5 : wide);
  FitLastScoreColumn(sgScore);
}

void TfmTovraClientMain::ScoringShowCurrentBandOnly1Click() {
  ScoreView = TScoreView::CurrentBand;
  const int band = Core() != nullptr ? Core()->GetLoggingRadioBand() : 0;
  FitScoreGridToBand(band > 0 ? std::to_string(band) : std::string());
}

void TfmTovraClientMain::FitScoreGridToBand(const std::string& bandText) {
  if (ScoreView != TScoreView::CurrentBand || bandText.empty()) return;
  // Only the band's own columns: the number in front of the mode, so that "10" keeps 160 m narrow.
  const int band = LeadingInt(bandText);
  const int wide = ScoreTextWidth("160CW");
  const int last = sgScore->columnCount() - 1;
  for (int c = 1; c < last; ++c) {
    const std::string& header = scoreHeaders_[c - 1];
    sgScore->setColumnWidth(c, ModeTotalIndex(header) < 0 && HeaderBand(header) == band ? wide : 5);
  }
  FitLastScoreColumn(sgScore);
}

void TfmTovraClientMain::ScoringShowAllBandsandModes1Click() {
  ScoreView = TScoreView::All;
  // Every band column as wide as the widest caption, so that no band reads "1...".
  int width = ScoreTextWidth("5CW") + 2;
  for (const std::string& header : scoreHeaders_) width = std::max(width, ScoreTextWidth(header.c_str()) + 8);
  const int last = sgScore->columnCount() - 1;
  for (int c = 1; c < last; ++c) sgScore->setColumnWidth(c, width);
  FitLastScoreColumn(sgScore);
}

void TfmTovraClientMain::bnMoreScoreClick() {
  if (Core() == nullptr) return;
  if (Core()->HostDefinition.ContestHasCountyDetails) {
    Core()->ShowCountyDetails();
    return;
  }
  TStringList adjustments;
  Core()->GetScoreAdjustments(adjustments);
  if (ShowMoreScore) ShowMoreScore(adjustments);
  else ShowMessage(adjustments.Empty() ? std::string("No score adjustments") : adjustments.Text());
}

// ---- multiplier groups and primary multipliers

void TfmTovraClientMain::ClearMultGroupRows() {
  for (QLabel* row : multGroupRows_) delete row;
  multGroupRows_.clear();
  selectedMultGroup_ = -1;
}

void TfmTovraClientMain::AddMultGroupRow(const std::string& name) {
  auto* row = NewCell(nullptr, ToQString(name), 10);
  row->setMinimumWidth(40);
  row->setMaximumWidth(QWIDGETSIZE_MAX);
  row->setObjectName(QString("pnMultGroup%1").arg(multGroupRows_.size()));
  row->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  SetBase(row, palette().color(QPalette::Button));
  groupRowsLayout_->insertWidget(static_cast<int>(multGroupRows_.size()), row);
  row->installEventFilter(new TClickFilter(row, [this](QObject* clicked) {
    pnMultGroupClick(FromQString(static_cast<QLabel*>(clicked)->text()));
  }));
  multGroupRows_.push_back(row);
}

void TfmTovraClientMain::pnMultGroupClick(const std::string& name) {
  const int index = Core() != nullptr ? Core()->IndexOfMultGroup(name) : -1;
  if (index < 0 || index == selectedMultGroup_) return;
  SelectMultGroup(index);
}

void TfmTovraClientMain::SelectMultGroup(int index) {
  for (size_t r = 0; r < multGroupRows_.size(); ++r)
    SetBase(multGroupRows_[r], static_cast<int>(r) == index ? QColor(Qt::yellow) : palette().color(QPalette::Button));
  selectedMultGroup_ = index;
  ShowPrimaryMultsOfGroup();
}

void TfmTovraClientMain::ShowPrimaryMultsOfGroup() {
  sbPrimaryMults->hide();
  delete sbPrimaryMults->takeWidget();
  primaryMultRows_.clear();
  auto* rows = new QWidget;
  auto* layout = new QVBoxLayout(rows);
  layout->setSpacing(1);
  layout->setContentsMargins(1, 1, 1, 1);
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
  if (cbMode->currentIndex() >= 0) {
    RefreshPrimaryMultColours();
    sbPrimaryMults->show();
  }
}

void TfmTovraClientMain::AddPrimaryMultRow(QWidget* rows, const std::string& mult, const TStringList& bands) {
  auto* row = new QWidget(rows);
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  TPrimaryMultRow entry;
  entry.Name = NewCell(row, ToQString(mult), 60);
  layout->addWidget(entry.Name);
  layout->addSpacing(4);
  for (int b = 0; b < std::min(kBandWindow, bands.Count()); ++b) {
    QLabel* cell = NewCell(row, ToQString(bands[b]), BandCellWidth(bands[b], true));
    layout->addWidget(cell);
    entry.Bands.push_back(cell);
  }
  layout->addStretch();
  static_cast<QVBoxLayout*>(rows->layout())->addWidget(row);
  primaryMultRows_.push_back(entry);
}

void TfmTovraClientMain::RefreshPrimaryMultColours() {
  if (Core() == nullptr || cbMode->currentIndex() < 0) return;
  const std::string mode = FromQString(cbMode->currentText());
  for (const TPrimaryMultRow& row : primaryMultRows_) {
    const uint8_t worked = Core()->GetPrimaryMultStatus(CutText(FromQString(row.Name->text()), 9), mode);
    for (QLabel* cell : row.Bands)
      SetBase(cell, (worked & strfcns::BandBit(LeadingInt(FromQString(cell->text())))) != 0 ? QColor(Qt::yellow)
                                                                                           : QColor(Qt::white));
  }
}

void TfmTovraClientMain::cbModeChange() { RefreshPrimaryMultColours(); }

void TfmTovraClientMain::MoveMultBandWindow(int step) {
  if (Core() == nullptr || primaryMultRows_.empty()) return;
  TStringList bands;
  Core()->GetBandNames(bands);
  if (bands.Count() <= kBandWindow || primaryMultRows_.front().Bands.empty()) return;
  int first = bands.IndexOf(FromQString(primaryMultRows_.front().Bands.front()->text()));
  if (step > 0 && bands.Count() - first < kBandWindow + 1) return;
  if (step < 0 && first <= 0) return;
  first += step;
  for (const TPrimaryMultRow& row : primaryMultRows_)
    for (size_t b = 0; b < row.Bands.size(); ++b) {
      const int at = first + static_cast<int>(b);
      row.Bands[b]->setText(at < std::min(first + kBandWindow, bands.Count()) ? ToQString(bands[at]) : QString());
    }
  RefreshPrimaryMultColours();
}

void TfmTovraClientMain::bbMultBandsLeftClick() { MoveMultBandWindow(-1); }
void TfmTovraClientMain::bbMultBandsRightClick() { MoveMultBandWindow(1); }

void TfmTovraClientMain::RefreshNeedsPanels(int side) { NeedsPanels->RefreshNeedsPanels(side); }

// ---- rates

void TfmTovraClientMain::RefreshPositionRates() {
  int ten = 0, sixty = 0, hour = 0;
  if (Core() != nullptr) {
    Core()->UpdateRates();
    Core()->GetRates(ten, sixty, hour);
  }
  SetCell(sgPosRate, 1, 1, std::to_string(ten));
  SetCell(sgPosRate, 1, 2, std::to_string(sixty));
  SetCell(sgPosRate, 1, 3, std::to_string(hour));
}

void TfmTovraClientMain::ShowTeamRates(const std::string& record) {
  // Split at colons and commas; the first word is the keyword.
  const std::vector<std::string> words = tovra::logging::SplitWords(CutText(record, 19), ":,");
  for (int c = 1; c <= 3; ++c)
    SetCell(sgTeamRate, 1, c, c < static_cast<int>(words.size()) ? words[c] : std::string());
}

// ---- session clock

void TfmTovraClientMain::tmSessionTimer() {
  if (Core() == nullptr || !Core()->Contest) return;
  char remaining[60] = "", end[21] = "", start[21] = "";
  Core()->GetRemainingSessionTime(remaining, 59);
  setWindowTitle(ToQString(BaseCaption + remaining));
  Core()->GetSessionEndTime(end, 20);
  Core()->GetSessionStartTime(start, 20);
  if (GiveRadiosSessionTimes) GiveRadiosSessionTimes(SessionTimeOrDefault(start), SessionTimeOrDefault(end));
}
