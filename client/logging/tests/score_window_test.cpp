// The score, multiplier, needs and rate displays and the revising and deleting of QSOs, through the main
// window over a copy of the demo installation with the real state QSO party module and call database.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTableWidget>
#include <QToolButton>
#include <QTreeWidget>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "client/core/Appunit.h"
#include "client/core/Standingforms.h"
#include "client/core/Tovraclientmain.h"
#include "client/core/tests/installation_fixture.h"
#include "client/core/tests/mainwindow_fixture.h"
#include "client/logging/Editqso.h"
#include "client/logging/Logrevisions.h"
#include "client/logging/LogListView.h"
#include "client/logging/LogServices.h"
#include "client/logging/tests/DemoPartyWindow.h"
#include "client/logging/Needspanels.h"
#include "client/logging/Scoregrids.h"
#include "platform/ui/Form.h"
#include "platform/ui/Messages.h"
#include "platform/ui/tests/EventWait.h"

namespace {

const testing::Environment* const g_environment = testing::AddGlobalTestEnvironment(new TQtEnvironment);

using TStrings = std::vector<std::string>;

class ScoreWindowTest : public DemoPartyWindowTest {
 public:
  ScoreWindowTest() : DemoPartyWindowTest("scorewindow") {}

 protected:
  void Tune(int64_t hz, const char* mode) {
    core_->RadioPair->Left.SetFrequency(hz);
    core_->RadioPair->Left.SetMode(mode);
    window_->ebLeftFreq->setText(QString::number(hz / 1000.0, 'f', 2));
    window_->pnLeftMode->setText(mode);
  }
  void Type(const std::string& text) {
    window_->ebLeftQSOEntry->clear();
    for (char c : text) window_->ebLeftQSOEntry->insert(QString(QChar(c)));
  }
  void Log(const std::string& text) {
    Type(text);
    ASSERT_TRUE(window_->SilentlyLogQso(false)) << messages_.LastText();
  }
  static std::string Cell(const QTableWidget* grid, int row, int column) {
    const QTableWidgetItem* item = grid->item(row, column);
    return item != nullptr ? item->text().toStdString() : "";
  }
  int ScoreColumn(const std::string& header) const {
    for (int c = 0; c < window_->sgScore->columnCount(); ++c)
      if (Cell(window_->sgScore, 0, c) == header) return c;
    return -1;
  }
  // Every cell of the score grid, the totals and the left page, row by row.
  TStrings Displays() const {
    TStrings cells;
    for (const QTableWidget* grid : {window_->sgScore, window_->sgTotals, window_->ScoreGrids->sgScoreLeft})
      for (int r = 0; r < grid->rowCount(); ++r)
        for (int c = 0; c < grid->columnCount(); ++c) cells.push_back(Cell(grid, r, c));
    cells.push_back(window_->ScoreGrids->ebScoreLeft->text().toStdString());
    return cells;
  }
  TStrings BandCaptions(const TScoreGrids::TPrimaryMultRow& row) const {
    TStrings bands;
    for (const QLabel* cell : row.Bands) bands.push_back(cell->text().toStdString());
    return bands;
  }
  static QColor Colour(const QWidget* w) { return w->palette().color(QPalette::Window); }
  TStrings QsoLines(const std::string& file) const {
    TStrings lines;
    for (const std::string& line : Lines(file))
      if (line.find("QSO:") != std::string::npos) lines.push_back(line);
    return lines;
  }
  // The revise dialog, as the operator fills it: a new band and a new exchange, then Save.
  void ScriptRevision(const std::string& band, const std::string& exchange) {
    SetShowModalHookForTests([band, exchange](TForm* form) {
      auto* dialog = dynamic_cast<TfmEditQso*>(form);
      if (dialog == nullptr) return UnexpectedForm(form);
      if (!band.empty()) dialog->cbNewBand->setCurrentText(QString::fromStdString(band));
      if (!exchange.empty()) dialog->ebRevQso->setText(QString::fromStdString(exchange));
      dialog->bnSaveClick();
      return static_cast<int>(mrOk);
    });
  }
};

TEST_F(ScoreWindowTest, AScriptedContestShowsItsNumbersLiveAndAfterARecalculation) {
  ASSERT_EQ(Cell(window_->sgScore, 0, 1), "160CW");
  const int cw20 = ScoreColumn("20CW"), cw40 = ScoreColumn("40CW"), cwTotal = ScoreColumn("TotalCW");
  const int phTotal = ScoreColumn("TotalPH");
  ASSERT_GT(cw20, 0);
  ASSERT_GT(phTotal, cwTotal);
  TStringList modes;
  core_->GetModeNames(modes);
  EXPECT_EQ(window_->sgScore->columnCount(), 8 * modes.Count() + modes.Count() + 2);

  Log("K3AAA 599 KEN");
  Log("K3BBB 599 SUS");
  Tune(7025000, "CW");
  Log("K3AAA 599 KEN");
  Tune(14200000, "USB");
  Log("K3CCC 59 NCC");

  EXPECT_EQ(Cell(window_->sgScore, 1, cw20), "2");
  EXPECT_EQ(Cell(window_->sgScore, 1, cw40), "1");
  EXPECT_EQ(Cell(window_->sgScore, 1, cwTotal), "3");
  EXPECT_EQ(Cell(window_->sgScore, 1, phTotal), "1");
  EXPECT_EQ(Cell(window_->sgScore, 2, cw20), std::to_string(core_->GetMultCountOnBandMode(20, "CW")));
  EXPECT_EQ(Cell(window_->sgTotals, 1, 0), "4");
  EXPECT_EQ(Cell(window_->sgTotals, 2, 0), std::to_string(core_->GetMultCount()));
  EXPECT_EQ(Cell(window_->sgTotals, 3, 0), std::to_string(core_->GetTotalScore()));
  EXPECT_GT(core_->GetTotalScore(), 0);
  EXPECT_EQ(window_->ScoreGrids->ebScoreLeft->text().toStdString(), "Score = " + std::to_string(core_->GetTotalScore()));
  // The left page holds the grid's columns as rows, and the totals last.
  EXPECT_EQ(Cell(window_->ScoreGrids->sgScoreLeft, cw20, 0), "20CW");
  EXPECT_EQ(Cell(window_->ScoreGrids->sgScoreLeft, cw20, 1), "2");
  EXPECT_EQ(Cell(window_->ScoreGrids->sgScoreLeft, window_->ScoreGrids->sgScoreLeft->rowCount() - 1, 1), "4");

  // The whole score again from the log view file gives the same displays.
  const TStrings live = Displays();
  window_->ScoreGrids->RecalculateScore1->trigger();
  EXPECT_EQ(Displays(), live);
  // A resume replays the log and shows the same.
  core_->CloseDupeData();
  core_->CloseContest();
  core_->SetContestName("Delaware QSO Party");
  ASSERT_TRUE(core_->OpenContest());
  window_->ResumePreviousContest();
  EXPECT_EQ(Displays(), live);

  // The multiplier groups, and Kent worked on 20 and 40 m in CW.
  ASSERT_FALSE(window_->ScoreGrids->MultGroupRows().empty());
  bool kent = false;
  for (const auto& row : window_->ScoreGrids->PrimaryMultRows()) {
    if (row.Name->text() != "KEN") continue;
    kent = true;
    for (QLabel* cell : row.Bands)
      EXPECT_EQ(Colour(cell), (cell->text() == "20" || cell->text() == "40") ? QColor(Qt::yellow) : QColor(Qt::white))
          << cell->text().toStdString();
  }
  EXPECT_TRUE(kent);

  window_->MoveScoretoLeftPanel1->trigger();
  QApplication::processEvents();
  std::filesystem::create_directories(TOVRA_TEST_OUTPUT_DIR);
  window_->grab().save(TOVRA_TEST_OUTPUT_DIR "/score_page.png");
  window_->pcStatusMap->setCurrentWidget(window_->ScoreGrids->tsMults);
  QApplication::processEvents();
  window_->grab().save(TOVRA_TEST_OUTPUT_DIR "/score_mults.png");
  window_->MoveScoretoLeftPanel1->trigger();
  window_->grab().save(TOVRA_TEST_OUTPUT_DIR "/score_panel.png");
}

// The party counts CW, PH and RY: each band's columns stand side by side, and the grid, narrower than
// its columns, keeps the band being worked in view with all its modes and the captions.
TEST_F(ScoreWindowTest, AMixedContestsGridShowsEveryModeOfTheBandWorked) {
  window_->resize(1280, 800);
  window_->show();
  ASSERT_TRUE(ServeUntil([&] { return window_->sgScore->viewport()->width() > 100; }));
  const QTableWidget* grid = window_->sgScore;
  ASSERT_EQ(Cell(grid, 0, 1), "160CW");
  EXPECT_EQ(Cell(grid, 0, 2), "160PH");
  EXPECT_EQ(Cell(grid, 0, 3), "160RY");
  auto inView = [grid](int column) {
    const int x = grid->columnViewportPosition(column);
    return column > 0 && !grid->isColumnHidden(column) && x >= 0 &&
           x + grid->columnWidth(column) <= grid->viewport()->width();
  };
  Tune(14030000, "CW");
  Log("K3AAA 599 KEN");
  Tune(14250000, "USB");
  Log("K3BBB 59 SUS");
  Tune(28450000, "USB");
  Log("K3CCC 59 NCC");
  for (const char* band : {"20", "10"}) {
    SCOPED_TRACE(band);
    Tune(std::string(band) == "20" ? 14250000 : 28450000, "USB");
    window_->ShowRadioValues(1);
    const int cw = ScoreColumn(std::string(band) + "CW"), ph = ScoreColumn(std::string(band) + "PH");
    ASSERT_EQ(ph, cw + 1) << "PH beside CW";
    EXPECT_TRUE(inView(cw) && inView(ph));
    EXPECT_EQ(Cell(grid, 1, ph), "1");
    EXPECT_EQ(Cell(grid, 1, cw), std::string(band) == "20" ? "1" : "0");
    EXPECT_EQ(grid->columnViewportPosition(0), 0) << "the captions stay";
  }
  EXPECT_EQ(Cell(grid, 1, ScoreColumn("TotalCW")), "1");
  EXPECT_EQ(Cell(grid, 1, ScoreColumn("TotalPH")), "2");
  EXPECT_EQ(Cell(window_->sgTotals, 1, 0), "3");
  std::filesystem::create_directories(TOVRA_TEST_OUTPUT_DIR);
  window_->grab().save(TOVRA_TEST_OUTPUT_DIR "/score_mixed_grid.png");
}

// The party's grid has 24 band and mode columns and the mode totals, more than its width holds: QSOs on
// 80, 20 and 10 m in two modes are each in a column the bar below the grid scrolls into view, the
// captions stay, and the worked band follows the radio. "Show All Bands and Modes" after the current
// band view gives every column its width again, every one reachable.
TEST_F(ScoreWindowTest, TheMixedGridReachesEveryBandAndModeByItsBar) {
  window_->resize(1280, 800);
  window_->show();
  ASSERT_TRUE(ServeUntil([&] { return window_->sgScore->viewport()->width() > 100; }));
  QTableWidget* grid = window_->sgScore;
  QScrollBar* bar = window_->ScoreGrids->ScoreBandScroll();
  const int last = grid->columnCount() - 1;
  ASSERT_EQ(last, 8 * 3 + 3 + 1);
  auto inView = [grid](int column) {
    const int x = grid->columnViewportPosition(column);
    return column > 0 && !grid->isColumnHidden(column) && x >= 0 &&
           x + grid->columnWidth(column) <= grid->viewport()->width();
  };
  // Every column shown whole at some place of the bar, and at each place the captions and the band
  // columns from the first shown on, a band's modes side by side.
  auto reachable = [&] {
    std::set<std::string> seen;
    for (int place = bar->minimum(); place <= bar->maximum(); ++place) {
      bar->setValue(place);
      EXPECT_EQ(grid->columnViewportPosition(0), 0) << "the captions stay";
      for (int c = 1; c < last; ++c)
        if (inView(c)) seen.insert(Cell(grid, 0, c));
    }
    return seen;
  };
  const struct {
    int64_t Hz;
    const char* Mode;
    const char* Entry;
  } qsos[] = {{3530000, "CW", "K3AAA 599 KEN"}, {3850000, "LSB", "K3BBB 59 SUS"}, {14030000, "CW", "K3CCC 599 NCC"},
              {14250000, "USB", "K3DDD 59 KEN"},  {28030000, "CW", "K3EEE 599 SUS"}, {28450000, "USB", "K3FFF 59 NCC"}};
  for (const auto& q : qsos) {
    Tune(q.Hz, q.Mode);
    window_->ShowRadioValues(1);
    Log(q.Entry);
    // The band and mode just worked stand in view, highlighted.
    const std::string header = std::to_string(q.Hz < 4000000 ? 80 : q.Hz < 15000000 ? 20 : 10) +
                               (std::string(q.Mode) == "CW" ? "CW" : "PH");
    EXPECT_TRUE(inView(ScoreColumn(header))) << header;
  }
  EXPECT_TRUE(bar->isVisible()) << "the grid is narrower than its columns";
  std::set<std::string> all;
  for (int c = 1; c < last; ++c) all.insert(Cell(grid, 0, c));
  EXPECT_EQ(reachable(), all);
  for (const char* header : {"80CW", "80PH", "20CW", "20PH", "10CW", "10PH"})
    EXPECT_EQ(Cell(grid, 1, ScoreColumn(header)), "1") << header;
  EXPECT_EQ(Cell(grid, 1, ScoreColumn("TotalCW")), "3");
  EXPECT_EQ(Cell(grid, 1, ScoreColumn("TotalPH")), "3");
  EXPECT_EQ(Cell(window_->sgTotals, 1, 0), "6");
  // The bar lies below the grid, whose score row stays whole above it.
  ASSERT_TRUE(ServeUntil([&] { return bar->mapTo(window_, QPoint(0, 0)).y() >= grid->mapTo(window_, QPoint(0, grid->height())).y(); }))
      << "the bar is not below the grid";
  EXPECT_LE(grid->rowViewportPosition(3) + grid->rowHeight(3), grid->viewport()->height());
  EXPECT_GT(bar->height(), 0);
  EXPECT_GE(window_->lvMainLog->mapTo(window_, QPoint(0, 0)).y(), bar->mapTo(window_, QPoint(0, bar->height())).y())
      << "the log list covers the bar";

  window_->ScoreGrids->ScoringShowCurrentBandOnly1->trigger();
  EXPECT_EQ(grid->columnWidth(ScoreColumn("80CW")), 5);
  window_->ScoreGrids->ScoringShowAllBandsandModes1->trigger();
  bar->setValue(0);  // from the first band on: no column gives way
  for (int c = 1; c < last; ++c) EXPECT_EQ(grid->columnWidth(c), grid->columnWidth(1)) << Cell(grid, 0, c);
  EXPECT_GT(grid->columnWidth(1), 5);
  EXPECT_EQ(reachable(), all);
  std::filesystem::create_directories(TOVRA_TEST_OUTPUT_DIR);
  bar->setValue(bar->maximum());
  window_->grab().save(TOVRA_TEST_OUTPUT_DIR "/score_mixed_grid_scrolled.png");
}

TEST_F(ScoreWindowTest, ViewModesAndTheBandWindow) {
  const int cw20 = ScoreColumn("20CW"), ph20 = ScoreColumn("20PH"), cw160 = ScoreColumn("160CW");
  Tune(14200000, "USB");
  window_->ScoreGrids->ScoringShowCurrentModeOnly1->trigger();
  EXPECT_EQ(window_->sgScore->columnWidth(cw20), 5) << "phone narrows the CW columns";
  EXPECT_GT(window_->sgScore->columnWidth(ph20), 5);
  window_->ScoreGrids->FitScoreGridColumns("RTTY");  // changes nothing
  EXPECT_EQ(window_->sgScore->columnWidth(cw20), 5);
  window_->ScoreGrids->FitScoreGridColumns("CW");
  EXPECT_GT(window_->sgScore->columnWidth(cw20), 5);
  EXPECT_EQ(window_->sgScore->columnWidth(ph20), 5);

  Tune(28025000, "CW");
  window_->ScoreGrids->ScoringShowCurrentBandOnly1->trigger();
  EXPECT_GT(window_->sgScore->columnWidth(ScoreColumn("10CW")), 5);
  EXPECT_EQ(window_->sgScore->columnWidth(cw160), 5) << "160 m is not the band 10";
  window_->ScoreGrids->ScoringShowAllBandsandModes1->trigger();
  EXPECT_EQ(window_->sgScore->columnWidth(cw160), window_->sgScore->columnWidth(cw20));
  EXPECT_GT(window_->sgScore->columnWidth(cw160), 5);

  // Eight bands: 1 to 6, then 2 to 7, 3 to 8, and no further; left goes back.
  ASSERT_FALSE(window_->ScoreGrids->PrimaryMultRows().empty());
  const auto& row = window_->ScoreGrids->PrimaryMultRows().front();
  EXPECT_EQ(BandCaptions(row), (TStrings{"160", "80", "40", "20", "15", "10"}));
  window_->ScoreGrids->bbMultBandsRight->click();
  EXPECT_EQ(BandCaptions(row), (TStrings{"80", "40", "20", "15", "10", "6"}));
  window_->ScoreGrids->bbMultBandsRight->click();
  window_->ScoreGrids->bbMultBandsRight->click();
  EXPECT_EQ(BandCaptions(row), (TStrings{"40", "20", "15", "10", "6", "2"}));
  for (int i = 0; i < 3; ++i) window_->ScoreGrids->bbMultBandsLeft->click();
  EXPECT_EQ(BandCaptions(row), (TStrings{"160", "80", "40", "20", "15", "10"}));
  // The selected group clicked again changes nothing.
  const size_t rows = window_->ScoreGrids->PrimaryMultRows().size();
  window_->ScoreGrids->pnMultGroupClick(window_->ScoreGrids->MultGroupRows().front()->text().toStdString());
  EXPECT_EQ(window_->ScoreGrids->PrimaryMultRows().size(), rows);
}

TEST_F(ScoreWindowTest, NeedsCellsFollowTheStationAndTheRadiosBand) {
  Log("K3AAA 599 KEN");
  Type("K3AAA 599 KEN");
  std::vector<QLabel*>& cells = window_->NeedsPanels->NeedsCells(window_->NeedsPanels->pnLeftQSONeeds);
  ASSERT_EQ(cells.size(), 8u);
  for (QLabel* cell : cells) {
    if (cell->text() == "20") {
      EXPECT_EQ(Colour(cell), QColor(Qt::red));
      EXPECT_FALSE(cell->isEnabled()) << "the radio's own band is never clicked";
    } else {
      EXPECT_TRUE(cell->isEnabled()) << cell->text().toStdString();
    }
  }
  // A band click sends the QSY message with the band on the side.
  std::string sent;
  window_->SendQsyToBand = [&sent](int side, const std::string& band) { sent = std::to_string(side) + band; };
  QMouseEvent release(QEvent::MouseButtonRelease, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
  QApplication::sendEvent(cells.front(), &release);
  EXPECT_EQ(sent, "1160");
  Type("");
  for (QLabel* cell : cells) EXPECT_EQ(cell->isEnabled(), cell->text() != "20");
}

// At an operator's screen sizes every needs row shows its mode and bands whole, on both sides: each
// mode choice's text fits the field its frame leaves, and each band cell holds its number.
TEST_F(ScoreWindowTest, NeedsRowsShowTheirModeAndBandsWhole) {
  TNeedsPanels& needs = *window_->NeedsPanels;
  for (const QSize size : {QSize(1600, 1000), QSize(1280, 800)}) {
    window_->resize(size);
    QApplication::processEvents();
    for (QLabel* panel : {needs.pnLeftMultNeeds, needs.pnRightMultNeeds, needs.pnLeftQSONeeds, needs.pnRightQSONeeds}) {
      const std::string where = panel->objectName().toStdString() + " at " + std::to_string(size.width()) + "x" +
                                std::to_string(size.height());
      auto* mode = panel->findChild<QComboBox*>(panel->objectName() + "Mode");
      ASSERT_NE(mode, nullptr) << where;
      ASSERT_TRUE(mode->isVisible()) << where << ": the party has more than one mode";
      QStyleOptionComboBox option;
      option.initFrom(mode);
      option.editable = false;
      option.currentText = mode->currentText();
      const QRect field =
          mode->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, mode);
      const QFontMetrics metrics = mode->fontMetrics();
      EXPECT_GE(field.width(), metrics.horizontalAdvance(mode->currentText())) << where << " " << mode->currentText().toStdString();
      EXPECT_GE(field.height(), metrics.height()) << where << " " << mode->currentText().toStdString();
      for (const QLabel* cell : needs.NeedsCells(panel)) {
        const QRect inside = cell->contentsRect();
        EXPECT_GE(inside.width(), cell->fontMetrics().horizontalAdvance(cell->text())) << where << " " << cell->text().toStdString();
        EXPECT_GE(inside.height(), cell->fontMetrics().height()) << where << " " << cell->text().toStdString();
      }
    }
  }
}

TEST_F(ScoreWindowTest, RatesOfThePositionAndOfTheTeam) {
  // The refresh thread's first pass comes at once (the window's closing stops the thread).
  ASSERT_TRUE(ServeUntil([this] { return !Cell(window_->sgPosRate, 1, 1).empty(); }));
  EXPECT_EQ(Cell(window_->sgPosRate, 1, 1), "0");
  Log("K3AAA 599 KEN");
  Log("K3BBB 599 SUS");
  window_->RefreshPositionRates();
  EXPECT_EQ(Cell(window_->sgPosRate, 1, 1), "12");
  EXPECT_EQ(Cell(window_->sgPosRate, 1, 2), "2");
  // A record longer than 19 characters is cut: a cut number keeps its leading digits, a missing one
  // leaves its cell empty.
  window_->ShowTeamRates("RATES:120,345,67");
  EXPECT_EQ((TStrings{Cell(window_->sgTeamRate, 1, 1), Cell(window_->sgTeamRate, 1, 2), Cell(window_->sgTeamRate, 1, 3)}),
            (TStrings{"120", "345", "67"}));
  window_->ShowTeamRates("RATES:1200000,3450000,6");
  EXPECT_EQ((TStrings{Cell(window_->sgTeamRate, 1, 1), Cell(window_->sgTeamRate, 1, 2), Cell(window_->sgTeamRate, 1, 3)}),
            (TStrings{"1200000", "34500", ""}));
}

TEST_F(ScoreWindowTest, TheSessionClockShowsTheTimeLeftAndGivesTheRadiosTheSession) {
  std::string start, end;
  window_->GiveRadiosSessionTimes = [&](const std::string& s, const std::string& e) {
    start = s;
    end = e;
  };
  window_->tmSessionTimer();
  EXPECT_TRUE(window_->windowTitle().toStdString().rfind(window_->BaseCaption, 0) == 0);
  for (const std::string& time : {start, end}) {
    ASSERT_EQ(time.size(), 19u) << time;
    EXPECT_EQ(time[2], '/');
    EXPECT_EQ(time[13], ':');
  }
}

TEST_F(ScoreWindowTest, ARevisionMovesTheQsoToAnotherBandAndIsRecordedEverywhere) {
  Log("K3AAA 599 KEN");
  const std::string id = window_->lvMainLog->Text(0, 0).toStdString();
  ScriptRevision("40", "K3AAA 579 SUS");
  window_->LogRevisions->ReviseLastLogEntry1->trigger();
  const TStrings logged = QsoLines("TovraClientLogView.log");
  ASSERT_EQ(logged.size(), 1u);
  EXPECT_NE(logged[0].find(" 7025 CW "), std::string::npos) << logged[0];
  EXPECT_NE(logged[0].find("K3AAA 579 SUS"), std::string::npos) << logged[0];
  const TStrings revisions = Lines("TovraClientRevLog.log");
  ASSERT_FALSE(revisions.empty());
  EXPECT_EQ(revisions.back().rfind("REV_QSO:" + id + " ", 0), 0u) << revisions.back();
  EXPECT_NE(revisions.back().find(" 7025 "), std::string::npos);
  const TStrings queued = Lines("TovraMsgForSvrRecon.log");
  ASSERT_EQ(queued.size(), 2u);
  EXPECT_NE(queued[1].find("REV_QSO:" + id), std::string::npos) << queued[1];
  const int khz = window_->Logs().MainLog.Roles.Frequency + 1;
  EXPECT_EQ(window_->lvMainLog->Text(0, khz).toStdString(), "7025");
  EXPECT_EQ(window_->StatusPanelText(2).toStdString(), "Saving revised Log Entry ");

  // Cancelled: nothing changes.
  messages_.WatchForms();
  messages_.OnForm("fmEditQso", [](TForm*) { return static_cast<int>(mrCancel); });
  window_->LogRevisions->ReviseLastLogEntry1->trigger();
  messages_.ForgetForm("fmEditQso");
  EXPECT_EQ(QsoLines("TovraClientLogView.log"), logged);
  EXPECT_EQ(window_->StatusPanelText(2).toStdString(), "Revision cancelled");
}

TEST_F(ScoreWindowTest, TheReviseDialogSplitsTheEntryAsItIsTypedAndEnterSaves) {
  Log("K3AAA 599 KEN");
  TStrings parsed;
  bool note = false;
  int width = 0;
  SetShowModalHookForTests([&](TForm* form) {
    auto* dialog = dynamic_cast<TfmEditQso*>(form);
    if (dialog == nullptr) return UnexpectedForm(form);
    width = dialog->sgEditCheck->columnWidth(1);
    dialog->sgEditCheck->setColumnWidth(1, 77);
    dialog->ebRevQso->setText("w1aw 599 ncc");
    parsed = dialog->RevisedValues();
    note = dialog->lblNote->isVisibleTo(dialog);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
    QApplication::sendEvent(dialog->ebRevQso, &enter);
    return static_cast<int>(mrNone);
  });
  window_->LogRevisions->ReviseLastLogEntry1->trigger();
  EXPECT_EQ(parsed, (TStrings{"W1AW", "599", "NCC"}));
  EXPECT_TRUE(note);
  EXPECT_NE(QsoLines("TovraClientLogView.log")[0].find("W1AW 599 NCC"), std::string::npos);
  window_->LogRevisions->ReviseLastLogEntry1->trigger();
  EXPECT_EQ(width, 77) << "the operator's column widths are kept for the next revision";
}

TEST_F(ScoreWindowTest, DeletingTakesTheQsoOutOfTheListTheFileAndTheScore) {
  Log("K3AAA 599 KEN");
  Log("K3BBB 599 SUS");
  const int before = core_->GetTotalScore();
  QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);

  // Not focused: nothing happens.
  window_->ebLeftQSOEntry->setFocus();
  window_->lvMainLog->SelectRow(1);
  QApplication::sendEvent(window_->lvMainLog, &del);
  EXPECT_EQ(window_->lvMainLog->RowCount(), 2);

  QApplication::setActiveWindow(window_);
  window_->lvMainLog->setFocus();
  ASSERT_TRUE(window_->lvMainLog->hasFocus());
  QApplication::sendEvent(window_->lvMainLog, &del);
  EXPECT_EQ(window_->lvMainLog->RowCount(), 1);
  EXPECT_EQ(QsoLines("TovraClientLogView.log").size(), 1u);
  EXPECT_LT(core_->GetTotalScore(), before);
  EXPECT_EQ(Lines("TovraClientRevLog.log").back().rfind("RMV_QSO:", 0), 0u);
  EXPECT_EQ(Cell(window_->sgTotals, 1, 0), "1");

  // A QSO of another position is refused, offline too.
  window_->Logs().MainLog.Items[0].SetId("1B");
  window_->lvMainLog->setFocus();
  window_->lvMainLog->SelectRow(0);
  const std::string refused = "You can only delete this entry ( 1B) at the operating position of origin.";
  messages_.ExpectMessage(refused);
  QApplication::sendEvent(window_->lvMainLog, &del);
  EXPECT_EQ(window_->lvMainLog->RowCount(), 1);
  EXPECT_EQ(messages_.LastText(), refused);
  messages_.ExpectMessage("You are about to delete the most recently logged QSO. Continue?", mrYes);
  messages_.ExpectMessage(refused);
  window_->LogRevisions->RemoveLastLogEntry1->trigger();
  EXPECT_EQ(messages_.LastText(), refused);
  EXPECT_EQ(window_->lvMainLog->RowCount(), 1);
}

}  // namespace
