// County-line operation from the main window: starting it from the logging radio's entry side with the
// county rows of the contest module, the county-line dialog's key table from the command panel, the
// county made current in the messages, the revision of the county QSOs the dialog logged, and what a
// contest menu command's result asks of it. The window owns one, `CountyLine`.
#pragma once

#include <QObject>

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class QLineEdit;
class QWidget;
class TLogListView;
class TMessageEngine;
namespace tovra::logging { struct TLogServices; }

struct TCountyLineControls {
  QWidget* Window = nullptr;  // where the Keyer menu's leading zeros item is found by name
  QLineEdit *LeftFrequency = nullptr, *RightFrequency = nullptr;  // ebLeftFreq, ebRightFreq
  TLogListView* MainLog = nullptr;                                // lvMainLog
  std::string *CurrentCounty = nullptr, *NextCounty = nullptr;   // the window's counties
  bool* Started = nullptr;  // the window's MultiCountyStarted: once per run, then only shown again
  std::function<void(QWidget* form)> CenterForm;
  std::function<TMessageEngine*()> Messages;
  std::function<std::vector<std::pair<std::string, std::string>>()> CommandRowTexts;
  std::function<void(const std::string& county, std::string& next)> UpdateCountyMessages;
  std::function<tovra::logging::TLogServices&()> Logs;
  // The change reaches the activity and revision logs, the log view file, the score and the server.
  std::function<void(const std::string& text, bool revision)> RecordLogChange;
  // The county-line dialog's hooks on the window (an empty one does nothing).
  std::function<void()> EndOperation, StartOperation, OpenDialog;
};

class TCountyLineOperation : public QObject {
 public:
  TCountyLineOperation(QObject* owner, const TCountyLineControls& controls);

  bool CountyLineFrequencyEcho = false;  // the logging radio's frequency goes to the county-line dialog
  // Builds the county rows from the contest module and shows the dialog modally; its modal result.
  // With no single logging radio it says so and opens nothing (mrCancel, the operation not started).
  int InitiateMultiCountyOperation();
  static bool MenuItemMinimizesWindow(const std::string& caption);
  // What a contest menu command's result code asks of county-line operation (2 set up, 3 initiated,
  // 4 terminated, 5 resumed).
  void MultiCountyMenuResult(int code);
  // The county becomes the station's current one in the messages that name it.
  void MakeCountyCurrent(const std::string& county);
  // Revises the received exchange of the QSO with exactly this id, as the log's revise path does
  // (log view file, revision log, score, server); false when no QSO has the id.
  bool ReviseCountyQso(const std::string& id, const std::vector<std::string>& received);

 private:
  void FillMultiCountyKeys();
  // The key of the first command row that holds the token whole; empty when none.
  std::string FindKeyForCommand(std::string_view token) const;
  TCountyLineControls controls_;
};
