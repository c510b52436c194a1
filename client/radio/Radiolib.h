// The radio side as the application core owns it: the band table, the left and right radio and
// the radio models of the device list. The radio subsystem fills in connecting and driving.
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <ostream>
#include <string>

#include "client/core/Devicestartup.h"

// One band's legal edges and operating limits, in kHz (given in Hz at creation).
struct TRadioBand {
    TRadioBand(std::string name, int64_t lowerHz, int64_t upperHz);
    std::string Name;  // "160M" .. "2M"
    int FccMin = 0, FccMax = 0;
    int OpMinCW = 0, OpMaxCW = 0;
    int OpMinPH = 0, OpMaxPH = 0;
    int OpMinRY = 0, OpMaxRY = 0;
};

// One radio. A listener thread stores the driver's answers while the main thread reads them, so the
// values are atomics or guarded.
class TRadio {
public:
    explicit TRadio(int side) : side_(side) {}
    int Side() const { return side_; }

    bool IsConnected() const { return connected_.load(); }
    void SetConnected(bool on) { connected_.store(on); }
    bool IsLogging() const { return logging_.load(); }
    void SetLogging(bool on) { logging_.store(on); }
    int64_t Frequency() const { return frequencyHz_.load(); }
    void SetFrequency(int64_t hz) { frequencyHz_.store(hz); }
    std::string Mode() const;
    void SetMode(const std::string& mode);
    // "PH" for USB and LSB, "CW" for the CW modes, "RY" for FSK, FSR and RTTY, else the mode's name
    // (at most 5 characters).
    std::string ModeGroup() const;

private:
    int side_;
    std::atomic<bool> connected_{false};
    std::atomic<bool> logging_{false};
    std::atomic<int64_t> frequencyHz_{0};
    mutable std::mutex modeLock_;
    std::string mode_;
};

class TRadioPair {
public:
    TRadio Left{1};
    TRadio Right{2};
    // 0 none, 1 left, 2 right, 3 both.
    int GetLoggingRadio() const;
    // "PH" for USB and LSB, "CW" for the CW modes, "RY" for FSK, FSR and RTTY, else the mode's name
    // (at most 5 characters); "None" when no radio is logging.
    std::string GetLoggingRadioModeGroup() const;
};

class TRadioStartup : public TDeviceStartup {
public:
    TRadioStartup() : TDeviceStartup("RADIO", "Could not open the radios file") {}
};

class TRadioPairStartup {
public:
    TRadioStartup Left;
    TRadioStartup Right;
    // Both sides read the list; the answer is the right side's.
    bool ReadDevicesFile(const std::string& path);
    void ScanSerialPorts();
    void WriteInfo(std::ostream& out) const;
};
