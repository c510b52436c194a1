// A small installation whose device list names the radio and spot doubles, linked into its Devices
// folder, with a core that has read the list.
#pragma once

#include <filesystem>
#include <memory>

#include "client/core/tests/appcore_fixture.h"
#include "interfaces/tests/DoubleFiles.h"
#include "client/radio/Radiolib.h"

// Lets a test drive the radio code against stub modules through two text files: Answers writes the
// replies the stubs are to give, and Journal and Sent read back what they recorded. SetUp lays
// down the device list, modules and answers before the core is made, since its startup check needs
// them in place.
class RadioCoreTest : public AppcoreTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(AppcoreTest::SetUp());
        WriteMinimalInstallation();
        // Both radios name one module, once bare and once with .dll, while the folder holds
        // StubRadio.so.
        Write("Devices/Devices.dat",
              "RADIO=TS-480,StubRadio,9600,8,1,NONE,X\nRADIO=FT-2000,StubRadio.dll,4800,8,1,NONE\n"
              "SPOTTER=Cluster,StubSpot\nSPOTTER=Broken,Broken.dll\n");
        for (const char* name : {"StubRadio", "StubSpot"})
            std::filesystem::create_symlink(std::string(TOVRA_DOUBLES_DIR) + "/" + name + ".so",
                                            Path(std::string("Devices/") + name + ".so"));
        // Plain text under a module's name, so this spotter fails at loading, not for want of a
        // file.
        Write("Devices/Broken.so", "not a module");
        PointStubFilesAt(Path(""));
        Answers("");
        app = std::make_unique<TTovraClientApp>();
        ASSERT_TRUE(app->RunStartupCheck());
        messages_.Clear();
    }
    void TearDown() override {
        // The core goes first, while the stubs still have their files.
        app.reset();
        StopStubFiles();
        AppcoreTest::TearDown();
    }
    void Answers(const std::string& text) const { Write("answers.txt", text); }
    std::vector<std::string> Journal() const { return tovra::doubles::ReadDoubleJournal(Path("journal.txt")); }
    // Matches part of a line, so a short entry also matches longer ones containing it.
    bool Sent(const std::string& entry) const {
        for (const std::string& line : Journal())
            if (line.find(entry) != std::string::npos) return true;
        return false;
    }
    // A failed assertion leaves only this function; the calling test runs on unless it checks for
    // fatal failures.
    void ConnectLeft() {
        ASSERT_TRUE(app->ConnectRadio(1, "TS-480", "DEFAULT", -1, "COM3", "PRND"));
        app->RadioPair->Left.ReadDelayMs = 0;
    }

    std::unique_ptr<TTovraClientApp> app;
};
