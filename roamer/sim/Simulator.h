// The simulator's main window as plain logic: its files, the playback connection and engine, the
// record side and the operating state. The window calls these and shows what they answer.
#pragma once

#include <memory>
#include <string>

#include "roamer/sim/Playback.h"
#include "roamer/sim/Recorder.h"

namespace roamer {

enum class TOperatingState { Idle = 0, Recording = 1, Playing = 2 };

struct TPortSettings {
    std::string Port = "COM1";
    std::string Baud = "4800";
    std::string DataBits = "8";
    std::string StopBits = "1";
    std::string Parity = "None";
};

class TSimulator {
public:
    explicit TSimulator(const std::string& programFolder, TRoamerClock& clock = SystemRoamerClock());
    ~TSimulator();

    const std::string& ProgramFolder() const { return programFolder_; }
    const std::string& TempSourceFile() const { return tempSource_; }
    const std::string& RecordsFolder() const { return recordsFolder_; }
    const std::string& TripsFile() const { return tripsFile_; }
    std::string RefinedPathFile() const;

    // Connect/Playback: false when the port did not open (then not connected).
    bool ConnectPlayback(const TPortSettings& settings);
    // Connect/Record: frees the playback port, opens the GPS and checks its restart file.
    bool ConnectRecord(const std::string& port);
    // Disconnect (and the window's close): timer, state, port and GPS.
    void Disconnect();

    // Play: checks, prepares the source, finds the range and starts the engine.
    bool Play(const std::string& playbackFile, TSentenceType type, const TPlaybackRange& range);
    void PausePlayback();
    void ResumePlayback();
    void ResetPlayback();
    void SetUpdatePeriodSeconds(int seconds);
    // The ticks due by now, each line written to the port; the count run. The window's timer calls it.
    int RunDueTicks();

    bool StartRecording(const std::string& recordFile);
    void StopRecording();

    bool LoadWaypoints(const std::string& file);
    const TWayPointList& Waypoints() const { return waypoints_; }

    TOperatingState State() const { return state_; }
    TPlayback& Playback() { return playback_; }
    TRecorder& Recorder() { return *recorder_; }
    bool PlaybackConnected() const { return output_ != nullptr && output_->Connected(); }
    size_t LinesSent() const { return linesSent_; }

private:
    void FreeOutput();

    std::string programFolder_;
    std::string tempSource_;
    std::string recordsFolder_;
    std::string tripsFile_;
    TRoamerClock& clock_;
    std::unique_ptr<TSerialOutput> output_;
    TWayPointList waypoints_;
    TPlayback playback_;
    std::unique_ptr<TRecorder> recorder_;
    TOperatingState state_ = TOperatingState::Idle;
    size_t linesSent_ = 0;
};

}  // namespace roamer
