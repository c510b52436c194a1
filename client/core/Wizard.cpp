// TfmWizard: the wizard's pages and controls, its tab row, activation, the close query and the
// closing sequence. The Start page's procedures are in Wizard_start.cpp, the set-up pages' in
// Wizard_pages.cpp.
#include "client/core/Wizard.h"
#include "client/logging/Netforms.h"
#include "client/logging/PreviousLogs.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QStatusBar>
#include <QStyleOptionTab>
#include <QStylePainter>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>
#include <QGuiApplication>
#include <QKeyEvent>

#include <malloc.h>

#include <algorithm>

#include "client/core/Appunit.h"
#include "client/contesthost/Contestlib.h"
#include "client/core/Sessionclock.h"
#include "client/core/Standingforms.h"
#include "strfcns/Strfcns.h"
#include "client/core/Tovraclientmain.h"
#include "client/core/Wizardcontrols.h"
#include "platform/core/Files.h"
#include "platform/core/Paths.h"
#include "platform/core/TextUtil.h"
#include "platform/sys/Shell.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Messages.h"
#include "platform/ui/QtText.h"
#include "platform/ui/Look.h"

namespace {

// What the standing wizard showed, while it is not made.
TWizardKept keptWizard;

// The tab row shows only the pages reached so far; the pages themselves sit in a tab widget whose own
// tabs are hidden, so that a page can be active while its tab is not shown.
const char kTabRowName[] = "tabRow";

// A tab bar always has a current tab while it has any; the wizard's row marks one only while the active
// page's own tab is shown (the Devices page has none), so the others are drawn as not selected then.
// The property "markedTab" holds the marked tab's index, -1 for none.
class TWizardTabRow : public QTabBar {
 public:
  using QTabBar::QTabBar;

 protected:
  // An unset "markedTab" reads as 0, so the row is drawn the usual way until ShowTab has stored an
  // index. Below zero the base drawing can't be used, as it would highlight whichever tab Qt holds
  // as current.
  void paintEvent(QPaintEvent* event) override {
    if (property("markedTab").toInt() >= 0) {
      QTabBar::paintEvent(event);
      return;
    }
    QStylePainter painter(this);
    for (int i = 0; i < count(); ++i) {
      QStyleOptionTab tab;
      initStyleOption(&tab, i);
      tab.state &= ~QStyle::State_Selected;
      // A single tab is declared to the style as the only one; with more, the position that
      // initStyleOption worked out stands.
      tab.position = count() == 1 ? QStyleOptionTab::OnlyOneTab : tab.position;
      painter.drawControl(QStyle::CE_TabBarTab, tab);
    }
  }
};

// The caption is also what the wizard's row shows: ShowTab reads it back with tabText. The object
// name becomes part of the keys under which KeepValues stores the controls of the page.
QWidget* NewPage(QTabWidget* owner, const char* name, const char* caption) {
  auto* page = NewNamed<QWidget>(owner, name);
  owner->addTab(page, caption);
  return page;
}

// Every note made here is named "moNote", which is why ControlKeys puts the names of the
// surrounding widgets before a control's own. An empty note gives a bare column, as the Display
// page asks for.
QVBoxLayout* PageColumn(QWidget* page, const QString& note) {
  auto* column = new QVBoxLayout(page);
  if (!note.isEmpty()) column->addWidget(NewYellowNote(page, "moNote", note));
  return column;
}

}  // namespace

// The result points into the main window, so it is valid no longer than that window and is null
// while there is none. Callers have to test it before use.
TWizardActions* TfmWizard::Actions() {
  return fmTovraClientMain != nullptr ? &fmTovraClientMain->WizardActions : nullptr;
}

// Builds the pages first, then connects the signals, then sets the starting state, and last lays
// the kept values over it. The order matters: the handlers and FormCreate reach for controls such
// as SessionPanel that the two Build methods make, and kept values applied before FormCreate would
// be overwritten by its defaults.
TfmWizard::TfmWizard(QWidget* owner) : TForm(owner) {
  setObjectName("fmWizard");
  setWindowTitle("Tovra Startup/Configuration Wizard");
  setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
  auto* column = new QVBoxLayout(this);
  auto* tabRow = new TWizardTabRow(this);
  // ShowTab finds the row by this name, so it has to be set before the first call of ShowTab.
  tabRow->setObjectName(kTabRowName);
  tabRow->setExpanding(false);
  pcWizard = NewNamed<QTabWidget>(this, "pcWizard");
  pcWizard->tabBar()->hide();
  column->addWidget(tabRow);
  column->addWidget(pcWizard);

  // The order of these calls fixes the page indexes: ShowTab lists the tabs in it, and KeepValues
  // stores the active page as an index into it.
  tsStart = NewPage(pcWizard, "tsStart", "Start");
  tsDevices = NewPage(pcWizard, "tsDevices", "Devices");
  tsGPSParms = NewPage(pcWizard, "tsGPSParms", "Set GPS");
  tsRoutePlan = NewPage(pcWizard, "tsRoutePlan", "Route");
  tsTrackingMap = NewPage(pcWizard, "tsTrackingMap", "Map");
  tsMsgTemplate = NewPage(pcWizard, "tsMsgTemplate", "Msg");
  tsKeyer = NewPage(pcWizard, "tsKeyer", "Keyer");
  tsRadio = NewPage(pcWizard, "tsRadio", "Radio");
  tsDisplay = NewPage(pcWizard, "tsDisplay", "Display");
  tsSession = NewPage(pcWizard, "tsSession", "Session");
  for (int i = 0; i < pcWizard->count(); ++i) pcWizard->widget(i)->setProperty("tabShown", false);
  BuildStartPage();
  BuildSetupPages();

  // The row's index is not the page's index, so the page is taken from the tab's data. With Start
  // and Session shown, Session is tab 1 but page 9. A click beside the tabs comes with -1 and is
  // ignored.
  connect(tabRow, &QTabBar::tabBarClicked, this, [this, tabRow](int index) {
    if (index >= 0) GoTo(tabRow->tabData(index).value<QWidget*>());
  });
  // A page change leaves each page's shown flag as it is; ShowTab is called with the present value
  // just to rebuild the row and move the mark. The connection is made after the pages are added,
  // so adding them doesn't set it off.
  connect(pcWizard, &QTabWidget::currentChanged, this, [this] {
    ShowTab(pcWizard->currentWidget(), TabVisible(pcWizard->currentWidget()));
    // The Session page reached by its tab shows the contest's sessions as Next from Display does.
    if (pcWizard->currentWidget() == tsSession && SessionPanel->cbDay->count() == 0) FillSessions();
  });
  // Needs all the controls in place, and gives the state of a wizard that has not been shown
  // before.
  FormCreate();
  // Made again after a showing: what it showed then.
  if (keptWizard.Kept) TakeKeptValues(keptWizard);
}

TfmWizard::~TfmWizard() = default;

// Builds the Start page from top to bottom: contest choice, wizard behaviour, operating type and
// operator, loading bar, Next button and status bar. It makes the controls and leaves most of
// their values to ApplyStoredBehaviour and FormActivate.
void TfmWizard::BuildStartPage() {
  auto* column = PageColumn(
      tsStart, "Please select the contest, indicate the type of operation, and provide an operator identifier.");
  gbStartup = NewNamed<QGroupBox>(tsStart, "gbStartup", "  Contest Selection ");
  auto* startup = new QGridLayout(gbStartup);
  rbResume = NewNamed<QRadioButton>(gbStartup, "rbResume", "Resume the Previous Contest");
  ebResume = NewNamed<QLineEdit>(gbStartup, "ebResume");
  ebResume->setReadOnly(true);
  rbStartNew = NewNamed<QRadioButton>(gbStartup, "rbStartNew", "Start a New Contest");
  cbStartNew = NewNamed<QComboBox>(gbStartup, "cbStartNew");
  startup->addWidget(rbResume, 0, 0);
  startup->addWidget(ebResume, 1, 0);
  startup->addWidget(rbStartNew, 2, 0);
  startup->addWidget(cbStartNew, 3, 0);
  column->addWidget(gbStartup);

  // The box is more than a frame: Qt makes radio buttons exclusive among those with the same
  // parent, so a choice here leaves the resume or new choice above untouched.
  gbWizardBehavior = NewNamed<QGroupBox>(tsStart, "gbWizardBehavior", "Wizard/Auto-connect Behavior");
  auto* behaviour = new QVBoxLayout(gbWizardBehavior);
  rbContinueWizard = NewNamed<QRadioButton>(gbWizardBehavior, "rbContinueWizard", "Continue the wizard");
  rbLoadPrevNoWizard = NewNamed<QRadioButton>(gbWizardBehavior, "rbLoadPrevNoWizard",
                                              "Load previous configuration and skip wizard");
  rbLoadPrevAutoSkip = NewNamed<QRadioButton>(gbWizardBehavior, "rbLoadPrevAutoSkip",
                                              "Load previous configuration, auto-connect devices, and skip wizard");
  // Lets eventFilter catch a right click on this choice, which opens the list of the previous port
  // assignments.
  rbLoadPrevAutoSkip->installEventFilter(this);
  behaviour->addWidget(rbContinueWizard);
  behaviour->addWidget(rbLoadPrevNoWizard);
  behaviour->addWidget(rbLoadPrevAutoSkip);
  column->addWidget(gbWizardBehavior);

  auto* row = new QHBoxLayout;
  rgOpType = new TRadioGroup("  Operating  ", {"Standalone", "Networked"}, 2, tsStart);
  rgOpType->setObjectName("rgOpType");
  gbOpId = NewNamed<QGroupBox>(tsStart, "gbOpId", "  Operator ID  ");
  auto* opId = new QHBoxLayout(gbOpId);
  ebOpID = NewNamed<QLineEdit>(gbOpId, "ebOpID");
  // The same limit cuts the stored identifier in FormActivate.
  ebOpID->setMaxLength(kOperatorIdLength);
  opId->addWidget(ebOpID);
  row->addWidget(rgOpType);
  row->addWidget(gbOpId);
  column->addLayout(row);
  // The log-loading indicator: a bar that grows while a resumed log is replayed.
  auto* indicator = new QWidget(tsStart);
  auto* indicatorRow = new QHBoxLayout(indicator);
  indicatorRow->setContentsMargins(0, 0, 0, 0);
  shLoadLog = NewNamed<QLabel>(indicator, "shLoadLog");
  // The bar starts one pixel wide and hidden; the stretch added after it keeps it at the left edge
  // as it grows.
  shLoadLog->setFixedSize(1, 12);
  SetLook(shLoadLog, "background-color: lime;");
  shLoadLog->hide();
  indicatorRow->addWidget(shLoadLog);
  indicatorRow->addStretch();
  // The holder takes 16 pixels whether or not the 12 pixel bar is shown, so the controls below
  // don't move when it appears.
  indicator->setFixedHeight(16);
  column->addWidget(indicator);

  auto* buttons = new QHBoxLayout;
  bnStartNext = NewNamed<QPushButton>(tsStart, "bnStartNext", "Next");
  buttons->addStretch();
  buttons->addWidget(bnStartNext);
  column->addLayout(buttons);
  sbarStart = NewNamed<QStatusBar>(tsStart, "sbarStart");
  sbarStart->setSizeGripEnabled(false);
  column->addWidget(sbarStart);
  connect(bnStartNext, &QPushButton::clicked, this, [this] { bnStartNextClick(); });
}

// Builds the pages after Start. On each page the Next button runs a handler of its own, while
// Previous mostly just calls GoTo; the Msg page's Previous has a handler too.
void TfmWizard::BuildSetupPages() {
  // Places the buttons against the right edge in the order of the list, with a stretch above that
  // pushes them to the bottom of the page. Whatever a caller adds to the column afterwards lands
  // below the buttons.
  auto navigation = [this](QVBoxLayout* column, QWidget* page, std::initializer_list<QPushButton*> buttons) {
    auto* row = new QHBoxLayout;
    row->addStretch();
    for (QPushButton* b : buttons) row->addWidget(b);
    column->addStretch();
    column->addLayout(row);
    (void)page;
  };

  // Devices.
  auto* devices = PageColumn(tsDevices,
                             "Connect the radios, keyers and the GPS receiver to their serial ports. When another "
                             "device shares a radio's serial port, set up the radios first.");
  bnDevicesNext = NewNamed<QPushButton>(tsDevices, "bnDevicesNext", "Next");
  bnSkipWizard = NewNamed<QPushButton>(tsDevices, "bnSkipWizard", "Skip the Configuration Wizard");
  navigation(devices, tsDevices, {bnSkipWizard, bnDevicesNext});
  connect(bnDevicesNext, &QPushButton::clicked, this, [this] { bnDevicesNextClick(); });
  connect(bnSkipWizard, &QPushButton::clicked, this, [this] { bnSkipWizardClick(); });

  // Set GPS.
  auto* gps = PageColumn(tsGPSParms,
                         "Choose the GPS and set its parameters: alert range, update interval, pass-through port "
                         "and GPS log.");
  bnGPSPrevious = NewNamed<QPushButton>(tsGPSParms, "bnGPSPrevious", "Previous");
  bnGPSNext = NewNamed<QPushButton>(tsGPSParms, "bnGPSNext", "Next");
  bnSkipGPS = NewNamed<QPushButton>(tsGPSParms, "bnSkipGPS", "Skip - If you plan to use Server-based GPS or no GPS");
  navigation(gps, tsGPSParms, {bnSkipGPS, bnGPSPrevious, bnGPSNext});
  sbarGPS = NewNamed<QStatusBar>(tsGPSParms, "sbarGPS");
  sbarGPS->setSizeGripEnabled(false);
  // Added after the navigation row, so the status line sits under the buttons.
  gps->addWidget(sbarGPS);
  connect(bnGPSPrevious, &QPushButton::clicked, this, [this] { GoTo(tsDevices); });
  connect(bnGPSNext, &QPushButton::clicked, this, [this] { bnGPSNextClick(); });
  connect(bnSkipGPS, &QPushButton::clicked, this, [this] { bnSkipGPSClick(); });

  // Route.
  auto* route = PageColumn(tsRoutePlan,
                           "Plan the route through the counties of a state QSO party, or change counties by hand.");
  // The four plans share this box as their parent, which makes them one exclusive choice.
  // FormCreate checks rbNoPlan, so one of them is chosen from the start.
  auto* plan = new QGroupBox("  Route Planning Approach (State QSO Parties)  ", tsRoutePlan);
  auto* planColumn = new QVBoxLayout(plan);
  rbNoPlan = NewNamed<QRadioButton>(plan, "rbNoPlan", "No plan -- will change counties manually during trip");
  rbNoPlan->setToolTip("Manually change county by typing # in QSO Entry box ");
  rbSequencePlan = NewNamed<QRadioButton>(plan, "rbSequencePlan",
                                          "Develop plan as a simple sequence of counties - no GPS");
  rbSequencePlan->setToolTip("Enables single button county changes for in-sequence changes");
  rbCrossingPlan = NewNamed<QRadioButton>(plan, "rbCrossingPlan",
                                          "Develop plan from a file of line county crossing data - requires GPS");
  rbCrossingPlan->setToolTip("Enables distance calculations");
  rbGoogleMapDataPlan = NewNamed<QRadioButton>(plan, "rbGoogleMapDataPlan",
                                               "Develop plan from Lat/Lon data from a Google Map - requires GPS");
  for (QRadioButton* b : {rbNoPlan, rbSequencePlan, rbCrossingPlan, rbGoogleMapDataPlan}) planColumn->addWidget(b);
  route->addWidget(plan);
  route->addWidget(NewYellowNote(tsRoutePlan, "moGridChase",
                                 "For a grid chase the overview explains how grid squares take the place of counties."));
  bnRoutePrevious = NewNamed<QPushButton>(tsRoutePlan, "bnRoutePrevious", "Previous");
  bnRouteNext = NewNamed<QPushButton>(tsRoutePlan, "bnRouteNext", "Next");
  bnGridChaseNotes = NewNamed<QPushButton>(tsRoutePlan, "bnGridChaseNotes", "Grid Chase Overview");
  navigation(route, tsRoutePlan, {bnGridChaseNotes, bnRoutePrevious, bnRouteNext});
  connect(bnRoutePrevious, &QPushButton::clicked, this, [this] { GoTo(tsGPSParms); });
  connect(bnRouteNext, &QPushButton::clicked, this, [this] { bnRouteNextClick(); });
  connect(bnGridChaseNotes, &QPushButton::clicked, this, [this] { bnGridChaseNotesClick(); });

  // Map.
  auto* map = PageColumn(tsTrackingMap,
                         "A mapping program can follow the GPS pass-through. Name its map file to have it "
                         "started when the wizard closes.");
  auto* mapRow = new QHBoxLayout;
  mapRow->addWidget(new QLabel("Tracking Map File Name", tsTrackingMap));
  ebTrackingMap = NewNamed<QLineEdit>(tsTrackingMap, "ebTrackingMap");
  bnBrowseMap = NewNamed<QPushButton>(tsTrackingMap, "bnBrowseMap", "Browse");
  mapRow->addWidget(ebTrackingMap);
  mapRow->addWidget(bnBrowseMap);
  map->addLayout(mapRow);
  ckbStartMap = NewNamed<QCheckBox>(tsTrackingMap, "ckbStartMap", "Start map on completing the configuration ");
  map->addWidget(ckbStartMap);
  bnTrackingMapPrevious = NewNamed<QPushButton>(tsTrackingMap, "bnTrackingMapPrevious", "Previous");
  bnTrackingMapNext = NewNamed<QPushButton>(tsTrackingMap, "bnTrackingMapNext", "Next");
  // FormCloseQuery shows this button when it sends the operator back here for a missing map file,
  // so that the wizard can be closed from this page.
  bnMapCloseWizard = NewNamed<QPushButton>(tsTrackingMap, "bnMapCloseWizard", "Close Wizard");
  navigation(map, tsTrackingMap, {bnMapCloseWizard, bnTrackingMapPrevious, bnTrackingMapNext});
  connect(bnBrowseMap, &QPushButton::clicked, this, [this] { bnBrowseMapClick(); });
  connect(bnTrackingMapPrevious, &QPushButton::clicked, this, [this] { GoTo(tsRoutePlan); });
  connect(bnTrackingMapNext, &QPushButton::clicked, this, [this] { bnTrackingMapNextClick(); });
  connect(bnMapCloseWizard, &QPushButton::clicked, this, [this] { bnMapCloseWizardClick(); });

  // Msg, Keyer, Radio.
  auto* msg = PageColumn(tsMsgTemplate, "Review the message template and save it.");
  bnMsgPrevious = NewNamed<QPushButton>(tsMsgTemplate, "bnMsgPrevious", "Previous");
  bnMsgNext = NewNamed<QPushButton>(tsMsgTemplate, "bnMsgNext", "Next");
  navigation(msg, tsMsgTemplate, {bnMsgPrevious, bnMsgNext});
  connect(bnMsgPrevious, &QPushButton::clicked, this, [this] { bnMsgPreviousClick(); });
  connect(bnMsgNext, &QPushButton::clicked, this, [this] { bnMsgNextClick(); });

  auto* keyer = PageColumn(tsKeyer, "Set the keying speed and weight limits and the speed increment.");
  bnKeyerPrevious = NewNamed<QPushButton>(tsKeyer, "bnKeyerPrevious", "Previous");
  bnKeyerNext = NewNamed<QPushButton>(tsKeyer, "bnKeyerNext", "Next");
  navigation(keyer, tsKeyer, {bnKeyerPrevious, bnKeyerNext});
  connect(bnKeyerPrevious, &QPushButton::clicked, this, [this] { GoTo(tsMsgTemplate); });
  connect(bnKeyerNext, &QPushButton::clicked, this, [this] { bnKeyerNextClick(); });

  auto* radio = PageColumn(tsRadio,
                           "Set the lower and upper frequency limits per band and mode that the entries F=L and "
                           "F=H move a radio to.");
  bnRadioPrevious = NewNamed<QPushButton>(tsRadio, "bnRadioPrevious", "Previous");
  bnRadioNext = NewNamed<QPushButton>(tsRadio, "bnRadioNext", "Next");
  navigation(radio, tsRadio, {bnRadioPrevious, bnRadioNext});
  connect(bnRadioPrevious, &QPushButton::clicked, this, [this] { GoTo(tsKeyer); });
  connect(bnRadioNext, &QPushButton::clicked, this, [this] { bnRadioNextClick(); });

  // Display.
  auto* display = PageColumn(tsDisplay, QString());
  // The options box is the parent of Check All and UnCheck All as well, which keeps them out of
  // the common button height set at the end of this method.
  auto* options = new QGroupBox("  Options  ", tsDisplay);
  auto* optionGrid = new QGridLayout(options);
  ckbRecalc = NewNamed<QCheckBox>(options, "ckbRecalc", "Recalculate score on each log revision");
  ckbDisableSaver = NewNamed<QCheckBox>(options, "ckbDisableSaver", "Disable Screen Saver");
  ckbShowCodes = NewNamed<QCheckBox>(options, "ckbShowCodes", "Show Location Codes on SSB");
  ckbDisableAltF4 = NewNamed<QCheckBox>(options, "ckbDisableAltF4", "Disable Alt-F4");
  ckbModifyFonts = NewNamed<QCheckBox>(options, "ckbModifyFonts", "Modify QSO Entry Fonts");
  ckbModifyLogFonts = NewNamed<QCheckBox>(options, "ckbModifyLogFonts", "Modify Log Display Fonts");
  ckbShowSimCalls = NewNamed<QCheckBox>(options, "ckbShowSimCalls", "Show Similar Calls on QSO Entry");
  ckbUserHelp = NewNamed<QCheckBox>(options, "ckbUserHelp", "Configure User-Supplied Help");
  ckbAssignCmds = NewNamed<QCheckBox>(options, "ckbAssignCmds", "Assign Function Keys");
  ckbSetupTimeStamp = NewNamed<QCheckBox>(options, "ckbSetupTimeStamp", "Setup Logging Time Stamp");
  int i = 0;
  for (QCheckBox* box : {ckbRecalc, ckbDisableSaver, ckbShowCodes, ckbDisableAltF4, ckbModifyFonts,
                         ckbModifyLogFonts, ckbShowSimCalls, ckbUserHelp, ckbAssignCmds, ckbSetupTimeStamp}) {
    // Two columns, filled row by row: the seventh box, i = 6, goes to row 3, column 0. The ten
    // boxes take rows 0 to 4.
    optionGrid->addWidget(box, i / 2, i % 2);
    ++i;
  }
  bnCheckAll = NewNamed<QPushButton>(options, "bnCheckAll", "Check All");
  bnUncheckAll = NewNamed<QPushButton>(options, "bnUncheckAll", "UnCheck All");
  // Row 5 is the first free row below the ten boxes. Another pair of options would need this row
  // number raised, or they would share its cells.
  optionGrid->addWidget(bnCheckAll, 5, 0);
  optionGrid->addWidget(bnUncheckAll, 5, 1);
  display->addWidget(options);
  bnDisplayPrevious = NewNamed<QPushButton>(tsDisplay, "bnDisplayPrevious", "Previous");
  bnDisplayNext = NewNamed<QPushButton>(tsDisplay, "bnDisplayNext", "Next");
  navigation(display, tsDisplay, {bnDisplayPrevious, bnDisplayNext});
  connect(bnCheckAll, &QPushButton::clicked, this, [this] { bnCheckAllClick(); });
  connect(bnUncheckAll, &QPushButton::clicked, this, [this] { bnUncheckAllClick(); });
  connect(bnDisplayPrevious, &QPushButton::clicked, this, [this] { GoTo(tsRadio); });
  connect(bnDisplayNext, &QPushButton::clicked, this, [this] { bnDisplayNextClick(); });

  // Session.
  auto* session = new QVBoxLayout(tsSession);
  // The panel has to exist before FormCreate runs and before the page can change, since both
  // FormCreate and the page change handler use it without a test.
  SessionPanel = new TSessionPanel(true, SessionList, FirstDayText, tsSession);
  session->addWidget(SessionPanel);
  bnSessionPrevious = NewNamed<QPushButton>(tsSession, "bnSessionPrevious", "Previous");
  bnDone = NewNamed<QPushButton>(tsSession, "bnDone", "Close the Wizard");
  navigation(session, tsSession, {bnSessionPrevious, bnDone});
  connect(bnSessionPrevious, &QPushButton::clicked, this, [this] { GoTo(tsDisplay); });
  connect(bnDone, &QPushButton::clicked, this, [this] { bnDoneClick(); });

  // Every navigation button has the height of bnDone, so the buttons of all pages sit on one line.
  const int height = bnDone->sizeHint().height();
  // Direct children alone are taken, so buttons inside a group box or the session panel keep their
  // own height. The Map page's Browse button is a direct child and gets the common height too.
  for (int p = 0; p < pcWizard->count(); ++p)
    for (QPushButton* b : pcWizard->widget(p)->findChildren<QPushButton*>(Qt::FindDirectChildrenOnly))
      b->setFixedHeight(height);
}

// Sets the state of a fresh wizard: Start is the one page with a tab, the route has no plan and
// the session choices have their defaults. The constructor calls it once; a wizard made again then
// has these values replaced by TakeKeptValues.
void TfmWizard::FormCreate() {
  SessionPageEnabled = true;
  ReconnectRequested = false;
  FirstDayText.clear();
  closedOnce_ = false;
  // Makes the next activation put the focus on the Start page's Next button; FormActivate clears
  // it.
  firstActivation_ = true;
  rbNoPlan->setChecked(true);
  SessionPanel->cbSessionUpdate->setCurrentText("10");
  SessionPanel->cbHalfHourStart->setCurrentIndex(0);
  SessionPanel->cbHalfHourDay->setCurrentIndex(0);
  // Each call rebuilds the row, so the passes end with Start as its single tab.
  for (int i = 0; i < pcWizard->count(); ++i) ShowTab(pcWizard->widget(i), pcWizard->widget(i) == tsStart);
  GoTo(tsStart);
  ApplyStoredBehaviour();
}

// Checks the start-up choice stored in the core's window settings, then withdraws the auto-connect
// choice if the previous session left nothing to reconnect. It writes nothing back to the
// settings. Without a core the wizard just continues.
void TfmWizard::ApplyStoredBehaviour() {
  TTovraClientApp* core = TovraClientApp;
  if (core == nullptr) {
    rbContinueWizard->setChecked(true);
    return;
  }
  // In this order, so that a later choice wins.
  if (core->Window.WizardContinue) rbContinueWizard->setChecked(true);
  // Checking one button of the group clears the others, so with all three settings true the last
  // check, load and skip without connecting, is the one that stays.
  if (core->Window.WizardAutoConnect) rbLoadPrevAutoSkip->setChecked(true);
  if (core->Window.WizardLoadPrevSkip) rbLoadPrevNoWizard->setChecked(true);
  TStringList report;
  int count = 0;
  core->ReadPreviousPortAssignments(report, count);
  // The devices whose port is gone since; the others are reconnected without them.
  std::string gone;
  // Each line that holds the marker is cut where the marker begins, and the pieces are joined with
  // "; ". Two such lines that begin with A and B give "A; B"; with none, the text stays empty, and
  // that is tested below.
  for (const std::string& line : report)
    if (line.find(TTovraClientApp::PortNotAvailable) != std::string::npos)
      gone += (gone.empty() ? "" : "; ") + line.substr(0, line.find(TTovraClientApp::PortNotAvailable));
  // The count decides alone: one device that can be reconnected is enough to offer the choice,
  // even when others are gone.
  rbLoadPrevAutoSkip->setEnabled(count > 0);
  if (count > 0) {
    rbLoadPrevAutoSkip->setToolTip(gone.empty() ? QString() : ToQString("Not present, not reconnected: " + gone));
    return;
  }
  // Nothing to reconnect: the auto-connect choice is not offered, and the page says why.
  const std::string why = gone.empty() ? "Auto-connect is not offered: the previous session connected no device"
                                       : "Auto-connect is not offered: no device's port is present (" + gone + ")";
  // The reason is set as the tooltip in both cases, while the status line below gets it just when
  // a port has disappeared.
  rbLoadPrevAutoSkip->setToolTip(ToQString(why));
  // Devices gone since the last session are worth a word on the page itself.
  if (!gone.empty()) sbarStart->showMessage(ToQString(why));
  rbLoadPrevAutoSkip->setChecked(false);
  // One of the other two has to be checked here, because Qt keeps the checked button of an
  // exclusive choice checked until another takes over. The stored load and skip wish is followed;
  // otherwise the wizard continues.
  if (core->Window.WizardLoadPrevSkip)
    rbLoadPrevNoWizard->setChecked(true);
  else
    rbContinueWizard->setChecked(true);
}

// Stores whether the page has a tab and rebuilds the whole row from the stored flags of all pages.
// Calling it with an unchanged flag is harmless and is how the other methods move the mark after a
// page change. It does not switch pages; GoTo does that. A null page is ignored.
void TfmWizard::ShowTab(QWidget* page, bool visible) {
  if (page == nullptr) return;
  page->setProperty("tabShown", visible);
  // The tab row lists the shown pages in page order and marks the active one.
  auto* tabRow = findChild<QTabBar*>(kTabRowName);
  // Emptying and refilling the row changes its current tab several times; the blocker keeps the
  // signals of these steps from getting out.
  const QSignalBlocker block(tabRow);
  while (tabRow->count() > 0) tabRow->removeTab(0);
  // Stays -1 when the active page has no tab. With Start and Session shown while Devices is
  // active, both are drawn unselected; with Session active, the mark is 1.
  int marked = -1;
  for (int i = 0; i < pcWizard->count(); ++i) {
    QWidget* w = pcWizard->widget(i);
    if (!w->property("tabShown").toBool()) continue;
    const int tab = tabRow->addTab(pcWizard->tabText(i));
    // The click handler in the constructor reads the page back from here, as the row's index alone
    // does not tell which page a tab stands for.
    tabRow->setTabData(tab, QVariant::fromValue(w));
    if (w == pcWizard->currentWidget()) marked = tab;
  }
  if (marked >= 0) tabRow->setCurrentIndex(marked);
  tabRow->setProperty("markedTab", marked);
  // Storing a property does not repaint the row, so the repaint is asked for here; otherwise a
  // change of the mark alone might not be seen.
  tabRow->update();
}

// Tells whether the page has a tab in the row, not whether the page is on the screen. A page
// without the property counts as not shown.
bool TfmWizard::TabVisible(QWidget* page) const { return page != nullptr && page->property("tabShown").toBool(); }

// Makes a page active without giving it a tab: a page whose tab is hidden can be reached this way
// and the row then has no mark. ShowTab is called here too, since Qt sends no change signal when
// the page is already the current one. Without a focus button the focus is left to Qt.
void TfmWizard::GoTo(QWidget* page, QPushButton* focus) {
  if (page == nullptr) return;
  pcWizard->setCurrentWidget(page);
  ShowTab(page, TabVisible(page));
  if (focus != nullptr) focus->setFocus();
}

QString TfmWizard::StartStatus() const { return sbarStart->currentMessage(); }
QString TfmWizard::GPSStatus() const { return sbarGPS->currentMessage(); }

// Clears what an earlier showing left behind before the new one starts to collect keys.
void TfmWizard::FormShow() {
  // The state of the log readings before anything is done in this showing; FormClose compares with
  // it to learn whether a resume has read the same files meanwhile.
  readingsBeforeShowing_ = tovra::logging::PreviousLogReadings();
  // hideEvent sets this at the end of a showing. Left set, it would send keys typed in the visible
  // wizard to the main window.
  keysToMainWindow_ = false;
  heldKeys_.clear();
  // Calls off a release that still waits for the focus to move, since the window is in use again.
  // When none is waiting, this does nothing.
  disconnect(releaseOnFocusChange_);
  // The window is made anew for each showing once released; a filter already installed is not doubled.
  if (QWindow* window = windowHandle()) window->installEventFilter(this);
}

// Fills the Start page from the core: the present contest for resuming, the sorted contest list
// for a new one, the operating type and the operator. Without a core the fields stay empty and the
// type is Standalone. It also tells the main window that the wizard is open, which FormClose takes
// back.
void TfmWizard::FormActivate() {
  TTovraClientApp* core = TovraClientApp;
  // SessionPageEnabled governs both the tab and the page, so the Session page can't be reached by
  // its tab while the flag is off.
  ShowTab(tsSession, SessionPageEnabled);
  tsSession->setEnabled(SessionPageEnabled);
  ReconnectRequested = false;
  if (fmTovraClientMain != nullptr) fmTovraClientMain->WizardOpen = true;

  // Resuming is the first choice and is given up below when the present contest is not among the
  // known names.
  rbResume->setChecked(true);
  ebResume->setText(core != nullptr ? ToQString(core->GetContestName()) : QString());
  TStringList names;
  if (core != nullptr) core->GetContestNames(names);
  names.Sort();
  cbStartNew->clear();
  bool listed = false;
  for (const std::string& name : names) {
    cbStartNew->addItem(ToQString(name));
    if (SameText(name, FromQString(ebResume->text()))) listed = true;
  }
  // Also the case when there is no core or the list is empty: there is nothing to resume, so the
  // choice moves to a new contest.
  if (!listed) {
    rbResume->setEnabled(false);
    rbStartNew->setChecked(true);
  }
  rgOpType->SetItemIndex(core != nullptr && core->Network.IsNetworked ? 1 : 0);
  // An empty list has no entry 0, so it gets -1, no selection.
  cbStartNew->setCurrentIndex(cbStartNew->count() > 0 ? 0 : -1);
  ebOpID->setText(core != nullptr ? ToQString(core->Network.OperatorId.substr(0, kOperatorIdLength)) : QString());

  // The first time the focus goes to Start's Next button, later to the one on the Devices page.
  // The flag is among the kept values, so a wizard made again does not count as a first
  // activation.
  if (firstActivation_) {
    firstActivation_ = false;
    bnStartNext->setFocus();
  } else {
    bnDevicesNext->setFocus();
  }
}

// Watches two objects: the wizard's own window, for keys and mouse releases, and the auto-connect
// choice, for a right click. Returning true ends the event there; the rest goes on to the base
// class.
bool TfmWizard::eventFilter(QObject* watched, QEvent* event) {
  if (watched == windowHandle() && watched != nullptr) {
    // The order matters: once the showing has ended a key belongs to the main window at once, and
    // just the keys that are not passed on there are looked at for holding.
    if (HandsKeysToMainWindow(event) || HoldsKeyOfAClick(event)) return true;
    // The time of the latest mouse release divides the held keys: HandOnKeysOfTheClick drops those
    // typed before it.
    if (event->type() == QEvent::MouseButtonRelease)
      lastClickTime_ = static_cast<const QMouseEvent*>(event)->timestamp();
  }
  // The right press is swallowed here, so the button doesn't see it and the choice stays as it is.
  if (watched == rbLoadPrevAutoSkip && event->type() == QEvent::MouseButtonPress &&
      static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
    rbLoadPrevAutoSkipMouseDown();
    return true;
  }
  return TForm::eventFilter(watched, event);
}

// Passes on keys that still arrive at the wizard's window when its showing is over. It returns
// false, and so leaves the key to the usual handling, while the wizard is in use, when the main
// window is missing or hidden, or when no widget there can take the focus.
bool TfmWizard::HandsKeysToMainWindow(QEvent* event) {
  if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) return false;
  // Being hidden is enough; keysToMainWindow_ covers the moment in hideEvent and after it when the
  // wizard may still count as visible.
  if (isVisible() && !keysToMainWindow_) return false;
  TfmTovraClientMain* main = fmTovraClientMain;
  if (main == nullptr || !main->isVisible()) return false;
  // To the main window's focus widget, the entry line once the closing has put the focus there; the
  // wizard's modal state may not have ended yet.
  if (main->focusWidget() == nullptr || !main->focusWidget()->isVisible()) main->FocusLoggingEntry();
  if (main->focusWidget() == nullptr) return false;
  ForwardToMainWindow(*static_cast<const QKeyEvent*>(event));
  return true;
}

// Sends a copy of the key straight to the main window's focus widget, within this call, so several
// keys arrive in the order they are forwarded. The tests repeat those of HandsKeysToMainWindow
// because HandOnKeysOfTheClick comes here directly.
void TfmWizard::ForwardToMainWindow(const QKeyEvent& key) {
  TfmTovraClientMain* main = fmTovraClientMain;
  if (main == nullptr || !main->isVisible()) return;
  if (main->focusWidget() == nullptr || !main->focusWidget()->isVisible()) main->FocusLoggingEntry();
  QWidget* target = main->focusWidget();
  if (target == nullptr) return;
  QKeyEvent copy(key.type(), key.key(), key.modifiers(), key.nativeScanCode(), key.nativeVirtualKey(),
                 key.nativeModifiers(), key.text(), key.isAutoRepeat(), key.count());
  QCoreApplication::sendEvent(target, &copy);
}

// Holds back a character typed in the visible wizard where no text field would take it, as when
// the operator starts on a call right after the closing click. hideEvent later hands such keys to
// the main window. Returning true means the key is held and the wizard's controls do not see it.
bool TfmWizard::HoldsKeyOfAClick(QEvent* event) {
  if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) return false;
  const auto* key = static_cast<const QKeyEvent*>(event);
  // The release of a key held goes with it.
  const bool pressHeld = std::any_of(heldKeys_.begin(), heldKeys_.end(), [key](const auto& held) {
    // Matched by key code, as the release may come with other modifiers than the press did.
    return held->type() == QEvent::KeyPress && held->key() == key->key();
  });
  // A release whose press went to a control has to reach the same control, or a button pressed by
  // key would stay down.
  if (event->type() == QEvent::KeyRelease && !pressHeld) return false;
  if (event->type() == QEvent::KeyPress) {
    // Only a character of a call or an exchange, and only where it would be no control's text.
    const QString text = key->text();
    // One letter, digit or slash, with Shift or the keypad at most. "K" and "/" pass this test;
    // Space, Enter and Alt with a letter do not and go on working the wizard's buttons.
    if (text.size() != 1 || !(text[0].isLetterOrNumber() || text[0] == '/') ||
        (key->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier)) != 0)
      return false;
    // Line edits, text fields and editable lists keep their characters. A list that is not
    // editable has no text of its own, so a letter typed there is held.
    const QWidget* focus = focusWidget();
    if (focus != nullptr && (qobject_cast<const QLineEdit*>(focus) != nullptr ||
                             qobject_cast<const QPlainTextEdit*>(focus) != nullptr ||
                             (qobject_cast<const QComboBox*>(focus) != nullptr &&
                              static_cast<const QComboBox*>(focus)->isEditable())))
      return false;
  }
  // A copy is stored, since the original event belongs to Qt and is gone once the filter has
  // returned.
  heldKeys_.push_back(std::make_unique<QKeyEvent>(key->type(), key->key(), key->modifiers(), key->nativeScanCode(),
                                                  key->nativeVirtualKey(), key->nativeModifiers(), key->text(),
                                                  key->isAutoRepeat(), key->count()));
  // The constructor does not take over the time of the original key, and without it the comparison
  // with the click could not be made.
  heldKeys_.back()->setTimestamp(key->timestamp());
  return true;
}

// Forwards the held keys that are no older than the last click and drops the rest. With the click
// at 1000, a key at 990 is dropped and keys at 1000 and 1005 go on, in the order typed.
void TfmWizard::HandOnKeysOfTheClick() {
  std::vector<std::unique_ptr<QKeyEvent>> held;
  // The list is emptied before anything is sent, so a key that arrives while these are handled
  // can't have them sent twice.
  held.swap(heldKeys_);
  for (const auto& key : held)
    if (key->timestamp() >= lastClickTime_) ForwardToMainWindow(*key);
}

// Gives up the window of a hidden wizard, at once or after the focus has left it; a visible one is
// left alone. ReleaseNow does the work in both cases.
void TfmWizard::ReleaseWindow() {
  if (isVisible()) return;
  // Keys the window system queued for the wizard's window while it had the focus come before the
  // news that the focus moved on: the window is given up only then.
  const QWindow* window = windowHandle();
  // With no window, or with the focus elsewhere already, there is no focus change to wait for.
  if (window == nullptr || QGuiApplication::focusWindow() != window) {
    ReleaseNow();
    return;
  }
  // Released after the change of focus has been handled, never inside it.
  releaseOnFocusChange_ = connect(
      qApp, &QGuiApplication::focusWindowChanged, this,
      [this](QWindow* now) {
        // The focus came back to the wizard's window, so the wait goes on. A null window, the
        // focus being in no window of the program, counts as moved on.
        if (now != nullptr && now == windowHandle()) return;
        disconnect(releaseOnFocusChange_);
        // Tested again because the call is queued: the wizard may have been shown since the focus
        // changed.
        if (!isVisible()) ReleaseNow();
      },
      Qt::QueuedConnection);
}

// Afterwards a newly made wizard starts with the defaults of FormCreate, and WizardClosedOnce
// answers false while no wizard is made.
void ForgetKeptWizard() { keptWizard = TWizardKept(); }

// The standing wizard is stored in keptWizard and deleted; any other instance gives up just its
// window and lives on with its owner. The values have to be taken before the deletion, as they are
// read from the controls.
void TfmWizard::ReleaseNow() {
  if (!(fmWizard == this)) {
    // Without a backing store there is no window to give back, so destroy is left out.
    if (backingStore() != nullptr) destroy();
    return;
  }
  KeepValues(keptWizard);
  // Whoever names the wizard from now on gets one made again; its window goes now, the rest once the
  // event that freed it has been handled. Its room goes back to the system after it, as the start's does.
  fmWizard = nullptr;
  if (backingStore() != nullptr) destroy();
  // The signal comes while the object is still being taken down, before its children are freed.
  // The zero timer puts the trim after that, when their memory can be returned.
  connect(this, &QObject::destroyed, qApp, [] { QTimer::singleShot(0, qApp, [] { malloc_trim(0); }); });
  // Deleted from the event loop, not here, because the caller may still be running in one of this
  // object's own methods or events.
  deleteLater();
}

// Corrects the place of a wizard made again at its first showing. If the frame stood at (100, 100)
// and the inside at (104, 130), TakeKeptValues moves to (100, 100) and keeps the offset (4, 30),
// and this moves to (104, 130).
void TfmWizard::setVisible(bool visible) {
  if (visible && !keptFrameOffset_.isNull()) {
    move(pos() + keptFrameOffset_);
    // Used once; kept, it would push the window further at each showing.
    keptFrameOffset_ = QPoint();
  }
  TForm::setVisible(visible);
}

// A wizard that exists answers for itself; otherwise the kept values do. With neither, it has not
// been closed.
bool WizardClosedOnce() {
  if (const TfmWizard* made = fmWizard.Made()) return made->ClosedOnce();
  return keptWizard.Kept && keptWizard.ClosedOnce;
}

namespace {

// An inner part of a Qt control (a tab bar's scroll buttons, a list's popup): the control keeps it.
bool InnerPart(const QWidget* w) {
  // All widgets above are searched, not just the parent, since a list's popup has several layers
  // of its own.
  for (const QWidget* up = w->parentWidget(); up != nullptr; up = up->parentWidget())
    if (qobject_cast<const QTabBar*>(up) != nullptr || qobject_cast<const QComboBox*>(up) != nullptr) return true;
  // Qt gives parts it makes inside its controls names that begin with "qt_".
  return w->objectName().startsWith(QLatin1String("qt_"));
}

// The wizard's own controls that carry a name, in the order it makes them: not those of another
// window it holds for a while (a file dialog) nor the inner parts of Qt's controls.
QList<QWidget*> NamedControls(const QWidget* wizard) {
  // The order of the search follows the order in which the controls were made. Two wizards built
  // by the same code give the same order, which the counted keys of ControlKeys depend on.
  QList<QWidget*> named;
  for (QWidget* w : wizard->findChildren<QWidget*>())
    if (w->window() == wizard && !w->objectName().isEmpty() && !InnerPart(w)) named.push_back(w);
  return named;
}

// The keys of the controls, in the same order: the names of the named widgets around a control and
// its own (every page's note has the same name), counted where that still occurs more than once.
QStringList ControlKeys(const QWidget* wizard, const QList<QWidget*>& controls) {
  // Counts how often each key has come up so far in the walk.
  QHash<QString, int> seen;
  QStringList keys;
  for (const QWidget* w : controls) {
    QString key = w->objectName();
    // The walk goes outwards and puts each name in front, so two notes end in "tsStart/moNote" and
    // "tsDevices/moNote". It stops at the wizard, whose own name is left out.
    for (const QWidget* up = w->parentWidget(); up != nullptr && up != wizard; up = up->parentWidget())
      if (!up->objectName().isEmpty()) key = up->objectName() + "/" + key;
    // The first control with a key gets it plain, the second gets "#1", the third "#2".
    const int n = seen[key]++;
    keys.push_back(n == 0 ? key : key + "#" + QString::number(n));
  }
  return keys;
}

// A page of the wizard's page stack: the stack shows and hides its pages itself.
bool IsStackPage(const QWidget* w) { return qobject_cast<const QStackedWidget*>(w->parentWidget()) != nullptr; }

// Sets a button's state in either direction, for restoring. Clearing is the hard case: Qt ignores
// it for the checked button of an exclusive choice, yet a restore may have to clear one before it
// reaches the button that is to be checked.
void SetChecked(QAbstractButton* button, bool checked) {
  if (button->isChecked() == checked) return;
  if (checked) {
    button->setChecked(true);
    return;
  }
  // An exclusive choice is cleared only with its exclusiveness off.
  QButtonGroup* group = button->group();
  const bool groupExclusive = group != nullptr && group->exclusive();
  const bool autoExclusive = button->autoExclusive();
  // Both kinds of exclusiveness are lifted, that of a button group and that among buttons of one
  // parent, and both are put back as they were found.
  if (groupExclusive) group->setExclusive(false);
  button->setAutoExclusive(false);
  button->setChecked(false);
  button->setAutoExclusive(autoExclusive);
  if (groupExclusive) group->setExclusive(true);
}

}  // namespace

// Writes the wizard's state into `kept`, control by control, under the keys that TakeKeptValues
// looks up again. State that no control shows, such as the running year and the two flags, is
// stored beside them.
void TfmWizard::KeepValues(TWizardKept& kept) const {
  // Starts from an empty record, so nothing of an earlier keeping is mixed in.
  kept = TWizardKept();
  kept.Kept = true;
  kept.ClosedOnce = closedOnce_;
  kept.FirstActivation = firstActivation_;
  kept.Page = pcWizard->currentIndex();
  kept.SessionRunningYear = SessionPanel->RunningYear();
  // Both values were read in closeEvent while the window was still on the screen; here it is
  // hidden and may have no frame.
  kept.Position = framePosition_;
  kept.FrameOffset = frameOffset_;
  const QList<QWidget*> controls = NamedControls(this);
  const QStringList keys = ControlKeys(this, controls);
  for (qsizetype i = 0; i < controls.size(); ++i) {
    const QWidget* w = controls[i];
    TWizardControlValue value;
    value.Key = keys[i];
    // The control's own disabling, not one that comes from a disabled parent. Storing the
    // effective state would disable the children themselves, and they would stay so after the
    // parent is enabled again.
    value.ForceDisabled = w->testAttribute(Qt::WA_ForceDisabled);
    // The control's own hidden flag; isVisible would be false for all of them, as the wizard is
    // hidden by now.
    value.Hidden = w->isHidden();
    value.StyleSheet = Look(w);
    // The pages carry this property; for a control without it the value is invalid and is passed
    // over when taken back.
    value.TabShown = w->property("tabShown");
    if (const auto* button = qobject_cast<const QAbstractButton*>(w); button != nullptr && button->isCheckable())
      value.Checked = button->isChecked() ? 1 : 0;
    if (const auto* edit = qobject_cast<const QLineEdit*>(w)) {
      value.HasText = true;
      value.Text = edit->text();
    } else if (const auto* bar = qobject_cast<const QStatusBar*>(w)) {
      value.HasText = true;
      value.Text = bar->currentMessage();
    } else if (const auto* text = qobject_cast<const QPlainTextEdit*>(w)) {
      value.HasText = true;
      value.Text = text->toPlainText();
    } else if (const auto* list = qobject_cast<const QComboBox*>(w)) {
      // The entries are kept as well as the index, since lists are filled while the wizard runs
      // and a new one would not have them.
      value.IsList = true;
      for (int item = 0; item < list->count(); ++item) value.Items.push_back(list->itemText(item));
      value.Index = list->currentIndex();
      // The text of an editable list may be none of its entries, so the index alone would lose it.
      if (list->isEditable()) {
        value.HasText = true;
        value.Text = list->currentText();
      }
    }
    kept.Controls.push_back(value);
  }
}

// The counterpart of KeepValues, for a wizard just built. Values are matched by key, and one whose
// control is not found is skipped. A value is mostly set only where it differs, and the page and
// the tab row come last, when all the flags are in place.
void TfmWizard::TakeKeptValues(const TWizardKept& kept) {
  const QList<QWidget*> controls = NamedControls(this);
  const QStringList keys = ControlKeys(this, controls);
  QHash<QString, QWidget*> byKey;
  for (qsizetype i = 0; i < controls.size(); ++i) byKey.insert(keys[i], controls[i]);
  for (const TWizardControlValue& value : kept.Controls) {
    QWidget* w = byKey.value(value.Key);
    if (w == nullptr) continue;
    // Keeps the control's signals from running the handlers as if the operator had made the
    // change.
    const QSignalBlocker quiet(w);
    if (value.IsList) {
      auto* list = static_cast<QComboBox*>(w);
      QStringList items;
      for (int item = 0; item < list->count(); ++item) items.push_back(list->itemText(item));
      // An equal list is left alone; one that differs is replaced as a whole so that the kept
      // index fits it.
      if (items != value.Items) {
        list->clear();
        list->addItems(value.Items);
      }
      // Index before text: choosing an entry of an editable list overwrites its text, so the other
      // order would lose what had been typed.
      list->setCurrentIndex(value.Index);
      if (value.HasText && list->currentText() != value.Text) list->setEditText(value.Text);
    } else if (value.HasText) {
      if (auto* edit = qobject_cast<QLineEdit*>(w)) {
        if (edit->text() != value.Text) edit->setText(value.Text);
      } else if (auto* bar = qobject_cast<QStatusBar*>(w)) {
        if (value.Text.isEmpty())
          bar->clearMessage();
        else
          bar->showMessage(value.Text);
      } else if (auto* text = qobject_cast<QPlainTextEdit*>(w); text != nullptr && text->toPlainText() != value.Text) {
        text->setPlainText(value.Text);
      }
    }
    // A negative value stands for a control without a checked state.
    if (value.Checked >= 0)
      if (auto* button = qobject_cast<QAbstractButton*>(w)) SetChecked(button, value.Checked == 1);
    if (Look(w) != value.StyleSheet) SetLook(w, value.StyleSheet);
    if (w->testAttribute(Qt::WA_ForceDisabled) != value.ForceDisabled) w->setEnabled(!value.ForceDisabled);
    // Showing or hiding a page here would work against the stack, which keeps one page visible.
    if (!IsStackPage(w) && w->isHidden() != value.Hidden) w->setHidden(value.Hidden);
    // Written straight to the property; ShowTab rebuilds the row once at the end instead of for
    // each page.
    if (value.TabShown.isValid()) w->setProperty("tabShown", value.TabShown);
  }
  SessionPanel->SetRunningYear(kept.SessionRunningYear);
  // Laid out first: a form placed before its layout sized it keeps the centre of that placement.
  TakeLayoutSize();
  move(kept.Position);
  // setVisible adds this to the position at the next showing.
  keptFrameOffset_ = kept.FrameOffset;
  closedOnce_ = kept.ClosedOnce;
  firstActivation_ = kept.FirstActivation;
  {
    // The page it stood on, without what moving to a page by hand does.
    const QSignalBlocker quiet(pcWizard);
    // With the signals of pcWizard blocked, the page change handler does not run and so does not
    // fill the sessions anew. The page itself still changes, as the inner widgets' signals are not
    // blocked.
    pcWizard->setCurrentIndex(kept.Page);
  }
  // The blocked handler would have done this; it brings the row in line with the restored flags
  // and page.
  ShowTab(pcWizard->currentWidget(), TabVisible(pcWizard->currentWidget()));
}

// Shows the whole report of the previous port assignments, one line each, where the tooltip names
// just the devices that are gone. The ports are read anew at each click; without a core the viewer
// is empty.
void TfmWizard::rbLoadPrevAutoSkipMouseDown() {
  TStringList report;
  int count = 0;
  if (TovraClientApp != nullptr) TovraClientApp->ReadPreviousPortAssignments(report, count);
  TfmViewConnections viewer(nullptr);
  for (const std::string& line : report) viewer.moConnections->appendPlainText(ToQString(line));
  if (fmTovraClientMain != nullptr) fmTovraClientMain->CenterForm(&viewer);
  viewer.ShowModal();
}

// The way a showing ends: the query may refuse, then the closing sequence runs, then the place is
// noted and the base class closes. A hidden wizard accepts at once, so the sequence does not run a
// second time for the same showing.
void TfmWizard::closeEvent(QCloseEvent* event) {
  if (!isVisible()) {
    event->accept();
    return;
  }
  if (!FormCloseQuery()) {
    event->ignore();
    return;
  }
  FormClose();
  // Its inside within its frame, read while the window is on the screen.
  framePosition_ = frameGeometry().topLeft();
  // With the frame at (100, 100) and the inside at (104, 130) this is (4, 30).
  frameOffset_ = geometry().topLeft() - framePosition_;
  // The dialog's own close handling calls reject; the flag tells reject that the sequence has
  // already run, or it would call close again and come back here.
  closing_ = true;
  TForm::closeEvent(event);
  closing_ = false;
}

// Marks the wizard as closed and passes on the keys typed since the last click. A spontaneous hide
// comes from the window system, as when the window is minimised, and ends nothing.
void TfmWizard::hideEvent(QHideEvent* event) {
  TForm::hideEvent(event);
  // Any end of a showing counts as a close, whichever button or key ended it.
  if (!event->spontaneous()) {
    closedOnce_ = true;
    keysToMainWindow_ = true;
    // While keysAfterTheResume_ is set the held keys stay in heldKeys_ and are not sent from here.
    if (!keysAfterTheResume_) HandOnKeysOfTheClick();
  }
}

// Refuses the close in one case: the map is to be started and its file can't be read. It then
// leads the operator to the Map page and marks the field. FormClose relies on this test when it
// opens the file.
bool TfmWizard::FormCloseQuery() {
  if (!ckbStartMap->isChecked() || FileIsReadable(FromQString(ebTrackingMap->text()))) return true;
  ShowMessage("Please define a tracking map file");
  GoTo(tsTrackingMap);
  SetLook(ebTrackingMap, "background-color: yellow;");
  bnMapCloseWizard->setVisible(true);
  return false;
}

// The closing sequence, run after FormCloseQuery has agreed and while the wizard is still visible.
// The core and the main window may each be missing; the steps that need one are left out then. The
// actions are optional too, so each is tested for being filled before it is called.
void TfmWizard::FormClose() {
  TTovraClientApp* core = TovraClientApp;
  TfmTovraClientMain* main = fmTovraClientMain;
  const TWizardActions* actions = main != nullptr ? &main->WizardActions : nullptr;
  if (core != nullptr) core->Network.IsNetworked = rgOpType->ItemIndex() == 1;
  closedOnce_ = true;
  // `actions` is null exactly when `main` is, so testing `main` first covers both. The county
  // symbols are resolved again when the action reports edited messages.
  if (main != nullptr && actions->TakeMessagesEdited && actions->TakeMessagesEdited()) main->ResolveCountySymbols();
  // Stands before the return below, so the map is opened even without a main window.
  if (ckbStartMap->isChecked()) ShellOpen(FromQString(ebTrackingMap->text()));
  if (main == nullptr) return;
  main->WizardOpen = false;
  // The reminder is skipped while a GPS log is being written. Its result is stored, so a reminder
  // that returns false comes again at the next close.
  if (!main->GpsLogReminderShown && !(actions->IsWritingGpsLog && actions->IsWritingGpsLog()) && actions->RemindGPSLog)
    main->GpsLogReminderShown = actions->RemindGPSLog();
  // For a contest that prefers multi-county operation the validation counts as done, so the
  // request below is passed over.
  if (core != nullptr && core->GetPrefersMultiCountyOperation()) main->CountyValidationDone = true;
  if (!main->CountyValidationDone) {
    // The messages page is brought to the front before the validation is asked for. If the request
    // returns false, it is made again at the next close.
    main->pcRight->setCurrentWidget(main->tsMessages);
    if (actions->RequestCountyValidation) main->CountyValidationDone = actions->RequestCountyValidation();
  }
  if (core != nullptr && actions->ImportPreviousLog) {
    // Collects the files in the order in which they are to be imported: the existing exchange
    // files, if similar calls are displayed, then the log view's file. The comparison below
    // depends on the same order.
    std::vector<std::string> files;
    if (actions->IsSimilarCallDisplayOn && actions->IsSimilarCallDisplayOn())
      for (const std::string& file : core->ExchangeInfoFiles)
        if (FileExists(file)) files.push_back(file);
    files.push_back(core->GetLogViewFileName());
    // A resume in this showing has just read them, in this order, and nothing has changed them since.
    if (!tovra::logging::ReadLastAndUnchanged(files, readingsBeforeShowing_))
      for (const std::string& file : files) actions->ImportPreviousLog(file);
  }
  if (actions->RemindMobileLogging) actions->RemindMobileLogging();
  if (core != nullptr) main->TakeStoredGeometry();
}

// Without the detour through close, Escape would end the showing without the map check or the
// closing sequence. The base class is called when closeEvent is already at work or the wizard is
// hidden.
void TfmWizard::reject() {
  // Escape and every other end of a showing go through the close query and the closing sequence.
  if (closing_ || !isVisible()) {
    TForm::reject();
    return;
  }
  close();
}


