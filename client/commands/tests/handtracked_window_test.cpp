// A radio tracked by hand on the running window over the demo party: the frequency box takes a
// frequency as the operator types it, and the entry line's frequency commands, Alt+F2 and the band
// cells of the QSO needs act on the radio as they would on a connected one; the window shows the
// frequency, the band and the band's score column that follow. And an Enter before any radio is
// tracked: the question of the missing radio, then the same text's next Enter.
#include <QAction>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

#include <filesystem>

#include "client/commands/tests/CommandsWindowFixture.h"
#include "client/logging/Enterkeyprocess.h"
#include "client/logging/LogListView.h"
#include "client/logging/Needspanels.h"
#include "client/radio/Manfreqmode.h"
#include "client/radio/Radiostrip.h"
#include "client/radio/Warnnofreq.h"
#include "strfcns/Strfcns.h"

namespace {

const testing::Environment* const g_environment = testing::AddGlobalTestEnvironment(new TQtEnvironment);

class HandTrackedRadioTest : public CommandsWindowTest {
 public:
  HandTrackedRadioTest() : CommandsWindowTest("handtracked") {}

 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(CommandsWindowTest::SetUp());
    // The radio drivers lie in the installation's Devices folder, as the build lays them out; manual
    // tracking connects one of their models without a port.
    std::filesystem::copy_file(PAVIK_MODULE, Path("Devices/Pavik.so"),
                               std::filesystem::copy_options::overwrite_existing);
    SetShowModalHookForTests([](TForm* form) {
      if (form != fmManFreqMode) return UnexpectedForm(form);
      fmManFreqMode->cbBand->setCurrentText("40");
      fmManFreqMode->cbMode->setCurrentText("CW");
      fmManFreqMode->moApply->click();
      return static_cast<int>(mrNone);
    });
    window_->findChild<QAction*>("TrackLeftRadioManually1")->trigger();
    messages_.WatchForms();
    ASSERT_TRUE(window_->RadioStrip->IsTrackedByHand(1));
    ASSERT_EQ(core_->GetLoggingRadio(), 1);
    ASSERT_TRUE(Shows("7.050.000", 40)) << Screen();
    // The tracking dialog, shown through the test's hook, may have taken the activation: the keys
    // belong to the main window again.
    window_->activateWindow();
    ASSERT_TRUE(ServeUntil([this] { return QApplication::activeWindow() == window_; }));
    EXPECT_TRUE(messages_.Texts().empty()) << messages_.LastText();
  }

  // The header of the score grid's highlighted column (the logging band and mode), empty for none.
  std::string ScoreColumn() const {
    QTableWidget* grid = window_->sgScore;
    for (int c = 1; c < grid->columnCount(); ++c) {
      QTableWidgetItem* cell = grid->item(1, c);
      QTableWidgetItem* header = grid->item(0, c);
      if (cell != nullptr && header != nullptr && cell->background().color() == QColor(Qt::green))
        return header->text().toStdString();
    }
    return {};
  }
  std::string Screen() const {
    return "box " + window_->ebLeftFreq->text().toStdString() + ", radio " +
           std::to_string(core_->GetRadioFrequency(1)) + ", score column " + ScoreColumn();
  }
  // Whether the window comes to show the frequency in the left box, the radio holds it, and the
  // score grid marks the band in CW.
  bool Shows(const std::string& box, int band) {
    const int64_t hz = strfcns::ParseDottedFrequency(box.c_str()).value_or(-1);
    return ServeUntil([&] {
      return window_->ebLeftFreq->text().toStdString() == box && core_->GetRadioFrequency(1) == hz &&
             core_->GetLoggingRadioBand() == band && ScoreColumn() == std::to_string(band) + "CW";
    });
  }
  void TypeIntoBox(const std::string& text) {
    QLineEdit* box = window_->ebLeftFreq;
    box->setFocus();
    box->clear();
    Type(box, text);
    Press(box, Qt::Key_Return);
  }
  void EnterOnEntryLine(const std::string& text) {
    QLineEdit* entry = window_->ebLeftQSOEntry;
    entry->clear();
    Type(entry, text);
    Press(entry, Qt::Key_Return);
  }
};

TEST_F(HandTrackedRadioTest, TheFrequencyBoxTakesKilohertzMegahertzAndItsOwnForm) {
  const struct {
    const char* typed;
    const char* shown;
    int band;
  } cases[] = {
      {"14025.00", "14.025.000", 20},  // kHz with decimals, as operators type them
      {"7012.5", "7.012.500", 40},
      {"21030", "21.030.000", 15},
      {"14.040", "14.040.000", 20},    // MHz
      {"7.055.000", "7.055.000", 40},  // the box's own dotted hertz
      {"14025000", "14.025.000", 20},  // hertz
  };
  for (const auto& c : cases) {
    TypeIntoBox(c.typed);
    EXPECT_TRUE(window_->ebLeftQSOEntry->hasFocus()) << c.typed << ": the entry line takes the keys again";
    EXPECT_TRUE(Shows(c.shown, c.band)) << c.typed << ": " << Screen();
  }
  // What is no frequency tunes nothing and says so.
  messages_.ExpectMessage("'14O25' is not a valid integer value");
  TypeIntoBox("14O25");
  messages_.VerifyExpectedShown();
  EXPECT_EQ(core_->GetRadioFrequency(1), 14025000);
}

TEST_F(HandTrackedRadioTest, EntryLineFrequencyCommandsTuneTheRadio) {
  // The form that the tracking dialog's help gives, a bare number in kHz, and kHz above the band edge.
  EnterOnEntryLine("F=14025000");
  EXPECT_TRUE(Shows("14.025.000", 20)) << Screen();
  EXPECT_EQ(window_->ebLeftQSOEntry->text(), "");
  EnterOnEntryLine("7030");
  EXPECT_TRUE(Shows("7.030.000", 40)) << Screen();
  EnterOnEntryLine("14025");
  EXPECT_TRUE(Shows("14.025.000", 20)) << Screen();
  EnterOnEntryLine("040");
  EXPECT_TRUE(Shows("14.040.000", 20)) << Screen();
  EXPECT_EQ(window_->pnLeftMode->text(), "CW");
  EXPECT_TRUE(messages_.Texts().empty()) << messages_.LastText();
}

TEST_F(HandTrackedRadioTest, AltF2MovesTheBandUpAtTheSameOffset) {
  QLineEdit* entry = window_->ebLeftQSOEntry;
  entry->setFocus();
  Press(entry, Qt::Key_F2, Qt::AltModifier);
  EXPECT_TRUE(Shows("14.050.000", 20)) << Screen();
  Press(entry, Qt::Key_F2, Qt::AltModifier);
  EXPECT_TRUE(Shows("21.050.000", 15)) << Screen();
  // From the operator's typed kilohertz as well.
  TypeIntoBox("28012.5");
  ASSERT_TRUE(Shows("28.012.500", 10)) << Screen();
  entry->setFocus();
  Press(entry, Qt::Key_F2, Qt::AltModifier);
  EXPECT_TRUE(Shows("50.012.500", 6)) << Screen();
  EXPECT_TRUE(messages_.Texts().empty()) << messages_.LastText();
}

TEST_F(HandTrackedRadioTest, ABandCellOfTheQsoNeedsAsksTheStationToMoveThere) {
  ASSERT_NO_FATAL_FAILURE(ConnectKeyer(1));
  core_->SetActiveKeyer(1);
  Message("QSY", "PSE QSY");
  TakeJournal();
  QLabel* twenty = nullptr;
  for (QLabel* cell : window_->NeedsPanels->NeedsCells(window_->NeedsPanels->pnLeftQSONeeds))
    if (cell->text() == "20") twenty = cell;
  ASSERT_NE(twenty, nullptr);
  ASSERT_TRUE(twenty->isEnabled());  // the radio's own band, 40, is the red one
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(twenty, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
  QApplication::sendEvent(twenty, &release);
  // The left keyer keys the message and the band, character by character.
  std::string sent;
  ASSERT_TRUE(ServeUntil([&] {
    const std::string keyed = Keyed();
    for (size_t i = 0; i + 1 < keyed.size(); i += 2)
      if (keyed[i] == '1') sent += keyed[i + 1];
    return sent.size() >= 10;
  })) << sent;
  EXPECT_EQ(sent, "PSE QSY 20");
  // The cell asks the other station; the radio stays where the operator has it.
  EXPECT_TRUE(Shows("7.050.000", 40)) << Screen();
}

// The operator types a QSO before any radio is tracked and presses Enter: the key is released into the
// question of the missing radio, a modal form of its own. What he answers there decides what his next
// Enter on the same, untouched text does.
class EnterWithoutARadioTest : public CommandsWindowTest {
 public:
  EnterWithoutARadioTest() : CommandsWindowTest("enternoradio") {}

 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(CommandsWindowTest::SetUp());
    std::filesystem::copy_file(PAVIK_MODULE, Path("Devices/Pavik.so"),
                               std::filesystem::copy_options::overwrite_existing);
    Logging(0);
    core_->RadioPair->Left.SetFrequency(0);
    // The window of a fresh installation: no radio, none shown.
    window_->ebLeftFreq->setText("Idle ...");
    window_->pnLeftMode->setText("Mode");
    core_->LeftEnterKeyProcessor->SetState(1);  // a CQ went out
  }
  // A modal form answered by a click of its button once its own event loop runs, as the operator's
  // mouse answers it. The form shown by the test hook is shown again as the program shows it: modal.
  static int ClickInModalLoop(TForm* form, QPushButton* button) {
    form->hide();
    QTimer::singleShot(0, button, [form, button] {
      EXPECT_EQ(QApplication::activeModalWidget(), form) << form->objectName().toStdString();
      button->click();
    });
    return form->exec();
  }
  // Enter as a keyboard gives it: the press and then the release, each through the application.
  void Enter() {
    QLineEdit* entry = window_->ebLeftQSOEntry;
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
    QApplication::sendEvent(entry, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, "\r");
    QApplication::sendEvent(entry, &release);
  }
  int LogRows() const { return window_->lvMainLog->RowCount(); }
};

TEST_F(EnterWithoutARadioTest, TheNextEnterOnTheSameTextGoesOnAfterTheQuestionOfTheRadio) {
  const struct {
    QPushButton* TfmWarnNoFreq::*answer;  // the question's button
    bool tracked;                          // a radio is tracked by hand afterwards
  } cases[] = {{&TfmWarnNoFreq::bnCancel, false}, {&TfmWarnNoFreq::bnManual, true}};
  QLineEdit* entry = window_->ebLeftQSOEntry;
  entry->setFocus();
  Type(entry, "K3AAA 599 KEN");
  for (const auto& c : cases) {
    SCOPED_TRACE((fmWarnNoFreq->*c.answer)->text().toStdString());
    int asked = 0, tracking = 0;
    messages_.OnForm("fmWarnNoFreq", [&](TForm* form) {
      ++asked;
      return ClickInModalLoop(form, fmWarnNoFreq->*c.answer);
    });
    messages_.OnForm("fmManFreqMode", [&](TForm* form) {
      ++tracking;
      return ClickInModalLoop(form, fmManFreqMode->moApply);
    });
    Enter();
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(tracking, c.tracked ? 1 : 0);
    EXPECT_EQ(window_->RadioStrip->IsTrackedByHand(1), c.tracked);
    EXPECT_EQ(entry->text().toStdString(), "K3AAA 599 KEN");
    if (!c.tracked) continue;
    ASSERT_TRUE(ServeUntil([this] {
      return window_->ebLeftFreq->text() == "1.820.000" && window_->pnLeftMode->text() == "CW";
    })) << window_->ebLeftFreq->text().toStdString() << " " << window_->pnLeftMode->text().toStdString();
    messages_.ForgetForm("fmWarnNoFreq");
    messages_.ForgetForm("fmManFreqMode");
    // The caller is answered with the exchange, then his complete exchange is logged.
    Enter();
    EXPECT_EQ(window_->sgCheck->item(1, 1)->text().toStdString(), "K3AAA");
    EXPECT_EQ(LogRows(), 0);
    Enter();
    EXPECT_EQ(LogRows(), 1);
    EXPECT_EQ(core_->QsoCount, 1);
    EXPECT_EQ(entry->text().toStdString(), "");
  }
  EXPECT_TRUE(messages_.Texts().empty()) << messages_.LastText();
}

}  // namespace
