// For the window and map tests on the demo party's Delaware: the contest opened in a private program
// folder, one Qt application for the window tests (a test without it sees no forms), the build's
// folder for pictures, and whole files.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "VindleHome.h"
#include "contests/vindle/VindleState.h"
#include "interfaces/ContestExports.h"

namespace vindletest {

// Made at the first window test and ended at the test program's tear-down: a static application would
// end among the exit handlers, after Qt's own globals that its clean-up still uses (the folder list's
// file system model leaves such work behind).
inline QApplication& App()
{
    static int argc = 1;
    static char name[] = "vindle_test";
    static char* argv[] = {name, nullptr};
    static QApplication* app = nullptr;
    class TEnd : public testing::Environment {
        void TearDown() override
        {
            delete app;
            app = nullptr;
        }
    };
    if (app == nullptr) {
        app = new QApplication(argc, argv);
        testing::AddGlobalTestEnvironment(new TEnd);
    }
    return *app;
}

// Where the offscreen pictures of the windows go.
inline std::string Pictures() { return std::string(std::getenv("TOVRA_BIN_DIR")) + "/../tests"; }

inline std::string ReadFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

inline void WriteFile(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

class TVindleDemoParty : public TVindleHome {
protected:
    void SetUp() override
    {
        TVindleHome::SetUp();
        std::filesystem::copy(std::filesystem::path(TOVRA_DEMO_DIR) / "ContestDefns", home + "/ContestDefns",
                              std::filesystem::copy_options::recursive |
                                  std::filesystem::copy_options::overwrite_existing);
        uint8_t ok = 0;
        SETRESTARTFILENAME(const_cast<char*>((home + "/Outside.rst").c_str()), &ok);
        OPENCONTESTDATA(const_cast<char*>((home + "/ContestDefns/DE_QSOParty.def").c_str()), &ok);
        ASSERT_EQ(ok, 1);
        std::filesystem::create_directories(vindle::State().Def.MapsFolder);
    }
};

}  // namespace vindletest
