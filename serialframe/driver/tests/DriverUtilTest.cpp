// The drivers' shared logic without a port: settings text, port description, VFO memories and
// their selection, presets, and the utility functions.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "serialframe/driver/Radiodriver.h"
#include "serialframe/driver/Utilfcn.h"
#include "serialframe/driver/Vfomemory.h"

using namespace radiodriver;

TEST(DeviceSettingsTest, FieldsAreReadWithEmptyFieldsSkipped) {
    struct TCase {
        const char* Text;
        int Baud;
        int DataBits, StopBits, Parity;
        bool Rts, Dtr;
    };
    // Expected codes: stop bits 0, 1 and 2 stand for 1, 1.5 and 2; parity 0 to 4 for none, odd,
    // even, mark and space. Values outside the known ones fall back: 9 data bits to 8, 3 stop bits
    // to 0, an unknown parity word to 2. In the line code a P before R turns RTS off and a P
    // before D turns DTR off; without a code both are on.
    const TCase cases[] = {
        // An empty seventh field shifts the line code into the unread seventh place.
        {"TS-480,Ambry,4800,8,1,NONE,,PRPD", 4800, 8, 0, 0, true, true},
        {"TS-480,Ambry,9600,7,1.5,space,X,PRND", 9600, 7, 1, 4, false, true},
        {"M,D,19200,6,2,odd,X,PRPD", 19200, 6, 2, 1, false, false},
        {"M,D,38400,9,3,Mark,X,NRPD", 38400, 8, 0, 3, true, false},
        {"M,D,57600,5,1,whatever,X,NRND", 57600, 5, 0, 2, true, true},
        {"M,D,1200,4,2.0,none,X", 1200, 4, 2, 0, true, true},
    };
    // The settings text is added to each check so that a failure names its row.
    for (const TCase& c : cases) {
        const TDeviceSettings s = TDeviceSettings::Parse(c.Text);
        EXPECT_EQ(s.Baud, c.Baud) << c.Text;
        EXPECT_EQ(s.DataBits, c.DataBits) << c.Text;
        EXPECT_EQ(s.StopBits, c.StopBits) << c.Text;
        EXPECT_EQ(s.Parity, c.Parity) << c.Text;
        EXPECT_EQ(s.RtsOn, c.Rts) << c.Text;
        EXPECT_EQ(s.DtrOn, c.Dtr) << c.Text;
    }
    // A text that ends after two fields must still give its model.
    EXPECT_EQ(TDeviceSettings::Parse("TS-480,Ambry").Model, "TS-480");
}

// The stop bits and parity are passed as the codes that Parse() yields, so 0 reads "1 Stopbit" and
// 1 reads "1.5 Stopbits". With 4 data bits the text leaves the data bits out.
TEST(DeviceSettingsTest, PortDescription) {
    EXPECT_EQ(PortDescription("COM3", 4800, 8, 2, 0), "COM3, 4800 Baud, 8 Databits, 2 Stopbits, No parity");
    EXPECT_EQ(PortDescription("COM1", 9600, 4, 1, 4), "COM1, 9600 Baud, 1.5 Stopbits, Space parity");
    EXPECT_EQ(PortDescription("COM2", 1200, 7, 0, 2), "COM2, 1200 Baud, 7 Databits, 1 Stopbit, Even parity");
}

TEST(VfoMemoryTest, TextFormsAndSortOrder) {
    EXPECT_EQ(TVFOMemory::FromText("LDATA,7040").label, "LDAT");
    // The empty middle field is skipped, so 14250 counts as the second field.
    EXPECT_EQ(TVFOMemory::FromText("USB,,14250").frequencyKhz, 14250);
    EXPECT_EQ(TVFOMemory::FromText("CW").frequencyKhz, 0);
    EXPECT_EQ(TVFOMemory::FromText("CW,x1").frequencyKhz, 0);
    EXPECT_EQ(TVFOMemory::FromText("").label, "");
    EXPECT_EQ(TVFOMemory("USB", 14250).Text(), "USB,14250");

    // "cw" and "CW" are equal labels, so the kilohertz decide and 7005 comes before 7010. An order
    // that minded case would put "cw" behind "USB".
    TVFOMemoryList list;
    list.Add({"USB", 14250});
    list.Add({"cw", 7010});
    list.Add({"CW", 7005});
    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(list.At(0).Text(), "CW,7005");
    EXPECT_EQ(list.At(1).Text(), "cw,7010");
    EXPECT_EQ(list.At(2).Text(), "USB,14250");
}

// The memories are added in reverse order, so row 1 is "USB" only because the list sorts them.
TEST(VfoMemoryTest, SelectionRowsAndChoice) {
    TVFOMemoryList list;
    list.Add({"USB", 14250});
    list.Add({"CW", 7005});
    TMemorySelection selection;
    selection.Activate(&list);
    ASSERT_EQ(selection.Rows().size(), 2u);
    EXPECT_EQ(selection.Rows()[0], (std::pair<std::string, std::string>{"CW", "7005"}));
    EXPECT_EQ(selection.InitialRow(), 0);
    // A refused row must not count as a choice.
    EXPECT_FALSE(selection.Choose(-1));
    EXPECT_FALSE(selection.chosen);
    EXPECT_TRUE(selection.Choose(1));
    EXPECT_TRUE(selection.chosen);
    EXPECT_EQ(selection.chosenLabel, "USB");
    EXPECT_EQ(selection.chosenKhz, 14250);
    // Activating without a list must drop both the earlier choice and the old rows.
    selection.Activate(nullptr);
    EXPECT_FALSE(selection.chosen);
    EXPECT_EQ(selection.InitialRow(), -1);
}

TEST(PresetsTest, SortedAsTextKeptOnceAndRoundTripThroughAFile) {
    TFrequencyPresets presets;
    presets.Add("14048");
    presets.Add("14048");
    presets.Add("21020");
    presets.Add("7040");
    // The second "14048" is ignored. The order is that of text, not of numbers: "7040" comes last
    // because '7' is above '1' and '2'.
    ASSERT_EQ(presets.Count(), 3);
    EXPECT_EQ(presets.At(0), "14048");
    EXPECT_EQ(presets.At(2), "7040");

    const std::string path = (std::filesystem::temp_directory_path() / "tovra-presets-test.txt").string();
    ASSERT_TRUE(presets.SaveToFile(path));
    // The appended lines bring one new preset and one duplicate, with CR LF ends. They rely on the
    // saved file ending in a line break; otherwise "3530" would run on from "7040".
    std::ofstream(path, std::ios::app) << "3530\r\n14048\r\n";
    TFrequencyPresets loaded;
    loaded.Add("28010");
    ASSERT_TRUE(loaded.LoadFromFile(path));
    // The four are 14048, 21020, 3530 and 7040; the "28010" added before loading is gone because a
    // load replaces the presets.
    EXPECT_EQ(loaded.Count(), 4);
    EXPECT_EQ(loaded.At(1), "21020");
    EXPECT_EQ(loaded.At(2), "3530");
    EXPECT_FALSE(loaded.LoadFromFile(path + ".missing"));
    EXPECT_EQ(loaded.Count(), 4);
    std::filesystem::remove(path);
}

TEST(DriverUtilTest, FrequencyTexts) {
    EXPECT_EQ(FormatFrequencyText(14025000), "14.025.000");
    EXPECT_EQ(FormatFrequencyText(7000500), "7.000.500");
    // Below 1 MHz the megahertz group still shows one zero, and the later groups keep three
    // digits.
    EXPECT_EQ(FormatFrequencyText(50000), "0.050.000");
    EXPECT_EQ(FormatFrequencyText(0), "0.000.000");
    EXPECT_EQ(ParseFrequencyText("."), 0);
    EXPECT_EQ(ParseFrequencyText(""), 0);
    EXPECT_EQ(ParseFrequencyText("14.025.000"), 14025000);
    // Leading zeros do not change the decimal reading, and since points are simply removed, a
    // missing one does no harm either.
    EXPECT_EQ(ParseFrequencyText("0014.025.000"), 14025000);
    EXPECT_EQ(ParseFrequencyText("14025.000"), 14025000);
    // A stray letter gives no value at all, unlike the empty text, which gives 0.
    EXPECT_FALSE(ParseFrequencyText("14.0x5").has_value());
    EXPECT_EQ(DigitValue('7'), 7);
    // '0' and a character that is no digit give the same result, so a caller can't tell them apart
    // by it.
    EXPECT_EQ(DigitValue('0'), 0);
    EXPECT_EQ(DigitValue('a'), 0);
}

TEST(DriverUtilTest, PanelBands) {
    EXPECT_EQ(PanelBandOfFrequency(14000000), 20);
    // The upper edge belongs to the band.
    EXPECT_EQ(PanelBandOfFrequency(54000000), 6);
    // 10.125 MHz and 18.1 MHz lie in the 30 m and 17 m bands, which the panel leaves out.
    EXPECT_EQ(PanelBandOfFrequency(10125000), 0);
    EXPECT_EQ(PanelBandOfFrequency(18100000), 0);
    EXPECT_EQ(PanelBandStartHz(80), 3500000);
    EXPECT_EQ(PanelBandStartHz(30), 0);
    // with2m is left at false, so the cycle has seven bands and wraps between 6 and 160. Downwards
    // from 160 the index is (0 + 6) % 7 = 6, the 6 m row.
    EXPECT_EQ(NextPanelBand(6, true), 160);
    EXPECT_EQ(NextPanelBand(160, false), 6);
    EXPECT_EQ(NextPanelBand(40, true), 20);
    EXPECT_EQ(NextPanelBand(20, false), 40);
    EXPECT_EQ(NextPanelBand(30, true), 0);
}

TEST(DriverUtilTest, FileDateAndAboutTexts) {
    EXPECT_EQ(FileDateTime("/nonexistent/file.pdf"), 0.0);
    const std::string path = (std::filesystem::temp_directory_path() / "tovra-filedate-test.txt").string();
    // The temporary stream is destroyed at the end of this statement, so the file is written and
    // closed before its date is read.
    std::ofstream(path) << "x";
    const TDateTime date = FileDateTime(path);
    EXPECT_GT(date, EncodeDate(2000, 1, 1));
    int h, m, s, ms;
    DecodeTime(date, h, m, s, ms);
    // FileDateTime() rounds seconds down to an even number, 37 to 36 for example, so this holds
    // whenever the test runs.
    EXPECT_EQ(s % 2, 0);
    std::filesystem::remove(path);
    // An empty directory must not put a separator in front of the file name.
    EXPECT_EQ(AboutManualPath("", "TS-480.pdf"), "TS-480.pdf");
    EXPECT_EQ(AboutManualPath("/home/op/station/Devices", "TS-480_manual_E.pdf"),
              "/home/op/station/Devices/TS-480_manual_E.pdf");
    EXPECT_EQ(AboutWebAddress(std::string(120, 'w')).size(), 99u);
}
