// TNetworkWindowSection: the main window's network client and team operation side: the Network menu,
// the network status panels, the team network with its access dialog, and the steps other parts call.
#pragma once

#include <functional>
#include <string>

class TfmTovraClientMain;
class QAction;
class QPlainTextEdit;
class TNetworkStatus;
class TNetworkMenu;
class TTeamNetwork;
class TfmNetwork;

class TNetworkWindowSection {
 public:
  bool IsConnectedToServer = false;
  // ---- network client and team operation (Tovraclientmain_network.cpp)
  // Builds the network menu, the status panels and the network messages page; called by the constructor.
  void CreateNetworkParts();
  // The network client and the team operation: the access dialog and its client, the alive check, the
  // band operators, the Field Day hand-overs, the QSY request and the local or team view of the log.
  TTeamNetwork* TeamNetwork = nullptr;
  // TeamNetwork's steps that the GPS side, the closing, the entry and the radio side call.
  TfmNetwork* NetworkDialog();
  void NetworkServer1Click();
  bool RequestServerDisconnect();
  void CloseNetwork();
  // The resumed log has been read back: the team's changes held meanwhile join it.
  void TeamLogResumed();
  void ShowNetErrorAdvice();
  void RefillLogList();
  void RequestQSY1Click();
  QAction* RequestQSY1 = nullptr;  // in the Radio menu
  TNetworkMenu* NetworkMenu = nullptr;  // the "Network" menu, the network messages page and the notes
  QAction* ViewTeamLog1 = nullptr;
  QAction* ServerGPS1 = nullptr;  // "Connect to Server GPS" (the GPS side gives it its action)
  TNetworkStatus* NetworkStatus = nullptr;  // pnNetworkStatus .. pnContestMatch and the band operators grid's rows
  QPlainTextEdit* moRcvdCmds = nullptr;  // NetworkMenu's received commands
  // The note dialog addressed to one operator ("" for a new note to everybody); the note side installs it.
  std::function<void(const std::string& target)> OpenNoteDialog;
  // ---- end of network client and team operation

 protected:
  TNetworkWindowSection() = default;  // only the window is made of it
  ~TNetworkWindowSection() = default;

 private:
  TfmTovraClientMain& Window();  // *this as the window, defined in Tovraclientmain_network.cpp
  const TfmTovraClientMain& Window() const;
};
