// The next county panels and the county status panels on their own, without the main window: a core
// over the contest double and a few bare controls. A county change against the module's crossings, the
// pick from the crossings popup, the throttled detection restart, the you-are-in grid with its trends,
// the search summary from the next county labels, the county results window and the Maps tab.
#include <gtest/gtest.h>

#include <QAction>
#include <QGridLayout>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QWidget>

#include <memory>
#include <string>
#include <vector>

#include "client/contesthost/tests/contesthost_fixture.h"
#include "client/gps/Countyresults.h"
#include "client/gps/Countystatuspanels.h"
#include "client/gps/Gpspaint.h"
#include "client/gps/Nextcountypanels.h"

namespace {

std::string Text(const QLabel* label) { return label->text().toStdString(); }

// Qt returns a null item for a cell that was never set, so an unset cell and a blank one both read
// as "". A check against "" therefore holds whether a refresh removes the item or only empties its
// text.
std::string Cell(const QTableWidget* grid, int row, int column) {
  const QTableWidgetItem* cell = grid->item(row, column);
  return cell != nullptr ? cell->text().toStdString() : std::string();
}

// Builds the core first, then bare controls under one parent window, then the two panel sets that
// write into them. The panels' callbacks leave their traces in calls_ and alarm_, which the tests
// read alongside the labels and the module's call journal.
class CountyPanelsTest : public ContestHostTest {
 protected:
  void SetUp() override {
    // A fatal failure inside the base SetUp only returns from that function; the wrapper ends this
    // one too, so nothing is built on a half-prepared host.
    ASSERT_NO_FATAL_FAILURE(ContestHostTest::SetUp());
    WriteContestInstallation();
    core_ = std::make_unique<TTovraClientApp>();
    ASSERT_TRUE(core_->RunStartupCheck());
    core_->SetContestName("OH-QP");
    // The global points at this test's core before the panels are constructed; TearDown clears it
    // again so that it never outlives the object.
    TovraClientApp = core_.get();

    window_ = std::make_unique<QWidget>();
    page_ = new QWidget(window_.get());
    new QGridLayout(page_);
    entry_ = new QWidget(window_.get());
    new QGridLayout(entry_);
    gpsMenu_ = new QMenu("GPS", window_.get());
    // One item stands in the menu beforehand, so the first test can tell that the panels append
    // their own items after it.
    gpsMenu_->addAction("Update Position Now");
    statusBar_ = new QWidget(window_.get());
    status_ = new QWidget(window_.get());
    auto* column = new QVBoxLayout(status_);
    // The grid starts with a single row; the first test expects six once the panels are
    // constructed.
    youAreIn_ = new QTableWidget(1, 3, status_);
    column->addWidget(youAreIn_);
    pages_ = new QTabWidget(window_.get());
    pages_->addTab(new QWidget, "Messages");
    showResults_ = new QAction("Show County Results", window_.get());
    // Being checkable, the action flips its state with each trigger(): the first shows the results
    // window, the second hides it.
    showResults_->setCheckable(true);
    disable_ = new QAction("Disable County Detection", window_.get());
    disable_->setCheckable(true);
    summary_ = new QLabel(entry_);

    // This has to come before countyStatus_, whose controls include four labels and indicators
    // created here.
    next_ = new TNextCountyPanels(
        window_.get(),
        {.Window = window_.get(),
         .DataPage = page_,
         .LeftEntry = entry_,
         .GpsMenu = gpsMenu_,
         .StatusBar = statusBar_,
         .YouAreIn = youAreIn_,
         .ShowStatus = [this](int panel, const std::string& text) {
           calls_.push_back("status " + std::to_string(panel) + " " + text);
         },
         .SetCrossingAlarm = [this](bool on) { alarm_ = on; },
         .ShowSkedOnDriver = {},
         .UpdateCountyMessages = [this](const std::string& county,
                                        const std::string& next) { calls_.push_back("messages " + county + ">" + next); },
         .CQMessage = [] { return std::string("CQ TEST"); },
         .CurrentCounty = [] { return std::string("KENT"); },
         .ShowStatusPages = {},
         .BuildPlanFromMap = {},
         .ShowCountyTimes = {}});
    // The label pointers are copied from next_ now, but CountyResults is asked at call time. It
    // yields null until a test creates results_, so the window can be made after the panels.
    countyStatus_ = new TCountyStatusPanels(
        window_.get(), {.YouAreIn = youAreIn_,
                        .StatusPage = status_,
                        .RightPages = pages_,
                        .ShowCountyResults = showResults_,
                        .DisableDetection = disable_,
                        .Summary = summary_,
                        .MinsToCty = next_->lblMinsToCty,
                        .MilesToCty = next_->lblMilesToCty,
                        .NextCross = next_->pnNextCross,
                        .SpeedIndicator = next_->spSpeedIndicator,
                        .CountyResults = [this] { return results_.get(); },
                        .ReminderAnswered = [this] { calls_.push_back("reminder"); },
                        .LogHasQsos = [] { return false; },
                        .ShowCountyTimes = {},
                        .ApplicationException = [this](const std::string& m) { calls_.push_back(m); }});
  }
  // The windows go first, while the core and its global still exist, then the global is cleared
  // before the core is destroyed. The base fixture, set up first, is taken down last.
  void TearDown() override {
    results_.reset();
    window_.reset();
    TovraClientApp = nullptr;
    core_.reset();
    ContestHostTest::TearDown();
  }
  // The test's own answers are placed ahead of the standard opening ones. The journal is cleared
  // after opening, so CallsOf counts just what the test causes. A failed assertion here marks the
  // test failed but returns only to the caller, which carries on.
  void Open(std::vector<std::string> answers) {
    for (const std::string& a : OpeningAnswers()) answers.push_back(a);
    WriteAnswers(answers);
    ASSERT_TRUE(core_->OpenContest());
    ClearJournal();
  }

  std::unique_ptr<TTovraClientApp> core_;
  std::unique_ptr<QWidget> window_;
  std::unique_ptr<TfmCountyResults> results_;
  // These are plain pointers to children of window_, which deletes them; they dangle once TearDown
  // has reset it.
  QWidget *page_, *entry_, *statusBar_, *status_;
  QMenu* gpsMenu_;
  QTableWidget* youAreIn_;
  QTabWidget* pages_;
  QAction *showResults_, *disable_;
  QLabel* summary_;
  TNextCountyPanels* next_;
  TCountyStatusPanels* countyStatus_;
  std::vector<std::string> calls_;
  bool alarm_ = false;
};

TEST_F(CountyPanelsTest, StandInTheirPagesWithTheirNamedControls) {
  for (const char* name : {"pnNextCross", "lblMilesToCty", "lblMinsToCty", "lblHrsInCty", "lblClosingSpeed",
                           "pnMilesToNext", "pnTimeToNext", "pnNextCtyCalc"})
    EXPECT_NE(page_->findChild<QLabel*>(name), nullptr) << name;
  EXPECT_EQ(entry_->findChild<QLabel*>("pnCrossAlert"), next_->pnCrossAlert);
  std::vector<std::string> items;
  for (QAction* item : gpsMenu_->actions()) items.push_back(item->text().toStdString());
  EXPECT_EQ(items, (std::vector<std::string>{"Update Position Now", "Restart County Detection",
                                             "Perform County Line Search", "Use Full County Name"}));
  EXPECT_EQ(Text(next_->pnNextCross), "No County Line Found");
  EXPECT_EQ(PanelColour(next_->pnNextCross), "green");

  // The grid's caption stands above it, the band QSOs below; the Maps tab waits hidden.
  auto* column = static_cast<QVBoxLayout*>(status_->layout());
  EXPECT_EQ(column->indexOf(countyStatus_->pnYouAreIn), column->indexOf(youAreIn_) - 1);
  EXPECT_EQ(youAreIn_->rowCount(), 6);
  EXPECT_EQ(pages_->tabText(pages_->indexOf(countyStatus_->tsMaps)).toStdString(), "Maps");
  EXPECT_FALSE(pages_->isTabVisible(pages_->indexOf(countyStatus_->tsMaps)));
}

TEST_F(CountyPanelsTest, CountyChangeAgainstTheModulesCrossings) {
  // One crossing, KENT-SUSS-1, gives the next county SUSS. "Last County" leaves the next county
  // empty without an alarm. Three crossings are ambiguous: no next county is named, and the alarm
  // stays on until one is picked.
  const struct {
    const char *Crossings, *County, *Panel, *Colour, *Miles, *Messages;
    bool Alarm;
    int Popup;
  } cases[] = {
      {"KENT-SUSS-1", "KENT", "KENT-SUSS-1", "green", "N/A", "messages KENT>SUSS", false, 1},
      {"Last County", "SUSS", "No Crossing Found", "red", "LAST CTY", "messages SUSS>", false, 1},
      {"KENT-SUSS-1,KENT-SUSS-2,KENT-NEWC-1", "KENT", "Multiple Crossings", "red", "LAST CTY", "messages KENT>", true,
       3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Crossings);
    Open({std::string("GETCTYCROSSINGSFROMCTY.buffer=") + c.Crossings});
    calls_.clear();
    next_->ApplyCountyChange(c.County);
    EXPECT_EQ(Text(next_->pnNextCross), c.Panel);
    EXPECT_EQ(PanelColour(next_->pnNextCross), c.Colour);
    EXPECT_EQ(Text(next_->lblMilesToCty), c.Miles);
    EXPECT_EQ(alarm_, c.Alarm);
    EXPECT_EQ(next_->puMultiCrossings->actions().size(), c.Popup);
    // Only the last call is compared, since status texts may be recorded ahead of the county
    // message.
    EXPECT_EQ(calls_.back(), c.Messages);
    core_->CloseContest();
  }

  // The pick from the popup is the next crossing, and the county it leaves keeps it.
  Open({"GETCTYCROSSINGSFROMCTY.buffer=KENT-SUSS-1,KENT-SUSS-2,KENT-NEWC-1"});
  calls_.clear();
  // Index 1 is the second of the three crossings, KENT-SUSS-2. The alarm is still on from the last
  // table case, so finding it off below shows that the pick cleared it.
  next_->puMultiCrossings->actions()[1]->trigger();
  EXPECT_EQ(Text(next_->pnNextCross), "KENT-SUSS-2");
  EXPECT_FALSE(alarm_);
  EXPECT_EQ(calls_, (std::vector<std::string>{"messages KENT>SUSS"}));
  ASSERT_EQ(CallsOf("SETNEXTCTYCROSSINGINDEX").size(), 1u);
  EXPECT_NE(CallsOf("SETNEXTCTYCROSSINGINDEX")[0].find("KENT-SUSS-2"), std::string::npos);
  // Raised by hand, so the final check proves that the county change itself switches the alarm
  // off. The module still answers with three crossings, yet the earlier pick is used instead of
  // asking again.
  alarm_ = true;
  next_->ApplyCountyChange("KENT");
  EXPECT_EQ(Text(next_->pnNextCross), "KENT-SUSS-2");
  EXPECT_FALSE(alarm_);
}

TEST_F(CountyPanelsTest, DetectionRestartsAtMostEveryTwoMinutes) {
  Open({});
  youAreIn_->setRowCount(2);
  youAreIn_->setItem(1, 0, new QTableWidgetItem("KENT"));
  // Set beforehand to show that a restart which goes through also clears the pending flag.
  next_->CountyRestartPending = true;
  next_->RestartCountyDetection1->trigger();
  EXPECT_EQ(Cell(youAreIn_, 1, 0), "");
  EXPECT_FALSE(next_->CountyRestartPending);
  // This comes straight after the first restart, so it is dropped and the module's call count
  // stays at 1. After Advance(2.5) the next one passes and the count becomes 2.
  next_->RestartCountyDetection();
  EXPECT_EQ(CallsOf("RESTARTCOUNTYDETECTION").size(), 1u);
  Advance(2.5);
  next_->RestartCountyDetection();
  EXPECT_EQ(CallsOf("RESTARTCOUNTYDETECTION").size(), 2u);
}

TEST_F(CountyPanelsTest, YouAreInGridSummaryAndCountyResults) {
  Open({"NUMCOUNTIESINVICINITY.count=2", "CTYINVICINITYATINDEX.buffer@0=KENT,Kent,12,6,IN",
        "CTYINVICINITYATINDEX.buffer@1=SUSS,Sussex,10,9,OUT"});
  core_->SetMobile(true);
  countyStatus_->RefreshYouAreIn();
  // The second refresh gets the same figures as the first, so both trends stay 0 and neither
  // county is listed twice.
  countyStatus_->RefreshYouAreIn();
  EXPECT_EQ(Cell(youAreIn_, 1, 0), "KENT");
  // Row 2 is SUSS, whose answer carries 10 and 9: 9 / 10 gives 0.90.
  EXPECT_EQ(Cell(youAreIn_, 2, 2), "0.90");
  EXPECT_EQ(countyStatus_->YouAreInTrends.Text(), "KENT,0\nSUSS,0\n");

  // The summary beside the entry reads the next county labels.
  next_->lblMinsToCty->setText("25:00/12");
  next_->lblMilesToCty->setText("3.4");
  next_->pnNextCross->setText("KENT-SUSS-1");
  // "25:00/12" is split at the slash: 25:00 goes into the first bracket with KENT, and 12 into the
  // second, between the miles and SUSS.
  countyStatus_->UpdateSearchSummary();
  EXPECT_EQ(Text(summary_), "[KENT 25:00][3.4 12 SUSS]");

  // The menu item shows and hides the county results window, titled with the grid's county.
  results_ = std::make_unique<TfmCountyResults>();
  showResults_->trigger();
  EXPECT_TRUE(results_->isVisible());
  EXPECT_EQ(Text(results_->pnCtyResults), "KENT Results");
  results_->Handled();
  EXPECT_EQ(calls_.back(), "reminder");
  showResults_->trigger();
  EXPECT_FALSE(results_->isVisible());

  // With the detection off the grid empties.
  disable_->setChecked(true);
  // The module would still answer with two counties, so the blank cell comes from the checked
  // action, which this refresh takes into account.
  countyStatus_->RefreshYouAreIn();
  EXPECT_EQ(Cell(youAreIn_, 1, 0), "");
}

TEST_F(CountyPanelsTest, MapsTabShowsAPictureOrTellsWhyNot) {
  QImage map(120, 80, QImage::Format_RGB32);
  map.fill(Qt::darkGreen);
  ASSERT_TRUE(map.save(QString::fromStdString(Path("map.png"))));
  const int tab = pages_->indexOf(countyStatus_->tsMaps);
  countyStatus_->ShowMapImage(Path("missing.png"), "Maps");
  // The whole list is compared without clearing it first, so building the panels must not have
  // recorded a call either.
  EXPECT_EQ(calls_, (std::vector<std::string>{"Cannot load the picture " + Path("missing.png")}));
  EXPECT_FALSE(pages_->isTabVisible(tab));
  countyStatus_->ShowMapImage(Path("map.png"), "A county map of the state");
  EXPECT_TRUE(pages_->isTabVisible(tab));
  EXPECT_EQ(pages_->currentIndex(), tab);
  // The 25-character caption is cut to its first 19 characters, which leaves no trailing space on
  // the tab.
  EXPECT_EQ(pages_->tabText(tab).toStdString(), "A county map of the");
  // The picture keeps its own 120 by 80 pixels and is not scaled to the tab.
  EXPECT_EQ(countyStatus_->imMap->pixmap().size(), QSize(120, 80));
}

}  // namespace
