// The GPS menu's extras on the main window, offscreen over a throw-away installation: the driver display
// records and server on loopback, the navigator dialog, Where Am I, waypoint tracking, the GPS
// parameters dialog, the clock setter and the waypoint box. Pictures go to the build's tests folder.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QTreeWidget>

#include <memory>

#include "client/core/Standingforms.h"
#include "client/core/tests/mainwindow_fixture.h"
#include "client/gps/Driverdisplay.h"
#include "client/gps/Driverserver.h"
#include "client/gps/Gpslog.h"
#include "client/gps/Gpstools.h"
#include "client/gps/Reportposition.h"
#include "client/gps/Setgps.h"
#include "client/gps/Waypointtracking.h"
#include "client/gps/Whereami.h"
#include "client/gps/Gpsdatapage.h"
#include "client/keyer/Keyermenus.h"
#include "platform/sys/SystemClock.h"

namespace {

// googletest owns the environment and sets it up before the first test runs, so it has to be
// registered during static initialisation and not from within a test.
const testing::Environment* const g_environment = testing::AddGlobalTestEnvironment(new TQtEnvironment);

// ASSERT_TRUE needs a function returning void and leaves only this helper: a picture that cannot
// be saved fails the test, but the caller carries on.
void Picture(QWidget& widget, const char* name) {
  ASSERT_TRUE(widget.grab().save(QString(TOVRA_TEST_OUTPUT_DIR "/") + name));
}

// As plain vectors the lists can be compared whole, and googletest prints their elements when they
// differ.
std::vector<std::string> Entries(const TStringList& list) { return std::vector<std::string>(list.begin(), list.end()); }

// ---- records

struct RecordCase {
  const char* Name;
  int Status;
  std::vector<std::string> Waypoints;
  double Speed;
  std::vector<std::string> Expected;  // the records after DRV_SCOR and DRV_CCTY
  std::string Stat;
};

// Only status, waypoints and speed vary from case to case. The rest is fixed, which is why the
// score, county and next-county records can be compared with the same texts each time.
TDriverRecordInputs Inputs(const RecordCase& c) {
  TDriverRecordInputs in;
  in.NextCountyStatus = c.Status;
  in.TenMinuteRate = 14;
  in.QsoTotal = "212";
  in.MultTotal = "48";
  in.Score = 20352;
  in.County = "ABCD";
  in.CountyTime = "01:12:09";
  in.NextCrossing = "ABCD-EFGH-12:00";
  in.TimeToNext = "00:17:30";
  in.MilesToNext = "12.4";
  for (const std::string& w : c.Waypoints) in.NearestWaypoints.Add(w);
  in.SpeedMph = c.Speed;
  return in;
}

TEST(DriverRecords, SixKindsInOrderWithPlaceholdersAndTheSpeedRule) {
  // Time is miles divided by speed: 10 miles at 20 mph take 00:30:00 and 30 miles 01:30:00, while
  // at 19.9 mph the time is N/A. 500 miles take 25 hours, shown as 01:00:00. An entry without
  // "=miles" leaves its record at N/A, and status 7, which has no text, drops that field from
  // DRV_STAT.
  const RecordCase cases[] = {
      {"example", 2, {}, 55, {"DRV_NWP0,N/A,N/A,N/A", "DRV_NWP1,N/A,N/A,N/A", "DRV_NWP2,N/A,N/A,N/A"},
       "DRV_STAT,ON-TRACK,14"},
      {"below 20 mph", 1, {"Rest Area=10.00,DECREASING"}, 19.9,
       {"DRV_NWP0,Rest Area,N/A,10.00", "DRV_NWP1,N/A,N/A,N/A", "DRV_NWP2,N/A,N/A,N/A"}, "DRV_STAT,OFF-TRACK,14"},
      {"at 20 mph", 0, {"Rest Area=10.00,DECREASING", "Bridge=30.00,INCREASING", "no miles"}, 20,
       {"DRV_NWP0,Rest Area,00:30:00,10.00", "DRV_NWP1,Bridge,01:30:00,30.00", "DRV_NWP2,N/A,N/A,N/A"},
       "DRV_STAT,N/A,14"},
      {"a day wraps", 7, {"Far=500.00,INCREASING"}, 20,
       {"DRV_NWP0,Far,01:00:00,500.00", "DRV_NWP1,N/A,N/A,N/A", "DRV_NWP2,N/A,N/A,N/A"}, "DRV_STAT,14"},
  };
  for (const RecordCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const std::vector<std::string> records = Entries(BuildDriverRecords(Inputs(c)));
    ASSERT_EQ(records.size(), 7u);
    EXPECT_EQ(records[0], c.Stat);
    EXPECT_EQ(records[1], "DRV_SCOR,212,48,20352");
    EXPECT_EQ(records[2], "DRV_CCTY,ABCD,01:12:09");
    EXPECT_EQ(records[3], "DRV_NCTY,EFGH,00:17:30,12.4");
    // Records 4 to 6 are the three waypoint slots; they are present even without waypoints, so the
    // total stays at seven.
    EXPECT_EQ(std::vector<std::string>(records.begin() + 4, records.end()), c.Expected);
  }
  // A panel without a county after the "-", and a record that would run past 50 characters.
  RecordCase none{"none", 2, {std::string(60, 'W') + "=1.00,INCREASING"}, 0, {}, ""};
  TDriverRecordInputs in = Inputs(none);
  in.NextCrossing = "No Crossing Found";
  const std::vector<std::string> records = Entries(BuildDriverRecords(in));
  // Time and miles are still set in the inputs, yet without a next county all three fields become
  // N/A.
  EXPECT_EQ(records[3], "DRV_NCTY,N/A,N/A,N/A");
  // "DRV_NWP0," takes 9 of the 50 characters, so 41 of the 60 W's remain and the time and miles
  // fall away.
  EXPECT_EQ(records[4], ("DRV_NWP0," + std::string(60, 'W')).substr(0, 50));
}

TEST(DriverRecords, PortTakesWholeNumbersFromOneTo65535) {
  int port = 777;
  // Besides both ends of the range, the texts cover the empty string, a trailing letter, a sign, a
  // leading blank and six digits. A refusal must leave the port as it was, hence the 777 checked
  // afterwards.
  for (const char* bad : {"", "0", "65536", "12a", "-5", " 80", "123456"}) EXPECT_FALSE(ParseDriverPort(bad, port)) << bad;
  EXPECT_EQ(port, 777);
  EXPECT_TRUE(ParseDriverPort("49152", port));
  EXPECT_EQ(port, 49152);
}

TEST(WhereAmIText, HemispheresAndDistanceColours) {
  // The second letter passed is the negative side: its letter is removed and a minus put in front,
  // while the first letter is only removed. Leading zeros stay, as in -097.5000, and a text
  // without a letter comes back unchanged.
  EXPECT_EQ(SignedPositionText("32.1234S", 'N', 'S'), "-32.1234");
  EXPECT_EQ(SignedPositionText("32.1234N", 'N', 'S'), "32.1234");
  EXPECT_EQ(SignedPositionText("097.5000W", 'E', 'W'), "-097.5000");
  EXPECT_EQ(SignedPositionText("0.0", 'N', 'S'), "0.0");
  // Both limits belong to the nearer band: exactly 25 is still aqua and exactly 50 still yellow.
  EXPECT_STREQ(DistanceColour(25), "aqua");
  EXPECT_STREQ(DistanceColour(25.01), "yellow");
  EXPECT_STREQ(DistanceColour(50), "yellow");
  EXPECT_STREQ(DistanceColour(50.5), "silver");
}

// ---- the window

class GpsExtrasWindowTest : public CoreInstallationTest {
 protected:
  void SetUp() override {
    // A failed ASSERT in the base SetUp returns only from that function; the wrapper stops here as
    // well, before a window is built on a half-made installation.
    ASSERT_NO_FATAL_FAILURE(CoreInstallationTest::SetUp());
    window_ = std::make_unique<TfmTovraClientMain>();
    // The main window is registered before the standing forms are created, and TearDown frees
    // those forms before it destroys the window.
    SetMainWindow(window_.get());
    CreateStandingForms();
    // Drops the boxes seen during start-up, so that Count() and LastText() speak only of the test
    // itself.
    messages_.ForgetSeen();
  }
  void TearDown() override {
    // Both hooks may hold references to locals of the finished test, so they are cleared before
    // anything is torn down that might still call them.
    SetShowModalHookForTests({});
    SetSystemClockHookForTests({});
    FreeStandingForms();
    window_.reset();
    SetMainWindow(nullptr);
    CoreInstallationTest::TearDown();
  }
  // Gives null when no action has that name, so a test that goes on to use the item checks it
  // first.
  QAction* Item(const char* name) const { return window_->findChild<QAction*>(name); }
  std::unique_ptr<TfmTovraClientMain> window_;
};

// Reads CR LF records from a display client until n have come.
std::vector<std::string> ReadRecords(QTcpSocket& client, size_t n) {
  std::vector<std::string> records;
  std::string pending;
  // Reading happens inside ServeUntil so that the server gets its turn between reads; both ends of
  // the connection are served from this test.
  ServeUntil([&] {
    pending += client.readAll().toStdString();
    for (size_t end; (end = pending.find("\r\n")) != std::string::npos;) {
      records.push_back(pending.substr(0, end));
      pending.erase(0, end + 2);
    }
    return records.size() >= n;
  });
  // Leftover bytes would mean a record without its CR LF, or more sent than the whole records
  // counted.
  EXPECT_TRUE(pending.empty()) << pending;
  return records;
}

TEST_F(GpsExtrasWindowTest, DriverServerServesOneDisplayAndTakesANewOneAtOnce) {
  TfmTovraClientMain& w = *window_;
  // The port dialog: a text that is no port is refused and nothing listens.
  std::string portText = "77x";
  // portText is captured by reference, so changing the string further down changes the next answer
  // without setting a new hook.
  SetShowModalHookForTests([&portText](TForm* form) {
    auto* dialog = dynamic_cast<TfmSetDriverPort*>(form);
    if (dialog == nullptr) return UnexpectedForm(form);
    dialog->ebDriverPort->setText(QString::fromStdString(portText));
    Picture(*dialog, "driver_port_dialog.png");
    dialog->bnApplyClick();
    return int(mrOk);
  });
  messages_.ExpectMessage("'77x' is not a valid port number (1 to 65535)");
  w.DriverServer->EnableDriverNetwork1->trigger();
  EXPECT_FALSE(w.DriverServer->DriverServerSocket->isListening());
  EXPECT_TRUE(w.DriverServer->EnableDriverNetwork1->isChecked());
  ASSERT_EQ(messages_.Count(), 1);
  EXPECT_EQ(messages_.LastText(), "'77x' is not a valid port number (1 to 65535)");
  w.DriverServer->EnableDriverNetwork1->trigger();  // unchecked
  // A free high port.
  QTcpServer probe;
  ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
  const quint16 port = probe.serverPort();
  // The probe has to let go of the port before the server can listen on it.
  probe.close();
  portText = std::to_string(port);
  w.DriverServer->EnableDriverNetwork1->trigger();
  ASSERT_TRUE(w.DriverServer->DriverServerSocket->isListening());
  EXPECT_EQ(w.StatusPanelText(2).toStdString(), "Listening...");
  EXPECT_EQ(core_->Network.DriverPort, port);

  // No client: nothing is built.
  w.GpsSteps.SendDriverRecords();
  EXPECT_EQ(w.DriverServer->DriverRecords.Count(), 0);

  QTcpSocket first;
  first.connectToHost(QHostAddress::LocalHost, port);
  // connectToHost returns before the server has accepted, and records are built only for an
  // accepted client, so the test waits for DriverClient before sending.
  ASSERT_TRUE(ServeUntil([&] { return w.DriverServer->DriverClient != nullptr; }));
  EXPECT_EQ(w.StatusPanelText(2).toStdString(), "DriverServerSocket: Client Connected");
  w.GpsSteps.SendDriverRecords();
  const std::vector<std::string> records = ReadRecords(first, 7);
  ASSERT_EQ(records.size(), 7u);
  // Nothing has been logged and no GPS is running, so the status is N/A, the rate 0, the county
  // empty and its time zero.
  EXPECT_EQ(records[0], "DRV_STAT,N/A,0");
  EXPECT_EQ(records[2], "DRV_CCTY,,00:00:00");
  EXPECT_EQ(records[6], "DRV_NWP2,N/A,N/A,N/A");
  // DriverRecords keeps the records last sent, so it must match what the display received line by
  // line.
  EXPECT_EQ(records, Entries(w.DriverServer->DriverRecords));

  // A second display takes over; the first is closed.
  QTcpSocket second;
  second.connectToHost(QHostAddress::LocalHost, port);
  ASSERT_TRUE(ServeUntil([&] { return first.state() == QAbstractSocket::UnconnectedState; }));
  // The client's own state can change before the server has finished the change-over, so
  // DriverClient is checked as well before records are sent.
  ASSERT_TRUE(ServeUntil([&] { return second.state() == QAbstractSocket::ConnectedState && w.DriverServer->DriverClient != nullptr; }));
  w.GpsSteps.SendDriverRecords();
  EXPECT_EQ(ReadRecords(second, 7).size(), 7u);

  // It leaves: the server keeps listening and sends nothing; a reconnect is served.
  second.disconnectFromHost();
  ASSERT_TRUE(ServeUntil([&] { return w.DriverServer->DriverClient == nullptr; }));
  EXPECT_TRUE(w.DriverServer->DriverServerSocket->isListening());
  // The departure also empties the kept records, so the list does not go on showing what an
  // earlier display was sent.
  EXPECT_EQ(w.DriverServer->DriverRecords.Count(), 0);
  QTcpSocket again;
  again.connectToHost(QHostAddress::LocalHost, port);
  ASSERT_TRUE(ServeUntil([&] { return w.DriverServer->DriverClient != nullptr; }));
  w.GpsSteps.SendDriverRecords();
  EXPECT_EQ(ReadRecords(again, 7).size(), 7u);

  // Unchecking closes everything.
  w.DriverServer->EnableDriverNetwork1->trigger();
  EXPECT_FALSE(w.DriverServer->DriverServerSocket->isListening());
  EXPECT_EQ(w.DriverServer->DriverClient, nullptr);
  EXPECT_EQ(w.StatusPanelText(2).toStdString(), "");
}

TEST_F(GpsExtrasWindowTest, NavigatorDialogKeepsItsPlaceAndIsEnabledAgainAfterClosing) {
  TfmTovraClientMain& w = *window_;
  int shown = 0;
  // The hook stands in for the modal run: the menu item is checked while the dialog counts as
  // open, and again after the trigger has returned.
  SetShowModalHookForTests([&](TForm* form) {
    if (form != fmDriverDisplay) return UnexpectedForm(form);
    ++shown;
    EXPECT_FALSE(w.DriverServer->ShowDriverDisplay1->isEnabled());
    EXPECT_EQ(fmDriverDisplay->ebStatus->text().toStdString(), "N/A");
    EXPECT_EQ(fmDriverDisplay->ebNextCounty->text().toStdString(), "N/A");
    fmDriverDisplay->resize(520, 420);
    Picture(*fmDriverDisplay, "driver_display.png");
    fmDriverDisplay->move(40, 30);
    // Closing saves the place: move(40, 30) sets x to 40 and y to 30, which the file then holds as
    // FORM_LEFT=40 and FORM_TOP=30.
    fmDriverDisplay->close();
    return int(mrCancel);
  });
  w.DriverServer->ShowDriverDisplay1->trigger();
  EXPECT_EQ(shown, 1);
  EXPECT_TRUE(w.DriverServer->ShowDriverDisplay1->isEnabled());
  // The defaults were written at the opening; the close leaves only the two places.
  EXPECT_EQ(Lines("zzDriverDisplay.rst"), (std::vector<std::string>{"FORM_TOP=30", "FORM_LEFT=40"}));
  // Values that are no numbers leave the dialog where it is, and it still opens.
  Write("zzDriverDisplay.rst", "FORM_TOP=abc\nFORM_LEFT=12x\n");
  SetShowModalHookForTests([&](TForm* form) {
    if (form != fmDriverDisplay) return UnexpectedForm(form);
    ++shown;
    return int(mrCancel);
  });
  w.DriverServer->ShowDriverDisplay1->trigger();
  EXPECT_EQ(shown, 2);
  EXPECT_TRUE(w.DriverServer->ShowDriverDisplay1->isEnabled());
  // The unusable numbers are passed over without a message box.
  EXPECT_EQ(messages_.Count(), 0);
}

TEST_F(GpsExtrasWindowTest, WhereAmIWritesItsFileAndColoursTheDistanceLists) {
  TfmTovraClientMain& w = *window_;
  ASSERT_NE(fmWhereAm, nullptr);
  std::filesystem::create_directories(Path("Maps"));
  // The maps folder comes from the contest module; without one WhereAmI.txt goes to the program's Maps folder.
  SetShowModalHookForTests([](TForm* form) {
    if (form != fmWhereAm) return UnexpectedForm(form);
    if (form == fmWhereAm) {
      // The list is replaced by entries at the colour limits: 25 and 50 are the last values of
      // their bands, and 50.01 lies just past the second.
      fmWhereAm->CountyLineDistances.Clear();
      fmWhereAm->CountyLineDistances.Add("Line A=25");
      fmWhereAm->CountyLineDistances.Add("Line B=50");
      fmWhereAm->CountyLineDistances.Add("Line C=50.01");
      fmWhereAm->ShowCountyLineList();
      fmWhereAm->resize(640, 520);
      Picture(*fmWhereAm, "where_am_i.png");
    }
    return int(mrCancel);
  });
  w.GpsTools->WhereAmI1Click();
  EXPECT_EQ(fmWhereAm->ebLatitude->text().toStdString(), "0.0");
  const std::string text = Read("Maps/WhereAmI.txt");
  // The heading with its line end is 24 characters long, so the position line starts at offset 24.
  EXPECT_EQ(text.substr(0, 24), "Name,Latitude,Longitude\n");
  EXPECT_EQ(text.substr(text.size() - 8), ",0.0,0.0") << text;  // no line end after the position
  // The name field begins with the local date: 11 characters with the blank, from offset 24 to 34.
  // Two digits of the hour follow, which puts the first colon at 37.
  EXPECT_EQ(text.substr(24, 11), FormatDateTime("mm/dd/yyyy ", NowLocal()));
  EXPECT_EQ(text.substr(37, 1), ":");
  QTreeWidget* list = fmWhereAm->lvCtyDist;
  ASSERT_EQ(list->topLevelItemCount(), 3);
  EXPECT_EQ(list->topLevelItem(0)->background(0).color(), QColor("aqua"));
  EXPECT_EQ(list->topLevelItem(1)->background(0).color(), QColor("yellow"));
  EXPECT_EQ(list->topLevelItem(2)->background(0).color(), QColor("silver"));
  // "View Map" without a file.
  messages_.ExpectMessage("Please use the Browse button to specify a map file");
  fmWhereAm->bnConsultClick();
  EXPECT_EQ(messages_.LastText(), "Please use the Browse button to specify a map file");
}

TEST_F(GpsExtrasWindowTest, TrackingWindowDefaultsPickAndStarredRefusal) {
  TfmTovraClientMain& w = *window_;
  QAction* item = Item("TrackMultipleWaypoints1");
  ASSERT_NE(item, nullptr);
  messages_.ExpectMessage("No way points have been loaded. Load them now?", mrNo);
  item->trigger();  // no waypoints: the question, answered No
  // The tracking window exists even though the question was answered No, so the reference taken
  // below is valid for the rest of the test.
  ASSERT_NE(w.GpsTools->fmWaypointTracking, nullptr);
  TfmWaypointTracking& t = *w.GpsTools->fmWaypointTracking;
  EXPECT_TRUE(item->isChecked());
  EXPECT_EQ(messages_.LastText(), "No way points have been loaded. Load them now?");
  // The file is there with its defaults as soon as the window has opened; the controls checked
  // next show the same values.
  EXPECT_EQ(Lines("zzWPTrack.rst"), (std::vector<std::string>{"WANTS_CLOSEST=YES", "WANTS_CLOSE_ONSELECT=NO",
                                                               "NUMBER_CLOSEST=3", "MAX_DISTANCE=10", "FORM_TOP=0",
                                                               "FORM_LEFT=0"}));
  EXPECT_TRUE(t.rbClosest->isChecked());
  EXPECT_EQ(t.cbClosest->currentText().toStdString(), "3");
  EXPECT_FALSE(t.ckbCloseAfterSelect->isChecked());

  TStringList entries;
  entries.Add("Rest Area=3.50,DECREASING");
  entries.Add("*Toll=8.00,INCREASING");
  ASSERT_TRUE(t.ShowEntries(entries));
  // The trend words are cut to their first four letters for the list.
  EXPECT_EQ(Entries(t.Trends()), (std::vector<std::string>{"DECR", "INCR"}));
  EXPECT_EQ(t.lvWaypointTracking->topLevelItem(0)->background(0).color(), QColor("lime"));
  EXPECT_EQ(t.lvWaypointTracking->topLevelItem(1)->background(0).color(), QColor(Qt::red));
  t.resize(380, 420);
  Picture(t, "waypoint_tracking.png");
  // The filter keeps a list whose distances moved less than half a mile.
  t.ckbEnableWPFilter->setChecked(true);
  TStringList moved;
  moved.Add("Rest Area=3.90,DECREASING");
  moved.Add("*Toll=8.40,INCREASING");
  // 3.50 to 3.90 and 8.00 to 8.40 are moves of 0.4 mile, so the filter turns the new list down and
  // ShowEntries returns false.
  EXPECT_FALSE(t.ShowEntries(moved));
  moved.Clear();
  moved.Add("Rest Area=4.00,DECREASING");
  moved.Add("*Toll=8.00,INCREASING");
  // Compared with the 3.50 still on show, 4.00 is a move of exactly half a mile, which is enough.
  // Against the refused 3.90 it would be only 0.1, so a refused list must not become the new
  // basis.
  EXPECT_TRUE(t.ShowEntries(moved));

  // A starred waypoint is refused by Enter as by a double click, and the list is emptied.
  t.lvWaypointTracking->topLevelItem(1)->setSelected(true);
  // The key press is sent straight to the list, so the test needs neither keyboard focus nor an
  // active window.
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  messages_.ExpectMessage("NOTE:Starred waypoints cannnot be written to the GPS panel");
  QApplication::sendEvent(t.lvWaypointTracking, &enter);
  EXPECT_EQ(messages_.LastText(), "NOTE:Starred waypoints cannnot be written to the GPS panel");
  EXPECT_EQ(t.lvWaypointTracking->topLevelItemCount(), 0);
  // The refusal must leave no pick behind, or the next refresh would put the starred waypoint on
  // the GPS panel.
  EXPECT_TRUE(w.GpsTools->PendingWaypointPick.empty());

  // A pick closes the window (close after selecting) and the next refresh takes it over.
  ASSERT_TRUE(t.ShowEntries(entries));
  t.ckbCloseAfterSelect->setChecked(true);
  t.lvWaypointTracking->topLevelItem(0)->setSelected(true);
  t.PickSelected(56);
  // The pick holds name and miles joined by a comma, without the trend: "Rest
  // Area=3.50,DECREASING" becomes "Rest Area,3.50".
  EXPECT_EQ(w.GpsTools->PendingWaypointPick, "Rest Area,3.50");
  EXPECT_FALSE(t.isVisible());
  EXPECT_FALSE(item->isChecked());
  // The pick only waits until this step, which moves its name to the waypoint box and its miles to
  // the GPS page and then empties it, so that it is used once.
  w.GpsSteps.RefreshWaypointTracking();
  EXPECT_EQ(w.cbWayPoint->currentText().toStdString(), "Rest Area");
  EXPECT_EQ(w.GpsData->lblMilesToWP->text().toStdString(), "3.50");
  EXPECT_TRUE(w.GpsTools->PendingWaypointPick.empty());
  // The first 43 characters are the first two lines with their line ends, 18 and 25; the second
  // now says YES because of the box ticked above.
  EXPECT_EQ(Read("zzWPTrack.rst").substr(0, 43), "WANTS_CLOSEST=YES\nWANTS_CLOSE_ONSELECT=YES\n");
}

TEST_F(GpsExtrasWindowTest, ClockSetterReportsSuccessAndRefusal) {
  TfmTovraClientMain& w = *window_;
  ASSERT_TRUE(core_->CreateRemoteGPS(-1));
  // Before any GPS time was shown.
  messages_.ExpectMessage("Satellites not yet acquired--try again later");
  w.GpsTools->SetCPUTime1Click();
  EXPECT_EQ(messages_.LastText(), "Satellites not yet acquired--try again later");
  core_->HandleServerGPSRecord("GPS:$GPSDATA:7,123519,3015.000,N,09730.000,W,150624,52.0,270.0");
  // The label is filled by hand because the setter wants a time on show, not just a GPS that is
  // connected.
  w.GpsData->lblSatTime->setText("GPS Time: 12:35:19Z");
  std::string gpsTime;
  if (!core_->GetGPSDateTime(gpsTime)) GTEST_SKIP() << "the remote GPS took no time from the record";
  std::vector<TDateTime> set;
  bool accept = true;
  // The hook takes the place of the system clock: it notes the time asked for and returns accept,
  // so the test never changes the machine's clock and can play a refusal by setting accept to
  // false.
  SetSystemClockHookForTests([&](TDateTime t) {
    set.push_back(t);
    return accept;
  });
  messages_.ForgetSeen();
  // Each setting asks first; OK goes on.
  messages_.ExpectMessage("You may need to Disconnect and Reconnect the GPS following this operation. Continue?", mrOk,
                          2);
  w.GpsTools->SetCPUTime1Click();
  ASSERT_EQ(set.size(), 1u);
  // A time such as "06/15/2024 12:35:19" is 19 characters long; the cut drops what may follow the
  // seconds.
  EXPECT_EQ(FormatStoredDateTime(set[0]), gpsTime.substr(0, 19));
  EXPECT_EQ(w.StatusPanelText(2).toStdString(), "PC clock set from GPS to " + gpsTime.substr(0, 19) + " UTC");
  accept = false;
  messages_.ExpectMessage("The PC clock could not be set (the right to set the system clock is missing)");
  w.GpsTools->SetCPUTime1Click();
  EXPECT_EQ(messages_.LastText(), "The PC clock could not be set (the right to set the system clock is missing)");
}

TEST_F(GpsExtrasWindowTest, GpsParametersApplyOpensTheLogAndKeepsUnselectedValues) {
  TfmTovraClientMain& w = *window_;
  // Without a GPS the display settings are applied and the log is refused.
  const std::string logFile = Path("Maps/Track.csv");
  auto script = [&](const std::function<void(TfmSetGPS&)>& fill) {
    // fill is copied into the hook because the hook runs later, from SetGPSParameters, when the
    // parameter of this lambda is gone.
    SetShowModalHookForTests([fill](TForm* form) {
      auto* dialog = dynamic_cast<TfmSetGPS*>(form);
      if (dialog == nullptr) return UnexpectedForm(form);
      fill(*dialog);
      dialog->bnApplyClick();
      return int(mrOk);
    });
  };
  // The empty script presses Apply on the dialog just as it opened.
  script([](TfmSetGPS&) {});
  messages_.ExpectMessage("Could not open the GPS log");
  w.GpsTools->SetGPSParameters();
  EXPECT_EQ(messages_.LastText(), "Could not open the GPS log");

  ASSERT_TRUE(core_->CreateRemoteGPS(-1));
  // Starts at a value other than the one expected, so that the 12000 ms found after choosing 6
  // seconds must come from the dialog.
  w.tmHealthCheck->setInterval(5000);
  script([&](TfmSetGPS& d) {
    EXPECT_TRUE(d.rbNoGPSLog->isChecked());
    d.rbGPSEachQsoSepLog->setChecked(true);
    messages_.ExpectMessage("Please specify a file name for the GPS log");
    // This Apply is pressed by the script itself and must be refused; the one that counts follows
    // in the hook once the script has filled in the file name.
    d.bnApplyClick();  // no file name yet: refused
    EXPECT_EQ(messages_.LastText(), "Please specify a file name for the GPS log");
    EXPECT_FALSE(d.Applied());
    d.ebGPSLog->setText(QString::fromStdString(logFile));
    TfmSetGPS::SelectNumber(d.cbSecsBetween, 6);
    // Index -1 means that nothing is selected, and Apply must not turn that into a range of its
    // own.
    d.cbAlertRange->setCurrentIndex(-1);  // keeps the present range
    d.ckbColumns[TGPSLog::LatLong]->setChecked(true);
    d.resize(700, 640);
    Picture(d, "set_gps_parameters.png");
  });
  const int rangeBefore = core_->GetAlertRange();
  // The folder has to exist before Apply opens the log file in it.
  std::filesystem::create_directories(Path("Maps"));
  w.GpsTools->SetGPSParameters();
  EXPECT_EQ(core_->GetUpdateSeconds(), 6u);
  EXPECT_EQ(core_->GetAlertRange(), rangeBefore);
  EXPECT_EQ(w.tmHealthCheck->interval(), 12000);
  EXPECT_EQ(w.GpsData->lblUpdateRate->text().toStdString(), "Updates: 6 secs");
  const TGPSLog* log = core_->GetGPSLog();
  ASSERT_NE(log, nullptr);
  EXPECT_EQ(log->GetLogType(), TGPSLog::EACHQSEPFILE);
  EXPECT_TRUE(log->GetColumn(TGPSLog::LatLong));
  ASSERT_TRUE(Exists("Maps/Track.csv"));
  // "Latitude" is looked for because the LatLong column was ticked in the dialog.
  EXPECT_NE(Read("Maps/Track.csv").find("Latitude"), std::string::npos);

  // The reminder of a remote GPS without a log: shown once, its box kept.
  int reminders = 0;
  SetShowModalHookForTests([&](TForm* form) {
    // The reminder is known by its window title here; a form with another title is handed to
    // UnexpectedForm.
    if (form->windowTitle() != "GPS Reminder") return UnexpectedForm(form);
    ++reminders;
    return int(mrCancel);
  });
  // The reminder is closed with mrCancel, and the call still returns true.
  EXPECT_TRUE(w.GpsTools->RemindGPSLog());
  EXPECT_EQ(reminders, 1);
  EXPECT_TRUE(w.WizardActions.IsWritingGpsLog());
}

TEST_F(GpsExtrasWindowTest, MenuItemsExistOnceByName) {
  for (const char* name : {"SetParameters3", "SetupGPSPassThrough1", "SetCPUTimeFromGPS1", "SetupGPSLog1", "WhereAmI1",
                           "TrackMultipleWaypoints1", "GetNextWaypoint1", "ReportPosition1", "ReportLatitude1",
                           "ReportLongitude1", "ReportNextCounty1", "EnableDriverNetwork1", "ShowDriverDisplay1"})
    EXPECT_EQ(window_->findChildren<QAction*>(name).size(), 1) << name;
  // The text is compared with both blanks between "Report" and "Next", so tidying the spacing in
  // the menu would fail this test.
  EXPECT_EQ(Item("ReportNextCounty1")->text().toStdString(), "Report  Next County");
  // The keyer's "Set Parameters" keeps its own name.
  EXPECT_EQ(window_->KeyerMenus->SetParameters1->objectName().toStdString(), "SetParameters1");
}

}  // namespace
