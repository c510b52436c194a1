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
  // The operator's own test: every outcome is said, a missing device each time it is tried.
  bool Test(const std::string& waveFile);
  // At switching the alerts on: a missing device is said at once rather than at the next new
  // multiplier (still once per run). Answers whether there is a device.
  bool CheckDevice();

  // Whether the system has a sound device to play on (tests replace it).
  std::function<bool()> DeviceAvailable;

 private:
  bool HasDevice() const;
  bool PlayOn(const std::string& waveFile);
  bool noDeviceReported_ = false;
};
