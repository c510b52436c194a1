// The QSO entry lines of the main window over a copy of the demo installation with the real state QSO
// party module and call database: typing fills the check grid and colours the entry, Enter goes through
// the Enter-key processor into the log list, the log view file and the server queue.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QAction>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QTimer>
#include <QScrollArea>
#include <QScrollBar>
#include <QLineEdit>
#include <QTableWidget>
#include <QTreeWidget>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "client/contesthost/Newcontest.h"
#include "client/core/Appunit.h"
#include "client/logging/Enterkeyprocess.h"
#include "client/core/Standingforms.h"
#include "client/core/Tovraclientmain.h"
#include "client/core/tests/installation_fixture.h"
#include "client/core/tests/mainwindow_fixture.h"
#include "client/logging/tests/DemoPartyWindow.h"
#include "client/logging/LogListView.h"
#include "client/logging/LogServices.h"
#include "platform/ui/Form.h"
#include "platform/ui/Messages.h"

namespace {

const testing::Environment* const g_environment = testing::AddGlobalTestEnvironment(new TQtEnvironment);

using TStrings = std::vector<std::string>;

class EntryWindowTest : public DemoPartyWindowTest {
 public:
  EntryWindowTest() : DemoPartyWindowTest("entrywindow") {}

 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(DemoPartyWindowTest::SetUp());
    // The keyer and the radio are fakes that note what they were asked; the message engine, whose
    // QSO endings have their own tests, is left out so that every ending shows here by name.
    window_->Messages.reset();
    TEntryWork& work = window_->EntryWork;
    work.SendMessage = [this](int side, const std::string& name) { sent_.push_back(std::to_string(side) + " " + name); };
    work.SendCwText = [this](int side, const std::string& text) { sent_.push_back(std::to_string(side) + " cw " + text); };
    work.SetRadioFrequency = [this](int side, const std::string& f) { sent_.push_back(std::to_string(side) + " freq " + f); };
    work.SetKeyerSpeed = [this](int side, const std::string& s) { sent_.push_back(std::to_string(side) + " speed " + s); };
    work.KeyEmulatorCharacter = [this](char c) { sent_.push_back(std::string("emulator ") + c); };
  }
  // The left radio logs on this frequency and mode, as its listener shows it.
  void Tune(int64_t hz, const char* mode) {
    core_->RadioPair->Right.SetLogging(false);
    core_->RadioPair->Left.SetLogging(true);
    core_->RadioPair->Left.SetFrequency(hz);
    core_->RadioPair->Left.SetMode(mode);
    window_->ebLeftFreq->setText(QString::number(hz / 1000.0, 'f', 2));
    window_->pnLeftMode->setText(mode);
  }
  // Types the text into the left entry line one character at a time.
  void Type(const std::string& text) {
    for (char c : text) window_->ebLeftQSOEntry->insert(QString(QChar(c)));
  }
  void Enter() {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
    QApplication::sendEvent(window_->ebLeftQSOEntry, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, "\r");
    QApplication::sendEvent(window_->ebLeftQSOEntry, &release);
  }
  TStrings Row(int row) const {
    TStrings cells;
    for (int c = 1; c < window_->sgCheck->columnCount(); ++c) {
      const QTableWidgetItem* item = window_->sgCheck->item(row, c);
      cells.push_back(item != nullptr ? item->text().toStdString() : "");
    }
    return cells;
  }
  QColor EntryColour() const { return window_->ebLeftQSOEntry->palette().color(QPalette::Base); }
  TStrings QsoLines(const std::string& file) const {
    TStrings lines;
    for (const std::string& line : Lines(file))
      if (line.find("QSO:") != std::string::npos) lines.push_back(line);
    return lines;
  }
  int LogRows() const { return window_->lvMainLog->RowCount(); }

  TStrings sent_;
};

TEST_F(EntryWindowTest, TypingFillsTheCheckGridAndEnterLogsTheQsoEverywhere) {
  EXPECT_EQ(window_->sgCheck->item(0, 1)->text().toStdString(), "Call");
  core_->LeftEnterKeyProcessor->SetState(1);  // a CQ went out

  Type("K3AAA 599 KEN");
  EXPECT_EQ(Row(1), (TStrings{"K3AAA", "599", "KEN"}));
  EXPECT_EQ(EntryColour(), QColor(Qt::yellow)) << "Kent is a new multiplier";
  EXPECT_EQ(window_->pnLeftUserMsg->text().toStdString(), "NEW");

  Enter();  // the caller is answered with the exchange
  Enter();  // his exchange is complete: logged, thanked
  EXPECT_EQ(sent_, (TStrings{"1 Tovra", "1 CQT"}));
  EXPECT_TRUE(messages_.Texts().empty()) << messages_.LastText();
  ASSERT_EQ(LogRows(), 1);
  EXPECT_EQ(window_->ebLeftQSOEntry->text().toStdString(), "");
  EXPECT_EQ(EntryColour(), QApplication::palette().color(QPalette::Base));
  const TStrings logged = QsoLines("TovraClientLogView.log");
  ASSERT_EQ(logged.size(), 1u);
  EXPECT_NE(logged[0].find("K3AAA"), std::string::npos);
  EXPECT_EQ(window_->lvMainLog->Text(0, 0).toStdString() + " ", logged[0].substr(4, logged[0].find(' ') - 3));
  const TStrings queued = Lines("TovraMsgForSvrRecon.log");
  ASSERT_EQ(queued.size(), 1u) << "not connected: the network record waits in the reconciliation queue";
  EXPECT_EQ(queued[0].rfind(";RECON:", 0), 0u);
  EXPECT_NE(queued[0].find(":LOG_"), std::string::npos);
  EXPECT_EQ(core_->QsoCount, 1);
  EXPECT_GT(core_->GetTotalScore(), 0);

  // The same station in the same county on the same band and mode is a dupe; the row shows what it
  // sent before.
  Type("K3AAA 5 KEN");
  EXPECT_EQ(EntryColour(), QColor(Qt::red));
  EXPECT_EQ(window_->pnLeftUserMsg->text().toStdString(), "599 KEN");
  EXPECT_EQ(Row(1), (TStrings{"K3AAA", "599", "KEN"}));
  EXPECT_EQ(window_->pnLeftDupeAltMode->palette().color(QPalette::Base), QColor(0, 255, 0));

  std::filesystem::create_directories(TOVRA_TEST_OUTPUT_DIR);
  window_->grab().save(TOVRA_TEST_OUTPUT_DIR "/entry_logged_qso.png");
}

// Counts the paints a widget receives.
class TPaintCounter : public QObject {
 public:
  explicit TPaintCounter(QWidget* widget) : QObject(widget) { widget->installEventFilter(this); }
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++Paints;
    return false;
  }
  int Paints = 0;
};

// Logging a QSO changes the log list, the entry line and the score, not the client area's extent: a
// window smaller than its panels keeps its scroll bars as they stand, unpainted.
TEST_F(EntryWindowTest, LoggingAQsoLeavesTheClientAreasScrollBarsAlone) {
  window_->resize(640, 480);
  auto idle = [] {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents();
  };
  idle();
  QScrollBar* bars[] = {window_->sbMain->horizontalScrollBar(), window_->sbMain->verticalScrollBar()};
  for (QScrollBar* bar : bars) ASSERT_TRUE(bar->isVisible()) << "the panels do not fit: the client area scrolls";
  core_->LeftEnterKeyProcessor->SetState(1);  // a CQ went out
  Type("K3AAA 599 KEN");
  Enter();  // the caller is answered with the exchange
  idle();
  TPaintCounter horizontal(bars[0]), vertical(bars[1]), list(window_->lvMainLog->viewport());
  Enter();  // logged, thanked
  idle();
  ASSERT_EQ(LogRows(), 1);
  EXPECT_GT(list.Paints, 0) << "the new row is shown";
  EXPECT_EQ(horizontal.Paints, 0);
  EXPECT_EQ(vertical.Paints, 0);
  for (QScrollBar* bar : bars) EXPECT_TRUE(bar->isVisible());
}

// A second caller heard while a QSO is under way: Alt+Enter puts the call typed last aside, Enter logs
// the QSO, puts the held call back into the entry line and answers it with the CQN message; the held
// caller's QSO then ends as any other.
TEST_F(EntryWindowTest, AltEnterHoldsTheSecondCallerAndEnterLogsTheFirstWithCQN) {
  QApplication::setActiveWindow(window_);
  window_->ebLeftQSOEntry->setFocus();
  ASSERT_TRUE(window_->ebLeftQSOEntry->hasFocus());
  TEnterKeyProcessor& processor = *core_->LeftEnterKeyProcessor;
  processor.SetState(1);  // a CQ went out
  Type("K3AAA 599 KEN");
  Enter();  // the caller is answered with the exchange
  ASSERT_EQ(sent_, (TStrings{"1 Tovra"}));

  Type(" K3BBB");
  QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::AltModifier, "\r");
  QApplication::sendEvent(window_->ebLeftQSOEntry, &press);
  QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::AltModifier, "\r");
  QApplication::sendEvent(window_->ebLeftQSOEntry, &release);
  EXPECT_EQ(processor.State(), 10);
  EXPECT_EQ(processor.PendingCall(), "K3BBB");
  EXPECT_EQ(window_->ebLeftQSOEntry->text().trimmed().toStdString(), "K3AAA 599 KEN");
  EXPECT_EQ(LogRows(), 0) << "holding a caller logs nothing";

  Enter();
  ASSERT_EQ(LogRows(), 1) << messages_.LastText();
  EXPECT_EQ(window_->lvMainLog->Text(0, window_->Logs().MainLog.Roles.RcvdCall + 1).toStdString(), "K3AAA");
  EXPECT_EQ(window_->ebLeftQSOEntry->text().toStdString(), "K3BBB ");
  EXPECT_EQ(window_->ebLeftQSOEntry->cursorPosition(), 6);
  EXPECT_EQ(sent_.back(), "1 CQN");
  EXPECT_EQ(processor.State(), 11);

  Type("599 SUS");
  Enter();  // the held caller's exchange is complete: logged and thanked
  ASSERT_EQ(LogRows(), 2);
  EXPECT_EQ(window_->lvMainLog->Text(1, window_->Logs().MainLog.Roles.RcvdCall + 1).toStdString(), "K3BBB");
  EXPECT_EQ(sent_.back(), "1 CQT");
  EXPECT_EQ(processor.PendingCall(), "");
  EXPECT_EQ(window_->ebLeftQSOEntry->text().toStdString(), "");

  // With one call in the line nothing is held, the line stays and the state is still 10; Enter then
  // answers the caller again.
  processor.SetState(2);
  Type("K3CCC 599 NCC");
  QApplication::sendEvent(window_->ebLeftQSOEntry, &press);
  QApplication::sendEvent(window_->ebLeftQSOEntry, &release);
  EXPECT_EQ(processor.State(), 10);
  EXPECT_EQ(processor.PendingCall(), "");
  EXPECT_EQ(window_->ebLeftQSOEntry->text().toStdString(), "K3CCC 599 NCC");
}

// Each logged QSO goes to the GPS log with the location the station sent; a grid chase names the grid
// the GPS advisory last accepted instead.
TEST_F(EntryWindowTest, TheGpsLogOfAGridChaseTakesTheAcceptedGrid) {
  TStrings gps;
  window_->EntryWork.LogQsoToGps = [&](const std::string& id, const std::string& call, const std::string& sent,
                                       const std::string& khz, const std::string& mode) {
    gps.push_back(id + " " + call + " " + sent + " " + khz + " " + mode);
  };
  window_->CurrentCounty = "FM29JW";
  Type("K3AAA 599 KEN");
  ASSERT_TRUE(window_->SilentlyLogQso(false)) << messages_.LastText();
  const std::string contest = core_->GetContestName();
  core_->SetContestName(contest + " GRID-CHASE");
  Type("K3BBB 599 NCC");
  ASSERT_TRUE(window_->SilentlyLogQso(false)) << messages_.LastText();
  window_->CurrentCounty = "#";  // nothing accepted yet: the sent location stays
  Type("K3CCC 599 SUS");
  ASSERT_TRUE(window_->SilentlyLogQso(false)) << messages_.LastText();
  core_->SetContestName(contest);
  ASSERT_EQ(gps.size(), 3u);
  EXPECT_NE(gps[0].find(" K3AAA NY 14025 CW"), std::string::npos) << gps[0];
  EXPECT_NE(gps[1].find(" K3BBB FM29JW 14025 CW"), std::string::npos) << gps[1];
  EXPECT_NE(gps[2].find(" K3CCC NY 14025 CW"), std::string::npos) << gps[2];
}

TEST_F(EntryWindowTest, SilentLoggingAndACountyLineEntry) {
  Type("K3BBB 599");
  QAction* silently = window_->findChild<QAction*>("SilentlyLogQSO1");
  ASSERT_NE(silently, nullptr);
  ASSERT_TRUE(window_->MenuEdit->actions().contains(silently));
  messages_.ExpectMessage("Fills are needed -- see Check Grid");
  silently->trigger();
  EXPECT_EQ(LogRows(), 0);
  EXPECT_EQ(messages_.Texts(), TStrings{"Fills are needed -- see Check Grid"});
  window_->ebLeftQSOEntry->clear();

  Type("K3BBB 599 NCC");
  ASSERT_TRUE(window_->SilentlyLogQso(true));
  EXPECT_EQ(window_->ebLeftQSOEntry->text().toStdString(), "K3BBB ") << "the call stays for the next QSO";
  EXPECT_TRUE(sent_.empty()) << "nothing is sent";
  window_->ebLeftQSOEntry->clear();

  // A mobile on the line between two counties: one line per county.
  Type("K3CCC 599 KEN/SUS");
  ASSERT_TRUE(window_->SilentlyLogMultiQso());
  EXPECT_FALSE(core_->IsMultiCountyLogging());
  EXPECT_EQ(LogRows(), 3);
  EXPECT_EQ(QsoLines("TovraClientLogView.log").size(), 3u);
  EXPECT_EQ(Lines("TovraMsgForSvrRecon.log").size(), 3u);
  EXPECT_EQ(core_->QsoCount, 3);
}

TEST_F(EntryWindowTest, SpecialCharactersAndEntryCommands) {
  struct TCase {
    const char* typed;
    const char* left;
    const char* emulator;
    int choice;
  };
  const TCase cases[] = {
      {"K3AAA[", "K3AAA ", "emulator [", 0},
      {"K3AAA]", "K3AAA ", "emulator ]", 1},
      {"K3AAA\\", "K3AAA ", "emulator \\", 2},
      {"K3AAA;", "K3AAA ", "emulator \\", 0},
      {"K3AAA+", "K3AAA+", "emulator +", -1},
  };
  window_->Entry.QslMessageChoice = -1;
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.typed);
    window_->ebLeftQSOEntry->clear();
    sent_.clear();
    Type(c.typed);
    EXPECT_EQ(window_->ebLeftQSOEntry->text().toStdString(), c.left);
    EXPECT_EQ(sent_, TStrings{c.emulator});
    EXPECT_EQ(Row(1)[0], "K3AAA") << "the cleaned entry is read into the grid";
    if (c.choice >= 0) {
      EXPECT_EQ(window_->Entry.QslMessageChoice, c.choice);
    }
  }
  window_->ebLeftQSOEntry->clear();
  // "#" opens the direct county entry; the operator closes it.
  messages_.OnForm("fmCountyChange", [](TForm*) { return static_cast<int>(mrCancel); });
  Type("K3AAA #");
  messages_.ForgetForm("fmCountyChange");
  EXPECT_EQ(window_->ebLeftQSOEntry->text().toStdString(), "K3AAA  ");

  // A frequency typed alone tunes; a number after a call is an exchange.
  window_->ebLeftQSOEntry->clear();
  sent_.clear();
  Type("7025");
  Enter();
  EXPECT_EQ(sent_, TStrings{"1 freq 7025000"});
  EXPECT_EQ(window_->ebLeftQSOEntry->text().toStdString(), "");
  sent_.clear();
  Type("W1AW K=25");
  Enter();
  EXPECT_EQ(sent_, TStrings{"1 speed 25"});
  EXPECT_EQ(window_->ebLeftQSOEntry->text().toStdString(), "W1AW ");
  window_->ebLeftQSOEntry->clear();
  sent_.clear();
  core_->LeftEnterKeyProcessor->SetState(1);
  Type("W1AW 123");
  Enter();
  EXPECT_EQ(sent_, TStrings{"1 Tovra"});
}

// What the program's own boxes do: a question opens a real modal box, which takes the keyboard while
// it is up (a space presses its button). It closes itself after a while should no key do it.
class TModalBoxSink : public IMessageSink {
 public:
  TMsgResult Show(const TMessageRequest& request) override {
    shown.push_back(request.Text);
    QMessageBox box(QMessageBox::Warning, QString::fromStdString(request.Caption),
                    QString::fromStdString(request.Text), QMessageBox::Yes | QMessageBox::No);
    QTimer::singleShot(3000, &box, &QMessageBox::reject);
    return box.exec() == QMessageBox::Yes ? mrYes : mrNo;
  }
  TStrings shown;
};

// The first entry of a run: the "NEW" label, the check row and the previous-QSO window come up while
// the operator types at 10 keys a second; every key reaches the entry line.
TEST_F(EntryWindowTest, KeysTypedAtOperatorSpeedWhileThePanelsAppearAreAllKept) {
  // The right entry area shows the right radio's entry, not the previous-QSO list.
  window_->lvPrevQso->hide();
  window_->pnRightQSOEntry->show();
  TModalBoxSink boxes;
  SetMessageSink(&boxes);
  QApplication::setActiveWindow(window_);
  window_->ebLeftQSOEntry->setFocus();
  const std::string typed = "W3AA 599 KEN";
  size_t next = 0;
  QTimer keys;
  keys.setInterval(100);
  QObject::connect(&keys, &QTimer::timeout, [&] {
    if (next >= typed.size()) return keys.stop();
    const QChar c(typed[next++]);
    // The keyboard goes to a modal box while one is up, else to the entry line the operator types in.
    QWidget* target = window_->ebLeftQSOEntry;
    if (QWidget* modal = QApplication::activeModalWidget())
      target = modal->focusWidget() != nullptr ? modal->focusWidget() : modal;
    const int key = c == ' ' ? int(Qt::Key_Space) : int(c.toUpper().unicode());
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
    QApplication::sendEvent(target, &release);
  });
  keys.start();
  const bool done = ServeUntil([&] { return next >= typed.size() && QApplication::activeModalWidget() == nullptr; });
  keys.stop();
  SetMessageSink(&messages_);
  ASSERT_TRUE(done);
  EXPECT_EQ(window_->ebLeftQSOEntry->text().toStdString(), typed);
  EXPECT_TRUE(boxes.shown.empty()) << boxes.shown.front();
  EXPECT_EQ(window_->pnLeftUserMsg->text().toStdString(), "NEW");
  EXPECT_EQ(Row(1), (TStrings{"W3AA", "599", "KEN"}));
  ASSERT_TRUE(window_->SilentlyLogQso(false)) << messages_.LastText();
  const tovra::logging::TLogList& log = window_->Logs().MainLog;
  ASSERT_EQ(log.Items.size(), 1u);
  EXPECT_EQ(log.Items[0].SubItems[log.Roles.RcvdCall], "W3AA");
  ASSERT_EQ(QsoLines("TovraClientLogView.log").size(), 1u);
}

TEST_F(EntryWindowTest, AutoFillTakesTheStoredExchangeForEmptyColumnsOnly) {
  Type("K3AAA 599 KEN");
  ASSERT_TRUE(window_->SilentlyLogQso(false));
  Tune(7025000, "CW");  // another band: not a dupe
  // Turning auto-fill on offers the files of earlier exchanges; the operator closes that dialog.
  messages_.OnForm("fmPrevExchFiles", [](TForm*) { return static_cast<int>(mrCancel); });
  window_->AutoFillPreviousExchangeInfo1->trigger();
  messages_.ForgetForm("fmPrevExchFiles");
  ASSERT_TRUE(window_->AutoFillPreviousExchangeInfo1->isChecked());
  EXPECT_TRUE(core_->Window.AutoFillFromPrevInfo);

  Type("K3AAA");
  EXPECT_EQ(window_->pnLeftUserMsg->text().toStdString(), "599 KEN");
  ASSERT_EQ(window_->lvPrevQso->topLevelItemCount(), 1) << "the earlier QSO with the station";
  const QTreeWidgetItem* earlier = window_->lvPrevQso->topLevelItem(0);
  EXPECT_EQ(earlier->text(1).toStdString() + " " + earlier->text(2).toStdString() + " " +
                earlier->text(3).toStdString() + " " + earlier->text(4).toStdString(),
            "CW NY K3AAA KEN");
  EXPECT_EQ(Row(1), (TStrings{"K3AAA", "599", "KEN"})) << "empty cells take the stored exchange";
  Type(" 579 SUS");
  EXPECT_EQ(Row(1), (TStrings{"K3AAA", "579", "SUS"})) << "typed values stay";

  // Without a ready radio the row keeps what it had.
  window_->ebLeftFreq->setText("Idle ...");
  window_->ebLeftQSOEntry->clear();
  Type("K3ZZZ");
  EXPECT_EQ(Row(1), (TStrings{"K3AAA", "579", "SUS"}));
}

TEST_F(EntryWindowTest, TheRightEntryDropsOtherCharactersAndAModeChoiceReadsItAgain) {
  QLineEdit* right = window_->ebRightQSOEntry;
  for (const char* key : {"K", "3", "+", "B", "!", "B", " ", "5", "9", "9", " ", "N", "C", "C"}) {
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, key);
    QApplication::sendEvent(right, &press);
  }
  EXPECT_EQ(right->text().toStdString(), "K3BB 599 NCC");
  EXPECT_EQ(right->maxLength(), 30);
  EXPECT_EQ(Row(2), (TStrings{"", "", ""})) << "the right radio is idle";
  // The mode chosen for the right radio reads the right entry into its row.
  window_->SelectRightRadioMode("USB");
  EXPECT_EQ(Row(2), (TStrings{"K3BB", "599", "NCC"}));
}

TEST_F(EntryWindowTest, AQsoThatCannotBeWrittenIsReportedAndNotSent) {
  // The log view file can not be appended to: a folder stands in its place.
  const std::string log = core_->GetLogViewFileName();
  std::filesystem::remove(log);
  std::filesystem::create_directory(log);
  Type("K3AAA 599 KEN");
  messages_.ExpectMessage("The QSO could not be written to the log file " + log + " -- it was not sent to the server");
  EXPECT_FALSE(window_->SilentlyLogQso(false));
  ASSERT_EQ(messages_.Count(), 1u);
  EXPECT_EQ(messages_.LastText().rfind("The QSO could not be written to the log file", 0), 0u);
  EXPECT_EQ(window_->ebLeftQSOEntry->text().toStdString(), "K3AAA 599 KEN") << "the entry stays";
  EXPECT_TRUE(Lines("TovraMsgForSvrRecon.log").empty()) << "nothing went to the server";
  // The window's close writes the log view once more and says it could not.
  messages_.ExpectMessage("The log view file could not be written: " + log);
}

}  // namespace
