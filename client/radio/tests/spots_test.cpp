// Spots: the band map's rows and their colours, the spot feed through the spot double, the filter
// captions, and the memo line of the newest spot.
#include "client/radio/tests/radio_fixture.h"

#include "client/radio/Spotlib.h"

namespace {

// Each line reads call, hertz, mode, spotter and age in minutes. The ages sit on both sides of the
// colour limits: 15 is still lime, 16 and 30 are yellow, 31 is red. The CQFREQ line comes out
// white although its age is 200, so its name outranks its age.
TEST(BandMapRows, ColoursByAgeAndTheCqFrequency) {
    TStringList lines;
    for (const char* line : {"K1AB:14025000:CW:W1XX:15", "K2AB:14026000:CW:W1XX:16", "K3AB:14027000:CW:W1XX:30",
                             "K4AB:14028000:CW:W1XX:31", "CQFREQ:14029000:CW:W1AW:200", "K5AB:14100000:CW:W1XX:1"})
        lines.Add(line);
    std::vector<TBandMapRow> rows;
    std::string count;
    BuildBandMapRows(lines, 14025000, 14029000, 30, rows, count);
    ASSERT_EQ(rows.size(), 5u);  // both range edges included, the last line outside
    const TBandMapRow::TColour expected[] = {TBandMapRow::Lime, TBandMapRow::Yellow, TBandMapRow::Yellow,
                                             TBandMapRow::Red, TBandMapRow::White};
    for (size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i].Colour, expected[i]) << i;
    EXPECT_EQ(rows[0].Text, "K1AB:14.025.0:CW");
    EXPECT_EQ(rows[0].Hint, "Spotted by: W1XX  15 mins ago.");
    EXPECT_EQ(count, "6 spots");  // the whole band, in range or not
    // The row text reads back as hertz: "14.025.0" is 14025.0 kHz, so 14025000.
    EXPECT_EQ(SpotRowFrequency(rows[0].Text), 14025000);
    EXPECT_EQ(SpotRowMode("K1AB:3.795.0:LSB"), "LSB");
    // LCW loses its sideband letter, while LSB above keeps its own: the L cannot simply be
    // stripped.
    EXPECT_EQ(SpotRowMode("K1AB:7.025.0:LCW"), "CW");
    EXPECT_EQ(SpotRowMode("K1AB:14.200.0:USB"), "USB");

    TStringList many;
    // One spot more than the limit of 30 passed below: the rows stop at 30 and the count turns
    // into ">30 spots". The vector still holds the five rows of the first build, so a size of 30
    // also shows that a build replaces them.
    for (int i = 0; i < 31; ++i) many.Add("K" + std::to_string(i) + ":14030000:CW:W1XX:1");
    BuildBandMapRows(many, 14000000, 14350000, 30, rows, count);
    EXPECT_EQ(rows.size(), 30u);
    EXPECT_EQ(count, ">30 spots");
    EXPECT_EQ(RemoteSpotMemoLine(" DX de W1XX: 14025.0 K1AB\r\n"), "SPOT:Remote,DXdeW1XX:14025.0K1AB");
    // The prefix "SPOT:Remote," takes 12 characters, so a total of 65 leaves room for 53 of the 60
    // letters: long lines are cut.
    EXPECT_EQ(RemoteSpotMemoLine(std::string(60, 'A')).size(), 65u);
}

TEST_F(RadioCoreTest, TheSpotFeedConnectsThroughItsModelAndReportsTheBindingsAnswer) {
    EXPECT_FALSE(app->ConnectSpotFeed("Nobody", -1, "COM5,9600,8,1,NONE"));
    EXPECT_FALSE(app->ConnectSpotFeed("Broken", -1, "COM5,9600,8,1,NONE"));
    EXPECT_EQ(messages_.LastText(), "Failure loading the SpotLib");
    EXPECT_FALSE(app->SpotPool);

    std::vector<std::string> captions;
    app->ShowSpotFilterCaptions = [&](const std::vector<std::string>& c) { captions = c; };
    app->SetSpotFilter(180, "N. America", "Europe", "Both", "ALL", "CW");  // stored while no feed
    EXPECT_TRUE(captions.empty());
    // The scripted answers give the count first, then one line for each index from 0.
    Answers("NUMSPOTSONBAND.count=2\nSPOTDATAATINDEXTHISBAND.buffer@0=K1AB:14025000:CW:W1XX:3\n"
            "SPOTDATAATINDEXTHISBAND.buffer@1=K2AB:14026000:CW:W1XX:4\n");
    ASSERT_TRUE(app->ConnectSpotFeed("cluster", 7, "COM5,9600,8,1,NONE"));
    EXPECT_TRUE(Sent("CONNECTSPOTS|event=7|portSettings=COM5,9600,8,1,NONE"));
    // The filter stored before the connect is sent to the feed now, and only now do the captions
    // arrive. The filter names the DX continent first, the caption the spotter's: "EU spotting
    // NA".
    EXPECT_TRUE(Sent("SETSPOTFILTERPARMS|maxAgeMinutes=180|highKHz=0|lowKHz=0|dxContinent=N. America|"
                     "spotterContinent=Europe|source=Both|band=ALL|mode=CW"));
    EXPECT_EQ(captions, (std::vector<std::string>{"Max age: 180 mins", "EU spotting NA", "Local Op + Cluster",
                                                  "Modes: CW"}));
    TStringList lines;
    app->GetSpotLinesOnBand("20", lines);
    ASSERT_EQ(lines.Count(), 2);
    EXPECT_EQ(lines[1], "K2AB:14026000:CW:W1XX:4");

    // A CQ frequency without the contest's sent call is not spotted.
    ConnectLeft();
    app->CapturedCqFrequency = 14025150;
    app->CapturedCqMode = "CW";
    app->PostCQFrequencySpot();
    EXPECT_EQ(messages_.LastText(), "Local call not found -- define in CQ or SP message");
    app->DisconnectSpotFeed();
    EXPECT_TRUE(Sent("DISCONNECTSPOTS"));
    EXPECT_FALSE(app->SpotPool);
    // With the feed gone there is no spot pool to write from, so the call ends in a message.
    app->WriteSpotDataToFile(Path("spots.txt"));
    EXPECT_EQ(messages_.LastText(), "You should first connect to a spot interface");
}

TEST_F(RadioCoreTest, AClickedSpotGoesToTheRadioOnItsBandElseToTheLoggingRadio) {
    ConnectLeft();
    ASSERT_TRUE(app->ConnectRadio(2, "TS-480", "9600", -1, "COM4", "PRND"));
    // Radio 2 logs, so that falling back to the logging radio cannot be mistaken for a default to
    // side 1.
    app->SetLoggingRadio(2);
    struct Case {
        int64_t Left, Right, Spot;
        int Side;
    };
    // In order: only the left radio is on the spot's band, only the right one is, both are and the
    // left is taken although radio 2 logs, neither is and the logging radio gets the spot.
    for (const Case& c : {Case{14025000, 7025000, 14030000, 1}, Case{21025000, 14025000, 14030000, 2},
                          Case{14025000, 14200000, 14030000, 1}, Case{3525000, 7025000, 28030000, 2}}) {
        app->StoreRadioFrequency(1, c.Left);
        app->StoreRadioFrequency(2, c.Right);
        EXPECT_EQ(app->SpotReceivingSide(c.Spot), c.Side) << c.Spot;
    }
}

}  // namespace
