// The county side of a mobile station's messages and advisories as plain data: the manual advisory's
// decisions on the injectable clock, the county symbols of the message rows, the bonus lines' split.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "client/keyer/Messages.h"
#include "platform/core/DateTime.h"
#include "platform/core/TStringList.h"

// Whether a county the GPS marks "IN" raises a manual advisory now: the first county and every
// other one than the last accepted raise one; after a decline the advisory comes back once the
// re-alert interval has passed, whatever county is marked by then.
class TManAdvisoryProcessor {
 public:
  static constexpr int kCountyLength = 6;
  explicit TManAdvisoryProcessor(const std::string& minutes);
  bool ShouldAlert(const std::string& county);
  void Decide(bool accepted);
  void SetInterval(const std::string& minutes);
  void Reset() { state_ = 0; }
  int State() const { return state_; }  // 0 idle, 1 advisory on screen, 2 declined
  const std::string& AcceptedCounty() const { return accepted_; }

 private:
  int state_ = 0;
  TDateTime lastDecision_;
  double interval_ = 0;
  std::string accepted_, candidate_;
};

// The values a county update resolves the message rows with.
struct TCountyMessageValues {
  std::string Abbreviation, FullName, NextCounty, GridSquare, Separator;
  bool UseFullName = false;
};
// The full form of a county name: the separator stands before its last two letters ("ANDE,RS").
std::string FormFullCountyText(const std::string& fullName, const std::string& separator, int length = 50);
// Resolves "!", "#" and "$" of each row from its template in one text (a row holding several kinds
// shows them all resolved); a resolved row turns aqua. Next county "" removes the "!".
void ResolveCountyMessages(TMessagePanel& panel, const TMessageTemplates& templates, const TCountyMessageValues& v);
// The grid field into the "$" of the shown message texts: false (nothing changed) when the grid text
// itself holds a "$"; each row that held one turns aqua. `changed` is told the four characters used.
bool ApplyGridSquareToRows(TMessagePanel& panel, const std::string& grid,
                           const std::function<void(const std::string& grid4)>& changed);
// A message template file uses the grid symbol: a line beginning with "MSG" holds "$" or "*".
bool TemplateFileUsesGridSymbol(const std::string& file);

// The bonus window's lines: those beginning with "Need" or "Available" are still to be had, the rest
// is counted in the score.
void SplitBonusLines(const TStringList& lines, std::vector<std::string>& included, std::vector<std::string>& available);

// The main window's advisory state for the whole run (the mode itself is the core's, which the GPS
// restart file keeps) and what other parts of the window do for it; an empty entry does nothing.
struct TCountyAdvisory {
  TManAdvisoryProcessor Processor{"1"};
  int SavedMode = 0;
  bool MessageEditing = false;  // message texts open in the panel: automatic mode changes nothing
  std::string CountyText;        // the county as the messages carry it, at most 30 characters
  std::string GridSquare;        // the GPS box's grid square field
  bool WaitingForGpsCounty = false;  // the Enter key's warning chose GPS auto: no new warning until a change
  // The county change itself (messages, next crossing, announcement); the window's own message
  // update stands in until it is set.
  std::function<void(const std::string& county)> ApplyCountyChange;
  // The state's counties of the contest's county source and the planned route's counties (the
  // contest module's); tests put their own in place.
  std::function<void(TStringList& counties)> ListInState, ListOnRoute;
};
