// One county-line contact; see Countylinecontact.h.
#include "client/gps/Countylinecontact.h"

#include "client/core/Coretext.h"
#include "client/gps/Countyline.h"
#include "platform/core/TextUtil.h"
#include "strfcns/Strfcns.h"

namespace countyline {

namespace {

// Runs one county-line contact from the typed call to the closing thanks, reaching the outside
// through the Host callbacks. SetCounties fills the rows first; then EntryChanged marks dupes,
// EnterPressed sends the first exchange and on the next press moves to logging, and LogRowPressed
// logs a county and sends the following one until all are done. With a single exchange for all
// counties, LogSinglePressed logs the open rows in one go. These steps share the Sent, Logged and
// Marked flags of the rows, LastToWork as the last row to handle, and the focus.
std::string LastCall(const std::string& entry) {
  char call[31] = {};
  strfcns::ExtractLastCallSign(UpperCase(entry).c_str(), call);
  return call;
}

}  // namespace

void TCountyLineContact::SetCounties(const std::vector<std::string>& names,
                                     const std::vector<std::string>& abbreviations) {
  Rows.clear();
  // The names set the number of rows; a name without an abbreviation gets an empty one.
  for (size_t i = 0; i < names.size(); ++i)
    Rows.push_back({names[i], i < abbreviations.size() ? abbreviations[i] : std::string(), ""});
  ResetRows();
  ExchangeStarted = DupeScanDone = false;
}

std::vector<std::string> TCountyLineContact::Abbreviations() const {
  std::vector<std::string> list;
  for (const TCountyRow& r : Rows) list.push_back(r.Abbreviation);
  return list;
}

void TCountyLineContact::Key(const std::string& text) {
  // Outside CW nothing is keyed, yet the callers still record the exchange as sent, so logging
  // proceeds in the same way.
  if (CW && Host.Key) Host.Key(UpperCase(text));
}

void TCountyLineContact::SetFocus(TFocus focus, int row) {
  Focus = focus;
  FocusRow = row;
}

void TCountyLineContact::ResetRows() {
  for (TCountyRow& r : Rows) r.Sent = r.Logged = r.Marked = false;
  // Without rows this is 0, which is no valid index; users of LastToWork therefore also check the
  // size of Rows.
  LastToWork = Rows.empty() ? 0 : static_cast<int>(Rows.size()) - 1;
}

bool TCountyLineContact::EntryChanged(const std::string& call, const std::string& receivedMult) {
  // An entry of one character or none means a new contact, so the marks of the previous one are
  // dropped.
  if (Entry.size() <= 1) {
    ResetRows();
    ExchangeStarted = DupeScanDone = false;
  }
  if (call.size() < 3) return false;
  // Only the first two characters of the received multiplier are looked for, behind a blank:
  // "OHIO" is accepted once the entry holds " OH".
  if (receivedMult.size() < 2 || UpperCase(Entry).find(" " + receivedMult.substr(0, 2)) == std::string::npos)
    return false;
  if (WorkAllDupes) return true;
  // The scan runs once per contact; further typing does not repeat it or overwrite the marks.
  if (!DupeScanDone) {
    // The first county is worked even when it is a dupe: only the later ones are marked and skipped.
    for (size_t i = 1; i < Rows.size(); ++i) {
      TCountyRow& r = Rows[i];
      r.Marked = Host.IsDupe && Host.IsDupe(call, r.Message, receivedMult);
      // A skipped county counts as sent and logged, otherwise AllCountiesDone would wait for it
      // forever.
      if (r.Marked) r.Sent = r.Logged = true;
    }
    DupeScanDone = true;
    LastToWork = ComputeLastToWork();
  }
  const bool fills = Host.FillsNeeded && Host.FillsNeeded();
  if (!fills && !Entry.empty() && Entry.back() == ' ') FocusNextLog();
  return true;
}

bool TCountyLineContact::EnterPressed() {
  // False tells the caller that the entry is a frequency and was not handled here.
  if (IsFrequencyEntry(Entry)) return false;
  if (Trim(Entry).empty()) {
    ExchangeStarted = false;
    if (CW && Host.SendCQ) Host.SendCQ(UpperCase(CQText));
    return true;
  }
  if (!strfcns::HasCallSign(Entry.c_str())) {
    ExchangeStarted = false;
    Key(CutText(Entry + "?", 49));
    return true;
  }
  // The exchange is already out, so this Enter either asks for missing parts or moves on to
  // logging.
  if (ExchangeStarted) {
    if (Host.FillsNeeded && Host.FillsNeeded()) {
      NeedFillsShown = true;
      if (CW && Host.RequestFill) Host.RequestFill();
      return true;
    }
    NeedFillsShown = false;
    QsyRequests = 0;
    if (ExchangeType == 0) {
      if (!Rows.empty()) SetFocus(TFocus::Log, 0);
    } else if (ExchangeType == 1) {
      SetFocus(TFocus::LogSingle);
    } else if (Host.ShowMessage) {
      Host.ShowMessage("Missing exchange mode -- return to setup");
    }
    // Kept so that LogSinglePressed can put the number back after each county it logs.
    SavedQsoNumber = Host.QsoNumber ? Host.QsoNumber() : 0;
    return true;
  }
  if (ExchangeType != 0)
    SendSingleExchange();
  else
    SendCountyExchange(0);
  // The blank separates the call from what is typed next. LastCall still finds the call in the
  // entry.
  Entry += " ";
  ExchangeStarted = true;
  if (Host.QsoStarted) Host.QsoStarted();
  return true;
}

bool TCountyLineContact::SendCountyExchange(int row) {
  // Also catches the negative row that stands for no focused row.
  if (row < 0 || row > LastToWork || row >= static_cast<int>(Rows.size())) return false;
  const std::string call = LastCall(Entry);
  if (call.empty() || Rows[row].Marked) return false;
  WorkedCall = call;
  const std::string& message = Rows[row].Message;
  // The number is asked for with the unfilled message, before "@" and "^" are replaced.
  LastExchangeSent = FormExchange(message, call, Host.SentNumber ? Host.SentNumber(message) : "");
  Key(LastExchangeSent);
  Rows[row].Sent = true;
  return true;
}

bool TCountyLineContact::SendSingleExchange() {
  const std::string call = LastCall(Entry);
  if (call.empty()) return false;
  WorkedCall = call;
  const std::string text = UpperCase(SingleExchange);
  LastExchangeSent = FormExchange(text, call, Host.SentNumber ? Host.SentNumber(text) : "");
  Key(LastExchangeSent);
  // The Sent flags of the rows stay untouched here, which is why LogSinglePressed tests only for
  // logged counties.
  SingleSent = true;
  return true;
}

void TCountyLineContact::CloseContact(bool keepMarks) {
  Entry.clear();
  SetFocus(TFocus::Entry);
  NeedFillsShown = false;
  ExchangeStarted = false;
  // The row flags survive in both cases; EntryChanged clears them when the next entry begins.
  if (keepMarks) return;
  DupeScanDone = false;
  LastToWork = Rows.empty() ? 0 : static_cast<int>(Rows.size()) - 1;
}

void TCountyLineContact::LogRowPressed(int row) {
  if (row < 0 || row >= static_cast<int>(Rows.size())) return;
  SetFocus(TFocus::Log, row);
  // A marked county is passed over without a log entry, except the first row, which is always
  // offered to the log.
  if (!Rows[row].Marked || row == 0) {
    // If logging fails, the focus stays on this row and nothing more is sent.
    if (!Host.LogCounty || !Host.LogCounty(row)) return;
  }
  Rows[row].Logged = true;
  if (AllCountiesDone()) {
    Key(ThanksText);
    CloseContact(false);
    return;
  }
  if (CW) {
    // The order matters, as each step starts from the focus the last one set: after logging row 0
    // the focus goes to Send 1, county 1 is sent, and the focus ends on Log 1.
    FocusNextSend();
    SendCountyExchange(FocusedSendRow());
    FocusNextLog();
  } else {
    FocusNextLog();
    SendCountyExchange(FocusedLogRow());
  }
}

void TCountyLineContact::LogSinglePressed() {
  if (AllCountiesLogged()) {
    Key(ThanksText);
    CloseContact(true);
    return;
  }
  for (size_t r = 0; r < Rows.size(); ++r) {
    if (Rows[r].Logged || Rows[r].Marked) continue;
    // A refusal stops the run, but counties logged so far keep their flag, so pressing again
    // continues with the rest.
    if (!Host.LogCounty || !Host.LogCounty(static_cast<int>(r))) return;
    Rows[r].Logged = true;
    if (Host.RestoreQsoNumber) Host.RestoreQsoNumber(SavedQsoNumber);
  }
  SingleSent = false;
  Entry.clear();
  Key(ThanksText);
  SetFocus(TFocus::Entry);
}

void TCountyLineContact::SendRowPressed(int row) {
  SetFocus(TFocus::Send, row);
  if (row == 0 && Host.QsoStarted) Host.QsoStarted();
  SendCountyExchange(row);
}

void TCountyLineContact::SendRowEnter() {
  // The focus moves on only if the exchange really went out.
  if (SendCountyExchange(FocusedSendRow())) FocusNextLog();
}

void TCountyLineContact::LogRowEnter() {
  const int row = FocusedLogRow();
  // Sends the next county without logging this one. With LastToWork 2, row 1 sends row 2, and row
  // 2 sends nothing.
  if (row >= 0 && row < LastToWork) SendCountyExchange(row + 1);
}

void TCountyLineContact::EndQsos() {
  // Ends the contact without logging anything; the dupe marks are kept.
  Key("NIL");
  CloseContact(true);
}

void TCountyLineContact::RepeatExchange() {
  // Uses the stored call and not the entry, so a repeat still works after the entry was cleared.
  // Marked counties are included.
  Key(RepeatExchangeText(WorkedCall, Abbreviations()));
  NeedFillsShown = false;
  // The next Enter sends the exchange again instead of moving to the log.
  ExchangeStarted = false;
}

void TCountyLineContact::SendCQKey() {
  // No CQ goes out while something is typed in the entry.
  if (!Trim(CutText(Entry, 34)).empty()) return;
  ExchangeStarted = false;
  if (CW && Host.SendCQ) Host.SendCQ(UpperCase(CQText));
}

void TCountyLineContact::SendExchangeKey() {
  if (ExchangeType != 0) {
    SendSingleExchange();
    return;
  }
  const int row = ExchangeTargetRow();
  if (row >= 0) SendCountyExchange(row);
}

void TCountyLineContact::MessageEdited(int row) {
  if (row < 0 || row >= static_cast<int>(Rows.size())) return;
  // While typing, a mark can only be removed; it is set when the field is left, in MessageLeft.
  if (Rows[row].Message.find(Rows[row].Abbreviation) != std::string::npos) Rows[row].Marked = false;
}

bool TCountyLineContact::MessageLeft(int row) {
  if (row < 0 || row >= static_cast<int>(Rows.size())) return true;
  // The same flag marks dupes, so a message without its county is also blocked in
  // SendCountyExchange.
  Rows[row].Marked = Rows[row].Message.find(Rows[row].Abbreviation) == std::string::npos;
  return !Rows[row].Marked;
}

int TCountyLineContact::ExchangeTargetRow() const {
  if (Focus == TFocus::Entry) return 0;
  if (FocusedSendRow() >= 0) return FocusedSendRow();
  return FocusedLogRow();
}

void TCountyLineContact::FocusNextSend() {
  if (Rows.empty()) return;
  const int last = static_cast<int>(Rows.size()) - 1;
  if (Focus == TFocus::Entry) {
    SetFocus(TFocus::Send, 0);
  } else if (Focus == TFocus::Send || Focus == TFocus::Log) {
    const int next = FocusRow + 1;
    // Wraps to the first row after the last.
    SetFocus(TFocus::Send, next > last ? 0 : next);
  }
}

void TCountyLineContact::FocusNextLog() {
  if (Rows.empty()) return;
  const int last = static_cast<int>(Rows.size()) - 1;
  int row = -1;
  if (Focus == TFocus::Entry)
    row = 0;
  else if (Focus == TFocus::Send)
    row = FocusRow;
  else if (Focus == TFocus::Log)
    row = NextUnmarkedRow(FocusRow);
  // No unmarked row follows, so the focus stays where it is.
  if (row < 0) return;
  SetFocus(TFocus::Log, row > last ? last : row);
}

int TCountyLineContact::NextUnmarkedRow(int after) const {
  for (int r = after + 1; r < static_cast<int>(Rows.size()); ++r)
    if (!Rows[r].Marked) return r;
  return -1;
}

// With four rows and the last one marked the result is 2. If all rows after the first are marked
// it is the last row; the scan has already flagged those as done, so only the first remains open.
int TCountyLineContact::ComputeLastToWork() const {
  const int last = Rows.empty() ? 0 : static_cast<int>(Rows.size()) - 1;
  for (int r = last; r >= 1; --r)
    if (!Rows[r].Marked) return r;
  return last;
}

bool TCountyLineContact::AllCountiesDone() const {
  // Without rows the loop does not run and the contact counts as done.
  for (int r = 0; r <= LastToWork && r < static_cast<int>(Rows.size()); ++r)
    if (!Rows[r].Sent || !Rows[r].Logged) return false;
  return true;
}

bool TCountyLineContact::AllCountiesLogged() const {
  for (int r = 0; r <= LastToWork && r < static_cast<int>(Rows.size()); ++r)
    if (!Rows[r].Logged) return false;
  return true;
}

}  // namespace countyline
