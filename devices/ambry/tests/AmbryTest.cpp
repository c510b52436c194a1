// The Kenwood driver: the bytes of every command it builds, the replies it parses and the panel
// operations (the driver against the emulated radio: tools/radioemu/tests).
#include <gtest/gtest.h>

#include "devices/ambry/Ambry.h"
#include "interfaces/RadioBinding.h"
#include "interfaces/RadioExports.h"
#include "platform/sys/ModuleLoader.h"
#include "serialframe/driver/tests/DriverTestSupport.h"
#include "serialframe/driver/tests/FakePanelView.h"
#include "platform/core/tests/HangBound.h"

namespace {

using ambry::TKenwoodRadio;

// The KY commands expected below carry a 25-character field, a leading blank and then up to 24
// characters of text, so a field of 25 blanks is a KY command without text.
const std::string Blank25 = std::string(25, ' ');

// The radios belong to the driver module and not to the fixture, so TearDown disconnects both
// sides; otherwise a radio left connected by one test would still be there in the next.
class AmbryTest : public ::testing::Test, public TDriverTestBase {
protected:
    void TearDown() override {
        DISCONNECTRADIO(1);
        DISCONNECTRADIO(2);
    }
    // Side 1 on a pseudo-terminal; the start-up sequence is read off the line.
    std::string ConnectToPty(const char* settings = "TS-480,Ambry,9600,8,1,NONE,X,NRND") {
        // The port has to be mapped before CONNECTRADIO, which opens COM5 by name. Reading up to
        // the marker also drains the start-up bytes, so that a later Receive begins with the bytes
        // of the operation under test.
        ports.Map(5, pty.SlavePath());
        CONNECTRADIO(1, const_cast<char*>(settings), event.Fd(), const_cast<char*>("COM5"));
        return SentBeforeMarker(Radio(), pty);
    }
    // Side 1 must be connected: the module's pointer is dereferenced without a check.
    TKenwoodRadio& Radio() { return static_cast<TKenwoodRadio&>(*ambry::AmbryModule().Radio(1)); }
    void Feed(const std::string& bytes) { TDriverTestBase::Feed(Radio(), bytes); }

    TPtyPair pty;
};

TEST_F(AmbryTest, StartUpSequenceSwitchesOnAutomaticInformationAndAsksForEveryValue) {
    // The same stop sequence appears twice in a row in the start-up bytes and is also what ends an
    // auto-repeat.
    const std::string stop = "RX;KY" + Blank25 + ";RX;";
    EXPECT_EQ(ConnectToPty(), "\r;;;;PS1;ID;TY;RX;PS;AI2;AI;" + stop + stop + "MD;FA;FB;FR;LK;RT;XT;KS;");
    EXPECT_EQ(pauses.front(), 1000);  // the wait before the sequence
    int32_t hz = 0;
    GETFREQUENCY(1, &hz);
    // No reply has been fed yet, so this is the value the driver holds before the radio has
    // reported a frequency.
    EXPECT_EQ(hz, 14030000);
}

// The cases share one connected radio and run in order, so state carries from one to the next. The
// speed check at the end depends on the last keyer case, which asks for 2 and is raised to 10.
TEST_F(AmbryTest, CommandBytes) {
    ConnectToPty();
    struct TCase {
        const char* Name;
        std::function<void()> Call;
        std::string Bytes;
    };
    // A refused value sends nothing, which cannot be waited for. Those cases therefore add a read:
    // had 54000001 or -1 been sent, its bytes would arrive ahead of the expected "FA;".
    const TCase cases[] = {
        {"frequency at the top", [] { CHANGEFREQUENCY(1, 54000000); }, "FA00054000000;FA;"},
        {"refused frequencies, then a read", [] { CHANGEFREQUENCY(1, 54000001); CHANGEFREQUENCY(1, -1); READFREQUENCY(1); },
         "FA;"},
        {"mode FSR", [] { CHANGEMODE(1, 7); }, "MD9;MD;"},
        {"mode past the list, then a read", [] { CHANGEMODE(1, 8); READMODE(1); }, "MD;"},
        {"RIT", [] { SETRITSTATUS(1, 1); READRITSTATUS(1); CLEARRITFREQ(1); MOVERITFREQUP(1); MOVERITFREQDOWN(1); },
         "RT1;RT;RC;RU;RD;"},
        {"XIT", [] { SETXITSTATUS(1, 0); READXITSTATUS(1); }, "XT0;XT;"},
        {"keyer speed", [] { CHANGEPADDLESPEED(1, 25); }, "KS025;KS;"},
        {"keyer speed above the radio's range", [] { CHANGEPADDLESPEED(1, 150); }, "KS060;KS;"},
        {"keyer speed below it", [] { CHANGEPADDLESPEED(1, 2); }, "KS010;KS;"},
        {"CW text", [] { SENDMORSEMESSAGE(1, const_cast<char*>("CQ TEST  ")); },
         "KY" + Blank25 + ";KY CQ TEST" + std::string(17, ' ') + ";"},
        {"CW text of two commands",
         [] { SENDMORSEMESSAGE(1, const_cast<char*>("CQ CQ TEST DE W1AW W1AW TEST")); },
         "KY" + Blank25 + ";KY CQ CQ TEST DE W1AW W1AW ;KY TEST" + std::string(20, ' ') + ";"},
        {"stop auto-repeat", [] { STOPAUTOREPEATMESSAGE(1); },
         "RX;KY" + Blank25 + ";RX;RX;KY" + Blank25 + ";RX;"},
    };
    for (const auto& c : cases) {
        c.Call();
        // Exactly as many bytes as expected are taken, so a surplus byte shows up as a mismatch in
        // the next case; the marker check after the loop catches a surplus from the last one.
        EXPECT_EQ(pty.Receive(c.Bytes.size(), kHangBoundMs), c.Bytes) << c.Name;
    }
    EXPECT_EQ(SentBeforeMarker(Radio(), pty), "");
    int32_t speed = 0;
    GETKEYERSPEED(1, &speed);
    EXPECT_EQ(speed, 10);  // the last speed set, at once
}

// Three calls walk through the states: one empty first text sends nothing, a second one in a row
// sends the stop sequence, and a real first text goes out at once.
TEST_F(AmbryTest, AutoRepeatSendsTheFirstTextAndStopsOnlyAfterTheFirstEmptyOne) {
    ConnectToPty();
    SENDAUTOREPEATMESSAGE(1, const_cast<char*>(""), const_cast<char*>("CQ  "), 3000);
    EXPECT_EQ(SentBeforeMarker(Radio(), pty), "");
    SENDAUTOREPEATMESSAGE(1, const_cast<char*>(""), const_cast<char*>("CQ"), 3000);
    const std::string stop = "RX;KY" + Blank25 + ";RX;";
    EXPECT_EQ(pty.Receive(stop.size(), kHangBoundMs), stop);
    SENDAUTOREPEATMESSAGE(1, const_cast<char*>("TEST"), const_cast<char*>("CQ"), 2000);
    // The first text is sent without a stop sequence before it. The repeated text "CQ" is not on
    // the line; it is only stored with its delay, as the next checks show.
    const std::string text = "KY" + Blank25 + ";KY TEST" + std::string(20, ' ') + ";";
    EXPECT_EQ(pty.Receive(text.size(), kHangBoundMs), text);
    EXPECT_EQ(Radio().autoRepeatMessage, "CQ");
    EXPECT_EQ(Radio().autoRepeatDelay, 2000);
    EXPECT_TRUE(Radio().autoRepeatOn);
}

TEST_F(AmbryTest, RepliesUpdateTheCacheAndSignalTheHostOncePerReply) {
    ConnectToPty();
    // Connecting may already have signalled the event, so it is cleared before the signals of a
    // single reply are counted.
    event.Reset();
    // IF: frequency, five blanks, clarifier -0120, RIT and XIT on, USB, VFO A.
    Feed("IF00014025000     -012011000020000000;");
    // The first wait takes the signal and the second finds none, although the one reply changed
    // frequency, clarifier and mode together.
    EXPECT_TRUE(event.Wait(0));
    EXPECT_FALSE(event.Wait(0));
    EXPECT_EQ(Frequency(), 14025000);
    const auto clarifier = Clarifier();
    // The report has a single offset field, and its -0120 becomes the offset of both RIT and XIT.
    EXPECT_EQ(clarifier.Rit, -120);
    EXPECT_EQ(clarifier.Xit, -120);
    EXPECT_EQ(clarifier.RitOn, 1);
    EXPECT_EQ(clarifier.XitOn, 1);
    int32_t reported = -1;
    GETMODE(1, &reported);
    EXPECT_EQ(reported, 1) << "the mode of the IF report";

    Feed("XX;FA00007025000;");  // garbage dropped byte by byte
    EXPECT_EQ(Frequency(), 7025000);
    Feed("FB00021000000;");
    // VFO A is active, so a reply for VFO B must leave the reported frequency alone and change
    // only the panel's second value.
    EXPECT_EQ(Frequency(), 7025000);
    EXPECT_EQ(Radio().panelFrequency[1], 21000000);

    struct TModeCase {
        std::string Reply;
        int32_t Mode;
    };
    // The order matters: MD8; is expected to give the 2 that MD3; has just set. The host's numbers
    // are list positions and not the radio's digits, so 9 reads as 7.
    for (const auto& m : {TModeCase{"MD9;", 7}, TModeCase{"MD3;", 2}, TModeCase{"MD8;", 2}}) {
        Feed(m.Reply);
        int32_t mode = -1;
        GETMODE(1, &mode);
        EXPECT_EQ(mode, m.Mode) << m.Reply;
    }
    // A letter among the digits makes the speed 0 instead of a partial number such as 1, and the
    // next well-formed reply is taken normally.
    Feed("KS1A5;");
    int32_t speed = -1;
    GETKEYERSPEED(1, &speed);
    EXPECT_EQ(speed, 0);
    Feed("KS030;");
    GETKEYERSPEED(1, &speed);
    EXPECT_EQ(speed, 30);

    Feed("FR1;");  // VFO B becomes active and is asked for
    EXPECT_EQ(pty.Receive(3, kHangBoundMs), "FB;");
    EXPECT_FALSE(Radio().vfoAActive);
    // FR1; put reception on VFO B and FT0; puts transmission on VFO A; the two differ, which is
    // what counts as split.
    Feed("FT0;");
    EXPECT_TRUE(Radio().splitOn);
    Feed("LK11;");
    EXPECT_TRUE(Radio().lockA && Radio().lockB && Radio().lockSecondDigit);
    // Two replies arrive in one piece here, so the parser has to separate them at the semicolon.
    Feed("RT0;XT0;");
    EXPECT_EQ(Clarifier().RitOn, 0);
}

TEST_F(AmbryTest, SettingsModelsAndFiles) {
    const radiodriver::TDeviceSettings slow = TKenwoodRadio::ReadSettings("TS-440,Ambry,4800,8,1,NONE,X,PRPD");
    // The settings text asks for 1 stop bit at 4800 baud, yet 2 come out; PORTINFO below reports
    // the same for the connected radio.
    EXPECT_EQ(slow.StopBits, 2);
    // Model names match whatever their case, and an unknown model gives -1, which is distinct from
    // the valid index 0.
    EXPECT_EQ(TKenwoodRadio::ModelOf("ts-480"), 1);
    EXPECT_EQ(TKenwoodRadio::ModelOf("TS-440"), 0);
    EXPECT_EQ(TKenwoodRadio::ModelOf("TS-590"), -1);
    // With the port "NONE" and no event descriptor the radio exists without a line, which is
    // enough for the queries that follow.
    CONNECTRADIO(2, const_cast<char*>("TS-440,Ambry,4800,8,1,NONE,X,PRPD"), -1, const_cast<char*>("NONE"));
    char text[261];
    PICFILE(2, text);
    EXPECT_STREQ(text, "TS440.bmp");
    MANUALFILE(2, text);
    EXPECT_STREQ(text, "TS-440.pdf");
    PORTINFO(2, text, 260);
    EXPECT_STREQ(text, "NONE, 4800 Baud, 8 Databits, 2 Stopbits, No parity");
    GETMODENAMEATINDEX(2, 6, text, 10);
    EXPECT_STREQ(text, "CW");
    int32_t count = 0;
    GETNUMMODES(2, &count);
    EXPECT_EQ(count, 8);
}

TEST_F(AmbryTest, PanelOperations) {
    ConnectToPty();
    TFakePanelView view;
    Radio().BindPanel(&view);
    EXPECT_EQ(view.modes.size(), 8u);
    EXPECT_TRUE(view.locksEnabled);

    // ToggleSplit(n) makes VFO n the transmitting one and the other the receiving one; a second
    // call returns both to VFO n. No reply is fed in between, so the driver must follow its own
    // commands to know which way to switch.
    Radio().ToggleSplit(0);
    EXPECT_EQ(pty.Receive(8, kHangBoundMs), "FR1;FT0;");
    Radio().ToggleSplit(0);
    EXPECT_EQ(pty.Receive(8, kHangBoundMs), "FR0;FT0;");
    Radio().ToggleSplit(1);
    EXPECT_EQ(pty.Receive(8, kHangBoundMs), "FR0;FT1;");

    Radio().SelectVfo(0);  // already active
    EXPECT_EQ(SentBeforeMarker(Radio(), pty), "");
    Radio().SetPanelModeFromText(0, " fsk ");  // not in the panel's table: LSB
    EXPECT_EQ(pty.Receive(7, kHangBoundMs), "MD1;MD;");

    // A band step keeps the distance from the lower band edge: 14.025 MHz lies 25 kHz above
    // 14.000, which gives 21.025 MHz.
    view.frequency[0] = "14.025.000";
    Radio().StepPanelBand(0, true);
    EXPECT_EQ(pty.Receive(17, kHangBoundMs), "FA00021025000;FA;");
    EXPECT_EQ(view.frequency[0], "21.025.000");
    view.frequency[0] = "29.500.000";  // 1.5 MHz above its edge lies past the top of 15 m: it stops there
    Radio().StepPanelBand(0, false);
    EXPECT_EQ(view.frequency[0], "21.450.000");
    EXPECT_EQ(pty.Receive(17, kHangBoundMs), "FA00021450000;FA;");
    view.frequency[0] = "53.000.000";  // into 2 m: the radio refuses, the previous value goes again
    Radio().StepPanelBand(0, true);
    EXPECT_EQ(pty.Receive(17, kHangBoundMs), "FA00021450000;FA;");

    Feed("FR0;FT0;LK10;");
    EXPECT_EQ(view.split[0], "Split: Off(TR)");
    EXPECT_EQ(view.split[1], "Split: Off");
    EXPECT_EQ(view.checkedVfo, 0);
    EXPECT_TRUE(view.lock[0] && view.lock[1]);
    Radio().ToggleLock(1);
    // The leading "FA;" is the query set off by the FR0; fed above, just as FR1; asks for VFO B.
    // The toggle itself adds "LK00;", which releases the lock that LK10; had shown on both VFOs.
    EXPECT_EQ(pty.Receive(8, kHangBoundMs), "FA;LK00;");
    // FT0; still holds, so VFO A keeps transmitting while VFO B now receives, and the texts read T
    // and R.
    Feed("FR1;");
    EXPECT_EQ(view.split[0], "Split: On(T)");
    EXPECT_EQ(view.split[1], "Split: On(R)");
    Feed("FR2;");  // memory: texts stay, both red
    EXPECT_EQ(view.split[1], "Split: On(R)");
    EXPECT_EQ(view.splitColour[0], radiodriver::TPanelColour::Red);
}

// This test loads the built driver file and looks its exports up by name, which the tests calling
// the linked functions cannot check. Loading is asserted because nothing after it makes sense
// without the module.
TEST(AmbryModuleTest, TheModuleExportsItsInterface) {
    TModuleHandle module;
    ASSERT_TRUE(module.Load(TOVRA_DRIVER_FILE)) << module.LastError();
    tovra::interfaces::TRadioBinding radio;
    radio.Bind(module);
    // PORTCONNECTSTORADIO lets the device finder look for a Kenwood radio.
    for (const char* name : {"CONNECTRADIO", "GETKEYERSPEED", "SENDMORSEMESSAGE", "SETAUTOREPEATSTATUS",
                             "PORTCONNECTSTORADIO"})
        EXPECT_TRUE(radio.Has(name)) << name;
    // Starting from 0 proves that the 1 was written by the export.
    uint8_t rit = 0;
    radio.SUPPORTSRIT(&rit);
    EXPECT_EQ(rit, 1);
}

TEST(AmbryModuleTest, TheDemoInstallationOffersEveryModel) {
    ExpectDemoModelsKnown("Ambry.dll", 2, [](const std::string& s) { return std::make_unique<TKenwoodRadio>(TKenwoodRadio::ReadSettings(s.c_str())); });
}

}  // namespace
