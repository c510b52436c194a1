// The check grid of the main window: the entry lines' items in the contest's columns.
#include "client/logging/Checkgrid.h"

#include <QLineEdit>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTableWidget>

#include <algorithm>
#include <vector>

#include "client/core/Appunit.h"
#include "client/core/Coretext.h"
#include "client/logging/EntryState.h"
#include "platform/core/TextUtil.h"
#include "platform/ui/QtText.h"
#include "strfcns/Strfcns.h"

namespace {

constexpr int kCheckTextLength = 20;
constexpr int kExchangeLength = 100;
constexpr int kCallLength = 30;

const char* const kRowCaptions[] = {"Logging on", "Left Radio", "Right Radio"};

// A cell's origin is kept with the text it was given for: a cell written anew by anyone else holds
// what the entry holds.
constexpr int kOriginRole = Qt::UserRole, kOriginTextRole = Qt::UserRole + 1, kHintOrigin = 2;

template <class TCell>
int OriginOf(const TCell& cell) {
  return cell.data(kOriginTextRole).toString() == cell.data(Qt::DisplayRole).toString() ? cell.data(kOriginRole).toInt()
                                                                                        : 0;
}

void StampOrigin(QTableWidgetItem* item, int origin) {
  if (origin == 0) {
    if (item->data(kOriginRole).isValid()) item->setData(kOriginRole, QVariant()), item->setData(kOriginTextRole, QVariant());
    return;
  }
  item->setData(kOriginRole, origin);
  item->setData(kOriginTextRole, item->text());
}

// The check grid's drawing: captions on the fixed colour, the logging radio's row yellow on green,
// right-aligned black text elsewhere on white.
class TCheckGridPainter : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const int row = index.row(), column = index.column();
    const int logging = TovraClientApp != nullptr ? TovraClientApp->GetLoggingRadio() : 0;
    QColor back = Qt::white, text = Qt::black;
    if (row == 0 || column == 0)
      back = option.palette.color(QPalette::Button);
    else if (row == logging)
      back = Qt::green, text = Qt::yellow;
    // An earlier exchange shown for a dupe is no part of the entry.
    if (row != 0 && column != 0 && OriginOf(index) == kHintOrigin) text = Qt::darkGray;
    painter->fillRect(option.rect, back);
    painter->setPen(text);
    const QRect area = option.rect.adjusted(2, 2, -2, 0);
    painter->drawText(area, Qt::AlignRight | Qt::AlignTop, index.data().toString());
  }
};

std::string Text(const QLineEdit* edit) { return edit != nullptr ? FromQString(edit->text()) : std::string(); }

}  // namespace

TCheckGrid::TCheckGrid(QObject* owner, const TCheckGridControls& controls) : QObject(owner), controls_(controls) {
  controls.Panel->setFixedHeight(66);
  controls.Grid->setRowCount(3);
  controls.Grid->setItemDelegate(new TCheckGridPainter(controls.Grid));
  for (int row = 0; row < 3; ++row) controls.Grid->setItem(row, 0, new QTableWidgetItem(kRowCaptions[row]));
}

void TCheckGrid::SetCell(int row, int column, const std::string& text, TCellOrigin origin) {
  QTableWidget* grid = controls_.Grid;
  if (column >= grid->columnCount()) return;
  QTableWidgetItem* item = grid->item(row, column);
  if (item == nullptr) grid->setItem(row, column, item = new QTableWidgetItem);
  const QString value = ToQString(text);
  if (item->text() != value) item->setText(value);
  StampOrigin(item, origin);
}

TCheckGrid::TCellOrigin TCheckGrid::Origin(int row, int column) const {
  const QTableWidgetItem* item = controls_.Grid->item(row, column);
  return item != nullptr ? static_cast<TCellOrigin>(OriginOf(*item)) : coTyped;
}

std::string TCheckGrid::Item(int row, int column) const {
  const QTableWidgetItem* item = controls_.Grid->item(row, column);
  return item != nullptr ? FromQString(item->text()) : std::string();
}

bool TCheckGrid::IsHint(int side, int column) const { return Origin(side, column) == coHint; }

std::string TCheckGrid::EntryItem(int side, int column) const {
  return IsHint(side, column) ? std::string() : Item(side, column);
}

void TCheckGrid::SetupCheckGrid() {
  TEntryState& entry = *controls_.Entry;
  TStringList names;
  if (controls_.ItemNames) controls_.ItemNames(names);
  entry.CallColumn = entry.NameColumn = entry.LocationColumn = entry.RstColumn = entry.NumberColumn = -1;
  controls_.Grid->setColumnCount(names.Count() + 1);
  struct TRole {
    int TEntryState::*Column;
    std::vector<const char*> Names;
  };
  static const TRole roles[] = {
      {&TEntryState::CallColumn, {"Call"}},
      {&TEntryState::NameColumn, {"Name"}},
      {&TEntryState::LocationColumn, {"QTH", "MEM/SPC", "Section", "Exchange"}},
      {&TEntryState::RstColumn, {"RS(T)"}},
      {&TEntryState::NumberColumn,
       {"MEM/SPC", "SeqNo.", "Number", "SEQNR", "Seq.No.", "Seq.Nr.", "Exchange", "RcvdNr", "FOC Num"}},
  };
  for (int c = 1; c <= names.Count(); ++c) {
    const std::string& name = names[c - 1];
    SetCell(0, c, name);
    for (int row : {1, 2}) SetCell(row, c, "");
    for (const TRole& role : roles)
      for (const char* word : role.Names)
        if (name.find(word) != std::string::npos) entry.*role.Column = c;
  }
  for (int row = 0; row < 3; ++row) SetCell(row, 0, kRowCaptions[row]);
  // A number typed alone is then an exchange item, not a frequency for the Enter key.
  if (TovraClientApp != nullptr) TovraClientApp->SetExchangeHasNumber(entry.NumberColumn >= 0);
}

void TCheckGrid::FillRow(int side, const std::string& text, bool multiCounty) {
  for (int i = 0; i + 1 < controls_.Grid->columnCount(); ++i)
    SetCell(side, i + 1, controls_.ParseItem(i, text, kCheckTextLength, multiCounty));
}

std::string TCheckGrid::GetEntryCall(int side, int length) const { return CutText(EntryItem(side, 1), length); }

std::string TCheckGrid::GetEntryLocation(int side, int length) const {
  if (controls_.Entry->LocationColumn < 0) return {};
  return CutText(Trim(EntryItem(side, controls_.Entry->LocationColumn)), length);
}

std::string TCheckGrid::MultItem(int side) const {
  const int multColumn = TovraClientApp != nullptr ? TovraClientApp->GetMultCheckIndex() + 1 : 0;
  return multColumn > 0 ? EntryItem(side, multColumn) : std::string();
}

bool TCheckGrid::FormDupeCheckCall(int side, std::string& call) const {
  call = TovraClientApp->FormDupeCheckCall(GetEntryCall(side, kCallLength), MultItem(side), kCallLength);
  return !call.empty() && call[0] != '_';
}

int TCheckGrid::EntryFillField(int side) const {
  bool any = false;
  int firstMissing = 0;
  for (int c = 1; c < controls_.Grid->columnCount(); ++c) {
    const std::string cell = Trim(EntryItem(side, c));
    any = any || !cell.empty();
    if (firstMissing == 0 && (cell.empty() || cell.find('?') != std::string::npos)) firstMissing = c;
  }
  return any ? firstMissing : -1;
}

std::string TCheckGrid::EntryRefusalReason(int side) const {
  const int fill = EntryFillField(side);
  if (fill <= 0) return {};
  std::string caption = Trim(Item(0, fill));
  if (caption.empty()) caption = "item " + std::to_string(fill);
  const std::string cell = Trim(EntryItem(side, fill));
  if (!cell.empty()) return "Not logged: " + caption + " " + cell + " is not complete";
  const std::string refused = RefusedWord(side);
  if (refused.empty()) return "Not logged: " + caption + " is missing";
  // A station outside the party's state works only the state's stations: whatever else the word is
  // (another state, a typo), it is not one of the state's counties.
  const std::string state = OutsideStationsState();
  if (!state.empty() && TovraClientApp->GetMultCheckIndex() + 1 == fill)
    return "Not logged: " + CutText(refused, 20) + " is not a " + state + " county";
  return "Not logged: " + CutText(refused, 20) + " is not a valid " + caption;
}

bool TCheckGrid::EntryRefusesTypedWord(int side) const {
  const int fill = EntryFillField(side);
  return fill > 0 && Trim(EntryItem(side, fill)).empty() && !RefusedWord(side).empty();
}

// A word typed but taken by no column is what the contest refused for the missing one ("W2BAD 2Z XX"
// refuses 2Z as the class, not XX, which would only come to the section after it). A word may hold
// the items of neighbouring columns run together ("1A" for a count and a class).
std::string TCheckGrid::RefusedWord(int side) const {
  std::vector<std::string> taken;
  const int columns = controls_.Grid->columnCount();
  for (int c = 1; c < columns; ++c) {
    for (const std::string& word : SplitFields(UpperCase(EntryItem(side, c)), " ")) taken.push_back(word);
    std::string run = UpperCase(Trim(EntryItem(side, c)));
    for (int d = c + 1; d < columns && !run.empty(); ++d) {
      const std::string next = UpperCase(Trim(EntryItem(side, d)));
      if (next.empty()) break;
      taken.push_back(run += next);
    }
  }
  const int fill = EntryFillField(side);
  const std::vector<std::string> typed = SplitFields(UpperCase(Text(controls_.Entries[side - 1])), " ");
  // Of the words left over, the one refused is the first the contest would not take for the missing
  // item on its own ("VE3ABC ON XX": ON would do, XX is refused); else the first left over.
  const std::string call = controls_.Entry->CallColumn > 0 ? Trim(EntryItem(side, controls_.Entry->CallColumn)) : "";
  const auto wouldDo = [&](const std::string& word) {
    return fill > 0 && !Trim(controls_.ParseItem(fill - 1, Trim(call + " " + word), kCheckTextLength, false)).empty();
  };
  std::string refused, leftOver;
  for (const std::string& word : typed) {
    if (std::find(taken.begin(), taken.end(), word) != taken.end()) continue;
    if (leftOver.empty()) leftOver = word;
    if (refused.empty() && !wouldDo(word)) refused = word;
  }
  if (refused.empty()) refused = leftOver;
  // The exchange's order says which word stands for the missing item: the one at its column's place.
  // When a column before it took that word ("K5BAD JOE XX": the name read as XX), that column read past
  // its own place, and the word is the one refused, not the word left over in its stead.
  if (!refused.empty() && fill > 0 && static_cast<size_t>(fill) <= typed.size()) {
    const std::string& placed = typed[static_cast<size_t>(fill) - 1];
    for (int c = 1; c < fill; ++c) {
      const std::vector<std::string> cellWords = SplitFields(UpperCase(EntryItem(side, c)), " ");
      if (std::find(cellWords.begin(), cellWords.end(), placed) != cellWords.end()) refused = placed;
    }
  }
  return refused;
}

std::string TCheckGrid::OutsideStationsState() const {
  if (TovraClientApp == nullptr || TovraClientApp->User.Inside) return {};
  const auto& definition = TovraClientApp->HostDefinition;
  return definition.HasInsideOutside || definition.HasOutsideOnly ? TovraClientApp->StateAbbreviation : std::string();
}

std::string TCheckGrid::ReceivedExchange(int side) const {
  std::string exchange = Trim(UpperCase(Text(controls_.Entries[side - 1])));
  for (int c = 1; c < controls_.Grid->columnCount(); ++c) {
    if (Origin(side, c) != coFilled) continue;
    const std::string item = Trim(Item(side, c));
    if (!item.empty()) exchange += (exchange.empty() ? "" : " ") + item;
  }
  return CutText(exchange, kExchangeLength);
}

void TCheckGrid::ShowEarlierExchange(int side, const std::string& call, const std::string& stored) {
  const std::vector<std::string> words = SplitFields(CutText(call + " " + stored, 20), " ");
  for (size_t w = 0; w < words.size() && static_cast<int>(w) + 1 < controls_.Grid->columnCount(); ++w) {
    const int column = static_cast<int>(w) + 1;
    if (Trim(EntryItem(side, column)).empty()) SetCell(side, column, Trim(words[w]), coHint);
  }
}

void TCheckGrid::AutoFillFromPreviousExchange(int side, const std::string& stored) {
  const std::string typedText = Text(controls_.Entries[side - 1]);
  for (int c = 1; c < controls_.Grid->columnCount(); ++c) {
    const std::string name = Item(0, c);
    if (SameText(name, "SeqNo.") || SameText(name, "Seq.No.") || SameText(name, "Number") || SameText(name, "SEQNR"))
      continue;
    const std::string before = controls_.ParseItem(c - 1, stored, kCheckTextLength, false);
    const std::string typed = controls_.ParseItem(c - 1, typedText, kCheckTextLength, false);
    if (SameText(name, "Exchange") && (strfcns::IsAllDigits(before.c_str()) || strfcns::IsAllDigits(typed.c_str()))) continue;
    if (SameText(typed, before) || (!typed.empty() && before.empty()))
      SetCell(side, c, typed);
    else if (!before.empty() && Trim(typed).empty())
      SetCell(side, c, before, coFilled);
  }
}
