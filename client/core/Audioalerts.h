// The new-multiplier alert: the wave file played once through the sound device.
#pragma once

#include <functional>
#include <string>

class TNewMultAlert {
 public:
  // Plays the file once and waits for its end. Without a sound device "No sound device open" is shown,
  // once per run; a file the device cannot play shows "Error in playing new mult wave file".
  // Answers true when the sound was played.
  bool Play(const std::string& waveFile);

  // Whether the system has a sound device to play on (tests replace it).
  std::function<bool()> DeviceAvailable;

 private:
  bool noDeviceReported_ = false;
};
