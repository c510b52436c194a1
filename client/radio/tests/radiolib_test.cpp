// The host's binding of a radio driver file: the 73 names, a stripped driver's missing list and
// neutral answers with their messages, connecting and disconnecting, and messages asked for on a
// listener thread reaching the main thread.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <thread>

#include "client/radio/Radiolib.h"
#include "interfaces/tests/DoubleFiles.h"
#include "platform/sys/Event.h"
#include "platform/sys/Thread.h"
#include "platform/ui/Messages.h"
#include "platform/ui/tests/BoxWatcher.h"
#include "serialframe/tests/PtyTestSupport.h"
#include "tools/radioemu/Radioemu.h"
#include "platform/core/tests/HangBound.h"

namespace {

using tovra::interfaces::TRadioBinding;

const std::string DoublesDir = TOVRA_DOUBLES_DIR;
const std::string DriversDir = TOVRA_TEST_DRIVERS_DIR;

class RadioLibTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id in the name keeps test processes running side by side from sharing a
        // journal. The remove below clears a file left by an earlier process that had the same id.
        journal = (std::filesystem::temp_directory_path() / ("tovra-radiolib-" + std::to_string(getpid()))).string();
        std::filesystem::remove(journal);
        setenv("TOVRA_STUB_JOURNAL", journal.c_str(), 1);
    }
    void TearDown() override {
        unsetenv("TOVRA_STUB_JOURNAL");
        std::filesystem::remove(journal);
    }
    std::vector<std::string> Journal() { return tovra::doubles::ReadDoubleJournal(journal); }

    std::string journal;
    TBoxWatcher messages{TBoxWatcher::kReadAfterwards};
};

TEST_F(RadioLibTest, AFullDriverBindsAllSeventyThreeNamesAndConnects) {
    TRadioLib lib(DoublesDir + "/StubRadio");
    EXPECT_EQ(lib.DriverPath(), DoublesDir + "/StubRadio.dll");
    ASSERT_TRUE(lib.ConnectRadio(2, "TS-480", "TS-480,StubRadio.dll,9600,8,1,NONE,X,NRND", 17, "COM3"));
    EXPECT_EQ(lib.Calls().Count(), 73);
    EXPECT_EQ(lib.Calls().BoundCount(), 73);
    EXPECT_TRUE(lib.BindExports());
    EXPECT_TRUE(lib.HasKeyerSpeed());
    EXPECT_TRUE(lib.HasPigKnobConfig());
    const std::vector<std::string> calls = Journal();
    // There are just two entries: binding, the repeated BindExports and the two Has questions call
    // nothing that the double records. The driver is told its directory after the connect, not
    // before it.
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0], "StubRadio|CONNECTRADIO|side=2|settings=TS-480,StubRadio.dll,9600,8,1,NONE,X,NRND|event=17|port=COM3");
    EXPECT_EQ(calls[1], "StubRadio|SETRADIODIRECTORY|directory=" + DoublesDir);

    // The repeat text loses its lower-case letters, while capitals, digits, spaces and signs stay.
    // So cq and de vanish and leave their spaces, k1abc/3 becomes 1/3, and <ar> becomes <>.
    lib.SendAutoRepeatMessage(2, "CQ", "cq TEST de k1abc/3 <ar>", 1500);
    EXPECT_EQ(Journal().back(), "StubRadio|SENDAUTOREPEATMESSAGE|side=2|firstText=CQ|repeatText= TEST  1/3 <>|delayMs=1500");

    // 3 is not a side, so the call is refused with a message and the driver stays loaded. A
    // disconnect of the connected side is what unloads it.
    lib.DisconnectRadio(3);
    EXPECT_EQ(messages.LastText(), "Invalid radio ID");
    EXPECT_TRUE(lib.Loaded());
    lib.DisconnectRadio(2);
    EXPECT_EQ(Journal().back(), "StubRadio|DISCONNECTRADIO|side=2");
    EXPECT_FALSE(lib.Loaded());
    EXPECT_EQ(messages.Count(), 1u);
}

TEST_F(RadioLibTest, AStrippedDriverListsWhatItLacksAndEveryWrapperAnswersNeutrally) {
    TRadioLib lib(DriversDir + "/FrameTestRadioStripped.dll");
    ASSERT_TRUE(lib.ConnectRadio(1, "TEST-1", "TEST-1,FrameTestRadioStripped,9600,8,1,NONE,X,NRND", -1, "NONE"));
    EXPECT_EQ(messages.Count(), 0u);  // no SETRADIODIRECTORY: still connected
    TStringList missing;
    lib.ListMissingExports(missing);
    // The list opens with one line that is not a name, hence the 1 and the first missing name at
    // index 1. Of the 73 names this driver exports four, GETFREQUENCY among them.
    ASSERT_EQ(missing.Count(), 1 + 73 - 4);
    EXPECT_EQ(missing[1], "WEBSITEURL");
    EXPECT_EQ(missing.IndexOf("GETFREQUENCY"), -1);
    EXPECT_EQ(lib.GetFrequency(1), 0);

    // One table serves wrappers with different results: the lambdas widen each answer to int64_t,
    // and those around a wrapper without a result return 0. An empty Message means that the
    // wrapper stays silent. The seconds wrapper answers -1 because 0 is a real answer there, given
    // when the radio has just replied.
    struct TCase {
        const char* What;
        std::function<int64_t()> Call;
        int64_t Answer;
        const char* Message;
    };
    const TCase cases[] = {
        {"rit offset", [&] { return int64_t{lib.GetRitFreq(1)}; }, 0, "Library function pGetRitFreq not found"},
        {"xit on", [&] { return int64_t{lib.GetXitIsOn(1)}; }, 0, "Library function pGetXitIsOn not found"},
        {"read frequency", [&] { return int64_t{lib.ReadFrequency(1)}; }, 0, "Library function pReadFrequency not found"},
        {"read mode", [&] { return int64_t{lib.ReadMode(1)}; }, 0, "Library function pReadMode not found"},
        {"seconds", [&] { return int64_t{lib.GetSecSinceLastResponse(1)}; }, -1,
         "Library function pGetSecsinceLastResponse not found"},
        {"supports rit", [&] { return int64_t{lib.SupportsRit()}; }, 0, "RadioSupportsRit function is not available"},
        {"more controls", [&] { return int64_t{lib.SupportsMoreControls(1)}; }, 0,
         "RadioSupportsMore function is not available"},
        {"port check", [&] { return int64_t{lib.PortConnectsToRadio()}; }, 0,
         "PortConnectsToRadio function is not available"},
        {"store memory", [&] { lib.StoreVfoMemory(1, "CW,7005"); return int64_t{0}; }, 0,
         "Function StoreVFOMemory not found in DLL"},
        {"cw text", [&] { lib.SendMorseMessage(1, "CQ"); return int64_t{0}; }, 0, "This radio does not support SendMessage"},
        {"voice", [&] { lib.SendVoiceMessage(1, "CQ"); return int64_t{0}; }, 0, "This radio does not support Voice Message"},
        {"clear rit", [&] { return int64_t{lib.ClearRitFreq(1)}; }, 0, ""},
        {"keyer speed", [&] { return int64_t{lib.GetKeyerSpeed(1)}; }, 0, ""},
        {"small panel", [&] { return int64_t{lib.SupportsSmallMoreControls()}; }, 0, ""},
    };
    for (const TCase& c : cases) {
        // Without this, a wrapper that stays silent would be compared with the message of the case
        // before it.
        messages.Clear();
        EXPECT_EQ(c.Call(), c.Answer) << c.What;
        EXPECT_EQ(messages.LastText(), c.Message) << c.What;
    }
    EXPECT_TRUE(lib.GetVfoMemories(1).empty());
    EXPECT_TRUE(lib.GetModeNames(1).empty());
    EXPECT_FALSE(lib.HasKeyerSpeed());
    // The buffer starts with text in it to show that the wrapper empties it when the driver has no
    // such function. The length passed, 9, is one less than the array's size.
    char swr[10] = "leftover";
    lib.StopSwrCheck(1, swr, 9);
    EXPECT_STREQ(swr, "");
}

TEST_F(RadioLibTest, ConnectingReportsTheTruth) {
    TRadioLib missingFile(DriversDir + "/NoSuchDriver");
    EXPECT_FALSE(missingFile.ConnectRadio(1, "X", "X", -1, "COM1"));
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{"Failure loading the RadioLib"});

    // A file that is there but is no loadable module.
    const std::string broken = (std::filesystem::temp_directory_path() / "TovraBrokenDriver.so").string();
    { std::ofstream(broken) << "not a module"; }
    messages.Clear();
    // Cutting the three characters of .so and adding .dll gives the driver's name with the host's
    // usual ending. The message is the same as for a missing file.
    TRadioLib refused(broken.substr(0, broken.size() - 3) + ".dll");
    EXPECT_FALSE(refused.ConnectRadio(1, "X", "X", -1, "COM1"));
    EXPECT_EQ(messages.LastText(), "Failure loading the RadioLib");
    std::filesystem::remove(broken);

    // A driver without CONNECTRADIO loads but cannot connect.
    messages.Clear();
    // Loading and connecting are separate steps: the connect fails with a single message, yet the
    // library remains loaded afterwards.
    TRadioLib noConnect(DriversDir + "/FrameTestRadioNoConnect");
    EXPECT_FALSE(noConnect.ConnectRadio(1, "X", "X", -1, "NONE"));
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{"Library function pConnectRadio not found"});
    EXPECT_TRUE(noConnect.Loaded());
}

TEST_F(RadioLibTest, TheWholeRoadFromTheHostThroughADriverToARadio) {
    radioemu::TRadioEmulator kenwood(radioemu::TProtocol::Kenwood, "TS-480");
    ASSERT_TRUE(kenwood.Ok());
    TComPortMap ports;
    ports.Map(6, kenwood.DevicePath());
    // Declared before lib so that it is destroyed after it. The driver is given this event's
    // descriptor, which has to stay open for as long as the radio can answer.
    TEvent event;
    TRadioLib lib(DriversDir + "/FrameTestRadio");
    ASSERT_TRUE(lib.ConnectRadio(1, "TEST-1", "TEST-1,FrameTestRadio,57600,8,1,NONE,X,NRND", event.Fd(), "COM6"));
    ASSERT_TRUE(event.Wait(kHangBoundMs));  // the radio answered the start-up query
    EXPECT_EQ(lib.GetSecSinceLastResponse(1), 0);
    lib.ChangeFrequency(1, 7025000);
    ASSERT_TRUE(kenwood.WaitForCommand("FA;", kHangBoundMs));
    // Each reply signals the event; the frequency comes back with one of them, however late.
    while (lib.GetFrequency(1) != 7025000 && event.Wait(kHangBoundMs)) continue;
    // The loop above also ends when a wait times out, so the frequency has to be checked once more
    // here.
    EXPECT_EQ(lib.GetFrequency(1), 7025000);
    EXPECT_EQ(kenwood.State().FrequencyA, 7025000);
    EXPECT_EQ(lib.GetModeNames(1), (std::vector<std::string>{"LSB", "USB", "CW"}));
    // The memories are stored with USB first but come back with CW first, so the order of the list
    // is not the order of storing.
    lib.StoreVfoMemory(1, "USB,14250");
    lib.StoreVfoMemory(1, "CW,7005");
    EXPECT_EQ(lib.GetVfoMemories(1), (std::vector<std::string>{"CW,7005", "USB,14250"}));
    lib.DisconnectRadio(1);
    EXPECT_FALSE(lib.Loaded());
    EXPECT_EQ(messages.Count(), 0u);
}

TEST_F(RadioLibTest, DriverPathsAndDirectories) {
    EXPECT_EQ(TRadioLib("Ambry").DriverPath(), "Ambry.dll");
    EXPECT_EQ(TRadioLib("Ambry.DLL").DriverPath(), "Ambry.DLL");
    // A name without a separator has no directory part, and the whole file name comes back instead
    // of an empty string.
    EXPECT_EQ(TRadioLib("Ambry").DriverDirectory(), "Ambry.dll");
    EXPECT_EQ(TRadioLib("C:\\Tovra\\Devices\\Ambry.dll").DriverDirectory(), "C:\\Tovra\\Devices");
    EXPECT_EQ(RadioDriverPath("/opt/tovra/Devices", "Ambry.dll"), "/opt/tovra/Devices/Ambry.dll");
    // Only a plain file name is joined to the directory; the others give an empty path.
    // C:Ambry.dll has no separator at all and is refused for its drive prefix.
    for (const char* bad : {"", "..", "../Ambry.dll", "sub/Ambry.dll", "C:\\x\\Ambry.dll", "/lib/evil.so", "C:Ambry.dll"})
        EXPECT_EQ(RadioDriverPath("/opt/tovra/Devices", bad), "") << bad;
}

TEST_F(RadioLibTest, AMissingGetterOnAListenerThreadIsShownByTheMainThread) {
    TRadioLib lib(DriversDir + "/FrameTestRadioStripped");
    ASSERT_TRUE(lib.ConnectRadio(1, "TEST-1", "TEST-1,FrameTestRadioStripped,9600,8,1,NONE,X,NRND", -1, "NONE"));
    // Makes this test's thread the main thread. The callback does nothing, so a message handed
    // over stays pending until ServicePendingHandovers runs below.
    RegisterMainLoop([] {});
    // The wrapper has to return its neutral false without waiting for the box. The main thread is
    // blocked in join at that moment, so a wrapper that waited for it would hang the test.
    std::thread listener([&] { EXPECT_FALSE(lib.GetRitIsOn(1)); });
    listener.join();
    EXPECT_EQ(messages.Count(), 0u);
    ServicePendingHandovers();
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{"Library function pGetRitIsOn not found"});
    UnregisterMainLoop();
    lib.DisconnectRadio(1);
}

}  // namespace
