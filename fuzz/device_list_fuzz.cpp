// The device list (Devices.dat: RADIO=, KEYER=, SPOTTER=, GPS= lines) through the start-up objects'
// readers: the generic one of every device kind and the radio pair's with its model lookups.
#include "platform/sys/Devicestartup.h"
#include "client/radio/Radiolib.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietMessages();
    const std::string path = fuzz::InScratch("Devices.dat");
    fuzz::WriteFile(path, data, size);
    for (const char* kind : {"RADIO", "KEYER", "SPOTTER", "GPS"}) {
        TDeviceStartup startup(kind, "Supported devices file is missing");
        startup.ReadDevicesFile(path);
    }
    TRadioPairStartup radios;
    radios.ReadDevicesFile(path);
    for (const std::string& model : radios.Left.ModelNames) {
        std::string file, text;
        radios.FindDriverFile(model, file);
        radios.BuildSettingsText(model, "DEFAULT", text);
        radios.BuildSettingsText(model, "9600", text);
        if (!file.empty()) RadioDriverPath(fuzz::Scratch(), file);
    }
    return 0;
}
