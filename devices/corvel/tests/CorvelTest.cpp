// The binary Yaesu driver: the command blocks of each model, the replies it counts and decodes,
// the request gate and the panel operations (against emulated radios: tools/radioemu/tests).
#include <gtest/gtest.h>

#include "devices/corvel/Corvel.h"
#include "interfaces/RadioBinding.h"
#include "interfaces/RadioExports.h"
#include "platform/sys/ModuleLoader.h"
#include "serialframe/driver/tests/DriverTestSupport.h"
#include "serialframe/driver/tests/FakePanelView.h"
#include "platform/core/tests/HangBound.h"

namespace {

using corvel::TYaesuRadio;

// Checks the driver at three levels: TYaesuRadio objects built by MakeRadio with no port open,
// radios connected to a pseudo-terminal through a module that does not poll, and the exported
// functions themselves. The object tests set public fields, then compare commandBlock or feed
// reply bytes and read the decoded fields. The line tests go through ConnectQuiet, which leaves an
// empty line and an open request gate, and then read five-byte blocks in the order they were
// written. A block that nobody reads turns up in the next comparison, so each expectation also
// shows that nothing extra was sent before it.
std::string BlockHex(const std::array<uint8_t, 5>& block) {
    return TDriverTestBase::Hex(std::string(block.begin(), block.end()));
}

// The radio holds mutexes and can be neither copied nor moved, so it has to be returned directly
// as the unnamed result; a named local here would not compile. The fourth settings field, 8, is
// the data bits.
TYaesuRadio MakeRadio(const std::string& model) {
    return TYaesuRadio(TYaesuRadio::ReadSettings((model + ",Corvel,4800,8,2,NONE,X,NRND").c_str()));
}

class CorvelTest : public ::testing::Test, public TDriverTestBase {
protected:
    // The module without its polling thread, so that only the commands under test reach the line.
    radiodriver::TDriverDescription Quiet() {
        auto d = corvel::CorvelDescription();
        d.PollingPeriod = 0;
        return d;
    }
    // Connects radio 1 on COM5, mapped to the pseudo-terminal. The connection writes blocks of its
    // own, which are read away here, and may leave a request pending, so the gate is opened by
    // hand. Without both steps the first comparison of a test would depend on the startup traffic.
    TYaesuRadio& ConnectQuiet(const std::string& model) {
        ports.Map(5, pty.SlavePath());
        quiet.ConnectRadio(1, (model + ",Corvel,4800,8,2,NONE,X,NRND").c_str(), event.Fd(), "COM5");
        auto& radio = static_cast<TYaesuRadio&>(*quiet.Radio(1));
        SentBeforeMarker(radio, pty);  // what the connection wrote
        radio.requestAllowed = true;
        return radio;
    }
    // The next blocks written, as hex.
    std::string Blocks(int count) { return Hex(pty.Receive(static_cast<size_t>(5 * count), kHangBoundMs)); }

    // Declared before the module because members are destroyed in reverse order: the module goes
    // first, while the line its radios use still exists.
    TPtyPair pty;
    radiodriver::TRadioDriverModule quiet{Quiet()};
};

// The last digit of the frequency is lost: 7,000,005 Hz becomes 700,000 tens, written 00 70 00 00
// and sent lowest pair first as 00 00 70 00.
TEST_F(CorvelTest, FrequencyBytesArePackedTensOfHertz) {
    struct TCase {
        int32_t Hz;
        std::array<uint8_t, 4> Bytes;
    };
    for (const auto& c : {TCase{14025000, {0x00, 0x25, 0x40, 0x01}}, TCase{7000005, {0x00, 0x00, 0x70, 0x00}},
                          TCase{144200000, {0x00, 0x00, 0x42, 0x14}}, TCase{0, {0, 0, 0, 0}}})
        EXPECT_EQ(corvel::FrequencyBytes(c.Hz), c.Bytes) << c.Hz;
}

TEST_F(CorvelTest, CommandBlocksOfEachModel) {
    struct TCase {
        const char* Model;
        uint8_t Request;
        std::function<void(TYaesuRadio&)> Setup;
        const char* Block;
    };
    // In the five-byte blocks the request number is itself the last byte (10 is 0A, 138 is 8A),
    // except for FrequencyEightSeven: its 145 goes out as 01, with the digits highest first, so
    // 14,025,000 Hz is 01 40 25 00 instead of 00 25 40 01. The same setting can also differ by
    // model: selecting VFO B is 02 on the FT-1000MP and 01 on the FT-900, and the FT-920 adds 80
    // to the mode while VFO B is selected. The TS-480 row expects a block with mode byte 00, not a
    // refusal.
    const TCase cases[] = {
        {"FT-1000MP", corvel::MainFrequency, [](TYaesuRadio& r) { r.vfoAValue = 14025000; }, "00 25 40 01 0A"},
        {"FT-817", corvel::FrequencyEightSeven, [](TYaesuRadio& r) { r.vfoAValue = 14025000; }, "01 40 25 00 01"},
        {"FT-857", corvel::FrequencyEightSeven, [](TYaesuRadio& r) { r.vfoAValue = 144200000; }, "14 42 00 00 01"},
        {"FT-1000MP", corvel::SubFrequency, [](TYaesuRadio& r) { r.vfoBValue = 7025000; }, "00 25 70 00 8A"},
        {"FT-1000MP", corvel::Mode, [](TYaesuRadio& r) { r.requestedModeIndex = 3; }, "00 00 00 04 0C"},  // AM
        {"FT-1000MP", corvel::Mode, [](TYaesuRadio& r) { r.requestedModeIndex = 4; }, "00 00 00 06 0C"},  // FM
        {"FT-1000MP", corvel::Mode, [](TYaesuRadio& r) { r.requestedModeIndex = 5; }, "00 00 00 08 0C"},  // RTTY
        {"FT-1000MP", corvel::Mode, [](TYaesuRadio& r) { r.requestedModeIndex = 6; }, "00 00 00 0A 0C"},  // PKT
        {"FT-900", corvel::Mode, [](TYaesuRadio& r) { r.requestedModeIndex = 4; }, "00 00 00 06 0C"},
        {"FT-920", corvel::Mode, [](TYaesuRadio& r) { r.requestedModeIndex = 8; }, "00 00 00 0A 0C"},
        {"FT-920", corvel::Mode, [](TYaesuRadio& r) { r.vfoASelected = false; r.requestedModeIndex = 2; },
         "00 00 00 82 0C"},
        {"FT-817", corvel::ModeEightSeven, [](TYaesuRadio& r) { r.requestedModeIndex = 6; }, "88 00 00 00 07"},
        {"FT-1000MP", corvel::Status, [](TYaesuRadio& r) { r.statusSelector = 3; }, "00 00 00 03 10"},
        {"FT-817", corvel::ReadEightSeven, [](TYaesuRadio&) {}, "00 00 00 00 03"},
        {"FT-1000MP", corvel::SelectVfo, [](TYaesuRadio& r) { r.vfoASelected = false; }, "00 00 00 02 05"},
        {"FT-900", corvel::SelectVfo, [](TYaesuRadio& r) { r.vfoASelected = false; }, "00 00 00 01 05"},
        {"FT-1000MP", corvel::SelectVfo, [](TYaesuRadio&) {}, "00 00 00 00 05"},
        {"FT-100", corvel::Split, [](TYaesuRadio& r) { r.splitOn = true; }, "00 00 00 01 01"},
        {"FT-1000MP", corvel::Filter, [](TYaesuRadio& r) { r.SetFilterText("2.0 khz"); }, "00 00 00 81 8C"},
        {"FT-100", corvel::Filter, [](TYaesuRadio& r) { r.SetFilterText("6.0 KHz"); }, "00 00 00 01 8C"},
        {"TS-480", corvel::Mode, [](TYaesuRadio& r) { r.requestedModeIndex = 5; }, "00 00 00 00 0C"},
    };
    for (const auto& c : cases) {
        // A new radio for each row, so fields set by one Setup cannot leak into the next.
        TYaesuRadio radio = MakeRadio(c.Model);
        c.Setup(radio);
        ASSERT_TRUE(radio.BuildCommand(c.Request));
        EXPECT_EQ(BlockHex(radio.commandBlock), c.Block) << c.Model << " " << int(c.Request);
    }
    TYaesuRadio radio = MakeRadio("FT-1000MP");
    // A request number that BuildCommand does not know is reported by false, which callers can use
    // to avoid sending a stale block.
    EXPECT_FALSE(radio.BuildCommand(99));
}

TEST_F(CorvelTest, RepliesAreCountedByPositionAndDecodedPerModel) {
    // Builds a reply of zeros with the frequency from byte 1 on and the mode at a position that
    // depends on the model; byte 0 stays zero.
    auto status16 = [](std::initializer_list<int> frequency, int modeAt, int mode, int length) {
        std::string reply(static_cast<size_t>(length), '\0');
        int at = 1;
        for (int b : frequency) reply[static_cast<size_t>(at++)] = static_cast<char>(b);
        reply[static_cast<size_t>(modeAt)] = static_cast<char>(mode);
        return reply;
    };
    struct TCase {
        const char* Model;
        std::string Reply;
        int32_t Hz;
        int32_t Mode;
    };
    // The frequency coding differs by model. FT-1000MP: 01 56 68 40 is 22,440,000 units of 0.625
    // Hz, which is 14,025,000 Hz. FT-920: 00 D6 01 3B is 14,025,019 in plain hertz. FT-817: packed
    // decimal tens of hertz, highest digits first, with the mode as fifth byte. The last row shows
    // that a frequency of zero is still accepted.
    const TCase cases[] = {
        {"FT-1000MP", status16({0x01, 0x56, 0x68, 0x40}, 7, 2, 16), 14025000, 2},
        {"FT-1000MP", status16({0x01, 0x56, 0x68, 0x45}, 7, 9, 16), 14025000, 6},  // low bits dropped; PKT
        {"FT-920", status16({0x00, 0xD6, 0x01, 0x3B}, 7, 0x40, 28), 14025019, 1},    // a 0x3B byte counts too
        {"FT-817", TDriverTestBase::Bytes({0x01, 0x40, 0x25, 0x00, 0x03}), 14025000, 3},
        {"FT-817", TDriverTestBase::Bytes({0x00, 0x00, 0x00, 0x00, 0x01}), 0, 1},
    };
    for (const auto& c : cases) {
        TYaesuRadio radio = MakeRadio(c.Model);
        radio.Event = event.Fd();
        // The request is only built, not sent, as no port is open; the reply is then fed in by
        // hand.
        radio.BuildCommand(corvel::Status);
        // Reset just before feeding, so that the wait below can only succeed through this reply.
        event.Reset();
        Feed(radio, c.Reply);
        EXPECT_TRUE(event.Wait(0)) << c.Model;
        EXPECT_EQ(radio.Frequency.load(), c.Hz) << c.Model;
        EXPECT_EQ(radio.ModeIndex.load(), c.Mode) << c.Model;
    }

    // The FT-100 takes its reply as complete at the byte after it.
    TYaesuRadio ft100 = MakeRadio("FT-100");
    ft100.Event = event.Fd();
    event.Reset();
    std::string reply = status16({0x00, 0xAB, 0x34, 0x20}, 5, 3, 16);  // 11,220,000 / 1.25
    // The top bit of byte 9 is what makes splitOn true below.
    reply[9] = static_cast<char>(0x80);
    Feed(ft100, reply);
    EXPECT_FALSE(event.Wait(0));
    // The sixteen bytes above left the event unset; one more byte of any following data lets the
    // reply be handled.
    Feed(ft100, std::string(1, '\0'));
    EXPECT_TRUE(event.Wait(0));
    EXPECT_EQ(ft100.Frequency.load(), 14025000);
    EXPECT_EQ(ft100.ModeIndex.load(), 3);
    EXPECT_TRUE(ft100.splitOn);

    // After a sub-frequency change it answers both VFOs in 32 bytes, which now fit.
    TYaesuRadio both = MakeRadio("FT-100");
    both.statusSelector = 3;
    both.BuildCommand(corvel::Status);
    std::string bothReply = status16({0x00, 0xAB, 0x34, 0x20}, 5, 1, 32);
    // The second VFO's frequency lies sixteen bytes after the first one's, at 17 to 20. 00 55 C1
    // 20 is 5,620,000 units of 1.25 Hz, which is 7,025,000 Hz.
    bothReply[17] = 0x00, bothReply[18] = 0x55, bothReply[19] = static_cast<char>(0xC1), bothReply[20] = 0x20;
    Feed(both, bothReply + std::string(1, '\0'));
    EXPECT_EQ(both.vfoAValue, 14025000);
    EXPECT_EQ(both.vfoBValue.load(), 7025000);
}

TEST_F(CorvelTest, SendingFollowsTheRequestGate) {
    TYaesuRadio& radio = ConnectQuiet("FT-1000MP");
    quiet.ChangeFrequency(1, 14025000);
    EXPECT_EQ(Blocks(1), "00 25 40 01 0A");
    // 60 MHz is beyond this model's range and must write nothing, so the next block read is
    // already the one for 7,000,005 Hz.
    quiet.ChangeFrequency(1, 60000000);
    quiet.ChangeFrequency(1, 7000005);
    EXPECT_EQ(Blocks(1), "00 00 70 00 0A");
    quiet.ChangeMode(1, 5);
    // A mode change is followed by a status request, which closes the gate; the frequency changes
    // above sent no such request.
    EXPECT_EQ(Blocks(2), "00 00 00 08 0C 00 00 00 02 10");
    quiet.ReadFrequency(1);  // a request is awaited: nothing more
    EXPECT_EQ(SentBeforeMarker(radio, pty), "");
    uint8_t empty[1];
    radio.Receive(empty, 0);  // the reply time-out opens the gate again
    quiet.ReadMode(1);
    EXPECT_EQ(Blocks(1), "00 00 00 02 10");
    // ReadMode has closed the gate again and no reply comes, so it is opened by hand. The
    // sub-frequency change then asks for status with selector 3 in place of 2.
    radio.requestAllowed = true;
    radio.SetSubFrequency(7025000);
    EXPECT_EQ(Blocks(2), "00 25 70 00 8A 00 00 00 03 10");
}

TEST_F(CorvelTest, PanelOperations) {
    {
        TYaesuRadio& radio = ConnectQuiet("FT-900");
        TFakePanelView view;
        radio.BindPanel(&view);
        EXPECT_EQ(view.modes.size(), 5u);
        radio.SetPanelFrequency(1, 7050000);  // VFO A is selected: only stored
        EXPECT_EQ(SentBeforeMarker(radio, pty), "");
        radio.SwitchVfo();
        // In order: select VFO B, tune it to the 7,050,000 Hz stored earlier, set its mode, ask
        // for status. The stored value reaches the radio only at this switch.
        EXPECT_EQ(Blocks(4), "00 00 00 01 05 00 50 70 00 0A 00 00 00 00 0C 00 00 00 02 10");
        EXPECT_EQ(view.frequency[1], "7.050.000");
        radio.ToggleLock(1);  // the FT-900 has one lock: VFO A's value goes
        EXPECT_EQ(Blocks(1), "00 00 00 00 04");
        // Disconnects while the bound view, a local of this block, still exists, and frees radio
        // number 1 for the next block. The radio reference must not be used afterwards.
        quiet.DisconnectRadio(1);
    }
    {
        TYaesuRadio& radio = ConnectQuiet("FT-1000MP");
        radio.SetPanelFrequency(1, 7025000);  // the sub VFO, with both VFOs asked for
        EXPECT_EQ(Blocks(2), "00 25 70 00 8A 00 00 00 03 10");
        // The sub frequency goes straight to the radio, while the panel's own entry keeps its
        // initial 14,030,000.
        EXPECT_EQ(radio.panelFrequency[1], 14030000);
        quiet.DisconnectRadio(1);
    }
    {
        TYaesuRadio& radio = ConnectQuiet("FT-817");
        radio.ToggleSplit();
        radio.ToggleLock(0);
        EXPECT_FALSE(radio.splitOn);
        radio.SwitchVfo();  // no VFO-select block, only tuning
        // Two blocks and no others: the split and lock calls above wrote nothing. 14,030,000 Hz
        // goes out as 01 40 30 00.
        EXPECT_EQ(Blocks(2), "01 40 30 00 01 00 00 00 00 07");
        quiet.DisconnectRadio(1);
    }
    TYaesuRadio ft100 = MakeRadio("FT-100");
    TFakePanelView view;
    // Set to true first, so that false afterwards proves that binding wrote it.
    view.locksEnabled = true;
    ft100.BindPanel(&view);
    EXPECT_FALSE(view.locksEnabled);
}

TEST_F(CorvelTest, ModelListsThroughTheExports) {
    CONNECTRADIO(1, const_cast<char*>("FT-920,Corvel,4800,8,2,NONE,X,NRND"), -1, const_cast<char*>("NONE"));
    CONNECTRADIO(2, const_cast<char*>("FT-2000,Corvel,4800,7,2,NONE,X,NRND"), -1, const_cast<char*>("NONE"));
    char name[10];
    // Index 9 is the FT-920's last mode; the next index gives an empty text rather than an error.
    GETMODENAMEATINDEX(1, 9, name, 9);
    EXPECT_STREQ(name, "FDATA");
    GETMODENAMEATINDEX(1, 10, name, 9);
    EXPECT_STREQ(name, "");
    int32_t count = 0;
    GETNUMMODES(2, &count);
    EXPECT_EQ(count, 7);
    // Starts at 1, so that the 0 expected below must have been written by the call.
    uint8_t yes = 1;
    SUPPORTSRIT(&yes);
    EXPECT_EQ(yes, 0);
    SUPPORTSMORECONTROLS(1, &yes);
    EXPECT_EQ(yes, 0);
    EXPECT_EQ(corvel::CorvelModule().Radio(2)->DataBits, 7);
    // The exports act on the object that CorvelModule returns, not on a fixture member, so the
    // radios are taken off it here.
    DISCONNECTRADIO(1);
    DISCONNECTRADIO(2);
}

// Loads the built library itself, so a missing export shows up here even when the code behind it
// links into the tests. GETKEYERSPEED has to be absent.
TEST(CorvelModuleTest, TheModuleExportsItsInterface) {
    TModuleHandle module;
    ASSERT_TRUE(module.Load(TOVRA_DRIVER_FILE)) << module.LastError();
    EXPECT_NE(module.GetProc("CHANGESUBFREQUENCY"), nullptr);
    EXPECT_NE(module.GetProc("GETSUBFREQUENCY"), nullptr);
    EXPECT_EQ(module.GetProc("GETKEYERSPEED"), nullptr);
}

TEST(CorvelModuleTest, TheDemoInstallationOffersEveryModel) {
    ExpectDemoModelsKnown("Corvel.dll", 8, [](const std::string& s) { return std::make_unique<TYaesuRadio>(TYaesuRadio::ReadSettings(s.c_str())); });
}

}  // namespace
