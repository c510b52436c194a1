// The network's standing on the main window: the status panels of the general status page (in the
// network or not, the position and operator ID the server granted, the contest match) and the band
// operators grid of the team (one row per band: operator and frequency, the own row aqua). It shows what
// it is told and reaches neither the window nor the network client; the window owns one,
// `NetworkStatus`, made with the network parts.
#pragma once

#include <QObject>

#include <functional>
#include <string>

class QLabel;
class QTableWidget;
class QWidget;

struct TNetworkStatusControls {
  QWidget* StatusPage = nullptr;     // tsGenStatus: the panels go first into its column
  QTableWidget* BandOps = nullptr;   // sgBandOps, its band column filled by the window
  // A band operator's row double-clicked: the note dialog addressed to that operator.
  std::function<void(const std::string& op)> OpenNote;
};

class TNetworkStatus : public QObject {
 public:
  TNetworkStatus(QObject* owner, const TNetworkStatusControls& controls);

  QLabel *pnNetworkStatus = nullptr, *pnPosStatus = nullptr, *pnOpIDStatus = nullptr, *pnContestMatch = nullptr;
  int OwnBandOpsRow = -1, SelectedBandOpsRow = -1;

  void ShowNetworkStatus(bool inNetwork);
  // The alive check's answer: "Check Server" while the server is silent.
  void ShowServerAlive(bool alive);
  void ShowPositionStatus(const std::string& position, bool free);
  // The position and operator ID panels show only while networked.
  void ShowNetworkedPanels(bool networked);
  void ShowOperatorId(const std::string& operatorId, bool free);
  void ShowContestMatch(bool networked, bool matches, const std::string& record);

  // A band operator record into the grid; ownOperator's row stands out (none without one).
  void UpdateBandOps(const std::string& record, const std::string* ownOperator);
  // A clearing record: one band's row, or every row when it names no band.
  void ClearBandOps(const std::string& record);
  void PaintBandOps();
  void sgBandOpsSelectCell(int row, int col);
  void sgBandOpsDblClick();

 private:
  int FindOwnBandOpsRow(const std::string* ownOperator) const;

  TNetworkStatusControls controls_;
};
