// A logged line's way into the main window's log list (lvMainLog) and on: the log view file, the score,
// the GPS logs and the extended log; and what the list tells the logging (the newest serial number, the
// column widths). The window owns one, `LogLines`, made with the entry controls.
#pragma once

#include <QObject>

#include <functional>
#include <string>

class QAction;
class TLogListView;
struct TEntryWork;
namespace tovra::logging {
struct TLogServices;
struct TLogItem;
}  // namespace tovra::logging

struct TLogLinesControls {
  TLogListView* LogList = nullptr;    // lvMainLog: a view over Logs().MainLog
  QAction* ViewLocalLog = nullptr;    // ViewLocalLog1: the list shows only this position's QSOs
  const TEntryWork* Work = nullptr;   // the window's EntryWork
  const std::string* CurrentCounty = nullptr;    // as the GPS advisory last accepted it ("#": none yet)
  const std::string* ExtendedLogFile = nullptr;
  std::function<tovra::logging::TLogServices&()> Logs;
  // A new contest's list takes its columns from the header of its new log view file; the list shows
  // another position's view afresh.
  std::function<void()> LoadLogList, RefillLogList, RefreshScoreGrid;
  std::function<void(int panel, const std::string& text)> ShowStatus;
};

class TLogLines : public QObject {
 public:
  TLogLines(QObject* owner, const TLogLinesControls& controls);

  // The display and bookkeeping steps of one log line (own and team QSOs); false when the line could
  // not be written to the log view file.
  bool AddQsoToLog(const std::string& logLine);
  bool AddLogLineToList(const std::string& logLine);
  void ShowLastLogEntry();
  // The width a column of the list needs for its widest value and its caption.
  int LogColumnWidth(const std::string& caption) const;
  // The newest serial number the log sent; 0 when it holds none. A walk from the newest item back.
  int FindLastSerialNumber();
  // The same after QSOs were appended: only the items added since the last answer are looked at, so a
  // log whose items carry no number costs no walk of the whole log per QSO. Any other change of the
  // list (a load, a revision, a deletion, another list) walks it again.
  int LastSerialNumberAfterAppend();
  void AppendExtendedLogLine(const std::string& text);

 private:
  // The item's sent serial number, or -1 when it carries none.
  int SerialNumberOf(const tovra::logging::TLogItem& item) const;

  TLogLinesControls controls_;
  // The last answer and the list it was found in.
  struct TSerialAnswer {
    const void* List = nullptr;
    size_t Items = 0;
    int SentNumber = -1, RcvdExchange = -1;
    size_t Item = 0;  // the item that gave it, when Number > 0
    int Number = 0;
    std::string NewestId;  // the id of the newest item looked at: the same list, only grown
  } serial_;
};
