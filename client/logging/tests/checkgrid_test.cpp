// The check grid on its own, without the main window and without a contest: the column roles the item
// names give, what an entry still lacks and why it is refused, the row as the logged exchange, and the
// station's earlier exchange filling what was not typed.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTableWidget>
#include <QWidget>

#include <cctype>
#include <functional>
#include <string>
#include <vector>

#include "client/core/Coretext.h"
#include "client/logging/Checkgrid.h"
#include "client/logging/EntryState.h"
#include "platform/core/TextUtil.h"

namespace {

class CheckGridTest : public testing::Test {
 protected:
  CheckGridTest() : window_(new QWidget) {
    panel_ = new QWidget(window_);
    table_ = new QTableWidget(2, 6, panel_);  // as the window builds it
    left_ = new QLineEdit(window_);
    right_ = new QLineEdit(window_);
    grid_ = new TCheckGrid(window_, {.Grid = table_,
                                     .Panel = panel_,
                                     .Entries = {left_, right_},
                                     .Entry = &entry_,
                                     .ItemNames =
                                         [this](TStringList& names) {
                                           for (const std::string& name : names_) names.Add(name);
                                         },
                                     .ParseItem = [this](int index, const std::string& text, int length, bool) {
                                       return parse_(index, text, length);
                                     }});
  }
  // The stand-in contest takes the index-th word for the index-th item and refuses a word beginning with X.
  static std::string ByPlace(int index, const std::string& text, int length) {
    const std::vector<std::string> words = SplitFields(text, " ");
    if (index >= static_cast<int>(words.size()) || words[index][0] == 'X') return std::string();
    return words[index].substr(0, length);
  }
  ~CheckGridTest() override { delete window_; }

  void Open(std::vector<std::string> names) {
    names_ = std::move(names);
    grid_->SetupCheckGrid();
  }
  void Type(int side, const std::string& text) {
    (side == 1 ? left_ : right_)->setText(QString::fromStdString(text));
    grid_->FillRow(side, text, false);
  }

  QWidget* window_;
  QWidget* panel_;
  QTableWidget* table_;
  QLineEdit *left_, *right_;
  TEntryState entry_;
  std::vector<std::string> names_;
  std::function<std::string(int, const std::string&, int)> parse_ = ByPlace;
  TCheckGrid* grid_;
};

TEST_F(CheckGridTest, ItemNamesGiveTheColumnRoles) {
  EXPECT_EQ(table_->rowCount(), 3);
  EXPECT_EQ(grid_->Item(0, 0), "Logging on");
  struct TCase {
    std::vector<std::string> names;
    int call, name, location, rst, number;
  };
  const TCase cases[] = {
      {{"Call", "RS(T)", "QTH"}, 1, -1, 3, 2, -1},
      {{"Call", "SeqNo.", "Section"}, 1, -1, 3, -1, 2},
      {{"Call", "Name", "MEM/SPC"}, 1, 2, 3, -1, 3},
      {{"Call", "Exchange"}, 1, -1, 2, -1, 2},
      {{}, -1, -1, -1, -1, -1},
  };
  for (const TCase& c : cases) {
    Open(c.names);
    const std::string label = c.names.empty() ? "no contest" : c.names.back();
    EXPECT_EQ(table_->columnCount(), static_cast<int>(c.names.size()) + 1) << label;
    EXPECT_EQ(entry_.CallColumn, c.call) << label;
    EXPECT_EQ(entry_.NameColumn, c.name) << label;
    EXPECT_EQ(entry_.LocationColumn, c.location) << label;
    EXPECT_EQ(entry_.RstColumn, c.rst) << label;
    EXPECT_EQ(entry_.NumberColumn, c.number) << label;
    for (size_t i = 0; i < c.names.size(); ++i) EXPECT_EQ(grid_->Item(0, static_cast<int>(i) + 1), c.names[i]);
    EXPECT_EQ(grid_->Item(2, 0), "Right Radio");
  }
}

TEST_F(CheckGridTest, WhatAnEntryLacksAndWhy) {
  Open({"Call", "RS(T)", "QTH"});
  struct TCase {
    int side;
    const char* typed;
    int fill;
    const char* reason;
  };
  const TCase cases[] = {
      {1, "", -1, ""},
      {1, "K1AB 599 ME", 0, ""},
      {2, "K1AB 599", 3, "Not logged: QTH is missing"},
      {1, "K1AB 5?9 ME", 2, "Not logged: RS(T) 5?9 is not complete"},
      {2, "K1AB 599 XYZ", 3, "Not logged: XYZ is not a valid QTH"},
  };
  const auto check = [this](const auto& rows) {
    for (const TCase& c : rows) {
      Type(c.side, c.typed);
      EXPECT_EQ(grid_->EntryFillField(c.side), c.fill) << c.typed;
      EXPECT_EQ(grid_->EntryRefusalReason(c.side), c.reason) << c.typed;
    }
  };
  check(cases);
  Type(1, "W1AW 579 CT");
  EXPECT_EQ(grid_->GetEntryCall(1, 3), "W1A");
  EXPECT_EQ(grid_->GetEntryLocation(1, 25), "CT");
  EXPECT_EQ(grid_->Item(2, 1), "K1AB") << "the other side's row is its own";
  // A contest that reads the last letter word as the name and a known state as the QTH, as the name
  // exchanges do: the bad QTH is named, not the name the name column passed over.
  parse_ = [](int index, const std::string& text, int length, bool = false) {
    const std::vector<std::string> words = SplitFields(text, " ");
    std::string last;
    for (size_t w = 1; w < words.size(); ++w) {
      const bool state = words[w] == "MA" || words[w] == "TX";
      if (index == 2 && state) return words[w];
      if (index == 1 && !state && !words[w].empty() && std::isalpha(static_cast<unsigned char>(words[w][0]))) last = words[w];
    }
    return index == 0 && !words.empty() ? words[0].substr(0, length) : index == 1 ? last : std::string();
  };
  Open({"Call", "Name", "QTH"});
  const TCase named[] = {
      {1, "K5BAD JOE XX", 3, "Not logged: XX is not a valid QTH"},
      {1, "K5BAD JOE", 3, "Not logged: QTH is missing"},
      {1, "K5BAD JOE MA", 0, ""},
  };
  check(named);
}

TEST_F(CheckGridTest, TheTypedEntryIsTheLoggedExchange) {
  Open({"Call", "RS(T)", "Number", "Prec", "QTH"});
  // The stand-in contest's items differ from the words ("579R" shown as "579" by a contest that reads
  // only the digits; a precedence letter shown apart): the words go to the contest as typed.
  struct TCase {
    const char* typed;
    const char* logged;
  };
  const TCase cases[] = {
      {"ve3abc 579r 12 a on", "VE3ABC 579R 12 A ON"},
      {"  W1AW  5NN 7A CT ", "W1AW  5NN 7A CT"},
      {"", ""},
  };
  for (const TCase& c : cases) {
    Type(2, c.typed);
    EXPECT_EQ(grid_->ReceivedExchange(2), c.logged) << c.typed;
  }
  Type(1, std::string(120, 'K'));
  EXPECT_EQ(grid_->ReceivedExchange(1).size(), 100u) << "the received exchange keeps its limit";
}

TEST_F(CheckGridTest, EarlierExchangeFillsWhatWasNotTyped) {
  Open({"Call", "SeqNo.", "Name", "QTH"});
  Type(1, "K1AB");
  grid_->AutoFillFromPreviousExchange(1, "K1AB 12 BOB ME");
  EXPECT_EQ((std::vector<std::string>{grid_->Item(1, 1), grid_->Item(1, 2), grid_->Item(1, 3), grid_->Item(1, 4)}),
            (std::vector<std::string>{"K1AB", "", "BOB", "ME"}))
      << "the serial number is the new QSO's";
  EXPECT_EQ(grid_->ReceivedExchange(1), "K1AB BOB ME") << "auto-fill's items are logged after the typed words";
  Type(1, "K1AB 5 JIM");
  grid_->AutoFillFromPreviousExchange(1, "K1AB 12 BOB ME");
  EXPECT_EQ(grid_->Item(1, 3), "JIM") << "what was typed stays";
  EXPECT_EQ(grid_->Item(1, 4), "ME");
  EXPECT_EQ(grid_->ReceivedExchange(1), "K1AB 5 JIM ME");
  EXPECT_EQ(grid_->EntryFillField(1), 0);
  Type(1, "K1AB 5 JIM");
  EXPECT_EQ(grid_->ReceivedExchange(1), "K1AB 5 JIM") << "a new parse forgets the earlier fill";
  EXPECT_EQ(grid_->EntryFillField(1), 4);
}

TEST_F(CheckGridTest, DupeShowsTheEarlierExchangeOnlyAsAHint) {
  Open({"Call", "SeqNo.", "Name", "QTH"});
  // Only the call typed: the earlier exchange shows in the empty cells, but the entry still lacks it.
  Type(2, "N2CD");
  grid_->ShowEarlierExchange(2, "N2CD", "7 ANN NY");
  EXPECT_EQ((std::vector<std::string>{grid_->Item(2, 1), grid_->Item(2, 2), grid_->Item(2, 3), grid_->Item(2, 4)}),
            (std::vector<std::string>{"N2CD", "7", "ANN", "NY"}));
  EXPECT_TRUE(grid_->IsHint(2, 2));
  EXPECT_FALSE(grid_->IsHint(2, 1));
  EXPECT_EQ(grid_->EntryFillField(2), 2);
  EXPECT_EQ(grid_->EntryRefusalReason(2), "Not logged: SeqNo. is missing");
  EXPECT_EQ(grid_->ReceivedExchange(2), "N2CD");
  EXPECT_EQ(grid_->GetEntryLocation(2, 25), "") << "the hint is no location of the entry";

  // A new exchange typed for the dupe: every typed item stays, the hint only where nothing was typed.
  Type(2, "N2CD 12 BOB");
  grid_->ShowEarlierExchange(2, "N2CD", "7 ANN NY");
  EXPECT_EQ((std::vector<std::string>{grid_->Item(2, 1), grid_->Item(2, 2), grid_->Item(2, 3), grid_->Item(2, 4)}),
            (std::vector<std::string>{"N2CD", "12", "BOB", "NY"}));
  EXPECT_EQ(grid_->ReceivedExchange(2), "N2CD 12 BOB");
  Type(2, "N2CD 12 BOB NJ");
  grid_->ShowEarlierExchange(2, "N2CD", "7 ANN NY");
  EXPECT_EQ(grid_->Item(2, 4), "NJ");
  EXPECT_EQ(grid_->EntryFillField(2), 0);
  EXPECT_EQ(grid_->ReceivedExchange(2), "N2CD 12 BOB NJ");

  // A cell written anew by another part of the window holds what it shows.
  Type(2, "N2CD");
  grid_->ShowEarlierExchange(2, "N2CD", "7 ANN NY");
  table_->item(2, 2)->setText("9");
  EXPECT_FALSE(grid_->IsHint(2, 2));
  EXPECT_TRUE(grid_->IsHint(2, 3));
}

}  // namespace
