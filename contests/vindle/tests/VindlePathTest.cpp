// The drive path over the hand-made county fixture: reading the KML, locating positions (heading
// filter, search window, threshold), statistics, waypoints and crossings on the path, the questions
// asked while driving, the crossing schedule around midnight, and the crossing record of the table.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "contestframework/Geodesy.h"
#include "contests/vindle/Crossunit.h"
#include "contests/vindle/Pathkml.h"
#include "contests/vindle/Pathmethods.h"
#include "platform/ui/Messages.h"
#include "platform/ui/tests/BoxWatcher.h"
#include "path_test_support.h"

using namespace vindle;
using namespace pathtest;

namespace {

// A straight path along latitude 39.1 from -75.55 eastwards, one vertex every 0.01 degree (~0.54 mi).
std::vector<std::pair<double, double>> EastwardPoints(int count)
{
    std::vector<std::pair<double, double>> points;
    for (int i = 0; i < count; ++i) points.emplace_back(39.1, -75.55 + 0.01 * i);
    return points;
}

}  // namespace

TEST(VindlePath, ReadsTheFirstLineStringWhateverTheLayout)
{
    TScratch s;
    // Tuples on the tag lines, blank-separated on one line, altitude or not, an unreadable tuple, a
    // second LineString and a polygon ring that must not count.
    s.Write("path.kml",
            "<?xml version=\"1.0\"?><kml xmlns=\"http://www.opengis.net/kml/2.2\"><Document>\n"
            "<Placemark><Polygon><outerBoundaryIs><LinearRing><coordinates>-70,30 -70,31 -71,31</coordinates>"
            "</LinearRing></outerBoundaryIs></Polygon></Placemark>\n"
            "<Placemark><LineString><tessellate>1</tessellate><coordinates>-75.55,39.1,0\n"
            "-75.50,39.1 -75.45,39.1,12 x,39.1\n"
            "  -75.35,39.1</coordinates></LineString></Placemark>\n"
            "<Placemark><LineString><coordinates>-60,20 -61,20</coordinates></LineString></Placemark>\n"
            "</Document></kml>\n");
    TKmlPath kml;
    ASSERT_TRUE(ReadKmlPath(s.Path("path.kml"), kml));
    ASSERT_EQ(kml.Tuples.size(), 4u);
    EXPECT_EQ(kml.Skipped, 1);
    EXPECT_EQ(kml.Tuples[0].LongitudeText, "-75.55");
    EXPECT_EQ(kml.Tuples[0].Line, 2);
    EXPECT_EQ(kml.Tuples[3].Line, 4);
    EXPECT_DOUBLE_EQ(kml.Tuples[2].Longitude, -75.45);

    TBoxWatcher messages{TBoxWatcher::kReadAfterwards};
    TCountyGeography g = Fixture(s.Dir());
    TPath path(s.Path("path.kml"), "", "", false, 1.0f, g);
    ASSERT_EQ(path.Vertices().size(), 4u);
    EXPECT_EQ(path.Vertices()[0].GetCounty(), "XsaCounty");
    EXPECT_EQ(path.Vertices()[3].GetCounty(), "XsbCounty");
    EXPECT_EQ(path.Vertices()[3].GetGrid(), "FM29");
    ASSERT_EQ(messages.Count(), 1u);
    EXPECT_EQ(messages.Entry(0).Request.Text, "WARNING:1 unreadable point was skipped in " + s.Path("path.kml"));

    // The drive-path KML that the program's waypoint dialog writes reads as the same route.
    s.Write("exported.kml", DrivePathDocument({{39.1, -75.55}, {39.1, -75.5}, {39.2, -75.5}}));
    ASSERT_TRUE(ReadKmlPath(s.Path("exported.kml"), kml));
    ASSERT_EQ(kml.Tuples.size(), 3u);
    EXPECT_DOUBLE_EQ(kml.Tuples[2].Latitude, 39.2);

    // Unreadable file: empty path, no message; a file without tuples says so.
    TPath missing(s.Path("nothing.kml"), "", "", true, 1.0f, g);
    s.Write("empty.kml", "<kml><LineString><coordinates>\n</coordinates></LineString></kml>");
    TPath empty(s.Path("empty.kml"), "", "", true, 1.0f, g);
    float mile = 0;
    EXPECT_TRUE(missing.Vertices().empty());
    EXPECT_FALSE(missing.LocatePosition(39.1, -75.55, mile));
    ASSERT_EQ(messages.Count(), 2u);
    EXPECT_EQ(messages.Entry(1).Request.Text, "ERROR:No vertices were found in the specified file");
}

TEST(VindlePath, SpacingStatisticsAndLocation)
{
    TScratch s;
    TCountyGeography g = Fixture(s.Dir());
    // 0.3-mile steps with a minimum spacing of one mile keep about every fourth point.
    std::vector<std::pair<double, double>> dense;
    for (int i = 0; i < 13; ++i) dense.emplace_back(39.1, -75.55 + i * 0.3 / 53.74);
    s.Write("dense.kml", DrivePathDocument(dense));
    TPath spaced(s.Path("dense.kml"), "", "", true, 1.0f, g);
    ASSERT_EQ(spaced.Vertices().size(), 4u);
    EXPECT_DOUBLE_EQ(spaced.Vertices()[0].GetLongitude(), -75.55);

    s.Write("east.kml", DrivePathDocument(EastwardPoints(11)));
    TPath path(s.Path("east.kml"), "", "", false, 1.0f, g);
    ASSERT_EQ(path.Vertices().size(), 11u);
    const float step = path.Vertices()[1].GetDistance();
    EXPECT_NEAR(step, 0.536, 0.002);
    EXPECT_EQ(path.SegmentsOverHalfMile(), 10);
    EXPECT_EQ(path.AdditionalIntervals(), 10 * cfw::SegmentStepCount(step));
    EXPECT_NEAR(path.AverageSegment(), path.Vertices().back().GetDistance() / 10, 1e-5);
    ASSERT_TRUE(path.WriteStatistics(s.Path("stats.txt")));
    const std::string stats = s.Read("stats.txt");
    EXPECT_NE(stats.find("NumberDistGTHalfMile=10\n"), std::string::npos);
    EXPECT_NE(stats.find("Longitude, Latitude, Distance From Start\n0,-75.55,39.1,0,XsaCounty,FM29\n"), std::string::npos);

    // On the path: the mile along it; a position at the threshold is on it, farther is off.
    float mile = 0;
    ASSERT_TRUE(path.LocatePosition(39.1, -75.475, mile));
    EXPECT_NEAR(mile, cfw::GreatCircleMiles(39.1, -75.55, 39.1, -75.475), 0.002);
    EXPECT_GT(path.SearchAnchor(), 0);
    const double offLat = 39.1 + 0.75 / 69.1;
    EXPECT_TRUE(path.LocatePosition(39.1 + 0.74 / 69.1, -75.45, mile));
    EXPECT_FALSE(path.LocatePosition(offLat + 0.05 / 69.1, -75.45, mile));
    EXPECT_EQ(path.SearchAnchor(), 0);

    // A single vertex: threshold 0.75 mile, the mile is the distance to it.
    s.Write("one.kml", DrivePathDocument({{39.1, -75.5}}));
    TPath one(s.Path("one.kml"), "", "", true, 1.0f, g);
    EXPECT_EQ(one.AverageSegment(), 0.0f);
    ASSERT_TRUE(one.LocatePosition(39.105, -75.5, mile));
    EXPECT_NEAR(mile, cfw::GreatCircleMiles(39.105, -75.5, 39.1, -75.5), 1e-4);
    EXPECT_FALSE(one.LocatePosition(39.115, -75.5, mile));
}

TEST(VindlePath, HeadingKeepsOnlySegmentsThatSuitIt)
{
    // The heading filter compares bearings modulo 360 and drops a segment more than 170 degrees away.
    struct TCase {
        float heading;
        double segmentBearing;
        bool takesPart;
    } cases[] = {{0, 180, false}, {0, -160, true}, {350, -10, true}, {90, 270, false}, {300, 40, true}, {500, 180, true}};
    TScratch s;
    TCountyGeography g = Fixture(s.Dir());
    for (const TCase& c : cases) {
        // Two segments through the position: one in the given bearing, one at right angles after it.
        const double b = c.segmentBearing * cfw::kPi / 180.0;
        const double dLat = std::cos(static_cast<double>(b)) * 0.01, dLon = std::sin(static_cast<double>(b)) * 0.01 / 0.776;
        s.Write("h.kml", DrivePathDocument({{39.1 - dLat, -75.5 - dLon}, {39.1 + dLat, -75.5 + dLon},
                                            {39.1 + dLat - dLon * 0.776, -75.5 + dLon + dLat / 0.776}}));
        TPath path(s.Path("h.kml"), "", "", false, 1.0f, g);
        int index = -1;
        path.FindBestSegmentForHeading(39.1, -75.5, index, c.heading);
        EXPECT_EQ(index == 0, c.takesPart) << c.heading << " / " << c.segmentBearing;
    }
}

TEST(VindlePath, WaypointsOnThePath)
{
    struct TLine {
        const char* line;
        bool reads;
        const char* description;
        float tolerance;
    } lines[] = {{"Home 39.1 -75.5", true, "Home", 1.0f},
                 {"Gas Stop 39.1 -75.5", false, "", 0},  // the decision: never an "Unknown" at 0,0
                 {"Gas Stop 39.1 -75.5 0.5", true, "Gas Stop", 0.5f},
                 {"A very long waypoint description here 39.1 -75.5 1", true, "A very long waypoint descrip", 1.0f},
                 {"Two words", false, "", 0},
                 {"Bad 39.1x -75.5", false, "", 0}};
    for (const TLine& l : lines) {
        TPathWaypoint w;
        ASSERT_EQ(TPathWaypoint::Parse(l.line, w), l.reads) << l.line;
        if (!l.reads) continue;
        EXPECT_EQ(w.GetDescription(), l.description);
        EXPECT_EQ(w.GetTolerance(), l.tolerance);
    }

    TScratch s;
    TCountyGeography g = Fixture(s.Dir());
    s.Write("east.kml", DrivePathDocument(EastwardPoints(11)));
    // Waypoints at miles 0.5, 1.2, 2.0, 3.1 and 4.0, placed by longitude.
    auto at = [](double mile) { return -75.55 + mile / 53.74; };
    std::ostringstream file;
    file << "W40 39.1 " << at(4.0) << "\nW05 39.1 " << at(0.5) << "\nW12 39.1 " << at(1.2) << "\n"
         << "broken line\nW20 39.1 " << at(2.0) << "\nW31 39.1 " << at(3.1) << "\n";
    s.Write("wp.txt", file.str());
    TBoxWatcher messages{TBoxWatcher::kReadAfterwards};
    TPath path(s.Path("east.kml"), s.Path("wp.txt"), "", false, 1.0f, g);
    ASSERT_EQ(path.Waypoints().size(), 5u);
    EXPECT_EQ(path.Waypoints()[0].GetDescription(), "W05");
    EXPECT_EQ(path.Waypoints()[4].GetDescription(), "W40");
    EXPECT_FALSE(path.WaypointOffPath());
    ASSERT_EQ(messages.Count(), 1u);
    EXPECT_EQ(messages.Entry(0).Request.Text, "WARNING:1 unreadable waypoint line was skipped in " + s.Path("wp.txt"));

    path.ListNextWaypoints(39.1, at(1.0));
    ASSERT_EQ(path.GetNextWaypointLineCount(), 3);
    EXPECT_EQ(path.GetNextWaypointLine(0).substr(0, 8), "W12=0.2,");
    EXPECT_EQ(path.GetNextWaypointLine(2).substr(0, 4), "W31=");
    EXPECT_EQ(path.GetNextWaypointLine(3), "");
    path.SetWaypointRange(1.5f);
    path.ListWaypointsInRange(39.1, at(1.0));
    ASSERT_EQ(path.GetRangeWaypointLineCount(), 2);
    EXPECT_EQ(path.GetRangeWaypointLine(1).substr(0, 4), "W20=");

    bool found = false;
    EXPECT_NEAR(path.GetDistanceToWaypoint(" w05 ", 39.1, at(1.0), found), -0.5, 0.01);
    EXPECT_TRUE(found);
    EXPECT_EQ(path.GetDistanceToWaypoint("Nowhere", 39.1, at(1.0), found), 1000.0f);
    EXPECT_FALSE(found);

    // A duplicate name changes nothing; one off the path is kept last with a warning.
    path.AddWaypoint("w12 39.1 -75.3");
    EXPECT_EQ(path.Waypoints().size(), 5u);
    path.AddWaypoint("Off 39.2 -75.5 0.5");
    ASSERT_EQ(path.Waypoints().size(), 6u);
    EXPECT_EQ(path.Waypoints().back().GetDescription(), "Off");
    EXPECT_TRUE(path.WaypointOffPath());
    EXPECT_EQ(messages.LastText(), "WARNING:Waypoint may not be on the drive path Off 39.2 -75.5 0.5");
}

TEST(VindlePath, CrossingsOnThePathAndTheQuestionsWhileDriving)
{
    TScratch s;
    TCountyGeography g = Fixture(s.Dir());
    s.Write("east.kml", DrivePathDocument(EastwardPoints(36)));
    s.Write("crossings.txt",
            "XsaCounty-XsbCounty HWYx 39.10000000 -75.40000000 8.06\n"
            "Unk1-XsbCounty HWYx 39.1 -75.4 1.0\n"
            "XsaCounty HWYx 39.1 -75.4 1.0\n"             // no "-": malformed
            "XsbCounty-XsaCounty HWYx 39.1 abc 2.0\n"     // unreadable number
            "XsbCounty-XsaCounty HWYx 39.1 -75.30\n"      // four words
            "XsbCounty-XsdCounty US9 39.1 -75.195 18.86\n");
    TBoxWatcher messages{TBoxWatcher::kReadAfterwards};
    TPath path(s.Path("east.kml"), "", s.Path("crossings.txt"), false, 1.0f, g);
    ASSERT_EQ(path.Crossings().size(), 2u);
    ASSERT_EQ(messages.Count(), 1u);
    EXPECT_EQ(messages.Entry(0).Request.Text, "WARNING:3 unreadable crossing lines were skipped in " + s.Path("crossings.txt"));
    const TPathCrossing& first = path.Crossings()[0];
    EXPECT_EQ(first.GetKey(), "XsaCounty-XsbCounty");
    EXPECT_EQ(first.GetSummary(), "XsaCounty-XsbCounty-HWYx");
    EXPECT_NEAR(first.GetPathMile(), cfw::GreatCircleMiles(39.1, -75.55, 39.1, -75.4), 0.002);
    EXPECT_EQ(first.GetReferenceMile(), path.Vertices()[15].GetDistance());

    // Highway file: matching key and position within 0.00001 degree.
    s.Write("hwy.txt", "xsacounty-xsbcounty SR1 39.10002 -75.4\nxsacounty-xsbcounty DE8 39.100005 -75.4\n");
    path.ApplyHighwayFile(s.Path("hwy.txt"));
    EXPECT_EQ(path.Crossings()[0].GetHighway(), "DE8");
    ASSERT_TRUE(path.WriteCrossings(s.Path("out.txt")));
    EXPECT_EQ(s.Read("out.txt").substr(0, 48), "XsaCounty-XsbCounty DE8 39.10000000 -75.40000000");

    // Distance, minutes and closing speed along the path.
    const double mileOfCrossing = path.Crossings()[0].GetPathMile();
    bool onPath = false;
    const double before = -75.4 - 2.0 / 53.74;
    EXPECT_NEAR(path.GetDistanceToCrossing(39.1, before, 0, onPath), 2.0, 0.01);
    EXPECT_TRUE(onPath);
    EXPECT_NEAR(path.GetMinutesToCrossing(0, 39.1, before, 60.0f, -270.0f), 2.0, 0.02);
    EXPECT_EQ(path.Heading(), 90.0f);
    EXPECT_EQ(path.GetMinutesToCrossing(0, 39.1, before, 0.09f, 90.0f), -60.0f);
    EXPECT_NEAR(path.GetClosingSpeed(0, 39.1, before, 45.0f, 90.0f), 45.0f, 1e-6);
    // Just past it counts as there (0 minutes); farther past, no answer.
    EXPECT_EQ(path.GetMinutesToCrossing(0, 39.1, -75.4 + 0.04 / 53.74, 60.0f, 90.0f), 0.0f);
    EXPECT_EQ(path.GetMinutesToCrossing(0, 39.1, -75.4 + 0.2 / 53.74, 60.0f, 90.0f), -60.0f);
    EXPECT_LT(path.GetDistanceToCrossing(39.1, -75.4 + 0.2 / 53.74, 0, onPath), 0.0f);
    // Driving back along the path: not closing.
    path.GetDistanceToCrossing(39.1, before + 0.5 / 53.74, 0, onPath);
    EXPECT_EQ(path.GetClosingSpeed(0, 39.1, before, 45.0f, 90.0f), -1.0f);
    // Off the path the straight distance on the rounder earth; no such crossing: 1000.
    EXPECT_NEAR(path.GetDistanceToCrossing(39.3, -75.4, 0, onPath), cfw::HaversineMiles(39.3, -75.4, 39.1, -75.4, 3956), 1e-3);
    EXPECT_FALSE(onPath);
    EXPECT_EQ(path.GetDistanceToCrossing(39.1, before, 7, onPath), 1000.0f);
    EXPECT_NEAR(mileOfCrossing, 8.06, 0.05);
}

TEST(VindlePath, CrossingFromTheCountyTheStationIsIn)
{
    TScratch s;
    TCountyGeography g = Fixture(s.Dir());
    s.Write("east.kml", DrivePathDocument(EastwardPoints(16)));
    // Leaving A twice (the route comes back): the one just ahead counts.
    s.Write("c.txt",
            "A-B HWYx 39.1 -75.52 1.6\nB-A HWYx 39.1 -75.50 2.7\nA-B HWYx 39.1 -75.45 5.4\nB-C HWYx 39.1 -75.42 7\n");
    TPath path(s.Path("east.kml"), "", s.Path("c.txt"), false, 1.0f, g);
    bool flag = true, onPath = false;
    EXPECT_EQ(path.FindCrossingFromCounty("b", flag, false), -2);  // two from B, no position asked yet
    path.GetDistanceToCrossing(39.1, -75.48, 0, onPath);
    EXPECT_EQ(path.FindCrossingFromCounty("a", flag, false), 2);
    EXPECT_FALSE(flag);
    EXPECT_EQ(path.FindCrossingFromCounty("C", flag, false), -1);
    path.GetDistanceToCrossing(39.1, -75.44, 0, onPath);
    EXPECT_EQ(path.FindCrossingFromCounty("A", flag, false), -1);
    path.GetDistanceToCrossing(39.6, -75.44, 0, onPath);
    EXPECT_EQ(path.FindCrossingFromCounty("A", flag, false), -2);
    EXPECT_EQ(path.FindCrossingFromCounty("A", flag, true), -1);
}

TEST(VindlePath, ScheduleTimesAroundMidnight)
{
    // The schedule time takes the date that puts it within 12 hours of now.
    struct TCase {
        int hour, minute;
        const char* schedule;
        const char* status;
    } cases[] = {{23, 50, "0010", "00:20,Ahead"}, {0, 5, "2355", "00:10,Behind"}, {12, 0, "0530", "06:30,Behind"},
                 {4, 0, "0600", "02:00,Ahead"},  {6, 0, "0601", "00:01,Ahead"}};
    for (const TCase& c : cases) {
        SetTestClock([&] { return TDateTime(EncodeDate(2026, 9, 12).Val + (c.hour * 60 + c.minute) / 1440.0); }, 0);
        TPathCrossing crossing;
        ASSERT_TRUE(TPathCrossing::Parse("A-B HWYx 39.1 -75.4 12.34", crossing));
        EXPECT_EQ(crossing.GetScheduleTime(), "N/A");
        EXPECT_EQ(crossing.GetScheduleStatus(), "N/A,N/A");
        crossing.SetScheduleTime(c.schedule);
        crossing.UpdateScheduleStatus();
        EXPECT_EQ(crossing.GetScheduleStatus(), c.status) << c.schedule;
        // Once known it no longer changes.
        SetTestClock([] { return TDateTime(EncodeDate(2026, 9, 13).Val + 0.7); }, 0);
        crossing.UpdateScheduleStatus();
        EXPECT_EQ(crossing.GetScheduleStatus(), c.status);
    }
    ResetClock();
    TPathCrossing crossing;
    ASSERT_TRUE(TPathCrossing::Parse("A-B HWYx 39.1 -75.4 12.34", crossing));
    EXPECT_EQ(crossing.FormatScheduleStatusKey(), "GMAP_SKED_STAT=A-B,12,00:00,N/A");
    EXPECT_TRUE(crossing.MatchScheduleLine("a", "b", "13.5", false));
    EXPECT_EQ(crossing.GetMileDifference(), "1.16");
    crossing.SetScheduleTime("1830");
    EXPECT_FALSE(crossing.MatchScheduleLine("A", "B", "12", false));
    crossing.RestoreScheduleStatus("0125", "ahead");
    EXPECT_EQ(crossing.GetScheduleStatus(), "01:25,Ahead");
    EXPECT_EQ(crossing.FormatScheduleStatus(), "A-B 1830 01:25 Ahead of Sked");
    EXPECT_EQ(crossing.FormatScheduleStatusKey(), "GMAP_SKED_STAT=A-B,12,01:25,Ahead");
    crossing.RestoreScheduleStatus("0125", "n/a");
    EXPECT_EQ(crossing.GetScheduleStatus(), "N/A,N/A");
}

TEST(VindlePath, CountyTimeEstimates)
{
    TScratch s;
    TCountyGeography g = Fixture(s.Dir());
    TCrossingLocatorForTests locator(s, g);
    std::vector<TFoundCrossing> found = {{"A", "B", 0, 0, 10}, {"B", "C", 0, 0, 25}, {"C", "B", 0, 0, 40}, {"B", "D", 0, 0, 52}};
    locator.Get().SetTimingParameters(32, 20);
    locator.Get().EstimateCountyTimes(found);
    const auto& rows = locator.Get().Estimates();
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].County(), "A");
    EXPECT_EQ(rows[0].Miles(), 10.0f);
    EXPECT_EQ(rows[0].DriveMinutes(), 18);
    EXPECT_EQ(rows[0].StopMinutes(), 6);
    EXPECT_EQ(rows[1].County(), "B");
    EXPECT_EQ(rows[1].Miles(), 27.0f);  // 15 + 12, entered twice (and no miles added for the last entry)
    EXPECT_EQ(rows[1].Pieces(), 2);
    EXPECT_EQ(rows[2].Miles(), 15.0f);
    EXPECT_EQ(rows[3].County(), "D");
    EXPECT_EQ(rows[3].Miles(), 0.0f);
    EXPECT_EQ(locator.Get().GetTotalStopMinutes(), 6 + 0 + 0 + 20);
    EXPECT_EQ(s.Read("estimates.txt").substr(0, 16), "A,10,32,1,18,20,");

    locator.Get().SetFirstCountyMiles(3);
    locator.Get().EstimateCountyTimes(found);
    EXPECT_EQ(locator.Get().Estimates()[0].Miles(), 3.0f);

    struct TStop {
        float miles;
        int drive, stop;
    } stops[] = {{10, 18, 6}, {8, 15, 5}, {12, 22, 0}};
    for (const TStop& t : stops) {
        TCountyTimeEstimate row("X", t.miles, 32, 20);
        EXPECT_EQ(row.DriveMinutes(), t.drive);
        EXPECT_EQ(row.ComputeStopMinutes(), t.stop);
    }
}

TEST(VindleCrossingRecord, TextsMatchingAndStraightLineArithmetic)
{
    struct TKind {
        const char* text;
        bool gmap;
    } kinds[] = {{"gmap", true}, {"GMap", true}, {"", false}, {"RADL", false}, {"other", false}};
    for (const TKind& k : kinds)
        EXPECT_EQ(TCountyCrossing("A-B", "Alpha", "Bravo", "US59", 1, "29.5", "-95.25", "12.5", k.text).IsGmap(), k.gmap);

    TCountyCrossing c("ALPHA-BRAVO-CHARLIE", "ALPHA", "BRAVO", "US59", 3, "29.5", "95.25", "12.5", "GMAP");
    EXPECT_EQ(c.GetCrossingLineText(), "ALPHA BRAVO US59 29.50000000 -95.25000000 12.50 GMAP");
    EXPECT_EQ(c.GetId(), "ALPHA-BRAVO-C");
    // Longitudes keep double precision.
    TCountyCrossing precise("A-B", "A", "B", "", 1, "29.5", "-95.12345678", "0", "RADL");
    std::string id, lat, lon;
    precise.GetIdHighwayAndPosition(id, lat, lon);
    EXPECT_EQ(lon, "-95.12345678");
    EXPECT_EQ(id, "A-B-");
    TCountyCrossing planned("A-B", "A", "B", "", 1, "", "", "7", "GMAP");
    EXPECT_EQ(planned.GetLatitude(), 0);
    EXPECT_EQ(planned.MilesToNext(), 0.0f);
    EXPECT_FALSE(planned.IsGmap());

    std::string buffer = "x";
    EXPECT_TRUE(c.MatchesFromCounty("alpha", buffer));
    EXPECT_EQ(buffer, "ALPHA-BRAVO-C-US59");
    EXPECT_TRUE(c.MatchesToCounty("Bravo", buffer));
    EXPECT_EQ(buffer, "ALPHA-BRAVO-C");
    EXPECT_FALSE(c.MatchesToCounty("Alpha", buffer));
    EXPECT_EQ(buffer, "");
    EXPECT_TRUE(c.MatchesIdHighway("alpha-bravo-c-us59"));
    EXPECT_TRUE(c.IsUnscheduledPair("alpha", "BRAVO"));
    c.AssignSchedule("153045");
    EXPECT_EQ(c.Eta(), "1530");
    EXPECT_FALSE(c.IsUnscheduledPair("alpha", "BRAVO"));

    // Straight-line arithmetic from a point one mile west of the crossing.
    TCountyCrossing k("K-S", "K", "S", "DE1", 1, "39.0", "-75.5", "5", "GMAP");
    const double west = -75.5 - 1.0 / 53.7;
    EXPECT_NEAR(k.MilesFrom(39.0, west), cfw::HaversineMiles(39.0, west, 39.0, -75.5, 3956), 1e-5);
    EXPECT_NEAR(k.BearingFrom(39.0, west), 90.0, 0.01);
    EXPECT_NEAR(k.ClosingSpeed(39.0, west, 60, 90), 60.0, 0.01);
    EXPECT_NEAR(k.MinutesToReach(39.0, west, 60, 90), k.MilesFrom(39.0, west), 0.01);
    EXPECT_EQ(k.MinutesToReach(39.0, west, 60, 200), -60.0f);
    EXPECT_EQ(k.MinutesToReach(39.0, west, 60, 270), -60.0f);
    k.SetReferencePosition(39.0, west);
    EXPECT_EQ(k.GetReferenceMiles(), k.MilesFrom(39.0, west));

    TCrossingDistToRef near("K-S", 1.234f), far("N-K", 7.0f);
    EXPECT_EQ(near.GetText(50), "K-S=1.23");
    EXPECT_EQ(near.GetText(4), "K-S=");
    EXPECT_EQ(CompareReferenceMiles(near, far), -1);
    EXPECT_EQ(CompareReferenceMiles(far, near), 1);
    EXPECT_EQ(CompareReferenceMiles(near, near), 0);
}

TEST(VindleCrossingRecord, DetectorFoldsBearingsAndResets)
{
    // The crossing lies due south of a road that runs east-west past it; the bearings jitter across
    // 180 / -180 while the car closes in, which is no crossing; passing to the south side is.
    TCountyCrossing c("K-S", "K", "S", "DE1", 1, "39.0", "-75.5", "0", "GMAP");
    struct TStep {
        double lat, lon;
        TCountyCrossing::TDetection state;
    } steps[] = {
        {39.1, -75.5, TCountyCrossing::dsFar},         // 6.9 miles away
        {39.02, -75.5001, TCountyCrossing::dsFar},     // first step near: far
        {39.01, -75.4999, TCountyCrossing::dsNear},    // bearing 180-ish to -180-ish: near
        {39.005, -75.5001, TCountyCrossing::dsNear},
        {38.995, -75.5, TCountyCrossing::dsCrossed},   // now north of the car
        {38.99, -75.5, TCountyCrossing::dsFar},        // after a crossing: far again
    };
    for (const TStep& s : steps) {
        c.UpdateDetection(s.lat, s.lon);
        EXPECT_EQ(c.Detection(), s.state) << s.lat;
        EXPECT_EQ(c.GetEnteredAbbreviation(), s.state == TCountyCrossing::dsCrossed ? "S" : "");
    }
    c.ResetDetection();
    EXPECT_FALSE(c.WasCrossed());
}
