// The fixture of the window tests over the demo party: a copy of the demo installation, the core, the
// main window with its standing dialogs, and the party started as an outside station.
#pragma once

#include <gtest/gtest.h>

#include "client/core/tests/installation_fixture.h"
#include "client/core/tests/mainwindow_fixture.h"
#include "client/logging/tests/DemoParty.h"
// A test over the demo party in a running main window with its standing dialogs, the contest open.
class DemoPartyWindowTest : public InstallationTest {
 public:
  explicit DemoPartyWindowTest(const std::string& tag) : InstallationTest(tag) {}

 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(InstallationTest::SetUp());
    InstallDemoParty(home_);
    core_ = new TTovraClientApp();
    TovraClientApp = core_;
    ASSERT_TRUE(core_->RunStartupCheck());
    window_ = new TfmTovraClientMain();
    SetMainWindow(window_);
    CreateStandingForms();
    window_->resize(1100, 760);
    window_->show();
    StartDemoPartyAsOutside(*core_, *window_, messages_);
    ASSERT_TRUE(core_->IsContestOpen());
    messages_.Clear();
  }
  void TearDown() override {
    SetShowModalHookForTests({});
    if (window_ != nullptr) {
      window_->close();
      FreeStandingForms();
      delete window_;
      SetMainWindow(nullptr);
      delete core_;
      TovraClientApp = nullptr;
    }
    InstallationTest::TearDown();
  }

  TMessageRecorder messages_;
  TTovraClientApp* core_ = nullptr;
  TfmTovraClientMain* window_ = nullptr;
};
