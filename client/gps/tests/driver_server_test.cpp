// The driver display server on its own, without the main window: its two menu items, the port dialog's
// refusal, one display on loopback fed from the handed controls and replaced by the next, switching off,
// and the navigator dialog filled from the next-crossing panel and the core's track status.
#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QStatusBar>
#include <QTableWidget>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QWidget>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "client/core/Appunit.h"
#include "client/gps/Driverdisplay.h"
#include "client/gps/Driverserver.h"
#include "client/gps/Gpspaint.h"
#include "platform/core/Paths.h"
#include "platform/ui/Form.h"
#include "platform/ui/Messages.h"
#include "platform/ui/tests/BoxWatcher.h"
#include "platform/core/tests/HangBound.h"

namespace {

// The grid takes ownership of the new item and deletes one already in that cell, so a test can
// fill the same cell again and frees nothing itself.
void SetCell(QTableWidget* grid, int row, int column, const char* text) {
  grid->setItem(row, column, new QTableWidgetItem(text));
}

// CR LF records from a display until n have come.
std::vector<std::string> ReadRecords(QTcpSocket& client, size_t n) {
  std::vector<std::string> records;
  std::string pending;
  // qWaitFor runs the event loop between calls of the condition, so the server can write while the
  // client waits in the same thread. A plain blocking read would keep the server from ever being
  // served.
  QTest::qWaitFor([&] {
    pending += client.readAll().toStdString();
    // One read may bring half a record or several. With "A\r\nB\r\nC" pending, A and B are stored
    // and C waits for the next read; end + 2 drops the CR LF along with the text.
    for (size_t end; (end = pending.find("\r\n")) != std::string::npos; pending.erase(0, end + 2))
      records.push_back(pending.substr(0, end));
    return records.size() >= n;
  }, kHangBoundMs);
  // After a timeout this holds fewer than n records, and a large read can give more, so a caller
  // checks the size before it indexes.
  return records;
}

// Listening on port 0 makes the system choose an unused port. The probe closes as it goes out of
// scope, which leaves the number free for the server under test.
quint16 FreePort() {
  QTcpServer probe;
  probe.listen(QHostAddress::LocalHost, 0);
  return probe.serverPort();
}

class DriverServerTest : public testing::Test {
 protected:
  // Everything built here has window_ as its parent, so deleting the window frees the menus,
  // grids, labels, dialog and server together.
  DriverServerTest() : window_(new QWidget) {
    // The process number keeps test programs running side by side out of each other's folder.
    folder_ = std::filesystem::temp_directory_path() / ("driver_server_test_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder_);
    // Set before the dialog and the server exist, so that their files land in the throw-away
    // folder; the navigator test looks for zzDriverDisplay.rst there.
    SetProgramFolderForTests(folder_.string());
    TovraClientApp = &core_;
    gps_ = new QMenu("GPS", window_);
    // With an item already in the menu, the check of actions().back() can tell an item added at
    // the end from one put in front.
    gps_->addAction("Local GPS");
    display_ = new QMenu("Display", window_);
    totals_ = new QTableWidget(3, 2, window_);
    youAreIn_ = new QTableWidget(4, 3, window_);
    // The county after the first dash is the next one: EFGH here, and IJKL from "ABCD-IJKL".
    nextCrossing_ = new QLabel("ABCD-EFGH-12:00", window_);
    miles_ = new QLabel("12.4", window_);
    statusBar_ = new QStatusBar(window_);
    dialog_ = new TfmDriverDisplay(window_);
    server_ = new TDriverDisplayServer(window_, {.Window = window_,
                                                 .GpsMenu = gps_,
                                                 .DisplayMenu = display_,
                                                 .Totals = totals_,
                                                 .YouAreIn = youAreIn_,
                                                 .NextCrossing = nextCrossing_,
                                                 .MilesToCounty = miles_,
                                                 .StatusBar = statusBar_,
                                                 .ShowStatus = [this](int panel, const std::string& text) {
                                                   // Joins panel number and text, so that one
                                                   // comparison such as "2:Listening..." covers both.
                                                   status_.push_back(std::to_string(panel) + ":" + text);
                                                 },
                                                 .CenterForm = [](QWidget*) {},
                                                 .Display = [this] { return dialog_; }});
  }
  // The hook is cleared first because it may refer to locals of a test that has ended. The window
  // goes while core_ is still alive and TovraClientApp still points to it.
  ~DriverServerTest() override {
    SetShowModalHookForTests({});
    delete window_;
    TovraClientApp = nullptr;
    std::filesystem::remove_all(folder_);
  }
  // The port dialog answered with this text.
  void AnswerPort(const std::string& text) {
    // The text is captured by value, since the hook stays in place after this call has returned
    // and is used by a later trigger.
    SetShowModalHookForTests([text](TForm* form) {
      auto* dialog = dynamic_cast<TfmSetDriverPort*>(form);
      if (dialog == nullptr) return UnexpectedForm(form);
      dialog->ebDriverPort->setText(QString::fromStdString(text));
      dialog->bnApplyClick();
      // mrOk is returned even when Apply has refused the text, so the server cannot take this
      // result alone as leave to listen.
      return int(mrOk);
    });
  }

  std::filesystem::path folder_;
  TTovraClientApp core_;
  TBoxWatcher messages_{TBoxWatcher::kReadAfterwards};
  QWidget* window_;
  QMenu *gps_, *display_;
  QTableWidget *totals_, *youAreIn_;
  QLabel *nextCrossing_, *miles_;
  QStatusBar* statusBar_;
  TfmDriverDisplay* dialog_;
  TDriverDisplayServer* server_;
  std::vector<std::string> status_;
};

TEST_F(DriverServerTest, ItemsStandAtTheEndOfTheirMenusUnderTheWindow) {
  EXPECT_EQ(gps_->actions().back(), server_->EnableDriverNetwork1);
  EXPECT_EQ(server_->EnableDriverNetwork1->text(), "Enable Driver Network");
  EXPECT_TRUE(server_->EnableDriverNetwork1->isCheckable());
  EXPECT_EQ(display_->actions().back(), server_->ShowDriverDisplay1);
  EXPECT_EQ(server_->ShowDriverDisplay1->text(), "Show Driver Display");
  // findChildren searches the whole tree below the window, so a size of one rules out both a
  // missing object and a second one of the same name.
  for (const char* name : {"EnableDriverNetwork1", "ShowDriverDisplay1", "DriverServerSocket"})
    EXPECT_EQ(window_->findChildren<QObject*>(name).size(), 1) << name;
}

TEST_F(DriverServerTest, ServesOneDisplayFromTheHandedControlsUntilSwitchedOff) {
  AnswerPort("77x");
  // Each trigger flips the check mark. This one checks the item and asks for a port, the next only
  // unchecks it, and the third asks again.
  server_->EnableDriverNetwork1->trigger();
  EXPECT_FALSE(server_->DriverServerSocket->isListening());
  EXPECT_TRUE(server_->EnableDriverNetwork1->isChecked()) << "unchecking brings the dialog back";
  EXPECT_EQ(messages_.LastText(), "'77x' is not a valid port number (1 to 65535)");
  server_->EnableDriverNetwork1->trigger();

  const quint16 port = FreePort();
  AnswerPort(std::to_string(port));
  server_->EnableDriverNetwork1->trigger();
  ASSERT_TRUE(server_->DriverServerSocket->isListening());
  EXPECT_EQ(status_.back(), "2:Listening...");
  EXPECT_EQ(core_.Network.DriverPort, port);

  // Rows 1 and 2 of the first column become the two numbers of DRV_SCOR; row 1 of the other grid
  // gives the county of DRV_CCTY.
  SetCell(totals_, 1, 0, "212");
  SetCell(totals_, 2, 0, "48");
  SetCell(youAreIn_, 1, 0, "ABCD");
  QTcpSocket first;
  first.connectToHost(QHostAddress::LocalHost, port);
  ASSERT_TRUE(QTest::qWaitFor([&] { return server_->DriverClient != nullptr; }, kHangBoundMs));
  EXPECT_EQ(status_.back(), "2:DriverServerSocket: Client Connected");
  server_->Refresh();
  const std::vector<std::string> records = ReadRecords(first, 7);
  ASSERT_EQ(records.size(), 7u);
  // The comparison stops after the 16 characters up to the second total's comma, because the score
  // behind them is not set by this test.
  EXPECT_EQ(records[1].substr(0, 16), "DRV_SCOR,212,48,");
  EXPECT_EQ(records[2], "DRV_CCTY,ABCD,00:00:00");
  EXPECT_EQ(records[3].substr(0, 14), "DRV_NCTY,EFGH,");
  EXPECT_EQ(records, std::vector<std::string>(server_->DriverRecords.begin(), server_->DriverRecords.end()));

  QTcpSocket second;
  second.connectToHost(QHostAddress::LocalHost, port);
  // The closing of the first display shows that the server has taken the second. The second's own
  // connected state is not enough, as a connection can still be waiting in the listen queue.
  ASSERT_TRUE(QTest::qWaitFor([&] { return first.state() == QAbstractSocket::UnconnectedState; }, kHangBoundMs));
  ASSERT_TRUE(QTest::qWaitFor([&] { return second.state() == QAbstractSocket::ConnectedState; }, kHangBoundMs));
  server_->Refresh();
  EXPECT_EQ(ReadRecords(second, 7).size(), 7u);

  // Painted red beforehand, so that the empty colour at the end proves that switching off cleared
  // it.
  PaintPanel(statusBar_, {"red", ""});
  server_->EnableDriverNetwork1->trigger();
  EXPECT_FALSE(server_->DriverServerSocket->isListening());
  EXPECT_EQ(server_->DriverClient, nullptr);
  EXPECT_EQ(server_->DriverRecords.Count(), 0);
  EXPECT_EQ(status_.back(), "2:");
  EXPECT_EQ(PanelColour(statusBar_), "");
}

TEST_F(DriverServerTest, NavigatorDialogShowsTheCrossingAndTrackStatus) {
  struct Case {
    const char* Crossing;
    int Status;
    const char* Next;
    const char* Track;
  };
  const Case cases[] = {{"ABCD-EFGH-12:00", 2, "EFGH", "On Track"},
                        {"ABCD-IJKL", 1, "IJKL", "Off Track"},
                        {"No County Line Found", 0, "N/A", "N/A"}};
  SetCell(youAreIn_, 1, 0, "ABCD");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Crossing);
    nextCrossing_->setText(c.Crossing);
    // Status and crossing are set before the trigger because the dialog is already filled when the
    // hook sees it.
    core_.NextCountyStatus = c.Status;
    int shown = 0;
    SetShowModalHookForTests([&](TForm* form) {
      EXPECT_EQ(form, dialog_);
      ++shown;
      EXPECT_TRUE(server_->DriverDisplayOpen);
      EXPECT_FALSE(server_->ShowDriverDisplay1->isEnabled());
      EXPECT_EQ(dialog_->ebCurCounty->text(), "ABCD");
      EXPECT_EQ(dialog_->ebMilesToNext->text(), "12.4");
      EXPECT_EQ(dialog_->ebNextCounty->text(), c.Next);
      EXPECT_EQ(dialog_->ebStatus->text(), c.Track);
      return int(mrCancel);
    });
    server_->ShowDriverDisplay1->trigger();
    // The checks on the dialog sit inside the hook and would be skipped silently if it never ran;
    // the count rules that out.
    EXPECT_EQ(shown, 1);
    EXPECT_FALSE(server_->DriverDisplayOpen);
    EXPECT_TRUE(server_->ShowDriverDisplay1->isEnabled());
  }
  EXPECT_TRUE(std::filesystem::exists(folder_ / "zzDriverDisplay.rst"));
}

}  // namespace
