// Playing and recording WAV files through the ALSA tools (aplay, arecord). A missing tool, file or
// sound device is reported as a failure.
#pragma once

#include <string>

enum TWavResult {
    wavOk,
    wavOpenFailed,  // the file is missing or no WAV file, no sound device, or no player
    wavPlayFailed,  // the player started but could not play (no device, device busy, ...)
};

// Plays the file; with wait the call returns when the sound has ended. Without wait only a failure
// to start the player is seen.
TWavResult PlayWav(const std::string& path, bool wait);
bool PlayWavFile(const std::string& path, bool wait);

// Starts recording into path ("" records into a new temporary file); a recording already running
// is stopped and discarded first. False when the recorder cannot be started or ends at once.
bool StartWavRecording(const std::string& path);
// Stops the running recording; true when a WAV file was written.
bool StopWavRecording();
bool WavRecording();
// The file of the running (or last) recording.
std::string WavRecordingPath();

// True when the system lists a sound device for playing or recording.
bool HasSoundDevice();

// Tests put stand-in programs in place of aplay and arecord (which then count as having a device);
// "" for both restores the real ones.
void SetSoundToolsForTests(const std::string& player, const std::string& recorder);
