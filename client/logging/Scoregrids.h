// The score displays of the main window: the score grid with its totals, its copy turned into rows on
// the left score page, the highlighted column of the logging radio's band and mode, the three views of
// the Display menu ("Scoring - Show ..."), and the multiplier page with its groups and the selected
// group's primary multipliers. Every number comes from the core; the displays only ask. The grids reach
// the window through the few controls they are handed; the window owns one, `ScoreGrids`, made with the
// score parts.
#pragma once

#include <QObject>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/TStringList.h"

class QAction;
class QColor;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
class QScrollBar;
class QTabWidget;
class QTableWidget;
class QToolButton;
class QVBoxLayout;
class QWidget;

struct TScoreGridControls {
  QTableWidget* Score = nullptr;      // sgScore
  QTableWidget* Totals = nullptr;     // sgTotals
  QWidget* ScorePanel = nullptr;      // pnScore: the bonus button stays in its row
  QWidget* ScorePage = nullptr;       // tsScore: the left copy of the grid goes in
  QTabWidget* StatusPages = nullptr;  // pcStatusMap: the multiplier page goes in after the score page
  QGroupBox* MultGroup = nullptr;     // sbMultGroup: moves to the multiplier page as its group list
  QPushButton* MoreScore = nullptr;   // bnMoreScore
  QPushButton* MoreScoreLeft = nullptr;  // bnMoreScoreLeft
  QMenu* DisplayMenu = nullptr;       // Display2: the scoring commands are added to it (none without it)
  // Makes a plain grid of the window's kind (a bare table when not given).
  QTableWidget* (*NewGrid)(QWidget* parent, const char* name, int rows, int columns) = nullptr;
  // "Recalculate Score Now": the whole score again from the log.
  std::function<void()> Recalculate;
  // The bonus window over the module's score adjustment lines (a plain message when not given).
  std::function<void(const TStringList& adjustments)> ShowMoreScore;
};

class TScoreGrids : public QObject {
 public:
  TScoreGrids(QObject* owner, const TScoreGridControls& controls);

  QTableWidget* sgScoreLeft = nullptr;
  QLineEdit* ebScoreLeft = nullptr;
  QPlainTextEdit* moMults = nullptr;
  QWidget* tsMults = nullptr;
  QLabel* pnSelectedRegion = nullptr;
  QComboBox* cbMode = nullptr;
  QToolButton *bbMultBandsLeft = nullptr, *bbMultBandsRight = nullptr;
  QScrollArea* sbPrimaryMults = nullptr;
  QAction *ScoringShowCurrentModeOnly1 = nullptr, *ScoringShowCurrentBandOnly1 = nullptr;
  QAction *ScoringShowAllBandsandModes1 = nullptr, *RecalculateScore1 = nullptr;
  enum class TScoreView { All, CurrentMode, CurrentBand };
  TScoreView ScoreView = TScoreView::All;

  // The columns of the open contest: each mode's bands, then its total.
  void SetupScoreGrid();
  void SetupScoreGrid(const TStringList& bands, const TStringList& modes);
  void SetupLeftScoreGrid();
  void RefreshScoreGrid();
  // The column of the logging radio's band and mode stands out in both score grids.
  void SetScoreHighlight(const std::string& band, const std::string& mode);
  void FitScoreGridColumns(const std::string& modeText);
  void FitScoreGridToBand(const std::string& bandText);
  void ScoringShowCurrentModeOnly1Click();
  void ScoringShowCurrentBandOnly1Click();
  void ScoringShowAllBandsandModes1Click();
  void bnMoreScoreClick();
  // The last column fills what the others leave of the grid's width.
  void FitLastScoreColumn(QTableWidget* grid);
  // The grid's bands scroll by whole bands when not every column fits its width: the bar below it
  // reaches every band and mode, the captions stay. The highlighted band is scrolled into view.
  void KeepHighlightInView();
  // Shows the band columns from the band at this place of the bar on (the ones before give way).
  void ScrollScoreBands(int first);
  QScrollBar* ScoreBandScroll() const { return sbScoreBands_; }

  void ClearMultGroupRows();
  void AddMultGroupRow(const std::string& name);
  // The group rows of the contest afresh, the first selected.
  void RebuildMultGroups(const TStringList& groups);
  void pnMultGroupClick(const std::string& name);
  void SelectMultGroup(int index);
  void ShowPrimaryMultsOfGroup();
  void RefreshPrimaryMultColours();
  void cbModeChange();
  void bbMultBandsLeftClick();
  void bbMultBandsRightClick();

  // The selected multiplier group's rows (tests read them).
  struct TPrimaryMultRow {
    QLabel* Name = nullptr;
    std::vector<QLabel*> Bands;
  };
  const std::vector<TPrimaryMultRow>& PrimaryMultRows() const { return primaryMultRows_; }
  const std::vector<QLabel*>& MultGroupRows() const { return multGroupRows_; }

 private:
  void CreateScorePage();
  void CreateScoreBandScroll();
  // The first column of each band's columns in the score grid (the mode totals one band of their own).
  std::vector<int> ScoreBandStarts() const;
  void CreateMultsPage();
  void CreateScoringCommands();
  void PaintScoreGrids();
  int ScoreTextWidth(const char* text) const;
  void AddPrimaryMultRow(QWidget* rows, const std::string& mult, const TStringList& bands);
  void MoveMultBandWindow(int step);
  QColor ButtonColour() const;

  TScoreGridControls controls_;
  QTableWidget* sgScore_ = nullptr;
  QTableWidget* sgTotals_ = nullptr;
  std::vector<std::string> scoreHeaders_;   // the score grid's column headers after column 0
  int scoreTotalColumn_[3] = {-1, -1, -1};  // "TotalCW", "TotalPH", "TotalRY"
  int scoreHighlight_ = -1;
  QScrollBar* sbScoreBands_ = nullptr;
  int scorePanelHeight_ = 0;  // the score panel's height without the bar
  QVBoxLayout* groupRowsLayout_ = nullptr;
  std::vector<QLabel*> multGroupRows_;
  int selectedMultGroup_ = -1;
  std::vector<TPrimaryMultRow> primaryMultRows_;
};
