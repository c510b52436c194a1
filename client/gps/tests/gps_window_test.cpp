// The GPS side of the main window, run offscreen: the GPS menu's items, the county times list with
// "Clear County Timers", and the spelling status window with its picture.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QRadioButton>
#include <QTreeWidget>

#include <memory>

#include "client/core/tests/mainwindow_fixture.h"
#include "client/gps/Countytimeslist.h"
#include "client/gps/Spellstatusform.h"
#include "platform/core/DateTime.h"
#include "client/contesthost/Spellstatus.h"

namespace {

const testing::Environment* const g_environment = testing::AddGlobalTestEnvironment(new TQtEnvironment);

std::vector<std::string> Rows(const QTreeWidget* list) {
  std::vector<std::string> rows;
  for (int r = 0; r < list->topLevelItemCount(); ++r)
    rows.push_back((list->topLevelItem(r)->text(0) + " " + list->topLevelItem(r)->text(1)).toStdString());
  return rows;
}

// Runs the same kind of clock as a hand-set now_, but under the complete main window, so the GPS
// objects are reached through its members and by object name.
class GpsWindowTest : public CoreInstallationTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(CoreInstallationTest::SetUp());
    now_ = EncodeDate(2024, 6, 15) + EncodeTime(12, 0, 0, 0);
    // Set before the window is built, so that times taken during its construction already come
    // from now_.
    SetTestClock([this] { return now_; }, 0);
    window_ = std::make_unique<TfmTovraClientMain>();
    SetMainWindow(window_.get());
  }
  void TearDown() override {
    // The window is destroyed while still registered, so code running in its destructor can still
    // find it. The registration is cleared right after, or it would point to a deleted window.
    window_.reset();
    SetMainWindow(nullptr);
    ResetClock();
    CoreInstallationTest::TearDown();
  }
  void Advance(double minutes) { now_ = now_.Val + minutes / 1440.0; }
  QAction* Item(const char* name) const { return window_->findChild<QAction*>(name); }
  std::unique_ptr<TfmTovraClientMain> window_;
  TDateTime now_;
};

TEST_F(GpsWindowTest, GpsMenuHoldsTheItemsOfTheGpsObjects) {
  for (const char* name : {"ServerGPS1", "DisconnectfromServerGPS1", "UpdatePositionNow1", "ClearCountyTimers1"})
    EXPECT_NE(Item(name), nullptr) << name;
  // No server GPS is connected at the start, so there is nothing to disconnect from.
  EXPECT_FALSE(Item("DisconnectfromServerGPS1")->isEnabled());
}

TEST_F(GpsWindowTest, CountyTimesFollowTheVisitsAndClearToTheCurrentCounty) {
  TTovraClientApp& core = *core_;
  // A for ten minutes, B for five, back to A for two: A's visits add up.
  core.StartCountyTimers("");
  core.ChangeTimerCounty("", "KENT");
  Advance(10);
  core.ChangeTimerCounty("KENT", "SUSS");
  Advance(5);
  core.ChangeTimerCounty("SUSS", "KENT");
  Advance(2);
  // It is 12:17 and KENT has been re-entered for two minutes, but only finished stays are listed:
  // ten minutes for KENT, five for SUSS.
  window_->CountyTimes->ShowCountyTimes();
  EXPECT_EQ(Rows(window_->CountyTimes->lvCtyTimes), (std::vector<std::string>{"KENT 00:10:00", "SUSS 00:05:00"}));
  // Adds the running stay to the current county's row, 10 + 2 = 12 minutes, and colours that row
  // yellow; the other stays white.
  window_->CountyTimes->UpdateCurrentCountyTimeRow();
  EXPECT_EQ(Rows(window_->CountyTimes->lvCtyTimes), (std::vector<std::string>{"KENT 00:12:00", "SUSS 00:05:00"}));
  EXPECT_EQ(window_->CountyTimes->lvCtyTimes->topLevelItem(0)->background(1).color(), QColor(Qt::yellow));
  EXPECT_EQ(window_->CountyTimes->lvCtyTimes->topLevelItem(1)->background(1).color(), QColor(Qt::white));

  // Clearing drops the twelve and the five minutes but keeps one timer running for KENT. It has no
  // row until time has passed, and a minute later it shows 00:01:00.
  Item("ClearCountyTimers1")->trigger();
  EXPECT_EQ(window_->CountyTimes->lvCtyTimes->topLevelItemCount(), 0);
  EXPECT_EQ(core.GetCountyTimerCount(), 1);
  Advance(1);
  window_->CountyTimes->UpdateCurrentCountyTimeRow();
  EXPECT_EQ(Rows(window_->CountyTimes->lvCtyTimes), (std::vector<std::string>{"KENT 00:01:00"}));
}

TEST_F(GpsWindowTest, SpellingWindowShowsEachModesLettersAndCandidates) {
  TTovraClientApp& core = *core_;
  core.SpellingByMode = std::make_unique<TSpellStatusList>();
  core.SpellingMixed = std::make_unique<TSpellStatusList>();
  const std::string words = "AB CA";
  int word = 0;
  for (char c : words) {
    // The count goes up before the blank is added, so the blank belongs to the second word: A and
    // B get 0, the blank, C and the second A get 1.
    if (c == ' ') ++word;
    core.SpellingByMode->Add(c, word);
    core.SpellingMixed->Add(c, word);
  }
  for (const char* call : {"W1A", "K2B", "N3C", "W1AA"}) core.AddAvailableSpellingCall(call);
  core.MarkSpellingCall("W1A", 0);

  window_->ShowSpellingStatus();
  TfmSpellStatus* form = window_->fmSpellStatus;
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->windowTitle().toStdString(), "Spelling Status");
  EXPECT_TRUE(form->rbCW->isChecked());
  const auto letters = form->findChildren<QLabel*>();
  // Collects the labels not hidden within the form, in the order findChildren gives them. Each
  // letter yields four texts, the letter and three places, with "---" for a vacant one; the blank
  // between the words yields none.
  auto texts = [&] {
    std::string all;
    for (QLabel* label : form->findChildren<QLabel*>())
      if (label->isVisibleTo(form)) all += label->text().toStdString() + "|";
    return all;
  };
  // CW: both A's filled by one call (one per word); the five-character call is no candidate.
  EXPECT_EQ(texts(), "A|W1A|---|---|B|K2B|---|---|C|N3C|---|---|A|W1A|---|---|");
  EXPECT_NE(letters.size(), 0u);
  // A click, unlike setting the button's state from code, also raises the clicked signal, just as
  // a user's click would.
  form->rbPhone->click();
  EXPECT_EQ(core.SpellingView, 1);
  // Lets pending layout and paint events run, so that the picture shows the form after the switch.
  QApplication::processEvents();
  ASSERT_TRUE(form->grab().save(QString::fromStdString(std::string(TOVRA_TEST_OUTPUT_DIR) + "/TfmSpellStatus.png")));
  form->close();
}

}  // namespace
