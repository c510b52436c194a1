// Device start-up objects: reading one kind of the device list, listing the serial ports.
#include "platform/sys/Devicestartup.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "platform/core/Paths.h"
#include "platform/core/TextUtil.h"
#include "platform/sys/PortList.h"
#include "platform/ui/Messages.h"

namespace {

// KEY=value with a key and a value both present.
bool SplitDeviceLine(std::string_view line, std::string& key, std::string& value) {
    size_t eq = line.find('=');
    // Refuses "=value" and "KEY=". The split is at the first "=", so "A=b=c" gives key "A" and
    // value "b=c".
    if (eq == std::string_view::npos || eq == 0 || eq + 1 >= line.size()) return false;
    key.assign(line.substr(0, eq));
    value.assign(line.substr(eq + 1));
    return true;
}

// The first non-empty comma field.
std::string FirstField(const std::string& value) {
    const size_t start = value.find_first_not_of(',');
    if (start == std::string::npos) return "";
    // Leading commas are skipped: ",,X1,9600" gives "X1". Without a later comma the count is huge,
    // and substr cuts it at the end of the string.
    return value.substr(start, value.find(',', start) - start);
}

// Skips the three letters of "COM12" to get 12; the min keeps the pointer inside a shorter name,
// which counts as 0.
int PortNumber(const std::string& name) { return std::atoi(name.c_str() + std::min<size_t>(3, name.size())); }

}  // namespace

TDeviceStartup::TDeviceStartup(std::string key, std::string missingMessage)
    : key_(std::move(key)), missingMessage_(std::move(missingMessage)) {}

bool TDeviceStartup::ReadDevicesFile(const std::string& path) {
    TStringList lines;
    const std::string found = path.empty() ? "" : FindFileCaseInsensitive(path);
    // When the search finds no file, the path as given is tried, and a failed load then brings the
    // message.
    if (path.empty() || !lines.LoadFromFile(found.empty() ? path : found)) {
        ShowMessage(missingMessage_);
        return false;
    }
    std::string key, value;
    for (const std::string& line : lines) {
        // Keys match without regard to case; lines of other kinds or without a full KEY=value are
        // passed over.
        if (!SplitDeviceLine(line, key, value) || !SameText(key, key_)) continue;
        Entries.Add(value);
        // Added together with the entry, so the same index in both lists means the same device.
        ModelNames.Add(FirstField(value));
    }
    return true;
}

int TDeviceStartup::ScanSerialPorts() {
    SerialPorts = ScanComPorts();
    return SerialPorts.Count();
}

TStringList ScanComPorts() {
    std::vector<std::string> ports = AvailableComPorts();
    // Sorting by number puts COM9 before COM10, which text order would reverse; names with equal
    // numbers keep their order.
    std::stable_sort(ports.begin(), ports.end(),
                     [](const std::string& a, const std::string& b) { return PortNumber(a) < PortNumber(b); });
    TStringList list;
    for (const std::string& port : ports) list.Add(port);
    return list;
}
