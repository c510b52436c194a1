// The keyer models of the device list and the keyer pair: model lookup, the side rules of getters,
// actions and setters, the choice of the sending keyer, and the keying permission box.
#include <gmock/gmock.h>

#include "client/keyer/tests/keyer_fixture.h"
#include "client/keyer/Keyerlib.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class KeyerPairTest : public KeyerTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(KeyerTest::SetUp());
        ASSERT_TRUE(startup_.ReadDevicesFile(Path("Devices/Devices.dat")));
    }
    // A keyer on the side whose driver loads (or, for a missing module, does not).
    void Make(int side, const char* driver) {
        pair_.CreateKeyer(side, "Fake Keyer", Driver(driver), "settings", -1, "COM1");
    }
    TKeyerPairStartup startup_;
    TKeyerPair pair_;
};

TEST_F(KeyerPairTest, ModelsFindTheirOwnLineAndABareDriverName) {
    struct Case {
        const char* Model;
        bool Found;
        const char* File;
    };
    for (const Case& c : {Case{"Fake Keyer", true, "FakeKeyer.dll"}, Case{"fake keyer 2", true, "FakeKeyer.dll"},
                          Case{"Keyer", false, ""}, Case{"Fake", false, ""}, Case{"Climbing Keyer", false, ""}}) {
        std::string file = "untouched";
        EXPECT_EQ(startup_.GetKeyerDllFile(c.Model, file), c.Found) << c.Model;
        EXPECT_EQ(file, c.Found ? c.File : "untouched") << c.Model;
    }
    std::string line;
    ASSERT_TRUE(startup_.GetKeyerLine("Fake Keyer 2", line, 59));
    EXPECT_EQ(line, "Fake Keyer 2,FakeKeyer,9600");
    ASSERT_TRUE(startup_.GetKeyerLine("Fake Keyer 2", line, 10));
    EXPECT_EQ(line, "Fake Keyer");
    TStringList models;
    startup_.ListModels(models);
    EXPECT_EQ(models.Count(), 9);
    EXPECT_EQ(models[1], "Fake Keyer 2");
}

TEST_F(KeyerPairTest, SideRules) {
    Make(1, "FakeKeyer");
    Make(2, "FakeKeyer");
    pair_.SetMaxSpeed(0, 35);  // setter: any other side sets both
    EXPECT_EQ(pair_.GetMaxSpeed(1), 35);
    EXPECT_EQ(pair_.GetMaxSpeed(2), 35);
    pair_.SetMinSpeed(2, 15);
    EXPECT_EQ(pair_.GetMinSpeed(1), 20);
    TakeJournal();
    pair_.SetSpeed(0, 25);  // action: other values do nothing, 3 is both
    pair_.SetSpeed(4, 25);
    EXPECT_THAT(TakeJournal(), IsEmpty());
    pair_.SetSpeed(3, 25);
    EXPECT_THAT(TakeJournal(), ElementsAre("CHANGESPEED|keyer=1|speed=25", "CHANGESPEED|keyer=2|speed=25"));
    // getters: any other side answers the default
    EXPECT_EQ(pair_.GetSpeed(3), 0);
    EXPECT_EQ(pair_.GetMaxSpeed(0), 40);
    EXPECT_EQ(pair_.GetMinSpeed(3), 20);
    EXPECT_EQ(pair_.GetAutoCQDelay(7), 5000);
    EXPECT_FALSE(pair_.IsFarFromCQFrequency(0, 1));
}

TEST_F(KeyerPairTest, ActiveKeyerIsAlwaysALoadedOne) {
    messages_.ExpectMessage("Failure loading the KeyerLib");
    Make(2, "FakeKeyer");
    EXPECT_TRUE(pair_.ToggleActiveKeyer());  // no left keyer object: the right one
    EXPECT_EQ(pair_.GetActiveKeyer(), 2);
    EXPECT_FALSE(pair_.ToggleActiveKeyer());  // no left keyer to go to
    EXPECT_EQ(pair_.GetActiveKeyer(), 2);

    Make(1, "Absent");  // a left keyer object whose driver did not load
    EXPECT_FALSE(pair_.SetActiveKeyer(1));
    pair_.DisconnectKeyer(1);
    EXPECT_EQ(pair_.GetActiveKeyer(), 2);  // the right one is loaded
    pair_.DisconnectKeyer(2);
    EXPECT_EQ(pair_.GetActiveKeyer(), 0);
    EXPECT_TRUE(pair_.HasKeyer(2));  // the object and its settings stay
    EXPECT_FALSE(pair_.ToggleActiveKeyer());  // from none: the unloaded left keyer decides

    Make(1, "FakeKeyer");
    EXPECT_TRUE(pair_.SetActiveKeyer(1));
    EXPECT_FALSE(pair_.SetActiveKeyer(3));
    EXPECT_EQ(pair_.GetActiveKeyer(), 1);
}

TEST_F(KeyerPairTest, ADisabledClientKeysNothing) {
    messages_.ExpectMessage("In networked operation client must be enabled from the server prior to making QSOs.", mrOk, 4);
    Make(1, "FakeKeyer");
    ASSERT_TRUE(pair_.SetActiveKeyer(1));
    pair_.SetPreviousMessage(1, " TU 599");
    TakeJournal();
    pair_.SetKeyingEnabledByServer(false);
    pair_.SetPortTestKeying(false);
    pair_.SendText(1, "CQ");
    pair_.SendCQ("", "CQ");
    pair_.AppendChar(1, 'A');
    pair_.SendPreviousMessage(1);
    EXPECT_THAT(TakeJournal(), IsEmpty());
    ASSERT_EQ(messages_.Count(), 4u);
    const TMessageRequest box = messages_.Entry(0).Request;
    EXPECT_EQ(box.Text, "In networked operation client must be enabled from the server prior to making QSOs.");
    EXPECT_EQ(box.Caption, "Client is Disabled");
    EXPECT_EQ(box.Type, mtInformation);

    pair_.SetPortTestKeying(true);  // the ports dialog's test
    pair_.SendText(1, "VVV");
    EXPECT_EQ(TakeJournal().size(), 3u);
}

// A driver that says it repeats by itself repeats the CQ; the WinKey model repeats too; others send once.
TEST_F(KeyerPairTest, AutomaticCQRepeatsOnlyWhereTheDriverCan) {
    Write("answers.txt", "SUPPORTSAUTOREPEATMSG.supported=1\n");
    Make(1, "FakeKeyer");
    pair_.SetActiveKeyer(1);
    pair_.SetAutoCQ(1, true);
    pair_.SetAutoCQDelaySeconds(1, 3.5f);
    TakeJournal();
    pair_.SendCQ("TU", "CQ");
    std::vector<std::string> calls = TakeJournal();
    EXPECT_THAT(calls.back(), "SENDAUTOREPEATMSG|keyer=1|leadText=TU|repeatText=CQ|delayMs=3500");
    pair_.StopAutoRepeat();
    pair_.StopAutoRepeat();  // only while a repetition runs
    EXPECT_THAT(TakeJournal(), ElementsAre("STOPAUTOREPEATMSG|keyer=1"));

    Write("answers.txt", "");
    pair_.SendCQ("TU", "CQ");
    calls = TakeJournal();
    EXPECT_EQ(calls.back(), "APPENDCHARTOBUFFER|keyer=1|character=Q");

    pair_.CreateKeyer(1, "WinKey Keyer", Driver("FakeKeyerNoAutoRepeat"), "", -1, "COM1");
    pair_.SetAutoCQ(1, true);
    TakeJournal();
    pair_.SendCQ("", "CQ");  // the WinKey model without the export: nothing, silently
    std::vector<std::string> sends;
    for (const std::string& call : TakeJournal())
        if (call.rfind("SUPPORTS", 0) != 0) sends.push_back(call);
    EXPECT_THAT(sends, IsEmpty());
    EXPECT_THAT(messages_.Texts(), IsEmpty());
}
