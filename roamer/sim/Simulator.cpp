#include "roamer/sim/Simulator.h"

#include <cstdlib>

#include "platform/core/Paths.h"
#include "platform/core/TextUtil.h"
#include "platform/ui/Messages.h"

namespace roamer {

TSimulator::TSimulator(const std::string& programFolder, TRoamerClock& clock)
    : programFolder_(programFolder),
      tempSource_(PathJoin(programFolder, "zzTempSource.dat")),
      recordsFolder_(PathJoin(programFolder, "GPS_Records")),
      tripsFile_(PathJoin(programFolder, "AvailableTrips.txt").substr(0, 260)),
      clock_(clock),
      playback_(clock) {
    if (!DirectoryExists(recordsFolder_)) ForceDirectories(recordsFolder_);
    recorder_ = std::make_unique<TRecorder>(programFolder, clock);
}

TSimulator::~TSimulator() { Disconnect(); }

std::string TSimulator::RefinedPathFile() const { return PathJoin(programFolder_, "zzzRefinedPath.txt").substr(0, 260); }

void TSimulator::FreeOutput() {
    if (output_) output_->Close();
    output_.reset();
}

bool TSimulator::ConnectPlayback(const TPortSettings& settings) {
    FreeOutput();
    auto output = std::make_unique<TSerialOutput>();
    if (!output->Connect(settings.Port, std::atoi(settings.Baud.c_str()), std::atoi(settings.DataBits.c_str()),
                         TSerialOutput::StopBitsCode(settings.StopBits), TSerialOutput::ParityCode(settings.Parity)))
        return false;
    output_ = std::move(output);
    return true;
}

bool TSimulator::ConnectRecord(const std::string& port) {
    FreeOutput();
    if (!recorder_->OpenGPS(TRecorder::kModel, port)) {
        ShowMessage("ERROR:Failure to OpenTheGPS");
        return false;
    }
    recorder_->ReadGPSRestartFile();
    return true;
}

void TSimulator::Disconnect() {
    playback_.Stop();
    state_ = TOperatingState::Idle;
    FreeOutput();
    recorder_->CloseGPS();
}

bool TSimulator::Play(const std::string& playbackFile, TSentenceType type, const TPlaybackRange& range) {
    if (state_ == TOperatingState::Recording) {
        ShowMessage("Recording in progress -- must stop recording before playback");
        return false;
    }
    if (state_ == TOperatingState::Playing) {
        ShowMessage("Playback in progress -- must reset before starting new playback");
        return false;
    }
    if (!output_) {
        ShowMessage("Please connect the port at 4800/8/1/None");
        return false;
    }
    if (playbackFile.empty() || !FileExists(NormalizePath(playbackFile))) {
        ShowMessage("Invalid or non-existent playback file -- choose another file");
        return false;
    }
    playback_.Stop();
    if (!PrepareTempSource(playbackFile, tempSource_, type)) {
        ShowMessage("Invalid or non-existent playback file -- choose another file");
        return false;
    }
    const int start = StartLineIndex(tempSource_, range, waypoints_);
    const int end = EndLineIndex(tempSource_, range, waypoints_);
    if (start > end) {
        ShowMessage("INVALID LOOPING: Starting point must be before ending point");
        return false;
    }
    playback_.Start(ReadLineRange(tempSource_, start, end), start, end);
    state_ = TOperatingState::Playing;
    return true;
}

void TSimulator::PausePlayback() {
    if (state_ == TOperatingState::Playing) playback_.Pause();
}

void TSimulator::ResumePlayback() {
    if (state_ == TOperatingState::Playing) playback_.Resume();
}

void TSimulator::ResetPlayback() {
    if (state_ != TOperatingState::Playing) return;
    playback_.Stop();
    state_ = TOperatingState::Idle;
}

void TSimulator::SetUpdatePeriodSeconds(int seconds) { playback_.SetPeriodMs(seconds * 1000); }

int TSimulator::RunDueTicks() {
    return playback_.RunDueTicks([this](const std::string& line) {
        if (line.empty() || !output_) return;
        if (output_->WriteLine(line)) ++linesSent_;
    });
}

bool TSimulator::StartRecording(const std::string& recordFile) {
    if (state_ == TOperatingState::Recording) {
        ShowMessage("Recording already in progress -- must first stop recording");
        return false;
    }
    if (state_ == TOperatingState::Playing) {
        ShowMessage("Playback in progress -- must first stop playback");
        return false;
    }
    if (!recorder_->HasGPS()) {
        ShowMessage("Please start the port at 4800/8/1/None");
        return false;
    }
    if (!recorder_->StartRecording(recordFile)) return false;
    state_ = TOperatingState::Recording;
    return true;
}

void TSimulator::StopRecording() {
    if (state_ != TOperatingState::Recording) return;
    recorder_->StopRecording();
    state_ = TOperatingState::Idle;
}

bool TSimulator::LoadWaypoints(const std::string& file) { return LoadWaypointFile(file, waypoints_); }

}  // namespace roamer
