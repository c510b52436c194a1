// A local GPS receiver in the running window over the demo party: the receiver module on a
// pseudo-terminal, connected from the GPS menu's "Local GPS" through the ports dialog, drives the GPS
// page and the county advisory across a Delaware county line; a QSO writes the track and point logs
// and shows in the score's county details; the closing keeps the GPS files, and the next start asks
// whether to continue the track log.
#include <gtest/gtest.h>

#include <QAction>
#include <QButtonGroup>
#include <QAbstractButton>
#include <QKeyEvent>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTableWidget>

#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>

#include "client/contesthost/tests/DemoStationValues.h"
#include "client/core/Standingforms.h"
#include "client/core/tests/mainwindow_fixture.h"
#include "client/gps/Countyforms.h"
#include "client/gps/Gpsstatus.h"
#include "client/gps/Setgps.h"
#include "client/keyer/Editmsg.h"
#include "client/logging/tests/DemoPartyWindow.h"
#include "client/radio/Ports.h"
#include "client/gps/Gpsdatapage.h"
#include "client/gps/Definewaypoints.h"
#include "platform/sys/ChildProcess.h"
#include "platform/sys/Event.h"
#include "platform/sys/Shell.h"
#include "platform/core/DateTime.h"
#include "platform/ui/FileDialogs.h"
#include "serialframe/tests/PtyTestSupport.h"
#include "tools/radioemu/Radioemu.h"
#include "client/core/Wizard.h"
#include "client/gps/Countyresults.h"
#include "client/gps/Gpslog.h"
#include "client/keyer/Messagepanels.h"
#include "platform/core/tests/HangBound.h"

namespace {

const testing::Environment* const g_environment = testing::AddGlobalTestEnvironment(new TQtEnvironment);

std::string Sentence(const std::string& body) {
  unsigned char x = 0;
  for (char c : body) x ^= static_cast<unsigned char>(c);
  char sum[4];
  std::snprintf(sum, sizeof sum, "%02X", x);
  return "$" + body + "*" + sum + "\r\n";
}

// Degrees as the receiver writes them: ddmm.mmmm and dddmm.mmmm.
std::string NmeaAngle(double degrees, int width) {
  const double a = std::fabs(degrees);
  const int whole = static_cast<int>(a);
  char text[24];
  std::snprintf(text, sizeof text, "%0*d%07.4f", width, whole, (a - whole) * 60.0);
  return text;
}

std::string Text(const QLabel* label) { return label->text().toStdString(); }

// The first row of the you-are-in grid that the GPS marks "IN".
std::string InCounty(const TfmTovraClientMain& w) {
  for (int r = 1; r < w.sgYouAreIn->rowCount(); ++r) {
    const QTableWidgetItem* inOut = w.sgYouAreIn->item(r, 1);
    const QTableWidgetItem* name = w.sgYouAreIn->item(r, 0);
    if (inOut != nullptr && name != nullptr && inOut->text() == "IN") return name->text().toStdString();
  }
  return "";
}

class LocalGpsWindowTest : public InstallationTest {
 public:
  LocalGpsWindowTest() : InstallationTest("tovra_localgps") {}

 protected:
  // How long a round of fixes may take to show before the next round goes: a pace, never a verdict.
  static constexpr int kResendMs = 1500;
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(InstallationTest::SetUp());
    ASSERT_TRUE(receiver_.Ok());
    ports_.Map(3, receiver_.SlavePath());
    InstallDemoParty(home_);
    std::filesystem::copy_file(GNOMON_MODULE, Path("Devices/Gnomon.so"),
                               std::filesystem::copy_options::overwrite_existing);
  }
  void TearDown() override {
    SetShowModalHookForTests({});
    Close();
    messages_.VerifyExpectedShown();
    InstallationTest::TearDown();
  }

  void Start(bool openParty) {
    ASSERT_NO_FATAL_FAILURE(StartCoreAndWindow(core_, window_));
    if (openParty) {
      ASSERT_NO_FATAL_FAILURE(StartPartyAsInsideMobile());
      ASSERT_TRUE(core_->IsContestOpen());
      ASSERT_TRUE(core_->IsMobile());
    }
    messages_.ForgetSeen();
  }
  void Close() { CloseCoreAndWindow(core_, window_); }

  // "&New Contest": K3MOB drives through Delaware, declines the wizard; the left radio logs 20 m CW.
  void StartPartyAsInsideMobile() {
    TfmTovraClientMain& window = *window_;
    SetShowModalHookForTests([](TForm* form) {
      if (form == fmSetUserID) return static_cast<int>(mrCancel);  // the operator ID offered after it: closed
      // The inside mobile's reminder that county symbols are still to be resolved: closed.
      if (form == fmWarnMsg) return static_cast<int>(mrCancel);
      if (form != fmNewContest) return UnexpectedForm(form);
      TfmNewContest& d = *fmNewContest;
      d.cbContests->setCurrentIndex(d.cbContests->findText("Delaware QSO Party"));
      d.cbContestsChange();
      d.ebCallUsed->setText("K3MOB");
      d.rbInside->setChecked(true);
      GiveDemoStationValues(d);
      d.bnOpen->click();
      return static_cast<int>(mrNone);
    });
    messages_.ExpectMessage(kWizardQuestion, mrNo);
    // The demo's messages were made for K2OUT: the mobile's own call goes into them, at the opening and
    // again when the defaults are loaded.
    const std::string callUsed = "The messages send K2OUT but the call used is K3MOB. Put K3MOB into the messages?";
    messages_.ExpectMessage(callUsed, mrYes);
    window.NewContest1->trigger();
    messages_.ExpectMessage(callUsed, mrYes);
    // A Delaware station takes the party's own messages (its county in the exchange) from the Keyer menu.
    SetShowModalHookForTests([](TForm* form) {
      // The party's messages hold the county symbol again: the reminder comes back, and is closed.
      if (form == fmWarnMsg) return static_cast<int>(mrCancel);
      if (form != fmEditMsg) return UnexpectedForm(form);
      fmEditMsg->bnSave->click();  // "Update Template"
      return static_cast<int>(mrCancel);
    });
    window.MessagePanels->LoadDefaultMessages1->trigger();
    SetShowModalHookForTests([](TForm* form) { return UnexpectedForm(form); });
    TuneLeftRadio();
  }
  // The left radio logs on 20 m CW as its listener would show it.
  void TuneLeftRadio() {
    core_->RadioPair->Right.SetLogging(false);
    core_->RadioPair->Left.SetLogging(true);
    core_->RadioPair->Left.SetFrequency(14025000);
    core_->RadioPair->Left.SetMode("CW");
    window_->ebLeftFreq->setText("14025.00");
    window_->pnLeftMode->setText("CW");
  }

  // GPS > "Local GPS": the ports dialog, where the operator puts the GPS on COM3 and connects it.
  void ConnectFromTheGpsMenu() {
    bool shown = false;
    SetShowModalHookForTests([&shown](TForm* form) {
      if (form != fmPorts) return UnexpectedForm(form);
      shown = true;
      TfmPorts& d = *fmPorts;
      for (int row = 0; row < static_cast<int>(d.Rows.size()); ++row) {
        if (d.Rows[row].Port->text() != "COM3") continue;
        d.Rows[row].Device->setCurrentIndex(d.Rows[row].Device->findText("GPS"));
        d.ChooseDevice(row);
        if (d.Rows[row].Baud->currentIndex() < 0) d.Rows[row].Baud->setCurrentIndex(d.Rows[row].Baud->findText("4800"));
        EXPECT_TRUE(d.ConnectRow(row));
        EXPECT_EQ(d.Rows[row].Status->text().toStdString(), "Connected");
      }
      d.btnClose->click();
      return static_cast<int>(mrOk);
    });
    QAction* item = window_->findChild<QAction*>("ConnectDisconnect1");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text().toStdString(), "Local GPS");
    item->trigger();
    SetShowModalHookForTests([](TForm* form) { return UnexpectedForm(form); });
    ASSERT_TRUE(shown);
    ASSERT_EQ(core_->GetGPSType(), 1);
    core_->SetUpdateSeconds(0);
  }

  // One fix at the position, sent until the window's refresh shows it (the receiver needs a few).
  void Fix(double latitude, double longitude, const std::function<bool()>& seen) {
    static int second = 0;
    char time[16];
    std::snprintf(time, sizeof time, "1530%02d.00", second++ % 60);
    const std::string lat = NmeaAngle(latitude, 2) + ",N", lon = NmeaAngle(longitude, 3) + ",W";
    const std::string pair = Sentence("GPGGA," + std::string(time) + "," + lat + "," + lon + ",1,08,0.9,20.0,M,0.0,M,,") +
                             Sentence("GPRMC," + std::string(time) + ",A," + lat + "," + lon + ",040.0,180.0,171026,,");
    // A round that has not shown it yet sends the pair again; only the hang bound ends the rounds.
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(kHangBoundMs);
    while (!seen() && std::chrono::steady_clock::now() < end) {
      ASSERT_TRUE(receiver_.Send(pair + pair));
      ServeUntil(seen, kResendMs);
    }
    ASSERT_TRUE(seen()) << "fix " << latitude << "," << longitude;
  }

  // A QSO on the left radio as the operator types it.
  void LogQso(const std::string& text) {
    TuneLeftRadio();
    window_->ebLeftQSOEntry->clear();
    for (char c : text) window_->ebLeftQSOEntry->insert(QString(QChar(c)));
    ASSERT_TRUE(window_->SilentlyLogQso(false)) << messages_.LastText();
  }
  // The party's tools menu item of that caption, triggered.
  void RunTool(const std::string& caption) {
    auto* menu = window_->findChild<QMenu*>("ContestMenu");
    ASSERT_NE(menu, nullptr);
    for (QMenu* submenu : menu->findChildren<QMenu*>())
      for (QAction* action : submenu->actions())
        if (action->data().toString().toStdString() == caption) {
          action->trigger();
          return;
        }
    FAIL() << "no tools item " << caption;
  }
  // Every modal form goes to the step named for it (object name, else its caption); a form that no step
  // names fails the test with its name and caption.
  void Script(std::map<std::string, std::function<void(TForm*)>> steps) {
    SetShowModalHookForTests([steps](TForm* form) {
      const std::string name = form->objectName().isEmpty() ? form->windowTitle().toStdString()
                                                            : form->objectName().toStdString();
      const auto step = steps.find(name);
      if (step == steps.end()) {
        ADD_FAILURE() << "a form the test did not expect: " << name << " " << form->windowTitle().toStdString();
        return static_cast<int>(mrCancel);
      }
      step->second(form);
      return static_cast<int>(mrNone);
    });
  }
  // The advisory panel's popup: "GPS Advisory Automatic".
  void AdvisoryAutomatic() {
    auto* item = window_->findChild<QAction*>("GPSAdvisoryAutomatic1");
    ASSERT_NE(item, nullptr);
    item->trigger();
    ASSERT_EQ(core_->GpsAdvisoryMode, 2);
  }
  // The inside mobile started, its receiver connected from the GPS menu and fixed, the advisory
  // automatic and the station in Kent.
  void StartInKentWithTheAutomaticAdvisory() {
    ASSERT_NO_FATAL_FAILURE(Start(true));
    TfmTovraClientMain& w = *window_;
    ASSERT_NO_FATAL_FAILURE(ConnectFromTheGpsMenu());
    ASSERT_NO_FATAL_FAILURE(Fix(39.158, -75.524, [&] { return Text(w.GpsData->lblLat) == "Latitude: 39.1580N"; }));
    ASSERT_NO_FATAL_FAILURE(AdvisoryAutomatic());
    ASSERT_NO_FATAL_FAILURE(Fix(39.157, -75.524, [&] { return w.CurrentCounty == "KEN"; }));
  }
  std::string DefaultGpsLog() const {
    return Path("Devices/GPS/GPS_Logs/DefaultGPSLOG-" + FormatDateTime("yyyy", NowLocal()) + "-DE-QSO-PARTY.txt");
  }

  TBoxWatcher messages_;
  TTovraClientApp* core_ = nullptr;
  TfmTovraClientMain* window_ = nullptr;
  TComPortMap ports_;
  TPtyPair receiver_;
};

TEST_F(LocalGpsWindowTest, ADriveAcrossACountyLineWithTheReceiverConnectedFromTheMenu) {
  ASSERT_NO_FATAL_FAILURE(Start(true));
  TfmTovraClientMain& w = *window_;
  ASSERT_NO_FATAL_FAILURE(ConnectFromTheGpsMenu());

  // "Set Parameters": a track log of every QSO in a file of the operator's choice.
  const std::string trackFile = "Devices/GPS/GPS_Logs/DriveTrack.txt", trackLog = Path(trackFile);
  SetShowModalHookForTests([&trackLog](TForm* form) {
    auto* d = dynamic_cast<TfmSetGPS*>(form);
    if (d == nullptr) return UnexpectedForm(form);
    d->rbGPSEachQsoSepLog->setChecked(true);
    d->EnableLogControls();
    d->ebGPSLog->setText(QString::fromStdString(trackLog));
    for (QCheckBox* column : d->ckbColumns) column->setChecked(true);
    d->bnApplyClick();
    return static_cast<int>(mrOk);
  });
  QAction* parameters = w.findChild<QAction*>("SetParameters3");
  ASSERT_NE(parameters, nullptr);
  parameters->setEnabled(true);
  parameters->trigger();
  ASSERT_NE(core_->GetGPSLog(), nullptr);

  // "GPS Advises County Change" in its manual mode: every county change is asked first.
  SetShowModalHookForTests([](TForm* form) {
    if (form != fmGPSAdvisory) return UnexpectedForm(form);
    ActivateForm(fmGPSAdvisory);  // shown: the dialog's own activation runs
    fmGPSAdvisory->rbAdvisoryOptionalChange->click();
    fmGPSAdvisory->bnApply->click();
    return static_cast<int>(mrOk);
  });
  QAction* advises = w.findChild<QAction*>("GPSAdvisesCountyChange2");
  ASSERT_NE(advises, nullptr);
  advises->setEnabled(true);
  advises->trigger();
  SetShowModalHookForTests([](TForm* form) { return UnexpectedForm(form); });
  messages_.ForgetSeen();

  // Dover, in Kent: the GPS page shows the fix, the grid marks the county the station is in, and the
  // advisory asks whether to take it as the station's county.
  messages_.ExpectMessage("Advisory: New county (KEN) detected. Accept new c", mrYes);
  ASSERT_NO_FATAL_FAILURE(Fix(39.158, -75.524, [&] { return Text(w.GpsData->lblLat) == "Latitude: 39.1580N"; }));
  EXPECT_EQ(Text(w.GpsData->pnGPSStatus).rfind("GPS: ", 0), 0u);
  EXPECT_EQ(Text(w.GpsData->lblLong), "Longitude: 75.5240W");
  ASSERT_NO_FATAL_FAILURE(Fix(39.157, -75.524, [&] { return w.CurrentCounty == "KEN"; }));
  EXPECT_EQ(InCounty(w), "KEN");
  ASSERT_EQ(messages_.Count(), 1u);
  EXPECT_EQ(messages_.Texts()[0], "Advisory: New county (KEN) detected. Accept new c");
  EXPECT_EQ(messages_.Captions()[0], "New county detected");

  // South on the road into Sussex: the advisory asks again once the new county is detected.
  messages_.ForgetSeen();
  messages_.ExpectMessage("Advisory: New county (SUS) detected. Accept new c", mrYes);
  for (double lat = 39.10; lat > 38.68 && messages_.Count() == 0; lat -= 0.03) {
    char shown[32];
    std::snprintf(shown, sizeof shown, "Latitude: %.4fN", lat);
    ASSERT_NO_FATAL_FAILURE(Fix(lat, -75.45, [&] { return Text(w.GpsData->lblLat) == shown; }));
  }
  ASSERT_EQ(messages_.Count(), 1u) << "no county change advisory on the drive";
  EXPECT_EQ(messages_.Texts()[0], "Advisory: New county (SUS) detected. Accept new c");
  EXPECT_EQ(InCounty(w), "SUS");
  EXPECT_EQ(w.CurrentCounty, "SUS");

  // A QSO in the new county: one line in each log, the point log's at the station's position.
  TuneLeftRadio();
  w.ebLeftQSOEntry->clear();
  for (char c : std::string("W1AW 599 CT")) w.ebLeftQSOEntry->insert(QString(QChar(c)));
  ASSERT_TRUE(w.SilentlyLogQso(false)) << messages_.LastText();
  EXPECT_TRUE(ServeUntil([&] { return Read(trackFile).find("W1AW") != std::string::npos; })) << Read(trackFile);
  std::string pointLog;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(home_))
    if (entry.path().filename().string().find("DefaultGPSLOG") != std::string::npos) pointLog = entry.path().string();
  ASSERT_FALSE(pointLog.empty()) << "no point log";
  std::ifstream in(pointLog);
  std::string header, line;
  std::getline(in, header);
  std::getline(in, line);
  EXPECT_EQ(header.substr(0, 41), "Name,Address1,Address2,Latitude,Longitude");
  EXPECT_NE(line.find("To: W1AW"), std::string::npos) << line;
  EXPECT_NE(line.find("K3MOB SUS"), std::string::npos) << line;

  // The score's "County Details": the party module's grid of the county operated from, with totals.
  ASSERT_EQ(w.bnMoreScoreLeft->text().toStdString(), "County Details");
  std::vector<std::string> grid;
  SetShowModalHookForTests([&grid](TForm* form) {
    if (form->windowTitle() != "County Details") return UnexpectedForm(form);
    auto* details = form->findChild<QTableWidget*>("sgDetails");
    if (details == nullptr) return static_cast<int>(mrCancel);
    for (int r = 0; r < details->rowCount(); ++r)
      grid.push_back(details->item(r, 0)->text().toStdString() + "," + details->item(r, 1)->text().toStdString());
    return static_cast<int>(mrOk);
  });
  w.bnMoreScoreLeft->click();
  SetShowModalHookForTests([](TForm* form) { return UnexpectedForm(form); });
  EXPECT_EQ(grid, (std::vector<std::string>{"CTY,CWQ", "SUS,1", "TOTALS,1"}));

  // The closing keeps the GPS files; the next start offers to go on with the track log.
  Close();
  EXPECT_NE(Read("TovraGPS-OnClosure.rst").find("GPS_LOG_FILE=" + trackLog), std::string::npos);
  ASSERT_NO_FATAL_FAILURE(Start(false));
  messages_.ExpectMessage("Continue with (non-default) GPS log from previous session?", mrYes);
  ASSERT_NO_FATAL_FAILURE(ConnectFromTheGpsMenu());
  bool asked = false;
  for (const std::string& text : messages_.Texts())
    asked = asked || text == "Continue with (non-default) GPS log from previous session?";
  EXPECT_TRUE(asked);
  EXPECT_TRUE(core_->ContinueGPSLogRequested);
}

// GPS > "GPS Record/Playback" with the receiver connected: the stored "Devices/GPS_Simulator/Roamer.exe"
// starts the simulator program beside its devices file; it prepares its records folder there and stays
// open with its window until the operator closes it (here the test ends it).
TEST_F(LocalGpsWindowTest, RecordPlaybackStartsTheSimulatorByItsStoredName) {
  const std::string folder = Path("Devices/GPS_Simulator");
  ASSERT_TRUE(std::filesystem::exists(folder + "/Devices.dat"));
  std::filesystem::copy_file(ROAMER_PROGRAM, folder + "/Roamer", std::filesystem::copy_options::overwrite_existing);
  ASSERT_NO_FATAL_FAILURE(Start(true));
  ASSERT_NO_FATAL_FAILURE(ConnectFromTheGpsMenu());
  QAction* item = window_->findChild<QAction*>("GPSRecordPlayback1");
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->text().toStdString(), "GPS Record/Playback");
  ASSERT_TRUE(ServeUntil([&] { return item->isEnabled(); }));
  pid_t simulator = -1;
  std::string started;
  SetStartProcessHookForTests([&](const std::string& program, const std::vector<std::string>& args) {
    started = program;
    simulator = tovra_sys::SpawnChild(program, args, false);
    return simulator > 0;
  });
  item->trigger();
  SetStartProcessHookForTests({});
  ASSERT_GT(simulator, 0);
  EXPECT_TRUE(started.ends_with("GPS_Simulator/Roamer")) << started;
  EXPECT_TRUE(ServeUntil([&] { return std::filesystem::is_directory(folder + "/GPS_Records"); }, kHangBoundMs));
  EXPECT_TRUE(window_->GpsStatus->GpsSimulatorStarted);
  // Still running with its window now: no job ended it.
  int status = -1;
  EXPECT_FALSE(tovra_sys::WaitChild(simulator, 0, status));
  kill(simulator, SIGTERM);
  EXPECT_TRUE(tovra_sys::WaitChild(simulator, kHangBoundMs, status));
}

// The QSO-ready GPS log that the program keeps while a receiver is connected is the one the party's
// after-party tools work with: "Prepare Log On A Map" counts it and puts it back on "Reset to Default"
// and at its next opening, "Prepare QSL Log Files" offers its calls without saying it is missing, and
// "Manage GPS Logs" moves it away, after which the program logs into it afresh.
TEST_F(LocalGpsWindowTest, TheDefaultGpsLogIsTheOneEveryAfterPartyToolFinds) {
  ASSERT_NO_FATAL_FAILURE(StartInKentWithTheAutomaticAdvisory());
  ASSERT_NO_FATAL_FAILURE(LogQso("W1AW 599 CT"));
  const std::string log = DefaultGpsLog();
  ASSERT_NO_FATAL_FAILURE(Fix(39.156, -75.524, [&] { return Read(log.substr(home_.size() + 1)).find("To: W1AW") != std::string::npos; }));
  messages_.ForgetSeen();

  std::vector<std::string> boxes, notes;
  Script({{"fmPrepareLogOnMap", [&](TForm* form) {
             auto* box = form->findChild<QLineEdit*>("ebGPSFile");
             boxes.push_back(box->text().toStdString());
             notes.push_back(form->findChild<QLabel*>("pnFileNote")->text().toStdString());
             box->clear();
             form->findChild<QPushButton*>("bnReset")->click();
             boxes.push_back(box->text().toStdString());
             for (QPushButton* button : form->findChildren<QPushButton*>())
               if (button->text() == "Cancel") button->click();
           }}});
  ASSERT_NO_FATAL_FAILURE(RunTool("Prepare Log On A Map"));
  // Closed by the operator: the log it showed is remembered and put back at the next opening.
  std::filesystem::rename(log, log + ".away");
  ASSERT_NO_FATAL_FAILURE(RunTool("Prepare Log On A Map"));
  std::filesystem::rename(log + ".away", log);
  ASSERT_EQ(boxes.size(), 4u);
  EXPECT_EQ(boxes[0], log);
  EXPECT_EQ(boxes[1], log) << "Reset to Default";
  EXPECT_EQ(boxes[2], log) << "the remembered log";
  EXPECT_EQ(notes[0], "There are 1 QSOs in 1 counties. Max number of QSOs in a county is 1.");

  // The QSL dialog starts with the default log, then with the log its box held when it last closed.
  const std::string copy = Path("Devices/GPS/GPS_Logs/Copy.txt");
  std::filesystem::copy_file(log, copy);
  SetFileDialogHookForTests([&copy](const TFileDialogRequest&, std::string& answer) {
    answer = copy;
    return true;
  });
  std::vector<std::string> calls, qslBoxes;
  Script({{"Preparing QSL Log", [&](TForm* form) {
             auto* box = form->findChild<QLineEdit*>("ebQSLFile");
             qslBoxes.push_back(box->text().toStdString());
             for (QComboBox* list : form->findChildren<QComboBox*>())
               for (int i = 0; i < list->count() && list->isEnabled(); ++i)
                 if (list->itemText(i) == "W1AW") calls.push_back("W1AW");
             box->clear();
             for (QPushButton* button : form->findChildren<QPushButton*>())
               if (button->text() == "Reset to Default") button->click();
             qslBoxes.push_back(box->text().toStdString());
             for (QPushButton* button : form->findChildren<QPushButton*>())
               if (button->text() == "Browse") button->click();
           }}});
  ASSERT_NO_FATAL_FAILURE(RunTool("Prepare QSL Log Files"));
  ASSERT_NO_FATAL_FAILURE(RunTool("Prepare QSL Log Files"));
  SetFileDialogHookForTests({});
  EXPECT_EQ(qslBoxes, (std::vector<std::string>{log, log, copy, log}));
  EXPECT_EQ(calls, (std::vector<std::string>{"W1AW", "W1AW"}));

  const std::string trip = Path("Devices/GPS/GPS_Logs/Trip1.txt");
  std::string toSave;
  Script({{"Managing QSO Party GPS Log", [&](TForm* form) {
             auto boxes = form->findChildren<QLineEdit*>();
             ASSERT_GE(boxes.size(), 2);
             toSave = boxes[0]->text().toStdString();
             boxes[1]->setText(QString::fromStdString(trip));
             for (QPushButton* button : form->findChildren<QPushButton*>())
               if (button->text() == "Save the Logs") button->click();
           }}});
  ASSERT_NO_FATAL_FAILURE(RunTool("Manage GPS Logs"));
  SetShowModalHookForTests([](TForm* form) { return UnexpectedForm(form); });
  EXPECT_EQ(toSave, log);
  EXPECT_NE(Read("Devices/GPS/GPS_Logs/Trip1.txt").find("To: W1AW"), std::string::npos);
  const std::string emptied = Read(log.substr(home_.size() + 1));
  EXPECT_EQ(emptied.substr(0, emptied.find_first_of("\r\n")), "Name,Address1,Address2,Latitude,Longitude");
  EXPECT_EQ(emptied.find("W1AW"), std::string::npos) << emptied;
  // The next QSO starts the new log in the same file.
  ASSERT_NO_FATAL_FAILURE(LogQso("K1ABC 599 MA"));
  ASSERT_NO_FATAL_FAILURE(Fix(39.155, -75.524, [&] { return Read(log.substr(home_.size() + 1)).find("To: K1ABC") != std::string::npos; }));
  EXPECT_EQ(Read(log.substr(home_.size() + 1)).find("W1AW"), std::string::npos);
  EXPECT_EQ(messages_.Texts(), std::vector<std::string>{});
}

// Kent -> Sussex -> Kent in the automatic advisory, the message editor opened on the way and left by
// Close, then by Escape: the advisory follows every county change after the editor is gone.
TEST_F(LocalGpsWindowTest, TheAutomaticAdvisoryGoesOnAfterTheMessageEditorCloses) {
  ASSERT_NO_FATAL_FAILURE(StartInKentWithTheAutomaticAdvisory());
  TfmTovraClientMain& w = *window_;
  messages_.ForgetSeen();
  auto panel = [&] { return window_->findChild<QLabel*>("pnGPSAction")->text().toStdString(); };
  auto edit = [&](const std::function<void()> open, const std::function<void(TfmEditMsg&)>& end) {
    bool shown = false;
    Script({{"fmEditMsg", [&](TForm* form) {
               shown = true;
               end(*static_cast<TfmEditMsg*>(form));
             }}});
    open();
    SetShowModalHookForTests([](TForm* form) { return UnexpectedForm(form); });
    EXPECT_TRUE(shown);
  };
  // Drives along the road until the advisory has made the county current.
  auto drive = [&](double from, double to, const std::string& county) {
    const double step = from > to ? -0.03 : 0.03;
    for (double lat = from; (step < 0 ? lat > to : lat < to) && w.CurrentCounty != county; lat += step) {
      char shown[32];
      std::snprintf(shown, sizeof shown, "Latitude: %.4fN", lat);
      ASSERT_NO_FATAL_FAILURE(Fix(lat, -75.45, [&] { return Text(w.GpsData->lblLat) == shown; }));
    }
    EXPECT_EQ(w.CurrentCounty, county);
  };

  edit([&] { w.MessagePanels->bnEditMessages->click(); }, [](TfmEditMsg& editor) { editor.bnClose->click(); });
  EXPECT_EQ(panel(), "GPS Advisory: AUTO");
  ASSERT_NO_FATAL_FAILURE(drive(39.10, 38.68, "SUS"));
  edit([&] { w.MessagePanels->EditMessageTemplate1->trigger(); }, [](TfmEditMsg& editor) {
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&editor, &escape);
  });
  EXPECT_EQ(panel(), "GPS Advisory: AUTO");
  ASSERT_NO_FATAL_FAILURE(drive(38.75, 39.20, "KEN"));
  EXPECT_EQ(core_->GpsAdvisoryMode, 2);
  EXPECT_EQ(messages_.Texts(), std::vector<std::string>{});
}

// GPS > "Define Waypoints" with the receiver connected: the GPS restart file carries the waypoints,
// and the next start's receiver has them again, so its restart file carries them too.
TEST_F(LocalGpsWindowTest, TheGpsRestartFileKeepsTheDefinedWaypoints) {
  ASSERT_NO_FATAL_FAILURE(Start(true));
  ASSERT_NO_FATAL_FAILURE(ConnectFromTheGpsMenu());
  QAction* define = window_->findChild<QAction*>("DefineStops1");
  ASSERT_NE(define, nullptr);
  // The GPS menu's items open once the receiver reports.
  ASSERT_NO_FATAL_FAILURE(Fix(39.158, -75.524, [&] { return define->isEnabled(); }));
  bool shown = false;
  Script({{"fmDefineWaypoints", [&shown](TForm* form) {
             shown = true;
             auto& dialog = *static_cast<TfmDefineWaypoints*>(form);
             for (const char* text : {"Dover 39.1582 -75.5244", "Lewes 38.7746 -75.1393"}) {
               dialog.ebWayPoint->setText(text);
               QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
               QApplication::sendEvent(dialog.ebWayPoint, &enter);
             }
             dialog.bnApply->click();
           }}});
  define->trigger();
  SetShowModalHookForTests([](TForm* form) { return UnexpectedForm(form); });
  ASSERT_TRUE(shown);
  const std::vector<std::string> waypoints = {"WAYPOINT=Dover 39.1582 -75.5244", "WAYPOINT=Lewes 38.7746 -75.1393"};
  auto restartWaypoints = [this] {
    std::vector<std::string> found;
    std::istringstream in(Read("TovraGPS.rst"));
    for (std::string line; std::getline(in, line);) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (line.rfind("WAYPOINT=", 0) == 0) found.push_back(line);
    }
    return found;
  };
  EXPECT_EQ(restartWaypoints(), waypoints);
  Close();
  std::filesystem::remove(Path("TovraGPS.rst"));
  ASSERT_NO_FATAL_FAILURE(Start(false));
  ASSERT_NO_FATAL_FAILURE(ConnectFromTheGpsMenu());
  EXPECT_EQ(restartWaypoints(), waypoints);
}

// The start-up reminders of an inside mobile: the county validation request shows when the wizard
// closes, until the "County Results" window has been shown and closed, which puts it away as well as the
// GPS-log reminder.
TEST_F(LocalGpsWindowTest, TheCountyResultsWindowPutsBothStartupRemindersAway) {
  ASSERT_NO_FATAL_FAILURE(Start(true));
  TfmTovraClientMain& w = *window_;
  ASSERT_NO_FATAL_FAILURE(ConnectFromTheGpsMenu());
  ASSERT_NO_FATAL_FAILURE(Fix(39.158, -75.524, [&] { return InCounty(w) == "KEN"; }));
  QAction* wizardItem = w.findChild<QAction*>("ConfigurationWizard1");
  ASSERT_NE(wizardItem, nullptr);
  std::vector<std::string> requests;
  // The wizard, closed by the operator; a validation request is answered with its box cleared.
  auto openAndCloseTheWizard = [&] {
    Script({{"fmWizard", [](TForm* form) { form->close(); }},
            {"fmOptMsg", [&requests](TForm* form) {
               requests.push_back(form->windowTitle().toStdString());
               form->findChild<QCheckBox*>("ckbHide")->setChecked(false);
             }}});
    wizardItem->trigger();
    SetShowModalHookForTests([](TForm* form) { return UnexpectedForm(form); });
  };
  ASSERT_NO_FATAL_FAILURE(openAndCloseTheWizard());
  EXPECT_EQ(requests, std::vector<std::string>{"Validation Request"});

  ASSERT_NE(fmCountyResults, nullptr);
  w.ShowCountyResults1->trigger();
  EXPECT_TRUE(fmCountyResults->isVisible());
  fmCountyResults->close();
  requests.clear();
  ASSERT_NO_FATAL_FAILURE(openAndCloseTheWizard());
  EXPECT_EQ(requests, std::vector<std::string>{});
  EXPECT_TRUE(w.GpsLogReminderShown);
  EXPECT_TRUE(w.GpsStatus->GpsLogReminderAnswered);
}

// QP Tools > "Manually Change County" > "Select a County" in the automatic advisory: the direct county
// entry lists the party's counties, the chosen one becomes the station's county and the advisory goes
// off, so the GPS no longer changes it.
TEST_F(LocalGpsWindowTest, SelectingACountyListsThePartysCountiesAndTakesTheCountyFromTheGps) {
  ASSERT_NO_FATAL_FAILURE(StartInKentWithTheAutomaticAdvisory());
  TfmTovraClientMain& w = *window_;
  messages_.ForgetSeen();
  std::vector<std::string> inState;
  Script({{"fmCountyChange", [&inState](TForm* form) {
             auto& d = *static_cast<TfmCountyChange*>(form);
             d.rgCtysToShow->button(0)->click();
             for (int i = 0; i < d.cbCounty->count(); ++i) inState.push_back(d.cbCounty->itemText(i).toStdString());
             d.cbCounty->setCurrentIndex(d.cbCounty->findText("Sussex County"));
             d.bnApply->click();
           }}});
  ASSERT_NO_FATAL_FAILURE(RunTool("Select a County"));
  SetShowModalHookForTests([](TForm* form) { return UnexpectedForm(form); });
  EXPECT_EQ(inState, (std::vector<std::string>{"Kent County", "New Castle County", "Sussex County"}));
  EXPECT_EQ(w.CurrentCounty, "SUS");
  EXPECT_EQ(core_->GpsAdvisoryMode, 0);
  EXPECT_EQ(window_->findChild<QLabel*>("pnGPSAction")->text().toStdString(), "GPS Advisory: OFF");
  ASSERT_NO_FATAL_FAILURE(Fix(39.156, -75.524, [&] { return Text(w.GpsData->lblLat) == "Latitude: 39.1560N"; }));
  EXPECT_EQ(InCounty(w), "KEN");
  EXPECT_EQ(w.CurrentCounty, "SUS");
  EXPECT_EQ(messages_.Texts(), std::vector<std::string>{});
}

// A mobile's devices on the ports of the last session: the receiver on COM3, the spot feed on COM4, the
// cwdaemon keyer on COM5 (a network keyer: the port is not opened) and a TS-480 on COM10. Closed with
// every device connected and the keyer at 35 WPM, the next start's "Load previous configuration,
// auto-connect devices, and skip wizard" connects each as it was; a device that does not connect is
// named in the ports dialog's status with why.
class MobileDevicesWindowTest : public LocalGpsWindowTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(LocalGpsWindowTest::SetUp());
    ASSERT_TRUE(spots_.Ok() && keyerPort_.Ok() && kenwood_.Ok());
    ports_.Map(4, spots_.SlavePath());
    ports_.Map(5, keyerPort_.SlavePath());
    ports_.Map(10, kenwood_.DevicePath());
    for (const char* module : {AMBRY_MODULE, RELLICK_MODULE, HARKLINE_MODULE})
      std::filesystem::copy_file(module, Path("Devices/" + std::filesystem::path(module).filename().string()),
                                 std::filesystem::copy_options::overwrite_existing);
  }
  static int RowOf(TfmPorts& d, const std::string& port) {
    for (int row = 0; row < static_cast<int>(d.Rows.size()); ++row)
      if (d.Rows[row].Port->text().toStdString() == port) return row;
    ADD_FAILURE() << "no row for " << port;
    return 0;
  }
  static void Assign(TfmPorts& d, const std::string& port, const char* device, const char* type, const char* baud) {
    const int row = RowOf(d, port);
    TfmPorts::TRow& r = d.Rows[row];
    r.Device->setCurrentIndex(r.Device->findText(device));
    d.ChooseDevice(row);
    r.Type->setCurrentIndex(r.Type->findText(type));
    d.ChooseType(row);
    if (baud[0] != '\0') r.Baud->setCurrentIndex(r.Baud->findText(baud));
    EXPECT_TRUE(d.ConnectRow(row)) << port;
  }
  // The next start over the installation as the closing left it, through the wizard's auto-connect.
  void StartWithAutoConnect() {
    ASSERT_NO_FATAL_FAILURE(StartCoreAndWindow(core_, window_));
    bool offered = false;
    SetShowModalHookForTests([&offered](TForm* form) {
      if (form != fmWizard) {
        ADD_FAILURE() << "a form the test did not expect: " << form->windowTitle().toStdString();
        return static_cast<int>(mrCancel);
      }
      offered = fmWizard->rbLoadPrevAutoSkip->isEnabled();
      fmWizard->rbLoadPrevAutoSkip->setChecked(true);
      fmWizard->bnStartNextClick();
      return static_cast<int>(mrNone);
    });
    // The resume of an inside mobile offers the route before the devices come back; the drive has none.
    messages_.ExpectMessage("If operating mobile press OK to re-establish and restart your route", mrCancel);
    messages_.ExpectMessage("Route plan not re-established");
    window_->tmStartTimer();
    SetShowModalHookForTests([](TForm* form) { return UnexpectedForm(form); });
    EXPECT_TRUE(offered);
    ASSERT_TRUE(core_->IsContestOpen()) << messages_.LastText();
  }

  TPtyPair spots_, keyerPort_;
  radioemu::TRadioEmulator kenwood_{radioemu::TProtocol::Kenwood, "TS-480"};
};

TEST_F(MobileDevicesWindowTest, EveryDeviceOfTheLastSessionComesBackConnected) {
  ASSERT_NO_FATAL_FAILURE(Start(true));
  bool shown = false;
  SetShowModalHookForTests([&shown](TForm* form) {
    if (form == fmWizard) return static_cast<int>(mrCancel);  // the start's wizard: closed
    if (form != fmPorts) return UnexpectedForm(form);
    shown = true;
    TfmPorts& d = *fmPorts;
    Assign(d, "COM3", "GPS", "Generic NMEA", "4800");
    Assign(d, "COM4", "Spots Feed", "Spot Front End", "57600");
    Assign(d, "COM5", "Left Keyer", "cwdaemon Keyer", "");
    Assign(d, "COM10", "Left Radio", "TS-480", "9600");
    d.btnClose->click();
    return static_cast<int>(mrOk);
  });
  window_->findChild<QAction*>("ConnectDisconnect1")->trigger();
  SetShowModalHookForTests([](TForm* form) { return UnexpectedForm(form); });
  ASSERT_TRUE(shown);
  ASSERT_EQ(core_->GetGPSType(), 1);
  ASSERT_TRUE(core_->IsKeyerConnected(1));
  ASSERT_TRUE(core_->IsRadioConnected(1));
  ASSERT_NE(core_->SpotPool, nullptr);
  core_->SetKeyerSpeed(1, 35);
  Close();
  // The network keyer's line keeps its five fields.
  EXPECT_NE(Read("TovraClient.rst").find("PORTASSIGN=COM5,Left Keyer,cwdaemon Keyer,6789,"), std::string::npos)
      << Read("TovraClient.rst");

  ASSERT_NO_FATAL_FAILURE(StartWithAutoConnect());
  EXPECT_EQ(fmPorts->StatusBar->text().toStdString(), "Connect all devices -- complete");
  EXPECT_EQ(core_->GetGPSType(), 1);
  EXPECT_TRUE(core_->IsKeyerConnected(1));
  EXPECT_EQ(core_->GetKeyerSpeed(1), 35);
  EXPECT_TRUE(core_->IsRadioConnected(1));
  EXPECT_NE(core_->SpotPool, nullptr);
  for (const char* port : {"COM3", "COM4", "COM5", "COM10"})
    EXPECT_EQ(fmPorts->Rows[RowOf(*fmPorts, port)].Status->text().toStdString(), "Connected") << port;
  Close();

  // Without its driver module the receiver does not come back: the status names it and why.
  std::filesystem::remove(Path("Devices/Gnomon.so"));
  messages_.ExpectMessage("Cannot access the DLL file");
  messages_.ExpectMessage("Not every device of the previous session is connected:\nCOM3 GPS: Connect failed", mrOk, 1,
                          true);
  ASSERT_NO_FATAL_FAILURE(StartWithAutoConnect());
  const std::string status = fmPorts->StatusBar->text().toStdString();
  EXPECT_EQ(status.rfind("Connect all devices -- not complete: ", 0), 0u) << status;
  EXPECT_NE(status.find("COM3 GPS: Connect failed"), std::string::npos) << status;
  EXPECT_EQ(core_->GetGPSType(), 0);
}

// The TS-480's adapter pulled between two sessions: the next start still offers the auto-connect,
// connects the spot feed, names the radio it could not reach, and the ports dialog keeps the radio's
// assignment in a row marked not present, so that it is saved again and comes back with the adapter.
TEST_F(MobileDevicesWindowTest, APulledAdapterIsNamedAtTheResumeAndItsAssignmentKept) {
  ASSERT_NO_FATAL_FAILURE(Start(true));
  SetShowModalHookForTests([](TForm* form) {
    if (form == fmWizard) return static_cast<int>(mrCancel);  // the start's wizard: closed
    if (form != fmPorts) return UnexpectedForm(form);
    Assign(*fmPorts, "COM4", "Spots Feed", "Spot Front End", "57600");
    Assign(*fmPorts, "COM10", "Left Radio", "TS-480", "9600");
    fmPorts->btnClose->click();
    return static_cast<int>(mrOk);
  });
  window_->findChild<QAction*>("ConnectDisconnect1")->trigger();
  SetShowModalHookForTests([](TForm* form) { return UnexpectedForm(form); });
  ASSERT_TRUE(core_->IsRadioConnected(1));
  Close();

  ports_.Unmap(10);
  messages_.ExpectMessage("Not every device of the previous session is connected:\nCOM10 Left Radio: port not present");
  ASSERT_NO_FATAL_FAILURE(StartWithAutoConnect());
  EXPECT_NE(core_->SpotPool, nullptr);
  EXPECT_FALSE(core_->IsRadioConnected(1));
  EXPECT_EQ(fmPorts->Rows[RowOf(*fmPorts, "COM4")].Status->text().toStdString(), "Connected");
  const TfmPorts::TRow& gone = fmPorts->Rows[RowOf(*fmPorts, "COM10")];
  EXPECT_EQ(gone.Status->text().toStdString(), "Not present");
  EXPECT_EQ(gone.Device->currentText().toStdString(), "Left Radio");
  EXPECT_EQ(gone.Type->currentText().toStdString(), "TS-480");
  EXPECT_FALSE(gone.Connect->isEnabled());
  // The dialog shown and closed writes its rows: the pulled adapter's line is one of them.
  SetShowModalHookForTests([](TForm* form) {
    if (form != fmPorts) return UnexpectedForm(form);
    fmPorts->btnClose->click();
    return static_cast<int>(mrOk);
  });
  window_->findChild<QAction*>("ConnectDisconnect1")->trigger();
  SetShowModalHookForTests([](TForm* form) { return UnexpectedForm(form); });
  Close();
  EXPECT_NE(Read("TovraClient.rst").find("PORTASSIGN=COM10,Left Radio,TS-480,9600,"), std::string::npos)
      << Read("TovraClient.rst");
}

}  // namespace
