// The driver display server and the navigator dialog of the main window (see Driverserver.h).
#include "client/gps/Driverserver.h"

#include <QAction>
#include <QHostAddress>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QStatusBar>
#include <QTableWidget>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTreeWidget>

#include "client/core/Appunit.h"
#include "client/gps/Driverdisplay.h"
#include "client/gps/Gpspaint.h"
#include "platform/core/Paths.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Messages.h"
#include "platform/ui/QtText.h"

namespace {

// Serves driver records over TCP to one display at a time and fills the navigator dialog from the
// same GPS values. The menu item leads through the port dialog to listening; an arriving
// connection becomes DriverClient, and Refresh then sends it a new set of records. DriverClient is
// the state the parts share: while it is null nothing is sent, and signals of a socket it no
// longer names are ignored. Switching off, a socket error and a failed write all end in
// CloseDriverServer, which drops the client, closes the listener and unchecks the menu item. Grid
// cells that do not exist read as empty text.
std::string CellText(const QTableWidget* grid, int row, int column) {
  const QTableWidgetItem* cell = grid != nullptr ? grid->item(row, column) : nullptr;
  return cell != nullptr ? FromQString(cell->text()) : std::string();
}

}  // namespace

TDriverDisplayServer::TDriverDisplayServer(QObject* owner, const TDriverDisplayControls& controls)
    : QObject(owner), controls_(controls) {
  DriverServerSocket = new QTcpServer(this);
  DriverServerSocket->setObjectName("DriverServerSocket");
  EnableDriverNetwork1 = NewNamed<QAction>(controls.Window, "EnableDriverNetwork1", "Enable Driver Network");
  EnableDriverNetwork1->setCheckable(true);
  if (controls.GpsMenu != nullptr) controls.GpsMenu->addAction(EnableDriverNetwork1);
  // triggered comes from the user's click and not from setChecked, so CloseDriverServer can
  // uncheck the item without running this handler again.
  connect(EnableDriverNetwork1, &QAction::triggered, this, [this] { EnableDriverNetwork1Click(); });
  ShowDriverDisplay1 = NewNamed<QAction>(controls.Window, "ShowDriverDisplay1", "Show Driver Display");
  if (controls.DisplayMenu != nullptr) controls.DisplayMenu->addAction(ShowDriverDisplay1);
  connect(ShowDriverDisplay1, &QAction::triggered, this, [this] { ShowDriverDisplay1Click(); });

  // A new connection replaces the one being served, so that a display reconnecting after a drop is
  // served at once; listening goes on while a client is served.
  connect(DriverServerSocket, &QTcpServer::newConnection, this, [this] {
    // Takes every connection waiting; when several came together, the last one stays and the
    // others are dropped.
    while (QTcpSocket* client = DriverServerSocket->nextPendingConnection()) {
      // Must come before the pointer is overwritten, or the old socket would stay open with nobody
      // holding it.
      DropDriverClient();
      DriverClient = client;
      controls_.ShowStatus(2, "Connect to: " + FromQString(client->peerAddress().toString()));
      controls_.ShowStatus(2, "DriverServerSocket: Client Connected");
      connect(client, &QTcpSocket::disconnected, this, [this, client] {
        if (client != DriverClient) return;
        DriverClient = nullptr;
        DriverRecords.Clear();
        // The socket is still emitting this signal, so it is deleted later from the event loop and
        // not here.
        client->deleteLater();
      });
      connect(client, &QTcpSocket::errorOccurred, this, [this, client](QAbstractSocket::SocketError error) {
        // A display that hangs up is left to the disconnected handler, and listening goes on.
        // Other errors of the current client shut the whole server.
        if (client != DriverClient || error == QAbstractSocket::RemoteHostClosedError) return;
        ShowMessage("Shutting down driver connection due to network error. Please check driver device, "
                    "re-enable network, and attempt to reconnect");
        CloseDriverServer();
      });
    }
  });
}

void TDriverDisplayServer::Refresh() {
  // Returns at once without a client, so the dialog below is filled even when no display is
  // connected.
  SendDriverRecords();
  // While the dialog is open every refresh fills it too.
  if (DriverDisplayOpen && TovraClientApp != nullptr) UpdateDriverDisplay(TovraClientApp->NextCountyStatus);
}

void TDriverDisplayServer::DropDriverClient() {
  if (DriverClient == nullptr) return;
  QTcpSocket* client = DriverClient;
  // Cleared first, so that a handler comparing its socket with DriverClient no longer takes this
  // one for the current client.
  DriverClient = nullptr;
  // abort() can emit disconnected at once; cutting the signals first keeps that handler from
  // running in the middle of the drop.
  client->disconnect(this);
  client->abort();
  client->deleteLater();
}

// Does no harm when nothing is open, so it also serves to clear the ground before listening on
// another port. The menu item ends unchecked; a caller that goes on to listen must check it again.
void TDriverDisplayServer::CloseDriverServer() {
  DropDriverClient();
  DriverRecords.Clear();
  DriverServerSocket->close();
  EnableDriverNetwork1->setChecked(false);
}

void TDriverDisplayServer::SendDriverRecords() {
  if (DriverClient == nullptr || TovraClientApp == nullptr) return;
  TTovraClientApp& core = *TovraClientApp;
  TDriverRecordInputs in;
  in.NextCountyStatus = core.NextCountyStatus;
  int sixty = 0, hour = 0;
  // Only the ten-minute rate goes into the records; the other two are there because the call fills
  // three.
  core.GetRates(in.TenMinuteRate, sixty, hour);
  in.QsoTotal = CellText(controls_.Totals, 1, 0);
  in.MultTotal = CellText(controls_.Totals, 2, 0);
  in.Score = core.GetTotalScore();
  in.County = CellText(controls_.YouAreIn, 1, 0);
  // Zeroed and one byte longer than the length passed, so nine characters still end in a zero. An
  // empty time is sent as "00:00:00".
  char time[10] = {};
  core.GetCountyTimeLong(time, 9);
  in.CountyTime = time[0] != '\0' ? time : "00:00:00";
  in.NextCrossing = FromQString(controls_.NextCrossing->text());
  in.TimeToNext = core.GetTimeToNextCountyText();
  in.MilesToNext = core.GetDistanceToNextCountyText();
  // Three, to match the three waypoint records BuildDriverRecords makes.
  core.ListNearestWaypoints(in.NearestWaypoints, 3);
  in.SpeedMph = core.GetSpeed();
  DriverRecords = BuildDriverRecords(in);
  for (const std::string& record : DriverRecords) {
    // TCP keeps no borders between writes, so the line end is what separates one record from the
    // next.
    const std::string line = record + "\r\n";
    if (DriverClient->write(line.data(), static_cast<qint64>(line.size())) < 0) {
      MessageDlg("Network error - check network connections", "Driver network", mbOK, mrOk, mtError);
      // Clears DriverRecords, the very list this loop walks, and sets DriverClient to null, so the
      // return must follow directly.
      CloseDriverServer();
      return;
    }
  }
}

void TDriverDisplayServer::UpdateDriverDisplay(int status) {
  // Both an unset callback and a dialog not made yet mean there is nothing to fill.
  TfmDriverDisplay* form = controls_.Display ? controls_.Display() : nullptr;
  if (form == nullptr || TovraClientApp == nullptr) return;
  TTovraClientApp& core = *TovraClientApp;
  TfmDriverDisplay& display = *form;
  display.ebCurCounty->setText(ToQString(CellText(controls_.YouAreIn, 1, 0)));
  display.ebMilesToNext->setText(controls_.MilesToCounty->text());
  display.ebTimeToNext->setText(ToQString(core.GetTimeToNextCountyText().substr(0, 9)));
  const std::string crossing = FromQString(controls_.NextCrossing->text());
  const std::string next = NextCountyOfCrossingText(crossing);
  // A text without a dash shows "N/A". With a dash but no county to read from it, neither branch
  // runs and the box keeps what it showed before.
  if (crossing.find('-') == std::string::npos)
    display.ebNextCounty->setText("N/A");
  else if (!next.empty())
    display.ebNextCounty->setText(ToQString(next));
  display.ebStatus->setText(status == 2 ? "On Track" : status == 1 ? "Off Track" : "N/A");
  // Done before the list is asked for, so that the distances belong to the present position.
  core.UpdateWaypointDistances(core.GetLatitudeDecimal(), core.GetLongitudeDecimal());
  TStringList nearest;
  // One more than the records carry; the dialog's list is not tied to their three.
  core.ListNearestWaypoints(nearest, 4);
  QTreeWidget* list = display.lvWaypointTracking;
  // Holds back painting while the rows are rebuilt, and must be switched on again at the end or
  // the list stays frozen.
  list->setUpdatesEnabled(false);
  list->clear();
  for (const std::string& row : nearest) {
    // In "DEPOT=12.5,-" the marks stand at 5 and 10, which gives "DEPOT" and the four characters
    // "12.5". A row lacking either mark is skipped.
    const size_t equals = row.find('='), comma = row.find(',', equals == std::string::npos ? 0 : equals);
    if (equals == std::string::npos || comma == std::string::npos) continue;
    // Made with the list as parent, the item is added and owned by it; clear() deletes it at the
    // next fill.
    auto* item = new QTreeWidgetItem(list, {ToQString(row.substr(0, equals)),
                                            ToQString(row.substr(equals + 1, comma - equals - 1))});
    item->setTextAlignment(1, Qt::AlignRight);
  }
  list->setColumnWidth(0, 200);
  list->setColumnWidth(1, 130);
  list->setUpdatesEnabled(true);
}

void TDriverDisplayServer::ShowDriverDisplay1Click() {
  TfmDriverDisplay* display = controls_.Display ? controls_.Display() : nullptr;
  if (display == nullptr) return;
  // Keeps the dialog from being opened a second time while it is up.
  ShowDriverDisplay1->setEnabled(false);
  display->SettingsPath = PathJoin(ProgramFolder(), "zzDriverDisplay.rst");
  display->LoadPosition();
  // Set before ShowModal, whose event loop lets GPS refreshes go on; Refresh fills the dialog only
  // while this is true.
  DriverDisplayOpen = true;
  // Fills the dialog before it appears, so it need not wait for the next refresh.
  UpdateDriverDisplay(TovraClientApp != nullptr ? TovraClientApp->NextCountyStatus : 0);
  display->ShowModal();
  display->SavePosition();  // also after Escape, which closes without a close event
  DriverDisplayOpen = false;
  ShowDriverDisplay1->setEnabled(true);
}

void TDriverDisplayServer::EnableDriverNetwork1Click() {
  // Qt has already toggled the item when triggered arrives, so unchecked here means the user
  // switched the network off.
  if (!EnableDriverNetwork1->isChecked()) {
    CloseDriverServer();
    controls_.ShowStatus(2, "");
    PaintPanel(controls_.StatusBar, {"", ""});
    return;
  }
  int port = TovraClientApp != nullptr ? TovraClientApp->Network.DriverPort : 777;
  TfmSetDriverPort dialog(controls_.Window);
  controls_.CenterForm(&dialog);
  dialog.ebDriverPort->setText(QString::number(port));
  dialog.ShowModal();
  // After Cancel the code goes on to listen on the port set above.
  if (dialog.Applied()) {
    // The old listener must be closed before a new port can be listened on. This unchecks the
    // item, hence the next line.
    CloseDriverServer();
    EnableDriverNetwork1->setChecked(true);
    if (!ParseDriverPort(FromQString(dialog.ebDriverPort->text()), port)) {
      // The item stays checked: unchecking and checking again brings the port dialog back.
      ShowMessage("'" + FromQString(dialog.ebDriverPort->text()) + "' is not a valid port number (1 to 65535)");
      return;
    }
    // Kept in the core, so the dialog offers this port next time.
    if (TovraClientApp != nullptr) TovraClientApp->Network.DriverPort = port;
  }
  // Fails, for one, when another program holds the port; the item is then unchecked to show that
  // nothing listens.
  if (!DriverServerSocket->listen(QHostAddress::Any, static_cast<quint16>(port))) {
    ShowMessage("The driver network could not listen on port " + std::to_string(port) + ": " +
                FromQString(DriverServerSocket->errorString()));
    EnableDriverNetwork1->setChecked(false);
    return;
  }
  controls_.ShowStatus(2, "Listening...");
}
