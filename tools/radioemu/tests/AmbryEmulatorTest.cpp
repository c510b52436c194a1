// Ambry against the Kenwood TS-480 of the emulator over a pseudo-terminal: the driver's cached values
// follow the radio and the host's event is signalled.
#include <gtest/gtest.h>

#include "devices/ambry/Ambry.h"
#include "serialframe/driver/tests/DriverTestSupport.h"
#include "tools/radioemu/Radioemu.h"
#include "platform/core/tests/HangBound.h"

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

// The device finder's question: yes only once the radio on the port has sent a frequency. Neither the
// cached start frequency nor a port that stays silent (or no port at all) counts.
TEST_F(AmbryEmulatorTest, ThePortCheckNeedsTheRadiosOwnAnswer) {
    radioemu::TRadioEmulator emu(radioemu::TProtocol::Kenwood, "TS-480");
    ASSERT_TRUE(emu.Ok());
    ports.Map(6, emu.DevicePath());
    char settings[] = "TS-480,Ambry,9600,8,1,NONE,X,NRND";
    uint8_t connected = 1;
    CONNECTRADIO(1, settings, event.Fd(), const_cast<char*>("NONE"));
    PORTCONNECTSTORADIO(&connected);
    EXPECT_EQ(connected, 0) << "port NONE";
    DISCONNECTRADIO(1);

    emu.SetSilent(true);
    CONNECTRADIO(1, settings, event.Fd(), const_cast<char*>("COM6"));
    ASSERT_TRUE(emu.WaitForCommand("KS;", kHangBoundMs));  // the last question of the connect
    connected = 1;
    PORTCONNECTSTORADIO(&connected);
    EXPECT_TRUE(emu.WaitForCommand("FA;", kHangBoundMs, 2)) << "the check asks the radio";
    EXPECT_EQ(connected, 0) << "silent radio";
    DISCONNECTRADIO(1);

    emu.SetSilent(false);
    CONNECTRADIO(1, settings, event.Fd(), const_cast<char*>("COM6"));
    EXPECT_TRUE(WaitUntil([&] {
        PORTCONNECTSTORADIO(&connected);
        return connected == 1;
    }));
}

}  // namespace
