// The running main window over the demo party as a test fixture.
#pragma once

#include <string>
#include <utility>

#include "client/core/Shelldialogs.h"
#include "client/core/tests/installation_fixture.h"
#include "client/logging/tests/DemoParty.h"

// The running window over the demo party, started as an outside station; the messages go to a recorder.
class DemoPartyWindowTest : public InstallationTest {
 public:
  explicit DemoPartyWindowTest(std::string tag) : InstallationTest(std::move(tag)) {}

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
    // A dialog the steps open (earlier logs for similar calls, ...) is cancelled unless a test scripts it.
    SetShowModalHookForTests([](TForm*) { return static_cast<int>(mrCancel); });
  }
  void TearDown() override {
    SetShowModalHookForTests({});
    SetFileDialogHookForTests({});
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
