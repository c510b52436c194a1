// One keyer side: speed stepping and read-back within the keyer's range, the CQ frequency tests,
// and the keyer restart file.
#include <gmock/gmock.h>

#include "client/keyer/tests/keyer_fixture.h"
#include "client/keyer/Keyerlib.h"

using ::testing::ElementsAre;

TEST_F(KeyerTest, SpeedStepsStayInTheRangeWithAndWithoutADriver) {
    for (bool connected : {true, false}) {
        TKeyer keyer(1, "Fake Keyer", Driver("FakeKeyer.dll"));
        if (connected) ASSERT_EQ(keyer.Connect("", -1, "COM1"), 0);
        keyer.SetSpeedStep(5);
        keyer.SetSpeed(39);
        if (!connected) EXPECT_EQ(keyer.GetSpeed(), 30);  // without a driver nothing changes
        for (int i = 0; i < 3; ++i) keyer.IncrementSpeed();
        EXPECT_EQ(keyer.GetSpeed(), 40) << connected;
        EXPECT_EQ(keyer.GetPresetSpeed(), 40);
        for (int i = 0; i < 6; ++i) keyer.DecrementSpeed();
        EXPECT_EQ(keyer.GetSpeed(), 20) << connected;
        EXPECT_EQ(keyer.GetPresetSpeed(), 20);
        keyer.Disconnect();
    }
    std::vector<std::string> speeds;
    for (const std::string& call : TakeJournal())
        if (call.rfind("CHANGESPEED", 0) == 0) speeds.push_back(call.substr(call.rfind('=') + 1));
    EXPECT_THAT(speeds, ElementsAre("39", "40", "40", "40", "35", "30", "25", "20", "20", "20"));
}

TEST_F(KeyerTest, SpeedReadBackIsClampedAndNeedsADriver) {
    for (auto [answer, expected] : {std::pair{55, 40}, {0, 20}, {33, 33}}) {
        Write("answers.txt", "GETSPEED.speed=" + std::to_string(answer) + "\n");
        TKeyer keyer(2, "Fake Keyer", Driver("FakeKeyer.dll"));
        ASSERT_EQ(keyer.Connect("", -1, "COM1"), 0);
        EXPECT_EQ(keyer.ReadSpeed(), expected);
        EXPECT_EQ(keyer.GetSpeed(), expected);
        keyer.Disconnect();
    }
    TKeyer idle(1, "Fake Keyer", Driver("FakeKeyer.dll"));
    EXPECT_EQ(idle.ReadSpeed(), 0);
    idle.ShowMoreControls();
    EXPECT_THAT(messages_.Texts(), ElementsAre("Keyer not instantiated -- connect the keyer",
                                               "Keyer not instantiated -- connect the keyer"));
}

TEST(KeyerCQFrequency, FarAndOff) {
    TKeyer keyer(1, "", "");
    EXPECT_TRUE(keyer.IsFarFromCQFrequency(7000000));  // nothing held
    keyer.SetCQFrequencyHeld(true);
    keyer.SetCQFrequency(7030000);
    EXPECT_FALSE(keyer.IsFarFromCQFrequency(7035000));
    EXPECT_TRUE(keyer.IsFarFromCQFrequency(7035001));
    EXPECT_FALSE(keyer.IsOffCQFrequency(7029000));
    EXPECT_TRUE(keyer.IsOffCQFrequency(7028999));
}

// A side without a keyer this run keeps what the file held for it; the other side is written from
// its keyer, preset speed included, and reads back the same.
TEST_F(KeyerTest, RestartFileRoundTripKeepsAnUntouchedSide) {
    const std::string previous =
        "LEFT_KEYER_SPEED=22\nRIGHT_KEYER_SPEED=27\nRIGHT_KEYER_MAXSPEED=45\nRIGHT_KEYER_AUTOCQ_ON=YES\n"
        "RIGHT_KEYER_RTSDTR=NRPD\nEND_OF_KEYERRESTART_FILE=YES";
    TKeyer left(1, "Fake Keyer", "");
    left.SetPresetSpeed(31);
    left.SetMaxSpeed(44);
    left.SetMinSpeed(18);
    left.SetSpeedStep(2);
    left.SetWeight(3);
    left.SetMaxWeight(9);
    left.SetMinWeight(-4);
    left.SetWeightStep(1);
    left.SetAutoCQ(true);
    left.SetAutoCQDelaySeconds(2.5f);
    left.SetResumeAutoCQAfterCountyChange(true);
    left.SetRtsDtr("PRPD");
    const std::string text = KeyerRestartText(&left, nullptr, previous);
    EXPECT_THAT(text, ::testing::StartsWith("LEFT_KEYER_SPEED=30\nLEFT_KEYER_PRESETSPEED=31\nLEFT_KEYER_MAXSPEED=44\n"));
    EXPECT_THAT(text, ::testing::HasSubstr("\nRIGHT_KEYER_SPEED=27\nRIGHT_KEYER_PRESETSPEED=0\nRIGHT_KEYER_MAXSPEED=45\n"));
    EXPECT_THAT(text, ::testing::HasSubstr("\nRIGHT_KEYER_AUTOCQ_ON=YES\n"));
    EXPECT_THAT(text, ::testing::EndsWith("\nRIGHT_KEYER_RTSDTR=NRPD\nEND_OF_KEYERRESTART_FILE=YES"));
    Write("TovraKeyer.rst", text);

    TKeyer back(1, "Fake Keyer", "");
    back.ReadRestartSettings(Path("TovraKeyer.rst"));
    EXPECT_EQ(KeyerRestartText(&back, nullptr, previous), text);
    TKeyer right(2, "Fake Keyer", "");
    right.ReadRestartSettings(Path("TovraKeyer.rst"));
    EXPECT_EQ(right.GetSpeed(), 27);
    EXPECT_EQ(right.GetMaxSpeed(), 45);
    EXPECT_TRUE(right.IsAutoCQOn());
    EXPECT_EQ(right.GetRtsDtr(), "NRPD");
}

TEST_F(KeyerTest, RestartReaderRules) {
    TKeyer keyer(1, "", "");
    keyer.SetResumeAutoCQAfterQso(true);
    keyer.ReadRestartSettings(Path("missing.rst"));  // no file: nothing changes
    EXPECT_TRUE(keyer.GetResumeAutoCQAfterQso());
    EXPECT_EQ(keyer.GetRtsDtr(), "PRND");

    Write("k.rst",
          "left_keyer_maxspeed=36   \nLEFT_KEYER_MAXSPEED=50\nLEFT_KEYER_MINSPEED=fast\nLEFT_KEYER_AUTOCQ_ON=NOYES\n"
          "LEFT_KEYER_AUTOCQ_DELAY=2500ms\nLEFT_KEYER_SPEEDSTEP=\nRIGHT_KEYER_SPEED=12\n");
    keyer.ReadRestartSettings(Path("k.rst"));
    EXPECT_EQ(keyer.GetMaxSpeed(), 36);   // the first line, trailing blanks dropped, key without case
    EXPECT_EQ(keyer.GetMinSpeed(), 20);   // not a number: kept
    EXPECT_EQ(keyer.GetSpeedStep(), 1);   // empty: kept
    EXPECT_EQ(keyer.GetSpeed(), 30);      // the other side's key
    EXPECT_TRUE(keyer.IsAutoCQOn());      // contains YES
    EXPECT_EQ(keyer.GetAutoCQDelay(), 2500);
    EXPECT_FALSE(keyer.GetResumeAutoCQAfterQso());  // a missing flag line clears the flag
    EXPECT_EQ(keyer.GetRtsDtr(), "PRND");
}
