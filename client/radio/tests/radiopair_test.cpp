// The radio side's own rules: bands, a radio's mode group and limits, the pair's two-radio rule,
// band changes, the logging radio after a disconnect, and finding a model's device line.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "client/radio/Radiolib.h"
#include "interfaces/tests/DoubleFiles.h"
#include "platform/ui/Messages.h"
#include "platform/ui/tests/BoxWatcher.h"

namespace {

const std::string DoublesDir = TOVRA_DOUBLES_DIR;

// A pair whose sides are bound to the radio double; its answers come from a small file.
class RadioPairTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() / ("tovra-radiopair-" + std::to_string(getpid()));
        std::filesystem::create_directories(dir);
        setenv("TOVRA_STUB_JOURNAL", (dir / "journal.txt").c_str(), 1);
        setenv("TOVRA_STUB_ANSWERS", (dir / "answers.txt").c_str(), 1);
        Answers("GETNUMMODES.count=4\nGETMODENAMEATINDEX.buffer@1,0=LSB\nGETMODENAMEATINDEX.buffer@1,1=USB\n"
                "GETMODENAMEATINDEX.buffer@1,2=CW\nGETMODENAMEATINDEX.buffer@1,3=AM\n");
    }
    void TearDown() override {
        unsetenv("TOVRA_STUB_JOURNAL");
        unsetenv("TOVRA_STUB_ANSWERS");
        std::filesystem::remove_all(dir);
    }
    void Answers(const std::string& text) { std::ofstream(dir / "answers.txt") << text; }
    std::vector<std::string> Journal() { return tovra::doubles::ReadDoubleJournal((dir / "journal.txt").string()); }
    void Connect(int side, const std::string& model = "TS-480") {
        ASSERT_EQ(pair.Connect(side, model, DoublesDir + "/StubRadio", model + ",StubRadio.dll,9600,8,1,NONE,X,NRND",
                               -1, "COM3"),
                  0);
        pair.GetRadio(side)->ReadDelayMs = 0;
    }
    bool Sent(const std::string& entry) {
        for (const std::string& line : Journal())
            if (line.find(entry) != std::string::npos) return true;
        return false;
    }

    std::filesystem::path dir;
    TRadioPair pair;
    TBoxWatcher messages{TBoxWatcher::kReadAfterwards};
};

TEST(RadioBands, EdgesOffsetsAndTheContestCycle) {
    EXPECT_EQ(BandOfFrequency(14000000), 20);
    EXPECT_EQ(BandOfFrequency(14350001), 0);
    EXPECT_EQ(BandOfFrequency(1799999), 0);
    EXPECT_EQ(BandOfFrequency(148000000), 2);
    EXPECT_EQ(OffsetInBand(29500000), 0);
    EXPECT_EQ(OffsetInBand(28400000), 400000);
    EXPECT_EQ(OffsetInBand(5000000), 0);
    EXPECT_EQ(NextContestBand(2, true), 160);
    EXPECT_EQ(NextContestBand(160, false), 2);
    EXPECT_EQ(NextContestBand(40, true), 20);
    EXPECT_EQ(NextContestBand(30, true), 0);
    for (auto [mode, group] : std::vector<std::pair<std::string, std::string>>{
             {"usb", "PH"}, {"CW-R", "CW"}, {"CWN", "CW"}, {"RTTY", "RY"}, {"FSR", "RY"}, {"AM", "AM"}, {"CWX", "CWX"}})
        EXPECT_EQ(ModeGroupOfName(mode), group) << mode;
}

TEST(RadioBands, LimitsTextClampingAndQsyData) {
    TRadioBand band("40M", 7000000, 7300000);
    band.SetLimits({"7000", "7300", "6990", "7125", "7125", "7400", "7000", "7300"});
    EXPECT_EQ(band.LimitsText(), "7000,7300,7000,7125,7125,7300,7000,7300");
    band.SetLimitsFromText("7000,7300,7010");
    EXPECT_EQ(band.OpMinCW, 7010);
    EXPECT_EQ(band.OpMaxCW, 7125);  // missing numbers keep their limits
    band.SetQsyFromText("40M,7.030.000,2,7.200.000,3");
    EXPECT_EQ(band.QsyDataLine(), "QSY_DATA=40M,7030000,2,7200000,3");
    EXPECT_EQ(band.QsyFrequencyForMode("lsb"), 7200000);
    EXPECT_EQ(band.QsyFrequencyForMode("CW"), 7030000);
    EXPECT_TRUE(band.HasNumber(40));
    EXPECT_EQ(TVFOMemory("USB1x,14250").Text(), "USB1,14250");
}

TEST_F(RadioPairTest, ModeGroupsAndOperatingLimitsFollowTheDriverModes) {
    Connect(1);
    TRadio& radio = pair.Left;
    radio.SetModeIndex(3);  // AM: the RTTY limits
    radio.Bands[4].SetLimits({"14000", "14350", "14000", "14070", "14150", "14350", "14070", "14099"});
    radio.SetFrequency(14200000);
    EXPECT_EQ(radio.GetLowerLimit(), 14070000);
    EXPECT_EQ(radio.GetUpperLimit(), 14099000);
    radio.SetModeIndex(2);
    EXPECT_EQ(radio.ModeGroup(), "CW");
    EXPECT_EQ(radio.LowerModeLimit(14200000), 14000000);
    EXPECT_EQ(radio.LowerModeLimit(5000000), 14070000);  // off the bands: the current limit
    radio.SetModeIndex(7);
    EXPECT_EQ(radio.Mode(), "None");
    EXPECT_EQ(radio.ModeGroup(), "None");
    EXPECT_TRUE(Sent("CHANGEFREQUENCY|side=1|frequency=14200000"));
}

TEST_F(RadioPairTest, TheTwoRadioRuleRefusesOneHundredKilohertzAndLess) {
    Connect(1);
    Connect(2);
    pair.SetStoredFrequency(1, 14025000);
    EXPECT_FALSE(pair.SetFrequency(2, 14125000));
    EXPECT_FALSE(Sent("side=2|frequency=14125000"));
    EXPECT_TRUE(pair.SetFrequency(2, 14125001));
    EXPECT_TRUE(Sent("CHANGEFREQUENCY|side=2|frequency=14125001"));
    EXPECT_FALSE(pair.SetFrequency(1, 14025001));  // against the right radio's last frequency
    // A disconnected side still holds its last frequency for the rule.
    pair.Disconnect(2);
    EXPECT_FALSE(pair.SetFrequency(1, 14100000));
    EXPECT_FALSE(pair.SetFrequency(3, 7000000));
}

TEST_F(RadioPairTest, ABandChangeKeepsTheOffsetOrStopsAtTheNewBandsEdge) {
    Connect(1);
    struct Case {
        int64_t From;
        int Band;
        int64_t To;
    };
    for (const Case& c : {Case{14200000, 40, 7200000}, Case{28900000, 15, 21450000}, Case{14350000, 30, 10150000},
                          Case{7000000, 20, 14000000}}) {
        pair.SetStoredFrequency(1, c.From);
        EXPECT_TRUE(pair.ChangeBand(1, c.Band)) << c.From;
        EXPECT_EQ(pair.GetFrequency(1), c.To) << c.From;
    }
    EXPECT_FALSE(pair.ChangeBand(1, 0));
    // Refused by the two-radio rule: the radio goes back to where it was.
    Connect(2);
    pair.SetStoredFrequency(2, 21000000);
    pair.SetStoredFrequency(1, 14030000);
    EXPECT_FALSE(pair.ChangeBand(1, 15));
    EXPECT_EQ(pair.GetFrequency(1), 14030000);
}

TEST_F(RadioPairTest, OnlyTheLoggingSidesDisconnectMovesTheLoggingRadio) {
    Connect(1);
    Connect(2);
    EXPECT_TRUE(pair.SetLoggingRadio(1));
    EXPECT_EQ(pair.GetStatus(1), 3);
    EXPECT_EQ(pair.GetStatus(2), 2);
    pair.Disconnect(2);  // not the logging side
    EXPECT_EQ(pair.GetLoggingRadio(), 1);
    Connect(2);
    pair.Disconnect(1);
    EXPECT_EQ(pair.GetLoggingRadio(), 2);
    EXPECT_FALSE(pair.SetLoggingRadio(1));  // disconnected
    pair.Disconnect(2);
    EXPECT_EQ(pair.GetLoggingRadio(), 0);
    for (auto [side, status] : std::vector<std::pair<int, int>>{{0, 0}, {3, 0}, {4, 1}, {1, 1}})
        EXPECT_EQ(pair.GetStatus(side), status) << side;
    EXPECT_EQ(TRadioPair().GetFrequencyText(1), "Idle ...");
}

TEST_F(RadioPairTest, OnlyRadiosThatTakeTextSendTheCqMessage) {
    Connect(1, "FT-2000");
    pair.SetLoggingRadio(1);
    pair.SendCQMessage("CQ TEST", "CQ TEST W1AW");
    EXPECT_FALSE(Sent("SENDMORSEMESSAGE"));
    Connect(1, "ts-480");
    pair.SetLoggingRadio(1);
    pair.SendCQMessage("CQ TEST", "CQ TEST W1AW");
    EXPECT_TRUE(Sent("SENDMORSEMESSAGE|side=1|text=CQ TEST W1AW"));
    pair.SetAutoCQ(0, true);
    EXPECT_TRUE(pair.Left.AutoCQ);
    EXPECT_TRUE(pair.Right.AutoCQ == pair.Right.Exists());
}

TEST_F(RadioPairTest, SideOperationsReachTheSidesDriverOrAnswerNeutrally) {
    EXPECT_FALSE(pair.ClearRit(1));
    EXPECT_EQ(pair.GetAutoCQDelay(1), 5000);
    EXPECT_EQ(pair.SecondsSinceLastResponse(1), 0);
    EXPECT_EQ(pair.SecondsSinceLastResponse(4), 10000);
    EXPECT_EQ(pair.GetVfoMemories(2), nullptr);
    Answers("SUPPORTSRIT.supported=1\nGETRITISON.on@1=1\nGETRITFREQ.offset@1=-120\nGETFREQUENCY.frequency@1=7025000\n");
    Connect(1);
    pair.Refresh(1);
    EXPECT_EQ(pair.GetFrequency(1), 7025000);
    EXPECT_TRUE(pair.SupportsRit(1));
    EXPECT_TRUE(pair.IsRitOn(1));
    EXPECT_EQ(pair.GetRitOffset(1), -120);
    pair.ClearLoggingRadioRit();  // no logging radio: nothing
    EXPECT_FALSE(Sent("CLEARRITFREQ"));
    pair.SetLoggingRadio(1);
    pair.ClearLoggingRadioRit();
    EXPECT_TRUE(Sent("CLEARRITFREQ|side=1"));
    pair.BeginManualTracking(1);
    Answers("GETFREQUENCY.frequency@1=14025000\n");
    pair.Refresh(1);  // tracked by hand: the driver is not read
    EXPECT_EQ(pair.GetFrequency(1), 7025000);
}

TEST(RadioStartup, ModelFieldFirstThenContainment) {
    const std::string file = (std::filesystem::temp_directory_path() / "tovra-radiostartup.dat").string();
    std::ofstream(file) << "RADIO=ATS-480,Other.dll,4800,8,1,NONE,X\nRADIO=TS-480,Ambry,57600,8,1,NONE,X\n"
                           "radio=IC-7600,Pavik.dll,19200,8,1,NONE\n";
    TRadioStartup startup;
    ASSERT_TRUE(startup.ReadDevicesFile(file));
    std::filesystem::remove(file);
    std::string driver, settings;
    ASSERT_TRUE(startup.FindDriverFile("ts-480", driver));
    EXPECT_EQ(driver, "Ambry.dll");
    ASSERT_TRUE(startup.BuildSettingsText("TS-480", "default", settings));
    EXPECT_EQ(settings, "TS-480,Ambry,57600,8,1,NONE,X");
    ASSERT_TRUE(startup.BuildSettingsText("TS-480", "9600", settings));
    EXPECT_EQ(settings, "TS-480,Ambry,9600,8,1,NONE,X");
    ASSERT_TRUE(startup.FindDriverFile("TS-48", driver));  // no model field: the first line holding it
    EXPECT_EQ(driver, "Other.dll");
    EXPECT_TRUE(startup.FindDriverFile("IC-7600", driver));
    EXPECT_FALSE(startup.BuildSettingsText("IC-7600", "DEFAULT", settings));  // six fields
    EXPECT_FALSE(startup.FindDriverFile("K3", driver));
}

}  // namespace
