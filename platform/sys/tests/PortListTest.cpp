// The port list and name resolution: table names first, then unlisted devices under names that map
// back to the same devices; COMn without an entry is ttyS(n-1).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TempDir.h"
#include "platform/core/Paths.h"
#include "platform/sys/PortList.h"

namespace {

class PortListTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(dev.Path().empty());
        for (const char* node : {"ttyS0", "ttyS3", "ttyUSB0", "ttyUSB1", "ttyACM1",  // serial devices
                                 "ttySX", "ttyUSB", "tty1", "ttyprintk", "null"})     // not serial ports
            dev.Write(node, "");
        SetSerialDeviceFolderForTests(dev.Path());
        SetProgramFolderForTests(program.Path());
    }
    void TearDown() override {
        SetSerialDeviceFolderForTests("");
        SetProgramFolderForTests("");
    }
    TTempDir dev;
    TTempDir program;
};

TEST_F(PortListTest, WithoutATableDevicesKeepOrTakeComNames) {
    // ttySk keeps COM(k+1); the others fill the lowest free numbers in device order.
    EXPECT_EQ(AvailableComPorts(), (std::vector<std::string>{"COM1", "COM4", "COM2", "COM3", "COM5"}));
    struct {
        std::string name, device;
    } cases[] = {
        {"COM1", dev.File("ttyS0")},   {"COM4", dev.File("ttyS3")},   {"COM2", dev.File("ttyUSB0")},
        {"com3", dev.File("ttyUSB1")}, {"COM5", dev.File("ttyACM1")}, {"COM12", dev.File("ttyS11")},
    };
    for (const auto& c : cases) EXPECT_EQ(DevicePathForComPort(c.name), c.device) << c.name;
}

TEST_F(PortListTest, TableNamesComeFirstAndEveryNameFindsItsDevice) {
    program.Write("serialports.DAT",
                  "COM3=" + dev.File("ttyUSB1") + "\r\n"
                  "com9 = " + dev.File("ttyACM5") + "\n"  // device missing: not offered, name still taken
                  "COM10=relative/ttyUSB0\n"               // not a device path: ignored
                  "just a line\n"
                  "COM4=" + dev.File("ttyUSB0") + "\n"
                  "COM4=" + dev.File("ttyACM1") + "\n");    // a later line wins
    EXPECT_EQ(AvailableComPorts(), (std::vector<std::string>{"COM3", "COM4", "COM1", "COM2", "COM5"}));
    struct {
        std::string name, device;
    } cases[] = {
        {"COM3", dev.File("ttyUSB1")},
        {"com4", dev.File("ttyACM1")},
        {"COM1", dev.File("ttyS0")},
        {"COM2", dev.File("ttyS3")},     // its own COM4 belongs to the table
        {"COM5", dev.File("ttyUSB0")},   // listed only under a name the table replaced
        {"COM9", dev.File("ttyACM5")},   // the table's device, present or not
        {"COM10", dev.File("ttyS9")},
        {"\\\\.\\COM3", dev.File("ttyUSB1")},
        {" COM3 ", dev.File("ttyUSB1")},
        {"/dev/pts/7", "/dev/pts/7"},
        {"COM0", ""},
        {"LPT1", ""},
        {"COMX", ""},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(DevicePathForComPort(c.name), c.device) << c.name;
}

TEST_F(PortListTest, AnEmptyDeviceFolderOffersOnlyPresentTableEntries) {
    TTempDir empty;
    SetSerialDeviceFolderForTests(empty.Path());
    EXPECT_TRUE(AvailableComPorts().empty());
    program.Write("SerialPorts.dat", "COM7=" + dev.File("ttyUSB0") + "\nCOM8=" + empty.File("ttyUSB9") + "\n");
    EXPECT_EQ(AvailableComPorts(), std::vector<std::string>{"COM7"});
}

}  // namespace
