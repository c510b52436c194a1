// Module folders below the program folder, the two client settings and the multi-county file.
#include <gtest/gtest.h>

#include <filesystem>

#include "contestframework/ModuleFolders.h"
#include "platform/core/Paths.h"
#include "FwTestSupport.h"

using namespace cfw;

namespace {

// Every test works in its own scratch folder, which SetUp makes the program folder, so
// SetModuleFolders, the settings readers and the scratch files agree on one root. The tests write
// input files there, call the function and compare the answers and the files left behind. The
// multi-county tests pass through a sequence of contests in which each call starts from the files
// the previous one left, so their steps cannot be reordered. Messages shown on the way land in the
// capture member and are checked or cleared between steps.
class ModuleFoldersTest : public ::testing::Test {
protected:
    void SetUp() override { SetProgramFolderForTests(dir.Path()); }
    // The program folder is set outside the fixture object, so it has to be replaced here, before
    // the members are destroyed and the scratch folder goes with them.
    void TearDown() override { SetProgramFolderForTests(""); }
    cfwtest::ScratchFolder dir;
    cfwtest::MessageCapture messages;
};

TEST_F(ModuleFoldersTest, FixedPathsBelowTheProgramFolder) {
    const TModuleFolders f = SetModuleFolders();
    const std::string root = dir.Path();
    EXPECT_EQ(f.ProgramFolder, root);
    // The path member is a reference into f, so f has to outlive this table. A row holds only the
    // part below the root, which the loop puts behind the scratch folder's path.
    const struct { const std::string& path; const char* below; } paths[] = {
        {f.RouteMapTemplate, "/ContestDefns/Route_Map_Template.txt"},
        {f.StateOverlayTemplate, "/ContestDefns/StateOverlayTemplate.txt"},
        {f.RouteTabularTemplate, "/ContestDefns/Route_Tabular_Template.txt"},
        {f.GpsLogsFolder, "/Devices/GPS/GPS_Logs/"},
        {f.GridSquareOverlaySettings, "/ContestDefns/GridSquare_Overlay.rst"},
        {f.PrepWebSiteSettings, "/ContestDefns/PrepWebSite.rst"},
        {f.PrepMapTrackerSettings, "/ContestDefns/PrepMapTracker.rst"},
        {f.SatSchedule, "/ContestDefns/SatEtoSked.csv"},
        {f.SunSchedule, "/ContestDefns/SunEtoSked.csv"},
        {f.MapTrackerSatSchedule, "/ContestDefns/MapTrackerSatEtoSked.csv"},
        {f.MapTrackerSunSchedule, "/ContestDefns/MapTrackerSunEtoSked.csv"},
        {f.MobileLinksSettings, "/ContestDefns/MobileLinks.rst"},
    };
    for (const auto& p : paths) EXPECT_EQ(p.path, root + p.below);
}

TEST_F(ModuleFoldersTest, ClientSettings) {
    // Without a tovraclient.ini both readers answer an empty text rather than fail.
    EXPECT_EQ(ReadCountyHunterUrl(), "");
    EXPECT_EQ(ReadMapLegendFile(dir.File("Maps")), "");
    // One key is in upper case and one in lower case, and the lines end in CR LF. Both keys must
    // be found, and no CR may remain at the end of a value.
    dir.Write("tovraclient.ini", "COUNTY_HUNTER_URL=https://example.org/trip?a=b\r\nmap_legend_file=Legend.kml\r\n");
    EXPECT_EQ(ReadCountyHunterUrl(), "https://example.org/trip?a=b");  // "=" inside the value survives
    // The setting holds a bare file name; the answer is that name below the maps folder given by
    // the caller.
    EXPECT_EQ(ReadMapLegendFile(dir.File("Maps")), dir.File("Maps") + "/Legend.kml");
}

TEST_F(ModuleFoldersTest, MultiCountyFileFollowsTheOpenContest) {
    const std::string maps = dir.File("Maps");
    std::filesystem::create_directories(maps);

    // No file yet: it is made for the contest, and holds no operations.
    EXPECT_FALSE(CheckMultiCountyOpsFile(maps, "ME-QSO-PARTY"));
    EXPECT_EQ(dir.Read("Maps/MultiCtyOps.dat"), "QSOPARTY=ME-QSO-PARTY\n");
    ASSERT_EQ(messages.texts.size(), 1u);
    EXPECT_EQ(messages.texts[0], "No Multi-County Ops were found");

    // Operations of the open contest are found, the short name compared without case.
    messages.texts.clear();
    // The lower-case contest name and the CR LF endings also serve the later steps, where the
    // backup has to reproduce this text exactly.
    dir.Write("Maps/MultiCtyOps.dat", "QSOPARTY=me-qso-party\r\nMULTI_CTY_OPS=AND,ARO\r\n");
    EXPECT_TRUE(CheckMultiCountyOpsFile(maps, "ME-QSO-PARTY"));
    EXPECT_TRUE(messages.texts.empty());

    // Another contest starts its own file; the first contest's operations are kept and come back.
    EXPECT_FALSE(CheckMultiCountyOpsFile(maps, "TX-QSO-PARTY"));
    EXPECT_EQ(dir.Read("Maps/MultiCtyOps.dat"), "QSOPARTY=TX-QSO-PARTY\n");
    // The backup is compared byte for byte, CR LF included. Backup names are raised to upper case,
    // so me-qso-party and ME-QSO-PARTY lead to the same file.
    EXPECT_EQ(dir.Read("Maps/" + MultiCountyOpsBackupName("me-qso-party")),
              "QSOPARTY=me-qso-party\r\nMULTI_CTY_OPS=AND,ARO\r\n");
    // Switching back moves both ways: the TX file goes to its own backup and the ME backup becomes
    // the current file. That is why a TX backup exists afterwards and the ME one is gone.
    EXPECT_TRUE(CheckMultiCountyOpsFile(maps, "ME-QSO-PARTY"));
    EXPECT_NE(dir.Read("Maps/MultiCtyOps.dat").find("MULTI_CTY_OPS=AND,ARO"), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(maps + "/" + MultiCountyOpsBackupName("TX-QSO-PARTY")));
    EXPECT_FALSE(std::filesystem::exists(maps + "/" + MultiCountyOpsBackupName("ME-QSO-PARTY")));
}

TEST_F(ModuleFoldersTest, BackupNamesStayInTheMapsFolder) {
    // Letters are raised, the dash is kept, and dots, slashes and blanks each become an
    // underscore. The six characters of "../../" thus give six underscores, and an empty name
    // gives one, so the name is never left without a middle part.
    const struct { const char* contest; const char* name; } cases[] = {
        {"ME-QSO-PARTY", "MultiCtyOps.ME-QSO-PARTY.dat"},
        {"../../etc/passwd", "MultiCtyOps.______ETC_PASSWD.dat"},
        {"", "MultiCtyOps._.dat"},
        {"a b", "MultiCtyOps.A_B.dat"},
    };
    for (const auto& c : cases) EXPECT_EQ(MultiCountyOpsBackupName(c.contest), c.name) << c.contest;

    const std::string maps = dir.File("Maps");
    std::filesystem::create_directories(maps);
    // Here the contest name comes from the file's own QSOPARTY line, not from an argument, so the
    // replacement of characters has to apply to names read from disk as well.
    dir.Write("Maps/MultiCtyOps.dat", "QSOPARTY=../../escape\nMULTI_CTY_OPS=X\n");
    EXPECT_FALSE(CheckMultiCountyOpsFile(maps, "TX-QSO-PARTY"));
    EXPECT_TRUE(std::filesystem::exists(maps + "/MultiCtyOps.______ESCAPE.dat"));
    EXPECT_FALSE(std::filesystem::exists(dir.File("escape")));
}

TEST_F(ModuleFoldersTest, ContestsWithTheSameBackupNameKeepEachOthersOperations) {
    const std::string maps = dir.File("Maps");
    std::filesystem::create_directories(maps);
    // "ME QSO" and "ME_QSO" are different contests, but both give the backup name
    // MultiCtyOps.ME_QSO.dat. The outgoing file is therefore expected under that name with ".2"
    // added, and the contest being opened starts empty instead of taking over the other one's AND.
    dir.Write("Maps/MultiCtyOps.dat", "QSOPARTY=ME QSO\nMULTI_CTY_OPS=AND\n");
    EXPECT_FALSE(CheckMultiCountyOpsFile(maps, "ME_QSO"));
    EXPECT_EQ(dir.Read("Maps/MultiCtyOps.dat"), "QSOPARTY=ME_QSO\n");
    EXPECT_EQ(dir.Read("Maps/" + MultiCountyOpsBackupName("ME_QSO") + ".2"), "QSOPARTY=ME QSO\nMULTI_CTY_OPS=AND\n");
}

}  // namespace
