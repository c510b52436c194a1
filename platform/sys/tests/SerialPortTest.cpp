// The serial port over a pseudo-terminal pair: the test holds the master side as "the radio" and the
// port opens the slave by its COM name. Waits are bounded poll()s on descriptors, never sleeps.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <string>
#include <termios.h>
#include <thread>
#include <unistd.h>

#include "TempDir.h"
#include "platform/core/Paths.h"
#include "platform/sys/SerialPort.h"
#include "platform/core/tests/HangBound.h"

namespace {

// The fixture opens a pseudo-terminal pair, names its slave COM7 in a temporary port table and
// keeps descriptors of both ends. Data tests push bytes through the master and the port, while
// settings tests change the port and then ask the kernel, through the fixture's own slave
// descriptor, what the line really took. The table must be in place before a port is opened by its
// COM name, and TearDown undoes the program folder because that setting outlives a single test.
// One test needs no device: it checks the pure translation of settings into terminal flags.
constexpr int Bound = kHangBoundMs;  // only reached when something is broken

class SerialPortTest : public ::testing::Test {
protected:
    void SetUp() override {
        int slave = -1;
        char name[256] = {};
        ASSERT_EQ(openpty(&master, &slave, name, nullptr, nullptr), 0);
        slavePath = name;
        // This second descriptor of the slave stays open for the whole test, so the line's
        // settings can be read before, during and after the port's own use of it, and the master
        // sees no hang-up when the port closes.
        slaveFd = slave;
        ASSERT_FALSE(program.Path().empty());
        program.Write("SerialPorts.dat", "COM7=" + slavePath + "\n");
        SetProgramFolderForTests(program.Path());
    }
    void TearDown() override {
        SetProgramFolderForTests("");
        if (slaveFd >= 0) close(slaveFd);
        // A test that closes the master itself sets it to -1, so that it is not closed a second
        // time here.
        if (master >= 0) close(master);
    }

    // Reads exactly n bytes from the master side within the bound.
    std::string ReadMaster(size_t n) {
        std::string got;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(Bound);
        // One read may return only part of the data, so the loop collects until n bytes are there.
        // A time-out or error ends it early with a short string, which the caller's comparison
        // then reports.
        while (got.size() < n && std::chrono::steady_clock::now() < deadline) {
            pollfd p{master, POLLIN, 0};
            if (poll(&p, 1, Bound) <= 0) break;
            char buf[256];
            // Asks for no more than is still missing, so later bytes stay queued: with n = 7 and 3
            // bytes collected it reads at most 4.
            ssize_t r = read(master, buf, std::min(sizeof buf, n - got.size()));
            if (r <= 0) break;
            got.append(buf, static_cast<size_t>(r));
        }
        return got;
    }
    void WriteMaster(const std::string& text) {
        // A failed ASSERT leaves only this helper; the calling test goes on and fails at its next
        // check.
        ASSERT_EQ(write(master, text.data(), text.size()), static_cast<ssize_t>(text.size()));
    }
    // Waits until the port reports n bytes waiting.
    bool WaitForBytes(TSerialPort& port, int n) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(Bound);
        while (std::chrono::steady_clock::now() < deadline) {
            // The count must match exactly; if more than n bytes are waiting, this runs to the
            // deadline and returns false.
            if (port.BytesWaiting() == n) return true;
            pollfd p{port.Fd(), POLLIN, 0};
            // The result is ignored because the poll only paces the loop, for up to 10 ms while
            // nothing has arrived; BytesWaiting decides.
            poll(&p, 1, 10);
        }
        return false;
    }
    // Returns what the kernel holds for the line, not what the port believes it has set. A failure
    // is an EXPECT because a fatal assertion cannot be used in a function that returns a value.
    termios SlaveState() {
        termios t{};
        EXPECT_EQ(tcgetattr(slaveFd, &t), 0);
        return t;
    }

    int master = -1;
    int slaveFd = -1;
    std::string slavePath;
    TTempDir program;
};

TEST_F(SerialPortTest, RoundTripThroughTheComName) {
    TSerialPort port;
    port.SetTimeouts(Bound, Bound);
    ASSERT_TRUE(port.Open("COM7")) << port.LastErrorCode();
    EXPECT_TRUE(port.IsOpen());
    EXPECT_EQ(port.DevicePath(), slavePath);
    EXPECT_EQ(port.BytesWaiting(), 0);

    const std::string command = "FA;";
    EXPECT_EQ(port.Write(command.data(), static_cast<int>(command.size())), 3);
    EXPECT_EQ(ReadMaster(3), command);

    const std::string reply = "FA00014025000;";
    WriteMaster(reply);
    // Waiting for all 14 bytes first makes the following Read independent of how the reply is
    // split on its way.
    ASSERT_TRUE(WaitForBytes(port, static_cast<int>(reply.size())));
    char buf[64] = {};
    EXPECT_EQ(port.Read(buf, static_cast<int>(reply.size())), static_cast<int>(reply.size()));
    EXPECT_EQ(std::string(buf, reply.size()), reply);
    EXPECT_EQ(port.BytesWaiting(), 0);

    // Binary bytes pass untouched: no newline, carriage return or flow-control translation.
    const std::string binary("\r\n\x11\x13\x00\xfe\x03", 7);
    WriteMaster(binary);
    ASSERT_TRUE(WaitForBytes(port, 7));
    EXPECT_EQ(port.Read(buf, 7), 7);
    EXPECT_EQ(std::string(buf, 7), binary);
    EXPECT_EQ(port.Write(binary.data(), 7), 7);
    EXPECT_EQ(ReadMaster(7), binary);

    EXPECT_TRUE(port.Close());
    EXPECT_FALSE(port.IsOpen());
    EXPECT_TRUE(port.Close()) << "closing a closed port does nothing";
}

TEST_F(SerialPortTest, ASecondOpenIsRefusedWithPortInUse) {
    TSerialPort first;
    ASSERT_TRUE(first.Open("COM7"));
    EXPECT_TRUE(first.Open("COM7")) << "opening an open port changes nothing";
    // The COM name, its lower-case form and the bare device path all lead to the same slave, so
    // the refusal has to hold for the device and not for the spelling of the name.
    for (const std::string& name : {std::string("COM7"), std::string("com7"), slavePath}) {
        TSerialPort second;
        EXPECT_FALSE(second.Open(name)) << name;
        EXPECT_EQ(second.LastErrorCode(), serialOpenFailed) << name;
        EXPECT_FALSE(second.IsOpen());
        EXPECT_EQ(second.Fd(), -1);
    }
    first.Close();
    TSerialPort third;
    EXPECT_TRUE(third.Open(slavePath)) << "free again once closed";
}

TEST_F(SerialPortTest, OpenFailuresCarryTheirCodes) {
    TTempDir dir;
    const std::string plainFile = dir.Write("notatty", "x");
    struct {
        std::string name;
        int code;
    } cases[] = {
        {dir.File("ttyUSB9"), serialOpenFailed},  // no such device
        {"LPT1", serialOpenFailed},              // not a port name
        {plainFile, serialGetStateFailed},       // not a terminal
    };
    // A plain file can be opened but has no terminal state to read, which is why it fails with a
    // different code from a missing device or a bad name.
    for (const auto& c : cases) {
        TSerialPort port;
        EXPECT_FALSE(port.Open(c.name)) << c.name;
        EXPECT_EQ(port.LastErrorCode(), c.code) << c.name;
        EXPECT_FALSE(port.IsOpen());
    }
}

TEST_F(SerialPortTest, AClosedPortRefusesIo) {
    // On a closed port the result is -1, which keeps the error apart from the 0 of a read that
    // merely timed out.
    TSerialPort port;
    char buf[4] = {};
    EXPECT_EQ(port.Read(buf, 4), -1);
    EXPECT_EQ(port.LastErrorCode(), serialNotOpen);
    EXPECT_EQ(port.Write("x", 1), -1);
    EXPECT_EQ(port.LastErrorCode(), serialNotOpen);
    EXPECT_EQ(port.BytesWaiting(), -1);
    EXPECT_EQ(port.LastErrorCode(), serialNotOpen);
}

TEST(SerialTermiosTest, SettingsBecomeRawTerminalFlags) {
    // Parity letters count in either case, and 15 stands for one and a half stop bits, which is
    // refused. A rate without a classic constant, such as 14400, still succeeds here, with B38400
    // in the speed field.
    struct {
        int baud, bits;
        char parity;
        int stop;
        bool cts;
        bool valid;
        tcflag_t expected;
        speed_t speed;
    } cases[] = {
        {4800, 8, 'N', 1, false, true, CS8, B4800},
        {9600, 7, 'E', 1, false, true, CS7 | PARENB, B9600},
        {38400, 7, 'O', 2, false, true, CS7 | PARENB | PARODD | CSTOPB, B38400},
        {57600, 8, 'M', 1, false, true, CS8 | PARENB | PARODD | CMSPAR, B57600},
        {115200, 8, 'S', 2, true, true, CS8 | PARENB | CMSPAR | CSTOPB | CRTSCTS, B115200},
        {1200, 5, 'n', 1, false, true, CS5, B1200},
        {19200, 6, 'e', 1, false, true, CS6 | PARENB, B19200},
        {9600, 8, 'N', 15, false, false, 0, 0},  // 1.5 stop bits
        {9600, 8, 'N', 0, false, false, 0, 0},
        {9600, 4, 'N', 1, false, false, 0, 0},
        {9600, 9, 'N', 1, false, false, 0, 0},
        {9600, 8, 'X', 1, false, false, 0, 0},
        {14400, 8, 'N', 1, false, true, CS8, B38400},  // set through termios2 by the port
        {56000, 7, 'E', 1, false, true, CS7 | PARENB, B38400},
        {0, 8, 'N', 1, false, false, 0, 0},
        {-9600, 8, 'N', 1, false, false, 0, 0},
        {5000000, 8, 'N', 1, false, false, 0, 0},
    };
    // The starting state has flags set that the result must not keep, so the test proves clearing
    // as well as setting: for 4800 8N1, CS7, PARENB, CSTOPB and CRTSCTS must all give way to CS8
    // alone.
    termios cooked{};
    cooked.c_iflag = ICRNL | IXON | INPCK;
    cooked.c_oflag = OPOST | ONLCR;
    cooked.c_lflag = ICANON | ECHO | ISIG;
    cooked.c_cflag = CS7 | PARENB | CSTOPB | CRTSCTS | HUPCL;
    // Comparing the whole masked value also catches leftover flags. With CMSPAR set, PARODD tells
    // mark parity (set) from space parity (clear).
    const tcflag_t mask = CSIZE | PARENB | PARODD | CMSPAR | CSTOPB | CRTSCTS;
    for (const auto& c : cases) {
        termios t{};
        ASSERT_EQ(BuildSerialTermios(cooked, c.baud, c.bits, c.parity, c.stop, c.cts, t), c.valid)
            << c.baud << " " << c.bits << c.parity << c.stop;
        if (!c.valid) continue;
        EXPECT_EQ(t.c_cflag & mask, c.expected) << c.baud;
        EXPECT_TRUE(t.c_cflag & CLOCAL);
        EXPECT_TRUE(t.c_cflag & CREAD);
        EXPECT_TRUE(t.c_cflag & HUPCL) << "flags outside the settings stay";
        EXPECT_EQ(cfgetospeed(&t), c.speed) << c.baud;
        EXPECT_EQ(cfgetispeed(&t), c.speed) << c.baud;
        EXPECT_EQ(t.c_lflag & (ICANON | ECHO | ISIG), 0u);
        EXPECT_EQ(t.c_iflag & (IXON | ICRNL | INPCK), 0u);
        EXPECT_EQ(t.c_oflag & OPOST, 0u);
        // With VMIN and VTIME both 0 a read returns at once with whatever is there, so the
        // terminal driver adds no waiting of its own to the port's time-outs.
        EXPECT_EQ(t.c_cc[VMIN], 0);
        EXPECT_EQ(t.c_cc[VTIME], 0);
    }
}

TEST_F(SerialPortTest, SettingsReachTheLine) {
    // A pseudo-terminal keeps speed, stop bits and flow control (it always runs 8 bits, no parity).
    struct {
        int baud, stop;
        speed_t speed;
    } cases[] = {{4800, 1, B4800}, {115200, 2, B115200}, {57600, 1, B57600}, {1200, 2, B1200}};
    TSerialPort port;
    ASSERT_TRUE(port.Open("COM7"));
    for (const auto& c : cases) {
        EXPECT_TRUE(port.Configure(c.baud, 8, 'N', c.stop)) << c.baud;
        termios t = SlaveState();
        EXPECT_EQ((t.c_cflag & CSTOPB) != 0, c.stop == 2) << c.baud;
        EXPECT_EQ(cfgetospeed(&t), c.speed) << c.baud;
        EXPECT_EQ(t.c_lflag & (ICANON | ECHO), 0u) << "raw mode";
    }
    // Rates without a classic constant go through termios2 and are read back.
    for (int baud : {14400, 28800, 56000, 128000}) {
        EXPECT_TRUE(port.Configure(baud, 8, 'N', 1)) << baud;
        // The slave's speed field has no classic constant to compare with for these rates, so the
        // port's own report is checked instead.
        EXPECT_EQ(port.BaudRate(), baud);
    }
    // Going back from a rate set through termios2 must leave the line on the classic constant
    // again.
    EXPECT_TRUE(port.SetBaudRate(9600));
    termios back = SlaveState();
    EXPECT_EQ(cfgetospeed(&back), static_cast<speed_t>(B9600));

    EXPECT_TRUE(port.SetCtsFlow(true));
    EXPECT_TRUE(SlaveState().c_cflag & CRTSCTS);
    EXPECT_TRUE(port.SetCtsFlow(false));
    EXPECT_FALSE(SlaveState().c_cflag & CRTSCTS);
}

TEST_F(SerialPortTest, SettingsTheDeviceDropsAreReportedAsRefused) {
    TSerialPort port;
    ASSERT_TRUE(port.Open("COM7"));
    ASSERT_TRUE(port.Configure(9600, 8, 'N', 1));
    // A pseudo-terminal silently keeps 8 bits without parity; that must not pass as success.
    EXPECT_FALSE(port.Configure(9600, 7, 'E', 1));
    EXPECT_EQ(port.LastErrorCode(), serialSettingsRefused);
    EXPECT_FALSE(port.SetParity('M'));
    EXPECT_EQ(port.LastErrorCode(), serialParityRefused);
    EXPECT_FALSE(port.SetDataBits(7));
    EXPECT_EQ(port.LastErrorCode(), serialDataBitsRefused);
    // After three refusals both the port's own values and the line must still say 8N1 at 9600; a
    // refused value may not linger in either.
    EXPECT_EQ(port.DataBits(), 8);
    EXPECT_EQ(port.Parity(), 'N');
    termios t = SlaveState();
    EXPECT_EQ(t.c_cflag & (CSIZE | PARENB), static_cast<tcflag_t>(CS8));
    EXPECT_EQ(cfgetospeed(&t), static_cast<speed_t>(B9600));
}

TEST_F(SerialPortTest, RefusedSettingsKeepTheOldOnes) {
    TSerialPort port;
    ASSERT_TRUE(port.Open("COM7"));
    ASSERT_TRUE(port.Configure(9600, 8, 'N', 1));
    const termios before = SlaveState();
    // Each row makes one bad change to a port running at 9600 8N1. Configure reports the general
    // code whichever value was bad, while the setters for stop bits, parity and data bits have
    // their own; SetBaudRate shares the general one.
    struct {
        const char* what;
        bool (*apply)(TSerialPort&);
        int code;
    } cases[] = {
        {"1.5 stop bits", [](TSerialPort& p) { return p.SetStopBits(15); }, serialStopBitsRefused},
        {"1.5 stop bits at once", [](TSerialPort& p) { return p.Configure(4800, 8, 'N', 15); }, serialSettingsRefused},
        {"unknown parity", [](TSerialPort& p) { return p.SetParity('X'); }, serialParityRefused},
        {"4 data bits", [](TSerialPort& p) { return p.SetDataBits(4); }, serialDataBitsRefused},
        {"9 data bits", [](TSerialPort& p) { return p.SetDataBits(9); }, serialDataBitsRefused},
        {"too fast", [](TSerialPort& p) { return p.SetBaudRate(5000000); }, serialSettingsRefused},
        {"no baud rate", [](TSerialPort& p) { return p.SetBaudRate(0); }, serialSettingsRefused},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(c.apply(port)) << c.what;
        EXPECT_EQ(port.LastErrorCode(), c.code) << c.what;
        EXPECT_EQ(port.BaudRate(), 9600) << c.what;
        EXPECT_EQ(port.DataBits(), 8) << c.what;
        EXPECT_EQ(port.Parity(), 'N') << c.what;
        EXPECT_EQ(port.StopBits(), 1) << c.what;
        termios after = SlaveState();
        // The full flag word is compared so that a half-applied change shows up: Configure(4800,
        // 8, 'N', 15) must not leave the line at 4800 just because only the stop bits were bad.
        EXPECT_EQ(after.c_cflag, before.c_cflag) << c.what;
        EXPECT_EQ(cfgetospeed(&after), cfgetospeed(&before)) << c.what;
    }
}

TEST_F(SerialPortTest, SettingsStoredWhileClosedAreUsedByOpen) {
    TSerialPort port;
    // An open port refuses 15 at once, but a closed one accepts it unchecked, and the error
    // appears only when Open tries to apply it.
    EXPECT_TRUE(port.Configure(4800, 8, 'N', 15)) << "a closed port only stores";
    EXPECT_FALSE(port.Open("COM7"));
    EXPECT_EQ(port.LastErrorCode(), serialSetStateFailed);
    EXPECT_FALSE(port.IsOpen());

    // A device that takes only part of the wanted state is left as it was found.
    termios found = SlaveState();
    // The pseudo-terminal would take 4800 and raw mode but not 7E1, so the failed Open has to undo
    // the parts that did go through.
    EXPECT_TRUE(port.Configure(4800, 7, 'E', 1));
    EXPECT_FALSE(port.Open("COM7"));
    EXPECT_EQ(port.LastErrorCode(), serialSetStateFailed);
    termios after = SlaveState();
    EXPECT_EQ(after.c_lflag, found.c_lflag);
    EXPECT_EQ(cfgetospeed(&after), cfgetospeed(&found));
    // Replaces the stored 7E1, which would make the next Open fail as well.
    EXPECT_TRUE(port.Configure(4800, 8, 'N', 1));

    EXPECT_TRUE(port.SetStopBits(2));
    EXPECT_TRUE(port.SetBaudRate(19200));
    ASSERT_TRUE(port.Open("COM7"));
    termios t = SlaveState();
    EXPECT_TRUE(t.c_cflag & CSTOPB);
    EXPECT_EQ(cfgetospeed(&t), static_cast<speed_t>(B19200));
}

TEST_F(SerialPortTest, CloseGivesBackTheStateFoundAtOpen) {
    termios cooked = SlaveState();
    cooked.c_lflag |= ICANON | ECHO;
    // 2400 differs from the 57600 the port will use, so finding it again after Close can only mean
    // that the old state was put back.
    cfsetospeed(&cooked, B2400);
    ASSERT_EQ(tcsetattr(slaveFd, TCSANOW, &cooked), 0);

    TSerialPort port;
    ASSERT_TRUE(port.Configure(57600, 8, 'N', 1));
    ASSERT_TRUE(port.Open("COM7"));
    EXPECT_EQ(SlaveState().c_lflag & ICANON, 0u);
    ASSERT_TRUE(port.Close());
    termios after = SlaveState();
    EXPECT_TRUE(after.c_lflag & ICANON);
    EXPECT_EQ(cfgetospeed(&after), static_cast<speed_t>(B2400));
}

TEST_F(SerialPortTest, ReadsEndAtTheirTimeOuts) {
    TSerialPort port;
    ASSERT_TRUE(port.Open("COM7"));
    char buf[16] = {};

    // Nothing comes: the total time-out ends the read with 0 bytes.
    port.SetTimeouts(TSerialTimeouts{0, 0, 30, 0, 250});
    // Running out of time is not an error: the result is 0, not -1.
    EXPECT_EQ(port.Read(buf, 10), 0);

    // Bytes that arrive during the read are taken.
    port.SetTimeouts(TSerialTimeouts{0, 0, 60 * 1000, 0, 250});
    // The write may come before or during the Read; either way the read ends as soon as its 3
    // bytes are there, long before the total time-out of 60 * 1000.
    std::thread radio([this] { WriteMaster("ID;"); });
    EXPECT_EQ(port.Read(buf, 3), 3);
    radio.join();
    EXPECT_EQ(std::string(buf, 3), "ID;");

    // Fewer bytes than asked: with no total time-out only the interval time-out can end the read (without
    // it the read would wait for the seven bytes more for ever).
    port.SetTimeouts(TSerialTimeouts{15, 0, 0, 0, 250});
    WriteMaster("IF;");
    pollfd p{port.Fd(), POLLIN, 0};
    // Makes sure data is there before the read starts. Of the 10 bytes asked for 3 come, and the
    // silence after them ends the read with 3.
    ASSERT_EQ(poll(&p, 1, Bound), 1);
    EXPECT_EQ(port.Read(buf, 10), 3);
    EXPECT_EQ(std::string(buf, 3), "IF;");
}

TEST_F(SerialPortTest, AVanishedDeviceFailsTheRead) {
    TSerialPort port;
    ASSERT_TRUE(port.Open("COM7"));
    // Closing the only master descriptor hangs up the slave, as when a device is pulled out. The
    // read must then fail with -1 rather than pass for a time-out with 0 bytes.
    close(master);
    master = -1;
    char buf[4];
    EXPECT_EQ(port.Read(buf, 4), -1);
    EXPECT_EQ(port.LastErrorCode(), serialReadFailed);
    // Close may be unable to restore the old settings on a vanished device, so either outcome is
    // accepted, but the port must count as closed afterwards.
    EXPECT_TRUE(port.Close() || port.LastErrorCode() == serialSetStateFailed);
    EXPECT_FALSE(port.IsOpen());
}

TEST_F(SerialPortTest, ModemLinesAreStoredAndAppliedWhereTheDeviceHasThem) {
    TSerialPort port;
    EXPECT_TRUE(port.SetDTR(true));  // closed: stored
    EXPECT_TRUE(port.SetRTS(true));
    EXPECT_TRUE(port.Dtr());
    // The stored DTR and RTS cannot be applied to a pseudo-terminal, yet Open succeeds; only an
    // explicit change on the open port reports the failure.
    ASSERT_TRUE(port.Open("COM7")) << "a device without modem lines still opens";
    // A pseudo-terminal has no modem lines: setting one is reported, not pretended.
    EXPECT_FALSE(port.SetDTR(false));
    EXPECT_EQ(port.LastErrorCode(), serialSetStateFailed);
    // The refused modem line leaves the port usable, and it still closes normally.
    EXPECT_TRUE(port.Close());
}

}  // namespace
