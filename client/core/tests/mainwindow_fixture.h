// Test helpers for the main window and its forms: one application object for the test program, and a
// fixture with a throw-away installation whose application core the window works with.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "client/core/Appunit.h"
#include "client/core/Tovraclientmain.h"
#include "platform/core/DateTime.h"
#include "platform/core/Paths.h"
#include "platform/ui/Application.h"
#include "platform/ui/Form.h"
#include "platform/ui/Messages.h"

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

// Serves the main loop until the condition holds or the time is up; answers the condition.
inline bool ServeUntil(const std::function<bool()>& done, int timeoutMs = 10000) {
  QElapsedTimer clock;
  clock.start();
  while (!done()) {
    if (clock.elapsed() > timeoutMs) return false;
    QApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  return true;
}

class CoreInstallationTest : public testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/mainwindow_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    home_ = pattern;
    SetProgramFolderForTests(home_);
    Write("TovraClient.ini", "ACTIVITYLOGS_ON_OFF=ON\n");
    Write("ContestDefns/Contests.dat",
          "CONTEST=NA-SPRINT-CW,Sprint.dll,Sprint.def\nCONTEST=VINDLE-QSO-PARTY,Vindle.dll,Vindle.def\n");
    for (const char* name : {"Sprint.dll", "Sprint.def", "Vindle.dll", "Vindle.def"})
      Write(std::string("ContestDefns/") + name, "");
    Write("Devices/Devices.dat", "RADIO=K3,K3.dll,38400\nKEYER=WinKey,WinKey.dll,1200\n");
    core_ = new TTovraClientApp();
    TovraClientApp = core_;
    ASSERT_TRUE(core_->RunStartupCheck()) << (messages_.Count() ? messages_.LastText() : "");
    messages_.Clear();
  }
  void TearDown() override {
    SetShowModalHookForTests({});
    delete core_;
    TovraClientApp = nullptr;
    SetProgramFolderForTests("");
    std::filesystem::remove_all(home_);
  }

  std::string Path(const std::string& relative) const { return home_ + "/" + relative; }
  void Write(const std::string& relative, const std::string& text) const {
    std::filesystem::create_directories(std::filesystem::path(Path(relative)).parent_path());
    std::ofstream(Path(relative), std::ios::binary) << text;
  }
  std::string Read(const std::string& relative) const {
    std::ifstream in(Path(relative), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  std::string home_;
  TMessageRecorder messages_;
  TTovraClientApp* core_ = nullptr;
};
