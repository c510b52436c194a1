// Playback: the prepared source, the loop's start and end lines placed by waypoints, the engine in
// fake time (pause, period changes, the absolute schedule), and lines written into a pseudo-terminal.
#include <gtest/gtest.h>

#include "roamer/sim/Playback.h"
#include "roamer/sim/Simulator.h"
#include "roamer/tests/RoamerTestSupport.h"
#include "serialframe/tests/PtyTestSupport.h"
#include "platform/core/tests/HangBound.h"

using namespace roamer;

namespace {
std::vector<std::string> TicksOf(TPlayback& playback, TFakeRoamerClock& clock, int count) {
    std::vector<std::string> sent;
    for (int i = 0; i < count; ++i) {
        clock.Advance(playback.PeriodMs());
        playback.RunDueTicks([&sent](const std::string& line) { sent.push_back(line); });
    }
    return sent;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}
}  // namespace

TEST(RoamerPlayback, SourceTypesCountsAndMessages) {
    TTempFolder folder;
    const std::string file = folder.Write("drive.txt", "$GPGSV,1*00\r\n" + FixSentences(32, -97, 0) +
                                                           FixSentences(32.01f, -97, 1));
    struct Case {
        TSentenceType type;
        int lines, positions, rmc;
        std::vector<std::string> messages;
    };
    const Case cases[] = {
        {TSentenceType::All, 5, 4, 2, {}},
        {TSentenceType::GgaOnly, 2, 2, 0, {"There are no GPRMC sentences"}},
        {TSentenceType::RmcOnly, 2, 2, 2, {}},
        {TSentenceType::GgaAndRmc, 4, 4, 2, {}},
    };
    for (const Case& c : cases) {
        TMessageCapture messages{TBoxWatcher::kReadAfterwards};
        TSourceCounts counts;
        ASSERT_TRUE(PrepareTempSource(file, folder.Path("temp.dat"), c.type, &counts));
        EXPECT_EQ(Lines(folder.Read("temp.dat")).size(), static_cast<size_t>(c.lines));
        EXPECT_EQ(counts.Positions, c.positions);
        EXPECT_EQ(counts.Rmc, c.rmc);
        EXPECT_EQ(messages.Texts(), c.messages);
    }
    TMessageCapture messages{TBoxWatcher::kReadAfterwards};
    folder.Write("gsv.txt", "$GPGSV,1*00\n");
    PrepareTempSource(folder.Path("gsv.txt"), folder.Path("temp.dat"), TSentenceType::All);
    EXPECT_EQ(messages.Texts(), (std::vector<std::string>{"There are no GPRMC sentences",
                                                          "File does not contain any GPGGA or GPRMC sentences"}));
}

TEST(RoamerPlayback, RangeRunsFromStartLineThroughEndLine) {
    TFakeRoamerClock clock;
    struct Case {
        std::vector<std::string> lines;
        int ticks;
        std::vector<std::string> sent;
    };
    const Case cases[] = {
        {{"1", "2", "3"}, 5, {"1", "2", "3", "1", "2"}},
        {{"only"}, 3, {"only", "only", "only"}},
        {{}, 3, {}},  // an empty list sends nothing
    };
    for (const Case& c : cases) {
        TPlayback playback(clock);
        playback.Start(c.lines, 0, static_cast<int>(c.lines.size()) - 1);
        EXPECT_EQ(TicksOf(playback, clock, c.ticks), c.sent);
    }
}

// A tick sends one fix: the sentences from one with a time to the next with another time, those
// without a time (GSA, GSV, VTG) with the fix they stand in.
TEST(RoamerPlayback, EachTickSendsTheSentencesOfOneFix) {
    EXPECT_EQ(SentenceTime("$GPGGA,120001.00,3200.0,N,09700.0,W,1,08,0.9,10.0,M,0.0,M,,*47"), "120001.00");
    EXPECT_EQ(SentenceTime("$GNRMC,120002,A,3200.0,N,09700.0,W,52.1,0.0,161226,,*00"), "120002");
    EXPECT_EQ(SentenceTime("$GPGLL,3200.0,N,09700.0,W,120003,A*00"), "120003");
    EXPECT_EQ(SentenceTime("$GPGSA,A,3,04,05,,,,,,,,,,,2.5,1.3,2.1*39"), "");
    EXPECT_EQ(SentenceTime("$GPVTG,054.7,T,034.4,M,005.5,N,010.2,K*48"), "");
    const std::vector<std::string> lines = {"$GPGSV,1", "$GPGGA,120000,x", "$GPGSA,A", "$GPRMC,120000,A",
                                            "$GPVTG,1",  "$GPGGA,120001,x", "$GPRMC,120001,A", "$GPGGA,120002,x"};
    EXPECT_EQ(EpochStarts(lines), (std::vector<int>{0, 5, 7}));
    TFakeRoamerClock clock;
    TPlayback playback(clock);
    playback.Start(lines, 0, 7);
    std::vector<std::vector<std::string>> ticks;
    for (int i = 0; i < 4; ++i) {
        clock.Advance(playback.PeriodMs());
        ticks.emplace_back();
        playback.RunDueTicks([&ticks](const std::string& line) { ticks.back().push_back(line); });
        if (i == 1) EXPECT_EQ(playback.CurrentIndex(), 5);
    }
    EXPECT_EQ(ticks, (std::vector<std::vector<std::string>>{{lines.begin(), lines.begin() + 5},
                                                           {lines[5], lines[6]},
                                                           {lines[7]},
                                                           {lines.begin(), lines.begin() + 5}}));
    // Paused, the fix of now goes out again.
    playback.Pause();
    clock.Advance(playback.PeriodMs());
    std::vector<std::string> again;
    playback.RunDueTicks([&again](const std::string& line) { again.push_back(line); });
    EXPECT_EQ(again, std::vector<std::string>(lines.begin(), lines.begin() + 5));
}

TEST(RoamerPlayback, WaypointsPlaceTheStartAndTheLoop) {
    TTempFolder folder;
    // Twelve pairs a mile apart after one other line; the waypoint Mid lies 0.1 mile short of pair 6
    // (lines 13 and 14, from 0).
    const std::string temp = folder.Write("temp.dat", "$GPGSV,1*00\n" + NorthboundTrack(12));
    TWayPointList waypoints{TWayPoint("Mid 32.085451 -97.0"), TWayPoint("Far 40.0 -90.0")};
    struct Case {
        TPlaybackRange range;
        int start, end;
        std::vector<std::string> messages;
    };
    auto range = [](bool atBeginning, const char* startWp, int startMiles, bool atEnd, const char* endWp,
                    int endMiles) {
        TPlaybackRange r;
        r.AtBeginning = atBeginning;
        r.StartWaypoint = startWp;
        r.StartMiles = startMiles;
        r.AtEnd = atEnd;
        r.EndWaypoint = endWp;
        r.EndMiles = endMiles;
        return r;
    };
    const Case cases[] = {
        {range(true, "", 1, true, "", 1), 0, 24, {}},
        {range(false, "mid", 2, true, "", 1), 9, 24, {}},          // first fix within 2 miles: pair 4
        {range(false, "Mid", 1, true, "", 1), 11, 24, {}},         // 1 mile: pair 5
        {range(false, "Far", 2, true, "", 1), 0, 24, {}},          // never that close: the beginning
        {range(false, "Nowhere", 2, true, "", 1), 0, 24, {"Target waypoint not found"}},
        {range(true, "", 1, false, "Mid", 3), 0, 19, {}},          // passed at pair 6, 3 miles on at pair 9
        {range(true, "", 1, false, "Far", 3), 0, 24, {}},          // never passed: the file's end
        {range(true, "", 1, false, "Nowhere", 3), 0, 24,
         {"Target looping waypoint not found -- will use end of file"}},
    };
    for (const Case& c : cases) {
        TMessageCapture messages{TBoxWatcher::kReadAfterwards};
        EXPECT_EQ(StartLineIndex(temp, c.range, waypoints), c.start) << c.range.StartWaypoint;
        EXPECT_EQ(EndLineIndex(temp, c.range, waypoints), c.end) << c.range.EndWaypoint;
        EXPECT_EQ(messages.Texts(), c.messages);
    }
}

TEST(RoamerPlayback, PauseAndPeriodChangeInFakeTime) {
    TFakeRoamerClock clock;
    TPlayback playback(clock);
    playback.Start({"a", "b", "c"}, 4, 6);
    EXPECT_EQ(TicksOf(playback, clock, 2), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(playback.CurrentIndex(), 5);
    playback.Pause();
    EXPECT_EQ(TicksOf(playback, clock, 3), (std::vector<std::string>{"b", "b", "b"}));
    EXPECT_EQ(playback.CurrentIndex(), 5);
    playback.Resume();
    EXPECT_EQ(TicksOf(playback, clock, 1), (std::vector<std::string>{"c"}));

    // A new period counts from the change: nothing at the old pace, the next line one new period on.
    playback.SetPeriodMs(5000);
    int sent = 0;
    auto count = [&sent](const std::string&) { ++sent; };
    clock.Advance(4999);
    EXPECT_EQ(playback.RunDueTicks(count), 0);
    clock.Advance(1);
    EXPECT_EQ(playback.RunDueTicks(count), 1);

    // The schedule is absolute: a late wake sends every tick that fell due, and the next keeps its slot.
    clock.Advance(3 * 5000 + 200);
    EXPECT_EQ(playback.RunDueTicks(count), 3);
    EXPECT_EQ(playback.NextTickDueMs(), clock.NowMs() - 200 + 5000);
    playback.Stop();
    EXPECT_EQ(playback.NextTickDueMs(), -1);
}

class RoamerPlaybackPort : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(pty.Ok());
        ports.Map(5, pty.SlavePath());
        port.Port = "COM5";
        folder.Write("Devices.dat", "GPS=General-NMEA,Gnomon.dll,4800,8,1,NONE\n");
    }
    TComPortMap ports;
    TPtyPair pty;
    TPortSettings port;
    TTempFolder folder;
    TFakeRoamerClock clock;
};

TEST_F(RoamerPlaybackPort, LinesGoOutWithCarriageReturnAndLineFeed) {
    TMessageCapture messages{TBoxWatcher::kReadAfterwards};
    TSimulator simulator(folder.Folder(), clock);
    const std::string file = folder.Write("trip.txt", NorthboundTrack(2));
    EXPECT_FALSE(simulator.Play(file, TSentenceType::All, {}));
    ASSERT_TRUE(simulator.ConnectPlayback(port));
    EXPECT_EQ(pty.Receive(1, kHangBoundMs), "\r");  // the wake-up return comes before any sentence
    ASSERT_TRUE(simulator.Play(file, TSentenceType::GgaOnly, {}));
    EXPECT_FALSE(simulator.Play(file, TSentenceType::All, {}));
    for (int i = 0; i < 3; ++i) {
        clock.Advance(1000);
        simulator.RunDueTicks();
    }
    const std::vector<std::string> track = Lines(NorthboundTrack(2));
    EXPECT_EQ(pty.Receive(3 * (track[0].size() + 2), kHangBoundMs), track[0] + "\r\n" + track[2] + "\r\n" + track[0] + "\r\n");
    EXPECT_EQ(simulator.LinesSent(), 3u);
    EXPECT_EQ(messages.Texts(), (std::vector<std::string>{
                                    "Please connect the port at 4800/8/1/None", "There are no GPRMC sentences",
                                    "Playback in progress -- must reset before starting new playback"}));

    simulator.ResetPlayback();
    TMessageCapture later{TBoxWatcher::kReadAfterwards};
    later.ExpectMessage("File does not contain any GPGGA or GPRMC sentences");
    later.ExpectMessage("There are no GPRMC sentences");
    folder.Write("gsv.txt", "$GPGSV,1*00\n");
    EXPECT_FALSE(simulator.Play(folder.Path("gsv.txt"), TSentenceType::GgaOnly, {}));  // an empty copy
    EXPECT_EQ(later.LastText(), "INVALID LOOPING: Starting point must be before ending point");
    EXPECT_FALSE(simulator.Play(folder.Path("absent.txt"), TSentenceType::All, {}));
    EXPECT_EQ(later.LastText(), "Invalid or non-existent playback file -- choose another file");
}

TEST_F(RoamerPlaybackPort, PortListInTextOrder) {
    TPtyPair other;
    ASSERT_TRUE(other.Ok());
    ports.Map(12, other.SlavePath());
    TStringList list;
    list.SetSorted(true);
    EXPECT_EQ(ListSerialPorts(list), 2);
    EXPECT_EQ(std::vector<std::string>(list.begin(), list.end()), (std::vector<std::string>{"COM12", "COM5"}));
}

TEST_F(RoamerPlaybackPort, HeldPortIsReportedAndLeavesPlaybackDisconnected) {
    TCommPort holder(SerialVariantOf(TSerialDeliverable::Roamer));
    holder.SetPort("COM5");
    holder.Open();
    TMessageCapture messages{TBoxWatcher::kReadAfterwards};
    TSimulator simulator(folder.Folder(), clock);
    EXPECT_FALSE(simulator.ConnectPlayback(port));
    EXPECT_FALSE(simulator.PlaybackConnected());
    EXPECT_EQ(messages.Texts(), (std::vector<std::string>{"Error opening comm port. Port already in use?"}));
    EXPECT_FALSE(simulator.Play(folder.Write("trip.txt", NorthboundTrack(2)), TSentenceType::All, {}));
    EXPECT_EQ(messages.LastText(), "Please connect the port at 4800/8/1/None");
}
