// Playback: a file of NMEA sentences sent out of a serial port one fix per update period, looping
// between a start line and an end line that waypoints and miles may place. The serial output is the
// shared serial frame's reader thread in the simulator's variant; playback never reads the port.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/TStringList.h"
#include "roamer/gps/Gpslib.h"
#include "roamer/sim/Clock.h"
#include "serialframe/Siothrd.h"

namespace roamer {

enum class TSentenceType { All = 0, GgaOnly = 1, RmcOnly = 2, GgaAndRmc = 3 };

// The serial port playback writes to. Connect answers false (after the frame's message) when the
// port does not open; the object is then not connected.
class TSerialOutput {
public:
    TSerialOutput() = default;
    ~TSerialOutput();
    // Stop bits: "1.5" 1, "2" 2, else 0. Parity: "MARK" 3, "NONE" 0, "ODD" 1, "SPACE" 4, else 2.
    static uint8_t StopBitsCode(const std::string& text);
    static uint8_t ParityCode(const std::string& text);
    bool Connect(const std::string& port, int baud, int dataBits, uint8_t stopBits, uint8_t parity);
    void Close();
    bool Connected() const { return thread_ != nullptr; }
    // The line without trailing blanks and control characters, at most 99 characters, then CR LF.
    bool WriteLine(const std::string& line);

private:
    std::unique_ptr<TSIOThread> thread_;
};

// Adds the machine's serial ports ("COMn" names) to list and answers how many; a sorted list shows
// them in text order.
int ListSerialPorts(TStringList& list);

struct TPlaybackRange {
    bool AtBeginning = true;
    std::string StartWaypoint;
    int StartMiles = 1;
    bool AtEnd = true;
    std::string EndWaypoint;
    int EndMiles = 1;
};

// Counts of a prepared source: position sentences and RMC sentences.
struct TSourceCounts {
    int Positions = 0;
    int Rmc = 0;
};

// Copies the lines of the chosen type into the temporary source and shows the no-RMC and no-position
// messages; false when the playback file can't be read or the copy can't be written.
bool PrepareTempSource(const std::string& playbackFile, const std::string& tempFile, TSentenceType type,
                       TSourceCounts* counts = nullptr);
// The first waypoint whose name (25 characters) equals the text ignoring case; nullptr when none.
const TWayPoint* FindWaypoint(const TWayPointList& waypoints, const std::string& name);
// Index (from 0) of the start line: the first line with a fix within the miles of the start waypoint.
int StartLineIndex(const std::string& tempFile, const TPlaybackRange& range, const TWayPointList& waypoints);
// Index of the end line: the first line, after one within 0.8 mile of the end waypoint, at least the
// miles beyond it; the last line otherwise (-1 for an empty source).
int EndLineIndex(const std::string& tempFile, const TPlaybackRange& range, const TWayPointList& waypoints);
// Lines of the file for lines[S..E] both included.
std::vector<std::string> ReadLineRange(const std::string& file, int first, int last);
// The waypoints of a waypoint file, tabs read as blanks; false after its message.
bool LoadWaypointFile(const std::string& file, TWayPointList& waypoints);

// The UTC time field of a sentence that carries one (GGA, RMC, GLL, ZDA, GNS of any talker); "" otherwise.
std::string SentenceTime(const std::string& line);
// The first line of each epoch of a recording: an epoch is the sentences a receiver sent for one fix,
// from a sentence with a time up to the next sentence whose time differs; sentences without a time
// (GSA, GSV, VTG, ...) go with the epoch they stand in. Lines without any time are an epoch each.
std::vector<int> EpochStarts(const std::vector<std::string>& lines);

// The playback engine. Each tick sends one epoch, so a recording plays at the pace of its fixes
// whatever other sentences it holds. Ticks keep an absolute schedule: the n-th tick after the anchor
// is due at anchor + n × period, so a long playback never drifts.
class TPlayback {
public:
    explicit TPlayback(TRoamerClock& clock = SystemRoamerClock());

    // Starts playing lines (the first tick sends lines[0]); empty lines are never sent.
    void Start(std::vector<std::string> lines, int startIndex, int endIndex);
    void Stop();
    void Pause();
    void Resume();
    bool Playing() const { return playing_; }
    bool Paused() const { return paused_; }
    // The period takes effect at once: the next tick is one new period from now.
    void SetPeriodMs(int ms);
    int PeriodMs() const { return periodMs_; }
    // When the next tick is due (clock milliseconds); -1 while not playing.
    int64_t NextTickDueMs() const;
    // Runs every tick due by now, each line of its epoch through send; the count of ticks run.
    template <class TSend>
    int RunDueTicks(TSend&& send) {
        int ran = 0;
        while (playing_ && clock_.NowMs() >= NextTickDueMs()) {
            ++ticks_;
            for (const std::string& line : Tick()) send(line);
            ++ran;
        }
        return ran;
    }
    // One tick: advances to the next epoch unless paused, and answers its lines (none for an empty list).
    std::vector<std::string> Tick();
    // The line number shown as current: start index + the first line of the epoch sent last.
    int CurrentIndex() const { return startIndex_ + counter_; }
    int StartIndex() const { return startIndex_; }
    int EndIndex() const { return endIndex_; }
    size_t LineCount() const { return lines_.size(); }

private:
    TRoamerClock& clock_;
    std::vector<std::string> lines_;
    std::vector<int> epochs_;  // first line of each epoch
    int epoch_ = -1;           // the epoch sent last
    int startIndex_ = 0;
    int endIndex_ = -1;
    int counter_ = -1;
    bool playing_ = false;
    bool paused_ = false;
    int periodMs_ = 1000;
    int64_t anchorMs_ = 0;
    int64_t ticks_ = 0;
};

}  // namespace roamer
