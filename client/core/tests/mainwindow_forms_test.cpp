// The splash window's dissolve, hold and self-closing; the standing dialogs created from their table;
// the hidden start-up status window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QRadioButton>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "client/core/Splashunit.h"
#include "client/core/Standingforms.h"
#include "client/core/tests/mainwindow_fixture.h"
#include "platform/sys/Thread.h"
#include "client/contesthost/Contestlib.h"
#include "platform/core/tests/HangBound.h"

namespace {

// ---- splash

TEST(SplashTest, EachPatternRevealsItsShareOfTheBlock) {
  const int shown[TfmSplash::kPatternCount] = {4, 8, 16, 32, 40, 48, 56, 60};
  for (int k = 0; k < TfmSplash::kPatternCount; ++k) {
    int white = 0, inverted = 0;
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x) {
        white += TfmSplash::PatternWhite(k, false, x, y);
        inverted += TfmSplash::PatternWhite(k, true, x, y);
      }
    EXPECT_EQ(inverted, shown[k]) << "BRUSH" << k;
    EXPECT_EQ(white + inverted, 64);
    // The pattern repeats every 8 pixels both ways.
    EXPECT_EQ(TfmSplash::PatternWhite(k, true, 3, 5), TfmSplash::PatternWhite(k, true, 11, 21));
  }
  // Rows are read most significant bit first: BRUSH0's second row is BB = 10111011.
  EXPECT_FALSE(TfmSplash::PatternWhite(0, false, 1, 1));
  EXPECT_TRUE(TfmSplash::PatternWhite(0, false, 0, 1));
  EXPECT_FALSE(TfmSplash::PatternWhite(0, false, 5, 1));
}

TEST(SplashTest, DissolveKeepsThePictureWhereThePatternIsWhiteAndBlackElsewhere) {
  QImage picture(16, 16, QImage::Format_RGB32);
  picture.fill(qRgb(200, 100, 50));
  for (int k = 0; k < TfmSplash::kPatternCount; ++k) {
    const QImage step = TfmSplash::DissolveStep(picture, k);
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x)
        ASSERT_EQ(step.pixel(x, y), TfmSplash::PatternWhite(k, true, x, y) ? qRgb(200, 100, 50) : qRgb(0, 0, 0))
            << k << " " << x << "," << y;
  }
}

class SplashTimingTest : public testing::Test {
 protected:
  void SetUp() override {
    now_ = EncodeDate(2024, 10, 12) + EncodeTime(14, 0, 0, 0);
    SetTestClock([this] { return now_; }, 0);
  }
  void TearDown() override { ResetClock(); }
  static int ShownPixels(const QImage& image) {
    int n = 0;
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x) n += image.pixel(x, y) != qRgb(0, 0, 0);
    return n;
  }
  TDateTime now_;
};

TEST_F(SplashTimingTest, FadesInInEightStepsHoldsMoreThanSixSecondsAndFreesItself) {
  QPointer<TfmSplash> splash = new TfmSplash();
  EXPECT_EQ(fmSplash, splash.data());
  EXPECT_EQ(splash->size(), QSize(449, 444));
  EXPECT_EQ(splash->SplashTimer->interval(), 50);
  EXPECT_TRUE(splash->windowFlags() & Qt::FramelessWindowHint);
  EXPECT_TRUE(splash->windowFlags() & Qt::WindowStaysOnTopHint);
  splash->SplashTimer->stop();  // the test gives the ticks itself
  EXPECT_EQ(ShownPixels(splash->WorkingBitmap()), 0) << "black before the first tick";
  // The picture's darkest pixel is not black, so the shown share follows the pattern exactly.
  int previous = 0;
  for (int k = 0; k < TfmSplash::kPatternCount; ++k) {
    splash->SplashTimerTimer();
    EXPECT_EQ(splash->Phase(), TfmSplash::spFadeIn);
    const int shown = ShownPixels(splash->WorkingBitmap());
    EXPECT_GT(shown, previous) << k;
    previous = shown;
  }
  splash->SplashTimerTimer();
  EXPECT_EQ(splash->Phase(), TfmSplash::spHold);
  EXPECT_EQ(splash->WorkingBitmap(), splash->Picture());
  now_ = now_ + 6.0 / 86400.0;
  splash->SplashTimerTimer();
  EXPECT_EQ(splash->Phase(), TfmSplash::spHold) << "exactly six seconds still holds";
  now_ = now_ + 0.001 / 86400.0 * 100;
  splash->SplashTimerTimer();
  EXPECT_EQ(splash->Phase(), TfmSplash::spClose);
  splash->show();
  splash->SplashTimerTimer();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(splash.isNull());
  EXPECT_EQ(fmSplash, nullptr);
}

TEST_F(SplashTimingTest, RunsByItsOwnTimerAndAClickDoesNothing) {
  QPointer<TfmSplash> splash = new TfmSplash();
  splash->show();
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(10, 10), QPointF(10, 10), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QApplication::sendEvent(splash, &press);
  ASSERT_TRUE(ServeUntil([&] { return splash->Phase() == TfmSplash::spHold; }));
  EXPECT_TRUE(splash->isVisible());
  now_ = now_ + 7.0 / 86400.0;
  ASSERT_TRUE(ServeUntil([&] { return splash.isNull(); }));
}

// ---- standing dialogs

TEST(StandingFormsTableTest, AllFortyOneDialogsInTheirOrderWithTheirFormNames) {
  const std::vector<std::string> expected = {
      "fmStart", "fmNetwork", "fmSendNote", "fmSpotCon", "fmPorts", "fmKeyerParms", "fmNewContest", "fmWarn",
      "fmReorder", "fmQSYRequest", "fmEditQso", "fmViewLog", "fmAssignCmd", "fmWhereAm", "fmSoapBox",
      "fmFinalizeLog", "fmGPSAdvisory", "fmSetUserID", "fmWarnMsg", "fmRadioParms", "fmPhoneticCues",
      "fmCountyChange", "fmCallsWorked", "fmKeyEmulation", "fmWizard", "fmEditMsg", "fmWarnNoFreq",
      "fmManFreqMode", "fmAudioRecorder", "fmSelectGPS", "fmMultiCtyOper", "fmReqLoadReconMsgs", "fmAssignKeys",
      "fmCQTQRZSchedule", "fmFindDevices", "fmViewCabrillo", "fmWarnExchange", "fmCountyResults",
      "fmRadioKeyerParms", "fmDriverDisplay", "fmConfigureModeQsy"};
  int count = 0;
  const char* const* names = StandingFormNames(count);
  EXPECT_EQ(std::vector<std::string>(names, names + count), expected);
}

class StandingFormsLifeTest : public CoreInstallationTest {};

TEST_F(StandingFormsLifeTest, CreatedHiddenUnderTheirReferencesAndFreedAgain) {
  EXPECT_EQ(fmStart, nullptr);
  CreateStandingForms();
  // Nothing is made before its first use; asking whether a dialog is there, or whether a form is
  // it, makes none.
  EXPECT_NE(fmWizard, nullptr);
  EXPECT_FALSE(static_cast<TForm*>(fmStart.Made()) == fmWizard);
  EXPECT_EQ(fmWizard.Made(), nullptr);
  EXPECT_EQ(fmPorts.Made(), nullptr);
  const std::vector<TForm*> forms = {fmStart,   fmNetwork,     fmPorts,        fmWizard,
                                     fmSetUserID, fmFindDevices, fmConfigureModeQsy};
  const char* const names[] = {"fmStart", "fmNetwork", "fmPorts", "fmWizard",
                               "fmSetUserID", "fmFindDevices", "fmConfigureModeQsy"};
  for (size_t i = 0; i < forms.size(); ++i) {
    ASSERT_NE(forms[i], nullptr) << names[i];
    EXPECT_EQ(forms[i]->objectName(), QString(names[i]));
    EXPECT_FALSE(forms[i]->isVisible());
  }
  EXPECT_EQ(fmWizard->windowTitle(), QString("Tovra Startup/Configuration Wizard"));
  TForm* const start = fmStart;
  CreateStandingForms();
  EXPECT_EQ(fmStart, start) << "a second creation keeps the dialogs that exist";
  EXPECT_EQ(fmWizard.Made(), static_cast<TfmWizard*>(fmWizard)) << "made once, then kept";
  EXPECT_EQ(fmEditQso.Made(), nullptr) << "a dialog never used is never made";
  FreeStandingForms();
  EXPECT_EQ(fmStart, nullptr);
  EXPECT_EQ(fmWizard, nullptr);
  EXPECT_EQ(fmConfigureModeQsy, nullptr);
  FreeStandingForms();
}

// A listener thread that is first to need a dialog waits while the main thread makes it.
TEST_F(StandingFormsLifeTest, ADialogFirstNeededOnAnotherThreadIsMadeOnTheMainThread) {
  CreateStandingForms();
  std::atomic<bool> done{false};
  TfmWarn* seen = nullptr;
  std::thread worker([&] {
    seen = fmWarn;
    done = true;
  });
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(kHangBoundMs);
  while (!done && std::chrono::steady_clock::now() < until) ServicePendingHandovers();
  if (!done) {
    worker.detach();
    FAIL() << "the hand-over was never asked for";
  }
  worker.join();
  ASSERT_NE(seen, nullptr);
  EXPECT_EQ(seen, fmWarn.Made());
  EXPECT_EQ(seen->thread(), QThread::currentThread());
  FreeStandingForms();
}

TEST_F(StandingFormsLifeTest, TheStartWindowKeepsTheLoadStatus) {
  core_->ContestName = "VINDLE-QSO-PARTY";
  TfmStart start;
  EXPECT_EQ(start.windowTitle(), QString("Contest Startup"));
  EXPECT_EQ(start.ebResume->text(), QString("VINDLE-QSO-PARTY"));
  ASSERT_EQ(start.cbNewCon->count(), 2);
  EXPECT_EQ(start.cbNewCon->itemText(0), QString("NA-SPRINT-CW"));
  EXPECT_TRUE(start.rbStandAlone->isChecked());
  EXPECT_EQ(start.PanelWidth(0), 150);
  EXPECT_EQ(start.PanelWidth(1), 300);
  struct TCase {
    int status;
    const char* text;
  };
  for (const TCase& c : {TCase{1, "Loading QSOs"}, TCase{2, "Loading done"}, TCase{0, ""}}) {
    start.SetLoadStatus(c.status);
    EXPECT_EQ(start.LoadStatus(), c.status);
    EXPECT_EQ(start.PanelText(0), QString(c.text));
  }
}

}  // namespace
