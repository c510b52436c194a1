// For targets that follow outside input past its reader into the scoring sequence: a copy of the demo
// installation with the built party module and call database, the application core started on it and
// the Delaware party opened as a contest start leaves it, and the logging services over that core wired
// as the main window wires them. Built once per process, in a folder of its own beside the scratch
// folder's per-input files.
#pragma once

#include <dlfcn.h>

#include <filesystem>
#include <memory>

#include "client/core/Appunit.h"
#include "client/logging/LogServices.h"
#include "fuzz/FuzzSupport.h"
#include "platform/core/DateTime.h"
#include "platform/core/Paths.h"

namespace fuzz {

inline std::string DemoHome() { return Scratch() + "/demo"; }

struct TDemoContest {
    TTovraClientApp App;
    std::unique_ptr<tovra::logging::TLogServices> Logs;
};

inline TDemoContest& DemoContest() {
    static TDemoContest* demo = [] {
        QuietMessages();
        const std::string home = DemoHome();
        std::filesystem::copy(FUZZ_DEMO_DIR, home, std::filesystem::copy_options::recursive);
        std::filesystem::copy_file(FUZZ_VINDLE_SO, home + "/ContestDefns/Vindle.so");
        std::filesystem::copy_file(FUZZ_DUPESTORE_SO, home + "/Dupestore/Dupestore.so");
        // The fuzzer reads the coverage counters of every instrumented library it has seen after each
        // input, also of a module the contest closes and opens again (a revision reopens the call
        // database): each module stays mapped for the whole run, so that no input leaves the fuzzer
        // reading counters that are gone.
        for (const char* module : {"/ContestDefns/Vindle.so", "/Dupestore/Dupestore.so"})
            if (dlopen((home + module).c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE) == nullptr) std::abort();
        WriteFile(home + "/TovraClient.rst",
                  "USER_INSIDE_OUTSIDE=OUTSIDE\nUSER_MOBILE_FIXED=FIXED\nUSER_CLASS=SINGLE-OP\nUSER_POWER=LOW\n");
        SetProgramFolderForTests(home + "/");
        SetTestClock([] { return TDateTime{EncodeDate(2026, 9, 12).Val + 0.75}; }, 0);
        auto* d = new TDemoContest;
        TTovraClientApp& app = d->App;
        if (!app.RunStartupCheck()) std::abort();
        app.SetContestName("Delaware QSO Party");
        if (!app.OpenContest() || !app.OpenDupeData()) std::abort();
        app.User.CallUsed = "K2OUT";
        app.ApplySentCall();
        app.UpdateSentExchange("599 NY");
        d->Logs = std::make_unique<tovra::logging::TLogServices>(app);
        tovra::logging::TCoreLogHost& host = d->Logs->Host;
        host.ReplayLine = [&app](const std::string& line) {
            if (app.ContestStartServices.ScoreLogLine) app.ContestStartServices.ScoreLogLine(line);
        };
        host.UpdateExchangeInfo = [&app](const std::string& record) {
            if (app.ContestStartServices.UpdateExchangeInfo) app.ContestStartServices.UpdateExchangeInfo(record);
        };
        host.FillWorkedCalls = [&app] { app.FillWorkedCallsList(); };
        host.ReopenDupeData = [&app] {
            if (app.ContestStartServices.OpenDupeData) app.ContestStartServices.OpenDupeData();
        };
        return d;
    }();
    return *demo;
}

}  // namespace fuzz
