// The new-multiplier alert.
#include "client/core/Audioalerts.h"

#include "platform/sys/Sound.h"
#include "platform/ui/Messages.h"

bool TNewMultAlert::HasDevice() const { return DeviceAvailable ? DeviceAvailable() : HasSoundDevice(); }

bool TNewMultAlert::CheckDevice() {
  if (HasDevice()) return true;
  if (!noDeviceReported_) ShowMessage("No sound device open");
  noDeviceReported_ = true;
  return false;
}

bool TNewMultAlert::Play(const std::string& waveFile) { return CheckDevice() && PlayOn(waveFile); }

bool TNewMultAlert::Test(const std::string& waveFile) {
  if (!HasDevice()) {
    ShowMessage("No sound device open");
    noDeviceReported_ = true;
    return false;
  }
  return PlayOn(waveFile);
}

bool TNewMultAlert::PlayOn(const std::string& waveFile) {
  if (PlayWav(waveFile, true) != wavOk) {
    ShowMessage("Error in playing new mult wave file");
    return false;
  }
  return true;
}
