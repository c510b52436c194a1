// Test helpers for the application core: a throw-away installation folder that the core takes as
// its program folder, a settable clock, and small file helpers.
#pragma once

#include <string>

#include "client/core/Appunit.h"
#include "client/core/tests/installation_fixture.h"
#include "platform/core/DateTime.h"
#include "platform/ui/tests/BoxWatcher.h"

class AppcoreTest : public InstallationTest {
protected:
    AppcoreTest() : InstallationTest("appcore") {}

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(InstallationTest::SetUp());
        now_ = EncodeDate(2024, 10, 12) + EncodeTime(14, 5, 9, 0);
        SetTestClock([this] { return now_; }, 0);
    }
    void TearDown() override {
        ResetClock();
        InstallationTest::TearDown();
    }

    // A complete installation: configuration, one contest with its files, and the device list.
    void WriteMinimalInstallation(const std::string& ini = "ACTIVITYLOGS_ON_OFF=OFF\n") const {
        Write("TovraClient.ini", ini);
        Write("ContestDefns/Contests.dat", "CONTEST=NA-SPRINT-CW,Sprint.dll,Sprint.def\n");
        Write("ContestDefns/Sprint.dll", "");
        Write("ContestDefns/Sprint.def", "");
        Write("Devices/Devices.dat", "RADIO=RigA,RigA.dll,38400\nKEYER=KeyerA,KeyerA.dll,1200\n");
    }
    void Advance(double minutes) { now_ = now_.Val + minutes / 1440.0; }

    TDateTime now_;
    // Every box the core shows: a test names those it expects or reads them after the step; any other
    // fails it.
    TBoxWatcher messages_{TBoxWatcher::kReadAfterwards};
};
