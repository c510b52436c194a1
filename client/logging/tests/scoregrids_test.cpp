// The score grids on their own, without the main window and without a contest: the pages and commands
// they add to the controls they are handed, the columns of three bands in two modes, the highlighted
// column in both grids, and the three views' column widths.
#include <gtest/gtest.h>

#include <QAction>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidget>

#include <string>
#include <vector>

#include "client/logging/Scoregrids.h"

namespace {

std::string Cell(const QTableWidget* grid, int row, int column) {
  const QTableWidgetItem* item = grid->item(row, column);
  return item != nullptr ? item->text().toStdString() : "";
}

QColor Background(const QTableWidget* grid, int row, int column) {
  const QTableWidgetItem* item = grid->item(row, column);
  return item != nullptr ? item->background().color() : QColor();
}

TStringList List(std::initializer_list<const char*> items) {
  TStringList list;
  for (const char* item : items) list.Add(item);
  return list;
}

class ScoreGridsTest : public testing::Test {
 protected:
  ScoreGridsTest() : window_(new QWidget) {
    window_->resize(900, 600);
    auto* column = new QVBoxLayout(window_);
    panel_ = new QWidget(window_);
    new QHBoxLayout(panel_);
    score_ = new QTableWidget(panel_);
    totals_ = new QTableWidget(panel_);
    panel_->layout()->addWidget(score_);
    panel_->layout()->addWidget(totals_);
    pages_ = new QTabWidget(window_);
    scorePage_ = new QWidget;
    pages_->addTab(new QWidget, "Band Map");
    pages_->addTab(scorePage_, "Score");
    pages_->addTab(new QWidget, "Status");
    multGroup_ = new QGroupBox(panel_);
    new QVBoxLayout(multGroup_);
    more_ = new QPushButton("Bonus", multGroup_);
    moreLeft_ = new QPushButton("Bonus", multGroup_);
    column->addWidget(panel_);
    column->addWidget(pages_);
    display_ = new QMenu(window_);
    grids_ = new TScoreGrids(window_, {.Score = score_,
                                       .Totals = totals_,
                                       .ScorePanel = panel_,
                                       .ScorePage = scorePage_,
                                       .StatusPages = pages_,
                                       .MultGroup = multGroup_,
                                       .MoreScore = more_,
                                       .MoreScoreLeft = moreLeft_,
                                       .DisplayMenu = display_,
                                       .Recalculate = [this] { ++recalculations_; },
                                       .ShowMoreScore = nullptr});
    window_->show();
  }
  ~ScoreGridsTest() override { delete window_; }

  int Column(const std::string& header) const {
    for (int c = 0; c < score_->columnCount(); ++c)
      if (Cell(score_, 0, c) == header) return c;
    return -1;
  }

  QWidget* window_;
  QWidget *panel_, *scorePage_;
  QTableWidget *score_, *totals_;
  QTabWidget* pages_;
  QGroupBox* multGroup_;
  QPushButton *more_, *moreLeft_;
  QMenu* display_;
  TScoreGrids* grids_;
  int recalculations_ = 0;
};

TEST_F(ScoreGridsTest, AddsTheMultiplierPageAndTheScoringCommands) {
  // The multiplier page stands hidden right after the score page and holds the group list.
  ASSERT_NE(grids_->tsMults, nullptr);
  EXPECT_EQ(pages_->indexOf(grids_->tsMults), pages_->indexOf(scorePage_) + 1);
  EXPECT_FALSE(pages_->isTabVisible(pages_->indexOf(grids_->tsMults)));
  EXPECT_EQ(multGroup_->parentWidget(), grids_->tsMults);
  EXPECT_EQ(multGroup_->title(), "Groups");
  // The bonus button stays with the score panel, its twin goes to the score page under the left grid.
  EXPECT_EQ(more_->parentWidget(), panel_);
  EXPECT_EQ(moreLeft_->parentWidget(), scorePage_);
  EXPECT_EQ(grids_->sgScoreLeft->parentWidget(), scorePage_);

  std::vector<std::string> captions;
  for (QAction* action : display_->actions())
    if (!action->isSeparator()) captions.push_back(action->text().toStdString());
  EXPECT_EQ(captions, (std::vector<std::string>{"Scoring - Show Current Mode Only", "Scoring - Show Current Band Only",
                                                "Scoring - Show All Bands and Modes", "Recalculate Score Now"}));
  grids_->RecalculateScore1->trigger();
  EXPECT_EQ(recalculations_, 1);
}

TEST_F(ScoreGridsTest, ColumnsHighlightAndViews) {
  grids_->SetupScoreGrid(List({"160", "20", "10"}), List({"CW", "PH"}));
  grids_->SetupLeftScoreGrid();
  // Each band's modes side by side, then each mode's total, then the stretched last column.
  ASSERT_EQ(score_->columnCount(), 10);
  std::vector<std::string> headers;
  for (int c = 0; c < score_->columnCount(); ++c) headers.push_back(Cell(score_, 0, c));
  EXPECT_EQ(headers, (std::vector<std::string>{"", "160CW", "160PH", "20CW", "20PH", "10CW", "10PH", "TotalCW",
                                               "TotalPH", ""}));
  EXPECT_EQ(Cell(score_, 1, 0), "QSOs");
  EXPECT_EQ(Cell(totals_, 0, 0), "Totals");
  // The left grid turns the columns into rows, with a totals row.
  ASSERT_EQ(grids_->sgScoreLeft->rowCount(), 10);
  EXPECT_EQ(Cell(grids_->sgScoreLeft, 3, 0), "20CW");
  EXPECT_EQ(Cell(grids_->sgScoreLeft, 9, 0), "Totals");
  EXPECT_EQ(grids_->ebScoreLeft->text(), "Score = ");

  // The logging radio's band and mode stand out in both grids; the totals stay grey.
  const int ph20 = Column("20PH");
  grids_->SetScoreHighlight("20", "PH");
  EXPECT_EQ(Background(score_, 1, ph20), QColor(Qt::green));
  EXPECT_EQ(Background(grids_->sgScoreLeft, ph20, 1), QColor(Qt::green));
  EXPECT_EQ(Background(score_, 1, Column("20CW")), QColor(Qt::white));
  EXPECT_EQ(Background(score_, 1, Column("TotalCW")), QColor(Qt::gray));
  grids_->SetScoreHighlight("20", "RY");
  EXPECT_EQ(Background(score_, 1, ph20), QColor(Qt::white)) << "no column of that mode";

  // Current mode: phone narrows the CW columns, CW the phone ones, anything else changes nothing.
  const int cw20 = Column("20CW"), cw160 = Column("160CW"), cw10 = Column("10CW");
  grids_->ScoreView = TScoreGrids::TScoreView::CurrentMode;
  grids_->FitScoreGridColumns("LSB");
  EXPECT_EQ(score_->columnWidth(cw20), 5);
  EXPECT_GT(score_->columnWidth(ph20), 5);
  grids_->FitScoreGridColumns("RTTY");
  EXPECT_EQ(score_->columnWidth(cw20), 5);
  grids_->FitScoreGridColumns("CW");
  EXPECT_GT(score_->columnWidth(cw20), 5);
  EXPECT_EQ(score_->columnWidth(ph20), 5);
  grids_->FitScoreGridToBand("10");
  EXPECT_GT(score_->columnWidth(cw20), 5) << "the band view is not the one shown";

  // Current band: only the band's own columns, so 10 m keeps 160 m narrow.
  grids_->ScoreView = TScoreGrids::TScoreView::CurrentBand;
  grids_->FitScoreGridToBand("10");
  EXPECT_GT(score_->columnWidth(cw10), 5);
  EXPECT_EQ(score_->columnWidth(cw160), 5);
  EXPECT_EQ(score_->columnWidth(Column("TotalCW")), 5);

  // All bands and modes: every column as wide as the widest caption.
  grids_->ScoringShowAllBandsandModes1->trigger();
  EXPECT_EQ(grids_->ScoreView, TScoreGrids::TScoreView::All);
  EXPECT_EQ(score_->columnWidth(cw160), score_->columnWidth(cw20));
  EXPECT_GT(score_->columnWidth(cw160), 5);
}

}  // namespace
