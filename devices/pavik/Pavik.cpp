// Pavik, the Icom CI-V driver module: its description, the exports every driver shares and the
// port test of the device finder.
#include "devices/pavik/Pavik.h"

#include "interfaces/RadioExports.h"
#include "serialframe/driver/Driverforms.h"
#include "platform/core/Diagnostics.h"

namespace pavik {

radiodriver::TRadioDriverModule& PavikModule() {
    static radiodriver::TRadioDriverModule module({
        .Serial = TSerialDeliverable::Pavik,
        .WebSiteUrl = "https://www.icomamerica.com/",
        .SupportsRit = false,
        .SupportsXit = false,
        .SupportsMoreControls = true,
        .ResetDirectoryAtConnect = true,
        .WaitAfterConnectMs = 0,
        .PollingPeriod = 0,
        .ReplyTimeoutSeconds = -1,
        .CreateRadio = [](const char* settings) -> std::unique_ptr<radiodriver::TDriverRadio> {
            return std::make_unique<TIcomRadio>(radiodriver::TDeviceSettings::Parse(settings));
        },
    });
    static const bool forms = (radiodriver::InstallDriverForms(module, {"Pavik.dll"}), true);
    (void)forms;
    return module;
}

}  // namespace pavik

TOVRA_RADIO_DRIVER_COMMON_EXPORTS(pavik::PavikModule())

// Whether the radio on side 1's port is the Icom model of side 1 (the device finder's question).
void PORTCONNECTSTORADIO(uint8_t* connected) { pavik::PavikModule().PortConnectsToRadio(connected); }
