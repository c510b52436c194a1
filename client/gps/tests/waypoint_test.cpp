// Waypoint lines, distance, bearing and minutes to reach, and the owning list.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "client/gps/Waypoint.h"
#include "platform/ui/Messages.h"
#include "platform/ui/tests/BoxWatcher.h"

namespace {

struct LineCase {
    const char* line;
    bool valid;
    const char* name;
    float latitude, longitude, flag;
    const char* message;  // the box shown, "" for none
};

TEST(WaypointLine, ReadsTheLinesAsFilesHoldThem) {
    const std::string sixty(60, 'N');
    const std::string longName = sixty + " 32.5 -97.1";
    const LineCase cases[] = {
        {"Exit5 32.5 -97.1", true, "Exit5", 32.5f, -97.1f, 1.0f, ""},
        {"  Exit5\t 32.5   -97.1  2.0 ", true, "Exit5", 32.5f, -97.1f, 2.0f, ""},
        {"Rest_Area 32.5 -97.1 1000.0", true, "Rest_Area", 32.5f, -97.1f, 1000.0f, ""},
        // The name is the first item, also where the latitude's text occurs inside it.
        {"A32 32 -97", true, "A32", 32.0f, -97.0f, 1.0f, ""},
        {"32 32 -97", true, "32", 32.0f, -97.0f, 1.0f, ""},
        {longName.c_str(), true, "", 32.5f, -97.1f, 1.0f, ""},
        {"Rest Area 32.5 -97.1 1000.0", false, "Unknown", 0, 0, 1.0f,
         "ERROR: Too many items in Rest Area 32.5 -97.1 1000.0"},
        // A two-word name in four items no longer shifts the numbers: the word is no latitude.
        {"Rest Area 32.5 -97.1", false, "Unknown", 0, 0, 1.0f, ""},
        {"", false, "Unknown", 0, 0, 1.0f, "ERROR: Missing items in "},
        {"Exit5 32.5", false, "Unknown", 0, 0, 1.0f, "ERROR: Missing items in Exit5 32.5"},
        {"Exit5 90.5 -97.1", false, "Unknown", 0, 0, 1.0f, ""},
        {"Exit5 32.5 -180.01", false, "Unknown", 0, 0, 1.0f, ""},
        {"Exit5 32.5 -97.1 -2", false, "Unknown", 0, 0, 1.0f, ""},
        {"Exit5 1e1 -97.1", false, "Unknown", 0, 0, 1.0f, ""},
        {"Exit5 32.5 0x10", false, "Unknown", 0, 0, 1.0f, ""},
        {"Exit5 -90 180", true, "Exit5", -90.0f, 180.0f, 1.0f, ""},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.line);
        TBoxWatcher boxes{TBoxWatcher::kReadAfterwards};
        const TWayPoint waypoint{std::string(c.line)};
        EXPECT_EQ(waypoint.IsValid(), c.valid);
        const std::string expectedName = *c.name == '\0' ? std::string(48, 'N') : std::string(c.name);
        EXPECT_EQ(waypoint.Name(), expectedName);
        EXPECT_FLOAT_EQ(waypoint.Latitude(), c.latitude);
        EXPECT_FLOAT_EQ(waypoint.Longitude(), c.longitude);
        EXPECT_FLOAT_EQ(waypoint.FlagDistance(), c.flag);
        EXPECT_EQ(boxes.LastText(), c.message);
        EXPECT_LE(boxes.Count(), 1u);
    }
}

TEST(WaypointLine, NamesBecomeOneWordAndNameCopiesAreBounded) {
    EXPECT_EQ(OneWordName("  Rest  Area \t Two "), "Rest_Area_Two");
    const TWayPoint waypoint(std::string("Exit5 32.5 -97.1"));
    char buffer[4] = {'x', 'x', 'x', 'x'};
    waypoint.GetName(buffer, 3);
    EXPECT_STREQ(buffer, "Exi");
}

// Distances and initial bearings computed once by an independent geodesic solver on a sphere of
// 3956 miles (GeodSolve -i -e 3956 0 -p 9), from (lat1, lon1) to the waypoint at (lat2, lon2), each
// coordinate given as the 32-bit float that the waypoint keeps.
struct GeodesicCase {
    float lat1, lon1, lat2, lon2;
    double miles, bearing;
};
constexpr GeodesicCase kGeodesic[] = {
    {0, 0, 1, 0, 69.045225209, 0.0},
    {0, 0, 0, 1, 69.045225209, 90.0},
    {0, 0, 0, -1, 69.045225209, -90.0},
    {0, 0, -1, 0, 69.045225209, 180.0},
    {0, 0, -1, -1, 97.642215086, -135.00436354465515},
    {32.7767f, -96.797f, 32.7555f, -97.3308f, 31.026864837, -92.55936035914020},
    {39.7391f, -75.5398f, 39.1582f, -75.5244f, 40.116923464, 178.82206344068706},
    {40, -105, 35, -80, 1407.157779075, 96.23514204380241},
    {10, 179.5f, 10, -179.5f, 67.996247070, 89.91317377355260},
    {89, 0, 89, 180, 138.090450418, 0.0},
    {-33.8688f, 151.2093f, 51.5074f, -0.1278f, 10552.189950958, -40.82857016561505},
};

// Bearings are compared as directions: 270 and -90 are the same.
double DirectionGap(double a, double b) {
    const double gap = std::fmod(std::fabs(a - b), 360.0);
    return std::min(gap, 360.0 - gap);
}

TEST(WaypointGeometry, DistanceAndBearingMatchAGeodesicSolver) {
    for (const GeodesicCase& c : kGeodesic) {
        SCOPED_TRACE(testing::Message() << c.lat1 << "," << c.lon1 << " -> " << c.lat2 << "," << c.lon2);
        std::ostringstream line;
        line.precision(9);
        line << "W " << c.lat2 << " " << c.lon2;
        const TWayPoint waypoint(line.str());
        ASSERT_TRUE(waypoint.IsValid());
        EXPECT_NEAR(waypoint.DistanceTo(c.lat1, c.lon1), c.miles, c.miles * 2e-6 + 1e-4);
        EXPECT_LT(DirectionGap(waypoint.BearingFrom(c.lat1, c.lon1), c.bearing), 1e-3);
        EXPECT_EQ(waypoint.DistanceTo(c.lat2, c.lon2), 0.0f);
    }
    // Due west is written 270, due south 180.
    const TWayPoint west(std::string("W 0 -1"));
    EXPECT_DOUBLE_EQ(west.BearingFrom(0, 0), 270.0);
    EXPECT_DOUBLE_EQ(TWayPoint(std::string("S -1 0")).BearingFrom(0, 0), 180.0);
}

TEST(WaypointGeometry, MinutesToReachAtTheClosingSpeed) {
    const TWayPoint north(std::string("N 1 0"));  // 69.045 miles due north of (0, 0)
    struct {
        float heading, speed;
        int minutes;
    } const cases[] = {
        {0, 60, 69},     // 69.045 miles at 60 mph
        {45, 60, 97},    // closing at 42.43 mph
        {-45, 60, 97},
        {0, 0, -60},     // standing still
        {180, 60, -60},  // driving away
        {135, 60, -60},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.heading << " at " << c.speed);
        EXPECT_EQ(north.MinutesToReach(0, 0, c.heading, c.speed), c.minutes);
    }
}

TEST(WaypointList, UpdatesSortNearestFirstAndTellApproaching) {
    TWayPointList list;
    list.Add(std::make_unique<TWayPoint>("Far 3 0"));
    list.Add(std::make_unique<TWayPoint>("Near 1 0"));
    list.Add(std::make_unique<TWayPoint>("Mid 2 0"));
    EXPECT_FALSE(list.Items(0)->IsApproaching());
    list.UpdatePosition(0, 0);
    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(list.Items(0)->Name(), "Near");
    EXPECT_EQ(list.Items(1)->Name(), "Mid");
    EXPECT_EQ(list.Items(2)->Name(), "Far");
    EXPECT_EQ(list.Items(3), nullptr);
    list.UpdatePosition(0, 0);  // the same distance again is not approaching
    EXPECT_FALSE(list.Items(0)->IsApproaching());
    list.UpdatePosition(0.5f, 0);
    EXPECT_TRUE(list.Items(0)->IsApproaching());
    EXPECT_EQ(TWayPoint::CompareDistance(*list.Items(0), *list.Items(1)), -1);
    EXPECT_EQ(TWayPoint::CompareDistance(*list.Items(1), *list.Items(0)), 1);
    EXPECT_EQ(TWayPoint::CompareDistance(*list.Items(0), *list.Items(0)), 0);
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
}

TEST(WaypointRestartLine, NumbersReadBackToTheSameFloat) {
    const TWayPoint waypoint(std::string("Exit5 32.512 -97.315"));
    std::ostringstream out;
    out << waypoint;
    EXPECT_EQ(out.str(), "WAYPOINT=Exit5 32.512 -97.315\n");
    const TWayPoint odd(std::string("Odd 33.3333333 -96.6666667"));
    std::ostringstream again;
    again << odd;
    const std::string text = again.str().substr(9);
    const TWayPoint back(text);
    EXPECT_EQ(back.Latitude(), odd.Latitude());
    EXPECT_EQ(back.Longitude(), odd.Longitude());
}

}  // namespace
