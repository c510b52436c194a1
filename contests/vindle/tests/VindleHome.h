// For tests that run the module's sources inside the test program: a private program folder laid out
// from the fixture installation, the station's clock on the contest day (12:00 UTC, five hours
// behind), and the contest closed again afterwards.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "interfaces/ContestExports.h"
#include "platform/core/DateTime.h"
#include "platform/core/Paths.h"

namespace vindletest {

class TVindleHome : public ::testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/vindle-home-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        home = pattern;
        std::filesystem::copy(std::filesystem::path(VINDLE_TEST_DATA) / "home", home,
                              std::filesystem::copy_options::recursive);
        SetProgramFolderForTests(home + "/");
        SetTestClock([] { return TDateTime{EncodeDate(2026, 9, 12).Val + 0.5}; }, -300);
        INITQSOIDNUMBER();
    }
#ifdef TOVRA_DEMO_DIR
    // The demo installation's contest definitions copied in and its Delaware party opened, the station
    // outside the state.
    void OpenDemoParty()
    {
        std::filesystem::copy(std::filesystem::path(TOVRA_DEMO_DIR) / "ContestDefns", home + "/ContestDefns",
                              std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
        uint8_t ok = 0;
        SETRESTARTFILENAME(const_cast<char*>((home + "/Outside.rst").c_str()), &ok);
        OPENCONTESTDATA(const_cast<char*>((home + "/ContestDefns/DE_QSOParty.def").c_str()), &ok);
        ASSERT_EQ(ok, 1);
    }
#endif
    void TearDown() override
    {
        CLOSECONTESTDATA();
        ResetClock();
        SetProgramFolderForTests("");
        std::error_code ignored;
        std::filesystem::remove_all(home, ignored);
    }

    std::string home;
};

}  // namespace vindletest
