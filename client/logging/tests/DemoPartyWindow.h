// The running main window over the demo party as a test fixture.
#pragma once

#include <QTimer>

#include <string>
#include <utility>

#include "client/core/Shelldialogs.h"
#include "client/core/tests/box_watcher.h"
#include "client/core/tests/installation_fixture.h"
#include "client/logging/tests/DemoParty.h"

// The program's core and main window started over the installation as the program starts them, shown
// at a test's size (no contest opened); and taken down again, the standing dialogs with them. A failed
// start check names the last box of `boxes`, when given.
inline void StartCoreAndWindow(TTovraClientApp*& core, TfmTovraClientMain*& window,
                               const TBoxWatcher* boxes = nullptr) {
  core = new TTovraClientApp();
  TovraClientApp = core;
  ASSERT_TRUE(core->RunStartupCheck()) << (boxes != nullptr && boxes->Count() ? boxes->LastText() : "");
  window = new TfmTovraClientMain();
  SetMainWindow(window);
  CreateStandingForms();
  window->resize(1100, 760);
  window->show();
}
inline void CloseCoreAndWindow(TTovraClientApp*& core, TfmTovraClientMain*& window) {
  if (window == nullptr) return;
  window->close();
  FreeStandingForms();
  delete window;
  window = nullptr;
  SetMainWindow(nullptr);
  delete core;
  core = nullptr;
  TovraClientApp = nullptr;
}

// The running window over the demo party, started as an outside station. Every box and modal form goes
// to the watcher: a test expects the boxes it causes by their texts and the forms by their names, any
// other fails it (the opening's included).
class DemoPartyWindowTest : public InstallationTest {
 public:
  explicit DemoPartyWindowTest(std::string tag) : InstallationTest(std::move(tag)) {}

 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(InstallationTest::SetUp());
    InstallDemoParty(home_);
    ASSERT_NO_FATAL_FAILURE(StartCoreAndWindow(core_, window_));
    // The start timer's wizard comes first, as the operator meets it on starting (rather than four
    // seconds into a test); he closes it and opens the party from the File menu.
    messages_.OnForm("fmWizard", [](TForm*) { return static_cast<int>(mrCancel); });
    if (window_->tmStart->isActive()) window_->tmStartTimer();
    messages_.ForgetForm("fmWizard");
    StartDemoPartyAsOutside(*core_, *window_, messages_);
    ASSERT_TRUE(core_->IsContestOpen());
    messages_.VerifyExpectedShown();
    messages_.ForgetSeen();
    // A modal form the steps open goes to the watcher: a test names the forms it causes with their
    // answers, any other fails it.
    messages_.WatchForms();
  }
  void TearDown() override {
    messages_.WatchForms();
    SetFileDialogHookForTests({});
    CloseCoreAndWindow(core_, window_);
    messages_.VerifyExpectedShown();
    InstallationTest::TearDown();
  }

  TBoxWatcher messages_;
  TTovraClientApp* core_ = nullptr;
  TfmTovraClientMain* window_ = nullptr;
};
