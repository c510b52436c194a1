// The keyer side as the application core owns it: the left and right keyer and the keyer models of
// the device list. The keyer subsystem fills in connecting and sending.
#pragma once

#include <atomic>
#include <string>

#include "client/core/Devicestartup.h"

class TKeyer {
public:
    explicit TKeyer(int side) : side_(side) {}
    int Side() const { return side_; }
    bool IsConnected() const { return connected_.load(); }
    void SetConnected(bool on) { connected_.store(on); }

private:
    int side_;
    std::atomic<bool> connected_{false};
};

class TKeyerPair {
public:
    TKeyer Left{1};
    TKeyer Right{2};
    // The keyers stop sending while the logging server has disabled this client.
    void SetClientEnabled(bool enabled) { clientEnabled_.store(enabled); }
    bool ClientEnabled() const { return clientEnabled_.load(); }

private:
    std::atomic<bool> clientEnabled_{true};
};

class TKeyerStartup : public TDeviceStartup {
public:
    TKeyerStartup() : TDeviceStartup("KEYER", "Could not open the keyers file") {}
};

class TKeyerPairStartup {
public:
    TKeyerStartup Left;
    TKeyerStartup Right;
    // Both sides read the list, each reporting a missing file; the answer is the right side's.
    bool ReadDevicesFile(const std::string& path) {
        Left.ReadDevicesFile(path);
        return Right.ReadDevicesFile(path);
    }
    void ScanSerialPorts() {
        Left.ScanSerialPorts();
        Right.ScanSerialPorts();
    }
};
