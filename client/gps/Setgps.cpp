// TfmSetGPS (see Setgps.h).
#include "client/gps/Setgps.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "client/core/Wizardcontrols.h"
#include "client/core/Shelldialogs.h"
#include "client/core/Standingforms.h"
#include "client/gps/Gpslog.h"
#include "platform/core/Paths.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Messages.h"
#include "platform/ui/QtText.h"
#include "platform/ui/Look.h"

namespace {

// Builds a list of plain numbers that SelectNumber finds again by text and NumberOr converts back,
// so the entries must carry no units.
QComboBox* NumberList(QWidget* parent, const char* name, std::initializer_list<int> values) {
  auto* list = NewNamed<QComboBox>(parent, name);
  for (int value : values) list->addItem(QString::number(value));
  // Adding the first item to an empty combo box selects it. Going back to -1 keeps "nothing
  // chosen" distinct, which NumberOr and FormActivate both test for.
  list->setCurrentIndex(-1);
  return list;
}

// Each box's column switch (TGPSLog::TColumn) with its caption, in the order shown.
struct TColumnBox {
  // The position in ckbColumns, which needn't be the position in the table below.
  TGPSLog::TColumn Column;
  const char* Name;
  const char* Caption;
};
// The constructor walks this table with the size of ckbColumns, so both must have eleven entries.
// Each Column must occur once and lie within 0 to 10; a repeated one would leave another slot
// null.
const TColumnBox kColumnBoxes[] = {
    {TGPSLog::CpuDateTime, "ckbCPUTime", "CPU Date/Time Stamp"},
    {TGPSLog::ZuluTime, "ckbZuluTime", "GPS Zulu Time "},
    {TGPSLog::LatLong, "ckbLatLong", "GPS Latitude/Longitude"},
    {TGPSLog::Speed, "ckbSpeed", "GPS Speed MPH"},
    {TGPSLog::CalcHeading, "ckbHeading", "Calculated Heading"},
    {TGPSLog::ClDistance, "ckbClDistance", "Distance to Next County Line"},
    {TGPSLog::ClClosingSpeed, "ckbClClosingSpeed", "Speed Toward Next County Line"},
    {TGPSLog::ClName, "ckbClName", "Name of Next County Line"},
    {TGPSLog::QsoIdColumn, "ckbQsoId", "QSO ID of Most Recent QSO"},
    {TGPSLog::RcvdCallColumn, "ckbRcvdCall", "Rcvd Call on Most Recent QSO"},
    {TGPSLog::CountyChange, "ckbCountyChange", "New County on County Change"},
};

}  // namespace

// Builds the controls and wires them, but loads no settings: the number lists start with nothing
// selected. Code outside sets DefaultLogName, MapsDir and the controls before showing the dialog,
// then reads the controls back once Applied is true. FormActivate brings the enabled states into
// line with the radio buttons and fills the two log rates if they are still unset.
TfmSetGPS::TfmSetGPS(QWidget* owner) : TForm(owner) {
  setObjectName("fmSetGPS");
  setWindowTitle("Setting GPS Parameters");
  cbSecsBetween = NumberList(this, "cbSecsBetween", {1, 2, 4, 6, 10, 12, 20, 30, 60});
  cbAlertRange = NumberList(this, "cbAlertRange", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 15, 20});
  cbSecsAlertRange = NumberList(this, "cbSecsAlertRange", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
  cbSecsAlertRange->setToolTip("Time between GPS updates in alert range of county line");
  cbCloseSpeedMin = NumberList(this, "cbCloseSpeedMin", {15, 20, 25, 30, 35, 40, 45, 50, 55, 60});
  cbCloseSpeedMin->setToolTip("Min. closing speed at which time estimate will update");
  ckbEnablePassThru = NewNamed<QCheckBox>(this, "ckbEnablePassThru", "Enable GPS Passthrough Via Port ");
  cbPassThru = NewNamed<QComboBox>(this, "cbPassThru");

  gbGPSLogs = NewNamed<QGroupBox>(this, "gbGPSLogs", "  Record Additional GPS Information  ");
  auto* note = NewNamed<QLabel>(gbGPSLogs, "moDefaultGPSLog",
                                JoinContinuedLines(
                                "Note that a GPS log in Tovra QSL-Ready format is being saved automatically as a "
                                "default in the file shown below. Unless you want to capture \nadditional "
                                "information it is not necessary to setup an additional GPS log. "));
  note->setWordWrap(true);
  SetLook(note, "background: yellow;");
  lblDefaultGPS = NewNamed<QLabel>(gbGPSLogs, "lblDefaultGPS", "Default GPS Log is ");
  // The five log radios share gbGPSLogs as parent, and Qt makes radio buttons with one parent
  // exclusive, so no button group is needed. A radio with another parent would drop out of that
  // exclusion.
  rbNoGPSLog = NewNamed<QRadioButton>(gbGPSLogs, "rbNoGPSLog", "No Additional GPS Log Is Requested");
  // Checking one here means a log choice is in force from the start.
  rbNoGPSLog->setChecked(true);
  rbGPSBySecs = NewNamed<QRadioButton>(gbGPSLogs, "rbGPSBySecs", "Selected information in the following GPS Log File every");
  cbGPSLogRate = NumberList(gbGPSLogs, "cbGPSLogRate", {30, 60, 120, 180, 240, 300, 600});
  rbGPSEachQsoSepLog = NewNamed<QRadioButton>(gbGPSLogs, "rbGPSEachQsoSepLog",
                                              "Selected information in the following GPS Log File on each QSO");
  rbGPSEachQsoSepLog->setToolTip("Position will be saved with time stamp and station worked");
  rbGPSEachCountyChange = NewNamed<QRadioButton>(
      gbGPSLogs, "rbGPSEachCountyChange", "Selected information in the following GPS Log File on each County Change");
  rbGPSEachQsoMiles = NewNamed<QRadioButton>(
      gbGPSLogs, "rbGPSEachQsoMiles", "Selected information in the following GPS Log File on each QSO but at least once every");
  cbGPSLogMiles = NumberList(gbGPSLogs, "cbGPSLogMiles", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 15, 20});
  ebGPSLog = NewNamed<QLineEdit>(gbGPSLogs, "ebGPSLog");
  bnBrowse = NewNamed<QPushButton>(gbGPSLogs, "bnBrowse", "Browse");
  gbSelectInfo = NewNamed<QGroupBox>(gbGPSLogs, "gbSelectInfo", "  Select GPS Information to Record  ");
  auto* columns = new QGridLayout(gbSelectInfo);
  for (size_t i = 0; i < ckbColumns.size(); ++i) {
    const TColumnBox& box = kColumnBoxes[i];
    // The box is stored under its column value but placed by its table position, so the display
    // order can change without disturbing code that looks a box up by column.
    ckbColumns[box.Column] = NewNamed<QCheckBox>(gbSelectInfo, box.Name, box.Caption);
    // Two boxes to a row: the sixth, i = 5, goes to row 2, column 1.
    columns->addWidget(ckbColumns[box.Column], static_cast<int>(i) / 2, static_cast<int>(i) % 2);
  }
  auto* logs = new QGridLayout(gbGPSLogs);
  // Controls that share a line use row as it is, and the last of them advances it. A control
  // inserted before that last one must not advance it too.
  int row = 0;
  logs->addWidget(note, row++, 0, 1, 3);
  logs->addWidget(lblDefaultGPS, row++, 0, 1, 3);
  logs->addWidget(rbNoGPSLog, row++, 0, 1, 3);
  logs->addWidget(rbGPSBySecs, row, 0);
  logs->addWidget(cbGPSLogRate, row, 1);
  logs->addWidget(new QLabel("secs", gbGPSLogs), row++, 2);
  logs->addWidget(rbGPSEachQsoSepLog, row++, 0, 1, 3);
  logs->addWidget(rbGPSEachCountyChange, row++, 0, 1, 3);
  logs->addWidget(rbGPSEachQsoMiles, row, 0);
  logs->addWidget(cbGPSLogMiles, row, 1);
  logs->addWidget(new QLabel("miles", gbGPSLogs), row++, 2);
  // The file's path takes the row's width, not the narrow column of the rate boxes above it.
  auto* fileRow = new QHBoxLayout;
  fileRow->addWidget(new QLabel("GPS Log File", gbGPSLogs));
  fileRow->addWidget(ebGPSLog, 1);
  fileRow->addWidget(bnBrowse);
  logs->addLayout(fileRow, row++, 0, 1, 3);
  logs->addWidget(gbSelectInfo, row++, 0, 1, 3);

  // This grid and its labels have no parent yet. They become the form's when the grid is added to
  // the form's own layout below.
  auto* top = new QGridLayout;
  top->addWidget(new QLabel("Time Between GPS Display Updates"), 0, 0);
  top->addWidget(cbSecsBetween, 0, 1);
  top->addWidget(new QLabel("secs"), 0, 2);
  top->addWidget(new QLabel("C/L Alert Range (miles)"), 1, 0);
  top->addWidget(cbAlertRange, 1, 1);
  top->addWidget(cbSecsAlertRange, 1, 2);
  top->addWidget(new QLabel("(update secs)"), 1, 3);
  auto* speed = new QLabel("Min. Speed to Update Estimated Time to Next Cty");
  speed->setToolTip("Min. closing speed at which time estimate will update");
  top->addWidget(speed, 2, 0);
  top->addWidget(cbCloseSpeedMin, 2, 1);
  top->addWidget(new QLabel("mph"), 2, 2);
  top->addWidget(ckbEnablePassThru, 3, 0);
  top->addWidget(cbPassThru, 3, 1);
  auto* apply = NewNamed<QPushButton>(this, "bnApply", "Apply");
  auto* close = NewNamed<QPushButton>(this, "bnClose", "Close");
  apply->setAutoDefault(false);
  close->setAutoDefault(false);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(apply);
  buttons->addWidget(close);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(gbGPSLogs);
  layout->addLayout(buttons);

  connect(apply, &QPushButton::clicked, this, [this] { bnApplyClick(); });
  // Closing this way leaves applied_ false, so edits made in the controls don't count as applied.
  connect(close, &QPushButton::clicked, this, [this] { CloseWithResult(mrCancel); });
  connect(bnBrowse, &QPushButton::clicked, this, [this] { bnBrowseClick(); });
  // The clicked signal comes from the operator, not from setChecked. Code that checks a radio must
  // call EnableLogControls itself or rely on the next FormActivate.
  for (QRadioButton* radio : {rbNoGPSLog, rbGPSBySecs, rbGPSEachQsoSepLog, rbGPSEachCountyChange, rbGPSEachQsoMiles})
    connect(radio, &QRadioButton::clicked, this, [this] { EnableLogControls(); });
}

// The match is on the exact text, so 1 doesn't find "10". A number missing from the list, such as
// 5 in cbSecsBetween, gives -1 and clears the selection.
void TfmSetGPS::SelectNumber(QComboBox* list, int value) { list->setCurrentIndex(list->findText(QString::number(value))); }

int TfmSetGPS::NumberOr(const QComboBox* list, int keep) {
  // Passing the present setting as keep lets it survive a list in which nothing was selected, for
  // instance because its value isn't one of the entries.
  return list->currentIndex() < 0 ? keep : list->currentText().toInt();
}

void TfmSetGPS::EnableLogControls() {
  // All states are derived afresh from the radios, so the call can be repeated at any time and in
  // any order. The two rate lists follow their own radio, the file and column controls any choice
  // but "none".
  const bool none = rbNoGPSLog->isChecked();
  ebGPSLog->setEnabled(!none);
  bnBrowse->setEnabled(!none);
  // Removes the red mark of a refused Apply, since no file name is wanted now.
  if (none) SetLook(ebGPSLog, "");
  cbGPSLogRate->setEnabled(rbGPSBySecs->isChecked());
  cbGPSLogMiles->setEnabled(rbGPSEachQsoMiles->isChecked());
  gbSelectInfo->setEnabled(!none);
}

void TfmSetGPS::FormActivate() {
  // Each activation starts as not applied; only bnApplyClick sets the flag, and only once its file
  // check is passed.
  applied_ = false;
  // DefaultLogName is read here, so a change made later doesn't show until the next activation.
  lblDefaultGPS->setText(ToQString("Default GPS Log is " + DefaultLogName));
  EnableLogControls();
  // Only an empty selection gets the default, so a rate already chosen is kept. The defaults, 60
  // secs and 5 miles, must be entries of their lists, or SelectNumber would select nothing.
  if (cbGPSLogRate->currentIndex() < 0) SelectNumber(cbGPSLogRate, 60);
  if (cbGPSLogMiles->currentIndex() < 0) SelectNumber(cbGPSLogMiles, 5);
}

void TfmSetGPS::bnApplyClick() {
  const bool needsFile = rbGPSEachQsoSepLog->isChecked() || rbGPSBySecs->isChecked() || rbGPSEachQsoMiles->isChecked();
  if (needsFile && ebGPSLog->text().isEmpty()) {
    SetLook(ebGPSLog, "background: red;");
    ShowMessage("Please specify a file name for the GPS log");
    return;
  }
  // Set before the dialog closes, so that Applied is already true when the caller gets control
  // back. The values themselves stay in the controls.
  applied_ = true;
  CloseWithResult(mrOk);
}

void TfmSetGPS::bnBrowseClick() {
  TFileDialogRequest request;
  request.Kind = TFileDialogKind::Save;
  request.Title = "Setting GPS Log File name";
  request.StartFolder = MapsDir;
  std::string chosen;
  // When the prompt is called off, the file name already in the edit stays.
  if (!PromptForFile(this, request, chosen)) return;
  // The track log appends to an existing file: the warning only lets the operator think again.
  if (FileExists(chosen) && fmWarn != nullptr) {
    // The warning window is a shared one, so its path, folder and text are set anew before each
    // showing.
    fmWarn->LogPath = chosen;
    fmWarn->SaveFolder = MapsDir;
    fmWarn->moWarn->setPlainText(ToQString(chosen + " will be overwritten. Press Save to save the file or Overwrite "
                                                    "to overwrite the file or Cancel to cancel the operation."));
    // Only Cancel gives the choice up; any other answer goes on and takes the chosen path.
    if (fmWarn->ShowModal() == mrCancel) return;
  }
  ebGPSLog->setText(ToQString(chosen));
}
