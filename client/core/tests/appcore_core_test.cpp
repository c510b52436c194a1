// Small operations of the application core: radio modes, flags, automatic QRZ and operator settings.
#include "client/core/tests/appcore_fixture.h"
#include "client/gps/Countytimer.h"
#include "client/logging/Enterkeyprocess.h"
#include "client/logging/Rateunit.h"
#include "client/radio/Radiolib.h"

namespace {

TEST(AppcoreModes, DefaultModeForFrequency) {
    struct Case {
        int64_t Hz;
        const char* Mode;  // "-" leaves the buffer
    };
    const Case cases[] = {{1799999, "-"},     {1800000, "CW"},    {3600000, "CW"},    {3600001, "LSB"},
                          {4000000, "LSB"},   {7125000, "CW"},    {7125001, "LSB"},   {7300001, "-"},
                          {10150000, "CW"},   {12000000, "-"},    {14150000, "CW"},   {14150001, "USB"},
                          {14350001, "-"},    {18110001, "USB"},  {28300001, "USB"},  {50100000, "CW"},
                          {54000000, "USB"},  {144100000, "CW"},  {148000000, "USB"}, {430000000, "USB"}};
    for (const Case& c : cases) {
        char buffer[6] = "-";
        DefaultModeForFrequency(c.Hz, buffer, 5);
        EXPECT_STREQ(buffer, c.Mode) << c.Hz;
    }
}

TEST(AppcoreModes, RadioModeForContestMode) {
    struct Case {
        int Band;
        const char* Mode;
        const char* Expected;
    };
    const Case cases[] = {{20, "ph", "USB"}, {40, "PH", "LSB"}, {10, "PH", "USB"}, {160, "cw", "CW"},
                          {20, "RY", "-"},   {20, "", "-"}};
    for (const Case& c : cases) {
        char buffer[6] = "-";
        RadioModeForContestMode(c.Band, c.Mode, buffer, 5);
        EXPECT_STREQ(buffer, c.Expected) << c.Band << c.Mode;
    }
}

TEST_F(AppcoreTest, ConstructionDefaults) {
    TTovraClientApp app;
    ASSERT_EQ(app.Bands.size(), 11u);
    EXPECT_EQ(app.Bands.front().Name, "160M");
    EXPECT_EQ(app.Bands.back().FccMax, 148000);
    EXPECT_EQ(app.Bands[2].OpMaxPH, 7300);
    EXPECT_TRUE(app.LeftEnterKeyProcessor->IsLeft());
    EXPECT_FALSE(app.RightEnterKeyProcessor->IsLeft());
    EXPECT_EQ(app.GetCurrentTimerCounty(), "");
    EXPECT_FALSE(app.CurrentCountyTimer->Running());
    EXPECT_EQ(app.Window.LogDisplayFont.Size, 8);
    EXPECT_EQ(app.Window.QsoEntryFont.Name, "MS Sans Serif");
    EXPECT_EQ(app.GetLoggingRadioModeGroup(), "None");
    EXPECT_FALSE(app.RateMeter);
    EXPECT_FALSE(app.HasGPS());
    app.ResetPanelOrder();
    EXPECT_EQ(app.PanelOrder.Text(), "Scoring\nLogging\nCheck\nQSO Entry\nRates\nNotes\nRadios\n");
}

TEST_F(AppcoreTest, FlagsFromTexts) {
    TTovraClientApp app;
    struct Case {
        const char* Text;
        bool Inside, Mobile;
    };
    for (const Case& c : {Case{"Inside", true, false}, Case{"INSIDE", true, false}, Case{"Mobile", false, true},
                          Case{"mobile", false, true}, Case{"Outside", false, false}, Case{"", false, false}}) {
        app.SetInsideOutside(c.Text);
        app.SetMobileFixed(c.Text);
        EXPECT_EQ(app.User.Inside, c.Inside) << c.Text;
        EXPECT_EQ(app.User.Mobile, c.Mobile) << c.Text;
    }
    for (const auto& [name, sprint] : {std::pair{"NA-SPRINT-CW", true}, std::pair{"NA-Sprint-CW", false},
                                       std::pair{"TX-QSO-PARTY", false}}) {
        app.SetContestName(name);
        EXPECT_EQ(app.IsSprint, sprint) << name;
    }
}

TEST_F(AppcoreTest, OperatorSettingsAreCut) {
    TTovraClientApp app;
    app.SetOperatorPosition("BC");
    EXPECT_EQ(app.Network.OperatorPosition, "B");
    app.SetOperatorPosition("");
    EXPECT_EQ(app.Network.OperatorPosition, "");
    app.SetOperatorId("K1ABCDEFGHIJ");
    EXPECT_EQ(app.Network.OperatorId, "K1ABCDEFGH");
    std::string host(300, 'h');
    app.SetServerAddress(host);
    EXPECT_EQ(app.Network.ServerAddress, host.substr(0, 255));
    app.SetSpecialStationCall("W1AW/5,extra");
    char call[31];
    app.GetSpecialStationCall(call, 30);
    EXPECT_STREQ(call, "W1AW/5");
    char text[31];
    // The held text: the call the second-call command put aside.
    app.LeftEnterKeyProcessor->SetEntryText("K1ABC 599 TX");
    app.LeftEnterKeyProcessor->SetState(2);
    app.LeftEnterKeyProcessor->SetPendingCall("K2XYZ");
    app.GetEntryProcessorText(1, text);
    EXPECT_STREQ(text, "K2XYZ");
    app.GetEntryProcessorText(3, text);
    EXPECT_STREQ(text, "");
}

TEST_F(AppcoreTest, ServerSilenceIsStrictlyLongerThanAllowed) {
    TTovraClientApp app;
    app.NoteServerMessage(NowLocal());
    Advance(1);
    EXPECT_FALSE(app.IsServerSilent());  // exactly 60 seconds
    Advance(1.0 / 60);
    EXPECT_TRUE(app.IsServerSilent());
    app.SetServerSilenceSeconds(120);
    EXPECT_FALSE(app.IsServerSilent());
}

TEST_F(AppcoreTest, AutoQrzDecision) {
    TTovraClientApp app;
    EXPECT_FALSE(app.IsAutoQrzDue());  // off
    app.WantsAutoQrz = true;
    // Without a rate meter the rate is 0: always a CQT ending.
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(app.IsAutoQrzDue());
    app.SetRateMeterRestartFile("rate.rst");
    app.RateMeter->SetTenMinuteRate(150);  // above the start rate: QRZ up to the QSO limit
    for (int i = 1; i <= 5; ++i) {
        EXPECT_TRUE(app.IsAutoQrzDue());
        EXPECT_EQ(app.AutoQrzCounter, i);
    }
    EXPECT_FALSE(app.IsAutoQrzDue());  // limit reached: a single CQT
    EXPECT_EQ(app.AutoQrzCounter, 0);
    app.RateMeter->SetTenMinuteRate(100);  // at the end rate: the run goes on
    EXPECT_TRUE(app.IsAutoQrzDue());
    Advance(5);
    EXPECT_TRUE(app.IsAutoQrzDue());  // five minutes is within the limit
    Advance(0.5);
    EXPECT_FALSE(app.IsAutoQrzDue());  // rounded up to six minutes
}

}  // namespace
