// The new-multiplier alert.
#include "client/core/Audioalerts.h"

#include "platform/sys/Sound.h"
#include "platform/ui/Messages.h"

bool TNewMultAlert::Play(const std::string& waveFile) {
  const bool device = DeviceAvailable ? DeviceAvailable() : HasSoundDevice();
  if (!device) {
    if (!noDeviceReported_) ShowMessage("No sound device open");
    noDeviceReported_ = true;
    return false;
  }
  if (PlayWav(waveFile, true) != wavOk) {
    ShowMessage("Error in playing new mult wave file");
    return false;
  }
  return true;
}
