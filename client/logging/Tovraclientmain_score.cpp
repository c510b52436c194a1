// TLoggingWindowSection: the contest's standing on the main window: the score grid with its totals and its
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
#include "client/logging/Checkgrid.h"
#include "client/logging/LogServices.h"
#include "client/logging/LogText.h"
#include "client/logging/Needspanels.h"
#include "client/logging/Scoregrids.h"
#include "client/logging/Scorecells.h"
#include "platform/core/TextUtil.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Messages.h"
#include "platform/ui/QtText.h"
#include "strfcns/Strfcns.h"

namespace {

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

void TLoggingWindowSection::CreateScoreParts() {
  TfmTovraClientMain& w = Window();
  // The score grids, their left page and the multiplier page.
  ScoreGrids = new TScoreGrids(&w, {.Score = w.sgScore,
                                    .Totals = w.sgTotals,
                                    .ScorePanel = w.pnScore,
                                    .ScorePage = w.tsScore,
                                    .StatusPages = w.pcStatusMap,
                                    .MultGroup = w.sbMultGroup,
                                    .MoreScore = w.bnMoreScore,
                                    .MoreScoreLeft = w.bnMoreScoreLeft,
                                    .DisplayMenu = w.Display2,
                                    .NewGrid = &TfmTovraClientMain::NewGrid,
                                    .Recalculate = [this] { RefreshScoreDisplays(); },
                                    .ShowMoreScore =
                                        [this](const TStringList& adjustments) {
                                          if (ShowMoreScore) ShowMoreScore(adjustments);
                                          else ShowMessage(adjustments.Empty() ? std::string("No score adjustments")
                                                                               : adjustments.Text());
                                        }});

  // The needs panels of both entry sides.
  NeedsPanels = new TNeedsPanels(
      &w, {.Entry = {w.pnLeftQSOEntry, w.pnRightQSOEntry},
           .MultNeeds = {pnLeftMultNeeds, pnRightMultNeeds},
           .EntryCall = [this](int side) { return CheckGrid->GetEntryCall(side, 30); },
           .DupeCheckCall = [this](int side, std::string& call) { return CheckGrid->FormDupeCheckCall(side, call); },
           .EntryMult = [this](int side) { return CheckGrid->MultItem(side); },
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
  addStrip(w.pnScore, "pbScore", "Scoring");
  addStrip(w.findChild<QWidget*>("pnRates"), "pbRates", "Rates");
  addStrip(w.pnQSO, "pbQSO", "QSO Entry");
  if (auto* row = qobject_cast<QHBoxLayout*>(w.pnLogs->layout())) {
    auto* strip = new TCaptionStrip(w.pnLogs, "pbLogs", [this] {
      const TfmTovraClientMain& window = Window();
      return window.ViewLocalLog1->isChecked() ? QString("Local Log")
             : window.ViewTeamLog1 != nullptr && window.ViewTeamLog1->isChecked() ? QString("Team Log")
                                                                                   : QString();
    });
    row->insertWidget(0, strip);
    for (QAction* view : {w.ViewLocalLog1, w.ViewTeamLog1})
      if (view != nullptr) QObject::connect(view, &QAction::triggered, strip, [strip] { strip->update(); });
  }

  QObject::connect(w.tmSession, &QTimer::timeout, &w, [this] { tmSessionTimer(); });

  // The steps of the contest set-up and of logging that these displays fill.
  w.ContestWork.SetupScoreGrids = [this] {
    ScoreGrids->SetupScoreGrid();
    ScoreGrids->SetupLeftScoreGrid();
  };
  w.ContestWork.ResetScoreColumnWidths = [this] { ScoreGrids->ScoringShowAllBandsandModes1Click(); };
  w.ContestWork.RefreshScoreGrid = [this] {
    ScoreGrids->RefreshScoreGrid();
    ScoreGrids->RefreshPrimaryMultColours();  // a resume's replay marks the multipliers after the group rows were built
  };
  // The log panel's layout places the list below the score panel or in its room when the score moves.
  w.ContestWork.FitLogPanel = [this] { Window().pnLogs->updateGeometry(); };
  w.ContestWork.SetupNeedsPanels = [this] {
    NeedsPanels->SetupNeedsPanels();
  };
  w.ContestWork.RebuildMultGroupPanels = [this](const TStringList& groups) { ScoreGrids->RebuildMultGroups(groups); };
  EntryWork.RefreshPrimaryMultColours = [this] { ScoreGrids->RefreshPrimaryMultColours(); };
  EntryWork.RefreshNeedsPanels = [this](int side) { NeedsPanels->RefreshNeedsPanels(side); };
  if (!TfmTovraClientMain::ThreadWork().RatesRefresh)
    TfmTovraClientMain::ThreadWork().RatesRefresh = [] {
      if (fmTovraClientMain != nullptr) fmTovraClientMain->RefreshPositionRates();
    };
}

// ---- score

void TLoggingWindowSection::RefreshScoreDisplays() {
  if (Core() == nullptr) return;
  TTovraClientApp& core = *Core();
  tovra::logging::TLogServices& logs = Window().Logs();
  // The file is what is replayed: it holds every revision first.
  if (!logs.MainLog.Captions.empty() && !logs.MainLogFile.SaveLogViewFile(false))
    ShowMessage("The log view file " + logs.MainLogFile.Path() + " could not be written");
  core.ClearScore();
  core.ClearDupes();
  logs.LogView.RestoreDupeDataFromLogViewLogs();
  logs.LogView.InitCategoryPoints();
  ScoreGrids->RefreshScoreGrid();
  ScoreGrids->RefreshPrimaryMultColours();
  if (core.HostDefinition.SpellingOn) core.RebuildSpellingStatusFromLog();
  if (EntryWork.RefreshSpellingStatus) EntryWork.RefreshSpellingStatus();
}

void TLoggingWindowSection::SetScoreHighlight(const std::string& band, const std::string& mode) {
  ScoreGrids->SetScoreHighlight(band, mode);
}
void TLoggingWindowSection::FitScoreGridToBand(const std::string& bandText) {
  ScoreGrids->FitScoreGridToBand(bandText);
}
void TLoggingWindowSection::RefreshNeedsPanels(int side) { NeedsPanels->RefreshNeedsPanels(side); }

// ---- rates

void TLoggingWindowSection::RefreshPositionRates() {
  int ten = 0, sixty = 0, hour = 0;
  if (Core() != nullptr) {
    Core()->UpdateRates();
    Core()->GetRates(ten, sixty, hour);
  }
  QTableWidget* rates = Window().sgPosRate;
  SetCell(rates, 1, 1, std::to_string(ten));
  SetCell(rates, 1, 2, std::to_string(sixty));
  SetCell(rates, 1, 3, std::to_string(hour));
}

void TLoggingWindowSection::ShowTeamRates(const std::string& record) {
  // Split at colons and commas; the first word is the keyword.
  const std::vector<std::string> words = tovra::logging::SplitWords(CutText(record, 19), ":,");
  for (int c = 1; c <= 3; ++c)
    SetCell(Window().sgTeamRate, 1, c, c < static_cast<int>(words.size()) ? words[c] : std::string());
}

// ---- session clock

void TLoggingWindowSection::tmSessionTimer() {
  if (Core() == nullptr || !Core()->Contest) return;
  char remaining[60] = "", end[21] = "", start[21] = "";
  Core()->GetRemainingSessionTime(remaining, 59);
  Window().setWindowTitle(ToQString(BaseCaption + remaining));
  Core()->GetSessionEndTime(end, 20);
  Core()->GetSessionStartTime(start, 20);
  if (GiveRadiosSessionTimes) GiveRadiosSessionTimes(SessionTimeOrDefault(start), SessionTimeOrDefault(end));
}
