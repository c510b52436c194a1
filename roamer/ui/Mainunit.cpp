/*
 * Builds the simulator's main window in code and turns clicks and menu choices into calls on
 * simulator_, which holds the operating state that the handlers test. The constructor creates the
 * widgets first, since the later set-up and handlers use them through member pointers, and the
 * first show fills the port list. From there the user connects for recording or for playback, and
 * the connect handlers switch off the other side's group until Disconnect. During playback a
 * one-shot timer drives the work: Play arms it, and each timeout runs the due ticks and arms it
 * again through ScheduleTick. Trip selection fills in the playback, waypoint and map file fields
 * that the playback and map handlers read later.
 */
#include "roamer/ui/Mainunit.h"

#include <QAction>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

#include "platform/core/Paths.h"
#include "platform/core/TStringList.h"
#include "platform/core/TextUtil.h"
#include "platform/sys/Shell.h"
#include "platform/ui/Controls.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/Form.h"
#include "platform/ui/Messages.h"
#include "platform/ui/QtText.h"
#include "roamer/sim/Thinning.h"
#include "roamer/ui/Pathforms.h"
#include "roamer/ui/Simforms.h"
#include "roamer/ui/Tripforms.h"
#include "platform/ui/Look.h"

namespace roamer {

namespace {
// The position in this array becomes the button id in SentenceTypes, and that id is cast straight
// to TSentenceType when a file is viewed or played. The order must therefore follow the enum: a
// reordered caption would select a different filter from the one it names.
const char* const kSentenceTypes[] = {"All", "GPGGA Only", "GPRMC Only", "GPGGA and GPRMC"};

// Selects the entry whose text equals chosen. indexOf gives -1 for a text that is not in the list,
// and max turns that into 0, so a mistyped default falls back to the first entry instead of
// leaving the box blank. With the baud list, "4800" is found at index 2.
QComboBox* DropDown(QWidget* owner, const char* name, const QStringList& items, const QString& chosen) {
    auto* box = NewNamed<QComboBox>(owner, name);
    box->addItems(items);
    box->setCurrentIndex(std::max(0, static_cast<int>(items.indexOf(chosen))));
    return box;
}

// Returns the frame and hands the button group back through the reference, because callers need
// the frame for layout and the group for checkedId. The group is a child of the frame and is
// deleted with it.
QGroupBox* SentenceTypes(QWidget* owner, const char* name, QButtonGroup*& group) {
    auto* box = NewNamed<QGroupBox>(owner, name, "  Sentence Types  ");
    auto* row = new QHBoxLayout(box);
    group = new QButtonGroup(box);
    for (int i = 0; i < 4; ++i) {
        auto* button = new QRadioButton(kSentenceTypes[i], box);
        group->addButton(button, i);
        row->addWidget(button);
    }
    // A button group is exclusive by default, so once one button is checked the user can only move
    // the choice, not clear it. This keeps checkedId within 0 to 3 and away from -1, which the
    // casts to TSentenceType rely on.
    group->button(0)->setChecked(true);
    return box;
}

QLineEdit* ReadOnly(QWidget* owner, const char* name) {
    auto* edit = NewNamed<QLineEdit>(owner, name);
    edit->setReadOnly(true);
    return edit;
}

// Both overloads read what the widget shows at the moment of the call, so the handlers keep no
// copies of the settings. A drop-down with nothing selected yields an empty string.
std::string Text(const QLineEdit* edit) { return FromQString(edit->text()); }
std::string Text(const QComboBox* box) { return FromQString(box->currentText()); }

// Shared by the start and end distance boxes. The entries must stay plain whole numbers, since
// bnPlayBackClick converts the chosen text with atoi.
const QStringList kMiles = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"};
}  // namespace

// The window keeps its own reference to the clock it passes to the simulator. ScheduleTick
// subtracts this clock's time from a due time the simulator reports, so both must count from the
// same zero point.
TfmMain::TfmMain(const std::string& programFolder, TRoamerClock& clock, QWidget* parent)
    : QMainWindow(parent), simulator_(programFolder, clock), clock_(clock) {
    setObjectName("fmMain");
    setWindowTitle("GPS Simulator");
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    BuildControls();
    BuildMenu();
    // FormCreate: the recording times stay hidden until the first recording.
    ebStartTime->setVisible(false);
    ebLastUpdate->setVisible(false);
    // The lambda captures this, so the recorder must not call it once the window is going away;
    // the destructor clears it for that reason.
    simulator_.Recorder().OnLastUpdate = [this] { ShowLastUpdate(); };
    SetMainWindow(this);
}

TfmMain::~TfmMain() {
    // Cleared before Disconnect so that nothing the disconnection sets off in the recorder can
    // call back into a window that is being destroyed.
    simulator_.Recorder().OnLastUpdate = nullptr;
    simulator_.Disconnect();
    // The registration is withdrawn only if it still points here, so a window that registered
    // itself later keeps its place.
    if (MainWindow() == this) SetMainWindow(nullptr);
}

std::string TfmMain::HelpFile() const { return PathJoin(simulator_.ProgramFolder(), "Roamer.html"); }

void TfmMain::BuildControls() {
    auto* central = new QWidget(this);
    setCentralWidget(central);
    auto* column = new QVBoxLayout(central);

    // The serial settings and the connection buttons.
    auto* top = new QGridLayout;
    // Created empty; FormActivate fills it with the serial ports when the window is first shown.
    cbPort = NewNamed<QComboBox>(central, "cbPort");
    cbBaud = DropDown(central, "cbBaud",
                      {"1200", "2400", "4800", "9600", "14400", "19200", "28800", "38400", "56000", "57600", "115200"},
                      "4800");
    cbDataBits = DropDown(central, "cbDataBits", {"8", "7", "6", "5"}, "8");
    cbStopBits = DropDown(central, "cbStopBits", {"1", "1.5", "2"}, "1");
    cbParity = DropDown(central, "cbParity", {"None", "Even", "Odd"}, "None");
    const char* labels[] = {"Port", "Baud", "Data Bits", "Stop Bits", "Parity"};
    QComboBox* boxes[] = {cbPort, cbBaud, cbDataBits, cbStopBits, cbParity};
    for (int i = 0; i < 5; ++i) {
        top->addWidget(new QLabel(labels[i], central), 0, i);
        top->addWidget(boxes[i], 1, i);
    }
    bnConnectToRecord = NewNamed<QPushButton>(central, "bnConnectToRecord", "Connect/Record");
    bnStart = NewNamed<QPushButton>(central, "bnStart", "Connect/Playback");
    bnStop = NewNamed<QPushButton>(central, "bnStop", "Disconnect");
    bnStop->setEnabled(false);
    top->addWidget(bnConnectToRecord, 1, 5);
    top->addWidget(bnStart, 1, 6);
    top->addWidget(bnStop, 1, 7);
    column->addLayout(top);

    // The record side.
    gbRecord = NewNamed<QGroupBox>(central, "gbRecord", "  Record  ");
    auto* record = new QGridLayout(gbRecord);
    rgRecordSentences = SentenceTypes(gbRecord, "rgRecordSentences", recordSentences);
    record->addWidget(rgRecordSentences, 0, 0, 1, 4);
    record->addWidget(new QLabel("Record to File", gbRecord), 1, 0);
    ebRecordTo = NewNamed<QLineEdit>(gbRecord, "ebRecordTo");
    bnBrowseRecordTo = NewNamed<QPushButton>(gbRecord, "bnBrowseRecordTo", "Browse");
    bnStartRecord = NewNamed<QPushButton>(gbRecord, "bnStartRecord", "Start");
    bnStopRecord = NewNamed<QPushButton>(gbRecord, "bnStopRecord", "Stop");
    record->addWidget(ebRecordTo, 1, 1);
    record->addWidget(bnBrowseRecordTo, 1, 2);
    auto* times = new QGroupBox(" Recording Times ", gbRecord);
    auto* timesRow = new QHBoxLayout(times);
    ebStartTime = ReadOnly(times, "ebStartTime");
    ebLastUpdate = ReadOnly(times, "ebLastUpdate");
    // The font is copied from the edit field, enlarged and then set on both fields, since changing
    // the copy alone has no effect. A 9 point default becomes 12 point bold.
    QFont large = ebStartTime->font();
    large.setBold(true);
    large.setPointSize(large.pointSize() + 3);
    ebStartTime->setFont(large);
    ebLastUpdate->setFont(large);
    timesRow->addWidget(ebStartTime);
    timesRow->addWidget(ebLastUpdate);
    record->addWidget(bnStartRecord, 2, 0);
    record->addWidget(bnStopRecord, 2, 1);
    record->addWidget(times, 3, 0, 1, 4);
    column->addWidget(gbRecord);

    // The playback side.
    gbPlayback = NewNamed<QGroupBox>(central, "gbPlayback", "  Playback  ");
    auto* play = new QGridLayout(gbPlayback);
    rgPlaybackType = SentenceTypes(gbPlayback, "rgPlaybackType", playbackTypes);
    play->addWidget(rgPlaybackType, 0, 0, 1, 5);
    play->addWidget(new QLabel("Playback File", gbPlayback), 1, 0);
    ebPlaybackFrom = NewNamed<QLineEdit>(gbPlayback, "ebPlaybackFrom");
    bnBrowseFrom = NewNamed<QPushButton>(gbPlayback, "bnBrowseFrom", "Browse");
    bnView = NewNamed<QPushButton>(gbPlayback, "bnView", "View");
    play->addWidget(ebPlaybackFrom, 1, 1, 1, 2);
    play->addWidget(bnBrowseFrom, 1, 3);
    play->addWidget(bnView, 1, 4);
    play->addWidget(new QLabel("Waypoint File", gbPlayback), 2, 0);
    ebWaypointFile = NewNamed<QLineEdit>(gbPlayback, "ebWaypointFile");
    bnBrowseWPoint = NewNamed<QPushButton>(gbPlayback, "bnBrowseWPoint", "Browse");
    bnLoadWaypoint = NewNamed<QPushButton>(gbPlayback, "bnLoadWaypoint", "Load");
    play->addWidget(ebWaypointFile, 2, 1, 1, 2);
    play->addWidget(bnBrowseWPoint, 2, 3);
    play->addWidget(bnLoadWaypoint, 2, 4);
    play->addWidget(new QLabel("Map Image File", gbPlayback), 3, 0);
    ebMapImageFile = NewNamed<QLineEdit>(gbPlayback, "ebMapImageFile");
    bnBrowseMapImage = NewNamed<QPushButton>(gbPlayback, "bnBrowseMapImage", "Browse");
    bnViewMap = NewNamed<QPushButton>(gbPlayback, "bnViewMap", "View");
    play->addWidget(ebMapImageFile, 3, 1, 1, 2);
    play->addWidget(bnBrowseMapImage, 3, 3);
    play->addWidget(bnViewMap, 3, 4);
    bnSelectTrip = NewNamed<QPushButton>(gbPlayback, "bnSelectTrip", "Select a Trip");
    lblTrip = NewNamed<QLabel>(gbPlayback, "lblTrip", "");
    SetLook(lblTrip, "QLabel { color: yellow; background: #404040; font-weight: bold; }");
    lblTrip->setVisible(false);
    play->addWidget(bnSelectTrip, 4, 0);
    play->addWidget(lblTrip, 4, 1, 1, 4);

    // Radio buttons exclude each other within the same parent widget. Giving the start pair and
    // the end pair a group box each lets the user combine any start choice with any end choice;
    // under one parent, picking an end would clear the start.
    auto* startGroup = new QGroupBox("  Start Playback  ", gbPlayback);
    auto* startGrid = new QGridLayout(startGroup);
    rbStartAtBeg = NewNamed<QRadioButton>(startGroup, "rbStartAtBeg", "At the beginning of the file");
    rbStartMilesBefore = NewNamed<QRadioButton>(startGroup, "rbStartMilesBefore", "Miles before waypoint");
    cbStartMiles = DropDown(startGroup, "cbStartMiles", kMiles, "1");
    cbStartWaypoint = NewNamed<QComboBox>(startGroup, "cbStartWaypoint");
    startGrid->addWidget(rbStartAtBeg, 0, 0, 1, 3);
    startGrid->addWidget(cbStartMiles, 1, 0);
    startGrid->addWidget(rbStartMilesBefore, 1, 1);
    startGrid->addWidget(cbStartWaypoint, 1, 2);
    auto* endGroup = new QGroupBox("  End Playback and Loop to Start  ", gbPlayback);
    auto* endGrid = new QGridLayout(endGroup);
    rbLoopAtEnd = NewNamed<QRadioButton>(endGroup, "rbLoopAtEnd", "At the end of the file");
    rbLoopMilesAfter = NewNamed<QRadioButton>(endGroup, "rbLoopMilesAfter", "Miles after waypoint");
    cbEndMiles = DropDown(endGroup, "cbEndMiles", kMiles, "1");
    cbEndWaypoint = NewNamed<QComboBox>(endGroup, "cbEndWaypoint");
    endGrid->addWidget(rbLoopAtEnd, 0, 0, 1, 3);
    endGrid->addWidget(cbEndMiles, 1, 0);
    endGrid->addWidget(rbLoopMilesAfter, 1, 1);
    endGrid->addWidget(cbEndWaypoint, 1, 2);
    play->addWidget(startGroup, 5, 0, 1, 2);
    play->addWidget(endGroup, 5, 2, 1, 3);

    auto* controls = new QHBoxLayout;
    controls->addWidget(new QLabel("Update Period(sec)", gbPlayback));
    cbUpdatePeriod = DropDown(gbPlayback, "cbUpdatePeriod", {"1", "2", "4", "5", "10"}, "1");
    controls->addWidget(cbUpdatePeriod);
    bnPlayBack = NewNamed<QPushButton>(gbPlayback, "bnPlayBack", "Play");
    bnPause = NewNamed<QPushButton>(gbPlayback, "bnPause", "Pause");
    bnResume = NewNamed<QPushButton>(gbPlayback, "bnResume", "Resume");
    bnReset = NewNamed<QPushButton>(gbPlayback, "bnReset", "Stop/Reset");
    for (QPushButton* b : {bnPlayBack, bnPause, bnResume, bnReset}) controls->addWidget(b);
    play->addLayout(controls, 6, 0, 1, 5);
    play->addWidget(new QLabel("Starting          Current          Ending ", gbPlayback), 7, 0, 1, 5);
    auto* counters = new QHBoxLayout;
    ebStart = ReadOnly(gbPlayback, "ebStart");
    ebCurrent = ReadOnly(gbPlayback, "ebCurrent");
    ebEnd = ReadOnly(gbPlayback, "ebEnd");
    for (QLineEdit* e : {ebStart, ebCurrent, ebEnd}) counters->addWidget(e);
    play->addLayout(counters, 8, 0, 1, 5);
    column->addWidget(gbPlayback);

    auto* panels = new QHBoxLayout;
    pnRecording = NewNamed<QLabel>(central, "pnRecording", "Recording");
    pnPlayback = NewNamed<QLabel>(central, "pnPlayback", "Playing");
    for (QLabel* p : {pnRecording, pnPlayback}) {
        p->setAlignment(Qt::AlignCenter);
        p->setFrameShape(QFrame::Panel);
        p->setFrameShadow(QFrame::Sunken);
        ShowPanel(p, false);
        panels->addWidget(p);
    }
    column->addLayout(panels);

    tmGPS = NewNamed<QTimer>(this, "tmGPS");
    // Single shot, because the wait until the next tick is worked out afresh each time by
    // ScheduleTick. A handler that returns without calling it therefore ends the ticking.
    tmGPS->setSingleShot(true);
    // The default coarse timer may be off by about five percent of its interval; the precise type
    // aims at millisecond accuracy.
    tmGPS->setTimerType(Qt::PreciseTimer);
    tmGPS->setInterval(1000);

    connect(bnStart, &QPushButton::clicked, this, [this] { bnStartClick(); });
    connect(bnStop, &QPushButton::clicked, this, [this] { bnStopClick(); });
    connect(bnConnectToRecord, &QPushButton::clicked, this, [this] { bnConnectToRecordClick(); });
    connect(bnBrowseRecordTo, &QPushButton::clicked, this, [this] { bnBrowseRecordToClick(); });
    connect(bnStartRecord, &QPushButton::clicked, this, [this] { bnStartRecordClick(); });
    connect(bnStopRecord, &QPushButton::clicked, this, [this] { bnStopRecordClick(); });
    connect(bnBrowseFrom, &QPushButton::clicked, this, [this] { bnBrowseFromClick(); });
    connect(bnView, &QPushButton::clicked, this, [this] { bnViewClick(); });
    connect(bnBrowseWPoint, &QPushButton::clicked, this, [this] { bnBrowseWPointClick(); });
    connect(bnLoadWaypoint, &QPushButton::clicked, this, [this] { bnLoadWaypointClick(); });
    connect(bnBrowseMapImage, &QPushButton::clicked, this, [this] { bnBrowseMapImageClick(); });
    connect(bnViewMap, &QPushButton::clicked, this, [this] { bnViewMapClick(); });
    connect(bnSelectTrip, &QPushButton::clicked, this, [this] { bnSelectTripClick(); });
    // activated fires only when the user picks an entry, not when code changes the selection, and
    // it fires even if the same period is picked again.
    connect(cbUpdatePeriod, &QComboBox::activated, this, [this] { cbUpdatePeriodChange(); });
    connect(bnPlayBack, &QPushButton::clicked, this, [this] { bnPlayBackClick(); });
    connect(bnPause, &QPushButton::clicked, this, [this] { bnPauseClick(); });
    connect(bnResume, &QPushButton::clicked, this, [this] { bnResumeClick(); });
    connect(bnReset, &QPushButton::clicked, this, [this] { bnResetClick(); });
    connect(tmGPS, &QTimer::timeout, this, [this] { tmGPSTimer(); });
}

void TfmMain::BuildMenu() {
    QMenu* file = Named(menuBar()->addMenu("File"), "File1");
    ExportRecordAsPathData1 = Named(file->addAction("Export Record As Path Data"), "ExportRecordAsPathData1");
    PerformPathCalculations1 = Named(file->addAction("Perform Path Calculations"), "PerformPathCalculations1");
    Exit1 = Named(file->addAction("Exit"), "Exit1");
    QMenu* trips = Named(menuBar()->addMenu("Trips"), "Trips1");
    SelectaTrip1 = Named(trips->addAction("Playback a Trip"), "SelectaTrip1");
    AddaTrip1 = Named(trips->addAction("Add a Trip"), "AddaTrip1");
    DeleteaTrip1 = Named(trips->addAction("Delete a Trip"), "DeleteaTrip1");
    ModifyaTrip1 = Named(trips->addAction("Modify a Trip"), "ModifyaTrip1");
    CreateaTripfromaKMLFile1 = Named(trips->addAction("Create a Trip from a KML File"), "CreateaTripfromaKMLFile1");
    QMenu* help = Named(menuBar()->addMenu("Help"), "Help1");
    ProgramUse = Named(help->addAction("Program Use"), "ProgramUse");
    About1 = Named(help->addAction("About"), "About1");

    connect(ExportRecordAsPathData1, &QAction::triggered, this, [this] { ExportRecordAsPathData1Click(); });
    // Goes through close() so that Exit takes the same path as the window's close button and
    // closeEvent disconnects first.
    connect(Exit1, &QAction::triggered, this, [this] { close(); });
    connect(SelectaTrip1, &QAction::triggered, this, [this] { SelectaTrip1Click(); });
    // The add, delete and modify items open the same dialog; which item was chosen is not passed
    // on.
    for (QAction* item : {AddaTrip1, DeleteaTrip1, ModifyaTrip1})
        connect(item, &QAction::triggered, this, [this] { MaintainTrips(); });
    connect(PerformPathCalculations1, &QAction::triggered, this, [this] { PerformPathCalculations1Click(); });
    connect(CreateaTripfromaKMLFile1, &QAction::triggered, this, [this] { CreateaTripfromaKMLFile1Click(); });
    connect(ProgramUse, &QAction::triggered, this, [this] { ProgramUseClick(); });
    connect(About1, &QAction::triggered, this, [this] { About1Click(); });
}

// Either showing or activating the window can come first, so both lead to FormActivate, whose flag
// lets only the first one through. The event still goes to QMainWindow afterwards, as it is only
// observed here.
bool TfmMain::event(QEvent* e) {
    if (e->type() == QEvent::Show || e->type() == FormActivationEvent()) FormActivate();
    return QMainWindow::event(e);
}

void TfmMain::closeEvent(QCloseEvent* e) {
    // FormClose: as Disconnect, then the listener goes with the GPS.
    tmGPS->stop();
    // Disconnect runs here and again in the destructor, so it has to tolerate being called when
    // already disconnected.
    simulator_.Disconnect();
    bnStart->setEnabled(true);
    bnStop->setEnabled(false);
    e->accept();
}

// Changes only the colour; the label stays visible in grey when inactive. The wording, such as
// "Playing" or "Paused", is set separately by the handlers.
void TfmMain::ShowPanel(QLabel* panel, bool active) {
    SetLook(panel, active ? "QLabel { color: red; }" : "QLabel { color: grey; }");
}

// The connect button sits outside gbRecord, so disabling the group does not reach it and it needs
// its own call. SetPlaybackSideEnabled does the same for bnStart and gbPlayback.
void TfmMain::SetRecordSideEnabled(bool enabled) {
    bnConnectToRecord->setEnabled(enabled);
    gbRecord->setEnabled(enabled);
}

void TfmMain::SetPlaybackSideEnabled(bool enabled) {
    bnStart->setEnabled(enabled);
    gbPlayback->setEnabled(enabled);
}

void TfmMain::FormActivate() {
    // Later activations, for example on returning from another window, must not rebuild the port
    // list or reset the start and end choices the user has made.
    if (firstShowingDone_) return;
    firstShowingDone_ = true;
    TStringList ports;
    // Sorting is switched on before the list is filled, so the ports already stand in order when
    // they are copied to the drop-down.
    ports.SetSorted(true);
    ListSerialPorts(ports);
    cbPort->clear();
    for (int i = 0; i < ports.Count(); ++i) cbPort->addItem(ToQString(ports[i]));
    cbPort->setCurrentIndex(cbPort->count() > 0 ? 0 : -1);
    rbStartAtBeg->setChecked(true);
    rbLoopAtEnd->setChecked(true);
    // The waypoint choices stay disabled until LoadWaypoints has put names in the two waypoint
    // lists.
    rbStartMilesBefore->setEnabled(false);
    rbLoopMilesAfter->setEnabled(false);
}

// ---- connections

void TfmMain::bnStartClick() {
    SetRecordSideEnabled(false);
    gbPlayback->setEnabled(true);
    bnStart->setEnabled(false);
    bnStop->setEnabled(true);
    // The order of the values is that of the fields in TPortSettings. They are all text, so
    // swapping two of them would still compile and open the port with wrong settings.
    TPortSettings settings{Text(cbPort), Text(cbBaud), Text(cbDataBits), Text(cbStopBits), Text(cbParity)};
    if (!simulator_.ConnectPlayback(settings)) {
        // The port did not open (its message is shown): the window is as it was.
        SetRecordSideEnabled(true);
        SetPlaybackSideEnabled(true);
        bnStop->setEnabled(false);
    }
}

void TfmMain::bnStopClick() {
    // The timer stops before the connection closes so that no further tick is scheduled for it.
    // This handler ends recording as well as playback, which is why it greys both panels and
    // enables both sides.
    tmGPS->stop();
    simulator_.Disconnect();
    ShowPanel(pnPlayback, false);
    ShowPanel(pnRecording, false);
    SetRecordSideEnabled(true);
    SetPlaybackSideEnabled(true);
    bnStop->setEnabled(false);
}

void TfmMain::bnConnectToRecordClick() {
    gbPlayback->setEnabled(false);
    bnStart->setEnabled(false);
    gbRecord->setEnabled(true);
    bnStop->setEnabled(true);
    // Only the port name is passed; the baud, data bits, stop bits and parity boxes have no
    // influence on a recording connection.
    if (!simulator_.ConnectRecord(Text(cbPort))) {
        SetPlaybackSideEnabled(true);
        gbRecord->setEnabled(true);
        bnStop->setEnabled(true);
    }
}

// ---- recording

void TfmMain::bnBrowseRecordToClick() {
    TFileDialogRequest request;
    request.Kind = TFileDialogKind::Save;
    request.Title = "Record to File";
    request.StartFolder = simulator_.RecordsFolder();
    request.AskBeforeOverwrite = true;
    request.Filter = "Text files (*.txt)|*.txt|All files (*.*)|*";
    request.DefaultExtension = "txt";
    std::string path;
    if (PromptForFile(this, request, path)) ebRecordTo->setText(ToQString(path));
}

void TfmMain::bnStartRecordClick() {
    // When recording does not start, the panel and the times stay as they were. On success the
    // texts are read from the recorder once here, and further changes to the last update arrive
    // through OnLastUpdate.
    if (!simulator_.StartRecording(Text(ebRecordTo))) return;
    ShowPanel(pnRecording, true);
    ebStartTime->setVisible(true);
    ebLastUpdate->setVisible(true);
    ebStartTime->setText(ToQString(simulator_.Recorder().StartTimeText()));
    ebLastUpdate->setText(ToQString(simulator_.Recorder().LastUpdateText()));
}

// The two times stay on view after the recording ends, so the user can still read when it started
// and was last updated.
void TfmMain::bnStopRecordClick() {
    if (simulator_.State() != TOperatingState::Recording) return;
    simulator_.StopRecording();
    ShowPanel(pnRecording, false);
}

void TfmMain::ShowLastUpdate() { ebLastUpdate->setText(ToQString(simulator_.Recorder().LastUpdateText())); }

void TfmMain::ExportRecordAsPathData1Click() {
    // The dialogs are reached through pointers in forms_, and one that has not been set makes its
    // menu item do nothing. The start folder is given before ShowModal, which returns only when
    // the dialog closes.
    if (!forms_.SourceDest) return;
    forms_.SourceDest->SetStartFolder(simulator_.ProgramFolder());
    forms_.SourceDest->ShowModal();
}

// ---- playback

void TfmMain::bnBrowseFromClick() {
    TFileDialogRequest request;
    request.Title = "Playback File";
    request.StartFolder = simulator_.ProgramFolder();
    request.Filter = "Text files (*.txt)|*.txt|All files (*.*)|*";
    std::string path;
    if (PromptForFile(this, request, path)) ebPlaybackFrom->setText(ToQString(path));
    lblTrip->setText("Selected trip: Untitled");
}

void TfmMain::bnBrowseWPointClick() {
    TFileDialogRequest request;
    request.Title = "Waypoint File";
    request.StartFolder = simulator_.ProgramFolder();
    request.Filter = "Text files (*.txt)|*.txt|All files (*.*)|*";
    std::string path;
    if (PromptForFile(this, request, path)) ebWaypointFile->setText(ToQString(path));
    lblTrip->setText("Selected trip: Untitled");
}

bool TfmMain::LoadWaypoints() {
    // A failed load returns before the lists are cleared, so the earlier waypoints remain
    // selectable.
    if (!simulator_.LoadWaypoints(Text(ebWaypointFile))) return false;
    cbStartWaypoint->clear();
    cbEndWaypoint->clear();
    for (const TWayPoint& waypoint : simulator_.Waypoints()) {
        // The shortened text is also what bnPlayBackClick hands to the simulator as the waypoint
        // name, so this length matters beyond display. A name of 30 characters loses its last 5.
        const QString name = ToQString(waypoint.Name.substr(0, 25));
        cbStartWaypoint->addItem(name);
        cbEndWaypoint->addItem(name);
    }
    cbStartWaypoint->setCurrentIndex(cbStartWaypoint->count() > 0 ? 0 : -1);
    cbEndWaypoint->setCurrentIndex(cbEndWaypoint->count() > 0 ? 0 : -1);
    rbStartMilesBefore->setEnabled(true);
    rbLoopMilesAfter->setEnabled(true);
    return true;
}

void TfmMain::bnLoadWaypointClick() { LoadWaypoints(); }

void TfmMain::bnViewClick() {
    if (!forms_.ViewPlayback) return;
    std::vector<std::string> lines;
    if (!ViewPlaybackLines(Text(ebPlaybackFrom), static_cast<TSentenceType>(playbackTypes->checkedId()), lines))
        return;
    forms_.ViewPlayback->ShowLines(lines);
    forms_.ViewPlayback->ShowModal();
}

void TfmMain::cbUpdatePeriodChange() {
    simulator_.SetUpdatePeriodSeconds(std::atoi(Text(cbUpdatePeriod).c_str()));
    // A pending timeout was computed from the old period, so it is replaced at once. Outside
    // playback the new period is only stored and the timer is left alone.
    if (simulator_.State() == TOperatingState::Playing) ScheduleTick();
}

void TfmMain::bnPlayBackClick() {
    TPlaybackRange range;
    // The waypoint and miles values are filled in even when the beginning or end of the file is
    // chosen; the AtBeginning and AtEnd flags tell which values count.
    range.AtBeginning = rbStartAtBeg->isChecked();
    range.StartWaypoint = Text(cbStartWaypoint);
    range.StartMiles = std::atoi(Text(cbStartMiles).c_str());
    range.AtEnd = rbLoopAtEnd->isChecked();
    range.EndWaypoint = Text(cbEndWaypoint);
    range.EndMiles = std::atoi(Text(cbEndMiles).c_str());
    const bool wasIdleAndReady = simulator_.State() == TOperatingState::Idle;
    if (!simulator_.Play(Text(ebPlaybackFrom), static_cast<TSentenceType>(playbackTypes->checkedId()), range)) {
        // The timer is stopped only if the simulator was idle before and after the refused call.
        // If Play is refused while a playback is already running, the timer has to go on serving
        // that one.
        if (wasIdleAndReady && simulator_.State() == TOperatingState::Idle) tmGPS->stop();
        return;
    }
    // The current position stays blank until the first tick has run. The start and end indices are
    // read only after Play has succeeded, and ScheduleTick comes last because it asks for the due
    // time of the new playback.
    ebCurrent->clear();
    ebStart->setText(QString::number(simulator_.Playback().StartIndex()));
    ebEnd->setText(QString::number(simulator_.Playback().EndIndex()));
    pnPlayback->setText("Playing");
    ShowPanel(pnPlayback, true);
    ScheduleTick();
}

// Arms the timer for the next due time; a negative due time means no tick is waiting. With due
// 5250 and the clock at 5000 it waits 250 ms; with due 4900 the difference of -100 is raised to 0
// and the tick runs as soon as the event loop is free. The upper limit of 600000 ms keeps the
// value within an int. Starting a running timer restarts it, so there is at most one pending
// timeout.
void TfmMain::ScheduleTick() {
    const int64_t due = simulator_.Playback().NextTickDueMs();
    if (due < 0) {
        tmGPS->stop();
        return;
    }
    tmGPS->start(static_cast<int>(std::clamp<int64_t>(due - clock_.NowMs(), 0, 600000)));
}

void TfmMain::tmGPSTimer() {
    if (simulator_.State() != TOperatingState::Playing) return;
    // A timeout can arrive with nothing due, for instance after a wait cut at the upper limit;
    // then the counter keeps its value and the timer is simply armed again.
    if (simulator_.RunDueTicks() > 0) ebCurrent->setText(QString::number(simulator_.Playback().CurrentIndex()));
    ScheduleTick();
}

void TfmMain::bnPauseClick() {
    // A paused playback still counts as Playing: bnResumeClick tests for the same state, and so do
    // the guards that refuse a trip change. Pausing changes the panel's wording but leaves it red.
    if (simulator_.State() != TOperatingState::Playing) return;
    simulator_.PausePlayback();
    pnPlayback->setText("Paused");
    ShowPanel(pnPlayback, true);
}

void TfmMain::bnResumeClick() {
    if (simulator_.State() != TOperatingState::Playing) return;
    simulator_.ResumePlayback();
    pnPlayback->setText("Playing");
}

void TfmMain::bnResetClick() {
    if (simulator_.State() != TOperatingState::Playing) return;
    // Stopped before the reset so that no timeout for the abandoned playback is left pending. The
    // connection is not touched, so Play can be used again without reconnecting.
    tmGPS->stop();
    simulator_.ResetPlayback();
    ShowPanel(pnPlayback, false);
}

// ---- trips and the map

void TfmMain::SelectTrip(bool relativeToProgramFolder) {
    // Choosing a trip overwrites the file fields and may reload the waypoints, so it is refused
    // while recording or playing, and a paused playback counts as playing.
    if (simulator_.State() == TOperatingState::Recording) {
        ShowMessage("You should stop recording prior to selecting a trip");
        return;
    }
    if (simulator_.State() == TOperatingState::Playing) {
        ShowMessage("You should stop playback prior to selecting a trip");
        return;
    }
    if (!forms_.SelectTrip) return;
    forms_.SelectTrip->SetTripsFile(simulator_.TripsFile());
    forms_.SelectTrip->ShowModal();
    // The choice is read after the dialog has closed; a null pointer means no trip was chosen, and
    // the fields keep their contents.
    const TTrip* trip = forms_.SelectTrip->ChosenTrip();
    if (trip == nullptr) return;
    // The button passes true and the menu item false. A stored name such as "walk.txt" becomes the
    // program folder, a slash and "walk.txt" in the first case, and is used as it stands in the
    // second.
    auto name = [&](const std::string& file) {
        return ToQString(relativeToProgramFolder ? simulator_.ProgramFolder() + "/" + file : file);
    };
    ebPlaybackFrom->setText(name(trip->GpsFile));
    ebWaypointFile->setText(name(trip->WaypointFile));
    ebMapImageFile->setText(name(trip->MapFile));
    selectedTrip_ = trip->Title.substr(0, kTripTitleLength);
    lblTrip->setText(ToQString("Selected trip: " + selectedTrip_));
    lblTrip->setVisible(true);
    // LoadWaypoints takes the file name from the edit field, so this has to follow the lines that
    // fill it.
    if (!SameText(Trim(Text(ebWaypointFile)), "None")) LoadWaypoints();
}

void TfmMain::bnSelectTripClick() { SelectTrip(true); }
void TfmMain::SelectaTrip1Click() { SelectTrip(false); }

void TfmMain::MaintainTrips() {
    if (!forms_.AddTrip) return;
    forms_.AddTrip->SetFiles(simulator_.TripsFile(), simulator_.ProgramFolder());
    forms_.AddTrip->ShowModal();
}

void TfmMain::bnBrowseMapImageClick() {
    TFileDialogRequest request;
    request.Title = "Map Image File";
    request.StartFolder = simulator_.ProgramFolder();
    request.Filter = "Bitmap files (*.bmp)|*.bmp|All files (*.*)|*";
    std::string path;
    if (!PromptForFile(this, request, path)) return;
    if (path.find(".bmp") != std::string::npos) {
        ebMapImageFile->setText(ToQString(path));
        lblTrip->setText("Selected trip: Untitled");
    } else {
        MessageDlg("File must be a bmp file", "Warning", mbOK, mrOk, mtWarning);
        // "None" is the marker that bnViewMapClick looks for to report that no map has been
        // specified, so the two texts must agree.
        ebMapImageFile->setText("None");
    }
}

void TfmMain::bnViewMapClick() {
    const std::string file = Text(ebMapImageFile);
    if (SameText(Trim(file), "None")) {
        ShowMessage("No map image file has been specified");
        return;
    }
    // The viewer can live on the stack because ShowModal does not return until it is closed. Its
    // destructor also takes it off this window's list of children, so it is not deleted twice. The
    // map is loaded first, and if that fails the viewer is not shown.
    TfmViewMap view(this);
    if (!view.LoadMap(file)) return;
    view.ShowModal();
}

void TfmMain::PerformPathCalculations1Click() {
    if (!forms_.PathCalc) return;
    forms_.PathCalc->SetStartFolder(simulator_.ProgramFolder());
    forms_.PathCalc->ShowModal();
}

void TfmMain::CreateaTripfromaKMLFile1Click() {
    if (!forms_.CreateTrip) return;
    // The dialog receives the simulator's refined path file as well as the folder, and both must
    // be set before it opens.
    forms_.CreateTrip->SetFiles(simulator_.RefinedPathFile(), simulator_.ProgramFolder());
    forms_.CreateTrip->ShowModal();
}

void TfmMain::ProgramUseClick() {
    // The second test runs only if the file exists, so the shell is not asked to open a missing
    // file. Either failure leads to the same message with the full path.
    if (!FileExists(HelpFile()) || !ShellOpen(HelpFile())) ShowMessage("Can not open the help file " + HelpFile());
}

void TfmMain::About1Click() {
    if (!forms_.About) return;
    // Centred on each opening, since the main window may have been moved since the last time.
    forms_.About->CenterOnMainWindow();
    forms_.About->ShowModal();
}

}  // namespace roamer
