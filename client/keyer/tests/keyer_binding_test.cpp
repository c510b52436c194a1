// The keyer driver binding against the fake drivers: what reaches the driver, in which order, and the
// messages and fall-backs when a driver lacks an export or does not load.
#include <gmock/gmock.h>

#include "client/keyer/tests/keyer_fixture.h"
#include "client/keyer/Keyerlib.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST_F(KeyerTest, ConnectPassesSettingsEventPortAndTheModuleFolder) {
    TKeyerLib lib(Driver("FakeKeyer"));
    EXPECT_EQ(lib.Path(), Driver("FakeKeyer.dll"));
    ASSERT_TRUE(lib.Connect(2, "Fake Keyer", "Fake Keyer,FakeKeyer.dll,1200,PRND", 7, "COM3"));
    EXPECT_THAT(TakeJournal(), ElementsAre("CONNECTKEYER|keyer=2|settings=Fake Keyer,FakeKeyer.dll,1200,PRND|event=7|port=COM3",
                                           "SETKEYERDIRECTORY|directory=" + Path("Devices")));
    lib.Disconnect(2);
    EXPECT_FALSE(lib.Loaded());
    EXPECT_THAT(messages_.Texts(), IsEmpty());
}

// The whole text reaches the driver character by character, filtered, however long it is.
TEST_F(KeyerTest, TextsAreFilteredAndSentWhole) {
    TKeyerLib lib(Driver("FakeKeyer.dll"));
    ASSERT_TRUE(lib.Connect(1, "Fake Keyer", "", -1, "COM1"));
    TakeJournal();
    lib.SendText(1, "cq test 73");
    EXPECT_THAT(TakeJournal(), ElementsAre("APPENDCHARTOBUFFER|keyer=1|character= ", "APPENDCHARTOBUFFER|keyer=1|character= ",
                                           "APPENDCHARTOBUFFER|keyer=1|character=7",
                                           "APPENDCHARTOBUFFER|keyer=1|character=3"));
    const std::string longText = std::string(60, 'A') + " <28>5NN<24> " + std::string(30, 'B');
    lib.SendText(1, longText);
    std::string sent;
    for (const std::string& call : TakeJournal()) sent += call.back();
    EXPECT_EQ(sent, longText);
    lib.SendAutoRepeatText(1, "tu W1AW!", "CQ de W1AW k", 4000);
    EXPECT_THAT(TakeJournal(), ElementsAre("SENDAUTOREPEATMSG|keyer=1|leadText= W1AW|repeatText=CQ  W1AW |delayMs=4000"));
}

TEST(KeyerPaths, DirectoryOfPath) {
    EXPECT_EQ(DirectoryOfPath("C:\\Prog\\Devices\\K.dll"), "C:\\Prog\\Devices");
    EXPECT_EQ(DirectoryOfPath("/opt/tovra/Devices/K.dll"), "/opt/tovra/Devices");
    EXPECT_EQ(DirectoryOfPath("K.dll"), "K.dll");
}

TEST(KeyerPaths, DllIsAppendedOnlyToANameWithoutOne) {
    EXPECT_EQ(TKeyerLib("Devices/WinKey").Path(), "Devices/WinKey.dll");
    EXPECT_EQ(TKeyerLib("Devices/WinKey.DLL").Path(), "Devices/WinKey.DLL");
}

// Each stripped driver: the operation that needs the missing export, what reaches the driver and
// what the operator is told.
struct MissingCase {
    const char* Driver;
    void (*Run)(TKeyerLib&);
    std::vector<std::string> Journal;
    std::vector<std::string> Messages;
    bool LoadedAfter;
};

class MissingExportTest : public KeyerTest, public ::testing::WithParamInterface<MissingCase> {};

TEST_P(MissingExportTest, ReportsOnlyWhenNeededAndFallsBack) {
    const MissingCase& c = GetParam();
    TKeyerLib lib(Driver(c.Driver));
    ASSERT_TRUE(lib.Connect(1, "", "", -1, "COM1"));
    TakeJournal();
    EXPECT_THAT(messages_.Texts(), IsEmpty());  // nothing is reported when binding
    c.Run(lib);
    EXPECT_EQ(TakeJournal(), c.Journal);
    EXPECT_EQ(messages_.Texts(), c.Messages);
    EXPECT_EQ(lib.Loaded(), c.LoadedAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Drivers, MissingExportTest,
    ::testing::Values(
        MissingCase{"FakeKeyerNoSendMsg",
                    [](TKeyerLib& l) {
                        l.SendText(1, "TEST");
                        l.AppendChar(1, 'A');
                    },
                    {"APPENDCHARTOBUFFER|keyer=1|character=A"},
                    {"Library function pSendMsg not found"},
                    true},
        MissingCase{"FakeKeyerNoAutoRepeat", [](TKeyerLib& l) { l.SendAutoRepeatText(1, "", "CQ", 5000); }, {}, {}, true},
        MissingCase{"FakeKeyerNoDisconnect", [](TKeyerLib& l) { l.Disconnect(1); }, {}, {}, true},
        MissingCase{"FakeKeyerNoGetSpeed", [](TKeyerLib& l) { EXPECT_EQ(l.GetSpeed(1), 0); }, {},
                    {"Library function pGetSpeed not found"}, true},
        MissingCase{"FakeKeyer",
                    [](TKeyerLib& l) {
                        char info[20] = "old";
                        l.GetPortInfo(3, info, 19);
                        l.Disconnect(0);
                    },
                    {},
                    {"Invalid keyer ID", "Invalid keyer ID"},
                    true}),
    [](const auto& info) { return std::string(info.param.Driver); });

TEST_F(KeyerTest, AModuleThatDoesNotLoadFailsTheConnect) {
    for (const char* name : {"Absent", "Broken"}) {
        messages_.Clear();
        TKeyerLib lib(Driver(name));
        EXPECT_FALSE(lib.Connect(1, "", "", -1, "COM1")) << name;
        EXPECT_FALSE(lib.Loaded());
        EXPECT_THAT(messages_.Texts(), ElementsAre("Failure loading the KeyerLib")) << name;
    }
}
