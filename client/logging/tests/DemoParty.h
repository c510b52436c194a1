// The demo party in a throw-away copy of the demo installation, with the built state QSO party module
// and call database, started from the File menu as an outside station.
#pragma once

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "client/contesthost/tests/DemoStationValues.h"
#include "client/contesthost/Newcontest.h"
#include "client/core/Appunit.h"
#include "client/core/Standingforms.h"
#include "client/core/Tovraclientmain.h"
#include "platform/ui/Form.h"
#include "platform/ui/Messages.h"
#include "platform/ui/tests/BoxWatcher.h"

// The demo party's counties, and a call of its own for every number: the QSOs a benchmark logs.
inline constexpr const char* kDemoPartyCounties[] = {"KEN", "NCC", "SUS"};
inline std::string DemoPartyCall(int i) {
  std::string call = "W" + std::to_string(i % 10);
  for (int k = 0, v = i / 10; k < 4; ++k, v /= 26) call += static_cast<char>('A' + v % 26);
  return call;
}

// Copies the demo installation and the modules into the folder (the demo names the call database).
inline void InstallDemoParty(const std::string& home) {
  std::filesystem::copy(TOVRA_DEMO_DIR, home, std::filesystem::copy_options::recursive);
  std::filesystem::copy_file(VINDLE_MODULE, home + "/ContestDefns/Vindle.so",
                             std::filesystem::copy_options::overwrite_existing);
  std::filesystem::copy_file(DUPESTORE_MODULE, home + "/Dupestore/Dupestore.so",
                             std::filesystem::copy_options::overwrite_existing);
}

// A benchmark's copy: a fresh temporary folder named after the prefix, removed when the program ends,
// with the demo party installed in it.
inline std::string InstallDemoPartyInTemporaryFolder(const std::string& prefix) {
  std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "_XXXXXX")).string();
  static std::string folder;
  folder = mkdtemp(pattern.data());
  static const bool removedAtExit = std::atexit([] {
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }) == 0;
  (void)removedAtExit;
  InstallDemoParty(folder);
  return folder;
}

// The operator's choices in "&New Contest": the party, K2OUT, an outside station, Open.
inline int PickDemoPartyAsOutside(TForm*) {
  TfmNewContest& d = *fmNewContest;
  d.cbContests->setCurrentIndex(d.cbContests->findText("Delaware QSO Party"));
  d.cbContestsChange();
  d.ebCallUsed->setText("K2OUT");
  d.rbOutside->setChecked(true);
  GiveDemoStationValues(d);
  d.bnOpen->click();
  return static_cast<int>(mrNone);
}

// The question "&New Contest" asks once the contest is open.
inline constexpr const char* kWizardQuestion = "Use Wizard to review/edit configuration?";

// "&New Contest": the operator K2OUT (New York) picks the party and declines the wizard; the left
// radio logs on 20 m CW as its listener would show it. The call and the exchange sent ("@ 5NN NY")
// are the demo's message template's. The box watcher of the test or benchmark expects the wizard
// question by its text and is handed the opening's forms by name; any other box or form fails the run.
inline void StartDemoPartyAsOutside(TTovraClientApp& core, TfmTovraClientMain& window, TBoxWatcher& messages) {
  // The operator closes the operator-ID dialog the opening asks with.
  messages.OnForm("fmNewContest", &PickDemoPartyAsOutside);
  messages.OnForm("fmSetUserID", [](TForm*) { return static_cast<int>(mrCancel); });
  messages.WatchForms();
  messages.ExpectMessage(kWizardQuestion, mrNo);
  window.NewContest1->trigger();
  messages.ForgetForm("fmNewContest");
  messages.ForgetForm("fmSetUserID");
  core.RadioPair->Right.SetLogging(false);
  core.RadioPair->Left.SetLogging(true);
  core.RadioPair->Left.SetFrequency(14025000);
  core.RadioPair->Left.SetMode("CW");
  window.ebLeftFreq->setText("14025.00");
  window.pnLeftMode->setText("CW");
  // The earlier QSOs with a call show in the right entry area.
  window.UseRightRadioAreaforPreviousQSOInfo1->setChecked(true);
  window.lvPrevQso->show();
}

