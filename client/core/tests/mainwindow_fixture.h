// Test helpers for the main window and its forms: one application object for the test program, and a
// fixture with a throw-away installation whose application core the window works with.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>

#include <functional>
#include <string>

#include "client/core/Appunit.h"
#include "client/core/Tovraclientmain.h"
#include "client/core/tests/box_watcher.h"
#include "client/core/tests/installation_fixture.h"
#include "platform/core/DateTime.h"
#include "platform/ui/Application.h"
#include "platform/ui/Form.h"
#include "platform/ui/Messages.h"
#include "platform/ui/tests/EventWait.h"

// The one application object of a test program; each program registers it once.
class TQtEnvironment : public testing::Environment {
 public:
  void SetUp() override {
    app_ = new TApplication(argc_, argv_);
    app_->SetTitle(kTovraClientTitle);
  }
  void TearDown() override { delete app_; }

 private:
  int argc_ = 1;
  char name_[16] = "mainwindow";
  char* argv_[2] = {name_, nullptr};
  TApplication* app_ = nullptr;
};

// Serves the main loop until the condition holds or the time is up; answers the condition. The bound
// only stops a hang: a condition that holds ends the wait at once, however busy the machine.
inline bool ServeUntil(const std::function<bool()>& done, int timeoutMs = 60000) {
  return ServeEventsUntil(done, timeoutMs);
}

// A throw-away installation with the contest and device lists the window's menus and dialogs read, and
// the application core started on it. Every box goes to the watcher: a test expects the boxes it causes
// by their texts, any other fails it (the start's included).
class CoreInstallationTest : public InstallationTest {
 public:
  CoreInstallationTest() : InstallationTest("mainwindow") {}

 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(InstallationTest::SetUp());
    Write("TovraClient.ini", "ACTIVITYLOGS_ON_OFF=ON\n");
    Write("ContestDefns/Contests.dat",
          "CONTEST=NA-SPRINT-CW,Sprint.dll,Sprint.def\nCONTEST=VINDLE-QSO-PARTY,Vindle.dll,Vindle.def\n");
    for (const char* name : {"Sprint.dll", "Sprint.def", "Vindle.dll", "Vindle.def"})
      Write(std::string("ContestDefns/") + name, "");
    Write("Devices/Devices.dat", "RADIO=RigA,RigA.dll,38400\nKEYER=KeyerA,KeyerA.dll,1200\n");
    core_ = new TTovraClientApp();
    TovraClientApp = core_;
    ASSERT_TRUE(core_->RunStartupCheck()) << messages_.LastText();
  }
  void TearDown() override {
    SetShowModalHookForTests({});
    delete core_;
    TovraClientApp = nullptr;
    messages_.VerifyExpectedShown();
    InstallationTest::TearDown();
  }

  TBoxWatcher messages_;
  TTovraClientApp* core_ = nullptr;
};
