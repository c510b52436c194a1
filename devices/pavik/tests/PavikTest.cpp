// The Icom driver: the CI-V frames it builds, the frames it takes and drops, the guard against
// frequency jumps and the panel operations (against the emulated radio: tools/radioemu/tests).
#include <gtest/gtest.h>

#include "platform/core/Diagnostics.h"
#include "devices/pavik/Pavik.h"
#include "interfaces/RadioExports.h"
#include "platform/sys/ModuleLoader.h"
#include "serialframe/driver/tests/DriverTestSupport.h"
#include "serialframe/driver/tests/FakePanelView.h"
#include "serialframe/driver/tests/ProbeFarEnd.h"
#include "platform/core/tests/HangBound.h"

namespace {

using pavik::TIcomRadio;

// A radio without a port: it builds and parses frames, but SendFrame gives up for want of a
// reader. The model name, the first field, decides the address.
TIcomRadio MakeRadio(const std::string& model) {
    return TIcomRadio(radiodriver::TDeviceSettings::Parse((model + ",Pavik,9600,8,1,NONE,X,NRND").c_str()));
}

// Tests either feed frames straight into a radio object or connect side 1 to a pseudo-terminal and
// read the frames the driver writes there.
class PavikTest : public ::testing::Test, public TDriverTestBase {
protected:
    // The module is a static object that outlives each test, so a radio left connected would be
    // met by the next one.
    void TearDown() override {
        DISCONNECTRADIO(1);
        DISCONNECTRADIO(2);
    }
    // The cast holds because the module's CreateRadio makes nothing but TIcomRadio.
    TIcomRadio& ConnectToPty(const char* model) {
        ports.Map(5, pty.SlavePath());
        CONNECTRADIO(1, const_cast<char*>((std::string(model) + ",Pavik,9600,8,1,NONE,X,NRND").c_str()), event.Fd(),
                     const_cast<char*>("COM5"));
        return static_cast<TIcomRadio&>(*pavik::PavikModule().Radio(1));
    }
    // Takes just this many bytes; what lies beyond stays for the next read, so each count must be
    // the exact length of the frames expected.
    std::string Frames(size_t bytes) { return Hex(pty.Receive(bytes, kHangBoundMs)); }
    // Runs the parser on the test's own thread, so results can be checked without waiting.
    static void Feed(TIcomRadio& radio, std::initializer_list<int> values) {
        std::string bytes = Bytes(values);
        radio.Receive(reinterpret_cast<unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
    }

    TPtyPair pty;
};

TEST_F(PavikTest, FramesOfEachCommand) {
    struct TCase {
        const char* Model;
        uint8_t Command;
        std::vector<uint8_t> Data;
        const char* Frame;
    };
    const auto bcd = [](int32_t hz) {
        const auto b = pavik::FrequencyBcd(hz);
        return std::vector<uint8_t>(b.begin(), b.end());
    };
    // The digits go out in pairs from the low end: 432100000 splits into 4 32 10 00 00 and is sent
    // as 00 00 10 32 04. The lower-case name shows that models are found regardless of case.
    const TCase cases[] = {
        {"IC-7300", 0x05, bcd(14025000), "FE FE 94 E0 05 00 50 02 14 00 FD"},
        {"ic-7600", 0x05, bcd(7074000), "FE FE 7A E0 05 00 40 07 07 00 FD"},
        {"IC-7100", 0x05, bcd(432100000), "FE FE 88 E0 05 00 00 10 32 04 FD"},
        {"IC-7600", 0x03, {}, "FE FE 7A E0 03 FD"},
        {"IC-735", 0x04, {}, "FE FE 04 E0 04 FD"},
        {"IC-7300", 0x06, {3}, "FE FE 94 E0 06 03 FD"},
        {"IC-7300", 0x07, {1}, "FE FE 94 E0 07 01 FD"},
        {"IC-7300", 0x0F, {0}, "FE FE 94 E0 0F 00 FD"},
    };
    for (const auto& c : cases) {
        TIcomRadio radio = MakeRadio(c.Model);
        ASSERT_TRUE(radio.BuildCommand(c.Command, c.Data)) << c.Model;
        EXPECT_EQ(Hex(std::string(radio.frameBuffer.begin(), radio.frameBuffer.end())), c.Frame) << c.Model;
    }
    // A model not in the table gets address -1, and no frame can be built for it.
    TIcomRadio unknown = MakeRadio("IC-9700");
    EXPECT_FALSE(unknown.BuildCommand(0x03, {}));
    EXPECT_EQ(unknown.AddressText(), "Unknown");
    EXPECT_EQ(MakeRadio("IC-706MKIIG").AddressText(), "0x58 (hex)");
    // The name is trimmed, cut to four characters and compared whole: "CW-R" is not "CW" and falls
    // back to 0.
    EXPECT_EQ(TIcomRadio::ModeFromName(" rtty "), 4);
    EXPECT_EQ(TIcomRadio::ModeFromName("CW-R"), 0);
}

TEST_F(PavikTest, CommandsOnTheLine) {
    TIcomRadio& radio = ConnectToPty("IC-7600");
    EXPECT_EQ(SentBeforeMarker(radio, pty), "");  // nothing until the host asks
    // Starts at 1, so that the 0 below must have been written by the check.
    uint8_t answers = 1;
    {
        // The line answers nothing: the check ends once the question is heard, no window waited out.
        TPtyFarEnd line(pty);
        // The far end goes with this block, before the test itself reads the same line again.
        TInstalledFarEnd installed(line);
        PORTCONNECTSTORADIO(&answers);
        EXPECT_EQ(Hex(line.Heard()), "FE FE 7A E0 03 FD");
    }
    EXPECT_EQ(answers, 0);
    CHANGEFREQUENCY(1, 7074000);
    int32_t hz = 0;
    // No reply has come: SetFrequency stores the value before it sends the frame.
    GETFREQUENCY(1, &hz);
    EXPECT_EQ(hz, 7074000);
    // 11 bytes set the frequency and 6 read it back.
    EXPECT_EQ(Frames(17), "FE FE 7A E0 05 00 40 07 07 00 FD FE FE 7A E0 03 FD");
    // One above MaxFrequency and one past the last mode, 6: both are refused before a frame is
    // built, so the next bytes on the line belong to mode 3.
    CHANGEFREQUENCY(1, 450000001);
    CHANGEMODE(1, 7);
    CHANGEMODE(1, 3);
    EXPECT_EQ(Frames(13), "FE FE 7A E0 06 03 FD FE FE 7A E0 04 FD");
    // This driver has no RIT, so only the mode read that follows may appear.
    MOVERITFREQUP(1);
    READMODE(1);
    EXPECT_EQ(Frames(6), "FE FE 7A E0 04 FD");
    // The frequencies above were the host's own, cached at once: the line has said nothing.
    {
        TPtyFarEnd line(pty);
        TInstalledFarEnd installed(line);
        PORTCONNECTSTORADIO(&answers);
        EXPECT_EQ(Hex(line.Heard()), "FE FE 7A E0 03 FD");
    }
    EXPECT_EQ(answers, 0);
    uint8_t rit = 1;
    SUPPORTSRIT(&rit);
    EXPECT_EQ(rit, 0);
}

TEST_F(PavikTest, PortTestWithoutALeftRadio) {
  std::vector<std::string> diagnostics;
    // The writer refers to the local vector, so the previous one is put back before the checks.
    auto previous = SetDiagnosticWriter([&](const std::string& text) { diagnostics.push_back(text); });
    uint8_t answers = 1;
    PORTCONNECTSTORADIO(&answers);
    SetDiagnosticWriter(previous);
    EXPECT_EQ(answers, 0);
    EXPECT_EQ(messages.Count(), 0) << "a developer's text is no box for the operator";
    EXPECT_EQ(diagnostics, std::vector<std::string>{"DEBUG:TheLeftRadio not instantiated"});
}

TEST_F(PavikTest, ReceivedFrames) {
    struct TCase {
        const char* Name;
        std::initializer_list<int> Bytes;
        int32_t Hz;
        int32_t Mode;
        bool Signalled;
    };
    // One radio takes the cases in order, so Hz and Mode carry over from case to case. The signal
    // follows the command, not the value: mode 07 and the short frequency change nothing, yet the
    // host is told. The short one fails because StartFrame filled the unread bytes with FD, which
    // is no BCD.
    const TCase cases[] = {
        {"transceive report", {0xFE, 0xFE, 0xE0, 0x58, 0x00, 0x00, 0x50, 0x02, 0x14, 0x00, 0xFD}, 14025000, 0, true},
        {"another radio", {0xFE, 0xFE, 0xE0, 0x5C, 0x03, 0x00, 0x50, 0x03, 0x14, 0x00, 0xFD}, 14025000, 0, false},
        {"mode", {0xFE, 0xFE, 0xE0, 0x58, 0x04, 0x03, 0x02, 0xFD}, 14025000, 3, true},
        {"mode out of the list", {0xFE, 0xFE, 0xE0, 0x58, 0x04, 0x07, 0x02, 0xFD}, 14025000, 3, true},
        {"acknowledgement", {0xFE, 0xFE, 0xE0, 0x58, 0xFB, 0xFD}, 14025000, 3, false},
        {"echo of a command", {0xFE, 0xFE, 0x58, 0xE0, 0x03, 0xFD}, 14025000, 3, false},
        {"short frequency", {0xFE, 0xFE, 0xE0, 0x58, 0x03, 0x00, 0x50, 0xFD}, 14025000, 3, true},
        {"frame broken by a new one",
         {0xFE, 0xFE, 0xE0, 0x58, 0x03, 0x00, 0x60, 0xFE, 0xFE, 0xE0, 0x58, 0x03, 0x00, 0x70, 0x02, 0x14, 0x00, 0xFD},
         14027000, 3, true},
        {"sub-command reply", {0xFE, 0xFE, 0xE0, 0x58, 0x06, 0x01, 0xFD}, 14027000, 3, false},
    };
    TIcomRadio radio = MakeRadio("IC-706MKIIG");
    radio.Event = event.Fd();
    // Keeps the frequencies below within a megahertz of the panel, so the jump guard stays out of
    // it.
    radio.panelFrequency[0] = 14000000;
    for (const auto& c : cases) {
        event.Reset();
        Feed(radio, c.Bytes);
        EXPECT_EQ(event.Wait(0), c.Signalled) << c.Name;
        EXPECT_EQ(radio.Frequency.load(), c.Hz) << c.Name;
        EXPECT_EQ(radio.ModeIndex.load(), c.Mode) << c.Name;
    }
    // A stream without FD stops at the end of the data area; the next frame is read whole.
    std::string noise = "\xFE\xFE\xE0\x58\x03" + std::string(500, '\x11');
    // 0x11 is valid BCD, so only the limit stops it: 62 bytes are stored, the next one sends the
    // parser to Idle, and the rest is passed over until FE.
    radio.Receive(reinterpret_cast<unsigned char*>(noise.data()), static_cast<int>(noise.size()));
    Feed(radio, {0xFE, 0xFE, 0xE0, 0x58, 0x03, 0x00, 0x50, 0x02, 0x14, 0x00, 0xFD});
    EXPECT_EQ(radio.Frequency.load(), 14025000);
}

TEST_F(PavikTest, AJumpReachesThePanelWithTheFourthReplyInARow) {
    TIcomRadio& radio = ConnectToPty("IC-706MKIIG");
    radio.panelFrequency[0] = 14025000;
    // The jump is 7 MHz. Replies 1 to 3 raise frequencyJumpCount to 3 and each asks for another
    // read; the fourth exceeds 3, and the panel takes the value. Frequency itself follows at once.
    for (int reply = 1; reply <= 4; ++reply) {
        Feed(radio, {0xFE, 0xFE, 0xE0, 0x58, 0x03, 0x00, 0x50, 0x02, 0x21, 0x00, 0xFD});
        EXPECT_EQ(radio.Frequency.load(), 21025000);
        EXPECT_EQ(radio.panelFrequency[0], reply < 4 ? 14025000 : 21025000) << reply;
        if (reply < 4) {
            EXPECT_EQ(Frames(6), "FE FE 58 E0 03 FD") << reply;
        }
    }
    // The fourth reply is accepted without a further read.
    EXPECT_EQ(SentBeforeMarker(radio, pty), "");
}

TEST_F(PavikTest, PanelOperations) {
    TIcomRadio& radio = ConnectToPty("IC-7300");
    TFakePanelView view;
    radio.BindPanel(&view);
    EXPECT_FALSE(view.locksEnabled);
    EXPECT_EQ(view.modes.size(), 7u);
    // The swap sends VFO B's stored panel values to the radio, so they are set first.
    radio.panelFrequency[1] = 7040000;
    radio.panelMode[1] = 3;
    radio.SwapActiveVfo();
    // Select VFO B (7 bytes), set and read the frequency (17), set and read the mode (13). The VFO
    // must come first, or the values would go to the one being left.
    EXPECT_EQ(Frames(7 + 17 + 13),
              "FE FE 94 E0 07 01 FD FE FE 94 E0 05 00 00 04 07 00 FD FE FE 94 E0 03 FD "
              "FE FE 94 E0 06 03 FD FE FE 94 E0 04 FD");
    EXPECT_EQ(view.frequency[1], "7.040.000");
    EXPECT_EQ(view.mode[1], 3);
    radio.ToggleSplit();
    EXPECT_EQ(Frames(7), "FE FE 94 E0 0F 01 FD");
    // ToggleSplit only flips the flag and sends the frame; the panel shows it with the refresh.
    radio.RefreshPanel();
    EXPECT_EQ(view.split[0], "Split: On");
    EXPECT_EQ(view.splitColour[1], radiodriver::TPanelColour::Red);
    radio.ToggleLock(0);
    EXPECT_EQ(messages.LastText(), "VFOA lock not PC-controllable in Icom radio");

    view.frequency[1] = "7.040.000";
    radio.StepPanelFrequency(1, -100);  // VFO B is active now: it is tuned
    EXPECT_EQ(radio.panelFrequency[1], 7039900);
    // Takes the frequency set and its read off the line, so that the last check sees only what the
    // band step sends.
    Frames(17);
    // The 2.5 MHz above 144 MHz would lead to 4.3 MHz, so the result is held at the top of the
    // band.
    view.frequency[0] = "146.500.000";  // up from 2 m: 160 m, never above its top
    radio.StepPanelBand(0, true);
    EXPECT_EQ(view.frequency[0], "2.000.000");
    EXPECT_EQ(SentBeforeMarker(radio, pty), "");  // VFO A is not active: nothing sent
}

TEST(PavikModuleTest, TheModuleExportsItsInterface) {
    TModuleHandle module;
    ASSERT_TRUE(module.Load(TOVRA_DRIVER_FILE)) << module.LastError();
    EXPECT_NE(module.GetProc("PORTCONNECTSTORADIO"), nullptr);
    EXPECT_EQ(module.GetProc("CHANGESUBFREQUENCY"), nullptr);
}

TEST(PavikModuleTest, TheDemoInstallationOffersEveryModel) {
    // 16 is the number of rows in the Models table.
    ExpectDemoModelsKnown("Pavik.dll", 16, [](const std::string& s) { return std::make_unique<TIcomRadio>(radiodriver::TDeviceSettings::Parse(s.c_str())); });
}

}  // namespace
