// The entry lines on their own, without the main window and without a contest: the side panels they put
// beside each line, when a side's radio counts as ready, the characters that do work instead of being
// typed, the keys the lines keep from the operator, and the exchange-ready indicator of the contests that
// have one.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QTreeWidget>
#include <QWidget>

#include <string>
#include <vector>

#include "client/core/Appunit.h"
#include "client/logging/Checkgrid.h"
#include "client/logging/EntryState.h"
#include "client/logging/Entrylines.h"
#include "client/logging/Entrywork.h"
#include "client/logging/PreviousQsoList.h"

namespace {

// Sets up two entry sides from plain Qt widgets under one parent window, gives them to a
// TEntryLines and drives that object with text changes, key events and contest names. The
// TEntryWork callbacks do no work: they append a word to calls_, from which a test reads what was
// asked for and in what order. The lines reach the entry state and the callbacks through pointers
// to fixture members, so a test can change or read them between steps. Sides count from 1 in calls
// and from 0 in the arrays.
class EntryLinesTest : public testing::Test {
 protected:
  EntryLinesTest() : window_(new QWidget) {
    // Set before the grid, the list and the lines are built, so that anything they read through
    // the global during construction is this fixture's core.
    TovraClientApp = &core_;
    for (int i = 0; i < 2; ++i) {
      panels_[i] = new QWidget(window_);
      // A layout built with a widget as parent installs itself there. The line edits and label
      // below become children of the panel but are not added to the layout, so a widget found in
      // one of its cells was not put there by the fixture.
      new QGridLayout(panels_[i]);
      entries_[i] = new QLineEdit(panels_[i]);
      freqs_[i] = new QLineEdit(panels_[i]);
      messages_[i] = new QLabel(panels_[i]);
    }
    auto* validate = new QWidget(window_);
    grid_ = new TCheckGrid(window_, {.Grid = new QTableWidget(validate),
                                     .Panel = validate,
                                     .Entries = {entries_[0], entries_[1]},
                                     .Entry = &entry_,
                                     .ParseItem = [](int, const std::string&, int, bool) { return std::string(); }});
    prevQsos_ = new QTreeWidget(window_);
    prevList_ = new TPreviousQsoList(window_, {.List = prevQsos_, .RightEntry = panels_[1]});
    similar_ = new QTreeWidget(window_);
    showSimilar_ = new QAction(window_);
    autoFill_ = new QAction(window_);
    work_.PrepareCountyChange = [this] { calls_.push_back("county"); };
    work_.KeyEmulatorCharacter = [this](char c) { calls_.push_back(std::string("emulate ") + c); };
    work_.SendTovra = [this](int side) { calls_.push_back("send " + std::to_string(side)); };
    work_.StopAutoCQ = [this] { calls_.push_back("stop"); };
    // Checked answers with the fallback it is given, so each option asked about keeps its caller's
    // default.
    lines_ = new TEntryLines(window_, {.EntryPanels = {panels_[0], panels_[1]},
                                       .Entries = {entries_[0], entries_[1]},
                                       .Frequencies = {freqs_[0], freqs_[1]},
                                       .UserMessages = {messages_[0], messages_[1]},
                                       .SimilarCalls = similar_,
                                       .PrevQsos = prevQsos_,
                                       .ShowSimilarCalls = showSimilar_,
                                       .AutoFill = autoFill_,
                                       .Grid = grid_,
                                       .PrevQsoList = prevList_,
                                       .Entry = &entry_,
                                       .Work = &work_,
                                       .LastPrevQsoCall = &lastPrevQsoCall_,
                                       .SimCallsTrigger = &simCallsTrigger_,
                                       .Checked = [](const char*, bool fallback) { return fallback; }});
  }
  ~EntryLinesTest() override {
    // Members are destroyed only after this body ends, so entry_, work_ and calls_ still exist
    // while the window deletes its children. The global is cleared last for the same reason.
    delete window_;
    TovraClientApp = nullptr;
  }

  // A key press on an entry line; true when the line saw it.
  bool Press(int side, int key, const QString& text = {}, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    bool returned = false;
    // Return leaves a line edit's text as it was, so comparing texts alone would miss it; the
    // signal is the second sign that the key got through.
    QObject::connect(entries_[side - 1], &QLineEdit::returnPressed, window_, [&] { returned = true; });
    const QString before = entries_[side - 1]->text();
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    // sendEvent delivers at once and passes through event filters first, so the result can be read
    // on the next line and the event can live on the stack.
    QApplication::sendEvent(entries_[side - 1], &press);
    // The lambda refers to a local variable, so the connection must end before the return. The
    // null slot drops each returnPressed connection from this line to window_, not just the one
    // made above.
    QObject::disconnect(entries_[side - 1], &QLineEdit::returnPressed, window_, nullptr);
    return returned || entries_[side - 1]->text() != before;
  }

  TTovraClientApp core_;
  QWidget* window_;
  QWidget* panels_[2];
  QLineEdit *entries_[2], *freqs_[2];
  QLabel* messages_[2];
  TCheckGrid* grid_;
  QTreeWidget *prevQsos_, *similar_;
  TPreviousQsoList* prevList_;
  QAction *showSimilar_, *autoFill_;
  TEntryState entry_;
  TEntryWork work_;
  std::string lastPrevQsoCall_;
  int simCallsTrigger_ = 2;
  TEntryLines* lines_;
  std::vector<std::string> calls_;
};

TEST_F(EntryLinesTest, SidePanelsAndARadioThatIsReady) {
  for (int i = 0; i < 2; ++i) {
    auto* grid = qobject_cast<QGridLayout*>(panels_[i]->layout());
    QLabel* mode = i == 0 ? lines_->pnLeftMode : lines_->pnRightMode;
    QLabel* altMode = i == 0 ? lines_->pnLeftDupeAltMode : lines_->pnRightDupeAltMode;
    QLabel* needs = i == 0 ? lines_->pnLeftMultNeeds : lines_->pnRightMultNeeds;
    EXPECT_EQ(grid->itemAtPosition(0, 2)->widget(), mode);
    EXPECT_EQ(grid->itemAtPosition(1, 2)->widget(), altMode);
    EXPECT_EQ(grid->itemAtPosition(2, 2)->widget(), needs);
    EXPECT_EQ(freqs_[i]->text(), "Idle ...");
  }
  EXPECT_EQ(lines_->pnRightDupeAltMode->objectName(), "pnRightDupeAltMode");
  EXPECT_EQ(entries_[1]->maxLength(), 30);
  struct TCase {
    int side;
    const char *mode, *frequency;
    bool ready;
  };
  // Each refused case on sides 1 and 2 has one flaw: the caption "Mode" still in place, the
  // frequency still "Idle ...", or an empty mode. Only side 2 with "PH" and "14250.0" passes.
  const TCase cases[] = {{1, "Mode", "14025.0", false}, {1, "CW", "Idle ...", false}, {2, "", "14025.0", false},
                         {2, "PH", "14250.0", true},    {3, "CW", "14025.0", false}};
  for (const TCase& c : cases) {
    // Side 3 has no widgets, and freqs_[2] would lie past the array, so that case only asks for
    // the answer.
    if (c.side <= 2) {
      (c.side == 1 ? lines_->pnLeftMode : lines_->pnRightMode)->setText(c.mode);
      freqs_[c.side - 1]->setText(c.frequency);
    }
    EXPECT_EQ(lines_->IsRadioReady(c.side), c.ready) << c.side << " " << c.mode << " " << c.frequency;
  }
}

TEST_F(EntryLinesTest, CharactersThatDoWorkInsteadOfBeingTyped) {
  struct TCase {
    int side;
    const char* typed;
    const char* left;  // the entry's text afterwards
    int choice;        // the QSL message choice afterwards (9: kept)
    std::vector<std::string> calls;
  };
  // The apostrophe vanishes wherever it stands, so "K1'AB" becomes "K1AB"; the plus sign stays;
  // the others turn into a space. The semicolon emulates the same character as the backslash but
  // sets choice 0 instead of 2.
  const TCase cases[] = {
      {1, "K1AB#", "K1AB ", 9, {"county"}},
      {1, "K1AB+", "K1AB+", 9, {"emulate +"}},
      {1, "K1AB[", "K1AB ", 0, {"emulate ["}},
      {2, "K1AB]", "K1AB ", 1, {"emulate ]"}},
      {1, "K1AB\\", "K1AB ", 2, {"emulate \\"}},
      {1, "K1AB;", "K1AB ", 0, {"emulate \\"}},
      {2, "K1AB'", "K1AB", 9, {"send 2"}},
      {1, "K1'AB", "K1AB", 9, {"send 1"}},
      {1, "K1AB", "K1AB", 9, {}},
  };
  for (const TCase& c : cases) {
    // Clearing the line is itself a text change, so it comes before calls_ is emptied and the
    // state is reset.
    entries_[c.side - 1]->clear();
    calls_.clear();
    // No case sets 9, so finding it afterwards proves that the choice was left alone.
    entry_.QslMessageChoice = 9;
    entry_.CallAlreadySent = false;
    // setText raises a text change and no key event, so the special characters have to be caught
    // in the text itself.
    entries_[c.side - 1]->setText(c.typed);
    EXPECT_EQ(entries_[c.side - 1]->text().toStdString(), c.left) << c.typed;
    EXPECT_EQ(entry_.QslMessageChoice, c.choice) << c.typed;
    EXPECT_EQ(calls_, c.calls) << c.typed;
    EXPECT_EQ(entry_.CallAlreadySent, !c.calls.empty()) << c.typed;
  }
}

TEST_F(EntryLinesTest, KeysTheLinesKeepFromTheOperator) {
  EXPECT_FALSE(Press(1, Qt::Key_Return)) << "Enter is the window's key dispatch's";
  EXPECT_FALSE(Press(2, Qt::Key_Enter));
  EXPECT_TRUE(Press(1, Qt::Key_Exclam, "!"));
  EXPECT_FALSE(Press(2, Qt::Key_Exclam, "!")) << "the right line takes calls and exchange characters only";
  EXPECT_TRUE(Press(2, Qt::Key_Slash, "/"));
  EXPECT_TRUE(Press(2, Qt::Key_K, "K"));
  QKeyEvent release(QEvent::KeyRelease, Qt::Key_Space, Qt::ShiftModifier, " ");
  QApplication::sendEvent(entries_[0], &release);
  // calls_ is not cleared in this test, so the single "stop" also shows that none of the earlier
  // presses asked for any work.
  EXPECT_EQ(calls_, (std::vector<std::string>{"stop"})) << "Shift and the space bar stop auto-CQ";
}

TEST_F(EntryLinesTest, ExchangeReadyIndicatorFollowsTheContest) {
  // isVisible is true only when the parents are shown as well, so the window must be open before
  // the indicator is checked.
  window_->show();
  // The contest without an indicator stands between two that have one, so the same object must
  // hide it and then show it again.
  for (const auto& [name, shown] : std::vector<std::pair<std::string, bool>>{
           {"KS-OH-HI-QSO-PARTY", true}, {"CQWW", false}, {"PA-AZ-QSO", true}}) {
    core_.SetContestName(name);
    lines_->InitExchangeReadyIndicator();
    EXPECT_EQ(lines_->shLeftExchangeReady->isVisible(), shown) << name;
    if (shown) EXPECT_EQ(lines_->shLeftExchangeReady->toolTip(), "Insufficient data to select exchange");
  }
}

}  // namespace
