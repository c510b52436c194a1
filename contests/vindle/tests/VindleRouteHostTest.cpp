// The route of a mobile station through the loaded module: the demo party opened from restart files,
// a drive replayed fix by fix through the driving exports as the host asks them, and the route
// written back at close.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "VindleHost.h"
#include "platform/core/Paths.h"

namespace vindletest {
namespace {

using B = TContestBinding;

// The demo installation's party in a private program folder, with a route of two crossings saved by
// an earlier run (the second one is next).
std::string LayOutDemoRoute(TVindleHost& host)
{
    const std::string bin = host.HomeFile("demo");
    std::filesystem::create_directories(bin + "/Maps");
    std::filesystem::copy(std::string(std::getenv("TOVRA_BIN_DIR")) + "/ContestDefns", bin + "/ContestDefns",
                          std::filesystem::copy_options::recursive);
    SetProgramFolderForTests(bin + "/");
    std::ofstream(bin + "/Maps/zzzTempCrossings.dat")
        << "CROSSING=NewCastleCounty KentCounty DE1 39.30000000 -75.63875000 20.00 GMAP\r\n"
           "NEXT_CROSSING=KentCounty SussexCounty  38.87000000 -75.50690000 30.00 GMAP\r\n";
    return bin;
}

TEST_F(TVindleHost, MobileRouteFromRestartFilesAndBack)
{
    const std::string bin = LayOutDemoRoute(*this);
    const std::string crossings = bin + "/Maps/zzzTempCrossings.dat";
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

// A drive down Delaware through both crossings, replayed fix by fix as the host asks on each GPS
// record: the vicinity gives the county marked "IN", a county entered asks for the crossings leaving
// it and sets the one offered, then distance, minutes, closing speed and the crossing detection of
// the next line. Without a drive path (the map route's reload fills one) distances are straight-line.
TEST_F(TVindleHost, DriveReplayedThroughTheDrivingExports)
{
    const std::string bin = LayOutDemoRoute(*this);
    uint8_t ok = 0;
    contest.SETRESTARTFILENAME(HomeFile("Outside.rst").c_str(), &ok);
    contest.OPENCONTESTDATA((bin + "/ContestDefns/DE_QSOParty.def").c_str(), &ok);
    ASSERT_EQ(ok, 1);

    const std::vector<std::pair<double, double>> corners = {{39.45, -75.65}, {39.05, -75.62}, {38.70, -75.40}};
    std::vector<std::pair<double, double>> fixes;
    for (size_t c = 0; c + 1 < corners.size(); ++c)
        for (int k = 0; k < 100; ++k)  // a fix every quarter mile or so
            fixes.emplace_back(corners[c].first + (corners[c + 1].first - corners[c].first) * k / 100,
                               corners[c].second + (corners[c + 1].second - corners[c].second) * k / 100);
    fixes.push_back(corners.back());

    struct TEntered {
        std::string County, Offered, Next;
    };
    std::vector<TEntered> entered;
    std::vector<double> crossedAt;
    std::string county, nextLine;
    double previousMiles = 1000;
    int approaching = 0, leaving = 0;
    char text[200], lat[32], lon[32];
    for (size_t i = 0; i + 1 < fixes.size(); ++i) {
        const auto [la, lo] = fixes[i];
        SCOPED_TRACE(la);
        // Heading of the leg, degrees clockwise from north.
        const double heading = std::fmod(
            std::atan2((fixes[i + 1].second - lo) * std::cos(la * M_PI / 180), fixes[i + 1].first - la) * 180 / M_PI + 360,
            360);
        std::snprintf(lat, sizeof lat, "%.8f", la);
        std::snprintf(lon, sizeof lon, "%.8f", lo);
        uint8_t crossed = 0;
        contest.NEXTCTYLINEWASCROSSED(60, static_cast<float>(heading), static_cast<float>(la), static_cast<float>(lo),
                                      &crossed);
        if (crossed) crossedAt.push_back(la);
        int32_t count = 0;
        contest.NUMCOUNTIESINVICINITY(static_cast<float>(la), static_cast<float>(lo), &count);
        std::string in;
        for (int k = 0; k < count; ++k) {
            contest.CTYINVICINITYATINDEX(k, text, 71);
            const std::string line = text;
            if (in.empty() && line.size() > 3 && line.substr(line.size() - 3) == ",IN") in = line.substr(0, line.find(','));
        }
        ASSERT_FALSE(in.empty());
        if (in != county) {
            county = in;
            contest.GETCTYCROSSINGSFROMCTY(in.data(), text, 199);
            std::string offered = text;
            if (!offered.empty() && offered.find(',') == std::string::npos) contest.SETNEXTCTYCROSSINGINDEX(offered.data());
            contest.GETNEXTCTYCROSSING(text, 100);
            entered.push_back({in, offered, text});
        }
        contest.GETNEXTCTYCROSSING(text, 100);
        if (text != nextLine) previousMiles = 1000;  // measured to another line from here on
        nextLine = text;
        const double lineLatitude = nextLine.rfind("NCC-KEN", 0) == 0 ? 39.30 : 38.87;
        int32_t status = -1;
        contest.GETDISTANCETONEXTCTY(lat, lon, text, 9, &status);
        EXPECT_EQ(status, 1);
        const double d = std::stod(text);
        contest.GETMINUTESTONEXTCTY(lat, lon, 60, static_cast<float>(heading), text, 9);
        const std::string minutes = text;
        float closing = 0;
        contest.GETCLOSINGSPEEDTONEXTCTY(lat, lon, 60, static_cast<float>(heading), &closing);
        if (la > lineLatitude + 0.015) {  // closing on the line: the time is the distance at the closing speed
            ++approaching;
            EXPECT_LT(d, previousMiles);
            EXPECT_GT(closing, 55.0f);
            EXPECT_LE(closing, 60.0f);
            int h = 0, m = 0, sec = 0;
            ASSERT_EQ(std::sscanf(minutes.c_str(), "%d:%d:%d", &h, &m, &sec), 3) << minutes;
            EXPECT_NEAR(h * 60 + m + sec / 60.0, d / closing * 60, 0.05);
        } else if (la < lineLatitude - 0.015) {  // past the last line, driving away from it
            ++leaving;
            if (previousMiles < 1000) {
                EXPECT_GT(d, previousMiles);
            }
            EXPECT_LT(closing, 0.0f);
            EXPECT_EQ(minutes, "NA");
        }
        previousMiles = d;
    }
    EXPECT_GT(approaching, 100);
    EXPECT_GT(leaving, 20);
    const std::vector<std::array<std::string, 3>> expected = {
        {"NCC", "NCC-KEN-DE1", "NCC-KEN-DE1"}, {"KEN", "KEN-SUS-", "KEN-SUS-"}, {"SUS", "", "KEN-SUS-"}};
    ASSERT_EQ(entered.size(), expected.size());
    for (size_t k = 0; k < expected.size(); ++k) {
        EXPECT_EQ(entered[k].County, expected[k][0]);
        EXPECT_EQ(entered[k].Offered, expected[k][1]);
        EXPECT_EQ(entered[k].Next, expected[k][2]);
    }
    // Each line is reported crossed once, just past its crossing point.
    ASSERT_EQ(crossedAt.size(), 2u);
    EXPECT_NEAR(crossedAt[0], 39.30, 0.02);
    EXPECT_NEAR(crossedAt[1], 38.87, 0.02);
    Close();
}

}  // namespace
}  // namespace vindletest
