// The mobile station's route: the restart files across a close and an open, the moves along the
// route, and the driving exports answering along a drive through the demo party's Delaware.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "VindleHome.h"
#include "contestframework/FwMessages.h"
#include "contests/vindle/RouteState.h"
#include "contests/vindle/VindleState.h"
#include "interfaces/ContestExports.h"
#include "path_test_support.h"

namespace {

namespace fs = std::filesystem;
using namespace vindle;
using pathtest::Densified;
using pathtest::DrivePathDocument;

// Checks how route state moves between the crossing file in Maps, the Route() object and the texts
// the exports return. A test writes its crossing file first and calls Open() after it, because the
// opening is what loads the route; it then calls exports or route moves and compares both the
// returned buffers and the indexes in Route(). Route() is shared state, so each step starts from
// what the previous one left. Messages meant for the operator are collected in a list by a hook
// that lives as long as the test.
class TVindleRoute : public vindletest::TVindleHome {
protected:
    void SetUp() override
    {
        TVindleHome::SetUp();
        fs::copy(fs::path(TOVRA_DEMO_DIR) / "ContestDefns", home + "/ContestDefns",
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        fs::create_directories(home + "/Maps");
        cfw::SetFwMessageHookForTests([this](const std::string& text, const std::string&) { messages.push_back(text); });
    }
    void TearDown() override
    {
        // The hook captured this fixture and appends to its message list, so it is taken out
        // before the fixture goes away; a later message would otherwise write into a destroyed
        // object.
        cfw::SetFwMessageHookForTests(nullptr);
        TVindleHome::TearDown();
    }
    // Opens the demo party as a mobile station. The ASSERT inside only leaves this helper, so a
    // caller still runs on after a failed opening.
    void Open()
    {
        uint8_t ok = 0;
        SETRESTARTFILENAME(const_cast<char*>((home + "/Outside.rst").c_str()), &ok);
        OPENCONTESTDATA(const_cast<char*>((home + "/ContestDefns/DE_QSOParty.def").c_str()), &ok);
        ASSERT_TRUE(State().Open);
    }
    // The stream is a temporary, closed at the end of the statement, so the whole text is on disk
    // before a following Open() reads it.
    void WriteMaps(const std::string& name, const std::string& text) { std::ofstream(home + "/Maps/" + name) << text; }
    // A file that cannot be opened gives an empty string, the same as an empty file.
    std::string ReadMaps(const std::string& name)
    {
        std::ifstream in(home + "/Maps/" + name);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    std::vector<std::string> messages;
};

// The line without its keyword: the tests put CROSSING= or NEXT_CROSSING= in front to choose which
// crossing is next.
const char* const kNccKen = "NewCastleCounty KentCounty DE1 39.30000000 -75.63875000 20.00 GMAP";
// The dash holds the place of an empty highway, which the route gives back as an empty string.
const char* const kKenSus = "KentCounty SussexCounty - 38.87000000 -75.50690000 30.00 GMAP";

TEST_F(TVindleRoute, RouteSurvivesCloseAndOpen)
{
    struct TCase {
        const char* name;
        // An empty routeFile means that no route file is written and the counties have to come
        // from the crossing lines.
        std::string routeFile, crossingFile;
        std::vector<std::string> counties;
        // The number of crossings, then two indexes into the counties. Crossing i leads from
        // county i to county i + 1, so the current index also serves as the expected next
        // crossing.
        int crossings, current, next;
        std::vector<std::string> highways;
    };
    // The next index counts kept lines. In the Atlantis case the marked line is the third of the
    // file, but the first is dropped, so the next crossing is 1, the current county 1 (Kent) and
    // the next county 2 (Sussex). With no marked line the route starts at 0.
    const std::vector<TCase> cases = {
        {"next on the second line", "", std::string("CROSSING=") + kNccKen + "\r\nNEXT_CROSSING=" + kKenSus + "\r\n",
         {"NewCastleCounty", "KentCounty", "SussexCounty"}, 2, 1, 2, {"DE1", ""}},
        {"no next line", "", std::string("CROSSING=") + kNccKen + "\r\nCROSSING=" + kKenSus + "\r\n",
         {"NewCastleCounty", "KentCounty", "SussexCounty"}, 2, 0, 1, {"DE1", ""}},
        {"old line with an empty highway",  "",
         "NEXT_CROSSING=NewCastleCounty KentCounty  39.30000000 -75.63875000 20.00 GMAP\r\n",
         {"NewCastleCounty", "KentCounty"}, 1, 0, 1, {""}},
        {"unknown county skipped, next counted in kept crossings", "",
         std::string("CROSSING=Atlantis KentCounty X 1.0 1.0 1.0 RADL\r\nCROSSING=") + kNccKen + "\r\nNEXT_CROSSING=" +
             kKenSus + "\r\n",
         {"NewCastleCounty", "KentCounty", "SussexCounty"}, 2, 1, 2, {"DE1", ""}},
        {"planner route without positions", "NEWCASTLECOUNTY\r\nKENTCOUNTY\r\nSUSSEXCOUNTY\r\n",
         "NEXT_CROSSING=NEWCASTLECOUNTY KENTCOUNTY - 0.00000000 0.00000000 0.00 RADL\r\n"
         "CROSSING=KENTCOUNTY SUSSEXCOUNTY - 0.00000000 0.00000000 0.00 RADL\r\n",
         {"NEWCASTLECOUNTY", "KENTCOUNTY", "SUSSEXCOUNTY"}, 2, 0, 1, {"", ""}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one home folder, so a route file left there would feed its counties into
        // the next case.
        fs::remove(home + "/Maps/zzzTempRoute.dat");
        if (!c.routeFile.empty()) WriteMaps("zzzTempRoute.dat", c.routeFile);
        WriteMaps("zzzTempCrossings.dat", c.crossingFile);
        for (int round = 0; round < 2; ++round) {  // the second open reads what the close wrote
            Open();
            const TRouteState& r = Route();
            EXPECT_EQ(r.Counties, c.counties);
            // Fatal on a mismatch, since the loop below indexes the crossings by the expected
            // highways.
            ASSERT_EQ(static_cast<int>(r.Crossings.size()), c.crossings);
            for (size_t i = 0; i < c.highways.size(); ++i) EXPECT_EQ(r.Crossings[i].Highway(), c.highways[i]);
            EXPECT_EQ(r.CurrentIndex, c.current);
            EXPECT_EQ(r.NextIndex, c.next);
            EXPECT_EQ(r.NextCrossing, c.current);
            CLOSECONTESTDATA();
        }
        // Two blanks in a row would mean an empty highway written as nothing, which shifts the
        // fields for a reader splitting at blanks; the close has to write the dash, also for the
        // old line read without one.
        EXPECT_EQ(ReadMaps("zzzTempCrossings.dat").find("  "), std::string::npos);
    }
}

TEST_F(TVindleRoute, StartNextAndPreviousAlongTheRoute)
{
    Open();
    EXPECT_EQ(StartRoute().Code, 0);
    EXPECT_EQ(messages.back(), "You must first define/plan a route");
    CLOSECONTESTDATA();
    WriteMaps("zzzTempCrossings.dat", std::string("CROSSING=") + kNccKen + "\r\nCROSSING=" + kKenSus + "\r\n");
    Open();
    // An opening without a marked line sets the current county to 0, so the state of a route with
    // no starting county is forced by hand.
    Route().CurrentIndex = -1;
    EXPECT_EQ(StartRoute().Code, 0);
    EXPECT_EQ(messages.back(), "Use the Plan Route option to select a starting county");
    Route().CurrentIndex = 0;

    // One move and the state it must leave. The buffers hold "#", the county left, the county
    // entered, "!" and the county after that; code 1 means the move took place and 0 that the
    // route had no county further that way.
    struct TStep {
        TRoutePosition (*move)();
        std::vector<std::string> buffers;
        int code, current, next, crossing;
    };
    // The steps depend on their order. Moving forward onto county 1 sets crossing 1, while moving
    // back onto it from county 2 lowers the crossing from 1 to 0. At either end the move returns 0
    // and leaves the indexes as they were.
    const std::vector<TStep> steps = {
        {StartRoute, {"#", "XXXX", "NCC", "!", "KEN"}, 1, 0, 1, 0},
        {NextRouteCounty, {"#", "NCC", "KEN", "!", "SUS"}, 1, 1, 2, 1},
        {NextRouteCounty, {"#", "KEN", "SUS", "!", "SUS"}, 1, 2, 2, 1},
        {NextRouteCounty, {"#", "SUS", "", "!", ""}, 0, 2, 2, 1},  // the end of the route
        {PreviousRouteCounty, {"#", "SUS", "KEN", "!", "SUS"}, 1, 1, 2, 0},
        {PreviousRouteCounty, {"#", "KEN", "NCC", "!", "KEN"}, 1, 0, 1, 0},
        {PreviousRouteCounty, {"#", "", "", "!", ""}, 0, 0, 1, 0},
    };
    for (size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(i);
        const TRoutePosition p = steps[i].move();
        EXPECT_EQ(std::vector<std::string>(std::begin(p.Buffers), std::end(p.Buffers)), steps[i].buffers);
        EXPECT_EQ(p.Code, steps[i].code);
        EXPECT_EQ(Route().CurrentIndex, steps[i].current);
        EXPECT_EQ(Route().NextIndex, steps[i].next);
        EXPECT_EQ(Route().NextCrossing, steps[i].crossing);
    }
}

TEST_F(TVindleRoute, ExportsWithoutADrivePath)
{
    Open();
    char text[200];
    // Starts at a value the checks do not expect, so the 0 below proves that the export wrote it;
    // crossed starts at 1 for the same reason.
    int32_t status = -1;
    GETNEXTCTYCROSSING(text, 100);
    EXPECT_STREQ(text, " ");
    GETDISTANCETONEXTCTY(const_cast<char*>("39.0"), const_cast<char*>("-75.5"), text, 9, &status);
    EXPECT_STREQ(text, "0.00");
    EXPECT_EQ(status, 0);
    GETMINUTESTONEXTCTY(const_cast<char*>("39.0"), const_cast<char*>("-75.5"), 60, 180, text, 9);
    EXPECT_STREQ(text, "NA");
    uint8_t crossed = 1;
    NEXTCTYLINEWASCROSSED(60, 180, 39.0f, -75.5f, &crossed);
    EXPECT_EQ(crossed, 0);
    CLOSECONTESTDATA();

    WriteMaps("zzzTempCrossings.dat", std::string("CROSSING=") + kNccKen + "\r\nCROSSING=" + kKenSus + "\r\n");
    Open();
    // The crossing table alone: straight-line answers with status 1.
    GETNEXTCTYCROSSING(text, 100);
    EXPECT_STREQ(text, "NCC-KEN-DE1");
    // The point lies 0.1 degree due north of the first crossing; at about 69 miles a degree that
    // is 6.9 miles.
    GETDISTANCETONEXTCTY(const_cast<char*>("39.40000000"), const_cast<char*>("-75.63875000"), text, 9, &status);
    EXPECT_EQ(status, 1);
    EXPECT_NEAR(std::stod(text), 6.9, 0.1);
    GETDISTANCETONEXTCTY(const_cast<char*>("-10.0"), const_cast<char*>("-75.6"), text, 9, &status);
    EXPECT_STREQ(text, "N/A");
    // 6.9 miles due south at 60 miles an hour take 6.9 minutes, hence 00:06; the seconds are left
    // out of the comparison.
    GETMINUTESTONEXTCTY(const_cast<char*>("39.40000000"), const_cast<char*>("-75.63875000"), 60, 180, text, 9);
    EXPECT_EQ(std::string(text).substr(0, 5), "00:06");
    GETCTYCROSSINGSFROMCTY(const_cast<char*>("KEN"), text, 199);
    EXPECT_STREQ(text, "KEN-SUS-");
    // The list of crossings into a county leaves the highway out: NCC-KEN here, against
    // NCC-KEN-DE1 as the next crossing.
    GETCTYCROSSINGSTOCTY(const_cast<char*>("KEN"), text, 199);
    EXPECT_STREQ(text, "NCC-KEN");
    SETNEXTCTYCROSSINGINDEX(const_cast<char*>("KEN-SUS-"));
    EXPECT_EQ(Route().NextCrossing, 1);
    // One past the last of the two crossings: the text then names the final county instead of a
    // crossing.
    Route().NextCrossing = 2;
    GETNEXTCTYCROSSING(text, 100);
    EXPECT_STREQ(text, "SussexCounty (Last)");
    // The reference lies 0.07 degree of latitude from the Kent-Sussex crossing and 0.5 from the
    // other, so index 0 answers with the nearer crossing, not with the first of the route.
    SETCROSSINGREFPOS(38.8f, -75.5f);
    CROSSINGDISTTOREFATINDEX(0, text, 30);
    EXPECT_EQ(std::string(text).substr(0, 8), "KEN-SUS=");
    CROSSINGDISTTOREFATINDEX(2, text, 30);
    EXPECT_STREQ(text, "");
    int32_t count = 0;
    GETNUMCOUNTIESONROUTE(&count);
    EXPECT_EQ(count, 3);
    GETCOUNTYONROUTEATINDEX(3, text, 50);
    EXPECT_STREQ(text, "");
}

TEST_F(TVindleRoute, DriveAlongThePath)
{
    WriteMaps("zzzTempCrossings.dat", std::string("CROSSING=") + kNccKen + "\r\nCROSSING=" + kKenSus + "\r\n");
    Open();
    const std::vector<std::pair<double, double>> corners = {{39.45, -75.65}, {39.05, -75.62}, {38.70, -75.40}};
    const auto points = Densified(corners, 0.004);
    std::ofstream(home + "/Maps/drive.kml") << DrivePathDocument(points);
    // The second crossing has highway US13 here but none in the crossing table, which is why the
    // schedule calls below name it KEN-SUS-US13.
    std::ofstream(home + "/Maps/drive.txt") << "NewCastleCounty-KentCounty DE1 39.30000000 -75.63875000 0\n"
                                               "KentCounty-SussexCounty US13 38.87000000 -75.50690000 0\n";
    // Built only after Open(), as it takes the geography of the open contest, and after both files
    // are written. The route owns the path from here on.
    Route().DrivePath = std::make_unique<TPath>(home + "/Maps/drive.kml", "", home + "/Maps/drive.txt", true, 1.0f,
                                                State().Geography);
    ASSERT_EQ(Route().DrivePath->Crossings().size(), 2u);

    char text[200], lat[32], lon[32];
    int32_t status = 0, count = 0;
    float closing = 0;
    uint8_t crossed = 0;
    bool sawCrossed = false;
    float previousMiles = 1000;
    for (size_t i = 0; i < points.size(); i += 4) {
        const auto [la, lo] = points[i];
        std::snprintf(lat, sizeof lat, "%.8f", la);
        std::snprintf(lon, sizeof lon, "%.8f", lo);
        NUMCOUNTIESINVICINITY(static_cast<float>(la), static_cast<float>(lo), &count);
        ASSERT_GT(count, 0);
        // The test never sets the next crossing itself: the exports called in this loop have to
        // move it from 0 to 1 along the way.
        const int next = Route().NextCrossing;
        GETDISTANCETONEXTCTY(lat, lon, text, 9, &status);
        if (la > 39.32) {  // in New Castle County, well before the first line
            EXPECT_EQ(next, 0);
            // Status 2 is the distance along the drive path, where 1 is the straight line.
            EXPECT_EQ(status, 2);
            const float miles = std::stof(text);
            EXPECT_LT(miles, previousMiles);
            previousMiles = miles;
            GETCLOSINGSPEEDTONEXTCTY(lat, lon, 60, 180, &closing);
            EXPECT_GT(closing, 50);
            GETMINUTESTONEXTCTY(lat, lon, 60, 180, text, 9);
            EXPECT_EQ(std::string(text).size(), 8u);
        }
        // South of the last line at 38.87 there is no further crossing, so the index stays on 1.
        if (la < 38.8) {
            EXPECT_EQ(next, 1);
        }
        NEXTCTYLINEWASCROSSED(60, 180, static_cast<float>(la), static_cast<float>(lo), &crossed);
        // Gathered over the drive, because a crossing is reported at the fix that passes the line
        // and not at those after it.
        sawCrossed = sawCrossed || crossed;
    }
    EXPECT_TRUE(sawCrossed);
    // Off the path the distance is straight-line.
    GETDISTANCETONEXTCTY(const_cast<char*>("38.90000000"), const_cast<char*>("-75.20000000"), text, 9, &status);
    EXPECT_EQ(status, 1);
    POINTISONPATHATMILE(39.45f, -75.65f, text, 20);
    EXPECT_STREQ(text, "0");

    // Schedule status of the crossing into the county just entered, under the test clock (12:00 UTC).
    UPDATESKEDSTATUSATCROSSING(const_cast<char*>("KEN-SUS-US13"), lat, lon, text, 130);
    EXPECT_STREQ(text, "");  // no schedule loaded
    // Kent has just been entered when KEN-SUS is next, so the crossing being judged is the first
    // one, due at 0630.
    Route().DrivePath->Crossings()[0].SetScheduleTime("0630");
    Route().DrivePath->Crossings()[1].SetScheduleTime("0730");
    Route().ScheduleLoaded = true;
    UPDATESKEDSTATUSATCROSSING(const_cast<char*>("KEN-SUS-US13"), const_cast<char*>("39.30000000"),
                               const_cast<char*>("-75.63875000"), text, 130);
    const std::string first = text;
    EXPECT_NE(first.find("Behind Sked"), std::string::npos) << first;
    EXPECT_EQ(first.substr(first.size() - 2), ",0");
    // Reported again after moving on: the same answer.
    UPDATESKEDSTATUSATCROSSING(const_cast<char*>("KEN-SUS-US13"), lat, lon, text, 130);
    EXPECT_EQ(text, first);

    std::ofstream(home + "/Documents/zzzTempGMapPath.dat")
        << "GMAP_CONTEST=DE\nGMAP_SKED_STAT=A-B,1,00:10,Ahead\nGMAP_SKED_STAT=B-C,2,00:20,Behind\n"
           "GMAP_SKED_STAT=C-D,3,00:00,N/A\n";
    int total = 0;
    // Three status lines make the total; the N/A one is left out of the returned count, giving 2,
    // and the GMAP_CONTEST line enters neither.
    EXPECT_EQ(CountScheduleStatusLines(total), 2);
    EXPECT_EQ(total, 3);
}

}  // namespace
