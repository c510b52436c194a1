// The core's keyer facade: connecting, the path each send takes (outside keyer, radio internal
// keyer, voice memories, nowhere), the previous message, stopping, speeds and the restart file.
#include <gmock/gmock.h>

#include "client/keyer/tests/keyer_fixture.h"
#include "client/keyer/Keyerlib.h"
#include "client/radio/Radiolib.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class KeyerFacadeTest : public KeyerTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(KeyerTest::SetUp());
        app_.BuildFileTable();
        ASSERT_TRUE(app_.KeyerPairStartup->ReadDevicesFile(Path("Devices/Devices.dat")));
        TKeyerFacadeHooks& h = app_.KeyerHooks;
        h.SendMorseMessage = [this](int side, const std::string& t) { Note("radio" + std::to_string(side) + ":" + t); };
        h.SendRadioCQ = [this](const std::string& lead, const std::string& t) { Note("radio cq:" + lead + "|" + t); };
        h.PlayVoiceMessage = [this](int side, const std::string& n) { Note("voice" + std::to_string(side) + ":" + n); };
        h.SetRadioPreviousMessage = [this](int side, const std::string& t) { Note("radio prev" + std::to_string(side) + ":" + t); };
        h.StopRadioAutoRepeat = [this] { Note("radio stop"); };
        h.SetRadioKeyerSpeed = [this](int side, int s) { Note("radio speed" + std::to_string(side) + ":" + std::to_string(s)); };
        h.ShowKeyerSpeed = [this](int side, int s) { Note("box" + std::to_string(side) + ":" + std::to_string(s)); };
        app_.UseLeftRadioKeyer = app_.UseRightRadioKeyer = false;
    }
    void Note(const std::string& what) { radio_.push_back(what); }
    void Radio(int side, const char* mode, bool logging) {
        TRadio& radio = side == 1 ? app_.RadioPair->Left : app_.RadioPair->Right;
        radio.SetMode(mode);
        radio.SetLogging(logging);
    }
    // The text that reached the fake driver of each keyer since the last look, "" for none.
    std::string Keyed() {
        std::string text;
        for (const std::string& call : TakeJournal())
            if (call.rfind("APPENDCHARTOBUFFER", 0) == 0) text += call.substr(call.find("keyer=") + 6, 1) + call.back();
        return text;
    }
    TTovraClientApp app_;
    std::vector<std::string> radio_;
};

TEST_F(KeyerFacadeTest, ConnectingKeyers) {
    EXPECT_TRUE(app_.ConnectKeyer(2, "Fake Keyer", 9, "COM3", "NRND"));
    EXPECT_EQ(app_.GetActiveKeyer(), 2);
    std::vector<std::string> calls = TakeJournal();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls[0], "CONNECTKEYER|keyer=2|settings=Fake Keyer,FakeKeyer.dll,1200,NRND|event=9|port=COM3");
    EXPECT_FALSE(app_.ConnectKeyer(2, "Fake Keyer", 9, "COM3", "NRND"));  // already connected
    EXPECT_THAT(TakeJournal(), IsEmpty());
    EXPECT_FALSE(app_.ConnectKeyer(1, "No Such Keyer", -1, "COM1", "PRND"));
    EXPECT_FALSE(app_.ConnectKeyer(3, "Fake Keyer", -1, "COM1", "PRND"));
    EXPECT_FALSE(app_.ConnectKeyer(1, "Absent Keyer", -1, "COM1", "PRND"));  // failed: false, object kept
    EXPECT_TRUE(app_.KeyerPair->HasKeyer(1));
    EXPECT_THAT(messages_.Texts(), ElementsAre("Failure loading the KeyerLib"));
    EXPECT_TRUE(app_.ConnectKeyer(1, "Fake Keyer", -1, "COM1", "PRND"));
    EXPECT_EQ(app_.GetActiveKeyer(), 2);  // an active keyer stays active
}

// Where a text goes, by the logging radio, its mode, the use-internal-keyer switches and forcing.
struct RouteCase {
    const char* Name;
    bool LeftUsesRadioKeyer;
    int Logging;
    const char* LeftMode;
    void (*Send)(TTovraClientApp&);
    const char* Keyed;                 // side and character per keyed character
    std::vector<std::string> Radio;    // what the radio side was asked
};

class KeyerRouteTest : public KeyerFacadeTest, public ::testing::WithParamInterface<RouteCase> {};

TEST_P(KeyerRouteTest, TakesItsPath) {
    const RouteCase& c = GetParam();
    ASSERT_TRUE(app_.ConnectKeyer(1, "Fake Keyer", -1, "COM1", "PRND"));
    ASSERT_TRUE(app_.ConnectKeyer(2, "Fake Keyer", -1, "COM2", "PRND"));
    app_.UseLeftRadioKeyer = c.LeftUsesRadioKeyer;
    Radio(1, c.LeftMode, c.Logging == 1);
    Radio(2, "CW", c.Logging == 2);
    TakeJournal();
    c.Send(app_);
    EXPECT_EQ(Keyed(), c.Keyed);
    EXPECT_EQ(radio_, c.Radio);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, KeyerRouteTest,
    ::testing::Values(
        RouteCase{"ActiveKeyerUpperCased", false, 1, "CW", [](TTovraClientApp& a) { a.SendKeyerText("cq de", false); },
                  "1C1Q1 1D1E", {}},
        RouteCase{"PhoneGoesNowhere", false, 1, "USB", [](TTovraClientApp& a) { a.SendKeyerText("cq", false); }, "", {}},
        RouteCase{"PhoneForced", false, 1, "USB", [](TTovraClientApp& a) { a.SendKeyerText("cq", true); }, "1C1Q", {}},
        RouteCase{"RadioKeyerOnLoggingSideIgnoresMode", true, 1, "USB",
                  [](TTovraClientApp& a) { a.SendKeyerText("cq", false); }, "", {"radio1:CQ"}},
        RouteCase{"RadioKeyerOnOtherSideNotUsed", true, 2, "CW", [](TTovraClientApp& a) { a.SendKeyerText("cq", false); },
                  "1C1Q", {}},
        RouteCase{"OnSideThroughItsKeyer", false, 1, "CW",
                  [](TTovraClientApp& a) { a.SendKeyerTextOn(2, "tu", false); }, "2T2U", {}},
        RouteCase{"OnSideThroughRadioKeyer", true, 2, "CW",
                  [](TTovraClientApp& a) { a.SendKeyerTextOn(1, "tu", false); }, "", {"radio1:TU"}},
        RouteCase{"OnSideInPhone", false, 1, "LSB", [](TTovraClientApp& a) { a.SendKeyerTextOn(1, "tu", false); }, "", {}},
        RouteCase{"CQThroughKeyer", false, 1, "CW", [](TTovraClientApp& a) { a.SendCQMessage("", "cq"); }, "1C1Q", {}},
        RouteCase{"CQThroughRadioKeyerOnce", true, 1, "CW", [](TTovraClientApp& a) { a.SendCQMessage("tu", "cq"); }, "",
                  {"radio cq:CQ|CQ"}},
        RouteCase{"CQInPhone", true, 1, "USB", [](TTovraClientApp& a) { a.SendCQMessage("", "cq"); }, "", {}},
        RouteCase{"VoiceNeedsPhoneAndTheSwitch", false, 1, "USB",
                  [](TTovraClientApp& a) {
                      a.PlayRadioVoiceMessage(1, "SendCQ,SendCTY1");
                      a.SetUseRadioVoiceKeyer(1, true);
                      a.PlayRadioVoiceMessage(1, "SendCQ,SendCTY1");
                      a.PlayRadioVoiceMessage(2, "SendTU");
                  },
                  "", {"voice1:SendCQ,SendCTY1"}},
        RouteCase{"StopOnRightRadioKeyerSendsBlanks", false, 2, "CW",
                  [](TTovraClientApp& a) {
                      a.UseRightRadioKeyer = true;
                      a.StopMessage();
                  },
                  "", {"radio2:  "}},
        RouteCase{"LoggingSpeedWithoutLoggingRadio", false, 0, "CW",
                  [](TTovraClientApp& a) { a.SetLoggingKeyerSpeed(28); }, "", {}},
        RouteCase{"LoggingSpeedWithBothRadiosLogging", false, 0, "CW",
                  [](TTovraClientApp& a) {
                      a.RadioPair->Left.SetLogging(true);
                      a.RadioPair->Right.SetLogging(true);
                      a.SetLoggingKeyerSpeed(28);
                  },
                  "", {"box2:28", "radio speed2:28"}}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(KeyerFacadeTest, PreviousMessage) {
    ASSERT_TRUE(app_.ConnectKeyer(1, "Fake Keyer", -1, "COM1", "PRND"));
    app_.User.CallUsed = "K1ABC";
    app_.StorePreviousMessage(1, "TU 5nn  K 5NNN");
    EXPECT_EQ(app_.KeyerPair->GetKeyer(1)->PreviousMessage(), " TU 599 K 5NNN");
    EXPECT_EQ(app_.GetLastSentMessage(), "K1ABC  TU 599 K 5NNN");
    app_.StorePreviousMessage(2, "TU 5NN K");  // no keyer on the right: its radio keeps it
    EXPECT_THAT(radio_, ElementsAre("radio prev2: TU 599 K"));
    TakeJournal();
    app_.ResendPreviousMessage(1);
    EXPECT_EQ(Keyed(), "1 1T1U1 1519191 1K1 151N1N1N");
}

TEST_F(KeyerFacadeTest, SpeedActionsTellTheRadioKeyer) {
    ASSERT_TRUE(app_.ConnectKeyer(2, "Fake Keyer", -1, "COM2", "PRND"));
    app_.SetKeyerMaxSpeed(2, 32);
    app_.SetKeyerToMaxSpeed(2);
    app_.IncrementKeyerSpeed(2);
    app_.SetKeyerSpeed(2, 0);  // "POT"
    EXPECT_THAT(radio_, ElementsAre("radio speed2:32", "radio speed2:32", "box2:0", "radio speed2:0"));
    EXPECT_EQ(app_.GetKeyerSpeed(2), 0);
}

// The listener's wake-up after a disconnect reads the speed of a side without a keyer: 0, no box, and
// the keyer object keeps the speed it had for its restart lines.
TEST_F(KeyerFacadeTest, ASpeedReadWithoutAConnectedKeyerAnswersZeroSilently) {
    ASSERT_TRUE(app_.ConnectKeyer(1, "Fake Keyer", -1, "COM1", "PRND"));
    app_.SetKeyerSpeed(1, 28);
    app_.DisconnectKeyer(1);
    TakeJournal();
    EXPECT_EQ(app_.ReadKeyerSpeed(1), 0);
    EXPECT_EQ(app_.ReadKeyerSpeed(2), 0);  // never connected
    EXPECT_THAT(TakeJournal(), IsEmpty());
    EXPECT_THAT(messages_.Texts(), IsEmpty());
    EXPECT_EQ(app_.GetKeyerSpeed(1), 28);
}

TEST_F(KeyerFacadeTest, RestartFileIsWrittenWholeAndReadPerSide) {
    Write("TovraKeyer.rst", "RIGHT_KEYER_MAXSPEED=48\nEND_OF_KEYERRESTART_FILE=YES");
    ASSERT_TRUE(app_.ConnectKeyer(1, "Fake Keyer", -1, "COM1", "PRND"));
    app_.SetKeyerMinSpeed(1, 16);
    app_.WriteKeyerRestartFile();
    const std::vector<std::string> lines = Lines("TovraKeyer.rst");
    EXPECT_EQ(lines.size(), 29u);
    EXPECT_EQ(lines[3], "LEFT_KEYER_MINSPEED=16");
    EXPECT_EQ(lines[16], "RIGHT_KEYER_MAXSPEED=48");
    EXPECT_EQ(lines.back(), "END_OF_KEYERRESTART_FILE=YES");
    EXPECT_EQ(Read("TovraKeyer.rst").back(), 'S');  // no line end after the marker

    app_.DisconnectKeyer(1);
    ASSERT_TRUE(app_.ConnectKeyer(1, "Fake Keyer", -1, "COM1", "PRND"));
    EXPECT_EQ(app_.GetKeyerMinSpeed(1), 20);
    app_.ReadKeyerRestartFile(1);
    EXPECT_EQ(app_.GetKeyerMinSpeed(1), 16);
}

// The write kept up while the operator works goes to disk only for a changed text, and the full write
// at the close counts as the last text written.
TEST_F(KeyerFacadeTest, RestartFileIsRewrittenOnlyWhenItsTextChanges) {
    Write("TovraKeyer.rst", "RIGHT_KEYER_MAXSPEED=48\nEND_OF_KEYERRESTART_FILE=YES");
    ASSERT_TRUE(app_.ConnectKeyer(1, "Fake Keyer", -1, "COM1", "PRND"));
    EXPECT_TRUE(app_.WriteKeyerRestartFileIfChanged());  // the left keyer's lines are new
    EXPECT_FALSE(app_.WriteKeyerRestartFileIfChanged());
    app_.SetKeyerMinSpeed(1, 16);
    EXPECT_TRUE(app_.WriteKeyerRestartFileIfChanged());
    const std::vector<std::string> lines = Lines("TovraKeyer.rst");
    EXPECT_EQ(lines[3], "LEFT_KEYER_MINSPEED=16");
    EXPECT_EQ(lines[16], "RIGHT_KEYER_MAXSPEED=48");  // a side without a keyer keeps its lines

    app_.SetKeyerMinSpeed(1, 18);
    app_.WriteKeyerRestartFile();
    EXPECT_FALSE(app_.WriteKeyerRestartFileIfChanged());
    EXPECT_EQ(Lines("TovraKeyer.rst")[3], "LEFT_KEYER_MINSPEED=18");
}
