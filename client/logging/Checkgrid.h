// The check grid of the main window (sgCheck): each entry line's items in the contest's columns, the
// column roles, what an entry still lacks before it can be logged, and the row as the logged exchange.
// The window owns one, `CheckGrid`, made with the entry controls.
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
  // The row as the logged exchange: the items joined by spaces, a column named "Prec" joining the item
  // before it (a serial number and its precedence letter); length counts the items' characters.
  std::string ExchangeText(int side, int& length) const;
  // The row shows the exchange the station gave before.
  void ShowEarlierExchange(int side, const std::string& call, const std::string& stored);
  // The items the station gave before fill those the operator has not typed (the serial number is new).
  void AutoFillFromPreviousExchange(int side, const std::string& stored);

 private:
  void SetCell(int row, int column, const std::string& text);
  TCheckGridControls controls_;
};
