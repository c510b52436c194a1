// Ambry against the Kenwood TS-480 of the emulator over a pseudo-terminal: the driver's cached values
// follow the radio and the host's event is signalled.
#include <gtest/gtest.h>

#include "devices/ambry/Ambry.h"
#include "serialframe/driver/tests/DriverTestSupport.h"
#include "tools/radioemu/Radioemu.h"
#include "platform/core/tests/HangBound.h"
#include "tools/radioemu/tests/PortCheckTable.h"

namespace {

class AmbryEmulatorTest : public ::testing::Test, public TDriverTestBase {
protected:
    void TearDown() override {
        DISCONNECTRADIO(1);
        DISCONNECTRADIO(2);
    }
    ambry::TKenwoodRadio& Radio() { return static_cast<ambry::TKenwoodRadio&>(*ambry::AmbryModule().Radio(1)); }
};

TEST_F(AmbryEmulatorTest, FollowsTheEmulatedRadio) {
    radioemu::TRadioEmulator emu(radioemu::TProtocol::Kenwood, "TS-480");
    ASSERT_TRUE(emu.Ok());
    radioemu::TRadioState state;
    state.FrequencyA = 7025000;
    state.ModeCode = 3;
    emu.SetState(state);
    ports.Map(6, emu.DevicePath());
    CONNECTRADIO(1, const_cast<char*>("TS-480,Ambry,9600,8,1,NONE,X,NRND"), event.Fd(), const_cast<char*>("COM6"));
    ASSERT_TRUE(WaitUntil([&] { return Frequency() == 7025000; }));
    int32_t mode = -1;
    ASSERT_TRUE(WaitUntil([&] {
        GETMODE(1, &mode);
        return mode == 2;
    }));
    emu.TurnDial(7031500);
    EXPECT_TRUE(WaitUntil([&] { return Frequency() == 7031500; }));
    CHANGEFREQUENCY(1, 21025000);
    EXPECT_TRUE(WaitUntil([&] { return Frequency() == 21025000; }));
    EXPECT_EQ(emu.State().FrequencyA, 21025000);
    CHANGEPADDLESPEED(1, 32);
    EXPECT_TRUE(emu.WaitForCommand("KS032;", kHangBoundMs));
    int32_t seconds = -1;
    GETSECSINCELASTRESPONSE(1, &seconds);
    EXPECT_EQ(seconds, 0);
}

// The device finder's question: a TS-480 names itself, at the first ask; nothing else on a line, and
// nothing queued on it before the question, counts. Without a port there is no answer.
TEST_F(AmbryEmulatorTest, ThePortCheckSaysYesOnlyToATs480AtTheFirstAsk) {
    char settings[] = "TS-480,Ambry,9600,8,1,NONE,X,NRND";
    uint8_t connected = 1;
    CONNECTRADIO(1, settings, event.Fd(), const_cast<char*>("NONE"));
    PORTCONNECTSTORADIO(&connected);
    EXPECT_EQ(connected, 0) << "port NONE";
    DISCONNECTRADIO(1);
    EXPECT_EQ(portcheck::AskOnEveryLine(*this, ambry::AmbryModule(), settings, "TS-480"), portcheck::ExpectedTable("TS-480"));
}

}  // namespace
