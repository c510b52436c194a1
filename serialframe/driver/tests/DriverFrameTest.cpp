// A driver built on the frame, loaded as the host loads it, over a pseudo-terminal: side rules,
// connecting and replies, the host's event, the seconds since the last reply, disconnecting.
#include <gtest/gtest.h>

#include "interfaces/RadioBinding.h"
#include "platform/core/DateTime.h"
#include "platform/sys/Event.h"
#include "platform/sys/ModuleLoader.h"
#include "platform/ui/Messages.h"
#include "platform/ui/tests/BoxWatcher.h"
#include "serialframe/Commport.h"
#include "serialframe/tests/PtyTestSupport.h"
#include "platform/core/tests/HangBound.h"

namespace {

using tovra::interfaces::TRadioBinding;

class DriverFrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(module.Load(std::string(TOVRA_TEST_DRIVERS_DIR) + "/FrameTestRadio.dll")) << module.LastError();
        radio.Bind(module);
        ASSERT_TRUE(pty.Ok());
        ports.Map(4, pty.SlavePath());
    }
    void TearDown() override {
        radio.DISCONNECTRADIO(1);
        radio.DISCONNECTRADIO(2);
    }
    int32_t Frequency(int side) {
        int32_t hz = -7;
        radio.GETFREQUENCY(side, &hz);
        return hz;
    }
    std::string Memory(int side, int index) {
        char buffer[15] = "untouched";
        radio.GETVFOMEMORYATINDEX(side, index, buffer, 14);
        return buffer;
    }

    TModuleHandle module;
    TRadioBinding radio;
    TComPortMap ports;
    TPtyPair pty;
    TBoxWatcher messages{TBoxWatcher::kReadAfterwards};
    TEvent event;
};

TEST_F(DriverFrameTest, SideRulesBeforeAnyConnect) {
    EXPECT_EQ(Frequency(3), -7);  // a bad side leaves the out-argument alone
    EXPECT_EQ(Frequency(2), 0);   // a side never connected answers 0
    EXPECT_EQ(Memory(2, 0), "CW,0");
    int32_t count = -1;
    radio.GETNUMMODES(2, &count);
    EXPECT_EQ(count, 0);
    uint8_t rit = 0, xit = 1;
    radio.SUPPORTSRIT(&rit);
    radio.SUPPORTSXIT(&xit);
    EXPECT_EQ(rit, 1);
    EXPECT_EQ(xit, 0);
    radio.SHOWABOUT();  // nothing connected: nothing shown
    EXPECT_EQ(messages.Count(), 0u);
}

TEST_F(DriverFrameTest, ConnectedSideTalksToTheRadioAndSignalsTheHost) {
    radio.CONNECTRADIO(1, "TEST-1,FrameTestRadio,9600,8,1,NONE,X,NRND", event.Fd(), "COM4");
    EXPECT_EQ(messages.Count(), 0u);
    EXPECT_EQ(pty.Receive(4, kHangBoundMs), "\rID;");
    ASSERT_TRUE(pty.Send("FA00014025000;"));
    ASSERT_TRUE(event.Wait(kHangBoundMs));
    EXPECT_EQ(Frequency(1), 14025000);
    int32_t seconds = -1;
    radio.GETSECSINCELASTRESPONSE(1, &seconds);
    EXPECT_EQ(seconds, 0);

    radio.CHANGEFREQUENCY(1, 7025000);
    EXPECT_EQ(pty.Receive(17, kHangBoundMs), "FA00007025000;FA;");
    radio.CHANGEFREQUENCY(1, 54000001);
    radio.CHANGEMODE(1, 2);
    EXPECT_EQ(pty.Receive(4, kHangBoundMs), "MD3;");  // the refused frequency sent nothing
    ASSERT_TRUE(pty.Send("MD3;"));
    ASSERT_TRUE(event.Wait(kHangBoundMs));
    int32_t mode = -1;
    radio.GETMODE(1, &mode);
    EXPECT_EQ(mode, 2);

    char info[80];
    radio.PORTINFO(1, info, 79);
    EXPECT_STREQ(info, "COM4, 9600 Baud, 8 Databits, 1 Stopbit, No parity");
    tovra::interfaces::TModuleBuffer<260> picture;
    radio.PICFILE(1, picture);
    EXPECT_EQ(picture.Text(), "TEST1.bmp");

    radio.STOREVFOMEMORY(1, "USB,14250");
    radio.STOREVFOMEMORY(1, "CW,7005");
    int32_t count = 0;
    radio.GETNUMVFOMEMORIES(1, &count);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(Memory(1, 0), "CW,7005");
    EXPECT_EQ(Memory(1, 2), "CW,0");

    // Disconnecting closes the port: another program may open it again.
    radio.DISCONNECTRADIO(1);
    EXPECT_EQ(Frequency(1), 0);
    TCommPort other;
    other.SetPort("COM4");
    other.SetBaudRate(9600);
    other.SetByteSize(8);
    EXPECT_NO_THROW(other.Open());
}

TEST_F(DriverFrameTest, PortInUseShowsTheMessageAndTheSideStaysConnected) {
    TCommPort holder;
    holder.SetPort("COM4");
    holder.SetBaudRate(9600);
    holder.SetByteSize(8);
    holder.Open();
    radio.CONNECTRADIO(2, "TEST-2,FrameTestRadio,9600,8,1,NONE,X,NRND", event.Fd(), "COM4");
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{"Error opening comm port. Port already in use?"});
    int32_t count = 0;
    radio.GETNUMMODES(2, &count);
    EXPECT_EQ(count, 3);
    radio.CHANGEMODE(2, 1);  // nothing to write to
    // A marker through the holder comes after whatever the step wrote to the line.
    holder.WriteText("#marker#");
    EXPECT_EQ(pty.ReceiveBefore("#marker#"), "");
}

TEST_F(DriverFrameTest, PortNoneNeverAnswersAndTheSecondsGrow) {
    double now = EncodeDate(2026, 3, 4) + 0.5;
    SetTestClock([&] { return TDateTime(now); }, 0);
    radio.CONNECTRADIO(1, "TEST-1,FrameTestRadio,9600,8,1,NONE,X,NRND", event.Fd(), "none");
    radio.CHANGEFREQUENCY(1, 14000000);
    int32_t seconds = -1;
    radio.GETSECSINCELASTRESPONSE(1, &seconds);
    EXPECT_EQ(seconds, 0);
    now += 2.5 * OneSecond;
    radio.GETSECSINCELASTRESPONSE(1, &seconds);
    EXPECT_EQ(seconds, 2);
    now += OneSecond;
    radio.GETSECSINCELASTRESPONSE(1, &seconds);
    EXPECT_EQ(seconds, 3);
    // A clock set back past the last reply (or a reply stamped while the seconds are read) is no
    // reply from the future: none have passed.
    now -= 10 * OneSecond;
    radio.GETSECSINCELASTRESPONSE(1, &seconds);
    EXPECT_EQ(seconds, 0);
    radio.GETSECSINCELASTRESPONSE(3, &seconds);
    EXPECT_EQ(seconds, 0);  // written first, even for a bad side
    ResetClock();
}

TEST_F(DriverFrameTest, ALongPortNameIsCutToSixCharacters) {
    messages.ExpectMessage("Error opening comm port. Port already in use?");
    radio.CONNECTRADIO(1, "TEST-1,FrameTestRadio,9600,8,1,NONE,X,NRND", event.Fd(), "COM4XYZ");
    char info[80];
    radio.PORTINFO(1, info, 79);
    EXPECT_EQ(std::string(info).substr(0, 8), "COM4XY, ");
}

}  // namespace
