// Test helpers for the configuration wizard: a throw-away installation whose contest module is the stub
// double (its calls go to a journal, its answers come from a file), the main window and the standing
// dialogs.
#pragma once

#include <QTimer>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "client/core/Standingforms.h"
#include "client/core/tests/installation_fixture.h"
#include "client/core/tests/mainwindow_fixture.h"
#include "platform/core/TStringList.h"

class WizardTest : public CoreInstallationTest {
 protected:
  void SetUp() override {
    CoreInstallationTest::SetUp();
    PointStubFilesAt(home_);
    std::filesystem::copy_file(std::string(TOVRA_DOUBLES_DIR) + "/StubContestAll.so", Path("ContestDefns/Vindle.so"));
    Answers("");
    window = std::make_unique<TfmTovraClientMain>();
    // The tests open the wizard themselves.
    window->tmStart->stop();
    SetMainWindow(window.get());
    CreateStandingForms();
  }
  void TearDown() override {
    SetShowModalHookForTests({});
    FreeStandingForms();
    window.reset();
    SetMainWindow(nullptr);
    StopStubFiles();
    CoreInstallationTest::TearDown();
  }

  // The stub's answers: what every open needs, then the test's own lines.
  void Answers(const std::string& lines) const {
    Write("answers.txt", "SETRESTARTFILENAME.ok=1\nOPENCONTESTDATA.ok=1\nSETLOGFILENAME.ok=1\n" + lines);
  }
  // The journal lines of one export.
  std::vector<std::string> Journal(const std::string& exportName) const {
    std::vector<std::string> out;
    TStringList lines;
    lines.LoadFromFile(Path("journal.txt"));
    for (const std::string& line : lines)
      if ((line + "|").find("|" + exportName + "|") != std::string::npos) out.push_back(line);
    return out;
  }
  void OpenStubContest() {
    core_->SetContestName("VINDLE-QSO-PARTY");
    ASSERT_TRUE(core_->OpenContest());
  }

  std::unique_ptr<TfmTovraClientMain> window;
};
