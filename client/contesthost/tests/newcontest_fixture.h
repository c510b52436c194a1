// Test helpers for the contest start: a throw-away installation whose contest module is a copy of the
// stub double (or the real state QSO party module), the application core, the main window and the
// standing dialogs over it, and a scripted modal showing that fills the new-contest dialog.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "client/contesthost/Newcontest.h"
#include "client/core/Appunit.h"
#include "client/core/Contestmenu.h"
#include "client/core/Standingforms.h"
#include "client/core/Tovraclientmain.h"
#include "client/core/tests/installation_fixture.h"
#include "platform/core/Paths.h"
#include "platform/ui/Form.h"
#include "platform/ui/Messages.h"
#include "platform/ui/tests/BoxWatcher.h"

class NewContestTest : public InstallationTest {
 public:
  NewContestTest() : InstallationTest("newcontest") {}

  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(InstallationTest::SetUp());
    PointStubFilesAt(home_);
  }
  void TearDown() override {
    SetShowModalHookForTests({});
    FreeStandingForms();
    delete window_;
    SetMainWindow(nullptr);
    delete core_;
    TovraClientApp = nullptr;
    StopStubFiles();
    InstallationTest::TearDown();
  }

  // An installation offering the contest OH-QP, whose module is the stub double.
  void WriteStubInstallation(const std::string& definition, const std::vector<std::string>& answers) {
    Write("TovraClient.ini", "ACTIVITYLOGS_ON_OFF=ON\n");
    Write("ContestDefns/Contests.dat", "CONTEST=OH-QP,Vindle.dll,Vindle.def\n");
    Write("ContestDefns/Vindle.def", definition);
    Write("Devices/Devices.dat", "RADIO=RigA,RigA.dll,38400\n");
    std::filesystem::copy_file(std::string(TOVRA_DOUBLES_DIR) + "/StubContestAll.so", Path("ContestDefns/Vindle.so"));
    WriteAnswers(answers);
  }
  void WriteAnswers(const std::vector<std::string>& answers) const {
    std::string text =
        "SETRESTARTFILENAME.ok=1\nOPENCONTESTDATA.ok=1\nNUMMULTGROUPS.count=1\nMULTGROUPNAMEATINDEX.buffer@0=OH\n";
    for (const std::string& line : answers) text += line + "\n";
    Write("answers.txt", text);
  }
  // The core, the main window and the standing dialogs over the installation.
  void StartProgram() {
    core_ = new TTovraClientApp();
    TovraClientApp = core_;
    ASSERT_TRUE(core_->RunStartupCheck()) << (messages_.Count() ? messages_.LastText() : "");
    // The stub contest names no call database: its opening is only counted.
    core_->ContestStartServices.OpenDupeData = [this] { ++dupeOpenings_; };
    window_ = new TfmTovraClientMain();
    SetMainWindow(window_);
    CreateStandingForms();
    messages_.Clear();
  }
  // Every modal showing of the new-contest dialog runs the script. The operator closes the operator-ID
  // dialog an opening offers; any other dialog fails the test unless the test's own `OtherDialogs`
  // drives it (the overwrite warning, the wizard).
  std::function<int(TForm*)> OtherDialogs;
  void ScriptNewContestDialog(std::function<void(TfmNewContest&)> script) {
    SetShowModalHookForTests([this, script](TForm* form) {
      if (form == fmSetUserID) return static_cast<int>(mrCancel);
      if (form != fmNewContest) return OtherDialogs ? OtherDialogs(form) : UnexpectedForm(form);
      script(*fmNewContest);
      return static_cast<int>(mrNone);
    });
  }
  static void Select(QComboBox* box, const std::string& text) {
    box->setCurrentIndex(box->findText(QString::fromStdString(text)));
  }

  // The journal lines of one export of the stub module.
  std::vector<std::string> CallsOf(const std::string& name) const {
    std::vector<std::string> out;
    for (const std::string& line : Lines("journal.txt"))
      if ((line + "|").find("|" + name + "|") != std::string::npos) out.push_back(line);
    return out;
  }
  std::vector<std::string> Journal() const {
    const TStringList& list = window_->ContestMenus->Journal();
    return std::vector<std::string>(list.begin(), list.end());
  }
  static bool Has(const std::vector<std::string>& lines, const std::string& line) {
    for (const std::string& l : lines)
      if (l == line) return true;
    return false;
  }
  static int IndexOf(const std::vector<std::string>& lines, const std::string& line) {
    for (size_t i = 0; i < lines.size(); ++i)
      if (lines[i] == line) return static_cast<int>(i);
    return -1;
  }

  TBoxWatcher messages_{TBoxWatcher::kReadAfterwards};
  TTovraClientApp* core_ = nullptr;
  TfmTovraClientMain* window_ = nullptr;
  int dupeOpenings_ = 0;
};
