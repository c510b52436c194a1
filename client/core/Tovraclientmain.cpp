// TfmTovraClientMain: construction of the window's controls and its shell (centring of dialogs,
// bringing forward, showing, activation and the close event).
#include "client/core/Tovraclientmain.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPaintEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QShowEvent>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "client/core/Appunit.h"
#include "client/core/Shellmenus.h"
#include "client/contesthost/Contestlib.h"
#include "client/logging/LogListView.h"
#include "client/logging/LogServices.h"
#include "client/logging/PreviousLogs.h"
#include "platform/core/Paths.h"
#include "platform/ui/Application.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"

TfmTovraClientMain* fmTovraClientMain = nullptr;

namespace {

// A panel framed by a one-pixel line of a colour along its edges, as "border: 1px solid" draws it.
class TFramedPanel : public QWidget {
 public:
  TFramedPanel(QWidget* parent, QColor colour) : QWidget(parent), colour_(colour) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    const int w = width(), h = height();
    p.fillRect(0, 0, w, 1, colour_);
    p.fillRect(0, h - 1, w, 1, colour_);
    p.fillRect(0, 0, 1, h, colour_);
    p.fillRect(w - 1, 0, 1, h, colour_);
  }

 private:
  QColor colour_;
};
// The client area's scroll area lays its scroll bars out again on every layout request that reaches
// it from its panels, and each time its two bars and the window beneath them are painted again,
// although nothing moved. A request changes its layout only when the panels' size constraints
// changed; a new text in a label of a panel (every logged QSO brings several) leaves them as they
// were, and such a request stops here.
class TClientAreaLayoutFilter : public QObject {
 public:
  TClientAreaLayoutFilter(QObject* owner, QWidget* content) : QObject(owner), content_(content) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::LayoutRequest) return QObject::eventFilter(watched, event);
    const TConstraints now{content_->sizeHint(), content_->minimumSizeHint(), content_->minimumSize(),
                           content_->maximumSize()};
    if (seen_ && now == last_) return true;
    seen_ = true;
    last_ = now;
    return false;
  }

 private:
  struct TConstraints {
    QSize Hint, MinimumHint, Minimum, Maximum;
    bool operator==(const TConstraints&) const = default;
  };
  QWidget* content_;
  TConstraints last_;
  bool seen_ = false;
};

// The designed size of the window; the creation handler then sets the client area.
constexpr int kDesignWidth = 1013;
constexpr int kDesignHeight = 712;
// The centre column keeps the width of the client area the window starts with.
constexpr int kCentreWidth = 457;
constexpr int kSideWidth = 270;


// A row of controls that fills its panel to the edges.
QHBoxLayout* NewRow(QWidget* panel) {
  auto* row = new QHBoxLayout(panel);
  row->setContentsMargins(0, 0, 0, 0);
  return row;
}

QAction* NewOption(QObject* owner, const char* name, const char* caption) {
  auto* action = NewNamed<QAction>(owner, name, caption);
  action->setCheckable(true);
  return action;
}

QTimer* NewTimer(QObject* owner, const char* name, int intervalMs) {
  auto* timer = NewNamed<QTimer>(owner, name);
  timer->setInterval(intervalMs);
  return timer;
}

}  // namespace

QTableWidget* TfmTovraClientMain::NewGrid(QWidget* parent, const char* name, int rows, int cols) {
  auto* grid = NewNamed<QTableWidget>(parent, name);
  grid->setRowCount(rows);
  grid->setColumnCount(cols);
  grid->horizontalHeader()->hide();
  grid->verticalHeader()->hide();
  grid->horizontalHeader()->setMinimumSectionSize(8);
  grid->verticalHeader()->setDefaultSectionSize(18);
  grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  grid->horizontalHeader()->setDefaultSectionSize(64);
  grid->horizontalHeader()->setStretchLastSection(true);
  return grid;
}

TfmTovraClientMain::TfmTovraClientMain(QWidget* owner) : QMainWindow(owner) {
  Threads = new TWindowThreads(ThreadWork());
  setObjectName("fmTovraClientMain");
  resize(kDesignWidth, kDesignHeight);
  setWindowTitle(QString::fromLatin1(kTovraClientTitle));

  MainMenu1 = Named(menuBar(), "MainMenu1");
  SaveMsg = Named(MainMenu1->addMenu("&File"), "SaveMsg");
  Exit1 = Named(SaveMsg->addAction("E&xit"), "Exit1");
  connect(Exit1, &QAction::triggered, this, [this] { Exit1Click(); });
  // "&New Contest" heads the File menu; the shell's items follow it, "E&xit" ends it.
  NewContest1 = NewNamed<QAction>(this, "NewContest1", "&New Contest");
  SaveMsg->insertAction(Exit1, NewContest1);
  connect(NewContest1, &QAction::triggered, this, [this] { NewContest1Click(); });

  // Option items; the shell menus place them.
  FormsAppearInCenterOfMain = NewOption(this, "FormsAppearInCenterOfMain", "Forms Appear In Center of Main");
  DisableAltF41 = NewOption(this, "DisableAltF41", "Disable Alt F4");
  AutoFillPreviousExchangeInfo1 =
      NewOption(this, "AutoFillPreviousExchangeInfo1", "Auto-Fill Previous Exchange Info");
  AutospaceaftercallinSP1 = NewOption(this, "AutospaceaftercallinSP1", "Auto space after call in S/P");
  UseRightRadioAreaforPreviousQSOInfo1 = NewOption(this, "UseRightRadioAreaforPreviousQSOInfo1",
                                                   "Use Right Radio Area for Previous QSO Info");
  MoveNotestoRightPanel1 = NewOption(this, "MoveNotestoRightPanel1", "Move Notes to Right Panel");
  MoveScoretoLeftPanel1 = NewOption(this, "MoveScoretoLeftPanel1", "Move Score to Left Panel");
  SetupExtendedLog1 = NewOption(this, "SetupExtendedLog1", "Setup Extended Log");
  ShowNetworkMessages1 = NewOption(this, "ShowNetworkMessages1", "Show Network Messages");
  ViewLocalLog1 = NewOption(this, "ViewLocalLog1", "View Local Log");
  puBands = NewNamed<QMenu>(this, "puBands");
  // The set-up actions the window carries out itself; the other sides install theirs.
  WizardActions.ShowNewContestDialog = [this](bool changeable) { return ShowNewContestDialog(changeable); };
  WizardActions.StartResumeCheck = [this] { Logs().LogView.StartCleanupCheck(); };
  WizardActions.ResumePreviousContest = [this] {
    ResumePreviousContest();
    TeamLogResumed();
  };
  WizardActions.RefreshScoreGrid = [this] {
    if (ContestWork.RefreshScoreGrid) ContestWork.RefreshScoreGrid();
  };
  WizardActions.LoadLogViewFile = [this] {
    if (ContestWork.LoadLogViewFile) ContestWork.LoadLogViewFile();
  };
  WizardActions.ModifyQsoEntryFonts = [this] { ShellMenus->ModifyQsoEntryFonts(); };
  WizardActions.ModifyLogDisplayFonts = [this] { ShellMenus->ModifyLogDisplayFonts(); };
  WizardActions.ConfigureUserHelp = [this] { ShellMenus->ConfigureUserHelp(); };
  WizardActions.SetRadioParameters = [this] { SetRadioParameters(); };
  // Earlier logs give the call database the exchanges of the stations in them. A log view file that
  // does not exist yet (no contest was started in this installation) has nothing to give: the replay
  // of a resume has already reported it.
  WizardActions.ImportPreviousLog = [this](const std::string& file) {
    if (FileExists(file)) tovra::logging::ImportPreviousLog(file, true, Logs().Host);
  };
  WizardActions.IsSimilarCallDisplayOn = [] { return TovraClientApp != nullptr && TovraClientApp->ShowsSimilarCalls(); };
  // The similar-call display follows the core's switch; the menu item shows it.
  WizardActions.SetSimilarCallDisplay = [this](bool on) {
    if (TovraClientApp != nullptr) TovraClientApp->ShowSimilarCalls = on;
    if (auto* item = findChild<QAction*>("ShowSimilarCallsDuringEntry1")) item->setChecked(on);
  };

  // The client area scrolls when the window is smaller than its panels.
  sbMain = NewNamed<QScrollArea>(this, "sbMain");
  sbMain->setWidgetResizable(true);
  auto* content = new QWidget(sbMain);
  auto* row = new QHBoxLayout(content);
  row->setContentsMargins(2, 2, 2, 2);
  row->setSpacing(4);
  // The centre column takes the room a larger window gives: the log grows, the entry lines widen.
  row->addWidget(BuildCentre(content), 1);
  BuildLeftPages(content);
  row->addWidget(pcStatusMap);
  BuildRightPages(content);
  row->addWidget(pcRight);
  sbMain->setWidget(content);
  sbMain->viewport()->installEventFilter(new TClientAreaLayoutFilter(sbMain, content));
  setCentralWidget(sbMain);
  // The centre panels stand in the order the operator stored.
  BuildCenterPanelList();
  StackRightPanels();

  sbStatus = Named(statusBar(), "sbStatus");
  const int panelWidths[kStatusPanelCount] = {160, 160, 220, 200};
  for (int i = 0; i < kStatusPanelCount; ++i) {
    StatusPanels[i] = new QLabel(sbStatus);
    StatusPanels[i]->setMinimumWidth(panelWidths[i]);
    StatusPanels[i]->setFrameShape(QFrame::StyledPanel);
    // The third panel tells why an entry was refused: it takes the room the others leave, so that a
    // long reason shows whole.
    sbStatus->addWidget(StatusPanels[i], i == 2 ? 1 : 0);
  }

  tmStart = NewTimer(this, "tmStart", 4121);
  tmStart->setSingleShot(true);
  connect(tmStart, &QTimer::timeout, this, [this] { tmStartTimer(); });
  tmInitGps = NewTimer(this, "tmInitGps", 2000);
  tmServerCheck = NewTimer(this, "tmServerCheck", 100000);
  tmBackUp = NewTimer(this, "tmBackUp", 60000);
  tmHealthCheck = NewTimer(this, "tmHealthCheck", 5000);
  tmSession = NewTimer(this, "tmSession", 1000);
  tmSendTovra = NewTimer(this, "tmSendTovra", 100);
  tmOneSecond = NewTimer(this, "tmOneSecond", 1000);
  tmSaveSettings = NewTimer(this, "tmSaveSettings", 1000);
  connect(tmSaveSettings, &QTimer::timeout, this, [this] { SaveChangedSettings(); });
  // The GPS start-up check is enabled from the start (its handler belongs to the GPS side).
  tmInitGps->setSingleShot(true);
  tmInitGps->start();

  CreateShellMenus();  // shell menus, options, alerts, error log tools (Tovraclientmain_shell.cpp)
  CreateEntryControls();  // entry lines, check grid, entry options (Tovraclientmain_entry.cpp)
  CreateNetworkParts();  // network menu, status panels, team operation (Tovraclientmain_network.cpp)
  CreateLogToolParts();  // log tools of the File menu, backup and extended-log panels (Tovraclientmain_logtools.cpp)
  CreateScoreParts();    // score, multiplier and needs displays, rates (Tovraclientmain_score.cpp)
  CreateReviseParts();   // revising and deleting QSOs (Tovraclientmain_revise.cpp)

  CreateSetupActions();  // the Radio menu and the set-up commands (Tovraclientmain_wizard.cpp)
  CreateKeyerControls();  // keyer menus, status panels and speed boxes (client/keyer/Tovraclientmain_keyer.cpp)
  ConnectContestWork();
  ConnectWaypointCommands();
  CreateAdvisoryParts();  // county advisories and county messages (client/gps/Tovraclientmain_advisory.cpp)

  fmTovraClientMain = this;
  FormCreate();
}

TfmTovraClientMain::~TfmTovraClientMain() {
  // The application-wide key filter calls the window: it goes first, before any part of the window does.
  delete findChild<QObject*>(kShellKeyFilterName, Qt::FindDirectChildrenOnly);
  FormDestroy();
  if (fmTovraClientMain == this) fmTovraClientMain = nullptr;
  delete Threads;  // FormDestroy stopped everything it owns
  Threads = nullptr;
}

QWidget* TfmTovraClientMain::BuildCentre(QWidget* parent) {
  auto* centre = NewNamed<QWidget>(parent, "pnCenter");
  centre->setMinimumWidth(kCentreWidth);
  auto* column = new QVBoxLayout(centre);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(3);

  pnValidate = NewNamed<QWidget>(centre, "pnValidate");
  pnValidate->setFixedHeight(52);
  // The check grid sits 4 pixels below the panel's top and is 8 pixels lower than the panel.
  auto* validate = new QVBoxLayout(pnValidate);
  validate->setContentsMargins(0, 4, 0, 4);
  sgCheck = NewGrid(pnValidate, "sgCheck", 2, 6);
  sgCheck->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  validate->addWidget(sgCheck);
  column->addWidget(pnValidate);

  pnScore = NewNamed<QWidget>(centre, "pnScore");
  auto* score = NewRow(pnScore);
  sgScore = NewGrid(pnScore, "sgScore", 3, 4);
  sgTotals = NewGrid(pnScore, "sgTotals", 3, 2);
  sbMultGroup = NewNamed<QGroupBox>(pnScore, "sbMultGroup", "Mults");
  auto* buttons = new QVBoxLayout(sbMultGroup);
  bnMoreScore = NewNamed<QPushButton>(sbMultGroup, "bnMoreScore", "Bonus");
  bnMoreScoreLeft = NewNamed<QPushButton>(sbMultGroup, "bnMoreScoreLeft", "Bonus");
  buttons->addWidget(bnMoreScore);
  buttons->addWidget(bnMoreScoreLeft);
  score->addWidget(sgScore, 3);
  score->addWidget(sgTotals, 2);
  score->addWidget(sbMultGroup, 1);
  pnScore->setFixedHeight(80);
  column->addWidget(pnScore);

  pnLogs = NewNamed<QWidget>(centre, "pnLogs");
  auto* logs = NewRow(pnLogs);
  lvMainLog = NewNamed<TLogListView>(pnLogs, "lvMainLog");
  auto* scroll = new QVBoxLayout;
  bbLogMaxUp = NewNamed<QToolButton>(pnLogs, "bbLogMaxUp");
  bbLogMaxUp->setArrowType(Qt::UpArrow);
  bbLogMaxDown = NewNamed<QToolButton>(pnLogs, "bbLogMaxDown");
  bbLogMaxDown->setArrowType(Qt::DownArrow);
  scroll->addWidget(bbLogMaxUp);
  scroll->addStretch();
  scroll->addWidget(bbLogMaxDown);
  logs->addWidget(lvMainLog);
  logs->addLayout(scroll);
  column->addWidget(pnLogs, 1);

  auto* rates = NewNamed<QWidget>(centre, "pnRates");
  auto* rateRow = NewRow(rates);
  sgPosRate = NewGrid(rates, "sgPosRate", 2, 4);
  sgTeamRate = NewGrid(rates, "sgTeamRate", 2, 4);
  rateRow->addWidget(sgPosRate);
  rateRow->addWidget(sgTeamRate);
  rates->setFixedHeight(42);
  column->addWidget(rates);

  pnNotes = NewNamed<QWidget>(centre, "pnNotes");
  auto* notes = NewRow(pnNotes);
  moNotes = NewNamed<QPlainTextEdit>(pnNotes, "moNotes");
  auto* noteButtons = new QVBoxLayout;
  bnNote = NewNamed<QPushButton>(pnNotes, "bnNote", "New");
  bnReplyNote = NewNamed<QPushButton>(pnNotes, "bnReplyNote", "Reply");
  noteButtons->addWidget(bnNote);
  noteButtons->addWidget(bnReplyNote);
  notes->addWidget(moNotes);
  notes->addLayout(noteButtons);
  pnNotes->setFixedHeight(56);
  column->addWidget(pnNotes);

  // The QSO entry panel: the two entry sides and the previous-QSO list beside them.
  pnQSO = NewNamed<QWidget>(centre, "pnQSO");
  auto* entries = NewRow(pnQSO);
  auto buildEntry = [&](const char* panelName, const char* entryName, const char* freqName, const char* speedName,
                        const char* messageName, QWidget*& panel, QLineEdit*& entry, QLineEdit*& freq,
                        QComboBox*& speed, QLabel*& message) {
    panel = Named(new TFramedPanel(pnQSO, QColor("gray")), panelName);
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(2, 2, 2, 2);
    freq = NewNamed<QLineEdit>(panel, freqName);
    speed = NewNamed<QComboBox>(panel, speedName);
    entry = NewNamed<QLineEdit>(panel, entryName);
    message = NewNamed<QLabel>(panel, messageName);
    grid->addWidget(freq, 0, 0);
    grid->addWidget(speed, 0, 1);
    grid->addWidget(entry, 1, 0, 1, 2);
    grid->addWidget(message, 2, 0, 1, 2);
    entries->addWidget(panel);
  };
  buildEntry("pnLeftQSOEntry", "ebLeftQSOEntry", "ebLeftFreq", "cbLeftSpeed", "pnLeftUserMsg", pnLeftQSOEntry,
             ebLeftQSOEntry, ebLeftFreq, cbLeftSpeed, pnLeftUserMsg);
  buildEntry("pnRightQSOEntry", "ebRightQSOEntry", "ebRightFreq", "cbRightSpeed", "pnRightUserMsg", pnRightQSOEntry,
             ebRightQSOEntry, ebRightFreq, cbRightSpeed, pnRightUserMsg);
  lvPrevQso = NewNamed<QTreeWidget>(pnQSO, "lvPrevQso");
  lvPrevQso->setRootIsDecorated(false);
  entries->addWidget(lvPrevQso);
  column->addWidget(pnQSO);

  lvDistanceSim = NewNamed<QTreeWidget>(centre, "lvDistanceSim");
  lvDistanceSim->setRootIsDecorated(false);
  lvDistanceSim->setColumnCount(4);
  lvDistanceSim->setHeaderHidden(true);
  lvDistanceSim->setFixedHeight(48);
  column->addWidget(lvDistanceSim);
  return centre;
}

void TfmTovraClientMain::BuildLeftPages(QWidget* parent) {
  pcStatusMap = NewNamed<QTabWidget>(parent, "pcStatusMap");
  pcStatusMap->setFixedWidth(kSideWidth);

  tsBandMap = NewNamed<QWidget>(pcStatusMap, "tsBandMap");
  auto* bandMap = new QVBoxLayout(tsBandMap);
  cbSelBandMap = NewNamed<QComboBox>(tsBandMap, "cbSelBandMap");
  for (const char* band : {"160", "80", "40", "20", "15", "10", "6", "2"}) cbSelBandMap->addItem(band);
  pnSpotStatus = NewNamed<QLabel>(tsBandMap, "pnSpotStatus");
  pnSpotStatus->setFrameShape(QFrame::StyledPanel);
  pnSpotStatus->setAlignment(Qt::AlignCenter);
  pnSpots = NewNamed<QWidget>(tsBandMap, "pnSpots");
  pnSpots->setFixedHeight(360);
  pnGenSpot = NewNamed<QLabel>(pnSpots, "pnGenSpot");
  pnGenSpot->setGeometry(4, 0, kSideWidth - 30, 16);
  pnGenSpot->hide();
  ebLeftSpotQSO = NewNamed<QLineEdit>(tsBandMap, "ebLeftSpotQSO");
  ebRightSpotQSO = NewNamed<QLineEdit>(tsBandMap, "ebRightSpotQSO");
  bandMap->addWidget(cbSelBandMap);
  bandMap->addWidget(pnSpotStatus);
  bandMap->addWidget(pnSpots, 1);
  bandMap->addWidget(ebLeftSpotQSO);
  bandMap->addWidget(ebRightSpotQSO);
  pcStatusMap->addTab(tsBandMap, "Band Map");

  tsScore = NewNamed<QWidget>(pcStatusMap, "tsScore");
  pcStatusMap->addTab(tsScore, "Score");

  tsGenStatus = NewNamed<QWidget>(pcStatusMap, "tsGenStatus");
  auto* status = new QVBoxLayout(tsGenStatus);
  sgYouAreIn = NewGrid(tsGenStatus, "sgYouAreIn", 4, 3);
  sgBandOps = NewGrid(tsGenStatus, "sgBandOps", 7, 3);
  status->addWidget(sgYouAreIn);
  status->addWidget(sgBandOps);
  pcStatusMap->addTab(tsGenStatus, "Status");

  tsGPS = NewNamed<QWidget>(pcStatusMap, "tsGPS");
  auto* gps = new QVBoxLayout(tsGPS);
  cbWayPoint = NewNamed<QComboBox>(tsGPS, "cbWayPoint");
  gps->addWidget(cbWayPoint);
  gps->addStretch();
  pcStatusMap->addTab(tsGPS, "GPS");
  connect(pcStatusMap, &QTabWidget::currentChanged, this, [this] { pcStatusMapChange(); });
}

void TfmTovraClientMain::BuildRightPages(QWidget* parent) {
  pcRight = NewNamed<QTabWidget>(parent, "pcRight");
  pcRight->setFixedWidth(kSideWidth);
  tsMessages = NewNamed<QWidget>(pcRight, "tsMessages");
  pcRight->addTab(tsMessages, "Messages");
  tsNetMsg = NewNamed<QWidget>(pcRight, "tsNetMsg");
  pcRight->addTab(tsNetMsg, "Network Msgs");
  tsNotesRight = NewNamed<QWidget>(pcRight, "tsNotesRight");
  auto* notes = new QVBoxLayout(tsNotesRight);
  moNotesRight = NewNamed<QPlainTextEdit>(tsNotesRight, "moNotesRight");
  notes->addWidget(moNotesRight);
  pcRight->addTab(tsNotesRight, "Notes");
}

void TfmTovraClientMain::Exit1Click() { close(); }

void TfmTovraClientMain::CenterForm(QWidget* form) {
  if (form != nullptr && FormsAppearInCenterOfMain->isChecked()) CenterWindowOver(form, this);
}

void TfmTovraClientMain::BringForward() {
  if (isMinimized()) showNormal();
  show();
  raise();
  activateWindow();
}

QString TfmTovraClientMain::StatusPanelText(int index) const {
  return index >= 0 && index < kStatusPanelCount ? StatusPanels[index]->text() : QString();
}

void TfmTovraClientMain::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (event->spontaneous()) return;
  if (!shownOnce_) {
    shownOnce_ = true;
    // The window opens in the middle of the screen.
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
      const QRect area = screen->availableGeometry();
      move(area.left() + (area.width() - frameGeometry().width()) / 2,
           area.top() + (area.height() - frameGeometry().height()) / 2);
    }
  }
  FormShow();
  RunActivation();
}

void TfmTovraClientMain::closeEvent(QCloseEvent* event) {
  if (!FormCloseQuery()) {
    event->ignore();
    return;
  }
  FormClose();
  event->accept();
  // Closing the main window ends the main loop, whatever other windows (the splash) are still open.
  if (MainWindow() == this && Application() != nullptr && Application()->Running()) Application()->Terminate(0);
}

bool TfmTovraClientMain::event(QEvent* event) {
  // Activation comes from the form layer when a modal dialog has closed; the window system's own
  // activations (switching between programs) are not activations of the system's window.
  if (event->type() == FormActivationEvent()) {
    if (isVisible()) RunActivation();
    return true;
  }
  return QMainWindow::event(event);
}

void TfmTovraClientMain::RunActivation() {
  ++activationCount_;
  FormActivate();
}
