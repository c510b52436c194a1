// Corvel against an FT-1000MP and an FT-817 of the emulator over a pseudo-terminal: the driver's cached values
// follow the radio and the host's event is signalled.
#include <gtest/gtest.h>

#include "devices/corvel/Corvel.h"
#include "serialframe/Siothrd.h"
#include "serialframe/driver/tests/DriverTestSupport.h"
#include "tools/radioemu/Radioemu.h"
#include "tools/radioemu/tests/PortCheckTable.h"

namespace {

class CorvelEmulatorTest : public ::testing::Test, public TDriverTestBase {
protected:
    void TearDown() override {
        DISCONNECTRADIO(1);
        DISCONNECTRADIO(2);
    }
    corvel::TYaesuRadio& Radio() { return static_cast<corvel::TYaesuRadio&>(*corvel::CorvelModule().Radio(1)); }
};

TEST_F(CorvelEmulatorTest, FollowsEmulatedRadiosThroughStrayBytes) {
    for (const char* model : {"FT-1000MP", "FT-817"}) {
        radioemu::TRadioEmulator emu(radioemu::TProtocol::YaesuBinary, model);
        ASSERT_TRUE(emu.Ok());
        radioemu::TRadioState state;
        state.FrequencyA = 3525000;
        state.ModeCode = 1;
        emu.SetState(state);
        ports.Map(6, emu.DevicePath());
        CONNECTRADIO(1, const_cast<char*>((std::string(model) + ",Corvel,4800,8,2,NONE,X,NRND").c_str()), event.Fd(),
                     const_cast<char*>("COM6"));
        int32_t hz = 0, mode = -1;
        auto follows = [&](int32_t want, int32_t wantMode) {
            return WaitUntil([&] {
                GETFREQUENCY(1, &hz);
                GETMODE(1, &mode);
                return hz == want && mode == wantMode;
            });
        };
        EXPECT_TRUE(follows(3525000, 1)) << model << " " << hz;
        emu.Inject(std::string("\x01\x02\x03", 3));  // between two polls
        CHANGEFREQUENCY(1, 14025000);
        CHANGEMODE(1, 2);
        EXPECT_TRUE(follows(14025000, 2)) << model << " " << hz << " " << mode;
        DISCONNECTRADIO(1);
    }
}

TEST_F(CorvelEmulatorTest, TheFirstPollGoesOutOnceThePortIsOpen) {
    // The pollers' clock never moves: only the request each sends as it starts can reach the radio.
    TManualFrameClock clock;
    corvel::CorvelModule().ThreadClock = &clock;
    radioemu::TRadioEmulator emu(radioemu::TProtocol::YaesuBinary, "FT-817");
    ASSERT_TRUE(emu.Ok());
    ports.Map(6, emu.DevicePath());
    CONNECTRADIO(1, const_cast<char*>("FT-817,Corvel,4800,8,2,NONE,X,NRND"), event.Fd(), const_cast<char*>("COM6"));
    EXPECT_TRUE(WaitUntil([&] { return !emu.Commands().empty(); })) << "the start-up request was lost";
    DISCONNECTRADIO(1);
    corvel::CorvelModule().ThreadClock = nullptr;
}

// The device finder's question: the status request of the model's current VFO, yes only to a reply
// of the model's own length and coding, at the first ask; a looped line's echo of the request, the
// other radios and anything queued before the question do not count.
TEST_F(CorvelEmulatorTest, ThePortCheckSaysYesOnlyToItsOwnModelAtTheFirstAsk) {
    for (const char* model : {"FT-1000MP", "FT-817"}) {
        EXPECT_EQ(portcheck::AskOnEveryLine(*this, corvel::CorvelModule(), std::string(model) + ",Corvel,4800,8,2,NONE,X,NRND", model),
                  portcheck::ExpectedTable(model))
            << model;
    }
}

}  // namespace
