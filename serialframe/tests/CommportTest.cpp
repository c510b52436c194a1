// TCommPort over pseudo-terminal pairs: exclusive open, the zero byte after a short read, the
// settings rules while open and closed, and the error codes.
#include <gtest/gtest.h>

#include <cstring>

#include "serialframe/Commport.h"
#include "serialframe/tests/PtyTestSupport.h"
#include "platform/core/tests/HangBound.h"

namespace {

// Opens ports by COM name on the slave end of a pseudo-terminal while the test plays the device at
// the master end. The fixture maps COM3 to that slave before each test, Prepare gives a port its
// settings while it is still closed, and CodeOf turns a raised port error into a number that can
// be compared. Most checks come in pairs: the same call on a closed and on an open port, or a
// refused setting followed by a look at what the port still holds.
class CommPortTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(pty.Ok());
        map.Map(3, pty.SlavePath());
    }
    // Gives 0 when the call raises nothing. Only ECommError is caught, so another exception passes
    // through and fails the test.
    static uint8_t CodeOf(const std::function<void()>& call) {
        try {
            call();
        } catch (const ECommError& e) {
            return e.Code;
        }
        return 0;
    }
    // A port as the reader thread sets it up.
    static void Prepare(TCommPort& port, const std::string& name = "COM3") {
        port.SetPort(name);
        port.SetBaudRate(57600);
        port.SetByteSize(8);
        port.SetStopBits(0);
        port.SetParity(0);
    }

    TComPortMap map;
    TPtyPair pty;
};

TEST_F(CommPortTest, SecondOpenIsRefusedWithCodeEightAndOpenCloseAreIdempotent) {
    TCommPort first, second;
    Prepare(first);
    Prepare(second);
    first.Open();
    first.Open();  // already open: nothing changes
    EXPECT_TRUE(first.IsOpen());
    // Both ports carry the same name, so the second meets the hold that the first has on the
    // device.
    EXPECT_EQ(CodeOf([&] { second.Open(); }), ceOpen);
    EXPECT_FALSE(second.IsOpen());
    first.Close();
    first.Close();
    EXPECT_FALSE(first.IsOpen());
    second.Open();  // free again
    EXPECT_TRUE(second.IsOpen());
}

TEST_F(CommPortTest, ShortReadLeavesAZeroByteBehindTheBytesAndAFullReadWritesNothingBehind) {
    TCommPort port;
    Prepare(port);
    port.Open();
    ASSERT_TRUE(pty.Send("ABCD"));
    unsigned char buffer[16];
    // The filler shows which bytes the read touched: after "ABCD" index 4 must be 0 and index 5
    // still 0x55.
    std::memset(buffer, 0x55, sizeof buffer);
    EXPECT_EQ(port.Read(buffer, 10), 4);  // the read ends by its total time-out
    EXPECT_EQ(std::memcmp(buffer, "ABCD", 4), 0);
    EXPECT_EQ(buffer[4], 0);
    EXPECT_EQ(buffer[5], 0x55);

    ASSERT_TRUE(pty.Send("0123456789"));
    std::memset(buffer, 0x55, sizeof buffer);
    EXPECT_EQ(port.Read(buffer, 10), 10);
    // With all ten bytes asked for delivered, no zero is added, so a buffer of exactly the asked
    // size is enough for a full read.
    EXPECT_EQ(buffer[10], 0x55);
}

TEST_F(CommPortTest, NameAndSettingsRules) {
    TCommPort port;
    Prepare(port);
    // Closed: setters never raise, even for settings the device would refuse.
    port.SetStopBits(1);
    EXPECT_EQ(CodeOf([&] { port.Open(); }), ceSetState);  // one and a half stop bits refused at opening
    EXPECT_FALSE(port.IsOpen());
    // A refused opening leaves the port closed but usable: a corrected setting is enough for the
    // next Open.
    port.SetStopBits(0);
    port.Open();

    EXPECT_EQ(CodeOf([&] { port.SetPort("COM4"); }), cePortNameWhileOpen);
    EXPECT_EQ(port.PortName(), "COM3");
    EXPECT_EQ(CodeOf([&] { port.SetStopBits(1); }), ceStopBits);
    // A refused setter puts the earlier value back, so the wanted settings still match the open
    // device.
    EXPECT_EQ(port.Wanted().StopBits, 0);
    EXPECT_EQ(CodeOf([&] { port.SetByteSize(4); }), ceByteSize);
    EXPECT_EQ(port.Wanted().ByteSize, 8);
    // Stop bits 1 spoils the whole set, so the baud rate and byte size sent along with it must not
    // stick either.
    EXPECT_EQ(CodeOf([&] { port.SetParameters("COM3", 4800, 7, 1, 2, true, false); }), ceSettings);
    EXPECT_EQ(port.Wanted().BaudRate, 57600);
    EXPECT_EQ(port.Wanted().ByteSize, 8);
    // The name is stored by the all-in-one setter without the open check.
    port.SetParameters("COM9", 4800, 8, 2, 0, false, true);
    EXPECT_EQ(port.PortName(), "COM9");
    EXPECT_EQ(port.Wanted().BaudRate, 4800);
    EXPECT_EQ(port.Wanted().StopBits, 2);
    // The last two arguments, false and true, end up as RtsMode 0 and DtrMode 1.
    EXPECT_EQ(port.Wanted().DtrMode, 1);
    EXPECT_EQ(port.Wanted().RtsMode, 0);
}

TEST_F(CommPortTest, WritesAndErrorCodesOfAClosedPort) {
    TCommPort port;
    Prepare(port);
    unsigned char byte = 0;
    // Even an empty text raises on a closed port, whereas on an open one it returns 0.
    EXPECT_EQ(CodeOf([&] { port.WriteText(""); }), ceNotOpen);
    EXPECT_EQ(CodeOf([&] { port.Write("x", 1); }), ceNotOpen);
    EXPECT_EQ(CodeOf([&] { port.Read(&byte, 1); }), ceNotOpen);
    EXPECT_EQ(CodeOf([&] { port.BytesWaiting(); }), ceNotOpen);
    port.Open();
    EXPECT_EQ(port.WriteText(""), 0);
    EXPECT_NE(port.WriteText("FA;"), 0);
    port.Write("ID;", 3);
    // A null buffer must be tolerated whatever the count: an exception here would fail the test.
    port.Write(nullptr, 5);
    EXPECT_EQ(pty.Receive(6, kHangBoundMs), "FA;ID;");
}

TEST_F(CommPortTest, LongPortNameIsCutToNineCharactersForTheDevice) {
    TCommPort port;
    port.SetPort("COM3ABCDEFGH");
    // "COM3" and the next five letters make the nine characters.
    EXPECT_EQ(port.DeviceName(), "COM3ABCDE");
}

TEST_F(CommPortTest, StartValuesOfTheVariants) {
    TCommPort driver(SerialVariantOf(TSerialDeliverable::Pavik));
    TCommPort client(SerialVariantOf(TSerialDeliverable::TovraClient));
    TCommPort gps(SerialVariantOf(TSerialDeliverable::Gnomon));
    // This variant starts with no name and no speed, so its user has to set both before opening.
    EXPECT_EQ(driver.PortName(), "");
    EXPECT_EQ(driver.Wanted().BaudRate, 0);
    EXPECT_EQ(client.PortName(), "COM1");
    EXPECT_EQ(client.Wanted().BaudRate, 9600);
    EXPECT_EQ(client.Wanted().ByteSize, 8);
    EXPECT_EQ(gps.Wanted().BaudRate, 4800);
}

}  // namespace
