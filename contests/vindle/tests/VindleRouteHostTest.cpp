// The route of a mobile station through the loaded module: the demo party opened from restart files,
// a few fixes through the driving exports, and the route written back at close.
#include <filesystem>
#include <fstream>
#include <sstream>

#include "VindleHost.h"
#include "platform/core/Paths.h"

namespace vindletest {
namespace {

using B = TContestBinding;

TEST_F(TVindleHost, MobileRouteFromRestartFilesAndBack)
{
    const std::string bin = HomeFile("demo");
    std::filesystem::create_directories(bin + "/Maps");
    std::filesystem::copy(std::string(std::getenv("TOVRA_BIN_DIR")) + "/ContestDefns", bin + "/ContestDefns",
                          std::filesystem::copy_options::recursive);
    SetProgramFolderForTests(bin + "/");
    const std::string crossings = bin + "/Maps/zzzTempCrossings.dat";
    std::ofstream(crossings) << "CROSSING=NewCastleCounty KentCounty DE1 39.30000000 -75.63875000 20.00 GMAP\r\n"
                                "NEXT_CROSSING=KentCounty SussexCounty  38.87000000 -75.50690000 30.00 GMAP\r\n";
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        uint8_t ok = 0;
        contest.SETRESTARTFILENAME(HomeFile("Outside.rst").c_str(), &ok);  // a mobile station
        contest.OPENCONTESTDATA((bin + "/ContestDefns/DE_QSOParty.def").c_str(), &ok);
        ASSERT_EQ(ok, 1);
        EXPECT_EQ(Count(&B::NUMBEROFCROSSINGS), 2);
        EXPECT_EQ(List(&B::GETNUMCOUNTIESONROUTE, &B::GETCOUNTYONROUTEATINDEX),
                  (std::vector<std::string>{"NewCastleCounty", "KentCounty", "SussexCounty"}));
        char text[200];
        contest.GETNEXTCTYCROSSING(text, 100);
        EXPECT_STREQ(text, "KEN-SUS-");

        int32_t count = 0, status = -1;
        contest.NUMCOUNTIESINVICINITY(39.1f, -75.55f, &count);
        ASSERT_GT(count, 0);
        bool inKent = false;
        for (int i = 0; i < count; ++i) {
            contest.CTYINVICINITYATINDEX(i, text, 71);
            inKent = inKent || std::string(text).rfind("KEN,", 0) == 0;
        }
        EXPECT_TRUE(inKent);
        contest.GETDISTANCETONEXTCTY("39.10000000", "-75.55000000", text, 9, &status);
        EXPECT_EQ(status, 1);
        EXPECT_NEAR(std::stod(text), 16.3, 0.5);

        // The operating point the host hands back at open, cut to its fields' sizes.
        contest.SETMULTICOUNTYLOCATION("Bridge over the Mispillion River", "38.9400000000001", "-75.4300000");
        char label[40], lat[20], lon[20];
        contest.GETMULTICOUNTYLOCATION(label, lat, lon, 29, 14, 14);
        EXPECT_STREQ(label, "Bridge over the Mispillion Ri");
        EXPECT_STREQ(lat, "38.94000000000");
        EXPECT_EQ(Count(&B::GETNUMMULTICOUNTYITEMS), 0);
        Close();
    }
    std::ifstream in(crossings);
    std::stringstream written;
    written << in.rdbuf();
    EXPECT_EQ(written.str(),
              "CROSSING=NewCastleCounty KentCounty DE1 39.30000000 -75.63875000 20.00 GMAP\r\n"
              "NEXT_CROSSING=KentCounty SussexCounty - 38.87000000 -75.50690000 30.00 GMAP\r\n");
}

}  // namespace
}  // namespace vindletest
