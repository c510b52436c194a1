// A throw-away installation whose Devices folder holds the fake keyer drivers, with a device list
// naming one model per driver, and the drivers' journal read back as lines.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "client/core/Appunit.h"
#include "client/core/tests/installation_fixture.h"
#include "platform/ui/Messages.h"
#include "platform/ui/tests/BoxWatcher.h"

class KeyerTest : public InstallationTest {
protected:
    KeyerTest() : InstallationTest("keyer") {}

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(InstallationTest::SetUp());
        for (const char* name :
             {"FakeKeyer", "FakeKeyerNoSendMsg", "FakeKeyerNoAutoRepeat", "FakeKeyerNoDisconnect", "FakeKeyerNoGetSpeed"}) {
            std::filesystem::create_directories(Path("Devices"));
            std::filesystem::copy_file(std::string(TOVRA_DOUBLES_DIR) + "/" + name + ".so",
                                       Path(std::string("Devices/") + name + ".so"));
        }
        Write("Devices/Devices.dat",
              "KEYER=Fake Keyer,FakeKeyer.dll,1200\n"
              "KEYER=Fake Keyer 2,FakeKeyer,9600\n"
              "KEYER=WinKey Keyer,FakeKeyerNoAutoRepeat.dll\n"
              "KEYER=Mute Keyer,FakeKeyerNoSendMsg.dll\n"
              "KEYER=Sticky Keyer,FakeKeyerNoDisconnect.dll\n"
              "KEYER=Deaf Keyer,FakeKeyerNoGetSpeed.dll\n"
              "KEYER=Absent Keyer,Absent.dll\n"
              "KEYER=Broken Keyer,Broken.dll\n"
              "KEYER=Climbing Keyer,..\\FakeKeyer.dll\n");
        Write("Devices/Broken.so", "not a module");
        PointStubFilesAt(home_);
    }
    void TearDown() override {
        StopStubFiles();
        InstallationTest::TearDown();
    }

    // The journal's lines without the double's name, then forgets them.
    std::vector<std::string> TakeJournal() {
        std::vector<std::string> calls;
        for (const std::string& line : Lines("journal.txt")) calls.push_back(line.substr(line.find('|') + 1));
        std::filesystem::remove(Path("journal.txt"));
        return calls;
    }
    std::string Driver(const std::string& name) const { return Path("Devices/" + name); }

    TBoxWatcher messages_{TBoxWatcher::kReadAfterwards};
};
