// One county-line contact without a window: the county rows' marks, the exchange sent per county or
// once for all, the logging of each county, and where the focus goes. The dialog shows this state
// and gives the contact the main window's services through the host.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace countyline {

struct TCountyRow {
  std::string Name, Abbreviation, Message;
  bool Sent = false, Logged = false, Marked = false;  // Marked: a dupe, or a message without the county
};

// What the contact needs of the program; a hook not set does nothing (answers false or 0).
struct TContactHost {
  std::function<void(const std::string& text)> Key;    // forced keying on the logging side
  std::function<void(const std::string& text)> SendCQ;  // the CQ path of the keyer
  std::function<bool(const std::string& call, const std::string& rowMessage, const std::string& receivedMult)> IsDupe;
  std::function<bool()> FillsNeeded;
  std::function<void()> RequestFill;
  std::function<std::string(const std::string& text)> SentNumber;  // "^" for the text being sent
  std::function<int()> QsoNumber;
  std::function<void(int number)> RestoreQsoNumber;  // the core's number set and the module told
  std::function<bool(int row)> LogCounty;            // logged and listed
  std::function<void(const std::string& text)> ShowMessage;
  std::function<void()> QsoStarted;  // the revision box and the QSO list are emptied
};

enum class TFocus { Entry, Send, Log, SendSingle, LogSingle, Other };

class TCountyLineContact {
 public:
  TContactHost Host;
  std::vector<TCountyRow> Rows;
  std::string Entry;                // the dialog's entry text
  std::string SingleExchange, CQText, ThanksText, WorkedCall, LastExchangeSent;
  int ExchangeType = 0;             // 0 multiple exchanges, 1 single exchange, else not set
  bool CW = true, ExchangeStarted = false, DupeScanDone = false, WorkAllDupes = false, SingleSent = false;
  bool NeedFillsShown = false, SingleLogged = false;
  int LastToWork = 0, SavedQsoNumber = 0, QsyRequests = 0;
  TFocus Focus = TFocus::Entry;
  int FocusRow = -1;

  // The counties of a new initiation; every row reset.
  void SetCounties(const std::vector<std::string>& names, const std::vector<std::string>& abbreviations);
  std::vector<std::string> Abbreviations() const;

  // ---- the steps of the contact
  void ResetRows();
  // The entry changed (Entry holds it): at most one character resets the rows; the call (upper case)
  // and the received multiplier typed as a word run the dupe scan once per call, and a blank at the
  // end moves to a Log button unless fills are needed. True when the multiplier was typed as a word.
  bool EntryChanged(const std::string& call, const std::string& receivedMult);
  // Enter in the entry field; false when the entry was a frequency (the dialog moves the radio).
  bool EnterPressed();
  bool SendCountyExchange(int row);
  bool SendSingleExchange();
  void LogRowPressed(int row);     // a row's Log button (multiple exchanges)
  void LogSinglePressed();         // the single exchange's Log button
  void SendRowPressed(int row);    // a row's Send button (clicked)
  void SendRowEnter();             // Enter on a Send button
  void LogRowEnter();              // Enter on a Log button
  void EndQsos();
  void RepeatExchange();
  void SendCQKey();
  void SendExchangeKey();
  void MessageEdited(int row);     // a row's message changed: the county typed lifts the mark
  bool MessageLeft(int row);       // false (and marked) when the message lacks its county

  // ---- rows and focus
  int FocusedSendRow() const { return Focus == TFocus::Send ? FocusRow : -1; }
  int FocusedLogRow() const { return Focus == TFocus::Log ? FocusRow : -1; }
  int ExchangeTargetRow() const;
  void FocusNextSend();
  void FocusNextLog();
  int NextUnmarkedRow(int after) const;
  int ComputeLastToWork() const;
  bool AllCountiesDone() const;
  bool AllCountiesLogged() const;

 private:
  void Key(const std::string& text);
  void CloseContact(bool keepMarks);
  void SetFocus(TFocus focus, int row = -1);
};

}  // namespace countyline
