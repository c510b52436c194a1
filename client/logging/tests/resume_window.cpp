// The roads that end in the entry line, run as the operator meets them: the program started over the
// demo party, the wizard shown modally by the start timer (its own modal loop, not a script in place of
// it), the operator's choice clicked while it shows. When the road ends the main window is active and
// its entry line has the keyboard focus, so that the keys typed next reach it without a click; and a
// resume reads the contest's own log as an earlier log once.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QApplication>
#include <QDeadlineTimer>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QWindow>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "client/contesthost/Newcontest.h"
#include "client/core/Setupactions.h"
#include "client/core/Tovraclientmain.h"
#include "client/core/Wizard.h"
#include "client/core/tests/mainwindow_fixture.h"
#include "client/logging/LogListView.h"
#include "client/logging/tests/DemoPartyWindow.h"
#include "platform/ui/tests/EventWait.h"
#include "platform/core/tests/HangBound.h"

namespace {

const testing::Environment* const g_environment = testing::AddGlobalTestEnvironment(new TQtEnvironment);

// Serves the event loop until the condition holds, ten seconds at most.
bool ServeUntil(const std::function<bool()>& done, int ms = kHangBoundMs) { return ServeEventsUntil(done, ms); }

std::string NameOf(const QWidget* w) { return w == nullptr ? "nothing" : w->objectName().toStdString(); }

class ResumeWindowTest : public DemoPartyWindowTest {
 public:
  ResumeWindowTest() : DemoPartyWindowTest("resumewindow") {}

 protected:
  // The radio the first run logged on, as no radio is connected.
  void TuneTheLoggingRadio() {
    core_->RadioPair->Left.SetLogging(true);
    core_->RadioPair->Left.SetFrequency(14025000);
    core_->RadioPair->Left.SetMode("CW");
    window_->ebLeftFreq->setText("14025.00");
    window_->pnLeftMode->setText("CW");
  }

  // Sends a key's press and release to whatever has the keyboard focus then; false when nothing has.
  static bool Key(int key, const QString& text) {
    QWidget* focus = QApplication::focusWidget();
    if (focus == nullptr) return false;
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(focus, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : focus, &release);
    return true;
  }
  // Types the call and exchange as key events to whatever has the keyboard focus, then Enter twice
  // (the caller answered with the exchange, then the QSO logged); true when the log list grew by one.
  bool TypeAndEnter(const QString& text) {
    const int before = window_->lvMainLog->RowCount();
    for (QChar c : text)
      if (!Key(c.toUpper().unicode(), QString(c))) return false;
    for (int i = 0; i < 2; ++i)
      if (!Key(Qt::Key_Return, "\r")) return false;
    return window_->lvMainLog->RowCount() == before + 1;
  }

  // The keyboard is where the operator expects it: the window active, its logging entry line focused.
  void ExpectKeysReachTheEntryLine(const char* road) {
    // What the window system queued meanwhile is handled first, as the program's loop does next.
    QApplication::processEvents();
    EXPECT_TRUE(ServeUntil([this] { return QApplication::activeWindow() == window_; }))
        << road << ": the active window is " << NameOf(QApplication::activeWindow());
    EXPECT_EQ(QApplication::focusWidget(), window_->ebLeftQSOEntry)
        << road << ": the focus is on " << NameOf(QApplication::focusWidget());
  }

  // The program stopped and started again over what it left; the start timer shows the wizard in its
  // own modal loop, where the operator picks the behaviour and clicks the start page's "Next". Any
  // other modal form that opens meanwhile goes to the watcher (and fails the test unless expected).
  // With "Continue the wizard" the operator leaves it on its Devices page.
  // Keys `typedMeanwhile` are typed while the resume works: the window system queues them for the
  // window that has its keyboard focus then, the main window once "Next" has asked for it.
  // With `typedWithTheClick` they are pressed in the same instant as the click that closes the wizard:
  // the window system queues them for the wizard's window, behind the click.
  void RestartAndResume(bool continueWizard, const QString& typedMeanwhile = {}, bool typedWithTheClick = false,
                        bool keysFirst = false, const QString& typedBefore = {}) {
    CloseCoreAndWindow(core_, window_);
    ASSERT_NO_FATAL_FAILURE(StartCoreAndWindow(core_, window_));
    // Every earlier log read leaves its lines in the activity log, started afresh for this run.
    std::filesystem::remove(Path("TovraClient.act"));
    core_->ActivityLogsOn = true;
    RunStartTimerWizard([this, continueWizard, typedMeanwhile, typedWithTheClick, keysFirst, typedBefore] {
      ASSERT_TRUE(fmWizard->rbResume->isChecked());
      TuneTheLoggingRadio();
      (continueWizard ? fmWizard->rbContinueWizard : fmWizard->rbLoadPrevNoWizard)->setChecked(true);
      if (typedWithTheClick) {
        if (continueWizard) {
          fmWizard->bnStartNext->click();
          ASSERT_TRUE(fmWizard->isVisible());
        }
        ClickWithKeys(continueWizard ? fmWizard->bnSkipWizard : fmWizard->bnStartNext, typedMeanwhile, keysFirst,
                      typedBefore);
        return;
      }
      for (QChar c : typedMeanwhile)
        for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease})
          QCoreApplication::postEvent(fmTovraClientMain->windowHandle(),
                                      new QKeyEvent(type, c.toUpper().unicode(), Qt::NoModifier, QString(c)));
      fmWizard->bnStartNext->click();
      // The window system's queue is handled on in the same pass, before the wizard's loop ends.
      QCoreApplication::sendPostedEvents();
      if (continueWizard) {
        ASSERT_TRUE(fmWizard->isVisible());
        fmWizard->bnSkipWizard->click();
      }
    });
    ASSERT_TRUE(core_->IsContestOpen()) << (messages_.Count() ? messages_.LastText() : "");
    TuneTheLoggingRadio();
  }

  // A click on the wizard's button as the window system delivers it, the button's press and release on
  // the wizard's window, with key presses of the same instant queued behind it for that window; the
  // whole batch is handled in one pass.
  // With `keysFirst` the keys come before the click, as the X server's keys do before its pointer
  // events of the same instant; every event carries the same time, `at`, and a key typed earlier
  // (`earlier`, a time before it) stays where it was typed.
  static void ClickWithKeys(QPushButton* button, const QString& keys, bool keysFirst = false,
                            const QString& earlier = {}) {
    QWindow* window = fmWizard->windowHandle();
    ASSERT_NE(window, nullptr);
    const QPointF at = button->mapTo(fmWizard, QPointF(button->rect().center()));
    const QPointF global = button->mapToGlobal(QPointF(button->rect().center()));
    constexpr quint64 kClickTime = 5000;
    const auto postKeys = [window](const QString& text, quint64 time) {
      for (QChar c : text)
        for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
          auto* key = new QKeyEvent(type, c.toUpper().unicode(), Qt::NoModifier, QString(c));
          key->setTimestamp(time);
          QCoreApplication::postEvent(window, key);
        }
    };
    postKeys(earlier, kClickTime - 700);
    if (keysFirst) postKeys(keys, kClickTime);
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
      auto* mouse = new QMouseEvent(type, at, global, Qt::LeftButton,
                                    type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
      mouse->setTimestamp(kClickTime);
      QCoreApplication::postEvent(window, mouse);
    }
    if (!keysFirst) postKeys(keys, kClickTime);
    QCoreApplication::sendPostedEvents();
  }

  // Runs the start timer with the wizard in its real modal loop; `operate` runs once it shows. The
  // wizard must have closed when the timer's work ends.
  void RunStartTimerWizard(const std::function<void()>& operate) {
    SetShowModalHookForTests({});
    bool operated = false;
    QTimer::singleShot(0, window_, [&] {
      ASSERT_TRUE(ServeUntil([] { return fmWizard->isVisible(); }));
      messages_.WatchForms();
      operated = true;
      operate();
    });
    // A wizard still open long after the click would hold the test for ever: it is closed and fails it.
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [] {
      ADD_FAILURE() << "the wizard stayed open";
      if (fmWizard->isVisible()) fmWizard->done(mrCancel);
    });
    watchdog.start(20000);
    window_->tmStartTimer();
    watchdog.stop();
    messages_.WatchForms();
    EXPECT_TRUE(operated);
    EXPECT_FALSE(fmWizard->isVisible());
  }

  // How often the log view file was read as an earlier log: the activity log holds each line of every
  // earlier log read (its first 100 characters); the log's first QSO is looked for.
  int TimesTheLogWasReadAsAnEarlierLog() {
    const std::vector<std::string> log = Lines("TovraClientLogView.log");
    std::string first;
    for (const std::string& line : log)
      if (line.rfind("QSO:", 0) == 0) {
        first = line.substr(0, 100);
        break;
      }
    int times = 0;
    // A line is "ddd mmm dd hh:nn:ss yyyy: " and its text.
    for (const std::string& line : Lines("TovraClient.act"))
      if (const size_t stamp = line.find(": "); !first.empty() && stamp != std::string::npos && line.substr(stamp + 2) == first)
        ++times;
    return times;
  }
};

// The File menu's "New Contest" (the fixture's start), a resume through the wizard skipping the rest of
// it or continuing to its Devices page and skipping from there, and the wizard opened again from the
// Options menu: each ends with the keys typed at once logging the next QSO, also those typed while the
// resume was at work, and the resume has read the log as an earlier log once.
TEST_F(ResumeWindowTest, AfterAResumeTheKeysTypedAtOnceReachTheEntryLine) {
  // Both roads leave the same window: the title with the position and operator, and the GPS menu's
  // "Use Full County Name" disabled and unchecked in a contest that is not a county hunters' one.
  const auto expectTheSameWindow = [this](const char* road) {
    SCOPED_TRACE(road);
    EXPECT_NE(window_->windowTitle().toStdString().find("[Position=A Operator="), std::string::npos)
        << window_->windowTitle().toStdString();
    auto* item = window_->findChild<QAction*>("UseFullCountyName1");
    ASSERT_NE(item, nullptr);
    EXPECT_FALSE(item->isEnabled());
    EXPECT_FALSE(item->isChecked());
  };
  ExpectKeysReachTheEntryLine("File > New Contest");
  expectTheSameWindow("File > New Contest");
  ASSERT_TRUE(TypeAndEnter("K3AAA 599 KEN")) << messages_.LastText();
  ASSERT_TRUE(TypeAndEnter("K3BBB 599 NCC")) << messages_.LastText();
  int logged = 2;
  for (const bool continueWizard : {false, true}) {
    SCOPED_TRACE(continueWizard ? "continue the wizard" : "skip the wizard");
    ASSERT_NO_FATAL_FAILURE(RestartAndResume(continueWizard));
    EXPECT_EQ(window_->lvMainLog->RowCount(), logged);
    EXPECT_EQ(TimesTheLogWasReadAsAnEarlierLog(), 1);
    ExpectKeysReachTheEntryLine("resume");
    expectTheSameWindow("resume");
    EXPECT_TRUE(TypeAndEnter(continueWizard ? "K3CCC 599 SUS" : "K3DDD 599 SUS")) << messages_.LastText();
    ++logged;
  }

  // The operator types the next call while the resume is still at work.
  ASSERT_NO_FATAL_FAILURE(RestartAndResume(false, "K3FFF 599 NCC"));
  ExpectKeysReachTheEntryLine("resume, typed meanwhile");
  EXPECT_EQ(window_->ebLeftQSOEntry->text().trimmed().toStdString(), "K3FFF 599 NCC");
  EXPECT_TRUE(TypeAndEnter("")) << messages_.LastText();
  ++logged;

  // The keys pressed in the same instant as the closing click, on the start page and on the Devices page,
  // handled behind the click or (as the X server hands them on) before it; a key typed on the page a
  // while before the click is not the entry line's.
  for (const bool keysFirst : {false, true})
    for (const bool continueWizard : {false, true}) {
      SCOPED_TRACE(std::string(continueWizard ? "typed with the Devices page's skip" : "typed with the start page's Next") +
                   (keysFirst ? ", the keys handled first" : ""));
      const std::string call = std::string(continueWizard ? "K3HH" : "K3GG") + (keysFirst ? "F" : "B");
      ASSERT_NO_FATAL_FAILURE(RestartAndResume(continueWizard, QString::fromStdString(call), true, keysFirst, "Q"));
      ExpectKeysReachTheEntryLine("resume, typed with the click");
      EXPECT_EQ(window_->ebLeftQSOEntry->text().trimmed().toStdString(), call);
      EXPECT_TRUE(TypeAndEnter(" 599 KEN")) << messages_.LastText();
      ++logged;
    }

  // Options > "Configuration Wizard", left at once from its Devices page.
  bool shown = false;
  SetShowModalHookForTests({});
  QTimer::singleShot(0, window_, [&] {
    shown = ServeUntil([] { return fmWizard->isVisible(); });
    messages_.WatchForms();
    if (shown) fmWizard->bnSkipWizard->click();
  });
  window_->SetupActions->ConfigurationWizard1->trigger();
  messages_.WatchForms();
  EXPECT_TRUE(shown);
  ExpectKeysReachTheEntryLine("Options > Configuration Wizard");
  EXPECT_TRUE(TypeAndEnter("K3EEE 599 KEN")) << messages_.LastText();
  EXPECT_EQ(window_->lvMainLog->RowCount(), logged + 1);
}

// The wizard's start page starting a new contest, and skipping the rest of the wizard.
TEST_F(ResumeWindowTest, AfterANewContestFromTheWizardTheKeysReachTheEntryLine) {
  CloseCoreAndWindow(core_, window_);
  ASSERT_NO_FATAL_FAILURE(StartCoreAndWindow(core_, window_));
  messages_.OnForm("fmNewContest", PickDemoPartyAsOutside);
  messages_.OnForm("fmSetUserID", [](TForm*) { return static_cast<int>(mrCancel); });
  RunStartTimerWizard([] {
    fmWizard->rbStartNew->setChecked(true);
    fmWizard->cbStartNew->setCurrentIndex(fmWizard->cbStartNew->findText("Delaware QSO Party"));
    fmWizard->rbLoadPrevNoWizard->setChecked(true);
    fmWizard->bnStartNext->click();
  });
  ASSERT_TRUE(core_->IsContestOpen()) << (messages_.Count() ? messages_.LastText() : "");
  TuneTheLoggingRadio();
  ExpectKeysReachTheEntryLine("the wizard's new contest");
  EXPECT_TRUE(TypeAndEnter("K3AAA 599 KEN")) << messages_.LastText();
}

}  // namespace

namespace {

// The resume through the wizard again and again, each a fresh start of the program over what the last
// one left: every one closes the wizard and ends in the entry line, with what was typed meanwhile.
// RESUME_WINDOW_RUNS sets the number of runs (20; a few hundred to hunt a rare one).
TEST_F(ResumeWindowTest, EveryResumeOfManyEndsInTheEntryLine) {
  ExpectKeysReachTheEntryLine("File > New Contest");
  ASSERT_TRUE(TypeAndEnter("K3AAA 599 KEN")) << messages_.LastText();
  const int runs = getenv("RESUME_WINDOW_RUNS") != nullptr ? atoi(getenv("RESUME_WINDOW_RUNS")) : 20;
  for (int run = 0; run < runs && !HasFailure(); ++run) {
    SCOPED_TRACE("run " + std::to_string(run));
    const bool skip = run % 2 == 0;
    ASSERT_NO_FATAL_FAILURE(RestartAndResume(!skip, skip ? "K3ZZZ" : ""));
    ExpectKeysReachTheEntryLine("resume");
    EXPECT_EQ(window_->ebLeftQSOEntry->text().trimmed().toStdString(), skip ? "K3ZZZ" : "");
    window_->ebLeftQSOEntry->clear();
  }
}

}  // namespace
