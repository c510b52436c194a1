// Test helpers for the call database side of the core: an installation whose contest module is the
// stub double or the small logging contest module, and whose call database is the real Dupestore
// module or a call database double.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "client/contesthost/tests/contesthost_fixture.h"
#include "client/contesthost/Contestlib.h"
#include "client/radio/Radiolib.h"

class DupeHostTest : public ContestHostTest {
protected:
    static std::string RealDupestore() { return std::string(DUPESTORE_MODULE_DIR) + "/Dupestore.so"; }
    static std::string Double(const std::string& name) { return std::string(TOVRA_DOUBLES_DIR) + "/" + name + ".so"; }
    static std::string LoggingContest() { return std::string(DUPEHOST_MODULE_DIR) + "/DupehostContest.so"; }

    // One contest (module Vindle.dll, a copy of contestModule) and the call database module
    // Dupestore.dll (a copy of dupeModule; none when empty).
    void WriteInstallation(const std::string& contestModule, const std::string& dupeModule,
                           const std::string& ini = "ACTIVITYLOGS_ON_OFF=OFF\n") const {
        WriteContestInstallation();
        Write("TovraClient.ini", ini + "DUPING_DLL=Dupestore.dll\n");
        Copy(contestModule, "ContestDefns/Vindle.so");
        if (!dupeModule.empty()) Copy(dupeModule, "Dupestore/Dupestore.so");
    }
    void Copy(const std::string& from, const std::string& to) const {
        std::filesystem::create_directories(std::filesystem::path(Path(to)).parent_path());
        std::filesystem::copy_file(from, Path(to), std::filesystem::copy_options::overwrite_existing);
    }
    // What the stub contest module answers for opening the contest and configuring the store.
    static std::vector<std::string> StubContestAnswers() {
        return {"SETRESTARTFILENAME.ok=1",  "OPENCONTESTDATA.ok=1",       "GETCALLDATAFILENAME.buffer=CallData.txt",
                "GETDUPETYPE.buffer=PERBANDMODE", "NUMBANDS.count=6",    "BANDNAMEATINDEX.buffer@0=160",
                "BANDNAMEATINDEX.buffer@1=80",    "BANDNAMEATINDEX.buffer@2=40", "BANDNAMEATINDEX.buffer@3=20",
                "BANDNAMEATINDEX.buffer@4=15",    "BANDNAMEATINDEX.buffer@5=10", "NUMMODES.count=3",
                "MODEATINDEX.buffer@0=CW",        "MODEATINDEX.buffer@1=PH",     "MODEATINDEX.buffer@2=RY"};
    }
    // A core with the contest open; the call database opened when asked.
    std::unique_ptr<TTovraClientApp> OpenApp(bool openDupeData = true) const {
        auto app = std::make_unique<TTovraClientApp>();
        EXPECT_TRUE(app->RunStartupCheck());
        app->SetContestName("OH-QP");
        EXPECT_TRUE(app->OpenContest());
        if (openDupeData) {
            EXPECT_TRUE(app->OpenDupeData());
        }
        return app;
    }
    static void CloseApp(TTovraClientApp& app) {
        app.CloseDupeData();
        app.CloseContest();
    }
    // side 1 left, 2 right; the other radio does not log.
    static void SetLoggingRadio(TTovraClientApp& app, int side, int64_t hz, const std::string& mode) {
        TRadio& logging = side == 1 ? app.RadioPair->Left : app.RadioPair->Right;
        TRadio& other = side == 1 ? app.RadioPair->Right : app.RadioPair->Left;
        other.SetLogging(false);
        logging.SetLogging(true);
        logging.SetFrequency(hz);
        logging.SetMode(mode);
    }
    struct TLogged {
        bool Ok = false;
        int Count = 0;
        std::string LogLine;
    };
    static TLogged Log(TTovraClientApp& app, const std::string& entry, int index = 0) {
        TModuleBuffer<200> logLine, csvLine, networkMessage;
        TLogged logged;
        app.LogQso("N/A:2024-10-12 140509", entry, logLine, csvLine, networkMessage, false, logged.Ok, logged.Count,
                   index);
        logged.LogLine = logLine.Text();
        return logged;
    }
};
