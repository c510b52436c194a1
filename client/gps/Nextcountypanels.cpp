// The next county and next crossing panels of the GPS data page (see Nextcountypanels.h).
#include "client/gps/Nextcountypanels.h"

#include <QAction>
#include <QGridLayout>
#include <QLabel>
#include <QMenu>
#include <QTableWidget>

#include <algorithm>
#include <cstdio>

#include "client/core/Appunit.h"
#include "client/core/Hooks.h"
#include "client/gps/Gpspaint.h"
#include "platform/core/TextUtil.h"
#include "platform/ui/Controls.h"
#include "platform/ui/QtText.h"

namespace {

QLabel* NewPanel(QWidget* parent, const char* name, const char* text) {
  auto* label = NewNamed<QLabel>(parent, name);
  label->setText(text);
  label->setAlignment(Qt::AlignCenter);
  return label;
}

// TDateTime values count days, so these fractions (1440 minutes or 86400 seconds to a day) compare
// directly with a difference of two `Val` fields.
constexpr double kDetectionRestartDays = 2.0 / 1440.0;  // two minutes
constexpr double kAnnouncementDays = 12.0 / 86400.0;    // twelve seconds

}  // namespace

TNextCountyPanels::TNextCountyPanels(QObject* owner, const TNextCountyControls& controls)
    : QObject(owner), controls_(controls) {
  QWidget* page = controls.DataPage;
  // The data page must already carry a QGridLayout when this object is made, because its row count
  // is read and widgets are added to it without a test. The left entry's layout is treated as
  // optional instead: without a grid there, the alert is made but not placed.
  auto* grid = qobject_cast<QGridLayout*>(page->layout());
  pnNextCross = NewPanel(page, "pnNextCross", "No County Line Found");
  pnNextCross->setToolTip("Click to resolve multiple crossings");
  PaintPanel(pnNextCross, {"green", "white"});
  lblMilesToCty = NewPanel(page, "lblMilesToCty", "N/A");
  lblMinsToCty = NewPanel(page, "lblMinsToCty", "NA/NA");
  lblMinsToCty->setToolTip("To next updates when closing MPH exceeds a user-defined threshold. ");
  lblHrsInCty = NewPanel(page, "lblHrsInCty", "0");
  lblHrsInCty->hide();
  lblClosingSpeed = NewPanel(page, "lblClosingSpeed", "Closing MPH");
  lblClosingSpeed->hide();
  pnMilesToNext = NewPanel(page, "pnMilesToNext", "Miles to Next: N/A");
  pnTimeToNext = NewPanel(page, "pnTimeToNext", "Time to Next: N/A");
  pnNextCtyCalc = NewPanel(page, "pnNextCtyCalc", "");
  pnNextCtyCalc->hide();
  spSpeedIndicator = NewNamed<QWidget>(page, "spSpeedIndicator");
  spSpeedIndicator->setFixedSize(12, 12);
  spSpeedIndicator->hide();
  // The row count is read once, before anything is added, so the five new rows go below whatever
  // the page already holds. With six rows in use (0 to 5), the crossing panel takes row 6 and the
  // calculation letter row 10.
  const int row = grid->rowCount();
  grid->addWidget(pnNextCross, row, 0, 1, 2);
  grid->addWidget(lblMilesToCty, row + 1, 0);
  grid->addWidget(lblMinsToCty, row + 1, 1);
  grid->addWidget(lblHrsInCty, row + 2, 0);
  grid->addWidget(lblClosingSpeed, row + 2, 1);
  grid->addWidget(pnMilesToNext, row + 3, 0);
  grid->addWidget(pnTimeToNext, row + 3, 1);
  grid->addWidget(pnNextCtyCalc, row + 4, 0);
  grid->addWidget(spSpeedIndicator, row + 4, 1);

  pnCrossAlert = NewPanel(controls.LeftEntry, "pnCrossAlert", "M/C");
  pnCrossAlert->setToolTip("Miles to next county line");
  pnCrossAlert->hide();
  if (auto* entry = qobject_cast<QGridLayout*>(controls.LeftEntry->layout())) entry->addWidget(pnCrossAlert, 3, 3);

  puMultiCrossings = NewNamed<QMenu>(controls.Window, "puMultiCrossings");
  // A QLabel has no clicked signal, so mouse presses reach the handlers through event filters
  // installed on the labels.
  pnNextCross->installEventFilter(new TPressFilter(pnNextCross, [this] { pnNextCrossMouseDown(); }));
  // QMenu::popup returns at once, so the status pages are brought into view while the crossings
  // menu is still open.
  pnCrossAlert->installEventFilter(new TPressFilter(pnCrossAlert, [this] {
    pnCrossAlertMouseDown();
    RunHook(controls_.ShowStatusPages);
  }));
  // The calculation letter builds a route plan on the module's map; the window steps aside meanwhile.
  pnNextCtyCalc->installEventFilter(new TPressFilter(pnNextCtyCalc, [this] {
    if (TovraClientApp == nullptr || TovraClientApp->Contest == nullptr) return;
    RunHook(controls_.BuildPlanFromMap);
  }));

  RestartCountyDetection1 = NewNamed<QAction>(controls.Window, "RestartCountyDetection1", "Restart County Detection");
  PerformCountyLineSearch1 =
      NewNamed<QAction>(controls.Window, "PerformCountyLineSearch1", "Perform County Line Search");
  UseFullCountyName1 = NewNamed<QAction>(controls.Window, "UseFullCountyName1", "Use Full County Name");
  UseFullCountyName1->setCheckable(true);
  if (controls.GpsMenu != nullptr)
    controls.GpsMenu->addActions({RestartCountyDetection1, PerformCountyLineSearch1, UseFullCountyName1});
  // Passing `this` as the context makes Qt drop the connection when this object is destroyed, so
  // an action still held by the window cannot call into a dead object.
  connect(RestartCountyDetection1, &QAction::triggered, this, [this] { RestartCountyDetection(); });
  connect(PerformCountyLineSearch1, &QAction::triggered, this, [] {
    if (TovraClientApp != nullptr) TovraClientApp->PerformCountyLineSearch();
  });
  connect(UseFullCountyName1, &QAction::triggered, this, [](bool on) {
    if (TovraClientApp != nullptr) TovraClientApp->UseFullCountyName = on;
  });
}

// ---- a county change

std::string TNextCountyPanels::FormNewCountyAnnouncement(const std::string& county) const {
  return NewCountyAnnouncement(county);
}

// Carries a new county through in a fixed order: radios, the schedule status of the old crossing,
// the new list of crossings, the county messages and last the announcement. The number of
// crossings found decides the panel: none shows red, one is taken at once, and several wait for
// the operator's choice unless one out of this county was already picked. An empty county or an
// absent core changes nothing.
void TNextCountyPanels::ApplyCountyChange(const std::string& county) {
  if (county.empty() || TovraClientApp == nullptr) return;
  TTovraClientApp& core = *TovraClientApp;
  // Each buffer is zero-filled and one byte longer than the length passed on, which leaves room
  // for the terminator after a text of full length.
  char fullName[51] = {}, spelled[71] = {};
  core.GetCountyFullName(county, fullName, 50);
  core.SpellPhonetically(county, spelled, 70);
  core.SendCountyToRadios(county, fullName, spelled);
  // The schedule status at the crossing still shown, before the crossings are asked again.
  const std::string status = core.UpdateSkedStatusAtCrossing(FromQString(pnNextCross->text()),
                                                              core.GetLatitudeDecimalText().substr(0, 12),
                                                              core.GetLongitudeDecimalText().substr(0, 12), 130);
  if (!status.empty()) {
    // Only the part before the first comma is shown: "ABC,12" gives "ABC". Without a comma, find
    // returns npos and substr keeps the whole text.
    RunHook(controls_.ShowStatus, 0, status.substr(0, status.find(',')));
    RunHook(controls_.ShowSkedOnDriver, status.substr(0, status.find(',')));
  }

  core.ListCrossingsFromCounty(county, CrossingList);
  // Stays empty unless exactly one crossing is found, so with none or several the county messages
  // are updated without a next county.
  std::string next;
  if (CrossingList.Count() == 0) {
    pnNextCross->setText("No Crossing Found");
    PaintPanel(pnNextCross, {"red", "white"});
    lblMilesToCty->setText("LAST CTY");
    CrossingCounty = county.substr(0, 6);
    if (core.GetGPSType() != 0) RunHook(controls_.ShowStatus, 2, "Make sure you loaded the crossings file");
  } else if (CrossingList.Count() == 1) {
    pnNextCross->setText(ToQString(CrossingList[0]));
    PaintPanel(pnNextCross, {"green", "white"});
    core.SetNextCountyCrossing(CrossingList[0]);
    BuildMultiCrossingsMenu();
    next = NextCountyOfCrossing(CrossingList[0]);
    CrossingCounty = county.substr(0, 6);
    RunHook(controls_.ShowStatus, 2, "");
    PaintPanel(controls_.StatusBar, {"", ""});
  } else {
    // The county the operator last picked a crossing from is compared with the new one. When they
    // match, the menu and the panel text stay as the pick left them and only the alarm is switched
    // off; otherwise the choice has to be made again.
    CrossingCounty = ChosenFromCounty;
    if (!SameText(CrossingCounty, county)) {
      BuildMultiCrossingsMenu();
      pnNextCross->setText("Multiple Crossings");
      pnCrossAlert->setText("M/C");
      RunHook(controls_.ShowStatus, 2, "Click on Multiple Crossings to resolve");
      RunHook(controls_.SetCrossingAlarm, true);
    } else {
      RunHook(controls_.SetCrossingAlarm, false);  // a crossing out of this county was picked already
    }
  }
  RunHook(controls_.UpdateCountyMessages, county, next.substr(0, 30));

  const TDateTime now = NowUtc();
  // Two tests hold back repeats: more than twelve seconds since the last announcement, and a text
  // that differs from it. Text and time are stored only when one is sent. If county A is announced
  // and B arrives 8 seconds later, B is not sent or queued, but a later call for B after the
  // twelve seconds still goes out, as A is the text remembered.
  if (AnnounceNewCounty && now.Val - LastAnnouncementTime.Val > kAnnouncementDays) {
    const std::string announcement = FormNewCountyAnnouncement(county);
    if (!SameText(announcement, LastAnnouncement)) {
      const std::string cq = controls_.CQMessage ? controls_.CQMessage().substr(0, 29) : std::string();
      core.SendCountyChangeCQ(announcement, cq, false);
      LastAnnouncement = announcement;
      LastAnnouncementTime = now;
    }
  }
  SuppressRouteWarning = false;
}

// ---- the crossings popup

void TNextCountyPanels::BuildMultiCrossingsMenu() {
  puMultiCrossings->clear();
  for (const std::string& crossing : CrossingList) {
    // The caption is the crossing exactly: the choice is passed on by it.
    QAction* item = puMultiCrossings->addAction(ToQString(crossing));
    // The crossing is captured by value because the menu item outlives this loop, and CrossingList
    // is filled again at the next county change.
    connect(item, &QAction::triggered, this, [this, crossing] { CountyCrossing1Click(crossing); });
  }
}

// Makes the picked crossing the next one and remembers the county it leaves, which
// ApplyCountyChange later compares with the current county. The distance and time labels are reset
// first, since their figures belonged to the crossing chosen before.
void TNextCountyPanels::CountyCrossing1Click(const std::string& caption) {
  if (TovraClientApp == nullptr) return;
  TovraClientApp->SetNextCountyCrossing(caption);
  lblMilesToCty->setText("N/A");
  lblMinsToCty->setText("NA/NA");
  const size_t dash = caption.find('-');
  // Both sides of the dash must hold text. "ABC-DEF" goes on with ABC as the county being left,
  // while "ABC", "-DEF" and "ABC-" stop here, after the core has received the caption but with the
  // alarm and the county messages untouched.
  if (dash == std::string::npos || dash == 0 || dash + 1 >= caption.size()) return;
  RunHook(controls_.SetCrossingAlarm, false);
  ChosenFromCounty = caption.substr(0, std::min<size_t>(dash, 6));
  RunHook(controls_.UpdateCountyMessages, caption.substr(0, dash), NextCountyOfCrossing(caption));
  pnNextCross->setText(ToQString(caption));
}

void TNextCountyPanels::pnNextCrossMouseDown() {
  // With fewer than two entries there is nothing to resolve, so the press is ignored and the alarm
  // stays as it is.
  if (puMultiCrossings->actions().size() < 2) return;
  RunHook(controls_.SetCrossingAlarm, false);
  puMultiCrossings->popup(pnNextCross->mapToGlobal(QPoint(0, pnNextCross->height())));
}

void TNextCountyPanels::pnCrossAlertMouseDown() {
  puMultiCrossings->popup(pnCrossAlert->mapToGlobal(QPoint(pnCrossAlert->width(), pnCrossAlert->height())));
}

// ---- the route's first crossing

void TNextCountyPanels::RouteEstablished(bool clearAlarm) {
  // The core must exist on entry; the route commands below test for it before they call this.
  TTovraClientApp& core = *TovraClientApp;
  char crossing[101] = {};
  core.GetNextCountyCrossing(crossing, 100);
  lblMinsToCty->setText("NA/NA");
  pnNextCross->setText(crossing);
  PaintPanel(pnNextCross, {"green", "white"});
  if (clearAlarm) RunHook(controls_.SetCrossingAlarm, false);
  // The crossing read from the core is set again from the panel's text, so the core works with
  // exactly what is displayed, and only then is a fresh position requested.
  core.SetNextCountyCrossing(FromQString(pnNextCross->text()));
  core.RequestGPSUpdate();
}

namespace {
// One route command of the contest module; the code says whether the module now has a route.
int RunRouteCommand(TTovraClientApp& core, const char* caption, const std::string& fifth,
                    TTovraClientApp::TContestMenuBuffers& buffers) {
  // Slot 4 works in both directions: it carries the command's argument in, and the callers read it
  // afterwards as the next county, with slot 2 as the county. The code stays 0, meaning no route,
  // when no contest module is loaded.
  buffers[4].Set(fifth);
  int code = 0;
  if (core.Contest != nullptr) core.ProcessContestMenuItem(caption, buffers, code);
  return code;
}
}  // namespace

std::string TNextCountyPanels::CurrentCounty() const {
  // Calling an empty std::function throws, so a hook that was not set gives an empty county
  // instead.
  return controls_.CurrentCounty ? controls_.CurrentCounty() : std::string();
}

void TNextCountyPanels::InitCounty() {
  if (TovraClientApp == nullptr) return;
  TTovraClientApp::TContestMenuBuffers buffers;
  const int code = RunRouteCommand(*TovraClientApp, "Init County", "", buffers);
  // A nonzero code puts the route's first crossing on the panel, but only code 1 also passes the
  // county texts on. With a code of 2, say, the panel changes and the county messages stay.
  if (code != 0) RouteEstablished(true);
  if (code == 1) RunHook(controls_.UpdateCountyMessages, buffers[2].Text(), buffers[4].Text());
}

void TNextCountyPanels::PlanRouteAsSequence() {
  if (TovraClientApp == nullptr) return;
  TTovraClientApp& core = *TovraClientApp;
  TTovraClientApp::TContestMenuBuffers buffers;
  QWidget* window = controls_.Window;
  const Qt::WindowStates before = window->windowState();
  // Adding the minimized flag to the old state keeps the other flags. The saved state is put back
  // as soon as the command returns, whatever its code, so a maximized window comes back maximized.
  window->setWindowState(before | Qt::WindowMinimized);
  const int code = RunRouteCommand(core, "Plan Route as a Simple Sequence",
                                   core.GpsAdvisoryMode == 2 ? CurrentCounty() : "", buffers);
  window->setWindowState(before);
  if (code != 0) RouteEstablished(true);
  if (code == 1) RunHook(controls_.UpdateCountyMessages, buffers[2].Text(), buffers[4].Text());
}

void TNextCountyPanels::DefineRouteFromCrossingFile() {
  if (TovraClientApp == nullptr) return;
  TTovraClientApp& core = *TovraClientApp;
  TTovraClientApp::TContestMenuBuffers buffers;
  const int code = RunRouteCommand(core, "Define Route Using a Crossing File",
                                   core.GpsAdvisoryMode == 2 ? CurrentCounty() : "", buffers);
  // In advisory mode 2 the command still runs, with the current county as its argument, but the
  // panels and messages are left alone even if it reports a route.
  if (code == 0 || core.GpsAdvisoryMode == 2) return;
  RouteEstablished(true);
  RunHook(controls_.UpdateCountyMessages, buffers[2].Text(), buffers[4].Text());
}

// ---- distances and times to the next line

void TNextCountyPanels::ShowNextCountyDistance() {
  TTovraClientApp& core = *TovraClientApp;
  const std::string miles = core.GetDistanceToNextCountyText().substr(0, 9);
  lblMilesToCty->setText(ToQString(miles));
  pnCrossAlert->setText(ToQString(miles));
  const TCrossAlert alert = CrossAlertFor(miles, core.GetAlertRange());
  pnCrossAlert->setVisible(alert.Visible);
  pnMilesToNext->setText(ToQString("Miles to Next: " + miles));
  PaintPanel(pnCrossAlert, {alert.Alert ? "red" : "yellow", "black"});
  // Called on every update with the current alert state, so the faster rate is also given up once
  // the alert ends.
  core.UseAlertUpdateRate(alert.Alert);

  const double closing = core.GetClosingSpeed();
  char closingText[16];
  std::snprintf(closingText, sizeof closingText, "%.1f", closing);
  lblClosingSpeed->setText(ToQString("Closing MPH = " + std::string(closingText).substr(0, 5)));
  lblClosingSpeed->show();
  static const char* const kClosingColours[] = {"silver", "yellow", "red"};
  const int speedLimit = core.GetSpeedLimit();
  // A negative closing speed, moving away from the line, is red; from zero up to just below the
  // limit is yellow; the limit and above is silver. With a limit of 5, -3 is red, 2 is yellow and
  // 8 is silver.
  PaintPanel(lblClosingSpeed, {kClosingColours[closing < 0 ? 2 : closing < speedLimit ? 1 : 0], "black"});

  // Has to run before the times are set below: it writes "/NA" into the same minutes label, which
  // would otherwise wipe out the time to the line. It also refreshes the county timers through its
  // hook.
  ShowNoNextCounty();  // the hours label and the time in the county
  char countyTime[15] = {};
  core.GetCountyTimeText(countyTime, 14);
  const TNextCountyTimes times = NextCountyTimeTexts(
      countyTime, closing, speedLimit, closing > speedLimit ? core.GetTimeToNextCountyText().substr(0, 9) : "");
  lblMinsToCty->setText(ToQString(times.MinsToCty));
  // An empty text means no new estimate, and the panel keeps the one it showed last.
  if (!times.TimeToNext.empty()) pnTimeToNext->setText(ToQString(times.TimeToNext));

  static const char* const kCalc[][2] = {{"O", "No crossings have been defined"},
                                         {"R", "Radial distance calculation"},
                                         {"K", "Drive path (KML) distance calculation"}};
  const int status = core.NextCountyStatus;
  // The status indexes the table, so a value outside 0 to 2 leaves the letter and its tooltip as
  // they were.
  if (status >= 0 && status <= 2) {
    pnNextCtyCalc->setText(kCalc[status][0]);
    pnNextCtyCalc->setToolTip(kCalc[status][1]);
    pnNextCtyCalc->show();
  }
}

void TNextCountyPanels::ShowNoNextCounty() {
  TTovraClientApp& core = *TovraClientApp;
  char hours[4] = {}, countyTime[15] = {};
  core.GetCountyTimeHours(hours, 3);
  const std::string hoursText = HoursInCountyText(hours);
  lblHrsInCty->setText(ToQString(hoursText));
  // The hours label takes up space only when there is text for it; an empty text hides it again.
  lblHrsInCty->setVisible(!hoursText.empty());
  core.GetCountyTimeText(countyTime, 14);
  lblMinsToCty->setText(ToQString(std::string(countyTime) + "/NA"));
  RunHook(controls_.ShowCountyTimes);
}

void TNextCountyPanels::RestartCountyDetection() {
  const TDateTime now = NowUtc();
  // At most every two minutes: a pending restart waits for its turn.
  if (now.Val - LastDetectionRestart.Val < kDetectionRestartDays) return;
  LastDetectionRestart = now;
  if (controls_.YouAreIn != nullptr) ClearGridRows(controls_.YouAreIn);
  if (TovraClientApp != nullptr) TovraClientApp->RestartCountyDetection();
  CountyRestartPending = false;
}
