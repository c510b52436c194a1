// The ports dialog: one row per serial port found at start-up; each row's device is connected and
// disconnected through the core, and the rows become the saved port assignments when it closes.
#include "client/radio/Ports.h"

#include <QEventLoop>
#include <QTimer>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QShowEvent>
#include <QThread>
#include <QVBoxLayout>

#include "client/commands/Commandactions.h"
#include "client/core/Appunit.h"
#include "client/gps/Gpslib.h"
#include "client/core/Standingforms.h"
#include "client/keyer/Keyerlib.h"
#include "client/radio/Radiolib.h"
#include "client/radio/Spotlib.h"
#include "platform/core/TextUtil.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Look.h"

namespace {

// Both sides of the station: the main window has a strip for each radio.
const char* const kDevices[] = {"", "Left Keyer", "Left Radio", "Right Keyer", "Right Radio", "Spots Feed", "GPS"};
// Status text for a row whose port was saved earlier but is not among the ports found now.
const char* const kNotPresent = "Not present";
const char* const kBauds[] = {"300", "1200", "2400", "4800", "9600", "19200", "38400", "57600", "115200"};

// The kind is worked out from the device text whenever it is needed and is not stored in the row,
// so it cannot disagree with the box.
enum class TKind { None, Keyer, Radio, Spot, GPS };

// Looks for a word anywhere in the text, in upper or lower case: "Left Keyer" and "Right Keyer"
// both give Keyer. An empty or unknown text gives None, which the connect and disconnect switches
// pass over.
TKind KindOf(const std::string& device) {
  const std::string upper = UpperCase(device);
  if (upper.find("KEYER") != std::string::npos) return TKind::Keyer;
  if (upper.find("RADIO") != std::string::npos) return TKind::Radio;
  if (upper.find("SPOT") != std::string::npos) return TKind::Spot;
  if (upper.find("GPS") != std::string::npos) return TKind::GPS;
  return TKind::None;
}

// Everything that does not begin with "Right" counts as side 1, including "Spots Feed" and an
// empty text, so the answer has meaning only for keyers and radios.
int SideOf(const std::string& device) { return UpperCase(device).find("RIGHT") == 0 ? 2 : 1; }

std::string Text(const QComboBox* box) { return box->currentIndex() < 0 ? std::string() : box->currentText().toStdString(); }

// Matches the whole text without regard to case. A text the box does not hold gives index -1,
// which clears the selection. Choosing this way does not raise the activated signal, so callers
// run ChooseType themselves where they need it.
void Choose(QComboBox* box, const std::string& text) {
  box->setCurrentIndex(box->findText(QString::fromStdString(text), Qt::MatchFixedString));
}

// An empty style gives the box its ordinary look back.
void MarkRed(QWidget* box, bool red) { SetLook(box, red ? "background-color: red;" : ""); }

// The driver module of a device type, from the start-up list of its kind.
std::string DriverFileOf(TTovraClientApp& core, TKind kind, const std::string& type) {
  std::string driver;
  switch (kind) {
    case TKind::Keyer: core.KeyerPairStartup->GetKeyerDllFile(type, driver); break;
    case TKind::Radio: core.RadioPairStartup->FindDriverFile(type, driver); break;
    case TKind::Spot: core.SpotterStartup->GetSpotterDllFile(type, driver); break;
    case TKind::GPS: core.GPSStartup->GetGPSDllFile(type, driver); break;
    // The driver name stays empty here, and ConnectAllDevices reports a row with an empty name as
    // having no driver file.
    case TKind::None: break;
  }
  return driver;
}

// A keyer reached over the network has no serial rate: its row's speed is its device line's value (the
// network port), so the saved line keeps all five fields and reads back whole.
std::string RowSpeedOf(const TTovraClientApp* core, bool noBaud, const std::string& type, const std::string& baud) {
  return noBaud && core != nullptr ? core->GetStandardBaudRate(type) : baud;
}

}  // namespace

// Turns a setting's text into its four-letter code: a text with "RTS+" and "DTR-" gives "PRND".
// Both signals must be named, so "RTS+" alone returns the fallback. Callers pass "PRND" as
// fallback when connecting or saving, and an empty one when comparing with a saved code.
std::string RtsDtrCodeOfText(const std::string& text, const std::string& fallback) {
  const bool rtsPlus = text.find("RTS+") != std::string::npos, rtsMinus = text.find("RTS-") != std::string::npos;
  const bool dtrPlus = text.find("DTR+") != std::string::npos, dtrMinus = text.find("DTR-") != std::string::npos;
  if (!(rtsPlus || rtsMinus) || !(dtrPlus || dtrMinus)) return fallback;
  return std::string(rtsPlus ? "PR" : "NR") + (dtrPlus ? "PD" : "ND");
}

// Splits a saved line into port, device, type, speed and RTS/DTR code, each trimmed. "COM3,Left
// Radio,ABC,9600" has four fields; the fifth is added empty and becomes "PRPD".
std::vector<std::string> CutAssignmentLine(const std::string& line) {
  std::vector<std::string> fields;
  size_t start = 0;
  for (;;) {
    const size_t comma = line.find(',', start);
    fields.push_back(Trim(line.substr(start, comma == std::string::npos ? std::string::npos : comma - start)));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  // Adds empty fields to a short line and drops extra ones from a long line, so callers can index
  // 0 to 4 without checking.
  fields.resize(5);
  if (fields[4].empty()) fields[4] = "PRPD";
  return fields;
}

// Lays out the header, the scrolling rows, the buttons and the radio test menu, and wires each
// button to its method. What depends on the current connections is left to FormActivate, which
// runs at each showing.
TfmPorts::TfmPorts(QWidget* owner) : TForm(owner) {
  setObjectName("fmPorts");
  setWindowTitle("Port Assignments/Setup");
  auto* layout = new QVBoxLayout(this);
  auto* header = new QHBoxLayout;
  for (const char* caption : {"Port", "Devices", "Device Type", "DLL File Name", "Desired RTS/DTR", "Baud", "Actions",
                              "Status"})
    header->addWidget(new QLabel(caption, this));
  layout->addLayout(header);
  auto* scroll = new QScrollArea(this);
  rowsHost_ = new QWidget(scroll);
  rowsGrid_ = new QGridLayout(rowsHost_);
  scroll->setWidget(rowsHost_);
  scroll->setWidgetResizable(true);
  layout->addWidget(scroll);
  // The grid must exist before this, since AddRow places its widgets in it, and the size hints
  // read below need the rows in place.
  BuildRows();
  scroll->setMinimumWidth(rowsHost_->sizeHint().width() + 24);
  // Room for between one and four rows: no ports gives 1 * 30 + 8 = 38, three give 98, and ten
  // give 128 with the rest reached by scrolling.
  scroll->setMinimumHeight(std::min<int>(4, std::max<int>(1, Rows.size())) * 30 + 8);
  auto* buttons = new QHBoxLayout;
  auto button = [&](QPushButton*& b, const char* caption, const char* hint) {
    b = new QPushButton(caption, this);
    b->setToolTip(hint);
    buttons->addWidget(b);
  };
  button(btnRestoreConnectClose, "Restore-Connect-Close ", "Restore from previous, connect all, and close form.");
  button(btnRestore, "Restore from Previous Session", "Restore from previous and wait for further actions.");
  button(btnConnectAll, "Connect All", "Connect all that qualify, leaving the form open.");
  button(btnDisconnectAll, "Disconnect All", "Disconnect all and leave form open.");
  button(btnClose, "Close", "");
  button(bnFindDevices, "Find Devices", "Searches for the port to which GPS is connected");
  layout->addLayout(buttons);
  StatusBar = new QLabel(this);
  layout->addWidget(StatusBar);
  connect(btnRestoreConnectClose, &QPushButton::clicked, this, [this] { RestoreConnectClose(); });
  connect(btnRestore, &QPushButton::clicked, this, [this] { RestorePreviousPorts(true); });
  connect(btnConnectAll, &QPushButton::clicked, this, [this] { ConnectAllDevices(); });
  connect(btnDisconnectAll, &QPushButton::clicked, this, [this] { DisconnectAllDevices(); });
  // The result is mrCancel, but the rows are still saved, because done runs FormClose for every
  // result.
  connect(btnClose, &QPushButton::clicked, this, [this] { CloseWithResult(mrCancel); });
  connect(bnFindDevices, &QPushButton::clicked, this, [this] { bnFindDevicesClick(); });
  puRadioTest = new QMenu(this);
  puRadioTest->setObjectName("puRadioTest");
  const std::pair<const char*, TRadioTestStep> steps[] = {{"Band Up", TRadioTestStep::BandUp},
                                                          {"Band Down", TRadioTestStep::BandDown},
                                                          {"Mode Up", TRadioTestStep::ModeUp},
                                                          {"Mode Down", TRadioTestStep::ModeDown}};
  // The step is copied under its own name because a C++17 lambda cannot capture a structured
  // binding directly.
  for (const auto& [caption, step] : steps)
    connect(puRadioTest->addAction(caption), &QAction::triggered, this, [this, step = step] { RadioTestStep(step); });
}

// Each port starts with a line of four commas, which is the port followed by four empty fields,
// the shape CutAssignmentLine expects.
void TfmPorts::BuildRows() {
  TStringList ports;
  if (TovraClientApp != nullptr) TovraClientApp->ListSerialPorts(ports);
  for (const std::string& port : ports) {
    AddRow(port);
    CurrentLines.Add(port + ",,,,");
  }
}

// Adds a row at the end and returns its index. The signal handlers keep that index, not a
// reference, because the row vector may move its elements when it grows. They stay right because
// rows are only ever appended; removing or reordering rows would send clicks to the wrong port.
int TfmPorts::AddRow(const std::string& port) {
  {
    TRow r;
    r.Port = new QLineEdit(QString::fromStdString(port));
    r.Port->setReadOnly(true);
    r.Port->setMinimumWidth(64);
    r.Device = new QComboBox;
    for (const char* d : kDevices) r.Device->addItem(d);
    // No selection and the blank first entry both read as an empty text, so either one means the
    // port is unassigned.
    r.Device->setCurrentIndex(-1);
    r.Type = new QComboBox;
    r.Type->setEnabled(false);
    r.Driver = new QLineEdit;
    r.Driver->setReadOnly(true);
    r.Driver->setEnabled(false);
    r.Driver->setMinimumWidth(150);
    r.Baud = new QComboBox;
    for (const char* b : kBauds) r.Baud->addItem(b);
    r.Baud->setCurrentIndex(-1);
    r.RtsDtr = new QComboBox;
    r.Connect = new QPushButton("Connect");
    r.Disconnect = new QPushButton("Disconnect");
    r.Disconnect->setEnabled(false);
    r.Test = new QPushButton("Test");
    r.Test->setEnabled(false);
    r.Status = new QLineEdit("Idle");
    r.Status->setReadOnly(true);
    r.Status->setEnabled(false);
    r.Status->setMinimumWidth(110);
    const int index = static_cast<int>(Rows.size());
    // This signal comes only from the operator's own choice. Code that sets the boxes, such as
    // RestorePreviousPorts, therefore does not set off ChooseDevice or ChooseType and lose the
    // saved values to defaults.
    connect(r.Device, &QComboBox::activated, this, [this, index] { ChooseDevice(index); });
    connect(r.Type, &QComboBox::activated, this, [this, index] { ChooseType(index); });
    connect(r.Baud, &QComboBox::activated, this, [this, index] { MarkRed(Rows[index].Baud, false); });
    connect(r.Connect, &QPushButton::clicked, this, [this, index] { ConnectRow(index); });
    connect(r.Disconnect, &QPushButton::clicked, this, [this, index] { DisconnectRow(index); });
    connect(r.Test, &QPushButton::clicked, this, [this, index] { TestRow(index); });
    int column = 0;
    for (QWidget* w : std::initializer_list<QWidget*>{r.Port, r.Device, r.Type, r.Driver, r.RtsDtr, r.Baud, r.Connect,
                                                     r.Disconnect, r.Test, r.Status}) {
      w->setParent(rowsHost_);
      rowsGrid_->addWidget(w, index, column++);
    }
    Rows.push_back(r);
    return index;
  }
}

// Returns the first row with this port name, compared without regard to case, or -1 when there is
// none.
int TfmPorts::RowOfPort(const std::string& port) const {
  for (int i = 0; i < static_cast<int>(Rows.size()); ++i)
    if (SameText(Rows[i].Port->text().toStdString(), port)) return i;
  return -1;
}

// Has to be called again after anything that enables the row's boxes, such as FillTypes, or an
// absent port would look usable.
void TfmPorts::ShowNotPresent(int row) {
  TRow& r = Rows[row];
  r.Present = false;
  r.Status->setText(kNotPresent);
  // Only the device stays open to a change: emptied, the assignment is dropped at closing.
  for (QWidget* w : std::initializer_list<QWidget*>{r.Type, r.Baud, r.RtsDtr, r.Connect, r.Disconnect, r.Test})
    w->setEnabled(false);
}

void TfmPorts::showEvent(QShowEvent* event) {
  TForm::showEvent(event);
  FormActivate();
}

// Brings the flags and buttons into line with what the core has connected now, which may have
// changed while the dialog was hidden.
void TfmPorts::FormActivate() {
  btnDisconnectAll->setEnabled(true);
  btnClose->setEnabled(true);
  SpotsConnectedThisShowing = false;
  GpsConnectedThisShowing = false;
  TTovraClientApp* core = TovraClientApp;
  if (core != nullptr) {
    LeftRadioConnected = core->IsRadioConnected(1);
    RightRadioConnected = core->IsRadioConnected(2);
    LeftKeyerConnected = core->IsKeyerConnected(1);
    RightKeyerConnected = core->IsKeyerConnected(2);
  }
  // Only radios and keyers count here. While one of them is connected, restoring and connecting
  // all are held back, as a restore would overwrite the boxes of a row in use.
  const bool any = LeftRadioConnected || RightRadioConnected || LeftKeyerConnected || RightKeyerConnected;
  btnRestore->setEnabled(!any);
  btnConnectAll->setEnabled(!any);
  btnRestoreConnectClose->setEnabled(!any);
  const bool saved = core != nullptr && core->PortAssignments.Count() > 0;
  btnRestore->setVisible(saved);
  if (saved) btnRestore->setFocus();
}

// Lists the models for the row's device and leaves none selected, so the caller picks one. Both
// radio sides draw on the left side's model list. The type box is enabled at the end whether or
// not the port is present.
void TfmPorts::FillTypes(int row) {
  TRow& r = Rows[row];
  TTovraClientApp* core = TovraClientApp;
  TStringList models;
  if (core != nullptr) switch (KindOf(Text(r.Device))) {
      case TKind::Keyer: core->ListKeyerModels(models); break;
      case TKind::Radio: models = core->RadioPairStartup->Left.ModelNames; break;
      case TKind::Spot: core->ListSpotterModels(models); break;
      case TKind::GPS: core->ListGPSModels(models); break;
      case TKind::None: break;
    }
  r.Type->clear();
  for (const std::string& m : models) r.Type->addItem(QString::fromStdString(m));
  r.Type->setCurrentIndex(-1);
  r.Type->setEnabled(true);
}

// Runs when the operator picks a device. A keyer or GPS takes the first listed type. A radio or
// spot feed takes the type this row had when the dialog last closed, if it is still listed;
// otherwise the type is left for the operator.
void TfmPorts::ChooseDevice(int row) {
  TRow& r = Rows[row];
  MarkRed(r.Device, false);
  // The previous device may have been a network keyer, which switched the speed box off.
  r.NoBaud = false;
  r.Baud->setEnabled(true);
  FillTypes(row);
  const TKind kind = KindOf(Text(r.Device));
  if ((kind == TKind::Keyer || kind == TKind::GPS) && r.Type->count() > 0) {
    r.Type->setCurrentIndex(0);
    ChooseType(row);
  } else if (row < RememberedTypes.Count() && r.Type->findText(QString::fromStdString(RememberedTypes[row])) >= 0) {
    Choose(r.Type, RememberedTypes[row]);
    ChooseType(row);
  }
  if (!r.Present) ShowNotPresent(row);
}

// Fills in what follows from the type: the driver file, the standard speed and the RTS/DTR
// choices. It overwrites what the row showed before, which is why a restore sets the boxes itself
// instead of calling this.
void TfmPorts::ChooseType(int row) {
  TRow& r = Rows[row];
  MarkRed(r.Type, false);
  TTovraClientApp* core = TovraClientApp;
  const std::string type = Text(r.Type);
  const std::string driver = core != nullptr ? DriverFileOf(*core, KindOf(Text(r.Device)), type) : std::string();
  r.Driver->setText(QString::fromStdString(driver));
  if (core == nullptr) return;
  const std::string baud = core->GetStandardBaudRate(type);
  // A keyer whose device line gives no serial rate (its network port instead) is asked for none.
  r.NoBaud = KindOf(Text(r.Device)) == TKind::Keyer && !baud.empty() && r.Baud->findText(QString::fromStdString(baud)) < 0;
  // A standard value of 9600 is in the list and gets selected. For a keyer, a value such as 5000
  // is not in the list, so the box stays blank and disabled. For other devices a value outside the
  // list also leaves the box blank, but enabled, and ConnectRow then asks for a rate.
  Choose(r.Baud, r.NoBaud ? std::string() : baud);
  r.Baud->setEnabled(!r.NoBaud);
  MarkRed(r.Baud, false);
  r.Baud->setToolTip(r.NoBaud ? QString() : QString::fromStdString(type + " standard baud rate is " + baud));
  TStringList settings;
  core->ListRtsDtrSettings(TrimRight(type), settings);
  r.RtsDtr->clear();
  for (const std::string& s : settings) r.RtsDtr->addItem(QString::fromStdString(s));
  // The first setting is the default. With no settings the box has no text, and the code falls
  // back to "PRND" when connecting or saving.
  r.RtsDtr->setCurrentIndex(r.RtsDtr->count() > 0 ? 0 : -1);
}

// The status text itself is the record of a connected row. The same word is compared in
// ConnectRow, ConnectAllDevices, RadioLost and the port search, so changing it in one place would
// break those tests.
bool TfmPorts::AnyRowConnected() const {
  for (const TRow& r : Rows)
    if (SameText(r.Status->text().toStdString(), "Connected")) return true;
  return false;
}

// Switches the row between its two states: when connected, only Disconnect and Test can be used,
// and when idle, the boxes and Connect can. ConnectAllDevices relies on this, as it takes a
// disabled Connect button to mean there is nothing to connect.
void TfmPorts::ShowConnected(int row, bool connected) {
  TRow& r = Rows[row];
  if (!r.Present) return ShowNotPresent(row);
  r.Status->setText(connected ? "Connected" : "Idle");
  r.Connect->setEnabled(!connected);
  r.Disconnect->setEnabled(connected);
  r.Test->setEnabled(connected);
  for (QWidget* w : {static_cast<QWidget*>(r.Device), static_cast<QWidget*>(r.Type), static_cast<QWidget*>(r.Baud),
                     static_cast<QWidget*>(r.RtsDtr)})
    w->setEnabled(!connected);
  // The loop above has just enabled the speed box of an idle row, and a network keyer has no use
  // for it.
  if (r.NoBaud) r.Baud->setEnabled(false);
}

// Connects the row's device through the core and shows the outcome; the checks on the boxes are
// the callers' work. A failure changes only the status text, so the Connect button stays on for
// another try. Where no event hook is set, -1 is passed as the descriptor.
bool TfmPorts::ConnectDevice(int row, bool fromConnectAll) {
  TRow& r = Rows[row];
  TTovraClientApp* core = TovraClientApp;
  if (core == nullptr) return false;
  const std::string device = Text(r.Device), type = Text(r.Type), baud = Text(r.Baud);
  const std::string port = r.Port->text().toStdString().substr(0, 6);
  const std::string code = RtsDtrCodeOfText(r.RtsDtr->currentText().toStdString(), "PRND");
  const int side = SideOf(device);
  bool ok = false;
  switch (KindOf(device)) {
    case TKind::Keyer:
      ok = core->ConnectKeyer(side, type, KeyerEventFd ? KeyerEventFd(side) : -1, port, code);
      (side == 1 ? LeftKeyerConnected : RightKeyerConnected) = ok;
      if (ok) {
        // The side's speeds, weights and automatic CQ as the last session left them; the keyer
        // itself is set to the speed the speed box will show.
        core->ReadKeyerRestartFile(side);
        core->SetKeyerSpeed(side, core->GetKeyerSpeed(side));
        if (AfterKeyerConnect) AfterKeyerConnect(side);
      }
      (void)fromConnectAll;
      break;
    case TKind::Radio: {
      if (BeforeRadioConnect) BeforeRadioConnect(side);
      const int32_t event = RadioEventFd ? RadioEventFd(side) : -1;
      ok = core->ConnectRadio(side, type, baud, event, port, code);
      if (ok) {
        (side == 1 ? LeftRadioConnected : RightRadioConnected) = true;
        // The saved data is loaded before the mode and frequency are read from the radio, so the
        // live readings are the later ones.
        core->LoadRadioRestartData(side);
        core->SetRadioReconnectData(side, port, type, baud);
        core->ReadRadioMode(side);
        core->ReadRadioFrequency(side);
        if (AfterRadioConnect) AfterRadioConnect(side);
      } else if (AfterRadioDisconnect) {
        AfterRadioDisconnect(side);  // the side shows itself idle again
      }
      break;
    }
    case TKind::Spot:
      // Port and speed are followed by a fixed ending, for example "COM3,4800,8,1,NONE". The
      // RTS/DTR code is not passed on for a spot feed.
      ok = core->ConnectSpotFeed(type, SpotEventFd ? SpotEventFd() : -1, (port + "," + baud + ",8,1,NONE").substr(0, 29));
      if (ok) {
        SpotsConnectedThisShowing = true;
        if (StartSpotDisplay) StartSpotDisplay();
      }
      break;
    case TKind::GPS:
      ok = core->ConnectLocalGPS(type, GpsEventFd ? GpsEventFd() : -1, port, code);
      if (ok) {
        GpsConnectedThisShowing = true;
        // The settings of the last run (pass-through, intervals, advisory) come back with the receiver.
        core->ReadGPSRestartFile();
        if (AfterGpsChange) AfterGpsChange();
      }
      break;
    default: break;
  }
  if (ok)
    ShowConnected(row, true);
  else
    r.Status->setText("Connect failed");
  return ok;
}

// Checks device, type and speed in that order and stops at the first one missing, marking its box
// red. The red goes away when the operator makes a choice in that box.
bool TfmPorts::ConnectRow(int row) {
  TRow& r = Rows[row];
  if (Trim(Text(r.Device)).empty()) {
    MarkRed(r.Device, true);
    ShowMessage("Please specify a device connected to this port");
    return false;
  }
  if (Text(r.Type).empty()) {
    MarkRed(r.Type, true);
    ShowMessage("Please specify the type of device connected to this port");
    return false;
  }
  if (Text(r.Baud).empty() && !r.NoBaud) {
    MarkRed(r.Baud, true);
    ShowMessage("Please specify the baud rate to use");
    return false;
  }
  // A device can be connected on one port only: with "Left Radio" connected in one row, a second
  // row set to "Left Radio" is refused here.
  for (int i = 0; i < static_cast<int>(Rows.size()); ++i)
    if (i != row && SameText(Text(Rows[i].Device), Text(r.Device)) &&
        Rows[i].Status->text() == "Connected") {
      ShowMessage("Device is already connected to another port");
      return false;
    }
  // Events may be handled while the connect waits, so the whole dialog is disabled to keep a
  // second click from starting another connect. Enabling it again leaves alone the widgets that
  // were switched off one by one, so the states set by ShowConnected survive.
  setEnabled(false);
  // A radio's connect waits for its start-up answers with the window's loop running: the row says so.
  if (KindOf(Text(r.Device)) == TKind::Radio) {
    r.Status->setText("Connecting");
    r.Status->repaint();
  }
  // Lasts until the method returns and so covers the whole of ConnectDevice.
  const TRadio::TLoopWaitScope windowRuns;
  const bool ok = ConnectDevice(row, false);
  setEnabled(true);
  return ok;
}

// Releases the row's device in the core but does not touch the row's boxes or status, so callers
// use ShowConnected as well. It goes by the device text, which must still be the one that was
// connected.
void TfmPorts::DisconnectDevice(int row, bool writeRadioRestartFile) {
  TRow& r = Rows[row];
  TTovraClientApp* core = TovraClientApp;
  if (core == nullptr) return;
  const std::string device = Text(r.Device);
  const int side = SideOf(device);
  switch (KindOf(device)) {
    case TKind::Keyer:
      // Written before the disconnect, while the keyer is still there.
      core->WriteKeyerRestartFile();
      if (core->IsKeyerConnected(side)) core->DisconnectKeyer(side);
      break;
    case TKind::Radio: {
      // The radio's queued commands finish with the window's loop running.
      const TRadio::TLoopWaitScope windowRuns;
      // There may be no radio object for this side, in which case there are no commands to wait
      // for.
      if (TRadio* radio = core->RadioPair->Existing(side)) radio->WaitForCommands();
      // DisconnectAllDevices passes false when it has already written the file for all radios.
      if (writeRadioRestartFile) core->WriteRadioRestartFile();
      if (core->IsRadioConnected(side)) {
        core->DisconnectRadio(side);
        // The driver lets go of the port before anything reopens it; the window's loop runs meanwhile.
        QEventLoop settle;
        QTimer::singleShot(250, &settle, &QEventLoop::quit);
        settle.exec();
      }
      (side == 1 ? LeftRadioConnected : RightRadioConnected) = false;
      if (AfterRadioDisconnect) AfterRadioDisconnect(side);
      break;
    }
    case TKind::Spot: core->DisconnectSpotFeed(); break;
    case TKind::GPS:
      if (core->GetGPSType() == 1) {
        // Saved before pass-through is switched off on the next line, so the file gets the setting
        // as it stood on entry.
        core->WriteGPSRestartFile();
        core->SetGPSPassThrough(false, "");
      }
      core->DisconnectLocalGPS();
      if (AfterGpsChange) AfterGpsChange();
      break;
    default: break;
  }
}

// Brings the flag and the row into line after a radio has gone. It makes no call to the core, so
// nothing is disconnected or written here.
void TfmPorts::RadioLost(int side) {
  (side == 1 ? LeftRadioConnected : RightRadioConnected) = false;
  for (int i = 0; i < static_cast<int>(Rows.size()); ++i)
    if (KindOf(Text(Rows[i].Device)) == TKind::Radio && SideOf(Text(Rows[i].Device)) == side &&
        Rows[i].Status->text() == "Connected")
      ShowConnected(i, false);
}

void TfmPorts::DisconnectRow(int row) {
  const TRadio::TLoopWaitScope windowRuns;
  // The row is shown idle first, because the window keeps running during the disconnect and the
  // Disconnect button must not take a second click.
  ShowConnected(row, false);
  DisconnectDevice(row);
}

// Fills the rows from the saved assignments without connecting anything. It takes the same steps
// as ChooseDevice and ChooseType, but with the saved values in place of the defaults.
// RestoreConnectClose passes false because it has made the connected check itself.
void TfmPorts::RestorePreviousPorts(bool checkConnected) {
  if (checkConnected && AnyRowConnected()) {
    ShowMessage("Use Disconnect button to idle all ports before restoring");
    return;
  }
  TTovraClientApp* core = TovraClientApp;
  if (core == nullptr) return;
  for (const std::string& line : core->PortAssignments) {
    const std::vector<std::string> f = CutAssignmentLine(line);
    // The assignment of a port that is gone (an adapter pulled since) stays, in a row of its own that
    // says so: it is saved again at closing and comes back with the port.
    if (!f[0].empty() && !Trim(f[1]).empty() && RowOfPort(f[0]) < 0) {
      Rows[AddRow(f[0])].Present = false;
    }
    for (int i = 0; i < static_cast<int>(Rows.size()); ++i) {
      TRow& r = Rows[i];
      if (!SameText(r.Port->text().toStdString(), f[0])) continue;
      Choose(r.Device, f[1]);
      FillTypes(i);
      Choose(r.Type, f[2]);
      r.Type->setEnabled(true);
      const std::string driver = DriverFileOf(*core, KindOf(f[1]), f[2]);
      r.Driver->setText(QString::fromStdString(driver));
      const std::string standard = core->GetStandardBaudRate(f[2]);
      r.NoBaud = KindOf(f[1]) == TKind::Keyer && !standard.empty() && r.Baud->findText(QString::fromStdString(standard)) < 0;
      r.Baud->setEnabled(!r.NoBaud);
      // For a network keyer the saved value is not a serial rate, so the box is left blank;
      // RowSpeedOf supplies the value again when the dialog closes.
      Choose(r.Baud, r.NoBaud ? std::string() : f[3]);
      r.RtsDtr->clear();
      if (!driver.empty()) {
        TStringList settings;
        core->ListRtsDtrSettings(TrimRight(f[2]), settings);
        for (const std::string& s : settings) r.RtsDtr->addItem(QString::fromStdString(s));
        // Starts with no selection, so a saved code that matches none of the settings leaves the
        // box blank. A text that names no proper setting gives an empty code, which never matches
        // because a saved code is never empty.
        r.RtsDtr->setCurrentIndex(-1);
        for (int k = 0; k < r.RtsDtr->count(); ++k)
          if (RtsDtrCodeOfText(r.RtsDtr->itemText(k).toStdString(), "") == f[4]) r.RtsDtr->setCurrentIndex(k);
      }
      if (!r.Present) ShowNotPresent(i);
    }
  }
}

void TfmPorts::EnableActions(bool on) {
  for (QPushButton* b : {btnClose, btnRestore, btnConnectAll, btnDisconnectAll, btnRestoreConnectClose}) b->setEnabled(on);
}

// Goes through the rows in order and connects each assigned one. A row that lacks something is
// noted and passed over, while a device already connected elsewhere or a failed connect ends the
// pass. The result is true only when nothing was noted, so a skipped row also gives false.
bool TfmPorts::ConnectAllDevices() {
  StatusBar->setText("Connect all devices -- in progress");
  EnableActions(false);
  setEnabled(false);
  // The flag complete tells only that the pass was not cut short; it stays true when rows were
  // skipped, and those are found in the missing list.
  bool leftKeyer = false, rightKeyer = false, complete = true;
  // Each assigned row that is not connected at the end, with why.
  std::vector<std::string> missing;
  auto note = [&](const TRow& r, const std::string& why) {
    missing.push_back(r.Port->text().toStdString() + " " + Text(r.Device) + ": " + why);
  };
  int i = 0;
  for (; i < static_cast<int>(Rows.size()) && complete; ++i) {
    TRow& r = Rows[i];
    if (!r.Present) {
      note(r, "port not present");
      continue;
    }
    // The dialog is disabled during the pass, so isEnabled would be false for every button. Asking
    // relative to the dialog leaves its own state out and gives the button's own.
    if (Trim(Text(r.Device)).empty() || !r.Connect->isEnabledTo(this)) continue;  // unassigned or connected
    if (Text(r.Type).empty()) {
      note(r, "no device type");
      continue;
    }
    if (r.Driver->text().isEmpty()) {
      note(r, "no driver file for " + Text(r.Type));
      continue;
    }
    if (Text(r.Baud).empty() && !r.NoBaud) {
      note(r, "no baud rate");
      continue;
    }
    for (int k = 0; k < static_cast<int>(Rows.size()); ++k)
      if (k != i && SameText(Text(Rows[k].Device), Text(r.Device)) && Rows[k].Status->text() == "Connected")
        complete = false;
    if (!complete) {
      note(r, "Device is already connected to another port");
      break;
    }
    if (!ConnectDevice(i, true)) {
      complete = false;
      note(r, "Connect failed");
      // Leaving by break skips the loop's own increment, so the index still points at the failed
      // row. If row 2 of rows 0 to 4 fails, the loop after this one starts at row 3 and notes rows
      // 3 and 4 as not tried.
      break;
    }
    if (KindOf(Text(r.Device)) == TKind::Keyer) (SideOf(Text(r.Device)) == 1 ? leftKeyer : rightKeyer) = true;
  }
  // A pass that ended early leaves the later rows untried.
  for (++i; i < static_cast<int>(Rows.size()) && !complete; ++i)
    if (!Trim(Text(Rows[i].Device)).empty() && Rows[i].Connect->isEnabledTo(this)) note(Rows[i], "not tried");
  setEnabled(true);
  // Only these two come back on. The other three stay off until DisconnectAllDevices enables them
  // or FormActivate finds no radio or keyer connected.
  btnClose->setEnabled(true);
  btnDisconnectAll->setEnabled(true);
  NotConnected = missing;
  if (!missing.empty()) {
    std::string text = "Connect all devices -- not complete:";
    for (size_t k = 0; k < missing.size(); ++k) text += (k == 0 ? " " : "; ") + missing[k];
    StatusBar->setText(QString::fromStdString(text));
  }
  if (!complete) return false;
  if (missing.empty()) StatusBar->setText("Connect all devices -- complete");
  // The reminders concern keyers connected in this pass. The core is asked about the radios, so
  // one that was connected earlier counts too.
  TTovraClientApp* core = TovraClientApp;
  if (core != nullptr && leftKeyer && !core->IsRadioConnected(1))
    MessageDlg("Left Keyer is Connected but not Left Radio", "Left Radio Needs Connecting", mbOK, mrOk, mtInformation);
  if (core != nullptr && rightKeyer && !core->IsRadioConnected(2))
    MessageDlg("Right Keyer is Connected but not Right Radio", "Right Radio Needs Connecting", mbOK, mrOk, mtInformation);
  return missing.empty();
}

// Closes only when every assigned row was connected. Otherwise the dialog stays open, with the
// status line naming the rows that are missing and why.
void TfmPorts::RestoreConnectClose() {
  if (AnyRowConnected()) {
    ShowMessage("Use Disconnect button to idle all ports before restoring");
    return;
  }
  // Must come before connecting, since ConnectAllDevices works only from what the rows show.
  RestorePreviousPorts(false);
  if (ConnectAllDevices()) CloseWithResult(mrOk);
}

void TfmPorts::DisconnectAllDevices() {
  TTovraClientApp* core = TovraClientApp;
  // Taken before anything is disconnected, because the value is used again in the loop, when the
  // core may no longer report a radio.
  const bool radios = core != nullptr && (core->IsRadioConnected(1) || core->IsRadioConnected(2));
  if (core != nullptr && core->GetGPSType() != 0) {
    core->WriteGPSRestartFile();
    core->SetGPSPassThrough(false, "");
  }
  // The radios' places and band memories survive a session that ends here: written while the radios
  // still hold them (a late report during a disconnect must not write a let-go radio's values).
  if (radios) core->WriteRadioRestartFile();
  EnableActions(false);
  for (int i = 0; i < static_cast<int>(Rows.size()); ++i) {
    if (!Rows[i].Present) continue;  // nothing of it is connected
    ShowConnected(i, false);
    Rows[i].RtsDtr->setEnabled(false);
    // With a radio connected at the start, the restart file has been written above and this passes
    // false, so no row writes it again.
    DisconnectDevice(i, !radios);
  }
  EnableActions(true);
}

// Saving hangs on the closing itself and not on a button, so it happens whatever the result is,
// and before the base class ends the dialog.
void TfmPorts::done(int result) {
  FormClose();
  TForm::done(result);
}

// Hands the search dialog two questions to ask and then opens it. Both are answered from the state
// at the moment of asking, not from a list made beforehand.
void TfmPorts::bnFindDevicesClick() {
  if (fmFindDevices == nullptr) return;
  // The search leaves alone the ports of this dialog's connected rows and the modules of connected radios.
  fmFindDevices->PortIsConnected = [this](const std::string& port) {
    for (const TRow& r : Rows)
      if (SameText(r.Port->text().toStdString(), port) && SameText(r.Status->text().toStdString(), "Connected"))
        return true;
    return false;
  };
  fmFindDevices->DriversInUse = [] {
    return TovraClientApp != nullptr ? TovraClientApp->ConnectedRadioDrivers() : std::vector<std::string>();
  };
  fmFindDevices->ShowModal();
}

// Tests a keyer by sending a short text and a radio by offering a menu of steps. The other kinds
// do nothing here.
void TfmPorts::TestRow(int row) {
  TTovraClientApp* core = TovraClientApp;
  if (core == nullptr) return;
  const std::string device = Text(Rows[row].Device);
  const int side = SideOf(device);
  if (KindOf(device) == TKind::Keyer) {
    // The keyer test keys "VVV" in CW and gives the radio its mode back.
    const std::string mode = CutText(core->GetRadioModeName(side), 4);
    core->SetRadioModeByName(side, "CW");
    // Stays allowed after the test and is withdrawn in FormClose.
    core->AllowKeyingForPortTest(true);
    core->SendKeyerTextOn(side, "VVV", true);
    // An empty name means the mode was not known, so there is nothing to go back to and the radio
    // stays in CW.
    if (!mode.empty()) core->SetRadioModeByName(side, mode);
  } else if (KindOf(device) == TKind::Radio) {
    // The menu opens without waiting for a choice, and its entries carry only the step, so the
    // side is kept here for RadioTestStep.
    RadioTestLeft = side == 1;
    puRadioTest->popup(Rows[row].Test->mapToGlobal(QPoint(0, Rows[row].Test->height())));
  }
}

// Carries out one menu entry on the side that TestRow stored.
void TfmPorts::RadioTestStep(TRadioTestStep step) {
  TTovraClientApp* core = TovraClientApp;
  if (core == nullptr) return;
  const int side = RadioTestLeft ? 1 : 2;
  switch (step) {
    case TRadioTestStep::BandUp: core->StepBandUp(side, false); break;
    case TRadioTestStep::BandDown: core->StepBandDown(side, false); break;
    case TRadioTestStep::ModeUp:
    case TRadioTestStep::ModeDown: {
      // A mode the list does not hold stands before its first.
      const std::string mode = NextModeName(core->RadioPair->GetModeNames(side), core->GetRadioModeName(side),
                                            step == TRadioTestStep::ModeUp ? 1 : -1);
      // An empty name means there is no mode to step to, and the radio is left as it is.
      if (!mode.empty()) core->SetRadioModeByName(side, mode);
      break;
    }
  }
}

// Turns the rows into the saved lines, for example "COM3,Left Radio,ABC,9600,PRND", and writes the
// restart files. Nothing is disconnected, so devices go on working after the dialog has closed.
void TfmPorts::FormClose() {
  if (TovraClientApp != nullptr) TovraClientApp->AllowKeyingForPortTest(false);
  LinesSettled = true;
  RememberedTypes.Clear();
  CurrentLines.Clear();
  // When every row is blank the saved assignments are kept and copied back into CurrentLines.
  // Opening and closing the dialog without restoring therefore does not wipe them.
  bool anyAssigned = false;
  for (const TRow& r : Rows) {
    const std::string device = Text(r.Device), type = Text(r.Type);
    const std::string baud = RowSpeedOf(TovraClientApp, r.NoBaud, type, Text(r.Baud));
    anyAssigned = anyAssigned || !device.empty() || !type.empty() || !baud.empty();
    // An empty type is added too, because ChooseDevice looks the list up by row number and a gap
    // would shift the later rows.
    RememberedTypes.Add(type);
    CurrentLines.Add(r.Port->text().toStdString() + "," + device + "," + type + "," + baud + "," +
                     RtsDtrCodeOfText(r.RtsDtr->currentText().toStdString(), "PRND"));
  }
  StatusBar->clear();
  TTovraClientApp* core = TovraClientApp;
  if (core == nullptr) return;
  if (anyAssigned)
    core->PortAssignments = CurrentLines;
  else
    CurrentLines = core->PortAssignments;
  core->WriteRestartFile();
  // The GPS settings go with the port assignments (nothing is written without a GPS).
  core->WriteGPSRestartFile();
}
