// Brantor against the emulated K2, K3 and KX3 over a pseudo-terminal: the cached values follow the
// radio, a 3,000-byte burst arrives whole, a refused mode is let go, and the knob accessory answers
// in its configuration mode.
#include <gtest/gtest.h>

#include "devices/brantor/Brantor.h"
#include "serialframe/driver/tests/DriverTestSupport.h"
#include "tools/radioemu/Radioemu.h"
#include "tools/radioemu/tests/MarkerRoundTrip.h"
#include "platform/core/tests/HangBound.h"
#include "tools/radioemu/tests/PortCheckTable.h"

namespace {

using brantor::TElecraftRadio;

class BrantorEmulatorTest : public ::testing::Test, public TDriverTestBase {
protected:
    void TearDown() override {
        DISCONNECTRADIO(1);
        DISCONNECTRADIO(2);
        brantor::BrantorModule().ThreadClock = nullptr;
    }
    TElecraftRadio& Radio() { return static_cast<TElecraftRadio&>(*brantor::BrantorModule().Radio(1)); }
    void Connect(radioemu::TRadioEmulator& emu, const std::string& model, bool withEvent = true) {
        ports.Map(6, emu.DevicePath());
        const std::string settings = model + ",Brantor.dll,38400,8,1,NONE,0,NRND";
        CONNECTRADIO(1, const_cast<char*>(settings.c_str()), withEvent ? event.Fd() : -1, const_cast<char*>("COM6"));
    }
    // Outlives the radios: the threads of a side connected on it sleep on it until TearDown.
    THoldBreakingClock holdBreakingClock;
};

TEST_F(BrantorEmulatorTest, EachModelFollowsTheEmulatedRadio) {
    for (const char* model : {"K2", "K3", "KX3"}) {
        radioemu::TRadioEmulator emu(radioemu::TProtocol::Elecraft, model);
        ASSERT_TRUE(emu.Ok());
        radioemu::TRadioState state;
        state.FrequencyA = 7025000;
        state.ModeCode = 3;
        emu.SetState(state);
        Connect(emu, model);
        EXPECT_TRUE(emu.WaitForCommand("MN255;", kHangBoundMs)) << model;
        EXPECT_TRUE(WaitUntil([&] { return Frequency() == 7025000; })) << model;
        int32_t mode = -1;
        EXPECT_TRUE(WaitUntil([&] {
            GETMODE(1, &mode);
            return mode == 3;
        })) << model;
        // The radio's auto-information reports a turn of the dial.
        emu.TurnDial(7031500);
        EXPECT_TRUE(WaitUntil([&] { return Frequency() == 7031500; })) << model;
        CHANGEFREQUENCY(1, 21025000);
        EXPECT_TRUE(WaitUntil([&] { return Frequency() == 21025000; })) << model;
        EXPECT_EQ(emu.State().FrequencyA, 21025000);
        CHANGEMODE(1, 5);
        EXPECT_TRUE(WaitUntil([&] {
            GETMODE(1, &mode);
            return mode == 5;
        })) << model;
        EXPECT_EQ(Radio().RadioIdText, "K3");
        int32_t seconds = -1;
        GETSECSINCELASTRESPONSE(1, &seconds);
        EXPECT_EQ(seconds, 0);
        DISCONNECTRADIO(1);
        EXPECT_TRUE(emu.WaitForCommand("LN0;", kHangBoundMs)) << model;
    }
}

TEST_F(BrantorEmulatorTest, ABurstArrivesWholeAndSplitWritesAreJoined) {
    radioemu::TRadioEmulator emu(radioemu::TProtocol::Elecraft, "K3");
    ASSERT_TRUE(emu.Ok());
    Connect(emu, "K3");
    ASSERT_TRUE(emu.WaitForCommand("MN255;", kHangBoundMs));
    // Silent while the burst comes, so the poll's answers do not move the frequency.
    emu.SetSilent(true);
    emu.SendBurst(3000);  // 215 FA replies of 14 bytes: the last is 7002140 Hz
    EXPECT_TRUE(WaitUntil([&] { return Frequency() == 7002140; })) << Frequency();
    emu.SetSplitWrites(true);
    emu.Inject("FA00014025000;MD3;");
    EXPECT_TRUE(WaitUntil([&] { return Frequency() == 14025000; }));
    // Garbled and overlong replies cost nothing that follows them.
    emu.Inject("F\x01" "A;ZZ;DS" + std::string(150, '7') + ";FA00021000000;");
    EXPECT_TRUE(WaitUntil([&] { return Frequency() == 21000000; }));
}

TEST_F(BrantorEmulatorTest, ARefusedModeIsLetGoAfterThreeTries) {
    radioemu::TRadioEmulator emu(radioemu::TProtocol::Elecraft, "K3");
    ASSERT_TRUE(emu.Ok());
    radioemu::TRadioState state;
    state.FrequencyA = 7030000;
    state.ModeCode = 2;  // USB
    emu.SetState(state);
    emu.SetRefusedMode('1');
    Connect(emu, "K3");
    ASSERT_TRUE(WaitUntil([&] { return Frequency() == 7030000 && Radio().VfoAMode.load() == 5; }));
    Radio().MaintainMode = true;
    CHANGEFREQUENCY(1, 3550000);
    EXPECT_TRUE(WaitUntil([&] { return !Radio().PendingModeSet.load(); }));
    EXPECT_TRUE(emu.WaitForCommand("MD1;", kHangBoundMs, 3));
    // The pending mode is given up: no later pass sends it again, and what was sent is in by the marker.
    EXPECT_EQ(radioemu::Times(radioemu::HeardBeforeMarker(Radio(), emu), "MD1;"), 3) << "a refusing radio is not flooded";
    EXPECT_EQ(emu.State().ModeCode, 2);
}

TEST_F(BrantorEmulatorTest, TheKnobAccessoryAnswersInItsConfigurationMode) {
    radioemu::TRadioEmulator emu(radioemu::TProtocol::Elecraft, "K3");
    ASSERT_TRUE(emu.Ok());
    Connect(emu, "K3", false);  // no event, no poll: nothing else on the line
    ASSERT_TRUE(emu.WaitForCommand("MN255;", kHangBoundMs));
    // The programming run as the knob dialog drives it.
    Radio().EnterKnobProgramming();
    Radio().ProgramKnobButton(3, "FA00014025000;");
    Radio().RequestKnobSettings();
    EXPECT_TRUE(WaitUntil([&] { return Radio().Terminal().BaudText() == "38400"; }));
    EXPECT_EQ(Radio().Terminal().ButtonText(3), "FA00014025000;");
    Radio().LeaveKnobProgramming();
    EXPECT_TRUE(emu.WaitForCommand("q", kHangBoundMs));
    EXPECT_FALSE(Radio().TerminalMode());
    EXPECT_FALSE(emu.State().KnobTerminal);
}

// The port check asks the radio and counts only its answer, while the poll goes on: yes at the first
// ask; with the radio silent, no, although a frequency is cached.
TEST_F(BrantorEmulatorTest, ThePortCheckCountsOnlyAnAnswer) {
    radioemu::TRadioEmulator emu(radioemu::TProtocol::Elecraft, "K3");
    ASSERT_TRUE(emu.Ok());
    brantor::BrantorModule().ThreadClock = &holdBreakingClock;
    Connect(emu, "K3");
    ASSERT_TRUE(emu.WaitForCommand("MN255;", kHangBoundMs));
    ASSERT_TRUE(WaitUntil([&] { return Frequency() > 0; }));
    // Real pauses: the poll runs as it runs in the program.
    radiodriver::SetCommandPauseForTests(nullptr);
    TFarEndOf<radioemu::TRadioEmulator> farEnd(emu);
    TInstalledFarEnd installed(farEnd);
    uint8_t connected = 0;
    PORTCONNECTSTORADIO(&connected);
    EXPECT_EQ(connected, 1);
    emu.SetSilent(true);
    PORTCONNECTSTORADIO(&connected);
    EXPECT_EQ(connected, 0);
    emu.SetSilent(false);
}

// A Kenwood radio reads frequencies as an Elecraft does, but it is no Elecraft: the check asks the
// radio to name itself, and only a K3's own answer after the question counts.
TEST_F(BrantorEmulatorTest, ThePortCheckSaysYesOnlyToAK3AtTheFirstAsk) {
    EXPECT_EQ(portcheck::AskOnEveryLine(*this, brantor::BrantorModule(), "K3,Brantor.dll,38400,8,1,NONE,0,NRND", "K3"),
              portcheck::ExpectedTable("K3"));
}

}  // namespace

namespace {

// The emulated K3's poll answers reach the display state: its icon reply (VFO B being set up) and
// microphone gain.
TEST_F(BrantorEmulatorTest, ThePollsDisplayRepliesReachTheDisplayState) {
    radioemu::TRadioEmulator emu(radioemu::TProtocol::Elecraft, "K3");
    ASSERT_TRUE(emu.Ok());
    Connect(emu, "K3");
    ASSERT_TRUE(emu.WaitForCommand("MN255;", kHangBoundMs));
    EXPECT_TRUE(WaitUntil([&] { return Radio().BSet.load(); }));
    EXPECT_TRUE(WaitUntil([&] { return Radio().MicGain.load() == 30; }));
}

}  // namespace
