// The Elecraft driver's services to the host: the SWR check and the tune carrier, transmit, the
// split set-up, the knob accessory's programming lines, key speed, baud, the port check and the
// band limits of the host's radio file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>

#include "devices/brantor/Brantor.h"
#include "devices/brantor/Brantorutil.h"
#include "devices/brantor/Dialogs.h"
#include "interfaces/RadioBinding.h"
#include "interfaces/RadioExports.h"
#include "platform/sys/ModuleLoader.h"
#include "serialframe/driver/tests/DriverTestSupport.h"
#include "serialframe/driver/tests/ProbeFarEnd.h"
#include "platform/core/tests/HangBound.h"

namespace {
// Files of this run only: another run of the same tests (a second build tree) may share the folder.
std::string ProcessTempPrefix() { return ::testing::TempDir() + "p" + std::to_string(::getpid()) + "_"; }
}  // namespace

namespace {

using brantor::TElecraftRadio;

class BrantorServicesTest : public ::testing::Test, public TDriverTestBase {
protected:
    // The driver's files go to a folder of the test's own, never beside the module.
    void SetUp() override {
        brantor::BrantorModule().ThreadClock = &clock;
        std::filesystem::create_directories(filesFolder);
        UseOwnFolder();
    }
    void TearDown() override {
        DISCONNECTRADIO(1);
        DISCONNECTRADIO(2);
        brantor::BrantorModule().ThreadClock = nullptr;
        SETRADIODIRECTORY(const_cast<char*>(""));
        std::filesystem::remove_all(filesFolder);
    }
    void UseOwnFolder() { SETRADIODIRECTORY(const_cast<char*>(filesFolder.c_str())); }
    // A side on its pseudo-terminal (COM5 left, COM6 right); the threads' clock stands still, so
    // only what the test calls goes out.
    void Connect(int side, const char* settings = "K3,Brantor,38400,8,1,NONE,X,NRND") {
        TPtyPair& line = side == 1 ? pty : pty2;
        ports.Map(side == 1 ? 5 : 6, line.SlavePath());
        CONNECTRADIO(side, const_cast<char*>(settings), event.Fd(), const_cast<char*>(side == 1 ? "COM5" : "COM6"));
        sleepers += 2;
        EXPECT_TRUE(clock.WaitForSleepers(sleepers, kHangBoundMs));
        SentBeforeMarker(Radio(side), line);  // the start-up queries
        ClearPauses();
    }
    TElecraftRadio& Radio(int side = 1) { return *brantor::ElecraftRadio(side); }
    bool Has(int pause) {
        const auto p = Pauses();
        return std::find(p.begin(), p.end(), pause) != p.end();
    }

    TManualFrameClock clock;
    TPtyPair pty, pty2;
    int sleepers = 0;
    const std::string filesFolder = ProcessTempPrefix() + "brantor_files";
};

TEST_F(BrantorServicesTest, TuneSwrTransmitAndSplitBytes) {
    Connect(1);
    char swr[40] = "unchanged";
    struct TCase {
        const char* Name;
        std::function<void()> Call;
        std::string Bytes;
    };
    const TCase cases[] = {
        // Nothing runs: a stop must not toggle the carrier on nor drop the power to nothing.
        {"stops without a start send nothing", [&] { TURNOFFSWRTUNING(1); STOPSWRCHECK(1, swr, 39); }, ""},
        {"toggle on with the tuner in",
         [this] { Radio().OutputPower = 100; Radio().AtuOn = true; Radio().TuneWatts = 20; TOGGLESWRTUNE(1); },
         "SWH19;PC020;SWH16;"},
        {"toggle off restores power and tuner", [] { TOGGLESWRTUNE(1); }, "SWH16;PC100;SWH19;"},
        {"check started and stopped",
         [&] { Radio().AtuOn = false; Radio().OutputPower = 50; STARTSWRCHECK(1); STOPSWRCHECK(1, swr, 39); },
         "PC020;SWH16;SWH16;PC050;"},
        {"a tune with the panel closed, then its end",
         [] { TURNONSWRTUNING(1); TURNOFFSWRTUNING(1); }, "PC020;SWH16;SWH16;PC050;"},
        {"transmit toggles outside CW", [this] { Radio().ModeIndex = 5; TOGGLEXMITRCV(1); }, "SWT16;"},
        {"transmit stays put in CW", [this] { Radio().ModeIndex = 3; TOGGLEXMITRCV(1); }, ""},
        {"split set-up",
         [this] { Radio().RunSplitMacro(); },
         "SWT13;SWT13;UPB4;FT1;DV0;SB1;RT0;XT0;LK1;BW0060;BW$0270;MN111;MP001;MN255;"},
    };
    for (const auto& c : cases) {
        ClearPauses();
        c.Call();
        EXPECT_EQ(SentBeforeMarker(Radio(), pty), c.Bytes) << c.Name;
    }
    EXPECT_EQ(std::string(swr), "...");
    EXPECT_FALSE(Radio().SwrCheckActive);
}

TEST_F(BrantorServicesTest, SwrTextAndCarrierTiming) {
    Connect(1);
    TElecraftRadio& r = Radio();
    r.TuneSeconds = 6;
    // The toggle waits between tuner and carrier.
    TOGGLESWRTUNE(1);
    EXPECT_TRUE(r.TuneCarrierOn);
    EXPECT_DOUBLE_EQ(r.TuneTimeSpan, 6 / 86400.0);
    EXPECT_TRUE(Has(250));
    TOGGLESWRTUNE(1);
    EXPECT_FALSE(r.TuneCarrierOn);
    // With the full panel shown the panel times the carrier.
    r.MoreShown = true;
    TURNONSWRTUNING(1);
    EXPECT_FALSE(r.TuneCarrierOn);
    EXPECT_TRUE(r.SwrCheckActive);
    r.DisplayText = " SWR 1.5-1 ";
    char swr[40] = "";
    STOPSWRCHECK(1, swr, 39);
    EXPECT_EQ(std::string(swr), "SWR 1.5-1");
    char small[5] = "";
    r.DisplayText = "1.3-1";
    STOPSWRCHECK(1, small, 4);
    EXPECT_EQ(std::string(small), "1.3-");
    // Other sides leave the buffer alone.
    char untouched[8] = "keep";
    STOPSWRCHECK(3, untouched, 7);
    STOPSWRCHECK(2, untouched, 7);
    EXPECT_EQ(std::string(untouched), "keep");
    uint8_t supported = 0;
    SUPPORTSSWR(&supported);
    EXPECT_EQ(supported, 1);
}

TEST_F(BrantorServicesTest, KnobProgrammingLines) {
    Connect(1);
    TElecraftRadio& r = Radio();
    // Outside terminal mode the programming lines are not sent.
    r.RequestKnobSettings();
    r.ProgramKnobButton(1, "x");
    EXPECT_EQ(SentBeforeMarker(r, pty), "");
    struct TCase {
        const char* Name;
        std::function<void()> Call;
        std::string Bytes;
    };
    const TCase cases[] = {
        {"enter", [&] { r.EnterKnobProgramming(); }, "$$$"},
        {"settings", [&] { r.RequestKnobSettings(); }, "p\r\n"},
        {"factory", [&] { r.ResetKnobToFactory(); }, "FRFR\r\n"},
        {"button 3", [&] { r.ProgramKnobButton(3, "SWT11;"); }, "b3 SWT11;\r\n"},
        {"empty text", [&] { r.ProgramKnobButton(8, ""); }, "b8 \r\n"},
        {"button 9 is no button", [&] { r.ProgramKnobButton(9, "x"); }, ""},
        {"normal clockwise", [&] { r.ProgramKnobTurn(true, true, "UP;"); }, "cw UP;\r\n"},
        {"normal counter-clockwise", [&] { r.ProgramKnobTurn(true, false, "DN;"); }, "cc DN;\r\n"},
        {"fast clockwise", [&] { r.ProgramKnobTurn(false, true, "UP5;"); }, "fcw UP5;\r\n"},
        {"fast counter-clockwise", [&] { r.ProgramKnobTurn(false, false, "DN5;"); }, "fcc DN5;\r\n"},
        {"leave", [&] { r.LeaveKnobProgramming(); }, "q\r\n"},
        {"leave again", [&] { r.LeaveKnobProgramming(); }, "q\r\n"},
    };
    for (const auto& c : cases) {
        c.Call();
        EXPECT_EQ(SentBeforeMarker(r, pty), c.Bytes) << c.Name;
    }
    EXPECT_FALSE(r.TerminalMode());
    EXPECT_TRUE(Has(1000));
}

// The knob dialog on the side the host names: texts from the knob file, the accessory asked for its
// settings, the dialog's own programming, and whatever the dialog holds at its end written back.
TEST_F(BrantorServicesTest, KnobAndAntennaDialogsScripted) {
    const std::string dir = ProcessTempPrefix() + "brantor_knob";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    {
        std::ofstream file(dir + "/PigKnob_Restart.rst");
        file << "pigknob_btn2=SWT11;\nPIGKNOB_BTN2=second;\nPIGKNOB_FCC=DN5;\n";
        std::ofstream ant(dir + "/AntController_Restart.rst");
        ant << "ANTCONTROL_BTN1=  20m-CW  \nANTCONTROL_BTN3=160m-CWX\n";
    }
    Connect(2);
    SETRADIODIRECTORY(const_cast<char*>(dir.c_str()));
    brantor::TKnobConfigRequest seen;
    std::string sentBefore;
    brantor::BrantorDialogs().KnobConfig = [&](brantor::TKnobConfigRequest& request) {
        sentBefore = pty2.Receive(9, kHangBoundMs);
        seen = request;
        request.Radio->ProgramKnobButton(1, "SWT27;");
        request.Texts[0] = "SWT27;";
        request.Texts[11] = std::string(120, 'x');
    };
    SHOWPIGKNOBCONFIG(1);  // no radio on the left: nothing
    EXPECT_EQ(seen.Caption, "");
    SHOWPIGKNOBCONFIG(2);
    brantor::BrantorDialogs().KnobConfig = nullptr;
    EXPECT_EQ(seen.Caption, "Configuring the Pig Knob");
    EXPECT_EQ(seen.Status, "Connected");
    EXPECT_EQ(seen.SideIndex, 1);
    EXPECT_EQ(seen.Texts[1], "SWT11;");
    EXPECT_EQ(seen.Texts[11], "DN5;");
    EXPECT_EQ(seen.Texts[0], "");
    EXPECT_EQ(sentBefore, "$$$$$$p\r\n");
    EXPECT_EQ(pty2.Receive(14, kHangBoundMs), "b1 SWT27;\r\nq\r\n");
    EXPECT_FALSE(Radio(2).TerminalMode());
    std::ifstream written(dir + "/PigKnob_Restart.rst");
    std::vector<std::string> lines;
    for (std::string line; std::getline(written, line);) lines.push_back(line);
    ASSERT_EQ(lines.size(), 12u);
    EXPECT_EQ(lines[0], "PIGKNOB_BTN1=SWT27;");
    EXPECT_EQ(lines[8], "PIGKNOB_CW=");
    EXPECT_EQ(lines[11], "PIGKNOB_FCC=" + std::string(100, 'x'));

    brantor::TAntennaConfigRequest antenna;
    brantor::BrantorDialogs().AntennaConfig = [&](brantor::TAntennaConfigRequest& request) {
        antenna = request;
        request.Texts[1] = "40m-PH";
        request.Accepted = false;
    };
    SHOWANTCONTROLLERCONFIG(2);
    EXPECT_EQ(antenna.Caption, "Configuring the Antenna Controller Interface");
    EXPECT_EQ(antenna.Texts[0], "20m-CW");
    EXPECT_EQ(antenna.Texts[2], "160m-C");
    EXPECT_EQ(Radio(2).AntennaButtonTexts[1], "");  // not accepted: nothing kept
    brantor::BrantorDialogs().AntennaConfig = [&](brantor::TAntennaConfigRequest& request) {
        request.Texts[1] = "40m-PHONE";
        request.Accepted = true;
    };
    SHOWANTCONTROLLERCONFIG(2);
    brantor::BrantorDialogs().AntennaConfig = nullptr;
    EXPECT_EQ(Radio(2).AntennaButtonTexts[1], "40m-PH");
    std::ifstream ant(dir + "/AntController_Restart.rst");
    std::string first, second;
    std::getline(ant, first);
    std::getline(ant, second);
    EXPECT_EQ(first, "ANTCONTROL_BTN1=20m-CW");
    EXPECT_EQ(second, "ANTCONTROL_BTN2=40m-PH");
    UseOwnFolder();
    std::filesystem::remove_all(dir);
}

TEST_F(BrantorServicesTest, KeySpeedFollowsTheHostOnlyWhenAsked) {
    Connect(1);
    TElecraftRadio& r = Radio();
    CHANGEPADDLESPEED(1, 32);
    EXPECT_EQ(SentBeforeMarker(r, pty), "");
    r.PaddleTracksExternal = true;
    CHANGEPADDLESPEED(1, 32);
    EXPECT_EQ(pty.Receive(6, kHangBoundMs), "KS032;");
    r.PaddleTracksExternal = false;
    r.KeyerSpeed = 30;
    INCREMENTPADDLESPEED(1, -2);
    EXPECT_EQ(pty.Receive(6, kHangBoundMs), "KS028;");
    int32_t speed = 0;
    GETKEYERSPEED(1, &speed);
    EXPECT_EQ(speed, 28);
}

TEST_F(BrantorServicesTest, BaudIsRememberedForEmptySides) {
    char baud[8] = "keep";
    GETBAUDRATE(3, baud, 6);
    EXPECT_EQ(std::string(baud), "keep");
    SETBAUDRATE(2, const_cast<char*>("19200"));
    GETBAUDRATE(1, baud, 6);
    EXPECT_EQ(std::string(baud), "19200");
    Connect(1);
    GETBAUDRATE(1, baud, 6);
    EXPECT_EQ(std::string(baud), "38400");
    DISCONNECTRADIO(1);
    GETBAUDRATE(1, baud, 6);
    EXPECT_EQ(std::string(baud), "38400");
}

TEST_F(BrantorServicesTest, PortCheckNeedsAnAnswerToItsOwnQuestion) {
    uint8_t connected = 7;
    PORTCONNECTSTORADIO(&connected);
    EXPECT_EQ(connected, 0);
    EXPECT_EQ(messages.Count(), 0u);
    EXPECT_EQ(LastDiagnostic(), "DEBUG:TheLeftRadio not instantiated");
    // Only radio 2: it is asked; a frequency cached earlier is no answer.
    Connect(2);
    Radio(2).VfoA = 14025000;
    connected = 7;
    TPtyFarEnd line(pty2);
    TInstalledFarEnd installed(line);
    PORTCONNECTSTORADIO(&connected);
    EXPECT_EQ(line.Heard(), "ID;");
    EXPECT_EQ(connected, 0);
}

TEST_F(BrantorServicesTest, BandLimitsFromTheHostsRadioFile) {
    Connect(1);
    Connect(2);
    const std::string path = ProcessTempPrefix() + "brantor_bandlimits.rst";
    {
        std::ofstream file(path);
        file << "RADIO1=K3\r\n"
             << "BANDLIMIT=20M,14000,14350,14000,14070,14150,14350,14070,14150\r\n"
             << "BANDLIMIT=40m,7000,7300,6900,7040,7150,7400,7040,7100\n"
             << "BANDLIMIT=15M,21000,21450\n"
             << "BANDLIMIT=\n";
    }
    UPDATEBANDLIMITS(const_cast<char*>(path.c_str()));
    UPDATEBANDLIMITS(const_cast<char*>("/nonexistent/TovraRadio.rst"));
    for (int side : {1, 2}) {
        TElecraftRadio& r = Radio(side);
        const auto count40 = std::count_if(r.Bands.begin(), r.Bands.end(), [](const auto& b) { return b.MatchesName("40M"); });
        EXPECT_EQ(count40, 1) << side;
        struct TCase {
            int32_t VfoA, VfoB, Mode, Vfo, Low, High;
        };
        const TCase cases[] = {
            {14030000, 0, 3, 0, 14000, 14070},   // CW segment
            {14200000, 0, 5, 0, 14150, 14350},   // phone
            {14100000, 0, 2, 0, 14070, 14150},   // data
            {0, 7010000, 3, 1, 7000, 7040},      // VFO B, an edge moved into the legal range
            {0, 7200000, 4, 1, 7150, 7300},      // and the other end
            {3500000, 0, 3, 0, 0, 100},          // no band holds it
        };
        for (const auto& c : cases) {
            r.VfoA = c.VfoA;
            r.VfoB = c.VfoB;
            r.ModeIndex = c.Mode;
            EXPECT_EQ(r.BandLowEdgeKhz(c.Vfo), c.Low) << c.VfoA + c.VfoB;
            EXPECT_EQ(r.BandHighEdgeKhz(c.Vfo), c.High) << c.VfoA + c.VfoB;
            EXPECT_EQ(r.BandSpanKhz(c.Vfo), c.High - c.Low);
        }
    }
    std::remove(path.c_str());
}

}  // namespace

namespace {

// The host finds the module by its stored ".dll" name and binds every name of its interface but the
// plain web address, which the module keeps under its decorated name.
TEST(BrantorModule, BoundByItsStoredNameWithEveryHostNameButTheWebAddress) {
    std::string file = TOVRA_DRIVER_FILE;
    file = file.substr(0, file.size() - 3) + ".dll";
    TModuleHandle module;
    ASSERT_TRUE(module.Load(file)) << module.LastError();
    tovra::interfaces::TRadioBinding radio;
    radio.Bind(module);
    EXPECT_EQ(radio.MissingNames(), (std::vector<std::string>{"WEBSITEURL"}));
    using TUrl = void (*)(char*, int32_t);
    auto url = reinterpret_cast<TUrl>(module.GetProc("WEBSITEURL$QPCUI"));
    ASSERT_NE(url, nullptr);
    char text[64] = "";
    url(text, 63);
    EXPECT_EQ(std::string(text), "http://www.elecraft.com");
}

}  // namespace

namespace {

class BrantorAntennaSwitchTest : public ::testing::Test, public TDriverTestBase {};

// The antenna controller's button follows VFO A's band and mode; a change is told once, after the
// replies of the hand-over are handled.
TEST_F(BrantorAntennaSwitchTest, AChangeOfButtonIsToldOnce) {
    TElecraftRadio radio(TElecraftRadio::ReadSettings("K3,Brantor.dll,38400,8,1,NONE,0"));
    radio.AntennaButtonTexts[0] = "20m-CW";
    radio.AntennaButtonTexts[2] = std::string("160m-CW").substr(0, 6);
    radio.AntennaButtonTexts[4] = "0m-PH";
    struct TCase {
        const char* Replies;
        int Button;
        std::string Told;
    };
    const TCase cases[] = {
        {"MD3;", 0, ""},                                 // 0m-CW: no button, as before
        {"FA00014025000;", 1, "DEBUG:Need to activate antenna switch #1"},
        {"MD3;MD3;FA00014030000;", 1, ""},               // the same band and mode: nothing
        {"FA00001825000;", 3, "DEBUG:Need to activate antenna switch #3"},
        {"FA00003400000;MD1;", 5, "DEBUG:Need to activate antenna switch #5"},  // outside every band, LSB
    };
    for (const auto& c : cases) {
        const size_t before = Diagnostics().size();
        Feed(radio, c.Replies);
        EXPECT_EQ(radio.CurrentAntennaButton, c.Button) << c.Replies;
        EXPECT_EQ(messages.Count(), 0u) << c.Replies;
        EXPECT_EQ(Diagnostics().size(), before + (c.Told.empty() ? 0u : 1u)) << c.Replies;
        if (!c.Told.empty()) {
            EXPECT_EQ(LastDiagnostic(), c.Told) << c.Replies;
        }
    }
}

}  // namespace

namespace {

std::string ReadAll(const std::string& path) {
    std::ifstream in(path);
    std::string text, line;
    while (std::getline(in, line)) text += line + "\n";
    return text;
}

// The default restart file of each model, and a connect that reads, rewrites and reads the file
// again keeping the operator's settings and records.
TEST_F(BrantorServicesTest, DefaultRestartFilesAndAConnectThatKeepsTheSettings) {
    const std::string dir = ProcessTempPrefix() + "brantor_restart";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    for (const char* model : {"K2", "KX3"}) {
        TElecraftRadio radio(TElecraftRadio::ReadSettings((std::string(model) + ",Brantor.dll,4800,8,2,NONE,0").c_str()));
        radio.SetRestartFiles(dir);
        ASSERT_TRUE(radio.WriteDefaultRestartFile());
        EXPECT_EQ(ReadAll(dir + "/" + model + "_Restart.rst"),
                  std::string(model) == "K2" ? "MORE_FORM_TOP=0\nMORE_FORM_LEFT=0\nMORE_FORM_BOTTOM=0\nMORE_FORM_RIGHT=0\n"
                                             : "MORE_FORM_TOP=0\nMORE_FORM_LEFT=0\n");
    }
    TElecraftRadio k3(TElecraftRadio::ReadSettings("K3,Brantor.dll,38400,8,1,NONE,0"));
    k3.SetRestartFiles(dir);
    ASSERT_TRUE(k3.WriteDefaultRestartFile());
    std::string golden =
        "CWTUNE_ALWAYS_ON=NO\nPADL_TRACKS_EXTERNAL=NO\nPREF_POWER_ENABLED=NO\nHOLD=1000\nPAGE_FREQ=5 KHz\nTUNE_WATTS=30\n"
        "TUNE_TIME=5\nTAB=ebK3AFGain,Main AF Gain,0\nTAB=ebK3AFGainSub,Sub AF Gain,1\nTAB=ebK3RFGain,Main RF Gain,2\n"
        "TAB=ebK3RFGainSub,Sub RF Gain,3\nTAB=ebK3KeySpeed,Key Speed,4\nTAB=ebK3MicGain,Mic Gain,5\nTAB=ebK3Power,Power,6\n"
        "TAB=pnK3FreqStep,Frequency Step,7\nTAB=ebK3FreqAKnob,VFO A Knob,8\nTAB=ebK3RitOffset,RIT/XIT Knob,9\n";
    for (int i = 0; i < 10; ++i) golden += "QMEM=" + std::to_string(i) + ",?,0,0,CW,1\n";
    for (const char* antenna : {"1", "2"})
        for (const char* mode : {"LSB", "USB", "AM", "CW", "CWR", "FM", "FSK", "FSR"})
            golden += std::string("PREFPWR=") + antenna + "," + mode + ",0\n";
    golden += "MORE_FORM_TOP=0\nMORE_FORM_LEFT=0\nMORE_FORM_BOTTOM=0\nMORE_FORM_RIGHT=0\n";
    EXPECT_EQ(ReadAll(dir + "/K3_Restart.rst"), golden);

    // The operator's file: the connect in the host's folder keeps every line of it.
    {
        std::ofstream file(dir + "/K3_Restart.rst");
        file << "CWTUNE_ALWAYS_ON=yes\r\nHOLD=700\r\nRIT_INC_HZ=0\r\nPAGE_FREQ=10 KHz\r\nTUNE_WATTS=15\r\nTUNE_TIME=8\r\n"
             << "TAB=ebK3Power,Power,1\r\nTAB=ebK3AFGain,Main AF Gain,0\r\nTAB=ebK3MicGain,Mic Gain,-1\r\n"
             << "QMEM=3,Run,14025,14030,CW,2\r\nPREFPWR=2,USB,50\r\nMORE_FORM_TOP=120\r\nMORE_FORM_LEFT=40\r\n";
    }
    Connect(1);
    SETRADIODIRECTORY(const_cast<char*>(dir.c_str()));
    TElecraftRadio& r = Radio();
    EXPECT_EQ(r.HoldTimeMs, 700);
    EXPECT_EQ(r.RitIncrementHz, 50);
    EXPECT_TRUE(r.CwTuneAlwaysOn);
    ASSERT_EQ(r.TabStops.size(), 3u);
    EXPECT_EQ(r.TabStops[0].Order, -1);  // sorted by order
    EXPECT_EQ(r.TabStops[1].ControlName, "ebK3AFGain");
    EXPECT_EQ(r.MoreBounds.Right, 40 + 917);
    const std::string rewritten = ReadAll(dir + "/K3_Restart.rst");
    for (const char* kept : {"HOLD=700\n", "PAGE_FREQ=10 KHz\n", "TUNE_WATTS=15\n", "TUNE_TIME=8\n",
                             "TAB=ebK3Power,Power,1\n", "TAB=ebK3MicGain,Mic Gain,-1\n", "QMEM=3,Run,14025,14030,CW,2\n",
                             "PREFPWR=2,USB,50\n", "MORE_FORM_TOP=120\n", "MORE_FORM_LEFT=40\n", "CWTUNE_ALWAYS_ON=YES\n"})
        EXPECT_NE(rewritten.find(kept), std::string::npos) << kept << rewritten;
    UseOwnFolder();
    std::filesystem::remove_all(dir);
}

}  // namespace

namespace {

// The settings dialog acts only with one radio connected; what the operator leaves in it is stored,
// a group without a choice or an empty box keeping the radio's value, and written to the file.
TEST_F(BrantorServicesTest, TheSettingsDialogScripted) {
    const std::string dir = ProcessTempPrefix() + "brantor_config";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    int shown = 0;
    brantor::TConfigRequest seen;
    brantor::BrantorDialogs().Config = [&](brantor::TConfigRequest& c) {
        ++shown;
        seen = c;
        c.HoldTime = "";
        c.RitIncrement = "100";
        c.TuneWatts = "";
        c.TuneTime = "7";
        c.TabStops[0].second = false;
        c.QuickMemories[3] = {"3", "Run", "14025", "14030", "USB", "2"};
        c.QuickMemories[4][1] = "";
        c.PrefPowers[1][1] = " 50 ";
        c.VoiceIds[0] = " CQ ";
        c.Confirmed = true;
    };
    SHOWCONFIG();  // no radio
    Connect(1);
    Connect(2);
    SHOWCONFIG();  // both
    EXPECT_EQ(shown, 0);
    DISCONNECTRADIO(1);
    SETRADIODIRECTORY(const_cast<char*>(dir.c_str()));
    SHOWCONFIG();
    brantor::BrantorDialogs().Config = nullptr;
    ASSERT_EQ(shown, 1);
    EXPECT_EQ(seen.HoldTime, "1000");
    EXPECT_EQ(seen.TuneWatts, "30");
    ASSERT_EQ(seen.TabStops.size(), 10u);
    EXPECT_EQ(seen.TabStops[0], (std::pair<std::string, bool>{"Main AF Gain", true}));
    EXPECT_EQ(seen.QuickMemories[9][0], "9");
    EXPECT_EQ(seen.QuickMemories[9][1], "?");  // the default memories fill their rows
    EXPECT_EQ(seen.PrefPowers[1][7], "0");
    EXPECT_EQ(seen.VoiceIds[3], "SendCQ");
    TElecraftRadio& r = Radio(2);
    EXPECT_EQ(r.HoldTimeMs, 1000);
    EXPECT_EQ(r.TuneWatts, 30);
    EXPECT_EQ(r.TuneSeconds, 7);
    const std::string file = ReadAll(dir + "/K3_Restart.rst");
    for (const char* stored : {"HOLD=1000\n", "RIT_INC_HZ=100\n", "TUNE_WATTS=30\n", "TUNE_TIME=7\n",
                               "TAB=ebK3AFGain,Main AF Gain,-1\n", "TAB=ebK3AFGainSub,Sub AF Gain,0\n",
                               "QMEM=3,Run,14025,14030,USB,2\n", "QMEM=4,?,0,0,CW,1\n", "PREFPWR=2,USB,50\n",
                               "VOICEMSG1_ID=CQ\n", "VOICEMSG2_ID=SendCQ\n"})
        EXPECT_NE(file.find(stored), std::string::npos) << stored << file;
    UseOwnFolder();
    std::filesystem::remove_all(dir);
}

}  // namespace

namespace {

// The macro file of the host's folder is loaded at once (the host's macro exports need no panel);
// the macro manager's changes are loaded again, and its test sends the commands.
TEST_F(BrantorServicesTest, MacrosFromTheFileAndTheMacroManagerScripted) {
    const std::string dir = ProcessTempPrefix() + "brantor_macros";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    {
        std::ofstream file(dir + "/K3_MACROS.txt");
        file << "MACRO=CQ,KY CQ TEST;\r\n";
    }
    Connect(1);
    SETRADIODIRECTORY(const_cast<char*>(dir.c_str()));
    int32_t count = 0;
    GETNUMMACROS(1, &count);
    EXPECT_EQ(count, 1);
    brantor::TMacroRequest seen;
    brantor::BrantorDialogs().Macros = [&](brantor::TMacroRequest& request) {
        seen = request;
        EXPECT_TRUE(request.Test("SWT11;SWT11"));
        std::ofstream file(request.MacroFile, std::ios::app);
        file << "MACRO=Split,SWT13;FT1;\n";
        request.Changed = true;
    };
    ADDMACROS();
    brantor::BrantorDialogs().Macros = nullptr;
    EXPECT_EQ(seen.Caption, "Adding Macros");
    EXPECT_EQ(pty.Receive(12, kHangBoundMs), "SWT11;SWT11;");
    GETNUMMACROS(1, &count);
    EXPECT_EQ(count, 2);
    RUNMACRO(1, const_cast<char*>("split"));
    EXPECT_EQ(pty.Receive(10, kHangBoundMs), "SWT13;FT1;");
    // A folder without a macro file gets an empty one.
    std::filesystem::remove(dir + "/K3_MACROS.txt");
    SETRADIODIRECTORY(const_cast<char*>(dir.c_str()));
    GETNUMMACROS(1, &count);
    EXPECT_EQ(count, 0);
    EXPECT_TRUE(std::filesystem::exists(dir + "/K3_MACROS.txt"));
    UseOwnFolder();
    std::filesystem::remove_all(dir);
}

}  // namespace

namespace {

// The radio's display ends a timed tune: without a panel the SWR it shows goes to the readout and
// the carrier stops (a tuner tune when the operator asks for one); with the full panel shown the
// carrier stops once its time is up.
TEST_F(BrantorServicesTest, TheDisplayEndsATimedTune) {
    Connect(1);
    TElecraftRadio& r = Radio();
    brantor::SetUtcClockForTests([] { return TDateTime(46000.5); });
    std::string label;
    brantor::BrantorDialogs().SwrReadout = [&](const std::string& text) {
        label = text;
        return true;
    };
    r.OutputPower = 100;
    TURNONSWRTUNING(1);
    EXPECT_EQ(pty.Receive(12, kHangBoundMs), "PC030;SWH16;");
    Feed(r, std::string("DS") + " TUNE   " + "\x80\x90;");  // no SWR yet, the tuner shown on
    EXPECT_TRUE(r.AtuOn);
    EXPECT_TRUE(r.TuneCarrierOn);
    Feed(r, std::string("DS") + "1.5-1   " + "\x80\x80;");
    EXPECT_EQ(label, "SWR=1.5-1");
    EXPECT_FALSE(r.SwrCheckActive);
    EXPECT_EQ(pty.Receive(18, kHangBoundMs), "SWH16;PC100;SWT19;");
    // With the full panel the tune runs its time.
    r.MoreShown = true;
    TOGGLESWRTUNE(1);
    SentBeforeMarker(r, pty);
    Feed(r, std::string("DS") + "1.5-1   " + "\x80\x80;");
    EXPECT_TRUE(r.TuneCarrierOn);
    brantor::SetUtcClockForTests([] { return TDateTime(46000.5 + 6 / 86400.0); });
    Feed(r, std::string("DS") + "1.5-1   " + "\x80\x80;");
    EXPECT_FALSE(r.TuneCarrierOn);
    EXPECT_EQ(pty.Receive(12, kHangBoundMs), "SWH16;PC100;");
    brantor::SetUtcClockForTests(nullptr);
    brantor::BrantorDialogs().SwrReadout = nullptr;
}

}  // namespace

namespace {

// What the panels' services send: VOX around a recording, the radio's menu, microphone gain, a quick
// memory recalled, and the preferred power that follows the antenna and mode the radio reports.
TEST_F(BrantorServicesTest, PanelServiceBytes) {
    Connect(1);
    TElecraftRadio& r = Radio();
    r.QuickMemories = {brantor::TQuickMemory::FromLine("QMEM=3,Run,14025,14030,DATA-REV,2")};
    r.PrefPowers = {brantor::TPrefPower::FromLine("PREFPWR=1,CW,10"), brantor::TPrefPower::FromLine("PREFPWR=2,CWR,70"),
                    brantor::TPrefPower::FromLine("PREFPWR=2,CW,40")};
    struct TCase {
        const char* Name;
        std::function<void()> Call;
        std::string Bytes;
    };
    const TCase cases[] = {
        {"VOX off when on", [&] { r.VoxB = true; r.SetVoxOff(); r.SetVoxOff(); }, "SWH09;"},
        {"VOX on when off", [&] { r.SetVoxOn(); r.SetVoxOn(); }, "SWH09;"},
        {"menu by number, short ones filled", [&] { r.SelectRadioMenu("0123"); r.SelectRadioMenu("1"); },
         "MN012;MN100;"},
        {"menu stepped, dismissed and left",
         [&] { r.MenuActive = true; r.RadioMenuUp(); r.RadioMenuDown(); r.DismissRadioMenu(); r.LeaveRadioMenu(); },
         "UP;DN;SWT14;MN255;"},
        {"options and revisions", [&] { r.RequestOptionsAndRevisions(); }, "OM;RVM;RVD;RVA;RVR;RVF;"},
        {"microphone gain", [&] { r.SetMicGain(7); }, "MG007;"},
        {"a quick memory: VFO B, VFO A, mode, antenna", [&] { r.RecallQuickMemory("3"); },
         "FB00014030000;FA00014025000;FA;MD9;MD;AN2;MD;"},
        {"no such memory", [&] { EXPECT_FALSE(r.RecallQuickMemory("9")); }, ""},
        {"preferred power of antenna 2 in CW reverse is the CW entry",
         [&] { r.PrefPowerEnabled = true; r.Antenna2 = true; r.OutputPower = 100; Feed(r, "MD7;AN2;"); }, "PC040;"},
        {"nothing without the switch", [&] { r.PrefPowerEnabled = false; r.OutputPower = 100; Feed(r, "AN2;"); }, ""},
    };
    for (const auto& c : cases) {
        ClearPauses();
        c.Call();
        EXPECT_EQ(SentBeforeMarker(r, pty), c.Bytes) << c.Name;
        if (std::string(c.Name) == "microphone gain") EXPECT_TRUE(Has(25));
        if (std::string(c.Name).rfind("a quick memory", 0) == 0) {
            const auto p = Pauses();
            EXPECT_EQ(std::count(p.begin(), p.end(), 500), 2);
        }
    }
    EXPECT_FALSE(r.MenuActive);
    EXPECT_EQ(r.MicGain.load(), 7);
}

// The compact panel's file: the model's defaults written when it is missing, its place read always,
// its records only while the full panel shows (then written to the main file as well).
TEST_F(BrantorServicesTest, TheCompactPanelsRestartFile) {
    const std::string dir = ProcessTempPrefix() + "brantor_small_restart";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    TElecraftRadio k3(TElecraftRadio::ReadSettings("K3,Brantor.dll,38400,8,1,NONE,0"));
    k3.SetRestartFiles(dir);
    k3.ReadSmallRestartFile();
    const std::string main = ReadAll(dir + "/K3_Restart.rst");
    const std::string small = ReadAll(dir + "/K3_SmallRestart.rst");
    ASSERT_FALSE(small.empty());
    k3.WriteDefaultRestartFile();
    EXPECT_EQ(small + "MORE_FORM_TOP=0\nMORE_FORM_LEFT=0\nMORE_FORM_BOTTOM=0\nMORE_FORM_RIGHT=0\n",
              ReadAll(dir + "/K3_Restart.rst"));
    EXPECT_EQ(main, "");  // the main file is left alone without the full panel

    {
        std::ofstream file(dir + "/K3_SmallRestart.rst");
        file << "PADL_TRACKS_EXTERNAL=YES\nHOLD=600\nTUNE_WATTS=12\nTAB=ebK3Power,Power,0\nQMEM=1,Calls,7010,7020,CW,1\n"
             << "SMALL_MORE_FORM_TOP=300\nSMALL_MORE_FORM_LEFT=200\n";
    }
    k3.ReadSmallRestartFile();
    EXPECT_TRUE(k3.PaddleTracksExternal);
    EXPECT_EQ(k3.SmallMoreBounds.Top, 300);
    EXPECT_EQ(k3.SmallMoreBounds.Left, 200);
    EXPECT_EQ(k3.SmallMoreBounds.Right, 0);
    EXPECT_EQ(k3.HoldTimeMs, 1000);  // records wait for the full panel
    k3.MoreShown = true;
    k3.ReadSmallRestartFile();
    EXPECT_EQ(k3.HoldTimeMs, 600);
    EXPECT_EQ(k3.RitIncrementHz, 50);  // absent: the RIT keys still step
    ASSERT_EQ(k3.QuickMemories.size(), 1u);
    EXPECT_NE(ReadAll(dir + "/K3_Restart.rst").find("QMEM=1,Calls,7010,7020,CW,1\n"), std::string::npos);

    // The compact panel closing: its place and the records, no voice-message keys.
    k3.SetSmallPanelPosition(15, 25);
    ASSERT_TRUE(k3.WriteSmallRestartFile());
    const std::string written = ReadAll(dir + "/K3_SmallRestart.rst");
    for (const char* line : {"HOLD=600\n", "TUNE_WATTS=12\n", "TAB=ebK3Power,Power,0\n", "SMALL_MORE_FORM_TOP=25\n",
                             "SMALL_MORE_FORM_LEFT=15\n", "SMALL_MORE_FORM_BOTTOM=0\n", "SMALL_MORE_FORM_RIGHT=0\n"})
        EXPECT_NE(written.find(line), std::string::npos) << line << written;
    EXPECT_EQ(written.find("VOICEMSG"), std::string::npos);
    EXPECT_EQ(written.find("MORE_FORM_TOP=0\nMORE_FORM_LEFT"), std::string::npos);
    std::filesystem::remove_all(dir);
}

}  // namespace
