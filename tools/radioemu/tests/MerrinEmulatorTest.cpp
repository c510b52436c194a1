// Merrin against the Yaesu FT-2000 of the emulator over a pseudo-terminal: the driver's cached values
// follow the radio and the host's event is signalled.
#include <gtest/gtest.h>

#include "devices/merrin/Merrin.h"
#include "serialframe/driver/tests/DriverTestSupport.h"
#include "tools/radioemu/Radioemu.h"
#include "platform/core/tests/HangBound.h"
#include "tools/radioemu/tests/PortCheckTable.h"

namespace {

class MerrinEmulatorTest : public ::testing::Test, public TDriverTestBase {
protected:
    void TearDown() override {
        DISCONNECTRADIO(1);
        DISCONNECTRADIO(2);
    }
    merrin::TYaesuRadio2K9K& Radio() { return static_cast<merrin::TYaesuRadio2K9K&>(*merrin::MerrinModule().Radio(1)); }
};

TEST_F(MerrinEmulatorTest, FollowsTheEmulatedRadioAndKeepsPolling) {
    radioemu::TRadioEmulator emu(radioemu::TProtocol::YaesuText, "FT-2000");
    ASSERT_TRUE(emu.Ok());
    radioemu::TRadioState state;
    state.FrequencyA = 3525000;
    state.FrequencyB = 3530000;
    emu.SetState(state);
    ports.Map(6, emu.DevicePath());
    CONNECTRADIO(1, const_cast<char*>("FT-2000,Merrin,4800,8,2,NONE,X,NRND"), event.Fd(), const_cast<char*>("COM6"));
    ASSERT_TRUE(WaitUntil([&] { return Frequency() == 3525000; }));
    EXPECT_TRUE(WaitUntil([&] { return Radio().vfoBValue == 3530000; }));
    emu.TurnDial(3526500);
    EXPECT_TRUE(WaitUntil([&] { return Frequency() == 3526500; }));
    CHANGEFREQUENCY(1, 7025000);
    EXPECT_TRUE(WaitUntil([&] { return Frequency() == 7025000; }));
    EXPECT_EQ(emu.State().FrequencyA, 7025000);

    // A hold asked for just before the resume must not stop the polling.
    Radio().PausePolling();
    Radio().ResumeThreads();
    emu.ClearCommands();
    EXPECT_TRUE(emu.WaitForCommand("IF;", kHangBoundMs, 2));
    EXPECT_TRUE(emu.WaitForCommand("OI;", kHangBoundMs, 2));
}

// The device finder's question: an FT-2000 names itself, at the first ask; nothing else on a line,
// and nothing queued on it before the question, counts.
TEST_F(MerrinEmulatorTest, ThePortCheckSaysYesOnlyToAnFt2000AtTheFirstAsk) {
    EXPECT_EQ(portcheck::AskOnEveryLine(*this, merrin::MerrinModule(), "FT-2000,Merrin,4800,8,2,NONE,X,NRND", "FT-2000"), portcheck::ExpectedTable("FT-2000"));
}

}  // namespace
