// The spot side as the application core owns it: the spot source models of the device list and
// the pool of received spots. The spot subsystem fills in the feed and the band map.
#pragma once

#include <string>

#include "client/core/Devicestartup.h"
#include "platform/core/TStringList.h"

class TSpotterStartup : public TDeviceStartup {
public:
    TSpotterStartup() : TDeviceStartup("SPOTTER", "Could not open the spotters file") {}
};

class TSpotPool {
public:
    TStringList Spots;
};
