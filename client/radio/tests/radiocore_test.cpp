// The core's radio operations over a device list that names the radio double: connecting a side, the
// SSB rule, band steps, the radio restart file with the band table, mode QSY and CQ capture.
#include "client/radio/tests/radio_fixture.h"
#include "client/radio/Radiolib.h"

namespace {

// The driver double's answers for side 1. A mode's place in this list is the mode index the tests
// below compare: LSB 0, USB 1, CW 2, RTTY 3, AM 4. Reordering the lines breaks those numbers.
const char* const kModes =
    "GETNUMMODES.count=5\nGETMODENAMEATINDEX.buffer@1,0=LSB\nGETMODENAMEATINDEX.buffer@1,1=USB\n"
    "GETMODENAMEATINDEX.buffer@1,2=CW\nGETMODENAMEATINDEX.buffer@1,3=RTTY\nGETMODENAMEATINDEX.buffer@1,4=AM\n";

TEST_F(RadioCoreTest, ConnectingASideBuildsItsSettingsAndMakesItTheLoggingRadio) {
    ConnectLeft();
    EXPECT_TRUE(Sent("CONNECTRADIO|side=1|settings=TS-480,StubRadio,9600,8,1,NONE,X,PRND|event=-1|port=COM3"));
    EXPECT_EQ(app->GetLoggingRadio(), 1);
    EXPECT_EQ(app->RadioPair->GetLineCode(1), "PRND");
    EXPECT_FALSE(app->ConnectRadio(1, "TS-480", "DEFAULT", -1, "COM3", "PRND"));  // already connected
    EXPECT_FALSE(app->ConnectRadio(2, "FT-2000", "DEFAULT", -1, "COM4", "PRND"));
    EXPECT_EQ(messages_.LastText(), "Did not find radio data ");
    EXPECT_FALSE(app->ConnectRadio(2, "K3", "DEFAULT", -1, "COM4", "PRND"));
    app->DisconnectRadio(1);
    EXPECT_EQ(app->GetLoggingRadio(), 0);
}

// The driver lists no mode named SSB, so the name, in either letter case, is resolved to a
// sideband from the stored frequency. 7.15 and 10.12 MHz give LSB, 14.25 MHz gives USB, and 5 MHz
// gives USB although it lies below the two LSB cases.
TEST_F(RadioCoreTest, SsbChoosesTheSidebandByTheBand) {
    Answers(kModes);
    ConnectLeft();
    struct Case {
        int64_t Hz;
        const char* Name;
        int Index;
    };
    for (const Case& c : {Case{7150000, "SSB", 0}, Case{14250000, "ssb", 1}, Case{10120000, "SSB", 0},
                          Case{5000000, "SSB", 1}, Case{14025000, "CW", 2}, Case{14080000, "RTTY", 3}}) {
        // The frequency has to be stored first because the sideband is derived from it. With the
        // two calls swapped, the second case would still see 7.15 MHz and get LSB, index 0,
        // instead of 1.
        app->StoreRadioFrequency(1, c.Hz);
        app->SetRadioModeByName(1, c.Name);
        EXPECT_EQ(app->RadioPair->GetModeIndex(1), c.Index) << c.Hz << " " << c.Name;
    }
    EXPECT_TRUE(Sent("CHANGEMODE|side=1|modeIndex=3"));
}

TEST_F(RadioCoreTest, TheEntryLinesFrequencyCommandChoosesTheModeThenTunes) {
    Answers(kModes);
    ConnectLeft();
    app->ApplyEntryFrequencyCommand(1, "14025000");
    EXPECT_EQ(app->GetRadioFrequency(1), 14025000);
    EXPECT_EQ(app->RadioPair->GetModeName(1), "CW");
    app->RadioPair->Left.SetModeIndex(2);
    // The limits are in kHz, and the fourth is the top of the operator's CW segment. With the
    // radio in CW, the command H tunes there: 14070 kHz becomes 14070000 Hz. Bands[4] is the 20 m
    // entry.
    app->RadioPair->Left.Bands[4].SetLimits({"14000", "14350", "14000", "14070"});
    app->ApplyEntryFrequencyCommand(1, "H");
    EXPECT_EQ(app->GetRadioFrequency(1), 14070000);
    app->ApplyEntryModeCommand(1, "SSB");
    EXPECT_EQ(app->RadioPair->GetModeName(1), "USB");
    EXPECT_TRUE(Sent("READMODE|side=1"));
}

TEST_F(RadioCoreTest, BandStepsByHandOnlyStoreTheFrequency) {
    ConnectLeft();
    std::string box = "14.035.000";
    app->RadioFrequencyBoxText = [&](int) { return box; };
    app->SetRadioFrequencyBox = [&](int, const std::string& text) { box = text; };
    // The step keeps the distance from the band's lower edge: 14.035 is 35 kHz into its band and
    // becomes 21.035. With true as the second argument the new frequency is stored and shown, but
    // no command goes to the radio.
    EXPECT_TRUE(app->StepBandUp(1, true));
    EXPECT_EQ(box, "21.035.000");
    EXPECT_EQ(app->GetRadioFrequency(1), 21035000);
    // This has to be checked before the next step, which passes false and does send the command.
    EXPECT_FALSE(Sent("CHANGEFREQUENCY"));
    EXPECT_TRUE(app->StepBandDown(1, false));
    EXPECT_TRUE(Sent("CHANGEFREQUENCY|side=1|frequency=14035000"));
    box = "Idle ...";
    EXPECT_FALSE(app->StepBandUp(1, false));
}

// The right radio is not connected in this run: its lines of an earlier run wait in the file for its
// next connect, whoever writes the file now.
TEST_F(RadioCoreTest, ASideWithoutARadioKeepsItsRestartLines) {
    Write("TovraRadio.rst", "RADIO_RIT_INCREMENT=10\nRIGHT_RADIO_FREQUENCY=7012000\nRIGHT_RADIO_MODE=1\n"
                            "END_OF_RADIORESTART_FILE=YES");
    ConnectLeft();
    app->RadioPair->Left.SetStoredFrequency(14025300);
    app->WriteRadioRestartFile();
    std::string text = Read("TovraRadio.rst");
    EXPECT_NE(text.find("LEFT_RADIO_FREQUENCY=14025300\n"), std::string::npos);
    EXPECT_NE(text.find("RIGHT_RADIO_FREQUENCY=7012000\nRIGHT_RADIO_MODE=1\n"), std::string::npos);
    app->RadioPair->Left.SetStoredFrequency(14030000);
    // The stored frequency differs from the one last written, so the first call writes and returns
    // true; the second finds nothing new and returns false.
    EXPECT_TRUE(app->WriteRadioRestartFileIfChanged());
    EXPECT_FALSE(app->WriteRadioRestartFileIfChanged());
    text = Read("TovraRadio.rst");
    EXPECT_NE(text.find("LEFT_RADIO_FREQUENCY=14030000\n"), std::string::npos);
    EXPECT_NE(text.find("RIGHT_RADIO_FREQUENCY=7012000\n"), std::string::npos);
}

TEST_F(RadioCoreTest, TheRestartFileRoundTripsAndABadValueSkipsOnlyItsKey) {
    Answers("GETNUMVFOMEMORIES.count=2\nGETVFOMEMORYATINDEX.buffer@1,0=CW,7005\n"
            "GETVFOMEMORYATINDEX.buffer@1,1=USB,14250\n");
    ConnectLeft();
    TRadio& left = app->RadioPair->Left;
    left.SetStoredFrequency(14025300);
    left.TuneStep = 50;
    left.SetModeIndex(2);
    left.AutoCQ = true;
    left.AutoCQDelayMs = 3500;
    app->RitIncrement = 25;
    // 6990 lies below the band's lower limit of 7000 and is raised to it, in the file as well as
    // in the radio's own table. The band name is accepted in lower case and written as 40M.
    app->SetBandLimits("40m", {"7000", "7300", "6990", "7125", "7125", "7300", "7000", "7300"});
    app->SetBandQsyData("20M", "14025000", "2", "14250000", "1");
    app->WriteRadioRestartFile();
    const std::string text = Read("TovraRadio.rst");
    // The end marker is exactly 28 characters long, so this also proves that no line break follows
    // it.
    EXPECT_EQ(text.substr(text.size() - 28), "END_OF_RADIORESTART_FILE=YES");
    EXPECT_EQ(text.find("RIGHT_"), std::string::npos);
    EXPECT_NE(text.find("LEFT_VFO_MEMORY=USB,14250\n"), std::string::npos);
    EXPECT_NE(text.find("BANDLIMIT=40M,7000,7300,7000,7125,7125,7300,7000,7300\n"), std::string::npos);
    EXPECT_EQ(app->RadioPair->Left.Bands[2].OpMinCW, 7000);  // the radio's own table follows

    // A new run: the side reads its keys after its connect; the frequency is damaged.
    std::string damaged = text;
    // Both replacements keep the length, so only the values change. The letter O makes the
    // frequency unreadable as a number, and lower-case yes does not count as YES, so AutoCQ comes
    // back off.
    damaged.replace(damaged.find("14025300"), 8, "14O25300");
    damaged.replace(damaged.find("AUTOCQ_ON=YES"), 13, "AUTOCQ_ON=yes");
    Write("TovraRadio.rst", damaged);
    app = std::make_unique<TTovraClientApp>();
    ASSERT_TRUE(app->RunStartupCheck());
    ConnectLeft();
    app->LoadRadioRestartData(1);
    TRadio& again = app->RadioPair->Left;
    EXPECT_EQ(again.Frequency(), 14030);  // the damaged key keeps its default
    EXPECT_EQ(again.TuneStep, 50);
    EXPECT_EQ(again.ModeIndex(), 2);
    EXPECT_FALSE(again.AutoCQ);
    EXPECT_EQ(again.AutoCQDelayMs, 3500);
    ASSERT_EQ(again.VfoMemories.size(), 2u);
    EXPECT_EQ(again.VfoMemories[1].Text(), "USB,14250");
    EXPECT_TRUE(Sent("STOREVFOMEMORY|side=1|memory=CW,7005"));
    EXPECT_EQ(app->RitIncrement, 25);
    EXPECT_EQ(app->GetBandLimitsText("40M"), "7000,7300,7000,7125,7125,7300,7000,7300");
    EXPECT_EQ(again.Bands[2].OpMaxCW, 7125);
    EXPECT_EQ(app->Bands[4].PhQsyHz, 14250000);
}

TEST_F(RadioCoreTest, QuickModeQsyJumpsBetweenTheBandsCwAndPhoneFrequencies) {
    Answers(kModes);
    app->QuickModeQsy();
    EXPECT_EQ(messages_.LastText(), "Use Radio menu Configure Mode QSY to define QSY frequency");
    ConnectLeft();
    app->LoadModeQsyLine("20,14.025.000,1,14.250.000,2");
    app->StoreRadioFrequency(1, 14025000);
    app->QuickModeQsy();
    EXPECT_EQ(app->GetRadioFrequency(1), 14250000);
    EXPECT_EQ(app->RadioPair->GetModeName(1), "USB");
    app->QuickModeQsy();
    EXPECT_EQ(app->GetRadioFrequency(1), 14025000);
    EXPECT_EQ(app->RadioPair->GetModeName(1), "CW");
    // The radio is still in CW after the jump back. The new frequency therefore ends up as a CW
    // one, and in Bands[2] because 7.030 MHz lies in the 40 m band.
    app->WantsQsyFreqToTrackQsos = true;
    app->StoreRadioFrequency(1, 7030000);
    app->CaptureModeQsyFrequency();
    EXPECT_EQ(app->Bands[2].CwQsyHz, 7030000);
}

TEST_F(RadioCoreTest, TheCqFrequencyIsCapturedFromTwoQsosWithin200Hz) {
    ConnectLeft();
    // The first pass only leaves a frequency to compare with. The second is 150 Hz away, within
    // the limit, and the newer of the two is captured.
    for (int64_t hz : {14025000, 14025150}) {
        app->StoreRadioFrequency(1, hz);
        app->CaptureCQFrequency();
    }
    EXPECT_EQ(app->CapturedCqFrequency, 14025150);
    app->StoreRadioFrequency(1, 14025400);  // 250 Hz on: nothing captured
    app->CaptureCQFrequency();
    EXPECT_EQ(app->CapturedCqFrequency, 14025150);
    // The comparison value moves on even when nothing is captured, so a following QSO is measured
    // from 14025400.
    EXPECT_EQ(app->PreviousQsoFrequency, 14025400);
}

TEST_F(RadioCoreTest, APhoneCqPlaysTheRadiosVoiceMessage) {
    Answers(kModes);
    ConnectLeft();
    app->RadioPair->Left.SetModeIndex(1);
    app->SendMessageText("CQ TEST", "CQ", false);
    EXPECT_TRUE(Sent("SENDVOICEMESSAGE|side=1|message=SendTU"));
    EXPECT_FALSE(Sent("SENDMORSEMESSAGE"));
    // On CW the radio's internal keyer sends it.
    app->RadioPair->Left.SetModeIndex(2);
    app->UseLeftRadioKeyer = true;
    app->SendMessageText("CQ TEST", "CQ", true);
    EXPECT_TRUE(Sent("SENDMORSEMESSAGE|side=1|text=CQ TEST"));
}

TEST_F(RadioCoreTest, LineControlAndStandardBaudByTheExactModelFirst) {
    // The FT-1000MPX line stands first and also contains the text FT-1000MP, so a plain search
    // would stop there with one setting. The exact model field leads to the second line instead.
    Write("Devices/DevicesRtsDtr.DAT",
          "RTSDTR:FT-1000MPX:=RTS- DTR+\nRTSDTR:FT-1000MP:=RTS+ DTR-,RTS- DTR-,RTS+ DTR-\nother line\n");
    TStringList settings;
    app->ListRtsDtrSettings("FT-1000MP", settings);
    // The line lists three settings, but the third repeats the first and is dropped.
    ASSERT_EQ(settings.Count(), 2);
    EXPECT_EQ(settings[0], "RTS+ DTR-");
    EXPECT_EQ(settings[1], "RTS- DTR-");
    app->ListRtsDtrSettings("FT-1000", settings);  // no model field: the first line holding it
    ASSERT_EQ(settings.Count(), 1);
    app->ListRtsDtrSettings("IC-7600", settings);
    EXPECT_EQ(settings.Count(), 0);
    // XTS-480 contains TS-480 and stands first, so 57600 shows that the exact name wins. TS-48
    // equals no name and falls back to the first line containing it, which gives 4800. KEYER lines
    // are searched as well.
    Write("Devices/Devices.dat", "RADIO=XTS-480,A.dll,4800\nRADIO=TS-480,B.dll,57600\nKEYER=K1EL,K.dll,1200\n");
    EXPECT_EQ(app->GetStandardBaudRate("TS-480"), "57600");
    EXPECT_EQ(app->GetStandardBaudRate("K1EL"), "1200");
    EXPECT_EQ(app->GetStandardBaudRate("TS-48"), "4800");
    EXPECT_EQ(app->GetStandardBaudRate("K3"), "");
}

}  // namespace
