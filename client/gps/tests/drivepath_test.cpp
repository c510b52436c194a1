// GPX rows as planning programs write them, the drive-path KML read back by the XML parser, and the
// waypoint definition's working copy (typing, editing, deleting, loading, saving).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "client/gps/Drivepath.h"
#include "client/gps/Routescan.h"
#include "client/gps/Waypointset.h"
#include "client/gps/tests/kml_reader.h"
#include "platform/core/Files.h"
#include "platform/ui/Messages.h"
#include "platform/ui/tests/BoxWatcher.h"

namespace {

namespace fs = std::filesystem;

std::string Data(const char* name) { return std::string(GPS_TEST_DATA) + "/" + name; }

std::string Text(const std::vector<TWaypointLine>& rows) {
    std::string text;
    for (const TWaypointLine& row : rows) text += WaypointLineText(row) + "\n";
    return text;
}

class DrivePath : public testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("tovra_drivepath_" + std::to_string(::getpid()) + "_" +
                testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    std::string File(const char* name) const { return (dir_ / name).string(); }

    fs::path dir_;
    TBoxWatcher boxes_{TBoxWatcher::kReadAfterwards};
};

constexpr const char kPlannedRows[] =
    "Dover 39.158200 -75.524400\n"
    "Wilmington_&_Newark 39.739100 -75.539800\n"
    "Rest_Area 38.7745 -75.1393\n"
    "Long_<Digits> 38.123456789 -75.123456789\n"
    "Exit_152 39.5 -75.6\n"
    "Exit_136 39.3 -75.55\n";

TEST_F(DrivePath, GpxOfAPlanningProgramGivesItsNamedPointsOnce) {
    // Waypoints and route points in file order; attributes in either order and quote; entities decoded;
    // unnamed points, a repeated name in other letters, a bad number and track points left out; long
    // numbers cut to 12 and 13 characters.
    std::vector<TWaypointLine> rows;
    ASSERT_TRUE(ReadGpxWaypointRows(Data("planned_route.gpx"), rows));
    EXPECT_EQ(Text(rows), kPlannedRows);

    std::vector<TWaypointLine> none;
    EXPECT_TRUE(ReadGpxWaypointRows(Data("tracks_only.gpx"), none));
    EXPECT_TRUE(none.empty());
    EXPECT_EQ(boxes_.Count(), 0u);

    EXPECT_FALSE(ReadGpxWaypointRows(File("missing.gpx"), rows));
    EXPECT_EQ(boxes_.Count(), 0u) << "a developer's text is no box for the operator";
    EXPECT_EQ(rows.size(), 6u);
}

TEST_F(DrivePath, KmlReadsBackAsOnePathOfEveryPoint) {
    const std::vector<TWaypointLine> two = {{"A", "1", "2", ""}, {"B", "3", "4", ""}};
    const std::string text = DrivePathKmlText(two);
    EXPECT_NE(text.find("\n        2,1\n        4,3\n"), std::string::npos);
    EXPECT_EQ(text.rfind("</kml>\n"), text.size() - 7);

    std::vector<TWaypointLine> rows;
    ASSERT_TRUE(ReadGpxWaypointRows(Data("planned_route.gpx"), rows));
    ASSERT_TRUE(WriteDrivePathKml(File("path.kml"), rows));
    const TReadKml kml = ReadKmlFile(File("path.kml"));
    ASSERT_TRUE(kml.WellFormed);
    EXPECT_EQ(kml.Path, "kml/Document/Placemark/LineString/coordinates");
    EXPECT_TRUE(kml.TessellateBefore);
    ASSERT_EQ(kml.Points.size(), rows.size());
    for (size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(kml.Points[i], rows[i].Longitude + "," + rows[i].Latitude);
    // The route scan of the state selection reads the same file as the same route.
    std::vector<polygons::TLatLonPoint> route;
    ASSERT_TRUE(gps::ReadRouteKml(File("path.kml"), route));
    ASSERT_EQ(route.size(), rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_FLOAT_EQ(route[i].Latitude, std::stof(rows[i].Latitude)) << rows[i].Name;
        EXPECT_FLOAT_EQ(route[i].Longitude, std::stof(rows[i].Longitude)) << rows[i].Name;
    }

    EXPECT_FALSE(WriteDrivePathKml(dir_.string(), rows));  // a folder is no file
    EXPECT_FALSE(WriteDrivePathKml("", rows));
}

TEST_F(DrivePath, TypedWaypointsAreCheckedAndMadeOneWord) {
    struct {
        const char* typed;
        TWaypointSet::TAddResult result;
        const char* row;
    } const cases[] = {
        {"", TWaypointSet::TAddResult::Nothing, ""},
        {"Rest  Area   32.5 -97.1", TWaypointSet::TAddResult::Added, "Rest_Area 32.5 -97.1"},
        {"A32 32 -97", TWaypointSet::TAddResult::Added, "A32 32 -97"},
        {"Exit5 32.5 -97.1 2.0", TWaypointSet::TAddResult::Invalid, ""},  // "-97.1" is no latitude
        {"32.5 -97.1", TWaypointSet::TAddResult::Invalid, ""},
        {"Exit5 north -97.1", TWaypointSet::TAddResult::Invalid, ""},
        {"Exit5 95 -97.1", TWaypointSet::TAddResult::Invalid, ""},
        {"Exit5 32.5 -197.1", TWaypointSet::TAddResult::Invalid, ""},
        {"A name of more than twenty nine letters 30 -90", TWaypointSet::TAddResult::Added,
         "more_than_twenty_nine_letters 30 -90"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        TWaypointSet set;
        EXPECT_EQ(set.AddTyped(c.typed), c.result);
        EXPECT_EQ(Text(set.Rows()), *c.row == '\0' ? std::string() : std::string(c.row) + "\n");
    }
    TWaypointSet set;
    set.AddTyped("A name of more than twenty nine letters 30 -90");
    EXPECT_EQ(set.Rows()[0].Name.size(), TWaypointSet::kTypedNameLength);
}

TEST_F(DrivePath, EditReplacesInPlaceAndDeletesTakeTheSelectedRows) {
    TWaypointSet set;
    for (const char* typed : {"A 1 1", "B 2 2", "C 3 3", "B 4 4"}) set.AddTyped(typed);
    EXPECT_EQ(set.Edit(1), "B 2 2");
    EXPECT_EQ(set.Count(), 4);  // the edited row stays until it is replaced
    set.DeleteRows({0});        // a row above it goes: the edit follows its row
    EXPECT_EQ(set.EditPosition(), 0);
    EXPECT_EQ(set.AddTyped("Bee 20 20"), TWaypointSet::TAddResult::Added);
    EXPECT_EQ(Text(set.Rows()), "Bee 20 20\nC 3 3\nB 4 4\n");
    EXPECT_EQ(set.EditPosition(), -1);
    set.AddTyped("D 5 5");
    EXPECT_EQ(Text(set.Rows()), "Bee 20 20\nC 3 3\nB 4 4\nD 5 5\n");
    set.DeleteRows({3, 1, 3});
    EXPECT_EQ(Text(set.Rows()), "Bee 20 20\nB 4 4\n");
    set.Edit(1);
    set.DeleteRows({1});  // the edited row itself goes: the next Add appends
    set.AddTyped("E 6 6");
    EXPECT_EQ(Text(set.Rows()), "Bee 20 20\nE 6 6\n");
    set.DeleteAll();
    EXPECT_EQ(set.Count(), 0);
}

TEST_F(DrivePath, WaypointFilesLoadThroughTheOneLineReader) {
    // Flag distances no longer shift the numbers; bad lines, markup and repeated names are skipped.
    TWaypointSet set;
    ASSERT_TRUE(set.LoadTextFile(Data("waypoints.txt"), true));
    EXPECT_EQ(Text(set.Rows()), "Exit5 32.5120 -97.3150\nRest_Area 32.5 -97.1\nLast 31 -91\n");
    ASSERT_TRUE(set.LoadTextFile(Data("waypoints.txt"), false));
    EXPECT_EQ(set.Count(), 3);
    set.AddTyped("Extra 1 2");
    ASSERT_TRUE(set.LoadTextFile(Data("waypoints.txt"), false));
    EXPECT_EQ(set.Count(), 4);
    EXPECT_FALSE(set.LoadTextFile(File("missing.txt"), true));
    EXPECT_EQ(set.Count(), 4);

    // The waypoint file of a run: its flag distance is remembered (the last one given wins).
    ASSERT_TRUE(WriteFileAtomic(File("zzTovraWPoint.dat"), "A 1 2 2.0\nB 3 4 15.0\nC 5 6\n"));
    ASSERT_TRUE(set.ReadWaypointFile(File("zzTovraWPoint.dat")));
    EXPECT_EQ(Text(set.Rows()), "A 1 2\nB 3 4\nC 5 6\n");
    EXPECT_EQ(set.FlagDistanceText(), "15.0");
    EXPECT_EQ(set.ApplyLines("2.0").Text(), "A 1 2 2.0\nB 3 4 2.0\nC 5 6 2.0\n");

    // Saved and read again it is the same; a file that cannot be written says so.
    ASSERT_TRUE(set.WriteWaypointFile(File("saved.txt")));
    TWaypointSet again;
    ASSERT_TRUE(again.LoadTextFile(File("saved.txt"), true));
    EXPECT_EQ(Text(again.Rows()), Text(set.Rows()));
    EXPECT_FALSE(set.WriteWaypointFile(dir_.string()));
    EXPECT_FALSE(set.ReadWaypointFile(File("missing.dat")));
    EXPECT_EQ(set.Count(), 0);
    EXPECT_EQ(set.FlagDistanceText(), TWaypointSet::kNoFlagDistance);
}

}  // namespace
