// Serial port names. Ports keep their "COMn" names wherever they are stored or shown; the table
// SerialPorts.dat in the program folder maps names to devices ("COM3=/dev/ttyUSB0").
#pragma once

#include <string>
#include <vector>

// The ports to offer: the table's names whose devices exist (in the table's order), then the serial
// devices present without an entry (ttyS*, ttyUSB*, ttyACM*, in that order, each by number) under
// COMn names: ttySk keeps COM(k+1) when the table does not use that name, the others take the
// lowest free numbers.
std::vector<std::string> AvailableComPorts();

// The device of a port name: a path starting with "/" as it stands; the table's entry (names
// compared without case); the device that AvailableComPorts gives that name; else COMn is
// /dev/ttyS(n-1). "" for a name that is none of these.
std::string DevicePathForComPort(const std::string& comName);

// Tests point the device folder (normally /dev) elsewhere; every entry there counts as present.
// An empty folder restores /dev.
void SetSerialDeviceFolderForTests(const std::string& folder);
