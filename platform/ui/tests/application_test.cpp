// The application object: title, the loop and its hand-over of worker calls to the main thread.
#include "platform/ui/Application.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>

#include <stdexcept>
#include <thread>

#include "platform/sys/Thread.h"
#include "platform/ui/Messages.h"

namespace {

TEST(Application, IsThereAndItsTitleCaptionsPlainMessages) {
  ASSERT_NE(Application(), nullptr);
  ASSERT_EQ(Application()->QtApplication(), qApp);
  Application()->SetTitle("Tovra Client de Dervo");
  TMessageRecorder recorder;
  ShowMessage("Ini file is missing");
  // The tests share one application object, so the title is put back. The caption checked below
  // was recorded when the message showed.
  Application()->SetTitle("");
  EXPECT_EQ(recorder.Captions(), std::vector<std::string>{"Tovra Client de Dervo"});
}

TEST(Application, ProcessMessagesRunsWaitingCalls) {
  bool ran = false;
  // A queued call waits in the event queue even when made from the receiver's own thread, so ran
  // stays false until ProcessMessages serves it.
  QMetaObject::invokeMethod(qApp, [&ran] { ran = true; }, Qt::QueuedConnection);
  Application()->ProcessMessages();
  EXPECT_TRUE(ran);
}

TEST(Application, RunEndsWithTheCodeOfTerminate) {
  // The timer can fire only once Run serves events, so Terminate is called from inside the loop.
  QTimer::singleShot(0, [] { Application()->Terminate(3); });
  EXPECT_EQ(Application()->Run(), 3);
  EXPECT_FALSE(Application()->Running());
}

TEST(Application, WorkerCallsRunOnTheMainThreadInsideTheLoop) {
  const std::thread::id mainThread = std::this_thread::get_id();
  std::thread::id synchronizedOn, queuedOn;
  bool loopWasRunning = false;
  TFunctionThread worker([&](TFunctionThread& self) {
    self.Synchronize([&] {
      synchronizedOn = std::this_thread::get_id();
      loopWasRunning = Application()->Running();
    });
    // This call ends the loop with 0, which tells a normal end from the guard's 99.
    self.Queue([&] {
      queuedOn = std::this_thread::get_id();
      Application()->Terminate(0);
    });
  });
  // Bounded: a lost wake ends the loop with a code of its own instead of hanging.
  QTimer guard;
  guard.setSingleShot(true);
  QObject::connect(&guard, &QTimer::timeout, [] { Application()->Terminate(99); });
  guard.start(10000);
  worker.Start();
  EXPECT_EQ(Application()->Run(), 0);
  // The worker's function refers to locals of this test, so the thread has to end before they go.
  worker.WaitFor();
  EXPECT_TRUE(loopWasRunning);
  EXPECT_EQ(synchronizedOn, mainThread);
  EXPECT_EQ(queuedOn, mainThread);
}

TEST(Application, AnExceptionFromAnEventHandlerGoesToTheHandlerAndTheLoopGoesOn) {
  struct TCase {
    const char* name;
    std::function<void()> raise;
    std::string message;
  };
  // A thrown int carries no message text, so the handler is expected to get an empty string.
  const TCase cases[] = {
      {"standard exception", [] { throw std::runtime_error("Socket Error # 10061"); }, "Socket Error # 10061"},
      {"anything else", [] { throw 42; }, ""},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> seen;
    // The handler refers to seen, which lives for one pass only; it is taken back before the pass
    // ends.
    Application()->SetOnException([&seen](const std::string& m) { seen.push_back(m); });
    bool after = false;
    QMetaObject::invokeMethod(qApp, c.raise, Qt::QueuedConnection);
    // Queued behind the raising call, so it runs only if serving events goes on after the
    // exception.
    QMetaObject::invokeMethod(qApp, [&after] { after = true; }, Qt::QueuedConnection);
    Application()->ProcessMessages();
    Application()->SetOnException({});
    EXPECT_EQ(seen, std::vector<std::string>{c.message});
    EXPECT_TRUE(after);
  }
}

// Relies on no exception handler being set, which is why the test above clears its own. The
// exception's text then arrives as a message box, caught by the recorder.
TEST(Application, WithoutAHandlerAnExceptionIsShownWithTheApplicationTitle) {
  Application()->SetTitle("Tovra Client de Dervo");
  TMessageRecorder recorder;
  QMetaObject::invokeMethod(qApp, [] { throw std::runtime_error("List index out of bounds (3)"); },
                            Qt::QueuedConnection);
  Application()->ProcessMessages();
  Application()->SetTitle("");
  // Stops the test here if the count is wrong, as the checks below read entry 0.
  ASSERT_EQ(recorder.Count(), 1u);
  EXPECT_EQ(recorder.Entry(0).Request.Text, "List index out of bounds (3)");
  EXPECT_EQ(recorder.Entry(0).Request.Caption, "Tovra Client de Dervo");
}

TEST(Application, BoxesInAnOffscreenApplicationGoToStandardError) {
  // With a sink in place the question would go to it and not to standard error, so the test stops
  // if one is set.
  ASSERT_EQ(CurrentMessageSink(), nullptr);
  testing::internal::CaptureStderr();
  const bool yes = AskYesNo("Save new port assignments?", "Warning");
  const std::string err = testing::internal::GetCapturedStderr();
  // Nobody can answer here, and the question is expected to come back as no.
  EXPECT_FALSE(yes);
  EXPECT_EQ(err, "Warning: Save new port assignments?\n");
}

}  // namespace
