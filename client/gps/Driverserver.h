// The driver display server of the main window: "Enable Driver Network" in the GPS menu listens for one
// driver display over TCP on the main loop and sends it the driver records at every GPS refresh;
// "Show Driver Display" in the Display menu opens the large-print navigator dialog. The window owns one,
// `DriverServer`, made from the few controls it reads.
#pragma once

#include <QObject>

#include <functional>
#include <string>

#include "platform/core/TStringList.h"

class QAction;
class QLabel;
class QMenu;
class QStatusBar;
class QTableWidget;
class QTcpServer;
class QTcpSocket;
class QWidget;
class TfmDriverDisplay;

struct TDriverDisplayControls {
  QWidget* Window = nullptr;          // parent of the menu items and the port dialog
  QMenu* GpsMenu = nullptr;           // "GPS": "Enable Driver Network" goes at its end
  QMenu* DisplayMenu = nullptr;       // "Display": "Show Driver Display"
  QTableWidget* Totals = nullptr;     // sgTotals: QSOs and multipliers in its first column
  QTableWidget* YouAreIn = nullptr;   // sgYouAreIn: the county in its first cell below the captions
  QLabel* NextCrossing = nullptr;     // pnNextCross ("FROM-TO-...")
  QLabel* MilesToCounty = nullptr;    // lblMilesToCty
  QStatusBar* StatusBar = nullptr;    // sbStatus, painted plain when the network is switched off
  std::function<void(int panel, const std::string& text)> ShowStatus;
  std::function<void(QWidget* form)> CenterForm;
  // The navigator dialog: a standing form made after the window, so it is asked for when needed.
  std::function<TfmDriverDisplay*()> Display;
};

class TDriverDisplayServer : public QObject {
 public:
  TDriverDisplayServer(QObject* owner, const TDriverDisplayControls& controls);

  QTcpServer* DriverServerSocket = nullptr;
  QTcpSocket* DriverClient = nullptr;  // the one display served; a new connection replaces it
  TStringList DriverRecords;           // the records of the last send
  QAction *ShowDriverDisplay1 = nullptr, *EnableDriverNetwork1 = nullptr;
  bool DriverDisplayOpen = false;

  // One GPS refresh: the records to the display served and, while it is open, the navigator dialog.
  void Refresh();
  void SendDriverRecords();
  void UpdateDriverDisplay(int status);
  void ShowDriverDisplay1Click();
  void EnableDriverNetwork1Click();
  void CloseDriverServer();

 private:
  void DropDriverClient();  // closes the display being served, if any
  TDriverDisplayControls controls_;
};
