// The FT-2000/FT-9000 driver: the bytes of its commands, the replies it parses, the panel
// operations and the requests it sends (against the emulated radio: tools/radioemu/tests).
#include <gtest/gtest.h>

#include "devices/merrin/Merrin.h"
#include "interfaces/RadioBinding.h"
#include "interfaces/RadioExports.h"
#include "platform/sys/ModuleLoader.h"
#include "serialframe/driver/tests/DriverTestSupport.h"
#include "platform/core/tests/HangBound.h"
#include "serialframe/driver/tests/FakePanelView.h"

namespace {

using merrin::TYaesuRadio2K9K;

// Commands go in through the exported calls for side 1 and come out on a pseudo-terminal mapped as
// COM5. Replies skip the line: Feed hands them straight to the radio object, so the cache can be
// checked at once.
class MerrinTest : public ::testing::Test, public TDriverTestBase {
protected:
    void TearDown() override {
        DISCONNECTRADIO(1);
        DISCONNECTRADIO(2);
    }
    // Returns the start-up commands and thereby takes them off the line, so a later Line() begins
    // with the test's own bytes.
    std::string ConnectToPty() {
        ports.Map(5, pty.SlavePath());
        CONNECTRADIO(1, const_cast<char*>("FT-2000,Merrin,4800,8,2,NONE,X,NRND"), event.Fd(),
                     const_cast<char*>("COM5"));
        return WithoutPolls(SentBeforeMarker(Radio(), pty));
    }
    // The polls that the polling thread adds once a second taken out.
    static std::string WithoutPolls(std::string got) {
        // These are erased wherever they occur, so an expected text must not contain them.
        static const std::string polls[] = {"IF;", "OI;", "\r"};
        for (const std::string& poll : polls)
            for (size_t at; (at = got.find(poll)) != std::string::npos;) got.erase(at, poll.size());
        return got;
    }
    // What the driver wrote, without the polls (a poll cut by the count is read to its end).
    std::string Line(size_t count) {
        // With a count of 6, "RT1;IF" would pass for six bytes of commands; reading on completes
        // "IF;", which is then taken out.
        auto partialPoll = [](const std::string& got) {
            return !got.empty() && (got.back() == 'I' || got.back() == 'O' || got.ends_with("IF") || got.ends_with("OI"));
        };
        std::string got;
        // The loop needs its own deadline: polls keep bytes coming but add nothing to the count.
        // On a timeout the caller gets the shorter text, and its comparison fails.
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(kHangBoundMs);
        while ((got.size() < count || partialPoll(got)) && std::chrono::steady_clock::now() < end) {
            const std::string more = pty.Receive(1, kHangBoundMs);
            if (more.empty()) break;
            // The filter runs over the whole text, since a poll arrives one byte at a time.
            got = WithoutPolls(got + more);
        }
        return got;
    }
    // Needs a connected side 1, because the pointer is dereferenced unchecked.
    TYaesuRadio2K9K& Radio() { return static_cast<TYaesuRadio2K9K&>(*merrin::MerrinModule().Radio(1)); }
    void Feed(const std::string& bytes) { TDriverTestBase::Feed(Radio(), bytes); }

    TPtyPair pty;
};

TEST_F(MerrinTest, StartUpQueriesAndSettings) {
    EXPECT_EQ(ConnectToPty(), "ID;PS;AI1;AI;MD0;FA;FB;FR;LK;RT;XT;");
    EXPECT_FALSE(Radio().RtsOn);  // whatever the line-control code says
    EXPECT_TRUE(Radio().DtrOn);
    // Case and the trailing blank don't matter; a name not in the list gives 0.
    EXPECT_EQ(TYaesuRadio2K9K::ModeFromName("pkt-fm "), 9);
    EXPECT_EQ(TYaesuRadio2K9K::ModeFromName("DIG"), 0);
    char text[20] = "x";
    // The list has 12 modes, so 12 is the first index past it. The "x" put in before shows that
    // the text is really emptied.
    GETMODENAMEATINDEX(1, 12, text, 19);
    EXPECT_STREQ(text, "");
    SETBAUDRATE(1, const_cast<char*>("9600"));
    PORTINFO(1, text, 19);
    // Cut at the 19 characters asked for, which leaves room for the terminator in text.
    EXPECT_STREQ(text, "COM5, 9600 Baud, 8 ");
}

TEST_F(MerrinTest, CommandBytes) {
    ConnectToPty();
    struct TCase {
        const char* Name;
        std::function<void()> Call;
        std::string Bytes;
    };
    // A refused command is followed by a valid read: had it sent anything, those bytes would come
    // before the read. Mode codes are hexadecimal and one above the index, so 9 goes out as A.
    const TCase cases[] = {
        {"frequency at the top", [] { CHANGEFREQUENCY(1, 60000000); }, "FA60000000;FA;"},
        {"frequency above the top, then a read", [] { CHANGEFREQUENCY(1, 60000001); READFREQUENCY(1); }, "FA;"},
        {"mode PKT-FM", [] { CHANGEMODE(1, 9); }, "MD0A;MD0;"},
        {"mode past the list, then a read", [] { CHANGEMODE(1, 12); READMODE(1); }, "MD0;"},
        {"RIT", [] { SETRITSTATUS(1, 1); READRITSTATUS(1); CLEARRITFREQ(1); MOVERITFREQUP(1); MOVERITFREQDOWN(1); },
         "RT1;RT;RC;RU0050;RD0050;"},
        {"XIT", [] { SETXITSTATUS(1, 1); READXITSTATUS(1); }, "XT1;XT;"},
    };
    // All cases share one connection; surplus bytes of one case turn up in the next.
    for (const auto& c : cases) {
        c.Call();
        EXPECT_EQ(Line(c.Bytes.size()), c.Bytes) << c.Name;
    }
}

TEST_F(MerrinTest, RepliesUpdateTheCacheAndSignalTheHost) {
    ConnectToPty();
    // Drops any signal left from connecting.
    event.Reset();
    Feed("FA00007000;");
    EXPECT_TRUE(event.Wait(0));
    // The first Wait used up the signal, so one reply raised it once.
    EXPECT_FALSE(event.Wait(0));
    EXPECT_EQ(Frequency(), 7000);
    Feed("FA1403");
    Feed("0000;");  // one reply over two hand-overs
    EXPECT_EQ(Frequency(), 14030000);
    event.Reset();
    Feed("XY;");
    EXPECT_FALSE(event.Wait(0));
    Feed("ST1;");
    EXPECT_FALSE(event.Wait(0));

    // The digit after MD is the VFO, the next the mode code, one above the index: 8 gives 7, C
    // gives 11.
    Feed("MD08;");
    int32_t mode = -1;
    GETMODE(1, &mode);
    EXPECT_EQ(mode, 7);
    EXPECT_EQ(Radio().panelMode[0], 7);
    Feed("MD1C;");
    EXPECT_EQ(Radio().panelMode[1], 11);

    // After the frequency come the offset -0150, the flags 1 (RIT) and 0 (XIT), and mode C. The
    // one offset serves both RIT and XIT.
    Feed("IF00114025000-015010C000000;");
    EXPECT_EQ(Frequency(), 14025000);
    const auto clarifier = Clarifier();
    EXPECT_EQ(clarifier.Rit, -150);
    EXPECT_EQ(clarifier.Xit, -150);
    EXPECT_EQ(clarifier.RitOn, 1);
    EXPECT_EQ(clarifier.XitOn, 0);
    GETMODE(1, &mode);
    EXPECT_EQ(mode, 11);

    Feed("OI00121200000+000000C000000;");
    EXPECT_EQ(Radio().vfoBValue, 21200000);
    Feed("ID0101;");
    EXPECT_EQ(Radio().identityName, "FTDX9000D");

    // Selecting VFO B makes the driver ask for its frequency; until FB is answered the active
    // frequency stays 14025000.
    Feed("FR3;");
    EXPECT_EQ(Line(3), "FB;");
    EXPECT_FALSE(Radio().vfoASelected);
    Feed("FA07010000;");  // VFO A no longer sets the active frequency
    EXPECT_EQ(Frequency(), 14025000);
    // Transmitting on A is split only because B is the selected VFO; after FR0 the same FT0 means
    // no split.
    Feed("FT0;");
    EXPECT_TRUE(Radio().splitOn);
}

TEST_F(MerrinTest, PanelOperations) {
    ConnectToPty();
    TFakePanelView view;
    Radio().BindPanel(&view);
    EXPECT_EQ(view.modes.size(), 12u);

    // The step starts from the text on the panel, not from a frequency received earlier.
    view.frequency[0] = "14.030.000";
    Radio().StepPanelFrequency(0, -1000000);
    EXPECT_EQ(Line(14), "FA13030000;FA;");
    EXPECT_EQ(view.frequency[0], "13.030.000");

    view.frequency[0] = "1.830.000";  // down from 160 m to 2 m: shown, refused, the old value again
    // The 30 kHz above 1.8 MHz are carried over to 144 MHz, which is beyond the driver's top of 60
    // MHz.
    Radio().StepPanelBand(0, false);
    EXPECT_EQ(view.frequency[0], "144.030.000");
    EXPECT_EQ(Line(14), "FA13030000;FA;");

    Radio().ToggleSplit(0);
    Radio().ToggleSplit(0);
    EXPECT_EQ(Line(16), "FR1;FT0;FR0;FT0;");

    Radio().ToggleLock(1);
    EXPECT_EQ(Line(4), "LK1;");
    EXPECT_TRUE(Radio().lockB);

    Radio().SelectVfo(1);
    EXPECT_EQ(Line(4), "FR3;");
    // The copy takes the panel's values of VFO A; mode index 2 becomes code 3, in MD13.
    Radio().panelFrequency[0] = 7010000;
    Radio().panelMode[0] = 2;
    Radio().CopyVfo(0, 1);  // VFO B is selected: it is tuned
    EXPECT_EQ(Line(23), "FB07010000;FB;MD13;MD1;");

    // Three replies in one hand-over, each of which must reach the panel.
    Feed("FR0;FT0;LK0;");
    EXPECT_EQ(view.split[0], "Split: Off(TR)");
    EXPECT_EQ(view.checkedVfo, 0);
    EXPECT_FALSE(view.lock[0]);
}

TEST(MerrinModuleTest, TheModuleExportsTheCommonInterface) {
    TModuleHandle module;
    ASSERT_TRUE(module.Load(TOVRA_DRIVER_FILE)) << module.LastError();
    tovra::interfaces::TRadioBinding radio;
    radio.Bind(module);
    EXPECT_TRUE(radio.Has("SHOWMORECONTROLS"));
    EXPECT_FALSE(radio.Has("GETKEYERSPEED"));
    // Starts at -1, so that the 0 is known to come from the module, which has no radio connected
    // here.
    int32_t count = -1;
    radio.GETNUMMODES(1, &count);
    EXPECT_EQ(count, 0);
}

TEST(MerrinModuleTest, TheDemoInstallationOffersEveryModel) {
    ExpectDemoModelsKnown("Merrin.dll", 2, [](const std::string& s) { return std::make_unique<TYaesuRadio2K9K>(TYaesuRadio2K9K::ReadSettings(s.c_str())); });
}

}  // namespace
