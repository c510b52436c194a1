// The spot source object on the test contest: bands and continents from its definition, cluster
// bytes filed and signalled, the received-line forms, and the spot files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "devices/harkline/SpotSource.h"
#include "platform/sys/Event.h"
#include "platform/ui/Messages.h"
#include "platform/ui/tests/BoxWatcher.h"

using namespace harkline;
namespace fs = std::filesystem;

namespace {

const std::string kHome = std::string(HARKLINE_TEST_DATA) + "/home";
const std::string kDefinition = kHome + "/ContestDefns/Spots.def";

class SpotSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "harkline-XXXXXX").string();
        ASSERT_TRUE(mkdtemp(pattern.data()));
        dir = pattern;
        SetTestClock([this] { return now; }, 0);
    }
    void TearDown() override {
        ResetClock();
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    void Feed(TSpotSource& s, const std::string& text) {
        s.OnBytes(reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
    }
    std::string dir;
    TDateTime now = EncodeDate(2026, 12, 16) + EncodeTime(12, 40, 0, 0);
    TBoxWatcher messages{TBoxWatcher::kReadAfterwards};
};

}  // namespace

TEST(PrefixKey, KeysOfCalls) {
    const std::pair<const char*, const char*> cases[] = {
        {"W1AW", "W1"}, {"VP2EAA", "VP2"}, {"W1AW/P", "W1AW"}, {"DL/W1AW", "DL0"}, {"W1AW/VE3", "VE3"},
        {"W1AW/", ""},  {"HELLO", ""},     {"3D2AG/P", "3D2AG"}};
    for (const auto& [call, key] : cases) EXPECT_EQ(PrefixKeyOfCall(call), key) << call;
}

TEST_F(SpotSourceTest, ContinentsFromThePrefixSources) {
    TSpotSource s("COM7,4800,8,1,NONE", kDefinition.c_str(), (dir + "/none.rst").c_str());
    ASSERT_TRUE(s.ContinentLookupUsable());
    const std::pair<const char*, int> cases[] = {{"W1AW", 1}, {"W1AW/P", 1}, {"DL/W1AW", 3}, {"W1AW/VE3", 1},
                                                 {"G4FOC", 3}, {"JA1XYZ", 4}, {"ZS6ABC", 0}, {"", 0}};
    for (const auto& [call, continent] : cases) EXPECT_EQ(s.ContinentOfCall(call), continent) << call;
    EXPECT_EQ(s.PortInfo(), "COM7, 4800 Baud, 8 Databits, 1 Stopbit, No parity");
    EXPECT_TRUE(messages.Texts().empty());
}

TEST_F(SpotSourceTest, BadDefinitionsAreReportedAndLeaveNoBandsOrContinents) {
    TSpotSource badPrefixes("COM7,4800,8,1,NONE", (kHome + "/ContestDefns/BadPrefixes.def").c_str(), "");
    EXPECT_FALSE(badPrefixes.ContinentLookupUsable());
    EXPECT_EQ(badPrefixes.ContinentOfCall("W1AW"), 0);
    EXPECT_EQ(badPrefixes.Bands().size(), 1u);
    const std::string noBands = kHome + "/ContestDefns/NoBands.def";
    TSpotSource none("COM7,4800,8,1,NONE", noBands.c_str(), "");
    EXPECT_FALSE(none.AddSpot("SPOT:Local,W1AW,14030000,CW,G4FOC,1234"));
    EXPECT_EQ(messages.Texts(), (std::vector<std::string>{"Prefix source file is invalid:" + kHome + "/Prefixes/Seven.dat",
                                                          "Invalid band definition file: " + noBands}));
}

TEST_F(SpotSourceTest, ClusterLineIsFiledAndSignalledOnce) {
    messages.ExpectMessage("Error opening comm port. Port already in use?");
    TSpotSource s("COM7,57600,8,1,NONE", kDefinition.c_str(), "");
    TEvent event;
    s.Connect(event.Fd());  // COM7 does not open here: the bytes come from the test
    messages.Clear();
    Feed(s, "garbage\r\nDX de W1AW:      14030.0  G4FOC        CQ CQ                          1234");
    EXPECT_FALSE(event.Wait(0));
    Feed(s, "Z\r\n");
    EXPECT_TRUE(event.Wait(0));
    EXPECT_FALSE(event.Wait(0));
    EXPECT_EQ(s.ReceivedCount(), 1);
    const TSpotBand* band = s.Band("20");
    ASSERT_TRUE(band);
    ASSERT_EQ(band->Count(), 1);
    EXPECT_EQ(band->At(0)->DXContinent, 3);
    EXPECT_EQ(band->At(0)->SpotterContinent, 1);
    EXPECT_EQ(band->DisplayTextAt(0, now), "G4FOC:14030000:CW:W1AW:0");
    EXPECT_EQ(s.LongCsv(), "W1AW,14030000,CW,G4FOC,1234Z");

    for (int i = 0; i < 51; ++i) Feed(s, "DX de K1ABC:     7012.5  JA" + std::to_string(i) + "XYZ\r");
    EXPECT_EQ(s.ShortCsv(), "     7012,JA50XYZ,");
    EXPECT_EQ(s.ReceivedCount(), 0);
    EXPECT_EQ(s.LongCsv(), " , , , ");
    EXPECT_EQ(s.ShortCsv(), " , , ");
}

TEST_F(SpotSourceTest, SpotFilesKeepRecentSpotsOnly) {
    const std::string restart = dir + "/Spots.rst";
    {
        TSpotSource s("COM7,4800,8,1,NONE", kDefinition.c_str(), restart.c_str());
        EXPECT_TRUE(s.AddSpot("SPOT:Remote,W1AW,14030000,CW,G4FOC,1230"));
        EXPECT_TRUE(s.AddSpot("SPOT:Local,W1AW,7000000,CW,CQFREQ,1030"));  // 130 minutes ago
        EXPECT_TRUE(s.AddSpot("SPOT:Remote,K1ABC,3650000,LSB,VE3ABC,1200"));
        EXPECT_FALSE(s.AddSpot("SPOT:Remote,K1ABC,10120000,CW,VE3ABC,1200"));  // no such band
        ASSERT_TRUE(s.WriteRestartFile());
    }
    std::ifstream in(restart);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text,
              "Spot data for band: 160\n"
              "Spot data for band: 80\n"
              "SPOT:Remote,K1ABC,3650000,LSB,VE3ABC,12/16/2026 1200Z\n"
              "Spot data for band: 40\n"
              "SPOT:Local,W1AW,7000000,CW,CQFREQ,12/16/2026 1030Z\n"
              "Spot data for band: 20\n"
              "SPOT:Remote,W1AW,14030000,CW,G4FOC,12/16/2026 1230Z\n"
              "Spot data for band: 2\n");

    TSpotSource again("COM7,4800,8,1,NONE", kDefinition.c_str(), restart.c_str());
    EXPECT_EQ(again.Band("20")->Count(), 1);
    EXPECT_EQ(again.Band("80")->RecordAt(0), "SPOT:Remote,K1ABC,3650000,LSB,VE3ABC,12/16/2026 1200Z");
    EXPECT_EQ(again.Band("40")->Count(), 0);

    again.LoadSpotData(dir + "/missing.txt", true);
    again.LoadSpotData(kDefinition, true);
    EXPECT_EQ(messages.Texts(), (std::vector<std::string>{"The specified file does not exists",
                                                          "The specified file does not contain spot data"}));
    EXPECT_EQ(messages.Captions(), (std::vector<std::string>{"Information", "Information"}));
}
