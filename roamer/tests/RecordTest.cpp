// Recording: a playback on one pseudo-terminal is relayed to a second one that the real GPS module
// reads; the module writes the record file, the listener moves the end time, and the restart file
// is written at disconnect and checked at the next connect.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <vector>

#include "platform/core/DateTime.h"
#include "roamer/paths/Utilities.h"
#include "roamer/sim/Playback.h"
#include "roamer/sim/Simulator.h"
#include "roamer/tests/RoamerTestSupport.h"
#include "serialframe/tests/PtyTestSupport.h"

using namespace roamer;

namespace {
// Moves what the playback port wrote on to the receiver's line.
void Relay(TPtyPair& from, TPtyPair& to) {
    char buffer[4096];
    for (;;) {
        const ssize_t n = read(from.Master(), buffer, sizeof buffer);
        if (n <= 0) return;
        to.Send(std::string(buffer, static_cast<size_t>(n)));
    }
}

size_t LineCount(const std::string& text) { return static_cast<size_t>(std::count(text.begin(), text.end(), '\n')); }

class RoamerRecording : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(playPty.Ok() && gpsPty.Ok());
        ports.Map(5, playPty.SlavePath());
        ports.Map(6, gpsPty.SlavePath());
        RegisterMainLoop([] {});
        installation.Write("Devices.dat", "GPS=General-NMEA,Gnomon.dll,4800,8,1,NONE\n");
        std::filesystem::copy_file(GNOMON_MODULE, installation.Path("Gnomon.so"));
        clock.SetLocal(EncodeDate(2005, 11, 5) + EncodeTime(14, 3, 22, 0));
    }
    void TearDown() override { UnregisterMainLoop(); }

    // Plays the track on until done holds (or the time-out).
    bool PlayUntil(TSimulator& player, const std::function<bool()>& done) {
        return WaitUntil(
            [&] {
                playClock.Advance(1000);
                player.RunDueTicks();
                Relay(playPty, gpsPty);
                return done();
            });
    }

    TComPortMap ports;
    TPtyPair playPty, gpsPty;
    TTempFolder installation, playerFolder;
    TFakeRoamerClock clock, playClock;
};
}  // namespace

TEST_F(RoamerRecording, ModuleWritesTheRecordAndTheRestartFileFollows) {
    TMessageCapture messages{TBoxWatcher::kReadAfterwards};
    playerFolder.Write("Devices.dat", "GPS=General-NMEA,Gnomon.dll,4800,8,1,NONE\n");
    TSimulator player(playerFolder.Folder(), playClock);
    ASSERT_TRUE(player.ConnectPlayback({"COM5", "4800", "8", "1", "None"}));
    ASSERT_TRUE(player.Play(playerFolder.Write("trip.txt", "$GPGSV,1*00\r\n" + NorthboundTrack(6)),
                            TSentenceType::All, {}));

    TSimulator recorder(installation.Folder(), clock);
    ASSERT_TRUE(recorder.ConnectRecord("COM6"));
    EXPECT_EQ(messages.Texts(), (std::vector<std::string>{"COULD NOT OPEN GPS RESTART FILE"}));
    const std::string record = installation.Path("GPS_Records/drive.txt");
    ASSERT_TRUE(recorder.StartRecording(record));
    EXPECT_EQ(recorder.Recorder().StartTimeText(), "Start: 05-Nov-05 14:03:22");
    EXPECT_EQ(recorder.Recorder().LastUpdateText(), "End: 05-Nov-05 14:03:22");
    EXPECT_FALSE(recorder.StartRecording(record));
    EXPECT_EQ(messages.LastText(), "Recording already in progress -- must first stop recording");

    // The end time moves with the module's signals once it has a fix (the module told to signal each
    // second rather than every four, to keep the test short).
    recorder.Recorder().GPS()->Lib()->Binding().SETTIMEBETWEENUPDATES(1);
    clock.SetLocal(EncodeDate(2005, 11, 5) + EncodeTime(14, 9, 0, 0));
    EXPECT_TRUE(PlayUntil(player, [&] {
        return LineCount(TTempFolder::ReadAll(record)) >= 12 &&
               recorder.Recorder().LastUpdateText() == "End: 05-Nov-05 14:09:00";
    }));

    // The record holds the played position sentences as they went out.
    const std::string track = NorthboundTrack(6);
    size_t positions = 0;
    std::istringstream recorded(TTempFolder::ReadAll(record));
    for (std::string line; std::getline(recorded, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.rfind("$GPGGA", 0) != 0 && line.rfind("$GPRMC", 0) != 0) continue;
        ++positions;
        EXPECT_NE(track.find(line + "\r\n"), std::string::npos) << line;
    }
    EXPECT_GE(positions, 11u);

    recorder.Disconnect();  // while recording: the restart file says so
    EXPECT_EQ(installation.Read("GPSRestart.txt"),
              "START_OF_GPSRESTART_FILE=YES\nSAVE_RAW_GPS_DATA=YES\nGPS_RAW_DATA_FILENAME=" + record +
                  "\nPASS_GPS_THRU=NO\n\nEND_OF_GPSRESTART_FILE=YES");

    // A new Connect/Record accepts the file but records nothing until Start.
    messages.Clear();
    ASSERT_TRUE(recorder.ConnectRecord("COM6"));
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{});
    EXPECT_FALSE(recorder.Recorder().GPS()->RawData());
    const size_t before = TTempFolder::ReadAll(record).size();
    clock.SetLocal(EncodeDate(2005, 11, 5) + EncodeTime(14, 20, 0, 0));
    recorder.Recorder().GPS()->Lib()->Binding().SETTIMEBETWEENUPDATES(1);
    EXPECT_TRUE(PlayUntil(player, [&] { return recorder.Recorder().LastUpdateText() == "End: 05-Nov-05 14:20:00"; }));
    EXPECT_EQ(TTempFolder::ReadAll(record).size(), before);
    recorder.Disconnect();
    EXPECT_EQ(installation.Read("GPSRestart.txt"),
              "START_OF_GPSRESTART_FILE=YES\nSAVE_RAW_GPS_DATA=NO\nPASS_GPS_THRU=NO\n\nEND_OF_GPSRESTART_FILE=YES");
    player.Disconnect();
}

// A drive recorded through the module keeps every sentence the receiver sent (GSA, GSV and VTG besides
// the position sentences); played back, each second of the player's clock sends the next second of the
// recording, so the played fixes keep the recording's times and pace.
TEST_F(RoamerRecording, ARecordedTripPlaysBackAtItsRecordedPace) {
    TMessageCapture messages{TBoxWatcher::kReadAfterwards};
    messages.ExpectMessage("COULD NOT OPEN GPS RESTART FILE");
    playerFolder.Write("Devices.dat", "GPS=General-NMEA,Gnomon.dll,4800,8,1,NONE\n");
    // The receiver's sentences of each second: GGA, GSA, GSV, RMC, VTG.
    auto sentence = [](const std::string& body) { return body + "*" + NmeaChecksum(body + "*") + "\r\n"; };
    std::string drive;
    for (int i = 0; i < 30; ++i) {
        const std::string fix = FixSentences(32.0f + static_cast<float>(i) / 69.0449f, -97.0f, i);
        const size_t rmc = fix.find("$GPRMC");
        drive += fix.substr(0, rmc) + sentence("$GPGSA,A,3,04,05,09,12,,,,,,,,,2.5,1.3,2.1") +
                 sentence("$GPGSV,1,1,04,04,40,083,46,05,17,308,41,09,07,344,39,12,77,168,47") + fix.substr(rmc) +
                 sentence("$GPVTG,000.0,T,356.7,M,052.1,N,096.5,K");
    }
    TSimulator player(playerFolder.Folder(), playClock);
    ASSERT_TRUE(player.ConnectPlayback({"COM5", "4800", "8", "1", "None"}));
    ASSERT_TRUE(player.Play(playerFolder.Write("drive.txt", drive), TSentenceType::All, {}));
    TSimulator recorder(installation.Folder(), clock);
    ASSERT_TRUE(recorder.ConnectRecord("COM6"));
    const std::string record = installation.Path("GPS_Records/drive.txt");
    ASSERT_TRUE(recorder.StartRecording(record));
    ASSERT_TRUE(PlayUntil(player, [&] { return LineCount(TTempFolder::ReadAll(record)) >= 60; }));
    recorder.StopRecording();
    recorder.Disconnect();
    player.Disconnect();

    // The recording's lines, its fixes and their times.
    std::vector<std::string> lines;
    std::istringstream recorded(TTempFolder::ReadAll(record));
    for (std::string line; std::getline(recorded, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    const std::vector<int> epochs = EpochStarts(lines);
    ASSERT_GE(epochs.size(), 8u);
    EXPECT_GE(lines.size(), 4 * epochs.size()) << "the record holds every sentence of each second";

    // Played from the recording onto another port: what comes out at each second of the clock.
    TPtyPair outPty;
    ASSERT_TRUE(outPty.Ok());
    ports.Map(7, outPty.SlavePath());
    TFakeRoamerClock replayClock;
    TSimulator replay(playerFolder.Folder(), replayClock);
    ASSERT_TRUE(replay.ConnectPlayback({"COM7", "4800", "8", "1", "None"}));
    ASSERT_TRUE(replay.Play(record, TSentenceType::All, {}));
    std::string received;
    size_t expectedLines = 0;
    int previousSecond = 0;
    for (size_t tick = 0; tick + 1 < epochs.size() - 1; ++tick) {
        replayClock.Advance(1000);
        EXPECT_EQ(replay.RunDueTicks(), 1);
        const size_t fixLines = static_cast<size_t>(epochs[tick + 1] - epochs[tick]);
        expectedLines += fixLines;
        ASSERT_TRUE(WaitUntil(
            [&] {
                char buffer[4096];
                for (ssize_t n; (n = read(outPty.Master(), buffer, sizeof buffer)) > 0;)
                    received.append(buffer, static_cast<size_t>(n));
                return LineCount(received) >= expectedLines;
            }))
            << "tick " << tick;
        // This second's sentences are the recording's next second, its time the recording's.
        std::istringstream out(received);
        std::vector<std::string> sent;
        for (std::string line; std::getline(out, line);) {
            // Line ends as the terminal hands them over: a CR may lead or end a line.
            std::erase(line, '\r');
            sent.push_back(line);
        }
        ASSERT_EQ(sent.size(), expectedLines);
        const std::vector<std::string> thisSecond(sent.end() - static_cast<std::ptrdiff_t>(fixLines), sent.end());
        const std::vector<std::string> recordedSecond(lines.begin() + epochs[tick], lines.begin() + epochs[tick + 1]);
        EXPECT_EQ(thisSecond, recordedSecond) << "tick " << tick;
        // One recorded second per played second: the fix time moves on by one second each tick.
        std::string time;
        for (const std::string& line : thisSecond)
            if (time.empty()) time = SentenceTime(line);
        ASSERT_GE(time.size(), 6u) << "tick " << tick;
        const int second = std::stoi(time.substr(4, 2));
        if (tick > 0) EXPECT_EQ((second - previousSecond + 60) % 60, 1) << "tick " << tick << " at " << time;
        previousSecond = second;
    }
    replay.Disconnect();
}

TEST_F(RoamerRecording, ConnectAndStartFailures) {
    TMessageCapture messages{TBoxWatcher::kReadAfterwards};
    {
        TTempFolder other;
        other.Write("Devices.dat", "GPS=Generic NMEA,Gnomon.dll,4800,8,1,NONE\n");
        TSimulator simulator(other.Folder(), clock);
        EXPECT_FALSE(simulator.ConnectRecord("COM6"));
        EXPECT_FALSE(simulator.StartRecording(other.Path("r.txt")));
        EXPECT_EQ(messages.Texts(),
                  (std::vector<std::string>{"ERROR:Failed to FindGPSDLLName for General-NMEA",
                                            "ERROR:Failure to OpenTheGPS", "Please start the port at 4800/8/1/None"}));
    }
    messages.Clear();
    {
        TTempFolder empty;
        TSimulator simulator(empty.Folder(), clock);
        EXPECT_EQ(messages.Texts(), (std::vector<std::string>{"Could not open the supported GPS file",
                                                              "ERROR:Missing supported devices file " +
                                                                  empty.Path("Devices.dat")}));
        EXPECT_TRUE(std::filesystem::is_directory(empty.Path("GPS_Records")));
    }

    struct Case {
        const char* restart;
        std::vector<std::string> messages;
    };
    const Case cases[] = {
        {"START_OF_GPSRESTART_FILE=YES\nSAVE_RAW_GPS_DATA=NOYES\n\nEND_OF_GPSRESTART_FILE=yes", {}},
        {"START_OF_GPSRESTART_FILE=YES\nSAVE_RAW_GPS_DATA=YES\n", {"ERROR:Invalid GPS Restart File"}},
        {"START_OF_GPSRESTART_FILE=NO\r\nEND_OF_GPSRESTART_FILE=YES\r\n", {"ERROR:Invalid GPS Restart File"}},
    };
    for (const Case& c : cases) {
        installation.Write("GPSRestart.txt", c.restart);
        messages.Clear();
        TSimulator simulator(installation.Folder(), clock);
        ASSERT_TRUE(simulator.ConnectRecord("COM6"));
        EXPECT_EQ(messages.Texts(), c.messages) << c.restart;
        EXPECT_FALSE(simulator.StartRecording(""));
        EXPECT_EQ(messages.LastText(), "Please specify a file to hold the captured data");
        simulator.StopRecording();  // not recording: nothing happens
        simulator.Disconnect();
    }
}
