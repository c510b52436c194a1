// The GPS side as the application core owns it: the GPS receiver models of the device list, the
// local receiver and the remote GPS. The GPS subsystem fills in reading fixes and navigation.
#pragma once

#include <mutex>
#include <string>

#include "client/core/Devicestartup.h"
#include "platform/core/TStringList.h"

class TGPSStartup : public TDeviceStartup {
public:
    TGPSStartup() : TDeviceStartup("GPS", "Could not open the supported GPS file") {}
};

// The last fix. The GPS listener thread stores it while the main thread reads it, so it is guarded.
struct TGPSFix {
    double Latitude = 0;
    double Longitude = 0;
    bool Valid = false;
};

class TGPS {
public:
    TGPSFix Fix() const {
        std::lock_guard<std::mutex> hold(lock_);
        return fix_;
    }
    void SetFix(const TGPSFix& fix) {
        std::lock_guard<std::mutex> hold(lock_);
        fix_ = fix;
    }
    TStringList Waypoints;

private:
    mutable std::mutex lock_;
    TGPSFix fix_;
};

class TRemoteGPS : public TGPS {};
