// The driver display records and the driver's dialogs (see Driverdisplay.h).
#include "client/gps/Driverdisplay.h"

#include <QCloseEvent>
#include <QFont>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <cmath>
#include <cstdio>

#include "platform/core/Files.h"
#include "platform/core/Paths.h"
#include "platform/core/SettingsFile.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Look.h"

namespace {

// Builds the text records that are sent to a driver display, and the two dialogs that go with
// them: a read-only navigator window that remembers its place, and a small one that asks for a
// port. BuildDriverRecords works only from its input struct, so the caller gathers the values
// first. The navigator's boxes are created here and filled from outside. Its place goes through a
// KEY=VALUE file, and SettingsPath must be set before LoadPosition or SavePosition runs. The port
// dialog gives back a flag and raw text, and ParseDriverPort judges the text.
constexpr size_t kRecordLength = 50;

// The rate is appended directly after this text, so the comma belongs to it: status 2 with rate 30
// gives "DRV_STAT,ON-TRACK,30", status 5 gives "DRV_STAT,30".
std::string TrackText(int status) {
  switch (status) {
    case 0: return "N/A,";
    case 1: return "OFF-TRACK,";
    case 2: return "ON-TRACK,";
    default: return "";  // the field and its comma are left out
  }
}

// Miles at the speed as a time of day: an estimate of a day or more wraps around.
std::string TimeAtSpeed(double miles, double mph) {
  // 45 miles at 60 mph are 2700 seconds, "00:45:00"; 1500 miles are 90000 seconds, which wrap to
  // 3600, "01:00:00". The speed must not be zero; WaypointFields sees to that.
  long long seconds = std::llround(miles / mph * 3600.0) % 86400;
  // The remainder keeps the sign of the dividend, so negative miles need a day added: -1 mile at
  // 60 mph gives -60, then 86340, "23:59:00".
  if (seconds < 0) seconds += 86400;
  char text[16];
  std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", seconds / 3600, seconds / 60 % 60, seconds % 60);
  return text;
}

// Turns a "name=miles,trend" row into "name,time,miles": "DEPOT=12.5,-" at 50 mph becomes
// "DEPOT,00:15:00,12.5". A row without a name or miles still yields three fields, so the record
// keeps its shape.
std::string WaypointFields(const std::string& row, double mph) {
  const size_t equals = row.find('=');
  if (equals == std::string::npos || equals == 0) return "N/A,N/A,N/A";
  const std::string name = row.substr(0, equals);
  // Without a comma the count becomes huge and substr stops at the end of the row, so "A=5" gives
  // "5".
  const std::string miles = row.substr(equals + 1, row.find(',', equals) - equals - 1);
  if (miles.empty()) return "N/A,N/A,N/A";
  // Below 20 mph no time is estimated, which also keeps a standing car from dividing by zero. The
  // miles go out as the text they came in; only the estimate needs the number.
  const std::string time = mph >= 20.0 ? TimeAtSpeed(std::atof(miles.c_str()), mph) : "N/A";
  return name + "," + time + "," + miles;
}

QLineEdit* NewBox(QWidget* parent, const char* name) {
  auto* box = NewNamed<QLineEdit>(parent, name);
  box->setReadOnly(true);
  // Stands in the box until a caller fills it.
  box->setText("N/A");
  return box;
}

}  // namespace

// "KENT-YORK-3" has its dashes at 4 and 9, so four characters from 5 are taken: "YORK". Two dashes
// in a row give an empty name as well.
std::string NextCountyOfCrossingText(const std::string& crossing) {
  const size_t dash = crossing.find('-');
  if (dash == std::string::npos || dash == 0 || dash + 1 >= crossing.size()) return "";
  const size_t second = crossing.find('-', dash + 1);
  return crossing.substr(dash + 1, second == std::string::npos ? std::string::npos : second - dash - 1);
}

TStringList BuildDriverRecords(const TDriverRecordInputs& in) {
  TStringList records;
  // The cut counts the keyword and commas too, so an overlong early field pushes the later ones
  // out of the record.
  auto add = [&records](const std::string& record) { records.Add(record.substr(0, kRecordLength)); };
  add("DRV_STAT," + TrackText(in.NextCountyStatus) + std::to_string(in.TenMinuteRate));
  add("DRV_SCOR," + in.QsoTotal + "," + in.MultTotal + "," + std::to_string(in.Score));
  // Seven characters of county leave room for the time: 9 for the keyword, 7, a comma and 8 make
  // 25 of the 50.
  add("DRV_CCTY," + in.County.substr(0, 7) + "," + in.CountyTime);
  const std::string next = NextCountyOfCrossingText(in.NextCrossing);
  // Without a next county the time and miles are left out too, even when the inputs hold some.
  add("DRV_NCTY," + (next.empty() ? std::string("N/A,N/A,N/A") : next + "," + in.TimeToNext + "," + in.MilesToNext));
  // Three waypoint records go out however few waypoints there are; the missing ones read "N/A" in
  // each field.
  for (int i = 0; i < 3; ++i) {
    const std::string keyword = "DRV_NWP" + std::to_string(i) + ",";
    add(keyword + (i < in.NearestWaypoints.Count() ? WaypointFields(in.NearestWaypoints[i], in.SpeedMph)
                                                   : std::string("N/A,N/A,N/A")));
  }
  return records;
}

void EnsureSettingsFile(const std::string& path, std::initializer_list<std::pair<const char*, const char*>> defaults) {
  // An existing file is left as it is, even when it lacks some of the keys.
  if (FileExists(path)) return;
  TSettingsWriter lines;
  for (const auto& [key, value] : defaults) lines.Add(key, value);
  lines.SaveAtomic(path);
}

bool ParseDriverPort(const std::string& text, int& port) {
  // Five digits at most keep stoi from overflowing, and signs and blanks are refused. "00080"
  // passes as 80, while 99999 falls to the range test below.
  if (text.empty() || text.size() > 5 || text.find_first_not_of("0123456789") != std::string::npos) return false;
  const int value = std::stoi(text);
  if (value < 1 || value > 65535) return false;
  // Written only on success, so the caller's port survives a bad text.
  port = value;
  return true;
}

// ---- TfmDriverDisplay

TfmDriverDisplay::TfmDriverDisplay(QWidget* owner) : TForm(owner) {
  setObjectName("fmDriverDisplay");
  setWindowTitle("Navigator Information");
  SetLook(this, "QDialog { background: navy; } QGroupBox, QLabel { color: white; }");
  QFont large = font();
  large.setPointSize(16);
  large.setBold(true);
  setFont(large);
  auto* counties = NewNamed<QGroupBox>(this, "gbCounties", " Current/Next Counties ");
  auto* form = new QFormLayout(counties);
  ebCurCounty = NewBox(counties, "ebCurCounty");
  ebMilesToNext = NewBox(counties, "ebMilesToNext");
  ebTimeToNext = NewBox(counties, "ebTimeToNext");
  ebNextCounty = NewBox(counties, "ebNextCounty");
  form->addRow("Current Cty:", ebCurCounty);
  form->addRow("Miles to Next:", ebMilesToNext);
  form->addRow("Time to Next:", ebTimeToNext);
  form->addRow("Next County:", ebNextCounty);
  auto* waypoints = NewNamed<QGroupBox>(this, "gbWaypoints", " Waypoints/Turns ");
  auto* wpLayout = new QVBoxLayout(waypoints);
  lvWaypointTracking = NewNamed<QTreeWidget>(waypoints, "lvWaypointTracking");
  lvWaypointTracking->setHeaderLabels({"Waypoint", "Distance"});
  lvWaypointTracking->headerItem()->setTextAlignment(1, Qt::AlignRight);
  lvWaypointTracking->setRootIsDecorated(false);
  wpLayout->addWidget(lvWaypointTracking);
  auto* statusRow = new QFormLayout;
  ebStatus = NewBox(waypoints, "ebStatus");
  ebSked = NewBox(waypoints, "ebSked");
  // NewBox put "N/A" in; this box starts empty instead.
  ebSked->clear();
  statusRow->addRow("Status:", ebStatus);
  statusRow->addRow("Sked:", ebSked);
  wpLayout->addLayout(statusRow);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(counties);
  layout->addWidget(waypoints);
}

void TfmDriverDisplay::LoadPosition() {
  EnsureSettingsFile(SettingsPath, {{"WANTS_CLOSEST", "YES"}, {"NUMBER_CLOSEST", "3"}, {"MAX_DISTANCE", "10"},
                                    {"FORM_TOP", "0"}, {"FORM_LEFT", "0"}});
  TSettingsFile settings;
  settings.Load(SettingsPath);
  // Starting from the present place means a missing or bad value simply keeps that edge.
  int top = y(), left = x();
  // A value that is no whole number leaves that edge where it is.
  auto whole = [](const std::string& text, int& value) {
    size_t used = 0;
    try {
      const int number = std::stoi(text, &used);
      // Only blanks may follow the number: "120 " is taken, "12px" is not. Text without a number,
      // or one too large for int, makes stoi throw, and the value stays too.
      if (text.find_first_not_of(' ', used) == std::string::npos) value = number;
    } catch (...) {
    }
  };
  whole(settings.Get("FORM_TOP"), top);
  whole(settings.Get("FORM_LEFT"), left);
  move(left, top);
}

void TfmDriverDisplay::SavePosition() {
  TSettingsWriter position;
  // For a window x() and y() include the frame, as move() does, so saving and loading again does
  // not make the dialog creep.
  position.AddInt("FORM_TOP", y());
  position.AddInt("FORM_LEFT", x());
  position.SaveAtomic(SettingsPath);
}

void TfmDriverDisplay::closeEvent(QCloseEvent* event) {
  // Written before the base class handles the event, so the place is kept whatever the base class
  // does with it.
  SavePosition();
  TForm::closeEvent(event);
}

// ---- TfmSetDriverPort

TfmSetDriverPort::TfmSetDriverPort(QWidget* owner) : TForm(owner) {
  setObjectName("fmSetDriverPort");
  setWindowTitle("Setting Driver Network Port");
  auto* note = NewNamed<QLabel>(this, "moInstructions",
                                "Use this dialog if it is desired to use a port other than the default (777) for the "
                                "Driver Network. If necessary try 49152 or greater, they are usually free.");
  note->setWordWrap(true);
  SetLook(note, "background: yellow; font-weight: bold;");
  ebDriverPort = NewNamed<QLineEdit>(this, "ebDriverPort");
  ebDriverPort->setText("777");
  auto* apply = NewNamed<QPushButton>(this, "bnApply", "Apply");
  auto* cancel = NewNamed<QPushButton>(this, "bnCancel", "Cancel");
  apply->setDefault(true);
  connect(apply, &QPushButton::clicked, this, [this] { bnApplyClick(); });
  // Leaves applied_ alone, so Applied() stays false after Cancel.
  connect(cancel, &QPushButton::clicked, this, [this] { CloseWithResult(mrCancel); });
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(note);
  auto* row = new QFormLayout;
  row->addRow("Driver Network Port", ebDriverPort);
  layout->addLayout(row);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(apply);
  buttons->addWidget(cancel);
  layout->addLayout(buttons);
}

void TfmSetDriverPort::bnApplyClick() {
  // Set before closing, because the caller asks Applied() once ShowModal has returned. The text is
  // not checked here: a bad port closes the dialog too, and the caller reports it.
  applied_ = true;
  CloseWithResult(mrOk);
}
