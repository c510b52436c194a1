// A logged line's way into the main window's log list and on to the files, the score and the GPS logs.
#include "client/logging/Loglines.h"

#include <QAction>
#include <QFontMetrics>

#include <algorithm>

#include "client/core/Appunit.h"
#include "client/core/Coretext.h"
#include "client/logging/Entrywork.h"
#include "client/logging/LogListView.h"
#include "client/logging/LogServices.h"
#include "client/logging/PreviousLogs.h"
#include "platform/core/TextUtil.h"
#include "platform/ui/QtText.h"
#include "strfcns/Strfcns.h"

namespace {

// Takes a log line through the log list, the log view file, the score grid and, where a hook is
// set, the GPS log, and answers questions about the list's column widths and serial numbers.
// AddQsoToLog drives the path: AddLogLineToList parses and stores the line, then the displays, the
// exchange and the QSO count follow. The list itself belongs to the log services and is fetched
// anew through the Logs callback, so a change of list is noticed. The serial number search leaves
// a snapshot in serial_, which lets the search after an append look at the new items alone.
TTovraClientApp& Core() { return *TovraClientApp; }

}  // namespace

TLogLines::TLogLines(QObject* owner, const TLogLinesControls& controls) : QObject(owner), controls_(controls) {}

bool TLogLines::AddQsoToLog(const std::string& logLine) {
  TTovraClientApp& core = Core();
  const TEntryWork& work = *controls_.Work;
  const std::string& currentCounty = *controls_.CurrentCounty;
  // A failed write does not stop the steps below: the displays, the count and the GPS log still
  // run, and the result is only handed back at the end.
  const bool written = AddLogLineToList(logLine);
  if (work.RefreshPrimaryMultColours) work.RefreshPrimaryMultColours();
  if (controls_.RefreshScoreGrid) controls_.RefreshScoreGrid();
  const std::string record = core.GetRestartLine(logLine);
  if (!record.empty()) core.UpdateExchangeFromRecord(record);
  core.IncrementQsoCount();

  const tovra::logging::TLogList& list = controls_.Logs().MainLog;
  if (list.Items.empty() || !work.LogQsoToGps) return written;
  const tovra::logging::TLogColumnRoles& roles = list.Roles;
  // A role of 0 counts as absent here, just like a negative one, and one absent column is enough
  // to skip the GPS log.
  if (roles.RcvdCall <= 0 || roles.SentQth <= 0 || roles.Frequency <= 0 || roles.Mode <= 0) return written;
  const tovra::logging::TLogItem& item = list.Items.back();
  auto sub = [&item](int index) {
    return index < static_cast<int>(item.SubItems.size()) ? item.SubItems[index] : std::string();
  };
  // A grid chase names the grid the station is in as the GPS advisory last accepted it ("#": none yet).
  std::string sentLocation = sub(roles.SentQth);
  if (core.GetContestName().find("GRID-CHASE") != std::string::npos && !currentCounty.empty() && currentCounty != "#")
    sentLocation = CutText(currentCounty, 7);
  work.LogQsoToGps(item.Id(), sub(roles.RcvdCall), sentLocation, sub(roles.Frequency), sub(roles.Mode));
  return written;
}

bool TLogLines::AddLogLineToList(const std::string& logLine) {
  const std::string line = CutText(logLine, 200);
  // A line without "QSO:" in its first 200 characters has nothing to store, so it counts as
  // success, as does one that does not parse below.
  if (line.find("QSO:") == std::string::npos) return true;
  tovra::logging::TLogList& list = controls_.Logs().MainLog;
  // A new contest's list takes its columns from the header of its new log view file.
  if (list.Captions.empty() || controls_.LogList->ColumnCount() == 0) {
    controls_.LoadLogList();
    controls_.Logs().PreviousQsos.Invalidate();
  }
  tovra::logging::TLogItem item;
  if (!tovra::logging::TLogList::ParseQsoLine(line, item)) return true;
  // At most one value per column after the id; further words are dropped.
  const size_t columns = list.Captions.size();
  // The id takes the first caption, so with 10 captions at most 9 values stay. Without captions
  // nothing is cut.
  if (columns > 0 && item.SubItems.size() + 1 > columns) item.SubItems.resize(columns - 1);
  const std::string shownPosition = controls_.ViewLocalLog->isChecked() ? Core().GetOperatorPosition(6) : std::string();
  TLogListView* view = controls_.LogList;
  // The view must already show this list under the wanted position filter before the row is
  // appended. An empty position means that every position's QSOs are shown.
  if (view->Model()->List() != &list || view->Model()->OnlyPosition() != shownPosition) controls_.RefillLogList();
  // The line goes to the disk first: the list's new row, its layout and the scroll to it (which talks
  // to the X server) come after.
  tovra::logging::TLogViewFile& file = controls_.Logs().MainLogFile;
  const auto appended = file.AppendLogEntry(item);
  view->Model()->Append(std::move(item));
  using TAppend = tovra::logging::TLogViewFile::TAppend;
  // The append may ask for the whole file to be saved instead; that save runs only now, after the
  // item has joined the list. Any other outcome than these two counts as not written.
  const bool written = appended == TAppend::Written || (appended == TAppend::WholeFileDue && file.SaveLogViewFile(false));
  ShowLastLogEntry();
  return written;
}

void TLogLines::ShowLastLogEntry() {
  const int count = controls_.LogList->RowCount();
  if (count > 0) controls_.LogList->SelectRow(count - 1);
}

int TLogLines::LogColumnWidth(const std::string& caption) const {
  if (SameText(caption, "ID") || SameText(caption, "Op") || SameText(caption, "Radio")) return 1;
  struct TSample {
    const char* Caption;
    const char* Text;
  };
  // The widest value each column holds, so that neither the value nor the caption is cut.
  static constexpr TSample samples[] = {{"KHz", "14025.0"},      {"Mode", "CW"},      {"Date", "2000-00-00"},
                                        {"UTC", "000000"},         {"SentCall", "XX5XXX/M"}, {"SentRST", "599"},
                                        {"SentQTH", "WWWWW"},    {"RcvdCall", "XX5XXX/M"}, {"RcvdRST", "599"},
                                        {"RcvdQTH", "WWWWW"}};
  const QFontMetrics metrics(controls_.LogList->font());
  const int captionWidth = metrics.horizontalAdvance(ToQString(caption));
  for (const TSample& sample : samples)
    if (SameText(caption, sample.Caption)) return std::max(metrics.horizontalAdvance(sample.Text), captionWidth) + 15;
  // A module's own names for these columns ("SCall", "HisCall", "SentNo. RST") hold the same values.
  static constexpr TSample kinds[] = {{"CALL", "XX5XXX/M"}, {"RST", "599"}, {"QTH", "WWWWW"}};
  // Exact names were tried first; now a part of the name is enough, in upper case, so "HisCall"
  // matches "CALL" and is measured by the sample call.
  const std::string upper = UpperCase(caption);
  for (const TSample& kind : kinds)
    if (upper.find(kind.Caption) != std::string::npos)
      return std::max(metrics.horizontalAdvance(kind.Text), captionWidth) + 15;
  // An unknown column follows its caption, with at least 10 pixels before the margin of 15, so it
  // is never narrower than 25.
  return std::max(10, captionWidth) + 15;
}

// Callers make sure that the sent number column is above 0, since only the upper bound is checked
// here.
int TLogLines::SerialNumberOf(const tovra::logging::TLogItem& item) const {
  const tovra::logging::TLogList& list = controls_.Logs().MainLog;
  const int number = list.Roles.SentNumber, received = list.Roles.RcvdExchange;
  if (number >= static_cast<int>(item.SubItems.size())) return -1;
  const std::string& sent = item.SubItems[number];
  // A bare "599" is taken for a signal report, not for a serial number.
  if (!strfcns::IsAllDigits(sent.c_str()) || SameText(CutText(sent, 5), "599")) return -1;
  // Where the item has a received exchange, it must also pass the contest's incrementing
  // multiplier test; an item too short to hold one skips this test.
  if (received > 0 && received < static_cast<int>(item.SubItems.size()) &&
      !Core().IsIncrementingMult(Trim(item.SubItems[received])))
    return -1;
  return LeadingInt(sent);
}

int TLogLines::FindLastSerialNumber() {
  const tovra::logging::TLogList& list = controls_.Logs().MainLog;
  // The snapshot is taken before the early return, so an empty or numberless log also leaves a
  // valid starting point for LastSerialNumberAfterAppend.
  serial_ = TSerialAnswer{&list, list.Items.size(), list.Roles.SentNumber, list.Roles.RcvdExchange, 0, 0,
                          list.Items.empty() ? std::string() : list.Items.back().Id()};
  if (list.Roles.SentNumber <= 0 || list.Items.empty()) return 0;
  for (size_t k = list.Items.size(); k-- > 0;) {
    const int number = SerialNumberOf(list.Items[k]);
    if (number < 0) continue;
    serial_.Item = k;
    serial_.Number = number;
    return number;
  }
  return 0;
}

int TLogLines::LastSerialNumberAfterAppend() {
  const tovra::logging::TLogList& list = controls_.Logs().MainLog;
  // The list counts as merely grown when it is the same object, is no shorter, has the same column
  // roles and still holds the remembered id at the old end.
  const bool sameList = serial_.List == &list && serial_.Items <= list.Items.size() &&
                        serial_.SentNumber == list.Roles.SentNumber && serial_.RcvdExchange == list.Roles.RcvdExchange &&
                        (serial_.Items == 0 || list.Items[serial_.Items - 1].Id() == serial_.NewestId);
  // The item that gave the last answer must still give it.
  if (!sameList || (serial_.Number > 0 && (serial_.Item >= list.Items.size() ||
                                           SerialNumberOf(list.Items[serial_.Item]) != serial_.Number)))
    return FindLastSerialNumber();
  // Only the new items are visited, newest first: with 100 items seen and 102 now, indexes 101 and
  // 100. If neither carries a number, the earlier answer stands.
  for (size_t k = list.Items.size(); list.Roles.SentNumber > 0 && k-- > serial_.Items;) {
    const int number = SerialNumberOf(list.Items[k]);
    if (number < 0) continue;
    serial_.Item = k;
    serial_.Number = number;
    break;
  }
  // The snapshot moves on even when no number was found, so the same items are not looked at again
  // after the next QSO.
  serial_.Items = list.Items.size();
  if (!list.Items.empty()) serial_.NewestId = list.Items.back().Id();
  return serial_.Number;
}

void TLogLines::AppendExtendedLogLine(const std::string& text) {
  const std::string& file = *controls_.ExtendedLogFile;
  controls_.ShowStatus(2, " Updating Extended Log to " + file);
  if (!tovra::logging::AppendExtendedLogLine(file, text)) controls_.ShowStatus(2, "Could not write the extended log " + file);
}
