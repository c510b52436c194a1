// Finding the ports of radios, keyers and GPS receivers, and the dialog that runs the search.
#include "client/core/Finddevices.h"

#include <algorithm>

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

#include <poll.h>

#include <chrono>

#include "client/core/Appunit.h"
#include "client/gps/Gpslib.h"
#include "client/keyer/Keyerlib.h"
#include "client/core/Coretext.h"
#include "platform/sys/Devicestartup.h"
#include "client/radio/Radiolib.h"
#include "strfcns/Strfcns.h"
#include "interfaces/KeyerBinding.h"
#include "interfaces/RadioBinding.h"
#include "platform/core/Files.h"
#include "platform/core/Paths.h"
#include "platform/sys/ModuleLoader.h"
#include "platform/sys/SerialPort.h"
#include "platform/sys/Thread.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Look.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kMaxPortName = 6;
constexpr size_t kMaxSettings = 59;
constexpr int kDefaultGpsBaud = 4800;
const char* const kNoneFound = "None found";
const char* const kNotSearchable = "Cannot be found automatically";

int RemainingMs(Clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
  return left > 0 ? static_cast<int>(left) : 0;
}

void RemovePort(TStringList& ports, const std::string& port) {
  const int i = ports.IndexOf(port);
  if (i >= 0) ports.Delete(i);
}

}  // namespace

int TDeviceLine::Baud(int fallback) const {
  const int baud = Fields.size() > 2 ? LeadingInt(Fields[2]) : 0;
  return baud > 0 ? baud : fallback;
}

bool FindDeviceLine(const TStringList& entries, const std::string& model, TDeviceLine& line) {
  for (const std::string& entry : entries) {
    std::vector<std::string> fields = SplitFields(entry, ",");
    if (fields.size() < 2 || fields[0] != model) continue;
    line.Model = fields[0];
    line.Driver = fields[1];
    if (ExtractFileExt(line.Driver).empty()) line.Driver += ".dll";
    line.Fields = std::move(fields);
    return true;
  }
  return false;
}

std::string DeviceSettingsText(const TDeviceLine& line) {
  std::string text;
  for (size_t i = 0; i < line.Fields.size() && i < 7; ++i) text += (i ? "," : "") + line.Fields[i];
  return CutText(text, kMaxSettings) + ",PRND";
}

TDeviceFinder::TDeviceFinder(std::string devicesDir, TStringList radioLines, TStringList keyerLines,
                             TStringList gpsLines)
    : devicesDir_(std::move(devicesDir)),
      radioLines_(std::move(radioLines)),
      keyerLines_(std::move(keyerLines)),
      gpsLines_(std::move(gpsLines)) {}

void TDeviceFinder::Cancel() {
  cancelled_.store(true);
  cancelEvent_.Signal();
}

void TDeviceFinder::EndWindow() { windowEnd_.Signal(); }

// Open until its time is up, the search is cancelled or a test ends it (EndWindow); what a port sends
// just as its window ends still counts.
class TDeviceFinder::TPortWindow {
 public:
  TPortWindow(TDeviceFinder& finder, const std::string& port, int windowMs)
      : finder_(finder), deadline_(Clock::now() + std::chrono::milliseconds(windowMs)) {
    if (finder.WindowOpened) finder.WindowOpened(port);
  }
  // Waits until fd is readable (true) or the window is over (false).
  bool Wait(int fd) {
    if (over_ || finder_.Cancelled()) return false;
    const int left = RemainingMs(deadline_);
    pollfd fds[3] = {{fd, POLLIN, 0}, {finder_.cancelEvent_.Fd(), POLLIN, 0}, {finder_.windowEnd_.Fd(), POLLIN, 0}};
    if (left == 0 || poll(fds, 3, left) <= 0) return false;
    if (fds[0].revents != 0) return true;
    if (fds[2].revents != 0) {
      finder_.windowEnd_.Reset();
      over_ = true;
    }
    return false;
  }

 private:
  TDeviceFinder& finder_;
  Clock::time_point deadline_;
  bool over_ = false;
};

void TDeviceFinder::Say(const std::string& text) {
  if (Status) Status(text);
}

void TDeviceFinder::Log(const std::string& text) {
  if (Activity) Activity(text);
}

// Only a bare file name inside the Devices folder is ever loaded; anything else fails to load.
std::string TDeviceFinder::DriverPath(const TDeviceLine& line) const {
  const std::string path = RadioDriverPath(devicesDir_, line.Driver);
  return path.empty() ? path : ResolveModulePath(path);
}

bool TDeviceFinder::PortIsFree(const std::string& port) {
  if (PortIsConnected && PortIsConnected(port)) {
    Log("DEVICE SEARCH: " + port + " BELONGS TO A CONNECTED DEVICE - NOT PROBED");
    return false;
  }
  TSerialPort probe;
  probe.SetDropLinesOnClose(false);
  if (!probe.Open(port)) {
    Log("DEVICE SEARCH: " + port + " IS IN USE OR CAN NOT BE OPENED - NOT PROBED");
    return false;
  }
  probe.Close();
  return true;
}

bool TDeviceFinder::WaitForAnswer(const std::string& port, TEvent& changed, const std::function<bool()>& answered) {
  TPortWindow window(*this, port, ProbeMs);
  for (;;) {
    if (Cancelled()) return false;
    if (answered()) return true;
    if (!window.Wait(changed.Fd())) return !Cancelled() && answered();
    changed.Reset();
  }
}

TDeviceFinder::TResult TDeviceFinder::FirstAnsweringPort(const TStringList& ports, const std::string& model,
                                                         const char* probing, const char* kind,
                                                         const std::function<bool(const std::string&)>& answers,
                                                         std::string& port) {
  for (const std::string& candidate : ports) {
    if (Cancelled()) return NotFound;
    if (!PortIsFree(candidate)) continue;
    Say("Testing " + candidate + " for connection to " + model);
    Log("DEVICE SEARCH: " + std::string(probing) + candidate + " FOR " + kind + " " + model);
    if (answers(candidate)) {
      port = CutText(candidate, kMaxPortName);
      return Found;
    }
  }
  return NotFound;
}

bool TDeviceFinder::ProbeRadioPort(const std::string& port, const TDeviceLine& line, const std::string& driverPath) {
  using tovra::interfaces::TRadioBinding;
  // A driver makes its timers, windows and reader threads on the thread that calls it, and Qt objects
  // must live on the main thread: every call into the module (its loading and unloading too) runs
  // there, only the waiting stays on the search's thread.
  // The driver asks its radio's identity question once and judges the answer itself, after its connect
  // has had its say: the port answers only to the model's own answer.
  TModuleHandle module;
  TRadioBinding radio;
  bool loaded = false, bound = false;
  TEvent changed;
  std::string settings = DeviceSettingsText(line);
  std::string portName = port;
  std::string baud = std::to_string(line.Baud(9600));
  bool answered = false;
  SynchronizeWithMainThread([&] {
    loaded = module.Load(driverPath);
    if (!loaded) return;
    radio.Bind(module);
    radio.SetMissingReporter([](const std::string& message) { ShowMessage(message); });
    bound = radio.Has(TRadioBinding::kCONNECTRADIO) && radio.Has(TRadioBinding::kPORTCONNECTSTORADIO);
    if (!bound) {
      // The binding names what is missing; without both the port can not answer.
      uint8_t ignored = 0;
      if (!radio.Has(TRadioBinding::kCONNECTRADIO)) radio.CONNECTRADIO(1, nullptr, -1, nullptr);
      else radio.PORTCONNECTSTORADIO(&ignored);
      return;
    }
    radio.CONNECTRADIO(1, settings.data(), changed.Fd(), portName.data());
    radio.SETBAUDRATE(1, baud.data());
    if (Cancelled()) return;
    uint8_t connected = 0;
    radio.PORTCONNECTSTORADIO(&connected);
    answered = connected != 0;
  });
  if (!loaded) {
    ShowMessage("Failure loading the RadioLib");
    return false;
  }
  SynchronizeWithMainThread([&] {
    if (bound) radio.DISCONNECTRADIO(1);
    module.Free();
  });
  return answered;
}

TDeviceFinder::TResult TDeviceFinder::FindRadioPort(TStringList& ports, const std::string& model, std::string& port) {
  TDeviceLine line;
  if (!FindDeviceLine(radioLines_, model, line) || line.Fields.size() < 7) {
    ShowMessage("Could not find radio data ");
    return NotFound;
  }
  const std::string driver = DriverPath(line);
  if (driver.empty() || !FileIsReadable(driver)) {
    ShowMessage("Cannot access the Radio's DLL file");
    return NotFound;
  }
  for (const std::string& used : DriversInUse)
    if (!used.empty() && ResolveModulePath(used) == driver) {
      ShowMessage("The radio's driver serves a connected radio -- disconnect it before searching");
      return NotFound;
    }
  return FirstAnsweringPort(
      ports, model, "TESTING ", "RADIO",
      [&](const std::string& candidate) { return ProbeRadioPort(candidate, line, driver); }, port);
}

TDeviceFinder::TResult TDeviceFinder::FindKeyerPort(TStringList& ports, const std::string& model, std::string& port) {
  using tovra::interfaces::TKeyerBinding;
  TDeviceLine line;
  if (!FindDeviceLine(keyerLines_, model, line)) return NotFound;
  const std::string driver = DriverPath(line);
  if (driver.empty() || !FileIsReadable(driver)) {
    ShowMessage("Cannot access the DLL file");
    return NotFound;
  }
  // As for radios: the module is loaded, called and unloaded on the main thread.
  TModuleHandle module;
  TKeyerBinding keyer;
  bool loaded = false, searchable = false;
  SynchronizeWithMainThread([&] {
    loaded = module.Load(driver);
    if (!loaded) return;
    keyer.Bind(module);
    // Only a driver that can tell whether its keyer answers can find it.
    searchable = keyer.Has(TKeyerBinding::kCONNECTKEYER) && keyer.Has(TKeyerBinding::kPORTCONNECTSTOKEYER);
    if (searchable) keyer.SetMissingReporter([](const std::string& message) { ShowMessage(message); });
  });
  const auto unload = [&module] { SynchronizeWithMainThread([&module] { module.Free(); }); };
  if (!loaded) {
    ShowMessage("Failure loading the KeyerLib");
    return NotFound;
  }
  if (!searchable) {
    unload();
    Log("DEVICE SEARCH: KEYER " + model + " CAN NOT BE FOUND AUTOMATICALLY");
    return NotSearchable;
  }
  std::string settings = DeviceSettingsText(line);
  const TResult result = FirstAnsweringPort(ports, model, "TESTING ", "KEYER", [&](const std::string& candidate) {
    TEvent changed;
    std::string portName = candidate;
    SynchronizeWithMainThread([&] { keyer.CONNECTKEYER(1, settings.data(), changed.Fd(), portName.data()); });
    const bool answered = WaitForAnswer(candidate, changed, [&keyer] {
      uint8_t connected = 0;
      SynchronizeWithMainThread([&] { keyer.PORTCONNECTSTOKEYER(&connected); });
      return connected != 0;
    });
    SynchronizeWithMainThread([&] { keyer.DISCONNECTKEYER(1); });
    return answered;
  }, port);
  unload();
  return result;
}

bool TDeviceFinder::ListenForGps(const std::string& port, int baud) {
  TSerialPort serial;
  serial.SetDropLinesOnClose(false);
  serial.Configure(baud, 8, 'N', 1);
  if (!serial.Open(port)) return false;
  serial.Purge();
  TPortWindow window(*this, port, GpsListenMs);
  std::string pending;
  bool heard = false;
  while (!heard && !Cancelled()) {
    if (!window.Wait(serial.Fd())) break;
    char buffer[256];
    const int waiting = serial.BytesWaiting();
    const int got = serial.Read(buffer, std::min<int>(waiting > 0 ? waiting : 1, sizeof buffer));
    if (got <= 0) break;
    pending.append(buffer, static_cast<size_t>(got));
    size_t end;
    while (!heard && (end = pending.find_first_of("\r\n")) != std::string::npos) {
      const std::string sentence = pending.substr(0, end);
      pending.erase(0, end + 1);
      heard = strfcns::IsGgaSentence(sentence.c_str()) || strfcns::IsRmcSentence(sentence.c_str());
    }
    if (pending.size() > 1024) pending.clear();  // noise without line ends
  }
  serial.Close();
  return heard;
}

TDeviceFinder::TResult TDeviceFinder::FindGPSPort(TStringList& ports, const std::string& model, std::string& port) {
  TDeviceLine line;
  if (!FindDeviceLine(gpsLines_, model, line)) return NotFound;
  const int baud = line.Baud(kDefaultGpsBaud);
  return FirstAnsweringPort(
      ports, model, "LISTENING ON ", "GPS",
      [this, baud](const std::string& candidate) { return ListenForGps(candidate, baud); }, port);
}

std::array<std::string, fdCount> TDeviceFinder::Search(const std::array<TDeviceRequest, fdCount>& requests,
                                                       TStringList ports) {
  std::array<std::string, fdCount> fields;
  for (int device = 0; device < fdCount && !Cancelled(); ++device) {
    const TDeviceRequest& request = requests[device];
    if (!request.Include) continue;
    Say("Searching for " + request.Model + " port");
    std::string port;
    TResult result = NotFound;
    switch (device) {
      case fdGPS: result = FindGPSPort(ports, request.Model, port); break;
      case fdLeftRadio:
      case fdRightRadio: result = FindRadioPort(ports, request.Model, port); break;
      default: result = FindKeyerPort(ports, request.Model, port); break;
    }
    if (result == Found) {
      RemovePort(ports, port);
      Log("DEVICE SEARCH: " + request.Model + " FOUND ON " + port);
    }
    fields[device] = result == Found ? port : result == NotSearchable ? kNotSearchable : kNoneFound;
    if (DeviceDone) DeviceDone(device, fields[device]);
  }
  Say("Search complete");
  return fields;
}

// ---- the dialog

namespace {
QComboBox* NewSelector(QWidget* parent, const char* name) {
  auto* box = NewNamed<QComboBox>(parent, name);
  box->setEditable(false);
  box->setMinimumWidth(150);
  return box;
}
QCheckBox* NewInclude(QWidget* parent, const char* name) {
  return NewNamed<QCheckBox>(parent, name, "Include in Search");
}
QLineEdit* NewPortField(QWidget* parent, const char* name) {
  auto* field = NewNamed<QLineEdit>(parent, name);
  field->setReadOnly(true);
  field->setMinimumWidth(110);
  return field;
}
// One device's row: the device's type list, its include box and the port it was found on, named after
// the device (cbLeftRadio, ckbIncludeLeftRadio, ebLeftRadioPort).
void AddDeviceRow(QGridLayout* grid, int row, QWidget* parent, const char* caption, const std::string& device,
                  QComboBox*& selector, QCheckBox*& include, QLineEdit*& port) {
  selector = NewSelector(parent, ("cb" + device).c_str());
  include = NewInclude(parent, ("ckbInclude" + device).c_str());
  port = NewPortField(parent, ("eb" + device + "Port").c_str());
  grid->addWidget(new QLabel(caption, parent), row, 0);
  grid->addWidget(selector, row, 1);
  grid->addWidget(include, row, 2);
  grid->addWidget(new QLabel("Detected on port ", parent), row, 3);
  grid->addWidget(port, row, 4);
}
void FillSelector(QComboBox* box, const TStringList& names) {
  box->clear();
  for (const std::string& name : names) box->addItem(QString::fromStdString(name));
  if (box->count() > 0) box->setCurrentIndex(0);
}
}  // namespace

TfmFindDevices::TfmFindDevices(QWidget* owner) : TForm(owner) {
  setObjectName("fmFindDevices");
  setWindowTitle("Search for Device Connections");
  auto* column = new QVBoxLayout(this);

  moNote = NewNamed<QPlainTextEdit>(this, "moNote");
  moNote->setReadOnly(true);
  SetLook(moNote, "QPlainTextEdit { background: #ffff80; }");
  moNote->setPlainText(
      "Make sure that all devices are turned on and physically connected to a port.\n"
      "Specify which devices to include in the search.\n"
      "Specify the device types. \n"
      "Then press Search to locate the ports for each device.");
  moNote->setFixedHeight(80);
  column->addWidget(moNote);

  auto* radios = new QGroupBox("Radios", this);
  auto* radioGrid = new QGridLayout(radios);
  AddDeviceRow(radioGrid, 0, radios, "Left Radio", "LeftRadio", cbLeftRadio, ckbIncludeLeftRadio, ebLeftRadioPort);
  AddDeviceRow(radioGrid, 1, radios, "Right Radio", "RightRadio", cbRightRadio, ckbIncludeRightRadio, ebRightRadioPort);
  column->addWidget(radios);

  auto* keyers = new QGroupBox("Keyers", this);
  auto* keyerGrid = new QGridLayout(keyers);
  AddDeviceRow(keyerGrid, 0, keyers, "Left Keyer", "LeftKeyer", cbLeftKeyer, ckbIncludeLeftKeyer, ebLeftKeyerPort);
  AddDeviceRow(keyerGrid, 1, keyers, "Right Keyer", "RightKeyer", cbRightKeyer, ckbIncludeRightKeyer, ebRightKeyerPort);
  lbKeyerNote = new QLabel(
      "Note: A keyer can be found only when its driver can tell that the keyer answers; "
      "other keyers cannot be found automatically.",
      keyers);
  lbKeyerNote->setObjectName("lbKeyerNote");
  lbKeyerNote->setWordWrap(true);
  keyerGrid->addWidget(lbKeyerNote, 2, 0, 1, 5);
  column->addWidget(keyers);

  auto* gps = new QGroupBox("GPS", this);
  auto* gpsGrid = new QGridLayout(gps);
  AddDeviceRow(gpsGrid, 0, gps, "GPS Type", "GPS", cbGPS, ckbIncludeGPS, ebGPSPort);
  column->addWidget(gps);

  auto* buttons = new QHBoxLayout;
  bnSearch = NewNamed<QPushButton>(this, "bnSearch", "Search");
  bnClose = NewNamed<QPushButton>(this, "bnClose", "Close");
  buttons->addStretch();
  buttons->addWidget(bnSearch);
  buttons->addWidget(bnClose);
  column->addLayout(buttons);
  sbSearchStatus = NewNamed<QStatusBar>(this, "sbSearchStatus");
  sbSearchStatus->setSizeGripEnabled(false);
  column->addWidget(sbSearchStatus);
  resize(720, 480);
  connect(bnSearch, &QPushButton::clicked, this, [this] { bnSearchClick(); });
  connect(bnClose, &QPushButton::clicked, this, [this] { bnCloseClick(); });
}

TfmFindDevices::~TfmFindDevices() { StopSearch(); }

void TfmFindDevices::FormActivate() {
  if (Searching() || TovraClientApp == nullptr) return;
  TTovraClientApp& core = *TovraClientApp;
  FillSelector(cbLeftRadio, core.RadioPairStartup->Left.ModelNames);
  FillSelector(cbRightRadio, core.RadioPairStartup->Left.ModelNames);
  FillSelector(cbLeftKeyer, core.KeyerPairStartup->Left.ModelNames);
  FillSelector(cbRightKeyer, core.KeyerPairStartup->Left.ModelNames);
  FillSelector(cbGPS, core.GPSStartup->ModelNames);
}

QLineEdit* TfmFindDevices::PortField(int device) const {
  switch (device) {
    case fdGPS: return ebGPSPort;
    case fdLeftRadio: return ebLeftRadioPort;
    case fdRightRadio: return ebRightRadioPort;
    case fdLeftKeyer: return ebLeftKeyerPort;
    default: return ebRightKeyerPort;
  }
}

QString TfmFindDevices::SearchStatus() const { return sbSearchStatus->currentMessage(); }

void TfmFindDevices::bnSearchClick() {
  if (Searching() || TovraClientApp == nullptr) return;
  TTovraClientApp& core = *TovraClientApp;
  for (int device = 0; device < fdCount; ++device) PortField(device)->clear();
  const auto request = [](QCheckBox* include, QComboBox* model) {
    return TDeviceRequest{include->isChecked(), model->currentText().toStdString()};
  };
  const std::array<TDeviceRequest, fdCount> requests = {
      request(ckbIncludeGPS, cbGPS), request(ckbIncludeLeftRadio, cbLeftRadio),
      request(ckbIncludeRightRadio, cbRightRadio), request(ckbIncludeLeftKeyer, cbLeftKeyer),
      request(ckbIncludeRightKeyer, cbRightKeyer)};

  finder_ = new TDeviceFinder(core.Files().DevicesDir, core.RadioPairStartup->Left.Entries,
                              core.KeyerPairStartup->Left.Entries, core.GPSStartup->Entries);
  // What connected devices hold is read here, on the main thread, once per search.
  TStringList ports = ScanComPorts();
  std::vector<std::string> held;
  if (PortIsConnected)
    for (const std::string& port : ports)
      if (PortIsConnected(port)) held.push_back(port);
  finder_->PortIsConnected = [held](const std::string& port) {
    return std::find(held.begin(), held.end(), port) != held.end();
  };
  if (DriversInUse) finder_->DriversInUse = DriversInUse();
  QPointer<TfmFindDevices> self(this);
  finder_->Status = [self](const std::string& text) {
    QueueToMainThread([self, text] {
      if (self) self->sbSearchStatus->showMessage(QString::fromStdString(text));
    });
  };
  finder_->Activity = [](const std::string& text) {
    QueueToMainThread([text] {
      if (TovraClientApp != nullptr) TovraClientApp->WriteActivityLog(text);
    });
  };
  finder_->DeviceDone = [self](int device, const std::string& text) {
    QueueToMainThread([self, device, text] {
      if (self) self->PortField(device)->setText(QString::fromStdString(text));
    });
  };
  bnSearch->setEnabled(false);
  TDeviceFinder* finder = finder_;
  searchThread_ = new TFunctionThread([finder, requests, ports, self](TFunctionThread&) {
    finder->Search(requests, ports);
    QueueToMainThread([self] {
      if (self) self->SearchEnded();
    });
  });
  searchThread_->Start();
}

void TfmFindDevices::SearchEnded() { FinishSearch(false); }

void TfmFindDevices::StopSearch() { FinishSearch(true); }

void TfmFindDevices::FinishSearch(bool cancel) {
  if (searchThread_ == nullptr) return;
  // Taken out first: waiting for the thread serves hand-overs, and one of them may be the end notice.
  TThread* thread = searchThread_;
  TDeviceFinder* finder = finder_;
  searchThread_ = nullptr;
  finder_ = nullptr;
  if (cancel) finder->Cancel();
  StopThread(thread, nullptr);
  // What the thread queued before it ended (port fields, status) still reaches the dialog.
  ServicePendingHandovers();
  delete finder;
  bnSearch->setEnabled(true);
}

void TfmFindDevices::bnCloseClick() {
  StopSearch();
  CloseWithResult(mrCancel);
}

void TfmFindDevices::reject() {
  StopSearch();
  TForm::reject();
}
