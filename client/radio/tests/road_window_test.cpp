// The radio, keyer and spot roads through the running window over the demo party: a cluster line on a
// pseudo-terminal spot feed and a spot the team server relays reach the band map and a click tunes the
// stub radio; the keyer speed survives a restart; the ports dialog's tests; the "More" pop-ups; keys
// assigned through the key assignment dialog run their radio and view commands.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTreeView>

#include "client/commands/Assignkeys.h"
#include "client/commands/tests/CommandsWindowFixture.h"
#include "client/core/Finddevices.h"
#include "client/logging/Addnote.h"
#include "client/logging/LogServices.h"
#include "client/logging/Netunit.h"
#include "client/logging/tests/network/NetworkTestSupport.h"
#include "client/radio/Ports.h"
#include "client/radio/Radiostrip.h"
#include "client/keyer/Keyerpanels.h"
#include "client/keyer/Messagepanels.h"
#include "serialframe/tests/PtyTestSupport.h"
#include "platform/core/DateTime.h"
#include "tools/radioemu/Radioemu.h"
#include "platform/core/tests/HangBound.h"

namespace {

const testing::Environment* const g_environment = testing::AddGlobalTestEnvironment(new TQtEnvironment);

using TStrings = std::vector<std::string>;

// The demo party with two serial ports on pseudo-terminals (COM7 for the spot feed, COM8 for the keyer),
// the built spot source module in the Devices folder, and a stub radio on the left.
class RoadWindowTest : public CommandsWindowTest {
 public:
  RoadWindowTest() : CommandsWindowTest("roadwindow") {
    ports_.Map(7, feed_.SlavePath());
    ports_.Map(8, keyerLine_.SlavePath());
    ports_.Map(9, icom_.DevicePath());
  }

 protected:
  void SetUp() override {
    ASSERT_TRUE(feed_.Ok() && keyerLine_.Ok() && icom_.Ok());
    ASSERT_NO_FATAL_FAILURE(CommandsWindowTest::SetUp());
    for (const char* module : {HARKLINE_MODULE, PAVIK_MODULE})
      std::filesystem::copy_file(module, Path("Devices/" + std::filesystem::path(module).filename().string()),
                                 std::filesystem::copy_options::overwrite_existing);
    ASSERT_NE(fmPorts, nullptr);
    ASSERT_NE(Row("COM7"), -1) << "the ports dialog has a row for every port found at start";
  }
  void TearDown() override {
    if (core_ != nullptr) core_->DisconnectSpotFeed();
    CommandsWindowTest::TearDown();
  }

  int Row(const std::string& port) const {
    for (size_t i = 0; i < fmPorts->Rows.size(); ++i)
      if (fmPorts->Rows[i].Port->text().toStdString() == port) return static_cast<int>(i);
    return -1;
  }
  // The operator's choices in one row of the ports dialog, then Connect.
  void ConnectRow(const std::string& port, const char* device, const char* type, const char* baud) {
    const int row = Row(port);
    ASSERT_GE(row, 0) << port;
    TfmPorts::TRow& r = fmPorts->Rows[row];
    r.Device->setCurrentIndex(r.Device->findText(device));
    fmPorts->ChooseDevice(row);
    r.Type->setCurrentIndex(r.Type->findText(type));
    ASSERT_GE(r.Type->currentIndex(), 0) << type;
    fmPorts->ChooseType(row);
    r.Baud->setCurrentIndex(r.Baud->findText(baud));
    r.Connect->click();
    EXPECT_EQ(r.Status->text(), "Connected") << device;
  }
  // The ports dialog from a menu item, the dialog scripted while it is shown.
  void WithPortsDialog(QAction* item, const std::function<void()>& inDialog) {
    SetShowModalHookForTests([&](TForm* form) {
      if (form != fmPorts) return UnexpectedForm(form);
      inDialog();
      return static_cast<int>(mrCancel);
    });
    item->trigger();
    messages_.WatchForms();
  }
  QLabel* SpotRow(const std::string& call) const {
    for (QLabel* row : window_->SpotPanels)
      if (row->isVisible() && row->text().startsWith(QString::fromStdString(call + ":"))) return row;
    return nullptr;
  }
  static void Click(QWidget* target) {
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(3, 3), target->mapToGlobal(QPointF(3, 3)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
  }
  QAction* Item(const char* name) const {
    auto* item = window_->findChild<QAction*>(name);
    EXPECT_NE(item, nullptr) << name;
    return item;
  }

  TPtyPair feed_, keyerLine_;
  radioemu::TRadioEmulator icom_{radioemu::TProtocol::Icom, "IC-746"};
  TComPortMap ports_;
};

TEST_F(RoadWindowTest, AClusterLineAndAServerSpotReachTheBandMapAndAClickTunesTheRadio) {
  ASSERT_NO_FATAL_FAILURE(ConnectRadio(1));
  window_->cbSelBandMap->setCurrentIndex(window_->cbSelBandMap->findText("20"));
  // Spots > Via Serial Link: the spot feed on COM7 with the demo's spot source.
  WithPortsDialog(Item("ConnectDisconnectPort1"),
                  [&] { ConnectRow("COM7", "Spots Feed", "Spot Front End", "57600"); });
  EXPECT_EQ(window_->pnSpotStatus->text(), "Spots enabled");
  EXPECT_NE(window_->Threads->SpotsRefreshThread, nullptr) << "the band map is redrawn by time from now on";

  // The spotting program writes a cluster line: the listener shows it among the network messages.
  ASSERT_TRUE(feed_.Send("DX de W1XX:     14025.0  K1ABC        CQ                          1234Z\r\n"));
  ASSERT_TRUE(ServeUntil([&] { return window_->moRcvdCmds->toPlainText().contains("K1ABC"); }))
      << window_->moRcvdCmds->toPlainText().toStdString();
  // The refresh thread's redraw puts it on the band map.
  window_->ThreadWork().BandMapRefresh();
  QLabel* cluster = SpotRow("K1ABC");
  ASSERT_NE(cluster, nullptr);
  EXPECT_EQ(cluster->text(), "K1ABC:14.025.0:CW");

  // A click tunes the left radio, the one that logs; its spot entry shows the row.
  TakeJournal();
  Click(cluster);
  EXPECT_EQ(Calls("CHANGEFREQUENCY"), TStrings{"CHANGEFREQUENCY|side=1|frequency=14025000"});
  EXPECT_EQ(window_->ebLeftSpotQSO->text(), "K1ABC:14.025.0:CW");

  // The logging server relays a spot and reports spots enabled: both reach the window.
  network_test::TServerProcess server;
  // The server runs this position's contest: it signs in no position of another.
  ASSERT_TRUE(server.Start({"--contest", QString::fromStdString(core_->GetContestName()), "--positions", "A,B"}));
  core_->SetServerAddress("127.0.0.1");
  core_->Network.NetworkPort = server.Port();
  SetShowModalHookForTests([&](TForm* form) {
    if (form != fmNetwork) return UnexpectedForm(form);
    fmNetwork->bnConnect->click();
    EXPECT_TRUE(ServeUntil([] { return fmNetwork->pnStatus->text() == "Connected"; }));
    EXPECT_TRUE(ServeUntil([&] { return core_->Network.OperatingPositions.Count() == 2; }));
    fmNetwork->bnContinue->click();
    fmNetwork->cbOpPos->setCurrentIndex(fmNetwork->cbOpPos->findText("A"));
    fmNetwork->cbOpCall->setCurrentIndex(fmNetwork->cbOpCall->findText("K1AA"));
    EXPECT_TRUE(ServeUntil([] {
      return fmNetwork->pnOpPosStatus->text() == "Free" && fmNetwork->pnOpCallStatus->text() == "Free";
    }));
    fmNetwork->bnCancel->click();
    return static_cast<int>(mrNone);
  });
  window_->NetworkServer1Click();
  messages_.WatchForms();
  ASSERT_TRUE(window_->IsConnectedToServer);
  server.Command("ALL ;SPOTS_ENABLED:");
  EXPECT_TRUE(ServeUntil([&] { return window_->pnSpotStatus->text() == "Spots: enabled"; }));
  server.Command("ALL ;SPOT:Remote,K1AA,14031500,CW,W3ZZZ," + FormatDateTime("hhnn", NowUtc()) + "Z");
  ASSERT_TRUE(ServeUntil([&] { return SpotRow("W3ZZZ") != nullptr; }));
  TakeJournal();
  Click(SpotRow("W3ZZZ"));
  EXPECT_EQ(Calls("CHANGEFREQUENCY"), TStrings{"CHANGEFREQUENCY|side=1|frequency=14031500"});
  server.Command("ALL ;SPOTS_DISABLED:");
  EXPECT_TRUE(ServeUntil([&] { return window_->pnSpotStatus->text() == "Spots disabled"; }));
  EXPECT_EQ(window_->pnSpotStatus->toolTip(), "Click or use Options/Spotting to enable");
}

TEST_F(RoadWindowTest, TheEntrysSpotButtonAndTheEditMenuMakeAndClearLocalSpots) {
  ASSERT_NO_FATAL_FAILURE(ConnectRadio(1));
  ASSERT_TRUE(core_->ConnectSpotFeed("Spot Front End", window_->Threads->SpotEvent->Fd(), "COM7,57600,8,1,NONE"));
  window_->cbSelBandMap->setCurrentIndex(window_->cbSelBandMap->findText("40"));
  Logging(1, 7030000, "CW");
  window_->ebLeftQSOEntry->setText("W9ABC");
  auto* spot = window_->findChild<QPushButton*>("bnEnterLeftLocalSpot");
  ASSERT_NE(spot, nullptr);
  EXPECT_EQ(spot->toolTip(), "Add the call to local spots");
  spot->click();
  EXPECT_EQ(window_->ebLeftQSOEntry->text(), "");
  EXPECT_EQ(window_->pcStatusMap->currentWidget(), window_->tsBandMap);
  ASSERT_NE(SpotRow("W9ABC"), nullptr);
  EXPECT_EQ(SpotRow("W9ABC")->text(), "W9ABC:7.030.0:CW");

  window_->ebLeftSpotQSO->setText("W9ABC:7.030.0:CW");
  Item("ClearLoggingSpotEntry1")->trigger();
  EXPECT_EQ(window_->ebLeftSpotQSO->text(), "");
}

TEST_F(RoadWindowTest, KeyerSpeedSurvivesCloseAndRestart) {
  // Keyer > Connect/Disconnect: the fake keyer on COM8; the operator picks 35 wpm in the speed box.
  WithPortsDialog(Item("PortAssignments2"), [&] { ConnectRow("COM8", "Left Keyer", "Fake Keyer", "1200"); });
  ASSERT_TRUE(core_->IsKeyerConnected(1));
  window_->cbLeftSpeed->setCurrentIndex(window_->cbLeftSpeed->findText("35"));
  emit window_->cbLeftSpeed->activated(window_->cbLeftSpeed->currentIndex());
  EXPECT_EQ(core_->GetKeyerSpeed(1), 35);
  EXPECT_EQ(window_->KeyerPanels->pnLeftKeyStatus->text(), "On 35 wpm");

  // Closing writes the keyer restart file; the keyer is disconnected first.
  window_->close();
  FreeStandingForms();
  delete window_;
  SetMainWindow(nullptr);
  delete core_;
  EXPECT_NE(Read("TovraKeyer.rst").find("LEFT_KEYER_SPEED=35\n"), std::string::npos);

  // Started again: the keyer connects at the speed it had, and the keyer itself is set to it.
  core_ = new TTovraClientApp();
  TovraClientApp = core_;
  ASSERT_TRUE(core_->RunStartupCheck());
  window_ = new TfmTovraClientMain();
  SetMainWindow(window_);
  CreateStandingForms();
  window_->show();
  EXPECT_EQ(core_->GetKeyerSpeed(1), 0) << "no keyer yet";
  TakeJournal();
  WithPortsDialog(Item("PortAssignments2"), [&] { ConnectRow("COM8", "Left Keyer", "Fake Keyer", "1200"); });
  EXPECT_EQ(core_->GetKeyerSpeed(1), 35);
  EXPECT_EQ(window_->cbLeftSpeed->currentText(), "35");
  EXPECT_EQ(Calls("CHANGESPEED"), TStrings{"CHANGESPEED|keyer=1|speed=35"});
}

TEST_F(RoadWindowTest, PortTestsKeyVVVAndStepTheRadiosBandAndMode) {
  ConnectRadio(1);
  WithPortsDialog(Item("PortAssignments2"), [&] {
    ConnectRow("COM8", "Left Keyer", "Fake Keyer", "1200");
    Logging(1, 14025000, "USB");
    TakeJournal();
    fmPorts->Rows[Row("COM8")].Test->click();
    std::string keyed;
    for (const std::string& call : TakeJournal())
      if (call.rfind("APPENDCHARTOBUFFER", 0) == 0) keyed += call.back();
      else if (call.rfind("SENDMSG", 0) == 0) keyed += call.substr(call.rfind('=') + 1);
    EXPECT_EQ(keyed, "VVV") << "keyed in CW although the radio was on USB";
  });
  EXPECT_EQ(core_->GetRadioModeName(1), "USB") << "the radio gets its mode back";

  // A radio row's Test opens the band and mode menu of that radio.
  fmPorts->RadioTestLeft = true;
  TakeJournal();
  fmPorts->RadioTestStep(TfmPorts::TRadioTestStep::BandUp);
  EXPECT_FALSE(Calls("CHANGEFREQUENCY").empty());
  // The stub radio names no modes: the mode steps leave it alone.
  ASSERT_TRUE(core_->RadioPair->GetModeNames(1).empty());
  fmPorts->RadioTestStep(TfmPorts::TRadioTestStep::ModeDown);
  EXPECT_TRUE(Calls("CHANGEMODE").empty());
  EXPECT_NE(fmPorts->puRadioTest, nullptr);
  EXPECT_EQ(fmPorts->puRadioTest->actions().size(), 4);
}

TEST_F(RoadWindowTest, MorePopupsStatusTextsAndTheKeyerMenu) {
  ConnectKeyer(1);
  window_->UpdateDeviceStatus(true);
  EXPECT_EQ(window_->KeyerPanels->pnLeftKeyStatus->text(), "On 30 wpm");
  EXPECT_EQ(window_->KeyerPanels->pnRightKeyStatus->text(), "Keyer Off");
  EXPECT_EQ(window_->StatusPanelText(1), "AutoCQ: L/R Radio OFF/OFF L/R Keyer OFF/OFF");
  core_->SetKeyerSpeed(1, 0);
  window_->UpdateDeviceStatus(false);
  EXPECT_EQ(window_->KeyerPanels->pnLeftKeyStatus->text(), "On POT wpm");

  // The "More" button's pop-up: the left radio's and the left keyer's items.
  window_->RadioStrip->UpdateRadioMenus();
  window_->grab().save(TOVRA_TEST_OUTPUT_DIR "/radio_road_window.png");
  auto* more = window_->findChild<QPushButton*>("bnLeftMore");
  ASSERT_NE(more, nullptr);
  EXPECT_TRUE(more->isEnabled()) << "a keyer is connected";
  auto* popup = window_->findChild<QMenu*>("puLeftRadioKeyer");
  ASSERT_NE(popup, nullptr);
  Click(more);
  ASSERT_TRUE(popup->isVisible());
  TStrings captions;
  for (QAction* a : popup->actions()) captions.push_back(a->text().toStdString());
  EXPECT_EQ(captions, (TStrings{"Left Radio", "Left Keyer"}));
  TakeJournal();
  popup->actions()[1]->trigger();
  EXPECT_FALSE(Calls("SHOWMORECONTROLS").empty()) << "the keyer's own window";
  popup->hide();
  messages_.ExpectMessage("Left radio is not connected");
  popup->actions()[0]->trigger();
  EXPECT_EQ(messages_.LastText(), "Left radio is not connected");

  // The Keyer menu follows the keyers: one keyer cannot toggle, both can.
  window_->UpdateKeyerMenus();
  EXPECT_FALSE(Item("ToggletoAlternateKeyer1")->isEnabled());
  EXPECT_TRUE(Item("IncrementSpeed1")->isEnabled());
  ConnectKeyer(2);
  window_->UpdateKeyerMenus();
  EXPECT_TRUE(Item("ToggletoAlternateKeyer1")->isEnabled());

  // Leading zeros and CQ with Enter, from the Keyer menu.
  Item("SendLeadingZerosonSequenceNumbers1")->trigger();
  EXPECT_TRUE(window_->Messages->LeadingZeros);
  Item("SendCQWithEnterKey1")->trigger();
  EXPECT_TRUE(core_->SendCqWithEnter);
}

TEST_F(RoadWindowTest, APortChangeReloadsTheTemporaryWaypointsAndTheTildeAsksTheGpsSide) {
  Write("zzTovraWPoint.dat", "HOME 39.15 -75.52\nDOVER 39.16 -75.52\n");
  WithPortsDialog(Item("PortAssignments1"), [] {});
  ASSERT_EQ(window_->cbWayPoint->count(), 2);
  EXPECT_EQ(window_->cbWayPoint->currentText(), "HOME");
  EXPECT_EQ(window_->cbWayPoint->toolTip(), "HOME");
  // "~" of a message: the minutes to the next waypoint, "N/A" while no GPS estimates them.
  ASSERT_TRUE(window_->Messages->Window.WaypointTime);
  EXPECT_EQ(window_->Messages->Window.WaypointTime(), "N/A");
}

TEST_F(RoadWindowTest, QsyToOtherModeLogsTheEntryFirstAsTheKeyCommandDoes) {
  window_->ebLeftQSOEntry->setText("K3BBB 599 NCC");
  const size_t before = window_->Logs().MainLog.Items.size();
  messages_.ExpectMessage("Use Radio menu Configure Mode QSY to define QSY frequency");
  Item("QSYtoSSBFrequency1")->trigger();
  EXPECT_EQ(window_->Logs().MainLog.Items.size(), before + 1);
  EXPECT_EQ(window_->ebLeftQSOEntry->text(), "");
  EXPECT_EQ(messages_.LastText(), "Use Radio menu Configure Mode QSY to define QSY frequency");
}

TEST_F(RoadWindowTest, AnOperatorNoteTakesTheLoggingTimeStamp) {
  const TDateTime now = EncodeDate(2026, 12, 18) + EncodeTime(7, 0, 0, 0);
  SetTestClock([now] { return now; }, -300);
  window_->UseGpsTimeForLogging = false;
  window_->LogTimestampOffset = 2;  // hours, as the time stamp dialog sets them
  double stamped = 0;
  SetShowModalHookForTests([&](TForm* form) {
    auto* d = dynamic_cast<TfmAddNote*>(form);
    if (d == nullptr) return UnexpectedForm(form);
    d->moCompose->setPlainText("QRM on 7030");
    d->bnAdd->click();
    for (const tovra::logging::TNote& note : d->Notes)
      if (note.text == "QRM on 7030") stamped = note.time.Val;
    return static_cast<int>(mrCancel);
  });
  Command("<ADD_LOCAL_OPERATOR_NOTE>");
  ResetClock();
  EXPECT_DOUBLE_EQ(stamped, now.Val + 2 / 24.0) << "UTC and the offset, not the local clock";
}

TEST_F(RoadWindowTest, KeysAssignedThroughTheDialogRunARadioAndAViewCommand) {
  ASSERT_NO_FATAL_FAILURE(ConnectRadio(1));
  // Options > Assign Function Keys: Shift+F5 clears the RIT, Shift+F6 brings the Key Assigns page,
  // Shift+F7 the Similar Calls page.
  SetShowModalHookForTests([&](TForm* form) {
    if (form != fmAssignKeys) return UnexpectedForm(form);
    if (form == fmAssignKeys) {
      TfmAssignKeys& d = *fmAssignKeys;
      for (auto [key, task] : {std::pair{"Shft+F5", "<CLEAR_RIT_FREQUENCY>"}, std::pair{"Shft+F6", "<ACCESS_COMMANDS_PAGE>"},
                               std::pair{"Shft+F7", "<ACCESS_SIMILAR_CALLS>"}})
        for (auto& row : d.KeyRows)
          if (row.Key->text() == key) {
            const int index = row.Task->findText(task);
            EXPECT_GE(index, 0) << task;
            row.Task->setCurrentIndex(index);
            emit row.Task->activated(index);
          }
      d.bnAssign->click();
    }
    return static_cast<int>(mrNone);
  });
  Item("AssignCommands1")->trigger();
  messages_.WatchForms();

  TakeJournal();
  Press(window_->ebLeftQSOEntry, Qt::Key_F5, Qt::ShiftModifier);
  EXPECT_EQ(Calls("CLEARRITFREQ"), TStrings{"CLEARRITFREQ|side=1"});
  window_->pcRight->setCurrentWidget(window_->tsMessages);
  Press(window_->ebLeftQSOEntry, Qt::Key_F6, Qt::ShiftModifier);
  EXPECT_EQ(window_->pcRight->currentWidget(), window_->MessagePanels->tsKeyAssigns);
  Press(window_->ebLeftQSOEntry, Qt::Key_F7, Qt::ShiftModifier);
  ASSERT_NE(window_->pcRight->currentWidget(), nullptr);
  EXPECT_EQ(window_->pcRight->currentWidget()->objectName(), "tsSimilarCalls");
  EXPECT_NE(window_->pcRight->currentWidget()->findChild<QTreeView*>("lvSimilarCalls"), nullptr);
}

TEST_F(RoadWindowTest, FindDevicesFromThePortsDialogFindsTheEmulatedRadio) {
  // Radio > Connect/Disconnect, then "Find Devices": the left radio, an IC-746, answers on COM9; COM7
  // and COM8 stay silent and each costs the driver's own wait for an answer.
  WithPortsDialog(Item("PortAssignments1"), [&] {
    SetShowModalHookForTests([&](TForm* form) {
      if (form != fmFindDevices) return UnexpectedForm(form);
      TfmFindDevices& d = *fmFindDevices;
      d.cbLeftRadio->setCurrentIndex(d.cbLeftRadio->findText("IC-746"));
      d.ckbIncludeLeftRadio->setChecked(true);
      d.bnSearch->click();
      EXPECT_TRUE(ServeUntil([&] { return !d.Searching(); }, kHangBoundMs));
      EXPECT_EQ(d.ebLeftRadioPort->text(), "COM9");
      return static_cast<int>(mrCancel);
    });
    fmPorts->bnFindDevices->click();
    messages_.WatchForms();
  });
  EXPECT_FALSE(icom_.Commands().empty()) << "the driver asked the emulated radio";

  // With the left radio connected through the same driver module the search leaves it alone.
  ASSERT_TRUE(core_->ConnectRadio(1, "IC-746", "57600", -1, "COM9", "PRND"));
  messages_.ForgetSeen();
  messages_.ExpectMessage("The radio's driver serves a connected radio -- disconnect it before searching");
  SetShowModalHookForTests([&](TForm* form) {
    if (form != fmFindDevices) return UnexpectedForm(form);
    TfmFindDevices& d = *fmFindDevices;
    d.cbLeftRadio->setCurrentIndex(d.cbLeftRadio->findText("IC-746"));
    d.bnSearch->click();
    EXPECT_TRUE(ServeUntil([&] { return !d.Searching(); }, kHangBoundMs));
    EXPECT_EQ(d.ebLeftRadioPort->text(), "None found");
    return static_cast<int>(mrCancel);
  });
  fmPorts->bnFindDevicesClick();
  messages_.WatchForms();
  EXPECT_TRUE(ServeUntil([&] {
    return messages_.LastText() == "The radio's driver serves a connected radio -- disconnect it before searching";
  })) << messages_.LastText();
  core_->DisconnectRadio(1);
}

}  // namespace
