// Drive paths and trips: refinement and the timed track (golden files), speeds, the date at midnight,
// the path calculation's results file, the map link, and thinning a recording into path data.
#include <gtest/gtest.h>

#include "platform/core/Paths.h"
#include "platform/sys/ChildProcess.h"
#include "roamer/paths/PathMethods.h"
#include "roamer/sim/Thinning.h"
#include "roamer/tests/RoamerTestSupport.h"

using namespace roamer;

namespace {
const std::string kData = ROAMER_TEST_DATA;

TTripSettings Trip(const char* date, const char* hour, int period, int speed) {
    TTripSettings t;
    t.StartDate = date;
    t.StartHour = hour;
    t.PeriodSeconds = period;
    t.SpeedMph = speed;
    return t;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::vector<std::string> Field(const std::vector<std::string>& sentences, const char* type, size_t index) {
    std::vector<std::string> values;
    for (const std::string& s : sentences)
        if (s.rfind(type, 0) == 0) values.push_back(NmeaFields(s).at(index));
    return values;
}
}  // namespace

TEST(RoamerTrip, PairOfPointsGivesTheGoldenPair) {
    TTempFolder folder;
    ASSERT_TRUE(CreateTrip(kData + "/pair.kml", folder.Path("refined.txt"), folder.Path("trip.txt"),
                           Trip("16-Dec-2026", "1400", 10, 60)));
    EXPECT_EQ(folder.Read("refined.txt"), TTempFolder::ReadAll(kData + "/pair_refined.golden"));
    EXPECT_EQ(folder.Read("trip.txt"), TTempFolder::ReadAll(kData + "/pair_trip.golden"));
}

// The program run from its own folder: the refined path lands beside it, the trip where it was asked.
TEST(RoamerTrip, ProgramCreatesTheTripFromItsFolder) {
    TTempFolder folder;
    std::filesystem::copy_file(std::string(ROAMER_DIR) + "/Roamer", folder.Path("Roamer"));
    const pid_t child = tovra_sys::SpawnChild(
        folder.Path("Roamer"),
        {"createtrip", kData + "/pair.kml", folder.Path("trip.txt"), "16-Dec-2026", "1400", "10", "60"}, false);
    ASSERT_GT(child, 0);
    int status = -1;
    ASSERT_TRUE(tovra_sys::WaitChild(child, 20000, status));
    EXPECT_EQ(status, 0);
    EXPECT_EQ(folder.Read("zzzRefinedPath.txt"), TTempFolder::ReadAll(kData + "/pair_refined.golden"));
    EXPECT_EQ(folder.Read("trip.txt"), TTempFolder::ReadAll(kData + "/pair_trip.golden"));
    EXPECT_TRUE(std::filesystem::is_directory(folder.Path("GPS_Records")));
}

TEST(RoamerTrip, RefinementDropsNearPointsAndCutsLongSegments) {
    TTempFolder folder;
    TPathRefiner refiner(kData + "/drive.kml", folder.Path("refined.txt"));
    ASSERT_TRUE(refiner.Refine());
    EXPECT_EQ(folder.Read("refined.txt"), TTempFolder::ReadAll(kData + "/drive_refined.golden"));
    const std::vector<std::string> lines = Lines(folder.Read("refined.txt"));
    // First point, the 0.0005-mile point dropped, 0.6 mile cut in 2, the repeat dropped, 0.58 mile in
    // 2, 20.1 miles in 20 steps; the second path of the file is not read.
    ASSERT_EQ(lines.size(), 1u + 2u + 2u + 20u);
    EXPECT_EQ(lines[0], "32.0,-97.0,0.0");
}

TEST(RoamerTrip, SpeedsCoursesAndTheDateAtMidnight) {
    TTempFolder folder;
    const std::string refined = folder.Write("refined.txt", "32,-97,0.0\n33,-97,1\nbad\n33,-98,2\n32,-98,3\n");
    struct Case {
        int speed;
        const char* field;
    };
    for (const Case& c : {Case{10, "8.7"}, Case{30, "26.0"}, Case{80, "69.4"}}) {
        ASSERT_TRUE(WriteTripSentences(refined, folder.Path("trip.txt"), Trip("31-Dec-2026", "2300", 1200, c.speed)));
        const std::vector<std::string> s = Lines(folder.Read("trip.txt"));
        ASSERT_EQ(s.size(), 6u);
        EXPECT_EQ(Field(s, "$GPRMC", 7), std::vector<std::string>(3, c.field));
    }
    const std::vector<std::string> s = Lines(folder.Read("trip.txt"));
    EXPECT_EQ(Field(s, "$GPGGA", 1), (std::vector<std::string>{"234000", "000000", "002000"}));
    EXPECT_EQ(Field(s, "$GPRMC", 9), (std::vector<std::string>{"311226", "010127", "010127"}));
    EXPECT_EQ(Field(s, "$GPRMC", 8), (std::vector<std::string>{"0.0", "270.3", "180.0"}));
    for (const std::string& sentence : s)
        EXPECT_EQ(sentence.substr(sentence.find('*') + 1), NmeaChecksum(sentence)) << sentence;
}

TEST(RoamerTrip, FailuresStopOrAreReported) {
    TTempFolder folder;
    folder.Write("refined.txt", "old\n");
    folder.Write("empty.kml", "<tessellate>1</tessellate>\n<coordinates>\n</coordinates>\n");
    struct Case {
        std::string kml, output, message;
    };
    const Case cases[] = {
        {folder.Path("absent.kml"), folder.Path("trip.txt"), "ERROR:Cannot access the path file " + folder.Path("absent.kml")},
        {folder.Path("empty.kml"), folder.Path("trip.txt"), "ERROR:No vertices were found in the specified file"},
        {kData + "/pair.kml", folder.Path("no/such/folder/trip.txt"),
         "ERROR:Cannot write the GPS output file " + folder.Path("no/such/folder/trip.txt")},
    };
    for (const Case& c : cases) {
        TMessageCapture messages{TBoxWatcher::kReadAfterwards};
        EXPECT_FALSE(CreateTrip(c.kml, folder.Path("refined.txt"), c.output, Trip("16-Dec-2026", "1400", 10, 60)));
        EXPECT_EQ(messages.Texts(), std::vector<std::string>{c.message});
    }
    EXPECT_FALSE(FileExists(folder.Path("trip.txt")));  // nothing was played from the stale refined file
}

TEST(RoamerPathCalculation, ResultsFileAndMapLink) {
    TTempFolder folder;
    ASSERT_TRUE(PerformPathCalculation(kData + "/pair.kml", "", "", folder.Path("results.txt")));
    EXPECT_EQ(folder.Read("results.txt"),
              "MinSegmentLength=0.269972\nMaxSegmentLength=0.269972\nAvgSegmentLength=0.269972\n"
              "Longitude, Latitude, Distance From Start\n0,-97.25,32.75,0\n1,-97.25,32.7539,0.269972\n\n\n"
              "No path waypoints were defined\n");

    TPath path(kData + "/drive.kml", kData + "/drive_waypoints.txt", kData + "/drive_crossings.txt");
    ASSERT_TRUE(path.WriteResults(folder.Path("drive.txt")));
    EXPECT_EQ(folder.Read("drive.txt"), TTempFolder::ReadAll(kData + "/drive_results.golden"));
    ASSERT_EQ(path.Waypoints().size(), 3u);
    EXPECT_EQ(path.Waypoints()[1].DistToCP, 100.0f);  // more than 100 miles from the whole path
    EXPECT_EQ(path.Waypoints()[2].Description, "Unknown");
    ASSERT_EQ(path.Crossings().size(), 1u);
    EXPECT_EQ(path.Crossings()[0].FromCounty, "Kent");
    EXPECT_EQ(path.Crossings()[0].ToCounty, "Sussex");

    TMessageCapture messages{TBoxWatcher::kReadAfterwards};
    EXPECT_FALSE(PerformPathCalculation(folder.Path("absent.kml"), "", "", folder.Path("r.txt")));
    EXPECT_EQ(messages.LastText(), "ERROR:Path file does not exist");

    EXPECT_EQ(ModifyMapLink("a?q=x&output=nl&z=1"), "a?q=x&output=kml&z=1");
    EXPECT_EQ(ModifyMapLink("a?q=x"), "output=kmla?q=x");
}

TEST(RoamerThinning, KeepsFixesAtLeastTheSpacingApart) {
    TTempFolder folder;
    struct Case {
        const char* spacing;
        std::string expected;
    };
    const Case cases[] = {
        {"Retain All",
         "Drive\nMinimum miles between retained points = Retain All\n-97.00000,32.00000\n-97.00000,32.00300\n"
         "-97.00000,32.00667\n97.00000,32.01167\n"},
        {"", "Drive\nMinimum miles between retained points = \n-97.00000,32.00000\n-97.00000,32.00300\n"
             "-97.00000,32.00667\n97.00000,32.01167\n"},
        {".25", "Drive\nMinimum miles between retained points = .25\n-97.00000,32.00000\n-97.00000,32.00667\n"
                "97.00000,32.01167\n"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(ThinRecording(kData + "/recording.txt", folder.Path("path.txt"), c.spacing, "Drive"));
        EXPECT_EQ(folder.Read("path.txt"), c.expected) << c.spacing;
    }
    TMessageCapture messages{TBoxWatcher::kReadAfterwards};
    EXPECT_FALSE(ThinRecording(kData + "/recording.txt", "", ".25", ""));
    EXPECT_FALSE(ThinRecording(folder.Path("absent.txt"), folder.Path("path.txt"), ".25", ""));
    EXPECT_EQ(messages.Texts(), (std::vector<std::string>{"Please specify a file to save results to",
                                                          "ERROR:Can not access the source file"}));
    std::vector<std::string> shown;
    ASSERT_TRUE(ViewPlaybackLines(kData + "/recording.txt", TSentenceType::RmcOnly, shown));
    EXPECT_EQ(shown.size(), 1u);
    ASSERT_TRUE(ViewPlaybackLines(kData + "/recording.txt", TSentenceType::All, shown));
    EXPECT_EQ(shown.size(), 8u);
}
