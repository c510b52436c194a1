// Pavik against the Icom IC-7300 of the emulator over a pseudo-terminal: the driver's cached values
// follow the radio and the host's event is signalled.
#include <gtest/gtest.h>

#include "devices/pavik/Pavik.h"
#include "serialframe/driver/tests/DriverTestSupport.h"
#include "tools/radioemu/Radioemu.h"
#include "platform/core/tests/HangBound.h"
#include "tools/radioemu/tests/PortCheckTable.h"

namespace {

class PavikEmulatorTest : public ::testing::Test, public TDriverTestBase {
protected:
    void TearDown() override {
        DISCONNECTRADIO(1);
        DISCONNECTRADIO(2);
    }
    pavik::TIcomRadio& Radio() { return static_cast<pavik::TIcomRadio&>(*pavik::PavikModule().Radio(1)); }
};

TEST_F(PavikEmulatorTest, FollowsTheEmulatedRadio) {
    radioemu::TRadioEmulator emu(radioemu::TProtocol::Icom, "IC-7300");
    ASSERT_TRUE(emu.Ok());
    ports.Map(6, emu.DevicePath());
    CONNECTRADIO(2, const_cast<char*>("IC-7300,Pavik,9600,8,1,NONE,X,NRND"), event.Fd(), const_cast<char*>("COM6"));
    int32_t hz = 0, mode = -1;
    READFREQUENCY(2);
    EXPECT_TRUE(WaitUntil([&] {
        GETFREQUENCY(2, &hz);
        return hz == 14030000;
    }));
    emu.TurnDial(14031000);
    EXPECT_TRUE(WaitUntil([&] {
        GETFREQUENCY(2, &hz);
        return hz == 14031000;
    }));
    CHANGEMODE(2, 3);
    EXPECT_TRUE(WaitUntil([&] {
        GETMODE(2, &mode);
        return mode == 3 && emu.State().ModeCode == 3;
    }));
    CHANGEFREQUENCY(2, 21025000);
    EXPECT_TRUE(WaitUntil([&] { return emu.State().FrequencyA == 21025000; }));
    int32_t seconds = -1;
    GETSECSINCELASTRESPONSE(2, &seconds);
    EXPECT_EQ(seconds, 0);
}

// The device finder's question: the IC-7300 answers a read at its own address, at the first ask; the
// read coming back on the shared line, another model's address, and anything queued before, do not.
TEST_F(PavikEmulatorTest, ThePortCheckSaysYesOnlyToItsOwnModelAtTheFirstAsk) {
    EXPECT_EQ(portcheck::AskOnEveryLine(*this, pavik::PavikModule(), "IC-7300,Pavik,9600,8,1,NONE,X,NRND", "IC-7300"),
              portcheck::ExpectedTable("IC-7300"));
    // An IC-706MKIIG is asked at its own address, where the IC-7300 does not answer.
    radioemu::TRadioEmulator emu(radioemu::TProtocol::Icom, "IC-7300");
    TFarEndOf<radioemu::TRadioEmulator> farEnd(emu);
    TInstalledFarEnd installed(farEnd);
    ports.Map(6, emu.DevicePath());
    CONNECTRADIO(1, const_cast<char*>("IC-706MKIIG,Pavik,9600,8,1,NONE,X,NRND"), event.Fd(), const_cast<char*>("COM6"));
    uint8_t connected = 1;
    PORTCONNECTSTORADIO(&connected);
    EXPECT_TRUE(emu.WaitForCommand("FE FE 58 E0 03 FD", kHangBoundMs));
    EXPECT_EQ(connected, 0);
}

}  // namespace
