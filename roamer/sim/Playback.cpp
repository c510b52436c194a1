/*
 * Prepares recorded NMEA sentences for replay, hands them out in groups that share one time, and
 * sends lines to a serial port. PrepareTempSource filters a recording into a temporary file;
 * StartLineIndex and EndLineIndex search such a file and return line numbers counted from 0, the
 * same count ReadLineRange uses. TPlayback::Start takes a set of lines and cuts it into epochs,
 * and each Tick returns one epoch, wrapping round at the end. The engine does no waiting itself:
 * NextTickDueMs only reports when a tick is due by the clock it was given.
 */
#include "roamer/sim/Playback.h"

#include <fstream>

#include "platform/core/Paths.h"
#include "platform/core/TextUtil.h"
#include "platform/sys/PortList.h"
#include "platform/ui/Messages.h"
#include "roamer/paths/Utilities.h"

namespace roamer {

// The clock is built on the first call and shared by all callers, so its use does not depend on
// the order in which static objects are initialised.
TRoamerClock& SystemRoamerClock() {
    static TSystemRoamerClock clock;
    return clock;
}

namespace {
// A line of the file without its line end.
bool NextLine(std::istream& in, std::string& line) {
    if (!std::getline(in, line)) return false;
    // The files are opened in binary mode, so the carriage return of a Windows line end is still
    // there after getline.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return true;
}

bool Contains(const std::string& text, const char* mark) { return text.find(mark) != std::string::npos; }
}  // namespace

// ---- serial output

TSerialOutput::~TSerialOutput() { Close(); }

uint8_t TSerialOutput::StopBitsCode(const std::string& text) {
    if (text == "1.5") return 1;
    if (text == "2") return 2;
    return 0;
}

// Any text not listed, EVEN included, gives 2.
uint8_t TSerialOutput::ParityCode(const std::string& text) {
    if (SameText(text, "MARK")) return 3;
    if (SameText(text, "NONE")) return 0;
    if (SameText(text, "ODD")) return 1;
    if (SameText(text, "SPACE")) return 4;
    return 2;
}

bool TSerialOutput::Connect(const std::string& port, int baud, int dataBits, uint8_t stopBits, uint8_t parity) {
    // The old connection goes first, so a failed attempt leaves the output closed rather than on
    // the former port.
    Close();
    // Whatever a device sends back is read and dropped.
    auto thread = std::make_unique<TSIOThread>(port, [](unsigned char*, int) {},
                                               SerialVariantOf(TSerialDeliverable::Roamer));
    thread->SetParameters(port, baud, static_cast<uint8_t>(dataBits), stopBits, parity);
    if (!thread->Start()) return false;  // the frame has shown why
    // Stored only after a successful start; a non-null thread_ is what Close and WriteLine take as
    // connected.
    thread_ = std::move(thread);
    return true;
}

void TSerialOutput::Close() {
    if (!thread_) return;
    thread_->Stop();
    thread_.reset();  // the thread ends before it is freed
}

bool TSerialOutput::WriteLine(const std::string& line) {
    if (!thread_) return false;
    // Trailing blanks and control characters go, so a line that brings its own line end does not
    // get two. The unsigned comparison keeps bytes above 127 from being taken for control
    // characters. At most 99 characters plus the line end are sent.
    std::string text = line;
    while (!text.empty() && static_cast<unsigned char>(text.back()) <= ' ') text.pop_back();
    if (text.size() > 99) text.resize(99);
    text += "\r\n";
    return thread_->Write(text.data(), static_cast<int>(text.size()));
}

int ListSerialPorts(TStringList& list) {
    int added = 0;
    for (const std::string& port : AvailableComPorts()) {
        list.Add(port);
        ++added;
    }
    return added;
}

// ---- the source and its range

bool PrepareTempSource(const std::string& playbackFile, const std::string& tempFile, TSentenceType type,
                       TSourceCounts* counts) {
    std::ifstream in(NormalizePath(playbackFile), std::ios::binary);
    std::ofstream out(NormalizePath(tempFile), std::ios::binary | std::ios::trunc);
    if (!in || !out) return false;
    TSourceCounts c;
    for (std::string line; NextLine(in, line);) {
        const bool gga = Contains(line, "$GPGGA"), rmc = Contains(line, "$GPRMC");
        bool copy = false;
        switch (type) {
            case TSentenceType::All:
                copy = true;
                c.Positions += (gga ? 1 : 0) + (rmc ? 1 : 0);
                c.Rmc += rmc ? 1 : 0;
                break;
            case TSentenceType::GgaOnly:
                copy = gga;
                c.Positions += gga ? 1 : 0;
                break;
            case TSentenceType::RmcOnly:
                copy = rmc;
                c.Positions += rmc ? 1 : 0;
                c.Rmc += rmc ? 1 : 0;
                break;
            case TSentenceType::GgaAndRmc:
                copy = gga || rmc;
                c.Positions += copy ? 1 : 0;
                c.Rmc += rmc ? 1 : 0;
                break;
        }
        if (copy) out << line << '\n';
    }
    // Closing before the result is read flushes the buffer, so a write that fails only at that
    // point still makes the function return false. The messages below do not affect the result.
    out.close();
    if (c.Rmc == 0) ShowMessage("There are no GPRMC sentences");
    if (c.Positions == 0) ShowMessage("File does not contain any GPGGA or GPRMC sentences");
    if (counts) *counts = c;
    return static_cast<bool>(out);
}

// Only the first 25 characters of a stored name are compared, so a longer search name finds
// nothing. The first match wins, and the pointer refers into the caller's list, valid only while
// that element stays in place.
const TWayPoint* FindWaypoint(const TWayPointList& waypoints, const std::string& name) {
    for (const TWayPoint& w : waypoints)
        if (SameText(w.Name.substr(0, 25), name)) return &w;
    return nullptr;
}

int StartLineIndex(const std::string& tempFile, const TPlaybackRange& range, const TWayPointList& waypoints) {
    if (range.AtBeginning) return 0;
    const TWayPoint* target = FindWaypoint(waypoints, range.StartWaypoint);
    if (target == nullptr) {
        ShowMessage("Target waypoint not found");
        return 0;
    }
    std::ifstream in(NormalizePath(tempFile), std::ios::binary);
    int n = 0;
    for (std::string line; NextLine(in, line);) {
        ++n;
        const float d = MilesFromNmeaLine(*target, line);
        if (d >= 0 && d <= static_cast<float>(range.StartMiles)) return n - 1;
    }
    return 0;
}

int EndLineIndex(const std::string& tempFile, const TPlaybackRange& range, const TWayPointList& waypoints) {
    std::vector<std::string> lines;
    {
        std::ifstream in(NormalizePath(tempFile), std::ios::binary);
        for (std::string line; NextLine(in, line);) lines.push_back(line);
    }
    // An empty file makes this -1, which ReadLineRange turns into an empty list.
    const int last = static_cast<int>(lines.size()) - 1;
    if (range.AtEnd) return last;
    const TWayPoint* target = FindWaypoint(waypoints, range.EndWaypoint);
    if (target == nullptr) {
        ShowMessage("Target looping waypoint not found -- will use end of file");
        return last;
    }
    constexpr float kPassRadius = 0.8f;
    bool passed = false;
    for (int i = 0; i <= last; ++i) {
        const float d = MilesFromNmeaLine(*target, lines[static_cast<size_t>(i)]);
        if (d < 0) continue;
        // The track must come within 0.8 miles before moving away counts. With EndMiles 2 and
        // distances 3.0, 0.5, 1.2, 2.1 the result is index 3; the opening 3.0 is ignored because
        // the waypoint has not been passed yet.
        if (d <= kPassRadius) passed = true;
        else if (passed && d >= static_cast<float>(range.EndMiles)) return i;
    }
    return last;
}

std::vector<std::string> ReadLineRange(const std::string& file, int first, int last) {
    std::vector<std::string> lines;
    std::ifstream in(NormalizePath(file), std::ios::binary);
    int i = 0;
    // Both ends are included. Testing i before reading stops the loop without fetching a line
    // beyond the range.
    for (std::string line; i <= last && NextLine(in, line); ++i)
        if (i >= first) lines.push_back(line);
    return lines;
}

bool LoadWaypointFile(const std::string& file, TWayPointList& waypoints) {
    if (SameText(Trim(file), "None")) {
        ShowMessage("No waypoint file has been specified");
        return false;
    }
    const std::string found = file.empty() ? "" : FindFileCaseInsensitive(NormalizePath(file));
    std::ifstream in(found, std::ios::binary);
    if (found.empty() || !in) {
        ShowMessage("Invalid or non-existent waypoint file");
        return false;
    }
    // Cleared only once the file is open, so the failures above leave the caller's list as it was.
    waypoints.clear();
    for (std::string line; NextLine(in, line);) waypoints.emplace_back(ReplaceCharByBlank(line.substr(0, 99), '\t'));
    return true;
}

// ---- epochs

std::string SentenceTime(const std::string& line) {
    const size_t start = line.find('$');
    // Seven characters are the dollar sign, two for the talker, three for the sentence type and
    // the comma after it.
    if (start == std::string::npos || line.size() < start + 7) return "";
    const std::string kind = line.substr(start + 3, 3);
    // The field that holds the time: the first for most, the fifth for GLL.
    const int field = kind == "GLL" ? 5 : (kind == "GGA" || kind == "RMC" || kind == "ZDA" || kind == "GNS") ? 1 : 0;
    if (field == 0) return "";
    size_t at = start;
    for (int i = 0; i < field; ++i) {
        at = line.find(',', at + 1);
        if (at == std::string::npos) return "";
    }
    // An asterisk also ends the field, since the time may be the last one before the checksum. An
    // empty field returns an empty text, just like a sentence without a time.
    const size_t end = line.find_first_of(",*", at + 1);
    return line.substr(at + 1, end == std::string::npos ? std::string::npos : end - at - 1);
}

std::vector<int> EpochStarts(const std::vector<std::string>& lines) {
    std::vector<int> starts;
    std::vector<std::string> times;
    bool anyTime = false;
    for (const std::string& line : lines) {
        times.push_back(SentenceTime(line));
        anyTime = anyTime || !times.back().empty();
    }
    std::string current;
    for (int i = 0; i < static_cast<int>(lines.size()); ++i) {
        const std::string& time = times[static_cast<size_t>(i)];
        // Without a single time in the list, each line becomes its own epoch.
        if (i == 0 || !anyTime) {
            starts.push_back(i);
            current = time;
        } else if (!time.empty() && time != current) {
            // Lines ahead of the first time belong to the first epoch, so that time opens no new
            // one. Times of none, 10, 10, none, 11 give starts 0 and 4; the untimed fourth line
            // stays with its predecessor.
            if (!current.empty()) starts.push_back(i);
            current = time;
        }
    }
    return starts;
}

// ---- the engine

TPlayback::TPlayback(TRoamerClock& clock) : clock_(clock) {}

void TPlayback::Start(std::vector<std::string> lines, int startIndex, int endIndex) {
    lines_ = std::move(lines);
    epochs_ = EpochStarts(lines_);
    // One before the first epoch, so the first Tick lands on epoch 0.
    epoch_ = -1;
    startIndex_ = startIndex;
    endIndex_ = endIndex;
    counter_ = -1;
    paused_ = false;
    playing_ = true;
    anchorMs_ = clock_.NowMs();
    ticks_ = 0;
}

void TPlayback::Stop() { playing_ = false; }

void TPlayback::Pause() {
    if (playing_) paused_ = true;
}

void TPlayback::Resume() {
    if (playing_) paused_ = false;
}

void TPlayback::SetPeriodMs(int ms) {
    periodMs_ = ms > 0 ? ms : 1000;
    // Restarting the count from now makes the new period apply in full to the next tick instead of
    // being multiplied by ticks already counted.
    anchorMs_ = clock_.NowMs();
    ticks_ = 0;
}

int64_t TPlayback::NextTickDueMs() const {
    // Counted from the anchor rather than from the previous tick, so small delays do not add up:
    // anchor 5000, 2 ticks and a period of 200 give 5600. Pausing does not change the schedule; -1
    // means not playing.
    return playing_ ? anchorMs_ + (ticks_ + 1) * static_cast<int64_t>(periodMs_) : -1;
}

std::vector<std::string> TPlayback::Tick() {
    // While paused the same epoch is returned again; the second condition lets the first epoch
    // come out even if the pause came before any tick.
    if (!paused_ || epoch_ < 0) ++epoch_;
    if (epoch_ > static_cast<int>(epochs_.size()) - 1) epoch_ = 0;
    if (epochs_.empty()) {
        counter_ = 0;
        return {};
    }
    const size_t first = static_cast<size_t>(epochs_[static_cast<size_t>(epoch_)]);
    const size_t end =
        epoch_ + 1 < static_cast<int>(epochs_.size()) ? static_cast<size_t>(epochs_[static_cast<size_t>(epoch_) + 1]) : lines_.size();
    counter_ = static_cast<int>(first);
    return {lines_.begin() + static_cast<std::ptrdiff_t>(first), lines_.begin() + static_cast<std::ptrdiff_t>(end)};
}

}  // namespace roamer
