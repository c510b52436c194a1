// The first run of the demo party over an installation, as a resume finds it: the party started as an
// outside station, the QSOs logged through the core and written to the log view file, the restart
// file written as the run leaves it.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>

#include "client/core/Appunit.h"
#include "client/core/Standingforms.h"
#include "client/core/Tovraclientmain.h"
#include "client/logging/tests/DemoParty.h"
#include "platform/core/Paths.h"
#include "platform/ui/Application.h"
#include "platform/ui/Messages.h"
#include "platform/ui/tests/BoxWatcher.h"

// Runs in a child process, so that its memory never counts in the caller; n QSOs of calls
// DemoPartyCall(0 .. n/2) on 20, 40 and 80 m in turn. True when the child ended well.
inline bool LogTheFirstRun(const std::string& home, int n) {
  const pid_t child = fork();
  if (child == 0) {
    int argc = 1;
    char name[16] = "resumebench";
    char* argv[2] = {name, nullptr};
    TApplication app(argc, argv);
    SetProgramFolderForTests(home);
    // A box or form nobody expected ends the child: the caller sees a run that did not end well.
    TBoxWatcher messages;
    messages.OnUnexpected = [](const std::string& what) {
      std::fprintf(stderr, "the first run showed what nobody expected: %s\n", what.c_str());
      _exit(2);
    };
    auto* core = new TTovraClientApp();
    TovraClientApp = core;
    core->RunStartupCheck();
    auto* window = new TfmTovraClientMain();
    SetMainWindow(window);
    CreateStandingForms();
    window->show();
    StartDemoPartyAsOutside(*core, *window, messages);
    const int64_t bands[] = {14025000, 7025000, 3525000};
    std::ofstream log(core->GetLogViewFileName(), std::ios::app | std::ios::binary);
    for (int i = 0; i < n; ++i) {
      core->RadioPair->Left.SetFrequency(bands[i % 3]);
      TModuleBuffer<200> line, csv, network;
      bool ok = false;
      int count = 0;
      core->LogQso("K2OUT 599 NY:2026-10-17 170000 ", DemoPartyCall(i / 2) + " 599 " + kDemoPartyCounties[i % 3], line, csv, network,
                   false, ok, count, 0);
      if (ok) log << line.Text() << "\n";
    }
    log.close();
    core->WriteRestartFile();
    _exit(log ? 0 : 1);
  }
  int status = 0;
  if (child < 0 || waitpid(child, &status, 0) != child) return false;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
