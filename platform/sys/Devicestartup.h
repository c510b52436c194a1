// Device start-up objects: the models of one device kind taken from the device list (Devices.dat)
// and the serial ports present. Radio, keyer, spot source and GPS start-up objects differ only in
// the line key they take and the message they show when the list is missing.
#pragma once

#include <ostream>
#include <string>

#include "platform/core/TStringList.h"

class TDeviceStartup {
public:
    TDeviceStartup(std::string key, std::string missingMessage);
    virtual ~TDeviceStartup() = default;

    // False (after the kind's message) when the list can't be read; true otherwise, also when it
    // holds no line of this kind. Each KIND=value line adds the value and its first field (the model).
    bool ReadDevicesFile(const std::string& path);
    // Empties the port list and fills it with the ports present, in port-number order; the count.
    int ScanSerialPorts();

    const std::string& Key() const { return key_; }
    TStringList Entries;      // whole values of this kind's lines
    TStringList ModelNames;   // first field of each value
    TStringList SerialPorts;  // "COMn" names present

private:
    std::string key_;
    std::string missingMessage_;
};

// The ports present, "COMn" names in port-number order (empty on a computer without serial ports).
TStringList ScanComPorts();
