// The key dispatch on its own, without the main window: the key-up rules of the entry and spot fields,
// the RIT and band map steps, the spot line pick-up, and Qt key events through the dispatcher.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTabWidget>
#include <QTreeWidget>
#include <QWidget>

#include <string>
#include <vector>

#include "client/commands/Keywork.h"
#include "client/commands/Windowkeys.h"
#include "client/logging/EntryState.h"
#include "client/logging/LogListView.h"
#include "platform/ui/Keycodes.h"

namespace {

class WindowKeysTest : public testing::Test {
 protected:
  WindowKeysTest() : window_(new QWidget) {
    for (int i = 0; i < 2; ++i) {
      entry_[i] = new QLineEdit(window_);
      spot_[i] = new QLineEdit(window_);
    }
    pages_ = new QTabWidget(window_);
    bandMap_ = new QWidget;
    pages_->addTab(new QWidget, "Score");
    pages_->addTab(bandMap_, "Band Map");
    work_.MoveRitUp = [this](int side, int steps) { Note("rit+ " + std::to_string(side) + " " + std::to_string(steps)); };
    work_.MoveRitDown = [this](int side, int steps) { Note("rit- " + std::to_string(side) + " " + std::to_string(steps)); };
    work_.MoveRfGainUp = [this] { Note("rf+"); };
    work_.MoveRfGainDown = [this] { Note("rf-"); };
    work_.BufferSecondCall = [this] { Note("second call"); };
    work_.SendQRZ = [this] { Note("qrz"); };
    work_.SendKeyMessage = [this](std::string_view key) { Note("key " + std::string(key)); };
    work_.ApplySpotFieldEntry = [this](int side) { Note("spot field " + std::to_string(side)); };
    work_.BandMapSpotCount = [] { return 3; };
    work_.SelectBandMapSpot = [this](int position) { Note("band map " + std::to_string(position)); };
    work_.SetRadioFrequency = [this](int side, int64_t hz) { Note("tune " + std::to_string(side) + " " + std::to_string(hz)); };
    keys_ = new TWindowKeys({.Window = window_,
                             .Entry = {entry_[0], entry_[1]},
                             .Spot = {spot_[0], spot_[1]},
                             .MainLog = new TLogListView(window_),
                             .PrevQso = new QTreeWidget(window_),
                             .StatusMap = pages_,
                             .BandMapPage = bandMap_,
                             .State = &state_,
                             .Work = &work_,
                             .BandMapSelection = &selection_,
                             .SpotPickupMark = marks_,
                             .SendMessage = [this](int side, const std::string& name) { Note("send " + std::to_string(side) + " " + name); },
                             .SendCwText = [this](int side, const std::string& text) { Note("cw " + std::to_string(side) + " " + text); },
                             .StopAutoCQ = [this] { Note("stop cq"); },
                             .FocusLoggingEntry = [this] { Note("focus entry"); },
                             .EnterKey = [this](int side) { Note("enter " + std::to_string(side)); }});
  }
  ~WindowKeysTest() override { delete window_; }

  void Note(const std::string& what) { notes_.push_back(what); }

  QWidget* window_;
  QLineEdit* entry_[2];
  QLineEdit* spot_[2];
  QTabWidget* pages_;
  QWidget* bandMap_;
  TEntryState state_;
  TKeyWork work_;
  int selection_ = 2;
  bool marks_[2] = {true, true};
  TWindowKeys* keys_;
  std::vector<std::string> notes_;
};

// Each fixed key of the key-up in one field: what it asks for, and whether the key is consumed.
TEST_F(WindowKeysTest, KeyUpRulesOfTheEntryAndSpotFields) {
  struct Case {
    uint16_t key;
    TShiftState shift;
    int field;  // 0 left entry, 1 right entry, 2 left spot
    std::vector<std::string> notes;
    bool consumed;
  };
  const Case cases[] = {
      {vkLeft, ssAlt, 0, {"rf-"}, true},
      {vkRight, ssAlt, 1, {"rf+"}, true},
      {vkReturn, 0, 1, {"enter 2"}, true},
      {vkReturn, ssAlt, 0, {"second call"}, true},
      {vkReturn, ssCtrl, 0, {"qrz"}, true},
      {vkReturn, ssCtrl, 2, {}, false},  // QRZ only from an entry line
      {vkF1 + 2, 0, 0, {"key F3"}, true},
      {vkF1, ssCtrl, 1, {"key Cntl+F1"}, true},
      {vkF1 + 4, ssAlt, 0, {"key Alt+F5"}, true},
      {vkF1 + 3, ssAlt, 0, {}, false},  // no message row names Alt+F4
      {vkSpace, ssAlt, 0, {"send 0 SP"}, true},
      {vkSpace, ssShift, 0, {"send 0 CQ", "focus entry"}, true},
  };
  for (const Case& c : cases) {
    notes_.clear();
    marks_[0] = marks_[1] = true;
    QLineEdit* field = c.field == 2 ? spot_[0] : entry_[c.field];
    uint16_t key = c.key;
    keys_->FormKeyUp(field, key, c.shift);
    EXPECT_EQ(notes_, c.notes) << c.key << " " << int(c.shift) << " field " << c.field;
    EXPECT_EQ(key == 0, c.consumed) << c.key << " " << int(c.shift) << " field " << c.field;
    EXPECT_FALSE(marks_[0] || marks_[1]) << "every key-up clears the spot pick-up marks";
  }
}

// Shift+Return sends the entry's last word as a query and suspends sending the call while entering.
TEST_F(WindowKeysTest, ShiftReturnQueriesTheLastWordOfTheEntry) {
  entry_[1]->setText("K1ABC W1AW  ");
  state_.SendCallWhileEnteringSetting = true;
  uint16_t key = vkReturn;
  keys_->FormKeyUp(entry_[1], key, ssShift);
  EXPECT_EQ(notes_, (std::vector<std::string>{"stop cq", "cw 2 W1AW?"}));
  EXPECT_FALSE(state_.SendCallWhileEnteringSetting);
  EXPECT_TRUE(keys_->SendWhileEnteringSuspended);
}

// Shift with the arrows: the RIT of the entry's radio in an entry line, the band map's spots (wrapping
// over positions 2 to N+1) while the band map page shows.
TEST_F(WindowKeysTest, ShiftArrowsStepTheRitAndTheBandMap) {
  uint16_t key = vkLeft;
  keys_->FormKeyDown(entry_[1], key, ssShift);
  EXPECT_EQ(key, 0);
  key = vkRight;
  keys_->FormKeyDown(spot_[0], key, ssShift);  // not an entry line: left alone
  EXPECT_EQ(key, vkRight);
  EXPECT_EQ(notes_, (std::vector<std::string>{"rit- 2 1"}));

  notes_.clear();
  for (uint16_t k : {vkUp, vkUp, vkUp, vkDown}) {
    key = k;
    keys_->FormKeyUp(spot_[0], key, ssShift);  // the score page shows: nothing
  }
  EXPECT_TRUE(notes_.empty());
  pages_->setCurrentWidget(bandMap_);
  for (uint16_t k : {vkUp, vkUp, vkUp, vkDown}) {
    key = k;
    keys_->FormKeyUp(spot_[0], key, ssShift);
  }
  EXPECT_EQ(notes_, (std::vector<std::string>{"band map 3", "band map 4", "band map 2", "band map 4"}));
  EXPECT_EQ(selection_, 4);
}

// A spot line "CALL:kHz" goes into the side's entry line and tunes the side's radio.
TEST_F(WindowKeysTest, TakeSpotLineFillsTheEntryAndTunes) {
  spot_[1]->setText(" W1AW : 14025.5 ");
  keys_->TakeSpotLine(2);
  EXPECT_EQ(entry_[1]->text(), "W1AW");
  EXPECT_EQ(notes_, (std::vector<std::string>{"tune 2 14025500"}));
  spot_[0]->clear();
  keys_->TakeSpotLine(1);  // an empty line changes nothing
  EXPECT_TRUE(entry_[0]->text().isEmpty());
}

// Characters: Enter in a spot field applies it (consumed unless the spot window is in use), Escape is
// consumed, Backspace suspends sending the call while entering.
TEST_F(WindowKeysTest, CharactersOfTheSpotFieldsEscapeAndBackspace) {
  char key = 13;
  keys_->FormKeyPress(spot_[0], key);
  EXPECT_EQ(key, 0);
  state_.RightSpotWindowInUse = true;
  key = 13;
  keys_->FormKeyPress(spot_[1], key);
  EXPECT_EQ(key, 13);
  EXPECT_EQ(notes_, (std::vector<std::string>{"spot field 1", "spot field 2"}));
  key = 27;
  keys_->FormKeyPress(entry_[0], key);
  EXPECT_EQ(key, 0);
  key = 8;
  keys_->FormKeyPress(entry_[0], key);
  EXPECT_EQ(key, 8);
  EXPECT_TRUE(keys_->SendWhileEnteringSuspended);
}

// Qt key events: a function key's release in an entry line of the window sends its message; the same
// key in a widget of another window is not the dispatch's.
TEST_F(WindowKeysTest, QtKeyEventsOfTheWindowOnly) {
  QWidget other;
  auto* foreign = new QLineEdit(&other);
  QKeyEvent press(QEvent::KeyPress, Qt::Key_F2, Qt::NoModifier);
  QKeyEvent release(QEvent::KeyRelease, Qt::Key_F2, Qt::NoModifier);
  EXPECT_FALSE(keys_->DispatchKeyEvent(foreign, &press));
  EXPECT_FALSE(keys_->DispatchKeyEvent(foreign, &release));
  EXPECT_TRUE(notes_.empty());

  keys_->DispatchKeyEvent(entry_[0], &press);
  EXPECT_TRUE(notes_.empty()) << "the message goes on the release";
  EXPECT_TRUE(keys_->DispatchKeyEvent(entry_[0], &release));
  EXPECT_EQ(notes_, (std::vector<std::string>{"key F2"}));
}

}  // namespace
