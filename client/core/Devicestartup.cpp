// Device start-up objects: reading one kind of the device list, listing the serial ports.
#include "client/core/Devicestartup.h"

#include <algorithm>
#include <vector>

#include "client/core/Coretext.h"
#include "platform/core/TextUtil.h"
#include "platform/ui/Messages.h"

#if __has_include("platform/sys/PortList.h")
#include "platform/sys/PortList.h"
#define TOVRA_HAVE_PORTLIST 1
#endif

TDeviceStartup::TDeviceStartup(std::string key, std::string missingMessage)
    : key_(std::move(key)), missingMessage_(std::move(missingMessage)) {}

bool TDeviceStartup::ReadDevicesFile(const std::string& path) {
    TStringList lines;
    if (path.empty() || !lines.LoadFromFile(ExistingPath(path))) {
        ShowMessage(missingMessage_);
        return false;
    }
    std::string key, value;
    for (const std::string& line : lines) {
        if (!SplitSettingLine(line, key, value) || !SameText(key, key_)) continue;
        Entries.Add(value);
        std::vector<std::string> fields = SplitFields(value, ",");
        ModelNames.Add(fields.empty() ? std::string() : fields.front());
    }
    return true;
}

int TDeviceStartup::ScanSerialPorts() {
    SerialPorts = ScanComPorts();
    return SerialPorts.Count();
}

TStringList ScanComPorts() {
    std::vector<std::string> ports;
#ifdef TOVRA_HAVE_PORTLIST
    ports = AvailableComPorts();
#endif
    std::stable_sort(ports.begin(), ports.end(), [](const std::string& a, const std::string& b) {
        return LeadingInt(std::string_view(a).substr(std::min<size_t>(3, a.size()))) <
               LeadingInt(std::string_view(b).substr(std::min<size_t>(3, b.size())));
    });
    TStringList list;
    for (const std::string& port : ports) list.Add(port);
    return list;
}
