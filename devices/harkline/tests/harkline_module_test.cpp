// The built module as the program binds it: every export bound, a spotting program on a
// pseudo-terminal whose cluster lines wake the host, and the demo installation's country file.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "interfaces/SpotBinding.h"
#include "platform/sys/Event.h"
#include "platform/sys/ModuleLoader.h"
#include "platform/ui/Messages.h"
#include "platform/ui/tests/BoxWatcher.h"
#include "serialframe/tests/PtyTestSupport.h"
#include "platform/core/tests/HangBound.h"

using tovra::interfaces::TSpotBinding;
namespace fs = std::filesystem;

namespace {

std::string Text(const std::function<void(char*, int32_t)>& getter, int32_t size = 80) {
    std::vector<char> buffer(static_cast<size_t>(size) + 1, '#');
    getter(buffer.data(), size);
    return buffer.data();
}

class HarklineModuleTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(module.Load(HARKLINE_MODULE)) << module.LastError();
        EXPECT_TRUE(spots.Bind(module));
        std::string pattern = (fs::temp_directory_path() / "harkline-XXXXXX").string();
        ASSERT_TRUE(mkdtemp(pattern.data()));
        dir = pattern;
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    TModuleHandle module;
    TSpotBinding spots;
    TBoxWatcher messages{TBoxWatcher::kReadAfterwards};
    std::string dir;
};

}  // namespace

TEST_F(HarklineModuleTest, SpottingProgramOnAPortWakesTheHost) {
    EXPECT_TRUE(spots.MissingNames().empty());
    EXPECT_EQ(Text([&](char* b, int32_t n) { spots.PORTINFO(b, n); }), "");

    TComPortMap map;
    TPtyPair feed;
    ASSERT_TRUE(feed.Ok());
    map.Map(8, feed.SlavePath());
    std::ifstream in(std::string(HARKLINE_TEST_DATA) + "/cluster.txt", std::ios::binary);
    std::stringstream recording;
    recording << in.rdbuf();

    TEvent event;
    std::string settings = "COM8,57600,8,1,NONE";
    std::string definition = std::string(HARKLINE_TEST_DATA) + "/home/ContestDefns/Spots.def";
    std::string restart = dir + "/Spots.rst";
    ASSERT_EQ(spots.CONNECTSPOTS(event.Fd(), settings.data(), definition.data(), restart.data()), 1);
    EXPECT_EQ(Text([&](char* b, int32_t n) { spots.PORTINFO(b, n); }),
              "COM8, 57600 Baud, 8 Databits, 1 Stopbit, No parity");
    const std::string lines = recording.str();
    const size_t firstEnd = lines.find('\n') + 1;
    ASSERT_TRUE(feed.Send(lines.substr(0, firstEnd)));
    ASSERT_TRUE(event.Wait(kHangBoundMs));
    std::string twenty = "20";
    int32_t count = -1;
    spots.NUMSPOTSONBAND(twenty.data(), &count);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(Text([&](char* b, int32_t n) { spots.GETLONGSPOTASCSV(b, n); }), "W1AW,14030000,CW,G4FOC,1234Z");
    EXPECT_EQ(Text([&](char* b, int32_t n) { spots.SPOTDATAATINDEXTHISBAND(0, twenty.data(), b, n); }, 50).substr(0, 23),
              "G4FOC:14030000:CW:W1AW:");  // then the age, 0 or 1 minute

    // The rest: the event wakes at least once more; the last line files a spot on 2 m.
    ASSERT_TRUE(feed.Send(lines.substr(firstEnd)));
    std::string band2m = "2";
    count = 0;
    while (count < 1 && event.Wait(kHangBoundMs)) spots.NUMSPOTSONBAND(band2m.data(), &count);
    EXPECT_EQ(count, 1);
    spots.DISCONNECTSPOTS();
    EXPECT_TRUE(fs::exists(restart));
    EXPECT_TRUE(messages.Texts().empty());
}

TEST_F(HarklineModuleTest, DemoContestGivesContinentsFromTheCountryFile) {
    messages.ExpectMessage("Error opening comm port. Port already in use?");
    const char* bin = std::getenv("TOVRA_BIN_DIR");
    ASSERT_TRUE(bin);
    if (!fs::exists(HARKLINE_COUNTRY_FILE)) GTEST_SKIP() << HARKLINE_COUNTRY_FILE << " is missing (hamradio-files)";
    std::string settings = "COM99,57600,8,1,NONE";
    std::string definition = std::string(bin) + "/ContestDefns/DE_QSOParty.def";
    std::string restart = dir + "/Spots.rst";
    spots.CONNECTSPOTS(-1, settings.data(), definition.data(), restart.data());
    messages.Clear();  // the port of this test does not exist
    for (const char* record : {"SPOT:Remote,K1ABC,14025000,CW,G4FOC,1200", "SPOT:Remote,K1ABC,14026000,CW,JA1XYZ,1200",
                               "SPOT:Remote,DL1ABC,14027000,CW,W1AW/P,1200",
                               "SPOT:Remote,DL1ABC,14028000,CW,ZS6ABC,1200"}) {
        std::string r = record;
        EXPECT_EQ(spots.ADDSPOT(r.data()), 1) << record;
    }
    std::string europe = "Europe", any = "", twenty = "20";
    spots.SETSPOTFILTERPARMS(1440, 14350, 14000, europe.data(), any.data(), any.data(), any.data(), any.data());
    std::vector<std::string> shown;
    for (int i = 0; i < 4; ++i) {
        const std::string t = Text([&](char* b, int32_t n) { spots.SPOTDATAATINDEXTHISBAND(i, twenty.data(), b, n); });
        if (!t.empty()) shown.push_back(t.substr(0, t.find(':')));
    }
    EXPECT_EQ(shown, std::vector<std::string>{"G4FOC"});
    std::string na = "N. America";
    spots.SETSPOTFILTERPARMS(1440, 14350, 14000, na.data(), europe.data(), any.data(), any.data(), any.data());
    EXPECT_EQ(Text([&](char* b, int32_t n) { spots.SPOTDATAATINDEXTHISBAND(2, twenty.data(), b, n); }).substr(0, 7),
              "W1AW/P:");
    std::string africa = "Africa";  // a country only the whole file knows
    spots.SETSPOTFILTERPARMS(1440, 14350, 14000, africa.data(), any.data(), any.data(), any.data(), any.data());
    EXPECT_EQ(Text([&](char* b, int32_t n) { spots.SPOTDATAATINDEXTHISBAND(3, twenty.data(), b, n); }).substr(0, 7),
              "ZS6ABC:");
    spots.DISCONNECTSPOTS();
    EXPECT_TRUE(messages.Texts().empty());
}
