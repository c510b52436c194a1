// The check grid of the main window (sgCheck): each entry line's items in the contest's columns, the
// column roles, what an entry still lacks before it can be logged, and the received exchange logged.
// A cell holds what the operator typed, an item the station gave before that auto-fill put where
// nothing was typed (logged with the entry), or for a dupe the earlier item as a hint (shown greyed,
// never logged or counted). The window owns one, `CheckGrid`, made with the entry controls.
#pragma once

#include <QObject>

#include <functional>
#include <string>

#include "platform/core/TStringList.h"

class QLineEdit;
class QTableWidget;
class QWidget;
struct TEntryState;

struct TCheckGridControls {
  QTableWidget* Grid = nullptr;   // sgCheck: row 0 the item names, row 1 the left entry, row 2 the right one
  QWidget* Panel = nullptr;       // pnValidate
  QLineEdit* Entries[2] = {};     // ebLeftQSOEntry, ebRightQSOEntry
  TEntryState* Entry = nullptr;   // takes the column roles
  // The open contest's item names (none while no contest is open), and one item parsed out of a text.
  std::function<void(TStringList& names)> ItemNames;
  std::function<std::string(int index, const std::string& text, int length, bool multiCounty)> ParseItem;
};

class TCheckGrid : public QObject {
 public:
  TCheckGrid(QObject* owner, const TCheckGridControls& controls);

  // The columns of the open contest's items and their roles.
  void SetupCheckGrid();
  // The side's row (1 left, 2 right) parsed afresh from the text.
  void FillRow(int side, const std::string& text, bool multiCounty);
  // The text of a cell as shown.
  std::string Item(int row, int column) const;
  // The text of a cell as the entry holds it: "" for a hint.
  std::string EntryItem(int side, int column) const;
  bool IsHint(int side, int column) const;
  std::string GetEntryCall(int side, int length) const;
  std::string GetEntryLocation(int side, int length) const;
  // The multiplier item of the side's row; "" when the contest has none.
  std::string MultItem(int side) const;
  // The call the dupe check takes; false when there is none to check.
  bool FormDupeCheckCall(int side, std::string& call) const;
  // -1 the side's row holds nothing, 0 complete, else the first column that is empty or holds "?".
  int EntryFillField(int side) const;
  // Why the side's entry cannot be logged yet ("Not logged: XYZ is not a valid QTH"); "" when complete.
  std::string EntryRefusalReason(int side) const;
  // The refusal names a word the operator typed: the station sent its exchange, which is not allowed
  // (no query asks for it again).
  bool EntryRefusesTypedWord(int side) const;
  // The received exchange the contest logs: the side's entry line as typed (upper case), then each item
  // auto-fill put where nothing was typed; at most 100 characters. What the contest's checks made of the
  // typed words (a report shown without its suffix, a joined precedence) never replaces them.
  std::string ReceivedExchange(int side) const;
  // A dupe: the cells the operator has not typed show the exchange the station gave before, as a hint.
  void ShowEarlierExchange(int side, const std::string& call, const std::string& stored);
  // The items the station gave before fill those the operator has not typed (the serial number is new).
  void AutoFillFromPreviousExchange(int side, const std::string& stored);

 private:
  enum TCellOrigin { coTyped = 0, coFilled = 1, coHint = 2 };
  void SetCell(int row, int column, const std::string& text, TCellOrigin origin = coTyped);
  TCellOrigin Origin(int row, int column) const;
  // The first typed word no column took; "" when every word was taken.
  std::string RefusedWord(int side) const;
  // The state of an inside/outside party when this station works it from outside; "" otherwise.
  std::string OutsideStationsState() const;
  TCheckGridControls controls_;
};
