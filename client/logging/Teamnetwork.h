// The network client on the main window: the access dialog and its client's events, the server alive
// check, the band operators, the Field Day hand-overs, the QSY request and the local or team view of the
// log. The window owns one, `TeamNetwork`, made with the network parts from the few controls and steps
// it uses; the status panels are `TNetworkStatus`, the Network menu and the notes `TNetworkMenu`.
#pragma once

#include <QObject>

#include <functional>
#include <string>

class QAction;
class QLineEdit;
class QTableWidget;
class QTimer;
class QWidget;
class TfmNetwork;
class TLogListView;
class TNetworkMenu;
class TNetworkStatus;
namespace tovra::logging { class TLogServices; }

struct TTeamNetworkControls {
  TLogListView* LogList = nullptr;       // lvMainLog: the local or the team view of the log
  QAction *ViewLocalLog = nullptr, *ViewTeamLog = nullptr;  // each checks itself and unchecks the other
  QAction *ServerGps = nullptr, *ShowMessages = nullptr;    // enabled once signed in
  QTimer* ServerCheck = nullptr;         // tmServerCheck: the server alive check
  QTableWidget* BandOps = nullptr;       // sgBandOps: shown while signed in
  QWidget* EntryPanels[2] = {};          // pnLeftQSOEntry, pnRightQSOEntry: framed red while disabled
  QLineEdit* Entries[2] = {};            // ebLeftQSOEntry, ebRightQSOEntry
  TNetworkMenu* Menu = nullptr;
  TNetworkStatus* Status = nullptr;
  bool* Connected = nullptr;             // the window's IsConnectedToServer
  std::function<tovra::logging::TLogServices&()> Logs;
  std::function<void(QWidget* form)> CenterForm;
  std::function<void(int panel, const std::string& text)> ShowStatus;
  std::function<std::string(int panel)> StatusText;
  std::function<void()> UpdateCaption, SaveChangedSettings, FocusQsoEntry, ApplyLogColumnWidths;
  std::function<void()> ResetCountyTimers, RefreshScore;
  std::function<void()> RebuildPositionRates;  // this position's rates again from its log file
  std::function<bool(const std::string& line)> AddQsoToLog;  // false when the line could not be written
  std::function<void(const std::string& record)> ShowTeamRates, HandleServerGps, AddServerSpot;
  std::function<void(bool enabled)> ShowSpotStatus;
  std::function<std::string(int side)> EntryCall;
  std::function<bool()> RecalcOnRevision;  // "Recalc Score On Each Log Revision" is checked
  // The "QSY" message ("" without one) and the exchange as the keyer sends it.
  std::function<std::string()> QsyMessage, SentExchange;
};

class TTeamNetwork : public QObject {
 public:
  TTeamNetwork(QObject* owner, const TTeamNetworkControls& controls);

  // The network access dialog, its client wired to the window on first use (nullptr without one).
  TfmNetwork* NetworkDialog();
  void NetworkServer1Click();
  void ShowNetworkDialog();
  // The resume of a networked position: it signs in again by itself with what its restart files
  // hold, and says so; when the server is not there or refuses, the access dialog opens as at
  // "Network Access".
  void ResumeSignIn();
  // The resumed log has been read back: the team's changes that came meanwhile join it now.
  void LogResumed();
  void ModifyPosition1Click();
  void ShowNetworkStatus();
  void ShowPositionStatus();
  void ShowOperatorIdStatus();
  void ShowContestMatch(bool matches, const std::string& record);
  void tmServerCheckTimer();
  // Sends the server the disconnect request; true when it was sent (the close query then waits).
  bool RequestServerDisconnect();
  void CloseNetwork();
  void ShowNetErrorAdvice();
  void UpdateBandOps(const std::string& record);
  void ClearBandOps(const std::string& record);
  // The operator's own choice of view stands for the session; until then a position signed in to a
  // team sees the team's log, the one its score counts.
  void ViewLocalLog1Click();
  void ViewTeamLog1Click();
  void OnFieldDayBonusEvent();
  void OnFieldDayGotaEvent();
  // Shows the log list as the logging services hold it (after a team change, a merge or an archive).
  void RefillLogList();
  // The log line of a team QSO, already scored, into the log list, its file and the score.
  void AddTeamQsoToLog(const std::string& line);
  bool positionRatesDue_ = false;
  // Radio menu "Request QSY": the QSY message with "?" on the logging side's keyer (CW only), then the
  // QSY request dialog with the ways that can be used enabled.
  void RequestQSY1Click();

  bool ServerCheckSuspended = false;

 private:
  void Status(const std::string& text) const;
  // A text the operator must get to read (the sign-in's outcome): the display of received records,
  // which shares its panel, leaves it standing for LastingStatusMs; then the panel shows the last
  // record received meanwhile (nothing when none came), unless another text has taken it since.
  void LastingStatus(const std::string& text);
  void EndLastingStatus();
  // What follows the access dialog's close: signed in, the window's team parts; else they go off.
  void AfterAccessDialog(TfmNetwork* dialog);

  TTeamNetworkControls controls_;
  bool logViewChosen_ = false;
  QTimer* lastingStatus_ = nullptr;  // runs while a lasting text stands
  std::string lastingText_, receivedMeanwhile_;
  // The resumed position's sign-in text: said once the resume is done, whose own status texts would
  // take its place.
  std::string signedInAgain_;
};
